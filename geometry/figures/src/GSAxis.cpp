/*
 * Draws a three-axis handle and finds which part of it the mouse is on. InPoint returns 1, 2 or 3
 * for x, y or z and 4 for the centre, and records the kind of part in transType: 0 for an arrow or
 * a miss, 1 for a ring, 2 for the centre. render combines transType with selectAxis to grey the
 * chosen part. The segments used for hits are cached, so the methods that move the centre rebuild
 * them.
 */
#include "figcore/GSAxis.h"

#include <numerant/Distance.h>
#include <osgl/Wgl.h>

#include <cmath>

#include "figcore/Projection.h"

namespace {

// Three degrees in radians, so 120 steps span a full turn.
constexpr float kStep = 3.0f * 3.14159265f / 180.0f;
const GVector3 kAxisColours[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
constexpr float kGrey = 0.25f;

// An ellipse given by its centre, relative to the handle's centre, and its two half-axes.
struct Ring {
    GVector2 offset;
    float rx, ry;
};
// Index by axis - 1: x, y, z.
const Ring kRings[3] = {{{50, 0}, 12.5f, 25}, {{0, -50}, 25, 12.5f}, {{-25, 25}, 25, 25}};

bool onRing(const GVector2& p, const GVector2& centre, const Ring& ring, float e) {
    const float dx = p.x - centre.x, dy = p.y - centre.y;
    auto inside = [&](float grow) {
        const float u = dx / (ring.rx + grow), v = dy / (ring.ry + grow);
        return u * u + v * v;
    };
    // A point hits when it is inside the ellipse grown by e and outside the one shrunk by e. For
    // the z ring with e = 3, a distance of 26 gives (26/28)² = 0.86 and (26/22)² = 1.40, a hit.
    // Keep e below 12.5, the smallest half-axis, or the shrunken ellipse collapses.
    return inside(e) < 1.0f && inside(-e) > 1.0f;
}

void setColour(const GVector3& c) {
    glColor3f(c.x, c.y, c.z);
}

void vertex(const GVector2& c, float x, float y) {
    glVertex2f(c.x + x, c.y + y);
}

}  // namespace

GSAxis::GSAxis() : center2(0, 0), center3(0, 0, 0), selectAxis(0), transType(0) {
    rebuildSegments();
}

GVector2 GSAxis::screenCentre() const {
    return center2 - getScallPosition();
}

void GSAxis::rebuildSegments() {
    const GVector2 c = screenCentre();
    // The hit segments reach past the drawn tips: 110 against 100 for x and y, 55 against 50 per
    // coordinate for z.
    xSegment.setValue(c, c + GVector2(110, 0));
    ySegment.setValue(c, c + GVector2(0, -110));
    zSegment.setValue(c, c + GVector2(-55, 55));
}

void GSAxis::setCenter(const GVector2& centre2, const GVector3& centre3) {
    center2 = centre2;
    center3 = centre3;
    rebuildSegments();
}

void GSAxis::change(const GVector2& delta, int) {
    center2 += delta;
    center3.x += delta.x;
    center3.y += delta.y;
    rebuildSegments();
}

void GSAxis::changeXZ(const GVector2& delta, int, int) {
    center2 += delta;
    // The screen drag is converted to a displacement in space, whereas change adds it to x and y
    // directly.
    center3 += figcore::dragToSpace(delta, 0);
    rebuildSegments();
}

int GSAxis::InPoint(const POINT& pt, GObj2DInPoint* hit, float e) const {
    const GVector2 c = screenCentre();
    const GVector2 p(float(pt.x), float(pt.y));
    // The centre is tested first because all three segments start there, and the rings come before
    // the segments because the axes cross them.
    if ((p - c).Length() < e) {
        if (hit) hit->point = c;
        transType = 2;
        return 4;
    }
    for (int axis : {2, 1, 3}) {
        const Ring& ring = kRings[axis - 1];
        if (onRing(p, c + ring.offset, ring, e)) {
            transType = 1;
            return axis;
        }
    }
    transType = 0;
    GObj2DInPoint unused;
    // The distance calls get a place to write even when the caller passed no hit.
    GObj2DInPoint* out = hit ? hit : &unused;
    if (DistPoint2Segment2(p, ySegment, out) < e) return 2;
    if (DistPoint2Segment2(p, xSegment, out) < e) return 1;
    if (DistPoint2Segment2(p, zSegment, out) < e) return 3;
    return 0;
}

void GSAxis::render() const {
    if (!show) return;
    const GVector2 c = screenCentre();
    const GVector3 grey(kGrey, kGrey, kGrey);
    glDisable(GL_LINE_STIPPLE);
    glLineWidth(selectAxis >= 1 && selectAxis <= 4 ? 5.0f : 2.0f);
    if (transType == 2 && selectAxis == 4) {
        setColour(grey);
        glBegin(GL_TRIANGLE_FAN);
        // The fan starts from a rim point instead of the centre, which still fills the disc
        // because it is convex.
        for (int i = 0; i < 120; ++i) vertex(c, 15.0f * std::cos(float(i) * kStep), 15.0f * std::sin(float(i) * kStep));
        glEnd();
    }
    auto arrowColour = [&](int axis) {
        setColour(transType == 0 && selectAxis == axis ? grey : kAxisColours[axis - 1]);
    };
    struct Arrow {
        int axis;
        GVector2 shaft, tip, barb1, barb2;
    };
    const Arrow arrows[3] = {{2, {0, -90}, {0, -100}, {-5, -90}, {5, -90}},
                             {1, {90, 0}, {100, 0}, {90, -5}, {90, 5}},
                             {3, {-43.5f, 43.5f}, {-50, 50}, {-40, 47}, {-47, 40}}};
    for (const Arrow& a : arrows) {
        arrowColour(a.axis);
        glBegin(GL_LINES);
        vertex(c, 0, 0);
        vertex(c, a.shaft.x, a.shaft.y);
        glEnd();
        glBegin(GL_TRIANGLES);
        vertex(c, a.tip.x, a.tip.y);
        vertex(c, a.barb1.x, a.barb1.y);
        vertex(c, a.barb2.x, a.barb2.y);
        glEnd();
    }
    for (int axis : {2, 1, 3}) {
        const Ring& ring = kRings[axis - 1];
        setColour(transType == 1 && selectAxis == axis ? grey : kAxisColours[axis - 1]);
        glBegin(GL_LINE_STRIP);
        for (int i = 0; i < 120; ++i)
            vertex(c + ring.offset, ring.rx * std::cos(float(i) * kStep), ring.ry * std::sin(float(i) * kStep));
        glEnd();
    }
}
