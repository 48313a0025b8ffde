#include "CommandApply.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Rects.h"
#include "Selection.h"
#include "groundwork/Kernel.h"
#include "interfaces/EventChannels.h"
#include "interfaces/PenShape.h"

namespace hubcore {

namespace {

constexpr float kAnglePositive = 0.00001f;
constexpr float kAngleNegative = -0.000001f;

using Placed = std::vector<std::pair<int32_t, IGraphicObject*>>;  // (position, object)

void Unite(RECT* dirty, IGraphicObject* object) { *dirty = UnionRects(*dirty, RotatedBound(object)); }

IGraphicShape* ShapeOf(IGraphicObject* object) {
    IGraphicShape* shape = nullptr;
    if (!object || object->GetInterface(L"shape", reinterpret_cast<void**>(&shape)) != 0) return nullptr;
    return shape;
}

bool CurrentLink(IGraphicObject* object, ShapeLinkRecord& out) {
    out = ShapeLinkRecord{};
    return object->GetSound(out.units, 0) != 0;
}

IGraphicActive* ActiveOf(IGraphicObject* object) {
    IGraphicActive* active = nullptr;
    return object->GetInterface(L"active", reinterpret_cast<void**>(&active)) == 0 ? active : nullptr;
}

constexpr size_t kFewPlaced = 8;  // up to this many objects are inserted one by one

// The page's list rebuilt in one pass with the objects (sorted by position) where inserting them one by one
// would put them: each at its position, or last when the list is shorter. False, nothing changed, when
// positions repeat or lie below 0 (a record read from a file may hold anything), or media or a player take
// part (the page keeps those apart and insertion does not count them).
bool MergeByPosition(IDrawPage* page, const Placed& sorted) {
    if (page->HasMediaObjects() || sorted.front().first < 0) return false;
    for (size_t i = 0; i < sorted.size(); ++i) {
        IGraphicObject* object = sorted[i].second;
        if ((i > 0 && sorted[i - 1].first == sorted[i].first) || ActiveOf(object) || object->GetPlayerMode())
            return false;
    }
    GraphicObjectList others;
    page->GetForegroundObjects(&others);
    for (IGraphicObject* object : others)
        if (object->GetPlayerMode()) return false;
    others.clear();
    page->TakeForegroundObjects(&others);
    GraphicObjectList merged;
    merged.reserve(others.size() + sorted.size());
    size_t next = 0;
    for (const auto& [position, object] : sorted) {
        while (merged.size() < size_t(position) && next < others.size()) merged.push_back(others[next++]);
        merged.push_back(object);
    }
    merged.insert(merged.end(), others.begin() + std::ptrdiff_t(next), others.end());
    page->AddObjects(&merged);
    return true;
}

// Puts the objects back in ascending order of their positions: each lands at its own position. A position
// read from a record can be anything: none below 0 goes anywhere but the front. Many go back in one pass.
void ReinsertByPosition(IDrawPage* page, Placed placed, RECT* dirty) {
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const bool merged = placed.size() > kFewPlaced && MergeByPosition(page, placed);
    for (auto& [position, object] : placed) {
        if (!merged) page->InsertObjectAt(position > 0 ? position - 1 : -1, object, false);
        Unite(dirty, object);
    }
}

bool Contains(const IdList& ids, int32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

void ReleaseAll(const GraphicObjectList& objects) {
    for (IGraphicObject* object : objects) object->Release();
}

// Takes the objects off the page; media objects are closed and released, never kept. The positions are
// those before any removal, so that putting the kept objects back in ascending order restores the page.
void RemoveObjectsForDelete(IDrawPage* page, IdList& ids, IdList& positions, GraphicObjectList& kept, RECT* dirty,
                            const PlaceMap* memberPlaces = nullptr) {
    const PlaceMap before = PagePositions(page);
    IdList keptIds;
    for (IGraphicObject* object : TakeObjectsById(page, ids)) {
        Unite(dirty, object);
        object->StopSound();
        if (IGraphicActive* active = ActiveOf(object)) {
            active->DestroyPlayer();
            object->Release();
            continue;
        }
        const auto at = before.find(object->GetID());
        keptIds.push_back(object->GetID());
        positions.push_back(at != before.end() ? at->second : 0);
        kept.push_back(object);
    }
    ids = keptIds;
    if (kept.empty() || !IsSelectionGroup(kept.front())) return;
    // A selection group is recorded as its members: at the places they had before it took them when those
    // are known, else one after the other from its position.
    IGraphicObject* group = kept.front();
    const int32_t start = positions.front();
    GraphicObjectList children;
    GroupOf(group)->GetObjects(children, 1);
    ids.clear();
    for (IGraphicObject* child : children) ids.push_back(child->GetID());
    const bool placed = memberPlaces && std::all_of(ids.begin(), ids.end(), [&](int32_t id) {
        return memberPlaces->count(id) != 0;
    });
    positions.clear();
    for (size_t i = 0; i < children.size(); ++i)
        positions.push_back(placed ? memberPlaces->at(ids[i]) : start + int32_t(i));
    ReleaseAll(kept);
    kept = children;
}

// A clone of the object goes onto the page and the object takes its id; false (the clone freed, nothing
// changed) when the page refuses it, as a page whose ids have run out does.
bool AddPastedClone(IDrawPage* page, IGraphicObject* object, bool newId, RECT* dirty) {
    IGraphicObject* clone = object->Clone();
    if (!clone) return false;
    if (!newId) clone->SetID(object->GetID());
    if (page->AddObject(clone, newId) == 0) {
        clone->Release();
        return false;
    }
    if (object->IsType(L"irstest"))
        Util::Event::RaiseEvent(EVENT_EDIT_STATE, reinterpret_cast<uintptr_t>(clone), reinterpret_cast<intptr_t>(object));
    object->SetID(clone->GetID());
    Unite(dirty, clone);
    return true;
}

// -1 when the page took none of them.
int32_t AddPastedClones(IDrawPage* page, const GraphicObjectList& stored, bool newIds, RECT* dirty) {
    bool any = false;
    for (IGraphicObject* object : stored) any = AddPastedClone(page, object, newIds, dirty) || any;
    return any ? 0 : -1;
}

}  // namespace

namespace {

// The page's objects that hold those leaf ids, in the order of the ids: the object of an id, or a group
// (a member that is a group itself) all of whose leaves are among them.
IdList HolderIds(IDrawPage* page, const IdList& ids) {
    const std::unordered_set<int32_t> wanted(ids.begin(), ids.end());
    GraphicObjectList all;
    page->GetAllObjects(&all, false);
    PlaceMap holderOf;  // leaf id -> id of the page object holding it
    for (IGraphicObject* object : all) {
        if (wanted.count(object->GetID())) {
            holderOf.emplace(object->GetID(), object->GetID());
            continue;
        }
        if (!object->IsType(L"group")) continue;
        const IdList leaves = LeafIds(object);
        if (leaves.empty() || !std::all_of(leaves.begin(), leaves.end(), [&](int32_t id) { return wanted.count(id); }))
            continue;
        for (int32_t leaf : leaves) holderOf.emplace(leaf, object->GetID());
    }
    IdList holders;
    std::unordered_set<int32_t> taken;
    for (int32_t id : ids)
        if (auto at = holderOf.find(id); at != holderOf.end() && taken.insert(at->second).second)
            holders.push_back(at->second);
    return holders;
}

}  // namespace

// The group goes on top, or with `atMembers` where the lowest of its members lay.
int32_t RegroupIds(IDrawPage* page, IGraphicObject* group, const IdList& ids, bool atMembers = false) {
    const IdList holders = HolderIds(page, ids);
    int32_t lowest = -1;
    if (atMembers) {
        const PlaceMap positions = PagePositions(page);
        for (int32_t id : holders)
            if (auto at = positions.find(id); at != positions.end() && (lowest < 0 || at->second < lowest))
                lowest = at->second;
    }
    const GraphicObjectList members = TakeObjectsById(page, holders);
    for (IGraphicObject* object : members) object->SetLocked(0);
    IGraphicGroup* container = GroupOf(group);
    if (members.empty() || !container) {
        for (IGraphicObject* object : members) page->AddObject(object, false);
        return -1;
    }
    container->AddObjects(members);
    if (lowest < 0)
        page->AddObject(group, false);
    else
        page->InsertObjectAt(lowest - 1, group, false);
    return 0;
}

IGraphicObject* NewGroup(IGraphicFactory* factory, IDrawPage* page) {
    IGraphicObject* group = factory ? factory->Create(L"group", L"") : nullptr;
    if (!group) return nullptr;
    SIZE size{0, 0};
    page->GetSize(&size);
    group->SetPageRect(0, 0, size.cx, size.cy);
    return group;
}

// A user group of those members under that id; -1 (nothing changed) when none of them is on the page.
int32_t RegroupAs(IDrawPage* page, IGraphicFactory* factory, const IdList& ids, int32_t id, RECT* dirty,
                  bool atMembers) {
    IGraphicObject* group = NewGroup(factory, page);
    if (!group) return -1;
    group->SetID(id);
    group->SetGroupMode(GROUP_MODE_USER);
    group->SetRealGroup(1);
    if (RegroupIds(page, group, ids, atMembers) != 0) {
        group->Release();
        return -1;
    }
    Unite(dirty, group);
    return 0;
}

int32_t UngroupById(IDrawPage* page, int32_t id, RECT* dirty, GraphicObjectList* children) {
    IGraphicObject* group = page->FindObject(id);
    if (!group || !GroupOf(group)) return -1;
    Unite(dirty, group);
    GraphicObjectList members;
    GroupOf(group)->GetObjects(members, 0);
    DissolveGroup(group, page);  // the children take the group's move, scale and turn
    for (IGraphicObject* child : members) Unite(dirty, child);
    if (children) *children = members;
    return 0;
}

void ReturnToPlaces(IDrawPage* page, const GraphicObjectList& members, const PlaceMap& places, RECT* dirty) {
    IdList moved;
    for (IGraphicObject* member : members)
        if (places.count(member->GetID())) moved.push_back(member->GetID());
    Placed placed;
    for (IGraphicObject* member : TakeObjectsById(page, moved))
        placed.emplace_back(places.at(member->GetID()), member);
    ReinsertByPosition(page, placed, dirty);
}

int32_t DissolveToPlaces(IDrawPage* page, int32_t id, const PlaceMap& places, RECT* dirty) {
    GraphicObjectList members;
    if (UngroupById(page, id, dirty, &members) != 0) return -1;
    ReturnToPlaces(page, members, places, dirty);
    return 0;
}

namespace {

int32_t ApplyLock(IdList ids, IGraphicFactory* factory, IDrawPage* page, int32_t lock, RECT* dirty) {
    if (ids.empty()) return -1;
    const int32_t first = ids.front();
    if (lock == 1 && ids.size() > 1 && !page->FindObject(first)) {
        IGraphicObject* group = NewGroup(factory, page);
        if (!group) return 0;
        group->SetID(first);
        if (RegroupIds(page, group, IdList(ids.begin() + 1, ids.end())) != 0) {
            group->Release();
            return -1;
        }
        group->SetLocked(1);
        Unite(dirty, group);
        return 0;
    }
    IGraphicObject* object = page->FindObject(first);
    if (!object) return -1;
    object->SetLocked(lock);
    Unite(dirty, object);
    return 0;
}

void ApplyTransformToIds(IDrawPage* page, const TransformValues& change, RECT* dirty, const IdList& ids,
                         bool videoRule) {
    const float cx = float(change.centreX), cy = float(change.centreY);
    for (IGraphicObject* object : ObjectsById(page, ids)) {
        Unite(dirty, object);
        const bool upright = videoRule && ApplyVideoRule(object, dirty->right - dirty->left);
        // A record moves what it moved: a locked object went along with the hand, whatever tool is in use now.
        const int32_t locked = object->IsLocked();
        if (locked) object->SetLocked(0);
        object->MoveBy(change.offsetX, change.offsetY);
        object->ScaleAbout(cx, cy, change.scaleX, change.scaleY);
        if (!upright && (change.angle < kAngleNegative || change.angle > kAnglePositive))
            object->RotateAbout(cx, cy, change.angle);
        if (locked) object->SetLocked(locked);
        Unite(dirty, object);
    }
}

TransformValues Inverse(const TransformValues& change) {
    TransformValues inverse = change;
    inverse.offsetX = -change.offsetX;
    inverse.offsetY = -change.offsetY;
    inverse.scaleX = change.scaleX != 0.0f ? 1.0f / change.scaleX : 0.0f;
    inverse.scaleY = change.scaleY != 0.0f ? 1.0f / change.scaleY : 0.0f;
    inverse.angle = -change.angle;
    return inverse;
}

float Ratio(float end, float start) { return start != 0.0f ? end / start : 0.0f; }

// Undo restores the link before the change, redo the one after it, whatever the mode.
int32_t ApplyLinkChange(IGraphicObject* object, const LinkChange& link, bool undo) {
    if (link.mode == 0) {
        IGraphicShape* shape = ShapeOf(object);
        const PointFList* points = undo ? link.oldPoints : link.newPoints;
        if (!shape || !points || points->empty()) return -1;
        shape->SetPoints(points, L"");
        return 0;
    }
    if (const ShortcutInfo* shortcut = undo ? link.oldShortcut : link.newShortcut)
        object->SetShortcut(shortcut->kind ? shortcut : nullptr);
    object->StopSound();
    object->SetSound(undo ? link.oldLink : link.newLink);
    return 0;
}

int32_t ApplyShapeEdit(IDrawPage* page, ICommandObject* command, bool undo, RECT* dirty) {
    LinkChange link{};
    CommandData data{};
    data.shapeEdit = &link;
    if (!command->GetData(&data)) return -1;
    IGraphicObject* object = page->FindObject(data.id);
    if (!object) return 0;
    Unite(dirty, object);
    int32_t result = 0;
    if (command->GetType() == CMD_SHAPE_TRIANGLE) {
        IGraphicShape* shape = ShapeOf(object);
        const PointFList* points = undo ? link.oldPoints : link.newPoints;
        if (shape && points && !points->empty()) shape->SetPoints(points, L"");
    } else {
        result = ApplyLinkChange(object, link, undo);
    }
    object->RecalcBound();
    Unite(dirty, object);
    return result;
}

int32_t ShapePoints(IDrawPage* page, const IdList& ids, PointFList& points) {
    IGraphicObject* object = ids.empty() ? nullptr : page->FindObject(ids.front());
    IGraphicShape* shape = ShapeOf(object);
    if (!shape) return -1;
    shape->GetPoints(&points);
    return points.empty() ? -1 : 0;
}

// Records a point edit step: `which` is the list of the edit the points go to.
int32_t ShapeStep(IDrawPage* page, ICommandObject* command, const IdList& ids, PointFList* LinkChange::* which) {
    PointFList points;
    if (ShapePoints(page, ids, points) != 0) return -1;
    LinkChange edit{};
    edit.*which = &points;
    CommandData data{};
    data.id = ids.front();
    data.shapeEdit = &edit;
    return command->SetData(&data) ? 0 : -1;
}

bool IsShapeEdit(int32_t type) { return type == CMD_SHAPE_LINK_NEW || type == CMD_SHAPE_TRIANGLE; }

// A member's leaves: a nested group's, else the member itself.
IdList OwnLeafIds(IGraphicObject* member) {
    return member->IsType(L"group") ? LeafIds(member) : IdList{member->GetID()};
}

// The place of each leaf id: that of the group's member holding it. Empty unless every leaf has one.
IdList LeafPlaces(IGraphicObject* group, const IdList& leaves, const PlaceMap& places) {
    GraphicObjectList members;
    GroupOf(group)->GetObjects(members, 0);
    PlaceMap placeOfLeaf;
    for (IGraphicObject* member : members)
        if (auto at = places.find(member->GetID()); at != places.end())
            for (int32_t leaf : OwnLeafIds(member)) placeOfLeaf.emplace(leaf, at->second);
    IdList orders;
    for (int32_t leaf : leaves) {
        auto at = placeOfLeaf.find(leaf);
        if (at == placeOfLeaf.end()) return {};
        orders.push_back(at->second);
    }
    return orders;
}

}  // namespace

int32_t RecordCommand(IDrawPage* page, ICommandObject* command, IGraphicObject* object,
                      const ShapeLinkRecord* firstLink, const ShortcutInfo* firstShortcut) {
    if (!page || !command || !object) return -1;
    CommandData data{};
    switch (command->GetType()) {
        case CMD_DRAW_NEW: {
            data.object = object->Clone();
            if (!data.object) return -1;
            data.index = page->GetObjectIndex(object->GetID());
            const bool kept = command->SetData(&data) != 0;
            if (!kept) data.object->Release();
            return kept ? 0 : -1;
        }
        case CMD_EDIT_GROUP:
        case CMD_EDIT_GROUP_ALT: return RecordGroup(command, object, nullptr);
        case CMD_EDIT_UNGROUP: {
            IdList ids = LeafIds(object);
            if (ids.empty()) return -1;
            data.ids = &ids;
            data.id = object->GetID();
            return command->SetData(&data) ? 0 : -1;
        }
        case CMD_SHAPE_LINK_NEW: {
            LinkChange link{};
            ShapeLinkRecord now{};
            ShapeLinkRecord before = firstLink ? *firstLink : ShapeLinkRecord{};
            CurrentLink(object, now);
            link.oldLink = &before;
            link.newLink = &now;
            ShortcutInfo shortcutBefore = firstShortcut ? *firstShortcut : ShortcutInfo{};
            ShortcutInfo shortcutNow{};
            object->GetShortcut(&shortcutNow);
            if (firstShortcut) {
                link.oldShortcut = &shortcutBefore;
                link.newShortcut = &shortcutNow;
            }
            data.shapeEdit = &link;
            data.id = object->GetID();
            return command->SetData(&data) ? 0 : -1;
        }
        default:
            return -1;
    }
}

int32_t RecordGroup(ICommandObject* command, IGraphicObject* group, const PlaceMap* places) {
    if (!command || !group || !GroupOf(group)) return -1;
    IdList ids = LeafIds(group);
    if (ids.empty()) return -1;
    IdList orders = places ? LeafPlaces(group, ids, *places) : IdList{};
    CommandData data{};
    data.ids = &ids;
    data.orders = orders.empty() ? nullptr : &orders;
    data.id = group->GetID();
    return command->SetData(&data) ? 0 : -1;
}

int32_t BeginCommand(IDrawPage* page, ICommandObject* command, TransformValues* values, const IdList& ids) {
    if (!page || !command) return -1;
    if (IsShapeEdit(command->GetType())) return ShapeStep(page, command, ids, &LinkChange::oldPoints);
    if (command->GetType() != CMD_DRAW_TRANSFORM || !values) return -1;
    IdList kept = ids;
    CommandData data{};
    data.transform = values;
    data.ids = &kept;
    return command->SetData(&data) ? 0 : -1;
}

int32_t UpdateCommand(TransformValues* values, IDrawPage* page, ICommandObject* command, const IdList& ids) {
    if (!page || !command) return -1;
    if (IsShapeEdit(command->GetType())) return ShapeStep(page, command, ids, &LinkChange::movePoints);
    if (command->GetType() != CMD_DRAW_TRANSFORM || !values) return -1;
    CommandData data{};
    data.transform = values;
    command->SetData(&data);  // an unchanged step is not kept
    return 0;
}

int32_t EndCommand(const IdList& ids, TransformValues* endValues, ICommandObject* command, IDrawPage* page) {
    if (!page || !command) return -1;
    if (IsShapeEdit(command->GetType())) return ShapeStep(page, command, ids, &LinkChange::newPoints);
    if (command->GetType() != CMD_DRAW_TRANSFORM || !endValues) return -1;
    CommandData data{};
    if (!command->GetData(&data) || !data.transform) return -1;
    TransformValues& start = *data.transform;
    const TransformValues& end = *endValues;
    if (start.offsetX == end.offsetX && start.offsetY == end.offsetY && start.scaleX == end.scaleX &&
        start.scaleY == end.scaleY && start.angle == end.angle)
        return -1;
    start.angle = end.angle - start.angle;
    start.offsetX = end.offsetX - start.offsetX;
    start.offsetY = end.offsetY - start.offsetY;
    start.scaleX = Ratio(end.scaleX, start.scaleX);
    start.scaleY = Ratio(end.scaleY, start.scaleY);
    return 0;
}

int32_t RecordLock(IGraphicObject* object, RECT* dirty, ICommandObject* command, int32_t lock) {
    if (!object || !dirty || !command) return -1;
    IdList ids = IsSelectionGroup(object) ? LeafIds(object) : IdList{};
    ids.insert(ids.begin(), object->GetID());
    object->SetLocked(lock);
    object->GetBound(dirty, 1);
    *dirty = UnionRects(*dirty, RotatedBound(object));
    CommandData data{};
    data.ids = &ids;
    data.id = object->GetID();
    data.locked = lock;
    return command->SetData(&data) ? 0 : -1;
}

int32_t RecordDelete(ICommandObject* command, IDrawPage* page, RECT* dirty, const IdList& ids,
                     const PlaceMap* memberPlaces) {
    if (!page || !dirty) return -1;
    IdList kept = ids, positions;
    GraphicObjectList objects;
    RemoveObjectsForDelete(page, kept, positions, objects, dirty, memberPlaces);
    if (!command) {
        ReleaseAll(objects);  // unrecorded
        return 0;
    }
    CommandData data{};
    data.orders = &positions;
    data.objects = &objects;
    data.ids = &kept;
    return command->SetData(&data) ? 0 : -1;  // the command owns the removed objects now
}

namespace {

// Takes the objects off the page and gives each the position it goes back to: after all others (top) or
// first in list order (bottom). `old` receives their positions before the change.
Placed TakeForOrder(IDrawPage* page, const IdList& ids, bool toTop, IdList* old, IdList* found) {
    IdList before;
    for (int32_t id : ids) before.push_back(page->GetObjectIndex(id));
    int32_t target = toTop ? page->GetObjectCount() : 0;
    Placed placed;
    for (size_t i = 0; i < ids.size(); ++i) {
        IGraphicObject* object = page->RemoveObject(ids[i]);
        if (!object) continue;
        if (old) old->push_back(before[i]);
        if (found) found->push_back(ids[i]);
        placed.emplace_back(toTop ? target + int32_t(i) : target++, object);
    }
    return placed;
}

}  // namespace

int32_t RecordOrder(ICommandObject* command, IDrawPage* page, const IdList& ids, bool toTop, RECT* dirty) {
    if (!command || !page || !dirty) return -1;
    IdList old, found;
    Placed placed = TakeForOrder(page, ids, toTop, &old, &found);
    if (placed.empty()) return -1;
    ReinsertByPosition(page, placed, dirty);
    CommandData data{};
    data.orders = &old;
    data.ids = &found;
    return command->SetData(&data) ? 0 : -1;
}

// Takes away what the eraser's rectangle took (players closed, sounds stopped) and the strokes erased
// away; keeps, for every touched object but media, its copy from before with its position before anything
// left the page, and the piece left on the page.
int32_t RecordErase(ICommandObject* command, IDrawPage* page, const IdList& touched, const IdList& taken,
                    const GraphicObjectList& before, RECT* dirty) {
    if (!page || !dirty) return -1;
    const PlaceMap positionOf = PagePositions(page);
    for (int32_t id : taken)
        if (IGraphicObject* object = page->RemoveObject(id)) {
            Unite(dirty, object);
            object->StopSound();
            if (IGraphicActive* active = ActiveOf(object)) active->DestroyPlayer();
            object->Release();
        }
    GraphicObjectList copies, pieces;
    IdList ids, positions;
    for (IGraphicObject* copy : before) {
        const int32_t id = copy->GetID();
        const auto at = positionOf.find(id);
        if (!Contains(touched, id) || ActiveOf(copy) || at == positionOf.end()) continue;
        copies.push_back(copy);
        ids.push_back(id);
        positions.push_back(at->second);
        IGraphicObject* live = page->FindObject(id);
        if (!live) continue;
        live->RecalcBound();
        RECT bound{0, 0, 0, 0};
        live->GetBound(&bound, 0);
        Unite(dirty, live);
        if (!IsEmptyRect(bound)) {
            if (IGraphicObject* piece = live->Clone()) pieces.push_back(piece);
            continue;
        }
        page->RemoveObject(id);
        live->Release();
    }
    if (!command || copies.empty()) {
        ReleaseAll(pieces);
        return -1;
    }
    CommandData data{};
    data.objects = &copies;  // the command keeps clones of these
    data.newObjects = &pieces;
    data.ids = &ids;
    data.orders = &positions;
    const bool kept = command->SetData(&data);
    if (!kept) ReleaseAll(pieces);
    return kept ? 0 : -1;
}

int32_t RecordPaste(ICommandObject* command, const GraphicObjectList& objects, RECT* dirty, IDrawPage* page) {
    if (!page || !dirty) {
        ReleaseAll(objects);
        return -1;
    }
    // Only what the page took is recorded: a refused object's id is still its source's.
    GraphicObjectList stored;
    for (IGraphicObject* object : objects) {
        if (AddPastedClone(page, object, true, dirty))
            stored.push_back(object);
        else
            object->Release();
    }
    if (stored.empty()) return -1;
    if (!command) {
        ReleaseAll(stored);  // unrecorded: the page keeps its clones
        return 0;
    }
    IdList positions;
    for (IGraphicObject* object : stored) positions.push_back(page->GetObjectIndex(object->GetID()));
    CommandData data{};
    data.orders = &positions;
    data.objects = &stored;
    if (command->SetData(&data)) return 0;  // the command owns the stored objects now
    ReleaseAll(stored);
    return -1;
}

namespace {

// The page's copy of a new object goes; the command keeps its own copy for the next redo.
int32_t UndoNewObject(IDrawPage* page, const CommandData& data, RECT* dirty) {
    if (!data.object) return -1;
    IGraphicObject* live = page->RemoveObject(data.object->GetID());
    if (!live) return 0;
    *dirty = RotatedBound(live);
    if (live->IsType(L"shape")) {
        ShapeLinkRecord link{};
        if (CurrentLink(live, link)) data.object->SetSound(&link);
    }
    Unite(dirty, data.object);
    live->Release();
    return 0;
}

int32_t RedoNewObject(IDrawPage* page, const CommandData& data, RECT* dirty) {
    if (!data.object) return -1;
    IGraphicObject* clone = data.object->Clone();
    if (!clone) return -1;
    clone->SetID(data.object->GetID());
    if (page->FindObject(clone->GetID()) || page->AddObject(clone, false) == 0) {
        clone->Release();  // its id is taken, or the page refuses it
        return -1;
    }
    data.object->GetUpdateRect(dirty);
    return 0;
}

int32_t UndoDelete(IDrawPage* page, const CommandData& data, RECT* dirty) {
    if (!data.objects || !data.orders) return -1;
    Placed placed;
    for (size_t i = 0; i < data.objects->size() && i < data.orders->size(); ++i)
        if (IGraphicObject* clone = (*data.objects)[i]->Clone()) {
            clone->SetID((*data.objects)[i]->GetID());
            placed.emplace_back((*data.orders)[i], clone);
        }
    ReinsertByPosition(page, placed, dirty);
    return 0;
}

int32_t RedoDelete(IDrawPage* page, const CommandData& data, RECT* dirty) {
    if (!data.ids) return -1;
    IdList ids = *data.ids, positions;
    GraphicObjectList removed;
    RemoveObjectsForDelete(page, ids, positions, removed, dirty);
    ReleaseAll(removed);
    return 0;
}

int32_t UndoOrder(IDrawPage* page, const CommandData& data, RECT* dirty) {
    if (!data.ids || !data.orders) return -1;
    Placed placed;
    for (size_t i = 0; i < data.ids->size() && i < data.orders->size(); ++i)
        if (IGraphicObject* object = page->RemoveObject((*data.ids)[i])) {
            Unite(dirty, object);
            placed.emplace_back((*data.orders)[i], object);
        }
    ReinsertByPosition(page, placed, dirty);
    return 0;
}

int32_t RedoOrder(IDrawPage* page, const CommandData& data, bool toTop, RECT* dirty) {
    if (!data.ids) return -1;
    ReinsertByPosition(page, TakeForOrder(page, *data.ids, toTop, nullptr, nullptr), dirty);
    return 0;
}

int32_t UndoPaste(IDrawPage* page, const CommandData& data, RECT* dirty) {
    if (!data.objects) return -1;
    for (IGraphicObject* object : *data.objects)
        if (IGraphicObject* live = page->RemoveObject(object->GetID())) {
            Unite(dirty, live);
            live->Release();
        }
    return 0;
}

// The members leave the group and go back each to its own place on the page, when the record kept them
// (records written before stay where the group leaves them).
int32_t UndoGroup(IDrawPage* page, const CommandData& data, RECT* dirty) {
    GraphicObjectList members;
    if (UngroupById(page, data.id, dirty, &members) != 0) return -1;
    if (!data.ids || !data.orders || data.orders->size() != data.ids->size()) return 0;
    PlaceMap placeOfLeaf;
    for (size_t i = 0; i < data.ids->size(); ++i) placeOfLeaf.emplace((*data.ids)[i], (*data.orders)[i]);
    PlaceMap places;  // a member goes by its first leaf
    for (IGraphicObject* member : members) {
        const IdList leaves = OwnLeafIds(member);
        const auto at = leaves.empty() ? placeOfLeaf.end() : placeOfLeaf.find(leaves.front());
        if (at != placeOfLeaf.end()) places.emplace(member->GetID(), at->second);
    }
    ReturnToPlaces(page, members, places, dirty);
    return 0;
}

int32_t ApplyTransform(IDrawPage* page, const CommandData& data, bool undo, RECT* dirty) {
    if (!data.ids || data.ids->empty() || !data.transform) return 0;
    const TransformValues change = undo ? Inverse(*data.transform) : *data.transform;
    ApplyTransformToIds(page, change, dirty, *data.ids, !undo);
    return 0;
}

int32_t UndoErase(IDrawPage* page, const CommandData& data, RECT* dirty) {
    if (!data.objects || !data.orders || !data.ids) return -1;
    for (IGraphicObject* removed : TakeObjectsById(page, *data.ids)) {
        Unite(dirty, removed);
        removed->Release();
    }
    return UndoDelete(page, data, dirty);  // the copies from before go back to their places
}

int32_t RedoErase(IDrawPage* page, const CommandData& data, RECT* dirty) {
    if (!data.ids) return -1;
    for (int32_t id : *data.ids) {
        const int32_t position = page->GetObjectIndex(id);
        IGraphicObject* removed = page->RemoveObject(id);
        if (!removed) continue;
        Unite(dirty, removed);
        removed->Release();
        if (!data.newObjects) continue;
        const auto piece = std::find_if(data.newObjects->begin(), data.newObjects->end(),
                                        [id](IGraphicObject* object) { return object->GetID() == id; });
        if (piece == data.newObjects->end()) continue;
        if (IGraphicObject* clone = (*piece)->Clone()) {
            clone->SetID(id);
            page->InsertObjectAt(position > 0 ? position - 1 : -1, clone, false);
            Unite(dirty, clone);
        }
    }
    return 0;
}

}  // namespace

int32_t UndoCommand(IDrawPage* page, ICommandObject* command, IGraphicFactory* factory, RECT* dirty) {
    if (!page || !command || !dirty) return -1;
    *dirty = RECT{0, 0, 0, 0};
    const int32_t type = command->GetType();
    if (IsShapeEdit(type)) return ApplyShapeEdit(page, command, true, dirty);
    CommandData data{};
    if (!command->GetData(&data)) return -1;
    switch (type) {
        case CMD_DRAW_NEW: return UndoNewObject(page, data, dirty);
        case CMD_DRAW_TRANSFORM: return ApplyTransform(page, data, true, dirty);
        case CMD_EDIT_LOCKED: return data.ids ? ApplyLock(*data.ids, factory, page, data.locked ? 0 : 1, dirty) : -1;
        case CMD_EDIT_DELETE: return UndoDelete(page, data, dirty);
        case CMD_EDIT_GROUP:
        case CMD_EDIT_GROUP_ALT: return UndoGroup(page, data, dirty);
        case CMD_EDIT_UNGROUP: return data.ids ? RegroupAs(page, factory, *data.ids, data.id, dirty, true) : -1;
        case CMD_EDIT_TOP_ORDER:
        case CMD_EDIT_BOTTOM_ORDER: return UndoOrder(page, data, dirty);
        case CMD_EDIT_PASTE: return UndoPaste(page, data, dirty);
        case CMD_DRAW_ERASE: return UndoErase(page, data, dirty);
        default: return 0;
    }
}

int32_t RedoCommand(IDrawPage* page, ICommandObject* command, IGraphicFactory* factory, RECT* dirty) {
    if (!page || !command || !dirty) return -1;
    *dirty = RECT{0, 0, 0, 0};
    const int32_t type = command->GetType();
    if (IsShapeEdit(type)) return ApplyShapeEdit(page, command, false, dirty);
    CommandData data{};
    if (!command->GetData(&data)) return -1;
    switch (type) {
        case CMD_DRAW_NEW: return RedoNewObject(page, data, dirty);
        case CMD_DRAW_TRANSFORM: return ApplyTransform(page, data, false, dirty);
        case CMD_EDIT_LOCKED: return data.ids ? ApplyLock(*data.ids, factory, page, data.locked, dirty) : -1;
        case CMD_EDIT_DELETE: return RedoDelete(page, data, dirty);
        case CMD_EDIT_GROUP:
        case CMD_EDIT_GROUP_ALT: return data.ids ? RegroupAs(page, factory, *data.ids, data.id, dirty) : -1;
        case CMD_EDIT_UNGROUP: return UngroupById(page, data.id, dirty);
        case CMD_EDIT_TOP_ORDER:
        case CMD_EDIT_BOTTOM_ORDER: return RedoOrder(page, data, type == CMD_EDIT_TOP_ORDER, dirty);
        case CMD_EDIT_PASTE: return data.objects ? AddPastedClones(page, *data.objects, false, dirty) : -1;
        case CMD_DRAW_ERASE: return RedoErase(page, data, dirty);
        default: return 0;
    }
}

IdList CommandIds(ICommandObject* command) {
    LinkChange link{};
    CommandData data{};
    data.shapeEdit = &link;
    IdList ids;
    if (!command || !command->GetData(&data)) return ids;
    if (data.ids) ids = *data.ids;
    switch (command->GetType()) {  // the kinds that name one object by itself (a group or a linked shape)
        case CMD_EDIT_GROUP:
        case CMD_EDIT_GROUP_ALT:
        case CMD_EDIT_UNGROUP:
        case CMD_SHAPE_LINK_NEW:
        case CMD_SHAPE_LINK_SET:
        case CMD_SHAPE_LINK_CLEAR:
        case CMD_SHAPE_TRIANGLE: ids.push_back(data.id); break;
        default: break;
    }
    for (const GraphicObjectList* list : {data.objects, data.newObjects})
        if (list)
            for (IGraphicObject* object : *list) ids.push_back(object->GetID());
    if (data.object) ids.push_back(data.object->GetID());
    return ids;
}

}  // namespace hubcore
