// The painted page keeps its look: every pen and shape kind drawn through the engine, then the page after
// the adds (area repaints), a full repaint, an undo, a redo, two undos and a replay of what is left, each
// compared with reference
// pictures made by the painting path as it was before pens were outlined once and filled by the graphics
// object's own filler (tests/data/paint-*.png). Anti-aliasing differs slightly where polygons overlap at a
// bend, so the tolerance is: a mean difference over the inked pixels of at most 3 levels, at most 3 % of
// them beyond 24 levels.
//
// With WB_WRITE_PAINT_REFERENCES set to a folder, the pictures are written there instead (how the stored
// ones were made, with the libraries of the earlier painting path).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <cstring>
#include <string>
#include <vector>

#include "FakePage.h"
#include "groundwork/Kernel.h"
#include "groundwork/ViewMemDC.h"
#include "hubcore/Hubcore.h"
#include "interfaces/DrawContext.h"
#include "oscore/Clock.h"
#include "oscore/Library.h"
#include "oscore/Text.h"
#include "osui/App.h"
#include "osui/GfxImage.h"
#include "osui/Graphics.h"
#include "osui/Window.h"

namespace {

constexpr int kWidth = 640, kHeight = 400, kCellWidth = 160, kCellHeight = 80;

struct Kind {
    const wchar_t* type;
    const wchar_t* subType;
};

// Every pen and shape kind, one per cell, row by row.
const Kind kKinds[] = {{L"pen", L"normalpen"},       {L"pen", L"flatpen"},         {L"pen", L"rainbow"},
                       {L"pen", L"transpen"},        {L"pen", L"brushpen"},        {L"shape", L"beeline"},
                       {L"shape", L"ellipse"},       {L"shape", L"circle"},        {L"shape", L"smart-circle"},
                       {L"shape", L"rectangle"},     {L"shape", L"diamond"},       {L"shape", L"parallelogram"},
                       {L"shape", L"trapezia"},      {L"shape", L"hexagon"},       {L"shape", L"arc"},
                       {L"shape", L"shapehypelinks"}, {L"shape", L"triangle"},     {L"pen", L"normalpen"}};

std::vector<uint32_t> Pixels(CViewMemDC* buffer) {
    const SIZE size = buffer->GetDcSize();
    std::vector<uint32_t> pixels(size_t(size.cx) * size.cy);
    std::memcpy(pixels.data(), buffer->GetBits(), pixels.size() * sizeof(uint32_t));
    return pixels;
}

std::string ReferencePath(const std::string& folder, const char* state) {
    return folder + "/paint-" + state + ".png";
}

bool WritePicture(const std::string& path, std::vector<uint32_t> pixels) {
    osui::gfx::Bitmap picture(kWidth, kHeight, kWidth * 4, osui::gfx::PixelFormat32bppPARGB,
                              reinterpret_cast<BYTE*>(pixels.data()));
    return picture.Save(os::FromUtf8(path).c_str(), &osui::gfx::EncoderPng()) == osui::gfx::Ok;
}

std::vector<uint32_t> ReadPicture(const std::string& path) {
    osui::gfx::Bitmap picture(os::FromUtf8(path).c_str());
    if (picture.GetWidth() != UINT(kWidth) || picture.GetHeight() != UINT(kHeight)) return {};
    std::vector<uint32_t> pixels;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            osui::gfx::Color c;
            picture.GetPixel(x, y, &c);
            pixels.push_back(c.Argb);
        }
    return pixels;
}

// The page colour: the commonest pixel.
uint32_t Paper(const std::vector<uint32_t>& pixels) {
    std::map<uint32_t, int> counts;
    for (uint32_t pixel : pixels) ++counts[pixel];
    return std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
               return a.second < b.second;
           })->first;
}

