#pragma once
// Filling recorded commands while an edit happens, and applying them to a page again on undo and redo.
#include "Selection.h"
#include "interfaces/Commands.h"
#include "interfaces/Docvault.h"

namespace hubcore {

// One-shot records filled from an object: a new object (3), a group (8, 9), an ungroup (10) or a link
// (16, 17, 18; `firstLink` the target before the change, `firstShortcut` the object's shortcut before a
// change made through it, kind 0 for none). 0 filled, -1 nothing to record.
int32_t RecordCommand(IDrawPage* page, ICommandObject* command, IGraphicObject* object,
                      const ShapeLinkRecord* firstLink, const ShortcutInfo* firstShortcut = nullptr);

// A group (8, 9) of that object; `places` (may be null) are where its members lay on the page before it
// took them, kept so that undoing the group puts each back at its own place. 0 filled, -1 nothing to record.
int32_t RecordGroup(ICommandObject* command, IGraphicObject* group, const PlaceMap* places);

// Commands that span a press, moves and a release: a transform (5, with its values and ids) or a point
// edit of a link shape or triangle (16, 19, with the shape's id first in `ids`).
int32_t BeginCommand(IDrawPage* page, ICommandObject* command, TransformValues* values, const IdList& ids);
int32_t UpdateCommand(TransformValues* values, IDrawPage* page, ICommandObject* command, const IdList& ids);
// -1 when the drag changed nothing (the caller drops the command).
int32_t EndCommand(const IdList& ids, TransformValues* endValues, ICommandObject* command, IDrawPage* page);

// Edits carried out and recorded in one step; `dirty` receives the area they changed. A delete or paste
// without a command (no command factory) is carried out unrecorded.
int32_t RecordLock(IGraphicObject* object, RECT* dirty, ICommandObject* command, int32_t lock);
// `memberPlaces`: where the members of a selection group being deleted lay before it took them.
int32_t RecordDelete(ICommandObject* command, IDrawPage* page, RECT* dirty, const IdList& ids,
                     const PlaceMap* memberPlaces = nullptr);
int32_t RecordOrder(ICommandObject* command, IDrawPage* page, const IdList& ids, bool toTop, RECT* dirty);
// An eraser's release: `taken` leave the page, strokes erased away too; -1 when nothing changed.
int32_t RecordErase(ICommandObject* command, IDrawPage* page, const IdList& touched, const IdList& taken,
                    const GraphicObjectList& before, RECT* dirty);
int32_t RecordPaste(ICommandObject* command, const GraphicObjectList& objects, RECT* dirty, IDrawPage* page);

// 0 done (dirty: the area that changed), -1 when the command holds nothing or the page is missing.
int32_t UndoCommand(IDrawPage* page, ICommandObject* command, IGraphicFactory* factory, RECT* dirty);
int32_t RedoCommand(IDrawPage* page, ICommandObject* command, IGraphicFactory* factory, RECT* dirty);

// The ids of the objects a command changes (as recorded; a group's members too).
IdList CommandIds(ICommandObject* command);

// A user group of those members under that id (on top, or with `atMembers` where the lowest of them lay),
// and its dissolving (the members take the group's place); -1 when nothing changed.
int32_t RegroupAs(IDrawPage* page, IGraphicFactory* factory, const IdList& ids, int32_t id, RECT* dirty,
                  bool atMembers = false);
// `children` (may be null) receives the group's members, which stay on the page.
int32_t UngroupById(IDrawPage* page, int32_t id, RECT* dirty, GraphicObjectList* children = nullptr);
// Members on the page go back to their places (by member id; positions before the group took them), in
// ascending order; a member without a place stays where it is.
void ReturnToPlaces(IDrawPage* page, const GraphicObjectList& members, const PlaceMap& places, RECT* dirty);
// Dissolves the group of that id, its members back at their places; -1 when it is not on the page.
int32_t DissolveToPlaces(IDrawPage* page, int32_t id, const PlaceMap& places, RECT* dirty);

}  // namespace hubcore
