// The reference host as a teacher uses it from start to end of a lesson, offscreen: what the board says
// after an export, the eraser's sizes, the board handed back by the drawing-board plug-in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "wbtesting/TempDir.h"
#include "HostScreens.h"
#include "SavedObjects.h"

// After "Export as PDF…" the teacher reads where the file went, or that it did not get there.
TEST(HostExportNotice, TheExportSaysWhereTheFileWentOrThatItFailed) {
    wbtesting::TempDir temp;
    const std::string stroke = "pen normalpen\ndown 200 200\nmove 400 300\nup 400 300\n";
    const std::filesystem::path written = temp / "lesson.pdf", unwritable = temp / "missing" / "lesson.pdf";
    struct Case {
        const char* what;
        std::filesystem::path target;
        std::string told;
    } const cases[] = {
        {"written", written, "The document was exported to " + written.string() + "."},
        {"a folder that does not exist", unwritable,
         "The document could not be exported to " + unwritable.string() + "."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RunHost({}, stroke + "answer ok\nanswer file " + c.target.string() + "\nmenu Export as PDF…\nasked " +
                                  c.told + "\n",
                          temp / "export.txt"),
                  0u);
        EXPECT_EQ(std::filesystem::exists(c.target), c.target == written);
    }
}

namespace {

// A handwritten word, "mini", as a teacher writes it: letters 50 px high between y = 200 and 250.
std::string HandwrittenWord() {
    std::string script = "pen normalpen\n";
    const auto stroke = [&script](std::initializer_list<std::pair<int, int>> points) {
        const auto& [x0, y0] = *points.begin();
        script += "down " + std::to_string(x0) + " " + std::to_string(y0) + "\n";
        for (const auto& [x, y] : points) script += "move " + std::to_string(x) + " " + std::to_string(y) + "\n";
        const auto& [x1, y1] = *(points.end() - 1);
        script += "up " + std::to_string(x1) + " " + std::to_string(y1) + "\n";
    };
    stroke({{200, 250}, {205, 205}, {220, 200}, {230, 250}, {240, 200}, {255, 205}, {260, 250}});  // m
    stroke({{280, 250}, {282, 215}});                                                              // i
    stroke({{281, 200}, {282, 203}});
    stroke({{300, 250}, {303, 205}, {320, 200}, {335, 210}, {338, 250}});  // n
    stroke({{360, 250}, {362, 215}});                                      // i
    stroke({{361, 200}, {362, 203}});
    return script;
}

}  // namespace

