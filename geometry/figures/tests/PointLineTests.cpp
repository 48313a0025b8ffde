// The free point and the straight figures: hit tests, rectangles, moves once per pass, label placement,
// records at their version gates, relations, and their pictures in the headless context.
#include <gtest/gtest.h>

#include <oscore/FileHandle.h>

#include <algorithm>
#include <vector>

#include "FigureBytes.h"
#include "GlFeedback.h"
#include "GlWindow.h"
#include "StreamBytes.h"
#include "figcore/Annotations.h"
#include "figcore/FigureStream.h"
#include "figcore/GKLine.h"
#include "figcore/Lines.h"
#include "figcore/Points.h"
#include "figcore/Projection.h"

namespace {

using figtest::Bytes;

// Checks a point figure and the line figures against exact numbers for hits, boxes, moves, stored
// records and drawing. Canvas size and scroll are shared state outside the figures, so onCanvas
// resets them to 800 by 600 with no scroll, and a test that scrolls calls it again afterwards.
// Segment supplies a fully linked line with its two points. The record tests build bytes by hand,
// read them through an in-memory file and compare the fields or the rewritten bytes. The two
// fixtures draw through OpenGL: one reads pixels back, the other counts primitives and measures
// vertices.
void onCanvas() {
    setCanvsSize(800, 600);
    setScallPosition(GVector2(0, 0));
}

// A point stores its flat and its solid position separately, so both are set here. With only one
// set, a test that moves the point and then compares the other would start from a mismatched pair.
void placeAt(GSPoint& p, GVector2 c) {
    p.setCoord2(c);
    p.setCoord3(GVector3(c.x, c.y, 0));
}

// Two points and the line between them, wired as the construction commands do. Points are declared
// first, so the line (which unlinks itself from them) goes first.
struct Segment {
    GSPoint a, b;
    GSSegLine line;
    // Links run both ways: the line holds its ends and each point lists the line. updateData comes
    // last because it needs the ends and the kind in place. Kind 2 is the bounded segment, 1 a
    // ray, 0 the endless line.
    Segment(GVector2 pa, GVector2 pb, int kind = 2) {
        placeAt(a, pa);
        placeAt(b, pb);
        line.setPoint1(&a);
        line.setPoint2(&b);
        a.addRelatingShape(&line);
        b.addRelatingShape(&line);
        line.setSegLineType(kind);
        line.updateData();
    }
    // Takes an end away from the line, unlinked both ways.
    void dropEnd(GSPoint& end) {
        end.deleteRelatingShape(&line);
        // The ends are told apart by address, so the argument must be this struct's own a or b.
        // Any other point would drop its link while the line kept both ends.
        if (&end == &a) line.setPoint1(nullptr);
        if (&end == &b) line.setPoint2(nullptr);
    }
};

POINT at(int x, int y) {
    return POINT{x, y};
}

TEST(FreePoint, HitsWithinToleranceAndSize) {
    onCanvas();
    GSPoint p;
    placeAt(p, GVector2(100, 100));
    GObj2DInPoint where;
    where.point = GVector2(0, 0);
    // The reach is the point's default size of 4 plus the tolerance of 5. The 9 returned is the
    // code for a hit on the whole figure, not that distance.
    EXPECT_EQ(p.InPoint(POINT{108, 100}, &where, 5.0f), 9);  // 8 < 9
    EXPECT_EQ(where.point, GVector2(100, 100));
    EXPECT_EQ(p.InPoint(POINT{109, 100}, nullptr, 5.0f), 0);  // 9 is not below 9
    // 8.9 pixels: a pointer at integer pixels cannot be there, the same test on the scrolled point can.
    setScallPosition(GVector2(-0.1f, 0));
    // The scroll is subtracted from the position, so the point shows at x = 100 + 0.1 and the
    // pointer is 109 - 100.1 = 8.9 away, just inside the reach of 9.
    EXPECT_EQ(p.InPoint(POINT{109, 100}, nullptr, 5.0f), 9);
    onCanvas();
    p.setIntersectShow(false);
    EXPECT_EQ(p.InPoint(POINT{100, 100}, nullptr, 5.0f), 0);
    p.setIntersectShow(true);
    p.setShow(false);
    EXPECT_EQ(p.InPoint(POINT{100, 100}, nullptr, 5.0f), 0);
}

TEST(FreePoint, RectanglesAndBoxes) {
    onCanvas();
    GSPoint p;
    placeAt(p, GVector2(10.7f, 20.2f));
    // Coordinates are cut down to integers, not rounded, with 6 pixels on each side: 10.7 gives 4
    // and 16, where rounding to 11 would give 5 and 17.
    const RECT r = p.getRect();
    EXPECT_EQ(r.left, 4);
    EXPECT_EQ(r.top, 14);
    EXPECT_EQ(r.right, 16);
    EXPECT_EQ(r.bottom, 26);
    // The test uses the uncut position: 10 < 10.7 < 11 and 20 < 20.2 < 21. With x cut to 10 the
    // strict comparison would fail.
    EXPECT_TRUE(p.IntersectRect(RECT{10, 20, 11, 21}));
    EXPECT_FALSE(p.IntersectRect(RECT{11, 20, 20, 30}));  // strictly inside only
    // The box starts inside out, so the first figure added sets both corners: the smaller of 1000
    // and 10.7 and the larger of -1000 and 10.7 are both 10.7.
    GVector2 lo(1000, 1000), hi(-1000, -1000);
    p.getCenter2(lo, hi);
    EXPECT_EQ(lo, GVector2(10.7f, 20.2f));
    EXPECT_EQ(hi, GVector2(10.7f, 20.2f));
    GSText label;
    p.setLabel(&label);
    GVector3 lo3(0, 0, 0), hi3(0, 0, 0);
    // Growing the box has a side effect: the point also hands its solid position to its label.
    p.getCenter3(lo3, hi3);
    EXPECT_EQ(hi3, GVector3(10.7f, 20.2f, 0));
    EXPECT_EQ(label.getCoord3(), GVector3(10.7f, 20.2f, 0));
    // The label is declared after the point and is destroyed first. Detaching it keeps the point's
    // destructor, which clears the label's link back, from reaching a dead object.
    p.setLabel(nullptr);
}

TEST(FreePoint, MovesOncePerPassAndOnlyForTheWholeFigure) {
    GSPoint p;
    p.setPersType(2);
    placeAt(p, GVector2(10, 10));
    // Code 1 names a part, not the whole figure, so the point stays put. The call does not use up
    // the pass either, since the next one with 9 still moves it.
    p.change(GVector2(5, 5), 1);
    EXPECT_EQ(p.getCoord2(), GVector2(10, 10));
    p.change(GVector2(5, 5), 9);
    EXPECT_EQ(p.getCoord2(), GVector2(15, 15));
    EXPECT_EQ(p.getCoord3(), GVector3(15, 15, 0));
    p.change(GVector2(5, 5), 9);  // the flag is clear until the next pass
    EXPECT_EQ(p.getCoord2(), GVector2(15, 15));
    p.setEnableChanged(true);
    // Axis code 4 scales nothing, yet the call clears the flag, so the flag must be set again
    // before the next scaling can work.
    p.scaleAxis(4, 2.0f, GVector3(0, 0, 0));
    EXPECT_EQ(p.getCoord3(), GVector3(15, 15, 0));
    EXPECT_FALSE(p.getEnableChanged());
    p.setEnableChanged(true);
    // Code 1 scales x alone about the given centre: 0 + (15 - 0) * 2 = 30, while y stays 15.
    p.scaleAxis(1, 2.0f, GVector3(0, 0, 0));
    EXPECT_EQ(p.getCoord3(), GVector3(30, 15, 0));
    EXPECT_EQ(p.getCoord2(), GVector2(30, 15));  // reprojected (front projection)
}

// A flat drag of (3, 4) becomes a solid move that depends on the projection kind. Kind 2 takes it
// as x and y. Kind 1 turns y into depth: z = -2 * 4 = -8. Kind 0 also adds y to x, giving 3 + 4 =
// 7, with z = -8 * sqrt(2), about -11.31. Kind 7 gives the same result as 0.
TEST(FreePoint, DragInDepthByProjectionKind) {
    struct Case {
        int pers;
        GVector3 expected;
    } cases[] = {{1, {3, 0, -8}}, {2, {3, 4, 0}}, {0, {7, 0, -2 * 4 * std::sqrt(2.0f)}}, {7, {7, 0, -2 * 4 * std::sqrt(2.0f)}}};
    for (const Case& c : cases) {
        GSPoint p;
        p.setPersType(c.pers);
        p.changeXZ(GVector2(3, 4), 9, 0);
        EXPECT_NEAR(p.getCoord3().x, c.expected.x, 1e-4) << c.pers;
        EXPECT_NEAR(p.getCoord3().y, c.expected.y, 1e-4) << c.pers;
        EXPECT_NEAR(p.getCoord3().z, c.expected.z, 1e-4) << c.pers;
        // However depth is worked out, the flat position must follow the pointer exactly, so this
        // is compared without a tolerance.
        EXPECT_EQ(p.getCoord2(), GVector2(3, 4)) << c.pers;
    }
}

// Codes 0 to 3 put the label at a corner of the point, 4 and 5 centre it above and below, 6 and 7
// centre it left and right. For a 30 by 20 label at (100, 100), code 4 gives left = 100 - 15 = 85
// and top = 100 - 20 = 80.
TEST(FreePoint, LabelPlacementByCodeAndCodeFromPosition) {
    struct Case {
        int code;
        LONG left, top;
    } cases[] = {{0, 70, 80}, {1, 100, 80}, {2, 70, 100}, {3, 100, 100},
                 {4, 85, 80}, {5, 85, 100}, {6, 70, 90}, {7, 100, 90}};
    for (const Case& c : cases) {
        GSText label;
        GSPoint p;
        placeAt(p, GVector2(100, 100));
        label.setRect(RECT{0, 0, 30, 20});
        label.setAlign(c.code);
        p.setLabel(&label);
        EXPECT_EQ(label.getLabelPoint(), &p);
        p.reCalLabelPosition();
        const RECT r = label.getRect();
        EXPECT_EQ(r.left, c.left) << c.code;
        EXPECT_EQ(r.top, c.top) << c.code;
        EXPECT_EQ(r.right - r.left, 30);
        EXPECT_EQ(r.bottom - r.top, 20);
    }
}

// The code comes from where the label's box lies around the point: a box ending at x = 50 and y =
// 30 is left and above, code 0. A box whose top left corner is on the point gives 5, although code
// 3 places a label exactly there, so reading a code back need not return the one that placed it.
TEST(FreePoint, AlignmentCodeFromTheLabelsPosition) {
    struct Case {
        RECT rect;
        int code;
    } cases[] = {{{10, 10, 50, 30}, 0},    {{150, 10, 190, 30}, 1}, {{10, 150, 50, 170}, 2},
                 {{150, 150, 190, 170}, 3}, {{80, 10, 120, 30}, 4},  {{80, 150, 120, 170}, 5},
                 {{10, 90, 50, 110}, 6},    {{150, 90, 190, 110}, 7}, {{100, 100, 140, 120}, 5}};
    for (const Case& c : cases) {
        GSText label;
        GSPoint p;
        placeAt(p, GVector2(100, 100));
        label.setRect(c.rect);
        p.setLabel(&label);
        EXPECT_EQ(p.getTextAlign(), c.code) << c.rect.left << "," << c.rect.top;
    }
    // Dragged above and to the right: code 1, placed at (x, y - h) on the next placement.
    GSText label;
    GSPoint p;
    placeAt(p, GVector2(100, 100));
    label.setRect(RECT{150, 10, 190, 30});
    p.setLabel(&label);
    label.setAlign(p.getTextAlign());
    p.reCalLabelPosition();
    EXPECT_EQ(label.getRect().left, 100);
    EXPECT_EQ(label.getRect().top, 80);
}

TEST(FreePoint, SelectedLabelStaysAndDestroyedPointLeavesItsLabel) {
    GSText label;
    label.setRect(RECT{1, 2, 31, 22});
    label.setAlign(3);
    {
        GSPoint p;
        placeAt(p, GVector2(100, 100));
        p.setLabel(&label);
        // Alignment code 3 would move the label's left edge to 100. Selection blocks the
        // placement, so a label being dragged is not pulled back to its point.
        label.setSelected(true);
        p.reCalLabelPosition();
        EXPECT_EQ(label.getRect().left, 1);
    }
    // The label outlives the point here, and the point's destructor must have cleared the link, or
    // the label would keep a dangling pointer.
    EXPECT_EQ(label.getLabelPoint(), nullptr);
}

// Builds a record in stored order: base, flat position, solid position, size, then the border
// colour from version 14 and the spoor value from 16. The size is an integer or a float as the
// caller says, so the caller must pick the form that suits the version.
std::string pointRecord(int version, float sizeField, bool asInt) {
    Bytes b;
    b.base(version, 7, 1, 0, 0).fs({10, 20, 1, 2, 3});
    if (asInt)
        b.i(int32_t(sizeField));
    else
        b.f(sizeField);
    if (version > 13) b.fs({0.5f, 0.25f, 0.125f});
    if (version > 15) b.i(1);
    return b.data;
}

TEST(FreePoint, RecordsAtTheirVersionGates) {
    // At version 11 the integer size 9 is read past but not used, and the point keeps size 4. From
    // 13 on the float is taken as stored. Fields that a version lacks are expected as zero.
    struct Case {
        int version;
        bool sizeAsInt;
        float sizeField, size;
        GVector3 border;
        int spoor;
    } cases[] = {{11, true, 9, 4.0f, {0, 0, 0}, 0},
                 {13, false, 6, 6.0f, {0, 0, 0}, 0},
                 {14, false, 6, 6.0f, {0.5f, 0.25f, 0.125f}, 0},
                 {50, false, 3, 3.0f, {0.5f, 0.25f, 0.125f}, 1}};
    for (const Case& c : cases) {
        const std::string bytes = pointRecord(c.version, c.sizeField, c.sizeAsInt);
        HANDLE file = os::CreateMemoryFile(bytes);
        GSPoint p;
        p.readFile(file, c.version);
        EXPECT_FALSE(figstream::failed(file)) << c.version;
        // Nothing may be left over: a reader with a wrong version gate would stop too early or too
        // late, and whatever follows in a file would be read from the wrong place.
        EXPECT_EQ(figstream::bytesLeft(file), 0) << c.version;
        CloseHandle(file);
        EXPECT_EQ(p.getId(), 7);
        EXPECT_EQ(p.getCoord2(), GVector2(10, 20));
        EXPECT_EQ(p.getCoord3(), GVector3(1, 2, 3));
        EXPECT_EQ(p.getPointSize(), c.size) << c.version;
        EXPECT_EQ(p.getBordColor(), c.border) << c.version;
        EXPECT_EQ(p.getSpoor(), c.spoor) << c.version;
    }
    // The writer always writes the current form, and that form reads back to the same bytes.
    GSPoint p;
    HANDLE file = os::CreateMemoryFile(pointRecord(50, 3, false));
    p.readFile(file, 50);
    CloseHandle(file);
    EXPECT_EQ(writtenBytes([&](HANDLE f) { p.writeFile(f, 50); }), pointRecord(50, 3, false));
}

TEST(Lines, NewSegmentDefaultsAndKinds) {
    GSSegLine line;
    EXPECT_EQ(line.getSegLineType(), 2);
    EXPECT_EQ(line.getLineArrow(), 4);
    EXPECT_EQ(line.getLineWide(), 2);
    EXPECT_EQ(line.getKLine()->getArrowSize(), 30.0f);
    EXPECT_NE(dynamic_cast<GKSegment*>(line.getKLine()), nullptr);
    // The arrow size lives in the geometry object that getKLine returns. That object's class
    // changes with the kind, so the size has to be carried over, and callers should fetch the
    // object again after a change.
    line.setArrowSize(12.0f);
    ASSERT_TRUE(line.setSegLineType(1));
    EXPECT_NE(dynamic_cast<GKRay*>(line.getKLine()), nullptr);
    EXPECT_EQ(line.getKLine()->getArrowSize(), 12.0f);
    ASSERT_TRUE(line.setSegLineType(0));
    EXPECT_NE(dynamic_cast<GKStright*>(line.getKLine()), nullptr);
    // Kinds outside 0 to 2 are refused, and both the number and the geometry object stay as they
    // were.
    EXPECT_FALSE(line.setSegLineType(3));
    EXPECT_FALSE(line.setSegLineType(-1));
    EXPECT_EQ(line.getSegLineType(), 0);
    EXPECT_NE(dynamic_cast<GKStright*>(line.getKLine()), nullptr);
}

// Ids 20 and 27 create variants that report types 5 and 17, so type() cannot tell a variant from
// its base or serve as the id to create it again. The caller owns both the created figure and its
// clone.
TEST(Lines, VariantsReportTheirBaseKinds) {
    struct Case {
        int id, type;
    } cases[] = {{5, 5}, {17, 17}, {20, 5}, {27, 17}};
    for (const Case& c : cases) {
        GShape* figure = GShape::createShape(c.id);
        ASSERT_NE(figure, nullptr) << c.id;
        EXPECT_EQ(figure->type(), c.type) << c.id;
        EXPECT_EQ(figure->maintype(), 2) << c.id;
        GShape* copy = figure->clone();
        EXPECT_EQ(copy->type(), c.type) << c.id;
        delete copy;
        delete figure;
    }
}

// The line runs from x = 100 to 200 at y = 100. Two pixels off is within the tolerance of 5. At x
// = 250 the segment misses but the ray, which starts at the first point, hits; at x = 50 only the
// endless line does.
TEST(Lines, HitTestByKind) {
    onCanvas();
    struct Case {
        int kind;
        POINT p;
        int expected;
    } cases[] = {{2, {150, 102}, 9}, {2, {250, 100}, 0}, {1, {250, 102}, 9}, {1, {50, 100}, 0},
                 {0, {50, 102}, 9},  {0, {150, 120}, 0}};
    for (const Case& c : cases) {
        Segment s(GVector2(100, 100), GVector2(200, 100), c.kind);
        EXPECT_EQ(s.line.InPoint(c.p, nullptr, 5.0f), c.expected) << c.kind << " " << c.p.x;
    }
    Segment s(GVector2(100, 100), GVector2(200, 100));
    // With an end gone there is no line to measure against, so even a pointer on its former course
    // misses.
    s.dropEnd(s.b);
    EXPECT_EQ(s.line.InPoint(at(150, 100), nullptr, 5.0f), 0);
}

TEST(Lines, RectangleTests) {
    onCanvas();
    Segment crossing(GVector2(100, 100), GVector2(300, 100));
    // Neither end is inside this rectangle; the line merely passes through it, so testing the ends
    // alone would not be enough.
    EXPECT_TRUE(crossing.line.IntersectRect(RECT{150, 50, 200, 150}));
    EXPECT_FALSE(crossing.line.IntersectRect(RECT{150, 110, 200, 150}));
    // The ends are 10 pixels apart, but a ray goes on past its second point and still reaches x =
    // 400.
    Segment ray(GVector2(100, 100), GVector2(110, 100), 1);
    EXPECT_TRUE(ray.line.IntersectRect(RECT{400, 50, 450, 150}));
    // Two ends at one place give no direction. The line then acts as a single point, which is
    // outside when the bottom edge is 99 and inside when it is 150.
    Segment collapsed(GVector2(100, 100), GVector2(100, 100));
    EXPECT_FALSE(collapsed.line.IntersectRect(RECT{50, 50, 150, 99}));
    EXPECT_TRUE(collapsed.line.IntersectRect(RECT{50, 50, 150, 150}));
    // The box spans the ends with no margin, unlike a point's, so a level line has a box of zero
    // height.
    const RECT r = crossing.line.getRect();
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.right, 300);
    EXPECT_EQ(r.top, 100);
    EXPECT_EQ(r.bottom, 100);
}

