// The rounded-menu hook: every popup menu window ("#32768") of the hooked thread is subclassed from its
// creation until it hides or goes; it paints no frame and its region is a rounded rectangle inside it.
#include <map>
#include <mutex>

#include "gadgetry/CustomMenu.h"
#include "osui/Gdi.h"
#include "osui/Window.h"
#include "osui/WindowExtras.h"

namespace gadgetry {
namespace {

constexpr wchar_t kOldProc[] = L"CoolMenu_oldProc";
constexpr UINT MN_SIZEWINDOW = 0x01E2;

struct CoolMenuWindow {
    HWND hwnd;
};

HHOOK g_hook = nullptr;
std::map<HWND, CoolMenuWindow> g_windows;

void RoundRegion(HWND hwnd) {
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    SetWindowRgn(hwnd, CreateRoundRectRgn(3, 3, width - 3, height - 3, 6, 6), TRUE);
}

void Unsubclass(HWND hwnd) {
    if (auto old = reinterpret_cast<intptr_t>(RemovePropW(hwnd, kOldProc))) SetWindowLongPtr(hwnd, GWLP_WNDPROC, old);
    g_windows.erase(hwnd);
}

LRESULT CoolMenuWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    const auto old = reinterpret_cast<WNDPROC>(GetPropW(hwnd, kOldProc));
    switch (msg) {
        case WM_SHOWWINDOW:
            if (wParam) break;
            [[fallthrough]];
        case WM_NCDESTROY:
            Unsubclass(hwnd);
            break;
        case WM_NCPAINT:
            RoundRegion(hwnd);
            return 0;
        case WM_PRINT:
            RoundRegion(hwnd);
            break;
        default:
            break;
    }
    return old ? CallWindowProc(old, hwnd, msg, wParam, lParam) : DefWindowProc(hwnd, msg, wParam, lParam);
}

bool IsMenuWindow(HWND hwnd) {
    wchar_t name[8] = {};
    return GetClassNameW(hwnd, name, 8) == 6 && std::wstring(name) == L"#32768";
}

LRESULT CoolMenuHook(int code, WPARAM wParam, LPARAM lParam) {
    const auto* info = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && info && (info->message == WM_CREATE || info->message == MN_SIZEWINDOW) &&
        IsMenuWindow(info->hwnd) && !GetPropW(info->hwnd, kOldProc)) {
        g_windows[info->hwnd] = CoolMenuWindow{info->hwnd};
        const intptr_t old = GetWindowLongPtr(info->hwnd, GWLP_WNDPROC);
        SetPropW(info->hwnd, kOldProc, reinterpret_cast<HANDLE>(old));
        if (!SetWindowLongPtr(info->hwnd, GWLP_WNDPROC, reinterpret_cast<intptr_t>(&CoolMenuWndProc)))
            RemovePropW(info->hwnd, kOldProc), g_windows.erase(info->hwnd);
    }
    return CallNextHookEx(g_hook, code, wParam, lParam);
}

// The library's start and end: the hook lives with the library in the thread that loads it.
struct CGadgetryApp {
    CGadgetryApp() { CoolMenu_Install(); }
    ~CGadgetryApp() { CoolMenu_Uninstall(); }
} theApp;

}  // namespace

void CoolMenu_Install() {
    if (!g_hook) g_hook = SetWindowsHookExW(WH_CALLWNDPROC, CoolMenuHook, nullptr, 0);
}

void CoolMenu_Uninstall() {
    while (!g_windows.empty()) Unsubclass(g_windows.begin()->first);
    if (g_hook) UnhookWindowsHookEx(g_hook), g_hook = nullptr;
}

bool CoolMenu_Installed() {
    return g_hook != nullptr;
}

}  // namespace gadgetry
