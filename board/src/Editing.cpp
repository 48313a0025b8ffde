// Editing operations on objects and selections, the object menu and shortcuts, and recording.

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <filesystem>
#include <functional>
#include <cstring>
#include <string>

#include "CommandApply.h"
#include "KernelCenter.h"
#include "Rects.h"
#include "Selection.h"
#include "groundwork/Kernel.h"
#include "groundwork/Property.h"
#include "groundwork/SvgAttr.h"
#include "interfaces/EventChannels.h"
#include "interfaces/WidgetryRecords.h"
#include "oscore/Process.h"
#include "oscore/Text.h"
#include "osui/Clipboard.h"
#include "widgetry/MsgBox.h"

namespace {

constexpr float kPasteStep = 20.0f;
constexpr float kDuplicateStep = 80.0f;
constexpr float kMinAngle = 0.00001f;
constexpr int32_t kLinkShapeMenuGap = 10;
constexpr int32_t kMenuBelowTop = 40;

// The static is built on first use and handed out by reference, so SetShortcutOpener can replace
// what OpenShortcut calls later.
std::function<bool(const std::string&)>& ShortcutOpener() {
    static std::function<bool(const std::string&)> opener = [](const std::string& target) {
        return os::OpenWithDefaultProgram(target);
    };
    return opener;
}

std::function<void(const std::wstring&)>& RefusalNotice() {
    static std::function<void(const std::wstring&)> notice = [](const std::wstring& path) {
        QvMessageBox((L"This link starts a program and is not opened: " + path).c_str(), L"Link", MSGBOX_TIMED_MODELESS);
    };
    return notice;
}

// Programs and scripts are never started from a board link: only documents and addresses are opened.
bool IsProgramOrScript(const std::wstring& path) {
    return os::IsProgramFile(os::ToUtf8(path));
}

std::wstring ShortcutPath(const ShortcutInfo& info) {
    // The search ends at the first terminator or, when there is none, at the end of the array, so
    // a completely filled path is never read past its end.
    const char16_t* end = std::find(std::begin(info.path), std::end(info.path), u'\0');
    return os::FromUtf16(std::u16string_view(info.path, size_t(end - info.path)));
}

// The link's target, as the link command keeps it.
ShapeLinkRecord TargetOf(IGraphicObject* object) {
    ShapeLinkRecord record{};
    object->GetSound(record.units, 0);
    return record;
}

// The order of the tests decides the kind: a group answers 2 before anything else is asked, and
// the resource types are tried only once the object is known to be in that category. A "hypelinks"
// object whose resource is named "sketchdock" gives 5, any other name gives 4, and -1 means the
// resource could not be reached.
int32_t MenuKindOf(IGraphicObject* object) {
    if (object->IsType(L"group")) return 2;
    if (object->IsCategory(L"text")) return 1;
    if (object->IsType(L"video")) return 6;
    if (object->IsType(L"shapehypelinks")) return 7;
    if (!object->IsCategory(L"Resource")) return 0;
    if (object->IsType(L"irstest")) return 3;
    if (!object->IsType(L"hypelinks")) return 0;
    IGraphicResObject* resource = nullptr;
    if (object->GetInterface(L"Resource", reinterpret_cast<void**>(&resource)) != 0 || !resource) return -1;
    std::wstring name;
    resource->GetName(name);
    return name == L"sketchdock" ? 5 : 4;
}

}  // namespace

namespace hubcore {

void SetShortcutOpener(std::function<bool(const std::string&)> opener) {
    // An empty function brings the default back. Stored as it is, it would throw when the next
    // link is opened.
    ShortcutOpener() = opener ? std::move(opener) : [](const std::string& target) {
        return os::OpenWithDefaultProgram(target);
    };
}

void SetShortcutRefusalNotice(std::function<void(const std::wstring&)> notice) {
    // Taken once, on the first call and before the assignment below, so it holds the built-in
    // notice however often the notice is replaced afterwards.
    static const std::function<void(const std::wstring&)> standard = RefusalNotice();
    RefusalNotice() = notice ? std::move(notice) : standard;
}

}  // namespace hubcore

