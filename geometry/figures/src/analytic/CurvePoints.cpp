// Points on function graphs and space curves: following the curve, dragging, the read-out, the record.
#include <osgl/Wgl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "AnalyticKit.h"
#include "figcore/Axes.h"
#include "figcore/Graphs.h"

using namespace figcore_analytic;

namespace {

// Used as the role test for a point's parent: the type number and the class must both fit.
bool isFuncLine(const GShape* figure) { return figure && figure->type() == 62 && dynamic_cast<const GSFuncLine*>(figure); }
bool isXYZLine(const GShape* figure) {
    return figure && figure->type() == 79 && dynamic_cast<const GSParamXYZLine*>(figure);
}

const GSAxisMesh* systemOf(const GShape* host) {
    return host && host->type() == 72 ? dynamic_cast<const GSAxisMesh*>(host) : nullptr;
}

void dashed(const GVector2& a, const GVector2& b) {
    glBegin(GL_LINES);
    glVertex2f(a.x, a.y);
    glVertex2f(b.x, b.y);
    glEnd();
}

}  // namespace

// ---- shared ----

GSCurvePoint::GSCurvePoint()
    : showCoord(1), showPalX(1), showPalY(1), axisCoordFont(labelFont()), axisLineColor(1.0f, 0.0f, 0.0f) {
    // glFont must follow axisCoordFont, so the font is handed over here and again in
    // setAxisCoordFont.
    glFont.setSharedFont(axisCoordFont);
}

void GSCurvePoint::setAxisCoordFont(const LOGFONTA& description) {
    axisCoordFont = description;
    glFont.setSharedFont(axisCoordFont);
}

void GSCurvePoint::updateFont() { glFont.setSharedFont(axisCoordFont); }

// Does nothing on purpose of the class's own rule: the place comes from startDist on the curve,
// not from a free space coordinate.
void GSCurvePoint::changeXYZ(const GVector3&) {}

// Shared end of both reCalculate methods. It shows the point again if a missing curve had hidden
// it. The base reCalculate is called by its qualified name, since a virtual call would come
// straight back here through the subclass.
void GSCurvePoint::placeOnCurve(const GVector3& p) {
    showConstruction(true);
    placeAt(p);
    GShape::reCalculate();
}

// Position relative to the origin in axis values, with y turned round because window y grows
// downwards. At 50 per unit, a point 125 to the right and 50 above reads "(2.50,1.00)". Without a
// system or an axis the text is empty.
std::string GSCurvePoint::coordText() const {
    const GSAxisMesh* system = systemOf(host);
    const GSPoint* origin = system ? system->getAxisPoint() : nullptr;
    if (!origin) return "";
    const GVector3 o = origin->getCoord3();
    char text[96];
    std::snprintf(text, sizeof text, "(%3.2f,%3.2f)", double((coord3.x - o.x) / system->getXRate()),
                  double((o.y - coord3.y) / system->getYRate()));
    return text;
}

void GSCurvePoint::render() const {
    GSPoint::render();
    if (!show || !intersectShow) return;
    const GSAxisMesh* system = systemOf(host);
    const GSPoint* origin = system ? system->getAxisPoint() : nullptr;
    // The helper lines and the read-out need an origin; without one just the point itself is
    // drawn.
    if (!origin) return;
    // Window positions, as the point itself is drawn.
    const GVector2 p = windowOf(this), o = windowOf(origin);
    glColor4f(axisLineColor.x, axisLineColor.y, axisLineColor.z, 1.0f);
    if (showPalX || showPalY) {
        glEnable(GL_LINE_STIPPLE);
        // Each bit of the pattern covers 8 pixels, which gives dashes and gaps of 8.
        glLineStipple(8, 0x5555);
        glLineWidth(2.0f);
        // showPalX drops a vertical line to the horizontal axis, showPalY a horizontal one to the
        // vertical axis.
        if (showPalX) dashed(GVector2(p.x, o.y), p);
        if (showPalY) dashed(GVector2(o.x, p.y), p);
        glDisable(GL_LINE_STIPPLE);
    }
    if (!showCoord) return;
    glDisable(GL_LINE_SMOOTH);
    glDisable(GL_BLEND);
    // The raster position takes over the current colour, so the read-out appears in axisLineColor,
    // like the dashes.
    glRasterPos2f(p.x, p.y);
    glFont.glPrint("%s", coordText().c_str());
    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_BLEND);
}

