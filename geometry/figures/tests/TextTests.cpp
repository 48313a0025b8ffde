// Texts and the labels built on them: splitting, layout measured on the page's DC, hit tests, moves,
// records by version, the number labels' texts, expressions, parameter texts, command texts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Constructed.h"
#include "FigureBytes.h"
#include "StreamBytes.h"
#include "figcore/Annotations.h"
#include "figcore/Constructions.h"
#include "figcore/FigureStream.h"
#include "figcore/Marks.h"
#include "figcore/Planes.h"
#include "figcore/TextRefresh.h"
#include "wbtesting_ui/UiTest.h"

namespace {

using figtest::Page;

// Texts measured on a memory DC, as on the page's.
class Measured : public wbtesting::UiTest {
protected:
    void SetUp() override {
        wbtesting::UiTest::SetUp();
        dc = CreateCompatibleDC(nullptr);
        // Texts are measured on this shared DC, so it has to be set before a test makes any.
        figcore::setTextDC(dc);
        // The scroll offset is shared as well; it is zeroed here and in TearDown so that no test
        // inherits another's.
        setScallPosition(GVector2(0, 0));
    }
    void TearDown() override {
        // Withdrawn before DeleteDC, so no text measures on a freed DC.
        figcore::setTextDC(nullptr);
        DeleteDC(dc);
        setScallPosition(GVector2(0, 0));
        wbtesting::UiTest::TearDown();
    }
    // The rectangle starts without size. setFont comes last because it measures the text and fills
    // in width and height from the left top corner.
    static void place(GSText& t, const char* text, LONG left = 10, LONG top = 10) {
        t.setText(text);
        t.setRect(RECT{left, top, left, top});
        t.setFont(t.getFont());
    }
    HDC dc = nullptr;
};

LONG width(const RECT& r) { return r.right - r.left; }
LONG height(const RECT& r) { return r.bottom - r.top; }

// The record written and read at `version`; a reader that skips gated fields leaves them unread.
template <class T>
T* reread(T& figure, int version, bool whole = true) {
    const std::string bytes = writtenBytes([&](HANDLE f) { figure.writeFile(f, version); });
    HANDLE file = os::CreateMemoryFile(bytes);
    // The copy belongs to the caller, who deletes it.
    auto* copy = new T;
    copy->readFile(file, version);
    EXPECT_FALSE(figstream::failed(file));
    if (whole) {
        EXPECT_EQ(figstream::bytesLeft(file), 0);
    }
    CloseHandle(file);
    return copy;
}

// ---- splitting and layout ----

TEST(TextSplit, FirstHashStartsTheSubscript) {
    // The first # divides the text. With nothing before or after it there is no subscript and the
    // # is dropped, so "#a" and "a#" both become "a". Later ones stay in the subscript: "a#b#c"
    // gives "a" and "b#c".
    struct Case {
        const char *in, *normal, *sub, *full;
    } cases[] = {{"x#2", "x", "2", "x#2"},       {"#a", "a", "", "a"},     {"a#", "a", "", "a"},
                 {"AB#12", "AB", "12", "AB#12"}, {"a#b#c", "a", "b#c", "a#b#c"}, {"", "", "", ""}};
    for (const Case& c : cases) {
        GSText t;
        t.setText(c.in);
        EXPECT_STREQ(t.getNormalText(), c.normal) << c.in;
        EXPECT_STREQ(t.getSubText(), c.sub) << c.in;
        EXPECT_STREQ(t.getText(), c.full) << c.in;
    }
    GSText longer;
    // Longer input is cut, not refused: 3000 characters leave 1023.
    longer.setText(std::string(3000, 'x').c_str());
    EXPECT_EQ(std::strlen(longer.getText()), 1023u);
}

TEST(TextDefaults, BlackBoldItalicTimesAlignThree) {
    GSText t;
    EXPECT_EQ(t.getColor(), GVector3(0, 0, 0));
    EXPECT_EQ(t.getAlign(), 3);
    const LOGFONTA f = t.getFont();
    EXPECT_EQ(f.lfHeight, -32);
    EXPECT_EQ(f.lfWeight, 700);
    EXPECT_EQ(f.lfItalic, 255);
    EXPECT_EQ(f.lfPitchAndFamily, 0x12);
    EXPECT_STREQ(f.lfFaceName, "Times New Roman");
}

TEST_F(Measured, SubscriptSitsRightOfTheMainTextFromItsMiddle) {
    GSText t;
    place(t, "AB#12", 10, 20);
    const RECT r1 = t.getRect1(), r2 = t.getRect2(), r = t.getRect();
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 20);
    EXPECT_GT(width(r), 0);
    // getRect covers the main text alone. The subscript has a rectangle of its own, which begins
    // at the main one's right side and halfway down its height.
    EXPECT_EQ(r.right, r1.right);
    EXPECT_EQ(r2.left, r1.right);
    EXPECT_EQ(r2.top, (r1.top + r1.bottom) / 2);
    // Half the height, not italic: the subscript measures as "12" does in that font.
    GSText half;
    LOGFONTA f = t.getFont();
    // The subscript font is derived from the main one: a height of -32 becomes -16, and the italic
    // is dropped.
    f.lfHeight /= 2;
    f.lfItalic = 0;
    half.setText("12");
    half.setFont(f);
    EXPECT_EQ(width(r2), width(half.getRect()));
    EXPECT_EQ(height(r2), height(half.getRect()));
    EXPECT_LT(height(r2), height(r1));
    // Without the subscript, only AB lies inside the rectangle.
    GSText ab;
    // The same main text without a subscript ends at the same place, so the subscript adds nothing
    // to getRect.
    place(ab, "AB", 10, 20);
    EXPECT_EQ(ab.getRect().right, r.right);
}

