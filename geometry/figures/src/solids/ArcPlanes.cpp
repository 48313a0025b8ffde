// The faces drawn from circles: the sector or segment (33), the cone side (59), and the ruled strips to a
// segment (35) or to a second circle (36). They keep no geometry: every drawing and hit reads the curves.
#include <osgl/Wgl.h>

#include <vector>

#include "../constructions/Helpers.h"
#include "figcore/Circles.h"
#include "figcore/FigureStream.h"
#include "figcore/GPoint.h"
#include "figcore/Planes.h"

using figcore::boardVertex;
using figcore::side;
using namespace figcore_detail;

namespace {

// The count + 1 points of the curve from its start, each turned a further sweep / count about the
// circle's normal (whatever way the circle turns when it draws itself).
std::vector<GVector3> arcSamples(const GSCircle* circle, int count) {
    // Works in space with radians and needs a count above 0, since the arc angle is divided by it.
    // An angle of 3.2 with count 64 gives steps of 0.05 and 65 points.
    const GVector3 centre = circle->getCircleCenter();
    const GMatrix3X3 turn = turnMatrix(circle->getCircleNormal(), circle->getArcAngle() / float(count));
    std::vector<GVector3> points;
    points.reserve(size_t(count) + 1);
    GVector3 p = centre + circle->getRightDirect() * circle->getCircleRadius();
    for (int k = 0; k <= count; ++k) {
        points.push_back(p);
        // The matrix turns about the origin, so the centre is taken off before each turn and put
        // back after it.
        p = turn * (p - centre) + centre;
    }
    return points;
}

void vertex3(const GVector3& p) {
    glVertex3f(p.x, p.y, p.z);
}

// Hands over both stored positions of a circle point, flat and in space, so board drawing follows
// the points the circle already holds instead of sampling the arc again.
void cachedVertex(const GPoint* p) {
    boardVertex(p->getValue2(), p->getValue3());
}

// Keeps the order of the circle's own point list; the hit tests rely on that, taking the first and
// last entries as the ends of the arc.
std::vector<GVector2> cachedFlat(const GSCircle* circle) {
    std::vector<GVector2> flat;
    for (const GPoint* p : circle->getGPoints()) flat.push_back(p->getValue2());
    return flat;
}

// Alpha and sample count of the 3D drawing by mode: coarser, with thin lines, for the wire-frame modes.
int modeSteps(int mode) {
    // Sets GL state as well as returning the count, so it has to run before glBegin, where
    // glLineWidth is not allowed. The callers pass its result as an argument, which settles the
    // order.
    if (mode == 2 || mode == 3) {
        glLineWidth(1.0f);
        return 32;
    }
    return 64;
}

// All four values above 0, or all at most 0.
bool sameSide(float a, float b, float c, float d) {
    // Zero belongs to the second group: (3, 2, 1, 4) and (-1, 0, -2, -3) pass, while (3, 2, 0, 1)
    // does not.
    return (a > 0 && b > 0 && c > 0 && d > 0) || (a <= 0 && b <= 0 && c <= 0 && d <= 0);
}

// Gives the plane as normal . x + d = 0 with a unit normal. A circle normal of (0, 0, 2) and
// centre (5, 5, 3) give (0, 0, 1) and d = -3.
void circleUnit(const GSCircle* circle, GVector3& normal, float& d) {
    normal = unit(circle->getCircleNormal());
    d = -circle->getCircleCenter().Dot(normal);
}

}  // namespace

// ---- the arc face ----

GSArcPlane::GSArcPlane() : fillType(0) {
    // Slot 0 is the one that setCircle fills and getPtrCircle casts, so this predicate and that
    // cast have to agree on the kind of figure.
    roles[0] = &figcore::isCircleFigure;
}

void GSArcPlane::setCircle(GSCircle* circle) {
    setParent(0, circle);
}
GSCircle* GSArcPlane::getPtrCircle() const {
    return parentAs<GSCircle>(0);
}

void GSArcPlane::render3D(int mode) const {
    if (complete()) getPtrCircle()->render3DArcArea(colour, mode, fillType);
}

