#pragma once
// The engine on a real page of the data manager with the real commands, driven by a person's pointer:
// the fixture of the editing and drawing-tool tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "groundwork/Kernel.h"
#include "groundwork/Property.h"
#include "groundwork/ViewMemDC.h"
#include "hubcore/Hubcore.h"
#include "interfaces/Docvault.h"
#include "interfaces/EventChannels.h"
#include "interfaces/PenShape.h"
#include "interfaces/WidgetryRecords.h"
#include "oscore/Clock.h"
#include "oscore/Library.h"
#include "osui/Clipboard.h"
#include "osui/Screens.h"
#include "pagemodel/GraphicObject.h"
#include "wbtesting/TempDir.h"

namespace {

// Stands in for a kind not built yet: only its type differs from a plain object.
class StandIn final : public CGraphicObject {
public:
    StandIn(const wchar_t* type, RECT bound) : type_(type) { SetBaseRect(bound); }
    int32_t IsType(const wchar_t* name) override { return type_ == name; }
    void GetType(std::wstring& out) override { out = type_; }
    IGraphicObject* Clone() override {
        auto* copy = new StandIn(type_.c_str(), BaseRect());
        copy->SetID(GetID());
        return copy;
    }

private:
    std::wstring type_;
};

// What a page shows of its objects: ids in paint order with their bounds.
struct PageState {
    std::vector<int32_t> ids;
    std::vector<std::vector<LONG>> bounds;
    std::vector<int32_t> locked;
    std::vector<std::u16string> links;  // a link shape's target
    std::vector<int32_t> shortcuts;     // the kind of an object's shortcut, 0 for none
    bool operator==(const PageState&) const = default;
};

// How many pixels differ and where the first one is, for failure messages.
inline std::string Differences(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int width = 1366) {
    size_t count = 0;
    RECT box{width, int(a.size()), -1, -1};
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i] == b[i]) continue;
        ++count;
        const LONG x = LONG(i % width), y = LONG(i / width);
        box = RECT{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
    }
    if (count == 0) return "none";
    return std::to_string(count) + " pixels within (" + std::to_string(box.left) + ", " + std::to_string(box.top) +
           ")-(" + std::to_string(box.right) + ", " + std::to_string(box.bottom) + ")";
}

inline std::string Describe(const PageState& s) {
    std::string text;
    for (size_t i = 0; i < s.ids.size(); ++i) {
        text += std::to_string(s.ids[i]) + (s.locked[i] ? "L" : "") + (s.links[i].empty() ? "" : "@" + std::string(s.links[i].begin(), s.links[i].end())) +
                (s.shortcuts[i] ? "#" + std::to_string(s.shortcuts[i]) : "") + "[";
        for (LONG v : s.bounds[i]) text += std::to_string(v) + " ";
        text += "] ";
    }
    return text;
}

// The host's part in a body drag: each recognised step moves the selection it came with.
class GestureHost final : public IEventListener {
public:
    explicit GestureHost(IKernelCenter* engine) : engine_(engine) {}
    intptr_t OnEventNotify(uintptr_t wParam, intptr_t lParam) override {
        if (wParam == kHostRequestGesture && lParam) {
            auto* step = reinterpret_cast<tagGESTUREINFO*>(lParam);
            FocusTransformInfo info{step->key, step->dx, step->dy, step->scaleX, step->scaleY, 0.0f};
            engine_->TransformFocus(0, &info);
            delete step;
            ++steps;
        } else if (wParam == 17) {
            ++bodyTaps;
        }
        return 0;
    }
    int steps = 0;
    int bodyTaps = 0;

private:
    IKernelCenter* engine_;
};

class MenuLog final : public IEventListener {
public:
    intptr_t OnEventNotify(uintptr_t wParam, intptr_t lParam) override {
        if (lParam && wParam) shown.push_back(*reinterpret_cast<tagOBJECTMENUINFO*>(wParam));
        return 0;
    }
    std::vector<tagOBJECTMENUINFO> shown;
};

