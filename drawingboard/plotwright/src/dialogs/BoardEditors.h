#pragma once
// The dialog and panel families behind the pointer tools' double-click: the editors the tools' rows
// hand their requests to (a dialog run on the request's fields, a panel of the table opened on the
// request's figure). The rows apply what a dialog answers; the game rows are the tools' too.
#include "plotwright/BoardExtensions.h"

namespace plotwright {

// Installs the editors, unless others than the default ones are installed (a test's).
void registerBoardEditors();

}  // namespace plotwright
