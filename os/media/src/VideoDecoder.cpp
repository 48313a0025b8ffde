#include <algorithm>
#include <thread>

#include "FfmpegFile.h"
#include "osmedia/Video.h"

extern "C" {
#include <libavutil/cpu.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace osmedia {

namespace {

bool SizeAllowed(int width, int height) {
    return width > 0 && height > 0 && width <= kMaxFrameSide && height <= kMaxFrameSide;
}

int MachineThreads() {
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// A grab decodes a chain of frames each referring to the one before: frame threads past the cores the
// process may run on only wait, and past eight each brings more of its own decoder context, pictures
// and tables to make, fill and free within the grab than it gains.
int GrabThreads() {
    return std::clamp(FFmpeg().av_cpu_count(), 1, 8);
}

}  // namespace

struct VideoDecoder::Impl {
    detail::StreamReader reader;
    detail::FramePtr frame{FFmpeg().av_frame_alloc()};
    SwsContext* scaler = nullptr;
    VideoInfo info;

    int scalerThreads = 1;  // the decoder's; a grab's single picture converts fastest on one
    int scalerKey[5] = {};

    ~Impl() { FFmpeg().sws_freeContext(scaler); }

    // The converter of this frame's size and format to BGRA at width x height, made again only when one
    // of them changes; it converts slices on scalerThreads.
    bool Scaler(int width, int height) {
        const int key[5] = {frame->width, frame->height, frame->format, width, height};
        if (scaler != nullptr && std::equal(key, key + 5, scalerKey)) {
            return true;
        }
        FFmpeg().sws_freeContext(scaler);
        scaler = FFmpeg().sws_alloc_context();
        if (scaler == nullptr) {
            return false;
        }
        FFmpeg().av_opt_set_int(scaler, "srcw", frame->width, 0);
        FFmpeg().av_opt_set_int(scaler, "srch", frame->height, 0);
        FFmpeg().av_opt_set_int(scaler, "src_format", frame->format, 0);
        FFmpeg().av_opt_set_int(scaler, "dstw", width, 0);
        FFmpeg().av_opt_set_int(scaler, "dsth", height, 0);
        FFmpeg().av_opt_set_int(scaler, "dst_format", AV_PIX_FMT_BGRA, 0);
        FFmpeg().av_opt_set_int(scaler, "sws_flags", SWS_BILINEAR, 0);
        FFmpeg().av_opt_set_int(scaler, "threads", scalerThreads, 0);
        if (FFmpeg().sws_init_context(scaler, nullptr, nullptr) < 0) {
            FFmpeg().sws_freeContext(scaler);
            scaler = nullptr;
            return false;
        }
        std::copy(key, key + 5, scalerKey);
        return true;
    }

    bool Convert(VideoFrame& out, int width, int height) {
        if (width <= 0 || height <= 0) {
            width = frame->width;
            height = frame->height;
        }
        if (!SizeAllowed(width, height) || !SizeAllowed(frame->width, frame->height)) {
            return false;
        }
        if (!Scaler(width, height)) {
            return false;
        }
        out.width = width;
        out.height = height;
        out.timeMs = reader.FrameMs(frame.get());
        out.bgra.resize(static_cast<size_t>(width) * height * 4);
        uint8_t* planes[1] = {out.bgra.data()};
        const int strides[1] = {width * 4};
        const int rows = FFmpeg().sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
        return rows == height;
    }

    // Frames are decoded from the key frame before the place, but not the ones nothing refers to and
    // that come well before it (two frames' time, so the frame shown there is always decoded); only the
    // one shown is converted. The last frame decoded before the place is kept, so a time past the last
    // frame still has one. Without playing on, nothing after the frame's own packets is decoded.
    bool FrameAt(int64_t ms, VideoFrame& out, int width, int height, bool playOn) {
        ms = std::clamp<int64_t>(ms, 0, info.durationMs);
        reader.Seek(ms);
        const double rate = info.framesPerSecond > 0 ? info.framesPerSecond : 25.0;
        reader.SkipUnneededBefore(ms - static_cast<int64_t>(2000.0 / rate) - 1);
        if (!playOn) reader.EndOnceSent(ms);
        detail::FramePtr last{FFmpeg().av_frame_alloc()};
        bool decoded = false;
        while (last && reader.NextFrame(frame.get())) {
            const bool reached = reader.FrameMs(frame.get()) + 1 >= ms;
            FFmpeg().av_frame_unref(last.get());
            FFmpeg().av_frame_move_ref(last.get(), frame.get());
            decoded = true;
            if (reached) break;
        }
        reader.DecodeEveryFrame();  // playing on from here shows every frame
        if (!decoded) return false;
        FFmpeg().av_frame_move_ref(frame.get(), last.get());
        const bool made = Convert(out, width, height);
        FFmpeg().av_frame_unref(frame.get());
        return made;
    }
};

VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

OpenResult VideoDecoder::Open(const std::wstring& path, int threads) {
    impl_.reset();
    auto impl = std::make_unique<Impl>();
    const int wanted = threads > 0 ? threads : MachineThreads();
    if (const OpenResult result = detail::ResultOf(impl->reader.Open(path, AVMEDIA_TYPE_VIDEO, wanted));
        result != OpenResult::Ok) {
        return result;
    }
    impl->scalerThreads = wanted;
    const AVCodecContext* codec = impl->reader.Codec();
    if (!SizeAllowed(codec->width, codec->height)) {
        return OpenResult::NotMedia;
    }
    const AVRational rate = impl->reader.Stream()->avg_frame_rate;
    impl->info = VideoInfo{codec->width, codec->height, impl->reader.DurationMs(),
                           rate.den > 0 ? av_q2d(rate) : 0.0, false};
    impl->info.hasSound = impl->reader.HasStream(AVMEDIA_TYPE_AUDIO);
    impl_ = std::move(impl);
    return OpenResult::Ok;
}

bool VideoDecoder::IsOpen() const {
    return impl_ != nullptr;
}

const VideoInfo& VideoDecoder::Info() const {
    static const VideoInfo none;
    return impl_ ? impl_->info : none;
}

bool VideoDecoder::Next(VideoFrame& out, int width, int height) {
    if (!impl_ || !impl_->reader.NextFrame(impl_->frame.get())) {
        return false;
    }
    const bool made = impl_->Convert(out, width, height);
    FFmpeg().av_frame_unref(impl_->frame.get());
    return made;
}

bool VideoDecoder::FrameAt(int64_t ms, VideoFrame& out, int width, int height) {
    return impl_ && impl_->FrameAt(ms, out, width, height, true);
}

bool ProbeVideo(const std::wstring& path, VideoInfo& out) {
    VideoDecoder decoder;
    if (decoder.Open(path, 1) != OpenResult::Ok) {
        return false;
    }
    out = decoder.Info();
    return true;
}

bool GrabVideoFrame(const std::wstring& path, int64_t ms, int width, int height, VideoFrame& out) {
    VideoDecoder decoder;
    if (decoder.Open(path, GrabThreads()) != OpenResult::Ok) {
        return false;
    }
    decoder.impl_->scalerThreads = 1;
    return decoder.impl_->FrameAt(ms, out, width, height, false);
}

}  // namespace osmedia
