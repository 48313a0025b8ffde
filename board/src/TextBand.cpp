// Text mode's band: the press and the drag that size the rectangle a new text box opens at, drawn as a
// hatched band over the settled picture (the release is in Text.cpp).
#include "KernelCenter.h"
#include "Rects.h"
#include "osui/Graphics.h"

namespace {

constexpr int32_t kBandShownAbove = 20;  // px: smaller bands are not drawn
constexpr int32_t kBandPenReach = 5;     // px the band's pen may cover beyond its rectangle
constexpr float kBandPenWidth = 2.0f;

}  // namespace

void CKernelCenter::TextPress(int32_t x, int32_t y, IGraphicObject* hit) {
    Snapshot();
    if (GetRichEdit()) return;  // a text box is open
    textBand_ = TextBand{true, POINT{x, y}, RECT{x, y, x, y}, hit ? hit->GetID() : 0};
    pressStartX_ = x;
    pressStartY_ = y;
}

void CKernelCenter::TextMove(int32_t x, int32_t y) {
    if (!textBand_.active) return;
    const RECT before = textBand_.stored;
    const RECT band = hubcore::NormalisedRect(RECT{textBand_.start.x, textBand_.start.y, x, y});
    {
        std::lock_guard lock(bufferLock_);
        if (!viewBuffer_) return;
        if (!hubcore::IsEmptyRect(before)) CopyBuffer(snapshotBuffer_.get(), viewBuffer_.get(), &before);
        if (band.right - band.left > kBandShownAbove || band.bottom - band.top > kBandShownAbove) {
            osui::gfx::Graphics g(viewBuffer_->GetSafeHdc());
            const osui::gfx::HatchBrush hatch(osui::gfx::HatchStyle20Percent, osui::gfx::Color(0xFF000000u),
                                              osui::gfx::Color(0xFFFFFFFFu));
            const osui::gfx::Pen pen(&hatch, kBandPenWidth);
            g.DrawRectangle(&pen, float(band.left), float(band.top), float(band.right - band.left),
                            float(band.bottom - band.top));
        }
    }
    textBand_.stored = hubcore::Inflated(band, kBandPenReach);
    const RECT dirty = hubcore::UnionRects(before, textBand_.stored);
    Redraw(&dirty);
}