TEST_F(Measured, ALineBreakMeasuresTwoLines) {
    GSText one, two;
    place(one, "Ag");
    place(two, "Ag\nAg");
    EXPECT_EQ(width(two.getRect()), width(one.getRect()));
    EXPECT_NEAR(double(height(two.getRect())), 2.0 * height(one.getRect()), 2.0);  // line spacing may add
    // The bitmap is made to the measured size, both lines included.
    EXPECT_EQ(two.getTextBitmap().getHeight(), height(two.getRect()));
}

// Without a page DC nothing is measured: the rectangles stay as they were set.
TEST(TextLayout, WithoutAPageDcNothingIsMeasured) {
    GSText t;
    t.setText("AB");
    t.setRect(RECT{5, 6, 50, 60});
    // This would measure the text on a page; with no DC the rectangle keeps 50 - 5 = 45 by 60 - 6
    // = 54, and no bitmap is made.
    t.setFont(t.getFont());
    EXPECT_EQ(t.getRect().left, 5);
    EXPECT_EQ(width(t.getRect()), 45);
    EXPECT_EQ(height(t.getRect()), 54);
    EXPECT_EQ(t.getTextBitmap().getBits(), nullptr);
}

// A text measured on a page, then read and copied where no DC is set (the board closed, a tool without a
// page): it keeps the rectangles it was stored with, and writes the same bytes.
TEST_F(Measured, ReadAndCopiedWithoutADcATextKeepsItsStoredRectangles) {
    GSText t;
    place(t, "AB#2", 40, 50);
    // From here on nothing can be measured, so sizes can come from the record or the copied figure
    // alone.
    figcore::setTextDC(nullptr);
    // The rectangle must have a real size, or keeping it would show nothing.
    ASSERT_GT(width(t.getRect()), 0);
    const std::string bytes = writtenBytes([&](HANDLE f) { t.writeFile(f, 50); });
    GSText* read = reread(t, 50);
    EXPECT_EQ(writtenBytes([&](HANDLE f) { read->writeFile(f, 50); }), bytes);
    GShape* copy = read->clone();
    EXPECT_EQ(writtenBytes([&](HANDLE f) { copy->writeFile(f, 50); }), bytes);
    // The subscript's rectangle is carried along too, not just the main one.
    EXPECT_EQ(static_cast<GSText*>(copy)->getRect2().left, t.getRect2().left);
    delete copy;
    delete read;
}

// ---- hit tests, rubber bands, moves ----

TEST_F(Measured, HitTestIsStrictlyInsideAndScrolled) {
    GSText t;
    place(t, "W", 100, 100);
    const RECT r = t.getRect();
    // The points one pixel inside each side need a text wider than 2.
    ASSERT_GT(width(r), 2);
    // Points on the left and right sides miss with 0; one pixel further in they hit with 9, the
    // code for the body.
    struct Case {
        LONG x, y;
        int code;
    } cases[] = {{r.left, r.top + 2, 0}, {r.left + 1, r.top + 1, 9}, {r.right, r.top + 2, 0}, {r.right - 1, r.bottom - 1, 9}};
    for (const Case& c : cases) EXPECT_EQ(t.InPoint(POINT{c.x, c.y}, nullptr, 0), c.code) << c.x << "," << c.y;
    setScallPosition(GVector2(50, 20));
    // Hits are tested at the scrolled place: the text now shows 50 further left and 20 higher, so
    // the old point misses and the shifted one hits.
    EXPECT_EQ(t.InPoint(POINT{r.left + 1, r.top + 1}, nullptr, 0), 0);
    EXPECT_EQ(t.InPoint(POINT{r.left + 1 - 50, r.top + 1 - 20}, nullptr, 0), 9);
}

