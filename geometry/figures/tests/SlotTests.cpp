/*
 * Pins where the virtual methods of the figure library sit in their vtables, so that adding,
 * dropping or reordering a virtual fails a test. VirtualSlot turns a pointer to member into a
 * table index, and the tests compare it either with the entry's position in an ordered array or
 * with a fixed number. GShape's operations fill slots 2 to 54, so a class directly below it
 * appends from 55, and the numbers for deeper classes build on that. An expected value written as
 * a sum, such as 54 + 1, is the operation's order plus one, because the destructor takes two
 * slots. No figure is created and the tests share no state.
 */
#include <gtest/gtest.h>

#include "figcore/Animation.h"
#include "figcore/Arrays.h"
#include "figcore/Axes.h"
#include "figcore/Buttons.h"
#include "figcore/Games.h"
#include "figcore/Circles.h"
#include "figcore/GSGrid.h"
#include "figcore/Freehand.h"
#include "figcore/Graphs.h"
#include "figcore/Inequalities.h"
#include "figcore/ParamPoints.h"
#include "figcore/Marks.h"
#include "figcore/Meshes.h"
#include "figcore/Planes.h"
#include "figcore/GMoved.h"
#include "figcore/GS3DMesh.h"
#include "figcore/Turning.h"
#include "figcore/GSMaterial.h"
#include "figcore/GMulCalculator.h"
#include "figcore/GTranslate.h"
#include "figcore/Points.h"
#include "wbtesting/Slots.h"

