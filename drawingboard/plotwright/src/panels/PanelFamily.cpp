// The measurement, animation and analytic family: its panels in the view's panel table, and the board
// commands that measure, open panels, set value ranges, add parameters and place graphs, curves and
// inequalities.
#include <memory>

#include "dialogs/SelectionPicks.h"
#include "dialogs/ValueDialogs.h"
#include "figbench/GWindow.h"
#include "figcore/GShapeMgr.h"
#include "measure/Measurements.h"
#include "osui/Dialogs.h"
#include "panels/AnimationPanels.h"
#include "panels/ArrayPanels.h"
#include "panels/ButtonPanel.h"
#include "panels/PanelCommands.h"
#include "panels/PointPanels.h"
#include "plotwright/CSKView.h"
#include "plotwright/PlotwrightApp.h"

namespace plotwright {
namespace {

// Builds a panel with the module's resource scope open; the scope lasts until return, so it covers
// both construction and window creation. If the hidden window cannot be created, the panel is
// destroyed on the way out and the caller gets null.
template <class Panel>
std::unique_ptr<CDialog> makePanel(CSKView& view) {
    osui::ResourceModuleScope scope(plotwrightModule());
    auto panel = std::make_unique<Panel>();
    if (!panel->createHidden()) return nullptr;
    // The hook holds the view by reference, so the view has to outlive the panel.
    panel->setRedraw([&view] { view.redraw(); });
    return panel;
}

// The panel type is fixed at compile time, so the returned function ignores the table row and
// captures nothing.
template <class Panel>
PanelFactory factory() {
    return [](CSKView& view, const PanelRow&) { return makePanel<Panel>(view); };
}

std::unique_ptr<CDialog> makeAutoAnimation(CSKView& view, const PanelRow&) {
    auto panel = makePanel<CDlgAutoAnimation>(view);
    // The cast of a null panel is null as well, so a failed creation skips the hooks and is passed
    // on as null.
    if (auto* automatic = dynamic_cast<CDlgAutoAnimation*>(panel.get()))
        automatic->setHooks({[&view](float speed) { view.setPageAnimationRate(speed); },
                             [&view](bool on, const GVector3& centre, const GVector3& direction, float rate) {
                                 view.setAutoAnimation(on, centre, direction, rate);
                             },
                             [](float rate) { Global_setAniSize(rate); }});
    return panel;
}

// Hands over factories, not panels: a panel's constructor runs only when its factory is called. A
// further panel needs a row number in panelrows and a line here, and its own factory, as
// makeAutoAnimation is, if it needs hooks besides the redraw.
void registerPanels(BoardExtensions& extensions) {
    extensions.setPanel(panelrows::kAniMove, factory<CDlgAniMove>());
    extensions.setPanel(panelrows::kAniArcAngle, factory<CDlgAniArcAngle>());
    extensions.setPanel(panelrows::kAniRotate, factory<CDlgAniRotate>());
    extensions.setPanel(panelrows::kAniCircleScale, factory<CDlgAniCircleScale>());
    extensions.setPanel(panelrows::kAniTurning, factory<CDlgAniTurning>());
    extensions.setPanel(panelrows::kAniVisible, factory<CDlgAniVisible>());
    extensions.setPanel(panelrows::kAlignToPoint, factory<CDlgAlignToPoint>());
    extensions.setPanel(panelrows::kCalLocus, factory<CDlgCalLocus>());
    extensions.setPanel(panelrows::kButtonProperty, factory<CDlgButtonProperty>());
    extensions.setPanel(panelrows::kAutoAnimation, makeAutoAnimation);
    extensions.setPanel(panelrows::kAniColor, factory<CDlgAniColor>());
    extensions.setPanel(panelrows::kBindPoint, factory<CDlgBindPoint>());
    extensions.setPanel(panelrows::kArrayGraph, factory<CDlgArrayGraph>());
    extensions.setPanel(panelrows::kArrayPie, factory<CDlgArrayPie>());
    extensions.setPanel(panelrows::kArrayGrid, factory<CDlgArrayGrid>());
}

}  // namespace

// The view is not needed at registration, because the factories receive one when they are called.
void registerPanelFamily(CSKView& view, BoardExtensions& extensions) {
    (void)view;
    registerPanels(extensions);
    registerPanelCommands(extensions);
}

}  // namespace plotwright
