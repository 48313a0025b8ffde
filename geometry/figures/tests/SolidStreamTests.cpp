// Records of the faces and solids: golden bytes at 50 in both directions and through clone, the older
// plane records, relations (corner lists, wrong kinds, counts the bytes cannot hold), a cube with its
// faces through the document stream, a clone set, undo and redo, and random bytes into the readers.
#include <gtest/gtest.h>

#include <typeinfo>

#include <memory>

#include <oscore/FileHandle.h>

#include <functional>
#include <random>
#include <set>

#include "Constructed.h"
#include "FigureBytes.h"
#include "RandomRecords.h"
#include "StreamBytes.h"
#include "figcore/FigureStream.h"
#include "figcore/GRedoUndo.h"
#include "figcore/Meshes.h"
#include "figcore/Planes.h"

namespace {

using figtest::Bytes;

// One row of the golden table: the id given to createShape, a function that sets fields on the new
// figure, and a function that appends the bytes expected for those same values. The last two must
// be changed together. fill casts without a check, so it has to suit the class that createShape
// returns for the id.
struct Kind {
    int type;
    std::function<void(GShape*)> fill;
    std::function<void(Bytes&)> record;
};

// Shared by every plane kind in the table. The alpha of 0.25 differs from the 0.5 a plane holds
// when its record carries none, so a reader that skipped the field would be noticed.
void planeFields(GShape* f) {
    auto* plane = static_cast<GSPlane*>(f);
    plane->setId(7);
    plane->setPlaneShowType(3);
    plane->setTouMingDu(0.25f);
}
// After the common part come the show type, 3, and the image id, which planeFields leaves at 0,
// and then the alpha as a float.
void planeBytes(Bytes& b) {
    b.base(50, 7).is({3, 0}).f(0.25f);
}
// Nine different matrix values, so that a swapped, transposed or missing element changes the
// bytes.
void meshFields(GShape* f) {
    auto* mesh = static_cast<GSMesh*>(f);
    mesh->setId(7);
    mesh->setRotateMatix(GMatrix3X3(1, 2, 3, 4, 5, 6, 7, 8, 9));
}
void meshBytes(Bytes& b) {
    b.base(50, 7).fs({1, 2, 3, 4, 5, 6, 7, 8, 9});
}

// Kinds with fields of their own append them after the plane's or mesh's part. Rows 31 and 54 set
// no normal, yet expect (0, 1, 0), which pins the default a new figure writes.
std::vector<Kind> kinds() {
    return {
        {6, planeFields, planeBytes},
        {34, planeFields, planeBytes},
        {36, planeFields, planeBytes},
        {59, planeFields, planeBytes},
        {33, [](GShape* f) { planeFields(f), static_cast<GSArcPlane*>(f)->setFillType(1); },
         [](Bytes& b) { planeBytes(b), b.i(1); }},
        {35, [](GShape* f) { planeFields(f), static_cast<GSArcLinePlane*>(f)->setFillType(3); },
         [](Bytes& b) { planeBytes(b), b.i(3); }},
        {7, meshFields, meshBytes},
        {32, meshFields, meshBytes},
        {30,
         [](GShape* f) {
             meshFields(f);
             static_cast<GSZhen*>(f)->setNormal(GVector3(0, 0, 1));
             static_cast<GSZhen*>(f)->setNumBian(5);
         },
         [](Bytes& b) { meshBytes(b), b.fs({0, 0, 1}).i(5); }},
        {31, [](GShape* f) { meshFields(f), static_cast<GSZhen*>(f)->setNumBian(6); },
         [](Bytes& b) { meshBytes(b), b.fs({0, 1, 0}).i(6); }},
        {53, [](GShape* f) { meshFields(f), static_cast<GSRtTriangle*>(f)->setNormal(GVector3(0, 0, -1)); },
         [](Bytes& b) { meshBytes(b), b.fs({0, 0, -1}); }},
        {54, meshFields, [](Bytes& b) { meshBytes(b), b.fs({0, 1, 0}); }},
    };
}

TEST(SolidRecords, WrittenAtFiftyAsTheGoldenBytesAndReadBack) {
    for (const Kind& k : kinds()) {
        // Stops the test at once if the kind has no record, before a figure is created and
        // dereferenced.
        ASSERT_TRUE(figcore::hasRecord(k.type)) << k.type;
        GShape* made = GShape::createShape(k.type);
        ASSERT_NE(made, nullptr) << k.type;
        EXPECT_EQ(made->type(), k.type);
        k.fill(made);
        Bytes golden;
        k.record(golden);
        // Writing is checked against bytes built by hand. The reader below is also fed those bytes
        // and not the writer's output, so matching mistakes in writer and reader cannot cancel
        // out.
        EXPECT_EQ(writtenBytes([&](HANDLE f) { made->writeFile(f, 50); }), golden.data) << k.type;
        GShape* read = GShape::createShape(k.type);
        HANDLE file = os::CreateMemoryFile(golden.data);
        read->readFile(file, 50);
        // The two checks bound the read from both sides: a reader that wants too much fails the
        // stream, and one that takes too little leaves bytes behind.
        EXPECT_FALSE(figstream::failed(file)) << k.type;
        EXPECT_EQ(figstream::bytesLeft(file), 0) << k.type;
        CloseHandle(file);
        EXPECT_EQ(writtenBytes([&](HANDLE f) { read->writeFile(f, 50); }), golden.data) << k.type;
        // The clone is made from the figure that was read, so its bytes match only if both reading
        // and cloning carried every recorded field.
        GShape* copy = read->clone();
        EXPECT_EQ(copy->type(), k.type);
        EXPECT_EQ(writtenBytes([&](HANDLE f) { copy->writeFile(f, 50); }), golden.data) << k.type;
        delete copy;
        delete read;
        delete made;
    }
}

TEST(SolidRecords, OlderPlaneRecords) {
    struct Case {
        int version;
        Bytes bytes;
        const char* oldName;
        int imageId;
        float alpha;
    };
    // The versions sit on both sides of each change in the record. At 20 a name follows with its
    // length, 4 for "wood". From 25 the second integer is the image id, so 9 arrives there. From
    // 43 a float holds the alpha; at 42 and earlier it stays at 0.5.
    Case cases[] = {
        {20, Bytes().base(20, 7).is({1, 1, 4}).raw("wood").i(2), "wood", 0, 0.5f},
        {24, Bytes().base(24, 7).is({1, 0}), "0", 0, 0.5f},
        {25, Bytes().base(25, 7).is({1, 9}), "0", 9, 0.5f},
        {42, Bytes().base(42, 7).is({1, 9}), "0", 9, 0.5f},
        {43, Bytes().base(43, 7).is({1, 9}).f(0.75f), "0", 9, 0.75f},
    };
    for (const Case& c : cases) {
        // A new plane for each version, so that a value read from one record cannot pass for the
        // default expected by the next.
        GSPlane plane;
        HANDLE file = os::CreateMemoryFile(c.bytes.data);
        plane.readFile(file, c.version);
        EXPECT_FALSE(figstream::failed(file)) << c.version;
        EXPECT_EQ(figstream::bytesLeft(file), 0) << c.version;
        CloseHandle(file);
        EXPECT_STREQ(plane.getOldTexturename(), c.oldName) << c.version;
        EXPECT_EQ(plane.getImageId(), c.imageId) << c.version;
        EXPECT_FLOAT_EQ(plane.getTouMingDu(), c.alpha) << c.version;
        EXPECT_EQ(plane.getPlaneShowType(), 1);
    }
    // The fixtures older than 25 read back in the form they are written now.
    GSPlane plane;
    // A plane whose id was never set writes -1 for it.
    EXPECT_EQ(writtenBytes([&](HANDLE f) { plane.writeFile(f, 24); }), Bytes().base(24, -1).is({0, 0}).data);
}

TEST(SolidRecords, ThePlainKindsReloadAsTheirBase) {
    GShapeMgr document;
    // Ids 37, 39 and 18 are written by their own classes but come back as 7, 7 and 5. Id 54 keeps
    // its identity and serves as the contrast.
    for (int id : {37, 39, 18, 54}) document.addShape(GShape::createShape(id), false);
    const std::string bytes = writtenBytes([&](HANDLE f) { document.writeFile(f, 50); });
    HANDLE file = os::CreateMemoryFile(bytes);
    GShapeMgr reread;
    ASSERT_TRUE(reread.readFile(file, 50));
    CloseHandle(file);
    std::vector<int> kinds;
    for (GShape* f : reread.getShapeList()) kinds.push_back(f->type());
    EXPECT_EQ(kinds, (std::vector<int>{7, 7, 5, 54}));
    // Each comes back as exactly its base's class, with the record it was written with.
    auto original = document.getShapeList().begin();
    // Walks both lists in step, which relies on the document being reread with the same number of
    // figures in the same order.
    for (GShape* f : reread.getShapeList()) {
        std::unique_ptr<GShape> base(GShape::createShape(f->type()));
        ASSERT_NE(base, nullptr);
        const GShape& made = *base;
        // typeid of a dereferenced polymorphic object gives its dynamic class, so a subclass that
        // merely reports the base's type() would not pass.
        EXPECT_EQ(typeid(*f), typeid(made)) << f->type();
        GShape* written = *original++;
        EXPECT_EQ(writtenBytes([&](HANDLE h) { f->writeFile(h, 50); }),
                  writtenBytes([&](HANDLE h) { written->writeFile(h, 50); }))
            << written->type();
    }
    EXPECT_NE(dynamic_cast<GSRtTriangle45*>(reread.getShapeList().back()), nullptr);
}

// ---- relations ----

TEST(SolidRelations, CornerListsRolesAndCounts) {
    figtest::Page page;
    GSPoint *a = page.point(0, 0), *b = page.point(10, 0);
    // Relations are stored as ids and resolved against the list passed to loadRelating, so the ids
    // used in the byte strings have to be set first.
    a->setId(1);
    b->setId(2);
    GSSegLine* ab = page.segment(a, b);
    ab->setId(3);
    std::list<GShape*> figures{a, b, ab};
    // The base relations (no host, no dependents, no buttons), then the corners.
    const Bytes base = Bytes().is({0, 0, 0});
    {
        GSPolyPlane face;
        // After the base relations: a count of 3, then an id and a UV pair for each corner. The
        // ids are 1, 2 and 3.
        HANDLE file = os::CreateMemoryFile(Bytes(base).is({3, 1}).fs({0, 1}).i(2).fs({1, 1}).i(3).fs({1, 0.5f}).data);
        face.loadRelating(file, figures, 50);
        EXPECT_EQ(figstream::bytesLeft(file), 0);
        CloseHandle(file);
        ASSERT_EQ(face.getPointList().size(), 3u);
        EXPECT_EQ(face.getPointList()[1], b);
        // A corner that cannot be resolved keeps its place as null, so the corner list and the UV
        // list still match by index. The face then counts as incomplete, and area and hit test
        // return 0 without using the missing point.
        EXPECT_EQ(face.getPointList()[2], nullptr);  // id 3 is a segment, not a point
        EXPECT_FALSE(face.complete());
        EXPECT_EQ(face.getArea(), 0);
        EXPECT_EQ(face.InPoint(POINT{1, 1}, nullptr, 5), 0);
        EXPECT_EQ(face.getUVList()[2], GVector2(1, 0.5f));
        // The face lives on the stack while the points belong to the page. The links are cut in
        // both directions before the scope ends, so that no point keeps a pointer to a face that
        // is gone.
        a->deleteRelatingShape(&face);
        b->deleteRelatingShape(&face);
        face.deleteParentRelating(a);
        face.deleteParentRelating(b);
    }
    {
        GSPolyPlane face;  // a corner count the bytes left cannot hold
        // Announces 1000 corners but supplies one. The stream must fail and the list stay empty;
        // even the one complete corner is not kept.
        HANDLE file = os::CreateMemoryFile(Bytes(base).is({1000, 1}).fs({0, 1}).data);
        face.loadRelating(file, figures, 50);
        EXPECT_TRUE(figstream::failed(file));
        CloseHandle(file);
        EXPECT_TRUE(face.getPointList().empty());
    }
    {
        GSArcPlane sector;  // a segment where the circle belongs
        HANDLE file = os::CreateMemoryFile(Bytes(base).i(3).data);
        sector.loadRelating(file, figures, 50);
        CloseHandle(file);
        EXPECT_EQ(sector.getPtrCircle(), nullptr);
        GSArcLinePlane strip;  // the segment in its place is accepted
        // Id 1 is a point where the circle belongs and is refused, while id 3 is a segment in the
        // line's place and is taken. One wrong id does not spoil the next.
        HANDLE second = os::CreateMemoryFile(Bytes(base).is({1, 3}).data);
        strip.loadRelating(second, figures, 50);
        CloseHandle(second);
        EXPECT_EQ(strip.getPtrCircle(), nullptr);
        EXPECT_EQ(strip.getPtrLine(), ab);
        ab->deleteRelatingShape(&strip);
        strip.deleteParentRelating(ab);
    }
    {
        // The parts after the centre point id, each one of the members (a and b); a wrong kind stays empty.
        GSCircleMesh sector;
        // The first group has no host, two members (1 and 2) and no buttons. In the second, 0 is
        // the centre point id, 3 is a segment in the circle's place, 1 and 2 are the centre and
        // rim, and 9 belongs to no figure, so the end stays null.
        HANDLE file = os::CreateMemoryFile(Bytes().is({0, 2, 1, 2, 0}).is({0, 3, 1, 2, 9}).data);
        sector.loadRelating(file, figures, 50);
        CloseHandle(file);
        EXPECT_EQ(sector.getCircle(), nullptr);
        EXPECT_EQ(sector.getCentrePoint(), a);
        EXPECT_EQ(sector.getRimPoint(), b);
        EXPECT_EQ(sector.getEndPoint(), nullptr);
        // Recalculating must cope with the missing circle and end point.
        sector.reCalculate();
    }
    {
        // A sector whose pieces and centre point are not members: a piece that went would never tell the sector.
        GSCircleMesh sector;
        // Ids 1 and 2 are real points of the right kind, but the member count in the base
        // relations is 0, so each is refused.
        HANDLE file = os::CreateMemoryFile(Bytes(base).is({1, 3, 1, 2, 2}).data);
        sector.loadRelating(file, figures, 50);
        CloseHandle(file);
        EXPECT_EQ(sector.getCenterPoint(), nullptr);
        EXPECT_EQ(sector.getCentrePoint(), nullptr);
        EXPECT_EQ(sector.getRimPoint(), nullptr);
        EXPECT_EQ(sector.getEndPoint(), nullptr);
    }
}

// ---- a cube with its faces ----

struct Cube {
    figtest::Page page;
    std::vector<GSPoint*> corners;
    std::vector<GSSegLine*> edges;
    std::vector<GSPolyPlane*> faces;
    GSMesh* mesh = nullptr;

