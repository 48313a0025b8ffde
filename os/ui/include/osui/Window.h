#pragma once
// Windows: integer handles from a table (a destroyed handle stays dead), parent, owner and child
// windows, geometry, z-order, visibility, text and control ids; window classes and procedures; and
// CWnd, the base class whose window procedure dispatches to handler methods.
#include <string>
#include <vector>

#include "oscore/Export.h"
#include "osui/Messages.h"
#include "osui/Types.h"

// Window styles.
inline constexpr DWORD WS_OVERLAPPED = 0x00000000;
inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_MINIMIZE = 0x20000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_DISABLED = 0x08000000;
inline constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
inline constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
inline constexpr DWORD WS_MAXIMIZE = 0x01000000;
inline constexpr DWORD WS_CAPTION = 0x00C00000;
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_DLGFRAME = 0x00400000;
inline constexpr DWORD WS_VSCROLL = 0x00200000;
inline constexpr DWORD WS_HSCROLL = 0x00100000;
inline constexpr DWORD WS_SYSMENU = 0x00080000;
inline constexpr DWORD WS_THICKFRAME = 0x00040000;
inline constexpr DWORD WS_GROUP = 0x00020000;
inline constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
inline constexpr DWORD WS_TABSTOP = 0x00010000;
inline constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
inline constexpr DWORD WS_OVERLAPPEDWINDOW = 0x00CF0000;

inline constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;
inline constexpr DWORD WS_EX_TOPMOST = 0x00000008;
inline constexpr DWORD WS_EX_TRANSPARENT = 0x00000020;
inline constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
inline constexpr DWORD WS_EX_APPWINDOW = 0x00040000;
inline constexpr DWORD WS_EX_LAYERED = 0x00080000;
inline constexpr DWORD WS_EX_NOACTIVATE = 0x08000000;

// ShowWindow commands.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_SHOWNA = 8;
inline constexpr int SW_RESTORE = 9;

// SetWindowPos.
inline const HWND HWND_TOP = nullptr;
inline const HWND HWND_BOTTOM = reinterpret_cast<HWND>(1);
inline const HWND HWND_TOPMOST = reinterpret_cast<HWND>(-1);
inline const HWND HWND_NOTOPMOST = reinterpret_cast<HWND>(-2);
inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline constexpr UINT SWP_NOREDRAW = 0x0008;
inline constexpr UINT SWP_NOACTIVATE = 0x0010;
inline constexpr UINT SWP_FRAMECHANGED = 0x0020;
inline constexpr UINT SWP_SHOWWINDOW = 0x0040;
inline constexpr UINT SWP_HIDEWINDOW = 0x0080;
inline constexpr UINT SWP_NOOWNERZORDER = 0x0200;

// Window long values.
inline constexpr int GWL_STYLE = -16;
inline constexpr int GWL_EXSTYLE = -20;
inline constexpr int GWLP_WNDPROC = -4;
inline constexpr int GWLP_ID = -12;
inline constexpr int GWLP_USERDATA = -21;

// GetWindow relations.
inline constexpr UINT GW_HWNDFIRST = 0;
inline constexpr UINT GW_HWNDLAST = 1;
inline constexpr UINT GW_HWNDNEXT = 2;
inline constexpr UINT GW_HWNDPREV = 3;
inline constexpr UINT GW_OWNER = 4;
inline constexpr UINT GW_CHILD = 5;

// RedrawWindow flags.
inline constexpr UINT RDW_INVALIDATE = 0x0001;
inline constexpr UINT RDW_ERASE = 0x0004;
inline constexpr UINT RDW_VALIDATE = 0x0008;
inline constexpr UINT RDW_ALLCHILDREN = 0x0080;
inline constexpr UINT RDW_UPDATENOW = 0x0100;
inline constexpr UINT RDW_ERASENOW = 0x0200;
inline constexpr UINT RDW_FRAME = 0x0400;

// A CW_USEDEFAULT position or size lets the layer choose.
inline constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);

struct CREATESTRUCTW {
    void* lpCreateParams;
    HWND hwndParent;
    uintptr_t hMenu;  // the control id of a child
    int cy, cx, y, x;
    DWORD style;
    const wchar_t* lpszName;
    const wchar_t* lpszClass;
    DWORD dwExStyle;
};

struct MINMAXINFO {
    POINT ptReserved, ptMaxSize, ptMaxPosition, ptMinTrackSize, ptMaxTrackSize;
};

struct WINDOWPOS {
    HWND hwnd, hwndInsertAfter;
    int x, y, cx, cy;
    UINT flags;
};

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
};

