#include "FfmpegFile.h"

#include <sys/stat.h>

#include "oscore/Text.h"

namespace osmedia::detail {

namespace {

bool FileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

OpenError StreamReader::Open(const std::wstring& path, AVMediaType kind, int threads) {
    const std::string name = os::ToUtf8(path);
    if (!FileExists(name)) {
        return OpenError::NotFound;
    }
    AVFormatContext* raw = nullptr;
    if (avformat_open_input(&raw, name.c_str(), nullptr, nullptr) < 0) {
        return OpenError::NotMedia;
    }
    format_.reset(raw);
    if (avformat_find_stream_info(format_.get(), nullptr) < 0) {
        return OpenError::NotMedia;
    }
    const AVCodec* decoder = nullptr;
    stream_ = av_find_best_stream(format_.get(), kind, -1, -1, &decoder, 0);
    if (stream_ < 0 || decoder == nullptr) {
        return OpenError::NotMedia;
    }
    CodecPtr codec(avcodec_alloc_context3(decoder));
    if (!codec || avcodec_parameters_to_context(codec.get(), Stream()->codecpar) < 0) {
        return OpenError::NotMedia;
    }
    if (threads > 0) {
        codec->thread_count = threads;
        codec->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
    }
    if (avcodec_open2(codec.get(), decoder, nullptr) < 0) {
        return OpenError::NotMedia;
    }
    codec_ = std::move(codec);
    packet_.reset(av_packet_alloc());
    return OpenError::None;
}

int64_t StreamReader::DurationMs() const {
    const AVStream* stream = Stream();
    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0) {
        return av_rescale_q(stream->duration, stream->time_base, AVRational{1, 1000});
    }
    if (format_->duration != AV_NOPTS_VALUE && format_->duration > 0) {
        return av_rescale(format_->duration, 1000, AV_TIME_BASE);
    }
    return 0;
}

bool StreamReader::Seek(int64_t ms) {
    const int64_t target = av_rescale_q(ms, AVRational{1, 1000}, Stream()->time_base) +
                           (Stream()->start_time == AV_NOPTS_VALUE ? 0 : Stream()->start_time);
    const bool done = av_seek_frame(format_.get(), stream_, target, AVSEEK_FLAG_BACKWARD) >= 0;
    avcodec_flush_buffers(codec_.get());
    draining_ = false;
    DecodeEveryFrame();
    return done;
}

void StreamReader::DecodeEveryFrame() {
    skipBefore_ = AV_NOPTS_VALUE;
    codec_->skip_frame = AVDISCARD_DEFAULT;
}

void StreamReader::SkipUnneededBefore(int64_t ms) {
    skipBefore_ = av_rescale_q(ms, AVRational{1, 1000}, Stream()->time_base) +
                  (Stream()->start_time == AV_NOPTS_VALUE ? 0 : Stream()->start_time);
}

bool StreamReader::NextFrame(AVFrame* frame) {
    for (;;) {
        const int received = avcodec_receive_frame(codec_.get(), frame);
        if (received == 0) {
            return true;
        }
        if (received != AVERROR(EAGAIN) || draining_) {
            return false;  // the end, or an error: either ends the playback
        }
        const int read = av_read_frame(format_.get(), packet_.get());
        if (read < 0) {
            draining_ = true;
            avcodec_send_packet(codec_.get(), nullptr);
            continue;
        }
        const bool ours = packet_->stream_index == stream_;
        if (ours && skipBefore_ != AV_NOPTS_VALUE) {
            const bool before = packet_->pts != AV_NOPTS_VALUE && packet_->pts < skipBefore_;
            codec_->skip_frame = before ? AVDISCARD_NONREF : AVDISCARD_DEFAULT;
        }
        const int sent = ours ? avcodec_send_packet(codec_.get(), packet_.get()) : 0;
        av_packet_unref(packet_.get());
        if (sent < 0 && sent != AVERROR(EAGAIN)) {
            return false;
        }
    }
}

int64_t StreamReader::FrameMs(const AVFrame* frame) const {
    int64_t pts = frame->best_effort_timestamp;
    if (pts == AV_NOPTS_VALUE) {
        pts = frame->pts;
    }
    if (pts == AV_NOPTS_VALUE) {
        return 0;
    }
    if (Stream()->start_time != AV_NOPTS_VALUE) {
        pts -= Stream()->start_time;
    }
    return av_rescale_q(pts, Stream()->time_base, AVRational{1, 1000});
}

bool FileHasSound(const std::wstring& path) {
    StreamReader reader;
    return reader.Open(path, AVMEDIA_TYPE_AUDIO, 0) == OpenError::None;
}

}  // namespace osmedia::detail
