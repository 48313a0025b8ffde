#include "drivercore/DriverDlg.h"

#include "oscore/Text.h"
#include "osui/Controls.h"
#include "osui/Gdi.h"
#include "osui/Menus.h"

namespace driver {
namespace {

constexpr COLORREF kSkyBlue = 0xEBCE87;  // RGB 135, 206, 235
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr const wchar_t* kAppName = L"driver";

}  // namespace

void RegisterDriverDialog() {
    DialogTemplate t;
    t.style = WS_POPUP | WS_SYSMENU;  // no caption: the system menu opens from the keyboard (Alt+Space)
    t.rect = {325, 350, 725, 430};
    t.title = kAppName;
    osui::RegisterDialogTemplate(kDriverDialogId, t);
    DialogTemplate about;
    about.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    about.rect = {0, 0, 255, 101};  // centred
    about.title = L"About Driver";
    about.controls = {{WC_STATIC, L"Driver, Version 1.0", -1, 0, RECT{63, 23, 234, 39}},
                      {WC_BUTTON, L"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, RECT{170, 67, 245, 90}}};
    osui::RegisterDialogTemplate(kAboutDialogId, about);
}

CDriverDlg::CDriverDlg(DriverEnvironment environment)
    : CDialogEx(kDriverDialogId), installer_(std::move(environment), *this) {
    SetBackgroundColor(kSkyBlue);
}

CDriverDlg::~CDriverDlg() {
    if (font_) DeleteObject(font_);
}

BOOL CDriverDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    MoveWindow(325, 350, 400, 80);
    if (HMENU system = GetSystemMenu(m_hWnd, FALSE); system && *kAboutMenuText) {
        AppendMenuW(system, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(system, MF_STRING, kAboutBoxCommand, kAboutMenuText);
    }
    // Tahoma, height 24, weight 600, GB2312, variable pitch and script family (66).
    font_ = CreateFontW(24, 0, 0, 0, 600, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 66, L"Tahoma");
    SetTimer(kInstallTimer, kInstallTimerMs);
    return TRUE;
}

LRESULT CDriverDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SYSCOMMAND && (wParam & 0xFFF0) == kAboutBoxCommand) {
        CAboutDlg about;
        about.DoModal();
        return 0;
    }
    return CDialogEx::WindowProc(msg, wParam, lParam);
}

BOOL CDriverDlg::OnEraseBkgnd(HDC) {
    return TRUE;  // OnPaint covers the whole window
}

void CDriverDlg::OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hWnd, &ps);
    RECT client;
    GetClientRect(&client);
    HBRUSH background = CreateSolidBrush(kSkyBlue);
    FillRect(dc, &client, background);
    DeleteObject(background);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kWhite);
    HGDIOBJ old = font_ ? SelectObject(dc, font_) : nullptr;
    DrawTextW(dc, status_.c_str(), -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (old) SelectObject(dc, old);
    EndPaint(m_hWnd, &ps);
}

void CDriverDlg::OnTimer(uintptr_t id) {
    if (id != kInstallTimer) return;
    KillTimer(kInstallTimer);  // no second tick while the sequence shows its messages
    if (installer_.OnInstallTimer())
        EndDialog(IDOK);
    else
        SetTimer(kInstallTimer, kInstallTimerMs);
}

void CDriverDlg::SetStatus(const std::string& text) {
    status_ = os::FromUtf8(text);
    Invalidate(TRUE);
    UpdateWindow();
}

void CDriverDlg::ShowMessage(const std::string& text) {
    MessageBoxW(m_hWnd, os::FromUtf8(text).c_str(), kAppName, MB_OK);
}

}  // namespace driver
