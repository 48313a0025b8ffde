#pragma once
// The geometry functions of the tools (pixels, screen y grows downwards).
#include "oscore/Export.h"
#include "osui/Types.h"

namespace gadgetry {

// The bearing from P1 to P2 in degrees, clockwise from straight up; two equal points give 90.
WB_EXPORT float GetLineAngle(float x1, float y1, float x2, float y2);
// Turns (px, py) about (cx, cy) by `angle` degrees; on the screen a positive angle turns
// counter-clockwise. Coordinates are truncated towards zero.
WB_EXPORT POINT RotatePoint(float angle, int cx, int cy, int px, int py);
// The foot of (px, py) on the line through the two points, truncated towards zero; two equal line
// points give that point.
WB_EXPORT POINT ProjectPointOnLine(int x1, int y1, int x2, int y2, int px, int py);

inline int RectWidth(const RECT& r) { return r.right - r.left; }
inline int RectHeight(const RECT& r) { return r.bottom - r.top; }

}  // namespace gadgetry
