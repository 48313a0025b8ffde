#pragma once
// Where the engine places inserted books and link icons, and the generator of the shift that keeps icons
// dropped at the view's centre from covering each other.
#include <cstdint>

#include "oscore/Export.h"
#include "osui/Types.h"

namespace hubcore {

// A book on a page of that size: an even side on the right half of the spread, an odd one on the left.
WB_EXPORT RECT BookRect(SIZE page, int32_t side);
// A link icon at a page point, sized by the screen's width.
WB_EXPORT RECT LinkIconRect(POINT at, int32_t screenWidth);
// Starts the centre shift's pseudo-random sequence again from `seed` (tests).
WB_EXPORT void SeedInsertOffsets(uint32_t seed);

}  // namespace hubcore
