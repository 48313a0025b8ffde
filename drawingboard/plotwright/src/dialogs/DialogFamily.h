#pragma once
// How the board view gets the dialog family: its panels in the panel table, the commands that open them
// (until a command family registers its own), and the settings commands.
#include "oscore/Export.h"

class CSKView;
class GSParamText2;

namespace plotwright {

// Hands the row's panel the view's current page and shows it; false when the row has no panel of ours.
WB_EXPORT bool openBoardPanel(CSKView& view, int row);
// The double-click on a parameter text: its panel (row 18) filled from it, on the current page.
WB_EXPORT bool openParamProperty(CSKView& view, GSParamText2* param);
// "启动设置选项": the options of the settings file, applied to the view and written back on OK.
WB_EXPORT void runStartupOptions(CSKView& view);
// "设置画布大小": on OK the scroll position returns to (0, 0) and every figure is refreshed.
WB_EXPORT void runCanvasSize(CSKView& view);

// The panel table rows of the family.
namespace rows {
inline constexpr int kExactMove = 7, kExactRotate = 8, kSetPointCoord = 9, kLocusPoint = 11, kPointAxisRotate = 16;
inline constexpr int kExpressionVar = 17, kParamProperty = 18, kFuncValuePoint = 19, kParamTwoPoint = 20,
                     kParamOnePoint = 21, kValuePoint = 22;
inline constexpr int kTransRotate = 24, kTransMove = 25, kEllipse = 29, kParabola = 30, kHyperbola = 31;
}  // namespace rows

}  // namespace plotwright
