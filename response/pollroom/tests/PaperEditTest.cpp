// The paper test editor as a teacher uses it, opened by the controller: the count and the table, both
// scorings typed and clicked, confirm with its checks and messages, delete and close.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "PictureButtonCheck.h"
#include "PollroomFixture.h"
#include "artbank/TextRes.h"
#include "osui/Header.h"
#include "osui/Input.h"
#include "pollcellar/EmbeddedDB.h"
#include "pollroom/PaperEditDlg.h"
#include "pollroom/PaperTest.h"
#include "pollroom/IrsSession.h"

namespace {

using pollroom::PaperQuestion;
using Input = std::vector<PaperQuestion>;

std::wstring Text(const wchar_t* key) {
    std::wstring out;
    GetText(&out, key, eLanguageIrs);
    return out;
}

// A message of the language file with its "%s" filled in, as the editor shows it.
std::wstring Said(const wchar_t* key, std::initializer_list<std::wstring> args) {
    std::wstring text = Text(key);
    // Each argument takes the first "%s" still left, so the order of the list is the order in the
    // text. Arguments beyond the last placeholder are dropped without an error.
    for (const std::wstring& arg : args)
        if (const size_t at = text.find(L"%s"); at != std::wstring::npos) text.replace(at, 2, arg);
    return text;
}

class PaperEditor : public pollroomtest::ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        ASSERT_EQ(Pollstore::GetInstance()->Init(), POLLSTORE_OK);
        // The earlier factory is kept so that TearDown can put it back; the factory table outlives
        // the fixture.
        previous_ = pollroom::SetModeWindowFactory(IRS_MODE_PAPER_EDIT, pollroom::MakePaperEditWindow);
        // Message boxes are answered here instead of waiting for a person. Each one's text is
        // noted first, so a test can check what was said and in which order.
        AnswerModals([this](osui::ModalRequest& request) {
            boxes.push_back(pollroomtest::BoxShown(request).first);
            // The member is read when a box appears, so a test can change the reply between two
            // clicks, as the delete test does.
            return std::optional<intptr_t>(answer);
        });
    }
    void TearDown() override {
        // The handler holds a pointer to this fixture, so it is removed before the fixture goes
        // away.
        AnswerModals({});
        ControllerTest::TearDown();
        pollroom::SetModeWindowFactory(IRS_MODE_PAPER_EDIT, previous_);
    }
    // Stores a test before the editor opens, as an earlier session would have.
    void Stored(const wchar_t* name, int minutes, const Input& questions, int scoreType = 1) {
        // The total is computed from the questions, so a stored test starts out consistent. Score
        // type 1 is free scoring; the editor stores 2 for equal scoring.
        st_PaperTestAnswerScore test =
            pollroom::BuildPaperRecord(name, scoreType, minutes, pollroom::SumOfScores(questions), questions);
        ASSERT_EQ(Pollstore::GetInstance()->AddPaperTest(test), POLLSTORE_OK);
    }
    void Open() {
        facade->RunInterActive(IRS_MODE_PAPER_EDIT, 0);
        RunUntilIdle();
        editor = dynamic_cast<CPaperEditDlg*>(pollroom::ModeWindowForTests(IRS_MODE_PAPER_EDIT));
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(editor->IsWindowVisible());
        // Throws away the host calls made by opening, so that a test which closes the editor sees
        // the closing call alone.
        TakeHostModes();
    }
    HWND Item(int id) const { return GetDlgItem(editor->m_hWnd, id); }
    std::wstring TextOf(int id) const {
        wchar_t text[256] = {};
        ::GetWindowTextW(Item(id), text, 256);
        return text;
    }
    // In the middle of the control, where a person clicks.
    void Click(int id) {
        RECT rect{};
        ::GetClientRect(Item(id), &rect);
        // Goes through mouse input rather than a button message, so the focus moves as it would
        // for a person and a disabled control does not react.
        wbtesting::Input::Click(wbtesting::Input::ClientPoint(Item(id), rect.right / 2, rect.bottom / 2));
        RunUntilIdle();
    }
    // Clicks into an edit, replaces its text by typing, and clicks the time edit (or the count edit)
    // so that the focus leaves it.
    void TypeInto(int id, const std::wstring& text) {
        Click(id);
        ::SendMessage(Item(id), EM_SETSEL, 0, -1);
        wbtesting::Input::Type(text);
        RunUntilIdle();
        // Losing the focus is a point at which the editor takes over the typed value. The time
        // edit cannot serve as the place to go when it is the one being typed into.
        Click(id == kPaperEditTime ? kPaperEditCount : kPaperEditTime);
    }
    void ClickCell(int row, int column) {
        RECT cell{};
        editor->List().GetSubItemRect(row, column, LVIR_BOUNDS, &cell);
        // Four pixels in from the left edge and halfway down stays inside the wanted cell, however
        // narrow or wide the column is set.
        wbtesting::Input::Click(wbtesting::Input::ClientPoint(editor->List().m_hWnd, cell.left + 4, (cell.top + cell.bottom) / 2));
        RunUntilIdle();
    }
    // The cell edit is a child of the list, not of the dialog. A window that does not exist counts
    // as not visible, so a missing edit and a hidden one both give false.
    bool CellEditShown() const { return ::IsWindowVisible(GetDlgItem(editor->List().m_hWnd, kPaperEditCell)); }
    // Types into a cell and clicks the window's background, which ends the typing.
    void TypeCell(int row, int column, const std::wstring& text) {
        ClickCell(row, column);
        // Without an open cell edit the keys would go to whichever control has the focus, so the
        // helper stops here.
        ASSERT_TRUE(CellEditShown());
        ::SendMessage(GetDlgItem(editor->List().m_hWnd, kPaperEditCell), EM_SETSEL, 0, -1);
        wbtesting::Input::Type(text);
        RunUntilIdle();
        Background();
    }
    void Background() {
        wbtesting::Input::Click(wbtesting::Input::ClientPoint(editor->m_hWnd, 700, 30));
        RunUntilIdle();
    }
    // Fills every question of a new test in free scoring.
    void FillQuestions(int count, const wchar_t* answer, const wchar_t* score) {
        // The count comes first because it makes the rows that the texts are then written into.
        TypeInto(kPaperEditCount, std::to_wstring(count));
        for (int q = 0; q < count; ++q) {
            // A row holds two questions: the left one has its answer in column 2 and score in 3,
            // the right one in 6 and 7. The sixth question, q = 5, goes to row 2, column 6.
            const int row = q / 2, first = q % 2 == 0 ? 2 : 6;
            // The texts go straight into the list and not through the cell edit, so its digit
            // filter plays no part here.
            editor->List().SetItemText(row, first, answer);
            editor->List().SetItemText(row, first + 1, score);
        }
    }
    // Reads from the store and not from the editor, so tests check what was really saved.
    PaperTestList StoredTests() {
        PaperTestList tests;
        Pollstore::GetInstance()->GetPaperTestInfo(tests);
        return tests;
    }

    pollroomtest::StoreWithClasses data;
    CPaperEditDlg* editor = nullptr;
    std::vector<std::wstring> boxes;
    intptr_t answer = IDOK;

