// Input: where mouse, keyboard and touch input goes (capture, focus, hit testing, double clicks,
// hover and leave tracking), key state and cursors.
#include <mutex>
#include <atomic>
#include <QApplication>
#include <QGuiApplication>
#include <QCursor>
#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <array>
#include <map>
#include <optional>

#include "Internal.h"
#include "osui/App.h"
#include "osui/Screens.h"

namespace osui::detail {
namespace {

// One record serves all windows, so a request for another window replaces it. A hover is due at
// hoverStart + hoverMs, and hoverAnchor is the point the pointer must stay near for that clock to
// keep running.
struct Tracking {
    HWND hwnd = nullptr;
    DWORD flags = 0;
    DWORD hoverMs = 400;
    uint64_t hoverStart = 0;
    POINT hoverAnchor{};
};

// The last press, against which the next one is judged. When `armed` is false there is nothing to
// pair with, as at the start or just after a double click.
struct ClickMemory {
    HWND hwnd = nullptr;
    MouseButton button = MouseButton::Left;
    uint64_t time = 0;
    POINT pt{};
    bool armed = false;
};

struct CursorRec {
    // 0 marks a cursor made from pixels, which DestroyCursor may erase. Any other value is the
    // standard id that LoadCursorW was asked for, and that entry is shared.
    int shape = 0;
    QCursor cursor;
};

struct InputState {
    // Recursive because holders call back into functions that lock again: DeliverMouseButton calls
    // DeliverMouseMove, and a window procedure answering its WM_MOUSEACTIVATE on the same thread
    // may call SetCapture.
    std::recursive_mutex lock;
    HWND capture = nullptr;
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND lastMouseWindow = nullptr;
    // The last delivered or set position, in screen coordinates and already confined when it was
    // stored. GetCursorPos answers from here and does not ask the toolkit.
    POINT cursorPos{0, 0};
    std::optional<RECT> clip;  // ClipCursor's rectangle
    std::array<uint8_t, 256> keys{};  // bit 0x80 down, bit 0x01 toggled
    Tracking tracking;
    ClickMemory click;
    std::map<uintptr_t, CursorRec> cursors;
    // Raised by 4 before each use, so the first handle is 0x20008 and no handle value is given out
    // twice.
    uintptr_t nextCursor = 0x20004;
    HCURSOR current = nullptr;
    // Ordered by handle, and handles only grow, so begin() is the oldest batch.
    std::map<LPARAM, std::vector<TouchPoint>> touches;
    LPARAM nextTouch = 1;
};

InputState& S() {
    static InputState s;
    return s;
}

// The point kept inside the cursor's confinement (under the input lock).
POINT Confined(const InputState& s, POINT p) {
    if (!s.clip) return p;
    // The right and bottom edges are exclusive: a clip from 0 to 100 lets x reach 99. The inner
    // max serves an empty rectangle, since std::clamp needs its upper bound not below the lower
    // one: left = right = 50 gives 50, not 49.
    p.x = std::clamp<LONG>(p.x, s.clip->left, std::max(s.clip->left, s.clip->right - 1));
    p.y = std::clamp<LONG>(p.y, s.clip->top, std::max(s.clip->top, s.clip->bottom - 1));
    return p;
}

// Holds the lock just for the calculation, so that callers can run the mouse hooks afterwards
// without it.
POINT ConfinedCursor(POINT p) {
    InputState& s = S();
    std::lock_guard lock(s.lock);
    return Confined(s, p);
}

// The button bits come from the key table, so SetKey has to run first: a press message then
// carries its own button's flag and the matching release does not.
UINT ButtonFlags(UINT modifiers) {
    auto& k = S().keys;
    return modifiers | ((k[VK_LBUTTON] & 0x80) ? MK_LBUTTON : 0) | ((k[VK_RBUTTON] & 0x80) ? MK_RBUTTON : 0) |
           ((k[VK_MBUTTON] & 0x80) ? MK_MBUTTON : 0);
}

void SetKey(UINT vk, bool down) {
    auto& k = S().keys[vk & 0xFF];
    // The toggle bit flips only when the key goes from up to down, so auto-repeat leaves it alone.
    // From 0x00, a press gives 0x81, the release 0x01, the next press 0x80 and its release 0x00.
    if (down && !(k & 0x80)) k ^= 0x01;
    k = static_cast<uint8_t>(down ? (k | 0x80) : (k & ~0x80));
}

// The window that gets a mouse event at `screen`: the capture, else the enabled window under it.
HWND MouseTarget(POINT screen) {
    // A captured window gets the event wherever the pointer is, and without the enabled checks
    // below. A capture handle whose window is gone is passed over.
    if (HWND c = S().capture; IsWindow(c)) return c;
    HWND h = WindowFromPoint(screen);
    WindowPtr w = Find(h);
    // A null result means that nobody gets the event; it is not handed on to a window behind the
    // disabled one.
    if (!w || !IsTreeEnabled(w)) return nullptr;
    if (WindowPtr top = TopLevelOf(w); top && (top->style & WS_DISABLED)) return nullptr;
    return h;
}

LPARAM ClientPoint(HWND h, POINT screen) {
    POINT p = screen;
    ScreenToClient(h, &p);
    // Each coordinate keeps 16 bits. With a capture the point can lie left of or above the window,
    // so -5 travels as 0xFFFB and the receiver must read it as signed.
    return MAKELPARAM(p.x, p.y);
}

// Runs under the input lock for each delivered move, with the new target, which may be null when
// the pointer is over no usable window.
void UpdateLeave(HWND target, POINT screen) {
    Tracking& t = S().tracking;
    if (t.hwnd && t.hwnd != target) {
        if (t.flags & TME_LEAVE) PostInput(t.hwnd, (t.flags & TME_NONCLIENT) ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0, screen);
        // The whole request ends here, a pending hover included; the window has to call
        // TrackMouseEvent again to hear of the next leave.
        t = Tracking{};
    }
    // Jitter of up to 2 pixels on each axis still counts as resting. The distance is taken from
    // the anchor and not from the previous move, so a slow drift also restarts the clock once it
    // adds up to 3.
    if (t.hwnd == target && (t.flags & TME_HOVER) &&
        (std::abs(screen.x - t.hoverAnchor.x) > 2 || std::abs(screen.y - t.hoverAnchor.y) > 2)) {
        t.hoverStart = NowMs();
        t.hoverAnchor = screen;
    }
}

UINT ButtonMessage(MouseButton b, bool down, bool dbl) {
    switch (b) {
        // `dbl` wins over `down`, so it may be true only for a press.
        case MouseButton::Left: return dbl ? WM_LBUTTONDBLCLK : down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
        case MouseButton::Right: return dbl ? WM_RBUTTONDBLCLK : down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
        default: return dbl ? WM_MBUTTONDBLCLK : down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    }
}

UINT ButtonKey(MouseButton b) {
    return b == MouseButton::Left ? VK_LBUTTON : b == MouseButton::Right ? VK_RBUTTON : VK_MBUTTON;
}

// Call it once for each press, because it replaces the remembered click as well as judging it.
bool IsDoubleClick(HWND target, MouseButton b, POINT screen) {
    ClickMemory& c = S().click;
    WindowPtr w = Find(target);
    // A window whose class lacks CS_DBLCLKS gets a plain button-down for each press, however fast
    // they come.
    bool wants = w && w->klass && (w->klass->style & CS_DBLCLKS);
    uint64_t now = NowMs();
    bool dbl = wants && c.armed && c.hwnd == target && c.button == b && now - c.time <= GetDoubleClickTime() &&
               std::abs(screen.x - c.pt.x) <= 2 && std::abs(screen.y - c.pt.y) <= 2;
    // A double click clears the memory so that a third press starts a new pair. With a 500 ms
    // limit, presses at 0, 200, 400 and 600 ms give single, double, single, double.
    c = dbl ? ClickMemory{} : ClickMemory{target, b, now, screen, true};
    return dbl;
}

}  // namespace

// Clears each reference to the window silently: no WM_KILLFOCUS, WM_CAPTURECHANGED or leave
// message is sent.
void ForgetWindowInput(HWND hwnd) {
    InputState& s = S();
    std::lock_guard lock(s.lock);
    if (s.capture == hwnd) s.capture = nullptr;
    // Focus on a descendant is dropped too when its ancestor is forgotten.
    if (s.focus == hwnd || (s.focus && IsChild(hwnd, s.focus))) s.focus = nullptr;
    if (s.active == hwnd) s.active = nullptr;
    if (s.tracking.hwnd == hwnd) s.tracking = Tracking{};
    if (s.lastMouseWindow == hwnd) s.lastMouseWindow = nullptr;
    if (s.click.hwnd == hwnd) s.click = ClickMemory{};
}

// Both run in every thread's message loop. Another thread may hold the input lock while it waits for
// this one (a press sends WM_MOUSEACTIVATE and waits for the answer): they never wait for the lock, and
// a busy lock only has the hover checked again shortly.
bool PostDueHover(DWORD thread) {
    InputState& s = S();
    std::unique_lock lock(s.lock, std::try_to_lock);
    if (!lock.owns_lock()) return false;
    Tracking& t = s.tracking;
    WindowPtr w = Find(t.hwnd);
    // Only the thread that owns the tracked window posts its hover. A start at 1000 with 400 ms is
    // due from 1400 on.
    if (!w || w->thread != thread || !(t.flags & TME_HOVER) || NowMs() < t.hoverStart + t.hoverMs) return false;
    // Cleared before the visibility check, so one request gives at most one hover and a hidden
    // window uses its request up too. Leave tracking stays in force.
    t.flags &= ~TME_HOVER;
    // A window that left the screen meanwhile (a button whose click closed its dialog) is hovered no more:
    // its tooltip would come up alone where the dialog was.
    if (!IsTreeVisible(w)) return false;
    PostInput(t.hwnd, WM_MOUSEHOVER, ButtonFlags(0), ClientPoint(t.hwnd, s.cursorPos), s.cursorPos);
    return true;
}

// The time at which PostDueHover is worth calling again for this thread; UINT64_MAX means there is
// no hover to wait for.
uint64_t NextHoverDue(DWORD thread) {
    InputState& s = S();
    std::unique_lock lock(s.lock, std::try_to_lock);
    if (!lock.owns_lock()) return NowMs() + 1;
    const Tracking& t = s.tracking;
    WindowPtr w = Find(t.hwnd);
    if (!w || w->thread != thread || !(t.flags & TME_HOVER)) return UINT64_MAX;
    return t.hoverStart + t.hoverMs;
}

}  // namespace osui::detail

