#include "drivercore/DriverDlg.h"

#include "oscore/Text.h"
#include "osui/Gdi.h"

namespace driver {
namespace {

constexpr COLORREF kSkyBlue = 0xEBCE87;  // RGB 135, 206, 235
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr const wchar_t* kAppName = L"driver";

}  // namespace

void RegisterDriverDialog() {
    DialogTemplate t;
    t.style = WS_POPUP;
    t.rect = {325, 350, 725, 430};
    t.title = kAppName;
    osui::RegisterDialogTemplate(kDriverDialogId, t);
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
    // Tahoma, height 24, weight 600, GB2312, variable pitch and script family (66).
    font_ = CreateFontW(24, 0, 0, 0, 600, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 66, L"Tahoma");
    SetTimer(kInstallTimer, kInstallTimerMs);
    return TRUE;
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
