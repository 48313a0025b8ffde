// The paper test run as a teacher uses it: a stored test chosen, started with its button, keypads
// sending answer sets through the simulated receiver, the countdown on the manual clock, closing.
#include <gtest/gtest.h>

#include <cstdio>
#include <utility>
#include <string>
#include <vector>

#include "PictureButtonCheck.h"
#include "PollroomFixture.h"
#include "artbank/TextRes.h"
#include "oscore/Text.h"
#include "osui/Input.h"
#include "pollroom/PaperResultDialog.h"
#include "pollroom/PaperTest.h"

namespace {

using pollroomtest::ControllerTest;
using Rows = std::vector<std::vector<std::wstring>>;

std::wstring Irs(const wchar_t* key) {
    std::wstring out;
    GetText(&out, key, eLanguageIrs);
    return out;
}

class PaperRun : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        ASSERT_EQ(Pollstore::GetInstance()->Init(), POLLSTORE_OK);
        // Four questions: B (2 points), AC (3), lower-case ac (4), 9 (5). A run of the first test in the
        // sorted list, 150 minutes, lasts through every click of a test.
        const std::vector<pollroom::PaperQuestion> questions{{L"B", L"2"}, {L"AC", L"3"}, {L"ac", L"4"}, {L"9", L"5"}};
        for (auto [name, minutes] : {std::pair{L"Long", 150}, std::pair{L"Unit 1", 40}}) {
            st_PaperTestAnswerScore test = pollroom::BuildPaperRecord(name, 1, minutes, 14, questions);
            ASSERT_EQ(Pollstore::GetInstance()->AddPaperTest(test), POLLSTORE_OK);
        }
        previous_ = pollroom::SetModeWindowFactory(IRS_MODE_PAPER_RUN, pollroom::MakePaperResultWindow);
        StudentInfoList students;
        for (int i = 1; i <= 3; ++i) {
            st_StudentInfo s;
            std::snprintf(s.student_name, sizeof s.student_name, "S%d", i);
            std::snprintf(s.student_number, sizeof s.student_number, "N%d", i);
            std::snprintf(s.device_id, sizeof s.device_id, "%d", 20 + i);
            students.push_back(s);
        }
        CIrsSession::GetInstance()->AddStudents(students);
        LogIn();
        facade->RunInterActive(IRS_MODE_PAPER_RUN, 0);
        RunUntilIdle();
        window = dynamic_cast<CPaperResult*>(pollroom::ModeWindowForTests(IRS_MODE_PAPER_RUN));
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->IsWindowVisible());
        TakeHostModes();
    }
    void TearDown() override {
        AnswerModals({});
        ControllerTest::TearDown();
        pollroom::SetModeWindowFactory(IRS_MODE_PAPER_RUN, previous_);
    }
    void Press(int button) {
        wbtesting::Input::Click(wbtesting::Input::ClientPoint(GetDlgItem(window->m_hWnd, button), 10, 10));
        RunUntilIdle();
    }
    std::wstring Label(int id) {
        wchar_t text[128] = {};
        ::GetWindowTextW(GetDlgItem(window->m_hWnd, id), text, 128);
        return text;
    }
    Rows ListRows() {
        Rows rows;
        CListCtrlCl& list = window->List();
        for (int r = 0; r < list.GetItemCount(); ++r) {
            rows.emplace_back();
            for (int c = 0; c < 6; ++c) rows.back().push_back(list.GetItemText(r, c));
        }
        return rows;
    }

    pollroomtest::StoreWithClasses data;
    CPaperResult* window = nullptr;

private:
    ModeWindowFactory previous_ = nullptr;
};

TEST_F(PaperRun, AnswerSetsAreScoredAndListedTwoARow) {
    Press(kPaperResultStart);
    ASSERT_TRUE(window->IsRunning());
    receiver.PushExam(21, {2, 5, 5, 128});  // all right: 14
    receiver.PushExam(99, {2});             // nobody's keypad
    receiver.PushExam(22, {2, 4});          // the first right: 2
    receiver.PushExam(21, {0, 0, 0, 0});    // a repeat is ignored
    receiver.PushExam(23, {1, 5});          // the second right: 3
    DrainReceiver();
    EXPECT_EQ(ListRows(), (Rows{{L"S1", L"N1", L"14", L"S2", L"N2", L"2"}, {L"S3", L"N3", L"3", L"", L"", L""}}));
    EXPECT_EQ(Label(kPaperResultHandIn), Irs(L"HandIn") + L"3");
}

