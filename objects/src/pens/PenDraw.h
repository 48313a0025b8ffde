#pragma once
// Drawing helpers shared by the pens and shapes.
#include <memory>

#include "osui/Graphics.h"
#include "osui/Types.h"

namespace pagemodel {

// A pen of the colour and width (world units) with the caps, a round join and the dash style.
std::unique_ptr<osui::gfx::Pen> MakeStylePen(uint32_t argb, float width, int32_t startCap, int32_t endCap,
                                             int32_t dashStyle);
// The box of trunc(a) and trunc(x, y), normalised and inflated on every side.
RECT InflatedBox(osui::gfx::PointF a, float x, float y, int32_t inflate);
// A disc of the diameter centred on the point.
void FillDot(osui::gfx::Graphics* g, uint32_t argb, osui::gfx::PointF centre, float diameter);
// Copies the clip (scaled by the zoom unless it is 1) from the background to the target.
void RestoreBackground(HDC target, HDC background, const RECT* clip, float zoom);
// Intersects the graphics' clip with the rectangle when one is given.
void ClipTo(osui::gfx::Graphics* g, const RECT* clip);

}  // namespace pagemodel
