#pragma once
// Applying recorded commands to a page again: the undo and redo of each command type.
#include "interfaces/Commands.h"
#include "interfaces/Docvault.h"

namespace hubcore {

// 0 done (dirty: the area that changed), -1 when the command holds nothing or the page is missing.
int32_t UndoCommand(IDrawPage* page, ICommandObject* command, IGraphicFactory* factory, RECT* dirty);
int32_t RedoCommand(IDrawPage* page, ICommandObject* command, IGraphicFactory* factory, RECT* dirty);

}  // namespace hubcore
