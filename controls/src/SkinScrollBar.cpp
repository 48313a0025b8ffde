// The skinned scroll bar: the record, its non-client procedure, the drawing from the skin bitmap's
// cells, the eight detours and their counted registration.
#include "oscore/LastError.h"
#include "widgetry/SkinScrollBar.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <mutex>
#include <type_traits>

#include "osui/Controls.h"
#include "osui/Gdi.h"
#include "osui/Input.h"
#include "osui/Screens.h"

namespace {

constexpr int kCell = 19;
constexpr int kMinThumb = 10;
constexpr UINT kFrameChange = SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE;
constexpr DWORD kBars = WS_HSCROLL | WS_VSCROLL;

DWORD StyleOf(HWND h) {
    return static_cast<DWORD>(GetWindowLongPtr(h, GWL_STYLE));
}
void FrameChange(HWND h) {
    SetWindowPos(h, nullptr, 0, 0, 0, 0, kFrameChange);
}
DWORD BarBit(int bar) {
    return bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
}
UINT BarMessage(int bar) {
    return bar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL;
}

// a * b / c rounded to nearest, as the platform's MulDiv; -1 for c = 0.
int MulDiv(int64_t a, int64_t b, int64_t c) {
    if (c == 0) return -1;
    const int64_t p = a * b;
    return static_cast<int>((p + (((p < 0) != (c < 0)) ? -c / 2 : c / 2)) / c);
}

bool Disabled(const SkinScrollBarState& s, int bar) {
    return ((s.arrowFlags >> (bar == SB_HORZ ? 0 : 2)) & 3) != 0;
}

RECT ClientOnScreen(HWND h) {
    RECT c{};
    GetClientRect(h, &c);
    MapWindowPoints(h, nullptr, reinterpret_cast<POINT*>(&c), 2);
    return c;
}

bool Inside(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}
bool IsEmpty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

RECT SizeBox(HWND h, const SkinScrollBarState& s) {
    if ((StyleOf(h) & kBars) != kBars) return {};
    const RECT c = ClientOnScreen(h);
    const int vx = s.leftScrollBar ? c.left - GetSystemMetrics(SM_CXVSCROLL) : c.right;
    return RECT{vx, c.bottom, vx + GetSystemMetrics(SM_CXVSCROLL), c.bottom + GetSystemMetrics(SM_CYHSCROLL)};
}

// The window DC's coordinates of a screen rectangle.
RECT InWindow(HWND h, RECT r) {
    RECT w{};
    GetWindowRect(h, &w);
    return RECT{r.left - w.left, r.top - w.top, r.right - w.left, r.bottom - w.top};
}

// Along the bar's axis: the coordinate of a point, and a rectangle's span.
int Along(int bar, POINT p) {
    return bar == SB_HORZ ? p.x : p.y;
}

int PartState(const SkinScrollBarState& s, int bar, int part) {
    if (Disabled(s, bar)) return SKIN_STATE_DISABLED;
    const bool hot = s.hotPart == part && s.hotBar == bar;
    if (!s.pressed) return hot ? SKIN_STATE_HOVER : SKIN_STATE_NORMAL;
    return hot ? SKIN_STATE_PRESSED : SKIN_STATE_NORMAL;
}

// The skin row of a bar in a state (disabled draws normal).
int Row(int bar, int state) {
    return (bar == SB_HORZ ? 3 : 0) + (state == SKIN_STATE_DISABLED ? 0 : state - 1);
}

// A piece of the bar at `to` (window DC coordinates) from the skin.
void CopyCell(HDC dc, HDC skin, const RECT& to, int sx, int sy) {
    BitBlt(dc, to.left, to.top, to.right - to.left, to.bottom - to.top, skin, sx, sy, SRCCOPY);
}

// The thumb composed in its own bitmap: caps, middle tiles every 8 px, gripper when longer than 24 px.
void DrawThumb(HDC dc, HDC skin, int bar, const RECT& to, int state) {
    const bool horizontal = bar == SB_HORZ;
    const int length = horizontal ? to.right - to.left : to.bottom - to.top;
    const int breadth = horizontal ? to.bottom - to.top : to.right - to.left;
    const int sx = 2 * kCell, sy = Row(bar, state) * kCell;
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP picture =
        CreateCompatibleBitmap(dc, horizontal ? length : breadth, horizontal ? breadth : length);
    HGDIOBJ old = SelectObject(memory, picture);
    RECT all{0, 0, horizontal ? length : breadth, horizontal ? breadth : length};
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(memory, &all, white);
    DeleteObject(white);
    // (offset along the thumb, source offset in the cell, pixels)
    auto piece = [&](int at, int from, int count, int cellX) {
        if (horizontal)
            BitBlt(memory, at, 0, count, breadth, skin, cellX + from, sy, SRCCOPY);
        else
            BitBlt(memory, 0, at, breadth, count, skin, cellX, sy + from, SRCCOPY);
    };
    for (int at = 4; at < length - 4; at += 8) piece(at, 4, std::min(8, length - 4 - at), sx);
    piece(0, 0, std::min(4, length), sx);
    if (length > 4) piece(length - 4, 12, 4, sx);
    if (length > 24) piece((length - 16) / 2, 0, 16, 3 * kCell);
    BitBlt(dc, to.left, to.top, all.right, all.bottom, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteObject(picture);
    DeleteDC(memory);
}

void PaintBar(HWND h, SkinScrollBarState& s, HDC dc, HDC skin, int bar) {
    const SkinBarGeometry g = SkinBarGeometryOf(h, bar);
    if (IsEmpty(g.bar)) return;
    const bool horizontal = bar == SB_HORZ;
    auto span = [&](int from, int to) {  // window-DC rectangle of a stretch of the bar's axis
        RECT r = g.bar;
        if (horizontal)
            r.left = from, r.right = to;
        else
            r.top = from, r.bottom = to;
        return InWindow(h, r);
    };
    const int barStart = horizontal ? g.bar.left : g.bar.top,
              barEnd = horizontal ? g.bar.right : g.bar.bottom;
    const RECT track = span(g.firstArrowEnd, g.secondArrowStart);
    SetStretchBltMode(dc, HALFTONE);
    StretchBlt(dc, track.left, track.top, track.right - track.left, track.bottom - track.top, skin, 4 * kCell,
               (horizontal ? 3 : 0) * kCell, 16, 16, SRCCOPY);
    CopyCell(dc, skin, span(barStart, g.firstArrowEnd), 0,
             Row(bar, PartState(s, bar, SKIN_PART_FIRST_ARROW)) * kCell);
    CopyCell(dc, skin, span(g.secondArrowStart, barEnd), kCell,
             Row(bar, PartState(s, bar, SKIN_PART_SECOND_ARROW)) * kCell);
    if (g.Thumb() <= 0 || g.Track() < g.Thumb() || Disabled(s, bar)) return;
    DrawThumb(dc, skin, bar, span(g.thumbStart, g.thumbEnd), PartState(s, bar, SKIN_PART_THUMB));
}

// Paints the size box and both bars through the window DC.
void PaintBars(HWND h, SkinScrollBarState& s, bool vertical = true, bool horizontal = true) {
    HDC dc = GetWindowDC(h);
    HDC skin = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(skin, s.skinBitmap);
    if (old) {
        const RECT box = SizeBox(h, s);
        if (!IsEmpty(box)) CopyCell(dc, skin, InWindow(h, box), 2 * kCell, 3 * kCell);
        if (vertical && (StyleOf(h) & WS_VSCROLL)) PaintBar(h, s, dc, skin, SB_VERT);
        if (horizontal && (StyleOf(h) & WS_HSCROLL)) PaintBar(h, s, dc, skin, SB_HORZ);
        SelectObject(skin, old);
    }
    DeleteDC(skin);
    ReleaseDC(h, dc);
}

void RepaintBar(HWND h, SkinScrollBarState& s, int bar) {
    PaintBars(h, s, bar == SB_VERT, bar == SB_HORZ);
}

// Calls the old procedure with the scroll styles taken away, so that it draws or sizes no bars of its own.
LRESULT WithoutScrollStyles(HWND h, SkinScrollBarState& s, UINT msg, WPARAM wp, LPARAM lp) {
    const DWORD style = StyleOf(h);
    if (!(style & kBars)) return CallWindowProc(s.oldWndProc, h, msg, wp, lp);
    s.inStyleChange = TRUE;
    SetWindowLongPtr(h, GWL_STYLE, style & ~kBars);
    const LRESULT r = CallWindowProc(s.oldWndProc, h, msg, wp, lp);
    SetWindowLongPtr(h, GWL_STYLE, style);
    s.inStyleChange = FALSE;
    return r;
}

// The part under a screen point on either bar: (bar, part); part 0 when none.
std::pair<int, int> PartAt(HWND h, POINT p) {
    for (int bar : {SB_VERT, SB_HORZ})
        if (Inside(SkinBarGeometryOf(h, bar).bar, p)) return {bar, SkinBarHitTest(h, bar, p)};
    return {0, 0};
}

void SetHot(HWND h, SkinScrollBarState& s, int bar, int part) {
    const int oldBar = s.hotBar;
    const bool changed = s.hotBar != bar || s.hotPart != part;
    s.hotBar = bar, s.hotPart = part;
    if (!changed) return;
    RepaintBar(h, s, oldBar);
    if (bar != oldBar) RepaintBar(h, s, bar);
}

void Send(HWND h, int bar, int code, int pos = 0) {
    SendMessage(h, BarMessage(bar), MAKEWPARAM(code, pos), 0);
}

LRESULT OnNcLButtonDown(HWND h, SkinScrollBarState& s, WPARAM hit, LPARAM lp) {
    const POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    const int bar = hit == HTHSCROLL ? SB_HORZ : SB_VERT;
    const int part = SkinBarHitTest(h, bar, p);
    s.hotBar = bar, s.hotPart = part;
    if (part == SKIN_PART_NONE) return 0;
    if (part == SKIN_PART_THUMB) {
        SCROLLINFO& si = s.Bar(bar);
        si.nTrackPos = si.nPos;
        s.dragPos = si.nPos;
        s.dragOffset = Along(bar, p) - SkinBarGeometryOf(h, bar).thumbStart;
    } else {
        static constexpr int kCodes[] = {0, SB_LINEUP, SB_LINEDOWN, 0, SB_PAGEUP, SB_PAGEDOWN};
        s.repeatMessage = MAKELPARAM(BarMessage(bar), kCodes[part]);
        Send(h, bar, kCodes[part]);
        SetTimer(h, kScrollDelayTimer, 300, nullptr);
    }
    s.pressedPart = part, s.pressedBar = bar, s.pressed = TRUE;
    RepaintBar(h, s, bar);
    SetCapture(h);
    return 0;
}

LRESULT OnPressedMove(HWND h, SkinScrollBarState& s) {
    const DWORD at = GetMessagePos();
    const POINT p{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    const int bar = s.pressedBar;
    if (s.pressedPart == SKIN_PART_THUMB) {
        const SkinBarGeometry g = SkinBarGeometryOf(h, bar);
        const SCROLLINFO& si = s.Bar(bar);
        const int room = g.Track() - g.Thumb();
        const unsigned range = unsigned(si.nMax) - unsigned(si.nMin);
        const int moved = std::min(room, std::max(0, Along(bar, p) - s.dragOffset - g.firstArrowEnd));
        const int pos = range >= 0x7FFFFFFFu || room <= 0
                            ? 0
                            : si.nMin + MulDiv(moved, int64_t(range) - si.nPage + 1, room);
        if (pos != si.nPos) {
            s.Bar(bar).nTrackPos = pos;
            s.dragPos = pos;
            Send(h, bar, SB_THUMBTRACK, pos);
        }
        return 0;
    }
    auto [overBar, part] = PartAt(h, p);
    if (part == SKIN_PART_NONE || !Inside(SkinBarGeometryOf(h, overBar).bar, p)) {
        SetHot(h, s, bar, SKIN_PART_NONE);
    } else if (overBar == bar && part == s.pressedPart) {
        SetHot(h, s, bar, part);
    } else {
        SetHot(h, s, bar, SKIN_PART_NONE);
    }
    return 0;
}

LRESULT OnPressedRelease(HWND h, SkinScrollBarState& s, LPARAM lp) {
    ReleaseCapture();
    const int bar = s.pressedBar;
    if (s.pressedPart == SKIN_PART_THUMB) {
        Send(h, bar, SB_THUMBPOSITION, s.dragPos);
        Send(h, bar, SB_ENDSCROLL);
        POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        ClientToScreen(h, &p);
        auto [overBar, part] = PartAt(h, p);
        s.hotBar = overBar, s.hotPart = part;
    } else {
        KillTimer(h, kScrollDelayTimer);
        KillTimer(h, kScrollRepeatTimer);
        Send(h, bar, SB_ENDSCROLL);
    }
    s.dragOffset = 0, s.repeatMessage = 0, s.pressedPart = 0, s.pressed = FALSE, s.dragPos = 0;
    RepaintBar(h, s, bar);
    return 0;
}

LRESULT OnTimer(HWND h, SkinScrollBarState& s, UINT msg, WPARAM id, LPARAM lp) {
    if (id == kScrollDelayTimer) {
        KillTimer(h, kScrollDelayTimer);
        SetTimer(h, kScrollRepeatTimer, 40, nullptr);
        return 0;
    }
    if (id != kScrollRepeatTimer) return CallWindowProc(s.oldWndProc, h, msg, id, lp);
    if (!s.pressedPart) {
        KillTimer(h, kScrollRepeatTimer);
        return 0;
    }
    if (s.pressedPart == s.hotPart && s.pressedBar == s.hotBar)
        SendMessage(h, LOWORD(s.repeatMessage), MAKEWPARAM(HIWORD(s.repeatMessage), 0), 0);
    return 0;
}

LRESULT OnNcCalcSize(HWND h, SkinScrollBarState& s, UINT msg, WPARAM wp, LPARAM lp) {
    const LRESULT r = WithoutScrollStyles(h, s, msg, wp, lp);
    auto* rect = reinterpret_cast<RECT*>(lp);
    const DWORD style = StyleOf(h);
    if ((style & WS_HSCROLL) && rect->bottom - rect->top > GetSystemMetrics(SM_CYHSCROLL))
        rect->bottom -= GetSystemMetrics(SM_CYHSCROLL);
    if ((style & WS_VSCROLL) && rect->right - rect->left > GetSystemMetrics(SM_CXVSCROLL)) {
        if (s.leftScrollBar)
            rect->left += GetSystemMetrics(SM_CXVSCROLL);
        else
            rect->right -= GetSystemMetrics(SM_CXVSCROLL);
    }
    return r;
}

LRESULT OnNcMouseMove(HWND h, SkinScrollBarState& s, UINT msg, WPARAM hit, LPARAM lp) {
    if (!s.trackingLeave && !s.pressed) {
        TRACKMOUSEEVENT tme{sizeof tme, TME_NONCLIENT | TME_LEAVE, h, 0};
        TrackMouseEvent(&tme);
        s.trackingLeave = TRUE;
    }
    const POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    if (hit == HTHSCROLL || hit == HTVSCROLL) {
        const int bar = hit == HTHSCROLL ? SB_HORZ : SB_VERT;
        SetHot(h, s, bar, SkinBarHitTest(h, bar, p));
    } else if (hit == HTSIZE) {
        SetHot(h, s, s.hotBar, SKIN_PART_NONE);
    }
    return CallWindowProc(s.oldWndProc, h, msg, hit, lp);
}

}  // namespace

SkinScrollBarState* GetSkinScrollBarState(HWND window) {
    return static_cast<SkinScrollBarState*>(GetPropW(window, osui::kSkinScrollProperty));
}

SkinBarGeometry SkinBarGeometryOf(HWND h, int bar) {
    SkinBarGeometry g;
    SkinScrollBarState* s = GetSkinScrollBarState(h);
    if (!s || !(StyleOf(h) & BarBit(bar))) return g;
    const RECT c = ClientOnScreen(h);
    int start, end, arrow;
    if (bar == SB_HORZ) {
        g.bar = RECT{c.left, c.bottom, c.right, c.bottom + GetSystemMetrics(SM_CYHSCROLL)};
        start = c.left, end = c.right, arrow = GetSystemMetrics(SM_CXHSCROLL);
    } else {
        const int x = s->leftScrollBar ? c.left - GetSystemMetrics(SM_CXVSCROLL) : c.right;
        g.bar = RECT{x, c.top, x + GetSystemMetrics(SM_CXVSCROLL), c.bottom};
        start = c.top, end = c.bottom, arrow = GetSystemMetrics(SM_CYVSCROLL);
    }
    g.firstArrowEnd = start + arrow;
    g.secondArrowStart = end - arrow;
    const SCROLLINFO& si = s->Bar(bar);
    const unsigned range = unsigned(si.nMax) - unsigned(si.nMin);
    const int track = g.Track();
    if (range < 0x7FFFFFFFu && si.nMax >= int(si.nPage) && si.nMin < si.nMax && si.nMax != 0 && track > 0) {
        const int length = std::max(kMinThumb, MulDiv(si.nPage, track, int64_t(range) + 1));
        const int offset = std::clamp(
            MulDiv(si.nPos - si.nMin, track - length, int64_t(range) - std::max<int64_t>(si.nPage, 1) + 1), 0,
            std::max(0, track - length));
        g.thumbStart = g.firstArrowEnd + offset;
        g.thumbEnd = g.thumbStart + length;
    }
    return g;
}

int SkinBarHitTest(HWND h, int bar, POINT p) {
    SkinScrollBarState* s = GetSkinScrollBarState(h);
    const SkinBarGeometry g = SkinBarGeometryOf(h, bar);
    if (!s || IsEmpty(g.bar) || !Inside(g.bar, p) || Disabled(*s, bar)) return SKIN_PART_NONE;
    const int at = Along(bar, p);
    if (at < g.firstArrowEnd) return SKIN_PART_FIRST_ARROW;
    if (at >= g.secondArrowStart) return SKIN_PART_SECOND_ARROW;
    if (g.Thumb() <= 0) return SKIN_PART_PAGE_AFTER;
    if (at < g.thumbStart) return SKIN_PART_PAGE_BEFORE;
    if (at < g.thumbEnd) return SKIN_PART_THUMB;
    return SKIN_PART_PAGE_AFTER;
}

LRESULT SkinScrollBarWndProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    SkinScrollBarState* rec = GetSkinScrollBarState(h);
    if (!rec) return DefWindowProc(h, msg, wp, lp);
    SkinScrollBarState& s = *rec;
    switch (msg) {
        case WM_NCCALCSIZE:
            return OnNcCalcSize(h, s, msg, wp, lp);
        case WM_NCPAINT: {
            const LRESULT r = WithoutScrollStyles(h, s, msg, wp, lp);
            PaintBars(h, s);
            return r;
        }
        case WM_NCHITTEST: {
            const POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
            if (Inside(SkinBarGeometryOf(h, SB_VERT).bar, p)) return HTVSCROLL;
            if (Inside(SkinBarGeometryOf(h, SB_HORZ).bar, p)) return HTHSCROLL;
            if (Inside(SizeBox(h, s), p)) return HTSIZE;
            return CallWindowProc(s.oldWndProc, h, msg, wp, lp);
        }
        case WM_STYLECHANGED:
            if (s.inStyleChange) return 0;
            if (wp == WPARAM(GWL_EXSTYLE)) {
                const BOOL left = (GetWindowLongPtr(h, GWL_EXSTYLE) & WS_EX_LEFTSCROLLBAR) != 0;
                if (left != s.leftScrollBar) s.leftScrollBar = left, FrameChange(h);
            }
            return CallWindowProc(s.oldWndProc, h, msg, wp, lp);
        case WM_NCMOUSEMOVE:
            return OnNcMouseMove(h, s, msg, wp, lp);
        case WM_NCMOUSELEAVE:
            s.trackingLeave = FALSE;
            if (!s.pressed) SetHot(h, s, s.hotBar, SKIN_PART_NONE);
            return 0;
        case WM_NCLBUTTONDOWN:
            if (wp == WPARAM(HTHSCROLL) || wp == WPARAM(HTVSCROLL)) return OnNcLButtonDown(h, s, wp, lp);
            return CallWindowProc(s.oldWndProc, h, msg, wp, lp);
        case WM_NCLBUTTONDBLCLK:
        case WM_NCRBUTTONDBLCLK:
            return 0;
        case WM_MOUSEMOVE:
            if (s.pressed && (GetKeyState(VK_LBUTTON) & 0x8000)) return OnPressedMove(h, s);
            return CallWindowProc(s.oldWndProc, h, msg, wp, lp);
        case WM_LBUTTONUP:
            if (s.pressedPart) return OnPressedRelease(h, s, lp);
            return CallWindowProc(s.oldWndProc, h, msg, wp, lp);
        case WM_TIMER:
            return OnTimer(h, s, msg, wp, lp);
        case WM_NCDESTROY: {
            const LRESULT r = CallWindowProc(s.oldWndProc, h, msg, wp, lp);
            UninitSkinScrollBar(h);
            return r;
        }
        default:
            return CallWindowProc(s.oldWndProc, h, msg, wp, lp);
    }
}

int InitSkinScrollBar(HWND window, HBITMAP skinBitmap) {
    if (!IsWindow(window) || !skinBitmap) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    if (GetSkinScrollBarState(window)) return 0;
    auto* s = new SkinScrollBarState;
    const DWORD style = StyleOf(window);
    if (style & WS_HSCROLL) osui::standard::GetScrollInfo(window, SB_HORZ, &s->horz);
    if (style & WS_VSCROLL) osui::standard::GetScrollInfo(window, SB_VERT, &s->vert);
    s->leftScrollBar = (GetWindowLongPtr(window, GWL_EXSTYLE) & WS_EX_LEFTSCROLLBAR) != 0;
    s->skinBitmap = skinBitmap;
    s->window = window;
    s->oldWndProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<intptr_t>(&SkinScrollBarWndProc)));
    if (!SetPropW(window, osui::kSkinScrollProperty, s)) {
        SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<intptr_t>(s->oldWndProc));
        delete s;
        return 0;
    }
    FrameChange(window);
    return 1;
}

