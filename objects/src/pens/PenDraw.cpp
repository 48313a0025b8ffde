/*
 * Builds the GDI+ pens and does the small rectangle, dot, clip and background jobs that the pens'
 * drawing code calls, keeping no state between calls.
 */
#include "PenDraw.h"

#include <algorithm>

#include "osui/Gdi.h"
#include "pagemodel/GraphicObject.h"

using namespace osui::gfx;

namespace pagemodel {

std::unique_ptr<Pen> MakeStylePen(uint32_t argb, float width, int32_t startCap, int32_t endCap,
                                  int32_t dashStyle) {
    auto pen = std::make_unique<Pen>(Color{argb}, width);
    pen->SetStartCap(static_cast<LineCap>(startCap));
    pen->SetEndCap(static_cast<LineCap>(endCap));
    pen->SetLineJoin(LineJoinRound);
    pen->SetDashStyle(static_cast<DashStyle>(dashStyle));
    return pen;
}

RECT InflatedBox(PointF a, float x, float y, int32_t inflate) {
    // Truncated before comparing: (3.7, 8) and (1.2, 10) inflated by 2 give {-1, 6, 5, 12}.
    const LONG ax = PixelOf(a.X), ay = PixelOf(a.Y);
    const LONG bx = PixelOf(x), by = PixelOf(y);
    return {std::min(ax, bx) - inflate, std::min(ay, by) - inflate, std::max(ax, bx) + inflate,
            std::max(ay, by) + inflate};
}

void FillDot(Graphics* g, uint32_t argb, PointF centre, float diameter) {
    SolidBrush brush(Color{argb});
    g->FillEllipse(&brush, centre.X - diameter / 2, centre.Y - diameter / 2, diameter, diameter);
}

void RestoreBackground(HDC target, HDC background, const RECT* clip, float zoom) {
    if (!clip || !target || !background) return;
    // One rectangle serves as both source and destination, so the two DCs must share the same
    // pixel layout.
    const RECT r = ZoomedRect(*clip, zoom);
    ::BitBlt(target, r.left, r.top, r.right - r.left, r.bottom - r.top, background, r.left, r.top,
                 SRCCOPY);
}

void ClipTo(Graphics* g, const RECT* clip) {
    // Intersecting can only shrink the clip already set; a null rectangle leaves it as it is.
    if (clip)
        g->IntersectClip(RectF{float(clip->left), float(clip->top), float(clip->right - clip->left),
                               float(clip->bottom - clip->top)});
}

}  // namespace pagemodel