// Answers null without a page as well as for an unknown id, so the callers need only one test.
IGraphicObject* CKernelCenter::FindObject(int32_t id) { return page_ ? page_->FindObject(id) : nullptr; }

void CKernelCenter::DrawFocusFrames() {
    std::lock_guard lock(bufferLock_);
    if (!viewBuffer_) return;
    for (auto& focus : focusList_)
        if (!hubcore::IsEmptyRect(focus->GetFocusRect(nullptr))) focus->DrawFocus(viewBuffer_->GetSafeHdc(), 0, 1.0f);
}

// The area a selection's step repaints: where its frame was and where it is now (with `extra`); the frame
// now is kept for the next step.
RECT CKernelCenter::StepFrame(IFocusMgr* focus, const RECT& extra) {
    const RECT now = hubcore::FrameArea(hubcore::UnionRects(focus->GetFocusRect(nullptr), extra));
    // The rectangle kept in the focus is still the frame of the previous step here. It has to be
    // read before SetRect overwrites it, or the old place would not be repainted.
    const RECT dirty = hubcore::NormalisedRect(hubcore::UnionRects(focus->GetRect(nullptr), now));
    focus->SetRect(now.left, now.top, now.right, now.bottom);
    return dirty;
}

// An empty area does nothing at all, not even the copy. The lock is taken only for the copy, after
// rendering and redrawing are done.
void CKernelCenter::RepaintArea(const RECT& dirty, bool keepSnapshot) {
    if (hubcore::IsEmptyRect(dirty)) return;
    RenderPage(&dirty);
    Redraw(&dirty);
    if (!keepSnapshot) return;
    std::lock_guard lock(bufferLock_);
    CopyBuffer(viewBuffer_.get(), snapshotBuffer_.get(), &dirty);
}

// The frames are drawn after RepaintArea has dealt with the snapshot, so that this copy does not
// take them in.
void CKernelCenter::FinishEdit(const RECT& dirty) {
    RepaintArea(dirty, true);
    DrawFocusFrames();
    RaisePageChanged();
}

// A null command (no command factory) answers whether the change was made.
int32_t CKernelCenter::PushOrDrop(ICommandObject* command, int32_t applied) {
    // The caller's Record call is an argument, so the change has already been tried when this
    // runs; `applied` is its result and 0 means success. The caller's reference ends here: it is
    // released after a failed change or a refused push, and otherwise left with the pushed
    // command. A refused push still answers 0, because the page has already changed.
    if (applied != 0) {
        if (command) command->Release();
        return -1;
    }
    if (command && PushCommand(command, true) != 0) command->Release();
    return 0;
}

void CKernelCenter::Copy(int32_t id, int32_t* done) {
    IGraphicObject* object = FindObject(id);
    if (!object) return;
    // A resized or turned selection is copied as it shows, not as its objects were selected.
    const GraphicObjectList members = hubcore::MemberClones(object);
    clipboard_.SetObjects(&members);
    for (IGraphicObject* member : members) member->Release();
    if (done) *done = 1;
}

void CKernelCenter::Paste() {
    // Both tests are needed: once the clipboard no longer offers this format, nothing is pasted
    // even if clipboard_ still holds objects.
    if (!IsClipboardFormatAvailable(clipboard_.GetFormat()) || clipboard_.IsEmpty()) return;
    GraphicObjectList list;
    clipboard_.CloneObjects(&list);
    if (list.empty()) return;
    RefreshFocus();
    // The count is asked for only when there is something to place. A count of 3 puts the objects
    // 60 to the right and 60 down, so repeated pastes do not cover each other.
    const float step = kPasteStep * float(clipboard_.NextPasteCount());
    TransformObject(&list, step, step, 0.0f, 0, 0);
    Util::Event::RaiseEvent(EVENT_OBJECT_MENU, 0, 0);
    RaisePageChanged();
}

void CKernelCenter::Duplicate(int32_t id) {
    IGraphicObject* object = FindObject(id);
    if (!object) return;
    RefreshFocus();
    GraphicObjectList list = hubcore::MemberClones(object);
    TransformObject(&list, kDuplicateStep, kDuplicateStep, 0.0f, 0, 0);
}

