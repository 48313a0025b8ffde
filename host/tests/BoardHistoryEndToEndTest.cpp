// Groups, a drag held while Undo comes, and a replay beside a video, through the host's script: what a
// person does, saved, and read back from the files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "HostRun.h"
#include "SavedObjects.h"
#include "wbtesting/Clips.h"
#include "wbtesting/TempDir.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kTwoRectangles =
    "shape rectangle\ndown 100 100\nmove 150 150\nup 200 200\ndown 250 100\nmove 300 150\nup 350 200\n";

size_t Count(const std::vector<std::string>& objects, const std::string& part) {
    return size_t(std::count_if(objects.begin(), objects.end(),
                                [&](const std::string& o) { return o.find(part) != std::string::npos; }));
}

// A band over the pair of rectangles at that height and Group.
std::string GroupPairAt(int top) {
    const std::string t = std::to_string(top - 10), b = std::to_string(top + 110);
    return "down 90 " + t + "\nmove 200 " + std::to_string(top + 50) + "\nup 360 " + b + "\nedit group\n";
}

TEST(HostHistory, TwoUserGroupsAreStillTheUsersAfterSaveOpenAndATap) {
    wbtesting::TempDir temp;
    const fs::path document = temp / "groups.wbd", again = temp / "again.wbd";
    const std::string rectangles = std::string(kTwoRectangles) +
                                   "down 100 400\nmove 150 450\nup 200 500\ndown 250 400\nmove 300 450\nup 350 500\n";
    ASSERT_EQ(RunHostScript(rectangles + "select\n" + GroupPairAt(100) + GroupPairAt(400) + "save " +
                                document.string() + "\n",
                            temp / "group.txt"),
              0u);
    EXPECT_EQ(Count(SavedObjects(document, temp / "saved"), "isrealgroup=\"1\""), 2u);
    // Opened again: a tap on one group and one beside both leave the two groups; ungroup takes a user group.
    ASSERT_EQ(RunHostScript("open " + document.string() +
                                "\nselect\ndown 150 150\nup 150 150\ndown 900 600\nup 900 600\nsave " +
                                again.string() + "\n",
                            temp / "tap.txt"),
              0u);
    EXPECT_EQ(Count(SavedObjects(again, temp / "again"), "isrealgroup=\"1\""), 2u);
    EXPECT_EQ(RunHostScript("open " + document.string() + "\nselect\ndown 150 450\nup 150 450\nedit ungroup\n",
                            temp / "ungroup.txt"),
              0u)
        << "the reopened group is a user group";
}

// Undo while the resize handle of a selected rectangle is held takes the resize so far back; the release
// and a tap on the other rectangle record nothing, and both rectangles are as they were drawn.
TEST(HostHistory, ADragHeldWhileUndoComesRecordsNothingLater) {
    wbtesting::TempDir temp;
    const fs::path document = temp / "held.wbd";
    const std::string held = std::string(kTwoRectangles) +
                             "select\ndown 150 150\nup 150 150\ndown 213 213\nmove 223 223\nmove 233 233\n"
                             "undo\nmove 253 253\nup 253 253\ndown 300 150\nup 300 150\nsave " +
                             document.string() + "\n";
    ASSERT_EQ(RunHostScript(held, temp / "held.txt"), 0u);
    const std::vector<std::string> objects = SavedObjects(document, temp / "saved");
    ASSERT_EQ(objects.size(), 2u) << "the undo took the resize back, not the second rectangle";
    for (const std::string& object : objects)
        EXPECT_EQ(object.find("Scale("), std::string::npos) << "as drawn: " << object;
}

// A replay of a page that holds a video: the video is still on the page, saved, and plays after opening.
TEST(HostHistory, AVideoStaysOnItsPageThroughAReplay) {
    wbtesting::TempDir temp;
    const std::string clip = wbtesting::ClipPath(wbtesting::Clip::Mp4).string();
    const fs::path document = temp / "replayed.wbd";
    // Played first, as a teacher shows it: a video object that never played stays alive past its page
    // by design (its Release only ends its player), which the leak checker reports at exit.
    ASSERT_EQ(RunHostScript("media " + clip +
                                "\nplaymedia\npen normalpen\ndown 100 600\nmove 200 650\nup 300 600\nreplay start 0\n"
                                "replay wait\nreplay release\nsave " +
                                document.string() + "\n",
                            temp / "replay.txt"),
              0u);
    EXPECT_EQ(Count(SavedObjects(document, temp / "saved"), "class=\"video\""), 1u);
    EXPECT_EQ(RunHostScript("open " + document.string() + "\nplaymedia\n", temp / "play.txt"), 0u)
        << "the opened page has its video";
}

// Quitting while a replay is still held (never released): the replay ends with the board, and the
// program ends cleanly.
TEST(HostHistory, QuittingDuringAReplayEndsIt) {
    wbtesting::TempDir temp;
    EXPECT_EQ(RunHostScript("pen normalpen\ndown 100 600\nmove 200 650\nup 300 600\nreplay start 0\nreplay wait\n",
                            temp / "quit.txt"),
              0u);
}

// A hyperlink icon whose film lies outside the document: the film goes into the document and the link
// names it, through save and open.
TEST(HostHistory, AnOutsideHyperlinkTravelsWithTheDocument) {
    wbtesting::TempDir temp;
    const fs::path film = temp / "outside" / "lesson.mp4";
    fs::create_directories(film.parent_path());
    fs::copy_file(wbtesting::ClipPath(wbtesting::Clip::Mp4), film);
    const fs::path document = temp / "linked.wbd", again = temp / "again.wbd";
    ASSERT_EQ(RunHostScript("link video 200 200 80 100 " + film.string() + "\nsave " + document.string() + "\n",
                            temp / "link.txt"),
              0u);
    fs::remove(film);  // the document holds its own copy now
    ASSERT_EQ(RunHostScript("open " + document.string() + "\nsave " + again.string() + "\n", temp / "open.txt"), 0u);
    const std::vector<std::string> objects = SavedObjects(again, temp / "again");
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_NE(objects[0].find("xlink:href=\"mediaboxMedia\\lesson.mp4\""), std::string::npos) << objects[0];
    EXPECT_TRUE(fs::exists(temp / "again" / "mediaboxMedia" / "lesson.mp4"));
}

}  // namespace
