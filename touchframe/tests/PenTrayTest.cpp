#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "KeyActionFixture.h"
#include "oscore/Clock.h"
#include "oscore/SharedMemory.h"
#include "osdevice/SimulatedFrame.h"
#include "quorvelcore/PenTray.h"
#include "quorvelcore/ShareMemory.h"
#include "quorvelcore/Sinks.h"
#include "quorvelcore/Transport.h"
#include "wbtesting/Waits.h"

namespace quorvel {
namespace {

using testing_support::RecordingKeyActionSystem;
using testing_support::StartedProgram;

// Moves the manual clock on while the test runs: a read waiting for its 50 ms under the tray's lock
// must see time pass although the thread that sleeps (and so moves the clock) waits for that lock.
class TimePassing {
public:
    explicit TimePassing(os::ManualClock& clock)
        : thread_([this, &clock] {
              while (!stop_) {
                  clock.Advance(1);
                  std::this_thread::sleep_for(std::chrono::microseconds(50));
              }
          }) {}
    ~TimePassing() {
        stop_ = true;
        thread_.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

class PenTrayTest : public testing::Test {
protected:
    void SetUp() override {
        os::SetClockForTests(&clock);
        time = std::make_unique<TimePassing>(clock);
        os::SetObjectNamePrefixForTests("tray" + std::to_string(getpid()) + "-");
        ASSERT_EQ(ShareMemoryMap(), SHM_DONE);
        peer = os::SharedMemory::Open(SHARE_MEMORY_NAME, SHARE_MEMORY_SIZE);
        ASSERT_NE(peer, nullptr);
        SetPenEventSink(&GetShareMemoryPenSink());
        SetHidTransport(&bus);
        SetKeyActionSystem(&system);
        SetKeyActionSettings({"/wb/whiteboard", ""});
    }
    void TearDown() override {
        CPenHolderManage::GetInstance().StopThreads();
        SetHidTransport(nullptr);
        SetPenEventSink(nullptr);
        SetKeyActionSystem(nullptr);
        SetKeyActionSettings({});
        peer.reset();
        ShareMemoryUnmapForTests();
        os::SetObjectNamePrefixForTests("");
        time.reset();
        os::SetClockForTests(nullptr);
    }
    std::shared_ptr<osdevice::SimulatedPenTray> AddTray(const std::string& path, uint16_t productId = 0x5E6E,
                                                        bool firstCollection = true) {
        auto tray = std::make_shared<osdevice::SimulatedPenTray>();
        bus.Add({path, 0x10C4, productId, 0, 0xFF00, firstCollection}, tray);
        return tray;
    }
    uint8_t PenCode() const { return static_cast<const uint8_t*>(peer->data())[SHM_PEN_CODE]; }
    CPenHolderManage& Tray() { return CPenHolderManage::GetInstance(); }

    os::ManualClock clock;
    std::unique_ptr<TimePassing> time;
    osdevice::SimulatedHidBus bus;
    RecordingKeyActionSystem system;
    std::unique_ptr<os::SharedMemory> peer;
};

TEST_F(PenTrayTest, FindsOnlyTheFirstCollectionOfTheTraysIds) {
    AddTray("sim/other", 0x5E50);
    AddTray("sim/second-collection", 0x5E6E, false);
    std::string path = "old";
    int found = 7;
    EXPECT_FALSE(FindPenTray(path, &found));
    EXPECT_EQ(found, 0);
    EXPECT_EQ(path, "");
    AddTray("sim/tray-a");
    AddTray("sim/tray-b");
    EXPECT_TRUE(FindPenTray(path, &found));
    EXPECT_EQ(found, 1);
    EXPECT_EQ(path, "sim/tray-a");  // the first match in interface order wins
    EXPECT_FALSE(FindPenTray(path, &found));
    EXPECT_EQ(found, 1);
}

TEST_F(PenTrayTest, ATrayIsStartedAndItsCodesHandled) {
    auto tray = AddTray("sim/tray");
    ASSERT_EQ(Tray().StartThreads(), 1u);
    ASSERT_TRUE(tray->WaitForWrite());
    const osdevice::SimReport start = tray->Written()[0];
    EXPECT_EQ(start[0], 0xF1);
    EXPECT_EQ(start[1], 0x00);
    EXPECT_EQ(start[2], 0x01);
    for (size_t i = 3; i < start.size(); ++i) EXPECT_EQ(start[i], 0) << i;

    system.SetRunning("whiteboard");
    tray->QueuePenReport(1, PEN_TRAY_RED_PEN);
    ASSERT_TRUE(wbtesting::WaitUntil([&] { return PenCode() == 0x21; }));
    EXPECT_TRUE(system.Started().empty());  // it runs already
}

TEST_F(PenTrayTest, CodesToActionAndSharedMemory) {
    Tray().StartThreads();
    struct Case {
        uint8_t kind, code;
        std::vector<StartedProgram> started;
        uint8_t posted;
    };
    const Case cases[] = {
        {1, PEN_TRAY_ERASER, {{"/wb/whiteboard", {"-Erase", "-Mid"}}}, 0x10},
        {1, PEN_TRAY_BLACK_PEN, {{"/wb/whiteboard", {"-NormalPen", "-Black"}}}, 0x20},
        {1, 0x33, {}, 0x33},  // posted, starts nothing
        {2, PEN_TRAY_RED_PEN, {}, 0},  // not a pen event: ignored entirely
    };
    for (const Case& c : cases) {
        system.Clear();
        static_cast<uint8_t*>(peer->data())[SHM_PEN_CODE] = 0;
        uint8_t report[64] = {0xF0, c.kind, c.code};
        Tray().HandlePenTrayReport(report);
        EXPECT_EQ(system.Started(), c.started) << int(c.code);
        EXPECT_EQ(PenCode(), c.posted) << int(c.code);
    }
}

TEST_F(PenTrayTest, ATrayPluggedInLaterIsFoundWithinOneScan) {
    Tray().StartThreads();
    ASSERT_TRUE(wbtesting::WaitUntil([&] { return Tray().ScanCount() >= 3; }));
    // Scans are counted as they begin. Those begun before `before` had listed the bus before the tray
    // came; every scan begun after `after` lists it with the tray on it, while the one under way may have
    // listed it already. So the tray is opened by the scan after `after` at the latest, however slowly
    // this thread runs beside the scanning one.
    const uint64_t before = Tray().ScanCount();
    auto tray = AddTray("sim/late");
    const uint64_t after = Tray().ScanCount();
    ASSERT_TRUE(tray->WaitForWrite());
    ASSERT_TRUE(wbtesting::WaitUntil([&] { return Tray().OpenedAtScan() != 0; }));
    EXPECT_GE(Tray().OpenedAtScan(), before);
    EXPECT_LE(Tray().OpenedAtScan(), after + 1);
    EXPECT_EQ(Tray().Path(), "sim/late");
    tray->QueuePenReport(1, PEN_TRAY_BLACK_PEN);
    ASSERT_TRUE(wbtesting::WaitUntil([&] { return PenCode() == 0x20; }));

    // Unplugged: the next scan closes the handle and forgets the path.
    tray->Unplug();
    bus.Remove("sim/late");
    ASSERT_TRUE(wbtesting::WaitUntil([&] { return !Tray().IsOpen() && Tray().Path().empty(); }));
}

TEST_F(PenTrayTest, ATrayRefusingTheStartReportIsTriedAgain) {
    auto tray = AddTray("sim/tray");
    tray->SetWriteFails(true);
    Tray().StartThreads();
    ASSERT_TRUE(wbtesting::WaitUntil([&] { return Tray().ScanCount() >= 3; }));
    EXPECT_FALSE(Tray().IsOpen());
    EXPECT_TRUE(Tray().Path().empty());
    tray->SetWriteFails(false);
    ASSERT_TRUE(tray->WaitForWrite());
    ASSERT_TRUE(wbtesting::WaitUntil([&] { return Tray().IsOpen(); }));
}

TEST_F(PenTrayTest, ReportsThatAreNotPenReportsAreDropped) {
    auto tray = AddTray("sim/tray");
    Tray().StartThreads();
    ASSERT_TRUE(tray->WaitForWrite());
    tray->QueuePenReport(1, 0x10);
    ASSERT_TRUE(wbtesting::WaitUntil([&] { return PenCode() == 0x10; }));
    tray->QueuePenReport(0, 0x20);  // not a pen event: handled as nothing
    ASSERT_TRUE(tray->WaitDrained());
    tray->QueuePenReport(1, 0x21);  // the report after it still counts
    ASSERT_TRUE(wbtesting::WaitUntil([&] { return PenCode() == 0x21; }));
}

}  // namespace
}  // namespace quorvel
