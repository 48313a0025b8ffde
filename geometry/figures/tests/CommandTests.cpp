// The document's construction, measurement and face commands on small pages and on a cube: what each
// creates and wires, its result code, the host rule, and undo and redo around a command.
#include <gtest/gtest.h>

#include <cstdio>

#include <cmath>

#include "Constructed.h"
#include "StreamBytes.h"
#include "figcore/Annotations.h"
#include "figcore/GRedoUndo.h"
#include "figcore/Meshes.h"
#include "figcore/Planes.h"
#include "figcore/TextRefresh.h"

namespace {

using figtest::Page;

// Collects by dynamic_cast, so all<GSPoint> also returns points of derived classes. The result
// keeps the document's order, which lets a test take the newest figure with back(). It is a copy
// and must be fetched again after a command.
template <class T>
std::vector<T*> all(GShapeMgr& document) {
    std::vector<T*> out;
    for (GShape* f : document.getShapeList())
        if (auto* t = dynamic_cast<T*>(f)) out.push_back(t);
    return out;
}

// Compares type() exactly, unlike all(), so it tells apart kinds that share a base class.
int countKind(GShapeMgr& document, int kind) {
    int n = 0;
    for (GShape* f : document.getShapeList()) n += f->type() == kind;
    return n;
}

// Adds to the selection and clears nothing, so a test that needs a different one must deselect or
// call clearSelect first.
void select(std::initializer_list<GShape*> figures) {
    for (GShape* f : figures) f->setSelected(true);
}

std::string labelOf(const GSPoint* p) {
    return p->getLabel() ? p->getLabel()->getText() : "";
}

// What the document holds, figure by figure: the kind, a point's place and label, a text's words,
// whether it sits in a mesh.
std::string Snapshot(GShapeMgr& document) {
    // Built from values without addresses, so two states can be compared even when undo has put
    // other objects in the list. Places are rounded to two decimals, and the order of the figures
    // counts.
    std::string text;
    for (GShape* f : document.getShapeList()) {
        text += std::to_string(f->type());
        if (const auto* p = dynamic_cast<const GSPoint*>(f)) {
            const GVector3 at = p->getCoord3();
            char place[64];
            std::snprintf(place, sizeof place, "(%.2f %.2f %.2f)", at.x, at.y, at.z);
            text += place + labelOf(p);
        }
        if (const auto* t = dynamic_cast<const GSText*>(f)) text += std::string("\"") + t->getText() + "\"";
        text += f->getHost() ? "m " : " ";
    }
    return text;
}

// A cube of 8 points and 12 segments grouped into a mesh, seen straight on.
struct Cube : Page {
    std::vector<GSPoint*> corners;
    std::vector<GSSegLine*> edges;
    GSMesh* mesh = nullptr;
    Cube() {
        // The bits of the index choose the corner: bit 0 is x, bit 1 is y, bit 2 is z. Corner 5 is
        // binary 101, so (200, 100, 100).
        for (int i = 0; i < 8; ++i)
            corners.push_back(point(100 + 100 * float(i & 1), 100 + 100 * float((i >> 1) & 1), 100 * float(i >> 2)));
        // Pairs 0 to 3 walk round the face at z = 0, 4 to 7 round the one at z = 100, and 8 to 11
        // join the two. Tests rely on this order when they pick edges by index, such as edges 0 to
        // 3 for the closed loop 0-1-3-2.
        const int pairs[12][2] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}, {4, 5}, {5, 7}, {7, 6}, {6, 4}, {0, 4}, {1, 5}, {3, 7}, {2, 6}};
        for (auto& p : pairs) edges.push_back(segment(corners[size_t(p[0])], corners[size_t(p[1])]));
        mesh = new GSMesh;
        for (GShape* m : corners) join(m);
        for (GShape* m : edges) join(m);
        document.addShape(mesh, false);
    }
    // Membership is held on both sides, in the mesh's list and in the member's host, and the two
    // must be set together.
    void join(GShape* m) {
        mesh->addRelatingShape(m);
        m->setHost(mesh);
    }
};

// ---- constructions ----

