#pragma once
// The commands that add a named parameter, a function graph, a parametric curve or an inequality region
// to the view's current page. Each asks its dialog through an `ask` step (false: cancelled, nothing
// happens), starting from the text the module remembers, and remembers what was entered.
#include <functional>
#include <optional>
#include <string>

#include "measure/Placement.h"
#include "oscore/Export.h"

class CSKView;

namespace plotwright {

// The expression dialog on a text (edited in place).
using TextAsk = std::function<bool(std::string& text)>;
// Why a text is refused (the text of the box), or nothing when it is taken.
using TextRefusal = std::function<std::optional<std::string>(const std::string& text)>;
// The expression dialog on a text that its OK takes only when `refusal` names no reason.
using CheckedTextAsk = std::function<bool(std::string& text, const TextRefusal& refusal)>;
// The parameter dialog on a name and a value expression.
using ParamAsk = std::function<bool(std::string& name, std::string& value)>;
// The parametric-equation dialog on the five texts and its precision.
using CurveAsk = std::function<bool(CurveTexts& texts, int& precision)>;

// A parameter text "name=value" at the top left; no undo snapshot.
WB_EXPORT void namedParameterCommand(CSKView& view, const ParamAsk& ask);
// Snapshot, the graph in the selection's coordinate system, its text at (100, 100).
// A text that would draw another function than the one typed is refused in the dialog, with its place.
WB_EXPORT void functionGraphCommand(CSKView& view, const CheckedTextAsk& ask);
WB_EXPORT void parametricCurveCommand(CSKView& view, const CurveAsk& ask);
// Snapshot, then the region on the page's coordinate system, or the message when it has none.
WB_EXPORT void inequalityCommand(CSKView& view, const TextAsk& ask);

}  // namespace plotwright
