#pragma once
// Small drawing helpers of the owner-drawn controls.
#include <algorithm>

#include "osui/Gdi.h"

namespace pollroom::paint {

inline void FillSolid(HDC dc, const RECT& rect, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

// A negative width or height reaches back from (x, y).
inline void FillSolid(HDC dc, int x, int y, int cx, int cy, COLORREF colour) {
    FillSolid(dc, RECT{std::min(x, x + cx), std::min(y, y + cy), std::max(x, x + cx), std::max(y, y + cy)},
              colour);
}

inline bool IsEmpty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

// The smallest rectangle holding both; an empty one counts for nothing.
inline RECT Union(const RECT& a, const RECT& b) {
    if (IsEmpty(a)) return b;
    if (IsEmpty(b)) return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

inline RECT Inflated(RECT r, int dx, int dy) {
    return RECT{r.left - dx, r.top - dy, r.right + dx, r.bottom + dy};
}

// A frame of 1-pixel lines: top and left in `topLeft`, bottom and right in `bottomRight`.
inline void Draw3dRect(HDC dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight) {
    const int cx = r.right - r.left, cy = r.bottom - r.top;
    FillSolid(dc, r.left, r.top, cx - 1, 1, topLeft);
    FillSolid(dc, r.left, r.top, 1, cy - 1, topLeft);
    FillSolid(dc, r.left + cx, r.top, -1, cy, bottomRight);
    FillSolid(dc, r.left, r.top + cy, cx, -1, bottomRight);
}

}  // namespace pollroom::paint
