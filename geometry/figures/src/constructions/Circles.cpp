#include "figcore/Circles.h"

#include <numerant/Distance.h>
#include <numerant/Intersect.h>
#include <osgl/Wgl.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "Helpers.h"
#include "figcore/Constructions.h"
#include "figcore/FigureStream.h"
#include "figcore/GPoint.h"
#include "figcore/Projection.h"

using namespace figcore_detail;

GSCircle::GSCircle()
    : bundingCenter(nullptr),
      bundingRadius(nullptr),
      normal(0.0f, 1.0f, 0.0f),
      center(0.0f, 0.0f, 0.0f),
      rightDirect(1.0f, 0.0f, 0.0f),
      arcAngle(kFullTurn),
      radius(1.0f),
      currentDirect(0.0f, 0.0f, 0.0f),
      rotateType(0) {
    gPoints.reserve(kOutlinePoints);
    for (int i = 0; i < kOutlinePoints; ++i) gPoints.push_back(new GPoint);
}

GSCircle::~GSCircle() {
    for (GPoint* point : gPoints) delete point;
    if (bundingCenter) bundingCenter->deleteRelatingShape(this);
    if (bundingRadius) bundingRadius->deleteRelatingShape(this);
}

bool GSCircle::isFullCircle() const {
    return std::bit_cast<uint32_t>(arcAngle) == std::bit_cast<uint32_t>(kFullTurn);
}

GVector3 GSCircle::pointAt(float angle) const {
    return center + turned(rightDirect * radius, turningAxis(), angle);
}

GVector3 GSCircle::getRightDirect() const {
    if (!isBound()) return rightDirect;
    return unit(bundingRadius->getCoord3() - bundingCenter->getCoord3());
}

// ---- the curve ----

GSCircle::Walk GSCircle::stripWalk(float step, int cap) const {
    Walk walk;
    if (arcAngle == 0.0f) return walk;
    const GVector3 axis = arcAngle > 0.0f ? turningAxis() : -turningAxis();
    const float sweep = std::fabs(arcAngle);
    const GMatrix3X3 turn = turnMatrix(axis, step);
    GVector3 p = startPoint();
    float turnedAngle = 0.0f;
    do {
        walk.points[size_t(walk.count++)] = p;
        p = turn * (p - center) + center;
        turnedAngle += step;
    } while (turnedAngle <= sweep && walk.count < cap);
    walk.points[size_t(walk.count++)] = pointAt(arcAngle);
    return walk;
}

GSCircle::Walk GSCircle::loopWalk() const {
    Walk walk;
    const GMatrix3X3 turn = turnMatrix(turningAxis(), kDrawStep);
    GVector3 p = startPoint();
    for (int i = 0; i < kMaxSteps; ++i) {
        p = turn * (p - center) + center;
        walk.points[size_t(walk.count++)] = p;
    }
    return walk;
}

GVector3 GSCircle::boardVertex(const GVector3& p) const {
    const GVector2 q = getPersCoord2(p) - getScallPosition();
    return GVector3(q.x, q.y, -p.z);
}

void GSCircle::calGPoints() {
    const float step = arcAngle * 0.032258064f;
    const GMatrix3X3 turn = turnMatrix(turningAxis(), step);
    GVector3 p = startPoint();
    for (GPoint* point : gPoints) {
        point->setValue3(p);
        point->setValue2(getPersCoord2(p));
        p = turn * (p - center) + center;
    }
    circle3.setValue(center, startPoint(), normal);
}

// ---- drawing ----

void GSCircle::renderCircle3() const {
    const Walk walk = lineWalk();
    if (walk.count == 0) return;
    glBegin(isFullCircle() ? GL_LINE_LOOP : GL_LINE_STRIP);
    for (int i = 0; i < walk.count; ++i) {
        const GVector3 v = boardVertex(walk.points[size_t(i)]);
        glVertex3f(v.x, v.y, v.z);
    }
    glEnd();
}

void GSCircle::renderCircle2() const {
    const Walk walk = lineWalk();
    if (walk.count == 0) return;
    glBegin(isFullCircle() ? GL_LINE_LOOP : GL_LINE_STRIP);
    for (int i = 0; i < walk.count; ++i) {
        const GVector3 v = boardVertex(walk.points[size_t(i)]);
        glVertex2f(v.x, v.y);
    }
    glEnd();
}