// A value of -1 asks for a mirror in that direction and any other value for none. The clones are
// first moved by the full size of the object and then reflected, which puts the copy beside the
// original.
void CKernelCenter::MirrorCopy(int32_t id, int32_t horizontal, int32_t vertical) {
    IGraphicObject* object = FindObject(id);
    if (!object || object->IsType(L"hypelinks") || object->IsType(L"irstest") || object->IsType(L"sketchdock"))
        return;
    RefreshFocus();
    GraphicObjectList list = hubcore::MemberClones(object);
    RECT r{0, 0, 0, 0};
    object->GetUpdateRect(&r);
    const float width = float(r.right - r.left), height = float(r.bottom - r.top);
    const float dx = horizontal == -1 ? width : 0.0f, dy = vertical == -1 ? height : 0.0f;
    // For an object from 100 to 300 the width is 200 and the axis 200 + 200 = 400, the middle of
    // the moved copy, which then spans 300 to 500. An axis of 0 tells TransformObject not to
    // mirror in that direction.
    const int32_t axisX = horizontal == -1 ? int32_t((r.left + r.right) / 2.0f + width) : 0;
    const int32_t axisY = vertical == -1 ? int32_t((r.top + r.bottom) / 2.0f + height) : 0;
    TransformObject(&list, dx, dy, -2.0f * object->GetAngle(), axisX, axisY);
}

// Places the new objects of Paste, Duplicate and MirrorCopy and records them as one paste. Answers
// -1 for an empty list or when recording fails, and nothing is repainted then.
int32_t CKernelCenter::TransformObject(GraphicObjectList* objects, float dx, float dy, float angle, int32_t axisX,
                                       int32_t axisY) {
    if (!objects || objects->empty()) return -1;
    RECT dirty{0, 0, 0, 0};
    for (IGraphicObject* object : *objects) {
        dirty = hubcore::UnionRects(dirty, hubcore::RotatedBound(object));
        object->MoveBy(dx, dy);
        object->Flip(axisX ? -1 : 1, axisY ? -1 : 1);
        RECT r{0, 0, 0, 0};
        object->GetUpdateRect(&r);
        // Reflects the centre of each object about the common axis, so the members of a group
        // change sides as well as being flipped. With the axis at 400, a member moved to 300..350
        // has its centre at 325 and shifts by 2 * 75 = 150, to 450..500. The box must be read
        // after the first move for this to hold.
        const float mx = axisX ? 2.0f * (float(axisX) - (r.left + r.right) / 2.0f) : 0.0f;
        const float my = axisY ? 2.0f * (float(axisY) - (r.top + r.bottom) / 2.0f) : 0.0f;
        object->MoveBy(mx, my);
        if (std::fabs(angle) > kMinAngle) object->Rotate(angle);
    }
    // Without a command factory the objects are still placed, unrecorded.
    ICommandObject* command = page_ ? NewCommand(CMD_EDIT_PASTE) : nullptr;
    if (PushOrDrop(command, hubcore::RecordPaste(command, *objects, &dirty, page_)) != 0) return -1;
    RepaintArea(dirty, true);
    return 0;
}

void CKernelCenter::DeleteObject(int32_t id) {
    if (!FindObject(id)) return;
    RefreshFocus();
    ICommandObject* command = NewCommand(CMD_EDIT_DELETE);  // none: the object still goes, unrecorded
    RECT dirty{0, 0, 0, 0};
    // Held in a local because RecordDelete is given only its address; an id without places passes
    // null.
    const std::optional<hubcore::PlaceMap> places = MemberPlacesOf(id);
    if (PushOrDrop(command, hubcore::RecordDelete(command, page_, &dirty, IdList{id}, places ? &*places : nullptr)) != 0)
        return;
    RepaintArea(dirty, true);
    RaisePageChanged();
}