TEST(TextMoves, ArmedOnceCutTowardZero) {
    GSText t;
    t.setRect(RECT{10, 10, 30, 40});
    t.setEnableChanged(false);
    // The flag is down, so the drag is ignored.
    t.change(GVector2(2.7f, -1.2f), 0);
    EXPECT_EQ(t.getRect().left, 10);  // not armed
    t.setEnableChanged(true);
    t.change(GVector2(2.7f, -1.2f), 0);
    // The new position is cut, not the shift: 10 + 2.7 = 12.7 gives 12, and 10 - 1.2 = 8.8 gives
    // 8. Cutting the shift first would give 9.
    EXPECT_EQ(t.getRect().left, 12);
    EXPECT_EQ(t.getRect().top, 8);
    // The subscript began at the right side, 30, and moves along: 32.7 is cut to 32.
    EXPECT_EQ(t.getRect2().left, 32);
    EXPECT_FALSE(t.getEnableChanged());
    // The first move cleared the flag, so a second drag does nothing until the text is armed
    // again.
    t.change(GVector2(2.7f, -1.2f), 0);
    EXPECT_EQ(t.getRect().left, 12);
    // A label follows every drag, armed or not.
    GSDistTxt label;
    label.setRect(RECT{10, 10, 30, 40});
    label.setEnableChanged(false);
    label.change(GVector2(2.7f, -1.2f), 0);
    EXPECT_EQ(label.getRect().left, 12);
}

TEST(TextRubberBand, PointLabelsAndAttachedMarkLabelsAreSkipped) {
    const RECT around{0, 0, 500, 500};
    GSText free;
    free.setRect(RECT{10, 10, 30, 40});
    EXPECT_TRUE(free.IntersectRect(around));
    // The text must lie strictly inside the band; a shared left side at 10 is enough to leave it
    // out.
    EXPECT_FALSE(free.IntersectRect(RECT{10, 0, 500, 500}));  // a side on the border
    // On the heap, so that it outlives the point in the block below and can be examined after the
    // point's end.
    auto* label = new GSText;
    {
        GSPoint point;
        point.setLabel(label);
        label->setRect(RECT{10, 10, 30, 40});
        // While it is tied to a point the band passes the label over, although its rectangle lies
        // well inside.
        EXPECT_FALSE(label->IntersectRect(around));
    }
    EXPECT_EQ(label->getLabelPoint(), nullptr);  // the point went first
    EXPECT_TRUE(label->IntersectRect(around));
    delete label;
    auto* flag = new GSFlagTxt;
    flag->setRect(RECT{10, 10, 30, 40});
    {
        GSFlagLine mark;
        // The same rule for the label of a mark: skipped while attached, and free again once the
        // mark is gone.
        mark.setFlagLabel(flag);
        EXPECT_FALSE(flag->IntersectRect(around));
    }
    EXPECT_TRUE(flag->IntersectRect(around));
    delete flag;
}

// ---- records ----

TEST_F(Measured, RecordKeepsTheTextAndIsMeasuredAgainOnReading) {
    GSText t;
    place(t, "A#1", 40, 50);
    t.setAlign(5);
    t.setCoord3(GVector3(1, 2, 3));
    RECT stretched = t.getRect();
    stretched.right += 300;  // what a reader must not trust
    t.setRect(stretched);
    GSText* copy = reread(t, 50);
    EXPECT_STREQ(copy->getText(), "A#1");
    EXPECT_EQ(copy->getAlign(), 5);
    EXPECT_EQ(copy->getCoord3(), GVector3(1, 2, 3));
    EXPECT_EQ(copy->getRect().left, 40);
    // Reading measures the text anew, so the 300 pixels added above are gone and the subscript
    // again begins at the right side.
    EXPECT_EQ(copy->getRect().right, stretched.right - 300);
    EXPECT_EQ(copy->getRect2().left, copy->getRect().right);
    delete copy;
}

TEST(TextRecord, LongTextKeeps1023AndNegativeLengthFails) {
    GSText t;
    const std::string base = writtenBytes([&](HANDLE f) { t.writeFile(f, 50); });
    // The text length sits after the base record (31 bytes at version 50) and the four sides.
    const size_t at = figtest::Bytes().base(50, 0).data.size() + 16;
    ASSERT_EQ(base.substr(at, 4), std::string(4, '\0'));
    // The length is replaced by 2000 and as many characters are put in after it, with the rest of
    // the record behind them. Such a record must still be read without failing, its text cut to
    // 1023.
    std::string longer = base.substr(0, at) + figtest::Bytes().i(2000).data + std::string(2000, 'q') + base.substr(at + 4);
    HANDLE file = os::CreateMemoryFile(longer);
    GSText read;
    read.readFile(file, 50);
    EXPECT_FALSE(figstream::failed(file));
    EXPECT_EQ(std::strlen(read.getText()), 1023u);
    CloseHandle(file);
    // A length below zero has to leave the text empty instead of being used as a size.
    std::string negative = base.substr(0, at) + figtest::Bytes().i(-5).data + base.substr(at + 4);
    file = os::CreateMemoryFile(negative);
    GSText empty;
    empty.readFile(file, 50);
    EXPECT_STREQ(empty.getText(), "");
    CloseHandle(file);
}

