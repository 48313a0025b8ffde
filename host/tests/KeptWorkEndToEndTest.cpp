// Nothing a teacher made is lost to another whiteboard of the same user, nor saved away without a word:
// two hosts run side by side as separate processes, and a document whose drawing board is gone is not
// saved as if it were whole.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "groundwork/PathUtil.h"
#include "groundwork/Zip.h"
#include "oscore/Paths.h"
#include "oscore/Process.h"
#include "oscore/Sync.h"
#include "oscore/Text.h"
#include "oscore/WidePath.h"
#include "wbtesting/Clips.h"
#include "wbtesting/TempDir.h"
#include "HostScreens.h"

namespace {

namespace fs = std::filesystem;

// A new board with one segment, handed back onto the page as a drawing-board link.
const char kBoardOnThePage[] =
    "sketchdock new\n"
    "sketchdock press 6000\n"
    "sketchdock press 6003\n"
    "sketchdock drag 300 100 600 300\n"
    "sketchdock exit\n"
    "sketchdock links 1\n";

const char kStroke[] = "pen normalpen\ndown 200 600\nmove 300 650\nup 400 600\n";

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The files the saved document's first page names (xlink:href), as stored.
std::vector<std::string> NamedFiles(const fs::path& unpacked) {
    const std::string page = ReadText(unpacked / "page0.svg");
    const std::regex href("xlink:href=\"([^\"]+)\"");
    std::vector<std::string> names;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), href); it != std::sregex_iterator(); ++it)
        names.push_back((*it)[1]);
    return names;
}

// A stored name ("sketchdock\sk1.zqm") as a path below the unpacked folder, its folder's letters as
// found there.
fs::path StoredFile(const fs::path& unpacked, std::string name) {
    for (char& c : name)
        if (c == '\\') c = '/';
    fs::path found = unpacked;
    for (const fs::path& part : fs::path(name)) {
        fs::path next = found / part;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(found, error)) {
            std::string a = entry.path().filename().string(), b = part.string();
            for (char& c : a) c = char(std::tolower(static_cast<unsigned char>(c)));
            for (char& c : b) c = char(std::tolower(static_cast<unsigned char>(c)));
            if (a == b) next = entry.path();
        }
        found = next;
    }
    return found;
}

bool WaitForFile(const fs::path& file, os::Process& running) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!fs::exists(file)) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        if (os::WaitForSingleObject(running, 20) == os::kWaitObject0) return fs::exists(file);
    }
    return true;
}

// The first whiteboard makes a board link, a picture and a sound on its page; a second one of the same
// user starts, draws, saves, starts a new document and quits while the first still runs. The first's
// save then holds every file its page names.
TEST(KeptWork, ASecondWhiteboardLeavesTheFirstOnesLinkPictureAndMediaAlone) {
    wbtesting::TempDir temp;
    const fs::path picture = SolidPicture(temp.path(), 120, 80, 0xFF2040C0);
    const std::string sound = wbtesting::ClipPath(wbtesting::Clip::Wav).string();
    const fs::path ready = temp / "ready.wbd", go = temp / "go", kept = temp / "kept.wbd";
    const std::string first = std::string(kBoardOnThePage) + "picture 900 500 " + picture.string() + "\nmedia " +
                              sound + "\nsave " + ready.string() + "\nwaitfor " + go.string() + "\nsave " +
                              kept.string() + "\n";
    std::ofstream(temp / "first.script") << first;
    // What a whiteboard that ended without cleaning up left behind: no one holds it.
    const fs::path left = os::WidePath(QuorvelUtil::FS::GetAppDataPath()) / "Temp" / "work-7";
    fs::create_directories(left / "newDocument" / "sketchdock");
    std::ofstream(left / "newDocument" / "page0.svg") << "<svg/>";
    auto firstHost = os::StartProcess(os::ProgramFolder() + "/whiteboard",
                                      {"--offscreen", "--script", (temp / "first.script").string()});
    ASSERT_TRUE(firstHost);
    ASSERT_TRUE(WaitForFile(ready, *firstHost)) << "the first whiteboard made its page";
    EXPECT_FALSE(fs::exists(left)) << "a work area no one holds is removed by the next start";

    const fs::path second = temp / "second.wbd";
    EXPECT_EQ(RunHost({}, std::string(kStroke) + "save " + second.string() + "\nnew\n" + kStroke + "quit\n",
                      temp / "second.script"),
              0u);
    const auto workAreas = [&] {
        size_t areas = 0;
        for (const auto& entry : fs::directory_iterator(left.parent_path()))
            areas += entry.path().filename().string().starts_with("work-");
        return areas;
    };
    EXPECT_EQ(workAreas(), 1u) << "the second whiteboard took its work area with it; the first one's is there";
    std::ofstream(go) << "go";
    ASSERT_EQ(os::WaitForSingleObject(*firstHost, 120000), os::kWaitObject0);
    EXPECT_EQ(workAreas(), 0u);
    EXPECT_EQ(firstHost->ExitCode(), 0u) << "the first whiteboard saved its page again";

    const fs::path unpacked = temp / "kept";
    ASSERT_EQ(KxZipExtract(os::FromUtf8(kept.string()).c_str(), os::FromUtf8(unpacked.string()).c_str()), 1);
    const std::vector<std::string> names = NamedFiles(unpacked);
    const auto named = [&](const char* folder) {
        for (const std::string& name : names)
            if (StoredFile(fs::path(), name).begin()->string() == folder) return name;
        return std::string();
    };
    for (const char* folder : {"sketchdock", "Images", "avmedia"}) {
        SCOPED_TRACE(folder);
        const std::string name = named(folder);
        ASSERT_FALSE(name.empty()) << "the page names a file there";
        EXPECT_TRUE(fs::is_regular_file(StoredFile(unpacked, name))) << name << " goes with the document";
    }
    EXPECT_EQ(fs::file_size(StoredFile(unpacked, named("Images"))), fs::file_size(picture));
    EXPECT_EQ(fs::file_size(StoredFile(unpacked, named("avmedia"))), fs::file_size(sound));
}

