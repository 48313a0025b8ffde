// Moving and turning the selection by typed values, and placing bodies; typed expressions each get a
// new calculator (evaluateExpression).
#include <figcore/Meshes.h>

#include "commands/CommandFamily.h"
#include "dialogs/BoardMessages.h"
#include "dialogs/ValueDialogs.h"
#include "plotwright/CSKView.h"

namespace plotwright {

namespace {

// Degrees to radians as the turn dialogs have always converted.
constexpr double kRadiansPerDegree = 0.017453291681077746;

}  // namespace

// The typed text is evaluated as degrees and multiplied in double, and the product is narrowed to
// float last: "90" gives about 1.5708.
float radiansOf(const std::string& degrees) {
    return float(evaluateExpression(degrees) * kRadiansPerDegree);
}

// Index 0 is x and 1 is y; any other value, negatives included, falls through to z, so the result
// is a unit vector whatever the dialog holds.
GVector3 axisOfIndex(int index) {
    if (index == 0) return GVector3(1, 0, 0);
    if (index == 1) return GVector3(0, 1, 0);
    return GVector3(0, 0, 1);
}

void moveBodiesTo(GShapeMgr& page, const GVector3& centre) {
    for (GShape* body : collectSelectedBodies(page))
        if (auto* mesh = dynamic_cast<GSMesh*>(body)) mesh->moveToCenter(centre);
}

// "First" means first in the page's list, not first clicked. Its centre is copied before the loop,
// so that body shifts by zero and stays put. With c at (10, 0, 0), a body centred at (4, 2, 0)
// moves by (6, -2, 0).
void alignBodiesToFirst(GShapeMgr& page) {
    const std::vector<GShape*> bodies = collectSelectedBodies(page);
    if (!bodies.empty()) {
        const GVector3 c = bodies.front()->getSelfCenter3();
        for (GShape* body : bodies) body->changeXYZ(c - body->getSelfCenter3());
    }
    for (GShape* figure : page.getShapeList()) figure->updateData();
    for (GShape* figure : page.getShapeList()) figure->setEnableChanged(true);
}

// ---- the view's commands

namespace {

void moveByOffsets(CSKView& view) {
    if (!view.page()) return;
    CDlgPositionCoord dialog;
    dialog.m_pParentWnd = &view;
    if (dialog.DoModal() != IDOK) return;
    onPage(view, true, [offset = dialog.offset()](GShapeMgr& page) { page.changeXYZ(offset); });
}

// The selection's centre is taken before the dialog opens, so an empty selection is answered with
// a message and no dialog. The lambda may hold locals by reference because onPage runs it before
// returning.
void turnByAngle(CSKView& view) {
    GShapeMgr* page = view.page();
    if (!page) return;
    GVector2 centre2;
    GVector3 centre3;
    if (!page->getSelectCenter(centre2, centre3, true)) return commandMessage(view, L"没有选中图形!");
    CDlgRotateValue dialog;
    dialog.m_pParentWnd = &view;
    if (dialog.DoModal() != IDOK) return;
    const GVector3 axis = axisOfIndex(dialog.m_axis);
    const float angle = radiansOf(dialog.m_angle);
    onPage(view, true, [&](GShapeMgr& p) { p.rotate(axis, angle, centre3); });
}

// The middle of the client area is used directly as page coordinates with z = 0: 800 by 600 gives
// (400, 300, 0).
void toScreenCentre(CSKView& view) {
    const GVector3 middle(float(view.clientWidth) * 0.5f, float(view.clientHeight) * 0.5f, 0);
    onPage(view, true, [&](GShapeMgr& page) { moveBodiesTo(page, middle); });
}

// The snapshot must precede the alignment, or undo would hold the bodies already moved.
void toCommonCentre(CSKView& view) {
    if (!view.page()) return;
    takeSnapshot(view);
    alignBodiesToFirst(*view.page());
}

}  // namespace

void registerAlignCommands(BoardExtensions& ext) {
    ext.setCommand(BoardCommand::OnEditAlignAxisMove, moveByOffsets);
    ext.setCommand(BoardCommand::OnEditAlignAxisRotate, turnByAngle);
    ext.setCommand(BoardCommand::OnEditAlignScreencenter, toScreenCentre);
    ext.setCommand(BoardCommand::OnEditAlignGeomertycenter, toCommonCentre);
    // The exact-value and transform panels are opened by the dialog family's own commands.
}

}  // namespace plotwright