void GSArcPlane::render() const {
    if (complete()) getPtrCircle()->renderArea(colour, fillType);
}

// Reads the circle without a complete() test, so the parent has to be set before this is called.
void GSArcPlane::drawBoard() const {
    const GSCircle* circle = getPtrCircle();
    glBegin(GL_TRIANGLE_FAN);
    // With the centre first, the fan covers the sector. Without it the first arc point becomes the
    // hub, so points p0 to p3 give p0 p1 p2 and p0 p2 p3, and the chord closes the face.
    if (fillType == 0) boardVertex(circle->getSelfCenter2(), circle->getCircleCenter());
    for (const GPoint* p : circle->getGPoints()) cachedVertex(p);
    glEnd();
}

void GSArcPlane::renderSelect(bool keepDepth) const {
    if (selected) getPtrCircle()->renderSelect(keepDepth);
}

int GSArcPlane::InPoint(const POINT& pt, GObj2DInPoint*, float) const {
    if (!complete()) return 0;
    const GSCircle* circle = getPtrCircle();
    const std::vector<GVector2> p = cachedFlat(circle);
    const size_t n = p.size();
    // Besides skipping arcs with next to no angle, this protects the index n - 5 below, which
    // would wrap round as an unsigned value on a shorter list.
    if (circle->getArcAngle() < 0.001f || n < 5) return 0;
    const GVector2 q = figcore::boardCursor(pt);
    const GVector2 c = circle->getSelfCenter2();
    if (fillType == 0) {
        const float a = side(p[0], p[n - 1], q), b = side(p[n - 1], c, q), d = side(c, p[0], q);
        if ((a > 0 && b > 0 && d > 0) || (a <= 0 && b <= 0 && d <= 0)) return 9;
    }
    // The cursor's side of a long chord tells which sign the arc's edges must have, as the arc
    // bulges away from that chord: positive here means the edge values must not be positive. The
    // chord stops short of the last point so that it keeps a direction when the first and last
    // points coincide.
    const bool positive = side(p[0], p[n - 5], q) > 0;
    for (size_t i = 1; i < n; ++i) {
        const float s = side(p[i - 1], p[i], q);
        if (positive ? s > 0 : s < 0) return 0;
    }
    const bool full = circle->getArcAngle() >= GSCircle::kFullTurn;
    // Runs from the last point back to the first, closing the arc's outline in the same direction
    // as the edges tested above.
    const float chord = side(p[n - 1], p[0], q);
    const float s1 = side(p[n - 1], c, q), s2 = side(p[0], c, q);
    // The two end radii are joined by "or", so this line turns a point down only when it lies on
    // the outer side of both. The signs swap with the direction in which the arc runs on the
    // board.
    if (fillType == 0) return (positive ? (s1 <= 0 || s2 >= 0) : (s1 >= 0 || s2 <= 0)) ? 9 : 0;
    // On a full turn the chord has no usable length, so its test is skipped and the edge tests
    // alone decide.
    if (fillType == 1) return (full || (positive ? chord <= 0 : chord >= 0)) ? 9 : 0;
    return 9;
}

void GSArcPlane::writeFile(void* file, int version) {
    // The base record comes first and the fill type after it; readFile depends on exactly this
    // order.
    GSPlane::writeFile(file, version);
    figstream::writeInt(file, fillType);
}

void GSArcPlane::readFile(void* file, int version) {
    GSPlane::readFile(file, version);
    figstream::readInt(file, fillType);
}

GShape* GSArcPlane::clone() const {
    return copyOf(this);
}

void GSArcPlane::deepCopy(GShape* target) const {
    GSPlane::deepCopy(target);
    // A target of another class still receives the base part; only the fill type is left out.
    if (auto* face = dynamic_cast<GSArcPlane*>(target)) face->fillType = fillType;
}

bool GSArcPlane::getRealtingSelected() const {
    return complete() && getPtrCircle()->getSelected();
}

// An incomplete face leaves both outputs as the caller passed them, so they need sensible values
// beforehand.
void GSArcPlane::calNormal(GVector3& normal, float& d) {
    if (complete()) circleUnit(getPtrCircle(), normal, d);
}

