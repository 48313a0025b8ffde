// Cursor snapping and point placement on small pages: points, curves, crossings, grids and bodies.
#include "tools/RecordingToolHost.h"

#include <figcore/Circles.h>
#include <figcore/Constructions.h>
#include <figcore/GRedoUndo.h>
#include <figcore/Lines.h>
#include <figcore/Meshes.h>
#include <gtest/gtest.h>

#include "wbtesting_ui/UiTest.h"

#include <cmath>

namespace plotwright::tools {
namespace {

using testing::RecordingToolHost;

class Snapping : public wbtesting::UiTest {
protected:
    GSSegLine* segment(GSPoint* a, GSPoint* b, int kind = 2) { return host.addSegment(a, b, kind); }
    // The circle lies flat in the plane z = 0, with a full sweep starting on its right side. Its
    // points are calculated before it joins the page.
    GSCircle* circle(float x, float y, float r) {
        auto* c = static_cast<GSCircle*>(GShape::createShape(19));
        c->setCenter(GVector3(x, y, 0));
        c->setRightDirect(GVector3(1, 0, 0));
        c->setNormal(GVector3(0, 0, 1));
        c->setRadius(r);
        c->setArcAngle(GSCircle::kFullTurn);
        c->calGPoints();
        host.page()->addShape(c, false);
        c->updateData();
        return c;
    }
    int count(int type) {
        int n = 0;
        // The comparison adds 1 for each figure of the type and 0 for the others.
        for (GShape* f : host.page()->getShapeList()) n += f->type() == type;
        return n;
    }
    GSPoint* cursor() { return host.page()->getTmpSnakePoint(); }

