#pragma once
// A convex polygon's fill drawn as the pixels a fan over its rim covers, in far fewer triangles: the
// fan's long slivers cross the whole polygon and each costs llvmpipe a full set-up; halving the rim
// instead leaves a few large triangles and many tiny ones, and the tiny ones whose window box holds no
// pixel centre (most of them) are not sent at all. Any triangulation of the same vertices covers the
// same pixels once each (the rasteriser's fill rule) and a triangle without a pixel centre covers none,
// so the picture does not change (the rasteriser, llvmpipe here, ignoring polygon smoothing, which the
// board's pass turns on). In feedback and selection modes, with multisampling, or through a perspective
// transform, every triangle goes.
#include <osgl/Wgl.h>

#include <vector>

namespace figcore_render {

// The triangle indices of a convex polygon of `count` rim vertices in rim order, each triangle turning
// the way the rim does; count − 2 triangles (none below three vertices).
std::vector<GLushort> convexIndices(int count);

// Fills the convex polygon of `count` vertices (x, y floats, `stride` bytes apart; 0 for tightly packed)
// with the current colour, as one indexed draw (reads the transform, viewport and render mode first).
void fillConvex(const GLfloat* vertices, GLsizei stride, int count);

}  // namespace figcore_render