class Editing : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        os::SetLibraryFolderForTests("");
        Util::Property::SetBgColor(Util::Property::Color{0xFFFFFFFF});
        Util::Kernel::InitPlatform();
    }
    static void TearDownTestSuite() { Util::Kernel::ExitPlatform(); }

    void SetUp() override {
        documents = Util::Kernel::ServiceAs<IDocvault>(SERVICE_DATA_MGR);
        engine = Util::Kernel::ServiceAs<IKernelCenter>(SERVICE_KERNEL_CENTER);
        factory = Util::Kernel::ServiceAs<IGraphicFactory>(SERVICE_GRAPHIC_FACTORY);
        ASSERT_TRUE(documents && engine && factory);
        ASSERT_NE(Util::Kernel::ServiceAs<ICommandFactory>(SERVICE_COMMAND_FACTORY), nullptr);
        config.shape = tagShapeStyle{3.0f, 0xFFFF0000, 2, 2, 0, 0, 0, 0, 0};
        config.pen = tagPenStyle{4.0f, 0xFF0000FF, 2, 2, 0};
        config.drawType = L"gesture";
        engine->SetDrawProperty(&config);
        // The page's size follows the screen, which other tests of the program set and clear.
        osui::SetMonitorsForTests({{{0, 0, 1366, 768}, {0, 0, 1366, 728}, true}});
        os::SetClockForTests(&clock);  // the gesture conversion sees a person's pace, not the machine's
        page = documents->NewDocument();
        ASSERT_NE(page, nullptr);
        Show(page);
        Util::Event::ListenEvent(EVENT_HOST_REQUEST, &host);
        Util::Event::ListenEvent(EVENT_OBJECT_MENU, &menus);
    }
    void TearDown() override {
        Util::Property::SetCurrentDrawType(L"gesture", L"");  // a hand test sets "hand"
        engine->ClearFocus(0);
        os::SetClockForTests(nullptr);
        osui::SetMonitorsForTests({});
        Util::Event::UnlistenEvent(EVENT_HOST_REQUEST, &host);
        Util::Event::UnlistenEvent(EVENT_OBJECT_MENU, &menus);
    }

    void Show(IDrawPage* shown) {
        const RECT view{0, 0, 1366, 768};
        engine->SetCurPage(shown, &view, nullptr, nullptr);
        POINT origin{0, 0};
        engine->GetScrollOffset(&origin);
        ox = origin.x;
        oy = origin.y;
    }

    int32_t Rectangle(RECT r) {
        IGraphicObject* shape = factory->Create(L"shape", L"rectangle");
        SIZE size{0, 0};
        page->GetSize(&size);
        shape->SetPageRect(0, 0, size.cx, size.cy);
        shape->SetDrawConfig(&config);
        shape->CreateBegin(float(r.left), float(r.top));
        shape->CreateMove(float(r.right), float(r.bottom));
        shape->CreateEnd(float(r.right), float(r.bottom));
        shape->ClearInputId();
        page->AddObject(shape, true);
        return shape->GetID();
    }
    int32_t Stroke(const std::vector<POINT>& points) {
        IGraphicObject* pen = factory->Create(L"pen", L"normalpen");
        SIZE size{0, 0};
        page->GetSize(&size);
        pen->SetPageRect(0, 0, size.cx, size.cy);
        pen->SetDrawConfig(&config);
        pen->CreateBegin(float(points.front().x), float(points.front().y));
        for (size_t i = 1; i + 1 < points.size(); ++i) pen->CreateMove(float(points[i].x), float(points[i].y));
        pen->CreateEnd(float(points.back().x), float(points.back().y));
        pen->ClearInputId();
        return Add(pen);
    }
    int32_t Add(IGraphicObject* object) {
        page->AddObject(object, true);
        return object->GetID();
    }
    // A book at `r` on the page: its id, -1 when the factory makes none.
    int32_t Book(RECT r) {
        IGraphicObject* book = factory->Create(L"Resource", L"book");
        IGraphicResObject* resource = nullptr;
        if (!book || book->GetInterface(L"Resource", reinterpret_cast<void**>(&resource)) != 0 || !resource) {
            if (book) book->Release();
            return -1;
        }
        resource->SetRect(r.left, r.top, r.right, r.bottom);
        return Add(book);
    }

    PageState State() {
        PageState s;
        GraphicObjectList all;
        engine->GetCurPage()->GetForegroundObjects(&all);
        for (IGraphicObject* o : all) {
            RECT b{0, 0, 0, 0};
            o->GetUpdateRect(&b);
            s.ids.push_back(o->GetID());
            s.bounds.push_back({b.left, b.top, b.right, b.bottom});
            s.locked.push_back(o->IsLocked());
            ShapeLinkRecord link{};
            o->GetSound(link.units, 0);
            s.links.push_back(std::u16string(link.units + 1));
            ShortcutInfo shortcut{};
            s.shortcuts.push_back(o->GetShortcut(&shortcut) ? shortcut.kind : 0);
            IGraphicShape* shape = nullptr;
            PointFList points;
            if (o->GetInterface(L"shape", reinterpret_cast<void**>(&shape)) == 0 && shape) shape->GetPoints(&points);
            // A triangle's bound grows over its handle dots once its selection is drawn: its points say
            // where it is.
            if (o->IsType(L"triangle")) s.bounds.back().clear();
            for (const auto& p : points) s.bounds.back().insert(s.bounds.back().end(), {LONG(p.X), LONG(p.Y)});
        }
        return s;
    }

    // A person's pointer: page points, moved in steps of 10 px.
    void Drag(int32_t input, POINT from, POINT to, int steps = 6) {
        engine->OnPointerDown(input, from.x + ox, from.y + oy, 0);
        for (int i = 1; i <= steps; ++i) {
            clock.Advance(kMovePaceMs);
            engine->OnPointerMove(input, from.x + ox + (to.x - from.x) * i / steps,
                                  from.y + oy + (to.y - from.y) * i / steps, 1);
        }
        clock.Advance(kMovePaceMs);
        engine->OnPointerUp(input, to.x + ox, to.y + oy, 0);
    }
    void Tap(int32_t input, POINT at) { Drag(input, at, at, 0); }

    // The colours of the view buffer (what the window shows; the alpha byte is left out).
    std::vector<uint32_t> Pixels() {
        CViewMemDC* buffer = hubcore::GetViewBuffer(engine);
        const SIZE size = buffer->GetDcSize();
        const auto* bits = static_cast<const uint32_t*>(buffer->GetBits());
        std::vector<uint32_t> colours(bits, bits + size_t(size.cx) * size.cy);
        for (uint32_t& c : colours) c &= 0x00FFFFFFu;
        return colours;
    }
    // The whole page rendered again (the show mode set to what it is).
    std::vector<uint32_t> FullRepaint() {
        emShowMode mode{};
        Util::Property::GetShowMode(mode);
        engine->SetShowMode(mode == SHOW_MODE_0 ? 1 : 0);
        return Pixels();
    }

    // The view buffer as it is, compared with a full repaint taken after it.
    ::testing::AssertionResult ShowsAFullRepaint() {
        const std::vector<uint32_t> shown = Pixels();
        const std::vector<uint32_t> full = FullRepaint();
        if (shown == full) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the view differs from a full repaint: " << Differences(shown, full);
    }

    IGraphicObject* Selected() {
        IFocusMgr* focus = hubcore::GetFocus(engine, 0);
        return focus ? focus->GetFirst() : nullptr;
    }

    static constexpr uint64_t kMovePaceMs = 16;  // one pointer report a frame
    os::ManualClock clock;
    tagDrawConfig config{};
    IDocvault* documents = nullptr;
    IKernelCenter* engine = nullptr;
    IGraphicFactory* factory = nullptr;
    IDrawPage* page = nullptr;
    int32_t ox = 0, oy = 0;
    GestureHost host{nullptr};
    MenuLog menus;

    void DragBody() { Drag(1, POINT{150, 150}, POINT{230, 210}, 12); }
    // Selects the first two rectangles with a band and makes them a user group; answers its id.
    int32_t GroupFirstTwo() {
        Drag(1, POINT{90, 90}, POINT{390, 230});
        IGraphicObject* group = Selected();
        if (!group) return 0;
        engine->Group(group->GetID());
        return group->GetID();
    }
    void ForgetRecords() { page->ClearRecords(); }
    static ShortcutInfo Shortcut(int32_t kind, std::u16string_view path) {
        ShortcutInfo info{};
        info.kind = kind;
        std::copy(path.begin(), path.end(), info.path);
        return info;
    }
    // A link shape below the rectangles; answers its id.
    int32_t LinkShape() {
        IGraphicObject* callout = factory->Create(L"shape", L"shapehypelinks");
        callout->CreateBegin(600, 400);
        callout->CreateMove(800, 520);
        callout->CreateEnd(800, 520);
        return Add(callout);
    }
    // Drags the first point of a link shape that answers as a point handle.
    void LinkPointDrag(IGraphicObject* callout) {
        IGraphicShape* shape = nullptr;
        callout->GetInterface(L"shape", reinterpret_cast<void**>(&shape));
        PointFList points;
        if (shape) shape->GetPoints(&points);
        for (const auto& p : points) {
            const POINT at{LONG(p.X), LONG(p.Y)};
            if (callout->HitTest(at.x, at.y, 0) != HIT_LINK_SHAPE_POINT) continue;
            Drag(1, at, POINT{at.x + 30, at.y + 20}, 6);
            return;
        }
        ADD_FAILURE() << "no point handle";
    }
    // Two fresh rectangles grouped by a person; answers the group's id (its selection stays).
    int32_t GroupFirstTwoOf() {
        engine->ClearFocus(0);
        Rectangle(RECT{700, 400, 780, 480});
        Rectangle(RECT{800, 400, 880, 480});
        Drag(1, POINT{690, 390}, POINT{890, 490});
        IGraphicObject* group = Selected();
        if (!group) return 0;
        engine->Group(group->GetID());
        return group->GetID();
    }
};

