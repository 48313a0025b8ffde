// The block of unit cubes: a new cube's corners, edges and faces, gluing and removing cubes, the hit
// test on the board, moves, records through the figure stream and a C stream, copies and drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

#include "Constructed.h"
#include "FigureBytes.h"
#include "GlFeedback.h"
#include "GlWindow.h"
#include "PageStream.h"
#include "StreamBytes.h"
#include "figcore/BoxMesh.h"
#include "figcore/FigureStream.h"
#include "figcore/GRedoUndo.h"

namespace {

// Share of the depth that the slanted board view adds to x and takes from y: a point (x, y, z)
// lands at (x + z * kTilt, y - z * kTilt). It is half of cos 45°, about 0.3536, so a depth of 40
// shifts a point by about 14.14 on each axis.
constexpr float kTilt = 1.4142135f * 0.25f;

std::vector<GVector3> centres(GSBoxMesh& block) {
    std::vector<GVector3> out;
    for (GGrid* cube : block.getGridList()) out.push_back(cube->getCenter3());
    return out;
}

// The block's own record at version 50, without the page around it. Comparing two of these strings
// compares all stored fields at once.
std::string recordOf(GSBoxMesh& block) {
    return writtenBytes([&](HANDLE f) { block.writeFile(f, 50); });
}

TEST(WireModel, VerticesStartAtZeroAndEdgesAndFacesOwnNone) {
    GPoint p;
    EXPECT_EQ(p.getValue3(), GVector3(0, 0, 0));
    EXPECT_EQ(p.getValue2(), GVector2(0, 0));
    EXPECT_EQ(writtenBytes([&](HANDLE f) { p.writeFile(f, 50); }), std::string(20, '\0'));
    GPoint q;
    // The edge and the face only borrow p and q, which live on the stack here; a destructor that
    // deleted its points would free stack objects.
    GLine edge(&p, &q);
    EXPECT_EQ(edge.getPoint1(), &p);
    EXPECT_EQ(edge.getPoint2(), &q);
    EXPECT_EQ(GLine().getPoint1(), nullptr);
    GPlane face;
    face.points = {&p, &q};
    face.uvs = {GVector2(0, 0), GVector2(1, 0)};
    EXPECT_EQ(face.points.size(), face.uvs.size());
}

TEST(GridCube, ANewCubeHasItsCornersEdgesAndFaces) {
    GGrid cube;
    cube.setCenter(GVector3(10, 20, 30));
    // Corners 0 to 3 run round the bottom and 4 to 7 lie above them in the same order, so edge 8,
    // from 0 to 4, is upright. Each corner is 1 unit from the centre on every axis, which makes
    // the side 2.
    const GVector3 corners[8] = {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1},
                                 {-1, 1, -1},  {1, 1, -1},  {1, 1, 1},  {-1, 1, 1}};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(cube.getPoint(i)->getValue3(), GVector3(10, 20, 30) + corners[i]) << i;
    EXPECT_EQ(cube.getPoint(8), nullptr);
    EXPECT_EQ(cube.getEdge(8)->getPoint1(), cube.getPoint(0));
    EXPECT_EQ(cube.getEdge(8)->getPoint2(), cube.getPoint(4));
    EXPECT_EQ(cube.getEdge(12), nullptr);
    // The corners of a face share the coordinate its normal points along: face 2 uses 2, 1, 5 and
    // 6, all at x + 1.
    struct Face {
        int corners[4];
        GVector3 normal;
    } faces[6] = {{{0, 3, 7, 4}, {-1, 0, 0}}, {{3, 2, 6, 7}, {0, 0, 1}}, {{2, 1, 5, 6}, {1, 0, 0}},
                  {{1, 0, 4, 5}, {0, 0, -1}}, {{7, 6, 5, 4}, {0, 1, 0}}, {{3, 0, 1, 2}, {0, -1, 0}}};
    for (int i = 0; i < 6; ++i) {
        GFace* face = cube.getFace(i);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(face->corners[k], faces[i].corners[k]) << i;
        EXPECT_EQ(face->normal, faces[i].normal) << i;
        EXPECT_EQ(face->index, i);
        EXPECT_EQ(face->owner, &cube);
        EXPECT_FALSE(face->isSelected());
    }
    EXPECT_EQ(cube.getFace(6), nullptr);
    EXPECT_EQ(cube.getColor(), GVector3(0.8f, 0, 0.8f));
    // Works out the board coordinates, so it comes before getValue2. Corner 6 stands at (11, 21,
    // 31) and lands at about (21.96, 10.04).
    cube.calCoord2();
    EXPECT_EQ(cube.getPoint(6)->getValue2(), GVector2(11 + 31 * kTilt, 21 - 31 * kTilt));
}

