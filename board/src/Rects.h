#pragma once
// Rectangle helpers of the engine (GDI boxes: right and bottom excluded).
#include <algorithm>

#include "interfaces/PageObjects.h"
#include "osui/Types.h"

namespace hubcore {

inline bool IsEmptyRect(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

inline RECT UnionRects(const RECT& a, const RECT& b) {
    if (IsEmptyRect(a)) return b;
    if (IsEmptyRect(b)) return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

inline RECT NormalisedRect(RECT r) {
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
    return r;
}

inline RECT IntersectRects(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    return IsEmptyRect(r) ? RECT{0, 0, 0, 0} : r;
}

inline RECT Inflated(RECT r, int32_t by) { return RECT{r.left - by, r.top - by, r.right + by, r.bottom + by}; }


// How far a selection's frame reaches beyond its objects (the turn handle 75 px above, the resize handle
// 30 px below right, the frame's line around): what is repainted to erase a frame.
inline constexpr int32_t kFrameReachAbove = 80;
inline constexpr int32_t kFrameReachBelowRight = 40;
inline constexpr int32_t kFrameReachLeft = 16;
inline RECT FrameArea(const RECT& r) {
    if (IsEmptyRect(r)) return r;
    return RECT{r.left - kFrameReachLeft, r.top - kFrameReachAbove, r.right + kFrameReachBelowRight,
                r.bottom + kFrameReachBelowRight};
}

// The object model offers the rotated bound only with its 1-2 px margin (the update rectangle): a repaint
// of that box covers the rotated bound.
inline RECT RotatedBound(IGraphicObject* object) {
    RECT r{0, 0, 0, 0};
    if (object) object->GetUpdateRect(&r);
    return r;
}

}  // namespace hubcore
