/*
 * Feeds input reports to the dispatcher and reads back what it stored for the frame: device
 * information, settings, the light table, calibration and echoes. Reports come either from a
 * simulated frame answering a command or from a builder that sets single bytes and adds the
 * checksum. Most accessors give an empty result until a valid report has arrived, and the tests
 * use that to show that a report was dropped. Several tests store the device information first,
 * because later reports are judged by it or write into it.
 */
#include <cstring>

#include "SimFixture.h"
#include "quorvelcore/Protocol.h"

namespace quorvel {
namespace {

using testing_support::SimFrameTest;
using testing_support::StandardModel;

// The frame's own reply to a command, taken straight from a simulated frame.
std::vector<osdevice::SimReport> Replies(const osdevice::SimFrameModel& model, uint8_t command, uint8_t sub) {
    // The frame is created for this one command, so its queue holds nothing but the replies to it.
    osdevice::SimulatedFrame frame(model);
    uint8_t out[32] = {OUTPUT_REPORT_ID, command, 0, sub};
    // The checksum goes into byte 2, outside the bytes it covers, so it can be computed once the
    // rest is filled in.
    out[2] = ComputeOutputChecksum(out);
    frame.Write(out, 32);
    std::vector<osdevice::SimReport> replies;
    osdevice::SimReport r;
    while (frame.PendingReports() > 0 && frame.Read(r.data(), 64, 0) == 64) replies.push_back(r);
    return replies;
}

// Builds a 64-byte input report. The given bytes are written before bytes 3 to 63 are summed, so
// the low 8 bits stored in byte 2 are right for any content; a test that changes a covered byte
// later must compute the sum again.
osdevice::SimReport Report(uint8_t type, uint8_t sub, std::initializer_list<std::pair<int, uint8_t>> bytes) {
    osdevice::SimReport r{};
    r[0] = INPUT_REPORT_ID;
    r[1] = type;
    r[3] = sub;
    for (auto [i, v] : bytes) r[i] = v;
    unsigned sum = 0;
    for (int i = 3; i < 64; ++i) sum += r[i];
    r[2] = static_cast<uint8_t>(sum);
    return r;
}

class ProtocolTest : public SimFrameTest {
protected:
    void Dispatch(const osdevice::SimReport& r, int frame = 0) {
        _MOUSE_EVENT_LIST events;
        // The list has to be emptied by hand before use, since the dispatcher may append mouse
        // events to it.
        events.count = 0;
        DispatchInputReport(frame, r.data(), events);
    }
    // Passes the frame's information replies through the dispatcher, so the stored block is filled
    // in the same way as from a device.
    void StoreInfo(osdevice::SimFrameModel model = StandardModel()) {
        for (const auto& r : Replies(model, CMD_READ_INFO, 0)) Dispatch(r);
    }
};

TEST(ChecksumTest, OutputCoversBytes3To31Only) {
    uint8_t report[64] = {OUTPUT_REPORT_ID, 0x19, 0, 0x10};
    report[4] = 0xF0;
    report[31] = 0x20;
    report[40] = 0x77;  // beyond the checksum even on a 64-byte report
    // The sum is 0x120 and only its low byte 0x20 is kept.
    EXPECT_EQ(ComputeOutputChecksum(report), static_cast<uint8_t>(0x10 + 0xF0 + 0x20));
}

TEST(ChecksumTest, InputIsAnEightBitSumOfBytes3To63) {
    uint8_t report[64] = {INPUT_REPORT_ID, 1, 0, 0};
    for (int i = 3; i < 64; ++i) report[i] = 0xFF;
    // 61 * 255 = 15555, whose low byte is 0xC3. Clearing byte 63 lowers the sum to 15300 with low
    // byte 0xC4, which no longer matches.
    report[2] = static_cast<uint8_t>(61 * 0xFF);
    EXPECT_EQ(CheckInputReport(report), 1);
    report[63] = 0;
    EXPECT_EQ(CheckInputReport(report), 0);
}

TEST(MouseEventListTest, DropsEventsBeyond200AndTruncates) {
    _MOUSE_EVENT_LIST list;
    list.count = 0;
    for (int i = 0; i < 205; ++i) AppendMouseEvent(list, 10.9, -3.7, MOUSEEVENTF_MOVE);
    EXPECT_EQ(list.count, 200u);
    // Fractions are cut towards zero, so -3.7 becomes -3 and not -4.
    EXPECT_EQ(list.events[0].dx, 10);
    EXPECT_EQ(list.events[0].dy, -3);
    // The move flag 0x0001 comes back with the absolute flag 0x8000 added.
    EXPECT_EQ(list.events[0].flags, 0x8001u);
}

TEST_F(ProtocolTest, DeviceInformationFillsTheBlock) {
    StoreInfo();
    auto info = GetDeviceInfo(0);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->groups[0].value, 0x0100);
    EXPECT_EQ(info->groups[0].count, 100);
    EXPECT_EQ(info->groups[4].count, 50);
    EXPECT_EQ(info->config[0], 7);
    EXPECT_EQ(info->productSerial, 123456u);
    EXPECT_STREQ(info->versionText, "VQ03T2001");
    EXPECT_EQ(info->featureBits, 1);
    EXPECT_EQ(info->maxPoints, 10);
    EXPECT_EQ(info->modelType, 1u);
    int x = 0, y = 0;
    // The result is the sum of both axes, 200 + 120.
    EXPECT_EQ(GetLightCounts(0, &x, &y), 320);
    EXPECT_EQ(x, 200);
    EXPECT_EQ(y, 120);
    EXPECT_EQ(GetProductDateText(0), "2015-03-15");
    // The serial number is filled with zeros to eight digits.
    EXPECT_EQ(GetProductSerialText(0), "00123456");
    EXPECT_EQ(GetHardwareVersionText(0), "VQ03T2001");
}

TEST_F(ProtocolTest, VersionTextSelectsOrRefusesTheModel) {
    struct Case {
        const char* version;
        bool valid;
        uint32_t model;
    } cases[] = {{"VQ01X", false, 0}, {"AVQ02R10B", true, 2}, {"VQ02R1", true, 1}};
    for (const Case& c : cases) {
        // Without this, a refused version would leave the block of the case before it in place and
        // seem valid.
        ClearDeviceInfo(0);
        auto m = StandardModel();
        m.version = c.version;
        StoreInfo(m);
        auto info = GetDeviceInfo(0);
        EXPECT_EQ(info.has_value(), c.valid) << c.version;
        if (info) {
            EXPECT_EQ(info->modelType, c.model) << c.version;
        }
    }
    // Nothing has been stored for frame 1, so its version text is the fallback.
    EXPECT_EQ(GetHardwareVersionText(1), "Unknown");
}

TEST_F(ProtocolTest, UnknownTypesBadChecksumsAndOtherIdsChangeNothing) {
    Dispatch(Report(4, 0, {{4, 1}}));
    auto bad = Report(9, 16, {{4, 0x1F}});
    bad[2] ^= 0x55;
    Dispatch(bad);
    auto other = Report(9, 16, {{4, 0x1F}});
    // The id lies outside the checksum, so this report is refused for its id alone.
    other[0] = 0xF3;
    Dispatch(other);
    EXPECT_FALSE(GetSettings(0));
    EXPECT_FALSE(GetLastReply(0));
}

TEST_F(ProtocolTest, SettingsAreSanitised) {
    // The first two rows hold the limits that are still accepted: smoothing 5 to 19, distance 1 to
    // 6, enable 0 or 1, multi-touch smoothing 6 to 15 and delay 500 to 3000. The last two lie one
    // step or more outside them, and each such value is replaced by its default, such as 1500 for
    // the delay. Mode 0x20 becomes 0xF4.
    struct Case {
        uint8_t mode, smooth, distance, enable, multi;
        uint16_t delay;
        uint8_t wantMode;
        int wantSmooth, wantDistance, wantEnable, wantMulti, wantDelay;
    } cases[] = {
        {0x1F, 5, 6, 0, 15, 500, 0x1F, 5, 6, 0, 15, 500},
        {0xF2, 19, 1, 1, 6, 3000, 0xF2, 19, 1, 1, 6, 3000},
        {0x20, 4, 0, 2, 5, 499, 0xF4, 13, 3, 1, 8, 1500},
        {0xF4, 20, 7, 9, 16, 3001, 0xF4, 13, 3, 1, 8, 1500},
    };
    for (const Case& c : cases) {
        // The delay travels low byte first: 500 is 0x01F4, sent as 0xF4 in byte 11 and 0x01 in
        // byte 12.
        osdevice::SimReport r = Report(9, 16,
                                       {{4, c.mode},
                                        {10, c.smooth},
                                        {13, c.distance},
                                        {14, c.enable},
                                        {20, c.multi},
                                        {11, static_cast<uint8_t>(c.delay & 0xFF)},
                                        {12, static_cast<uint8_t>(c.delay >> 8)}});
        Dispatch(r);
        auto s = GetSettings(0);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->touchMode, c.wantMode);
        EXPECT_EQ(s->smoothCoefficient, c.wantSmooth);
        EXPECT_EQ(s->distanceJudgeRightKeyDown, c.wantDistance);
        EXPECT_EQ(s->rightKeyEnable, c.wantEnable);
        EXPECT_EQ(s->smoothCoefficientMulti, c.wantMulti);
        EXPECT_EQ(s->rightKeyDelay, c.wantDelay);
    }
}

