/*
 * Lets the user change a figure's properties through a modal dialog suited to its kind.
 * editFigureProperties picks the edit function by the figure's type number; that function copies
 * the figure's settings into the dialog's members, runs it, and returns before writing any of them
 * back if the dialog was not accepted. Plain fields travel through exchange, while colours and
 * fonts are changed by button handlers directly in the dialog's members. Setters that alter a text
 * are followed by a re-measure, and those that alter geometry or a computed value by a
 * recalculation, so the order of the write-back steps matters.
 */
#include "dialogs/PropertyDialogs.h"

#include "dialogs/BoardMessages.h"
#include "dialogs/BoardPanel.h"
#include "dialogs/GameDialogs.h"
#include "figcore/Annotations.h"
#include "figcore/Circles.h"
#include "figcore/GShapeMgr.h"
#include "figcore/Graphs.h"
#include "figcore/Inequalities.h"
#include "figcore/Marks.h"
#include "figcore/ParamPoints.h"
#include "oscore/Text.h"
#include "plotwright/CSKView.h"

namespace plotwright {
namespace {

DialogTemplate nameLayout() {
    return DialogLayout(L"名称属性")
        .edit(ids::kPropName, L"名称：")
        .check(ids::kPropShowName, L"显示名称")
        .list(ids::kPropDecimals, L"显示小数位数")
        .finish();
}

// Uses the same ids as nameLayout for the shared controls, so the inherited OnInitDialog can fill
// this decimals list too.
DialogTemplate expNameLayout() {
    return DialogLayout(L"名称属性")
        .edit(ids::kPropName, L"名称：")
        .edit(ids::kPropExpression, L"表达式：", ES_READONLY)
        .check(ids::kPropShowName, L"显示名称")
        .list(ids::kPropDecimals, L"显示小数位数")
        .finish();
}

DialogTemplate commandLayout() {
    return DialogLayout(L"命令文本属性")
        .edit(ids::kEventName, L"名称:")
        .radios({{ids::kEventHidden, L"不显示"}, {ids::kEventShown, L"显示"}})
        .list(ids::kEventCommand, L"命令类型", true)
        .edit(ids::kEventValue, L"变换值")
        .finish();
}

DialogTemplate markLayout() {
    return DialogLayout(L"角标记属性")
        .check(ids::kMarkText, L"文字标记")
        .edit(ids::kMarkName, L"名称:")
        .check(ids::kMarkFace, L"显示面")
        .check(ids::kMarkGradient, L"渐变色")
        .edit(ids::kMarkSize, L"大小")
        .buttons({{ids::kMarkColour1, L"颜色1"}, {ids::kMarkColour2, L"颜色2"}})
        .finish();
}

DialogTemplate pointLayout() {
    return DialogLayout(L"函数线上的点属性")
        .check(ids::kPointVerticalX, L"显示垂直X轴")
        .check(ids::kPointVerticalY, L"显示垂直Y轴")
        .check(ids::kPointCoordinates, L"显示坐标")
        .buttons({{ids::kPointColour, L"颜色"}, {ids::kPointFont, L"字体"}})
        .finish();
}

// The radios stand in the order of the m_face values that exchange maps them to.
DialogTemplate inequalityLayout() {
    return DialogLayout(L"不等式线的属性")
        .radios({{ids::kIneNoFace, L"不显示面"}, {ids::kIneFace, L"显示面"}, {ids::kIneAcross, L"面左右渐变"},
                 {ids::kIneDown, L"面上下渐变"}})
        .check(ids::kIneValues, L"显示数值")
        .list(ids::kIneDecimals, L"小数位数")
        .buttons({{ids::kIneColour1, L"颜色1"}, {ids::kIneColour2, L"颜色2"}, {ids::kIneColour, L"颜色"}})
        .buttons({{ids::kIneFont, L"字体"}})
        .finish();
}

DialogTemplate circleLayout() {
    return DialogLayout(L"圆显示范围")
        .radios({{ids::kCircleFull, L"圆"}, {ids::kCircleHalf, L"半圆"}, {ids::kCircleOtherHalf, L"逆半圆"}})
        .finish();
}

// A text re-measured with its own font after its text changed.
void remeasure(GSText& text) { text.setFont(text.getFont()); }

// The guide-line settings the points on curves and the parameter points share without a common base.
template <class Point>
bool editGuides(CWnd* owner, Point& point) {
    CDlgFuncPointProperty dialog;
    // The point's switches are numbers; nonzero counts as on, and OK writes back 1 or 0.
    dialog.m_verticalX = point.getShowPalX() != 0;
    dialog.m_verticalY = point.getShowPalY() != 0;
    dialog.m_coordinates = point.getShowCoord() != 0;
    dialog.m_colour = point.getAxisLineColor();
    dialog.m_font = point.getAxisCoordFont();
    if (!dialog.runUnder(owner)) return false;
    point.setShowPalX(dialog.m_verticalX);
    point.setShowPalY(dialog.m_verticalY);
    point.setShowCoord(dialog.m_coordinates);
    point.setAxisLineColor(dialog.m_colour);
    // Only the font is set inside the current view's scene, as in editInequality; the switches and
    // the colour are set directly.
    inBoardScene(currentView(), [&] { point.setAxisCoordFont(dialog.m_font); });
    return true;
}

}  // namespace

// ---- names ----

CDlgNameProperty::CDlgNameProperty() : CBoardDialog(138, nameLayout) {}
// Lets a derived dialog bring its own template and layout while keeping the name fields and the
// filling of the decimals list.
CDlgNameProperty::CDlgNameProperty(UINT templateId, Layout layout) : CBoardDialog(templateId, layout) {}

BOOL CDlgNameProperty::OnInitDialog() {
    // The entries go in before the base class's initialisation, because m_decimals is a list index
    // and selecting an index in an empty list has no effect.
    fillDecimalList(m_hWnd, ids::kPropDecimals, true);
    return CBoardDialog::OnInitDialog();
}

void CDlgNameProperty::exchange(DataExchange& dx) {
    dx.text(ids::kPropName, m_name);
    dx.check(ids::kPropShowName, m_showName);
    dx.listIndex(ids::kPropDecimals, m_decimals);
}

CDlgExpNameProperty::CDlgExpNameProperty() : CDlgNameProperty(5003, expNameLayout) {}

// Replaces the base exchange without calling it, so a field added to the base dialog must be added
// here as well. The expression goes through like any other text, but its control is read-only and
// editExpressionName does not write it back.
void CDlgExpNameProperty::exchange(DataExchange& dx) {
    dx.text(ids::kPropName, m_name);
    dx.text(ids::kPropExpression, m_expression);
    dx.check(ids::kPropShowName, m_showName);
    dx.listIndex(ids::kPropDecimals, m_decimals);
}

// ---- command texts ----

const wchar_t* const CDlgCommandText::kCommands[9] = {L"旋转",     L"反射",     L"透视图",     L"三视图",  L"左右平移",
                                                       L"上下平移", L"自由反射", L"复制并旋转", L"旋转复位"};

CDlgCommandText::CDlgCommandText() : CBoardDialog(183, commandLayout) {
    // A chosen command's text becomes the name.
    onNotice(ids::kEventCommand, CBN_SELCHANGE, [this] {
        // CB_GETCURSEL answers -1 when nothing is selected; the range test below keeps that, and
        // anything past the ninth entry, from indexing kCommands.
        const auto index = ::SendMessage(::GetDlgItem(m_hWnd, ids::kEventCommand), CB_GETCURSEL, 0, 0);
        // Overwrites whatever was typed as the name: index 2 puts "透视图" there. The user can still
        // edit it afterwards.
        if (index >= 0 && index < 9) SetWindowTextW(::GetDlgItem(m_hWnd, ids::kEventName), kCommands[index]);
    });
}

BOOL CDlgCommandText::OnInitDialog() {
    HWND list = ::GetDlgItem(m_hWnd, ids::kEventCommand);
    // Entries are added in table order, so a list position is also the index into kCommands and
    // the number editCommandText passes to setEventId. Reordering the table would change what
    // stored numbers mean.
    for (const wchar_t* command : kCommands) ::SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(command));
    return CBoardDialog::OnInitDialog();
}

