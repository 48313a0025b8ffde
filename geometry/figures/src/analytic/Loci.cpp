// Loci of points and segments and of measured values: the shown part, drawing, hit tests, moves, records.
#include "figcore/Loci.h"

#include <numerant/Distance.h>
#include <osgl/Wgl.h>

#include <algorithm>
#include <cmath>

#include "figcore/Constructions.h"
#include "figcore/FigureStream.h"
#include "figcore/Projection.h"

namespace {

// A null figure or one of another class gives null, so callers can pass the result of a lookup
// straight in and test only the returned pointer.
GSLinePoint* linePointOf(GShape* figure) { return dynamic_cast<GSLinePoint*>(figure); }

// The driving point tells its loci its parameter.
template <class Locus>
void follow(GShape* follower, float t) {
    if (auto* locus = dynamic_cast<Locus*>(follower)) locus->setValidPos(t);
}

// Runs once, during static initialization, as a side effect of giving the constant its value. Each
// number must be paired with the class its figures really have: with a wrong pairing the cast in
// follow gives null and the locus silently stops following its point.
const bool kRegistered = [] {
    figcore::setFollowerHook(67, follow<GSSpoorLine>);
    figcore::setFollowerHook(68, follow<GSSpoorPlane>);
    figcore::setFollowerHook(69, follow<GSCalSpoorLine>);
    return true;
}();

// Truncation toward zero of a shown count, kept within 0..n.
int countOf(float share, size_t n) {
    const float c = share * float(n);
    // Written as a negated comparison so that a NaN product also gives 0. The upper bound is
    // tested before the conversion, because turning a float too large for int into an int is
    // undefined. A share of 0.55 over 10 points gives 5.5 and so 5; a share of 1.2 gives 10.
    if (!(c > 0.0f)) return 0;
    return c >= float(n) ? int(n) : int(c);
}

}  // namespace

// ---- shared ----

template <class Base>
GSLocus<Base>::GSLocus(const GVector3& c) {
    (void)kRegistered;
    this->colour = c;
}

template <class Base>
GSLocus<Base>::~GSLocus() {
    points.clear();
    // The driving point keeps a pointer to this locus among its dependents, so it must be told
    // before the memory goes.
    if (bindPoint) bindPoint->deleteRelatingShape(this);
}

template <class Base>
void GSLocus<Base>::addVector(const GVector3& p) {
    points.push_back(p);
    // The count grows with the list, so a locus built point by point shows every new point until
    // showShare or a stored record sets another count.
    ++showCount;
}

// The point lists the locus as its dependent, so whichever goes first unlinks the other.
template <class Base>
void GSLocus<Base>::setPtrBindPoint(GShape* point) {
    GSLinePoint* driving = linePointOf(point);
    // Only a different point is unlinked here. The old one must drop the locus before bindPoint is
    // overwritten, since afterwards nothing leads back to it.
    if (bindPoint && bindPoint != driving) bindPoint->deleteRelatingShape(this);
    bindPoint = driving;
    if (bindPoint) bindPoint->addRelatingShape(this);
}

template <class Base>
GVector2 GSLocus<Base>::windowAt(size_t i) const {
    // Projects the stored space point and takes off the scroll position, which gives the
    // coordinates that mouse points and selection rectangles are compared with.
    return this->getPersCoord2(points[i]) - getScallPosition();
}

template <class Base>
void GSLocus<Base>::vertexAt(size_t i) const {
    const GVector2 q = windowAt(i);
    // x and y are already projected; z is the stored depth with its sign turned, so that depth
    // testing still orders loci drawn on the board.
    glVertex3f(q.x, q.y, -points[i].z);
}

template <class Base>
bool GSLocus<Base>::IntersectRect(const RECT& r) const {
    // Tests the stored points, not the segments between them, and takes no account of showCount.
    // The comparisons are strict: a point on the border is outside, and a rectangle with left
    // beyond right contains nothing.
    for (size_t i = 0; i < points.size(); ++i) {
        const GVector2 q = windowAt(i);
        if (float(r.left) < q.x && q.x < float(r.right) && float(r.top) < q.y && q.y < float(r.bottom)) return true;
    }
    return false;
}

