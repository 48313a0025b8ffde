#pragma once
// Loci: the panel that switches point traces and builds a locus line or surface by running its
// variable point along its line, the measured-value locus builder of the measured-locus panel, and the
// two locus property dialogs. Samples are taken by index (u = i / frequency), so the last one of a run
// to 1 is exactly 1.
#include <string>

#include "dialogs/BoardPanel.h"
#include "numerant/Vector.h"

class GSCalSpoorLine;
class GSLinePoint;
class GSSpoorLine;
class GSSpoorPlane;

namespace plotwright {

// "轨迹点".
class WB_EXPORT CDlgLocusPoint : public CBoardPanel {
public:
    CDlgLocusPoint();
    GSLinePoint* m_variable = nullptr;
    float m_frequency = 200;  // 10 to 200000
    void setVariable();       // "轨迹变量点" (1039)
    void traceSelected();     // "添加轨迹点" (1000)
    void clearTraces();       // "取消所有轨迹" (1012)
    void createLocus();       // "创建轨迹对象" (1010)
    void forget(const GShape* figure) override;
    void forgetAll() override;

protected:
    void exchange(DataExchange& dx) override;
};

// Exactly one selected point on a line (type 28), else "请只选中一个线上的点!" and null (the shared
// "轨迹变量点" of the locus panels).
WB_EXPORT GSLinePoint* pickVariablePoint(HWND owner, GShapeMgr& page);

// The measured-locus panel's fields.
struct MeasuredLocusFields {
    std::string start = "0", end = "1", length = "5";
    int frequency = 200;  // 10 to 2000
};
// A locus of the selected measured value (types 57, 50, 44, 45) in the selected (or the page's first)
// coordinate system while `variable` runs from start to end; null after the message when it cannot be
// built.
WB_EXPORT GSCalSpoorLine* buildMeasuredLocus(HWND owner, GShapeMgr& page, GSLinePoint* variable,
                                             const MeasuredLocusFields& fields);

// "轨迹属性" (loci of points and segments) and "计算值轨迹属性" (measured-value loci).
class WB_EXPORT CDlgLocusProperty : public CBoardDialog {
public:
    CDlgLocusProperty();
    bool m_bound = false, m_gradient = false;
    int m_direction = 0;
    GVector3 m_colour1{0, 0, 0}, m_colour2{0, 0, 0};

protected:
    CDlgLocusProperty(UINT templateId, Layout layout);
    void exchange(DataExchange& dx) override;
};

class WB_EXPORT CDlgCalLocusProperty : public CDlgLocusProperty {
public:
    CDlgCalLocusProperty();

protected:
    void exchange(DataExchange& dx) override;
};

// The double-click's edits: true when the dialog ended with OK and the locus took its fields.
WB_EXPORT bool editLocus(CWnd* owner, GShape& locus);

namespace ids {
inline constexpr int kLocusVariable = 1039, kLocusFrequency = 1003, kLocusTrace = 1000, kLocusClear = 1012,
                     kLocusCreate = 1010;
inline constexpr int kLocusBound = 1046, kLocusGradient = 1027, kLocusForward = 1020, kLocusBackward = 1029,
                     kLocusColour1 = 1000, kLocusColour2 = 1002;
}  // namespace ids

}  // namespace plotwright
