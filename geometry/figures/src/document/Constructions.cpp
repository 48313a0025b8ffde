// The construction commands of the document: each reads the selection, builds its figures through the
// factory, wires them to their parents, appends them after their parents and lets them compute.
#include <numerant/Distance.h>

#include <cmath>
#include <vector>

#include "../constructions/Helpers.h"
#include "CommandKit.h"
#include "figcore/Annotations.h"
#include "figcore/Circles.h"
#include "figcore/Constructions.h"
#include "figcore/GShapeMgr.h"
#include "figcore/Marks.h"
#include "figcore/Planes.h"
#include "figcore/Projection.h"

using namespace figcore_detail;
using namespace figcommand;

namespace {

// Letter number handed to append by the constructions that make one kind of point at a time;
// addPointfiren numbers its points from the loop index instead.
constexpr int kLetterP = 16;

// Type 17 is the kind newSegment builds. Commands that filter with this accept axes next to plain
// segments, while the intersection, mark and circle commands test for 17 alone.
bool isSegmentOrAxis(const GShape* figure) {
    return figure->type() == 17 || figure->type() == 70;
}

// The vertex and arms of the first and last selected segments: a shared end point, or else (when
// `mayIntersect`) their new intersection point with the first ends of both as arms.
struct Corner {
    // Null means that no corner was found, and this is the field callers test before they read the
    // arms. armA belongs to the first segment and armB to the last.
    GSPoint* vertex = nullptr;
    GSPoint* armA = nullptr;
    GSPoint* armB = nullptr;
};

// Ends are compared as pointers, so two distinct points at the same place do not count as shared.
// For r = (A, B) and s = (B, C) the third test matches and gives vertex B with arms A and C. A
// missing end gives an empty corner.
Corner sharedEnd(GSSegLine* r, GSSegLine* s) {
    GSPoint *r1 = r->getPoint1(), *r2 = r->getPoint2(), *s1 = s->getPoint1(), *s2 = s->getPoint2();
    if (!r1 || !r2 || !s1 || !s2) return {};
    if (r1 == s1) return {r1, r2, s2};
    if (r1 == s2) return {r1, r2, s1};
    if (s1 == r2) return {r2, r1, s2};
    if (r2 == s2) return {r2, r1, s1};
    return {};
}

// Segments between the first and the last are ignored. With `mayIntersect` the call can change the
// document, because a crossing point and its label are appended before the caller builds anything;
// the caller's figure therefore comes after its parents in the list.
Corner commonVertex(GShapeMgr& document, std::vector<GSSegLine*> segments, bool mayIntersect) {
    if (segments.size() < 2) return {};
    GSSegLine* r = segments.front();
    GSSegLine* s = segments.back();
    Corner corner = sharedEnd(r, s);
    if (corner.vertex || !mayIntersect || !r->getPoint1() || !s->getPoint1()) return corner;
    GSPoint* crossing = document.addIntersectSegLineSegline(r, s);
    if (!crossing) return {};
    return {crossing, r->getPoint1(), s->getPoint1()};
}

}  // namespace

// ---- intersections ----

int GShapeMgr::CreateIntersectLineline() {
    // "First" and "last" follow the document list, not the order of selection. The result is 1
    // with fewer than two lines and 0 otherwise, even when no point comes out, for example because
    // one of the two is not of type 17.
    const std::vector<GShape*> lines = selectedWhere(*this, [](const GShape* f) { return f->maintype() == 2; });
    if (lines.size() < 2) return 1;
    if (lines.front()->type() == 17 && lines.back()->type() == 17)
        addIntersectSegLineSegline(static_cast<GSSegLine*>(lines.front()), static_cast<GSSegLine*>(lines.back()));
    return 0;
}

