#pragma once
// The dialog and panel families behind the pointer tools' double-click: the editors the tools' rows
// hand their requests to (a dialog run on the request's fields, a panel of the table opened on the
// request's figure), and the rows of the game figures, which fill, run and apply their dialogs
// themselves (`editGameFigure`).
#include "plotwright/BoardExtensions.h"

namespace plotwright {

// Installs the editors (unless others than the default ones are installed) and registers the game rows (2 chess piece, 7 grid puzzle,
// 8 Go and Chinese chess, 9 five in a row) on `extensions`.
void registerBoardEditors(BoardExtensions& extensions);

}  // namespace plotwright
