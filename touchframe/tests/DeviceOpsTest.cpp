/*
 * Drives the device commands against simulated frames and checks both the host's cached copies and
 * what the frame received. Connect brings up the report threads that carry commands from a
 * per-device mailbox to the frame, and several tests leave it out to control that step themselves.
 * In a written report, byte 1 is the command, byte 2 the checksum and byte 3 the sub-code, with
 * the payload from byte 4. The later tests cover lost frames, enumeration rules and the raw read
 * path.
 */
#include <atomic>
#include <cstring>
#include <thread>

#include "SimFixture.h"

namespace quorvel {
namespace {

using testing_support::SimFrameTest;
using testing_support::StandardModel;

class DeviceOpsTest : public SimFrameTest {};

TEST_F(DeviceOpsTest, ReadsInformationTablesSettingsAndCalibration) {
    auto sim = AddFrame();
    Connect();
    // Has to be checked before the first command, because ReadDeviceInfo changes it.
    EXPECT_EQ(GetReportsEnabled(0), 0);
    ASSERT_EQ(ReadDeviceInfo(0, 1), RESULT_OK);
    EXPECT_EQ(GetReportsEnabled(0), 1);  // the first command written starts the reading
    EXPECT_EQ(GetProductSerialText(0), "00123456");
    EXPECT_EQ(GetLightScale(0), 100);

    ASSERT_EQ(ReadInitTable(0, 1), RESULT_OK);
    auto init = GetInitTable(0);
    ASSERT_TRUE(init);
    EXPECT_EQ(init->xCount, 200);
    EXPECT_EQ(init->x[199], 180);
    EXPECT_EQ(init->yMean, 160);

    ASSERT_EQ(CheckDevice(0, 1), RESULT_OK);
    auto check = GetCheckTable(0, 1);
    ASSERT_TRUE(check);
    EXPECT_EQ(check->x[7], 100);
    // One light of 200 reads 100 and the rest 150: 29950 / 200 is 149.75, which integer division
    // cuts to 149.
    EXPECT_EQ(check->xMean, (199 * 150 + 100) / 200);

    ASSERT_EQ(InitDevice(0, 1), RESULT_OK);
    EXPECT_EQ(sim->Written().back()[3], 1);  // re-measure

    ASSERT_EQ(ReadSettings(0, 1), RESULT_OK);
    auto s = GetSettings(0);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->touchMode, 0x1F);
    EXPECT_EQ(s->smoothCoefficient, 13);
    EXPECT_EQ(s->rightKeyDelay, 1500);
    EXPECT_EQ(GetRightKeyEnable(0), 1);
}

TEST_F(DeviceOpsTest, DefaultCalibrationFromLightCountsWhenNoneIsStored) {
    // The group counts are set before AddFrame so that the frame starts with them: 40 lights for x
    // and 24 for y.
    auto m = StandardModel();
    m.groups[0] = {0, 40};
    m.groups[1] = {0, 0};
    m.groups[2] = {0, 0};
    m.groups[3] = {0, 24};
    m.groups[4] = {0, 0};
    m.screenBytes[1] = 0x32;  // alternative screen 2 in the low bits
    AddFrame(m);
    Connect();
    ASSERT_EQ(ReadDeviceInfo(0, 1), RESULT_OK);
    ASSERT_EQ(ReadCalibration(0, 10), RESULT_OK);
    EXPECT_EQ(frames[0]->WrittenCount(CMD_PREPARE), 2u);
    auto c = GetCalibration(0);
    EXPECT_EQ(c.kind, CAL_RECTANGLE);
    // The corners sit half a light inside the counts, 40 - 0.5 = 39.5 and 24 - 0.5 = 23.5. Corner
    // 0 is at the high end of both axes, so the default mapping runs backwards.
    const double want[4][2] = {{39.5, 23.5}, {0.5, 23.5}, {0.5, 0.5}, {39.5, 0.5}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(c.points[i].x, want[i][0]);
        EXPECT_DOUBLE_EQ(c.points[i].y, want[i][1]);
    }
    EXPECT_EQ(GetScreenIndex(0), 2);
    // The corners are 39.5 - 0.5 = 39 lights apart, one fewer than the number of lights.
    EXPECT_DOUBLE_EQ(c.xScale, 65535 / 39.0);
}

TEST_F(DeviceOpsTest, WritesCalibrationAndSettingsBackToTheFrame) {
    auto sim = AddFrame();
    Connect();
    BringUp(0);
    const uint8_t screen[7] = {1, 0, 0, 0, 0, 0, 0};
    ASSERT_EQ(WriteCalibration(0, 1, screen, 0), RESULT_OK);
    auto stored = sim->Model();
    // The frame stores hundredths of a light: 0.5 becomes 50 and 199.5 becomes 19950.
    EXPECT_EQ(stored.calibration[0], 50);     // corner 0 x
    EXPECT_EQ(stored.calibration[2], 19950);  // corner 2 x
    EXPECT_EQ(stored.calibration[5], 50);     // corner 1 y
    EXPECT_EQ(stored.screenBytes[0], 1);
    EXPECT_EQ(stored.calibrationVersion, 0);  // format 0 sends no version

    ASSERT_EQ(WriteSettings(0, 0, 9, 2000, 4, 0, 10, 4, 1), RESULT_OK);
    // The earlier value is a copy, so the model has to be fetched again to see the new settings.
    stored = sim->Model();
    EXPECT_EQ(stored.smoothCoefficient, 9);
    EXPECT_EQ(stored.rightKeyDelay, 2000);
    EXPECT_EQ(stored.rightKeyEnable, 0);
    EXPECT_EQ(stored.touchMode, 0x1F);  // type 4 keeps the mode
    // The host's cached settings must follow a successful write without another ReadSettings.
    EXPECT_EQ(GetSettings(0)->smoothCoefficient, 9);
}

TEST_F(DeviceOpsTest, TouchModeAndRunMode) {
    auto sim = AddFrame();
    Connect();
    ASSERT_EQ(ReadSettings(0, 1), RESULT_OK);
    // Taken after ReadSettings, whose own reports would otherwise be counted.
    const size_t before = sim->Written().size();
    EXPECT_EQ(SetTouchMode(0, 0x20, 1, 1, 1), RESULT_OK);
    EXPECT_EQ(sim->Written().size(), before);  // nothing sent
    ASSERT_EQ(SetTouchMode(0, TOUCH_MODE_MOUSE, 2, 1, 1), RESULT_OK);
    EXPECT_EQ(sim->Model().touchMode, TOUCH_MODE_MOUSE);
    EXPECT_EQ(sim->Model().touchPoints, 2);
    // The run command has to be the last report written, after the one that changed the mode.
    EXPECT_EQ(sim->Written().back()[1], CMD_RUN_MODE);
    EXPECT_EQ(sim->Written().back()[3], RUN_MODE_RUN);
    EXPECT_EQ(GetReportsEnabled(0), 0xF4);
}

TEST_F(DeviceOpsTest, KeyTableBlockAcceptsOnlyTheExpectedSubCode) {
    AddFrame();
    Connect();
    EXPECT_EQ(TransferKeyTableBlock(0, 0x30, nullptr), RESULT_OK);
    // The frame answers 0x30 with 0x40 but 0x4E with the same value, so a reply cannot simply be
    // compared with the requested sub-code.
    EXPECT_EQ(GetRawReply(0)->at(3), 0x40);
    EXPECT_EQ(TransferKeyTableBlock(0, 0x4E, nullptr), RESULT_OK);
    EXPECT_EQ(GetRawReply(0)->at(3), 0x4E);
}

TEST_F(DeviceOpsTest, NullPayloadSendsZerosAndWideFramesWrite64Bytes) {
    auto narrow = AddFrame();
    auto wide = AddFrame(StandardModel(), WIDE_PRODUCT_ID);
    // The wide frame is registered again without the first-collection flag, so enumeration has to
    // accept it by its product ID alone.
    bus.Remove("sim/hidraw1");
    bus.Add({"sim/hidraw1", FRAME_VENDOR_ID, WIDE_PRODUCT_ID, 0, 0xFF00, false}, wide);
    Connect(2);
    ASSERT_TRUE(IsWideReportDevice(1));
    uint8_t payload[32];
    std::memset(payload, 0xAA, sizeof(payload));
    EXPECT_EQ(SendDeviceCommand(0, CMD_PREPARE, 0, nullptr, 32), RESULT_OK);
    EXPECT_EQ(SendDeviceCommand(1, CMD_SETTINGS, 5, payload, 32), RESULT_OK);
    const auto n = narrow->Written().back();
    // Bytes past the header must be cleared, or data from an earlier command could reach the
    // frame.
    for (int i = 4; i < 64; ++i) EXPECT_EQ(n[i], 0) << i;
    const auto w = wide->Written().back();
    EXPECT_EQ(w[4], 0xAA);
    // The length of 32 includes the four header bytes: 28 payload bytes fill positions 4 to 31,
    // and byte 32 stays zero although the report has 64 bytes.
    EXPECT_EQ(w[31], 0xAA);
    EXPECT_EQ(w[32], 0);
    EXPECT_EQ(w[2], ComputeOutputChecksum(w.data()));
}

TEST_F(DeviceOpsTest, AMuteFrameTimesOutWithNoReply) {
    auto sim = AddFrame();
    Connect();
    sim->SetAnswering(false);
    EXPECT_EQ(WithTimePassing([] { return ReadDeviceInfo(0, 2); }), RESULT_NO_REPLY);
    // The second argument is the number of attempts, and each one writes the command again.
    EXPECT_EQ(sim->WrittenCount(CMD_READ_INFO), 2u);
    EXPECT_EQ(WithTimePassing([] { return ReadCalibration(0, 1); }), RESULT_NO_REPLY);
    // A settings write without an answer is reported as a failed write, not as a missing reply.
    EXPECT_EQ(WithTimePassing([] { return WriteSettings(0, 0, 0, 0, 0, 0, 0, 0, 1); }), RESULT_WRITE_FAILED);
}

TEST_F(DeviceOpsTest, AnUnservedCommandTimesOutAndIsNeverOverwritten) {
    AddFrame();
    SetMaxTouchDevices(1);
    EnumTouchDevices();
    // Connect is left out on purpose. The limit, the enumeration and the opening have to come in
    // this order.
    ASSERT_EQ(OpenDevices(), RESULT_OK);  // no report thread: nobody writes the mailbox
    const uint32_t first =
        WithTimePassing([] { return SendDeviceCommand(0, CMD_READ_INFO, 0, nullptr, 32); });
    EXPECT_EQ(first, RESULT_NO_REPLY);  // not the previous command's result (1)
    // The first command still occupies the mailbox, so this one can only wait for its turn until
    // the time runs out.
    const uint32_t second = WithTimePassing([] { return SendDeviceCommand(0, CMD_CHECK, 0, nullptr, 32); });
    EXPECT_EQ(second, RESULT_NO_REPLY);
    EXPECT_EQ(GetDeviceMailbox(0).image[1], CMD_READ_INFO);  // the pending command was kept
    StartReportThreads();
    // The new thread delivers the pending command first, then this one gets through. The check
    // command gave up before reaching the mailbox and so is not written at all.
    ASSERT_EQ(ReadDeviceInfo(0, 1), RESULT_OK);
    EXPECT_EQ(frames[0]->WrittenCount(CMD_CHECK), 0u);
}

TEST_F(DeviceOpsTest, ConcurrentSendersAreAllDelivered) {
    auto sim = AddFrame();
    Connect();
    std::atomic<int> ok{0};
    std::vector<std::thread> senders;
    for (int i = 0; i < 8; ++i)
        senders.emplace_back([&, i] {
            for (int k = 0; k < 10; ++k)
                if (SendDeviceCommand(0, CMD_POINT_UPLOAD, static_cast<uint8_t>(i), nullptr, 32) == RESULT_OK)
                    ++ok;
        });
    for (auto& t : senders) t.join();
    EXPECT_EQ(ok, 80);
    // Eight threads send ten commands each. A lost command would make this less than 80 and a
    // repeated one more.
    EXPECT_EQ(sim->WrittenCount(CMD_POINT_UPLOAD), 80u);
}

TEST_F(DeviceOpsTest, ALostFrameFailsCommandsAndMarksTheOthers) {
    auto a = AddFrame();
    AddFrame();  // stays plugged in
    Connect(2);
    ASSERT_EQ(ReadDeviceInfo(0, 1), RESULT_OK);
    a->Unplug();
    // The first command after the loss must report it directly instead of running into the reply
    // timeout.
    EXPECT_EQ(ReadDeviceInfo(0, 1), RESULT_DEVICE_LOST);
    EXPECT_EQ(GetDeviceState(0), DEVICE_DISCONNECTED);
    EXPECT_EQ(GetConnectStep(0), CONNECT_CLOSED);
    EXPECT_EQ(SendDeviceCommand(0, CMD_READ_INFO, 0, nullptr, 32), RESULT_DEVICE_LOST);
    // The other frame is still plugged in, but marked failed: its own report thread closes it on its next
    // turn so that the connect procedure opens every frame again. Whether that turn came before this
    // line or comes now, a command to it fails, and it ends closed.
    const int32_t marked = GetConnectStep(1);
    // The step was read once, so both comparisons and the message use the same value even if the
    // report thread changes it meanwhile.
    EXPECT_TRUE(marked == CONNECT_FAILED || marked == CONNECT_CLOSED) << marked;
    EXPECT_EQ(SendDeviceCommand(1, CMD_READ_INFO, 0, nullptr, 32), RESULT_DEVICE_LOST);
    EXPECT_EQ(GetConnectStep(1), CONNECT_CLOSED);
    EXPECT_EQ(GetDeviceState(1), DEVICE_DISCONNECTED);
}

TEST_F(DeviceOpsTest, OpenDevicesNumbersScreensAndReportsFailures) {
    AddFrame();
    AddFrame();
    Connect(2);
    EXPECT_EQ(GetScreenIndex(0), 0);
    EXPECT_EQ(GetScreenIndex(1), 1);
    CloseDevices(false, 1);
    EXPECT_EQ(GetDeviceState(1), DEVICE_DISCONNECTED);
    bus.Remove("sim/hidraw1");
    // One frame that cannot be opened makes the whole call fail, although the first is still on
    // the bus.
    EXPECT_EQ(OpenDevices(), RESULT_OPEN_FAILED);
    ResetDeviceStates();
    EXPECT_EQ(GetConnectStep(0), CONNECT_CLOSED);
    EXPECT_EQ(GetDeviceState(0), DEVICE_DISCONNECTED);
}

TEST_F(DeviceOpsTest, EnumerationRules) {
    // One simulated frame can serve all five entries, since enumeration looks at the listed IDs
    // and flags and opens nothing.
    auto sim = std::make_shared<osdevice::SimulatedFrame>();
    bus.Add({"a", FRAME_VENDOR_ID, 0x5E50, 0, 0, true}, sim);
    bus.Add({"b", FRAME_VENDOR_ID, 0x5E5A, 0, 0, true}, sim);  // not a frame
    bus.Add({"c", FRAME_VENDOR_ID, WIDE_PRODUCT_ID, 0, 0, false}, sim);
    bus.Add({"d", FRAME_VENDOR_ID, 0x5E51, 1, 0, false}, sim);  // not the first collection
    bus.Add({"e", FRAME_VENDOR_ID, 0x5E5E, 0, 0, true}, sim);
    EXPECT_EQ(CountTouchDevices(), 2u);  // a and e; the wide one has no first collection
    EnumTouchDevices();
    EXPECT_EQ(GetTouchDeviceCount(), 1);  // the maximum starts at 1
    EXPECT_STREQ(GetTouchDevicePath(0), "a");
    // Changes nothing until the next EnumTouchDevices, which then gives slots to a, c and e; b and
    // d are skipped and leave no gap.
    SetMaxTouchDevices(9);
    EnumTouchDevices();
    ASSERT_EQ(GetTouchDeviceCount(), 3);
    EXPECT_STREQ(GetTouchDevicePath(1), "c");
    EXPECT_TRUE(IsWideReportDevice(1));
    EXPECT_EQ(GetTouchDevicePath(4), nullptr);
    CUsbIF usb;
    // Three slots are filled, so index 3 is refused before the backend is asked.
    EXPECT_EQ(usb.Open(3), RESULT_OPEN_FAILED);
    EXPECT_FALSE(usb.IsOpen());
    SetMaxTouchDevices(0);
    EnumTouchDevices();
    EXPECT_EQ(GetTouchDeviceCount(), 0);
}

TEST_F(DeviceOpsTest, ReadFiltersReportsByTheExpectedId) {
    auto sim = AddFrame();
    SetMaxTouchDevices(1);
    EnumTouchDevices();
    // The test opens its own connection and starts no report thread, so nothing else takes the
    // queued reports.
    CUsbIF usb;
    ASSERT_EQ(usb.Open(0), RESULT_OK);
    osdevice::SimReport other{};
    other[0] = 0xE0;
    sim->QueueReport(other);
    uint8_t buffer[64] = {INPUT_REPORT_ID};
    // The foreign report is consumed by this call, which lets the next read reach the report
    // queued after it.
    EXPECT_EQ(usb.Read(buffer, 64), RESULT_NO_REPLY);
    sim->QueueNoTouch(5);
    buffer[0] = INPUT_REPORT_ID;
    EXPECT_EQ(usb.Read(buffer, 64), RESULT_OK);
    EXPECT_EQ(buffer[1], 255);
    sim->Unplug();
    EXPECT_EQ(usb.Read(buffer, 64), RESULT_DEVICE_LOST);
    usb.Close();
    // The same result as after the unplugging, but by another path: there the device's read
    // failed, here no device is held any more.
    EXPECT_EQ(usb.Read(buffer, 64), RESULT_DEVICE_LOST);
}

}  // namespace
}  // namespace quorvel
