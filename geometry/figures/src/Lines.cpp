/*
 * Implements the straight lines of a page: a base with the drawing style, and a line through two
 * points that may be a full line, a ray or a segment. The two-point line keeps no position of its
 * own: updateData derives a screen segment from the points, which drawing and hit testing use, and
 * moving the line moves the points. A separate drawing object matches the kind and is rebuilt
 * whenever the kind is set. Lines and points refer to each other, so whichever is destroyed first
 * must unlink itself from the other.
 */
#include "figcore/Lines.h"

#include <numerant/Distance.h>
#include <numerant/Intersect.h>
#include <osgl/Wgl.h>

#include "figcore/FigureStream.h"
#include "figcore/GKLine.h"
#include "figcore/Points.h"
#include "figcore/Projection.h"
#include "LineKinds.h"

GSLine::GSLine() : lineType(0), lineWide(2), lineArrow(4), lineShowType(0) {}
GSLine::~GSLine() = default;

void GSLine::writeFile(void* file, int version) {
    GShape::writeFile(file, version);
    figstream::writeInt(file, lineType);
    figstream::writeInt(file, lineWide);
    figstream::writeInt(file, lineArrow);
    // Version 1 streams lack this field; after reading one, lineShowType keeps the value it had,
    // which is 0 in a new line and draws in the plain colour.
    if (version > 1) figstream::writeInt(file, lineShowType);
}

void GSLine::readFile(void* file, int version) {
    GShape::readFile(file, version);
    figstream::readInt(file, lineType);
    int32_t width = lineWide;
    figstream::readInt(file, width);
    setLineWide(width);
    figstream::readInt(file, lineArrow);
    if (version > 1) figstream::readInt(file, lineShowType);
}

void GSLine::saveRelating(void* file, int version) {
    GShape::saveRelating(file, version);
}

void GSLine::loadRelating(void* file, std::list<GShape*>& figures, int version) {
    GShape::loadRelating(file, figures, version);
}

GShape* GSLine::clone() const {
    auto* copy = new GSLine;
    deepCopy(copy);
    return copy;
}

void GSLine::deepCopy(GShape* target) const {
    GShape::deepCopy(target);
    auto* line = dynamic_cast<GSLine*>(target);
    if (!line) return;
    line->lineType = lineType;
    line->lineWide = lineWide;
    line->lineArrow = lineArrow;
    line->lineShowType = lineShowType;
}

GVector3 GSLine::getSnakeCoord3(float) const {
    return GVector3(0.0f, 0.0f, 0.0f);
}
void GSLine::setArrowSize(float) {}
float GSLine::getLength() const {
    return 1.0f;
}
float GSLine::getSquareLength() const {
    return 1.0f;
}
GSegment3 GSLine::getSegment3() const {
    return GSegment3();
}
GSegment2 GSLine::getSegment() const {
    return GSegment2();
}

// Flags the figures that depend on this line, not its end points. moveEnds uses it to hold them
// back once the line has moved.
void GSLine::setPointEnableChanged(bool enable) {
    for (GShape* dependent : dependents) dependent->setEnableChanged(enable);
}

namespace {

GKLine* makeKLine(int kind) {
    switch (kind) {
    case 0: return new GKStright;
    case 1: return new GKRay;
    default: return new GKSegment;
    }
}

// Takes the scroll offset off, so the segment is in the same coordinates as the mouse position
// given to InPoint.
GVector2 screenOf(const GSPoint* p) {
    return p->getCoord2() - getScallPosition();
}

}  // namespace

namespace figcore_detail {

float distanceByKind(int kind, const GVector2& p, const GSegment2& line, GObj2DInPoint* hit) {
    switch (kind) {
    case 0: return DistPoint2Line2(p, line, hit);
    case 1: return DistPoint2Ray2(p, line, hit);
    default: return DistPoint2Segment2(p, line, hit);
    }
}

// Only whether the two meet matters here; the details collected in result are dropped.
int intersectByKind(int kind, const GSegment2& line, const GSegment2& edge) {
    G2DObjIntersect result;
    switch (kind) {
    case 0: return IntrLine2Segment2(&line, &edge, &result);
    case 1: return IntrRay2Segment2(&line, &edge, &result);
    default: return IntrSegment2Segment2(&line, &edge, &result);
    }
}

}  // namespace figcore_detail

using namespace figcore_detail;

