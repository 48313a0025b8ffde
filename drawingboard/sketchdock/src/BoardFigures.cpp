// Points and segments put on a page through its document.
#include "sketchdock/BoardFigures.h"

#include "figcore/Lines.h"
#include "figcore/Points.h"

namespace sketchdock {

// Builds a free point in a fixed order: the 3D coordinate is stored before reCalCoord2 runs, so
// the recalculation works on the new position. The point comes back so that a caller can hang
// lines on it.
GSPoint* PutPoint(GShapeMgr& page, const GVector3& at) {
    auto* point = new GSPoint;
    point->setPersType(2);
    point->setCoord3(at);
    point->reCalCoord2();
    page.addShape(point, false);
    return point;
}

// Both end points must be non-null, as they are dereferenced here. The line is registered with
// each end as well as holding both itself, so the link runs in both directions. updateData comes
// last, once the ends, the kind and the page are all in place.
GSSegLine* PutLine(GShapeMgr& page, GSPoint* a, GSPoint* b, int kind) {
    auto* line = new GSSegLine;
    line->setPersType(2);
    line->setPoint1(a);
    line->setPoint2(b);
    line->setSegLineType(kind);
    a->addRelatingShape(line);
    b->addRelatingShape(line);
    page.addShape(line, false);
    line->updateData();
    return line;
}

// Makes two new points on each call, even where a point already lies at that coordinate. Three
// calls for a triangle give six points; for shared corners, call PutPoint three times and join the
// results with three PutLine calls. The language does not fix which of the two points is added
// first, so nothing may rely on their order on the page.
GSSegLine* PutSegment(GShapeMgr& page, const GVector3& a, const GVector3& b) {
    return PutLine(page, PutPoint(page, a), PutPoint(page, b));
}

}  // namespace sketchdock