// A board that goes from the working folder while its document is open (another program took it): the
// save says which object on which page names it, and fails instead of writing a document that names a
// missing board. A document that lacked a file when it was opened is saved as it came.
TEST(KeptWork, ASaveThatCannotFindTheBoardOfALinkSaysSo) {
    wbtesting::TempDir temp;
    const fs::path whole = temp / "whole.wbd", unpacked = temp / "unpacked";
    ASSERT_EQ(RunHost({}, std::string(kBoardOnThePage) + "save " + whole.string() + "\n", temp / "make.script"), 0u);
    ASSERT_EQ(KxZipExtract(os::FromUtf8(whole.string()).c_str(), os::FromUtf8(unpacked.string()).c_str()), 1);
    std::string board;
    for (const std::string& name : NamedFiles(unpacked))
        if (name.ends_with(".zqm")) board = name;
    ASSERT_FALSE(board.empty());

    const fs::path ready = temp / "ready", go = temp / "go", again = temp / "again.wbd", errors = temp / "errors.txt";
    std::ofstream(temp / "save.script") << "open " + whole.string() + "\nscreenshot " + ready.string() +
                                               "\nwaitfor " + go.string() + "\nsave " + again.string() + "\n";
    HostTellingErrors host(temp / "save.script", errors);
    ASSERT_TRUE(host.Started());
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!fs::exists(ready) && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(fs::exists(ready)) << "the whiteboard opened the document within two minutes";
    // The board as the open document holds it in the whiteboard's work area, taken away.
    size_t removed = 0;
    const fs::path work = os::WidePath(QuorvelUtil::FS::GetAppDataPath()) / "Temp";
    for (const auto& entry : fs::recursive_directory_iterator(work))
        if (entry.path().filename() == fs::path(StoredFile(fs::path(), board)).filename()) removed += fs::remove(entry.path());
    EXPECT_EQ(removed, 1u);
    std::ofstream(go) << "go";
    EXPECT_EQ(host.Wait(), 1) << "the save failed";
    const std::string told = ReadText(errors);
    EXPECT_NE(told.find("The document could not be saved."), std::string::npos) << told;
    EXPECT_NE(told.find("The drawing-board link on page 1 names " + board + ", which the document does not hold."),
              std::string::npos)
        << told;
    EXPECT_FALSE(fs::exists(again)) << "no document that names a missing board";

    // Opened without its board, the document is saved as it came: nothing more is lost.
    ASSERT_TRUE(fs::remove(StoredFile(unpacked, board)));
    const fs::path broken = temp / "broken.wbd";
    ASSERT_EQ(KxZipCompress(os::FromUtf8(unpacked.string()).c_str(), os::FromUtf8(broken.string()).c_str(), true), 1);
    EXPECT_EQ(RunHostTellingErrors("open " + broken.string() + "\nsave " + again.string() + "\n", temp / "as.script",
                                   errors),
              0);
}

}  // namespace