void CDlgCommandText::exchange(DataExchange& dx) {
    dx.text(ids::kEventName, m_name);
    // The position in the list is the value: hidden is 0, shown is 1.
    dx.radio({ids::kEventHidden, ids::kEventShown}, m_flag);
    dx.listIndex(ids::kEventCommand, m_commandType);
    dx.number(ids::kEventValue, m_transformValue);
}

// ---- marks, points, regions, circles ----

CDlgAngleMark::CDlgAngleMark() : CBoardDialog(180, markLayout) {
    // The picked colour stays in the dialog's member and reaches the mark only when editAngleMark
    // copies it after OK.
    onButton(ids::kMarkColour1, [this] { pickColour(m_hWnd, m_colour1); });
    onButton(ids::kMarkColour2, [this] { pickColour(m_hWnd, m_colour2); });
}

void CDlgAngleMark::exchange(DataExchange& dx) {
    dx.check(ids::kMarkText, m_textMark);
    dx.text(ids::kMarkName, m_name);
    dx.check(ids::kMarkFace, m_showFace);
    dx.check(ids::kMarkGradient, m_gradient);
    dx.integer(ids::kMarkSize, m_size, 10, 300);
}

CDlgFuncPointProperty::CDlgFuncPointProperty() : CBoardDialog(166, pointLayout) {
    onButton(ids::kPointColour, [this] { pickColour(m_hWnd, m_colour); });
    onButton(ids::kPointFont, [this] { pickFont(m_hWnd, m_font); });
}

