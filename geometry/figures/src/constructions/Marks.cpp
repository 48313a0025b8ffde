/*
 * Draws, hit-tests, resizes and stores marks on figures: an arc or a right-angle corner at a
 * vertex, and short strokes across a line. The angle marks derive everything from angleFrame, then
 * map their points to the screen with markVertex; the stroke mark works from strokes in 2D.
 * Drawing and hit testing share these helpers and compute from the current parents on each call,
 * so they agree without a cache. An angle mark and its label point at each other, and that link
 * should change only through setFlagLabel.
 */
#include "figcore/Marks.h"

#include <numerant/Distance.h>
#include <osgl/Wgl.h>

#include <algorithm>
#include <cmath>

#include "Helpers.h"
#include "RelationWalk.h"
#include "figcore/Annotations.h"
#include "figcore/FigureStream.h"
#include "figcore/Projection.h"

using namespace figcore_detail;

// ---- the angle mark base ----

GSFlagLine::GSFlagLine()
    : flagSize(50.0f),
      flagAffect(10.0f),
      lineWide(2),
      flagLabel(nullptr),
      showPlane(1),
      showPlaneType(0),
      planeColor1(0.8f, 0.8f, 0.8f),
      planeColor2(0.0f, 1.0f, 0.0f) {
    colour = GVector3(0.0f, 0.0f, 0.0f);
}

GSFlagLine::~GSFlagLine() {
    // The label may have passed to another mark by now, so its back pointer is cleared only if it
    // still names this one.
    if (flagLabel && flagLabel->setFalgParentShape() == this) flagLabel->setFalgParentShape(nullptr);
}

// One label a mark, one mark a label: the label or mark the new link replaces forgets it, so neither side
// keeps a pointer the other's going would not clear (a stream can name one label for two marks).
void GSFlagLine::setFlagLabel(GSFlagTxt* label) {
    if (flagLabel && flagLabel != label && flagLabel->setFalgParentShape() == this)
        flagLabel->setFalgParentShape(nullptr);
    // Called without an argument, setFalgParentShape returns the mark the label belongs to now.
    auto* before = label ? dynamic_cast<GSFlagLine*>(label->setFalgParentShape()) : nullptr;
    if (before && before != this && before->flagLabel == label) before->flagLabel = nullptr;
    flagLabel = label;
    if (label) label->setFalgParentShape(this);
}

// Builds the frame the angle marks share: the vertex from point 0, unit arms towards points 1 and
// 2, their normal and the angle between them, 0 to pi. It returns false, with f unfilled, when a
// parent is missing.
bool GSFlagLine::angleFrame(AngleFrame& f) const {
    if (!hasParents()) return false;
    f.vertex = getPoint0()->getCoord3();
    f.u = unit(getPoint1()->getCoord3() - f.vertex);
    f.w = unit(getPoint2()->getCoord3() - f.vertex);
    f.n = unit(f.u.Cross(f.w));
    f.theta = clampedAcos(f.u.Dot(f.w));
    // Makes a positive turn about n lead from u to w. For u = (1, 0, 0) and w = (0, 1, 0), a turn
    // that lands on w gives a dot product of 1 and nothing changes; one that lands on -w gives -1,
    // and swapping the arms makes the same turn sweep the angle between them.
    if (turned(f.u, f.n, f.theta).Dot(f.w) < 0.999f) std::swap(f.u, f.w);
    return true;
}

GVector3 GSFlagLine::markVertex(const GVector3& p) const {
    // x and y become screen positions without the getScallPosition offset, while z is kept from
    // the space point as depth.
    const GVector2 q = getPersCoord2(p) - getScallPosition();
    return GVector3(q.x, q.y, p.z);
}

namespace {

// A stored stroke width, held to the widths a line keeps.
void readLineWidth(void* file, int& width) {
    int32_t stored = width;
    figstream::readInt(file, stored);
    width = figcore::drawableLineWidth(stored);
}

// Marks have no hover highlight: red and 4 wider when selected, else their colour and width.
void applyMarkStroke(bool selected, const GVector3& colour, int lineWide) {
    if (selected) {
        glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
        // A mark of width 2 is drawn 6 wide while selected.
        glLineWidth(float(lineWide + 4));
    } else {
        glColor4f(colour.x, colour.y, colour.z, 1.0f);
        glLineWidth(float(lineWide));
    }
}

}  // namespace

