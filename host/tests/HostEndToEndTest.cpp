// The reference host driven as a person would, offscreen: draw, save, start it again, open, and compare
// the two screenshots by region.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "oscore/Paths.h"
#include "oscore/Process.h"
#include "oscore/Sync.h"
#include "oscore/Text.h"
#include "osui/GfxImage.h"
#include "wbtesting/TempDir.h"

namespace {

constexpr DWORD kRunLimitMs = 120000;

// Runs the host offscreen with a script; its exit code.
DWORD RunHost(const std::vector<std::string>& extra, const std::string& script,
              const std::filesystem::path& file) {
    std::ofstream(file) << script;
    std::vector<std::string> arguments{"--offscreen", "--script", file.string()};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    auto host = os::StartProcess(os::ProgramFolder() + "/whiteboard", arguments);
    if (!host) return DWORD(-1);
    if (os::WaitForSingleObject(*host, kRunLimitMs) != os::kWaitObject0) {
        host->Terminate();
        return DWORD(-2);
    }
    return host->ExitCode();
}

struct Picture {
    UINT width = 0, height = 0;
    std::vector<uint32_t> argb;
    uint32_t At(UINT x, UINT y) const { return argb[size_t(y) * width + x]; }
};

Picture Load(const std::filesystem::path& file) {
    osui::gfx::Bitmap bitmap(os::FromUtf8(file.string()).c_str());
    Picture picture{bitmap.GetWidth(), bitmap.GetHeight(), {}};
    for (UINT y = 0; y < picture.height; ++y)
        for (UINT x = 0; x < picture.width; ++x) {
            osui::gfx::Color colour;
            bitmap.GetPixel(int(x), int(y), &colour);
            picture.argb.push_back(colour.Argb);
        }
    return picture;
}

struct Region {
    UINT left, top, right, bottom;
};

// Pixels of the region that are not the white background.
size_t Inked(const Picture& picture, Region r) {
    size_t inked = 0;
    for (UINT y = r.top; y < r.bottom && y < picture.height; ++y)
        for (UINT x = r.left; x < r.right && x < picture.width; ++x)
            inked += (picture.At(x, y) | 0xFF000000u) != 0xFFFFFFFFu;
    return inked;
}

const char kStroke[] =
    "pen normalpen\ncolour ff0000\nwidth 6\n"
    "down 200 200\nmove 300 250\nmove 400 300\nmove 500 275\nmove 600 250\nup 600 250\n";

TEST(Host, AStrokeDrawnAndSavedLooksTheSameAfterARestartAndOpen) {
    wbtesting::TempDir temp;
    const std::string document = (temp / "board.wbd").string();
    const std::string drawn = (temp / "drawn.png").string(), opened = (temp / "opened.png").string();
    ASSERT_EQ(RunHost({}, std::string(kStroke) + "save " + document + "\nscreenshot " + drawn + "\nquit\n",
                      temp / "draw.txt"),
              0u);
    ASSERT_EQ(RunHost({}, "new\nopen " + document + "\nscreenshot " + opened + "\n", temp / "open.txt"), 0u);

    const Picture before = Load(drawn), after = Load(opened);
    ASSERT_GT(before.width, 0u);
    ASSERT_EQ(before.width, after.width);
    ASSERT_EQ(before.height, after.height);
    const Region stroke{190, 190, 610, 310}, blank{800, 400, 1300, 700};
    EXPECT_GT(Inked(before, stroke), 500u) << "the stroke is painted";
    EXPECT_EQ(Inked(after, stroke), Inked(before, stroke)) << "the opened stroke covers the same pixels";
    EXPECT_EQ(after.At(400, 300), before.At(400, 300));
    EXPECT_EQ(Inked(before, blank), 0u);
    EXPECT_EQ(Inked(after, blank), 0u);
}

TEST(Host, UndoLeavesTheBoardBlankAndRedoBringsTheStrokeBack) {
    wbtesting::TempDir temp;
    const std::string undone = (temp / "undone.png").string(), redone = (temp / "redone.png").string();
    ASSERT_EQ(
        RunHost({},
                std::string(kStroke) + "undo\nscreenshot " + undone + "\nredo\nscreenshot " + redone + "\n",
                temp / "undo.txt"),
        0u);
    EXPECT_EQ(Inked(Load(undone), Region{0, 0, 1366, 768}), 0u);
    EXPECT_GT(Inked(Load(redone), Region{190, 190, 610, 310}), 500u);
}

TEST(Host, PagesTurnAndEachKeepsItsOwnStrokes) {
    wbtesting::TempDir temp;
    const std::string second = (temp / "second.png").string(), first = (temp / "first.png").string();
    ASSERT_EQ(RunHost({},
                      std::string(kStroke) + "newpage\nscreenshot " + second + "\nprevpage\nscreenshot " +
                          first + "\nprevpage\n",
                      temp / "pages.txt"),
              1u)
        << "turning back past the first page fails";
    EXPECT_EQ(Inked(Load(second), Region{0, 0, 1366, 768}), 0u);
    EXPECT_GT(Inked(Load(first), Region{190, 190, 610, 310}), 500u);
}

TEST(Host, AFailingOrUnknownLineStopsTheScriptWithAnError) {
    wbtesting::TempDir temp;
    const std::vector<std::string> lines{
        "shape nosuchshape", "pen", "down 1", "colour red", "open " + (temp / "none.wbd").string(),
        "jump 1 2"};
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        EXPECT_EQ(RunHost({}, line + "\n", temp / "bad.txt"), 1u);
    }
}

TEST(Host, WithoutADisplayItSaysSoAndStops) {
    // The child inherits the environment; a display-less run is the test machine's normal case.
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "a display is present";
    auto host = os::StartProcess(os::ProgramFolder() + "/whiteboard", std::vector<std::string>{});
    ASSERT_TRUE(host);
    ASSERT_EQ(os::WaitForSingleObject(*host, kRunLimitMs), os::kWaitObject0);
    EXPECT_EQ(host->ExitCode(), 3u);
}

}  // namespace

namespace {

// With the demo class in the database, a teacher logs in from the host and out again.
TEST(Host, ATeacherLogsInAndOutThroughTheResponseMenu) {
    wbtesting::TempDir temp;
    auto demo = os::StartProcess(os::ProgramFolder() + "/pollroom_demo", {});
    ASSERT_NE(demo, nullptr);
    ASSERT_EQ(os::WaitForSingleObject(*demo, kRunLimitMs), os::kWaitObject0);
    ASSERT_EQ(demo->ExitCode(), 0u);
    EXPECT_EQ(RunHost({}, "response login\nresponse stop\nresponse logout\nquit\n", temp / "login.txt"), 0u);
    // Logging out twice fails: nobody is logged in.
    EXPECT_EQ(RunHost({}, "response login\nresponse logout\nresponse logout\n", temp / "twice.txt"), 1u);
}

}  // namespace
