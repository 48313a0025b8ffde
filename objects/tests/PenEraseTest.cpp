/*
 * Checks how a rectangle is erased from pen strokes, both with EraseStrokes on bare stroke lists
 * and through a drawn pen. Points inside the rectangle go, segments that cross it are cut, and a
 * stroke can split in two or vanish. Results are compared as text, so a failure prints readable
 * strokes. Brush strokes follow rules of their own at the cuts.
 */
#include "PenTestSupport.h"
#include "TestSupport.h"
#include "pagemodel/Pens.h"

using namespace pmtest;
using osui::gfx::PointF;

namespace {

struct Case {
    const char* name;
    PointFStrokes before;
    RECT erase;
    int32_t result;
    PointFStrokes after;
};

// Coordinates are cut to whole numbers, not rounded, so 39.9 would read as 39. An empty list gives
// an empty text and an empty stroke gives [], which keeps the two apart.
std::string Text(const PointFStrokes& strokes) {
    std::string s;
    for (const PointFList& st : strokes) {
        s += "[";
        for (const PointF& p : st) s += std::to_string(int(p.X)) + "," + std::to_string(int(p.Y)) + " ";
        s += "]";
    }
    return s;
}

TEST(PenErase, PolylineCases) {
    // New ends land one unit outside the rectangle: erasing x 40 to 60 leaves ends at 39 and 61.
    // The left edge counts as inside and the right edge as outside, as the two dot cases show.
    const Case cases[] = {
        {"cut through the middle",
         {{{0, 50}, {100, 50}}},
         {40, 40, 60, 60},
         1,
         {{{0, 50}, {39, 50}}, {{61, 50}, {100, 50}}}},
        {"missed by more than 10", {{{0, 50}, {100, 50}}}, {40, 80, 60, 100}, 0, {{{0, 50}, {100, 50}}}},
        {"dot on the right edge stays", {{{60, 50}}}, {40, 40, 60, 60}, 0, {{{60, 50}}}},
        {"dot on the left edge goes", {{{40, 50}}}, {40, 40, 60, 60}, 1, {}},
        {"wholly inside goes", {{{45, 50}, {50, 50}, {55, 50}}}, {40, 40, 60, 60}, 1, {}},
        {"one segment wholly inside goes", {{{45, 50}, {55, 52}}}, {40, 40, 60, 60}, 1, {}},
        {"the inside end of a stroke goes with its last segment",
         {{{0, 50}, {45, 50}, {55, 50}}},
         {40, 40, 60, 60},
         1,
         {{{0, 50}, {39, 50}}}},
        {"end inside ends at the crossing",
         {{{0, 50}, {50, 50}}},
         {40, 40, 60, 60},
         1,
         {{{0, 50}, {39, 50}}}},
        {"start inside begins at the crossing",
         {{{50, 50}, {100, 50}}},
         {40, 40, 60, 60},
         1,
         {{{61, 50}, {100, 50}}}},
        {"corner inside splits a polyline",
         {{{0, 50}, {50, 50}, {50, 100}}},
         {40, 40, 60, 60},
         1,
         {{{0, 50}, {39, 50}}, {{50, 61}, {50, 100}}}},
        {"empty stroke goes", {{}}, {0, 0, 1, 1}, 1, {}},
    };
    for (const Case& c : cases) {
        CGraphicNormalPen pen;
        // EraseStrokes changes the list in place, so it gets a copy of the constant table entry.
        PointFStrokes strokes = c.before;
        EXPECT_EQ(CGraphicPen::EraseStrokes(pen, strokes, c.erase), c.result != 0) << c.name;
        EXPECT_EQ(Text(strokes), Text(c.after)) << c.name;
    }
}

TEST(PenErase, EraseRectThroughThePenGivesTwoStrokes) {
    CGraphicNormalPen pen;
    Drag(pen, {{0, 50}, {50, 50}, {100, 50}});
    RECT r{40, 40, 60, 60};
    // The command takes the rectangle's address as an integer, so r must still exist during the
    // call.
    EXPECT_EQ(pen.DoCommand(GCMD_ERASE_RECT, nullptr, reinterpret_cast<intptr_t>(&r)), 1);
    ASSERT_EQ(pen.Strokes().size(), 2u);
    EXPECT_EQ(Text(pen.Strokes()), "[0,50 39,50 ][61,50 100,50 ]");
    // The ends at 39 and 61 lie outside the rectangle, so a second erase changes nothing and
    // returns 0.
    EXPECT_EQ(pen.EraseRect(40, 40, 60, 60), 0);  // nothing left inside
}

TEST(PenErase, FollowsTheObjectsOffsetAndScale) {
    CGraphicNormalPen pen;
    Drag(pen, {{0, 50}, {100, 50}});
    pen.MoveBy(100, 0);
    // The rectangle is in page coordinates, the strokes keep the object's own. Less the offset of
    // 100, x 140 to 160 becomes 40 to 60, and the stored cuts are again 39 and 61.
    EXPECT_EQ(pen.EraseRect(140, 40, 160, 60), 1);
    EXPECT_EQ(Text(pen.Strokes()), "[0,50 39,50 ][61,50 100,50 ]");
}

TEST(PenErase, BrushCases) {
    // A brush gets a new point only where a stroke enters the rectangle from an outside point,
    // with that point's width: 39,50 takes the 3 of 0,50. The far part starts at its old point
    // 100,50 with no point at 61. A stroke that ends inside just loses the inside point.
    struct BrushCase {
        const char* name;
        BrushStrokes before;
        size_t strokes;
        std::string after;
    } cases[] = {
        {"cut through", {{{0, 50, 3}, {100, 50, 5}}}, 2, "0,50,3 39,50,3 | 100,50,5 | "},
        {"end inside: no crossing point", {{{0, 50, 3}, {30, 50, 4}, {50, 50, 5}}}, 1, "0,50,3 30,50,4 | "},
        {"wholly inside goes in one pass", {{{45, 50, 3}, {50, 50, 3}, {55, 50, 3}}}, 0, ""},
    };
    for (const BrushCase& c : cases) {
        CGraphicBrushPen pen;
        BrushStrokes strokes = c.before;
        EXPECT_TRUE(CGraphicPen::EraseStrokes(pen, strokes, RECT{40, 40, 60, 60})) << c.name;
        EXPECT_EQ(strokes.size(), c.strokes) << c.name;
        std::string s;
        for (const BrushStroke& st : strokes) {
            for (const BrushPoint& p : st)
                s += std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + "," +
                     std::to_string(int(p.width)) + " ";
            s += "| ";
        }
        EXPECT_EQ(s, c.after) << c.name;
    }
}

}  // namespace