GVector2 GSArcPlane::getPtCenter2() const {
    return complete() ? getPtrCircle()->getSelfCenter2() : GVector2(0.0f, 0.0f);
}

float GSArcPlane::getArea() const {
    if (!complete()) return 0.0f;
    const float r = getPtrCircle()->getCircleRadius();
    const float angle = getPtrCircle()->getArcAngle();
    const float sector = r * r * angle / 2.0f;
    // Fill type 0 keeps the sector; any other value takes off the triangle between the centre and
    // the chord. With r = 2 and a quarter turn the sector is about 3.14, the triangle 2 and the
    // segment about 1.14. Past a half turn the sine is negative, so the triangle is added instead.
    return fillType == 0 ? sector : sector - r * r * std::sin(angle) / 2.0f;
}

// ---- the cone side ----

GSPointArcPlane::GSPointArcPlane() {
    // Slot 0 is the base circle and slot 1 the apex; only the circle's slot is given a role here.
    roles[0] = &figcore::isCircleFigure;
}

void GSPointArcPlane::setCircle(GSCircle* circle) {
    setParent(0, circle);
}
GSCircle* GSPointArcPlane::getPtrCircle() const {
    return parentAs<GSCircle>(0);
}
void GSPointArcPlane::setPtrPt(GSPoint* apex) {
    setParent(1, apex);
}
GSPoint* GSPointArcPlane::getPtrPt() const {
    return parentAs<GSPoint>(1);
}

// The apex is the hub and steps + 1 arc points follow, so the side is drawn as exactly steps
// triangles. Both parents must be set, which the two render methods check first.
void GSPointArcPlane::fan3D(int steps) const {
    glBegin(GL_TRIANGLE_FAN);
    vertex3(getPtrPt()->getCoord3());
    for (const GVector3& p : arcSamples(getPtrCircle(), steps)) vertex3(p);
    glEnd();
}

void GSPointArcPlane::render3D(int mode) const {
    if (!complete()) return;
    setFaceColour(mode == 1 ? 0.5f : 1.0f);
    fan3D(modeSteps(mode));
}

void GSPointArcPlane::render() const {
    if (!complete()) return;
    setFaceColour(1.0f);
    fan3D(64);
}

void GSPointArcPlane::drawBoard() const {
    glBegin(GL_TRIANGLE_FAN);
    // The hub has to come before the arc points, as GL_TRIANGLE_FAN shares its first vertex among
    // all triangles.
    boardVertex(getPtrPt()->getCoord2(), getPtrPt()->getCoord3());
    for (const GPoint* p : getPtrCircle()->getGPoints()) cachedVertex(p);
    glEnd();
}

void GSPointArcPlane::renderSelect(bool keepDepth) const {
    if (selected) getPtrCircle()->renderSelect(keepDepth);
}

int GSPointArcPlane::InPoint(const POINT& pt, GObj2DInPoint*, float) const {
    if (!complete()) return 0;
    const std::vector<GVector2> s = cachedFlat(getPtrCircle());
    const GVector2 m = figcore::boardCursor(pt);
    const GVector2 a = getPtrPt()->getCoord2();
    // Tests the same triangles that drawBoard fans out, one for each pair of neighbouring arc
    // points. Projection may turn a triangle either way round on the board, so both sign patterns
    // count as inside. With fewer than two points the loop does not run and the result is a miss.
    for (size_t i = 1; i < s.size(); ++i) {
        const float t1 = side(s[i - 1], a, m), t2 = side(a, s[i], m), t3 = side(s[i], s[i - 1], m);
        if ((t1 <= 0 && t2 <= 0 && t3 <= 0) || (t1 > 0 && t2 > 0 && t3 > 0)) return 9;
    }
    return 0;
}

GShape* GSPointArcPlane::clone() const {
    return copyOf(this);
}

bool GSPointArcPlane::getRealtingSelected() const {
    // Each parent is tested for null by itself, so a face with one parent missing can still answer
    // for the other.
    return (getPtrCircle() && getPtrCircle()->getSelected()) || (getPtrPt() && getPtrPt()->getSelected());
}