// The line moves its ends as well as being dragged beside them. The flag each point clears on its
// first move stops the second: x goes from 100 to 110, not 120.
TEST(Lines, DraggedWithBothEndsSelectedMovesEachOnce) {
    Segment s(GVector2(100, 100), GVector2(200, 100));
    s.a.setSelected(true);
    s.b.setSelected(true);
    s.line.setSelected(true);
    // The document's drag reaches every selected figure in list order: points, then the line.
    for (GShape* figure : std::initializer_list<GShape*>{&s.a, &s.b, &s.line}) figure->change(GVector2(10, 0), 9);
    EXPECT_EQ(s.a.getCoord2(), GVector2(110, 100));
    EXPECT_EQ(s.b.getCoord2(), GVector2(210, 100));
    // A line alone moves both its ends, and a line without an end moves nothing.
    for (GShape* figure : std::initializer_list<GShape*>{&s.a, &s.b, &s.line}) figure->setEnableChanged(true);
    s.line.change(GVector2(0, 5), 9);
    EXPECT_EQ(s.a.getCoord2(), GVector2(110, 105));
    EXPECT_EQ(s.b.getCoord2(), GVector2(210, 105));
    s.line.setEnableChanged(true);
    // The point's flag is set again so that its staying at 105 is due to the line's missing end
    // and not to a move already used up.
    s.a.setEnableChanged(true);
    s.dropEnd(s.b);
    s.line.change(GVector2(0, 5), 9);
    EXPECT_EQ(s.a.getCoord2(), GVector2(110, 105));
}

