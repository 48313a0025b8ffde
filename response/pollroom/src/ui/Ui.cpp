#include "ui/Ui.h"

#include "artbank/TextRes.h"
#include "groundwork/PathUtil.h"
#include "interfaces/HostMessages.h"
#include "osui/App.h"
#include "osui/Controls.h"
#include "osui/Graphics.h"
#include "osui/Screens.h"
#include "osui/WindowExtras.h"
#include "pollroom/OwnerDrawnControls.h"
#include "widgetry/MsgBox.h"

namespace pollroom::ui {

int MessageBox(const std::wstring& text, UINT flags) {
    return QvMessageBox(text.c_str(), QuorvelUtil::FS::GetAppName().c_str(), flags);
}

DialogControl PictureButton(int id, RECT rect) {
    return {WC_BUTTON, L"", id, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, rect};
}

void SetPictureButtonText(HWND dialog, int id, const std::wstring& text) {
    SetWindowTextW(GetDlgItem(dialog, id), text.c_str());
}

int ClickedPictureButton(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_BUTTON_CLICKED) return static_cast<int>(lParam);
    if (msg == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) return LOWORD(wParam);
    return 0;
}

std::wstring ComboText(HWND combo, int index) {
    const auto length = ::SendMessage(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length <= 0) return {};
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    ::SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return text;
}

std::wstring Text(const wchar_t* key) {
    std::wstring out;
    GetText(&out, key, eLanguageIrs);
    return out;
}

bool PaintBackground(HWND window, HDC dc, osui::gfx::Bitmap* picture) {
    if (!picture) return false;
    RECT client{};
    GetClientRect(window, &client);
    osui::gfx::Graphics graphics(dc);
    graphics.DrawImage(picture, 0, 0, client.right, client.bottom);
    return true;
}

void KeepSize(HWND window, int width, int height, int cx, int cy) {
    if (cx != width || cy != height)
        SetWindowPos(window, HWND_TOPMOST, 0, 0, width, height, SWP_NOMOVE | SWP_NOACTIVATE);
}

POINT CentredOnHost(int width, int height) {
    HWND host = osui::GetHostWindow();
    RECT client{};
    if (host) GetClientRect(host, &client);
    POINT origin{0, 0};
    if (host) ClientToScreen(host, &origin);
    return POINT{origin.x + client.right / 2 - width / 2, origin.y + client.bottom / 2 - height / 2};
}

void StyleResultList(CListCtrlCl& list) {
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    list.SetRowHeight(50);
    CHeaderCtrlCl& header = list.m_Header;
    header.m_R = 172, header.m_G = 244, header.m_B = 255;
    header.m_Gradient = 0;
    header.m_fontHeight = 16, header.m_fontWith = 0;
    header.m_color = RGB(0, 0, 0);
    RECT listClient{};
    list.GetClientRect(&listClient);
    const int arrow = GetSystemMetrics(SM_CYVSCROLL);
    list.SetWindowPos(nullptr, 0, 0, listClient.right + GetSystemMetrics(SM_CXVSCROLL),
                      listClient.bottom + arrow, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowRgn(list.m_hWnd, CreateRectRgn(0, 0, listClient.right - 2, listClient.bottom + arrow), TRUE);
}

}  // namespace pollroom::ui
