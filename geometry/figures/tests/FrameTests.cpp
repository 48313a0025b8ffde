// The rectangular frame: corners, handle order and tolerance, dragging and reordering, cursors,
// scaling without reordering, the outline, the record, and makeInvide after every change.
#include <gtest/gtest.h>

#include <oscore/FileHandle.h>
#include <osui/Input.h>

#include "FigureBytes.h"
#include "GlFeedback.h"
#include "GlWindow.h"
#include "StreamBytes.h"
#include "figcore/FigureStream.h"
#include "wbtesting_ui/UiTest.h"
#include "figcore/GSGrid.h"

namespace {

using figtest::Bytes;

// Counts the calls to makeInvide, so a test can tell which operations trigger it and how often.
struct CountingGrid : GSGrid {
    int invides = 0;
    void makeInvide() override { ++invides; }
};

// Each corner setter triggers one makeInvide, so the frame returned here already has a count of 2.
CountingGrid frame(GVector2 a = GVector2(20, 50), GVector2 b = GVector2(100, 80)) {
    CountingGrid g;
    g.setPoint1(a);
    g.setPoint2(b);
    return g;
}

void expectRect(const GSGrid& g, int l, int t, int r, int b) {
    const RECT rc = g.getRect();
    EXPECT_EQ(rc.left, l);
    EXPECT_EQ(rc.top, t);
    EXPECT_EQ(rc.right, r);
    EXPECT_EQ(rc.bottom, b);
}

// The corners are given in mixed order, and the box still comes out sorted. Edges are cut to whole
// numbers, 100.7 to 100 and 80.9 to 80, and the centres follow those edges: (20 + 100) / 2 is 60,
// where the raw corner would give 60.35.
TEST(Frame, CornersGiveTheTruncatedBoundingBox) {
    CountingGrid g;
    g.setPoint2(GVector2(20, 80.9f));
    g.setPoint1(GVector2(100.7f, 50));
    expectRect(g, 20, 50, 100, 80);
    EXPECT_EQ(g.invides, 2);
    EXPECT_FLOAT_EQ(g.getPoint1().x, 100.7f);  // kept unrounded
    EXPECT_EQ(g.type(), 0);
    EXPECT_EQ(g.maintype(), 8);
    EXPECT_TRUE(g.isGrid());
    EXPECT_FLOAT_EQ(g.getSelfCenter2().x, 60);
    EXPECT_FLOAT_EQ(g.getSelfCenter3().y, 65);
}

// Codes run from the top left corner down the left side, along the bottom, up the right side and
// back along the top: odd codes 1 to 7 are corners, even ones edge middles, and 9 is the rest of
// the outline. The inside gives 0. The distance must be less than the tolerance, so (5, 0) at
// tolerance 5 misses the corner and falls to the outline, and a tolerance of 0 hits nothing.
TEST(Frame, HandleCodesInOrder) {
    const CountingGrid g = frame(GVector2(0, 0), GVector2(100, 60));
    struct {
        LONG x, y;
        float tolerance;
        int code;
    } cases[] = {
        {0, 0, 5, 1},     {1, 30, 5, 2},   {-2, 59, 5, 3},  {50, 61, 5, 4},  {99, 60, 5, 5},  {100, 30, 5, 6},
        {100, 0, 5, 7},   {50, 0, 5, 8},   {0, 15, 5, 9},   {75, 60, 5, 9},  {50, 30, 5, 0},  {5, 0, 5, 9},
        {120, 30, 5, 0},  {0, 0, 0, 0},    {20, 20, 5, 0},
        // A tolerance over half the width: the corner tests come first.
        {40, 30, 60, 1},  {59, 5, 60, 1},  {60, 5, 60, 4},
    };
    // When several handles are in reach the lower code wins: (60, 5) at tolerance 60 is near both
    // handle 4 at (50, 60) and handle 7 at (100, 0), and gives 4.
    for (const auto& c : cases)
        EXPECT_EQ(g.InPoint(POINT{c.x, c.y}, nullptr, c.tolerance), c.code) << c.x << "," << c.y << " e" << c.tolerance;
}

// A handle moves only its own edges, so code 2 ignores the 99 in y. The sum is truncated, not the
// step: 20 + 5.9 gives 25 and 50 - 3.2 gives 46. Codes outside 0 to 9, such as 12 and -3, move the
// whole frame like 9.
TEST(Frame, DraggingHandlesMovesTheirEdgesAndReorders) {
    struct {
        int code;
        GVector2 d;
        int l, t, r, b;
    } cases[] = {
        {1, {5.9f, -3.2f}, 25, 46, 100, 80},  {2, {-10, 99}, 10, 50, 100, 80},  {3, {1, 1}, 21, 50, 100, 81},
        {4, {9, 2}, 20, 50, 100, 82},         {5, {-1, -1}, 20, 50, 99, 79},     {6, {3, 0}, 20, 50, 103, 80},
        {7, {1, 1}, 20, 51, 101, 80},         {8, {7, -7}, 20, 43, 100, 80},     {9, {1.5f, 2.5f}, 21, 52, 101, 82},
        {12, {1, 1}, 21, 51, 101, 81},        {-3, {1, 1}, 21, 51, 101, 81},     {0, {50, 50}, 20, 50, 100, 80},
        {1, {100, 40}, 100, 80, 120, 90},  // past the bottom-right corner: swapped
    };
    for (const auto& c : cases) {
        CountingGrid g = frame();
        g.change(c.d, c.code);
        expectRect(g, c.l, c.t, c.r, c.b);
        // This holds for code 0 as well, which moves nothing but still triggers makeInvide.
        EXPECT_EQ(g.invides, 3) << c.code;  // two corners, then the drag
    }
    CountingGrid g = frame();
    g.changeXZ(GVector2(4, 4), 9, 0);
    expectRect(g, 24, 54, 104, 84);
}

// Scaling by -1 about (50, 50) sends left 20 to 80 and right 100 to 0, and the edges are not
// swapped back. The next scale is ignored until changes are enabled again; then 1.5 takes 80 to
// 120 and 50 to 75. Scaling does not call makeInvide, so the count stays at the 2 from the
// setters.
TEST(Frame, ScalingTruncatesAboutTheCentreWithoutReordering) {
    CountingGrid g = frame();
    g.scaleAllAxis(-1, GVector3(50, 50, 0));
    expectRect(g, 80, 50, 0, 20);  // reversed, kept
    EXPECT_EQ(g.invides, 2);
    g.scaleAllAxis(2, GVector3(0, 0, 0));  // once per pass
    expectRect(g, 80, 50, 0, 20);
    g.setEnableChanged(true);
    g.scaleAllAxis(1.5f, GVector3(0, 0, 0));
    expectRect(g, 120, 75, 0, 30);
}

// 2147483520 is 2^31 - 128, the largest float below 2^31. Converting a float beyond the int range
// is undefined in C++, so edges have to be clamped first.
TEST(Frame, EdgesBeyondTheIntRangeStopAtItsEnds) {
    CountingGrid g = frame();
    g.scaleAllAxis(1e30f, GVector3(0, 0, 0));
    EXPECT_EQ(g.getRect().right, 2147483520);
    g.setPoint1(GVector2(-1e30f, NAN));
    EXPECT_EQ(g.getRect().left, -2147483520);
    g.change(GVector2(1e30f, 0), 9);
    EXPECT_EQ(g.getRect().left, 2147483520);
}

// An edge that merely touches the rectangle fails: left 20 against 20, then right 100 against 100.
TEST(Frame, RectangleTestNeedsBothCornersStrictlyInside) {
    const CountingGrid g = frame();
    EXPECT_TRUE(g.IntersectRect(RECT{19, 49, 101, 81}));
    EXPECT_FALSE(g.IntersectRect(RECT{20, 49, 101, 81}));
    EXPECT_FALSE(g.IntersectRect(RECT{19, 49, 100, 81}));
}

using FrameCursors = wbtesting::UiTest;  // cursors need the user-interface layer

TEST_F(FrameCursors, ByHandle) {
    CountingGrid g = frame();
    const wchar_t* expected[] = {nullptr,    IDC_SIZENWSE, IDC_SIZEWE,   IDC_SIZENESW, IDC_SIZENS,
                                 IDC_SIZENWSE, IDC_SIZEWE, IDC_SIZENESW, IDC_SIZENS,   IDC_SIZEALL};
    for (int code = 1; code <= 9; ++code) {
        // Clearing the cursor first proves that this pass set it, since neighbouring codes could
        // otherwise pass on a leftover.
        SetCursor(nullptr);
        int c = code;
        g.loadCursor(nullptr, c);
        EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, expected[code])) << code;
        EXPECT_EQ(c, code);
    }
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    int none = 0;
    g.loadCursor(nullptr, none);
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));  // nothing hit: the cursor stays
}

