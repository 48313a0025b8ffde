// The desktop's compositor, and the window shape that stands in for per-pixel alpha without one.
#include "osui/Compositor.h"

#include <QGuiApplication>
#include <QRegion>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

#include <string>

#include "Internal.h"

namespace {

std::optional<bool> g_testAnswer;

// The first screen's selection; the atom is asked for once, and made if need be (a compositor that
// starts later owns the same atom).
xcb_atom_t Selection(xcb_connection_t* c) {
    static xcb_connection_t* asked = nullptr;
    static xcb_atom_t atom = XCB_ATOM_NONE;
    if (asked == c) return atom;
    const std::string name = "_NET_WM_CM_S0";
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(name.size()), name.c_str()), nullptr);
    atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    asked = c;
    return atom;
}

bool X11CompositorRunning(xcb_connection_t* c) {
    const xcb_atom_t selection = Selection(c);
    if (selection == XCB_ATOM_NONE) return true;  // the server did not answer: leave the windows as they are
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
    const bool owned = owner && owner->owner != XCB_WINDOW_NONE;
    free(owner);
    return owned;
}

}  // namespace

namespace osui {

bool CompositorRunning() {
    if (g_testAnswer) return *g_testAnswer;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    return !c || X11CompositorRunning(c);
}

void SetCompositorForTests(std::optional<bool> running) { g_testAnswer = running; }

std::optional<bool> ShapeContains(HWND hwnd, POINT screen) {
    detail::WindowPtr w = detail::Find(hwnd);
    if (!w || w->IsChild() || !w->native || !w->native->isVisible()) return std::nullopt;
    const QPoint at = w->native->mapFromGlobal(QPoint(screen.x, screen.y));
    if (!w->native->rect().contains(at)) return false;
    const QRegion mask = w->native->mask();
    return mask.isEmpty() || mask.contains(at);
}

HWND DesktopOwner(HWND hwnd) {
    detail::WindowPtr w = detail::Find(hwnd);
    QWindow* self = w && w->native ? w->native->windowHandle() : nullptr;
    // The desktop hears of the owner only for a window of a transient type (X: WM_TRANSIENT_FOR).
    const Qt::WindowType type = self ? self->type() : Qt::Window;
    const bool transient = type == Qt::Dialog || type == Qt::Tool || type == Qt::Popup || type == Qt::ToolTip ||
                           type == Qt::SplashScreen || type == Qt::Sheet || type == Qt::Drawer;
    QWindow* owner = transient ? self->transientParent() : nullptr;
    if (!owner) return nullptr;
    for (HWND top : TopLevelWindows()) {
        detail::WindowPtr t = detail::Find(top);
        if (t && t->native && t->native->windowHandle() == owner) return top;
    }
    return nullptr;
}

}  // namespace osui

namespace osui::detail {

QRegion OpaqueShape(const QImage& picture) {
    const QImage argb = picture.format() == QImage::Format_ARGB32_Premultiplied || picture.format() == QImage::Format_ARGB32
                            ? picture
                            : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QList<QRect> runs;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width();) {
            while (x < argb.width() && (row[x] >> 24) == 0) ++x;
            const int start = x;
            while (x < argb.width() && (row[x] >> 24) != 0) ++x;
            if (x > start) runs.append(QRect(start, y, x - start, 1));
        }
    }
    QRegion shape;
    shape.setRects(runs.constData(), int(runs.size()));
    // An empty mask would mean "no shape": a picture with nothing to show gets one outside the window.
    return shape.isEmpty() ? QRegion(-1, -1, 1, 1) : shape;
}

}  // namespace osui::detail
