#pragma once
// The commands that add a named parameter, a function graph, a parametric curve or an inequality region
// to the view's current page. Each asks its dialog through an `ask` step (false: cancelled, nothing
// happens), starting from the text the module remembers, and remembers what was entered.
#include <functional>
#include <string>

#include "measure/Placement.h"
#include "oscore/Export.h"

class CSKView;

namespace plotwright {

// The expression dialog on a text (edited in place).
using TextAsk = std::function<bool(std::string& text)>;
// The parameter dialog on a name and a value expression.
using ParamAsk = std::function<bool(std::string& name, std::string& value)>;
// The parametric-equation dialog on the five texts and its precision.
using CurveAsk = std::function<bool(CurveTexts& texts, int& precision)>;

// A parameter text "name=value" at the top left; no undo snapshot.
WB_EXPORT void namedParameterCommand(CSKView& view, const ParamAsk& ask);
// Snapshot, the graph in the selection's coordinate system, its text at (100, 100).
WB_EXPORT void functionGraphCommand(CSKView& view, const TextAsk& ask);
WB_EXPORT void parametricCurveCommand(CSKView& view, const CurveAsk& ask);
// Snapshot, then the region on the page's coordinate system, or the message when it has none.
WB_EXPORT void inequalityCommand(CSKView& view, const TextAsk& ask);

}  // namespace plotwright
