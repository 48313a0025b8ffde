// The bind-point and align panels' edits, and the measurement commands' value range and named parameter.
#include <gtest/gtest.h>

#include "BoardPage.h"
#include "measure/Measurements.h"
#include "measure/PointEdits.h"

#include <figcore/Animation.h>
#include <figcore/Annotations.h>
#include <figcore/Constructions.h>
#include <figcore/GRedoUndo.h>
#include <figcore/GVar.h>

#include <string>

using namespace plotwright;

namespace {

// Exercises the edits behind the point panels and the measurement commands directly, without any
// window. Tests place points and segments on a board page, set the selection where an edit reads
// it, call the edit and check the figures. An edit that is refused returns null or false and
// reports through the message pointer. For the align edit the undo count is followed as well,
// because it shows at which stage the snapshot is taken.
struct PointFixture : ::testing::Test {
    plotwright_test::BoardPage board;
    // Links the point and the segment both ways and sets the distance before reCalculate, so that
    // the position is worked out from complete data.
    GSPolyPoint* onSegment(GSSegLine* s, float t) {
        auto* p = new GSPolyPoint;
        p->setPersType(2);
        p->setParentLine(s);
        s->addRelatingShape(p);
        p->setStartDist(t);
        p->reCalculate();
        return board.add(p);
    }
};

TEST_F(PointFixture, BoundPointsFollowTheMainVariableButNotTheMainPoint) {
    GSSegLine* s = board.segment(0, 0, 100, 0);
    GSPolyPoint* main = onSegment(s, 0.0f);
    GSPolyPoint* follower = onSegment(board.segment(0, 50, 100, 50), 0.0f);
    GSPoint* free = board.point(5, 5);
    const char* message = nullptr;
    EXPECT_EQ(bindPointsToVariable(board.document(), nullptr, main, "0", "1", &message), nullptr);
    EXPECT_STREQ(message, kNoMainVariableMessage);
    // Gives the main point its variable; the call above was refused because none was passed.
    main->bindVar(0);
    // All three points are selected, yet the animation holds the follower alone: the main point
    // must not follow itself, and the free point lies on no path.
    board.selectOnly({main, follower, free});
    GAnimation* a = bindPointsToVariable(board.document(), main->getVar(), main, "0.0", "1.0", &message);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->type(), 12);
    EXPECT_EQ(a->getPointVar(), main->getVar());
    ASSERT_EQ(a->getShapes().size(), 1u);
    EXPECT_EQ(a->getShapes().front(), follower);
    EXPECT_FLOAT_EQ(a->getAmount(), 1.0f);
}

// 3 is stored as 1 and -1 as 0, while 1/4 is worked out as 0.25. Values out of range are limited
// and still count as success; a missing main point is what makes the call fail.
TEST_F(PointFixture, TheFixedMoveValueIsLimitedToZeroToOne) {
    GSPolyPoint* main = onSegment(board.segment(0, 0, 100, 0), 0.0f);
    const struct {
        const char* text;
        double stored;
    } cases[] = {{"0.5", 0.5}, {"3", 1.0}, {"-1", 0.0}, {"1/4", 0.25}};
    for (const auto& c : cases) {
        ASSERT_TRUE(fixMoveValue(main, c.text, nullptr));
        EXPECT_DOUBLE_EQ(main->getMoveVal(), c.stored) << c.text;
    }
    const char* message = nullptr;
    EXPECT_FALSE(fixMoveValue(nullptr, "0.5", &message));
    EXPECT_STREQ(message, kNoMainPointMessage);
}

TEST_F(PointFixture, AlignMovesTheOnePointOntoTheFixedOneAndKeepsItsSnapshotAfterARefusal) {
    GSPoint* fixed = board.point(300, 200);
    GSPoint* a = board.point(10, 20);
    GSPoint* b = board.point(40, 40);
    const char* message = nullptr;
    EXPECT_FALSE(alignToFixedPoint(board.document(), nullptr, &message));
    EXPECT_STREQ(message, kNoFixedPointMessage);
    // With no fixed point the edit stops before taking a snapshot.
    EXPECT_EQ(board.document().getUndoRedo()->undoCount(), 0u);

    board.selectOnly({a, b});
    // Cleared so that the text checked next cannot be left over from the first refusal.
    message = nullptr;
    EXPECT_FALSE(alignToFixedPoint(board.document(), fixed, &message));
    EXPECT_STREQ(message, "请只选中一个点!");
    // The snapshot comes before the selection is counted, so a refusal for two points still adds
    // an undo step. The successful move then brings the count to 2.
    EXPECT_EQ(board.document().getUndoRedo()->undoCount(), 1u);

    board.selectOnly({a});
    ASSERT_TRUE(alignToFixedPoint(board.document(), fixed, &message));
    EXPECT_FLOAT_EQ(a->getCoord3().x, 300.0f);
    EXPECT_FLOAT_EQ(a->getCoord3().y, 200.0f);
    EXPECT_EQ(board.document().getUndoRedo()->undoCount(), 2u);
}

TEST_F(PointFixture, TheValueRangeReachesSelectedPathPointsAndLabelsThem) {
    GSPolyPoint* labelled = onSegment(board.segment(0, 0, 100, 0), 0.5f);
    auto* label = board.add(new GSText);
    labelled->setLabel(label);
    // Hidden on purpose: setting the range should show an existing label again and not ask for a
    // new one.
    label->setShow(false);
    GSPolyPoint* bare = onSegment(board.segment(0, 50, 100, 50), 0.5f);
    GSPolyPoint* unselected = onSegment(board.segment(0, 90, 100, 90), 0.5f);
    GSPoint* free = board.point(1, 1);
    board.selectOnly({labelled, bare, free});
    // Three figures are selected, but the free point lies on no path, which leaves two.
    auto points = valueRangePoints(board.document());
    ASSERT_EQ(points.size(), 2u);
    std::vector<GSPoint*> labelledAt;
    // Called for a point that has no label yet, with the point's own position. Here that is bare
    // alone.
    setValueRange(points, kValueRangeStart, [&](GSPoint* p, const GVector2& at) {
        labelledAt.push_back(p);
        EXPECT_FLOAT_EQ(at.x, p->getCoord2().x);
    });
    EXPECT_EQ(labelled->getTotalValue(), 16);
    EXPECT_EQ(bare->getTotalValue(), 16);
    EXPECT_NE(unselected->getTotalValue(), 16);
    EXPECT_TRUE(label->getShow());
    EXPECT_EQ(labelledAt, std::vector<GSPoint*>{bare});
}

TEST_F(PointFixture, ANamedParameterShowsItsValueInTwoDecimalsFromTheTopLeftCorner) {
    std::string measured;
    // The callback is given the name "b" to measure, not the full text "b=6.28". The value keeps
    // its precision, about 6.2831853; the two decimals apply to the text.
    GSParamText2* b = addNamedParameter(board.document(), "b", "2*pi", [&](const char* t, int& w, int& h) {
        measured = t;
        w = 12;
        h = 18;
    });
    ASSERT_NE(b, nullptr);
    EXPECT_STREQ(b->getText(), "b=6.28");
    EXPECT_STREQ(b->getParamName(), "b");
    EXPECT_NEAR(b->getCalValue(), 6.2831853, 1e-5);
    EXPECT_EQ(measured, "b");
    // The text's own font then measures the whole text from that corner.
    RECT r = b->getRect();
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(board.count(77), 1);
}

}  // namespace
