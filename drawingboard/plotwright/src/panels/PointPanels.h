#pragma once
// The variable-point, align and measured-locus panels, and the number-axis dialog.
#include <functional>
#include <string>

#include "panels/PanelBase.h"
#include "numerant/Vector.h"
#include "osui/NarrowText.h"
#include "osui/Types.h"

class GSLinePoint;
class GSPoint;

namespace plotwright {

namespace pointids {
inline constexpr int kAddBound = 1000, kStart = 1003, kEnd = 1007, kFixed = 1031;
inline constexpr int kSetFixed = 1000, kAlign = 1012;
inline constexpr int kLocusPoint = 1039, kLocusCreate = 1012, kFrequency = 1011, kLength = 1009, kLocusStart = 1047,
                     kLocusEnd = 1007;
}  // namespace pointids

// "绑定变量点": a double-click on a point on a polygon hands it over as the main point.
class WB_EXPORT CDlgBindPoint : public CResetPanel {
public:
    CDlgBindPoint();
    GSLinePoint* m_main = nullptr;
    std::string m_start = "0.0", m_end = "1.0", m_fixed = "0";
    void edit(GShapeMgr* page, GSLinePoint* main);
    // "添加变量点".
    void addBound();
    void forget(const GShape* figure) override;
    void forgetAll() override { m_main = nullptr; }

protected:
    void exchange(DataExchange& dx) override;
    void OnOK() override;
};

// "对齐到定点".
class WB_EXPORT CDlgAlignToPoint : public CResetPanel {
public:
    CDlgAlignToPoint();
    GSPoint* m_fixed = nullptr;
    void setFixed();
    void align();
    void forget(const GShape* figure) override;
    void forgetAll() override { m_fixed = nullptr; }
};

// "测量值点轨迹": its "关闭" is the OK button; "创建轨迹对象" builds the measured-value locus.
class WB_EXPORT CDlgCalLocus : public CResetPanel {
public:
    CDlgCalLocus();
    GSLinePoint* m_point = nullptr;
    int m_frequency = 200;
    std::string m_length = "5", m_start = "0", m_end = "1";
    // "轨迹变量点": the one selected point on a polygon, else the pick cleared and the message.
    void setPoint();
    void create();
    void forget(const GShape* figure) override;
    void forgetAll() override { m_point = nullptr; }

protected:
    void exchange(DataExchange& dx) override;
};

// "数轴属性" (modal): the caller fills every field before it runs and applies them after OK.
class WB_EXPORT CDlgNumberAxis : public CBoardDialog {
public:
    CDlgNumberAxis();
    float m_scale = 1.0f;
    int m_side = 0;
    int m_direction = 0;
    float m_lineLength = 0.0f;
    float m_labelDistance = 0.0f;
    float m_startValue = 0.0f;
    bool m_hideShortAxis = false;
    bool m_trigonometric = false;
    bool m_fivePoint = false;
    float m_valueInterval = 1.0f;
    int m_displayInterval = 1;
    bool m_showStartText = true;
    bool m_showTicks = true;
    int m_decimals = 0;
    GVector3 m_colour{0.0f, 0.0f, 0.0f};
    LOGFONTA m_font{};

    static constexpr int kScale = 1003, kPositive = 1020, kNegative = 1029, kXAxis = 1035, kYAxis = 1030;
    static constexpr int kLineLength = 1031, kLabelDistance = 1036, kStartValue = 1034, kHideShort = 1017;
    static constexpr int kTrig = 1046, kFivePoint = 1027, kValueInterval = 1038, kDisplayInterval = 1040;
    static constexpr int kShowStart = 1019, kShowTicks = 1026, kDecimals = 1052, kColour = 1000, kFont = 1012;

protected:
    BOOL OnInitDialog() override;
    void exchange(DataExchange& dx) override;
};

}  // namespace plotwright