TEST_F(PaperRun, StartAndCloseArePictureButtonsWhoseTipFollowsTheRun) {
    pollroomtest::ExpectPictureButtons(window->m_hWnd,
                                       {{kPaperResultStart, {30374, 30375, 30375, 30374}, Irs(L"Begin")},
                                        {kPaperResultClose, {30374, 30375, 30375, 30374}, Irs(L"Close")}});
    Press(kPaperResultStart);
    EXPECT_TRUE(window->IsRunning());
    EXPECT_EQ(pollroomtest::PictureButtonOf(window->m_hWnd, kPaperResultStart)->GetTooltip(), Irs(L"Stop"));
}

// A clicked button's state is reset after its action: it does not keep its pressed look (Begin, Stop,
// and Close answered Cancel while running).
TEST_F(PaperRun, AClickedButtonDoesNotKeepItsPressedLook) {
    AnswerModals([](osui::ModalRequest&) { return std::optional<intptr_t>(IDCANCEL); });
    for (const auto& [button, running] : {std::pair{kPaperResultStart, true}, std::pair{kPaperResultStart, false},
                                          std::pair{kPaperResultStart, true}, std::pair{kPaperResultClose, true}}) {
        Press(button);
        EXPECT_EQ(window->IsRunning(), running);
        const CPngButton* pressed = pollroomtest::PictureButtonOf(window->m_hWnd, button);
        EXPECT_FALSE(pressed->m_bCheck) << button;
        EXPECT_FALSE(pressed->m_bPressed) << button;
    }
}

TEST_F(PaperRun, ClosingWhileRunningAsksAndCancelKeepsTheRun) {
    Press(kPaperResultStart);
    std::vector<std::wstring> asked;
    intptr_t answer = IDCANCEL;
    AnswerModals([&](osui::ModalRequest& request) {
        asked.push_back(pollroomtest::BoxShown(request).first);
        return std::optional<intptr_t>(answer);
    });
    Press(kPaperResultClose);
    EXPECT_EQ(asked, std::vector<std::wstring>{Irs(L"TestMSG")});
    EXPECT_TRUE(window->IsRunning());
    EXPECT_TRUE(window->IsWindowVisible());
    answer = IDOK;
    Press(kPaperResultClose);
    EXPECT_FALSE(window->IsRunning());
    EXPECT_FALSE(window->IsWindowVisible());
    EXPECT_EQ(TakeHostModes(), (pollroomtest::HostCalls{{7, 1}}));
}

// The countdown runs on the manual clock alone: the polling thread, which runs all along here, pauses in
// real time and leaves the test's clock to the test.
TEST_F(PaperRun, CountdownShowsTheTimeLeftAndStopsTheRunAtZero) {
    HWND combo = GetDlgItem(window->m_hWnd, kPaperResultCombo);
    ::SendMessage(combo, CB_SETCURSEL, 1, 0);  // "Unit 1", 40 minutes
    ::SendMessage(window->m_hWnd, WM_COMMAND, MAKEWPARAM(kPaperResultCombo, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    ASSERT_EQ(window->SecondsLeft(), 40 * 60);
    TakeDeviceCalls();
    Press(kPaperResultStart);
    ASSERT_TRUE(window->IsRunning());
    EXPECT_EQ(Label(kPaperResultTime), Irs(L"LeftTime"));
    Advance(1000);
    EXPECT_EQ(Label(kPaperResultTime), Irs(L"LeftTime") + L"00:40:00");
    Advance(1000);
    EXPECT_EQ(Label(kPaperResultTime), Irs(L"LeftTime") + L"00:39:59");
    for (int s = 0; s < 40 * 60 - 2; ++s) Advance(1000);
    EXPECT_TRUE(window->IsRunning());
    EXPECT_EQ(Label(kPaperResultTime), Irs(L"LeftTime") + L"00:00:01");
    Advance(1000);
    EXPECT_FALSE(window->IsRunning());
    EXPECT_EQ(window->SecondsLeft(), 40 * 60);
    EXPECT_EQ(Label(kPaperResultTime), Irs(L"LeftTime"));
    // The window stays; the devices went back from answer sets to the session's channel.
    EXPECT_TRUE(window->IsWindowVisible());
    const std::vector<std::string> calls = TakeDeviceCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().rfind("SetChannelMode", 0), 0u) << calls.back();
    EXPECT_EQ(TakeHostModes(), pollroomtest::HostCalls{});
}

}  // namespace