void GSFlagLine::applyStroke() const {
    applyMarkStroke(selected, colour, lineWide);
}

// The base mark has no area to fill; the arc and right-angle marks override this.
void GSFlagLine::renderFlagPlane() const {}

GVector2 GSFlagLine::getFlagCoord2() const {
    AngleFrame f;
    if (!angleFrame(f)) return GVector2(0.0f, 0.0f);
    const GVector3 b = turned(f.u, f.n, f.theta * 0.5f);
    // Half the angle turned from u gives the bisector. With the default sizes the label's anchor
    // lies 50 + 10 = 60 from the vertex, just beyond the mark.
    return getPersCoord2(f.vertex + b * flagSize + b * flagAffect);
}

void GSFlagLine::reCalLabelPosition() {
    if (!flagLabel || !hasParents()) return;
    const RECT r = flagLabel->getRect();
    const int w = r.right - r.left, h = r.bottom - r.top;
    const GVector2 anchor = getFlagCoord2();
    // Keeps the label's size and centres it on the anchor: a 40 by 20 label at (100, 60) gets its
    // corner at (80, 50).
    flagLabel->setRect(figcore::labelRect(anchor.x - float(w) * 0.5f, anchor.y - float(h) * 0.5f, w, h));
}

void GSFlagLine::updateData() {
    reCalLabelPosition();
}

void GSFlagLine::change(const GVector2& delta, int) {
    AngleFrame f;
    if (!enableChanged || !angleFrame(f)) return;
    const GVector3 b = turned(f.u, f.n, f.theta * 0.5f);
    // The vector on screen from the vertex to the mark's point on the bisector; the drag is added
    // to this.
    GVector2 l = getPersCoord2(f.vertex + b * flagSize) - getPoint0()->getCoord2();
    const GVector2 m = unit(l);
    l += delta;
    // Keeps only the part along the bisector. With m = (1, 0), a vector of (50, 0) and a drag of
    // (10, 5), the sum (60, 5) becomes (60, 0) and the size 60.
    l = m * l.Dot(m);
    // The limits keep the mark from shrinking into the vertex or growing without bound.
    flagSize = std::clamp(l.Length(), 10.0f, 300.0f);
    // The label's anchor depends on flagSize, so it has to be placed again after the size changes.
    updateData();
    setEnableChanged(false);
}

void GSFlagLine::changeXZ(const GVector2& delta, int code, int) {
    change(delta, code);
}

void GSFlagLine::deleteParentRelating(GShape* parent) {
    Linked::deleteParentRelating(parent);
    if (parent && parent == flagLabel) setFlagLabel(nullptr);  // the label forgets the mark too
}

void GSFlagLine::getSelectedRelatingShape(std::list<GShape*>& out) {
    GShape::getSelectedRelatingShape(out);
    // The label goes along with a selected mark, but is added only if the list does not hold it
    // yet.
    if (flagLabel && !contains(out, static_cast<GShape*>(flagLabel))) out.push_back(flagLabel);
}

void GSFlagLine::writeFile(void* file, int version) {
    GShape::writeFile(file, version);
    figstream::writeFloat(file, flagSize);
    figstream::writeFloat(file, flagAffect);
    figstream::writeInt(file, lineWide);
    // Streams below version 32 end here, without the fill settings; readFile must stop at the same
    // place or everything after it is read out of step.
    if (version < 32) return;
    figstream::writeInt(file, showPlane);
    figstream::writeInt(file, showPlaneType);
    figstream::writeVector(file, planeColor1);
    figstream::writeVector(file, planeColor2);
}

void GSFlagLine::readFile(void* file, int version) {
    GShape::readFile(file, version);
    figstream::readFloat(file, flagSize);
    figstream::readFloat(file, flagAffect);
    readLineWidth(file, lineWide);
    // For an older stream the fill settings keep the values the mark already has, such as those
    // from its constructor.
    if (version < 32) return;
    figstream::readInt(file, showPlane);
    figstream::readInt(file, showPlaneType);
    figstream::readVector(file, planeColor1);
    figstream::readVector(file, planeColor2);
}

