// The animation panels' builds: the shared picks, the checks in order, the kinds made and bound, the
// figure rule, the reversed arcs, labels that follow, the automatic rotation; then a variable point run
// along its segment really moves what its animations drive.
#include <gtest/gtest.h>

#include "BoardPage.h"
#include "measure/AnimationBuild.h"

#include <figcore/Animation.h>
#include <figcore/Annotations.h>
#include <figcore/Constructions.h>
#include <figcore/GVar.h>
#include <figcore/Meshes.h>
#include <figcore/Planes.h>

#include <algorithm>

using namespace plotwright;

namespace {

// Builds animations straight through the pick and add functions, with no panel open, and inspects
// what comes back. The builders read the figures to drive from the board's selection, while
// variable, axis and amounts travel in the request or the arguments. Each build answers with an
// animation or with a message naming what is missing. The variable comes from the point running on
// a segment and is created by picking that point, which also changes the selection, so the figures
// to animate have to be selected afterwards.
struct TestFace : GSPlane {
    void calNormal(GVector3& n, float& d) override {
        n = GVector3(0, 0, 1);
        d = 0;
    }
};

struct AnimationFixture : ::testing::Test {
    // Must stay the first member: the initialiser of track calls into it, and members are
    // constructed in declaration order.
    plotwright_test::BoardPage board;
    GSSegLine* track = board.segment(0, 500, 200, 500);
    GSPolyPoint* runner = nullptr;