template <class Base>
template <class Move>
void GSLocus<Base>::moveAll(Move move) {
    // The flag lets one move through: the first call shifts the points and clears it, and further
    // calls do nothing until it is set again. This keeps a locus that is reached by several routes
    // in one operation from moving twice. All the moves below go through here.
    if (!this->enableChanged) return;
    for (GVector3& p : points) move(p);
    this->setEnableChanged(false);
}

template <class Base>
void GSLocus<Base>::changeXYZ(const GVector3& d) {
    moveAll([&](GVector3& p) { p += d; });
}

template <class Base>
void GSLocus<Base>::change(const GVector2& d, int mode) {
    if (mode != 9) return;
    moveAll([&](GVector3& p) { p += GVector3(d.x, d.y, 0.0f); });
}

template <class Base>
void GSLocus<Base>::changeXZ(const GVector2& d, int mode, int) {
    if (mode != 9) return;
    GVector3 by;
    // Turns a drag in the window into a shift in space according to the projection type. For d =
    // (3, 1), type 1 gives (3, 0, -2), type 2 gives (3, 1, 0), and the default gives (4, 0,
    // -2.83), as the vertical part of the drag also feeds x there.
    switch (this->persType) {
    case 1: by = GVector3(d.x, 0.0f, -2.0f * d.y); break;
    case 2: by = GVector3(d.x, d.y, 0.0f); break;
    default: by = GVector3(d.x + d.y, 0.0f, -2.0f * std::sqrt(2.0f) * d.y); break;
    }
    moveAll([&](GVector3& p) { p += by; });
}

template <class Base>
void GSLocus<Base>::rotateAxis(const GMatrix3X3& m, const GVector3& c) {
    // The centre is subtracted before the matrix is applied and added back after it, so c itself
    // stays where it is.
    moveAll([&](GVector3& p) { p = m * (p - c) + c; });
}

template <class Base>
void GSLocus<Base>::scaleAllAxis(float k, const GVector3& c) {
    moveAll([&](GVector3& p) { p = (p - c) * k + c; });
}

template <class Base>
void GSLocus<Base>::scaleAxis(int axis, float k, const GVector3& c) {
    moveAll([&](GVector3& p) {
        // The full scaling is worked out first and then just one coordinate is taken from it. With
        // p = (4, 2, 0), c = (1, 1, 0), k = 2 and axis 1, q is (7, 3, 0) and p becomes (7, 2, 0).
        // An axis outside 1..3 leaves the points alone but still uses up the move flag.
        const GVector3 q = (p - c) * k + c;
        if (axis >= 1 && axis <= 3) p[axis - 1] = q[axis - 1];
    });
}

template <class Base>
void GSLocus<Base>::deleteParentRelating(GShape* parent) {
    // Called when the parent goes away, so the pointer is only forgotten; calling back into the
    // parent to unlink is not needed here.
    if (parent == bindPoint) bindPoint = nullptr;
    if (parent == this->host) this->host = nullptr;
}

template <class Base>
void GSLocus<Base>::saveRelating(void* file, int version) {
    Base::saveRelating(file, version);
    // An id of 0 stands for no driving point, and loadRelating reads it that way. The id follows
    // the base class's part of the record, so both methods must call the base first.
    figstream::writeInt(file, bindPoint ? bindPoint->getId() : 0);
}

template <class Base>
void GSLocus<Base>::loadRelating(void* file, std::list<GShape*>& figures, int version) {
    Base::loadRelating(file, figures, version);
    int32_t id = 0;
    if (!figstream::readInt(file, id) || id == 0) return;
    // A stored id of no point on a line leaves none; a found point lists the locus, so links run both ways.
    bindPoint = linePointOf(GShape::findShape(id, figures));
    if (bindPoint) bindPoint->addRelatingShape(this);
}

template <class Base>
GShape* GSLocus<Base>::setRelating(std::list<GShape*>& clones) const {
    GShape* copy = Base::setRelating(clones);
    auto* locus = dynamic_cast<GSLocus*>(copy);
    if (!locus || !bindPoint) return copy;
    // The copy is tied to the driving point's counterpart among the clones, not to the original
    // point. If that point was not cloned along, the copy is left without a driving point and the
    // original's links are untouched.
    locus->bindPoint = linePointOf(GShape::findShape(bindPoint->getId(), clones));
    if (locus->bindPoint) locus->bindPoint->addRelatingShape(locus);
    return copy;
}