// The label's id comes between the base relations and the three points.
void GSFlagLine::saveRelating(void* file, int version) {
    GShape::saveRelating(file, version);
    figstream::writeInt(file, flagLabel ? flagLabel->getId() : 0);
    figcore::writeParentIds(file, parents.data(), 3);
}

void GSFlagLine::loadRelating(void* file, std::list<GShape*>& figures, int version) {
    GShape::loadRelating(file, figures, version);
    int32_t labelId = 0;
    if (!figstream::readInt(file, labelId)) return;
    // An id that belongs to something other than a GSFlagTxt casts to null, which leaves the mark
    // without a label.
    if (labelId != 0) setFlagLabel(dynamic_cast<GSFlagTxt*>(findShape(labelId, figures)));
    // Each slot consumes its id even if an earlier parent was missing or refused, so the stream
    // stays aligned.
    for (int i = 0; i < 3; ++i) setParent(i, figcore::readParent(file, figures, roles[size_t(i)], this));
}

GShape* GSFlagLine::clone() const {
    return copyOf(this);
}

// The label is left out on purpose: it can belong to one mark only, so sharing the pointer would
// take it from the original. setRelating gives the copy its own.
void GSFlagLine::deepCopy(GShape* target) const {
    GShape::deepCopy(target);
    auto* mark = dynamic_cast<GSFlagLine*>(target);
    if (!mark) return;
    mark->flagSize = flagSize;
    mark->flagAffect = flagAffect;
    mark->lineWide = lineWide;
    mark->showPlane = showPlane;
    mark->showPlaneType = showPlaneType;
    mark->planeColor1 = planeColor1;
    mark->planeColor2 = planeColor2;
}

GShape* GSFlagLine::setRelating(std::list<GShape*>& clones) const {
    GShape* copy = Linked::setRelating(clones);
    auto* mark = dynamic_cast<GSFlagLine*>(copy);
    // Looks among the clones for one carrying the original label's id, so this must run while they
    // still have those ids. If the label was not cloned, the copy has none.
    if (mark && flagLabel) mark->setFlagLabel(dynamic_cast<GSFlagTxt*>(findShape(flagLabel->getId(), clones)));
    return copy;
}

void GSFlagLine::pushMember(std::list<GShape*>& out, bool withHost) {
    GShape::pushMember(out, withHost);
    if (flagLabel) figcore::pushMemberOnce(flagLabel, out, withHost);
    for (GShape* point : parents)
        if (point) figcore::pushMemberOnce(point, out, withHost);
}

// ---- the arc mark ----

bool GSArcFlagLine::arcPoints(GVector3 (&points)[kArcVertices]) const {
    AngleFrame f;
    if (!angleFrame(f)) return false;
    // Vertex i lies i/32 of the way from u to w, so reaching w takes 33 vertices; the factor and
    // kArcVertices must change together. For an angle of 90 degrees each step is 2.8125 degrees.
    // One matrix serves all steps, which saves the trigonometry per vertex.
    const GMatrix3X3 step = turnMatrix(f.n, f.theta * 0.03125f);
    GVector3 a = f.u * flagSize;
    for (GVector3& p : points) {
        p = f.vertex + a;
        a = step * a;
    }
    return true;
}

void GSArcFlagLine::render() const {
    GVector3 arc[kArcVertices];
    if (!show || !intersectShow || !arcPoints(arc)) return;
    applyStroke();
    glBegin(GL_LINE_STRIP);
    for (const GVector3& p : arc) {
        const GVector3 v = markVertex(p);
        glVertex3f(v.x, v.y, v.z);
    }
    glEnd();
}

void GSArcFlagLine::renderFlagPlane() const {
    GVector3 arc[kArcVertices];
    if (!show || !intersectShow || !showPlane || !arcPoints(arc)) return;
    applyStroke();
    const GVector3 vertex = markVertex(getPoint0()->getCoord3());
    // The fan's centre takes its depth from the first arc point instead of from the vertex itself.
    const float depth = markVertex(arc[0]).z;
    glBegin(GL_TRIANGLE_FAN);
    // Replaces the colour applyStroke set, so the fill keeps its own colour even when the mark is
    // selected.
    glColor4f(planeColor1.x, planeColor1.y, planeColor1.z, 1.0f);
    glVertex3f(vertex.x, vertex.y, depth);
    // With a nonzero showPlaneType the arc vertices get the second colour, and under smooth
    // shading the fill fades from the vertex outwards. With 0 the first colour stays in force for
    // the whole fan.
    if (showPlaneType) glColor4f(planeColor2.x, planeColor2.y, planeColor2.z, 1.0f);
    for (const GVector3& p : arc) {
        const GVector3 v = markVertex(p);
        glVertex3f(v.x, v.y, v.z);
    }
    glEnd();
}

