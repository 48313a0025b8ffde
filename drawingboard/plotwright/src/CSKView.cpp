// The board view: window, paint, resize, pointer routing into the mode table, double-clicks into the
// double-click table, timers, focus, button commands, pages, panels and the forgetting place.
#include "plotwright/CSKView.h"

#include <figbench/GWindow.h>
#include <figcore/Annotations.h>
#include <figcore/Lines.h>
#include <figcore/Points.h>
#include <figcore/GSAxis.h>
#include <figcore/GShapeMgr.h>
#include <figcore/Projection.h>
#include <osui/Controls.h>
#include <osui/Dialogs.h>
#include <osui/Gdi.h>
#include <osui/Input.h>
#include <osui/Messages.h>

#include <algorithm>
#include <cstdio>
#include <unordered_set>

#include "BoardFamilies.h"
#include "FrameDamage.h"
#include "plotwright/GeometryWindows.h"
#include "plotwright/PlotwrightApp.h"

namespace {

// Runs one board window: window messages become calls on handlers looked up in extensions, and the
// current page of the document is drawn through scene. Pointer messages go to the handler of
// tool.toolMode, and button ids go to extensions.runButton. Nothing is drawn until curPage is set,
// so messages that arrive earlier only record sizes or pass through. The paint keeps the marks of
// the last frame to limit the next one to what changed. Whenever figures go away or the page
// changes, forgetFigures must clear the pointers held by the view, the forgetters and the panels.
CSKView* g_currentView = nullptr;

using plotwright::PanelRow;

// The panel table: row, dialog resource, caption.
const PanelRow kPanelRows[CSKView::kPanelCount] = {
    {1, 147, L"位移动画编辑"},      {2, 160, L"圆弧角动画编辑"},   {3, 143, L"旋转动画编辑"},
    {4, 152, L"圆位移缩放编辑"},    {5, 156, L"旋转体旋转过程动画编辑"}, {6, 146, L"显隐动画编辑"},
    {7, 148, L"精确值平移"},        {8, 149, L"精确值旋转"},       {9, 150, L"设置点坐标"},
    {10, 154, L"对齐到定点"},       {11, 151, L"轨迹点"},          {12, 155, L"测量值点轨迹"},
    {13, 141, L"按钮属性"},         {14, 137, L"自动动画设置"},    {15, 158, L"颜色动画编辑"},
    {16, 159, L"定点轴旋转"},       {17, 142, L"表达式变量"},      {18, 165, L"参数属性"},
    {19, 170, L"函数值动点"},       {20, 168, L"两参数相关的坐标点"}, {21, 5004, L"一个参数相关的坐标点"},
    {22, 169, L"数值坐标点"},       {23, 172, L"绑定变量点"},      {24, 175, L"旋转变换"},
    {25, 5002, L"位移变换"},        {26, 184, L"阵列图形属性"},    {27, 185, L"圆饼属性"},
    {28, 5005, L"网格属性"},        {29, 190, L"椭圆"},            {30, 5007, L"抛物线"},
    {31, 5006, L"双曲线"},
};

// Panels hidden by every reset: exact move, exact rotate, move transform.
constexpr int kHiddenOnReset[] = {7, 8, 25};

// Modes that return to the selection tool right after their press: texts, buttons, mode 22.
bool backToSelectAfterPress(int mode) {
    switch (mode) {
    case 6: case 29: case 12: case 19: case 23: case 24: case 22: return true;
    default: return false;
    }
}

// Gives null when the maker's window for this kind is not a T, so users of the three window
// pointers test them first.
template <class T>
T* makeWindow(int kind) {
    return dynamic_cast<T*>(plotwright::geometryWindowMaker().create(kind));
}

}  // namespace

// The view last passed to setCurrentView: the constructor and OnSetFocus both pass this. It can be
// null, since a destroyed view that is still current clears it.
CSKView* currentView() {
    return g_currentView;
}

void setCurrentView(CSKView* view) {
    g_currentView = view;
}

