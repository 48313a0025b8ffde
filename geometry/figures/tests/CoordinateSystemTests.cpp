// A coordinate system as the board builds it: its axes by role, rates, the grid in each quadrant,
// snapping to grid nodes and its faults, dragging the origin and the end points, and what the grid
// forgets when the system or an axis goes.
#include <gtest/gtest.h>

#include <algorithm>

#include <oscore/FileHandle.h>

#include "Analytic.h"
#include "FigureBytes.h"
#include "GlFeedback.h"
#include "GlWindow.h"

namespace {

using figtest::System;

// Tests a coordinate system made of half axes around an origin and the grid laid over it, in
// pixels with y growing downwards and 50 pixels to a unit by default. System supplies the axes,
// and this helper adds a grid, links grid and system in both directions and makes the grid a
// member. Drags go through the handles of the system and need a refresh before axis values are
// read. Hits go to the grid, which takes axes and unit from the system, so several tests delete
// one side and check that the other drops its pointer.
GSAxisGrid* gridOf(System& s) {
    auto* grid = new GSAxisGrid;
    s.page.document.addShape(grid, false);
    s.mesh->setGrid(grid);
    grid->setAxisMesh(s.mesh);
    s.member(grid);
    return grid;
}

TEST(CoordinateSystem, AxesByRoleOriginAndRates) {
    System s;
    EXPECT_EQ(s.mesh->getXPtr(), s.x);
    EXPECT_EQ(s.mesh->getYPtr(), s.y);
    EXPECT_EQ(s.mesh->getXFPtr(), s.xf);
    EXPECT_EQ(s.mesh->getYFPtr(), s.yf);
    EXPECT_EQ(s.mesh->getAxisPoint(), s.origin);
    // Two different values on one axis show which of them the system reports: its rate is the real
    // rate, 25, not 12.5.
    s.y->setRate(12.5f);
    s.y->setRealRate(25);
    EXPECT_FLOAT_EQ(s.mesh->getXRate(), 50);
    EXPECT_FLOAT_EQ(s.mesh->getYRate(), 25);
    GSAxisMesh empty;
    EXPECT_EQ(empty.getAxisPoint(), nullptr);
    // Without axes the rate falls back to 1 and not 0, while the origin is null.
    EXPECT_FLOAT_EQ(empty.getXRate(), 1);
    EXPECT_FLOAT_EQ(empty.getYRate(), 1);
    // The copy is outside the document and does not share the grid, so the test deletes it on its
    // own.
    GShape* copy = s.mesh->clone();
    EXPECT_EQ(copy->type(), 72);
    EXPECT_EQ(static_cast<GSAxisMesh*>(copy)->getGrid(), nullptr);
    delete copy;
}

TEST(CoordinateSystem, AxisLengthInWholeUnitsPlusTheWayFromTheOrigin) {
    System s(GVector2(400, 300), 230);
    // 230 pixels hold four whole units of 50, and the remaining 30 are dropped.
    EXPECT_FLOAT_EQ(s.x->getAxisLength(), 200);
    GSPoint* a = s.member(s.page.point(460, 300));
    GSPoint* b = s.member(s.page.point(660, 300));
    auto* away = new GSAxisLine;
    away->setPoint1(a);
    away->setPoint2(b);
    s.page.add(away, {a, b});
    s.member(away);
    EXPECT_FLOAT_EQ(away->getAxisLength(), 200 + 60);
    away->setPiType(1);
    // In this mode a unit is 50 times pi, about 157 pixels, so the length of 200 holds just one.
    // The 60 from the origin to the near end is added unrounded.
    EXPECT_NEAR(away->getAxisLength(), 50 * 3.1415925f + 60, 1e-3f);
}

TEST(CoordinateSystem, DraggingTheOriginScalesAndTheRatesFollow) {
    System s;
    struct {
        float dy, factor;
    } steps[] = {{256, 2}, {-256, 0.5f}, {0, 1}};
    for (const auto& step : steps) {
        // Read anew in each step because the steps work on the same system: the length goes from
        // 200 to 400, back to 200, and stays there.
        const float before = s.x->getLength(), rate = s.x->getRate();
        s.mesh->changeChild(GVector2(0, step.dy), 10);  // handle 10: the origin, the first member point
        s.page.refresh();
        EXPECT_NEAR(s.x->getLength(), before * step.factor, 1e-3f) << step.dy;
        EXPECT_NEAR(s.y->getLength(), before * step.factor, 1e-3f) << step.dy;
        EXPECT_NEAR(s.x->getRate(), rate * step.factor, 1e-4f) << step.dy;
        EXPECT_NEAR(s.x->getRealRate(), 2 * s.x->getRate(), 1e-4f) << step.dy;
        // The drag scales the system around the origin; it does not move it.
        EXPECT_FLOAT_EQ(s.origin->getCoord3().x, 400);
    }
}

TEST(CoordinateSystem, EndPointsSlideAlongTheirAxisOnly) {
    System s;
    GSPoint* xEnd = s.x->getPoint2();
    // The handle number is asked for by figure, so the test does not depend on the order of the
    // members. Of the drag (30, 40) the x axis takes the 30 and the y axis below takes the 40.
    s.mesh->changeChild(GVector2(30, 40), s.mesh->getChildArea(xEnd));
    s.page.refresh();
    EXPECT_FLOAT_EQ(xEnd->getCoord3().x, 630);
    EXPECT_FLOAT_EQ(xEnd->getCoord3().y, 300);
    GSPoint* yEnd = s.y->getPoint2();
    s.mesh->changeChild(GVector2(30, 40), s.mesh->getChildArea(yEnd));
    s.page.refresh();
    EXPECT_FLOAT_EQ(yEnd->getCoord3().x, 400);
    EXPECT_FLOAT_EQ(yEnd->getCoord3().y, 140);
    // An end on the origin slides along its own axis direction.
    s.page.moveTo(xEnd, 400, 300);
    // The axis has no length now, so its end points give no direction, yet the 5 along x still
    // counts and the 40 does not.
    s.mesh->changeChild(GVector2(5, 40), s.mesh->getChildArea(xEnd));
    s.page.refresh();
    EXPECT_FLOAT_EQ(xEnd->getCoord3().x, 405);
    EXPECT_FLOAT_EQ(xEnd->getCoord3().y, 300);
    s.mesh->changeChild(GVector2(5, 5), 99);  // no such handle
}

TEST(CoordinateGrid, SnapsToTheNearestNodeHalvesAwayFromZero) {
    System s;
    GSAxisGrid* grid = gridOf(s);
    EXPECT_EQ(s.mesh->getGrid(), grid);
    GObj2DInPoint hit;
    ASSERT_EQ(grid->InPoint(POINT{474, 274}, &hit, 5), 9);
    // getCurPos holds the value before the fraction is cut: 74 / 50 = 1.48 plus 0.5 is 1.98, and
    // 26 / 50 = 0.52 becomes 1.02. Cutting both gives node (1, 1), at (450, 250) on the screen.
    EXPECT_NEAR(grid->getCurPos().x, 1.98f, 1e-5f);
    EXPECT_NEAR(grid->getCurPos().y, 1.02f, 1e-5f);
    EXPECT_FLOAT_EQ(hit.point.x, 450);
    EXPECT_FLOAT_EQ(hit.point.y, 250);
    ASSERT_EQ(grid->InPoint(POINT{326, 338}, &hit, 5), 9);
    EXPECT_FLOAT_EQ(hit.point.x, 350);  // -1.48 → -1.98 → node -1
    // 38 pixels below the origin is -0.76, then -1.26, cut to -1. The half is added away from
    // zero, so negative values round like positive ones.
    EXPECT_FLOAT_EQ(hit.point.y, 350);
    // The border does not belong to the grid: 200 pixels from the origin misses, while (599, 499),
    // one pixel inside on both sides, hits.
    struct {
        LONG x, y;
        int code;
    } cases[] = {{600, 300, 0}, {200, 300, 0}, {400, 100, 0}, {400, 500, 0}, {599, 499, 9}, {601, 300, 0}};
    for (const auto& c : cases) EXPECT_EQ(grid->InPoint(POINT{c.x, c.y}, nullptr, 5), c.code) << c.x << "," << c.y;
}

TEST(CoordinateGrid, WithoutSystemOriginOrUnitItHitsSafely) {
    GSAxisGrid unbound;
    EXPECT_EQ(unbound.InPoint(POINT{1, 1}, nullptr, 5), 0);
    System onlyX(GVector2(400, 300), 200, false);
    GSAxisGrid* grid = gridOf(onlyX);
    onlyX.x->setRate(0);  // no unit: a hit, not snapped
    // A marker value: it is still 7 after the hit, so the snapping step was left out and nothing
    // was divided by the zero rate.
    grid->getCurPos() = GVector2(7, 7);
    EXPECT_EQ(grid->InPoint(POINT{450, 250}, nullptr, 5), 9);
    EXPECT_FLOAT_EQ(grid->getCurPos().x, 7);
    // The system goes: the grid forgets it and hits nothing.
    onlyX.page.document.deleteShape(onlyX.mesh);
    EXPECT_EQ(grid->getAxisMesh(), nullptr);
    EXPECT_EQ(grid->InPoint(POINT{450, 250}, nullptr, 5), 0);
}

TEST(CoordinateGrid, AnAxisThatGoesIsNoLongerUsed) {
    System s;
    GSAxisGrid* grid = gridOf(s);
    s.page.document.deleteShape(s.xf);
    // The figure is deleted, so the fixture must not keep its address.
    s.xf = nullptr;
    EXPECT_EQ(s.mesh->getXFPtr(), nullptr);
    EXPECT_EQ(grid->InPoint(POINT{300, 250}, nullptr, 5), 0);  // the negative x half is gone
    EXPECT_EQ(grid->InPoint(POINT{450, 250}, nullptr, 5), 9);
    s.page.document.deleteShape(grid);
    EXPECT_EQ(s.mesh->getGrid(), nullptr);
}

TEST(CoordinateGrid, AStoredSystemIdBindsOnlyASystem) {
    System s;
    std::list<GShape*>& figures = s.page.document.getShapeList();
    // Has to run before the table below, which reads the ids it assigns.
    figcore::numberFigures(figures);
    struct {
        int32_t id;
        bool bound;
    } cases[] = {{0, false}, {999, false}, {s.origin->getId(), false}, {s.mesh->getId(), true}};
    for (const auto& c : cases) {
        HANDLE file = os::CreateMemoryFile(figtest::Bytes().is({0, 0, 0, c.id}).data);
        GSAxisGrid grid;
        grid.loadRelating(file, figures, 50);
        // The whole record is consumed whether or not the id binds, so whatever follows it in a
        // stream would still be read from the right place.
        EXPECT_EQ(figstream::bytesLeft(file), 0) << c.id;
        CloseHandle(file);
        EXPECT_EQ(grid.getAxisMesh() != nullptr, c.bound) << c.id;
        // Binding also sets the pointer back from the system. The grid is a local that dies at the
        // end of each pass, so its destructor has to clear that pointer.
        EXPECT_EQ(s.mesh->getGrid() == &grid, c.bound) << c.id;
    }
    EXPECT_EQ(s.mesh->getGrid(), nullptr);  // the grid that went told its system
}

TEST(CoordinateGrid, TwoGridsNamingOneSystemBothForgetItWhenItGoes) {
    System s;
    auto* first = new GSAxisGrid;
    auto* second = new GSAxisGrid;
    s.page.document.addShape(first, false);
    s.page.document.addShape(second, false);
    first->setAxisMesh(s.mesh);
    second->setAxisMesh(s.mesh);
    // The system remembers just the last grid bound to it. The first one must still learn of the
    // deletion, although getGrid no longer leads to it.
    EXPECT_EQ(s.mesh->getGrid(), second);
    s.page.document.deleteShape(s.mesh);
    EXPECT_EQ(first->getAxisMesh(), nullptr);
    EXPECT_EQ(second->getAxisMesh(), nullptr);
    EXPECT_EQ(first->InPoint(POINT{400, 300}, nullptr, 5), 0);
}

using CoordinateGridDrawing = figtest::BoardGlTest;

// Counts the lines that render emits in feedback mode. A quadrant of 200 by 200 pixels has 200 /
// 50 = 4 lines each way, so 8 for one pair of half axes and 32 for all four quadrants.
TEST_F(CoordinateGridDrawing, OneQuadrantPerPairOfHalfAxes) {
    System firstOnly(GVector2(400, 300), 200, false);
    GSAxisGrid* grid = gridOf(firstOnly);
    const figtest::Feedback fb = figtest::feedbackOf([&] { grid->render(); });
    EXPECT_EQ(fb.lines, 8);
    for (const GVector2& v : fb.vertices) {
        EXPECT_GE(v.x, 400.0f);
        EXPECT_GE(v.y, 299.0f);  // feedback y grows upwards: above the x axis on the screen
    }
    System all;
    GSAxisGrid* full = gridOf(all);
    EXPECT_EQ(figtest::feedbackOf([&] { full->render(); }).lines, 32);
    full->setShow(false);
    EXPECT_EQ(figtest::feedbackOf([&] { full->render(); }).lines, 0);
}

}  // namespace
