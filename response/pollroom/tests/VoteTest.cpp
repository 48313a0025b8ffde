// The vote as a teacher runs it: the setup dialog filled by typing, OK or Cancel clicked, keypads voting
// through the simulated receiver, the bars of the real chart read back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "PictureButtonCheck.h"
#include "PollroomFixture.h"
#include "artbank/TextRes.h"
#include "osui/Controls.h"
#include "osui/Input.h"
#include "pollroom/VoteDialogs.h"

namespace {

using pollroomtest::ControllerTest;
using pollroomtest::HostCalls;
using Calls = std::vector<std::string>;
using radiolink::ReceiveMode;

// Each test starts with the setup dialog already open and students S1 to S5 holding keypads 11 to
// 15. Keypad 99, used further down, belongs to nobody.
class Vote : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        // The factory in force before is kept for TearDown, because the replacement is not held by
        // the fixture and would outlast the test.
        previous_ = pollroom::SetModeWindowFactory(IRS_MODE_VOTE, pollroom::MakeVoteWindow);
        StudentInfoList students;
        for (int i = 1; i <= 5; ++i) {
            st_StudentInfo s;
            std::snprintf(s.student_id, sizeof s.student_id, "S%d", i);
            std::snprintf(s.device_id, sizeof s.device_id, "%d", 10 + i);
            students.push_back(s);
        }
        CIrsSession::GetInstance()->AddStudents(students);
        LogIn();
        // Logging in may leave calls on both recorders. Emptying them here makes openedHost and
        // openedDevices hold only what opening the vote causes.
        TakeHostModes();
        TakeDeviceCalls();
        facade->RunInterActive(IRS_MODE_VOTE, 0);
        RunUntilIdle();
        setup = dynamic_cast<CVoteSetupDlg*>(pollroom::ModeWindowForTests(IRS_MODE_VOTE));
        ASSERT_NE(setup, nullptr);
        ASSERT_TRUE(setup->IsWindowVisible());
        // Taken into members, so that a later Take call in a test sees only what the test itself
        // did.
        openedHost = TakeHostModes();
        openedDevices = TakeDeviceCalls();
    }
    void TearDown() override {
        // The base fixture comes down first, while the vote factory is still in place; the
        // previous factory returns after that.
        ControllerTest::TearDown();
        pollroom::SetModeWindowFactory(IRS_MODE_VOTE, previous_);
    }

    HWND Item(int id) const { return GetDlgItem(setup->m_hWnd, id); }
    void ClickItem(HWND window, int id) {
        wbtesting::Input::Click(wbtesting::Input::ClientPoint(GetDlgItem(window, id), 10, 10));
        RunUntilIdle();
    }
    // Clicks into option box `index` (0 for A), empties it with Backspace and types `text`.
    void TypeOption(int index, const std::wstring& text) {
        // The option boxes have consecutive control ids, so box C (index 2) is
        // kVoteOptionFirstEdit + 2.
        HWND box = Item(kVoteOptionFirstEdit + index);
        wbtesting::Input::Click(wbtesting::Input::ClientPoint(box, 5, 5));
        // The click can set the caret anywhere in the text. From the end, one Backspace per
        // character empties the box: a six-letter sample name takes six, an empty box none.
        wbtesting::Input::Key(VK_END);
        wbtesting::Input::Type(std::wstring(static_cast<size_t>(GetWindowTextLengthW(box)), L'\b'));
        wbtesting::Input::Type(text);
        RunUntilIdle();
    }
    // Writes every option box, also those without a text in `texts`. The setup opens with a sample
    // name in box A, and a box left alone could add an option that the test did not ask for.
    void Options(const std::vector<std::wstring>& texts) {
        for (int i = 0; i < kVoteOptionCount; ++i)
            TypeOption(i, i < static_cast<int>(texts.size()) ? texts[i] : L"");
    }
    // `choice` counts from 1, so 1 votes for the first bar. The answer is only queued here; tests
    // call DrainReceiver before they read the bars.
    void Keypad(int device, uint8_t choice) { receiver.PushAnswer(ReceiveMode::Vote, device, {choice}); }
    std::vector<int> Bars() {
        std::vector<int> bars;
        const CGraphSeries* series = setup->Result()->Chart()->Series();
        for (int i = 0; i < series->GetDataCount(); ++i) bars.push_back(series->GetData(i));
        return bars;
    }

    CVoteSetupDlg* setup = nullptr;
    HostCalls openedHost;
    Calls openedDevices;

