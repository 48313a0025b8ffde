// Translucent windows on a desktop without compositor: a window shape of what they show instead of
// per-pixel alpha (which would black out what lies beneath), as the line instruments need over the board.
#include "osui/Compositor.h"

#include <cstdlib>

#include "osui/Gdi.h"
#include "osui/Image.h"
#include "osui/ScreenGrab.h"
#include "wbtesting_ui/UiTest.h"

namespace {

using namespace wbtesting;

class Compositor : public UiTest {
protected:
    void TearDown() override {
        osui::SetCompositorForTests(std::nullopt);
        osui::SetDesktopPictureForTests(nullptr);
        UiTest::TearDown();
    }
    // A screen-wide layered window showing a 200 x 40 bar, half translucent, at (100, 300); nothing else.
    HWND Instrument() {
        HWND w = CreateWindowExW(WS_EX_LAYERED | WS_EX_TOPMOST, L"CWnd", L"", WS_POPUP | WS_VISIBLE, 0, 0, 1280, 800,
                                 nullptr, 0, nullptr);
        osui::Pixels picture;
        picture.width = 1280;
        picture.height = 800;
        picture.argb.assign(size_t(1280) * 800, 0u);
        for (int y = 300; y < 340; ++y)
            for (int x = 100; x < 300; ++x) picture.argb[size_t(y) * 1280 + x] = 0x80404000u;
        SIZE size{1280, 800};
        POINT at{0, 0};
        EXPECT_TRUE(osui::UpdateLayeredWindowPixels(w, &at, &size, picture, POINT{0, 0}, 0, 255, ULW_ALPHA));
        RunUntilIdle();
        return w;
    }
};

TEST_F(Compositor, WithoutOneALayeredWindowTakesTheShapeOfWhatItShows) {
    struct Case {
        POINT at;
        bool inside;
    } const cases[] = {{{150, 320}, true}, {{100, 300}, true}, {{299, 339}, true}, {{99, 320}, false},
                       {{150, 340}, false}, {{640, 100}, false}};
    osui::SetCompositorForTests(false);
    HWND w = Instrument();
    for (const Case& c : cases)
        EXPECT_EQ(osui::ShapeContains(w, c.at), std::optional<bool>(c.inside)) << c.at.x << ", " << c.at.y;
    DestroyWindow(w);
}

// A window that first showed nothing takes the shape of the picture pushed later.
TEST_F(Compositor, TheShapeFollowsAPicturePushedAfterTheWindowShows) {
    osui::SetCompositorForTests(false);
    HWND w = CreateWindowExW(WS_EX_LAYERED, L"CWnd", L"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, 0, nullptr);
    osui::Pixels picture;
    picture.width = picture.height = 100;
    picture.argb.assign(100 * 100, 0u);
    SIZE size{100, 100};
    POINT at{0, 0};
    ASSERT_TRUE(osui::UpdateLayeredWindowPixels(w, &at, &size, picture, POINT{0, 0}, 0, 255, ULW_ALPHA));
    RunUntilIdle();
    EXPECT_EQ(osui::ShapeContains(w, POINT{50, 50}), std::optional<bool>(false)) << "nothing shown yet";
    picture.argb.assign(100 * 100, 0xFF2050A0u);
    ASSERT_TRUE(osui::UpdateLayeredWindowPixels(w, &at, &size, picture, POINT{0, 0}, 0, 255, ULW_ALPHA));
    RunUntilIdle();
    EXPECT_EQ(osui::ShapeContains(w, POINT{50, 50}), std::optional<bool>(true));
    DestroyWindow(w);
}

static void Fill(HWND w, const RECT& r, COLORREF colour) {
    HDC dc = GetDC(w);
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    ReleaseDC(w, dc);
}

static bool Near(uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 2) return false;
    return true;
}

// A writing layer over the board: all but clear everywhere (it takes the pen), some ink, and a clear hole.
// Without a compositor its all but clear pixels show what lay beneath as it came up (the board with its
// ink, the desktop beside it), not white, and what lies beneath its new place once it moves; with one the
// desktop is shown the layer's own translucent pixels.
TEST_F(Compositor, SeeThroughPixelsShowWhatLiesBeneathWithOrWithoutOne) {
    constexpr uint32_t kGrey = 0xFF808080u, kRed = 0xFFC80000u, kBlack = 0xFF000000u, kInk = 0xFF1D5EA8u;
    constexpr uint32_t kClear = 0x01010101u;
    osui::Pixels desktop;
    desktop.width = 1280;
    desktop.height = 800;
    desktop.argb.assign(size_t(1280) * 800, kGrey);
    osui::SetDesktopPictureForTests(&desktop);
    HWND board = CreateWindowExW(0, L"CWnd", L"", WS_POPUP | WS_VISIBLE, 0, 0, 640, 800, nullptr, 0, nullptr);
    RunUntilIdle();  // its first paint (the class's white) done
    Fill(board, RECT{0, 0, 640, 800}, RGB(200, 0, 0));
    Fill(board, RECT{100, 100, 120, 120}, RGB(0, 0, 0));
    RunUntilIdle();

    // Layer at (x, 0), `width` wide; what the toolkit window showed at its pixel (px, py).
    const auto showLayer = [&](int x, int width) {
        HWND layer = CreateWindowExW(WS_EX_LAYERED | WS_EX_TOPMOST, L"CWnd", L"", WS_POPUP | WS_VISIBLE, x, 0,
                                     width, 800, nullptr, 0, nullptr);
        osui::Pixels picture;
        picture.width = width;
        picture.height = 800;
        picture.argb.assign(size_t(width) * 800, kClear);
        for (int y = 400; y < 410; ++y)
            for (int px = 400; px < 410; ++px) picture.argb[size_t(y) * width + px] = kInk;
        SIZE size{width, 800};
        EXPECT_TRUE(osui::UpdateLayeredWindowPixels(layer, nullptr, &size, picture, POINT{0, 0}, 0, 255, ULW_ALPHA));
        RunUntilIdle();
        return layer;
    };
    struct Case {
        const char* what;
        std::optional<bool> compositor;
        int layerX;
        POINT at;  // in the layer
        uint32_t shown;
    } const cases[] = {
        {"the board", false, 0, {50, 50}, kRed},
        {"the board's ink", false, 0, {110, 110}, kBlack},
        {"the layer's ink", false, 0, {405, 405}, kInk},
        {"the desktop beside the board", false, 0, {900, 50}, kGrey},
        {"the desktop where the layer stands now", false, 320, {400, 50}, kGrey},
        {"the board where the layer stands now", false, 320, {100, 50}, kRed},
        {"its own pixel, with a compositor", true, 0, {50, 50}, kClear},
        {"its own ink, with a compositor", true, 0, {405, 405}, kInk},
    };
    for (const Case& c : cases) {
        osui::SetCompositorForTests(c.compositor);
        HWND layer = showLayer(0, 1280);
        if (c.layerX != 0) {
            // Moved while shown (its picture pushed again at the new size), as the writing layer follows the board.
            SetWindowPos(layer, nullptr, c.layerX, 0, 640, 800, SWP_NOZORDER | SWP_NOACTIVATE);
            osui::Pixels picture;
            picture.width = 640;
            picture.height = 800;
            picture.argb.assign(size_t(640) * 800, kClear);
            SIZE size{640, 800};
            EXPECT_TRUE(osui::UpdateLayeredWindowPixels(layer, nullptr, &size, picture, POINT{0, 0}, 0, 255, ULW_ALPHA));
            RunUntilIdle();
        }
        const osui::Pixels shown = osui::PaintedPixelsForTests(layer);
        ASSERT_GT(shown.width, int(c.at.x)) << c.what;
        EXPECT_TRUE(Near(shown.At(c.at.x, c.at.y), c.shown))
            << c.what << ": shown " << std::hex << shown.At(c.at.x, c.at.y) << ", expected " << c.shown;
        DestroyWindow(layer);
        RunUntilIdle();
    }
    DestroyWindow(board);
}

TEST_F(Compositor, WithOneTheWindowKeepsItsWholeRectangleAndItsAlpha) {
    osui::SetCompositorForTests(true);
    HWND w = Instrument();
    EXPECT_EQ(osui::ShapeContains(w, POINT{640, 100}), std::optional<bool>(true));
    EXPECT_EQ(osui::ShapeContains(w, POINT{150, 320}), std::optional<bool>(true));
    DestroyWindow(w);
    EXPECT_EQ(osui::ShapeContains(w, POINT{150, 320}), std::nullopt) << "a window that is gone has no shape";
}

// An owned window shown before its owner is told to the desktop as owned once the owner comes up, so
// the desktop keeps it above (the font panel's front, the banner's settings controls).
TEST_F(Compositor, AnOwnedWindowShownFirstIsKeptAboveItsOwnerOnceThatComesUp) {
    HWND owner = CreateWindowExW(0, L"CWnd", L"", WS_POPUP, 100, 100, 200, 100, nullptr, 0, nullptr);
    HWND owned = CreateWindowExW(0, L"CWnd", L"", WS_POPUP | WS_VISIBLE, 100, 100, 200, 100, owner, 0, nullptr);
    RunUntilIdle();
    EXPECT_EQ(osui::DesktopOwner(owned), nullptr) << "the owner is not on the desktop yet";
    ShowWindow(owner, SW_SHOW);
    RunUntilIdle();
    EXPECT_EQ(osui::DesktopOwner(owned), owner);
    EXPECT_TRUE(IsWindowVisible(owned));
    DestroyWindow(owned);
    DestroyWindow(owner);
}

}  // namespace
