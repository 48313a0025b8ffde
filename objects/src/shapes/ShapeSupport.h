#pragma once
// Boxes, replay steps and the member templates the shape kinds share.
#include <algorithm>
#include <cmath>

#include "../SvgIo.h"
#include "interfaces/DrawContext.h"
#include "osui/Graphics.h"
#include "pagemodel/Shapes.h"

namespace pagemodel {

// A whole pixel, truncated toward zero and held within the coordinate limit.
inline LONG Trunc(float v) {
    return PixelOf(v);
}

// The smallest integer box holding the truncated points.
inline RECT PointsBox(const osui::gfx::PointF* points, size_t count) {
    RECT box{Trunc(points[0].X), Trunc(points[0].Y), Trunc(points[0].X), Trunc(points[0].Y)};
    for (size_t i = 1; i < count; ++i) {
        box.left = std::min(box.left, Trunc(points[i].X));
        box.top = std::min(box.top, Trunc(points[i].Y));
        box.right = std::max(box.right, Trunc(points[i].X));
        box.bottom = std::max(box.bottom, Trunc(points[i].Y));
    }
    return box;
}

// The normalised integer box of two points.
inline RECT PairBox(osui::gfx::PointF a, osui::gfx::PointF b) {
    const osui::gfx::PointF both[2] = {a, b};
    return PointsBox(both, 2);
}

inline RECT Grown(RECT r, LONG by) {
    return {r.left - by, r.top - by, r.right + by, r.bottom + by};
}

inline RECT United(const RECT& a, const RECT& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

inline osui::gfx::RectF ToRectF(const RECT& r) {
    return {float(r.left), float(r.top), float(r.right - r.left), float(r.bottom - r.top)};
}

// The box shrunk on every side by h (the inside of a stroke of width 2h).
inline osui::gfx::RectF Shrunk(const RECT& r, LONG h) {
    return {float(r.left + h), float(r.top + h), float(r.right - 2 * h - r.left), float(r.bottom - 2 * h - r.top)};
}

// The engine restores its cached drawing over the area before the next frame.
inline void RestoreCachedArea(CachedDrawContext* context, const RECT& area) {
    if (!context || !context->applyOperation) return;
    ReplayItem item{};
    item.rect = area;
    context->applyOperation(context, REPLAY_REDRAW, &item);
}

}  // namespace pagemodel

template <class Extra>
int32_t CGraphicShape::WriteElement(SvgIoContext* context, const wchar_t* name, Extra extra) {
    if (!context || !context->stream || !context->element) return 0;
    XmlNode element = pagemodel::AddElement(context, name);
    if (!element) return 0;
    pagemodel::ElementScope scope(context, element);
    CGraphicShape::WriteSvg(context);
    extra(context);
    return 1;
}

template <class T>
T* CGraphicShape::CloneAs(bool copyFill, bool copyTrack) const {
    T* clone = new T;
    CopyBaseTo(clone);
    clone->style_ = style_;
    clone->points_ = points_;
    if (copyFill) clone->SetFill(fillOn_, fillOn_ ? fillColour_ : 0xFF000000u);
    if (copyTrack) clone->track_ = track_;
    clone->antiAlias_ = antiAlias_;
    return clone;
}
