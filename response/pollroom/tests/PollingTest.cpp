// The polling thread: scripted receiver records reach the right window on the user-interface thread.
#include "PollroomFixture.h"
#include "interfaces/HostMessages.h"
#include "tracebook/Tracebook.h"

namespace pollroomtest {
namespace {

using radiolink::ReceiveMode;

// In each row, `mode` both starts the mode and is the number expected back in the log, while
// `receive` is the state the receiver must reach and the tag on the pushed answers.
struct RouteCase {
    const char* name;
    unsigned mode;
    ReceiveMode receive;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name instead of
// its raw bytes.
void PrintTo(const RouteCase& c, std::ostream* out) {
    *out << c.name;
}

class AnswerRouting : public ControllerTest, public testing::WithParamInterface<RouteCase> {};

TEST_P(AnswerRouting, ReachesTheCurrentModesWindowOnTheUiThread) {
    const RouteCase& c = GetParam();
    LogIn();
    // Answering starts with the panel's own start event, the other modes through the facade.
    if (c.mode == IRS_MODE_ANSWER)
        OnAnswerPanelEvent(25, IRS_EVENT_ANSWER_START, nullptr);
    else
        facade->RunInterActive(c.mode, 0);
    // This has to hold before anything is pushed: with the receiver in another mode, the answers
    // below would say nothing about routing.
    ASSERT_EQ(receiver.Mode(), c.receive);
    receiver.PushAnswer(c.receive, 17, {1, 3});
    receiver.PushAnswer(c.receive, 18, {2});
    DrainReceiver();
    // Two answers go in, so the mode must appear exactly twice, {2, 2} for Vote; a lost, doubled
    // or misrouted answer breaks the equality.
    EXPECT_EQ(Log().answersFrom, (std::vector<int>{static_cast<int>(c.mode), static_cast<int>(c.mode)}));
    EXPECT_TRUE(Log().allOnUiThread);
}

INSTANTIATE_TEST_SUITE_P(Modes, AnswerRouting,
                         testing::Values(RouteCase{"Vote", 2, ReceiveMode::Vote},
                                         RouteCase{"RollCall", 5, ReceiveMode::RollCall},
                                         RouteCase{"HandUp", 8, ReceiveMode::HandUp},
                                         RouteCase{"AnswerPanel", 9, ReceiveMode::ReplyTest}),
                         [](const auto& info) { return std::string(info.param.name); });

// The receiver still listens for the roll call while the controller has left it: nothing is routed.
TEST_F(ControllerTest, AnswersOutsideAReceivingModeAreDropped) {
    LogIn();
    facade->RunInterActive(5, 0);
    OnModeWindowEvent(2, IRS_EVENT_VOTE_SETUP_CLOSED, nullptr);  // current mode -1, devices untouched
    receiver.PushAnswer(ReceiveMode::RollCall, 17, {1});
    // Draining here handles the first answer while the current mode is still -1, before the next
    // call changes it to 3.
    DrainReceiver();
    facade->ReEditTest(nullptr);  // question editing: mode 3
    receiver.PushAnswer(ReceiveMode::RollCall, 18, {1});
    DrainReceiver();
    EXPECT_TRUE(Log().answersFrom.empty());
}

TEST_F(ControllerTest, ExamSetsReachThePaperRun) {
    LogIn();
    facade->RunInterActive(7, 0);
    OnModeWindowEvent(7, IRS_EVENT_EXAM_STARTS, nullptr);
    receiver.PushExam(21, {1, 2, 3});
    DrainReceiver();
    bool seen = false;
    // Other calls may stand in the log, so one match is enough: mode 7 with the 21 given to
    // PushExam.
    for (const std::string& call : Log().Take()) seen |= call == "7 Exam 21";
    EXPECT_TRUE(seen);
    EXPECT_TRUE(Log().allOnUiThread);
}

struct KeyCase {
    const char* name;
    bool panel;
    bool openFile;
    int device;
    uint16_t key;
    bool toPanel;
    bool toHost;
};

void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

class TeacherKeys : public ControllerTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(TeacherKeys, ReachThePanelAndTheHost) {
    const KeyCase& c = GetParam();
    // The windows go before login, so the whole session runs without a panel.
    if (!c.panel) RemoveRecordingWindows();
    LogIn();
    facade->SetOpenFileFlag(c.openFile);
    wbtesting::MessageLog panelLog;
    // Without a panel nothing is watched and panelLog stays empty, as that row expects.
    if (c.panel) panelLog.Watch(RecordingWindow::Of(9)->GetHwnd());
    receiver.PushTeacherKey(c.device, c.key);
    DrainReceiver();
    std::vector<std::pair<WPARAM, LPARAM>> toPanel, toHost;
    // Messages with wParam 0x7fff are left out of both lists, so the comparisons neither require
    // nor forbid them.
    for (const auto& m : panelLog.Filter({WM_IRS_TEACHER_KEY}))
        if (m.wParam != 0x7fff) toPanel.emplace_back(m.wParam, m.lParam);
    for (const auto& m : host.Received(WM_HOST_IRS_KEY)) {
        // The key must arrive posted; a sent message would hold up its sender until the host had
        // handled it.
        EXPECT_FALSE(m.sent);
        if (m.wParam != 0x7fff) toHost.emplace_back(m.wParam, m.lParam);
    }
    using Pairs = std::vector<std::pair<WPARAM, LPARAM>>;
    // The panel gets the key in wParam and 0 in lParam, the host gets the device and then the key:
    // device 3, key 2 gives {2, 0} and {3, 2}.
    EXPECT_EQ(toPanel, (c.toPanel ? Pairs{{c.key, 0}} : Pairs{}));
    EXPECT_EQ(toHost, (c.toHost ? Pairs{{static_cast<WPARAM>(c.device), c.key}} : Pairs{}));
}

// The two open-file rows differ only in the key: 1 is kept from the host, 4 is not, and the panel
// gets both.
INSTANTIATE_TEST_SUITE_P(Keys, TeacherKeys,
                         testing::Values(KeyCase{"ToPanelAndHost", true, false, 3, 2, true, true},
                                         KeyCase{"NoPanelStillTheHost", false, false, 3, 2, false, true},
                                         KeyCase{"KeyOneWhileAFileOpens", true, true, 3, 1, true, false},
                                         KeyCase{"OtherKeyWhileAFileOpens", true, true, 3, 4, true, true},
                                         KeyCase{"DeviceZeroToNobody", true, false, 0, 2, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControllerTest, NoReceiverLogsAndLoginStillWorks) {
    std::vector<LogRecord> lines;
    tracebook::SetCaptureHook([&](const LogRecord& r) { lines.push_back(r); });
    receiver.SetPresent(false);
    LogIn();
    // The hook's lambda refers to the local `lines`, so it is removed before that vector goes
    // away.
    tracebook::SetCaptureHook({});
    EXPECT_FALSE(pollroom::PollingThreadRuns());
    bool logged = false;
    for (const LogRecord& r : lines)
        logged |= r.module == "POLLROOM" && r.source == "IrsGetDataThread" && r.line == 28 && r.text == "NO DEVICE";
    EXPECT_TRUE(logged);
    // Discards what login reported, so that the list compared below holds only the start of mode
    // 5.
    TakeHostModes();
    facade->RunInterActive(5, 0);
    EXPECT_EQ(TakeHostModes(), (HostCalls{{0, 0}, {5, 0}}));
}

TEST_F(ControllerTest, LogoutThenImmediateLoginLeavesOneThread) {
    LogIn();
    OnAnswerPanelEvent(25, IRS_EVENT_ANSWER_START, nullptr);  // a second start while it runs
    EXPECT_EQ(pollroom::PollingThreadsAlive(), 1);
    // Nothing waits between logout and login, so a thread outliving its logout would show in the
    // count below.
    for (int i = 0; i < 3; ++i) {
        LogOut();
        LogIn();
    }
    EXPECT_EQ(pollroom::PollingThreadsAlive(), 1);
    receiver.PushTeacherKey(3, 2);
    DrainReceiver();
    size_t keys = 0;
    // Counts by device 3, so a key delivered twice would give 2.
    for (const auto& m : host.Received(WM_HOST_IRS_KEY)) keys += m.wParam == 3;
    EXPECT_EQ(keys, 1u);
}

}  // namespace
}  // namespace pollroomtest
