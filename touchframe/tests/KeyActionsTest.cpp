/*
 * Runs key actions against a recording system and a recording key injector, then compares the
 * programs, folders and key events they left behind. The actions reach both recorders through
 * process-wide pointers, which the fixture sets before each test and takes back after it. The last
 * test leaves the recorders out and searches the real process table.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "KeyActionFixture.h"
#include "osdevice/KeyInjector.h"
#include "quorvelcore/Folders.h"
#include "quorvelcore/KeyActions.h"

namespace quorvel {
namespace {

using testing_support::RecordingKeyActionSystem;
using testing_support::StartedProgram;

class KeyActionsTest : public testing::Test {
protected:
    void SetUp() override {
        // Programs without a path of their own are expected under this folder, which makes the
        // full paths below predictable.
        SetProgramFolderForTests("/opt/board/bin");
        SetKeyActionSystem(&system);
        SetKeyInjector(&keys);
        SetKeyActionSettings({});
        SetCalibrationRequested(0);
    }
    // The recorders are members of the fixture and die with it, so the global pointers to them
    // must be cleared first.
    void TearDown() override {
        SetKeyActionSystem(nullptr);
        SetKeyInjector(nullptr);
        SetProgramFolderForTests("");
        SetKeyActionSettings({});
    }
    RecordingKeyActionSystem system;
    osdevice::RecordingKeyInjector keys;
};

TEST_F(KeyActionsTest, WhiteboardStartsWithItsArgumentsUnlessItRuns) {
    // The double space must not produce an empty argument between the two.
    ExecuteKeyAction(KEY_ACTION_WHITEBOARD, "-NormalPen  -Red");
    ExecuteKeyAction(KEY_ACTION_WHITEBOARD, nullptr);
    system.SetRunning("Whiteboard");  // another name: letter case counts
    ExecuteKeyAction(KEY_ACTION_WHITEBOARD, "-Erase -Mid");
    system.SetRunning("whiteboard");
    ExecuteKeyAction(KEY_ACTION_WHITEBOARD, "-NormalPen -Black");
    EXPECT_EQ(system.Started(), (std::vector<StartedProgram>{{"/opt/board/bin/whiteboard", {"-NormalPen", "-Red"}},
                                                             {"/opt/board/bin/whiteboard", {}},
                                                             {"/opt/board/bin/whiteboard", {"-Erase", "-Mid"}}}));
}

TEST_F(KeyActionsTest, TheWhiteboardProgramIsASetting) {
    SetKeyActionSettings({"/usr/local/bin/classboard", "onboard"});
    // The configured program still starts although "whiteboard" runs, so the check for a running
    // process doesn't use that fixed name.
    system.SetRunning("whiteboard");
    // The text is split at spaces and no shell reads it: "-Mid;" stays one argument with its
    // semicolon, and the words after it are plain arguments too.
    ExecuteKeyAction(KEY_ACTION_WHITEBOARD, "-Erase -Mid; rm -rf /");
    EXPECT_EQ(system.Started(),
              (std::vector<StartedProgram>{{"/usr/local/bin/classboard", {"-Erase", "-Mid;", "rm", "-rf", "/"}}}));
}

TEST_F(KeyActionsTest, KeysArePressedAndReleased) {
    struct Case {
        int32_t action;
        uint16_t key;
    };
    for (Case c : {Case{KEY_ACTION_WINDOWS_KEY, 0x5B}, Case{KEY_ACTION_PAGE_UP, 0x21}, Case{KEY_ACTION_PAGE_DOWN, 0x22}}) {
        keys.Clear();
        ExecuteKeyAction(c.action, nullptr);
        // Comparing the whole list also catches a missing release, which would leave the key held
        // down, or a press sent twice.
        EXPECT_EQ(keys.Events(), (std::vector<osdevice::KeyInput>{{c.key, true}, {c.key, false}})) << c.action;
    }
    EXPECT_TRUE(system.Started().empty());
}

TEST_F(KeyActionsTest, ProgramsAndFolders) {
    setenv("HOME", "/home/teacher", 1);
    ExecuteKeyAction(KEY_ACTION_EXPLORER, nullptr);
    ExecuteKeyAction(KEY_ACTION_ON_SCREEN_KEYBOARD, nullptr);
    ExecuteKeyAction(KEY_ACTION_AIMTRUE, "ignored");
    // The keyboard program is looked up at each start, so the new setting counts at once:
    // "onboard" was started before it, florence after it.
    SetKeyActionSettings({"", "/usr/bin/florence"});
    StartOnScreenKeyboard();
    EXPECT_EQ(system.Opened(), std::vector<std::string>{"/home/teacher"});
    EXPECT_EQ(system.Started(), (std::vector<StartedProgram>{{"onboard", {}},
                                                             {"/opt/board/bin/Aimtrue", {}},
                                                             {"/usr/bin/florence", {}}}));
}

TEST_F(KeyActionsTest, CalibrationOnlySetsTheFlagAndOtherCodesDoNothing) {
    // These codes must leave no trace at all; the flag is checked before the calibration action
    // sets it.
    for (int32_t action : {0, 6, 7, 10, -1, 99, 101}) ExecuteKeyAction(action, "x");
    EXPECT_EQ(GetCalibrationRequested(), 0);
    ExecuteKeyAction(KEY_ACTION_CALIBRATION, nullptr);
    EXPECT_EQ(GetCalibrationRequested(), 1);
    EXPECT_TRUE(system.Started().empty());
    EXPECT_TRUE(system.Opened().empty());
    EXPECT_TRUE(keys.Events().empty());
}

// The test searches for its own process, the one program sure to be running. The name of the
// executable must begin with a lower-case letter, or the upper-case variant would be the same name
// and be found.
TEST(FindProcessByNameTest, TheRealProcessTableMatchesWholeNamesWithCase) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").filename().string();
    EXPECT_NE(FindProcessByName(self.c_str()), -1);
    std::string upper = self;
    upper[0] = static_cast<char>(std::toupper(upper[0]));
    EXPECT_EQ(FindProcessByName(upper.c_str()), -1);
    EXPECT_EQ(FindProcessByName(self.substr(1).c_str()), -1);
}

}  // namespace
}  // namespace quorvel