GSPoint* GShapeMgr::addIntersectSegLineSegline(GSSegLine* r, GSSegLine* s) {
    // These checks and the test below come before the factory call, so a failed intersection
    // leaves the document unchanged and returns null.
    if (!r || !s || !r->getPoint1() || !r->getPoint2() || !s->getPoint1() || !s->getPoint2()) return nullptr;
    const GSegment3 a = r->getSegment3(), b = s->getSegment3();
    G3DObjIntersect found;
    if (intrLineTest(r->getSegLineType(), s->getSegLineType(), &a, &b, &found) != 1 || found.points.empty())
        return nullptr;
    auto* point = make<GSSegSegPoint>(11);
    point->setInterLine1(r);
    point->setInterLine2(s);
    dependOn(point, {r, s});
    // The position comes straight from the test instead of reCalculate, so reCalCoord2 has to
    // follow setCoord3 to work from the new coordinate.
    point->setCoord3(found.points.front());
    point->reCalCoord2();
    // The solid is taken from r alone; the host of s plays no part.
    takeHost(r, point);
    append(*this, point, kLetterP);
    return point;
}

// Circles never get an intersection from a command.
GSPoint* GShapeMgr::addIntersectSegLineCircle(GSSegLine*, GSCircle*) {
    return nullptr;
}
GSPoint* GShapeMgr::addIntersectCircleCircle(GSCircle*, GSCircle*) {
    return nullptr;
}

// One segment with three planes gives up to three points, and so do three segments with one plane.
// Two segments with two planes give none, yet the result is still 0.
int GShapeMgr::CreateIntersectLineplane() {
    const auto segments = selectedAs<GSSegLine>(*this, [](const GShape* f) { return f->type() == 17; });
    const auto planes = selectedAs<GSPlane>(*this, [](const GShape* f) { return f->maintype() == 3; });
    pairOneWithEvery(segments, planes, [this](GSSegLine* s, GSPlane* plane) { addIntersectLineplane(s, plane); });
    return 0;
}

// Solves for the point where the line through both ends meets the plane n·x + d = 0. The result is
// not clipped to the segment, so it may lie beyond an end.
GSPoint* GShapeMgr::addIntersectLineplane(GSSegLine* s, GSPlane* plane) {
    if (!s || !plane || !s->getPoint1() || !s->getPoint2()) return nullptr;
    GVector3 n(0, 0, 0);
    float d = 0;
    plane->calNormal(n, d);
    const GVector3 p2 = s->getPoint2()->getCoord3();
    const GVector3 u = unit(s->getPoint1()->getCoord3() - p2);
    const float along = u.Dot(n);
    // A direction almost at right angles to the normal runs parallel to the plane, and the
    // division by `along` below would blow up.
    if (std::fabs(along) < 1.1920929e-7f) return nullptr;
    auto* point = make<GSLPPoint>(13);
    point->setPersType(s->getPersType());
    point->setParentLine(s);
    point->setParentPlane(plane);
    dependOn(point, {s, plane});
    // With n = (0, 1, 0), d = -2, p2 = (0, 5, 0) and u = (0, 1, 0), `along` is 1 and the step is
    // -(5 - 2) / 1 = -3, which gives (0, 2, 0).
    point->setCoord3(p2 + u * (-(p2.Dot(n) + d) / along));
    point->reCalCoord2();
    takeHost(s, point);
    append(*this, point, kLetterP);
    return point;
}

// ---- division points ----

int GShapeMgr::CreatePointfiren(int n) {
    // The selected lines are copied into a vector before the first point is made, so the points
    // appended by addPointfiren do not disturb the loop.
    for (GShape* line : selectedWhere(*this, [](const GShape* f) { return f->maintype() == 2; }))
        if (auto* l = dynamic_cast<GSLine*>(line)) addPointfiren(l, n);
    return 0;
}

