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

}  // namespace deck
