#pragma once
// The board commands of this family and the rows of the view's panel table its commands open.
#include "plotwright/BoardExtensions.h"

class CSKView;

namespace plotwright {

namespace panelrows {
inline constexpr int kAniMove = 1, kAniArcAngle = 2, kAniRotate = 3, kAniCircleScale = 4, kAniTurning = 5;
inline constexpr int kAniVisible = 6, kAlignToPoint = 10, kLocusPoint = 11, kCalLocus = 12, kButtonProperty = 13;
inline constexpr int kAutoAnimation = 14, kAniColor = 15, kExpressionVar = 17, kParamTwoPoint = 20;
inline constexpr int kParamOnePoint = 21, kValuePoint = 22, kBindPoint = 23, kArrayGraph = 26, kArrayPie = 27;
inline constexpr int kArrayGrid = 28, kEllipse = 29, kParabola = 30, kHyperbola = 31;
}  // namespace panelrows

// Hands the row's panel the current page, shows it and gives it the focus; nothing for an empty row.
WB_EXPORT void openPanel(CSKView& view, int row);

void registerPanelCommands(BoardExtensions& extensions);

}  // namespace plotwright