template <class Base>
void GSLocus<Base>::writeModes(void* file) const {
    // The order of these four numbers and the colour is the file format: readModes must take them
    // in the same order, and a new field in one needs the same place in the other.
    for (int v : {showCount, bindVarType, directType, colorType}) figstream::writeInt(file, v);
    figstream::writeVector(file, color2);
}

template <class Base>
void GSLocus<Base>::readModes(void* file) {
    for (int* v : {&showCount, &bindVarType, &directType, &colorType}) figstream::readInt(file, *v);
    figstream::readVector(file, color2);
}

template <class Base>
void GSLocus<Base>::readPoints(void* file) {
    // Old points are dropped before anything is read, and a read that fails halfway empties the
    // list again. The caller therefore gets either the full stored list or none, not a list padded
    // with unread points.
    points.clear();
    int32_t n = 0;
    if (!figstream::readCount(file, n, 12)) return;
    points.resize(size_t(n));
    for (GVector3& p : points)
        if (!figstream::readVector(file, p)) return points.clear();
}

template <class Base>
void GSLocus<Base>::copyLocus(GSLocus* target) const {
    // Points and values are appended, not replaced, which is why clone passes a newly made object:
    // a target that already held points would keep them in front of the copied ones. bindPoint is
    // left out on purpose of the links, which setRelating restores among the clones.
    target->points.insert(target->points.end(), points.begin(), points.end());
    target->showCount = showCount;
    target->bindVarType = bindVarType;
    target->directType = directType;
    target->colorType = colorType;
    target->color2 = color2;
    target->values.insert(target->values.end(), values.begin(), values.end());
    target->validPos = validPos;
}

template <class Base>
void GSLocus<Base>::showShare(float t, size_t whole) {
    if (!follows()) {
        validPos = 1.0f;
        showCount = int(points.size());
        return;
    }
    validPos = t;
    // A locus that follows its point shows the part already passed, or with directType the part
    // still ahead. With whole = 40 and t = 0.25 that is 10 points, or 30 with directType. validPos
    // keeps t itself, since walkByValue compares it with the stored values.
    showCount = countOf(directType ? 1.0f - t : t, whole);
}

template <class Base>
void GSLocus<Base>::blendVertex(float v, bool selectedRed) const {
    // Without colour blending no colour is set, so the vertices keep whatever the current pass
    // chose. With blending, v = 0 gives the locus colour, v = 1 gives color2, and 0.25 mixes three
    // parts of the first with one of the second.
    if (!colorType) return;
    if (selectedRed && this->selected) return glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
    const GVector3 c = this->colour * (1.0f - v) + color2 * v;
    glColor4f(c.x, c.y, c.z, 1.0f);
}

template <class Base>
void GSLocus<Base>::walkByValue(unsigned mode, bool selectedRed) const {
    // The two lists can differ in length, for example when a record's values could not be read, so
    // only indices present in both are visited.
    const size_t n = std::min(points.size(), values.size());
    glBegin(GLenum(mode));
    for (size_t k = 0; k < n; ++k) {
        const size_t s = directType ? n - 1 - k : k;
        const float v = values[s];
        // Stops at the first value beyond validPos, which relies on the values rising along the
        // list. For values 0.25, 0.5, 0.75, 1 and validPos 0.5, the forward walk draws the first
        // two; with directType it starts at 1 and draws 1, 0.75 and 0.5.
        if (directType ? v < validPos : v > validPos) break;
        blendVertex(v, selectedRed);
        vertexAt(s);
    }
    glEnd();
}

template <class Base>
void GSLocus<Base>::walkByCount() const {
    const size_t n = points.size();
    // showCount may come straight from a file, so it is clamped before it is used as a loop bound.
    const int shown = std::clamp(showCount, 0, int(n));
    glBegin(GL_LINE_STRIP);
    for (int k = 0; k < shown; ++k) {
        const size_t s = walked(size_t(k));
        // Without stored values the colour share comes from the index. Of four points, the first
        // has share 0 going forward, while with directType the last has share 4/4 = 1, so each
        // direction begins at a pure colour.
        blendVertex(float(directType ? s + 1 : s) / float(n), true);
        vertexAt(s);
    }
    glEnd();
}

