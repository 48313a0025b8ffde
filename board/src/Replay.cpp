/*
 * Copies the done records of pages on the user-interface thread and plays the copies on a second
 * thread, into a buffer that is shown in a window area by area. StartPageReplay fills the state
 * and calls RunThread, which copies the sources, starts the thread and waits for its first signal.
 * Each command's Replay is then handed the state, whose callbacks change the scratch page and wait
 * at the gate. Both threads share that gate and the started and ended events. StopThread has to
 * end a run before its state, buffer or sources are replaced.
 */
#include "Replay.h"

#include "CommandApply.h"
#include "KernelContext.h"
#include "Rects.h"
#include "groundwork/Kernel.h"
#include "groundwork/ViewMemDC.h"
#include "interfaces/EventChannels.h"
#include "oscore/Clock.h"
#include "osui/App.h"
#include "osui/Gdi.h"
#include "osui/Messages.h"
#include "osui/Graphics.h"
#include "osui/Window.h"

namespace hubcore {

// Takes hold at the next Pass: a delay already running goes on to its end, and the thread stops
// after it.
void ReplayGate::Close() {
    std::lock_guard hold(lock_);
    closed_ = true;
}

void ReplayGate::Open() {
    {
        std::lock_guard hold(lock_);
        closed_ = false;
    }
    // Notified after the lock is dropped, so the woken thread does not run into a mutex that is
    // still held.
    changed_.notify_all();
}

void ReplayGate::Cut() {
    {
        std::lock_guard hold(lock_);
        cut_ = true;
        closed_ = false;
    }
    // The thread may be in a delay, which waits on wake_, or at the closed gate, which waits on
    // changed_. Both are signalled, as either one alone would leave the other wait asleep.
    wake_.Set();
    changed_.notify_all();
}

// Leaves closed_ alone, so a new run that must not begin paused needs Open as well, as
// StartPageReplay does.
void ReplayGate::Rearm() {
    std::lock_guard hold(lock_);
    cut_ = false;
    wake_.Reset();
}

bool ReplayGate::IsCut() {
    std::lock_guard hold(lock_);
    return cut_;
}

void ReplayGate::Pass() {
    std::unique_lock hold(lock_);
    // A cut wins over a closed gate: a Close that comes after Cut holds nothing until Rearm.
    if (!closed_ || cut_) return;
    ++held_;
    changed_.wait(hold, [this] { return !closed_ || cut_; });
    --held_;
}

bool ReplayGate::IsHolding() {
    std::lock_guard hold(lock_);
    return held_ > 0;
}

// A delay of 0 or less still passes the gate, so a pause also holds a replay that runs without
// delays.
void ReplayGate::Step(int32_t milliseconds) {
    Pass();
    if (milliseconds > 0) {
        // The end is fixed before the delay is announced, so a clock that moves past it ends the delay.
        os::Clock& clock = os::CurrentClock();
        const uint64_t end = clock.NowMs() + static_cast<uint64_t>(milliseconds);
        {
            std::lock_guard hold(lock_);
            // Counted before it is shown, so the first delay is number 1 and 0 stays free for
            // "none" in DelayUnderWay.
            ++delays_;
            delaying_ = true;
        }
        // What is left is worked out anew after each timeout: 500 ms begun at 1000 end at 1500,
        // and a look at 1200 waits 300 more. Testing now < end first also keeps the unsigned
        // difference from wrapping.
        for (uint64_t now = clock.NowMs(); now < end; now = clock.NowMs())
            if (os::WaitForSingleObject(wake_, static_cast<DWORD>(end - now)) == os::kWaitObject0) break;
        // This lock ends with the block, before the Pass below takes lock_ itself; a std::mutex
        // cannot be locked twice by one thread.
        std::lock_guard hold(lock_);
        delaying_ = false;
    }
    Pass();
}

uint64_t ReplayGate::DelayUnderWay() {
    std::lock_guard hold(lock_);
    return delaying_ ? delays_ : 0;
}

// The handle is no system handle but the address of the controller's ReplayGate, stored by
// StartPageReplay, so it must not be given to a system wait. With a null handle there is no wait
// at all.
void ReplayWaitStep(HANDLE pauseGate, HANDLE, int32_t milliseconds) {
    if (pauseGate) static_cast<ReplayGate*>(pauseGate)->Step(milliseconds);
}

namespace {

bool IsType(IGraphicObject* object, const wchar_t* type) {
    return object->IsType(type) != 0;
}

void DrawWithLockFrame(osui::gfx::Graphics& g, IGraphicObject* object) {
    object->Draw(&g, nullptr, 1);
    if (object->IsLocked()) object->DrawSelection(&g, nullptr, 1);
}

// Books, link shapes, everything else, then the live video capture, as the page paints them; locked objects
// show their frame.
void DrawReplayedObjects(osui::gfx::Graphics& g, IDrawPage* page, const RECT& area) {
    GraphicObjectList all;
    page->GetAllObjects(&all, false);
    // An object whose box misses the area leaves no pixel in it (a step would otherwise draw every object).
    std::erase_if(all, [&area](IGraphicObject* object) {
        // Right and bottom are excluded, so a box {0,0,100,100} beside an area {100,0,200,100}
        // meets it in zero width and is dropped.
        return IsEmptyRect(IntersectRects(RotatedBound(object), area));
    });
    DrawObjectsInPaintOrder(g, all, [&g](IGraphicObject* object) {
        // Video captures are left out here because the media pass below draws them, on top of the
        // rest; otherwise they would be painted twice.
        if (!IsType(object, L"videocapture")) DrawWithLockFrame(g, object);
    });
    GraphicObjectList media;
    page->GetMediaObjects(&media);
    for (IGraphicObject* object : media)
        if (object->GetPlayerMode() == 0 && IsType(object, L"videocapture")) DrawWithLockFrame(g, object);
}

SIZE PageSize(IDrawPage* page) {
    SIZE size{0, 0};
    page->GetSize(&size);
    return size;
}

void ShowInWindow(CachedDrawContext* state, const RECT& area) {
    if (!state->window || !IsWindow(state->window)) return;
    HDC window = GetDC(state->window);
    if (!window) return;
    const POINT scroll = state->scrollOffset ? *state->scrollOffset : POINT{0, 0};
    // The buffer is in page pixels and the window is scrolled: with scroll.x 100, an area starting
    // at 300 lands at window x 200.
    BitBlt(window, area.left - scroll.x, area.top - scroll.y, area.right - area.left, area.bottom - area.top,
           state->buffer->GetSafeHdc(), area.left, area.top, SRCCOPY);
    ReleaseDC(state->window, window);
}

}  // namespace

void ReplayRedraw(CachedDrawContext* state, const RECT* rect) {
    ReplayController* controller = state ? state->controller : nullptr;
    // targetPage is null between two pages, so a redraw asked for then ends here.
    if (!controller || !state->targetPage || !controller->background || !state->buffer) return;
    os::CriticalSectionLock hold(controller->lock);
    const SIZE size = PageSize(state->targetPage);
    const RECT area = rect ? NormalisedRect(*rect) : RECT{0, 0, size.cx, size.cy};
    if (IsEmptyRect(area)) return;
    {
        osui::gfx::Graphics g(state->buffer->GetSafeHdc());
        // Objects that touch the area are drawn whole; the clip keeps them from painting over
        // pixels outside it, where not everything is redrawn.
        g.SetClip(osui::gfx::Rect(area.left, area.top, area.right - area.left, area.bottom - area.top));
        controller->background->Draw(&g, nullptr, 1);
        DrawReplayedObjects(g, state->targetPage, area);
    }
    ShowInWindow(state, area);
}

// What the result means depends on the code: an index, an object pointer cast to an integer, or 1
// for a group or ungroup that succeeded. Missing input and unknown codes give 0.
intptr_t ReplayApplyOperation(CachedDrawContext* state, int32_t code, ReplayOperation* operation) {
    IDrawPage* page = state ? state->targetPage : nullptr;
    if (!page || !operation) return 0;
    RECT dirty{0, 0, 0, 0};
    switch (code) {
        case REPLAY_INSERT:
            if (!operation->object) return 0;
            // Index -2 stands for adding without a given position; other values go to
            // InsertObjectAt as they are.
            if (operation->index == -2) return page->AddObject(operation->object, false);
            return page->InsertObjectAt(operation->index, operation->object, false);
        case REPLAY_GET_POSITION:
            return page->GetObjectIndex(operation->id);
        case REPLAY_FIND:
            return reinterpret_cast<intptr_t>(page->FindObject(operation->id));
        case REPLAY_REMOVE:
            return reinterpret_cast<intptr_t>(page->RemoveObject(operation->id));
        case REPLAY_REDRAW:
            ReplayRedraw(state, &operation->rect);
            return 0;
        case REPLAY_GROUP:
            if (!operation->members) return 0;
            return RegroupAs(page, ObjectFactory(Context()), *operation->members, operation->id, &dirty) == 0;
        case REPLAY_UNGROUP:
            return UngroupById(page, operation->id, &dirty) == 0;
        default:
            return 0;
    }
}

namespace {

// The page's background under the replay, and kept for every redraw of this page.
void DrawReplayBackground(ReplayController& controller, const ReplaySource& source) {
    CachedDrawContext& state = *controller.state;
    const SIZE size = source.size;
    os::CriticalSectionLock hold(controller.lock);
    osui::gfx::Graphics g(state.buffer->GetSafeHdc());
    if (controller.scroll.x != 0 || controller.scroll.y != 0) {
        RECT client{0, 0, 0, 0};
        if (state.window) GetClientRect(state.window, &client);
        osui::gfx::SolidBrush grey{osui::gfx::Color(0xFF808080)};
        g.FillRectangle(&grey, 0, 0, client.right, client.bottom);
    }
    // Borrowed, not owned: the clone belongs to the source, which has to outlive the redraws of
    // its page.
    controller.background = source.background;
    g.SetClip(osui::gfx::Rect(0, 0, size.cx, size.cy));
    if (controller.background) controller.background->Draw(&g, nullptr, 1);
}

constexpr int32_t kFirstStepDelayMs = 500;
constexpr int32_t kStepModePauseMs = 500;

// The page's records replayed one by one, as the page replays them: a first wait, the speed before each,
// and in step mode the step told and a pause after it.
void ReplayCommands(CachedDrawContext& state, const ReplaySource& source) {
    if (source.commands.empty()) return;
    ShowInWindow(&state, RECT{0, 0, source.size.cx, source.size.cy});
    ReplayWaitStep(state.pauseMutex, state.stepMutex, kFirstStepDelayMs);
    for (ICommandObject* command : source.commands) {
        if (state.finished) break;
        // The speed is waited before the first command too: with a speed of 200 it is applied
        // about 700 ms after the start, the next ones 200 ms apart outside step mode.
        ReplayWaitStep(state.pauseMutex, state.stepMutex, state.speed);
        const int32_t type = command->GetType();
        command->Replay(&state, nullptr);
        // Grouping and ungrouping are not told as steps and get no pause of their own.
        if (type != CMD_EDIT_GROUP && type != CMD_EDIT_UNGROUP && state.stepFlag) {
            Util::Event::RaiseEvent(EVENT_REPLAY, REPLAY_EVENT_STEP, 0);
            ReplayWaitStep(state.pauseMutex, state.stepMutex, kStepModePauseMs);
        }
    }
}

void ReplayOnePage(ReplayController& controller, const ReplaySource& source) {
    CachedDrawContext& state = *controller.state;
    auto* target = reinterpret_cast<IDrawPage*>(controller.pageCallback(REPLAY_PAGE_SCRATCH, -1, nullptr));
    if (!target) return;
    target->SetSize(source.size.cx, source.size.cy);
    state.targetPage = target;
    DrawReplayBackground(controller, source);
    controller.started.Set();
    ReplayCommands(state, source);
    // Cleared before the release, so that a later callback finds no page instead of a freed one.
    state.targetPage = nullptr;
    target->Release();
    controller.pageCallback(REPLAY_PAGE_DONE, -1, source.page);
}

void PageReplayThread(ReplayController& controller) {
    CachedDrawContext& state = *controller.state;
    for (const auto& source : controller.sources) {
        if (state.finished) break;
        ReplayOnePage(controller, *source);
    }
    // Signalled again for a run that drew no background, such as one without pages; RunThread
    // would otherwise wait forever.
    controller.started.Set();
    // A run ended by StopThread has finished set and does not report itself. ReplayFinish is
    // called on this thread, where StopThread returns at once instead of joining itself.
    if (!state.finished && controller.engine) controller.engine->ReplayFinish();
    if (state.skipFlag) Util::Event::RaiseEvent(EVENT_HOST_REQUEST, REPLAY_EVENT_SKIPPED, 0);
    // Comes last because StopThread stops handling sent messages once it sees this and goes on to
    // a plain join.
    controller.ended.Set();
}

// The page's done records, copied: taken off its list and put back in their order (the page ends as it
// was), each cloned on the way.
std::vector<ICommandObject*> CopyRecords(IDrawPage* page) {
    std::vector<ICommandObject*> taken;
    bool more = true;
    while (more) {
        more = false;
        ICommandObject* command = page->Undo(&more, false);
        if (!command) break;
        taken.push_back(command);
    }
    std::vector<ICommandObject*> copies;
    // Undo gives the newest first: records A, B, C are taken as C, B, A, and walking backwards
    // restores and copies them as A, B, C.
    for (auto it = taken.rbegin(); it != taken.rend(); ++it) {
        page->PushRecord(*it, 0, false);
        if (ICommandObject* copy = (*it)->Clone()) copies.push_back(copy);
    }
    return copies;
}

}  // namespace

int32_t StartPageReplay(ReplayPageCallback pageCallback, const ReplayStartRecord* start,
                        ReplayController* controller, HWND window, std::unique_ptr<CViewMemDC>& buffer,
                        float zoom, int32_t offsetX, int32_t offsetY) {
    // Refusals come before anything is changed, so the caller still has its buffer and a running
    // replay goes on.
    if (!start || !pageCallback || !buffer || !controller) return 1;
    if (start->pageCount < 0 || (start->pageCount > 0 && !start->pageList)) return 1;
    controller->StopThread();  // a replay still running ends before its state is used again
    controller->pageCallback = pageCallback;
    // The links to the gate, events, lock and callbacks stay the same for the controller's life
    // and are set once; the fields below are set at every start.
    if (!controller->state) {
        controller->state = std::make_unique<CachedDrawContext>();
        CachedDrawContext& state = *controller->state;
        state.pauseMutex = &controller->gate;
        state.stepMutex = &controller->gate;
        state.startEvent = &controller->started;
        state.waitStep = &ReplayWaitStep;
        state.applyOperation = &ReplayApplyOperation;
        state.criticalSection = &controller->lock;
        state.controller = controller;
    }
    CachedDrawContext& state = *controller->state;
    state.window = window;
    controller->scroll = POINT{-offsetX, -offsetY};
    state.scrollOffset = &controller->scroll;
    controller->buffer = std::move(buffer);
    state.buffer = controller->buffer.get();
    state.zoom = zoom;
    state.paused = 0;
    state.finished = 0;
    state.stepFlag = 0;
    state.skipFlag = 0;
    state.speed = start->speed;
    state.repeat = start->repeat;
    state.flags = start->flags;
    controller->pages.assign(start->pageList, start->pageList + start->pageCount);
    state.pageList = controller->pages.data();
    state.pageCount = start->pageCount;
    // Rearm does not open the gate, so a pause left from the last run would otherwise hold the new
    // one at its first step.
    controller->gate.Open();
    controller->RunThread();
    Util::Event::RaiseEvent(EVENT_REPLAY, REPLAY_EVENT_STARTED, 0);
    return 0;
}

}  // namespace hubcore

