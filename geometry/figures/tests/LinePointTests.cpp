// Points on straight figures and circles: clamping by kind, section labels, snapping, animation steps,
// the variable run forward or back, the followers, and a circle point dragged off its plane.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Constructed.h"
#include "figcore/Animation.h"
#include "figcore/Annotations.h"
#include "figcore/GVar.h"

namespace {

using figtest::Page;

// A segment (or ray, or line) from (100, 100) to (200, 100) with a point on it at t.
struct OnLine : Page {
    GSPoint *a = point(100, 100), *b = point(200, 100);
    GSSegLine* line;
    GSPolyPoint* p;
    explicit OnLine(int kind = 2, float t = 0.5f) : line(segment(a, b, kind)) {
        p = new GSPolyPoint;
        p->setParentLine(line);
        p->setStartDist(t);
        constructed(p, {line});
    }
};

TEST(PolyPoint, FollowsItsLine) {
    OnLine s;
    EXPECT_EQ(s.p->getCoord3(), GVector3(150, 100, 0));
    EXPECT_EQ(s.p->getCoord2(), GVector2(150, 100));
    s.moveTo(s.b, 100, 300);
    EXPECT_EQ(s.p->getCoord3(), GVector3(100, 200, 0));
}

TEST(PolyPoint, DragsAreClampedByTheLinesKind) {
    struct Case {
        int kind;
        float dx, t;
    } cases[] = {{2, 200, 1.0f}, {2, -200, 0.0f}, {1, -200, 0.0f}, {1, 200, 2.5f}, {0, -300, -2.5f}};
    for (const Case& c : cases) {
        OnLine s(c.kind);
        s.p->change(GVector2(c.dx, 40), 9);  // the part across the line does not count
        EXPECT_FLOAT_EQ(s.p->getStartDist(), c.t) << c.kind << " " << c.dx;
        EXPECT_FLOAT_EQ(s.p->getCoord3().x, 100 + 100 * c.t);
        EXPECT_FLOAT_EQ(s.p->getCoord2().y, 100);
        s.p->change(GVector2(10, 0), 9);  // once per pass
        EXPECT_FLOAT_EQ(s.p->getStartDist(), c.t);
    }
}

TEST(PolyPoint, OnlyTheWholeFigureMoves) {
    OnLine s;
    s.p->change(GVector2(20, 0), 3);
    EXPECT_FLOAT_EQ(s.p->getStartDist(), 0.5f);
    s.p->changeTo(GVector2(190, 100), 1);
    EXPECT_FLOAT_EQ(s.p->getStartDist(), 0.5f);
}

TEST(PolyPoint, SectionLabels) {
    struct Case {
        float x;
        const char* text;
    } cases[] = {{160, "3"}, {200, "4"}, {100, "1"}, {174, "3"}};
    for (const Case& c : cases) {
        OnLine s;
        auto* label = s.add(new GSText);
        s.p->setLabel(label);
        s.p->setTotalValue(4);
        s.p->changeTo(GVector2(c.x, 100), 9);
        EXPECT_STREQ(label->getText(), c.text) << c.x;
    }
}

TEST(PolyPoint, SnapsDownToTheMoveValue) {
    struct Case {
        float x, t;
    } cases[] = {{160, 0.5f}, {175, 0.75f}, {199, 0.75f}, {110, 0.0f}};
    for (const Case& c : cases) {
        OnLine s;
        s.p->setMoveVal(0.25);
        s.p->changeTo(GVector2(c.x, 130), 9);
        EXPECT_FLOAT_EQ(s.p->getStartDist(), c.t) << c.x;
        EXPECT_FLOAT_EQ(s.p->getCoord2().x, 100 + 100 * c.t);
    }
}

TEST(PolyPoint, AZeroLengthParentKeepsTheParameter) {
    OnLine s;
    s.moveTo(s.b, 100, 100);  // both ends at one place
    s.p->change(GVector2(30, 0), 9);
    s.p->setEnableChanged(true);
    s.p->changeTo(GVector2(180, 100), 9);
    s.p->changeXYZ(GVector3(5, 0, 0));
    EXPECT_FLOAT_EQ(s.p->getStartDist(), 0.5f);
    EXPECT_FALSE(std::isnan(s.p->getCoord2().x));
    EXPECT_EQ(s.p->getCoord3(), GVector3(100, 100, 0));
}

TEST(PolyPoint, ThreeDMoveProjectsOntoTheLine) {
    OnLine s;
    s.p->changeXYZ(GVector3(25, 40, 7));
    EXPECT_FLOAT_EQ(s.p->getStartDist(), 0.75f);
    EXPECT_EQ(s.p->getCoord3(), GVector3(175, 100, 0));
}

TEST(PolyPoint, SportDistModes) {
    struct Case {
        float t;
        int mode;
        float step, target, after;
        bool moved;
    } cases[] = {
        {0.2f, 2, 0.3f, 0.2f, 0.2f, false},  // at the target already
        {0.1f, 2, 0.3f, 0.2f, 0.2f, true},   // not past it
        {0.9f, 2, 0.3f, 0.2f, 0.6f, true},   // downwards
        {0.95f, 0, 0.1f, 0, 0.0f, true},     // the loop starts again
        {0.5f, 0, 0.1f, 0, 0.6f, true},
        {0.95f, 1, 0.1f, 0, 1.0f, true},  // turns at the end
        {0.5f, 7, 0.1f, 0, 0.5f, true},   // an unknown mode keeps t
    };
    for (const Case& c : cases) {
        OnLine s(2, c.t);
        EXPECT_EQ(s.p->sportDist(c.step, c.mode, c.target), c.moved) << c.t << " " << c.mode;
        EXPECT_NEAR(s.p->getStartDist(), c.after, 1e-6f) << c.t << " " << c.mode;
        EXPECT_NEAR(s.p->getCoord3().x, 100 + 100 * c.after, 1e-4f);
    }
    OnLine s(2, 0.95f);
    s.p->sportDist(0.1f, 1, 0);  // up to 1, then back down
    s.p->sportDist(0.1f, 1, 0);
    EXPECT_NEAR(s.p->getStartDist(), 0.9f, 1e-6f);
}

// Records the values an animation of the point's variable is run with, and whether it was reset.
struct Recorder : GAnimation {
    static std::vector<float>* runs;
    int type() const override { return 1; }
    void run(float value) override { runs->push_back(value); }
};
std::vector<float>* Recorder::runs = nullptr;

TEST(PolyPoint, TheVariableRunsForwardOrBack) {
    std::vector<float> runs;
    Recorder::runs = &runs;
    OnLine s;
    s.p->bindVar(0);
    ASSERT_NE(s.p->getVar(), nullptr);
    EXPECT_EQ(s.p->getVar()->getOwner(), s.p);
    auto* first = new Recorder;
    auto* second = new Recorder;
    s.p->getVar()->addAnimation(first);
    s.p->getVar()->addAnimation(second);
    s.p->sportTo(0.75f);  // forward: first, then second
    s.p->sportTo(0.25f);  // back: second, then first (run2)
    EXPECT_EQ(runs, (std::vector<float>{0.75f, 0.75f, 0.25f, 0.25f}));
    EXPECT_EQ(s.document.getAnimationCount(), 1);
    s.p->deleteVar();
    EXPECT_EQ(s.p->getVar(), nullptr);
    EXPECT_EQ(s.document.getAnimationCount(), 0);
}

// A kind no follower class registers (the parameter texts 71 and 77 register theirs).
struct Follower : GShape {
    int type() const override { return 100; }
    float told = -1;
};

TEST(PolyPoint, FollowersAreToldThroughTheirHook) {
    OnLine s;
    auto* follower = s.add(new Follower);
    s.p->addRelatingShape(follower);
    s.p->sportTo(0.3f);
    EXPECT_EQ(follower->told, -1);  // no hook for the kind yet
    figcore::setFollowerHook(100, [](GShape* f, float t) { static_cast<Follower*>(f)->told = t; });
    s.p->changeTo(GVector2(140, 100), 9);
    EXPECT_FLOAT_EQ(follower->told, 0.4f);
    figcore::setFollowerHook(100, nullptr);
}

// ---- on a circle ----

TEST(CirclePoint, StaysOnItsCircleAndComesBackToItsPlane) {
    Page s;
    GSCircle* circle = s.circle(s.point(0, 0), s.point(5, 0), GVector3(0, 0, 1));
    auto* p = new GSSirclePoint;
    p->setParentLine(circle);
    p->setDirection(GVector3(0, 1, 0));
    s.constructed(p, {circle});
    EXPECT_EQ(p->getCoord3(), GVector3(0, 5, 0));
    p->change(GVector2(100, -5), 0);  // the code is not looked at
    EXPECT_NEAR(p->getCoord3().x, 5, 1e-4f);
    EXPECT_NEAR(p->getCoord3().y, 0, 1e-4f);
    // A circle standing in the plane x = 0: a drag in x and y lands at the nearest direction within it.
    Page t;
    GSCircle* upright = t.circle(GVector3(0, 0, 0), 2, GVector3(1, 0, 0), GVector3(0, 1, 0));
    auto* q = new GSSirclePoint;
    q->setParentLine(upright);
    q->setDirection(GVector3(0, 0, 1));
    t.constructed(q, {upright});
    q->change(GVector2(50, 3), 9);  // (50, 3, 2) projected into the plane: (0, 3, 2)
    const GVector3 d = q->getDirection();
    EXPECT_NEAR(d.x, 0, 1e-5f);
    EXPECT_NEAR(d.y, 3 / std::sqrt(13.0f), 1e-5f);
    EXPECT_NEAR(q->getCoord3().Length(), 2, 1e-4f);
}

TEST(CirclePoint, ADragRunsNoVariable) {
    std::vector<float> runs;
    Recorder::runs = &runs;
    Page s;
    GSCircle* circle = s.circle(GVector3(0, 0, 0), 5);
    auto* p = new GSSirclePoint;
    p->setParentLine(circle);
    s.constructed(p, {circle});
    p->bindVar(0);
    p->getVar()->addAnimation(new Recorder);
    p->change(GVector2(-5, 9), 9);
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(p->getDirection(), GVector3(0, 1, 0));
}

TEST(CirclePoint, ADragOntoTheCentreKeepsTheDirection) {
    Page s;
    GSCircle* circle = s.circle(GVector3(0, 0, 0), 5);
    auto* p = new GSSirclePoint;
    p->setParentLine(circle);
    p->setDirection(GVector3(1, 0, 0));
    s.constructed(p, {circle});
    p->change(GVector2(-5, 0), 9);
    EXPECT_EQ(p->getDirection(), GVector3(1, 0, 0));
    EXPECT_EQ(p->getCoord3(), GVector3(5, 0, 0));
}

TEST(CirclePoint, TurnsWithItsCircle) {
    Page s;
    GSCircle* circle = s.circle(GVector3(0, 0, 0), 3);
    auto* p = new GSSirclePoint;
    p->setParentLine(circle);
    p->setDirection(GVector3(1, 0, 0));
    s.constructed(p, {circle});
    auto* share = new GSAverageCirclePoint;
    share->setParentLine(circle);
    share->setDirection(GVector3(0, 1, 0));
    s.constructed(share, {circle});
    GMatrix3X3 quarter(0, -1, 0, 1, 0, 0, 0, 0, 1);  // +90 degrees about z
    circle->rotateAxis(quarter, GVector3(0, 0, 0));
    EXPECT_NEAR(p->getCoord3().y, 3, 1e-5f);
    EXPECT_NEAR(share->getCoord3().x, -3, 1e-5f);
}

}  // namespace