int UninitSkinScrollBar(HWND window) {
    SkinScrollBarState* s = GetSkinScrollBarState(window);
    if (!s) return 0;
    SCROLLINFO horz = s->horz, vert = s->vert;
    horz.fMask = vert.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
    const DWORD arrows = s->arrowFlags;
    if (IsWindow(window)) SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<intptr_t>(s->oldWndProc));
    RemovePropW(window, osui::kSkinScrollProperty);
    delete s;
    if (!IsWindow(window)) return 1;
    osui::standard::SetScrollInfo(window, SB_VERT, &vert, TRUE);
    osui::standard::SetScrollInfo(window, SB_HORZ, &horz, TRUE);
    osui::standard::EnableScrollBar(window, SB_VERT, (arrows >> 2) & 3);
    osui::standard::EnableScrollBar(window, SB_HORZ, arrows & 3);
    return 1;
}

// ---- the detours ----

int SkinSetScrollInfo(HWND h, int bar, const SCROLLINFO* info, BOOL redraw) {
    SkinScrollBarState* s = GetSkinScrollBarState(h);
    if (!s) return osui::standard::SetScrollInfo(h, bar, info, redraw);
    if (!info || (bar != SB_HORZ && bar != SB_VERT)) return 0;
    const UINT mask = info->fMask;
    const bool present = (StyleOf(h) & BarBit(bar)) != 0;
    if (!present && !(mask & SIF_RANGE)) return 0;
    SCROLLINFO& si = s->Bar(bar);
    const SCROLLINFO before = si;
    if (mask & SIF_RANGE) si.nMin = info->nMin, si.nMax = std::max(info->nMin, info->nMax);
    if (mask & SIF_PAGE)
        si.nPage =
            static_cast<UINT>(std::min<int64_t>(info->nPage, std::llabs(int64_t(si.nMax) - si.nMin) + 1));
    if (mask & SIF_POS) si.nPos = info->nPos;
    if (mask & (SIF_POS | SIF_RANGE | SIF_PAGE))
        si.nPos = std::clamp(si.nPos, si.nMin, std::max(si.nMin, si.nMax - std::max(int(si.nPage) - 1, 0)));
    if (mask & SIF_TRACKPOS) si.nTrackPos = info->nTrackPos;
    const bool shouldShow =
        int64_t(si.nMax) - si.nMin >= si.nPage && (!(mask & SIF_RANGE) || si.nMin != si.nMax);
    const bool changed = si.nMin != before.nMin || si.nMax != before.nMax || si.nPage != before.nPage ||
                         si.nPos != before.nPos;
    if (changed || (mask & SIF_DISABLENOSCROLL)) {
        s->shownBars = shouldShow ? (s->shownBars | BarBit(bar)) : (s->shownBars & ~BarBit(bar));
        if (mask & SIF_DISABLENOSCROLL) {
            if (present) {
                const int shift = bar == SB_HORZ ? 0 : 2;
                s->arrowFlags = (s->arrowFlags & ~(3u << shift)) | ((shouldShow ? 0u : 3u) << shift);
            } else {
                // A bar kept even when it cannot scroll: it comes into the style and the frame.
                SetWindowLongPtr(h, GWL_STYLE, StyleOf(h) | BarBit(bar));
                FrameChange(h);
                return si.nPos;
            }
        } else if (present != shouldShow) {
            SetWindowLongPtr(h, GWL_STYLE, shouldShow ? StyleOf(h) | BarBit(bar) : StyleOf(h) & ~BarBit(bar));
            FrameChange(h);
            return si.nPos;
        }
    }
    if (redraw && IsWindowVisible(h) && present) RepaintBar(h, *s, bar);
    return si.nPos;
}

