// The clock window: opening, the redraw cycle, style switches, the menu, sizes, dragging and exit.
#include "artbank/TextRes.h"
#include "gadgetry/Clock.h"
#include "osui/App.h"
#include "gadgetry/ClockSheet.h"
#include "gadgetry/CustomMenu.h"
#include "gadgetry/Text.h"
#include "gadgetry/ToolWindow.h"
#include "interfaces/EventChannels.h"
#include "interfaces/HostMessages.h"
#include "osui/Input.h"
#include "osui/Screens.h"
#include "osui/WindowExtras.h"

namespace gadgetry {
namespace {

// Also drives the count-down and stopwatch, which advance when drawn; a new second appears up to
// about 0.3 seconds late.
constexpr UINT kRedrawTimer = 1, kRedrawPeriodMs = 300;
constexpr unsigned kSkinPicture = 1120;
constexpr unsigned TOOL_RELEASED_CLOCK = 48;

// Each button's pictures: normal, pressed, disabled (none), hover.
constexpr struct {
    UINT id;
    unsigned normal, pressed, hover;
} kButtonPictures[] = {{ID_CLOCK_START, 1133, 1132, 1134},
                       {ID_CLOCK_PAUSE, 1127, 1126, 1128},
                       {ID_CLOCK_RESET, 1130, 1129, 1131},
                       {ID_CLOCK_MORE, 1124, 1123, 1125}};

constexpr struct {
    UINT command;
    float scale;
} kScales[] = {{ID_CLOCK_SCALE_08, 0.8f}, {ID_CLOCK_SCALE_10, 1.0f}, {ID_CLOCK_SCALE_15, 1.5f}, {ID_CLOCK_SCALE_20, 2.0f}};

}  // namespace

CDigitalClockDlg*& ClockWindow() {
    static CDigitalClockDlg* window = nullptr;
    return window;
}

CDigitalClockDlg::CDigitalClockDlg() {
    DialogTemplate tmpl;
    tmpl.style = WS_POPUP;
    tmpl.rect = RECT{0, 0, 200, 120};
    // Registered here because Create opens the dialog by this template.
    osui::RegisterDialogTemplate(kTemplate, tmpl);
}

CDigitalClockDlg::~CDigitalClockDlg() {
    // Destroyed here, while the object is still of this class: from the base destructor the
    // messages would no longer reach this class's OnDestroy.
    if (m_hWnd) DestroyWindow();
}

BOOL CDigitalClockDlg::Create() {
    // Owned by the board, the clock stays above it when the board is clicked.
    if (!CDialog::Create(kTemplate, CWnd::FromHandle(osui::GetHostWindow()))) return FALSE;
    ShowWindow(SW_SHOW);
    RECT r;
    GetWindowRect(&r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    SetWindowPos(nullptr, (GetSystemMetrics(SM_CXSCREEN) - w) / 2, (GetSystemMetrics(SM_CYSCREEN) - h) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

BOOL CDigitalClockDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Limited before the cast, as a stored 300 would otherwise wrap to 44.
    alpha_ = BYTE(std::clamp(options_.trans, 0, 255));
    ApplyAlpha();
    // The buttons have to exist before a style is activated, since the layout looks them up by id
    // to place them.
    for (const auto& b : kButtonPictures) {
        CFreeSizeButton& button = Button(b.id);
        button.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, RECT{0, 0, 32, 32}, this, b.id);
        button.LoadPictures(b.normal, b.pressed, 0, b.hover);
    }
    skin_.Bind(this, kSkinPicture);
    skin_.LoadPictures();
    // A stored size outside 0.1 … 4 (or no number) would shrink the clock to nothing or past every screen.
    float scale = ParseFloat(options_.ReadScale(), 0);
    // Written as a negation so that a NaN, for which both comparisons fail, also ends up as 1.3.
    // Text that is no number comes as 0 and does the same.
    if (!(scale >= 0.1f && scale <= 4.0f)) scale = 1.3f;
    for (CClockStyle* style : {static_cast<CClockStyle*>(&system_), static_cast<CClockStyle*>(&countDown_),
                               static_cast<CClockStyle*>(&stopwatch_)}) {
        style->Attach(this, &options_);
        style->SetScale(scale);
    }
    current_ = &system_;
    for (UINT id : {ID_CLOCK_START, ID_CLOCK_PAUSE, ID_CLOCK_RESET}) Button(id).ShowWindow(SW_HIDE);
    current_->Activate();
    SetTimer(kRedrawTimer, kRedrawPeriodMs);
    ModifyStyleEx(WS_EX_APPWINDOW, WS_EX_TOOLWINDOW);
    return TRUE;
}

// Pure black pixels become see-through by the colour key, the others take alpha_. The layered
// style has to be set before the attributes can be.
void CDigitalClockDlg::ApplyAlpha() {
    ModifyStyleEx(0, WS_EX_LAYERED);
    SetLayeredWindowAttributes(m_hWnd, RGB(0, 0, 0), alpha_, LWA_COLORKEY | LWA_ALPHA);
    SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CDigitalClockDlg::Redraw() {
    if (!current_ || !memory_.dc()) return;
    // The skin goes first, since the style draws its text on top of it. The buttons are cut out of
    // the window's DC alone; the memory surface gets the whole face.
    skin_.Paint(memory_.dc());
    HDC dc = GetDC(m_hWnd);
    ExcludeButtons(dc);
    current_->Paint(dc, memory_.dc());
    ReleaseDC(m_hWnd, dc);
}

// The content drawn on the window's DC leaves the shown buttons whole.
void CDigitalClockDlg::ExcludeButtons(HDC dc) {
    for (CFreeSizeButton& button : buttons_) {
        if (!button.m_hWnd || !button.IsWindowVisible()) continue;
        RECT r;
        button.GetWindowRect(&r);
        // The rectangle comes in screen coordinates, while the clip region wants those of the
        // window's client area.
        MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&r), 2);
        ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
    }
}

void CDigitalClockDlg::OnTimer(uintptr_t id) {
    if (id == kRedrawTimer) Redraw();
}

BOOL CDigitalClockDlg::OnEraseBkgnd(HDC dc) {
    // Until OnSize has made a surface, the base class erases. Afterwards TRUE keeps the default
    // background from being painted over the face.
    if (!current_ || !memory_.dc()) return CDialog::OnEraseBkgnd(dc);
    skin_.Paint(memory_.dc());
    current_->Paint(dc, memory_.dc());
    return TRUE;
}

void CDigitalClockDlg::OnSize(UINT, int cx, int cy) {
    HDC dc = GetDC(m_hWnd);
    memory_.Fit(dc, cx, cy);  // a new surface is opaque black
    ReleaseDC(m_hWnd, dc);
}

void CDigitalClockDlg::OnDestroy() {
    // The timer stops before the buffer is freed, as a redraw in between would make a new one.
    KillTimer(kRedrawTimer);
    skin_.FreeBuffer();
    CDialog::OnDestroy();
}

void CDigitalClockDlg::SwitchStyle(int kind) {
    // Choosing the style already shown changes nothing, so a running count-down is not reset.
    if (!current_ || current_->Kind() == kind) return;
    CClockStyle* next = kind == CLOCK_STYLE_SYSTEM      ? static_cast<CClockStyle*>(&system_)
                        : kind == CLOCK_STYLE_COUNTDOWN ? static_cast<CClockStyle*>(&countDown_)
                                                        : static_cast<CClockStyle*>(&stopwatch_);
    ShowWindow(SW_HIDE);
    // The old style goes first: both work on the same buttons, and its hiding would undo what the
    // new one shows.
    current_->Deactivate();
    current_ = next;
    current_->Activate();
    if (memory_.dc()) {
        HDC dc = GetDC(m_hWnd);
        ExcludeButtons(dc);
        current_->Paint(dc, memory_.dc());
        ReleaseDC(m_hWnd, dc);
    }
    ShowWindow(SW_SHOW);
}

void CDigitalClockDlg::ShowMenu() {
    if (!current_) return;
    RECT button;
    Button(ID_CLOCK_MORE).GetWindowRect(&button);
    const int kind = current_->Kind();
    TrackToolMenu(menu_, m_hWnd,
                  {{ID_CLOCK_SYSTEM, kind == CLOCK_STYLE_SYSTEM, L"ClockSystem"},
                   {ID_CLOCK_COUNTDOWN, kind == CLOCK_STYLE_COUNTDOWN, L"ClockCountdown"},
                   {ID_CLOCK_STOPWATCH, kind == CLOCK_STYLE_STOPWATCH, L"ColockTime"},
                   {ID_CLOCK_OPTIONS, false, L"options"},
                   {ID_CLOCK_EXIT, false, L"Exit"}},
                  POINT{button.right, button.top});
}

void CDigitalClockDlg::SetScaleCommand(float scale) {
    if (!current_ || current_->GetScale() == scale) return;
    options_.WriteScale(scale);
    // All three styles take the scale, but the shown one alone is laid out; the count-down and
    // stopwatch lay themselves out when activated.
    for (CClockStyle* style : {static_cast<CClockStyle*>(&system_), static_cast<CClockStyle*>(&countDown_),
                               static_cast<CClockStyle*>(&stopwatch_)})
        style->SetScale(scale);
    current_->Relayout(1);
    Redraw();
    UpdateWindow();
}

void CDigitalClockDlg::OpenSettings() {
    CClockPropertySheet sheet(this, &options_);
    // OK brings the new time in through Reset, which also stops a running count-down. The
    // stopwatch has no settings here, and Reset would wipe its time.
    if (sheet.DoModal() == IDOK && current_ && current_->Kind() != CLOCK_STYLE_STOPWATCH) current_->Reset();
}

void CDigitalClockDlg::Exit() {
    ClockEndRunner().StopAlarm();
    // Posted, not called, so this handler can return before the host closes the clock.
    PostToHost(WM_HOST_COMMAND, HOST_CMD_CLOCK_CLOSE, 0);
}

// A dialog's close would only hide the clock and leave it open: the desktop's close is the clock's Exit.
// While its settings sheet runs (the clock is disabled) the clock stays: the sheet's loop is on its stack.
void CDigitalClockDlg::OnClose() {
    if (IsWindowEnabled()) Exit();
}

BOOL CDigitalClockDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    switch (id) {
        case ID_CLOCK_START: if (current_) current_->Start(); return TRUE;
        case ID_CLOCK_PAUSE: if (current_) current_->Pause(); return TRUE;
        case ID_CLOCK_RESET: if (current_) current_->Reset(); return TRUE;
        case ID_CLOCK_MORE: ShowMenu(); return TRUE;
        case ID_CLOCK_SYSTEM: SwitchStyle(CLOCK_STYLE_SYSTEM); return TRUE;
        case ID_CLOCK_COUNTDOWN: SwitchStyle(CLOCK_STYLE_COUNTDOWN); return TRUE;
        case ID_CLOCK_STOPWATCH: SwitchStyle(CLOCK_STYLE_STOPWATCH); return TRUE;
        case ID_CLOCK_OPTIONS: OpenSettings(); return TRUE;
        case ID_CLOCK_EXIT: Exit(); return TRUE;
        // Swallowed so that Enter and Escape do not end the dialog.
        case IDOK:
        case IDCANCEL: return TRUE;
        default: break;
    }
    for (const auto& s : kScales)
        if (s.command == id) {
            SetScaleCommand(s.scale);
            return TRUE;
        }
    return CDialog::OnCommand(wParam, lParam);
}

