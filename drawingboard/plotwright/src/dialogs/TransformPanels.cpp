/*
 * Builds copies of the selected points, moved along an axis or turned about a centre or axis. A
 * button stores the anchor points; OK then reads the controls, checks the anchors and makes one
 * transform per copy. The selection is read again on OK, so the user picks the anchor first and
 * then selects the points to copy.
 */
#include "dialogs/TransformPanels.h"

#include <vector>

#include "dialogs/BoardMessages.h"
#include "dialogs/ExactPanels.h"
#include "dialogs/SelectionPicks.h"
#include "figcore/GShapeMgr.h"
#include "figcore/GTranslate.h"
#include "figcore/TransformedCopies.h"

namespace plotwright {
namespace {

DialogTemplate moveLayout() {
    return DialogLayout(L"位移变换")
        .buttons({{ids::kTransPick, L"设为位移轴"}})
        .edit(ids::kTransValue, L"位移值")
        .radios({{ids::kTransFirstMode, L"固定长"}, {ids::kTransSecondMode, L"相对长"}})
        .finish(L"添加变换", L"关闭");
}

DialogTemplate rotateLayout() {
    return DialogLayout(L"旋转变换")
        .buttons({{ids::kTransPick, L"旋转中心"}, {ids::kTransAxis, L"旋转轴"}})
        .edit(ids::kTransValue, L"迭代次数")
        .edit(ids::kTransAngle, L"旋转角度")
        .radios({{ids::kTransFirstMode, L"中心旋转"}, {ids::kTransSecondMode, L"轴旋转"}})
        .finish(L"添加变换", L"关闭");
}

// Gathered into a list of its own because addCopies puts new points on the page while it loops;
// walking the page's list directly could be upset by that.
std::vector<GSPoint*> selectedPoints(GShapeMgr& page) {
    std::vector<GSPoint*> points;
    for (GShape* figure : page.getShapeList())
        if (figure->getSelected() && figure->maintype() == 1)
            if (auto* point = dynamic_cast<GSPoint*>(figure)) points.push_back(point);
    return points;
}

// A copy of `source` driven by `transform` (its anchors already set and listing it), added to the page
// and run forward once.
GTPoint* addCopy(GShapeMgr& page, GSPoint* source, GTranslate* transform) {
    // The copy starts at its source's position and is linked to the transform before orderRun, so
    // callers must have set the anchors and the length or angle by then.
    auto* copy = new GTPoint;
    copy->setPersType(source->getPersType());
    copy->setCoord3(source->getCoord3());
    copy->reCalCoord2();
    page.addShape(copy, false);
    transform->setParentObj(source);
    source->addTransObj(transform);
    copy->adoptTrans(transform);
    transform->orderRun();
    copy->setEnableChanged(true);  // free to follow the next move, as after a pass of updates
    return copy;
}

}  // namespace

// ---- translation ----

CDlgTransMove::CDlgTransMove() : CBoardPanel(5002, moveLayout) {
    onButton(ids::kTransPick, [this] { setAxis(); });
}

void CDlgTransMove::exchange(DataExchange& dx) {
    dx.text(ids::kTransValue, m_amount);
    dx.radio({ids::kTransFirstMode, ids::kTransSecondMode}, m_mode);
}

void CDlgTransMove::setAxis() {
    if (page()) pickOneSegment(m_hWnd, *page(), m_axisStart, m_axisEnd, true);
}

void CDlgTransMove::OnOK() { addCopies(); }

void CDlgTransMove::addCopies() {
    if (!page() || !UpdateData(true)) return;
    if (!m_axisStart || !m_axisEnd) return message(L"请先双击一条线确定为位移方向轴");
    float amount = static_cast<float>(evaluateExpression(m_amount));
    // Only a fixed length is scaled to pixels: "2" becomes 100 in mode 0 but stays 2 in mode 1,
    // where it multiplies the axis vector.
    if (m_mode == 0) amount *= kUnitPixels;
    for (GSPoint* source : selectedPoints(*page())) {
        auto* move = static_cast<GTransMove*>(GTranslate::creatTrans(m_mode == 0 ? 5 : 6));
        move->setDirPt1(m_axisStart);
        move->setDirPt2(m_axisEnd);
        move->setMoveLenth(amount);
        m_axisStart->addTransObj(move);
        m_axisEnd->addTransObj(move);
        addCopy(*page(), source, move);
    }
}

// The picks are raw pointers kept from one OK to the next, so a figure that goes must be reported
// here before addCopies uses them again.
void CDlgTransMove::forget(const GShape* figure) {
    drop(m_axisStart, figure);
    drop(m_axisEnd, figure);
}

void CDlgTransMove::forgetAll() { m_axisStart = m_axisEnd = nullptr; }

// ---- rotation ----

CDlgTransRotate::CDlgTransRotate() : CBoardPanel(175, rotateLayout) {
    onButton(ids::kTransPick, [this] { setCentre(); });
    onButton(ids::kTransAxis, [this] { setAxis(); });
}

void CDlgTransRotate::exchange(DataExchange& dx) {
    dx.integer(ids::kTransValue, m_iterations, 1, 100);
    dx.text(ids::kTransAngle, m_angle);
    dx.radio({ids::kTransFirstMode, ids::kTransSecondMode}, m_mode);
}

void CDlgTransRotate::setCentre() {
    if (!page()) return;
    if (GSPoint* point = pickOnePoint(m_hWnd, *page())) {
        m_centre = point;
        // A new centre ends the old axis, so axis mode refuses to build until setAxis supplies
        // both ends again.
        m_axisEnd = nullptr;
    }
}

void CDlgTransRotate::setAxis() {
    // The axis start lands in m_centre, so picking an axis also replaces the centre that mode 0
    // turns about.
    if (page()) pickOneSegment(m_hWnd, *page(), m_centre, m_axisEnd, true);
}

void CDlgTransRotate::OnOK() { addCopies(); }

void CDlgTransRotate::addCopies() {
    if (!page() || !UpdateData(true)) return;
    const bool aboutAxis = m_mode == 1;
    if (aboutAxis && (!m_centre || !m_axisEnd)) return message(L"请先确定旋转轴");
    if (!aboutAxis && !m_centre) return message(L"请先确定旋转中心");
    const float angle = static_cast<float>(evaluateExpression(m_angle)) * kRadiansPerDegree;
    for (GSPoint* point : selectedPoints(*page())) {
        // Anchors left in the selection get no copies; m_axisEnd is skipped in centre mode too
        // when an axis was picked last.
        if (point == m_centre || point == m_axisEnd) continue;
        GSPoint* source = point;
        for (int i = 0; i < m_iterations; ++i) {
            auto* turn = static_cast<GTransAxisRotate*>(GTranslate::creatTrans(aboutAxis ? 1 : 4));
            turn->setRotateCenter(m_centre);
            m_centre->addTransObj(turn);
            if (aboutAxis) {
                static_cast<GTransRotate*>(turn)->setRotateDir(m_axisEnd);
                m_axisEnd->addTransObj(turn);
            }
            turn->setAngle(angle);
            // The copy becomes the source of the next turn: with angle 60 and 3 iterations a point
            // gets copies at 60, 120 and 180 degrees, each depending on the one before.
            source = addCopy(*page(), source, turn);
        }
    }
}

void CDlgTransRotate::forget(const GShape* figure) {
    drop(m_centre, figure);
    drop(m_axisEnd, figure);
}

void CDlgTransRotate::forgetAll() { m_centre = m_axisEnd = nullptr; }

}  // namespace plotwright