// A segment gets its n - 1 inner division points, a circle or arc up to n points. Other lines get
// nothing, and the result is 0 in each case.
int GShapeMgr::addPointfiren(GSLine* line, int n) {
    const GVector3 yellow(1, 1, 0);
    if (line->type() == 17) {
        // For n = 4 the fractions are 0.25, 0.5 and 0.75 and the letter numbers 9, 10 and 11. With
        // n of 1 or less the loop does not run, so the division by n is never reached.
        for (int i = 1; i < n; ++i) {
            auto* point = make<GSAverageSegPoint>(16);
            point->setColor(yellow);
            point->setParentLine(line);
            dependOn(point, {line});
            point->setStartDist(float(i) / float(n));
            point->setPersType(line->getPersType());
            point->reCalculate();
            takeHost(line, point);
            append(*this, point, i + 8);
        }
        return 0;
    }
    auto* circle = dynamic_cast<GSCircle*>(line);
    // The test for n <= 0 has to come before the step is computed, which divides by n.
    if (!circle || !line->isCircle() || n <= 0) return 0;
    const float step = circle->getArcAngle() / float(n);
    const GMatrix3X3 turn = turnMatrix(circle->getCircleNormal(), step);
    const bool bound = circle->getBundingRadius() && circle->getBundingCenter();
    GVector3 r = circle->getRightDirect();
    for (int i = 0; i < n; ++i) {
        // The direction is turned before the skip below, so leaving out the first point does not
        // shift the directions of the later ones.
        r = turn * r;
        // A circle with both a bounding radius and a bounding centre gets no point for i = 0. For
        // n = 4 that leaves three points, at one, two and three steps, with letter numbers 9 to
        // 11.
        if (i == 0 && bound) continue;
        auto* point = make<GSAverageCirclePoint>(15);
        point->setAngle(float(i) * step);
        point->setDirection(r);
        point->setColor(yellow);
        point->setParentLine(circle);
        dependOn(point, {circle});
        point->setPersType(circle->getPersType());
        point->reCalculate();
        takeHost(circle, point);
        append(*this, point, i + 8);
    }
    return 0;
}

// ---- feet and centres ----

int GShapeMgr::CreatePersPoint() {
    // Works for one point with several planes or several points with one plane; several of both
    // make nothing and still return 0.
    const auto points = selectedAs<GSPoint>(*this, [](const GShape* f) { return f->maintype() == 1; });
    const auto planes = selectedAs<GSPlane>(*this, [](const GShape* f) { return f->maintype() == 3; });
    pairOneWithEvery(points, planes, [this](GSPoint* p, GSPlane* plane) { addPersPoint(p, plane); });
    return 0;
}

// Both arguments must be non-null. The parents are set before reCalculate, which is what places
// the foot; no coordinate is set here. addPlumbPointplane builds on this method too.
GSPoint* GShapeMgr::addPersPoint(GSPoint* p, GSPlane* plane) {
    auto* foot = make<GSPPPoint>(12);
    foot->setParentPlane(plane);
    foot->setParentPoint(p);
    dependOn(foot, {plane, p});
    foot->setPersType(p->getPersType());
    foot->reCalculate();
    takeHost(p, foot);
    append(*this, foot, kLetterP);
    return foot;
}

// Acts on the first selected figure that has a host and then leaves, which also keeps the loop
// from running on over a list that append has just changed. Here 1 means a point was made and 0
// that none was, unlike the commands that return 1 when the selection is too small.
int GShapeMgr::CreateCenterpoint() {
    for (GShape* figure : shapes) {
        if (!figure->getSelected() || !figure->getHost()) continue;
        GShape* solid = figure->getHost();
        auto* point = make<GSPoint>(4);
        point->setCoord3(solid->getSelfCenter3());
        point->reCalCoord2();
        // The host is wired by hand instead of through takeHost, so the point joins the solid
        // without being flagged as auxiliary here.
        solid->addRelatingShape(point);
        point->setHost(solid);
        append(*this, point, kLetterP);
        return 1;
    }
    return 0;
}

int GShapeMgr::CreateAddpointCenter() {
    const auto points = selectedAs<GSPoint>(*this, [](const GShape* f) { return f->maintype() == 1; });
    // Leaves before the division by the number of points. For (0, 0, 0), (2, 0, 0) and (4, 3, 0)
    // the mean is (2, 1, 0).
    if (points.empty()) return 0;
    GVector3 sum(0, 0, 0);
    for (const GSPoint* p : points) sum = sum + p->getCoord3();
    addpointCenter(sum / float(points.size()));
    return 0;
}

