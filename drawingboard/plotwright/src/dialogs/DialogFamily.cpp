/*
 * Connects the dialog panels and settings dialogs to a board view. Registration hands the view's
 * extensions a makePanel factory for each panel row and a handler for each command. A panel
 * command then goes through openBoardPanel, which looks the panel up by row and opens it on the
 * view's current page. The settings commands instead run a dialog and apply its result to the
 * view, its document and its scene.
 */
#include "dialogs/DialogFamily.h"

#include "dialogs/BoardEditors.h"
#include "dialogs/ConicPanels.h"
#include "dialogs/ExactPanels.h"
#include "dialogs/LocusDialogs.h"
#include "dialogs/ParamDialogs.h"
#include "dialogs/ParamPointDialogs.h"
#include "dialogs/SelectionPicks.h"
#include "dialogs/StartupSettings.h"
#include "dialogs/TransformPanels.h"
#include "dialogs/ValueDialogs.h"
#include "figcore/Projection.h"
#include "plotwright/CSKView.h"

#include <type_traits>

namespace plotwright {
namespace {

// Builds a panel, gives it its board and callbacks, and creates its window last; when that fails
// the result is null and the panel is destroyed.
template <class Panel>
std::unique_ptr<CDialog> makePanel(CSKView& view, const PanelRow&) {
    auto panel = std::make_unique<Panel>();
    // The callbacks hold the view by reference, so the view must outlive the panel.
    panel->setRedraw([&view] { view.redraw(); });
    panel->setBoard(&view);
    // The compile-time test lets panels that are not conic ones do without a setLabeler method.
    if constexpr (std::is_base_of_v<CConicPanel, Panel>)
        panel->setLabeler([&view](GSPoint* point, const std::string& text) { return view.addPointLabel(point, text); });
    if (!panel->createHidden()) return nullptr;
    return panel;
}

// The display type of the scene, the view and the document: the projection commands' own, when they
// are registered.
void showDisplayType(CSKView& view, bool ownStyles) {
    // A true result means a registered command did the work. Otherwise the type, 0 for own styles
    // and 1 for the other display, is written to the view, the document and the scene so that the
    // three agree before the redraw.
    if (view.extensions.runCommand(ownStyles ? BoardCommand::OnViewShowProperty : BoardCommand::OnViewShowVirtualreal))
        return;
    const int type = ownStyles ? 0 : 1;
    view.showType = type;
    view.document.showType = type;
    view.scene.setShowType(type);
    view.redraw();
}

void applyStartupOptions(CSKView& view, const StartupOptions& options) {
    showDisplayType(view, options.ownStyles);
    // The options are phrased as "hide" and "no", while the view's flags are phrased positively,
    // hence the negations. The document keeps the same axis flag as a number: hideAxis gives false
    // in the view and 0 in the document.
    view.axisOnChanging = !options.hideAxis;
    view.document.axisOnChanging = options.hideAxis ? 0 : 1;
    view.autoCreatePlane = !options.noFacesOnGroup;
}

struct PanelOpener {
    BoardCommand command;
    int row;
};
// Each row named here also needs a setPanel call in registerDialogFamily, or its command finds no
// panel and does nothing. The parameter property panel is not listed because it needs a figure to
// open on; openParamProperty supplies it.
constexpr PanelOpener kOpeners[] = {
    {BoardCommand::OnEditAlignFreeMove, rows::kExactMove},       {BoardCommand::OnEditAlignFreeRotate, rows::kExactRotate},
    {BoardCommand::OnEditAlignAxisPointrotate, rows::kPointAxisRotate}, {BoardCommand::OnEditAlignCoord, rows::kSetPointCoord},
    {BoardCommand::OnCreateTransMove, rows::kTransMove},         {BoardCommand::OnCreateTransTotate, rows::kTransRotate},
    {BoardCommand::OnCalExponent, rows::kExpressionVar},         {BoardCommand::OnParamPointValue, rows::kValuePoint},
    {BoardCommand::OnParamPointOne, rows::kParamOnePoint},       {BoardCommand::OnParamPointTwo, rows::kParamTwoPoint},
    {BoardCommand::OnAniSpoor, rows::kLocusPoint},               {BoardCommand::OnCreateConeEllipse, rows::kEllipse},
    {BoardCommand::OnCreateConeCurvise, rows::kHyperbola},       {BoardCommand::OnCreateConePolcurvise, rows::kParabola},
};

}  // namespace

bool openBoardPanel(CSKView& view, int row) {
    // The cast gives null both for a row without a panel and for a panel of another class, so one
    // test covers both.
    auto* panel = dynamic_cast<CBoardPanel*>(view.panel(row));
    if (!panel) return false;
    panel->openOn(view.page());
    return true;
}

bool openParamProperty(CSKView& view, GSParamText2* param) {
    auto* panel = dynamic_cast<CDlgParamProperty*>(view.panel(rows::kParamProperty));
    // A null parameter is refused before the panel is touched.
    if (!panel || !param) return false;
    panel->openFor(view.page(), param);
    return true;
}

void runStartupOptions(CSKView& view) {
    // Nothing is applied when the editor returns no options.
    if (const auto chosen = editStartupOptions(&view, startupSettingsPath())) applyStartupOptions(view, *chosen);
}

void runCanvasSize(CSKView& view) {
    CDlgCanvasSize dialog;
    // The parent has to be set before DoModal, which creates the window with it.
    dialog.m_pParentWnd = &view;
    if (dialog.DoModal() != IDOK) return;
    // The scroll position is reset before the figures are refreshed, and the redraw comes last so
    // that it shows the finished state. A view without a page is still redrawn.
    setScallPosition(GVector2(0, 0));
    if (view.page()) refreshPage(*view.page());
    view.redraw();
}

void registerDialogFamily(CSKView&, BoardExtensions& extensions) {
    extensions.setPanel(rows::kExactMove, makePanel<CDlgExactMove>);
    extensions.setPanel(rows::kExactRotate, makePanel<CDlgExactRotate>);
    extensions.setPanel(rows::kSetPointCoord, makePanel<CDlgSetPointCoord>);
    extensions.setPanel(rows::kPointAxisRotate, makePanel<CDlgPointAxisRotate>);
    extensions.setPanel(rows::kTransRotate, makePanel<CDlgTransRotate>);
    extensions.setPanel(rows::kTransMove, makePanel<CDlgTransMove>);
    extensions.setPanel(rows::kEllipse, makePanel<CDlgEllipse>);
    extensions.setPanel(rows::kParabola, makePanel<CDlgParabola>);
    extensions.setPanel(rows::kHyperbola, makePanel<CDlgHyperbola>);
    extensions.setPanel(rows::kLocusPoint, makePanel<CDlgLocusPoint>);
    extensions.setPanel(rows::kExpressionVar, makePanel<CDlgExpressionVar>);
    extensions.setPanel(rows::kParamProperty, makePanel<CDlgParamProperty>);
    extensions.setPanel(rows::kFuncValuePoint, makePanel<CDlgFuncValuePoint>);
    extensions.setPanel(rows::kParamTwoPoint, makePanel<CDlgParamTwoPoint>);
    extensions.setPanel(rows::kParamOnePoint, makePanel<CDlgParamOnePoint>);
    extensions.setPanel(rows::kValuePoint, makePanel<CDlgValuePoint>);
    // The row is copied into the handler because the handler outlives this loop. The result of
    // openBoardPanel is dropped, so a missing panel makes the command a silent no-op.
    for (const PanelOpener& opener : kOpeners)
        extensions.setCommand(opener.command, [row = opener.row](CSKView& view) { openBoardPanel(view, row); });
    extensions.setCommand(BoardCommand::OnSetConfig, runStartupOptions);
    extensions.setCommand(BoardCommand::OnSetCanvas, runCanvasSize);
    registerBoardEditors();
}

}  // namespace plotwright
