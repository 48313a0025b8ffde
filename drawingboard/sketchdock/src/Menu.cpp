// The main menu: its buttons along the bottom of the screen, their labels, the click routing, the
// panels it owns, and the routine every main-menu button (and the float bar's tools) runs.
#include "Internal.h"
#include "interfaces/HostMessages.h"
#include "osui/Input.h"
#include "osui/Messages.h"
#include "plotwright/GPlotwright.h"
#include "sketchdock/SketchdockInterface.h"

using namespace sketchdock;

namespace {

// Runs the bar of main buttons and owns the panels they open. A click arrives as a posted button
// message in PreTranslateMessage, goes through Click, which refreshes the shared context and moves
// the pressed state, and ends in RunCommand. That hides whatever panel is open, then runs a board
// tool, the exit or ShowSubMenu. Panels are made on first use and afterwards only hidden and shown
// again, until DestroyPanels deletes them.
constexpr UINT kMenuBackground = 1001;
// The window is 100 high but rises only 97, so its lowest 3 pixels lie below the screen.
constexpr int kMenuHeight = 100, kMenuRise = 97;

void* NoRelease(void*) {
    return nullptr;
}
// The argument is the pointer given to AddTextNotify in OnInitDialog, so that call must pass a
// CSketchdockMenu for this cast to hold.
void* MainSetTooltips(void* menu) {
    ChangeBtnText(static_cast<CSketchdockMenu*>(menu)->Buttons(), 0);
    return nullptr;
}

// The caller owns the new panel. A further panel kind needs a case here, or ShowSubMenu returns
// without opening anything.
CDlgBasic* MakePanel(SketchdockCommandId id) {
    switch (id) {
        case kPanelEdit:
            return new CEditDlg();
        case kPanelShape:
            return new CShapeDlg();
        case kPanelCreate:
            return new CCreateDlg();
        case kPanelMake:
            return new CMakeDlg();
        case kPanelTranslate:
            return new CTranslateDlg();
        case kPanelAnimation:
            return new CAnimateDlg();
        case kPanelMeasure:
            return new CMeasureDlg();
        case kPanelFunction:
            return new CFunctionDlg();
        case kPanelView:
            return new CViewDlg();
        case kPanelResource:
            return new CResourceDlg();
        case kPanelSet:
            return new CSetDlg();
        default:
            return nullptr;
    }
}

}  // namespace

CSketchdockMenu::CSketchdockMenu() = default;

CSketchdockMenu::~CSketchdockMenu() {
    // The text notification holds this pointer, so it is removed before anything it would touch is
    // torn down.
    DelTextNotify(this);
    DestroyPanels();
    // Cleared only if this menu is still the acting one, so that another menu that has taken over
    // stays current.
    if (CurrentMenu() == this) SetCurrentMenu(nullptr);
    DeleteContext();
    DeleteAllButton(buttons);
    if (background) DeleteObject(background);
    if (memoryDc) DeleteDC(memoryDc);
    if (floatBar.m_hWnd) floatBar.DestroyWindow();
    if (m_hWnd) DestroyWindow();
}

void CSketchdockMenu::DestroyPanels() {
    for (CDlgBasic* panel : panels) delete panel;  // each destroys its window
    // Both lists hold the same panels and must be emptied together, or Panel() would return a
    // deleted one.
    panels.clear();
    pointers.clear();
}

BOOL CSketchdockMenu::OnInitDialog() {
    CDialogEx::OnInitDialog();
    AddTextNotify(&NoRelease, &MainSetTooltips, this);
    const int W = ScreenWidth();
    SetWindowPos(HWND_TOPMOST, 0, ScreenHeight() - kMenuRise, W, kMenuHeight,
                 SWP_NOACTIVATE | SWP_HIDEWINDOW);
    HDC windowDc = GetDC(m_hWnd);
    memoryDc = CreateCompatibleDC(windowDc);
    ReleaseDC(m_hWnd, windowDc);
    if (background) DeleteObject(background);
    background = LoadPictureBitmap(kMenuBackground);
    SetBtnMemDC(buttons, background, memoryDc);
    // Emptying the list first keeps a second initialisation from adding every button twice.
    DeleteAllButton(buttons);
    buttonInfos = MainMenuRecords(W);
    AddBtnList(buttonInfos, buttons, this, background, memoryDc, nullptr, 0);
    EnsureContext();
    SetCurrentMenu(this);
    return TRUE;
}

void CSketchdockMenu::Paint() {
    GetWindowRect(&windowRect);
    const int W = ScreenWidth();
    HDC windowDc = GetDC(m_hWnd);
    // Takes the strip of the picture centred on its x 2500: for a 1920-pixel screen it begins at
    // 1540.
    PaintTransBkgnd(this, windowDc, memoryDc, background, 2500 - W / 2, 0, 0);
    ReleaseDC(m_hWnd, windowDc);
    DrawPngButton(memoryDc, buttons, 0);
    if (background) {
        HDC source = CreateCompatibleDC(memoryDc);
        HGDIOBJ old = SelectObject(source, background);
        // Lays the picture's rows 79 to 99 over the bottom of the surface after the buttons are
        // drawn; the wide buttons end at 79 (30 + 49). The labels start below that and so must be
        // drawn after this copy.
        BitBlt(memoryDc, 0, 79, W, 21, source, 0, 79, SRCCOPY);
        // A bitmap still selected into a DC can't be deleted or selected into another, so the old
        // object goes back before the DC is deleted.
        SelectObject(source, old);
        DeleteDC(source);
    }
    for (const tagBUTINFO& r : buttonInfos)
        DrawLabel(memoryDc, 14, BoardText(r.strKey.c_str()), float(r.x - 8), float(r.y + r.cy + 2),
                  float(r.cx + 16), 20);
}

