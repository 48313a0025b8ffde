// Moving, turning and scaling the selection as the board drags it (two integer pointer positions, a
// turn or doubling every `size` pixels): what moves and how far, once; a member's solid in its place;
// points on curves alone; the drag handle; the automatic steps; the button step; the centres.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Analytic.h"
#include "Constructed.h"
#include "figcore/Annotations.h"
#include "figcore/BoxMesh.h"
#include "figcore/GSAxis.h"
#include "figcore/Meshes.h"

namespace {

// These tests build a page of linked figures, select some, apply a drag, turn, scale or automatic
// step through the document, and compare positions before and after. A selected member of a solid
// generally stands for the whole solid, which must move once however many of its members are
// selected. Points on curves follow their own parameter instead and move only when selected alone.
// With this size of 200 pixels, a drag of 200 is a full turn or a doubling.
constexpr float kSize = 800 * 0.25f;  // the board's size: a quarter of the canvas width

// The trace prints the actual point with a failure, and the tolerance absorbs float rounding from
// turns and scalings.
void expectNear(const GVector3& a, const GVector3& b, float tolerance = 1e-3f) {
    SCOPED_TRACE(testing::Message() << "(" << a.x << ", " << a.y << ", " << a.z << ")");
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// A page with a free point, a segment, a solid (a square with its face) and a point on a line.
struct Board : figtest::Page {
    // Members are initialised in declaration order, so the end points must stay above the segments
    // built from them.
    GSPoint* free = point(10, 10);
    GSPoint* a = point(300, 100);
    GSPoint* b = point(400, 100);
    GSSegLine* seg = segment(a, b);
    std::vector<GSPoint*> corners{point(100, 300), point(200, 300), point(200, 400), point(100, 400)};
    GSMesh* solid = new GSMesh;
    GSPolyPlane* face = new GSPolyPlane;
    GSPoint* c = point(500, 500);
    GSPoint* d = point(700, 500);
    GSSegLine* track = segment(c, d);
    GSPolyPoint* onTrack = nullptr;

    // The corners and the face are linked both ways before the solid and the face enter the
    // document. The track point starts at half of the track, which is (600, 500).
    Board() {
        const std::vector<GVector2> uv = figcore::polygonUVs(4);
        for (size_t k = 0; k < 4; ++k) {
            join(corners[k]);
            face->addPoint(corners[k], uv[k]);
            corners[k]->addRelatingShape(face);
        }
        face->setPersType(2);
        join(face);
        document.addShape(solid, false);
        document.addShape(face, false);
        onTrack = new GSPolyPoint;
        onTrack->setParentLine(track);
        onTrack->setStartDist(0.5f);
        constructed(onTrack, {track});
    }
    // Both directions are needed: the solid lists its members, and a member finds its solid
    // through the host. A member with only one of the links would break the path from a selected
    // face to the other corners.
    void join(GShape* member) {
        solid->addRelatingShape(member);
        member->setHost(solid);
    }
    // Clearing first makes the selection exactly the given figures, whatever an earlier step had
    // selected.
    void select(std::initializer_list<GShape*> figures) {
        document.clearSelect();
        for (GShape* f : figures) f->setSelected(true);
    }
    // The tests index this list by number: 0 is the free point, 1 and 2 the segment's ends, 3 to 6
    // the corners, 7 and 8 the track's ends and 9 the track point. A point inserted in the middle
    // would shift those checks.
    std::vector<GVector3> places() const {
        std::vector<GVector3> out;
        for (GSPoint* p : {free, a, b, corners[0], corners[1], corners[2], corners[3], c, d})
            out.push_back(p->getCoord3());
        out.push_back(onTrack->getCoord3());
        return out;
    }
};

// The values are single bits so that a case can combine them, as in kFree | kSegment | kSolid,
// which is 7.
enum Moved { kFree = 1, kSegment = 2, kSolid = 4, kTrackPoint = 8 };

// Which points a drag of (12, -8) moves, and each by the drag exactly once.
TEST(SelectionMoves, ADragMovesTheSelectionOnce) {
    struct Case {
        const char* name;
        std::vector<int> selected;  // 0 free, 1 segment, 2 face, 3 a corner, 4 the solid, 5 track point
        int moved;
    };
    const Case cases[] = {
        {"a point", {0}, kFree},
        {"a segment", {1}, kSegment},
        {"a face moves its solid", {2}, kSolid},
        {"a face and a corner of the same solid, once", {2, 3}, kSolid},
        {"a point, a segment and a solid's face", {0, 1, 2}, kFree | kSegment | kSolid},
        {"the solid itself has no drag of its own", {4}, 0},
        {"a point on a line stays in a group", {5, 0}, kFree},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board board;
        // The order must match the numbers used in the cases' selected lists.
        GShape* figures[] = {board.free, board.seg, board.face, board.corners[0], board.solid, board.onTrack};
        board.document.clearSelect();
        for (int i : c.selected) figures[i]->setSelected(true);
        const std::vector<GVector3> before = board.places();
        // The drag is the difference of the two positions: 62 - 50 = 12 and 42 - 50 = -8.
        board.document.change(POINT{50, 50}, POINT{62, 42}, 9);
        const std::vector<GVector3> after = board.places();
        const GVector3 step(12, -8, 0);
        // The expected place holds one step only, so a solid moved once per selected member would
        // be off by another (12, -8).
        auto expectShift = [&](size_t i, bool moves) { expectNear(after[i], before[i] + (moves ? step : GVector3(0, 0, 0))); };
        expectShift(0, c.moved & kFree);
        for (size_t i : {1u, 2u}) expectShift(i, c.moved & kSegment);
        for (size_t i = 3; i < 7; ++i) expectShift(i, c.moved & kSolid);
        // The track and its point stay put in every case, even where the point is selected,
        // because it is then part of a group.
        for (size_t i : {7u, 8u, 9u}) expectShift(i, false);
    }
}

// Faces of two solids selected, one of them twice over (a face and an edge): each solid moves once.
TEST(SelectionMoves, TwoSolidsMoveOnceEach) {
    Board board;
    auto* second = new GSMesh;
    // The list type is spelled out because points and a segment have different pointer types, from
    // which no common element type can be deduced.
    for (GShape* member : std::initializer_list<GShape*>{board.a, board.b, board.seg}) {
        second->addRelatingShape(member);
        member->setHost(second);
    }
    board.document.addShape(second, false);
    // The face and the corner both lead to the first solid, and the segment leads to the second.
    // Places 1 to 6 therefore all shift by a single (-7, 9).
    board.select({board.face, board.seg, board.corners[2]});
    const std::vector<GVector3> before = board.places();
    board.document.change(POINT{0, 0}, POINT{-7, 9}, 9);
    const std::vector<GVector3> after = board.places();
    for (size_t i = 1; i < 7; ++i) expectNear(after[i], before[i] + GVector3(-7, 9, 0));
    expectNear(after[0], before[0]);
}

// The parameter is the pointer's share of the 200-pixel track. Pointer x 660 gives 0.8, which a
// move value of 0.25 takes down to 0.75, not to the nearer multiple of a finer grid. The pointer's
// y has no effect, as the point has to stay on the line.
TEST(SelectionMoves, APointOnALineMovesAloneByItsMoveValue) {
    struct Case {
        double moveValue;
        POINT to;
        float t;
    };
    // The track runs from x 500 to 700: the pointer at 610 is t 0.55; a move value of 0.25 snaps down.
    for (const Case& c : {Case{0, {610, 520}, 0.55f}, Case{0.25, {610, 520}, 0.5f}, Case{0.25, {660, 480}, 0.75f}}) {
        SCOPED_TRACE(c.moveValue);
        Board board;
        board.onTrack->setMoveVal(c.moveValue);
        board.select({board.onTrack});
        board.document.change(POINT{600, 500}, c.to, 9);
        EXPECT_NEAR(board.onTrack->getStartDist(), c.t, 1e-4);
        EXPECT_EQ(board.onTrack->getCoord3().y, 500);
    }
    // A typed delta moves it by the drag only without a move value.
    for (double moveValue : {0.0, 0.25}) {
        Board board;
        board.onTrack->setMoveVal(moveValue);
        board.select({board.onTrack});
        // A delta of 20 on a track of 200 adds 0.1 to 0.5. With a move value set, the parameter
        // stays at 0.5.
        board.document.changeValue(GVector2(20, 0), 9);
        EXPECT_NEAR(board.onTrack->getStartDist(), moveValue > 0 ? 0.5f : 0.6f, 1e-4) << moveValue;
    }
}

// A graph point follows the pointer's x by the drag; a space-curve point goes to the pointer; neither
// moves in a group, nor with a typed delta (the space-curve point).
TEST(SelectionMoves, PointsOnGraphsAndSpaceCurvesMoveOnlyAlone) {
    // One unit is 50 pixels here, with the origin at (400, 300). The graph spans 100 pixels, so a
    // drag of 25 adds 0.25 to its parameter. On the space curve, pointer x 475 means t = 1.5 out
    // of 2, a parameter of 0.75.
    figtest::System s;
    GSFuncLine* graph = s.graph("y=x*x,-1<x<1");
    auto* onGraph = s.pointOn<GSFuncPoint>(graph, 0.5f);
    GSParamXYZLine* curve = s.spaceCurve("t", "0", "0", "0", "2");
    auto* onCurve = s.pointOn<GSxyzPoint>(curve, 0.25f);  // at (425, 300)
    GSPoint* free = s.page.point(10, 10);
    GShapeMgr& document = s.page.document;
    auto select = [&](std::initializer_list<GShape*> figures) {
        document.clearSelect();
        for (GShape* f : figures) f->setSelected(true);
    };
    // The free point's move by 25 proves that the drag took effect while the graph point was held
    // back by the group.
    select({onGraph, free});
    document.change(POINT{400, 300}, POINT{425, 300}, 9);
    EXPECT_FLOAT_EQ(onGraph->getStartDist(), 0.5f);
    EXPECT_EQ(free->getCoord3(), GVector3(35, 10, 0));
    select({onGraph});
    document.change(POINT{400, 300}, POINT{425, 300}, 9);
    EXPECT_NEAR(onGraph->getStartDist(), 0.75f, 1e-4);
    select({onCurve, free});
    document.change(POINT{425, 300}, POINT{475, 310}, 9);
    EXPECT_NEAR(onCurve->getStartDist(), 0.25f, 1e-4);
    select({onCurve});
    // A typed delta carries no pointer position for the point to go to, so nothing happens. The
    // drag below has the same difference and does move it.
    document.changeValue(GVector2(50, 10), 9);
    EXPECT_NEAR(onCurve->getStartDist(), 0.25f, 1e-4);
    document.change(POINT{425, 300}, POINT{475, 310}, 9);
    EXPECT_NEAR(onCurve->getStartDist(), 0.75f, 0.02f);
}

TEST(SelectionMoves, DragScaleDoublesAndHalvesBySize) {
    EXPECT_FLOAT_EQ(GShapeMgr::dragScale(kSize, kSize), 2.0f);
    EXPECT_FLOAT_EQ(GShapeMgr::dragScale(-kSize, kSize), 0.5f);
    EXPECT_FLOAT_EQ(GShapeMgr::dragScale(0, kSize), 1.0f);
    // Half the size gives 1.5, so growth is linear; a power of two would give about 1.41. A full
    // drag back is the reciprocal, and dragging there and back restores the figure.
    EXPECT_FLOAT_EQ(GShapeMgr::dragScale(kSize / 2, kSize), 1.5f);
    EXPECT_FLOAT_EQ(GShapeMgr::dragScale(kSize, kSize) * GShapeMgr::dragScale(-kSize, kSize), 1.0f);

    for (int sign : {1, -1}) {
        Board board;
        board.select({board.seg, board.face});
        const GVector3 centre(350, 100, 0);
        // Scaling on all axes grows when the pointer goes down. Point b is 50 right of the centre,
        // so it lands at x 450 for factor 2 and at 375 for one half.
        board.document.scaleAllAxis(POINT{0, 0}, POINT{0, LONG(sign * kSize)}, centre, kSize);
        const float factor = sign > 0 ? 2.0f : 0.5f;
        expectNear(board.b->getCoord3(), centre + GVector3(50 * factor, 0, 0));
        // The solid scales about the same centre.
        expectNear(board.corners[0]->getCoord3(), centre + (GVector3(100, 300, 0) - centre) * factor);
    }
}

// Unlike a drag or a turn, scaling on one axis does not pass from a member to its solid. The
// selected corner goes from x 100 to 200 and lands on its unmoved neighbour.
TEST(SelectionMoves, OneAxisScalingActsOnTheMemberItself) {
    Board board;
    board.select({board.corners[0], board.a});
    board.document.scaleAxis(POINT{0, 0}, POINT{LONG(kSize), 0}, 1, GVector3(0, 0, 0), kSize);
    EXPECT_EQ(board.corners[0]->getCoord3(), GVector3(200, 300, 0));  // x doubled, its solid untouched
    EXPECT_EQ(board.corners[1]->getCoord3(), GVector3(200, 300, 0));
    EXPECT_EQ(board.a->getCoord3(), GVector3(600, 100, 0));
    // On axis 2 the sign is reversed compared with scaling on all axes: a pointer going up by the
    // full size doubles y.
    board.document.scaleAxis(POINT{0, 0}, POINT{0, LONG(-kSize)}, 2, GVector3(0, 0, 0), kSize);  // upwards grows
    EXPECT_EQ(board.a->getCoord3(), GVector3(600, 200, 0));
}

TEST(SelectionMoves, TurnsByTheDragAndAFullSizeIsAFullTurn) {
    Board board;
    board.select({board.free});
    board.document.setAnimationRate(0.5f);
    // A drag of 50 is a quarter of the size, so a quarter turn: the offset (0, 10, 0) from the
    // centre becomes (0, 0, 10). The drag also stores the automatic step, scaled by the rate of
    // 0.5 set beforehand, which makes it an eighth of a turn (0.785 radians).
    board.document.rotateAxis(POINT{0, 0}, POINT{0, LONG(kSize / 4)}, 1, GVector3(10, 0, 0), kSize);
    expectNear(board.free->getCoord3(), GVector3(10, 0, 10));  // a quarter about x
    const GMatrix3X3 automatic = board.document.getAutoRotateMatrix();
    expectNear(automatic * GVector3(0, 1, 0), GVector3(0, std::cos(0.7853982f), std::sin(0.7853982f)));
    expectNear(board.document.getAutoRotateCenter(), GVector3(10, 0, 0));

    board.document.rotateAxis(POINT{0, 0}, POINT{LONG(kSize), 0}, 2, GVector3(0, 0, 0), kSize);
    expectNear(board.free->getCoord3(), GVector3(10, 0, 10), 1e-2f);  // -2 pi about y
    board.select({board.face});
    // Half a turn about y 350 mirrors the corners' y: 300 becomes 400 and 400 becomes 300. Only
    // the face is selected, yet the whole solid turns.
    board.document.rotateAxis(POINT{0, 0}, POINT{0, LONG(kSize / 2)}, 1, GVector3(150, 350, 0), kSize);
    expectNear(board.corners[0]->getCoord3(), GVector3(100, 400, 0));  // the solid turned half about x
    expectNear(board.corners[2]->getCoord3(), GVector3(200, 300, 0));
}

TEST(SelectionMoves, ASizeOfZeroOrLessNeitherTurnsNorScales) {
    // The size divides the drag, so a bad one must leave everything as it was, including the
    // stored automatic turn. NaN is listed separately because a plain size <= 0 is false for it.
    for (float size : {0.0f, -kSize, std::nanf("")}) {
        Board board;
        board.select({board.free, board.seg, board.face});
        const std::vector<GVector3> before = board.places();
        const GMatrix3X3 automatic = board.document.getAutoRotateMatrix();
        board.document.rotateAxis(POINT{0, 0}, POINT{30, 40}, 1, GVector3(0, 0, 0), size);
        board.document.scaleAxis(POINT{0, 0}, POINT{30, 40}, 1, GVector3(0, 0, 0), size);
        board.document.scaleAllAxis(POINT{0, 0}, POINT{30, 40}, GVector3(0, 0, 0), size);
        board.document.rotateOPtionsSelf(POINT{0, 0}, POINT{30, 40}, GVector3(0, 0, 0), size);
        EXPECT_EQ(board.places(), before) << size;
        EXPECT_EQ(board.document.getAutoRotateMatrix(), automatic);
    }
}

TEST(SelectionMoves, TheHandleMovesAlongItsAxis) {
    Board board;
    board.document.clearSelect();
    GSAxis* handle = board.document.getAxis();
    const GVector2 at = handle->getCenter2();
    // Axis 1 takes only the x part of the drag, so the 40 in y is dropped.
    board.document.changeAxis(POINT{0, 0}, POINT{30, 40}, 1);
    EXPECT_EQ(handle->getCenter2(), at + GVector2(30, 0));  // nothing selected: the handle moves
    board.document.changeAxis(POINT{0, 0}, POINT{30, 40}, 3);
    // The projection on (-1, 1) has the length factor (-30 + 40) / 2 = 5, giving a step of (-5,
    // 5).
    EXPECT_NEAR(handle->getCenter2().x, at.x + 30 - 5, 1e-3);  // along (-1, 1): (5, 5) back and down
    EXPECT_NEAR(handle->getCenter2().y, at.y + 5, 1e-3);

    board.select({board.free});
    const GVector2 held = handle->getCenter2();
    board.document.changeAxis(POINT{0, 0}, POINT{30, 40}, 2);
    EXPECT_EQ(board.free->getCoord3(), GVector3(10, 50, 0));
    EXPECT_EQ(handle->getCenter2(), held + GVector2(0, 40));  // the handle goes along with the selection
    board.select({board.onTrack});
    board.document.changeAxis(POINT{600, 500}, POINT{620, 530}, 1);
    EXPECT_NEAR(board.onTrack->getStartDist(), 0.6f, 1e-4);  // a point on a line moves alone
    // The track point goes by 20 / 200 = 0.1 without the handle, which stays where the previous
    // drag left it.
    EXPECT_EQ(handle->getCenter2(), held + GVector2(0, 40));
}

TEST(SelectionMoves, AutomaticStepsTurnTheSelectionOrEverySolid) {
    Board board;
    GSBoxMesh* block = board.add(new GSBoxMesh);
    block->setCenter(GVector3(50, 50, 0));
    // Each automatic step is a quarter turn about z through the solid's middle.
    board.document.SetAniAuto(GVector3(150, 350, 0), GVector3(0, 0, 1), std::numbers::pi_v<float> / 2);
    board.document.clearSelect();
    EXPECT_TRUE(board.document.autoRotateAnimation());  // nothing selected: still true
    const std::vector<GVector3> before = board.places();
    EXPECT_EQ(board.places(), before);
    board.select({board.free});
    EXPECT_TRUE(board.document.autoRotateAnimation());
    EXPECT_TRUE(board.document.autoRotateAnimation());
    // The free point's offset from the centre is (-140, -340), and two quarter turns negate it.
    expectNear(board.free->getCoord3(), GVector3(290, 690, 0));  // half a turn about (150, 350)
    EXPECT_TRUE(board.document.autoMeshRotateAnimation());
    // The mesh step ignores the selection and turns solids: the corner's offset (-50, -50) becomes
    // (50, -50). Point a belongs to no solid and stays.
    expectNear(board.corners[0]->getCoord3(), GVector3(200, 300, 0));  // the solid, unselected, turns
    expectNear(board.a->getCoord3(), GVector3(300, 100, 0));
    EXPECT_EQ(block->getCenter3(), GVector3(50, 50, 0));  // a block never turns
    EXPECT_TRUE(board.free->getEnableChanged());
}

// Reports a fixed number of steps, so the expected sum is known.
struct SteppingButton : GSButton {
    int steps;
    explicit SteppingButton(int steps) : steps(steps) {}
    int animate() override { return steps; }
};

TEST(SelectionMoves, TheButtonStepSumsTheButtonsAndRefreshesOnlyWhenAnyStepped) {
    Board board;
    // The flag is cleared first, so finding it set at the end means that animate refreshed the
    // page.
    board.free->setEnableChanged(false);
    EXPECT_EQ(board.document.animate(), 0);
    EXPECT_FALSE(board.free->getEnableChanged());  // no refresh
    board.add(new GSButton);
    board.add(new SteppingButton(2));
    board.add(new SteppingButton(3));
    EXPECT_EQ(board.document.animate(), 5);
    EXPECT_TRUE(board.free->getEnableChanged());
}

TEST(SelectionCentres, FromEachCentreFigureOnce) {
    struct Case {
        const char* name;
        // Numbers 4 and 5 mean other figures here than in the drag test; the array in the loop
        // below must keep this order.
        std::vector<int> selected;  // 0 free, 1 segment, 2 face, 3 a corner, 4 label text, 5 block
        bool found;
        GVector3 centre;
    };
    const Case cases[] = {
        {"a segment: the midpoint of its ends", {1}, true, {350, 100, 0}},
        {"a face: its solid's corners", {2}, true, {150, 350, 0}},
        {"a face and a corner: the corners once", {2, 3}, true, {150, 350, 0}},
        {"a point and a segment", {0, 1}, true, {(10 + 300 + 400) / 3.0f, (10 + 100 + 100) / 3.0f, 0}},
        {"a text alone: none", {4}, false, {0, 0, 0}},
        {"a block: its position", {5}, true, {40, 30, 20}},
        {"nothing", {}, false, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board board;
        auto* text = board.add(new GSText);
        auto* block = board.add(new GSBoxMesh);
        block->setCenter(GVector3(40, 30, 20));
        GShape* figures[] = {board.free, board.seg, board.face, board.corners[0], text, block};
        board.document.clearSelect();
        for (int i : c.selected) figures[i]->setSelected(true);
        // Starting from 9 shows that the call writes zeros even when it finds no centre.
        GVector2 centre2(9, 9);
        GVector3 centre3(9, 9, 9);
        EXPECT_EQ(board.document.getSelectCenter(centre2, centre3), c.found);
        expectNear(centre3, c.centre);
        // The block is left out because its z of 20 puts it off the page plane, where the screen x
        // need not equal the space x.
        if (c.found && c.selected != std::vector<int>{5}) {
            EXPECT_NEAR(centre2.x, c.centre.x, 1e-3);  // seen straight on
        }
    }
    Board board;
    GVector2 centre2;
    GVector3 centre3;
    // Nothing is selected on this board, so the mesh centre does not depend on the selection.
    EXPECT_TRUE(board.document.getMeshCenter(centre2, centre3));
    expectNear(centre3, GVector3(150, 350, 0));
    figtest::Page empty;
    // The centre still holds (150, 350, 0) from the call above, so the zero checked next shows
    // that a failed search resets it.
    EXPECT_FALSE(empty.document.getMeshCenter(centre2, centre3));
    EXPECT_EQ(centre3, GVector3(0, 0, 0));
}

}  // namespace
