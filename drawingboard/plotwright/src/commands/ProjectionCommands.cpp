// How the selected figures are projected, how the scene draws, the background, and the outside
// perspective and three-view windows.
#include <figbench/GWindow.h>
#include <osui/Dialogs.h>

#include <cfloat>

#include "commands/CommandFamily.h"
#include "plotwright/CSKView.h"
#include "tools/Tools.h"

namespace plotwright {

// Each figure gets its new projection first and the page is updated once afterwards, so the update
// works with the complete set of changes.
void setProjection(GShapeMgr& page, const std::vector<GShape*>& figures, int persType) {
    for (GShape* figure : figures) figure->setPersType(persType);
    page.updateCurrentPers();
}

// The box starts inverted, with its minimum above its maximum, and getCenter3 receives the same
// two corners for figure after figure, so they accumulate. An empty list leaves the box inverted,
// which is why callers here turn an empty selection away first.
void extendBox(const std::list<GShape*>& figures, GVector3& minimum, GVector3& maximum) {
    minimum = GVector3(FLT_MAX, FLT_MAX, FLT_MAX);
    maximum = GVector3(-FLT_MAX, -FLT_MAX, -FLT_MAX);
    for (GShape* figure : figures) figure->getCenter3(minimum, maximum);
}

// ---- the view's commands

namespace {

// The display type is held in three places, the scene, the view and the document, and they must
// change together.
void setDisplayType(CSKView& view, int type) {
    view.scene.setShowType(type);
    view.showType = type;
    view.document.showType = type;
    view.redraw();
}

// Both flags are written on each call, so choosing one grid switches the other off and hiding
// passes false for both.
void setGrids(CSKView& view, bool xy, bool xz) {
    view.scene.setShowGridXY(xy);
    view.scene.setShowGridXZ(xz);
    view.redraw();
}

void closeOutsideWindows(CSKView& view) {
    if (view.persWindow) {
        if (view.persWindow->isOpen()) view.persWindow->winExit();
        view.persWindow->resetAni();
    }
    // The two windows have different types, so each is cast to the shared base to give the list a
    // single element type. Null and closed windows are passed over.
    for (GWindow* window : {static_cast<GWindow*>(view.threeViewWindow), static_cast<GWindow*>(view.boxWindow)})
        if (window && window->isOpen()) window->winExit();
}

void perspective(CSKView& view) {
    GShapeMgr* page = view.page();
    if (!page || !view.persWindow) return;
    // Closing comes before the selection is looked at, so an empty selection also ends with the
    // outside windows closed.
    closeOutsideWindows(view);
    const std::list<GShape*> figures = page->getTmpSelectedList();
    if (figures.empty()) {
        commandMessage(view, L"没选中对象");
    } else {
        if (!view.persWindow->createWindow("透视图", 0, 0)) return;
        GPersScene& scene = view.persWindow->persScene;
        // The texture rebuild, the range and the render list are set while the perspective scene's
        // context is current. It is released before the window runs.
        scene.makeCurrent();
        GVector3 minimum, maximum;
        extendBox(figures, minimum, maximum);
        view.rebuildTexturesHere();
        scene.setRange(minimum, maximum);
        scene.setRenderList(figures);
        scene.releaseCurrent();
        view.persWindow->run();
    }
    view.rebuildTextures();
}

void threeViews(CSKView& view) {
    GShapeMgr* page = view.page();
    if (!page || !view.threeViewWindow) return;
    closeOutsideWindows(view);
    const std::list<GShape*> figures = page->getTmpSelectedList();
    if (figures.empty()) return commandMessage(view, L"没选中对象");
    if (!view.threeViewWindow->createWindow("三视图", 0, 0)) return;
    GVector3 minimum, maximum;
    extendBox(figures, minimum, maximum);
    G3ViewScene& scene = view.threeViewWindow->viewScene;
    // The centre is the midpoint of the box: corners (0, 0, 0) and (4, 2, 6) give (2, 1, 3).
    scene.setCenter((minimum + maximum) * 0.5f);
    scene.setRenderList(figures);
    // The scene belongs to the window and outlives one showing, so the active view and drag state
    // are put back to 0 before each run.
    scene.activeView = 0;
    scene.dragState = 0;
    view.threeViewWindow->run();
}

void backgroundColour(CSKView& view) {
    GShapeMgr* page = view.page();
    if (!page) return;
    if (const auto picked = osui::ShowColorDialog(view.m_hWnd, 0x64FFFF)) {
        page->setBackColor(colourOf(*picked));
        view.redraw();
    }
}

}  // namespace

void registerViewCommands(BoardExtensions& ext) {
    using C = BoardCommand;
    const std::pair<C, int> projections[] = {{C::OnPropertyPersTilted, 0},
                                             {C::OnPropertyPersLefttilted, 3},
                                             {C::OnPropertyPersDirect, 1},
                                             {C::OnPropertyPersFront, 2}};
    // The init-capture copies the value into the stored command. A plain capture of a structured
    // binding is not accepted before C++20, and a reference would dangle once the loop ends.
    for (auto [command, pers] : projections)
        ext.setCommand(command, [pers = pers](CSKView& v) {
            onPage(v, true, [pers](GShapeMgr& page) { setProjection(page, tools::gatherSelectionWithBodies(page), pers); });
        });
    ext.setCommand(C::OnViewShowProperty, [](CSKView& v) { setDisplayType(v, 0); });
    ext.setCommand(C::OnViewShowVirtualreal, [](CSKView& v) { setDisplayType(v, 1); });
    ext.setCommand(C::OnViewShowKeepout, [](CSKView& v) { setDisplayType(v, 2); });
    ext.setCommand(C::OnViewShowgrid2d, [](CSKView& v) { setGrids(v, true, false); });
    ext.setCommand(C::OnViewShowgrid3d, [](CSKView& v) { setGrids(v, false, true); });
    ext.setCommand(C::OnViewShowgridHide, [](CSKView& v) { setGrids(v, false, false); });
    ext.setCommand(C::OnEditSetbackcolor, backgroundColour);
    ext.setCommand(C::OnPropertyPers3d, perspective);
    ext.setCommand(C::OnPropertyPers3view, threeViews);
}

}  // namespace plotwright