private:
    ModeWindowFactory previous_ = nullptr;
};

// Confirm, close and delete are picture buttons; delete starts disabled and shows its disabled picture.
TEST_F(PaperEditor, TheButtonsArePictureButtonsAndDeleteStartsDisabled) {
    Open();
    pollroomtest::ExpectPictureButtons(
        editor->m_hWnd, {{kPaperEditDelete, {30381, 30382, 30382, 30383}, Text(L"PaperEditDelete")},
                         {kPaperEditConfirm, {30381, 30382, 30382, 30381}, Text(L"PaperEditConfirm")},
                         {kPaperEditClose, {30381, 30382, 30382, 30381}, Text(L"PaperEditClose")}});
    CPngButton* remove = pollroomtest::PictureButtonOf(editor->m_hWnd, kPaperEditDelete);
    // Index 3 is the disabled picture. For delete it differs from the normal one, while confirm
    // and close use the same picture for both.
    EXPECT_EQ(remove->StateBitmap(), remove->m_hBmp[3]);
    Click(kPaperEditDelete);  // a disabled button's release is no click
    EXPECT_TRUE(boxes.empty());
    ::EnableWindow(Item(kPaperEditDelete), TRUE);
    // Enabling the window alone must bring the button back to its normal state, without the mouse
    // passing over it.
    EXPECT_EQ(remove->m_eStatus, BTN_NORMAL);
}

