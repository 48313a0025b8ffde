// The system menu of a top-level window: made on first use, opened from the keyboard (Alt+Space), its
// choice posted back to the window as WM_SYSCOMMAND.
#include "Internal.h"
#include "osui/Menus.h"
#include "osui/Messages.h"
#include "osui/Window.h"

namespace {

constexpr const wchar_t* kSystemMenuProperty = L"osui.systemmenu";

HMENU OwnMenu(HWND hwnd) { return static_cast<HMENU>(GetPropW(hwnd, kSystemMenuProperty)); }

}  // namespace

HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
    if (!IsWindow(hwnd) || !(GetWindowLongPtr(hwnd, GWL_STYLE) & WS_SYSMENU)) return nullptr;
    HMENU menu = OwnMenu(hwnd);
    if (revert) {
        if (menu) DestroyMenu(menu);
        RemovePropW(hwnd, kSystemMenuProperty);
        return nullptr;
    }
    if (menu) return menu;
    menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, SC_CLOSE, L"&Close");
    SetPropW(hwnd, kSystemMenuProperty, menu);
    return menu;
}

namespace osui::detail {

void OpenSystemMenu(HWND hwnd) {
    HMENU menu = GetSystemMenu(hwnd, FALSE);
    if (!menu) return;
    RECT window{};
    GetWindowRect(hwnd, &window);
    const auto chosen = static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD, window.left, window.top, 0, hwnd, nullptr));
    if (chosen) PostMessage(hwnd, WM_SYSCOMMAND, chosen, 0);
}

}  // namespace osui::detail