TEST(GridCube, GluingGoesOnOutwardFromTheFace) {
    struct Case {
        int face;
        GVector3 next, after;
    };
    // The new centre is the old one plus twice the face normal, since cubes are 2 wide. The same
    // face of the new cube ends up selected, and gluing to it again goes on in a straight line:
    // for face 2 from x = 0 to 2 and then 4.
    for (const Case& c : {Case{2, {2, 0, 0}, {4, 0, 0}}, Case{4, {0, 2, 0}, {0, 4, 0}}, Case{0, {-2, 0, 0}, {-4, 0, 0}},
                          Case{1, {0, 0, 2}, {0, 0, 4}}}) {
        SCOPED_TRACE(c.face);
        GSBoxMesh block;
        block.addGrid_face(block.getGridList()[0]->getFace(c.face));
        ASSERT_EQ(block.getGridList().size(), 2u);
        GGrid* glued = block.getGridList()[1];
        EXPECT_EQ(glued->getCenter3(), c.next);
        EXPECT_TRUE(glued->getFace(c.face)->isSelected());
        EXPECT_FALSE(block.getGridList()[0]->isSelected());
        block.addGrid_face(glued->getFace(c.face));
        EXPECT_EQ(block.getGridList()[2]->getCenter3(), c.after);
    }
    GSBoxMesh block;
    block.addGrid_face(nullptr);
    GFace loose;
    block.addGrid_face(&loose);  // no cube of its own
    EXPECT_EQ(block.getGridList().size(), 1u);
}

TEST(GridCube, RemovingTakesTheFirstSelectedCubeAndKeepsTheLast) {
    GSBoxMesh block;
    block.getGridList()[0]->getFace(2)->setSelected(true);
    block.deleteSelected();
    EXPECT_EQ(block.getGridList().size(), 1u);  // the last cube stays
    block.clearSelected();
    GGrid* first = block.getGridList()[0];
    block.addGrid_face(first->getFace(2));  // (2, 0, 0), face 2 selected
    block.addGrid_face(first->getFace(4));  // (0, 2, 0), face 4 selected
    // Both glued cubes hold a selected face now. One call takes just the first of them in list
    // order, (2, 0, 0), and leaves (0, 2, 0) although it is selected too.
    block.deleteSelected();
    EXPECT_EQ(centres(block), (std::vector<GVector3>{{0, 0, 0}, {0, 2, 0}}));
    block.clearSelected();
    block.deleteSelected();
    EXPECT_EQ(block.getGridList().size(), 2u);
}

TEST(GridCube, AnEdgeMidpointHitsOnTheScrolledBoard) {
    figtest::Page page;
    GSBoxMesh block;
    block.setCenter(GVector3(200, 100, 40));
    EXPECT_EQ(block.getScreenPosition(), GVector2(200 + 40 * kTilt, 100 - 40 * kTilt));
    block.addGrid_face(block.getGridList()[0]->getFace(2));
    block.calCoord2();
    setScallPosition(GVector2(30, 50));
    GGrid* cube = block.getGridList()[1];
    GLine* edge = cube->getEdge(5);
    // Board coordinates of corners are in cube units relative to the block. Multiplying by the
    // scale and adding the screen position gives page pixels, and taking off the scroll (30, 50)
    // gives the client point that InPoint expects.
    const GVector2 mid = (edge->getPoint1()->getValue2() + edge->getPoint2()->getValue2()) * 0.5f;
    const GVector2 at = block.getScreenPosition() + mid * block.getScale() - GVector2(30, 50);
    GObj2DInPoint hit;
    EXPECT_EQ(block.InPoint(POINT{LONG(std::lround(at.x)), LONG(std::lround(at.y))}, &hit, 4.0f), 9);
    EXPECT_EQ(block.InPoint(POINT{LONG(at.x) + 300, LONG(at.y)}, &hit, 4.0f), 0);
    EXPECT_EQ(block.InPoint(POINT{LONG(at.x) + 30, LONG(at.y) + 30}, nullptr, 4.0f), 0);
    // The scroll position is shared state; left at (30, 50) it would shift the hit tests that run
    // after this one.
    setScallPosition(GVector2(0, 0));
}

