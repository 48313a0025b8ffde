/*
 * Implements four panels that move, turn or place figures by typed amounts. A pick button stores
 * pointers to the points that define the axis, centre or reference, and apply uses them together
 * with the typed fields. Each apply reads the fields, insists on a picked reference, takes a
 * snapshot of the page, changes the figures and redraws the board. The stored pointers stay until
 * another pick replaces them or forget or forgetAll is called.
 */
#include "dialogs/ExactPanels.h"

#include "dialogs/BoardMessages.h"
#include "dialogs/SelectionPicks.h"
#include "figcore/GShapeMgr.h"
#include "figcore/Points.h"
#include "numerant/Quaternion.h"

namespace plotwright {
namespace {

// The control ids here must match those used in the panel's constructor and its exchange, which is
// how the buttons and the edit field find their code. The other layouts follow the same rule.
DialogTemplate moveLayout() {
    return DialogLayout(L"精确值平移")
        .buttons({{ids::kPick, L"设定平移轴"}})
        .edit(ids::kPanelValue, L"平移值")
        .buttons({{ids::kApply, L"平移"}})
        .finish(L"", L"关闭");
}

DialogTemplate rotateLayout() {
    return DialogLayout(L"精确值旋转")
        .buttons({{ids::kPick, L"设定旋转轴"}})
        .edit(ids::kPanelValue, L"旋转值")
        .buttons({{ids::kApply, L"旋转"}})
        .finish(L"", L"关闭");
}

DialogTemplate pointAxisLayout() {
    return DialogLayout(L"定点轴旋转")
        .buttons({{ids::kPick, L"设定旋转中心点"}})
        .edit(ids::kPanelValue, L"旋转值")
        .radios({{ids::kAxisY, L"Y轴"}, {ids::kAxisZ, L"Z轴"}, {ids::kAxisX, L"X轴"}})
        .buttons({{ids::kApply, L"旋转"}})
        .finish(L"", L"关闭");
}

DialogTemplate pointCoordLayout() {
    return DialogLayout(L"设置点坐标")
        .buttons({{ids::kPick, L"设定相对点"}})
        .edit(ids::kOffsetFirst, L"Y:")
        .edit(ids::kOffsetSecond, L"Z:")
        .edit(ids::kOffsetThird, L"X:")
        .buttons({{ids::kApply, L"设置点坐标"}})
        .finish(L"", L"关闭");
}

// Amounts are kept as text and evaluated only when a panel applies them.
float valueOf(const std::string& expression) { return static_cast<float>(evaluateExpression(expression)); }

// Gives a vector of length 1 from start to end, so swapping the two points reverses both moves and
// turns. The points must lie apart to define a direction.
GVector3 axisDirection(const GSPoint* start, const GSPoint* end) {
    GVector3 direction = end->getCoord3() - start->getCoord3();
    direction.Normalize();
    return direction;
}

}  // namespace

// ---- move ----

CDlgExactMove::CDlgExactMove() : CBoardPanel(148, moveLayout) {
    onButton(ids::kPick, [this] { setAxis(); });
    onButton(ids::kApply, [this] { apply(); });
}

void CDlgExactMove::exchange(DataExchange& dx) { dx.text(ids::kPanelValue, m_value); }

void CDlgExactMove::setAxis() {
    if (page()) pickOneSegment(m_hWnd, *page(), m_axisStart, m_axisEnd);
}

void CDlgExactMove::apply() {
    if (!page() || !UpdateData(true)) return;
    if (!m_axisStart || !m_axisEnd) return message(L"先确定旋转轴!");
    // Taken after the checks and before the first change, so it captures the page as it was and is
    // skipped when apply is refused.
    snapshotPage(*page());
    // Only figures of type 4 are accepted here, the type that CDlgSetPointCoord::apply treats as
    // GSPoint.
    const auto moved = ownersOfSelected(*page(), [](GShape* f) { return f->type() == 4; });
    // The unit vector is scaled by the amount in board units: 2 along (1, 0, 0) gives (2 *
    // kUnitPixels, 0, 0). A negative amount moves from end towards start. It is computed before
    // the loop, so moving an axis point cannot alter it for later figures.
    const GVector3 offset = axisDirection(m_axisStart, m_axisEnd) * (valueOf(m_value) * kUnitPixels);
    for (GShape* figure : moved) figure->changeXYZ(offset);
    refreshPage(*page());
    redrawBoard();
}

// The axis is held as two separate pointers, so both are checked. If either becomes null, apply
// asks for an axis again.
void CDlgExactMove::forget(const GShape* figure) {
    drop(m_axisStart, figure);
    drop(m_axisEnd, figure);
}

void CDlgExactMove::forgetAll() { m_axisStart = m_axisEnd = nullptr; }

// ---- rotate about the picked axis ----

CDlgExactRotate::CDlgExactRotate() : CBoardPanel(149, rotateLayout) {
    onButton(ids::kPick, [this] { setAxis(); });
    onButton(ids::kApply, [this] { apply(); });
}

void CDlgExactRotate::exchange(DataExchange& dx) { dx.text(ids::kPanelValue, m_value); }

void CDlgExactRotate::setAxis() {
    if (page()) pickOneSegment(m_hWnd, *page(), m_axisStart, m_axisEnd);
}

void CDlgExactRotate::apply() {
    if (!page() || !UpdateData(true)) return;
    if (!m_axisStart || !m_axisEnd) return message(L"先确定旋转轴!");
    snapshotPage(*page());
    // Unlike the move panel, this one accepts figures of every type.
    const auto turned = ownersOfSelected(*page(), [](GShape*) { return true; });
    // The centre is copied and the rotation built before any figure turns, because the axis points
    // may be among the turned figures and their coordinates would then change during the loop.
    const GVector3 centre = m_axisStart->getCoord3();
    GMatrix3X3 rotation;
    // The typed value is in degrees: 90 becomes about 1.5708 radians.
    GQuaternion(axisDirection(m_axisStart, m_axisEnd), valueOf(m_value) * kRadiansPerDegree).ToRotationMatrix(rotation);
    for (GShape* figure : turned) figure->rotateAxis(rotation, centre);
    refreshPage(*page());
    redrawBoard();
}

void CDlgExactRotate::forget(const GShape* figure) {
    drop(m_axisStart, figure);
    drop(m_axisEnd, figure);
}

void CDlgExactRotate::forgetAll() { m_axisStart = m_axisEnd = nullptr; }

// ---- rotate about a coordinate axis ----

CDlgPointAxisRotate::CDlgPointAxisRotate() : CBoardPanel(159, pointAxisLayout) {
    onButton(ids::kPick, [this] { setCentre(); });
    onButton(ids::kApply, [this] { apply(); });
}

void CDlgPointAxisRotate::exchange(DataExchange& dx) {
    dx.text(ids::kPanelValue, m_value);
    // The order of the buttons gives m_axis: Y is 0, Z is 1 and X is 2. It must stay in step with
    // the axes array in apply.
    dx.radio({ids::kAxisY, ids::kAxisZ, ids::kAxisX}, m_axis);
}

void CDlgPointAxisRotate::setCentre() {
    if (!page()) return;
    // A pick that yields no point keeps the earlier centre.
    if (GSPoint* point = pickOnePoint(m_hWnd, *page())) m_centre = point;
}

void CDlgPointAxisRotate::apply() {
    if (!page() || !UpdateData(true)) return;
    if (!m_centre) return message(L"先确定旋转中心点!");
    snapshotPage(*page());
    const GVector3 axes[] = {GVector3(1, 0, 0), GVector3(0, 1, 0), GVector3(0, 0, 1)};
    // The labels do not follow component order: Y is (1, 0, 0), Z is (0, 1, 0) and X is (0, 0, 1).
    // When no button is checked m_axis is -1 and the Y axis is used.
    const GVector3 axis = m_axis >= 0 && m_axis < 3 ? axes[m_axis] : axes[0];
    // The turn is handed to the page as a whole, not applied figure by figure as in the other
    // panels.
    page()->rotate(axis, valueOf(m_value) * kRadiansPerDegree, m_centre->getCoord3());
    redrawBoard();
}

void CDlgPointAxisRotate::forget(const GShape* figure) { drop(m_centre, figure); }

void CDlgPointAxisRotate::forgetAll() { m_centre = nullptr; }

// ---- place points ----

CDlgSetPointCoord::CDlgSetPointCoord() : CBoardPanel(150, pointCoordLayout) {
    onButton(ids::kPick, [this] { setRelative(); });
    onButton(ids::kApply, [this] { apply(); });
}

void CDlgSetPointCoord::exchange(DataExchange& dx) {
    dx.text(ids::kOffsetFirst, m_first);
    dx.text(ids::kOffsetSecond, m_second);
    dx.text(ids::kOffsetThird, m_third);
}

void CDlgSetPointCoord::setRelative() {
    if (!page()) return;
    if (GSPoint* point = pickOnePoint(m_hWnd, *page())) m_relative = point;
}

void CDlgSetPointCoord::apply() {
    if (!page() || !UpdateData(true)) return;
    if (!m_relative) return message(L"先确定相对点!");
    snapshotPage(*page());
    // The fields labelled Y, Z and X fill the first, second and third components, the last two
    // negated: 1, 2 and 3 give an offset of (1, -2, -3) times kUnitPixels. The target is fixed
    // before the loop, so it holds even if the reference point is itself selected, and all
    // selected points land on the same spot.
    const GVector3 target = m_relative->getCoord3() + GVector3(valueOf(m_first) * kUnitPixels,
                                                               -valueOf(m_second) * kUnitPixels,
                                                               -valueOf(m_third) * kUnitPixels);
    for (GShape* figure : page()->getShapeList()) {
        // The type test is what makes the static_cast below valid.
        if (!figure->getSelected() || figure->type() != 4) continue;
        auto* point = static_cast<GSPoint*>(figure);
        // The new position must be set first, since the two recalculations that follow depend on
        // it.
        point->setCoord3(target);
        point->reCalCoord2();
        point->reCalLabelPosition();
    }
    refreshPage(*page());
    redrawBoard();
}

// Once the reference is null, apply refuses to run until a new point is picked.
void CDlgSetPointCoord::forget(const GShape* figure) { drop(m_relative, figure); }

void CDlgSetPointCoord::forgetAll() { m_relative = nullptr; }

}  // namespace plotwright
