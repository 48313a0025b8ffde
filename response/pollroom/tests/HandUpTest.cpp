// The hand-up list as a teacher sees it: hands raised on keypads through the simulated receiver, the
// rows read back from the list, paging and closing with its buttons.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "PictureButtonCheck.h"
#include "artbank/TextRes.h"
#include "PollroomFixture.h"
#include "osui/Input.h"
#include "pollroom/HandUpDialog.h"

namespace {

using pollroomtest::ExpectPictureButtons;
using pollroomtest::PictureButtonOf;
using pollroomtest::ControllerTest;
using pollroomtest::HostCalls;
using radiolink::ReceiveMode;
using Rows = std::vector<std::vector<std::wstring>>;

// More than the 36 arrivals one page holds, so the tests can fill the first page and go on to the
// second.
constexpr int kStudents = 45;  // keypads 11 to 55

// Runs the real hand-up window in place of the recording one, with a logged-in class and the
// window already open when a test begins.
class HandUp : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        // The factory has to be in place before Open, since the opener makes the window through
        // it. The previous one is kept for TearDown.
        previous_ = pollroom::SetModeWindowFactory(IRS_MODE_HAND_UP, pollroom::MakeHandUpWindow);
        StudentInfoList students;
        for (int i = 1; i <= kStudents; ++i) {
            st_StudentInfo s;
            std::snprintf(s.student_name, sizeof s.student_name, "S%d", i);
            std::snprintf(s.student_number, sizeof s.student_number, "N%d", i);
            // Student i sits on keypad 10 + i, so S1 has keypad 11. Hands uses the same sum to go
            // from student to keypad.
            std::snprintf(s.device_id, sizeof s.device_id, "%d", 10 + i);
            students.push_back(s);
        }
        CIrsSession::GetInstance()->AddStudents(students);
        LogIn();
        Open();
    }
    void TearDown() override {
        ControllerTest::TearDown();
        // The factory is registered outside the fixture and would otherwise still apply in later
        // tests.
        pollroom::SetModeWindowFactory(IRS_MODE_HAND_UP, previous_);
    }
    // Used by SetUp and again after a close. An ASSERT that fails here leaves this helper, not the
    // test that called it.
    void Open() {
        facade->RunInterActive(IRS_MODE_HAND_UP, 0);
        RunUntilIdle();
        // Looked up again at each opening. The cast gives null if the mode's window is of another
        // type, and the ASSERT then reports it.
        window = dynamic_cast<CIrsHandUp*>(pollroom::ModeWindowForTests(IRS_MODE_HAND_UP));
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->IsWindowVisible());
        // Drops the host calls of the opening, so that a test which closes the window sees the
        // close alone.
        TakeHostModes();
    }
    // Hands of these students (1-based; 0 is a keypad nobody has).
    void Hands(const std::vector<int>& students) {
        // Student 3 becomes keypad 13, and 0 becomes 999, which lies outside the class's keypads
        // 11 to 55.
        for (int s : students) receiver.PushAnswer(ReceiveMode::HandUp, s ? 10 + s : 999, {1});
        // The pushed answers must be taken in before a test reads the list.
        DrainReceiver();
    }
    // Reads the first four columns: name and number of the left student, then name and number of
    // the right one. An odd last student leaves the right pair as empty texts.
    Rows ListRows() {
        Rows rows;
        CListCtrlCl& list = window->List();
        for (int r = 0; r < list.GetItemCount(); ++r) {
            rows.emplace_back();
            for (int c = 0; c < 4; ++c) rows.back().push_back(list.GetItemText(r, c));
        }
        return rows;
    }
    // A real mouse click on the button, followed by the messages it sets off, so the page and the
    // list are up to date on return.
    void Press(int button) {
        wbtesting::Input::Click(wbtesting::Input::ClientPoint(GetDlgItem(window->m_hWnd, button), 10, 10));
        RunUntilIdle();
    }
    // Both ends are included: Range(2, 37) gives 36 numbers. A last below first gives an empty
    // list.
    static std::vector<int> Range(int first, int last) {
        std::vector<int> out;
        for (int i = first; i <= last; ++i) out.push_back(i);
        return out;
    }

    CIrsHandUp* window = nullptr;

private:
    ModeWindowFactory previous_ = nullptr;
};