// Families are registered last, when the three windows exist and currentView() already answers
// with this view.
CSKView::CSKView() {
    plotwrightApp();  // the process's pictures and the default texture image come before any board
    persWindow = makeWindow<GMySceneWindow>(GWindow::Perspective);
    boxWindow = makeWindow<GMyBoxWindow>(GWindow::BoxPlacing);
    threeViewWindow = makeWindow<GMy3ViewWindow>(GWindow::ThreeView);
    if (boxWindow) boxWindow->boxScene.getCamera()->eye.y = 8;
    Global_setAniSize(1.0f);
    setCurrentView(this);
    setScallPosition(GVector2(0, 0));
    plotwright::registerFamilies(*this, extensions);
}

// The panels go first, while the extensions' states and the three windows still exist. The windows
// go back to the maker that created them and are not deleted here.
CSKView::~CSKView() {
    for (auto& p : panels) p.reset();
    extensions.clearStates();
    for (GWindow* window : {static_cast<GWindow*>(persWindow), static_cast<GWindow*>(boxWindow),
                            static_cast<GWindow*>(threeViewWindow)})
        if (window) plotwright::geometryWindowMaker().release(window);
    persWindow = nullptr;
    boxWindow = nullptr;
    threeViewWindow = nullptr;
    // The pages were handed scene.hdc after creation or a load; they must not keep it past the
    // view.
    for (GShapeMgr* page : document.pages) page->setHDC(nullptr);
    // Another view may have taken the focus and become current since; its entry must survive.
    if (g_currentView == this) g_currentView = nullptr;
}

bool CSKView::createBoardWindow(HWND parent, const RECT& rect) {
    CWnd parentWindow;  // only carries the handle into the creation
    parentWindow.m_hWnd = parent;
    const BOOL made = CreateEx(0, nullptr, L"", kWindowStyle, rect, &parentWindow, kWindowId);
    // Without this, the temporary would still name the real parent window when it goes out of
    // scope.
    parentWindow.m_hWnd = nullptr;
    return made != FALSE;
}

// Windows abandons the creation on -1, so any other base result is turned into 0, which lets it go
// on.
int CSKView::OnCreate(CREATESTRUCTW* cs) {
    return CWnd::OnCreate(cs) == -1 ? -1 : 0;
}

void CSKView::PostNcDestroy() {
    // The view must therefore be made with new, and nothing may touch a member after this call.
    delete this;
}

