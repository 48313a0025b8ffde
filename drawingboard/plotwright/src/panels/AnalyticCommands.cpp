/*
 * Runs the commands that add parameters, graphs, curves and inequality regions to the view's page.
 * Each command prepares starting values, lets its ask step edit them, and on acceptance passes
 * them on to the matching add function with the view's measuring or text service. The three
 * drawing commands take an undo snapshot first and store the accepted texts in the app afterwards,
 * so the next dialog starts from them.
 */
#include "panels/AnalyticCommands.h"

#include "dialogs/SelectionPicks.h"
#include "figcore/GShapeMgr.h"
#include "figcore/Graphs.h"
#include "measure/Measurements.h"
#include "osui/Gdi.h"
#include "osui/NarrowText.h"
#include "panels/PanelMessages.h"
#include "plotwright/CSKView.h"
#include "plotwright/PlotwrightApp.h"

namespace plotwright {
namespace {

// The size of a text on a client DC of the view, in that DC's current font.
TextMeasure viewMeasure(CSKView& view) {
    // The view is captured by reference, so the returned function must not outlive it.
    return [&view](const char* text, int& width, int& height) {
        HDC dc = GetDC(view.m_hWnd);
        RECT r{0, 0, 0, 0};
        // DT_CALCRECT only works out the rectangle and draws nothing; without a DC both sizes come
        // out as 0.
        if (dc) DrawTextA(dc, text, -1, &r, DT_CALCRECT);
        if (dc) ReleaseDC(view.m_hWnd, dc);
        width = r.right - r.left;
        height = r.bottom - r.top;
    };
}

TextAdder viewTexts(CSKView& view) {
    return [&view](const std::string& text, int x, int y) { view.addTextAt(text, float(x), float(y)); };
}

}  // namespace

void namedParameterCommand(CSKView& view, const ParamAsk& ask) {
    // These defaults are fresh on each call: unlike the other commands, this one stores nothing in
    // the app.
    std::string name = "a", value = "1.0";
    if (!view.page() || !ask(name, value)) return;
    addNamedParameter(*view.page(), name, value, viewMeasure(view));
    view.redraw();
}

void functionGraphCommand(CSKView& view, const CheckedTextAsk& ask) {
    CPlotwrightApp& app = plotwrightApp();
    std::string text = app.functionText;
    GShapeMgr* page = view.page();
    if (!page) return;
    const TextRefusal refusal = [page](const std::string& typed) -> std::optional<std::string> {
        const auto fault = GSFuncLine::checkExpress(page, typed);
        if (!fault) return std::nullopt;
        // place counts from 0 and the message from 1, so a fault at place 0 reads as character 1.
        return "The function cannot be drawn: " + fault->message + " at character " + std::to_string(fault->place + 1) +
               " of \"" + typed + "\".";
    };
    if (!ask(text, refusal)) return;
    // Taken only after the dialog is accepted, so a cancel leaves no snapshot behind.
    snapshotPage(*view.page());
    addFunctionGraph(*view.page(), text, view.clientWidth, view.clientHeight, viewTexts(view));
    app.functionText = text;
    view.redraw();
}

void parametricCurveCommand(CSKView& view, const CurveAsk& ask) {
    CPlotwrightApp& app = plotwrightApp();
    CurveTexts texts{app.curveX, app.curveY, app.curveZ, app.curveFrom, app.curveTo};
    int precision = 100;
    if (!view.page() || !ask(texts, precision)) return;
    snapshotPage(*view.page());
    addParametricCurve(*view.page(), texts, precision, view.clientWidth, view.clientHeight, viewTexts(view));
    app.curveX = texts.x;
    app.curveY = texts.y;
    app.curveZ = texts.z;
    app.curveFrom = texts.tFrom;
    app.curveTo = texts.tTo;
    view.redraw();
}

void inequalityCommand(CSKView& view, const TextAsk& ask) {
    CPlotwrightApp& app = plotwrightApp();
    std::string text = app.inequalityText;
    if (!view.page() || !ask(text)) return;
    snapshotPage(*view.page());
    const char* refused = nullptr;
    if (!addInequalities(*view.page(), text, view.clientWidth, view.clientHeight, viewTexts(view), &refused))
        return showPanelMessage(view.m_hWnd, refused);
    // A refusal returns above, so its text is not remembered and the next dialog starts from the
    // earlier one.
    app.inequalityText = text;
    view.redraw();
}

}  // namespace plotwright