using namespace osui::detail;

BOOL TrackMouseEvent(TRACKMOUSEEVENT* tme) {
    if (!tme) return FALSE;
    InputState& s = S();
    std::lock_guard lock(s.lock);
    if (tme->dwFlags & TME_CANCEL) {
        // Only the kinds named beside TME_CANCEL are dropped: TME_CANCEL | TME_HOVER leaves a
        // leave request standing. Cancelling for a window that is not tracked changes nothing and
        // still succeeds.
        if (s.tracking.hwnd == tme->hwndTrack) s.tracking.flags &= ~(tme->dwFlags & ~TME_CANCEL);
        return TRUE;
    }
    if (!IsWindow(tme->hwndTrack)) return FALSE;
    // Leave tracking on a window the pointer is not over answers at once, as the platform does.
    if (WindowFromPoint(s.cursorPos) != tme->hwndTrack && !s.capture) {
        // Nothing is recorded on this path, so a hover asked for here will not come, although the
        // call returns TRUE.
        if (tme->dwFlags & TME_LEAVE)
            PostInput(tme->hwndTrack, (tme->dwFlags & TME_NONCLIENT) ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0, s.cursorPos);
        return TRUE;
    }
    // The other window's request is discarded without a leave message.
    if (s.tracking.hwnd != tme->hwndTrack) s.tracking = Tracking{};
    s.tracking.hwnd = tme->hwndTrack;
    // Flags add up, so asking for a hover later keeps an earlier leave request.
    s.tracking.flags |= tme->dwFlags;
    if (tme->dwFlags & TME_HOVER) {
        s.tracking.hoverMs = tme->dwHoverTime == HOVER_DEFAULT ? 400 : tme->dwHoverTime;
        s.tracking.hoverStart = NowMs();
        s.tracking.hoverAnchor = s.cursorPos;
    }
    return TRUE;
}

