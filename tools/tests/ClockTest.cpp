// The clock on the manual clock: its settings file, the count-down and stopwatch timing, the end
// actions (through a recording runner), style switches, sizes, the settings sheet and the see-through
// black.
#include "ToolFixture.h"
#include "osui/App.h"
#include "artbank/PicRes.h"
#include "gadgetry/Clock.h"
#include "oscore/Paths.h"
#include "oscore/Text.h"
#include "gadgetry/ClockSheet.h"
#include "osui/Gdi.h"
#include "osui/Input.h"

using namespace gadgetry;
using namespace gadgetry::testing;

namespace {

// Takes the place of the real end actions, so no alarm sounds and no machine is switched off. The
// calls are kept in order, and a test compares the whole list, which also catches an extra call.
class RecordingRunner : public IClockEndRunner {
public:
    void PlayAlarm() override { calls.push_back(L"alarm"); }
    void StopAlarm() override { calls.push_back(L"stop alarm"); }
    void OpenFile(const std::wstring& path) override { calls.push_back(L"open " + path); }
    void PowerOff() override { calls.push_back(L"power off"); }
    std::vector<std::wstring> calls;
};

class Clock : public ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        // The pictures and the runner are set up before a test can open a clock, because the clock
        // draws with the one and acts through the other.
        ReInitPictureModule(os::FromUtf8(os::ProgramFolder() + "/artbank.pack").c_str());
        SetClockEndRunnerForTests(&runner);
    }
    void TearDown() override {
        // The clock goes first, while the runner and the pictures it may still use exist. The
        // runner is then unhooked, as it is a member of this fixture and dies with it.
        tools.StopTool(TOOL_CLOCK);
        SetClockEndRunnerForTests(nullptr);
        artbank::EndPictureModule();
        ToolTest::TearDown();
    }
    CDigitalClockDlg& Open(const std::string& settings = "") {
        // The file has to be written before RunTool, as the clock takes its settings on opening.
        // An empty string writes no file at all, which is how a test gets the defaults.
        if (!settings.empty()) WriteSettings("DigitalClock.ini", settings);
        tools.RunTool(TOOL_CLOCK, nullptr);
        RunUntilIdle();
        // The reference is good only until the tool is stopped or toggled off by another RunTool.
        return *ClockWindow();
    }
    void Command(UINT id) {
        ClockWindow()->SendMessage(WM_COMMAND, id, 0);
        RunUntilIdle();
    }
    // The clock advanced and redrawn, as its timer does.
    void Elapse(uint64_t ms) {
        // The order matters: time moves on, the timers that fell due run, and the explicit Redraw
        // then brings the style up to the new time before a test reads it.
        Advance(ms);
        RunUntilIdle();
        ClockWindow()->Redraw();
    }
    bool Shown(UINT id) { return ClockWindow()->Button(id).IsWindowVisible() != 0; }
    RecordingRunner runner;
};

TEST_F(Clock, AFreshSystemHasTheDefaults) {
    CDigitalClockDlg& clock = Open();
    const COptions& o = clock.Options();
    // Compares the total, so the default minute may be stored as 1 minute or as 60 seconds.
    EXPECT_EQ(o.hours * 3600 + o.minutes * 60 + o.seconds, 60);
    EXPECT_EQ(o.endAction, END_ACTION_NONE);
    EXPECT_EQ(o.trans, 255);
    EXPECT_EQ(clock.Alpha(), 255);
    EXPECT_FLOAT_EQ(clock.Current()->GetScale(), 1.3f);
    EXPECT_EQ(clock.Current()->Kind(), CLOCK_STYLE_SYSTEM);
    EXPECT_EQ(o.digital.height, 30);
    EXPECT_EQ(o.data.colour, 33023u);
    EXPECT_EQ(o.week.face, L"微软雅黑");
}