// Unlike DeleteObject, this does nothing to the objects when there is no command factory. Objects
// of type "videocapture" stay on the page.
void CKernelCenter::DeleteAll() {
    if (!page_) return;
    RefreshFocus();
    GraphicObjectList all;
    page_->GetForegroundObjects(&all);
    IdList ids;
    for (IGraphicObject* object : all)
        if (!object->IsType(L"videocapture")) ids.push_back(object->GetID());
    ICommandObject* command = NewCommand(CMD_EDIT_DELETE);
    if (!command) return;
    RECT dirty{0, 0, 0, 0};
    if (PushOrDrop(command, hubcore::RecordDelete(command, page_, &dirty, ids)) != 0) return;
    RenderPage(nullptr);
    {
        std::lock_guard lock(bufferLock_);
        CopyBuffer(viewBuffer_.get(), snapshotBuffer_.get(), nullptr);
    }
    Redraw(nullptr);
    RaisePageChanged();
}

void CKernelCenter::LockObject(int32_t id) {
    IGraphicObject* object = FindObject(id);
    if (!object) return;
    ICommandObject* command = NewCommand(CMD_EDIT_LOCKED);
    RECT dirty{0, 0, 0, 0};
    // The command toggles: a locked object is unlocked and an unlocked one locked.
    const int32_t lock = object->IsLocked() ? 0 : 1;
    if (!command) {
        object->SetLocked(lock);  // the change still happens, unrecorded
    } else if (PushOrDrop(command, hubcore::RecordLock(object, &dirty, command, lock)) != 0) {
        return;
    }
    if (!hubcore::IsEmptyRect(dirty)) RenderPage(&dirty);
    DrawFocusFrames();
    Redraw(nullptr);
    RaisePageChanged();
}

void CKernelCenter::Group(int32_t id) {
    IGraphicObject* object = FindObject(id);
    if (!object || !hubcore::GroupOf(object)) return;
    // Recorded before the mode changes below, so the command is filled while the object is still
    // in its earlier state. The result is not looked at: the group is made even if recording
    // fails.
    if (ICommandObject* command = NewCommand(CMD_EDIT_GROUP)) {
        const std::optional<hubcore::PlaceMap> places = MemberPlacesOf(id);
        PushOrDrop(command, hubcore::RecordGroup(command, object, places ? &*places : nullptr));
    }
    object->SetGroupMode(GROUP_MODE_USER);
    object->SetRealGroup(1);  // stored with the page, so that the group is a user group again when read
    DrawFocusFrames();
    RaisePageChanged();
}

void CKernelCenter::Ungroup(int32_t id) {
    IGraphicObject* object = FindObject(id);
    if (!object || !object->IsType(L"group")) return;
    // Measured while the group still exists, since this area is repainted after it has been
    // dissolved.
    const RECT before = hubcore::RotatedBound(object);
    // The record has to be made while the group is whole, before the focus is cleared and the
    // members are set free.
    if (ICommandObject* command = NewCommand(CMD_EDIT_UNGROUP))
        PushOrDrop(command, hubcore::RecordCommand(page_, command, object, nullptr));
    ClearFocus(1);
    // Only the group given goes; the page's other user groups stay (the record brings back this one).
    hubcore::DissolveGroup(FindObject(id), page_);
    FinishEdit(before);
}

void CKernelCenter::ChangeOrder(int32_t id, bool toTop) {
    IGraphicObject* object = FindObject(id);
    if (!object) return;
    // A selection group is replaced by the ids of the objects in it, so that these are what is
    // reordered; anything else moves under its own id.
    IdList ids = hubcore::IsSelectionGroup(object) ? hubcore::LeafIds(object) : IdList{id};
    ICommandObject* command = NewCommand(toTop ? CMD_EDIT_TOP_ORDER : CMD_EDIT_BOTTOM_ORDER);
    if (!command) return;
    RECT dirty{0, 0, 0, 0};
    if (PushOrDrop(command, hubcore::RecordOrder(command, page_, ids, toTop, &dirty)) != 0) return;
    FinishEdit(dirty);
}

void CKernelCenter::BringToTop(int32_t id) { ChangeOrder(id, true); }
void CKernelCenter::SendToBottom(int32_t id) { ChangeOrder(id, false); }

