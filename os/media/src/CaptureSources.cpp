// Sources of a screen recording: the X11 desktop and audio inputs through libavdevice, and the
// synthetic picture and tone of the tests.
#include <cmath>
#include <cstdlib>

#include "DeviceInputs.h"
#include "osmedia/Capture.h"
#include "osmedia/Ffmpeg.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
}

namespace osmedia {
namespace {

// An input of libavdevice opened with its options; null when it does not open.
AVFormatContext* OpenInput(const char* format, const std::string& url, AVDictionary*& options) {
    // The options belong to this function from here on, and both ways out free them.
    // avformat_open_input leaves in the dictionary the entries it did not use, so freeing is
    // needed after a success too.
    const AVInputFormat* input = RegisterDeviceInputs() ? FFmpeg().av_find_input_format(format) : nullptr;
    if (!input) {
        FFmpeg().av_dict_free(&options);
        return nullptr;
    }
    AVFormatContext* context = nullptr;
    const int result = FFmpeg().avformat_open_input(&context, url.c_str(), input, &options);
    FFmpeg().av_dict_free(&options);
    return result < 0 ? nullptr : context;
}

// Owns the opened input and closes it at destruction. Pictures are lent without a copy, each kept
// alive by its packet.
class DesktopSource : public VideoSource {
public:
    DesktopSource(AVFormatContext* input, int width, int height) : input_(input), width_(width), height_(height) {}
    ~DesktopSource() override { FFmpeg().avformat_close_input(&input_); }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    // x11grab hands each picture as one raw packet of 32-bit pixels (bgr0), lent as it is.
    bool Next(CaptureFrame& frame) override {
        // Lets go of the previous picture's packet first, so a caller that reuses one frame does
        // not hold two pictures at once.
        frame.keep.reset();
        std::shared_ptr<AVPacket> packet(FFmpeg().av_packet_alloc(), [](AVPacket* p) { FFmpeg().av_packet_free(&p); });
        // Four bytes a pixel: 1920x1080 needs 8294400. A smaller packet cannot fill the picture,
        // so it is released and the next one read.
        const int need = width_ * height_ * 4;
        while (FFmpeg().av_read_frame(input_, packet.get()) >= 0) {
            if (packet->size >= need) {
                frame.width = width_;
                frame.height = height_;
                frame.lent = reinterpret_cast<const uint32_t*>(packet->data);
                // The lent pixels live in the packet's buffer; sharing the packet with the frame
                // keeps them valid for as long as the frame holds keep.
                frame.keep = packet;
                return true;
            }
            FFmpeg().av_packet_unref(packet.get());
        }
        return false;
    }

private:
    AVFormatContext* input_;
    int width_, height_;
};

// Draws a red ramp from left to right and a blue one down the rows, repeating every 256, with a
// white bar on top that moves with each picture.
class MovingPicture : public VideoSource {
public:
    MovingPicture(int width, int height) : width_(width), height_(height) {}
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    bool Next(CaptureFrame& frame) override {
        frame.width = width_;
        frame.height = height_;
        frame.pixels.resize(size_t(width_) * height_);
        // The bar moves 8 pixels a picture and starts over at the width: at 640 wide it is back at
        // the left after 80 pictures. Near the right edge it is cut off, not wrapped round.
        const int bar = (index_++ * 8) % std::max(1, width_);
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                // The ramp reaches 255 in the last column. The lower bound of 1 avoids dividing by
                // zero in a picture one pixel wide.
                const uint32_t ramp = uint32_t(x * 255 / std::max(1, width_ - 1));
                const bool onBar = x >= bar && x < bar + 64;
                frame.pixels[size_t(y) * width_ + x] = onBar ? 0xFFFFFFFFu : (0xFF000000u | (ramp << 16) | (uint32_t(y) & 0xFF));
            }
        return true;
    }

private:
    int width_, height_;
    int index_ = 0;
};

class Tone : public AudioSource {
public:
    // The step is the angle between two samples: 440 Hz at 44100 samples a second gives about
    // 0.0627 radians.
    explicit Tone(double hertz) : step_(2 * M_PI * hertz / kRate) {}
    bool Next(std::vector<float>& interleaved, int count) override {
        interleaved.resize(size_t(count) * kChannels);
        for (int i = 0; i < count; ++i) {
            const float v = float(0.4 * std::sin(phase_));
            // The phase carries over from call to call, so the wave runs on without a jump where
            // one block meets the next.
            phase_ += step_;
            interleaved[size_t(i) * 2] = interleaved[size_t(i) * 2 + 1] = v;
        }
        return true;
    }

private:
    double step_;
    double phase_ = 0;
};

// An audio input opened as 16-bit stereo at 44100 Hz; its raw packets are cut into the asked counts.
class DeviceAudio : public AudioSource {
public:
    explicit DeviceAudio(AVFormatContext* input) : input_(input) {}
    ~DeviceAudio() override { FFmpeg().avformat_close_input(&input_); }
    bool Next(std::vector<float>& interleaved, int count) override {
        // The count is per channel, the vector holds both channels. For 1000 asked, 2000 values
        // are needed; a packet of 4096 bytes brings 2048 of them, and 48 stay in pending_ for the
        // next call.
        const size_t want = size_t(count) * kChannels;
        AVPacket* packet = FFmpeg().av_packet_alloc();
        while (pending_.size() < want && FFmpeg().av_read_frame(input_, packet) >= 0) {
            const auto* samples = reinterpret_cast<const int16_t*>(packet->data);
            // Dividing by 32768 maps the 16-bit range to -1.0 up to just under 1.0; 16384 becomes
            // 0.5.
            for (int i = 0; i < packet->size / 2; ++i) pending_.push_back(float(samples[i]) / 32768.0f);
            FFmpeg().av_packet_unref(packet);
        }
        FFmpeg().av_packet_free(&packet);
        // Reached when the input ends or fails before enough has arrived. A short block is never
        // returned, and the values already read stay in pending_.
        if (pending_.size() < want) return false;
        interleaved.assign(pending_.begin(), pending_.begin() + long(want));
        pending_.erase(pending_.begin(), pending_.begin() + long(want));
        return true;
    }

private:
    AVFormatContext* input_;
    std::vector<float> pending_;
};

}  // namespace

