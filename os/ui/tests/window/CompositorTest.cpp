// Translucent windows on a desktop without compositor: a window shape of what they show instead of
// per-pixel alpha (which would black out what lies beneath), as the line instruments need over the board.
#include "osui/Compositor.h"
#include "osui/Image.h"
#include "wbtesting_ui/UiTest.h"

namespace {

using namespace wbtesting;

class Compositor : public UiTest {
protected:
    void TearDown() override {
        osui::SetCompositorForTests(std::nullopt);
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
