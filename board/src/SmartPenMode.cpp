// Smart-pen mode: live ink per input, recognised at release into a shape that is recorded as a new object.
#include "CommandApply.h"
#include "KernelCenter.h"
#include "Rects.h"
#include "SmartPen.h"
#include "osui/Graphics.h"

// Keeps one stroke per input from press to release, so several inputs can ink at once. A press
// starts the stroke, each move extends it and draws just the new segment, and the release hands it
// to the recogniser and records the resulting shape as a command. Moves and releases for an input
// without a stroke are ignored.
void CKernelCenter::SmartPenPress(int32_t input, int32_t x, int32_t y) {
    Snapshot();
    auto stroke = std::make_unique<hubcore::SmartPenStroke>();
    hubcore::SmartPenBegin(*stroke, x, y);
    smartStrokes_[input] = std::move(stroke);
    Redraw(nullptr);
}

// The ink goes straight on the view; the settled picture (the snapshot) stays without it.
void CKernelCenter::SmartPenMove(int32_t input, int32_t x, int32_t y) {
    const auto it = smartStrokes_.find(input);
    if (it == smartStrokes_.end()) return;
    // Copied before the stroke takes the new point, so the segment starts where the previous one
    // ended.
    const POINT from = it->second->last;
    const RECT dirty = hubcore::SmartPenMove(*it->second, x, y);
    {
        std::lock_guard lock(bufferLock_);
        if (!viewBuffer_) return;
        osui::gfx::Graphics g(viewBuffer_->GetSafeHdc());
        g.SetSmoothingMode(osui::gfx::SmoothingModeAntiAlias);
        osui::gfx::Pen pen(osui::gfx::Color(config_->pen.colour), config_->pen.width);
        pen.SetStartCap(osui::gfx::LineCapRound);
        pen.SetEndCap(osui::gfx::LineCapRound);
        pen.SetDashStyle(osui::gfx::DashStyle(config_->pen.dashStyle));
        g.DrawLine(&pen, from.x, from.y, x, y);
    }
    Redraw(&dirty);
}

void CKernelCenter::SmartPenRelease(int32_t input, int32_t, int32_t) {
    const auto it = smartStrokes_.find(input);
    if (it == smartStrokes_.end()) return;
    // The stroke is moved out before the erase, which would otherwise destroy it while recognition
    // still needs it.
    std::unique_ptr<hubcore::SmartPenStroke> stroke = std::move(it->second);
    smartStrokes_.erase(it);
    IGraphicObject* shape = hubcore::SmartPenEnd(*stroke, page_, config_->pen, [input](const wchar_t* name) {
        return hubcore::CreatePageObject(hubcore::Context(), input, L"shape", name);
    });
    RenderPage(nullptr);  // wipes the ink
    // Nothing was recognised: the ink is already wiped and no command is made.
    if (!shape) return;
    shape->ClearInputId();
    ICommandObject* command = NewCommand(CMD_DRAW_NEW);
    if (!command) return;
    // The push runs only if recording returned 0; after either failure the command is released
    // here.
    if (hubcore::RecordCommand(page_, command, shape, nullptr) != 0 || PushCommand(command, true) != 0)
        command->Release();
}