std::unique_ptr<VideoSource> OpenDesktopSource(const std::string& display, int fps) {
    if (!RegisterDeviceInputs()) return nullptr;
    std::string name = display;
    // An empty name means the display of the environment; without one there is nothing to open.
    if (name.empty()) {
        const char* env = std::getenv("DISPLAY");
        if (!env || !*env) return nullptr;
        name = env;
    }
    AVDictionary* options = nullptr;
    // x11grab waits between pictures to keep this rate. ScreenRecording's loop has no timer of its
    // own, so the desktop source sets its pace.
    FFmpeg().av_dict_set(&options, "framerate", std::to_string(fps).c_str(), 0);
    FFmpeg().av_dict_set(&options, "draw_mouse", "0", 0);
    AVFormatContext* input = OpenInput("x11grab", name, options);
    if (!input) return nullptr;
    if (FFmpeg().avformat_find_stream_info(input, nullptr) < 0 || input->nb_streams < 1) {
        FFmpeg().avformat_close_input(&input);
        return nullptr;
    }
    // The size comes from the opened stream, as the caller gives none. DesktopSource computes its
    // packet size from it, so a size of zero or less is refused here.
    const AVCodecParameters* p = input->streams[0]->codecpar;
    if (p->width <= 0 || p->height <= 0) {
        FFmpeg().avformat_close_input(&input);
        return nullptr;
    }
    return std::make_unique<DesktopSource>(input, p->width, p->height);
}

std::unique_ptr<VideoSource> MakeMovingPictureSource(int width, int height) {
    return std::make_unique<MovingPicture>(width, height);
}

std::unique_ptr<AudioSource> MakeToneSource(double hertz) { return std::make_unique<Tone>(hertz); }

std::vector<AudioInput> ListAudioInputs() {
    std::vector<AudioInput> out;
    const detail::DeviceCalls* devices = detail::DeviceInputs();
    if (!devices) return out;
    // PulseAudio is asked first, and ALSA only when that gave no entry, so the list holds inputs
    // of one system and not the same device twice.
    for (const char* format : {"pulse", "alsa"}) {
        const AVInputFormat* input = FFmpeg().av_find_input_format(format);
        AVDeviceInfoList* list = nullptr;
        if (!input || devices->listInputSources(input, nullptr, nullptr, &list) < 0 || !list) continue;
        for (int i = 0; i < list->nb_devices; ++i) {
            const AVDeviceInfo* d = list->devices[i];
            // The description is what is shown, with the device name in its place when there is
            // none. The strings are copied into the entry before the list that owns them is freed.
            out.push_back({d->device_description ? d->device_description : d->device_name, format, d->device_name});
        }
        devices->freeListDevices(&list);
        if (!out.empty()) break;
    }
    return out;
}

std::unique_ptr<AudioSource> OpenAudioInput(const AudioInput& in) {
    if (!RegisterDeviceInputs()) return nullptr;
    AVDictionary* options = nullptr;
    // DeviceAudio neither resamples nor mixes channels, so the rate and channel count are asked of
    // the device itself.
    FFmpeg().av_dict_set(&options, "sample_rate", std::to_string(AudioSource::kRate).c_str(), 0);
    FFmpeg().av_dict_set(&options, "channels", std::to_string(AudioSource::kChannels).c_str(), 0);
    AVFormatContext* input = OpenInput(in.format.c_str(), in.device, options);
    return input ? std::make_unique<DeviceAudio>(input) : nullptr;
}

}  // namespace osmedia