TEST(Lines, GeometryForOtherFigures) {
    GSPoint a, b;
    // Only the solid positions are set, since length and points along the line come from them:
    // sides 3 and 4 give length 5, and halfway is (1.5, 2, 0).
    a.setCoord3(GVector3(0, 0, 0));
    b.setCoord3(GVector3(3, 4, 0));
    GSSegLine line;
    line.setPoint1(&a);
    line.setPoint2(&b);
    EXPECT_EQ(line.getLength(), 5.0f);
    EXPECT_EQ(line.getSquareLength(), 25.0f);
    EXPECT_EQ(line.getSnakeCoord3(0.5f), GVector3(1.5f, 2, 0));
    EXPECT_EQ(line.getSegment3().length, 5.0f);
    GSLine plain;
    // Without ends the length is 1 rather than 0, so a ratio taken against it stays finite, and a
    // point along the line is the origin.
    EXPECT_EQ(plain.getLength(), 1.0f);
    EXPECT_EQ(plain.getSnakeCoord3(0.5f), GVector3(0, 0, 0));
}

// After the base come line type 1, width 5 and arrow 2. The kind sits between two fields present
// only above version 1, the show type and the arrow size, so the order of these writes matters.
std::string segRecord(int version, int32_t kind, float arrowSize) {
    Bytes b;
    b.base(version, 3).is({1, 5, 2});
    if (version > 1) b.i(1);
    b.i(kind);
    if (version > 1) b.f(arrowSize);
    return b.data;
}

