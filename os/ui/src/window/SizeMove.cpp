// Moving and sizing a window with the mouse: a press that the window's WM_NCHITTEST answers with the
// caption or a border code becomes WM_NCLBUTTONDOWN; its default handling starts a move or size
// (WM_SYSCOMMAND SC_MOVE / SC_SIZE), which follows the captured mouse until the button is released,
// between WM_ENTERSIZEMOVE and WM_EXITSIZEMOVE; a move sends WM_MOVING before each step and
// WM_NCLBUTTONUP (HTCAPTION) after its end. A size asks WM_GETMINMAXINFO for its tracking sizes first. No nested loop: the queue keeps running as usual.
#include "Internal.h"
#include "osui/Menus.h"

using namespace osui::detail;

namespace {

struct SizeMove {
    HWND hwnd = nullptr;
    int border = 0;  // 0 moves; WMSZ_* 1..8 size
    POINT anchor{};
    RECT start{};  // in the parent's client coordinates (screen for top-levels)
    SIZE minTrack{1, 1}, maxTrack{32767, 32767};  // from WM_GETMINMAXINFO at the start of a size
};
thread_local SizeMove t_sizeMove;

bool IsFrameHit(LRESULT hit) {
    return hit == HTCAPTION || (hit >= HTLEFT && hit <= HTBOTTOMRIGHT);
}

RECT RectInParent(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    if (HWND parent = (GetWindowLongPtr(hwnd, GWL_STYLE) & WS_CHILD) ? GetParent(hwnd) : nullptr)
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The rectangle for the cursor at `pt`: moved, or the borders of the size code followed.
RECT Followed(const SizeMove& s, POINT pt) {
    const int dx = pt.x - s.anchor.x, dy = pt.y - s.anchor.y;
    RECT r = s.start;
    if (s.border == 0) return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
    const int b = s.border;
    if (b == 1 || b == 4 || b == 7) r.left = std::min(r.left + dx, r.right - 1);
    if (b == 2 || b == 5 || b == 8) r.right = std::max(r.right + dx, r.left + 1);
    if (b == 3 || b == 4 || b == 5) r.top = std::min(r.top + dy, r.bottom - 1);
    if (b == 6 || b == 7 || b == 8) r.bottom = std::max(r.bottom + dy, r.top + 1);
    // The tracking sizes hold the moving borders back; the opposite ones stay.
    const LONG w = std::clamp(r.right - r.left, s.minTrack.cx, s.maxTrack.cx);
    const LONG h = std::clamp(r.bottom - r.top, s.minTrack.cy, s.maxTrack.cy);
    if (b == 1 || b == 4 || b == 7)
        r.left = r.right - w;
    else
        r.right = r.left + w;
    if (b == 3 || b == 4 || b == 5)
        r.top = r.bottom - h;
    else
        r.bottom = r.top + h;
    return r;
}

void EndSizeMove() {
    HWND hwnd = t_sizeMove.hwnd;
    t_sizeMove = SizeMove{};
    if (GetCapture() == hwnd) ReleaseCapture();
    SendMessage(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

}  // namespace

namespace osui::detail {

void BeginSizeMove(HWND hwnd, int border, POINT screen) {
    if (t_sizeMove.hwnd) return;
    SendMessage(hwnd, WM_ENTERSIZEMOVE, 0, 0);
    if (!IsWindow(hwnd)) return;
    t_sizeMove = SizeMove{hwnd, border, screen, RectInParent(hwnd)};
    if (border != 0) {
        // The window may narrow the sizes its borders can be dragged to.
        MINMAXINFO info{};
        info.ptMinTrackSize = POINT{1, 1};
        info.ptMaxTrackSize = POINT{32767, 32767};
        SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        t_sizeMove.minTrack = SIZE{std::max<LONG>(1, info.ptMinTrackSize.x), std::max<LONG>(1, info.ptMinTrackSize.y)};
        t_sizeMove.maxTrack = SIZE{std::max(t_sizeMove.minTrack.cx, info.ptMaxTrackSize.x),
                                   std::max(t_sizeMove.minTrack.cy, info.ptMaxTrackSize.y)};
    }
    SetCapture(hwnd);
}

bool RouteSizeMove(const MSG& msg) {
    if (t_sizeMove.hwnd) {
        if (!IsWindow(t_sizeMove.hwnd)) {
            t_sizeMove = SizeMove{};
            return false;
        }
        if (msg.message == WM_MOUSEMOVE) {
            RECT r = Followed(t_sizeMove, msg.pt);
            if (t_sizeMove.border == 0) SendMessage(t_sizeMove.hwnd, WM_MOVING, 0, reinterpret_cast<LPARAM>(&r));
            if (!IsWindow(t_sizeMove.hwnd)) return true;
            SetWindowPos(t_sizeMove.hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                         SWP_NOZORDER | SWP_NOACTIVATE | (t_sizeMove.border == 0 ? SWP_NOSIZE : 0));
            return true;
        }
        if (msg.message == WM_LBUTTONUP) {
            const HWND moved = t_sizeMove.hwnd;
            const bool wasMove = t_sizeMove.border == 0;
            EndSizeMove();
            // The release that ends a move by the caption is told as a non-client release.
            if (wasMove && IsWindow(moved)) SendMessage(moved, WM_NCLBUTTONUP, HTCAPTION, MAKELPARAM(msg.pt.x, msg.pt.y));
            return true;
        }
        return false;
    }
    if (msg.message != WM_LBUTTONDOWN) return false;
    const LPARAM screen = MAKELPARAM(msg.pt.x, msg.pt.y);
    const LRESULT hit = SendMessage(msg.hwnd, WM_NCHITTEST, 0, screen);
    if (!IsFrameHit(hit)) return false;
    SendMessage(msg.hwnd, WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit), screen);
    return true;
}

LRESULT DefaultFrameCommand(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCLBUTTONDOWN) {
        const auto hit = static_cast<LRESULT>(wp);
        if (DefaultBarPress(hwnd, hit, lp)) return 0;
        if (hit == HTMENU) PressMenuBar(hwnd, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
        if (hit == HTCAPTION) SendMessage(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lp);
        if (hit >= HTLEFT && hit <= HTBOTTOMRIGHT)
            SendMessage(hwnd, WM_SYSCOMMAND, SC_SIZE | static_cast<WPARAM>(hit - HTLEFT + 1), lp);
        return 0;
    }
    // WM_SYSCOMMAND
    const WPARAM command = wp & 0xFFF0;
    if (command == SC_CLOSE) return SendMessage(hwnd, WM_CLOSE, 0, 0), 0;
    if (command == SC_KEYMENU && lp == ' ') return OpenSystemMenu(hwnd), 0;
    if (command == SC_MOVE || command == SC_SIZE) {
        POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        if (lp == 0) GetCursorPos(&pt);
        BeginSizeMove(hwnd, command == SC_SIZE ? static_cast<int>(wp & 0x0F) : 0, pt);
    }
    return 0;
}

}  // namespace osui::detail
