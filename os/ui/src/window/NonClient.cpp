// The non-client area: the frame a window's WM_NCCALCSIZE leaves around its client area, its painting
// (WM_NCPAINT through the window DC), hit testing and the non-client mouse messages; window properties;
// the standard scroll bars and the eight scroll functions with their detours for skinned windows.
#include <QPainter>

#include <atomic>

#include "Internal.h"
#include "WindowSurface.h"
#include "osui/Controls.h"
#include "osui/Menus.h"
#include "osui/Screens.h"
#include "osui/Scroll.h"

using namespace osui::detail;

namespace {

// Reserves strips for the menu bar and the scroll bars around a window's client area, paints them,
// and turns mouse input over them into non-client and scroll messages. RecalcFrame asks the window
// for its client area through WM_NCCALCSIZE and stores the frame, from which the bar rectangles,
// the painting and the hit test are derived. Scroll state and properties live in the window record
// and change under the table lock, while messages are sent outside it. The global scroll functions
// go to the detours for a window with the skin property, otherwise to osui::standard.
std::atomic<const osui::ScrollDetours*> g_detours{nullptr};

DWORD StyleOf(HWND h) {
    return static_cast<DWORD>(GetWindowLongPtr(h, GWL_STYLE));
}

// The window's rectangle relative to its own top-left, and the client area in it.
QRect ClientInWindow(const WindowPtr& w) {
    // The frame holds four widths, not a rectangle, so its left and top are also the client area's
    // origin within the window.
    return QRect(w->frame.left, w->frame.top, w->ClientWidth(), w->ClientHeight());
}

// The standard bars' rectangles in window coordinates (empty when the bar is not there).
QRect VerticalBar(const WindowPtr& w) {
    if (!(w->style & WS_VSCROLL)) return {};
    const QRect c = ClientInWindow(w);
    // QRect::right() is the last column inside, hence the + 1: a client area 183 wide from x = 0
    // ends at 182 and the bar starts at 183.
    return QRect(c.right() + 1, c.top(), GetSystemMetrics(SM_CXVSCROLL), c.height());
}
QRect HorizontalBar(const WindowPtr& w) {
    if (!(w->style & WS_HSCROLL)) return {};
    const QRect c = ClientInWindow(w);
    return QRect(c.left(), c.bottom() + 1, c.width(), GetSystemMetrics(SM_CYHSCROLL));
}

// The thumb's place along a standard bar of `length` pixels between its arrows.
std::pair<int, int> StandardThumb(const WindowRec::Bar& b, int track) {
    // With range 0 to 99, page 10 and track 200 the thumb is 10 * 200 / 100 = 20 long, and
    // position 45 puts it at 45 * 180 / 90 = 90. A length of 0 tells callers there is no thumb.
    const int range = b.nMax - b.nMin;
    if (range <= 0 || track <= 0) return {0, 0};
    const int length = b.nPage ? std::max(8, static_cast<int>(int64_t(b.nPage) * track / (range + 1))) : 8;
    // The number of steps from the first to the last reachable position: the last page starts at
    // nMax - page + 1, so the thumb touches the track's end there and not at nMax.
    const int span = std::max(1, range - std::max(b.nPage, 1) + 1);
    const int offset =
        std::clamp(static_cast<int>(int64_t(b.nPos - b.nMin) * (track - length) / span), 0, track - length);
    return {offset, length};
}

void PaintStandardBar(QPainter& p, const QRect& r, const WindowRec::Bar& b, bool vertical) {
    if (r.isEmpty()) return;
    p.fillRect(r, QColor(240, 240, 240));
    // The arrows are squares with the bar's thickness as their side; the hit test in
    // ClickStandardBar relies on the same measure.
    const int arrow = vertical ? r.width() : r.height();
    const QRect first =
        vertical ? QRect(r.left(), r.top(), r.width(), arrow) : QRect(r.left(), r.top(), arrow, r.height());
    const QRect second = vertical ? QRect(r.left(), r.bottom() + 1 - arrow, r.width(), arrow)
                                  : QRect(r.right() + 1 - arrow, r.top(), arrow, r.height());
    p.fillRect(first, QColor(218, 218, 218));
    p.fillRect(second, QColor(218, 218, 218));
    const int track = (vertical ? r.height() : r.width()) - 2 * arrow;
    auto [offset, length] = StandardThumb(b, track);
    // An empty range or any disabled arrow leaves the background and arrows without a thumb.
    if (length == 0 || b.disabledArrows) return;
    const QRect thumb = vertical ? QRect(r.left() + 2, r.top() + arrow + offset, r.width() - 4, length)
                                 : QRect(r.left() + arrow + offset, r.top() + 2, length, r.height() - 4);
    p.fillRect(thumb, QColor(192, 192, 192));
}

void PaintStandardFrame(HWND hwnd) {
    WindowPtr w = Find(hwnd);
    if (!w) return;
    WindowSurface s;
    if (!LockWindowSurface(hwnd, false, s)) return;
    {
        // The painter lives in its own block so that it has finished with the image before the
        // surface is unlocked.
        QPainter p(s.image);
        p.setClipRect(s.clip);
        // From here on drawing is in window coordinates, which VerticalBar and HorizontalBar
        // return; the clip was set before the shift and so stays in image coordinates.
        p.translate(s.origin);
        PaintStandardBar(p, VerticalBar(w), w->bars[SB_VERT], true);
        PaintStandardBar(p, HorizontalBar(w), w->bars[SB_HORZ], false);
        PaintMenuBar(p, *w);
        // The bars are only as long as the client area, so with both present the corner between
        // them belongs to neither and is filled here.
        const QRect v = VerticalBar(w), h = HorizontalBar(w);
        if (!v.isEmpty() && !h.isEmpty())
            p.fillRect(QRect(v.left(), h.top(), v.width(), h.height()), QColor(240, 240, 240));
    }
    UnlockWindowSurface(hwnd, s, s.clip);
}

LRESULT StandardHitTest(HWND hwnd, POINT screen) {
    WindowPtr w = Find(hwnd);
    if (!w) return HTNOWHERE;
    const QRect r = ScreenRect(w);
    const QPoint at(screen.x - r.left(), screen.y - r.top());
    if (!QRect(0, 0, w->Width(), w->Height()).contains(at)) return HTNOWHERE;
    if (ClientInWindow(w).contains(at)) return HTCLIENT;
    if (MenuBarBand(*w).contains(at)) return HTMENU;
    if (VerticalBar(w).contains(at)) return HTVSCROLL;
    if (HorizontalBar(w).contains(at)) return HTHSCROLL;
    // Tested last: with both bars shown, a point in the window that nothing above claimed counts
    // as the corner between them.
    if (!VerticalBar(w).isEmpty() && !HorizontalBar(w).isEmpty()) return HTSIZE;
    return HTNOWHERE;
}

// The bar's position for a thumb dragged so that its top (left) lies `thumbAt` pixels into the track.
int PositionForThumb(const WindowRec::Bar& b, int track, int thumb, int thumbAt) {
    // The inverse of StandardThumb: for range 0 to 99, page 10, track 200 and thumb 20, a thumb at
    // 90 gives (90 * 90 + 90) / 180 = 45. The added half of the divisor rounds to the nearest
    // position.
    const int span = std::max(1, b.nMax - b.nMin - std::max<int>(b.nPage, 1) + 1);
    // A thumb that fills the track has nowhere to go, and the division below would be by zero.
    if (track <= thumb) return b.nMin;
    const int along = std::clamp(thumbAt, 0, track - thumb);
    return b.nMin + static_cast<int>((int64_t(along) * span + (track - thumb) / 2) / (track - thumb));
}

// A drag of a standard thumb, from its press until the button comes up (user-interface thread): the
// window gets SB_THUMBTRACK for each move, then SB_THUMBPOSITION and SB_ENDSCROLL, as the system's own
// bars do. The window holds the capture meanwhile; its mouse messages go here first.
struct ThumbDrag {
    // Null while no thumb is being dragged.
    HWND hwnd = nullptr;
    bool vertical = true;
    int grab = 0, track = 0, thumb = 0;  // where the thumb was taken, the track and thumb lengths
    // The position at the latest move, so that a move within the same position sends no further
    // SB_THUMBTRACK.
    int last = -1;
};
ThumbDrag g_thumbDrag;

int ThumbDragPosition(POINT screen) {
    const ThumbDrag& d = g_thumbDrag;
    WindowPtr w = Find(d.hwnd);
    if (!w) return 0;
    const QRect r = ScreenRect(w), bar = d.vertical ? VerticalBar(w) : HorizontalBar(w);
    const int arrow = d.vertical ? bar.width() : bar.height();
    const int along = d.vertical ? screen.y - r.top() - bar.top() : screen.x - r.left() - bar.left();
    // Taking off the arrow and the grab distance gives the thumb's top in the track: 60 pixels
    // down a bar with 17-pixel arrows, grabbed 5 pixels into the thumb, is 38. The range is read
    // anew each time, but the track and thumb lengths are those of the press.
    return PositionForThumb(w->bars[d.vertical ? SB_VERT : SB_HORZ], d.track, d.thumb, along - arrow - d.grab);
}

// `grab` is the distance from the thumb's top (left) to the pointer; without it the thumb would
// jump to the pointer on the first move.
void StartThumbDrag(HWND hwnd, bool vertical, int grab, int track, int thumb) {
    g_thumbDrag = ThumbDrag{hwnd, vertical, grab, track, thumb, -1};
    SetCapture(hwnd);
}

// True when `msg` belonged to a thumb drag.
bool RouteThumbDrag(const MSG& msg) {
    ThumbDrag& d = g_thumbDrag;
    if (!d.hwnd || msg.hwnd != d.hwnd) return false;
    // Once the window has lost the capture the drag is dropped with no closing scroll messages,
    // and this message takes its normal way.
    if (GetCapture() != d.hwnd) {
        d = ThumbDrag{};
        return false;
    }
    const bool move = msg.message == WM_MOUSEMOVE, up = msg.message == WM_LBUTTONUP;
    if (!move && !up) return false;
    const UINT scroll = d.vertical ? WM_VSCROLL : WM_HSCROLL;
    const HWND hwnd = d.hwnd;
    const int pos = ThumbDragPosition(msg.pt);
    if (move && pos != d.last) SendMessage(hwnd, scroll, MAKEWPARAM(SB_THUMBTRACK, pos), 0);
    d.last = pos;
    if (up) {
        // The drag is cleared before the capture goes and the last messages are sent, so code they
        // run finds no drag in progress. The window, message and position were copied to locals
        // for this.
        d = ThumbDrag{};
        ReleaseCapture();
        SendMessage(hwnd, scroll, MAKEWPARAM(SB_THUMBPOSITION, pos), 0);
        SendMessage(hwnd, scroll, SB_ENDSCROLL, 0);
    }
    return true;
}

// A press on a standard bar: one line or page message, then the end of the scroll; on the thumb, its drag.
void ClickStandardBar(HWND hwnd, bool vertical, POINT screen) {
    WindowPtr w = Find(hwnd);
    if (!w) return;
    const QRect r = ScreenRect(w);
    const QRect bar = vertical ? VerticalBar(w) : HorizontalBar(w);
    const int along = vertical ? screen.y - r.top() - bar.top() : screen.x - r.left() - bar.left();
    const int length = vertical ? bar.height() : bar.width(), arrow = vertical ? bar.width() : bar.height();
    const WindowRec::Bar& b = w->bars[vertical ? SB_VERT : SB_HORZ];
    auto [offset, thumb] = StandardThumb(b, length - 2 * arrow);
    // Page down is what remains after the other cases. With 17-pixel arrows, length 234 and a
    // 20-pixel thumb at offset 90: up to 16 is line up, up to 106 page up, up to 126 the thumb, up
    // to 216 page down, and from 217 line down. Without a thumb the whole track pages down.
    UINT code = SB_PAGEDOWN;
    if (along < arrow)
        code = SB_LINEUP;
    else if (along >= length - arrow)
        code = SB_LINEDOWN;
    else if (along < arrow + offset)
        code = SB_PAGEUP;
    else if (thumb && along < arrow + offset + thumb)
        return StartThumbDrag(hwnd, vertical, along - arrow - offset, length - 2 * arrow, thumb);
    // The vertical codes serve both directions, as SB_LINEUP and SB_LINELEFT, and likewise the
    // others, have equal values.
    const UINT msg = vertical ? WM_VSCROLL : WM_HSCROLL;
    SendMessage(hwnd, msg, code, 0);
    SendMessage(hwnd, msg, SB_ENDSCROLL, 0);
}

// Null for SB_CTL and SB_BOTH, which have no single entry in the record. The result points into
// the record, so callers hold on to their WindowPtr while they use it.
WindowRec::Bar* BarOf(const WindowPtr& w, int bar) {
    if (!w || (bar != SB_HORZ && bar != SB_VERT)) return nullptr;
    return &w->bars[bar];
}

// Any value other than SB_HORZ or SB_VERT selects both bars, which is how SB_BOTH gets through
// ShowScrollBar.
DWORD BarBits(int bar) {
    return bar == SB_HORZ ? WS_HSCROLL : bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL | WS_VSCROLL;
}

// Adds or removes the bars' style bits; a change recalculates the frame.
bool SetBarStyle(HWND hwnd, DWORD bits, bool show) {
    const DWORD style = StyleOf(hwnd), next = show ? style | bits : style & ~bits;
    // False tells SetScrollInfo that no frame change is under way and that it has to repaint the
    // bar itself.
    if (next == style) return false;
    SetWindowLongPtr(hwnd, GWL_STYLE, next);
    // The style bit alone leaves the stored frame as it was; SWP_FRAMECHANGED asks for it to be
    // worked out again. The zeros are ignored because of the no-move and no-size flags.
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
    return true;
}

void RepaintBars(HWND hwnd) {
    if (IsWindowVisible(hwnd)) PaintStandardFrame(hwnd);
}

}  // namespace

