// Pages with texts and labels: made by the measurement commands, written at 50, read and rewritten byte
// for byte, undone and redone with every text kept; a point dragged along a segment drives a parameter
// text that resamples a graph, a space curve and a region. With FIGCORE_SEED_DIR set, the pages are also
// written there as seeds of the figure_stream fuzz target.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "Analytic.h"
#include "StreamBytes.h"
#include "figcore/Annotations.h"
#include "figcore/GRedoUndo.h"
#include "figcore/Marks.h"
#include "figcore/Meshes.h"
#include "figcore/Planes.h"
#include "wbtesting_ui/UiTest.h"

namespace {

using figtest::Page;

// Builds one page that holds linked texts of many kinds and sends it through writing, reading,
// selection export and undo, comparing whole byte streams and the links between figures.
// LabelledPage makes the page, and TextPage supplies the DC on which its texts are measured, so
// the DC must be set before the page is built. Figures are fetched by their type number with an
// unchecked cast, so number and class have to agree at each call. The last test needs no DC: it
// moves a point and follows the change through a parameter text to the figures that use it.
template <class T>
std::vector<T*> all(GShapeMgr& document, int kind) {
    std::vector<T*> out;
    for (GShape* f : document.getShapeList())
        if (f->type() == kind) out.push_back(static_cast<T*>(f));
    return out;
}

// Two labelled points, their segment with a length label, an angle and a coordinate label, a square
// face with its area label, an expression over the length, a parameter text on a point of the segment,
// an angle mark's label and a command text.
struct LabelledPage : Page {
    GSPoint *a, *b, *c, *d;
    GSSegLine *ab, *ad;
    GSPolyPoint* on = nullptr;
    explicit LabelledPage(HDC dc) {
        a = point(0, 0);
        b = point(100, 0);
        c = point(100, 100);
        d = point(0, 100);
        int letter = 1;
        // Four letters, numbered from 1. Each label is a figure of its own and has to be added to
        // the document besides being tied to its point.
        for (GSPoint* p : {a, b, c, d}) {
            figcore::giveLabel(p, dc, letter++);
            document.addShape(p->getLabel(), false);
        }
        ab = segment(a, b);
        ad = segment(a, d);
        document.addCalLength(ab);
        // The list holds a single length label at this stage, so front() is the one for ab. Its
        // name lets the expression below refer to it.
        auto* length = all<GSCalTxt>(document, 44).front();
        length->setParamName("len");
        document.addCalAngle(ab, ad);
        document.addCalCoord(c);
        auto* face = new GSPolyPlane;
        // Linked both ways: the face holds its corners, and each corner lists the face among the
        // figures related to it.
        for (GSPoint* corner : {a, b, c, d}) {
            face->addPoint(corner, GVector2(0, 0));
            corner->addRelatingShape(face);
        }
        document.addShape(face, false);
        document.addCalArea(face);
        auto* e = new GSExponentTxt;
        e->setParamName("e");
        // Written in capitals on purpose of the match: names are compared without regard to case,
        // so LEN finds the label "len" and gives 2.00 * 2 = 4.00.
        e->setExponentString("LEN*2");
        document.addShape(e, false);
        // Adding the expression evaluates it with unknown names counted as 0; this second
        // evaluation uses the label's value.
        e->updateData();
        on = new GSPolyPoint;
        on->setParentLine(ab);
        constructed(on, {ab});
        auto* k = new GSParamText2;
        k->setParamName("k");
        document.addShape(k, false);
        // The text knows its point, and the point lists the text, which is how a move of the point
        // reaches it.
        k->setBindPoint(on);
        on->addRelatingShape(k);
        auto* mark = new GSFlagLine;
        mark->setPersType(2);
        mark->setPoint0(a);
        mark->setPoint1(b);
        mark->setPoint2(d);
        add(mark, {d, a, b});
        auto* flag = new GSFlagTxt;
        flag->setText("x");
        // Setting the font, even to the same one, is what measures the text and gives its
        // rectangle a size.
        flag->setFont(flag->getFont());
        mark->setFlagLabel(flag);
        document.addShape(flag, false);
        auto* command = new GSEventText;
        command->setText("Turn");
        // Just the top left corner matters here; setFont below works out the width and height.
        command->setRect(RECT{400, 400, 400, 400});
        command->setFont(command->getFont());
        document.addShape(command, false);
        refresh();
    }
    std::string bytes() { return writtenBytes([&](HANDLE f) { document.writeFile(f, 50); }); }
};

class TextPage : public wbtesting::UiTest {
protected:
    void SetUp() override {
        wbtesting::UiTest::SetUp();
        dc = CreateCompatibleDC(nullptr);
        figcore::setTextDC(dc);
    }
    // The page's text DC is withdrawn before it is deleted, so no text can be measured on a freed
    // DC.
    void TearDown() override {
        figcore::setTextDC(nullptr);
        DeleteDC(dc);
        wbtesting::UiTest::TearDown();
    }
    HDC dc = nullptr;
};

TEST_F(TextPage, MeasurementCommandsLabelThemselves) {
    LabelledPage page(dc);
    // Lengths are shown in units of 50 pixels: 100 / 50 = 2.00.
    EXPECT_STREQ(all<GSCalTxt>(page.document, 44).front()->getText(), "len=2.00");
    EXPECT_STREQ(all<GSCalTxt>(page.document, 45).front()->getText(), "90.00\xA1\xE3");
    // The label shows -z, x and -y in units of 50, so (100, 100, 0) reads (-0.00, 2.00, -2.00),
    // with the sign of the negated zero kept.
    EXPECT_STREQ(all<GSCalTxt>(page.document, 46).front()->getText(), "(-0.00,2.00,-2.00)");
    // An area unit is 50 * 50 = 2500, so the square of 100 * 100 shows 4.00.
    EXPECT_STREQ(all<GSCalTxt>(page.document, 50).front()->getText(), "4.00");
    EXPECT_STREQ(all<GSCalTxt>(page.document, 57).front()->getText(), "e=4.00");
    // A label follows its segment.
    page.moveTo(page.b, 150, 0);
    EXPECT_STREQ(all<GSCalTxt>(page.document, 44).front()->getText(), "len=3.00");
    for (GSCalTxt* label : all<GSCalTxt>(page.document, 44)) EXPECT_GT(label->getRect().right, label->getRect().left);
}

TEST_F(TextPage, WrittenReadAndRewrittenByteForByte) {
    LabelledPage page(dc);
    const std::string bytes = page.bytes();
    ASSERT_FALSE(bytes.empty());
    HANDLE file = os::CreateMemoryFile(bytes);
    GShapeMgr read;
    // Read at the version it was written at, since the layout of the records depends on it.
    ASSERT_TRUE(read.readFile(file, 50));
    CloseHandle(file);
    EXPECT_EQ(read.getShapeList().size(), page.document.getShapeList().size());
    // Compared inside EXPECT_TRUE, so a failure does not print two binary streams.
    EXPECT_TRUE(writtenBytes([&](HANDLE f) { read.writeFile(f, 50); }) == bytes);
    // The links came back both ways.
    auto* label = all<GSText>(read, 3).front();
    ASSERT_NE(label->getLabelPoint(), nullptr);
    EXPECT_EQ(static_cast<GSPoint*>(label->getLabelPoint())->getLabel(), label);
    auto* flag = all<GSFlagTxt>(read, 55).front();
    ASSERT_NE(flag->setFalgParentShape(), nullptr);
    EXPECT_EQ(static_cast<GSFlagLine*>(flag->setFalgParentShape())->getFlagLabel(), flag);
    EXPECT_STREQ(all<GSCalTxt>(read, 57).front()->getText(), "e=4.00");
    EXPECT_NE(all<GSParamText2>(read, 77).front()->getBindPoint(), nullptr);
    // Seeds for the fuzz target, page and selection.
    for (GShape* f : page.document.getShapeList()) f->setSelected(true);
    // With every figure selected, the selection must bring back as many figures as the page holds.
    const std::string selection =
        writtenBytes([&](HANDLE f) { EXPECT_TRUE(page.document.writeSelectMeshToFile(f, 50)); });
    HANDLE exg = os::CreateMemoryFile(selection);
    GShapeMgr imported;
    EXPECT_TRUE(imported.readMeshFromFile(exg, 50));
    CloseHandle(exg);
    EXPECT_EQ(imported.getShapeList().size(), page.document.getShapeList().size());
    saveSeed("texts-page.bin", bytes);
    saveSeed("texts-selection.exg", selection);
}

TEST_F(TextPage, UndoAndRedoKeepEveryTextAndLabel) {
    LabelledPage page(dc);
    GRedoUndo* undo = page.document.getUndoRedo();
    const std::string before = page.bytes();
    // The state has to be recorded before the change, as this is what unDo returns to.
    undo->copyAllTooplist(true);
    page.document.addCalLength(page.ad);
    page.refresh();
    const std::string after = page.bytes();
    // If the new label left the stream unchanged, the comparisons after undo and redo would prove
    // nothing.
    ASSERT_NE(after, before);
    ASSERT_TRUE(undo->unDo());
    EXPECT_TRUE(page.bytes() == before);
    // The four point labels survive, and label and point still name each other.
    EXPECT_EQ(all<GSText>(page.document, 3).size(), 4u);
    for (GSText* label : all<GSText>(page.document, 3)) {
        ASSERT_NE(label->getLabelPoint(), nullptr);
        EXPECT_EQ(static_cast<GSPoint*>(label->getLabelPoint())->getLabel(), label);
    }
    ASSERT_TRUE(undo->reDo());
    EXPECT_TRUE(page.bytes() == after);
    // The length of ab from the start and the redone one of ad.
    EXPECT_EQ(all<GSCalTxt>(page.document, 44).size(), 2u);
}

// A region condition that counts its recomputations.
struct CountingCondition : GSInequality {
    int calls = 0;
    int type() const override { return 0; }
    void render() const override {}
    GSInequality* clone() const override { return new CountingCondition; }
    // Replaces the computation by a count, so the test sees how often the region asks for it.
    void calSelfPoint() override { ++calls; }
};

TEST(ParamTextDrive, APointAlongASegmentResamplesGraphCurveAndRegion) {
    figtest::System s;
    GSPoint* from = s.page.point(100, 500);
    GSSegLine* track = s.page.segment(from, s.page.point(300, 500));
    auto* on = new GSPolyPoint;
    on->setParentLine(track);
    s.page.constructed(on, {track});
    auto* k = new GSParamText2;
    k->setParamName("a");
    // The text is in the document before the graph, curve and region are made, so each can find
    // "a" by name and attach itself, which gives the three relations checked below.
    s.page.document.addShape(k, false);
    k->setBindPoint(on);
    on->addRelatingShape(k);
    GSFuncLine* graph = s.graph("y=a,-1<x<1");
    GSParamXYZLine* curve = s.spaceCurve("a", "t", "0", "0", "1");
    auto* region = new GSIneShape;
    auto* condition = new CountingCondition;
    region->addInequality(condition);
    region->TransFun(&s.page.document, "a");
    s.page.document.addShape(region, false);
    ASSERT_EQ(k->getRelatingList().size(), 3u);
    const GVector3 graphBefore = graph->getSelfCenter3(), curveBefore = curve->getSelfCenter3();
    // Halfway along the segment the default range up to 5 gives 0.5 * 5 = 2.50, and the region is
    // recomputed once.
    on->sportTo(0.5f);
    EXPECT_STREQ(k->getText(), "a=2.50");
    EXPECT_NE(graph->getSelfCenter3(), graphBefore);
    EXPECT_NE(curve->getSelfCenter3(), curveBefore);
    EXPECT_EQ(condition->calls, 1);
    // The first kind refreshes only graphs.
    auto* first = new GSParamText;
    first->setName("b");
    s.page.document.addShape(first, false);
    on->addRelatingShape(first);
    // The region is tied to this text too. If the first kind refreshed regions, the next move
    // would bring the count to 3.
    first->addRelatingShape(region);
    on->sportTo(1.0f);
    EXPECT_STREQ(first->getText(), "b=5.00");
    EXPECT_EQ(condition->calls, 2);  // from the second kind only
}

}  // namespace
