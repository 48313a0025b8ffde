// Kinds, defaults, corners, hit codes and copies of the formula shapes.
#include <gtest/gtest.h>

#include <memory>

#include "flatfig/KFraction.h"
#include "flatfig/KShape.h"
#include "flatfig/KSymbols.h"
#include "flatfig/KText.h"

namespace {

// Single shapes are exercised without a container: made by id, given two corners, then hit,
// dragged, recoloured or cloned. Boxed returns an owning pointer to a shape of the requested kind,
// and ExpectRect compares the integer rectangle that getRect derives from the float corners. The
// hit codes returned by InPoint are the same numbers that change takes, so the two tables below
// must agree.
template <class Kind>
std::unique_ptr<Kind> Boxed(float x1, float y1, float x2, float y2) {
    auto shape = std::make_unique<Kind>();
    shape->setPt1(GVector2(x1, y1));
    shape->setPt2(GVector2(x2, y2));
    return shape;
}

void ExpectRect(const RECT& r, LONG l, LONG t, LONG rr, LONG b) {
    EXPECT_EQ(r.left, l);
    EXPECT_EQ(r.top, t);
    EXPECT_EQ(r.right, rr);
    EXPECT_EQ(r.bottom, b);
}

TEST(FormulaFactory, EveryIdMakesItsKindAndNoOther) {
    EXPECT_EQ(KShape::createShape(0), nullptr);
    EXPECT_EQ(KShape::createShape(25), nullptr);
    EXPECT_EQ(KShape::createShape(-1), nullptr);
    // The id returned by type() must match the one given to createShape, for the clone too, since
    // the stream stores this number to recreate the shape.
    for (int id = 1; id <= 24; ++id) {
        std::unique_ptr<KShape> shape(KShape::createShape(id));
        ASSERT_NE(shape, nullptr) << id;
        EXPECT_EQ(shape->type(), id);
        std::unique_ptr<KShape> copy(shape->clone());
        ASSERT_NE(copy, nullptr) << id;
        EXPECT_EQ(copy->type(), id);
    }
}

TEST(FormulaRect, DefaultsAndTruncatedRectangle) {
    KRect rect;
    EXPECT_EQ(rect.getColor(), 0x00FF0000u);
    EXPECT_EQ(rect.getLineWide(), 1);
    ExpectRect(rect.getRect(), 0, 0, 0, 0);
    EXPECT_FALSE(rect.getSelected());
    EXPECT_TRUE(rect.getShow());
    // Truncation is towards zero, not downwards: -3.7 gives -3, and 10.9 gives 10.
    ExpectRect(Boxed<KRect>(10.9f, -3.7f, 20.2f, 5.5f)->getRect(), 10, -3, 20, 5);
}

TEST(FormulaRect, ChangeByHitCodeThenOrdersCorners) {
    struct Case {
        int hit;
        float dx, dy;
        RECT expected;
    };
    // Codes run from the top-left corner down the left side and round: 1, 3, 5 and 7 are corners,
    // 2, 4, 6 and 8 the edges between them, 9 the whole shape. Other codes move nothing. A side
    // dragged past its opposite is swapped: code 6 with -15 takes right from 20 to 5, so the
    // result spans 5 to 10.
    const Case cases[] = {
        {1, 3, 4, {13, 24, 20, 30}},  {2, 15, 4, {20, 20, 25, 30}}, {3, -2, 5, {8, 20, 20, 35}},
        {4, 7, 5, {10, 20, 20, 35}},  {5, 1, 2, {10, 20, 21, 32}},  {6, -15, 0, {5, 20, 10, 30}},
        {7, 2, -4, {10, 16, 22, 30}}, {8, 9, 12, {10, 30, 20, 32}}, {9, 5, -5, {15, 15, 25, 25}},
        {0, 5, 5, {10, 20, 20, 30}},  {10, 5, 5, {10, 20, 20, 30}},
    };
    for (const Case& c : cases) {
        auto rect = Boxed<KRect>(10, 20, 20, 30);
        rect->change(GVector2(c.dx, c.dy), c.hit);
        SCOPED_TRACE(c.hit);
        ExpectRect(rect->getRect(), c.expected.left, c.expected.top, c.expected.right, c.expected.bottom);
    }
    auto turned = Boxed<KRect>(20, 30, 10, 20);  // corners given the wrong way round are put in order
    // Code 0 moves nothing, but the ordering still runs.
    turned->change(GVector2(0, 0), 0);
    ExpectRect(turned->getRect(), 10, 20, 20, 30);
}

TEST(FormulaRect, HitCodesOfRectangleAndSymbol) {
    struct Case {
        POINT point;
        int rect, sign;
    };
    // With a tolerance of 5, (102, 40) lies 2 outside the right edge and still counts as body,
    // while (106, 25) is 6 outside and misses. The comparison at a corner is strict: (5, 0) is
    // exactly 5 away and gives 9. Edge codes answer only near the middle of an edge, and the sign
    // has none, so there those points fall back to 9.
    const Case cases[] = {
        {{3, 2}, 1, 1},   {{2, 24}, 2, 9},   {{50, 48}, 4, 9},  {{102, 26}, 6, 9}, {{102, 40}, 9, 9},
        {{50, 25}, 9, 9}, {{106, 25}, 0, 0}, {{5, 0}, 9, 9},    {{2, 48}, 3, 3},   {{98, 48}, 5, 5},
        {{98, 2}, 7, 7},  {{50, 1}, 8, 9},   {{-3, -3}, 1, 1},  {{50, 56}, 0, 0},
    };
    auto rect = Boxed<KRect>(0, 0, 100, 50);
    auto sign = Boxed<KSign>(0, 0, 100, 50);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_EQ(rect->InPoint(c.point, 5.0f), c.rect);
        EXPECT_EQ(sign->InPoint(c.point, 5.0f), c.sign);
    }
}

