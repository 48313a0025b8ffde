// The board's media as a teacher puts them on the page through the menus, offscreen: a file that plays
// nothing is refused with its reason and nothing of it goes into the document.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "HostScreens.h"
#include "SavedObjects.h"
#include "wbtesting/Clips.h"
#include "wbtesting/TempDir.h"

// "Insert media…" with a file the board cannot play says why; a film and a sound that play go on the
// page, show there, are saved with the document and show again when it is opened.
TEST(HostInsertMedia, AFileThatPlaysNothingIsRefusedWithItsReason) {
    wbtesting::TempDir temp;
    const auto write = [&temp](const char* name, const char* text) {
        std::ofstream(temp / name) << text;
        return (temp / name).string();
    };
    const std::string told = "The media file could not be put on the page: ";
    struct Case {
        const char* what;
        std::string file;
        std::string asked;  // empty: put on the page
        const char* kind;
    } const cases[] = {
        {"a text named as a film", write("notes.mp4", "not a film"),
         told + "notes.mp4 is not a film, sound or flash movie the board can play.", nullptr},
        {"a text named as a sound", write("notes.mp3", "not a sound"),
         told + "notes.mp3 is not a film, sound or flash movie the board can play.", nullptr},
        {"a text named as a flash movie", write("notes.swf", "not a movie"),
         told + "notes.swf is not a film, sound or flash movie the board can play.", nullptr},
        {"a file that is gone", (temp / "gone.mp4").string(), told + "gone.mp4 does not exist.", nullptr},
        {"a film", wbtesting::ClipPath(wbtesting::Clip::Mp4).string(), "", "video"},
        {"a sound", wbtesting::ClipPath(wbtesting::Clip::Wav).string(), "", "audio"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string document = (temp / "media.wbd").string();
        std::filesystem::remove(document);
        std::filesystem::remove_all(temp / "saved");
        const std::string check = c.asked.empty() ? "asked\n" : "asked " + c.asked + "\n";
        const std::filesystem::path inserted = temp / "inserted.png", reopened = temp / "reopened.png";
        ASSERT_EQ(RunHost({},
                          "answer file " + c.file + "\nmenu Insert media…\n" + check + "screenshot " +
                              inserted.string() + "\nsave " + document + "\n",
                          temp / "media.txt"),
                  0u);
        const auto saved = SavedObjects(document, temp / "saved");
        if (!c.kind) {
            EXPECT_TRUE(saved.empty()) << "nothing of the file is on the page";
            EXPECT_FALSE(std::filesystem::exists(temp / "saved" / "avmedia"))
                << "nor copied into the document";
            continue;
        }
        ASSERT_EQ(saved.size(), 1u);
        EXPECT_NE(saved[0].find(std::string("class=\"") + c.kind + "\""), std::string::npos) << saved[0];
        // The object's control bar shows where it lies on the page (inserted at 100, 100 to 420, 340),
        // before it plays and again on the opened document's page.
        ASSERT_EQ(
            RunHost({}, "open " + document + "\nscreenshot " + reopened.string() + "\n", temp / "open.txt"),
            0u);
        const Region place{90, 90, 430, 350};
        EXPECT_GT(Inked(Load(inserted), place), 1000u) << "inserted";
        EXPECT_GT(Inked(Load(reopened), place), 1000u) << "reopened";
    }
}

// "Insert picture…" and "Page background/Picture…" with a file that holds no picture say so; the page is
// left without the empty picture object the engine would make of it.
TEST(HostInsertPicture, AFileThatHoldsNoPictureIsRefusedWithItsReason) {
    wbtesting::TempDir temp;
    std::ofstream(temp / "notes.png") << "not a picture";
    const std::string file = (temp / "notes.png").string();
    struct Case {
        const char* entry;
        std::string asked;
    } const cases[] = {
        {"Insert picture…",
         "The picture could not be put on the page: notes.png is not a picture the board can show."},
        {"Page background/Picture…",
         "The picture could not be put behind the page: notes.png is not a picture the board can show."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        const std::string document = (temp / "picture.wbd").string();
        std::filesystem::remove(document);
        std::filesystem::remove_all(temp / "saved");
        ASSERT_EQ(RunHost({},
                          "answer file " + file + "\nmenu " + c.entry + "\nasked " + c.asked + "\nsave " +
                              document + "\n",
                          temp / "picture.txt"),
                  0u);
        EXPECT_TRUE(SavedObjects(document, temp / "saved").empty());
    }
    const auto picture = SolidPicture(temp.path(), 200, 100, 0xFF2040C0);
    const std::string document = (temp / "good.wbd").string();
    ASSERT_EQ(
        RunHost({},
                "answer file " + picture.string() + "\nmenu Insert picture…\nasked\nsave " + document + "\n",
                temp / "good.txt"),
        0u);
    EXPECT_EQ(SavedObjects(document, temp / "saved-good").size(), 1u)
        << "a picture that is one goes on the page";
}
