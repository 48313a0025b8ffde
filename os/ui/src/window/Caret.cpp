// The caret: one for the user-interface thread, owned by a window and placed in its client coordinates.
// It is shown inverted over the window's picture on the screen (never drawn into the picture itself),
// so painting never has to hide it; a window destroyed with it takes it along.
#include <QCoreApplication>
#include <QTimer>
#include <atomic>
#include <mutex>

#include "Internal.h"
#include "osui/Input.h"

namespace osui::detail {
namespace {

struct Caret {
    CaretState state;
    int hideCount = 1;  // a new caret is hidden until shown
    uint64_t blinkStartMs = 0;  // its blink starts on here
};

std::recursive_mutex g_lock;
Caret g_caret;
std::atomic<UINT> g_blinkMs{530};

// On in even halves of the blink since it started.
bool Lit() {
    return g_caret.state.shown && ((NowMs() - g_caret.blinkStartMs) / g_blinkMs.load()) % 2 == 0;
}

void RestartBlink() { g_caret.blinkStartMs = NowMs(); }

bool OwnsCaret(HWND hwnd) {
    return g_caret.state.owner && (!hwnd || hwnd == g_caret.state.owner) && ::IsWindow(g_caret.state.owner);
}

// Where the caret lies in its top-level's picture; null top when it has no place there.
WindowPtr CaretPlace(QRect& rect) {
    if (!OwnsCaret(nullptr)) return nullptr;
    QPoint origin;
    WindowPtr top = TopLevelOf(Find(g_caret.state.owner), &origin);
    rect = QRect(origin + QPoint(g_caret.state.pos.x, g_caret.state.pos.y),
                 QSize(g_caret.state.size.cx, g_caret.state.size.cy));
    return top;
}

// Runs a change of the caret and puts the screen right where it was and where it is.
template <typename Change>
BOOL Changed(Change change) {
    std::lock_guard lock(g_lock);
    QRect before, after;
    const WindowPtr oldTop = g_caret.state.shown ? CaretPlace(before) : nullptr;
    const BOOL result = change();
    const WindowPtr newTop = g_caret.state.shown ? CaretPlace(after) : nullptr;
    if (oldTop) ScheduleScreenUpdate(oldTop, before);
    if (newTop) ScheduleScreenUpdate(newTop, after);
    return result;
}

// The screen follows the blink: a toolkit timer on the user-interface thread asks for the caret's place
// to be shown again at each half (the picture itself decides on or off from the clock).
void FollowBlink() {
    static QTimer* timer = nullptr;
    if (!timer && QCoreApplication::instance()) {
        timer = new QTimer(QCoreApplication::instance());
        QObject::connect(timer, &QTimer::timeout, [] {
            std::lock_guard lock(g_lock);
            QRect rect;
            if (!g_caret.state.shown) return timer->stop();
            if (WindowPtr top = CaretPlace(rect)) ScheduleScreenUpdate(top, rect);
        });
    }
    if (!timer) return;
    timer->setInterval(int(g_blinkMs.load()));
    if (g_caret.state.shown && !timer->isActive()) timer->start();
}

}  // namespace

void OverlayCaret(const WindowPtr& top, QImage& picture, QPoint origin) {
    std::lock_guard lock(g_lock);
    QRect rect;
    if (!Lit() || CaretPlace(rect) != top) return;
    rect = rect.translated(-origin) & picture.rect();
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(picture.scanLine(y));
        for (int x = rect.left(); x <= rect.right(); ++x) row[x] ^= 0x00FFFFFFu;
    }
}

}  // namespace osui::detail

using osui::detail::Changed;
using osui::detail::g_caret;
using osui::detail::FollowBlink;
using osui::detail::OwnsCaret;
using osui::detail::RestartBlink;

BOOL CreateCaret(HWND hwnd, HBITMAP, int width, int height) {
    if (!::IsWindow(hwnd)) return FALSE;
    return Changed([&] {
        g_caret = {};
        g_caret.state.owner = hwnd;
        g_caret.state.size = SIZE{width, height};
        RestartBlink();
        return TRUE;
    });
}

UINT GetCaretBlinkTime() { return osui::detail::g_blinkMs.load(); }

BOOL SetCaretBlinkTime(UINT ms) {
    if (ms == 0) return FALSE;
    osui::detail::g_blinkMs = ms;
    return TRUE;
}

BOOL DestroyCaret() {
    return Changed([&] {
        const bool had = g_caret.state.owner != nullptr;
        g_caret = {};
        return had ? TRUE : FALSE;
    });
}

BOOL SetCaretPos(int x, int y) {
    return Changed([&] {
        if (!OwnsCaret(nullptr)) return FALSE;
        g_caret.state.pos = POINT{x, y};
        RestartBlink();
        return TRUE;
    });
}

BOOL GetCaretPos(POINT* pt) {
    std::lock_guard lock(osui::detail::g_lock);
    if (!pt || !OwnsCaret(nullptr)) return FALSE;
    *pt = g_caret.state.pos;
    return TRUE;
}

BOOL ShowCaret(HWND hwnd) {
    return Changed([&] {
        if (!OwnsCaret(hwnd)) return FALSE;
        if (g_caret.hideCount > 0) --g_caret.hideCount;
        const bool was = g_caret.state.shown;
        g_caret.state.shown = g_caret.hideCount == 0;
        if (!was && g_caret.state.shown) RestartBlink();
        FollowBlink();
        return TRUE;
    });
}

BOOL HideCaret(HWND hwnd) {
    return Changed([&] {
        if (!OwnsCaret(hwnd)) return FALSE;
        ++g_caret.hideCount;
        g_caret.state.shown = false;
        return TRUE;
    });
}

namespace osui {
CaretState GetCaretState() {
    std::lock_guard lock(detail::g_lock);
    if (!detail::OwnsCaret(nullptr)) return {};
    CaretState state = detail::g_caret.state;
    state.lit = detail::Lit();
    return state;
}
}  // namespace osui
