// Ctrl+Alt+F11 from anywhere on an X11 desktop (Xvfb): pressed while another program's window has the
// focus, the program shows the about form's maker labels; while the program holds the combination no
// other program gets it, and a program that started first keeps it (the program then says so and runs on).
#include <gtest/gtest.h>
#include <stdlib.h>
#include <xcb/xcb.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "wbtesting/PeerProcess.h"
#include "wbtesting/Processes.h"
#include "wbtesting/Waits.h"

#include "TrayHost.h"

namespace {

constexpr uint16_t kCtrlAlt = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;

// Reads the program's lines until `wanted` comes; false when the program ends or goes quiet first.
bool SeeLine(nettest::PeerProcess& child, const std::string& wanted) {
    for (int i = 0; i < 200; ++i) {
        const std::optional<std::string> line = child.ReadLineWithin(wbtesting::kEventDeadline);
        if (!line) return false;
        if (*line == wanted) return true;
    }
    return false;
}

// Another program on the display: a window of its own that can take the focus, and key grabs.
class OtherProgram {
public:
    // The window stands at `place`, left alone by a window manager, and hears its key presses.
    explicit OtherProgram(const std::string& display, xcb_rectangle_t place = {10, 10, 200, 100})
        : c_(xcb_connect(display.c_str(), nullptr)) {
        if (xcb_connection_has_error(c_)) return;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        root_ = screen->root;
        window_ = xcb_generate_id(c_);
        const uint32_t values[] = {1, XCB_EVENT_MASK_KEY_PRESS};
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, root_, place.x, place.y, place.width, place.height, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                          XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
        xcb_map_window(c_, window_);
        xcb_flush(c_);
    }
    // True once the window got a press of `code` with exactly the modifiers `modifiers` (locks ignored).
    bool HearsKey(xcb_keycode_t code, uint16_t modifiers) {
        return wbtesting::WaitUntil([&] {
            bool heard = false;
            while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
                const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(e);
                const uint16_t held = key->state & (XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1);
                heard |= (e->response_type & 0x7F) == XCB_KEY_PRESS && key->detail == code && held == modifiers;
                free(e);
            }
            return heard;
        });
    }
    ~OtherProgram() { xcb_disconnect(c_); }
    bool Connected() const { return !xcb_connection_has_error(c_); }

    // The key code of F11 on the display's keyboard.
    xcb_keycode_t F11() {
        const xcb_setup_t* setup = xcb_get_setup(c_);
        const uint8_t count = uint8_t(setup->max_keycode - setup->min_keycode + 1);
        xcb_get_keyboard_mapping_reply_t* map =
            xcb_get_keyboard_mapping_reply(c_, xcb_get_keyboard_mapping(c_, setup->min_keycode, count), nullptr);
        xcb_keycode_t code = 0;
        const xcb_keysym_t* syms = map ? xcb_get_keyboard_mapping_keysyms(map) : nullptr;
        for (int i = 0; map && i < xcb_get_keyboard_mapping_keysyms_length(map) && !code; ++i)
            if (syms[i] == 0xFFC8) code = xcb_keycode_t(setup->min_keycode + i / map->keysyms_per_keycode);
        free(map);
        return code;
    }
    // True when the server gave this program the key with those modifiers.
    bool Grab(xcb_keycode_t code, uint16_t modifiers) {
        xcb_generic_error_t* error = xcb_request_check(
            c_, xcb_grab_key_checked(c_, 1, root_, modifiers, code, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        free(error);
        return error == nullptr;
    }
    void Ungrab(xcb_keycode_t code, uint16_t modifiers) {
        xcb_ungrab_key(c_, code, root_, modifiers);
        xcb_flush(c_);
    }
    // Gives this program's window the keyboard focus; true once the server reports it there.
    bool TakeFocus() {
        xcb_set_input_focus(c_, XCB_INPUT_FOCUS_POINTER_ROOT, window_, XCB_CURRENT_TIME);
        xcb_get_input_focus_reply_t* focus = xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr);
        const bool ours = focus && focus->focus == window_;
        free(focus);
        return ours;
    }

private:
    xcb_connection_t* c_;
    xcb_window_t root_ = 0, window_ = 0;
};

class DesktopHotKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists("/usr/bin/Xvfb") || !std::filesystem::exists("/usr/bin/xdotool"))
            GTEST_SKIP() << "no X server or xdotool to press keys with";
        ASSERT_TRUE(turn.held()) << "no other copy runs the program";
        xvfb.emplace(nettest::XvfbOnAFreeDisplay("640x480x24"), "/dev/null");
        const std::string number = xvfb->ReadLine();
        ASSERT_FALSE(number.empty()) << "Xvfb did not start";
        display = ":" + number;
    }
    void TearDown() override {
        if (quorvel) quorvel->Terminate();
        if (windowManager) windowManager->Terminate();
        if (xvfb) xvfb->Terminate();
    }
    void StartProgram(const char* frames = "1") {
        const std::string dir = std::filesystem::current_path().string();
        quorvel.emplace(std::vector<std::string>{"/usr/bin/env", "DISPLAY=" + display, "QT_QPA_PLATFORM=xcb",
                                                 "DBUS_SESSION_BUS_ADDRESS=disabled:", dir + "/quorvel",
                                                 "--simulated-frames", frames},
                        "/dev/null");
    }
    // A window manager on the display, as on a teacher's desktop; false when there is none to run.
    bool StartWindowManager() {
        windowManager.emplace(std::vector<std::string>{"/usr/bin/env", "DISPLAY=" + display, "/usr/bin/openbox"},
                              "/dev/null");
        // Running once it names its check window on the root.
        return windowManager->Pid() > 0 && wbtesting::WaitUntil([&] {
                   return wbtesting::ToolOutput("DISPLAY=" + display + " xprop -root _NET_SUPPORTING_WM_CHECK")
                              .find("window id") != std::string::npos;
               });
    }
    int Press(const std::string& keys) {
        return nettest::RunProgram({"/usr/bin/env", "DISPLAY=" + display, "/usr/bin/xdotool", "key", keys});
    }

    wbtesting::MachineTurn turn{"quorvel-program"};  // its shared memory goes by the real name
    std::optional<nettest::PeerProcess> xvfb, quorvel, windowManager;
    std::string display;
};

