// The WMV2-in-ASF recorder: frames converted to YUV 4:2:0 by swscale, encoded and interleaved by time.
#include "osmedia/Encoder.h"

#include "FfmpegFile.h"
#include "oscore/Text.h"

extern "C" {
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace osmedia {

namespace {

struct ScalerFreer {
    void operator()(SwsContext* context) const { sws_freeContext(context); }
};
struct OutputCloser {
    void operator()(AVFormatContext* context) const {
        if (context->pb) avio_closep(&context->pb);
        avformat_free_context(context);
    }
};

bool SettingsUsable(const EncoderSettings& s) {
    return s.width > 0 && s.height > 0 && s.width % 2 == 0 && s.height % 2 == 0 && s.width <= kMaxFrameSide &&
           s.height <= kMaxFrameSide && s.framesPerSecond >= 1 && s.framesPerSecond <= 120;
}

// About 0.15 bits a pixel: sharp enough for paper under a document camera.
int64_t BitRateFor(const EncoderSettings& s) {
    return s.bitRate > 0 ? s.bitRate : static_cast<int64_t>(s.width) * s.height * s.framesPerSecond * 3 / 20;
}

}  // namespace

struct VideoEncoder::Impl {
    std::unique_ptr<AVFormatContext, OutputCloser> format;
    detail::CodecPtr codec;
    detail::FramePtr picture = detail::FramePtr(av_frame_alloc());
    detail::PacketPtr packet = detail::PacketPtr(av_packet_alloc());
    std::unique_ptr<SwsContext, ScalerFreer> scaler;
    AVStream* stream = nullptr;
    EncoderSettings settings;
    int64_t lastSlot = -1;
    int64_t written = 0;
    bool headerWritten = false;

    bool Open(const std::wstring& path, const EncoderSettings& s);
    bool Send(AVFrame* frame);
    bool Finish();
};

bool VideoEncoder::Impl::Open(const std::wstring& path, const EncoderSettings& s) {
    settings = s;
    const std::string file = os::ToUtf8(path);
    AVFormatContext* raw = nullptr;
    if (avformat_alloc_output_context2(&raw, nullptr, "asf", file.c_str()) < 0 || !raw) return false;
    format.reset(raw);
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_WMV2);
    if (!encoder || !picture || !packet) return false;
    codec.reset(avcodec_alloc_context3(encoder));
    stream = avformat_new_stream(raw, nullptr);
    if (!codec || !stream) return false;
    codec->width = s.width;
    codec->height = s.height;
    codec->pix_fmt = AV_PIX_FMT_YUV420P;
    codec->time_base = AVRational{1, s.framesPerSecond};
    codec->framerate = AVRational{s.framesPerSecond, 1};
    codec->gop_size = s.framesPerSecond * 2;
    codec->bit_rate = BitRateFor(s);
    codec->thread_count = s.threads;
    if (raw->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(codec.get(), encoder, nullptr) < 0) return false;
    if (avcodec_parameters_from_context(stream->codecpar, codec.get()) < 0) return false;
    stream->time_base = codec->time_base;
    if (avio_open(&raw->pb, file.c_str(), AVIO_FLAG_WRITE) < 0) return false;
    if (avformat_write_header(raw, nullptr) < 0) return false;
    headerWritten = true;
    picture->format = AV_PIX_FMT_YUV420P;
    picture->width = s.width;
    picture->height = s.height;
    if (av_frame_get_buffer(picture.get(), 0) < 0) return false;
    scaler.reset(sws_getContext(s.width, s.height, AV_PIX_FMT_BGRA, s.width, s.height, AV_PIX_FMT_YUV420P,
                                SWS_BILINEAR, nullptr, nullptr, nullptr));
    return scaler != nullptr;
}

// Hands a frame (null: the end) to the encoder and writes what comes out.
bool VideoEncoder::Impl::Send(AVFrame* frame) {
    if (avcodec_send_frame(codec.get(), frame) < 0) return false;
    for (;;) {
        const int got = avcodec_receive_packet(codec.get(), packet.get());
        if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return true;
        if (got < 0) return false;
        av_packet_rescale_ts(packet.get(), codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        if (av_interleaved_write_frame(format.get(), packet.get()) < 0) return false;
    }
}

bool VideoEncoder::Impl::Finish() {
    bool ok = Send(nullptr);
    ok = av_write_trailer(format.get()) >= 0 && ok;
    headerWritten = false;
    return ok;
}

VideoEncoder::VideoEncoder() = default;

VideoEncoder::~VideoEncoder() {
    Close();
}

bool VideoEncoder::Open(const std::wstring& path, const EncoderSettings& settings) {
    Close();
    if (!SettingsUsable(settings)) return false;
    auto impl = std::make_unique<Impl>();
    if (!impl->Open(path, settings)) return false;
    impl_ = std::move(impl);
    return true;
}

bool VideoEncoder::IsOpen() const {
    return impl_ != nullptr;
}

bool VideoEncoder::Write(const VideoFrame& frame) {
    if (!impl_) return false;
    const EncoderSettings& s = impl_->settings;
    if (frame.width != s.width || frame.height != s.height ||
        frame.bgra.size() < static_cast<size_t>(s.width) * s.height * 4)
        return false;
    const int64_t slot = (frame.timeMs * s.framesPerSecond + 500) / 1000;  // the nearest slot
    if (slot <= impl_->lastSlot) return true;
    AVFrame* picture = impl_->picture.get();
    if (av_frame_make_writable(picture) < 0) return false;
    const uint8_t* source[1] = {frame.bgra.data()};
    const int stride[1] = {s.width * 4};
    sws_scale(impl_->scaler.get(), source, stride, 0, s.height, picture->data, picture->linesize);
    picture->pts = slot;
    if (!impl_->Send(picture)) return false;
    impl_->lastSlot = slot;
    ++impl_->written;
    return true;
}

bool VideoEncoder::Close() {
    if (!impl_) return false;
    const bool ok = impl_->headerWritten && impl_->Finish();
    impl_.reset();
    return ok;
}

int64_t VideoEncoder::FramesWritten() const {
    return impl_ ? impl_->written : 0;
}

}  // namespace osmedia
