// Freehand figures: the smooth curve and its handles, hit codes, rectangle tests, point edits, the trace,
// and records that keep the base alone.
#include <gtest/gtest.h>

#include <oscore/FileHandle.h>

#include "FigureBytes.h"
#include "GlFeedback.h"
#include "GlWindow.h"
#include "StreamBytes.h"
#include "figcore/FigureStream.h"
#include "figcore/Freehand.h"

namespace {

GSObjALine lineThrough(std::initializer_list<GVector2> points) {
    GSObjALine line;
    for (const GVector2& p : points) line.pushPointBack(p);
    return line;
}

using FreehandDrawing = figtest::BoardGlTest;

// Each span between neighbouring points is drawn as 10 short lines once there are three points, so
// two spans give 20 lines and 21 vertices. Two points give a single line.
TEST_F(FreehandDrawing, StraightUnderThreePointsAndASmoothCurveFromThree) {
    struct Case {
        std::vector<GVector2> points;
        int lines;
    } cases[] = {{{{100, 100}, {200, 100}}, 1}, {{{100, 100}, {200, 150}, {300, 100}}, 20}};
    for (const Case& c : cases) {
        GSObjALine line;
        for (const GVector2& p : c.points) line.pushPointBack(p);
        EXPECT_EQ(line.curveVertices().size(), size_t(c.lines + 1));
        const figtest::Feedback fb = figtest::feedbackOf([&] { line.render(); });
        EXPECT_EQ(fb.lines, c.lines);
        EXPECT_EQ(fb.polygons, 0);
    }
    // Through every point: the curve's vertex 10 is the middle point; the handles while selected.
    GSObjALine curve = lineThrough({{100, 100}, {200, 150}, {300, 100}});
    EXPECT_EQ(curve.curveVertices()[10], GVector2(200, 150));
    EXPECT_EQ(curve.curveVertices()[20], GVector2(300, 100));
    curve.setSelected(true);
    const figtest::Feedback fb = figtest::feedbackOf([&] { curve.render(); });
    // At least one polygon per point, where the unselected figure drew none.
    EXPECT_GE(fb.polygons, 3);
    setScallPosition(GVector2(50, 0));  // drawn at the board point less the scroll
    const figtest::Feedback scrolled = figtest::feedbackOf([&] { curve.render(); });
    // Board x 100 less the scroll of 50 is 50; the drawn vertex also carries a shift of 0.375.
    EXPECT_NEAR(scrolled.vertices[0].x, 50.375f, 0.01f);
    // This fixture is not seen to reset the scroll, so the test puts it back itself for those that
    // follow.
    setScallPosition(GVector2(0, 0));
}

// A point gives 10 plus its index and a segment gives minus its index minus 1, so 0 is left to
// mean a miss. The point (200, 100) lies on both segments too, yet gives 11 because points are
// tried first.
TEST(Freehand, HandlesBeforeSegmentsAndRectangles) {
    setScallPosition(GVector2(0, 0));
    GSObjALine line = lineThrough({{100, 100}, {200, 100}, {200, 200}});
    struct Case {
        POINT at;
        int code;
    } cases[] = {{{101, 99}, 10}, {{200, 100}, 11}, {{150, 101}, -1}, {{199, 150}, -2}, {{150, 150}, 0}};
    for (const Case& c : cases) EXPECT_EQ(line.InPoint(c.at, nullptr, 3), c.code) << c.at.x << "," << c.at.y;
    EXPECT_TRUE(line.IntersectRect(GVector2(90, 90), GVector2(110, 110)));
    EXPECT_TRUE(line.IntersectRect(GVector2(140, 80), GVector2(160, 120)));  // crossed, no point inside
    // This box sits in the bend between the two segments and touches neither, so lying within the
    // figure's bounds is not enough.
    EXPECT_FALSE(line.IntersectRect(GVector2(120, 120), GVector2(180, 180)));
    EXPECT_FALSE(GSObjALine().IntersectRect(GVector2(-1000, -1000), GVector2(1000, 1000)));
    // Code 3 leaves the first point where it was, while 9 moves it.
    line.change(GVector2(5, 5), 3);
    EXPECT_EQ(line.getPoints()[0], GVector2(100, 100));
    line.change(GVector2(5, 5), 9);
    EXPECT_EQ(line.getPoints()[0], GVector2(105, 105));
}

// Deleting never goes below two points, and indexes out of range, 7 and -1, do nothing. An end
// point may be deleted while three remain.
TEST(Freehand, PointEditsAndStraightCorners) {
    GSObjALine two = lineThrough({{0, 0}, {10, 0}});
    two.deletePoint(0);
    EXPECT_EQ(two.getPointSize(), 2);
    struct Case {
        int index;
        std::vector<GVector2> left;
    } cases[] = {{1, {{0, 0}, {20, 1}}}, {7, {{0, 0}, {10, 0}}}, {-1, {{0, 0}, {10, 0}}}, {0, {{10, 0}, {20, 1}}}};
    for (const Case& c : cases) {
        GSObjALine line = lineThrough({{0, 0}, {10, 0}, {20, 1}});
        line.deletePoint(c.index);
        EXPECT_EQ(line.getPoints(), c.left) << c.index;
    }
    GSObjALine straight = lineThrough({{0, 0}, {10, 0}, {20, 1}});
    // The angle at (10, 0) is about 174 degrees, above the limit of 170, so the point counts as
    // straight and is dropped. The right angle in the next figure is kept.
    straight.checkPolyLine(170, 1);
    EXPECT_EQ(straight.getPointSize(), 2);
    GSObjALine corner = lineThrough({{0, 0}, {10, 0}, {10, 10}});
    corner.checkPolyLine(170, 1);
    corner.checkPolyLine(10, 0);  // an end is never removed
    EXPECT_EQ(corner.getPointSize(), 3);
    // Inserts at index 1 and shifts the rest along; setPoint then overwrites that same entry, and
    // index 40 is ignored.
    corner.pushPoint(GVector2(5, 5), 1);
    corner.setPoint(GVector2(6, 6), 1);
    corner.setPoint(GVector2(9, 9), 40);
    EXPECT_EQ(corner.getPoints(), (std::vector<GVector2>{{0, 0}, {6, 6}, {10, 0}, {10, 10}}));
}

// The record carries neither points nor line width, so a figure read back has its default width,
// while a clone keeps the widths 5 and 7 set here.
TEST(Freehand, StoredAsTheBaseRecordAndCopiedWhole) {
    GSObjALine line = lineThrough({{1, 2}, {3, 4}});
    line.setLineWide(5);
    GSObjSpoor trace;
    trace.addPoint(GVector2(1, 1));
    trace.setLineWide(7);
    GSObjAFunc plain;
    // The casts give the braced list one element type, without which the loop would not compile.
    // The figures stay on the stack, so only the created and cloned ones are deleted.
    for (GShape* figure : {static_cast<GShape*>(&line), static_cast<GShape*>(&trace), static_cast<GShape*>(&plain)}) {
        figure->setId(3);
        const std::string bytes = writtenBytes([&](HANDLE f) { figure->writeFile(f, 50); });
        EXPECT_EQ(bytes, figtest::Bytes().base(50, 3).data) << figure->type();
        GShape* read = GShape::createShape(figure->type());
        HANDLE file = os::CreateMemoryFile(bytes);
        read->readFile(file, 50);
        EXPECT_EQ(figstream::bytesLeft(file), 0);
        CloseHandle(file);
        EXPECT_EQ(read->getLineWide(), figure->type() == 105 ? 1 : 2);  // no points, the default width
        GShape* copy = figure->clone();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->type(), figure->type());
        EXPECT_EQ(copy->getLineWide(), figure->getLineWide());
        EXPECT_EQ(read->maintype(), 8);
        delete copy;
        delete read;
    }
    auto* back = static_cast<GSObjALine*>(GShape::createShape(106));
    EXPECT_EQ(back->getPointSize(), 0);
    delete back;
    // Unlike the record, a clone carries the points.
    GShape* copy = line.clone();
    EXPECT_EQ(static_cast<GSObjALine*>(copy)->getPoints(), line.getPoints());
    delete copy;
}

}  // namespace
