// Erase mode: one eraser per input from press to release, recorded as one erase command.
#include "CommandApply.h"
#include "Eraser.h"
#include "KernelCenter.h"
#include "Rects.h"
#include "groundwork/Property.h"
#include "osui/Graphics.h"

namespace {

constexpr uint32_t kFrameColour = 0xFFFF0000;
constexpr uint32_t kRectFillColour = 0x96FFFFFF;

}  // namespace

// The eraser's frame on the view (the settled picture without it is the snapshot): a red line around the
// square, or around the rectangle filled translucent white.
void CKernelCenter::DrawEraser(const hubcore::EraserState& eraser) {
    const RECT& r = eraser.eraseRect;
    if (hubcore::IsEmptyRect(r)) return;
    std::lock_guard lock(bufferLock_);
    if (!viewBuffer_) return;
    osui::gfx::Graphics g(viewBuffer_->GetSafeHdc());
    const float w = float(r.right - r.left), h = float(r.bottom - r.top);
    if (eraser.rectMode) {
        osui::gfx::SolidBrush fill{osui::gfx::Color(kRectFillColour)};
        g.FillRectangle(&fill, float(r.left), float(r.top), w, h);
    }
    osui::gfx::Pen frame(osui::gfx::Color(kFrameColour), 1.0f);
    g.DrawRectangle(&frame, float(r.left), float(r.top), w, h);
}

void CKernelCenter::ErasePress(int32_t input, int32_t x, int32_t y) {
    Snapshot();
    RefreshFocus();
    int width = 6;
    Util::Property::GetEraserSize(width);
    auto eraser = std::make_unique<hubcore::EraserState>();
    hubcore::EraserBegin(*eraser, page_, config_->drawSubType == L"erase-rect", width, x, y);
    RenderPage(nullptr);
    DrawEraser(*eraser);
    erasers_[input] = std::move(eraser);
    Redraw(nullptr);
}

void CKernelCenter::EraseMove(int32_t input, int32_t x, int32_t y) {
    const auto it = erasers_.find(input);
    if (it == erasers_.end()) return;
    hubcore::EraserMove(*it->second, x, y);
    const RECT dirty = it->second->dirty;
    if (hubcore::IsEmptyRect(dirty)) return;
    RenderPage(&dirty);
    DrawEraser(*it->second);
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
