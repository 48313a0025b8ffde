// Hears when a notification area appears or restarts. On X11 a tray announces itself by taking the
// "_NET_SYSTEM_TRAY_S<screen>" selection and sending a MANAGER message to the root window; a watch on
// a connection of our own (so the toolkit's event masks stay as they are) sees each one.
#include <QGuiApplication>
#include <QSocketNotifier>
#include <cstdlib>
#include <mutex>
#include <string>
#include <xcb/xcb.h>

#include "X11Root.h"
#include "osui/TrayIcon.h"

namespace osui {
namespace {

std::mutex g_lock;
std::function<void()> g_handler;

using x11::Atom;

class TrayWatch {
public:
    // Nothing is watched off X11 (the offscreen platform, Wayland) or without a display.
    static void Start() {
        static TrayWatch* watch = nullptr;
        if (watch || !qGuiApp || !qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) return;
        watch = new TrayWatch;
    }

private:
    TrayWatch() {
        int screen = 0;
        c_ = xcb_connect(nullptr, &screen);
        const xcb_screen_t* root = x11::ScreenOf(c_, screen);
        if (!root) return;
        manager_ = Atom(c_, "MANAGER");
        selection_ = Atom(c_, "_NET_SYSTEM_TRAY_S" + std::to_string(screen));
        const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(c_, root->root, XCB_CW_EVENT_MASK, &mask);
        free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));  // the watch is in place
        notifier_ = new QSocketNotifier(xcb_get_file_descriptor(c_), QSocketNotifier::Read, qGuiApp);
        QObject::connect(notifier_, &QSocketNotifier::activated, notifier_, [this] { Drain(); });
    }

    void Drain() {
        bool created = false;
        while (xcb_generic_event_t* event = xcb_poll_for_event(c_)) {
            if ((event->response_type & 0x7F) == XCB_CLIENT_MESSAGE) {
                const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(event);
                created |= m->type == manager_ && m->format == 32 && m->data.data32[1] == selection_;
            }
            free(event);
        }
        if (xcb_connection_has_error(c_)) notifier_->setEnabled(false);
        if (created) NotifyTrayCreated();
    }

    xcb_connection_t* c_ = nullptr;
    xcb_atom_t manager_ = XCB_ATOM_NONE, selection_ = XCB_ATOM_NONE;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace

void SetTrayCreatedHandler(std::function<void()> handler) {
    {
        std::lock_guard<std::mutex> hold(g_lock);
        g_handler = std::move(handler);
    }
    TrayWatch::Start();
}

void NotifyTrayCreated() {
    std::function<void()> handler;
    {
        std::lock_guard<std::mutex> hold(g_lock);
        handler = g_handler;
    }
    if (handler) handler();
}

}  // namespace osui
