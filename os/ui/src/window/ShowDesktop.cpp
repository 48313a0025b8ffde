// "Show desktop" through the window manager: the EWMH request "_NET_SHOWING_DESKTOP" on the root
// window, set to the opposite of what the root's property of that name says now.
#include "osui/ShowDesktop.h"

#include <QGuiApplication>
#include <cstdlib>
#include <mutex>
#include <string>
#include <xcb/xcb.h>

#include "X11Root.h"

namespace osui {
namespace {

// Switches the desktop view through a replacement function if one is set, otherwise through the
// window manager. ToggleShowDesktop copies g_toggle under g_lock; when the copy is empty,
// AskWindowManager opens its own X connection, checks for support, reads the current state and
// sends the opposite. On that path true means the request was written out, not that the manager
// acted on it.
std::mutex g_lock;
std::function<bool()> g_toggle;

xcb_atom_t Atom(xcb_connection_t* c, const char* name) { return x11::Atom(c, name, true); }

// Whether the manager lists the atom in the root's "_NET_SUPPORTED".
bool Supported(xcb_connection_t* c, xcb_window_t root, xcb_atom_t atom) {
    const xcb_atom_t supported = Atom(c, "_NET_SUPPORTED");
    if (supported == XCB_ATOM_NONE) return false;
    // The length is counted in 32-bit units, so at most 4096 atoms are read; the value length
    // below is in bytes, hence the division by 4.
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, root, supported, XCB_ATOM_ATOM, 0, 4096), nullptr);
    bool found = false;
    if (reply && reply->format == 32) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        for (int i = 0; i < xcb_get_property_value_length(reply) / 4 && !found; ++i) found = atoms[i] == atom;
    }
    free(reply);
    return found;
}

bool AskWindowManager() {
    if (!qGuiApp || !qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) return false;
    int screen = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screen);
    bool sent = false;
    if (const xcb_screen_t* shown = x11::ScreenOf(c, screen)) {
        const xcb_window_t root = shown->root;
        const xcb_atom_t showing = Atom(c, "_NET_SHOWING_DESKTOP");
        if (showing != XCB_ATOM_NONE && Supported(c, root, showing)) {
            xcb_get_property_reply_t* now =
                xcb_get_property_reply(c, xcb_get_property(c, 0, root, showing, XCB_ATOM_CARDINAL, 0, 1), nullptr);
            // A missing or short property counts as not showing, so the message then carries 1; a
            // stored 1 gives 0.
            const bool shown = now && xcb_get_property_value_length(now) >= 4 &&
                               *static_cast<const uint32_t*>(xcb_get_property_value(now)) != 0;
            free(now);
            xcb_client_message_event_t message{};
            message.response_type = XCB_CLIENT_MESSAGE;
            message.format = 32;
            message.window = root;
            message.type = showing;
            message.data.data32[0] = shown ? 0 : 1;
            // Window managers select these event masks on the root, which is how the message
            // reaches them.
            xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                           reinterpret_cast<const char*>(&message));
            // The event may still sit in xcb's buffer, so it must be flushed before the
            // disconnect.
            sent = xcb_flush(c) > 0;
        }
    }
    xcb_disconnect(c);
    return sent;
}

}  // namespace

bool ToggleShowDesktop() {
    std::function<bool()> toggle;
    {
        // The lock is dropped before the call, so the function may itself call
        // SetShowDesktopForTests without deadlock.
        std::lock_guard lock(g_lock);
        toggle = g_toggle;
    }
    return toggle ? toggle() : AskWindowManager();
}

// An empty function brings back the window manager path.
void SetShowDesktopForTests(std::function<bool()> toggle) {
    std::lock_guard lock(g_lock);
    g_toggle = std::move(toggle);
}

}  // namespace osui
