// The drawing board's double-click editors in the reference host: a person draws an axis line, then
// double-clicks it with the select tool and types its value interval into the axis dialog; the saved
// board holds the answer.
#include <gtest/gtest.h>

#include <figcore/Axes.h>
#include <figcore/GShapeMgr.h>
#include <oscore/FileHandle.h>
#include <oscore/Files.h>

#include <string>

#include "BoardFiles.h"
#include "HostRun.h"
#include "plotwright/CSKDocument.h"
#include "wbtesting/TempDir.h"

namespace {

TEST(HostDrawingBoardEditors, ADoubleClickedAxisLineTakesWhatIsTypedIntoItsDialog) {
    wbtesting::TempDir temp;
    const std::string saved = (temp / "axis.zqm").string();
    const std::string script =
        "sketch open\n"
        "sketch tool axis\nsketch drag 100 200 400 200\nsketch count 70 1\n"
        "sketch tool select\nsketch edit 250 200 1038=4\n"
        "sketch save " + saved + "\nsketch close\n";
    ASSERT_EQ(RunHostScript(script, temp / "editors.txt"), 0u);

    CSKDocument read;
    ASSERT_TRUE(ReadBoard(saved, read));
    GSAxisLine* axis = nullptr;
    for (GShape* f : read.pages[0]->getShapeList())
        if (f->type() == 70) axis = static_cast<GSAxisLine*>(f);
    ASSERT_NE(axis, nullptr);
    EXPECT_FLOAT_EQ(axis->getValueAffect(), 4.0f);
}

}  // namespace