TEST(Commands, DivisionPointsOnAnEdgeJoinTheCubeAndGoWithIt) {
    Cube cube;
    const size_t before = cube.document.getShapeList().size();
    select({cube.edges[0]});
    // Dividing into 4 makes the 3 inner points: the edge runs from x = 100 to 200, so they lie at
    // 125, 150 and 175. They take the cube as host, and deleteMesh below removes them with it.
    EXPECT_EQ(cube.document.CreatePointfiren(4), 0);
    const auto points = all<GSAverageSegPoint>(cube.document);
    ASSERT_EQ(points.size(), 3u);
    // The letters end at K and the first depends on the count: three points get I, J, K, while the
    // four on the full circle in the next test get H to K.
    const char* letters[] = {"I", "J", "K"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(labelOf(points[i]), letters[i]);
        EXPECT_EQ(points[i]->getColor(), GVector3(1, 1, 0));
        EXPECT_EQ(points[i]->getHost(), cube.mesh);
        EXPECT_TRUE(points[i]->getFuZu());
        EXPECT_NEAR(points[i]->getCoord3().x, 100 + 25 * float(i + 1), 1e-4f);
    }
    EXPECT_EQ(cube.document.getShapeList().size(), before + 6);  // three points and their labels
    cube.document.deleteMesh(cube.mesh);
    EXPECT_TRUE(all<GSAverageSegPoint>(cube.document).empty());
}

TEST(Commands, DivisionPointsOnCircles) {
    Page page;
    GSCircle* bound = page.circle(page.point(300, 300), page.point(350, 300));
    GSCircle* free = page.circle(GVector3(100, 100, 0), 20);
    free->setArcAngle(GSCircle::kFullTurn);
    free->calGPoints();
    bound->setSelected(true);
    // For 4 parts the circle bound to two points gets 3 new points, while the free full circle
    // below gets 4, which makes 7 in all.
    EXPECT_EQ(page.document.CreatePointfiren(4), 0);
    auto points = all<GSAverageCirclePoint>(page.document);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(labelOf(points[0]), "I");
    EXPECT_EQ(labelOf(points[2]), "K");
    bound->setSelected(false);
    free->setSelected(true);
    page.document.CreatePointfiren(4);
    points = all<GSAverageCirclePoint>(page.document);
    ASSERT_EQ(points.size(), 7u);
    EXPECT_EQ(labelOf(points[3]), "H");
    EXPECT_EQ(labelOf(points[6]), "K");
}

TEST(Commands, PerpendicularOffAndOnTheLine) {
    Page page;
    GSSegLine* line = page.segment(page.point(0, 0), page.point(100, 0));
    GSPoint* off = page.point(50, 40);
    select({line, off});
    EXPECT_EQ(page.document.CreatePlumbPointline(), 0);
    ASSERT_EQ(all<GSPlumbPLPoint>(page.document).size(), 1u);
    GSPlumbPLPoint* foot = all<GSPlumbPLPoint>(page.document)[0];
    EXPECT_EQ(foot->type(), 26);
    // (50, 40) drops straight onto the x axis at (50, 0). The new segment runs from this foot to
    // the selected point, in that order.
    EXPECT_NEAR(foot->getCoord3().x, 50, 1e-4f);
    EXPECT_NEAR(foot->getCoord3().y, 0, 1e-4f);
    EXPECT_EQ(labelOf(foot), "P");
    GSSegLine* drop = all<GSSegLine>(page.document).back();
    EXPECT_EQ(drop->getPoint1(), foot);
    EXPECT_EQ(drop->getPoint2(), off);

    Page onPage;
    GSSegLine* carrier = onPage.segment(onPage.point(0, 0), onPage.point(100, 0));
    // Half a unit off still counts as lying on the line. The command then makes two new end
    // points, told apart by the values 0 and 1, and a segment between them instead of a foot.
    GSPoint* on = onPage.point(50, 0.5f);
    select({carrier, on});
    EXPECT_EQ(onPage.document.CreatePlumbPointline(), 0);
    const auto ends = all<GSPlumbPLPoint2>(onPage.document);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0]->getZhenVal(), 0);
    EXPECT_EQ(ends[1]->getZhenVal(), 1);
    GSSegLine* perpendicular = all<GSSegLine>(onPage.document).back();
    EXPECT_EQ(perpendicular->getPoint1(), ends[0]);
    EXPECT_EQ(perpendicular->getPoint2(), ends[1]);
    on->setSelected(false);
    EXPECT_EQ(onPage.document.CreatePlumbPointline(), 1);  // no point
}