namespace osui::detail {

// Takes the frame as the difference between the window's rectangle and what WM_NCCALCSIZE leaves
// of it. A window from 100 to 400 across that gives up 17 pixels for a vertical bar comes back
// with right = 383, so the frame's right width is 17. Returns whether any width changed.
bool RecalcFrame(HWND hwnd) {
    WindowPtr w = Find(hwnd);
    if (!w) return false;
    RECT r = w->rect;
    SendMessage(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&r));
    // Taken only after the message, so the window's handler runs without this lock.
    std::lock_guard lock(TableLock());
    // A handler that enlarges the rectangle yields width 0 on that side, never a negative one.
    const RECT frame{std::max<LONG>(0, r.left - w->rect.left), std::max<LONG>(0, r.top - w->rect.top),
                     std::max<LONG>(0, w->rect.right - r.right),
                     std::max<LONG>(0, w->rect.bottom - r.bottom)};
    const bool changed = frame.left != w->frame.left || frame.top != w->frame.top ||
                         frame.right != w->frame.right || frame.bottom != w->frame.bottom;
    w->frame = frame;
    // A frame with any width is repainted even when its widths stayed the same; only a window that
    // had no frame and still has none is left alone.
    if (changed || frame.left || frame.top || frame.right || frame.bottom) w->frameDirty = true;
    return changed;
}

