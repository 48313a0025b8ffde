#pragma once
// A convex polygon's fill drawn as the pixels a fan over its rim covers, with triangles the rasteriser
// mostly throws out at set-up: the fan's long slivers cross the whole polygon and each costs a full
// set-up on llvmpipe; halving the rim instead leaves a few large triangles and many that cover no pixel
// centre. Any triangulation of the same vertices covers the same pixels once each (the rasteriser's
// fill rule), so the picture does not change.
#include <osgl/Wgl.h>

#include <vector>

namespace figcore_render {

// The triangle indices of a convex polygon of `count` rim vertices in rim order, each triangle turning
// the way the rim does; count − 2 triangles (none below three vertices).
std::vector<GLushort> convexIndices(int count);

// Fills the convex polygon of `count` vertices (x, y floats, `stride` bytes apart; 0 for tightly packed)
// with the current colour, as one indexed draw.
void fillConvex(const GLfloat* vertices, GLsizei stride, int count);

}  // namespace figcore_render
