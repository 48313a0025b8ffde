/*
 * Builds loci by moving a variable point step by step, refreshing the page after each step and
 * recording where the traced figure or measured value then is. CDlgLocusPoint keeps the variable
 * point between clicks, so it has to be picked before createLocus; buildMeasuredLocus gets its
 * point from the caller and plots a value in a coordinate system. Both add the finished locus to
 * the page, bind it to the variable point and attach it to a host. editLocus later changes the
 * look of such a locus through one of two property dialogs.
 */
#include "dialogs/LocusDialogs.h"

#include <cmath>

#include "dialogs/BoardMessages.h"
#include "dialogs/SelectionPicks.h"
#include "figcore/Annotations.h"
#include "figcore/Axes.h"
#include "figcore/Constructions.h"
#include "figcore/GShapeMgr.h"
#include "figcore/Lines.h"
#include "figcore/Loci.h"

namespace plotwright {
namespace {

DialogTemplate pointLayout() {
    return DialogLayout(L"轨迹点")
        .buttons({{ids::kLocusVariable, L"轨迹变量点"}})
        .edit(ids::kLocusFrequency, L"轨迹点频率")
        .buttons({{ids::kLocusTrace, L"添加轨迹点"}, {ids::kLocusClear, L"取消所有轨迹"}})
        .buttons({{ids::kLocusCreate, L"创建轨迹对象"}})
        .finish(L"", L"关闭");
}

DialogTemplate propertyLayout() {
    return DialogLayout(L"轨迹属性")
        .check(ids::kLocusBound, L"绑定到动点")
        .check(ids::kLocusGradient, L"渐变颜色")
        .radios({{ids::kLocusForward, L"顺向"}, {ids::kLocusBackward, L"反向"}})
        .buttons({{ids::kLocusColour1, L"颜色1"}, {ids::kLocusColour2, L"颜色2"}})
        .finish();
}

DialogTemplate calPropertyLayout() {
    return DialogLayout(L"计算值轨迹属性")
        .check(ids::kLocusBound, L"绑定到动点")
        .check(ids::kLocusGradient, L"渐变颜色")
        .buttons({{ids::kLocusColour1, L"颜色1"}, {ids::kLocusColour2, L"颜色2"}})
        .finish();
}

float valueOf(const std::string& expression) { return static_cast<float>(evaluateExpression(expression)); }

// The snapshot is taken before the first figure changes, so it holds the old trace state. Points
// have maintype 1; adding traces touches the selected ones, while clearing passes selectedOnly as
// false and reaches every point on the page.
void snapshotAndTrace(GShapeMgr& page, bool selectedOnly, int on) {
    snapshotPage(page);
    for (GShape* figure : page.getShapeList())
        if (figure->maintype() == 1 && (!selectedOnly || figure->getSelected()))
            if (auto* point = dynamic_cast<GSPoint*>(figure)) point->setSpoor(on);
}

// Moves the variable point to `u` and runs the page's update pass.
void runTo(GShapeMgr& page, GSLinePoint& variable, float u) {
    // The move alone is not enough: figures that depend on the point are read right after this
    // call, so the update pass has to come between the move and the reading.
    variable.sportTo(u);
    refreshPage(page);
}

bool visible(const GShape& figure) { return figure.getShow() && figure.getIntersectShow(); }

// The locus joins the page, driven by the variable point, hosted where the traced figure is.
template <class Locus>
void addLocus(GShapeMgr& page, Locus* locus, GSLinePoint& variable, GShape* host) {
    // The host may be null, as when the traced figure has none; the locus is then on the page and
    // bound to its point, but without a host. With a host, the link is set on both sides.
    page.addShape(locus, false);
    locus->setPtrBindPoint(&variable);
    if (host) {
        locus->setHost(host);
        host->addRelatingShape(locus);
    }
}

}  // namespace

GSLinePoint* pickVariablePoint(HWND owner, GShapeMgr& page) {
    GSLinePoint* found = nullptr;
    int count = 0;
    for (GShape* figure : page.getShapeList())
        if (figure->getSelected() && figure->type() == 28) {
            found = dynamic_cast<GSLinePoint*>(figure);
            ++count;
        }
    // The loop keeps the last match, so the count decides: two selected points are refused like
    // none. The test of found covers a figure of type 28 that fails the cast.
    if (count == 1 && found) return found;
    showBoardMessage(owner, L"请只选中一个线上的点!");
    return nullptr;
}

// ---- the locus panel ----

CDlgLocusPoint::CDlgLocusPoint() : CBoardPanel(151, pointLayout) {
    onButton(ids::kLocusVariable, [this] { setVariable(); });
    onButton(ids::kLocusTrace, [this] { traceSelected(); });
    onButton(ids::kLocusClear, [this] { clearTraces(); });
    onButton(ids::kLocusCreate, [this] { createLocus(); });
}

// createLocus divides by this number, so the lower bound of 10 also keeps the divisor away from
// zero.
void CDlgLocusPoint::exchange(DataExchange& dx) { dx.number(ids::kLocusFrequency, m_frequency, 10, 200000); }

void CDlgLocusPoint::setVariable() {
    // A failed pick stores null, so the earlier variable point is lost and createLocus asks for
    // one again.
    m_variable = page() ? pickVariablePoint(m_hWnd, *page()) : nullptr;
}

void CDlgLocusPoint::traceSelected() {
    if (page()) snapshotAndTrace(*page(), true, 1);
    redrawBoard();
}

void CDlgLocusPoint::clearTraces() {
    if (page()) snapshotAndTrace(*page(), false, 0);
    redrawBoard();
}

void CDlgLocusPoint::createLocus() {
    if (!page() || !UpdateData(true)) return;
    if (!m_variable) return message(L"没有选中动画变量点!");
    GSPoint* tracedPoint = nullptr;
    GSSegLine* tracedSegment = nullptr;
    int points = 0, segments = 0;
    for (GShape* figure : page()->getShapeList()) {
        if (!figure->getSelected()) continue;
        // The variable point is skipped, so it can stay selected next to the point to be traced
        // without being counted.
        if (figure->maintype() == 1 && figure != m_variable) {
            if (auto* p = dynamic_cast<GSPoint*>(figure)) tracedPoint = p, ++points;
        } else if (figure->type() == 17) {
            tracedSegment = static_cast<GSSegLine*>(figure);
            ++segments;
        }
    }
    // One selected segment wins over any selected points. Without exactly one segment, exactly one
    // point is needed: two segments and one point trace the point, two points alone give the
    // message.
    GShape* traced = segments == 1 ? static_cast<GShape*>(tracedSegment) : points == 1 ? tracedPoint : nullptr;
    if (!traced) return message(L"请只选中一个点或一条线!");
    // Exactly one of line and surface is non-null from here on, and the code below chooses its
    // branch by that. They are made after the last early return, so no return leaves one behind.
    GSSpoorLine* line = segments == 1 ? nullptr : new GSSpoorLine;
    GSSpoorPlane* surface = segments == 1 ? new GSSpoorPlane : nullptr;

    traced->setEnableChanged(true);
    if (surface) {
        tracedSegment->getPoint1()->setEnableChanged(true);
        tracedSegment->getPoint2()->setEnableChanged(true);
    }
    for (GShape* figure : page()->getShapeList()) figure->setEnableChanged(true);
    runTo(*page(), *m_variable, 0);
    auto sample = [&](float u) {
        runTo(*page(), *m_variable, u);
        // Positions where the traced figure is hidden or has no intersection are left out, so the
        // locus can hold fewer samples than there are steps.
        if (!visible(*traced)) return;
        if (line) {
            line->addVector(tracedPoint->getCoord3());
            line->addValue(u);
        } else {
            // A segment gives two vectors for each step, one per end, so u is added twice to keep
            // the values in step with the vectors.
            surface->addVector(tracedSegment->getPoint1()->getCoord3());
            surface->addVector(tracedSegment->getPoint2()->getCoord3());
            surface->addValue(u);
            surface->addValue(u);
        }
    };
    float last = 0;
    // With a frequency of 200, i runs from 0 to 200 and the last u is exactly 1, giving 201 steps.
    // With 150.5, i = 150 gives about 0.997 and i = 151 passes 1, so the extra sample below closes
    // the run at 1.
    for (int i = 0;; ++i) {
        const float u = static_cast<float>(i) / m_frequency;
        if (u > 1.0f) break;
        sample(u);
        last = u;
    }
    if (last < 1.0f) sample(1.0f);
    refreshPage(*page());
    if (line) {
        line->setPersType(traced->getPersType());
        addLocus(*page(), line, *m_variable, traced->getHost());
    } else {
        surface->setPersType(traced->getPersType());
        addLocus(*page(), surface, *m_variable, traced->getHost());
    }
    redrawBoard();
}

void CDlgLocusPoint::forget(const GShape* figure) { drop(m_variable, figure); }

void CDlgLocusPoint::forgetAll() { m_variable = nullptr; }

// ---- the measured-value locus ----

GSCalSpoorLine* buildMeasuredLocus(HWND owner, GShapeMgr& page, GSLinePoint* variable, const MeasuredLocusFields& fields) {
    if (!variable) {
        showBoardMessage(owner, L"没有选中动画变量点!");
        return nullptr;
    }
    GSAxisMesh* system = selectedSystem(page);
    GSCalTxt* measured = nullptr;
    for (GShape* figure : page.getShapeList()) {
        if (!figure->getSelected()) continue;
        const int t = figure->type();
        // With several measured values selected, the last one in page order is used.
        if (t == 57 || t == 50 || t == 44 || t == 45) measured = dynamic_cast<GSCalTxt*>(figure);
    }
    // The page's own system is looked up only when none is selected, so a selected system takes
    // precedence. Both checks come before the locus is made, so neither return leaves one behind.
    if (!system) system = findSystem(page);
    if (!system) {
        showBoardMessage(owner, L"请先建立坐标系!");
        return nullptr;
    }
    if (!measured) {
        showBoardMessage(owner, L"请先选中坐标系及一个测量值!");
        return nullptr;
    }
    auto* locus = new GSCalSpoorLine;
    const float start = valueOf(fields.start), end = valueOf(fields.end), length = valueOf(fields.length);
    locus->setStartEndVal(start, end);
    const GSPoint* axisPoint = system->getAxisPoint();
    const GVector3 origin = axisPoint ? axisPoint->getCoord3() : GVector3(0, 0, 0);
    const float xRate = system->getXRate(), yRate = system->getYRate();
    const float frequency = static_cast<float>(fields.frequency);
    // u grows by 1 / frequency while x grows by the same share of the scaled length, which keeps x
    // at origin.x + xRate * length * u. With length 5 and frequency 200, each step moves x by
    // 0.025 axis units.
    const float step = 1.0f / frequency, xStep = xRate * length / frequency;
    const float x0 = origin.x + xRate * length * start;
    auto sample = [&](float u, float x) {
        runTo(page, *variable, u);
        // The value is subtracted because page y grows downwards, so larger values lie higher.
        // Only getIntersectShow is tested here, so a measured value that is merely hidden is still
        // sampled.
        if (measured->getIntersectShow()) locus->addVector(GVector3(x, origin.y - measured->getCalValue() * yRate, origin.z));
    };
    runTo(page, *variable, 0);
    bool atEnd = false;
    for (int i = 0;; ++i) {
        const float u = start + static_cast<float>(i) * step;
        if (u > end) break;
        sample(u, x0 + static_cast<float>(i) * xStep);
        // The comparison is exact on purpose: if rounding makes the last step miss the end value,
        // the end is sampled separately below.
        atEnd = u == end;
    }
    // The run ends on the end value (a start above the end gives that sample alone).
    if (!atEnd) sample(end, origin.x + xRate * length * end);
    refreshPage(page);
    page.addShape(locus, false);
    locus->setPtrBindPoint(variable);
    locus->setHost(system);
    system->addRelatingShape(locus);
    return locus;
}

// ---- the property dialogs ----

CDlgLocusProperty::CDlgLocusProperty() : CDlgLocusProperty(153, propertyLayout) {}

// Both property dialogs are built through this constructor, so the colour buttons work in each of
// them.
CDlgLocusProperty::CDlgLocusProperty(UINT templateId, Layout layout) : CBoardDialog(templateId, layout) {
    onButton(ids::kLocusColour1, [this] { pickColour(m_hWnd, m_colour1); });
    onButton(ids::kLocusColour2, [this] { pickColour(m_hWnd, m_colour2); });
}

void CDlgLocusProperty::exchange(DataExchange& dx) {
    dx.check(ids::kLocusBound, m_bound);
    dx.check(ids::kLocusGradient, m_gradient);
    dx.radio({ids::kLocusForward, ids::kLocusBackward}, m_direction);
}

CDlgCalLocusProperty::CDlgCalLocusProperty() : CDlgLocusProperty(162, calPropertyLayout) {}

// Replaces the base exchange instead of extending it, because this layout has no direction buttons
// for the radio call to use.
void CDlgCalLocusProperty::exchange(DataExchange& dx) {
    dx.check(ids::kLocusBound, m_bound);
    dx.check(ids::kLocusGradient, m_gradient);
}

namespace {

template <class Locus>
bool editFields(CWnd* owner, Locus& locus, CDlgLocusProperty& dialog, bool withDirection) {
    // Fills the dialog from any of the three locus classes, which share these getters and setters.
    // The locus is written only after IDOK. withDirection is false for measured loci, whose dialog
    // does not offer a direction, so theirs is left untouched.
    dialog.m_pParentWnd = owner;
    dialog.m_bound = locus.getBindVarType() != 0;
    dialog.m_gradient = locus.getColorType() != 0;
    dialog.m_direction = locus.getDirectType();
    dialog.m_colour1 = locus.getColor();
    dialog.m_colour2 = locus.getColor2();
    if (dialog.DoModal() != IDOK) return false;
    locus.setBindVarType(dialog.m_bound);
    locus.setColorType(dialog.m_gradient);
    if (withDirection) locus.setDirectType(dialog.m_direction);
    locus.setColor(dialog.m_colour1);
    locus.setColor2(dialog.m_colour2);
    return true;
}

}  // namespace

bool editLocus(CWnd* owner, GShape& figure) {
    // A GSSpoorLine of any type other than 67 goes on to the tests below instead of getting this
    // dialog.
    if (auto* line = dynamic_cast<GSSpoorLine*>(&figure); line && figure.type() == 67) {
        CDlgLocusProperty dialog;
        return editFields(owner, *line, dialog, true);
    }
    if (auto* surface = dynamic_cast<GSSpoorPlane*>(&figure)) {
        CDlgLocusProperty dialog;
        return editFields(owner, *surface, dialog, true);
    }
    if (auto* measured = dynamic_cast<GSCalSpoorLine*>(&figure)) {
        CDlgCalLocusProperty dialog;
        return editFields(owner, *measured, dialog, false);
    }
    return false;
}

}  // namespace plotwright
