/*
 * Checks the geometry that graphic objects share: displayed, update and selection rectangles,
 * moving, rotating, scaling with its limits, zoom, full screen and mapping screen points back.
 * Each test builds a TestObject from a base rectangle, applies operations and compares the
 * resulting scale, offset, angle or bound. Scale and offset are kept apart from the base
 * rectangle, and scaling and turning work about its centre. The limits and the full-screen figures
 * rest on a screen of 1366 by 768.
 */
#include <cmath>

#include "TestSupport.h"

using pmtest::BoundOf;
using pmtest::ScreenTest;
using pmtest::TestObject;

namespace {

// `sx` and `sy` are applied about the centre of `base`, then `ox` and `oy` move the result.
struct BoundCase {
    const char* name;
    RECT base;
    float sx, sy, ox, oy;
    RECT expected;
};

class BoundTest : public ScreenTest, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(BoundTest, DisplayedBound) {
    const BoundCase& c = GetParam();
    TestObject o(c.base);
    // Factors of 1 must leave the scale at exactly 1, which the assertion below checks before the
    // real case starts.
    o.ScaleAbout(0, 0, 1, 1);  // no change
    // Scale and offset set through the operations the engine uses.
    float sx = 0, sy = 0;
    o.GetScale(&sx, &sy);
    ASSERT_EQ(sx, 1.0f);
    if (c.sx != 1.0f || c.sy != 1.0f) {
        const osui::gfx::PointF centre{(c.base.left + c.base.right) / 2.0f,
                                       (c.base.top + c.base.bottom) / 2.0f};
        // Scaling about the object's own centre adds no offset, so the offset tested is the one
        // that MoveBy gives.
        o.ScaleAbout(centre.X, centre.Y, c.sx, c.sy);
    }
    o.MoveBy(c.ox, c.oy);
    EXPECT_EQ(BoundOf(o), c.expected) << c.name;
}

// The offset loses its fraction towards zero: 5.7 moves by 5 and -3.2 by -3. In the doubled case
// the centre (150, 125) stays and 100 by 50 becomes 200 by 100, hence 50 to 250 and 75 to 175. A
// width scaled down to almost nothing still shows 2 pixels.
INSTANTIATE_TEST_SUITE_P(
    Table, BoundTest,
    ::testing::Values(BoundCase{"empty stays as it is", {0, 0, 0, 0}, 3, 3, 40, 50, {0, 0, 0, 0}},
                      BoundCase{"plain", {10, 20, 110, 70}, 1, 1, 0, 0, {10, 20, 110, 70}},
                      BoundCase{"offset truncated", {10, 20, 110, 70}, 1, 1, 5.7f, -3.2f, {15, 17, 115, 67}},
                      BoundCase{
                          "doubled about the centre", {100, 100, 200, 150}, 2, 2, 0, 0, {50, 75, 250, 175}},
                      BoundCase{"odd width splits floor/ceil", {0, 0, 11, 11}, 1, 1, 0, 0, {0, 0, 11, 11}},
                      BoundCase{"1 px wide keeps 2 px", {50, 50, 51, 90}, 0.1f, 1, 0, 0, {50, 50, 52, 90}},
                      BoundCase{"half size", {0, 0, 100, 40}, 0.5f, 0.5f, 0, 0, {25, 10, 75, 30}}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(ScreenTest, UpdateRectHasMarginsAndFollowsRotation) {
    TestObject o({100, 100, 200, 150});
    RECT r{};
    o.GetUpdateRect(&r);
    // The margin is 1 at the left and top and 2 at the right and bottom.
    EXPECT_EQ(r, (RECT{99, 99, 202, 152}));
    o.Rotate(90);
    o.GetUpdateRect(&r);
    // A quarter turn swaps width and height about the centre (150, 125).
    EXPECT_NEAR(r.left, 150 - 27, 1);
    EXPECT_NEAR(r.right, 150 + 27, 1);
    EXPECT_NEAR(r.top, 125 - 52, 1);
    EXPECT_NEAR(r.bottom, 125 + 52, 1);
    o.MoveBy(10, 20);
    RECT moved{};
    o.GetUpdateRect(&moved);
    // A move by whole numbers shifts the rectangle exactly, so it is compared without tolerance.
    EXPECT_EQ(moved, (RECT{r.left + 10, r.top + 20, r.right + 10, r.bottom + 20}));
}

// Whole turns are taken off while the sign stays: 725 gives 5 and -725 gives -5. The limit applies
// to the running sum, as 350 and then 20 give 10. Steps of 0 fill up the shorter cases.
TEST_F(ScreenTest, RotationStaysInsideOneTurn) {
    struct Case {
        float steps[3];
        float expected;
    } cases[] = {
        {{725, 0, 0}, 5}, {{-360, 0, 0}, 0}, {{-200, -160, 0}, 0}, {{350, 20, 0}, 10}, {{-725, 0, 0}, -5}};
    for (const Case& c : cases) {
        TestObject o({0, 0, 10, 10});
        for (float s : c.steps) o.Rotate(s);
        EXPECT_FLOAT_EQ(o.GetAngle(), c.expected);
    }
}

TEST_F(ScreenTest, RotateAboutMovesTheCentreAroundThePoint) {
    TestObject o({100, 100, 200, 200});  // centre (150, 150)
    o.RotateAbout(250, 150, 90);
    EXPECT_FLOAT_EQ(o.GetAngle(), 90);
    float ox = 0, oy = 0;
    // The base rectangle stays, so the centre's journey shows up as offset: (250, 50) less (150,
    // 150) is (100, -100).
    o.GetOffset(&ox, &oy);
    // (150, 150) turned a quarter clockwise about (250, 150) lands on (250, 50).
    EXPECT_NEAR(ox, 100, 0.01);
    EXPECT_NEAR(oy, -100, 0.01);
}

TEST_F(ScreenTest, LockedObjectRefusesRotateResizeAndMoveButScalesAbout) {
    TestObject o({0, 0, 100, 100});
    o.SetLocked(1);
    o.Rotate(30);
    o.RotateAbout(0, 0, 30);
    o.ResizeBy(10, 10);
    o.MoveBy(5, 5);
    EXPECT_EQ(o.GetAngle(), 0);
    float sx = 0, sy = 0, ox = 0, oy = 0;
    o.GetScale(&sx, &sy);
    o.GetOffset(&ox, &oy);
    EXPECT_EQ(sx, 1);
    EXPECT_EQ(ox, 0);
    // ScaleAbout is the exception to the lock, so code that must respect a lock can't rely on it
    // to refuse.
    o.ScaleAbout(0, 0, 2, 2);
    o.GetScale(&sx, &sy);
    EXPECT_EQ(sx, 2);
}

struct ScaleCase {
    const char* name;
    LONG width, height;
    float fx, fy;
    bool accepted;
};

class ScaleByTest : public ScreenTest, public ::testing::WithParamInterface<ScaleCase> {};

// A refused factor changes neither direction: the scale stays at 1 in both, even if just one of
// them breaks a limit.
TEST_P(ScaleByTest, SizeLimits) {
    const ScaleCase& c = GetParam();
    TestObject o({0, 0, c.width, c.height});
    o.ScaleBy(c.fx, c.fy);
    float sx = 0, sy = 0;
    o.GetScale(&sx, &sy);
    if (c.accepted) {
        EXPECT_FLOAT_EQ(sx, c.fx) << c.name;
        EXPECT_FLOAT_EQ(sy, c.fy) << c.name;
    } else {
        EXPECT_FLOAT_EQ(sx, 1) << c.name;
        EXPECT_FLOAT_EQ(sy, 1) << c.name;
    }
}

// The cases sit close to their limits: 100 pixels may shrink to 30 but not to 29, and 9.99 passes
// where 10 doesn't. The largest size is twice the screen: 300 * 9.5 = 2850 exceeds 2732, and 200 *
// 7.7 = 1540 exceeds 1536.
INSTANTIATE_TEST_SUITE_P(Table, ScaleByTest,
                         ::testing::Values(ScaleCase{"20 px below scale 1", 20, 100, 0.9f, 1, false},
                                           ScaleCase{"100 px to 30", 100, 100, 0.3f, 0.3f, true},
                                           ScaleCase{"100 px below 30", 100, 100, 0.29f, 0.29f, false},
                                           ScaleCase{"scale 10", 50, 40, 10, 10, false},
                                           ScaleCase{"scale 9.99", 50, 40, 9.99f, 9.99f, true},
                                           ScaleCase{"twice the page width", 300, 40, 9.5f, 1, false},
                                           ScaleCase{"twice the page height", 40, 200, 1, 7.7f, false},
                                           ScaleCase{"neutral", 40, 40, 1, 1, true}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(ScreenTest, ResizeKeepsAspectOrGrowsFreely) {
    TestObject kept({0, 0, 200, 100});
    // The growth of 50 is the sum of both steps, 30 + 20, and the height follows in the ratio 100
    // to 200.
    kept.ResizeBy(30, 20);  // 50 wider, proportionally 25 higher
    float sx = 0, sy = 0;
    kept.GetScale(&sx, &sy);
    EXPECT_FLOAT_EQ(sx, 250.0f / 200);
    EXPECT_FLOAT_EQ(sy, 125.0f / 100);

    TestObject free({0, 0, 200, 100});
    free.SetKeepAspect(false);
    // 2 * 10.7 = 21.4 becomes 21 and 2 * -5.2 = -10.4 becomes -10, so width and height end at 221
    // and 90.
    free.ResizeBy(10.7f, -5.2f);  // twice each, truncated: +21, -10
    free.GetScale(&sx, &sy);
    EXPECT_FLOAT_EQ(sx, 221.0f / 200);
    EXPECT_FLOAT_EQ(sy, 90.0f / 100);

    TestObject small({0, 0, 40, 40});
    // 40 less twice 10 leaves 20, so the whole step is refused and the scale isn't cut to the
    // minimum.
    small.ResizeBy(-10, -10);  // 20 px is below the 30 px minimum
    small.GetScale(&sx, &sy);
    EXPECT_FLOAT_EQ(sx, 1);
}

TEST_F(ScreenTest, ScaleAboutHasNoLimitsButAFloor) {
    TestObject o({0, 0, 100, 100});
    o.ScaleAbout(0, 0, 0.001f, 50);
    float sx = 0, sy = 0, ox = 0, oy = 0;
    o.GetScale(&sx, &sy);
    EXPECT_FLOAT_EQ(sx, 0.01f);
    EXPECT_FLOAT_EQ(sy, 50);
    o.GetOffset(&ox, &oy);
    // The offset uses the factor as given, 0.001, although the scale stops at 0.01: the centre, 50
    // away from the fixed point, moves by (0.001 - 1) * 50 = -49.95.
    EXPECT_NEAR(ox, (0.001f - 1) * 50, 0.001);
    EXPECT_NEAR(oy, 49 * 50, 0.001);
}

TEST_F(ScreenTest, ZoomScalesBoundAndOffset) {
    TestObject o({10, 20, 31, 41});
    o.MoveBy(3, 4);
    o.Zoom(1.5f);
    // The bound is cut to whole numbers, 31 * 1.5 = 46.5 giving 46 and 61.5 giving 61, while the
    // offset keeps its fraction.
    EXPECT_EQ(o.BaseRect(), (RECT{15, 30, 46, 61}));
    float ox = 0, oy = 0;
    o.GetOffset(&ox, &oy);
    EXPECT_FLOAT_EQ(ox, 4.5f);
    EXPECT_FLOAT_EQ(oy, 6);
}

TEST_F(ScreenTest, FullScreenOfALargeObjectGivesScaleZero) {
    TestObject o({0, 0, 2000, 1000});
    o.ToggleFullScreen();
    float sx = 0, sy = 0, ox = 0, oy = 0;
    o.GetScale(&sx, &sy);
    // The scale is a whole-number quotient: 1366 / 2000 and 768 / 1000 are both 0.
    EXPECT_EQ(sx, 0);
    EXPECT_EQ(sy, 0);
    o.GetOffset(&ox, &oy);
    // The offset takes the object's centre (1000, 500) to the screen's centre (683, 384).
    EXPECT_EQ(ox, 683 - 1000);
    EXPECT_EQ(oy, 384 - 500);
    o.ToggleFullScreen();
    o.GetScale(&sx, &sy);
    EXPECT_EQ(sx, 1);
    o.GetOffset(&ox, &oy);
    EXPECT_EQ(ox, 683 - 1000);  // the offset stays
}

TEST_F(ScreenTest, FullScreenOfASmallObjectFillsTheScreen) {
    TestObject o({100, 100, 300, 200});
    o.ToggleFullScreen();
    float sx = 0, sy = 0;
    o.GetScale(&sx, &sy);
    // Both sides divide as integers, giving 6 across and 7 down, so full screen doesn't keep the
    // aspect ratio.
    EXPECT_EQ(sx, 1366 / 200);
    EXPECT_EQ(sy, 768 / 100);
}

TEST_F(ScreenTest, SelectionRectLeavesRoomForTheHandles) {
    TestObject o({100, 100, 200, 150});
    o.MoveBy(10, 10);
    RECT r{};
    o.GetSelectionRect(&r);
    EXPECT_EQ(r, (RECT{92, 65, 245, 195}));  // left 100 - 17.5 truncated, then the offset
    TestObject link({100, 100, 200, 150}, L"shapehypelinks", L"shape");
    link.GetSelectionRect(&r);
    // Without the move, the plain object would give (82, 55, 235, 185). The link kind has the same
    // left and top but 13 more at the right and 49 more at the bottom.
    EXPECT_EQ(r, (RECT{82, 55, 248, 234}));
}

// Carries a known local point forward by hand and expects ScreenToLocal to bring it back.
// Mirroring goes with rotation in one case because the order of the two matters there.
TEST_F(ScreenTest, ScreenToLocalUndoesTheTransform) {
    struct Case {
        const char* name;
        float angle, scale;
        int mirrorX;
        float ox, oy;
    } cases[] = {{"identity", 0, 1, 1, 0, 0},         {"moved", 0, 1, 1, 40, -20},
                 {"rotated", 90, 1, 1, 0, 0},         {"scaled", 0, 2, 1, 0, 0},
                 {"mirrored", 0, 1, -1, 0, 0},        {"mirrored and rotated", 30, 1, -1, 0, 0},
                 {"everything", 45, 1.5f, -1, 25, 35}};
    // A local point of the object, carried forward the way the drawing transform carries it.
    const RECT base{100, 100, 300, 200};
    const float cx = 200, cy = 150;
    const float lx = 260, ly = 120;
    for (const Case& c : cases) {
        TestObject o(base);
        o.Flip(c.mirrorX, 1);
        if (c.scale != 1) o.ScaleAbout(cx, cy, c.scale, c.scale);
        o.Rotate(c.angle);
        o.MoveBy(c.ox, c.oy);
        // Converts degrees to radians; 57.29579 is 180 divided by pi.
        const float rad = c.angle / 57.29579f;
        // The order is scale and mirror about the centre, then turn, then move. Turned by 90, the
        // point lies (60, -30) from the centre, becomes (30, 60) and lands on (230, 210).
        float x = (lx - cx) * c.scale * c.mirrorX, y = (ly - cy) * c.scale;
        const float rx = std::cos(rad) * x - std::sin(rad) * y + cx + c.ox;
        const float ry = std::sin(rad) * x + std::cos(rad) * y + cy + c.oy;
        const POINT p = o.ScreenToLocal(static_cast<int>(std::lround(rx)), static_cast<int>(std::lround(ry)));
        // The screen point was rounded to whole pixels on the way, so the result may be off by a
        // little.
        EXPECT_NEAR(p.x, lx, 2) << c.name;
        EXPECT_NEAR(p.y, ly, 2) << c.name;
    }
}

}  // namespace

namespace {

TEST_F(ScreenTest, VideoStaysBetweenAQuarterAndTheWholeScreenWidth) {
    struct Case {
        float factor;
        bool accepted;
    } cases[] = {{2.5f, false}, {2.0f, true}, {0.5f, false}, {0.6f, true}};
    for (const Case& c : cases) {
        TestObject video({0, 0, 600, 300}, L"video", L"active");
        video.ScaleBy(c.factor, c.factor);
        float sx = 0, sy = 0;
        video.GetScale(&sx, &sy);
        EXPECT_EQ(sx == c.factor, c.accepted) << c.factor;
    }
    TestObject wide({0, 0, 1360, 300}, L"video", L"active");
    // A step of 10 adds 20, and 1380 would exceed 1366, so the step is refused. Shrinking from the
    // same width is still allowed.
    wide.ResizeBy(10, 0);
    float sx = 0, sy = 0;
    wide.GetScale(&sx, &sy);
    EXPECT_EQ(sx, 1);  // already as wide as the screen allows
    wide.ResizeBy(-10, 0);
    wide.GetScale(&sx, &sy);
    EXPECT_LT(sx, 1);
}

}  // namespace

namespace {

// At 1.5 the edges 1.5, 4.5, 7.5 and 10.5 lose their fractions, and a factor of 1 passes the
// numbers through. The answer is the pointer passed in, so a null target gives null.
TEST(ScaleRectByZoom, TruncatesUnlessTheFactorIsOne) {
    RECT r{};
    EXPECT_EQ(*ScaleRectByZoom(&r, 1, 3, 5, 7, 1.5f), (RECT{1, 4, 7, 10}));
    EXPECT_EQ(*ScaleRectByZoom(&r, -3, 3, 5, 7, 1.0f), (RECT{-3, 3, 5, 7}));
    EXPECT_EQ(ScaleRectByZoom(nullptr, 1, 1, 1, 1, 2.0f), nullptr);
}

}  // namespace
