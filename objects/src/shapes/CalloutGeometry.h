#pragma once
// The callout's point layout: four corner groups of three points (incoming edge point, corner handle,
// outgoing edge point), then the four edge handles. Edge k runs from group k to group k + 1.
#include <cstdint>
#include <string>

#include "osui/GfxCore.h"

namespace pagemodel::callout {

inline constexpr int32_t kHandleOrder[] = {1, 4, 7, 10, 12, 13, 14, 15};
inline constexpr int32_t kFirstEdgeHandle = 12;
inline constexpr int32_t kHandleHalf = 5;
inline constexpr uint32_t kCornerHandleColour = 0xFF000080u;
inline constexpr uint32_t kEdgeHandleColour = 0xFF800000u;

inline int32_t Corner(int32_t group) {
    return 3 * (group & 3) + 1;
}
inline int32_t InPoint(int32_t group) {
    return 3 * (group & 3);
}
inline int32_t OutPoint(int32_t group) {
    return 3 * (group & 3) + 2;
}
inline int32_t EdgeHandle(int32_t edge) {
    return kFirstEdgeHandle + (edge & 3);
}
inline bool KnownQuadrant(int32_t quadrant) {
    return quadrant >= 1 && quadrant <= 4;
}
// Quadrants 1 and 3 start with a vertical edge, 2 and 4 with a horizontal one; the edges alternate.
inline bool IsVertical(int32_t quadrant, int32_t edge) {
    return ((edge & 1) == 0) == ((quadrant & 1) == 1);
}

// The coordinate across an edge (x of a vertical edge) and along it.
inline float& Across(osui::gfx::PointF& p, bool vertical) {
    return vertical ? p.X : p.Y;
}
inline float& Along(osui::gfx::PointF& p, bool vertical) {
    return vertical ? p.Y : p.X;
}

// The UTF-16 text cut to at most `units` units, never inside a surrogate pair.
std::wstring CutToUnits(const std::wstring& text, size_t units);

}  // namespace pagemodel::callout
