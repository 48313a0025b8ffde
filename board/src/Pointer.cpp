// Pointer press, move and release: the common handling and the drawing mode.
#include <algorithm>

#include "KernelCenter.h"
#include "Rects.h"
#include "groundwork/Kernel.h"
#include "oscore/Clock.h"

namespace {

constexpr uint64_t kMouseAfterTouchMs = 500;
constexpr int32_t kMouse = 0;
constexpr int32_t kNoInput = -1;

bool IsCameraButton(int32_t code) {
    return (code >= HIT_CAMERA_FIRST && code <= HIT_CAMERA_LAST) || code == HIT_CAMERA_154;
}

}  // namespace

// The mouse is ignored right after a touch was lifted and while any other pointer is down: touch frames
// also report their touches as mouse input.
bool CKernelCenter::MouseBlocked() {
    if (!activeInputs_.empty()) return true;
    return anyRelease_ && os::CurrentClock().NowMs() - lastReleaseMs_ <= kMouseAfterTouchMs;
}

void CKernelCenter::Snapshot() {
    if (activeInputs_.size() > 1) return;
    std::lock_guard lock(bufferLock_);
    CopyBuffer(viewBuffer_.get(), snapshotBuffer_.get(), nullptr);
}

int32_t CKernelCenter::OnPointerDown(int32_t input, int32_t x, int32_t y, int32_t) {
    if (input == kMouse) {
        if (MouseBlocked()) return 0;
    } else {
        activeInputs_.push_back(input);
    }
    pressStartX_ = pressStartY_ = -1;
    if (config_) hubcore::NotifyMedia(1, const_cast<wchar_t*>(config_->drawType.c_str()));
    if (!page_) return 0;
    x -= originX_;
    y -= originY_;
    int32_t code = 0;
    IGraphicObject* hit = page_->HitTest(x, y, &code);
    if (IsCameraButton(code)) return 0;
    const hubcore::InputMode mode = hubcore::InputModeOf(config_);
    if (mode == hubcore::INPUT_MODE_DRAW) DrawPress(input, x, y);
    if (mode == hubcore::INPUT_MODE_GESTURE) GesturePress(input, x, y, hit, code);
    if (mode == hubcore::INPUT_MODE_ERASE) ErasePress(input, x, y);
    if (mode == hubcore::INPUT_MODE_SMART_PEN) SmartPenPress(input, x, y);
    if (mode == hubcore::INPUT_MODE_HAND) HandPress(input, x, y);
    if (mode == hubcore::INPUT_MODE_FILL) FillPress(input);
    if (mode == hubcore::INPUT_MODE_LINK_SHAPE) LinkShapePress(input, x, y, hit, code);
    if (mode == hubcore::INPUT_MODE_TEXT) TextPress(x, y, hit);
    return 0;
}

int32_t CKernelCenter::OnPointerMove(int32_t input, int32_t x, int32_t y, int32_t flags) {
    if (!(flags & 1) || input == kNoInput || !page_) return 0;
    if (input == kMouse && MouseBlocked()) return 0;
    x -= originX_;
    y -= originY_;
    const hubcore::InputMode mode = hubcore::InputModeOf(config_);
    if (mode == hubcore::INPUT_MODE_DRAW) DrawMove(input, x, y);
    if (mode == hubcore::INPUT_MODE_GESTURE) GestureMove(input, x, y);
    if (mode == hubcore::INPUT_MODE_ERASE) EraseMove(input, x, y);
    if (mode == hubcore::INPUT_MODE_SMART_PEN) SmartPenMove(input, x, y);
    if (mode == hubcore::INPUT_MODE_HAND) HandMove(input, x, y);
    if (mode == hubcore::INPUT_MODE_LINK_SHAPE) DrawMove(input, x, y);
    if (mode == hubcore::INPUT_MODE_TEXT) TextMove(x, y);
    return 0;
}