TEST_F(Clock, StoredValuesAreHeldWithinTheirLimits) {
    struct {
        // Each field is limited on its own and nothing carries over: 75 minutes become 59, not 1
        // hour 15, and 60 seconds become 59. Negative values become 0, and a transparency value of
        // 10 is raised to 20.
        const char* file;
        int hours, minutes, seconds, trans;
    } cases[] = {
        {"[COUNTDOWN]\r\nHour=150\r\nMinute=75\r\nSecond=60\r\n[COMM]\r\nTrans=10\r\n", 99, 59, 59, 20},
        {"[COUNTDOWN]\r\nHour=-1\r\nMinute=-5\r\nSecond=7\r\n[COMM]\r\nTrans=200\r\n", 0, 0, 7, 200},
    };
    for (const auto& c : cases) {
        WriteSettings("DigitalClock.ini", c.file);
        // Constructing the options is what reads the file, so the settings are written first and
        // no clock window is needed.
        COptions o;
        EXPECT_EQ(o.hours, c.hours) << c.file;
        EXPECT_EQ(o.minutes, c.minutes);
        EXPECT_EQ(o.seconds, c.seconds);
        EXPECT_EQ(o.trans, c.trans);
    }
}

TEST_F(Clock, TheStoredSizeIsTakenWithinItsBoundsElseTheDefault) {
    const struct {
        const char* stored;
        // Both bounds are included: 0.1 and 4.0 are taken as they are. Outside them the value is
        // not clamped but replaced, so 4.5 gives 1.3 and not 4.0; text that is no usable number
        // ends the same way.
        float scale;
    } cases[] = {{"0.1", 0.1f}, {"4.0", 4.0f},      {"2.5", 2.5f}, {"0.05", 1.3f}, {"4.5", 1.3f},
                 {"-2", 1.3f},  {"1e30", 1.3f},     {"0", 1.3f},   {"nan", 1.3f},  {"huge", 1.3f}};
    for (const auto& c : cases) {
        CDigitalClockDlg& clock = Open(std::string("[COMM]\r\nScale=") + c.stored + "\r\n");
        EXPECT_FLOAT_EQ(clock.Current()->GetScale(), c.scale) << c.stored;
        RECT r;
        clock.GetWindowRect(&r);
        EXPECT_GT(r.right - r.left, 0) << c.stored;
        EXPECT_LT(r.right - r.left, 4000) << c.stored;
        // RunTool on an open clock closes it. Without this the next Open would close the old clock
        // instead of starting one with the new file.
        tools.RunTool(TOOL_CLOCK, nullptr);  // closes it
        RunUntilIdle();
    }
}

TEST_F(Clock, ASecondCountsOnlyAfterMoreThanOneThousandMilliseconds) {
    Open("[COUNTDOWN]\r\nHour=0\r\nMinute=0\r\nSecond=5\r\n");
    Command(ID_CLOCK_COUNTDOWN);
    Command(ID_CLOCK_START);
    // Exactly 1000 ms is not enough, so the display stays at 5. One more millisecond makes 1001,
    // and it drops to 4.
    Elapse(1000);
    EXPECT_EQ(ClockWindow()->CountDown().TimeText(), L"00:00:05");
    Elapse(1);
    EXPECT_EQ(ClockWindow()->CountDown().TimeText(), L"00:00:04");
}

TEST_F(Clock, ACountDownEndsAtZeroWithOneEndAction) {
    // The first run takes one second a step, so five steps reach zero and a sixth follows. The
    // second goes from 5 to 2 and then past zero, where the time must stop at 00:00:00 and not
    // turn negative.
    struct {
        uint64_t step;
        int steps;
    } runs[] = {{1001, 6}, {3001, 2}};  // one second at a time, or past the end by 3 s
    for (const auto& run : runs) {
        // Both runs share one runner, so the calls of the first would otherwise be counted in the
        // second.
        runner.calls.clear();
        Open("[COUNTDOWN]\r\nHour=0\r\nMinute=0\r\nSecond=5\r\nOVERDOTYPE=1\r\n");
        Command(ID_CLOCK_COUNTDOWN);
        Command(ID_CLOCK_START);
        EXPECT_FALSE(Shown(ID_CLOCK_START));
        EXPECT_TRUE(Shown(ID_CLOCK_PAUSE));
        for (int i = 0; i < run.steps; ++i) Elapse(run.step);
        CCountDownClockStyle& countDown = ClockWindow()->CountDown();
        EXPECT_EQ(countDown.TimeText(), L"00:00:00");
        EXPECT_EQ(countDown.State(), CLOCK_STOPPED);
        // Comparing the whole list proves a single alarm, even though the clock goes on being
        // advanced and redrawn after the end.
        EXPECT_EQ(runner.calls, std::vector<std::wstring>{L"alarm"});
        EXPECT_TRUE(Shown(ID_CLOCK_START));
        EXPECT_FALSE(Shown(ID_CLOCK_PAUSE));
        Command(ID_CLOCK_PAUSE);
        EXPECT_EQ(countDown.State(), CLOCK_STOPPED) << "pause at 00:00:00 does nothing";
        Command(ID_CLOCK_START);
        EXPECT_EQ(countDown.TimeText(), L"00:00:05") << "start reloads the start time";
        tools.RunTool(TOOL_CLOCK, nullptr);  // closes it
        RunUntilIdle();
    }
}

