/*
 * Runs three panels that work on points of the current page and one dialog that only edits
 * number-axis values. Each panel keeps a plain pointer to a picked point, which the forget
 * overrides let go. A button press reads the text fields into members where the panel has any,
 * calls a builder with the page and the picked point, and then shows the builder's message or
 * redraws the board. The number-axis dialog touches no figure: its caller reads the members
 * afterwards.
 */
#include "panels/PointPanels.h"

#include "dialogs/BoardMessages.h"
#include "dialogs/LocusDialogs.h"
#include "figcore/GShapeMgr.h"
#include "osui/Window.h"
#include "figcore/Points.h"
#include "measure/AnimationBuild.h"
#include "measure/PointEdits.h"
#include "panels/PanelMessages.h"

namespace plotwright {
namespace {

using namespace pointids;

DialogTemplate bindLayout() {
    return DialogLayout(L"绑定变量点")
        .edit(kStart, L"起值")
        .edit(kEnd, L"终值")
        .buttons({{kAddBound, L"添加变量点"}})
        .edit(kFixed, L"固定移动值")
        .finish(L"确定", L"关闭");
}

DialogTemplate alignLayout() {
    return DialogLayout(L"对齐到定点").buttons({{kSetFixed, L"设置定点"}, {kAlign, L"对齐"}}).finish(L"", L"关闭");
}

DialogTemplate locusLayout() {
    return DialogLayout(L"测量值点轨迹")
        .buttons({{kLocusPoint, L"轨迹变量点"}})
        .edit(kFrequency, L"轨迹点频率")
        .edit(kLength, L"横向总长")
        .edit(kLocusStart, L"起值")
        .edit(kLocusEnd, L"终值")
        .buttons({{kLocusCreate, L"创建轨迹对象"}})
        .finish(L"关闭", L"");
}

DialogTemplate numberAxisLayout() {
    using D = CDlgNumberAxis;
    return DialogLayout(L"数轴属性")
        .edit(D::kScale, L"比例")
        .radios({{D::kPositive, L"正轴"}, {D::kNegative, L"负轴"}})
        .radios({{D::kXAxis, L"X轴"}, {D::kYAxis, L"Y轴"}})
        .edit(D::kLineLength, L"线长")
        .edit(D::kLabelDistance, L"文字轴距")
        .edit(D::kStartValue, L"起始值")
        .check(D::kHideShort, L"隐藏短轴")
        .check(D::kTrig, L"三角表示")
        .check(D::kFivePoint, L"五点法坐标轴")
        .edit(D::kValueInterval, L"数值间隔")
        .edit(D::kDisplayInterval, L"显示间隔")
        .check(D::kShowStart, L"显示起点文本")
        .check(D::kShowTicks, L"显示刻度及文本")
        .list(D::kDecimals, L"文本小数显示")
        .buttons({{D::kColour, L"颜色"}, {D::kFont, L"字体"}})
        .finish();
}

}  // namespace

// ---- bound points ----

CDlgBindPoint::CDlgBindPoint() : CResetPanel(172, bindLayout) {
    onButton(kAddBound, [this] { addBound(); });
}

// The main point is stored before the panel opens; addBound and OnOK both refuse to work without
// it.
void CDlgBindPoint::edit(GShapeMgr* page, GSLinePoint* main) {
    m_main = main;
    openOn(page);
}

void CDlgBindPoint::exchange(DataExchange& dx) {
    dx.text(kStart, m_start);
    dx.text(kEnd, m_end);
    dx.text(kFixed, m_fixed);
}

// Binds further points to the variable of the main point. The variable and the page are checked
// before the fields are read, so the user hears about a missing variable first. A refusal text
// left null shows nothing.
void CDlgBindPoint::addBound() {
    GVar* variable = m_main ? m_main->getVar() : nullptr;
    if (!variable || !page()) return showPanelMessage(m_hWnd, kNoMainVariableMessage);
    if (!UpdateData(true)) return;
    const char* refused = nullptr;
    bindPointsToVariable(*page(), variable, m_main, m_start, m_end, &refused);
    showPanelMessage(m_hWnd, refused);
}

// Applies the fixed move value and only hides the window, so the same panel can be opened again
// with its fields and main point kept.
void CDlgBindPoint::OnOK() {
    if (!m_main) return showPanelMessage(m_hWnd, kNoMainPointMessage);
    if (!UpdateData(true)) return;
    fixMoveValue(m_main, m_fixed, nullptr);
    ShowWindow(SW_HIDE);
}

void CDlgBindPoint::forget(const GShape* figure) { drop(m_main, figure); }

// ---- align to a fixed point ----

CDlgAlignToPoint::CDlgAlignToPoint() : CResetPanel(154, alignLayout) {
    onButton(kSetFixed, [this] { setFixed(); });
    onButton(kAlign, [this] { align(); });
}

// The pick reports through its returned text: null means nothing to say, and without a page the
// pick is not tried at all.
void CDlgAlignToPoint::setFixed() { showPanelMessage(m_hWnd, page() ? pickPoint(*page(), m_fixed) : kPickPointMessage); }

void CDlgAlignToPoint::forget(const GShape* figure) { drop(m_fixed, figure); }

void CDlgAlignToPoint::align() {
    // Preset so that the case without a page, where the builder is never called, still has a
    // message to show.
    const char* refused = kNoFixedPointMessage;
    if (page() && alignToFixedPoint(*page(), m_fixed, &refused)) return redrawBoard();
    showPanelMessage(m_hWnd, refused);
}

// ---- measured-value locus ----

CDlgCalLocus::CDlgCalLocus() : CResetPanel(155, locusLayout) {
    onButton(kLocusPoint, [this] { setPoint(); });
    onButton(kLocusCreate, [this] { create(); });
}

void CDlgCalLocus::exchange(DataExchange& dx) {
    dx.integer(kFrequency, m_frequency, 10, 2000);
    dx.text(kLength, m_length);
    dx.text(kLocusStart, m_start);
    dx.text(kLocusEnd, m_end);
}

void CDlgCalLocus::setPoint() {
    // Cleared first, so that a pick that finds nothing, or a missing page, does not leave the
    // earlier point in use.
    m_point = nullptr;
    showPanelMessage(m_hWnd, page() ? pickVariablePoint(*page(), m_point) : kPickLinePointMessage);
}

void CDlgCalLocus::forget(const GShape* figure) { drop(m_point, figure); }

// Copies the exchanged fields into one struct for the builder. The picked point is handed on even
// when it is null, and the board is redrawn only if the builder reports success.
void CDlgCalLocus::create() {
    if (!UpdateData(true)) return;
    if (!page()) return showPanelMessage(m_hWnd, "没有选中动画变量点!");
    MeasuredLocusFields fields;
    fields.start = m_start;
    fields.end = m_end;
    fields.length = m_length;
    fields.frequency = m_frequency;
    if (buildMeasuredLocus(m_hWnd, *page(), m_point, fields)) redrawBoard();
}

// ---- number axis ----

CDlgNumberAxis::CDlgNumberAxis() : CBoardDialog(163, numberAxisLayout) {
    // Colour and font do not go through exchange: the pickers work on the members directly.
    onButton(kColour, [this] { pickColour(m_hWnd, m_colour); });
    onButton(kFont, [this] { pickFont(m_hWnd, m_font); });
}

BOOL CDlgNumberAxis::OnInitDialog() {
    // The list needs its rows before the base initialisation, since an index can only be selected
    // among rows that exist.
    fillDecimalList(m_hWnd, kDecimals, false);
    return CBoardDialog::OnInitDialog();
}

void CDlgNumberAxis::exchange(DataExchange& dx) {
    dx.number(kScale, m_scale);
    dx.radio({kPositive, kNegative}, m_side);
    dx.radio({kXAxis, kYAxis}, m_direction);
    dx.number(kLineLength, m_lineLength);
    dx.number(kLabelDistance, m_labelDistance);
    dx.number(kStartValue, m_startValue);
    dx.check(kHideShort, m_hideShortAxis);
    dx.check(kTrig, m_trigonometric);
    dx.check(kFivePoint, m_fivePoint);
    // The interval is a divisor in axisStep, so its lower limit of 1 also keeps zero out of that
    // division.
    dx.number(kValueInterval, m_valueInterval, 1.0f, 20000.0f);
    dx.integer(kDisplayInterval, m_displayInterval, 1, 100);
    dx.check(kShowStart, m_showStartText);
    dx.check(kShowTicks, m_showTicks);
    dx.listIndex(kDecimals, m_decimals);
}

}  // namespace plotwright
