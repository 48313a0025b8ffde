/*
 * Keeps the selected objects of one selection and passes each move, scale, turn, lock or draw on
 * to them in the order they were selected. An object enters selected_ and the module-wide list
 * together and leaves both together, except in ClearAllFocus, which empties the shared list for
 * all managers at once. The objects are borrowed and not deleted here, so one must be taken out of
 * its selection before it is destroyed. The pointers that drive the selection are kept in a
 * separate list and do not affect which objects are selected.
 */
#include "FocusMgr.h"

#include <algorithm>

#include "Rects.h"
#include "hubcore/Hubcore.h"
#include "osui/Graphics.h"

namespace {

// Every object selected by any manager of the module, so that one call can clear all edit modes. Never
// destroyed: the engines left at the module's exit take their selections out of it as they go.
GraphicObjectList& ModuleSelected() {
    static auto* list = new GraphicObjectList;
    return *list;
}

// Takes out one entry, not all equal ones: an object selected by two managers stands in the module
// list twice, and the other manager's entry has to stay. An absent object is ignored.
void EraseFirst(GraphicObjectList& list, IGraphicObject* object) {
    auto it = std::find(list.begin(), list.end(), object);
    if (it != list.end()) list.erase(it);
}

void TakeOutOfModuleList(const GraphicObjectList& objects) {
    for (IGraphicObject* object : objects) EraseFirst(ModuleSelected(), object);
}


}  // namespace

// Compares pointers and calls none of the objects, so they keep their edit mode unless ClearFocus
// ran first.
CFocusMgr::~CFocusMgr() { TakeOutOfModuleList(selected_); }

// The enclosing box of the selected objects' rotated corners (their selection rectangles).
RECT CFocusMgr::GetFocusRect(RECT* out) {
    // Stays all zero when nothing is selected.
    RECT all{0, 0, 0, 0};
    for (IGraphicObject* object : selected_) {
        RECT r{0, 0, 0, 0};
        object->GetSelectionRect(&r);
        all = hubcore::UnionRects(all, r);
    }
    if (out) *out = all;
    return all;
}

// Answers 1 for an object that is already selected too, and switches its edit mode on again, but
// does not list it twice. The check covers this manager's list, not the shared one.
int32_t CFocusMgr::AddFocus(IGraphicObject* object) {
    if (!object) return 0;
    object->SetEditMode(1);
    if (std::find(selected_.begin(), selected_.end(), object) == selected_.end()) {
        selected_.push_back(object);
        ModuleSelected().push_back(object);
    }
    return 1;
}

void CFocusMgr::ClearFocus() {
    for (IGraphicObject* object : selected_) object->SetEditMode(0);
    TakeOutOfModuleList(selected_);
    selected_.clear();
}

// Other managers keep their own selected_ here; what ends for them is the edit mode and the shared
// entries. When they later remove an object, EraseFirst finds nothing and does no harm.
void CFocusMgr::ClearAllFocus() {
    for (IGraphicObject* object : selected_) object->SetEditMode(0);
    selected_.clear();
    for (IGraphicObject* object : ModuleSelected()) object->SetEditMode(0);
    ModuleSelected().clear();
}

// Erases from selected_, so a caller looping over the selection must loop over a copy, as
// ReleaseBand does with the list from GetFocusList.
int32_t CFocusMgr::RemoveFocus(int32_t objectId) {
    auto it = std::find_if(selected_.begin(), selected_.end(),
                           [objectId](IGraphicObject* o) { return o->GetID() == objectId; });
    if (it == selected_.end()) return 0;
    // Copied out first, because erasing invalidates the iterator while the pointer is still needed
    // for the module list.
    IGraphicObject* object = *it;
    object->SetEditMode(0);
    selected_.erase(it);
    EraseFirst(ModuleSelected(), object);
    return 1;
}

// Appends without clearing and returns the length of the whole list: 3 selected objects added to a
// list of 2 give 5. GetFocusIDs and GetScales count the same way.
int32_t CFocusMgr::GetFocusList(GraphicObjectList* out) {
    if (!out) return 0;
    out->insert(out->end(), selected_.begin(), selected_.end());
    return static_cast<int32_t>(out->size());
}

int32_t CFocusMgr::GetFocusIDs(IdList* out) {
    if (!out) return 0;
    for (IGraphicObject* object : selected_) out->push_back(object->GetID());
    return static_cast<int32_t>(out->size());
}

bool CFocusMgr::IsAllLocked() {
    // all_of is true for an empty range, so an empty selection would otherwise count as locked.
    if (selected_.empty()) return false;
    return std::all_of(selected_.begin(), selected_.end(), [](IGraphicObject* o) { return o->IsLocked() != 0; });
}

void CFocusMgr::MoveBy(float dx, float dy) {
    for (IGraphicObject* object : selected_) object->MoveBy(dx, dy);
}

int32_t CFocusMgr::GetScales(PointFList* out) {
    if (!out) return 0;
    for (IGraphicObject* object : selected_) {
        float sx = 1.0f, sy = 1.0f;
        object->GetScale(&sx, &sy);
        out->push_back(osui::gfx::PointF(sx, sy));
    }
    return static_cast<int32_t>(out->size());
}

