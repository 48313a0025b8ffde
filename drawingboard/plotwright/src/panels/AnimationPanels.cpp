/*
 * Lays out and runs the animation dialogs, which gather picked figures and typed values. In the
 * panels based on CAniPanel, buttons store picks through setVariable, pickAxisInto and
 * pickPointInto; the add button goes to addToAnimation, which refreshes the members through
 * exchange and calls the panel's own build. Picks are held between clicks, so forget and forgetAll
 * have to cover each of them. The automatic rotation dialog instead sends its settings out through
 * hooks, and the turning dialog has no fields of its own.
 */
#include "panels/AnimationPanels.h"

#include "figcore/Points.h"
#include "osui/Window.h"
#include "panels/PanelMessages.h"

namespace plotwright {
namespace {

using namespace aniids;

// The panels share edit ids but give them different meanings: 1003 is the start value here, the
// displacement in moveLayout and the angle in arcLayout. A change to one panel's fields has to be
// made in its layout and its exchange together.
DialogTemplate rotateLayout() {
    return DialogLayout(L"旋转动画编辑")
        .buttons({{kSetVariable, L"设定变量"}, {kSetAxis, L"设为旋转轴"}, {kSetCentre, L"设为旋转中心"}})
        .check(kWholeBody, L"整个几何体对象")
        .edit(kEdit1003, L"起值")
        .edit(kEdit1049, L"终值")
        .edit(kEdit1051, L"角度最值")
        .radios({{kAxisMode, L"轴旋转"}, {kCentreMode, L"中心旋转"}})
        .buttons({{kAdd, L"添加到动画"}})
        .finish(L"", L"关闭");
}

DialogTemplate moveLayout() {
    return DialogLayout(L"位移动画编辑")
        .buttons({{kSetVariable, L"设定变量"}, {kSetAxis, L"设定平移轴"}})
        .check(kWholeBody, L"整个几何体对象")
        .edit(kEdit1003, L"位移值")
        .edit(kEdit1049, L"起值")
        .edit(kEdit1051, L"终值")
        .buttons({{kAdd, L"添加到动画"}})
        .finish(L"", L"关闭");
}

// This panel has no axis to pick: kSetAxis carries the caption for the variable, and the
// constructor ties it to setVariable.
DialogTemplate visibleLayout() {
    return DialogLayout(L"显隐动画编辑")
        .buttons({{kSetAxis, L"设定变量"}})
        .edit(kEdit1003, L"起值：")
        .edit(kEdit1043, L"终值:")
        .edit(kEdit1051, L"缩放值")
        .buttons({{kAdd, L"添加到动画"}})
        .finish(L"", L"关闭");
}

DialogTemplate colourLayout() {
    return DialogLayout(L"颜色动画编辑")
        .buttons({{kSetVariable, L"设定变量"}, {kSetAxis, L"设定颜色轴"}})
        .edit(kEdit1049, L"起值")
        .edit(kEdit1051, L"终值")
        .buttons({{kAdd, L"添加到动画"}})
        .finish(L"", L"关闭");
}

DialogTemplate arcLayout() {
    return DialogLayout(L"圆弧角动画编辑")
        .buttons({{kSetVariable, L"设定变量"}})
        .edit(kEdit1049, L"起值")
        .edit(kEdit1051, L"终值")
        .edit(kEdit1003, L"旋转角")
        .radios({{kSmallToLarge, L"由小到大"}, {kLargeToSmall, L"由大到小"}})
        .buttons({{kAdd, L"添加到动画"}})
        .finish(L"", L"关闭");
}

DialogTemplate circleScaleLayout() {
    return DialogLayout(L"圆位移缩放编辑")
        .buttons({{kSetVariable, L"设定变量"}, {kEdgePoint, L"设定边缘点"}})
        .buttons({{kCentreMoveAxis, L"圆心位移轴"}, {kEdgeMoveAxis, L"边缘点位移轴"}})
        .edit(kEdit1003, L"起值")
        .edit(kEdit1049, L"终值")
        .buttons({{kAdd, L"添加到动画"}})
        .finish(L"", L"关闭");
}

DialogTemplate turningLayout() { return DialogLayout(L"旋转体旋转过程动画编辑").finish(L"", L"关闭"); }

DialogTemplate autoLayout() {
    return DialogLayout(L"自动动画设置")
        .buttons({{kAutoSetAxis, L"设为旋转轴"}})
        .edit(kSpeed, L"速度比率")
        .check(kAutoCheck, L"自动动画")
        .edit(kThreeViewRate, L"三视图速率")
        .buttons({{kAutoOk, L"确定"}})
        .finish(L"", L"关闭");
}

}  // namespace

// ---- shared ----

GVar* CAniPanel::variable() const { return m_variablePoint ? m_variablePoint->getVar() : nullptr; }

void CAniPanel::say(const char* text) const { showPanelMessage(m_hWnd, text); }

// Without a page (the view's reset dropped it) nothing is selected: the pick's refusal.
void CAniPanel::setVariable() { say(page() ? pickVariablePoint(*page(), m_variablePoint) : kPickLinePointMessage); }

// axisLines is passed on to pickAxis: the turning and moving panels give true, colouring and
// circle scaling give false.
void CAniPanel::pickAxisInto(bool axisLines, AxisPick& axis) {
    say(page() ? pickAxis(*page(), axisLines, axis) : kPickLineMessage);
}

void CAniPanel::pickPointInto(GSPoint*& point) {
    say(page() ? plotwright::pickPoint(*page(), point) : kPickPointMessage);
}

void CAniPanel::addToAnimation() {
    // The view's reset drops the page with the picks: the variable is unset then too.
    if (!page()) return say(kNoVariableMessage);
    // A failed read stops here, so build does not run on members that were not refreshed.
    if (!UpdateData(true)) return;
    // The build overrides dereference page() without a test and rely on the check above; another
    // caller would have to make the same check.
    say(build().message);
}

// A panel with more picks overrides this together with forgetAll, calling the base version for the
// variable point and then clearing its own.
void CAniPanel::forget(const GShape* figure) { drop(m_variablePoint, figure); }

void CAniPanel::forgetAll() { m_variablePoint = nullptr; }

// ---- turning ----

CDlgAniRotate::CDlgAniRotate() : CAniPanel(143, rotateLayout) {
    onButton(kSetVariable, [this] { setVariable(); });
    onButton(kSetAxis, [this] { pickAxisInto(true, m_axis); });
    onButton(kSetCentre, [this] { pickPointInto(m_centre); });
    onButton(kAdd, [this] { addToAnimation(); });
}

void CDlgAniRotate::exchange(DataExchange& dx) {
    dx.check(kWholeBody, m_wholeBody);
    dx.text(kEdit1003, m_start);
    dx.text(kEdit1049, m_end);
    dx.text(kEdit1051, m_angle);
    // The ids stand in the same order as the layout's radio buttons, and build passes m_mode on as
    // it is.
    dx.radio({kAxisMode, kCentreMode}, m_mode);
}

BuildResult CDlgAniRotate::build() {
    RotateRequest r;
    // Read from the point at this moment, so the request carries the variable the point has now,
    // or null when none is picked.
    r.variable = variable();
    r.axis = m_axis;
    r.centre = m_centre;
    r.wholeBody = m_wholeBody;
    r.mode = m_mode;
    // The third value of a range changes its meaning by panel: the angle here, the displacement in
    // moving, the scale in showing and hiding.
    r.range = {m_start, m_end, m_angle};
    return addRotateAnimation(*page(), r);
}

void CDlgAniRotate::forget(const GShape* figure) {
    CAniPanel::forget(figure);
    m_axis.forget(figure);
    drop(m_centre, figure);
}

void CDlgAniRotate::forgetAll() {
    CAniPanel::forgetAll();
    m_axis = {};
    m_centre = nullptr;
}

// ---- moving ----

CDlgAniMove::CDlgAniMove() : CAniPanel(147, moveLayout) {
    onButton(kSetVariable, [this] { setVariable(); });
    onButton(kSetAxis, [this] { pickAxisInto(true, m_axis); });
    onButton(kAdd, [this] { addToAnimation(); });
}

void CDlgAniMove::exchange(DataExchange& dx) {
    dx.check(kWholeBody, m_wholeBody);
    dx.text(kEdit1003, m_displacement);
    dx.text(kEdit1049, m_start);
    dx.text(kEdit1051, m_end);
}

BuildResult CDlgAniMove::build() {
    MoveRequest r;
    r.variable = variable();
    r.axis = m_axis;
    r.wholeBody = m_wholeBody;
    // The order is start, end, displacement, although the dialog lists the displacement first;
    // following the dialog's order would send the displacement as the start value.
    r.range = {m_start, m_end, m_displacement};
    return addMoveAnimation(*page(), r);
}

void CDlgAniMove::forget(const GShape* figure) {
    CAniPanel::forget(figure);
    m_axis.forget(figure);
}

void CDlgAniMove::forgetAll() {
    CAniPanel::forgetAll();
    m_axis = {};
}

// ---- showing and hiding ----

CDlgAniVisible::CDlgAniVisible() : CAniPanel(146, visibleLayout) {
    onButton(kSetAxis, [this] { setVariable(); });
    onButton(kAdd, [this] { addToAnimation(); });
}

void CDlgAniVisible::exchange(DataExchange& dx) {
    dx.text(kEdit1003, m_start);
    // The end value sits in control 1043 here, not in 1049 as in the turning panel.
    dx.text(kEdit1043, m_end);
    dx.text(kEdit1051, m_scale);
}

// The variable point is the only pick used here, so the base forget and forgetAll are enough.
BuildResult CDlgAniVisible::build() { return addVisibleAnimation(*page(), variable(), {m_start, m_end, m_scale}); }

// ---- colouring ----

CDlgAniColor::CDlgAniColor() : CAniPanel(158, colourLayout) {
    onButton(kSetVariable, [this] { setVariable(); });
    onButton(kSetAxis, [this] { pickAxisInto(false, m_axis); });
    onButton(kAdd, [this] { addToAnimation(); });
}

void CDlgAniColor::exchange(DataExchange& dx) {
    dx.text(kEdit1049, m_start);
    dx.text(kEdit1051, m_end);
}

// Colouring has no third field, so the fixed text "1" fills that place in the range.
BuildResult CDlgAniColor::build() { return addColorAnimation(*page(), variable(), m_axis, {m_start, m_end, "1"}); }

void CDlgAniColor::forget(const GShape* figure) {
    CAniPanel::forget(figure);
    m_axis.forget(figure);
}

void CDlgAniColor::forgetAll() {
    CAniPanel::forgetAll();
    m_axis = {};
}

// ---- arc angles ----

CDlgAniArcAngle::CDlgAniArcAngle() : CAniPanel(160, arcLayout) {
    onButton(kSetVariable, [this] { setVariable(); });
    onButton(kAdd, [this] { addToAnimation(); });
}

void CDlgAniArcAngle::exchange(DataExchange& dx) {
    dx.text(kEdit1049, m_start);
    dx.text(kEdit1051, m_end);
    // Shown after the start and end fields, the angle also goes third into the range that build
    // passes on.
    dx.text(kEdit1003, m_angle);
    dx.radio({kSmallToLarge, kLargeToSmall}, m_direction);
}

BuildResult CDlgAniArcAngle::build() {
    return addArcAngleAnimation(*page(), variable(), {m_start, m_end, m_angle}, m_direction);
}

// ---- circle scaling ----

CDlgAniCircleScale::CDlgAniCircleScale() : CAniPanel(152, circleScaleLayout) {
    onButton(kSetVariable, [this] { setVariable(); });
    // This panel works with four picks: the variable point, the edge point, and one move axis each
    // for the centre and the edge point. Each button handles its own pick.
    onButton(kEdgePoint, [this] { pickPointInto(m_edge); });
    onButton(kCentreMoveAxis, [this] { pickAxisInto(false, m_centreMove); });
    onButton(kEdgeMoveAxis, [this] { pickAxisInto(false, m_edgeMove); });
    onButton(kAdd, [this] { addToAnimation(); });
}

void CDlgAniCircleScale::exchange(DataExchange& dx) {
    // Start and end are read as numbers here, while the other animation panels hand them to their
    // builders as texts.
    dx.number(kEdit1003, m_start);
    dx.number(kEdit1049, m_end);
}

BuildResult CDlgAniCircleScale::build() {
    CircleScaleRequest r;
    r.variable = variable();
    r.edge = m_edge;
    r.centreMove = m_centreMove;
    r.edgeMove = m_edgeMove;
    r.start = m_start;
    r.end = m_end;
    return addCircleScaleAnimation(*page(), r);
}

void CDlgAniCircleScale::forget(const GShape* figure) {
    CAniPanel::forget(figure);
    // One figure may fill several of these picks, so each is checked and none ends the search.
    drop(m_edge, figure);
    m_centreMove.forget(figure);
    m_edgeMove.forget(figure);
}

void CDlgAniCircleScale::forgetAll() {
    CAniPanel::forgetAll();
    m_edge = nullptr;
    m_centreMove = m_edgeMove = {};
}

// ---- surfaces of revolution ----

CDlgAniTurning::CDlgAniTurning() : CResetPanel(156, turningLayout) {}

// ---- automatic rotation ----

CDlgAutoAnimation::CDlgAutoAnimation() : CResetPanel(137, autoLayout) {
    onButton(kAutoSetAxis, [this] { setAxis(); });
    onButton(kAutoOk, [this] { confirm(); });
}

void CDlgAutoAnimation::exchange(DataExchange& dx) {
    dx.number(kSpeed, m_speed);
    dx.check(kAutoCheck, m_auto);
    dx.number(kThreeViewRate, m_threeViewRate);
}

void CDlgAutoAnimation::setAxis() {
    // This dialog is not a CAniPanel, so it makes its own page test and falls back to the same
    // refusal as pickAxisInto.
    showPanelMessage(m_hWnd, page() ? pickAxis(*page(), false, m_axis) : kPickLineMessage);
}

void CDlgAutoAnimation::confirm() {
    // When the fields cannot be read, no hook runs and the dialog is not hidden.
    if (!UpdateData(true)) return;
    // m_speed serves twice: it goes into the rotation made from the picked axis and, unchanged,
    // into the page animation rate.
    const AutoRotation turn = autoRotationFor(m_axis, m_speed);
    // Each hook is optional and tested on its own, so an unset one skips only its own setting.
    if (hooks_.setPageAnimationRate) hooks_.setPageAnimationRate(m_speed);
    if (hooks_.setAutoAnimation) hooks_.setAutoAnimation(m_auto, turn.centre, turn.direction, turn.rate);
    // The window is only hidden, so the picked axis and the entered values stay in the object.
    ShowWindow(SW_HIDE);
    if (hooks_.setThreeViewRate) hooks_.setThreeViewRate(m_threeViewRate);
}

void CDlgAutoAnimation::forget(const GShape* figure) { m_axis.forget(figure); }

void CDlgAutoAnimation::forgetAll() { m_axis = {}; }

}  // namespace plotwright
