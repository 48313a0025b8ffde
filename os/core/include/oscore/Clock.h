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
    virtual uint64_t NowMs() = 0;          // monotonic milliseconds
    virtual void SleepMs(uint32_t ms) = 0;  // a test clock advances instead of sleeping
};

WB_EXPORT Clock& CurrentClock();
WB_EXPORT void SetClockForTests(Clock* clock);  // null: back to the system clock
inline uint64_t TickCount() { return CurrentClock().NowMs(); }

// A clock that only moves when told; SleepMs advances it.
class ManualClock final : public Clock {
public:
    uint64_t NowMs() override { return now_; }
    void SleepMs(uint32_t ms) override { now_ += ms; }
    void Advance(uint64_t ms) { now_ += ms; }

private:
    std::atomic<uint64_t> now_{1000};
};

}  // namespace os
