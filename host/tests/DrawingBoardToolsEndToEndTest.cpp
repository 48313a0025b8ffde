// The drawing board's tools in the reference host: a person draws AB, snaps a segment onto B and one
// onto a crossing, builds a cube, drags a point and undoes the drag, then saves the board.
#include <gtest/gtest.h>

#include <figcore/GShapeMgr.h>
#include <figcore/Points.h>
#include <oscore/FileHandle.h>
#include <oscore/Files.h>

#include <cmath>
#include <map>
#include <string>

#include "BoardFiles.h"
#include "HostRun.h"
#include "plotwright/CSKDocument.h"
#include "wbtesting/TempDir.h"

namespace {

TEST(HostDrawingBoardTools, APersonDrawsSnapsBuildsACubeDragsAndUndoes) {
    wbtesting::TempDir temp;
    const std::string saved = (temp / "drawn.zqm").string();
    const std::string script =
        "sketch open\n"
        "sketch tool segment\nsketch drag 100 100 300 100\n"
        "sketch drag 302 101 250 250\n"          // from B
        "sketch drag 200 50 200 160\n"           // across AB
        "sketch drag 201 101 150 300\n"          // from the crossing
        "sketch count 11 1\nsketch count 17 4\nsketch count 4 6\n"
        "sketch tool cube\nsketch move 450 300\nsketch click 450 300\n"
        "sketch count 42 1\nsketch count 3 8\n"
        "sketch tool select\nsketch drag 100 100 130 140\nsketch undo\n"
        "sketch tool nothing-such\n";
    // The last word is refused: the run stops there, with everything before it done.
    EXPECT_EQ(RunHostScript(script + "sketch save " + saved + "\n", temp / "tools.txt"), 1u);
    ASSERT_EQ(RunHostScript(std::string(script).replace(script.find("sketch tool nothing-such\n"), 25, "") +
                                "sketch save " + saved + "\nsketch close\n",
                            temp / "tools2.txt"),
              0u);

    CSKDocument read;
    ASSERT_TRUE(ReadBoard(saved, read));
    std::map<int, int> counts;
    bool aBack = false;
    for (GShape* f : read.pages[0]->getShapeList()) {
        ++counts[f->type()];
        if (f->type() == 4) {
            const GVector3 p = static_cast<GSPoint*>(f)->getCoord3();
            if (std::fabs(p.x - 100) < 0.5f && std::fabs(p.y - 100) < 0.5f) aBack = true;
        }
    }
    EXPECT_EQ(counts[11], 1);
    EXPECT_EQ(counts[42], 1);
    EXPECT_EQ(counts[34], 6);
    EXPECT_EQ(counts[4], 6 + 8);
    EXPECT_TRUE(aBack);  // the drag of A was undone
}

}  // namespace
