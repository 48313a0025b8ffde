// The registry behind CTool: one per process, made on first use and kept until the process ends.
#include <map>
#include <memory>

#include "ToolObjects.h"
#include "gadgetry/Calculator.h"
#include "gadgetry/Compasses.h"
#include "gadgetry/Protractor.h"
#include "gadgetry/Ruler.h"
#include "gadgetry/Tool.h"
#include "groundwork/Kernel.h"
#include "interfaces/EventChannels.h"
#include "interfaces/HostMessages.h"
#include "tracebook/Tracebook.h"

namespace gadgetry {
namespace {

class CToolStorage : public IEventListener {
public:
    void Listen() { Util::Event::ListenEvent(EVENT_TOOL_VISIBILITY, this); }

    // The tool runs first because its result feeds both the out pointer and Answer. The notice and
    // the returned value then come from Answer, not straight from Run: the ruler's default {0,
    // true} sends the notice and returns 0, while the spotlight's {1, false} returns 1 without it.
    int RunTool(unsigned id, CWnd** out) {
        if (const ToolRow* row = FindToolRow(id)) {
            CWindowTool& tool = Object(*row);
            const int result = tool.Run(id);
            // The out window is asked for after the run, which may have only just made it. When
            // the run gave 0 or the tool has no such window, *out keeps the caller's value.
            if (out && result && tool.OutWindow()) *out = tool.OutWindow();
            const CWindowTool::RunAnswer answer = tool.Answer(result);
            if (answer.notice) SendToHost(WM_HOST_TOOL_RUN, 0, 0);
            return answer.result;
        } else if (id == TOOL_VIEW_TOGGLE) {
            viewToggle_ = !viewToggle_;
            SendToHost(WM_HOST_VIEW_TOGGLE, WPARAM(viewToggle_), 0);
        }
        SendToHost(WM_HOST_TOOL_RUN, 0, 0);
        return 0;
    }

    // A tool that was never run counts as stopped and gives 1. A 0 means the tool refused, as the
    // recorder does while it records.
    int StopTool(unsigned id) {
        CWindowTool* tool = Existing(id);
        return tool ? tool->Stop() : 1;
    }

    int IsRunIng(unsigned id) const {
        if (id == TOOL_VIEW_TOGGLE) return viewToggle_;
        const CWindowTool* tool = Existing(id);
        return tool ? tool->Running() : 0;
    }

    // The ruler window when the ruler was run and is open.
    CScreenRulerDlg* OpenRuler() const { return Existing(TOOL_RULER) ? RulerWindow() : nullptr; }
    // Stays true after the ruler is closed, since the tool object outlives its window; OpenRuler
    // tells whether the window is there.
    bool RulerRun() const { return Existing(TOOL_RULER) != nullptr; }

    void StopAll() {
        for (const ToolRow* row = ToolRowsBegin(); row != ToolRowsEnd(); ++row)
            if (CWindowTool* tool = Existing(row->id); tool && tool->StopsWithAll()) tool->Stop();
    }