// Draws all the points in their own space coordinates, with no projection or scroll offset and
// regardless of showCount; the caller's view transformation has to place them.
template <class Base>
void GSLocus<Base>::renderPath3D(int width) const {
    if (!this->show) return;
    const GVector3 c = this->colour;
    glColor4f(c.x, c.y, c.z, 1.0f);
    glLineWidth(float(width));
    glBegin(GL_LINE_STRIP);
    for (const GVector3& p : points) glVertex3f(p.x, p.y, p.z);
    glEnd();
}

// The template bodies are in this source file, so these instantiations supply the code for other
// files. A locus on a further base class needs its own line here or it will not link.
template class GSLocus<GSLine>;
template class GSLocus<GSPlane>;

namespace {

// The count of stored points walked: the shown count within the list.
int shownWithin(int showCount, size_t n) { return std::clamp(showCount, 0, int(n)); }

void readValues(void* file, std::vector<float>& values, int32_t n) {
    // A short read leaves no values instead of a partly zeroed list; the locus line then falls
    // back to drawing by count.
    values.assign(size_t(n), 0.0f);
    for (float& v : values)
        if (!figstream::readFloat(file, v)) return values.clear();
}

// The three passes of a locus line: its colour and width, then hover and selection at width + 4.
template <class Draw>
void threePasses(const GSLine& line, bool snake, bool selected, Draw draw) {
    const GVector3 c = line.getColor();
    glColor4f(c.x, c.y, c.z, 1.0f);
    glLineWidth(float(line.getLineWide()));
    draw();
    // The passes are drawn over one another, so a line both hovered and selected ends up red. The
    // extra 4 in width lets the mark reach past the line's own edges.
    if (snake) {
        glColor3f(0.0f, 1.0f, 0.0f);
        glLineWidth(float(line.getLineWide() + 4));
        draw();
    }
    if (selected) {
        glColor3f(1.0f, 0.0f, 0.0f);
        glLineWidth(float(line.getLineWide() + 4));
        draw();
    }
}

// Segments between consecutive window points, beginning with a zero-length one at the first: 9 on the
// first within the tolerance, else 0.
template <class At>
int polylineHit(size_t n, At at, const POINT& pt, GObj2DInPoint* hit, float tolerance) {
    const GVector2 p(float(pt.x), float(pt.y));
    GObj2DInPoint record;
    GVector2 previous;
    for (size_t k = 0; k < n; ++k) {
        const GVector2 q = at(k);
        GSegment2 segment;
        // The zero-length first segment makes a locus of a single point hittable, as otherwise it
        // would have no segment to test.
        segment.setValue(k == 0 ? q : previous, q);
        if (DistPoint2Segment2(p, segment, &record) < tolerance) {
            // The caller's record is written only on a hit and may be null; on a miss it keeps its
            // former content.
            if (hit) *hit = record;
            return 9;
        }
        previous = q;
    }
    return 0;
}

}  // namespace

// ---- the locus line ----

GSSpoorLine::GSSpoorLine() : GSLocus<GSLine>(GVector3(1.0f, 0.0f, 0.0f)) {}

void GSSpoorLine::setValidPos(float t) { showShare(t, points.size()); }

void GSSpoorLine::renderold() const { walkByCount(); }

void GSSpoorLine::renderSpoorLine() const {
    // Loci from older records carry no values, so they are drawn by count instead.
    if (values.empty()) return renderold();
    walkByValue(GL_LINE_STRIP, true);
}

void GSSpoorLine::render() const {
    if (!show) return;
    threePasses(*this, snake, selected, [this] { renderSpoorLine(); });
}

void GSSpoorLine::render3D(int) const { renderPath3D(lineWide); }

int GSSpoorLine::InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const {
    // A negative count is raised to 0 before the conversion to size_t, where it would turn into a
    // huge number. One point past the shown count is included: with 40 points and a count of 10,
    // the first 11 along the walk are tested.
    const size_t n = std::min(points.size(), size_t(std::max(showCount, 0)) + 1);
    return polylineHit(n, [this](size_t k) { return windowAt(walked(k)); }, pt, hit, tolerance);
}

void GSSpoorLine::writeFile(void* file, int version) {
    GSLine::writeFile(file, version);
    const size_t n = points.size();
    figstream::writeInt(file, int32_t(n));
    for (const GVector3& p : points) figstream::writeVector(file, p);
    // Exactly one value per point, as the reader reads them; a locus without values (an old record)
    // gets the shares its count-based drawing shows.
    for (size_t i = 0; i < n; ++i) figstream::writeFloat(file, i < values.size() ? values[i] : float(i + 1) / float(n));
    figstream::writeFloat(file, validPos);
    writeModes(file);
}

