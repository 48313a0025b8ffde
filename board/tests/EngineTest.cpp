// The board engine as a person uses it: a page bound to a 1366x768 view, strokes drawn with a pointer,
// undo and redo, and the events and pixels that follow.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "FakePage.h"
#include "groundwork/Kernel.h"
#include "groundwork/ViewMemDC.h"
#include "groundwork/Xml.h"
#include "hubcore/Hubcore.h"
#include "interfaces/EventChannels.h"
#include "oscore/Clock.h"
#include "oscore/Library.h"
#include "pagemodel/GraphicObject.h"

namespace {

class EventLog final : public IEventListener {
public:
    intptr_t OnEventNotify(uintptr_t wParam, intptr_t lParam) override {
        events.emplace_back(channel, wParam, lParam);
        return 0;
    }
    struct Entry {
        uint32_t channel;
        uintptr_t wParam;
        intptr_t lParam;
        Entry(uint32_t c, uintptr_t w, intptr_t l) : channel(c), wParam(w), lParam(l) {}
    };
    uint32_t channel = 0;
    std::vector<Entry> events;
};

// One listener per channel so that each entry knows where it came from.
struct Listeners {
    EventLog document, editState;
    std::vector<std::pair<uint32_t, uintptr_t>> order;
};

// Appends to a vector it doesn't own, so two listeners on different channels fill one list and a
// test can compare the order of events across channels. The lParam is dropped, which means tests
// can match only the channel and the wParam.
class OrderedLog final : public IEventListener {
public:
    OrderedLog(std::vector<std::pair<uint32_t, uintptr_t>>& out, uint32_t channel) : out_(out), channel_(channel) {}
    intptr_t OnEventNotify(uintptr_t wParam, intptr_t) override {
        out_.emplace_back(channel_, wParam);
        return 0;
    }

private:
    std::vector<std::pair<uint32_t, uintptr_t>>& out_;
    uint32_t channel_;
};

// Where two pictures first differ, for the failure message.
std::string FirstDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int width) {
    // Walks only the length both pictures share, so a size mismatch is reported only when that
    // shared part is equal. The index turns back into a point by width: with width 1366, index
    // 2737 is (5, 2).
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i])
            return "first difference at (" + std::to_string(i % width) + ", " + std::to_string(i / width) +
                   "): " + std::to_string(a[i]) + " vs " + std::to_string(b[i]);
    return a.size() == b.size() ? "same" : "sizes differ";
}

// Takes a copy, because the buffer goes on changing with later strokes and a test needs the
// earlier picture to compare with. Pixel (x, y) ends up at y * width + x, which assumes 32-bit
// pixels in rows without padding.
std::vector<uint32_t> Pixels(CViewMemDC* buffer) {
    const SIZE size = buffer->GetDcSize();
    // Widening cx first makes the product a size_t, so it isn't computed in a narrower type.
    std::vector<uint32_t> pixels(size_t(size.cx) * size.cy);
    std::memcpy(pixels.data(), buffer->GetBits(), pixels.size() * sizeof(uint32_t));
    return pixels;
}

// A document-camera button on the page: it keeps the codes it is told to carry out.
class CameraButton final : public CGraphicObject {
public:
    int32_t DoCommand(int32_t code, void*, intptr_t) override {
        codes.push_back(code);
        return 1;
    }
    std::vector<int32_t> codes;
};

