// What a class feels of the answer devices: a keypad answer reaching its window on the user-interface
// thread, a burst of a whole class answering at once, and the idle polling thread's share of a core.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <random>
#include <thread>
#include <vector>

#include "osui/App.h"
#include "osui/Messages.h"
#include "osui/Window.h"
#include "pollroom/InterActive.h"
#include "pollroom/ModeWindow.h"
#include "pollroom/TestHooks.h"
#include "radiolink/SimulatedReceiver.h"
#include "wbsandbox/UserFolders.h"

namespace {

using Clock = std::chrono::steady_clock;
using radiolink::ReceiveMode;

// Counts answers over the whole run and is not reset between benchmarks, so each measurement notes
// the count beforehand and waits for a total relative to it.
std::atomic<int> g_handled{0};
Clock::time_point g_lastHandled;

// The roll call window as far as answers go: it notes when each one arrives.
class CountingWindow final : public IModeWindow {
public:
    explicit CountingWindow(HWND host) {
        hwnd_ = CreateWindowExW(0, L"CWnd", L"roll call", WS_POPUP, 0, 0, 10, 10, host, 0, nullptr);
    }
    ~CountingWindow() override { DestroyWindow(hwnd_); }
    HWND GetHwnd() const override { return hwnd_; }
    void Show(int) override {}
    void OnStudentData(t_KeySetEvent) override {
        // The time is stored before the count goes up, so whoever sees the new count finds the
        // time of that answer already in place.
        g_lastHandled = Clock::now();
        ++g_handled;
    }

private:
    HWND hwnd_ = nullptr;
};

IModeWindow* MakeRollCall(HWND host, IrsCallback) {
    return new CountingWindow(host);
}

// Runs the user-interface thread, as its message loop would, until `count` answers were handled.
void HandleUntil(int count) {
    // One pump may bring only part of a burst, so the count is checked again after each wake-up.
    // There is no timeout: the caller must already have pushed enough answers to reach the count.
    while (g_handled < count) {
        WaitMessage();
        osui::PumpUntilIdle();
    }
}

// Sorts its own copy, so the caller's order stays. The index is p times the size, cut to a whole
// number and held to the last element: 2000 values give index 1000 for 0.50 and 1980 for 0.99. The
// list must not be empty, because size() - 1 would wrap round.
double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())))];
}

void BM_KeypadAnswerToItsWindow(benchmark::State& state) {
    std::vector<double> latencies;
    for (auto _ : state) {
        const int before = g_handled;
        const Clock::time_point sent = Clock::now();
        radiolink::SimulatedReceiver::Instance().PushAnswer(ReceiveMode::RollCall, 17, {1, 3});
        HandleUntil(before + 1);
        // Measured to the moment the window got the answer, not to the return of HandleUntil,
        // which may still be pumping other messages.
        const double ms = std::chrono::duration<double, std::milli>(g_lastHandled - sent).count();
        latencies.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["p50_ms"] = Percentile(latencies, 0.50);
    state.counters["p99_ms"] = Percentile(latencies, 0.99);
}
BENCHMARK(BM_KeypadAnswerToItsWindow)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMillisecond);

void BM_ClassOfSixtyAnswersAtOnce(benchmark::State& state) {
    std::vector<double> bursts;
    for (auto _ : state) {
        const int before = g_handled;
        const Clock::time_point sent = Clock::now();
        // The clock started before the first push, so the figure spans from there to the sixtieth
        // answer handled, pushing included.
        for (int device = 1; device <= 60; ++device)
            radiolink::SimulatedReceiver::Instance().PushAnswer(ReceiveMode::RollCall, device, {2});
        HandleUntil(before + 60);
        const double ms = std::chrono::duration<double, std::milli>(g_lastHandled - sent).count();
        bursts.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["worst_ms"] = *std::max_element(bursts.begin(), bursts.end());
}
BENCHMARK(BM_ClassOfSixtyAnswersAtOnce)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);

// The process's processor time while the user-interface thread sleeps: the polling thread's share.
void BM_IdlePollingThread(benchmark::State& state) {
    // std::clock counts the processor time of all the process's threads, and this one sleeps, so
    // what accrues belongs to the others. For example, 0.02 s used over 2 s of wall time gives 1
    // percent.
    for (auto _ : state) {
        const std::clock_t cpu0 = std::clock();
        const Clock::time_point wall0 = Clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(2));
        const double cpu = static_cast<double>(std::clock() - cpu0) / CLOCKS_PER_SEC;
        const double wall = std::chrono::duration<double>(Clock::now() - wall0).count();
        state.counters["core_percent"] = 100.0 * cpu / wall;
    }
}
BENCHMARK(BM_IdlePollingThread)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("bench_pollroom-" + std::to_string(std::random_device{}()));
    wbsandbox::UsePrivateUserFolders(root);
    benchmark::Initialize(&argc, argv);
    osui::InitUi();
    const HWND host = CreateWindowExW(0, L"CWnd", L"host", WS_POPUP, 0, 0, 100, 100, nullptr, 0, nullptr);
    osui::SetHostWindow(host);
    // The factory has to be in place before the roll call mode is started below, so that the mode
    // gets the counting window.
    pollroom::SetModeWindowFactory(IRS_MODE_ROLL_CALL, MakeRollCall);
    OnModeWindowEvent(IRS_MODE_LOGIN, IRS_EVENT_LOGGED_IN, nullptr);
    CInterActive::GetInstance()->RunInterActive(IRS_MODE_ROLL_CALL, 0);
    // Without the polling thread no pushed answer would arrive and HandleUntil would wait for
    // ever, so the run ends here.
    if (!pollroom::PollingThreadRuns()) {
        std::fprintf(stderr, "bench_pollroom: the polling thread did not start\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    pollroom::ResetForTests();
    DestroyWindow(host);
    // With an error code remove_all does not throw, so a folder that cannot be deleted does not
    // spoil a finished run.
    std::error_code ec;
    fs::remove_all(root, ec);
    return 0;
}
