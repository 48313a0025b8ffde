// Constructed points and circles recomputed by the refresh pass after a parent moves, with the cases
// where the parents do not meet, touch, coincide or are gone.
#include <gtest/gtest.h>

#include <cmath>

#include "Constructed.h"
#include "figcore/Annotations.h"

namespace {

using figtest::Page;
using figtest::TestPlane;

// Builds small figures on a fresh page, moves or removes a parent, and checks what the refresh
// leaves in the constructed point or circle. A test usually sets the parents by role on the
// figure, then hands the figure and the same parents to constructed, after which the result can be
// read. moveTo moves a point and refreshes at once, so two moves in a row pass through an
// intermediate position that may change the result. Where the geometry has no result the tests
// expect the last position to stay; crossings of lines and circles then hide, while the line-plane
// point stays shown.
constexpr float kEps = 1e-4f;

// Compares coordinate by coordinate without stopping the test, so one wrong position can report
// three failures. The tolerance is absolute; tangent and circle-circle results pass a wider 1e-3.
void expectNear(GVector3 got, GVector3 want, float eps = kEps) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
    EXPECT_NEAR(got.z, want.z, eps);
}

// ---- two lines ----

struct Crossing : Page {
    // The diagonals of a 10 by 10 square, so the crossing starts at (5, 5), in the middle of both.
    GSPoint *a = point(0, 0), *b = point(10, 10), *c = point(0, 10), *d = point(10, 0);
    GSSegLine *ab = segment(a, b), *cd = segment(c, d);
    GSText* label = add(new GSText);
    // Has to stay the last member: members are initialised in declaration order, and the lambda
    // reads ab, cd and label. Declared earlier, it would pass on pointers that are not set yet.
    GSSegSegPoint* x = [this] {
        auto* p = new GSSegSegPoint;
        p->setInterLine1(ab);
        p->setInterLine2(cd);
        p->setLabel(label);
        return constructed(p, {ab, cd});
    }();
};

TEST(LineLinePoint, FollowsHidesWhenApartAndShowsAgain) {
    Crossing s;
    expectNear(s.x->getCoord3(), {5, 5, 0});
    EXPECT_TRUE(s.x->getIntersectShow());
    s.moveTo(s.d, 20, 10);  // c-d runs along y = 10, the extended lines cross at (10, 10)
    // The crossing at x = 10 is still the end b of a-b, but c-d now spans x = 12 to 20 and no
    // longer reaches it.
    s.moveTo(s.c, 12, 10);  // the segments are apart now
    EXPECT_FALSE(s.x->getIntersectShow());
    EXPECT_FALSE(s.label->getIntersectShow());
    expectNear(s.x->getCoord3(), {10, 10, 0});  // at the crossing of the carrier lines
    s.moveTo(s.c, 0, 10);
    EXPECT_TRUE(s.x->getIntersectShow());
    EXPECT_TRUE(s.label->getIntersectShow());
}

TEST(LineLinePoint, ParallelKeepsItsPlaceHidden) {
    Crossing s;
    // Set without a refresh on purpose. With moveTo here, c-d would run for one pass from (0, 3)
    // to (10, 0), cross a-b near (2.3, 2.3), and that would be the position kept instead of (5,
    // 5).
    s.c->setCoord3(GVector3(0, 3, 0));
    s.moveTo(s.d, 10, 13);  // c-d parallel to a-b in one step
    EXPECT_FALSE(s.x->getIntersectShow());
    expectNear(s.x->getCoord3(), {5, 5, 0});
}

TEST(LineLinePoint, KindsDecideWhetherTheyMeet) {
    // The crossing (5, 5) is the middle of the second segment but lies past the end of the first,
    // so the first kind decides the outcome here. Kind 2 ends at its points and hides the
    // crossing; kinds 0 and 1 both run on past the second point and reach it.
    struct Case {
        int kindA, kindB;
        bool shown;
    } cases[] = {{2, 2, false}, {0, 2, true}, {0, 0, true}, {1, 0, true}, {2, 0, false}, {2, 1, false}};
    for (const Case& c : cases) {
        Page s;
        GSSegLine* ab = s.segment(s.point(0, 0), s.point(1, 1), c.kindA);  // stops short of (5, 5)
        GSSegLine* cd = s.segment(s.point(0, 10), s.point(10, 0), c.kindB);
        auto* x = new GSSegSegPoint;
        x->setInterLine1(ab);
        x->setInterLine2(cd);
        s.constructed(x, {ab, cd});
        EXPECT_EQ(x->getIntersectShow(), c.shown) << c.kindA << c.kindB;
        // The crossing of the carrier lines is stored in the hidden cases too.
        expectNear(x->getCoord3(), {5, 5, 0});
    }
}

