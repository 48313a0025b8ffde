// Constructions, polygon sides, bodies and alignment through the facade, the dialogs answered by typing.
#include <figcore/Circles.h>
#include <figcore/GRedoUndo.h>
#include <figcore/Marks.h>
#include <figcore/Planes.h>
#include <figcore/Turning.h>

#include <cmath>

#include "CommandBoard.h"
#include "dialogs/DataExchange.h"
#include "dialogs/ValueDialogs.h"

namespace {

using plotwright_test::CommandBoard;
using plotwright_test::Cube;
namespace ids = plotwright::ids;

// Three points and the three segments between them, neighbouring segments sharing their end point.
// The page owns the figures and these are plain pointers, so after the page is cleared a new
// Triangle has to be built.
struct Triangle {
    GSPoint *a, *b, *c;
    GSSegLine *ab, *bc, *ca;
    explicit Triangle(plotwright_test::PageOn& board) {
        a = board.point(100, 300);
        b = board.point(300, 300);
        c = board.point(200, 120);
        ab = board.segment(a, b);
        bc = board.segment(b, c);
        ca = board.segment(c, a);
    }
};

TEST_F(CommandBoard, MidpointsAndDivisionsOfSelectedSegments) {
    Open();
    Triangle t(board);
    board.select({t.ab, t.bc});
    facade->OnCreatePointfire2();
    // One midpoint for each of the two segments; the three corners do not count as kind 16.
    EXPECT_EQ(board.count(16), 2);

    struct Case {
        const wchar_t* typed;
        int points;
        bool rangeMessage;
    };
    // Dividing into n parts puts n - 1 points inside a segment: 4 gives 3 on each of two segments,
    // so 6, and 1 gives none. 5000 lies outside 0 to 1000 and is refused with a message.
    for (const Case c : {Case{L"1", 0, false}, Case{L"5000", 0, true}, Case{L"4", 6, false}}) {
        SCOPED_TRACE(testing::Message() << c.typed);
        page().clear();
        Triangle fresh(board);
        board.select({fresh.ab, fresh.bc});
        messages.clear();
        // Clearing the page does not empty the undo list, so the steps are compared with the
        // number before the command.
        const size_t steps = undoSteps();
        answer({{ids::kValue, c.typed}});
        facade->OnCreatePointfiren();
        EXPECT_EQ(board.count(16), c.points);
        EXPECT_EQ(messages.size(), c.rangeMessage ? 1u : 0u);
        if (c.rangeMessage) {
            EXPECT_EQ(messages[0], plotwright::integerRangeMessage(0, 1000));
        }
        // An accepted 1 takes its snapshot although it creates no point; a refused number takes
        // none.
        EXPECT_EQ(undoSteps(), steps + (c.rangeMessage ? 0 : 1));
        EXPECT_EQ(captions.back(), L"等分数值");
    }
}

// Kept: the page's constructions take their snapshot before they look at the selection.
TEST_F(CommandBoard, AConstructionOnAnUnsuitableSelectionLeavesItsSnapshot) {
    Open();
    Triangle t(board);
    board.select({t.a});
    const size_t figures = page().getShapeList().size();
    facade->OnCreateIntersectLineline();
    facade->OnCreateAnglefire();
    EXPECT_EQ(page().getShapeList().size(), figures);
    // One snapshot for each of the two commands, although neither added a figure.
    EXPECT_EQ(undoSteps(), 2u);
}

TEST_F(CommandBoard, RegroupingAMemberDropsTheOldSolidEverywhere) {
    CSKView& view = Open();
    Cube cube(board);
    view.tool.pickedShape = cube.body;
    // Two corners and an edge are taken out of a cube that is already a solid; the edge and
    // corners then have to belong to a new one.
    board.select({cube.corners[0], cube.corners[1], cube.edges[0]});
    facade->OnCreateGroup();
    // The picked figure was the old solid, which regrouping removes, so the view must have let go
    // of it.
    EXPECT_EQ(view.tool.pickedShape, nullptr);
    EXPECT_NE(cube.corners[0]->getHost(), nullptr);
    EXPECT_EQ(cube.corners[0]->getHost(), cube.edges[0]->getHost());
}

TEST_F(CommandBoard, EqualLengthMarksTakeNoSnapshot) {
    Open();
    Triangle t(board);
    board.select({t.ab, t.bc, t.ca});
    facade->OnCreateFlagDen2();
    const auto marks = board.all<GSDenLine>();
    ASSERT_EQ(marks.size(), 3u);
    for (GSDenLine* m : marks) EXPECT_EQ(m->getNumLine(), 2);
    // Unlike the constructions above, this command leaves the undo list empty even when it
    // succeeds.
    EXPECT_EQ(undoSteps(), 0u);
}

TEST_F(CommandBoard, BoundCircleNeedsExactlyOneSegment) {
    Open();
    Triangle t(board);
    board.select({t.ab, t.bc});
    facade->OnCreateBundingcircle();
    EXPECT_EQ(messages, (std::vector<std::wstring>{L"请只选中一条线!"}));
    EXPECT_EQ(board.count(19), 0);
    // The number of segments is checked before the snapshot, so a refusal leaves nothing to undo.
    EXPECT_EQ(undoSteps(), 0u);
    page().clearSelect();
    board.select({t.ab});
    facade->OnCreateBundingcircle();
    EXPECT_EQ(board.count(19), 1);
    EXPECT_EQ(undoSteps(), 1u);
}

TEST_F(CommandBoard, ABoundArcOnTwoEdgesJoinsTheSolidAndAPlaneTwiceIsRefused) {
    Open();
    Cube cube(board);
    board.select({cube.edges[0], cube.edges[3]});
    facade->OnCreateBundingarc();
    const auto arcs = board.all<GSArc>();
    ASSERT_EQ(arcs.size(), 1u);
    // The arc becomes a member of the solid its two edges belong to instead of standing free on
    // the page.
    EXPECT_EQ(arcs[0]->getHost(), cube.body);
    EXPECT_TRUE(arcs[0]->getFuZu());
    EXPECT_EQ(undoSteps(), 0u) << "the bound arc takes no snapshot";

    page().clearSelect();
    board.select({cube.edges[0], cube.edges[1], cube.edges[2], cube.edges[3]});
    facade->OnCreatePlanePoly();
    // The same four edges are still selected, so this asks for a plane that exists; the count
    // stays at 1.
    facade->OnCreatePlanePoly();
    EXPECT_EQ(board.count(34), 1);
    // Comparing the whole list also shows that the arc and the first plane gave no message.
    EXPECT_EQ(messages, (std::vector<std::wstring>{L"已有此平面!"}));
    page().clearSelect();
    board.select({cube.corners[0]});
    facade->OnCreatePlanePoly();
    EXPECT_EQ(messages.back(), L"不合法的选中对象!");
}

TEST_F(CommandBoard, PolygonSidesAreRaisedToThreeAndHeldToAThousand) {
    CSKView& view = Open();
    struct Case {
        const wchar_t* typed;
        int sides;
        int mode;
        bool message;
    };
    // Too small is corrected and too large is refused: 2 becomes 3 and starts the tool, while 5000
    // brings a message and changes neither the sides nor the mode.
    const Case cases[] = {{L"2", 3, 8, false}, {L"12", 12, 8, false}, {L"5000", 5, 8, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.typed);
        // Sets the sides to 5 and then leaves the tool, so a refused number shows as sides still 5
        // and mode still 0.
        facade->OnCreatePolygon5();
        facade->OnToolSelect();
        messages.clear();
        answer({{ids::kValue, c.typed}});
        facade->OnCreatePolygonn();
        EXPECT_EQ(view.tool.polygonSides, c.sides);
        EXPECT_EQ(view.tool.toolMode, c.message ? 0 : c.mode);
        EXPECT_EQ(messages.size(), c.message ? 1u : 0u);
        EXPECT_EQ(captions.back(), L"多边形边数");
    }
    facade->OnCreatePolygon5();
    // Cancelling the dialog leaves the running polygon tool as it was, mode 8 with 5 sides.
    cancelNext();
    facade->OnCreatePolygonn2();
    EXPECT_EQ(view.tool.toolMode, 8);
    EXPECT_EQ(view.tool.polygonSides, 5);
    answer({{ids::kValue, L"7"}});
    facade->OnCreatePolygonn2();
    // This command leads to mode 9, where OnCreatePolygonn leads to mode 8; both share the number
    // of sides.
    EXPECT_EQ(view.tool.toolMode, 9);
    EXPECT_EQ(view.tool.polygonSides, 7);
}

TEST_F(CommandBoard, TheSelectToolHidesTheSnapPointAtOnce) {
    CSKView& view = Open();
    facade->OnCreateLine();
    // Puts the line tool in the middle of a step with its snap point visible, the state that
    // leaving the tool has to undo.
    view.tool.subMode = 1;
    page().getTmpSnakePoint()->setShow(true);
    facade->OnToolSelect();
    EXPECT_FALSE(page().getTmpSnakePoint()->getShow());
    EXPECT_EQ(view.tool.toolMode, 0);
    EXPECT_EQ(view.tool.subMode, 0);
}

TEST_F(CommandBoard, SweepRefusalsLeavePageAndUndoListAlone) {
    Open();
    Cube cube(board);
    // The edge is a member of the cube, and a sweep is refused for members of a solid.
    board.select({cube.edges[5]});
    const size_t figures = page().getShapeList().size();
    facade->OnCreateTurning();
    EXPECT_EQ(messages, (std::vector<std::wstring>{L"不能对组合组件进行旋转!"}));
    EXPECT_EQ(page().getShapeList().size(), figures);
    EXPECT_EQ(undoSteps(), 0u);
}

TEST_F(CommandBoard, AStoredSweepAxisIsUsedOnceAndForgottenWithItsSegment) {
    CSKView& view = Open();
    GSSegLine* axis = board.segment(board.point(300, 100), board.point(300, 400));
    board.select({axis});
    answer({{ids::kTurningAngle, L"180"}});
    facade->OnEditSetroteateaxis();
    ASSERT_EQ(view.turningAxis, axis);
    // The angle is typed in degrees and kept in radians: 180 * 0.017453292 is about 3.14159.
    EXPECT_FLOAT_EQ(view.turningAngle, 180 * 0.017453292f);

    page().clearSelect();
    board.select({board.segment(board.point(400, 200), board.point(420, 300))});
    facade->OnCreateTurning();
    auto surfaces = board.all<GSTurningMesh>();
    ASSERT_EQ(surfaces.size(), 1u);
    EXPECT_FLOAT_EQ(surfaces[0]->getRotateAngle(), 180 * 0.017453292f);
    // The sweep has used up the stored axis, so the next one starts without it.
    EXPECT_EQ(view.turningAxis, nullptr);

    page().clearSelect();
    board.select({board.segment(board.point(500, 200), board.point(520, 300))});
    facade->OnCreateTurning();
    surfaces = board.all<GSTurningMesh>();
    ASSERT_EQ(surfaces.size(), 2u);
    // Without a stored axis the sweep makes a full turn: 360 degrees are 6.2831855 in radians, and
    // the 180 typed before has no further effect.
    EXPECT_EQ(surfaces[1]->getRotateAngle(), 6.2831855f);

    page().clearSelect();
    board.select({axis});
    answer({{ids::kTurningAngle, L"90"}});
    facade->OnEditSetroteateaxis();
    ASSERT_EQ(view.turningAxis, axis);
    // The axis is still selected from the step above, so this deletes the very segment the view
    // points to.
    facade->OnEditDel();
    EXPECT_EQ(view.turningAxis, nullptr) << "the deleted axis is forgotten";

    page().clearSelect();
    // Nothing is selected now, and the command asks for exactly one segment before it opens a
    // dialog.
    facade->OnEditSetroteateaxis();
    EXPECT_EQ(messages.back(), L"请选只选中一条线段");
}

TEST_F(CommandBoard, CutMessagesAndTheTurningCentre) {
    Open();
    Cube cube(board);
    // Nothing is selected, so the cut has no solid to work on, but it has already taken its
    // snapshot by then.
    facade->OnEditPosIncice();
    EXPECT_EQ(messages, (std::vector<std::wstring>{L"几何体选择不正确！"}));
    EXPECT_EQ(undoSteps(), 1u) << "the cut's snapshot stays";

    board.select({cube.corners[6]});
    facade->OnEditSetcenterpoint();
    EXPECT_EQ(cube.body->getCenterPoint(), cube.corners[6]);
    page().clearSelect();
    board.select({cube.edges[0], cube.edges[1], cube.edges[2], cube.edges[3]});
    facade->OnCreatePlanePoly();
    page().clearSelect();
    board.select({board.all<GSPolyPlane>().at(0)});
    facade->OnEditSetcenterpoint();
    // With a plane of the solid selected instead of a point, the same command clears the centre
    // that was set before.
    EXPECT_EQ(cube.body->getCenterPoint(), nullptr);
}

TEST_F(CommandBoard, MovesByTypedOffsetsOfFiftyPixelsAUnit) {
    Open();
    GSPoint* p = board.point(100, 100);
    board.select({p});
    struct Case {
        const wchar_t *y, *z, *x;
        // The expected place after this move and all those before it, since the point is not put
        // back between the cases.
        GVector3 at;
    };
    // From (100, 100, 0) the first field adds 50 to x, and the second takes 50 from y because y
    // grows downwards. The third field accepts an expression: 2*pi/pi is 2, which takes 100 from
    // z.
    const Case cases[] = {{L"1", L"0", L"0", GVector3(150, 100, 0)},
                          {L"0", L"1", L"0", GVector3(150, 50, 0)},
                          {L"0", L"0", L"2*pi/pi", GVector3(150, 50, -100)}};
    for (const Case& c : cases) {
        answer({{ids::kPositionFirst, c.y}, {ids::kPositionSecond, c.z}, {ids::kPositionThird, c.x}});
        facade->OnEditAlignAxisMove();
        EXPECT_NEAR(p->getCoord3().x, c.at.x, 1e-3);
        EXPECT_NEAR(p->getCoord3().y, c.at.y, 1e-3);
        EXPECT_NEAR(p->getCoord3().z, c.at.z, 1e-3);
    }
    cancelNext();
    facade->OnEditAlignAxisMove();
    // Three snapshots for the three confirmed moves; the cancelled one adds none.
    EXPECT_EQ(undoSteps(), 3u) << "a cancelled move takes no snapshot";
}

TEST_F(CommandBoard, TurnsByATypedAngleAboutTheChosenAxis) {
    Open();
    facade->OnEditAlignAxisRotate();
    EXPECT_EQ(messages, (std::vector<std::wstring>{L"没有选中图形!"}));
    EXPECT_TRUE(captions.empty()) << "no dialog without a selection";

    GSPoint* a = board.point(100, 100);
    GSPoint* b = board.point(300, 100);
    board.select({a, b});
    // The axis has to be clicked as well as the angle typed.
    answerClicking({ids::kRotateZ}, {{ids::kRotateAngle, L"90"}});
    facade->OnEditAlignAxisRotate();
    // The turn is about the middle of the two points, (200, 100). The second point lies 100 to its
    // right, so 90 degrees bring it to x = 200 and 100 away in depth, with y unchanged. The sign
    // of the depth is left open.
    EXPECT_NEAR(b->getCoord3().x, 200, 1e-2);
    EXPECT_NEAR(std::fabs(b->getCoord3().z), 100, 1e-2);
    EXPECT_NEAR(b->getCoord3().y, 100, 1e-2);
}

TEST_F(CommandBoard, BodiesGoToTheViewsMiddle) {
    CSKView& view = Open();
    Cube cube(board);
    // One edge is enough: the whole solid it belongs to moves.
    board.select({cube.edges[0]});
    facade->OnEditAlignScreencenter();
    const GVector3 c = cube.body->getSelfCenter3();
    EXPECT_NEAR(c.x, view.clientWidth * 0.5f, 1e-2);
    EXPECT_NEAR(c.y, view.clientHeight * 0.5f, 1e-2);
}

}  // namespace
