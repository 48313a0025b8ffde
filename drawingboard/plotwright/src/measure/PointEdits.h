#pragma once
// What the bind-point and align panels do to their page: points driven by a main point's variable, the
// main point's fixed move value, and moving the selection so its one point lands on a fixed point.
#include <figcore/GShape.h>

#include <string>

class GAnimation;
class GShapeMgr;
class GSLinePoint;
class GSPoint;
class GVar;

namespace plotwright {

inline constexpr const char* kNoMainVariableMessage = "没有设定主变量!";
inline constexpr const char* kNoMainPointMessage = "没有设定主变量,不能固定值位移!";
inline constexpr const char* kNoFixedPointMessage = "请先确定定点!";

// A point-move animation (kind 12) on the main variable driving every selected point on a path or curve
// (kinds 28, 73, 83) but the main point. Null and the message without a variable.
WB_EXPORT GAnimation* bindPointsToVariable(GShapeMgr& page, GVar* variable, const GShape* mainPoint,
                                           const std::string& start, const std::string& end, const char** message);

// The main point's move value: the expression's value limited to 0..1. False and the message without a
// main point.
WB_EXPORT bool fixMoveValue(GSLinePoint* mainPoint, const std::string& value, const char** message);

// Takes an undo snapshot, then moves the selection by the fixed point minus the one selected point. The
// snapshot stays when the selection does not hold exactly one point (message). False when nothing moved.
WB_EXPORT bool alignToFixedPoint(GShapeMgr& page, GSPoint* fixed, const char** message);

}  // namespace plotwright