void GSCircle::render() const {
    if (!show || !intersectShow) return;
    glColor4f(colour.x, colour.y, colour.z, 1.0f);
    glLineWidth(float(lineWide));
    renderCircle3();
    if (snake) {
        glColor4f(0.0f, 1.0f, 0.0f, 1.0f);
        glLineWidth(float(lineWide + 4));
        renderCircle3();
    }
    if (selected) renderSelect(true);
}

void GSCircle::renderSelect(bool) const {
    glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
    glLineWidth(float(lineWide + 4));
    renderCircle3();
}

void GSCircle::render3D(int) const {
    if (!show || !intersectShow) return;
    const Walk walk = lineWalk();
    if (walk.count == 0) return;
    glColor4f(colour.x, colour.y, colour.z, 1.0f);
    glLineWidth(float(lineWide));
    glBegin(isFullCircle() ? GL_LINE_LOOP : GL_LINE_STRIP);
    for (int i = 0; i < walk.count; ++i) {
        const GVector3& p = walk.points[size_t(i)];
        glVertex3f(p.x, p.y, p.z);
    }
    glEnd();
}

namespace {

void drawCachedPoints(const std::vector<GPoint*>& points, const GVector3& colour, GLenum mode,
                      GVector2 (*map)(const GVector3&)) {
    glDisable(GL_LINE_STIPPLE);
    glLineWidth(3.0f);
    glColor3f(colour.x, colour.y, colour.z);
    glBegin(mode);
    for (const GPoint* point : points) {
        const GVector2 v = map(point->getValue3());
        glVertex2f(v.x, v.y);
    }
    glEnd();
}

}  // namespace

void GSCircle::renderXZ() const {
    drawCachedPoints(gPoints, colour, GL_LINE_LOOP, [](const GVector3& p) { return GVector2(p.x, -p.z); });
}

void GSCircle::renderYZ() const {
    drawCachedPoints(gPoints, colour, GL_LINE_LOOP, [](const GVector3& p) { return GVector2(-p.z, p.y); });
}

void GSCircle::renderXY() const {
    drawCachedPoints(gPoints, colour, isFullCircle() ? GL_LINE_LOOP : GL_LINE_STRIP,
                     [](const GVector3& p) { return GVector2(p.x, p.y); });
}

void GSCircle::renderArea(const GVector3& fill, int fillType) const {
    const Walk walk = stripWalk(kDrawStep, kMaxSteps);
    glColor4f(fill.x, fill.y, fill.z, 1.0f);
    glBegin(GL_TRIANGLE_FAN);
    if (fillType == 0) {
        const GVector3 c = boardVertex(center);
        glVertex2f(c.x, c.y);
    }
    for (int i = 0; i < walk.count; ++i) {
        const GVector3 v = boardVertex(walk.points[size_t(i)]);
        glVertex2f(v.x, v.y);
    }
    glEnd();
}

void GSCircle::render3DArcArea(const GVector3& fill, int mode, int fillType) const {
    glDisable(GL_TEXTURE_2D);
    glColor4f(fill.x, fill.y, fill.z, mode == 1 ? 0.5f : 1.0f);
    int steps = kMaxSteps;
    if (mode == 2 || mode == 3) {
        steps = kMaxSteps / 2;
        glLineWidth(1.0f);
    }
    const Walk walk = stripWalk(kFullTurn / float(steps), steps);
    glBegin(GL_TRIANGLE_FAN);
    if (fillType == 0) glVertex3f(center.x, center.y, center.z);
    for (int i = 0; i < walk.count; ++i) {
        const GVector3& p = walk.points[size_t(i)];
        glVertex3f(p.x, p.y, p.z);
    }
    glEnd();
}

// ---- hits ----

namespace {

// The chords of a walk on the board: a closed loop starts at the curve's start point; an open strip
// leaves out its last partial chord up to the exact end unless `toTheEnd`.
template <class Visit>
bool anyChord(const GSCircle::Walk& walk, bool closed, bool toTheEnd, const GVector3& start, Visit visit) {
    if (walk.count == 0) return false;
    GVector3 previous = closed ? start : walk.points[0];
    const int last = closed || toTheEnd ? walk.count : walk.count - 1;
    for (int i = closed ? 0 : 1; i < last; ++i) {
        if (visit(previous, walk.points[size_t(i)])) return true;
        previous = walk.points[size_t(i)];
    }
    return false;
}

}  // namespace

