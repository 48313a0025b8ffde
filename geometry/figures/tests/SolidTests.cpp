// The mesh and the solids built of parts: handles, resizing, rotation and its undoing, the circle
// sector, regular polygons and set squares, and the plain kinds that reload as their base.
#include <gtest/gtest.h>

#include <cmath>

#include "Constructed.h"
#include "StreamBytes.h"
#include "figcore/Annotations.h"
#include "figcore/Circles.h"
#include "figcore/Meshes.h"

#include <numerant/Quaternion.h>

namespace {

using figtest::Page;

// Builds small figures, drives them through their calls and compares coordinates, handles and
// remaining members with values worked out by hand. Mesh tests keep their figures in a Page, with
// mesh and members linked both ways. Sectors, polygons and set squares stand on the stack instead:
// initCreate makes their parts, the setters place the given points, and reCalculate derives the
// rest. Their tests delete the parts themselves, walking a copy of the member list so that the
// loop holds even if a part unlinks itself on deletion. Computed coordinates are compared within a
// tolerance.
void expectNear(const GVector3& a, const GVector3& b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Links both ways: the mesh lists the member and the member names the mesh as its host. The order
// of the members matters, because handle numbers follow it.
GSMesh* meshOf(Page& page, std::initializer_list<GShape*> members) {
    auto* mesh = new GSMesh;
    for (GShape* m : members) {
        mesh->addRelatingShape(m);
        m->setHost(mesh);
    }
    page.document.addShape(mesh, false);
    return mesh;
}

TEST(Mesh, HandlesSkipAuxiliaryMembers) {
    Page page;
    // aux stands between a and b in the list, so b's handle shows whether an auxiliary point uses
    // up a number.
    GSPoint *a = page.point(0, 0), *aux = page.point(5, 5), *b = page.point(10, 0);
    aux->setFuZu(true);
    GSSegLine* ab = page.segment(a, b);
    GSMesh* mesh = meshOf(page, {a, aux, ab, b});
    // Ordinary points take handles from 10 upward in list order. The auxiliary point and the
    // segment answer 9, the handle of the body.
    EXPECT_EQ(mesh->getChildArea(a), 10);
    EXPECT_EQ(mesh->getChildArea(b), 11);
    EXPECT_EQ(mesh->getChildArea(aux), 9);
    EXPECT_EQ(mesh->getChildArea(ab), 9);
    // The centre comes from a and b alone: (0 + 10) / 2 = 5 and y = 0. Counting aux at (5, 5)
    // would lift y above 0.
    EXPECT_EQ(mesh->getSelfCenter2(), GVector2(5, 0));
    EXPECT_TRUE(mesh->containShape(ab));
    EXPECT_TRUE(mesh->containShape(mesh));
    EXPECT_FALSE(mesh->containShape(page.point(1, 1)));
    mesh->changeXYZ(GVector3(1, 0, 0));
    EXPECT_EQ(aux->getCoord3(), GVector3(5, 5, 0));  // auxiliary members stay
}

TEST(Mesh, ChangeSizeFollowsTheCornerAndRefusesFactorsAtOrBelowZero) {
    Page page;
    GSPoint *a = page.point(-10, 0), *b = page.point(10, 0);
    GSMesh* mesh = meshOf(page, {a, b});
    // bx is where b must stand after the drag. The mesh is not reset between cases, so the first
    // one doubles it and the others must keep 20.
    struct Case {
        GVector2 drag;
        float bx;
    } cases[] = {
        {GVector2(10, 0), 20},    // factor 2
        {GVector2(-20, 0), 20},   // factor 0: unchanged
        {GVector2(-30, 0), 20},   // through the centre: unchanged
        {GVector2(0, 50), 20},    // across the line from the centre: factor 1
    };
    // The centre is the origin and b starts 10 from it. Dragging by 10 gives 20 / 10 = 2. From 20,
    // a drag of -20 gives factor 0 and one of -30 gives -0.5, and both are refused.
    for (const Case& c : cases) {
        // Armed for each case, so that an unchanged b is due to the factor and not to a cleared
        // flag.
        mesh->setEnableChanged(true);
        mesh->ChangeSize(c.drag, 11);
        b->reCalCoord2();
        a->reCalCoord2();
        EXPECT_NEAR(b->getCoord3().x, c.bx, 1e-4f) << c.drag.x << "," << c.drag.y;
    }
    mesh->ChangeSize(GVector2(5, 0), 12);  // no such handle
    mesh->ChangeSize(GVector2(5, 0), 9);
    EXPECT_NEAR(b->getCoord3().x, 20, 1e-4f);
    // Without members there is nothing to average: the centre falls back to the origin, and a
    // resize by handle 10, which no member holds, must simply return.
    GSMesh empty;
    EXPECT_EQ(empty.getSelfCenter2(), GVector2(0, 0));
    empty.ChangeSize(GVector2(5, 5), 10);
}

TEST(Mesh, RotatesOncePerEnablingAndMakeIdentityTurnsBack) {
    Page page;
    GSPoint *a = page.point(0, 0), *b = page.point(10, 0), *c = page.point(10, 10);
    GSCircle* auxCircle = page.circle(GVector3(5, 5, 0), 2, GVector3(0, 0, 1), GVector3(1, 0, 0));
    auxCircle->setFuZu(true);
    GSMesh* mesh = meshOf(page, {a, b, c, auxCircle});
    GMatrix3X3 quarter;
    // A quarter turn about z carries the x axis onto the y axis, which is what the circle's right
    // direction shows below.
    GQuaternion(GVector3(0, 0, 1), 3.14159265f / 2).ToRotationMatrix(quarter);
    mesh->setEnableChanged(false);
    mesh->rotateAxis(quarter, GVector3(0, 0, 0));
    EXPECT_EQ(b->getCoord3(), GVector3(10, 0, 0));  // disabled: nothing, not even the matrix
    EXPECT_EQ(mesh->getRotateMatrix(), GMatrix3X3::IDENTITY);
    mesh->setEnableChanged(true);
    // The first call spends the flag, so the second must do nothing. Two quarter turns would leave
    // the circle's right direction at (-1, 0, 0) instead of (0, 1, 0).
    mesh->rotateAxis(quarter, mesh->getSelfCenter3());
    mesh->rotateAxis(quarter, mesh->getSelfCenter3());  // once per enabling
    EXPECT_FALSE(mesh->getEnableChanged());
    EXPECT_FALSE(b->getEnableChanged());
    const GVector3 turnedCircleRight = auxCircle->getRightDirect();
    expectNear(turnedCircleRight, GVector3(0, 1, 0));  // the auxiliary circle turned too
    // The rotation cleared the flag, so the mesh is armed again before it is turned back.
    mesh->setEnableChanged(true);
    mesh->makeIdentity();
    // Differences between members are compared, so the check does not depend on where the centre
    // lies.
    expectNear(b->getCoord3() - a->getCoord3(), GVector3(10, 0, 0), 1e-4f);
    expectNear(c->getCoord3() - b->getCoord3(), GVector3(0, 10, 0), 1e-4f);
    EXPECT_EQ(mesh->getRotateMatrix(), GMatrix3X3::IDENTITY);
    expectNear(auxCircle->getRightDirect(), turnedCircleRight);  // but makeIdentity leaves it
}

TEST(Mesh, MoveToCenterAndDeletionLeaveMembers) {
    Page page;
    GSPoint *a = page.point(0, 0), *b = page.point(10, 0);
    GSMesh* mesh = meshOf(page, {a, b});
    // The centre (5, 0) goes to (100, 50), a shift of (95, 50) for each member. The page
    // coordinates follow without a separate recalculation.
    mesh->moveToCenter(GVector3(100, 50, 0));
    EXPECT_EQ(a->getCoord3(), GVector3(95, 50, 0));
    EXPECT_EQ(a->getCoord2(), GVector2(95, 50));
    // Once a centre point is set, its position replaces the average of the members, here (95, 50)
    // instead of (100, 50).
    mesh->setCenterPoint(a);
    EXPECT_EQ(mesh->getSelfCenter3(), a->getCoord3());
    // Deleting the mesh clears the host of its members but leaves them in the document, so two
    // figures remain.
    page.document.deleteShape(mesh);
    EXPECT_EQ(a->getHost(), nullptr);
    EXPECT_EQ(b->getHost(), nullptr);
    EXPECT_EQ(page.document.getShapeList().size(), 2u);
}

// ---- the circle sector ----

struct SectorCase {
    // end is where the end point is put before recalculation; endAfter is where recalculation must
    // pull it, onto the rim.
    GVector3 normal, end;
    float angle;
    GVector3 endAfter;
};

TEST(CircleMesh, SweepFromRimToEnd) {
    const float pi = 3.1415926f;
    // The rim point (2, 0, 0) sets the radius 2, so an end at (0, 3, 0) is drawn in to (0, 2, 0).
    // Around +z that is a quarter turn, around -z three quarters. An end in the rim point's own
    // direction gives a full turn, not an angle of 0.
    const SectorCase cases[] = {
        {{0, 0, 1}, {0, 3, 0}, pi / 2, {0, 2, 0}},
        {{0, 0, -1}, {0, 3, 0}, 3 * pi / 2, {0, 2, 0}},
        {{0, 0, 1}, {5, 0, 0}, GSCircle::kFullTurn, {2, 0, 0}},
    };
    for (const SectorCase& c : cases) {
        GSCircleMesh mesh;
        mesh.initCreate();
        mesh.setNormal(c.normal);
        mesh.setPoint0(GVector3(0, 0, 0));
        mesh.setPoint1(GVector3(2, 0, 0));
        mesh.setPoint2(c.end);
        mesh.reCalculate();
        GSCircle* circle = mesh.getCircle();
        EXPECT_FLOAT_EQ(circle->getCircleRadius(), 2);
        // The full turn is a named constant and is compared exactly; computed sweeps carry
        // rounding.
        if (c.angle == GSCircle::kFullTurn)
            EXPECT_EQ(circle->getArcAngle(), GSCircle::kFullTurn);
        else
            EXPECT_NEAR(circle->getArcAngle(), c.angle, 1e-5f);
        expectNear(mesh.getEndPoint()->getCoord3(), c.endAfter);
        // The sector does not count its rim point as contained, though it does its end point. Its
        // centre has no resize handle and answers 9.
        EXPECT_FALSE(mesh.containShape(mesh.getRimPoint()));
        EXPECT_TRUE(mesh.containShape(mesh.getEndPoint()));
        EXPECT_EQ(mesh.getChildArea(mesh.getCentrePoint()), 9);
        EXPECT_EQ(mesh.getCenterPoint(), mesh.getCentrePoint());
        for (GShape* part : std::list<GShape*>(mesh.getRelatingList())) delete part;
    }
}

TEST(CircleMesh, AMissingPartRecomputesNothing) {
    GSCircleMesh mesh;
    // Before initCreate there are no parts, so both this call and setPoint0 have to cope with
    // empty roles.
    mesh.reCalculate();
    mesh.setPoint0(GVector3(1, 1, 1));
    mesh.initCreate();
    GSPoint* end = mesh.getEndPoint();
    // Unlinked before it is deleted, so the sector keeps no pointer to a freed point. The
    // recalculation after that finds the role empty.
    mesh.deleteParentRelating(end);
    delete end;
    mesh.reCalculate();
    EXPECT_EQ(mesh.getEndPoint(), nullptr);
    for (GShape* part : std::list<GShape*>(mesh.getRelatingList())) delete part;
}

// ---- polygons and set squares ----

template <class T>
std::vector<GVector3> built(int sides, GVector3 p0, GVector3 p1) {
    T figure;
    // The number of sides must be known before initCreate makes the parts. Set squares have no
    // such setting, and sides is ignored for them.
    if constexpr (std::is_base_of_v<GSZhen, T>) figure.setNumBian(sides);
    figure.setNormal(GVector3(0, 0, 1));
    figure.initCreate();
    figure.setPoint0(p0);
    figure.setPoint1(p1);
    figure.reCalculate();
    // Points are collected in member order, so an index in the result names a fixed vertex.
    // Coordinates are copied out before the parts go.
    std::vector<GVector3> out;
    for (GShape* part : figure.getRelatingList())
        if (auto* p = dynamic_cast<GSPoint*>(part)) out.push_back(p->getCoord3());
    for (GShape* part : std::list<GShape*>(figure.getRelatingList())) delete part;
    return out;
}

TEST(Polygon, SquareHexagonTriangle) {
    const std::vector<GVector3> square = built<GSZhenA>(4, {0, 0, 0}, {1, 0, 0});
    ASSERT_EQ(square.size(), 4u);
    // The square lies on the negative y side of its first edge: (0, 0), (1, 0), (1, -1), (0, -1).
    expectNear(square[2], {1, -1, 0});
    expectNear(square[3], {0, -1, 0});
    const std::vector<GVector3> hexagon = built<GSZhenB>(6, {0, 0, 0}, {1, 0, 0});
    // This kind has its centre as the first point, so six sides give seven points and the vertices
    // start at index 1.
    ASSERT_EQ(hexagon.size(), 7u);
    for (int k = 1; k <= 6; ++k) {
        // Vertex k stands (k - 1) * 60 degrees from the first: k = 2 gives (0.5, 0.866).
        const float angle = float(k - 1) * 3.1415926f / 3;
        expectNear(hexagon[size_t(k)], {std::cos(angle), std::sin(angle), 0});
    }
    const std::vector<GVector3> triangle = built<GSZhenA>(3, {0, 0, 0}, {1, 0, 0});
    ASSERT_EQ(triangle.size(), 3u);
    EXPECT_NEAR((triangle[2] - triangle[0]).Length(), 1, 1e-5f);
    EXPECT_NEAR((triangle[2] - triangle[1]).Length(), 1, 1e-5f);
}

TEST(Polygon, SidesJoinTheVertices) {
    GSZhenB polygon;
    polygon.setNumBian(4);
    polygon.initCreate();
    std::vector<GSPoint*> points;
    std::vector<GSSegLine*> sides;
    for (GShape* part : polygon.getRelatingList()) {
        if (auto* p = dynamic_cast<GSPoint*>(part)) points.push_back(p);
        if (auto* s = dynamic_cast<GSSegLine*>(part)) sides.push_back(s);
        EXPECT_EQ(part->getHost(), &polygon);
    }
    ASSERT_EQ(points.size(), 5u);
    ASSERT_EQ(sides.size(), 4u);
    // The last side closes the ring: from the fourth vertex back to the first, which is points[1]
    // because points[0] is the centre.
    EXPECT_EQ(sides[3]->getPoint1(), points[4]);
    EXPECT_EQ(sides[3]->getPoint2(), points[1]);
    for (GShape* part : std::list<GShape*>(polygon.getRelatingList())) delete part;
}

TEST(SetSquare, RightAngleOnTheSameSide) {
    const std::vector<GVector3> thirty = built<GSRtTriangle30>(0, {0, 0, 0}, {2, 0, 0});
    // The given points span the hypotenuse of length 2. The right angle at (0.5, -0.866) makes
    // legs of 1 and 1.732, so the 30 degrees are at the second point.
    expectNear(thirty[2], {0.5f, -std::sqrt(3.0f) / 2, 0});
    const std::vector<GVector3> fortyFive = built<GSRtTriangle45>(0, {0, 0, 0}, {2, 0, 0});
    expectNear(fortyFive[2], {1, -1, 0});
    EXPECT_NEAR((thirty[0] - thirty[2]).Dot(thirty[1] - thirty[2]), 0, 1e-5f);
}

// A point without a label gives "-", so a missing letter keeps its place in the list.
std::vector<std::string> labelsOf(GSMesh& solid) {
    std::vector<std::string> out;
    for (GShape* part : solid.getRelatingList())
        if (auto* p = dynamic_cast<GSPoint*>(part)) out.push_back(p->getLabel() ? p->getLabel()->getText() : "-");
    return out;
}

void deleteParts(GSMesh& solid) {
    for (GShape* part : std::list<GShape*>(solid.getRelatingList())) {
        // The label is reached through its point, so it has to be deleted first.
        if (auto* p = dynamic_cast<GSPoint*>(part)) delete p->getLabel();
        delete part;
    }
}

TEST(SolidLabels, LettersOfTheVertices) {
    GSZhenA a;
    a.setNumBian(4);
    a.initCreate();
    a.createLabel(nullptr);
    EXPECT_EQ(labelsOf(a), (std::vector<std::string>{"A", "B", "C", "D"}));
    deleteParts(a);
    GSZhenB b;
    b.setNumBian(3);
    b.initCreate();
    b.createLabel(nullptr);
    EXPECT_EQ(labelsOf(b), (std::vector<std::string>{"O", "A", "B", "C"}));
    deleteParts(b);
    GSRtTriangle45 square;
    square.initCreate();
    square.createLabel(nullptr);
    EXPECT_EQ(labelsOf(square), (std::vector<std::string>{"A", "B", "C"}));
    deleteParts(square);
    GSCircleMesh sector;
    sector.initCreate();
    sector.createLabel(nullptr);
    EXPECT_EQ(labelsOf(sector), (std::vector<std::string>{"O", "-", "R"}));  // members: O, E, R
    deleteParts(sector);
}

TEST(Mesh, HandleNineMovesTheBodyOtherHandlesResize) {
    Page page;
    GSPoint *a = page.point(-10, 0), *b = page.point(10, 0), *aux = page.point(0, 5);
    aux->setFuZu(true);
    GSMesh* mesh = meshOf(page, {a, b, aux});
    mesh->setEnableChanged(true);
    // Handle 9 shifts a and b by the drag, which also takes the centre from 0 to 5; the auxiliary
    // point stays.
    mesh->changeChild(GVector2(5, 0), 9);
    EXPECT_EQ(a->getCoord3(), GVector3(-5, 0, 0));
    EXPECT_EQ(aux->getCoord3(), GVector3(0, 5, 0));
    mesh->setEnableChanged(true);
    mesh->changeChild(GVector2(10, 0), 11);  // b is 10 from the centre (5, 0): factor 2
    // Measured from the centre at 5: b goes to 5 + 2 * 10 = 25 and a to 5 - 2 * 10 = -15.
    EXPECT_NEAR(b->getCoord3().x, 25, 1e-4f);
    EXPECT_NEAR(a->getCoord3().x, -15, 1e-4f);
}

TEST(PlainKinds, ReportTheirBaseKind) {
    // Each pair holds the number a figure is created by and the number it then reports, which is
    // its base's.
    for (auto [id, reported] : {std::pair{37, 7}, std::pair{39, 7}, std::pair{18, 5}}) {
        GShape* figure = GShape::createShape(id);
        ASSERT_NE(figure, nullptr) << id;
        EXPECT_EQ(figure->type(), reported) << id;
        delete figure;
    }
}

}  // namespace