TEST(LineLinePoint, ASegmentShrunkToAPointHidesWithoutNaN) {
    Crossing s;
    s.moveTo(s.b, 0, 0);  // a and b coincide
    EXPECT_FALSE(s.x->getIntersectShow());
    // A NaN coordinate fails EXPECT_NEAR, so this also catches a division by the zero length of
    // a-b.
    expectNear(s.x->getCoord3(), {5, 5, 0});
}

TEST(LineLinePoint, AMissingParentHidesAndSkips) {
    Crossing s;
    s.document.deleteShape(s.cd);
    // The deletion itself clears the role pointer, before any refresh. The refresh below therefore
    // meets null and not the address of a deleted line.
    EXPECT_EQ(s.x->getParentLine2(), nullptr);
    s.refresh();
    EXPECT_FALSE(s.x->getIntersectShow());
    expectNear(s.x->getCoord3(), {5, 5, 0});
}

// ---- with circles ----

GSSegCirclePoint* lineCircle(Page& s, GSSegLine* line, GSCircle* circle, int index) {
    auto* p = new GSSegCirclePoint;
    p->setInterLine1(line);
    p->setInterLine2(circle);
    // A line can cross a circle twice, so a figure stands for one crossing, and two figures with
    // indices 0 and 1 cover both.
    p->setInterIndex(index);
    return s.constructed(p, {line, circle});
}

TEST(LineCirclePoint, TwoCrossingsTangentAndNone) {
    Page s;
    GSCircle* circle = s.circle(s.point(0, 0), s.point(5, 0));
    GSPoint* a = s.point(-10, 3);
    GSPoint* b = s.point(10, 3);
    GSSegLine* line = s.segment(a, b);
    GSSegCirclePoint* first = lineCircle(s, line, circle, 0);
    GSSegCirclePoint* second = lineCircle(s, line, circle, 1);
    EXPECT_TRUE(first->getIntersectShow() && second->getIntersectShow());
    // At y = 3 the crossings are x = ±sqrt(25 - 9) = ±4. The test leaves open which index gets
    // which sign and asks only that the two are opposite.
    EXPECT_NEAR(std::fabs(first->getCoord3().x), 4.0f, kEps);
    EXPECT_NEAR(first->getCoord3().x, -second->getCoord3().x, kEps);
    s.moveTo(a, -10, 5);
    s.moveTo(b, 10, 5);  // tangent at (0, 5)
    EXPECT_TRUE(first->getIntersectShow());
    // Wider tolerance because near a tangent the root is taken of a value close to zero, which
    // magnifies rounding errors.
    expectNear(first->getCoord3(), {0, 5, 0}, 1e-3f);
    EXPECT_FALSE(second->getIntersectShow());  // one point only: index 1 has nothing to show
    // This first move already takes the line off the circle: y = 6 - 0.1x passes about 5.97 from
    // the centre, beyond the radius of 5. No intermediate crossing can overwrite (0, 5).
    s.moveTo(a, -10, 7);
    s.moveTo(b, 10, 7);
    EXPECT_FALSE(first->getIntersectShow());
    expectNear(first->getCoord3(), {0, 5, 0}, 1e-3f);  // the position stays
}

TEST(LineCirclePoint, FollowsTheCircleWhenItsRadiusPointMoves) {
    Page s;
    GSPoint* rim = s.point(5, 0);
    GSCircle* circle = s.circle(s.point(0, 0), rim);
    // Starts at the centre, so the opposite crossing at x = -5 lies outside the segment.
    GSSegLine* line = s.segment(s.point(0, 0), s.point(20, 0));
    GSSegCirclePoint* p = lineCircle(s, line, circle, 0);
    expectNear(p->getCoord3(), {5, 0, 0});
    // One move has to pass through two levels: the rim changes the radius of the circle, and the
    // radius changes the point. If the point were recomputed before the circle it would still be
    // at x = 5.
    s.moveTo(rim, 0, 8);
    EXPECT_FLOAT_EQ(circle->getCircleRadius(), 8.0f);
    expectNear(p->getCoord3(), {8, 0, 0});
}