TEST_F(Clock, EachEndActionThroughTheRunner) {
    // With action 2 the path goes to the runner as one string, with its spaces and semicolon
    // unchanged; the value x opens nothing. Action 7 lies outside the known range and does
    // nothing, as 0 does.
    struct {
        const char* settings;
        std::vector<std::wstring> calls;
    } cases[] = {
        {"OVERDOTYPE=0\r\n", {}},
        {"OVERDOTYPE=2\r\nLAUNCHAPP=x\r\n", {}},
        {"OVERDOTYPE=2\r\nLAUNCHAPP=/tmp/notes; rm -rf x.txt\r\n", {L"open /tmp/notes; rm -rf x.txt"}},
        {"OVERDOTYPE=3\r\n", {L"power off"}},
        {"OVERDOTYPE=7\r\n", {}},
    };
    for (const auto& c : cases) {
        runner.calls.clear();
        Open(std::string("[COUNTDOWN]\r\nMinute=0\r\nSecond=1\r\n") + c.settings);
        Command(ID_CLOCK_COUNTDOWN);
        Command(ID_CLOCK_START);
        Elapse(1001);
        EXPECT_EQ(runner.calls, c.calls) << c.settings;
        tools.RunTool(TOOL_CLOCK, nullptr);
        RunUntilIdle();
    }
}

TEST_F(Clock, TheStopwatchWrapsAfterNinetyNineHours) {
    Open();
    Command(ID_CLOCK_STOPWATCH);
    Command(ID_CLOCK_START);
    CTimeClockStyle& stopwatch = ClockWindow()->Stopwatch();
    // Set while the stopwatch is running, so that a single counted second crosses the limit
    // instead of a hundred hours being played through.
    stopwatch.SetTime(99, 59, 59);
    Elapse(1001);
    EXPECT_EQ(stopwatch.TimeText(), L"00:00:00");
    // The wrap does not stop the watch: 61 more seconds are counted from zero and carry into the
    // minutes, giving 00:01:01.
    Elapse(61001);
    EXPECT_EQ(stopwatch.TimeText(), L"00:01:01");
    Command(ID_CLOCK_RESET);
    EXPECT_EQ(stopwatch.TimeText(), L"00:00:00");
    EXPECT_EQ(stopwatch.State(), CLOCK_STOPPED);
    EXPECT_TRUE(Shown(ID_CLOCK_PAUSE)) << "a reset stopwatch keeps its pause button";
}

TEST_F(Clock, SwitchingStylesResetsAndTheSameStyleDoesNothing) {
    Open("[COUNTDOWN]\r\nMinute=2\r\n");
    Command(ID_CLOCK_COUNTDOWN);
    Command(ID_CLOCK_START);
    Elapse(5001);
    EXPECT_EQ(ClockWindow()->CountDown().TimeText(), L"00:01:55");
    // Choosing the style already shown must not go through the reset, or a running count-down
    // would be lost by a repeated menu choice.
    Command(ID_CLOCK_COUNTDOWN);
    EXPECT_EQ(ClockWindow()->CountDown().State(), CLOCK_RUNNING) << "the style already shown";
    // Leaving the style and coming back does reset it: the time is the stored two minutes again,
    // and it stands still until started.
    Command(ID_CLOCK_STOPWATCH);
    Command(ID_CLOCK_COUNTDOWN);
    EXPECT_EQ(ClockWindow()->CountDown().TimeText(), L"00:02:00");
    EXPECT_EQ(ClockWindow()->CountDown().State(), CLOCK_STOPPED);
    EXPECT_TRUE(runner.calls.empty());
}