// A click on a header item is a recalculation point: a count typed without leaving the edit is
// corrected and the table sized to it.
TEST_F(PaperEditor, AHeaderClickRecalculates) {
    Open();
    ::SetWindowTextW(Item(kPaperEditCount), L"7");
    // The text was set without typing or a change of focus, so the table still has the rows of the
    // opening count, 20 / 2 = 10.
    EXPECT_EQ(editor->List().GetItemCount(), 10);
    const HWND header = editor->List().GetHeaderWindow();
    RECT item{};
    ASSERT_TRUE(::SendMessage(header, HDM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&item)));
    wbtesting::Input::Click(wbtesting::Input::ClientPoint(header, (item.left + item.right) / 2, 8));
    RunUntilIdle();
    // Seven questions need four rows, the last one half used.
    EXPECT_EQ(editor->List().GetItemCount(), 4);
    ::SetWindowTextW(Item(kPaperEditCount), L"400");
    wbtesting::Input::Click(wbtesting::Input::ClientPoint(header, (item.left + item.right) / 2, 8));
    RunUntilIdle();
    // The header click corrects the count before sizing the table: 400 becomes 150, which makes 75
    // rows.
    EXPECT_EQ(TextOf(kPaperEditCount), L"150");
    EXPECT_EQ(editor->List().GetItemCount(), 75);
}

TEST_F(PaperEditor, OpensOnANewTestOfTwentyQuestions) {
    Open();
    EXPECT_EQ(TextOf(kPaperEditCount), L"20");
    EXPECT_EQ(TextOf(kPaperEditTime), L"100");
    EXPECT_EQ(editor->List().GetItemCount(), 10);
    // The numbers stand in columns 1 and 5, so the last row shows 19 on the left and 20 on the
    // right.
    EXPECT_EQ(editor->List().GetItemText(9, 1), L"19");
    EXPECT_EQ(editor->List().GetItemText(9, 5), L"20");
    EXPECT_FALSE(::IsWindowEnabled(Item(kPaperEditCombo)));
    EXPECT_FALSE(::IsWindowEnabled(Item(kPaperEditDelete)));
    // In free scoring the total is the sum of the scores and is not typed; equal scoring opens
    // this edit.
    EXPECT_FALSE(::IsWindowEnabled(Item(kPaperEditTotal)));
    // The session's m_nPaper is 1 while the editor is open and goes back to 0 on closing.
    EXPECT_EQ(CIrsSession::GetInstance()->m_nPaper, 1);
}

TEST_F(PaperEditor, TheCountIsCorrectedAndAnOddCountLeavesAHalfRow) {
    Open();
    struct Case {
        const wchar_t* typed;
        const wchar_t* count;
        int rows;
    };
    // 0 and 151 lie just outside the limits of 1 and 150. An odd count rounds the rows up: 7 gives
    // 4.
    for (const Case& c : {Case{L"0", L"1", 1}, Case{L"151", L"150", 75}, Case{L"7", L"7", 4}, Case{L"12", L"12", 6}}) {
        SCOPED_TRACE(c.typed);
        TypeInto(kPaperEditCount, c.typed);
        EXPECT_EQ(TextOf(kPaperEditCount), c.count);
        EXPECT_EQ(editor->List().GetItemCount(), c.rows);
    }
    TypeInto(kPaperEditCount, L"7");
    EXPECT_EQ(editor->List().GetItemText(3, 1), L"7");
    EXPECT_EQ(editor->List().GetItemText(3, 5), L"");
    // Question 8 does not exist in a test of seven, so the right half of the last row must not
    // open an edit, or a text could be typed that belongs to no question.
    for (int column : {5, 6, 7}) {
        ClickCell(3, column);
        EXPECT_FALSE(CellEditShown()) << column;
    }
    ClickCell(3, 1);  // the number is not typed into either
    EXPECT_FALSE(CellEditShown());
    // The left half of the same row still takes typing, which shows that the refusals above come
    // from the cells and not from a missed row.
    ClickCell(3, 2);
    EXPECT_TRUE(CellEditShown());
}