TEST(Commands, RightAngleMarkOnAnLAndOnCrossingSegments) {
    Page page;
    GSPoint* corner = page.point(100, 100);
    GSSegLine* a = page.segment(corner, page.point(200, 100));
    GSSegLine* b = page.segment(corner, page.point(100, 200));
    select({a, b});
    // Counted before the command, so that the later comparison proves the shared corner was reused
    // as the vertex.
    const size_t points = all<GSPoint>(page.document).size();
    EXPECT_EQ(page.document.CreateFlagAngle(20), 0);
    ASSERT_EQ(all<GSPlumbFlagLine>(page.document).size(), 1u);
    EXPECT_EQ(all<GSPlumbFlagLine>(page.document)[0]->getPoint0(), corner);
    EXPECT_EQ(all<GSPoint>(page.document).size(), points);  // no new point

    // These segments cross at (50, 50) without sharing a point, so the command creates the
    // crossing point and makes it the vertex of the mark.
    Page crossing;
    GSSegLine* c = crossing.segment(crossing.point(0, 0), crossing.point(100, 100));
    GSSegLine* d = crossing.segment(crossing.point(0, 100), crossing.point(100, 0));
    select({c, d});
    EXPECT_EQ(crossing.document.CreateFlagAngle(20), 0);
    const auto crossings = all<GSSegSegPoint>(crossing.document);
    ASSERT_EQ(crossings.size(), 1u);
    EXPECT_EQ(labelOf(crossings[0]), "P");
    EXPECT_NEAR(crossings[0]->getCoord3().x, 50, 1e-4f);
    ASSERT_EQ(all<GSPlumbFlagLine>(crossing.document).size(), 1u);
    EXPECT_EQ(all<GSPlumbFlagLine>(crossing.document)[0]->getPoint0(), crossings[0]);

    Page parallel;
    select({parallel.segment(parallel.point(0, 0), parallel.point(100, 0)),
            parallel.segment(parallel.point(0, 10), parallel.point(100, 10))});
    // Parallel lines give no vertex, so nothing is created, yet the code is 0: a caller cannot
    // tell from it that a mark was made.
    EXPECT_EQ(parallel.document.CreateFlagArc(20), 0);
    EXPECT_TRUE(all<GSFlagLine>(parallel.document).empty());
    EXPECT_TRUE(all<GSSegSegPoint>(parallel.document).empty());
}

TEST(Commands, LinePlaneCrossingsPairOneWithEvery) {
    Page page;
    figtest::TestPlane* ground = page.add(new figtest::TestPlane);
    figtest::TestPlane* upper = page.add(new figtest::TestPlane);
    // The offset enters as z + d = 0, so -50 puts this plane at z = 50. The segments start at z =
    // 100, above both planes, so the crossings lie on their extension.
    upper->d = -50;
    GSSegLine* s = page.segment(page.point(10, 10, 100), page.point(10, 10, 200));
    GSSegLine* t = page.segment(page.point(20, 10, 100), page.point(20, 10, 200));
    select({s, t, ground, upper});
    EXPECT_EQ(page.document.CreateIntersectLineplane(), 0);
    EXPECT_TRUE(all<GSLPPoint>(page.document).empty());  // two of both
    t->setSelected(false);
    // One line and two planes give one point for each plane, in the order of the planes: z = 0 for
    // the ground, then z = 50.
    EXPECT_EQ(page.document.CreateIntersectLineplane(), 0);
    const auto points = all<GSLPPoint>(page.document);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[0]->getCoord3().z, 0, 1e-4f);
    EXPECT_NEAR(points[1]->getCoord3().z, 50, 1e-4f);
    GSSegLine* flat = page.segment(page.point(0, 0, 5), page.point(100, 0, 5));
    EXPECT_EQ(page.document.addIntersectLineplane(flat, ground), nullptr);
}

