#pragma once
// Input state: mouse capture, keyboard focus, key state and virtual-key codes, cursors, hover and
// leave tracking; and the entry points through which the toolkit (and the tests) deliver input as
// a person makes it.
#include <cstdint>
#include <vector>

#include "oscore/Export.h"
#include "osui/Types.h"
#include "osui/Window.h"

// Virtual-key codes.
inline constexpr UINT VK_LBUTTON = 0x01;
inline constexpr UINT VK_RBUTTON = 0x02;
inline constexpr UINT VK_MBUTTON = 0x04;
inline constexpr UINT VK_BACK = 0x08;
inline constexpr UINT VK_TAB = 0x09;
inline constexpr UINT VK_RETURN = 0x0D;
inline constexpr UINT VK_SHIFT = 0x10;
inline constexpr UINT VK_CONTROL = 0x11;
inline constexpr UINT VK_MENU = 0x12;
inline constexpr UINT VK_ESCAPE = 0x1B;
inline constexpr UINT VK_SPACE = 0x20;
inline constexpr UINT VK_PRIOR = 0x21;
inline constexpr UINT VK_NEXT = 0x22;
inline constexpr UINT VK_END = 0x23;
inline constexpr UINT VK_HOME = 0x24;
inline constexpr UINT VK_LEFT = 0x25;
inline constexpr UINT VK_UP = 0x26;
inline constexpr UINT VK_RIGHT = 0x27;
inline constexpr UINT VK_DOWN = 0x28;
inline constexpr UINT VK_INSERT = 0x2D;
inline constexpr UINT VK_DELETE = 0x2E;
// '0'..'9' and 'A'..'Z' are their ASCII codes.
// The numeric keypad.
inline constexpr UINT VK_NUMPAD0 = 0x60;  // to VK_NUMPAD9 = 0x69
inline constexpr UINT VK_MULTIPLY = 0x6A;
inline constexpr UINT VK_ADD = 0x6B;
inline constexpr UINT VK_SUBTRACT = 0x6D;
inline constexpr UINT VK_DECIMAL = 0x6E;
inline constexpr UINT VK_DIVIDE = 0x6F;
inline constexpr UINT VK_F1 = 0x70;
inline constexpr UINT VK_F12 = 0x7B;

// TrackMouseEvent.
inline constexpr DWORD TME_HOVER = 0x00000001;
inline constexpr DWORD TME_LEAVE = 0x00000002;
inline constexpr DWORD TME_NONCLIENT = 0x00000010;  // with TME_LEAVE: WM_NCMOUSELEAVE
inline constexpr DWORD TME_CANCEL = 0x80000000;
inline constexpr DWORD HOVER_DEFAULT = 0xFFFFFFFF;
struct TRACKMOUSEEVENT {
    DWORD cbSize;
    DWORD dwFlags;
    HWND hwndTrack;
    DWORD dwHoverTime;
};
WB_EXPORT BOOL TrackMouseEvent(TRACKMOUSEEVENT* tme);

// Capture: mouse messages go to the capturing window wherever the pointer is.
WB_EXPORT HWND SetCapture(HWND hwnd);  // the previous capture
WB_EXPORT BOOL ReleaseCapture();
WB_EXPORT HWND GetCapture();

// Keyboard focus: WM_KILLFOCUS to the old window, then WM_SETFOCUS to the new one.
WB_EXPORT HWND SetFocus(HWND hwnd);  // the previous focus
WB_EXPORT HWND GetFocus();

// Key state as the delivered input left it: high bit set while down, low bit toggled per press.
WB_EXPORT short GetKeyState(int vk);
WB_EXPORT short GetAsyncKeyState(int vk);

// Cursor position (screen) as the delivered input left it; SetCursorPos moves it for the layer.
WB_EXPORT BOOL GetCursorPos(POINT* pt);
WB_EXPORT BOOL SetCursorPos(int x, int y);
// Confines the cursor to the rectangle (screen; right and bottom outside), null releases it: the
// positions of delivered input and of SetCursorPos are kept inside. The system's own pointer is not held
// (the toolkit cannot confine it); what the program sees is. GetClipCursor gives the rectangle, or the
// primary screen without one.
WB_EXPORT BOOL ClipCursor(const RECT* rect);
WB_EXPORT BOOL GetClipCursor(RECT* rect);
WB_EXPORT UINT GetDoubleClickTime();
// The double-click time of this process (the desktop's own setting is left alone).
WB_EXPORT BOOL SetDoubleClickTime(UINT ms);

