#pragma once
// Sound: a player of one audio file at a time on the clock of its output, and the outputs it can
// play into (the computer's sound device, a silent null output, a recording output for tests).
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "oscore/Export.h"

namespace osmedia {

// Where decoded sound goes: interleaved signed 16-bit frames. Write and PlayedFrames are called from the
// player's worker and PlayedFrames from the caller's thread too, so every sink is thread-safe.
class WB_EXPORT AudioSink {
public:
    virtual ~AudioSink() = default;  // inline: the sound-output module derives from it without osmedia
    // Begins a new run: drops anything buffered and counts played frames from 0.
    virtual void Start(int sampleRate, int channels) = 0;
    // Takes as many whole frames as it has room for now; answers how many.
    virtual size_t Write(std::span<const int16_t> samples) = 0;
    // Frames heard since Start: the player's clock.
    virtual uint64_t PlayedFrames() const = 0;
    // Ends the run at once; buffered sound is dropped.
    virtual void Halt() = 0;
    // 0.0 silent to 1.0 full.
    virtual void SetVolume(double volume) = 0;
};

// No device: silent, and played frames follow the injectable clock as a device would hear them.
WB_EXPORT std::shared_ptr<AudioSink> MakeNullAudioSink();
// The computer's default sound output through Qt Multimedia; the null sink when there is no device or
// no application object (said once on the standard error).
WB_EXPORT std::shared_ptr<AudioSink> MakeDefaultAudioSink();
// Qt Multimedia's output on the default device even when there is none (it then plays nowhere): the
// path MakeDefaultAudioSink takes with a device, for tests on machines without one.
WB_EXPORT std::shared_ptr<AudioSink> MakeToolkitAudioSink();

// Keeps every frame it is given, with the volume applied, and hears it at once.
class WB_EXPORT RecordingAudioSink final : public AudioSink {
public:
    void Start(int sampleRate, int channels) override;
    size_t Write(std::span<const int16_t> samples) override;
    uint64_t PlayedFrames() const override;
    void Halt() override;
    void SetVolume(double volume) override;

    int SampleRate() const;
    int Channels() const;
    int Starts() const;
    double Volume() const;
    std::vector<int16_t> Samples() const;  // of the current run

private:
    mutable std::mutex lock_;
    int rate_ = 0;
    int channels_ = 0;
    int starts_ = 0;
    double volume_ = 1.0;
    std::vector<int16_t> samples_;
};

enum class PlayMode { NotReady, Stopped, Playing, Paused };

enum class OpenResult {
    Ok,
    FileNotFound,  // no such file
    NotMedia,      // the file holds no sound the decoders know
};

// One sound file on one sink. Every operation is for the caller's thread; the decoding runs on a worker
// of its own, which ends the playback cleanly (mode Stopped at the length) at the end of the file or at
// a decoding error.
class WB_EXPORT AudioPlayer {
public:
    explicit AudioPlayer(std::shared_ptr<AudioSink> sink = nullptr);  // null: the default output
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    OpenResult Open(const std::wstring& path);
    void Close();
    bool IsOpen() const;

    int64_t LengthMs() const;    // 0 when closed
    int64_t PositionMs() const;  // where the listener is
    bool PlayFrom(int64_t ms);   // false when closed; ms is held within the length
    bool Play();                 // from the position (from the start after the end)
    bool Pause();                // false unless playing
    bool Resume();               // false unless paused
    void Stop();                 // keeps the position
    // Moves the position (held within the length) without changing the mode: a run goes on from there,
    // a paused or stopped player starts there next. False when closed.
    bool SeekTo(int64_t ms);
    PlayMode Mode() const;

    void SetVolume(int volume);  // 0..1000, as the sound device layer counts it
    int Volume() const;

    // Called on the worker when a playback reaches the end of the file (not after Stop or Pause). It must
    // not call back into the player (post a message instead): the player's operations wait for the worker.
    void SetOnEnd(std::function<void()> onEnd);
    // Blocks until the mode is no longer Playing or the timeout (on the injectable clock) passes.
    bool WaitUntilNotPlaying(uint32_t timeoutMs) const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace osmedia