// Shrinking is refused as a whole when an object is already narrower (or lower) than 5 px.
bool CFocusMgr::ShrinkRefused(float horizontal, float vertical, float threshold) {
    constexpr int kMinSide = 5;
    for (IGraphicObject* object : selected_) {
        RECT b{0, 0, 0, 0};
        object->GetBound(&b, 1);
        // The threshold marks "no change": 0 for the deltas of ResizeBy, 1 for the factors of
        // ScaleBy. With dx = -3, one object 4 px wide stops the resize for the whole selection,
        // while a width of 5 passes, as the size before the change is what counts.
        if (horizontal < threshold) {
            if (b.right - b.left < kMinSide) return true;
        } else if (vertical < threshold) {
            if (b.bottom - b.top < kMinSide) return true;
        }
    }
    return false;
}

void CFocusMgr::ResizeBy(float dx, float dy) {
    if (ShrinkRefused(dx, dy, 0.0f)) return;
    for (IGraphicObject* object : selected_) object->ResizeBy(dx, dy);
}

void CFocusMgr::ScaleBy(float fx, float fy) {
    if (ShrinkRefused(fx, fy, 1.0f)) return;
    for (IGraphicObject* object : selected_) object->ScaleBy(fx, fy);
}

void CFocusMgr::Rotate(float degrees) {
    // Keeps the sum strictly between -360 and 360: 350 plus 20 becomes 10. The objects receive the
    // plain step, not this sum.
    angle_ += degrees;
    while (angle_ >= 360.0f) angle_ -= 360.0f;
    while (angle_ <= -360.0f) angle_ += 360.0f;
    for (IGraphicObject* object : selected_) object->Rotate(degrees);
}

void CFocusMgr::SetLocked(int32_t locked) {
    for (IGraphicObject* object : selected_) object->SetLocked(locked);
}

// Goes through the selection twice from the back; the first pass relies on handle codes being
// greater than HIT_BODY. A handle of an earlier object thus beats the body of a later one lying
// over it. On a miss the code is set to 0.
IGraphicObject* CFocusMgr::HitTest(int32_t x, int32_t y, int32_t* code) {
    int32_t found = 0;
    IGraphicObject* answer = nullptr;
    // Handles, icons and buttons win over bodies; later selected objects over earlier ones.
    for (auto it = selected_.rbegin(); it != selected_.rend() && !answer; ++it) {
        const int32_t c = (*it)->HitTest(x, y, 0);
        if (c > HIT_BODY) answer = *it, found = c;
    }
    for (auto it = selected_.rbegin(); it != selected_.rend() && !answer; ++it) {
        const int32_t c = (*it)->HitTest(x, y, 0);
        if (c != HIT_NONE) answer = *it, found = c;
    }
    if (code) *code = answer ? found : 0;
    return answer;
}

void CFocusMgr::DrawFocus(HDC dc, int32_t flag, float zoom) {
    if (!dc || selected_.empty()) return;
    osui::gfx::Graphics g(dc);
    g.SetSmoothingMode(osui::gfx::SmoothingModeHighQuality);
    g.ScaleTransform(zoom, zoom);
    for (IGraphicObject* object : selected_) object->DrawSelection(&g, nullptr, flag);
}

// Sound and video objects and failed clones are skipped, so 1 can come back with nothing added.
// The clones go to the caller and do not join the selection.
int32_t CFocusMgr::CloneObjects(GraphicObjectList* out) {
    if (!out || selected_.empty()) return 0;
    for (IGraphicObject* object : selected_) {
        if (object->IsType(L"audio") || object->IsType(L"video")) continue;
        if (IGraphicObject* clone = object->Clone()) out->push_back(clone);
    }
    return 1;
}

int32_t CFocusMgr::AddInputId(int32_t id) {
    if (std::find(ownerIds_.begin(), ownerIds_.end(), id) != ownerIds_.end()) return 0;
    ownerIds_.push_back(id);
    return 1;
}

// Does not check for duplicates, unlike AddInputId. RemoveDrivingInput takes out one entry, so an
// input added twice would still count as driving after one removal.
int32_t CFocusMgr::AddDrivingInput(int32_t input) {
    driving_.push_back(input);
    return 1;
}

bool CFocusMgr::HasDrivingInput(int32_t input) {
    return std::find(driving_.begin(), driving_.end(), input) != driving_.end();
}

int32_t CFocusMgr::RemoveDrivingInput(int32_t input) {
    auto it = std::find(driving_.begin(), driving_.end(), input);
    if (it == driving_.end()) return 0;
    driving_.erase(it);
    return 1;
}

RECT CFocusMgr::GetRect(RECT* out) {
    if (out) *out = rect_;
    return rect_;
}

void CFocusMgr::SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    rect_ = RECT{left, top, right, bottom};
}

namespace hubcore {

IFocusMgr* NewFocusMgr() { return new CFocusMgr; }
// The cast holds as long as each IFocusMgr passed in came from NewFocusMgr. Deleting as CFocusMgr
// runs its destructor, which clears the module list; null is accepted.
void DestroyFocusMgr(IFocusMgr* focus) { delete static_cast<CFocusMgr*>(focus); }
float FocusAngle(IFocusMgr* focus) { return focus ? static_cast<CFocusMgr*>(focus)->Angle() : 0.0f; }

}  // namespace hubcore