TEST_F(Clock, SizeCommandsWriteTheScaleOnceAndGrowTheWindow) {
    CDigitalClockDlg& clock = Open();
    RECT before;
    clock.GetWindowRect(&before);
    Command(ID_CLOCK_SCALE_20);
    EXPECT_NE(ReadSettings("DigitalClock.ini").find("Scale=2.0"), std::string::npos);
    RECT after;
    clock.GetWindowRect(&after);
    EXPECT_GT(after.right - after.left, before.right - before.left);
    // With the file gone, its mere existence afterwards tells whether the second, identical size
    // command wrote anything.
    std::filesystem::remove(folder.path() / "DigitalClock.ini");
    Command(ID_CLOCK_SCALE_20);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "DigitalClock.ini")) << "the same size writes nothing";
    // Measured at scale 2.0, the larger size. After the switch to the smaller one the width must
    // still be the same, so the drawing buffer grows but does not shrink.
    const SIZE buffer = clock.Skin().BufferSize();
    Command(ID_CLOCK_SCALE_08);
    clock.Redraw();
    EXPECT_EQ(clock.Skin().BufferSize().cx, buffer.cx) << "shrinking keeps the larger buffer";
}

TEST_F(Clock, TheSliderAtItsRightEndGivesAlphaFiftyOne) {
    CDigitalClockDlg& clock = Open();
    // The answer has to be in place before the command, which does not return until the sheet has
    // ended. A returned value ends the modal with that result; nullopt leaves it to the sheet,
    // which ends itself through OK.
    AnswerModals([](osui::ModalRequest& request) -> std::optional<intptr_t> {
        auto* sheet = dynamic_cast<CClockPropertySheet*>(CWnd::FromHandle(request.window));
        if (!sheet) return IDCANCEL;
        // The slider counts transparency and the clock stores opacity: 255-204 = 51, and 204/255
        // is the 80% shown.
        sheet->Comm().Slider().SetPos(204);
        // Setting the position in code sends no notification, so the scroll message is sent by
        // hand, with the slider's handle as the page would receive it.
        sheet->Comm().SendMessage(WM_HSCROLL, TB_ENDTRACK, LPARAM(sheet->Comm().Slider().m_hWnd));
        EXPECT_EQ(sheet->Comm().PercentText(), L"80%");
        sheet->SendMessage(WM_COMMAND, IDOK, 0);
        return std::nullopt;
    });
    Command(ID_CLOCK_OPTIONS);
    EXPECT_EQ(clock.Alpha(), 51);
    EXPECT_NE(ReadSettings("DigitalClock.ini").find("Trans=51"), std::string::npos);
}

TEST_F(Clock, ShutDownThenApplyWritesItsIndexAndTheTime) {
    Open();
    AnswerModals([](osui::ModalRequest& request) -> std::optional<intptr_t> {
        auto* sheet = dynamic_cast<CClockPropertySheet*>(CWnd::FromHandle(request.window));
        if (!sheet) return IDCANCEL;
        RECT ok, cancel, apply;
        GetWindowRect(GetDlgItem(sheet->m_hWnd, IDOK), &ok);
        GetWindowRect(GetDlgItem(sheet->m_hWnd, IDCANCEL), &cancel);
        GetWindowRect(GetDlgItem(sheet->m_hWnd, ID_SHEET_APPLY), &apply);
        EXPECT_EQ(ok.left, cancel.left) << "the buttons stand in a column";
        EXPECT_GT(cancel.top, ok.top);
        EXPECT_GT(apply.top, cancel.top);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(sheet->m_hWnd, ID_SHEET_APPLY))) << "the CountDown page starts modified";
        sheet->SetActivePage(1);
        sheet->CountDown().SendMessage(WM_COMMAND, ID_COUNTDOWN_SHUTDOWN, 0);
        // The time and the path are changed together with the action, because Apply has to write
        // all three. The path is stored even though shutting down does not use it.
        sheet->CountDown().Picker().SetTime(0, 0, 30);
        SetWindowTextW(GetDlgItem(sheet->CountDown().m_hWnd, ID_COUNTDOWN_PATH), L"/tmp/a b.txt");
        sheet->SendMessage(WM_COMMAND, ID_SHEET_APPLY, 0);
        // Ends the sheet by Cancel on purpose: what Apply has already written must not be taken
        // back.
        return IDCANCEL;  // the values of Apply stay
    });
    Command(ID_CLOCK_OPTIONS);
    const std::string stored = ReadSettings("DigitalClock.ini");
    EXPECT_NE(stored.find("OVERDOTYPE=3"), std::string::npos) << stored;
    EXPECT_NE(stored.find("Second=30"), std::string::npos) << stored;
    EXPECT_NE(stored.find("LAUNCHAPP=/tmp/a b.txt"), std::string::npos) << stored;
    EXPECT_EQ(ClockWindow()->Options().endAction, END_ACTION_SHUTDOWN);
}

