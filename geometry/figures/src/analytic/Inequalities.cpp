// The inequality kinds: bounds from expressions, discs, brackets, shading, labels, hit parts, drags.
#include <numerant/Distance.h>
#include <osgl/Wgl.h>

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "AnalyticKit.h"
#include "figcore/Inequalities.h"
#include "figcore/ParamBinding.h"
#include "render/ConvexFill.h"

using figcore_analytic::truncated;

namespace {

// The unit circle in one-degree steps, shared by every disc and ring.
struct Rim {
    // Cosines and sines by degree; index 90 holds about 0 and 1.
    float c[360], s[360];
    Rim() {
        for (int k = 0; k < 360; ++k) {
            c[k] = std::cos(float(k) * 3.1415926f / 180.0f);
            s[k] = std::sin(float(k) * 3.1415926f / 180.0f);
        }
    }
};

using RimVertices = std::array<GLfloat, 2 * 360>;

RimVertices rimAt(const GVector2& p, float radius) {
    // Built at the first call and kept, so later discs and rings need only a multiplication and an
    // addition per coordinate.
    static const Rim rim;
    RimVertices vertices;
    for (int k = 0; k < 360; ++k) {
        // Coordinates alternate x, y as the vertex array expects: around (10,20) with radius 5,
        // k=90 fills places 180 and 181 with about 10 and 25.
        vertices[size_t(2 * k)] = p.x + radius * rim.c[k];
        vertices[size_t(2 * k + 1)] = p.y + radius * rim.s[k];
    }
    return vertices;
}

// The disc over the 360 rim vertices: the pixels of a fan without a centre vertex.
void disc(const GVector2& p, float radius) {
    const RimVertices vertices = rimAt(p, radius);
    figcore_render::fillConvex(vertices.data(), 0, 360);
}

// The ring: a closed loop through the 360 rim vertices, as one vertex array.
void ring(const GVector2& p, float radius) {
    const RimVertices vertices = rimAt(p, radius);
    glEnableClientState(GL_VERTEX_ARRAY);
    // OpenGL keeps the address and reads it while drawing, so vertices must live until
    // glDrawArrays returns. Disabling the array afterwards keeps later draws from using the dead
    // local.
    glVertexPointer(2, GL_FLOAT, 0, vertices.data());
    glDrawArrays(GL_LINE_LOOP, 0, 360);
    glDisableClientState(GL_VERTEX_ARRAY);
}

void strip(std::initializer_list<GVector2> vertices) {
    glBegin(GL_LINE_STRIP);
    for (const GVector2& v : vertices) glVertex2f(v.x, v.y);
    glEnd();
}

float distanceTo(const GVector2& p, const GVector2& q) { return (p - q).Length(); }

// Near a stroke: below the tolerance (the hit record filled by the distance).
bool nearStroke(const GVector2& p, const GVector2& a, const GVector2& b, GObj2DInPoint* hit, float tolerance) {
    GSegment2 segment;
    segment.setValue(a, b);
    // A local record takes the distance result, so the caller's hit stays unchanged when the
    // stroke is missed.
    GObj2DInPoint record;
    if (DistPoint2Segment2(p, segment, &record) >= tolerance) return false;
    if (hit) *hit = record;
    return true;
}

// Fills the hit, if one is wanted, and passes the part through, so a caller can return both in one
// expression.
int atPoint(const GVector2& q, GObj2DInPoint* hit, int part) {
    if (hit) hit->point = q;
    return part;
}

// One shading quad by the mode: 1 all in c1; 2 and 3 the first two corners in c1, the other two in c2
// (the corner order makes the gradient run along the axis or up from it).
void shade(int mode, const GVector3& c1, const GVector3& c2, const GVector2 corners[4]) {
    // Any other mode means no shading.
    if (mode < 1 || mode > 3) return;
    glBegin(GL_QUADS);
    for (int k = 0; k < 4; ++k) {
        const GVector3& c = mode > 1 && k >= 2 ? c2 : c1;
        // The alpha of one half shows only with blending on, which is left to the caller.
        glColor4f(c.x, c.y, c.z, 0.5f);
        glVertex2f(corners[k].x, corners[k].y);
    }
    glEnd();
}

// Changes the caller's buffer as well as returning a copy; null gives an empty text.
std::string lowered(char* text) {
    if (!text) return "";
    for (char* c = text; *c; ++c) *c = char(std::tolower(static_cast<unsigned char>(*c)));
    return text;
}

}  // namespace

