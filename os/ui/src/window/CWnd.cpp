// CWnd: the window procedure that dispatches messages to handler methods, and the default window
// procedure.
#include <cstring>

#include "Internal.h"
#include "osui/App.h"
#include "osui/Controls.h"
#include "osui/Input.h"

using namespace osui::detail;

namespace {
// Carries the object from CreateEx to AttachCreatingObject while its window is being made. It is
// per thread, so windows created on different threads at once cannot pick up each other's object.
thread_local CWnd* t_creating = nullptr;

// The coordinates are signed 16-bit halves: 0xFFFF is read as -1, which matters for points left of
// or above the origin.
POINT PointOf(LPARAM lp) { return POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}; }
}  // namespace

// Entry point for windows bound to a CWnd: it finds the object by handle and runs its WindowProc.
// A window without an object gets the default procedure.
LRESULT CWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    WindowPtr w = Find(hwnd);
    CWnd* obj = w ? w->object : nullptr;
    if (!obj) return DefWindowProc(hwnd, msg, wParam, lParam);
    // Handlers can send further messages to the same window. Saving and restoring m_current lets
    // the outer handler still call Default for its own message afterwards.
    MSG saved = obj->m_current;
    obj->m_current = MSG{hwnd, msg, wParam, lParam, 0, {}};
    ++obj->m_dispatchDepth;
    LRESULT r = obj->WindowProc(msg, wParam, lParam);
    obj->m_current = saved;
    // The link is cut only after WindowProc has run, so handlers of this last message still see a
    // valid m_hWnd.
    if (msg == WM_NCDESTROY) {
        {
            std::lock_guard lock(TableLock());
            w->object = nullptr;
        }
        obj->m_hWnd = nullptr;
        obj->m_ncDestroyed = true;
    }
    // PostNcDestroy may delete the object: it waits until no message of the object is being handled
    // (a window destroyed from its own WM_CLOSE handler is still inside that handler here).
    if (--obj->m_dispatchDepth == 0 && obj->m_ncDestroyed) {
        // Cleared first, because the object may no longer exist once PostNcDestroy returns.
        // Nothing after that call touches obj; the result is held in a local.
        obj->m_ncDestroyed = false;
        obj->PostNcDestroy();
    }
    return r;
}

// Gives the free functions here one place to bind an object and a window to each other.
struct CWndAccess {
    static void Attach(CWnd* obj, const WindowPtr& w) {
        obj->m_hWnd = w->handle;
        // The window's earlier procedure is kept so that Default can pass messages on to it, as a
        // control class needs. CWndProc and DefWindowProc are stored as null: calling CWndProc
        // from Default would come straight back to this object, and null already leads to
        // DefWindowProc.
        obj->m_superProc = w->proc == CWndProc || w->proc == DefWindowProc ? nullptr : w->proc;
        w->object = obj;
        w->proc = CWndProc;
    }
};

namespace osui::detail {
// Binds the waiting object while CreateWindowExW is still running, so messages sent later in the
// creation already reach its handlers.
void AttachCreatingObject(const WindowPtr& w) {
    if (!t_creating) return;
    CWndAccess::Attach(t_creating, w);
    // Cleared at the first window, so a child that a creation handler makes with plain
    // CreateWindowExW does not take over the parent's object.
    t_creating = nullptr;
}
}  // namespace osui::detail

namespace osui::detail {
void RegisterCWndClass() {
    // Windows of this class made without an object behave as plain windows.
    WNDCLASSW wc{CS_DBLCLKS, DefWindowProc, nullptr, 0xFFFFFF, L"CWnd"};
    RegisterClassW(&wc);
}
}  // namespace osui::detail

CWnd::CWnd() = default;

CWnd::~CWnd() {
    if (m_hWnd && IsWindow(m_hWnd)) {
        // A window outliving its object would dispatch into freed memory: detach it first.
        if (WindowPtr w = Find(m_hWnd)) {
            std::lock_guard lock(TableLock());
            w->object = nullptr;
            w->proc = m_superProc;
        }
        ::DestroyWindow(m_hWnd);
    }
}

