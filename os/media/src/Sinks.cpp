/*
 * Two sinks that need no sound device. The first works out from the clock how many of the frames
 * written would have been heard by now, and so holds the writer to real time. The second takes all
 * samples at once, scaled by the volume, and counts them as played, so a whole clip passes without
 * waiting and can be examined afterwards. Each guards its state with its own lock.
 */
#include <algorithm>
#include <atomic>
#include <cstdio>

#include "oscore/Clock.h"
#include "osmedia/Audio.h"

namespace osmedia {

namespace {

// Hears frames as time passes on the injectable clock, half a second of them buffered at most.
class NullAudioSink final : public AudioSink {
public:
    void Start(int sampleRate, int channels) override {
        std::lock_guard guard(lock_);
        rate_ = sampleRate;
        channels_ = std::max(channels, 1);
        written_ = 0;
        startMs_ = os::TickCount();
    }
    size_t Write(std::span<const int16_t> samples) override {
        std::lock_guard guard(lock_);
        // At 44100 Hz the limit is 22050 frames. With that many written and 100 ms gone, 4410 are
        // heard, 17640 still wait, and there is room for 4410 more.
        const uint64_t room =
            static_cast<uint64_t>(rate_ / 2) - std::min<uint64_t>(written_ - Heard(), rate_ / 2);
        const uint64_t frames = std::min<uint64_t>(samples.size() / channels_, room);
        written_ += frames;
        return frames;
    }
    uint64_t PlayedFrames() const override {
        std::lock_guard guard(lock_);
        return Heard();
    }
    void Halt() override {
        std::lock_guard guard(lock_);
        // Forgets the frames not yet heard, which freezes the count: Heard is capped by written_
        // however far the clock moves on.
        written_ = Heard();
    }
    void SetVolume(double) override {}

private:
    // Callers hold lock_ already; taking it again here would deadlock, as std::mutex is not
    // recursive.
    uint64_t Heard() const {
        const uint64_t elapsed = os::TickCount() - startMs_;
        return std::min<uint64_t>(written_, elapsed * rate_ / 1000);
    }
    mutable std::mutex lock_;
    int rate_ = 44100;
    int channels_ = 2;
    uint64_t written_ = 0;
    uint64_t startMs_ = 0;
};

}  // namespace

std::shared_ptr<AudioSink> MakeNullAudioSink() {
    return std::make_shared<NullAudioSink>();
}

void RecordingAudioSink::Start(int sampleRate, int channels) {
    std::lock_guard guard(lock_);
    rate_ = sampleRate;
    channels_ = channels;
    ++starts_;
    // Only the latest run's samples are kept, while starts_ goes on counting over all runs.
    samples_.clear();
}

size_t RecordingAudioSink::Write(std::span<const int16_t> samples) {
    std::lock_guard guard(lock_);
    for (const int16_t sample : samples) {
        // The volume is applied as samples arrive, so a later SetVolume leaves those already
        // stored unchanged.
        samples_.push_back(static_cast<int16_t>(sample * volume_));
    }
    return channels_ > 0 ? samples.size() / channels_ : 0;
}

uint64_t RecordingAudioSink::PlayedFrames() const {
    std::lock_guard guard(lock_);
    return channels_ > 0 ? samples_.size() / channels_ : 0;
}

void RecordingAudioSink::Halt() {}

void RecordingAudioSink::SetVolume(double volume) {
    std::lock_guard guard(lock_);
    volume_ = volume;
}

int RecordingAudioSink::SampleRate() const {
    std::lock_guard guard(lock_);
    return rate_;
}

int RecordingAudioSink::Channels() const {
    std::lock_guard guard(lock_);
    return channels_;
}

int RecordingAudioSink::Starts() const {
    std::lock_guard guard(lock_);
    return starts_;
}

double RecordingAudioSink::Volume() const {
    std::lock_guard guard(lock_);
    return volume_;
}

std::vector<int16_t> RecordingAudioSink::Samples() const {
    std::lock_guard guard(lock_);
    return samples_;
}

}  // namespace osmedia
