#pragma once
// The outline of a shape as flattened figures in slide points: presets from their guide formulas
// (the common ones; any other preset is its box), custom paths scaled into the box, flips applied.
// Rotation is left to the caller (about the box centre).
#include <vector>

#include "deckmodel/Deck.h"

namespace deck {

struct PointPt {
    float x = 0, y = 0;
};

struct Figure {
    std::vector<PointPt> points;
    bool closed = true;
    bool filled = true;
    bool stroked = true;
};

std::vector<Figure> ShapeFigures(const Shape& shape);

// A freeform's nodes in slide points, in path order, control points included; a close repeats the
// figure's first node.
std::vector<PointPt> FreeformNodes(const Shape& shape);

// The points turned by the shape's rotation (degrees clockwise) about its box centre, as it is drawn.
void TurnPoints(const Shape& shape, std::vector<PointPt>& points);

// The box around the points.
Box BoundsOf(const std::vector<PointPt>& points);

// What the shape covers when drawn: its box and outline figures turned, grown by half its outline
// width (three widths where arrowheads sit); a group's children's, turned with the group.
Box DrawnBounds(const Shape& shape);

}  // namespace deck
