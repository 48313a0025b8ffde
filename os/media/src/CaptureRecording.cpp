// A screen recording: the picture scaled to 1024 wide, WMV2 (and WMA2) in ASF; one timeline across pauses.
#include <algorithm>

#include "osmedia/Capture.h"

#include "AsfWriter.h"

namespace osmedia {

// Scales the height by the same ratio as the fixed width, then makes it even, since 4:2:0 video
// halves the rows of its colour planes. 1920x1080 gives 1024x576; 1366x768 gives 575 and so 574. A
// width of zero yields height zero instead of a division by zero.
void RecordedSize(int width, int height, int& outWidth, int& outHeight) {
    outWidth = 1024;
    outHeight = width > 0 ? int(int64_t(height) * 1024 / width) : 0;
    outHeight -= outHeight % 2;
}

// Holds the output file and the two running positions. They advance by what is handed to the file
// and not by the clock, so a pause, in which nothing arrives, leaves no gap in the timeline.
struct ScreenRecording::Encoder {
    detail::AsfWriter file;
    int64_t nextPicture = 0;
    int64_t nextSample = 0;
    std::vector<float> pending;  // interleaved samples not yet in an encoder frame

    std::string Open(const std::string& path, int sourceWidth, int sourceHeight, bool withSound) {
        detail::PictureStream picture;
        picture.sourceWidth = sourceWidth;
        picture.sourceHeight = sourceHeight;
        RecordedSize(sourceWidth, sourceHeight, picture.width, picture.height);
        picture.framesPerSecond = kFps;
        picture.bitRate = 2'000'000;
        picture.keyFrameInterval = 12;
        picture.sliceThreads = true;
        picture.fastScaling = true;
        const detail::SoundStream sound{AudioSource::kRate, AudioSource::kChannels, 128'000};
        return file.Open(path, picture, withSound ? &sound : nullptr);
    }

    bool Picture(const osmedia::CaptureFrame& frame) {
        return file.WritePicture(reinterpret_cast<const uint8_t*>(frame.Data()), nextPicture++);
    }

    // Interleaved samples into planar encoder frames of the encoder's size.
    bool Sound(const std::vector<float>& interleaved) {
        // The count a source delivers need not match the encoder's frame size; what is left over
        // waits here for the next call.
        pending.insert(pending.end(), interleaved.begin(), interleaved.end());
        AVFrame* sound = file.SoundFrame();
        const size_t frameSamples = size_t(sound->nb_samples) * AudioSource::kChannels;
        while (pending.size() >= frameSamples) {
            // The encoder may still hold the buffer of the frame sent before, and this call then
            // gives the frame a new one. It must come before the data pointers are read, because
            // it can change them.
            if (FFmpeg().av_frame_make_writable(sound) < 0) return false;
            auto* left = reinterpret_cast<float*>(sound->data[0]);
            auto* right = reinterpret_cast<float*>(sound->data[1]);
            for (int i = 0; i < sound->nb_samples; ++i) {
                left[i] = pending[size_t(i) * 2];
                right[i] = pending[size_t(i) * 2 + 1];
            }
            pending.erase(pending.begin(), pending.begin() + long(frameSamples));
            // The position is that of the frame's first sample, counted per channel, so it grows
            // by nb_samples and not by frameSamples.
            if (!file.WriteSound(nextSample)) return false;
            nextSample += sound->nb_samples;
        }
        return true;
    }

    void Finish() { file.Finish(); }
};

ScreenRecording::ScreenRecording(std::unique_ptr<VideoSource> video, std::unique_ptr<AudioSource> audio, bool threaded)
    : video_(std::move(video)), audio_(std::move(audio)), threaded_(threaded) {}

ScreenRecording::~ScreenRecording() { Stop(); }

bool ScreenRecording::Start(const std::string& path) {
    Stop();
    if (!LoadFfmpeg()) {
        error_ = "FFmpeg cannot be loaded";
        return false;
    }
    FFmpeg().av_log_set_level(AV_LOG_ERROR);
    if (!video_) {
        error_ = "no picture source";
        return false;
    }
    auto encoder = std::make_unique<Encoder>();
    error_ = encoder->Open(path, video_->Width(), video_->Height(), audio_ != nullptr);
    if (!error_.empty()) return false;
    // Kept only once the file is open, so a failed Start leaves encoder_ null and RecordFrame
    // refuses to work.
    encoder_ = std::move(encoder);
    frames_ = 0;
    paused_ = false;
    stopping_ = false;
    recording_ = true;
    // Started last, because Run and RecordFrame read the flags and the encoder set above.
    if (threaded_) thread_ = std::thread([this] { Run(); });
    return true;
}

void ScreenRecording::Run() {
    while (!stopping_) {
        if (paused_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        if (!RecordFrame()) break;
    }
}

bool ScreenRecording::RecordFrame() {
    // Held for the whole picture, so Stop cannot finish and free the encoder between the picture
    // and its sound.
    std::lock_guard guard(lock_);
    if (!recording_ || paused_ || !encoder_) return false;
    osmedia::CaptureFrame frame;
    if (!video_->Next(frame) || !encoder_->Picture(frame)) {
        error_ = "the picture source failed";
        return false;
    }
    if (audio_) {
        std::vector<float> samples;
        // Each picture brings its own share of sound, one picture's duration of samples, which
        // keeps both streams level.
        const int count = AudioSource::kRate / kFps;
        if (!audio_->Next(samples, count) || !encoder_->Sound(samples)) {
            error_ = "the sound source failed";
            return false;
        }
    }
    ++frames_;
    return true;
}

void ScreenRecording::Pause() { paused_ = true; }

bool ScreenRecording::Resume() {
    if (!recording_) return false;
    paused_ = false;
    return true;
}

void ScreenRecording::JoinThread() {
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
}

void ScreenRecording::Stop() {
    // The join comes before the lock: the thread takes the same lock in RecordFrame, and waiting
    // for it with the lock held would deadlock.
    JoinThread();
    std::lock_guard guard(lock_);
    if (encoder_) encoder_->Finish();
    encoder_.reset();
    recording_ = false;
    paused_ = false;
}

}  // namespace osmedia
