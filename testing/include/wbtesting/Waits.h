#pragma once
// Waiting in a test for what another thread, process, timer or simulated device does. The event comes
// when it comes (later on a loaded machine, much later under the sanitizers), so a test waits for the
// event itself; the deadline only turns an event that never comes into a failure instead of a hang.
// A fixed sleep followed by a check is never a wait: it is a guess at how fast the machine is.
#include <chrono>
#include <functional>

namespace wbtesting {

// How long a test waits for an event before it gives up: far beyond what any event takes on a loaded
// machine with several sanitizer builds side by side.
inline constexpr std::chrono::milliseconds kEventDeadline{60'000};

// Checks `happened` until it holds or the deadline has passed; true when it held. The deadline is real
// time, whatever clock the test installed: a ManualClock moves only when the test moves it.
bool WaitUntil(const std::function<bool()>& happened, std::chrono::milliseconds deadline = kEventDeadline);

// The same, running `meanwhile` between the checks: moving a ManualClock on so that the waits of the
// code under test end, pumping this thread's messages, touching a simulated device again.
bool WaitUntil(const std::function<bool()>& happened, const std::function<void()>& meanwhile,
               std::chrono::milliseconds deadline = kEventDeadline);

}  // namespace wbtesting
