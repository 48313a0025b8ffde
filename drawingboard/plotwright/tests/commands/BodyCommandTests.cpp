// Sweep refusals, the turning centre, cut messages, alignment by typed values, and projection.
#include <gtest/gtest.h>

#include "BoardPage.h"
#include "commands/PageCommands.h"
#include "tools/Tools.h"

namespace {

using plotwright_test::BoardPage;
using plotwright_test::CubePage;

TEST(SweepTest, MembersOfBodiesAndInequalitiesAreRefusedFirstComeFirst) {
    CubePage cube;
    // An empty text means that the sweep is allowed, here with nothing selected.
    EXPECT_EQ(plotwright::sweepRefusal(cube.document()), L"");
    GSPoint* lone = cube.point(400, 400);
    lone->setSelected(true, 9);
    EXPECT_EQ(plotwright::sweepRefusal(cube.document()), L"");
    // The free point stays selected. One member of a body among the selection is enough for a
    // refusal.
    cube.edges[2]->setSelected(true, 9);
    EXPECT_EQ(plotwright::sweepRefusal(cube.document()), L"不能对组合组件进行旋转!");
    // The point selected earlier is passed over because it is no segment.
    EXPECT_EQ(plotwright::firstSelectedSegment(cube.document()), cube.edges[2]);
}

TEST(TurningCentreTest, OneVertexBecomesTheCentreAFaceOrEdgeClearsIt) {
    CubePage cube;
    cube.corners[6]->setSelected(true, 9);
    plotwright::chooseTurningCentre(cube.document());
    EXPECT_EQ(cube.body->getCenterPoint(), cube.corners[6]);
    // Otherwise the vertex would still be selected next to the edge.
    cube.document().clearSelect();
    cube.edges[4]->setSelected(true, 9);
    plotwright::chooseTurningCentre(cube.document());
    // The centre was set above, so null here means that it was cleared and not merely never set.
    EXPECT_EQ(cube.body->getCenterPoint(), nullptr);
}

TEST(CutTest, MessagesOfTheResults) {
    EXPECT_EQ(plotwright::cutMessage(0), L"");
    EXPECT_EQ(plotwright::cutMessage(1), L"不能截成两个几何体！");
    EXPECT_EQ(plotwright::cutMessage(2), L"几何体截面不正确！");
    EXPECT_EQ(plotwright::cutMessage(3), L"几何体选择不正确！");
    EXPECT_EQ(plotwright::cutMessage(4), L"当前版本不支持旋转体切割！");
    // A result outside 1 to 4 gives no text, the same as 0.
    EXPECT_EQ(plotwright::cutMessage(5), L"");
}

TEST(AlignTest, AnglesInDegreesAndAxesByIndex) {
    EXPECT_FLOAT_EQ(plotwright::radiansOf("90"), 1.5707963f);
    // The typed text is worked out as an expression: 45*2 is 90 degrees, and 90 * π / 180 is
    // 1.5707963.
    EXPECT_FLOAT_EQ(plotwright::radiansOf("45*2"), 1.5707963f);
    EXPECT_EQ(plotwright::axisOfIndex(0).x, 1.0f);
    EXPECT_EQ(plotwright::axisOfIndex(1).y, 1.0f);
    EXPECT_EQ(plotwright::axisOfIndex(2).z, 1.0f);
}

TEST(AlignTest, BodiesMoveToTheFirstOnesCentre) {
    CubePage cube;
    // One selected edge stands for its body: the move below shifts the whole cube.
    CubePage::select({cube.edges[0]});
    const GVector3 before = cube.body->getSelfCenter3();
    plotwright::moveBodiesTo(cube.document(), GVector3(400, 300, 0));
    const GVector3 after = cube.body->getSelfCenter3();
    EXPECT_NEAR(after.x, 400, 1e-3);
    EXPECT_NEAR(after.y, 300, 1e-3);
    EXPECT_NE(before.x, after.x);
    // With a single body the first one is itself, so aligning must leave it where it is.
    plotwright::alignBodiesToFirst(cube.document());
    EXPECT_NEAR(cube.body->getSelfCenter3().x, 400, 1e-3);
    // Every figure on the page has to be marked as changed, not just the selected edge.
    for (GShape* f : cube.document().getShapeList()) EXPECT_TRUE(f->getEnableChanged());
}

TEST(ProjectionTest, AVertexWithItsBodyChangesTheWholeCube) {
    CubePage cube;
    cube.corners[3]->setSelected(true, 9);
    // Gathering widens the one selected vertex to its body and the body's members, and the
    // projection is then set on each of them.
    plotwright::setProjection(cube.document(), plotwright::tools::gatherSelectionWithBodies(cube.document()), 0);
    for (GShape* f : cube.document().getShapeList()) EXPECT_EQ(f->getPersType(), 0);
    // Setting the type alone would leave the old plane coordinates; a changed x shows that they
    // were computed again, and for a corner that was not selected.
    EXPECT_NE(cube.corners[7]->getCoord2().x, 200.0f) << "reprojected oblique";
}

}  // namespace
