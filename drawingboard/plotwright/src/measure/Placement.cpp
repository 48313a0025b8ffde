/*
 * Finds where a new analytic figure belongs and puts it there. Each add function takes its origin
 * and scale from the page's coordinate system or from the view's centre, gives them to the figure
 * it creates, and adds the matching texts through the optional addText. Graphs and curves can do
 * without a system, since placeCurve then returns the fallback, but addInequalities refuses before
 * it makes anything.
 */
#include "measure/Placement.h"

#include "measure/IneQuiBuilder.h"

#include <figcore/Axes.h>
#include <figcore/GShapeMgr.h>
#include <figcore/Graphs.h>
#include <figcore/Inequalities.h>
#include <figcore/Points.h>

#include <cstdio>
#include <vector>

namespace plotwright {
namespace {

// Only the direct host is looked at, and its kind must be 72 before the static_cast to GSAxisMesh
// is made.
GSAxisMesh* systemOf(const GShape* figure) {
    GShape* host = figure->getHost();
    return host && host->type() == 72 ? static_cast<GSAxisMesh*>(host) : nullptr;
}

// A view of 800 by 600 puts the origin at (400, 300, 0); the rates stay at 50 and the system stays
// null.
Placement startPlacement(int clientWidth, int clientHeight) {
    Placement p;
    p.origin = GVector3(float(clientWidth) * 0.5f, float(clientHeight) * 0.5f, 0.0f);
    return p;
}

std::string formatted(const char* pattern, const std::string& a, const std::string& b = {}) {
    // The 32 extra characters take the literal part of the pattern and the terminator, so a much
    // longer pattern would need more room. A pattern with a single %s ignores b.
    std::vector<char> buffer(a.size() + b.size() + 32);
    std::snprintf(buffer.data(), buffer.size(), pattern, a.c_str(), b.c_str());
    return buffer.data();
}

}  // namespace

GSAxisMesh* findCoordinateSystem(GShapeMgr& page) {
    // A copy: nothing here changes the list, but callers may append while the answer is in use.
    const std::list<GShape*> figures = page.getShapeList();
    // Two passes are needed so that a selected figure late in the list wins over an unselected one
    // near its front.
    for (const GShape* figure : figures)
        if (figure->getSelected())
            if (GSAxisMesh* system = systemOf(figure)) return system;
    for (const GShape* figure : figures)
        if (GSAxisMesh* system = systemOf(figure)) return system;
    return nullptr;
}

Placement placeCurve(GShapeMgr& page, int clientWidth, int clientHeight) {
    Placement p = startPlacement(clientWidth, clientHeight);
    GSAxisMesh* system = findCoordinateSystem(page);
    // With either axis missing the fallback is returned whole, and its null system makes
    // joinSystem do nothing.
    if (!system || !system->getXPtr() || !system->getYPtr()) return p;
    if (GSPoint* origin = system->getAxisPoint()) p.origin = origin->getCoord3();
    p.xRate = system->getXRate();
    p.yRate = system->getYRate();
    p.system = system;
    return p;
}

void joinSystem(const Placement& placement, GShape* figure) {
    if (!placement.system || !figure) return;
    // The link is kept on both sides: the host in the figure, and the figure among the system's
    // relating shapes.
    figure->setHost(placement.system);
    placement.system->addRelatingShape(figure);
}

GSFuncLine* addFunctionGraph(GShapeMgr& page, const std::string& text, int clientWidth, int clientHeight,
                             const TextAdder& addText) {
    auto* graph = dynamic_cast<GSFuncLine*>(GShape::createShape(62));
    if (!graph) return nullptr;
    page.addShape(graph, false);
    Placement p = placeCurve(page, clientWidth, clientHeight);
    joinSystem(p, graph);
    graph->setPersType(2);
    // The expression is handed over together with the origin and rates, so the placement has to be
    // settled before this call.
    graph->transExpress(&page, text.c_str(), p.origin, p.xRate, p.yRate);
    if (addText) addText(text, 100, 100);
    return graph;
}

GSParamXYZLine* addParametricCurve(GShapeMgr& page, const CurveTexts& t, int precision, int clientWidth,
                                   int clientHeight, const TextAdder& addText) {
    auto* curve = dynamic_cast<GSParamXYZLine*>(GShape::createShape(79));
    if (!curve) return nullptr;
    page.addShape(curve, false);
    Placement p = placeCurve(page, clientWidth, clientHeight);
    joinSystem(p, curve);
    // The curve lower-cases its texts in place: hand it copies.
    std::string x = t.x, y = t.y, z = t.z, from = t.tFrom, to = t.tTo;
    curve->transExpress(&page, x.data(), y.data(), z.data(), from.data(), to.data(), p.origin, p.xRate, p.yRate,
                        precision);
    if (addText) {
        // The labels are made from t and not from the copies, so they keep the letter case that
        // was typed.
        addText(formatted("%s<t<%s", t.tFrom, t.tTo), 300, 180);
        addText(formatted("x=%s", t.x), 100, 150);
        addText(formatted("y=%s", t.y), 100, 180);
        addText(formatted("z=%s", t.z), 100, 210);
    }
    return curve;
}

GSIneShape* addInequalities(GShapeMgr& page, const std::string& text, int clientWidth, int clientHeight,
                            const TextAdder& addText, const char** message) {
    GSAxisMesh* system = findCoordinateSystem(page);
    if (!system) {
        if (message) *message = kNoSystemMessage;
        return nullptr;
    }
    Placement p = startPlacement(clientWidth, clientHeight);
    if (GSPoint* origin = system->getAxisPoint()) p.origin = origin->getCoord3();
    // Only the x rate is needed here, so unlike placeCurve there is no test for both axes and
    // yRate keeps its default.
    p.xRate = system->getXRate();
    GSIneShape* region = CIneQuiBuilder(&page, system, p.origin, p.xRate).build(text);
    if (addText) addText(text, 100, 100);
    return region;
}

}  // namespace plotwright
