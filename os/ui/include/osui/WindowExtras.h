#pragma once
// What some windows carry beside their record: a window region (the window exists only inside it, for
// painting, hit tests and on the screen), named properties, and the class name; and the hook that sees
// every message sent to the windows of a thread before their procedure does.
#include "oscore/Export.h"
#include "osui/Input.h"
#include "osui/Messages.h"
#include "osui/Types.h"

inline constexpr UINT WM_PRINT = 0x0317;
inline constexpr LPARAM PRF_NONCLIENT = 0x0002;
inline constexpr LPARAM PRF_CLIENT = 0x0004;
inline constexpr LPARAM PRF_ERASEBKGND = 0x0008;

// The window takes the region over (the caller no longer deletes it); null removes the region. The
// region is in window coordinates. `redraw` repaints the window.
WB_EXPORT int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw);
// Copies the window's region into `out`: its kind (SIMPLEREGION, COMPLEXREGION), or ERROR (0) without one.
WB_EXPORT int GetWindowRgn(HWND hwnd, HRGN out);

// Named properties of a window (SetPropW, GetPropW, RemovePropW) are in osui/Window.h.

// The window's class name, cut to fit `capacity` with its terminator; the number of characters copied.
WB_EXPORT int GetClassNameW(HWND hwnd, wchar_t* buffer, int capacity);

// WH_CALLWNDPROC hooks: for every message sent (SendMessage, and the layer's own sends) to a window of
// the hook's thread, before the window procedure, the hook gets HC_ACTION, a non-zero wParam when the
// message came from another thread, and a CWPSTRUCT. The hook passes it on with CallNextHookEx; its
// answer changes nothing. A thread id of 0 means the calling thread.
inline constexpr int WH_CALLWNDPROC = 4;
struct CWPSTRUCT {
    LPARAM lParam;
    WPARAM wParam;
    UINT message;
    HWND hwnd;
};