// Gives null both for an unknown handle and for a window that has no CWnd; no temporary object is
// made, so callers have to check.
CWnd* CWnd::FromHandle(HWND hwnd) {
    WindowPtr w = Find(hwnd);
    return w ? w->object : nullptr;
}

// Makes the window for this object and fails if it already has one. The rectangle holds corners
// while CreateWindowExW wants a size: {10, 20, 110, 70} becomes position 10, 20 and size 100 by
// 50. A null class name selects the plain "CWnd" class.
BOOL CWnd::CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* text, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id, void* param) {
    if (m_hWnd) return FALSE;
    t_creating = this;
    HWND h = CreateWindowExW(exStyle, className ? className : L"CWnd", text, style, rect.left, rect.top,
                             rect.right - rect.left, rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr, id,
                             param);
    // Covers a creation that failed before the object was bound; otherwise the next window made on
    // this thread would receive it.
    t_creating = nullptr;
    return h ? TRUE : FALSE;
}

// WS_CHILD is added whatever the caller passes; use CreateEx for a window without it.
BOOL CWnd::Create(const wchar_t* className, const wchar_t* text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateEx(0, className, text, style | WS_CHILD, rect, parent, id);
}

BOOL CWnd::DestroyWindow() { return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE; }

// Takes over an existing window. It refuses an unknown handle, an object that already has a window
// and a window that already has an object, so the binding stays one to one.
BOOL CWnd::SubclassWindow(HWND hwnd) {
    WindowPtr w = Find(hwnd);
    if (!w || m_hWnd || w->object) return FALSE;
    std::lock_guard lock(TableLock());
    CWndAccess::Attach(this, w);
    return TRUE;
}

// Undoes SubclassWindow and leaves the window alive under its former procedure. The handle is
// returned because the object forgets it here; it is null if there was none.
HWND CWnd::UnsubclassWindow() {
    WindowPtr w = Find(m_hWnd);
    HWND h = m_hWnd;
    if (w) {
        std::lock_guard lock(TableLock());
        w->object = nullptr;
        // A null m_superProc is how Attach records that there was no other procedure to go back
        // to.
        w->proc = m_superProc ? m_superProc : DefWindowProc;
    }
    m_hWnd = nullptr;
    m_superProc = nullptr;
    return h;
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

// Offers the message to OnWndMsg first and falls back to the default procedure when that returns
// FALSE. An override can pass on the messages it does not want by calling this.
LRESULT CWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT r = 0;
    if (!OnWndMsg(msg, wParam, lParam, &r)) {
        MSG saved = m_current;
        // Default takes its message from m_current, not from parameters. It is set again here
        // because an override may have called WindowProc with values other than the ones CWndProc
        // recorded.
        m_current = MSG{m_hWnd, msg, wParam, lParam, 0, {}};
        r = Default();
        m_current = saved;
    }
    return r;
}

// Replays the current message as it arrived, so changes a handler makes to its own arguments have
// no effect here. The result is also stored, which is how handlers returning void still deliver
// it.
LRESULT CWnd::Default() {
    const MSG& m = m_current;
    m_defaultResult = m_superProc ? CallWindowProc(m_superProc, m.hwnd, m.message, m.wParam, m.lParam)
                                  : DefWindowProc(m.hwnd, m.message, m.wParam, m.lParam);
    return m_defaultResult;
}

