#include "oscore/Sync.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "WaitDomain.h"
#include "oscore/Clock.h"

namespace os {

namespace detail {

std::mutex& WaitLock() {
    static std::mutex lock;
    return lock;
}

std::condition_variable& WaitSignal() {
    static std::condition_variable signal;
    return signal;
}

void WakeWaiters() {
    WaitSignal().notify_all();
}

}  // namespace detail

namespace {
uint64_t g_blocks = 0;  // guarded by the wait lock
}

void WakeClockWaiters() {
    std::lock_guard lock(detail::WaitLock());
    detail::WakeWaiters();
}

struct WaitAccess {
    static bool Ready(const Waitable& w, std::thread::id t) { return w.ReadyFor(t); }
    static void Take(Waitable& w, std::thread::id t) { w.TakeFor(t); }
};

Waitable::~Waitable() = default;

namespace {

// One pass over the objects with the lock held: the result when the wait is over, else nothing.
bool TryTake(std::span<Waitable* const> objects, bool waitAll, std::thread::id self, DWORD& result) {
    if (waitAll) {
        for (Waitable* w : objects)
            if (!WaitAccess::Ready(*w, self)) return false;
        for (Waitable* w : objects) WaitAccess::Take(*w, self);
        result = kWaitObject0;
        return true;
    }
    for (size_t i = 0; i < objects.size(); ++i) {
        if (WaitAccess::Ready(*objects[i], self)) {
            WaitAccess::Take(*objects[i], self);
            result = kWaitObject0 + static_cast<DWORD>(i);
            return true;
        }
    }
    return false;
}

}  // namespace

DWORD WaitForMultipleObjects(std::span<Waitable* const> objects, bool waitAll, DWORD timeoutMs) {
    if (objects.empty()) return kWaitFailed;
    for (size_t i = 0; i < objects.size(); ++i) {
        if (!objects[i]) return kWaitFailed;
        if (waitAll && std::find(objects.begin(), objects.begin() + static_cast<long>(i), objects[i]) !=
                           objects.begin() + static_cast<long>(i))
            return kWaitFailed;
    }
    const std::thread::id self = std::this_thread::get_id();
    std::unique_lock lock(detail::WaitLock());
    const uint64_t deadline = CurrentClock().NowMs() + timeoutMs;
    for (;;) {
        DWORD result = kWaitFailed;
        if (TryTake(objects, waitAll, self, result)) return result;
        if (timeoutMs == 0) return kWaitTimeout;
        Clock& clock = CurrentClock();
        const uint64_t now = clock.NowMs();
        if (timeoutMs != kInfinite && now >= deadline) return kWaitTimeout;
        ++g_blocks;
        if (timeoutMs != kInfinite && clock.IsRealTime())
            detail::WaitSignal().wait_for(lock, std::chrono::milliseconds(deadline - now));
        else
            detail::WaitSignal().wait(lock);  // a state change or a move of the test clock wakes us
    }
}

DWORD WaitForSingleObject(Waitable& object, DWORD timeoutMs) {
    Waitable* one[] = {&object};
    return WaitForMultipleObjects(one, false, timeoutMs);
}

void Sleep(DWORD ms) {
    CurrentClock().SleepMs(ms);
}

uint64_t WaitBlocksForTests() {
    std::lock_guard lock(detail::WaitLock());
    return g_blocks;
}

// ---- events ----

Event::Event(bool manualReset, bool initiallySet) : manual_(manualReset), set_(initiallySet) {}

void Event::Set() {
    std::lock_guard lock(detail::WaitLock());
    set_ = true;
    detail::WakeWaiters();
}

void Event::Reset() {
    std::lock_guard lock(detail::WaitLock());
    set_ = false;
}

bool Event::IsSet() const {
    std::lock_guard lock(detail::WaitLock());
    return set_;
}

bool Event::ReadyFor(std::thread::id) const {
    return set_;
}

void Event::TakeFor(std::thread::id) {
    if (!manual_) set_ = false;
}

// ---- mutexes ----

Mutex::Mutex(bool initiallyOwned) {
    if (initiallyOwned) {
        owner_ = std::this_thread::get_id();
        count_ = 1;
    }
}

bool Mutex::Release() {
    std::lock_guard lock(detail::WaitLock());
    if (count_ == 0 || owner_ != std::this_thread::get_id()) return false;
    if (--count_ == 0) {
        owner_ = {};
        detail::WakeWaiters();
    }
    return true;
}

bool Mutex::ReadyFor(std::thread::id thread) const {
    return count_ == 0 || owner_ == thread;
}

void Mutex::TakeFor(std::thread::id thread) {
    owner_ = thread;
    ++count_;
}

// ---- threads ----

struct Thread::State {
    bool finished = false;  // guarded by the wait lock
    DWORD exitCode = kStillActive;
};

Thread::Thread(std::function<DWORD()> body) : state_(std::make_shared<State>()) {
    thread_ = std::thread([state = state_, body = std::move(body)] {
        const DWORD code = body ? body() : 0;
        std::lock_guard lock(detail::WaitLock());
        state->exitCode = code;
        state->finished = true;
        detail::WakeWaiters();
    });
}

Thread::~Thread() {
    if (!thread_.joinable()) return;
    if (thread_.get_id() == std::this_thread::get_id() || Running())
        thread_.detach();
    else
        thread_.join();
}

DWORD Thread::ExitCode() const {
    std::lock_guard lock(detail::WaitLock());
    return state_->exitCode;
}

bool Thread::Running() const {
    std::lock_guard lock(detail::WaitLock());
    return !state_->finished;
}

std::thread::id Thread::Id() const {
    return thread_.get_id();
}

bool Thread::ReadyFor(std::thread::id) const {
    return state_->finished;
}

}  // namespace os
