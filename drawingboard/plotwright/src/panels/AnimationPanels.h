#pragma once
// The animation editing panels: each builds one animation per "添加到动画" press from its page's
// selection, bound to the variable of the path point it picked, and stays open. The automatic-rotation
// panel sets the view turning. None takes an undo snapshot.
#include <functional>
#include <string>

#include "panels/PanelBase.h"
#include "measure/AnimationBuild.h"

class GSLinePoint;
class GSPoint;
class GVar;

namespace plotwright {

namespace aniids {
inline constexpr int kAdd = 1000;  // "添加到动画"
inline constexpr int kSetVariable = 1039, kSetAxis = 1012, kSetCentre = 1010, kWholeBody = 1046;
inline constexpr int kEdit1003 = 1003, kEdit1043 = 1043, kEdit1049 = 1049, kEdit1051 = 1051;
inline constexpr int kAxisMode = 1020, kCentreMode = 1025;
inline constexpr int kSmallToLarge = 1020, kLargeToSmall = 1029;
inline constexpr int kEdgePoint = 1012, kCentreMoveAxis = 1028, kEdgeMoveAxis = 1048;
inline constexpr int kAutoSetAxis = 1000, kAutoOk = 1012, kSpeed = 1003, kAutoCheck = 1046, kThreeViewRate = 1007;
}  // namespace aniids

// What every animation panel shares: the picked path point whose variable the animations join.
class WB_EXPORT CAniPanel : public CResetPanel {
public:
    using CResetPanel::CResetPanel;
    GSLinePoint* m_variablePoint = nullptr;
    // The picked point's variable, or null.
    GVar* variable() const;
    void setVariable();
    void forget(const GShape* figure) override;
    void forgetAll() override;

protected:
    // "添加到动画": the fields read, then the panel's build; a refusal shows its message.
    void addToAnimation();
    virtual BuildResult build() = 0;
    // Picks for the panel's own fields; a refusal shows the message and keeps the fields.
    void pickAxisInto(bool axisLines, AxisPick& axis);
    void pickPointInto(GSPoint*& point);
    void say(const char* text) const;
};

// "旋转动画编辑".
class WB_EXPORT CDlgAniRotate : public CAniPanel {
public:
    CDlgAniRotate();
    AxisPick m_axis;
    GSPoint* m_centre = nullptr;
    bool m_wholeBody = false;
    std::string m_start = "0.0", m_end = "1.0", m_angle = "360.0";
    int m_mode = 0;
    void forget(const GShape* figure) override;
    void forgetAll() override;

protected:
    void exchange(DataExchange& dx) override;
    BuildResult build() override;
};

// "位移动画编辑".
class WB_EXPORT CDlgAniMove : public CAniPanel {
public:
    CDlgAniMove();
    AxisPick m_axis;
    bool m_wholeBody = false;
    std::string m_displacement = "1.0", m_start = "0.0", m_end = "1.0";
    void forget(const GShape* figure) override;
    void forgetAll() override;

protected:
    void exchange(DataExchange& dx) override;
    BuildResult build() override;
};

// "显隐动画编辑" (its variable button is 1012).
class WB_EXPORT CDlgAniVisible : public CAniPanel {
public:
    CDlgAniVisible();
    std::string m_start = "0.0", m_end = "1.0", m_scale = "1.0";

protected:
    void exchange(DataExchange& dx) override;
    BuildResult build() override;
};

// "颜色动画编辑".
class WB_EXPORT CDlgAniColor : public CAniPanel {
public:
    CDlgAniColor();
    AxisPick m_axis;
    std::string m_start = "0.0", m_end = "1.0";
    void forget(const GShape* figure) override;
    void forgetAll() override;

protected:
    void exchange(DataExchange& dx) override;
    BuildResult build() override;
};

// "圆弧角动画编辑".
class WB_EXPORT CDlgAniArcAngle : public CAniPanel {
public:
    CDlgAniArcAngle();
    std::string m_start = "0.0", m_end = "1.0", m_angle = "360.0";
    int m_direction = 0;

protected:
    void exchange(DataExchange& dx) override;
    BuildResult build() override;
};

// "圆位移缩放编辑": made with the others; no command of the board shows it.
class WB_EXPORT CDlgAniCircleScale : public CAniPanel {
public:
    CDlgAniCircleScale();
    GSPoint* m_edge = nullptr;
    AxisPick m_centreMove, m_edgeMove;
    float m_start = 0.0f, m_end = 1.0f;
    void forget(const GShape* figure) override;
    void forgetAll() override;

protected:
    void exchange(DataExchange& dx) override;
    BuildResult build() override;
};

// "旋转体旋转过程动画编辑": no fields and no handlers; it only shows and hides.
class WB_EXPORT CDlgAniTurning : public CResetPanel {
public:
    CDlgAniTurning();
};

// What the automatic rotation sets on the view and the outside geometry windows.
struct AutoRotationHooks {
    std::function<void(float speed)> setPageAnimationRate;
    std::function<void(bool on, const GVector3& centre, const GVector3& direction, float rate)> setAutoAnimation;
    std::function<void(float rate)> setThreeViewRate;
};

// "自动动画设置": its OK is 1012 "确定".
class WB_EXPORT CDlgAutoAnimation : public CResetPanel {
public:
    CDlgAutoAnimation();
    AxisPick m_axis;
    float m_speed = 1.0f;
    bool m_auto = true;
    float m_threeViewRate = 1.0f;
    void setHooks(AutoRotationHooks hooks) { hooks_ = std::move(hooks); }
    void setAxis();
    void confirm();
    void forget(const GShape* figure) override;
    void forgetAll() override;

protected:
    void exchange(DataExchange& dx) override;

private:
    AutoRotationHooks hooks_;
};

}  // namespace plotwright
