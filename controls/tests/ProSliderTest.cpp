// The custom-drawn progress slider: its bar, the clicked tenth and the blink.
#include <gtest/gtest.h>

#include "WidgetryTest.h"
#include "osui/Input.h"
#include "widgetry/Sliders.h"

using namespace widgetry_test;
using wbtesting::Input::ClientPoint;

namespace {

// The control's id, which comes back in the wParam of WM_SLIDER_MOVING.
constexpr UINT kSeekId = 1007;

// A slider 200 wide on a popup parent. The log watches the parent, because that is where the
// slider reports a click.
class ProSliderTest : public WidgetryTest {
protected:
    void SetUp() override {
        WidgetryTest::SetUp();
        parent.CreateEx(0, nullptr, L"flash", WS_POPUP | WS_VISIBLE, RECT{100, 100, 400, 200}, nullptr, 0);
        ASSERT_TRUE(slider.Create(WS_VISIBLE | TBS_HORZ, RECT{0, 0, 200, 30}, &parent, kSeekId));
        slider.SetRange(0, 1000, TRUE);
        // The bar is scaled by this field, which is set apart from the range of the slider itself.
        slider.m_nProgressMax = 1000;
        // Colours are COLORREF values with red in the lowest byte, so 0x00FFFF is red plus green
        // and 0xFF0000 is pure blue.
        slider.m_clrProgress = 0x00FFFF;  // yellow
        slider.m_clrBack = 0xFF0000;      // blue
        log.Watch(parent.m_hWnd);
        RunUntilIdle();
    }
    void TearDown() override {
        slider.DestroyWindow();
        parent.DestroyWindow();
        WidgetryTest::TearDown();
    }
    uint32_t Pixel(int x, int y) { return osui::GrabWindowPixels(slider.m_hWnd).At(x, y); }
    CWnd parent;
    CProSliderCtrl slider;
    wbtesting::MessageLog log;
};

TEST_F(ProSliderTest, TheBarFillsItsShareOfTheChannelInTheProgressColour) {
    EXPECT_EQ(slider.SetProgress(500), 0);
    RunUntilIdle();
    // At 500 of 1000 the bar ends near the middle, so x = 40 lies well inside it and x = 170 well
    // past it.
    const uint32_t inBar = Pixel(40, 15), pastBar = Pixel(170, 15), background = Pixel(100, 2);
    EXPECT_GT(Red(inBar), 200);
    EXPECT_GT(Green(inBar), 200);
    EXPECT_LT(Blue(inBar), 200) << "yellow progress";
    EXPECT_FALSE(Red(pastBar) > 200 && Blue(pastBar) < 200) << "no progress past its share";
    EXPECT_GT(Blue(background), Red(background) + 100) << "the blue shaded background";
}

TEST_F(ProSliderTest, AZeroMaximumGivesAZeroLengthBarAt9Px) {
    slider.m_nProgressMax = 0;
    // The bar starts 4 right of the channel's left edge, 5 + 4 = 9. A maximum of zero must not be
    // divided by; the bar then ends where it starts. At half the maximum it is 190 * 500 / 1000 =
    // 95 long.
    const RECT r = slider.ProgressRect(RECT{5, 8, 195, 22}, 190);
    EXPECT_EQ(r.left, 9);
    EXPECT_EQ(r.right, 9);
    slider.m_nProgressMax = 1000;
    slider.m_nProgress = 500;
    EXPECT_EQ(slider.ProgressRect(RECT{5, 8, 195, 22}, 190).right, 9 + 95);
}

TEST_F(ProSliderTest, AClickReportsTheClickedTenth) {
    struct Case {
        int x, tenth;
    };
    // The tenth is x * 10 / 200 rounded down: 39 gives 1.95 and so 1, and 199 gives 9.95 and so 9,
    // the highest value.
    for (Case c : {Case{100, 5}, Case{0, 0}, Case{199, 9}, Case{39, 1}}) {
        log.Clear();
        wbtesting::Input::Click(ClientPoint(slider.m_hWnd, c.x, 15));
        Advance(1000);
        const auto told = log.Filter({WM_SLIDER_MOVING});
        ASSERT_EQ(told.size(), 1u) << c.x;
        EXPECT_EQ(told[0].wParam, kSeekId);
        EXPECT_EQ(told[0].lParam, c.tenth) << c.x;
    }
}

TEST_F(ProSliderTest, EachTimerTickTogglesTheBackground) {
    slider.SetTimer(1, 500);
    Advance(500);
    // The blue from the setup is neither of the two blink colours; the first tick replaces it and
    // the second moves on to the other.
    EXPECT_EQ(slider.m_clrBack, 0xCC6666u);
    Advance(500);
    EXPECT_EQ(slider.m_clrBack, 0xCCCCCCu);
    slider.KillTimer(1);
}

TEST(ShadedBox, OversizedStepsAreCappedAndEmptyBoxesDrawNothing) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = SolidBitmap(20, 10, 0x000000);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // Red starts at 250 with a step of 20. Without the cap 270 would not fit a byte and would wrap
    // to 14, nearly black.
    widgetry::DrawShadedBox(dc, RGB(250, 0, 0), 20, RECT{0, 0, 20, 10}, false);
    EXPECT_EQ(GetRValue(GetPixel(dc, 10, 5)), 255) << "capped at 255";
    const COLORREF before = GetPixel(dc, 5, 6);
    widgetry::DrawShadedBox(dc, RGB(0, 0, 255), 20, RECT{5, 5, 5, 9}, false);
    EXPECT_EQ(GetPixel(dc, 5, 6), before) << "an empty box draws nothing";
    // GDI does not delete a bitmap that is still selected into a device context, so the old one
    // goes back first.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

}  // namespace