// Gives each test a fresh engine, page and event list, while the platform is started once for the
// whole suite. The engine works through pointers to the members here, so they have to outlive it;
// destroying it in TearDown, before the members go, ensures that.
class Engine : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        os::SetLibraryFolderForTests("");
        Util::Kernel::InitPlatform();
    }
    static void TearDownTestSuite() { Util::Kernel::ExitPlatform(); }

    void SetUp() override {
        engine = hubcore::NewKernelCenter();
        // The engine gets its commands from this factory, so the records that land on the page's
        // stacks are FakeNewCommand objects.
        hubcore::SetCommandFactory(engine, &commands);
        config.pen = tagPenStyle{4.0f, 0xFF0000FF, 2, 2, 0};
        config.shape = tagShapeStyle{3.0f, 0xFFFF0000, 2, 2, 0, 0, 0, 0, 0};
        config.drawType = L"pen";
        config.drawSubType = L"normalpen";
        // The engine is handed the address of config and not a finished setting: a test that edits
        // config afterwards changes what the next stroke draws, with no second call.
        engine->SetDrawProperty(&config);
        Util::Event::ListenEvent(EVENT_DOCUMENT, &documentLog);
        Util::Event::ListenEvent(EVENT_EDIT_STATE, &editLog);
    }
    // The listeners come off first, so nothing raised while the engine is destroyed can reach the
    // logs, and no channel keeps a pointer to a log that is about to die with the fixture.
    void TearDown() override {
        Util::Event::UnlistenEvent(EVENT_DOCUMENT, &documentLog);
        Util::Event::UnlistenEvent(EVENT_EDIT_STATE, &editLog);
        hubcore::DestroyKernelCenter(engine);
    }

    // Binding raises a page-set event of its own. Clearing the list afterwards lets tests compare
    // it with just the events of the steps that follow.
    void Bind() {
        const RECT view{0, 0, 1366, 768};
        engine->SetCurPage(&page, &view, nullptr, nullptr);
        order.clear();
    }

    // Plays a whole press, drag and lift for one pointer. The list must not be empty, as front()
    // and back() are read unchecked. The last point is sent twice, as the final move and as the
    // lift: three points give one down, two moves and one up.
    void Stroke(int input, std::vector<POINT> points) {
        engine->OnPointerDown(input, points.front().x, points.front().y, 0);
        for (size_t i = 1; i < points.size(); ++i) engine->OnPointerMove(input, points[i].x, points[i].y, 1);
        engine->OnPointerUp(input, points.back().x, points.back().y, 0);
    }

    // Asks the registered factory service directly, without the engine, so a missing object kind
    // shows up as a clear precondition failure and not as a stroke that silently never appears.
    // The object made for the probe is released at once; only whether it existed is returned.
    bool FactoryMakes(const wchar_t* category, const wchar_t* type) {
        IKernelService* service = nullptr;
        if (Util::Kernel::GetService(SERVICE_GRAPHIC_FACTORY, &service) != 0) return false;
        IGraphicObject* object = static_cast<IGraphicFactory*>(service)->Create(category, type);
        if (object) object->Release();
        return object != nullptr;
    }

    FakeCommandFactory commands;
    FakePage page{1366, 768};
    tagDrawConfig config{};
    IKernelCenter* engine = nullptr;
    // Declared ahead of the two logs that hold references to it, so it is built before them and
    // destroyed after them.
    std::vector<std::pair<uint32_t, uintptr_t>> order;
    OrderedLog documentLog{order, EVENT_DOCUMENT};
    OrderedLog editLog{order, EVENT_EDIT_STATE};
};

TEST_F(Engine, BindingAPageRaisesPageSetAndPaintsItsBuffer) {
    const RECT view{0, 0, 1366, 768};
    engine->SetCurPage(&page, &view, nullptr, nullptr);
    ASSERT_NE(hubcore::GetViewBuffer(engine), nullptr);
    EXPECT_EQ(hubcore::GetViewBuffer(engine)->GetDcSize().cx, 1366);
    EXPECT_EQ(engine->GetCurPageID(), 7);
    ASSERT_EQ(order.size(), 1u);
    EXPECT_EQ(order[0], std::make_pair(uint32_t(EVENT_DOCUMENT), uintptr_t(PAGE_EVENT_SET)));
    engine->SetCurPage(&page, &view, nullptr, nullptr);
    EXPECT_EQ(order.size(), 2u) << "binding the same page again raises the event again";
    // Two binds must have made at least two snapshots; the test leaves room for more than one per
    // bind.
    EXPECT_GE(page.snapshots_, 2);
}