// ---- the strip between an arc and a segment ----

GSArcLinePlane::GSArcLinePlane() : fillType(2) {
    // Fill type 2 draws the plain ruled strip and 3 the strip whose curved edge is projected from
    // the segment; render() draws nothing for other values.
    roles[0] = &figcore::isCircleFigure;
    roles[1] = &figcore::isSegLine;
}

void GSArcLinePlane::setCircle(GSCircle* circle) {
    setParent(0, circle);
}
GSCircle* GSArcLinePlane::getPtrCircle() const {
    return parentAs<GSCircle>(0);
}
void GSArcLinePlane::setLine(GSSegLine* line) {
    setParent(1, line);
}
GSSegLine* GSArcLinePlane::getPtrLine() const {
    return parentAs<GSSegLine>(1);
}

bool GSArcLinePlane::complete() const {
    // hasParents() must come first, because the later operands dereference the segment. The end
    // points are required too, since walkEnds and the hit test read their coordinates unchecked.
    return hasParents() && getPtrLine()->getPoint1() && getPtrLine()->getPoint2();
}

// The walk along the segment starts at the end that lies against the circle's start direction, so
// either order of the segment's ends draws the same face.
void GSArcLinePlane::walkEnds(GVector3& from, GVector3& to) const {
    const GVector3 s1 = getPtrLine()->getPoint1()->getCoord3();
    const GVector3 s2 = getPtrLine()->getPoint2()->getCoord3();
    // With a start direction of (1, 0, 0), s1 at the origin and s2 at (4, 0, 0), the product is 4
    // and the walk starts at s2, the end nearer the arc's first point.
    const bool fromSecond = getPtrCircle()->getRightDirect().Dot(s2 - s1) > 0;
    from = fromSecond ? s2 : s1;
    to = fromSecond ? s1 : s2;
}

// Joins the k-th arc sample to the point k / count along the segment, giving count quads. With 64
// steps, sample 16 meets the point a quarter of the way along.
void GSArcLinePlane::strip3D(int count, bool projected) const {
    const GSCircle* circle = getPtrCircle();
    std::vector<GVector3> arc = arcSamples(circle, count);
    GVector3 from, to;
    walkEnds(from, to);
    auto along = [&](int k) { return from + (to - from) * (float(k) / float(count)); };
    // Replaces the arc samples by points on the rays from the centre through the segment points,
    // at radius distance. For a centre at the origin and radius 5, a segment point (0, 2, 0) gives
    // (0, 5, 0).
    if (projected)
        for (int k = 0; k <= count; ++k)
            arc[size_t(k)] = circle->getCircleCenter() +
                             unit(along(k) - circle->getCircleCenter()) * circle->getCircleRadius();
    glBegin(GL_QUADS);
    for (int k = 0; k < count; ++k) {
        vertex3(arc[size_t(k)]);
        vertex3(along(k));
        vertex3(along(k + 1));
        vertex3(arc[size_t(k) + 1]);
    }
    glEnd();
}

void GSArcLinePlane::render() const {
    // Fill types are filtered here only; render3D draws the unprojected strip whatever the type.
    if (!complete() || (fillType != 2 && fillType != 3)) return;
    setFaceColour(touMingDu);
    strip3D(64, fillType == 3);
}

void GSArcLinePlane::render3D(int mode) const {
    if (!complete()) return;
    setFaceColour(mode == 1 ? touMingDu : 1.0f);
    strip3D(modeSteps(mode), false);
}

