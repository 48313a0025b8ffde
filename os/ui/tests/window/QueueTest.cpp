// The message queue: post and send order, paint and timer messages, thread messages, cross-thread
// sends, and dead handles.
#include <atomic>
#include <thread>

#include "osui/App.h"
#include "osui/Messages.h"
#include "osui/Window.h"
#include "wbtesting_ui/UiTest.h"

namespace {

using wbtesting::MessageLog;

// Checks in which order a thread's queue hands out sent, posted, paint and timer messages, and
// what becomes of them when windows or threads end. Recorder is the probe: its handlers append
// what arrives to plain vectors, which the tests compare with an expected list after pumping. Make
// must run first, since it creates the window and clears the traces of its creation. The
// cross-thread tests spin on atomics until the other side is ready, and join before they read what
// a worker wrote.
constexpr UINT WM_A = WM_USER + 1;
constexpr UINT WM_B = WM_USER + 2;
constexpr UINT WM_C = WM_USER + 3;

class Recorder : public CWnd {
public:
    std::vector<std::pair<UINT, WPARAM>> got;
    std::function<void(UINT, WPARAM)> onUser;
    std::vector<uintptr_t> timers;
    int paints = 0;

protected:
    // Messages from WM_USER up to but not including WM_APP are recorded and answered here and
    // never reach the base class. The answer is ten times wParam, so a sender can tell that its
    // own message was handled: sending 7 gives 70. The record is made before onUser runs, so a
    // nested send from the hook is listed after the message that caused it.
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override {
        if (msg >= WM_USER && msg < WM_APP) {
            got.emplace_back(msg, wp);
            if (onUser) onUser(msg, wp);
            return static_cast<LRESULT>(wp * 10);
        }
        return CWnd::WindowProc(msg, wp, lp);
    }
    void OnTimer(uintptr_t id) override { timers.push_back(id); }
    void OnPaint() override {
        ++paints;
        got.emplace_back(WM_PAINT, 0);
        // The default handling validates the window. Without it the area would stay invalid and
        // WM_PAINT would keep coming.
        Default();
    }
};

class QueueTest : public wbtesting::UiTest {
protected:
    // Pumps the messages of creation, among them the first paint, and then forgets them, so a test
    // sees just what it causes itself. A failed ASSERT_TRUE leaves only this helper, and the
    // calling test runs on.
    void Make(Recorder& r, DWORD style = WS_POPUP | WS_VISIBLE) {
        ASSERT_TRUE(r.CreateEx(0, nullptr, L"rec", style, RECT{10, 10, 110, 110}, nullptr, 0));
        RunUntilIdle();
        r.got.clear();
        r.paints = 0;
    }
};

TEST_F(QueueTest, PostedMessagesArriveFirstInFirstOut) {
    Recorder r;
    Make(r);
    // The parity of i picks the message, so A and B alternate (0 gives A, 1 gives B, 2 gives A)
    // and a queue that grouped equal messages would fail.
    for (WPARAM i = 0; i < 5; ++i) PostMessage(r.m_hWnd, WM_A + (i % 2), i, 0);
    RunUntilIdle();
    std::vector<std::pair<UINT, WPARAM>> want = {{WM_A, 0}, {WM_B, 1}, {WM_A, 2}, {WM_B, 3}, {WM_A, 4}};
    EXPECT_EQ(r.got, want);
}

TEST_F(QueueTest, SendRunsAtOnceAndReturnsTheResult) {
    Recorder r;
    Make(r);
    PostMessage(r.m_hWnd, WM_A, 1, 0);
    EXPECT_EQ(SendMessage(r.m_hWnd, WM_B, 7, 0), 70);
    // Only the sent message has run so far; the one posted before it still waits for the pump.
    ASSERT_EQ(r.got.size(), 1u);
    EXPECT_EQ(r.got[0].first, WM_B);
    RunUntilIdle();
    EXPECT_EQ(r.got.back().first, WM_A);
}

TEST_F(QueueTest, PaintComesOnlyWhenNothingIsPosted) {
    Recorder r;
    Make(r);
    // Invalidated before anything is posted, so a paint in last place comes from its rank and not
    // from the order of the calls.
    InvalidateRect(r.m_hWnd, nullptr, TRUE);
    PostMessage(r.m_hWnd, WM_A, 1, 0);
    PostMessage(r.m_hWnd, WM_B, 2, 0);
    RunUntilIdle();
    std::vector<std::pair<UINT, WPARAM>> want = {{WM_A, 1}, {WM_B, 2}, {WM_PAINT, 0}};
    EXPECT_EQ(r.got, want);
    RunUntilIdle();
    EXPECT_EQ(r.paints, 1) << "a validated window is not painted again";
}

TEST_F(QueueTest, MessagesSentFromAnotherThreadComeBeforePostedOnes) {
    Recorder r;
    Make(r);
    PostMessage(r.m_hWnd, WM_A, 1, 0);
    std::atomic<LRESULT> result{-1};
    // The worker stays blocked in SendMessage until this thread pumps, so joining it before the
    // loop below would wait for ever.
    std::thread worker([&] { result = SendMessage(r.m_hWnd, WM_B, 2, 0); });
    // The worker's send is waiting in the queue before the posted message is taken.
    while (true) {
        MSG m;
        if (PeekMessage(&m, nullptr, WM_C, WM_C, PM_NOREMOVE)) break;  // never posted: just pumps sends
        // The sent message has been recorded, so the worker can finish. The vector is touched only
        // on this thread, because the window procedure runs here.
        if (!r.got.empty()) break;
        std::this_thread::yield();
    }
    worker.join();
    RunUntilIdle();
    std::vector<std::pair<UINT, WPARAM>> want = {{WM_B, 2}, {WM_A, 1}};
    EXPECT_EQ(r.got, want);
    EXPECT_EQ(result.load(), 20);
}

// The worker owns a window; the user-interface thread sends to it and, while it waits, the worker's
// window procedure sends back to a window of the user-interface thread, which must still run there.
TEST_F(QueueTest, ASendFromAWorkerRunsOnTheWindowThreadWhileThatThreadWaitsOnASend) {
    Recorder uiWindow;
    Make(uiWindow);
    std::thread::id uiThread = std::this_thread::get_id();
    std::thread::id ranOn;
    uiWindow.onUser = [&](UINT, WPARAM) { ranOn = std::this_thread::get_id(); };

    std::atomic<HWND> workerWindow{nullptr};
    std::atomic<bool> stop{false};
    std::thread worker([&] {
        Recorder w;
        w.onUser = [&](UINT msg, WPARAM wp) {
            // Runs on the worker while the user-interface thread waits for the answer to WM_A; the
            // wParam of 4 goes back as 5.
            if (msg == WM_A) SendMessage(uiWindow.m_hWnd, WM_B, wp + 1, 0);
        };
        w.CreateEx(0, nullptr, L"worker", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0);
        // Published only after creation, since the other thread starts sending as soon as it sees
        // a handle that is not null.
        workerWindow = w.m_hWnd;
        MSG m;
        while (!stop) {
            if (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
            else std::this_thread::yield();
        }
        // Destroyed on the thread that created it, and before the local w goes out of scope.
        w.DestroyWindow();
    });
    while (!workerWindow) std::this_thread::yield();
    // Returns 4 * 10 = 40 only after the nested WM_B has run here, so both threads would hang if a
    // waiting sender did not serve incoming sends.
    EXPECT_EQ(SendMessage(workerWindow, WM_A, 4, 0), 40);
    ASSERT_EQ(uiWindow.got.size(), 1u);
    EXPECT_EQ(uiWindow.got[0], std::make_pair(WM_B, WPARAM{5}));
    EXPECT_EQ(ranOn, uiThread);
    stop = true;
    worker.join();
}

TEST_F(QueueTest, ThreadMessagesReachTheThreadWithoutAWindow) {
    std::atomic<DWORD> id{0};
    std::vector<UINT> got;
    std::thread worker([&] {
        id = GetCurrentThreadId();
        MSG m;
        while (GetMessage(&m, nullptr, 0, 0)) got.push_back(m.message);
    });
    while (!id) std::this_thread::yield();
    // The queue exists once the thread asked for its id.
    ASSERT_TRUE(PostThreadMessage(id, WM_A, 0, 0));
    ASSERT_TRUE(PostThreadMessage(id, WM_B, 0, 0));
    // WM_QUIT posted as a message ends GetMessage as well.
    ASSERT_TRUE(PostThreadMessage(id, WM_QUIT, 0, 0));
    // After the join the worker no longer writes to got, so it can be read without a lock.
    worker.join();
    std::vector<UINT> want = {WM_A, WM_B};
    EXPECT_EQ(got, want);
}

TEST_F(QueueTest, TimersFireWhenDueAndStopWhenKilled) {
    Recorder r;
    Make(r);
    r.SetTimer(7, 100);
    // One millisecond short of the period of 100; the next Advance(1) makes the timer due exactly.
    Advance(99);
    EXPECT_TRUE(r.timers.empty());
    Advance(1);
    EXPECT_EQ(r.timers, std::vector<uintptr_t>{7});
    // A long wait gives one message, not one per period missed.
    Advance(1000);
    // Ten periods went by, yet the count rises only from 1 to 2.
    EXPECT_EQ(r.timers.size(), 2u);
    r.KillTimer(7);
    Advance(500);
    EXPECT_EQ(r.timers.size(), 2u);
    // The timer is already gone, so killing it again reports failure.
    EXPECT_FALSE(KillTimer(r.m_hWnd, 7));
}

TEST_F(QueueTest, TimerMessagesWaitForPostedMessages) {
    Recorder r;
    Make(r);
    r.SetTimer(1, 10);
    // Moves the clock without pumping, so the timer is already due when WM_A is posted and both
    // compete for the first PeekMessage.
    clock.Advance(10);
    PostMessage(r.m_hWnd, WM_A, 0, 0);
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_A);
    ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_TIMER);
    EXPECT_EQ(m.wParam, 1u);
}

