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

// The right-button menu checks what the board draws with now, whichever way it was chosen.
TEST(HostMenus, TheCurrentPenShapeColourAndWidthCarryCheckMarks) {
    wbtesting::TempDir temp;
    const std::string script =
        "checked Pens/Pen\nmenu Pens/Highlighter\nchecked Pens/Highlighter\nmenu Colour/Red\nchecked Colour/Red\n"
        "menu Width/10\nchecked Width/10\nshape beeline\nchecked Shapes/Line\nmenu Shapes/Arrow\n"
        "checked Shapes/Arrow\ncolour 0000ff\nchecked Colour/Blue\nwidth 5\nchecked Width/5\n";
    EXPECT_EQ(RunHost({}, script, temp / "checks.txt"), 0u);
    struct Case {
        const char* what;
        const char* script;
    } const cases[] = {
        {"the pen chosen before", "menu Pens/Highlighter\nchecked Pens/Pen\n"},
        {"a line once the arrow is chosen", "menu Shapes/Arrow\nchecked Shapes/Line\n"},
        {"the colour chosen before", "menu Colour/Red\nmenu Colour/Green\nchecked Colour/Red\n"},
        {"a submenu", "checked Pens\n"},
        {"an entry that is not there", "checked Pens/Crayon\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunHost({}, c.script, temp / "unchecked.txt"), 1u) << c.what << " carries no check mark";
}