BOOL SkinGetScrollInfo(HWND h, int bar, SCROLLINFO* info) {
    SkinScrollBarState* s = GetSkinScrollBarState(h);
    if (!s) return osui::standard::GetScrollInfo(h, bar, info);
    if (!info || info->cbSize != sizeof(SCROLLINFO) || (bar != SB_HORZ && bar != SB_VERT)) return FALSE;
    const SCROLLINFO& si = s->Bar(bar);
    if (info->fMask & SIF_RANGE) info->nMin = si.nMin, info->nMax = si.nMax;
    if (info->fMask & SIF_PAGE) info->nPage = si.nPage;
    if (info->fMask & SIF_POS) info->nPos = si.nPos;
    if (info->fMask & SIF_TRACKPOS) info->nTrackPos = si.nTrackPos;
    return (info->fMask & SIF_ALL) != 0;
}

int SkinSetScrollPos(HWND h, int bar, int pos, BOOL redraw) {
    SkinScrollBarState* s = GetSkinScrollBarState(h);
    if (!s) return osui::standard::SetScrollPos(h, bar, pos, redraw);
    if (bar != SB_HORZ && bar != SB_VERT) return 0;
    const int previous = s->Bar(bar).nPos;
    s->Bar(bar).nPos = pos;
    if (redraw) RepaintBar(h, *s, bar);
    return previous;
}

