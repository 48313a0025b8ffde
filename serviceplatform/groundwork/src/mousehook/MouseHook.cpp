#include "groundwork/MouseHook.h"

#include "interfaces/HostMessages.h"
#include "osui/Input.h"
#include "osui/Messages.h"

namespace {

HHOOK g_hook = nullptr;
HWND g_window = nullptr;  // kept as given; only the notify window is told
HWND g_notify = nullptr;

LRESULT HookProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && wParam == WM_LBUTTONDOWN) {
        const auto* info = reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam);
        PostMessage(g_notify, WM_MOUSEHOOK_LBUTTONDOWN, 0, MAKELPARAM(info->pt.x, info->pt.y));
    }
    return CallNextHookEx(g_hook, code, wParam, lParam);
}

}  // namespace

namespace CommonUtil::MouseHook {

int StartHook(HWND window, HWND notifyWindow) {
    if (g_hook) return 0;
    g_hook = SetWindowsHookExW(WH_MOUSE_LL, &HookProc, nullptr, 0);
    if (!g_hook) return 0;
    g_window = window;
    g_notify = notifyWindow;
    return 1;
}

int StopHook() {
    if (!g_hook || !UnhookWindowsHookEx(g_hook)) return 0;
    g_hook = nullptr;
    return 1;
}

}  // namespace CommonUtil::MouseHook