// Can run again, as after a load. The scene's setup and the text field are made only while curPage
// is null; the steps after that run each time and pick up the document's present pages.
void CSKView::OnInitialUpdate() {
    if (!curPage) {
        scene.init(m_hWnd);
        textEdit.CreateEx(0, L"EDIT", L"", kWindowStyle, RECT{100, 100, 200, 200}, this, kWindowId);
        // A font of its own, so that the field can be measured as it draws its text (fitTextField).
        textEdit.SendMessage(WM_SETFONT, WPARAM(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        textEdit.ShowWindow(SW_HIDE);
    }
    // The page the document holds as current: 0 after a load and at first, the page shown before after a
    // load that failed (its buttons are the ones shown below).
    document.currentPage = std::clamp(document.currentPage, 0, document.pageCount() - 1);
    curPage = document.page(document.currentPage);
    scene.setShapeManager(curPage);
    scene.setShowType(showType);
    for (GShapeMgr* page : document.pages) page->setHDC(scene.hdc);
    initPageTrace();
    scene.makeCurrent();
    scene.resize(clientWidth, clientHeight);
    scene.releaseCurrent();
    if (GSPoint* cursor = curPage->getTmpSnakePoint()) cursor->setShow(false);
    takeDocumentSettings();
    SetTimer(kAnimationTimer, kTimerPeriodMs);
    // loadDocument clears the flag, so a new document gets its windows once, while a repeated call
    // for the same document keeps the ones it has.
    if (!buttonWindowsMade_) {
        createButtonWindows(false);
        buttonWindowsMade_ = true;
    }
    // The step above made windows for the buttons of all pages; this leaves just those of the
    // current page visible.
    showPageButtons(document.currentPage);
    reloadTurningMeshes();
    // OnSize returns before sizing the buffer while there is no page, so the first size is made up
    // for here.
    if (exportBits.empty()) resizeExportBits();
    // Taken after the steps above, so that whatever they change in the page does not count as an
    // edit. A loaded document already has its baseline from loadDocument.
    if (!unmodifiedBytes_) unmodifiedBytes_ = documentBytes();  // a new board
}

// Copies the document's stored settings into the view. Any nonzero autoAnimation turns it on, but
// only the value 1 sets axisOnChanging. No timer is started here.
void CSKView::takeDocumentSettings() {
    showType = document.showType;
    autoRotateKind = document.autoRotateKind;
    autoAnimation = document.autoAnimation != 0;
    scene.setShowType(showType);
    axisOnChanging = document.axisOnChanging == 1;
}

// The trace object belongs to the page, so this runs again for each page shown. The window's
// device context is borrowed for the one call and given back at once.
void CSKView::initPageTrace() {
    if (!curPage || !curPage->getSpoor()) return;
    HDC dc = GetDC(m_hWnd);
    curPage->getSpoor()->initDC(dc, clientWidth, clientHeight);
    ReleaseDC(m_hWnd, dc);
}

// A row is 24 bits a pixel, rounded up to 4 bytes: for width 101, (2424 + 31) / 32 * 4 = 304 bytes
// for 303 of pixels. glReadPixels packs with the same alignment, so the two must change together.
// The buffer starts out white, and a height of 0 leaves it empty, which renderToExportBits
// refuses.
void CSKView::resizeExportBits() {
    exportRowBytes = (clientWidth * 24 + 31) / 32 * 4;
    exportBits.assign(size_t(exportRowBytes) * size_t(std::max(clientHeight, 0)), 0xFF);
}

// Claims the background is already erased, so that Windows does not fill it before each paint and
// cause flicker.
BOOL CSKView::OnEraseBkgnd(HDC) {
    return TRUE;
}

void CSKView::OnPaint() {
    PAINTSTRUCT ps;
    BeginPaint(m_hWnd, &ps);
    drawScene();
    EndPaint(m_hWnd, &ps);
    // Stamped after the drawing because drawScene clears the stamp. It lets renderToExportBits
    // read the frame back without rendering it again.
    if (curPage) paintedFrame_ = frameStamp();
}

void CSKView::drawScene() {
    if (!curPage) return;
    paintedFrame_.reset();  // the paint stamps its frame once drawn
    scene.makeCurrent();
    renderPage();
    scene.flushCurrent();
    scene.releaseCurrent();
    // Counts paints only; renders made for an export go through renderPage directly and are
    // counted in previewRenders.
    ++framesDrawn;
}

// Draws the page as a partial or a whole frame and remembers its marks for the next call. The
// caller must have made the scene's context current, as drawScene and renderToExportBits do.
void CSKView::renderPage() {
    std::optional<plotwright::FrameMarks> marks =
        plotwright::markFrame(*curPage, scene, showType, clientWidth, clientHeight, document.version);
    // Damage needs the marks of both frames. Without a value, as on the first frame or after
    // forgetFrame, the whole client area is drawn.
    const std::optional<RECT> damage =
        lastMarks_ && marks ? plotwright::damageBetween(*lastMarks_, *marks, clientWidth, clientHeight)
                            : std::nullopt;
    // Only the figures whose pixels can touch the box drawn reach GL: within the damage, or for a whole
    // paint within the window.
    const RECT box = damage.value_or(RECT{0, 0, clientWidth, clientHeight});
    std::unordered_set<const GShape*> kept;
    if (marks)
        for (const plotwright::FigureMark& mark : marks->figures)
            if (plotwright::touches(mark.box, box)) kept.insert(mark.figure);
    // With no damage and 50 marked figures, 48 of them touching the window, renderWithin leaves
    // out the other 2. If all 50 touch it, a filter would gain nothing and the plain render is
    // used.
    if (damage || (marks && kept.size() < marks->figures.size()))
        scene.renderWithin(box, [&kept](const GShape* figure) { return kept.count(figure) != 0; });
    else
        scene.render();
    if (damage) ++partialFrames;
    // A frame that could not be marked leaves no marks behind, which makes the next frame a whole
    // one.
    lastMarks_ = marks ? std::make_unique<plotwright::FrameMarks>(std::move(*marks)) : nullptr;
}

// Drops both records of the last frame: without marks the next render is whole, and without a
// stamp the next export must render.
void CSKView::forgetFrame() {
    lastMarks_.reset();
    paintedFrame_.reset();
}

// Only marks the window as needing paint. The drawing comes with the next WM_PAINT, so several
// calls in a row cost one frame.
void CSKView::redraw() const {
    if (m_hWnd) Invalidate(FALSE);
}

void CSKView::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    // Recorded even without a page, since OnInitialUpdate sizes the scene from these two values.
    clientWidth = cx;
    clientHeight = cy;
    setCanvsSize(cx, cy);
    if (!curPage) return;
    scene.makeCurrent();
    scene.resize(cx, cy);
    scene.releaseCurrent();
    resizeExportBits();
}

// ---- pointer

void CSKView::OnLButtonDown(UINT flags, POINT pt) {
    // The keys (Escape) come to the board unless a shown window holds them: a panel made hidden, or its
    // field, keeps no focus that a person cannot see.
    if (HWND focus = ::GetFocus(); !focus || !::IsWindowVisible(focus)) SetFocus();
    // The press hooks run before the mode handler, so an open text edit is dealt with before the
    // press can begin something new.
    finishTextEdit();
    KillTimer(kAutoRotateTimer);
    if (plotwright::ModeHandler* handler = extensions.mode(tool.toolMode)) handler->press(*this, flags, pt);
    // The mode is read again here, so a handler that changed it during the press is judged by its
    // new mode.
    if (backToSelectAfterPress(tool.toolMode)) tool.toolMode = 0;
    // Set after the handler has run, so during press() these two still hold the points of earlier
    // pointer events.
    tool.downPoint = pt;
    tool.lastPoint = pt;
    CWnd::OnLButtonDown(flags, pt);
}

void CSKView::OnMouseMove(UINT flags, POINT pt) {
    bool accepted = true;
    if (plotwright::ModeHandler* handler = extensions.mode(tool.toolMode)) {
        // Without the left button the handler gets hover and then move; with it, move alone.
        if (!(flags & MK_LBUTTON)) handler->hover(*this, flags, pt);
        accepted = handler->move(*this, flags, pt);
    }
    // A refused move keeps the old point: after (10,10), a refused (14,10) and then (20,10), the
    // handler still measures the last step from (10,10).
    if (accepted) tool.lastPoint = pt;
    CWnd::OnMouseMove(flags, pt);
}

void CSKView::OnLButtonUp(UINT flags, POINT pt) {
    // The mode may have changed since the press. After a press in mode 6, toolMode is normally 0
    // already, so mode 0's handler gets this release. It can still compare pt with tool.lastPoint,
    // which is updated afterwards.
    if (plotwright::ModeHandler* handler = extensions.mode(tool.toolMode)) handler->release(*this, flags, pt);
    tool.lastPoint = pt;
    CWnd::OnLButtonUp(flags, pt);
}

void CSKView::OnRButtonDown(UINT flags, POINT pt) {
    tool.dragFlagA = false;
    tool.dragFlagB = false;
    tool.dragState = 0;
    tool.hitCode = 0;
    KillTimer(kAutoRotateTimer);
    if (tool.toolMode == 0) {
        ReleaseCapture();
        tool.subMode = 0;
    }
    if (curPage && curPage->getTmpSnakePoint()) curPage->getTmpSnakePoint()->setShow(false);
    // A step in progress keeps its mode: mode 12 with subMode 1 stays, and its own handler gets
    // the right press. With subMode 0 the tool falls back to selection first, and mode 0's handler
    // gets it.
    if (tool.subMode == 0) {
        tool.toolMode = 0;
        if (curPage && curPage->getAxis()) curPage->getAxis()->setSelectAxis(0);
    }
    if (plotwright::ModeHandler* handler = extensions.mode(tool.toolMode)) handler->rightPress(*this, flags, pt);
    redraw();
    CWnd::OnRButtonDown(flags, pt);
}

void CSKView::OnKeyDown(UINT vk, UINT repeat, UINT flags) {
    // Escape drops what the handler has under way; the tool mode itself is not changed here.
    if (vk == VK_ESCAPE)
        if (plotwright::ModeHandler* handler = extensions.mode(tool.toolMode)) handler->cancel(*this);
    CWnd::OnKeyDown(vk, repeat, flags);
}

void CSKView::OnLButtonDblClk(UINT flags, POINT pt) {
    KillTimer(kAutoRotateTimer);
    // The first matching row wins, so the row order is the priority. pickedShape may be null, and
    // matches() has to cope with that.
    for (int row = 1; row <= plotwright::BoardExtensions::kDoubleClickRows; ++row) {
        plotwright::DoubleClickRow* handler = extensions.doubleClick(row);
        if (handler && handler->matches(*this, tool.pickedShape)) {
            handler->open(*this, tool.pickedShape);
            break;
        }
    }
    CWnd::OnLButtonDblClk(flags, pt);
}

void CSKView::finishTextEdit() {
    extensions.runPressHooks();
}

// ---- timers, focus, commands

void CSKView::OnTimer(uintptr_t id) {
    if (id == kAnimationTimer) {
        // A repaint is asked for only when the page reports a change, so an idle page costs no
        // frames.
        if (curPage && curPage->animate() != 0) redraw();
    } else if (id == kAutoRotateTimer && curPage) {
        // Kind 0 and the other kinds use different page animations, but share this timer.
        // setAutoAnimation starts it for kind 0 alone.
        const bool turned = autoRotateKind == 0 ? curPage->autoRotateAnimation() : curPage->autoMeshRotateAnimation();
        if (turned) redraw();
    }
    CWnd::OnTimer(id);
}

// Focus coming back means the person is on the board again: geometry windows still open are
// closed, panel picks are dropped, and this view becomes the current one.
void CSKView::OnSetFocus(HWND oldFocus) {
    CWnd::OnSetFocus(oldFocus);
    for (GWindow* window : {static_cast<GWindow*>(persWindow), static_cast<GWindow*>(boxWindow),
                            static_cast<GWindow*>(threeViewWindow)})
        if (window && window->isOpen()) window->winExit();
    if (persWindow) persWindow->resetAni();
    if (curPage) {
        scene.makeCurrent();
        scene.resize(clientWidth, clientHeight);
        scene.releaseCurrent();
        redraw();  // the resized scene holds no picture until it is drawn again (after a dialog closed)
    }
    resetPanels();
    setCurrentView(this);
}

// The field grows with what is typed (never shrinks while it is open): its text in the field's own font,
// with room for the field's margins and the caret, from where it was opened.
void CSKView::fitTextField() {
    constexpr LONG kWidthRoom = 10, kHeightRoom = 6;
    HWND field = textEdit.m_hWnd;
    if (!field || !textEdit.IsWindowVisible()) return;
    // Measures at most 4095 characters; GetWindowTextW cuts longer text to fit.
    wchar_t typed[4096] = {};
    const int length = GetWindowTextW(field, typed, int(std::size(typed)));
    HDC dc = GetDC(field);
    // A null answer means the control uses the system font, so the device context is then measured
    // with the font it already has.
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(::SendMessage(field, WM_GETFONT, 0, 0));
    HGDIOBJ previous = font ? SelectObject(dc, font) : nullptr;
    RECT text{0, 0, 0, 0};
    // An empty field is measured as one space, so that it still gets the height of a line.
    // DT_CALCRECT only fills in the rectangle and draws nothing.
    DrawTextW(dc, length ? typed : L" ", length ? length : 1, &text, DT_CALCRECT);
    if (previous) SelectObject(dc, previous);
    ReleaseDC(field, dc);
    RECT box{};
    ::GetWindowRect(field, &box);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&box), 2);
    // In a field 100 wide, text of 130 makes it 140, while text of 60 asks for 70 and leaves it at
    // 100.
    const LONG width = std::max(box.right - box.left, text.right - text.left + kWidthRoom);
    const LONG height = std::max(box.bottom - box.top, text.bottom - text.top + kHeightRoom);
    // Skips a move that would change nothing, so most keystrokes do not disturb the window.
    if (width == box.right - box.left && height == box.bottom - box.top) return;
    textEdit.MoveWindow(RECT{box.left, box.top, box.left + width, box.top + height});
}

