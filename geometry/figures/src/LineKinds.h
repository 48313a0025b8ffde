#pragma once
// The distance and crossing tests of a screen line by its kind: 0 line, 1 ray, any other segment.
#include <numerant/IntersectRecords.h>
#include <numerant/Primitives.h>

namespace figcore_detail {

float distanceByKind(int kind, const GVector2& p, const GSegment2& line, GObj2DInPoint* hit);
int intersectByKind(int kind, const GSegment2& line, const GSegment2& edge);

}  // namespace figcore_detail