GSSegLine::GSSegLine()
    : point1(nullptr), point2(nullptr), kind(2), kline(new GKSegment), loadedArrowSize(30.0f) {
    screenSegment.origin = GVector2(0.0f, 0.0f);
    screenSegment.direction = GVector2(0.0f, 0.0f);
    screenSegment.length = 0.0f;
}

GSSegLine::~GSSegLine() {
    // The points outlive the line here, so each must drop it from its dependents. The reverse
    // case, a point going first, is handled by deleteParentRelating.
    delete kline;
    if (point1) point1->deleteRelatingShape(this);
    if (point2) point2->deleteRelatingShape(this);
}

GSPlumbPPLine::~GSPlumbPPLine() = default;

// Kinds outside 0 to 2 are refused with nothing changed. Otherwise the drawing object is replaced,
// even for the same kind, and gets back the arrow size, both ends and the current segment, which
// it would otherwise lose.
bool GSSegLine::setSegLineType(int newKind) {
    if (newKind < 0 || newKind > 2) return false;
    kind = newKind;
    const float arrowSize = kline->getArrowSize();
    delete kline;
    kline = makeKLine(kind);
    kline->setArrowSize(arrowSize);
    kline->setPoint1(point1);
    kline->setPoint2(point2);
    kline->updateData(screenSegment);
    return true;
}

// The drawing object holds the point as well, so both are set together. The point is not told
// about the line here; loadRelating does that itself.
void GSSegLine::setPoint1(GSPoint* point) {
    point1 = point;
    kline->setPoint1(point);
}

void GSSegLine::setPoint2(GSPoint* point) {
    point2 = point;
    kline->setPoint2(point);
}

void GSSegLine::updateData() {
    // With an end missing, the last computed segment stays as it was.
    if (!hasEnds()) return;
    screenSegment.setValue(screenOf(point1), screenOf(point2));
    kline->updateData(screenSegment);
    GShape::updateData();
}

void GSSegLine::render() const {
    if (!show || !intersectShow || !hasEnds()) return;
    glLineWidth(float(lineWide));
    if (lineShowType == 0) {
        glColor4f(colour.x, colour.y, colour.z, 1.0f);
        kline->render();
    } else {
        kline->renderPointColor();
    }
    // Values 0 to 3 draw an arrow; 4, the constructor's value, means none.
    if (lineArrow < 4) kline->renderArrow(lineArrow);
    if (snake) {
        glColor3f(0.0f, 1.0f, 0.0f);
        glLineWidth(float(lineWide + 4));
        kline->render();
    }
    // Drawn last, so the red of a selected line covers the green of a snake line. Both are four
    // wider than the line: the default width 2 becomes 6.
    if (selected) renderSelect(true);
}

void GSSegLine::renderSelect(bool) const {
    if (!hasEnds()) return;
    glColor3f(1.0f, 0.0f, 0.0f);
    glLineWidth(float(lineWide + 4));
    kline->render();
}

void GSSegLine::render3D(int) const {
    if (!show || !hasEnds()) return;
    glLineWidth(3.0f);
    glColor3f(colour.x, colour.y, colour.z);
    // Joins just the two end points, also when the kind is a full line or a ray.
    const GVector3 a = point1->getCoord3(), b = point2->getCoord3();
    glBegin(GL_LINES);
    glVertex3f(a.x, a.y, a.z);
    glVertex3f(b.x, b.y, b.z);
    glEnd();
}

// map picks the two coordinates of the view. The point (1, 2, 3) lands on (1, -3) in renderXZ, on
// (-3, 2) in renderYZ and on (1, 2) in renderXY.
void GSSegLine::renderSideView(GVector2 (*map)(const GVector3&)) const {
    if (!hasEnds()) return;
    glDisable(GL_LINE_STIPPLE);
    glLineWidth(3.0f);
    glColor3f(colour.x, colour.y, colour.z);
    const GVector2 a = map(point1->getCoord3()), b = map(point2->getCoord3());
    glBegin(GL_LINES);
    glVertex2f(a.x, a.y);
    glVertex2f(b.x, b.y);
    glEnd();
}

void GSSegLine::renderXZ() const {
    renderSideView([](const GVector3& p) { return GVector2(p.x, -p.z); });
}
void GSSegLine::renderYZ() const {
    renderSideView([](const GVector3& p) { return GVector2(-p.z, p.y); });
}
void GSSegLine::renderXY() const {
    renderSideView([](const GVector3& p) { return GVector2(p.x, p.y); });
}