void GSSpoorLine::readFile(void* file, int version) {
    GSLine::readFile(file, version);
    readPoints(file);
    values.clear();
    // Values and validPos exist only in records above version 37. For older ones the values stay
    // empty, which makes renderSpoorLine draw by count, and validPos keeps what it had. The number
    // of values is not stored, so the points must be read first.
    if (version > 37) {
        readValues(file, values, int32_t(points.size()));
        figstream::readFloat(file, validPos);
    }
    readModes(file);
}

GShape* GSSpoorLine::clone() const {
    auto* copy = new GSSpoorLine;
    deepCopy(copy);
    return copy;
}

void GSSpoorLine::deepCopy(GShape* target) const {
    GSLine::deepCopy(target);
    auto* locus = dynamic_cast<GSSpoorLine*>(target);
    if (!locus) return;
    copyLocus(locus);
}

// ---- the locus surface ----

GSSpoorPlane::GSSpoorPlane() : GSLocus<GSPlane>(GVector3(1.0f, 1.0f, 0.0f)) {}

// Twice the whole samples: an odd point left over is not counted.
void GSSpoorPlane::setValidPos(float t) { showShare(t, points.size() / 2 * 2); }

void GSSpoorPlane::renderSpoorPlane() const {
    // Set before the walk because blendVertex leaves the colour alone when blending is off.
    // Passing false for selectedRed keeps a selected surface in its own colours.
    glColor4f(colour.x, colour.y, colour.z, 1.0f);
    walkByValue(GL_TRIANGLE_STRIP, false);
}

void GSSpoorPlane::rulingLines(bool board) const {
    const size_t h = points.size() / 2;
    const size_t samples = std::min(h, size_t(shownWithin(showCount, points.size())) / 2);
    glBegin(GL_LINES);
    // Points 2j and 2j + 1 are the two ends of one ruling, and one ruling in ten is drawn. With
    // 100 points and a count of 60, h is 50 and samples is 30, so k takes 0, 10 and 20. An empty
    // list gives no samples, so the division by h is not reached.
    for (size_t k = 0; k < samples; k += 10) {
        const size_t j = directType ? h - 1 - k : k;
        if (board) {
            const float w = float(k) / float(h);
            const GVector3 c = colorType ? color2 * (1.0f - w) + colour * w : colour;
            glColor4f(c.x, c.y, c.z, touMingDu);
            vertexAt(2 * j);
            vertexAt(2 * j + 1);
        } else {
            glVertex3f(points[2 * j].x, points[2 * j].y, points[2 * j].z);
            glVertex3f(points[2 * j + 1].x, points[2 * j + 1].y, points[2 * j + 1].z);
        }
    }
    glEnd();
}

void GSSpoorPlane::renderSpoorGrid() const { rulingLines(true); }

void GSSpoorPlane::render() const {
    if (show) renderSpoorPlane();
}