    Cube() {
        // The bits of the index choose the corner: bit 0 moves x, bit 1 moves y and bit 2 moves z,
        // each by 100. Corner 5 (binary 101) is at (200, 100, 100).
        for (int i = 0; i < 8; ++i)
            corners.push_back(page.point(100 + 100 * float(i & 1), 100 + 100 * float((i >> 1) & 1), 100 * float(i >> 2)));
        // The two ends of each edge differ in exactly one bit, so every edge runs along an axis
        // and is 100 long.
        const int pairs[12][2] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}, {4, 5}, {5, 7}, {7, 6}, {6, 4}, {0, 4}, {1, 5}, {3, 7}, {2, 6}};
        for (auto& p : pairs) edges.push_back(page.segment(corners[size_t(p[0])], corners[size_t(p[1])]));
        mesh = new GSMesh;
        for (GShape* m : corners) join(m);
        for (GShape* m : edges) join(m);
        page.document.addShape(mesh, false);
        // Corners are listed in order around the side, so neighbours share an edge. Listing 0, 1,
        // 2, 3 would cross the outline over itself and spoil the area checked later.
        const int sides[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
        for (auto& s : sides) {
            auto* face = new GSPolyPlane;
            const std::vector<GVector2> uv = figcore::polygonUVs(4);
            for (int k = 0; k < 4; ++k) {
                face->addPoint(corners[size_t(s[k])], uv[size_t(k)]);
                corners[size_t(s[k])]->addRelatingShape(face);
            }
            face->setPlaneShowType(3);
            face->setHost(mesh);
            mesh->addRelatingShape(face);
            page.document.addShape(face, false);
            faces.push_back(face);
        }
    }
    // Sets both ends of the link: the mesh lists the member, and the member names the mesh as its
    // host.
    void join(GShape* m) {
        mesh->addRelatingShape(m);
        m->setHost(mesh);
    }
};

