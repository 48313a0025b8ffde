// Touch-report costs: one light-data report to touch points, and report received to injected event
// in the report thread with the simulated frame streaming at its full rate.
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "osdevice/MouseInjector.h"
#include "osdevice/SimulatedFrame.h"
#include "osui/Screens.h"
#include "quorvelcore/Calibration.h"
#include "quorvelcore/Device.h"
#include "quorvelcore/Machine.h"
#include "quorvelcore/ReportThreads.h"
#include "quorvelcore/TouchTracking.h"
#include "quorvelcore/Transport.h"

namespace {

using namespace quorvel;

// A frame of 200 by 120 positions; the counts in groups 0 and 3 match the lengths of initX and
// initY. The touches made below stay inside it: the largest x index is 170 and the largest y index
// 70.
osdevice::SimFrameModel Model() {
    osdevice::SimFrameModel m;
    m.groups[0] = {0, 200};
    m.groups[3] = {0, 120};
    m.initX.assign(200, 180);
    m.initY.assign(120, 160);
    return m;
}

// Feeds a frame record with the replies of a simulated frame, without any thread.
void Prime(int frame) {
    osdevice::SimulatedFrame sim(Model());
    for (auto [command, sub] :
         {std::pair<uint8_t, uint8_t>{CMD_READ_INFO, 0}, {CMD_REFERENCE, 0}, {CMD_SETTINGS, 16}}) {
        uint8_t out[32] = {OUTPUT_REPORT_ID, command, 0, sub};
        // The checksum goes in last, computed while its own byte is still zero and the command and
        // sub bytes are set.
        out[2] = ComputeOutputChecksum(out);
        sim.Write(out, 32);
        osdevice::SimReport r;
        _MOUSE_EVENT_LIST events;
        // One command may be answered by several reports, so reading goes on until none is
        // pending. The zero timeout keeps this from waiting, as no other thread produces reports
        // here.
        while (sim.PendingReports() > 0 && sim.Read(r.data(), 64, 0) == 64)
            DispatchInputReport(frame, r.data(), events);
    }
    // Each word packs two 16-bit halves: 19950u | (11950u << 16) holds 19950 low and 11950 high.
    // The first four words go round the corners of a rectangle from 50, 50 to 19950, 11950.
    const uint32_t packed[5] = {50u | (50u << 16), 19950u | (50u << 16), 19950u | (11950u << 16),
                                50u | (11950u << 16), 0};
    ApplyStoredCalibration(frame, packed);
}

osdevice::SimReport FiveContacts(int step) {
    std::vector<osdevice::SimTouchRecord> records;
    for (int i = 0; i < 5; ++i) {
        osdevice::SimTouchRecord r;
        // The contacts stand 30 apart and move together by 0 to 19. At step 19 the last one is at
        // 20 + 120 + 19 = 159, and at step 20 all are back at their starting places.
        r.xIndex = static_cast<uint16_t>(20 + 30 * i + step % 20);
        r.xWidth = 3;
        r.xRaw = 90;
        r.xAfterRaw = 120;
        r.yIndex = static_cast<uint16_t>(30 + 10 * i);
        r.yWidth = 2;
        r.yRaw = 70;
        r.yAfterRaw = 40;
        records.push_back(r);
    }
    return osdevice::SimulatedFrame::TouchReport(records, static_cast<uint16_t>(step * 10));
}

void BM_LightReportToTouchPoints(benchmark::State& state) {
    ResetDeviceServiceForTests();
    Prime(0);
    // The table is copied and the calibration captured once, so the loop times decoding and
    // mapping without looking either up again.
    const _LIGHT_TABLE table = *GetInitTable(0);
    const CalibrationSnapshot calibration = TakeCalibrationSnapshot(0);
    const osdevice::SimReport report = FiveContacts(3);
    _TOUCH_SAMPLE samples[MAX_TOUCH_RECORDS];
    double screen[MAX_TOUCH_RECORDS][2];
    for (auto _ : state) {
        const int n = DecodeTouchRecordsWith(&table, report.data(), samples);
        for (int i = 0; i < n; ++i)
            MapWithSnapshot(calibration, samples[i].x, samples[i].y, &screen[i][0], &screen[i][1]);
        benchmark::DoNotOptimize(screen);
    }
}
BENCHMARK(BM_LightReportToTouchPoints);

// The whole dispatch of a touch report through the tracker while a drag is followed.
void BM_TouchReportThroughTracker(benchmark::State& state) {
    ResetDeviceServiceForTests();
    Prime(0);
    _MOUSE_EVENT_LIST events;
    int step = 0;
    // These 40 reports bring the tracker past the first contact before timing begins. The loop
    // continues with the same step, so the movement carries on where they left it.
    for (int i = 0; i < 40; ++i) DispatchInputReport(0, FiveContacts(step++).data(), events);
    for (auto _ : state) {
        DispatchInputReport(0, FiveContacts(step++).data(), events);
        benchmark::DoNotOptimize(events.count);
    }
}
BENCHMARK(BM_TouchReportThroughTracker);

class TimingInjector final : public osdevice::MouseInjector {
public:
    // Runs on the report thread while the benchmark thread waits. Count and time change under one
    // lock, so a waiter that sees the new count also sees its time.
    bool Inject(const osdevice::MouseInput&) override {
        std::lock_guard lock(lock_);
        ++count_;
        last_ = std::chrono::steady_clock::now();
        changed_.notify_all();
        return true;
    }
    std::chrono::steady_clock::time_point WaitBeyond(uint64_t n) {
        std::unique_lock lock(lock_);
        // The condition is on the count, so an injection made before the wait begins is not lost.
        // After 200 ms the last time is returned even if nothing came, and the caller has to
        // compare Count to tell.
        changed_.wait_for(lock, std::chrono::milliseconds(200), [&] { return count_ > n; });
        return last_;
    }
    uint64_t Count() {
        std::lock_guard lock(lock_);
        return count_;
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    uint64_t count_ = 0;
    std::chrono::steady_clock::time_point last_;
};

void BM_ReportToInjectedEvent(benchmark::State& state) {
    ResetDeviceServiceForTests();
    osui::SetMonitorsForTests({{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}, true}});
    EnumMonitors();
    osdevice::SimulatedHidBus bus;
    auto sim = std::make_shared<osdevice::SimulatedFrame>(Model());
    bus.Add({"sim/0", FRAME_VENDOR_ID, 0x5E50, 0, 0xFF00, true}, sim);
    SetHidTransport(&bus);
    TimingInjector injector;
    SetMouseInjector(&injector);
    SetMaxTouchDevices(1);
    EnumTouchDevices();
    OpenDevices();
    // The threads start once the transport, injector and opened device are in place, and before
    // the three reads that request data from the frame.
    StartReportThreads();
    ReadDeviceInfo(0, 1);
    ReadInitTable(0, 1);
    ReadSettings(0, 1);
    const uint32_t packed[5] = {50u | (50u << 16), 19950u | (50u << 16), 19950u | (11950u << 16),
                                50u | (11950u << 16), 0};
    ApplyStoredCalibration(0, packed);
    int step = 0;
    auto touch = [&] {
        osdevice::SimTouchRecord r;
        const int phase = (step / 2) % 300;  // back and forth across the frame, never a jump
        // Each position is held for two reports. Step 298 gives phase 149 and x 169, step 300
        // gives the turning point 170, and step 302 gives 169 again.
        r.xIndex = static_cast<uint16_t>(20 + (phase < 150 ? phase : 300 - phase));
        r.yIndex = 60;
        sim->QueueTouch({r}, static_cast<uint16_t>(step * 5));
        ++step;
    };
    for (int i = 0; i < 60; ++i) touch();  // press and start the drag
    sim->WaitIdle();
    uint64_t missed = 0;
    for (auto _ : state) {
        // Taken before the touch is queued; an injection that came before a later reading would
        // already be counted, and the wait would be for another one.
        const uint64_t before = injector.Count();
        const auto sent = std::chrono::steady_clock::now();
        touch();
        const auto injected = injector.WaitBeyond(before);
        if (injector.Count() == before) ++missed;
        // Only the span from queueing to injection is reported as the iteration's time; the
        // WaitIdle that follows stays outside it and lets the frame finish before the next touch.
        state.SetIterationTime(std::chrono::duration<double>(injected - sent).count());
        sim->WaitIdle();
    }
    state.counters["missed"] = static_cast<double>(missed);
    // The threads stop first because the injector and the bus are locals of this function, and
    // both must be out of use before they are detached and destroyed.
    StopReportThreads();
    SetMouseInjector(nullptr);
    ResetDeviceServiceForTests();
    SetHidTransport(nullptr);
}
BENCHMARK(BM_ReportToInjectedEvent)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
