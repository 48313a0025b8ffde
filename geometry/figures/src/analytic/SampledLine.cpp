// The curves' shared polyline: drawing, hit tests, centres, moves, points in the record, parameters.
#include <numerant/Distance.h>
#include <osgl/Wgl.h>

#include <algorithm>
#include <cmath>

#include "figcore/Annotations.h"
#include "figcore/FigureStream.h"
#include "figcore/Graphs.h"
#include "figcore/ParamBinding.h"
#include "figcore/Projection.h"

// hitFactor multiplies the tolerance given to InPoint, and rawRectangle chooses the coordinates
// IntersectRect compares. Both rates start at 50 figure units for one unit of the expression.
GSSampledLine::GSSampledLine(float factor, bool raw)
    : hitFactor(factor), rawRectangle(raw), origin(0.0f, 0.0f, 0.0f), rateAffectX(50.0f), rateAffectY(50.0f) {}

// The list is emptied before any text is told, so a call back into the curve during the loop can't
// alter the list being walked.
GSSampledLine::~GSSampledLine() {
    const std::list<GSCalTxt*> bound = std::move(paramList);
    paramList.clear();
    for (GSCalTxt* param : bound) param->deleteRelatingShape(this);
}

// Window position of a sample: projected, then shifted by the scroll. The index must be below
// pts.size().
GVector2 GSSampledLine::windowAt(size_t i) const {
    return getPersCoord2(pts[i]) - getScallPosition();
}