// The point gets neither parents nor a host, so it is not wired to the points it was averaged
// from.
GSPoint* GShapeMgr::addpointCenter(const GVector3& position) {
    auto* point = make<GSPoint>(4);
    point->setCoord3(position);
    point->reCalCoord2();
    append(*this, point, kLetterP);
    return point;
}

// ---- marks ----

int GShapeMgr::CreateFlagArc(float size) {
    // Kind 0 selects the arc mark and kind 1 the plumb mark. The returned pointer is dropped, so
    // the result is 0 even when the segments give no corner.
    CreateFlagLine(0, size);
    return 0;
}

int GShapeMgr::CreateFlagAngle(float size) {
    CreateFlagLine(1, size);
    return 0;
}

GSFlagLine* GShapeMgr::CreateFlagLine(int kind, float size) {
    const Corner c = commonVertex(*this, selectedAs<GSSegLine>(*this, [](const GShape* f) { return f->type() == 17; }), true);
    if (!c.vertex) return nullptr;
    addFlagArc(c.vertex, c.armA, c.armB, kind, size);
    // addFlagArc appends the mark as its last addition, after a crossing point that commonVertex
    // may have added, so the mark is the last figure in the list. Appending anything after it
    // there would break this.
    return dynamic_cast<GSFlagLine*>(shapes.back());
}

// Kind 1 makes the type 24 mark and any other value the type 23 mark. The mark depends on its
// three points but does not join their solid.
void GShapeMgr::addFlagArc(GSPoint* vertex, GSPoint* armA, GSPoint* armB, int kind, float size) {
    GSFlagLine* mark = kind == 1 ? static_cast<GSFlagLine*>(make<GSPlumbFlagLine>(24))
                                 : static_cast<GSFlagLine*>(make<GSArcFlagLine>(23));
    mark->setPoint0(vertex);
    mark->setPoint1(armA);
    mark->setPoint2(armB);
    dependOn(mark, {vertex, armA, armB});
    mark->setFlagSize(size);
    addShape(mark, false);
    mark->reCalculate();
}

// ---- lines and circles through the corner ----

void GShapeMgr::CreateNormalLine() {
    const Corner c = commonVertex(*this, selectedAs<GSSegLine>(*this, [](const GShape* f) { return f->type() == 17; }), true);
    if (c.vertex) addNormalLine(c.vertex, c.armA, c.armB);
}

// The normal point is appended and computed before newSegment, whose updateData runs on a line
// that ends in it. It goes in through addShape rather than append, so it gets no label. Line and
// point both join the solid of the vertex.
void GShapeMgr::addNormalLine(GSPoint* vertex, GSPoint* armA, GSPoint* armB) {
    auto* normal = make<GSNormalPoint>(49);
    normal->setPoint0(vertex);
    normal->setPoint1(armA);
    normal->setPoint2(armB);
    dependOn(normal, {vertex, armA, armB});
    addShape(normal, false);
    normal->reCalculate();
    GSSegLine* line = newSegment(*this, vertex, normal, 2);
    takeHost(vertex, line);
    takeHost(vertex, normal);
}

int GShapeMgr::CreatePPRCircle() {
    const Corner c = commonVertex(*this, selectedAs<GSSegLine>(*this, [](const GShape* f) { return f->type() == 17; }), true);
    if (c.vertex) addPPRCircle(c.vertex, c.armA, c.armB);
    return 0;
}

// Shared by both three-point circles. The points are set before updateData, which computes the
// circle from its parents. Joining a solid is left to the caller: addThirdCircle does so,
// addPPRCircle does not.
template <class Circle>
static Circle* circleOnPoints(GShapeMgr& document, int kind, GSPoint* a, GSPoint* b, GSPoint* c) {
    auto* circle = make<Circle>(kind);
    circle->setPoint0(a);
    circle->setPoint1(b);
    circle->setPoint2(c);
    dependOn(circle, {a, b, c});
    document.addShape(circle, false);
    circle->updateData();
    return circle;
}

