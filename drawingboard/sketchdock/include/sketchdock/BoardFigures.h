#pragma once
// Figures put on a page through its document, as the board's segment tool leaves them: the example
// generator and the benchmark build their pages with it.
#include "figcore/GShapeMgr.h"
#include "numerant/Vector.h"
#include "oscore/Export.h"

class GSPoint;
class GSSegLine;

namespace sketchdock {

// A free point of the page.
WB_EXPORT GSPoint* PutPoint(GShapeMgr& page, const GVector3& at);
// A line through two points of the page (kind 0 line, 1 ray, 2 segment), bound to them.
WB_EXPORT GSSegLine* PutLine(GShapeMgr& page, GSPoint* a, GSPoint* b, int kind = 2);
// A segment with its two new points.
WB_EXPORT GSSegLine* PutSegment(GShapeMgr& page, const GVector3& a, const GVector3& b);

}  // namespace sketchdock
