// The scrolling banner: one pixel per tick with the wrap, the speed levels, a speed chosen while paused,
// Cancel in the settings, and a drag that moves the band only vertically.
#include "ToolFixture.h"
#include "artbank/TextRes.h"
#include "gadgetry/Banner.h"
#include "gadgetry/ToolWindow.h"
#include "osui/Compositor.h"
#include "osui/Input.h"

#include <cmath>

using namespace gadgetry;
using namespace gadgetry::testing;

namespace {

// Starts every test with the banner already running on a 1920 x 1080 screen, moving once every 30
// ms.
class Banner : public ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        CBroadcastDlgBG& band = GetBroadcastBanner();
        // The banner is shared by all the tests, so whatever an earlier one stored is overwritten
        // here, and before RunTool() so that the run begins with these values.
        band.Settings() = BannerSettings{L"Quiet please", RGB(0, 0, 0), 20, 30};
        tools.RunTool(TOOL_BANNER, nullptr);
        RunUntilIdle();
        ASSERT_NE(band.m_hWnd, nullptr);
    }
    CBroadcastDlgBG& Band() { return GetBroadcastBanner(); }
    // The band's x after `ms` of its timer.
    int XAfter(uint64_t ms) {
        // Returns the distance moved to the left, not a position, so a wrap during the wait would
        // make it negative. The clock advances by 1 ms with the messages handled in between,
        // because pending timer messages can merge and one long step could then count as a single
        // tick.
        const int before = Band().X();
        for (uint64_t t = 0; t < ms; ++t) {
            Advance(1);
            RunUntilIdle();
        }
        return before - Band().X();
    }
    // Sends the command that a click on the bar's button would send, then lets its effects finish.
    void Bar(UINT id) {
        Band().Bar().SendMessage(WM_COMMAND, id, 0);
        RunUntilIdle();
    }
};

TEST_F(Banner, TheTextMovesOnePixelPerTickAndWrapsOnceItHasLeft) {
    EXPECT_EQ(Band().X(), 1920);
    RECT r;
    Band().GetWindowRect(&r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.right, 1920);
    EXPECT_EQ(r.top, (1080 - 120) / 2);
    EXPECT_EQ(XAfter(300), 10);
    // Rounded up because the measured width can be fractional while x is a whole number.
    const int width = int(std::ceil(Band().MeasuredWidth()));
    ASSERT_GT(width, 20);
    // DrawFrame() itself moves the text by a pixel, so no time has to pass here. Two pixels before
    // the end, the first call leaves x + width at 1 and the second brings it to 0, which wraps.
    Band().SetX(-width + 2);
    Band().DrawFrame();
    EXPECT_EQ(Band().X(), -width + 1) << "x + width is still above 0";
    Band().DrawFrame();
    EXPECT_EQ(Band().X(), 1920) << "x + width reached 0";
}

// Each command of the bar shows its whole text on one line beside its picture, in a dark ink on a light
// plate, whatever the board shows beneath the see-through bar.
TEST_F(Banner, TheBarsLabelsFitOnOneLineAndAreDark) {
    CFloatBarDlg& bar = Band().Bar();
    const std::pair<UINT, const wchar_t*> labels[] = {
        {ID_BANNER_SET, L"Settings"}, {ID_BANNER_HIDE, L"Hide"}, {ID_BANNER_CLOSE, L"Close"}};
    for (const auto& [id, label] : labels) {
        SCOPED_TRACE(id);
        // The cast gives null for a missing button as well as for one of another class, so the
        // check below covers both.
        auto* button = dynamic_cast<CBarButton*>(CWnd::FromHandle(GetDlgItem(bar.m_hWnd, int(id))));
        ASSERT_NE(button, nullptr);
        button->text = label;  // the English texts (this test's program folder has none)
        button->FitToText();
        RECT r{};
        button->GetWindowRect(&r);
        HDC dc = GetDC(button->m_hWnd);
        osui::gfx::RectF box;
        {
            // The block ends the Graphics before the device context it draws on is released.
            osui::gfx::Graphics g(dc);
            osui::gfx::Font font(L"Tahoma", 13, osui::gfx::FontStyleRegular, osui::gfx::UnitPixel);
            g.MeasureString(button->text.c_str(), int(button->text.size()), &font, osui::gfx::PointF(0, 0), &box);
        }
        ReleaseDC(button->m_hWnd, dc);
        // The picture is a square as wide as the button is high, so the text has the width less
        // the height, and less 2 more pixels.
        EXPECT_GE(r.right - r.left - (r.bottom - r.top) - 2, int(box.Width)) << "room for the text beside the picture";
        bar.ShowWindow(SW_SHOWNOACTIVATE);
        button->Invalidate(TRUE);
        RunUntilIdle();
        const osui::Pixels shown = osui::GrabWindowPixels(button->m_hWnd);
        int dark = 0;
        // Starts to the right of the square picture so that only the text's area counts. The byte
        // tested is green, which is in the middle whether red or blue comes first.
        for (int y = 0; y < shown.height; ++y)
            for (int x = r.bottom - r.top; x < shown.width; ++x) dark += ((shown.At(x, y) >> 8) & 0xFF) < 90;
        EXPECT_GT(dark, 10) << "dark ink";
    }
}

