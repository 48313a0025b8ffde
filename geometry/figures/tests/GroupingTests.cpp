// Grouping the selection into solids: pyramids and prisms recognised from the selected points with
// their faces and the missing edges, plain groups and their results, dissolving solids, and the
// grouped solids through save, reopen and undo.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "Constructed.h"
#include "PageStream.h"
#include "StreamBytes.h"
#include "figcore/Axes.h"
#include "figcore/GRedoUndo.h"
#include "figcore/Poles.h"

namespace {

// Keeps the order of the document's list, so tests can index the result by the order figures were
// added. The cast is unchecked: kind must be the type number that T reports, or the pointers are
// wrong.
template <class T>
std::vector<T*> all(GShapeMgr& document, int kind) {
    std::vector<T*> out;
    for (GShape* f : document.getShapeList())
        if (f->type() == kind) out.push_back(static_cast<T*>(f));
    return out;
}

// Squares in the x-z plane at a given y, seen straight on; y grows downwards, so the top ring has the
// smaller y.
struct Ground : figtest::Page {
    // With fewer corners than four it gives the first ones of the square, so 3 makes a
    // right-angled corner and 1 a lone point. The wobble moves corner 1 alone: square(200, 4, 5)
    // has y values 200, 205, 200, 200.
    std::vector<GSPoint*> square(float y, int corners = 4, float wobble = 0) {
        const float xz[4][2] = {{100, 0}, {200, 0}, {200, 100}, {100, 100}};
        std::vector<GSPoint*> ring;
        for (int i = 0; i < corners; ++i) ring.push_back(point(xz[i][0], y + (i == 1 ? wobble : 0), xz[i][1]));
        return ring;
    }
    // The index wraps, so four points give sides 0-1, 1-2, 2-3 and 3-0, and sides[i] starts at
    // ring[i].
    std::vector<GSSegLine*> loop(const std::vector<GSPoint*>& ring) {
        std::vector<GSSegLine*> sides;
        for (size_t i = 0; i < ring.size(); ++i) sides.push_back(segment(ring[i], ring[(i + 1) % ring.size()]));
        return sides;
    }
    // Takes in whatever the document holds at the time, including the solids, faces and edges that
    // an earlier grouping added.
    void selectAll() {
        for (GShape* f : document.getShapeList()) f->setSelected(true);
    }
    // The whole page in stream version 50, used to compare two states of a page byte for byte.
    std::string bytes() { return writtenBytes([&](HANDLE f) { document.writeFile(f, 50); }); }
};

// The squares have sides of 100 and diagonals of about 141.4, so this holds for neighbouring
// corners and fails for opposite ones.
bool adjacent(const GSPoint* p, const GSPoint* q) {
    return std::abs((p->getCoord3() - q->getCoord3()).Length() - 100) < 1e-3;
}

TEST(Grouping, ASquareAndAnApexMakeAPyramid) {
    Ground page;
    std::vector<GSPoint*> base = page.square(200);
    // The base edges enter the list before the grouping runs, so they hold indices 0 to 3 among
    // the segments.
    page.loop(base);
    // At y = 100 the apex lies above the base at y = 200, which is why it is expected among the
    // upper points.
    GSPoint* apex = page.point(150, 100, 50);
    page.selectAll();
    // The flag asks for a pole to be recognised; the result 0 means that one was made.
    ASSERT_EQ(page.document.GroupMesh(true), 0);
    std::vector<GSPole*> poles = all<GSPole>(page.document, 42);
    ASSERT_EQ(poles.size(), 1u);
    GSPole* pole = poles[0];
    EXPECT_EQ(pole->getLinNum(), 4);
    EXPECT_EQ(pole->getUpPoints(), std::vector<GSPoint*>{apex});
    const std::vector<GSPoint*>& ring = pole->getDownPoints();
    ASSERT_EQ(ring.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(adjacent(ring[i], ring[(i + 1) % 4])) << i;  // in turn round
    const std::vector<GSPolyPlane*> faces = all<GSPolyPlane>(page.document, 34);
    // One base quad and four side triangles.
    ASSERT_EQ(faces.size(), 5u);
    size_t triangles = 0;
    for (GSPolyPlane* face : faces) {
        EXPECT_EQ(face->getHost(), pole);
        EXPECT_FALSE(face->getFuZu());
        EXPECT_EQ(face->getPlaneShowType(), 3);
        triangles += face->getPointList().size() == 3;
    }
    EXPECT_EQ(triangles, 4u);
    // Four new edges from the apex; the base ring was selected, so none is made twice.
    const std::vector<GSSegLine*> edges = all<GSSegLine>(page.document, 17);
    ASSERT_EQ(edges.size(), 8u);
    // New segments are appended to the list, so the made edges are the ones after the four
    // selected sides.
    for (size_t i = 4; i < 8; ++i) {
        EXPECT_EQ(edges[i]->getPoint1(), apex);
        EXPECT_EQ(edges[i]->getHost(), pole);
    }
    // Grouping the same figures again makes no second face.
    page.selectAll();
    // Everything is selected now, the first pole and its faces included. The counts below must
    // stay the same, with one pole in the list rather than two.
    ASSERT_EQ(page.document.GroupMesh(true), 0);
    EXPECT_EQ(all<GSPolyPlane>(page.document, 34).size(), 5u);
    EXPECT_EQ(all<GSSegLine>(page.document, 17).size(), 8u);
    ASSERT_EQ(all<GSPole>(page.document, 42).size(), 1u);
    // The hosts are checked by type and not against the earlier pointer, because the regrouping
    // may have replaced the pole.
    for (GSPolyPlane* face : all<GSPolyPlane>(page.document, 34)) EXPECT_EQ(face->getHost()->type(), 42);
}

TEST(Grouping, TwoLevelSquaresMakeAPrism) {
    Ground page;
    // The declarators run left to right, so the top ring's points come first in the document.
    std::vector<GSPoint*> top = page.square(100), bottom = page.square(200);
    // Both rings are closed before grouping, which puts eight segments ahead of any that the
    // grouping adds.
    page.loop(top);
    page.loop(bottom);
    page.selectAll();
    ASSERT_EQ(page.document.GroupMesh(true), 0);
    GSPole* pole = all<GSPole>(page.document, 42).at(0);
    EXPECT_EQ(pole->getLinNum(), 4);
    ASSERT_EQ(pole->getUpPoints().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const GVector3 up = pole->getUpPoints()[i]->getCoord3(), down = pole->getDownPoints()[i]->getCoord3();
        // Exact comparison is fine here, since both rings take x and z from the same table in
        // square.
        EXPECT_EQ(up.x, down.x) << i;  // the rings correspond corner for corner
        EXPECT_EQ(up.z, down.z) << i;
    }
    size_t quads = 0;
    // Adds one for each four-cornered face: the two rings and four sides make six.
    for (GSPolyPlane* face : all<GSPolyPlane>(page.document, 34)) quads += face->getPointList().size() == 4;
    EXPECT_EQ(quads, 6u);
    const std::vector<GSSegLine*> edges = all<GSSegLine>(page.document, 17);
    ASSERT_EQ(edges.size(), 12u);  // four upright edges; the rings' edges are the selected ones
    // The added edges start on the upper ring, whose y is 100.
    for (size_t i = 8; i < 12; ++i) EXPECT_EQ(edges[i]->getPoint1()->getCoord3().y, 100);
}

TEST(Grouping, ResultsAndThePlainGroup) {
    // The corner counts and the wobble describe the input; result is what GroupMesh returns and
    // made is the type of solid left behind.
    struct Case {
        const char* name;
        int topCorners, bottomCorners;
        float wobble;
        bool pole;
        int result;
        int made;  // 0 nothing, 7 plain group, 42 pole
    };
    // A non-zero result does not mean that nothing happened. With several points, the refusals 1
    // (one level), 2 (ring off level) and 3 (corners that fit no pole) still leave a plain group;
    // a single point leaves nothing.
    const Case cases[] = {
        {"4 and 3 corners fit no pole", 3, 4, 0, true, 3, 7},
        {"a ring off level by 5", 4, 4, 5, true, 2, 7},
        {"a ring within 2 is level", 4, 4, 1.5f, true, 0, 42},
        {"one level only", 0, 4, 0, true, 1, 7},
        {"a single point: nothing", 0, 1, 0, true, 1, 0},
        {"a plain group when asked", 4, 4, 0, false, 0, 7},
        {"two and two corners", 2, 2, 0, true, 3, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ground page;
        // No sides are drawn in this test, so the recognition has just the points to go by.
        if (c.topCorners) page.square(100, c.topCorners);
        page.square(200, c.bottomCorners, c.wobble);
        page.selectAll();
        EXPECT_EQ(page.document.GroupMesh(c.pole), c.result);
        int solids = 0;
        for (GShape* f : page.document.getShapeList()) {
            // Main type 4 covers plain groups and poles alike, so the count catches a second solid
            // of either sort.
            if (f->maintype() != 4) continue;
            ++solids;
            EXPECT_EQ(f->type(), c.made);
            if (c.made == 7) {
                // A plain group relates to exactly the selected points: 3 + 4 = 7 in the first
                // case.
                EXPECT_EQ(f->getRelatingList().size(), size_t(c.topCorners + c.bottomCorners));
            }
        }
        // When nothing should be made the type check above has no solid to look at, so this count
        // is what decides the case.
        EXPECT_EQ(solids, c.made ? 1 : 0);
    }
}

TEST(Grouping, AnAxisLineMakesAnAxisMeshCentredOnItsStart) {
    Ground page;
    GSPoint* origin = page.point(100, 100);
    GSPoint* end = page.point(300, 100);
    auto* line = new GSAxisLine;
    line->setPoint1(origin);
    line->setPoint2(end);
    page.add(line, {origin, end});
    page.selectAll();
    // No pole is asked for, yet an axis line in the selection gives an axis mesh and not a plain
    // group.
    EXPECT_EQ(page.document.GroupMesh(false), 0);
    // The made system is expected at the end of the list, after the figures it was made from.
    auto* system = dynamic_cast<GSAxisMesh*>(page.document.getShapeList().back());
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getCenterPoint(), origin);
    EXPECT_EQ(line->getHost(), system);
}

TEST(Grouping, DissolvingTakesTheSolidAndItsGridAndLeavesTheMembers) {
    Ground page;
    std::vector<GSPoint*> base = page.square(200);
    std::vector<GSSegLine*> sides = page.loop(base);
    page.point(150, 100, 50);
    page.selectAll();
    ASSERT_EQ(page.document.GroupMesh(true), 0);
    const size_t before = page.document.getShapeList().size();
    // One selected member must be enough to find the solid to dissolve, so the rest of the
    // selection is dropped first.
    page.document.clearSelect();
    sides[1]->setSelected(true);
    EXPECT_EQ(page.document.FireMesh(), 0);
    // Just the pole leaves the list; the faces and edges made with it stay as loose figures.
    EXPECT_EQ(page.document.getShapeList().size(), before - 1);
    for (GShape* f : page.document.getShapeList()) {
        EXPECT_NE(f->maintype(), 4);
        // A host still set here would point at the solid that was removed.
        EXPECT_EQ(f->getHost(), nullptr);
    }

    Ground axes;
    // This system is put together by hand, without GroupMesh, so that it has a grid and a single
    // member.
    auto* system = axes.add(new GSAxisMesh);
    auto* grid = axes.add(new GSAxisGrid);
    system->setGrid(grid);
    GSPoint* member = axes.point(1, 1);
    // The link is held at both ends, so the relating list and the host are both set.
    system->addRelatingShape(member);
    member->setHost(system);
    member->setSelected(true);
    axes.document.FireMesh();
    // The system and its grid both go, though the member alone was selected.
    EXPECT_EQ(axes.document.getShapeList(), std::list<GShape*>{member});
}

TEST(Grouping, RingTextureCoordinatesAndSeededColours) {
    const std::vector<GVector2> uvs = GShapeMgr::ringUVs(4);
    ASSERT_EQ(uvs.size(), 4u);
    // The corners lie at distance 1 from the middle of the texture, so they fall outside 0 to 1:
    // uvs[0].x is about -0.207 and uvs[1].x about 1.207.
    for (const GVector2& uv : uvs) EXPECT_NEAR((uv - GVector2(0.5f, 0.5f)).Length(), 1.0f, 1e-5);  // kept
    EXPECT_NEAR(uvs[0].x, 0.5f - std::sqrt(0.5f), 1e-5);
    EXPECT_NEAR(uvs[1].x, 0.5f + std::sqrt(0.5f), 1e-5);  // a quarter turn on
    // Builds the same pyramid on a fresh page on each call, so the random sequence is the one
    // thing that could change the face colours.
    auto colours = [] {
        Ground page;
        page.loop(page.square(200));
        page.point(150, 100, 50);
        page.selectAll();
        // Seeded right before the grouping, so that no earlier use of rand shifts the sequence the
        // colours are drawn from.
        std::srand(11);
        page.document.GroupMesh(true);
        std::vector<GVector3> out;
        for (GSPolyPlane* face : all<GSPolyPlane>(page.document, 34)) out.push_back(face->getColor());
        return out;
    };
    const std::vector<GVector3> first = colours();
    EXPECT_EQ(colours(), first);
    for (const GVector3& c : first)
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(c[i] >= 0 && c[i] < 1) << i;
}

TEST(Grouping, PyramidAndPrismSurviveSaveReopenAndUndo) {
    for (bool prism : {false, true}) {
        SCOPED_TRACE(prism);
        Ground page;
        page.loop(page.square(200));
        if (prism)
            page.loop(page.square(100));
        else
            page.point(150, 100, 50);
        GRedoUndo* undo = page.document.getUndoRedo();
        // Taken before the selection and the grouping; the undo below has to bring back exactly
        // these bytes.
        const std::string loose = page.bytes();
        // The undo step must be recorded before the grouping changes the page, because unDo
        // returns to the state stored here.
        undo->copyAllTooplist(true);
        page.selectAll();
        ASSERT_EQ(page.document.GroupMesh(true), 0);
        const std::string grouped = page.bytes();

        GShapeMgr reread;
        ASSERT_TRUE(figtest::readPage(reread, grouped));
        // Writing the reread page again must give the same bytes, so nothing is lost or renumbered
        // on the way.
        EXPECT_EQ(figtest::pageBytes(reread), grouped);
        GSPole* pole = all<GSPole>(reread, 42).at(0);
        EXPECT_EQ(pole->getDownPoints().size(), 4u);
        EXPECT_EQ(pole->getUpPoints().size(), prism ? 4u : 1u);
        // The faces must point at the pole of the reread document, which shows that the links were
        // rebuilt there.
        for (GSPolyPlane* face : all<GSPolyPlane>(reread, 34)) EXPECT_EQ(face->getHost(), pole);

        ASSERT_TRUE(undo->unDo());
        // The whole page is compared, so a leftover face, edge or host link would show as well as
        // a leftover pole.
        EXPECT_EQ(page.bytes(), loose);
        ASSERT_TRUE(undo->reDo());
        EXPECT_EQ(page.bytes(), grouped);
    }
}

}  // namespace
