#pragma once
// The exact-value panels: move along a picked segment, rotate about it, rotate about a coordinate axis
// through a picked point, and place the selected points at offsets from a picked point. Typed values
// are expressions; one unit of a typed length is 50 page pixels; the user's axes Y, Z, X are the
// internal x, −y and −z.
#include <string>

#include "dialogs/BoardPanel.h"

class GSPoint;

namespace plotwright {

// "精确值平移".
class WB_EXPORT CDlgExactMove : public CBoardPanel {
public:
    CDlgExactMove();
    GSPoint* m_axisStart = nullptr;
    GSPoint* m_axisEnd = nullptr;
    std::string m_value = "0";
    void setAxis();  // 1012
    void apply();    // 1000 "平移"
    void forget(const GShape* figure) override;
    void forgetAll() override;

protected:
    void exchange(DataExchange& dx) override;
};

// "精确值旋转".
class WB_EXPORT CDlgExactRotate : public CBoardPanel {
public:
    CDlgExactRotate();
    GSPoint* m_axisStart = nullptr;
    GSPoint* m_axisEnd = nullptr;
    std::string m_value = "0";
    void setAxis();
    void apply();
    void forget(const GShape* figure) override;
    void forgetAll() override;

protected:
    void exchange(DataExchange& dx) override;
};

// "定点轴旋转": axis 0 "Y轴" (internal x), 1 "Z轴" (y), 2 "X轴" (z).
class WB_EXPORT CDlgPointAxisRotate : public CBoardPanel {
public:
    CDlgPointAxisRotate();
    GSPoint* m_centre = nullptr;
    std::string m_value = "0";
    int m_axis = 0;
    void setCentre();
    void apply();
    void forget(const GShape* figure) override;
    void forgetAll() override;

protected:
    void exchange(DataExchange& dx) override;
};

// "设置点坐标".
class WB_EXPORT CDlgSetPointCoord : public CBoardPanel {
public:
    CDlgSetPointCoord();
    GSPoint* m_relative = nullptr;
    std::string m_first = "0", m_second = "0", m_third = "0";
    void setRelative();
    void apply();
    void forget(const GShape* figure) override;
    void forgetAll() override;

protected:
    void exchange(DataExchange& dx) override;
};

// Degrees to radians as the board turns them (single precision).
inline constexpr float kRadiansPerDegree = 0.017453291681077746f;

namespace ids {
inline constexpr int kPick = 1012, kApply = 1000, kPanelValue = 1049;
inline constexpr int kAxisY = 1029, kAxisZ = 1030, kAxisX = 1033;
inline constexpr int kOffsetFirst = 1049, kOffsetSecond = 1043, kOffsetThird = 1024;
}  // namespace ids

}  // namespace plotwright
