#pragma once
// The transform panels: the selected points get live copies (`GTPoint`) driven by transforms tied to
// their source and to anchor points, so a copy follows whenever the source or an anchor moves. OK adds
// the copies and the panel stays open; no undo snapshot is taken and no redraw requested.
#include <string>

#include "dialogs/BoardPanel.h"

class GSPoint;

namespace plotwright {

// "位移变换": mode 0 fixed length (the amount × 50 pixels along the axis), 1 relative (the amount × the
// whole axis vector).
class WB_EXPORT CDlgTransMove : public CBoardPanel {
public:
    CDlgTransMove();
    GSPoint* m_axisStart = nullptr;
    GSPoint* m_axisEnd = nullptr;
    std::string m_amount = "1";
    int m_mode = 1;
    void setAxis();   // "设为位移轴"
    void addCopies();  // "添加变换"
    void forget(const GShape* figure) override;
    void forgetAll() override;

protected:
    void exchange(DataExchange& dx) override;
    void OnOK() override;
};

// "旋转变换": mode 0 about the screen normal through the centre, 1 about the axis from the centre (the
// axis start) to the axis end; each point gets a chain of `m_iterations` copies, each turned by the
// angle from the one before.
class WB_EXPORT CDlgTransRotate : public CBoardPanel {
public:
    CDlgTransRotate();
    GSPoint* m_centre = nullptr;  // also the axis start
    GSPoint* m_axisEnd = nullptr;
    int m_iterations = 1;
    std::string m_angle = "60";
    int m_mode = 0;
    void setCentre();  // "旋转中心"
    void setAxis();    // "旋转轴"
    void addCopies();
    void forget(const GShape* figure) override;
    void forgetAll() override;

protected:
    void exchange(DataExchange& dx) override;
    void OnOK() override;
};

namespace ids {
inline constexpr int kTransPick = 1000, kTransAxis = 1012, kTransValue = 1003, kTransAngle = 1007;
inline constexpr int kTransFirstMode = 1020, kTransSecondMode = 1029;
}  // namespace ids

}  // namespace plotwright