namespace {

using wbtesting::VirtualSlot;

// The virtual destructor takes slots 0 and 1; the operations follow in their documented order.
TEST(Slots, FigureBase) {
    // The rows must stay in the order of the table, since the expected slot comes only from a
    // row's position. A virtual inserted in the middle of GShape moves every later row here and
    // also every operation that a derived class appends.
    const int slots[] = {
        VirtualSlot(&GShape::render3D),
        VirtualSlot(&GShape::render),
        VirtualSlot(&GShape::renderLabel),
        VirtualSlot(&GShape::renderXZ),
        VirtualSlot(&GShape::renderYZ),
        VirtualSlot(&GShape::renderXY),
        VirtualSlot(&GShape::isGrid),
        VirtualSlot(&GShape::type),
        VirtualSlot(&GShape::maintype),
        VirtualSlot(&GShape::InPoint),
        VirtualSlot(&GShape::containShape),
        VirtualSlot(&GShape::IntersectRect),
        VirtualSlot(&GShape::loadCursor),
        VirtualSlot(&GShape::reCalculate),
        VirtualSlot(&GShape::updateData),
        VirtualSlot(&GShape::getRect),
        VirtualSlot(&GShape::getCenter2),
        VirtualSlot(&GShape::getCenter3),
        VirtualSlot(&GShape::getSelfCenter2),
        VirtualSlot(&GShape::getSelfCenter3),
        VirtualSlot(&GShape::changeXYZ),
        VirtualSlot(&GShape::change),
        VirtualSlot(&GShape::changeXZ),
        VirtualSlot(&GShape::rotateAxis),
        VirtualSlot(&GShape::scaleAllAxis),
        VirtualSlot(&GShape::scaleAxis),
        VirtualSlot(&GShape::changeScaleXYZ),
        VirtualSlot(&GShape::deleteParentRelating),
        VirtualSlot(&GShape::setLineWide),
        VirtualSlot(&GShape::getLineWide),
        VirtualSlot(&GShape::getSelectedRelatingShape),
        VirtualSlot(&GShape::writeFile),
        VirtualSlot(&GShape::readFile),
        VirtualSlot(&GShape::saveRelating),
        VirtualSlot(&GShape::loadRelating),
        VirtualSlot(&GShape::clone),
        VirtualSlot(&GShape::deepCopy),
        VirtualSlot(&GShape::setRelating),
        VirtualSlot(&GShape::pushMember),
        VirtualSlot(&GShape::createOtherRelating),
        VirtualSlot(&GShape::updateFont),
        VirtualSlot(&GShape::setSelected),
        VirtualSlot(&GShape::setShow),
        VirtualSlot(&GShape::setEnableChanged),
        VirtualSlot(&GShape::setColor),
        VirtualSlot(&GShape::setIntersectShow),
        VirtualSlot(&GShape::deleteVarShape),
        VirtualSlot(&GShape::deleteButtonShape),
        VirtualSlot(&GShape::updatePers),
        VirtualSlot(&GShape::isCircle),
        VirtualSlot(&GShape::isButton),
        VirtualSlot(&GShape::copyTrans),
        VirtualSlot(&GShape::changeTrans),
    };
    // The loop alone would not notice a row missing from the end of the list, so the count is
    // fixed as well: 53 rows starting at slot 2 end at slot 54, which makes 55 the first slot for
    // a derived class.
    ASSERT_EQ(std::size(slots), 53u);
    // Example: render3D is row 0 and must be slot 2; changeTrans is row 52 and must be slot 54.
    // The streamed index names the first row that moved.
    for (size_t i = 0; i < std::size(slots); ++i) EXPECT_EQ(slots[i], int(i) + 2) << i;
    // Several classes share the number 55 below because each has its own table that continues the
    // base's. Slot 55 therefore means sportTo in one table and getSnakeCoord3 in another.
    EXPECT_EQ(VirtualSlot(&GSLinePoint::sportTo), 55);  // derived operations come after the base's
    EXPECT_EQ(VirtualSlot(&GSLine::getSnakeCoord3), 55);
    EXPECT_EQ(VirtualSlot(&GSLine::getSegment), 60);
    EXPECT_EQ(VirtualSlot(&GSCircle::renderCircle3), 61);
    EXPECT_EQ(VirtualSlot(&GSFlagLine::renderFlagPlane), 55);
    EXPECT_EQ(VirtualSlot(&GSPlane::getRealtingSelected), 55);
    EXPECT_EQ(VirtualSlot(&GSPlane::calNormal), 56);
}

// The faces' and solids' own operations, each after its base's (one slot more than its order: the
// destructor takes two).
TEST(Slots, FacesAndSolids) {
    // The table keeps the slot found beside the operation's order, not its expected slot. The same
    // order may appear under several classes, as 59 does for initCreate, because their tables
    // branch after the common part.
    struct Case {
        int slot, order;
    } cases[] = {
        {VirtualSlot(&GSPlane::render_ColorLock), 56},   {VirtualSlot(&GSPlane::getPtCenter2), 57},
        {VirtualSlot(&GSPlane::getArea), 58},            {VirtualSlot(&GSFacePlane::renderSelfColor), 59},
        {VirtualSlot(&GSFacePlane::renderPointColor), 60}, {VirtualSlot(&GSFacePlane::renderTextureColor), 61},
        {VirtualSlot(&GSFacePlane::renderBackColor), 62},  {VirtualSlot(&GSMesh::changeChild), 54},
        {VirtualSlot(&GSMesh::changeChildXZ), 55},       {VirtualSlot(&GSMesh::getChildArea), 56},
        {VirtualSlot(&GSMesh::makeIdentity), 57},        {VirtualSlot(&GSMesh::ChangeSize), 58},
        {VirtualSlot(&GSCircleMesh::initCreate), 59},    {VirtualSlot(&GSCircleMesh::createLabel), 60},
        {VirtualSlot(&GSZhen::initCreate), 59},          {VirtualSlot(&GSZhen::createLabel), 60},
        {VirtualSlot(&GSZhen::setPoint0), 61},           {VirtualSlot(&GSZhen::setPoint1), 62},
        {VirtualSlot(&GSRtTriangle::initCreate), 59},    {VirtualSlot(&GSRtTriangle::setPoint1), 62},
    };
    // Example: getArea has order 58 and must be found at slot 59. The order is streamed on
    // failure, and where two classes share it the message alone does not tell them apart.
    for (const Case& c : cases) EXPECT_EQ(c.slot, c.order + 1) << c.order;
}

// These three tables are independent of the figure's: each starts again at slot 2 after its own
// destructor. GAnimation::clone is at 2, for instance, while GShape::clone is at 37.
TEST(Slots, AnimationTransformNodeAndTheRest) {
    const int animation[] = {VirtualSlot(&GAnimation::clone),        VirtualSlot(&GAnimation::deepCopy),
                             VirtualSlot(&GAnimation::setRelating),  VirtualSlot(&GAnimation::type),
                             VirtualSlot(&GAnimation::deleteShape),  VirtualSlot(&GAnimation::run),
                             VirtualSlot(&GAnimation::saveRelating), VirtualSlot(&GAnimation::loadRelating)};
    for (size_t i = 0; i < std::size(animation); ++i) EXPECT_EQ(animation[i], int(i) + 2) << i;
    // The cast selects the rotate that takes a vector, a float and a bool, so that exactly one
    // signature is measured. The fourteen rows cover slots 2 to 15.
    const int moved[] = {
        VirtualSlot(static_cast<void (GMoved::*)(const GVector3&, float, bool)>(&GMoved::rotate)),
        VirtualSlot(&GMoved::rotatePoint),
        VirtualSlot(&GMoved::circleRotate),
        VirtualSlot(&GMoved::translate),
        VirtualSlot(&GMoved::scale),
        VirtualSlot(&GMoved::scaleX),
        VirtualSlot(&GMoved::scaleY),
        VirtualSlot(&GMoved::scaleZ),
        VirtualSlot(&GMoved::getMatrix),
        VirtualSlot(&GMoved::getScale),
        VirtualSlot(&GMoved::load),
        VirtualSlot(&GMoved::save),
        VirtualSlot(&GMoved::writeFile),
        VirtualSlot(&GMoved::readFile)};
    for (size_t i = 0; i < std::size(moved); ++i) EXPECT_EQ(moved[i], int(i) + 2) << i;
    // The kind follows the link's own operation; records and copying come after mainIsTrans.
    const int translate[] = {VirtualSlot(&GTranslate::deleteParentRelating),
                             VirtualSlot(&GTranslate::type),
                             VirtualSlot(&GTranslate::orderRun),
                             VirtualSlot(&GTranslate::backRun),
                             VirtualSlot(&GTranslate::changeOrder),
                             VirtualSlot(&GTranslate::changeBack),
                             VirtualSlot(&GTranslate::mainIsTrans),
                             VirtualSlot(&GTranslate::writeFile),
                             VirtualSlot(&GTranslate::readFile),
                             VirtualSlot(&GTranslate::saveRelating),
                             VirtualSlot(&GTranslate::loadRelating),
                             VirtualSlot(&GTranslate::clone),
                             VirtualSlot(&GTranslate::deepCopy),
                             VirtualSlot(&GTranslate::setRelating),
                             VirtualSlot(&GTranslate::pushMember)};
    // Fifteen rows give slots 2 to 16, with mainIsTrans at 8 and writeFile right after it at 9.
    for (size_t i = 0; i < std::size(translate); ++i) EXPECT_EQ(translate[i], int(i) + 2) << i;
}

// The frame appends makeInvide after the figure's operations; the point on a space curve appends its
// absolute drag after the line point's.
TEST(Slots, AnalyticFigures) {
    EXPECT_EQ(VirtualSlot(&GSGrid::makeInvide), 54 + 1);
    // The line point's sportTo already holds 55, so the next operation below it lands at 56.
    EXPECT_EQ(VirtualSlot(&GSxyzPoint::changeTo), 55 + 1);
    // The same slot as the mesh's own ChangeSize, so a call through a mesh pointer reaches the
    // axis version. getSegment below likewise keeps the slot it has in GSLine.
    EXPECT_EQ(VirtualSlot(&GSAxisMesh::ChangeSize), 58 + 1);
    EXPECT_EQ(VirtualSlot(&GSAxisLine::getSegment), 60);
}

// The counting arrays add no operation: the piece array's makeInvide keeps the frame's slot.
TEST(Slots, CountingArrays) {
    EXPECT_EQ(VirtualSlot(&GSArrayChess::makeInvide), 54 + 1);
    EXPECT_EQ(VirtualSlot(&GSArrayGrid::makeInvide), 54 + 1);
    // Compared with the base's slot and not with a number, so the line stays right if the base
    // table grows. Equality shows that the array's setColor occupies the base entry; a changed
    // parameter list would have made a new virtual with a slot of its own.
    EXPECT_EQ(VirtualSlot(&GSArrayGraph::setColor), VirtualSlot(&GShape::setColor));
    EXPECT_EQ(VirtualSlot(&GSArrayCircle::setSelected), VirtualSlot(&GShape::setSelected));
}

// The buttons append placing and their step after the figure's operations; the games append the click
// after the frame's makeInvide; the kinds add none of their own.
TEST(Slots, ButtonsAndGames) {
    EXPECT_EQ(VirtualSlot(&GSButton::setRect), 54 + 1);
    EXPECT_EQ(VirtualSlot(&GSButton::animate), 55 + 1);
    // The button kinds must report the slot of GSButton::animate, 56, because a call through a
    // GSButton pointer looks the step up by that index.
    EXPECT_EQ(VirtualSlot(&GSAniButton::animate), 55 + 1);
    EXPECT_EQ(VirtualSlot(&GSGroupVisableButton::animate), 55 + 1);
    EXPECT_EQ(VirtualSlot(&GSHttpButton::animate), 55 + 1);
    EXPECT_EQ(VirtualSlot(&GSGame::makeInvide), 54 + 1);
    EXPECT_EQ(VirtualSlot(&GSGame::onMouseDown), 55 + 1);
    // Each board game has its click at the slot of GSGame::onMouseDown, so one call through the
    // game base reaches the right rules.
    EXPECT_EQ(VirtualSlot(&GSChessWQ::onMouseDown), 55 + 1);
    EXPECT_EQ(VirtualSlot(&GSChessWZ::onMouseDown), 55 + 1);
    EXPECT_EQ(VirtualSlot(&GSChessXQ::onMouseDown), 55 + 1);
    EXPECT_EQ(VirtualSlot(&GSXQBoard::makeInvide), 54 + 1);
    EXPECT_EQ(VirtualSlot(&GSXQChess::renderLabel), VirtualSlot(&GShape::renderLabel));
}

// The region, the parametric points and the freehand line append their operations after the figure's.
TEST(Slots, RegionsParametricPointsAndFreehandLines) {
    EXPECT_EQ(VirtualSlot(&GSIneShape::renderFlagPlane), 54 + 1);
    EXPECT_EQ(VirtualSlot(&GSIneShape::setPointSize), 55 + 1);
    EXPECT_EQ(VirtualSlot(&GSIneShape::getPointSize), 56 + 1);
    EXPECT_EQ(VirtualSlot(&GSParamPoint::calcuteParamCoord), 54 + 1);
    EXPECT_EQ(VirtualSlot(&GSParamPoint::getParamX), 55 + 1);
    EXPECT_EQ(VirtualSlot(&GSParamPoint::getParamY), 56 + 1);
    using Rect = bool (GSObjALine::*)(const GVector2&, const GVector2&) const;
    using Cursor = void (GSObjALine::*)(HICON, int);
    // These two differ in their parameters from the figure's operations of the same name, so they
    // do not override them. The base versions stay at slots 13 and 14, while these are appended at
    // 55 and 56; the casts pick the appended ones.
    EXPECT_EQ(VirtualSlot(static_cast<Rect>(&GSObjALine::IntersectRect)), 54 + 1);
    EXPECT_EQ(VirtualSlot(static_cast<Cursor>(&GSObjALine::loadCursor)), 55 + 1);
}

// Forms the member pointer inside a derived struct and names it through that struct, which is the
// form C++ requires for a protected member. The static function then hands the index to the test.
struct Calculator : GMulCalculator {
    static int findTableSlot() { return VirtualSlot(&Calculator::findTable); }
};

TEST(Slots, CalculatorLookup) {
    // Slot 2 is the first after the destructor's pair, so the lookup must remain the first
    // operation declared after it.
    EXPECT_EQ(Calculator::findTableSlot(), 2);
}

}  // namespace

