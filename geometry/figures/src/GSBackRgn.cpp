/*
 * Holds a selection rectangle that can be drawn from two corners and then resized or moved.
 * InPoint turns a mouse position into a handle number, which changeRgn and loadCursor take as
 * input. Handles 1 to 8 run from the top left down the left side, along the bottom, up the right
 * side and back to the top middle; 9 is the border between them and moves the whole rectangle.
 * changeRgn leaves the stored corners alone, so a later setPoint1 or setPoint2 builds the
 * rectangle from them again.
 */
#include "figcore/GSBackRgn.h"

#include <osui/Input.h>

#include <cmath>
#include <utility>

namespace {

bool near(float a, float b, float tolerance) {
    return std::fabs(a - b) < tolerance;
}

}  // namespace

// The region starts as an empty rectangle at the origin, so it is defined before the first drag.
GSBackRgn::GSBackRgn() : rect{0, 0, 0, 0}, point1(0.0f, 0.0f), point2(0.0f, 0.0f) {}

void GSBackRgn::setPoint1(const GVector2& corner) {
    point1 = corner;
    fromCorners();
}

void GSBackRgn::setPoint2(const GVector2& corner) {
    point2 = corner;
    fromCorners();
}

void GSBackRgn::fromCorners() {
    // The corners may come in any order, and the casts drop the fraction: corners at x 30.7 and
    // 10.2 give left 10 and right 30.
    rect.left = LONG(std::min(point1.x, point2.x));
    rect.right = LONG(std::max(point1.x, point2.x));
    rect.top = LONG(std::min(point1.y, point2.y));
    rect.bottom = LONG(std::max(point1.y, point2.y));
}

void GSBackRgn::normalise() {
    // Dragging an edge past its opposite swaps them: left 100 moved by 30 with right at 120
    // becomes left 120, right 130.
    if (rect.left > rect.right) std::swap(rect.left, rect.right);
    if (rect.top > rect.bottom) std::swap(rect.top, rect.bottom);
}

int GSBackRgn::InPoint(const POINT& pt, GObj2DInPoint*, float t) const {
    const float x = float(pt.x), y = float(pt.y);
    const float left = float(rect.left), top = float(rect.top), right = float(rect.right),
                bottom = float(rect.bottom);
    const float midX = float(rect.left + (rect.right - rect.left) / 2);
    const float midY = float(rect.top + (rect.bottom - rect.top) / 2);
    const struct {
        float hx, hy;
    } handles[8] = {{left, top},     {left, midY},  {left, bottom}, {midX, bottom},
                    {right, bottom}, {right, midY}, {right, top},   {midX, top}};
    // Handles are tried before the border, and on a small rectangle where several are in reach the
    // lowest number wins.
    for (int i = 0; i < 8; ++i)
        if (near(handles[i].hx, x, t) && near(handles[i].hy, y, t)) return i + 1;
    const bool betweenTopAndBottom = top < y && y < bottom;
    const bool betweenLeftAndRight = left < x && x < right;
    if (betweenTopAndBottom && (near(left, x, t) || near(right, x, t))) return 9;
    if (betweenLeftAndRight && (near(bottom, y, t) || near(top, y, t))) return 9;
    return 0;
}

void GSBackRgn::changeRgn(int handle, const GVector2& delta) {
    const auto moved = [](LONG edge, float by) { return LONG(float(edge) + by); };
    const bool left = handle == 1 || handle == 2 || handle == 3 || handle == 9;
    const bool right = handle == 5 || handle == 6 || handle == 7 || handle == 9;
    const bool top = handle == 1 || handle == 7 || handle == 8 || handle == 9;
    const bool bottom = handle == 3 || handle == 4 || handle == 5 || handle == 9;
    if (left) rect.left = moved(rect.left, delta.x);
    if (right) rect.right = moved(rect.right, delta.x);
    if (top) rect.top = moved(rect.top, delta.y);
    if (bottom) rect.bottom = moved(rect.bottom, delta.y);
    normalise();
}

void GSBackRgn::loadCursor(HICON, int& handle) {
    static const wchar_t* const cursors[9] = {IDC_SIZENWSE, IDC_SIZEWE,   IDC_SIZENESW,
                                              IDC_SIZENS,   IDC_SIZENWSE, IDC_SIZEWE,
                                              IDC_SIZENESW, IDC_SIZENS,   IDC_SIZEALL};
    // Other numbers, including InPoint's 0, leave the cursor as it is and keep the table index
    // within 0 to 8.
    if (handle < 1 || handle > 9) return;
    SetCursor(LoadCursorW(nullptr, cursors[handle - 1]));
}