void PaintFrameIfDirty(HWND hwnd) {
    WindowPtr w = Find(hwnd);
    if (!w) return;
    {
        std::lock_guard lock(TableLock());
        if (!w->frameDirty) return;
        // Cleared before the message goes out, so a frame change made during the painting sets the
        // flag again and is not lost.
        w->frameDirty = false;
    }
    SendMessage(hwnd, WM_NCPAINT, 1, 0);
}

// Returns true when the message was used up here and must not reach the window as a client
// message.
bool RouteNonClient(const MSG& msg) {
    // Must come first: a dragging window holds the capture, and the capture test below would turn
    // its messages away.
    if (RouteThumbDrag(msg)) return true;
    // A window with the capture gets client messages wherever the pointer is, even over its own
    // frame.
    if (msg.message < WM_MOUSEMOVE || msg.message > WM_RBUTTONDBLCLK || GetCapture() == msg.hwnd)
        return false;
    WindowPtr w = Find(msg.hwnd);
    if (!w || (!w->frame.left && !w->frame.top && !w->frame.right && !w->frame.bottom)) return false;
    POINT client = msg.pt;
    ScreenToClient(msg.hwnd, &client);
    if (client.x >= 0 && client.y >= 0 && client.x < w->ClientWidth() && client.y < w->ClientHeight())
        return false;
    const LPARAM screen = MAKELPARAM(msg.pt.x, msg.pt.y);
    const LRESULT hit = SendMessage(msg.hwnd, WM_NCHITTEST, 0, screen);
    // The non-client mouse messages follow in the same order at a fixed distance: WM_LBUTTONDOWN
    // 0x201 - 0x200 + 0xA0 gives 0xA1, WM_NCLBUTTONDOWN.
    SendMessage(msg.hwnd, msg.message - WM_MOUSEMOVE + WM_NCMOUSEMOVE, static_cast<WPARAM>(hit), screen);
    return true;
}

