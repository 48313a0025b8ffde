// The game and grid dialogs, and the double-click rows' way in: a dialog run by its id on keyed fields.
#include "DialogTest.h"
#include "dialogs/DialogRequests.h"
#include "dialogs/GameDialogs.h"
#include "dialogs/PropertyDialogs.h"

namespace plotwright {
namespace {

// Runs the game dialogs both directly and by id through a request's keyed fields, and checks what
// comes back. A test first queues an answer with then, which works the dialog's controls and
// returns its result, and after that starts the dialog, so the answer must be queued before the
// run. Refusal texts gather in the fixture's messages, and results are read from the dialog's
// members or the request's maps.
class GameDialogs : public dialogtest::DialogTest {};

TEST_F(GameDialogs, FiveInARowModeFollowsTheGamesStatusAndPlacingKeepsTheBoard) {
    using Plan = CDlgChessWZSetting::Plan;
    struct Case {
        int status;
        int mode;
        Plan plain, cleared;
    };
    // Statuses 4 and 5 map to modes 3 and 4, and status 3, which has no mode of its own, falls
    // back to mode 0. Just the two placing modes differ between the plans: mode 3 gives {false, 4,
    // 0, false} plain, keeping the board, and true in the first field when cleared.
    const Case cases[] = {
        {0, 0, {true, 0, 0, false}, {true, 0, 0, false}},  {1, 1, {true, 1, 1, true}, {true, 1, 1, true}},
        {2, 2, {true, 2, 0, false}, {true, 2, 0, false}},  {4, 3, {false, 4, 0, false}, {true, 4, 0, false}},
        {5, 4, {false, 5, 0, false}, {true, 5, 0, false}}, {3, 0, {true, 0, 0, false}, {true, 0, 0, false}},
    };
    for (const Case& c : cases) {
        const int mode = CDlgChessWZSetting::modeOfStatus(c.status);
        EXPECT_EQ(mode, c.mode) << c.status;
        EXPECT_EQ(CDlgChessWZSetting::planFor(mode, false), c.plain) << c.status;
        EXPECT_EQ(CDlgChessWZSetting::planFor(mode, true), c.cleared) << c.status;
    }
}

TEST_F(GameDialogs, FiveInARowReopenedOnWhitePlacingShowsThatMode) {
    bool whitePlacing = false;
    then([&](HWND dialog) {
        whitePlacing = checked(dialog, ids::kWzPlaceWhite);
        click(dialog, ids::kWzClear);
        return confirm(dialog);
    });
    DialogFields fields;
    fields.numbers["mode"] = static_cast<float>(CDlgChessWZSetting::modeOfStatus(5));
    ASSERT_TRUE(runBoardDialog(nullptr, 187, fields));
    EXPECT_TRUE(whitePlacing);
    EXPECT_EQ(fields.numbers["mode"], 4.0f);
    // Neither "clear" nor "addArray" was in the request, yet both come back after OK: 1 for the
    // clicked box and 0 for the untouched one.
    EXPECT_EQ(fields.numbers["clear"], 1.0f);
    EXPECT_EQ(fields.numbers["addArray"], 0.0f);
}

TEST_F(GameDialogs, NewGameUncheckedAnswersNoNewGame) {
    then([&](HWND dialog) {
        // The box starts ticked, so one click unticks it. OK still answers IDOK, so a caller has
        // to read m_newGame as well as the result.
        click(dialog, ids::kNewGame);
        return confirm(dialog);
    });
    CDlgChessNewGame dialog;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(dialog.m_newGame);
}

TEST_F(GameDialogs, GridRowsAndColumnsLieBetweenOneAndTwenty) {
    struct Case {
        const wchar_t* rows;
        const wchar_t* columns;
        bool taken;
    };
    // 0 and 21 sit just outside the range, 100000 tries the columns field, and 1 with 20 shows
    // that both ends are accepted.
    for (const Case& c : {Case{L"0", L"3", false}, Case{L"21", L"3", false}, Case{L"3", L"100000", false},
                          Case{L"1", L"20", true}}) {
        // Messages pile up across runs, so without this the second refusal would be compared with
        // two texts instead of one.
        messages.clear();
        then([&](HWND dialog) {
            type(dialog, ids::kGridRows, c.rows);
            type(dialog, ids::kGridColumns, c.columns);
            return confirm(dialog);
        });
        CDlgGridCells dialog;
        EXPECT_EQ(dialog.DoModal() == IDOK, c.taken);
        const std::vector<std::wstring> expected =
            c.taken ? std::vector<std::wstring>{} : std::vector<std::wstring>{L"“请填入一个在1和20之间的整数。”"};
        EXPECT_EQ(messages, expected);
    }
}

// A double-click row's request: the four maps under their names, the dialog by id.
struct RowRequest {
    // RowRequest is local to this file, so runBoardDialogFor has to take it as a template argument
    // and reach the fields through these members.
    int id = 0;
    std::map<std::string, float> numbers;
    std::map<std::string, std::string> texts;
    std::map<std::string, GVector3> colours;
    std::map<std::string, LOGFONTA> fonts;
};

TEST_F(GameDialogs, ARowsRequestRunsItsDialogAndTakesTheFieldsBack) {
    std::wstring shown;
    bool showNameChecked = false;
    then([&](HWND dialog) {
        shown = textOf(dialog, ids::kPropName);
        showNameChecked = checked(dialog, ids::kPropShowName);
        return confirm(dialog);
    });
    RowRequest r;
    r.id = 138;
    r.texts["name"] = "AB";
    r.numbers = {{"showName", 0.0f}, {"decimals", 3.0f}};
    ASSERT_TRUE(runBoardDialogFor(nullptr, r));
    EXPECT_EQ(shown, L"AB");
    EXPECT_TRUE(showNameChecked);  // the name shows after OK
    EXPECT_EQ(r.numbers["showName"], 1.0f);
    EXPECT_EQ(r.numbers["decimals"], 3.0f);

    then([](HWND) { return std::optional<intptr_t>(IDCANCEL); });
    RowRequest circle;
    circle.id = 192;
    circle.numbers["range"] = 2;
    EXPECT_FALSE(runBoardDialogFor(nullptr, circle));
    EXPECT_EQ(circle.numbers["range"], 2.0f);
    // No answer is queued for this id: the call must return false without opening a dialog.
    RowRequest unknown;
    unknown.id = 999;
    EXPECT_FALSE(runBoardDialogFor(nullptr, unknown));
    EXPECT_FALSE(isBoardDialog(999));
    EXPECT_TRUE(isBoardDialog(163));  // the number axis
}

}  // namespace
}  // namespace plotwright
