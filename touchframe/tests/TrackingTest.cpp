#include <cmath>

#include "SimFixture.h"
#include "quorvelcore/TouchTracking.h"

namespace quorvel {
namespace {

using osdevice::MouseInput;
using osdevice::SimTouchRecord;
using testing_support::At;
using testing_support::ScreenX;
using testing_support::ScreenY;
using testing_support::SimFrameTest;
using testing_support::StandardModel;

constexpr uint32_t kMove = 0x8001, kDown = 0x8002, kUp = 0x8004, kRightDown = 0x8008, kRightUp = 0x8010;

TEST(DecodeTest, ShadingRatios) {
    SimTouchRecord r = At(10, 5);
    r.xWidth = 2;
    auto report = osdevice::SimulatedFrame::TouchReport({r}, 77);
    _TOUCH_SAMPLE s[5];
    ASSERT_EQ(DecodeTouchRecordsWith(nullptr, report.data(), s), 1);
    EXPECT_DOUBLE_EQ(s[0].x, 11.5);
    EXPECT_EQ(s[0].time, 77u);
    _LIGHT_TABLE table{};
    table.x[10] = 200;
    table.x[12] = 200;
    r.xRaw = 100;
    r.xAfterRaw = 200;
    report = osdevice::SimulatedFrame::TouchReport({r}, 0);
    DecodeTouchRecordsWith(&table, report.data(), s);
    EXPECT_DOUBLE_EQ(s[0].x, 11.25);
    EXPECT_DOUBLE_EQ(s[0].y, 6.0);  // reference 0: both ratios 0.5
    r.xIndex = 600;                 // a reference index beyond the table counts as missing
    report = osdevice::SimulatedFrame::TouchReport({r}, 0);
    DecodeTouchRecordsWith(&table, report.data(), s);
    EXPECT_DOUBLE_EQ(s[0].x, 601.5);
}

TEST(DecodeTest, RecordCountIsBoundedByThePayload) {
    auto report = osdevice::SimulatedFrame::TouchReport(std::vector<SimTouchRecord>(5, At(1, 1)), 0);
    report[3] = 9;
    _TOUCH_SAMPLE s[5];
    EXPECT_EQ(DecodeTouchRecordsWith(nullptr, report.data(), s), 5);
    report[1] = 255;
    EXPECT_EQ(DecodeTouchRecordsWith(nullptr, report.data(), s), 0);
}

class TrackingTest : public SimFrameTest {
protected:
    void SetUp() override {
        SimFrameTest::SetUp();
        AddFrame();
        Connect();
        BringUp(0);
    }
    // Touch reports 10 ms apart from `stamp` on; returns the next stamp.
    uint16_t Touch(int frame, double x, double y, int reports, uint16_t stamp, double dx = 0) {
        for (int i = 0; i < reports; ++i) {
            frames[frame]->QueueTouch(
                {At(static_cast<uint16_t>(std::lround(x + dx * i)), static_cast<uint16_t>(y))}, stamp);
            stamp = static_cast<uint16_t>(stamp + 10);
        }
        return stamp;
    }
    // No-touch reports 15 ms apart: three of them span the 30 ms a release needs.
    uint16_t Lift(int frame, int reports, uint16_t stamp) {
        for (int i = 0; i < reports; ++i) {
            frames[frame]->QueueNoTouch(stamp);
            stamp = static_cast<uint16_t>(stamp + 15);
        }
        return stamp;
    }
    std::vector<MouseInput> Injected(int frame = 0) {
        EXPECT_TRUE(frames[frame]->WaitIdle());
        return injector.Events();
    }
    static std::vector<uint32_t> Flags(const std::vector<MouseInput>& events) {
        std::vector<uint32_t> f;
        for (const auto& e : events) f.push_back(e.flags);
        return f;
    }
};

TEST_F(TrackingTest, TapGivesDownAndUpAtThePoint) {
    uint16_t t = Touch(0, 100, 60, 30, 0);
    Lift(0, 3, t);
    const auto events = Injected();
    EXPECT_EQ(Flags(events), (std::vector<uint32_t>{kMove, kDown, kUp}));
    for (const auto& e : events) {
        EXPECT_NEAR(e.x, ScreenX(101), 1);
        EXPECT_NEAR(e.y, ScreenY(61), 1);
    }
    EXPECT_EQ(GetTouchState(0), 1);
}

TEST_F(TrackingTest, ReleaseNeedsThreeReportsOver30Ms) {
    uint16_t t = Touch(0, 100, 60, 30, 0);
    frames[0]->QueueNoTouch(t);
    frames[0]->QueueNoTouch(static_cast<uint16_t>(t + 5));
    frames[0]->QueueNoTouch(static_cast<uint16_t>(t + 10));  // three reports but only 10 ms
    EXPECT_EQ(Flags(Injected()).size(), 2u);
    frames[0]->QueueNoTouch(static_cast<uint16_t>(t + 40));
    EXPECT_EQ(Flags(Injected()).back(), kUp);
}

TEST_F(TrackingTest, DragMovesTheCursorAlongAndReleasesAtTheEnd) {
    uint16_t t = Touch(0, 40, 60, 20, 0);
    t = Touch(0, 40, 60, 60, t, 1.0);  // 60 lights to the right
    Lift(0, 3, t);
    const auto events = Injected();
    ASSERT_GE(events.size(), 10u);
    EXPECT_EQ(events[0].flags, kMove);
    EXPECT_EQ(events[1].flags, kDown);
    EXPECT_EQ(events.back().flags, kUp);
    int moves = 0;
    for (size_t i = 2; i + 1 < events.size(); ++i) {
        EXPECT_EQ(events[i].flags, kMove) << i;
        EXPECT_GE(events[i].x, events[i - 1].x - 1) << i;  // never back
        ++moves;
    }
    EXPECT_GT(moves, 30);
    EXPECT_NEAR(events.back().x, ScreenX(41 + 59), ScreenX(3) - ScreenX(0));
    EXPECT_NEAR(events.back().y, ScreenY(61), 1);
    for (const auto& e : events) EXPECT_NE(e.flags, kRightDown);
}

TEST_F(TrackingTest, LongPressGivesOneRightClick) {
    uint16_t t = Touch(0, 100, 60, 250, 0);  // 2.5 s held still, delay 1.5 s
    Lift(0, 3, t);
    const auto f = Flags(Injected());
    EXPECT_EQ(f, (std::vector<uint32_t>{kMove, kDown, kMove, kUp, kRightDown, kRightUp, kUp}));
}

TEST_F(TrackingTest, LongPressIsOffWithoutRightKeyEnable) {
    ASSERT_EQ(WriteSettings(0, 0, 13, 1500, 3, 0, 8, 2, 1), RESULT_OK);
    uint16_t t = Touch(0, 100, 60, 250, 0);
    Lift(0, 3, t);
    EXPECT_EQ(Flags(Injected()), (std::vector<uint32_t>{kMove, kDown, kUp}));
}

TEST_F(TrackingTest, ShortTapsAreReplayedAfterSixNoTouchReports) {
    uint16_t t = Touch(0, 100, 60, 10, 0);  // fewer than s + 2 samples: never followed
    t = Lift(0, 6, t);
    auto f = Flags(Injected());
    ASSERT_GE(f.size(), 3u);
    EXPECT_EQ(f[0], kMove);
    EXPECT_EQ(f[1], kDown);
    EXPECT_EQ(f.back(), kUp);
    const auto first = injector.Events();
    injector.Clear();
    t = Touch(0, 101, 60, 10, t);  // within two lights of the first tap
    Lift(0, 6, t);
    f = Flags(Injected());
    EXPECT_EQ(f, (std::vector<uint32_t>{kDown, kUp}));
    EXPECT_EQ(injector.Events()[0].x, first[1].x);  // its down at the first tap's place
}

TEST_F(TrackingTest, MouseModeInjectsNothing) {
    ASSERT_EQ(SetTouchMode(0, TOUCH_MODE_MOUSE, 1, 1, 1), RESULT_OK);
    ASSERT_EQ(ReadSettings(0, 1), RESULT_OK);
    uint16_t t = Touch(0, 100, 60, 40, 0);
    Lift(0, 3, t);
    EXPECT_TRUE(Injected().empty());
}

TEST_F(TrackingTest, EdgeTouchesGoToTheHitTest) {
    frames[0]->UpdateModel([](osdevice::SimFrameModel& m) { m.edgeKey = 1; });
    ASSERT_EQ(ReadDeviceInfo(0, 1), RESULT_OK);
    const uint32_t packed[5] = {1050u | (1050u << 16), 18950u | (1050u << 16), 18950u | (10950u << 16),
                                1050u | (10950u << 16), 0};
    ApplyStoredCalibration(0, packed);  // the calibrated area is lights 10.5 .. 189.5
    for (int i = 0; i < 12; ++i) frames[0]->QueueTouch({At(static_cast<uint16_t>(2 + (i % 2)), 60)}, 0);
    Lift(0, 3, 200);
    EXPECT_TRUE(Injected().empty());
    const auto hits = GetRecordingSink().HitTests();
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_DOUBLE_EQ(hits[0].first, 3.5);  // mean of samples n-8 .. n-5
    EXPECT_DOUBLE_EQ(hits[0].second, 61);
}

TEST_F(TrackingTest, FourFramesAtOnceKeepTheirOwnTouches) {
    StopReportThreads();
    ResetDeviceServiceForTests();
    for (int i = 1; i < 4; ++i) AddFrame();
    osui::SetMonitorsForTests({{{0, 0, 1000, 1000}, {0, 0, 1000, 1000}, true},
                               {{1000, 0, 2000, 1000}, {1000, 0, 2000, 1000}, false},
                               {{0, 1000, 1000, 2000}, {0, 1000, 1000, 2000}, false},
                               {{1000, 1000, 2000, 2000}, {1000, 1000, 2000, 2000}, false}});
    EnumMonitors();
    Connect(4);
    for (int i = 0; i < 4; ++i) BringUp(i);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(GetScreenIndex(i), i);
    for (int i = 0; i < 4; ++i) {
        uint16_t t = Touch(i, 20 + 40 * i, 60, 30, 0, i == 3 ? 1.0 : 0);
        Lift(i, 3, t);
    }
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(frames[i]->WaitIdle());
    const auto events = injector.Events();
    int downs[4] = {}, ups[4] = {};
    for (const auto& e : events) {
        const int screen = (e.x >= 32768 ? 1 : 0) + (e.y >= 32768 ? 2 : 0);
        downs[screen] += e.flags == kDown;
        ups[screen] += e.flags == kUp;
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(downs[i], 1) << i;
        EXPECT_EQ(ups[i], 1) << i;
        EXPECT_EQ(GetTouchState(i), 1);
    }
}

}  // namespace
}  // namespace quorvel