LRESULT DefaultNonClient(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_NCCALCSIZE: {
            // Works for both forms of the message: with a TRUE wParam, lParam points to
            // NCCALCSIZE_PARAMS, whose first member is this same rectangle.
            auto* r = reinterpret_cast<RECT*>(lp);
            const DWORD style = StyleOf(hwnd);
            // Each strip is taken only from a rectangle larger than it, so the client area never
            // shrinks to nothing or below. The menu comes off the top first, so a vertical bar
            // starts beneath it.
            if (GetMenu(hwnd) && !(style & WS_CHILD) && r->bottom - r->top > GetSystemMetrics(SM_CYMENU))
                r->top += GetSystemMetrics(SM_CYMENU);
            if ((style & WS_VSCROLL) && r->right - r->left > GetSystemMetrics(SM_CXVSCROLL))
                r->right -= GetSystemMetrics(SM_CXVSCROLL);
            if ((style & WS_HSCROLL) && r->bottom - r->top > GetSystemMetrics(SM_CYHSCROLL))
                r->bottom -= GetSystemMetrics(SM_CYHSCROLL);
            return 0;
        }
        case WM_NCPAINT:
            PaintStandardFrame(hwnd);
            return 0;
        case WM_NCHITTEST:
            // The macros keep the sign, which matters on screens left of or above the primary one,
            // where coordinates are negative.
            return StandardHitTest(hwnd, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
        default:
            return 0;
    }
    (void)wp;
}

