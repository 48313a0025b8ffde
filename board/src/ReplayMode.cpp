// The engine's replay operations: starting a replay of the host's pages and playing, pausing, finishing,
// stopping, skipping and releasing it.
#include "KernelCenter.h"
#include "Replay.h"
#include "groundwork/Kernel.h"
#include "interfaces/EventChannels.h"
#include "osui/Window.h"

namespace {

constexpr int32_t kFastestReplaySpeed = 50;
constexpr int32_t kSpeedBeyondFastest = 16;
constexpr DWORD kFinishPauseMs = 50;

// The selection replay has no source for its list of objects: it refuses whenever a selection is given,
// which its caller always does; without one it tells the host the replay was skipped.
int32_t StartSelectionReplay(ReplayController& controller, IFocusMgr* focus) {
    if (focus) return 1;
    Util::Event::RaiseEvent(EVENT_HOST_REQUEST, REPLAY_EVENT_SKIPPED, 0);
    controller.state.reset();
    return 1;
}

}  // namespace

int32_t CKernelCenter::StartReplay(ReplayStartRecord* request, CViewMemDC** out, void* pageCallback) {
    if (out) *out = nullptr;
    std::unique_ptr<CViewMemDC> buffer;
    {
        std::lock_guard lock(bufferLock_);
        if (!page_ || !viewBuffer_) return 1;
        SIZE size{0, 0};
        page_->GetSize(&size);
        buffer = std::make_unique<CViewMemDC>();
        if (!buffer->Init(viewBuffer_->GetSafeHdc(), size.cx, size.cy)) return 1;
    }
    CloseVideoPlayers();
    const int32_t result =
        hubcore::StartPageReplay(reinterpret_cast<ReplayPageCallback>(pageCallback), request, replay_.get(),
                                 view_, buffer, shownZoom_, originX_, originY_);
    if (result == 0 && out) *out = replay_->buffer.get();
    return result;
}

int32_t CKernelCenter::StartFocusReplay(ReplayStartRecord*, CViewMemDC** out, int32_t) {
    if (out) *out = nullptr;
    if (focusList_.empty()) return 1;
    replay_->selectionPage = page_;
    return StartSelectionReplay(*replay_, focusList_.back().get());
}

int32_t CKernelCenter::ReplayPlayPause(int32_t restart) {
    CachedDrawContext* state = replay_->state.get();
    if (!state) return 1;
    if (restart == 1) state->stepFlag = 0;
    if (state->finished) {
        // An ended replay plays again from its first page, unless a skip ended it.
        if (state->skipFlag || replay_->OnReplayThread()) return 0;
        replay_->StopThread();
        state->finished = 0;
        state->paused = 0;
        replay_->gate.Open();
        replay_->RunThread();
        return 0;
    }
    if (state->paused) {
        state->paused = 0;  // before the gate opens: a replay that runs to its end at once tells its end
        replay_->gate.Open();
    } else {
        replay_->gate.Close();
        state->paused = 1;
    }
    return 0;
}

int32_t CKernelCenter::ReplayFinish() {
    CachedDrawContext* state = replay_->state.get();
    if (!state) return 0;
    replay_->StopThread();  // from the host: the thread ends before the final picture is drawn
    state->finished = 1;    // before the end is told, so a host may play again at once
    if (!state->paused) {
        Util::Event::RaiseEvent(EVENT_REPLAY, REPLAY_EVENT_STEP, 0);
        os::Sleep(kFinishPauseMs);
    }
    state->paused = 0;
    replay_->gate.Open();
    // The last page's final picture, from the page itself: only here on the user-interface thread (at its
    // own end the replay thread has drawn it already, from its copies).
    if (!replay_->pages.empty() && !replay_->OnReplayThread()) {
        if (IDrawPage* last = replay_->LookUpPage(replay_->pages.back())) {
            os::CriticalSectionLock hold(replay_->lock);
            replay_->background = last->GetPageBackground();
            state->targetPage = last;
            hubcore::ReplayRedraw(state, nullptr);
            state->targetPage = nullptr;
        }
    }
    return 0;
}

int32_t CKernelCenter::ReplayStop() {
    if (CachedDrawContext* state = replay_->state.get()) {
        state->stepFlag = 1;
        Util::Event::RaiseEvent(EVENT_REPLAY, REPLAY_EVENT_STARTED, 0);
    }
    return 0;
}

int32_t CKernelCenter::ReplaySkip() {
    if (CachedDrawContext* state = replay_->state.get()) {
        if (state->paused) {
            state->paused = 0;
            replay_->gate.Open();
        }
        if (!state->finished || state->skipFlag) {
            state->finished = 1;
            state->skipFlag = 1;
            state->speed = 0;
            replay_->gate.Cut();  // the thread ends at its next step and tells the host
        } else {
            Util::Event::RaiseEvent(EVENT_HOST_REQUEST, REPLAY_EVENT_SKIPPED, 0);
        }
    }
    Redraw(nullptr);
    return 0;
}

int32_t CKernelCenter::ReplayRelease() {
    if (!replay_->state || replay_->OnReplayThread()) return 0;
    replay_->StopThread();
    replay_->sources.clear();
    replay_->state.reset();
    replay_->buffer.reset();
    replay_->pages.clear();
    replay_->background = nullptr;
    return 0;
}

int32_t CKernelCenter::SetReplaySpeed(const uint32_t* speed) {
    CachedDrawContext* state = replay_->state.get();
    if (!state || !speed) return 1;
    state->speed = *speed > kFastestReplaySpeed ? kSpeedBeyondFastest : static_cast<int32_t>(*speed);
    return 0;
}

int32_t CKernelCenter::GetReplaySpeed(int32_t* out) {
    CachedDrawContext* state = replay_->state.get();
    if (!state || !out) return 1;
    *out = state->speed;
    return 0;
}

int32_t CKernelCenter::GetReplayState() {
    CachedDrawContext* state = replay_->state.get();
    if (!state) return 0;
    return state->paused ? 2 : 1;
}

bool CKernelCenter::IsReplayHeld() {
    return replay_->gate.IsHolding();
}
uint64_t CKernelCenter::ReplayDelay() {
    return replay_->gate.DelayUnderWay();
}

namespace hubcore {

bool IsReplayHeldForTests(IKernelCenter* engine) {
    return engine && static_cast<CKernelCenter*>(engine)->IsReplayHeld();
}

uint64_t ReplayDelayForTests(IKernelCenter* engine) {
    return engine ? static_cast<CKernelCenter*>(engine)->ReplayDelay() : 0;
}

}  // namespace hubcore
