#pragma once
// The board commands of this family and the rows of the view's panel table its commands open.
#include "plotwright/BoardExtensions.h"

namespace plotwright {

namespace panelrows {
inline constexpr int kAniMove = 1, kAniArcAngle = 2, kAniRotate = 3, kAniCircleScale = 4, kAniTurning = 5;
inline constexpr int kAniVisible = 6, kAlignToPoint = 10, kCalLocus = 12, kButtonProperty = 13;
inline constexpr int kAutoAnimation = 14, kAniColor = 15, kBindPoint = 23, kArrayGraph = 26, kArrayPie = 27;
inline constexpr int kArrayGrid = 28, kEllipse = 29, kParabola = 30, kHyperbola = 31;
}  // namespace panelrows

void registerPanelCommands(BoardExtensions& extensions);


}  // namespace plotwright