TEST(GridCube, MovesOfTheBlock) {
    struct Case {
        const char* name;
        void (*move)(GSBoxMesh&);
        GVector3 position;
        float scale;
    };
    // Every case starts at (10, 20, 30) with scale 20. changeXZ turns the y part of a drag into
    // depth: 5 down the board takes 5 / kTilt = 14.14 off z, which also pulls the point 5 to the
    // left, so x gains 4 + 5 = 9 and becomes 19.
    const Case cases[] = {
        {"changeXYZ", [](GSBoxMesh& b) { b.changeXYZ(GVector3(1, 2, 3)); }, {11, 22, 33}, 20},
        {"change", [](GSBoxMesh& b) { b.change(GVector2(4, 5), 3); }, {14, 25, 30}, 20},
        {"changeXZ", [](GSBoxMesh& b) { b.changeXZ(GVector2(4, 5), 0, 0); }, {19, 20, 30 - 10 * 1.4142135f}, 20},
        {"never turns", [](GSBoxMesh& b) { b.rotateAxis(GMatrix3X3(GVector3(0, 0, 1), 1.0f), GVector3(0, 0, 0)); },
         {10, 20, 30}, 20},
        {"scales about a centre once a pass",
         [](GSBoxMesh& b) {
             // The second call in the same pass has no effect. One doubling about (10, 0, 0) gives
             // (10, 40, 60) and scale 40, where two would give (10, 80, 120) and 80.
             b.scaleAllAxis(2, GVector3(10, 0, 0));
             b.scaleAllAxis(2, GVector3(10, 0, 0));
         },
         {10, 40, 60}, 40},
        {"one axis scales all", [](GSBoxMesh& b) { b.scaleAxis(1, 0.5f, GVector3(0, 0, 0)); }, {5, 10, 15}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GSBoxMesh block;
        block.setCenter(GVector3(10, 20, 30));
        const GVector2 screenBefore = block.getScreenPosition();
        c.move(block);
        EXPECT_NEAR((block.getCenter3() - c.position).Length(), 0, 1e-4);
        EXPECT_EQ(block.getSelfCenter3(), block.getCenter3());
        EXPECT_FLOAT_EQ(block.getScale(), c.scale);
        // The name is made a std::string because comparing two char pointers would compare
        // addresses. The two drags must shift the screen position by the drag itself; the other
        // moves are held against the projection of the expected centre.
        if (std::string(c.name) == "change" || std::string(c.name) == "changeXZ")
            EXPECT_EQ(block.getScreenPosition(), screenBefore + GVector2(4, 5));
        else
            EXPECT_NEAR((block.getScreenPosition() -
                         GVector2(c.position.x + c.position.z * kTilt, c.position.y - c.position.z * kTilt))
                            .Length(),
                        0, 1e-3);
        EXPECT_EQ(block.getGridList()[0]->getCenter3(), GVector3(0, 0, 0));
    }
}

TEST(GridCube, Extents) {
    GSBoxMesh block;
    block.setCenter(GVector3(100, 0, 0));
    block.addGrid_face(block.getGridList()[0]->getFace(2));
    // The bounds start inside out so that the first value met replaces them. The extents count 50
    // per cube unit: the two cubes span -1 to 3 along x, giving 100 - 50 = 50 and 100 + 150 = 250.
    GVector3 min(1e9f, 1e9f, 1e9f), max(-1e9f, -1e9f, -1e9f);
    block.getCenter3(min, max);
    EXPECT_EQ(min, GVector3(50, -50, -50));
    EXPECT_EQ(max, GVector3(250, 50, 50));
    GVector3 lo(1e9f, 1e9f, 1e9f), hi(-1e9f, -1e9f, -1e9f);
    block.calculate3DRange(lo, hi);
    EXPECT_EQ(lo, GVector3(100, 0, 0));
    EXPECT_EQ(hi, GVector3(100, 0, 0));
    GVector2 a(7, 7), b(8, 8);
    block.getCenter2(a, b);
    EXPECT_EQ(a, GVector2(7, 7));
}

// ---- records ----

TEST(GridCubeRecords, OneCubeIs276BytesWithoutABasePart) {
    GSBoxMesh block;
    block.setCenter(GVector3(1, 2, 3));
    block.calCoord2();
    figtest::Bytes expected;
    // The record opens with the centre (12 bytes), screen position (8), scale (4) and cube count
    // (4), which puts the scale at byte 20 and the count at byte 24; the damage cases below rely
    // on those offsets. The colour (12), eight corners (160), the matrix (64) and three more
    // floats (12) bring it to 276.
    expected.fs({1, 2, 3}).fs({1 + 3 * kTilt, 2 - 3 * kTilt}).f(20).i(1).fs({0.8f, 0, 0.8f});
    GGrid* cube = block.getGridList()[0];
    for (int i = 0; i < 8; ++i) {
        const GPoint* p = cube->getPoint(i);
        expected.fs({p->getValue2().x, p->getValue2().y, p->getValue3().x, p->getValue3().y, p->getValue3().z});
    }
    expected.fs({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}).fs({1, 1, 1});
    EXPECT_EQ(recordOf(block), expected.data);
    EXPECT_EQ(expected.data.size(), 276u);
}

// A page of three figures with the block in the middle. Its cubes stand at (0, 0, 0), (2, 0, 0),
// (0, 2, 0) and (0, 4, 0). The page is declared first because the initializers of the other
// members already use it.
struct Block {
    figtest::Page page;
    GSPoint* before = page.point(5, 5);
    GSBoxMesh* block = page.add(new GSBoxMesh);
    GSPoint* after = page.point(6, 6);
    Block() {
        block->setName("blocks");
        block->setCenter(GVector3(100, 50, 0));
        GGrid* first = block->getGridList()[0];
        block->addGrid_face(first->getFace(2));
        block->addGrid_face(first->getFace(4));
        block->addGrid_face(block->getGridList()[2]->getFace(4));
        block->calCoord2();
        block->addRelatingShape(after);  // a relation naming the block by id
        after->setHost(block);
    }
    std::string bytes() { return writtenBytes([&](HANDLE f) { page.document.writeFile(f, 50); }); }
};

TEST(GridCubeRecords, ABlockReadBackHoldsItsCubesAndItsPlaceAsId) {
    Block made;
    const std::string bytes = made.bytes();
    GShapeMgr reread;
    ASSERT_TRUE(figtest::readPage(reread, bytes));
    EXPECT_EQ(figtest::pageBytes(reread), bytes);
    std::vector<GShape*> read(reread.getShapeList().begin(), reread.getShapeList().end());
    auto* block = dynamic_cast<GSBoxMesh*>(read[1]);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(centres(*block), centres(*made.block));
    // The id read back is the block's place in the page counted from 1, hence 2 for the second
    // figure.
    EXPECT_EQ(block->getId(), 2);
    EXPECT_EQ(read[2]->getHost(), block);
    EXPECT_STREQ(block->getName(), "");  // the record keeps no name
}

// A selection file keeps the page's ids; with the whole page selected they are the places again, and
// the block is its member's host.
TEST(GridCubeRecords, ASelectedBlockKeepsItsMember) {
    Block made;
    for (GShape* figure : made.page.document.getShapeList()) figure->setSelected(true);
    const std::string selection = writtenBytes([&](HANDLE f) { made.page.document.writeSelectMeshToFile(f, 50); });
    figtest::Page target;
    HANDLE file = os::CreateMemoryFile(selection);
    ASSERT_TRUE(target.document.readMeshFromFile(file, 50));
    CloseHandle(file);
    std::vector<GShape*> read(target.document.getShapeList().begin(), target.document.getShapeList().end());
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[1]->type(), 38);
    EXPECT_EQ(read[2]->getHost(), read[1]);
    EXPECT_EQ(read[0]->getHost(), nullptr);
}

