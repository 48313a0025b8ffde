#pragma once
// A notification area on a test's X server: it takes the system-tray selection, announces itself and
// embeds the icons that ask to be docked, the way trays following the freedesktop system-tray protocol
// do; and what the screen shows, read back from the server.
#include <poll.h>
#include <stdlib.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kWaitMs = 30000;  // only a guard against a program that never answers

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

class TrayHost {
public:
    explicit TrayHost(const std::string& display) : c_(xcb_connect(display.c_str(), nullptr)) {
        if (xcb_connection_has_error(c_)) return;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        tray_ = xcb_generate_id(c_);
        const uint32_t unmanaged = 1;  // a panel of its own: where it is put, under a window manager too
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, tray_, screen->root, 0, 0, 200, 40, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_OVERRIDE_REDIRECT, &unmanaged);
        xcb_map_window(c_, tray_);
        selection_ = Atom(c_, "_NET_SYSTEM_TRAY_S0");
        opcode_ = Atom(c_, "_NET_SYSTEM_TRAY_OPCODE");
        xcb_set_selection_owner(c_, tray_, selection_, XCB_CURRENT_TIME);
        xcb_get_selection_owner_reply_t* owner =
            xcb_get_selection_owner_reply(c_, xcb_get_selection_owner(c_, selection_), nullptr);
        owns_ = owner && owner->owner == tray_;
        free(owner);
        xcb_client_message_event_t manager{};
        manager.response_type = XCB_CLIENT_MESSAGE;
        manager.format = 32;
        manager.window = screen->root;
        manager.type = Atom(c_, "MANAGER");
        manager.data.data32[0] = XCB_CURRENT_TIME;
        manager.data.data32[1] = selection_;
        manager.data.data32[2] = tray_;
        xcb_send_event(c_, 0, screen->root, XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char*>(&manager));
        xcb_flush(c_);
    }
    ~TrayHost() { xcb_disconnect(c_); }  // the selection and the tray window go with the connection

    bool Owns() const { return owns_; }
    // The icons docked so far, the newest last.
    const std::vector<xcb_window_t>& Icons() const { return icons_; }

    // Serves the tray (every dock request is embedded) until `done` holds; false when it does not within
    // `waitMs` (by default only a guard time) or the server went away.
    bool ServeUntil(const std::function<bool()>& done, int waitMs = kWaitMs) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end || xcb_connection_has_error(c_)) return false;
            xcb_flush(c_);
            pollfd fd{xcb_get_file_descriptor(c_), POLLIN, 0};
            poll(&fd, 1, 100);
            while (xcb_generic_event_t* event = xcb_poll_for_event(c_)) {
                if ((event->response_type & 0x7F) == XCB_CLIENT_MESSAGE) {
                    const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(event);
                    if (m->type == opcode_ && m->data.data32[1] == 0 /* SYSTEM_TRAY_REQUEST_DOCK */ &&
                        Embed(m->data.data32[2]))
                        icons_.push_back(m->data.data32[2]);
                }
                free(event);
            }
        }
        return true;
    }

    // Whether `icon` sits in this tray and is shown.
    bool Holds(xcb_window_t icon) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c_, xcb_query_tree(c_, icon), nullptr);
        const bool inside = tree && tree->parent == tray_;
        free(tree);
        return inside && Shown(icon);
    }

    // A shown top-level window that `wanted` accepts, with its place on the screen.
    std::optional<xcb_rectangle_t> TopLevel(const std::function<bool(xcb_window_t, xcb_rectangle_t)>& wanted) {
        std::optional<xcb_rectangle_t> found;
        for (const xcb_window_t window : ShownChildren(Root())) {
            xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, window), nullptr);
            if (g && wanted(window, xcb_rectangle_t{g->x, g->y, g->width, g->height}))
                found = xcb_rectangle_t{g->x, g->y, g->width, g->height};
            free(g);
            if (found) break;
        }
        return found;
    }

    std::string Title(xcb_window_t window) {
        xcb_get_property_reply_t* p = xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr);
        std::string title = p ? std::string(static_cast<const char*>(xcb_get_property_value(p)),
                                             size_t(xcb_get_property_value_length(p)))
                              : std::string();
        free(p);
        return title;
    }

    // A shown window titled `title` anywhere on the screen (inside a window manager's frame too), with
    // its client area's place on the screen.
    std::optional<xcb_rectangle_t> Titled(const std::string& title) { return Titled(title, Root()); }

    // The screen's pixels in `r` as 0xRRGGBB, row by row (a 24-bit screen); empty when unreadable.
    std::vector<uint32_t> Pixels(xcb_rectangle_t r) {
        xcb_get_image_reply_t* image = xcb_get_image_reply(
            c_, xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, Root(), r.x, r.y, r.width, r.height, ~0u), nullptr);
        std::vector<uint32_t> pixels;
        if (image && xcb_get_image_data_length(image) >= int(r.width) * r.height * 4) {
            const auto* data = reinterpret_cast<const uint32_t*>(xcb_get_image_data(image));
            for (int i = 0; i < r.width * r.height; ++i) pixels.push_back(data[i] & 0xFFFFFF);
        }
        free(image);
        return pixels;
    }

private:
    xcb_window_t Root() { return xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root; }

    bool Shown(xcb_window_t window) {
        xcb_get_window_attributes_reply_t* a =
            xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, window), nullptr);
        const bool shown = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
        free(a);
        return shown;
    }

    // The children of `parent` that are shown, bottom to top.
    std::vector<xcb_window_t> ShownChildren(xcb_window_t parent) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c_, xcb_query_tree(c_, parent), nullptr);
        std::vector<xcb_window_t> shown;
        const xcb_window_t* children = tree ? xcb_query_tree_children(tree) : nullptr;
        for (int i = 0; tree && i < xcb_query_tree_children_length(tree); ++i)
            if (Shown(children[i])) shown.push_back(children[i]);
        free(tree);
        return shown;
    }

    std::optional<xcb_rectangle_t> Titled(const std::string& title, xcb_window_t parent) {
        std::optional<xcb_rectangle_t> found;
        for (const xcb_window_t window : ShownChildren(parent)) {
            found = Title(window) == title ? PlaceOnScreen(window) : Titled(title, window);
            if (found) break;
        }
        return found;
    }

    std::optional<xcb_rectangle_t> PlaceOnScreen(xcb_window_t window) {
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, window), nullptr);
        xcb_translate_coordinates_reply_t* at =
            xcb_translate_coordinates_reply(c_, xcb_translate_coordinates(c_, window, Root(), 0, 0), nullptr);
        std::optional<xcb_rectangle_t> place;
        if (g && at) place = xcb_rectangle_t{at->dst_x, at->dst_y, g->width, g->height};
        free(g);
        free(at);
        return place;
    }

    bool Embed(xcb_window_t icon) {
        // In the save set, the icon goes back to the root when this tray ends, as trays do.
        xcb_change_save_set(c_, XCB_SET_MODE_INSERT, icon);
        xcb_reparent_window(c_, icon, tray_, 0, 0);
        const uint32_t place[] = {0, 0, 24, 24};  // a tray gives its icons their place and size
        xcb_configure_window(c_, icon,
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                             place);
        xcb_generic_error_t* error = xcb_request_check(c_, xcb_map_window_checked(c_, icon));
        free(error);
        return error == nullptr;
    }

    xcb_connection_t* c_;
    xcb_window_t tray_ = 0;
    xcb_atom_t selection_ = XCB_ATOM_NONE, opcode_ = XCB_ATOM_NONE;
    bool owns_ = false;
    std::vector<xcb_window_t> icons_;
};

}  // namespace
