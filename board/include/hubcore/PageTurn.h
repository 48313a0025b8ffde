#pragma once
// Where a swipe may turn the page, and the fold of the curl while it turns.
#include <cstdint>

#include "oscore/Export.h"
#include "osui/Types.h"

namespace hubcore {

// Where the turning pages lie on a page of `page` size: a book spread shows its two pages inside a
// border, any other page is all picture.
struct TurnGeometry {
    SIZE page{0, 0};
    bool book = false;
    int32_t border = 0;   // a book's left and right border
    POINT offset{0, 0};   // of the picture of the two half pages
    SIZE image{0, 0};     // both halves
    int32_t HalfWidth() const { return image.cx / 2; }
    int32_t ForwardEdge() const { return book ? page.cx / 2 * 2 - border : page.cx; }
    int32_t BackwardEdge() const { return book ? border : 0; }
};
WB_EXPORT TurnGeometry TurnGeometryOf(SIZE page, bool book);

enum class TurnSpot { None, Forward, Backward };
// The page-turn spot a page point lies on (book corners, or the strips along the lower edges).
WB_EXPORT TurnSpot TurnSpotAt(const TurnGeometry& geometry, int32_t x, int32_t y);

// The fold leans from 45 degrees at the page edge toward upright as the distance grows over the half width.
WB_EXPORT float FoldAngle(float distance, int32_t halfWidth);

}  // namespace hubcore