TEST(GridCubeRecords, BadScalesCountsAndTruncationLeaveTheDocument) {
    Block made;
    const std::string bytes = made.bytes();
    const std::string record = recordOf(*made.block);
    const size_t at = bytes.find(record);
    // Without this stop a failed search would leave npos in at, and npos + 20 wraps round to 19,
    // so the cases would damage some other part of the page.
    ASSERT_NE(at, std::string::npos);
    struct Case {
        const char* name;
        size_t offset;
        std::string value;
    };
    auto f = [](float v) { return figtest::Bytes().f(v).data; };
    auto i = [](int32_t v) { return figtest::Bytes().i(v).data; };
    const Case cases[] = {
        {"zero scale", 20, f(0)},
        {"negative scale", 20, f(-2)},
        {"not a number", 20, f(std::numeric_limits<float>::quiet_NaN())},
        {"infinite scale", 20, f(std::numeric_limits<float>::infinity())},
        {"negative cube count", 24, i(-1)},
        {"more cubes than bytes", 24, i(100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string damaged = bytes;
        damaged.replace(at + c.offset, 4, c.value);
        EXPECT_TRUE(figtest::refusedWhole(damaged));
    }
    // Steps of 37 bytes shift the cut by one byte within a 4-byte field each time, so the file
    // ends inside fields as well as between them. The first cut falls right before the record.
    for (size_t cut = at; cut < at + record.size(); cut += 37) EXPECT_TRUE(figtest::refusedWhole(bytes.substr(0, cut))) << cut;
}

TEST(GridCubeRecords, TheCStreamCarriesTheSameFields) {
    Block made;
    FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    made.block->save(stream);
    const long size = std::ftell(stream);
    EXPECT_EQ(size, long(recordOf(*made.block).size()));
    std::rewind(stream);
    GSBoxMesh loaded;
    loaded.load(stream);
    EXPECT_EQ(recordOf(loaded), recordOf(*made.block));
    EXPECT_EQ(centres(loaded), centres(*made.block));
    // Cut short: the block keeps what it had.
    std::rewind(stream);
    // Half a record still holds a full centre and scale. A load that stored fields as it read them
    // would change the fresh block, so nothing may be taken over from a record that ends early.
    std::vector<char> head(size_t(size / 2));
    ASSERT_EQ(std::fread(head.data(), 1, head.size(), stream), head.size());
    std::fclose(stream);
    FILE* cut = std::tmpfile();
    std::fwrite(head.data(), 1, head.size(), cut);
    std::rewind(cut);
    GSBoxMesh untouched;
    const std::string fresh = recordOf(untouched);
    untouched.load(cut);
    std::fclose(cut);
    EXPECT_EQ(recordOf(untouched), fresh);
}

TEST(GridCubeCopies, ACloneCarriesBaseFieldsAndCubesAndUndoKeepsThem) {
    Block made;
    made.block->setId(7);
    made.block->setColor(GVector3(0.5f, 0.5f, 0));
    GShape* copy = made.block->clone();
    auto* block = dynamic_cast<GSBoxMesh*>(copy);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->getId(), 7);
    EXPECT_STREQ(block->getName(), "blocks");
    EXPECT_EQ(block->getColor(), GVector3(0.5f, 0.5f, 0));
    EXPECT_EQ(centres(*block), centres(*made.block));
    EXPECT_EQ(recordOf(*block), recordOf(*made.block));
    delete copy;

    const std::string before = made.bytes();
    GRedoUndo* undo = made.page.document.getUndoRedo();
    undo->copyAllTooplist(true);
    made.block->changeXYZ(GVector3(10, 0, 0));
    // Makes sure the move really changes the page, or the comparison after the undo would prove
    // nothing.
    ASSERT_NE(made.bytes(), before);
    ASSERT_TRUE(undo->unDo());
    EXPECT_EQ(made.bytes(), before);
}

class GridCubeDrawing : public figtest::CurrentGlTest {};

TEST_F(GridCubeDrawing, TheBoardPassAndTheSideViewsDrawEveryEdge) {
    // Where the fixture has no scene the test ends here and passes without drawing.
    if (!scene) return;
    Overlay();
    GSBoxMesh block;
    block.setCenter(GVector3(200, 200, 0));
    block.calCoord2();
    const figtest::Feedback board = figtest::feedbackOf([&] { block.renderMesh(); });
    EXPECT_EQ(board.lines, 12);
    EXPECT_GE(board.polygons, 1);
    EXPECT_LE(board.polygons, 6);
    // Every corner lies within the cube's board square, 40 pixels wide about the screen position.
    for (const GVector2& v : board.vertices) {
        // A corner is at most 20 pixels from the centre, plus 20 * kTilt = 7.07 for its depth and
        // half a pixel of slack. Feedback y counts from the bottom of the 600-pixel canvas, so it
        // is turned over before comparing.
        EXPECT_NEAR(v.x, 200.375f, 20 + 20 * kTilt + 0.5f);
        EXPECT_NEAR(600 - v.y, 200.375f, 20 + 20 * kTilt + 0.5f);
    }
    block.addGrid_face(block.getGridList()[0]->getFace(2));
    block.setCenter(GVector3(200, 200, -200));  // every side view on the canvas
    // Each of the two cubes draws its own 12 edges, so those around the shared face count twice
    // and the total is 24.
    for (auto view : {&GSBoxMesh::renderXY, &GSBoxMesh::renderXZ, &GSBoxMesh::renderYZ})
        EXPECT_EQ(figtest::feedbackOf([&] { (block.*view)(); }).lines, 24);
}

}  // namespace