int GSCircle::InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const {
    const GVector2 cursor(float(pt.x), float(pt.y));
    GObj2DInPoint local;
    GObj2DInPoint* record = hit ? hit : &local;
    auto flat = [this](const GVector3& p) {
        const GVector3 v = boardVertex(p);
        return GVector2(v.x, v.y);
    };
    const bool found = anyChord(lineWalk(), isFullCircle(), false, startPoint(),
                                [&](const GVector3& a, const GVector3& b) {
                                    if (DistPoint2Segment2(cursor, GSegment2(flat(a), flat(b)), record) >= tolerance)
                                        return false;
                                    const float t = std::clamp(record->parameter, 0.0f, 1.0f);
                                    currentDirect = a + (b - a) * t - center;
                                    return true;
                                });
    return found ? 9 : 0;
}

bool GSCircle::IntersectRect(const RECT& r) const {
    const GVector2 corners[4] = {{float(r.left), float(r.top)}, {float(r.right), float(r.top)},
                                 {float(r.right), float(r.bottom)}, {float(r.left), float(r.bottom)}};
    auto inside = [&](const GVector2& p) {
        return float(r.left) < p.x && p.x < float(r.right) && float(r.top) < p.y && p.y < float(r.bottom);
    };
    return anyChord(lineWalk(), isFullCircle(), true, startPoint(), [&](const GVector3& a3, const GVector3& b3) {
        const GVector3 va = boardVertex(a3), vb = boardVertex(b3);
        const GVector2 a(va.x, va.y), b(vb.x, vb.y);
        if (inside(a) || inside(b)) return true;
        const GSegment2 chord(a, b);
        for (int i = 0; i < 4; ++i) {
            const GSegment2 edge(corners[i], corners[(i + 1) % 4]);
            if (IntrSegment2Segment2(&chord, &edge, nullptr)) return true;
        }
        return false;
    });
}

// ---- following and moving ----

void GSCircle::setBundingPoint(GSPoint* centrePoint, GSPoint* radiusPoint) {
    bundingCenter = centrePoint;
    bundingRadius = radiusPoint;
}

void GSCircle::followBoundPoints() {
    if (!isBound()) return;
    radius = (bundingRadius->getCoord3() - bundingCenter->getCoord3()).Length();
    center = bundingCenter->getCoord3();
    calGPoints();
}

void GSCircle::reCalculate() {
    followBoundPoints();
}

void GSCircle::updateData() {
    followBoundPoints();
    GSLine::updateData();
}

void GSCircle::updatePers() {
    if (!enableChanged) return;
    calGPoints();
    setEnableChanged(false);
}

template <class Move>
void GSCircle::moveCircle(Move boundMove, const GVector3& freeDelta) {
    if (!enableChanged) return;
    if (isBound()) {
        boundMove(bundingCenter);
        boundMove(bundingRadius);
    } else {
        center += freeDelta;
        calGPoints();
    }
    setEnableChanged(false);
}

void GSCircle::changeXYZ(const GVector3& delta) {
    moveCircle([&](GSPoint* p) { p->changeXYZ(delta); }, delta);
}

void GSCircle::change(const GVector2& delta, int code) {
    moveCircle([&](GSPoint* p) { p->change(delta, code); }, GVector3(delta.x, delta.y, 0.0f));
}

void GSCircle::changeXZ(const GVector2& delta, int code, int k) {
    moveCircle([&](GSPoint* p) { p->changeXZ(delta, code, k); }, figcore::dragToSpace(delta, persType));
}

void GSCircle::scaleAllAxis(float factor, const GVector3& origin) {
    if (!enableChanged) return;
    if (!isBound()) {
        center = (center - origin) * factor + origin;
        radius *= factor;
        calGPoints();
    }
    setEnableChanged(false);
}

void GSCircle::rotateAxis(const GMatrix3X3& rotation, const GVector3& origin) {
    if (!enableChanged) return;
    center = rotation * (center - origin) + origin;
    normal = rotation * normal;
    rightDirect = rotation * rightDirect;
    for (GShape* dependent : dependents) {
        if (dependent->type() == 29) {
            if (auto* point = dynamic_cast<GSSirclePoint*>(dependent))
                point->setDirection(rotation * point->getDirection());
        } else if (dependent->type() == 15) {
            if (auto* point = dynamic_cast<GSAverageCirclePoint*>(dependent))
                point->setDirection(rotation * point->getDirection());
        } else {
            continue;
        }
        dependent->reCalculate();
    }
    calGPoints();
    setEnableChanged(false);
}