TEST(Commands, QuirksKept) {
    Page page;
    GSSegLine* s = page.segment(page.point(0, 0), page.point(100, 0));
    GSCircle* c = page.circle(GVector3(50, 0, 0), 20);
    select({s, c});
    const size_t before = page.document.getShapeList().size();
    EXPECT_EQ(page.document.CreateIntersectLineline(), 0);  // a circle: nothing, still 0
    EXPECT_EQ(page.document.addIntersectSegLineCircle(s, c), nullptr);
    EXPECT_EQ(page.document.addIntersectCircleCircle(c, c), nullptr);
    EXPECT_EQ(page.document.getShapeList().size(), before);
    c->setSelected(false);
    // With the segment alone the code is 1. The 0 above says that two figures were selected, not
    // that a point was made.
    EXPECT_EQ(page.document.CreateIntersectLineline(), 1);
    EXPECT_EQ(page.document.CreateAnglefire(), 1);
}

TEST(Commands, BisectorParallelNormalCirclesAndCentres) {
    Page page;
    GSPoint *v = page.point(100, 100), *a = page.point(200, 100), *b = page.point(100, 200);
    GSSegLine* va = page.segment(v, a);
    GSSegLine* vb = page.segment(v, b);
    select({va, vb});
    EXPECT_EQ(page.document.CreateAnglefire(), 0);
    ASSERT_EQ(all<GSHalfAnglePoint>(page.document).size(), 1u);
    EXPECT_EQ(all<GSSegLine>(page.document).back()->getSegLineType(), 1);  // a ray without side AB
    // This side is not selected; the command finds it in the document. Without it the bisector
    // went through a half-angle point as line type 1, with it the other point class is used and
    // the type is 2.
    page.segment(a, b);
    EXPECT_EQ(page.document.CreateAnglefire(), 0);
    ASSERT_EQ(all<GSLineAnglePoint>(page.document).size(), 1u);
    EXPECT_EQ(all<GSSegLine>(page.document).back()->getSegLineType(), 2);
    EXPECT_EQ(page.document.CreatePPRCircle(), 0);
    EXPECT_EQ(countKind(page.document, 48), 1);
    EXPECT_EQ(page.document.CreateThirdCircle(), 0);
    EXPECT_EQ(countKind(page.document, 64), 1);
    EXPECT_EQ(countKind(page.document, 88), 1);
    page.document.CreateNormalLine();
    EXPECT_EQ(countKind(page.document, 49), 1);
    page.document.clearSelect();
    GSPoint* p = page.point(0, 50);
    select({va, p});
    EXPECT_EQ(page.document.CreateLineParallel(), 0);
    ASSERT_EQ(all<GSParallelPoint>(page.document).size(), 1u);
    EXPECT_EQ(page.document.CreateAddpointCenter(), 0);
    EXPECT_EQ(page.document.getShapeList().back()->type(), 3);  // the new point's label
    EXPECT_EQ(page.document.CreateCenterpoint(), 0);             // nothing has a host
    page.document.clearSelect();
    select({p});
    EXPECT_EQ(page.document.CreatePlumbPointplane(), 1);
    EXPECT_EQ(page.document.CreatePersPoint(), 0);
}

TEST(Commands, CentreOfTheCube) {
    Cube cube;
    // One selected edge is enough to name its solid. The centre is the middle of the whole cube:
    // (100 + 200) / 2 = 150 in x and y, (0 + 100) / 2 = 50 in z.
    select({cube.edges[3]});
    EXPECT_EQ(cube.document.CreateCenterpoint(), 1);
    // Two from the end, because the label of the new point follows it in the list.
    auto* centre = dynamic_cast<GSPoint*>(*std::prev(cube.document.getShapeList().end(), 2));
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->getCoord3(), GVector3(150, 150, 50));
    EXPECT_EQ(centre->getHost(), cube.mesh);
    EXPECT_FALSE(centre->getFuZu());
}

// ---- faces ----