private:
    ModeWindowFactory previous_ = nullptr;
};

// RunInterActive(2, 0) to (2, 1): the host told, the keypads set to vote reception, the bars moved, and
// after the close the keypads set to roll call.
TEST_F(Vote, TheTypicalVote) {
    // In each pair the mode comes first, then 0 for its start or 1 for its end.
    EXPECT_EQ(openedHost, (HostCalls{{0, 0}, {2, 0}}));
    EXPECT_EQ(openedDevices, Calls{"GetVoteData"});
    EXPECT_EQ(Status(), IRS_MODE_VOTE);
    Options({L"Ann", L"Bo", L"Cy"});
    ClickItem(setup->m_hWnd, kVoteOkButton);
    // Student 2 (keypad 12) first votes for Cy and then for Ann, and only the later vote counts:
    // Ann has keypads 11 and 12, Bo none, Cy keypad 13, which gives 2, 0, 1.
    for (auto [device, choice] : std::vector<std::pair<int, uint8_t>>{{11, 1}, {12, 3}, {13, 3}, {12, 1}})
        Keypad(device, choice);
    DrainReceiver();
    EXPECT_EQ(Bars(), (std::vector<int>{2, 0, 1}));
    // Going from the setup to the result is no change of mode, so the host hears nothing until the
    // result is closed.
    EXPECT_EQ(TakeHostModes(), HostCalls{});
    ClickItem(setup->Result()->m_hWnd, kVoteCloseButton);
    EXPECT_EQ(TakeHostModes(), (HostCalls{{2, 1}}));
    EXPECT_EQ(TakeDeviceCalls(), (Calls{"StopReceiveStudentData", "GetRollCall"}));
}

TEST_F(Vote, TheSetupShowsItsTextsAndTheSecondVoteObject) {
    RECT box{};
    setup->GetWindowRect(&box);
    EXPECT_EQ(box.right - box.left, 450);
    EXPECT_EQ(box.bottom - box.top, 400);
    EXPECT_EQ(::SendMessage(Item(kVoteObjectCombo), CB_GETCOUNT, 0, 0), 5);
    // The index counts from 0, so 1 is the second entry.
    EXPECT_EQ(::SendMessage(Item(kVoteObjectCombo), CB_GETCURSEL, 0, 0), 1);
    EXPECT_GT(GetWindowTextLengthW(Item(kVoteOptionFirstEdit)), 0);  // a sample name in box A
    // The result window exists from the start and is merely hidden, which is why tests may call
    // Result() before OK is clicked.
    ASSERT_NE(setup->Result(), nullptr);
    EXPECT_FALSE(setup->Result()->IsWindowVisible());
}

// What the vote is about shows as a text in both languages, never as its key: the setup's list, and the
// result chart's title, which is the chosen entry.
TEST_F(Vote, TheVoteObjectsAndTheChartTitleAreTexts) {
    // In the order of the combo box entries, since entry(i) is compared with keys[i].
    const std::vector<std::wstring> keys = {L"ClassLeader", L"Threegoodstudent", L"ExcellentCadres",
                                            L"ProgressAward", L"LearningModel"};
    const auto entry = [&](size_t index) {
        // CB_GETLBTEXT is given no buffer size, so this array has to hold the longest entry and
        // its terminator.
        wchar_t text[256] = {};
        ::SendMessage(Item(kVoteObjectCombo), CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text));
        return std::wstring(text);
    };
    // 2052 is Simplified Chinese and 1033 is US English. English comes last because the chart
    // title below is compared with an English text.
    for (uint16_t language : {uint16_t(2052), uint16_t(1033)}) {
        SCOPED_TRACE(language);
        ASSERT_EQ(ReInitTextModule(language), 1);
        RunUntilIdle();
        for (size_t i = 0; i < keys.size(); ++i) {
            EXPECT_EQ(entry(i), pollroomtest::IrsText(keys[i].c_str()));
            // If the text lookup fell back to the key, both sides of the check above would be
            // equal, so this second check is needed to notice a missing text.
            EXPECT_NE(entry(i), keys[i]) << "the language has no text for the key";
        }
    }
    Options({L"Ann", L"Bo"});
    ClickItem(setup->m_hWnd, kVoteOkButton);
    ASSERT_TRUE(setup->Result()->IsWindowVisible());
    EXPECT_EQ(setup->Result()->Chart()->Graph()->graphTitle, L"Merit student");
}

