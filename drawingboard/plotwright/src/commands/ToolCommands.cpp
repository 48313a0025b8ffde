// The tool-mode commands with more to do than setting the mode: the side count of a regular polygon and
// clearing the freehand trace (the plain mode setters are the facade's).
#include <figcore/Annotations.h>

#include <algorithm>

#include "commands/CommandFamily.h"
#include "plotwright/CSKView.h"

namespace plotwright {

int polygonSidesOf(int entered) {
    return std::max(entered, 3);
}

namespace {

void askSides(CSKView& view, int mode) {
    CountInput dialog(L"多边形边数", 8);
    dialog.m_pParentWnd = &view;
    if (dialog.DoModal() != IDOK) return;
    view.setToolMode(mode);
    view.tool.polygonSides = polygonSidesOf(dialog.m_value);
}

void clearTrace(CSKView& view) {
    GShapeMgr* page = view.page();
    if (!page || !page->getSpoor()) return;
    HDC dc = GetDC(view.m_hWnd);
    page->getSpoor()->initDC(dc, view.clientWidth, view.clientHeight);
    ReleaseDC(view.m_hWnd, dc);
    view.redraw();
}

}  // namespace

void registerToolCommands(BoardExtensions& ext) {
    ext.setCommand(BoardCommand::OnCreatePolygonn, [](CSKView& v) { askSides(v, 8); });
    ext.setCommand(BoardCommand::OnCreatePolygonn2, [](CSKView& v) { askSides(v, 9); });
    ext.setCommand(BoardCommand::OnCreateClearspoor, clearTrace);
}

}  // namespace plotwright
