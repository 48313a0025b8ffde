// The trace canvas: size after read-back, pen and eraser strokes in the bits, what shows, the record.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "FigureBytes.h"
#include "GlWindow.h"
#include "PageStream.h"
#include "StreamBytes.h"
#include "figcore/Annotations.h"
#include "figcore/FigureStream.h"

namespace {

// Checks a figure that strokes are drawn into as bits. initDC makes the canvas, drawMouse and
// drawPoint change its bits, and bitAt and getBmpBits read them back. The record and a clone carry
// the position but not the canvas, so both come back without bits until initDC is called. The last
// test renders the bits and samples pixels of the result.
TEST(TraceCanvas, WidthIsPaddedAndTheCanvasStartsClear) {
    struct Case {
        int w, h;
        // Widths go up to a multiple of 32, so 1000 becomes 1024 and 1 becomes 32, while heights
        // stay. A zero or negative side, or a width of 16385, gives size 0 x 0.
        float width, height;
    } cases[] = {{1000, 50, 1024, 50}, {32, 1, 32, 1}, {1, 3, 32, 3}, {0, 10, 0, 0}, {10, -1, 0, 0},
                 {16385, 2, 0, 0}};
    for (const Case& c : cases) {
        GS2DSpoor t;
        t.initDC(nullptr, c.w, c.h);
        EXPECT_EQ(t.getGraphSize(), GVector2(c.width, c.height)) << c.w << "x" << c.h;
        for (uint8_t b : t.getBmpBits()) ASSERT_EQ(b, 0);
    }
}

TEST(TraceCanvas, PenSetsPixelsAndTheEraserClearsThem) {
    GS2DSpoor t;
    t.initDC(nullptr, 300, 100);
    t.drawMouse(POINT{20, 50}, POINT{200, 50}, false);
    EXPECT_TRUE(t.bitAt(100, 50));
    EXPECT_TRUE(t.bitAt(100, 51));
    EXPECT_FALSE(t.bitAt(100, 60));  // 4 px wide
    EXPECT_FALSE(t.bitAt(250, 50));
    t.drawMouse(POINT{90, 50}, POINT{110, 50}, true);  // 32 px wide across the stroke
    EXPECT_FALSE(t.bitAt(100, 50));
    EXPECT_FALSE(t.bitAt(100, 40));
    EXPECT_TRUE(t.bitAt(150, 50));  // the rest stays
    t.drawPoint(GVector2(250, 20));
    EXPECT_TRUE(t.bitAt(250, 20));
    t.initDC(nullptr, 300, 100);  // a new canvas clears
    EXPECT_FALSE(t.bitAt(150, 50));
    GS2DSpoor none;  // no canvas: strokes do nothing
    none.drawMouse(POINT{0, 0}, POINT{10, 10}, false);
    EXPECT_TRUE(none.getBmpBits().empty());
}

TEST(TraceCanvas, ReadOrCopiedIsEmptyAndZeroSized) {
    GS2DSpoor t;
    t.initDC(nullptr, 64, 64);
    t.drawMouse(POINT{0, 10}, POINT{60, 10}, false);
    t.setPoint1(GVector2(5, 6));
    const std::string bytes = writtenBytes([&](HANDLE f) { t.writeFile(f, 50); });
    figtest::Bytes expected;
    // The expected record ends with the point (5, 6), so neither the stroke nor the 64 x 64 size
    // is stored.
    expected.base(50, t.getId(), 1, 0, 0).fs({5, 6});
    EXPECT_EQ(bytes, expected.data);
    GS2DSpoor read;
    HANDLE file = os::CreateMemoryFile(bytes);
    read.readFile(file, 50);
    CloseHandle(file);
    std::unique_ptr<GShape> copy(t.clone());
    for (GShape* f : {static_cast<GShape*>(&read), copy.get()}) {
        auto* s = dynamic_cast<GS2DSpoor*>(f);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getGraphSize(), GVector2(0, 0));
        EXPECT_TRUE(s->getBmpBits().empty());
        EXPECT_EQ(s->getRect().left, 5);
        EXPECT_EQ(writtenBytes([&](HANDLE h) { s->writeFile(h, 50); }), bytes);
    }
    t.setEnableChanged(true);
    t.change(GVector2(10, 0), 9);
    t.change(GVector2(10, 0), 9);
    // The flag admits one change and the first uses it up: 5 + 10 = 15, not 25.
    EXPECT_EQ(t.getRect().left, 15);
    EXPECT_EQ(t.InPoint(POINT{16, 10}, nullptr, 5), 9);
    // The left edge itself is outside, and the tolerance of 5 does not widen the frame.
    EXPECT_EQ(t.InPoint(POINT{15, 10}, nullptr, 5), 0);
    GShapeMgr page;
    page.addShape(t.clone(), false);
    const std::string pageBytes = figtest::pageBytes(page);
    GShapeMgr reread;
    ASSERT_TRUE(figtest::readPage(reread, pageBytes));
    EXPECT_EQ(figtest::pageBytes(reread), pageBytes);
    saveSeed("trace-page.bin", pageBytes);
}

using TraceRender = figtest::GlTest;

TEST_F(TraceRender, TheStrokeShowsInTheFigureColourFromTheTopLeft) {
    Begin();
    GS2DSpoor t;
    t.initDC(nullptr, 800, 600);
    // If the position also shifted the bits, the stroke would show at y = 400 and the sample at
    // (200, 100) would be white.
    t.setPoint1(GVector2(300, 300));  // moves the frame only
    t.drawMouse(POINT{100, 100}, POINT{300, 100}, false);
    t.setColor(GVector3(0, 0, 1));
    t.render();
    const osui::Pixels px = Show();
    EXPECT_EQ(px.At(200, 100) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(px.At(200, 120) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(px.At(350, 100) & 0xFFFFFF, 0xFFFFFFu);
}

}  // namespace