struct WNDCLASSW {
    UINT style;
    WNDPROC lpfnWndProc;
    HCURSOR hCursor;
    COLORREF background;  // colour the default erase fills with
    const wchar_t* lpszClassName;
};
inline constexpr UINT CS_DBLCLKS = 0x0008;

// Classes. The built-in control classes (Controls.h) are registered by the layer.
WB_EXPORT BOOL RegisterClassW(const WNDCLASSW* wc);
WB_EXPORT LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
WB_EXPORT LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Creation on the calling thread, which owns the window and handles its messages. Child windows take
// `parent` as parent and `idOrMenu` as control id; top-level windows take `parent` as owner. Sends
// WM_NCCREATE, WM_CREATE (-1 from it fails the creation: null), then WM_SIZE, WM_MOVE; WS_VISIBLE shows it.
WB_EXPORT HWND CreateWindowExW(DWORD exStyle, const wchar_t* className, const wchar_t* text, DWORD style, int x,
                               int y, int cx, int cy, HWND parent, uintptr_t idOrMenu, void* createParam);
WB_EXPORT BOOL DestroyWindow(HWND hwnd);
WB_EXPORT BOOL IsWindow(HWND hwnd);

WB_EXPORT HWND GetParent(HWND hwnd);  // the parent of a child, else the owner
WB_EXPORT HWND SetParent(HWND hwnd, HWND newParent);
WB_EXPORT HWND GetWindow(HWND hwnd, UINT relation);
WB_EXPORT HWND GetAncestorTopLevel(HWND hwnd);
WB_EXPORT BOOL IsChild(HWND parent, HWND hwnd);
WB_EXPORT HWND GetDlgItem(HWND parent, int id);  // a direct child by control id
WB_EXPORT int GetDlgCtrlID(HWND hwnd);
WB_EXPORT DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId);

WB_EXPORT BOOL ShowWindow(HWND hwnd, int command);  // the previous visibility
WB_EXPORT BOOL IsWindowVisible(HWND hwnd);          // the window and all its parents visible
WB_EXPORT BOOL IsZoomed(HWND hwnd);                 // maximised by SW_SHOWMAXIMIZED
WB_EXPORT BOOL EnableWindow(HWND hwnd, BOOL enable);  // TRUE when it was disabled before
WB_EXPORT BOOL IsWindowEnabled(HWND hwnd);
WB_EXPORT BOOL MoveWindow(HWND hwnd, int x, int y, int cx, int cy, BOOL repaint);
WB_EXPORT BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
WB_EXPORT BOOL BringWindowToTop(HWND hwnd);

// The window rectangle is in screen coordinates; the client rectangle starts at (0, 0). Windows have
// no non-client frame of their own: the client area is the whole window.
WB_EXPORT BOOL GetWindowRect(HWND hwnd, RECT* rect);
WB_EXPORT BOOL GetClientRect(HWND hwnd, RECT* rect);
WB_EXPORT BOOL ClientToScreen(HWND hwnd, POINT* pt);
WB_EXPORT BOOL ScreenToClient(HWND hwnd, POINT* pt);
WB_EXPORT int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);
WB_EXPORT HWND WindowFromPoint(POINT screen);  // deepest visible, enabled-or-not window; skips click-through
WB_EXPORT HWND ChildWindowFromPoint(HWND parent, POINT client);

WB_EXPORT BOOL SetWindowTextW(HWND hwnd, const wchar_t* text);
WB_EXPORT int GetWindowTextW(HWND hwnd, wchar_t* buffer, int capacity);
WB_EXPORT int GetWindowTextLengthW(HWND hwnd);
WB_EXPORT intptr_t GetWindowLongPtr(HWND hwnd, int index);
WB_EXPORT intptr_t SetWindowLongPtr(HWND hwnd, int index, intptr_t value);  // the previous value
inline LONG GetWindowLong(HWND hwnd, int index) { return static_cast<LONG>(GetWindowLongPtr(hwnd, index)); }
inline LONG SetWindowLong(HWND hwnd, int index, LONG value) {
    return static_cast<LONG>(SetWindowLongPtr(hwnd, index, static_cast<uint32_t>(value)));
}

// Painting. Invalidating a window also invalidates its children under the rectangle, so the picture
// stays whole after the parent paints over them. BeginPaint sends WM_ERASEBKGND when asked and
// validates the window; its DC comes from the drawing half (null before it registers).
WB_EXPORT BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
WB_EXPORT BOOL ValidateRect(HWND hwnd, const RECT* rect);
WB_EXPORT BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase);
WB_EXPORT BOOL UpdateWindow(HWND hwnd);  // sends WM_PAINT now when the window needs painting
WB_EXPORT BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags);
WB_EXPORT HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
WB_EXPORT BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps);

