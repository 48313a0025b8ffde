// The factory: a plain table over the type ids 1..107 (no search). Every row names its class, category
// and reported kind and makes its class; the ids without a class (47 and 84) answer null, as a rejected
// id does.
#include <new>

#include "figcore/Annotations.h"
#include "figcore/Arrays.h"
#include "figcore/Axes.h"
#include "figcore/BoxMesh.h"
#include "figcore/Buttons.h"
#include "figcore/Circles.h"
#include "figcore/Constructions.h"
#include "figcore/FormulaOverlay.h"
#include "figcore/Freehand.h"
#include "figcore/Games.h"
#include "figcore/GS3DMesh.h"
#include "figcore/GShape.h"
#include "figcore/Graphs.h"
#include "figcore/Inequalities.h"
#include "figcore/Lines.h"
#include "figcore/Loci.h"
#include "figcore/Marks.h"
#include "figcore/Meshes.h"
#include "figcore/ParamPoints.h"
#include "figcore/Pictures.h"
#include "figcore/Planes.h"
#include "figcore/Points.h"
#include "figcore/Poles.h"
#include "figcore/TransformedCopies.h"
#include "figcore/Turning.h"

namespace {

// One table entry: the facts reported about an id and the function that makes its object. A null
// make marks an id with no class, and createShape() tests for it before calling.
struct Row {
    figcore::FactoryRow info;
    GShape* (*make)();
};

// Gives every class a maker of the same signature, so that plain function pointers fit in the
// table. T needs a default constructor and must derive from GShape. The object is allocated on the
// heap and handed over as a raw pointer. If memory runs out the result is null instead of an
// exception, though one thrown by the constructor itself still passes through.
template <class T>
GShape* make() {
    return new (std::nothrow) T();
}

// Serves two purposes: it fills the table slots without a class, and its info is the answer for
// ids outside the table. Both cases therefore look alike to a caller, with a null name and zero
// numbers.
const Row kNone{{nullptr, 0, 0, false}, nullptr};

// The position of a row is its id, so slot 0 is a filler and rows may not be reordered, added in
// the middle or removed. The third value is the kind reported, which can differ from the position:
// id 9 reports 4, ids 18 and 20 report 5, id 27 reports 17, and ids 37 and 39 report 7. With too
// few rows the compiler would quietly fill the end with empty ones, whereas too many would not
// compile.
const Row kRows[108] = {
    kNone,
    {{"GSButton", 7, 1, true}, make<GSButton>},
    {{"GSAniButton", 7, 2, true}, make<GSAniButton>},
    {{"GSText", 5, 3, true}, make<GSText>},
    {{"GSPoint", 1, 4, true}, make<GSPoint>},
    {{"GSLine", 2, 5, true}, make<GSLine>},
    {{"GSPlane", 3, 6, true}, make<GSPlane>},
    {{"GSMesh", 4, 7, true}, make<GSMesh>},
    {{"GSLinePoint", 1, 8, true}, make<GSLinePoint>},
    {{"GSRelatingPoint", 1, 4, true}, make<GSRelatingPoint>},
    {{"GSLLPoint", 1, 10, true}, make<GSLLPoint>},
    {{"GSSegSegPoint", 1, 11, true}, make<GSSegSegPoint>},
    {{"GSPPPoint", 1, 12, true}, make<GSPPPoint>},
    {{"GSLPPoint", 1, 13, true}, make<GSLPPoint>},
    {{"GSAveragePoint", 1, 14, true}, make<GSAveragePoint>},
    {{"GSAverageCirclePoint", 1, 15, true}, make<GSAverageCirclePoint>},
    {{"GSAverageSegPoint", 1, 16, true}, make<GSAverageSegPoint>},
    {{"GSSegLine", 2, 17, true}, make<GSSegLine>},
    {{"GSConeLine", 2, 5, true}, make<GSConeLine>},
    {{"GSCircle", 2, 19, true}, make<GSCircle>},
    {{"GSRelatingLine", 2, 5, true}, make<GSRelatingLine>},
    {{"GSHalfAnglePoint", 1, 21, true}, make<GSHalfAnglePoint>},
    {{"GSFlagLine", 6, 22, true}, make<GSFlagLine>},
    {{"GSArcFlagLine", 6, 23, true}, make<GSArcFlagLine>},
    {{"GSPlumbFlagLine", 6, 24, true}, make<GSPlumbFlagLine>},
    {{"GSParallelPoint", 1, 25, true}, make<GSParallelPoint>},
    {{"GSPlumbPLPoint", 1, 26, true}, make<GSPlumbPLPoint>},
    {{"GSPlumbPPLine", 2, 17, true}, make<GSPlumbPPLine>},
    {{"GSPolyPoint", 1, 28, true}, make<GSPolyPoint>},
    {{"GSSirclePoint", 1, 29, true}, make<GSSirclePoint>},
    {{"GSZhenA", 4, 30, true}, make<GSZhenA>},
    {{"GSZhenB", 4, 31, true}, make<GSZhenB>},
    {{"GSCircleMesh", 4, 32, true}, make<GSCircleMesh>},
    {{"GSArcPlane", 3, 33, true}, make<GSArcPlane>},
    {{"GSPolyPlane", 3, 34, true}, make<GSPolyPlane>},
    {{"GSArcLinePlane", 3, 35, true}, make<GSArcLinePlane>},
    {{"GSArcArcPlane", 3, 36, true}, make<GSArcArcPlane>},
    {{"GSBodyMesh", 4, 7, true}, make<GSBodyMesh>},
    {{"GSBoxMesh", 4, 38, true}, make<GSBoxMesh>},
    {{"GSSubjoinMesh", 4, 7, true}, make<GSSubjoinMesh>},
    {{"GS3DMesh", 4, 40, true}, make<GS3DMesh>},
    {{"GSTurningMesh", 4, 41, true}, make<GSTurningMesh>},
    {{"GSPole", 4, 42, true}, make<GSPole>},
    {{"GSCalTxt", 5, 43, true}, make<GSCalTxt>},
    {{"GSDistTxt", 5, 44, true}, make<GSDistTxt>},
    {{"GSAngleTxt", 5, 45, true}, make<GSAngleTxt>},
    {{"GSCoordTxt", 5, 46, true}, make<GSCoordTxt>},
    kNone,
    {{"GSPPRCircle", 2, 48, true}, make<GSPPRCircle>},
    {{"GSNormalPoint", 1, 49, true}, make<GSNormalPoint>},
    {{"GSAreaTxt", 5, 50, true}, make<GSAreaTxt>},
    {{"GSSegCirclePoint", 1, 51, true}, make<GSSegCirclePoint>},
    {{"GSVisableButton", 7, 52, true}, make<GSVisableButton>},
    {{"GSRtTriangle30", 4, 53, true}, make<GSRtTriangle30>},
    {{"GSRtTriangle45", 4, 54, true}, make<GSRtTriangle45>},
    {{"GSFlagTxt", 5, 55, true}, make<GSFlagTxt>},
    {{"GSCircleCirclePoint", 1, 56, true}, make<GSCircleCirclePoint>},
    {{"GSExponentTxt", 5, 57, true}, make<GSExponentTxt>},
    {{"GS2DGraph", 8, 58, true}, make<GS2DGraph>},
    {{"GSPointArcPlane", 3, 59, true}, make<GSPointArcPlane>},
    {{"GS2DImage", 8, 60, true}, make<GS2DImage>},
    {{"GSGroupVisableButton", 7, 61, true}, make<GSGroupVisableButton>},
    {{"GSFuncLine", 2, 62, true}, make<GSFuncLine>},
    {{"GSGroup", 4, 63, true}, make<GSGroup>},
    {{"GSThirdCircle", 2, 64, true}, make<GSThirdCircle>},
    {{"GSHttpButton", 7, 65, true}, make<GSHttpButton>},
    {{"GS2DSpoor", 8, 66, true}, make<GS2DSpoor>},
    {{"GSSpoorLine", 2, 67, true}, make<GSSpoorLine>},
    {{"GSSpoorPlane", 3, 68, true}, make<GSSpoorPlane>},
    {{"GSCalSpoorLine", 2, 69, true}, make<GSCalSpoorLine>},
    {{"GSAxisLine", 2, 70, true}, make<GSAxisLine>},
    {{"GSParamText", 5, 71, true}, make<GSParamText>},
    {{"GSAxisMesh", 4, 72, true}, make<GSAxisMesh>},
    {{"GSFuncPoint", 1, 73, true}, make<GSFuncPoint>},
    {{"GSParamFuncPoint", 1, 74, true}, make<GSParamFuncPoint>},
    {{"GSParamTwoPoint", 1, 75, true}, make<GSParamTwoPoint>},
    {{"GSParamValuePoint", 1, 76, true}, make<GSParamValuePoint>},
    {{"GSParamText2", 5, 77, true}, make<GSParamText2>},
    {{"GSPlumbPLPoint2", 1, 78, true}, make<GSPlumbPLPoint2>},
    {{"GSParamXYZLine", 2, 79, true}, make<GSParamXYZLine>},
    {{"GTLine", 2, 80, true}, make<GTLine>},
    {{"GTPoint", 1, 81, true}, make<GTPoint>},
    {{"GS2DImage2", 8, 82, true}, make<GS2DImage2>},
    {{"GSxyzPoint", 1, 83, true}, make<GSxyzPoint>},
    kNone,
    {{"GSArc", 2, 85, true}, make<GSArc>},
    {{"GSDenLine", 6, 86, true}, make<GSDenLine>},
    {{"GSLineAnglePoint", 1, 87, true}, make<GSLineAnglePoint>},
    {{"GSCircleCenterPoint", 1, 88, true}, make<GSCircleCenterPoint>},
    {{"GSParamOnePoint", 1, 89, true}, make<GSParamOnePoint>},
    {{"GSIneShape", 2, 90, true}, make<GSIneShape>},
    {{"GSEventText", 5, 91, true}, make<GSEventText>},
    {{"GSArrayGraph", 8, 92, true}, make<GSArrayGraph>},
    {{"GSArrayCircle", 8, 93, true}, make<GSArrayCircle>},
    {{"GSArrayGrid", 8, 94, true}, make<GSArrayGrid>},
    {{"GSAxisGrid", 8, 95, true}, make<GSAxisGrid>},
    {{"GSGame", 8, 96, true}, make<GSGame>},
    {{"GSChessWQ", 8, 97, true}, make<GSChessWQ>},
    {{"GSChessXQ", 8, 98, true}, make<GSChessXQ>},
    {{"GSChessWZ", 8, 99, true}, make<GSChessWZ>},
    {{"GSPingTu", 8, 100, true}, make<GSPingTu>},
    {{"GSJiuGongGe", 8, 101, true}, make<GSJiuGongGe>},
    {{"GSArrayChess", 8, 102, true}, make<GSArrayChess>},
    {{"GSXQBoard", 8, 103, true}, make<GSXQBoard>},
    {{"GSXQChess", 5, 104, true}, make<GSXQChess>},
    {{"GSObjAFunc", 8, 105, true}, make<GSObjAFunc>},
    {{"GSObjALine", 8, 106, true}, make<GSObjALine>},
    {{"GSObjSpoor", 8, 107, true}, make<GSObjSpoor>},
};

// Guards every index into the tables of 108 entries. Id 0 is refused although slot 0 exists, and
// so are negative ids and 108. A new id at the end needs this bound and both array sizes raised
// together.
bool inRange(int type) {
    return type >= 1 && type <= 107;
}

// The kinds whose classes write and read their own records.
constexpr int kRecordKinds[] = {4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,
                                25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 39, 48, 49, 51, 53, 54, 56, 59,
                                63, 64, 78, 85, 86, 87, 88,
                                62, 70, 72, 73, 79, 83, 95,
                                67, 68, 69, 74, 75, 76, 89, 90, 105, 106, 107, 40,
                                80, 81, 42, 38,
                                3, 43, 44, 45, 46, 50, 55, 57, 71, 77, 91,
                                41, 92, 93, 94, 102, 60, 82, 66, 58,
                                1,  2,  52, 61, 65, 96, 97, 98, 99, 100, 101, 103, 104};

// Makers registered at run time, indexed by id like the main table. Static storage starts as null,
// which means no replacement. The array is shared by the whole process, so an entry stays in force
// until it is overwritten.
figcore::FigureMaker testMakers[108] = {};

}  // namespace