int32_t CKernelCenter::OnPointerUp(int32_t input, int32_t x, int32_t y, int32_t) {
    if (input != kMouse) {
        activeInputs_.erase(std::remove(activeInputs_.begin(), activeInputs_.end(), input), activeInputs_.end());
        lastReleaseMs_ = os::CurrentClock().NowMs();
        anyRelease_ = true;
    } else if (MouseBlocked()) {
        return 0;
    }
    if (!page_) return 0;
    x -= originX_;
    y -= originY_;
    if (input == kNoInput) return 0;
    int32_t code = 0;
    IGraphicObject* hit = page_->HitTest(x, y, &code);
    if (IsCameraButton(code)) {
        if (hit) hit->DoCommand(code, nullptr, 0);
        return 0;
    }
    const hubcore::InputMode mode = hubcore::InputModeOf(config_);
    if (mode == hubcore::INPUT_MODE_DRAW) DrawRelease(input, x, y);
    if (mode == hubcore::INPUT_MODE_GESTURE) GestureRelease(input, x, y);
    if (mode == hubcore::INPUT_MODE_ERASE) EraseRelease(input, x, y);
    if (mode == hubcore::INPUT_MODE_SMART_PEN) SmartPenRelease(input, x, y);
    if (mode == hubcore::INPUT_MODE_HAND) HandRelease(input, x, y);
    if (mode == hubcore::INPUT_MODE_FILL) FillRelease(input, x, y);
    if (mode == hubcore::INPUT_MODE_LINK_SHAPE) LinkShapeRelease(input, x, y);
    if (mode == hubcore::INPUT_MODE_TEXT) TextRelease();
    if (!quiet_) RaisePageChanged();
    page_->RemoveByInputId(input);
    // A pen's release copies the area it painted itself; the rest of the window shows the buffer already.
    if (mode != hubcore::INPUT_MODE_DRAW) Redraw(nullptr);
    return 0;
}

// From the top: the object an input draws was added last (one per input at a time), so on a full page the
// search ends at once instead of touching every object.
IGraphicObject* CKernelCenter::ObjectOfInput(int32_t input) {
    GraphicObjectList objects;
    page_->GetForegroundObjects(&objects);
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        if ((*it)->GetInputId() == input) return *it;
    return nullptr;
}

// Draws the part of the stroke added by the last step on the settled picture.
void CKernelCenter::RedrawCreating(IGraphicObject* object) {
    RECT rect{0, 0, 0, 0};
    object->GetCreateRect(&rect);
    if (hubcore::IsEmptyRect(rect)) return;
    std::lock_guard lock(bufferLock_);
    if (!viewBuffer_ || !snapshotBuffer_) return;
    object->RedrawCreating(viewBuffer_->GetSafeHdc(), snapshotBuffer_->GetSafeHdc(), &rect, drawZoom_);
}

void CKernelCenter::DrawPress(int32_t input, int32_t x, int32_t y) {
    Snapshot();
    RefreshFocus();
    IGraphicObject* object = hubcore::CreatePageObject(hubcore::Context(), input, config_->drawType.c_str(),
                                                       config_->drawSubType.c_str());
    if (!object) return;
    object->CreateBegin(float(x), float(y));
    RedrawCreating(object);
    page_->AddObject(object, true);
}

void CKernelCenter::DrawMove(int32_t input, int32_t x, int32_t y) {
    IGraphicObject* object = ObjectOfInput(input);
    if (!object) return;
    object->CreateMove(float(x), float(y));
    RedrawCreating(object);
    RECT rect{0, 0, 0, 0};
    object->GetCreateRect(&rect);
    if (!hubcore::IsEmptyRect(rect)) Redraw(&rect);
}

void CKernelCenter::DrawRelease(int32_t input, int32_t x, int32_t y) {
    IGraphicObject* object = ObjectOfInput(input);
    if (!object) return;
    object->CreateEnd(float(x), float(y));
    RedrawCreating(object);
    // The whole stroke is painted again, not only its last piece: the pieces drawn while it grew overlap
    // at their joints, and the settled picture must be the one a full repaint gives.
    RECT rect{0, 0, 0, 0};
    object->GetCreateRect(&rect);
    rect = hubcore::UnionRects(rect, hubcore::RotatedBound(object));
    const bool whole = object->IsCategory(L"shape") || hubcore::IsEmptyRect(rect);
    RenderPage(whole ? nullptr : &rect);
    Redraw(whole ? nullptr : &rect);
    object->ClearInputId();
    ICommandObject* command = NewCommand(CMD_DRAW_NEW);
    if (!command) return;
    // The command owns a copy: undo and redo insert copies of it, never the held object.
    CommandData data{};
    data.object = object->Clone();
    data.index = page_->GetObjectIndex(object->GetID());
    if (!data.object || !command->SetData(&data)) {
        if (data.object) data.object->Release();
        command->Release();
        return;
    }
    if (PushCommand(command, true) != 0) command->Release();
}