TEST(Lines, SegmentRecordsAtTheirGates) {
    // Version 1 lacks the last fields, so show type 0 and arrow size 30 are expected. Stored kinds
    // 9 and -3 are out of range and leave kind 2, which a new line starts with.
    struct Case {
        int version;
        int32_t kind;
        int expectedKind, showType;
        float arrow;
    } cases[] = {{1, 1, 1, 0, 30.0f}, {50, 0, 0, 1, 12.5f}, {50, 9, 2, 1, 12.5f}, {50, -3, 2, 1, 12.5f}};
    for (const Case& c : cases) {
        HANDLE file = os::CreateMemoryFile(segRecord(c.version, c.kind, 12.5f));
        GSSegLine line;
        line.readFile(file, c.version);
        EXPECT_FALSE(figstream::failed(file));
        EXPECT_EQ(figstream::bytesLeft(file), 0) << c.version;
        CloseHandle(file);
        EXPECT_EQ(line.getLineType(), 1);
        EXPECT_EQ(line.getLineWide(), 5);
        EXPECT_EQ(line.getLineArrow(), 2);
        EXPECT_EQ(line.getLineShowType(), c.showType);
        EXPECT_EQ(line.getSegLineType(), c.expectedKind) << c.kind;
        EXPECT_EQ(line.getKLine()->getArrowSize(), c.arrow);
        // The records with kinds 9 and -3 are not compared, because the kind was already replaced
        // on reading.
        if (c.version == 50 && c.kind == 0) {
            EXPECT_EQ(writtenBytes([&](HANDLE f) { line.writeFile(f, 50); }), segRecord(50, 0, 12.5f));
        }
    }
}