::testing::AssertionResult LooksLike(const std::vector<uint32_t>& shown, const std::vector<uint32_t>& reference) {
    if (shown.size() != reference.size()) return ::testing::AssertionFailure() << "no reference picture";
    const uint32_t paper = Paper(reference);
    int inked = 0, beyond = 0;
    double total = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] == paper && reference[i] == paper) continue;
        ++inked;
        int worst = 0;
        for (int shift = 0; shift < 32; shift += 8)
            worst = std::max(worst, std::abs(int((shown[i] >> shift) & 0xFF) - int((reference[i] >> shift) & 0xFF)));
        total += worst;
        if (worst > 24) ++beyond;
    }
    if (inked > 0 && (total > 3.0 * inked || beyond * 100 > inked * 3))
        return ::testing::AssertionFailure() << beyond << " of " << inked << " inked pixels beyond 24 levels, mean "
                                             << total / inked;
    return ::testing::AssertionSuccess() << inked << " inked pixels";
}

class PaintLook : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        osui::InitUi();  // the arc's and triangle's labels need fonts
        os::SetLibraryFolderForTests("");
        Util::Kernel::InitPlatform();
    }
    static void TearDownTestSuite() { Util::Kernel::ExitPlatform(); }

    void SetUp() override {
        os::SetClockForTests(&clock);  // the brush pen's widths follow the pointer's speed
        engine = hubcore::NewKernelCenter();
        hubcore::SetCommandFactory(engine, &commands);
        config.pen = tagPenStyle{5.0f, 0xFF1040C0, 2, 2, 0};
        config.shape = tagShapeStyle{3.0f, 0xFFC02020, 2, 2, 0, 0, 0, 0, 0};
        const RECT view{0, 0, kWidth, kHeight};
        engine->SetDrawProperty(&config);
        engine->SetCurPage(&page, &view, nullptr, nullptr);
    }
    void TearDown() override {
        hubcore::DestroyKernelCenter(engine);
        os::SetClockForTests(nullptr);
    }

    // A wavy drag across the kind's cell.
    void Draw(size_t cell, const Kind& kind) {
        config.drawType = kind.type;
        config.drawSubType = kind.subType;
        engine->SetDrawProperty(&config);
        const int x = int(cell % 4) * kCellWidth + 15, y = int(cell / 4) * kCellHeight + 15;
        engine->OnPointerDown(1, x, y, 0);
        for (int i = 1; i <= 16; ++i) {
            clock.Advance(8 + (i % 3) * 6);
            engine->OnPointerMove(1, x + i * 8, y + (i * 13) % 50, 1);
        }
        engine->OnPointerUp(1, x + 128, y + 48, 0);
    }

    std::vector<uint32_t> Shown() { return Pixels(hubcore::GetViewBuffer(engine)); }
    // The page in a view window of its own, which the engine draws on.
    void ShowPageIn(CWnd& window) {
        ASSERT_TRUE(window.CreateEx(0, nullptr, L"board", WS_POPUP | WS_VISIBLE, RECT{0, 0, kWidth, kHeight}, nullptr, 0));
        engine->SetView(window.m_hWnd);
        const RECT view{0, 0, kWidth, kHeight};
        engine->SetCurPage(&page, &view, nullptr, nullptr);
    }

    // Every object on the page replayed step by step into a cached drawing of the page colour, as a
    // replay draws them.
    std::vector<uint32_t> Replayed() {
        CViewMemDC cache;
        if (!cache.Init(nullptr, kWidth, kHeight)) return {};
        const std::vector<uint32_t> background(size_t(kWidth) * kHeight, Paper(Shown()));
        std::memcpy(cache.GetBits(), background.data(), background.size() * sizeof(uint32_t));
        CachedDrawContext context{};
        context.zoom = 1.0f;
        context.buffer = &cache;
        osui::gfx::Graphics g(cache.GetSafeHdc());
        for (IGraphicObject* object : page.objects_) object->DrawToCache(&g, &context);
        return Pixels(&cache);
    }

    os::ManualClock clock;
    FakeCommandFactory commands;
    FakePage page{kWidth, kHeight};
    tagDrawConfig config{};
    IKernelCenter* engine = nullptr;
};

