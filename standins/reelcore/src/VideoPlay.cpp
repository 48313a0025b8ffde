/*
 * Plays a file by running a picture decoder and a sound player side by side. Open starts one
 * worker thread, whose loop takes seeks, waits while paused, decodes the next picture and hands it
 * to the callback once the clock reaches its time. The controls on the caller's side only change
 * shared state and, where needed, set wake_ to rouse the worker. Open, Stop and Destroy join the
 * worker, so they must not be called from the callback, which runs on it.
 */
#include "reelcore/VideoPlay.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <mutex>
#include <thread>

#include "oscore/Clock.h"
#include "oscore/Sync.h"
#include "oscore/Text.h"
#include "osmedia/Audio.h"
#include "osmedia/Video.h"

namespace {

// Guards sinkForTests, which is read whenever a decoder is made and may be replaced from another
// thread.
std::mutex sinkLock;
std::shared_ptr<osmedia::AudioSink> sinkForTests;

std::shared_ptr<osmedia::AudioSink> NewSink() {
    std::lock_guard guard(sinkLock);
    return sinkForTests ? sinkForTests : osmedia::MakeDefaultAudioSink();
}

// Pictures are timed by the sound when the file has sound, else by the injectable clock.
class VideoPlay final : public CVideoPlay {
public:
    // The sink is chosen here once, so a test sink set later has no effect on an existing decoder.
    VideoPlay() : audio_(NewSink()) {}
    ~VideoPlay() { EndWorker(); }

    // With 0 the object stays usable and can open another file. The interface's destructor is
    // protected, so a non-zero call is how a holder frees it.
    void Destroy(int32_t freeIt) override {
        EndWorker();
        if (freeIt != 0) {
            delete this;
        }
    }

    BOOL Open(HWND, const char* path, VideoFrameCallback callback, void* user) override {
        // The running playback ends before the arguments are checked, so a refused Open also
        // leaves the decoder silent.
        EndWorker();
        if (path == nullptr || callback == nullptr) {
            return FALSE;
        }
        const std::wstring file = os::FromUtf8(path);
        // Either part is enough: a file may have pictures only or sound only, and Open fails just
        // when both are missing.
        hasPicture_ = decoder_.Open(file) == osmedia::OpenResult::Ok;
        hasSound_ = audio_.Open(file) == osmedia::OpenResult::Ok;
        if (!hasPicture_ && !hasSound_) {
            return FALSE;
        }
        // Everything the worker reads is set before the thread starts. quit_ has to be cleared
        // here because EndWorker left it true, and seekMs_ is reset so a seek meant for the
        // previous file is dropped.
        callback_ = callback;
        user_ = user;
        lengthMs_ = hasPicture_ ? decoder_.Info().durationMs : audio_.LengthMs();
        paused_ = false;
        quit_ = false;
        seekMs_ = -1;
        StartClock(0);
        worker_ = std::thread([this] { Run(); });
        return TRUE;
    }

    void SetOutputSize(int32_t width, int32_t height) override {
        // Negative sizes become 0. Sizes too large become one more than the limit, so they stay
        // recognisably over it instead of turning into a valid size.
        width_ = std::clamp(width, 0, osmedia::kMaxFrameSide + 1);
        height_ = std::clamp(height, 0, osmedia::kMaxFrameSide + 1);
    }

    void TogglePlay() override {
        if (paused_) {
            Resume();
        } else {
            Pause();
        }
    }

    void Pause() override {
        std::lock_guard guard(lock_);
        if (paused_ || !worker_.joinable()) {
            return;
        }
        // The clock is read before paused_ is set, because afterwards ClockLocked would answer the
        // old pausedAtMs_.
        pausedAtMs_ = ClockLocked();
        paused_ = true;
        audio_.Pause();
    }

    void Stop() override { EndWorker(); }

    void Seek(float position) override {
        if (!std::isfinite(position)) {
            return;
        }
        // Only the target is stored; the worker does the seek. Half of a 10000 ms file gives 5000.
        // Several seeks before the worker looks collapse into the last one.
        seekMs_ = static_cast<int64_t>(std::clamp(position, 0.0f, 1.0f) * lengthMs_);
        wake_.Set();
    }

private:
    void Resume() {
        std::lock_guard guard(lock_);
        if (!paused_) {
            return;
        }
        // Cleared first, since StartClockLocked starts the sound only when not paused.
        paused_ = false;
        StartClockLocked(pausedAtMs_);
        audio_.Resume();
        wake_.Set();
    }

    void StartClock(int64_t ms) {
        std::lock_guard guard(lock_);
        StartClockLocked(ms);
    }
    void StartClockLocked(int64_t ms) {
        // The start is set back by the position: at tick 10000 with ms 4000 it becomes 6000, so at
        // tick 10500 the clock reads 4500.
        startTick_ = static_cast<int64_t>(os::TickCount()) - ms;
        if (hasSound_ && !paused_ && audio_.Mode() != osmedia::PlayMode::Playing) {
            audio_.PlayFrom(ms);
        }
    }
    // Where the listener is; past every picture once the sound has ended.
    int64_t ClockLocked() const {
        if (paused_) {
            return pausedAtMs_;
        }
        if (hasSound_) {
            return audio_.Mode() == osmedia::PlayMode::Playing ? audio_.PositionMs()
                                                               : std::numeric_limits<int64_t>::max();
        }
        return static_cast<int64_t>(os::TickCount()) - startTick_;
    }
    int64_t Clock() const {
        std::lock_guard guard(lock_);
        return ClockLocked();
    }