TEST(Lines, RelationsResolvePointsOnly) {
    GSPoint p;
    p.setId(1);
    GSSegLine other;
    other.setId(2);
    std::list<GShape*> figures{&p, &other};
    // Base relations (no host, no dependents, no buttons), then the two end ids.
    const std::string bytes = Bytes().is({0, 0, 0, 1, 2}).data;
    HANDLE file = os::CreateMemoryFile(bytes);
    GSSegLine line;
    line.loadRelating(file, figures, 50);
    CloseHandle(file);
    EXPECT_EQ(line.getPoint1(), &p);
    EXPECT_EQ(line.getPoint2(), nullptr);  // id 2 names a line, not a point
    // The geometry object keeps its own pointers to the ends, so loading must update it along with
    // the line.
    EXPECT_EQ(line.getKLine()->getPoint1(), &p);
    // An end that went away is written as 0.
    line.setId(3);
    EXPECT_EQ(writtenBytes([&](HANDLE f) { line.saveRelating(f, 50); }), Bytes().is({0, 0, 0, 1, 0}).data);
}

// Each picture is drawn between Begin and Show and then read back by pixel. The background is
// white, so 800 * 600 white pixels mean that nothing was drawn.
class LinePictures : public figtest::GlTest {
protected:
    void SetUp() override {
        figtest::GlTest::SetUp();
        onCanvas();
    }
};

