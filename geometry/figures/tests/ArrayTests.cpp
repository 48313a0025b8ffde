// The counting arrays: layouts, element hits and selection, counts from labels and parameter texts,
// records and their damaged forms, and what each draws.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>

#include "FigureBytes.h"
#include "GlWindow.h"
#include "PageStream.h"
#include "StreamBytes.h"
#include "figcore/Annotations.h"
#include "figcore/Arrays.h"
#include "figcore/FigureStream.h"
#include "figcore/GShapeMgr.h"
#include "figcore/Points.h"
#include "figcore/FormulaOverlay.h"
#include "figcore/Pictures.h"
#include <flatfig/KShape.h>

namespace {

using figtest::Bytes;

// Makes an arrangement of square elements; the caller owns it. bianNum 1 arranges them in a square
// and 0 in a triangle, and the count is set last, when the arrangement is already chosen.
GSArrayGraph* squares(int bianNum, int n) {
    auto* a = new GSArrayGraph;
    a->setBianNum(bianNum);
    a->setGraphType(2);
    a->setArrayValue(n);
    return a;
}

// The centre of the square in row j, place k of a square arrangement about (600, 400), size 50, gap 25.
POINT squareCell(int lineCount, int j, int k) {
    // A side of n elements spans 75n - 25 pixels, n squares and n - 1 gaps, centred on (600, 400).
    // For n = 4 that is 275, so the first square starts 137.5 before the centre and its own centre
    // is at x = 487.5, cut to 487.
    const float start = -(75.0f * float(lineCount) - 25.0f) / 2.0f;
    return POINT{LONG(600 + start + 75 * k + 25), LONG(400 + start + 75 * j + 25)};
}

TEST(ShapeArray, RowsOfBothArrangements) {
    struct Case {
        int bianNum, n, rows;
    } cases[] = {{0, 21, 6}, {0, 22, 7}, {0, 1, 1}, {0, 0, 0}, {1, 10, 4}, {1, 9, 3}, {1, 0, 0}, {1, -4, 0}};
    // A triangle of r rows holds r(r + 1) / 2 elements: 21 just fill six rows and 22 open a
    // seventh. A square takes the smallest side whose square reaches n, so 10 needs 4. A negative
    // count acts as none.
    for (const Case& c : cases) {
        std::unique_ptr<GSArrayGraph> a(squares(c.bianNum, c.n));
        EXPECT_EQ(a->getLineCount(), c.rows) << c.bianNum << " " << c.n;
        EXPECT_EQ(int(a->getLittleList().size()), std::max(c.n, 0));
    }
}

TEST(ShapeArray, SquareOfTenHoldsFourFourTwo) {
    std::unique_ptr<GSArrayGraph> a(squares(1, 10));
    // A hit code is 10 plus the index in the list, and the index here is j × 4 + k: row 1, place 3
    // is index 7, code 17. Places past the tenth element, such as row 2, place 2, give 0.
    struct Case {
        int j, k, code;
    } cases[] = {{0, 0, 10}, {0, 3, 13}, {1, 3, 17}, {2, 1, 19}, {2, 2, 0}, {3, 0, 0}};
    for (const Case& c : cases) EXPECT_EQ(a->InPoint(squareCell(4, c.j, c.k), nullptr, 5), c.code) << c.j << c.k;
}

TEST(ShapeArray, TriangleOfTwentyTwoPutsTheLastAloneInTheSeventhRow) {
    GSArrayGraph a;  // circles
    a.setArrayValue(22);
    // Row 6 starts at startPt + 6 × 75 × rowDir; its first element is the 22nd (index 21), its second none.
    const GVector2 row6 = a.getStartPt() + GVector2(-0.5f, 0.8660254f) * 450.0f;
    // Rows 0 to 5 hold 1 + 2 + ... + 6 = 21 elements, so row 6 starts at index 21 and answers 10 +
    // 21 = 31. Each row starts half a step, 37.5 pixels, to the left of the one above and about 65
    // below it.
    EXPECT_EQ(a.InPoint(POINT{LONG(row6.x), LONG(row6.y)}, nullptr, 5), 31);
    EXPECT_EQ(a.InPoint(POINT{LONG(row6.x + 75), LONG(row6.y)}, nullptr, 5), 0);
    EXPECT_EQ(a.InPoint(POINT{LONG(a.getStartPt().x), LONG(a.getStartPt().y)}, nullptr, 5), 10);
}

TEST(ShapeArray, ListOnlyGrows) {
    GSArrayGraph a;
    a.setColor(GVector3(0, 0, 1));
    a.setArrayValue(0);
    EXPECT_TRUE(a.getLittleList().empty());
    a.setArrayValue(5);
    ASSERT_EQ(a.getLittleList().size(), 5u);
    EXPECT_EQ(a.getLittleList()[4]->colour, GVector3(0, 0, 1));  // the figure's colour
    EXPECT_EQ(a.getLittleList()[4]->lineWide, 2);
    std::unique_ptr<GSArrayGraph> s(squares(1, 10));
    // A smaller count lays the array out anew but keeps the elements past it. The layout is now 2
    // by 2, so row 1, place 1 is index 3, code 13. The record has to store the count and the list
    // length separately, or the 4 and the 10 could not both come back.
    s->setArrayValue(4);
    EXPECT_EQ(s->getLittleList().size(), 10u);
    EXPECT_EQ(s->InPoint(squareCell(2, 1, 1), nullptr, 5), 13);
    EXPECT_EQ(s->InPoint(squareCell(2, 2, 0), nullptr, 5), 0);  // element 4 is kept but not hit
    const std::string bytes = writtenBytes([&](HANDLE f) { s->writeFile(f, 50); });
    GSArrayGraph read;
    HANDLE file = os::CreateMemoryFile(bytes);
    read.readFile(file, 50);
    CloseHandle(file);
    EXPECT_EQ(read.getLittleList().size(), 10u);
    EXPECT_EQ(read.getArrayValue(), 4);
}

TEST(ShapeArray, ScaleKeepsTheCentre) {
    std::unique_ptr<GSArrayGraph> a(squares(1, 9));
    const GVector2 offset = a->getStartPt() - a->getCoord();
    a->setEnableChanged(true);
    // The array grows about its own centre although (0, 0, 0) is passed in. The start corner moves
    // out with it, from 100 to 200 pixels left of and above the centre.
    a->scaleAllAxis(2.0f, GVector3(0, 0, 0));
    EXPECT_EQ(a->getCoord(), GVector2(600, 400));
    EXPECT_FLOAT_EQ(a->getEleSize(), 100.0f);
    EXPECT_FLOAT_EQ(a->getAffectSize(), 50.0f);
    EXPECT_EQ(a->getStartPt(), a->getCoord() + offset * 2.0f);
    a->scaleAllAxis(2.0f, GVector3(0, 0, 0));  // the permission was used up
    EXPECT_FLOAT_EQ(a->getEleSize(), 100.0f);
    a->setEnableChanged(true);
    a->change(GVector2(10, -5), 12);
    EXPECT_EQ(a->getCoord(), GVector2(610, 395));
}

// Every family member shares the selection rules; the table runs on a shape array and a cell grid.
TEST(ArraySelection, TogglesClearsAndIgnoresCodesPastTheList) {
    std::unique_ptr<GSArrayGraph> a(squares(1, 4));
    GSArrayGrid g;
    g.setSizeValue(2, 2);
    for (GShape* f : {static_cast<GShape*>(a.get()), static_cast<GShape*>(&g)}) {
        // Codes under 10 name no element and clear the selection. For an element's code, true
        // selects it and false toggles it: 12 is put in by the first false and taken out by the
        // second.
        f->setSelected(true, 9);
        EXPECT_FALSE(f->getSelected()) << f->type();  // no element: unselected
        f->setSelected(false, 12);
        EXPECT_TRUE(f->getSelected());
        f->setSelected(true, 13);
        f->setSelected(false, 12);
        EXPECT_TRUE(f->getSelected());  // element 3 still is
        f->setSelected(true, 99);      // past the list: nothing
        EXPECT_TRUE(f->getSelected());
        f->setSelected(false, 0);
        EXPECT_FALSE(f->getSelected());
    }
    a->setRealSelected(14);  // past the list
    EXPECT_FALSE(a->getSelected());
    a->setRealSelected(11);
    EXPECT_TRUE(a->getSelected());
    a->setColor(GVector3(0, 1, 0));
    a->setFilType(0);
    a->setLineWide(7);
    EXPECT_EQ(a->getLittleList()[1]->colour, GVector3(0, 1, 0));
    EXPECT_EQ(a->getLittleList()[1]->filType, 0);
    EXPECT_EQ(a->getLittleList()[1]->lineWide, 7);
    EXPECT_EQ(a->getLittleList()[0]->filType, 1);
}

// The label's value is rounded to the nearest whole number, 2.5 going up, then held between 1 and
// kElementLimit. So a label of 0 does not empty an array, although setArrayValue(0) does, and 1e30
// is capped where a plain conversion to int would overflow.
TEST(ArrayCount, LabelValuesRoundThroughTheDispatch) {
    struct Case {
        float value;
        int n;
    } cases[] = {{2.5f, 3}, {2.49f, 2}, {-3.0f, 1}, {0.0f, 1}, {1e30f, figcore::kElementLimit}};
    for (const Case& c : cases) {
        GSDistTxt label;  // a length label refreshes the arrays among its dependents
        GSArrayGraph graph;
        GSArrayCircle circle;
        // Both links are needed: the array knows its label through setParamPtr, and the label
        // finds the arrays to refresh through its dependents when calSelfPoint runs.
        graph.setParamPtr(&label);
        circle.setParamPtr(&label);
        label.addRelatingShape(&graph);
        label.addRelatingShape(&circle);
        label.setCalValue(c.value);
        label.calSelfPoint();
        EXPECT_EQ(graph.getArrayValue(), c.n) << c.value;
        EXPECT_EQ(circle.getArrayValue(), c.n) << c.value;
    }
}

TEST(ArrayCount, ParameterTextDragsTheGridColumns) {
    GSParamText2 param;
    param.setMinValue(0);
    param.setMaxValue(10);
    param.setStartValue(0);
    param.setEndValue(100);
    GSArrayGrid grid;
    grid.setPoint1(GVector2(0, 0));
    grid.setPoint2(GVector2(300, 300));
    grid.setParamPtrCol(&param);
    param.addRelatingShape(&grid);
    // The track from 0 to 100 maps onto values 0 to 10, so 50 gives 5 columns. Rows have no
    // parameter here and stay at 3, hence 15 cells; moving the text refreshes the grid without a
    // further call.
    param.setDistValue(50);  // value 5
    EXPECT_EQ(grid.getCol(), 5);
    EXPECT_EQ(grid.getRow(), 3);
    EXPECT_EQ(grid.getLittleList().size(), 15u);
    param.setDistValue(20);  // 2: the cells stay
    EXPECT_EQ(grid.getCol(), 2);
    EXPECT_EQ(grid.getLittleList().size(), 15u);
}

TEST(FractionCircle, SectorsCounterClockwiseFromTheRimPoint) {
    GSPoint centre, rim;
    centre.setCoord2(GVector2(300, 300));
    rim.setCoord2(GVector2(400, 300));
    GSArrayCircle c;
    c.setPoint1(&centre);
    c.setPoint2(&rim);
    c.setArrayValue(4);
    // The radius is the distance to the rim point, 100, and screen y grows downwards, so sector 0
    // is the upper right quarter and the others follow counter-clockwise. The centre itself counts
    // as sector 0, and (450, 300) lies 150 out, past the rim.
    struct Case {
        LONG x, y;
        int code;
    } cases[] = {{310, 250, 10}, {290, 250, 11}, {300, 300, 10}, {290, 350, 12}, {310, 350, 13}, {450, 300, 0}};
    for (const Case& k : cases) EXPECT_EQ(c.InPoint(POINT{k.x, k.y}, nullptr, 5), k.code) << k.x << "," << k.y;
    EXPECT_FALSE(c.IntersectRect(RECT{0, 0, 800, 600}));
    // Missing points or no sectors: nothing hit.
    GSArrayCircle none;
    none.setPoint1(&centre);
    none.setArrayValue(4);
    EXPECT_EQ(none.InPoint(POINT{310, 250}, nullptr, 5), 0);
    c.setArrayValue(0);
    EXPECT_EQ(c.InPoint(POINT{310, 250}, nullptr, 5), 0);
}

TEST(FractionCircle, MoreSectorsAreYellowAndSolidAndColourTakesTheSelected) {
    GSArrayCircle c;
    c.setArrayValue(6);
    c.setArrayValue(8);
    ASSERT_EQ(c.getLittleList().size(), 8u);
    EXPECT_EQ(c.getLittleList()[7]->colour, GVector3(1, 1, 0));
    EXPECT_EQ(c.getLittleList()[7]->filType, 1);
    c.setArrayValue(3);
    EXPECT_EQ(c.getLittleList().size(), 8u);
    // The line colour belongs to the figure, while setColor with a sector selected paints that
    // sector and leaves getColor unchanged.
    c.setLineColor(GVector3(0, 0, 1));
    c.setSelected(false, 11);
    c.setColor(GVector3(0, 1, 0));
    EXPECT_EQ(c.getColor(), GVector3(0, 0, 1));
    EXPECT_EQ(c.getLittleList()[1]->colour, GVector3(0, 1, 0));
    EXPECT_EQ(c.getLittleList()[0]->colour, GVector3(1, 1, 0));
}

TEST(CellGrid, CellsThenHandles) {
    GSArrayGrid g;
    g.setPoint1(GVector2(100, 100));
    g.setPoint2(GVector2(400, 150));
    g.setSizeValue(1, 6);
    // Six columns over 300 pixels make cells 50 wide, so x = 175 is in column 1, code 11. 150 is
    // on the line between two cells and hits neither. 98 is outside the grid but within the
    // tolerance 5 of its left edge, and answers with the handle's code 2.
    EXPECT_EQ(g.InPoint(POINT{175, 125}, nullptr, 5), 11);
    EXPECT_EQ(g.InPoint(POINT{150, 125}, nullptr, 5), 0);  // on an inner line
    EXPECT_EQ(g.InPoint(POINT{98, 125}, nullptr, 5), 2);
    // The frame has to reach past the grid: a right side at 400 only touches the grid's right
    // edge, and 401 clears it.
    EXPECT_FALSE(g.IntersectRect(RECT{0, 0, 400, 400}));
    EXPECT_TRUE(g.IntersectRect(RECT{0, 0, 401, 401}));
    EXPECT_FALSE(g.getSelected());  // no cell marked
}

TEST(CellGrid, GrowingAddsABandAndRowReflows) {
    GSArrayGrid g;
    g.setPoint1(GVector2(0, 0));
    g.setPoint2(GVector2(300, 300));
    g.setSizeValue(2, 3);
    g.setSelected(false, 13);  // band 1, place 0
    g.setSizeValue(3, 3);
    ASSERT_EQ(g.getLittleList().size(), 9u);
    for (size_t k = 6; k < 9; ++k) {
        EXPECT_EQ(g.getLittleList()[k]->colour, GVector3(1, 1, 0));
        EXPECT_EQ(g.getLittleList()[k]->filType, 1);
    }
    EXPECT_EQ(g.InPoint(POINT{50, 150}, nullptr, 5), 13);
    // Cells keep their index, not their place. With 3 columns index 3 opens row 1; with 4, each 75
    // wide, it is the last of row 0, from x = 225 to 300, so its settings show up there.
    g.setSizeValue(3, 4);  // cell 3 now ends band 0
    EXPECT_EQ(g.InPoint(POINT{262, 50}, nullptr, 5), 13);
}

TEST(PieceArray, SquareCellsAndTheHeightFollowsTheWidth) {
    GSArrayChess a;
    a.setMaxCount(3, 2);
    a.setPosition(100, 100, 33);
    a.setPoint1(GVector2(100, 100));
    // The cell size is the whole part of width / columns, 100 / 3 = 33, and the bottom follows
    // from it: 100 + 2 × 33 = 166. The bottom of 200 passed in is not kept.
    a.setPoint2(GVector2(200, 200));  // 100 wide: cells of 33, bottom 166
    EXPECT_EQ(a.getRect().bottom, 166);
    a.addArrayObj(0, 0, 1);
    a.addArrayObj(2, 1, 2);
    EXPECT_EQ(a.getLittleList()[1]->colour, GVector3(0.8f, 0.8f, 0.8f));
    EXPECT_EQ(a.InPoint(POINT{116, 116}, nullptr, 5), 10);           // the first disc's centre
    EXPECT_EQ(a.InPoint(POINT{116 + 16, 116}, nullptr, 5), 10);      // inside r 16.5
    EXPECT_EQ(a.InPoint(POINT{116 + 66, 116 + 33}, nullptr, 5), 11);
    EXPECT_EQ(a.InPoint(POINT{150, 150}, nullptr, 5), 0);
    EXPECT_EQ(a.InPoint(POINT{98, 133}, nullptr, 5), 2);  // left middle
    EXPECT_EQ(a.InPoint(POINT{150, 100}, nullptr, 5), 8);
    EXPECT_EQ(a.InPoint(POINT{130, 101}, nullptr, 5), 0);  // the frame has no move code
    a.changeRgn(4, GVector2(0, 50));
    EXPECT_EQ(a.getRect().bottom, 166);
    // A frame here also selects the pieces it covers: the second, centred near (182, 149), lies
    // inside and the first, near (116, 116), does not.
    EXPECT_TRUE(a.IntersectRect(RECT{150, 120, 300, 300}));
    EXPECT_EQ(a.getLittleList()[1]->selected, 1);
    EXPECT_EQ(a.getLittleList()[0]->selected, 0);
    GSArrayChess empty;  // no columns: nothing hit, nothing divided
    empty.setPoint1(GVector2(0, 0));
    empty.setPoint2(GVector2(100, 100));
    empty.addArrayObj(0, 0, 1);
    EXPECT_EQ(empty.InPoint(POINT{50, 50}, nullptr, 5), 0);
}

TEST(PieceArray, ReadPiecesFillTheCellsRowByRow) {
    GSArrayChess a;
    a.setMaxCount(2, 2);
    a.setPosition(0, 0, 50);
    // The cells do not survive the record: three pieces piled on (1, 1) come back in list order at
    // (0, 0), (1, 0) and (0, 1).
    for (int i = 0; i < 3; ++i) a.addArrayObj(1, 1, 1);  // all on one cell
    const std::string bytes = writtenBytes([&](HANDLE f) { a.writeFile(f, 50); });
    GSArrayChess read;
    HANDLE file = os::CreateMemoryFile(bytes);
    read.readFile(file, 50);
    CloseHandle(file);
    ASSERT_EQ(read.getLittleList().size(), 3u);
    EXPECT_EQ(read.InPoint(POINT{25, 25}, nullptr, 5), 10);
    EXPECT_EQ(read.InPoint(POINT{75, 25}, nullptr, 5), 11);
    EXPECT_EQ(read.InPoint(POINT{25, 75}, nullptr, 5), 12);
}

// A page of all four, bound to a label and two points, through the figure stream.
struct ArrayPage {
    GShapeMgr document;
    GSDistTxt* label = new GSDistTxt;
    GSPoint* centre = new GSPoint;
    GSPoint* rim = new GSPoint;
    GSArrayGraph* graph = new GSArrayGraph;
    GSArrayCircle* circle = new GSArrayCircle;
    GSArrayGrid* grid = new GSArrayGrid;
    GSArrayChess* chess = new GSArrayChess;
    ArrayPage() {
        label->setCalValue(4.0f);
        centre->setCoord2(GVector2(300, 300));
        rim->setCoord2(GVector2(400, 300));
        for (GShape* f : std::initializer_list<GShape*>{label, centre, rim, graph, circle, grid, chess})
            document.addShape(f, false);
        graph->setBianNum(1);
        graph->setArrayValue(7);
        // The links to the label are made without a refresh, so the page is stored with counts
        // that differ from the label's 4: 7 elements in the graph and 2 rows in the grid. A reader
        // that recounted on loading would not rewrite the same bytes.
        graph->setParamPtr(label);
        label->addRelatingShape(graph);
        circle->setPoint1(centre);
        circle->setPoint2(rim);
        centre->addRelatingShape(circle);
        rim->addRelatingShape(circle);
        circle->setArrayValue(5);
        circle->setSelected(false, 12);
        grid->setPoint1(GVector2(10, 10));
        grid->setPoint2(GVector2(110, 60));
        grid->setSizeValue(2, 2);
        grid->setParamPtrRow(label);
        label->addRelatingShape(grid);
        chess->setMaxCount(4, 4);
        chess->setPosition(500, 10, 20);
        chess->addArrayObj(1, 2, 2);
    }
    std::string bytes() { return figtest::pageBytes(document); }
};

TEST(ArrayStream, EveryClassRewritesIdenticalAndKeepsItsReferences) {
    ArrayPage page;
    const std::string bytes = page.bytes();
    GShapeMgr read;
    ASSERT_TRUE(figtest::readPage(read, bytes));
    EXPECT_EQ(figtest::pageBytes(read), bytes);
    GSCalTxt* label = nullptr;
    // This depends on the page order: the label was added first, so the pointer is set before the
    // arrays that are compared with it.
    for (GShape* f : read.getShapeList()) {
        if (f->type() == 44) label = dynamic_cast<GSCalTxt*>(f);
        if (auto* g = dynamic_cast<GSArrayGraph*>(f)) {
            EXPECT_EQ(g->getParamPtr(), label);
        }
        if (auto* c = dynamic_cast<GSArrayCircle*>(f)) {
            ASSERT_NE(c->getPoint1(), nullptr);
            // Five sectors span 72 degrees each, and (290, 250) is at about 101 degrees, in sector
            // 1. The hit needs both points, so it shows that the rim came back too.
            EXPECT_EQ(c->InPoint(POINT{290, 250}, nullptr, 5), 11);
        }
        if (auto* g = dynamic_cast<GSArrayGrid*>(f)) {
            EXPECT_EQ(g->getParamPtrRow(), label);
        }
    }
    ASSERT_NE(label, nullptr);
    // Refreshing the reread label must reach the grid, which shows that the label's dependents
    // were restored as well as the grid's own pointer: its rows go from the stored 2 to 4.
    label->calSelfPoint();
    for (GShape* f : read.getShapeList())
        if (auto* g = dynamic_cast<GSArrayGrid*>(f)) {
            EXPECT_EQ(g->getRow(), 4);
        }
    // Copies rewrite the same records.
    for (GShape* f : page.document.getShapeList()) {
        if (f->maintype() != 8) continue;
        std::unique_ptr<GShape> copy(f->clone());
        ASSERT_NE(copy, nullptr) << f->type();
        EXPECT_EQ(writtenBytes([&](HANDLE h) { copy->writeFile(h, 50); }),
                  writtenBytes([&](HANDLE h) { f->writeFile(h, 50); }))
            << f->type();
    }
    saveSeed("arrays-page.bin", bytes);
}

TEST(ArrayStream, APageOfEveryOverlayAndArrayRoundTrips) {
    ArrayPage page;
    auto* formula = new GS2DGraph;
    KShape* rect = KShape::createShape(11);
    rect->setPt1(GVector2(3, 4));
    rect->setPt2(GVector2(40, 20));
    formula->getKShapeMgr()->addShape(rect);
    formula->resetSize();
    formula->updateBmpData();
    formula->setPoint1(GVector2(7, 8));
    auto* pasted = new GS2DImage2;
    pasted->setPoint1(GVector2(1, 2));
    auto* own = new GS2DImage;
    own->setPoint1(GVector2(3, 4));
    auto* trace = new GS2DSpoor;
    trace->setPoint1(GVector2(5, 6));
    for (GShape* f : std::initializer_list<GShape*>{formula, pasted, own, trace}) page.document.addShape(f, false);
    const std::string bytes = page.bytes();
    GShapeMgr read;
    ASSERT_TRUE(figtest::readPage(read, bytes));
    EXPECT_EQ(read.getShapeList().size(), page.document.getShapeList().size());
    EXPECT_EQ(figtest::pageBytes(read), bytes);
    saveSeed("overlays-and-arrays-page.bin", bytes);
}

TEST(ArrayStream, StoredLayoutIsTakenAsStored) {
    // A square arrangement of 4 stored with 9 rows starting at (1, 2): no new layout on reading.
    Bytes b;
    // In order: arrangement, element kind, count and rows, then gap, size, centre, start corner
    // and the list length. A new layout of 4 would have 2 rows and start at (537.5, 337.5), so the
    // 9 and the (1, 2) survive only if the reader keeps them.
    b.base(50, 5).is({1, 2, 4, 9}).fs({25, 50, 600, 400, 1, 2}).i(4);
    for (int i = 0; i < 4; ++i) b.is({1, 2, 0}).fs({0, 0, 1});
    GSArrayGraph a;
    HANDLE file = os::CreateMemoryFile(b.data);
    a.readFile(file, 50);
    EXPECT_FALSE(figstream::failed(file));
    CloseHandle(file);
    EXPECT_EQ(a.getLineCount(), 9);
    EXPECT_EQ(a.getStartPt(), GVector2(1, 2));
    EXPECT_EQ(a.InPoint(POINT{26, 27}, nullptr, 5), 10);  // the square at the stored start
    EXPECT_EQ(writtenBytes([&](HANDLE f) { a.writeFile(f, 50); }), b.data);
}

// Junk after a valid start for every new kind: the readers stop safely (run under ASan).
TEST(OverlayRecords, RandomBytesEndTheReadersSafely) {
    std::mt19937 random(73);
    ArrayPage page;
    std::list<GShape*>& figures = page.document.getShapeList();
    for (int type : {58, 60, 66, 82, 92, 93, 94, 102}) {
        for (int round = 0; round < 40; ++round) {
            std::string junk;
            figtest::Bytes start;
            start.base(50, 99);
            junk = start.data;
            // Up to 199 bytes follow a valid start. About three in four of them are 0 to 11, so
            // low bytes, zeros among them, turn up far more often than in even noise.
            junk.resize(junk.size() + size_t(random() % 200));
            for (size_t k = start.data.size(); k < junk.size(); ++k)
                junk[k] = char(random() % 4 == 0 ? random() : random() % 12);
            std::unique_ptr<GShape> figure(GShape::createShape(type));
            ASSERT_NE(figure, nullptr) << type;
            HANDLE file = os::CreateMemoryFile(junk);
            figure->readFile(file, 50);
            figure->loadRelating(file, figures, 50);
            CloseHandle(file);
            figure->render();  // no context: nothing drawn, nothing read past
            (void)figure->InPoint(POINT{300, 250}, nullptr, 5);
            std::unique_ptr<GShape> copy(figure->clone());
            // The figure and its copy are freed at the end of the round while the page lives on,
            // so links are taken off on both sides first. An entry left among a page figure's
            // dependents would point at freed memory in the next round.
            figure->clearParentRelating();
            for (GShape* other : figures) {
                other->deleteRelatingShape(figure.get());
                other->deleteRelatingShape(copy.get());
            }
        }
    }
}

TEST(ArrayStream, DamagedCountsEndTheRecord) {
    struct Case {
        int32_t count;
        bool fails;
    } cases[] = {{2, false}, {3, true}, {-1, true}, {figcore::kElementLimit + 1, true}};
    for (const Case& c : cases) {
        Bytes b;
        b.base(50, 7).is({2, 1});  // a circle: count, line width
        b.i(c.count);
        for (int i = 0; i < 2; ++i) b.is({1, 0}).fs({1, 1, 0});
        // The count above the limit gets all its elements, so it can fail only on the limit and
        // not for want of bytes; 3 fails because just two elements follow. A failed record leaves
        // an empty list, not the elements already read.
        if (c.count == figcore::kElementLimit + 1)
            for (int i = 0; i < c.count; ++i) b.is({1, 0}).fs({1, 1, 0});
        GSArrayCircle circle;
        HANDLE file = os::CreateMemoryFile(b.data);
        circle.readFile(file, 50);
        EXPECT_EQ(figstream::failed(file), c.fails) << c.count;
        EXPECT_EQ(circle.getLittleList().size(), c.fails ? 0u : 2u) << c.count;
        CloseHandle(file);
    }
}

TEST(ArrayStream, ReferenceOfTheWrongKindStaysEmpty) {
    GSPoint point;
    GSDistTxt label;
    point.setId(1);
    label.setId(2);
    std::list<GShape*> figures{&point, &label};
    const auto relations = [&](std::initializer_list<int32_t> ids) {
        Bytes b;
        b.is({0, 0, 0}).is(ids);  // no host, no dependents, no buttons
        return b.data;
    };
    GSArrayCircle circle;
    // The ids stand in the order label, point, point, and each is of the wrong kind for its place.
    // A reader that cast without checking would use a point as a text.
    HANDLE file = os::CreateMemoryFile(relations({point.getId(), label.getId(), label.getId()}));
    circle.loadRelating(file, figures, 50);
    CloseHandle(file);
    EXPECT_EQ(circle.getParamPtr(), nullptr);
    EXPECT_EQ(circle.getPoint1(), nullptr);
    EXPECT_EQ(circle.getPoint2(), nullptr);
    GSArrayGraph graph;
    file = os::CreateMemoryFile(relations({label.getId()}));
    graph.loadRelating(file, figures, 50);
    CloseHandle(file);
    EXPECT_EQ(graph.getParamPtr(), &label);
    label.clearRelating();  // the label goes: the array forgets it
    EXPECT_EQ(graph.getParamPtr(), nullptr);
}

using ArrayRender = figtest::GlTest;

TEST_F(ArrayRender, ElementsCellsSectorsAndDiscs) {
    Begin();
    // The squares start at 537.5 and 612.5 across, each 50 wide, so the checks at x = 550 and 625
    // are inside them and 600 falls in the gap between.
    std::unique_ptr<GSArrayGraph> a(squares(1, 4));  // 2 × 2 squares about (600, 400)
    a->setColor(GVector3(0, 0, 1));
    a->setSelected(false, 11);
    a->render();
    GSArrayGrid g;
    g.setPoint1(GVector2(20, 20));
    g.setPoint2(GVector2(220, 120));
    g.setSizeValue(1, 2);
    g.setSelected(false, 10);
    g.setFilType(1);
    g.setColor(GVector3(0, 1, 0));
    g.setSelected(false, 10);  // unselected again, now green
    g.render();
    GSPoint centre, rim;
    centre.setCoord2(GVector2(300, 400));
    rim.setCoord2(GVector2(380, 400));
    GSArrayCircle c;
    c.setPoint1(&centre);
    c.setPoint2(&rim);
    c.setArrayValue(4);
    c.render();
    GSArrayChess p;
    p.setMaxCount(2, 2);
    p.setPosition(20, 300, 40);
    p.addArrayObj(1, 1, 1);
    p.render();
    const osui::Pixels px = Show();
    const auto at = [&](int x, int y) { return px.At(x, y) & 0xFFFFFF; };
    EXPECT_EQ(at(550, 350), 0x0000FFu);  // element 0: the figure's colour
    EXPECT_EQ(at(625, 350), 0xFF0000u);  // element 1 selected
    EXPECT_EQ(at(600, 350), 0xFFFFFFu);  // the gap
    EXPECT_EQ(at(70, 70), 0x00FF00u);
    EXPECT_EQ(at(170, 70), 0xFFFF00u);   // a new cell: yellow, filled
    EXPECT_EQ(at(330, 370), 0xFFFF00u);  // sector 0
    EXPECT_EQ(at(80, 360), 0x000000u);  // the disc at column 1, row 1
    EXPECT_EQ(at(50, 330), 0xFFFFFFu);
}

}  // namespace