// The page keeps its proportions, takes the smaller of the two scales and is centred in the view.
// For 1920x1080 in 1000x500 the scales are 0.521 and 0.463, so the width is 888.9, cut to 888, and
// the left margin is (1000 - 888) / 2 = 56. The third case shows that a small page is enlarged
// too, here by 2.
TEST_F(Engine, APageIsFittedIntoTheView) {
    struct Case {
        SIZE page;
        RECT view;
        SIZE fitted;
    } cases[] = {{{1920, 1080}, {0, 0, 960, 600}, {960, 540}},
                 {{1920, 1080}, {0, 0, 1000, 500}, {888, 500}},
                 {{683, 384}, {0, 0, 1366, 768}, {1366, 768}}};
    for (const Case& c : cases) {
        FakePage fitted(c.page.cx, c.page.cy);
        engine->SetCurPage(&fitted, &c.view, nullptr, nullptr);
        SIZE size{0, 0};
        fitted.GetSize(&size);
        EXPECT_EQ(size.cx, c.fitted.cx);
        EXPECT_EQ(size.cy, c.fitted.cy);
        POINT origin{0, 0};
        engine->GetScrollOffset(&origin);
        EXPECT_EQ(origin.x, (c.view.right - c.fitted.cx) / 2);
        EXPECT_EQ(origin.y, (c.view.bottom - c.fitted.cy) / 2);
    }
    // The fitted pages live only for one pass of the loop, so the engine is moved back to the
    // fixture's page, which lasts until after TearDown.
    engine->SetCurPage(&page, nullptr, nullptr, nullptr);
}

// Page and view have the same size here, so pointer coordinates, page coordinates and buffer
// pixels coincide, and a stroke point can be looked up directly in the buffer.
TEST_F(Engine, APenStrokeBecomesOneRecordedObjectAndShowsInTheViewBuffer) {
    Bind();
    const std::vector<uint32_t> before = Pixels(hubcore::GetViewBuffer(engine));
    Stroke(1, {{100, 100}, {200, 120}, {300, 160}, {400, 200}});
    ASSERT_EQ(page.objects_.size(), 1u);
    EXPECT_EQ(page.objects_[0]->GetID(), 1);
    // The stroke was drawn with pointer 1, but the object kept on the page no longer carries that
    // number. This matters because RemoveByInputId picks objects by it.
    EXPECT_EQ(page.objects_[0]->GetInputId(), -1);
    EXPECT_TRUE(page.objects_[0]->IsCategory(L"pen"));
    EXPECT_EQ(page.undo_.size(), 1u);
    EXPECT_EQ(page.IsModified(), 1);
    EXPECT_EQ(engine->CanUndo(), 1);
    EXPECT_EQ(engine->CanRedo(), 0);
    // The order is part of the contract: the edit state is announced before the page change.
    const std::vector<std::pair<uint32_t, uintptr_t>> expected = {{EVENT_EDIT_STATE, 0},
                                                                  {EVENT_DOCUMENT, PAGE_EVENT_CHANGED}};
    EXPECT_EQ(order, expected);
    const std::vector<uint32_t> after = Pixels(hubcore::GetViewBuffer(engine));
    // (300, 160) is one of the stroke's own points, while (1200, 600) is far outside its bounds.
    // Together they show that the paint reached the buffer and stayed local.
    EXPECT_NE(after[size_t(160) * 1366 + 300], before[size_t(160) * 1366 + 300]) << "stroke point not painted";
    EXPECT_EQ(after[size_t(600) * 1366 + 1200], before[size_t(600) * 1366 + 1200]) << "far pixel changed";
}

TEST_F(Engine, UndoRemovesTheStrokeAndRedoBringsBackTheSamePixels) {
    Bind();
    const std::vector<uint32_t> blank = Pixels(hubcore::GetViewBuffer(engine));
    Stroke(1, {{100, 100}, {300, 300}, {500, 300}});
    const std::vector<uint32_t> drawn = Pixels(hubcore::GetViewBuffer(engine));
    order.clear();
    engine->Undo();
    EXPECT_TRUE(page.objects_.empty());
    EXPECT_EQ(engine->CanUndo(), 0);
    EXPECT_EQ(engine->CanRedo(), 1);
    // An undo announces the edit state twice before the page change, unlike a new stroke, which
    // announces it once.
    const std::vector<std::pair<uint32_t, uintptr_t>> undoEvents = {
        {EVENT_EDIT_STATE, 0}, {EVENT_EDIT_STATE, 0}, {EVENT_DOCUMENT, PAGE_EVENT_CHANGED}};
    EXPECT_EQ(order, undoEvents);
    // The whole buffer is compared, so even one leftover edge pixel of the stroke fails. Comparing
    // inside EXPECT_TRUE lets the message name the first differing pixel instead of printing the
    // vectors.
    EXPECT_TRUE(Pixels(hubcore::GetViewBuffer(engine)) == blank)
        << FirstDifference(Pixels(hubcore::GetViewBuffer(engine)), blank, 1366);
    engine->Redo();
    ASSERT_EQ(page.objects_.size(), 1u);
    // The fake page doesn't lower its last id when an object is removed, so an object put back
    // with a new id would come out as 2 and not 1.
    EXPECT_EQ(page.objects_[0]->GetID(), 1) << "redo keeps the recorded id";
    EXPECT_EQ(engine->CanUndo(), 1);
    EXPECT_EQ(engine->CanRedo(), 0);
    EXPECT_TRUE(Pixels(hubcore::GetViewBuffer(engine)) == drawn)
        << FirstDifference(Pixels(hubcore::GetViewBuffer(engine)), drawn, 1366);
}

