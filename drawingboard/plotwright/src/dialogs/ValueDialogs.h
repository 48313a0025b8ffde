#pragma once
// The small modal dialogs the commands run to ask for settings or one value: each is made on the stack
// by its command, run with OK/Cancel and read only after OK.
#include "oscore/Export.h"
#include <string>

#include "dialogs/BoardDialog.h"
#include "numerant/Vector.h"

namespace plotwright {

// "设置画布大小": width and height, kept for the dialog's next opening.
class WB_EXPORT CDlgCanvasSize : public CBoardDialog {
public:
    CDlgCanvasSize();
    int m_width;
    int m_height;
    // The values of the last OK, which the next dialog opens with.
    static void rememberedSize(int& width, int& height);

protected:
    void exchange(DataExchange& dx) override;
    void OnOK() override;
};

// "启动设置选项": the three start-up options.
class WB_EXPORT CDlgStartupOptions : public CBoardDialog {
public:
    CDlgStartupOptions();
    bool m_ownStyles = false;      // "本性设置显示"
    bool m_hideAxis = false;       // "隐藏操作轴"
    bool m_noFacesOnGroup = false;  // "合成时不创建面"

protected:
    void exchange(DataExchange& dx) override;
};

// "定位坐标设置": three offsets in the user's axes Y, Z, X.
class WB_EXPORT CDlgPositionCoord : public CBoardDialog {
public:
    CDlgPositionCoord();
    std::string m_first = "0", m_second = "0", m_third = "0";
    // The offset in internal axes: (first × 50, −second × 50, −third × 50).
    GVector3 offset() const;

protected:
    void exchange(DataExchange& dx) override;
};

// "设置旋转数值": an angle and the axis of the button clicked last (1 unless one was clicked).
class WB_EXPORT CDlgRotateValue : public CBoardDialog {
public:
    CDlgRotateValue();
    std::string m_angle = "0";
    int m_axis = 1;  // 0, 1, 2: internal x, y, z
    float angleDegrees() const;

protected:
    BOOL OnInitDialog() override;
    void exchange(DataExchange& dx) override;
};

// "设定旋转体的轴": the sweep of a surface of revolution and whether its symmetry line is made.
class WB_EXPORT CDlgTurningAxis : public CBoardDialog {
public:
    CDlgTurningAxis();
    float m_angle = 360;
    bool m_symmetryLine = true;

protected:
    void exchange(DataExchange& dx) override;
};

// "箭头类型": the arrow kind (0 line, 1 hollow, 2 solid, 3 pointed, 4 none) and its size.
class WB_EXPORT CDlgArrowType : public CBoardDialog {
public:
    CDlgArrowType();
    int m_kind = 3;
    float m_size = 30;

protected:
    void exchange(DataExchange& dx) override;
};

// The general value dialog: one integer under the caption the command sets.
class WB_EXPORT CDlgValueInput : public CBoardDialog {
public:
    CDlgValueInput();
    std::wstring m_caption = L"数值";
    int m_value = 0;

protected:
    BOOL OnInitDialog() override;
    void exchange(DataExchange& dx) override;
};

// Control ids the tests and the commands share.
namespace ids {
inline constexpr int kCanvasWidth = 1003, kCanvasHeight = 1031;
inline constexpr int kOwnStyles = 1046, kHideAxis = 1027, kNoFaces = 1017;
inline constexpr int kPositionFirst = 1003, kPositionSecond = 1049, kPositionThird = 1051;
inline constexpr int kRotateAngle = 1003, kRotateY = 1020, kRotateZ = 1029, kRotateX = 1035;
inline constexpr int kTurningAngle = 1003, kTurningSymmetry = 1046;
inline constexpr int kArrowLine = 1020, kArrowHollow = 1029, kArrowSolid = 1035, kArrowPointed = 1030,
                     kArrowNone = 1033, kArrowSize = 1003;
inline constexpr int kValue = 1001;
}  // namespace ids

}  // namespace plotwright