void GSSpoorPlane::render_ColorLock(const GVector3&, bool keepDepth) const {
    if (!show || !intersectShow) return;
    // The grid is drawn with depth testing off so that it shows even where other figures lie in
    // front. The filled surface always follows below, with depth testing back on.
    if (planeShowType == 4) {
        glDisable(GL_DEPTH_TEST);
        glLineWidth(2.0f);
        renderSpoorGrid();
        glEnable(GL_DEPTH_TEST);
    } else if (!keepDepth) {
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(2.0f, 1.0f);
        renderSpoorPlane();
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // The offset pushes the fill slightly back in depth, so lines lying in the surface are not
    // broken up by it. All paths that draw leave depth testing on and the fill offset off.
    glPolygonOffset(2.0f, 1.0f);
    renderSpoorPlane();
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void GSSpoorPlane::render3D(int mode) const {
    if (!show) return;
    glColor4f(colour.x, colour.y, colour.z, 1.0f);
    if (mode == 2) return rulingLines(false);
    const int shown = shownWithin(showCount, points.size());
    glBegin(GL_TRIANGLE_STRIP);
    for (int k = 0; k < shown; ++k) {
        const GVector3& p = points[walked(size_t(k))];
        glVertex3f(p.x, p.y, p.z);
    }
    glEnd();
}

int GSSpoorPlane::InPoint(const POINT& pt, GObj2DInPoint*, float) const {
    const GVector2 p(float(pt.x), float(pt.y));
    // Walks the triangles of the strip, each made of three consecutive points, so fewer than three
    // points cannot be hit. The whole surface is tested, not just its shown part, and the hit
    // record is left unwritten.
    for (size_t i = 2; i < points.size(); ++i)
        if (PointinTriangle2(windowAt(i - 2), windowAt(i - 1), windowAt(i), p)) return 9;
    return 0;
}

void GSSpoorPlane::writeFile(void* file, int version) {
    GSPlane::writeFile(file, version);
    figstream::writeInt(file, int32_t(points.size()));
    for (const GVector3& p : points) figstream::writeVector(file, p);
    // The values have a count of their own here, unlike in the locus line's record, so readFile
    // must read that count before them.
    figstream::writeInt(file, int32_t(values.size()));
    for (float v : values) figstream::writeFloat(file, v);
    figstream::writeFloat(file, validPos);
    writeModes(file);
}

void GSSpoorPlane::readFile(void* file, int version) {
    GSPlane::readFile(file, version);
    readPoints(file);
    values.clear();
    if (version > 37) {
        int32_t m = 0;
        if (figstream::readCount(file, m, 4)) readValues(file, values, m);
        figstream::readFloat(file, validPos);
    }
    readModes(file);
}

GShape* GSSpoorPlane::clone() const {
    auto* copy = new GSSpoorPlane;
    deepCopy(copy);
    return copy;
}

void GSSpoorPlane::deepCopy(GShape* target) const {
    GSPlane::deepCopy(target);
    auto* locus = dynamic_cast<GSSpoorPlane*>(target);
    if (!locus) return;
    copyLocus(locus);
}

// ---- the measured-value locus ----

GSCalSpoorLine::GSCalSpoorLine() : GSLocus<GSLine>(GVector3(1.0f, 0.0f, 0.0f)) {}

void GSCalSpoorLine::setValidPos(float t) {
    const size_t n = points.size();
    if (t < startValue) {
        // Here t is a measured value, not a share from 0 to 1, and it is mapped through startValue
        // and endValue. With limits 2 and 6, t = 3 gives c = 0.25, which of 40 points shows 10, or
        // 30 with directType. The two comparisons ensure that the divisor is positive.
        showCount = 0;
    } else if (t < endValue && follows()) {
        const float c = (t - startValue) / (endValue - startValue);
        showCount = countOf(directType ? 1.0f - c : c, n);
    } else {
        showCount = int(n);
    }
}

void GSCalSpoorLine::renderSpoorLine() const { walkByCount(); }

void GSCalSpoorLine::render() const {
    if (!show) return;
    threePasses(*this, snake, selected, [this] { renderSpoorLine(); });
}

void GSCalSpoorLine::render3D(int) const { renderPath3D(lineWide); }

int GSCalSpoorLine::InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const {
    // Tests every stored point in list order, whether or not it is currently shown, which differs
    // from the plain locus line.
    return polylineHit(points.size(), [this](size_t k) { return windowAt(k); }, pt, hit, tolerance);
}

void GSCalSpoorLine::writeFile(void* file, int version) {
    GSLine::writeFile(file, version);
    figstream::writeInt(file, int32_t(points.size()));
    for (const GVector3& p : points) figstream::writeVector(file, p);
    // This record has neither per-point values nor validPos, since drawing goes by count alone;
    // the two limits come last and are read back in that order.
    writeModes(file);
    figstream::writeFloat(file, startValue);
    figstream::writeFloat(file, endValue);
}

void GSCalSpoorLine::readFile(void* file, int version) {
    GSLine::readFile(file, version);
    readPoints(file);
    readModes(file);
    figstream::readFloat(file, startValue);
    figstream::readFloat(file, endValue);
}

GShape* GSCalSpoorLine::clone() const {
    auto* copy = new GSCalSpoorLine;
    deepCopy(copy);
    return copy;
}

void GSCalSpoorLine::deepCopy(GShape* target) const {
    GSLine::deepCopy(target);
    auto* locus = dynamic_cast<GSCalSpoorLine*>(target);
    if (!locus) return;
    copyLocus(locus);
    locus->startValue = startValue;
    locus->endValue = endValue;
}
