// The constructions the view builds itself: equal-length marks, the bound circle and the bound arc.
#include <gtest/gtest.h>

#include <figcore/Circles.h>
#include <figcore/Marks.h>

#include "BoardPage.h"
#include "commands/PageCommands.h"

namespace {

using plotwright_test::BoardPage;
using plotwright_test::CubePage;

// Runs the construction commands on pages of points and segments: a test draws figures, selects
// some, calls one command and reads back what was added. The selection is the commands' only input
// besides the page and the stroke count, so it has to be made before the call. Results are checked
// against the page as well as the return value: a success leaves figures linked to their sources,
// a refusal leaves none.
TEST(EqualLengthMarkTest, EverySelectedSegmentGetsAMarkOfTheStrokeCount) {
    BoardPage board;
    GSPoint* a = board.point(0, 0);
    GSPoint* b = board.point(100, 0);
    GSPoint* c = board.point(100, 100);
    GSSegLine* s[] = {board.segment(a, b), board.segment(b, c), board.segment(c, a)};
    GSPoint* loose = board.point(300, 300);
    BoardPage::select({s[0], s[1], s[2], loose});
    // Four figures are selected but the point is no segment, so the count is 3.
    EXPECT_EQ(plotwright::addEqualLengthMarks(board.document(), 2), 3);
    const std::vector<GSDenLine*> marks = board.all<GSDenLine>();
    ASSERT_EQ(marks.size(), 3u);
    // The marks are compared by index, so they must also come in the order of the segments.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(marks[i]->getLine(), s[i]);
        EXPECT_EQ(marks[i]->getNumLine(), 2);
        EXPECT_EQ(marks[i]->getPersType(), 2);
        const auto& dependents = s[i]->getRelatingList();
        EXPECT_NE(std::find(dependents.begin(), dependents.end(), marks[i]), dependents.end());
    }
}

TEST(BoundCircleTest, CentredOnTheFirstEndThroughTheSecond) {
    BoardPage board;
    GSPoint* a = board.point(100, 100, 0);
    // From a to b is 30 in x and 40 in y, so the radius expected below is sqrt(900 + 1600) = 50.
    GSPoint* b = board.point(130, 140, 0);
    GSSegLine* ab = board.segment(a, b);
    ab->setSelected(true, 9);
    ASSERT_TRUE(plotwright::addBoundCircle(board.document()));
    const std::vector<GSCircle*> circles = board.all<GSCircle>();
    ASSERT_EQ(circles.size(), 1u);
    GSCircle* circle = circles[0];
    EXPECT_EQ(circle->getBundingCenter(), a);
    EXPECT_EQ(circle->getBundingRadius(), b);
    EXPECT_FLOAT_EQ(circle->getCircleRadius(), 50.0f);
    EXPECT_FLOAT_EQ(circle->getCircleNormal().y, 1.0f);
    EXPECT_EQ(circle->getPersType(), 2);
    const auto& dependents = b->getRelatingList();
    EXPECT_NE(std::find(dependents.begin(), dependents.end(), circle), dependents.end());
}

TEST(BoundCircleTest, RefusedUnlessExactlyOneSegmentIsSelected) {
    BoardPage board;
    GSPoint* a = board.point(0, 0);
    GSPoint* b = board.point(10, 0);
    GSPoint* c = board.point(10, 10);
    GSSegLine* ab = board.segment(a, b);
    GSSegLine* bc = board.segment(b, c);
    // Counted after the drawing is finished, so that the last check shows neither refusal, with no
    // segment or with two, left a figure behind.
    const size_t before = board.document().getShapeList().size();
    EXPECT_FALSE(plotwright::addBoundCircle(board.document()));
    BoardPage::select({ab, bc});
    EXPECT_FALSE(plotwright::addBoundCircle(board.document()));
    EXPECT_EQ(board.document().getShapeList().size(), before);
}

TEST(BoundArcTest, OnTwoEdgesOfASolidItBelongsToTheSolidAsAuxiliary) {
    CubePage cube;
    // Edges 0 (0-1) and 3 (2-0) meet at corner 0.
    BoardPage::select({cube.edges[0], cube.edges[3]});
    // Edge 0 starts at corner 0 while edge 3 ends there, so the common end has to be found
    // whichever way round a segment runs. Corners 1 and 2 lie 100 away from it along x and y,
    // which gives the radius of 100.
    ASSERT_TRUE(plotwright::addBoundArc(cube.document()));
    const std::vector<GSArc*> arcs = cube.all<GSArc>();
    ASSERT_EQ(arcs.size(), 1u);
    GSArc* arc = arcs[0];
    EXPECT_EQ(arc->getPoint0(), cube.corners[0]);
    EXPECT_EQ(arc->getPoint1(), cube.corners[1]);
    EXPECT_EQ(arc->getPoint2(), cube.corners[2]);
    EXPECT_EQ(arc->getHost(), cube.body);
    EXPECT_TRUE(arc->getFuZu());
    const auto& members = cube.body->getRelatingList();
    EXPECT_NE(std::find(members.begin(), members.end(), arc), members.end());
    EXPECT_NEAR(arc->getCircleRadius(), 100.0f, 1e-3);
}

TEST(BoundArcTest, NothingWithoutACommonEndOrASecondSegment) {
    BoardPage board;
    // Four separate points, so the two segments have no end in common. The selection grows from r
    // alone to r and s, which tries both reasons for a refusal.
    GSPoint* p[4] = {board.point(0, 0), board.point(10, 0), board.point(0, 20), board.point(30, 30)};
    GSSegLine* r = board.segment(p[0], p[1]);
    GSSegLine* s = board.segment(p[2], p[3]);
    r->setSelected(true, 9);
    EXPECT_FALSE(plotwright::addBoundArc(board.document()));
    s->setSelected(true, 9);
    EXPECT_FALSE(plotwright::addBoundArc(board.document()));
    EXPECT_EQ(board.count(85), 0);
}

}  // namespace
