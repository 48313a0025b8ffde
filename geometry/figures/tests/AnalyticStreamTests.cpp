// Records of the analytic figures: golden bytes of a graph and a space curve at 50 and before 26, the
// points' records, a coordinate system with its grid, curves and points on them through the document
// byte for byte, points kept as stored, a clone set, undo snapshots that build no fonts, damaged
// counts, texts and parameter ids, and random bytes into the readers.
#include <gtest/gtest.h>

#include <oscore/FileHandle.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <set>

#include "Analytic.h"
#include "FigureBytes.h"
#include "GlWindow.h"
#include "RandomRecords.h"
#include "StreamBytes.h"
#include "figcore/GRedoUndo.h"

namespace {

using figtest::Bytes;
using figtest::System;

// Appends a text as the records hold it: a 4-byte length, then the characters with no terminator.
// It returns b itself, so calls nest and the innermost text is written first: text(text(b, "0"),
// "0.1") puts the start before the end.
Bytes& text(Bytes& b, const std::string& t) {
    b.i(int32_t(t.size()));
    return b.raw(t);
}

// Builds the fields that come before the texts in both line records. The id 7 has to match the
// setId(7) of the golden tests, and the last int is there only for versions above 1.
Bytes lineBase(int version) {
    Bytes b;
    b.base(version, 7).is({0, 2, 4});
    if (version > 1) b.i(0);
    return b;
}

// The record of y = x from 0 to 0.1 with origin (400, 300) and 50 pixels per unit. The step is
// 0.05, so the second sample is 400 + 0.05 × 50 = 402.5 across and 300 - 2.5 = 297.5 down, because
// screen y grows downwards. The two range texts exist only from version 26; the numeric range and
// the points are in both layouts.
Bytes graphBytes(int version) {
    Bytes b = lineBase(version);
    text(b, "x");
    if (version > 25) text(text(b, "0"), "0.1");
    b.fs({400, 300, 0, 50, 50, 0, 0.1f, 0.05f}).i(3).fs({400, 300, 0, 402.5f, 297.5f, 0, 405, 295, 0});
    return b;
}

// The dialog text is split on the way in: "y=x,0<x<0.1" is stored as function x, start 0 and end
// 0.1. Writing is checked at 50 alone, reading on both sides of the change at 26.
TEST(GraphRecord, GoldenBytesAndReadAsStored) {
    GSFuncLine g;
    g.setId(7);
    g.transExpress(nullptr, "y=x,0<x<0.1", GVector3(400, 300, 0), 50, 50);
    ASSERT_EQ(g.getPtNum(), 3);
    EXPECT_EQ(writtenBytes([&](HANDLE f) { g.writeFile(f, 50); }), graphBytes(50).data);
    for (int version : {50, 25}) {
        HANDLE file = os::CreateMemoryFile(graphBytes(version).data);
        GSFuncLine read;
        read.readFile(file, version);
        // Nothing left over means the reader took exactly the fields of this version; one too few
        // or too many would shift whatever follows in a page.
        EXPECT_EQ(figstream::bytesLeft(file), 0) << version;
        CloseHandle(file);
        EXPECT_EQ(read.getFuncText(), "x");
        EXPECT_EQ(read.getStartText(), version > 25 ? "0" : "");
        ASSERT_EQ(read.getPtNum(), 3);
        EXPECT_FLOAT_EQ(read.getPts()[2].x, 405);
    }
}

// Samples fall at t = 0, at 0.025 and then at the end 0.04, since the next full step, 0.05, would
// pass it. With 50 pixels per unit from (100, 300) the last point is 100 + 2 = 102 and 300 - 2 =
// 298. The texts are held in strings because transExpress is given writable buffers.
TEST(GraphRecord, SpaceCurveGoldenBytes) {
    GSParamXYZLine c;
    c.setId(7);
    std::string x = "t", y = "t", z = "", a = "0", b = "0.04";
    c.transExpress(nullptr, x.data(), y.data(), z.data(), a.data(), b.data(), GVector3(100, 300, 0), 50, 50, 200);
    Bytes expected = lineBase(50);
    for (const char* t : {"t", "t", "", "0", "0.04"}) text(expected, t);
    expected.fs({100, 300, 0, 50, 50, 0, 0.04f, 0.025f}).i(3);
    // An empty text evaluates as the calculator's error value 1: z = 50.
    expected.fs({100, 300, 50, 101.25f, 298.75f, 50, 102, 298, 50});
    EXPECT_EQ(writtenBytes([&](HANDLE f) { c.writeFile(f, 50); }), expected.data);
    HANDLE file = os::CreateMemoryFile(expected.data);
    GSParamXYZLine read;
    read.readFile(file, 50);
    EXPECT_EQ(figstream::bytesLeft(file), 0);
    CloseHandle(file);
    EXPECT_EQ(read.getExpZ(), "");
    EXPECT_EQ(read.getPtNum(), 3);
    EXPECT_FLOAT_EQ(read.getTStep(), 0.025f);
}

// Builds the expected record from a plain GSPolyPoint with the same id and distance, then adds
// what the curve points append: three ints, the last being the 0 of setShowPalY, the font and a
// colour.
TEST(GraphRecord, PointsOnCurvesAddTheirReadOutSettings) {
    GSFuncPoint p;
    p.setId(9);
    p.setStartDist(0.25f);
    p.setShowPalY(0);
    p.setAxisLineColor(GVector3(0, 0.5f, 0));
    GSPolyPoint plain;
    plain.setId(9);
    plain.setStartDist(0.25f);
    Bytes expected;
    expected.raw(writtenBytes([&](HANDLE f) { plain.writeFile(f, 50); })).is({1, 1, 0});
    const LOGFONTA font = p.getAxisCoordFont();
    // The font is stored as the memory image of LOGFONTA, so the layout of that struct is part of
    // the file format.
    expected.raw(std::string(reinterpret_cast<const char*>(&font), sizeof font)).fs({0, 0.5f, 0});
    EXPECT_EQ(writtenBytes([&](HANDLE f) { p.writeFile(f, 50); }), expected.data);
    for (GShape* read : {static_cast<GShape*>(new GSFuncPoint), static_cast<GShape*>(new GSxyzPoint)}) {
        HANDLE file = os::CreateMemoryFile(expected.data);
        read->readFile(file, 50);
        EXPECT_EQ(figstream::bytesLeft(file), 0);
        CloseHandle(file);
        auto* point = static_cast<GSCurvePoint*>(read);
        EXPECT_EQ(point->getShowPalY(), 0);
        EXPECT_FLOAT_EQ(point->getStartDist(), 0.25f);
        EXPECT_EQ(std::string(point->getAxisCoordFont().lfFaceName), "Times New Roman");
        delete read;
    }
}

// A bad count must fail the stream and leave no points. Only one point, 12 bytes, follows, so 1000
// asks for far more than is there, and -1 is no count at all.
TEST(GraphRecord, DamagedCountsAndLongTexts) {
    for (int32_t count : {-1, 1000}) {
        Bytes b = lineBase(50);
        text(text(text(b, "x"), "0"), "1").fs({0, 0, 0, 50, 50, 0, 1, 0.05f}).i(count).fs({1, 2, 3});
        HANDLE file = os::CreateMemoryFile(b.data);
        GSFuncLine read;
        read.readFile(file, 50);
        EXPECT_TRUE(figstream::failed(file)) << count;
        EXPECT_EQ(read.getPtNum(), 0) << count;
        CloseHandle(file);
    }
    Bytes b = lineBase(50);
    // An overlong text is cut to 1023 characters, but all 1500 stored bytes have to be consumed.
    // If the reader stopped at the cut, the remaining 477 would be taken for the next length and
    // the end text would not come out as 1.
    text(text(text(b, std::string(1500, 'x')), "0"), "1").fs({0, 0, 0, 50, 50, 0, 1, 0.05f}).i(0);
    HANDLE file = os::CreateMemoryFile(b.data);
    GSFuncLine read;
    read.readFile(file, 50);
    EXPECT_FALSE(figstream::failed(file));
    EXPECT_EQ(figstream::bytesLeft(file), 0);
    CloseHandle(file);
    EXPECT_EQ(read.getFuncText().size(), 1023u);
    EXPECT_EQ(read.getEndText(), "1");
}

// Of the four ids one names no figure, one names a point, one is 0 and one names the parameter;
// only the last may enter the list. The figures are numbered first because links in a record are
// resolved by id.
TEST(GraphRecord, ParameterIdsThatNameNoParameterLeaveNoEntry) {
    figtest::ParamKind kind;
    System s;
    figtest::TestParam* a = s.param("a", 2);
    figcore::numberFigures(s.page.document.getShapeList());
    Bytes rel;
    rel.is({0, 0, 0, 4, 999, s.origin->getId(), 0, a->getId()});  // host, dependents, buttons, four ids
    HANDLE file = os::CreateMemoryFile(rel.data);
    GSFuncLine g;
    g.loadRelating(file, s.page.document.getShapeList(), 50);
    CloseHandle(file);
    EXPECT_EQ(g.getParamList(), (std::list<GSCalTxt*>{a}));
    EXPECT_TRUE(std::count(a->getRelatingList().begin(), a->getRelatingList().end(), &g));  // both ways
    // g is destroyed before s, so its entry is taken out of the parameter's dependents while both
    // still exist.
    a->deleteRelatingShape(&g);
    HANDLE old = os::CreateMemoryFile(Bytes().is({0, 0, 0}).data);
    GSParamXYZLine c;
    c.loadRelating(old, s.page.document.getShapeList(), 19);  // before 20: no parameter ids
    EXPECT_EQ(figstream::bytesLeft(old), 0);
    CloseHandle(old);
}

// A coordinate system with its grid, a graph and a space curve on a parameter, a point on each.
// Without the parameter the page holds only kinds built here (the fuzz seed a reader can walk to its end).
struct AnalyticPage {
    // Declared before the system: members are built in this order and destroyed in reverse, so
    // kind 77 stays registered for as long as the page's figures live.
    figtest::ParamKind kind;
    System s;
    figtest::TestParam* a = nullptr;
    GSFuncLine* graph = nullptr;
    GSParamXYZLine* curve = nullptr;
    GSAxisGrid* grid = nullptr;
    explicit AnalyticPage(bool withParameter = true) {
        if (withParameter) a = s.param("a", 2);
        graph = s.graph(withParameter ? "y=a*x,-1<x<1" : "y=x*x/2,-1<x<1");
        curve = s.spaceCurve("cos(t)", withParameter ? "a*sin(t)" : "sin(t)", "t", "0", "6");
        s.pointOn<GSFuncPoint>(graph, 0.75f);
        s.pointOn<GSxyzPoint>(curve, 0.5f);
        grid = new GSAxisGrid;
        grid->setPoint1(GVector2(10, 10));
        grid->setPoint2(GVector2(20, 20));
        s.page.document.addShape(grid, false);
        grid->setAxisMesh(s.mesh);
        s.member(grid);
        s.x->setPiType(1);
        s.yf->setXiaoType(3);
        s.page.refresh();
    }
    std::string bytes() { return writtenBytes([&](HANDLE f) { s.page.document.writeFile(f, 50); }); }
};

TEST(AnalyticPageStream, RoundTripsByteForByteAndKeepsPointsAsStored) {
    AnalyticPage page;
    const std::string bytes = page.bytes();
    ASSERT_FALSE(bytes.empty());
    const std::vector<GVector3> stored(page.graph->getPts(), page.graph->getPts() + page.graph->getPtNum());
    HANDLE file = os::CreateMemoryFile(bytes);
    GShapeMgr reread;
    ASSERT_TRUE(reread.readFile(file, 50));
    CloseHandle(file);
    EXPECT_EQ(writtenBytes([&](HANDLE f) { reread.writeFile(f, 50); }), bytes);
    GSFuncLine* graph = nullptr;
    GSAxisGrid* grid = nullptr;
    figtest::TestParam* a = nullptr;
    for (GShape* f : reread.getShapeList()) {
        if (f->type() == 62) graph = static_cast<GSFuncLine*>(f);
        if (f->type() == 95) grid = static_cast<GSAxisGrid*>(f);
        if (f->type() == 77) a = static_cast<figtest::TestParam*>(f);
    }
    ASSERT_TRUE(graph && grid && a);
    ASSERT_NE(grid->getAxisMesh(), nullptr);
    EXPECT_EQ(grid->getAxisMesh()->getGrid(), grid);
    EXPECT_EQ(graph->getParamList(), (std::list<GSCalTxt*>{a}));
    // The text's value changed since: the points stay as stored until the next resample.
    a->setCalValue(5);
    ASSERT_EQ(graph->getPtNum(), int(stored.size()));
    for (size_t i = 0; i < stored.size(); ++i) EXPECT_EQ(graph->getPts()[i].y, stored[i].y);
    // set, unlike setCalValue, also resamples the dependents, so this works only if the graph came
    // back among the reread text's dependents. Point 40 must lie away from x = 0, where a*x is 0
    // for any a and the values could not differ.
    a->set(5);
    EXPECT_NE(graph->getPts()[40].y, stored[40].y);
}

TEST(AnalyticPageStream, ACloneSetPointsOnlyToCopies) {
    AnalyticPage page;
    std::list<GShape*>& figures = page.s.page.document.getShapeList();
    figcore::numberFigures(figures);
    std::list<GShape*> clones;
    for (GShape* figure : figures) clones.push_back(figure->clone());
    // A second pass, because a link can be redirected only when the copy of its target is already
    // in the list.
    for (GShape* figure : figures) figure->setRelating(clones);
    const std::set<GShape*> copies(clones.begin(), clones.end());
    for (GShape* copy : clones) {
        std::list<GShape*> reached;
        copy->pushMember(reached, true);
        for (GShape* d : copy->getRelatingList()) reached.push_back(d);
        if (auto* curve = dynamic_cast<GSSampledLine*>(copy))
            for (GSCalTxt* p : curve->getParamList()) reached.push_back(p);
        if (auto* grid = dynamic_cast<GSAxisGrid*>(copy)) {
            ASSERT_NE(grid->getAxisMesh(), nullptr);
            reached.push_back(grid->getAxisMesh());
        }
        for (GShape* target : reached) EXPECT_TRUE(copies.count(target)) << copy->type();
    }
    // Every copy is unlinked before the first is deleted; otherwise a later one could still reach
    // a freed neighbour through its links.
    for (GShape* copy : clones) copy->clearParentRelating();
    for (GShape* copy : clones)
        for (GShape* other : clones) copy->deleteParentRelating(other);
    for (GShape* copy : clones) delete copy;
}

using AnalyticUndo = figtest::BoardGlTest;

TEST_F(AnalyticUndo, SnapshotsAndReadersBuildNoFonts) {
    AnalyticPage page;
    for (GShape* f : page.s.page.document.getShapeList()) f->render();  // the page's fonts, once
    HGLRC context = wglGetCurrentContext();
    const int fonts = GGLFont::sharedFontCount(context);
    const std::string before = page.bytes();
    GRedoUndo* undo = page.s.page.document.getUndoRedo();
    // The snapshot holds the figures before the move, and undo must bring back the same bytes. The
    // font count is compared after another render, when the restored figures need fonts again:
    // they have to find the shared ones made at the start.
    undo->copyAllTooplist(true);
    page.s.page.moveTo(page.s.origin, 420, 320);
    ASSERT_TRUE(undo->unDo());
    EXPECT_EQ(page.bytes(), before);
    for (GShape* f : page.s.page.document.getShapeList()) f->render();
    EXPECT_EQ(GGLFont::sharedFontCount(context), fonts);
}

TEST(AnalyticPageStream, SeedsForTheFigureStreamFuzzTarget) {
    // Each page read back as a page and as a selection file; with FIGCORE_SEED_DIR set the bytes are
    // also written there as seeds.
    for (bool withParameter : {false, true}) {
        AnalyticPage page(withParameter);
        const std::string bytes = page.bytes();
        HANDLE file = os::CreateMemoryFile(bytes);
        GShapeMgr reread;
        EXPECT_TRUE(reread.readFile(file, 50));
        CloseHandle(file);
        EXPECT_EQ(reread.getShapeList().size(), page.s.page.document.getShapeList().size());
        for (GShape* f : page.s.page.document.getShapeList()) f->setSelected(true);
        const std::string selection =
            writtenBytes([&](HANDLE f) { EXPECT_TRUE(page.s.page.document.writeSelectMeshToFile(f, 50)); });
        HANDLE exg = os::CreateMemoryFile(selection);
        GShapeMgr imported;
        EXPECT_TRUE(imported.readMeshFromFile(exg, 50));
        CloseHandle(exg);
        const std::string name = withParameter ? "analytic-parameter" : "analytic";
        saveSeed(name + "-page.bin", bytes);
        saveSeed(name + "-selection.exg", selection);
    }
}

TEST(AnalyticRecords, RandomBytesEndTheReadersSafely) {
    std::mt19937 random(67);
    AnalyticPage page;
    std::list<GShape*>& figures = page.s.page.document.getShapeList();
    const std::string good = page.bytes();
    figtest::randomRecords(random, {62, 70, 72, 73, 79, 83, 95}, figures, good, 300);
}

}  // namespace