GSCircleCirclePoint* circleCircle(Page& s, GSCircle* a, GSCircle* b, int index) {
    auto* p = new GSCircleCirclePoint;
    p->setInterLine1(a);
    p->setInterLine2(b);
    p->setInterIndex(index);
    return s.constructed(p, {a, b});
}

TEST(CircleCirclePoint, BothIndicesTouchingAndApart) {
    Page s;
    GSCircle* a = s.circle(s.point(0, 0), s.point(5, 0));
    GSPoint* centreB = s.point(8, 0);
    GSCircle* b = s.circle(centreB, s.point(13, 0));
    // Both figures name the circles in the same order, a then b, so D runs from a to b for both
    // and only the index tells them apart.
    GSCircleCirclePoint* first = circleCircle(s, a, b, 0);
    GSCircleCirclePoint* second = circleCircle(s, a, b, 1);
    // D = (8, 0, 0), u = 1/2, v = 25/64 - 1/4: the points (4, -+3, 0) in the documented order.
    expectNear(first->getCoord3(), {4, 3, 0}, 1e-3f);
    // The offset from the centre line is sqrt(v) times the length of D: sqrt(0.140625) = 0.375,
    // and 0.375 * 8 = 3.
    expectNear(second->getCoord3(), {4, -3, 0}, 1e-3f);
    s.moveTo(centreB, 10, 0);  // its radius point stays: b is 3 wide now and apart from a
    EXPECT_FALSE(first->getIntersectShow());
    // The cast relies on b having been built from two points, which makes its radius parent a
    // GSPoint. At x = 15 the radius is 5 again, and 5 + 5 equals the centre distance of 10, so the
    // circles touch at (5, 0).
    s.moveTo(static_cast<GSPoint*>(b->getBundingRadius()), 15, 0);
    EXPECT_TRUE(first->getIntersectShow());
    expectNear(first->getCoord3(), {5, 0, 0}, 1e-3f);
    EXPECT_FALSE(second->getIntersectShow());
    s.moveTo(centreB, 40, 0);
    s.moveTo(static_cast<GSPoint*>(b->getBundingRadius()), 45, 0);
    EXPECT_FALSE(first->getIntersectShow());
}

TEST(CircleCirclePoint, PerpendicularPlanesHaveNoPoint) {
    Page s;
    // The centres are 3 apart with radii of 5, so in a common plane these circles would cross
    // twice. Their planes meet along the x axis, where the first passes x = -5 and 5 and the
    // second x = -2 and 8, so they share no point.
    GSCircle* a = s.circle(GVector3(0, 0, 0), 5, GVector3(0, 0, 1));
    GSCircle* b = s.circle(GVector3(3, 0, 0), 5, GVector3(0, 1, 0));
    EXPECT_FALSE(circleCircle(s, a, b, 0)->getIntersectShow());
    EXPECT_FALSE(circleCircle(s, a, b, 1)->getIntersectShow());
}

// ---- with faces ----

TEST(LinePlanePoint, MeetsThePlaneAndStaysWhenParallel) {
    Page s;
    auto* plane = s.add(new TestPlane);
    plane->d = -2;  // z = 2
    GSPoint* a = s.point(0, 0, 0);
    GSPoint* b = s.point(1, 0, 1);  // a segment from z 0 to z 1: its carrier line meets z = 2 at x = 2
    GSSegLine* line = s.segment(a, b);
    auto* p = new GSLPPoint;
    p->setParentLine(line);
    p->setParentPlane(plane);
    s.constructed(p, {line, plane});
    expectNear(p->getCoord3(), {2, 0, 2});
    // Shown although x = 2 is past the end of the segment: unlike the crossing of two segments,
    // this point is not limited by the ends of its line.
    EXPECT_TRUE(p->getIntersectShow());
    // A parallel line gives no new position, and here the point keeps both its place and its
    // visibility, where the crossing of two parallel lines hides.
    s.moveTo(b, 5, 3, 0);  // parallel to the plane
    expectNear(p->getCoord3(), {2, 0, 2});
    EXPECT_TRUE(p->getIntersectShow());
}

