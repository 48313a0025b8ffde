/*
 * Runs a variable with chosen values and checks what its animations do to their figures, then how
 * animations are deleted, copied, written and read back. In the run tests an animation is handed
 * to the variable with addAnimation and given its figures and a range; GVar::run then passes it
 * the value, and the results are read mostly from the figures. Links run both ways between
 * figures, animations and the variable, so deleting one figure can take an animation, and an
 * emptied variable, with it. Records name figures by id, so a reader needs the list of numbered
 * figures that Scene keeps.
 */
#include <gtest/gtest.h>

#include <oscore/FileHandle.h>

#include <cmath>
#include <string>

#include "StreamBytes.h"
#include "figcore/Animation.h"
#include "figcore/FigureStream.h"
#include "figcore/GVar.h"
#include "figcore/Circles.h"
#include "figcore/Points.h"

namespace {

// A variable owned by a path point, with the figures an animation works on.
struct Scene {
    // owner must be declared before var, whose initializer uses it. The scene deletes only owner,
    // which has been given the variable through setVar.
    GSLinePoint* owner = new GSLinePoint;
    GVar* var = new GVar(owner);
    GSPoint axis1, axis2;
    GSPoint moved;
    std::list<GShape*> figures;

    // Ids follow the list order: axis1 is 1, axis2 is 2, moved is 3 and owner is 4; the record
    // tests depend on these numbers. The axis runs from the origin to (1, 0, 0), so a move along
    // it shows up in x alone.
    Scene() {
        owner->setVar(var);
        axis2.setCoord3(GVector3(1, 0, 0));
        figures = {&axis1, &axis2, &moved, owner};
        int id = 1;
        for (GShape* f : figures) f->setId(id++);
    }
    ~Scene() { delete owner; }
};

TEST(GAniMove, StepsWithTheLatch) {
    Scene s;
    auto* move = new GAniMove;
    s.var->addAnimation(move);
    move->setAxis(&s.axis1, &s.axis2);
    move->addShape(&s.moved);
    move->addShape(&s.axis1);  // an axis point in the list is never moved through it
    move->setStartEndValue(0, 10, 2);
    // The position comes from the value, not from the previous step: 5 of 0 to 10 gives half of
    // the distance 2, and 4 gives 0.8 even after 2. The first value outside the range sets the
    // latch; -3 then finds it set and changes nothing, and a value back inside clears it.
    struct Step {
        float value;
        float x;
        bool body;
    } steps[] = {{5, 1, false}, {10, 2, false}, {12, 2, true}, {-3, 2, true}, {4, 0.8f, false}};
    for (const Step& step : steps) {
        s.var->run(step.value);
        EXPECT_NEAR(s.moved.getCoord3().x, step.x, 1e-5) << step.value;
        EXPECT_EQ(move->getBody(), step.body) << step.value;
    }
    EXPECT_EQ(s.axis1.getCoord3(), GVector3(0, 0, 0));
}

TEST(GAniMove, FreshAnimationIgnoresOutOfRangeAndEmptyRangeChangesNothing) {
    Scene s;
    auto* move = new GAniMove;
    s.var->addAnimation(move);
    move->setAxis(&s.axis1, &s.axis2);
    move->addShape(&s.moved);
    move->setStartEndValue(0, 10, 2);
    s.var->run(20);
    EXPECT_EQ(s.moved.getCoord3(), GVector3(0, 0, 0));
    move->setStartEndValue(3, 3, 2);
    // The latch is cleared by hand so the next values are not ignored as the 20 was. With start
    // equal to end, a share of the range would be 0 / 0, so the point must stay finite and
    // unmoved.
    move->setBody(false);
    for (float v : {3.0f, 5.0f, 1.0f}) s.var->run(v);
    const GVector3 p = s.moved.getCoord3();
    EXPECT_TRUE(std::isfinite(p.x));
    EXPECT_EQ(p, GVector3(0, 0, 0));
}

TEST(GAniRotateAxis, OnlyTheThreeAxesTurn) {
    for (int axis : {0, 1, 2, 3, 4}) {
        Scene s;
        auto* turn = static_cast<GAniRotateAxis*>(GAnimation::createAnimation(1));
        s.var->addAnimation(turn);
        turn->setCenter(&s.axis1);
        turn->setPublicAxis(axis);
        s.moved.setCoord3(GVector3(1, 1, 1));
        turn->addShape(&s.moved);
        turn->setStartEndValue(0, 1, 90);
        s.var->run(1);
        const GVector3 p = s.moved.getCoord3();
        if (axis < 1 || axis > 3) {
            EXPECT_EQ(p, GVector3(1, 1, 1)) << axis;
        } else {
            EXPECT_NEAR(p[axis - 1], 1.0f, 1e-5) << axis;  // the component along the axis stays
            // Axis 3 wraps to component 0. A quarter turn of (1, 1, 1) takes one of the two
            // components across the axis from 1 to -1, here the next one in order.
            EXPECT_GT(std::fabs(p[axis % 3] - 1.0f), 0.5f) << axis;
        }
    }
}

TEST(GAniScale, ScalesAboutTheCentre) {
    Scene s;
    auto* scale = new GAniScale;
    s.var->addAnimation(scale);
    scale->setScaleCenter(&s.axis2);
    scale->addShape(&s.moved);
    scale->addShape(&s.axis2);
    scale->setStartEndValue(0, 1, 1);
    s.var->run(1);  // factor 2 about (1, 0, 0)
    EXPECT_EQ(s.moved.getCoord3(), GVector3(-1, 0, 0));
    EXPECT_EQ(s.axis2.getCoord3(), GVector3(1, 0, 0));
}

TEST(GAniVisable, WindowRuleAndTheSpecialCase) {
    Scene s;
    auto* visible = new GAniVisable;
    s.var->addAnimation(visible);
    visible->addShape(&s.moved);
    visible->setStartEndValue(0, 1, 1);
    s.var->run(0.5f);
    EXPECT_TRUE(s.moved.getShow());
    s.var->run(2);
    EXPECT_FALSE(s.moved.getShow());
    // The end value belongs to the window, and leaving it is not final: 2 hides the figure and 1
    // shows it again.
    s.var->run(1);
    EXPECT_TRUE(s.moved.getShow());
}

TEST(GAniColor, BlendsThePointColours) {
    Scene s;
    auto* colour = new GAniColor;
    s.var->addAnimation(colour);
    s.axis1.setColor(GVector3(1, 0, 0));
    s.axis2.setColor(GVector3(0, 0, 1));
    colour->setAxis(&s.axis1, &s.axis2);
    colour->addShape(&s.moved);
    colour->setStartEndValue(0, 4, 0);
    s.var->run(1);
    EXPECT_EQ(s.moved.getColor(), GVector3(0.75f, 0, 0.25f));
    s.var->run(9);
    EXPECT_TRUE(colour->getBody());
}

TEST(GAniCircleAngle, AngleFromTheValueItself) {
    Scene s;
    GSCircle circle;
    auto* arc = new GAniCircleAngle;
    s.var->addAnimation(arc);
    arc->addShape(&circle);
    arc->setStartEndValue(2, 4, 90);
    s.var->run(2);
    const float full = 90 * 0.017453292f;
    // The value is divided by the width of the range without taking off the start: 2 / (4 - 2)
    // gives the full 90 degrees already at the start. Type 1 subtracts from the full angle, so 3
    // gives 90 - 135 = -45 degrees.
    EXPECT_FLOAT_EQ(circle.getArcAngle(), full * 2 / 2);
    arc->setRotateType(1);
    s.var->run(3);
    EXPECT_FLOAT_EQ(circle.getArcAngle(), full - full * 3 / 2);
}

TEST(GAniCircleScale, NothingWithoutTheMoveAxis) {
    Scene s;
    GSCircle circle;
    GSPoint m2, e1, e2;
    m2.setCoord3(GVector3(0, 1, 0));
    e2.setCoord3(GVector3(1, 0, 0));
    auto* scale = new GAniCircleScale;
    s.var->addAnimation(scale);
    scale->addShape(&circle);
    scale->setScaleCenter(&s.moved);
    scale->setStartEndValue(0, 1, 1);
    scale->setBody(false);
    s.var->run(1);
    EXPECT_EQ(scale->getCurrentValue(), 0.0f);  // not even the stepping rule ran
    scale->setMoveAxis(&s.axis1, &m2);
    scale->setMoveEdgeAxis(&e1, &e2);
    // At the end of the range the circle's centre is at m2 and the scale centre at e2; the radius
    // is the distance between them, from (0, 1, 0) to (1, 0, 0), hence the root of 2.
    s.var->run(1);
    EXPECT_EQ(circle.getCircleCenter(), GVector3(0, 1, 0));
    EXPECT_EQ(s.moved.getCoord3(), GVector3(1, 0, 0));
    EXPECT_FLOAT_EQ(circle.getCircleRadius(), std::sqrt(2.0f));
}

TEST(Animations, CreateCloneAndKinds) {
    for (int kind = 0; kind <= 13; ++kind) {
        GAnimation* animation = GAnimation::createAnimation(kind);
        if (kind < 1 || kind > 12) {
            EXPECT_EQ(animation, nullptr);
            continue;
        }
        ASSERT_NE(animation, nullptr);
        EXPECT_EQ(animation->type(), kind);
        animation->setStartEndValue(1, 2, 3);
        GAnimation* copy = animation->clone();
        // Kinds 7 to 9 give no copy, so a caller of clone has to expect null. The other copies
        // take the range but no figures.
        if (kind >= 7 && kind <= 9) {
            EXPECT_EQ(copy, nullptr) << kind;
        } else {
            ASSERT_NE(copy, nullptr) << kind;
            EXPECT_EQ(copy->type(), kind);
            EXPECT_EQ(copy->getEndValue(), 2.0f);
            EXPECT_TRUE(copy->getShapes().empty());
        }
        delete copy;
        delete animation;
    }
}

// turn is gone after the delete, so the test looks only at the lists that named it: the
// variable's, the figure's and the other axis point's must each keep just second.
TEST(Animations, DeletingAnAxisPointDeletesTheAnimation) {
    Scene s;
    auto* axisPoint = new GSPoint;
    auto* turn = new GAniRotate;
    s.var->addAnimation(turn);
    turn->setAxis(axisPoint, &s.axis2);
    turn->addShape(&s.moved);
    auto* second = new GAniMove;
    s.var->addAnimation(second);
    second->setAxis(&s.axis1, &s.axis2);
    second->addShape(&s.moved);
    delete axisPoint;
    EXPECT_EQ(s.var->getAnimations(), (std::list<GAnimation*>{second}));
    EXPECT_EQ(s.moved.getAnimationList(), (std::list<GAnimation*>{second}));
    EXPECT_EQ(s.axis2.getAxisAnimations(), (std::list<GAnimation*>{second}));
}

TEST(Animations, DeletingTheLastFigureDropsAnimationAndThenTheVariable) {
    auto* owner = new GSLinePoint;
    auto* var = new GVar(owner);
    owner->setVar(var);
    auto* a = new GSPoint;
    auto* b = new GSPoint;
    auto* visible = new GAniVisable;
    var->addAnimation(visible);
    visible->addShape(a);
    visible->addShape(b);
    visible->addShape(a);  // already there: nothing changes
    EXPECT_EQ(visible->getShapes().size(), 2u);
    delete a;
    EXPECT_EQ(var->getAnimations().size(), 1u);
    delete b;  // the last figure: the animation goes, the emptied variable is dropped
    EXPECT_EQ(owner->getVar(), nullptr);
    delete owner;
}

// The first of the two entries can lead to the animation being deleted while the second still
// points at it, so the figure's destructor must not follow the stale one.
TEST(Animations, FigureWithTheSameAnimationTwiceIsDestroyedSafely) {
    auto* owner = new GSLinePoint;
    auto* var = new GVar(owner);
    owner->setVar(var);
    auto* a = new GSPoint;
    auto* visible = new GAniVisable;
    var->addAnimation(visible);
    visible->addShape(a);
    a->addAnimation(visible);  // listed twice on the figure's side
    delete a;
    EXPECT_EQ(owner->getVar(), nullptr);
    delete owner;
}

std::string relations(GAnimation& animation, int version) {
    return writtenBytes([&](HANDLE file) { animation.saveRelating(file, version); });
}

TEST(Animations, RelationBytesPerKind) {
    Scene s;
    struct Case {
        int kind;
        size_t appended;
    } cases[] = {{1, 8}, {2, 8}, {3, 8}, {4, 4},   {5, 0},  {6, 8},
                 {7, 0}, {8, 0}, {9, 0}, {10, 20}, {11, 4}, {12, 0}};
    for (const Case& c : cases) {
        GAnimation* animation = GAnimation::createAnimation(c.kind);
        s.var->addAnimation(animation);
        animation->addShape(&s.moved);
        animation->setStartEndValue(1, 5, 2);
        if (c.kind == 3) static_cast<GAniMove*>(animation)->setAxis(&s.axis1, &s.axis2);
        const std::string bytes = relations(*animation, 50);
        // The common part takes 32 bytes with one figure, and the rest are 4-byte values of the
        // kind; for kind 3 they are the ids of its two axis points.
        EXPECT_EQ(bytes.size(), 32u + c.appended) << c.kind;
        if (c.kind == 3) {
            EXPECT_EQ(bytes.substr(32), std::string("\x01\0\0\0\x02\0\0\0", 8));
        }
        HANDLE file = os::CreateMemoryFile(bytes);
        GAnimation* reread = GAnimation::createAnimation(c.kind);
        s.var->addAnimation(reread);
        reread->loadRelating(file, s.figures, 50);
        EXPECT_EQ(figstream::bytesLeft(file), 0) << c.kind;
        EXPECT_EQ(reread->getShapes(), (std::list<GShape*>{&s.moved})) << c.kind;
        EXPECT_EQ(reread->getCurrentValue(), 1.0f);
        CloseHandle(file);
    }
}

// The same bytes are read as two versions: the rotate type is taken from 16 on, and at 15 it stays
// 0 although the 1 is in the data.
TEST(Animations, CircleAngleOfVersion15KeepsRotateTypeZero) {
    Scene s;
    GAniCircleAngle written;
    written.setRotateType(1);
    const std::string bytes = relations(written, 50);
    for (int version : {15, 16}) {
        HANDLE file = os::CreateMemoryFile(bytes);
        GAniCircleAngle reread;
        reread.loadRelating(file, s.figures, version);
        EXPECT_EQ(reread.getRotateType(), version == 15 ? 0 : 1);
        CloseHandle(file);
    }
}

TEST(GVarStream, RoundTripAndUnknownKind) {
    Scene s;
    auto* move = new GAniMove;
    s.var->addAnimation(move);
    move->setAxis(&s.axis1, &s.axis2);
    move->addShape(&s.moved);
    s.var->addAnimation(new GAniLine);
    std::string bytes = writtenBytes([&](HANDLE file) { s.var->saveRelating(file, 50); });
    GVar copy;
    HANDLE in = os::CreateMemoryFile(bytes);
    copy.loadRelating(in, s.figures, 50);
    ASSERT_EQ(copy.getAnimations().size(), 2u);
    EXPECT_EQ(copy.getAnimations().front()->type(), 3);
    EXPECT_FALSE(os::FileFailed(in));
    CloseHandle(in);
    // Bytes 0 to 3 hold the number of animations, so byte 4 is the low byte of the first kind. 99
    // is no known kind, and since the length of a record depends on its kind, the reader cannot go
    // on: it fails the file and adds nothing.
    bytes[4] = 99;  // the first kind id
    GVar broken;
    HANDLE bad = os::CreateMemoryFile(bytes);
    broken.loadRelating(bad, s.figures, 50);
    EXPECT_TRUE(broken.getAnimations().empty());
    EXPECT_TRUE(os::FileFailed(bad));
    CloseHandle(bad);
}

TEST(GVarCopy, SkipsKindsThatCannotBeCopied) {
    Scene s;
    auto* move = new GAniMove;
    s.var->addAnimation(move);
    move->setAxis(&s.axis1, &s.axis2);
    move->addShape(&s.moved);
    s.var->addAnimation(new GAniTurningRotate);
    GSPoint m1, m2, moved2;
    std::list<GShape*> clones{&m1, &m2, &moved2};
    int id = 1;
    for (GShape* f : clones) f->setId(id++);
    // Copies are matched to the originals by id, so moved2 carries 3 like moved.
    moved2.setId(3);
    GVar other;
    s.var->deepCopyAnimation(&other, clones);
    ASSERT_EQ(other.getAnimations().size(), 1u);
    EXPECT_EQ(other.getAnimations().front()->getShapes(), (std::list<GShape*>{&moved2}));
    EXPECT_EQ(m1.getAxisAnimations().size(), 1u);
}

}  // namespace
