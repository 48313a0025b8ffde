// The calculator, the clock and the banner as a person uses them from the host, in-process on the test
// clock: the host's tool runner and its answers to the tools' close requests, with clicks and keys.
#include <gtest/gtest.h>

#include "HostToolsFixture.h"
#include "artbank/PicRes.h"
#include "artbank/TextRes.h"
#include "gadgetry/Banner.h"
#include "gadgetry/Calculator.h"
#include "gadgetry/Clock.h"
#include "groundwork/Kernel.h"
#include "groundwork/PathUtil.h"
#include "oscore/Library.h"
#include "oscore/Paths.h"
#include "oscore/Text.h"
#include "osui/App.h"
#include "osui/Compositor.h"
#include "osui/Input.h"
#include "wbtesting/TempDir.h"
#include "wbtesting_ui/UiTest.h"

namespace {

// Stands in for the clock's end actions, so a countdown that runs out adds one to a counter
// instead of making a sound; opening a file and powering off do nothing here.
class Recorder : public gadgetry::IClockEndRunner {
public:
    void PlayAlarm() override { ++alarms; }
    void StopAlarm() override {}
    void OpenFile(const std::wstring&) override {}
    void PowerOff() override {}
    int alarms = 0;
};

class HostTools : public HostToolsTest {
protected:
    void SetUpTools() override { gadgetry::SetClockEndRunnerForTests(&recorder); }
    void BeforeStop() override { tools->Stop(TOOL_CLOCK); }
    // The clock is given the address of a member of this fixture, so the pointer must be cleared
    // before the fixture and its recorder are destroyed.
    void TearDownTools() override { gadgetry::SetClockEndRunnerForTests(nullptr); }
    // Clicks the middle of the child's rectangle in screen coordinates, through the same input
    // path as a real pointer, and lets the messages run out so the caller can check the outcome at
    // once. The id must be that of an existing child.
    void ClickChild(CWnd& window, UINT id) {
        RECT r;
        ::GetWindowRect(GetDlgItem(window.m_hWnd, int(id)), &r);
        wbtesting::Input::Click(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        RunUntilIdle();
    }
    // `ms` of the test clock, a millisecond at a time, each handled before the next.
    void Pass(uint64_t ms) {
        // With single steps a timer is handled at the millisecond it falls due; one large jump
        // would show its handler only the time at the end.
        for (uint64_t t = 0; t < ms; ++t) {
            Advance(1);
            RunUntilIdle();
        }
    }

    Recorder recorder;
};

TEST_F(HostTools, TheCalculatorTakesClicksAndKeysAndItsOffClosesIt) {
    tools->Run(TOOL_CALCULATOR);
    RunUntilIdle();
    gadgetry::CCalculatorDlg* calculator = gadgetry::CalculatorWindow();
    ASSERT_NE(calculator, nullptr);
    // Seven clicks give the seven characters of the expression checked below, so the last id,
    // 2247, enters the closing bracket. No equals key is among them: the result 3 × (7 - 1) = 18
    // must appear by itself.
    for (UINT key : {2244u /* 3 */, 2232u /* × */, 2218u /* ( */, 2234u /* 7 */, 2231u /* - */, 2242u /* 1 */, 2247u})
        ClickChild(*calculator, key);
    EXPECT_EQ(calculator->ExpressionText(), L"3\u00D7(7-1)");
    EXPECT_EQ(calculator->ResultText(), L"=18");
    // The 4 comes straight after the bracket and is dropped, so only + and 5 are added: 18 + 5 =
    // 23. Enter leaves the expression as it is. The keys follow the keyboard focus, which the
    // clicks above must have left with the calculator.
    for (UINT vk : {UINT('4'), UINT(VK_ADD), UINT('5'), UINT(VK_RETURN)}) wbtesting::Input::Key(vk);
    RunUntilIdle();
    EXPECT_EQ(calculator->ExpressionText(), L"3\u00D7(7-1)+5") << "a digit right after \")\" is refused";
    EXPECT_EQ(calculator->ResultText(), L"=23");
    ClickChild(*calculator, 2210);  // OFF: the host answers its close request
    RunUntilIdle();
    EXPECT_EQ(gadgetry::CalculatorWindow(), nullptr);
}

// Opened from the host, the calculator shows its rounded body only: its window's corners and the band
// around the body are the board's, with or without a compositor.
TEST_F(HostTools, TheCalculatorShowsOnlyItsRoundedBody) {
    for (const bool compositor : {false, true}) {
        // The mode is set before the tool is run, so the window is created under it.
        osui::SetCompositorForTests(compositor);
        tools->Run(TOOL_CALCULATOR);
        RunUntilIdle();
        gadgetry::CCalculatorDlg* calculator = gadgetry::CalculatorWindow();
        ASSERT_NE(calculator, nullptr);
        RECT r;
        calculator->GetWindowRect(&r);
        // The answers are compared as optionals: an empty one equals neither true nor false, so a
        // window that reports no shape fails all three checks. The points are one in the corner,
        // one in the left band and one in the body.
        EXPECT_EQ(osui::ShapeContains(calculator->m_hWnd, POINT{r.left + 2, r.top + 2}), std::optional<bool>(false));
        EXPECT_EQ(osui::ShapeContains(calculator->m_hWnd, POINT{r.left + 10, r.top + 120}), std::optional<bool>(false));
        EXPECT_EQ(osui::ShapeContains(calculator->m_hWnd, POINT{r.left + 150, r.top + 120}), std::optional<bool>(true));
        // Running the tool while it is open closes it, so the second pass starts without a
        // calculator.
        tools->Run(TOOL_CALCULATOR);
        RunUntilIdle();
        EXPECT_EQ(gadgetry::CalculatorWindow(), nullptr);
    }
    // Gives up the forced choice, which would otherwise carry over to later tests in the same
    // process.
    osui::SetCompositorForTests(std::nullopt);
}

TEST_F(HostTools, TheClockCountsDownToZeroAndItsExitClosesIt) {
    const std::wstring settings = (folder.path() / "DigitalClock.ini").wstring();
    // The settings go into the file before the clock is run, so that it starts from 0 minutes and
    // 3 seconds. Only the first entry spells out the pair type; the others take theirs from it.
    for (const auto& [key, value] : {std::pair{L"Minute", 0}, {L"Second", 3}, {L"OVERDOTYPE", 1}})
        QuorvelUtil::FS::WriteProfileInt(L"COUNTDOWN", key, value, settings.c_str());
    tools->Run(TOOL_CLOCK);
    RunUntilIdle();
    gadgetry::CDigitalClockDlg* clock = gadgetry::ClockWindow();
    ASSERT_NE(clock, nullptr);
    // ">>", then "Count down" from its menu, as a person chooses it.
    AnswerModals([](osui::ModalRequest& r) -> std::optional<intptr_t> {
        // The answer to a popup menu is the id of the chosen command; other modals are cancelled.
        // It must be in place before the click that opens the menu.
        return r.kind == osui::ModalKind::PopupMenu ? std::optional<intptr_t>(gadgetry::ID_CLOCK_COUNTDOWN)
                                                    : std::optional<intptr_t>(IDCANCEL);
    });
    ClickChild(*clock, gadgetry::ID_CLOCK_MORE);
    ASSERT_EQ(clock->Current()->Kind(), gadgetry::CLOCK_STYLE_COUNTDOWN);
    ClickChild(*clock, gadgetry::ID_CLOCK_START);
    EXPECT_EQ(clock->CountDown().TimeText(), L"00:00:03");
    Pass(2000);
    // The last redraw within 2000 ms is at 6 × 300 = 1800 ms, when one whole second has gone, so
    // the text is still 3 - 1 = 2.
    EXPECT_EQ(clock->CountDown().TimeText(), L"00:00:02") << "timer 1 redraws every 300 ms";
    Pass(2000);
    // By now 4000 ms have passed, one second more than the count. That shows the text staying at
    // zero and the alarm sounding once, not again on later ticks.
    EXPECT_EQ(clock->CountDown().TimeText(), L"00:00:00");
    EXPECT_EQ(recorder.alarms, 1);
    EXPECT_TRUE(clock->Button(gadgetry::ID_CLOCK_START).IsWindowVisible());
    AnswerModals([](osui::ModalRequest& r) -> std::optional<intptr_t> {
        return r.kind == osui::ModalKind::PopupMenu ? std::optional<intptr_t>(gadgetry::ID_CLOCK_EXIT)
                                                    : std::optional<intptr_t>(IDCANCEL);
    });
    // The same button as before, but the replaced answer now picks the exit command.
    ClickChild(*clock, gadgetry::ID_CLOCK_MORE);
    RunUntilIdle();
    EXPECT_EQ(gadgetry::ClockWindow(), nullptr) << "the host closed it on its exit request";
}

TEST_F(HostTools, TheBannerScrollsAcrossTheScreen) {
    tools->Run(TOOL_BANNER);
    RunUntilIdle();
    gadgetry::CBroadcastDlgBG& band = gadgetry::GetBroadcastBanner();
    ASSERT_TRUE(band.IsWindowVisible());
    band.SetSpeedLevel(3);
    const int start = band.X();
    Pass(100);
    // X falls as the band moves left, so the start comes first in the subtraction: 10 pixels in
    // 100 ms at level 3.
    EXPECT_EQ(start - band.X(), 10);
    const osui::Pixels shown = osui::GrabWindowPixels(band.m_hWnd);
    EXPECT_EQ(shown.width, 1920);
    EXPECT_EQ(shown.height, 120);
}

}  // namespace
