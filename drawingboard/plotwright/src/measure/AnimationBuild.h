#pragma once
// What the animation panels build from their page's selection: the shared picks (variable, axis, point),
// the figure rule of the turning and moving animations, one new animation per request bound to its
// variable, and the automatic rotation's centre, direction and rate. A request that fails a check
// answers the panel's message and builds nothing. No undo snapshot is taken here.
#include <figcore/GShape.h>

#include <string>
#include <vector>

class GAnimation;
class GShapeMgr;
class GSLinePoint;
class GSPoint;
class GVar;

namespace plotwright {

inline constexpr const char* kPickLinePointMessage = "请只选中一个线上的点!";
inline constexpr const char* kPickLineMessage = "请只选中一条线!";
inline constexpr const char* kPickPointMessage = "请只选中一个点!";
inline constexpr const char* kNoVariableMessage = "没有设定绑定变量!";
inline constexpr const char* kNoCentreMessage = "中心旋转，先确定旋转中心!";
inline constexpr const char* kNoRotateAxisMessage = "轴旋转，先确定旋转轴!";
inline constexpr const char* kNoAxisMessage = "先确定旋转轴!";
inline constexpr const char* kNoEdgePointMessage = "先确定半径点!";

struct AxisPick {
    GSPoint* start = nullptr;
    GSPoint* end = nullptr;
    bool isSet() const { return start && end; }
    // Both ends go when either figure goes.
    void forget(const GShape* gone);
};

// The one selected point on a polygon (kind 28), given a variable first when it has none. Panels keep
// the point and ask it for its variable when they build, so a variable dropped with its last animation
// is never used.
WB_EXPORT const char* pickVariablePoint(GShapeMgr& page, GSLinePoint*& point);
// The end points of the one selected segment (or axis line, when `axisLines`).
WB_EXPORT const char* pickAxis(GShapeMgr& page, bool axisLines, AxisPick& axis);
// The one selected point.
WB_EXPORT const char* pickPoint(GShapeMgr& page, GSPoint*& point);

// The figures a turning or moving animation drives: with `wholeBody` each selected figure's body once,
// else only points, circles, graphs, loci and curves themselves.
WB_EXPORT std::vector<GShape*> motionFigures(GShapeMgr& page, bool wholeBody);

// The expressions of a request, evaluated with one calculator.
struct AniRange {
    std::string start = "0.0";
    std::string end = "1.0";
    std::string amount = "1.0";
};

struct BuildResult {
    GAnimation* animation = nullptr;
    const char* message = nullptr;
};

struct RotateRequest {
    GVar* variable = nullptr;
    AxisPick axis;
    GSPoint* centre = nullptr;
    bool wholeBody = false;
    int mode = 0;  // 0 about the axis, 1 about the centre
    AniRange range{"0.0", "1.0", "360.0"};
};
WB_EXPORT BuildResult addRotateAnimation(GShapeMgr& page, const RotateRequest& r);

struct MoveRequest {
    GVar* variable = nullptr;
    AxisPick axis;
    bool wholeBody = false;
    AniRange range{"0.0", "1.0", "1.0"};  // amount: the displacement
};
WB_EXPORT BuildResult addMoveAnimation(GShapeMgr& page, const MoveRequest& r);

// Every selected figure once, a point with its label; amount: the scale value.
WB_EXPORT BuildResult addVisibleAnimation(GShapeMgr& page, GVar* variable, const AniRange& range);
WB_EXPORT BuildResult addColorAnimation(GShapeMgr& page, GVar* variable, const AxisPick& axis, const AniRange& range);

// Every selected circle; a negative angle marks the circles reversed and sweeps its size.
WB_EXPORT BuildResult addArcAngleAnimation(GShapeMgr& page, GVar* variable, const AniRange& range, int direction);

struct CircleScaleRequest {
    GVar* variable = nullptr;
    GSPoint* edge = nullptr;
    AxisPick centreMove;
    AxisPick edgeMove;
    float start = 0.0f;
    float end = 1.0f;
};
WB_EXPORT BuildResult addCircleScaleAnimation(GShapeMgr& page, const CircleScaleRequest& r);

// The automatic rotation: about the axis (centre its start, direction towards its end) at speed × 0.05,
// or about (0, 1, 0) through the origin at rate 0 without one.
struct AutoRotation {
    GVector3 centre{0.0f, 0.0f, 0.0f};
    GVector3 direction{0.0f, 1.0f, 0.0f};
    float rate = 0.0f;
};
WB_EXPORT AutoRotation autoRotationFor(const AxisPick& axis, float speed);

}  // namespace plotwright