TEST(SolidPage, ACubeWithItsFacesRoundTripsByteForByte) {
    Cube cube;
    const std::string bytes = writtenBytes([&](HANDLE f) { cube.page.document.writeFile(f, 50); });
    ASSERT_FALSE(bytes.empty());
    HANDLE file = os::CreateMemoryFile(bytes);
    GShapeMgr reread;
    ASSERT_TRUE(reread.readFile(file, 50));
    CloseHandle(file);
    // Equal bytes mean that ids, order, fields and relations all survived, since each is part of
    // what the document writes.
    EXPECT_EQ(writtenBytes([&](HANDLE f) { reread.writeFile(f, 50); }), bytes);
    int faces = 0;
    for (GShape* figure : reread.getShapeList()) {
        auto* face = dynamic_cast<GSPolyPlane*>(figure);
        if (!face) continue;
        ++faces;
        EXPECT_TRUE(face->complete());
        EXPECT_EQ(face->getHost()->type(), 7);
        // The sides are 100 long, so each face measures 100 * 100 = 10000, which holds only if its
        // corners were resolved in the right order.
        EXPECT_FLOAT_EQ(face->getArea(), 10000);
    }
    // Without the count, the loop would pass even if no face had come back.
    EXPECT_EQ(faces, 6);
}

