#include "gadgetry/Geometry.h"

#include <cmath>

namespace gadgetry {

float GetLineAngle(float x1, float y1, float x2, float y2) {
    constexpr float d = 57.29579f;
    if (x1 <= x2 && y1 == y2) return 90;
    if (x1 >= x2 && y1 == y2) return 270;
    if (x1 == x2 && y1 >= y2) return 0;
    if (x1 == x2 && y1 <= y2) return 180;
    if (x1 < x2 && y1 > y2) return 90 - std::atan((y1 - y2) / (x2 - x1)) * d;
    if (x1 > x2 && y1 > y2) return 270 + std::atan((y1 - y2) / (x1 - x2)) * d;
    if (x1 > x2 && y1 < y2) return 270 - std::atan((y2 - y1) / (x1 - x2)) * d;
    if (x1 < x2 && y1 < y2) return 90 + std::atan((y2 - y1) / (x2 - x1)) * d;
    return y2;  // a coordinate is not a number
}

POINT RotatePoint(float angle, int cx, int cy, int px, int py) {
    if (angle == 0) return {px, py};
    const float t = angle / 57.29579f;
    const int dx = px - cx, dy = py - cy;
    return {static_cast<LONG>(cx + dx * std::cos(t) + dy * std::sin(t)),
            static_cast<LONG>(cy + dy * std::cos(t) - dx * std::sin(t))};
}

POINT ProjectPointOnLine(int x1, int y1, int x2, int y2, int px, int py) {
    const int dx = x2 - x1, dy = y2 - y1;
    const float lengthSquared = float(dx) * dx + float(dy) * dy;
    if (lengthSquared == 0) return {x1, y1};  // no line: its one point
    const float k = (float(px - x1) * dx + float(py - y1) * dy) / lengthSquared;
    return {static_cast<LONG>(x1 + k * dx), static_cast<LONG>(y1 + k * dy)};
}

}  // namespace gadgetry