void GSArcLinePlane::drawBoard() const {
    const std::vector<GPoint*>& arc = getPtrCircle()->getGPoints();
    const int n = int(arc.size());
    if (n < 2) return;
    GVector3 from, to;
    walkEnds(from, to);
    const GSSegLine* line = getPtrLine();
    // walkEnds returns unchanged copies of the end coordinates, so an exact comparison is enough
    // to recover its choice. The flat ends must be picked in the same order, or each vertex would
    // pair a board position with the wrong point in space.
    const bool fromSecond = from == line->getPoint2()->getCoord3();
    const GVector2 flatFrom = (fromSecond ? line->getPoint2() : line->getPoint1())->getCoord2();
    const GVector2 flatTo = (fromSecond ? line->getPoint1() : line->getPoint2())->getCoord2();
    auto segmentVertex = [&](int i) {
        // Spreads n points evenly over the segment to match the arc's list: with n = 5 the values
        // are 0, 0.25, 0.5, 0.75 and 1.
        const float t = float(i) / float(n - 1);
        boardVertex(flatFrom + (flatTo - flatFrom) * t, from + (to - from) * t);
    };
    glBegin(GL_QUADS);
    for (int i = 1; i < n; ++i) {
        cachedVertex(arc[size_t(i) - 1]);
        segmentVertex(i - 1);
        segmentVertex(i);
        cachedVertex(arc[size_t(i)]);
    }
    glEnd();
}

void GSArcLinePlane::renderSelect(bool keepDepth) const {
    if (!selected) return;
    getPtrCircle()->renderSelect(keepDepth);
    getPtrLine()->renderSelect(keepDepth);
}

// Inside the quadrilateral of the arc's ends and the segment's ends, but not inside the arc's own polygon.
int GSArcLinePlane::InPoint(const POINT& pt, GObj2DInPoint*, float) const {
    if (!complete()) return 0;
    const std::vector<GVector2> p = cachedFlat(getPtrCircle());
    const size_t n = p.size();
    if (n < 2) return 0;
    const GSSegLine* line = getPtrLine();
    const GVector3 s1 = line->getPoint1()->getCoord3(), s2 = line->getPoint2()->getCoord3();
    const GVector2 t1 = line->getPoint1()->getCoord2(), t2 = line->getPoint2()->getCoord2();
    const bool secondFirst = getPtrCircle()->getRightDirect().Dot(s2 - s1) >= 0;
    const GVector2 sa = secondFirst ? t2 : t1, sb = secondFirst ? t1 : t2;
    const GVector2 q = figcore::boardCursor(pt);
    // The four values go round the quadrilateral in one direction: arc start, near segment end,
    // far segment end, arc end and back along the chord.
    const float q1 = side(p[0], sa, q), q2 = side(sa, sb, q), q3 = side(sb, p[n - 1], q), q4 = side(p[n - 1], p[0], q);
    // The chord starts the tally because it closes the arc's polygon; the loop adds the remaining
    // edges. If one of the two signs never turns up, the cursor is inside that polygon or on its
    // border.
    bool anyPositive = q4 > 0, anyNegative = q4 < 0;
    for (size_t i = 1; i < n; ++i) {
        const float s = side(p[i - 1], p[i], q);
        anyPositive = anyPositive || s > 0;
        anyNegative = anyNegative || s < 0;
    }
    // The sign at the first side fixes which way round the quadrilateral must be. When it is
    // positive, a tally without negatives means the cursor is in the arc's own polygon, which is a
    // miss; otherwise the other three sides must not be negative. The second half mirrors this.
    if (q1 > 0) {
        if (!anyNegative) return 0;
        return (q1 >= 0 && q2 >= 0 && q3 >= 0 && q4 >= 0) ? 9 : 0;
    }
    if (!anyPositive) return 0;
    return (q1 <= 0 && q2 <= 0 && q3 <= 0 && q4 <= 0) ? 9 : 0;
}

void GSArcLinePlane::writeFile(void* file, int version) {
    GSPlane::writeFile(file, version);
    figstream::writeInt(file, fillType);
}

void GSArcLinePlane::readFile(void* file, int version) {
    GSPlane::readFile(file, version);
    figstream::readInt(file, fillType);
}

GShape* GSArcLinePlane::clone() const {
    return copyOf(this);
}

void GSArcLinePlane::deepCopy(GShape* target) const {
    GSPlane::deepCopy(target);
    if (auto* face = dynamic_cast<GSArcLinePlane*>(target)) face->fillType = fillType;
}

bool GSArcLinePlane::getRealtingSelected() const {
    return (getPtrCircle() && getPtrCircle()->getSelected()) || (getPtrLine() && getPtrLine()->getSelected());
}

