#pragma once
// The tool objects of the line instruments: each opens its window on one Run and closes it on the
// next, telling the host with HOST_CMD_TOOL_OPENED and HOST_CMD_TOOL_CLOSED.
#include <memory>

#include "gadgetry/Tool.h"
#include "gadgetry/ToolWindow.h"

namespace gadgetry {

// A tool object whose tool is one window; the registry reaches the window to hide, show, raise and fit it.
class CWindowTool : public ITool {
public:
    virtual CToolWindow* Window() const = 0;
    // Whether StopAllTool closes the tool (the clock and the banner stay).
    virtual bool StopsWithAll() const { return true; }
    // What RunTool answers after Run gave `runResult`, and whether WM_HOST_TOOL_RUN goes out first.
    struct RunAnswer {
        int result = 0;
        bool notice = true;
    };
    virtual RunAnswer Answer(int /*runResult*/) const { return {}; }
    // The window a run hands back through RunTool's out pointer (the video player's video window).
    virtual CWnd* OutWindow() const { return nullptr; }
    // What IsRunIng answers.
    virtual int Running() const { return 0; }
    // ExtendScreen: fits the tool's window to the new screen.
    virtual void FitToScreen(int width, int height) {
        if (CToolWindow* w = Window(); w && w->m_hWnd) w->FitToScreen(width, height);
    }
};

// One row of the registry's table: the id and how its tool object is made.
struct ToolRow {
    unsigned id;
    std::unique_ptr<CWindowTool> (*make)(unsigned id);
};

// The table, in the order the floating tools are raised, hidden, shown and stopped.
const ToolRow* FindToolRow(unsigned id);
const ToolRow* ToolRowsBegin();
const ToolRow* ToolRowsEnd();

}  // namespace gadgetry