int SkinGetScrollPos(HWND h, int bar) {
    SkinScrollBarState* s = GetSkinScrollBarState(h);
    if (!s) return osui::standard::GetScrollPos(h, bar);
    return bar == SB_HORZ || bar == SB_VERT ? s->Bar(bar).nPos : 0;
}

BOOL SkinSetScrollRange(HWND h, int bar, int minimum, int maximum, BOOL redraw) {
    SkinScrollBarState* s = GetSkinScrollBarState(h);
    if (!s) return osui::standard::SetScrollRange(h, bar, minimum, maximum, redraw);
    if (bar == SB_HORZ || bar == SB_VERT) s->Bar(bar).nMin = minimum, s->Bar(bar).nMax = maximum;
    if (minimum == 0 && maximum == 0) {
        if (bar == SB_CTL) {
            ShowWindow(h, SW_HIDE);
        } else {
            const DWORD bits = bar == SB_BOTH ? kBars : BarBit(bar);
            if (StyleOf(h) & bits) {
                SetWindowLongPtr(h, GWL_STYLE, StyleOf(h) & ~bits);
                FrameChange(h);
            }
        }
    }
    if (redraw && (bar == SB_HORZ || bar == SB_VERT)) RepaintBar(h, *s, bar);
    return TRUE;
}

