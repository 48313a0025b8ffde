// The facade: makes the board window once and passes every operation to the view.
#include "plotwright/GPlotwright.h"

#include <figcore/GSAxis.h>
#include <figcore/GShapeMgr.h>
#include <osui/Messages.h>

#include "plotwright/CSKView.h"

// Forwards board operations to one view and the window it lives in. CreateSketchdockWindow makes
// both; the other operations fetch the view through live() and do nothing once the window is gone.
// Tool commands go through setMode, some of them setting a further tool field, while the toggles
// flip flags in the view or its document. The plain commands at the end are generated from a list
// and run by the view.
GPlotwright::GPlotwright() = default;

// Copies only the two pointers, so both facades drive the same board; live() tells the other when
// that window is gone.
GPlotwright::GPlotwright(const GPlotwright& other) : view(other.view), window(other.window) {}

GPlotwright& GPlotwright::operator=(const GPlotwright& other) {
    view = other.view;
    window = other.window;
    return *this;
}

GPlotwright::~GPlotwright() {
    // SendMessage returns only after the window has handled the close.
    if (live()) ::SendMessage(window, WM_CLOSE, 0, 0);
}

CSKView* GPlotwright::live() const {
    // Windows can give a destroyed window's handle to a new one, so IsWindow alone is not enough:
    // the handle must still map to this view. The view pointer is only compared here, not
    // followed.
    return window && IsWindow(window) && CWnd::FromHandle(window) == view ? view : nullptr;
}

HWND GPlotwright::CreateSketchdockWindow(HWND parent, const RECT& rect) {
    // Once a view is held, a later call returns the stored handle and ignores its parent and
    // rectangle.
    if (view) return window;
    view = new CSKView;
    if (!view->createBoardWindow(parent, rect)) {
        delete view;  // no window took it
        view = nullptr;
        return nullptr;
    }
    // live() checks this handle, so operations reach the view only once it is stored.
    window = view->m_hWnd;
    view->OnInitialUpdate();
    view->createPanels();
    return window;
}

void GPlotwright::OnFileLoad(const std::string& path) {
    if (CSKView* v = live()) {
        v->loadDocument(path);
        // The same update that creation runs, repeated for the loaded document whatever came of
        // the load.
        v->OnInitialUpdate();
    }
}

void GPlotwright::OnFileSave(const std::string& path) {
    if (CSKView* v = live()) v->saveDocument(path);
}

void GPlotwright::OnFileImportExgFile(const std::string& path) {
    if (CSKView* v = live()) v->importExgFile(path);
}

void GPlotwright::OnFilePrewPage() {
    if (CSKView* v = live()) v->prevPage();
}

void GPlotwright::OnFileNextPage() {
    if (CSKView* v = live()) v->nextPage();
}

void GPlotwright::OnFileNew() {}

void GPlotwright::OnResize() {}

void GPlotwright::setBackColor(int r, int g, int b) {
    CSKView* v = live();
    if (!v || !v->curPage) return;
    // Scales channels of 0 to 255 to 0 to 1: 255 becomes 1.0 and 51 becomes 0.2. Values outside
    // that range are not clamped here.
    v->curPage->setBackColor(GVector3(float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f));
    v->redraw();
}

void GPlotwright::saveToBitmapFile(const std::string& path) {
    if (CSKView* v = live()) v->saveToBitmapFile(path);
}

void GPlotwright::copyScene(HDC dc, int x, int y, int width, int height) {
    if (CSKView* v = live()) v->copyScene(dc, x, y, width, height);
}

// ---- toggles

void GPlotwright::OnViewShowaxis() {
    if (CSKView* v = live()) v->showAxis = !v->showAxis;
}

void GPlotwright::OnViewSnapgrid() {
    if (CSKView* v = live()) v->snapGrid = !v->snapGrid;
}

void GPlotwright::OnViewShowaxisOnchanging() {
    if (CSKView* v = live()) {
        v->axisOnChanging = !v->axisOnChanging;
        // The document holds its own copy as 1 or 0; both must change together or they would
        // disagree.
        v->document.axisOnChanging = v->axisOnChanging ? 1 : 0;
    }
}

void GPlotwright::OnEditLockMove() {
    // This flag lives in the document alone, so there is no view copy to keep in step.
    if (CSKView* v = live()) v->document.lockMove = !v->document.lockMove;
}

