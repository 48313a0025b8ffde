#pragma once
// The game and grid dialogs a double-click opens: plain dialogs (fields in, OK, fields out), and an
// edit per game figure that fills its dialog from the figure, runs it and applies it on OK. No undo
// snapshot is taken; the caller redraws.
#include <string>

#include "dialogs/BoardDialog.h"
#include "numerant/Vector.h"

class GShape;
class GShapeMgr;
class GSChessWQ;
class GSChessWZ;
class GSChessXQ;
class GSJiuGongGe;
class GSXQChess;

namespace plotwright {

// "棋局设置" of Go and Chinese chess.
class WB_EXPORT CDlgChessNewGame : public CBoardDialog {
public:
    CDlgChessNewGame();
    bool m_newGame = true;

protected:
    void exchange(DataExchange& dx) override;
};

// "棋局设置" of five in a row: 0, 1 play the computer with black or white, 2 two players, 3, 4 place
// black or white stones.
class WB_EXPORT CDlgChessWZSetting : public CBoardDialog {
public:
    CDlgChessWZSetting();
    int m_mode = -1;  // filled by the opener
    bool m_addArray = false;
    bool m_clear = false;

    // The mode a game's status opens with: 1 → 1, 2 → 2, 4 → 3, 5 → 4, any other → 0.
    static int modeOfStatus(int status);
    // What OK does to the game in a mode: a new game or not, its status, turn value and whether a
    // black stone goes on the centre cell (7, 7). Placing modes keep the board unless "清空".
    struct Plan {
        bool newGame;
        int status;
        int turn;
        bool centreStone;
        bool operator==(const Plan&) const = default;
    };
    static Plan planFor(int mode, bool clear);
    // The plan carried out on the game: a new game when it says so, then the status (which sets the
    // turn and, for 1, the centre stone).
    static void apply(GSChessWZ& game, const Plan& plan);

protected:
    void exchange(DataExchange& dx) override;
};

// "棋子属性".
class WB_EXPORT CDlgXQChessProperty : public CBoardDialog {
public:
    CDlgXQChessProperty();
    std::string m_name;
    GVector3 m_colour1{0, 0, 0}, m_colour2{0, 0, 0};

protected:
    void exchange(DataExchange& dx) override;
};

// "宫格属性": rows and columns 1 to 20.
class WB_EXPORT CDlgGridCells : public CBoardDialog {
public:
    CDlgGridCells();
    int m_rows = 3, m_columns = 3;
    bool m_textContainer = true;

protected:
    void exchange(DataExchange& dx) override;
};

// The edits a double-click runs; each answers true when its dialog ended with OK.
// Go and Chinese chess: "新局开始" checked starts a new game; unchecked leaves the game as it is.
WB_EXPORT bool editNewGame(CWnd* owner, GSChessWQ& game);
WB_EXPORT bool editNewGame(CWnd* owner, GSChessXQ& game);
// Five in a row: the mode opens from the game's status; on OK "添加摆子阵列图形" adds the stones as a
// counting chess array (kind 102) to `page` when the game has stones, then the mode's plan is applied.
WB_EXPORT bool editFiveInARow(CWnd* owner, GShapeMgr& page, GSChessWZ& game);
// A chess piece: its name, its colour and its disc colour.
WB_EXPORT bool editChessPiece(CWnd* owner, GSXQChess& piece);
// The grid puzzle: rows, columns (only ever added by the grid) and whether it takes texts.
WB_EXPORT bool editGridCells(CWnd* owner, GSJiuGongGe& grid);
// The game or grid dialog of `figure`'s kind (97, 98, 99, 101, 104), if it has one: whether one was run.
WB_EXPORT bool editGameFigure(CWnd* owner, GShapeMgr& page, GShape& figure);

namespace ids {
inline constexpr int kNewGame = 1046;
inline constexpr int kWzBlack = 1020, kWzWhite = 1050, kWzTwo = 1022, kWzPlaceBlack = 1023, kWzPlaceWhite = 1054,
                     kWzArray = 1046, kWzClear = 1027;
inline constexpr int kPieceName = 1003, kPieceColour1 = 1000, kPieceColour2 = 1012;
inline constexpr int kGridRows = 1003, kGridColumns = 1056, kGridContainer = 1046;
}  // namespace ids

}  // namespace plotwright
