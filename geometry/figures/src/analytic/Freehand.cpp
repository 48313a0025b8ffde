// Freehand figures: the smooth polyline with its handles and edits, and the plain trace.
#include "figcore/Freehand.h"

#include <numerant/Distance.h>
#include <numerant/Intersect.h>
#include <osgl/Wgl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "figcore/Projection.h"

namespace {

// One strip of window positions, sent as a vertex array (a 2,000-point curve has 20,000 vertices).
void lineStrip(std::vector<GVector2> vertices) {
    // The vector came by value, so shifting it to window positions leaves the figure's stored
    // points alone.
    const GVector2 scroll = getScallPosition();
    for (GVector2& v : vertices) v -= scroll;
    glEnableClientState(GL_VERTEX_ARRAY);
    // OpenGL keeps just the address until glDrawArrays reads it, so the vector must live and stay
    // unchanged until then. The stride assumes x and y lie next to each other as floats.
    glVertexPointer(2, GL_FLOAT, sizeof(GVector2), &vertices.data()->x);
    glDrawArrays(GL_LINE_STRIP, 0, GLsizei(vertices.size()));
    glDisableClientState(GL_VERTEX_ARRAY);
}

// One point of the uniform Catmull-Rom segment from b to c at s.
GVector2 catmullRom(const GVector2& a, const GVector2& b, const GVector2& c, const GVector2& d, float s) {
    // At s = 0 the weights leave b and at s = 1 they leave c, so the curve passes through the
    // given points. Halfway they are -1/16, 9/16, 9/16 and -1/16.
    const float s2 = s * s, s3 = s2 * s;
    return (a * (-s3 + 2 * s2 - s) + b * (3 * s3 - 5 * s2 + 2) + c * (-3 * s3 + 4 * s2 + s) + d * (s3 - s2)) * 0.5f;
}

}  // namespace

GShape* GSObjAFunc::clone() const {
    auto* copy = new GSObjAFunc;
    GShape::deepCopy(copy);
    return copy;
}

// ---- the smooth polyline ----

GVector2 GSObjALine::windowAt(size_t i) const { return points[i] - getScallPosition(); }

// Builds the smooth curve with ten vertices per segment, so n points give 10 * (n - 1) + 1: three
// points make 21. Fewer than three are returned as they are, since a straight line has nothing to
// smooth.
std::vector<GVector2> GSObjALine::curveVertices() const {
    if (points.size() < 3) return points;
    std::vector<GVector2> padded;
    padded.reserve(points.size() + 2);
    // Each segment needs a neighbour on both sides, so the first and last points are doubled to
    // serve the outer segments.
    padded.push_back(points.front());
    padded.insert(padded.end(), points.begin(), points.end());
    padded.push_back(points.back());
    std::vector<GVector2> out{points.front()};
    for (size_t k = 1; k + 2 < padded.size(); ++k) {
        for (int step = 1; step <= 9; ++step)
            out.push_back(catmullRom(padded[k - 1], padded[k], padded[k + 1], padded[k + 2], 0.1f * float(step)));
        // The segment's end is pushed as stored instead of computed at s = 1, so rounding can't
        // move the curve off its handle.
        out.push_back(padded[k + 1]);
    }
    return out;
}

void GSObjALine::render() const {
    glColor4f(colour.x, colour.y, colour.z, 1.0f);
    glLineWidth(float(lineWide));
    lineStrip(curveVertices());
    if (!selected) return;
    glColor3f(1.0f, 0.0f, 0.0f);
    // Half the side of a handle; it grows with the line width so the square stays wider than the
    // line.
    const float h = float(lineWide + 2);
    for (size_t i = 0; i < points.size(); ++i) {
        const GVector2 q = windowAt(i);
        glBegin(GL_QUADS);
        glVertex2f(q.x - h, q.y - h);
        glVertex2f(q.x - h, q.y + h);
        glVertex2f(q.x + h, q.y + h);
        glVertex2f(q.x + h, q.y - h);
        glEnd();
    }
}

// The result tells what was hit: 10 + i for handle i, -j for the segment from point j - 1 to j, 0
// for nothing. All handles are tried before any segment, so a handle wins where both are near, and
// hit is filled for a segment alone.
int GSObjALine::InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const {
    const GVector2 p(float(pt.x), float(pt.y));
    for (size_t i = 0; i < points.size(); ++i) {
        const GVector2 q = windowAt(i);
        if (float(std::abs(int(q.x - p.x))) < tolerance && float(std::abs(int(q.y - p.y))) < tolerance)
            return 10 + int(i);
    }
    GObj2DInPoint record;
    for (size_t j = 1; j < points.size(); ++j) {
        GSegment2 segment;
        segment.setValue(windowAt(j - 1), windowAt(j));
        // Measured against the straight chord between the points, not against the smooth curve
        // that render draws.
        if (DistPoint2Segment2(p, segment, &record) < tolerance) {
            if (hit) *hit = record;
            return -int(j);
        }
    }
    return 0;
}

