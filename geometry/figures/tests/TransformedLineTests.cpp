// The line with its own segments: taken from another line, left by a shift and turned by a rotation,
// hit and rectangle tests by kind, and what its drawing calls draw (GL feedback).
#include <gtest/gtest.h>

#include <numbers>

#include "Constructed.h"
#include "GlFeedback.h"
#include "GlWindow.h"
#include "figcore/GTranslate.h"
#include "figcore/TransformedCopies.h"

namespace {

// Checks a line that carries its own segment in space and on the board, and has no end points to
// follow. The helpers build such a line directly for the hit, rectangle and drawing tests, while
// the transform test fills lines from a source through orderRun. The kind decides how far the line
// reaches: 0 is unbounded, 1 starts at the origin and runs one way, and 2 is the segment alone.
GSegment2 screenLine(GVector2 a, GVector2 b) {
    return GSegment2(a, b);
}

GSegment3 spaceLine(GVector3 a, GVector3 b) {
    return GSegment3(a, b);
}

// A horizontal line from (100, 100) to (200, 100), in space and on the board alike.
GTLine* horizontal(int kind) {
    // The line joins no page, so each caller deletes it.
    auto* line = new GTLine;
    line->setPersType(2);
    line->setKind(kind);
    line->setSegments(spaceLine({100, 100, 0}, {200, 100, 0}), screenLine({100, 100}, {200, 100}));
    return line;
}

TEST(TransformedLine, SegmentsStartAtZero) {
    GTLine line;
    const GSegment3 s3 = line.getSegment3();
    const GSegment2 s2 = line.getSegment();
    EXPECT_EQ(s3.origin, GVector3(0, 0, 0));
    EXPECT_EQ(s3.direction, GVector3(0, 0, 0));
    EXPECT_EQ(s3.length, 0.0f);
    EXPECT_EQ(s2.origin, GVector2(0, 0));
    EXPECT_EQ(s2.direction, GVector2(0, 0));
    EXPECT_EQ(s2.length, 0.0f);
    EXPECT_EQ(line.getKind(), 2);
    // The rectangle surrounds the origin where the empty segment sits, and still it is not
    // selected.
    EXPECT_FALSE(line.IntersectRect(RECT{-10, -10, 10, 10}));  // a zero direction meets nothing
    EXPECT_EQ(line.type(), 80);
    EXPECT_EQ(line.maintype(), 2);
}

TEST(TransformedLine, HitsByKind) {
    struct Case {
        POINT pt;
        bool line, ray, segment;
    };
    // The tolerance is 5 and the line lies at y = 100 from x = 100 to 200. The point (260, 101) is
    // only 1 away from the unbounded line but 60 past the end, so the segment misses it.
    const Case cases[] = {
        {{150, 102}, true, true, true},    // beside the middle
        {{260, 101}, true, true, false},   // past the end
        {{40, 99}, true, false, false},    // behind the start
        {{150, 130}, false, false, false}, // well away
    };
    for (const Case& c : cases) {
        // The order matches the kind numbers, so the kind serves as the index.
        const bool expected[3] = {c.line, c.ray, c.segment};
        for (int kind = 0; kind < 3; ++kind) {
            GTLine* line = horizontal(kind);
            GObj2DInPoint hit;
            EXPECT_EQ(line->InPoint(c.pt, &hit, 5.0f), expected[kind] ? 9 : 0) << c.pt.x << " kind " << kind;
            delete line;
        }
    }
    // A kind outside 0 to 2 is never hit, even by a point exactly on the line.
    GTLine* odd = horizontal(3);
    EXPECT_EQ(odd->InPoint(POINT{150, 100}, nullptr, 5.0f), 0);
    delete odd;
}

TEST(TransformedLine, OnlyCrossingsOfTheRectangleSelect) {
    struct Case {
        RECT r;
        bool line, ray, segment;
    };
    // What counts is a crossing of an edge. In the first rectangle the ray leaves at x = 250,
    // while the segment from 100 to 200 touches no edge and is not selected.
    const Case cases[] = {
        {{50, 50, 250, 150}, true, true, false},  // the segment lies wholly inside: only lines cross
        {{150, 50, 250, 150}, true, true, true},  // the left edge crosses all three
        {{300, 50, 400, 150}, true, true, false},   // past the end
        {{0, 50, 50, 150}, true, false, false},     // behind the start
        {{0, 200, 400, 300}, false, false, false},  // below
    };
    for (const Case& c : cases) {
        const bool expected[3] = {c.line, c.ray, c.segment};
        for (int kind = 0; kind < 3; ++kind) {
            GTLine* line = horizontal(kind);
            EXPECT_EQ(line->IntersectRect(c.r), expected[kind]) << c.r.left << " kind " << kind;
            delete line;
        }
    }
}

TEST(TransformedLine, AShiftLeavesItAndATurnTurnsIt) {
    figtest::Page page;
    GSSegLine* source = page.segment(page.point(100, 100), page.point(200, 100));
    GSPoint* a = page.point(0, 0);
    GSPoint* b = page.point(0, 10);

    auto* shifted = page.add(new GTLine);
    shifted->setPersType(2);
    // The transforms here are locals with no addTransObj call, so each runs only when orderRun is
    // called on it.
    GTransComMove shift;
    shift.setParentObj(source);
    shift.setChildObj(shifted);
    shift.setDirPt1(a);
    shift.setDirPt2(b);
    shift.setMoveLenth(2.0f);
    shift.orderRun();
    // The line takes over the source's segments as they are; the factor 2 and the direction from a
    // to b have no effect on it.
    EXPECT_EQ(shifted->getSegment().origin, source->getSegment().origin);
    EXPECT_EQ(shifted->getSegment3().origin, source->getSegment3().origin);
    EXPECT_EQ(shifted->getSegment3().length, source->getSegment3().length);

    auto* turned = page.add(new GTLine);
    turned->setPersType(2);
    GTransAxisRotate turn;
    turn.setParentObj(source);
    turn.setChildObj(turned);
    turn.setRotateCenter(a);
    // A quarter turn about the origin takes (x, y) to (y, -x). The start (100, 100) goes to (100,
    // -100), the direction (1, 0) becomes (0, -1), and the length stays 100.
    turn.setAngle(std::numbers::pi_v<float> / 2);
    turn.orderRun();
    const GSegment3 s3 = turned->getSegment3();
    EXPECT_NEAR(s3.origin.x, 100, 1e-3);
    EXPECT_NEAR(s3.origin.y, -100, 1e-3);
    EXPECT_NEAR(s3.direction.y, -1, 1e-5);
    EXPECT_NEAR(turned->getSegment().origin.y, -100, 1e-3);  // reprojected
    EXPECT_NEAR(turned->getSegment().length, 100, 1e-3);
    // The turn uses up the flag, which is what blocks the next one until it is set again.
    EXPECT_FALSE(turned->getEnableChanged());
    // A second turn in the same pass is refused by the flag.
    turned->rotateAxis(GMatrix3X3(GVector3(0, 0, 1), 1.0f), GVector3(0, 0, 0));
    // One radian more would have moved the start well away from y = -100.
    EXPECT_NEAR(turned->getSegment3().origin.y, -100, 1e-3);
    // Another transformed line takes this one's segments.
    GTLine follower;
    follower.copyTrans(turned);
    EXPECT_EQ(follower.getSegment().origin, turned->getSegment().origin);
    EXPECT_EQ(follower.getSegment3().direction, turned->getSegment3().direction);
}

class TransformedLineDrawing : public figtest::CurrentGlTest {};

TEST_F(TransformedLineDrawing, DrawsItsOwnSegmentShownAndSelected) {
    if (!scene) return;
    Overlay();
    GTLine* line = horizontal(2);
    // The selected pass comes last on purpose: the width check after the loop reads the state it
    // leaves behind.
    for (bool selected : {false, true}) {
        const figtest::Feedback drawn =
            figtest::feedbackOf([&] { selected ? line->renderSelect(true) : line->render(); });
        ASSERT_EQ(drawn.lines, 1) << selected;
        ASSERT_EQ(drawn.vertices.size(), 2u);
        // Drawing adds 0.375 to both board coordinates, so x = 100 shows up as 100.375.
        EXPECT_NEAR(drawn.vertices[0].x, 100.375f, 0.01f);
        EXPECT_NEAR(drawn.vertices[1].x, 200.375f, 0.01f);
        // Feedback counts y from the bottom of the window and the board from the top, hence the
        // subtraction from the height of 600.
        EXPECT_NEAR(drawn.vertices[0].y, 600 - 100.375f, 0.01f);
    }
    GLfloat width = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    // Must be read before the next render, which could set another width. A selected line is drawn
    // 4 wider than its own width.
    EXPECT_EQ(width, float(line->getLineWide() + 4));
    line->setIntersectShow(false);
    // With the flag off the line draws nothing at all, though its segments are unchanged.
    EXPECT_EQ(figtest::feedbackOf([&] { line->render(); }).lines, 0);
    delete line;
}

}  // namespace
