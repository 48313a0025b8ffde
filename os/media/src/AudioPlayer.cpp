/*
 * Plays one sound file through an AudioSink, with a worker thread that carries decoded chunks to
 * the sink. PlayFrom, Resume and SeekTo start a worker through StartRun; Pause and Stop end it
 * through Halt, which keeps the listener's position. A run that reaches the end sets the mode
 * itself and calls onEnd. Callers take ops before lock, and a worker is joined with ops held but
 * lock free.
 */
#include <algorithm>
#include <atomic>
#include <thread>

#include "AudioDecoder.h"
#include "oscore/Sync.h"
#include "osmedia/Audio.h"

namespace osmedia {

// Fields under lock are shared with the worker; ops serialises the caller's operations, so that a start
// or stop of the worker never runs twice at once.
struct AudioPlayer::State {
    std::shared_ptr<AudioSink> sink;
    std::mutex ops;
    mutable std::mutex lock;
    std::unique_ptr<detail::AudioDecoder> decoder;
    std::thread worker;
    std::atomic<bool> stopping{false};
    os::Event wake{false, false};
    os::Event notPlaying{true, true};
    PlayMode mode = PlayMode::NotReady;
    // While playing, the position is this plus what the sink has played since the run began.
    int64_t baseMs = 0;  // the position when the current run began, or where it stopped
    int64_t lengthMs = 0;
    int volume = 1000;
    std::function<void()> onEnd;

    int64_t PositionLocked() const {
        if (mode != PlayMode::Playing) {
            return baseMs;
        }
        const int rate = decoder->SampleRate();
        // From frames heard, not frames written, so buffered sound does not count: 88200 frames at
        // 44100 Hz are 2000 ms, and a run begun at 5000 stands at 7000.
        const auto heard = static_cast<int64_t>(sink->PlayedFrames() * 1000 / static_cast<uint64_t>(rate));
        return std::min(baseMs + heard, lengthMs);
    }

    void Run() {
        std::vector<int16_t> chunk;
        size_t offset = 0;
        const size_t channels = static_cast<size_t>(decoder->Channels());
        bool more = true;
        uint64_t written = 0;
        while (!stopping && more) {
            // The chunk is used up (or none was read yet). A failed Read leaves it empty and
            // clears more, which ends the loop.
            if (offset == chunk.size()) {
                more = decoder->Read(chunk);
                offset = 0;
                continue;
            }
            // Write counts frames while offset counts samples, hence the factor: 100 stereo frames
            // taken advance it by 200.
            const size_t taken = sink->Write(std::span(chunk).subspan(offset)) * channels;
            offset += taken;
            written += taken / channels;
            // The sink is full. The wait is short so that writing resumes soon, and EndWorker's
            // wake cuts it shorter.
            if (taken == 0) {
                os::WaitForSingleObject(wake, 10);
            }
        }
        // Let the listener hear what is buffered before the mode says the end.
        while (!stopping && sink->PlayedFrames() < written) {
            os::WaitForSingleObject(wake, 10);
        }
        std::function<void()> ended;
        {
            std::lock_guard guard(lock);
            // Someone is ending this run: mode, position and events are left to the caller, and
            // onEnd is not called.
            if (stopping) {
                return;
            }
            mode = PlayMode::Stopped;
            baseMs = lengthMs;
            // Copied under the lock but called after its release, since the callback may ask for
            // Mode or PositionMs, which take the same lock. It runs on the worker's thread.
            ended = onEnd;
        }
        sink->Halt();
        if (ended) {
            ended();
        }
        // Set after the callback, so whoever waits for the natural end wakes once onEnd has
        // returned.
        notPlaying.Set();
    }

    // With ops held.
    void EndWorker() {
        stopping = true;
        wake.Set();
        if (worker.joinable()) {
            worker.join();
        }
        sink->Halt();
        // Lowered only after the join; otherwise the old worker could miss it, or the next one
        // would quit at once.
        stopping = false;
    }

    // With ops held and the worker ended.
    void StartRun(int64_t ms) {
        ms = std::clamp<int64_t>(ms, 0, lengthMs);
        decoder->Seek(ms);
        // Started before the mode says Playing, so that PositionLocked does not add the former
        // run's played frames to the new base.
        sink->Start(decoder->SampleRate(), decoder->Channels());
        sink->SetVolume(volume / 1000.0);
        {
            std::lock_guard guard(lock);
            baseMs = ms;
            mode = PlayMode::Playing;
            notPlaying.Reset();
        }
        // Assigning to a thread that is still joinable terminates the program, even if its
        // function has returned, so EndWorker must have joined the last one.
        worker = std::thread([this] { Run(); });
    }