// Add, undo and redo repaint only the changed area; the picture must be the one a full repaint gives.
TEST_F(Engine, AreaRepaintsAfterAddUndoAndRedoEqualTheFullRepaint) {
    Bind();
    // The remainders keep every point within x 100 to 499 and y 100 to 299, so the forty strokes
    // pile up on each other. For i = 1 they are (137, 153), (289, 167) and (411, 143). Overlap is
    // what makes an area repaint hard: the strokes beneath the changed one must be redrawn in the
    // right order and clipped correctly.
    for (int i = 0; i < 40; ++i)
        Stroke(1, {{100 + (i * 37) % 300, 100 + (i * 53) % 200}, {260 + (i * 29) % 200, 150 + (i * 17) % 150},
                   {400 + (i * 11) % 100, 120 + (i * 23) % 180}});
    auto expectFullRepaintAgrees = [&](const char* step) {
        // The picture on show has to be copied before SetShowMode, which is called here for the
        // full repaint it causes and would overwrite it.
        const std::vector<uint32_t> shown = Pixels(hubcore::GetViewBuffer(engine));
        engine->SetShowMode(1);
        const std::vector<uint32_t> full = Pixels(hubcore::GetViewBuffer(engine));
        EXPECT_TRUE(shown == full) << step << ": " << FirstDifference(shown, full, 1366);
    };
    // This stroke runs through the pile, so adding or removing it touches an area where other
    // strokes have to survive.
    Stroke(1, {{150, 140}, {320, 260}, {450, 160}});
    expectFullRepaintAgrees("add");
    engine->Undo();
    expectFullRepaintAgrees("undo");
    engine->Redo();
    expectFullRepaintAgrees("redo");
    // The first undo takes back the stroke just redone, the second the last of the forty. Only the
    // picture after both is checked.
    engine->Undo();
    engine->Undo();
    expectFullRepaintAgrees("second undo");
}

TEST_F(Engine, UndoOnAnEmptyStackRaisesNothing) {
    Bind();
    engine->Undo();
    // Bind emptied the list, so an empty list here means that the undo itself raised no event.
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(engine->CanUndo(), 0);
}

TEST_F(Engine, ANewStrokeAfterAnUndoClearsTheRedoList) {
    Bind();
    Stroke(1, {{100, 100}, {200, 200}});
    engine->Undo();
    EXPECT_EQ(engine->CanRedo(), 1);
    Stroke(1, {{300, 100}, {400, 200}});
    EXPECT_EQ(engine->CanRedo(), 0);
    // Looks at the page's own stack as well as the engine's answer, since PushRecord is what
    // releases and drops the redo records.
    EXPECT_TRUE(page.redo_.empty());
}

// Both pointers go down before either moves, and their moves alternate. The engine therefore has
// to keep a separate stroke for each pointer id; mixing them up would give one object or wrong
// points. Each stroke also gets its own undo record, so they can be undone one at a time.
TEST_F(Engine, TwoFingersDrawingAtOnceGiveTwoObjects) {
    Bind();
    engine->OnPointerDown(1, 100, 100, 0);
    engine->OnPointerDown(2, 100, 400, 0);
    EXPECT_EQ(engine->GetInputCount(), 2);
    engine->OnPointerMove(1, 300, 100, 1);
    engine->OnPointerMove(2, 300, 400, 1);
    engine->OnPointerUp(1, 300, 100, 0);
    engine->OnPointerUp(2, 300, 400, 0);
    ASSERT_EQ(page.objects_.size(), 2u);
    EXPECT_NE(page.objects_[0]->GetID(), page.objects_[1]->GetID());
    EXPECT_EQ(page.undo_.size(), 2u);
    EXPECT_EQ(engine->GetInputCount(), 0);
}

