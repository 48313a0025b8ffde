// The drawing board's commands in the reference host: a scripted session builds a triangle, copies and
// pastes it, groups it, sweeps a pasted segment (the sweep takes the selected segment with its ends, and
// what hangs on them), colours and labels its points, deletes and undoes.
#include <gtest/gtest.h>

#include <string>

#include "HostRun.h"
#include "wbtesting/TempDir.h"

namespace {

TEST(HostDrawingBoard, AScriptedSessionCopiesPastesGroupsSweepsColoursAndLabels) {
    wbtesting::TempDir temp;
    const std::string script =
        "sketch open\n"
        "sketch point 100 300\nsketch point 300 300\nsketch point 200 120\n"
        "sketch segment 1 2\nsketch segment 2 3\nsketch segment 3 1\n"
        "sketch pick all\nsketch do OnEditCopy\nsketch do OnEditPaste\n"
        "sketch count 4 6\nsketch count 17 6\nsketch selected 6\n"
        "sketch pick 1 2 3 4 5 6\nsketch do OnCreateGroup\nsketch count 7 1\n"
        "sketch pick 10\nsketch do OnCreateTurning\nsketch count 41 1\nsketch count 17 5\n"
        "sketch pick 1\nsketch do OnPropertyColor colour=FF0000\nsketch colour 1 FF0000\n"
        "sketch pick 1 2 3\nsketch do OnPropertyAddlable\n"
        "sketch label 1 A\nsketch label 2 B\nsketch label 3 C\n"
        "sketch pick 4\nsketch do OnPropertyPlaneToumingdu 1001=50\n"
        "sketch point 500 500\nsketch segment 7 21\nsketch count 17 6\n"
        "sketch pick 22\nsketch do OnEditDel\nsketch count 17 5\nsketch do OnEditUndo\nsketch count 17 6\n"
        "sketch close\n";
    EXPECT_EQ(RunHostScript(script, temp / "commands.txt"), 0u);
    // A command the board does not know fails the line.
    EXPECT_EQ(RunHostScript("sketch open\nsketch do OnNoSuchCommand\n", temp / "unknown.txt"), 1u);
}

}  // namespace
