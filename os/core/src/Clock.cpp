/*
 * Hands out one process-wide time source, the steady system clock unless a test installs another.
 */
#include "oscore/Clock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace os {
namespace {

class SystemClock final : public Clock {
public:
    uint64_t NowMs() override {
        using namespace std::chrono;
        // Steady time ignores changes to the system date, so only differences between readings
        // mean anything.
        return static_cast<uint64_t>(
            duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
    void SleepMs(uint32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    bool IsRealTime() const override { return true; }
};

SystemClock g_system;
std::atomic<Clock*> g_clock{nullptr};

}  // namespace

Clock& SystemTime() {
    return g_system;
}

Clock& CurrentClock() {
    Clock* c = g_clock.load(std::memory_order_acquire);
    return c ? *c : g_system;
}

// Keeps only the pointer, so `clock` must outlive its use; null restores the system clock.
void SetClockForTests(Clock* clock) {
    g_clock.store(clock, std::memory_order_release);
    WakeClockWaiters();  // running waits switch to the new clock
}

}  // namespace os
