// A changed document is never replaced or left without the teacher's word, whichever way it goes: the
// menu's Open and New, a document the resource browser hands over, Quit and the window's close with the
// drawing-board plug-in still open. Each asks "The document has changes. Save them first?": Yes saves it
// first, No goes on, Cancel stays with it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CloudPeer.h"
#include "groundwork/Zip.h"
#include "oscore/Text.h"
#include "wbtesting/TempDir.h"
#include "HostScreens.h"
#include "SavedObjects.h"

namespace {

namespace fs = std::filesystem;

const std::string kStroke = "pen normalpen\ndown 200 200\nmove 400 300\nup 400 300\n";
const std::string kQuestion = "asked The document has changes. Save them first?\n";

struct Answer {
    const char* word;  // the button
    bool replaced;     // the other document is on the board afterwards
    bool saved;        // the changed one was saved first
};
const Answer kAnswers[] = {{"yes", true, true}, {"no", true, false}, {"cancel", false, false}};

std::vector<std::string> Objects(const fs::path& document, const fs::path& folder) {
    fs::remove_all(folder);
    return SavedObjects(document, folder);
}

TEST(LeavingTheDocument, EveryWayOfReplacingAChangedDocumentAsksFirst) {
    wbtesting::TempDir temp;
    const fs::path home = temp / "home", server = temp / "server";
    fs::create_directories(home / "ResourceData");
    fs::create_directories(server / "Lessons");
    setenv("HOME", home.c_str(), 1);  // the resource browser's downloads go below it
    // The other document: two pages, nothing drawn.
    const fs::path lesson = server / "Lessons" / "lesson.wbd";
    ASSERT_EQ(RunHost({}, "newpage\nsave " + lesson.string() + "\n", temp / "lesson.script"), 0u);
    cloudtest::CloudPeer peer(server, {}, "localhost");
    ASSERT_GT(peer.port, 0);
    const fs::path settings = temp / "ipconfig.ini";
    std::ofstream(settings) << "[IP]\nipaddr=localhost\nipport=" << peer.port << "\nCaFile=" << peer.caFile << "\n";
    chmod(settings.c_str(), 0600);

    const std::string untitled = "title Whiteboard - Untitled - page 1 / 1\n";
    const std::string opened = "title Whiteboard - lesson.wbd - page 1 / 2\n";
    const struct Way {
        const char* name;
        std::string before;    // what comes before it
        std::string lines;     // the way the document is replaced
        std::string replaced;  // the title once it is
    } ways[] = {
        {"the browser hands over a document",
         "resources server " + settings.string() + "\nresources cache " + (temp / "info.db").string() +
             "\nmenu Resources\nresources login anna secret\nresources enter Lessons\n",
         "resources take lesson.wbd\n", opened},
        {"Open", "", "answer file " + lesson.string() + "\nmenu Open…\n", opened},
        {"New", "", "menu New\n", untitled},
    };
    const fs::path saved = temp / "saved.wbd", kept = temp / "kept.wbd";
    for (const Way& way : ways)
        for (const Answer& answer : kAnswers) {
            SCOPED_TRACE(std::string(way.name) + ", " + answer.word);
            fs::remove(saved);
            fs::remove(kept);
            const std::string first = "answer " + std::string(answer.word) + "\n" +
                                      (answer.saved ? "answer file " + saved.string() + "\n" : "");
            const std::string script = kStroke + way.before + first + way.lines + kQuestion +
                                       (answer.replaced ? way.replaced : untitled) + "save " + kept.string() + "\n";
            ASSERT_EQ(RunHost({}, script, temp / "way.script"), 0u);
            EXPECT_EQ(Objects(kept, temp / "kept").size(), answer.replaced ? 0u : 1u)
                << "the board holds the changed document only after Cancel";
            EXPECT_EQ(fs::exists(saved), answer.saved);
            if (answer.saved) {
                EXPECT_EQ(Objects(saved, temp / "saved").size(), 1u) << "the change was saved first";
            }
        }
}

// Quit from the menu and the window's close while the plug-in shows a board it has not handed back
// yet: the board goes onto the page as its Exit puts it there, and then the document asks.
TEST(LeavingTheDocument, QuitWithTheDrawingBoardPlugInOpenHandsTheBoardBackThenAsks) {
    wbtesting::TempDir temp;
    const std::string board =
        "sketchdock new\nsketchdock press 6000\nsketchdock press 6003\nsketchdock drag 300 100 600 300\n";
    const fs::path saved = temp / "saved.wbd";
    for (const char* quit : {"menu Quit\n", "close\n"})
        for (const Answer& answer : kAnswers) {
            SCOPED_TRACE(std::string(quit) + answer.word);
            fs::remove(saved);
            const std::string first = "answer " + std::string(answer.word) + "\n" +
                                      (answer.saved ? "answer file " + saved.string() + "\n" : "");
            const std::string after = answer.replaced ? "closed\n" : "sketchdock links 1\nsketchdock path\n";
            ASSERT_EQ(RunHost({}, board + first + quit + kQuestion + after, temp / "quit.script"), 0u);
            ASSERT_EQ(fs::exists(saved), answer.saved);
            if (!answer.saved) continue;
            const std::vector<std::string> objects = Objects(saved, temp / "saved");
            ASSERT_EQ(objects.size(), 1u) << "the board's link";
            bool held = false;
            for (const auto& entry : fs::recursive_directory_iterator(temp / "saved"))
                held = held || entry.path().extension() == ".zqm";
            EXPECT_TRUE(held) << "the board goes with the document";
        }
}

}  // namespace