TEST(TextRelations, GatesTenAndFortyAndLinksBothWays) {
    for (int version : {10, 40, 50}) {
        std::list<GShape*> figures;
        auto* point = new GSPoint;
        point->setId(1);
        auto* text = new GSText;
        text->setId(2);
        figures = {point, text};
        point->setLabel(text);
        const std::string bytes = writtenBytes([&](HANDLE f) { text->saveRelating(f, version); });
        // Both gates are strict: version 10 writes 4 bytes, version 40 writes 12 + 4 = 16, and
        // version 50 writes 12 + 4 + 4 = 20.
        const size_t expected = (version > 10 ? 12u : 0u) + 4u + (version > 40 ? 4u : 0u);
        EXPECT_EQ(bytes.size(), expected) << version;
        // Both sides are cleared, so the links checked below can come from the record alone.
        point->setLabel(nullptr);
        text->setLabelPoint(nullptr);
        HANDLE file = os::CreateMemoryFile(bytes);
        // The record holds ids; the figures they name are looked up in this list, and the point
        // gets its side of the link as well.
        text->loadRelating(file, figures, version);
        CloseHandle(file);
        EXPECT_EQ(text->getLabelPoint(), point) << version;
        EXPECT_EQ(point->getLabel(), text) << version;
        // A label that goes first clears the point's link, so the point can be deleted after it.
        delete text;
        EXPECT_EQ(point->getLabel(), nullptr);
        delete point;
    }
}

TEST(TextRelations, ALabelPointIdOfZeroKeepsTheLinkAndOneOfAnotherKindLeavesIt) {
    GSPoint point;
    GSSegLine line;
    line.setId(7);
    GSText text;
    point.setLabel(&text);
    std::list<GShape*> figures = {&line};
    for (int id : {0, 7}) {
        // The fourth number is the label point's id. 0 names no figure and 7 names a segment, so
        // in both cases the existing link stays.
        HANDLE file = os::CreateMemoryFile(figtest::Bytes().is({0, 0, 0, id, 0}).data);
        text.loadRelating(file, figures, 50);
        CloseHandle(file);
        EXPECT_EQ(text.getLabelPoint(), &point) << id;
    }
    // Unlinked by hand on both sides while point and text still exist.
    point.setLabel(nullptr);
    text.setLabelPoint(nullptr);
}

TEST(TextRelations, OneLabelAPointAndOnePointALabel) {
    auto* first = new GSPoint;
    auto* second = new GSPoint;
    auto* a = new GSText;
    auto* b = new GSText;
    // A point and its label are paired one to one: a new pairing on either side has to undo the
    // old one on the other, or a figure would keep a pointer to a partner that no longer knows it.
    first->setLabel(a);
    first->setLabel(b);  // a is no longer its label
    EXPECT_EQ(a->getLabelPoint(), nullptr);
    second->setLabel(b);  // b moves to the second point
    EXPECT_EQ(first->getLabel(), nullptr);
    EXPECT_EQ(b->getLabelPoint(), second);
    // Deleting the point also clears the label's side, so the label can safely be used and deleted
    // later.
    delete second;
    EXPECT_EQ(b->getLabelPoint(), nullptr);
    delete b;
    delete a;
    delete first;
}

TEST(TextRelations, OneLabelAMarkAndBothSidesForgetTogether) {
    auto* first = new GSFlagLine;
    auto* second = new GSFlagLine;
    auto* label = new GSFlagTxt;
    first->setFlagLabel(label);
    second->setFlagLabel(label);  // the label moves to the second mark
    EXPECT_EQ(first->getFlagLabel(), nullptr);
    // Called without an argument, setFalgParentShape returns the mark the label belongs to.
    EXPECT_EQ(label->setFalgParentShape(), second);
    // Unlinking from the mark's side must also clear the label's pointer back to it.
    second->deleteParentRelating(label);  // unlinked from the mark's side
    EXPECT_EQ(label->setFalgParentShape(), nullptr);
    first->setFlagLabel(label);
    // The label is still attached here, so the mark's end has to make it forget the mark.
    delete first;
    EXPECT_EQ(label->setFalgParentShape(), nullptr);
    delete label;
    delete second;
}

// ---- measurement labels ----

struct LabelPage : Page {
    // Members are initialised in this order; ab needs both points to exist. Its 100 pixels make 2
    // units.
    GSPoint* a = point(0, 0);
    GSPoint* b = point(100, 0);
    GSSegLine* ab = segment(a, b);
    template <class Label>
    Label* label(GShape* first, GShape* second) {
        // Null leaves a role unset. The label is in the document before it gets its figures, and
        // the recalculation gives it a text at once.
        auto* l = new Label;
        document.addShape(l, false);
        if (first) l->setFirstShape(first);
        if (second) l->setSecondShape(second);
        l->reCalculate();
        return l;
    }
};