TEST(PlaneFootPoint, FootAndAPointOnThePlane) {
    Page s;
    auto* plane = s.add(new TestPlane);
    GSPoint* p = s.point(3, 4, 10);
    auto* foot = new GSPPPoint;
    foot->setParentPlane(plane);
    foot->setParentPoint(p);
    s.constructed(foot, {plane, p});
    expectNear(foot->getCoord3(), {3, 4, 0});
    s.moveTo(p, 3, 4, 1.5f);  // closer than 2.0: 150 along the normal
    // The 150 is added to the point and not to its foot: 1.5 + 150 = 151.5.
    expectNear(foot->getCoord3(), {3, 4, 151.5f});
}

// ---- circles through points ----

TEST(CircleThroughPoints, CircumcircleAndCollinearPoints) {
    Page s;
    GSPoint* p1 = s.point(0, 0);
    GSPoint* p2 = s.point(4, 0);
    GSPoint* p3 = s.point(0, 4);
    auto* circle = new GSThirdCircle;
    circle->setPoint0(p1);
    circle->setPoint1(p2);
    circle->setPoint2(p3);
    s.constructed(circle, {p1, p2, p3});
    // The centre is equally far from all three points, for example 2 across and 2 up from (0, 0),
    // which gives the radius sqrt(8).
    expectNear(circle->getCircleCenter(), {2, 2, 0});
    EXPECT_NEAR(circle->getCircleRadius(), 2 * std::sqrt(2.0f), kEps);
    // Either sign is accepted, since both directions describe the plane of the circle.
    EXPECT_NEAR(std::fabs(circle->getCircleNormal().z), 1.0f, kEps);
    s.moveTo(p3, 8, 0);  // onto the line of the other two
    // Collinear points have no circumcircle, so centre and radius keep their last values.
    expectNear(circle->getCircleCenter(), {2, 2, 0});
    EXPECT_NEAR(circle->getCircleRadius(), 2 * std::sqrt(2.0f), kEps);
    s.moveTo(p3, 4, 0);  // two points coincide
    expectNear(circle->getCircleCenter(), {2, 2, 0});
    // The same points in another order: the same circle.
    Page t;
    auto* other = new GSThirdCircle;
    GSPoint* q[3] = {t.point(0, 4), t.point(0, 0), t.point(4, 0)};
    other->setPoint0(q[0]);
    other->setPoint1(q[1]);
    other->setPoint2(q[2]);
    t.constructed(other, {q[0], q[1], q[2]});
    expectNear(other->getCircleCenter(), {2, 2, 0});
}

TEST(CircleThroughPoints, CentreAndPoint) {
    Page s;
    GSPoint* c = s.point(0, 0);
    GSPoint* a = s.point(3, 4);
    // Off the line from c to a, so the three points span a plane. The radius does not depend on
    // it: the circle runs through a, 5 away from c, and not through b.
    GSPoint* b = s.point(-1, 2);
    auto* circle = new GSPPRCircle;
    circle->setPoint0(c);
    circle->setPoint1(a);
    circle->setPoint2(b);
    s.constructed(circle, {c, a, b});
    EXPECT_FLOAT_EQ(circle->getCircleRadius(), 5.0f);
    // Matches the turn from a to b around c: 3 * 2 - 4 * (-1) = 10 is positive, so the normal
    // points to +z.
    expectNear(circle->getCircleNormal(), {0, 0, 1});
    expectNear(circle->getRightDirect(), {0.6f, 0.8f, 0});
    EXPECT_EQ(circle->getArcAngle(), GSCircle::kFullTurn);
    s.moveTo(a, 0, 7);
    EXPECT_FLOAT_EQ(circle->getCircleRadius(), 7.0f);
    // Radius and centre could still be had from c and a, yet losing b is enough to stop the
    // updates.
    s.document.deleteShape(b);
    EXPECT_EQ(circle->getPoint2(), nullptr);
    s.moveTo(a, 0, 9);  // the circle no longer follows and hides
    EXPECT_FLOAT_EQ(circle->getCircleRadius(), 7.0f);
    EXPECT_FALSE(circle->getIntersectShow());
}

// ---- derived points ----

