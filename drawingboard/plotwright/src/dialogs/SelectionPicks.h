#pragma once
// Picks from a page's selection that several panels share, and the walks they end their changes with.
#include <vector>

#include "oscore/Export.h"
#include "osui/Types.h"

class GShape;
class GShapeMgr;
class GSAxisMesh;
class GSCalTxt;
class GSParamPoint;
class GSPoint;

namespace plotwright {

// Exactly one selected segment (type 17, and with `axisLines` also 70; other selected figures do not
// count): its end points. Else "请只选中一条线!" and false, the picks untouched.
WB_EXPORT bool pickOneSegment(HWND owner, GShapeMgr& page, GSPoint*& start, GSPoint*& end, bool axisLines = false);
// Exactly one selected point (main type 1). Else "请只选中一个点!" and null.
WB_EXPORT GSPoint* pickOnePoint(HWND owner, GShapeMgr& page);
// The selected figures that `take` accepts, each replaced by its host when it has one, each once, in
// page order.
template <class Take>
std::vector<GShape*> ownersOfSelected(GShapeMgr& page, Take take);
// The coordinate system (type 72) that is `figure`'s host, or null.
WB_EXPORT GSAxisMesh* hostSystem(const GShape* figure);
// The host system of the first selected figure that has one, or null.
WB_EXPORT GSAxisMesh* selectedSystem(GShapeMgr& page);
// The host system of the first figure of the page that has one, selected or not, or null.
WB_EXPORT GSAxisMesh* firstSystem(GShapeMgr& page);
// The selected one, else the first one, else null.
WB_EXPORT GSAxisMesh* findSystem(GShapeMgr& page);
// The first selected parameter or measured value (types 77, 57, 50, 44, 45); else
// "请选中一个参数或测量值!" and null.
WB_EXPORT GSCalTxt* pickParameter(HWND owner, GShapeMgr& page);
// A point placed in a coordinate system: added to the page, on the system's X and Y axes, hosted by
// the system (all three list it), auxiliary, its guide lines and coordinates off.
WB_EXPORT void placeInSystem(GShapeMgr& page, GSParamPoint* point, GSAxisMesh* system);

// updateData on every figure of the page in page order, then setEnableChanged(true) on every figure.
WB_EXPORT void refreshPage(GShapeMgr& page);
// The whole page recorded as an undo snapshot, the redo list cleared.
WB_EXPORT void snapshotPage(GShapeMgr& page);

}  // namespace plotwright

#include <algorithm>

#include "figcore/GShapeMgr.h"

template <class Take>
std::vector<GShape*> plotwright::ownersOfSelected(GShapeMgr& page, Take take) {
    std::vector<GShape*> owners;
    for (GShape* figure : page.getShapeList()) {
        if (!figure->getSelected() || !take(figure)) continue;
        GShape* owner = figure->getHost() ? figure->getHost() : figure;
        if (std::find(owners.begin(), owners.end(), owner) == owners.end()) owners.push_back(owner);
    }
    return owners;
}
