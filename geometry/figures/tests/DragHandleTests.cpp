// The selection's drag handle: the order of its hit tests, the tolerance, its moves and its picture.
#include <gtest/gtest.h>

#include <cmath>

#include "GlWindow.h"
#include "figcore/GSAxis.h"
#include "figcore/Projection.h"

namespace {

const GVector2 kCentre(400, 300);

// Rounds to whole pixels, for the hit tests and the colour probes alike, so one offset means the
// same pixel in both.
POINT near(float dx, float dy) {
    return POINT{LONG(std::lround(kCentre.x + dx)), LONG(std::lround(kCentre.y + dy))};
}

// The canvas is set before the centre is placed at its middle, 400, 300. The space centre 1, 2, 3
// has three different values, so a mix-up of axes shows.
struct Handle {
    GSAxis axis;
    Handle() {
        setCanvsSize(800, 600);
        setScallPosition(GVector2(0, 0));
        axis.setCenter(kCentre, GVector3(1, 2, 3));
    }
};

TEST(DragHandle, HitOrderAndTolerance) {
    struct Case {
        const char* name;
        GVector2 offset;
        float tolerance;
        int code, transType;
    } cases[] = {
        {"centre, also on the three shafts", {0, 0}, 10, 4, 2},
        {"y ring over the y shaft", {0, -62}, 10, 2, 1},
        {"x ring", {50, 25}, 5, 1, 1},
        {"z ring", {-50, 25}, 5, 3, 1},
        {"y shaft", {0, -90}, 5, 2, 0},
        {"beyond the x tip, on the hit segment", {105, 0}, 10, 1, 0},
        {"past the hit segment", {125, 0}, 10, 0, 0},
        {"z shaft", {-52, 52}, 5, 3, 0},
        {"nothing", {-100, -100}, 10, 0, 0},
    };
    // Codes 1, 2 and 3 stand for x, y and z and 4 for the centre; the second result is 0 for a
    // shaft, 1 for a ring and 2 for the centre. A miss also gives 0 there, so the code must be
    // looked at first. InPoint keeps this result in the axis, hence a new handle for each case.
    for (const Case& c : cases) {
        Handle h;
        GObj2DInPoint where;
        EXPECT_EQ(h.axis.InPoint(near(c.offset.x, c.offset.y), &where, c.tolerance), c.code) << c.name;
        EXPECT_EQ(h.axis.getTransType(), c.transType) << c.name;
        if (c.code == 4) {
            EXPECT_EQ(where.point, kCentre);
        }
    }
}

TEST(DragHandle, MovesInThePlaneAndInDepth) {
    Handle h;
    // A drag of 10 downwards adds 10 to x and takes 20 times the square root of 2, about 28.28,
    // from z; y stays at 2. The plane centre moves by the drag itself.
    h.axis.changeXZ(GVector2(0, 10), 9, 0);
    EXPECT_NEAR(h.axis.getCenter3().x, 11.0f, 1e-4);
    EXPECT_NEAR(h.axis.getCenter3().y, 2.0f, 1e-4);
    EXPECT_NEAR(h.axis.getCenter3().z, 3.0f - 28.2843f, 1e-3);
    EXPECT_EQ(h.axis.getCenter2(), kCentre + GVector2(0, 10));
    EXPECT_EQ(h.axis.InPoint(near(0, 10), nullptr, 10), 4);  // the hit segments moved with it
    h.axis.change(GVector2(5, -5), 9);
    EXPECT_EQ(h.axis.getCenter3().x, 16.0f);
    EXPECT_EQ(h.axis.getCenter3().y, -3.0f);
    EXPECT_EQ(h.axis.type(), 0);
    EXPECT_EQ(h.axis.maintype(), 0);
}

class DragHandlePicture : public figtest::GlTest {};

constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kGrey = 0x404040;

TEST_F(DragHandlePicture, ArrowsRingsAndTheSelectedAxis) {
    Handle h;
    struct Probe {
        GVector2 offset;
        uint32_t colour;
    };
    // The probes read the last picture drawn, so each change of state needs another draw before
    // its colours are checked.
    auto draw = [&] {
        Begin();
        h.axis.render();
        Show();
    };
    auto pixel = [&](GVector2 o) {
        const POINT p = near(o.x, o.y);
        return At(int(p.x), int(p.y));
    };
    h.axis.setShow(false);
    draw();
    EXPECT_EQ(CountColour(0xFFFFFF), 800 * 600);
    h.axis.setShow(true);
    draw();
    const Probe plain[] = {{{70, 0}, kRed},       {{0, -80}, kGreen},  {{-30, 30}, kBlue},  {{96, 0}, kRed},
                           {{0, -96}, kGreen},    {{50, 25}, kRed},    {{25, -50}, kGreen}};
    for (const Probe& p : plain) EXPECT_EQ(pixel(p.offset), p.colour) << p.offset.x << "," << p.offset.y;
    EXPECT_EQ(pixel(GVector2(120, 0)), 0xFFFFFFu);
    // Hit on the x arrow and selected: the arrow turns grey, its ring stays red.
    EXPECT_EQ(h.axis.InPoint(near(70, 0), nullptr, 5), 1);
    EXPECT_EQ(h.axis.getTransType(), 0);
    h.axis.setSelectAxis(1);
    draw();
    EXPECT_EQ(pixel(GVector2(70, 0)), kGrey);
    EXPECT_EQ(pixel(GVector2(70, 2)), kGrey);  // width 5
    EXPECT_EQ(pixel(GVector2(50, 25)), kRed);
    // A ring hit: that ring is grey, the arrow keeps its colour.
    EXPECT_EQ(h.axis.InPoint(near(50, 25), nullptr, 5), 1);
    // The selected axis is still 1; only the remembered part has changed, from shaft to ring.
    draw();
    EXPECT_EQ(pixel(GVector2(50, 25)), kGrey);
    EXPECT_EQ(pixel(GVector2(70, 0)), kRed);
    // The centre: a grey disc of radius 15.
    EXPECT_EQ(h.axis.InPoint(near(0, 0), nullptr, 10), 4);
    h.axis.setSelectAxis(4);
    draw();
    // This pixel is about 11.2 from the centre and inside the disc; the next one, at about 28.3,
    // is outside and stays white.
    EXPECT_EQ(pixel(GVector2(-10, -5)), kGrey);
    EXPECT_EQ(pixel(GVector2(-20, -20)), 0xFFFFFFu);
}

}  // namespace
