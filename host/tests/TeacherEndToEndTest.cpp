// The reference host as a teacher meets it, offscreen: the windows' texts in the language of the
// settings, the questions asked before work is lost.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "decktest/PptxBuilder.h"
#include "oscore/Paths.h"
#include "oscore/Process.h"
#include "oscore/Sync.h"
#include "osui/Pdf.h"
#include "wbtesting/TempDir.h"
#include "HostScreens.h"
#include "SavedObjects.h"

namespace {

// The text of `key` in the English texts the build installs beside the program (the response system's
// own under "IRS/").
std::string InstalledText(const std::string& key, const std::string& set = "") {
    std::ifstream in(os::ProgramFolder() + "/Locale/Language/" + set + "English.txt", std::ios::binary);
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

// The windows a teacher opens show the texts of the language in force, read from the windows themselves:
// never the keys.
TEST(HostTexts, EachWindowShowsItsTextsNotTheirKeys) {
    wbtesting::TempDir temp;
    auto demo = os::StartProcess(os::ProgramFolder() + "/pollroom_demo", {});  // the class the vote needs
    ASSERT_NE(demo, nullptr);
    ASSERT_EQ(os::WaitForSingleObject(*demo, kRunLimitMs), os::kWaitObject0);
    struct Case {
        const char* window;
        std::string opening;
        std::string key, set;
    } const cases[] = {
        {"teacher lock", "menu Tools/Teacher lock\n", "LockPasswordTittle", ""},
        {"teacher lock's button", "menu Tools/Teacher lock\n", "LockCancle", ""},
        {"scrolling banner", "menu Tools/Scrolling banner\n", "BroadcastSampleText", ""},
        {"recorder's save dialog", "menu Tools/Screen recorder\nrecorder record\n", "SAVEAVIDLG", ""},
        {"vote form", "response login\nmenu Response/Vote…\n", "VoteSetUpObjCnt", "IRS/"},
        {"vote form's button", "response login\nmenu Response/Vote…\n", "VoteSetUpCancel", "IRS/"},
        {"vote form's object", "response login\nmenu Response/Vote…\n", "Threegoodstudent", "IRS/"},
        {"hand-up list", "response login\nmenu Response/Hand-up…\n", "HandUpTitle", "IRS/"},
        {"resource window's box without a server", "resources open\n", "ConnectFail", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        const std::string text = InstalledText(c.key, c.set);
        ASSERT_FALSE(text.empty()) << c.key;
        EXPECT_EQ(RunHost({}, c.opening + "shows " + text + "\n", temp / "shows.txt"), 0u);
        EXPECT_EQ(RunHost({}, c.opening + "shows " + c.key + "\n", temp / "key.txt"), 1u) << "the key never shows";
    }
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

// A stroke selected with a band brings up the object strip, which takes the focus: the board's keys
// still work on the selection, and on the board again once the strip has gone.
TEST(HostKeys, TheBoardsKeysWorkWhileTheObjectStripHasTheFocus) {
    wbtesting::TempDir temp;
    const std::string stroke = "pen normalpen\ndown 200 200\nmove 400 300\nmove 600 250\nup 600 250\nselect\n";
    const std::string band = "down 80 80\nmove 300 200\nmove 760 420\nup 760 420\nobjectmenu focused\n";
    struct Case {
        const char* keys;
        size_t objects;
    } const cases[] = {
        {"key ctrl+d\n", 2},
        {"key ctrl+c\nkey ctrl+v\n", 2},
        {"key ctrl+c\nkey ctrl+v\nkey ctrl+z\n", 1},
        {"key ctrl+c\nkey ctrl+v\nkey ctrl+z\nkey ctrl+y\n", 2},
        {"key delete\n", 0},
        {"key delete\nkey ctrl+z\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const std::filesystem::path document = temp / "keys.wbd";
        std::filesystem::remove(document);
        ASSERT_EQ(RunHost({}, stroke + band + c.keys + "save " + document.string() + "\n", temp / "keys.txt"), 0u);
        std::filesystem::remove_all(temp / "unpacked");
        EXPECT_EQ(SavedObjects(document, temp / "unpacked").size(), c.objects);
    }
}

// New, Open, Import and Quit ask before a changed document is left, in the suite's own box: Yes saves
// it first, No leaves it, Cancel stays with it. An unchanged document is left without a question.
TEST(HostQuestions, WorkIsNotLostWithoutAQuestion) {
    wbtesting::TempDir temp;
    const std::string stroke = "pen normalpen\ndown 200 200\nmove 400 300\nup 400 300\n";
    const std::string question = "asked The document has changes. Save them first?\n";
    const std::filesystem::path other = temp / "other.wbd", deck = temp / "two.pptx";
    ASSERT_EQ(RunHost({}, stroke + "down 200 500\nmove 400 600\nup 400 600\nsave " + other.string() + "\n",
                      temp / "other.txt"),
              0u);
    decktest::PptxBuilder slides;
    slides.AddSlide({"", ""});
    slides.AddSlide({"", ""});
    ASSERT_TRUE(slides.Write(deck.string()));
    const std::filesystem::path kept = temp / "kept.wbd", saved = temp / "saved.wbd";
    const std::string keep = "save " + kept.string() + "\n";
    struct Case {
        const char* what;
        std::string script;
        DWORD exit;
        int keptObjects;   // -1: not written
        int savedObjects;  // -1: not written
    } const cases[] = {
        {"New, cancelled", stroke + "answer cancel\nmenu New\n" + question + keep, 0, 1, -1},
        {"New, not saved", stroke + "answer no\nmenu New\n" + question + keep, 0, 0, -1},
        {"New, saved first", stroke + "answer yes\nanswer file " + saved.string() + "\nmenu New\n" + question + keep,
         0, 0, 1},
        {"Open, cancelled", stroke + "answer cancel\nmenu Open…\n" + question + keep, 0, 1, -1},
        {"Open, not saved", stroke + "answer no\nanswer file " + other.string() + "\nmenu Open…\n" + question + keep,
         0, 2, -1},
        {"Import, cancelled", stroke + "answer cancel\nmenu Import presentation or PDF…\n" + question + "nextpage\n", 1,
         -1, -1},
        {"Import, not saved",
         stroke + "answer no\nanswer file " + deck.string() + "\nmenu Import presentation or PDF…\n" + question +
             "nextpage\n",
         0, -1, -1},
        {"Quit, cancelled", stroke + "answer cancel\nmenu Quit\n" + question + keep, 0, 1, -1},
        {"Quit, saved first", stroke + "answer yes\nanswer file " + saved.string() + "\nmenu Quit\n" + question, 0, -1,
         1},
        {"an unchanged document", "menu New\nasked \n" + keep, 0, 0, -1},
        {"a saved document", stroke + "save " + saved.string() + "\nmenu New\nasked \n", 0, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(kept);
        std::filesystem::remove(saved);
        ASSERT_EQ(RunHost({}, c.script, temp / "question.txt"), c.exit);
        for (const auto& [file, objects] : {std::pair{kept, c.keptObjects}, std::pair{saved, c.savedObjects}}) {
            EXPECT_EQ(std::filesystem::exists(file), objects >= 0) << file;
            std::filesystem::remove_all(temp / "unpacked");
            if (objects >= 0) {
                EXPECT_EQ(SavedObjects(file, temp / "unpacked").size(), size_t(objects)) << file;
            }
        }
    }
}

// The teacher lock from the Tools menu, all at the keyboard: the password set in its settings (Tab to the
// second field, Enter), the lock armed over the screen, a wrong password refused, the right one and Enter
// open it.
TEST(HostLock, TheLockIsArmedAndOpenedWithEnter) {
    wbtesting::TempDir temp;
    const std::string refused = InstalledText("PWError");
    ASSERT_FALSE(refused.empty());
    const std::string typed = "key a\nkey b\nkey 1\n";
    const std::string script = "menu Tools/Teacher lock\n" + typed + "key tab\n" + typed + "key enter\nlock armed\n" +
                               "key a\nkey b\nkey 2\nkey enter\nasked " + refused + "\nlock armed\n" +
                               "key escape\nlock armed\n";
    EXPECT_EQ(RunHost({}, script, temp / "refused.txt"), 0u) << "a wrong password and Escape leave it armed";
    const std::string opened = "menu Tools/Teacher lock\n" + typed + "key tab\n" + typed + "key enter\nlock armed\n" +
                               "key escape\nlock armed\n" + typed + "key enter\nlock open\nmenu Tools/Teacher lock\n" +
                               "lock armed\n" + typed + "key enter\nlock open\n";
    EXPECT_EQ(RunHost({}, opened, temp / "opened.txt"), 0u);
    EXPECT_EQ(RunHost({}, "menu Tools/Teacher lock\n" + typed + "key tab\n" + typed + "key enter\n" + typed +
                              "key enter\nlock armed\n",
                      temp / "still.txt"),
              1u)
        << "the right password opens it";
}

// The lock screen says what to type; after a wrong password its field is empty again, so the right one
// typed next opens it.
TEST(HostLock, TheLockSaysWhatToTypeAndAWrongPasswordIsClearedForTheNextTry) {
    wbtesting::TempDir temp;
    const std::string hint = InstalledText("LockHint");
    ASSERT_FALSE(hint.empty());
    const std::string typed = "key a\nkey b\nkey 1\n";
    const std::string armed = "menu Tools/Teacher lock\n" + typed + "key tab\n" + typed + "key enter\nlock armed\n";
    EXPECT_EQ(RunHost({}, armed + "shows " + hint + "\n", temp / "hint.txt"), 0u);
    EXPECT_EQ(RunHost({}, armed + "key a\nkey b\nkey 2\nkey enter\nlock armed\n" + typed + "key enter\nlock open\n",
                      temp / "again.txt"),
              0u);
}

// The title names the document and the page shown, whichever way the page or the document changed.
TEST(HostTitle, TheTitleNamesTheDocumentAndThePage) {
    wbtesting::TempDir temp;
    const std::filesystem::path document = temp / "lesson.wbd";
    const std::string script = "title Whiteboard - Untitled - page 1 / 1\nnewpage\n"
                               "title Whiteboard - Untitled - page 2 / 2\nnewpage\n"
                               "title Whiteboard - Untitled - page 3 / 3\nprevpage\nprevpage\n"
                               "title Whiteboard - Untitled - page 1 / 3\nsave " + document.string() +
                               "\ntitle Whiteboard - lesson.wbd - page 1 / 3\nnew\n"
                               "title Whiteboard - Untitled - page 1 / 1\nopen " + document.string() +
                               "\ntitle Whiteboard - lesson.wbd - page 1 / 3\nnextpage\n"
                               "title Whiteboard - lesson.wbd - page 2 / 3\n";
    EXPECT_EQ(RunHost({}, script, temp / "title.txt"), 0u);
}

// A file the board refuses is named with the reason, in the box the Import and Open entries show.
TEST(HostTitle, AnImportSaysWhyItRefusedAFile) {
    wbtesting::TempDir temp;
    std::ofstream(temp / "notes.pptx") << "not a zip";
    std::ofstream(temp / "notes.pdf") << "not a pdf";
    std::ofstream(temp / "notes.txt") << "plain text";
    {
        osui::PdfWriter pdf;  // one page past what the board reads
        ASSERT_TRUE(pdf.Open((temp / "long.pdf").wstring(), {}));
        const uint8_t white[3] = {255, 255, 255};
        for (int32_t page = 0; page <= osui::kMaxPdfPages; ++page)
            ASSERT_TRUE(pdf.BeginPage(1, 1) && pdf.AddPixels(white, 1, 1, 3, 3) && pdf.EndPage());
        ASSERT_TRUE(pdf.Close());
    }
    struct Case {
        const char* file;
        const char* entry;
        const char* reason;
    } const cases[] = {
        {"notes.pptx", "Import presentation or PDF…", "notes.pptx is not a presentation the board can import"},
        {"notes.pdf", "Import presentation or PDF…", "notes.pdf is not a PDF the board can read"},
        {"long.pdf", "Import presentation or PDF…", "long.pdf has too many pages: the board reads a PDF of at most 2000 pages"},
        {"notes.txt", "Open…", "notes.txt is not a whiteboard document, a presentation or a PDF"},
        {"gone.wbd", "Open…", "gone.wbd does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string script = "answer file " + (temp / c.file).string() + "\nmenu " + c.entry +
                                   "\nasked The file could not be opened: " + c.reason + ".\n" +
                                   "title Whiteboard - Untitled - page 1 / 1\n";
        EXPECT_EQ(RunHost({}, script, temp / "refused.txt"), 0u);
    }
}
