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
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "wbtesting/PeerProcess.h"
#include "wbtesting/Processes.h"

#include "TrayHost.h"

namespace {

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
    const wbtesting::MachineTurn turn("quorvel-program");  // its shared memory goes by the real name
    ASSERT_TRUE(turn.held()) << "no other copy runs the program";
    nettest::PeerProcess xvfb(nettest::XvfbOnAFreeDisplay("640x480x24"), "/dev/null");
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
        ASSERT_TRUE(first.ServeUntil([&] { return !first.Icons().empty(); }))
            << "the icon docks in a tray that started after the program";
        // Docked, the icon is mapped by its program a moment later.
        EXPECT_TRUE(first.ServeUntil([&] { return first.Holds(first.Icons().back()); }));
    }
    TrayHost second(display);
    ASSERT_TRUE(second.Owns());
    ASSERT_TRUE(second.ServeUntil([&] { return !second.Icons().empty(); }))
        << "the icon docks again in the restarted tray";
    EXPECT_TRUE(second.ServeUntil([&] { return second.Holds(second.Icons().back()); }));

    // A person clicks the icon and picks Settings from its menu: the settings form opens. The icon may be
    // docked anew meanwhile (the toolkit follows the new tray too): then the newest one is clicked.
    if (!std::filesystem::exists("/usr/bin/xdotool")) GTEST_SKIP() << "no xdotool to click with";
    const auto click = [&display](int x, int y) {
        return nettest::RunProgram({"/usr/bin/env", "DISPLAY=" + display, "/usr/bin/xdotool", "mousemove",
                                    std::to_string(x), std::to_string(y), "click", "1"});
    };
    std::optional<xcb_rectangle_t> menu;
    const auto menuShown = [&] {
        menu = second.TopLevel([](xcb_window_t, xcb_rectangle_t r) { return r.x == 6 && r.y == 6; });
        return menu.has_value();
    };
    for (int attempt = 0; attempt < 3 && !menu; ++attempt) {
        const size_t docked = second.Icons().size();
        ASSERT_EQ(click(6, 6), 0);
        second.ServeUntil([&] { return menuShown() || second.Icons().size() != docked; });
    }
    ASSERT_TRUE(menu) << "the icon's menu opens where it was clicked";
    // Language, Calibrate, Settings, About, Exit: the middle one.
    ASSERT_EQ(click(menu->x + menu->width / 3, menu->y + menu->height / 2), 0);
    std::optional<xcb_rectangle_t> settings;
    EXPECT_TRUE(second.ServeUntil([&] {
        settings = second.TopLevel([&](xcb_window_t window, xcb_rectangle_t) { return second.Title(window) == "Settings"; });
        return settings.has_value();
    })) << "the settings form is shown";
    if (settings) {
        EXPECT_GT(settings->width, 300);
    }
}

}  // namespace