// Cursors: standard shapes by id, or made from a picture with a hot spot.
inline const wchar_t* const IDC_ARROW = reinterpret_cast<const wchar_t*>(32512);
inline const wchar_t* const IDC_IBEAM = reinterpret_cast<const wchar_t*>(32513);
inline const wchar_t* const IDC_WAIT = reinterpret_cast<const wchar_t*>(32514);
inline const wchar_t* const IDC_CROSS = reinterpret_cast<const wchar_t*>(32515);
inline const wchar_t* const IDC_SIZENWSE = reinterpret_cast<const wchar_t*>(32642);
inline const wchar_t* const IDC_SIZENESW = reinterpret_cast<const wchar_t*>(32643);
inline const wchar_t* const IDC_SIZEWE = reinterpret_cast<const wchar_t*>(32644);
inline const wchar_t* const IDC_SIZENS = reinterpret_cast<const wchar_t*>(32645);
inline const wchar_t* const IDC_SIZEALL = reinterpret_cast<const wchar_t*>(32646);
inline const wchar_t* const IDC_NO = reinterpret_cast<const wchar_t*>(32648);
inline const wchar_t* const IDC_HAND = reinterpret_cast<const wchar_t*>(32649);
// `instance` is ignored for the standard shapes (pass null).
WB_EXPORT HCURSOR LoadCursorW(void* instance, const wchar_t* id);
WB_EXPORT HCURSOR SetCursor(HCURSOR cursor);  // the previous cursor
WB_EXPORT HCURSOR GetCursor();
WB_EXPORT BOOL DestroyCursor(HCURSOR cursor);

// Low-level mouse hooks: every mouse event the layer delivers (inside the suite's own windows) reaches
// the hooks first, newest first, on the thread that delivers input. A hook passes an event on with
// CallNextHookEx; a non-zero answer swallows it.
WB_DECLARE_HANDLE(HHOOK);
inline constexpr int WH_MOUSE_LL = 14;
struct MSLLHOOKSTRUCT {
    POINT pt;  // screen coordinates
    DWORD mouseData;
    DWORD flags;
    DWORD time;
    uintptr_t dwExtraInfo;
};
// Low-level keyboard hooks: every key the layer delivers (down and up, wParam WM_KEYDOWN or WM_KEYUP)
// reaches them first; a swallowed key-down brings its characters to no window either. Keys meant for
// other programs reach them only while the process holds the keyboard (GrabKeyboard).
inline constexpr int WH_KEYBOARD_LL = 13;
struct KBDLLHOOKSTRUCT {
    DWORD vkCode;
    DWORD scanCode;
    DWORD flags;
    DWORD time;
    uintptr_t dwExtraInfo;
};
using HOOKPROC = LRESULT (*)(int code, WPARAM wParam, LPARAM lParam);
inline constexpr int HC_ACTION = 0;
// Touch registration: a registered window says it takes WM_TOUCH (every window under a touch gets it;
// the registration is what a window asks IsTouchWindow about).
WB_EXPORT BOOL RegisterTouchWindow(HWND hwnd, unsigned long flags);
WB_EXPORT BOOL UnregisterTouchWindow(HWND hwnd);
WB_EXPORT BOOL IsTouchWindow(HWND hwnd, unsigned long* flags);

// WH_MOUSE_LL, WH_KEYBOARD_LL (module and thread ignored: process-wide) and WH_CALLWNDPROC (osui/WindowExtras.h).
WB_EXPORT HHOOK SetWindowsHookExW(int idHook, HOOKPROC proc, HMODULE module, DWORD threadId);
WB_EXPORT BOOL UnhookWindowsHookEx(HHOOK hook);
WB_EXPORT LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);

// Hot keys: a key with its modifiers that reaches the registering window as WM_HOTKEY (posted, wParam
// the id, lParam MAKELPARAM(modifiers, vk)) wherever the focus is. On X11 the key is grabbed on the root
// window (with the CapsLock and NumLock variants), so it comes from any program of the desktop and
// reaches no other; inside the suite's own windows the layer's key delivery takes it first (after the
// low-level keyboard hooks). A combination registered already, here or by another program of the
// desktop, fails with ERROR_HOTKEY_ALREADY_REGISTERED and changes nothing.
inline constexpr UINT WM_HOTKEY = 0x0312;
inline constexpr UINT MOD_ALT = 0x0001;
inline constexpr UINT MOD_CONTROL = 0x0002;
inline constexpr UINT MOD_SHIFT = 0x0004;
inline constexpr UINT MOD_WIN = 0x0008;
inline constexpr DWORD ERROR_INVALID_WINDOW_HANDLE = 1400;
inline constexpr DWORD ERROR_HOTKEY_ALREADY_REGISTERED = 1409;
inline constexpr DWORD ERROR_HOTKEY_NOT_REGISTERED = 1419;
inline constexpr UINT VK_F11 = 0x7A;
// TRUE on success; FALSE with the thread's last error (ERROR_INVALID_WINDOW_HANDLE for a dead window,
// ERROR_HOTKEY_ALREADY_REGISTERED for a taken combination). A null window: the message goes to the
// registering thread's queue. A key the desktop's keyboard lacks is only the layer's.
WB_EXPORT BOOL RegisterHotKey(HWND hwnd, int id, UINT modifiers, UINT vk);
WB_EXPORT BOOL UnregisterHotKey(HWND hwnd, int id);  // FALSE, ERROR_HOTKEY_NOT_REGISTERED: none

