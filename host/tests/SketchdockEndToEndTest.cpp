// The drawing-board plug-in from the reference host, as a person uses it: a board opened, drawn on,
// handed back on Exit, reopened from the kept path, changed and saved in place.
#include <gtest/gtest.h>

#include "HostRun.h"
#include "wbtesting/TempDir.h"

namespace {

TEST(SketchdockEndToEnd, ABoardIsDrawnHandedBackReopenedAndSavedInPlace) {
    wbtesting::TempDir temp;
    const std::string script =
        "sketchdock new\n"
        "sketchdock press 6000\n"  // the Shape panel
        "sketchdock press 6003\n"  // its segment tool
        "sketchdock drag 300 100 600 300\n"
        "sketchdock figures 3\n"
        "sketchdock exit\n"  // handed back as a new board
        "sketchdock path\n"
        "sketchdock edit\n"  // the kept path
        "sketchdock figures 3\n"
        "sketchdock press 6000\n"
        "sketchdock press 6101\n"  // the circle tool
        "sketchdock drag 700 300 800 300\n"
        "sketchdock figures 6\n"  // its centre, the point on it and the circle
        "sketchdock exit\n"       // saved over its own file
        "sketchdock edit\n"
        "sketchdock figures 6\n"
        "sketchdock exit\n";
    EXPECT_EQ(RunHostScript(script, temp / "board.script"), 0u);
}

TEST(SketchdockEndToEnd, ThroughTheMenuABoardIsOpenedAndReopened) {
    wbtesting::TempDir temp;
    const std::string script =
        "menu Reopen drawing board\n"  // nothing handed back yet: the box says so
        "asked No drawing board has been handed back yet.\n"
        "menu Drawing board plug-in…\n"
        "sketchdock press 6000\n"
        "sketchdock press 6003\n"
        "sketchdock drag 300 100 600 300\n"
        "sketchdock exit\n"
        "menu Reopen drawing board\n"
        "sketchdock figures 3\n"
        "sketchdock exit\n";
    EXPECT_EQ(RunHostScript(script, temp / "menu.script"), 0u);
}

TEST(SketchdockEndToEnd, ExitWithoutAnOpenBoardFails) {
    wbtesting::TempDir temp;
    EXPECT_EQ(RunHostScript("sketchdock exit\n", temp / "exit.script"), 1u);
    EXPECT_EQ(RunHostScript("sketchdock new\nsketchdock figures 1\n", temp / "count.script"), 1u);
}

}  // namespace
