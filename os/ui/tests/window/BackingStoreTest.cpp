// What the toolkit's backing store holds after a window's paint: the window's composed picture, for a
// tall change that the toolkit copies in many rows, an ordinary window and one with a region alike.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QWidget>

#include "osui/Gdi.h"
#include "osui/Graphics.h"
#include "osui/Window.h"
#include "osui/WindowExtras.h"
#include "wbtesting_ui/UiTest.h"

namespace {

using namespace osui::gfx;

class BackingStore : public wbtesting::UiTest {};

// The toolkit window standing for `top` on the desktop: the visible one at its place.
const QImage* BackingPicture(HWND top) {
    RECT r{};
    GetWindowRect(top, &r);
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->geometry() == QRect(r.left, r.top, r.right - r.left, r.bottom - r.top) &&
            widget->backingStore() && widget->backingStore()->paintDevice()->devType() == QInternal::Image)
            return static_cast<const QImage*>(widget->backingStore()->paintDevice());
    return nullptr;
}

// A tall translucent stripe and a long slanted line, drawn on the window's DC.
void DrawTallChange(HWND top) {
    HDC dc = GetDC(top);
    Graphics g(dc);
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    SolidBrush blue(Color(0x800040FFu));
    g.FillRectangle(&blue, 30.0f, 10.0f, 12.0f, 500.0f);
    Pen red(Color(0xFFFF0000u), 3.0f);
    g.DrawLine(&red, 60.0f, 20.0f, 90.0f, 560.0f);
    ReleaseDC(top, dc);
}

struct Comparison {
    int compared = 0, differing = 0;
};

// Within the window's region (the whole window without one): the backing store's colours are the
// composed picture's.
Comparison CompareInside(HWND top, const QImage& backing, HRGN region) {
    const osui::Pixels composed = osui::GrabWindowPixels(top);
    Comparison c;
    for (int y = 0; y < composed.height; ++y)
        for (int x = 0; x < composed.width; ++x) {
            if (region && !PtInRegion(region, x, y)) continue;
            ++c.compared;
            const uint32_t shown = reinterpret_cast<const uint32_t*>(backing.constScanLine(y))[x];
            c.differing += (shown & 0xFFFFFFu) != (composed.At(x, y) & 0xFFFFFFu);
        }
    return c;
}

}  // namespace

TEST_F(BackingStore, ATallChangeReachesItAsComposed) {
    for (const bool withRegion : {false, true}) {
        SCOPED_TRACE(withRegion ? "a window with a region" : "an ordinary window");
        CWnd top;
        ASSERT_TRUE(top.CreateEx(0, nullptr, L"tall", WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 600}, nullptr, 0));
        HRGN region = withRegion ? CreateRoundRectRgn(0, 0, 200, 600, 60, 60) : nullptr;
        if (region) {
            SetWindowRgn(top.m_hWnd, CreateRoundRectRgn(0, 0, 200, 600, 60, 60), TRUE);
        }
        RunUntilIdle();
        const QImage* backing = BackingPicture(top.m_hWnd);
        if (!backing) {
            top.DestroyWindow();
            GTEST_SKIP() << "this platform keeps no backing picture in memory";
        }
        DrawTallChange(top.m_hWnd);
        RunUntilIdle();
        const Comparison c = CompareInside(top.m_hWnd, *backing, region);
        EXPECT_GT(c.compared, 100000);
        EXPECT_EQ(c.differing, 0);
        const uint32_t stripe = reinterpret_cast<const uint32_t*>(backing->constScanLine(300))[35] & 0xFFFFFFu;
        EXPECT_NE(stripe, 0xFFFFFFu) << "the stripe reached the backing store";
        if (region) DeleteObject(region);
        top.DestroyWindow();
        RunUntilIdle();
    }
}