BOOL SkinGetScrollRange(HWND h, int bar, int* minimum, int* maximum) {
    SkinScrollBarState* s = GetSkinScrollBarState(h);
    if (!s) return osui::standard::GetScrollRange(h, bar, minimum, maximum);
    if (!minimum || !maximum || (bar != SB_HORZ && bar != SB_VERT)) return FALSE;
    *minimum = s->Bar(bar).nMin, *maximum = s->Bar(bar).nMax;
    return TRUE;
}

BOOL SkinShowScrollBar(HWND h, int bar, BOOL show) {
    if (!GetSkinScrollBarState(h)) return osui::standard::ShowScrollBar(h, bar, show);
    if (bar == SB_CTL) return ShowWindow(h, show ? SW_SHOW : SW_HIDE), TRUE;
    const DWORD bits = bar == SB_BOTH ? kBars : BarBit(bar), style = StyleOf(h);
    const DWORD next = show ? style | bits : style & ~bits;
    if (next != style) {
        SetWindowLongPtr(h, GWL_STYLE, next);
        FrameChange(h);
    }
    return TRUE;
}

BOOL SkinEnableScrollBar(HWND h, UINT bar, UINT arrows) {
    SkinScrollBarState* s = GetSkinScrollBarState(h);
    if (!s) return osui::standard::EnableScrollBar(h, bar, arrows);
    if (bar == UINT(SB_CTL)) return FALSE;
    bool changed = false;
    for (int b : {SB_HORZ, SB_VERT}) {
        if (bar != UINT(b) && bar != UINT(SB_BOTH)) continue;
        const int shift = b == SB_HORZ ? 0 : 2;
        const DWORD next = arrows == ESB_ENABLE_BOTH ? s->arrowFlags & ~(3u << shift)
                                                     : s->arrowFlags | ((arrows & 3u) << shift);
        if (next == s->arrowFlags) continue;
        s->arrowFlags = next;
        changed = true;
        if (StyleOf(h) & BarBit(b)) RepaintBar(h, *s, b);
    }
    return changed;
}

