// Screen lines on an 800 x 600 canvas: clipping of full lines and rays, their drawing, arrow heads and
// colour gradients, read back from the window picture.
#include <gtest/gtest.h>

#include "GlWindow.h"
#include "figcore/GKLine.h"
#include "figcore/Points.h"
#include "figcore/Projection.h"

namespace {

// These tests place two points, derive full lines, rays and segments from them, and check the
// clipped ends or the drawn pixels. A pair supplies the end points and feeds their screen
// positions to a line, which computes its canvas ends from them. Canvas size and scroll are
// global, so they must be set before a line is attached. The pair lends the line the addresses of
// its own points and has to stay alive while that line is in use.
struct Pair {
    GSPoint a, b;
    Pair(GVector2 pa, GVector2 pb) {
        a.setCoord2(pa);
        b.setCoord2(pb);
        a.setCoord3(GVector3(0, 0, 0));
        b.setCoord3(GVector3(0, 0, 0));
    }
    // Screen position is page position minus scroll: (150, 120) scrolled by (50, 20) becomes (100,
    // 100).
    GSegment2 screenLine() const {
        const GVector2 scroll = getScallPosition();
        return GSegment2(a.getCoord2() - scroll, b.getCoord2() - scroll);
    }
    template <class L>
    void attach(L& line) {
        // The points go in before the update, because a line without its first point ignores
        // updateData.
        line.setPoint1(&a);
        line.setPoint2(&b);
        line.updateData(screenLine());
    }
};

// Called without an argument it also puts the shared scroll back to zero, which keeps a scrolled
// case from leaking into later tests.
void onCanvas(GVector2 scroll = GVector2(0, 0)) {
    setCanvsSize(800, 600);
    setScallPosition(scroll);
}

// p1 and p2 are page coordinates, whereas end1 and end2 are canvas coordinates with the scroll
// already taken off.
struct LineCase {
    const char* name;
    GVector2 p1, p2, scroll;
    GVector2 end1, end2;  // full line: both canvas points; ray: end1 only
};

void expectNear(const GVector2& got, const GVector2& want, const char* name) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << name;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << name;
}

}  // namespace

// The ends keep the direction of the points: the first lies behind point 1 and the second beyond
// point 2, so swapping the points swaps the ends. Coincident points give no direction, and both
// ends collapse onto the point.
TEST(ScreenLines, FullLineMeetsTheCanvasBorderOnEachSide) {
    const LineCase cases[] = {
        {"across", {100, 100}, {200, 100}, {0, 0}, {0, 100}, {800, 100}},
        {"swapped points", {200, 100}, {100, 100}, {0, 0}, {800, 100}, {0, 100}},
        {"upright", {300, 50}, {300, 80}, {0, 0}, {300, 0}, {300, 600}},
        {"scrolled", {150, 120}, {250, 120}, {50, 20}, {0, 100}, {800, 100}},
        {"coincident", {120, 130}, {120, 130}, {20, 30}, {100, 100}, {100, 100}},
    };
    for (const LineCase& c : cases) {
        onCanvas(c.scroll);
        Pair pair(c.p1, c.p2);
        GKStright line;
        pair.attach(line);
        expectNear(line.getCanvesVec1(), c.end1, c.name);
        expectNear(line.getCanvesVec2(), c.end2, c.name);
    }
    onCanvas();
}

// A ray keeps its exit point in the first canvas vector, unlike a full line, whose exit is the
// second. Only the direction from point 1 to point 2 counts, so points 10 pixels apart still reach
// the border at y 600.
TEST(ScreenLines, RayEndsWhereItLeavesTheCanvas) {
    const LineCase cases[] = {
        {"rightwards", {100, 100}, {200, 100}, {0, 0}, {800, 100}, {}},
        {"leftwards", {200, 100}, {100, 100}, {0, 0}, {0, 100}, {}},
        {"downwards", {400, 300}, {400, 310}, {0, 0}, {400, 600}, {}},
        {"scrolled", {150, 120}, {250, 120}, {50, 20}, {800, 100}, {}},
        {"coincident", {100, 100}, {100, 100}, {0, 0}, {100, 100}, {}},
    };
    for (const LineCase& c : cases) {
        onCanvas(c.scroll);
        Pair pair(c.p1, c.p2);
        GKRay ray;
        pair.attach(ray);
        expectNear(ray.getCanvesVec1(), c.end1, c.name);
    }
    onCanvas();
}

TEST(ScreenLines, NothingChangesWithoutAFirstPoint) {
    onCanvas();
    GKStright line;
    GKRay ray;
    line.updateData(GSegment2(GVector2(100, 100), GVector2(200, 100)));
    ray.updateData(GSegment2(GVector2(100, 100), GVector2(200, 100)));
    expectNear(line.getCanvesVec1(), GVector2(0, 0), "line");
    expectNear(ray.getCanvesVec1(), GVector2(0, 0), "ray");
    EXPECT_FLOAT_EQ(line.getArrowSize(), 30);
}

namespace {

class ScreenLineDrawing : public figtest::GlTest {
protected:
    void SetUp() override {
        figtest::GlTest::SetUp();
        onCanvas();
    }
};

}  // namespace

