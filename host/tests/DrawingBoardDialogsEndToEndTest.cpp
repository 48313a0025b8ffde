// The drawing board's dialogs in the reference host: the settings command writes its file, the panel
// commands show their panels, as a person does through the board's commands.
#include <gtest/gtest.h>

#include <oscore/Files.h>
#include <oscore/KnownFolders.h>

#include <cstdio>
#include <string>

#include "HostRun.h"
#include "wbtesting/TempDir.h"

namespace {

TEST(HostDrawingBoardDialogs, SettingsAreWrittenAndPanelsShowFromTheirCommands) {
    wbtesting::TempDir temp;
    const std::string config = os::SuiteFolder(os::KnownFolder::Config) + "/config";
    std::remove(config.c_str());
    const std::string script =
        "sketch open\nsketch command OnSetConfig\nsketch command OnSetCanvas\n"
        "sketch command OnEditAlignFreeMove\nsketch panel 7\nsketch command OnCreateConeEllipse\nsketch panel 29\n"
        "sketch close\n";
    ASSERT_EQ(RunHostScript(script, temp / "dialogs.txt"), 0u);
    // Confirmed at its defaults (no file: all off), the settings file holds the three values.
    EXPECT_EQ(os::ReadFileBytes(config), std::string(12, '\0'));
    std::remove(config.c_str());

    // A panel that was never opened does not show; a name of no command fails.
    EXPECT_EQ(RunHostScript("sketch open\nsketch panel 8\n", temp / "hidden.txt"), 1u);
    EXPECT_EQ(RunHostScript("sketch open\nsketch command OnNoSuchThing\n", temp / "unknown.txt"), 1u);
}

}  // namespace