TEST_F(Engine, AShapeBeelineIsASecondKindOfStroke) {
    ASSERT_TRUE(FactoryMakes(L"shape", L"beeline")) << "the object factory makes no beeline";
    Bind();
    Stroke(1, {{100, 100}, {200, 150}, {400, 300}});
    // Editing config in place is enough to switch tools, because the engine was given its address
    // in SetUp.
    config.drawType = L"shape";
    config.drawSubType = L"beeline";
    const std::vector<uint32_t> before = Pixels(hubcore::GetViewBuffer(engine));
    Stroke(2, {{600, 100}, {700, 200}, {800, 300}});
    ASSERT_EQ(page.objects_.size(), 2u);
    EXPECT_TRUE(page.objects_[1]->IsCategory(L"shape"));
    EXPECT_EQ(page.objects_[1]->GetID(), 2);
    // (700, 200) lies on the straight line from (600, 100) to (800, 300), so it is painted whether
    // the shape follows every point or only joins the first and the last.
    EXPECT_NE(Pixels(hubcore::GetViewBuffer(engine))[size_t(200) * 1366 + 700], before[size_t(200) * 1366 + 700]);
}

// Pointer 0 is the mouse and pointer 5 a finger. The manual clock makes the waiting time exact, so
// the test doesn't depend on how fast it runs.
TEST_F(Engine, TheMouseIsIgnoredRightAfterATouchAndWhileOneIsDown) {
    os::ManualClock clock;
    os::SetClockForTests(&clock);
    Bind();
    struct Case {
        uint64_t afterMs;
        size_t objects;
    } cases[] = {{300, 1}, {600, 2}};
    // Objects add up over the passes. After 300 ms the mouse stroke is dropped, leaving 1 object
    // (1 + 1 - 1). In the second pass the touch adds one and the mouse, 600 ms later, another,
    // giving 3 (2 + 2 - 1). The quiet time therefore ends somewhere between these two waits.
    for (const Case& c : cases) {
        Stroke(5, {{100, 100}, {200, 200}});
        clock.Advance(c.afterMs);
        Stroke(0, {{300, 300}, {400, 400}});
        EXPECT_EQ(page.objects_.size(), c.objects + c.objects - 1) << c.afterMs;
    }
    engine->OnPointerDown(5, 500, 500, 0);
    clock.Advance(1000);  // long after the last lift: only the finger that is down blocks the mouse
    const size_t drawn = page.objects_.size();
    Stroke(0, {{600, 600}, {700, 700}});
    EXPECT_EQ(page.objects_.size(), drawn) << "the mouse drew while a finger was down";
    EXPECT_EQ(engine->GetInputCount(), 1) << "the mouse is not a counted pointer";
    engine->OnPointerUp(5, 500, 500, 0);
    // The clock is a local variable, so it has to be taken out of use before the function returns.
    os::SetClockForTests(nullptr);
}

TEST_F(Engine, ACameraButtonTakesThePointerAndGetsItsCodeOnRelease) {
    Bind();
    CameraButton button;
    page.hitArea_ = RECT{100, 100, 200, 200};
    page.hitObject_ = &button;
    // Both ends of the camera range and one code named separately must all reach the button. It
    // has to receive its code exactly once per press, however many moves come between.
    for (int32_t code : {int32_t(HIT_CAMERA_FIRST), int32_t(HIT_CAMERA_LAST), int32_t(HIT_CAMERA_154)}) {
        page.hitCode_ = code;
        button.codes.clear();
        order.clear();
        Stroke(1, {{120, 120}, {150, 150}, {180, 180}});
        EXPECT_TRUE(page.objects_.empty()) << code;
        EXPECT_EQ(button.codes, std::vector<int32_t>{code});
        EXPECT_TRUE(order.empty()) << code << ": a button press is no page change";
    }
    // The codes just outside the range must not reach the button. Each of these two strokes is
    // drawn instead, which accounts for the two objects expected below.
    for (int32_t code : {int32_t(HIT_CAMERA_FIRST - 1), int32_t(HIT_CAMERA_LAST + 1)}) {
        page.hitCode_ = code;
        button.codes.clear();
        Stroke(1, {{120, 120}, {150, 150}, {180, 180}});
        EXPECT_TRUE(button.codes.empty()) << code;
    }
    EXPECT_EQ(page.objects_.size(), 2u) << "other hit codes draw as usual";
    // The button is a local and is destroyed before the fixture's page, so the page must not keep
    // pointing at it.
    page.hitObject_ = nullptr;
}

