// Cutting a body of points and segments by the plane of three cutting points.
#include <gtest/gtest.h>

#include <set>

#include "Constructed.h"
#include "figcore/Lines.h"
#include "figcore/Meshes.h"
#include "figcore/Points.h"

namespace {

// The unit cube (side 100) as a body whose members are its corners and edges, and points at the
// middle of the three edges at corner 0.
struct CubeBody : figtest::Page {
    GSMesh* body = nullptr;
    GSPoint* corner[8] = {};
    GSSegLine* edge[12] = {};
    GSPolyPoint* mid[3] = {};
    GSSegLine* cut[3] = {};

    CubeBody() {
        body = add(new GSMesh);
        for (int i = 0; i < 8; ++i) corner[i] = point(100.0f * (i & 1), 100.0f * (i >> 1 & 1), 100.0f * (i >> 2 & 1));
        int n = 0;
        for (int i = 0; i < 8; ++i)
            for (int bit : {1, 2, 4})
                if (!(i & bit)) edge[n++] = segment(corner[i], corner[i | bit]);
        for (GShape* member : corner) member->setHost(body), body->addRelatingShape(member);
        for (GShape* member : edge) member->setHost(body), body->addRelatingShape(member);
        for (int k = 0; k < 3; ++k) {  // edges 0, 1, 2 start at corner 0
            auto* p = new GSPolyPoint;
            p->setParentLine(edge[k]);
            p->setStartDist(0.5f);
            mid[k] = constructed(p, {edge[k]});
        }
        for (int k = 0; k < 3; ++k) cut[k] = segment(mid[k], mid[(k + 1) % 3]);
        int id = 1;
        for (GShape* f : document.getShapeList()) f->setId(id++);
    }
    std::list<GShape*> cuttingList() const { return {cut[0], cut[1], cut[2]}; }
};

std::vector<GSSegLine*> segmentsOf(GSMesh& half) {
    std::vector<GSSegLine*> out;
    for (GShape* f : half.getRelatingList())
        if (auto* s = dynamic_cast<GSSegLine*>(f)) out.push_back(s);
    return out;
}

size_t pointsOf(GSMesh& half) {
    size_t n = 0;
    for (GShape* f : half.getRelatingList()) n += dynamic_cast<GSPoint*>(f) != nullptr;
    return n;
}

void freeHalf(GSMesh& half) {
    const std::list<GShape*> members = half.getRelatingList();
    half.clearRelating();
    std::vector<GShape*> points, others;
    for (GShape* f : members) (dynamic_cast<GSPoint*>(f) ? points : others).push_back(f);
    for (GShape* f : others) delete f;
    for (GShape* f : points) delete f;
}

}  // namespace

TEST(BodyCut, CubeCutAtACornerGivesThreePiecesAndTwelveEdges) {
    CubeBody cube;
    ASSERT_NEAR(cube.mid[0]->getCoord3().x, 50, 1e-3f);
    std::list<GShape*> cutting = cube.cuttingList();
    GSMesh a, b;
    ASSERT_EQ(cube.body->incise_Plane(cutting, &a, &b), 0);
    // The corner's side is the one with fewer edges: the three pieces from the corner to the points.
    GSMesh& small = segmentsOf(a).size() < segmentsOf(b).size() ? a : b;
    GSMesh& large = &small == &a ? b : a;
    EXPECT_EQ(segmentsOf(small).size(), 3u);
    EXPECT_EQ(segmentsOf(large).size(), 12u) << "nine whole edges and three pieces";
    EXPECT_EQ(pointsOf(small), 4u) << "the corner shared by its three pieces, and the three points";
    EXPECT_EQ(pointsOf(large), 10u) << "seven corners and the three points, each once";
    // Copies carry their originals' ids, and a point shared by several edges is one point of the half.
    std::set<int> ids;
    for (GSSegLine* s : segmentsOf(large)) {
        EXPECT_EQ(s->getHost(), &large);
        EXPECT_EQ(s->getPoint1()->getHost(), &large);
        ids.insert(s->getPoint1()->getId());
        ids.insert(s->getPoint2()->getId());
        EXPECT_FALSE(s->getPoint1()->getFuZu());
    }
    EXPECT_EQ(ids.size(), 10u);
    freeHalf(a);
    freeHalf(b);
}

TEST(BodyCut, AnEdgeBetweenTwoCuttingPointsGoesToBothHalvesSelected) {
    CubeBody cube;
    // The body also holds a segment between two of the cutting points.
    GSSegLine* chord = cube.segment(cube.mid[0], cube.mid[1]);
    chord->setHost(cube.body);
    cube.body->addRelatingShape(chord);
    std::list<GShape*> cutting = cube.cuttingList();
    GSMesh a, b;
    ASSERT_EQ(cube.body->incise_Plane(cutting, &a, &b), 0);
    for (GSMesh* half : {&a, &b}) {
        int selected = 0;
        for (GSSegLine* s : segmentsOf(*half))
            if (s->getSelected()) {
                ++selected;
                std::set<int> ends{s->getPoint1()->getId(), s->getPoint2()->getId()};
                EXPECT_EQ(ends, (std::set<int>{cube.mid[0]->getId(), cube.mid[1]->getId()}));
            }
        EXPECT_EQ(selected, 1);
    }
    freeHalf(a);
    freeHalf(b);
}