// Without a compositor the settings show their controls over their background: the controls' window
// takes the shape of its controls, its key colour see-through.
TEST_F(Banner, WithoutACompositorTheSettingsShowTheirControls) {
    // Switched off before the settings open, so that their windows are created without a
    // compositor.
    osui::SetCompositorForTests(false);
    Bar(ID_BANNER_SET);
    RunUntilIdle();
    CBroacastSetDlg& controls = Band().Bar().Settings()->Controls();
    ASSERT_TRUE(controls.IsWindowVisible());
    RECT field{};
    ::GetWindowRect(GetDlgItem(controls.m_hWnd, ID_BANNER_TEXT), &field);
    RECT window{};
    controls.GetWindowRect(&window);
    // The answer is an optional, so an empty one fails this check and the next alike.
    EXPECT_EQ(osui::ShapeContains(controls.m_hWnd, POINT{(field.left + field.right) / 2, (field.top + field.bottom) / 2}),
              std::optional<bool>(true)) << "the text field shows";
    EXPECT_EQ(osui::ShapeContains(controls.m_hWnd, POINT{window.left + 5, window.top + 5}), std::optional<bool>(false))
        << "the key colour shows the background beneath";
    // The override is global, so it is taken off again for the tests that follow.
    osui::SetCompositorForTests(std::nullopt);
}

TEST_F(Banner, SpeedLevelsSetTheInterval) {
    struct {
        // Levels 0 and 7 lie outside the range 1 to 3 and get the slowest interval. 60 ms is a
        // multiple of all three intervals, so the expected moves are whole: 6, 3 and 2 pixels.
        int level, interval;
    } cases[] = {{3, 10}, {2, 20}, {1, 30}, {0, 30}, {7, 30}};
    for (const auto& c : cases) {
        Band().SetSpeedLevel(c.level);
        EXPECT_EQ(Band().Settings().interval, c.interval) << c.level;
        EXPECT_EQ(XAfter(60), 60 / c.interval) << c.level;
    }
}

TEST_F(Banner, ASpeedChosenWhilePausedWaitsForStart) {
    // The same command pauses a running banner and starts a paused one.
    Bar(ID_BANNER_START);
    ASSERT_TRUE(Band().Bar().Paused());
    // The new interval of 10 ms must be kept without waking the timer. After the restart it shows
    // as 50 / 10 = 5 pixels.
    Band().SetSpeedLevel(3);
    EXPECT_EQ(XAfter(100), 0) << "paused";
    Bar(ID_BANNER_START);
    EXPECT_FALSE(Band().Bar().Paused());
    EXPECT_EQ(XAfter(50), 5);
}