// ---- the base ----

GSInequality::~GSInequality() = default;

// These numbers are what GSIneShape writes ahead of each record, so an existing one must keep its
// class. The caller owns the result; an unknown kind gives null, which ends the region's read.
GSInequality* GSInequality::createInequality(int kind) {
    switch (kind) {
    case 0: return new GSInePoint;
    case 1: return new GSIneMinLine;
    case 2: return new GSIneMaxLine;
    case 3: return new GSIneRangeLine;
    default: return nullptr;
    }
}

void GSInequality::setExpStr(char* text) { expStr = lowered(text); }
void GSInequality::setExpStr(const char* text) {
    std::string copy = text ? text : "";
    setExpStr(copy.data());
}

void GSInequality::renderText(const GGLFont&, const GVector3&, int) const {}
void GSInequality::writeFile(void* file, int) { figstream::writeName(file, expStr); }
void GSInequality::readFile(void* file, int) {
    // Cleared first so that a failed read cannot leave the previous expression in place.
    expStr.clear();
    figcore::readExpression(file, expStr);
}
void GSInequality::deepCopy(GSInequality* target) const { target->expStr = expStr; }
// Zero means no hit; GSIneShape then goes on to the next inequality.
int GSInequality::InPoint(const POINT&, GObj2DInPoint*, float) const { return 0; }
void GSInequality::change(const GVector2&, int) {}
void GSInequality::scaleAllAxis(float, const GVector3&) {}
void GSInequality::renderFlagPlane() const {}
void GSInequality::calSelfPoint() {}

// Without an owner there is no projection to ask for, and the anchor's own x and y are used.
GVector2 GSInequality::windowOf(const GVector3& anchor) const {
    return owner ? owner->getPersCoord2(anchor) - getScallPosition() : GVector2(anchor.x, anchor.y);
}

// Returns the number and sets the anchor at value times rate along x from the region's origin:
// value 3, rate 20 and origin (100,50,0) give (160,50,0). The former anchor is overwritten.
// Without an owner the rate is 1, the origin zero and no parameters are defined.
float GSInequality::evaluate(const std::string& text, GVector3& anchor) const {
    GMulCalculator calc;
    if (owner) figcore::defineParameters(calc, owner->getParamTextList());
    const float value = float(calc.Engine(text.c_str()));
    const float rate = owner ? owner->getRate() : 1.0f;
    const GVector3 origin = owner ? owner->getOrxis() : GVector3(0.0f, 0.0f, 0.0f);
    anchor = GVector3(value * rate, 0.0f, 0.0f) + origin;
    return value;
}

// Needs an owner, which the callers check. An included bound is filled with the region's colour
// and an excluded one with white; selection paints both red. With point size 6 the disc has radius
// 6, or 11 when selected, and the ring 7.
void GSInequality::renderBound(const GVector2& p, int included) const {
    const GVector3 c = owner->getColor();
    const float r = float(owner->getPointSize());
    if (owner->getSelected()) {
        glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
        disc(p, r + 5.0f);
    } else {
        if (included) glColor4f(c.x, c.y, c.z, 1.0f);
        else glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        disc(p, r);
    }
    // The ring comes after the disc, as it would be covered by the larger selected disc otherwise.
    // It leaves width 1 and the region's colour behind.
    glLineWidth(1.0f);
    glColor4f(c.x, c.y, c.z, 1.0f);
    ring(p, r + 1.0f);
}

// The bracket's colour and width: red and 4 wider while the region is selected.
static void bracketStyle(const GSIneShape* owner) {
    const int w = owner->getLineWide();
    if (owner->getSelected()) {
        glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
        glLineWidth(float(w + 4));
    } else {
        const GVector3 c = owner->getColor();
        glColor4f(c.x, c.y, c.z, 1.0f);
        glLineWidth(float(w));
    }
}

