// The message queue of each thread: sent messages first, then posted (first in first out), then the
// quit request, then paint and timer messages made only when nothing else is waiting.
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <map>

#include "Internal.h"
#include "oscore/Clock.h"

namespace osui::detail {
namespace {

// Guards g_queues alone; the contents of a queue are guarded by that queue's own lock.
std::mutex g_queuesLock;
// Weak pointers, so the registry does not keep the queue of a finished thread alive; QueueOf then
// gives null.
std::map<DWORD, std::weak_ptr<ThreadQueue>> g_queues;
std::atomic<DWORD> g_nextThreadId{1};

// Holds the calling thread's queue; at thread exit, answers pending sends and forgets the queue.
struct QueueHolder {
    std::shared_ptr<ThreadQueue> queue;
    ~QueueHolder() {
        if (!queue) return;
        // Done while the queue is still registered, so messages sent during the teardown can still
        // find this thread.
        for (const WindowPtr& w : WindowsOfThread(queue->id)) DestroyWindow(w->handle);
        {
            std::lock_guard lock(g_queuesLock);
            g_queues.erase(queue->id);
        }
        std::deque<std::shared_ptr<SentItem>> pending;
        {
            std::lock_guard lock(queue->m);
            // Swapped out first, so that the senders' locks below are taken without holding this
            // queue's own lock.
            pending.swap(queue->sent);
        }
        for (auto& item : pending) {
            std::lock_guard lock(item->sender->m);
            // The result keeps its initial 0, so the sender's SendMessage returns 0 instead of
            // waiting for a thread that has ended.
            item->done = true;
            item->sender->cv.notify_all();
        }
    }
};
thread_local QueueHolder t_queue;

bool Matches(const MSG& m, HWND filter, UINT lo, UINT hi) {
    // A window filter also lets through messages for the descendants of that window.
    if (filter && m.hwnd != filter && !IsChild(filter, m.hwnd)) return false;
    if (lo == 0 && hi == 0) return true;
    return m.message >= lo && m.message <= hi;
}

MSG MakeMsg(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The time is cut to 32 bits, so it wraps after about 49.7 days of clock time; compare times
    // by unsigned difference.
    MSG m{hwnd, msg, wParam, lParam, static_cast<DWORD>(NowMs()), {}};
    GetCursorPos(&m.pt);
    return m;
}

bool PostTo(ThreadQueue& q, const MSG& m) {
    {
        std::lock_guard lock(q.m);
        q.posted.push_back(m);
    }
    // Woken after the lock is released, so the receiving thread does not wake up only to wait for
    // it.
    q.Wake();
    return true;
}

// Runs one message sent from another thread and wakes its sender.
void HandleSent(ThreadQueue& q, const std::shared_ptr<SentItem>& item) {
    // The window may have gone since the message was sent. The item is still completed, with
    // result 0, or its sender would wait for ever.
    WindowPtr w = Find(item->hwnd);
    // A counter, not a flag: a handler that itself calls SendMessage can run another incoming
    // message while it waits.
    ++q.inSend;
    if (w) CallWndProcHooks(w->handle, item->msg, item->wParam, item->lParam, true);
    LRESULT r = w ? CallProc(w, item->msg, item->wParam, item->lParam) : 0;
    --q.inSend;
    // The sender's queue outlives this use, because SendMessage does not return before it sees
    // `done` under this same lock.
    std::lock_guard lock(item->sender->m);
    item->result = r;
    item->done = true;
    item->sender->cv.notify_all();
}

bool HandleOneSent(ThreadQueue& q) {
    std::shared_ptr<SentItem> item;
    {
        std::lock_guard lock(q.m);
        if (q.sent.empty()) return false;
        item = q.sent.front();
        q.sent.pop_front();
    }
    // Run without q.m held, since the window procedure may post or send and so need that lock
    // again.
    HandleSent(q, item);
    return true;
}

void HandleAllSent(ThreadQueue& q) {
    while (HandleOneSent(q)) {
    }
}

// The first window of this thread (parents before children) that needs painting.
HWND FindPaintTarget(DWORD thread, HWND filter) {
    std::lock_guard lock(TableLock());
    std::function<HWND(HWND)> visit = [&](HWND h) -> HWND {
        WindowPtr w = Find(h);
        // A hidden window also hides its children from the search, whatever their own style says.
        if (!w || !(w->style & WS_VISIBLE)) return nullptr;
        // The thread is tested per window and the walk goes on below windows of other threads, so
        // a child of this thread is found under a foreign parent.
        if (w->thread == thread && !w->update.isEmpty() && (!filter || filter == h || ::IsChild(filter, h))) return h;
        for (HWND c : w->children)
            if (HWND found = visit(c)) return found;
        return nullptr;
    };
    for (HWND top : TopLevelsFrontFirst())
        if (HWND found = visit(top)) return found;
    return nullptr;
}

// The due timer of this thread with the earliest due time; it is rescheduled when `take` is set.
bool FindDueTimer(DWORD thread, HWND filter, bool take, MSG& out) {
    uint64_t now = NowMs();
    std::lock_guard lock(TableLock());
    WindowPtr best;
    // Points into a window's timer list, so it holds only while the table lock does; SetTimer may
    // grow that list.
    Timer* bestTimer = nullptr;
    for (const WindowPtr& w : WindowsOfThread(thread)) {
        if (filter && w->handle != filter) continue;
        for (Timer& t : w->timers)
            if (t.due <= now && (!bestTimer || t.due < bestTimer->due)) {
                best = w;
                bestTimer = &t;
            }
    }
    if (!bestTimer) return false;
    // Windows of this class carry the thread timers made by SetTimer(nullptr, ...), whose messages
    // are given with a null window.
    bool threadTimer = best->klass && best->klass->name == L"Message";
    out = MakeMsg(threadTimer ? nullptr : best->handle, WM_TIMER, bestTimer->id,
                  reinterpret_cast<LPARAM>(bestTimer->proc));
    // Counted from now, not from the old due time, so missed periods are not made up: a 100 ms
    // timer due at 1000 and taken at 1350 gives one message and is next due at 1450.
    if (take) bestTimer->due = now + std::max<UINT>(bestTimer->periodMs, 1);
    return true;
}

uint64_t NextTimerDue(DWORD thread) {
    uint64_t next = UINT64_MAX;
    std::lock_guard lock(TableLock());
    for (const WindowPtr& w : WindowsOfThread(thread))
        for (const Timer& t : w->timers) next = std::min(next, t.due);
    // UINT64_MAX here means nothing is scheduled, which NextMessage turns into a wait without a
    // timeout.
    return std::min(next, NextHoverDue(thread));
}

void PumpToolkit(ThreadQueue& q) {
    if (q.ui && QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Finds the next message. With `wait`, blocks until one is available.
bool NextMessage(MSG& out, HWND filter, UINT lo, UINT hi, bool remove, bool wait) {
    ThreadQueue& q = CurrentQueue();
    for (;;) {
        HandleAllSent(q);
        PumpToolkit(q);
        // Toolkit events may take a while or cause new sends; these are answered before the posted
        // messages are looked at.
        HandleAllSent(q);
        {
            std::lock_guard lock(q.m);
            auto it = std::find_if(q.posted.begin(), q.posted.end(),
                                   [&](const MSG& m) { return Matches(m, filter, lo, hi); });
            if (it != q.posted.end()) {
                out = *it;
                if (remove) q.posted.erase(it);
                // Read by GetMessageTime and GetMessagePos; set for a message that is merely
                // peeked at, too.
                q.last = out;
                return true;
            }
            // Quit waits behind the matching posted messages and is held back while a window
            // filter is given; the message range does not hold it back.
            if (q.quit && !filter) {
                out = MakeMsg(nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0);
                // Quit is a flag, not a queue entry: two PostQuitMessage calls before it is taken
                // give one WM_QUIT, with the later code.
                if (remove) q.quit = false;
                return true;
            }
        }
        if (PostDueHover(q.id)) continue;
        if ((lo == 0 && hi == 0) || (WM_PAINT >= lo && WM_PAINT <= hi))
            if (HWND h = FindPaintTarget(q.id, filter)) {
                // Made afresh at each call and not stored, so `remove` has no effect: it comes
                // back until the window's update region is empty.
                out = MakeMsg(h, WM_PAINT, 0, 0);
                q.last = out;
                return true;
            }
        if ((lo == 0 && hi == 0) || (WM_TIMER >= lo && WM_TIMER <= hi))
            if (FindDueTimer(q.id, filter, remove, out)) {
                q.last = out;
                return true;
            }
        if (!wait) return false;
        uint64_t due = NextTimerDue(q.id);
        uint64_t now = NowMs();
        // With a timer due at 1500 and the time at 1200 the wait is 300 ms; an overdue timer gives
        // 0, and no timer gives -1 for no timeout.
        int64_t waitMs = due == UINT64_MAX ? -1 : static_cast<int64_t>(due > now ? due - now : 0);
        if (q.ui && QCoreApplication::instance()) {
            QTimer wake;
            if (waitMs >= 0) {
                wake.setSingleShot(true);
                // Capped at 2^30 ms, about 12 days, to fit QTimer's int. Waking early does no
                // harm, as the loop works out the wait again.
                wake.start(static_cast<int>(std::min<int64_t>(waitMs, 1 << 30)));
            }
            {
                // Checked again right before sleeping, for messages that came in since the search.
                // A later one ends the sleep through Wake and WakeUiLoop.
                std::lock_guard lock(q.m);
                if (!q.posted.empty() || !q.sent.empty() || q.quit) continue;
            }
            QAbstractEventDispatcher::instance()->processEvents(QEventLoop::WaitForMoreEvents);
        } else {
            std::unique_lock lock(q.m);
            auto ready = [&] { return !q.posted.empty() || !q.sent.empty() || q.quit; };
            if (waitMs < 0)
                q.cv.wait(lock, ready);
            else
                q.cv.wait_for(lock, std::chrono::milliseconds(waitMs), ready);
        }
    }
}

}  // namespace

uint64_t NowMs() { return os::CurrentClock().NowMs(); }

void ThreadQueue::Wake() {
    // Two sleepers are possible: the condition variable wakes a thread waiting in SendMessage or
    // in a plain wait, the dispatcher wakes the user-interface thread asleep in the toolkit.
    cv.notify_all();
    if (ui) WakeUiLoop();
}

ThreadQueue& CurrentQueue() {
    if (!t_queue.queue) {
        auto q = std::make_shared<ThreadQueue>();
        q->id = g_nextThreadId++;
        // Decided once, at the thread's first use of its queue, so the application object must
        // exist before the user-interface thread gets here.
        q->ui = QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
        std::lock_guard lock(g_queuesLock);
        g_queues[q->id] = q;
        t_queue.queue = q;
    }
    return *t_queue.queue;
}

// The shared pointer returned keeps the queue alive for the caller even if its thread ends
// meanwhile.
std::shared_ptr<ThreadQueue> QueueOf(DWORD thread) {
    std::lock_guard lock(g_queuesLock);
    auto it = g_queues.find(thread);
    return it == g_queues.end() ? nullptr : it->second.lock();
}

void WakeUiLoop() {
    if (auto* app = QCoreApplication::instance())
        if (auto* d = QAbstractEventDispatcher::instance(app->thread())) d->wakeUp();
}

void PostInput(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, POINT screen) {
    WindowPtr w = Find(hwnd);
    if (!w) return;
    auto q = QueueOf(w->thread);
    if (!q) return;
    PostTo(*q, MSG{hwnd, msg, wParam, lParam, static_cast<DWORD>(NowMs()), screen});
}

void PurgeWindow(HWND hwnd, DWORD thread) {
    auto q = QueueOf(thread);
    if (!q) return;
    std::lock_guard lock(q->m);
    // Sent messages are left in place: HandleSent no longer finds the window and answers them with
    // 0.
    std::erase_if(q->posted, [&](const MSG& m) { return m.hwnd == hwnd; });
}

LRESULT CallProc(const WindowPtr& w, UINT msg, WPARAM wParam, LPARAM lParam) {
    WNDPROC proc;
    {
        std::lock_guard lock(TableLock());
        // Read under the table lock but called outside it, so the procedure may itself use windows
        // freely.
        proc = w->proc;
    }
    return proc ? proc(w->handle, msg, wParam, lParam) : DefWindowProc(w->handle, msg, wParam, lParam);
}

}  // namespace osui::detail

using namespace osui::detail;

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!hwnd) return PostTo(CurrentQueue(), MakeMsg(nullptr, msg, wParam, lParam));
    WindowPtr w = Find(hwnd);
    if (!w || w->destroying) return FALSE;
    auto q = QueueOf(w->thread);
    return q && PostTo(*q, MakeMsg(hwnd, msg, wParam, lParam)) ? TRUE : FALSE;
}