TEST(Commands, PolygonFaceFromAClosedChain) {
    Page page;
    GSPoint *a = page.point(0, 0), *b = page.point(100, 0), *c = page.point(0, 100), *d = page.point(100, 100);
    GSSegLine* ab = page.segment(a, b);
    GSSegLine* ca = page.segment(c, a);
    GSSegLine* bc = page.segment(b, c);
    // The code tells what the selection was like: 1 for nothing selected, 2 for segments that do
    // not close, 3 for a face that already exists, 0 for success.
    EXPECT_EQ(page.document.createPolyPlane(GVector3(1, 0, 0)), 1);
    // Given out of order on purpose: the command chains the segments by their shared ends into A,
    // B, C.
    select({ab, ca, bc});
    EXPECT_EQ(page.document.createPolyPlane(GVector3(1, 0, 0)), 0);
    const auto faces = all<GSPolyPlane>(page.document);
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_EQ(faces[0]->getPointList(), (std::vector<GSPoint*>{a, b, c}));
    EXPECT_EQ(faces[0]->getUVList(), (std::vector<GVector2>{{0, 1}, {1, 1}, {1, 0.5f}}));
    EXPECT_TRUE(faces[0]->getFuZu());
    EXPECT_EQ(faces[0]->getColor(), GVector3(1, 0, 0));
    // The edges lose their permission to be changed once a face rests on them.
    for (GSSegLine* edge : {ab, ca, bc}) EXPECT_FALSE(edge->getEnableChanged());
    EXPECT_EQ(page.document.createPolyPlane(GVector3(1, 0, 0)), 3);
    page.document.clearSelect();
    select({ab, page.segment(c, d)});
    EXPECT_EQ(page.document.createPolyPlane(GVector3(1, 0, 0)), 2);
    // A quad ABDC beside the triangle ABC is a face of its own.
    page.document.clearSelect();
    // The chain closes as A-B, B-D, D-C, C-A. Two of these edges also bound the triangle, so a
    // face is recognised by its whole set of corners, not by a shared edge.
    select({ab, page.segment(b, d), page.segment(d, c), ca});
    EXPECT_EQ(page.document.createPolyPlane(GVector3(0, 1, 0)), 0);
    EXPECT_EQ(all<GSPolyPlane>(page.document).size(), 2u);
    EXPECT_FALSE(page.document.checkInPlane(nullptr, {a, b}));
}

TEST(Commands, CircleFacesAndTheirHosts) {
    Cube cube;
    const GVector3 colour(0, 0.5f, 1);
    EXPECT_EQ(cube.document.createCirclePlane(colour, 1), 1);
    EXPECT_EQ(cube.document.createCircleBackPlane(colour, 2), 1);
    EXPECT_EQ(cube.document.createCircleCirclePlane(colour), 1);
    EXPECT_EQ(cube.document.createPointCirclePlane(colour), 1);
    GSCircle* rim = cube.circle(GVector3(150, 150, 0), 50);
    GSCircle* lid = cube.circle(GVector3(150, 150, 100), 50);
    // The rim joins the cube and the lid does not, which shows where a face gets its host: from
    // the circle it is built on. The disc on the rim belongs to the cube, the strip on the lid to
    // nothing.
    cube.join(rim);
    GSPoint* apex = cube.point(150, 150, 200);
    select({rim, lid, cube.edges[0], apex});
    EXPECT_EQ(cube.document.createCirclePlane(colour, 1), 0);
    auto* disc = dynamic_cast<GSArcPlane*>(cube.document.getShapeList().back());
    ASSERT_NE(disc, nullptr);
    EXPECT_EQ(disc->getPtrCircle(), rim);
    EXPECT_EQ(disc->getFillType(), 1);
    EXPECT_EQ(disc->getHost(), cube.mesh);
    EXPECT_TRUE(disc->getFuZu());
    EXPECT_EQ(disc->getColor(), colour);
    EXPECT_EQ(cube.document.createCircleBackPlane(colour, 3), 0);  // the circle 19 last selected: the lid
    auto* strip = dynamic_cast<GSArcLinePlane*>(cube.document.getShapeList().back());
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->getPtrCircle(), lid);
    EXPECT_EQ(strip->getHost(), nullptr);  // the lid is in no solid
    EXPECT_EQ(cube.document.createCircleCirclePlane(colour), 0);
    auto* side = dynamic_cast<GSArcArcPlane*>(cube.document.getShapeList().back());
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(side->getPtrCircle1(), rim);
    EXPECT_EQ(side->getPtrCircle2(), lid);
    EXPECT_EQ(cube.document.createPointCirclePlane(colour), 0);
    auto* cone = dynamic_cast<GSPointArcPlane*>(cube.document.getShapeList().back());
    ASSERT_NE(cone, nullptr);
    EXPECT_EQ(cone->getPtrPt(), apex);
    // The cone is built on the lid, so the lid must carry it in its own list of dependent figures.
    const std::list<GShape*>& hanging = lid->getRelatingList();
    EXPECT_NE(std::find(hanging.begin(), hanging.end(), cone), hanging.end());
}