    RecordingToolHost host;
};

TEST_F(Snapping, APointUnderThePointerIsReusedAndHidesTheCursor) {
    GSPoint* a = host.addPoint(100, 100);
    // The pointer is 2 and 1 pixels off the point, near enough to hit it. Placing then returns the
    // existing point and creates nothing.
    EXPECT_TRUE(snap(host, POINT{102, 101}, nullptr));
    EXPECT_EQ(host.state.snapFirst, a);
    EXPECT_TRUE(a->getSnake());
    EXPECT_FALSE(cursor()->getShow());
    EXPECT_EQ(placePoint(host, POINT{102, 101}), a);
    // Moving away clears the flag of the point snapped before.
    snap(host, POINT{400, 400}, nullptr);
    EXPECT_FALSE(a->getSnake());
}

TEST_F(Snapping, ACurveTakesAPointOnItThatFollowsItsBody) {
    GSPoint* a = host.addPoint(100, 300);
    GSPoint* b = host.addPoint(300, 300);
    GSSegLine* s = segment(a, b);
    GShape* body = GShape::createShape(7);
    host.page()->addShape(body, false);
    // The segment gets its body before the point is placed, since the new point takes over the
    // body its curve has at that moment.
    s->setHost(body);
    ASSERT_TRUE(snap(host, POINT{200, 302}, nullptr));
    EXPECT_EQ(host.state.snapFirst, s);
    EXPECT_TRUE(cursor()->getShow());
    GSPoint* p = placePoint(host, POINT{200, 302});
    ASSERT_EQ(p->type(), 28);
    EXPECT_NEAR(p->getCoord3().x, 200.0f, 1.0f);
    EXPECT_NEAR(p->getCoord3().y, 300.0f, 1.0f);
    EXPECT_EQ(static_cast<GSPolyPoint*>(p)->getParentLine(), s);
    EXPECT_EQ(p->getHost(), body);
    EXPECT_TRUE(p->getFuZu());
}

// The diagonals meet at (200, 200). The first placement creates a point of type 11 there; after
// that the point itself is hit before the two lines, so the count stays at one.
TEST_F(Snapping, CrossingSegmentsMakeOneCrossingPointThenReuseIt) {
    segment(host.addPoint(100, 100), host.addPoint(300, 300));
    segment(host.addPoint(100, 300), host.addPoint(300, 100));
    ASSERT_TRUE(snap(host, POINT{201, 200}, nullptr));
    EXPECT_TRUE(cursor()->getShow());
    EXPECT_NEAR(cursor()->getCoord3().x, 200.0f, 0.01f);
    GSPoint* crossing = placePoint(host, POINT{201, 200});
    EXPECT_EQ(crossing->type(), 11);
    EXPECT_NEAR(crossing->getCoord3().y, 200.0f, 0.01f);
    // The next snap near the crossing finds the point made there.
    ASSERT_TRUE(snap(host, POINT{199, 201}, nullptr));
    EXPECT_EQ(placePoint(host, POINT{199, 201}), crossing);
    EXPECT_EQ(count(11), 1);
}

TEST_F(Snapping, ACrossingNextToAnEndPointTakesTheEndPoint) {
    // A line y = 200 and a segment from E = (200, 200.8) up to the right: they cross at (201.6, 200),
    // a squared distance 3.2 from E. The pointer is near both lines but too far from E to hit it.
    segment(host.addPoint(0, 200), host.addPoint(500, 200), 0);
    GSPoint* e = host.addPoint(200, 200.8f);
    segment(e, host.addPoint(400, 100.8f));
    // At x = 216 the sloping segment is at 200.8 - 8 = 192.8, so the pointer is 3 pixels from the
    // level line and about 3.8 from the sloping one, but over 16 from E. E can therefore be found
    // only by way of the crossing.
    ASSERT_TRUE(snap(host, POINT{216, 197}, nullptr));
    EXPECT_EQ(host.state.snapFirst, e);
    EXPECT_EQ(host.state.snapSecond, nullptr);
    EXPECT_TRUE(e->getSnake());
    EXPECT_EQ(placePoint(host, POINT{216, 197}), e);
    EXPECT_EQ(count(11), 0);
}

// The pointer lies 2 pixels from each line, and parallels have no crossing to offer. The snap
// falls back to the first segment alone, and placing gives a point bound to it, of type 28.
TEST_F(Snapping, ParallelSegmentsFlagTheFirstAndPlaceOnIt) {
    GSSegLine* first = segment(host.addPoint(100, 200), host.addPoint(300, 200));
    GSSegLine* second = segment(host.addPoint(100, 204), host.addPoint(300, 204));
    ASSERT_TRUE(snap(host, POINT{200, 202}, nullptr));
    EXPECT_EQ(host.state.snapFirst, first);
    EXPECT_EQ(host.state.snapSecond, nullptr);
    EXPECT_TRUE(first->getSnake());
    EXPECT_FALSE(second->getSnake());
    EXPECT_EQ(placePoint(host, POINT{200, 202})->type(), 28);
}

TEST_F(Snapping, TwoCirclesTakeTheCrossingNearestThePointer) {
    circle(200, 200, 100);
    circle(300, 200, 100);
    // The circles cross at (250, 200 +- 86.6); point at the lower one.
    ASSERT_TRUE(snap(host, POINT{250, 287}, nullptr));
    // A second snapped figure means that a crossing was found rather than a single curve.
    ASSERT_NE(host.state.snapSecond, nullptr);
    GSPoint* p = placePoint(host, POINT{250, 287});
    ASSERT_EQ(p->type(), 56);
    EXPECT_NEAR(p->getCoord3().x, 250.0f, 0.1f);
    EXPECT_NEAR(p->getCoord3().y, 286.6f, 0.2f);
    // Compared before the next snap, which may put another index into the shared state. The index
    // tells the two crossings of the same pair apart.
    EXPECT_EQ(static_cast<GSCrossIndexPoint*>(p)->getInterIndex(), host.state.interIndex);
    snap(host, POINT{250, 114}, nullptr);
    GSPoint* upper = placePoint(host, POINT{250, 114});
    EXPECT_NEAR(upper->getCoord3().y, 113.4f, 0.2f);
    EXPECT_NE(static_cast<GSCrossIndexPoint*>(upper)->getInterIndex(), static_cast<GSCrossIndexPoint*>(p)->getInterIndex());
}

// The level segment cuts the circle at x = 100 and x = 300, and the pointer is beside the second.
// The segment is the first parent and the circle the second, and the point is of type 51, not 56
// as for two circles.
TEST_F(Snapping, ASegmentAndACircleMakeALineCircleCrossing) {
    GSSegLine* s = segment(host.addPoint(0, 200), host.addPoint(500, 200));
    GSCircle* c = circle(200, 200, 100);
    ASSERT_TRUE(snap(host, POINT{301, 201}, nullptr));
    GSPoint* p = placePoint(host, POINT{301, 201});
    ASSERT_EQ(p->type(), 51);
    EXPECT_NEAR(p->getCoord3().x, 300.0f, 0.1f);
    auto* crossing = static_cast<GSLLPoint*>(p);
    EXPECT_EQ(crossing->getParentLine1(), s);
    EXPECT_EQ(crossing->getParentLine2(), c);
}

TEST_F(Snapping, FreePositionsOnTheGrids) {
    GTiltedScene& scene = *host.scene();
    scene.setShowGridXZ(true);
    // The middle column (x = 400 of 800) and the middle row give the grid's origin.
    snap(host, POINT{400, 300}, nullptr);
    EXPECT_FLOAT_EQ(cursor()->getCoord3().x, 400.0f);
    EXPECT_FLOAT_EQ(cursor()->getCoord3().z, 0.0f);
    // 26 pixels right is past half a cell: the next column.
    snap(host, POINT{426, 300}, nullptr);
    EXPECT_FLOAT_EQ(cursor()->getCoord3().x, 450.0f);
    EXPECT_FLOAT_EQ(cursor()->getCoord3().y, 300.0f);
    scene.setShowGridXZ(false);
    scene.setShowGridXY(true);
    // Both offsets from the middle are -26, past half of a 50-pixel cell, so the cursor goes one
    // cell left and one up: 400 - 50 and 300 - 50.
    snap(host, POINT{374, 274}, nullptr);
    EXPECT_FLOAT_EQ(cursor()->getCoord2().x, 350.0f);
    EXPECT_FLOAT_EQ(cursor()->getCoord2().y, 250.0f);
    host.toolSettings.snapGrid = false;
    // On the grid, 376 would go back to 400, being only 24 pixels from the middle. Staying at 376
    // shows that the setting is obeyed.
    snap(host, POINT{376, 274}, nullptr);
    EXPECT_FLOAT_EQ(cursor()->getCoord2().x, 376.0f);
    EXPECT_TRUE(cursor()->getShow());
}

// Cells are 50 wide, so the index changes at 25 and 75: 74 still gives 1 and 75 gives 2. Negative
// offsets mirror this, with -24 giving 0 and -26 giving -1.
TEST(GridIndex, RoundsHalfACellAwayFromTheMiddle) {
    struct Case {
        float offset;
        int index;
    } cases[] = {{0, 0}, {24.9f, 0}, {25, 1}, {26, 1}, {-26, -1}, {-24, 0}, {74, 1}, {75, 2}};
    for (const Case& c : cases) EXPECT_EQ(gridIndex(c.offset), c.index) << c.offset;
}

// Unlike `placePoint`, which returns the point under the pointer, the point tool makes a new free
// point at exactly the same coordinates. It leaves the new point as the picked figure and the page
// with a step to undo.
TEST_F(Snapping, APointToolClickOnAPointAddsACoincidentFreePoint) {
    GSPoint* a = host.addPoint(100, 100);
    snap(host, POINT{100, 100}, nullptr);
    pointToolPress(host, POINT{100, 100});
    auto* added = static_cast<GSPoint*>(host.state.pickedShape);
    ASSERT_NE(added, a);
    EXPECT_EQ(added->type(), 4);
    EXPECT_EQ(added->getCoord3(), a->getCoord3());
    EXPECT_TRUE(host.page()->getUndoRedo()->canUndo());
}

}  // namespace
}  // namespace plotwright::tools