int GSSegLine::InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const {
    if (!hasEnds() || kind < 0 || kind > 2) return 0;
    GObj2DInPoint unused;
    const GVector2 p(float(pt.x), float(pt.y));
    // hit may be null, in which case a local takes the details. The distance must be strictly
    // below the tolerance, and the answer 9 is the code that change and changeXZ wait for.
    return distanceByKind(kind, p, screenSegment, hit ? hit : &unused) < tolerance ? 9 : 0;
}

bool GSSegLine::IntersectRect(const RECT& r) const {
    if (!hasEnds()) return false;
    // Testing the ends first settles a line lying wholly inside the rectangle, which crosses none
    // of its edges. Past this point only a crossing can count.
    if (point1->IntersectRect(r) || point2->IntersectRect(r)) return true;
    // Ends that fall on the same screen spot give no direction to intersect with.
    if (screenSegment.direction.x == 0.0f && screenSegment.direction.y == 0.0f) return false;
    const GVector2 corners[4] = {{float(r.left), float(r.top)}, {float(r.right), float(r.top)},
                                 {float(r.right), float(r.bottom)}, {float(r.left), float(r.bottom)}};
    // The modulo closes the outline: the edge from corner 3 runs back to corner 0.
    for (int i = 0; i < 4; ++i)
        if (intersectByKind(kind, screenSegment, GSegment2(corners[i], corners[(i + 1) % 4]))) return true;
    return false;
}

RECT GSSegLine::getRect() const {
    if (!hasEnds()) return RECT{0, 0, 0, 0};
    // Uses the points' coordinates without the scroll offset that screenOf takes off, so this
    // rectangle and screenSegment differ by that offset.
    const GVector2 a = point1->getCoord2(), b = point2->getCoord2();
    using figcore::pixelOf;
    return RECT{pixelOf(std::min(a.x, b.x)), pixelOf(std::min(a.y, b.y)), pixelOf(std::max(a.x, b.x)),
                pixelOf(std::max(a.y, b.y))};
}

void GSSegLine::getCenter2(GVector2& min, GVector2& max) const {
    if (point1) point1->getCenter2(min, max);
    if (point2) point2->getCenter2(min, max);
}

void GSSegLine::getCenter3(GVector3& min, GVector3& max) const {
    if (point1) point1->getCenter3(min, max);
    if (point2) point2->getCenter3(min, max);
}

template <class Move>
void GSSegLine::moveEnds(Move move) {
    // One move per round: after it the line and its dependents have their flag cleared, and a
    // second call does nothing until refresh sets it again. All the moving and scaling methods
    // below go through here.
    if (!enableChanged || !hasEnds()) return;
    move(point1);
    move(point2);
    setPointEnableChanged(false);
    setEnableChanged(false);
}

void GSSegLine::changeXYZ(const GVector3& delta) {
    moveEnds([&](GSPoint* p) { p->changeXYZ(delta); });
}

void GSSegLine::change(const GVector2& delta, int code) {
    if (code == 9) moveEnds([&](GSPoint* p) { p->change(delta, code); });
}

void GSSegLine::changeXZ(const GVector2& delta, int code, int k) {
    if (code == 9) moveEnds([&](GSPoint* p) { p->changeXZ(delta, code, k); });
}

void GSSegLine::rotateAxis(const GMatrix3X3& rotation, const GVector3& centre) {
    moveEnds([&](GSPoint* p) { p->rotateAxis(rotation, centre); });
}

void GSSegLine::scaleAllAxis(float factor, const GVector3& centre) {
    moveEnds([&](GSPoint* p) { p->scaleAllAxis(factor, centre); });
}

void GSSegLine::scaleAxis(int axis, float factor, const GVector3& centre) {
    moveEnds([&](GSPoint* p) { p->scaleAxis(axis, factor, centre); });
}

void GSSegLine::deleteParentRelating(GShape* parent) {
    // Two separate tests, because both ends may be the same point and then both must be cleared.
    if (parent == point1) setPoint1(nullptr);
    if (parent == point2) setPoint2(nullptr);
}

void GSSegLine::writeFile(void* file, int version) {
    GSLine::writeFile(file, version);
    figstream::writeInt(file, kind);
    if (version > 1) figstream::writeFloat(file, kline->getArrowSize());
}

