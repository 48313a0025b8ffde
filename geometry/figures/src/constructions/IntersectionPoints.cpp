// Crossings of lines, circles and faces.
#include <numerant/Intersect.h>

#include <cmath>

#include "Helpers.h"
#include "figcore/Constructions.h"
#include "figcore/FigureStream.h"
#include "figcore/Planes.h"
#include "figcore/Projection.h"

using namespace figcore_detail;

namespace {

// The 3D segment of a straight figure with both ends apart; false for a missing or shorter one.
bool segmentOf(const GShape* figure, GSegment3& segment, int& kind) {
    // The static cast checks nothing at run time, so a slot passed here must hold a GSSegLine,
    // which is what the isSegLine roles of the callers ask for.
    const auto* line = static_cast<const GSSegLine*>(figure);
    if (!line || !line->getPoint1() || !line->getPoint2()) return false;
    segment = line->getSegment3();
    kind = line->getSegLineType();
    // The segment and kind are already filled when this returns false for a too short line, so
    // callers must go by the result.
    return segment.length > 1e-6f;
}

}  // namespace

GSLLPoint::GSLLPoint() {
    roles.fill(figcore::isAnyLine);
}

void GSLLPoint::reCalculate() {
    if (!hasParents()) return showConstruction(false);
    // Unless both parents have type 17, a crossing with its parents present is left exactly as it
    // was.
    if (parents[0]->type() == 17 && parents[1]->type() == 17) GShape::reCalculate();
}

GShape* GSLLPoint::clone() const {
    return copyOf(this);
}

GSSegSegPoint::GSSegSegPoint() {
    roles.fill(figcore::isSegLine);
}

void GSSegSegPoint::reCalculate() {
    GSegment3 a, b;
    int kindA = 2, kindB = 2;
    if (!hasParents() || !segmentOf(parents[0], a, kindA) || !segmentOf(parents[1], b, kindB))
        return showConstruction(false);
    G3DObjIntersect found;
    // The kinds bound the test to what each figure covers: clampByKind reads 2 as bounded at both
    // ends, 1 as bounded at the start only, and other values as unbounded.
    if (intrLineTest(kindA, kindB, &a, &b, &found) == 1) {
        placeAt(found.points.front());
        showConstruction(true);
    } else {
        // The bounded figures miss each other, so the test is repeated with both kinds 0. If the
        // extended lines do cross, the point moves there but stays hidden, which gives anything
        // built on it a sensible position.
        if (intrLineTest(0, 0, &a, &b, &found) == 1) placeAt(found.points.front());
        showConstruction(false);
    }
    GShape::reCalculate();
}

GShape* GSSegSegPoint::clone() const {
    return copyOf(this);
}

// Picks the crossing numbered interIndex and hides the point when there is none. With count 1 and
// interIndex 1 the figure is hidden and keeps its last position; with count 2 it moves to
// points[1]. The index is held against both the reported count and the list size, so the lookup
// cannot run past the end.
void GSCrossIndexPoint::showCrossing(int count, const G3DObjIntersect& found) {
    // A tangent gives one point: the second figure has nothing to show.
    if (interIndex < 0 || interIndex >= count || size_t(interIndex) >= found.points.size()) {
        showConstruction(false);
        return;
    }
    placeAt(found.points[size_t(interIndex)]);
    showConstruction(true);
}

void GSCrossIndexPoint::writeFile(void* file, int version) {
    // The base part goes first and the index last; readFile must keep the same order.
    GSLLPoint::writeFile(file, version);
    figstream::writeInt(file, interIndex);
}

void GSCrossIndexPoint::readFile(void* file, int version) {
    GSLLPoint::readFile(file, version);
    figstream::readInt(file, interIndex);
}

void GSCrossIndexPoint::deepCopy(GShape* target) const {
    GSLLPoint::deepCopy(target);
    // A target of another class takes the base fields only, because the cast then gives null.
    if (auto* point = dynamic_cast<GSCrossIndexPoint*>(target)) point->interIndex = interIndex;
}

GSSegCirclePoint::GSSegCirclePoint() {
    roles = {figcore::isSegLine, figcore::isCircleFigure};
}

