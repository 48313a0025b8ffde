// A layered window on a real X server without compositor (Xvfb): its all but clear pixels show another
// program's window beneath it, not white. The test runs this executable again as the probe on the
// Xvfb display (the toolkit's platform is chosen once per process), which prints what the screen shows.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "oscore/Files.h"
#include "oscore/Paths.h"
#include "osui/App.h"
#include "osui/Compositor.h"
#include "osui/ScreenGrab.h"
#include "osui/Window.h"
#include "wbtesting/PeerProcess.h"
#include "wbtesting/Processes.h"
#include "wbtesting/Waits.h"
#include "wbtesting/TempDir.h"
#include "wbtesting_ui/UiTest.h"

namespace {

constexpr uint32_t kClear = 0x01010101u;  // the writing layer's: all but clear, yet it takes the pen
constexpr uint32_t kInk = 0xFF1D5EA8u;
constexpr uint32_t kOtherProgram = 0xC80000u;
constexpr const char* kProbe = "OSUI_XVFB_LAYERED_PROBE";

// The points the probe reports: on the other program's window, on the empty root window, on the ink.
const std::map<std::string, POINT> kPoints = {{"window", {200, 200}}, {"root", {900, 600}}, {"ink", {605, 405}}};

// Another program's window: a raw X connection of its own with a red background the server paints.
class OtherProgram {
public:
    OtherProgram() : c_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(c_)) return;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        const xcb_window_t w = xcb_generate_id(c_);
        const uint32_t values[] = {kOtherProgram, 1};
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, w, screen->root, 100, 100, 400, 300, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
        xcb_map_window(c_, w);
        xcb_get_window_attributes_reply_t* a =
            xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, w), nullptr);  // mapped by now
        shown_ = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
        free(a);
    }
    ~OtherProgram() { xcb_disconnect(c_); }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;
    bool shown_ = false;

private:
    xcb_connection_t* c_;
};

// The test folders of every test process ask for the offscreen platform: the probe's application is made
// on X11 by its command line before the fixture's would be.
class XvfbLayeredProbe : public wbtesting::UiTest {
protected:
    void SetUp() override {
        if (std::getenv(kProbe)) {
            static char name[] = "osui_tests", option[] = "-platform", platform[] = "xcb";
            static char* argv[] = {name, option, platform, nullptr};
            ASSERT_TRUE(osui::InitUi(3, argv));
        }
        UiTest::SetUp();
    }
};

// The screen's colour at `p`, 0 when it cannot be read.
uint32_t ScreenAt(POINT p) {
    osui::Pixels one;
    return osui::GrabScreen(RECT{p.x, p.y, p.x + 1, p.y + 1}, one) ? one.argb[0] & 0xFFFFFFu : 0u;
}

// A topmost layered window over the whole 1280 x 800 screen, `fill` everywhere but a 10 px square of ink
// whose corner is `ink`; nullptr when its pixels were not taken.
HWND ShowLayer(uint32_t fill, POINT ink) {
    HWND layer = CreateWindowExW(WS_EX_LAYERED | WS_EX_TOPMOST, L"CWnd", L"", WS_POPUP | WS_VISIBLE, 0, 0, 1280, 800,
                                 nullptr, 0, nullptr);
    osui::Pixels picture;
    picture.width = 1280;
    picture.height = 800;
    picture.argb.assign(size_t(1280) * 800, fill);
    for (int y = ink.y; y < ink.y + 10; ++y)
        for (int x = ink.x; x < ink.x + 10; ++x) picture.argb[size_t(y) * 1280 + x] = kInk;
    SIZE size{1280, 800};
    if (osui::UpdateLayeredWindowPixels(layer, nullptr, &size, picture, POINT{0, 0}, 0, 255, ULW_ALPHA))
        return layer;
    DestroyWindow(layer);
    return nullptr;
}