void GSSegLine::readFile(void* file, int version) {
    GSLine::readFile(file, version);
    int32_t stored = 2;
    figstream::readInt(file, stored);
    if (!setSegLineType(stored)) setSegLineType(2);  // a damaged kind reads as a segment
    float arrowSize = kline->getArrowSize();
    // Set after the kind, because the size belongs to the drawing object that setSegLineType has
    // just made.
    if (version > 1 && figstream::readFloat(file, arrowSize)) kline->setArrowSize(arrowSize);
}

void GSSegLine::saveRelating(void* file, int version) {
    GSLine::saveRelating(file, version);
    // 0 stands for a missing end, and pointById reads it back as none.
    figstream::writeInt(file, point1 ? point1->getId() : 0);
    figstream::writeInt(file, point2 ? point2->getId() : 0);
}

namespace {

// An end point id names a point or nothing: a figure of another kind leaves the end empty.
GSPoint* pointById(void* file, std::list<GShape*>& figures) {
    int32_t id = 0;
    if (!figstream::readInt(file, id) || id == 0) return nullptr;
    GShape* figure = GShape::findShape(id, figures);
    return figure && figure->maintype() == 1 ? dynamic_cast<GSPoint*>(figure) : nullptr;
}

}  // namespace

void GSSegLine::loadRelating(void* file, std::list<GShape*>& figures, int version) {
    GSLine::loadRelating(file, figures, version);
    // Two statements keep the ids in the order saveRelating wrote them.
    GSPoint* first = pointById(file, figures);
    GSPoint* second = pointById(file, figures);
    setPoint1(first);
    setPoint2(second);
    // The ends list the line as their dependent (a damaged stream may have left that out), so that
    // whichever goes first unlinks the other.
    for (GSPoint* end : {first, second})
        if (end) end->addRelatingShape(this);
    // The same kind again, to rebuild the drawing object over the ends just found.
    setSegLineType(kind);
}

GShape* GSSegLine::clone() const {
    auto* copy = new GSSegLine;
    deepCopy(copy);
    return copy;
}

void GSSegLine::deepCopy(GShape* target) const {
    GSLine::deepCopy(target);
    auto* line = dynamic_cast<GSSegLine*>(target);
    if (!line) return;
    line->screenSegment = screenSegment;
    // The end points are not copied: the clone has none until setRelating finds the clones of this
    // line's points.
    line->setSegLineType(kind);
    line->setArrowSize(kline->getArrowSize());
}

GShape* GSSegLine::setRelating(std::list<GShape*>& clones) const {
    GShape* copy = GShape::setRelating(clones);
    auto* line = dynamic_cast<GSSegLine*>(copy);
    if (!line) return copy;
    line->setPoint1(point1 ? dynamic_cast<GSPoint*>(findShape(point1->getId(), clones)) : nullptr);
    line->setPoint2(point2 ? dynamic_cast<GSPoint*>(findShape(point2->getId(), clones)) : nullptr);
    return copy;
}

// pushMemberOnce keeps a point shared by two lines from being listed twice.
void GSSegLine::pushMember(std::list<GShape*>& out, bool withHost) {
    GShape::pushMember(out, withHost);
    if (point1) figcore::pushMemberOnce(point1, out, withHost);
    if (point2) figcore::pushMemberOnce(point2, out, withHost);
}

// t runs from 0 at the first point to 1 at the second: with x going from 2 to 10, t = 0.25 gives
// 4. It is not clamped, so other values lie beyond the ends.
GVector3 GSSegLine::getSnakeCoord3(float t) const {
    if (!hasEnds()) return GVector3(0.0f, 0.0f, 0.0f);
    return point1->getCoord3() + (point2->getCoord3() - point1->getCoord3()) * t;
}

void GSSegLine::setArrowSize(float size) {
    kline->setArrowSize(size);
}

float GSSegLine::getLength() const {
    return hasEnds() ? (point2->getCoord3() - point1->getCoord3()).Length() : 0.0f;
}

// Saves the square root when lengths are only compared: ends at (0, 0, 0) and (3, 4, 0) give 25
// here and 5 from getLength. Both answer 0 when an end is missing.
float GSSegLine::getSquareLength() const {
    return hasEnds() ? (point2->getCoord3() - point1->getCoord3()).SquaredLength() : 0.0f;
}

GSegment3 GSSegLine::getSegment3() const {
    return hasEnds() ? GSegment3(point1->getCoord3(), point2->getCoord3()) : GSegment3();
}

GSConeLine::~GSConeLine() = default;
GSRelatingLine::~GSRelatingLine() = default;
