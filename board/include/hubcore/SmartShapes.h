#pragma once
// What the smart pen makes of each shape type its recogniser answers.
#include "oscore/Export.h"

namespace hubcore {

// The shape object type of a recognised shape type; null for none.
WB_EXPORT const wchar_t* SmartShapeName(int type);

}  // namespace hubcore