// A point that is also one of the circle's parents (a damaged stream can bind a circle through points to
// its own points) keeps listing it: the circle still names it, and must hear when it goes.
void GSCircle::unbind() {
    GSPoint* const points[] = {bundingCenter, bundingRadius};
    bundingCenter = bundingRadius = nullptr;
    const auto* onPoints = dynamic_cast<const figcore::Linked<GSCircle, 3>*>(this);
    for (GSPoint* point : points)
        if (point && point != host && !(onPoints && onPoints->hasParent(point))) point->deleteRelatingShape(this);
}

void GSCircle::deleteParentRelating(GShape* parent) {
    GSLine::deleteParentRelating(parent);
    if (parent && (parent == bundingCenter || parent == bundingRadius)) {
        if (parent == bundingCenter) bundingCenter = nullptr;
        if (parent == bundingRadius) bundingRadius = nullptr;
        unbind();
    }
}

// ---- boxes ----

void GSCircle::getCenter2(GVector2& min, GVector2& max) const {
    const GVector2 c = getPersCoord2(center);
    for (int i = 0; i < 2; ++i) {
        min[i] = std::min(min[i], c[i]);
        max[i] = std::max(max[i], c[i]);
    }
}

void GSCircle::getCenter3(GVector3& min, GVector3& max) const {
    for (int i = 0; i < 3; ++i) {
        min[i] = std::min(min[i], center[i] - radius);
        max[i] = std::max(max[i], center[i] + radius);
    }
}

GVector3 GSCircle::getSnakeCoord3(float) const {
    return center + currentDirect;
}

// ---- records and copies ----

void GSCircle::writeFile(void* file, int version) {
    GSLine::writeFile(file, version);
    figstream::writeVector(file, normal);
    figstream::writeVector(file, center);
    figstream::writeVector(file, rightDirect);
    figstream::writeFloat(file, arcAngle);
    figstream::writeFloat(file, radius);
    figstream::writeVector(file, currentDirect);
    if (version > 14) figstream::writeInt(file, rotateType);
}

void GSCircle::readFile(void* file, int version) {
    GSLine::readFile(file, version);
    figstream::readVector(file, normal);
    figstream::readVector(file, center);
    figstream::readVector(file, rightDirect);
    figstream::readFloat(file, arcAngle);
    figstream::readFloat(file, radius);
    figstream::readVector(file, currentDirect);
    if (version > 14) figstream::readInt(file, rotateType);
    calGPoints();
}

void GSCircle::saveRelating(void* file, int version) {
    GSLine::saveRelating(file, version);
    if (version < 3) return;
    figstream::writeInt(file, isBound() ? 1 : 0);
    if (!isBound()) return;
    figstream::writeInt(file, bundingCenter->getId());
    figstream::writeInt(file, bundingRadius->getId());
}

void GSCircle::loadRelating(void* file, std::list<GShape*>& figures, int version) {
    GSLine::loadRelating(file, figures, version);
    int32_t bound = 0;
    if (version < 3 || !figstream::readInt(file, bound) || bound <= 0) return;
    bundingCenter = static_cast<GSPoint*>(figcore::readParent(file, figures, figcore::isAnyPoint, this));
    bundingRadius = static_cast<GSPoint*>(figcore::readParent(file, figures, figcore::isAnyPoint, this));
    if (!isBound()) unbind();  // half a binding is none
}

GShape* GSCircle::clone() const {
    return copyOf(this);
}

void GSCircle::deepCopy(GShape* target) const {
    GSLine::deepCopy(target);
    auto* circle = dynamic_cast<GSCircle*>(target);
    if (!circle) return;
    circle->normal = normal;
    circle->center = center;
    circle->rightDirect = rightDirect;
    circle->arcAngle = arcAngle;
    circle->radius = radius;
    circle->currentDirect = currentDirect;
    circle->rotateType = rotateType;
    circle->calGPoints();
}