void GSInequality::renderLabel(const GVector2& p, float value, const GGLFont& font, int format) const {
    // Large enough for any finite float: a sign, 39 digits, the point and three decimals take 44
    // characters.
    char text[64];
    switch (format) {
    case 1: std::snprintf(text, sizeof text, "%3.1f", double(value)); break;
    case 2: std::snprintf(text, sizeof text, "%3.2f", double(value)); break;
    case 3: std::snprintf(text, sizeof text, "%3.3f", double(value)); break;
    default: std::snprintf(text, sizeof text, "%d", truncated(value)); break;  // past the int range: clamped
    }
    // Shifts the text left by about 6 units per character: "2.5" has three, so (3 - 0.3) * 6 =
    // 16.2.
    const float x = p.x - (float(std::strlen(text)) - 0.3f) * 6.0f;
    const float y = p.y - float(owner->getTextFont().lfHeight) + 6.0f;
    // The raster position takes over the current colour when it is set, so labelPass must set the
    // colour before this call.
    glRasterPos2f(x, y);
    font.glPrint("%s", text);
}

// The label state around one or two labels.
template <class Labels>
static void labelPass(const GVector3& colour, Labels labels) {
    // Smoothing and blending are off for the labels and on afterwards, whatever they were before.
    glDisable(GL_LINE_SMOOTH);
    glDisable(GL_BLEND);
    glColor4f(colour.x, colour.y, colour.z, 1.0f);
    labels();
    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_BLEND);
}

// ---- the point kind ----

void GSInePoint::render() const {
    // renderBound and renderLabel read the owner without a test, so the drawing methods test it
    // first.
    if (owner) renderBound(windowOf(anchor), vr);
}

GSInequality* GSInePoint::clone() const {
    auto* copy = new GSInePoint;
    deepCopy(copy);
    return copy;
}

void GSInePoint::renderText(const GGLFont& font, const GVector3& colour, int format) const {
    if (owner) labelPass(colour, [&] { renderLabel(windowOf(anchor), value, font, format); });
}

// With the kind id written by the region, this is the smallest record: empty expression, anchor,
// value and flag. The derived kinds append their fields, so this order is the start of theirs too.
void GSInePoint::writeFile(void* file, int version) {
    GSInequality::writeFile(file, version);
    figstream::writeVector(file, anchor);
    figstream::writeFloat(file, value);
    figstream::writeInt(file, vr);
}

void GSInePoint::readFile(void* file, int version) {
    GSInequality::readFile(file, version);
    figstream::readVector(file, anchor);
    figstream::readFloat(file, value);
    figstream::readInt(file, vr);
}

void GSInePoint::deepCopy(GSInequality* target) const {
    GSInequality::deepCopy(target);
    auto* point = dynamic_cast<GSInePoint*>(target);
    if (!point) return;
    point->anchor = anchor;
    point->value = value;
    point->vr = vr;
}

int GSInePoint::InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const {
    if (!owner) return 0;
    const GVector2 c(float(pt.x), float(pt.y)), p = windowOf(anchor);
    // The dot's size is added to the tolerance, so a click anywhere on the drawn disc counts.
    return distanceTo(c, p) < float(owner->getPointSize()) + tolerance ? atPoint(p, hit, 1) : 0;
}

// Only a move of the whole region shifts the anchor; dragging the dot does nothing, since its
// place follows from the expression.
void GSInePoint::change(const GVector2& d, int part) {
    if (part == 9) anchor += GVector3(d.x, d.y, 0.0f);
}

void GSInePoint::scaleAllAxis(float k, const GVector3& c) { anchor = c + (anchor - c) * k; }

void GSInePoint::calSelfPoint() { value = evaluate(expStr, anchor); }

// ---- the one-sided kinds ----

void GSIneSideLine::render() const {
    if (!owner) return;
    const GVector2 p = windowOf(anchor);
    // renderBound sets its own colour and width, so the bracket has to be stroked before it. Drawn
    // last, the dot also covers the foot of the stroke.
    bracketStyle(owner);
    strip({p, GVector2(p.x, p.y - height), GVector2(p.x + side() * length, p.y - height)});
    renderBound(p, vr);
}

