#include <atomic>

#include "SimFixture.h"
#include "wbtesting/Waits.h"

namespace quorvel {
namespace {

using testing_support::At;
using testing_support::SimFrameTest;

class ThreadsTest : public SimFrameTest {};

TEST_F(ThreadsTest, StopEndsAThreadBlockedInARead) {
    AddFrame();
    Connect();
    ASSERT_EQ(ReadDeviceInfo(0, 1), RESULT_OK);
    ASSERT_TRUE(frames[0]->WaitIdle());  // the report thread sits in a read; the clock never moves
    _THREAD_CONTROL_INFO& r = GetReportThreadRecord(0);
    EXPECT_EQ(r.state, THREAD_RUNNING);
    StopReportThreads();
    EXPECT_EQ(r.state, THREAD_ENDED);
    EXPECT_FALSE(r.thread.joinable());
}

TEST_F(ThreadsTest, StartingARunningRecordStartsNoSecondThread) {
    std::atomic<int> started{0};
    _THREAD_CONTROL_INFO r;
    std::atomic<bool> woken{false};
    r.routine = [&](_THREAD_CONTROL_INFO& rec) {
        ++started;
        while (rec.state == THREAD_RUNNING || rec.state == THREAD_PAUSED)
            if (woken.exchange(false)) continue;
    };
    r.wake = [&] { woken = true; };
    std::atomic<int> ended{0};
    r.onEnded = [&](_THREAD_CONTROL_INFO&) { ++ended; };
    ASSERT_EQ(StartControlThread(r), RESULT_OK);
    EXPECT_EQ(StartControlThread(r), RESULT_OK);
    ASSERT_TRUE(wbtesting::WaitUntil([&] { return started > 0; }));
    EXPECT_EQ(started, 1);
    // A record its owner left paused is stopped cooperatively and started again.
    r.state = THREAD_PAUSED;
    ASSERT_EQ(StartControlThread(r), RESULT_OK);
    ASSERT_TRUE(wbtesting::WaitUntil([&] { return started >= 2; }));
    EXPECT_EQ(started, 2);
    StopControlThread(r);
    EXPECT_EQ(r.state, THREAD_STOPPING);  // this routine has no onEnded handling of its own
}

TEST_F(ThreadsTest, ReportLoopCallsOnEndedAndEndsTheRecord) {
    AddFrame();
    Connect();
    _THREAD_CONTROL_INFO& r = GetReportThreadRecord(0);
    std::atomic<int> ended{0};
    StopControlThread(r);
    r.onEnded = [&](_THREAD_CONTROL_INFO&) { ++ended; };
    ASSERT_EQ(StartControlThread(r), RESULT_OK);
    StopControlThread(r);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(r.state, THREAD_ENDED);
}

TEST_F(ThreadsTest, APausedLoopGoesOnWhenRunAgain) {
    auto sim = AddFrame();
    Connect();
    BringUp(0);
    ASSERT_TRUE(sim->WaitIdle());
    GetReportThreadRecord(0).state = THREAD_PAUSED;
    GetReportThreadRecord(0).wake();
    GetReportThreadRecord(0).state = THREAD_RUNNING;
    sim->QueueTouch({At(10, 10)}, 0);
    EXPECT_TRUE(sim->WaitIdle());
    EXPECT_EQ(sim->PendingReports(), 0u);
}

TEST_F(ThreadsTest, InjectionMapsTheFrameToItsScreen) {
    osui::SetMonitorsForTests({{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}, true},
                               {{1920, 0, 3840, 1080}, {1920, 0, 3840, 1080}, false}});
    EnumMonitors();
    struct Case {
        int screen, dx, dy, wantX, wantY;
    } cases[] = {{0, 0, 0, 0, 0},
                 {0, 65535, 65535, 32768, 65535},
                 {1, 0, 100, 32768, 100},
                 {1, 65535, 0, 65535, 0},
                 {7, 65535, 0, 32768, 0}};
    for (const Case& c : cases) {
        int32_t x, y;
        MapToDesktop(c.screen, c.dx, c.dy, &x, &y);
        EXPECT_EQ(x, c.wantX) << c.screen;
        EXPECT_EQ(y, c.wantY) << c.screen;
    }
    osui::SetMonitorsForTests({{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}, true}});
    EnumMonitors();
    int32_t x, y;
    MapToDesktop(3, 1234, 5678, &x, &y);
    EXPECT_EQ(x, 1234);
    EXPECT_EQ(y, 5678);
}

TEST_F(ThreadsTest, PenCodesReachTheSink) {
    auto sim = AddFrame();
    Connect();
    ASSERT_EQ(ReadDeviceInfo(0, 1), RESULT_OK);
    osdevice::SimReport pen{};
    pen[0] = 0xF0;
    pen[1] = 50;
    pen[5] = 0x10;
    sim->QueueReport(pen);
    ASSERT_TRUE(sim->WaitIdle());
    EXPECT_EQ(GetRecordingSink().PenCodes(), std::vector<uint8_t>{0x10});
    EXPECT_TRUE(injector.Events().empty());
}

}  // namespace
}  // namespace quorvel