// ---- counted registration ----

namespace {

struct Registry {
    std::mutex lock;
    osui::ScrollDetours table{&osui::standard::SetScrollInfo,  &osui::standard::GetScrollInfo,
                              &osui::standard::SetScrollPos,   &osui::standard::GetScrollPos,
                              &osui::standard::SetScrollRange, &osui::standard::GetScrollRange,
                              &osui::standard::ShowScrollBar,  &osui::standard::EnableScrollBar};
    std::array<int, 8> counts{};
    std::array<void*, 8> detours{};
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// Fills a slot of the table with the detour, or with the standard function it stands for.
template <class Fn>
void Put(Fn& slot, void* detour, std::type_identity_t<Fn> standard) {
    slot = detour ? reinterpret_cast<Fn>(detour) : standard;
}

void Assign(osui::ScrollDetours& t, ScrollFunction f, void* detour) {
    namespace std_ = osui::standard;
    switch (f) {
        case ScrollFunction::SetScrollInfo:
            Put(t.setScrollInfo, detour, &std_::SetScrollInfo);
            break;
        case ScrollFunction::GetScrollInfo:
            Put(t.getScrollInfo, detour, &std_::GetScrollInfo);
            break;
        case ScrollFunction::SetScrollPos:
            Put(t.setScrollPos, detour, &std_::SetScrollPos);
            break;
        case ScrollFunction::GetScrollPos:
            Put(t.getScrollPos, detour, &std_::GetScrollPos);
            break;
        case ScrollFunction::SetScrollRange:
            Put(t.setScrollRange, detour, &std_::SetScrollRange);
            break;
        case ScrollFunction::GetScrollRange:
            Put(t.getScrollRange, detour, &std_::GetScrollRange);
            break;
        case ScrollFunction::ShowScrollBar:
            Put(t.showScrollBar, detour, &std_::ShowScrollBar);
            break;
        case ScrollFunction::EnableScrollBar:
            Put(t.enableScrollBar, detour, &std_::EnableScrollBar);
            break;
    }
}

void Publish(Registry& r) {
    const bool any = std::any_of(r.counts.begin(), r.counts.end(), [](int c) { return c > 0; });
    osui::SetScrollDetours(any ? &r.table : nullptr);
}

}  // namespace

int InstallApiHook(ScrollFunction function, void* detour) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.lock);
    const auto slot = static_cast<size_t>(function);
    if (!detour || slot >= r.counts.size() || (r.counts[slot] > 0 && r.detours[slot] != detour)) return 0;
    r.detours[slot] = detour;
    ++r.counts[slot];
    Assign(r.table, function, detour);
    Publish(r);
    return 1;
}