// Returns a copy, and reads the fixed table alone: a maker set through setTestFactory() does not
// change the name, category or kind reported here.
figcore::FactoryRow figcore::factoryRow(int type) {
    return inRange(type) ? kRows[type].info : kNone.info;
}

// A plain scan, so the order of the list has no effect. Ids 47 and 84 are absent from it and give
// false, unless a maker has been registered for them.
bool figcore::hasRecord(int type) {
    if (!inRange(type)) return false;
    // A registered maker counts as having a record whatever the list says, so ids outside the list
    // can be stored and loaded with it too.
    if (testMakers[type]) return true;
    for (int kind : kRecordKinds)
        if (kind == type) return true;
    return false;
}

// A later call for the same id replaces the earlier maker, and passing null brings back the
// table's own class. An id out of range is ignored without notice.
void figcore::setTestFactory(int type, FigureMaker make) {
    if (inRange(type)) testMakers[type] = make;
}

// The range check has to come first, since both lookups index with the id. For example, 5 gives a
// new GSLine, while 47 and 108 both give null. Callers reading ids from a file must expect null,
// which may also mean that memory ran out.
GShape* GShape::createShape(int type) {
    if (!inRange(type)) return nullptr;
    // The registered maker takes precedence and its result is final: if it returns null, the table
    // is not tried as a fallback.
    if (testMakers[type]) return testMakers[type]();
    return kRows[type].make ? kRows[type].make() : nullptr;
}
