// The panel base and the sub-menu panels: placed above their main-menu button, drawn on their picture
// with labels and group titles, each click running its row and (for most) closing the panel.
#include <algorithm>

#include "Internal.h"
#include "interfaces/HostMessages.h"
#include "osui/Input.h"
#include "osui/Messages.h"
#include "plotwright/GPlotwright.h"
#include "sketchdock/SketchdockInterface.h"

using namespace sketchdock;

// Gives the panels their surface, picture, placement, painting and click handling, with
// CSubMenuDlg adding a table-driven version on top. A window must exist before MakeSurface, and
// the surface and picture before the buttons are added. Showing a panel reloads its picture,
// places it above its main-menu button, paints it and only then makes it visible. A click passes
// from PreTranslateMessage to OnButtonClicked and on to RunPanelCommand, which the float bar calls
// as well.
CDlgBasic::CDlgBasic() = default;

CDlgBasic::~CDlgBasic() {
    DeleteAllButton(buttons);
    if (m_hWnd) DestroyWindow();
    // The DC goes before the bitmap, since GDI won't delete a bitmap that is still selected into a
    // DC.
    if (memoryDc) DeleteDC(memoryDc);
    if (background) DeleteObject(background);
}

void CDlgBasic::MakeSurface() {
    HDC windowDc = GetDC(m_hWnd);
    memoryDc = CreateCompatibleDC(windowDc);
    ReleaseDC(m_hWnd, windowDc);
}

// The old bitmap is deleted, so buttons that were given it need the new one through SetBtnMemDC.
void CDlgBasic::LoadPanelPicture(UINT id) {
    if (background) DeleteObject(background);
    background = LoadPictureBitmap(id);
}

void CDlgBasic::PlacePanel(int x, int y) {
    RECT r{};
    GetWindowRect(&r);
    const int w = r.right - r.left, h = r.bottom - r.top, W = ScreenWidth(), H = ScreenHeight();
    // The y passed in is where the panel's bottom edge should lie: height 210 above a button at
    // 1013 gives a top of 803. Both axes are then clamped to the screen, so an x of 22 - 121 = -99
    // becomes 0.
    y -= h;
    if (x < 0)
        x = 0;
    else if (x + w > W)
        x = W - w;
    if (y < 0)
        y = 0;
    else if (y + h > H)
        y = H - h;
    SetWindowPos(HWND_TOPMOST, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_HIDEWINDOW);
}

void CDlgBasic::DrawMenuTexts(HDC dc, const std::vector<PanelTitle>& titles) {
    for (const tagBUTINFO& record : buttonInfos) {
        const osui::gfx::RectF at = ButtonLabelRect(record, buttonInfos);
        DrawLabel(dc, 11, BoardText(record.strKey.c_str()), at.X, at.Y, at.Width, at.Height);
    }
    for (const PanelTitle& title : titles) {
        const std::wstring text = BoardText(title.key);
        // Measured at the same size 15 it is drawn with, so the box can widen for a long
        // translation.
        const osui::gfx::RectF at = TitleRect(title, LabelWidth(dc, 15, text));
        DrawLabel(dc, 15, text, at.X, at.Y, at.Width, at.Height);
    }
}

// Background, buttons and texts are laid down in that order, each over the last, and the finished
// surface goes to the window in one step.
void CDlgBasic::PaintPanel(int srcX, int srcY, const std::vector<PanelTitle>& titles) {
    HDC windowDc = GetDC(m_hWnd);
    PaintTransBkgnd(this, windowDc, memoryDc, background, srcX, srcY, 0);
    ReleaseDC(m_hWnd, windowDc);
    DrawPngButton(memoryDc, buttons, 0);
    DrawMenuTexts(memoryDc, titles);
    PaintTransDC(this, nullptr, memoryDc, 0, 0);
}

CPngButton* CDlgBasic::Button(int id) const {
    for (CPngButton* button : buttons)
        if (button->GetDlgCtrlID() == id) return button;
    return nullptr;
}

