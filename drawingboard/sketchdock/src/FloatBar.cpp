// The floating tool bar: fourteen buttons in two columns, dragged by any point, kept on the screen
// when dropped, collapsed to its handle strip at the left edge and brought back by a click on it.
#include "Internal.h"
#include "interfaces/HostMessages.h"
#include "osui/Messages.h"
#include "plotwright/GPlotwright.h"
#include "sketchdock/SketchdockInterface.h"

using namespace sketchdock;

namespace {

// Builds the bar hidden, paints it into a memory surface and switches it between two states, open
// and collapsed. While open, the hit test reports the whole bar as a caption, so the system drags
// it. A press on the handle arms it, and the next pointer event over the handle slides the bar off
// the left edge. Clicks leave through RunFloatBarCommand, which sends each id to the main-menu
// routine or to the panel that lists it.
constexpr UINT kBarBackground = 59100;
// Collapsed at x -135, the 166-pixel bar leaves 31 pixels on the screen, which hold the handle
// strip.
constexpr int kBarWidth = 166, kBarHeight = 489, kCollapsedX = -135;

// 244 is half of kBarHeight, so the bar sits centred: a 1080-pixel screen gives a top of 296.
int BarTop() {
    return ScreenHeight() / 2 - 244;
}

bool Inside(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}  // namespace

CSKFloatBar::CSKFloatBar() = default;

BOOL CSKFloatBar::OnInitDialog() {
    CDialogEx::OnInitDialog();
    SetWindowPos(HWND_TOPMOST, 0, BarTop(), kBarWidth, kBarHeight, SWP_NOACTIVATE | SWP_HIDEWINDOW);
    MakeSurface();
    LoadPanelPicture(kBarBackground);
    buttonInfos = FloatBarRecords();
    AddBtnList(buttonInfos, buttons, this, background, memoryDc, nullptr, 0);
    return TRUE;
}

void CSKFloatBar::ShowPanel() {
    expanded = 1;
    ChangeBtnText(buttons, 1);
    HDC windowDc = GetDC(m_hWnd);
    PaintTransBkgnd(this, windowDc, memoryDc, background, 0, 0, 0);
    ReleaseDC(m_hWnd, windowDc);
    DrawPngButton(memoryDc, buttons, 0);
    for (const tagBUTINFO& r : buttonInfos)
        DrawLabel(memoryDc, 12, BoardText(r.strKey.c_str()), float(r.x - 16), float(r.y + r.cy + 2),
                  float(r.cx + 30), 14);
    PaintTransDC(this, nullptr, memoryDc, 0, 0);
    ShowWindow(SW_SHOWNOACTIVATE);
}

void CSKFloatBar::OnButtonClicked(int id) {
    EnsureContext();
    RunFloatBarCommand(id);
    SetBtnCheck(buttons, id, 0);  // no float-bar button stays pressed
}

// In screen coordinates: 28 pixels wide and 100 high about the bar's middle. With the bar
// collapsed it spans x 0 to 28.
RECT CSKFloatBar::Handle() const {
    RECT r{};
    GetWindowRect(&r);
    const int centre = r.top + (r.bottom - r.top) / 2;
    return RECT{r.left + 135, centre - 50, r.left + 163, centre + 50};
}

// Needs an earlier press that armed the handle, so merely passing over it does nothing. Disarming
// here makes each press good for one collapse.
bool CSKFloatBar::CollapseAt(POINT screenPt) {
    if (!Inside(Handle(), screenPt) || !handleArmed) return false;
    SetWindowPos(HWND_TOPMOST, kCollapsedX, BarTop(), 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    handleArmed = 0;
    expanded = 0;
    return true;
}

LRESULT CSKFloatBar::OnNcHitTest(POINT screenPt) {
    if (CollapseAt(screenPt)) return HTCLIENT;
    // Any value but HTCAPTION would send presses to the client area, and OnLButtonDown would snap
    // the bar back to the left edge instead of dragging it.
    if (expanded == 1) return HTCAPTION;
    return CDlgBasic::OnNcHitTest(screenPt);
}

// The layer asks the hit test only on presses: the release that ends a drag and the moves over the
// bar are where the pointer is next tested over the handle.
LRESULT CSKFloatBar::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    const POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // Only non-client mouse messages use this point, since their lParam holds screen coordinates.
    // Arming comes before the base call so that a hit test made during it can already collapse the
    // bar.
    if (msg == WM_NCLBUTTONDOWN && Inside(Handle(), screen)) handleArmed = 1;
    const LRESULT result = CDlgBasic::WindowProc(msg, wParam, lParam);
    if (msg == WM_NCLBUTTONUP || msg == WM_NCMOUSEMOVE) CollapseAt(screen);
    return result;
}

void CSKFloatBar::OnMouseMove(UINT, POINT pt) {
    // Handle() is in screen coordinates, while this message brings client ones.
    ClientToScreen(&pt);
    CollapseAt(pt);
}

void CSKFloatBar::OnLButtonDown(UINT, POINT) {
    SetWindowPos(HWND_TOPMOST, 0, BarTop(), kBarWidth, kBarHeight, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    expanded = 1;
}

void CSKFloatBar::OnExitSizeMove() {
    const int W = ScreenWidth(), H = ScreenHeight();
    const UINT keep = SWP_NOSIZE | SWP_NOACTIVATE;
    RECT r{};
    GetWindowRect(&r);
    if (r.left <= 0) SetWindowPos(HWND_TOPMOST, 0, r.top, 0, 0, keep);
    if (r.right >= W) SetWindowPos(HWND_TOPMOST, W - kBarWidth, r.top, 0, 0, keep);
    // The rectangle is read again after each move, because the next correction reuses the left
    // edge just set. On a 1920-pixel width a bar dropped too far right goes to x 1754.
    GetWindowRect(&r);
    if (r.bottom >= H) SetWindowPos(HWND_TOPMOST, r.left, H - kBarHeight, 0, 0, keep);
    GetWindowRect(&r);
    // The top check comes last and so wins: on a screen lower than 489 pixels the bottom rule
    // gives a negative top, and this brings it back to 0.
    if (r.top <= 0)
        SetWindowPos(HWND_TOPMOST, r.right > W ? W - kBarWidth : r.left, 0, kBarWidth, kBarHeight,
                     SWP_NOACTIVATE);
    CDlgBasic::OnExitSizeMove();
}

namespace sketchdock {

// The panel named in each case must have the id among its rows, since RunPanelCommand drops ids it
// doesn't find there. Unlisted ids do nothing.
void RunFloatBarCommand(int id) {
    if (!CurrentBoard()) return;
    switch (id) {
        case kCmdPen:
        case kCmdEraser:
        case kCmdSelect:
            RunCommand(nullptr, nullptr, EnsureContext(), id, 0);
            break;
        case 4020:
        case 4021:
            RunPanelCommand(kPanelEdit, id);
            break;
        case 6003:
            RunPanelCommand(kPanelShape, id);
            break;
        case 10002:
        case 10101:
        case 10102:
        case 10201:
            RunPanelCommand(kPanelCreate, id);
            break;
        case 20004:
            RunPanelCommand(kPanelTranslate, id);
            break;
        case 30002:
        case 30003:
        case 30104:
            RunPanelCommand(kPanelView, id);
            break;
        default:
            break;
    }
}

}  // namespace sketchdock