TEST(LengthLabel, InUnitsOfTheUnitLineOrFiftyPixels) {
    LabelPage page;
    GSPoint* u = page.point(0, 50);
    // The second figure of a length label is its unit: 100 / 25 = 4.00. A unit line of no length
    // cannot be divided by, so the 50 pixels apply and the result is 2.00.
    GSSegLine* unit25 = page.segment(u, page.point(25, 50));
    GSSegLine* unit0 = page.segment(page.point(0, 80), page.point(0, 80));
    struct Case {
        const char* name;
        int show;
        GSSegLine* unit;
        const char* text;
    } cases[] = {{"", 1, nullptr, "2.00"},    {"AB", 1, nullptr, "AB=2.00"}, {"AB", 0, nullptr, "2.00"},
                 {"", 1, unit25, "4.00"},     {"", 1, unit0, "2.00"}};
    for (const Case& c : cases) {
        auto* label = page.label<GSDistTxt>(page.ab, c.unit);
        label->setParamName(c.name);
        label->setShowParamName(c.show);
        // The label was calculated when made, before it had its name, so it is calculated again.
        label->reCalculate();
        EXPECT_STREQ(label->getText(), c.text) << c.name << c.show;
    }
    // A segment of no length shows 0.
    auto* zero = page.label<GSDistTxt>(unit0, nullptr);
    EXPECT_STREQ(zero->getText(), "0.00");
}

TEST(AngleLabel, DegreesByDecimalsClampedAndReversed) {
    LabelPage page;
    // Its foot is a point of its own on the same place as a, so the two sides meet without sharing
    // a point.
    GSSegLine* up = page.segment(page.point(0, 0), page.point(0, 100));
    struct Case {
        int decimals;
        const char* text;
    } cases[] = {{2, "90.00\xA1\xE3"}, {0, "90\xA1\xE3"}, {9, "90.0000"}};
    auto* label = page.label<GSAngleTxt>(page.ab, up);
    for (const Case& c : cases) {
        label->setXiaoType(c.decimals);
        label->reCalculate();
        const std::string text = label->getText();
        // 9 decimals are held at 6. The last digits may carry rounding, so the start is compared
        // as text and the number of decimals through the length.
        if (c.decimals == 9) {  // six decimals of the single-precision value, then the sign
            EXPECT_EQ(text.substr(0, 7), c.text);
            EXPECT_EQ(text.size(), std::strlen("90.000000\xA1\xE3"));
        } else {
            EXPECT_EQ(text, c.text) << c.decimals;
        }
    }
    label->setXiaoType(2);
    // Segments that share no end point: the angle of the directions, so a reversed one gives 180 - it.
    GSSegLine* slanted = page.segment(page.point(10, 20), page.point(110, 120));
    auto* forward = page.label<GSAngleTxt>(page.ab, slanted);
    GSSegLine* back = page.segment(page.point(110, 120), page.point(10, 20));
    auto* reversed = page.label<GSAngleTxt>(page.ab, back);
    // The slanted segment rises at 45 degrees; drawn the other way it gives 135, and the two add
    // up to 180.
    EXPECT_NEAR(forward->getCalValue() + reversed->getCalValue(), 180.0f, 1e-3f);
    // Near-parallel: the cosine's rounding past 1 is held, no NaN.
    GSSegLine* nearly = page.segment(page.point(0, 1e-4f), page.point(100, 2e-4f));
    auto* parallel = page.label<GSAngleTxt>(page.ab, nearly);
    EXPECT_FALSE(std::isnan(parallel->getCalValue()));
    EXPECT_STREQ(parallel->getText(), "0.00\xA1\xE3");
    // A segment of no length has no direction, so the label shows 0 instead of dividing by that
    // length.
    GSSegLine* none = page.segment(page.point(5, 5), page.point(5, 5));
    EXPECT_STREQ(page.label<GSAngleTxt>(page.ab, none)->getText(), "0.00\xA1\xE3");
}

// Two sides of a triangle meet at a corner: the label shows that corner's angle (0 to 180) whichever way
// each side was drawn, also when the corner is two points on one place.
TEST(AngleLabel, SidesMeetingAtACornerShowTheCornersAngle) {
    struct Corner {
        const char* name;
        float vx, vy, px, py, qx, qy;  // the corner and the far ends of its two sides
        const char* text;
    } corners[] = {
        {"3-4-5 at the long leg", 0, 0, 400, 0, 400, 300, "36.87\xA1\xE3"},
        {"3-4-5 at the short leg", 400, 300, 400, 0, 0, 0, "53.13\xA1\xE3"},
        {"3-4-5 right angle", 400, 0, 0, 0, 400, 300, "90.00\xA1\xE3"},
        {"5-12-13", 0, 0, 120, 0, 120, 50, "22.62\xA1\xE3"},
        {"equilateral", 0, 0, 100, 0, 50, 86.6025404f, "60.00\xA1\xE3"},
        {"obtuse 120", 0, 0, 100, 0, -50, 86.6025404f, "120.00\xA1\xE3"},
        {"straight", 0, 0, 100, 0, -100, 0, "180.00\xA1\xE3"},
    };
    for (const Corner& c : corners) {
        // Bit 0 draws the first side towards the corner and bit 1 the second. Going by directions
        // alone, one turned side would show 180 - 36.87 = 143.13 for the first corner.
        for (int drawn = 0; drawn < 8; ++drawn) {
            SCOPED_TRACE(testing::Message() << c.name << ", drawn " << drawn);
            LabelPage page;
            GSPoint* vertex = page.point(c.vx, c.vy);
            // Bit 2: the second side starts at a point of its own on the same place.
            GSPoint* vertex2 = drawn & 4 ? page.point(c.vx, c.vy) : vertex;
            GSPoint* p = page.point(c.px, c.py);
            GSPoint* q = page.point(c.qx, c.qy);
            GSSegLine* one = drawn & 1 ? page.segment(p, vertex) : page.segment(vertex, p);
            GSSegLine* two = drawn & 2 ? page.segment(q, vertex2) : page.segment(vertex2, q);
            EXPECT_STREQ(page.label<GSAngleTxt>(one, two)->getText(), c.text);
            // The order in which the sides are given must not matter either.
            EXPECT_STREQ(page.label<GSAngleTxt>(two, one)->getText(), c.text);
        }
    }
}

