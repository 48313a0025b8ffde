/*
 * Runs the dialog that belongs to a game or grid figure and writes its fields back to the figure.
 * editGameFigure picks the edit function by the figure's type number; that function fills a dialog
 * from the figure, runs it under the owner window and changes the figure only after OK, so a
 * cancelled dialog leaves it as it was. The layout functions build the templates, and each
 * dialog's exchange ties its controls to its members. The five in a row rules come from the tools
 * functions, which this code wraps.
 */
#include "dialogs/GameDialogs.h"

#include "dialogs/BoardMessages.h"
#include "dialogs/BoardPanel.h"
#include "figcore/Arrays.h"
#include "figcore/GShapeMgr.h"
#include "figcore/Games.h"
#include "plotwright/CSKView.h"
#include "tools/Tools.h"

namespace plotwright {
namespace {

// Control ids have to be unique only within one dialog: 1046 is this check box, and also the array
// check box of five in a row and the text container check box of the grid.
DialogTemplate newGameLayout() { return DialogLayout(L"棋局设置").check(ids::kNewGame, L"新局开始").finish(); }

DialogTemplate wzLayout() {
    return DialogLayout(L"棋局设置")
        .radios({{ids::kWzBlack, L"人机对弈(执黑)"},
                 {ids::kWzWhite, L"人机对弈(执白)"},
                 {ids::kWzTwo, L"双人对弈"},
                 {ids::kWzPlaceBlack, L"摆子(执黑)"},
                 {ids::kWzPlaceWhite, L"摆子{执白)"}})
        .check(ids::kWzArray, L"添加摆子阵列图形")
        .check(ids::kWzClear, L"清空")
        .finish();
}

DialogTemplate pieceLayout() {
    return DialogLayout(L"棋子属性")
        .edit(ids::kPieceName, L"名称:")
        .buttons({{ids::kPieceColour1, L"颜色1"}, {ids::kPieceColour2, L"颜色2"}})
        .finish();
}

DialogTemplate gridLayout() {
    return DialogLayout(L"宫格属性")
        .edit(ids::kGridRows, L"行数")
        .edit(ids::kGridColumns, L"列数")
        .check(ids::kGridContainer, L"文本容器")
        .finish();
}

// True means OK was pressed, not that a new game began: with the box unchecked, OK returns true
// and leaves the game alone.
template <class Game>
bool newGameOn(CWnd* owner, Game& game) {
    CDlgChessNewGame dialog;
    if (!dialog.runUnder(owner)) return false;
    if (dialog.m_newGame) game.Init();
    return true;
}

// The stones as a counting array beside the board, added to the page; nothing without stones.
void addStoneArray(GShapeMgr& page, const GSChessWZ& game) {
    // The array has to exist before createArrayChess can fill it, so it is made first and deleted
    // again when that call answers false. Only a filled array reaches the page.
    auto* array = new GSArrayChess;
    if (!game.createArrayChess(array)) {
        delete array;
        return;
    }
    page.addShape(array, false);
}

}  // namespace

CDlgChessNewGame::CDlgChessNewGame() : CBoardDialog(188, newGameLayout) {}

void CDlgChessNewGame::exchange(DataExchange& dx) { dx.check(ids::kNewGame, m_newGame); }

CDlgChessWZSetting::CDlgChessWZSetting() : CBoardDialog(187, wzLayout) {}

void CDlgChessWZSetting::exchange(DataExchange& dx) {
    // The order of this list is the mode number: kWzBlack is 0 and kWzPlaceWhite is 4. Reordering
    // it would change what planFor receives.
    dx.radio({ids::kWzBlack, ids::kWzWhite, ids::kWzTwo, ids::kWzPlaceBlack, ids::kWzPlaceWhite}, m_mode);
    dx.check(ids::kWzArray, m_addArray);
    dx.check(ids::kWzClear, m_clear);
}

int CDlgChessWZSetting::modeOfStatus(int status) { return tools::fiveInARowMode(status); }

// The double-click row's plan, with what its status implies: playing the computer with black (1) moves
// first, on the centre cell.
CDlgChessWZSetting::Plan CDlgChessWZSetting::planFor(int mode, bool clear) {
    const tools::FiveInARowPlan plan = tools::fiveInARowPlan(mode, clear);
    // Status 1 gives turn 1 and a centre stone; every other status gives turn 0 and none.
    const bool computerFirst = plan.status == 1;
    return {plan.newGame, plan.status, computerFirst ? 1 : 0, computerFirst};
}

// Only newGame and status are passed on. The turn and centreStone of the plan are not read here,
// so changing them in a plan has no effect on the game.
void CDlgChessWZSetting::apply(GSChessWZ& game, const Plan& plan) { tools::applyFiveInARowPlan(game, {plan.newGame, plan.status}); }

CDlgXQChessProperty::CDlgXQChessProperty() : CBoardDialog(189, pieceLayout) {
    // The picked colours go straight into the dialog's members, which is why exchange carries only
    // the name. The piece itself gets them in editChessPiece after OK.
    onButton(ids::kPieceColour1, [this] { pickColour(m_hWnd, m_colour1); });
    onButton(ids::kPieceColour2, [this] { pickColour(m_hWnd, m_colour2); });
}

void CDlgXQChessProperty::exchange(DataExchange& dx) { dx.text(ids::kPieceName, m_name); }

CDlgGridCells::CDlgGridCells() : CBoardDialog(186, gridLayout) {}

void CDlgGridCells::exchange(DataExchange& dx) {
    // Bounded, unlike the figure's own setter: a typed 0 or 100000 would make an empty or huge grid.
    dx.integer(ids::kGridRows, m_rows, 1, 20);
    dx.integer(ids::kGridColumns, m_columns, 1, 20);
    dx.check(ids::kGridContainer, m_textContainer);
}

bool editNewGame(CWnd* owner, GSChessWQ& game) { return newGameOn(owner, game); }

bool editNewGame(CWnd* owner, GSChessXQ& game) { return newGameOn(owner, game); }

bool editFiveInARow(CWnd* owner, GShapeMgr& page, GSChessWZ& game) {
    CDlgChessWZSetting dialog;
    dialog.m_mode = CDlgChessWZSetting::modeOfStatus(game.getStatus());
    if (!dialog.runUnder(owner)) return false;
    // The array is made before the plan is applied, because the plan may start a new game and the
    // array has to count the stones that are on the board now.
    if (dialog.m_addArray) addStoneArray(page, game);
    CDlgChessWZSetting::apply(game, CDlgChessWZSetting::planFor(dialog.m_mode, dialog.m_clear));
    return true;
}

bool editChessPiece(CWnd* owner, GSXQChess& piece) {
    CDlgXQChessProperty dialog;
    dialog.m_name = piece.getText();
    dialog.m_colour1 = piece.getColor();
    dialog.m_colour2 = piece.getBackColor();
    if (!dialog.runUnder(owner)) return false;
    // The name is measured and drawn as GL text: in the board scene's context.
    inBoardScene(currentView(), [&] { piece.setXQText(dialog.m_name.c_str()); });
    piece.setColor(dialog.m_colour1);
    piece.setBackColor(dialog.m_colour2);
    return true;
}

bool editGridCells(CWnd* owner, GSJiuGongGe& grid) {
    CDlgGridCells dialog;
    dialog.m_rows = grid.getCol();  // named the other way round: getCol answers the rows
    dialog.m_columns = grid.getRow();
    dialog.m_textContainer = grid.getGroupT() != 0;
    if (!dialog.runUnder(owner)) return false;
    // The rows read through getCol go back as the first argument, so the swap stays inside the
    // getters. A grid whose getCol is 3 and getRow is 4 opens as 3 rows by 4 columns and is set
    // with (3, 4).
    grid.setSizeValue(dialog.m_rows, dialog.m_columns);
    grid.setGroupT(dialog.m_textContainer ? 1 : 0);
    return true;
}

// The result tells whether the figure's kind is handled here. The answer of the edit function is
// dropped, so a cancelled dialog still gives true, and only the default case gives false.
bool editGameFigure(CWnd* owner, GShapeMgr& page, GShape& figure) {
    switch (figure.type()) {
        case 97:
            if (auto* go = dynamic_cast<GSChessWQ*>(&figure)) editNewGame(owner, *go);
            return true;
        case 98:
            if (auto* chess = dynamic_cast<GSChessXQ*>(&figure)) editNewGame(owner, *chess);
            return true;
        case 99:
            if (auto* five = dynamic_cast<GSChessWZ*>(&figure)) editFiveInARow(owner, page, *five);
            return true;
        case 101:
            if (auto* grid = dynamic_cast<GSJiuGongGe*>(&figure)) editGridCells(owner, *grid);
            return true;
        case 104:
            if (auto* piece = dynamic_cast<GSXQChess*>(&figure)) editChessPiece(owner, *piece);
            return true;
        default:
            return false;
    }
}

}  // namespace plotwright