// One pass of the eraser along the middle of a handwritten word clears it at the size it starts with; the
// eraser's sizes are chosen from the menu, which checks the size in use.
TEST(HostEraser, OnePassClearsAHandwrittenWordAtTheStartingSize) {
    wbtesting::TempDir temp;
    const Region word{190, 190, 350 + 20, 260};
    const std::string pass = "down 160 225\nmove 260 226\nmove 360 225\nup 400 225\n";
    struct Case {
        const char* what;
        std::string choose;
        std::string checked;
        bool cleared;
    } const cases[] = {
        {"the eraser as it starts", "use eraser\n", "Eraser size/Medium", true},
        {"the small eraser", "menu Eraser size/Small\n", "Eraser size/Small", false},
        {"the large eraser", "menu Eraser size/Large\n", "Eraser size/Large", true},
        {"the pen chosen again", "menu Eraser size/Large\npen normalpen\n", "Eraser size/Large", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path before = temp / "before.png", after = temp / "after.png";
        ASSERT_EQ(RunHost({}, HandwrittenWord() + "screenshot " + before.string() + "\n" + c.choose + "checked " +
                                  c.checked + "\n" + pass + "screenshot " + after.string() + "\n",
                          temp / "eraser.txt"),
                  0u);
        ASSERT_GT(Inked(Load(before), word), 200u);
        const size_t left = Inked(Load(after), word);
        if (c.cleared)
            EXPECT_EQ(left, 0u);
        else
            EXPECT_GT(left, 50u);
    }
}

// Whatever window took the keys while it was open, once it closes the board has them again: Ctrl+Z
// undoes the last thing put on the page (the stroke, or the board the plug-in handed back).
TEST(HostFocus, KeysReachTheBoardAfterEachWindowThatTookThemCloses) {
    wbtesting::TempDir temp;
    const std::string stroke = "pen normalpen\ndown 200 200\nmove 300 260\nmove 400 300\nup 400 300\n";
    struct Case {
        const char* window;
        std::string openAndClose;
        size_t left;  // objects on the page after the undo
    } const cases[] = {
        {"no window", "", 0},
        {"the drawing-board plug-in",
         "sketchdock new\nsketchdock press 6000\nsketchdock press 6003\nsketchdock drag 300 100 600 300\n"
         "sketchdock exit\n",
         1},
        {"the drawing board", "menu Drawing board\nsketch close\n", 0},
        {"the calculator", "menu Tools/Calculator\nmenu Tools/Calculator\n", 0},
        {"the clock", "menu Tools/Clock\nmenu Tools/Clock\n", 0},
        {"the music player", "music open\nmusic close\n", 0},
        {"the colour dialog", "menu Colour/Other…\n", 0},
        {"a message box", "answer ok\nmenu Play media\n", 0},
        {"the file dialog", "menu Insert picture…\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        const std::filesystem::path document = temp / "undone.wbd";
        std::filesystem::remove(document);
        ASSERT_EQ(RunHost({}, stroke + c.openAndClose + "key ctrl+z\nsave " + document.string() + "\n",
                          temp / "focus.txt"),
                  0u);
        std::filesystem::remove_all(temp / "unpacked");
        EXPECT_EQ(SavedObjects(document, temp / "unpacked").size(), c.left) << "the key went nowhere";
    }
}

// A board made in the plug-in is handed back onto the page as a drawing-board link kept in the document
// with its preview; a double click on the link opens the board again, and what is changed there goes
// back into the same link; saving and opening the document keep it.
TEST(HostBoardOnThePage, ABoardHandedBackSitsOnThePageReopensAndSurvivesSaveAndOpen) {
    wbtesting::TempDir temp;
    const std::string document = (temp / "lesson.wbd").string();
    const std::string onLink = "703 410";  // inside the link wherever the engine's offset put it
    const std::string script =
        "sketchdock new\nsketchdock press 6000\nsketchdock press 6003\n"  // the segment tool
        "sketchdock drag 300 100 600 300\nsketchdock figures 3\nsketchdock exit\n"
        "sketchdock links 1\n"
        "save " + document + "\nnew\nsketchdock links 0\nopen " + document + "\nsketchdock links 1\n"
        "sketchdock open " + onLink + "\nsketchdock figures 3\n"
        "sketchdock press 6000\nsketchdock press 6101\n"  // the circle tool
        "sketchdock drag 700 300 800 300\nsketchdock figures 6\nsketchdock exit\n"
        "sketchdock links 1\n"  // the same link, not a second one
        "save " + document + "\nopen " + document + "\n"
        "sketchdock open " + onLink + "\nsketchdock figures 6\nsketchdock exit\n";
    ASSERT_EQ(RunHost({}, script, temp / "board.txt"), 0u);

    const std::vector<std::string> objects = SavedObjects(document, temp / "unpacked");
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_NE(objects[0].find("class=\"hypelinks\""), std::string::npos) << objects[0];
    size_t boards = 0, previews = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(temp / "unpacked")) {
        boards += entry.path().extension() == ".zqm";
        previews += entry.path().extension() == ".bmp" && entry.path().parent_path().filename() == "sketchdock";
    }
    EXPECT_EQ(boards, 1u);
    EXPECT_EQ(previews, 1u);

    EXPECT_EQ(RunHost({}, "sketchdock open 100 100\n", temp / "nothing.txt"), 1u) << "no link there";
}

// The menu shows the tool in use with a check mark, and a new page keeps it.
TEST(HostCurrentTool, TheMenuMarksTheToolInUseOnEveryPage) {
    wbtesting::TempDir temp;
    struct Case {
        std::string choose;
        std::string entry;
        DWORD exit;  // 0: the entry carries the mark
    } const cases[] = {
        {"use eraser\n", "Drawing tools/Eraser", 0},
        {"menu Drawing tools/Fill\nnewpage\n", "Drawing tools/Fill", 0},
        {"menu Drawing tools/Hand\nnewpage\nprevpage\n", "Drawing tools/Hand", 0},
        {"menu Text\nnewpage\n", "Text", 0},
        {"select\n", "Edit/Select", 0},
        {"", "Drawing tools/Eraser", 1},
        {"use eraser\n", "Drawing tools/Hand", 1},
        {"use eraser\npen normalpen\n", "Drawing tools/Eraser", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choose + c.entry);
        EXPECT_EQ(RunHost({}, c.choose + "checked " + c.entry + "\n", temp / "tool.txt"), c.exit);
    }
}

// The Save dialog offers a document that has a file under its own name; a new one under none.
TEST(HostSaveDialog, TheSaveDialogOpensWithTheDocumentsName) {
    wbtesting::TempDir temp;
    const std::string lesson = (temp / "lesson.wbd").string();
    const std::string stroke = "pen normalpen\ndown 200 200\nmove 400 300\nup 400 300\n";
    EXPECT_EQ(RunHost({}, stroke + "save " + lesson + "\nmenu Save…\nshows lesson.wbd\n", temp / "saved.txt"), 0u);
    EXPECT_EQ(RunHost({}, "open " + lesson + "\nmenu Save…\nshows lesson.wbd\n", temp / "opened.txt"), 0u);
    EXPECT_EQ(RunHost({}, stroke + "menu Save…\nshows lesson.wbd\n", temp / "new.txt"), 1u);
}

// A text is written in the colour chosen for the pen, through the board's text mode as through the
// editor laid over the board; the colour is kept in the saved page.
TEST(HostTextColour, ATextTakesTheCurrentColour) {
    wbtesting::TempDir temp;
    struct Case {
        const char* how;
        std::string write;
    } const cases[] = {
        {"the text mode", "textmode\ndown 600 300\nup 600 300\ntype Hello\ndown 1000 600\nup 1000 600\n"},
        {"the editor over the board", "text 200 200 Hello\n"},
    };
    for (const Case& c : cases)
        for (const auto& [choose, fill] : {std::pair{std::string("colour FF0000\n"), "fill=\"#ff0000\""},
                                           std::pair{std::string("menu Colour/Blue\n"), "fill=\"#0000ff\""}}) {
            SCOPED_TRACE(std::string(c.how) + " " + choose);
            const std::filesystem::path document = temp / "text.wbd";
            std::filesystem::remove(document);
            ASSERT_EQ(RunHost({}, choose + c.write + "save " + document.string() + "\n", temp / "text.txt"), 0u);
            std::filesystem::remove_all(temp / "unpacked");
            const std::vector<std::string> objects = SavedObjects(document, temp / "unpacked");
            ASSERT_EQ(objects.size(), 1u);
            std::ifstream in(temp / "unpacked" / "page0.svg");
            const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_NE(page.find(fill), std::string::npos) << page;
        }
}

// A right click on a long stroke's ink brings up its object strip; one inside its bound but far from the
// ink is a click on the page.
TEST(HostRightClick, OnlyTheInkOfAStrokeBringsUpItsStrip) {
    wbtesting::TempDir temp;
    const std::string stroke = "pen normalpen\ndown 100 100\nmove 400 300\nmove 700 500\nup 700 500\n";
    struct Case {
        const char* where;
        const char* at;
        DWORD exit;  // 0: the strip came up
    } const cases[] = {
        {"on the ink", "400 300", 0},
        {"beside the ink, within reach", "402 303", 0},
        {"inside the bound, far from the ink", "650 150", 1},
        {"the bound's other corner", "120 480", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(RunHost({}, stroke + "objectmenu " + c.at + "\n", temp / "right.txt"), c.exit);
    }
}

// The menu's page background: a picture chosen in the file dialog, or a colour chosen in the colour
// dialog, lies behind the page's ink and stays with the page.
TEST(HostPageBackground, APictureOrAColourGoesBehindThePage) {
    wbtesting::TempDir temp;
    const auto picture = SolidPicture(temp.path(), 1366, 768, 0xFF2040C0);
    const std::string stroke = "pen normalpen\ndown 200 200\nmove 300 260\nmove 400 300\nup 400 300\n";
    struct Case {
        const char* what;
        std::string choose;
        uint32_t shown;
    } const cases[] = {
        {"a picture", "answer file " + picture.string() + "\nmenu Page background/Picture…\n", 0xFF2040C0u},
        {"a colour", "answer colour FFE080\nmenu Page background/Colour…\n", 0xFFFFE080u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path shot = temp / "background.png", reopened = temp / "reopened.png";
        const std::string document = (temp / "background.wbd").string();
        ASSERT_EQ(RunHost({}, stroke + c.choose + "screenshot " + shot.string() + "\nsave " + document + "\n",
                          temp / "background.txt"),
                  0u);
        const Picture shown = Load(shot);
        EXPECT_EQ(shown.At(900, 600), c.shown) << "the page behind";
        EXPECT_EQ(shown.At(300, 260) | 0xFF000000u, 0xFF000000u) << "the ink over it";
        ASSERT_EQ(RunHost({}, "open " + document + "\nscreenshot " + reopened.string() + "\n", temp / "open.txt"), 0u);
        EXPECT_EQ(Load(reopened).At(900, 600), c.shown) << "kept in the document";
    }
}