GShape* GSCircle::setRelating(std::list<GShape*>& clones) const {
    GShape* copy = GSLine::setRelating(clones);
    auto* circle = dynamic_cast<GSCircle*>(copy);
    if (!circle || !isBound()) return copy;
    circle->bundingCenter = dynamic_cast<GSPoint*>(findShape(bundingCenter->getId(), clones));
    circle->bundingRadius = dynamic_cast<GSPoint*>(findShape(bundingRadius->getId(), clones));
    return copy;
}

void GSCircle::pushMember(std::list<GShape*>& out, bool withHost) {
    GSLine::pushMember(out, withHost);
    if (!isBound()) return;
    figcore::pushMemberOnce(bundingCenter, out, withHost);
    figcore::pushMemberOnce(bundingRadius, out, withHost);
}

// ---- the arc ----

void GSArc::reCalculate() {
    if (!hasParents()) return setIntersectShow(false);
    const GVector3 c = getPoint0()->getCoord3();
    GVector3 u = getPoint1()->getCoord3() - c;
    GVector3 v = getPoint2()->getCoord3() - c;
    radius = u.Length();
    center = c;
    u.Normalize();
    v.Normalize();
    rightDirect = u;
    arcAngle = clampedAcos(u.Dot(v));
    normal = u.Cross(v);
    if (normal.Dot(GVector3(0.0f, 0.0f, 1.0f)) > 0.0f) {
        normal = v.Cross(u);
        arcAngle = kFullTurn - arcAngle;
    }
    normal.Normalize();
    calGPoints();  // the cached points and the intersection circle follow at once, moved or not
}

template <class Move>
void GSArc::movePoints(Move move) {
    if (!enableChanged) return;
    for (GShape* point : parents)
        if (point) move(static_cast<GSPoint*>(point));
    setEnableChanged(false);
}

void GSArc::changeXYZ(const GVector3& delta) {
    movePoints([&](GSPoint* p) { p->changeXYZ(delta); });
}

void GSArc::change(const GVector2& delta, int code) {
    movePoints([&](GSPoint* p) { p->change(delta, code); });
}

void GSArc::changeXZ(const GVector2& delta, int code, int k) {
    movePoints([&](GSPoint* p) { p->changeXZ(delta, code, k); });
}

void GSArc::rotateAxis(const GMatrix3X3& rotation, const GVector3& origin) {
    movePoints([&](GSPoint* p) { p->rotateAxis(rotation, origin); });
}

void GSArc::scaleAllAxis(float, const GVector3&) {
    if (enableChanged) setEnableChanged(false);
}


GShape* GSArc::clone() const {
    return copyOf(this);
}

// ---- circles through points ----

void GSPPRCircle::updateData() {
    if (!hasParents()) return setIntersectShow(false);
    const GVector3 c = getPoint0()->getCoord3();
    const GVector3 a = getPoint1()->getCoord3() - c;
    const GVector3 b = getPoint2()->getCoord3() - c;
    center = c;
    normal = unit(a.Cross(b));
    radius = a.Length();
    arcAngle = kFullTurn;
    rightDirect = unit(a);
    calGPoints();
    GSCircle::updateData();
}

GShape* GSPPRCircle::clone() const {
    return copyOf(this);
}

void GSThirdCircle::updateData() {
    if (!hasParents()) return setIntersectShow(false);
    const GVector3 p1 = getPoint0()->getCoord3(), p2 = getPoint1()->getCoord3(), p3 = getPoint2()->getCoord3();
    const GVector3 a = p2 - p1, b = p3 - p1;
    const GVector3 n = unit(a.Cross(b));
    if (n.SquaredLength() == 0.0f) return;  // collinear or coincident points: no circle, it stays
    GSegment3 bisector1, bisector2;
    bisector1.origin = (p1 + p2) * 0.5f;
    bisector1.direction = unit(a.Cross(n));
    bisector2.origin = (p1 + p3) * 0.5f;
    bisector2.direction = unit(b.Cross(n));
    G3DObjIntersect crossing;
    if (IntrLine3Line3(&bisector1, &bisector2, &crossing) != 1 || crossing.points.empty()) return;
    center = crossing.points.front();
    rightDirect = p1 - center;
    radius = rightDirect.Normalize();
    arcAngle = kFullTurn;
    normal = n;
    calGPoints();
    GSCircle::updateData();
}

GShape* GSThirdCircle::clone() const {
    return copyOf(this);
}
