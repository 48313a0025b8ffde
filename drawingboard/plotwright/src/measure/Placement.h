#pragma once
// Where a new analytic figure (function graph, parametric curve, inequality region) goes: the coordinate
// system the selection belongs to, else the page's first one, else the view's centre at 50 pixels a unit.
#include <figcore/GShape.h>

#include <functional>
#include <string>

class GSAxisMesh;
class GSFuncLine;
class GSIneShape;
class GSParamXYZLine;
class GShapeMgr;

namespace plotwright {

struct Placement {
    GVector3 origin{0.0f, 0.0f, 0.0f};
    float xRate = 50.0f;
    float yRate = 50.0f;
    // The system the figure joins, or null.
    GSAxisMesh* system = nullptr;
};

// The system of the first selected figure with one, else of the first figure with one; null for none.
WB_EXPORT GSAxisMesh* findCoordinateSystem(GShapeMgr& page);

// For graphs and curves: the system is used (and joined) only when both its axes exist; its origin
// point, when it has one, is the origin.
WB_EXPORT Placement placeCurve(GShapeMgr& page, int clientWidth, int clientHeight);

// Makes the figure a member of the placement's system (host and dependent); nothing without one.
WB_EXPORT void joinSystem(const Placement& placement, GShape* figure);

// Adds a text figure with its left edge at x, centred vertically on y (the view's service).
using TextAdder = std::function<void(const std::string& text, int x, int y)>;

// The function graph of the text appended to the page and placed, with its text at (100, 100).
WB_EXPORT GSFuncLine* addFunctionGraph(GShapeMgr& page, const std::string& text, int clientWidth, int clientHeight,
                             const TextAdder& addText);

struct CurveTexts {
    std::string x, y, z, tFrom, tTo;
};

// The parametric curve appended and placed, with its range and three equations as texts.
WB_EXPORT GSParamXYZLine* addParametricCurve(GShapeMgr& page, const CurveTexts& texts, int precision, int clientWidth,
                                   int clientHeight, const TextAdder& addText);

// The message when the page has no coordinate system (nothing is made then).
inline constexpr const char* kNoSystemMessage = "没有数轴组件或坐标系,请先引入数轴";

// The inequality region of the text on the page's coordinate system, with the text at (100, 100); null
// (nothing made) and the message when the page has none.
WB_EXPORT GSIneShape* addInequalities(GShapeMgr& page, const std::string& text, int clientWidth, int clientHeight,
                            const TextAdder& addText, const char** message);

}  // namespace plotwright