ReplaySource::~ReplaySource() {
    for (ICommandObject* command : commands) command->Release();
    if (background) background->Release();
}

ReplayController::~ReplayController() {
    StopThread();
}

void ReplayController::StopThread() {
    if (!thread.joinable() || OnReplayThread()) return;
    // Set before the cut: the thread woken by Cut must find finished set when it next tests it, or
    // it would go on through the remaining commands without delays.
    if (state) state->finished = 1;
    gate.Cut();
    constexpr DWORD kSentMessagesEveryMs = 10;
    if (osui::IsUiThread()) {
        MSG message{};
        while (os::WaitForSingleObject(ended, kSentMessagesEveryMs) != os::kWaitObject0)
            PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE);  // handles what is sent, takes nothing
    }
    thread.join();
}

// On the user-interface thread: the host is asked for its pages here, and what the thread replays of
// them is copied here.
void ReplayController::CopySources() {
    sources.clear();
    for (int32_t entry : pages) {
        IDrawPage* page = LookUpPage(entry);
        if (!page || !pageCallback(REPLAY_PAGE_ALLOWED, -1, page)) continue;
        auto source = std::make_unique<ReplaySource>();
        source->page = page;
        source->commands = hubcore::CopyRecords(page);
        if (IGraphicObject* background = page->GetPageBackground()) source->background = background->Clone();
        page->GetSize(&source->size);
        sources.push_back(std::move(source));
    }
}

void ReplayController::RunThread() {
    // Joined before CopySources, which frees the sources the old thread reads.
    if (thread.joinable()) thread.join();
    CopySources();
    gate.Rearm();
    // The last run leaves started signalled at its end; without the reset the wait below could
    // return before the new thread has drawn anything. A stale ended would likewise cut short the
    // message-handling wait in StopThread.
    started.Reset();
    ended.Reset();
    thread = std::thread([this] { hubcore::PageReplayThread(*this); });
    os::WaitForSingleObject(started, os::kInfinite);
}

IDrawPage* ReplayController::LookUpPage(int32_t entry) {
    if (!pageCallback || !state) return nullptr;
    // Bit 2 of the flags picks the lookup: flags 3 use the alternative one, flags 1 the plain one.
    const int32_t code = (state->flags & 2) ? REPLAY_PAGE_LOOKUP_ALT : REPLAY_PAGE_LOOKUP;
    return reinterpret_cast<IDrawPage*>(pageCallback(code, entry, nullptr));
}
