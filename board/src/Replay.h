#pragma once
// Stroke replay: the recorded commands of the host's pages applied again, step by step, on scratch pages,
// drawn into a buffer of their own and shown in the view window, on a thread of their own.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "interfaces/DrawContext.h"
#include "interfaces/KernelCenter.h"
#include "oscore/Sync.h"

namespace hubcore {

// The pause gate and the pacing of the replay thread. The user-interface thread closes and opens the gate;
// the replay thread passes it before and after each delay, so a pause taken at any moment holds the next
// step. The delays run on the injectable clock and end at once when the replay is cut short.
class ReplayGate {
public:
    void Close();
    void Open();
    // The replay ends: the gate opens for good and every delay ends now.
    void Cut();
    // A new run: nothing cut, the gate as it is.
    void Rearm();
    bool IsCut();
    bool IsHolding();          // the replay thread waits at the closed gate
    uint64_t DelayUnderWay();  // the number of the delay the thread waits in now; 0 when none
    void Step(int32_t milliseconds);

private:
    void Pass();
    std::mutex lock_;
    std::condition_variable changed_;
    bool closed_ = false;
    bool cut_ = false;
    int held_ = 0;
    uint64_t delays_ = 0;
    bool delaying_ = false;
    os::Event wake_{true, false};
};

// The wait and operation callbacks the page and its commands are handed through the state.
void ReplayWaitStep(HANDLE pauseGate, HANDLE stepGate, int32_t milliseconds);
intptr_t ReplayApplyOperation(CachedDrawContext* state, int32_t code, ReplayOperation* operation);
// Paints the target page over the rectangle (page pixels; null: the page) and shows it in the window.
void ReplayRedraw(CachedDrawContext* state, const RECT* rect);

}  // namespace hubcore

// What the replay thread replays of one page: copies taken on the user-interface thread, so that the
// thread never touches the page, its records or its background while the user goes on working.
struct ReplaySource {
    ReplaySource() = default;
    ~ReplaySource();
    ReplaySource(const ReplaySource&) = delete;
    ReplaySource& operator=(const ReplaySource&) = delete;

    IDrawPage* page = nullptr;                // told done at the end; never touched by the thread
    std::vector<ICommandObject*> commands;    // copies of the page's done records, oldest first (owned)
    IGraphicObject* background = nullptr;     // copy of the page's background (owned)
    SIZE size{0, 0};
};

// One per engine. The state lives from the first start until ReplayRelease; the thread is joined before
// anything it uses goes.
struct ReplayController {
    ReplayController() = default;
    ~ReplayController();
    ReplayController(const ReplayController&) = delete;
    ReplayController& operator=(const ReplayController&) = delete;

    std::unique_ptr<CachedDrawContext> state;
    os::CriticalSection lock;  // every copy from the replay buffer to the window
    POINT scroll{0, 0};        // minus the view offset at start
    ReplayPageCallback pageCallback = nullptr;
    IDrawPage* selectionPage = nullptr;
    IGraphicObject* background = nullptr;  // of the page being replayed
    hubcore::ReplayGate gate;
    os::Event started{false, false};
    std::vector<int32_t> pages;
    std::vector<std::unique_ptr<ReplaySource>> sources;  // the pages the host lets replay, copied at each run
    std::unique_ptr<CViewMemDC> buffer;
    std::thread thread;
    os::Event ended{true, true};
    IKernelCenter* engine = nullptr;  // ends the replay when the last page is done

    bool OnReplayThread() const { return thread.get_id() == std::this_thread::get_id(); }
    // Ends a running thread (cut short, not finished) and waits for it; nothing from the thread itself. On
    // the user-interface thread the wait handles the messages other threads send it, so that a page
    // callback that sends to this thread cannot hold the end up.
    void StopThread();
    // Copies the pages the host lets replay, runs them from the first on a new thread (an ended one is
    // joined first) and returns once it has drawn the first background. Never called from the replay
    // thread.
    void RunThread();
    void CopySources();
    IDrawPage* LookUpPage(int32_t entry);
};

namespace hubcore {

// 0 started, 1 refused (no start record, no callback or no buffer). The controller takes the buffer.
int32_t StartPageReplay(ReplayPageCallback pageCallback, const ReplayStartRecord* start,
                        ReplayController* controller, HWND window, std::unique_ptr<CViewMemDC>& buffer,
                        float zoom, int32_t offsetX, int32_t offsetY);

}  // namespace hubcore
