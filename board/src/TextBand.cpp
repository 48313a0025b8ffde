// Text mode's band: the press and the drag that size the rectangle the editor opens at (the release is in
// Text.cpp). The band is drawn dashed on the view over the settled picture.
#include "KernelCenter.h"
#include "Rects.h"
#include "osui/Graphics.h"

namespace {

constexpr int32_t kBandMargin = 5;

}  // namespace

void CKernelCenter::TextPress(int32_t, int32_t x, int32_t y, IGraphicObject* hit) {
    pressStartX_ = x;
    pressStartY_ = y;
    textBandActive_ = true;
    textBand_ = RECT{x, y, x, y};
    textPressObject_ = hit;
    Snapshot();
}

void CKernelCenter::TextMove(int32_t, int32_t x, int32_t y) {
    if (!textBandActive_ || editor_) return;
    const RECT before = hubcore::Inflated(textBand_, 2);
    const RECT drawn = hubcore::NormalisedRect(RECT{pressStartX_, pressStartY_, x, y});
    textBand_ = hubcore::Inflated(drawn, kBandMargin);
    {
        std::lock_guard lock(bufferLock_);
        if (!viewBuffer_) return;
        CopyBuffer(snapshotBuffer_.get(), viewBuffer_.get(), &before);
        osui::gfx::Graphics g(viewBuffer_->GetSafeHdc());
        osui::gfx::Pen pen(osui::gfx::Color(0xFF0000FF), 1.0f);
        pen.SetDashStyle(osui::gfx::DashStyleDash);
        g.DrawRectangle(&pen, drawn.left, drawn.top, drawn.right - drawn.left, drawn.bottom - drawn.top);
    }
    Redraw(&before);
    Redraw(&textBand_);
}