// Unpacks the message and calls the matching handler. TRUE means *result is final, FALSE asks
// WindowProc to run the default procedure. Handlers with a return value set *result directly; the
// void ones break out of the switch and take the result stored by Default.
BOOL CWnd::OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    // A void handler that does not call Default therefore answers 0.
    m_defaultResult = 0;
    auto flags = static_cast<UINT>(wp);
    switch (msg) {
        case WM_CREATE: *result = OnCreate(reinterpret_cast<CREATESTRUCTW*>(lp)); return TRUE;
        case WM_DESTROY: OnDestroy(); break;
        case WM_CLOSE: OnClose(); break;
        case WM_PAINT: OnPaint(); break;
        case WM_ERASEBKGND: *result = OnEraseBkgnd(reinterpret_cast<HDC>(wp)); return TRUE;
        case WM_LBUTTONDOWN: OnLButtonDown(flags, PointOf(lp)); break;
        case WM_LBUTTONUP: OnLButtonUp(flags, PointOf(lp)); break;
        case WM_LBUTTONDBLCLK: OnLButtonDblClk(flags, PointOf(lp)); break;
        case WM_RBUTTONDOWN: OnRButtonDown(flags, PointOf(lp)); break;
        case WM_RBUTTONUP: OnRButtonUp(flags, PointOf(lp)); break;
        case WM_RBUTTONDBLCLK: OnRButtonDblClk(flags, PointOf(lp)); break;
        case WM_MBUTTONDOWN: OnMButtonDown(flags, PointOf(lp)); break;
        case WM_MBUTTONUP: OnMButtonUp(flags, PointOf(lp)); break;
        case WM_MBUTTONDBLCLK: OnMButtonDblClk(flags, PointOf(lp)); break;
        case WM_MOUSEMOVE: OnMouseMove(flags, PointOf(lp)); break;
        case WM_MOUSEHOVER: OnMouseHover(flags, PointOf(lp)); break;
        case WM_MOUSELEAVE: OnMouseLeave(); break;
        case WM_MOUSEWHEEL:
            *result = OnMouseWheel(LOWORD(wp), static_cast<short>(GET_WHEEL_DELTA_WPARAM(wp)), PointOf(lp));
            return TRUE;
        // The low word of lParam is the repeat count and the high word the key flags; the cast to
        // unsigned keeps the sign out of the split.
        case WM_KEYDOWN: OnKeyDown(flags, LOWORD(static_cast<uintptr_t>(lp)), HIWORD(static_cast<uintptr_t>(lp))); break;
        case WM_KEYUP: OnKeyUp(flags, LOWORD(static_cast<uintptr_t>(lp)), HIWORD(static_cast<uintptr_t>(lp))); break;
        case WM_CHAR: OnChar(flags, LOWORD(static_cast<uintptr_t>(lp)), HIWORD(static_cast<uintptr_t>(lp))); break;
        case WM_TIMER: OnTimer(wp); break;
        case WM_SIZE: OnSize(flags, GET_X_LPARAM(lp), GET_Y_LPARAM(lp)); break;
        case WM_MOVE: OnMove(GET_X_LPARAM(lp), GET_Y_LPARAM(lp)); break;
        case WM_SHOWWINDOW: OnShowWindow(static_cast<BOOL>(wp), static_cast<UINT>(lp)); break;
        // The low word tells how the window is being activated, the high word whether it is
        // minimized.
        case WM_ACTIVATE: OnActivate(LOWORD(wp), reinterpret_cast<HWND>(lp), HIWORD(wp)); break;
        case WM_SETFOCUS: OnSetFocus(reinterpret_cast<HWND>(wp)); break;
        case WM_KILLFOCUS: OnKillFocus(reinterpret_cast<HWND>(wp)); break;
        case WM_CAPTURECHANGED: OnCaptureChanged(reinterpret_cast<HWND>(lp)); break;
        case WM_NCHITTEST: *result = OnNcHitTest(PointOf(lp)); return TRUE;
        case WM_GETMINMAXINFO: OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lp)); break;
        case WM_ENTERSIZEMOVE: OnEnterSizeMove(); break;
        case WM_EXITSIZEMOVE: OnExitSizeMove(); break;
        // A control gets the chance to draw itself before its parent does: a CButton through
        // DrawItem, other children through OnChildNotify. The parent's OnDrawItem runs only if
        // neither took it.
        case WM_DRAWITEM: {
            auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
            if (dis->CtlType == ODT_BUTTON)
                if (auto* button = dynamic_cast<CButton*>(FromHandle(dis->hwndItem))) {
                    button->DrawItem(dis);
                    *result = TRUE;
                    return TRUE;
                }
            // The comparison with this keeps a window from being asked as its own child when the
            // item handle is its own.
            if (CWnd* child = FromHandle(dis->hwndItem); child && child != this && child->OnChildNotify(msg, wp, lp, result))
                return TRUE;
            OnDrawItem(static_cast<int>(wp), dis);
            break;
        }
        case WM_MEASUREITEM: {
            auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
            // This structure carries no window handle, unlike the one for drawing, so the child is
            // found by its control id. A control without a CWnd goes to OnMeasureItem.
            if (CWnd* child = FromHandle(::GetDlgItem(m_hWnd, static_cast<int>(mis->CtlID)));
                child && child != this && child->OnChildNotify(msg, wp, lp, result))
                return TRUE;
            OnMeasureItem(static_cast<int>(wp), mis);
            break;
        }
        case WM_COMMAND:
            // OnCommand reports whether it took the command. On FALSE, WindowProc still hands the
            // message to the default procedure, which matters for a subclassed control with its
            // own handling.
            if (OnCommand(wp, lp)) {
                *result = 0;
                return TRUE;
            }
            return FALSE;
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lp);
            // The sending control may answer its own notification first; the parent's OnNotify
            // sees what the child declined. A null header goes straight to OnNotify.
            if (CWnd* child = header ? FromHandle(header->hwndFrom) : nullptr)
                if (child != this && child->OnChildNotify(msg, wp, lp, result)) return TRUE;
            return OnNotify(wp, lp, result);
        }
        default: return FALSE;
    }
    *result = m_defaultResult;
    return TRUE;
}