// Activation of top-level windows.
WB_EXPORT HWND SetActiveWindow(HWND hwnd);
WB_EXPORT HWND GetActiveWindow();
WB_EXPORT BOOL SetForegroundWindow(HWND hwnd);
WB_EXPORT HWND GetForegroundWindow();

// Layered windows. The window's picture is the pushed premultiplied ARGB pixels; with a colour key,
// pixels of that colour are transparent; constant alpha scales everything. A fully transparent pixel
// lets the mouse through to the window beneath.
inline constexpr DWORD LWA_COLORKEY = 0x00000001;
inline constexpr DWORD LWA_ALPHA = 0x00000002;
inline constexpr DWORD ULW_COLORKEY = 0x00000001;
inline constexpr DWORD ULW_ALPHA = 0x00000002;
inline constexpr DWORD ULW_OPAQUE = 0x00000004;
WB_EXPORT BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF key, BYTE alpha, DWORD flags);
WB_EXPORT BOOL GetLayeredWindowAttributes(HWND hwnd, COLORREF* key, BYTE* alpha, DWORD* flags);

// Window properties: a named value kept with the window until removed or the window goes.
WB_EXPORT BOOL SetPropW(HWND hwnd, const wchar_t* name, void* value);
WB_EXPORT void* GetPropW(HWND hwnd, const wchar_t* name);  // null when absent
WB_EXPORT void* RemovePropW(HWND hwnd, const wchar_t* name);

inline constexpr DWORD WS_EX_LEFTSCROLLBAR = 0x00004000;

namespace osui {

// A picture in memory: premultiplied 0xAARRGGBB pixels, row after row.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;
    uint32_t At(int x, int y) const { return argb[static_cast<size_t>(y) * width + x]; }
};

// Pushes a picture to a layered window (moved and sized to `dst`/`size` when given), with constant
// alpha and flags as for UpdateLayeredWindow. The drawing half's UpdateLayeredWindow comes here.
WB_EXPORT BOOL UpdateLayeredWindowPixels(HWND hwnd, const POINT* dst, const SIZE* size, const Pixels& picture,
                                         POINT src, COLORREF key, BYTE constantAlpha, DWORD flags);
// What the window shows: its top-level backing image under the window, with a layered window's
// colour key and constant alpha applied (premultiplied). Empty for a dead handle.
WB_EXPORT Pixels GrabWindowPixels(HWND hwnd);
// The top-level windows, front first.
WB_EXPORT std::vector<HWND> TopLevelWindows();

// For tests of what the toolkit is asked to show: from `keep` on, each top-level keeps a copy of the
// parts its paint events showed (ShownPixelsForTests, the whole window's size), and every paint event
// adds the pixels it composed to one count (ComposedPixelsForTests).
WB_EXPORT void KeepShownPicturesForTests(bool keep);
WB_EXPORT Pixels ShownPixelsForTests(HWND hwnd);
WB_EXPORT uint64_t ComposedPixelsForTests();
// What the toolkit window's paint draws over its whole rectangle, painted anew (a layered window without
// compositor: its picture over what lay beneath it); empty for a window not shown. UI thread.
WB_EXPORT Pixels PaintedPixelsForTests(HWND hwnd);

}  // namespace osui

// The base of the component windows. Its window procedure dispatches the standard messages to the
// handler methods below; every handler's default passes the message on (Default()). Messages without
// a handler, user messages included, reach WindowProc, which a class overrides to catch them.
class WB_EXPORT CWnd {
public:
    CWnd();
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;
    HWND GetSafeHwnd() const { return m_hWnd; }
    static CWnd* FromHandle(HWND hwnd);  // the CWnd attached to a window, or null

