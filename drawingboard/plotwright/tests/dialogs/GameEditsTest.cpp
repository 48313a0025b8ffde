// The game and grid dialogs on real game figures: the dialog typed into as a person does, then the
// figure's state checked and, where it shows the effect, the game played on with clicks.
#include "BoardPage.h"
#include "DialogTest.h"
#include "dialogs/GameDialogs.h"
#include "dialogs/PropertyDialogs.h"

#include "figcore/Arrays.h"
#include "figcore/Games.h"

namespace plotwright {
namespace {

using plotwright_test::BoardPage;

// A board at the origin `h` pixels high, added to the page (which owns it).
template <class Game>
Game* boardOn(BoardPage& page, int h) {
    auto* game = page.add(new Game);
    game->setPoint1(GVector2(0, 0));
    game->setPoint2(GVector2(float(h), float(h)));
    return game;
}

// The click on line crossing (col, row) of a board whose lines are `e` pixels apart.
POINT crossing(int col, int row, int e) { return POINT{(col + 1) * e, (row + 1) * e}; }

class GameEdits : public dialogtest::DialogTest {
protected:
    // The person picks `radio` (0 none), ticks the given checks and presses OK.
    void answerFive(int radio, std::initializer_list<int> ticked) {
        then([this, radio, checks = std::vector<int>(ticked)](HWND dialog) {
            if (radio) click(dialog, radio);
            for (int id : checks) click(dialog, id);
            return confirm(dialog);
        });
    }
    int stones(const GSChessWZ& game) const {
        int n = 0;
        for (int c = 0; c < GSChessWZ::kSize; ++c)
            for (int r = 0; r < GSChessWZ::kSize; ++r) n += game.at(c, r) != 0;
        return n;
    }
    BoardPage page;
};

TEST_F(GameEdits, FiveInARowTakesTheModeTheDialogAnswersAndPlacingKeepsTheBoardUnlessCleared) {
    struct Case {
        int radio;
        bool clear;
        int status, turn;
        bool keepsStone, centreStone;
    };
    const Case cases[] = {
        {ids::kWzBlack, false, 0, 0, false, false},      {ids::kWzWhite, false, 1, 1, false, true},
        {ids::kWzTwo, false, 2, 0, false, false},        {ids::kWzPlaceBlack, false, 4, 0, true, false},
        {ids::kWzPlaceBlack, true, 4, 0, false, false},  {ids::kWzPlaceWhite, false, 5, 0, true, false},
        {ids::kWzPlaceWhite, true, 5, 0, false, false},
    };
    for (const Case& c : cases) {
        auto* game = boardOn<GSChessWZ>(page, 320);
        game->setStatus(4);
        ASSERT_EQ(game->onMouseDown(crossing(2, 3, 20)), 0);  // a black stone set on (2, 3)
        ASSERT_EQ(game->at(2, 3), 1);
        answerFive(c.radio, c.clear ? std::initializer_list<int>{ids::kWzClear} : std::initializer_list<int>{});
        ASSERT_TRUE(editFiveInARow(nullptr, page.document(), *game)) << c.radio;
        EXPECT_EQ(game->getStatus(), c.status) << c.radio << c.clear;
        EXPECT_EQ(game->getTurn(), c.turn) << c.radio << c.clear;
        EXPECT_EQ(game->at(2, 3) == 1, c.keepsStone) << c.radio << c.clear;
        EXPECT_EQ(game->at(7, 7) == 1, c.centreStone) << c.radio << c.clear;
        EXPECT_EQ(stones(*game), int(c.keepsStone) + int(c.centreStone)) << c.radio << c.clear;
        // What the plan says is what the figure now holds.
        const auto plan = CDlgChessWZSetting::planFor(CDlgChessWZSetting::modeOfStatus(c.status), c.clear);
        EXPECT_EQ(plan.turn, game->getTurn());
        EXPECT_EQ(plan.centreStone, game->at(7, 7) == 1);
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(GameEdits, FiveInARowOpensOnTheGamesModeAndCancelLeavesTheGame) {
    auto* game = boardOn<GSChessWZ>(page, 320);
    game->setStatus(5);
    game->onMouseDown(crossing(4, 4, 20));  // a white stone
    bool whitePlacing = false;
    then([&](HWND dialog) {
        whitePlacing = checked(dialog, ids::kWzPlaceWhite);
        click(dialog, ids::kWzTwo);
        click(dialog, ids::kWzClear);
        return std::optional<intptr_t>(IDCANCEL);
    });
    EXPECT_FALSE(editFiveInARow(nullptr, page.document(), *game));
    EXPECT_TRUE(whitePlacing);
    EXPECT_EQ(game->getStatus(), 5);
    EXPECT_EQ(game->at(4, 4), 2);
}

TEST_F(GameEdits, AfterTheDialogTheGameIsPlayedInItsNewMode) {
    auto* game = boardOn<GSChessWZ>(page, 320);
    // Two players: black, then white.
    answerFive(ids::kWzTwo, {});
    ASSERT_TRUE(editFiveInARow(nullptr, page.document(), *game));
    EXPECT_EQ(game->onMouseDown(crossing(1, 1, 20)), 0);
    EXPECT_EQ(game->onMouseDown(crossing(2, 2, 20)), 0);
    EXPECT_EQ(game->at(1, 1), 1);
    EXPECT_EQ(game->at(2, 2), 2);
    EXPECT_EQ(game->onMouseDown(crossing(2, 2, 20)), 2);

    // Playing white against the program: the program opened on the centre and answers the click.
    answerFive(ids::kWzWhite, {});
    ASSERT_TRUE(editFiveInARow(nullptr, page.document(), *game));
    EXPECT_EQ(game->at(1, 1), 0);
    EXPECT_EQ(stones(*game), 1);
    EXPECT_EQ(game->onMouseDown(crossing(0, 0, 20)), 0);
    EXPECT_EQ(game->at(0, 0), 2);
    EXPECT_EQ(stones(*game), 3);

    // Placing white on the kept board: a click sets a white stone, a second takes it off.
    answerFive(ids::kWzPlaceWhite, {});
    ASSERT_TRUE(editFiveInARow(nullptr, page.document(), *game));
    EXPECT_EQ(stones(*game), 3);
    game->onMouseDown(crossing(10, 10, 20));
    EXPECT_EQ(game->at(10, 10), 2);
    game->onMouseDown(crossing(10, 10, 20));
    EXPECT_EQ(game->at(10, 10), 0);
}

TEST_F(GameEdits, TheStoneArrayIsAddedOnlyForAGameWithStones) {
    auto* game = boardOn<GSChessWZ>(page, 320);
    const size_t before = page.document().getShapeList().size();
    answerFive(ids::kWzPlaceBlack, {ids::kWzArray});
    ASSERT_TRUE(editFiveInARow(nullptr, page.document(), *game));
    EXPECT_EQ(page.document().getShapeList().size(), before);  // no stones: no array

    game->onMouseDown(crossing(3, 3, 20));
    game->onMouseDown(crossing(5, 4, 20));
    answerFive(0, {ids::kWzArray});  // the mode stays placing black
    ASSERT_TRUE(editFiveInARow(nullptr, page.document(), *game));
    ASSERT_EQ(page.document().getShapeList().size(), before + 1);
    auto* array = dynamic_cast<GSArrayChess*>(page.document().getShapeList().back());
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->getLittleList().size(), 2u);
    EXPECT_EQ(array->getCountX(), 3);
    EXPECT_EQ(array->getCountY(), 2);
    EXPECT_EQ(array->getRect().left, game->getRect().right);
    EXPECT_EQ(game->at(3, 3), 1);  // placing without "清空" keeps the stones the array copied
}

TEST_F(GameEdits, ANewGameRestartsGoAndChessOnlyWhenChecked) {
    auto* go = boardOn<GSChessWQ>(page, 400);
    ASSERT_EQ(go->onMouseDown(crossing(3, 3, 20)), 0);
    then([&](HWND dialog) {
        click(dialog, ids::kNewGame);  // unchecked
        return confirm(dialog);
    });
    ASSERT_TRUE(editNewGame(nullptr, *go));
    EXPECT_EQ(go->at(3, 3), 1);
    EXPECT_EQ(go->getTurn(), 1);

    then([&](HWND dialog) { return confirm(dialog); });
    ASSERT_TRUE(editNewGame(nullptr, *go));
    EXPECT_EQ(go->at(3, 3), 0);
    EXPECT_EQ(go->getTurn(), 0);
    EXPECT_EQ(go->onMouseDown(crossing(3, 3, 20)), 0);
    EXPECT_EQ(go->at(3, 3), 1);  // black plays first again

    auto* chess = boardOn<GSChessXQ>(page, 440);  // points 40 pixels apart
    const int soldier = chess->at(0, 6);
    ASSERT_NE(soldier, 0);
    ASSERT_EQ(chess->onMouseDown(crossing(0, 6, 40)), 0);  // red chooses its soldier
    ASSERT_EQ(chess->onMouseDown(crossing(0, 5, 40)), 0);  // and moves it on
    ASSERT_EQ(chess->at(0, 5), soldier);
    then([&](HWND dialog) { return confirm(dialog); });
    ASSERT_TRUE(editGameFigure(nullptr, page.document(), *chess));
    EXPECT_EQ(chess->at(0, 5), 0);
    EXPECT_EQ(chess->at(0, 6), soldier);
    EXPECT_EQ(chess->getState(), 0);
    EXPECT_EQ(captions, (std::vector<std::wstring>{L"棋局设置", L"棋局设置", L"棋局设置"}));
}

TEST_F(GameEdits, TheGridTakesTheTypedSizeAndContainerFlagAndRefusesAnOutOfRangeSize) {
    auto* grid = page.add(new GSJiuGongGe);
    grid->setPoint1(GVector2(0, 0));
    grid->setPoint2(GVector2(300, 300));
    std::wstring rowsShown, columnsShown;
    then([&](HWND dialog) {
        rowsShown = textOf(dialog, ids::kGridRows);
        columnsShown = textOf(dialog, ids::kGridColumns);
        type(dialog, ids::kGridRows, L"4");
        type(dialog, ids::kGridColumns, L"5");
        click(dialog, ids::kGridContainer);
        return confirm(dialog);
    });
    ASSERT_TRUE(editGridCells(nullptr, *grid));
    EXPECT_EQ(rowsShown, L"2");
    EXPECT_EQ(columnsShown, L"3");
    EXPECT_EQ(grid->getCol(), 4);
    EXPECT_EQ(grid->getRow(), 5);
    EXPECT_EQ(grid->getCells().size(), 20u);
    EXPECT_EQ(grid->getGroupT(), 0);

    then([&](HWND dialog) {
        type(dialog, ids::kGridRows, L"21");
        return confirm(dialog);
    });
    EXPECT_TRUE(editGameFigure(nullptr, page.document(), *grid));  // run, the refusal cancelled
    EXPECT_EQ(grid->getCol(), 4);
    EXPECT_EQ(grid->getCells().size(), 20u);
    EXPECT_EQ(messages, (std::vector<std::wstring>{L"“请填入一个在1和20之间的整数。”"}));
}

TEST_F(GameEdits, APieceTakesItsNameAndBothColours) {
    auto* piece = page.add(new GSXQChess);
    piece->setXQText("\xb3\xb5");  // "车" in the board's code page
    piece->setColor(GVector3(1, 0, 0));
    std::wstring shown;
    colourAnswer = RGB(0, 0, 255);
    then([&](HWND dialog) {
        shown = textOf(dialog, ids::kPieceName);
        type(dialog, ids::kPieceName, L"马");
        click(dialog, ids::kPieceColour2);
        return confirm(dialog);
    });
    ASSERT_TRUE(editFigureProperties(nullptr, page.document(), *piece, 0, nullptr));
    EXPECT_EQ(shown, L"车");
    EXPECT_STREQ(piece->getText(), "\xc2\xed");  // "马"
    EXPECT_EQ(piece->getColor(), GVector3(1, 0, 0));
    EXPECT_EQ(piece->getBackColor(), GVector3(0, 0, 1));
    // The colour buttons offer the stored colour in 0-255.
    ASSERT_EQ(colourOffered.size(), 1u);
    EXPECT_EQ(colourOffered[0], RGB(255, 255, 255));

    then([](HWND) { return std::optional<intptr_t>(IDCANCEL); });
    EXPECT_FALSE(editChessPiece(nullptr, *piece));
    EXPECT_STREQ(piece->getText(), "\xc2\xed");
}

}  // namespace
}  // namespace plotwright