TEST(BodyCut, FailedCutsLeaveBothHalvesEmpty) {
    {  // an edge crosses the plane without a cutting point on it: the plane through three corners' edges
        CubeBody cube;
        auto* far = new GSPolyPoint;
        far->setParentLine(cube.edge[11]);
        far->setStartDist(0.5f);
        cube.constructed(far, {cube.edge[11]});
        GSSegLine* across = cube.segment(cube.mid[0], far);
        std::list<GShape*> cutting{cube.cut[0], across};
        GSMesh a, b;
        EXPECT_EQ(cube.body->incise_Plane(cutting, &a, &b), 1);
        EXPECT_TRUE(a.getRelatingList().empty());
        EXPECT_TRUE(b.getRelatingList().empty());  // what was made for them is freed (LSan)
    }
    {
        CubeBody cube;
        std::list<GShape*> two{cube.cut[0]};
        GSMesh a, b;
        EXPECT_EQ(cube.body->incise_Plane(two, &a, &b), 1) << "fewer than three cutting points";
    }
    {  // the plane of the bottom face: every other point on one side
        CubeBody cube;
        std::list<GShape*> bottom{cube.edge[0], cube.edge[1]};
        GSMesh a, b;
        EXPECT_EQ(cube.body->incise_Plane(bottom, &a, &b), 2);
        EXPECT_TRUE(a.getRelatingList().empty());
    }
}

// ---- the document's cut command ----

namespace {

// The cube's cutting segments drawn on it, as the construction commands make them: auxiliary members.
struct CubeOnPage : CubeBody {
    CubeOnPage() {
        for (GSSegLine* s : cut) {
            s->setHost(body);
            body->addRelatingShape(s);
            s->setFuZu(true);
        }
        body->setRotateMatrix(GMatrix3X3(0, -1, 0, 1, 0, 0, 0, 0, 1));
    }
    void select(std::initializer_list<GShape*> figures) {
        document.clearSelect();
        for (GShape* f : figures) f->setSelected(true, 9);
    }
    bool holds(const GShape* figure) const {
        for (GShape* f : const_cast<CubeOnPage*>(this)->document.getShapeList())
            if (f == figure) return true;
        return false;
    }
};

}  // namespace

TEST(BodyCutCommand, TheHalvesReplaceTheSolidWithItsRotation) {
    CubeOnPage cube;
    cube.select({cube.cut[0], cube.cut[1], cube.cut[2]});
    ASSERT_EQ(cube.document.incise(), 0);
    EXPECT_FALSE(cube.holds(cube.body));
    std::vector<GSMesh*> halves;
    for (GShape* f : cube.document.getShapeList())
        if (f->type() == 7) halves.push_back(static_cast<GSMesh*>(f));
    ASSERT_EQ(halves.size(), 2u);
    size_t edges = 0;
    for (GSMesh* half : halves) {
        EXPECT_EQ(half->getRotateMatrix(), GMatrix3X3(0, -1, 0, 1, 0, 0, 0, 0, 1));
        edges += segmentsOf(*half).size();
        for (GShape* member : half->getRelatingList()) EXPECT_TRUE(cube.holds(member));
    }
    EXPECT_EQ(edges, 21u);  // 3 pieces, 12 edges, and the three cutting segments in both halves
    for (GShape* f : cube.document.getShapeList()) EXPECT_FALSE(f->getSelected());
}

TEST(BodyCutCommand, NothingToCutAndFailedCutsLeaveThePage) {
    CubeOnPage cube;
    const size_t figures = cube.document.getShapeList().size();
    struct Case {
        std::vector<GShape*> selected;
        int result;
    } cases[] = {
        {{}, 3},
        {{cube.corner[0]}, 3},                  // no segment
        {{cube.cut[0]}, 1},                     // two cutting points
    };
    for (const Case& c : cases) {
        cube.document.clearSelect();
        for (GShape* f : c.selected) f->setSelected(true, 9);
        EXPECT_EQ(cube.document.incise(), c.result);
        EXPECT_EQ(cube.document.getShapeList().size(), figures);
        EXPECT_TRUE(cube.holds(cube.body));
    }
    // Segments on no solid: nothing to cut.
    GSSegLine* loose = cube.segment(cube.point(500, 0, 0), cube.point(600, 0, 0));
    cube.select({loose});
    EXPECT_EQ(cube.document.incise(), 3);
}
