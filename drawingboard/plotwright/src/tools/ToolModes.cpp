// The tool-mode table: which family handles a press, move and release of each mode, which modes fall
// back to the selection tool after one press, and the right-press reset.
#include "tools/Tools.h"

#include <figcore/GRedoUndo.h>
#include <figcore/GSAxis.h>
#include <figcore/GShapeMgr.h>
#include <figcore/Points.h>

namespace plotwright::tools {

namespace {

struct ModeRow {
    void (*press)(ToolHost&, POINT);
    bool (*move)(ToolHost&, POINT);
    void (*release)(ToolHost&, POINT);
    bool backAfterPress;
};

bool snapOnly(ToolHost& host, POINT pt) {
    snap(host, pt, nullptr);
    host.repaint();
    return true;
}

void nothing(ToolHost&, POINT) {}

// The row of a mode; modes without a tool (mode 22 among them) answer null and do nothing.
const ModeRow* modeRow(int mode) {
    static const ModeRow select{selectionPress, selectionMove, selectionRelease, false};
    static const ModeRow region{regionPress, regionMove, regionRelease, false};
    static const ModeRow point{pointToolPress, snapOnly, nothing, false};
    static const ModeRow construction{constructionPress, constructionMove, constructionRelease, false};
    static const ModeRow text{textToolPress, nullptr, nothing, true};
    static const ModeRow blocks{blockPress, snapOnly, nothing, false};
    static const ModeRow button{buttonToolPress, nullptr, nothing, true};
    static const ModeRow solid{solidPress, snapOnly, nothing, false};
    static const ModeRow trace{tracePress, traceMove, traceRelease, false};
    switch (mode) {
        case kSelect: return &select;
        case kRegionCopy: return &region;
        case kPoint: return &point;
        case kSegment: case kRay: case kLine: case kAxisLine:
        case kPolygon: case kPolygon2: case kSetSquare30: case kSetSquare45:
        case kCircle: case kBoundCircle: case kArc: return &construction;
        case kText: case kCommandText: return &text;
        case kBlocks: return &blocks;
        case kAniButton: case kVisibleButton: case kGroupVisibleButton: case kLinkButton: return &button;
        case kSolid4: case kSolid6: case kSolid8: case kSolid12: case kSolid20: return &solid;
        case kPenTrace: case kTraceEraser: return &trace;
        default: return nullptr;
    }
}

}  // namespace

void forgetFigures(ToolState& state) {
    state.pickedShape = nullptr;
    state.snapFirst = nullptr;
    state.snapSecond = nullptr;
    state.editText = nullptr;
    state.stackedPlanes.clear();
    state.hitCode = 0;
    state.subMode = kStepIdle;
    state.pressState = 0;
}

bool returnsAfterPress(int mode) {
    // Mode 22 has no tool of its own: its press does nothing and the mode falls back, as an unknown one.
    if (mode == 22) return true;
    const ModeRow* row = modeRow(mode);
    return row && row->backAfterPress;
}

void takeSnapshot(ToolHost& host) {
    if (GRedoUndo* undo = host.page()->getUndoRedo()) undo->copyAllTooplist(true);
}

void press(ToolHost& host, POINT pt) {
    ToolState& state = host.tools();
    const int mode = state.toolMode;
    if (const ModeRow* row = modeRow(mode)) row->press(host, pt);
    if (returnsAfterPress(mode)) state.toolMode = kSelect;
}

bool move(ToolHost& host, POINT pt) {
    const ModeRow* row = modeRow(host.tools().toolMode);
    return !row || !row->move || row->move(host, pt);
}

void release(ToolHost& host, POINT pt) {
    if (const ModeRow* row = modeRow(host.tools().toolMode)) row->release(host, pt);
}

void rightPress(ToolHost& host) {
    ToolState& state = host.tools();
    state.hitCode = 0;
    if (state.toolMode == kSelect) {
        host.releaseMouse();
        state.subMode = kStepIdle;
    }
    host.page()->getTmpSnakePoint()->setShow(false);
    if (state.subMode == kStepIdle) {
        state.toolMode = kSelect;
        host.page()->getAxis()->setSelectAxis(0);
    }
    host.repaint();
}

}  // namespace plotwright::tools