    // Creates a window of the class "CWnd" (or `className`) attached to this object.
    virtual BOOL CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* text, DWORD style, const RECT& rect,
                          CWnd* parent, UINT id, void* param = nullptr);
    BOOL Create(const wchar_t* className, const wchar_t* text, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    virtual BOOL DestroyWindow();
    // Attaches to an existing window (a control) and routes its messages here first; Default() then
    // calls the window's previous procedure.
    BOOL SubclassWindow(HWND hwnd);
    HWND UnsubclassWindow();

    // Pre-dispatch hook of the message loops (modal loops and RunMessageLoop): TRUE swallows the message.
    virtual BOOL PreTranslateMessage(MSG* msg);
    virtual LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    // Called after the window is gone (WM_NCDESTROY), once no message of this object is being handled
    // any more: an object may delete itself here even when its window was destroyed from its handler.
    virtual void PostNcDestroy() {}

    // Convenience wrappers.
    CWnd* GetParent() const;
    LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL ShowWindow(int command) const;
    BOOL MoveWindow(int x, int y, int cx, int cy, BOOL repaint = TRUE) const;
    BOOL MoveWindow(const RECT& rect, BOOL repaint = TRUE) const;
    BOOL SetWindowPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags) const;
    void GetWindowRect(RECT* rect) const;
    void GetClientRect(RECT* rect) const;
    void ClientToScreen(POINT* pt) const;
    void ScreenToClient(POINT* pt) const;
    void Invalidate(BOOL erase = TRUE) const;
    void InvalidateRect(const RECT* rect, BOOL erase = TRUE) const;
    void UpdateWindow() const;
    BOOL IsWindowVisible() const;
    BOOL IsWindowEnabled() const;
    BOOL EnableWindow(BOOL enable = TRUE) const;
    void SetWindowText(const std::wstring& text) const;
    std::wstring GetWindowText() const;
    int GetDlgCtrlID() const;
    CWnd* GetDlgItem(int id) const;
    uintptr_t SetTimer(uintptr_t id, UINT elapseMs, TIMERPROC proc = nullptr) const;
    BOOL KillTimer(uintptr_t id) const;
    CWnd* SetCapture();
    CWnd* SetFocus();
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT swpFlags = 0) const;
    BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT swpFlags = 0) const;

protected:
    // Passes the message being handled to the previous procedure (DefWindowProc normally).
    LRESULT Default();

    virtual int OnCreate(CREATESTRUCTW* cs);
    virtual void OnDestroy();
    virtual void OnClose();
    virtual void OnPaint();
    virtual BOOL OnEraseBkgnd(HDC dc);
    virtual void OnLButtonDown(UINT flags, POINT pt);
    virtual void OnLButtonUp(UINT flags, POINT pt);
    virtual void OnLButtonDblClk(UINT flags, POINT pt);
    virtual void OnRButtonDown(UINT flags, POINT pt);
    virtual void OnRButtonUp(UINT flags, POINT pt);
    virtual void OnRButtonDblClk(UINT flags, POINT pt);
    virtual void OnMButtonDown(UINT flags, POINT pt);
    virtual void OnMButtonUp(UINT flags, POINT pt);
    virtual void OnMButtonDblClk(UINT flags, POINT pt);
    virtual void OnMouseMove(UINT flags, POINT pt);
    virtual void OnMouseHover(UINT flags, POINT pt);
    virtual void OnMouseLeave();
    virtual BOOL OnMouseWheel(UINT flags, short delta, POINT screenPt);
    virtual void OnKeyDown(UINT vk, UINT repeat, UINT flags);
    virtual void OnKeyUp(UINT vk, UINT repeat, UINT flags);
    virtual void OnChar(UINT ch, UINT repeat, UINT flags);
    virtual void OnTimer(uintptr_t id);
    virtual void OnSize(UINT type, int cx, int cy);
    virtual void OnMove(int x, int y);
    virtual void OnShowWindow(BOOL show, UINT status);
    virtual void OnActivate(UINT state, HWND other, BOOL minimized);
    virtual void OnSetFocus(HWND oldFocus);
    virtual void OnKillFocus(HWND newFocus);
    virtual void OnCaptureChanged(HWND newCapture);
    virtual LRESULT OnNcHitTest(POINT screenPt);
    virtual void OnGetMinMaxInfo(MINMAXINFO* info);
    virtual void OnEnterSizeMove();
    virtual void OnExitSizeMove();
    virtual void OnDrawItem(int id, struct DRAWITEMSTRUCT* dis);
    virtual void OnMeasureItem(int id, struct MEASUREITEMSTRUCT* mis);
    // WM_COMMAND and WM_NOTIFY from controls: TRUE when handled.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // A child's WM_NOTIFY reflected to the child's own object first (custom draw of a control that
    // draws itself): TRUE when the child handled it, with its answer in `result`.
    virtual BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);

    // Dispatches one message to the handlers; FALSE when no handler takes it.
    BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);

private:
    friend LRESULT CWndProc(HWND, UINT, WPARAM, LPARAM);
    friend struct CWndAccess;
    WNDPROC m_superProc = nullptr;
    MSG m_current{};
    LRESULT m_defaultResult = 0;
    int m_dispatchDepth = 0;     // messages of this object being handled (nested sends)
    bool m_ncDestroyed = false;  // WM_NCDESTROY came; PostNcDestroy runs when the outermost returns
};
