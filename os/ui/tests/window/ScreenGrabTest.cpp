// Screen grabs on the offscreen platform: the desktop picture with the layer's windows over it, read
// through osui::GrabScreen and through the screen DC; and the caret's state.
#include <gtest/gtest.h>

#include "osui/Gdi.h"
#include "osui/Input.h"
#include "osui/ScreenGrab.h"
#include "osui/Screens.h"
#include "osui/Window.h"
#include "wbtesting_ui/UiTest.h"

namespace {

// Composes known colours on a fake screen and reads single pixels back to prove what a grab
// contains. The fixture installs a 200 x 100 desktop picture of one colour before each test and
// withdraws it afterwards; ColouredWindow then lays flat rectangles over it. Colours read from a
// grab are 0xAARRGGBB, while GDI calls use COLORREF, so the same colour is written in two ways.
// The caret tests compare a window grab, which includes the caret, with the window's own picture,
// which does not.
constexpr uint32_t kDesktop = 0xFF336699;

class ScreenGrabTest : public wbtesting::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        desktop_.width = 200;
        desktop_.height = 100;
        desktop_.argb.assign(size_t(200) * 100, kDesktop);
        osui::SetDesktopPictureForTests(&desktop_);
    }
    void TearDown() override {
        // Withdrawn while desktop_ still exists, as the fixture owns the picture that was set by
        // address.
        osui::SetDesktopPictureForTests(nullptr);
        UiTest::TearDown();
    }
    // A shown top-level window painted in one colour.
    HWND ColouredWindow(RECT r, COLORREF colour) {
        HWND w = CreateWindowExW(0, L"CWnd", L"", WS_POPUP | WS_VISIBLE, r.left, r.top, r.right - r.left,
                                 r.bottom - r.top, nullptr, 0, nullptr);
        RunUntilIdle();  // the first paint, so the colour below stays
        HDC dc = GetDC(w);
        HBRUSH brush = CreateSolidBrush(colour);
        // Client coordinates start at 0,0, so the place on the screen is taken off: {10, 10, 60,
        // 40} fills 50 x 30.
        RECT client{0, 0, r.right - r.left, r.bottom - r.top};
        FillRect(dc, &client, brush);
        DeleteObject(brush);
        ReleaseDC(w, dc);
        RunUntilIdle();
        return w;
    }
    osui::Pixels desktop_;
};

TEST_F(ScreenGrabTest, WindowsLieOverTheDesktopFrontLast) {
    ColouredWindow({10, 10, 60, 40}, RGB(255, 0, 0));
    ColouredWindow({40, 20, 90, 50}, RGB(0, 0, 255));
    osui::Pixels shot;
    ASSERT_TRUE(osui::GrabScreen({0, 0, 300, 100}, shot));
    ASSERT_EQ(shot.width, 300);
    // The windows overlap from 40,20 to 60,40. The point 45,25 lies in both and must show blue,
    // the window made last, while 15,15 is in the red one alone.
    struct Case { int x, y; uint32_t argb; } cases[] = {
        {5, 5, kDesktop}, {15, 15, 0xFFFF0000}, {45, 25, 0xFF0000FF}, {85, 45, 0xFF0000FF},
        {150, 80, kDesktop}, {250, 50, 0xFF000000},  // beyond the desktop picture
    };
    for (const Case& c : cases) EXPECT_EQ(shot.At(c.x, c.y), c.argb) << c.x << "," << c.y;
}

TEST_F(ScreenGrabTest, HiddenWindowsAreNotShown) {
    HWND w = ColouredWindow({10, 10, 60, 40}, RGB(255, 0, 0));
    ShowWindow(w, SW_HIDE);
    osui::Pixels shot;
    ASSERT_TRUE(osui::GrabScreen({0, 0, 100, 100}, shot));
    EXPECT_EQ(shot.At(20, 20), kDesktop);
}

TEST_F(ScreenGrabTest, TheScreenDcReadsTheScreen) {
    ColouredWindow({10, 10, 60, 40}, RGB(0, 255, 0));
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 30, 30);
    HGDIOBJ old = SelectObject(memory, bitmap);
    ASSERT_TRUE(BitBlt(memory, 0, 0, 30, 30, screen, 0, 0, SRCCOPY));
    // The point 2,2 lies outside the window, which starts at 10,10, and so shows the desktop
    // colour; 15,15 lies inside it.
    EXPECT_EQ(GetPixel(memory, 2, 2), RGB(0x33, 0x66, 0x99));
    EXPECT_EQ(GetPixel(memory, 15, 15), RGB(0, 255, 0));
    // The bitmap has to be out of the memory DC before it is deleted.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