// A press on a standard bar (from DefaultFrameCommand).
bool DefaultBarPress(HWND hwnd, LRESULT hit, LPARAM lp) {
    // False leaves hits on other parts of the frame to the caller.
    if (hit != HTVSCROLL && hit != HTHSCROLL) return false;
    ClickStandardBar(hwnd, hit == HTVSCROLL, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
    return true;
}

}  // namespace osui::detail

// ---- window properties ----

BOOL SetPropW(HWND hwnd, const wchar_t* name, void* value) {
    WindowPtr w = Find(hwnd);
    if (!w || !name) return FALSE;
    std::lock_guard lock(TableLock());
    // A known name has its value replaced, so a name occurs at most once and the other two
    // functions can stop at the first match.
    for (auto& [key, v] : w->props)
        if (key == name) return v = reinterpret_cast<intptr_t>(value), TRUE;
    w->props.emplace_back(name, reinterpret_cast<intptr_t>(value));
    return TRUE;
}

// Null means either no such property or one stored with a null value.
void* GetPropW(HWND hwnd, const wchar_t* name) {
    WindowPtr w = Find(hwnd);
    if (!w || !name) return nullptr;
    std::lock_guard lock(TableLock());
    for (const auto& [key, v] : w->props)
        if (key == name) return reinterpret_cast<void*>(v);
    return nullptr;
}

void* RemovePropW(HWND hwnd, const wchar_t* name) {
    WindowPtr w = Find(hwnd);
    if (!w || !name) return nullptr;
    std::lock_guard lock(TableLock());
    for (auto it = w->props.begin(); it != w->props.end(); ++it)
        if (it->first == name) {
            // Only the entry is erased; the value goes back to the caller, and what it may point
            // to is not freed.
            void* value = reinterpret_cast<void*>(it->second);
            w->props.erase(it);
            return value;
        }
    return nullptr;
}

// ---- the standard bars ----