// a must be the corner with the smaller coordinates and b the one with the larger, or inside never
// holds. The edges are tested too, because a segment can cross the rectangle with both ends
// outside it.
bool GSObjALine::IntersectRect(const GVector2& a, const GVector2& b) const {
    const GVector2 corners[4] = {a, GVector2(b.x, a.y), b, GVector2(a.x, b.y)};
    auto inside = [&](const GVector2& q) { return a.x < q.x && q.x < b.x && a.y < q.y && q.y < b.y; };
    for (size_t i = 0; i < points.size(); ++i) {
        const GVector2 q = windowAt(i);
        if (inside(q)) return true;
        if (i == 0) continue;
        GSegment2 edge;
        edge.setValue(windowAt(i - 1), q);
        for (int side = 0; side < 4; ++side) {
            GSegment2 border;
            border.setValue(corners[side], corners[(side + 1) % 4]);
            G2DObjIntersect found;
            if (IntrSegment2Segment2(&edge, &border, &found) > 0) return true;
        }
    }
    return false;
}

void GSObjALine::loadCursor(HICON cursor, int code) { GShape::loadCursor(cursor, code); }

void GSObjALine::change(const GVector2& delta, int mode) {
    if (mode != 9) return;
    for (GVector2& p : points) p += delta;
}

// Inserts before index i. A negative index goes to the front, one past the end appends.
void GSObjALine::pushPoint(const GVector2& p, int i) {
    const size_t at = i < 0 ? 0 : std::min(size_t(i), points.size());
    points.insert(points.begin() + std::ptrdiff_t(at), p);
}

void GSObjALine::setPoint(const GVector2& p, int i) {
    if (i >= 0 && size_t(i) < points.size()) points[size_t(i)] = p;
}

// Keeps at least two points, so a line remains. An index out of range removes the last point
// instead.
void GSObjALine::deletePoint(int i) {
    if (points.size() < 3) return;
    if (i < 0 || size_t(i) >= points.size()) return points.pop_back();
    points.erase(points.begin() + i);
}

// Removes point i when the line runs nearly straight through it, which is when the angle between
// its two arms, in degrees, exceeds the limit. For (0,0), (10,0), (20,1) the angle at the middle
// is about 174, so a limit of 170 drops that point.
void GSObjALine::checkPolyLine(float angle, int i) {
    // Both neighbours must exist, so end points are left alone. Adding 2 to i avoids subtracting
    // from the unsigned size, which would wrap for a short list.
    if (i < 1 || size_t(i) + 2 > points.size()) return;
    GVector2 u = points[size_t(i) - 1] - points[size_t(i)];
    GVector2 v = points[size_t(i) + 1] - points[size_t(i)];
    u.Normalize();
    v.Normalize();
    // Rounding can push the dot product just past 1 or -1, where acos gives NaN; the clamp
    // prevents that.
    if (std::acos(std::clamp(u.Dot(v), -1.0f, 1.0f)) * 57.295784f > angle) points.erase(points.begin() + i);
}

GShape* GSObjALine::clone() const {
    auto* copy = new GSObjALine;
    deepCopy(copy);
    return copy;
}

void GSObjALine::deepCopy(GShape* target) const {
    GShape::deepCopy(target);
    auto* line = dynamic_cast<GSObjALine*>(target);
    if (!line) return;
    line->lineWide = lineWide;
    line->points = points;
}

// ---- the trace ----

void GSObjSpoor::render() const {
    glColor4f(colour.x, colour.y, colour.z, 1.0f);
    glLineWidth(float(lineWide));
    // The points go out as recorded, without smoothing. They're copied into a vector because
    // glVertexPointer needs contiguous memory and lineStrip shifts its own copy.
    lineStrip(std::vector<GVector2>(points.begin(), points.end()));
}

GShape* GSObjSpoor::clone() const {
    auto* copy = new GSObjSpoor;
    deepCopy(copy);
    return copy;
}

void GSObjSpoor::deepCopy(GShape* target) const {
    GShape::deepCopy(target);
    auto* trace = dynamic_cast<GSObjSpoor*>(target);
    // A target of another class gets just the GShape part copied above.
    if (!trace) return;
    trace->lineWide = lineWide;
    trace->points = points;
}