TEST_F(Clock, PureBlackIsSeeThroughAndNearBlackIsNot) {
    CDigitalClockDlg& clock = Open();
    clock.Redraw();
    RECT r;
    clock.GetWindowRect(&r);
    const POINT inside{r.left + 40, r.top + 8};
    HDC dc = GetDC(clock.m_hWnd);
    // Painted straight onto the window after its last Redraw, since another redraw would cover the
    // two pixels. They are neighbours, so the differing hits come from the colour and not from the
    // place.
    SetPixel(dc, 40, 8, RGB(0, 0, 0));
    SetPixel(dc, 41, 8, RGB(5, 5, 5));
    ReleaseDC(clock.m_hWnd, dc);
    RunUntilIdle();
    // A see-through pixel must also let the pointer through: the window found there is not the
    // clock, while one pixel to the right it is.
    EXPECT_NE(WindowFromPoint(inside), clock.m_hWnd);
    EXPECT_EQ(WindowFromPoint(POINT{inside.x + 1, inside.y}), clock.m_hWnd);
}

TEST_F(Clock, TheBoardOwnsTheClockSoItStaysAboveIt) {
    CWnd board;
    ASSERT_TRUE(board.CreateEx(0, nullptr, L"board", WS_POPUP | WS_VISIBLE, RECT{0, 0, 1920, 1080}, nullptr, 0));
    const HWND host = osui::GetHostWindow();
    // The host has to be set before the clock opens, because a window gets its owner when it is
    // created.
    osui::SetHostWindow(board.m_hWnd);
    CDigitalClockDlg& clock = Open();
    EXPECT_EQ(::GetWindow(clock.m_hWnd, GW_OWNER), board.m_hWnd);
    // The clock is closed while its owner still exists, and then the earlier host is put back,
    // since board is destroyed at the end of the test.
    tools.StopTool(TOOL_CLOCK);
    osui::SetHostWindow(host);
}

// The weekday shows in the settings' weekday colour on the clock's dark face (here blue).
TEST_F(Clock, TheWeekdayIsDrawnInTheWeekdayColour) {
    // 16711680 is FF0000 in hexadecimal. A Windows colour value keeps blue in its highest byte,
    // whereas the captured pixels checked below keep it in the lowest.
    CDigitalClockDlg& clock = Open("[WEEK]\nclr=16711680\n");
    clock.Redraw();
    RunUntilIdle();
    const osui::Pixels shown = osui::GrabWindowPixels(clock.m_hWnd);
    int blue = 0;
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x) {
            const uint32_t c = shown.At(x, y);
            // The limits leave room for softened glyph edges, and asking for more than ten such
            // pixels keeps a stray one from passing as text.
            blue += ((c >> 16) & 0xFF) < 60 && ((c >> 8) & 0xFF) < 60 && (c & 0xFF) > 200;
        }
    EXPECT_GT(blue, 10);
}

