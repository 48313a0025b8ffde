/*
 * Tests the key injectors, the simulated HID devices and the watch for a device node's first
 * reader, without needing real hardware. The injector tests cover which keys are recorded and
 * which error text a failed creation leaves. The device tests write commands and read the replies
 * back on a manual clock, and the watch test opens plain files in a temporary folder in place of
 * device nodes.
 */
#include <gtest/gtest.h>

#include "oscore/Clock.h"
#include "osdevice/KeyInjector.h"
#include "osdevice/SimulatedFrame.h"
#include "ReaderWatch.h"
#include "SimCommand.h"
#include "wbtesting/TempDir.h"

namespace osdevice {
namespace {

TEST(KeyInjectorTest, RecordsOnlyTheKeysTheKeyboardHas) {
    RecordingKeyInjector keys;
    EXPECT_TRUE(keys.Inject({VK_LWIN_KEY, true}));
    EXPECT_TRUE(keys.Inject({VK_PRIOR_KEY, false}));
    EXPECT_FALSE(keys.Inject({0x41, true}));  // 'A' is not on the injected keyboard
    EXPECT_EQ(keys.Events(), (std::vector<KeyInput>{{VK_LWIN_KEY, true}, {VK_PRIOR_KEY, false}}));
}

TEST(KeyInjectorTest, FailsClearlyWithoutAUinputNode) {
    wbtesting::TempDir dir;
    std::string error;
    // The temporary folder is new, so nothing exists at this path and the open itself has to fail;
    // the error must name the path.
    const std::string node = (dir / "uinput").string();
    EXPECT_EQ(CreateUinputKeyInjector(&error, node), nullptr);
    EXPECT_NE(error.find("cannot open " + node), std::string::npos) << error;
}

TEST(KeyInjectorTest, FailsClearlyOnANodeThatIsNotUinput) {
    wbtesting::TempDir dir;
    const std::string node = (dir / "plain").string();
    // An ordinary empty file can be opened, so the failure has to come from the later step of
    // creating the keyboard, with a different text.
    FILE* f = std::fopen(node.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    std::string error;
    EXPECT_EQ(CreateUinputKeyInjector(&error, node), nullptr);
    EXPECT_NE(error.find("cannot create the injected keyboard"), std::string::npos) << error;
}


// Puts a manual clock in place of the current one, so a Read deadline passes only if a test moves
// the clock. TearDown takes it out again before the member is destroyed.
class SimulatedDevicesTest : public testing::Test {
protected:
    void SetUp() override { os::SetClockForTests(&clock_); }
    void TearDown() override { os::SetClockForTests(nullptr); }
    os::ManualClock clock_;
};

TEST_F(SimulatedDevicesTest, FrameKeepsTheWrittenKeyTableAndReturnsIt) {
    SimulatedFrame frame;
    uint8_t in[64] = {};
    auto header = Command(0x18, 0x4E);
    frame.Write(header.data(), 32);
    // The reply was queued during Write, so this Read returns at once and the timeout of 8 is not
    // used.
    ASSERT_EQ(frame.Read(in, 64, 8), 64);
    EXPECT_EQ(in[3], 0x4E);
    EXPECT_EQ(in[4], 255);  // nothing held yet
    // A write is confirmed with its sub-code plus 16: 0x3E gives 0x4E and 0x31 gives 0x41.
    for (auto [sub, expected] : {std::pair<uint8_t, uint8_t>{0x3E, 0x4E}, {0x31, 0x41}}) {
        auto w = Command(0x18, sub, {7});
        frame.Write(w.data(), 32);
        ASSERT_EQ(frame.Read(in, 64, 8), 64);
        EXPECT_EQ(in[3], expected);
    }
    for (uint8_t sub : {uint8_t{0x4E}, uint8_t{0x41}}) {
        auto r = Command(0x18, sub);
        frame.Write(r.data(), 32);
        ASSERT_EQ(frame.Read(in, 64, 8), 64);
        EXPECT_EQ(in[3], sub);
        EXPECT_EQ(in[4], 7);
    }
    // Two blocks, kept under 0x3E and 0x31; the reads added no entries.
    EXPECT_EQ(frame.Model().keyTable.size(), 2u);
}

TEST_F(SimulatedDevicesTest, PenTrayPlaysReportsAndRecordsWrites) {
    SimulatedHidBus bus;
    auto tray = std::make_shared<SimulatedPenTray>();
    bus.Add({"sim/tray", 0x10C4, 0x5E6E, 0, 0xFF00, true}, tray);
    auto device = bus.Open("sim/tray", nullptr);
    ASSERT_NE(device, nullptr);
    uint8_t buffer[64] = {};
    EXPECT_EQ(device->Read(buffer, 64, 0), 0);
    tray->QueuePenReport(1, 0x21);
    ASSERT_EQ(device->Read(buffer, 64, 50), 64);
    EXPECT_EQ(buffer[0], 0xF0);
    EXPECT_EQ(buffer[2], 0x21);
    const uint8_t start[32] = {0xF1, 0x00, 0x01};
    EXPECT_EQ(device->Write(start, 32), 32);
    ASSERT_EQ(tray->Written().size(), 1u);
    EXPECT_EQ(tray->Written()[0][2], 0x01);
    tray->Unplug();
    EXPECT_EQ(device->Read(buffer, 64, 50), -1);
    EXPECT_EQ(device->Write(start, 32), -1);
}

}  // namespace
}  // namespace osdevice

namespace osdevice {
namespace {

// The watch set before a device node appears sees the first process open it; a node no one opened is
// not waited for past the limit, and a forgotten watch waits for nothing.
TEST(ReaderWatchTest, SeesTheFirstOpenOfTheNode) {
    wbtesting::TempDir dir;
    // Has to exist before the files do, since it reports only what happens after it began.
    ReaderWatch watch(dir.str());
    ASSERT_TRUE(watch.Watching());
    const std::string node = (dir / "event7").string(), other = (dir / "event8").string();
    for (const std::string& path : {node, other}) {
        FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    FILE* reader = std::fopen(other.c_str(), "r");  // another device's reader
    ASSERT_NE(reader, nullptr);
    std::fclose(reader);
    // Begins after all the opens above, so it has seen none of them, while `watch` has.
    ReaderWatch later(dir.str());
    EXPECT_FALSE(later.WaitForOpen(node, 0)) << "no one opened it since this watch began";
    EXPECT_TRUE(watch.WaitForOpen(node, 0)) << "created (and so opened) after the watch began";
    EXPECT_TRUE(watch.WaitForOpen(node, 0)) << "once seen, seen";
    later.Forget();
    EXPECT_TRUE(later.WaitForOpen(node, 0));
}

}  // namespace
}  // namespace osdevice