TEST(Commands, ExistingFaceJoinsTheSolidThatChecksForIt) {
    Cube cube;
    select({cube.edges[0], cube.edges[1], cube.edges[2], cube.edges[3]});
    ASSERT_EQ(cube.document.createPolyPlane(GVector3(1, 1, 1)), 0);
    GSPolyPlane* face = all<GSPolyPlane>(cube.document)[0];
    cube.mesh->deleteParentRelating(face);  // the face leaves the cube
    EXPECT_EQ(face->getHost(), nullptr);
    auto* other = new GSMesh;
    cube.document.addShape(other, false);
    // The corners are given as a walk round the face, 0-1-3-2, since 1 and 3 are neighbours and 1
    // and 2 are not. The call does more than answer: the face it finds without a host joins the
    // mesh passed in.
    EXPECT_TRUE(cube.document.checkInPlane(other, {cube.corners[0], cube.corners[1], cube.corners[3], cube.corners[2]}));
    EXPECT_EQ(face->getHost(), other);
}

TEST(Commands, AFaceStaysInItsSolidWhenACornerGoes) {
    Cube cube;
    select({cube.edges[0], cube.edges[1], cube.edges[2], cube.edges[3]});
    ASSERT_EQ(cube.document.createPolyPlane(GVector3(1, 1, 1)), 0);
    GSPolyPlane* face = all<GSPolyPlane>(cube.document)[0];
    cube.mesh->addRelatingShape(face);
    face->setHost(cube.mesh);
    cube.document.deleteShape(cube.corners[0]);
    // A quad without one corner is still a triangle, so the face survives with 3 points and keeps
    // its host.
    EXPECT_EQ(face->getHost(), cube.mesh);
    EXPECT_EQ(face->getPointList().size(), 3u);
    // The mesh's list holds plain pointers, so the deleted face has to be taken out of it. Below,
    // its address is compared but not followed.
    cube.document.deleteShape(face);  // its solid forgets it
    const std::list<GShape*>& members = cube.mesh->getRelatingList();
    EXPECT_EQ(std::find(members.begin(), members.end(), face), members.end());
}

// ---- measurement labels ----

TEST(Commands, MeasurementLabelsAreWiredAndPlaced) {
    Page page;
    GSPoint *a = page.point(100, 100), *b = page.point(300, 100), *c = page.point(100, 300);
    GSSegLine* ab = page.segment(a, b);
    GSSegLine* ac = page.segment(a, c);
    GSCircle* circle = page.circle(GVector3(500, 500, 0), 10);
    select({a, ab, ac, circle});
    EXPECT_EQ(page.document.CalCoord(), 0);
    auto* coord = dynamic_cast<GSCoordTxt*>(page.document.getShapeList().back());
    ASSERT_NE(coord, nullptr);
    EXPECT_EQ(coord->getFirstShape(), nullptr);  // no origin point set
    EXPECT_EQ(coord->getSecondShape(), a);
    EXPECT_EQ(coord->getRect().left, 100);
    EXPECT_EQ(page.document.CalLength(), 0);
    const auto lengths = all<GSDistTxt>(page.document);
    ASSERT_EQ(lengths.size(), 2u);  // the circle gets none
    EXPECT_EQ(lengths[0]->getFirstShape(), ab);
    EXPECT_EQ(lengths[0]->getRect().left, 200);
    // The label starts at the midpoint of ab, (200, 100), and is centred there in height, so the
    // expected top is worked out from the rectangle's own height.
    const RECT r = lengths[0]->getRect();
    EXPECT_EQ(r.top, 100 - (r.bottom - r.top) / 2);
    EXPECT_EQ(page.document.CalAngle(), 0);
    auto* angle = all<GSAngleTxt>(page.document)[0];
    EXPECT_EQ(angle->getRect().left, 100);  // at the crossing A
    EXPECT_EQ(angle->getSecondShape(), ac);
    // Parallel lines: the fixed anchor (100, 100).
    Page parallel;
    GSSegLine* p = parallel.segment(parallel.point(0, 0), parallel.point(10, 0));
    GSSegLine* q = parallel.segment(parallel.point(0, 50), parallel.point(10, 50));
    auto* label = dynamic_cast<GSCalTxt*>(parallel.document.addCalAngle(p, q));
    EXPECT_EQ(label->getRect().left, 100);
    // Area: at the face's centre, in units of the unit line when there is one.
    auto* face = new GSPolyPlane;
    // A face built by hand needs both links: the corner in the face's list, and the face in the
    // corner's list of dependent figures.
    for (GSPoint* corner : {a, b, c}) {
        face->addPoint(corner, GVector2(0, 0));
        corner->addRelatingShape(face);
    }
    page.document.addShape(face, false);
    // Set before CalArea, because the new label takes the unit line as its second figure.
    page.document.setAxisLine0(ab);
    page.document.clearSelect();
    face->setSelected(true);
    EXPECT_EQ(page.document.CalArea(), 0);
    auto* area = all<GSAreaTxt>(page.document)[0];
    EXPECT_EQ(area->getFirstShape(), face);
    EXPECT_EQ(area->getSecondShape(), ab);
    // The centre is the mean of the corners, (100 + 300 + 100) / 3 = 166.67 in x, cut to a whole
    // pixel.
    EXPECT_EQ(area->getRect().left, 166);
    // The label composes its own text: the face's area in square units of the unit line.
    EXPECT_GT(area->getCalValue(), 0.0f);
    EXPECT_EQ(std::string(area->getText()), figcore::composedText("%3.2f", double(area->getCalValue())));
    const std::string bytes = writtenBytes([&](HANDLE f) { page.document.writeFile(f, 50); });
    EXPECT_FALSE(bytes.empty());
    page.document.deleteShape(face);
    // The label outlives its face and must let go of the pointer to it.
    EXPECT_EQ(area->getFirstShape(), nullptr);
}