TEST_F(ProtocolTest, LightTableChunksBeyondTheTableAreDropped) {
    auto m = StandardModel();
    // The counts of the first three groups add up to the X lights: 250 + 250 + 12 = 512.
    m.groups[0] = {0, 250};  // 512 X lights
    m.groups[1] = {0, 250};
    m.groups[2] = {0, 12};
    m.initX.assign(512, 9);
    StoreInfo(m);
    ClearInitTable(0);
    osdevice::SimReport chunk10 = Report(3, 10, {});
    // A chunk carries 48 lights in bytes 4 to 51, so chunk 10 begins at light 480 and only its
    // first 32 values fit. Each byte holds its own index, which gives 4 for light 480 and 35 for
    // light 511.
    for (int i = 4; i < 52; ++i) chunk10[i] = static_cast<uint8_t>(i);
    chunk10[2] = 0;
    unsigned sum = 0;
    for (int i = 3; i < 64; ++i) sum += chunk10[i];
    chunk10[2] = static_cast<uint8_t>(sum);
    Dispatch(chunk10);
    // Chunk 11 would begin at light 528, past the table's 512.
    Dispatch(Report(3, 11, {{4, 9}}));
    Dispatch(Report(3, 0x7F, {{4, 9}}));  // far beyond the 20 chunk flags
    EXPECT_FALSE(GetInitTable(0));        // incomplete
    for (auto& r : Replies(m, CMD_REFERENCE, 0)) {
        if (r[3] == 10) continue;  // keep the test's chunk 10
        Dispatch(r);
    }
    auto t = GetInitTable(0);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->x[480], 4);
    EXPECT_EQ(t->x[511], 35);
    EXPECT_EQ(t->xCount, 512);
}