TEST_F(Engine, AQuietEngineRaisesNoPageChange) {
    Bind();
    engine->SetQuiet(1);
    Stroke(1, {{100, 100}, {200, 200}});
    ASSERT_EQ(page.objects_.size(), 1u);
    // Quiet holds back only the page-changed event; the stroke is still recorded and the edit
    // state still announced.
    const std::vector<std::pair<uint32_t, uintptr_t>> quiet = {{EVENT_EDIT_STATE, 0}};
    EXPECT_EQ(order, quiet);
    engine->SetQuiet(0);
    order.clear();
    Stroke(1, {{300, 100}, {400, 200}});
    const std::vector<std::pair<uint32_t, uintptr_t>> loud = {{EVENT_EDIT_STATE, 0},
                                                              {EVENT_DOCUMENT, PAGE_EVENT_CHANGED}};
    EXPECT_EQ(order, loud);
}

// A page's undo and redo records come from its record file the first time it is bound, never again.
TEST_F(Engine, BindingLoadsAPagesRecordsOnce) {
    IXmlStream* stream = nullptr;
    ASSERT_EQ(Util::Common::CreateXmlObject(L"XmlStream", reinterpret_cast<void**>(&stream)), 0);
    ASSERT_NE(stream, nullptr);
    // DEFAULT_RECORD fills the undo list and UNDO_RECORD the redo list, as the sizes checked after
    // Bind show. Two of the four entries in the first list are there to be skipped.
    ASSERT_NE(stream->LoadXml(L"<record class=\"page\"><DEFAULT_RECORD><record class=\"3\"/><record class=\"3\"/>"
                              L"<record class=\"42\"/><other/></DEFAULT_RECORD>"
                              L"<UNDO_RECORD><record class=\"3\"/></UNDO_RECORD></record>"),
              0);
    SvgIoContext records{stream, XmlNode(), L"", 0, 0, nullptr};
    page.records_ = &records;
    Bind();
    EXPECT_EQ(page.undo_.size(), 2u) << "two draw records; an unknown kind and a plain element are left out";
    EXPECT_EQ(page.redo_.size(), 1u);
    EXPECT_EQ(page.AreRecordsLoaded(), 1);
    EXPECT_EQ(engine->CanUndo(), 1);
    EXPECT_EQ(engine->CanRedo(), 1);
    // Adds a third undo record and clears the redo list. Reading the file again on the next bind
    // would then show as 5 undo records and 1 redo record, not 3 and none.
    Stroke(1, {{100, 100}, {200, 200}});
    ASSERT_EQ(page.undo_.size(), 3u);
    Bind();
    EXPECT_EQ(page.undo_.size(), 3u) << "records already loaded were read again";
    EXPECT_TRUE(page.redo_.empty());

    FakePage loaded{1366, 768};
    loaded.records_ = &records;
    // The flag alone decides: this page has empty stacks and a record file to read, yet nothing is
    // loaded because it is already marked as loaded.
    loaded.SetRecordsLoaded(1);
    const RECT view{0, 0, 1366, 768};
    engine->SetCurPage(&loaded, &view, nullptr, nullptr);
    EXPECT_TRUE(loaded.undo_.empty());
    EXPECT_TRUE(loaded.redo_.empty());
    // The engine has to let go of the local page before it is destroyed, and the fixture's page
    // must drop its pointer to the local context before the stream behind it is released.
    engine->SetCurPage(&page, &view, nullptr, nullptr);
    page.records_ = nullptr;
    stream->Release();
}

