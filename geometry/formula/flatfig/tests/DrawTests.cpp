// Shapes drawn into a memory DC, probed by regions at the points their figures pass through.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Canvas.h"
#include "flatfig/KFraction.h"
#include "flatfig/KShapeManager.h"
#include "flatfig/KSymbols.h"
#include "flatfig/KText.h"

namespace {

constexpr int kOff = 20;  // every figure is drawn this far from the canvas corner

// Builds a kind by its id and shifts both corners by kOff, which leaves room for strokes that
// start outside the box, such as the one 10 above it in kind 19. The id must be one createShape
// knows, as the result is used unchecked.
std::unique_ptr<KShape> Made(int id, float x1, float y1, float x2, float y2) {
    std::unique_ptr<KShape> shape(KShape::createShape(id));
    shape->setPt1(GVector2(x1 + kOff, y1 + kOff));
    shape->setPt2(GVector2(x2 + kOff, y2 + kOff));
    return shape;
}

struct SymbolCase {
    const char* name;
    int id;
    RECT box;
    std::vector<POINT> ink;    // points the figure passes through (relative to the box's frame)
    std::vector<POINT> blank;  // points it leaves white
};

TEST(FormulaDraw, SymbolsAtTheirFractions) {
    // The points follow from the fractions in the draw methods. The root at 60 by 60 joins (10,
    // 40), (20, 60) and (30, 0), so (15, 50) and (25, 30) are the middles of two strokes. Some
    // blank points tell like figures apart: (20, 0) is white for kind 2 but holds a dot in kind
    // 13.
    const SymbolCase cases[] = {
        {"rectangle", 11, {0, 0, 40, 20}, {{20, 0}, {0, 10}, {39, 10}, {20, 19}}, {{20, 10}}},
        {"ellipse", 5, {0, 0, 40, 20}, {{20, 0}, {0, 10}, {39, 10}}, {{20, 10}, {1, 1}}},
        {"because", 2, {0, 0, 40, 20}, {{0, 0}, {20, 20}, {40, 0}}, {{20, 0}, {0, 20}, {40, 20}}},
        {"therefore", 13, {0, 0, 40, 20}, {{0, 20}, {40, 20}, {20, 0}}, {{0, 0}, {40, 0}, {20, 20}}},
        {"brace", 17, {0, 0, 20, 64}, {{5, 0}, {10, 14}, {15, 30}, {15, 34}, {10, 50}, {5, 64}},
         {{0, 32}, {17, 10}}},
        {"implies", 3, {0, 0, 100, 40}, {{45, 10}, {45, 30}, {90, 10}, {90, 30}}, {{45, 20}, {45, 0}, {95, 5}}},
        {"root", 10, {0, 0, 60, 60}, {{7, 45}, {15, 50}, {25, 30}, {45, 0}}, {{45, 30}, {2, 58}}},
        {"cup", 22, {0, 0, 20, 40}, {{0, 15}, {20, 15}, {10, 39}}, {{10, 25}, {10, 5}}},
        {"arch", 23, {0, 0, 20, 40}, {{0, 25}, {20, 25}, {10, 0}}, {{10, 15}, {10, 35}}},
        {"subset", 18, {0, 0, 40, 20}, {{30, 0}, {30, 20}, {0, 10}}, {{20, 10}, {39, 10}}},
        {"not subset", 19, {0, 0, 40, 20}, {{30, 0}, {30, 20}, {0, 10}, {10, -10}, {30, 30}}, {{20, 25}}},
        {"element", 20, {0, 0, 40, 20}, {{0, 10}, {20, 10}, {40, 0}, {40, 20}, {10, 3}}, {{30, 5}, {20, 5}}},
        {"not element", 21, {0, 0, 40, 20}, {{20, 10}, {0, -5}, {40, 25}}, {{30, 5}}},
        {"empty set", 24, {0, 0, 40, 40}, {{20, 5}, {20, 35}, {0, 20}, {30, 0}, {10, 40}}, {{25, 25}, {10, 10}}},
    };
    Canvas canvas(200, 140);
    for (const SymbolCase& c : cases) {
        SCOPED_TRACE(c.name);
        canvas.clear();
        auto shape = Made(c.id, float(c.box.left), float(c.box.top), float(c.box.right), float(c.box.bottom));
        shape->draw(canvas.dc());
        // Ink may lie up to 2 pixels off, which allows for rounding and pen placement, while a
        // blank point needs its whole 3 by 3 surroundings white.
        for (POINT p : c.ink) EXPECT_TRUE(canvas.inkNear(p.x + kOff, p.y + kOff)) << p.x << "," << p.y;
        for (POINT p : c.blank) EXPECT_FALSE(canvas.inkNear(p.x + kOff, p.y + kOff, 1)) << p.x << "," << p.y;
        // COLORREF keeps blue in the high byte, so this is pure blue, the colour of a shape that
        // was never given another.
        EXPECT_EQ(canvas.inkColour(0, 0, 200, 140), 0x00FF0000u);
    }
}

// Each kind is drawn twice on a cleared canvas, the second time with width 7. The pictures must
// differ for kinds 11 and 5 and match for the three symbols, which hand kSymbolPen to drawFramed
// instead of lineWide.
TEST(FormulaDraw, OnlyFramesHonourTheLineWidth) {
    Canvas canvas(200, 140);
    for (int id : {11, 5, 10, 22, 2}) {
        auto shape = Made(id, 0, 0, 60, 60);
        canvas.clear();
        shape->draw(canvas.dc());
        const std::vector<uint32_t> thin = canvas.pixels();
        shape->setLineWide(7);
        canvas.clear();
        shape->draw(canvas.dc());
        const bool frame = id == 11 || id == 5;
        EXPECT_EQ(canvas.pixels() != thin, frame) << id;
    }
}

// The shapes are selected so that stray selection marks would show up too. The canvas is not
// cleared between kinds, so one mark makes the later ids report as well.
TEST(FormulaDraw, HiddenAndEmptyKindsDrawNothing) {
    Canvas canvas(200, 140);
    for (int id : {1, 8, 9, 12, 16}) {
        auto shape = Made(id, 0, 0, 60, 60);
        shape->setSelected(true);
        shape->draw(canvas.dc());
        EXPECT_EQ(canvas.inkedTotal(), 0) << id;
    }
    // Hiding must suppress figure and marks alike. The loop needs createShape to know every id
    // from 1 to 24.
    for (int id = 1; id <= 24; ++id) {
        auto shape = Made(id, 0, 0, 60, 60);
        shape->setShow(false);
        shape->setSelected(true);
        shape->draw(canvas.dc());
        EXPECT_EQ(canvas.inkedTotal(), 0) << id;
    }
}

TEST(FormulaDraw, SelectionMarks) {
    Canvas canvas(200, 140);
    auto rect = Made(11, 0, 0, 100, 50);
    rect->setSelected(true);
    rect->draw(canvas.dc());
    const POINT handles[] = {{0, 0}, {0, 25}, {0, 50}, {50, 50}, {100, 50}, {100, 25}, {100, 0}, {50, 0}};
    for (POINT h : handles) EXPECT_GT(canvas.inked(h.x + kOff - 2, h.y + kOff - 2, h.x + kOff + 2, h.y + kOff + 2), 8);

    // A symbol's marks: its outline and four corner squares, no edge handles.
    canvas.clear();
    auto sign = Made(2, 0, 0, 100, 50);
    sign->setSelected(true);
    sign->draw(canvas.dc());
    EXPECT_TRUE(canvas.inkNear(kOff + 50, kOff + 50));  // the outline's bottom edge
    EXPECT_FALSE(canvas.inkNear(kOff + 50, kOff + 25, 1));
}

// The size DrawText gives `text` in `font` on the canvas, as the test reads it.
SIZE Measured(const Canvas& canvas, const char* text, const LOGFONTA& font) {
    HFONT gdiFont = CreateFontIndirectA(&font);
    HGDIOBJ old = SelectObject(canvas.dc(), gdiFont);
    RECT r{0, 0, 0, 0};
    DrawTextA(canvas.dc(), text, -1, &r, DT_CALCRECT);
    // The font must leave the context before it can be deleted.
    SelectObject(canvas.dc(), old);
    DeleteObject(gdiFont);
    return {r.right - r.left, r.bottom - r.top};
}

TEST(FormulaDraw, TextMeasuresItselfAndDrawsInItsColour) {
    Canvas canvas(300, 200);
    for (const char* value : {"12", "x\r\ny", "\xD6\xD0\xCE\xC4"}) {  // the last is 中文 in code page 936
        SCOPED_TRACE(value);
        KText text;
        text.setText(value);
        text.setPt1(GVector2(30, 40));
        // Passing back the text's own font is done for the measuring: setText has left the
        // rectangle as it was.
        text.setFont(canvas.dc(), text.getFont());
        const SIZE size = Measured(canvas, value, text.getFont());
        EXPECT_GT(size.cx, 0);
        EXPECT_EQ(text.getPt2().x - text.getPt1().x, float(size.cx));
        EXPECT_EQ(text.getPt2().y - text.getPt1().y, float(size.cy));
        // This call starts from a rectangle that is already fitted, and the width must come out
        // the same.
        text.setFont(canvas.dc(), text.getFont());
        EXPECT_EQ(text.getPt2().x - text.getPt1().x, float(size.cx));
        canvas.clear();
        text.draw(canvas.dc());
        EXPECT_GT(canvas.inked(30, 40, 30 + size.cx, 40 + size.cy), 0);
        EXPECT_EQ(canvas.inked(0, 0, 30, 200), 0);
        // Only the blue byte is compared: smoothing blends blue with white, which alters red and
        // green but leaves blue at 255.
        EXPECT_EQ(canvas.inkColour(30, 40, 30 + size.cx, 40 + size.cy) & 0xFF0000, 0xFF0000u);
    }
    const SIZE oneLine = Measured(canvas, "x", KText::defaultFont());
    const SIZE twoLines = Measured(canvas, "x\r\ny", KText::defaultFont());
    // Two lines should come to about twice the height; a line break that was not honoured would
    // leave both heights equal.
    EXPECT_GT(twoLines.cy, oneLine.cy * 3 / 2);
}

TEST(FormulaDraw, TextDecorations) {
    Canvas canvas(200, 100);
    KText root;
    root.setPt1(GVector2(60, 10));
    root.setPt2(GVector2(100, 40));
    root.setRadicalFlag(1);
    root.draw(canvas.dc());
    // (40, 35) → (45, 30) → (50, 40) → (55, 10) → (100, 10)
    for (POINT p : std::vector<POINT>{{42, 32}, {47, 35}, {52, 25}, {80, 10}})
        EXPECT_TRUE(canvas.inkNear(p.x, p.y)) << p.x << "," << p.y;
    EXPECT_FALSE(canvas.inkNear(30, 25, 2));

    canvas.clear();
    KText arrow;
    // The height of 16 makes an eighth 2: the shaft lies at y 14 and the head runs from (40, 14)
    // back to (32, 12) and (32, 16), which puts pixel (34, 13) inside it.
    arrow.setPt1(GVector2(0, 16));
    arrow.setPt2(GVector2(40, 32));
    arrow.setRadicalFlag(2);
    arrow.draw(canvas.dc());
    EXPECT_TRUE(canvas.inkNear(20, 14, 1));                  // the shaft
    EXPECT_TRUE(canvas.inkNear(34, 13, 0));                  // inside the filled head
    EXPECT_FALSE(canvas.inkNear(20, 8, 2));
    for (int flag : {0, 3}) {
        canvas.clear();
        arrow.setRadicalFlag(flag);
        arrow.draw(canvas.dc());
        EXPECT_EQ(canvas.inkedTotal(), 0) << flag;  // an empty text with no decoration leaves no mark
    }
}

// Rectangle parts keep their size through setFont, so layouts can be checked exactly.
KRect* Part(float w, float h) {
    auto* part = new KRect;
    part->setPt2(GVector2(w, h));
    return part;
}

// Links the parts and the holder in both directions; the tests do not delete the parts themselves.
template <class Holder>
std::unique_ptr<Holder> HolderOf(KShape* first, KShape* second) {
    auto holder = std::make_unique<Holder>();
    holder->setFrac1(first);
    holder->setFrac2(second);
    first->setParent(holder.get());
    second->setParent(holder.get());
    return holder;
}

void ExpectCorners(const KShape& shape, RECT expected) {
    const RECT r = shape.getRect();
    EXPECT_EQ(r.left, expected.left);
    EXPECT_EQ(r.top, expected.top);
    EXPECT_EQ(r.right, expected.right);
    EXPECT_EQ(r.bottom, expected.bottom);
}

// setFont does the layout. The numerator, 30 wide, is centred over the 50 of the denominator, so
// it starts (50 - 30) / 2 = 10 right of x 100. Heights of 20, a gap of 10 and 20 make 50, and the
// bar lies at y 75, halfway down the gap.
TEST(FormulaHolders, FractionStacksAndCentresItsParts) {
    Canvas canvas(300, 200);
    auto fraction = HolderOf<KFraction>(Part(30, 20), Part(50, 20));
    fraction->setPt1(GVector2(100, 50));
    fraction->setFont(canvas.dc(), KText::defaultFont());
    ExpectCorners(*fraction->getFrac1(), {110, 50, 140, 70});
    ExpectCorners(*fraction->getFrac2(), {100, 80, 150, 100});
    ExpectCorners(*fraction, {100, 50, 150, 100});
    fraction->draw(canvas.dc());
    EXPECT_TRUE(canvas.inkNear(93, 75, 1));  // the bar reaches 8 beyond the holder
    EXPECT_TRUE(canvas.inkNear(157, 75, 1));
    EXPECT_FALSE(canvas.inkNear(162, 75, 1));

    struct Widths {
        float top, bottom;
        int topX, bottomX;
    };
    // Equal widths shift neither part. With 31 against 20 the spare 11 halves to 5.5, and the
    // narrower part is expected at 5 whether it is above or below.
    for (Widths w : {Widths{20, 20, 0, 0}, Widths{31, 20, 0, 5}, Widths{20, 31, 5, 0}}) {
        auto holder = HolderOf<KFraction>(Part(w.top, 10), Part(w.bottom, 10));
        holder->setFont(canvas.dc(), KText::defaultFont());
        EXPECT_EQ(holder->getFrac1()->getRect().left, w.topX);
        EXPECT_EQ(holder->getFrac2()->getRect().left, w.bottomX);
    }
}

TEST(FormulaHolders, ScriptsSitAtTheBaseCorner) {
    Canvas canvas(300, 200);
    auto up = HolderOf<KUpFlag>(Part(40, 30), Part(20, 16));
    up->setFont(canvas.dc(), KText::defaultFont());
    EXPECT_EQ(up->getFrac2()->getRect().left, 40);
    EXPECT_EQ(up->getFrac2()->getRect().top, 0);
    auto down = HolderOf<KDownFlag>(Part(40, 30), Part(20, 16));
    down->setFont(canvas.dc(), KText::defaultFont());
    EXPECT_EQ(down->getFrac2()->getRect().left, 40);
    EXPECT_EQ(down->getFrac2()->getRect().top, 15);

    auto edited = HolderOf<KDownFlag>(Part(60, 30), Part(20, 16));
    // With the base as the changed part, calRect puts the script at the base's right edge. The
    // lower script ends level with the base, 30 - 16 = 14 for its top, whereas setFont placed it
    // at half the base height, 15.
    edited->calRect(edited->getFrac1());
    ExpectCorners(*edited->getFrac2(), {60, 14, 80, 30});
    ExpectCorners(*edited, {0, 0, 80, 30});
    auto raised = HolderOf<KUpFlag>(Part(60, 30), Part(20, 16));
    raised->calRect(raised->getFrac1());
    ExpectCorners(*raised->getFrac2(), {60, 0, 80, 16});
}

TEST(FormulaHolders, ScriptOfTextsGetsHalfTheFont) {
    Canvas canvas(300, 200);
    auto* base = new KText;
    base->setText("x");
    auto* script = new KText;
    script->setText("2");
    auto up = HolderOf<KUpFlag>(base, script);
    up->setFont(canvas.dc(), KText::defaultFont());
    const SIZE baseSize = Measured(canvas, "x", KText::defaultFont());
    LOGFONTA half = KText::defaultFont();
    // Halving -29 in integers drops the remainder toward zero and gives -14.
    half.lfHeight = -14;
    const SIZE scriptSize = Measured(canvas, "2", half);
    EXPECT_EQ(script->getFont().lfHeight, -14);
    ExpectCorners(*script, {baseSize.cx, 0, baseSize.cx + scriptSize.cx, scriptSize.cy});
    ExpectCorners(*up, {0, 0, baseSize.cx + scriptSize.cx, std::max(baseSize.cy, scriptSize.cy)});
}

// The first two parts span x -50 to -40 and -40 to -30, yet the holder's right and bottom come out
// as 0: the maximum starts from zero, so a holder wholly left of and above the origin still
// reaches to it.
TEST(FormulaHolders, RectangleKeepsZeroMaximumAndChangedPartIsCentred) {
    auto negative = HolderOf<KFraction>(Part(10, 10), Part(10, 10));
    negative->getFrac1()->change(GVector2(-50, -50), 9);
    negative->getFrac2()->change(GVector2(-40, -30), 9);
    negative->calRect(nullptr);
    ExpectCorners(*negative, {-50, -50, 0, 0});

    auto fraction = HolderOf<KFraction>(Part(40, 10), Part(10, 10));
    // Needed first: it gives the holder its rectangle, x 0 to 40, whose centre the next call works
    // from.
    fraction->calRect(nullptr);
    fraction->calRect(fraction->getFrac2());  // centred on the holder's present centre, x 20
    ExpectCorners(*fraction->getFrac2(), {15, 0, 25, 10});
}

TEST(FormulaHolders, MovesCopiesAndPicking) {
    auto fraction = HolderOf<KFraction>(Part(30, 20), Part(50, 20));
    // A null context will do here because rectangle parts have no text to measure.
    fraction->setFont(nullptr, KText::defaultFont());
    // Moving the holder must carry its parts along: the numerator goes from x 10 to 15.
    fraction->change(GVector2(5, 5), 9);
    ExpectCorners(*fraction, {5, 5, 55, 55});
    ExpectCorners(*fraction->getFrac1(), {15, 5, 45, 25});
    EXPECT_EQ(fraction->InChildPoint({20, 10}), fraction->getFrac1());
    EXPECT_EQ(fraction->InChildPoint({20, 40}), fraction->getFrac2());
    EXPECT_EQ(fraction->InChildPoint({100, 100}), nullptr);

    std::unique_ptr<KShape> copy(fraction->clone());
    auto* cloned = dynamic_cast<KFraction*>(copy.get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_NE(cloned->getFrac1(), fraction->getFrac1());
    EXPECT_EQ(cloned->getFrac1()->getParent(), cloned);
    EXPECT_EQ(cloned->getFrac2()->getParent(), cloned);
    // The original is gone before the copy is read, so the copy has to stand on parts of its own.
    fraction.reset();
    ExpectCorners(*cloned->getFrac2(), {5, 35, 55, 55});

    // Texts answer only strictly inside, so a point just outside the numerator picks nothing.
    auto* top = new KText;
    top->setPt2(GVector2(20, 10));
    auto* bottom = new KText;
    bottom->setPt1(GVector2(0, 30));
    bottom->setPt2(GVector2(20, 40));
    auto texts = HolderOf<KFraction>(top, bottom);
    EXPECT_EQ(texts->InChildPoint({18, 5}), top);
    EXPECT_EQ(texts->InChildPoint({22, 5}), nullptr);
}

TEST(FormulaHolders, GroupDrawsMembersButNeitherMovesNorCopiesThem) {
    auto group = std::make_unique<KGroup>();
    KRect* member = Part(10, 10);
    group->addShape(member);
    group->addShape(Part(30, 5));
    // Both members start at the origin, so the common box takes its width of 30 from one and its
    // height of 10 from the other.
    group->calRect(nullptr);
    ExpectCorners(*group, {0, 0, 30, 10});
    group->change(GVector2(5, 5), 9);
    ExpectCorners(*member, {0, 0, 10, 10});
    std::unique_ptr<KShape> copy(group->clone());
    EXPECT_TRUE(dynamic_cast<KGroup*>(copy.get())->getMembers().empty());
    group->delShape(member);
    EXPECT_EQ(group->getMembers().size(), 1u);

    Canvas canvas(100, 100);
    group->setShow(false);
    group->draw(canvas.dc());
    EXPECT_GT(canvas.inkedTotal(), 0);  // a group draws its members whatever its own state
}

}  // namespace