TEST(SolidPage, ACloneSetPointsOnlyToCopies) {
    Cube cube;
    std::list<GShape*>& figures = cube.page.document.getShapeList();
    // A clone keeps its original's id, so numbering first gives each original and its copy the
    // same distinct number.
    figcore::numberFigures(figures);
    std::list<GShape*> clones;
    for (GShape* figure : figures) clones.push_back(figure->clone());
    // Runs only after all clones exist, because links go both ways along the list: a corner refers
    // to faces that were added after it.
    for (GShape* figure : figures) figure->setRelating(clones);
    const std::set<GShape*> copies(clones.begin(), clones.end());
    for (GShape* copy : clones) {
        std::list<GShape*> reached;
        // Gathers what the copy refers to and then its dependents; a pointer to an original among
        // them would tie the copy to the old page.
        copy->pushMember(reached, true);
        for (GShape* d : copy->getRelatingList()) reached.push_back(d);
        for (GShape* target : reached) EXPECT_TRUE(copies.count(target)) << copy->type();
        if (auto* face = dynamic_cast<GSPolyPlane*>(copy)) {
            for (GSPoint* p : face->getPointList()) EXPECT_TRUE(copies.count(p));
        }
    }
    // All links among the copies are dropped before the first delete, so that no copy is destroyed
    // while another still points to it.
    for (GShape* copy : clones) copy->clearParentRelating();
    for (GShape* copy : clones)
        for (GShape* other : clones) copy->deleteParentRelating(other);
    for (GShape* copy : clones) delete copy;
}