TEST(AreaLabel, FourUnitsAndAHiddenLabelKeepsItsText) {
    LabelPage page;
    auto* face = new GSPolyPlane;
    // Each corner is linked both ways with the face, so that moving page.b below changes the area.
    for (GSPoint* corner : {page.a, page.b, page.point(100, 100), page.point(0, 100)}) {
        face->addPoint(corner, GVector2(0, 0));
        corner->addRelatingShape(face);
    }
    page.document.addShape(face, false);
    ASSERT_NEAR(face->getArea(), 10000.0f, 1e-2f);
    auto* label = page.label<GSAreaTxt>(face, nullptr);
    // The unit is a square of 50 * 50 = 2500, so 10000 shows as 4.00.
    EXPECT_STREQ(label->getText(), "4.00");
    label->setShow(false);
    page.moveTo(page.b, 200, 0);
    // With b at (200, 0) the area is (200 + 100) / 2 * 100 = 15000, a value of 6. A hidden label
    // goes on computing but leaves its text alone.
    EXPECT_GT(label->getCalValue(), 4.5f);
    EXPECT_STREQ(label->getText(), "4.00");
    page.document.deleteShape(face);
}

TEST(CoordLabel, MinusZXMinusYInFiftiethsFromTheOrigin) {
    LabelPage page;
    GSPoint* p = page.point(100, 50, -25);
    auto* label = page.label<GSCoordTxt>(nullptr, p);
    // For (100, 50, -25) the three numbers are 25 / 50, 100 / 50 and -50 / 50. Without a first
    // point they count from the page's origin.
    EXPECT_STREQ(label->getText(), "(0.50,2.00,-1.00)");
    GSPoint* origin = page.point(50, 0, 0);
    auto* from = page.label<GSCoordTxt>(origin, p);
    // Measured from (50, 0, 0), the middle number alone changes: (100 - 50) / 50 = 1.00.
    EXPECT_STREQ(from->getText(), "(0.50,1.00,-1.00)");
    // A label whose point is gone keeps its text.
    page.document.deleteShape(origin);
}

TEST(NumberLabel, RecordGatesSixEighteenThirtySeven) {
    GSDistTxt label;
    label.setParamName("AB");
    label.setShowParamName(0);
    label.setCalValue(2.5f);
    // Every setting differs from its default, so a field that was not written shows up as the
    // default after reading.
    label.setXiaoType(3);
    // The name and its flag are kept from version 7, the value from 19 and the decimals from 38.
    // Below those the reader is left with an empty name that is shown, 0 and 2 decimals.
    struct Case {
        int version;
        const char* name;
        int show;
        float value;
        int decimals;
    } cases[] = {{6, "", 1, 0.0f, 2},   {7, "AB", 0, 0.0f, 2},  {18, "AB", 0, 0.0f, 2},
                 {19, "AB", 0, 2.5f, 2}, {37, "AB", 0, 2.5f, 2}, {38, "AB", 0, 2.5f, 3}};
    for (const Case& c : cases) {
        GSDistTxt* copy = reread(label, c.version, false);
        EXPECT_STREQ(copy->getParamName(), c.name) << c.version;
        EXPECT_EQ(copy->getShowParamName(), c.show) << c.version;
        EXPECT_EQ(copy->getCalValue(), c.value) << c.version;
        EXPECT_EQ(copy->getXiaoType(), c.decimals) << c.version;
        delete copy;
    }
}

