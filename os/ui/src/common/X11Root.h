#pragma once
// What os/ui's own X11 connections (hot keys, the tray's watch, showing the desktop) start from: the
// screen a new connection is on, with its root window, and atoms by name.
#include <xcb/xcb.h>

#include <cstdlib>
#include <string>

namespace osui::x11 {

// The screen numbered `screen` of the connection, or null when the connection failed or has no such screen.
inline const xcb_screen_t* ScreenOf(xcb_connection_t* c, int screen) {
    if (xcb_connection_has_error(c)) return nullptr;
    xcb_screen_iterator_t roots = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screen && roots.rem; ++i) xcb_screen_next(&roots);
    return roots.rem ? roots.data : nullptr;
}

// The atom of `name`; XCB_ATOM_NONE when the server cannot answer, or, with `onlyIfExists`, has none.
inline xcb_atom_t Atom(xcb_connection_t* c, const std::string& name, bool onlyIfExists = false) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, onlyIfExists ? 1 : 0, uint16_t(name.size()), name.c_str()), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

}  // namespace osui::x11