// The hands use the numbering of Hands, so a 0 in a row stands for the unknown keypad.
struct HandsCase {
    const char* name;
    std::vector<int> hands;
    Rows rows;
};

class HandsTable : public HandUp, public testing::WithParamInterface<HandsCase> {};

TEST_P(HandsTable, StudentsAreListedTwoToARowInArrivalOrder) {
    Hands(GetParam().hands);
    EXPECT_EQ(ListRows(), GetParam().rows);
}

// Five hands need three rows, with the right half of the third left empty. An unknown keypad takes
// no place in the list: 0, 2, 0 shows student 2 alone.
INSTANTIATE_TEST_SUITE_P(
    Table, HandsTable,
    testing::Values(
        HandsCase{"FiveHandsThreeRows",
                  {3, 1, 4, 5, 2},
                  {{L"S3", L"N3", L"S1", L"N1"}, {L"S4", L"N4", L"S5", L"N5"}, {L"S2", L"N2", L"", L""}}},
        HandsCase{"ARepeatIsListedOnce", {7, 7, 8}, {{L"S7", L"N7", L"S8", L"N8"}}},
        HandsCase{"AnUnknownKeypadAddsNoRow", {0, 2, 0}, {{L"S2", L"N2", L"", L""}}},
        HandsCase{"NoHands", {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HandUp, ARepeatCountsTowardsTheThirtySixOfTheFirstPage) {
    std::vector<int> hands{1, 1};
    for (int s : Range(2, 37)) hands.push_back(s);  // arrivals 3 to 38
    Hands(hands);
    // The 36 arrivals are 1, 1 and then 2 to 35. That makes 35 students in 18 rows, the last of
    // them, index 17, with S35 on the left and nothing on the right.
    EXPECT_EQ(window->List().GetItemCount(), 18);  // students 1 to 35, not 36
    EXPECT_EQ(window->List().GetItemText(17, 0), L"S35");
    EXPECT_EQ(window->List().GetItemText(17, 2), L"");
}

TEST_F(HandUp, PagesHoldThirtySixArrivalsAndListEachStudentOnce) {
    // Fills page one exactly. The four hands that follow go to page two, where student 3 is left
    // out because page one lists him already; three names in two rows remain.
    std::vector<int> hands = Range(1, 36);
    for (int s : {3, 40, 41, 42}) hands.push_back(s);  // 3 raised again on the second page
    Hands(hands);
    EXPECT_EQ(window->List().GetItemCount(), 18);
    Press(kHandUpPrevious);  // no page before the first
    EXPECT_EQ(window->Page(), 1);
    Press(kHandUpNext);
    EXPECT_EQ(window->Page(), 2);
    EXPECT_EQ(ListRows(), (Rows{{L"S40", L"N40", L"S41", L"N41"}, {L"S42", L"N42", L"", L""}}));
    Press(kHandUpNext);  // nothing beyond the second page
    EXPECT_EQ(window->Page(), 2);
    Press(kHandUpPrevious);
    EXPECT_EQ(window->Page(), 1);
    EXPECT_EQ(window->List().GetItemCount(), 18);
    EXPECT_EQ(window->List().GetItemText(0, 0), L"S1");
}

// Three picture buttons of one pair of pictures, told apart by their tooltips; a page change puts
// every one back to its resting picture, the one pressed before included.
TEST_F(HandUp, ThePictureButtonsShowTheirTipsAndRestAgainOnAPageChange) {
    // Reads the expected text from the same text module as the window, so the check does not
    // depend on the language in use.
    const auto tip = [](const wchar_t* key) {
        std::wstring text;
        GetText(&text, key, eLanguageIrs);
        return text;
    };
    ExpectPictureButtons(window->m_hWnd, {{kHandUpPrevious, {30381, 30382, 30382, 30381}, tip(L"HandUpBack")},
                                          {kHandUpNext, {30381, 30382, 30382, 30381}, tip(L"HandUpNext")},
                                          {kHandUpConfirm, {30381, 30382, 30382, 30381}, tip(L"HandUpOK")}});
    // One picture for the three: the caption each draws over it tells them apart.
    for (const auto& [id, key] : {std::pair{kHandUpPrevious, L"HandUpBack"}, std::pair{kHandUpNext, L"HandUpNext"},
                                  std::pair{kHandUpConfirm, L"HandUpOK"}}) {
        std::wstring caption;
        PictureButtonOf(window->m_hWnd, id)->GetBtnText(caption);
        EXPECT_EQ(caption, tip(key));
        EXPECT_FALSE(caption.empty());
    }
    // Forty arrivals give a second page, without which Next would have nothing to turn to.
    Hands(Range(1, 40));
    CPngButton* previous = PictureButtonOf(window->m_hWnd, kHandUpPrevious);
    Press(kHandUpPrevious);  // no page before the first: it keeps its pressed picture
    EXPECT_EQ(window->Page(), 1);
    EXPECT_EQ(previous->StateBitmap(), previous->m_hBmp[1]);
    // The page change it causes must release the Previous button as well, which was still showing
    // its pressed picture from the click before.
    Press(kHandUpNext);
    EXPECT_EQ(window->Page(), 2);
    EXPECT_FALSE(previous->m_bCheck);
    EXPECT_FALSE(previous->m_bPressed);
    EXPECT_EQ(previous->m_eStatus, BTN_NORMAL);
    EXPECT_EQ(previous->StateBitmap(), previous->m_hBmp[0]);
    // The button that caused the page change is released too.
    EXPECT_FALSE(PictureButtonOf(window->m_hWnd, kHandUpNext)->m_bCheck);
}

TEST_F(HandUp, ClosingEmptiesTheListAndReopeningStartsAtPageOne) {
    Hands(Range(1, 40));
    Press(kHandUpNext);
    Press(kHandUpConfirm);
    EXPECT_FALSE(window->IsWindowVisible());
    // Confirm tells the host {8, 1}, the end of mode 8, and nothing else.
    EXPECT_EQ(TakeHostModes(), (HostCalls{{8, 1}}));
    EXPECT_EQ(Status(), -1);
    EXPECT_FALSE(facade->IsAnyInterActiveRun());
    Open();
    EXPECT_EQ(window->Page(), 1);
    EXPECT_EQ(ListRows(), Rows{});
    Press(kHandUpNext);  // the earlier arrivals are gone with the close
    EXPECT_EQ(window->Page(), 1);
    // Student 5 was listed before the close and is listed again now, so the record of who has
    // already been shown was emptied too.
    Hands({5});
    EXPECT_EQ(ListRows(), (Rows{{L"S5", L"N5", L"", L""}}));
}

TEST_F(HandUp, TheListIsLockedHasRowsOfFiftyAndCyanCells) {
    Hands({1, 2});
    CListCtrlCl& list = window->List();
    EXPECT_EQ(list.GetItemHeight(), 50);
    EXPECT_EQ(list.m_Header.m_Format, L"1111");
    EXPECT_EQ(list.m_ptrListCol.size(), 6u);
    // Imitates the header's notice that a drag of column 2's border is starting. An answer of 1
    // forbids the drag, which is how the columns are locked.
    NMHEADERW track{NMHDR{list.m_Header.m_hWnd, 0, HDN_BEGINTRACKW}, 2, 0, nullptr};
    EXPECT_EQ(::SendMessage(list.m_hWnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&track)), 1);
    // Lets pending painting finish before the pixels are read.
    RunUntilIdle();
    RECT row{};
    list.GetItemRect(0, &row);
    const osui::Pixels picture = osui::GrabWindowPixels(list.m_hWnd);
    // The mask removes the top byte, leaving the colour alone to be compared; 230 is 0xE6.
    EXPECT_EQ(picture.At(300, row.top + 3) & 0xFFFFFF, 0x00E6E6u);  // RGB(0, 230, 230)
}

TEST_F(HandUp, ReturnAndEscapeClose) {
    for (UINT key : {VK_RETURN, VK_ESCAPE}) {
        // The key goes to the list, a child control, so the test shows that the window handles it
        // even when the focus is not on a button.
        SetFocus(window->List().m_hWnd);
        wbtesting::Input::Key(key);
        RunUntilIdle();
        EXPECT_FALSE(window->IsWindowVisible());
        EXPECT_EQ(TakeHostModes(), (HostCalls{{8, 1}}));
        // Opened again for the next key of the loop; Open also drops its own host calls.
        Open();
    }
}

}  // namespace
