// Circles, arcs and marks: the curve's tessellation (GL feedback vertex counts), bound and free moves,
// unbinding, the arc on three points, hit tests, and the marks' geometry, hits, drags and highlight.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "Constructed.h"
#include "GlFeedback.h"
#include "GlWindow.h"
#include "figcore/Annotations.h"
#include "figcore/GPoint.h"

namespace {

using figtest::Feedback;
using figtest::feedbackOf;
using figtest::Page;

// As a float this is 0x40490FDB, so 2 * kPi is 0x40C90FDB, one step above the 0x40C90FDA that
// marks a full circle.
constexpr float kPi = 3.14159265f;

void expectNear(GVector3 got, GVector3 want, float eps = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
    EXPECT_NEAR(got.z, want.z, eps);
}

// ---- the curve ----

TEST(Circle, DefaultsAndCachedPoints) {
    GSCircle circle;
    EXPECT_EQ(circle.getCircleNormal(), GVector3(0, 1, 0));
    EXPECT_EQ(circle.getRightDirect(), GVector3(1, 0, 0));
    EXPECT_EQ(circle.getCircleRadius(), 1.0f);
    EXPECT_EQ(std::bit_cast<uint32_t>(circle.getArcAngle()), 0x40C90FDAu);
    EXPECT_TRUE(circle.isFullCircle());
    EXPECT_EQ(circle.getLineWide(), 2);
    ASSERT_EQ(circle.getGPoints().size(), 32u);
    circle.setNormal(GVector3(0, 0, 1));
    circle.setRadius(2);
    circle.setPersType(2);
    circle.setArcAngle(kPi);
    // Brings the cached points up to date with the setters above. The 32 points span the arc in 31
    // steps with both ends included, so a half turn at radius 2 runs from x = 2 to x = -2.
    circle.calGPoints();
    expectNear(circle.getGPoints().front()->getValue3(), {2, 0, 0});
    expectNear(circle.getGPoints().back()->getValue3(), {-2, 0, 0});
    EXPECT_NEAR(circle.getGPoints()[31]->getValue2().x, -2, 1e-3f);
    EXPECT_EQ(circle.getCircle3().radius, 2.0f);
}

TEST(Circle, FullCircleByBitPatternOnly) {
    GSCircle circle;
    circle.setNormal(GVector3(0, 0, 1));
    EXPECT_EQ(circle.loopWalk().count, 64);
    expectNear(circle.loopWalk().points[63], {1, 0, 0});  // the last is the start again
    // The next float above the full-turn pattern. It looks like the same circle, but it counts as
    // an open arc and is walked as a strip in steps of pi/32.
    circle.setArcAngle(std::bit_cast<float>(0x40C90FDBu));
    EXPECT_FALSE(circle.isFullCircle());
    const GSCircle::Walk strip = circle.stripWalk(GSCircle::kDrawStep, GSCircle::kMaxSteps);
    EXPECT_EQ(strip.count, 65);  // 64 points and the exact end
    expectNear(strip.points[0], {1, 0, 0});
    expectNear(strip.points[64], {1, 0, 0});
}

TEST(Circle, ArcsTessellateInPiOver32Steps) {
    struct Case {
        float angle;
        int rotateType, vertices;
        GVector3 end;
    } cases[] = {{0.3f, 0, 5, {std::cos(0.3f), std::sin(0.3f), 0}},
                 {-0.3f, 0, 5, {std::cos(0.3f), -std::sin(0.3f), 0}},
                 {0.3f, 1, 5, {std::cos(0.3f), -std::sin(0.3f), 0}},
                 {0.0f, 0, 0, {0, 0, 0}}};
    for (const Case& c : cases) {
        GSCircle circle;
        circle.setNormal(GVector3(0, 0, 1));
        circle.setArcAngle(c.angle);
        circle.setRotateType(c.rotateType);
        // 0.3 holds three whole steps of pi/32 = 0.0982, so the strip has points at 0, 1, 2 and 3
        // steps plus the exact end: 5 vertices.
        const GSCircle::Walk walk = circle.stripWalk(GSCircle::kDrawStep, GSCircle::kMaxSteps);
        ASSERT_EQ(walk.count, c.vertices) << c.angle << " " << c.rotateType;
        if (walk.count == 0) continue;
        // A negative angle and a rotate type of 1 each mirror the sweep, so the side is the sign
        // of their product.
        const float side = c.angle * (c.rotateType ? -1.0f : 1.0f) > 0 ? 1.0f : -1.0f;
        expectNear(walk.points[3], {std::cos(3 * GSCircle::kDrawStep), side * std::sin(3 * GSCircle::kDrawStep), 0});
        expectNear(walk.points[4], c.end);
    }
}

using CurveFeedback = figtest::BoardGlTest;

TEST_F(CurveFeedback, LoopStripAndHighlights) {
    Page s;
    GSCircle* circle = s.circle(GVector3(200, 200, 0), 50);
    EXPECT_EQ(feedbackOf([&] { circle->render(); }).lines, 64);  // a loop of 64 vertices
    circle->setArcAngle(0.3f);
    EXPECT_EQ(feedbackOf([&] { circle->render(); }).lines, 4);  // a strip of 5
    circle->setSnake(true);
    circle->setSelected(true);
    EXPECT_EQ(feedbackOf([&] { circle->render(); }).lines, 12);  // again in green and in red
    circle->setShow(false);
    EXPECT_EQ(feedbackOf([&] { circle->render(); }).lines, 0);
    circle->setShow(true);
    const Feedback sector = feedbackOf([&] { circle->renderArea(GVector3(0, 0, 1), 0); });
    EXPECT_EQ(sector.polygons, 4);  // a fan of the centre and the 5 arc vertices
    // Type 1 leaves the centre out: the 5 arc vertices alone make 5 - 2 = 3 triangles, the area
    // between arc and chord.
    EXPECT_EQ(feedbackOf([&] { circle->renderArea(GVector3(0, 0, 1), 1); }).polygons, 3);
    EXPECT_EQ(feedbackOf([&] { circle->renderXY(); }).lines, 31);  // the cached points, open for an arc
    // This view closes the outline even for an arc, so the 32 points give 32 lines.
    EXPECT_EQ(feedbackOf([&] { circle->renderXZ(); }).lines, 32);
}

TEST(Circle, HitTestsAndTheSnakePoint) {
    Page s;
    GSCircle* circle = s.circle(GVector3(200, 200, 0), 50);
    GObj2DInPoint where;
    // 9 means that the curve was hit and 0 that it was not. The click is 2 pixels outside the rim,
    // within the tolerance of 5, and leaves the snake point on the rim at (250, 200).
    EXPECT_EQ(circle->InPoint(POINT{252, 200}, &where, 5), 9);
    expectNear(circle->getSnakeCoord3(0), {250, 200, 0}, 0.2f);
    // The test is against the line, not the disc: the centre is 50 pixels from the curve. A null
    // result pointer is accepted.
    EXPECT_EQ(circle->InPoint(POINT{200, 200}, nullptr, 5), 0);
    EXPECT_EQ(circle->InPoint(POINT{200, 153}, nullptr, 5), 9);
    circle->setArcAngle(kPi / 2);  // the quarter from +x to +y
    EXPECT_EQ(circle->InPoint(POINT{200, 153}, nullptr, 5), 0);
    EXPECT_EQ(circle->InPoint(POINT{205, 248}, nullptr, 5), 9);
    EXPECT_TRUE(circle->IntersectRect(RECT{240, 190, 260, 210}));
    EXPECT_FALSE(circle->IntersectRect(RECT{180, 180, 220, 220}));  // inside, touching nothing
    EXPECT_FALSE(circle->IntersectRect(RECT{140, 190, 160, 210}));  // on the missing part
    circle->setArcAngle(-kPi / 2);  // the mirror quarter
    EXPECT_TRUE(circle->IntersectRect(RECT{190, 140, 210, 160}));
}

TEST(Circle, BoundCircleMovesItsPointsAndUnbinds) {
    Page s;
    GSPoint* centre = s.point(0, 0);
    GSPoint* rim = s.point(3, 4);
    GSCircle* circle = s.circle(centre, rim);
    EXPECT_FLOAT_EQ(circle->getCircleRadius(), 5);
    // A bound circle passes a drag on to its two points and derives itself from them at the next
    // refresh, so both points must move by the same vector to keep the radius at 5.
    circle->change(GVector2(10, 0), 9);
    EXPECT_EQ(centre->getCoord3(), GVector3(10, 0, 0));
    EXPECT_EQ(rim->getCoord3(), GVector3(13, 4, 0));
    circle->change(GVector2(10, 0), 9);  // once per pass
    EXPECT_EQ(centre->getCoord3(), GVector3(10, 0, 0));
    s.refresh();
    expectNear(circle->getCircleCenter(), {10, 0, 0});
    circle->scaleAllAxis(3, GVector3(0, 0, 0));
    s.refresh();
    EXPECT_FLOAT_EQ(circle->getCircleRadius(), 5);
    // Losing one point frees the circle altogether: the centre point survives, but its relation to
    // the circle goes as well.
    s.document.deleteShape(rim);
    EXPECT_FALSE(circle->isBound());
    EXPECT_EQ(circle->getBundingCenter(), nullptr);
    EXPECT_TRUE(centre->getRelatingList().empty());
    circle->change(GVector2(0, 7), 9);  // free now: it moves itself
    expectNear(circle->getCircleCenter(), {10, 7, 0});
    EXPECT_EQ(centre->getCoord3(), GVector3(10, 0, 0));
    // No refresh lies between the move above and this scaling, so the flag that permits a change
    // is set by hand. Scaling by 2 about the origin takes (10, 7) to (20, 14) and the radius from
    // 5 to 10.
    circle->setEnableChanged(true);
    circle->scaleAllAxis(2, GVector3(0, 0, 0));
    expectNear(circle->getCircleCenter(), {20, 14, 0});
    EXPECT_FLOAT_EQ(circle->getCircleRadius(), 10);
}

// ---- the arc on three points ----

TEST(Arc, NormalNeverPointsToPlusZ) {
    // With a normal that never points to +z, the sweep runs clockwise as seen from +z. From (1, 0)
    // to (0, 1) that is the long way, 270 degrees; from (0, 2), at 90 degrees, to (-1, -1), at
    // 225, it is 90 - 225 + 360 = 225 degrees.
    struct Case {
        GVector3 start, end;
        float angle;
    } cases[] = {{{1, 0, 0}, {0, 1, 0}, 3 * kPi / 2}, {{0, 1, 0}, {1, 0, 0}, kPi / 2}, {{0, 2, 0}, {-1, -1, 0}, 5 * kPi / 4}};
    for (const Case& c : cases) {
        Page s;
        GSPoint* p[3] = {s.point(0, 0), s.point(c.start.x, c.start.y), s.point(c.end.x, c.end.y)};
        auto* arc = new GSArc;
        arc->setPoint0(p[0]);
        arc->setPoint1(p[1]);
        arc->setPoint2(p[2]);
        s.constructed(arc, {p[0], p[1], p[2]});
        EXPECT_NEAR(arc->getArcAngle(), c.angle, 1e-5f);
        EXPECT_LE(arc->getCircleNormal().z, 0.0f);
        EXPECT_FLOAT_EQ(arc->getCircleRadius(), c.start.Length());
        // The third point gives a direction, not a distance: the arc ends on the ray through it,
        // at the radius of the start point.
        expectNear(arc->pointAt(arc->getArcAngle()), c.end * (c.start.Length() / c.end.Length()));
    }
}

TEST(Arc, MovesItsPointsOnceAndNeverScales) {
    Page s;
    GSPoint* p[3] = {s.point(0, 0), s.point(1, 0), s.point(0, 1)};
    auto* arc = new GSArc;
    arc->setPoint0(p[0]);
    arc->setPoint1(p[1]);
    arc->setPoint2(p[2]);
    s.constructed(arc, {p[0], p[1], p[2]});
    arc->change(GVector2(5, 5), 9);
    arc->change(GVector2(5, 5), 9);
    EXPECT_EQ(p[0]->getCoord3(), GVector3(5, 5, 0));
    EXPECT_EQ(p[2]->getCoord3(), GVector3(5, 6, 0));
    expectNear(arc->getCircleCenter(), {0, 0, 0});  // until the next pass
    s.refresh();
    expectNear(arc->getCircleCenter(), {5, 5, 0});
    arc->scaleAllAxis(4, GVector3(0, 0, 0));
    s.refresh();
    EXPECT_FLOAT_EQ(arc->getCircleRadius(), 1);
    s.moveTo(p[1], 5, 5);  // the start on the centre: radius 0, nothing undefined
    EXPECT_EQ(arc->getCircleRadius(), 0);
    EXPECT_FALSE(std::isnan(arc->getArcAngle()));
}

// ---- marks ----

struct Angle : Page {
    GSPoint *v = point(100, 100), *a = point(200, 100), *b = point(100, 200);
    template <class Mark>
    Mark* mark(bool swapped = false) {
        auto* m = new Mark;
        m->setPoint0(v);
        m->setPoint1(swapped ? b : a);
        m->setPoint2(swapped ? a : b);
        return constructed(m, {v, a, b});
    }
};

TEST(RightAngleMark, CornerIsTheSameWithTheArmsSwapped) {
    Angle s;
    for (bool swapped : {false, true}) {
        GVector3 v, u, c, w;
        ASSERT_TRUE(s.mark<GSPlumbFlagLine>(swapped)->corner(v, u, c, w));
        // The square is sized by its diagonal: V to C is 50, so a side is 50 / sqrt(2).
        const float side = 50 * std::sqrt(2.0f) * 0.5f;  // 35.36
        expectNear(swapped ? w : u, {100 + side, 100, 0});  // the same strokes, walked the other way
        expectNear(swapped ? u : w, {100, 100 + side, 0});
        expectNear(c, {100 + side, 100 + side, 0});
    }
}

TEST(RightAngleMark, HitsTheOuterStrokesOnly) {
    Angle s;
    auto* m = s.mark<GSPlumbFlagLine>();
    EXPECT_EQ(m->InPoint(POINT{139, 118}, nullptr, 5), 9);  // 3.6 pixels beside the middle of U-C
    EXPECT_EQ(m->InPoint(POINT{118, 139}, nullptr, 5), 9);
    EXPECT_EQ(m->InPoint(POINT{118, 101}, nullptr, 5), 0);  // on the side V-U, inside the square
    EXPECT_EQ(m->InPoint(POINT{300, 300}, nullptr, 5), 0);
    m->setPoint2(nullptr);
    EXPECT_EQ(m->InPoint(POINT{139, 118}, nullptr, 5), 0);
}

TEST(ArcMark, ArcAnchorAndDragLimits) {
    Angle s;
    auto* m = s.mark<GSArcFlagLine>();
    GVector3 arc[GSArcFlagLine::kArcVertices];
    ASSERT_TRUE(m->arcPoints(arc));
    expectNear(arc[0], {150, 100, 0});
    expectNear(arc[32], {100, 150, 0});
    // The anchor lies on the bisector, 60 from the vertex and so 10 outside the arc of radius 50:
    // 100 + 60 / sqrt(2) = 142.4 on both axes.
    const float r = 60 / std::sqrt(2.0f);
    EXPECT_NEAR(m->getFlagCoord2().x, 100 + r, 1e-3f);
    EXPECT_NEAR(m->getFlagCoord2().y, 100 + r, 1e-3f);
    EXPECT_EQ(m->InPoint(POINT{135, 136}, nullptr, 5), 9);
    EXPECT_EQ(m->InPoint(POINT{110, 110}, nullptr, 5), 0);
    m->change(GVector2(1000, 1000), 9);
    EXPECT_EQ(m->getFlagSize(), 300);
    s.refresh();
    // At size 300 the dragged place is 300 / sqrt(2) = 212.1 from the vertex on each axis. Taking
    // off 207 leaves 5.1 on each, a distance of 7.3, which the lower limit lifts to 10.
    m->change(GVector2(-207, -207), 9);  // 7.3 pixels from the vertex
    EXPECT_EQ(m->getFlagSize(), 10);
    EXPECT_EQ(m->type(), 23);
    EXPECT_EQ(GSFlagLine().type(), 22);
}

TEST(ArcMark, LabelFollowsTheAnchorAndForgetsItsMark) {
    Angle s;
    auto* m = s.mark<GSArcFlagLine>();
    auto* label = new GSFlagTxt;
    label->setRect(RECT{0, 0, 20, 10});
    m->setFlagLabel(label);
    EXPECT_EQ(label->setFalgParentShape(), m);
    m->updateData();
    const GVector2 a = m->getFlagCoord2();
    // The label is centred on the anchor at 142.4: half its width of 20 and half its height of 10
    // come off, and the cast cuts the fraction, giving 132 and 137.
    EXPECT_EQ(label->getRect().left, int(a.x - 10));
    EXPECT_EQ(label->getRect().top, int(a.y - 5));
    delete label;  // a label going first leaves no dangling pointer
    EXPECT_EQ(m->getFlagLabel(), nullptr);
}

class MarkFeedback : public CurveFeedback {};

TEST_F(MarkFeedback, VertexCountsAndWhatHidesThem) {
    Angle s;
    auto* arc = s.mark<GSArcFlagLine>();
    auto* square = s.mark<GSPlumbFlagLine>();
    EXPECT_EQ(feedbackOf([&] { arc->render(); }).lines, 32);
    EXPECT_EQ(feedbackOf([&] { arc->renderFlagPlane(); }).polygons, 32);  // a fan of V and 33 arc points
    EXPECT_EQ(feedbackOf([&] { square->render(); }).lines, 2);
    // How GL divides the filled square in the feedback buffer is left open, so one polygon or more
    // will do.
    EXPECT_GE(feedbackOf([&] { square->renderFlagPlane(); }).polygons, 1);
    square->setShowPlane(0);
    EXPECT_EQ(feedbackOf([&] { square->renderFlagPlane(); }).polygons, 0);
    arc->setIntersectShow(false);
    EXPECT_EQ(feedbackOf([&] { arc->render(); arc->renderFlagPlane(); }).lines, 0);
}

// ---- division marks ----

struct Divided : Page {
    // Declared before the mark because members are initialised in order of declaration and the
    // lambda below reads it.
    GSSegLine* line = segment(point(0, 100), point(200, 100));
    GSDenLine* mark = [this] {
        auto* m = new GSDenLine;
        m->setLine(line);
        return constructed(m, {line});
    }();
};

TEST(DivisionMark, StrokesAcrossTheMiddle) {
    Divided s;
    GSDenLine::Stroke strokes[3];
    // The middle stroke comes first, then one 8 to the left and one 8 to the right. With 4 asked
    // for there are no strokes, and nothing to hit.
    ASSERT_EQ(s.mark->strokes(strokes), 1);
    EXPECT_EQ(strokes[0].from, GVector2(100, 80));
    EXPECT_EQ(strokes[0].to, GVector2(100, 120));
    s.mark->setNumLine(3);
    ASSERT_EQ(s.mark->strokes(strokes), 3);
    EXPECT_EQ(strokes[0].from.x, 100);
    EXPECT_EQ(strokes[1].from.x, 92);
    EXPECT_EQ(strokes[2].from.x, 108);
    EXPECT_EQ(s.mark->InPoint(POINT{93, 115}, nullptr, 5), 9);
    // x = 96 is 4 pixels from the strokes at 92 and 100, beyond the tolerance of 2.
    EXPECT_EQ(s.mark->InPoint(POINT{96, 100}, nullptr, 2), 0);
    s.mark->setNumLine(4);
    EXPECT_EQ(s.mark->strokes(strokes), 0);
    EXPECT_EQ(s.mark->InPoint(POINT{100, 100}, nullptr, 5), 0);
    s.mark->change(GVector2(0, 30), 9);  // along Perp(e) = (0, -1): -30
    // A drag of -30 takes away more than the strokes' half-length of 20, so the size stops at its
    // lower limit, 5.
    EXPECT_EQ(s.mark->getFlagSize(), 5);
}

TEST_F(MarkFeedback, DivisionMarkDrawsWhileHiddenAndRedWhenSelected) {
    Divided s;
    s.mark->setShow(false);
    EXPECT_EQ(feedbackOf([&] { s.mark->render(); }).lines, 1);
    // The scene's context is given up while Begin and Show draw to the window, and made current
    // again at the end.
    scene->releaseCurrent();
    Begin();
    s.mark->render();
    Show();
    // The rectangle is one pixel row across the vertical stroke, so the count is the stroke's
    // width.
    EXPECT_EQ(CountColour(0x000000, RECT{90, 100, 110, 101}), 1);
    s.mark->setSelected(true);
    Begin();
    s.mark->render();
    Show();
    EXPECT_EQ(CountColour(0xFF0000, RECT{90, 100, 110, 101}), 5);  // width 1 + 4
    scene->makeCurrent();
}

}  // namespace