TEST_F(Banner, OkTakesTheSettingsAndCancelPutsTheControlsBack) {
    Bar(ID_BANNER_SET);
    ASSERT_NE(Band().Bar().Settings(), nullptr);
    CBroacastSetDlg& controls = Band().Bar().Settings()->Controls();
    // The handle is used again after OK, which hides the window without destroying it.
    const HWND c = controls.m_hWnd;
    EXPECT_EQ(ItemText(c, ID_BANNER_TEXT, 100), L"Quiet please");
    SetItemText(c, ID_BANNER_TEXT, L"Exam in progress");
    ItemMessage(c, ID_BANNER_SIZES, CB_SETCURSEL, 3, 0);  // "32"
    ItemMessage(c, ID_BANNER_SPEEDS, CB_SETCURSEL, 1, 0);  // "2"
    controls.SetEditedColour(RGB(200, 0, 0));
    controls.SendMessage(WM_COMMAND, ID_BANNER_OK, 0);
    const BannerSettings& s = Band().Settings();
    EXPECT_EQ(s.text, L"Exam in progress");
    EXPECT_EQ(s.size, 32);
    EXPECT_EQ(s.interval, 20);
    EXPECT_EQ(s.colour, RGB(200, 0, 0));
    EXPECT_FALSE(controls.IsWindowVisible());

    Bar(ID_BANNER_SET);
    // All four controls are changed, so Cancel has to put each of them back from the stored
    // settings.
    SetItemText(c, ID_BANNER_TEXT, L"something else");
    ItemMessage(c, ID_BANNER_SIZES, CB_SETCURSEL, 8, 0);
    ItemMessage(c, ID_BANNER_SPEEDS, CB_SETCURSEL, 2, 0);
    controls.SetEditedColour(RGB(0, 0, 255));
    controls.SendMessage(WM_COMMAND, ID_BANNER_CANCEL, 0);
    EXPECT_EQ(ItemText(c, ID_BANNER_TEXT, 100), L"Exam in progress");
    EXPECT_EQ(ItemMessage(c, ID_BANNER_SIZES, CB_GETCURSEL, 0, 0), 3);
    EXPECT_EQ(ItemMessage(c, ID_BANNER_SPEEDS, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(controls.EditedColour(), RGB(200, 0, 0));
    EXPECT_EQ(controls.Swatch().GetColor(), RGB(200, 0, 0));
    EXPECT_EQ(Band().Settings().text, L"Exam in progress") << "Cancel stores nothing";
}

TEST_F(Banner, ADragMovesTheBandOnlyVertically) {
    RECT before;
    Band().GetWindowRect(&before);
    // The pointer goes 200 right and 60 down, but only the 60 may reach the band.
    wbtesting::Input::Drag({900, before.top + 60}, {1100, before.top + 120});
    RECT after;
    Band().GetWindowRect(&after);
    EXPECT_EQ(after.left, 0);
    EXPECT_EQ(after.right, 1920);
    EXPECT_EQ(after.top, before.top + 60);
    RECT bar;
    Band().Bar().GetWindowRect(&bar);
    EXPECT_TRUE(Band().Bar().IsWindowVisible()) << "moving shows the bar";
    // The bar is 430 wide and stays centred on the screen, at x = 745, with its top 20 above the
    // band's.
    EXPECT_EQ(bar.left, (1920 - 430) / 2);
    EXPECT_EQ(bar.top, after.top - 20);
}

TEST_F(Banner, HideDrawsTheHiddenPictureUntilThePointerTouchesTheText) {
    Band().DrawFrame();
    Bar(ID_BANNER_HIDE);
    EXPECT_TRUE(Band().Hidden());
    EXPECT_FALSE(Band().Bar().IsWindowVisible());
    // Puts the text's left end near 500, so that the point 520 from the left, halfway down the
    // 120-pixel band, falls on it.
    Band().SetX(500);
    Band().DrawFrame();
    RECT r;
    Band().GetWindowRect(&r);
    // The pointer over the text: the band's hit test.
    Band().SendMessage(WM_NCHITTEST, 0, MAKELPARAM(r.left + 520, r.top + 60));
    RunUntilIdle();
    EXPECT_FALSE(Band().Hidden());
    EXPECT_TRUE(Band().Bar().IsWindowVisible());
}

TEST_F(Banner, CloseHidesEverythingAndASecondRunStartsItAgain) {
    Bar(ID_BANNER_CLOSE);
    EXPECT_FALSE(Band().IsWindowVisible());
    // The check asks only for some movement, as the tick's phase at closing does not matter here.
    EXPECT_GT(XAfter(90), 0) << "the timer goes on while closed";
    tools.RunTool(TOOL_BANNER, nullptr);
    RunUntilIdle();
    EXPECT_TRUE(Band().IsWindowVisible());
    const auto commands = HostCommands();
    // One notice comes from the run in SetUp() and the other from the second run, so reopening a
    // closed banner is reported like a first start.
    EXPECT_EQ(std::count(commands.begin(), commands.end(), std::pair<WPARAM, LPARAM>{HOST_CMD_TOOL_OPENED, 0}), 2);
}

}  // namespace

namespace {

TEST_F(Banner, ALanguageChangePutsTheSampleTextBack) {
    Band().Settings().text = L"typed by the teacher";
    ReInitTextModule(1033);  // the re-init notices come whether or not a text set has the language
    // Compared with GetText() and not with fixed words, because the sample text depends on the
    // text set that is loaded.
    EXPECT_EQ(Band().GetBannerText(), GetText(L"BroadcastSampleText"));
}

}  // namespace