TEST(DerivedPoints, BisectorPoint) {
    // In the first case the arms are 3 and 5 long and the point lies halfway between them at
    // distance 5, the length of the arm to b. The second case turns clockwise from a to b, so the
    // halfway direction must not depend on the sense of the turn.
    struct Case {
        GVector3 a, b;
        GVector3 expected;
    } cases[] = {{{3, 0, 0}, {0, 5, 0}, {5 / std::sqrt(2.0f), 5 / std::sqrt(2.0f), 0}},
                 {{0, 2, 0}, {2, 0, 0}, {std::sqrt(2.0f), std::sqrt(2.0f), 0}},
                 {{4, 0, 0}, {4, 0, 0}, {4, 0, 0}}};  // one arm on the other: acos(1) stays finite
    for (const Case& c : cases) {
        Page s;
        GSPoint* v = s.point(0, 0);
        GSPoint* a = s.point(c.a.x, c.a.y);
        GSPoint* b = s.point(c.b.x, c.b.y);
        auto* p = new GSHalfAnglePoint;
        p->setPoint0(v);
        p->setPoint1(a);
        p->setPoint2(b);
        s.constructed(p, {v, a, b});
        expectNear(p->getCoord3(), c.expected);
    }
}

TEST(DerivedPoints, BisectorFootOnALineAndParallelToIt) {
    Page s;
    GSPoint* v = s.point(0, 0);
    GSPoint* a = s.point(4, 0);
    GSPoint* b = s.point(0, 4);
    GSPoint* l1 = s.point(0, 6);
    GSPoint* l2 = s.point(6, 0);
    GSSegLine* line = s.segment(l1, l2);
    auto* p = new GSLineAnglePoint;
    p->setPoint0(v);
    p->setPoint1(a);
    p->setPoint2(b);
    p->setPtrLine(line);
    s.constructed(p, {v, a, b, line});
    // The bisector y = x meets the line x + y = 6 at (3, 3).
    expectNear(p->getCoord3(), {3, 3, 0});
    // l2 is at (6, 0) already, so this move alone gives y = x - 6, parallel to the bisector. The
    // next move repeats the refresh in that state and the position must hold again.
    s.moveTo(l1, 0, -6);
    s.moveTo(l2, 6, 0);  // parallel to the bisector
    expectNear(p->getCoord3(), {3, 3, 0});
}

TEST(DerivedPoints, NormalParallelAndFeet) {
    Page s;
    GSPoint* v = s.point(1, 1);
    GSPoint* a = s.point(4, 1);
    GSPoint* b = s.point(1, 6);
    auto* normal = new GSNormalPoint;
    auto* corner = new GSParallelPoint;
    // The casts are needed because a braced list in a range-for must have one element type, and
    // the two pointers differ.
    for (GSThreePointPoint* p : {static_cast<GSThreePointPoint*>(normal), static_cast<GSThreePointPoint*>(corner)}) {
        p->setPoint0(v);
        p->setPoint1(a);
        p->setPoint2(b);
        s.constructed(p, {v, a, b});
    }
    // The point stands over v at height 5, the length of the arm to b.
    expectNear(normal->getCoord3(), {1, 1, 5});
    // v + b - a = (1 + 1 - 4, 1 + 6 - 1) = (-2, 6), the parallelogram corner opposite a.
    expectNear(corner->getCoord3(), {-2, 6, 0});
    GSPoint* p = s.point(5, 5);
    GSSegLine* line = s.segment(s.point(0, 0), s.point(10, 0));
    auto* foot = new GSPlumbPLPoint;
    foot->setParentPoint(p);
    foot->setParentLine(line);
    s.constructed(foot, {p, line});
    expectNear(foot->getCoord3(), {5, 0, 0});
    GSPlumbPLPoint2* ends[2];
    for (int side = 0; side < 2; ++side) {
        ends[side] = new GSPlumbPLPoint2;
        ends[side]->setParentPoint(p);
        ends[side]->setParentLine(line);
        ends[side]->setZhenVal(side);
        s.constructed(ends[side], {p, line});
    }
    // The distance of 100 counts from p and not from the foot on the line: 5 + 100 = 105, and 5 -
    // 100 = -95 on the other side.
    expectNear(ends[0]->getCoord3(), {5, 105, 0});  // (1,0,0) x (0,0,1) = (0,-1,0); side 0 goes the other way
    expectNear(ends[1]->getCoord3(), {5, -95, 0});
    s.moveTo(p, 7, 5);
    expectNear(foot->getCoord3(), {7, 0, 0});
    expectNear(ends[0]->getCoord3(), {7, 105, 0});
}