void GSIneSideLine::renderFlagPlane() const {
    if (!owner) return;
    const GVector2 p = windowOf(anchor);
    const float e = p.x + side() * length;
    const int mode = owner->getShowPlane();
    // Mode 3 runs from the axis (c1) up to the bracket (c2): its corners go axis, axis, top, top.
    const GVector2 along[4] = {p, GVector2(p.x, p.y - height), GVector2(e, p.y - height), GVector2(e, p.y)};
    const GVector2 across[4] = {p, GVector2(e, p.y), GVector2(e, p.y - height), GVector2(p.x, p.y - height)};
    // Mode 2 keeps the first two corners at the bound, so its colours change sideways. In mode 1
    // the corner order makes no difference.
    shade(mode, owner->getPlaneColor1(), owner->getPlaneColor2(), mode == 3 ? across : along);
}

void GSIneSideLine::writeFile(void* file, int version) {
    GSInePoint::writeFile(file, version);
    figstream::writeFloat(file, height);
    figstream::writeFloat(file, length);
}

void GSIneSideLine::readFile(void* file, int version) {
    GSInePoint::readFile(file, version);
    figstream::readFloat(file, height);
    figstream::readFloat(file, length);
}

void GSIneSideLine::deepCopy(GSInequality* target) const {
    GSInePoint::deepCopy(target);
    auto* line = dynamic_cast<GSIneSideLine*>(target);
    if (!line) return;
    line->height = height;
    line->length = length;
}

// Parts: 1 the bound, 2 the upright stroke, 3 the top stroke, 4 its free end. With the bound at
// (100,200), height 40, length 60 and side() 1, the free end is at (160,160) and the corner at
// (100,160).
int GSIneSideLine::InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const {
    if (!owner) return 0;
    const GVector2 c(float(pt.x), float(pt.y)), p = windowOf(anchor);
    const float reach = float(owner->getPointSize()) + tolerance;
    const GVector2 e(p.x + side() * length, p.y - height), k(p.x, p.y - height);
    // The free end is tested before the top stroke it lies on, and the bound before the upright;
    // in the other order the strokes would hide parts 4 and 1.
    if (distanceTo(c, e) < reach) return atPoint(e, hit, 4);
    if (nearStroke(c, e, k, hit, tolerance)) return 3;
    if (distanceTo(c, p) < reach) return atPoint(p, hit, 1);
    if (nearStroke(c, p, k, hit, tolerance)) return 2;
    return 0;
}

void GSIneSideLine::change(const GVector2& d, int part) {
    if (part == 9) anchor += GVector3(d.x, d.y, 0.0f);
    // The bracket stands toward smaller y, so an upward drag has a negative d.y and adds height:
    // 40 with -5 becomes 45.
    if (part == 3) height -= d.y;
    // Multiplying by side() makes an outward drag lengthen the bracket on either side.
    if (part == 4) length += side() * d.x;
}

// Creates its own class so that the copy keeps its kind; the fields come from the deepCopy shared
// with GSIneMaxLine.
GSInequality* GSIneMinLine::clone() const {
    auto* copy = new GSIneMinLine;
    deepCopy(copy);
    return copy;
}

GSInequality* GSIneMaxLine::clone() const {
    auto* copy = new GSIneMaxLine;
    deepCopy(copy);
    return copy;
}

// ---- the range kind ----

void GSIneRangeLine::setExpStr2(char* text) { expStr2 = lowered(text); }
void GSIneRangeLine::setExpStr2(const char* text) {
    std::string copy = text ? text : "";
    setExpStr2(copy.data());
}

void GSIneRangeLine::render() const {
    if (!owner) return;
    const GVector2 p1 = windowOf(anchor1), p2 = windowOf(anchor2);
    bracketStyle(owner);
    // One stroke joins both bounds over the top. It has to come before the two dots, which change
    // colour and width.
    strip({p1, GVector2(p1.x, p1.y - height), GVector2(p2.x, p2.y - height), p2});
    renderBound(p1, vr1);
    renderBound(p2, vr2);
}

void GSIneRangeLine::renderFlagPlane() const {
    // Bounds such as 5 and 2, equal bounds or a NaN give no interval to shade; the bracket and
    // dots are still drawn by render.
    if (!owner || !(value1 < value2)) return;
    const GVector2 p1 = windowOf(anchor1), p2 = windowOf(anchor2);
    const int mode = owner->getShowPlane();
    // The shading takes its level from the first bound for both ends.
    const float top = p1.y - height;
    const GVector2 along[4] = {p1, GVector2(p1.x, top), GVector2(p2.x, top), GVector2(p2.x, p1.y)};
    const GVector2 across[4] = {p1, GVector2(p2.x, p1.y), GVector2(p2.x, top), GVector2(p1.x, top)};
    shade(mode, owner->getPlaneColor1(), owner->getPlaneColor2(), mode == 3 ? across : along);
}

