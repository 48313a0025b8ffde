// The reference host as a teacher meets it, offscreen: the windows' texts in the language of the
// settings, the questions asked before work is lost.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "decktest/PptxBuilder.h"
#include "oscore/Paths.h"
#include "wbtesting/TempDir.h"
#include "HostScreens.h"

namespace {

// The text of `key` in the English texts the build installs beside the program.
std::string InstalledText(const std::string& key) {
    std::ifstream in(os::ProgramFolder() + "/Locale/Language/English.txt", std::ios::binary);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key + " = ", 0) == 0) return line.substr(key.size() + 3, line.find('\r') - key.size() - 3);
    return {};
}

}  // namespace

// The program loads its texts as it starts: the end button's box asks its question, not its key.
TEST(HostTexts, TheSlideShowsExitBoxAsksInTheLanguageOfTheSettings) {
    const std::string question = InstalledText("ExitPPT");
    ASSERT_FALSE(question.empty());
    wbtesting::TempDir temp;
    decktest::PptxBuilder deck;
    deck.AddSlide({"", ""});
    const std::filesystem::path file = temp / "lesson.pptx";
    ASSERT_TRUE(deck.Write(file.string()));
    EXPECT_EQ(RunHost({}, "show " + file.string() + "\nshow exit\nshow ended\nshow asked " + question + "\n",
                      temp / "exit.txt"),
              0u);
    EXPECT_EQ(RunHost({}, "show " + file.string() + "\nshow exit\nshow asked ExitPPT\n", temp / "key.txt"), 1u)
        << "the box never shows the key";
}
