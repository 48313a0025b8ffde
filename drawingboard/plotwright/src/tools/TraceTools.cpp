// The freehand trace pen and eraser, which draw into the page's trace overlay, and block placing,
// which runs the block window and puts the blocks made there at the cursor point.
#include "tools/Tools.h"

#include <figcore/Annotations.h>
#include <figcore/BoxMesh.h>
#include <figcore/GShapeMgr.h>
#include <figcore/Points.h>

namespace plotwright::tools {

void tracePress(ToolHost& host, POINT) {
    ToolState& state = host.tools();
    if (state.subMode != kStepIdle) return;
    // A stroke is not a figure: no undo snapshot, and undo leaves it.
    state.subMode = kStepUnderWay;
    state.pressState = 1;
}

bool traceMove(ToolHost& host, POINT pt) {
    ToolState& state = host.tools();
    if (state.subMode != kStepUnderWay) return true;
    if (GS2DSpoor* trace = host.page()->getSpoor())
        trace->drawMouse(state.lastPoint, pt, state.toolMode == kTraceEraser);
    host.repaint();
    return true;
}

void traceRelease(ToolHost& host, POINT) {
    ToolState& state = host.tools();
    if (state.subMode != kStepUnderWay) return;
    state.subMode = kStepIdle;
    state.pressState = 1;
}

void blockPress(ToolHost& host, POINT) {
    takeSnapshot(host);
    GShapeMgr& page = *host.page();
    auto* blocks = static_cast<GSBoxMesh*>(GShape::createShape(38));
    if (!blocks) return;
    page.addShape(blocks, false);
    host.tools().toolMode = kSelect;
    if (!host.runBlockWindow(blocks)) return;
    blocks->setCenter(page.getTmpSnakePoint()->getCoord3());
    blocks->calCoord2();
    page.getTmpSnakePoint()->setShow(false);
    host.repaint();
}

}  // namespace plotwright::tools