// The colour and font are missing here on purpose of design: their buttons change m_colour and
// m_font directly, with no control to read them from.
void CDlgFuncPointProperty::exchange(DataExchange& dx) {
    dx.check(ids::kPointVerticalX, m_verticalX);
    dx.check(ids::kPointVerticalY, m_verticalY);
    dx.check(ids::kPointCoordinates, m_coordinates);
}

CDlgInequalityLine::CDlgInequalityLine() : CBoardDialog(181, inequalityLayout) {
    onButton(ids::kIneColour1, [this] { pickColour(m_hWnd, m_colour1); });
    onButton(ids::kIneColour2, [this] { pickColour(m_hWnd, m_colour2); });
    onButton(ids::kIneColour, [this] { pickColour(m_hWnd, m_colour); });
    onButton(ids::kIneFont, [this] { pickFont(m_hWnd, m_font); });
}

BOOL CDlgInequalityLine::OnInitDialog() {
    fillDecimalList(m_hWnd, ids::kIneDecimals, false);
    return CBoardDialog::OnInitDialog();
}

void CDlgInequalityLine::exchange(DataExchange& dx) {
    // m_face follows this order: 0 no face, 1 plain face, 2 left-right gradient, 3 up-down
    // gradient. editInequality passes the number unchanged to setShowPlane.
    dx.radio({ids::kIneNoFace, ids::kIneFace, ids::kIneAcross, ids::kIneDown}, m_face);
    dx.check(ids::kIneValues, m_showValues);
    dx.listIndex(ids::kIneDecimals, m_decimals);
}

CDlgCircleRange::CDlgCircleRange() : CBoardDialog(192, circleLayout) {}

void CDlgCircleRange::exchange(DataExchange& dx) {
    dx.radio({ids::kCircleFull, ids::kCircleHalf, ids::kCircleOtherHalf}, m_range);
}

// Range 1 sweeps half a turn, range 2 the same amount with the opposite sign, and every other
// value, 0 included, falls through to the full turn.
float CDlgCircleRange::sweepOf(int range) {
    if (range == 1) return 3.1415925f;
    if (range == 2) return -3.1415925f;
    return GSCircle::kFullTurn;
}

// ---- the edits ----