void CDigitalClockDlg::OnLButtonDown(UINT flags, POINT pt) {
    dragging_ = 1;
    press_ = pt;
    // Keeps the moves coming when the cursor leaves the window during a quick drag.
    SetCapture();
    POINT cursor;
    GetCursorPos(&cursor);
    RaiseToolMoved(cursor);
    CDialog::OnLButtonDown(flags, pt);
}

void CDigitalClockDlg::OnMouseMove(UINT flags, POINT pt) {
    if (dragging_ && (pt.x != press_.x || pt.y != press_.y)) {
        RECT r;
        GetWindowRect(&r);
        // Both points are in client coordinates, so the press point stays under the cursor as the
        // window follows. Pressed at (20, 10) and moved to (25, 12), the window moves by 5 and 2,
        // and the cursor is at (20, 10) again.
        SetWindowPos(nullptr, r.left + pt.x - press_.x, r.top + pt.y - press_.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // flags names the held buttons and keys, so plain hovering reports nothing.
    if (flags) {
        POINT cursor;
        GetCursorPos(&cursor);
        RaiseToolMoved(cursor);
    }
    CDialog::OnMouseMove(flags, pt);
}

void CDigitalClockDlg::OnLButtonUp(UINT flags, POINT pt) {
    dragging_ = 0;
    press_ = POINT{-1, -1};
    CDialog::OnLButtonUp(flags, pt);
    ReleaseCapture();
    RaiseToolReleased(TOOL_RELEASED_CLOCK, pt);
}

// Ends a drag when another window takes the capture, as no button-up would then arrive here.
void CDigitalClockDlg::OnCaptureChanged(HWND newCapture) {
    dragging_ = 0;
    press_ = POINT{-1, -1};
    CDialog::OnCaptureChanged(newCapture);
}

void CDigitalClockDlg::OnMeasureItem(int id, MEASUREITEMSTRUCT* mis) {
    // Owner-drawn menu items send their measuring and drawing to the owner window, which hands
    // them to menu_; other items go just to the base class.
    if (menu_ && mis && mis->CtlType == ODT_MENU) menu_->MeasureItem(mis);
    CDialog::OnMeasureItem(id, mis);
}

void CDigitalClockDlg::OnDrawItem(int id, DRAWITEMSTRUCT* dis) {
    if (menu_ && dis && dis->CtlType == ODT_MENU) menu_->DrawItem(dis);
    CDialog::OnDrawItem(id, dis);
}

LRESULT CDigitalClockDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CLOCK_SET_ALPHA) {
        // Sent by the settings page. The alpha is limited, stored and then shown, so the field,
        // the file and the window agree.
        alpha_ = BYTE(std::clamp(int(wParam), 0, 255));
        options_.StoreTrans(alpha_);
        ApplyAlpha();
        return 1;
    }
    return CDialog::WindowProc(msg, wParam, lParam);
}

}  // namespace gadgetry