TEST_F(PaperEditor, TheTimeIsKeptWithinLimitsAsItIsTyped) {
    Open();
    // Nothing here takes the focus away, so the correction has to happen during the typing. "45"
    // passes through "4", which is within the limits and so is left alone; "200" leaves them at
    // its third digit.
    for (auto [typed, kept] : {std::pair{L"0", L"1"}, std::pair{L"200", L"150"}, std::pair{L"45", L"45"}}) {
        Click(kPaperEditTime);
        ::SendMessage(Item(kPaperEditTime), EM_SETSEL, 0, -1);
        wbtesting::Input::Type(typed);
        RunUntilIdle();
        EXPECT_EQ(TextOf(kPaperEditTime), kept) << typed;
    }
}

TEST_F(PaperEditor, EqualScoringSharesTheTotalOut) {
    Open();
    TypeInto(kPaperEditCount, L"30");
    Click(kPaperEditEqual);
    // The total becomes the score per question times the count, 3 * 30, so what does not divide
    // evenly is lost from it.
    EXPECT_EQ(TextOf(kPaperEditTotal), L"90");
    EXPECT_TRUE(::IsWindowEnabled(Item(kPaperEditTotal)));
    for (const PaperQuestion& q : editor->TableQuestions()) EXPECT_EQ(q.score, L"3");
    ClickCell(0, 3);  // scores are not typed in equal scoring
    EXPECT_FALSE(CellEditShown());
    TypeInto(kPaperEditTotal, L"60");
    EXPECT_EQ(TextOf(kPaperEditTotal), L"60");
    // 60 shared over 30 questions gives 2 each. The last question is looked at here and the first
    // one below, so both ends of the table are covered.
    EXPECT_EQ(editor->TableQuestions().back().score, L"2");
    // A total put in without the edit's focus is shared out when the table takes the focus.
    SetWindowTextW(Item(kPaperEditTotal), L"150");
    // Column 2 is an answer cell and can still be typed into, so the click moves the focus into
    // the table. 150 / 30 then gives 5 each.
    ClickCell(2, 2);
    EXPECT_EQ(TextOf(kPaperEditTotal), L"150");
    EXPECT_EQ(editor->TableQuestions().front().score, L"5");
}

TEST_F(PaperEditor, FreeScoresTypedIntoTheTableMakeTheTotal) {
    Open();
    TypeCell(0, 3, L"5");
    TypeCell(0, 7, L"7x");  // only digits reach a score cell
    EXPECT_EQ(editor->List().GetItemText(0, 7), L"7");
    // The sum is 5 + 7. The other questions have no score yet and count as nothing.
    EXPECT_EQ(TextOf(kPaperEditTotal), L"12");
    TypeCell(0, 2, L"AC");
    EXPECT_EQ(editor->TableQuestions()[0].answer, L"AC");
}