BOOL PostThreadMessage(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto q = QueueOf(threadId);
    return q && PostTo(*q, MakeMsg(nullptr, msg, wParam, lParam)) ? TRUE : FALSE;
}

void PostQuitMessage(int exitCode) {
    ThreadQueue& q = CurrentQueue();
    {
        std::lock_guard lock(q.m);
        q.quit = true;
        q.quitCode = exitCode;
    }
    q.Wake();
}

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    WindowPtr w = Find(hwnd);
    if (!w) return 0;
    ThreadQueue& self = CurrentQueue();
    if (w->thread == self.id) {
        CallWndProcHooks(hwnd, msg, wParam, lParam, false);
        // Within one thread a send is a plain call; queued, it would wait for the very thread that
        // has to answer it.
        return CallProc(w, msg, wParam, lParam);
    }
    auto target = QueueOf(w->thread);
    if (!target) return 0;
    auto item = std::make_shared<SentItem>(SentItem{hwnd, msg, wParam, lParam, 0, false, &self});
    {
        std::lock_guard lock(target->m);
        target->sent.push_back(item);
    }
    target->Wake();
    // While waiting, messages sent to this thread's own windows still run, so two threads sending to
    // each other do not block each other.
    for (;;) {
        std::shared_ptr<SentItem> incoming;
        {
            std::unique_lock lock(self.m);
            // One condition variable serves both events: HandleSent signals the sender's queue
            // when the item is done, and Wake signals it for an incoming send.
            self.cv.wait(lock, [&] { return item->done || !self.sent.empty(); });
            if (item->done) return item->result;
            incoming = self.sent.front();
            self.sent.pop_front();
        }
        HandleSent(self, incoming);
    }
}

