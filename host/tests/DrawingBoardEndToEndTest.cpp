// The drawing board in the reference host: a board document opened, paged, saved and previewed through
// the script words, as a person does through the window's menu.
#include <gtest/gtest.h>

#include <figcore/GShapeMgr.h>
#include <oscore/FileHandle.h>
#include <oscore/Files.h>

#include <filesystem>
#include <string>

#include "BoardFiles.h"
#include "HostRun.h"
#include "plotwright/CSKDocument.h"
#include "wbtesting/TempDir.h"

namespace {

TEST(HostDrawingBoard, APersonOpensPagesSavesAndPreviewsABoard) {
    wbtesting::TempDir temp;
    const std::string board = (temp / "two.zqm").string(), saved = (temp / "saved.zqm").string();
    const std::string preview = (temp / "page.bmp").string();
    {
        CSKDocument document;
        document.pages[0]->setCaptionText("first");
        document.pages.push_back(GShapeMgr::createShapeMgr());
        document.pages[1]->setCaptionText("second");
        document.pages[1]->setBackColor(GVector3(1, 0, 0));
        ASSERT_TRUE(WriteBoard(document, board));
    }
    const std::string script = "sketch open " + board +
                               "\nsketch pages 2\nsketch page 1\nsketch page prev\nsketch page 1\n"
                               "sketch page next\nsketch page 2\nsketch page next\nsketch page 2\n"
                               "sketch preview " + preview + "\nsketch save " + saved + "\nsketch close\n";
    ASSERT_EQ(RunHostScript(script, temp / "board.txt"), 0u);

    CSKDocument read;
    ASSERT_TRUE(ReadBoard(saved, read));
    ASSERT_EQ(read.pageCount(), 2);
    EXPECT_STREQ(read.pages[1]->getCaptionText(), "second");

    const std::string bmp = os::ReadFileBytes(preview).value_or("");
    ASSERT_GT(bmp.size(), 54u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    // The second page was shown: its red background fills the picture (blue, green, red at the first pixel).
    EXPECT_EQ(uint8_t(bmp[54]), 0);
    EXPECT_EQ(uint8_t(bmp[56]), 255);

    // A file that is no board is refused, and the word says so.
    const std::string notBoard = (temp / "not.zqm").string();
    ASSERT_TRUE(os::WriteFileAtomic(notBoard, "this is text"));
    EXPECT_EQ(RunHostScript("sketch open " + notBoard + "\n", temp / "bad.txt"), 1u);
}

}  // namespace
