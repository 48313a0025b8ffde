// The prism and pyramid body: corner handles by ring, resizing the whole solid or one ring, sliding a
// ring along the axis, handles past a ring, records at 50 and copies.
#include <gtest/gtest.h>

#include <set>

#include "Constructed.h"
#include "FigureBytes.h"
#include "PageStream.h"
#include "StreamBytes.h"
#include "figcore/FigureStream.h"
#include "figcore/GRedoUndo.h"
#include "figcore/Poles.h"

namespace {

void expectNear(const GVector3& a, const GVector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
    EXPECT_NEAR(a.z, b.z, 1e-3);
}

// A square prism seen straight on: the top ring at y = 100, the bottom ring at y = 200, both spread in x
// and z, the axis along y.
struct Prism {
    figtest::Page page;
    GSPole* pole = new GSPole;
    std::vector<GSPoint*> up, down;

    explicit Prism(int downCorners = 4) {
        const float xz[4][2] = {{100, 0}, {200, 0}, {200, 100}, {100, 100}};
        for (auto& c : xz) up.push_back(page.point(c[0], 100, c[1]));
        for (int i = 0; i < downCorners; ++i)
            down.push_back(downCorners == 1 ? page.point(150, 200, 50) : page.point(xz[i][0], 200, xz[i][1]));
        pole->setPersType(2);
        pole->setLinNum(4);
        for (GSPoint* p : up) join(p), pole->addUpPoint(p);
        for (GSPoint* p : down) join(p), pole->addDownPoint(p);
        page.document.addShape(pole, false);
    }
    void join(GShape* member) {
        pole->addRelatingShape(member);
        member->setHost(pole);
    }
    std::vector<GVector3> positions() const {
        std::vector<GVector3> out;
        for (const auto* ring : {&up, &down})
            for (GSPoint* p : *ring) out.push_back(p->getCoord3());
        return out;
    }
    void resize(float dx, float dy, int handle) {
        pole->ChangeSize(GVector2(dx, dy), handle);
        page.refresh();
    }
};

TEST(Pole, HandlesByRingAndRange) {
    Prism prism;
    EXPECT_EQ(prism.pole->getChildArea(prism.up[2]), 12);
    EXPECT_EQ(prism.pole->getChildArea(prism.down[3]), 53);
    EXPECT_EQ(prism.pole->getChildArea(prism.pole), 9);
    // Corners past the 40 upper and 60 lower handles answer the whole solid.
    GSPole wide;
    std::vector<GSPoint> points(101);
    for (int i = 0; i < 41; ++i) wide.addUpPoint(&points[size_t(i)]);
    for (int i = 41; i < 101; ++i) wide.addDownPoint(&points[size_t(i)]);
    wide.addDownPoint(&points[41]);  // listed twice: the first place counts
    EXPECT_EQ(wide.getChildArea(&points[39]), 49);
    EXPECT_EQ(wide.getChildArea(&points[40]), 9);
    EXPECT_EQ(wide.getChildArea(&points[100]), 109);
}

TEST(Pole, CornerHandlesResize) {
    struct Case {
        const char* name;
        int handle;
        GVector2 drag;
        GVector3 corner0;  // where upper corner 0 goes
        bool bottomStays;
    };
    const Case cases[] = {
        {"top only, doubled about the top centre", 110, {-50, 0}, {50, 100, -50}, true},
        {"whole solid, doubled about the centre of all corners", 10, {-50, -50}, {50, 50, -50}, false},
        {"a drag across the line from the centre changes nothing", 110, {0, 30}, {100, 100, 0}, true},
        {"a factor of zero or less changes nothing", 110, {60, 0}, {100, 100, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prism prism;
        const std::vector<GVector3> before = prism.positions();
        prism.resize(c.drag.x, c.drag.y, c.handle);
        expectNear(prism.up[0]->getCoord3(), c.corner0);
        for (size_t i = 0; i < 4; ++i) {
            if (c.bottomStays) {
                EXPECT_EQ(prism.down[i]->getCoord3(), before[4 + i]) << i;
            }
        }
    }
    // The bottom ring alone, from a lower corner.
    Prism prism;
    const std::vector<GVector3> before = prism.positions();
    prism.resize(-50, 0, 150);
    expectNear(prism.down[0]->getCoord3(), GVector3(50, 200, -50));
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(prism.up[i]->getCoord3(), before[i]);
}

TEST(Pole, RingsSlideAlongTheTurnedAxis) {
    Prism prism;
    const std::vector<GVector3> before = prism.positions();
    prism.resize(30, 0, 210);  // across the axis as seen on the board
    EXPECT_EQ(prism.positions(), before);
    prism.resize(5, 20, 230);
    for (size_t i = 0; i < 4; ++i) {
        expectNear(prism.up[i]->getCoord3(), before[i] + GVector3(0, 20, 0));
        EXPECT_EQ(prism.down[i]->getCoord3(), before[4 + i]);
    }
    // Turned a quarter about z, the axis runs along x: the bottom follows a drag along it.
    prism.pole->setRotateMatrix(GMatrix3X3(GVector3(0, 0, 1), 1.5707964f));
    prism.resize(-10, 7, 250);
    for (size_t i = 0; i < 4; ++i) expectNear(prism.down[i]->getCoord3(), before[4 + i] + GVector3(-10, 0, 0));
}

TEST(Pole, HandlesPastARingOrOnAnEmptyRingDoNothing) {
    Prism pyramid(1);
    const std::vector<GVector3> before = pyramid.positions();
    for (int handle : {0, 9, 14, 51, 54, 114, 151, 160}) pyramid.resize(-40, -40, handle);
    EXPECT_EQ(pyramid.positions(), before);
    pyramid.resize(-40, -40, 150);  // the apex is its ring's centre: nothing to scale by
    EXPECT_EQ(pyramid.positions(), before);
    GSPole empty;
    for (int handle : {10, 50, 110, 150, 210, 250}) empty.ChangeSize(GVector2(10, 10), handle);
    EXPECT_TRUE(empty.getUpPoints().empty());
}

TEST(Pole, ADeletedCornerLeavesItsRing) {
    Prism prism;
    prism.page.document.deleteShape(prism.up[1]);
    EXPECT_EQ(prism.pole->getUpPoints().size(), 3u);
    EXPECT_EQ(prism.pole->getChildArea(prism.up[2]), 11);
    prism.resize(-10, 0, 113);  // past the shortened ring
}

TEST(PoleRecords, GoldenBytesAtFiftyAndRoundTrip) {
    Prism prism;
    prism.pole->setPoleAxis(GVector3(0, 1, 0.5f));
    const std::string page = writtenBytes([&](HANDLE f) { prism.page.document.writeFile(f, 50); });
    const int id = prism.pole->getId();
    figtest::Bytes record;
    record.is({0, 1, 1, id, 0}).fs({0, 0, 1}).is({2, 0});  // the base record, seen straight on
    record.fs({1, 0, 0, 0, 1, 0, 0, 0, 1}).i(4).fs({0, 1, 0.5f});
    EXPECT_EQ(writtenBytes([&](HANDLE f) { prism.pole->writeFile(f, 50); }), record.data);
    figtest::Bytes relations;
    relations.is({0, 8, 1, 2, 3, 4, 5, 6, 7, 8, 0, 0}).is({4, 1, 2, 3, 4}).is({4, 5, 6, 7, 8});
    EXPECT_EQ(writtenBytes([&](HANDLE f) { prism.pole->saveRelating(f, 50); }), relations.data);

    GShapeMgr reread;
    ASSERT_TRUE(figtest::readPage(reread, page));
    EXPECT_EQ(figtest::pageBytes(reread), page);
    auto* pole = dynamic_cast<GSPole*>(reread.getShapeList().back());
    ASSERT_NE(pole, nullptr);
    EXPECT_EQ(pole->getLinNum(), 4);
    EXPECT_EQ(pole->getPoleAxis(), GVector3(0, 1, 0.5f));
    ASSERT_EQ(pole->getUpPoints().size(), 4u);
    ASSERT_EQ(pole->getDownPoints().size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(pole->getUpPoints()[size_t(i)]->getId(), i + 1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(pole->getDownPoints()[size_t(i)]->getId(), i + 5);
}

TEST(PoleRecords, RingIdsNamingNoPointAndBadCounts) {
    Prism prism;
    figcore::numberFigures(prism.page.document.getShapeList());
    std::list<GShape*>& figures = prism.page.document.getShapeList();
    struct Case {
        const char* name;
        figtest::Bytes tail;  // after the mesh's relations
        size_t up, down;
        bool fails;
    };
    const Case cases[] = {
        {"unknown and non-point ids are left out", figtest::Bytes().is({3, 1, 99, 9}).is({1, 5}), 1, 1, false},
        {"points that are no members are left out", figtest::Bytes().is({2, 1, 2}).is({2, 6, 5}), 1, 1, false},
        {"a negative count", figtest::Bytes().is({-1}), 0, 0, true},
        {"a count past the bytes left", figtest::Bytes().is({1000, 1}), 0, 0, true},
        {"cut short in the lower ring", figtest::Bytes().is({1, 1, 2, 5}), 1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The mesh's relations: points 1 and 5 are its members.
        HANDLE file = os::CreateMemoryFile(figtest::Bytes().is({0, 2, 1, 5, 0, 0}).raw(c.tail.data).data);
        GSPole pole;
        pole.loadRelating(file, figures, 50);
        EXPECT_EQ(figstream::failed(file), c.fails);
        CloseHandle(file);
        EXPECT_EQ(pole.getUpPoints().size(), c.up);
        EXPECT_EQ(pole.getDownPoints().size(), c.down);
    }
}

// A stored ring that names a point of the page which is not a member of the solid: the point is left
// out, so deleting it leaves nothing behind that writing or a corner drag would reach.
TEST(PoleRecords, ARingNamingAPointOutsideTheSolidReadsWithoutIt) {
    Prism prism;
    GSPoint* outside = prism.page.point(400, 100, 0);
    prism.pole->addUpPoint(outside);  // as a damaged file has it
    const std::string page = writtenBytes([&](HANDLE f) { prism.page.document.writeFile(f, 50); });
    GShapeMgr reread;
    ASSERT_TRUE(figtest::readPage(reread, page));
    GSPole* pole = nullptr;
    GSPoint* stray = nullptr;
    for (GShape* f : reread.getShapeList()) {
        if (auto* p = dynamic_cast<GSPole*>(f)) pole = p;
        if (f->getId() == outside->getId()) stray = dynamic_cast<GSPoint*>(f);
    }
    ASSERT_TRUE(pole && stray);
    EXPECT_EQ(pole->getUpPoints().size(), 4u);
    EXPECT_EQ(pole->getDownPoints().size(), 4u);
    reread.deleteShape(stray);
    EXPECT_FALSE(figtest::pageBytes(reread).empty());
    pole->ChangeSize(GVector2(-10, 0), 110);
    pole->ChangeSize(GVector2(-10, 0), 13);
}

TEST(PoleCopies, ACloneSetAndUndoKeepTheRings) {
    Prism prism;
    std::list<GShape*>& figures = prism.page.document.getShapeList();
    figcore::numberFigures(figures);
    std::list<GShape*> clones;
    for (GShape* figure : figures) clones.push_back(figure->clone());
    for (GShape* figure : figures) figure->setRelating(clones);
    const std::set<GShape*> copies(clones.begin(), clones.end());
    auto* pole = dynamic_cast<GSPole*>(clones.back());
    ASSERT_NE(pole, nullptr);
    EXPECT_EQ(pole->getLinNum(), 4);
    ASSERT_EQ(pole->getUpPoints().size(), 4u);
    for (GSPoint* p : pole->getUpPoints()) EXPECT_TRUE(copies.count(p));
    for (GSPoint* p : pole->getDownPoints()) EXPECT_TRUE(copies.count(p));
    // Corners without a copy are left out of the copy's rings.
    std::list<GShape*> poleOnly{prism.pole->clone()};
    prism.pole->setRelating(poleOnly);
    EXPECT_TRUE(static_cast<GSPole*>(poleOnly.front())->getUpPoints().empty());
    delete poleOnly.front();
    for (GShape* copy : clones) copy->clearParentRelating();
    for (GShape* copy : clones) delete copy;

    const std::string before = writtenBytes([&](HANDLE f) { prism.page.document.writeFile(f, 50); });
    GRedoUndo* undo = prism.page.document.getUndoRedo();
    undo->copyAllTooplist(true);
    prism.resize(-50, 0, 110);
    ASSERT_TRUE(undo->unDo());
    EXPECT_EQ(writtenBytes([&](HANDLE f) { prism.page.document.writeFile(f, 50); }), before);
}

}  // namespace