void GSCurvePoint::writeFile(void* file, int version) {
    GSPolyPoint::writeFile(file, version);
    figstream::writeInt(file, showCoord);
    figstream::writeInt(file, showPalX);
    figstream::writeInt(file, showPalY);
    writeFont(file, axisCoordFont);
    figstream::writeVector(file, axisLineColor);
}

// Reads in the order writeFile wrote. The font is handed to glFont at the end, once the
// description has been read.
void GSCurvePoint::readFile(void* file, int version) {
    GSPolyPoint::readFile(file, version);
    figstream::readInt(file, showCoord);
    figstream::readInt(file, showPalX);
    figstream::readInt(file, showPalY);
    readFont(file, axisCoordFont);
    figstream::readVector(file, axisLineColor);
    setAxisCoordFont(axisCoordFont);
}

void GSCurvePoint::deepCopy(GShape* target) const {
    GSPolyPoint::deepCopy(target);
    auto* point = dynamic_cast<GSCurvePoint*>(target);
    if (!point) return;
    point->showCoord = showCoord;
    point->showPalX = showPalX;
    point->showPalY = showPalY;
    point->axisLineColor = axisLineColor;
    point->setAxisCoordFont(axisCoordFont);
}

// ---- on a function graph ----

GSFuncPoint::GSFuncPoint() { roles[0] = isFuncLine; }

GSFuncLine* GSFuncPoint::getFuncLine() const { return parentAs<GSFuncLine>(0); }

// startDist is the point's lasting state and the coordinates follow from it, so the point stays on
// the graph when the graph changes. Without a graph the point is hidden.
void GSFuncPoint::reCalculate() {
    const GSFuncLine* line = getFuncLine();
    if (!line) return showConstruction(false);
    placeOnCurve(line->getCalCurPos(startDist));
}

// Only the horizontal part of the drag counts; the height follows from the graph. enableChanged
// allows one move: it's cleared at the end, and further calls do nothing until it's set again.
void GSFuncPoint::change(const GVector2& delta, int code) {
    if (code != 9 || !enableChanged) return;
    const GSFuncLine* line = getFuncLine();
    // NAN stands for a missing graph, so that case and an empty range share the test below.
    const float t = line ? line->getCalCurDist(coord2.x + delta.x) : NAN;
    if (std::isfinite(t)) {  // an empty range gives no place: the point stays
        startDist = std::clamp(t, 0.0f, 1.0f);
        reCalculate();
    }
    setEnableChanged(false);
}

GShape* GSFuncPoint::clone() const {
    auto* copy = new GSFuncPoint;
    deepCopy(copy);
    return copy;
}

// ---- on a space curve ----

GSxyzPoint::GSxyzPoint() { roles[0] = isXYZLine; }

GSParamXYZLine* GSxyzPoint::getXYZLine() const { return parentAs<GSParamXYZLine>(0); }

void GSxyzPoint::reCalculate() {
    const GSParamXYZLine* curve = getXYZLine();
    if (!curve) return showConstruction(false);
    placeOnCurve(curve->getCalCurPos(startDist));
}

// Ignores the offset: the point is just put back on its curve at the clamped startDist. A drag
// that should move it along the curve goes through changeTo.
void GSxyzPoint::change(const GVector2&, int code) {
    if (code != 9 || !enableChanged) return;
    startDist = std::clamp(startDist, 0.0f, 1.0f);
    reCalculate();
    setEnableChanged(false);
}

// Takes a window position, so the scroll offset is added before the curve is searched. If the
// search fails, the point stays and enableChanged isn't used up.
void GSxyzPoint::changeTo(const GVector2& pos, int code) {
    if (code != 9 || !enableChanged) return;
    const GSParamXYZLine* curve = getXYZLine();
    float f = 0.0f;
    if (!curve || !curve->getCalCurDist(pos + getScallPosition(), f)) return;
    startDist = std::clamp(f, 0.0f, 1.0f);
    reCalculate();
    setEnableChanged(false);
}

GShape* GSxyzPoint::clone() const {
    auto* copy = new GSxyzPoint;
    deepCopy(copy);
    return copy;
}
