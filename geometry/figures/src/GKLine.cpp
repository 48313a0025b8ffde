/*
 * Draws full lines, rays and segments through two points in screen coordinates, with optional
 * arrowheads. For full lines and rays, updateData cuts the given line at the canvas edges and
 * keeps the ends in canvasVec1 and canvasVec2, so it must run before drawing and again when the
 * points or the canvas change. Segments read both ends from their points at draw time. Depth is
 * the negated z of a point's 3D position.
 */
#include "figcore/GKLine.h"

#include <numerant/Intersect.h>
#include <numerant/IntersectRecords.h>
#include <osgl/Wgl.h>

#include <cfloat>
#include <cmath>

#include "figcore/Points.h"
#include "figcore/Projection.h"

namespace {

constexpr float kBarbAngle = 0.26179937f;  // 15 degrees

GVector2 screenOf(const GSPoint* p) { return p->getCoord2() - getScallPosition(); }
float depthOf(const GSPoint* p) { return -p->getCoord3().z; }
// Points this close give no usable direction, so the updates treat them as one.
bool coincide(const GSPoint* a, const GSPoint* b) {
    return (a->getCoord2() - b->getCoord2()).Length() < FLT_EPSILON;
}

struct Canvas {
    GVector2 topLeft, topRight, bottomRight, bottomLeft;
};

Canvas canvas() {
    int w = 0, h = 0;
    figcore::getCanvsSize(w, h);
    const float fw = float(w), fh = float(h);
    return {GVector2(0, 0), GVector2(fw, 0), GVector2(fw, fh), GVector2(0, fh)};
}

void vertex(const GVector2& p, float depth) { glVertex3f(p.x, p.y, depth); }

void colourOf(const GSPoint* p) {
    const GVector3 c = p->getColor();
    glColor4f(c.x, c.y, c.z, 1.0f);
}

// One line; with `gradient` each end in its point's colour.
void line(const GVector2& a, float depthA, const GVector2& b, float depthB, const GSPoint* colourA = nullptr,
          const GSPoint* colourB = nullptr) {
    glBegin(GL_LINES);
    if (colourA) colourOf(colourA);
    vertex(a, depthA);
    if (colourB) colourOf(colourB);
    vertex(b, depthB);
    glEnd();
}

GVector2 rotated(const GVector2& v, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return GVector2(v.x * c - v.y * s, v.x * s + v.y * c);
}

void shape(GLenum mode, std::initializer_list<GVector2> points) {
    glBegin(mode);
    for (const GVector2& p : points) glVertex2f(p.x, p.y);
    glEnd();
}

}  // namespace

GKLine::GKLine() = default;
GKLine::~GKLine() = default;

// Kinds of line without a colour gradient of their own draw plainly.
void GKLine::renderPointColor() const { render(); }
void GKLine::renderSeg(const GSegment3&, const GSegment2&) const {}

void GKLine::drawArrow(int style, const GVector2& tip, const GVector2& tail) const {
    GVector2 u = tail - tip;
    u.Normalize();
    u = u * arrowSize;
    // The barbs lie 15 degrees to each side of the shaft. With arrowSize 10, the tip at (0, 0) and
    // the tail along +x, a is about (9.7, 2.6), b about (9.7, -2.6) and c is (5, 0).
    const GVector2 a = tip + rotated(u, kBarbAngle);
    const GVector2 b = tip + rotated(u, -kBarbAngle);
    const GVector2 c = tip + u * 0.5f;
    switch (style) {
    case 0:
        shape(GL_LINE_STRIP, {a, tip, b});
        break;
    case 1:
        shape(GL_LINE_LOOP, {a, tip, b});
        break;
    case 2:
        shape(GL_LINES, {a, tip, b, tip, a, b});
        shape(GL_TRIANGLES, {a, tip, b});
        break;
    case 3:
        shape(GL_LINES, {a, tip, b, tip, a, c, b, c});
        // Two triangles meet along the line from c to the tip, which gives the filled head a
        // notched back.
        shape(GL_TRIANGLES, {a, c, tip, b, c, tip});
        break;
    default:
        break;
    }
}

// ---- full line ----