namespace osui::standard {

int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw) {
    if (!info) return 0;
    // For SB_CTL the window is the scroll bar control itself, reached through its messages and not
    // through a record's bars.
    if (bar == SB_CTL) {
        if (info->fMask & SIF_RANGE)
            SendMessage(hwnd, SBM_SETRANGE, static_cast<WPARAM>(info->nMin), info->nMax);
        if (info->fMask & SIF_POS) SendMessage(hwnd, SBM_SETPOS, static_cast<WPARAM>(info->nPos), redraw);
        return static_cast<int>(SendMessage(hwnd, SBM_GETPOS, 0, 0));
    }
    WindowPtr w = Find(hwnd);
    WindowRec::Bar* b = BarOf(w, bar);
    if (!b) return 0;
    bool canScroll;
    int pos;
    {
        std::lock_guard lock(TableLock());
        // The order range, page, position matters, as each is limited by those before it. A
        // maximum below the minimum is raised to the minimum.
        if (info->fMask & SIF_RANGE) b->nMin = info->nMin, b->nMax = std::max(info->nMin, info->nMax);
        if (info->fMask & SIF_PAGE)
            b->nPage = static_cast<int>(std::min<int64_t>(info->nPage, int64_t(b->nMax) - b->nMin + 1));
        if (info->fMask & SIF_TRACKPOS) b->nTrackPos = info->nTrackPos;
        if (info->fMask & SIF_POS) b->nPos = info->nPos;
        // Runs even when no position was given, since a new range or page can push the old one
        // out. With 0 to 99 and page 10 the highest position is 90, so 95 becomes 90.
        b->nPos = std::clamp(b->nPos, b->nMin, std::max(b->nMin, b->nMax - std::max(b->nPage - 1, 0)));
        // There is something to scroll only if the page is smaller than the range: 0 to 99 with
        // page 100 has nothing.
        canScroll = b->nMax > b->nMin && int64_t(b->nMax) - b->nMin + 1 > b->nPage;
        pos = b->nPos;
        if (info->fMask & SIF_DISABLENOSCROLL)
            b->disabledArrows = canScroll ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH;
    }
    // A bar with nothing to scroll loses its style bit and its strip, unless SIF_DISABLENOSCROLL
    // asks for it to stay, disabled.
    const bool keep = canScroll || (info->fMask & SIF_DISABLENOSCROLL);
    if (!SetBarStyle(hwnd, BarBits(bar), keep) && redraw) RepaintBars(hwnd);
    return pos;
}

BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info) {
    // The caller must fill in cbSize first; any other size is refused and the structure is left
    // untouched.
    if (!info || info->cbSize != sizeof(SCROLLINFO)) return FALSE;
    if (bar == SB_CTL) {
        int minimum = 0, maximum = 0;
        SendMessage(hwnd, SBM_GETRANGE, reinterpret_cast<WPARAM>(&minimum),
                    reinterpret_cast<LPARAM>(&maximum));
        if (info->fMask & SIF_RANGE) info->nMin = minimum, info->nMax = maximum;
        if (info->fMask & SIF_POS) info->nPos = static_cast<int>(SendMessage(hwnd, SBM_GETPOS, 0, 0));
        return (info->fMask & (SIF_RANGE | SIF_POS)) != 0;
    }
    WindowPtr w = Find(hwnd);
    const WindowRec::Bar* b = BarOf(w, bar);
    if (!b) return FALSE;
    std::lock_guard lock(TableLock());
    if (info->fMask & SIF_RANGE) info->nMin = b->nMin, info->nMax = b->nMax;
    if (info->fMask & SIF_PAGE) info->nPage = static_cast<UINT>(b->nPage);
    if (info->fMask & SIF_POS) info->nPos = b->nPos;
    if (info->fMask & SIF_TRACKPOS) info->nTrackPos = b->nTrackPos;
    // Only the fields named in the mask were written; a mask naming none of them counts as
    // failure.
    return (info->fMask & SIF_ALL) != 0;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
    SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, pos, 0};
    // Read before the change, because SetScrollInfo returns the new position. The qualified names
    // keep both calls on the standard bar, where the global ones could lead to the detours.
    const int previous = osui::standard::GetScrollPos(hwnd, bar);
    osui::standard::SetScrollInfo(hwnd, bar, &info, redraw);
    return previous;
}