// The caret: one for the user-interface thread, owned by a window, placed in its client coordinates.
// While shown it appears inverted over the window's picture on the screen, blinking: on for the blink
// time, off for as long, on the injectable clock; made, moved or shown again it starts on.
WB_EXPORT BOOL CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height);
WB_EXPORT UINT GetCaretBlinkTime();          // 530 ms unless set
WB_EXPORT BOOL SetCaretBlinkTime(UINT ms);   // 0 refused
WB_EXPORT BOOL DestroyCaret();
WB_EXPORT BOOL SetCaretPos(int x, int y);
WB_EXPORT BOOL GetCaretPos(POINT* pt);
WB_EXPORT BOOL ShowCaret(HWND hwnd);
WB_EXPORT BOOL HideCaret(HWND hwnd);

namespace osui {

struct CaretState {
    HWND owner = nullptr;  // null: no caret
    SIZE size{};
    POINT pos{};
    bool shown = false;  // ShowCaret calls outnumber HideCaret calls
    bool lit = false;    // shown and in the on half of its blink now
};
// The calling thread's caret.
WB_EXPORT CaretState GetCaretState();
// While `on`, the window's toplevel takes every key of the display (an X11 keyboard grab; a no-op where
// the platform has none). Terminal switches and the compositor's own shortcuts are never grabbed.
WB_EXPORT void GrabKeyboard(HWND hwnd, bool on);

// A cursor from premultiplied ARGB pixels (width × height, row after row) with its hot spot.
WB_EXPORT HCURSOR CreateCursorFromPixels(int width, int height, const uint32_t* argb, POINT hotSpot);
// The standard id (32512 ...) of a cursor, or 0 for a picture cursor; -1 for a dead handle.
WB_EXPORT int CursorShapeId(HCURSOR cursor);

enum class MouseButton { Left, Right, Middle };
enum class TouchState { Down, Move, Up };

struct TouchPoint {
    int id;
    POINT screen;
    TouchState state;
};

// Input delivery. Points are in screen coordinates; the window under the point (or the capture) gets
// the messages, queued as posted input. A second press of the same button within the double-click
// time and distance on a window whose class asks for double clicks becomes a double click.
// `modifiers` are MK_SHIFT / MK_CONTROL.
WB_EXPORT void DeliverMouseMove(POINT screen, UINT modifiers = 0);
WB_EXPORT void DeliverMouseButton(MouseButton button, bool down, POINT screen, UINT modifiers = 0);
WB_EXPORT void DeliverWheel(POINT screen, int delta, UINT modifiers = 0);
// Key down/up to the focus window (the active window when none); characters as WM_CHAR.
// False when a keyboard hook swallowed the key.
WB_EXPORT bool DeliverKey(UINT vk, bool down);
WB_EXPORT void DeliverChar(wchar_t ch);
// An input method (Chinese typed as pinyin, say) to the focus window: the text being composed
// (WM_IME_COMPOSITION, shown at the caret, not yet typed; empty: the composition was dropped, and
// WM_IME_ENDCOMPOSITION), then the committed text, whole, as WM_CHAR after WM_IME_ENDCOMPOSITION.
WB_EXPORT void DeliverComposition(const std::wstring& preedit);
WB_EXPORT void DeliverCommittedText(const std::wstring& text);
WB_EXPORT std::wstring CompositionText();  // what is being composed now
// Touch points go to the window under the first point as WM_TOUCH; lParam of the message is a
// handle for GetTouchInputInfo, valid while the message is handled.
WB_EXPORT void DeliverTouch(const std::vector<TouchPoint>& points);
WB_EXPORT std::vector<TouchPoint> GetTouchPoints(LPARAM touchHandle);

}  // namespace osui
