// Erase mode: one eraser per input from press to release, recorded as one erase command.
#include "CommandApply.h"
#include "Eraser.h"
#include "KernelCenter.h"
#include "Rects.h"
#include "groundwork/Property.h"

void CKernelCenter::ErasePress(int32_t input, int32_t x, int32_t y) {
    Snapshot();
    RefreshFocus();
    int width = 6;
    Util::Property::GetEraserSize(width);
    auto eraser = std::make_unique<hubcore::EraserState>();
    hubcore::EraserBegin(*eraser, page_, config_->drawSubType == L"erase-rect", width, x, y);
    erasers_[input] = std::move(eraser);
    RenderPage(nullptr);
    Redraw(nullptr);
}

void CKernelCenter::EraseMove(int32_t input, int32_t x, int32_t y) {
    const auto it = erasers_.find(input);
    if (it == erasers_.end()) return;
    hubcore::EraserMove(*it->second, x, y);
    const RECT dirty = it->second->dirty;
    if (hubcore::IsEmptyRect(dirty)) return;
    RenderPage(&dirty);
    Redraw(&dirty);
}

void CKernelCenter::EraseRelease(int32_t input, int32_t x, int32_t y) {
    const auto it = erasers_.find(input);
    if (it == erasers_.end()) return;
    std::unique_ptr<hubcore::EraserState> eraser = std::move(it->second);
    erasers_.erase(it);
    hubcore::EraserMove(*eraser, x, y);
    hubcore::EraserEnd(*eraser);
    ICommandObject* command = NewCommand(CMD_DRAW_ERASE);
    RECT dirty{0, 0, 0, 0};
    const int32_t recorded =
        hubcore::RecordErase(command, page_, eraser->touched, eraser->taken, eraser->snapshot, &dirty);
    RenderPage(nullptr);
    if (!command) return;
    ICommandDraw* draw = nullptr;
    const bool worth = recorded == 0 && command->QueryCommand(1, reinterpret_cast<void**>(&draw)) == 0 && draw &&
                       draw->Validate();
    if (!worth || PushCommand(command, true) != 0) command->Release();
}