// Colours are packed as red, green, blue from the high byte down, so a figure colour of (0, 0, 1)
// reads back as 0x0000FF.
constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlack = 0x000000, kBlue = 0x0000FF;

TEST_F(LinePictures, PointDiscRingHoverAndSelection) {
    GSPoint p;
    placeAt(p, GVector2(100, 100));
    p.setColor(GVector3(0, 0, 1));
    Begin();
    p.render();
    Show();
    EXPECT_EQ(At(100, 100), kBlue);
    EXPECT_EQ(At(104, 100), kBlack);    // the ring at radius 4
    EXPECT_NE(At(107, 100), kBlue);     // the disc ends there
    p.setSnake(true);
    Begin();
    p.render();
    Show();
    EXPECT_EQ(At(100, 100), kGreen);
    // The hover disc has radius 9, so a pixel 7 from the centre is covered, though it lies outside
    // the plain disc of radius 4.
    EXPECT_EQ(At(107, 100), kGreen);    // radius 9
    EXPECT_EQ(CountColour(kBlue), 0);   // the point's own colour is hidden
    p.setSnake(false);
    p.setSelected(true);
    Begin();
    p.render();
    Show();
    EXPECT_EQ(At(107, 100), kRed);
    p.setIntersectShow(false);
    Begin();
    p.render();
    Show();
    EXPECT_EQ(CountColour(0xFFFFFF), 800 * 600);
}