int GetScrollPos(HWND hwnd, int bar) {
    SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, 0, 0};
    // 0 is also the answer when the bar cannot be read, so callers cannot tell that from a real
    // position 0.
    return osui::standard::GetScrollInfo(hwnd, bar, &info) ? info.nPos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int minimum, int maximum, BOOL redraw) {
    SCROLLINFO info{sizeof info, SIF_RANGE, minimum, maximum, 0, 0, 0};
    // The page stays and the position is clamped to the new range, which can also show or hide the
    // bar.
    osui::standard::SetScrollInfo(hwnd, bar, &info, redraw);
    return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, int* minimum, int* maximum) {
    if (!minimum || !maximum) return FALSE;
    SCROLLINFO info{sizeof info, SIF_RANGE, 0, 0, 0, 0, 0};
    // On failure the caller's two values stay as they were.
    if (!osui::standard::GetScrollInfo(hwnd, bar, &info)) return FALSE;
    *minimum = info.nMin, *maximum = info.nMax;
    return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
    if (bar == SB_CTL) return ::ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE), TRUE;
    if (!IsWindow(hwnd)) return FALSE;
    // Only the style bits change; range, page and position survive hiding and are there when the
    // bar is shown again.
    SetBarStyle(hwnd, BarBits(bar), show != FALSE);
    return TRUE;
}

BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows) {
    WindowPtr w = Find(hwnd);
    if (!w || bar == UINT(SB_CTL)) return FALSE;
    bool changed = false;
    {
        std::lock_guard lock(TableLock());
        for (int b : {SB_HORZ, SB_VERT}) {
            if (bar != UINT(b) && bar != UINT(SB_BOTH)) continue;
            // Any nonzero value makes PaintStandardBar leave out the thumb. The result is TRUE
            // only if at least one of the chosen bars had a different value before.
            changed = changed || w->bars[b].disabledArrows != arrows;
            w->bars[b].disabledArrows = arrows;
        }
    }
    if (changed) RepaintBars(hwnd);
    return changed;
}

}  // namespace osui::standard

namespace osui {
// Keeps the pointer and makes no copy, so the table must outlive its use here; null turns the
// detours off.
void SetScrollDetours(const ScrollDetours* detours) {
    g_detours = detours;
}
const ScrollDetours* GetScrollDetours() {
    return g_detours;
}
}  // namespace osui

// ---- the scroll functions: detoured for skinned windows ----

namespace {
const osui::ScrollDetours* DetoursFor(HWND hwnd) {
    // Read once, so the test and the call use the same table even if SetScrollDetours runs in
    // between. The property's value must be non-null to count.
    const osui::ScrollDetours* d = g_detours;
    return d && GetPropW(hwnd, osui::kSkinScrollProperty) ? d : nullptr;
}
}  // namespace

// A detour that wants the standard behaviour has to call osui::standard; calling this function for
// the same window would lead back to the detour.
int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw) {
    if (auto* d = DetoursFor(hwnd)) return d->setScrollInfo(hwnd, bar, info, redraw);
    return osui::standard::SetScrollInfo(hwnd, bar, info, redraw);
}
BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info) {
    if (auto* d = DetoursFor(hwnd)) return d->getScrollInfo(hwnd, bar, info);
    return osui::standard::GetScrollInfo(hwnd, bar, info);
}
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
    if (auto* d = DetoursFor(hwnd)) return d->setScrollPos(hwnd, bar, pos, redraw);
    return osui::standard::SetScrollPos(hwnd, bar, pos, redraw);
}
int GetScrollPos(HWND hwnd, int bar) {
    if (auto* d = DetoursFor(hwnd)) return d->getScrollPos(hwnd, bar);
    return osui::standard::GetScrollPos(hwnd, bar);
}
BOOL SetScrollRange(HWND hwnd, int bar, int minimum, int maximum, BOOL redraw) {
    if (auto* d = DetoursFor(hwnd)) return d->setScrollRange(hwnd, bar, minimum, maximum, redraw);
    return osui::standard::SetScrollRange(hwnd, bar, minimum, maximum, redraw);
}
BOOL GetScrollRange(HWND hwnd, int bar, int* minimum, int* maximum) {
    if (auto* d = DetoursFor(hwnd)) return d->getScrollRange(hwnd, bar, minimum, maximum);
    return osui::standard::GetScrollRange(hwnd, bar, minimum, maximum);
}
// With SB_CTL the skin property is looked for on the control itself, not on its parent.
BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
    if (auto* d = DetoursFor(hwnd)) return d->showScrollBar(hwnd, bar, show);
    return osui::standard::ShowScrollBar(hwnd, bar, show);
}
BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows) {
    if (auto* d = DetoursFor(hwnd)) return d->enableScrollBar(hwnd, bar, arrows);
    return osui::standard::EnableScrollBar(hwnd, bar, arrows);
}
