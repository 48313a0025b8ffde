// What the toolkit window is asked to show after a drawing: only the part the drawing touched is composed
// again, and what it shows is pixel for pixel the window's whole composed picture.
#include <gtest/gtest.h>

#include <memory>

#include "osui/Gdi.h"
#include "osui/Graphics.h"
#include "osui/Window.h"
#include "osui/WindowExtras.h"
#include "wbtesting_ui/UiTest.h"

namespace {

using namespace osui::gfx;

class PartialRepaint : public wbtesting::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        osui::KeepShownPicturesForTests(true);
    }
    void TearDown() override {
        osui::KeepShownPicturesForTests(false);
        UiTest::TearDown();
    }

    // The drawings a picture button makes on its parent's DC at its own place: a picture blended, text
    // in a rectangle, and the graphics object's fill, text and picture.
    static void DrawButtonAt(HWND parent, const RECT& r) {
        HDC dc = GetDC(parent);
        HDC memory = CreateCompatibleDC(dc);
        HBITMAP picture = CreateCompatibleBitmap(dc, r.right - r.left, r.bottom - r.top);
        HGDIOBJ old = SelectObject(memory, picture);
        HBRUSH green = CreateSolidBrush(RGB(0, 160, 0));
        RECT inside{0, 0, r.right - r.left, r.bottom - r.top};
        FillRect(memory, &inside, green);
        AlphaBlend(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, memory, 0, 0, inside.right, inside.bottom,
                   BLENDFUNCTION{AC_SRC_OVER, 0, 255, 0});
        RECT text = r;
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(255, 255, 255));
        DrawTextW(dc, L"Seat 12", -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        {
            Graphics g(dc);
            SolidBrush yellow(Color(0xFFFFFF00u));
            g.FillRectangle(&yellow, float(r.left + 4), float(r.top + 4), 12.0f, 12.0f);
            Font font(L"Sans", 9.0f);
            g.DrawString(L"Ann", -1, &font, RectF(float(r.left), float(r.bottom - 20), 60.0f, 18.0f), nullptr,
                         &yellow);
            Bitmap dot(4, 4, PixelFormat32bppARGB);
            Graphics(&dot).Clear(Color(0xFFFF0000u));
            g.DrawImage(&dot, float(r.right - 10), float(r.top + 2), 8.0f, 8.0f);
        }
        SelectObject(memory, old);
        DeleteObject(picture);
        DeleteObject(green);
        DeleteDC(memory);
        ReleaseDC(parent, dc);
    }

    static void ExpectShownIsComposed(HWND top) {
        const osui::Pixels shown = osui::ShownPixelsForTests(top), whole = osui::GrabWindowPixels(top);
        ASSERT_EQ(shown.width, whole.width);
        ASSERT_EQ(shown.height, whole.height);
        int differing = 0;
        for (size_t i = 0; i < whole.argb.size(); ++i) differing += shown.argb[i] != whole.argb[i];
        EXPECT_EQ(differing, 0);
    }
};

}  // namespace

TEST_F(PartialRepaint, ADrawingAtAChildsPlaceComposesThatPlaceOnly) {
    CWnd top, seat, other;
    ASSERT_TRUE(top.CreateEx(0, nullptr, L"map", WS_POPUP | WS_VISIBLE, RECT{0, 0, 800, 600}, nullptr, 0));
    ASSERT_TRUE(seat.CreateEx(0, nullptr, L"seat", WS_CHILD | WS_VISIBLE, RECT{100, 100, 180, 180}, &top, 1));
    ASSERT_TRUE(other.CreateEx(0, nullptr, L"other", WS_CHILD | WS_VISIBLE, RECT{400, 100, 480, 180}, &top, 2));
    RunUntilIdle();
    ExpectShownIsComposed(top.m_hWnd);

    const uint64_t before = osui::ComposedPixelsForTests();
    DrawButtonAt(top.m_hWnd, RECT{100, 100, 180, 180});
    RunUntilIdle();
    const uint64_t composed = osui::ComposedPixelsForTests() - before;
    EXPECT_GT(composed, 0u);
    EXPECT_LE(composed, 82u * 82u * 2u);  // the seat's square and a pixel around it, not 800 x 600
    ExpectShownIsComposed(top.m_hWnd);
    const osui::Pixels shown = osui::ShownPixelsForTests(top.m_hWnd);
    EXPECT_EQ(shown.At(110, 110) & 0xFFFFFF, 0xFFFF00u);  // the graphics object's fill reached the screen
    EXPECT_EQ(shown.At(140, 112) & 0xFFFFFF, 0x00A000u);  // and the blended picture
    top.DestroyWindow();
}

// A layered window with a colour key and a constant alpha, a window region and a caret: each part shown
// is the same as the whole picture composed at once.
TEST_F(PartialRepaint, LayeredRegionedAndCaretWindowsShowTheirWholePictureInParts) {
    CWnd top, field;
    ASSERT_TRUE(top.CreateEx(WS_EX_LAYERED, nullptr, L"layered", WS_POPUP | WS_VISIBLE, RECT{50, 50, 450, 350},
                             nullptr, 0));
    ASSERT_TRUE(field.CreateEx(0, nullptr, L"field", WS_CHILD | WS_VISIBLE, RECT{20, 20, 220, 60}, &top, 1));
    SetLayeredWindowAttributes(top.m_hWnd, RGB(255, 0, 255), 200, LWA_COLORKEY | LWA_ALPHA);
    SetWindowRgn(top.m_hWnd, CreateRoundRectRgn(0, 0, 400, 300, 40, 40), TRUE);
    RunUntilIdle();
    HDC dc = GetDC(top.m_hWnd);
    HBRUSH key = CreateSolidBrush(RGB(255, 0, 255));
    RECT keyed{250, 200, 300, 250};
    FillRect(dc, &keyed, key);
    DeleteObject(key);
    ReleaseDC(top.m_hWnd, dc);
    RunUntilIdle();
    const uint64_t before = osui::ComposedPixelsForTests();
    DrawButtonAt(top.m_hWnd, RECT{310, 210, 400, 300});  // over the lower right rounded corner
    RunUntilIdle();
    EXPECT_LT(osui::ComposedPixelsForTests() - before, 400u * 300u / 2);  // composed in part
    EXPECT_EQ(osui::GrabWindowPixels(top.m_hWnd).At(399, 299), 0u);    // outside the region
    ExpectShownIsComposed(top.m_hWnd);
    ::SetFocus(field.m_hWnd);
    CreateCaret(field.m_hWnd, nullptr, 2, 16);
    SetCaretPos(10, 10);
    ShowCaret(field.m_hWnd);  // shown by a paint of its own place
    RunUntilIdle();
    ExpectShownIsComposed(top.m_hWnd);
    DestroyCaret();
    top.DestroyWindow();
}
