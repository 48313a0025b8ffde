#pragma once
// The state of every waitable object (events, mutexes, threads, processes) is guarded by one lock,
// and every change wakes all waiters, who check again. Waits are few and short-lived in this suite, so
// one lock keeps multi-object waits and clock wake-ups simple and free of lost wake-ups.
#include <condition_variable>
#include <mutex>

namespace os::detail {

std::mutex& WaitLock();
// Call with WaitLock() held (or just after changing state under it).
void WakeWaiters();
std::condition_variable& WaitSignal();

}  // namespace os::detail