void GPlotwright::OnEditAutoCreateplane() {
    if (CSKView* v = live()) v->autoCreatePlane = !v->autoCreatePlane;
}

void GPlotwright::OnAniAutoanimation() {
    if (CSKView* v = live()) {
        v->autoAnimation = !v->autoAnimation;
        // Mirrored into the document as 1 or 0, like axisOnChanging.
        v->document.autoAnimation = v->autoAnimation ? 1 : 0;
    }
}

// ---- tool modes

void GPlotwright::setMode(int mode) {
    if (CSKView* v = live()) v->setToolMode(mode);
}

void GPlotwright::OnToolSelect() {
    setMode(0);
    CSKView* v = live();
    // Choosing the select tool also resets the axis selection to 0, when the current page has an
    // axis.
    if (v && v->curPage && v->curPage->getAxis()) v->curPage->getAxis()->setSelectAxis(0);
}

// The numbers are the modes setToolMode understands and must agree with it. Modes 0, 6, 8 and 29
// are set in methods of their own, which do a further step.
void GPlotwright::OnEditCopytobackbord() { setMode(1); }
void GPlotwright::OnCreatePoint() { setMode(2); }
void GPlotwright::OnCreateLine() { setMode(3); }
void GPlotwright::OnCreateRay() { setMode(4); }
void GPlotwright::OnCreateStright() { setMode(5); }
void GPlotwright::OnCreateCubes() { setMode(7); }
void GPlotwright::OnCreateCircle() { setMode(10); }
void GPlotwright::OnCreateArc() { setMode(11); }
void GPlotwright::OnCreateBottonAnimation() { setMode(12); }
void GPlotwright::OnCreatePolyhedron4() { setMode(13); }
void GPlotwright::OnCreatePolyhedron6() { setMode(14); }
void GPlotwright::OnCreatePolyhedron8() { setMode(15); }
void GPlotwright::OnCreatePolyhedron12() { setMode(16); }
void GPlotwright::OnCreatePolyhedron20() { setMode(17); }
void GPlotwright::OnCreateBottonVisible() { setMode(19); }
void GPlotwright::OnCreateRttriangle30() { setMode(20); }
void GPlotwright::OnCreateRttriangle45() { setMode(21); }
void GPlotwright::OnCreateBottonGroupvisible() { setMode(23); }
void GPlotwright::OnCreateBottonHttp() { setMode(24); }
void GPlotwright::OnCreateMousespoor() { setMode(25); }
void GPlotwright::OnCreateAxisline() { setMode(26); }
void GPlotwright::OnCreateEarsepoor() { setMode(27); }
void GPlotwright::OnCreate2dcircle() { setMode(28); }

void GPlotwright::OnCreateText() {
    setMode(6);
    // Repeats the mode number, so that textKind tells plain text (6) from event text (29).
    if (CSKView* v = live()) v->tool.textKind = 6;
}

void GPlotwright::OnCreateBottonEventtext() {
    setMode(29);
    if (CSKView* v = live()) v->tool.textKind = 29;
}

void GPlotwright::OnCreatePolygon3() {
    setMode(8);
    // The four polygon commands share mode 8 and differ only in this count, 3 to 6.
    if (CSKView* v = live()) v->tool.polygonSides = 3;
}

void GPlotwright::OnCreatePolygon4() {
    setMode(8);
    if (CSKView* v = live()) v->tool.polygonSides = 4;
}

void GPlotwright::OnCreatePolygon5() {
    setMode(8);
    if (CSKView* v = live()) v->tool.polygonSides = 5;
}

void GPlotwright::OnCreatePolygon6() {
    setMode(8);
    if (CSKView* v = live()) v->tool.polygonSides = 6;
}

// ---- the commands of the families

#define PLOTWRIGHT_FACADE_COMMAND(name)                                  \
    void GPlotwright::name() {                                           \
        if (CSKView* v = live()) v->runCommand(plotwright::BoardCommand::name); \
    }
// Expands to one method for each name in the list. A name added there needs a declaration in the
// class and a BoardCommand enumerator spelled the same.
PLOTWRIGHT_COMMANDS(PLOTWRIGHT_FACADE_COMMAND)
#undef PLOTWRIGHT_FACADE_COMMAND
