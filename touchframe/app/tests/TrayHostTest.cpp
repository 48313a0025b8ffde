// The program's tray icon on a real X server (Xvfb) with a notification area that starts after the
// program and then starts again, as a desktop's tray does when it restarts. The tray host here is the
// test itself: it takes the system-tray selection, announces itself and embeds the icons that ask to
// be docked, the way trays following the freedesktop system-tray protocol do.
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "wbtesting/PeerProcess.h"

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
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, tray_, screen->root, 0, 0, 200, 40, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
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

    // Waits for an icon's dock request and embeds it; its window, or nothing.
    std::optional<xcb_window_t> DockNextIcon() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
        while (std::chrono::steady_clock::now() < end) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(c_)) {
                std::optional<xcb_window_t> icon;
                if ((event->response_type & 0x7F) == XCB_CLIENT_MESSAGE) {
                    const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(event);
                    if (m->type == opcode_ && m->data.data32[1] == 0 /* SYSTEM_TRAY_REQUEST_DOCK */)
                        icon = m->data.data32[2];
                }
                free(event);
                if (icon) return Embed(*icon) ? icon : std::nullopt;
            }
            if (xcb_connection_has_error(c_)) return std::nullopt;
            pollfd fd{xcb_get_file_descriptor(c_), POLLIN, 0};
            poll(&fd, 1, 200);
        }
        return std::nullopt;
    }

    // Whether `icon` sits in this tray and is shown.
    bool Holds(xcb_window_t icon) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c_, xcb_query_tree(c_, icon), nullptr);
        const bool inside = tree && tree->parent == tray_;
        free(tree);
        xcb_get_window_attributes_reply_t* attributes =
            xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, icon), nullptr);
        const bool shown = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        free(attributes);
        return inside && shown;
    }

private:
    bool Embed(xcb_window_t icon) {
        // In the save set, the icon goes back to the root when this tray ends, as trays do.
        xcb_change_save_set(c_, XCB_SET_MODE_INSERT, icon);
        xcb_reparent_window(c_, icon, tray_, 0, 0);
        xcb_map_window(c_, icon);
        xcb_generic_error_t* error = xcb_request_check(c_, xcb_map_window_checked(c_, icon));
        free(error);
        return error == nullptr;
    }

    xcb_connection_t* c_;
    xcb_window_t tray_ = 0;
    xcb_atom_t selection_ = XCB_ATOM_NONE, opcode_ = XCB_ATOM_NONE;
    bool owns_ = false;
};

// Sets an environment variable for the programs started in its scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

bool SeeLine(nettest::PeerProcess& child, const std::string& wanted) {
    for (int i = 0; i < 200; ++i) {
        const std::string line = child.ReadLine();
        if (line == wanted) return true;
        if (line.empty()) return false;
    }
    return false;
}

TEST(TrayOnADesktop, TheIconComesWhenTheTrayStartsLateAndAgainWhenItRestarts) {
    if (!std::filesystem::exists("/usr/bin/Xvfb")) GTEST_SKIP() << "no X server to run the desktop on";
    nettest::PeerProcess xvfb({"/usr/bin/Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "640x480x24"},
                              "/dev/null");
    const std::string number = xvfb.ReadLine();
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    const std::string display = ":" + number;
    struct EndServer {
        nettest::PeerProcess& p;
        ~EndServer() { p.Terminate(); }
    } endServer{xvfb};

    std::optional<nettest::PeerProcess> quorvel;
    {
        ScopedEnv onDisplay("DISPLAY", display.c_str()), platform("QT_QPA_PLATFORM", "xcb"),
            noBus("DBUS_SESSION_BUS_ADDRESS", "disabled:");  // the X11 tray protocol, not a D-Bus one
        quorvel.emplace(std::vector<std::string>{(std::filesystem::current_path() / "quorvel").string(),
                                                 "--simulated-frames", "1"},
                        "/dev/null");
    }
    struct EndProgram {
        std::optional<nettest::PeerProcess>& p;
        ~EndProgram() { p->Terminate(); }
    } endProgram{quorvel};
    ASSERT_TRUE(SeeLine(*quorvel, "tray: Connected")) << "the program runs, with no notification area yet";

    {
        TrayHost first(display);
        ASSERT_TRUE(first.Owns());
        const std::optional<xcb_window_t> icon = first.DockNextIcon();
        ASSERT_TRUE(icon) << "the icon docks in a tray that started after the program";
        EXPECT_TRUE(first.Holds(*icon));
    }
    TrayHost second(display);
    ASSERT_TRUE(second.Owns());
    const std::optional<xcb_window_t> icon = second.DockNextIcon();
    ASSERT_TRUE(icon) << "the icon docks again in the restarted tray";
    EXPECT_TRUE(second.Holds(*icon));
}

}  // namespace
