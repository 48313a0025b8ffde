// What the body commands decide from the selection: sweep refusals, the turning centre, rotation
// reset and the messages of a cut.
#include <algorithm>

#include <figcore/Lines.h>
#include <figcore/Meshes.h>
#include <figcore/Points.h>

#include <figcore/GSAxis.h>
#include <figcore/Turning.h>

#include "commands/CommandFamily.h"
#include "dialogs/ValueDialogs.h"
#include "plotwright/CSKView.h"
#include "plotwright/PlotwrightApp.h"

namespace plotwright {

// The first offending figure in page order decides the message, and a host is tested before type
// 90, so a type 90 figure inside a body gets the first text. An empty string means the sweep may
// go on; an empty selection gives that too.
std::wstring sweepRefusal(GShapeMgr& page) {
    for (GShape* figure : selectedFigures(page)) {
        if (figure->getHost()) return L"不能对组合组件进行旋转!";
        if (figure->type() == 90) return L"不能对不等式线进行旋转!";
    }
    return {};
}

// With several segments selected the earliest in the page's list is returned; null when there is
// none.
GSSegLine* firstSelectedSegment(GShapeMgr& page) {
    for (GShape* figure : selectedFigures(page))
        if (figure->type() == 17)
            if (auto* segment = dynamic_cast<GSSegLine*>(figure)) return segment;
    return nullptr;
}

// Exactly one selected point becomes the turning centre of its body. With none, or with two or
// more, the chosen centre is removed from the bodies that host the selected figures. Other figures
// selected beside the point don't affect the count.
void chooseTurningCentre(GShapeMgr& page) {
    std::vector<GShape*> hosts;
    GSPoint* point = nullptr;
    int points = 0;
    for (GShape* figure : selectedFigures(page)) {
        GShape* host = figure->getHost();
        if (host && std::find(hosts.begin(), hosts.end(), host) == hosts.end()) hosts.push_back(host);
        if (figure->maintype() != kPoints) continue;
        ++points;
        // Overwritten by each further point, which does no harm: it is read only when the count is
        // 1. It is null if the cast fails.
        point = dynamic_cast<GSPoint*>(figure);
    }
    if (points == 1) {
        // A lone point without a mesh as host changes nothing, and the return still keeps the
        // clearing below from running.
        if (auto* body = point ? dynamic_cast<GSMesh*>(point->getHost()) : nullptr) body->setCenterPoint(point);
        return;
    }
    for (GShape* host : hosts)
        if (auto* body = dynamic_cast<GSMesh*>(host)) body->setCenterPoint(nullptr);
}

void resetBodyRotation(GShapeMgr& page) {
    for (GShape* body : collectSelectedBodies(page))
        if (auto* mesh = dynamic_cast<GSMesh*>(body)) mesh->makeIdentity();
}

// Zero and unknown codes give an empty text, which cutSolid takes as nothing to show.
std::wstring cutMessage(int result) {
    switch (result) {
        case 1: return L"不能截成两个几何体！";
        case 2: return L"几何体截面不正确！";
        case 3: return L"几何体选择不正确！";
        case 4: return L"当前版本不支持旋转体切割！";
        default: return {};
    }
}

// ---- the view's commands

namespace {

// A full turn as the sweep has always passed it (the surface stores the angle).
constexpr float kFullTurn = 6.2831855f;
constexpr float kRadiansPerDegree = 0.017453292f;

// A nonzero answer from attachToTurningMesh ends the command before GroupMesh. The snapshot is
// taken ahead of both calls, so undo returns to the page as it was before either.
void group(CSKView& view) {
    GShapeMgr* page = view.page();
    if (!page) return;
    takeSnapshot(view);
    if (view.attachToTurningMesh() != 0) return;
    page->GroupMesh(view.autoCreatePlane);
    view.forgetFigures();  // the selection's old solids went
}

void breakBodies(CSKView& view) {
    GShapeMgr* page = view.page();
    if (!page) return;
    takeSnapshot(view);
    page->FireMesh();
    view.forgetFigures();
}

// The sweep about the stored axis line, once; else a full turn about the view's vertical middle.
GSTurningMesh* sweepSelection(CSKView& view, GShapeMgr& page) {
    // The stored axis is read and cleared at once, so it serves a single sweep and the next one
    // falls back to the vertical line. An axis lacking an end point falls back as well.
    auto* axis = dynamic_cast<GSSegLine*>(view.turningAxis);
    view.turningAxis = nullptr;
    if (!axis || !axis->getPoint1() || !axis->getPoint2())
        return page.CreateTurning(GVector3(float(view.clientWidth) * 0.5f, float(view.clientHeight) * 0.5f, 0),
                                  GVector3(0, 1, 0), kFullTurn);
    const GVector3 a = axis->getPoint1()->getCoord3();
    // Runs from the first point to the second and is scaled to length 1: (2, 0, 0) to (2, 5, 0)
    // gives (0, 1, 0).
    GVector3 direction = axis->getPoint2()->getCoord3() - a;
    direction.Normalize();
    return page.CreateTurningNoMirror(a, direction, view.turningAngle, view.turningSymmetric);
}

void sweep(CSKView& view) {
    GShapeMgr* page = view.page();
    if (!page) return;
    // Checked before the snapshot, so a refused sweep leaves no undo step behind.
    const std::wstring refusal = sweepRefusal(*page);
    if (!refusal.empty()) return commandMessage(view, refusal);
    takeSnapshot(view);
    if (GSTurningMesh* surface = sweepSelection(view, *page))
        surface->setImageData(textureInView(view, plotwrightApp().defaultImage));
    deleteSelection(view);
}

void chooseSweepAxis(CSKView& view) {
    GShapeMgr* page = view.page();
    if (!page) return;
    GSSegLine* segment = firstSelectedSegment(*page);
    if (!segment) return commandMessage(view, L"请选只选中一条线段");
    CDlgTurningAxis dialog;
    dialog.m_pParentWnd = &view;
    if (dialog.DoModal() != IDOK) return;
    // The view keeps a plain pointer to a page figure. sweepSelection sets it back to null on use,
    // and so does an undo or redo, after which the figure may have been replaced. Angle and
    // symmetry are stored with it and read in the same sweep.
    view.turningAxis = segment;
    view.turningAngle = dialog.m_angle * kRadiansPerDegree;
    view.turningSymmetric = dialog.m_symmetryLine;
}

void cutSolid(CSKView& view) {
    GShapeMgr* page = view.page();
    if (!page) return;
    takeSnapshot(view);
    // Zero means the solid was cut. On any other code the command stops here, and the helper
    // figures below stay as they are.
    const int result = page->incise();
    if (result != 0) {
        const std::wstring message = cutMessage(result);
        if (!message.empty()) commandMessage(view, message);
        return;
    }
    // The axis may be absent and is tested first. Both helpers are hidden before the redraw, so
    // the new picture no longer shows them.
    if (page->getAxis()) page->getAxis()->setShow(false);
    page->getTmpSnakePoint()->setShow(false);
    view.forgetFigures();
    view.redraw();
}

// The handle is refreshed after the page change, so that it is worked out with the new centre.
void chooseCentre(CSKView& view) {
    onPage(view, true, chooseTurningCentre);
    updateHandle(view);
}

}  // namespace

void registerBodyCommands(BoardExtensions& ext) {
    ext.setCommand(BoardCommand::OnCreateGroup, group);
    ext.setCommand(BoardCommand::OnCreateFire, breakBodies);
    ext.setCommand(BoardCommand::OnCreateTurning, sweep);
    ext.setCommand(BoardCommand::OnEditSetroteateaxis, chooseSweepAxis);
    ext.setCommand(BoardCommand::OnEditPosIncice, cutSolid);
    ext.setCommand(BoardCommand::OnEditRotateReset, [](CSKView& v) { onPage(v, false, resetBodyRotation); });
    ext.setCommand(BoardCommand::OnEditSetcenterpoint, chooseCentre);
    ext.setCommand(BoardCommand::OnEditAxis0line, [](CSKView& v) {
        if (!v.page()) return;
        // Without a selected segment the page's present axis line is kept.
        if (GSSegLine* segment = firstSelectedSegment(*v.page())) v.page()->setAxisLine0(segment);
    });
}

}  // namespace plotwright
