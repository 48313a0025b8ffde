// Openers and callbacks: what the host is told and what the receiver is asked, per state.
#include <functional>

#include "PollroomFixture.h"
#include "interfaces/HostMessages.h"

namespace pollroomtest {
namespace {

using Calls = std::vector<std::string>;

// One row of the opener table: the state to set up, the two arguments of RunInterActive, and what
// must be seen afterwards. The two call lists cover the opener alone, because the test empties
// both logs once the state is set up.
struct OpenerCase {
    const char* name;
    std::function<void(ControllerTest&)> before;  // the state the opener meets
    unsigned mode;
    int kind;
    HostCalls host;
    Calls device;
    int running;
    int status;
};

void PrintTo(const OpenerCase& c, std::ostream* out) {
    *out << c.name;
}

// The rows' set-up functions are free lambdas that get a plain ControllerTest, so they reach login
// and the opener through these public wrappers.
class Openers : public ControllerTest, public testing::WithParamInterface<OpenerCase> {
public:
    void CallLogIn() { LogIn(); }
    void Open(unsigned mode, int kind = 0) { facade->RunInterActive(mode, kind); }
};

// The state is built first, then both logs are emptied, then the opener runs. Comparing whole
// vectors checks the order of the calls and that no extra one was made.
TEST_P(Openers, TellTheHostAndTheReceiver) {
    const OpenerCase& c = GetParam();
    if (c.before) c.before(*this);
    TakeHostModes();
    TakeDeviceCalls();
    // The result is 1 in every row, refused openers included, so a refusal shows in the call
    // lists, the running flag and the status instead.
    EXPECT_EQ(facade->RunInterActive(c.mode, c.kind), 1);
    EXPECT_EQ(TakeHostModes(), c.host);
    EXPECT_EQ(TakeDeviceCalls(), c.device);
    EXPECT_EQ(facade->IsAnyInterActiveRun(), c.running);
    EXPECT_EQ(Status(), c.status);
}

// The cast holds because these functions are run by the Openers test alone, where the fixture
// object really is an Openers.
auto LoggedIn = [](ControllerTest& t) { static_cast<Openers&>(t).CallLogIn(); };
// Returns the set-up function for a mode that is already running: Running(5) logs in and opens
// mode 5 with kind 0. The mode is captured by value because the inner lambda outlives this call.
auto Running = [](unsigned mode) {
    return [mode](ControllerTest& t) {
        static_cast<Openers&>(t).CallLogIn();
        static_cast<Openers&>(t).Open(mode);
    };
};

// A mode that is refused because another one runs makes the host hear the running mode again:
// opening 2 during 5 gives {0,0}, {5,0} and no receiver call. Opening 2 while 2 runs gives just
// {0,0}. Modes 2 and 7 need a login, while 3, 36 and 37 open without one. Mode 6 sets the status
// and tells nobody; mode 4 changes nothing.
INSTANTIATE_TEST_SUITE_P(
    States, Openers,
    testing::Values(
        OpenerCase{"VoteLoggedOut", nullptr, 2, 0, {{0, 0}}, {}, 0, 0},
        OpenerCase{"VoteLoggedIn", LoggedIn, 2, 0, {{0, 0}, {2, 0}}, {"GetVoteData"}, 1, 2},
        OpenerCase{"VoteAgainWhileItRuns", Running(2), 2, 0, {{0, 0}}, {}, 1, 2},
        OpenerCase{"VoteWhileRollCallRuns", Running(5), 2, 0, {{0, 0}, {5, 0}}, {}, 1, 5},
        OpenerCase{"RollCall", LoggedIn, 5, 0, {{0, 0}, {5, 0}}, {"GetRollCall"}, 1, 5},
        OpenerCase{"HandUp", LoggedIn, 8, 0, {{0, 0}, {8, 0}}, {"GetHandUpResult"}, 1, 8},
        OpenerCase{"PaperRunWaitsForTheExam", LoggedIn, 7, 0, {{0, 0}, {7, 0}}, {}, 1, 7},
        OpenerCase{"PaperRunLoggedOut", nullptr, 7, 0, {{0, 0}}, {}, 0, 0},
        OpenerCase{"StatisticsWithoutLogin", nullptr, 37, 0, {{0, 0}, {37, 0}}, {}, 1, 37},
        OpenerCase{"PaperEditWithoutLogin", nullptr, 36, 0, {{0, 0}, {36, 0}}, {}, 1, 36},
        OpenerCase{"QuestionEditWithoutLogin", nullptr, 3, 5, {{0, 0}, {3, 0}}, {}, 1, 3},
        OpenerCase{"StatisticsWhileEditing", Running(36), 37, 0, {{0, 0}, {36, 0}}, {}, 1, 36},
        OpenerCase{"LoginOpenerLoggedOut", nullptr, 1, 0, {{1, 2}}, {}, 0, 0},
        OpenerCase{"LoginOpenerLoggedIn", LoggedIn, 1, 0, {{1, 1}}, {}, 0, -1},
        OpenerCase{"LoginOpenerDuringRollCall", Running(5), 1, 0, {{1, 1}, {5, 0}}, {}, 1, 5},
        OpenerCase{"PaperStateOnly", nullptr, 6, 0, {}, {}, 0, 6},
        OpenerCase{"UnknownMode", nullptr, 4, 0, {}, {}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControllerTest, OpenerShowsItsWindowAndHidesTheAnswerPanel) {
    LogIn();
    ASSERT_NE(RecordingWindow::Of(9), nullptr);  // made hidden at the first login
    // Drops the entries login wrote, such as the making of the panel, so that the list below
    // belongs to the opener.
    Log().Take();
    facade->RunInterActive(5, 0);
    // The order counts: the panel is hidden before the mode's window is created, and that window
    // is created before it is shown.
    EXPECT_EQ(Log().Take(), (Calls{"9 Show 0", "5 Create", "5 Show 5"}));
}

// Stopping destroys the mode's window and the answer panel and stops the receiver once, but the
// polling thread goes on. The second half opens a mode again without a new login to show that the
// login survived.
TEST_F(ControllerTest, StopAllKeepsTheTeacherLoggedIn) {
    LogIn();
    facade->RunInterActive(5, 0);
    Log().Take();
    TakeDeviceCalls();
    EXPECT_EQ(facade->StopAllWindow(), 1);
    EXPECT_EQ(Log().Take(), (Calls{"5 Destroy", "9 Destroy"}));
    EXPECT_EQ(TakeDeviceCalls(), Calls{"StopReceiveStudentData"});
    EXPECT_EQ(Status(), -1);
    EXPECT_TRUE(pollroom::PollingThreadRuns());
    TakeHostModes();
    facade->RunInterActive(5, 0);
    EXPECT_EQ(TakeHostModes(), (HostCalls{{0, 0}, {5, 0}}));
    // No "9 Show 0" this time: the panel was destroyed by the stop, and this opener does not make
    // it again.
    EXPECT_EQ(Log().Take(), (Calls{"5 Create", "5 Show 5"}));
}

// A login with nothing open leaves the status at -1. With mode 37 opened beforehand it ends at 36
// instead.
TEST_F(ControllerTest, StatisticsBeforeLoginMakesTheLaterLoginEditPapers) {
    facade->RunInterActive(37, 0);
    LogIn();
    EXPECT_EQ(Status(), 36);
}

TEST_F(ControllerTest, AnswerPanelRequests) {
    facade->RunInterActive(9, 0);
    EXPECT_EQ(RecordingWindow::Of(9), nullptr);  // logged out: nothing
    LogIn();
    Log().Take();
    facade->RunInterActive(9, 8);  // destroyed and made again, hidden
    EXPECT_EQ(Log().Take(), (Calls{"9 Destroy", "9 Create", "9 Show 0"}));
    // Start followed by pause gives the paused session the next request needs. Neither event
    // writes to the window log, since the list below holds the request's entry alone.
    OnAnswerPanelEvent(25, IRS_EVENT_ANSWER_START, nullptr);
    OnAnswerPanelEvent(25, IRS_EVENT_ANSWER_PAUSE, nullptr);
    facade->RunInterActive(9, 0);  // a paused session always shows
    EXPECT_EQ(Log().Take(), Calls{"9 Show 5"});
}

TEST_F(ControllerTest, GetTestPageIdWithoutAnEditor) {
    // Both start at 0, so the -1 found later proves that the call wrote them.
    int content = 0, answer = 0;
    facade->GetTestPageID(content, answer);
    EXPECT_EQ(content, -1);
    EXPECT_EQ(answer, -1);
    // The second argument comes back as the content page. The first, 4, is not reported as the
    // answer page, which stays at -1 while no editor exists.
    facade->RecordPageID(4, 7);
    facade->GetTestPageID(content, answer);
    EXPECT_EQ(content, 7);
    EXPECT_EQ(answer, -1);
}

TEST_F(ControllerTest, ReEditTestOpensTheEditorWithoutLogin) {
    EXPECT_EQ(facade->ReEditTest(nullptr), 1);
    // Unlike RunInterActive, this path does not send {0, 0} before it announces mode 3.
    EXPECT_EQ(TakeHostModes(), (HostCalls{{3, 0}}));
    // The question is loaded last, into a window that has already been created, repainted and
    // shown.
    EXPECT_EQ(Log().Take(), (Calls{"3 Create", "3 RepaintBackground", "3 Show 5", "3 LoadQuestion"}));
    EXPECT_EQ(CIrsSession::GetInstance()->m_nQuestionEdit, 1);
    EXPECT_EQ(Status(), 3);
    EXPECT_EQ(facade->IsAnyInterActiveRun(), 1);
}

// Mode windows that cannot be made yet end their mode at once, so the next opener is not blocked.
TEST_F(ControllerTest, WindowThatCannotBeMadeEndsItsMode) {
    RemoveRecordingWindows();
    LogIn();
    TakeHostModes();
    TakeDeviceCalls();
    facade->RunInterActive(5, 0);
    // The mode is announced with {5, 0} and ended with {5, 1} within the same call. The receiver
    // hears nothing, although roll call otherwise sends GetRollCall.
    EXPECT_EQ(TakeHostModes(), (HostCalls{{0, 0}, {5, 0}, {5, 1}}));
    EXPECT_EQ(TakeDeviceCalls(), Calls{});
    EXPECT_EQ(facade->IsAnyInterActiveRun(), 0);
    EXPECT_EQ(Status(), -1);
    // Had mode 5 been left running, the host would get {5, 0} here, as in the row
    // VoteWhileRollCallRuns. Getting {2, 0} shows that the way is free.
    facade->RunInterActive(2, 0);
    EXPECT_EQ(TakeHostModes(), (HostCalls{{0, 0}, {2, 0}, {2, 1}}));
    facade->RunInterActive(3, 5);
    EXPECT_EQ(TakeHostModes(), (HostCalls{{0, 0}, {3, 0}, {3, 1}}));
    // ReEditTest sets this flag to 1 when the editor does open; after the failed opening it reads
    // 0.
    EXPECT_EQ(CIrsSession::GetInstance()->m_nQuestionEdit, 0);
    EXPECT_EQ(facade->SetRelateQuesture(nullptr), 0);
}

// One event sent to a mode window. The receiver calls are those of the event itself, without the
// ones from login and opening.
struct EventCase {
    const char* name;
    unsigned opened;  // the mode opened after login (0: none)
    int mode;
    int code;
    // Passed as the pointer's own value, not as an address to read from. For mode 7 and code 34 it
    // decides the outcome: 0 ends the mode with status -1, 1 leaves the status at 7.
    intptr_t data;
    Calls device;
    int status;
    int running;
};

void PrintTo(const EventCase& c, std::ostream* out) {
    *out << c.name;
}

class ModeEvents : public ControllerTest, public testing::WithParamInterface<EventCase> {};

TEST_P(ModeEvents, ChangeModeAndDevice) {
    const EventCase& c = GetParam();
    LogIn();
    if (c.opened) facade->RunInterActive(c.opened, 5);
    // The rows that end a paper run need an exam in progress, so it is started first, and
    // TakeDeviceCalls then discards what the start sent. ExamStarts is left out because code 33 is
    // the event it tests.
    if (c.mode == 7 && c.code != 33) OnModeWindowEvent(7, 33, nullptr);
    TakeDeviceCalls();
    OnModeWindowEvent(c.mode, c.code, reinterpret_cast<void*>(c.data));
    EXPECT_EQ(TakeDeviceCalls(), c.device);
    EXPECT_EQ(Status(), c.status);
    EXPECT_EQ(facade->IsAnyInterActiveRun(), c.running);
}

// Codes have a meaning per mode: 33 starts the exam in mode 7 but closes mode 8. Closing a vote
// with 22 stops the receiver and goes back to roll call, whereas 23 sends nothing. The running
// flag is 1 after ExamStarts and 0 in every other row, even where the status keeps its mode.
INSTANTIATE_TEST_SUITE_P(
    Codes, ModeEvents,
    testing::Values(
        EventCase{"VoteResultClosed", 2, 2, 22, 0, {"StopReceiveStudentData", "GetRollCall"}, -1, 0},
        EventCase{"VoteSetupClosed", 2, 2, 23, 0, {}, -1, 0},
        EventCase{"VoteOther", 2, 2, 5, 0, {}, 2, 0},
        EventCase{"EditorClosed", 3, 3, 34, 0, {}, -1, 0},
        EventCase{"PaperEditorClosed", 36, 36, 0, 0, {}, -1, 0},
        EventCase{"StatisticsClosed", 37, 37, 0, 0, {}, -1, 0},
        EventCase{"RollCallClosed", 5, 5, 21, 0, {"StopReceiveStudentData"}, -1, 0},
        EventCase{"ExamStarts", 7, 7, 33, 0, {"StopReceiveStudentData", "GetPaperTestAnswer", "ConfigDevice 1"}, 7, 1},
        EventCase{"PaperRunClosed", 7, 7, 34, 0, {"StopReceiveStudentData", "SetChannelMode 1"}, -1, 0},
        EventCase{"OnlyTheExamStops", 7, 7, 34, 1, {"StopReceiveStudentData", "SetChannelMode 1"}, 7, 0},
        EventCase{"HandUpClosed", 8, 8, 33, 0, {"StopReceiveStudentData"}, -1, 0},
        EventCase{"UnknownMode", 0, 11, 1, 0, {}, -1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControllerTest, RollCallClosedReloadsTheAnswerPanel) {
    LogIn();
    facade->RunInterActive(5, 0);
    Log().Take();
    OnModeWindowEvent(5, 21, nullptr);
    EXPECT_EQ(Log().Take(), Calls{"9 Reload"});
}

TEST_F(ControllerTest, LoginAndLogoutEvents) {
    // Set before login, because login passes the session's channel on to the receiver, as the
    // "SetChannelMode 12" below shows.
    CIrsSession::GetInstance()->m_nReceiveChannel = 12;
    LogIn();
    EXPECT_EQ(TakeDeviceCalls(), (Calls{"InitialDevice", "SetChannelMode 12"}));
    EXPECT_TRUE(pollroom::PollingThreadRuns());
    // Gives the logout a running activity to end; the calls of its opening are dropped on the next
    // line.
    facade->RunInterActive(8, 0);
    TakeDeviceCalls();
    LogOut();
    EXPECT_EQ(TakeDeviceCalls(), (Calls{"StopReceiveStudentData", "StopReceiveStudentData"}));
    EXPECT_FALSE(pollroom::PollingThreadRuns());
    // Checked as soon as LogOut returns, so the thread must have ended by then and not just been
    // told to stop.
    EXPECT_EQ(pollroom::PollingThreadsAlive(), 0);
    EXPECT_EQ(Status(), -1);
    EXPECT_EQ(facade->IsAnyInterActiveRun(), 0);
}

// The codes are sent in order after login and after the optional opening of a mode.
struct AnswerCase {
    const char* name;
    unsigned opened;
    std::vector<int> codes;
    Calls device;  // of the last code
    int status;
    int running;
};

void PrintTo(const AnswerCase& c, std::ostream* out) {
    *out << c.name;
}

class AnswerEvents : public ControllerTest, public testing::WithParamInterface<AnswerCase> {};

TEST_P(AnswerEvents, ChangeModeAndDevice) {
    const AnswerCase& c = GetParam();
    LogIn();
    if (c.opened) facade->RunInterActive(c.opened, 5);
    for (size_t i = 0; i < c.codes.size(); ++i) {
        // Emptied before each code, which leaves the calls of the last one. A row therefore needs
        // at least one code, or the calls of login would be compared.
        TakeDeviceCalls();
        OnAnswerPanelEvent(25, c.codes[i], nullptr);
    }
    EXPECT_EQ(TakeDeviceCalls(), c.device);
    EXPECT_EQ(Status(), c.status);
    EXPECT_EQ(facade->IsAnyInterActiveRun(), c.running);
}

// A stop after a start ends with status 18, a stop without one with -1, and both tell the
// receiver. While the editor is open the status stays 3 through start and stop, and the stop
// reaches no receiver.
INSTANTIATE_TEST_SUITE_P(
    Codes, AnswerEvents,
    testing::Values(AnswerCase{"Start", 0, {16}, {"GetReplyTestAnswer", "InitialDevice"}, 9, 1},
                    AnswerCase{"Pause", 0, {16, 17}, {"StopReceiveStudentData"}, 9, 1},
                    AnswerCase{"StopAfterStart", 0, {16, 18}, {"StopReceiveStudentData"}, 18, 0},
                    AnswerCase{"StopWithoutStart", 0, {18}, {"StopReceiveStudentData"}, -1, 0},
                    AnswerCase{"StartWhileEditing", 3, {16}, {"GetReplyTestAnswer", "InitialDevice"}, 3, 1},
                    AnswerCase{"StopWhileEditingChangesNothing", 3, {16, 18}, {}, 3, 1},
                    AnswerCase{"OtherCode", 0, {40}, {}, -1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControllerTest, StartAnsweringEventNeedsLoginAndAPanel) {
    CIrsSession::GetInstance()->m_strNoLoginTip = L"Log in first";
    std::vector<std::wstring> boxes;
    // Answers each modal box with OK and keeps its text, so the test runs on without a person at
    // the screen.
    AnswerModals([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
        boxes.push_back(BoxShown(r).first);
        return IDOK;
    });
    st_Test test;
    OnModeWindowEvent(9, 7, &test);
    EXPECT_EQ(boxes, std::vector<std::wstring>{L"Log in first"});
    LogIn();
    Log().Take();
    OnModeWindowEvent(9, 7, &test);
    // The panel is handed the test before it is shown.
    EXPECT_EQ(Log().Take(), (Calls{"9 TakeTest", "9 Show 5"}));
    EXPECT_EQ(Status(), 9);
}

TEST_F(ControllerTest, PageChangeWhileCollectingAsksFirst) {
    LogIn();
    RecordingWindow* panel = RecordingWindow::Of(9);
    ASSERT_NE(panel, nullptr);
    panel->collecting = true;
    std::vector<std::pair<std::wstring, UINT>> boxes;
    // The handler captures this by reference, so assigning to it later changes the reply to the
    // next box.
    intptr_t answer = IDCANCEL;
    AnswerModals([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
        boxes.push_back(BoxShown(r));
        return answer;
    });
    Log().Take();
    facade->SelectPageChange();
    // Cancel brings the panel back to the front of the activity and leaves the collection running:
    // no "9 StopAnswering" appears.
    EXPECT_EQ(Log().Take(), Calls{"9 Show 5"});
    answer = IDOK;
    facade->SelectPageChange();
    EXPECT_EQ(Log().Take(), (Calls{"9 StopAnswering", "9 Show 0"}));
    // One box for each of the two page changes made while collecting. An ASSERT is used because
    // the next line indexes the vector.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].second, 0x40021u);
    panel->collecting = false;
    facade->SelectPageChange();
    EXPECT_EQ(Log().Take(), Calls{"9 Show 0"});
}

TEST_F(ControllerTest, ShowActivityShowsTheCurrentModesWindow) {
    LogIn();
    facade->RunInterActive(5, 0);
    Log().Take();
    // The argument 0 hides the window of the running mode and 1 shows it. ControlMode(1) below
    // addresses the answer panel instead, even though mode 5 is the one running.
    facade->ShowActivityInterActive(0);
    facade->ShowActivityInterActive(1);
    EXPECT_EQ(Log().Take(), (Calls{"5 Show 0", "5 Show 5"}));
    facade->ControlMode(1);
    EXPECT_EQ(Log().Take(), Calls{"9 Show 5"});
}

}  // namespace
}  // namespace pollroomtest