TEST_F(PaperEditor, ANewTestIsStoredAndReadsBackByteForByte) {
    Open();
    SetWindowTextW(Item(kPaperEditNewName), L"Unit 2");
    FillQuestions(30, L"B", L"3");
    Click(kPaperEditEqual);  // 100 over 30: 3 each, 90
    Click(kPaperEditConfirm);
    // A single box is expected: a successful save reports its result and asks nothing beforehand.
    EXPECT_EQ(boxes, (std::vector<std::wstring>{Said(L"PaperEditAddResultTips", {L"Unit 2", Text(L"PaperEditSuccess")})}));
    const PaperTestList tests = StoredTests();
    ASSERT_EQ(tests.size(), 1u);
    const st_PaperTestAnswerScore& test = tests.front();
    EXPECT_STREQ(test.test_name, "Unit 2");
    EXPECT_EQ(test.score_type, 2);
    EXPECT_EQ(test.time, 100);
    EXPECT_EQ(test.question_number, 30);
    EXPECT_EQ(test.total_score, 90);
    // The round brackets matter: this makes 30 equal questions, not a list with two entries.
    const st_PaperTestAnswerScore expected = pollroom::BuildPaperRecord(L"Unit 2", 2, 100, 90, Input(30, {L"B", L"3"}));
    // Compares the whole array, including the places after question 30, so unused entries must be
    // filled the same way too.
    EXPECT_EQ(std::memcmp(test.answer_score, expected.answer_score, sizeof expected.answer_score), 0);
    // The stored test also appears in the combo at once, without opening the editor again.
    EXPECT_EQ(SendMessage(Item(kPaperEditCombo), CB_GETCOUNT, 0, 0), 1);
}

TEST_F(PaperEditor, ConfirmRefusesWhatCannotBeStored) {
    Stored(L"Unit 1", 40, {{L"A", L"5"}});
    Open();
    struct Case {
        const char* what;
        std::wstring name;
        std::wstring answer;
        std::wstring box;
    };
    const std::wstring longAnswer(11, L'\x4E2D');  // 22 bytes in code page 936
    // Each case spoils one thing and leaves the rest fit to store, so the box names the check that
    // refused it. Names are compared without regard to case: "UNIT 1" clashes with the stored
    // "Unit 1".
    for (const Case& c : {Case{"no name", L"", L"A", Text(L"PaperEditTestNameCannotBeEmpty")},
                          Case{"a stored name in other case", L"UNIT 1", L"A", Said(L"PaperEditTestNameAlreadyExist", {L"UNIT 1"})},
                          Case{"an empty answer", L"Unit 3", L"", Text(L"PaperEditAnswerScoreCannotBeEmpty")},
                          Case{"an answer too long", L"Unit 3", longAnswer, Said(L"PaperEditAnswerTooLong", {L"3"})}}) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        SetWindowTextW(Item(kPaperEditNewName), c.name.c_str());
        FillQuestions(4, L"A", L"5");
        // Row 1, column 2 is the left half of the second row, question 3. That is the number the
        // "too long" message has to name.
        editor->List().SetItemText(1, 2, c.answer.c_str());
        Click(kPaperEditConfirm);
        EXPECT_EQ(boxes, std::vector<std::wstring>{c.box});
        // The one test left is the one stored at the start; a refusal adds nothing.
        EXPECT_EQ(StoredTests().size(), 1u);
    }
}