TEST_F(DesktopHotKeyTest, PressedWhileAnotherProgramHasTheFocusItShowsTheMakerLabels) {
    OtherProgram other(display);
    ASSERT_TRUE(other.Connected());
    StartProgram();
    ASSERT_TRUE(SeeLine(*quorvel, "hotkey: Ctrl+Alt+F11"));
    ASSERT_TRUE(SeeLine(*quorvel, "tray: Connected"));
    ASSERT_TRUE(other.TakeFocus());
    // F11 with Ctrl alone is not the combination: it goes to the program with the focus.
    ASSERT_EQ(Press("ctrl+F11"), 0);
    EXPECT_TRUE(other.HearsKey(other.F11(), XCB_MOD_MASK_CONTROL));
    ASSERT_EQ(Press("ctrl+alt+F11"), 0);
    EXPECT_TRUE(SeeLine(*quorvel, "about: maker labels shown"));
    EXPECT_FALSE(other.Grab(other.F11(), kCtrlAlt)) << "the combination is the program's while it runs";
    EXPECT_TRUE(other.Grab(other.F11(), XCB_MOD_MASK_CONTROL)) << "Ctrl+F11 is still free";
}

// On a desktop with a window manager, the about form closed and its maker labels hidden (no frame):
// Ctrl+F11 goes to the program that has the focus and opens nothing; Ctrl+Alt+F11 opens the about form
// with the maker labels painted.
TEST_F(DesktopHotKeyTest, CtrlAltF11OpensTheAboutFormWithTheMakerLabelsAndCtrlF11DoesNothing) {
    if (!std::filesystem::exists("/usr/bin/openbox") || !std::filesystem::exists("/usr/bin/xprop"))
        GTEST_SKIP() << "no window manager to run";
    ASSERT_TRUE(StartWindowManager());
    TrayHost screen(display);  // reads the screen back
    OtherProgram other(display, {400, 380, 200, 80});
    ASSERT_TRUE(other.Connected());
    const xcb_keycode_t f11 = other.F11();
    ASSERT_NE(f11, 0);
    StartProgram("0");
    ASSERT_TRUE(SeeLine(*quorvel, "hotkey: Ctrl+Alt+F11"));

    ASSERT_TRUE(wbtesting::WaitUntil([&] { return other.TakeFocus(); }));
    ASSERT_EQ(Press("ctrl+F11"), 0);
    EXPECT_TRUE(other.HearsKey(f11, XCB_MOD_MASK_CONTROL)) << "Ctrl+F11 is left to the program with the focus";
    EXPECT_FALSE(screen.Titled("About")) << "Ctrl+F11 alone opens nothing";

    ASSERT_EQ(Press("ctrl+alt+F11"), 0);
    EXPECT_TRUE(SeeLine(*quorvel, "about: maker labels shown"));
    std::optional<xcb_rectangle_t> about;
    ASSERT_TRUE(wbtesting::WaitUntil([&] { return (about = screen.Titled("About")).has_value(); }))
        << "the about form is on the screen";
    // The copyright label and the company name beside it, in the form's group box: dark text.
    const xcb_rectangle_t labels{int16_t(about->x + 24), int16_t(about->y + 62), 490, 24};
    EXPECT_TRUE(wbtesting::WaitUntil([&] {
        int text = 0;
        for (uint32_t p : screen.Pixels(labels)) text += ((p >> 16) & 0xFF) < 90 && ((p >> 8) & 0xFF) < 90 && (p & 0xFF) < 90;
        return text > 40;
    })) << "the maker labels are painted";
}

TEST_F(DesktopHotKeyTest, AProgramThatHoldsTheCombinationFirstKeepsIt) {
    OtherProgram other(display);
    ASSERT_TRUE(other.Connected());
    const xcb_keycode_t f11 = other.F11();
    ASSERT_NE(f11, 0);
    // Only the NumLock variant (Mod2 on this keyboard) is taken: the program's first grabs succeed and
    // must be given back when that one is refused.
    ASSERT_TRUE(other.Grab(f11, kCtrlAlt | XCB_MOD_MASK_2));
    StartProgram();
    ASSERT_TRUE(SeeLine(*quorvel, "hotkey: Ctrl+Alt+F11 is taken by another program"));
    EXPECT_TRUE(SeeLine(*quorvel, "tray: Connected")) << "the program runs on";
    EXPECT_TRUE(other.Grab(f11, kCtrlAlt)) << "the refused registration left no grab behind";
    EXPECT_TRUE(other.Grab(f11, kCtrlAlt | XCB_MOD_MASK_LOCK));
}

}  // namespace