void GKStright::updateData(const GSegment2& given) {
    if (!point1) return;
    const GVector2 s1 = screenOf(point1);
    if (!point2 || coincide(point1, point2)) {
        // Both ends on the one point give a line of no length instead of a random direction.
        canvasVec1 = canvasVec2 = s1;
        return;
    }
    const Canvas k = canvas();
    const GSegment2 edges[4] = {GSegment2(k.topLeft, k.topRight), GSegment2(k.bottomLeft, k.topLeft),
                                GSegment2(k.topRight, k.bottomRight), GSegment2(k.bottomRight, k.bottomLeft)};
    GVector2* ends[2] = {&canvasVec1, &canvasVec2};
    int found = 0;
    // A straight line crosses the border at two places, so the search ends at the second hit; an
    // edge that is missed leaves the ends alone.
    for (int i = 0; i < 4 && found < 2; ++i) {
        G2DObjIntersect hit;
        if (IntrLine2Segment2(&given, &edges[i], &hit) != 0 && !hit.points.empty()) *ends[found++] = hit.points[0];
    }
    const GVector2 s2 = screenOf(point2);
    // Puts canvasVec2 on point2's side, since depth, colour and arrow direction rely on that
    // order. On a canvas 100 wide with s1 = (90, 50) and s2 = (10, 50), the left edge is found
    // first and canvasVec2 is (100, 50): 8100 from s2 against 100 from s1, squared, so they swap.
    if ((canvasVec2 - s2).SquaredLength() > (canvasVec2 - s1).SquaredLength()) std::swap(canvasVec1, canvasVec2);
}

void GKStright::render() const {
    if (!hasPoints()) return;
    line(canvasVec1, depthOf(point1), canvasVec2, depthOf(point2));
}

void GKStright::renderPointColor() const {
    if (!hasPoints()) return;
    line(canvasVec1, depthOf(point1), canvasVec2, depthOf(point2), point1, point2);
}

void GKStright::renderArrow(int style) const { drawArrow(style, canvasVec2, canvasVec1); }

// ---- ray ----

void GKRay::updateData(const GSegment2& given) {
    if (!point1) return;
    if (!point2 || coincide(point1, point2)) {
        canvasVec1 = screenOf(point1);
        return;
    }
    const float reach = (point2->getCoord2() - point1->getCoord2()).Length();
    const Canvas k = canvas();
    const GSegment2 edges[4] = {GSegment2(k.topRight, k.bottomRight), GSegment2(k.bottomLeft, k.topLeft),
                                GSegment2(k.bottomRight, k.bottomLeft), GSegment2(k.topLeft, k.topRight)};
    for (const GSegment2& edge : edges) {
        G2DObjIntersect hit;
        hit.parameter = 0.0f;  // a ray along an edge reports no distance of its own
        // Only a hit farther along than point2 counts. If the given ray starts at point1 with a
        // unit direction, points at x = 10 and 30 give a reach of 20, and a right edge at 100 is
        // hit at 90. With no such hit, canvasVec1 keeps its value.
        if (IntrRay2Segment2(&given, &edge, &hit) != 0 && hit.parameter > reach && !hit.points.empty()) {
            canvasVec1 = hit.points[0];
            return;
        }
    }
}

void GKRay::render() const {
    if (!hasPoints()) return;
    // The far end is a canvas position with no 3D point behind it, so point1's depth serves for
    // both ends.
    line(screenOf(point1), depthOf(point1), canvasVec1, depthOf(point1));
}

void GKRay::renderPointColor() const {
    if (!hasPoints()) return;
    line(screenOf(point1), depthOf(point1), canvasVec1, depthOf(point1), point1, point2);
}

void GKRay::renderArrow(int style) const {
    if (hasPoints()) drawArrow(style, canvasVec1, screenOf(point1));
}

// ---- segment ----

void GKSegment::render() const {
    if (!hasPoints()) return;
    line(screenOf(point1), depthOf(point1), screenOf(point2), depthOf(point2));
}

void GKSegment::renderPointColor() const {
    if (!hasPoints()) return;
    line(screenOf(point1), depthOf(point1), screenOf(point2), depthOf(point2), point1, point2);
}

void GKSegment::renderArrow(int style) const {
    if (hasPoints()) drawArrow(style, screenOf(point2), screenOf(point1));
}

// Takes the screen position from line2 and the depth from the ends of line3: an origin z of 5, a
// direction z of 1 and a length of 2 give depths of -5 and -7.
void GKSegment::renderSeg(const GSegment3& line3, const GSegment2& line2) const {
    const GVector3 end3 = line3.origin + line3.direction * line3.length;
    line(line2.origin, -line3.origin.z, line2.origin + line2.direction * line2.length, -end3.z);
}
