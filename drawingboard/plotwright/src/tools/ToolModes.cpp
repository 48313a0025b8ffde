// The tool-mode table: which family handles a press, move and release of each mode, which modes fall
// back to the selection tool after one press, and the right-press reset.
#include "tools/Tools.h"

#include <figcore/GRedoUndo.h>
#include <figcore/GSAxis.h>
#include <figcore/GShapeMgr.h>
#include <figcore/Points.h>

#include <algorithm>

namespace plotwright::tools {

namespace {

struct ModeRow {
    void (*press)(ToolHost&, POINT);
    bool (*move)(ToolHost&, POINT);
    void (*release)(ToolHost&, POINT);
    // The tool places points where the cursor snaps: a press snaps first, so that it takes the point
    // under it even when no move came before (the next segment of a chain starts on the last one's end).
    bool snapsAtPress = false;
};

bool snapOnly(ToolHost& host, POINT pt) {
    snap(host, pt, nullptr);
    host.repaint();
    return true;
}

void nothing(ToolHost&, POINT) {}

// The row of a mode; null for a mode without a tool of its own.
const ModeRow* modeRow(int mode) {
    static const ModeRow select{selectionPress, selectionMove, selectionRelease};
    static const ModeRow region{regionPress, regionMove, regionRelease};
    static const ModeRow point{pointToolPress, snapOnly, nothing, true};
    static const ModeRow construction{constructionPress, constructionMove, constructionRelease, true};
    static const ModeRow text{textToolPress, nullptr, nothing};
    static const ModeRow blocks{blockPress, snapOnly, nothing, true};
    static const ModeRow button{buttonToolPress, nullptr, nothing};
    static const ModeRow solid{solidPress, snapOnly, nothing, true};
    static const ModeRow trace{tracePress, traceMove, traceRelease};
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

// A mode without a tool of its own (mode 22 among them) is the selection tool's, as the view has it.
const ModeRow* dispatchRow(int mode) {
    const ModeRow* row = modeRow(mode);
    return row ? row : modeRow(kSelect);
}

}  // namespace

void forgetToolFigures(ToolState& state, ToolExtras& extras, const GShape* gone) {
    auto& planes = extras.stackedPlanes;
    if (gone) planes.erase(std::remove(planes.begin(), planes.end(), gone), planes.end());
    else planes.clear();
    // A construction under way whose figure went cannot be finished: the tool starts over.
    if (state.toolMode != kSelect && state.subMode != kStepIdle && !state.pickedShape) {
        state.subMode = kStepIdle;
        state.pressState = 0;
    }
}

bool hasTool(int mode) { return modeRow(mode) != nullptr; }

bool isConstructionMode(int mode) {
    const ModeRow* row = modeRow(mode);
    return row && row->press == constructionPress;
}

void takeSnapshot(ToolHost& host) {
    if (GRedoUndo* undo = host.page()->getUndoRedo()) undo->copyAllTooplist(true);
}

void press(ToolHost& host, POINT pt) {
    const ToolState& state = host.tools();
    const ModeRow* row = dispatchRow(state.toolMode);
    if (row->snapsAtPress) snap(host, pt, state.subMode != kStepIdle ? state.pickedShape : nullptr);
    row->press(host, pt);
}

bool move(ToolHost& host, POINT pt) {
    const ModeRow* row = dispatchRow(host.tools().toolMode);
    return !row->move || row->move(host, pt);
}

void release(ToolHost& host, POINT pt) {
    dispatchRow(host.tools().toolMode)->release(host, pt);
}

}  // namespace plotwright::tools