TEST_F(Clock, ExitAsksTheHostAndStopsTheAlarm) {
    Open();
    Command(ID_CLOCK_EXIT);
    EXPECT_EQ(HostCommands().back(), (std::pair<WPARAM, LPARAM>{HOST_CMD_CLOCK_CLOSE, 0}));
    // The alarm is stopped on every exit request, even though none was playing here.
    EXPECT_EQ(runner.calls, std::vector<std::wstring>{L"stop alarm"});
    EXPECT_NE(ClockWindow(), nullptr) << "the window stays until the host closes it";
}

// The desktop's close (Alt+F4, the task bar) reaches the clock as a posted WM_CLOSE: it exits as its menu's
// Exit does, and the host's answer closes it; it is not left hidden and open.
TEST_F(Clock, WmCloseAsksTheHostAndTheHostsAnswerClosesIt) {
    // Keeps the handle and not the object, because the last checks need something to ask about
    // after the clock has gone.
    const HWND h = Open().m_hWnd;
    ::PostMessage(h, WM_CLOSE, 0, 0);
    RunUntilIdle();
    // Stops the test when nothing was recorded, as back() on an empty list is undefined.
    ASSERT_FALSE(HostCommands().empty());
    EXPECT_EQ(HostCommands().back(), (std::pair<WPARAM, LPARAM>{HOST_CMD_CLOCK_CLOSE, 0}));
    EXPECT_EQ(runner.calls, std::vector<std::wstring>{L"stop alarm"});
    EXPECT_TRUE(IsWindowVisible(h)) << "shown until the host closes it";
    tools.StopTool(TOOL_CLOCK);  // the host's answer to its close request
    RunUntilIdle();
    EXPECT_EQ(ClockWindow(), nullptr);
    EXPECT_FALSE(IsWindow(h));
}

TEST_F(Clock, WmCloseWhileTheSettingsSheetIsOpenLeavesTheClockOpen) {
    const HWND h = Open().m_hWnd;
    // Shows that the sheet really appeared and the close was sent. Without it the test would pass
    // even if the options command did nothing.
    bool asked = false;
    AnswerModals([&](osui::ModalRequest& request) -> std::optional<intptr_t> {
        if (!dynamic_cast<CClockPropertySheet*>(CWnd::FromHandle(request.window))) return IDCANCEL;
        asked = true;
        ::SendMessage(h, WM_CLOSE, 0, 0);
        return IDCANCEL;
    });
    Command(ID_CLOCK_OPTIONS);
    ASSERT_TRUE(asked);
    // The close must be ignored altogether while the sheet is up, and not kept for later: these
    // checks run after the sheet has ended and still expect no request.
    for (const auto& command : HostCommands()) EXPECT_NE(command.first, WPARAM(HOST_CMD_CLOCK_CLOSE));
    EXPECT_TRUE(IsWindowVisible(h));
    EXPECT_EQ(ClockWindow() ? ClockWindow()->m_hWnd : nullptr, h);
}

