#pragma once
// Operations on the objects of a selection: its first object, handle drags, transforms, and the
// temporary group a selection of several objects is held as.
#include <unordered_map>

#include "interfaces/Docvault.h"
#include "interfaces/KernelCenter.h"

namespace hubcore {

// Selections at least this wide keep a video upright: it cannot rotate.
inline constexpr int32_t kVideoRotateLimit = 1024;

IGraphicObject* GetFirstFocused(IFocusMgr* focus);
IGraphicGroup* GroupOf(IGraphicObject* object);
// A group that is not a user group: the temporary group of a selection of several objects.
bool IsSelectionGroup(IGraphicObject* object);
// The members of a selection group, else the object itself.
GraphicObjectList MembersOf(IGraphicObject* object);
// The ids of every non-group descendant of a group, depth first; empty for other objects.
IdList LeafIds(IGraphicObject* object);
// The enclosing box of the object's rotated corners.
RECT SelectionBound(IGraphicObject* object);

// A video turns back upright and cannot rotate while its selection is that wide; else it may rotate.
// True when the object may not turn now.
bool ApplyVideoRule(IGraphicObject* object, int32_t selectionWidth);
// A resize handle's drag: where it was pressed, and where the pointer holds the handle (the press point's
// offset from the frame's bottom-right corner, taken at the first move).
struct ResizeDrag {
    POINT from{0, 0};
    bool gripped = false;
    POINT grip{0, 0};
};
// Resizes the selection so that its handle comes under (x, y): the objects take the size change their own
// rules give (the aspect kept or not) and the selection moves by what remains, so the handle stays where
// the pointer holds it. A step the objects refuse (at their smallest or largest size) leaves the selection
// as it is, and the handle waits there until the pointer comes back.
void ResizeFocusByDrag(IFocusMgr* focus, ResizeDrag& drag, int32_t x, int32_t y);
void RotateFocusToPoint(float handleAngle, IFocusMgr* focus, int32_t x, int32_t y);
void TransformFirstFocused(IFocusMgr* focus, float dx, float dy, float sx, float sy, float angle);

// The page's objects of those ids, in the order of the ids (missing ones left out): one pass over the page
// instead of one search per id.
GraphicObjectList ObjectsById(IDrawPage* page, const IdList& ids);
// Takes the objects of those ids off the page (not released), in the order of the ids.
GraphicObjectList TakeObjectsById(IDrawPage* page, const IdList& ids);

// Page positions (in the foreground list) by object id.
using PlaceMap = std::unordered_map<int32_t, int32_t>;
PlaceMap PagePositions(IDrawPage* page);

// 1 when the selection's objects became one temporary group, which the selection then holds; `orderBefore`
// receives the ids of the page's objects in paint order before the group took its members.
int32_t MakeSelectionGroup(IDrawPage* page, IGraphicFactory* factory, IFocusMgr* focus, IdList* orderBefore = nullptr);
// Where the group's members go back to now (by member id, positions on the page without the group and
// its members, for putting them back in ascending order): each right above the nearest object that lay
// below it in `orderThen` and is still on the page (at the bottom when none is), in their order of then;
// objects added since stay above them.
PlaceMap PlacesAmong(IDrawPage* page, const IdList& orderThen, IGraphicObject* group);
void DissolveGroups(IDrawPage* page, bool includeUserGroups);
void DissolveGroup(IGraphicObject* object, IDrawPage* page);
void ApplyGroupTransform(IGraphicObject* group, const GraphicObjectList& children);
// Clones of the members of a selection group as they show (the group's move, scale and turn given to
// them), else a clone of the object; the caller owns them.
GraphicObjectList MemberClones(IGraphicObject* object);

}  // namespace hubcore
