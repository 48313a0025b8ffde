/*
 * Checks which hit code an object answers for a point, depending on its transform, focus, lock,
 * shortcut and link area. A parameterized test builds one object from each table row and compares
 * a single point with the expected code. Two further tests pin down the selection frame of turned
 * objects, on which the handle and bar positions of the focused rows rest. The last test takes the
 * bound an object reports and probes around its edges, so that drawing bounds and hit tests cannot
 * drift apart.
 */
#include <algorithm>
#include <cstdint>

#include "TestSupport.h"

using pmtest::ScreenTest;
using pmtest::TestObject;

namespace {

// One table row: how to set up the object, the point to ask about and the code it must answer. The
// fields are filled by position, so a new field has to be added at the same place in every row.
struct HitCase {
    const char* name;
    RECT base;
    const wchar_t* category;
    float angle;
    float scale;
    int mirrorX;
    bool focused;
    bool locked;
    int shortcut;  // -1 none, else the whole-object flag
    int area;      // -1 none, else the area mode
    POINT point;
    int32_t expected;
};

class HitCodeTest : public ScreenTest, public ::testing::WithParamInterface<HitCase> {};

// The order of the steps matters. The transform and the edit state are set before PlaceFrame, and
// PlaceFrame runs before HitTest, because focused objects are tested against the frame placed
// last.
TEST_P(HitCodeTest, Answers) {
    const HitCase& c = GetParam();
    TestObject o(c.base, L"probe", c.category);
    const float cx = (c.base.left + c.base.right) / 2.0f, cy = (c.base.top + c.base.bottom) / 2.0f;
    // Scaling about the centre lets the box grow evenly: kBox at scale 2 covers (0, 50, 400, 250),
    // which is why (380, 240) hits the body in the table.
    if (c.scale != 1) o.ScaleAbout(cx, cy, c.scale, c.scale);
    o.Flip(c.mirrorX, 1);
    o.Rotate(c.angle);
    // With -1 the setter is not called at all, since 0 is a real value: a shortcut that answers on
    // its icon and not on the whole object.
    if (c.shortcut >= 0) {
        ShortcutInfo info{};
        info.kind = 3;
        info.wholeObject = c.shortcut;
        o.SetShortcut(&info);
    }
    // As with the shortcut, 0 is a real mode and only a negative value leaves the object without
    // an area.
    if (c.area >= 0) {
        ShortcutAreaInfo area{};
        area.areaMode = c.area;
        o.SetShortcutArea(&area);
    }
    o.SetLocked(c.locked);
    o.SetEditMode(c.focused);
    o.PlaceFrame();
    // The suite names its cases by index, so the row's name is printed here to identify a failing
    // one.
    EXPECT_EQ(o.HitTest(c.point.x, c.point.y, 0), c.expected) << c.name;
}

// 200 by 100 with its centre at (200, 150). Being wider than high, it changes its outline in a
// quarter turn, so a forgotten rotation shows up.
constexpr RECT kBox{100, 100, 300, 200};

// Points are chosen from the box edges. Turned by 90, kBox covers (150, 50, 250, 250), so (200,
// 230) is inside and (280, 150) outside. On a focused, unturned box the rotate handle is hit 20
// above the top, bar B 40 right of the right edge and bar A 40 below the bottom. The pinned rows
// show the bars shifted: with the right edge at 1300, bar B answers at x 1300 instead of 1340. A
// whole-object shortcut answers as body until the object is focused.
INSTANTIATE_TEST_SUITE_P(
    Table, HitCodeTest,
    ::testing::Values(
        // name, base, category, angle, scale, mirror, focused, locked, shortcut, area, point, code
        HitCase{"body", kBox, L"probe", 0, 1, 1, false, false, -1, -1, {150, 150}, HIT_BODY},
        HitCase{"outside", kBox, L"probe", 0, 1, 1, false, false, -1, -1, {350, 150}, HIT_NONE},
        HitCase{"right edge is outside", kBox, L"probe", 0, 1, 1, false, false, -1, -1, {300, 150}, HIT_NONE},
        HitCase{
            "rotated: below the frame", kBox, L"probe", 90, 1, 1, false, false, -1, -1, {200, 230}, HIT_BODY},
        HitCase{
            "rotated: right end left", kBox, L"probe", 90, 1, 1, false, false, -1, -1, {280, 150}, HIT_NONE},
        HitCase{"scaled twice", kBox, L"probe", 0, 2, 1, false, false, -1, -1, {380, 240}, HIT_BODY},
        HitCase{"mirrored", kBox, L"probe", 0, 1, -1, false, false, -1, -1, {110, 110}, HIT_BODY},
        HitCase{"shortcut icon", kBox, L"probe", 0, 1, 1, false, false, 0, -1, {110, 190}, HIT_SHORTCUT},
        HitCase{"whole-object shortcut unfocused",
                kBox,
                L"probe",
                0,
                1,
                1,
                false,
                false,
                1,
                -1,
                {150, 150},
                HIT_BODY},
        HitCase{"area icon beside the shortcut",
                kBox,
                L"probe",
                0,
                1,
                1,
                false,
                false,
                0,
                0,
                {130, 190},
                HIT_SHORTCUT_AREA},
        HitCase{"area decides alone", kBox, L"probe", 0, 1, 1, false, false, -1, 0, {200, 150}, HIT_NONE},
        HitCase{
            "area icon alone", kBox, L"probe", 0, 1, 1, false, false, -1, 0, {110, 190}, HIT_SHORTCUT_AREA},
        // Focused: the handle test on the frame of the last selection drawing.
        HitCase{"rotate handle", kBox, L"probe", 0, 1, 1, true, false, -1, -1, {200, 80}, HIT_ROTATE},
        HitCase{"resize handle", kBox, L"probe", 0, 1, 1, true, false, -1, -1, {310, 210}, HIT_RESIZE},
        HitCase{"bar B copy", kBox, L"probe", 0, 1, 1, true, false, -1, -1, {340, 120}, HIT_BAR_B_COPY},
        HitCase{"bar B group", kBox, L"probe", 0, 1, 1, true, false, -1, -1, {340, 420}, HIT_BAR_B_GROUP},
        HitCase{"bar B gap", kBox, L"probe", 0, 1, 1, true, false, -1, -1, {340, 150}, HIT_NONE},
        HitCase{"focused body", kBox, L"probe", 0, 1, 1, true, false, -1, -1, {150, 150}, HIT_BODY},
        HitCase{"locked: no rotate handle", kBox, L"probe", 0, 1, 1, true, true, -1, -1, {200, 80}, HIT_NONE},
        HitCase{"locked: no copy", kBox, L"probe", 0, 1, 1, true, true, -1, -1, {340, 120}, HIT_NONE},
        HitCase{
            "locked: lock button", kBox, L"probe", 0, 1, 1, true, true, -1, -1, {340, 330}, HIT_BAR_B_LOCK},
        HitCase{"text: bar A first",
                kBox,
                L"text",
                0,
                1,
                1,
                true,
                false,
                -1,
                -1,
                {110, 240},
                HIT_BAR_A_MALE_VOICE},
        HitCase{"text: bar A lock", kBox, L"text", 0, 1, 1, true, false, -1, -1, {270, 240}, HIT_BAR_A_LOCK},
        HitCase{
            "text locked: only the lock", kBox, L"text", 0, 1, 1, true, true, -1, -1, {110, 240}, HIT_NONE},
        HitCase{"text locked: lock", kBox, L"text", 0, 1, 1, true, true, -1, -1, {270, 240}, HIT_BAR_A_LOCK},
        HitCase{"text bar pinned to the bottom",
                {100, 650, 300, 700},
                L"text",
                0,
                1,
                1,
                true,
                false,
                -1,
                -1,
                {110, 750},
                HIT_BAR_A_MALE_VOICE},
        HitCase{"bar B pinned right",
                {1200, 100, 1300, 200},
                L"probe",
                0,
                1,
                1,
                true,
                false,
                -1,
                -1,
                {1300, 120},
                HIT_BAR_B_COPY},
        HitCase{"bar B pinned to the bottom",
                {100, 500, 300, 600},
                L"probe",
                0,
                1,
                1,
                true,
                false,
                -1,
                -1,
                {340, 420},
                HIT_BAR_B_COPY},
        HitCase{"bar B below the top",
                {100, -50, 300, 100},
                L"probe",
                0,
                1,
                1,
                true,
                false,
                -1,
                -1,
                {340, 20},
                HIT_BAR_B_COPY},
        HitCase{"scaled mirrored: rotate handle",
                kBox,
                L"probe",
                0,
                2,
                -1,
                true,
                false,
                -1,
                -1,
                {200, 30},
                HIT_ROTATE},
        HitCase{"scaled mirrored: resize handle",
                kBox,
                L"probe",
                0,
                2,
                -1,
                true,
                false,
                -1,
                -1,
                {400, 260},
                HIT_RESIZE},
        // Rotated 90: the frame is the rotated box (150, 50, 250, 250).
        HitCase{"rotated: rotate handle above the box",
                kBox,
                L"probe",
                90,
                1,
                1,
                true,
                false,
                -1,
                -1,
                {200, 30},
                HIT_ROTATE},
        HitCase{"rotated: resize at the box corner",
                kBox,
                L"probe",
                90,
                1,
                1,
                true,
                false,
                -1,
                -1,
                {260, 260},
                HIT_RESIZE},
        HitCase{"rotated: bar beside the box",
                kBox,
                L"probe",
                90,
                1,
                1,
                true,
                false,
                -1,
                -1,
                {280, 70},
                HIT_BAR_B_COPY},
        HitCase{"focused whole-object shortcut",
                kBox,
                L"probe",
                0,
                1,
                1,
                true,
                false,
                1,
                -1,
                {150, 150},
                HIT_SHORTCUT},
        HitCase{"focused whole-object area",
                kBox,
                L"probe",
                0,
                1,
                1,
                true,
                false,
                -1,
                1,
                {150, 150},
                HIT_SHORTCUT_AREA}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(ScreenTest, SelectionFrameOfARotatedObject) {
    TestObject o(kBox);
    o.Rotate(90);
    const RECT frame = o.SelectionFrame();
    // Half the width, 100, becomes the vertical reach about (200, 150), and half the height, 50,
    // the horizontal one. The tolerance of one pixel allows for rounding of the turned corners.
    EXPECT_NEAR(frame.left, 150, 1);
    EXPECT_NEAR(frame.top, 50, 1);
    EXPECT_NEAR(frame.right, 250, 1);
    EXPECT_NEAR(frame.bottom, 250, 1);
    // Without the rotate handle the frame is the unturned box again, although the angle is still
    // 90.
    o.SetRotateHandle(0);
    EXPECT_EQ(o.SelectionFrame(), kBox);
}

// A frame that followed the 45 degree turn would be about (94, 44, 306, 256), so an exact kBox
// proves that the turn is ignored for this type.
TEST_F(ScreenTest, ARotatedCircleKeepsItsUnrotatedFrame) {
    TestObject circle(kBox, L"circle", L"shape");
    circle.Rotate(45);
    EXPECT_EQ(circle.SelectionFrame(), kBox);
}

}  // namespace

namespace {

// A plain object's body answers exactly where its displayed bound lies, around every side of it: bounds
// with odd and even, positive and negative sums, none wide or high, inverted, null, beyond the coordinate
// limit, and moved or scaled ones.
TEST_F(ScreenTest, BodyAnswersExactlyWithinTheDisplayedBound) {
    struct Case {
        RECT base;
        float scale;
        float dx;
    };
    // The last two rows lead to half pixels: scaling 10 to 31 by 1.5 about 20 gives 5 and 36.5,
    // and moving it by 3.5 gives 13.5 and 34.5. They check that the hit test rounds as the
    // displayed bound does.
    const Case cases[] = {
        {{100, 100, 300, 200}, 1, 0},   {{-7, -9, -2, -4}, 1, 0},      {{-7, -8, 4, 3}, 1, 0},
        {{5, 5, 5, 9}, 1, 0},           {{-5, -3, -5, -3}, 1, 0},      {{9, 9, 4, 4}, 1, 0},
        {{0, 0, 0, 0}, 1, 0},           {{-3, 1, 0, 2}, 1, 0},         {{10, 10, 11, 11}, 1, 0},
        {{-(1 << 25), 0, 1 << 25, 3}, 1, 0}, {{10, 10, 31, 25}, 1.5f, 0}, {{10, 10, 31, 25}, 1, 3.5f},
    };
    for (const Case& c : cases) {
        TestObject o(c.base);
        if (c.scale != 1) o.ScaleAbout(20, 17, c.scale, c.scale);
        if (c.dx != 0) o.MoveBy(c.dx, 0);
        // The expected answers come from this reported bound and not from the base, which can
        // differ from it for empty, inverted or oversized boxes.
        RECT shown{};
        o.GetBound(&shown, 0);
        // The probed range spans both the base and the shown bound, so a hit test that wrongly
        // used the raw base would be caught where the two differ.
        const LONG left = std::min(c.base.left, shown.left), right = std::max(c.base.right, shown.right);
        const LONG top = std::min(c.base.top, shown.top), bottom = std::max(c.base.bottom, shown.bottom);
        // Calls each with the values around both ends of a span. The loop counts in 64 bits, so
        // the margin of four cannot overflow at either end.
        const auto near = [](LONG from, LONG to, auto&& each) {
            // Every value within four pixels of either end (the span between them sampled for wide ones).
            for (int64_t v = int64_t{from} - 4; v <= int64_t{to} + 4; ++v) {
                // Jumps over the middle: for 100 to 300 it visits 96 to 104, then goes from 105
                // straight to 296 and on to 304. Without the jump the widest row would take some
                // 67 million steps on one axis. Spans of up to nine pixels are walked in full.
                if (v > int64_t{from} + 4 && v < int64_t{to} - 4) v = to - 4;
                each(int32_t(v));
            }
        };
        // Crossing both axes covers corners as well as sides, with at most 18 values each and so
        // at most 324 points per row.
        near(left, right, [&](int32_t x) {
            near(top, bottom, [&](int32_t y) {
                // Left and top belong to the body, right and bottom do not, so a bound without
                // width or height would contain no point at all.
                const bool inside = x >= shown.left && x < shown.right && y >= shown.top && y < shown.bottom;
                EXPECT_EQ(o.HitTest(x, y, 0), inside ? HIT_BODY : HIT_NONE)
                    << "base " << c.base.left << "," << c.base.top << "," << c.base.right << "," << c.base.bottom
                    << " point " << x << "," << y;
            });
        });
    }
}

}  // namespace