TEST(NumberLabel, SecondIdFromVersionSevenAndWrongKindsLeaveTheRoleEmpty) {
    LabelPage page;
    // Figures need their ids before relations are written, because the record names them by id.
    figcore::numberFigures(page.document.getShapeList());
    auto* label = page.label<GSDistTxt>(page.ab, page.ab);
    for (int version : {6, 7}) {
        const std::string bytes = writtenBytes([&](HANDLE f) { label->saveRelating(f, version); });
        GSDistTxt plain;
        // The size of the plain text's part, so the difference is what a number label adds: one id
        // of 4 bytes, and a second from version 7 on.
        const std::string none = writtenBytes([&](HANDLE f) { plain.GSText::saveRelating(f, version); });
        EXPECT_EQ(bytes.size(), none.size() + (version >= 7 ? 8u : 4u)) << version;
    }
    // A point where a segment belongs: the role stays empty.
    std::list<GShape*> figures = page.document.getShapeList();
    GSDistTxt read;
    // Five numbers for the text's own relations at version 50, then the ids of the first and
    // second figure.
    const std::string bytes =
        figtest::Bytes().is({0, 0, 0, 0, 0}).i(page.a->getId()).i(page.ab->getId()).data;
    HANDLE file = os::CreateMemoryFile(bytes);
    read.loadRelating(file, figures, 50);
    CloseHandle(file);
    EXPECT_EQ(read.getFirstShape(), nullptr);
    EXPECT_EQ(read.getSecondShape(), page.ab);
    // The label was linked to the segment on reading, so deleting the segment empties the role and
    // leaves no dangling pointer.
    page.document.deleteShape(page.ab);
    EXPECT_EQ(read.getSecondShape(), nullptr);
}

TEST(NumberLabel, ComposedTextsAreBoundedAtAWholeCharacter) {
    GSDistTxt label;
    std::string name;
    for (int i = 0; i < 200; ++i) name += "\xB0\xA1";  // 400 bytes of double-byte characters
    label.setParamName(name.c_str());
    // The name alone has 400 bytes and a value this large adds some 30 digits, far more than the
    // text may hold.
    label.composeValue(1e30, false);
    const std::string text = label.getText();
    EXPECT_LE(text.size(), 255u);
    // The name consists of two-byte characters, so an odd size would mean that one had been cut in
    // half.
    EXPECT_EQ(text.size() % 2, 0u);
    // Two bytes would end inside the second character, so the cut goes back to the end of the
    // first.
    EXPECT_EQ(figcore::cutAtCharacter("a\xB0\xA1", 2), "a");
    // A bare number label clones as itself.
    GSCalTxt bare;
    bare.setParamName("n");
    GShape* copy = bare.clone();
    EXPECT_EQ(copy->type(), 43);
    EXPECT_STREQ(static_cast<GSCalTxt*>(copy)->getParamName(), "n");
    delete copy;
}

// ---- expressions ----

TEST(ExpressionText, NamesCountAsZeroFirstThenFindTheLabels) {
    LabelPage page;
    auto* a = page.label<GSDistTxt>(page.ab, nullptr);
    // The capital name and the lower-cased expression must still match, without the label's own
    // name being changed.
    a->setParamName("A");
    a->reCalculate();
    EXPECT_STREQ(a->getText(), "A=2.00");
    auto* e = new GSExponentTxt;
    e->setExponentString("A*3");
    page.document.addShape(e, false);  // bound and evaluated once
    // On the first evaluation the name still counts as 0: 0 * 3. The next one takes the label's
    // value: 2 * 3 = 6.
    EXPECT_STREQ(e->getText(), "0.00");
    e->updateData();
    EXPECT_STREQ(e->getText(), "6.00");
    EXPECT_STREQ(e->getExponentString(), "a*3");
    EXPECT_STREQ(a->getParamName(), "A");  // compared on a lower-cased copy
    // pi is in the table from the start: a label named pi is found at once.
    auto* pi = page.label<GSDistTxt>(page.ab, nullptr);
    pi->setParamName("pi");
    auto* e2 = new GSExponentTxt;
    e2->setExponentString("pi");
    page.document.addShape(e2, false);
    // The label's 2.00 wins over the constant 3.14.
    EXPECT_STREQ(e2->getText(), "2.00");
    // Coordinate labels are not found by name.
    auto* p = page.label<GSCoordTxt>(nullptr, page.b);
    p->setParamName("p");
    auto* e3 = new GSExponentTxt;
    e3->setExponentString("p+1");
    page.document.addShape(e3, false);
    e3->updateData();
    // The name p stays 0, even at the second evaluation, so 0 + 1 remains.
    EXPECT_STREQ(e3->getText(), "1.00");
}

TEST(ExpressionText, ReadingShowsTheStoredValueUntilEvaluated) {
    GSExponentTxt e;
    e.setExponentString("2*3");
    // A value that differs from the expression's 6, so the text tells which of the two is shown.
    e.setCalValue(1.5f);
    e.setXiaoType(0);
    GSExponentTxt* copy = reread(e, 50);
    // The stored value appears with two decimals, although the label is set to none; evaluation
    // then applies the setting and shows "6".
    EXPECT_STREQ(copy->getText(), "1.50");
    EXPECT_STREQ(copy->getExponentString(), "2*3");
    copy->updateData();
    EXPECT_STREQ(copy->getText(), "6");
    delete copy;
}

// ---- parameter texts ----

