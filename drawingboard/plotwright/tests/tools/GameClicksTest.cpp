// Games and puzzles on a real board, played as a person plays them: clicks on the playable part go to
// the game with an undo snapshot first and the board's message for the answer; a click on the frame
// selects like any figure; texts dragged over a puzzle's cell drop into it and leave it when dragged out.
#include <figcore/Annotations.h>
#include <figcore/GRedoUndo.h>
#include <figcore/GShapeMgr.h>
#include <figcore/Games.h>

#include <string>
#include <vector>

#include "BoardFixture.h"
#include "tools/Tools.h"

namespace {

using boardtest::BoardTest;

class GameClicks : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        AnswerModals([this](osui::ModalRequest& r) -> std::optional<intptr_t> {
            boxes.push_back(r.text);
            return IDOK;
        });
    }
    CSKView& Open() {
        CSKView& view = Board();
        view.scene.setShowGridXY(false);
        view.scene.setShowGridXZ(false);
        view.axisOnChanging = false;  // the handle would sit over the figures and take the presses
        return view;
    }
    // A game of `type` over the corners, made in the board's GL context (its glyphs are GL lists).
    template <class Game>
    Game* AddGame(CSKView& view, int type, float x0, float y0, float x1, float y1) {
        view.scene.makeCurrent();
        auto* game = static_cast<Game*>(GShape::createShape(type));
        game->setPoint1(GVector2(x0, y0));
        game->setPoint2(GVector2(x1, y1));
        view.scene.releaseCurrent();
        view.curPage->addShape(game, false);
        return game;
    }
    POINT At(CSKView& view, int x, int y) { return wbtesting::Input::ClientPoint(view.m_hWnd, x, y); }
    // A person's presses are apart in time: none of them makes a double-click with the one before.
    void Click(CSKView& view, int x, int y) {
        Advance(1000);
        wbtesting::Input::Click(At(view, x, y));
    }
    void Drag(CSKView& view, int x0, int y0, int x1, int y1) {
        Advance(1000);
        wbtesting::Input::Drag(At(view, x0, y0), At(view, x1, y1));
    }
    size_t Snapshots(CSKView& view) { return view.curPage->getUndoRedo()->undoCount(); }
    std::vector<std::wstring> boxes;
};

// Go at (100, 50), 380 pixels high: lines 19 pixels apart, the point (c, r) at 100 + 19 (c + 1).
constexpr int kGoLeft = 100, kGoTop = 50, kGoCell = 19;
POINT goPoint(int col, int row) { return POINT{kGoLeft + kGoCell * (col + 1), kGoTop + kGoCell * (row + 1)}; }

TEST_F(GameClicks, GoTakesAStonePerClickEachAfterASnapshotAndShowsNoMessage) {
    CSKView& view = Open();
    auto* go = AddGame<GSChessWQ>(view, 97, kGoLeft, kGoTop, kGoLeft + 380, kGoTop + 380);
    const size_t before = Snapshots(view);
    Click(view, goPoint(3, 3).x, goPoint(3, 3).y);
    Click(view, goPoint(4, 3).x, goPoint(4, 3).y);
    EXPECT_EQ(go->at(3, 3), 1);
    EXPECT_EQ(go->at(4, 3), 2);
    EXPECT_EQ(Snapshots(view), before + 2);
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(go->getSelected());  // a move is no selection
    EXPECT_EQ(view.tool.subMode, 0);
    // Kept: a click inside the board but past its last line plays nothing, and the snapshot is taken.
    Click(view, kGoLeft + 372, kGoTop + 200);
    EXPECT_EQ(Snapshots(view), before + 3);
    EXPECT_EQ(go->getTurn(), 0);
    int stones = 0;
    for (int c = 0; c < GSChessWQ::kSize; ++c)
        for (int r = 0; r < GSChessWQ::kSize; ++r) stones += go->at(c, r) != 0;
    EXPECT_EQ(stones, 2);
    // The first undo only goes back over that click; the next takes the last stone off.
    auto undo = [&] {
        EXPECT_TRUE(view.curPage->getUndoRedo()->unDo());
        view.forgetFigures();
        return static_cast<GSChessWQ*>(view.curPage->getShapeList().back());
    };
    EXPECT_EQ(undo()->at(4, 3), 2);
    GSChessWQ* restored = undo();
    EXPECT_EQ(restored->at(3, 3), 1);
    EXPECT_EQ(restored->at(4, 3), 0);
}

TEST_F(GameClicks, AClickOnAGamesFrameSelectsItLikeAnyFigure) {
    CSKView& view = Open();
    auto* go = AddGame<GSChessWQ>(view, 97, kGoLeft, kGoTop, kGoLeft + 380, kGoTop + 380);
    const size_t before = Snapshots(view);
    Click(view, kGoLeft + 100, kGoTop);  // the top edge, between its handles
    EXPECT_TRUE(go->getSelected());
    EXPECT_EQ(Snapshots(view), before + 1);
    EXPECT_EQ(go->getTurn(), 0);
    // Dragged by its frame, the board moves.
    Drag(view, kGoLeft + 100, kGoTop, kGoLeft + 140, kGoTop + 20);
    EXPECT_EQ(go->getRect().left, kGoLeft + 40);
    EXPECT_EQ(go->getRect().top, kGoTop + 20);
}

// Chinese chess at (100, 20), 440 pixels high: points 40 pixels apart; red (ranks 5-9) chooses first.
POINT chessPoint(int x, int y) { return POINT{100 + 40 * (x + 1), 20 + 40 * (y + 1)}; }

