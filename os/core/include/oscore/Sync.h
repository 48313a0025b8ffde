#pragma once
// Threads, events, mutexes, critical sections and waits. Every timeout takes its time from the
// injectable clock (Clock.h): under a ManualClock a wait ends when the clock passes its deadline.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <thread>

#include "oscore/Export.h"
#include "oscore/WinTypes.h"

namespace os {

inline constexpr DWORD kInfinite = 0xFFFFFFFF;
inline constexpr DWORD kWaitObject0 = 0;
inline constexpr DWORD kWaitTimeout = 258;
inline constexpr DWORD kWaitFailed = 0xFFFFFFFF;
inline constexpr DWORD kStillActive = 259;

// Something a thread can wait for. The state of every waitable lives under one lock (see Sync.cpp).
class WB_EXPORT Waitable {
public:
    virtual ~Waitable();
    Waitable(const Waitable&) = delete;
    Waitable& operator=(const Waitable&) = delete;

protected:
    Waitable() = default;

private:
    friend struct WaitAccess;
    // Called with the wait lock held: can the calling thread take it now; take it.
    virtual bool ReadyFor(std::thread::id thread) const = 0;
    virtual void TakeFor(std::thread::id) {}
};

// kWaitObject0 when signalled (and taken: an auto-reset event is reset, a mutex owned), kWaitTimeout.
WB_EXPORT DWORD WaitForSingleObject(Waitable& object, DWORD timeoutMs);
// Any: kWaitObject0 + index of the first signalled object. All: kWaitObject0 once every object is
// signalled at the same moment (all are taken together). kWaitFailed for an empty list, a null entry,
// or an object listed twice when waiting for all.
WB_EXPORT DWORD WaitForMultipleObjects(std::span<Waitable* const> objects, bool waitAll, DWORD timeoutMs);
// Sleeps on the injectable clock (a ManualClock advances instead).
WB_EXPORT void Sleep(DWORD ms);
// How many times, since the start, a waiting thread has looked at its objects and the clock and gone to
// sleep: lets a test advance a ManualClock only once the waiter it means has seen the previous time.
WB_EXPORT uint64_t WaitBlocksForTests();

class WB_EXPORT Event final : public Waitable {
public:
    Event(bool manualReset, bool initiallySet);
    void Set();
    void Reset();
    bool IsSet() const;

private:
    bool ReadyFor(std::thread::id) const override;
    void TakeFor(std::thread::id) override;
    const bool manual_;
    bool set_;
};

// A waitable mutex owned by one thread at a time; the owner may take it again (counted).
class WB_EXPORT Mutex final : public Waitable {
public:
    explicit Mutex(bool initiallyOwned = false);
    bool Release();  // false when the calling thread does not own it

private:
    bool ReadyFor(std::thread::id thread) const override;
    void TakeFor(std::thread::id thread) override;
    std::thread::id owner_;
    unsigned count_ = 0;
};

// A recursive lock without timeouts, for short sections of code.
class WB_EXPORT CriticalSection {
public:
    void Enter() { mutex_.lock(); }
    bool TryEnter() { return mutex_.try_lock(); }
    void Leave() { mutex_.unlock(); }

private:
    std::recursive_mutex mutex_;
};

class CriticalSectionLock {
public:
    explicit CriticalSectionLock(CriticalSection& cs) : cs_(cs) { cs_.Enter(); }
    ~CriticalSectionLock() { cs_.Leave(); }
    CriticalSectionLock(const CriticalSectionLock&) = delete;
    CriticalSectionLock& operator=(const CriticalSectionLock&) = delete;

private:
    CriticalSection& cs_;
};

// A thread running `body`; signalled once the body returned. Destroying the object does not stop the
// thread: a finished thread is joined, a running one is left to finish on its own.
class WB_EXPORT Thread final : public Waitable {
public:
    explicit Thread(std::function<DWORD()> body);
    ~Thread() override;
    DWORD ExitCode() const;  // kStillActive while it runs
    bool Running() const;
    std::thread::id Id() const;

private:
    struct State;
    bool ReadyFor(std::thread::id) const override;
    std::shared_ptr<State> state_;
    std::thread thread_;
};

}  // namespace os