void GShapeMgr::addPPRCircle(GSPoint* vertex, GSPoint* armA, GSPoint* armB) {
    circleOnPoints<GSPPRCircle>(*this, 48, vertex, armA, armB);
}

// Two or more segments take precedence over points. If the first and last share no end nothing is
// made, since `false` rules out a new crossing, and selected points are not tried. Without two
// segments, the first three selected points in list order are used. Segments AB and BC pass B, A,
// C.
int GShapeMgr::CreateThirdCircle() {
    const auto segments = selectedAs<GSSegLine>(*this, [](const GShape* f) { return f->type() == 17; });
    if (segments.size() >= 2) {
        const Corner c = commonVertex(*this, segments, false);
        if (c.vertex) addThirdCircle(c.vertex, c.armA, c.armB);
        return 0;
    }
    const auto points = selectedAs<GSPoint>(*this, [](const GShape* f) { return f->maintype() == 1; });
    if (points.size() >= 3) addThirdCircle(points[0], points[1], points[2]);
    return 0;
}

// The centre point depends on the circle, so it is made, appended and updated after it. Both join
// the solid of p1, which is the corner's vertex when the call comes from two segments.
void GShapeMgr::addThirdCircle(GSPoint* p1, GSPoint* p2, GSPoint* p3) {
    auto* circle = circleOnPoints<GSThirdCircle>(*this, 64, p1, p2, p3);
    takeHost(p1, circle);
    auto* centre = make<GSCircleCenterPoint>(88);
    centre->setCircle(circle);
    dependOn(centre, {circle});
    addShape(centre, false);
    centre->updateData();
    takeHost(p1, centre);
}

// ---- perpendiculars, bisectors, parallels ----

int GShapeMgr::CreatePlumbPointline() {
    const auto lines = selectedAs<GSSegLine>(*this, isSegmentOrAxis);
    const auto points = selectedAs<GSPoint>(*this, [](const GShape* f) { return f->maintype() == 1; });
    if (lines.empty() || points.empty()) return 1;
    pairOneWithEvery(lines, points, [this](GSSegLine* s, GSPoint* p) { addPlumbPointline(p, s); });
    return 0;
}

// The distance is measured to the straight line through both ends, not to the segment. It decides
// between one foot joined to p and two points on the line joined to each other.
GSPoint* GShapeMgr::addPlumbPointline(GSPoint* p, GSSegLine* s) {
    if (!s->getPoint1() || !s->getPoint2()) return nullptr;
    GSegment3 carrier;
    carrier.setValue(s->getPoint1()->getCoord3(), s->getPoint2()->getCoord3());
    const float distance = DistPoint3Straight3(p->getCoord3(), carrier);
    // Makes one labelled point that depends on s and p. The side code exists on the type 78 class
    // alone, so the cast is valid just when `onLine` is true, and the code has to be set before
    // reCalculate.
    auto foot = [&](bool onLine, int sideCode) {
        GSPlumbPLPoint* point = onLine ? make<GSPlumbPLPoint2>(78) : make<GSPlumbPLPoint>(26);
        if (onLine) static_cast<GSPlumbPLPoint2*>(point)->setZhenVal(sideCode);
        point->setParentPoint(p);
        point->setParentLine(s);
        dependOn(point, {s, p});
        point->setPersType(p->getPersType());
        point->reCalculate();
        takeHost(p, point);
        append(*this, point, kLetterP);
        return point;
    };
    // At a distance of 5, the foot is joined to p. At 0.4, p counts as lying on the line, where a
    // segment to its foot would be shorter than 1, so the points for side codes 0 and 1 carry the
    // perpendicular instead.
    if (distance >= 1.0f) {
        GSPlumbPLPoint* point = foot(false, 0);
        takeHost(p, newSegment(*this, point, p, 2));
        return point;
    }
    GSPlumbPLPoint* side0 = foot(true, 0);
    GSPlumbPLPoint* side1 = foot(true, 1);
    takeHost(p, newSegment(*this, side0, side1, 2));
    return side0;
}