int32_t CKernelCenter::SetShapeLink(const wchar_t* target, int32_t id) {
    IGraphicObject* object = FindObject(id);
    if (!object) return 1;
    // Read before the new target is set, because the record needs the old one. The link command is
    // not a drag command, so the single call with phase 2 below fills and pushes it.
    const ShapeLinkRecord old = TargetOf(object);
    object->DoCommand(GCMD_LINK_SET, const_cast<wchar_t*>(target), 0);
    RecordCommandPhase(object, 0, 2, CMD_SHAPE_LINK_SET, nullptr, &old, nullptr);
    RepaintArea(hubcore::RotatedBound(object), true);
    return 1;
}

// A kind of 0 in `info` removes the link. With `record` 0 only the shortcut is set: the link
// target is left alone and no command is made.
int32_t CKernelCenter::SetHyperlink(IGraphicObject* object, ShortcutInfo* info, int32_t record) {
    if (!object || !info) return 0;
    const RECT before = hubcore::RotatedBound(object);
    ShortcutInfo oldShortcut{};  // kind 0: none
    object->GetShortcut(&oldShortcut);
    object->SetShortcut(info->kind ? info : nullptr);
    if (record) {
        const ShapeLinkRecord old = TargetOf(object);
        std::wstring path = ShortcutPath(*info);
        object->DoCommand(GCMD_LINK_SET, info->kind ? path.data() : nullptr, 100);
        // The record keeps the shortcut too, so that undo gives back what a removal took away.
        ICommandObject* command = NewCommand(info->kind ? CMD_SHAPE_LINK_SET : CMD_SHAPE_LINK_CLEAR);
        PushOrDrop(command, hubcore::RecordCommand(page_, command, object, &old, &oldShortcut));
    }
    RepaintArea(hubcore::UnionRects(before, hubcore::RotatedBound(object)), true);
    return 1;
}

// One step of a running transform: it records nothing and leaves the snapshot alone. The frames
// are drawn between rendering and Redraw, so that the shown area includes them. Leaving margins
// aside, a frame at 100..200 moved by 30 repaints 100..230, which clears its old place too.
int32_t CKernelCenter::TransformFocus(int32_t, FocusTransformInfo* info) {
    if (!info || !info->focus) return 1;
    IFocusMgr* focus = info->focus;
    hubcore::TransformFirstFocused(focus, info->dx, info->dy, info->scaleX, info->scaleY, info->angle);
    const RECT dirty = StepFrame(focus, RECT{0, 0, 0, 0});
    RenderPage(&dirty);
    DrawFocusFrames();
    Redraw(&dirty);
    return 1;
}

// Answers 0 only for a shortcut of kind 2 whose path is not a page link. Everything else answers
// 1, including a missing shortcut, an unknown kind and a refused program.
int32_t CKernelCenter::OpenShortcut(IGraphicObject* object) {
    ShortcutInfo info{};
    if (!object || !object->GetShortcut(&info)) return 1;
    // Forces an end into the last place of the array, whatever GetShortcut wrote there.
    info.path[std::size(info.path) - 1] = u'\0';
    const std::wstring path = ShortcutPath(info);
    if (info.kind == 2) {
        int kind = 0, number = 0;
        if (!HyperlinkAnalyse(path.c_str(), kind, &number) || kind != kLinkPage) return 0;
        if (page_ && !page_->IsMarked()) CallHost(HOST_CALLBACK_GOTO_PAGE, number, 0);
        return 1;
    }
    if (info.kind != 1 && info.kind != 3 && info.kind != 4) return 1;
    // Has to come before the opener is called, so that a replaced opener is not handed a refused
    // path either.
    if (IsProgramOrScript(path)) {
        RefusalNotice()(path);
        return 1;
    }
    ShortcutOpener()(os::ToUtf8(path));
    return 1;
}