TEST_F(PaperEditor, AStoredTestIsLoadedChangedAndNotRenamedOntoAnother) {
    Stored(L"Unit 1", 40, {{L"A", L"5"}, {L"BC", L"7"}, {L"D", L"1"}});
    Stored(L"Unit 2", 30, {{L"A", L"2"}});
    Open();
    Click(kPaperEditStoredRadio);
    // Switching to stored tests loads the first one without a choice in the combo.
    EXPECT_EQ(TextOf(kPaperEditStoredName), L"Unit 1");
    EXPECT_EQ(TextOf(kPaperEditCount), L"3");
    EXPECT_EQ(TextOf(kPaperEditTime), L"40");
    // 5 + 7 + 1 = 13, the sum of the three scores.
    EXPECT_EQ(TextOf(kPaperEditTotal), L"13");
    EXPECT_EQ(editor->TableQuestions(), (Input{{L"A", L"5"}, {L"BC", L"7"}, {L"D", L"1"}}));
    EXPECT_TRUE(::IsWindowEnabled(Item(kPaperEditDelete)));

    Click(kPaperEditConfirm);  // nothing changed: nothing stored, nothing said
    EXPECT_TRUE(boxes.empty());

    // This is the name of the other test in different case, so the rename is refused even though
    // the letters differ.
    SetWindowTextW(Item(kPaperEditStoredName), L"unit 2");
    Click(kPaperEditConfirm);
    EXPECT_EQ(boxes, std::vector<std::wstring>{Said(L"PaperEditTestNameAlreadyExist", {L"unit 2"})});

    boxes.clear();
    SetWindowTextW(Item(kPaperEditStoredName), L"UNIT 1");  // its own name in other case is fine
    // Row 1, column 3 is the score of question 3. It goes from 1 to 9, so the total goes from 13
    // to 21.
    TypeCell(1, 3, L"9");
    EXPECT_EQ(TextOf(kPaperEditTotal), L"21");
    Click(kPaperEditConfirm);
    EXPECT_EQ(boxes, std::vector<std::wstring>{Said(L"PaperEditModifyResultTips", {L"UNIT 1", Text(L"PaperEditSuccess")})});
    st_PaperTestAnswerScore changed;
    // The query takes the name from the record it is handed and fills in the rest of the same
    // record.
    std::strcpy(changed.test_name, "UNIT 1");
    ASSERT_EQ(Pollstore::GetInstance()->QueryPaperTestByName(changed), POLLSTORE_OK);
    EXPECT_EQ(pollroom::PaperQuestions(changed), (Input{{L"A", L"5"}, {L"BC", L"7"}, {L"D", L"9"}}));
    EXPECT_EQ(changed.total_score, 21);
    // Still two tests: the change replaced the stored one and did not add a third under the new
    // spelling.
    EXPECT_EQ(StoredTests().size(), 2u);
}

TEST_F(PaperEditor, ARefusedStoreSaysSoAndKeepsTheForm) {
    Open();
    SetWindowTextW(Item(kPaperEditNewName), L"Unit 4");
    FillQuestions(2, L"A", L"5");
    // Set directly before the confirm, so the one failure falls on the commit that stores the test
    // and not on an earlier one.
    pollcellar::FailNextCommits(1);
    Click(kPaperEditConfirm);
    EXPECT_EQ(boxes, std::vector<std::wstring>{Said(L"PaperEditAddResultTips", {L"Unit 4", Text(L"PaperEditFailed")})});
    EXPECT_TRUE(StoredTests().empty());
    // The typed name stays, so the teacher can try again without filling in the form once more.
    EXPECT_EQ(TextOf(kPaperEditNewName), L"Unit 4");
    EXPECT_EQ(SendMessage(Item(kPaperEditCombo), CB_GETCOUNT, 0, 0), 0);
}

TEST_F(PaperEditor, MoreQuestionsThanADeviceSendsAreStoredWithANote) {
    Open();
    SetWindowTextW(Item(kPaperEditNewName), L"Long");
    FillQuestions(60, L"A", L"1");
    Click(kPaperEditConfirm);
    ASSERT_EQ(boxes.size(), 1u);
    // The result and the note share one box, separated by a line break. The limit of the devices
    // is a warning and does not stop the test from being stored.
    EXPECT_EQ(boxes[0], Said(L"PaperEditAddResultTips", {L"Long", Text(L"PaperEditSuccess")}) + L"\n" + Text(L"PaperEditDeviceLimit"));
    EXPECT_EQ(StoredTests().front().question_number, 60);
}