int GShapeMgr::CreatePlumbPointplane() {
    const auto planes = selectedAs<GSPlane>(*this, [](const GShape* f) { return f->maintype() == 3; });
    const auto points = selectedAs<GSPoint>(*this, [](const GShape* f) { return f->maintype() == 1; });
    if (planes.empty() || points.empty()) return 1;
    pairOneWithEvery(planes, points, [this](GSPlane* plane, GSPoint* p) { addPlumbPointplane(p, plane); });
    return 0;
}

// addPersPoint has already appended the foot and its label, so the segment comes after both of its
// ends. It runs from the foot to p.
GSSegLine* GShapeMgr::addPlumbPointplane(GSPoint* p, GSPlane* plane) {
    GSPoint* foot = addPersPoint(p, plane);
    GSSegLine* line = newSegment(*this, foot, p, 2);
    takeHost(p, line);
    return line;
}

int GShapeMgr::CreateAnglefire() {
    const auto lines = selectedAs<GSSegLine>(*this, isSegmentOrAxis);
    if (lines.size() < 2) return 1;
    const Corner c = commonVertex(*this, lines, true);
    if (c.vertex) addAnglefire(c.vertex, c.armA, c.armB);
    return 0;
}

// Looks for an existing type 17 segment between the arms, in either direction. For vertex A with
// arms B and C, a segment BC or CB gives a type 87 point that also depends on it, and a line of
// type 2. Without one the point is of type 21 and the line of type 1.
GSSegLine* GShapeMgr::addAnglefire(GSPoint* vertex, GSPoint* armA, GSPoint* armB) {
    GSSegLine* opposite = nullptr;
    for (GShape* figure : shapes) {
        auto* s = dynamic_cast<GSSegLine*>(figure);
        if (!s || figure->type() != 17) continue;
        if ((s->getPoint1() == armA && s->getPoint2() == armB) || (s->getPoint1() == armB && s->getPoint2() == armA)) {
            opposite = s;
            break;
        }
    }
    GSHalfAnglePoint* point = opposite ? make<GSLineAnglePoint>(87) : make<GSHalfAnglePoint>(21);
    point->setPoint0(vertex);
    point->setPoint1(armA);
    point->setPoint2(armB);
    if (opposite) static_cast<GSLineAnglePoint*>(point)->setPtrLine(opposite);
    dependOn(point, {vertex, armA, armB});
    if (opposite) dependOn(point, {opposite});
    point->setPersType(vertex->getPersType());
    point->reCalculate();
    takeHost(vertex, point);
    append(*this, point, kLetterP);
    GSSegLine* line = newSegment(*this, vertex, point, opposite ? 2 : 1);
    takeHost(vertex, line);
    return line;
}

// Unlike the perpendicular commands this does not use pairOneWithEvery: two lines and three points
// give three parallels, each to the last line in list order.
int GShapeMgr::CreateLineParallel() {
    const auto lines = selectedAs<GSSegLine>(*this, isSegmentOrAxis);
    const auto points = selectedAs<GSPoint>(*this, [](const GShape* f) { return f->maintype() == 1; });
    if (lines.empty() || points.empty()) return 1;
    for (GSPoint* p : points) addLineParallel(p, lines.back());
    return 0;
}

// The new point depends on p and on the two ends of s, not on s itself.
GSSegLine* GShapeMgr::addLineParallel(GSPoint* p, GSSegLine* s) {
    if (!s->getPoint1() || !s->getPoint2()) return nullptr;
    auto* point = make<GSParallelPoint>(25);
    point->setPoint0(p);
    point->setPoint1(s->getPoint1());
    point->setPoint2(s->getPoint2());
    dependOn(point, {p, s->getPoint1(), s->getPoint2()});
    point->setPersType(s->getPoint1()->getPersType());
    point->reCalculate();
    takeHost(p, point);
    append(*this, point, kLetterP);
    GSSegLine* line = newSegment(*this, p, point, 2);
    // The host is read from `point`, which got it from p a few lines up, so that takeHost call
    // must come first.
    takeHost(point, line);
    return line;
}