BOOL InSendMessage() { return CurrentQueue().inSend > 0 ? TRUE : FALSE; }

BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    NextMessage(*msg, hwnd, filterMin, filterMax, true, true);
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
    return NextMessage(*msg, hwnd, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0, false) ? TRUE : FALSE;
}

BOOL WaitMessage() {
    MSG m;
    // Leaves the message in the queue, for the next GetMessage to fetch.
    NextMessage(m, nullptr, 0, 0, false, true);
    return TRUE;
}

BOOL TranslateMessage(const MSG*) {
    // Characters are delivered as WM_CHAR by the input layer itself; nothing to translate.
    return FALSE;
}

namespace {
thread_local const MSG* t_dispatching = nullptr;
}

LRESULT DispatchMessage(const MSG* msg) {
    if (msg->message == WM_TIMER && msg->lParam) {
        // A timer with a callback bypasses the window procedure, so it works for thread timers
        // with no window.
        reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
        return 0;
    }
    WindowPtr w = Find(msg->hwnd);
    if (!w) return 0;
    // Either router may consume the message, in which case the window procedure does not see it.
    if (RouteNonClient(*msg) || RouteSizeMove(*msg)) return 0;
    if (msg->message == WM_PAINT) PaintFrameIfDirty(msg->hwnd);
    // Saved and restored because a handler can run a message loop of its own, which dispatches
    // inside this call.
    const MSG* outer = t_dispatching;
    t_dispatching = msg;
    LRESULT r = CallProc(w, msg->message, msg->wParam, msg->lParam);
    t_dispatching = outer;
    // A paint handler that did not validate would be asked again at once; validate for it.
    if (msg->message == WM_PAINT) ValidateRect(msg->hwnd, nullptr);
    return r;
}