TEST(FormulaRect, TextsAndHoldersAnswerOnlyStrictlyInside) {
    auto text = Boxed<KText>(0, 0, 100, 50);
    auto holder = Boxed<KFraction>(0, 0, 100, 50);
    for (KShape* shape : {static_cast<KShape*>(text.get()), static_cast<KShape*>(holder.get())}) {
        EXPECT_EQ(shape->InPoint({50, 25}, 5.0f), 9);
        EXPECT_EQ(shape->InPoint({0, 25}, 5.0f), 0);
        // A rectangle would answer corner code 1 here. These kinds have no handles, and they
        // ignore the tolerance, so (102, 25) misses.
        EXPECT_EQ(shape->InPoint({3, 2}, 5.0f), 9);
        EXPECT_EQ(shape->InPoint({102, 25}, 5.0f), 0);
    }
}

TEST(FormulaRect, IntersectRectNeedsTheShapeStrictlyInside) {
    auto rect = Boxed<KRect>(10, 10, 20, 20);
    EXPECT_TRUE(rect->IntersectRect({9, 9, 21, 21}));
    EXPECT_FALSE(rect->IntersectRect({10, 9, 21, 21}));
    EXPECT_FALSE(rect->IntersectRect({9, 9, 20, 21}));
    // A line refuses even this wide band.
    EXPECT_FALSE(KLine().IntersectRect({-100, -100, 100, 100}));
}

TEST(FormulaRect, ColourFromComponentsTruncated) {
    KRect rect;
    // Components run from 0 to 255, with red in the lowest byte: 128.9 is cut to 128, or 0x80,
    // giving 0x000080FF.
    rect.setColor(GVector3(255.0f, 128.9f, 0.0f));
    EXPECT_EQ(rect.getColor(), 0x000080FFu);
    rect.setColor(GVector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(rect.getColor(), 0x00030201u);
}

TEST(FormulaRect, DeepCopyKeepsStateButNotParent) {
    KFraction holder;
    auto rect = Boxed<KRect>(1, 2, 3, 4);
    rect->setParent(&holder);
    rect->setSelected(true);
    rect->setShow(false);
    rect->setLineWide(7);
    std::unique_ptr<KShape> copy(rect->clone());
    auto* copied = dynamic_cast<KRect*>(copy.get());
    ASSERT_NE(copied, nullptr);
    // The clone belongs to no holder until one takes it, so it must not carry a pointer to the
    // original's parent.
    EXPECT_EQ(copied->getParent(), nullptr);
    EXPECT_TRUE(copied->getSelected());
    EXPECT_FALSE(copied->getShow());
    EXPECT_EQ(copied->getLineWide(), 7);
    ExpectRect(copied->getRect(), 1, 2, 3, 4);
}

TEST(FormulaText, DefaultsAndOnlyMoves) {
    KText text;
    const LOGFONTA font = text.getFont();
    EXPECT_STREQ(text.getText(), "");
    // A negative height asks the Windows font mapper for character height rather than cell height.
    EXPECT_EQ(font.lfHeight, -29);
    EXPECT_EQ(font.lfWeight, 400);
    EXPECT_EQ(font.lfCharSet, 134);
    EXPECT_EQ(font.lfFaceName[0], 0);
    EXPECT_EQ(text.getColor(), 0x00FF0000u);
    EXPECT_EQ(text.getRadicalFlag(), 0);
    auto boxed = Boxed<KText>(0, 0, 30, 20);
    // Text has no resize: every code but 9 is ignored, and 9 shifts both corners together, keeping
    // the size at 30 by 20.
    for (int hit : {0, 1, 5, 8, 10}) boxed->change(GVector2(4, 4), hit);
    ExpectRect(boxed->getRect(), 0, 0, 30, 20);
    boxed->change(GVector2(4, 5), 9);
    ExpectRect(boxed->getRect(), 4, 5, 34, 25);
}

}  // namespace
