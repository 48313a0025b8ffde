/*
 * Reshapes what a focus manager holds, and moves objects between a page and the group that stands
 * for a selection of several. Drags and transforms act through the first focused object, which
 * after grouping is the group itself. MakeSelectionGroup lifts the selected objects off the page
 * into a new group; DissolveGroup does the reverse, giving the children the group's transform and
 * then its place on the page. Undoing a grouping by position needs the order that
 * MakeSelectionGroup recorded, and PlacesAmong must read it while the group still holds its
 * members. Nothing is remembered here between calls: the drag record and the order list belong to
 * the caller.
 */
#include "Selection.h"

#include <cmath>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "Rects.h"

namespace hubcore {

namespace {

constexpr float kDegreesPerRadian = 57.29579f;
constexpr float kSnapDegrees = 5.0f;
constexpr size_t kFewIds = 8;  // up to this many ids are looked up one by one

// Integer division drops the half pixel: a box from 0 to 5 has its centre at 2.
POINT BoundCentre(IGraphicObject* object) {
    RECT b{0, 0, 0, 0};
    object->GetBound(&b, 1);
    return POINT{(b.left + b.right) / 2, (b.top + b.bottom) / 2};
}

// The direction from the centre to the point, degrees clockwise from "up" in 0..360 (y down).
float RotateAngle(POINT centre, float x, float y) {
    // The arguments are swapped against the usual atan2(y, x) so that 0 points up. A point
    // straight right of the centre gives 90, one straight left gives -90, which the next step
    // turns into 270.
    float degrees = std::atan2(x - float(centre.x), float(centre.y) - y) * kDegreesPerRadian;
    if (degrees < 0) degrees += 360.0f;
    return degrees;
}

int32_t ForegroundCount(IDrawPage* page) {
    GraphicObjectList all;
    page->GetForegroundObjects(&all);
    return int32_t(all.size());
}

// The width tested is that of the whole focus rectangle, not of the video alone.
bool VideoRuleForFocus(IFocusMgr* focus, IGraphicObject* first) {
    const RECT frame = focus->GetFocusRect(nullptr);
    return ApplyVideoRule(first, frame.right - frame.left);
}

// The bottom-right corner of the frame a selected object is drawn with: its displayed bound, or for a
// turned object the upright box around its turned corners.
POINT FrameCorner(IGraphicObject* object) {
    RECT b{0, 0, 0, 0};
    object->GetBound(&b, 1);
    const float radians = object->GetAngle() / kDegreesPerRadian;
    const float halfW = float(b.right - b.left) / 2.0f, halfH = float(b.bottom - b.top) / 2.0f;
    // Absolute values let one formula serve all four quadrants. A 100 x 40 box at the origin
    // turned by 90 degrees has c = 0 and s = 1, so its corner is (50 + 20, 20 + 50) = (70, 70).
    const float c = std::fabs(std::cos(radians)), s = std::fabs(std::sin(radians));
    const float cx = float(b.left + b.right) / 2.0f, cy = float(b.top + b.bottom) / 2.0f;
    return POINT{LONG(std::lround(cx + c * halfW + s * halfH)), LONG(std::lround(cy + s * halfW + c * halfH))};
}

POINT Plus(POINT a, POINT b) { return POINT{a.x + b.x, a.y + b.y}; }

}  // namespace

IGraphicObject* GetFirstFocused(IFocusMgr* focus) { return focus ? focus->GetFirst() : nullptr; }

IGraphicGroup* GroupOf(IGraphicObject* object) {
    IGraphicGroup* group = nullptr;
    if (!object || object->GetInterface(L"group", reinterpret_cast<void**>(&group)) != 0) return nullptr;
    return group;
}

bool IsSelectionGroup(IGraphicObject* object) {
    return object && object->IsType(L"group") && GroupOf(object) && object->GetGroupMode() != GROUP_MODE_USER;
}

// The list is a copy of pointers; the members stay in their group, and a null object gives an
// empty list.
GraphicObjectList MembersOf(IGraphicObject* object) {
    GraphicObjectList members;
    if (IsSelectionGroup(object))
        GroupOf(object)->GetObjects(members, 0);
    else if (object)
        members.push_back(object);
    return members;
}

IdList LeafIds(IGraphicObject* object) {
    IdList ids;
    if (IGraphicGroup* group = object && object->IsType(L"group") ? GroupOf(object) : nullptr) group->Ungroup(ids);
    return ids;
}

RECT SelectionBound(IGraphicObject* object) {
    RECT r{0, 0, 0, 0};
    if (object) object->GetSelectionRect(&r);
    return r;
}

// Objects other than videos are left untouched. A width of 1024 already forces the video upright,
// 1023 lets it rotate again.
bool ApplyVideoRule(IGraphicObject* object, int32_t selectionWidth) {
    if (!object || !object->IsType(L"video")) return false;
    const bool upright = selectionWidth >= kVideoRotateLimit;
    if (upright) object->Rotate(-object->GetAngle());
    object->SetRotateEnable(upright ? 0 : 1);
    return upright;
}

void ResizeFocusByDrag(IFocusMgr* focus, ResizeDrag& drag, int32_t x, int32_t y) {
    IGraphicObject* first = GetFirstFocused(focus);
    if (!first) return;
    // Comes before any corner is measured, because turning a video upright moves its frame corner.
    VideoRuleForFocus(focus, first);
    if (!drag.gripped) {
        const POINT corner = FrameCorner(first);
        // Pressed at (205, 103) with the corner at (200, 100), the grip is (5, 3) and stays so for
        // the rest of the drag.
        drag.grip = POINT{drag.from.x - corner.x, drag.from.y - corner.y};
        drag.gripped = true;
    }
    // Measured afresh from the object at each step, so rounding from earlier steps does not add
    // up.
    const POINT handle = Plus(FrameCorner(first), drag.grip);
    const float dx = float(x - handle.x), dy = float(y - handle.y);
    if (dx == 0.0f && dy == 0.0f) return;
    float sx = 0, sy = 0, newSx = 0, newSy = 0;
    first->GetScale(&sx, &sy);
    focus->ResizeBy(dx, dy);
    first->GetScale(&newSx, &newSy);
    // Kept proportions give no size change along the other diagonal; any other unchanged size was refused.
    const bool refused = newSx == sx && newSy == sy && dx + dy != 0.0f;
    // An unchanged scale with dx 5 and dy 3 ends here, before the move below could drag the
    // selection along. With dx 5 and dy -5 the sum is 0, and the selection still moves.
    if (refused) return;
    const POINT now = Plus(FrameCorner(first), drag.grip);
    if (now.x != x || now.y != y) focus->MoveBy(float(x - now.x), float(y - now.y));
}

// The pointer is first turned about the centre by handleAngle, so that a handle away from the top
// can be treated as if it sat there. With 90, a pointer straight left of the centre counts as
// straight up, target 0.
void RotateFocusToPoint(float handleAngle, IFocusMgr* focus, int32_t x, int32_t y) {
    IGraphicObject* first = GetFirstFocused(focus);
    if (!first) return;
    const POINT c = BoundCentre(first);
    const float radians = handleAngle / kDegreesPerRadian;
    const float dx = float(x - c.x), dy = float(y - c.y);
    const float turnedX = float(c.x) + std::cos(radians) * dx - std::sin(radians) * dy;
    const float turnedY = float(c.y) + std::cos(radians) * dy + std::sin(radians) * dx;
    const float target = RotateAngle(c, turnedX, turnedY);
    const float current = first->GetAngle();
    // Close to upright on either side, the object goes exactly upright: a target of 357 is 3
    // degrees away and snaps. Rotate takes a difference, hence the current angle is subtracted in
    // both cases.
    const bool snap = target <= kSnapDegrees || 360.0f - target <= kSnapDegrees;
    focus->Rotate(snap ? -current : target - current);
}

void TransformFirstFocused(IFocusMgr* focus, float dx, float dy, float sx, float sy, float angle) {
    IGraphicObject* first = GetFirstFocused(focus);
    if (!first) return;
    const bool upright = VideoRuleForFocus(focus, first);
    first->ScaleBy(sx, sy);
    first->MoveBy(dx, dy);
    // For a video held upright the angle is dropped, while scale and move still apply.
    if (!upright) first->Rotate(angle);
}

GraphicObjectList ObjectsById(IDrawPage* page, const IdList& ids) {
    GraphicObjectList found;
    if (!page || ids.empty()) return found;
    if (ids.size() <= kFewIds) {
        for (int32_t id : ids)
            if (IGraphicObject* object = page->FindObject(id)) found.push_back(object);
        return found;
    }
    GraphicObjectList all;
    page->GetAllObjects(&all, false);
    std::unordered_map<int32_t, IGraphicObject*> byId;
    // If two objects share an id, emplace keeps the first one.
    for (IGraphicObject* object : all) byId.emplace(object->GetID(), object);
    for (int32_t id : ids)
        if (auto it = byId.find(id); it != byId.end()) found.push_back(it->second);
    return found;
}

// Many objects leave a page without media in one pass (the page's list is taken and the others put back in
// their order); otherwise one by one.
GraphicObjectList TakeObjectsById(IDrawPage* page, const IdList& ids) {
    GraphicObjectList taken;
    if (!page || ids.empty()) return taken;
    if (ids.size() <= kFewIds || page->HasMediaObjects()) {
        for (int32_t id : ids)
            if (IGraphicObject* object = page->RemoveObject(id)) taken.push_back(object);
        return taken;
    }
    const std::unordered_set<int32_t> wanted(ids.begin(), ids.end());
    GraphicObjectList all, kept;
    // This empties the foreground list, so whatever is not taken has to go back through `kept`.
    page->TakeForegroundObjects(&all);
    std::unordered_map<int32_t, IGraphicObject*> byId;
    for (IGraphicObject* object : all) {
        if (wanted.count(object->GetID()) && !byId.count(object->GetID()))
            byId.emplace(object->GetID(), object);
        else
            kept.push_back(object);
    }
    page->AddObjects(&kept);
    for (int32_t id : ids)
        if (auto it = byId.find(id); it != byId.end()) taken.push_back(it->second);
    return taken;
}

PlaceMap PagePositions(IDrawPage* page) {
    GraphicObjectList all;
    page->GetForegroundObjects(&all);
    PlaceMap positions;
    // The positions hold only until the page's list changes.
    for (size_t i = 0; i < all.size(); ++i) positions.emplace(all[i]->GetID(), int32_t(i));
    return positions;
}

PlaceMap PlacesAmong(IDrawPage* page, const IdList& orderThen, IGraphicObject* group) {
    PlaceMap places;
    if (!page || !GroupOf(group)) return places;
    GraphicObjectList members, now;
    GroupOf(group)->GetObjects(members, 0);
    std::unordered_set<int32_t> memberIds;
    for (IGraphicObject* member : members) memberIds.insert(member->GetID());
    page->GetForegroundObjects(&now);
    std::unordered_set<int32_t> present;
    for (IGraphicObject* object : now) present.insert(object->GetID());
    std::unordered_map<int32_t, IdList> above;  // object id (-1: the bottom) -> the members right above it
    int32_t below = -1;
    // Objects no longer on the page are passed over, so a member attaches to the next lower one
    // that remains. With an order then of 1, 2, 3, 4 and members 2 and 4, member 2 is filed above
    // 1 and member 4 above 3.
    for (int32_t id : orderThen) {
        if (memberIds.count(id))
            above[below].push_back(id);
        else if (present.count(id))
            below = id;
    }
    int32_t next = 0;
    // `next` also counts the members already placed, which is why they must be put back in
    // ascending order. In the example above, 2 gets place 1 and 4 gets place 3.
    auto placeAbove = [&](int32_t id) {
        if (auto it = above.find(id); it != above.end())
            for (int32_t member : it->second) places.emplace(member, next++);
    };
    // Members that had nothing remaining below them come first and take the places from 0 up.
    placeAbove(-1);
    for (IGraphicObject* object : now) {
        if (object == group || memberIds.count(object->GetID())) continue;
        ++next;
        placeAbove(object->GetID());
    }
    return places;
}

int32_t MakeSelectionGroup(IDrawPage* page, IGraphicFactory* factory, IFocusMgr* focus, IdList* orderBefore) {
    if (!page || !factory || !focus) return 0;
    GraphicObjectList objects;
    IdList ids;
    focus->GetFocusList(&objects);
    focus->GetFocusIDs(&ids);
    // A single object needs no group; the selection and the page stay as they were.
    if (objects.size() < 2) return 0;
    IGraphicObject* group = factory->Create(L"group", L"");
    if (!group) return 0;
    SIZE size{0, 0};
    page->GetSize(&size);
    group->SetPageRect(0, 0, size.cx, size.cy);
    IGraphicGroup* members = GroupOf(group);
    if (!members) {
        group->Release();
        return 0;
    }
    // Recorded before the members leave the page, as their old places cannot be read afterwards.
    if (orderBefore) {
        GraphicObjectList all;
        page->GetForegroundObjects(&all);
        orderBefore->clear();
        for (IGraphicObject* object : all) orderBefore->push_back(object->GetID());
    }
    // The returned list is not needed: `objects` already holds the pointers that the group
    // receives next.
    TakeObjectsById(page, ids);
    members->AddObjects(objects);
    page->AddObject(group, true);
    focus->ClearFocus();
    focus->AddFocus(group);
    return 1;
}

void DissolveGroups(IDrawPage* page, bool includeUserGroups) {
    if (!page) return;
    GraphicObjectList all;
    page->GetAllObjects(&all, true);
    // Walks a list of its own, since each dissolved group changes the page's. Objects that are not
    // groups are turned away inside DissolveGroup.
    for (IGraphicObject* object : all) {
        const int32_t mode = object->GetGroupMode();
        if (mode == 0 || mode == 1 || (mode == GROUP_MODE_USER && includeUserGroups)) DissolveGroup(object, page);
    }
}

void DissolveGroup(IGraphicObject* object, IDrawPage* page) {
    if (!object || !page || !object->IsType(L"group")) return;
    IGraphicGroup* group = GroupOf(object);
    if (!group) return;
    GraphicObjectList children;
    // With 1 the children leave the group, unlike the 0 used elsewhere, so the failure path below
    // has to add them again.
    group->GetObjects(children, 1);
    if (children.empty()) return;
    // The children take the group's place in the paint order (appended when it lay on top, the usual case).
    const int32_t place = page->GetObjectIndex(object->GetID());
    // Counted while the group is still on the page: at place 4 of 5 objects, 4 + 1 >= 5 means on
    // top.
    const bool onTop = place + 1 >= ForegroundCount(page);
    IGraphicObject* removed = page->RemoveObject(object->GetID());
    if (!removed) {
        group->AddObjects(children);  // not on this page: it keeps its children
        return;
    }
    // Reads the removed group's transform, so the release must come after it.
    ApplyGroupTransform(removed, children);
    removed->Release();
    // For a group at place 2, the first child passes 1, the object just below the gap, and the
    // second passes 2. A group at the bottom starts with -1.
    for (size_t i = 0; i < children.size(); ++i) {
        if (onTop)
            page->AddObject(children[i], false);
        else
            page->InsertObjectAt(place + int32_t(i) - 1, children[i], false);
    }
}

// The group's move, flip, scale and turn given to objects that were its children, about its centre.
void ApplyGroupTransform(IGraphicObject* group, const GraphicObjectList& children) {
    const POINT c = BoundCentre(group);
    float ox = 0, oy = 0, sx = 1, sy = 1;
    int32_t fx = 1, fy = 1;
    group->GetOffset(&ox, &oy);
    group->GetScale(&sx, &sy);
    group->GetFlip(&fx, &fy);
    const float angle = group->GetAngle();
    for (IGraphicObject* child : children) {
        // The offset goes first, so that the child's centre is measured where the group shows it.
        child->MoveBy(ox, oy);
        const POINT cc = BoundCentre(child);
        // Flip mirrors the child in itself; this distance mirrors its position. With the group's
        // centre at 100 and the child's at 80, dx is 40 and the child lands at 120.
        const float dx = fx == -1 ? 2.0f * float(c.x - cc.x) : 0.0f;
        const float dy = fy == -1 ? 2.0f * float(c.y - cc.y) : 0.0f;
        child->Flip(fx, fy);
        child->MoveBy(dx, dy);
        // Scaling precedes the turn because sx and sy run along the unturned axes; after a turn,
        // unequal factors would stretch the child in the wrong direction.
        child->ScaleAbout(float(c.x), float(c.y), sx, sy);
        if (angle != 0.0f) child->RotateAbout(float(c.x), float(c.y), angle);
    }
}

GraphicObjectList MemberClones(IGraphicObject* object) {
    GraphicObjectList clones;
    for (IGraphicObject* member : MembersOf(object))
        if (IGraphicObject* clone = member->Clone()) clones.push_back(clone);
    // Only members taken out of a selection group lack its transform; a clone of the object itself
    // must not receive it a second time.
    if (IsSelectionGroup(object)) ApplyGroupTransform(object, clones);
    return clones;
}

}  // namespace hubcore