    // The point is tied to its segment in both directions, as parent line and as relating shape,
    // before it is recalculated and put on the page.
    void SetUp() override {
        runner = new GSPolyPoint;
        runner->setPersType(2);
        runner->setParentLine(track);
        track->addRelatingShape(runner);
        // Distance 0 places the point at the start of the segment, which leaves the length ahead
        // of it for the run in the last test.
        runner->setStartDist(0.0f);
        runner->reCalculate();
        board.document().addShape(runner, false);
    }
    // Leaves runner as the only selected figure, so callers select what they want animated after
    // this call. A failed pick is reported by the EXPECT and gives null instead of ending the test
    // here.
    GVar* variable() {
        board.selectOnly({runner});
        GSLinePoint* p = nullptr;
        EXPECT_EQ(pickVariablePoint(board.document(), p), nullptr);
        return p ? p->getVar() : nullptr;
    }
    // Compares pointers, so a different figure with equal values does not count as driven.
    static bool drives(const GAnimation* a, const GShape* f) {
        const auto& s = a->getShapes();
        return std::find(s.begin(), s.end(), f) != s.end();
    }
};

TEST_F(AnimationFixture, PicksTakeExactlyOneFigureOfTheirKind) {
    GSLinePoint* v = nullptr;
    board.selectOnly({});
    EXPECT_STREQ(pickVariablePoint(board.document(), v), kPickLinePointMessage);
    EXPECT_EQ(v, nullptr);
    // The point has no variable at this stage; the successful pick below is what gives it one.
    ASSERT_EQ(runner->getVar(), nullptr);
    // The segment selected beside the point does not spoil the pick, because only figures of the
    // wanted kind are counted.
    board.selectOnly({runner, track});
    EXPECT_EQ(pickVariablePoint(board.document(), v), nullptr);
    EXPECT_EQ(v, runner);
    EXPECT_NE(runner->getVar(), nullptr);

    GSSegLine* other = board.segment(0, 0, 0, 100);
    AxisPick axis;
    // Two segments are one too many. The refused pick must also leave the axis unset, so that a
    // caller cannot go on with half an answer.
    board.selectOnly({track, other});
    EXPECT_STREQ(pickAxis(board.document(), false, axis), kPickLineMessage);
    EXPECT_FALSE(axis.isSet());
    board.selectOnly({other});
    EXPECT_EQ(pickAxis(board.document(), false, axis), nullptr);
    // The axis holds the segment's own end points and not the segment, so it depends on those two
    // figures staying alive.
    EXPECT_EQ(axis.start, other->getPoint1());
    EXPECT_EQ(axis.end, other->getPoint2());

    GSPoint* p = nullptr;
    board.selectOnly({other->getPoint1(), other->getPoint2()});
    EXPECT_STREQ(pickPoint(board.document(), p), kPickPointMessage);
    board.selectOnly({other->getPoint2()});
    EXPECT_EQ(pickPoint(board.document(), p), nullptr);
    EXPECT_EQ(p, other->getPoint2());
}

TEST_F(AnimationFixture, AnAxisLineIsAnAxisOnlyWhereThePanelAllowsIt) {
    GSAxisMesh* system = board.system();
    GSAxisLine* xAxis = system->getXPtr();
    ASSERT_NE(xAxis, nullptr);
    board.selectOnly({xAxis});
    AxisPick axis;
    // The selection is the same for both calls; the flag alone decides whether an axis line is
    // accepted.
    EXPECT_STREQ(pickAxis(board.document(), false, axis), kPickLineMessage);
    EXPECT_EQ(pickAxis(board.document(), true, axis), nullptr);
    EXPECT_TRUE(axis.isSet());
}

TEST_F(AnimationFixture, ChecksComeInOrderAndBuildNothing) {
    GSPoint* centre = board.point(10, 10);
    // The request starts empty and is filled step by step, so each call shows the first thing
    // still missing.
    RotateRequest r;
    EXPECT_STREQ(addRotateAnimation(board.document(), r).message, kNoVariableMessage);
    r.variable = variable();
    // Mode 1 turns about a centre point and mode 0 about an axis.
    r.mode = 1;
    EXPECT_STREQ(addRotateAnimation(board.document(), r).message, kNoCentreMessage);
    r.mode = 0;
    // A centre does not stand in for an axis: with mode 0 the build still stops, although the
    // centre is now set.
    r.centre = centre;
    EXPECT_STREQ(addRotateAnimation(board.document(), r).message, kNoRotateAxisMessage);
    EXPECT_STREQ(addMoveAnimation(board.document(), MoveRequest{}).message, kNoVariableMessage);
    MoveRequest unaimed;
    unaimed.variable = r.variable;
    EXPECT_STREQ(addMoveAnimation(board.document(), unaimed).message, kNoAxisMessage);
    EXPECT_STREQ(addColorAnimation(board.document(), r.variable, {}, {}).message, kNoAxisMessage);
    EXPECT_STREQ(addVisibleAnimation(board.document(), nullptr, {}).message, kNoVariableMessage);
    EXPECT_STREQ(addArcAngleAnimation(board.document(), nullptr, {}, 0).message, kNoVariableMessage);
    CircleScaleRequest s;
    s.variable = r.variable;
    EXPECT_STREQ(addCircleScaleAnimation(board.document(), s).message, kNoEdgePointMessage);
    // The refused builds that carried this variable must not have bound anything to it.
    EXPECT_EQ(r.variable->getAnimateCount(), 0);
}

TEST_F(AnimationFixture, EachPanelMakesItsKindBoundToTheVariable) {
    GVar* v = variable();
    GSSegLine* axisLine = board.segment(300, 0, 300, 100);
    AxisPick axis{axisLine->getPoint1(), axisLine->getPoint2()};
    GSCircle* circle = board.circle(board.point(50, 50), board.point(80, 50));
    // Selected after variable(), which would otherwise have left runner as the figure to animate.
    board.selectOnly({circle});
    RotateRequest turn;
    turn.variable = v;
    turn.axis = axis;
    RotateRequest aboutCentre;
    aboutCentre.variable = v;
    aboutCentre.centre = axisLine->getPoint1();
    aboutCentre.mode = 1;
    CircleScaleRequest scale;
    scale.variable = v;
    scale.edge = circle->getBundingRadius();
    scale.centreMove = scale.edgeMove = axis;
    MoveRequest move;
    move.variable = v;
    move.axis = axis;
    // The elements of a braced list are evaluated from left to right, so this order is also the
    // order in which the animations are bound to the variable.
    const BuildResult made[] = {
        addRotateAnimation(board.document(), turn),
        addRotateAnimation(board.document(), aboutCentre),
        addMoveAnimation(board.document(), move),
        addVisibleAnimation(board.document(), v, {}),
        addColorAnimation(board.document(), v, axis, {}),
        addArcAngleAnimation(board.document(), v, {"0", "1", "360"}, 1),
        addCircleScaleAnimation(board.document(), scale),
    };
    // These line up with made by position: axis rotation is 2, rotation about a centre 1, move 3,
    // visibility 5, colour 6, arc angle 11 and circle scale 10.
    const int kinds[] = {2, 1, 3, 5, 6, 11, 10};
    // Has to stop the test when it fails, since the loop steps through the variable's list by the
    // length of made and would run past the end of a shorter one.
    ASSERT_EQ(v->getAnimateCount(), 7);
    auto bound = v->getAnimations().begin();
    for (size_t i = 0; i < std::size(made); ++i, ++bound) {
        ASSERT_NE(made[i].animation, nullptr) << i;
        EXPECT_EQ(made[i].message, nullptr);
        EXPECT_EQ(made[i].animation->type(), kinds[i]);
        EXPECT_EQ(made[i].animation->getPointVar(), v);
        EXPECT_EQ(*bound, made[i].animation);
        EXPECT_TRUE(drives(made[i].animation, circle)) << i;
    }
    // The request named only a variable and an axis, so a full turn is what an amount left alone
    // amounts to.
    EXPECT_FLOAT_EQ(made[0].animation->getAmount(), 360.0f);
    EXPECT_EQ(static_cast<GAniRotateAxis*>(made[1].animation)->getPublicAxis(), 3);
    EXPECT_EQ(static_cast<GAniRotateAxis*>(made[1].animation)->getCenter(), axisLine->getPoint1());
    EXPECT_EQ(static_cast<GAniCircleAngle*>(made[5].animation)->getRotateType(), 1);
}

TEST_F(AnimationFixture, WholeBodyTakesEachBodyOnceAndOffSkipsFaces) {
    auto* cube = new GSMesh;
    GSPoint* a = board.point(0, 0, 0);
    GSPoint* b = board.point(50, 0, 0);
    auto* face = board.add(new TestFace);
    // The casts give the list a single element type, which mixed figure pointers would not deduce.
    for (GShape* member : {static_cast<GShape*>(a), static_cast<GShape*>(b), static_cast<GShape*>(face)}) {
        // A member is linked both ways, listed by the body and naming it as host, just as
        // BoardPage joins the parts of a coordinate system.
        cube->addRelatingShape(member);
        member->setHost(cube);
    }
    board.document().addShape(cube, false);
    board.selectOnly({a, b});
    // Both selected points belong to the same body, so it is listed once and not twice.
    EXPECT_EQ(motionFigures(board.document(), true), std::vector<GShape*>{cube});
    EXPECT_EQ(motionFigures(board.document(), false), (std::vector<GShape*>{a, b}));
    board.selectOnly({face});
    // With whole body off, a selected face contributes nothing, while the points above are taken
    // as they are.
    EXPECT_TRUE(motionFigures(board.document(), false).empty());
    EXPECT_EQ(motionFigures(board.document(), true), std::vector<GShape*>{cube});

    GSSegLine* axisLine = board.segment(300, 0, 300, 100);
    board.selectOnly({face});
    GVar* v = runner->getVar();
    // The variable is bound by hand because variable() would select runner in place of the face.
    if (!v) {
        runner->bindVar(0);
        v = runner->getVar();
    }
    RotateRequest turn;
    turn.variable = v;
    turn.axis = {axisLine->getPoint1(), axisLine->getPoint2()};
    BuildResult r = addRotateAnimation(board.document(), turn);
    ASSERT_NE(r.animation, nullptr);
    // Having nothing to drive is no error: the animation is still built, with an empty list.
    EXPECT_TRUE(r.animation->getShapes().empty());
}

TEST_F(AnimationFixture, ANegativeArcAngleReversesTheCirclesAndSweepsItsSize) {
    GVar* v = variable();
    GSCircle* first = board.circle(board.point(50, 50), board.point(80, 50));
    GSCircle* second = board.circle(board.point(150, 50), board.point(180, 50));
    GSSegLine* notACircle = board.segment(0, 0, 1, 1);
    board.selectOnly({first, second, notACircle});
    // The third string is the angle. From -90 the animation keeps the size, 90, and the sign goes
    // into the circles as rotate type 1.
    BuildResult r = addArcAngleAnimation(board.document(), v, {"0", "1", "-90"}, 0);
    ASSERT_NE(r.animation, nullptr);
    EXPECT_FLOAT_EQ(r.animation->getAmount(), 90.0f);
    EXPECT_EQ(first->getRotateType(), 1);
    EXPECT_EQ(second->getRotateType(), 1);
    // Three figures are selected but the segment is left out, as it has no arc to sweep.
    EXPECT_EQ(r.animation->getShapes().size(), 2u);
    // The circles are still selected. A positive angle sets the type back to 0, so the sign is
    // written at every build and not toggled.
    BuildResult forward = addArcAngleAnimation(board.document(), v, {"0", "1", "90"}, 0);
    ASSERT_NE(forward.animation, nullptr);
    EXPECT_EQ(first->getRotateType(), 0);
}

TEST_F(AnimationFixture, AShownAndHiddenPointTakesItsLabelAlong) {
    GVar* v = variable();
    GSPoint* p = board.point(20, 20);
    auto* label = board.add(new GSText);
    p->setLabel(label);
    // The label is not selected itself; it can reach the animation only through its point.
    board.selectOnly({p});
    BuildResult r = addVisibleAnimation(board.document(), v, {"0.0", "1.0", "1.0"});
    ASSERT_NE(r.animation, nullptr);
    EXPECT_TRUE(drives(r.animation, p));
    EXPECT_TRUE(drives(r.animation, label));
    EXPECT_EQ(r.animation->getShapes().size(), 2u);
}

TEST(AutoRotation, WithoutAnAxisTheRateIsZeroAndWithOneItFollowsTheAxis) {
    // A speed of 3 is passed, yet without an axis the rate is 0, with an upright direction and a
    // centre at the origin.
    AutoRotation none = autoRotationFor({}, 3.0f);
    EXPECT_FLOAT_EQ(none.rate, 0.0f);
    EXPECT_FLOAT_EQ(none.direction.y, 1.0f);
    EXPECT_FLOAT_EQ(none.centre.x, 0.0f);
    plotwright_test::BoardPage board;
    GSPoint* a = board.point(10, 20, 0);
    GSPoint* b = board.point(10, 20, 40);
    // The direction is scaled to length one: (0, 0, 40) over 40 gives z = 1. Both ends share x and
    // y, so the centre checks hold for either of them.
    AutoRotation axis = autoRotationFor({a, b}, 2.0f);
    EXPECT_FLOAT_EQ(axis.rate, 0.1f);
    EXPECT_FLOAT_EQ(axis.centre.x, 10.0f);
    EXPECT_FLOAT_EQ(axis.centre.y, 20.0f);
    EXPECT_FLOAT_EQ(axis.direction.z, 1.0f);
    // A zero-length axis keeps the upright direction instead of dividing by zero.
    AutoRotation flat = autoRotationFor({a, a}, 1.0f);
    EXPECT_FLOAT_EQ(flat.direction.y, 1.0f);
}

TEST_F(AnimationFixture, RunningTheVariablePointMovesWhatItDrives) {
    GVar* v = variable();
    GSPoint* moved = board.point(100, 100);
    // The axis is level, so the point may move along x only.
    GSSegLine* axisLine = board.segment(300, 0, 400, 0);
    board.selectOnly({moved});
    MoveRequest move;
    move.variable = v;
    move.axis = {axisLine->getPoint1(), axisLine->getPoint2()};
    move.range = {"0.0", "1.0", "2.0"};
    BuildResult r = addMoveAnimation(board.document(), move);
    ASSERT_NE(r.animation, nullptr);
    GVector3 before = moved->getCoord3();
    // Five steps of 0.1 are run, and each must report success or the comparison below would mean
    // little.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(runner->sportDist(0.1f, 2, 1.0f));
    // The positions are read only after the page has been refreshed.
    board.document().refresh();
    GVector3 after = moved->getCoord3();
    // The margin of one unit keeps rounding noise from passing as movement.
    EXPECT_GT(after.x, before.x + 1.0f);
    EXPECT_NEAR(after.y, before.y, 1e-3);
}

}  // namespace