int RemoveApiHook(ScrollFunction function, void* detour) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.lock);
    const auto slot = static_cast<size_t>(function);
    if (slot >= r.counts.size() || r.counts[slot] == 0 || r.detours[slot] != detour) return 0;
    if (--r.counts[slot] == 0) {
        r.detours[slot] = nullptr;
        Assign(r.table, function, nullptr);
    }
    Publish(r);
    return 1;
}

namespace {
const std::array<std::pair<ScrollFunction, void*>, 8> kSkinDetours{{
    {ScrollFunction::SetScrollInfo, reinterpret_cast<void*>(&SkinSetScrollInfo)},
    {ScrollFunction::GetScrollInfo, reinterpret_cast<void*>(&SkinGetScrollInfo)},
    {ScrollFunction::SetScrollPos, reinterpret_cast<void*>(&SkinSetScrollPos)},
    {ScrollFunction::GetScrollPos, reinterpret_cast<void*>(&SkinGetScrollPos)},
    {ScrollFunction::SetScrollRange, reinterpret_cast<void*>(&SkinSetScrollRange)},
    {ScrollFunction::GetScrollRange, reinterpret_cast<void*>(&SkinGetScrollRange)},
    {ScrollFunction::ShowScrollBar, reinterpret_cast<void*>(&SkinShowScrollBar)},
    {ScrollFunction::EnableScrollBar, reinterpret_cast<void*>(&SkinEnableScrollBar)},
}};
}  // namespace

void InstallSkinScrollHooks() {
    for (auto [function, detour] : kSkinDetours) InstallApiHook(function, detour);
}

void RemoveSkinScrollHooks() {
    for (auto [function, detour] : kSkinDetours) RemoveApiHook(function, detour);
}