// The surface is painted in full before the window is made visible.
void CSketchdockMenu::ShowMenu() {
    ChangeBtnText(buttons, 1);
    Paint();
    PaintTransDC(this, nullptr, memoryDc, 0, 0);
    SetWindowPos(HWND_TOPMOST, 0, ScreenHeight() - kMenuRise, ScreenWidth(), kMenuHeight,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void CSketchdockMenu::HideSubMenus() {
    for (CDlgBasic* panel : panels)
        if (panel->m_hWnd) panel->ShowWindow(SW_HIDE);
    // The resource browser is a window of its own and isn't in the panel list, so it has to be
    // hidden separately.
    if (CResourceDlg* resource = ResourcePanel(); resource && resource->Browser().m_hWnd)
        resource->Browser().ShowWindow(SW_HIDE);
}

CDlgBasic* CSketchdockMenu::Panel(SketchdockCommandId id) const {
    for (const auto& [panelId, panel] : pointers)
        if (panelId == id) return panel;
    return nullptr;
}

// The cast relies on MakePanel building a CSetDlg for this id; null, before the panel is first
// opened, passes through.
CSetDlg* CSketchdockMenu::SetPanel() const {
    return static_cast<CSetDlg*>(Panel(kPanelSet));
}
CResourceDlg* CSketchdockMenu::ResourcePanel() const {
    return static_cast<CResourceDlg*>(Panel(kPanelResource));
}

CPngButton* CSketchdockMenu::Button(int id) const {
    for (CPngButton* button : buttons)
        if (button->GetDlgCtrlID() == id) return button;
    return nullptr;
}

void CSketchdockMenu::ShowSubMenu(SketchdockCommandId id) {
    // Selects the module in which Create looks for the dialog template, falling back to the
    // plug-in's own, where the templates are registered.
    osui::ResourceModuleScope scope(resourceModule ? resourceModule : Module());
    if (CDlgBasic* panel = Panel(id)) {
        panel->ShowPanel();
        return;
    }
    CDlgBasic* panel = MakePanel(id);
    if (!panel) return;
    // Entered before Create and ShowPanel, so a lookup by id already finds the panel while it is
    // being built and shown.
    pointers.emplace_back(id, panel);
    panel->Create(kPanelTemplate, nullptr);
    if (panel->m_hWnd) {
        panel->ShowWindow(SW_HIDE);
        panel->ShowPanel();
    }
    panels.push_back(panel);
}

// Called on every click, so a command works with the present path and windows even if they changed
// since the last one.
void CSketchdockMenu::RefreshContext() {
    CCmdFunc& context = EnsureContext();
    context.documentPath = documentPath;
    context.hostWindow = hostWindow;
    context.boardWindow = boardWindow;
}

void CSketchdockMenu::Click(int id) {
    RefreshContext();
    SetCurrentMenu(this);
    // The old button is released before the new one is pressed; in the other order, a second click
    // on the same button would leave it released. Zero means nothing has been clicked yet.
    if (lastCommand) SetBtnCheck(buttons, lastCommand, 0);
    lastCommand = id;
    if (CPngButton* button = Button(id)) {
        button->m_bCheck = TRUE;
        SetBtnCheck(buttons, id, 1);
    }
    RunCommand(hostDialogWindow, m_hWnd, EnsureContext(), id, mode);
}

BOOL CSketchdockMenu::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_BUTTON_CLICKED && msg->hwnd == m_hWnd) {
        // Only notifications with wParam 0 run a command; the others are swallowed too.
        if (msg->wParam == 0) Click(static_cast<int>(msg->lParam));
        return TRUE;
    }
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) return FALSE;  // never closes the menu
    return CDialogEx::PreTranslateMessage(msg);
}

namespace sketchdock {

void RunCommand(HWND hostDialog, HWND /*menuWindow*/, CCmdFunc& context, int id, int mode) {
    CSketchdockMenu* menu = CurrentMenu();
    // Comes before the board check, so open panels close even when there is no board to act on.
    if (menu) menu->HideSubMenus();
    GPlotwright* board = CurrentBoard();
    if (!board) return;
    switch (id) {
        case kCmdPen:
        case kCmdText:
        case kCmdEraser:
        case kCmdSelect:
            RunBoardOperation(*board, id);
            break;
        case kCmdExit:
            RunExit(hostDialog, context, mode);
            break;
        default:
            if (IsPanelId(id) && menu) menu->ShowSubMenu(id);
            break;
    }
}

}  // namespace sketchdock