BOOL CDlgBasic::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_BUTTON_CLICKED && msg->hwnd == m_hWnd) {
        // The button's id comes in lParam. Notifications with another wParam are consumed without
        // action.
        if (msg->wParam == 0) OnButtonClicked(static_cast<int>(msg->lParam));
        return TRUE;
    }
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) return FALSE;  // never closes a panel
    return CDialogEx::PreTranslateMessage(msg);
}

// ---- the sub-menu panels ----

CSubMenuDlg::CSubMenuDlg(SketchdockCommandId id) : layout_(LayoutOf(id)) {}

BOOL CSubMenuDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    SetWindowPos(nullptr, 0, 0, layout_->width, layout_->height, SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    MakeSurface();
    LoadPanelPicture(layout_->background);
    buttonInfos = PanelRecords(*layout_);
    AddBtnList(buttonInfos, buttons, this, background, memoryDc, nullptr, 0);
    return TRUE;
}

void CSubMenuDlg::ShowPanel() {
    CSketchdockMenu* menu = CurrentMenu();
    // Without a menu or a matching button the rectangle stays zero, and PlacePanel's clamping puts
    // the panel in the top left corner.
    CPngButton* own = menu ? menu->Button(layout_->id) : nullptr;
    RECT at{};
    if (own) own->GetWindowRect(&at);
    LoadPanelPicture(layout_->background);
    if (layout_->id != kPanelView) ChangeBtnText(buttons, 1);  // the View panel keeps the main set's tooltips
    // The reload above has just deleted the bitmap the buttons were using, so they get the new one
    // before they are drawn.
    SetBtnMemDC(buttons, background, memoryDc);
    PlacePanel(at.left - layout_->dx, at.top);
    PaintPanel(0, 0, layout_->titles);
    ShowWindow(SW_SHOW);
}

void CSubMenuDlg::OnButtonClicked(int id) {
    // On a panel that keeps its choice, the previous button is released and the clicked one stays
    // down. On the others the clicked button is released once its command has run.
    if (layout_->keepsPressed) {
        if (lastCommand_ && lastCommand_ != id) SetBtnCheck(buttons, lastCommand_, 0);
        lastCommand_ = id;
    }
    EnsureContext();
    // Without a board no command runs, but the button state and the closing of the panel are still
    // handled.
    if (CurrentBoard()) RunPanelCommand(layout_->id, id);
    if (!layout_->keepsPressed) SetBtnCheck(buttons, id, 0);
    if (!layout_->staysOpen) ShowWindow(SW_HIDE);
}

namespace sketchdock {

void RunPanelCommand(SketchdockCommandId panel, int id) {
    GPlotwright* board = CurrentBoard();
    if (!board) return;
    const ButtonRows rows = PanelRows(panel);
    // An id must belong to the named panel's rows; this also covers calls from the float bar,
    // whose ids are paired with panels by hand.
    if (std::none_of(rows.begin(), rows.end(), [id](const SketchdockButtonRow& r) { return r.id == id; }))
        return;
    CSketchdockMenu* menu = CurrentMenu();
    if (panel == kPanelView && menu)
        if (CDlgBasic* view = menu->Panel(kPanelView); view && view->m_hWnd) view->ShowWindow(SW_HIDE);
    if (panel == kPanelResource) {
        // Resource ids choose an example category and Set ids change a setting, so both return
        // before the board operation below. Each needs its panel to have been opened already;
        // otherwise nothing happens.
        if (CResourceDlg* resource = menu ? menu->ResourcePanel() : nullptr)
            resource->Browser().SelectExampleCategory(id);
        return;
    }
    if (panel == kPanelSet) {
        if (CSetDlg* set = menu ? menu->SetPanel() : nullptr) set->RunSetting(id);
        return;
    }
    RunBoardOperation(*board, id);
}

}  // namespace sketchdock
