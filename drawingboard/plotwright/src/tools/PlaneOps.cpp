// Operations on the selection that several commands share: a face from the selection in a random
// colour, gathering the selection with its bodies, deleting the selection.
#include "tools/Tools.h"

#include <figcore/GSAxis.h>
#include <figcore/GShapeMgr.h>
#include <figcore/Points.h>

#include <algorithm>

namespace plotwright::tools {

namespace {

// Keeps the order of first insertion; the linear search is what stops a figure from being listed
// twice.
void addOnce(std::vector<GShape*>& out, GShape* figure) {
    if (std::find(out.begin(), out.end(), figure) == out.end()) out.push_back(figure);
}

}  // namespace

void makePlaneFromSelection(ToolHost& host, int kind) {
    takeSnapshot(host);
    const int a = host.random();
    // One random number feeds all three channels, shifted so that they differ: a = 100 gives 180,
    // 100 and 45 (300 % 255), each divided by 255.
    const GVector3 colour(float((a + 80) % 255) / 255.0f, float(a % 255) / 255.0f, float((a + 200) % 255) / 255.0f);
    GShapeMgr& page = *host.page();
    int result = 0;
    switch (kind) {
        case 1: result = page.createPolyPlane(colour); break;
        case 2: result = page.createCirclePlane(colour, 0); break;
        case 3: result = page.createCirclePlane(colour, 1); break;
        case 4: result = page.createCircleBackPlane(colour, 2); break;
        case 5: result = page.createCircleBackPlane(colour, 3); break;
        case 6: result = page.createCircleCirclePlane(colour); break;
        case 7: result = page.createPointCirclePlane(colour); break;
        default: break;
    }
    // Result 0 means the plane was made, 3 that it already exists, anything else that the
    // selection does not fit. A kind outside 1 to 7 leaves 0 and just repaints.
    if (result == 0) host.repaint();
    else if (result == 3) host.message("已有此平面!");
    else host.message("不合法的选中对象!");
}

// Each selected figure is followed by its body and then the body's members, selected or not. Two
// selected faces of one body therefore bring that body in once.
std::vector<GShape*> gatherSelectionWithBodies(GShapeMgr& page) {
    std::vector<GShape*> out;
    for (GShape* f : page.getShapeList()) {
        if (!f->getSelected()) continue;
        addOnce(out, f);
        if (GShape* body = f->getHost()) {
            addOnce(out, body);
            for (GShape* member : body->getRelatingList()) addOnce(out, member);
        }
    }
    return out;
}

void deleteSelection(ToolHost& host) {
    ToolState& state = host.tools();
    GShapeMgr& page = *host.page();
    page.deleteSeleted();
    page.getAxis()->setShow(false);
    page.getTmpSnakePoint()->setShow(false);
    // Back to the idle select step, so that no half-finished tool step carries on after the
    // deletion.
    state.toolMode = kSelect;
    state.subMode = kStepIdle;
    page.getAxis()->setSelectAxis(0);
    host.forgetFigures();
    host.repaint();
}

}  // namespace plotwright::tools