DWORD GetCurrentThreadId() { return CurrentQueue().id; }
DWORD GetMessageTime() { return CurrentQueue().last.time; }
DWORD GetMessagePos() {
    const POINT& p = CurrentQueue().last.pt;
    // Each coordinate keeps its low 16 bits: y = -5 is stored as 0xFFFB, so callers must read the
    // halves as signed.
    return static_cast<DWORD>(MAKELPARAM(p.x, p.y));
}

uintptr_t SetTimer(HWND hwnd, uintptr_t id, UINT elapseMs, TIMERPROC proc) {
    static std::atomic<uintptr_t> nextThreadTimer{0x7FFF0000};
    if (!hwnd) {
        // Thread timers live on a hidden message window of the calling thread.
        static thread_local HWND timerWindow = nullptr;
        if (!IsWindow(timerWindow))
            timerWindow = CreateWindowExW(0, L"Message", L"", 0, 0, 0, 0, 0, nullptr, 0, nullptr);
        hwnd = timerWindow;
        // The caller's id is replaced for a thread timer; the value returned is the one to pass to
        // KillTimer.
        id = nextThreadTimer++;
    }
    std::lock_guard lock(TableLock());
    WindowPtr w = Find(hwnd);
    if (!w) return 0;
    uint64_t due = NowMs() + std::max<UINT>(elapseMs, 1);
    // Setting an id that is already in use restarts that timer with the new period and callback;
    // no second one is added.
    for (Timer& t : w->timers)
        if (t.id == id) {
            t = Timer{id, elapseMs, proc, due};
            return id ? id : 1;
        }
    w->timers.push_back(Timer{id, elapseMs, proc, due});
    return id ? id : 1;
}

