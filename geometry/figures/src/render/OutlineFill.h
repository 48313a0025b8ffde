#pragma once
// The inside of a polygon face's outline as triangles. A fan from the first corner covers the inside of
// a convex outline only: over a concave one its triangles reach across the notches. A concave (or
// self-crossing) outline is cut into triangles by GLU's tessellator (odd winding: what lies inside an odd
// number of times is filled), in the corners' board positions.
#include <numerant/Vector.h>

#include <vector>

namespace figcore_render {

// A corner with everything a drawing sends with it.
struct RimCorner {
    GVector2 board;   // 2D board position
    GVector3 space;   // 3D position
    GVector3 colour;  // the corner's own colour (the point-colour mode)
    GVector2 uv;      // texture coordinate
};

// True when a fan from the first corner covers the outline's inside exactly: every corner turns the
// same way (straight corners and repeated positions aside) and the outline goes round once. An outline
// without an area counts as convex: a fan over it draws nothing either way.
bool fansExactly(const std::vector<GVector2>& outline);

// The triangles (three corners each, in order) that fill the outline; a corner where two edges cross is
// mixed from the corners of both edges. Empty for an outline without an inside.
std::vector<RimCorner> insideTriangles(const std::vector<RimCorner>& rim);

}  // namespace figcore_render