// All three lines use x 100 to 200 on separate rows, so the probes tell the styles apart: x 50
// lies before the first point and x 250 past the second.
TEST_F(ScreenLineDrawing, EachStyleDrawsItsExtent) {
    GKStright full;
    GKRay ray;
    GKSegment segment;
    GKLine* lines[] = {&full, &ray, &segment};
    const int y[] = {100, 200, 300};
    Pair shifted[] = {Pair({100, 100}, {200, 100}), Pair({100, 200}, {200, 200}), Pair({100, 300}, {200, 300})};
    shifted[0].attach(full);
    shifted[1].attach(ray);
    shifted[2].attach(segment);
    Begin();
    glColor3f(0, 0, 0);
    for (GKLine* l : lines) l->render();
    Show();
    // x:                  2     50    150   250   797
    const bool lit[3][5] = {{true, true, true, true, true},
                            {false, false, true, true, true},
                            {false, false, true, false, false}};
    const int xs[5] = {2, 50, 150, 250, 797};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 5; ++j) EXPECT_EQ(At(xs[j], y[i]) == 0, lit[i][j]) << "style " << i << " x " << xs[j];
}

// The arrow size of 30 sets the geometry: a barb ends about 29 pixels back and 8 to the side, and
// the notch lies 15 back. The barb probe is 14 back, where the edge is 14 * 8 / 29, about 4, off
// the axis. The shaft would cross the closing and inside probes, so their staying white in style 0
// shows that only the head is drawn.
TEST_F(ScreenLineDrawing, ArrowStylesAtTipAndBarbs) {
    Pair pair({100, 300}, {400, 300});
    GKSegment segment;
    pair.attach(segment);
    struct Probe {
        int x, y;
    };
    // Tip (400, 300); barbs near (371, 308) and (371, 292); notch (385, 300).
    const Probe barbLine{386, 304}, closing{371, 300}, inside{380, 300}, notched{390, 301};
    struct Case {
        int style;
        bool barb, close, fill, notch;
    };
    const Case cases[] = {{0, true, false, false, false},
                          {1, true, true, false, false},
                          {2, true, true, true, true},
                          {3, true, false, false, true}};
    for (const Case& c : cases) {
        Begin();
        glColor3f(0, 0, 0);
        segment.renderArrow(c.style);
        Show();
        EXPECT_EQ(At(barbLine.x, barbLine.y) == 0, c.barb) << c.style;
        EXPECT_EQ(At(closing.x, closing.y) == 0, c.close) << c.style;
        EXPECT_EQ(At(inside.x, inside.y) == 0, c.fill) << c.style;
        EXPECT_EQ(At(notched.x, notched.y) == 0, c.notch) << c.style;
    }
    // A style number outside the known ones draws nothing at all.
    Begin();
    glColor3f(0, 0, 0);
    segment.renderArrow(5);
    Show();
    EXPECT_EQ(CountColour(0xFFFFFF), 800 * 600);
}

TEST_F(ScreenLineDrawing, ArrowsOfLineAndRayPointAtTheirCanvasEnds) {
    Pair pair({100, 100}, {200, 100});
    GKStright full;
    GKRay ray;
    pair.attach(full);
    pair.attach(ray);
    Begin();
    glColor3f(0, 0, 0);
    full.renderArrow(2);
    Show();
    // The tip is at the border, x 800, so x 790 falls inside the 30-pixel head. The full line gets
    // no head at its other end.
    EXPECT_EQ(At(790, 100), 0u);  // a head at the right edge, beyond point 2
    EXPECT_EQ(At(10, 100), 0xFFFFFFu);
    Begin();
    glColor3f(0, 0, 0);
    ray.renderArrow(2);
    Show();
    EXPECT_EQ(At(790, 100), 0u);
}

TEST_F(ScreenLineDrawing, GradientRunsFromTheFirstColourToTheSecond) {
    Pair pair({100, 200}, {700, 200});
    pair.a.setColor(GVector3(1, 0, 0));
    pair.b.setColor(GVector3(0, 0, 1));
    GKSegment segment;
    pair.attach(segment);
    Begin();
    segment.renderPointColor();
    Show();
    // Pixels are 0xRRGGBB. The probes sit 2 pixels inside each end of a 600-pixel line, where the
    // blend has barely begun, and x 400 is the exact middle, with about 128 of both red and blue.
    const uint32_t nearFirst = At(102, 200), nearSecond = At(698, 200), middle = At(400, 200);
    EXPECT_GT((nearFirst >> 16) & 0xFF, 240u);
    EXPECT_LT(nearFirst & 0xFF, 16u);
    EXPECT_GT(nearSecond & 0xFF, 240u);
    EXPECT_LT((nearSecond >> 16) & 0xFF, 16u);
    EXPECT_NEAR(double((middle >> 16) & 0xFF), 128.0, 8.0);
    EXPECT_NEAR(double(middle & 0xFF), 128.0, 8.0);
}

// No points are attached to this segment, so the place of the drawn line can only come from the
// arguments.
TEST_F(ScreenLineDrawing, RenderSegDrawsTheGivenSegment) {
    GKSegment segment;
    const GSegment3 line3(GVector3(0, 0, 0), GVector3(1, 0, 0));
    const GSegment2 line2(GVector2(50, 400), GVector2(150, 400));
    Begin();
    glColor3f(0, 0, 0);
    segment.renderSeg(line3, line2);
    Show();
    EXPECT_EQ(At(100, 400), 0u);
    EXPECT_EQ(At(200, 400), 0xFFFFFFu);
}
