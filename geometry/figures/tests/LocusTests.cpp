// Loci of points, segments and measured values: filling, the shown part by count and by value in both
// directions, colour blends, ruling lines, hit tests, moves once per pass.
#include <gtest/gtest.h>

#include "GlFeedback.h"
#include "GlWindow.h"
#include "LocusPage.h"

namespace {

using figtest::LocusPage;

TEST(Locus, FilledAsTheBoardDoesAndFollowingItsPoint) {
    LocusPage page;
    GSSpoorLine* locus = page.traceLine(4);
    EXPECT_EQ(locus->getValues(), (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
    ASSERT_EQ(locus->getPoints().size(), 5u);
    EXPECT_EQ(locus->getPoints()[2], GVector3(200, 100, 0));
    EXPECT_EQ(locus->getShowCount(), 5);
    EXPECT_EQ(locus->getColor(), GVector3(1, 0, 0));
    // The whole locus while the bind mode is 0, whatever the point does.
    page.p->sportTo(0.5f);
    EXPECT_FLOAT_EQ(locus->getValidPos(), 1.0f);
    EXPECT_EQ(locus->getShowCount(), 5);
    // Dragging the driving point tells the locus its parameter.
    locus->setBindVarType(1);
    page.p->setEnableChanged(true);
    page.p->change(GVector2(-50, 0), 9);  // from t 0.5 to 0.25
    EXPECT_FLOAT_EQ(locus->getValidPos(), 0.25f);
    EXPECT_EQ(locus->getShowCount(), 1);
    page.p->sportTo(0.75f);
    EXPECT_EQ(locus->getShowCount(), 3);
}

TEST(Locus, ShownCountByDirectionBindModeAndDrivingPoint) {
    struct Case {
        bool surface;
        int bind, direction;
        bool driven;
        float t;
        int count;
        float shownPosition;
    } cases[] = {
        {false, 1, 0, true, 0.5f, 3, 0.5f}, {false, 1, 1, true, 0.5f, 3, 0.5f}, {false, 0, 0, true, 0.5f, 7, 1},
        {false, 1, 0, false, 0.5f, 7, 1},   {false, 1, 1, true, 0.0f, 7, 0},    {true, 1, 0, true, 1.0f, 6, 1},
        {true, 1, 1, true, 0.5f, 3, 0.5f},  {true, 0, 0, true, 0.2f, 7, 1},
    };
    for (const Case& c : cases) {
        LocusPage page;
        GSSpoorLine line;
        GSSpoorPlane surface;
        for (int i = 0; i < 7; ++i) {
            line.addVector(GVector3(float(i), 0, 0));
            surface.addVector(GVector3(float(i), 0, 0));
        }
        line.setBindVarType(c.bind);
        line.setDirectType(c.direction);
        surface.setBindVarType(c.bind);
        surface.setDirectType(c.direction);
        if (c.driven) {
            line.setPtrBindPoint(page.p);
            surface.setPtrBindPoint(page.p);
        }
        line.setValidPos(c.t);
        surface.setValidPos(c.t);
        EXPECT_EQ(c.surface ? surface.getShowCount() : line.getShowCount(), c.count) << c.surface << c.bind << c.direction << c.t;
        EXPECT_FLOAT_EQ(c.surface ? surface.getValidPos() : line.getValidPos(), c.shownPosition);
    }
    // A figure that is no point on a line is no driving point.
    GSSpoorLine line;
    GSPoint free;
    line.setPtrBindPoint(&free);
    EXPECT_EQ(line.getPtrBindPoint(), nullptr);
}

TEST(Locus, MeasuredValueLocusShowsItsShareOfTheRange) {
    LocusPage page;
    struct Case {
        int bind;
        float t;
        int count, backward;
    } cases[] = {{1, 1.0f, 5, 5}, {1, -0.1f, 0, 0}, {1, 2.0f, 10, 10}, {1, 0.5f, 2, 7}, {0, -0.1f, 0, 0}, {0, 0.5f, 10, 10}};
    for (const Case& c : cases) {
        GSCalSpoorLine locus;
        locus.setStartEndVal(0, 2);
        for (int i = 0; i < 10; ++i) locus.addVector(GVector3(float(i), 0, 0));
        locus.setPtrBindPoint(page.p);
        locus.setBindVarType(c.bind);
        locus.setValidPos(c.t);
        EXPECT_EQ(locus.getShowCount(), c.count) << c.bind << " " << c.t;
        locus.setDirectType(1);
        locus.setValidPos(c.t);
        EXPECT_EQ(locus.getShowCount(), c.backward) << c.bind << " " << c.t;
    }
    GSCalSpoorLine point;  // start equal to end: the division is never reached
    point.setStartEndVal(1, 1);
    point.addVector(GVector3(0, 0, 0));
    point.setPtrBindPoint(page.p);
    point.setBindVarType(1);
    point.setValidPos(1);
    EXPECT_EQ(point.getShowCount(), 1);
}

TEST(Locus, MovesOncePerPassAndOnlyByTheWholeFigure) {
    LocusPage page;
    GSSpoorLine* locus = page.traceLine(4);
    const GVector3 first = locus->getPoints()[0];
    locus->setEnableChanged(true);
    locus->change(GVector2(5, 5), 3);  // not the whole figure: nothing, the flag stays
    EXPECT_EQ(locus->getPoints()[0], first);
    EXPECT_TRUE(locus->getEnableChanged());
    locus->change(GVector2(5, 5), 9);
    locus->change(GVector2(5, 5), 9);
    EXPECT_EQ(locus->getPoints()[0], first + GVector3(5, 5, 0));
    EXPECT_FALSE(locus->getEnableChanged());
    locus->changeXYZ(GVector3(1, 1, 1));  // the flag is clear
    EXPECT_EQ(locus->getPoints()[0], first + GVector3(5, 5, 0));
    locus->setEnableChanged(true);
    locus->scaleAxis(2, 2, GVector3(0, 0, 0));
    EXPECT_EQ(locus->getPoints()[0], GVector3(105, 210, 0));
    EXPECT_EQ(locus->getValues()[0], 0.0f);
}

TEST(Locus, EmptyLociNeverHitOrIntersect) {
    GSSpoorLine line;
    GSSpoorPlane surface;
    GSCalSpoorLine measured;
    const RECT everything{-10000, -10000, 10000, 10000};
    for (GShape* locus : {static_cast<GShape*>(&line), static_cast<GShape*>(&surface), static_cast<GShape*>(&measured)}) {
        EXPECT_EQ(locus->InPoint(POINT{0, 0}, nullptr, 5), 0);
        EXPECT_FALSE(locus->IntersectRect(everything));
    }
}

TEST(Locus, HitTestsWalkTheShownPart) {
    LocusPage page;
    GSSpoorLine* locus = page.traceLine(4);  // (100,100) … (300,100)
    locus->setBindVarType(1);
    page.p->sportTo(0.25f);  // one point shown, the walk covers two
    EXPECT_EQ(locus->InPoint(POINT{120, 102}, nullptr, 5), 9);
    EXPECT_EQ(locus->InPoint(POINT{250, 102}, nullptr, 5), 0);
    locus->setDirectType(1);
    page.p->sportTo(0.75f);  // walked from the end
    EXPECT_EQ(locus->InPoint(POINT{280, 102}, nullptr, 5), 9);
    EXPECT_EQ(locus->InPoint(POINT{120, 102}, nullptr, 5), 0);
    EXPECT_TRUE(locus->IntersectRect(RECT{90, 90, 110, 110}));
    EXPECT_FALSE(locus->IntersectRect(RECT{100, 90, 110, 110}));  // strictly inside only
    GSSpoorPlane* band = page.traceSegment(4);
    EXPECT_EQ(band->InPoint(POINT{180, 150}, nullptr, 0), 9);  // inside the fan to (200, 200)
    EXPECT_EQ(band->InPoint(POINT{100, 190}, nullptr, 50), 0);  // the tolerance is not used
}

using LocusDrawing = figtest::BoardGlTest;

TEST_F(LocusDrawing, WalksByValueInBothDirections) {
    LocusPage page;
    GSSpoorLine* locus = page.traceLine(4);
    locus->setBindVarType(1);
    page.p->sportTo(0.5f);
    struct Case {
        int direction;
        std::vector<float> xs;
    } cases[] = {{0, {100, 150, 200}}, {1, {300, 250, 200}}};
    for (const Case& c : cases) {
        locus->setDirectType(c.direction);
        const figtest::Feedback fb = figtest::feedbackOf([&] { locus->renderSpoorLine(); });
        ASSERT_EQ(fb.lines, int(c.xs.size()) - 1) << c.direction;
        for (size_t i = 0; i + 1 < c.xs.size(); ++i) {
            EXPECT_NEAR(fb.vertices[2 * i].x, c.xs[i] + 0.375f, 0.01f);
            EXPECT_NEAR(fb.vertices[2 * i + 1].x, c.xs[i + 1] + 0.375f, 0.01f);
        }
    }
    // Hovered and selected: the polyline twice more.
    locus->setSnake(true);
    locus->setSelected(true);
    EXPECT_EQ(figtest::feedbackOf([&] { locus->render(); }).lines, 3 * 2);
    locus->setShow(false);
    EXPECT_EQ(figtest::feedbackOf([&] { locus->render(); }).lines, 0);
}

TEST_F(LocusDrawing, AnOldRecordDrawsByCountAndItsSurfaceShowsNoBand) {
    GSSpoorLine line;
    GSSpoorPlane surface;
    for (int i = 0; i < 6; ++i) {
        line.addVector(GVector3(100 + 40.0f * float(i), 100, 0));
        surface.addVector(GVector3(100 + 40.0f * float(i), float(100 + 50 * (i % 2)), 0));
    }
    LocusPage page;
    line.setPtrBindPoint(page.p);
    line.setBindVarType(1);
    line.setValidPos(0.5f);  // the first three
    figtest::Feedback fb = figtest::feedbackOf([&] { line.renderSpoorLine(); });
    EXPECT_EQ(fb.lines, 2);
    line.setDirectType(1);
    line.setValidPos(0.5f);  // the last three
    fb = figtest::feedbackOf([&] { line.renderSpoorLine(); });
    ASSERT_EQ(fb.lines, 2);
    EXPECT_NEAR(fb.vertices[0].x, 300.375f, 0.01f);
    EXPECT_EQ(figtest::feedbackOf([&] { surface.render(); }).polygons, 0);
    // Its 3D drawing still uses the stored shown count.
    EXPECT_EQ(figtest::feedbackOf([&] { surface.render3D(0); }).polygons, 4);
}

TEST_F(LocusDrawing, BlendsPerVertexAndASelectedBlendIsRed) {
    LocusPage page;
    GSSpoorLine* locus = page.traceLine(4);
    locus->setColorType(1);
    locus->setColor2(GVector3(0, 0, 1));
    locus->setLineWide(6);
    struct Case {
        bool selected;
        uint32_t start, end;
    } cases[] = {{false, 0xFF0000, 0x0000FF}, {true, 0xFF0000, 0xFF0000}};
    for (const Case& c : cases) {
        locus->setSelected(c.selected);
        scene->releaseCurrent();
        Begin();
        glDisable(GL_LINE_SMOOTH);
        glShadeModel(GL_SMOOTH);
        locus->render();
        Show();
        scene->makeCurrent();
        const uint32_t start = At(101, 100), end = At(299, 100);
        // Red near t 0, blue near t 1 (the channels of the pixel, 0xRRGGBB).
        EXPECT_GT((start >> 16) & 0xFF, 0xE0u) << c.selected;
        EXPECT_LT(start & 0xFF, 0x20u) << c.selected;
        if (c.selected) EXPECT_EQ(end, c.end);
        else {
            EXPECT_GT(end & 0xFF, 0xE0u);
            EXPECT_LT((end >> 16) & 0xFF, 0x20u);
        }
    }
}

TEST_F(LocusDrawing, RulingLinesEveryTenthShownSample) {
    LocusPage page;
    GSSpoorPlane* band = page.traceSegment(24);  // 25 samples, 50 points
    ASSERT_EQ(band->getPoints().size(), 50u);
    EXPECT_EQ(figtest::feedbackOf([&] { band->renderSpoorGrid(); }).lines, 3);  // samples 0, 10, 20
    band->setBindVarType(1);
    page.p->sportTo(0.5f);  // 25 points shown: 12 samples
    EXPECT_EQ(figtest::feedbackOf([&] { band->renderSpoorGrid(); }).lines, 2);
    EXPECT_EQ(figtest::feedbackOf([&] { band->render3D(2); }).lines, 2);
    // The plane pass: ruling lines in mode 4, the strip in every case.
    band->setPlaneShowType(4);
    const figtest::Feedback fb = figtest::feedbackOf([&] { band->render_ColorLock(GVector3(1, 1, 1), true); });
    EXPECT_EQ(fb.lines, 2);
    EXPECT_GT(fb.polygons, 0);
    band->setIntersectShow(false);
    EXPECT_EQ(figtest::feedbackOf([&] { band->render_ColorLock(GVector3(1, 1, 1), true); }).polygons, 0);
}

TEST_F(LocusDrawing, MeasuredLocusDrawsItsShownCountInThreePasses) {
    LocusPage page;
    auto* locus = new GSCalSpoorLine;
    locus->setStartEndVal(0, 2);
    for (int i = 0; i < 10; ++i) locus->addVector(GVector3(100 + 20.0f * float(i), 300 - 10.0f * float(i), 0));
    page.bound(locus)->setValidPos(1);  // bind mode 0: everything
    EXPECT_EQ(figtest::feedbackOf([&] { locus->render(); }).lines, 9);
    locus->setBindVarType(1);
    page.p->sportTo(1);  // half the range: five points
    EXPECT_EQ(locus->getShowCount(), 5);
    locus->setSelected(true);
    EXPECT_EQ(figtest::feedbackOf([&] { locus->render(); }).lines, 2 * 4);
    EXPECT_EQ(locus->InPoint(POINT{270, 215}, nullptr, 5), 9);  // the hit test takes every point
    // Grouping the selection into a solid always takes a locus surface along.
    EXPECT_TRUE(GSSpoorPlane().getRealtingSelected());
}

// A free point moved by its transform is reached once per pass, as by its other moves.
TEST(FreePointMoveGate, ATransformMoveActsOncePerPass) {
    figtest::Page page;
    GSPoint* p = page.point(10, 20);
    p->setEnableChanged(true);
    p->changeTrans(GVector3(5, 5, 0));
    p->changeTrans(GVector3(5, 5, 0));
    EXPECT_EQ(p->getCoord3(), GVector3(15, 25, 0));
    EXPECT_EQ(p->getCoord2(), GVector2(15, 25));
    EXPECT_FALSE(p->getEnableChanged());
    page.refresh();  // the next pass
    p->changeTrans(GVector3(5, 5, 0));
    EXPECT_EQ(p->getCoord3(), GVector3(20, 30, 0));
    // Reprojecting is no move: it follows the 3D place whatever the flag.
    p->setCoord3(GVector3(1, 2, 0));
    p->updatePers();
    EXPECT_EQ(p->getCoord2(), GVector2(1, 2));
}

}  // namespace
