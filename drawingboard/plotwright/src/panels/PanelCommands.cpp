#include "panels/PanelCommands.h"

#include <string>

#include "dialogs/BoardPanel.h"
#include "dialogs/SelectionPicks.h"
#include "dialogs/ValueDialogs.h"
#include "figcore/GShapeMgr.h"
#include "measure/Measurements.h"
#include "osui/Dialogs.h"
#include "plotwright/CSKView.h"
#include "plotwright/PlotwrightApp.h"

namespace plotwright {
namespace {

using Command = BoardCommand;

// Snapshot, then one measurement of the page; no redraw, no message.
template <int (GShapeMgr::*Measure)()>
void measure(CSKView& view) {
    GShapeMgr* page = view.page();
    if (!page) return;
    snapshotPage(*page);
    (page->*Measure)();
}

void setValueRangeCommand(CSKView& view) {
    GShapeMgr* page = view.page();
    if (!page) return;
    snapshotPage(*page);
    const auto points = valueRangePoints(*page);
    if (page->getShapeList().empty()) return;
    osui::ResourceModuleScope scope(plotwrightModule());
    CDlgValueInput dialog;
    dialog.m_caption = L"设置范围";
    dialog.m_value = kValueRangeStart;
    if (dialog.DoModal() != IDOK) return;
    setValueRange(points, dialog.m_value, [&view](GSPoint* point, const GVector2&) { view.addPointLabel(point, ""); });
}

void opener(BoardExtensions& extensions, Command command, int row) {
    extensions.setCommand(command, [row](CSKView& view) { openPanel(view, row); });
}

}  // namespace

void openPanel(CSKView& view, int row) {
    if (auto* panel = dynamic_cast<CBoardPanel*>(view.panel(row))) panel->openOn(view.page());
}

void registerPanelCommands(BoardExtensions& extensions) {
    extensions.setCommand(Command::OnCalLength, measure<&GShapeMgr::CalLength>);
    extensions.setCommand(Command::OnCalAngle, measure<&GShapeMgr::CalAngle>);
    extensions.setCommand(Command::OnCalArea, measure<&GShapeMgr::CalArea>);
    extensions.setCommand(Command::OnCalLinepointval, setValueRangeCommand);
    using namespace panelrows;
    opener(extensions, Command::OnCalExponent, kExpressionVar);
    opener(extensions, Command::OnAniRotate, kAniRotate);
    opener(extensions, Command::OnAniMove, kAniMove);
    opener(extensions, Command::OnAniVisible, kAniVisible);
    opener(extensions, Command::OnAniColor, kAniColor);
    opener(extensions, Command::OnAniCircleAngle, kAniArcAngle);
    opener(extensions, Command::OnAniSpoor, kLocusPoint);
    opener(extensions, Command::OnAniSpoorcal, kCalLocus);
    opener(extensions, Command::OnAniAuto, kAutoAnimation);
    opener(extensions, Command::OnParamPointValue, kValuePoint);
    opener(extensions, Command::OnParamPointOne, kParamOnePoint);
    opener(extensions, Command::OnParamPointTwo, kParamTwoPoint);
    opener(extensions, Command::OnCreateConeEllipse, kEllipse);
    opener(extensions, Command::OnCreateConeCurvise, kHyperbola);
    opener(extensions, Command::OnCreateConePolcurvise, kParabola);
}

}  // namespace plotwright