// Run only as the probe of XvfbLayered, which starts it by name.
TEST_F(XvfbLayeredProbe, DISABLED_ReportsWhatTheScreenShows) {
    OtherProgram other;
    ASSERT_TRUE(other.shown_);
    ASSERT_FALSE(osui::CompositorRunning()) << "Xvfb has no compositor";
    HWND layer = ShowLayer(kClear, POINT{600, 400});
    ASSERT_TRUE(layer);
    // The layer is on the screen once its ink is.
    ASSERT_TRUE(RunUntilTrue([&] { return ScreenAt(kPoints.at("ink")) == (kInk & 0xFFFFFFu); },
                             std::chrono::seconds(20)));
    for (const auto& [name, p] : kPoints) std::printf("PIXEL %s %06x\n", name.c_str(), unsigned(ScreenAt(p)));
    std::fflush(stdout);
    DestroyWindow(layer);
}

bool Near(uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 2) return false;
    return true;
}
constexpr uint32_t kBoard = 0x208020u, kTile = 0x2020C0u;
constexpr POINT kUnderTile{550, 350};

// Run only as the probe of XvfbLayered: the board, a tile over it and the layer over both; then the
// tile goes, as the resource browser's tiles go when it closes.
TEST_F(XvfbLayeredProbe, DISABLED_ReportsWhatShowsWhereAWindowBeneathWent) {
    for (const auto& [name, colour] : {std::pair{L"ProbeBoard", kBoard}, std::pair{L"ProbeTile", kTile}}) {
        const WNDCLASSW plain{0, DefWindowProc, nullptr, RGB((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF), name};
        RegisterClassW(&plain);
    }
    HWND board = CreateWindowExW(0, L"ProbeBoard", L"", WS_POPUP | WS_VISIBLE, 0, 0, 1280, 800, nullptr, 0, nullptr);
    HWND tile = CreateWindowExW(0, L"ProbeTile", L"", WS_POPUP | WS_VISIBLE, 500, 300, 200, 200, nullptr, 0, nullptr);
    ASSERT_TRUE(RunUntilTrue([&] { return ScreenAt(kUnderTile) == kTile; }, std::chrono::seconds(20)));
    HWND layer = ShowLayer(kClear, POINT{100, 100});
    ASSERT_TRUE(layer);
    ASSERT_TRUE(RunUntilTrue(
        [&] {
            return ScreenAt({105, 105}) == (kInk & 0xFFFFFFu);
        },
        std::chrono::seconds(20)));
    std::printf("PIXEL before %06x\n", unsigned(ScreenAt(kUnderTile)));
    ShowWindow(tile, SW_HIDE);
    RunUntilTrue([&] { return Near(ScreenAt(kUnderTile), kBoard); }, std::chrono::seconds(10));
    std::printf("PIXEL after %06x\n", unsigned(ScreenAt(kUnderTile)));
    std::fflush(stdout);
    DestroyWindow(layer);
    DestroyWindow(tile);
    DestroyWindow(board);
}

// The set square's fill: white, faint (premultiplied).
constexpr uint32_t kFaintWhite = 0x28282828u;
constexpr POINT kOnFill{300, 300};

// Run only as the probe of XvfbLayered: a white window (the board) and, before the white window has
// painted, a faint white layer over it, as a teaching tool comes up over the board as it starts.
TEST_F(XvfbLayeredProbe, DISABLED_ReportsWhatShowsThroughOverAWhiteWindow) {
    const WNDCLASSW white{0, DefWindowProc, nullptr, RGB(255, 255, 255), L"ProbeWhite"};
    RegisterClassW(&white);
    HWND board = CreateWindowExW(0, L"ProbeWhite", L"", WS_POPUP | WS_VISIBLE, 0, 0, 1280, 800, nullptr, 0, nullptr);
    HWND layer = ShowLayer(kFaintWhite, POINT{100, 100});
    ASSERT_TRUE(layer);
    ASSERT_TRUE(RunUntilTrue(
        [&] {
            return ScreenAt({105, 105}) == (kInk & 0xFFFFFFu);
        },
        std::chrono::seconds(20)));
    RunUntilTrue([&] { return Near(ScreenAt(kOnFill), 0xFFFFFFu); }, std::chrono::seconds(10));
    std::printf("PIXEL fill %06x\n", unsigned(ScreenAt(kOnFill)));
    std::fflush(stdout);
    DestroyWindow(layer);
    DestroyWindow(board);
}


// Runs the probe test `probe` of this executable on a fresh Xvfb with a window manager when there is
// one (`wm`), and gives back the pixels it reported by name.
std::map<std::string, uint32_t> RunProbe(const std::string& probe, bool wm) {
    wbtesting::TempDir temp;
    nettest::PeerProcess server(nettest::XvfbOnAFreeDisplay("1280x800x24"), (temp / "xvfb.err").string());
    const std::string number = server.ReadLine();
    std::map<std::string, uint32_t> shown;
    if (number.empty()) return shown;
    std::optional<nettest::PeerProcess> manager;
    if (wm && os::IsFile("/usr/bin/openbox") && os::IsFile("/usr/bin/xprop")) {
        manager.emplace(std::vector<std::string>{"/usr/bin/env", "DISPLAY=:" + number, "/usr/bin/openbox"},
                        (temp / "wm.err").string());
        // Running once it names its check window on the root.
        wbtesting::WaitUntil([&] {
            return wbtesting::ToolOutput("DISPLAY=:" + number + " xprop -root _NET_SUPPORTING_WM_CHECK")
                       .find("window id") != std::string::npos;
        });
    }
    {
        const std::map<std::string, std::string> probeEnvironment = {
            {"DISPLAY", ":" + number}, {kProbe, "1"}};
        std::map<std::string, std::optional<std::string>> saved;
        for (const auto& [name, value] : probeEnvironment) {
            const char* old = std::getenv(name.c_str());
            saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
            setenv(name.c_str(), value.c_str(), 1);
        }
        nettest::PeerProcess child({os::ProgramFolder() + "/osui_tests", "--gtest_filter=XvfbLayeredProbe." + probe,
                                    "--gtest_also_run_disabled_tests"},
                                   (temp / "probe.err").string());
        for (const auto& [name, value] : saved)
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        while (std::optional<std::string> line = child.ReadLineWithin(std::chrono::seconds(60))) {
            char name[16] = {};
            unsigned rgb = 0;
            if (std::sscanf(line->c_str(), "PIXEL %15s %x", name, &rgb) == 2) shown[name] = rgb;
        }
    }
    if (manager) manager->Terminate();
    server.Terminate();
    return shown;
}

TEST(XvfbLayered, SeeThroughPixelsShowAnotherProgramsWindowBeneathNotWhite) {
    if (!os::IsFile("/usr/bin/Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    std::map<std::string, uint32_t> shown = RunProbe("DISABLED_ReportsWhatTheScreenShows", false);
    ASSERT_EQ(shown.size(), kPoints.size()) << "the probe did not report";
    struct Case {
        const char* point;
        uint32_t rgb;
    } const cases[] = {{"window", kOtherProgram}, {"root", 0x000000u}, {"ink", kInk & 0xFFFFFFu}};
    for (const Case& c : cases)
        EXPECT_TRUE(Near(shown[c.point], c.rgb)) << c.point << ": shown " << std::hex << shown[c.point] << ", expected "
                                                 << c.rgb;
}

// A layered window on a desktop with a window manager, without compositor: where one of the layer's
// windows beneath it goes, its see-through pixels show what is beneath now (the board), not the window
// that went.
TEST(XvfbLayered, SeeThroughPixelsShowWhatIsBeneathNowAfterAWindowBeneathWent) {
    if (!os::IsFile("/usr/bin/Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    std::map<std::string, uint32_t> shown = RunProbe("DISABLED_ReportsWhatShowsWhereAWindowBeneathWent", true);
    ASSERT_EQ(shown.size(), 2u) << "the probe did not report";
    EXPECT_TRUE(Near(shown["before"], kTile)) << std::hex << shown["before"];
    EXPECT_TRUE(Near(shown["after"], kBoard)) << std::hex << shown["after"];
}

// A faint white layer over a white window of the same program, on a desktop without compositor: its
// see-through pixels show the white window (white), not black, though it came up before the white
// window had painted.
TEST(XvfbLayered, SeeThroughPixelsOverAWhiteWindowOfTheProgramShowWhite) {
    if (!os::IsFile("/usr/bin/Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    std::map<std::string, uint32_t> shown = RunProbe("DISABLED_ReportsWhatShowsThroughOverAWhiteWindow", true);
    ASSERT_EQ(shown.count("fill"), 1u) << "the probe did not report";
    EXPECT_TRUE(Near(shown["fill"], 0xFFFFFFu)) << "shown " << std::hex << shown["fill"] << " (over black it is 282828)";
}

}  // namespace
