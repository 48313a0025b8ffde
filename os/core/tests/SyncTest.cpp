/*
 * Checks events, mutexes, threads, critical sections and the wait functions over them. Tests on
 * the ManualTime fixture replace the clock, so a timeout passes only when the test moves time
 * forward. They run the wait on a second thread and use the count of blocked waits to know when
 * that thread sleeps, before advancing the clock or setting the event. The other tests use zero or
 * infinite timeouts and so do not depend on elapsed time.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "oscore/Clock.h"
#include "oscore/Sync.h"

namespace {

// Installs a ManualClock for one test.
class ManualTime : public ::testing::Test {
protected:
    void SetUp() override { os::SetClockForTests(&clock); }
    // Runs before the fixture's members are destroyed, so the installed pointer never outlives the
    // clock.
    void TearDown() override { os::SetClockForTests(nullptr); }
    // Returns once a waiter has gone to sleep again after the last call: it has seen the clock's time.
    void UntilWaiterSlept() {
        while (os::WaitBlocksForTests() <= seen_) std::this_thread::yield();
        // Remembers the count, so the next call waits for a newer sleep and not the one already
        // seen.
        seen_ = os::WaitBlocksForTests();
    }
    // Starts from the current count, because earlier tests may already have raised it.
    uint64_t seen_ = os::WaitBlocksForTests();
    os::ManualClock clock;
};

TEST_F(ManualTime, WaitEndsWhenTheClockPassesItsDeadline) {
    os::Event event(true, false);
    const auto realStart = std::chrono::steady_clock::now();
    // launch::async forces a real thread. A deferred task would start only at get(), and
    // UntilWaiterSlept would spin forever.
    auto result = std::async(std::launch::async, [&] { return os::WaitForSingleObject(event, 5000); });
    UntilWaiterSlept();
    clock.Advance(4999);  // wakes the waiter, which finds its deadline not reached and waits on
    // Without this the last step could come before the waiter has looked at 4999, and the two
    // advances would act as one jump to 5000.
    UntilWaiterSlept();
    clock.Advance(1);
    EXPECT_EQ(result.get(), os::kWaitTimeout);
    EXPECT_LT(std::chrono::steady_clock::now() - realStart, std::chrono::seconds(4));  // no real waiting
}

TEST_F(ManualTime, AdvanceShortOfTheDeadlineDoesNotEndTheWait) {
    os::Event event(false, false);
    auto result = std::async(std::launch::async, [&] { return os::WaitForSingleObject(event, 1000); });
    UntilWaiterSlept();
    // One short of the 1000 timeout, so the waiter must sleep again and stay open to the signal.
    clock.Advance(999);
    UntilWaiterSlept();
    event.Set();
    EXPECT_EQ(result.get(), os::kWaitObject0);  // signalled, not timed out
    EXPECT_FALSE(event.IsSet());                // auto-reset: taken by the waiter
}

TEST_F(ManualTime, SleepAdvancesTheTestClock) {
    const uint64_t before = os::TickCount();
    // No other thread advances the clock here; Sleep moves it by the full 250 itself.
    os::Sleep(250);
    EXPECT_EQ(os::TickCount(), before + 250);
}

TEST_F(ManualTime, ZeroTimeoutPollsAndInfiniteWaitsForTheSignal) {
    os::Event event(true, false);
    EXPECT_EQ(os::WaitForSingleObject(event, 0), os::kWaitTimeout);
    auto result =
        std::async(std::launch::async, [&] { return os::WaitForSingleObject(event, os::kInfinite); });
    UntilWaiterSlept();
    // Far beyond any ordinary timeout, yet the waiter must go back to sleep, since an infinite
    // wait has no deadline.
    clock.Advance(100000000);
    UntilWaiterSlept();
    event.Set();
    EXPECT_EQ(result.get(), os::kWaitObject0);
    EXPECT_TRUE(event.IsSet());  // manual reset stays set
    EXPECT_EQ(os::WaitForSingleObject(event, 0), os::kWaitObject0);
    event.Reset();
    EXPECT_EQ(os::WaitForSingleObject(event, 0), os::kWaitTimeout);
}

TEST(Sync, AutoResetEventReleasesOneWaiterPerSet) {
    // Auto-reset and initially set: the first wait takes the signal, so the second finds none.
    os::Event event(false, true);
    EXPECT_EQ(os::WaitForSingleObject(event, 0), os::kWaitObject0);
    EXPECT_EQ(os::WaitForSingleObject(event, 0), os::kWaitTimeout);
}

TEST(Sync, WaitForAnyAndAll) {
    // a and b are manual-reset, c is auto-reset, which decides what stays set after a successful
    // wait.
    os::Event a(true, false), b(true, false), c(false, false);
    os::Waitable* list[] = {&a, &b, &c};
    EXPECT_EQ(os::WaitForMultipleObjects(list, false, 0), os::kWaitTimeout);
    b.Set();
    // The answer carries the index of the signalled object, and b is at 1.
    EXPECT_EQ(os::WaitForMultipleObjects(list, false, 0), os::kWaitObject0 + 1);
    EXPECT_EQ(os::WaitForMultipleObjects(list, true, 0), os::kWaitTimeout);
    a.Set();
    c.Set();
    EXPECT_EQ(os::WaitForMultipleObjects(list, true, 0), os::kWaitObject0);
    EXPECT_FALSE(c.IsSet());  // all taken together
    EXPECT_TRUE(a.IsSet());

    os::Waitable* twice[] = {&a, &a};
    // The same object listed twice is an error in a wait for all, even though a is set.
    EXPECT_EQ(os::WaitForMultipleObjects(twice, true, 0), os::kWaitFailed);
    os::Waitable* withNull[] = {&a, nullptr};
    EXPECT_EQ(os::WaitForMultipleObjects(withNull, false, 0), os::kWaitFailed);
    // An empty list is an error too, not a timeout.
    EXPECT_EQ(os::WaitForMultipleObjects({}, false, 0), os::kWaitFailed);
}

TEST(Sync, WaitForAllCoversManyThreads) {
    std::vector<std::unique_ptr<os::Thread>> threads;
    std::atomic<int> ran{0};
    // 100 is more than the 64 objects the Windows call accepts. i is captured by value because the
    // loop goes on changing it while the threads run.
    for (int i = 0; i < 100; ++i)
        threads.push_back(std::make_unique<os::Thread>([&ran, i] {
            ++ran;
            return static_cast<DWORD>(i);
        }));
    std::vector<os::Waitable*> list;
    for (auto& t : threads) list.push_back(t.get());
    EXPECT_EQ(os::WaitForMultipleObjects(list, true, os::kInfinite), os::kWaitObject0);
    EXPECT_EQ(ran.load(), 100);
    for (int i = 0; i < 100; ++i) {
        EXPECT_FALSE(threads[static_cast<size_t>(i)]->Running());
        EXPECT_EQ(threads[static_cast<size_t>(i)]->ExitCode(), static_cast<DWORD>(i));
    }
}

TEST(Sync, MutexIsOwnedAndRecursive) {
    // Created already owned by this thread. The wait below raises the hold to two, so two releases
    // are needed before another thread can take it.
    os::Mutex mutex(true);
    EXPECT_EQ(os::WaitForSingleObject(mutex, 0), os::kWaitObject0);  // the owner takes it again
    auto other = [&] {
        DWORD got = os::WaitForSingleObject(mutex, 0);
        // Gives the mutex back at once, so it is not left owned by a thread that is about to end.
        if (got == os::kWaitObject0) mutex.Release();
        return got;
    };
    EXPECT_EQ(std::async(std::launch::async, other).get(), os::kWaitTimeout);
    EXPECT_EQ(std::async(std::launch::async, [&] { return mutex.Release(); }).get(), false);  // not the owner
    EXPECT_TRUE(mutex.Release());
    EXPECT_EQ(std::async(std::launch::async, other).get(), os::kWaitTimeout);  // still held once
    EXPECT_TRUE(mutex.Release());
    // Nothing is held any more, so a further release is refused.
    EXPECT_FALSE(mutex.Release());
    EXPECT_EQ(std::async(std::launch::async, other).get(), os::kWaitObject0);
}

TEST(Sync, ThreadSignalsWhenItsBodyReturns) {
    os::Event go(true, false);
    os::Thread thread([&] {
        os::WaitForSingleObject(go, os::kInfinite);
        return DWORD{42};
    });
    // The body is still waiting for go, so this result does not depend on timing.
    EXPECT_EQ(thread.ExitCode(), os::kStillActive);
    EXPECT_EQ(os::WaitForSingleObject(thread, 0), os::kWaitTimeout);
    go.Set();
    EXPECT_EQ(os::WaitForSingleObject(thread, os::kInfinite), os::kWaitObject0);
    EXPECT_EQ(thread.ExitCode(), 42u);
}

TEST(Sync, CriticalSectionIsRecursive) {
    os::CriticalSection cs;
    os::CriticalSectionLock outer(cs);
    EXPECT_TRUE(cs.TryEnter());
    // Undoes only the TryEnter; outer still holds the section, which is why the other thread fails
    // below.
    cs.Leave();
    EXPECT_FALSE(std::async(std::launch::async, [&] { return cs.TryEnter(); }).get());
}

}  // namespace