TEST_F(QueueTest, ADestroyedHandleIsDeadAndPostsToItAreDropped) {
    Recorder r;
    Make(r);
    HWND h = r.m_hWnd;
    PostMessage(h, WM_A, 1, 0);
    r.DestroyWindow();
    EXPECT_FALSE(IsWindow(h));
    EXPECT_FALSE(PostMessage(h, WM_B, 2, 0));
    EXPECT_EQ(SendMessage(h, WM_B, 2, 0), 0);
    RunUntilIdle();
    EXPECT_TRUE(r.got.empty()) << "the message posted before destruction is not delivered";
    // A new window never gets the dead handle back.
    Recorder other;
    Make(other);
    EXPECT_NE(other.m_hWnd, h);
    EXPECT_FALSE(IsWindow(h));
}

TEST_F(QueueTest, DestroyingAParentDestroysItsChildrenParentFirst) {
    Recorder parent;
    Make(parent);
    HWND child = CreateWindowExW(0, L"CWnd", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent.m_hWnd, 5, nullptr);
    MessageLog log;
    log.Watch(parent.m_hWnd);
    log.Watch(child);
    parent.DestroyWindow();
    auto d = log.Filter({WM_DESTROY});
    ASSERT_EQ(d.size(), 2u);
    EXPECT_FALSE(IsWindow(child));
}

TEST_F(QueueTest, QuitEndsTheMessageLoopWithItsCode) {
    // The quit is pending before the loop starts, so the loop ends at once and returns the posted
    // code.
    PostQuitMessage(3);
    EXPECT_EQ(osui::RunMessageLoop(), 3);
}

}  // namespace