void CKernelCenter::ShowObjectMenu(IFocusMgr* focus) {
    IGraphicObject* first = hubcore::GetFirstFocused(focus);
    if (!first || first->IsType(L"flash")) return;
    const int32_t kind = MenuKindOf(first);
    const RECT bound = hubcore::SelectionBound(first);
    // The event passes the address of this record, so it lives in the member and not on the stack.
    // It is reset first, or values from the previous menu would remain.
    tagOBJECTMENUINFO& menu = menuInfo_;
    menu = tagOBJECTMENUINFO{};
    if (kind == 7) {
        first->DoCommand(GCMD_GET_COLOUR, nullptr, 0);
        emShowMode mode = SHOW_MODE_1;
        Util::Property::GetShowMode(mode);
        // In this mode the link opens at once and no menu is raised.
        if (mode == SHOW_MODE_0) {
            OpenShortcut(first);
            return;
        }
        RECT outline{0, 0, 0, 0};
        first->GetBound(&outline, 1);
        menu.x = outline.right + originX_ + kLinkShapeMenuGap;
    } else {
        menu.x = bound.right + originX_;
    }
    // The origin is added to page positions: a top of 100 with an origin of 20 gives 160.
    menu.y = bound.top + originY_ + kMenuBelowTop;
    menu.kind = kind;
    menu.locked = first->IsLocked() ? 1 : 0;
    menu.grouped = first->GetGroupMode() == GROUP_MODE_USER ? 1 : 0;
    menu.topState = page_ ? page_->IsLastObject(first->GetID()) : -1;
    menu.wideScreen = customWidth_ > 0 ? 1 : 0;
    menu.objectId = first->GetID();
    if (!IsVideoCapture()) Util::Event::RaiseEvent(EVENT_OBJECT_MENU, reinterpret_cast<uintptr_t>(&menu), 1);
}

namespace {

// These types are built up over the phases press, move and release; all others are recorded in one
// go at phase 2.
bool IsDragCommand(int32_t type) {
    return type == CMD_DRAW_TRANSFORM || type == CMD_DRAW_ERASE || type == CMD_SHAPE_LINK_NEW ||
           type == CMD_SHAPE_TRIANGLE;
}

}  // namespace

// Drag commands wait in pending_ under their input from phase 0 to phase 2, so several inputs can
// each have one open. For the other types `data` must be null or point to a ShapeLinkRecord, as it
// is cast without a check.
int32_t CKernelCenter::RecordCommandPhase(IGraphicObject* object, int32_t input, int32_t phase, int32_t type,
                                          const IdList* ids, const void* data, TransformValues* state) {
    if (!Commands()) return -1;
    const IdList none;
    const IdList& list = ids ? *ids : none;
    if (!IsDragCommand(type)) {
        ICommandObject* command = NewCommand(type);
        if (!command) return -1;
        // The record is tried in every phase, but only phase 2 keeps it; an earlier phase releases
        // the command and answers 0.
        if (hubcore::RecordCommand(page_, command, object, static_cast<const ShapeLinkRecord*>(data)) != 0 || phase != 2) {
            command->Release();
            return phase == 2 ? -1 : 0;
        }
        if (PushCommand(command, true) != 0) command->Release();
        return 0;
    }
    auto it = pending_.find(input);
    switch (phase) {
        case 0: {
            // A second start for an input whose command is still open is refused, and the open
            // command stays as it is.
            if (it != pending_.end()) return -1;
            ICommandObject* command = NewCommand(type);
            if (!command) return -1;
            if (hubcore::BeginCommand(page_, command, state, list) != 0) {
                command->Release();
                return -1;
            }
            // Entered only after BeginCommand has succeeded, so a failed start leaves nothing
            // pending.
            pending_[input] = command;
            return 0;
        }
        case 1:
            if (it == pending_.end()) return -1;
            if (!it->second) {
                pending_.erase(it);
                return -1;
            }
            hubcore::UpdateCommand(state, page_, it->second, list);
            return 0;
        case 2: {
            if (it == pending_.end()) return -1;
            ICommandObject* command = it->second;
            // Removed before the command is finished, so the input can start a new one even when
            // EndCommand fails. The pointer is copied out first because erasing ends the iterator.
            pending_.erase(it);
            if (!command) return -1;
            if (hubcore::EndCommand(list, state, command, page_) != 0) {
                command->Release();
                return -1;
            }
            if (PushCommand(command, true) != 0) command->Release();
            return 0;
        }
        default:
            return -1;
    }
}
