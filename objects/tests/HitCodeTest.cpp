#include "TestSupport.h"

using pmtest::ScreenTest;
using pmtest::TestObject;

namespace {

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

TEST_P(HitCodeTest, Answers) {
    const HitCase& c = GetParam();
    TestObject o(c.base, L"probe", c.category);
    const float cx = (c.base.left + c.base.right) / 2.0f, cy = (c.base.top + c.base.bottom) / 2.0f;
    if (c.scale != 1) o.ScaleAbout(cx, cy, c.scale, c.scale);
    o.Flip(c.mirrorX, 1);
    o.Rotate(c.angle);
    if (c.shortcut >= 0) {
        ShortcutInfo info{};
        info.kind = 3;
        info.wholeObject = c.shortcut;
        o.SetShortcut(&info);
    }
    if (c.area >= 0) {
        ShortcutAreaInfo area{};
        area.areaMode = c.area;
        o.SetShortcutArea(&area);
    }
    o.SetLocked(c.locked);
    o.SetEditMode(c.focused);
    o.PlaceFrame();
    EXPECT_EQ(o.HitTest(c.point.x, c.point.y, 0), c.expected) << c.name;
}

constexpr RECT kBox{100, 100, 300, 200};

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
    EXPECT_NEAR(frame.left, 150, 1);
    EXPECT_NEAR(frame.top, 50, 1);
    EXPECT_NEAR(frame.right, 250, 1);
    EXPECT_NEAR(frame.bottom, 250, 1);
    o.SetRotateHandle(0);
    EXPECT_EQ(o.SelectionFrame(), kBox);
}

TEST_F(ScreenTest, ARotatedCircleKeepsItsUnrotatedFrame) {
    TestObject circle(kBox, L"circle", L"shape");
    circle.Rotate(45);
    EXPECT_EQ(circle.SelectionFrame(), kBox);
}

}  // namespace
