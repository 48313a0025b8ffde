/*
 * Checks small helpers around the machine: parsing, key filtering, captions, delays, monitor sizes
 * and opening files beside the program. The clock, the message pump and the monitor list are
 * replaced process-wide, so the tests that do so put them back at their end.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "oscore/Clock.h"
#include "oscore/Paths.h"
#include "osui/Screens.h"
#include "quorvelcore/Machine.h"
#include "wbtesting/Processes.h"

namespace quorvel {
namespace {

TEST(MachineTest, ParseHexList) {
    uint32_t v[8] = {};
    EXPECT_EQ(ParseHexList("0x804, 0x404,0x0C04", v), 3);
    EXPECT_EQ(v[0], 0x804u);
    EXPECT_EQ(v[1], 0x404u);
    EXPECT_EQ(v[2], 0xC04u);
    // Only a comma leads on to the next number; a space ends the list after the first.
    EXPECT_EQ(ParseHexList("0x804 0x404", v), 1);
    EXPECT_EQ(ParseHexList("none", v), 0);
    // An unreadable item is skipped without leaving a gap, so 0x2A lands in v[1].
    EXPECT_EQ(ParseHexList("0x1F,x,0x2A", v), 2);
    EXPECT_EQ(v[1], 0x2Au);
}

// The result is the key as it came in, while the key behind the pointer becomes 0 when refused.
// With 4 characters present a digit passes only if a selection will be replaced; backspace and
// return still pass.
TEST(MachineTest, FilterDigitKey) {
    struct Case {
        int length;
        bool selection;
        uint16_t key, want;
    } cases[] = {{3, false, '5', '5'}, {3, false, 'a', 0}, {4, false, '5', 0}, {4, true, '5', '5'},
                 {4, false, 8, 8},     {4, false, 13, 13}, {0, false, 9, 9}};
    for (const Case& c : cases) {
        uint16_t key = c.key;
        EXPECT_EQ(FilterDigitKey(c.length, c.selection, &key, 4), c.key);
        EXPECT_EQ(key, c.want) << c.length << " " << c.key;
    }
}

TEST(MachineTest, PadTabCaption) {
    // Captions are filled with spaces to 12 characters, here 4 + 8; longer ones aren't cut.
    EXPECT_EQ(PadTabCaption(L"Keys"), L"Keys        ");
    EXPECT_EQ(PadTabCaption(L"Twelve chars"), L"Twelve chars");
    EXPECT_EQ(PadTabCaption(L"Thirteen char"), L"Thirteen char");
}

TEST(MachineTest, DelayUsesTheClock) {
    os::ManualClock clock;
    os::SetClockForTests(&clock);
    int pumped = 0;
    SetMessagePump([&] { ++pumped; });
    EXPECT_EQ(DelayWithMessages(20), 20u);
    // The pump runs once for each millisecond waited.
    EXPECT_EQ(pumped, 20);
    SetMessagePump(nullptr);
    os::SetClockForTests(nullptr);
}

TEST(MachineTest, MonitorTableFallsBackToThePrimaryScreen) {
    osui::SetMonitorsForTests({{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true},
                               {{1920, 0, 3200, 1024}, {1920, 0, 3200, 1024}, false}});
    EnumMonitors();
    EXPECT_EQ(GetMonitorTable().count, 2);
    // 3200 - 1920 = 1280. Indexes 5 and -1 aren't in the table and get the primary screen's full
    // size, not its work area of 1040 lines.
    EXPECT_DOUBLE_EQ(GetMonitorWidth(1), 1280);
    EXPECT_DOUBLE_EQ(GetMonitorWidth(5), 1920);
    EXPECT_DOUBLE_EQ(GetMonitorHeight(-1), 1080);
    EXPECT_EQ(ReadPrimaryScreenSize(), 1u);
    double w, h;
    GetDesktopSize(&w, &h);
    EXPECT_DOUBLE_EQ(w, 1920);
    EXPECT_DOUBLE_EQ(GetDesktopWidth(), 1920);
    osui::SetMonitorsForTests({});
}

TEST(MachineTest, OpenExeDirFileOnlyOpensExistingFiles) {
    // Test processes share the program folder: each uses a name of its own.
    const std::string name = "quorvel-machine-test-" + std::to_string(wbtesting::ProcessId()) + ".txt";
    const std::filesystem::path path = std::filesystem::path(os::ProgramFolder()) / name;
    // A file left by an earlier process with the same id would spoil the check for a missing file.
    std::filesystem::remove(path);
    EXPECT_EQ(OpenExeDirFile(name.c_str(), "r"), nullptr);
    std::FILE* out = std::fopen(path.c_str(), "w");
    ASSERT_NE(out, nullptr);
    std::fputs("x", out);
    std::fclose(out);
    std::FILE* in = OpenExeDirFile(name.c_str(), "r");
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(std::fgetc(in), 'x');
    std::fclose(in);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace quorvel