namespace {

// One infinite or NaN coordinate is enough to leave a point out of the drawing.
bool defined(const GVector3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

}  // namespace

// Tells whether samples i - 1 and i are connected; i must be at least 1. Drawing and hit tests
// share this answer, so a gap that isn't drawn can't be hit either.
bool GSSampledLine::joins(size_t i) const {
    if (!defined(pts[i - 1]) || !defined(pts[i])) return false;
    if (!breaksAtPoles) return true;
    int width = 0, height = 0;
    figcore::getCanvsSize(width, height);
    const float a = windowAt(i - 1).y, b = windowAt(i).y, bottom = float(height);
    const bool oppositeSigns = (pts[i - 1].y - origin.y) * (pts[i].y - origin.y) < 0.0f;
    const bool acrossTheCanvas = (a < 0.0f && b > bottom) || (b < 0.0f && a > bottom);
    // Both signs of a pole are required. On a canvas 600 high, neighbours at window y -5000 and
    // 7000 on opposite sides of origin.y are separated, while a steep segment that stays within
    // the canvas remains joined.
    return !(oppositeSigns && acrossTheCanvas);
}

// Draws the points as one or more strips. If only point 3 of 0 to 6 is undefined, the strips are 0
// to 2 and 4 to 6.
void GSSampledLine::renderSelf() const {
    bool open = false;
    for (size_t i = 0; i < pts.size(); ++i) {
        // A strip can only be open after an earlier point, so joins is never asked about index 0.
        // After a pole the same point goes on to begin the next strip.
        if (open && !joins(i)) {
            glEnd();
            open = false;
        }
        if (!defined(pts[i])) continue;
        if (!open) glBegin(GL_LINE_STRIP);
        open = true;
        const GVector2 q = windowAt(i);
        glVertex3f(q.x, q.y, -pts[i].z);
    }
    // Closes the last strip; a curve without defined points never opened one.
    if (open) glEnd();
}

// The same geometry is drawn up to three times: in its own colour, then four wider in green for
// snake and in red for selected. Colour and width stay as the last pass set them.
void GSSampledLine::render() const {
    if (!show) return;
    glColor4f(colour.x, colour.y, colour.z, 1.0f);
    glLineWidth(float(lineWide));
    renderSelf();
    if (snake) {
        glColor3f(0.0f, 1.0f, 0.0f);
        glLineWidth(float(lineWide + 4));
        renderSelf();
    }
    if (selected) {
        glColor3f(1.0f, 0.0f, 0.0f);
        glLineWidth(float(lineWide + 4));
        renderSelf();
    }
}

// Uses the stored figure coordinates, with neither projection nor scroll.
void GSSampledLine::render3D(int) const {
    if (!show) return;
    glColor4f(colour.x, colour.y, colour.z, 1.0f);
    glLineWidth(float(lineWide));
    glBegin(GL_LINE_STRIP);
    for (const GVector3& p : pts) glVertex3f(p.x, p.y, p.z);
    glEnd();
}

namespace {

// The first drawn segment of `at(i − 1)`, `at(i)` within `distance` of p: (i + ratio) / n in `f`.
template <class At, class Joins>
bool firstNear(size_t n, const GVector2& p, float distance, At at, Joins joins, GObj2DInPoint* hit, float& f) {
    // A segment needs two points. On every false return, f and hit keep the caller's values.
    if (n < 2) return false;
    GObj2DInPoint record;
    GSegment2 segment;
    for (size_t i = 1; i < n; ++i) {
        if (!joins(i)) continue;
        segment.setValue(at(i - 1), at(i));
        // The distance must be strictly below the limit, and the search ends at the first segment
        // that qualifies, even if a later one is closer.
        if (DistPoint2Segment2(p, segment, &record) >= distance) continue;
        // With 10 points, a hit halfway along the segment from point 2 to point 3 gives (3 + 0.5)
        // / 10 = 0.35.
        f = (float(i) + record.parameter) / float(n);
        if (hit) {
            *hit = record;
            // The ratio within the segment is replaced by the value for the whole curve, so
            // callers see the same number in both results.
            hit->parameter = f;
        }
        return true;
    }
    return false;
}

}  // namespace

// Works in window coordinates, as the pointer does, and returns 9 for a hit and 0 for a miss.
int GSSampledLine::InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const {
    float f = 0.0f;
    const GVector2 p(float(pt.x), float(pt.y));
    const auto joined = [this](size_t i) { return joins(i); };
    return firstNear(pts.size(), p, tolerance * hitFactor, [this](size_t i) { return windowAt(i); }, joined, hit, f) ? 9
                                                                                                                    : 0;
}

// Compares p with the x and y of the samples in figure coordinates, so p must not be a window
// position.
bool GSSampledLine::nearestOnSamples(const GVector2& p, float distance, float& f) const {
    const auto joined = [this](size_t i) { return joins(i); };
    return firstNear(pts.size(), p, distance, [this](size_t i) { return GVector2(pts[i].x, pts[i].y); }, joined,
                     nullptr, f);
}

// True once one sample lies strictly inside the rectangle. Only samples count, not the segments
// between them, and a NaN coordinate fails every comparison.
bool GSSampledLine::IntersectRect(const RECT& r) const {
    const GVector2 scroll = getScallPosition();
    for (size_t i = 0; i < pts.size(); ++i) {
        const GVector2 q = rawRectangle ? GVector2(pts[i].x, pts[i].y) - scroll : windowAt(i);
        if (float(r.left) < q.x && q.x < float(r.right) && float(r.top) < q.y && q.y < float(r.bottom)) return true;
    }
    return false;
}

GVector3 GSSampledLine::meanOfPoints() const {
    GVector3 sum(0.0f, 0.0f, 0.0f);
    for (const GVector3& p : pts) sum += p;
    // Without points the zero sum is returned, which avoids dividing by zero.
    return pts.empty() ? sum : sum / float(pts.size());
}

void GSSampledLine::getCenter2(GVector2& min, GVector2& max) const {
    // An empty curve has no centre to offer and leaves the caller's bounds untouched.
    if (pts.empty()) return;
    const GVector2 c = getPersCoord2(meanOfPoints() + origin);
    for (int i = 0; i < 2; ++i) {
        min[i] = std::min(min[i], c[i]);
        max[i] = std::max(max[i], c[i]);
    }
}

void GSSampledLine::getCenter3(GVector3& min, GVector3& max) const {
    for (const GVector3& p : pts)
        for (int i = 0; i < 3; ++i) {
            // The running bound has to be the first argument: std::min and std::max then keep it
            // when the coordinate is NaN.
            min[i] = std::min(min[i], p[i]);
            max[i] = std::max(max[i], p[i]);
        }
}

GVector2 GSSampledLine::getSelfCenter2() const { return getPersCoord2(meanOfPoints()); }
GVector3 GSSampledLine::getSelfCenter3() const { return meanOfPoints(); }

// Every move of the points passes here. enableChanged allows one move and is then cleared, so a
// second call does nothing until the flag is set again.
template <class Move>
void GSSampledLine::moveAll(Move move) {
    if (!enableChanged) return;
    for (GVector3& p : pts) move(p);
    setEnableChanged(false);
}

void GSSampledLine::changeXYZ(const GVector3& delta) {
    moveAll([&](GVector3& p) { p += delta; });
}

void GSSampledLine::change(const GVector2& d, int) {
    // moveAll guards only the points, so the flag is tested here as well; otherwise origin would
    // drift away from a curve that stayed put. origin has to follow because sampling starts from
    // it.
    if (!enableChanged) return;
    origin += GVector3(d.x, d.y, 0.0f);
    moveAll([&](GVector3& p) { p += GVector3(d.x, d.y, 0.0f); });
}

// Turns a drag in the plane into a space offset that depends on the projection. For d = (10, 5),
// case 1 gives (10, 0, -10), case 2 gives (10, 5, 0) and the default about (15, 0, -14.14).
void GSSampledLine::changeXZ(const GVector2& d, int, int) {
    GVector3 by;
    switch (persType) {
    case 1: by = GVector3(d.x, 0.0f, -2.0f * d.y); break;
    case 2: by = GVector3(d.x, d.y, 0.0f); break;
    default: by = GVector3(d.x + d.y, 0.0f, -2.0f * std::sqrt(2.0f) * d.y); break;
    }
    moveAll([&](GVector3& p) { p += by; });
}

void GSSampledLine::rotateAxis(const GMatrix3X3& rotation, const GVector3& c) {
    // Shifting by c before and after the rotation keeps c itself in place.
    moveAll([&](GVector3& p) { p = rotation * (p - c) + c; });
}

// origin and the rates are scaled along with the points, so that a later sampling gives the same x
// and y. With c at 0 and k = 2, an origin x of 100 and a rate of 50 put the value 1 at 150;
// afterwards 200 + 100 gives 300, twice as far.
void GSSampledLine::scaleAllAxis(float k, const GVector3& c) {
    if (!enableChanged) return;
    origin = c + (origin - c) * k;
    rateAffectX *= k;
    rateAffectY *= k;
    moveAll([&](GVector3& p) { p = c + (p - c) * k; });
}

// Makes only the curve's side of the link; the text isn't told here, unlike in loadRelating.
void GSSampledLine::addParam(GSCalTxt* text) {
    if (text) paramList.push_back(text);
}

// Every entry of a parameter goes: one bound twice tells the curve once when it goes.
void GSSampledLine::deleteParentRelating(GShape* parent) {
    paramList.remove_if([parent](const GSCalTxt* param) { return param == parent; });
    if (parent == host) host = nullptr;
}

// The count goes first, so that loadRelating knows how many ids follow.
void GSSampledLine::saveRelating(void* file, int version) {
    GSLine::saveRelating(file, version);
    figstream::writeInt(file, int32_t(paramList.size()));
    for (const GSCalTxt* param : paramList) figstream::writeInt(file, param->getId());
}

void GSSampledLine::loadRelating(void* file, std::list<GShape*>& figures, int version) {
    GSLine::loadRelating(file, figures, version);
    // Records before version 20 hold no parameter list, so reading on would consume data that
    // belongs to something else.
    if (version < 20) return;
    int32_t count = 0;
    if (!figstream::readCount(file, count, 4)) return;
    for (int32_t i = 0; i < count; ++i) {
        int32_t id = 0;
        // If the ids end early, the texts linked so far are kept.
        if (!figstream::readInt(file, id)) return;
        // An id naming nothing, or no parameter text, leaves no entry; a bound text lists the curve.
        if (GSCalTxt* param = figcore::parameterText(findShape(id, figures))) {
            paramList.push_back(param);
            param->addRelatingShape(this);
        }
    }
}

// Links the copy to the clones of the parameter texts, found by the ids of the originals. A text
// that wasn't cloned leaves no entry, so the copy never points at the original's parameters.
GShape* GSSampledLine::setRelating(std::list<GShape*>& clones) const {
    GShape* copy = GSLine::setRelating(clones);
    auto* curve = dynamic_cast<GSSampledLine*>(copy);
    if (!curve) return copy;
    for (const GSCalTxt* param : paramList)
        if (GSCalTxt* copied = figcore::parameterText(findShape(param->getId(), clones))) {
            curve->paramList.push_back(copied);
            copied->addRelatingShape(curve);  // both ways, as a stream's links
        }
    return copy;
}

// The parameter texts are gathered with the curve, which lets setRelating find their clones.
void GSSampledLine::pushMember(std::list<GShape*>& out, bool withHost) {
    GSLine::pushMember(out, withHost);
    for (GSCalTxt* param : paramList) param->pushMember(out, withHost);
}

// Leaves out paramList, which setRelating fills, as well as hitFactor and rawRectangle, which the
// target has from its own constructor.
void GSSampledLine::copySampled(GSSampledLine* target) const {
    target->pts = pts;
    target->origin = origin;
    target->rateAffectX = rateAffectX;
    target->rateAffectY = rateAffectY;
}

// The order here is the record's layout, and readSamples has to follow it field by field.
void GSSampledLine::writeSamples(void* file, float start, float end, float step) const {
    figstream::writeVector(file, origin);
    figstream::writeFloat(file, rateAffectX);
    figstream::writeFloat(file, rateAffectY);
    for (float v : {start, end, step}) figstream::writeFloat(file, v);
    figstream::writeInt(file, int32_t(pts.size()));
    for (const GVector3& p : pts) figstream::writeVector(file, p);
}

void GSSampledLine::readSamples(void* file, float& start, float& end, float& step) {
    figstream::readVector(file, origin);
    figstream::readFloat(file, rateAffectX);
    figstream::readFloat(file, rateAffectY);
    for (float* v : {&start, &end, &step}) figstream::readFloat(file, *v);
    int32_t count = 0;
    pts.clear();
    if (!figstream::readCount(file, count, 12)) return;
    pts.resize(size_t(count));
    // A record that breaks off among the points leaves the curve empty instead of partly filled
    // with default points.
    for (GVector3& p : pts)
        if (!figstream::readVector(file, p)) return pts.clear();
}