TEST(SolidPage, UndoAndRedoKeepTheCube) {
    Cube cube;
    const std::string before = writtenBytes([&](HANDLE f) { cube.page.document.writeFile(f, 50); });
    GRedoUndo* undo = cube.page.document.getUndoRedo();
    // The snapshot has to be taken before the move, since it is the state that unDo must bring
    // back. States are compared as document bytes, and the cube's own pointers are not used again
    // after the undo.
    undo->copyAllTooplist(true);
    cube.page.moveTo(cube.corners[0], 50, 50, 0);
    const std::string moved = writtenBytes([&](HANDLE f) { cube.page.document.writeFile(f, 50); });
    ASSERT_TRUE(undo->unDo());
    EXPECT_EQ(writtenBytes([&](HANDLE f) { cube.page.document.writeFile(f, 50); }), before);
    ASSERT_TRUE(undo->reDo());
    EXPECT_EQ(writtenBytes([&](HANDLE f) { cube.page.document.writeFile(f, 50); }), moved);
}

TEST(SolidRecords, RandomBytesEndTheReadersSafely) {
    // A fixed seed gives the same byte sequences on each run, so a failure can be repeated.
    std::mt19937 random(53);
    Cube cube;
    std::list<GShape*>& figures = cube.page.document.getShapeList();
    const std::string good = writtenBytes([&](HANDLE f) { cube.page.document.writeFile(f, 50); });
    // Covers the same twelve ids as the golden table, with the cube's figures for ids to resolve
    // against and its valid stream as material.
    figtest::randomRecords(random, {6, 7, 30, 31, 32, 33, 34, 35, 36, 53, 54, 59}, figures, good, 200);
}

}  // namespace
