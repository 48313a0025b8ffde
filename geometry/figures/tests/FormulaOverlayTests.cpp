// The formula overlay: size and bits, re-origin on reading, hits with scroll, moves, copies, drawing.
#include <gtest/gtest.h>

#include <flatfig/KShape.h>

#include <fstream>
#include <memory>

#include "FigureBytes.h"
#include "GlWindow.h"
#include "PageStream.h"
#include "StreamBytes.h"
#include "figcore/FigureStream.h"
#include "figcore/FormulaOverlay.h"
#include "figcore/Projection.h"

namespace {

// A formula of one rectangle from (x, y), w × h.
void addRect(GS2DGraph& g, float x, float y, float w, float h) {
    // The fatal assertion returns from this helper alone, so if creation failed the calling test
    // would run on with a formula that has no shape.
    KShape* rect = KShape::createShape(11);  // a rectangle
    ASSERT_NE(rect, nullptr);
    rect->setPt1(GVector2(x, y));
    rect->setPt2(GVector2(x + w, y + h));
    g.getKShapeMgr()->addShape(rect);
}

// The scroll position is set through a free function and outlives a test, so it goes back to zero
// on both sides. The hit test below ends with it at (50, 0).
class Formula : public ::testing::Test {
protected:
    void SetUp() override { setScallPosition(GVector2(0, 0)); }
    void TearDown() override { setScallPosition(GVector2(0, 0)); }
};

// Widths grow in two steps: the 70 wide rectangle measures 75 after resetSize, and updateBmpData
// rounds that up to 96, the next multiple of 32. The height stays 30. With one bit per pixel, that
// makes 12 bytes a row and 360 in all.
TEST_F(Formula, SizePaddedAndReOriginedOnReading) {
    GS2DGraph g;
    addRect(g, 40, 20, 70, 30);
    GVector2 lo, hi;
    g.getKShapeMgr()->getSize(lo, hi);
    ASSERT_EQ(hi - lo, GVector2(70, 30)) << "the rectangle's extent";
    g.resetSize();
    EXPECT_EQ(g.getGraphSize(), GVector2(75, 30));
    g.updateBmpData();
    EXPECT_EQ(g.getGraphSize(), GVector2(96, 30));
    EXPECT_EQ(g.getBmpBits().size(), 96u / 8u * 30u);
    bool any = false;
    for (uint8_t b : g.getBmpBits()) any = any || b != 0;
    EXPECT_TRUE(any);  // the outline set bits
    // Stored at (40, 20): read at (0, 0).
    GS2DGraph stored;
    addRect(stored, 40, 20, 70, 30);
    const std::string bytes = writtenBytes([&](HANDLE f) { stored.writeFile(f, 50); });
    GS2DGraph read;
    HANDLE file = os::CreateMemoryFile(bytes);
    read.readFile(file, 50);
    EXPECT_FALSE(figstream::failed(file));
    CloseHandle(file);
    // No resetSize or updateBmpData call is made on this object, so reading alone must give the
    // padded size.
    EXPECT_EQ(read.getGraphSize(), GVector2(96, 30));
    read.getKShapeMgr()->getSize(lo, hi);
    EXPECT_EQ(lo, GVector2(0, 0));
    // Reading moved the shape to the origin, so this second record is the settled form. Later
    // round trips and the clone are compared with it, not with the first bytes, which were written
    // from (40, 20).
    const std::string again = writtenBytes([&](HANDLE f) { read.writeFile(f, 50); });
    GS2DGraph twice;
    file = os::CreateMemoryFile(again);
    twice.readFile(file, 50);
    CloseHandle(file);
    EXPECT_EQ(writtenBytes([&](HANDLE f) { twice.writeFile(f, 50); }), again);
    std::unique_ptr<GShape> copy(read.clone());
    EXPECT_EQ(writtenBytes([&](HANDLE f) { copy->writeFile(f, 50); }), again);
    EXPECT_EQ(dynamic_cast<GS2DGraph*>(copy.get())->getBmpBits(), read.getBmpBits());
    GS2DGraph empty;  // no shapes: 0 x 0, no bits
    empty.resetSize();
    empty.updateBmpData();
    EXPECT_EQ(empty.getGraphSize(), GVector2(0, 0));
    EXPECT_TRUE(empty.getBmpBits().empty());
}

// A hit anywhere inside the box gives 9, even in its empty middle, and points on the left, right
// or bottom edge miss. The large tolerance of 50 does not widen the box, as (100, 115) still gives
// 0.
TEST_F(Formula, HitsScrolledRectangleUnscrolledMovedOncePerStep) {
    GS2DGraph g;
    addRect(g, 0, 0, 70, 30);
    g.resetSize();
    g.updateBmpData();
    g.setPoint1(GVector2(100, 100));  // 100..196 × 100..130
    struct Case {
        LONG x, y;
        int code;
    } cases[] = {{150, 115, 9}, {100, 115, 0}, {196, 115, 0}, {150, 130, 0}, {101, 101, 9}};
    for (const Case& c : cases) EXPECT_EQ(g.InPoint(POINT{c.x, c.y}, nullptr, 50), c.code) << c.x << "," << c.y;
    // The scroll is added to the mouse point: 60 becomes 110, inside 100..196, while 180 becomes
    // 230, outside. getRect stays in board coordinates.
    setScallPosition(GVector2(50, 0));
    EXPECT_EQ(g.InPoint(POINT{60, 115}, nullptr, 5), 9);
    EXPECT_EQ(g.InPoint(POINT{180, 115}, nullptr, 5), 0);
    EXPECT_EQ(g.getRect().left, 100);
    EXPECT_TRUE(g.IntersectRect(RECT{99, 99, 197, 131}));
    // Enabling allows one change only. The second call with the same step is ignored, so the
    // corner ends at 105 and not 110.
    g.setEnableChanged(true);
    g.change(GVector2(5, 5), 9);
    g.change(GVector2(5, 5), 9);
    EXPECT_EQ(g.getPoint1(), GVector2(105, 105));
    GShapeMgr page;
    page.addShape(g.clone(), false);
    const std::string pageBytes = figtest::pageBytes(page);
    GShapeMgr reread;
    ASSERT_TRUE(figtest::readPage(reread, pageBytes));
    EXPECT_EQ(figtest::pageBytes(reread), pageBytes);
    saveSeed("formula-page.bin", pageBytes);
}

using FormulaRender = figtest::GlTest;

TEST_F(FormulaRender, TheShapesShowInTheFigureColour) {
    setScallPosition(GVector2(0, 0));
    Begin();
    GS2DGraph g;
    addRect(g, 0, 0, 200, 100);
    g.resetSize();
    g.updateBmpData();
    g.setPoint1(GVector2(100, 100));
    g.setColor(GVector3(0, 0, 1));
    g.render();
    const osui::Pixels px = Show();
    int blue = 0;
    // Eleven rows around y = 100 are scanned, so the test does not depend on the exact row where
    // the edge lands. The mask drops the top byte and leaves the colour.
    for (int y = 95; y < 106; ++y) blue += (px.At(200, y) & 0xFFFFFF) == 0x0000FF;  // the top edge
    EXPECT_GT(blue, 0);
    EXPECT_EQ(px.At(200, 150) & 0xFFFFFF, 0xFFFFFFu);  // inside: transparent
}

}  // namespace