// At version 50 the base record is ten 4-byte fields, so with the four int32 edges the whole
// record is 56 bytes. Reading must use up all of them.
TEST(Frame, RecordIsTheBaseAndFourEdges) {
    CountingGrid g = frame();
    g.setId(7);
    const std::string bytes = Bytes().base(50, 7).is({20, 50, 100, 80}).data;
    EXPECT_EQ(writtenBytes([&](HANDLE f) { g.writeFile(f, 50); }), bytes);
    HANDLE file = os::CreateMemoryFile(bytes);
    CountingGrid read;
    read.readFile(file, 50);
    EXPECT_EQ(figstream::bytesLeft(file), 0);
    CloseHandle(file);
    expectRect(read, 20, 50, 100, 80);
    CountingGrid copy;
    g.deepCopy(&copy);
    expectRect(copy, 20, 50, 100, 80);
    EXPECT_EQ(copy.getId(), 7);
}

using FrameDrawing = figtest::BoardGlTest;

// Feedback reports two vertices per line, so four sides give 8. Selecting adds one vertex per
// handle and no further lines, and a hidden frame emits nothing.
TEST_F(FrameDrawing, OutlineAndTheEightHandlesWhileSelected) {
    CountingGrid g = frame();
    figtest::Feedback fb = figtest::feedbackOf([&] { g.render(); });
    EXPECT_EQ(fb.lines, 4);
    EXPECT_EQ(fb.vertices.size(), 8u);
    g.setSelected(true);
    fb = figtest::feedbackOf([&] { g.render(); });
    EXPECT_EQ(fb.lines, 4);
    EXPECT_EQ(fb.vertices.size(), 16u);  // the loop's 8 and the 8 handle points
    g.setShow(false);
    EXPECT_TRUE(figtest::feedbackOf([&] { g.render(); }).vertices.empty());
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
}

}  // namespace