    float PositionOf(int64_t ms) const {
        // An unknown or zero length gives position 0 rather than a division by zero.
        return lengthMs_ > 0 ? std::clamp(static_cast<float>(ms) / static_cast<float>(lengthMs_), 0.0f, 1.0f)
                             : 0.0f;
    }

    void MoveClockTo(int64_t ms) {
        std::lock_guard guard(lock_);
        pausedAtMs_ = ms;
        if (hasSound_) {
            // The sound is stopped first so that StartClockLocked doesn't find it playing and skip
            // the start at the new place.
            audio_.Stop();
        }
        StartClockLocked(ms);
        if (paused_ && hasSound_) {
            audio_.Pause();
        }
    }

    void Deliver(const osmedia::VideoFrame& frame) {
        callback_(frame.bgra.data(), static_cast<int32_t>(frame.bgra.size()), frame.width, frame.height,
                  PositionOf(frame.timeMs), user_);
    }

    void Run() {
        if (!hasPicture_) {
            callback_(nullptr, 1, 0, 0, 0.0f, user_);
        }
        osmedia::VideoFrame frame;
        bool pending = false;
        while (!quit_) {
            if (const int64_t target = seekMs_.exchange(-1); target >= 0) {
                // The picture is decoded before the clock moves, so the time spent decoding
                // doesn't count against the new position.
                pending = hasPicture_ && decoder_.FrameAt(target, frame, width_, height_);
                MoveClockTo(target);
                if (pending) {  // the picture at the new place, shown at once even while paused
                    Deliver(frame);
                    pending = false;
                }
                continue;
            }
            if (paused_) {
                os::WaitForSingleObject(wake_, os::kInfinite);
                continue;
            }
            if (!pending) {
                pending = hasPicture_ && decoder_.Next(frame, width_, height_);
                // With pictures, a failed Next ends the loop. With sound alone there is never a
                // picture, so the loop ends when the clock reports its maximum, meaning the sound
                // is over.
                if (!pending && (hasPicture_ || Clock() == std::numeric_limits<int64_t>::max())) {
                    break;  // the end of the file, or a decoding error: both end the playback
                }
                if (!pending) {
                    os::WaitForSingleObject(wake_, 20);  // sound alone: wait for its end
                    continue;
                }
            }
            const int64_t now = Clock();
            if (now < frame.timeMs) {
                // Waits at most 20 ms at a time, so a pause or a change in the sound's clock is
                // noticed soon. A picture due in 50 ms takes about three waits.
                os::WaitForSingleObject(wake_, static_cast<DWORD>(std::min<int64_t>(frame.timeMs - now, 20)));
                continue;
            }
            Deliver(frame);
            pending = false;
        }
        // Reached with quit_ set when playback was ended from outside; the end call is then left
        // out.
        if (!quit_) {
            callback_(nullptr, 0, 0, 0, 1.0f, user_);
        }
    }

    void EndWorker() {
        // quit_ is set before the wake, so a worker roused from an endless paused wait sees it.
        // lock_ is not held here: the worker takes it to read the clock, and joining while holding
        // it would deadlock.
        quit_ = true;
        wake_.Set();
        if (worker_.joinable()) {
            worker_.join();
        }
        audio_.Stop();
    }

    osmedia::VideoDecoder decoder_;
    osmedia::AudioPlayer audio_;
    // Guards the clock fields and keeps pause changes in step with the sound. The callback is made
    // without it, so it may itself call Pause or Seek.
    mutable std::mutex lock_;
    std::thread worker_;
    os::Event wake_{false, false};
    std::atomic<bool> quit_{false};
    std::atomic<bool> paused_{false};
    std::atomic<int64_t> seekMs_{-1};
    std::atomic<int32_t> width_{0};
    std::atomic<int32_t> height_{0};
    VideoFrameCallback callback_ = nullptr;
    void* user_ = nullptr;
    bool hasPicture_ = false;
    bool hasSound_ = false;
    int64_t lengthMs_ = 0;
    int64_t startTick_ = 0;
    int64_t pausedAtMs_ = 0;
};

}  // namespace

CVideoPlay* CVideoInterface::Initial() {
    return new (std::nothrow) VideoPlay();
}

void CVideoInterface::UnInitial(CVideoPlay* play) {
    if (play != nullptr) {
        play->Destroy(1);
    }
}

void CVideoInterface::SetAudioSinkForTests(std::shared_ptr<osmedia::AudioSink> sink) {
    std::lock_guard guard(sinkLock);
    sinkForTests = std::move(sink);
}