TEST_F(ProtocolTest, CompleteTableGetsMeansAndDeviations) {
    auto m = StandardModel();
    // Each light is 50 away from the mean, so the deviation is exactly 50.
    for (int i = 0; i < 200; ++i) m.initX[i] = i % 2 ? 200 : 100;  // mean 150, deviation 50
    StoreInfo(m);
    ClearInitTable(0);
    for (auto& r : Replies(m, CMD_REFERENCE, 0)) Dispatch(r);
    auto t = GetInitTable(0);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->xMean, 150);
    EXPECT_EQ(t->xDeviation, 50);
    EXPECT_EQ(t->yMean, 160);
    EXPECT_EQ(t->yDeviation, 0);
    ClearInitTable(0);
    Dispatch(Report(3, 255, {{4, 0xAB}}));
    EXPECT_FALSE(GetInitTable(0));  // the extra block alone is state 2
}

TEST_F(ProtocolTest, CalibrationReplyAndEdgeMargins) {
    // A margin byte is a fraction, low half over high half: 0xA1 is 1/10 of 65535, cut to 6553,
    // and 0xA9 is 9/10, or 58981. An end byte of 0 means the full 65535. A start that isn't below
    // the end falls back to 0, and with enable 0 the margins are ignored.
    struct Case {
        uint8_t enable, xs, ys, xe, ye;
        double wantXStart, wantXSpan, wantYStart, wantYSpan;
    } cases[] = {
        {1, 0xA1, 0, 0, 0, 6553, 65535 - 6553, 0, 65535},
        {1, 0x1A, 0, 0, 0, 0, 65535, 0, 65535},  // ten times 65535 is not below the end
        {0, 0xA1, 0xA1, 0, 0, 0, 65535, 0, 65535},
        {1, 0, 0x51, 0xA9, 0x54, 0, 58981, 13107, 52428 - 13107},
    };
    for (const Case& c : cases) {
        Dispatch(Report(
            9, 32,
            {{4, 0x10}, {5, 0x27}, {25, 2}, {26, c.enable}, {28, c.xs}, {29, c.ys}, {30, c.xe}, {31, c.ye}}));
        auto b = GetCalibration(0);
        EXPECT_DOUBLE_EQ(b.xStart, c.wantXStart);
        EXPECT_DOUBLE_EQ(b.xSpan, c.wantXSpan);
        EXPECT_DOUBLE_EQ(b.yStart, c.wantYStart);
        EXPECT_DOUBLE_EQ(b.ySpan, c.wantYSpan);
    }
    auto reply = GetCalibrationReply(0);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->xy[0], 0x2710);
    EXPECT_EQ(reply->screenBytes[0], 2);
}