TEST_F(PaperEditor, DeletingTheLastTestEmptiesTheForm) {
    Stored(L"Unit 1", 40, {{L"A", L"5"}});
    Open();
    Click(kPaperEditStoredRadio);
    answer = IDCANCEL;
    Click(kPaperEditDelete);
    // With the question answered by Cancel there is no second box, and the test stays in the
    // store.
    EXPECT_EQ(boxes, std::vector<std::wstring>{Said(L"PaperEditDeleteTips", {L"Unit 1"})});
    EXPECT_EQ(StoredTests().size(), 1u);
    boxes.clear();
    answer = IDOK;
    Click(kPaperEditDelete);
    // OK is the reply to both boxes: first the question, which needs it to go on, then the result.
    EXPECT_EQ(boxes, (std::vector<std::wstring>{Said(L"PaperEditDeleteTips", {L"Unit 1"}), Said(L"PaperEditDeleteResultTips", {L"Unit 1", Text(L"PaperEditSuccess")})}));
    EXPECT_TRUE(StoredTests().empty());
    // With no stored test left the table has no rows at all, unlike the form for a new test, which
    // starts with 20 questions.
    EXPECT_EQ(editor->List().GetItemCount(), 0);
    for (int id : {kPaperEditTime, kPaperEditCount, kPaperEditTotal}) EXPECT_EQ(TextOf(id), L"") << id;
}

TEST_F(PaperEditor, CloseResetsTheFormAndEndsTheMode) {
    Open();
    TypeInto(kPaperEditCount, L"7");
    Click(kPaperEditClose);
    EXPECT_FALSE(editor->IsWindowVisible());
    // Exactly one host call is expected, since the calls made by opening were taken in Open().
    EXPECT_EQ(TakeHostModes(), (pollroomtest::HostCalls{{IRS_MODE_PAPER_EDIT, 1}}));
    EXPECT_EQ(CIrsSession::GetInstance()->m_nPaper, 0);
    EXPECT_EQ(Status(), IRS_MODE_NONE);
    // The form is already reset while the window is hidden, so the count of 7 cannot show at the
    // next opening.
    EXPECT_EQ(TextOf(kPaperEditCount), L"20");
    // Open again: the same window, a new test.
    Open();
    EXPECT_EQ(editor->List().GetItemCount(), 10);
}

}  // namespace

namespace {

// Opened from the menu, the new test's name has the keys: a teacher types it at once, Return confirms,
// and after the result box Escape closes the editor without a click back into the form.
TEST_F(PaperEditor, TheNewNameHasTheKeysAtOpeningAndTheFormAfterTheBox) {
    Open();
    // The typing below has no click before it, so it reaches the name only if opening the editor
    // has set the focus there.
    EXPECT_EQ(GetFocus(), Item(kPaperEditNewName));
    wbtesting::Input::Type(L"Unit 2");
    RunUntilIdle();
    EXPECT_EQ(TextOf(kPaperEditNewName), L"Unit 2");
    FillQuestions(2, L"A", L"1");
    // Filling the table moved the focus to other controls, so it is brought back to the name
    // before Return is pressed.
    Click(kPaperEditNewName);
    wbtesting::Input::Key(VK_RETURN);
    RunUntilIdle();
    EXPECT_EQ(boxes, std::vector<std::wstring>{Said(L"PaperEditAddResultTips", {L"Unit 2", Text(L"PaperEditSuccess")})});
    // No click comes between the box and this key, so it works only if the focus has returned to
    // the form after the box closed.
    wbtesting::Input::Key(VK_ESCAPE);
    RunUntilIdle();
    EXPECT_FALSE(editor->IsWindowVisible());
}

TEST_F(PaperEditor, ReturnConfirmsAndEscapeCloses) {
    Open();
    Click(kPaperEditNewName);
    wbtesting::Input::Type(L"Keys");
    FillQuestions(2, L"A", L"1");
    Click(kPaperEditNewName);
    wbtesting::Input::Key(VK_RETURN);
    RunUntilIdle();
    EXPECT_EQ(boxes, std::vector<std::wstring>{Said(L"PaperEditAddResultTips", {L"Keys", Text(L"PaperEditSuccess")})});
    Click(kPaperEditTime);  // back into the form after the box
    wbtesting::Input::Key(VK_ESCAPE);
    RunUntilIdle();
    EXPECT_FALSE(editor->IsWindowVisible());
    // Escape ends the mode with the same single host call as the close button.
    EXPECT_EQ(TakeHostModes(), (pollroomtest::HostCalls{{IRS_MODE_PAPER_EDIT, 1}}));
}

}  // namespace
