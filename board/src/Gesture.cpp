// Gesture mode: a press selects (a selection, an object or a rubber band on empty page), a drag moves,
// scales or turns the selection or drags one of its handles, and the release records the change.
#include "KernelCenter.h"
#include "Rects.h"
#include "Selection.h"
#include "groundwork/Kernel.h"
#include "groundwork/Property.h"
#include "interfaces/EventChannels.h"
#include "osui/Graphics.h"
#include "osui/Window.h"
#include "tracebook/Tracebook.h"
#include "widgetry/GestureConvert.h"

namespace {

constexpr int32_t kTrianglePointMargin = 35;
constexpr int32_t kBandRepaintMargin = 5;
constexpr int32_t kBandSelectionMargin = 10;
constexpr uint32_t kBandColour = 0xFF0000FF;
constexpr uintptr_t kHostRequestBodyTap = 17;
// Offsets from the book's top-left corner. For a book at (100, 50) the box takes x from 105 to 124
// and y from 55 to 74, as Contains leaves out the right and bottom edges.
constexpr int32_t kCloseBoxFrom = 5;
constexpr int32_t kCloseBoxTo = 25;

// Codes for which a press on a selection stores its track and goes no further: the input does not
// become a driving input and no command is started.
bool RecordedNotDragged(int32_t code) {
    return code == HIT_SHORTCUT || (code >= 109 && code <= HIT_SHORTCUT_AREA) ||
           (code >= HIT_CAMERA_FIRST && code <= HIT_CAMERA_LAST) || (code >= 151 && code <= HIT_CAMERA_154) ||
           code == 160;
}

// Types that a rubber band drops from its selection; a direct press can still select them.
bool LeftOutOfBand(IGraphicObject* object) {
    for (const wchar_t* type : {L"book", L"irstest", L"shapehypelinks", L"hypelinks", L"sketchdock", L"video",
                                L"flash", L"audio"})
        if (object->IsType(type)) return true;
    return false;
}

using hubcore::Inflated;

bool Contains(const RECT& r, int32_t x, int32_t y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

}  // namespace

// Null means that the input drags no selection. GestureMove and GestureRelease use this to tell a
// selection drag from a rubber band.
CFocusMgr* CKernelCenter::FocusOfInput(int32_t input) {
    for (auto& focus : focusList_)
        if (focus->HasDrivingInput(input)) return focus.get();
    return nullptr;
}

// Reads offset, scale, angle and centre from the first object alone, so that object, or the group
// it is, stands for the whole selection. For a group the ids are those of its leaves. Returns -1
// when the input drives no selection, and the callers then record nothing.
int32_t CKernelCenter::GetTransformState(int32_t input, TransformValues* state, IdList* ids) {
    IGraphicObject* first = hubcore::GetFirstFocused(FocusOfInput(input));
    if (!first || !state || !ids) return -1;
    *state = TransformValues{};
    first->GetOffset(&state->offsetX, &state->offsetY);
    first->GetScale(&state->scaleX, &state->scaleY);
    state->angle = first->GetAngle();
    RECT b{0, 0, 0, 0};
    first->GetBound(&b, 1);
    state->centreX = (b.left + b.right) / 2;
    state->centreY = (b.top + b.bottom) / 2;
    *ids = hubcore::IsSelectionGroup(first) ? hubcore::LeafIds(first) : IdList{first->GetID()};
    return 0;
}

// The conversion works on screen points: the page point goes back through the page origin and the view.
void CKernelCenter::FeedGesture(IFocusMgr* focus, int32_t input, int32_t x, int32_t y) {
    POINT point{x + originX_, y + originY_};
    if (view_) ClientToScreen(view_, &point);
    ConvertGestureByPointInfo(focus, input, point);
}

void CKernelCenter::RemoveGestureInput(int32_t input) { RemoveInputID(input); }

// Updates (phase 1) or ends (phase 2) the input's pending transform with the selection's state now.
void CKernelCenter::TransformPhase(int32_t input, int32_t phase) {
    // These checks let the move and release paths call this for each input: without a pending
    // command, or with one of another type such as a point edit, nothing happens.
    auto pending = pending_.find(input);
    if (pending == pending_.end() || !pending->second || pending->second->GetType() != CMD_DRAW_TRANSFORM) return;
    TransformValues state{};
    IdList ids;
    if (GetTransformState(input, &state, &ids) == 0)
        RecordCommandPhase(nullptr, input, phase, CMD_DRAW_TRANSFORM, &ids, nullptr, &state);
}

void CKernelCenter::GesturePress(int32_t input, int32_t x, int32_t y, IGraphicObject* hit, int32_t code) {
    if (code == HIT_LINK_SHAPE_POINT || code == HIT_SHORTCUT) RefreshFocus();
    // TurnPress is asked first; a press it takes gets no track here and touches no selection.
    if (TurnPress(input, x, y)) return;
    Util::Event::RaiseEvent(EVENT_OBJECT_MENU, 0, 0);
    GestureTrack track;
    track.last = POINT{x, y};
    track.resize.from = POINT{x, y};
    if (IFocusMgr* focus = FocusAtPoint(x, y)) {
        PressOnSelection(focus, input, x, y, track);
        if (RecordedNotDragged(track.code)) return;
    } else if (!PressOffSelection(input, x, y, track)) {
        return;
    }
    // Has to follow the selection step, because GetTransformState finds the selection through its
    // driving input, and has to come before the first move, so that the recorded start is the
    // untouched state.
    StartGestureCommand(input, x, y, hit, code);
    Redraw(nullptr);
    VideoHandlePress(hit, code);
}

void CKernelCenter::PressOnSelection(IFocusMgr* focus, int32_t input, int32_t x, int32_t y, GestureTrack& track) {
    IGraphicObject* first = hubcore::GetFirstFocused(focus);
    track.angle = first ? first->GetAngle() : 0.0f;
    focus->HitTest(x, y, &track.code);
    track.focus = focus;
    // Stored before the early return below, so that the code found at the press is kept for these
    // handles too.
    tracks_[input] = track;
    if (RecordedNotDragged(track.code)) return;
    const RECT frame = hubcore::FrameArea(focus->GetFocusRect(nullptr));
    focus->SetRect(frame.left, frame.top, frame.right, frame.bottom);
    // AddDrivingInput accepts duplicates, and the release removes a single entry.
    if (!focus->HasDrivingInput(input)) focus->AddDrivingInput(input);
    FeedGesture(focus, input, x, y);
}

// A press that misses every selection selects the object under it or starts a rubber band; false when it
// lands on the live video capture, which is never selected.
bool CKernelCenter::PressOffSelection(int32_t input, int32_t x, int32_t y, GestureTrack& track) {
    RefreshFocus();
    // Groups are dissolved when no selection is left, and before the page is hit-tested, so that
    // the press finds the separate objects and not a group about to go.
    if (focusList_.empty()) {
        const RECT moved = DissolveTemporaryGroups();
        if (!hubcore::IsEmptyRect(moved)) {
            RenderPage(&moved);
            Redraw(&moved);
        }
    }
    int32_t code = 0;
    IGraphicObject* object = page_->HitTest(x, y, &code);
    if (object && object->IsType(L"videocapture")) return false;
    // A press on a book's body starts a band instead of selecting the book; that is how the
    // release reaches BookCloseBox.
    if (object && code != HIT_BOOK_BODY) {
        auto focus = std::make_unique<CFocusMgr>();
        focus->AddFocus(object);
        focus->AddDrivingInput(input);
        track.band = hubcore::FrameArea(focus->GetFocusRect(nullptr));
        focus->SetRect(track.band.left, track.band.top, track.band.right, track.band.bottom);
        track.code = code;
        track.angle = object->GetAngle();
        // The plain pointer is taken before the move below; focusList_ then owns the selection,
        // whose address does not change.
        track.focus = focus.get();
        focusList_.push_back(std::move(focus));
        RenderPage(&track.band);
        DrawFocusFrames();
    } else {
        // The band starts with no size at the press point. The background's CreateBegin is matched
        // by CreateEnd in ReleaseBand when nothing gets selected.
        track.band = RECT{x, y, x, y};
        if (IGraphicObject* background = page_->GetPageBackground()) background->CreateBegin(float(x), float(y));
        pressStartX_ = x;
        pressStartY_ = y;
    }
    tracks_[input] = track;
    return true;
}

// Starts either a point edit on the hit object or a transform of the selection. An input that
// already has a pending command keeps it, so its recorded start is not overwritten. A rubber band
// has no selection yet, and so gets no command.
void CKernelCenter::StartGestureCommand(int32_t input, int32_t x, int32_t y, IGraphicObject* hit, int32_t code) {
    if (hit && (code == HIT_LINK_SHAPE_POINT || code == HIT_SHAPE_POINT)) {
        const IdList ids{hit->GetID()};
        hit->CreateBegin(float(x), float(y));
        if (!pending_.count(input))
            RecordCommandPhase(hit, input, 0, code == HIT_SHAPE_POINT ? CMD_SHAPE_TRIANGLE : CMD_SHAPE_LINK_NEW, &ids,
                               nullptr, nullptr);
        return;
    }
    TransformValues state{};
    IdList ids;
    if (GetTransformState(input, &state, &ids) == 0 && !pending_.count(input))
        RecordCommandPhase(nullptr, input, 0, CMD_DRAW_TRANSFORM, &ids, nullptr, &state);
}

void CKernelCenter::GestureMove(int32_t input, int32_t x, int32_t y) {
    if (TurnMove(input, x)) return;
    auto track = tracks_.find(input);
    if (track == tracks_.end()) return;
    RECT dirty{0, 0, 0, 0};
    if (CFocusMgr* focus = FocusOfInput(input))
        dirty = MoveSelection(focus, input, x, y, track->second);
    else
        dirty = MoveBand(x, y, track->second);
    if (!focusList_.empty()) DrawFocusFrames();
    // Comes after the move, so that the pending transform receives the new state.
    TransformPhase(input, 1);
    if (!hubcore::IsEmptyRect(dirty)) {
        const RECT area = hubcore::NormalisedRect(dirty);
        Redraw(&area);
    }
}

// The code found at the press decides the action for the whole drag, even when the pointer has
// left the handle.
RECT CKernelCenter::MoveSelection(CFocusMgr* focus, int32_t input, int32_t x, int32_t y, GestureTrack& track) {
    RECT pointRect{0, 0, 0, 0};
    bool render = true;
    IGraphicObject* first = hubcore::GetFirstFocused(focus);
    switch (track.code) {
        case HIT_RESIZE:
            hubcore::ResizeFocusByDrag(focus, track.resize, x, y);
            track.last = POINT{x, y};
            break;
        case HIT_ROTATE:
            // track.angle is the first object's angle at the press, and it stays the same
            // throughout the drag.
            hubcore::RotateFocusToPoint(track.angle, focus, x, y);
            break;
        case HIT_SHAPE_POINT:
        case HIT_LINK_SHAPE_POINT:
            if (first) {
                first->CreateMove(float(x), float(y));
                track.last = POINT{x, y};
                pointRect = hubcore::RotatedBound(first);
                if (track.code == HIT_SHAPE_POINT) pointRect = Inflated(pointRect, kTrianglePointMargin);
                const IdList ids{first->GetID()};
                const int32_t type = track.code == HIT_SHAPE_POINT ? CMD_SHAPE_TRIANGLE : CMD_SHAPE_LINK_NEW;
                // Point edits report their progress here, since TransformPhase passes over
                // commands of their type.
                RecordCommandPhase(first, input, 1, type, &ids, nullptr, nullptr);
            }
            break;
        default:
            FeedGesture(focus, input, x, y);
            render = false;
            break;
    }
    // Taken after the change, so that the frame fits the selection's new place; pointRect adds the
    // area of an edited shape.
    const RECT dirty = StepFrame(focus, pointRect);
    if (render) RenderPage(&dirty);
    return dirty;
}

// track.last stays at the press point and is the band's fixed corner, while track.band gathers all
// areas covered so far. Pressed at (10, 10), dragged to (50, 50) and back to (30, 30), the band is
// 10 to 30 but 10 to 50 is repainted, plus the margin, so that old dashes vanish.
RECT CKernelCenter::MoveBand(int32_t x, int32_t y, GestureTrack& track) {
    const RECT band = hubcore::NormalisedRect(RECT{track.last.x, track.last.y, x, y});
    const RECT both = hubcore::UnionRects(band, track.band);
    track.band = both;
    const RECT erase = Inflated(both, kBandRepaintMargin);
    RenderPage(&erase);
    if (hubcore::IsEmptyRect(band)) return erase;
    {
        // Drawn after RenderPage, so that the dashes lie on the freshly painted page; the lock is
        // held while the view buffer is checked and drawn on.
        std::lock_guard lock(bufferLock_);
        if (viewBuffer_) {
            osui::gfx::Graphics g(viewBuffer_->GetSafeHdc());
            osui::gfx::Pen pen(osui::gfx::Color(kBandColour), 1.0f);
            pen.SetDashStyle(osui::gfx::DashStyleDash);
            g.DrawRectangle(&pen, float(band.left), float(band.top), float(band.right - band.left),
                            float(band.bottom - band.top));
        }
    }
    track.band = both;
    return hubcore::UnionRects(erase, band);
}

void CKernelCenter::EndPending(int32_t input, int32_t type, IGraphicObject* object) {
    if (!pending_.count(input)) return;
    const IdList ids = object ? IdList{object->GetID()} : IdList{};
    RecordCommandPhase(object, input, 2, type, &ids, nullptr, nullptr);
}

// A selection that goes (cleared, an undo, a page change) first finishes the drags on it from where they
// are (a drag that changed nothing records nothing): a later release must not finish them from a start
// that no longer holds.
void CKernelCenter::EndSelectionDrags() {
    // Reads each track's selection, so it must run while those selections still exist. The tracks
    // themselves stay.
    for (auto& [input, track] : tracks_) {
        auto pending = pending_.find(input);
        if (pending == pending_.end()) continue;
        const int32_t type = pending->second ? pending->second->GetType() : 0;
        IGraphicObject* first = hubcore::GetFirstFocused(track.focus);
        if (type == CMD_DRAW_TRANSFORM) {
            TransformPhase(input, 2);
        } else if ((type == CMD_SHAPE_LINK_NEW || type == CMD_SHAPE_TRIANGLE) && first) {
            // No release point exists here, so the edit ends at the point of the last move.
            first->CreateEnd(float(track.last.x), float(track.last.y));
            first->ClearInputId();
            first->RecalcBound();
            EndPending(input, type, first);
        }
        DropPending(input);  // one that could not be finished
    }
}

// Gives up a command without recording it: the reference is released and the entry erased. An
// entry holding null is just erased.
void CKernelCenter::DropPending(int32_t input) {
    auto pending = pending_.find(input);
    if (pending == pending_.end()) return;
    if (pending->second && pending->second->GetType() == CMD_DRAW_ERASE) return;  // the eraser's, not a drag's
    if (pending->second) pending->second->Release();
    pending_.erase(pending);
}

void CKernelCenter::GestureRelease(int32_t input, int32_t x, int32_t y) {
    TurnRelease();
    // Must come before the selection is released: the end state is found through the driving
    // input, which ReleaseOnSelection removes.
    TransformPhase(input, 2);
    pressStartX_ = pressStartY_ = -1;
    if (CFocusMgr* focus = FocusOfInput(input)) {
        ReleaseOnSelection(focus, input, x, y);
    } else if (auto track = tracks_.find(input); track != tracks_.end()) {
        // The start point goes by value, because ReleaseBand erases the track it comes from.
        ReleaseBand(input, x, y, track->second.last);  // a band's track keeps its press point
    }
    tracks_.erase(input);
    VideoRelease(x, y);
    DrawFocusFrames();
    RemoveGestureInput(input);
}

void CKernelCenter::ReleaseOnSelection(CFocusMgr* focus, int32_t input, int32_t x, int32_t y) {
    IGraphicObject* first = hubcore::GetFirstFocused(focus);
    // Tested where the pointer is let go, unlike the track's code, which dates from the press. A
    // shortcut therefore opens when the release lands on it.
    const int32_t handle = first ? first->HitTest(x, y, 0) : 0;
    if (handle == HIT_SHORTCUT || handle == HIT_LINK_SHAPE_POINT) {
        if (handle == HIT_SHORTCUT) {
            OpenShortcut(first);
        } else {
            first->CreateEnd(float(x), float(y));
            first->ClearInputId();
            first->RecalcBound();
            RenderPage(nullptr);
            Redraw(nullptr);
            EndPending(input, CMD_SHAPE_LINK_NEW, first);
        }
        focus->RemoveDrivingInput(input);
        tracks_.erase(input);
        return;
    }
    focus->RemoveDrivingInput(input);
    auto track = tracks_.find(input);
    // Copied before the track is erased, as the branches below still need it.
    const int32_t code = track != tracks_.end() ? track->second.code : 0;
    tracks_.erase(input);
    const RECT frame = StepFrame(focus, RECT{0, 0, 0, 0});
    RenderPage(&frame);
    if (code == HIT_SHAPE_POINT || code == HIT_LINK_SHAPE_POINT) {
        // The point edit ends here (also for a point dragged off its handle): the handle is let go and the
        // bound settles as undo and redo will set it.
        if (first) {
            first->CreateEnd(float(x), float(y));
            first->ClearInputId();
            first->RecalcBound();
        }
        EndPending(input, code == HIT_SHAPE_POINT ? CMD_SHAPE_TRIANGLE : CMD_SHAPE_LINK_NEW, first);
    } else if (code == HIT_RESIZE) {
        hubcore::NotifyMedia(5, nullptr);
    } else if (code != HIT_ROTATE) {
        // Other drags were moved by the gesture conversion and need the last point too; a turn
        // needs nothing more.
        FeedGesture(focus, input, x, y);
    }
    DrawFocusFrames();
    Redraw(&frame);
    ShowObjectMenu(focus);
    // Raised once the last driving pointer has lifted, and for a body that was dragged as well as
    // tapped. The event carries the address of a local variable, which is gone when this method
    // returns.
    if (code == HIT_BODY && focus->NoDrivingInputs()) {
        POINT point{x, y};
        Util::Event::RaiseEvent(EVENT_HOST_REQUEST, kHostRequestBodyTap, reinterpret_cast<intptr_t>(&point));
    }
    LogError("rectupd", "KernelCenter.cpp", 2500, "tttup%d\n", 2);
}

void CKernelCenter::ReleaseBand(int32_t input, int32_t x, int32_t y, POINT start) {
    tracks_.erase(input);
    const RECT band = hubcore::NormalisedRect(RECT{start.x, start.y, x, y});
    auto focus = std::make_unique<CFocusMgr>();
    page_->SelectObjectsInRect(band.left, band.top, band.right, band.bottom, focus.get());
    // A separate list, because RemoveFocus below changes the selection during the loop.
    GraphicObjectList chosen;
    focus->GetFocusList(&chosen);
    RECT covered = band;
    for (IGraphicObject* object : chosen) {
        if (LeftOutOfBand(object))
            focus->RemoveFocus(object->GetID());
        else
            covered = hubcore::UnionRects(covered, hubcore::RotatedBound(object));
    }
    IdList orderBefore;
    // When a group is made, the order from before is stored under the group's id, which is that of
    // the selection's first object.
    if (hubcore::MakeSelectionGroup(page_, hubcore::ObjectFactory(hubcore::Context()), focus.get(), &orderBefore)) {
        groupOrders_.emplace_back(focus->GetFirst()->GetID(), std::move(orderBefore));
        const RECT area = hubcore::FrameArea(
            Inflated(hubcore::UnionRects(covered, focus->GetFocusRect(nullptr)), kBandSelectionMargin));
        focus->SetRect(area.left, area.top, area.right, area.bottom);
        IFocusMgr* shown = focus.get();
        focusList_.push_back(std::move(focus));
        RenderPage(&area);
        DrawFocusFrames();
        Redraw(&area);
        ShowObjectMenu(shown);
        return;
    }
    // No group was made. An empty selection just needs the band wiped away; otherwise the chosen
    // objects get their frame.
    const RECT area = focus->IsEmpty() ? Inflated(covered, kBandRepaintMargin) : hubcore::FrameArea(covered);
    RenderPage(&area);
    if (!focus->IsEmpty()) {
        focus->SetRect(area.left, area.top, area.right, area.bottom);
        IFocusMgr* shown = focus.get();
        focusList_.push_back(std::move(focus));
        DrawFocusFrames();
        ShowObjectMenu(shown);
    }
    Redraw(&area);
    // Book and background are considered when no selection stands at all, neither this one nor an
    // earlier one.
    if (!focusList_.empty()) return;
    int32_t code = 0;
    page_->HitTest(x, y, &code);
    if (code == HIT_BOOK_BODY)
        BookCloseBox(x, y, start);
    else if (IGraphicObject* background = page_->GetPageBackground())
        background->CreateEnd(float(x), float(y));
}

// A book on show has a close box in its top-left corner: a tap inside it deletes the book and the link
// shapes on it.
void CKernelCenter::BookCloseBox(int32_t x, int32_t y, POINT start) {
    emShowMode mode = SHOW_MODE_0;
    Util::Property::GetShowMode(mode);
    if (mode != SHOW_MODE_1) return;
    GraphicObjectList all;
    page_->GetForegroundObjects(&all);
    for (IGraphicObject* book : all) {
        if (book->IsLocked() || !book->IsType(L"book")) continue;
        RECT b{0, 0, 0, 0};
        book->GetBound(&b, 1);
        if (!Contains(b, x, y)) continue;
        const RECT box{b.left + kCloseBoxFrom, b.top + kCloseBoxFrom, b.left + kCloseBoxTo, b.top + kCloseBoxTo};
        // Press and release must both fall inside the box, so a drag that merely ends there
        // deletes nothing. The first unlocked book under the point settles it, and books after it
        // are not tried.
        if (!Contains(box, x, y) || !Contains(box, start.x, start.y)) return;
        // Ids are gathered before the first deletion, since pointers in the list may no longer
        // hold afterwards. A link belongs to the book when its top-left or bottom-right corner
        // lies inside the book's bound.
        IdList links;
        for (IGraphicObject* object : all) {
            if (!object->IsType(L"shapehypelinks")) continue;
            RECT o{0, 0, 0, 0};
            object->GetBound(&o, 1);
            if (Contains(b, o.left, o.top) || Contains(b, o.right, o.bottom)) links.push_back(object->GetID());
        }
        DeleteObject(book->GetID());
        for (int32_t id : links) DeleteObject(id);
        return;
    }
}