class Erasing : public Editing {
public:
    void UseEraser(const wchar_t* subType) {
        config.drawType = L"erase";
        config.drawSubType = subType;
        engine->SetDrawProperty(&config);
    }
    // A stroke with a point every pixel from `from` to `to` (horizontal).
    int32_t Line(POINT from, int32_t length) {
        std::vector<POINT> points;
        for (int32_t i = 0; i <= length; ++i) points.push_back(POINT{from.x + i, from.y});
        return Stroke(points);
    }
    uint32_t PixelAt(int32_t x, int32_t y) {
        const SIZE size = hubcore::GetViewBuffer(engine)->GetDcSize();
        return Pixels()[size_t(y) * size.cx + x];
    }
    // The square eraser over a page of a rectangle, a stroke from (100, 300) and another rectangle.
    int32_t StrokeBetweenRectangles(int32_t length) {
        UseEraser(L"erase-point");
        Rectangle(RECT{600, 100, 700, 200});
        const int32_t stroke = Line(POINT{100, 300}, length);
        Rectangle(RECT{800, 100, 900, 200});
        return stroke;
    }
    // The page, then undo, then redo: the states after each, and each picture compared with a full repaint.
    void ExpectUndoRedo(const PageState& before, const PageState& erased) {
        ASSERT_EQ(engine->CanUndo(), 1);
        engine->Undo();
        EXPECT_EQ(State(), before) << Describe(State());
        EXPECT_TRUE(ShowsAFullRepaint()) << "undo repaints as a full repaint would";
        engine->Redo();
        EXPECT_EQ(State(), erased) << Describe(State());
        EXPECT_TRUE(ShowsAFullRepaint()) << "and so does redo";
        engine->Undo();
        EXPECT_EQ(State(), before) << "a command applies any number of times";
    }
};

}  // namespace
