// The online resources from the reference host, offscreen, against the loopback demo server: the menu
// entry opens the browser, a person logs in, enters folders, takes a picture (handed to the board) and a
// whiteboard document (opened on the board).
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "CloudPeer.h"
#include "HostRun.h"
#include "HostScreens.h"
#include "SavedObjects.h"
#include "wbtesting/Clips.h"
#include "osui/Graphics.h"
#include "oscore/Paths.h"
#include "oscore/Process.h"
#include "oscore/Sync.h"
#include "wbtesting/TempDir.h"

namespace fs = std::filesystem;

namespace {

DWORD RunHost(const std::string& script, const fs::path& file) { return RunHostScript(script, file); }

TEST(HostResources, LogInTakeAPictureAndOpenADocumentFromTheServer) {
    wbtesting::TempDir temp;
    const fs::path home = temp / "home", server = temp / "server";
    fs::create_directories(home / "ResourceData");
    fs::create_directories(server / "Maths");
    fs::create_directories(server / "Lessons");
    std::ofstream(server / "Maths" / "cube.png", std::ios::binary) << std::string(3000, 'p');
    setenv("HOME", home.c_str(), 1);  // the browser's first volume

    // A document of two pages to fetch: one page more than a new board has.
    const fs::path lesson = server / "Lessons" / "lesson.wbd";
    ASSERT_EQ(RunHost("newpage\nsave " + lesson.string() + "\nquit\n", temp / "make.txt"), 0u);
    ASSERT_TRUE(fs::exists(lesson));

    cloudtest::CloudPeer peer(server, {}, "localhost");
    ASSERT_GT(peer.port, 0);
    const fs::path settings = temp / "ipconfig.ini";
    std::ofstream(settings) << "[IP]\nipaddr=localhost\nipport=" << peer.port << "\nCaFile=" << peer.caFile << "\n";
    chmod(settings.c_str(), 0600);

    const std::string script = "resources server " + settings.string() + "\n" +
                               "resources cache " + (temp / "info.db").string() + "\n" +
                               "menu Resources\n"
                               "resources login anna secret\n"
                               "resources loggedin\n"
                               "resources enter Maths\n"
                               "resources take cube.png\n"
                               "resources received 1 cube.png\n"
                               "resources up\n"
                               "resources enter Lessons\n"
                               "nextpage\n";
    // Before the document is taken the board has one page only.
    EXPECT_EQ(RunHost(script, temp / "before.txt"), 1u);
    EXPECT_EQ(fs::file_size(home / "ResourceData" / "Maths" / "cube.png"), 3000u) << "downloaded in full";
    EXPECT_TRUE(fs::is_directory(home / "ResourceData" / "anna")) << "the user's own folder";

    const std::string take = script.substr(0, script.rfind("nextpage")) + "resources take lesson.wbd\nnextpage\nquit\n";
    EXPECT_EQ(RunHost(take, temp / "take.txt"), 0u) << "the taken document is open on the board";
    EXPECT_EQ(fs::file_size(home / "ResourceData" / "Lessons" / "lesson.wbd"), fs::file_size(lesson));

    // A document the board cannot read is named in a box, not only on the error output.
    std::ofstream(server / "Lessons" / "broken.wbd") << "not a document";
    const std::string broken = script.substr(0, script.rfind("nextpage")) +
                               "resources take broken.wbd\nasked The file could not be opened: broken.wbd is not a "
                               "whiteboard document, a presentation or a PDF.\nquit\n";
    EXPECT_EQ(RunHost(broken, temp / "broken.txt"), 0u);
}

// A picture whose name holds characters above U+FFFF reaches the board's callback whole, from the local
// pane as a person would take it; the name counts two UTF-16 units per such character.
TEST(HostResources, APictureNamedBeyondTheBasicPlaneReachesTheBoardWhole) {
    wbtesting::TempDir temp;
    const fs::path home = temp / "home";
    const std::string name = "\U0001D11E clef \U0001F600.png";
    fs::create_directories(home / "ResourceData");
    std::ofstream(home / name, std::ios::binary) << std::string(100, 'p');
    setenv("HOME", home.c_str(), 1);
    const std::string script = "resources cache " + (temp / "info.db").string() + "\n" +
                               "resources open localmanager\n"
                               "resources enter " + home.string() + "\n"
                               "resources take " + name + "\n"
                               "resources received 1 " + name + "\n"
                               "quit\n";
    EXPECT_EQ(RunHost(script, temp / "clef.txt"), 0u);
}

// A picture taken from the browser is put on the board's page, as a person expects of the library: the
// board's screenshot shows it in its own colour.
TEST(HostResources, APictureTakenFromTheBrowserIsPutOnThePage) {
    wbtesting::TempDir temp;
    const fs::path home = temp / "home";
    fs::create_directories(home / "ResourceData");
    osui::gfx::Bitmap bitmap(300, 200, osui::gfx::PixelFormat32bppARGB);
    osui::gfx::Graphics(&bitmap).Clear(osui::gfx::Color(0xFF20A040u));
    bitmap.Save((home / "leaf.png").wstring().c_str(), &osui::gfx::EncoderPng());
    setenv("HOME", home.c_str(), 1);
    const std::string shot = (temp / "board.png").string();
    const std::string script = "resources cache " + (temp / "info.db").string() + "\n" +
                               "resources open localmanager\n"
                               "resources enter " + home.string() + "\n"
                               "resources take leaf.png\n"
                               "resources received 1 leaf.png\n"
                               "resources close\n"
                               "screenshot " + shot + "\n"
                               "quit\n";
    ASSERT_EQ(RunHost(script, temp / "leaf.txt"), 0u);
    const Picture board = Load(shot);
    ASSERT_GT(board.width, 0u);
    size_t leaf = 0;
    for (uint32_t pixel : board.argb) leaf += pixel == 0xFF20A040u;
    EXPECT_GE(leaf, size_t(300 * 200 * 9 / 10)) << "the picture on the page at its own size";
}

// Films and sounds taken from the browser go on the page as media; a film that plays nothing is named in
// a box.
TEST(HostResources, FilmsAndSoundsGoOnThePageAndWhatCannotIsNamed) {
    wbtesting::TempDir temp;
    const fs::path home = temp / "home";
    fs::create_directories(home / "ResourceData");
    fs::copy_file(wbtesting::ClipPath(wbtesting::Clip::Avi), home / "clip.avi");
    fs::copy_file(wbtesting::ClipPath(wbtesting::Clip::Wav), home / "tone.wav");
    std::ofstream(home / "broken.avi") << "not a film";
    setenv("HOME", home.c_str(), 1);
    const fs::path document = temp / "taken.wbd";
    const std::string script = "resources cache " + (temp / "info.db").string() + "\n" +
                               "resources open localmanager\n"
                               "resources enter " + home.string() + "\n"
                               "resources take clip.avi\n"
                               "resources received 4 clip.avi\n"
                               "resources take tone.wav\n"
                               "resources received 5 tone.wav\n"
                               "resources take broken.avi\n"
                               "asked The resource could not be put on the page: broken.avi is not a film, sound or "
                               "flash movie the board can play.\n"
                               "resources close\n"
                               "save " + document.string() + "\n"
                               "quit\n";
    ASSERT_EQ(RunHost(script, temp / "media.txt"), 0u);
    const auto saved = SavedObjects(document, temp / "saved");
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_NE(saved[0].find("class=\"video\""), std::string::npos) << saved[0];
    EXPECT_NE(saved[1].find("class=\"audio\""), std::string::npos) << saved[1];
}

// A 2 × 2 PNG.
const unsigned char kTinyPng[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02, 0x00, 0x00, 0x00, 0xFD, 0xD4, 0x9A, 0x73, 0x00, 0x00, 0x00, 0x10, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0x00, 0x44, 0x0C, 0x10, 0x0A, 0x00, 0x1F, 0xEE, 0x03, 0xFD, 0x8B, 0x5F, 0x14, 0xD4, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

// A folder of photos in the local pane: every tile gets its photo's picture from the list's workers.
TEST(HostResources, AFolderOfPhotosGetsItsPictures) {
    wbtesting::TempDir temp;
    const fs::path home = temp / "home", photos = home / "photos";
    fs::create_directories(home / "ResourceData");
    fs::create_directories(photos);
    const std::string png = std::string(reinterpret_cast<const char*>(kTinyPng), sizeof kTinyPng);
    for (int i = 0; i < 30; ++i) std::ofstream(photos / ("photo" + std::to_string(i) + ".png"), std::ios::binary) << png;
    setenv("HOME", home.c_str(), 1);
    const std::string script = "resources cache " + (temp / "info.db").string() + "\n" +
                               "resources open localmanager\n"
                               "resources enter " + home.string() + "\n"
                               "resources enter photos\n"
                               "resources pictures\n"
                               "quit\n";
    EXPECT_EQ(RunHost(script, temp / "photos.txt"), 0u);
}

}  // namespace