TEST(ParamText, DistanceMapsOntoTheRange) {
    // The distance is scaled from start..end onto 0..5 and held at both ends: 0.5 gives 2.50, -1
    // gives 0 and 2 gives 5. When start and end coincide nothing can be divided: a distance at the
    // start gives 0 and one beyond it gives 5.
    struct Case {
        float d, start, end;
        const char* text;
    } cases[] = {{0.5f, 0, 1, "a=2.50"}, {-1, 0, 1, "a=0.00"}, {2, 0, 1, "a=5.00"},
                 {1, 0, 1, "a=5.00"},    {0.5f, 0.5f, 0.5f, "a=0.00"}, {0.7f, 0.5f, 0.5f, "a=5.00"}};
    for (const Case& c : cases) {
        GSParamText2 second;
        second.setParamName("a");
        second.setShowParamName(0);  // shown with its name whatever the flag says
        second.setStartValue(c.start);
        second.setEndValue(c.end);
        second.setDistValue(c.d);
        EXPECT_STREQ(second.getText(), c.text) << c.d;
        // The first kind has its own name setter but must map the same distances to the same
        // texts.
        GSParamText first;
        first.setName("a");
        first.setStartValue(c.start);
        first.setEndValue(c.end);
        first.setDistValue(c.d);
        EXPECT_STREQ(first.getText(), c.text) << c.d;
    }
    GSParamText unnamed;
    unnamed.setDistValue(0.2f);
    // Without a name the equals sign stays: 0.2 * 5 = 1.00.
    EXPECT_STREQ(unnamed.getText(), "=1.00");
}

TEST(ParamText, RecordsKeepRangesAndTheBoundPointComesBack) {
    Page page;
    auto* p = page.point(0, 0);
    auto* q = page.point(100, 0);
    auto* line = page.segment(p, q);
    auto* on = new GSPolyPoint;
    on->setParentLine(line);
    page.constructed(on, {line});
    auto* text = new GSParamText2;
    text->setParamName("k");
    // Values other than the defaults, so the reader cannot get them right without the record.
    text->setMaxValue(9);
    text->setEndValue(2);
    text->setXiaoType(1);
    page.document.addShape(text, false);
    text->setBindPoint(on);
    // The point must list the text as well as the text name the point; both links have to be there
    // before writing.
    on->addRelatingShape(text);
    const std::string bytes = writtenBytes([&](HANDLE f) { page.document.writeFile(f, 50); });
    HANDLE file = os::CreateMemoryFile(bytes);
    GShapeMgr read;
    ASSERT_TRUE(read.readFile(file, 50));
    CloseHandle(file);
    GSParamText2* back = nullptr;
    for (GShape* f : read.getShapeList())
        if (f->type() == 77) back = static_cast<GSParamText2*>(f);
    ASSERT_NE(back, nullptr);
    EXPECT_STREQ(back->getParamName(), "k");
    EXPECT_EQ(back->getMaxValue(), 9.0f);
    EXPECT_EQ(back->getEndValue(), 2.0f);
    EXPECT_EQ(back->getXiaoType(), 1);
    // The point is tied again from its id and must still be a point on a line, kind 28, and not
    // some other figure.
    ASSERT_NE(back->getBindPoint(), nullptr);
    EXPECT_EQ(back->getBindPoint()->type(), 28);
    EXPECT_EQ(writtenBytes([&](HANDLE f) { read.writeFile(f, 50); }), bytes);
}

// ---- command texts ----

TEST(EventText, TextHandleAndNothing) {
    // The handle answers the same for both flag types, even when its diamond is not drawn.
    for (int flagType : {1, 0}) {
        GSEventText t;
        t.setFlagType(flagType);
        // The text is 20 high, so the handle reaches 20 to its left, from 80 to 100. Then 90 hits
        // the handle, 120 the text, and 79 just misses.
        t.setRect(RECT{100, 50, 160, 70});
        struct Case {
            LONG x;
            int code;
            bool highlighted;
        } cases[] = {{90, 9, false}, {120, 1001, true}, {79, 0, false}};
        for (const Case& c : cases) {
            EXPECT_EQ(t.InPoint(POINT{c.x, 60}, nullptr, 0), c.code) << c.x << " " << flagType;
            // The order of the cases counts: the hit at 120 turns the highlight on, and the miss
            // at 79 must turn it off again.
            EXPECT_EQ(t.getHighlighted(), c.highlighted) << c.x;
        }
    }
}

TEST(EventText, RecordKeepsTheFourFields) {
    GSEventText t;
    t.setRect(RECT{100, 50, 160, 70});
    // The highlight is set through a hit on the text, since it is one of the four fields the
    // record keeps.
    t.InPoint(POINT{120, 60}, nullptr, 0);
    t.setEventId(4);
    t.setFlagType(0);
    t.setRotateAngle(45);
    GSEventText* copy = reread(t, 50);
    EXPECT_TRUE(copy->getHighlighted());
    EXPECT_EQ(copy->getEventId(), 4);
    EXPECT_EQ(copy->getFlagType(), 0);
    EXPECT_EQ(copy->getRotateAngle(), 45.0f);
    delete copy;
}

}  // namespace