struct VoteCase {
    // Becomes the end of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    std::vector<std::wstring> boxes;  // "" leaves a box empty
    std::vector<std::pair<int, uint8_t>> votes;
    std::vector<std::wstring> labels;
    std::vector<int> bars;
};

class Votes : public Vote, public testing::WithParamInterface<VoteCase> {};

TEST_P(Votes, EachStudentCountsOnce) {
    const VoteCase& c = GetParam();
    Options(c.boxes);
    ClickItem(setup->m_hWnd, kVoteOkButton);
    ASSERT_TRUE(setup->Result()->IsWindowVisible());
    EXPECT_FALSE(setup->IsWindowVisible());
    for (auto [device, choice] : c.votes) Keypad(device, choice);
    // The votes are handled in the order they were pushed, which the rows with a changed vote
    // depend on.
    DrainReceiver();
    EXPECT_EQ(setup->Result()->Chart()->Labels(), c.labels);
    EXPECT_EQ(Bars(), c.bars);
}

// An empty box gets no bar and the later options move up, so with Ann, nothing, Bo a choice of 2
// means Bo. In SeveralStudents keypad 12 moves from Ann to Bo and the unknown keypad 99 is
// ignored: Ann keeps keypad 11, Bo has 12 and 13, giving 1, 2.
INSTANTIATE_TEST_SUITE_P(
    Table, Votes,
    testing::Values(
        VoteCase{"EmptyBoxInBetween", {L"Ann", L"", L"Bo"}, {{11, 2}}, {L"Ann", L"Bo"}, {0, 1}},
        VoteCase{
            "SameVoteTwice", {L"Ann", L"Bo", L"Cy"}, {{11, 1}, {11, 1}}, {L"Ann", L"Bo", L"Cy"}, {1, 0, 0}},
        VoteCase{"ChangedVoteMoves",
                 {L"Ann", L"Bo", L"Cy"},
                 {{11, 1}, {11, 3}},
                 {L"Ann", L"Bo", L"Cy"},
                 {0, 0, 1}},
        VoteCase{"OutOfRangeStoredUncounted",
                 {L"Ann", L"Bo", L"Cy"},
                 {{11, 7}, {11, 2}},
                 {L"Ann", L"Bo", L"Cy"},
                 {0, 1, 0}},
        VoteCase{"SeveralStudents",
                 {L"Ann", L"Bo"},
                 {{11, 1}, {12, 1}, {13, 2}, {12, 2}, {99, 1}},
                 {L"Ann", L"Bo"},
                 {1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Vote, VotesBeforeOkAreForgotten) {
    Keypad(11, 1);
    // Drained before OK, so the early answer is handled while the setup is still open.
    DrainReceiver();
    Options({L"Ann", L"Bo"});
    ClickItem(setup->m_hWnd, kVoteOkButton);
    Keypad(11, 1);
    DrainReceiver();
    EXPECT_EQ(Bars(), (std::vector<int>{1, 0}));
}

TEST_F(Vote, OkWithoutOptionsKeepsTheSetupOpen) {
    Options({});
    ClickItem(setup->m_hWnd, kVoteOkButton);
    EXPECT_TRUE(setup->IsWindowVisible());
    EXPECT_FALSE(setup->Result()->IsWindowVisible());
    // The focus goes to box A, where the teacher can type the missing option at once.
    EXPECT_EQ(GetFocus(), Item(kVoteOptionFirstEdit));
}

TEST_F(Vote, CancelEndsTheVoteWithoutAResult) {
    ClickItem(setup->m_hWnd, kVoteCancelButton);
    EXPECT_EQ(TakeHostModes(), (HostCalls{{2, 1}}));
    EXPECT_FALSE(setup->IsWindowVisible());
    EXPECT_EQ(Status(), -1);
    EXPECT_FALSE(facade->IsAnyInterActiveRun());
    // Cancelling sends the keypads nothing, unlike closing the result, which stops reception and
    // asks for roll call.
    EXPECT_EQ(TakeDeviceCalls(), Calls{});
}

TEST_F(Vote, ClosingTheResultEndsTheVoteAndListensForRollCall) {
    Options({L"Ann", L"Bo"});
    ClickItem(setup->m_hWnd, kVoteOkButton);
    ClickItem(setup->Result()->m_hWnd, kVoteCloseButton);
    EXPECT_EQ(TakeHostModes(), (HostCalls{{2, 1}}));
    EXPECT_FALSE(setup->Result()->IsWindowVisible());
    // IsShown is the window's own answer and IsWindowVisible the system's; both have to agree
    // after the close.
    EXPECT_FALSE(setup->Result()->IsShown());
    EXPECT_EQ(Status(), -1);
    EXPECT_FALSE(facade->IsAnyInterActiveRun());
    EXPECT_EQ(TakeDeviceCalls(), (Calls{"StopReceiveStudentData", "GetRollCall"}));
}

TEST_F(Vote, TheSetupAndResultButtonsArePictureButtons) {
    using namespace pollroomtest;
    ExpectPictureButtons(setup->m_hWnd, {{kVoteOkButton, {30379, 30380, 30380, 30379}, pollroomtest::IrsText(L"VoteSetUpOK")},
                                         {kVoteCancelButton, {30379, 30380, 30380, 30379}, pollroomtest::IrsText(L"VoteSetUpCancel")}});
    Options({L"Ann"});
    ClickItem(setup->m_hWnd, kVoteOkButton);
    ASSERT_TRUE(setup->Result()->IsWindowVisible());
    EXPECT_FALSE(PictureButtonOf(setup->m_hWnd, kVoteOkButton)->m_bCheck);  // back to rest after the click
    ExpectPictureButtons(setup->Result()->m_hWnd, {{kVoteCloseButton, {30611, 30612, 30612, 30611}, L""}});
    ClickItem(setup->Result()->m_hWnd, kVoteCloseButton);
    EXPECT_FALSE(setup->Result()->IsWindowVisible());
}

TEST_F(Vote, ReturnConfirmsAndEscapeClosesTheResult) {
    Options({L"Ann"});
    SetFocus(Item(kVoteOptionFirstEdit));
    // Return typed inside an option box works like a click on OK.
    wbtesting::Input::Key(VK_RETURN);
    RunUntilIdle();
    ASSERT_TRUE(setup->Result()->IsWindowVisible());
    // The result window's own key: its picture buttons swallow Return and Escape.
    SetFocus(setup->Result()->m_hWnd);
    wbtesting::Input::Key(VK_ESCAPE);
    RunUntilIdle();
    EXPECT_FALSE(setup->Result()->IsWindowVisible());
    EXPECT_EQ(TakeHostModes(), (HostCalls{{2, 1}}));
}

TEST_F(Vote, ShowingTheCurrentModeShowsTheResultOnceItIsShown) {
    // 0 hides the current mode's window and 1 shows it again; before OK that window is the setup.
    facade->ShowActivityInterActive(0);
    EXPECT_FALSE(setup->IsWindowVisible());
    facade->ShowActivityInterActive(1);
    EXPECT_TRUE(setup->IsWindowVisible());
    Options({L"Ann"});
    ClickItem(setup->m_hWnd, kVoteOkButton);
    // Now the result stands for the mode: hiding has to reach it, and the setup must not reappear.
    facade->ShowActivityInterActive(0);
    EXPECT_FALSE(setup->Result()->IsWindowVisible());
    EXPECT_FALSE(setup->IsWindowVisible());
}

}  // namespace