BOOL CSKView::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Both the notification and the sender's handle are compared, so changes in other edit
    // controls go on to the tests below.
    if (HIWORD(wParam) == EN_CHANGE && reinterpret_cast<HWND>(lParam) == textEdit.m_hWnd) {
        fitTextField();
        return TRUE;
    }
    const int id = int(wParam & 0xFFFF);
    if (id >= kFirstButtonId && id <= kLastButtonId) {
        // The number is the one makeButtonWindow added to kFirstButtonId when it made the window.
        extensions.runButton(id - kFirstButtonId);
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

void CSKView::runCommand(plotwright::BoardCommand command) {
    // What a command made or changed shows at once, not at the next pointer move.
    if (extensions.runCommand(command)) return redraw();
    // Shared by all views, so a command without a handler is reported once in the whole run, not
    // once per board.
    static std::array<bool, plotwright::kBoardCommandCount> logged{};
    bool& once = logged[size_t(command)];
    if (!once) std::fprintf(stderr, "plotwright: %s is not built yet\n", plotwright::boardCommandName(command));
    once = true;
}

void CSKView::setToolMode(int mode) {
    // A construction under way is dropped, not left half made on the page.
    if (plotwright::ModeHandler* handler = extensions.mode(tool.toolMode)) handler->cancel(*this);
    tool.toolMode = mode;
    tool.subMode = 0;
}

// ---- pages

void CSKView::prevPage() {
    if (document.currentPage >= 1) showPage(document.currentPage - 1);
}

void CSKView::nextPage() {
    if (document.currentPage < document.pageCount() - 1) showPage(document.currentPage + 1);
}

// An index without a page changes nothing. Otherwise the page is set everywhere before
// forgetFigures runs, because pointers into the page just left must not act on the new one.
void CSKView::showPage(int index) {
    GShapeMgr* page = document.page(index);
    if (!page) return;
    document.currentPage = index;
    curPage = page;
    scene.setShapeManager(curPage);
    initPageTrace();
    showPageButtons(index);
    forgetFigures();
    redraw();
}

// ---- panels and the forgetting place

const PanelRow& CSKView::panelRow(int row) {
    // Rows count from 1 and the table is in row order, so row r sits at index r - 1. Row 0 or
    // below gives the first entry.
    return kPanelRows[std::clamp(row, 1, kPanelCount) - 1];
}

// Null for a row out of range and for one whose panel was not made. The view keeps ownership of
// the dialog.
CDialog* CSKView::panel(int row) const {
    return row >= 1 && row <= kPanelCount ? panels[size_t(row)].get() : nullptr;
}

void CSKView::createPanels() {
    RECT client{};
    GetClientRect(&client);
    // The dialog templates are looked up in this module for as long as the scope lasts, so it must
    // outlive the loop.
    osui::ResourceModuleScope resources(plotwrightModule());
    for (const PanelRow& row : kPanelRows) {
        const plotwright::PanelFactory& factory = extensions.panel(row.row);
        if (!factory) continue;
        std::unique_ptr<CDialog> made = factory(*this, row);
        // A dialog without a window is destroyed here by its unique_ptr, and the row stays empty.
        if (!made || !made->m_hWnd) continue;
        RECT r{};
        made->GetWindowRect(&r);
        // Placed against the right edge: in a client area 1000 wide, a dialog 300 wide starts at
        // 700.
        made->SetWindowPos(HWND_TOP, client.right - (r.right - r.left), client.top + 50, 0, 0, SWP_NOSIZE);
        panels[size_t(row.row)] = std::move(made);
    }
}

void CSKView::resetPanels() {
    // Empty slots and dialogs that are not a BoardPanel give null from the cast and are passed
    // over.
    for (auto& p : panels)
        if (auto* panel = dynamic_cast<plotwright::BoardPanel*>(p.get())) panel->dropPicks();
    for (int row : kHiddenOnReset)
        if (CDialog* shown = panel(row)) shown->ShowWindow(SW_HIDE);
}

// With a figure given, drops only the pointers to it; with null, drops them all. Callers such as
// attachToTurningMesh call this after deleteShape, so gone is to be compared as an address and not
// read.
void CSKView::forgetFigures(const GShape* gone) {
    auto drop = [&](auto*& held) {
        if (held && (!gone || static_cast<const GShape*>(held) == gone)) held = nullptr;
    };
    drop(tool.pickedShape);
    drop(tool.snapFirst);
    drop(tool.snapSecond);
    drop(editText);
    drop(turningAxis);
    for (plotwright::Forgetter* forgetter : extensions.forgetters()) {
        if (gone) forgetter->forget(gone);
        else forgetter->forgetAll();
    }
    resetPanels();
}