GSInequality* GSIneRangeLine::clone() const {
    auto* copy = new GSIneRangeLine;
    deepCopy(copy);
    return copy;
}

void GSIneRangeLine::renderText(const GGLFont& font, const GVector3& colour, int format) const {
    if (!owner) return;
    // Both labels share one pass, so the state is switched once.
    labelPass(colour, [&] {
        renderLabel(windowOf(anchor1), value1, font, format);
        renderLabel(windowOf(anchor2), value2, font, format);
    });
}

void GSIneRangeLine::writeFile(void* file, int version) {
    GSInequality::writeFile(file, version);
    figstream::writeVector(file, anchor1);
    figstream::writeVector(file, anchor2);
    figstream::writeFloat(file, value1);
    figstream::writeFloat(file, value2);
    figstream::writeInt(file, vr1);
    figstream::writeInt(file, vr2);
    figstream::writeFloat(file, height);
    // The second expression stands at the end, after the height, apart from the first, which the
    // base writes at the start; readFile follows the same order.
    figstream::writeName(file, expStr2);
}

void GSIneRangeLine::readFile(void* file, int version) {
    GSInequality::readFile(file, version);
    figstream::readVector(file, anchor1);
    figstream::readVector(file, anchor2);
    figstream::readFloat(file, value1);
    figstream::readFloat(file, value2);
    figstream::readInt(file, vr1);
    figstream::readInt(file, vr2);
    figstream::readFloat(file, height);
    expStr2.clear();
    figcore::readExpression(file, expStr2);
}

void GSIneRangeLine::deepCopy(GSInequality* target) const {
    GSInequality::deepCopy(target);
    auto* range = dynamic_cast<GSIneRangeLine*>(target);
    if (!range) return;
    range->anchor1 = anchor1;
    range->anchor2 = anchor2;
    range->value1 = value1;
    range->value2 = value2;
    range->expStr2 = expStr2;
    range->vr1 = vr1;
    range->vr2 = vr2;
    range->height = height;
}

int GSIneRangeLine::InPoint(const POINT& pt, GObj2DInPoint* hit, float tolerance) const {
    if (!owner) return 0;
    const GVector2 c(float(pt.x), float(pt.y)), p1 = windowOf(anchor1), p2 = windowOf(anchor2);
    const float reach = float(owner->getPointSize()) + tolerance;
    const GVector2 k1(p1.x, p1.y - height), k2(p2.x, p2.y - height);
    // Here the top stroke is tried first, and there is no free end, so part 4 does not occur. Both
    // bounds answer 1 and both uprights 2; hit tells the bounds apart by its point.
    if (nearStroke(c, k1, k2, hit, tolerance)) return 3;
    if (distanceTo(c, p1) < reach) return atPoint(p1, hit, 1);
    if (distanceTo(c, p2) < reach) return atPoint(p2, hit, 1);
    if (nearStroke(c, p1, k1, hit, tolerance) || nearStroke(c, p2, k2, hit, tolerance)) return 2;
    return 0;
}

void GSIneRangeLine::change(const GVector2& d, int part) {
    if (part == 9) {
        // Both anchors move by the same amount, so the distance between the bounds stays.
        anchor1 += GVector3(d.x, d.y, 0.0f);
        anchor2 += GVector3(d.x, d.y, 0.0f);
    }
    // One height serves both ends, so dragging the top stroke moves the whole top.
    if (part == 3) height -= d.y;
}

void GSIneRangeLine::scaleAllAxis(float k, const GVector3& c) {
    anchor1 = c + (anchor1 - c) * k;
    anchor2 = c + (anchor2 - c) * k;
}

// Each expression sets its own anchor: 2 and 5 with rate 10 and origin zero give x 20 and 50. The
// values are not put in order, which is why renderFlagPlane compares them.
void GSIneRangeLine::calSelfPoint() {
    value1 = evaluate(expStr, anchor1);
    value2 = evaluate(expStr2, anchor2);
}
