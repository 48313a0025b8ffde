/*
 * Connects board commands to their actions: measurements, the value range dialog, the opening of
 * panels and the commands that ask for text or numbers. `registerPanelCommands` stores one handler
 * per command, and each handler receives the view when it runs. Measurements and the value range
 * take an undo snapshot here before they act. The ask functions only run a dialog and hand back
 * its values, while the analytic commands they are passed to do the rest.
 */
#include "panels/PanelCommands.h"

#include <string>

#include "dialogs/BoardMessages.h"
#include "dialogs/BoardPanel.h"
#include "dialogs/DialogFamily.h"
#include "dialogs/ParamDialogs.h"
#include "dialogs/ParamPointDialogs.h"
#include "dialogs/SelectionPicks.h"
#include "dialogs/ValueDialogs.h"
#include "figcore/GShapeMgr.h"
#include "measure/Measurements.h"
#include "osui/Dialogs.h"
#include "panels/AnalyticCommands.h"
#include "plotwright/CSKView.h"
#include "plotwright/PlotwrightApp.h"
#include "tools/Tools.h"
#include "tools/ViewToolHost.h"

namespace plotwright {
namespace {

using Command = BoardCommand;

// What a measurement asks for when the selection gives it nothing to measure.
constexpr const wchar_t* kSelectSegments = L"请选中要测量长度的线段!";
constexpr const wchar_t* kSelectTwoSegments = L"请选中两条线段!";
constexpr const wchar_t* kSelectPlanes = L"请选中要测量面积的平面!";

// Snapshot, then one measurement of the page. The view is redrawn so that the new labels show at once,
// not at the next press; a selection that gives no label says what to select.
template <int (GShapeMgr::*Measure)()>
void measure(CSKView& view, const wchar_t* whatToSelect) {
    GShapeMgr* page = view.page();
    if (!page) return;
    snapshotPage(*page);
    // The figure count tells whether a label was made, as the measurement's own return value is
    // not used. With 12 figures before and 13 after, nothing is said; with 12 both times, the
    // message appears.
    const size_t figures = page->getShapeList().size();
    (page->*Measure)();
    view.redraw();
    if (page->getShapeList().size() == figures) showBoardMessage(view.m_hWnd, whatToSelect);
}

template <int (GShapeMgr::*Measure)()>
CommandHandler measuring(const wchar_t* whatToSelect) {
    // The handler keeps only the pointer to the text, which is valid because the messages are
    // string literals and last as long as the program.
    return [whatToSelect](CSKView& view) { measure<Measure>(view, whatToSelect); };
}

void setValueRangeCommand(CSKView& view) {
    GShapeMgr* page = view.page();
    if (!page) return;
    // Taken before the dialog opens, so the state is saved ahead of any change, and also when the
    // dialog is then cancelled.
    snapshotPage(*page);
    const auto points = valueRangePoints(*page);
    // An empty page has no points to give a range, so the dialog is not shown.
    if (page->getShapeList().empty()) return;
    osui::ResourceModuleScope scope(plotwrightModule());
    CDlgValueInput dialog;
    dialog.m_caption = L"设置范围";
    dialog.m_value = kValueRangeStart;
    if (dialog.DoModal() != IDOK) return;
    // A point without a label gets the tools' one-letter label at its page position.
    setValueRange(points, dialog.m_value, [&view](GSPoint* point, const GVector2& at) {
        // The casts to LONG drop the fraction of the page position: 120.8 becomes 120.
        tools::makePointLabel(tools::viewToolHost(view), point, POINT{LONG(at.x), LONG(at.y)}, false);
    });
}

// The row is captured by value because the handler runs long after this call has returned.
void opener(BoardExtensions& extensions, Command command, int row) {
    extensions.setCommand(command, [row](CSKView& view) { openBoardPanel(view, row); });
}

// The board's modal dialogs come from the engine's own module.
template <class Dialog, class Fill, class Take>
bool runDialog(Fill fill, Take take) {
    // Must stay alive until `DoModal` returns, hence a local declared ahead of the dialog.
    osui::ResourceModuleScope scope(plotwrightModule());
    Dialog dialog;
    fill(dialog);
    // `take` runs only after OK. On cancel the caller's variables keep their old contents and
    // false tells it to stop.
    if (dialog.DoModal() != IDOK) return false;
    take(dialog);
    return true;
}

// `text` serves as both the starting expression and the result. The refusal is handed to the
// dialog before it opens, so it is in place while the user types.
bool askCheckedExpression(std::string& text, const TextRefusal& refusal) {
    return runDialog<CDlgFunctionExpr>(
        [&](CDlgFunctionExpr& d) {
            d.m_expression = text;
            d.refuses = refusal;
        },
        [&](CDlgFunctionExpr& d) { text = d.m_expression; });
}

// Passes an empty refusal and gives `inequalityCommand` an asker that takes the text alone.
bool askExpression(std::string& text) { return askCheckedExpression(text, {}); }

bool askParameter(std::string& name, std::string& value) {
    return runDialog<CDlgAddParam>(
        [&](CDlgAddParam& d) {
            d.m_name = name;
            d.m_value = value;
        },
        [&](CDlgAddParam& d) {
            name = d.m_name;
            value = d.m_value;
        });
}

bool askCurve(CurveTexts& t, int& precision) {
    return runDialog<CDlgParamEquation>(
        [&](CDlgParamEquation& d) {
            d.m_x = t.x;
            d.m_y = t.y;
            d.m_z = t.z;
            d.m_from = t.tFrom;
            d.m_to = t.tTo;
            d.m_precision = precision;
        },
        [&](CDlgParamEquation& d) {
            // Filled by position, so this order must follow the field order of `CurveTexts`: the
            // three coordinate texts, then the start and end of the range. Swapping two would
            // still compile, since the values are passed on as plain texts.
            t = {d.m_x, d.m_y, d.m_z, d.m_from, d.m_to};
            precision = d.m_precision;
        });
}

}  // namespace

// The measurement is a template argument, so each of the first three commands gets its own handler
// type around the same steps, differing only in the method called and the message.
void registerPanelCommands(BoardExtensions& extensions) {
    extensions.setCommand(Command::OnCalLength, measuring<&GShapeMgr::CalLength>(kSelectSegments));
    extensions.setCommand(Command::OnCalAngle, measuring<&GShapeMgr::CalAngle>(kSelectTwoSegments));
    extensions.setCommand(Command::OnCalArea, measuring<&GShapeMgr::CalArea>(kSelectPlanes));
    extensions.setCommand(Command::OnCalLinepointval, setValueRangeCommand);
    using namespace panelrows;
    // Each opener ties a command to a panel row, and the row alone decides which panel appears.
    // Command and row names do not always match: `OnAniCircleAngle` opens `kAniArcAngle`.
    opener(extensions, Command::OnAniRotate, kAniRotate);
    opener(extensions, Command::OnAniMove, kAniMove);
    opener(extensions, Command::OnAniVisible, kAniVisible);
    opener(extensions, Command::OnAniColor, kAniColor);
    opener(extensions, Command::OnAniCircleAngle, kAniArcAngle);
    opener(extensions, Command::OnAniSpoorcal, kCalLocus);
    opener(extensions, Command::OnEditAlignPointpoint, kAlignToPoint);
    opener(extensions, Command::OnAniAuto, kAutoAnimation);
    opener(extensions, Command::OnCreateConeEllipse, kEllipse);
    opener(extensions, Command::OnCreateConeCurvise, kHyperbola);
    opener(extensions, Command::OnCreateConePolcurvise, kParabola);
    // The asker is passed as a function, so the command itself decides when, and whether, the
    // dialog is shown.
    extensions.setCommand(Command::OnAniParam, [](CSKView& view) { namedParameterCommand(view, askParameter); });
    extensions.setCommand(Command::OnCreateFunction,
                          [](CSKView& view) { functionGraphCommand(view, askCheckedExpression); });
    extensions.setCommand(Command::OnCreateParamfunc, [](CSKView& view) { parametricCurveCommand(view, askCurve); });
    extensions.setCommand(Command::OnCREATEIneQui, [](CSKView& view) { inequalityCommand(view, askExpression); });
}

}  // namespace plotwright
