// Points derived from parent points, lines and circles by a fixed rule.
#include <numerant/Distance.h>
#include <numerant/Intersect.h>

#include "Helpers.h"
#include "figcore/Constructions.h"
#include "figcore/FigureStream.h"

using namespace figcore_detail;

// ---- division points ----

GSAveragePoint::GSAveragePoint() {
    roles[0] = figcore::isAnyLine;
}

GSAverageSegPoint::GSAverageSegPoint() {
    roles[0] = figcore::isSegLine;
}

void GSAverageSegPoint::reCalculate() {
    const auto* line = parentAs<GSSegLine>(0);
    if (!line || !line->getPoint1() || !line->getPoint2()) return showConstruction(false);
    placeBetween(line->getPoint1(), line->getPoint2(), startDist);
    GShape::reCalculate();
}

void GSAverageSegPoint::writeFile(void* file, int version) {
    GSAveragePoint::writeFile(file, version);
    figstream::writeFloat(file, startDist);
}

void GSAverageSegPoint::readFile(void* file, int version) {
    GSAveragePoint::readFile(file, version);
    figstream::readFloat(file, startDist);
}

GShape* GSAverageSegPoint::clone() const {
    return copyOf(this);
}

void GSAverageSegPoint::deepCopy(GShape* target) const {
    GSAveragePoint::deepCopy(target);
    if (auto* point = dynamic_cast<GSAverageSegPoint*>(target)) point->startDist = startDist;
}

GSAverageCirclePoint::GSAverageCirclePoint() {
    roles[0] = figcore::isCircleFigure;
}

void GSAverageCirclePoint::reCalculate() {
    const auto* circle = parentAs<GSCircle>(0);
    if (!circle) return showConstruction(false);
    if (circle->isBound())
        direction3 = unit(turned(circle->getRightDirect(), circle->getCircleNormal(), angle));
    const GVector3 p = circle->getCircleCenter() + direction3 * circle->getCircleRadius();
    coord3 = p;
    coord2 = getPersCoord2(p);
    reCalLabelPosition();
    GShape::reCalculate();
}

void GSAverageCirclePoint::writeFile(void* file, int version) {
    GSAveragePoint::writeFile(file, version);
    figstream::writeVector(file, direction3);
    if (version > 27) figstream::writeFloat(file, angle);
}

void GSAverageCirclePoint::readFile(void* file, int version) {
    GSAveragePoint::readFile(file, version);
    figstream::readVector(file, direction3);
    if (version > 27) figstream::readFloat(file, angle);
}

GShape* GSAverageCirclePoint::clone() const {
    return copyOf(this);
}

void GSAverageCirclePoint::deepCopy(GShape* target) const {
    GSAveragePoint::deepCopy(target);
    if (auto* point = dynamic_cast<GSAverageCirclePoint*>(target)) {
        point->direction3 = direction3;
        point->angle = angle;
    }
}

// ---- the centre of a circle ----

GSCircleCenterPoint::GSCircleCenterPoint() {
    roles[0] = figcore::isCircleFigure;
}

void GSCircleCenterPoint::updateData() {
    const GSCircle* circle = getCircle();
    if (!circle) return showConstruction(false);
    placeAt(circle->getCircleCenter());
    GShape::reCalculate();
    GShape::updateData();  // what hangs on the centre follows it
}

GShape* GSCircleCenterPoint::clone() const {
    return copyOf(this);
}

// ---- bisector, normal, parallelogram ----

void GSHalfAnglePoint::bisector(GVector3& direction, float& length) const {
    GVector3 a = at(1) - at(0), b = at(2) - at(0);
    length = std::max(a.Length(), b.Length());
    a.Normalize();
    b.Normalize();
    const float half = clampedAcos(a.Dot(b)) * 0.5f;
    direction = turned(a, unit(a.Cross(b)), half);
}

void GSHalfAnglePoint::reCalculate() {
    if (!hasParents()) return showConstruction(false);
    GVector3 d;
    float length = 0.0f;
    bisector(d, length);
    placeAt(at(0) + d * length);
    GShape::reCalculate();
}

GShape* GSHalfAnglePoint::clone() const {
    return copyOf(this);
}

GSLineAnglePoint::GSLineAnglePoint() {
    roles[0] = figcore::isSegLine;
}