bool editMeasurementName(CWnd* owner, GShapeMgr& page, GSCalTxt& label) {
    // Happens before the dialog opens, so the selection is gone even after Cancel.
    page.clearSelect();
    CDlgNameProperty dialog;
    dialog.m_name = label.getParamName();
    dialog.m_decimals = label.getXiaoType();
    if (!dialog.runUnder(owner)) return false;
    label.setParamName(dialog.m_name.c_str());
    label.setShowParamName(dialog.m_showName);
    label.setXiaoType(dialog.m_decimals);
    // Recalculated after the name, its visibility and the decimals are set, so the text is rebuilt
    // from the new values; re-measuring comes last because it needs the final text.
    label.reCalculate();
    remeasure(label);
    return true;
}

bool editExpressionName(CWnd* owner, GShapeMgr& page, GSExponentTxt& text) {
    page.clearSelect();
    CDlgExpNameProperty dialog;
    dialog.m_name = text.getParamName();
    dialog.m_expression = text.getExponentString();
    dialog.m_decimals = text.getXiaoType();
    if (!dialog.runUnder(owner)) return false;
    text.setParamName(dialog.m_name.c_str());
    text.setShowParamName(dialog.m_showName);
    text.setXiaoType(dialog.m_decimals);
    // Plays the part reCalculate has for measurements: the text is brought up to date before it is
    // measured again.
    text.updateData();
    remeasure(text);
    return true;
}

bool editCommandText(CWnd* owner, GSEventText& text) {
    CDlgCommandText dialog;
    dialog.m_name = text.getText();
    dialog.m_transformValue = text.getRotateAngle();
    dialog.m_flag = text.getFlagType();
    dialog.m_commandType = text.getEventId();
    if (!dialog.runUnder(owner)) return false;
    // An empty name keeps the old text, while the angle, flag and command below are still written.
    if (!dialog.m_name.empty()) {
        text.setText(dialog.m_name.c_str());
        remeasure(text);
    }
    text.setRotateAngle(dialog.m_transformValue);
    text.setFlagType(dialog.m_flag);
    text.setEventId(dialog.m_commandType);
    return true;
}

// Edits an angle mark together with its optional text label. The label may not exist yet: it is
// created the first time the user asks for one, and from then on it is shown or hidden, not
// deleted.
bool editAngleMark(CWnd* owner, GShapeMgr& page, GSFlagLine& mark, HDC viewDc) {
    GSFlagTxt* label = mark.getFlagLabel();
    CDlgAngleMark dialog;
    // A mark without a label, or with a hidden one, opens with the box unticked; a hidden label's
    // text still fills the name field.
    dialog.m_textMark = label && label->getShow();
    dialog.m_name = label ? label->getText() : "";
    dialog.m_showFace = mark.getShowPlane() != 0;
    dialog.m_gradient = mark.getShowPlaneType() != 0;
    dialog.m_colour1 = mark.getPlaneColor1();
    dialog.m_colour2 = mark.getPlaneColor2();
    // The fraction is cut off: a size of 25.7 opens as 25, and OK then writes 25.0.
    dialog.m_size = static_cast<int>(mark.getFlagSize());
    if (!dialog.runUnder(owner)) return false;
    // Three outcomes follow: a ticked box with a label shows and renames it, a ticked box without
    // one creates it, and an unticked box hides an existing label.
    if (dialog.m_textMark && label) {
        label->setShow(true);
        label->setText(dialog.m_name.c_str());
        remeasure(*label);
    } else if (dialog.m_textMark) {
        // The new label is attached to the mark and added to the page before its value and
        // position are worked out.
        label = new GSFlagTxt;
        mark.setFlagLabel(label);
        page.addShape(label, false);
        mark.calLabelValue(viewDc, label, 1, mark.getFlagCoord2(), 3, nullptr);
        // Set after calLabelValue, so the typed name is the text that remains. The label is then
        // measured, and only after that positioned, so the placement can use its final size.
        label->setText(dialog.m_name.c_str());
        remeasure(*label);
        mark.reCalLabelPosition();
    } else if (label) {
        // Only hidden: the label keeps its text and can be shown again by a later edit.
        label->setShow(false);
    }
    mark.setShowPlane(dialog.m_showFace);
    mark.setShowPlaneType(dialog.m_gradient);
    mark.setPlaneColor1(dialog.m_colour1);
    mark.setPlaneColor2(dialog.m_colour2);
    mark.setFlagSize(static_cast<float>(dialog.m_size));
    return true;
}