    // With ops held: ends a run where the listener is and leaves the mode given.
    void Halt(PlayMode next) {
        // Read before EndWorker halts the sink, while the mode and the played count still belong
        // to this run.
        const int64_t where = [this] {
            std::lock_guard guard(lock);
            return PositionLocked();
        }();
        EndWorker();
        std::lock_guard guard(lock);
        baseMs = where;
        mode = next;
        notPlaying.Set();
    }
};

AudioPlayer::AudioPlayer(std::shared_ptr<AudioSink> sink) : state_(std::make_shared<State>()) {
    state_->sink = sink ? std::move(sink) : MakeDefaultAudioSink();
}

AudioPlayer::~AudioPlayer() {
    Close();
}

OpenResult AudioPlayer::Open(const std::wstring& path) {
    // The old file is closed first, so a failed Open leaves the player NotReady.
    Close();
    // Opened before the locks are taken, so a slow file does not hold up calls such as Mode or
    // PositionMs.
    auto decoder = std::make_unique<detail::AudioDecoder>();
    if (const OpenResult result = detail::ResultOf(decoder->Open(path)); result != OpenResult::Ok) {
        return result;
    }
    std::lock_guard ops(state_->ops);
    std::lock_guard guard(state_->lock);
    state_->lengthMs = decoder->DurationMs();
    state_->decoder = std::move(decoder);
    state_->baseMs = 0;
    state_->mode = PlayMode::Stopped;
    return OpenResult::Ok;
}

void AudioPlayer::Close() {
    std::lock_guard ops(state_->ops);
    if (!state_->decoder) {
        return;
    }
    state_->EndWorker();
    std::lock_guard guard(state_->lock);
    state_->decoder.reset();
    state_->mode = PlayMode::NotReady;
    state_->baseMs = 0;
    state_->lengthMs = 0;
    state_->notPlaying.Set();
}

bool AudioPlayer::IsOpen() const {
    std::lock_guard guard(state_->lock);
    return state_->decoder != nullptr;
}

int64_t AudioPlayer::LengthMs() const {
    std::lock_guard guard(state_->lock);
    return state_->lengthMs;
}

int64_t AudioPlayer::PositionMs() const {
    std::lock_guard guard(state_->lock);
    return state_->decoder ? state_->PositionLocked() : 0;
}

bool AudioPlayer::PlayFrom(int64_t ms) {
    std::lock_guard ops(state_->ops);
    if (!state_->decoder) {
        return false;
    }
    // Also needed after a natural end, where the finished thread is still waiting to be joined.
    state_->EndWorker();
    state_->StartRun(ms);
    return true;
}

bool AudioPlayer::Play() {
    const int64_t where = PositionMs();
    // A finished run leaves the position at the length, so Play then starts over. After Stop it
    // continues from where the listener was, as Halt keeps that place.
    return PlayFrom(where >= LengthMs() ? 0 : where);
}

bool AudioPlayer::Pause() {
    std::lock_guard ops(state_->ops);
    if (Mode() != PlayMode::Playing) {
        return false;
    }
    state_->Halt(PlayMode::Paused);
    return true;
}

bool AudioPlayer::Resume() {
    std::lock_guard ops(state_->ops);
    if (Mode() != PlayMode::Paused) {
        return false;
    }
    // No EndWorker here: Halt joined the worker before setting Paused. For the same reason baseMs
    // can be read without lock, as ops keeps other writers out.
    state_->StartRun(state_->baseMs);
    return true;
}

void AudioPlayer::Stop() {
    std::lock_guard ops(state_->ops);
    if (state_->decoder) {
        state_->Halt(PlayMode::Stopped);
    }
}

bool AudioPlayer::SeekTo(int64_t ms) {
    std::lock_guard ops(state_->ops);
    if (!state_->decoder) {
        return false;
    }
    if (Mode() == PlayMode::Playing) {
        // The running worker owns the decoder, so seeking means ending it and starting another at
        // the new place.
        state_->EndWorker();
        state_->StartRun(ms);
        return true;
    }
    std::lock_guard guard(state_->lock);
    // Not playing, so only the position moves; Resume or Play picks it up. A time of 9000 in a
    // 5000 ms file becomes 5000.
    state_->baseMs = std::clamp<int64_t>(ms, 0, state_->lengthMs);
    return true;
}

PlayMode AudioPlayer::Mode() const {
    std::lock_guard guard(state_->lock);
    return state_->mode;
}

void AudioPlayer::SetVolume(int volume) {
    std::lock_guard guard(state_->lock);
    // The scale is thousandths: 250 reaches the sink as 0.25, and 1500 is held to 1000. The value
    // is kept for later runs, since StartRun applies it again.
    state_->volume = std::clamp(volume, 0, 1000);
    state_->sink->SetVolume(state_->volume / 1000.0);
}

int AudioPlayer::Volume() const {
    std::lock_guard guard(state_->lock);
    return state_->volume;
}

void AudioPlayer::SetOnEnd(std::function<void()> onEnd) {
    std::lock_guard guard(state_->lock);
    state_->onEnd = std::move(onEnd);
}

bool AudioPlayer::WaitUntilNotPlaying(uint32_t timeoutMs) const {
    // False when the time runs out while still playing.
    return os::WaitForSingleObject(state_->notPlaying, timeoutMs) == os::kWaitObject0;
}

}  // namespace osmedia