BOOL KillTimer(HWND hwnd, uintptr_t id) {
    {
        std::lock_guard lock(TableLock());
        auto remove = [&](const WindowPtr& w) {
            auto before = w->timers.size();
            std::erase_if(w->timers, [&](const Timer& t) { return t.id == id; });
            return before != w->timers.size();
        };
        if (hwnd) {
            WindowPtr w = Find(hwnd);
            if (!w || !remove(w)) return FALSE;
        } else {
            bool any = false;
            // remove(w) stands first so that it runs for every window, even after one has matched.
            for (const WindowPtr& w : WindowsOfThread(CurrentQueue().id)) any = remove(w) || any;
            if (!any) return FALSE;
        }
    }
    // A WM_TIMER already queued for the killed timer is not delivered. The window table is let go first:
    // the queue's lock is never taken inside it (finding a message takes them the other way round).
    ThreadQueue& q = CurrentQueue();
    std::lock_guard qlock(q.m);
    std::erase_if(q.posted, [&](const MSG& m) { return m.message == WM_TIMER && m.wParam == id && (!hwnd || m.hwnd == hwnd); });
    return TRUE;
}

namespace osui {

const MSG* CurrentDispatch() { return t_dispatching; }

int PumpUntilIdle() {
    int count = 0;
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT) {
            // The quit request is put back for the outer message loop, which would otherwise never
            // learn of it.
            PostQuitMessage(static_cast<int>(m.wParam));
            break;
        }
        if (!WalkPreTranslate(m)) DispatchMessage(&m);
        ++count;
    }
    return count;
}

bool PumpUntilMessage(HWND hwnd, UINT msg, int maxMessages) {
    MSG m;
    // Does not wait: an empty queue ends the loop with false, as does reaching maxMessages.
    for (int i = 0; i < maxMessages && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) {
        if (m.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(m.wParam));
            return false;
        }
        bool hit = m.message == msg && (!hwnd || m.hwnd == hwnd);
        if (!WalkPreTranslate(m)) DispatchMessage(&m);
        // The awaited message has been dispatched by now, so its effects are in place when true is
        // returned.
        if (hit) return true;
    }
    return false;
}

}  // namespace osui
