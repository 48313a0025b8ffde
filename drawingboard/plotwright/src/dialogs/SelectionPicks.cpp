/*
 * Turns the page's current selection into the figures a command needs, and ties new points to a
 * coordinate system. Segment and point picks demand exactly one match, while system and parameter
 * picks take the first match in the page's list order. Systems are found through the host of the
 * figures they carry, not by looking for the system itself.
 */
#include "dialogs/SelectionPicks.h"

#include "dialogs/BoardMessages.h"
#include "figcore/Annotations.h"
#include "figcore/Axes.h"
#include "figcore/GRedoUndo.h"
#include "figcore/ParamPoints.h"
#include "figcore/Lines.h"
#include "figcore/Points.h"

namespace plotwright {

// start and end are written only when the answer is true; with no line or with two selected, they
// keep their old values.
bool pickOneSegment(HWND owner, GShapeMgr& page, GSPoint*& start, GSPoint*& end, bool axisLines) {
    GSSegLine* found = nullptr;
    int count = 0;
    for (GShape* figure : page.getShapeList())
        if (figure->getSelected() && (figure->type() == 17 || (axisLines && figure->type() == 70))) {
            // The unchecked cast relies on types 17 and 70 both being GSSegLine objects, so
            // admitting another type needs the same guarantee.
            found = static_cast<GSSegLine*>(figure);
            ++count;
        }
    if (count != 1) {
        showBoardMessage(owner, L"请只选中一条线!");
        return false;
    }
    start = found->getPoint1();
    end = found->getPoint2();
    return true;
}

GSPoint* pickOnePoint(HWND owner, GShapeMgr& page) {
    GShape* found = nullptr;
    int count = 0;
    for (GShape* figure : page.getShapeList())
        if (figure->getSelected() && figure->maintype() == 1) {
            found = figure;
            ++count;
        }
    if (count != 1) {
        showBoardMessage(owner, L"请只选中一个点!");
        return nullptr;
    }
    // Can still be null without a message if the figure is not a GSPoint.
    return dynamic_cast<GSPoint*>(found);
}

GSAxisMesh* hostSystem(const GShape* figure) {
    GShape* host = figure ? figure->getHost() : nullptr;
    return host && host->type() == 72 ? dynamic_cast<GSAxisMesh*>(host) : nullptr;
}

// Selecting any figure hosted by a system is enough to choose that system.
GSAxisMesh* selectedSystem(GShapeMgr& page) {
    for (GShape* figure : page.getShapeList())
        if (figure->getSelected())
            if (GSAxisMesh* system = hostSystem(figure)) return system;
    return nullptr;
}

GSAxisMesh* firstSystem(GShapeMgr& page) {
    for (GShape* figure : page.getShapeList())
        if (GSAxisMesh* system = hostSystem(figure)) return system;
    return nullptr;
}

GSAxisMesh* findSystem(GShapeMgr& page) {
    GSAxisMesh* system = selectedSystem(page);
    return system ? system : firstSystem(page);
}

// Other selected figures are skipped, so a mixed selection works.
GSCalTxt* pickParameter(HWND owner, GShapeMgr& page) {
    for (GShape* figure : page.getShapeList()) {
        if (!figure->getSelected()) continue;
        const int t = figure->type();
        if (t == 77 || t == 57 || t == 50 || t == 44 || t == 45)
            if (auto* value = dynamic_cast<GSCalTxt*>(figure)) return value;
    }
    showBoardMessage(owner, L"请选中一个参数或测量值!");
    return nullptr;
}

// The system must have both axis lines; callers check that with hasAxes first. Host and relating
// shape link the two in both directions. The guides start switched off, and the caller sets the
// point's values afterwards.
void placeInSystem(GShapeMgr& page, GSParamPoint* point, GSAxisMesh* system) {
    page.addShape(point, false);
    point->setLineX(system->getXPtr());
    point->setLineY(system->getYPtr());
    point->setHost(system);
    system->addRelatingShape(point);
    point->setFuZu(true);
    point->setShowPalX(0);
    point->setShowPalY(0);
    point->setShowCoord(0);
}

void refreshPage(GShapeMgr& page) {
    for (GShape* figure : page.getShapeList()) figure->updateData();
    // A separate pass, so no figure is marked changed until all have been updated.
    for (GShape* figure : page.getShapeList()) figure->setEnableChanged(true);
}

void snapshotPage(GShapeMgr& page) {
    if (GRedoUndo* undo = page.getUndoRedo()) undo->copyAllTooplist(true);
}

}  // namespace plotwright