void GSLineAnglePoint::reCalculate() {
    const GSSegLine* line = getPtrLine();
    if (!GSHalfAnglePoint::hasParents() || !line || !line->getPoint1() || !line->getPoint2())
        return showConstruction(false);
    GVector3 d;
    float length = 0.0f;
    bisector(d, length);
    GSegment3 ray;
    ray.setValue(at(0), at(0) + d);
    const GSegment3 target = line->getSegment3();
    G3DObjIntersect found;
    if (IntrLine3Line3(&ray, &target, &found) == 1 && !found.points.empty()) coord3 = found.points.front();
    reCalCoord2();
    reCalLabelPosition();
    GShape::reCalculate();
}

GShape* GSLineAnglePoint::clone() const {
    return copyOf(this);
}

void GSNormalPoint::reCalculate() {
    if (!hasParents()) return showConstruction(false);
    const GVector3 a = at(1) - at(0), b = at(2) - at(0);
    const float length = std::max(a.Length(), b.Length());
    placeAt(at(0) + unit(a.Cross(b)) * length);
    GShape::reCalculate();
}

GShape* GSNormalPoint::clone() const {
    return copyOf(this);
}

void GSParallelPoint::reCalculate() {
    if (!hasParents()) return showConstruction(false);
    placeAt(at(0) + (at(2) - at(1)));
    GShape::reCalculate();
}

GShape* GSParallelPoint::clone() const {
    return copyOf(this);
}

// ---- perpendiculars ----

GSPlumbPLPoint::GSPlumbPLPoint() {
    roles = {figcore::isAnyPoint, figcore::isSegLine};
}

namespace {

bool endsOf(const GSSegLine* line, GVector3& a, GVector3& b) {
    if (!line || !line->getPoint1() || !line->getPoint2()) return false;
    a = line->getPoint1()->getCoord3();
    b = line->getPoint2()->getCoord3();
    return true;
}

}  // namespace

void GSPlumbPLPoint::reCalculate() {
    GVector3 a, b;
    if (!hasParents() || !endsOf(getParentLine(), a, b)) return showConstruction(false);
    GSegment3 carrier;
    carrier.setValue(a, b);
    GObjInPoint foot;
    DistPoint3Straight3(getParentPoint()->getCoord3(), carrier, &foot);
    placeAt(foot.point);
    GShape::reCalculate();
}

GShape* GSPlumbPLPoint::clone() const {
    return copyOf(this);
}

void GSPlumbPLPoint2::reCalculate() {
    GVector3 a, b;
    if (!hasParents() || !endsOf(getParentLine(), a, b)) return showConstruction(false);
    const GVector3 across = unit(unit(b - a).Cross(GVector3(0.0f, 0.0f, 1.0f)));
    const GVector3 p = getParentPoint()->getCoord3();
    placeAt(zhenVal ? p + across * plumbDist : p - across * plumbDist);
    GShape::reCalculate();
}

void GSPlumbPLPoint2::change(const GVector2& delta, int code) {
    if (code != 9 || !enableChanged) return;
    const GSSegLine* line = getParentLine();
    if (!hasParents() || !line->getPoint1() || !line->getPoint2()) return;
    coord2 += delta;
    const GVector2 along = unit(line->getPoint2()->getCoord2() - line->getPoint1()->getCoord2());
    const GVector2 offset = coord2 - getParentPoint()->getCoord2();
    plumbDist = (offset - along * offset.Dot(along)).Length();
    coord3.x += delta.x;
    coord3.y += delta.y;
    reCalLabelPosition();
    setEnableChanged(false);
}

void GSPlumbPLPoint2::changeXZ(const GVector2& delta, int code, int) {
    change(delta, code);
}

void GSPlumbPLPoint2::scaleAllAxis(float factor, const GVector3&) {
    if (!enableChanged) return;
    plumbDist *= factor;
    setEnableChanged(false);
}

void GSPlumbPLPoint2::scaleAxis(int, float factor, const GVector3& centre) {
    scaleAllAxis(factor, centre);
}

void GSPlumbPLPoint2::writeFile(void* file, int version) {
    GSPlumbPLPoint::writeFile(file, version);
    figstream::writeFloat(file, plumbDist);
    figstream::writeInt(file, zhenVal);
}

void GSPlumbPLPoint2::readFile(void* file, int version) {
    GSPlumbPLPoint::readFile(file, version);
    figstream::readFloat(file, plumbDist);
    figstream::readInt(file, zhenVal);
}

GShape* GSPlumbPLPoint2::clone() const {
    return copyOf(this);
}

void GSPlumbPLPoint2::deepCopy(GShape* target) const {
    GSPlumbPLPoint::deepCopy(target);
    if (auto* point = dynamic_cast<GSPlumbPLPoint2*>(target)) {
        point->plumbDist = plumbDist;
        point->zhenVal = zhenVal;
    }
}
