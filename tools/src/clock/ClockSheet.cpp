/*
 * Builds the clock's settings dialog, a sheet of two pages that work on the same COptions. The
 * pages fill their controls from the options when they open and mark themselves modified when
 * something changes; nothing is stored before OnOK. There the count-down page writes its values
 * straight to the options, while the transparency page sends the alpha to the clock window, which
 * stores and applies it. The sheet adds the pages in tab order and, once the base class has built
 * the dialog, moves the buttons into a column at the right.
 */
#include "gadgetry/ClockSheet.h"

#include "artbank/TextRes.h"
#include "gadgetry/ToolWindow.h"
#include "osui/Gdi.h"

namespace gadgetry {
namespace {

constexpr SIZE kPageSize{300, 200};
// The index is the end action's number, as stored in the options, so the order must match the
// END_ACTION values.
constexpr UINT kRadios[4] = {ID_COUNTDOWN_NOTHING, ID_COUNTDOWN_SOUND, ID_COUNTDOWN_LAUNCH, ID_COUNTDOWN_SHUTDOWN};

}  // namespace

HWND CClockPage::Make(const wchar_t* className, const std::wstring& text, DWORD style, RECT r, UINT id) {
    return MakeControl(m_hWnd, className, text, style, r, id);
}

// ---- Comm ----

CCommentPage::CCommentPage(CWnd* clock, COptions* options)
    : CClockPage(GetText(L"Optionscomm"), kPageSize), clock_(clock), options_(options) {}

BOOL CCommentPage::OnInitPage() {
    Make(WC_STATIC, GetText(L"commstatictrans"), SS_LEFT, RECT{8, 8, 290, 28}, 2001);
    HWND all = Make(WC_STATIC, GetText(L"commalltrans"), SS_LEFT, RECT{8, 90, 140, 110}, 2003);
    HWND none = Make(WC_STATIC, GetText(L"commnotrans"), SS_RIGHT, RECT{150, 90, 290, 110}, 2004);
    ::ShowWindow(all, SW_HIDE);
    ::ShowWindow(none, SW_HIDE);
    slider_.Create(TBS_HORZ | WS_CHILD | WS_VISIBLE, RECT{8, 40, 240, 70}, this, ID_COMM_SLIDER);
    // The slider counts transparency, the reverse of alpha: 0 is alpha 255 and 204 is alpha 51, so
    // the clock cannot be made more than 80% see-through here.
    slider_.SetRange(0, 204);
    slider_.SendMessage(TBM_SETPAGESIZE, 0, 10);
    slider_.SetPos(255 - options_->trans);
    Make(WC_STATIC, L"", SS_LEFT, RECT{248, 45, 296, 65}, ID_COMM_PERCENT);
    SetItemText(m_hWnd, ID_COMM_PERCENT, std::to_wstring(100 - options_->trans * 100 / 255) + L"%");
    return TRUE;
}

std::wstring CCommentPage::PercentText() const {
    return ItemText(m_hWnd, ID_COMM_PERCENT, 16);
}

LRESULT CCommentPage::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // A trackbar reports to its parent through WM_HSCROLL. The label follows the slider at once;
    // the clock itself changes in OnOK. At 204 the label reads 204 * 100 / 255 = 80%.
    if (msg == WM_HSCROLL && reinterpret_cast<HWND>(lParam) == slider_.m_hWnd) {
        SetItemText(m_hWnd, ID_COMM_PERCENT, std::to_wstring(slider_.GetPos() * 100 / 255) + L"%");
        SetModified();
        return 0;
    }
    return CClockPage::WindowProc(msg, wParam, lParam);
}

void CCommentPage::OnOK() {
    // Position 55 sends alpha 200. If the clock's window is gone the change is dropped, as the
    // clock's handler does the storing.
    if (clock_ && clock_->m_hWnd) clock_->SendMessage(WM_CLOCK_SET_ALPHA, WPARAM(255 - slider_.GetPos()), 0);
}

// ---- CountDown ----

CCountDownOpPage::CCountDownOpPage(COptions* options)
    : CClockPage(GetText(L"Optionscountdown"), kPageSize), options_(options) {}

