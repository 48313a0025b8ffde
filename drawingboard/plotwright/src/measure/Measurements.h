#pragma once
// The measurement commands' own steps: the value range of points running along polygons and circles,
// and a named parameter text made from a name and a value expression.
#include <figcore/GShape.h>

#include <functional>
#include <string>
#include <vector>

class GShapeMgr;
class GSLinePoint;
class GSParamText2;
class GSPoint;

namespace plotwright {

inline constexpr const char* kValueRangeTitle = "设置范围";
inline constexpr int kValueRangeStart = 16;

// The selected points on polygons (kind 28) and circles (kind 29), in page order.
WB_EXPORT std::vector<GSLinePoint*> valueRangePoints(GShapeMgr& page);

// Makes a label for a point at its page position (the point-label maker).
using LabelMaker = std::function<void(GSPoint* point, const GVector2& at)>;

// Each point's value range; a labelled point shows its label, another gets one.
WB_EXPORT void setValueRange(const std::vector<GSLinePoint*>& points, int value, const LabelMaker& makeLabel);

// The size of a text on the view's DC in its current font.
using TextMeasure = std::function<void(const char* text, int& width, int& height)>;

// A parameter text (kind 77) named `name` with the value of the expression, shown "name=value" in two
// decimals; its rectangle is the name's size at (10, 0). Appended to the page; no undo snapshot.
WB_EXPORT GSParamText2* addNamedParameter(GShapeMgr& page, const std::string& name, const std::string& value,
                                          const TextMeasure& measure);

}  // namespace plotwright