TEST_F(ScreenGrabTest, AnEmptyAreaIsRefused) {
    osui::Pixels shot;
    std::string why;
    // Left equals right, so the width is 0 although the height is 10.
    EXPECT_FALSE(osui::GrabScreen({10, 10, 10, 20}, shot, &why));
    EXPECT_FALSE(why.empty());
}

TEST_F(ScreenGrabTest, TheCaretKeepsItsPlaceAndVisibility) {
    HWND w = ColouredWindow({0, 0, 50, 50}, RGB(1, 2, 3));
    ASSERT_TRUE(CreateCaret(w, nullptr, 2, 18));
    // A new caret stays hidden until ShowCaret is called.
    EXPECT_FALSE(osui::GetCaretState().shown);
    ShowCaret(w);
    SetCaretPos(12, 20);
    osui::CaretState caret = osui::GetCaretState();
    EXPECT_EQ(caret.owner, w);
    EXPECT_TRUE(caret.shown);
    EXPECT_EQ(caret.pos.x, 12);
    EXPECT_EQ(caret.size.cy, 18);
    // Shown, it inverts its place in what the window shows, not in the window's own picture.
    EXPECT_EQ(osui::GrabWindowPixels(w).At(13, 25) & 0xFFFFFF, 0xFFFFFFu ^ 0x010203u);
    // The caret is 2 wide at x 12 and covers columns 12 and 13. Column 13 is inverted above, from
    // 0x010203 to 0xFEFDFC, and column 15 keeps the window's colour.
    EXPECT_EQ(osui::GrabWindowPixels(w).At(15, 25) & 0xFFFFFF, 0x010203u);
    HDC dc = GetDC(w);
    EXPECT_EQ(GetPixel(dc, 13, 25), RGB(1, 2, 3));
    ReleaseDC(w, dc);
    HideCaret(w);
    EXPECT_FALSE(osui::GetCaretState().shown);
    EXPECT_EQ(osui::GrabWindowPixels(w).At(13, 25) & 0xFFFFFF, 0x010203u);
    DestroyWindow(w);
    EXPECT_EQ(osui::GetCaretState().owner, nullptr);  // the caret went with its window
    DestroyCaret();
}

// The caret blinks on the clock: on for the blink time, then off as long; a move starts it on again.
TEST_F(ScreenGrabTest, TheCaretBlinks) {
    HWND w = ColouredWindow({0, 0, 50, 50}, RGB(1, 2, 3));
    ASSERT_TRUE(CreateCaret(w, nullptr, 2, 18));
    ShowCaret(w);
    SetCaretPos(12, 20);
    ASSERT_EQ(GetCaretBlinkTime(), 530u);
    // The mask drops alpha, so only the colour decides. The point 13,25 lies inside the caret at
    // 12,20, which is 2 x 18.
    const auto inverted = [&] { return (osui::GrabWindowPixels(w).At(13, 25) & 0xFFFFFF) != 0x010203u; };
    // The advances add up to 0, 529, 530, 1059, 1060 and 1590 ms. With a blink time of 530 the
    // caret goes off at 530, on at 1060 and off again at 1590, so both sides of the first two
    // changes are tested.
    const struct {
        uint64_t advance;
        bool on;
    } steps[] = {{0, true}, {529, true}, {1, false}, {529, false}, {1, true}, {530, false}};
    for (const auto& step : steps) {
        Advance(step.advance);
        EXPECT_EQ(inverted(), step.on) << "after " << step.advance;
        EXPECT_EQ(osui::GetCaretState().lit, step.on);
        EXPECT_TRUE(osui::GetCaretState().shown) << "shown throughout";
    }
    // Called in the off phase that the last step left, so only the move can have lit the caret. It
    // now covers columns 14 and 15, hence the new probe at 15.
    SetCaretPos(14, 20);
    EXPECT_EQ((osui::GrabWindowPixels(w).At(15, 25) & 0xFFFFFF) != 0x010203u, true) << "moved: on again";
    // A blink time of zero is refused.
    EXPECT_FALSE(SetCaretBlinkTime(0));
    DestroyWindow(w);
    DestroyCaret();
}

}  // namespace