// The page's texts come back too: a corner's label and a length label, both there before the first
// snapshot.
TEST(Commands, UndoAndRedoAroundACommand) {
    Cube cube;
    auto* name = cube.add(new GSText);
    name->setText("A");
    cube.corners[0]->setLabel(name);
    select({cube.edges[5]});
    cube.document.CalLength();
    cube.document.clearSelect();
    GRedoUndo* undo = cube.document.getUndoRedo();
    const std::string before = Snapshot(cube.document);
    // These two checks guard the comparisons below: if the texts were missing here already, a
    // document that lost them on undo would still compare equal.
    ASSERT_NE(before.find("(100.00 100.00 0.00)A"), std::string::npos);
    ASSERT_NE(before.find("44\"2.00\""), std::string::npos);
    select({cube.edges[0], cube.edges[1], cube.edges[2], cube.edges[3]});
    // The state is saved before each of the two commands, so one unDo goes back across one
    // command.
    undo->copyAllTooplist(true);
    ASSERT_EQ(cube.document.createPolyPlane(GVector3(1, 0, 0)), 0);
    cube.document.clearSelect();
    const std::string plane = Snapshot(cube.document);
    select({cube.edges[8]});
    undo->copyAllTooplist(true);
    cube.document.CreatePointfiren(2);
    const std::string after = Snapshot(cube.document);
    ASSERT_NE(plane, before);
    ASSERT_NE(after, plane);
    // Going back may replace the figures, so from here on the test looks them up in the document
    // and uses none of the corner or edge pointers kept in the cube.
    ASSERT_TRUE(undo->unDo());
    EXPECT_TRUE(all<GSAverageSegPoint>(cube.document).empty());
    EXPECT_EQ(Snapshot(cube.document), plane);
    ASSERT_TRUE(undo->unDo());
    EXPECT_TRUE(all<GSPolyPlane>(cube.document).empty());
    EXPECT_EQ(Snapshot(cube.document), before);
    ASSERT_TRUE(undo->reDo());
    EXPECT_EQ(Snapshot(cube.document), plane);
    ASSERT_TRUE(undo->reDo());
    EXPECT_EQ(all<GSAverageSegPoint>(cube.document).size(), 1u);
    EXPECT_EQ(all<GSPolyPlane>(cube.document).size(), 1u);
    EXPECT_EQ(Snapshot(cube.document), after);
}

}  // namespace
