#pragma once
// The figure property dialogs a double-click opens: each is a plain dialog (fields in, OK, fields out),
// and an edit function per figure kind fills it from the figure, runs it and writes it back only on OK.
// None takes an undo snapshot; the caller redraws.
#include <string>

#include "dialogs/BoardDialog.h"
#include "numerant/Vector.h"
#include "osui/NarrowText.h"

class GShape;
class GShapeMgr;
class GSCalTxt;
class GSCircle;
class GSEventText;
class GSExponentTxt;
class GSFlagLine;
class GSIneShape;

namespace plotwright {

// "名称属性" of the distance, angle and area measurements.
class WB_EXPORT CDlgNameProperty : public CBoardDialog {
public:
    CDlgNameProperty();
    std::string m_name;
    bool m_showName = true;
    int m_decimals = 2;

protected:
    CDlgNameProperty(UINT templateId, Layout layout);
    BOOL OnInitDialog() override;
    void exchange(DataExchange& dx) override;
};

// "名称属性" of an expression text: the expression is shown, not edited.
class WB_EXPORT CDlgExpNameProperty : public CDlgNameProperty {
public:
    CDlgExpNameProperty();
    std::string m_expression;

protected:
    void exchange(DataExchange& dx) override;
};

// "命令文本属性": the name, whether the text shows, the command and its transform value.
class WB_EXPORT CDlgCommandText : public CBoardDialog {
public:
    CDlgCommandText();
    std::string m_name;
    int m_flag = 0;
    int m_commandType = 0;
    float m_transformValue = 90;
    static const wchar_t* const kCommands[9];

protected:
    BOOL OnInitDialog() override;
    void exchange(DataExchange& dx) override;
};

// "角标记属性".
class WB_EXPORT CDlgAngleMark : public CBoardDialog {
public:
    CDlgAngleMark();
    bool m_textMark = false;
    std::string m_name;
    bool m_showFace = false;
    bool m_gradient = false;
    int m_size = 0;  // 10 to 300
    GVector3 m_colour1{0, 0, 0}, m_colour2{0, 0, 0};

protected:
    void exchange(DataExchange& dx) override;
};

// "函数线上的点属性" of the points on curves and the parameter points.
class WB_EXPORT CDlgFuncPointProperty : public CBoardDialog {
public:
    CDlgFuncPointProperty();
    bool m_verticalX = false, m_verticalY = false, m_coordinates = false;
    GVector3 m_colour{0, 0, 0};
    LOGFONTA m_font{};

protected:
    void exchange(DataExchange& dx) override;
};

// "不等式线的属性".
class WB_EXPORT CDlgInequalityLine : public CBoardDialog {
public:
    CDlgInequalityLine();
    int m_face = 0;
    bool m_showValues = false;
    int m_decimals = 0;
    GVector3 m_colour1{0, 0, 0}, m_colour2{0, 0, 0}, m_colour{0, 0, 0};
    LOGFONTA m_font{};

protected:
    BOOL OnInitDialog() override;
    void exchange(DataExchange& dx) override;
};

// "圆显示范围": always opens on "圆".
class WB_EXPORT CDlgCircleRange : public CBoardDialog {
public:
    CDlgCircleRange();
    int m_range = 0;  // 0 full circle, 1 half, 2 the other half
    // The sweep angle of the answered range: the full turn (exactly GSCircle::kFullTurn), ±3.1415925.
    static float sweepOf(int range);

protected:
    void exchange(DataExchange& dx) override;
};

// The edits a double-click runs. Each answers true when the dialog ended with OK and the figure took
// its fields.
WB_EXPORT bool editMeasurementName(CWnd* owner, GShapeMgr& page, GSCalTxt& label);
WB_EXPORT bool editExpressionName(CWnd* owner, GShapeMgr& page, GSExponentTxt& text);
WB_EXPORT bool editCommandText(CWnd* owner, GSEventText& text);
WB_EXPORT bool editAngleMark(CWnd* owner, GShapeMgr& page, GSFlagLine& mark, HDC viewDc);
WB_EXPORT bool editCurvePoint(CWnd* owner, GShape& point);
WB_EXPORT bool editInequality(CWnd* owner, GSIneShape& region);
WB_EXPORT bool editCircleRange(CWnd* owner, GSCircle& circle);
// The property dialog of `figure`'s kind, if it has one (the command text only for a hit code other
// than 1001), the game and grid dialogs included (editGameFigure): whether one was run — false for
// kinds without a property or game dialog.
WB_EXPORT bool editFigureProperties(CWnd* owner, GShapeMgr& page, GShape& figure, int hitCode, HDC viewDc);

namespace ids {
inline constexpr int kPropName = 1003, kPropShowName = 1046, kPropDecimals = 1052, kPropExpression = 1031;
inline constexpr int kEventName = 1031, kEventHidden = 1020, kEventShown = 1050, kEventCommand = 1052,
                     kEventValue = 1003;
inline constexpr int kMarkText = 1046, kMarkName = 1003, kMarkFace = 1017, kMarkGradient = 1027, kMarkSize = 1031,
                     kMarkColour1 = 1000, kMarkColour2 = 1002;
inline constexpr int kPointVerticalX = 1046, kPointVerticalY = 1017, kPointCoordinates = 1027, kPointColour = 1000,
                     kPointFont = 1012;
inline constexpr int kIneNoFace = 1020, kIneFace = 1029, kIneAcross = 1030, kIneDown = 1032, kIneValues = 1046,
                     kIneDecimals = 1052, kIneColour1 = 1002, kIneColour2 = 1004, kIneColour = 1000, kIneFont = 1012;
inline constexpr int kCircleFull = 1020, kCircleHalf = 1029, kCircleOtherHalf = 1035;
}  // namespace ids

}  // namespace plotwright