BOOL CCountDownOpPage::OnInitPage() {
    Make(WC_STATIC, GetText(L"countdowntime"), SS_LEFT, RECT{8, 4, 290, 22}, 2007);
    Make(WC_STATIC, GetText(L"countdownovertime"), SS_LEFT, RECT{8, 28, 150, 48}, 2009);
    picker_.Create(WS_VISIBLE, RECT{160, 26, 280, 48}, this, ID_COUNTDOWN_TIME);
    picker_.SetFormat(L"HH:mm:ss");
    // The lower end of one second keeps 00:00:00 from being picked; the upper end is 23:59:59.
    picker_.SetRange(1, 23 * 3600 + 59 * 60 + 59);
    picker_.SetTime(options_->hours, options_->minutes, options_->seconds);
    Make(WC_STATIC, GetText(L"countdownafter"), SS_LEFT, RECT{8, 56, 290, 74}, 2008);
    const wchar_t* keys[4] = {L"countdowndonothing", L"countdownplaysound", L"countdownlaunch", L"countshutdown"};
    // The gap before the last row holds the path field and its browse button at 144.
    const int rows[4] = {78, 100, 122, 168};
    for (int i = 0; i < 4; ++i) Make(WC_BUTTON, GetText(keys[i]), BS_AUTORADIOBUTTON, RECT{16, rows[i], 200, rows[i] + 20}, kRadios[i]);
    Make(WC_EDIT, options_->launchPath, ES_AUTOHSCROLL, RECT{32, 144, 240, 164}, ID_COUNTDOWN_PATH);
    Make(WC_BUTTON, L"...", BS_PUSHBUTTON, RECT{246, 144, 280, 164}, ID_COUNTDOWN_BROWSE);
    // An unknown stored action selects the first button, which also keeps checked_ a valid index
    // into kRadios.
    checked_ = options_->endAction >= 0 && options_->endAction <= 3 ? options_->endAction : 0;
    ::SendMessage(::GetDlgItem(m_hWnd, kRadios[checked_]), BM_SETCHECK, BST_CHECKED, 0);
    EnableLaunch(checked_ == END_ACTION_LAUNCH);
    SetModified();  // Apply is enabled from the start
    return TRUE;
}

void CCountDownOpPage::EnableLaunch(bool enable) {
    ::EnableWindow(::GetDlgItem(m_hWnd, ID_COUNTDOWN_PATH), enable);
    ::EnableWindow(::GetDlgItem(m_hWnd, ID_COUNTDOWN_BROWSE), enable);
}

BOOL CCountDownOpPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    for (int i = 0; i < 4; ++i)
        if (id == kRadios[i]) {
            checked_ = i;
            EnableLaunch(i == END_ACTION_LAUNCH);
            SetModified();
            return TRUE;
        }
    if (id == ID_COUNTDOWN_PATH && HIWORD(wParam) == EN_CHANGE) {
        SetModified();
        return TRUE;
    }
    if (id == ID_COUNTDOWN_BROWSE) {
        osui::FileDialogRequest request;
        request.filter = L"All Files(*.*)|*.*";
        if (const auto chosen = osui::ShowFileDialog(m_hWnd, request)) {
            SetItemText(m_hWnd, ID_COUNTDOWN_PATH, *chosen);
            SetModified();
        }
        return TRUE;
    }
    return CClockPage::OnCommand(wParam, lParam);
}

BOOL CCountDownOpPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->code == DTN_DATETIMECHANGE) {
        SetModified();
        return TRUE;
    }
    return CClockPage::OnNotify(wParam, lParam, result);
}

void CCountDownOpPage::OnOK() {
    int h = 0, m = 0, s = 0;
    if (!picker_.GetTime(h, m, s)) h = m = s = 0;  // a time that cannot be read counts as 0
    // The path is stored even when another action is chosen, so it is there again when launching
    // is picked later.
    options_->StoreCountDown(h, m, s, checked_, ItemText(m_hWnd, ID_COUNTDOWN_PATH, 260));
}

// ---- the sheet ----

CClockPropertySheet::CClockPropertySheet(CWnd* clock, COptions* options)
    : CPropertySheet(L"设置", clock), comm_(clock, options), countDown_(options) {
    // The order fixes the tab numbers 0 and 1 used in OnInitDialog.
    AddPage(&comm_);
    AddPage(&countDown_);
}

BOOL CClockPropertySheet::OnInitDialog() {
    CPropertySheet::OnInitDialog();
    // The button row under the pages goes; a column at the right takes OK, Cancel and Apply.
    RECT sheet, ok;
    GetWindowRect(&sheet);
    ::GetWindowRect(::GetDlgItem(m_hWnd, IDOK), &ok);
    // With a sheet 400 wide, a 75 x 23 button and a margin of 10, the sheet becomes 485 wide and
    // ends where the button row began; the buttons then stand at x 400 and y 10, 43 and 76.
    const int margin = sheet.bottom - ok.bottom, okWidth = ok.right - ok.left, okHeight = ok.bottom - ok.top;
    const int oldWidth = sheet.right - sheet.left;
    MoveWindow(sheet.left, sheet.top, oldWidth + okWidth + margin, ok.top - sheet.top);
    const UINT ids[3] = {UINT(IDOK), UINT(IDCANCEL), ID_SHEET_APPLY};
    const wchar_t* keys[3] = {L"OK", L"Cancel", L"Apply"};
    for (int i = 0; i < 3; ++i) {
        ::MoveWindow(::GetDlgItem(m_hWnd, int(ids[i])), oldWidth, margin + i * (okHeight + margin), okWidth, okHeight,
                     TRUE);
        SetItemText(m_hWnd, ids[i], GetText(keys[i]));
    }
    GetTabControl().SetItemText(0, GetText(L"Optionscomm").c_str());
    GetTabControl().SetItemText(1, GetText(L"Optionscountdown").c_str());
    SetWindowText(GetText(L"Setup"));
    return TRUE;
}

}  // namespace gadgetry
