// The reference host as a teacher uses it from start to end of a lesson, offscreen: what the board says
// after an export, the eraser's sizes, the board handed back by the drawing-board plug-in.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "wbtesting/TempDir.h"
#include "HostScreens.h"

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