namespace {

// 9 when the cursor lies within the tolerance of one of the chords between consecutive points.
int hitChords(const POINT& pt, const GVector2* points, int count, GObj2DInPoint* hit, float tolerance) {
    const GVector2 cursor(float(pt.x), float(pt.y));
    // Takes the distance result when the caller passes no hit record.
    GObj2DInPoint local;
    for (int i = 0; i + 1 < count; ++i)
        if (DistPoint2Segment2(cursor, GSegment2(points[i], points[i + 1]), hit ? hit : &local) < tolerance)
            return 9;
    return 0;
}

}  // namespace

int GSArcFlagLine::InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const {
    GVector3 arc[kArcVertices];
    if (!arcPoints(arc)) return 0;
    GVector2 flat[kArcVertices];
    for (int i = 0; i < kArcVertices; ++i) {
        // Tests the same projected points render draws, so pt must also be without the
        // getScallPosition offset.
        const GVector3 v = markVertex(arc[i]);
        flat[i] = GVector2(v.x, v.y);
    }
    return hitChords(pt, flat, kArcVertices, hit, tolerance);
}

GShape* GSArcFlagLine::clone() const {
    return copyOf(this);
}

// ---- the right-angle mark ----

bool GSPlumbFlagLine::corner(GVector3& vertex, GVector3& footU, GVector3& cornerC, GVector3& footW) const {
    AngleFrame f;
    if (!angleFrame(f)) return false;
    // The corner lies flagSize along the bisector. At a right angle its foot on each arm is
    // flagSize times half the root of 2 from the vertex: a size of 50 gives 35.36, a square with a
    // diagonal of 50. Other angles use the same lengths but give no square.
    const float foot = flagSize * std::sqrt(2.0f) * 0.5f;
    vertex = f.vertex;
    cornerC = f.vertex + turned(f.u, f.n, f.theta * 0.5f) * flagSize;
    footU = f.vertex + f.u * foot;
    footW = f.vertex + f.w * foot;
    return true;
}

void GSPlumbFlagLine::render() const {
    GVector3 v, u, c, w;
    if (!show || !intersectShow || !corner(v, u, c, w)) return;
    applyStroke();
    glBegin(GL_LINE_STRIP);
    // Draws just the two outer sides, from one arm through the corner to the other; the arms
    // themselves close the shape.
    for (const GVector3& p : {u, c, w}) {
        const GVector3 q = markVertex(p);
        glVertex3f(q.x, q.y, q.z);
    }
    glEnd();
}

void GSPlumbFlagLine::renderFlagPlane() const {
    GVector3 v, u, c, w;
    if (!show || !intersectShow || !showPlane || !corner(v, u, c, w)) return;
    applyStroke();
    glColor4f(planeColor1.x, planeColor1.y, planeColor1.z, 1.0f);
    glBegin(GL_QUADS);
    // The order goes around the outline. Swapping neighbours would make the quad cross itself.
    for (const GVector3& p : {v, u, c, w}) {
        const GVector3 q = markVertex(p);
        glVertex3f(q.x, q.y, q.z);
    }
    glEnd();
}

int GSPlumbFlagLine::InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const {
    GVector3 v, u, c, w;
    if (!corner(v, u, c, w)) return 0;
    auto flat = [this](const GVector3& p) {
        const GVector3 q = markVertex(p);
        return GVector2(q.x, q.y);
    };
    // The same two sides render draws, each tested as a chord of its own.
    const GVector2 uc[2] = {flat(u), flat(c)}, wc[2] = {flat(w), flat(c)};
    return hitChords(pt, uc, 2, hit, tolerance) ? 9 : hitChords(pt, wc, 2, hit, tolerance);
}

GShape* GSPlumbFlagLine::clone() const {
    return copyOf(this);
}