// The two point classes share no base with the guide settings, so each is tried in turn and
// editGuides is instantiated for the one that fits. False means either Cancel or a figure of
// neither class.
bool editCurvePoint(CWnd* owner, GShape& point) {
    if (auto* onCurve = dynamic_cast<GSCurvePoint*>(&point)) return editGuides(owner, *onCurve);
    if (auto* parameter = dynamic_cast<GSParamPoint*>(&point)) return editGuides(owner, *parameter);
    return false;
}

bool editInequality(CWnd* owner, GSIneShape& region) {
    CDlgInequalityLine dialog;
    dialog.m_showValues = region.getShowText() != 0;
    dialog.m_face = region.getShowPlane();
    dialog.m_colour1 = region.getPlaneColor1();
    dialog.m_colour2 = region.getPlaneColor2();
    dialog.m_colour = region.getTextColor();
    dialog.m_font = region.getTextFont();
    dialog.m_decimals = region.getXiaoType();
    if (!dialog.runUnder(owner)) return false;
    region.setShowText(dialog.m_showValues);
    region.setShowPlane(dialog.m_face);
    region.setPlaneColor1(dialog.m_colour1);
    region.setPlaneColor2(dialog.m_colour2);
    region.setTextColor(dialog.m_colour);
    region.setXiaoType(dialog.m_decimals);
    // Runs only after OK, like the setters above, so a font picked and then cancelled never
    // reaches the region.
    inBoardScene(currentView(), [&] { region.setTextFont(dialog.m_font); });
    return true;
}

bool editCircleRange(CWnd* owner, GSCircle& circle) {
    CDlgCircleRange dialog;
    if (!dialog.runUnder(owner)) return false;
    circle.setArcAngle(CDlgCircleRange::sweepOf(dialog.m_range));
    // The outline points depend on the sweep angle, so they are computed again after it changes.
    circle.calGPoints();
    return true;
}

// The edit functions' answers are dropped, so true also comes back after Cancel: it says that the
// kind is handled here, not that the figure changed. Only the default branch passes on the answer
// of the function it calls.
bool editFigureProperties(CWnd* owner, GShapeMgr& page, GShape& figure, int hitCode, HDC viewDc) {
    switch (figure.type()) {
        case 44:
        case 45:
        case 50:
            // The type number selects the branch and the cast confirms the class; if the cast
            // fails, no dialog opens but the answer is still true.
            if (auto* label = dynamic_cast<GSCalTxt*>(&figure)) editMeasurementName(owner, page, *label);
            return true;
        case 57:
            if (auto* text = dynamic_cast<GSExponentTxt*>(&figure)) editExpressionName(owner, page, *text);
            return true;
        case 91:
            // This hit code on a command text opens no dialog, and the false answer leaves the
            // double-click to the caller.
            if (hitCode == 1001) return false;
            if (auto* text = dynamic_cast<GSEventText*>(&figure)) editCommandText(owner, *text);
            return true;
        case 23:
        case 24:
            if (auto* mark = dynamic_cast<GSFlagLine*>(&figure)) editAngleMark(owner, page, *mark, viewDc);
            return true;
        case 73:
        case 83:
        case 74:
        case 75:
        case 76:
        case 89:
            // editCurvePoint sorts out which of the two point classes the figure belongs to, so
            // these types share one branch.
            editCurvePoint(owner, figure);
            return true;
        case 90:
            if (auto* region = dynamic_cast<GSIneShape*>(&figure)) editInequality(owner, *region);
            return true;
        case 19:
            if (auto* circle = dynamic_cast<GSCircle*>(&figure)) editCircleRange(owner, *circle);
            return true;
        default:
            // Types not listed above go to the game dialogs, whose answer decides whether the
            // figure had a dialog at all.
            return editGameFigure(owner, page, figure);
    }
}

}  // namespace plotwright
