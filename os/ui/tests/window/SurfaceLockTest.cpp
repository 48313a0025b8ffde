// A window's picture may be drawn on a worker while the window's own thread moves and sizes it: the
// two take the picture's lock and the window table's lock in one order, so neither waits on the other
// for ever (run under the thread sanitizer, which reports any inversion).
#include <gtest/gtest.h>

#include <latch>
#include <thread>

#include "osui/Gdi.h"
#include "osui/Window.h"
#include "wbtesting_ui/UiTest.h"

namespace {

class SurfaceLocks : public wbtesting::UiTest {};

constexpr int kRounds = 300;

SIZE SizeOfRound(int i) { return SIZE{120 + i % 40, 90 + i % 25}; }

}  // namespace

TEST_F(SurfaceLocks, PaintingOnAWorkerWhileTheWindowIsSizedTakesTheLocksInOneOrder) {
    CWnd w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, L"sized", WS_POPUP, RECT{10, 10, 130, 100}, nullptr, 0));
    const HWND h = w.m_hWnd;
    HBRUSH green = CreateSolidBrush(RGB(0, 200, 0));
    std::latch start(2);
    int painted = 0;
    std::thread painter([&] {
        start.arrive_and_wait();
        for (int i = 0; i < kRounds; ++i) {
            HDC dc = GetDC(h);
            RECT r{0, 0, 60, 40};
            if (dc && FillRect(dc, &r, green)) ++painted;
            ReleaseDC(h, dc);
        }
    });
    start.arrive_and_wait();
    for (int i = 0; i < kRounds; ++i) {
        const SIZE s = SizeOfRound(i);
        EXPECT_TRUE(SetWindowPos(h, nullptr, 0, 0, s.cx, s.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE));
    }
    painter.join();
    DeleteObject(green);
    EXPECT_EQ(painted, kRounds);
    // The picture has the size set last, whichever thread held it in between.
    const SIZE last = SizeOfRound(kRounds - 1);
    const osui::Pixels px = osui::GrabWindowPixels(h);
    EXPECT_EQ(px.width, last.cx);
    EXPECT_EQ(px.height, last.cy);
    EXPECT_EQ(px.At(30, 20) & 0xFFFFFFu, 0x00C800u);
    w.DestroyWindow();
}