TEST_F(GameClicks, ChineseChessSaysWhoseMoveItIsAndRefusesWrongMoves) {
    CSKView& view = Open();
    auto* chess = AddGame<GSChessXQ>(view, 98, 100, 20, 540, 460);
    struct Step {
        POINT at;
        const wchar_t* box;  // null: no message
    } steps[] = {
        {chessPoint(0, 0), L"该红棋走子"},  // a black chariot while red is to choose
        {chessPoint(0, 9), nullptr},        // red's chariot chosen
        {chessPoint(1, 8), L"走法不对"},    // a chariot does not go aslant
        {chessPoint(0, 8), nullptr},        // one point forward
        {chessPoint(0, 8), L"该黑方走棋"},  // red again while black is to choose
    };
    const size_t before = Snapshots(view);
    for (const Step& s : steps) {
        boxes.clear();
        Click(view, s.at.x, s.at.y);
        EXPECT_EQ(boxes, s.box ? std::vector<std::wstring>{s.box} : std::vector<std::wstring>{}) << s.at.x << "," << s.at.y;
    }
    EXPECT_EQ(chess->at(0, 8), 8);  // the red chariot moved
    EXPECT_EQ(chess->at(0, 9), 0);
    EXPECT_EQ(chess->getState(), 1);
    EXPECT_EQ(Snapshots(view), before + std::size(steps));
}

// Five in a row at (100, 50), 320 pixels high: lines 20 pixels apart.
POINT fivePoint(int col, int row) { return POINT{100 + 20 * (col + 1), 50 + 20 * (row + 1)}; }

TEST_F(GameClicks, FiveInARowShowsTakenPointsAndTheWinner) {
    struct Case {
        int turn;        // 0 black to play, 1 white
        const wchar_t* winner;
    } cases[] = {{0, L"黑棋胜!"}, {1, L"白棋胜!"}};
    for (const Case& c : cases) {
        CSKView& view = Open();
        auto* five = AddGame<GSChessWZ>(view, 99, 100, 50, 420, 370);
        five->setStatus(2);  // two players
        five->setTurn(c.turn);
        for (int col = 0; col < 4; ++col) five->put(col, 5, c.turn + 1);
        boxes.clear();
        Click(view, fivePoint(0, 5).x, fivePoint(0, 5).y);
        EXPECT_EQ(boxes, std::vector<std::wstring>{L"已经有子"});
        Click(view, fivePoint(4, 5).x, fivePoint(4, 5).y);
        EXPECT_EQ(boxes.back(), c.winner);
        EXPECT_EQ(five->getStatus(), 3);
        facade.reset();
        RunUntilIdle();
    }
}

TEST_F(GameClicks, AgainstTheProgramEveryStoneIsAnsweredWithoutAMessage) {
    CSKView& view = Open();
    auto* five = AddGame<GSChessWZ>(view, 99, 100, 50, 420, 370);
    Click(view, fivePoint(7, 7).x, fivePoint(7, 7).y);
    EXPECT_EQ(five->at(7, 7), 1);
    int white = 0;
    for (int c = 0; c < GSChessWZ::kSize; ++c)
        for (int r = 0; r < GSChessWZ::kSize; ++r) white += five->at(c, r) == 2;
    EXPECT_EQ(white, 1);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(GameClicks, ATextDraggedOverACellDropsIntoItAndLeavesWhenDraggedOut) {
    CSKView& view = Open();
    auto* grid = AddGame<GSJiuGongGe>(view, 101, 300, 100, 600, 300);
    grid->setSizeValue(2, 3);  // cells of 100 x 100
    GSText* text = view.addTextAt("7", 60, 400);
    ASSERT_NE(text, nullptr);
    const RECT at = text->getRect();
    const int x = (at.left + at.right) / 2, y = (at.top + at.bottom) / 2;
    Drag(view, x, y, 550, 250);  // into cell 5, the last of the second row
    ASSERT_TRUE(grid->holds(text));
    EXPECT_EQ(grid->getCells()[5].text, text);
    EXPECT_EQ(text->getJiuGongGe(), grid);
    const RECT in = text->getRect();
    EXPECT_NEAR((in.left + in.right) / 2, 550, 1);  // centred in its cell
    EXPECT_NEAR((in.top + in.bottom) / 2, 250, 1);
    // Out again onto empty space: the cell and the text forget each other.
    Drag(view, 550, 250, 100, 420);
    EXPECT_FALSE(grid->holds(text));
    EXPECT_EQ(text->getJiuGongGe(), nullptr);
    // So the puzzle can go before the text without leaving it a freed puzzle (ASan watches).
    view.curPage->deleteShape(grid);
    view.forgetFigures();
    view.curPage->deleteShape(text);
    view.forgetFigures();
    EXPECT_TRUE(view.curPage->getShapeList().empty());
}

TEST_F(GameClicks, AChessPieceDropsOntoABoardPictureAndATextNotOnACellStaysFree) {
    CSKView& view = Open();
    auto* board = AddGame<GSXQBoard>(view, 103, 100, 20, 540, 460);  // points 40 pixels apart
    GSText* text = view.addTextAt("x", 20, 465);
    const RECT at = text->getRect();
    // Released on the board's frame: no cell, the text stays where it was dragged.
    Drag(view, (at.left + at.right) / 2, (at.top + at.bottom) / 2, 100, 240);
    EXPECT_FALSE(board->holds(text));
    // On the point (2, 3): cell 2 + 9 * 3.
    const RECT moved = text->getRect();
    Drag(view, (moved.left + moved.right) / 2, (moved.top + moved.bottom) / 2, 100 + 40 * 3, 20 + 40 * 4);
    ASSERT_TRUE(board->holds(text));
    bool inCell = false;
    for (const auto& cell : board->getCells()) inCell |= cell.text == text && cell.number == 2 + 9 * 3;
    EXPECT_TRUE(inCell);
}

}  // namespace
