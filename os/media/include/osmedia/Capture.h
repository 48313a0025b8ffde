#pragma once
// Screen recording: picture and sound sources (the X11 desktop through libavdevice's x11grab, audio
// inputs through PulseAudio or ALSA, and synthetic test sources), and a recording that scales the
// picture to 1024 pixels wide and writes WMV2 (with WMA2 sound) into an ASF file.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "oscore/Export.h"

namespace osmedia {

// One picture: 32-bit pixels, blue, green, red and an unused byte, row after row. A source either
// fills `pixels` or lends its own buffer (`lent`, kept alive by `keep` until the next picture).
struct CaptureFrame {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    const uint32_t* lent = nullptr;
    std::shared_ptr<void> keep;
    const uint32_t* Data() const { return lent ? lent : pixels.data(); }
    uint32_t At(int x, int y) const { return Data()[size_t(y) * width + x]; }
};

class WB_EXPORT VideoSource {
public:
    virtual ~VideoSource() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // The next picture; false when the source has failed or ended. A live source waits for it.
    virtual bool Next(CaptureFrame& frame) = 0;
};

class WB_EXPORT AudioSource {
public:
    virtual ~AudioSource() = default;
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;
    // `count` stereo samples at 44100 Hz, interleaved, in -1 … 1; false on failure.
    virtual bool Next(std::vector<float>& interleaved, int count) = 0;
};

// Makes the system's input devices (x11grab, PulseAudio, ALSA, video4linux2) known to libavformat, loading
// libavdevice at the first call; false when it cannot be loaded.
WB_EXPORT bool RegisterDeviceInputs();

// The desktop of an X11 display (":0", or DISPLAY when empty) at `fps`; null without one (Wayland
// alone, or no display).
WB_EXPORT std::unique_ptr<VideoSource> OpenDesktopSource(const std::string& display, int fps);
// A synthetic moving picture: a bar that moves 8 pixels a frame over a colour ramp.
WB_EXPORT std::unique_ptr<VideoSource> MakeMovingPictureSource(int width, int height);
// A synthetic sine tone.
WB_EXPORT std::unique_ptr<AudioSource> MakeToneSource(double hertz);

struct AudioInput {
    std::string name;    // what a person sees
    std::string format;  // "pulse" or "alsa"
    std::string device;  // the device the format opens
};
// The audio inputs of the system: PulseAudio's sources, else ALSA's capture devices.
WB_EXPORT std::vector<AudioInput> ListAudioInputs();
WB_EXPORT std::unique_ptr<AudioSource> OpenAudioInput(const AudioInput& input);

// The recorded picture size: 1024 wide, height × 1024 / width high (made even for the encoder).
WB_EXPORT void RecordedSize(int width, int height, int& outWidth, int& outHeight);

// One recording into one file. Start opens the file and (when threaded) captures on a thread of its
// own; Pause and Resume keep the same file and its timeline; Stop finishes the file.
class WB_EXPORT ScreenRecording {
public:
    static constexpr int kFps = 25;
    // `audio` may be null (a recording without sound). Unthreaded, RecordFrame takes each frame.
    ScreenRecording(std::unique_ptr<VideoSource> video, std::unique_ptr<AudioSource> audio, bool threaded = true);
    ~ScreenRecording();
    ScreenRecording(const ScreenRecording&) = delete;
    ScreenRecording& operator=(const ScreenRecording&) = delete;

    bool Start(const std::string& path);
    void Pause();
    bool Resume();
    void Stop();
    // One picture (and a frame's worth of sound) from the sources into the file.
    bool RecordFrame();
    int FramesWritten() const { return frames_; }
    bool Recording() const { return recording_; }
    bool Paused() const { return paused_; }
    const std::string& Error() const { return error_; }

private:
    struct Encoder;
    void Run();
    void JoinThread();
    std::unique_ptr<VideoSource> video_;
    std::unique_ptr<AudioSource> audio_;
    bool threaded_;
    std::unique_ptr<Encoder> encoder_;
    std::mutex lock_;
    std::thread thread_;
    std::atomic<bool> recording_{false}, paused_{false}, stopping_{false};
    std::atomic<int> frames_{0};
    std::string error_;
};

}  // namespace osmedia