TEST(DerivedPoints, DraggingAPerpendicularEndKeepsItsSide) {
    Page s;
    GSPoint* p = s.point(0, 0);
    GSSegLine* line = s.segment(s.point(-10, 0), s.point(10, 0));
    auto* end = new GSPlumbPLPoint2;
    end->setParentPoint(p);
    end->setParentLine(line);
    s.constructed(end, {p, line});
    // The end starts at (0, 100), so the drag takes it to y = -50. The sideways 3 does not count
    // in the distance, and the side is not switched, so the refresh puts the end at y = 50.
    end->change(GVector2(3, -150), 9);  // across the line, 50 beyond it
    EXPECT_FLOAT_EQ(end->getPlumbDist(), 50.0f);
    EXPECT_EQ(end->getZhenVal(), 0);
    s.refresh();
    expectNear(end->getCoord3(), {0, 50, 0});
    // The refresh places the end from its stored distance, so scaling has to change that value as
    // well.
    end->scaleAllAxis(2, GVector3(0, 0, 0));
    EXPECT_FLOAT_EQ(end->getPlumbDist(), 100.0f);
}

TEST(DerivedPoints, DivisionPointsFollowTheirSegmentAndCircle) {
    Page s;
    GSPoint* a = s.point(0, 0);
    GSPoint* b = s.point(8, 0);
    GSSegLine* line = s.segment(a, b);
    GSAverageSegPoint* quarters[3];
    for (int i = 0; i < 3; ++i) {
        quarters[i] = new GSAverageSegPoint;
        quarters[i]->setParentLine(line);
        quarters[i]->setStartDist(0.25f * float(i + 1));
        s.constructed(quarters[i], {line});
    }
    s.moveTo(b, 0, 8);
    // The start distance is a fraction of the segment, so a length of 8 gives y = 2, 4 and 6.
    for (int i = 0; i < 3; ++i) expectNear(quarters[i]->getCoord3(), {0, 2.0f * float(i + 1), 0});
    GSPoint* rim = s.point(13, 0);
    GSCircle* circle = s.circle(s.point(10, 0), rim);
    auto* onCircle = new GSAverageCirclePoint;
    onCircle->setParentLine(circle);
    onCircle->setAngle(float(M_PI / 2));
    s.constructed(onCircle, {circle});
    expectNear(onCircle->getCoord3(), {10, 3, 0});
    // The radius becomes 4 and the quarter turn from -y leads to +x, hence 10 + 4 = 14.
    s.moveTo(rim, 10, -4);  // the start direction turns to -y
    expectNear(onCircle->getCoord3(), {14, 0, 0});
    auto* centre = new GSCircleCenterPoint;
    centre->setCircle(circle);
    s.constructed(centre, {circle});
    expectNear(centre->getCoord3(), {10, 0, 0});
}

TEST(DerivedPoints, ParentsDeletedMidwayHideTheConstruction) {
    Page s;
    GSPoint* v = s.point(0, 0);
    GSPoint* a = s.point(1, 0);
    GSPoint* b = s.point(0, 1);
    auto* p = new GSNormalPoint;
    p->setPoint0(v);
    p->setPoint1(a);
    p->setPoint2(b);
    s.constructed(p, {v, a, b});
    p->deleteParentRelating(b);  // as the document does when b goes
    // The link is held on both sides, so both have to drop it: first p forgets its parent, then b
    // forgets its dependent figure.
    b->deleteRelatingShape(p);
    s.refresh();
    EXPECT_FALSE(p->getIntersectShow());
    expectNear(p->getCoord3(), {0, 0, 1});
}

TEST(DerivedPoints, RolesRefuseFiguresOfTheWrongKind) {
    Page s;
    GSPoint* p = s.point(0, 0);
    auto* onSegment = new GSAverageSegPoint;
    onSegment->setParentLine(p);  // a point is no segment
    EXPECT_EQ(onSegment->getParentLine(), nullptr);
    auto* onCircle = new GSSirclePoint;
    onCircle->setParentLine(s.segment(p, s.point(1, 1)));
    EXPECT_EQ(onCircle->getParentLine(), nullptr);
    // These two were never handed to the page, so the test deletes them itself.
    delete onSegment;
    delete onCircle;
}

}  // namespace
