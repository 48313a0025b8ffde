#include "dialogs/GameDialogs.h"

#include "dialogs/BoardMessages.h"

namespace plotwright {
namespace {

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

}  // namespace

CDlgChessNewGame::CDlgChessNewGame() : CBoardDialog(188, newGameLayout) {}

void CDlgChessNewGame::exchange(DataExchange& dx) { dx.check(ids::kNewGame, m_newGame); }

CDlgChessWZSetting::CDlgChessWZSetting() : CBoardDialog(187, wzLayout) {}

void CDlgChessWZSetting::exchange(DataExchange& dx) {
    dx.radio({ids::kWzBlack, ids::kWzWhite, ids::kWzTwo, ids::kWzPlaceBlack, ids::kWzPlaceWhite}, m_mode);
    dx.check(ids::kWzArray, m_addArray);
    dx.check(ids::kWzClear, m_clear);
}

int CDlgChessWZSetting::modeOfStatus(int status) {
    switch (status) {
        case 1: return 1;
        case 2: return 2;
        case 4: return 3;
        case 5: return 4;
        default: return 0;
    }
}

CDlgChessWZSetting::Plan CDlgChessWZSetting::planFor(int mode, bool clear) {
    switch (mode) {
        case 1: return {true, 1, 1, true};
        case 2: return {true, 2, 0, false};
        case 3: return {clear, 4, 0, false};
        case 4: return {clear, 5, 0, false};
        default: return {true, 0, 0, false};
    }
}

CDlgXQChessProperty::CDlgXQChessProperty() : CBoardDialog(189, pieceLayout) {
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

}  // namespace plotwright