// The model mesh's operations after the mesh's, and the material's twelve.
TEST(Slots, ModelMeshAndMaterial) {
    const int model[] = {VirtualSlot(&GS3DMesh::addChild),       VirtualSlot(&GS3DMesh::deleteChild),
                         VirtualSlot(&GS3DMesh::clearChildren),  VirtualSlot(&GS3DMesh::findChild),
                         VirtualSlot(&GS3DMesh::getChildren),    VirtualSlot(&GS3DMesh::renderPP),
                         VirtualSlot(&GS3DMesh::renderOnlyLine), VirtualSlot(&GS3DMesh::calculate3DRange),
                         VirtualSlot(&GS3DMesh::load),           VirtualSlot(&GS3DMesh::save),
                         VirtualSlot(&GS3DMesh::incise)};
    // The mesh's table ends with ChangeSize at 59, so the model's eleven rows start at 60, with
    // addChild, and end at 70, with incise.
    for (size_t i = 0; i < std::size(model); ++i) EXPECT_EQ(model[i], int(i) + 60) << i;
    // makeIdentity and render are spot checks that the inherited part has not moved: 58 is the
    // mesh's slot and 3 is the figure's.
    EXPECT_EQ(VirtualSlot(&GS3DMesh::makeIdentity), 58);
    EXPECT_EQ(VirtualSlot(&GS3DMesh::render), 3);
    const int material[] = {VirtualSlot(&GSMaterial::setAmbient),   VirtualSlot(&GSMaterial::setSpecular),
                            VirtualSlot(&GSMaterial::setDiffuse),   VirtualSlot(&GSMaterial::setEmissive),
                            VirtualSlot(&GSMaterial::setShininess), VirtualSlot(&GSMaterial::setBlendMode),
                            VirtualSlot(&GSMaterial::setTexture1),  VirtualSlot(&GSMaterial::setTexture2),
                            VirtualSlot(&GSMaterial::setTexture3),  VirtualSlot(&GSMaterial::getDiffuseColor),
                            VirtualSlot(&GSMaterial::setName)};
    // The material has a table of its own, so it counts from 2 again: setAmbient is at 2 and
    // setName at 12.
    for (size_t i = 0; i < std::size(material); ++i) EXPECT_EQ(material[i], int(i) + 2) << i;
}

// The surface of revolution adds its XZ resize after the mesh's operations.
TEST(Slots, TurningMesh) {
    // The first two slots are the mesh's own, 58 and 59. ChangeSizeXZ takes 60, the number
    // addChild has in GS3DMesh, which is no clash because the two classes extend the mesh
    // separately.
    EXPECT_EQ(VirtualSlot(&GSTurningMesh::makeIdentity), 58);
    EXPECT_EQ(VirtualSlot(&GSTurningMesh::ChangeSize), 59);
    EXPECT_EQ(VirtualSlot(&GSTurningMesh::ChangeSizeXZ), 60);
}