void GSArcLinePlane::calNormal(GVector3& normal, float& d) {
    // Needs the circle alone, so the plane is available even before the segment is set.
    if (getPtrCircle()) circleUnit(getPtrCircle(), normal, d);
}

// ---- the strip between two arcs ----

GSArcArcPlane::GSArcArcPlane() {
    // Both slots take the same kind of figure, so their order only decides which arc supplies the
    // first vertex of each quad.
    roles[0] = &figcore::isCircleFigure;
    roles[1] = &figcore::isCircleFigure;
}

void GSArcArcPlane::setCircle1(GSCircle* circle) {
    setParent(0, circle);
}
GSCircle* GSArcArcPlane::getPtrCircle1() const {
    return parentAs<GSCircle>(0);
}
void GSArcArcPlane::setCircle2(GSCircle* circle) {
    setParent(1, circle);
}
GSCircle* GSArcArcPlane::getPtrCircle2() const {
    return parentAs<GSCircle>(1);
}

// Equal counts pair the samples by their share of each arc, not by angle: arcs of 3.2 and 1.6 with
// count 64 advance by 0.05 and 0.025 and still finish together.
void GSArcArcPlane::strip3D(int count) const {
    const std::vector<GVector3> a = arcSamples(getPtrCircle1(), count);
    const std::vector<GVector3> b = arcSamples(getPtrCircle2(), count);
    glBegin(GL_QUADS);
    for (size_t k = 0; k < size_t(count); ++k) {
        vertex3(a[k]);
        vertex3(b[k]);
        vertex3(b[k + 1]);
        vertex3(a[k + 1]);
    }
    glEnd();
}

void GSArcArcPlane::render() const {
    if (!complete()) return;
    setFaceColour(touMingDu);
    strip3D(64);
}

void GSArcArcPlane::render3D(int mode) const {
    if (!complete()) return;
    setFaceColour(mode == 1 ? touMingDu : 1.0f);
    strip3D(modeSteps(mode));
}

void GSArcArcPlane::drawBoard() const {
    const std::vector<GPoint*>& a = getPtrCircle1()->getGPoints();
    const std::vector<GPoint*>& b = getPtrCircle2()->getGPoints();
    // The stored lists may differ in length, and the surplus of the longer one is left out: 65 and
    // 33 points give 32 quads. Starting at 1 also means an empty list needs no special case.
    const size_t n = std::min(a.size(), b.size());
    glBegin(GL_QUADS);
    for (size_t i = 1; i < n; ++i) {
        cachedVertex(a[i - 1]);
        cachedVertex(b[i - 1]);
        cachedVertex(b[i]);
        cachedVertex(a[i]);
    }
    glEnd();
}

void GSArcArcPlane::renderSelect(bool keepDepth) const {
    if (!selected) return;
    getPtrCircle1()->renderSelect(keepDepth);
    getPtrCircle2()->renderSelect(keepDepth);
}

int GSArcArcPlane::InPoint(const POINT& pt, GObj2DInPoint*, float) const {
    if (!complete()) return 0;
    const std::vector<GVector2> a = cachedFlat(getPtrCircle1());
    const std::vector<GVector2> b = cachedFlat(getPtrCircle2());
    const size_t n = std::min(a.size(), b.size());
    const GVector2 q = figcore::boardCursor(pt);
    // Walks the same quads as drawBoard, with the corners taken in order round each one, so the
    // cursor hits what the board shows. A single matching quad is enough.
    for (size_t i = 1; i < n; ++i)
        if (sameSide(side(a[i - 1], b[i - 1], q), side(b[i - 1], b[i], q), side(b[i], a[i], q), side(a[i], a[i - 1], q)))
            return 9;
    return 0;
}

GShape* GSArcArcPlane::clone() const {
    return copyOf(this);
}

bool GSArcArcPlane::getRealtingSelected() const {
    return (getPtrCircle1() && getPtrCircle1()->getSelected()) || (getPtrCircle2() && getPtrCircle2()->getSelected());
}