TEST_F(LinePictures, SegmentInColourThenHighlightsRedLast) {
    Segment s(GVector2(100, 300), GVector2(500, 300));
    s.line.setColor(GVector3(0, 0, 1));
    Begin();
    s.line.render();
    Show();
    EXPECT_EQ(At(300, 300), kBlue);
    EXPECT_EQ(At(600, 300), 0xFFFFFFu);
    s.line.setSnake(true);
    s.line.setSelected(true);
    Begin();
    s.line.render();
    Show();
    EXPECT_EQ(At(300, 300), kRed);
    EXPECT_EQ(At(300, 302), kRed);  // width 2 + 4
    // Hover and selection are both on. Red is drawn after green and covers all of it, so no green
    // pixel may remain.
    EXPECT_EQ(CountColour(kGreen), 0);
    // A line that lacks an end draws nothing at all, not even its highlights.
    s.dropEnd(s.a);
    Begin();
    s.line.render();
    Show();
    EXPECT_EQ(CountColour(0xFFFFFF), 800 * 600);
}

}  // namespace

namespace {

using figtest::Feedback;
using figtest::feedbackOf;

// Uses OpenGL feedback, which returns the transformed primitives instead of pixels, so counts and
// radii can be checked without depending on rasterisation.
class FeedbackTest : public figtest::CurrentGlTest {
protected:
    void SetUp() override {
        figtest::CurrentGlTest::SetUp();
        onCanvas();
        if (scene) Overlay();
    }
};

TEST_F(FeedbackTest, PointSendsAFanAndALoopOf360RimVertices) {
    GSPoint p;
    placeAt(p, GVector2(200, 150));
    const Feedback plain = feedbackOf([&] { p.render(); });
    // A fan of n vertices makes n - 2 triangles, 360 - 2 = 358. A closed loop makes one line per
    // vertex, 360.
    EXPECT_EQ(plain.polygons, 358);  // a fan of 360 rim vertices, no centre
    EXPECT_EQ(plain.lines, 360);     // the closed ring
    float farthest = 0;
    for (const GVector2& v : plain.vertices) {
        // Window y runs up from the bottom, so it is flipped with 600 - y. The drawn centre is
        // expected 0.375 beyond (200, 150) on both axes.
        const GVector2 d(v.x - 200.375f, (600.0f - v.y) - 150.375f);
        farthest = std::max(farthest, d.Length());
    }
    EXPECT_NEAR(farthest, 4.0f, 0.01f);
    p.setSelected(true);
    const Feedback selected = feedbackOf([&] { p.render(); });
    farthest = 0;
    for (const GVector2& v : selected.vertices)
        farthest = std::max(farthest, GVector2(v.x - 200.375f, (600.0f - v.y) - 150.375f).Length());
    EXPECT_NEAR(farthest, 9.0f, 0.01f);
}

TEST_F(FeedbackTest, SegmentSendsOneLineAndItsHighlights) {
    Segment s(GVector2(100, 100), GVector2(300, 200));
    EXPECT_EQ(feedbackOf([&] { s.line.render(); }).lines, 1);
    s.line.setSelected(true);
    s.line.setSnake(true);
    // The line itself plus one line for each of the two highlights makes 3.
    EXPECT_EQ(feedbackOf([&] { s.line.render(); }).lines, 3);
    s.line.setLineArrow(0);
    // Arrow code 0 adds strokes for the heads, while the default code 4 used above adds none.
    EXPECT_GT(feedbackOf([&] { s.line.render(); }).lines, 3);
}

}  // namespace
