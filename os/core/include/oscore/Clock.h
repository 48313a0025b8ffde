#pragma once
// The injectable clock: every wait, timeout and animation step takes its time from here, so tests run
// without sleeping.
#include <atomic>
#include <cstdint>

#include "oscore/Export.h"

namespace os {

class Clock {
public:
    virtual ~Clock() = default;
    virtual uint64_t NowMs() = 0;           // monotonic milliseconds
    virtual void SleepMs(uint32_t ms) = 0;  // a test clock advances instead of sleeping
    // True when NowMs follows the real monotonic time, so a wait may block for the real time left.
    // Any other clock must call WakeClockWaiters() whenever it moves.
    virtual bool IsRealTime() const { return false; }
};

WB_EXPORT Clock& CurrentClock();
// The real monotonic clock whatever a test installed: for handovers between our own threads, which a
// test clock must not time out while the other thread has simply not run yet.
WB_EXPORT Clock& SystemTime();
WB_EXPORT void SetClockForTests(Clock* clock);  // null: back to the system clock
inline uint64_t TickCount() {
    return CurrentClock().NowMs();
}

// Makes every wait with a deadline look at the clock again (Sync.h). A test clock calls it when it moves.
WB_EXPORT void WakeClockWaiters();

// A clock that only moves when told; SleepMs advances it. Waits whose deadline it passes end.
class ManualClock final : public Clock {
public:
    uint64_t NowMs() override { return now_; }
    void SleepMs(uint32_t ms) override { Advance(ms); }
    void Advance(uint64_t ms) {
        now_ += ms;
        WakeClockWaiters();
    }

private:
    std::atomic<uint64_t> now_{1000};
};

}  // namespace os