TEST_F(Clock, AButtonLeftQuicklyLosesItsHoverLookWithinTwentyMilliseconds) {
    CDigitalClockDlg& clock = Open();
    CFreeSizeButton& more = clock.Button(ID_CLOCK_MORE);
    RECT r;
    more.GetWindowRect(&r);
    wbtesting::Input::Move({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    ASSERT_TRUE(more.Hovered());
    // One jump straight to the corner gives the button no move of its own to react to, so it has
    // to notice by itself that the pointer left, within the 20 ms that follow.
    osui::DeliverMouseMove({5, 5});  // the pointer jumps off: no further move on the button
    Advance(20);
    RunUntilIdle();
    EXPECT_FALSE(more.Hovered());
}

// A quick click on a button, right after the pointer comes onto it, is the button's in every style (a
// style switch moves and resizes the buttons): the board beneath gets no press and the command runs.
TEST_F(Clock, AQuickClickOnAButtonStaysOnTheClock) {
    // Counts the presses that fall through to the board, which covers the whole screen beneath the
    // clock.
    struct Board : CWnd {
        int presses = 0;
        void OnLButtonDown(UINT, POINT) override { ++presses; }
    } board;
    ASSERT_TRUE(board.CreateEx(0, nullptr, L"board", WS_POPUP | WS_VISIBLE, RECT{0, 0, 1920, 1080}, nullptr, 0));
    const HWND host = osui::GetHostWindow();
    osui::SetHostWindow(board.m_hWnd);
    intptr_t choice = 0;
    // Captured by reference, so that each round of the loop below can set the menu command to be
    // returned. Modals other than a popup menu are answered with 0.
    AnswerModals([&choice](osui::ModalRequest& request) -> std::optional<intptr_t> {
        return request.kind == osui::ModalKind::PopupMenu ? choice : 0;
    });
    CDigitalClockDlg& clock = Open();
    wbtesting::Input::Click({10, 10});  // the teacher was writing on the board
    RunUntilIdle();
    // Taken after the click meant for the board, so that just the presses made while using the
    // clock's buttons are compared at the end.
    const int pressesBefore = board.presses;
    // The button's picture is round: its see-through corners are the board's, its disc the button's.
    const auto disc = [](const RECT& r) {
        // Gives the centre and half the width less 3, a margin that keeps the soft rim of the
        // picture out of the points tested.
        return std::pair{POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}, (r.right - r.left) / 2 - 3};
    };
    // The clock opens in the system style, so this order makes each round a real switch. Each
    // round clicks the button where the previous style left it.
    for (const UINT style : {ID_CLOCK_STOPWATCH, ID_CLOCK_COUNTDOWN, ID_CLOCK_SYSTEM}) {
        RECT more;
        clock.Button(ID_CLOCK_MORE).GetWindowRect(&more);
        choice = style;
        wbtesting::Input::Click(disc(more).first);
        RunUntilIdle();
        Elapse(300);
        for (const UINT id : {ID_CLOCK_START, ID_CLOCK_RESET, ID_CLOCK_MORE}) {
            CFreeSizeButton& button = clock.Button(id);
            if (!button.IsWindowVisible()) continue;
            RECT r;
            button.GetWindowRect(&r);
            const auto [centre, radius] = disc(r);
            int missed = 0;
            for (int y = centre.y - radius; y <= centre.y + radius; ++y)
                for (int x = centre.x - radius; x <= centre.x + radius; ++x)
                    if ((x - centre.x) * (x - centre.x) + (y - centre.y) * (y - centre.y) <= radius * radius)
                        missed += WindowFromPoint(POINT{x, y}) != button.m_hWnd;
            EXPECT_EQ(missed, 0) << "style " << style << ", button " << id << ": points of its disc that are not its";
        }
        EXPECT_EQ(clock.Current()->Kind(), style == ID_CLOCK_STOPWATCH   ? CLOCK_STYLE_STOPWATCH
                                           : style == ID_CLOCK_COUNTDOWN ? CLOCK_STYLE_COUNTDOWN
                                                                         : CLOCK_STYLE_SYSTEM);
    }
    EXPECT_EQ(board.presses, pressesBefore);
    // The clock is stopped before the host is restored and before the board, its owner, goes out
    // of scope.
    tools.StopTool(TOOL_CLOCK);
    osui::SetHostWindow(host);
}

TEST(ClockButtons, MissingPicturesFallBackToTheNormalOne) {
    // A derived class gives the test access to the button's picture slots and hover flag, so no
    // window or pointer is needed.
    struct Probe : CTextBut {
        void Give(int slot) { bitmaps_[slot] = CreateBitmap(2, 2, 1, 32, nullptr); }
        void Hover() { hover_ = 1; }
    };
    Probe button;
    // With the normal picture alone in slot 0, each state below has to come back to 0 and not name
    // an empty slot.
    button.Give(0);
    button.Hover();
    EXPECT_EQ(button.ChosenSlot(0), 0) << "no hover picture";
    EXPECT_EQ(button.ChosenSlot(ODS_DISABLED), 0) << "no disabled picture";
    EXPECT_EQ(button.ChosenSlot(ODS_SELECTED), 0) << "no pressed picture";
    button.Give(2);
    button.Give(3);
    EXPECT_EQ(button.ChosenSlot(0), 2);
    // The hover flag is still set here, so this also shows that the disabled state wins over
    // hovering once both pictures exist.
    EXPECT_EQ(button.ChosenSlot(ODS_DISABLED), 3);
}

}  // namespace
