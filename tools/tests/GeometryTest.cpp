/*
 * Checks the angle, rotation and projection helpers against tables of hand-worked cases in screen
 * coordinates, where y grows downwards.
 */
#include <gtest/gtest.h>

#include "gadgetry/Geometry.h"

using namespace gadgetry;

// Up is negative y, so (0, 0) to (10, -10) gives 45. Equal points have no direction and give 90.
TEST(Geometry, LineAngleIsTheBearingClockwiseFromUp) {
    const struct {
        float x1, y1, x2, y2, angle;
    } cases[] = {
        {0, 0, 10, -10, 45}, {0, 0, 10, 10, 135}, {5, 5, 5, 5, 90},   {0, 0, 10, 0, 90},
        {10, 0, 0, 0, 270},  {0, 10, 0, 0, 0},    {0, 0, 0, 10, 180}, {0, 0, -10, 10, 225},
        {0, 0, -10, -10, 315},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(GetLineAngle(c.x1, c.y1, c.x2, c.y2), c.angle, 1e-3)
            << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
}

// The table allows a pixel of rounding either way; the quarter turn at the end must be exact.
TEST(Geometry, RotatePointTurnsCounterClockwiseOnTheScreen) {
    const struct {
        float angle;
        int cx, cy, px, py;
        POINT expected;
    } cases[] = {
        {90, 100, 100, 110, 100, {100, 90}},   {0, 100, 100, 123, 77, {123, 77}},
        {-90, 100, 100, 110, 100, {100, 110}}, {180, 0, 0, 10, 5, {-10, -5}},
    };
    for (const auto& c : cases) {
        const POINT p = RotatePoint(c.angle, c.cx, c.cy, c.px, c.py);
        EXPECT_NEAR(p.x, c.expected.x, 1) << c.angle;
        EXPECT_NEAR(p.y, c.expected.y, 1) << c.angle;
    }
    const POINT exact = RotatePoint(90, 100, 100, 110, 100);
    EXPECT_EQ(exact.x, 100);
    EXPECT_EQ(exact.y, 90);
}

// The foot isn't held to the segment: -40 lies before its start. For (0, 100) on the diagonal to
// (100, 100) the share is 10000 / 20000 = 0.5, which gives (50, 50).
TEST(Geometry, ProjectionIsTheFootOnTheLineAndEqualPointsGiveThatPoint) {
    const struct {
        int x1, y1, x2, y2, px, py;
        POINT expected;
    } cases[] = {
        {0, 0, 100, 0, 40, 30, {40, 0}},     {0, 0, 0, 100, 30, 40, {0, 40}},
        {0, 0, 100, 100, 0, 100, {50, 50}},  {0, 0, 100, 0, -40, 9, {-40, 0}},  // past the end
        {7, 9, 7, 9, 300, 400, {7, 9}},                                          // no line: its point
    };
    for (const auto& c : cases) {
        const POINT p = ProjectPointOnLine(c.x1, c.y1, c.x2, c.y2, c.px, c.py);
        EXPECT_EQ(p.x, c.expected.x);
        EXPECT_EQ(p.y, c.expected.y);
    }
}