TEST_F(ProtocolTest, RowsEchoesPenCodesAndWideReports) {
    // 63 and 99 are the highest row indexes used here that are stored; the next two reports each
    // go one beyond on one side.
    Dispatch(Report(11, 0, {{4, 63}, {5, 99}, {10, 0x42}}));
    Dispatch(Report(11, 0, {{4, 64}, {5, 0}, {10, 0x43}}));
    Dispatch(Report(11, 0, {{4, 0}, {5, 100}, {10, 0x44}}));
    uint8_t row[40];
    ASSERT_TRUE(GetTableRow(0, 63, 99, row));
    EXPECT_EQ(row[0], 0x42);
    EXPECT_FALSE(GetTableRow(0, 64, 0, row));
    Dispatch(Report(33, 0, {{4, 0x01}, {5, 0x02}, {6, 0}, {7, 0}}));
    // The echo is read low byte first, and -1 stands for no echo.
    EXPECT_EQ(GetPointEcho(0), 0x0201);
    ClearPointEcho(0);
    EXPECT_EQ(GetPointEcho(0), -1);
    Dispatch(Report(50, 0, {{5, 0x21}}));
    EXPECT_EQ(GetRecordingSink().PenCodes(), std::vector<uint8_t>{0x21});
    // This report has no valid checksum, since byte 2 stays 0 while byte 9 holds 5, and it is
    // still stored: wide reports aren't held to the check of the others.
    osdevice::SimReport wide{};
    wide[0] = WIDE_REPORT_ID;
    wide[9] = 5;
    Dispatch(wide);
    EXPECT_EQ(GetWideReport(0)[9], 5);
}

TEST_F(ProtocolTest, OptionEchoesSetFlags) {
    // The flags are read from the information block, which must exist before the echoes arrive.
    StoreInfo();
    Dispatch(Report(8, 1, {{4, 4}, {5, 1}}));
    Dispatch(Report(8, 0, {{4, 6}, {5, 1}}));
    Dispatch(Report(9, 1, {{4, 4}, {5, 3}}));
    auto info = GetDeviceInfo(0);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->multiTouch, 1);
    EXPECT_EQ(info->neutralFlag, 1);
    EXPECT_EQ(info->edgeKeyFlag, 3);
    // The serial 123456 is outside the neutral range, so it is the echoed flag that makes the
    // device neutral.
    EXPECT_TRUE(IsNeutralDevice(0));
}

TEST_F(ProtocolTest, NeutralSerialRange) {
    struct Case {
        // Both ends belong to the range: 200000 and 299999 are neutral, their outer neighbours
        // aren't.
        uint32_t serial;
        bool neutral;
    } cases[] = {{200000, true}, {299999, true}, {199999, false}, {300000, false}};
    for (const Case& c : cases) {
        auto m = StandardModel();
        m.productSerial = c.serial;
        StoreInfo(m);
        EXPECT_EQ(IsNeutralDevice(0), c.neutral) << c.serial;
    }
}

TEST_F(ProtocolTest, SmallAccessors) {
    // Values out of range are replaced or dropped, not reported: screen 255 reads back as 0, light
    // 0 can't be blocked while 511 can, and source 7 becomes 32.
    SetScreenIndex(0, 255);
    EXPECT_EQ(GetScreenIndex(0), 0);
    SetBlockedLight(0, 0, 1);
    SetBlockedLight(0, 512, 1);
    SetBlockedLight(0, 511, 1);
    EXPECT_EQ(GetBlockedLight(0, 0), 0);
    EXPECT_EQ(GetBlockedLight(0, 511), 1);
    SetDeviceInfoSource(7);
    EXPECT_EQ(GetDeviceInfoSource(), 32);
    // The addresses are compared, so frame 9 must share the mailbox of frame 0 and not get one of
    // its own.
    EXPECT_EQ(&GetDeviceMailbox(9), &GetDeviceMailbox(0));
}

}  // namespace
}  // namespace quorvel
