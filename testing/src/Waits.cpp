#include "wbtesting/Waits.h"

#include <thread>

namespace wbtesting {

namespace {

// The pause between two checks: the other side's turn on a busy processor. It also sets how fast a
// `meanwhile` that moves a ManualClock moves it: one step a millisecond, the same in every test.
constexpr std::chrono::milliseconds kCheckPace{1};

}  // namespace

bool WaitUntil(const std::function<bool()>& happened, std::chrono::milliseconds deadline) {
    return WaitUntil(happened, [] {}, deadline);
}

bool WaitUntil(const std::function<bool()>& happened, const std::function<void()>& meanwhile,
               std::chrono::milliseconds deadline) {
    const auto giveUp = std::chrono::steady_clock::now() + deadline;
    while (!happened()) {
        if (std::chrono::steady_clock::now() >= giveUp) return happened();
        meanwhile();
        std::this_thread::sleep_for(kCheckPace);
    }
    return true;
}

}  // namespace wbtesting