// These base handlers call Default, which works from m_current and so needs none of their
// arguments. An override that leaves out the base call suppresses the default action: an OnClose
// without it keeps the window open.
int CWnd::OnCreate(CREATESTRUCTW*) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(HDC) { return static_cast<BOOL>(Default()); }
void CWnd::OnLButtonDown(UINT, POINT) { Default(); }
void CWnd::OnLButtonUp(UINT, POINT) { Default(); }
void CWnd::OnLButtonDblClk(UINT, POINT) { Default(); }
void CWnd::OnRButtonDown(UINT, POINT) { Default(); }
void CWnd::OnRButtonUp(UINT, POINT) { Default(); }
void CWnd::OnRButtonDblClk(UINT, POINT) { Default(); }
void CWnd::OnMButtonDown(UINT, POINT) { Default(); }
void CWnd::OnMButtonUp(UINT, POINT) { Default(); }
void CWnd::OnMButtonDblClk(UINT, POINT) { Default(); }
void CWnd::OnMouseMove(UINT, POINT) { Default(); }
void CWnd::OnMouseHover(UINT, POINT) { Default(); }
void CWnd::OnMouseLeave() { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, POINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnTimer(uintptr_t) { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnActivate(UINT, HWND, BOOL) { Default(); }
void CWnd::OnSetFocus(HWND) { Default(); }
void CWnd::OnKillFocus(HWND) { Default(); }
void CWnd::OnCaptureChanged(HWND) { Default(); }
LRESULT CWnd::OnNcHitTest(POINT) { return Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnEnterSizeMove() { Default(); }
void CWnd::OnExitSizeMove() { Default(); }
void CWnd::OnDrawItem(int, DRAWITEMSTRUCT*) { Default(); }
void CWnd::OnMeasureItem(int, MEASUREITEMSTRUCT*) { Default(); }
// FALSE here and in the next two means not handled, which lets the message go on to the parent's
// handler or the default procedure.
BOOL CWnd::OnCommand(WPARAM, LPARAM) { return FALSE; }
BOOL CWnd::OnNotify(WPARAM, LPARAM, LRESULT*) { return FALSE; }
BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }

// Null if there is no parent, but also if the parent window has no CWnd bound to it.
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
// The wrappers below share their names with the global functions, so the leading :: is needed;
// without it they would look up the member instead.
LRESULT CWnd::SendMessage(UINT msg, WPARAM wp, LPARAM lp) const { return ::SendMessage(m_hWnd, msg, wp, lp); }
BOOL CWnd::PostMessage(UINT msg, WPARAM wp, LPARAM lp) const { return ::PostMessage(m_hWnd, msg, wp, lp); }
BOOL CWnd::ShowWindow(int command) const { return ::ShowWindow(m_hWnd, command); }
BOOL CWnd::MoveWindow(int x, int y, int cx, int cy, BOOL repaint) const {
    return ::MoveWindow(m_hWnd, x, y, cx, cy, repaint);
}
BOOL CWnd::MoveWindow(const RECT& r, BOOL repaint) const {
    return ::MoveWindow(m_hWnd, r.left, r.top, r.right - r.left, r.bottom - r.top, repaint);
}
BOOL CWnd::SetWindowPos(HWND after, int x, int y, int cx, int cy, UINT flags) const {
    return ::SetWindowPos(m_hWnd, after, x, y, cx, cy, flags);
}
void CWnd::GetWindowRect(RECT* r) const { ::GetWindowRect(m_hWnd, r); }
void CWnd::GetClientRect(RECT* r) const { ::GetClientRect(m_hWnd, r); }
void CWnd::ClientToScreen(POINT* p) const { ::ClientToScreen(m_hWnd, p); }
void CWnd::ScreenToClient(POINT* p) const { ::ScreenToClient(m_hWnd, p); }
void CWnd::Invalidate(BOOL erase) const { ::InvalidateRect(m_hWnd, nullptr, erase); }
void CWnd::InvalidateRect(const RECT* r, BOOL erase) const { ::InvalidateRect(m_hWnd, r, erase); }
void CWnd::UpdateWindow() const { ::UpdateWindow(m_hWnd); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL enable) const { return ::EnableWindow(m_hWnd, enable); }
void CWnd::SetWindowText(const std::wstring& text) const { ::SetWindowTextW(m_hWnd, text.c_str()); }
std::wstring CWnd::GetWindowText() const {
    int n = ::GetWindowTextLengthW(m_hWnd);
    // The extra place is for the terminator that GetWindowTextW writes. The string is then cut to
    // the count actually copied, which may be less than the length asked for before.
    std::wstring s(static_cast<size_t>(n) + 1, L'\0');
    s.resize(static_cast<size_t>(::GetWindowTextW(m_hWnd, s.data(), n + 1)));
    return s;
}
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
uintptr_t CWnd::SetTimer(uintptr_t id, UINT ms, TIMERPROC proc) const { return ::SetTimer(m_hWnd, id, ms, proc); }
BOOL CWnd::KillTimer(uintptr_t id) const { return ::KillTimer(m_hWnd, id); }
// Returns the object of the window that held the capture before, or null if that window has none.
// SetFocus does the same for the focus.
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
DWORD CWnd::GetStyle() const { return static_cast<DWORD>(GetWindowLongPtr(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(GetWindowLongPtr(m_hWnd, GWL_EXSTYLE)); }
// Bits are removed before others are added, so a bit named in both ends up set: style 6 with
// remove 2 and add 1 gives 5. TRUE is returned even when nothing changed.
BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT swp) const {
    DWORD s = GetStyle();
    SetWindowLongPtr(m_hWnd, GWL_STYLE, static_cast<intptr_t>((s & ~remove) | add));
    // The zeros for position and size are ignored because of SWP_NOMOVE and SWP_NOSIZE; the call
    // is there for the caller's own flags, such as SWP_FRAMECHANGED.
    if (swp) ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, swp | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}
BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT swp) const {
    DWORD s = GetExStyle();
    SetWindowLongPtr(m_hWnd, GWL_EXSTYLE, static_cast<intptr_t>((s & ~remove) | add));
    if (swp) ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, swp | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

// A null procedure stands for the default one, so callers can pass on a stored procedure without
// checking it.
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    return proc ? proc(hwnd, msg, wp, lp) : DefWindowProc(hwnd, msg, wp, lp);
}

// Supplies the standard behaviour for messages nobody handled. An unknown window and a message not
// listed here both answer 0.
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    WindowPtr w = Find(hwnd);
    if (!w) return 0;
    switch (msg) {
        // Zero would mean that creation is refused, so this message cannot share the common answer
        // below.
        case WM_NCCREATE: return TRUE;
        // The empty BeginPaint and EndPaint pair marks the area as painted; by the Win32 rules an
        // area left invalid keeps bringing WM_PAINT back.
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(hwnd, &ps);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_ERASEBKGND: {
            QRegion region;
            {
                std::lock_guard lock(TableLock());
                // A pushed layered picture is what the window shows: showing or invalidating it erases nothing.
                if (w->picturePushed) return 1;
                // Outside a paint cycle there is no update region, and the whole window is filled,
                // from 0, 0 to its width and height. The region is worked out under the lock, and
                // the filling happens after it is released.
                region = w->painting.isEmpty() ? QRegion(0, 0, w->Width(), w->Height()) : w->painting;
            }
            FillBackground(w, region);
            return 1;
        }
        // The default answer to a close request destroys the window, so a handler that wants to
        // ask first must hold back the call to Default.
        case WM_CLOSE: DestroyWindow(hwnd); return 0;
        case WM_KEYDOWN: {
            // Alt+Space: the system menu of the window's top-level window, when it has one.
            if (wp != VK_SPACE || !(GetKeyState(VK_MENU) & 0x8000)) return 0;
            const HWND top = GetAncestorTopLevel(hwnd);
            // The space passed with SC_KEYMENU names the system menu, as opposed to a letter that
            // would pick an entry in the menu bar.
            if (GetWindowLongPtr(top, GWL_STYLE) & WS_SYSMENU) SendMessage(top, WM_SYSCOMMAND, SC_KEYMENU, ' ');
            return 0;
        }
        case WM_SETTEXT: {
            {
                std::lock_guard lock(TableLock());
                // A null pointer clears the title, as an empty string does.
                w->text = lp ? reinterpret_cast<const wchar_t*>(lp) : L"";
            }
            SyncNative(w);
            return TRUE;
        }
        case WM_GETTEXT: {
            auto* buffer = reinterpret_cast<wchar_t*>(lp);
            auto capacity = static_cast<size_t>(wp);
            if (!buffer || capacity == 0) return 0;
            std::lock_guard lock(TableLock());
            // The capacity includes the terminator: with room for 5, "Settings" is stored as
            // "Sett" and the result is 4, the characters copied without the terminator.
            size_t n = std::min(capacity - 1, w->text.size());
            std::wmemcpy(buffer, w->text.data(), n);
            buffer[n] = L'\0';
            return static_cast<LRESULT>(n);
        }
        case WM_GETTEXTLENGTH: {
            std::lock_guard lock(TableLock());
            // The terminator is not counted, so a caller has to allocate one character more, as
            // CWnd::GetWindowText does.
            return static_cast<LRESULT>(w->text.size());
        }
        case WM_NCHITTEST:
        case WM_NCCALCSIZE:
        case WM_NCPAINT: return DefaultNonClient(hwnd, msg, wp, lp);
        case WM_NCLBUTTONDOWN:
        case WM_SYSCOMMAND: return DefaultFrameCommand(hwnd, msg, wp, lp);
        case WM_MOUSEWHEEL:
            // An unhandled wheel goes on to the parent.
            return w->IsChild() ? SendMessage(w->parent, msg, wp, lp) : 0;
        case WM_MOUSEACTIVATE:
            // A child's parent answers first, as the platform's default procedure asks it.
            if (w->IsChild())
                if (LRESULT parent = SendMessage(w->parent, msg, wp, lp)) return parent;
            // Reached by a top-level window, or by a child whose parent answered 0.
            return MA_ACTIVATE;
        case WM_SETCURSOR:
            // A class without a cursor leaves the current one in place.
            if (w->klass && w->klass->cursor) SetCursor(w->klass->cursor);
            return 0;
        default: return 0;
    }
}
