// Window DCs draw into the backing image of their top-level window: from a paint message, and from a
// plain GetDC outside paint.
#include <gtest/gtest.h>

#include "osui/Gdi.h"
#include "osui/Window.h"
#include "wbtesting_ui/UiTest.h"

namespace {

class Painter : public CWnd {
protected:
    void OnPaint() override {
        PAINTSTRUCT ps{};
        HDC dc = BeginPaint(m_hWnd, &ps);
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        RECT r{10, 10, 50, 40};
        FillRect(dc, &r, red);
        DeleteObject(red);
        EndPaint(m_hWnd, &ps);
        ++paints;
    }

public:
    int paints = 0;
};

class WindowDc : public wbtesting::UiTest {};

uint32_t Rgb(uint32_t argb) { return argb & 0xFFFFFF; }

}  // namespace

TEST_F(WindowDc, PaintDrawsIntoTheWindowPicture) {
    Painter w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, L"paint", WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 250}, nullptr, 0));
    w.Invalidate();
    RunUntilIdle();
    ASSERT_GE(w.paints, 1);
    const osui::Pixels px = osui::GrabWindowPixels(w.m_hWnd);
    ASSERT_EQ(px.width, 200);
    EXPECT_EQ(Rgb(px.At(30, 25)), 0xFF0000u);
    EXPECT_NE(Rgb(px.At(60, 25)), 0xFF0000u);
    w.DestroyWindow();
}

TEST_F(WindowDc, DcOfAChildDrawsAtItsPlaceAndIsClippedToIt) {
    CWnd top, child;
    ASSERT_TRUE(top.CreateEx(0, nullptr, L"top", WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 200}, nullptr, 0));
    ASSERT_TRUE(child.CreateEx(0, nullptr, L"child", WS_CHILD | WS_VISIBLE, RECT{50, 60, 100, 100}, &top, 7));
    RunUntilIdle();
    HDC dc = GetDC(child.m_hWnd);
    ASSERT_NE(dc, nullptr);
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    RECT all{-20, -20, 300, 300};
    FillRect(dc, &all, blue);  // reaches only the child's own rectangle
    DeleteObject(blue);
    EXPECT_EQ(DeleteDC(dc), FALSE);  // window DCs are released, not deleted
    EXPECT_EQ(WindowFromDC(dc), child.m_hWnd);
    EXPECT_EQ(ReleaseDC(child.m_hWnd, dc), 1);
    EXPECT_EQ(ReleaseDC(child.m_hWnd, dc), 0);
    const osui::Pixels px = osui::GrabWindowPixels(top.m_hWnd);
    EXPECT_EQ(Rgb(px.At(75, 80)), 0x0000FFu);
    EXPECT_NE(Rgb(px.At(40, 80)), 0x0000FFu);
    EXPECT_NE(Rgb(px.At(75, 110)), 0x0000FFu);
    const HWND childHandle = child.m_hWnd;
    top.DestroyWindow();
    EXPECT_EQ(GetDC(childHandle), nullptr);  // a dead window has no DC
}