    void ShowTools() {
        // ForEachWindow passes the calculator by, so it is raised here by hand and given the
        // focus.
        if (CCalculatorDlg* calculator = Existing(TOOL_CALCULATOR) ? CalculatorWindow() : nullptr;
            calculator && calculator->m_hWnd) {
            calculator->SetWindowPos(HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
            calculator->FocusExpression();
        }
        // SWP_NOACTIVATE leaves the focus where the calculator put it. The windows go to the top
        // one after another, so a later row of the table lands above an earlier one.
        ForEachWindow([](CToolWindow& w) {
            w.SetWindowPos(HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        });
    }

    void Repaint() {
        if (Existing(TOOL_PROTRACTOR) && ProtractorWindow()) ProtractorWindow()->Invalidate(TRUE);
        if (Existing(TOOL_COMPASSES) && CompassesWindow()) CompassesWindow()->Redraw();
    }

    void ExtendScreen(int width, int height) {
        if (RulerRun()) LogDebug("ToolStorage", "ToolStorage", 791, "extendScreen %d %d", width, height);
        // Asks the tools themselves instead of using ForEachWindow, because the spotlight reports
        // no window to the registry but still resizes it in its own FitToScreen.
        for (const ToolRow* row = ToolRowsBegin(); row != ToolRowsEnd(); ++row)
            if (CWindowTool* tool = Existing(row->id)) tool->FitToScreen(width, height);
    }

    intptr_t OnEventNotify(uintptr_t wParam, intptr_t) override {
        if (wParam == TOOL_EVENT_HIDE)
            ForEachWindow([](CToolWindow& w) {
                if (w.IsWindowVisible()) w.ShowWindow(SW_HIDE);
            });
        if (wParam == TOOL_EVENT_SHOW)
            ForEachWindow([](CToolWindow& w) {
                if (!w.IsWindowVisible()) w.ShowWindow(SW_SHOWNA);
            });
        return 0;
    }

private:
    // operator[] enters a null pointer for a new id, which the row's maker fills at once. The id
    // is passed on because both set squares share one maker.
    CWindowTool& Object(const ToolRow& row) {
        auto& tool = tools_[row.id];
        if (!tool) tool = row.make(row.id);
        return *tool;
    }
    // Uses find, so asking about a tool that never ran leaves no null entry in the map.
    CWindowTool* Existing(unsigned id) const {
        auto it = tools_.find(id);
        return it == tools_.end() ? nullptr : it->second.get();
    }
    // The open windows of the table's tools, in the table's order.
    template <class F>
    void ForEachWindow(F&& f) const {
        for (const ToolRow* row = ToolRowsBegin(); row != ToolRowsEnd(); ++row)
            if (CWindowTool* tool = Existing(row->id); tool && tool->Window() && tool->Window()->m_hWnd)
                f(*tool->Window());
    }

    // Objects stay here after their windows close. Loops walk the table and not this map, which is
    // sorted by id.
    std::map<unsigned, std::unique_ptr<CWindowTool>> tools_;
    int viewToggle_ = 0;
};

// Listening again at every call is a no-op while listening; it reaches a bus whose channels were made
// (or made again) after the registry.
CToolStorage& GetToolStorage() {
    static CToolStorage* storage = new CToolStorage;  // lives until the process ends
    storage->Listen();
    return *storage;
}

}  // namespace
}  // namespace gadgetry

using gadgetry::GetToolStorage;

int CTool::RunTool(unsigned id, CWnd** out) { return GetToolStorage().RunTool(id, out); }
int CTool::StopTool(unsigned id) { return GetToolStorage().StopTool(id); }
int CTool::IsRunIng(unsigned id) { return GetToolStorage().IsRunIng(id); }

// The id is ignored here and in the next two calls: the ruler answers for any id, and zeros come
// back when it is not open.
SIZE CTool::GetSizeOffset(unsigned) {
    gadgetry::CScreenRulerDlg* ruler = GetToolStorage().OpenRuler();
    return ruler ? SIZE{ruler->Ruler().offset.x, ruler->Ruler().offset.y} : SIZE{0, 0};
}

float CTool::GetRotateAngle(unsigned) {
    gadgetry::CScreenRulerDlg* ruler = GetToolStorage().OpenRuler();
    return ruler ? ruler->Ruler().angle : 0;
}

// The rectangle is the body before turning and moving; placing it on the screen also takes the
// offset, the angle and the ruler's pivot.
RECT CTool::GetRulerRect(unsigned) {
    gadgetry::CScreenRulerDlg* ruler = GetToolStorage().OpenRuler();
    return ruler ? ruler->Ruler().body : RECT{0, 0, 0, 0};
}

// Leaves out untouched if the ruler was never run, and sets 0 once it has been closed again.
void CTool::GetIsRuler(int& out) {
    if (!GetToolStorage().RulerRun()) return;
    gadgetry::CScreenRulerDlg* ruler = GetToolStorage().OpenRuler();
    out = ruler ? ruler->m_open : 0;
}

void CTool::SetBgColor(osui::gfx::Color) { GetToolStorage().Repaint(); }
void CTool::ShowTool() { GetToolStorage().ShowTools(); }
void CTool::ExtendScreen(int width, int height) { GetToolStorage().ExtendScreen(width, height); }

// Gives true even when a tool was passed over, such as a recorder that is recording.
bool CTool::StopAllTool() {
    GetToolStorage().StopAll();
    return true;
}