// ---- the division mark ----

GSDenLine::GSDenLine() : flagSize(20.0f), lineWide(1), tickSpacing(8.0f), numLine(1) {
    colour = GVector3(0.0f, 0.0f, 0.0f);
    roles[0] = figcore::isSegLine;
}

// Fills the first numLine strokes and returns how many there are. A missing line or end, or a
// numLine outside 1 to 3, gives 0, so nothing is drawn or hit and the table below is never indexed
// out of range.
int GSDenLine::strokes(Stroke (&out)[3]) const {
    const GSSegLine* line = getLine();
    if (!line || !line->getPoint1() || !line->getPoint2() || numLine < 1 || numLine > 3) return 0;
    const GVector2 a = line->getPoint1()->getCoord2() - getScallPosition();
    const GVector2 b = line->getPoint2()->getCoord2() - getScallPosition();
    const GVector2 e = unit(b - a);
    const GVector2 g = (a + b) * 0.5f;
    // This is half a stroke, laid off to both sides of the line: a flagSize of 20 makes strokes 40
    // long.
    const GVector2 m = e.Perp() * flagSize;
    const GVector2 gap = e * tickSpacing;
    // Row numLine - 1 holds the centres. With a spacing of 8, one stroke sits at the midpoint, two
    // sit 8 to either side of it and so 16 apart, and three sit at the midpoint and 8 to either
    // side.
    const GVector2 centres[3][3] = {{g}, {g - gap, g + gap}, {g, g - gap, g + gap}};
    for (int i = 0; i < numLine; ++i) {
        const GVector2 c = centres[numLine - 1][i];
        out[i] = Stroke{c + m, c - m};
    }
    return numLine;
}

void GSDenLine::render() const {
    Stroke lines[3];
    const int count = strokes(lines);
    if (count == 0) return;
    applyMarkStroke(selected, colour, lineWide);
    glBegin(GL_LINES);
    // Only the first count entries were filled by strokes, so the loop must not run over the whole
    // array.
    for (int i = 0; i < count; ++i) {
        glVertex2f(lines[i].from.x, lines[i].from.y);
        glVertex2f(lines[i].to.x, lines[i].to.y);
    }
    glEnd();
}

int GSDenLine::InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const {
    Stroke lines[3];
    const int count = strokes(lines);
    for (int i = 0; i < count; ++i) {
        const GVector2 ends[2] = {lines[i].from, lines[i].to};
        if (hitChords(pt, ends, 2, hit, tolerance)) return 9;
    }
    return 0;
}

void GSDenLine::change(const GVector2& delta, int) {
    const GSSegLine* line = getLine();
    if (!enableChanged || !line || !line->getPoint1() || !line->getPoint2()) return;
    const GVector2 e = unit(line->getPoint2()->getCoord2() - line->getPoint1()->getCoord2());
    // Only the part of the drag across the line counts. A size of 20 with -18 across it would give
    // 2 and is held at 5; there is no upper limit.
    flagSize = std::max(flagSize + delta.Dot(e.Perp()), 5.0f);
    setEnableChanged(false);
}

void GSDenLine::changeXZ(const GVector2& delta, int code, int) {
    change(delta, code);
}

void GSDenLine::writeFile(void* file, int version) {
    GShape::writeFile(file, version);
    figstream::writeFloat(file, flagSize);
    figstream::writeFloat(file, tickSpacing);
    figstream::writeInt(file, lineWide);
    figstream::writeInt(file, numLine);
}

void GSDenLine::readFile(void* file, int version) {
    GShape::readFile(file, version);
    figstream::readFloat(file, flagSize);
    figstream::readFloat(file, tickSpacing);
    readLineWidth(file, lineWide);
    // The count is stored as read, because strokes checks its range at every use.
    figstream::readInt(file, numLine);
}

GShape* GSDenLine::clone() const {
    return copyOf(this);
}

void GSDenLine::deepCopy(GShape* target) const {
    GShape::deepCopy(target);
    auto* mark = dynamic_cast<GSDenLine*>(target);
    if (!mark) return;
    mark->flagSize = flagSize;
    mark->lineWide = lineWide;
    mark->tickSpacing = tickSpacing;
    mark->numLine = numLine;
}
