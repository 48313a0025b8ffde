/*
 * Tests the simulated touch frame by the bytes a host would exchange with it, then the bus that
 * lists and opens devices and the recording mouse injector. Commands are built with a valid
 * checksum, and each reply is already queued when Write returns, so the reads need no second
 * thread.
 */
#include <gtest/gtest.h>

#include "oscore/Clock.h"
#include "osdevice/MouseInjector.h"
#include "osdevice/SimulatedFrame.h"
#include "SimCommand.h"

namespace osdevice {
namespace {


class SimulatedFrameTest : public testing::Test {
protected:
    // The manual clock stands still unless a test moves it, so no Read here can end by its timeout
    // alone.
    void SetUp() override { os::SetClockForTests(&clock_); }
    void TearDown() override { os::SetClockForTests(nullptr); }
    os::ManualClock clock_;
};

TEST_F(SimulatedFrameTest, AnswersDeviceInformationWithAValidChecksum) {
    SimFrameModel model;
    model.groups[0] = {0x1234, 40};
    model.version = "VQ03T";
    SimulatedFrame frame(model);
    auto c = Command(0x11, 0);
    ASSERT_EQ(frame.Write(c.data(), c.size()), 32);
    uint8_t in[64] = {};
    ASSERT_EQ(frame.Read(in, 64, 8), 64);
    EXPECT_EQ(in[0], 0xF0);
    EXPECT_EQ(in[1], 1);
    EXPECT_EQ(in[4] | (in[5] << 8), 0x1234);
    EXPECT_EQ(in[6], 40);
    unsigned sum = 0;
    for (int i = 3; i < 64; ++i) sum += in[i];
    EXPECT_EQ(in[2], static_cast<uint8_t>(sum));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(in + 32)), "VQ03T");
}

TEST_F(SimulatedFrameTest, IgnoresACommandWithABadChecksum) {
    SimulatedFrame frame;
    auto c = Command(0x11, 0);
    // Flipping one bit is enough to make the sum wrong. The frame still records the write but
    // queues no reply.
    c[2] ^= 1;
    frame.Write(c.data(), c.size());
    EXPECT_EQ(frame.PendingReports(), 0u);
    EXPECT_EQ(frame.WrittenCount(0x11), 1u);
}

TEST_F(SimulatedFrameTest, SendsLightTablesInChunksOf48PerAxis) {
    SimFrameModel model;
    model.initX.assign(50, 200);
    model.initY.assign(30, 100);
    SimulatedFrame frame(model);
    auto c = Command(0x13, 0);
    frame.Write(c.data(), c.size());
    // 50 x values need two chunks and 30 y values one.
    ASSERT_EQ(frame.PendingReports(), 3u);
    uint8_t in[64];
    frame.Read(in, 64, 0);
    EXPECT_EQ(in[3], 0x00);
    frame.Read(in, 64, 0);
    EXPECT_EQ(in[3], 0x01);
    // The second chunk starts at value 48, so bytes 4 and 5 hold the last two of the 50 values.
    EXPECT_EQ(in[4], 200);
    EXPECT_EQ(in[6], 0);  // beyond the 50th light
    frame.Read(in, 64, 0);
    EXPECT_EQ(in[3], 0x80);
}

TEST_F(SimulatedFrameTest, WakeEndsABlockedReadAndUnplugReportsTheDeviceGone) {
    SimulatedFrame frame;
    uint8_t in[64];
    // Sent before the Read begins: the wake must be remembered until then.
    frame.Wake();
    EXPECT_EQ(frame.Read(in, 64, 100000), 0);  // the clock never moves: only the wake ends it
    frame.Unplug();
    EXPECT_EQ(frame.Read(in, 64, 100000), -1);
    auto c = Command(0x11, 0);
    EXPECT_EQ(frame.Write(c.data(), c.size()), -1);
}

TEST_F(SimulatedFrameTest, BusOpensOnlyKnownPaths) {
    SimulatedHidBus bus;
    bus.Add({"sim/0", 0x10C4, 0x5E50, 0, 0xFF00, true}, std::make_shared<SimulatedFrame>());
    bus.Add({"sim/1", 0x1234, 0x0001, 0, 0, false}, std::make_shared<SimulatedFrame>());
    EXPECT_EQ(bus.Enumerate(0x10C4).size(), 1u);
    // Vendor id 0 stands for any vendor.
    EXPECT_EQ(bus.Enumerate(0).size(), 2u);
    std::string error;
    EXPECT_NE(bus.Open("sim/0", &error), nullptr);
    EXPECT_EQ(bus.Open("sim/9", &error), nullptr);
    EXPECT_NE(error.find("sim/9"), std::string::npos);
}

TEST(RecordingInjectorTest, KeepsInputsInOrder) {
    RecordingInjector injector;
    injector.Inject({1, 2, MOUSE_ABSOLUTE | MOUSE_LEFT_DOWN});
    injector.Inject({3, 4, MOUSE_ABSOLUTE | MOUSE_MOVE});
    ASSERT_TRUE(injector.WaitForCount(2));
    EXPECT_EQ(injector.Events()[1], (MouseInput{3, 4, 0x8001}));
    injector.Clear();
    EXPECT_EQ(injector.Count(), 0u);
}

}  // namespace
}  // namespace osdevice
