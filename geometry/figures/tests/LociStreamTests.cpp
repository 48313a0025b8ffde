// Records of loci, regions, parametric points and freehand figures: golden bytes of the locus line at 50
// and 37, one value per point always written, a page of them through the document byte for byte that
// follows its parameter afterwards, a clone set, fuzz seeds, and random bytes into the readers.
#include <gtest/gtest.h>

#include <oscore/FileHandle.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <set>

#include "Analytic.h"
#include "FigureBytes.h"
#include "LocusPage.h"
#include "RandomRecords.h"
#include "StreamBytes.h"
#include "figcore/Freehand.h"
#include "figcore/ParamPoints.h"

namespace {

using figtest::Bytes;

// Head of a locus record, shared by the line, the measured locus and the damaged-count case. The
// last zero is present from version 2 on, so both versions used here, 37 and 50, carry it.
Bytes locusBase(int version, int32_t id = 7) {
    Bytes b;
    b.base(version, id, 1, 0, 0).is({0, 2, 4});
    if (version > 1) b.i(0);
    return b;
}

// Three points at x 100, 200, 300 with t 0, 0.5, 1.
Bytes locusBytes(int version, bool withValues) {
    // The point count also stands for the number of values, so no second count is written. With
    // values the block holds four floats for three points: 0, 0.5 and 1 belong to the points, and
    // the last 1 is a single float for the whole locus. In the closing ints, 3 is the shown count
    // and 1 the bind type.
    Bytes b = locusBase(version);
    b.i(3).fs({100, 100, 0, 200, 100, 0, 300, 100, 0});
    if (withValues) b.fs({0, 0.5f, 1, 1});
    return b.is({3, 1, 0, 0}).fs({0, 1, 0});
}

TEST(LocusRecord, GoldenBytesAt50AndAnOldRecordAt37) {
    GSSpoorLine locus;
    locus.setId(7);
    locus.setBindVarType(1);
    for (float t : {0.0f, 0.5f, 1.0f}) {
        locus.addVector(GVector3(100 + 200 * t, 100, 0));
        locus.addValue(t);
    }
    // The bytes are compared with a record built by hand, not with one read back, so a change made
    // alike in writer and reader still fails here.
    EXPECT_EQ(writtenBytes([&](HANDLE f) { locus.writeFile(f, 50); }), locusBytes(50, true).data);
    HANDLE file = os::CreateMemoryFile(locusBytes(37, false).data);
    GSSpoorLine old;
    old.readFile(file, 37);
    // Nothing may be left over: a version 37 reader that looked for the values would run into the
    // modes behind the points.
    EXPECT_EQ(figstream::bytesLeft(file), 0);
    CloseHandle(file);
    EXPECT_TRUE(old.getValues().empty());
    EXPECT_FLOAT_EQ(old.getValidPos(), 1);
    EXPECT_EQ(old.getPoints().size(), 3u);
    EXPECT_EQ(old.getBindVarType(), 1);
    // Written now, it carries one value per point (its reader reads as many), so the records after it
    // stay in place.
    std::string bytes = writtenBytes([&](HANDLE f) { old.writeFile(f, 50); }) + "tail";
    // The four bytes of "tail" play the part of the next record. If the writer left out the
    // values, the reader would take the modes and the tail for them, and bytesLeft would not be 4.
    HANDLE again = os::CreateMemoryFile(bytes);
    GSSpoorLine reread;
    reread.readFile(again, 50);
    EXPECT_EQ(figstream::bytesLeft(again), 4);
    CloseHandle(again);
    // The old locus had no values, so point i of n comes back with (i + 1) / n: for three points
    // 1/3, 2/3 and 1. They do not start at 0 as the traced values did.
    EXPECT_EQ(reread.getValues(), (std::vector<float>{1.0f / 3, 2.0f / 3, 1}));
}

TEST(LocusRecord, SurfaceAndMeasuredLocusRecords) {
    // Unlike the line, the surface stores a count of its own before its values. The measured locus
    // stores no values at all, but ends with its start and end value, here -1 and 2.
    GSSpoorPlane surface;
    surface.setId(4);
    surface.addVector(GVector3(1, 2, 3));
    surface.addVector(GVector3(4, 5, 6));
    surface.addValue(0.25f);
    surface.addValue(0.25f);
    GSCalSpoorLine measured;
    measured.setId(5);
    measured.addVector(GVector3(1, 2, 3));
    measured.setStartEndVal(-1, 2);
    // A surface record begins with a whole plane record. A plain plane with the same id and the
    // colour a new surface has supplies those bytes, so the test need not spell out the plane's
    // layout.
    GSPlane plane;
    plane.setId(4);
    plane.setColor(GVector3(1, 1, 0));
    Bytes s;
    s.raw(writtenBytes([&](HANDLE f) { plane.writeFile(f, 50); })).i(2).fs({1, 2, 3, 4, 5, 6}).i(2).fs({0.25f, 0.25f, 1});
    s.is({2, 0, 0, 0}).fs({0, 1, 0});
    EXPECT_EQ(writtenBytes([&](HANDLE f) { surface.writeFile(f, 50); }), s.data);
    Bytes m = locusBase(50, 5);
    m.i(1).fs({1, 2, 3}).is({1, 0, 0, 0}).fs({0, 1, 0, -1, 2});
    EXPECT_EQ(writtenBytes([&](HANDLE f) { measured.writeFile(f, 50); }), m.data);
    // A surface of version 37: points and modes only.
    Bytes old;
    old.raw(writtenBytes([&](HANDLE f) { plane.writeFile(f, 37); })).i(2).fs({1, 2, 3, 4, 5, 6}).is({2, 1, 0, 0}).fs({0, 1, 0});
    HANDLE file = os::CreateMemoryFile(old.data);
    GSSpoorPlane read;
    read.readFile(file, 37);
    EXPECT_EQ(figstream::bytesLeft(file), 0);
    CloseHandle(file);
    EXPECT_TRUE(read.getValues().empty());
    EXPECT_EQ(read.getShowCount(), 2);
    // Counts past the bytes left end the read.
    for (int32_t n : {-1, 100000}) {
        // One point, 12 bytes, follows a count of -1 or 100000. The reader has to mark the stream
        // as failed and keep no points, not even the one whose bytes are there.
        Bytes bad = locusBase(50);
        bad.i(n).fs({1, 2, 3});
        HANDLE f = os::CreateMemoryFile(bad.data);
        GSSpoorLine damaged;
        damaged.readFile(f, 50);
        EXPECT_TRUE(figstream::failed(f)) << n;
        EXPECT_TRUE(damaged.getPoints().empty());
        CloseHandle(f);
    }
}

TEST(LocusRecord, StoredIdsOfTheWrongKindLeaveTheRoleEmpty) {
    figtest::LocusPage page;
    figcore::numberFigures(page.document.getShapeList());
    std::list<GShape*>& figures = page.document.getShapeList();
    // Ids are taken after numberFigures, since loadRelating looks figures up by these numbers. 999
    // stands for an id that no figure on the page has.
    const int free = page.a->getId(), driving = page.p->getId(), segment = page.line->getId();
    struct Case {
        int id;
        bool bound;
    } cases[] = {{free, false}, {999, false}, {driving, true}};
    for (const Case& c : cases) {
        GSSpoorLine locus;
        // The bind point is the fourth id, after three zeros. An id that is found is not enough:
        // the free point exists, yet the role must stay empty because it is not a point on a line.
        HANDLE file = os::CreateMemoryFile(Bytes().is({0, 0, 0, c.id}).data);
        locus.loadRelating(file, figures, 50);
        CloseHandle(file);
        EXPECT_EQ(locus.getPtrBindPoint() != nullptr, c.bound) << c.id;
        if (c.bound) {
            auto& d = page.p->getRelatingList();
            EXPECT_NE(std::find(d.begin(), d.end(), &locus), d.end());  // both ways
        }
    }
    // Parametric points: an axis role naming no axis line, a text role naming no text; a region: no entry.
    GSParamTwoPoint p;
    // Four roles follow the three zeros, each naming a figure that exists but has the wrong kind.
    // A segment is a line too, so the axis role has to test for an axis and not for just any line.
    HANDLE file = os::CreateMemoryFile(Bytes().is({0, 0, 0, segment, free, free, segment}).data);
    p.loadRelating(file, figures, 50);
    EXPECT_EQ(figstream::bytesLeft(file), 0);
    CloseHandle(file);
    EXPECT_TRUE(!p.getLineX() && !p.getLineY() && !p.getPtrX() && !p.getPtrY());
    EXPECT_FALSE(p.calcuteParamCoord());
    p.updateData();  // nothing to compute from: skipped
    GSIneShape region;
    // The 2 is the number of parameter entries that follow: a point that is no text, and an
    // unknown id. Both are dropped rather than kept as null entries, so later walks over the list
    // meet no null.
    HANDLE r = os::CreateMemoryFile(Bytes().is({0, 0, 0, 2, free, 999}).data);
    region.loadRelating(r, figures, 50);
    CloseHandle(r);
    EXPECT_TRUE(region.getParamTextList().empty());
    region.calSelfPoint();
    // A surface's value count past the bytes left ends the read.
    GSPlane plane;
    Bytes bad;
    // No points, then a value count of -1: the surface's second count needs its own check, as the
    // point count before it is valid.
    bad.raw(writtenBytes([&](HANDLE f) { plane.writeFile(f, 50); })).i(0).i(-1);
    HANDLE v = os::CreateMemoryFile(bad.data);
    GSSpoorPlane surface;
    surface.readFile(v, 50);
    EXPECT_TRUE(figstream::failed(v));
    CloseHandle(v);
}

// A page of a coordinate system with a parameter text "a", a region on it, a parametric point of two
// texts, one of a number and a text, one of two numbers and one that never draws, a measured locus, and
// a segment with a driving point and the locus line and surface it traced; a freehand line and trace.
// Without loci it can go into a selection file; without parameters (bounds of numbers, no texts) it holds
// only kinds built here (a seed a reader can walk to its end).
struct LociPage {
    // Declared before the coordinate system, so it is constructed first and destroyed last. Keep
    // this order.
    figtest::ParamKind kind;
    figtest::System s{GVector2(300, 300)};
    figtest::TestParam* a = nullptr;
    figtest::TestParam* b = nullptr;
    GSIneShape* region = nullptr;
    GSParamTwoPoint* two = nullptr;
    GSPolyPoint* driver = nullptr;
    GSSpoorLine* trace = nullptr;
    // Without parameters a and b stay null, and so does two; without loci driver and trace do.
    // Tests that use these members must build the page with the matching flags.
    explicit LociPage(bool withLoci = true, bool withParameters = true) {
        if (withParameters) {
            a = s.param("a", 2);
            b = s.param("b", 1);
        }
        // With a = 2 the bounds a-1 and a+2 come to 1 and 4, the same numbers the page without
        // parameters writes out.
        const char* low = withParameters ? "a-1" : "1";
        region = s.member(s.page.add(new GSIneShape));
        region->setPersType(2);
        region->setOrxis(s.origin->getCoord3());
        region->setRate(s.mesh->getXRate());
        region->setShowText(1);
        region->setShowPlane(2);
        for (int kind : {0, 1, 2, 3}) {
            GSInequality* in = GSInequality::createInequality(kind);
            region->addInequality(in);
            // Called once per inequality with the same text, which leaves four entries in the
            // region's parameter list although they all name a. The round trip counts on that.
            region->TransFun(&s.page.document, low);
            in->setExpStr(low);
            if (auto* range = dynamic_cast<GSIneRangeLine*>(in)) range->setExpStr2(withParameters ? "a+2" : "4");
            in->calSelfPoint();
        }
        if (withParameters) {
            two = point(new GSParamTwoPoint);
            two->setPtrX(a);
            two->setPtrY(b);
        }
        auto* one = point(new GSParamOnePoint);
        one->setXCoord(0.5f);
        // b is null on the page without parameters, so this point then has a number for x and no
        // text for y.
        one->setPtrY(b);
        point(new GSParamFuncPoint);
        auto* value = point(new GSParamValuePoint);
        value->setValueCoord(GVector3(1, 2, 0));
        auto* line = new GSObjALine;
        for (float x : {10.0f, 60.0f, 90.0f}) line->pushPointBack(GVector2(x, x / 2));
        s.page.add(line);
        s.page.add(new GSObjSpoor);
        if (withLoci) addLoci();
        s.page.refresh();
    }
    // Gives a parametric point its axes before it joins the page, and returns it with its own type
    // so that the caller can go on to set its texts or numbers.
    template <class P>
    P* point(P* p) {
        p->setPersType(2);
        p->setLineX(s.x);
        p->setLineY(s.y);
        p->setFuZu(true);
        return s.member(s.page.add(p));
    }
    // Traces the loci as the driver runs from t = 0 to 1 in eleven steps. At i = 3 it stands at x
    // = 100 + 200 * 0.3 = 160. The loop leaves it at t = 1, and that is the state the page is
    // written in.
    void addLoci() {
        GSPoint* e = s.page.point(100, 500);
        GSPoint* f = s.page.point(300, 500);
        GSSegLine* seg = s.page.segment(e, f);
        driver = new GSPolyPoint;
        driver->setParentLine(seg);
        s.page.constructed(driver, {seg});
        trace = new GSSpoorLine;
        auto* band = new GSSpoorPlane;
        auto* measured = new GSCalSpoorLine;
        measured->setStartEndVal(0, 1);
        for (int i = 0; i <= 10; ++i) {
            driver->sportTo(0.1f * float(i));
            s.page.refresh();
            trace->addVector(driver->getCoord3());
            trace->addValue(0.1f * float(i));
            band->addVector(driver->getCoord3());
            // The surface takes two points per step, the driver and the fixed end e, and the same
            // value for both. That makes 22 points and 22 values against 11 in the line.
            band->addVector(e->getCoord3());
            band->addValue(0.1f * float(i));
            band->addValue(0.1f * float(i));
            measured->addVector(GVector3(300 + 50 * 0.1f * float(i), 300 - float(i), 0));
        }
        // The line and the measured locus share this base, so one loop sets up both; the surface
        // gets the same calls below.
        for (GSLocus<GSLine>* locus : {static_cast<GSLocus<GSLine>*>(trace), static_cast<GSLocus<GSLine>*>(measured)}) {
            locus->setPersType(2);
            locus->setBindVarType(1);
            s.page.add(locus, {driver});
            locus->setPtrBindPoint(driver);
        }
        band->setPersType(2);
        band->setBindVarType(1);
        s.page.add(band, {driver});
        band->setPtrBindPoint(driver);
        s.member(measured);
    }
    std::string bytes() { return writtenBytes([&](HANDLE f) { s.page.document.writeFile(f, 50); }); }
};

// The cast is unchecked: T must be the class registered for the type number. A missing kind gives
// null, which callers have to test before use.
template <class T>
T* firstOf(GShapeMgr& document, int type) {
    for (GShape* f : document.getShapeList())
        if (f->type() == type) return static_cast<T*>(f);
    return nullptr;
}

TEST(LociPageStream, RoundTripsByteForByteAndFollowsItsParameter) {
    LociPage page;
    const std::string bytes = page.bytes();
    HANDLE file = os::CreateMemoryFile(bytes);
    GShapeMgr reread;
    ASSERT_TRUE(reread.readFile(file, 50));
    CloseHandle(file);
    // Writing the reread page again must give the same bytes, so anything the reader drops or
    // changes that the writer would store shows up here.
    EXPECT_EQ(writtenBytes([&](HANDLE f) { reread.writeFile(f, 50); }), bytes);
    auto* a = firstOf<figtest::TestParam>(reread, 77);
    auto* region = firstOf<GSIneShape>(reread, 90);
    auto* two = firstOf<GSParamTwoPoint>(reread, 75);
    auto* driver = firstOf<GSPolyPoint>(reread, 28);
    auto* trace = firstOf<GSSpoorLine>(reread, 67);
    auto* band = firstOf<GSSpoorPlane>(reread, 68);
    auto* measured = firstOf<GSCalSpoorLine>(reread, 69);
    ASSERT_TRUE(a && region && two && driver && trace && band && measured);
    EXPECT_EQ(region->getParamTextList().size(), 4u);
    EXPECT_EQ(region->getInequalityList().size(), 4u);
    // The pointer must lead to the driver of the reread document, not merely to some point with
    // the right id.
    EXPECT_EQ(trace->getPtrBindPoint(), driver);
    EXPECT_EQ(band->getPtrBindpoint(), driver);
    EXPECT_EQ(two->getPtrX(), a);
    // The parameter moves the markers and the point; the driving point the loci's shown parts.
    const float before = static_cast<GSInePoint*>(region->getInequalityList()[0])->getAnchor().x;
    // The first marker's bound is a-1, so raising a from 2 to 3 moves it from 1 to 2, one unit or
    // getRate() along x. The point follows a itself and lands three units from the origin.
    a->set(3);
    reread.refresh();
    EXPECT_FLOAT_EQ(static_cast<GSInePoint*>(region->getInequalityList()[0])->getAnchor().x, before + region->getRate());
    EXPECT_FLOAT_EQ(two->getCoord2().x, page.s.origin->getCoord2().x + 3 * page.s.x->getRealRate());
    // No refresh follows: moving the driver must reach the loci by itself. At 0.5 the line shows 5
    // of its 11 points, the surface 11 of 22, and the measured locus 6 of 11.
    driver->sportTo(0.5f);
    EXPECT_FLOAT_EQ(trace->getValidPos(), 0.5f);
    EXPECT_EQ(trace->getShowCount(), 5);
    EXPECT_EQ(band->getShowCount(), 11);
    EXPECT_EQ(measured->getShowCount(), 5);
}

TEST(LociPageStream, ACloneSetPointsOnlyToCopies) {
    LociPage page;
    std::list<GShape*>& figures = page.s.page.document.getShapeList();
    figcore::numberFigures(figures);
    std::list<GShape*> clones;
    // Two passes are needed: setRelating finds the copies by id in the clone list, so every clone
    // must exist before the first one is linked.
    for (GShape* figure : figures) clones.push_back(figure->clone());
    for (GShape* figure : figures) figure->setRelating(clones);
    const std::set<GShape*> copies(clones.begin(), clones.end());
    ASSERT_EQ(copies.count(nullptr), 0u);
    for (GShape* copy : clones) {
        EXPECT_EQ(copy->type(), GShape::findShape(copy->getId(), figures)->type());
        // Gathers the figures a copy points to: its members, its followers, and the roles
        // particular to regions, loci and two-text points.
        std::list<GShape*> reached;
        copy->pushMember(reached, true);
        for (GShape* d : copy->getRelatingList()) reached.push_back(d);
        if (auto* region = dynamic_cast<GSIneShape*>(copy))
            for (GSCalTxt* p : region->getParamTextList()) reached.push_back(p);
        if (auto* locus = dynamic_cast<GSLocus<GSLine>*>(copy)) reached.push_back(locus->getPtrBindPoint());
        if (auto* p = dynamic_cast<GSParamTwoPoint*>(copy)) {
            reached.push_back(p->getPtrX());
            reached.push_back(p->getLineX());
        }
        // Since null is known not to be in the set, this also fails for a role that was left
        // empty, not just for one that still points to an original.
        for (GShape* target : reached) EXPECT_TRUE(copies.count(target)) << copy->type();
    }
    // The copies belong to no document, so the test deletes them. The links are undone across the
    // whole set first; otherwise a copy deleted late could still hold pointers to ones already
    // gone.
    for (GShape* copy : clones) copy->clearParentRelating();
    for (GShape* copy : clones)
        for (GShape* other : clones) copy->deleteParentRelating(other);
    for (GShape* copy : clones) delete copy;
}

TEST(LociPageStream, SeedsForTheFigureStreamFuzzTarget) {
    // The page with loci, and without them as a selection file too (the writer refuses loci); with
    // FIGCORE_SEED_DIR set the bytes are also written there as seeds.
    for (int variant = 0; variant < 3; ++variant) {
        // Variant 0 has loci and no parameters, 1 has both, 2 has neither. Only the last can
        // become a selection file.
        const bool withLoci = variant < 2, withParameters = variant == 1;
        LociPage page(withLoci, withParameters);
        const std::string bytes = page.bytes();
        HANDLE file = os::CreateMemoryFile(bytes);
        GShapeMgr reread;
        EXPECT_TRUE(reread.readFile(file, 50));
        CloseHandle(file);
        for (GShape* f : page.s.page.document.getShapeList()) f->setSelected(true);
        std::string selection;
        // A refused selection shows as an empty output, so whether any bytes came out is the test
        // for refusal.
        const bool written = !writtenBytes([&](HANDLE f) {
                                 page.s.page.document.writeSelectMeshToFile(f, 50);
                             }).empty();
        EXPECT_EQ(written, !withLoci);
        if (!withLoci) {
            selection = writtenBytes([&](HANDLE f) { page.s.page.document.writeSelectMeshToFile(f, 50); });
            HANDLE exg = os::CreateMemoryFile(selection);
            GShapeMgr imported;
            EXPECT_TRUE(imported.readMeshFromFile(exg, 50));
            CloseHandle(exg);
        }
        // Parameters are tested first because the page that has them has loci as well.
        const std::string name = withParameters ? "loci-parameter" : withLoci ? "loci" : "regions";
        saveSeed(name + "-page.bin", bytes);
        if (!withLoci) saveSeed(name + "-selection.exg", selection);
    }
}

TEST(LociRecords, RandomBytesEndTheReadersSafely) {
    // A fixed seed gives the same byte sequences on every run, so a failing record can be
    // reproduced.
    std::mt19937 random(68);
    LociPage page;
    figtest::randomRecords(random, {67, 68, 69, 74, 75, 76, 89, 90, 105, 106, 107}, page.s.page.document.getShapeList(),
                           page.bytes(), 400);
}

}  // namespace