TEST_F(PaintLook, EveryPenAndShapeKindAfterAddsRepaintUndoRedoAndTwoUndos) {
    for (size_t cell = 0; cell < std::size(kKinds); ++cell) Draw(cell, kKinds[cell]);
    struct State {
        const char* name;
        std::vector<uint32_t> pixels;
    };
    std::vector<State> states;
    states.push_back({"add", Shown()});
    engine->SetShowMode(1);
    states.push_back({"full", Shown()});
    engine->Undo();
    states.push_back({"undo", Shown()});
    engine->Redo();
    states.push_back({"redo", Shown()});
    engine->Undo();
    engine->Undo();
    states.push_back({"two-undos", Shown()});
    states.push_back({"replay", Replayed()});

    if (const char* out = std::getenv("WB_WRITE_PAINT_REFERENCES")) {
        for (const State& state : states) EXPECT_TRUE(WritePicture(ReferencePath(out, state.name), state.pixels));
        return;
    }
    for (const State& state : states)
        EXPECT_TRUE(LooksLike(state.pixels, ReadPicture(ReferencePath(WB_BOARD_TEST_DATA, state.name))))
            << state.name;
    // The settled picture after adds, undo and redo is the one a full repaint gives, pixel for pixel.
    EXPECT_TRUE(states[0].pixels == states[1].pixels);
}

// A page full enough to be painted in bands on several threads paints the same pixels as the area
// repaints that drew it stroke by stroke on one thread.
TEST_F(PaintLook, BandedFullRepaintEqualsTheAreaRepaints) {
    config.drawType = L"pen";
    config.drawSubType = L"normalpen";
    engine->SetDrawProperty(&config);
    for (int s = 0; s < 300; ++s) {
        const int x = (s * 37) % (kWidth - 90), y = (s * 53) % (kHeight - 30);
        engine->OnPointerDown(1, x, y, 0);
        for (int i = 1; i < 8; ++i) engine->OnPointerMove(1, x + i * 11, y + (i * 7 + s) % 25, 1);
        engine->OnPointerUp(1, x + 80, y + 5, 0);
    }
    ASSERT_EQ(page.GetObjectCount(), 300);
    const std::vector<uint32_t> drawn = Shown();
    engine->SetShowMode(1);
    const std::vector<uint32_t> full = Shown();
    EXPECT_TRUE(drawn == full);
}

}  // namespace

namespace {

// A page that covers its view window is copied to it as it stands (no frame composed first): the window
// shows the view buffer pixel for pixel.
TEST_F(PaintLook, AWholeViewRedrawShowsTheViewBuffer) {
    CWnd window;
    ShowPageIn(window);
    if (HasFatalFailure()) return;
    for (size_t cell = 0; cell < 3; ++cell) Draw(cell, kKinds[cell]);
    engine->SetShowMode(1);
    const osui::Pixels shown = osui::GrabWindowPixels(window.m_hWnd);
    ASSERT_EQ(shown.width, kWidth);
    ASSERT_EQ(shown.height, kHeight);
    EXPECT_TRUE(shown.argb == Shown());
    engine->SetView(nullptr);
    window.DestroyWindow();
}

// Releases copy only the area they repainted to the window: after strokes of every kind, with no whole
// repaint between, the window still shows the view buffer pixel for pixel.
TEST_F(PaintLook, TheWindowShowsWhatEachReleaseRepainted) {
    CWnd window;
    ShowPageIn(window);
    if (HasFatalFailure()) return;
    for (size_t cell = 0; cell < std::size(kKinds); ++cell) {
        Draw(cell, kKinds[cell]);
        const osui::Pixels shown = osui::GrabWindowPixels(window.m_hWnd);
        ASSERT_EQ(shown.width, kWidth);
        EXPECT_TRUE(shown.argb == Shown()) << "after the stroke in cell " << cell;
    }
    engine->SetView(nullptr);
    window.DestroyWindow();
}

}  // namespace
