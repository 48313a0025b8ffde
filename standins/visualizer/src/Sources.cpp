// The simulated camera, V4L2 devices read through libavdevice, the device list and V4L2 controls.
#include "Sources.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "osmedia/Capture.h"
#include "osmedia/Ffmpeg.h"
#include "oscore/Text.h"
#include "visualizer/CameraData.h"


namespace visualizer::detail {

namespace {

// Finds cameras, opens them as frame sources and reaches their hardware controls. ListDevices
// describes each camera by name, node and sizes; an empty node marks the simulated one, and
// OpenSource picks the kind of source by it. Both kinds work alike: Read blocks until a frame is
// ready and returns false at the end, while Stop may come from another thread to end the wait.
// Frame times are in milliseconds, counted from the first frame. Controls go through a file handle
// of their own, separate from the one streaming.
constexpr int kFramesPerSecond = 30;
// Nodes /dev/video0 to /dev/video63 are tried; gaps between them do no harm.
constexpr int kMaxDevices = 64;

// --- the simulated camera -----------------------------------------------------------------------------

class SimulatedSource final : public FrameSource {
public:
    explicit SimulatedSource(SIZE size) : size_(size), start_(std::chrono::steady_clock::now()) {}

    bool Read(osmedia::VideoFrame& out) override {
        // Counted from the start and not from the previous frame, so small delays do not add up.
        // Frame 1 is due after 33333 microseconds; a reader that has fallen behind gets the
        // overdue frames at once.
        const auto due = start_ + std::chrono::microseconds(number_ * 1000000 / kFramesPerSecond);
        std::unique_lock lock(mutex_);
        // Returns true only when stopped; reaching the due time gives false, and the frame is
        // drawn.
        if (wake_.wait_until(lock, due, [this] { return stopped_; })) return false;
        lock.unlock();
        DrawTestPattern(out, size_.cx, size_.cy, number_);
        out.timeMs = number_ * 1000 / kFramesPerSecond;
        ++number_;
        return true;
    }
    void Stop() override {
        // Setting the flag under the mutex ensures that a reader about to sleep cannot miss the
        // wake-up.
        std::lock_guard lock(mutex_);
        stopped_ = true;
        wake_.notify_all();
    }

private:
    SIZE size_;
    std::chrono::steady_clock::time_point start_;
    // Touched only by Read, so it needs no lock.
    int64_t number_ = 0;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopped_ = false;
};

// --- V4L2 devices through libavdevice -----------------------------------------------------------------

struct FormatCloser {
    void operator()(AVFormatContext* c) const { osmedia::FFmpeg().avformat_close_input(&c); }
};
struct CodecCloser {
    void operator()(AVCodecContext* c) const { osmedia::FFmpeg().avcodec_free_context(&c); }
};
struct ScalerFreer {
    void operator()(SwsContext* c) const { osmedia::FFmpeg().sws_freeContext(c); }
};

// Reads packets from a V4L2 node, decodes them and converts each picture to BGRA. The smart
// pointers free the contexts, the destructor the packet and the frame.
class DeviceSource final : public FrameSource {
public:
    // A failure may leave the object half built; OpenSource then discards it, and the destructors
    // cope with the parts that are still null.
    bool Open(const std::string& node, SIZE size) {
        if (!osmedia::RegisterDeviceInputs()) return false;
        const AVInputFormat* v4l2 = osmedia::FFmpeg().av_find_input_format("video4linux2");
        if (!v4l2) return false;
        AVFormatContext* raw = osmedia::FFmpeg().avformat_alloc_context();
        if (!raw) return false;
        // Installed before opening, so that FFmpeg polls stopped_ during blocking calls. This is
        // how Stop gets a reader out of a wait for a packet.
        raw->interrupt_callback = AVIOInterruptCB{&DeviceSource::Interrupted, this};
        AVDictionary* options = nullptr;
        const std::string sizeText = std::to_string(size.cx) + "x" + std::to_string(size.cy);
        osmedia::FFmpeg().av_dict_set(&options, "video_size", sizeText.c_str(), 0);
        osmedia::FFmpeg().av_dict_set(&options, "framerate", std::to_string(kFramesPerSecond).c_str(), 0);
        const int opened = osmedia::FFmpeg().avformat_open_input(&raw, node.c_str(), v4l2, &options);
        // Opening leaves the options it did not use in the dictionary, so it has to be freed on
        // success and failure alike.
        osmedia::FFmpeg().av_dict_free(&options);
        if (opened < 0) return false;
        // Ownership is taken only now because avformat_open_input frees the context itself when it
        // fails.
        format_.reset(raw);
        if (osmedia::FFmpeg().avformat_find_stream_info(raw, nullptr) < 0) return false;
        stream_ = osmedia::FFmpeg().av_find_best_stream(raw, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        if (stream_ < 0) return false;
        const AVCodecParameters* parameters = raw->streams[stream_]->codecpar;
        const AVCodec* decoder = osmedia::FFmpeg().avcodec_find_decoder(parameters->codec_id);
        if (!decoder) return false;
        codec_.reset(osmedia::FFmpeg().avcodec_alloc_context3(decoder));
        if (!codec_ || osmedia::FFmpeg().avcodec_parameters_to_context(codec_.get(), parameters) < 0 ||
            osmedia::FFmpeg().avcodec_open2(codec_.get(), decoder, nullptr) < 0)
            return false;
        packet_ = osmedia::FFmpeg().av_packet_alloc();
        frame_ = osmedia::FFmpeg().av_frame_alloc();
        return packet_ && frame_;
    }
    ~DeviceSource() override {
        osmedia::FFmpeg().av_packet_free(&packet_);
        osmedia::FFmpeg().av_frame_free(&frame_);
    }

    bool Read(osmedia::VideoFrame& out) override {
        while (!stopped_) {
            // Asks the decoder for a finished picture before feeding it more, since one packet
            // need not yield exactly one frame.
            if (osmedia::FFmpeg().avcodec_receive_frame(codec_.get(), frame_) == 0) return Convert(out);
            if (osmedia::FFmpeg().av_read_frame(format_.get(), packet_) < 0) return false;
            if (packet_->stream_index == stream_) osmedia::FFmpeg().avcodec_send_packet(codec_.get(), packet_);
            // The packet is reused, so its data must be released on each pass, also for packets of
            // other streams.
            osmedia::FFmpeg().av_packet_unref(packet_);
        }
        return false;
    }
    void Stop() override { stopped_ = true; }

private:
    static int Interrupted(void* self) { return static_cast<DeviceSource*>(self)->stopped_ ? 1 : 0; }

    bool Convert(osmedia::VideoFrame& out) {
        const int w = frame_->width, h = frame_->height;
        if (w <= 0 || h <= 0 || w > osmedia::kMaxFrameSide || h > osmedia::kMaxFrameSide) return false;
        // The cached call returns the same scaler if the format is unchanged, or else frees it and
        // makes another. Ownership is therefore released to it first, or the old one would be
        // freed twice. Width and height stay the same; only the pixel format changes.
        scaler_.reset(osmedia::FFmpeg().sws_getCachedContext(scaler_.release(), w, h, static_cast<AVPixelFormat>(frame_->format), w, h,
                                           AV_PIX_FMT_BGRA, SWS_POINT, nullptr, nullptr, nullptr));
        if (!scaler_) return false;
        out.width = w, out.height = h;
        out.bgra.resize(static_cast<size_t>(w) * h * 4);
        uint8_t* target[1] = {out.bgra.data()};
        const int stride[1] = {w * 4};
        osmedia::FFmpeg().sws_scale(scaler_.get(), frame_->data, frame_->linesize, 0, h, target, stride);
        const AVStream* stream = format_->streams[stream_];
        const int64_t pts = frame_->best_effort_timestamp == AV_NOPTS_VALUE ? 0 : frame_->best_effort_timestamp;
        if (firstPts_ == AV_NOPTS_VALUE) firstPts_ = pts;
        // Shifts the first frame to 0 and converts stream units to milliseconds: with a time base
        // of 1/1000000, a difference of 33333 becomes 33.
        out.timeMs = osmedia::FFmpeg().av_rescale_q(pts - firstPts_, stream->time_base, AVRational{1, 1000});
        osmedia::FFmpeg().av_frame_unref(frame_);
        return true;
    }

    std::unique_ptr<AVFormatContext, FormatCloser> format_;
    std::unique_ptr<AVCodecContext, CodecCloser> codec_;
    std::unique_ptr<SwsContext, ScalerFreer> scaler_;
    AVPacket* packet_ = nullptr;
    AVFrame* frame_ = nullptr;
    int stream_ = -1;
    int64_t firstPts_ = AV_NOPTS_VALUE;
    // Atomic because Stop sets it from a different thread than the one in Read.
    std::atomic<bool> stopped_{false};
};

// A signal can interrupt an ioctl before it has done anything; such calls are simply repeated.
int Ioctl(int fd, unsigned long request, void* argument) {
    int result;
    do result = ioctl(fd, request, argument);
    while (result < 0 && errno == EINTR);
    return result;
}

// The discrete sizes of the device's first picture format, largest last.
std::vector<SIZE> DeviceSizes(int fd) {
    v4l2_fmtdesc format{};
    format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    std::vector<SIZE> sizes;
    if (Ioctl(fd, VIDIOC_ENUM_FMT, &format) < 0) return sizes;
    v4l2_frmsizeenum size{};
    size.pixel_format = format.pixelformat;
    // The driver ends the list by failing the call. A device that offers a range instead of
    // discrete sizes contributes its maximum.
    for (size.index = 0; Ioctl(fd, VIDIOC_ENUM_FRAMESIZES, &size) == 0; ++size.index) {
        if (size.type == V4L2_FRMSIZE_TYPE_DISCRETE)
            sizes.push_back(SIZE{static_cast<LONG>(size.discrete.width), static_cast<LONG>(size.discrete.height)});
        else
            sizes.push_back(SIZE{static_cast<LONG>(size.stepwise.max_width), static_cast<LONG>(size.stepwise.max_height)});
    }
    // Ordered by area, in 64 bits so that large sizes cannot overflow.
    std::sort(sizes.begin(), sizes.end(),
              [](SIZE a, SIZE b) { return int64_t(a.cx) * a.cy < int64_t(b.cx) * b.cy; });
    return sizes;
}

std::optional<Device> ProbeNode(const std::string& node) {
    // Opened non-blocking and closed on exec, so a child process does not inherit the device.
    const int fd = open(node.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    v4l2_capability caps{};
    std::optional<Device> found;
    if (Ioctl(fd, VIDIOC_QUERYCAP, &caps) == 0) {
        // The general capabilities describe the whole device, device_caps just this node. Without
        // the distinction, a camera's metadata node would pass for a second camera.
        const uint32_t own = (caps.capabilities & V4L2_CAP_DEVICE_CAPS) ? caps.device_caps : caps.capabilities;
        if (own & V4L2_CAP_VIDEO_CAPTURE) {
            const auto* card = reinterpret_cast<const char*>(caps.card);
            // The length is bounded because a name filling the whole field might have no
            // terminator.
            found = Device{os::FromUtf8(std::string(card, strnlen(card, sizeof caps.card))), node, DeviceSizes(fd)};
            // A node without sizes is dropped, which lets callers take the first size without
            // checking.
            if (found->sizes.empty()) found.reset();
        }
    }
    close(fd);
    return found;
}

}  // namespace

std::vector<Device> ListDevices() {
    switch (GetCameraSource()) {
        case CameraSource::None:
            return {};
        case CameraSource::Simulated:
            return {Device{kSimulatedCameraName, {}, SimulatedSizes()}};
        case CameraSource::Devices:
            break;
    }
    std::vector<Device> devices;
    // List positions are not node numbers: if /dev/video1 is no camera, /dev/video2 can be at
    // index 1.
    for (int i = 0; i < kMaxDevices; ++i)
        if (auto device = ProbeNode("/dev/video" + std::to_string(i))) devices.push_back(std::move(*device));
    return devices;
}

std::unique_ptr<FrameSource> OpenSource(const Device& device, SIZE size) {
    if (device.node.empty()) return std::make_unique<SimulatedSource>(size);
    auto source = std::make_unique<DeviceSource>();
    // The caller gets null, not a source that cannot deliver frames.
    if (!source->Open(device.node, size)) return nullptr;
    return source;
}

DeviceControls::DeviceControls(const std::string& node) {
    // A failed open gives a negative descriptor, with which Query finds nothing and Set returns
    // false.
    if (!node.empty()) fd_ = open(node.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
}

DeviceControls::~DeviceControls() {
    if (fd_ >= 0) close(fd_);
}

std::optional<ControlRange> DeviceControls::Query(unsigned id) const {
    if (fd_ < 0 || id == 0) return std::nullopt;
    v4l2_queryctrl query{};
    query.id = id;
    // A disabled control counts as absent, so zoom and roll fall back to the digital version.
    if (Ioctl(fd_, VIDIOC_QUERYCTRL, &query) < 0 || (query.flags & V4L2_CTRL_FLAG_DISABLED)) return std::nullopt;
    v4l2_control control{id, 0};
    if (Ioctl(fd_, VIDIOC_G_CTRL, &control) < 0) return std::nullopt;
    // The step is at least 1, so a driver reporting 0 cannot make the zoom and roll steps do
    // nothing.
    return ControlRange{query.minimum, query.maximum, std::max(1, query.step), query.default_value, control.value};
}

bool DeviceControls::Set(unsigned id, int value) const {
    v4l2_control control{id, value};
    return fd_ >= 0 && Ioctl(fd_, VIDIOC_S_CTRL, &control) == 0;
}

// The id functions return V4L2 numbers, which are never 0; 0 is free to mean "no such control" for
// Query and the callers.
unsigned ZoomControlId() {
    return V4L2_CID_ZOOM_ABSOLUTE;
}
unsigned RollControlId() {
    return V4L2_CID_ROTATE;
}
unsigned PropertyControlId(int property) {
    switch (property) {
        case kPropertyBrightness: return V4L2_CID_BRIGHTNESS;
        case kPropertyContrast: return V4L2_CID_CONTRAST;
        case kPropertySaturation: return V4L2_CID_SATURATION;
        // An unknown property ends here, which callers also use to reject it when the camera has
        // no hardware controls.
        default: return 0;
    }
}

}  // namespace visualizer::detail
