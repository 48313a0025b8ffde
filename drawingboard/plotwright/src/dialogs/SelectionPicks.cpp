#include "dialogs/SelectionPicks.h"

#include "dialogs/BoardMessages.h"
#include "figcore/GRedoUndo.h"
#include "figcore/Lines.h"
#include "figcore/Points.h"

namespace plotwright {

bool pickOneSegment(HWND owner, GShapeMgr& page, GSPoint*& start, GSPoint*& end, bool axisLines) {
    GSSegLine* found = nullptr;
    int count = 0;
    for (GShape* figure : page.getShapeList())
        if (figure->getSelected() && (figure->type() == 17 || (axisLines && figure->type() == 70))) {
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
    return dynamic_cast<GSPoint*>(found);
}

void refreshPage(GShapeMgr& page) {
    for (GShape* figure : page.getShapeList()) figure->updateData();
    for (GShape* figure : page.getShapeList()) figure->setEnableChanged(true);
}

void snapshotPage(GShapeMgr& page) {
    if (GRedoUndo* undo = page.getUndoRedo()) undo->copyAllTooplist(true);
}

}  // namespace plotwright