// Names are compared with case: "pen" draws, but "Pen" gives no mode. The sub type matters too, as
// it separates the smart pen from the normal one under the same type.
TEST_F(Engine, InputModesFollowTheDrawTypeExactly) {
    struct Case {
        const wchar_t* type;
        const wchar_t* sub;
        hubcore::InputMode mode;
    } cases[] = {{L"pen", L"normalpen", hubcore::INPUT_MODE_DRAW},  {L"shape", L"beeline", hubcore::INPUT_MODE_DRAW},
                 {L"pen", L"smart-pen", hubcore::INPUT_MODE_SMART_PEN}, {L"gesture", L"", hubcore::INPUT_MODE_GESTURE},
                 {L"erase", L"", hubcore::INPUT_MODE_ERASE},        {L"text", L"", hubcore::INPUT_MODE_TEXT},
                 {L"Flood", L"", hubcore::INPUT_MODE_FILL},         {L"shapehypelinks", L"", hubcore::INPUT_MODE_LINK_SHAPE},
                 {L"hand", L"", hubcore::INPUT_MODE_HAND},          {L"Pen", L"normalpen", hubcore::INPUT_MODE_NONE}};
    for (const Case& c : cases) {
        tagDrawConfig cfg{};
        cfg.drawType = c.type;
        cfg.drawSubType = c.sub;
        EXPECT_EQ(hubcore::InputModeOf(&cfg), c.mode);
    }
    EXPECT_EQ(hubcore::InputModeOf(nullptr), hubcore::INPUT_MODE_NONE);
}

// Bind is never called here. The failure values aren't uniform: Probe answers 1 where the pointer
// calls and Notify answer 0, so callers can't treat 0 as the general sign of failure.
TEST_F(Engine, WithoutAPageEveryOperationAnswersItsFailureValue) {
    EXPECT_EQ(engine->GetCurPageID(), 0);
    EXPECT_EQ(engine->GetCurPage(), nullptr);
    EXPECT_EQ(engine->OnPointerDown(0, 10, 10, 0), 0);
    EXPECT_EQ(engine->OnPointerUp(0, 10, 10, 0), 0);
    engine->Undo();
    engine->Redo();
    EXPECT_EQ(engine->Probe(), 1);
    EXPECT_EQ(engine->Notify(3, 0), 0);
    EXPECT_TRUE(order.empty());
}

// Each operation is handed nothing to work on (no request, no files, no corners, no view to replay into):
// it answers its refusal and the page and its records stay as they were.
TEST_F(Engine, OperationsGivenNothingToWorkOnRefuseAndChangeNothing) {
    Bind();
    Stroke(1, {{100, 100}, {200, 200}});
    const int id = page.objects_[0]->GetID();
    // Starts as a non-null dummy that is never dereferenced, so the null found afterwards proves
    // that the refusal writes to the out parameter instead of leaving it alone.
    CViewMemDC* out = reinterpret_cast<CViewMemDC*>(1);
    EXPECT_EQ(engine->StartReplay(nullptr, &out, nullptr), 1);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(engine->GetReplayState(), 0);
    EXPECT_EQ(engine->SetReplaySpeed(nullptr), 1);
    EXPECT_EQ(engine->InsertResource(nullptr, 0), 0);
    EXPECT_EQ(engine->InsertTriangle(nullptr, nullptr, nullptr), 1) << "a triangle answers 1 whatever it is given";
    EXPECT_EQ(engine->SetVideoCapture(1, 0), 0);
    EXPECT_EQ(engine->StartTextEdit(nullptr, nullptr), 0);
    EXPECT_EQ(page.objects_.size(), 1u);
    EXPECT_EQ(page.objects_[0]->GetID(), id);
    EXPECT_EQ(page.undo_.size(), 1u);
}

// A plain TEST without the fixture, so neither the suite's platform start nor an engine is set up
// for it.
TEST(ModuleFactory, MakesTheEngineByItsExactClassName) {
    HMODULE module = os::LoadLibraryByName(L"hubcore.dll");
    ASSERT_NE(module, nullptr);
    using Factory = IKernelService* (*)(const wchar_t*);
    auto byName = reinterpret_cast<Factory>(os::GetEntryByName(module, "CreateClassInstance"));
    // The same entry must be reachable by name and by ordinal 1, so a caller using either gets the
    // same function.
    auto byOrdinal = reinterpret_cast<Factory>(os::GetEntryByOrdinal(module, 1));
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName, byOrdinal);
    EXPECT_EQ(byName(L"ckernelcenter"), nullptr);
    EXPECT_EQ(byName(L""), nullptr);
    EXPECT_EQ(byName(nullptr), nullptr);
    IKernelService* document = byName(L"CKernelDocument");
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->Init(), 0);
    // The object's code lives in the module, so it has to be released before the library is freed.
    document->Release();
    os::FreeLibraryHandle(module);
}

}  // namespace