HWND SetCapture(HWND hwnd) {
    InputState& s = S();
    HWND old;
    {
        // The lock is let go before the message is sent, because the old window's procedure may
        // run on another thread and need it. The new capture is already stored, so GetCapture
        // inside that handler gives the new window.
        std::lock_guard lock(s.lock);
        old = s.capture;
        // A null or dead handle ends the capture instead of failing.
        s.capture = IsWindow(hwnd) ? hwnd : nullptr;
    }
    if (old && old != hwnd) SendMessage(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    return old;
}

BOOL ReleaseCapture() {
    InputState& s = S();
    HWND old;
    {
        std::lock_guard lock(s.lock);
        old = s.capture;
        s.capture = nullptr;
    }
    if (old) SendMessage(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() {
    HWND c = S().capture;
    return IsWindow(c) ? c : nullptr;
}

// Null takes the focus away from whoever has it. A null result can mean a bad handle or simply
// that no living window had the focus before.
HWND SetFocus(HWND hwnd) {
    InputState& s = S();
    if (hwnd && !IsWindow(hwnd)) return nullptr;
    HWND old = s.focus;
    if (old == hwnd) return old;
    // Stored before either message, so GetFocus inside the WM_KILLFOCUS handler already names the
    // new window.
    s.focus = hwnd;
    if (IsWindow(old)) SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    // The WM_KILLFOCUS handler may have moved the focus elsewhere; the check keeps WM_SETFOCUS
    // from reaching a window that no longer has it.
    if (hwnd && s.focus == hwnd) SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return IsWindow(old) ? old : nullptr;
}

HWND GetFocus() {
    HWND f = S().focus;
    return IsWindow(f) ? f : nullptr;
}

HWND SetActiveWindow(HWND hwnd) {
    InputState& s = S();
    // A child handle activates the top-level window it belongs to.
    HWND top = hwnd ? GetAncestorTopLevel(hwnd) : nullptr;
    HWND old = s.active;
    if (old == top) return old;
    s.active = top;
    if (IsWindow(old)) SendMessage(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(top));
    if (top) {
        SendMessage(top, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(old));
        // Toolkit windows are touched only on the user-interface thread. From another thread the
        // record and the WM_ACTIVATE messages change, but the toolkit is not asked to activate.
        if (WindowPtr w = Find(top); w && w->native && osui::IsUiThread() &&
                                      QGuiApplication::platformName() != QLatin1String("offscreen"))
            w->native->activateWindow();
    }
    return IsWindow(old) ? old : nullptr;
}

HWND GetActiveWindow() {
    HWND a = S().active;
    return IsWindow(a) ? a : nullptr;
}

BOOL SetForegroundWindow(HWND hwnd) { return IsWindow(hwnd) && (SetActiveWindow(hwnd), TRUE); }
HWND GetForegroundWindow() { return GetActiveWindow(); }

short GetKeyState(int vk) {
    uint8_t k = S().keys[static_cast<size_t>(vk) & 0xFF];
    // A held and toggled key, 0x81 in the table, becomes 0x8001, which is negative as a short, so
    // callers can test for "down" with < 0.
    return static_cast<short>(((k & 0x80) ? 0x8000 : 0) | (k & 0x01));
}
short GetAsyncKeyState(int vk) { return static_cast<short>(GetKeyState(vk) & 0x8000); }

BOOL GetCursorPos(POINT* pt) {
    if (!pt) return FALSE;
    *pt = S().cursorPos;
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    InputState& s = S();
    POINT at{x, y};
    {
        std::lock_guard lock(s.lock);
        at = Confined(s, at);
        s.cursorPos = at;
    }
    // Off the user-interface thread only the stored position changes and the real pointer stays
    // put.
    if (osui::IsUiThread()) QCursor::setPos(at.x, at.y);
    return TRUE;
}

BOOL ClipCursor(const RECT* rect) {
    InputState& s = S();
    POINT at{};
    {
        std::lock_guard lock(s.lock);
        // Null lifts the confinement and leaves the pointer where it is.
        if (!rect) {
            s.clip.reset();
            return TRUE;
        }
        s.clip = *rect;
        at = s.cursorPos;
    }
    // Moves a pointer that is now outside to the nearest allowed point: at (500, 500) with a clip
    // of (0, 0, 100, 100) it lands on (99, 99). The lock is released first, and SetCursorPos takes
    // it again.
    return SetCursorPos(at.x, at.y);
}

// Without a confinement the answer is a rectangle of the screen's size starting at (0, 0).
BOOL GetClipCursor(RECT* rect) {
    if (!rect) return FALSE;
    InputState& s = S();
    std::lock_guard lock(s.lock);
    *rect = s.clip ? *s.clip : RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return TRUE;
}

namespace {
std::atomic<UINT> g_doubleClickTime{500};
}
UINT GetDoubleClickTime() { return g_doubleClickTime; }
BOOL SetDoubleClickTime(UINT ms) {
    // 0 restores the default of 500 ms.
    g_doubleClickTime = ms ? ms : 500;
    return TRUE;
}

// The id is a number carried in a pointer and is never read as text. Numbers outside the table
// give null.
HCURSOR LoadCursorW(void*, const wchar_t* id) {
    auto shape = static_cast<int>(reinterpret_cast<uintptr_t>(id));
    static const std::map<int, Qt::CursorShape> shapes = {
        {32512, Qt::ArrowCursor},   {32513, Qt::IBeamCursor},     {32514, Qt::WaitCursor},
        {32515, Qt::CrossCursor},   {32642, Qt::SizeFDiagCursor}, {32643, Qt::SizeBDiagCursor},
        {32644, Qt::SizeHorCursor}, {32645, Qt::SizeVerCursor},   {32646, Qt::SizeAllCursor},
        {32648, Qt::ForbiddenCursor}, {32649, Qt::PointingHandCursor}};
    auto it = shapes.find(shape);
    if (it == shapes.end()) return nullptr;
    InputState& s = S();
    std::lock_guard lock(s.lock);
    // One handle per standard shape, as shared cursors are.
    for (auto& [h, c] : s.cursors)
        if (c.shape == shape) return reinterpret_cast<HCURSOR>(h);
    uintptr_t h = s.nextCursor += 4;
    s.cursors[h] = CursorRec{shape, QCursor(it->second)};
    return reinterpret_cast<HCURSOR>(h);
}

HCURSOR SetCursor(HCURSOR cursor) {
    InputState& s = S();
    HCURSOR old;
    QCursor qc;
    bool known = false;
    {
        std::lock_guard lock(s.lock);
        old = s.current;
        s.current = cursor;
        auto it = s.cursors.find(reinterpret_cast<uintptr_t>(cursor));
        if (it != s.cursors.end()) qc = it->second.cursor, known = true;
    }
    // The handle is remembered on any thread, but a widget's cursor may be set only on the
    // user-interface thread.
    if (osui::IsUiThread()) {
        HWND under = GetCapture() ? GetCapture() : WindowFromPoint(s.cursorPos);
        if (WindowPtr w = Find(under))
            if (WindowPtr top = TopLevelOf(w); top && top->native) {
                // The cursor goes on the top-level's widget. Null or an unknown handle hides the
                // pointer.
                if (known)
                    top->native->setCursor(qc);
                else
                    top->native->setCursor(Qt::BlankCursor);
            }
    }
    return old;
}

HCURSOR GetCursor() { return S().current; }

BOOL DestroyCursor(HCURSOR cursor) {
    InputState& s = S();
    std::lock_guard lock(s.lock);
    auto it = s.cursors.find(reinterpret_cast<uintptr_t>(cursor));
    // A standard cursor reports success but is kept, since other callers may hold the same handle;
    // an unknown handle reports failure.
    if (it == s.cursors.end() || it->second.shape != 0) return it != s.cursors.end();  // shared cursors stay
    s.cursors.erase(it);
    return TRUE;
}

namespace osui {

HCURSOR CreateCursorFromPixels(int width, int height, const uint32_t* argb, POINT hotSpot) {
    if (width <= 0 || height <= 0 || width > 256 || height > 256 || !argb) return nullptr;
    // The image only wraps the caller's rows, taken as width * 4 bytes with no gaps and
    // premultiplied alpha. The copy below gives the cursor its own pixels, so the caller may free
    // the buffer after the call.
    QImage img(reinterpret_cast<const uchar*>(argb), width, height, width * 4, QImage::Format_ARGB32_Premultiplied);
    QCursor c(QPixmap::fromImage(img.copy()), hotSpot.x, hotSpot.y);
    InputState& s = S();
    std::lock_guard lock(s.lock);
    uintptr_t h = s.nextCursor += 4;
    s.cursors[h] = CursorRec{0, c};
    return reinterpret_cast<HCURSOR>(h);
}

// -1 for an unknown handle, 0 for a cursor made from pixels, otherwise the standard id.
int CursorShapeId(HCURSOR cursor) {
    InputState& s = S();
    std::lock_guard lock(s.lock);
    auto it = s.cursors.find(reinterpret_cast<uintptr_t>(cursor));
    return it == s.cursors.end() ? -1 : it->second.shape;
}

void DeliverMouseMove(POINT screen, UINT modifiers) {
    screen = ConfinedCursor(screen);
    // A swallowed move leaves no trace: the stored position, the tracking and the target stay as
    // they were.
    if (detail::MouseHooksSwallow(WM_MOUSEMOVE, screen)) return;
    InputState& s = S();
    std::lock_guard lock(s.lock);
    s.cursorPos = screen;
    HWND target = MouseTarget(screen);
    // Comes before the null check so that a window still hears of the pointer leaving it for a
    // place where no window takes input.
    UpdateLeave(target, screen);
    s.lastMouseWindow = target;
    if (!target) return;
    PostInput(target, WM_MOUSEMOVE, ButtonFlags(modifiers), ClientPoint(target, screen), screen);
}

void DeliverMouseButton(MouseButton button, bool down, POINT screen, UINT modifiers) {
    screen = ConfinedCursor(screen);
    // Hooks run before the input lock is taken: a hook may post, send or deliver input itself.
    if (detail::MouseHooksSwallow(ButtonMessage(button, down, false), screen)) return;
    InputState& s = S();
    std::lock_guard lock(s.lock);
    // A press at a new point first counts as a move there, so leave tracking and WM_MOUSEMOVE come
    // ahead of the button message.
    if (screen.x != s.cursorPos.x || screen.y != s.cursorPos.y) DeliverMouseMove(screen, modifiers);
    // Recorded before a target is looked for, so the button state stays right even when no window
    // takes the event.
    SetKey(ButtonKey(button), down);
    HWND target = MouseTarget(screen);
    if (!target) return;
    bool dbl = false;
    if (down) {
        dbl = IsDoubleClick(target, button, screen);
        HWND top = GetAncestorTopLevel(target);
        WindowPtr tw = Find(top);
        // The pressed window decides whether the press activates its window and whether it is dropped.
        const LRESULT answer = SendMessage(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top),
                                           MAKELPARAM(HTCLIENT, ButtonMessage(button, true, false)));
        const bool activates = answer != MA_NOACTIVATE && answer != MA_NOACTIVATEANDEAT;
        // A window that is already active, or has WS_EX_NOACTIVATE, is not activated whatever the
        // answer was.
        if (activates && top != s.active && tw && !(tw->exStyle & WS_EX_NOACTIVATE)) SetActiveWindow(top);
        // Only the press is dropped, after any activation; the matching release is still posted.
        if (answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT) return;
    }
    PostInput(target, ButtonMessage(button, down, dbl), ButtonFlags(modifiers), ClientPoint(target, screen), screen);
}

void DeliverWheel(POINT screen, int delta, UINT modifiers) {
    InputState& s = S();
    std::lock_guard lock(s.lock);
    screen = Confined(s, screen);
    s.cursorPos = screen;
    // The wheel goes to the focused window, wherever the pointer is; the window under the pointer
    // is used only when nothing has the focus.
    HWND target = GetFocus() ? GetFocus() : MouseTarget(screen);
    if (!target) return;
    // The button flags go in the low word and the distance in the high word: -120 travels as
    // 0xFF88. Unlike the other mouse messages here, the point below is in screen coordinates.
    WPARAM wp = MAKEWPARAM(static_cast<int>(ButtonFlags(modifiers)), delta);
    PostInput(target, WM_MOUSEWHEEL, wp, MAKELPARAM(screen.x, screen.y), screen);
}

// False means a hook or a hot key took the key, and the key table is then unchanged. True does not
// promise that a window received it.
bool DeliverKey(UINT vk, bool down) {
    if (detail::KeyboardHooksSwallow(down ? WM_KEYDOWN : WM_KEYUP, vk)) return false;
    if (down && detail::HotKeyTakes(vk)) return false;
    InputState& s = S();
    std::lock_guard lock(s.lock);
    // Must be read before SetKey, which would make each press look like a repeat.
    bool repeat = down && (s.keys[vk & 0xFF] & 0x80);
    SetKey(vk, down);
    HWND target = GetFocus() ? GetFocus() : GetActiveWindow();
    if (!target) return true;
    // Bit 0 is a repeat count of 1, bit 30 says the key was down before, and bit 31 marks a
    // release: 0x00000001 for a first press, 0x40000001 for a repeat, 0xC0000001 for a release.
    LPARAM lp = 1 | (repeat ? (1 << 30) : 0) | (down ? 0 : (3u << 30));
    PostInput(target, down ? WM_KEYDOWN : WM_KEYUP, vk, lp, s.cursorPos);
    return true;
}

void DeliverChar(wchar_t ch) {
    InputState& s = S();
    std::lock_guard lock(s.lock);
    HWND target = GetFocus() ? GetFocus() : GetActiveWindow();
    if (!target) return;
    PostInput(target, WM_CHAR, static_cast<WPARAM>(ch), 1, s.cursorPos);
}

namespace {
// Separate from the input lock and released before that one is taken, so the two are never nested
// here.
std::mutex g_compositionLock;
std::wstring g_composition;

// Sets the composed text; the window composing hears of the change (or of its end).
void Compose(const std::wstring& preedit) {
    bool was;
    {
        std::lock_guard lock(g_compositionLock);
        // Remembered so that the end is announced only when there was a composition: going from
        // empty to empty posts nothing. The messages carry no text; CompositionText gives it.
        was = !g_composition.empty();
        g_composition = preedit;
    }
    InputState& s = S();
    std::lock_guard lock(s.lock);
    HWND target = GetFocus() ? GetFocus() : GetActiveWindow();
    if (!target) return;
    if (!preedit.empty()) PostInput(target, WM_IME_COMPOSITION, 0, 0, s.cursorPos);
    else if (was) PostInput(target, WM_IME_ENDCOMPOSITION, 0, 0, s.cursorPos);
}
}  // namespace

void DeliverComposition(const std::wstring& preedit) { Compose(preedit); }

void DeliverCommittedText(const std::wstring& text) {
    // Ends the composition first, so its end message is queued ahead of the characters.
    Compose(L"");
    for (wchar_t ch : text) DeliverChar(ch);
}

std::wstring CompositionText() {
    std::lock_guard lock(g_compositionLock);
    return g_composition;
}

void DeliverTouch(const std::vector<TouchPoint>& points) {
    if (points.empty()) return;
    HWND target = nullptr;
    {
        InputState& s = S();
        std::lock_guard lock(s.lock);
        // The first contact decides the window for the whole batch, even if other contacts lie
        // over another one.
        target = MouseTarget(points.front().screen);
        if (target) {
            LPARAM handle = s.nextTouch++;
            s.touches[handle] = points;
            // Keep the last few batches: a handle stays readable while its message waits in the queue.
            while (s.touches.size() > 256) s.touches.erase(s.touches.begin());
            // wParam holds the number of contacts and lParam the handle for GetTouchPoints.
            // Handles start at 1, so 0 never names a batch.
            PostInput(target, WM_TOUCH, points.size(), handle, points.front().screen);
        }
    }
    // Two contacts on a window not registered for touch also make a gesture.
    detail::TrackGesture(target, points);
}

// Reading does not remove the batch, so a handle can be read more than once. An unknown or already
// dropped handle gives an empty list.
std::vector<TouchPoint> GetTouchPoints(LPARAM touchHandle) {
    InputState& s = S();
    std::lock_guard lock(s.lock);
    auto it = s.touches.find(touchHandle);
    return it == s.touches.end() ? std::vector<TouchPoint>{} : it->second;
}

}  // namespace osui