void GSSegCirclePoint::reCalculate() {
    GSegment3 line;
    int kind = 2;
    if (!hasParents() || !segmentOf(parents[0], line, kind)) return showConstruction(false);
    const GCircle3 circle = parentAs<GSCircle>(1)->getCircle3();
    G3DObjIntersect found;
    showCrossing(intrLineCircleTest(kind, &line, &circle, &found), found);
    GShape::reCalculate();
}

GShape* GSSegCirclePoint::clone() const {
    return copyOf(this);
}

GSCircleCirclePoint::GSCircleCirclePoint() {
    roles.fill(figcore::isCircleFigure);
}

void GSCircleCirclePoint::reCalculate() {
    if (!hasParents()) return showConstruction(false);
    const GCircle3 a = parentAs<GSCircle>(0)->getCircle3();
    const GCircle3 b = parentAs<GSCircle>(1)->getCircle3();
    G3DObjIntersect found;
    found.points.clear();
    showCrossing(IntrCircle3Circle3(&a, &b, &found), found);
    GShape::reCalculate();
}

GShape* GSCircleCirclePoint::clone() const {
    return copyOf(this);
}

// ---- faces ----

namespace {

// The plane n.p + d = 0 of a face.
void planeOf(GSPlane* face, GVector3& n, float& d) {
    // Gives the plane z = 0 as a starting value, so n and d are defined even if calNormal sets
    // neither.
    n = GVector3(0.0f, 0.0f, 1.0f);
    d = 0.0f;
    face->calNormal(n, d);
}

}  // namespace

GSLPPoint::GSLPPoint() {
    roles = {figcore::isSegLine, figcore::isPlaneFigure};
}

void GSLPPoint::setParentPlane(GSPlane* plane) {
    setParent(1, plane);
}

GSPlane* GSLPPoint::getParentPlane() const {
    return parentAs<GSPlane>(1);
}

void GSLPPoint::reCalculate() {
    const GSSegLine* line = getParentLine();
    // hasParents must be tested first: line may be null, and the short circuit keeps it from being
    // dereferenced.
    if (!hasParents() || !line->getPoint1() || !line->getPoint2()) return showConstruction(false);
    GVector3 n;
    float d;
    planeOf(getParentPlane(), n, d);
    const GVector3 a = line->getPoint2()->getCoord3();
    const GVector3 u = unit(line->getPoint1()->getCoord3() - a);
    const float b = u.Dot(n);
    if (std::fabs(b) < 1.1920929e-7f) return;  // parallel: the point stays
    // Solves (a + u * t).n + d = 0 for t. With a = (0, 0, 5), u = (0, 0, -1) and the plane z = 0,
    // b is -1 and t is 5, which gives (0, 0, 0). The line's kind is not consulted, so the crossing
    // may lie beyond its ends.
    placeAt(a + u * (-(a.Dot(n) + d) / b));
    GShape::reCalculate();
}

GShape* GSLPPoint::clone() const {
    return copyOf(this);
}

GSPPPoint::GSPPPoint() {
    roles = {figcore::isPlaneFigure, figcore::isAnyPoint};
}

void GSPPPoint::setParentPlane(GSPlane* plane) {
    setParent(0, plane);
}

GSPlane* GSPPPoint::getParentPlane() const {
    return parentAs<GSPlane>(0);
}

void GSPPPoint::reCalculate() {
    if (!hasParents()) return showConstruction(false);
    GVector3 n;
    float d;
    planeOf(getParentPlane(), n, d);
    const GVector3 p = getParentPoint()->getCoord3();
    // Drops p along the normal by its signed distance, which is right only for a normal of length
    // 1. For p = (1, 2, 10) and the plane z = 0 the foot is (1, 2, 0); for p = (1, 2, 1.5) the
    // distance is under 2, so the point goes to (1, 2, 151.5) instead.
    GVector3 foot = p - n * (p.Dot(n) + d);
    if ((foot - p).Length() < 2.0f) foot = p + n * 150.0f;  // on the plane: keep the perpendicular drawable
    placeAt(foot);
    GShape::reCalculate();
}

GShape* GSPPPoint::clone() const {
    return copyOf(this);
}
