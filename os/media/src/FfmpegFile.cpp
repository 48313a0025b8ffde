/*
 * Opens a media file, decodes its best stream of one kind and moves about in it. NextFrame pulls
 * frames from the decoder and feeds it packets as it asks for more. Seek positions the file,
 * clears the decoder and resets the limits that SkipUnneededBefore and EndOnceSent set, so those
 * two are called after it. A key frame found while seeking waits in pending_, and ReadPacket hands
 * it out before it reads on. Times given and returned are milliseconds from the stream's start.
 */
#include "FfmpegFile.h"

#include <sys/stat.h>

#include "H264Units.h"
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
    // Checked first so that a missing file is told apart from one FFmpeg cannot read; a directory
    // counts as missing too.
    if (!FileExists(name)) {
        return OpenError::NotFound;
    }
    if (!LoadFfmpeg()) return OpenError::NotMedia;
    AVFormatContext* raw = nullptr;
    if (FFmpeg().avformat_open_input(&raw, name.c_str(), nullptr, nullptr) < 0) {
        return OpenError::NotMedia;
    }
    format_.reset(raw);
    if (FFmpeg().avformat_find_stream_info(format_.get(), nullptr) < 0) {
        return OpenError::NotMedia;
    }
    const AVCodec* decoder = nullptr;
    stream_ = FFmpeg().av_find_best_stream(format_.get(), kind, -1, -1, &decoder, 0);
    if (stream_ < 0 || decoder == nullptr) {
        return OpenError::NotMedia;
    }
    CodecPtr codec(FFmpeg().avcodec_alloc_context3(decoder));
    if (!codec || FFmpeg().avcodec_parameters_to_context(codec.get(), Stream()->codecpar) < 0) {
        return OpenError::NotMedia;
    }
    // With zero or less, the thread settings stay at FFmpeg's defaults.
    if (threads > 0) {
        codec->thread_count = threads;
        codec->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
    }
    if (FFmpeg().avcodec_open2(codec.get(), decoder, nullptr) < 0) {
        return OpenError::NotMedia;
    }
    codec_ = std::move(codec);
    packet_.reset(FFmpeg().av_packet_alloc());
    pending_.reset(FFmpeg().av_packet_alloc());
    return OpenError::None;
}

// Prefers the stream's own length, in its time base: 900000 ticks of 1/90000 s are 10000 ms. The
// container's length, in microseconds, is the fallback, and 0 means unknown.
int64_t StreamReader::DurationMs() const {
    const AVStream* stream = Stream();
    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0) {
        return FFmpeg().av_rescale_q(stream->duration, stream->time_base, AVRational{1, 1000});
    }
    if (format_->duration != AV_NOPTS_VALUE && format_->duration > 0) {
        return FFmpeg().av_rescale(format_->duration, 1000, AV_TIME_BASE);
    }
    return 0;
}

int64_t StreamReader::StreamStart() const {
    return Stream()->start_time == AV_NOPTS_VALUE ? 0 : Stream()->start_time;
}

bool StreamReader::Seek(int64_t ms) {
    const int64_t target = FFmpeg().av_rescale_q(ms, AVRational{1, 1000}, Stream()->time_base) + StreamStart();
    const bool done = SeekToKeyFrame(target);
    // Drops the frames and references of the old place and also ends draining, so the decoder
    // accepts packets again after the end was reached.
    FFmpeg().avcodec_flush_buffers(codec_.get());
    draining_ = false;
    endOnceSentMs_ = AV_NOPTS_VALUE;
    firstSent_ = AV_NOPTS_VALUE;
    DecodeEveryFrame();
    return done;
}

// Files with an index land on the key frame before the place; others (MPEG-TS) land by decoding time
// anywhere in a group of pictures, so the picture stream is read on to its next key frame, and when that
// one shows after the place the seek goes back further.
bool StreamReader::SeekToKeyFrame(int64_t target) {
    const bool pictures = Stream()->codecpar->codec_type == AVMEDIA_TYPE_VIDEO;
    const int64_t second = FFmpeg().av_rescale_q(1, AVRational{1, 1}, Stream()->time_base);
    // Goes back by 0, 1, 2, 4 seconds and so on. For a target of 10 s in a stream starting at 0,
    // the tries are 10, 9, 8, 6, 2 and -6 s; the last lies before the start and ends the loop.
    for (int64_t back = 0;; back = back == 0 ? second : back * 2) {
        const int64_t at = target - back;
        FFmpeg().av_packet_unref(pending_.get());
        if (FFmpeg().av_seek_frame(format_.get(), stream_, at, AVSEEK_FLAG_BACKWARD) < 0) {
            // nothing further back: decode from where the first seek lands
            return back > 0 && FFmpeg().av_seek_frame(format_.get(), stream_, target, AVSEEK_FLAG_BACKWARD) >= 0;
        }
        // Sound needs no key frame, so the first landing will do.
        if (!pictures) {
            return true;
        }
        const bool found = ReadToKeyFrame(target);
        if (found && (pending_->pts == AV_NOPTS_VALUE || pending_->pts <= target)) {
            return true;
        }
        if (at < StreamStart()) {
            // back at the start: its first key frame, or without one marked, wherever the seek lands
            return found || FFmpeg().av_seek_frame(format_.get(), stream_, at, AVSEEK_FLAG_BACKWARD) >= 0;
        }
    }
}

// On success the key frame stays in pending_ for ReadPacket; on failure pending_ is left empty,
// which ReadPacket takes as nothing waiting.
bool StreamReader::ReadToKeyFrame(int64_t until) {
    while (FFmpeg().av_read_frame(format_.get(), pending_.get()) >= 0) {
        if (pending_->stream_index == stream_) {
            if ((pending_->flags & AV_PKT_FLAG_KEY) != 0) {
                return true;
            }
            // Decoding time is preferred because it rises in file order, while showing times jump
            // about where pictures are reordered.
            const int64_t time = pending_->dts != AV_NOPTS_VALUE ? pending_->dts : pending_->pts;
            if (time != AV_NOPTS_VALUE && time > until) {
                break;  // a key frame further on would show after the place
            }
        }
        FFmpeg().av_packet_unref(pending_.get());
    }
    FFmpeg().av_packet_unref(pending_.get());
    return false;
}

void StreamReader::DecodeEveryFrame() {
    skipBefore_ = AV_NOPTS_VALUE;
    codec_->skip_frame = AVDISCARD_DEFAULT;
}

void StreamReader::SkipUnneededBefore(int64_t ms) {
    skipBefore_ = FFmpeg().av_rescale_q(ms, AVRational{1, 1000}, Stream()->time_base) + StreamStart();
}

void StreamReader::EndOnceSent(int64_t ms) {
    endOnceSentMs_ = ms;
    firstSent_ = AV_NOPTS_VALUE;
}

// Tells when the frame wanted by EndOnceSent has gone to the decoder. firstSent_ holds the
// earliest showing time at or after the end: for 100 ms, packets showing at 160 and then 120 ms
// bring it down to 120, and the first packet decoded later than that ends the reading.
bool StreamReader::PastNeededPackets(const AVPacket& packet) {
    if (endOnceSentMs_ == AV_NOPTS_VALUE) {
        return false;
    }
    // Decoding times never fall and a picture never shows before its decoding time.
    if (firstSent_ != AV_NOPTS_VALUE && packet.dts != AV_NOPTS_VALUE && packet.dts > firstSent_) {
        return true;
    }
    // The extra millisecond allows for rounding: a packet at 99 ms already counts as reaching an
    // end of 100.
    if (packet.pts != AV_NOPTS_VALUE && StreamMs(packet.pts) + 1 >= endOnceSentMs_ &&
        (firstSent_ == AV_NOPTS_VALUE || packet.pts < firstSent_)) {
        firstSent_ = packet.pts;
    }
    return false;
}

// Answers only for H.264, by looking into the packet. Other codecs get false and leave the choice
// to the decoder's skip_frame.
bool StreamReader::NothingRefersTo(const AVPacket& packet) const {
    const AVCodecParameters* parameters = Stream()->codecpar;
    return parameters->codec_id == AV_CODEC_ID_H264 &&
           H264PacketIsDisposable(parameters->extradata, static_cast<size_t>(parameters->extradata_size),
                                  packet.data, static_cast<size_t>(packet.size));
}

int StreamReader::ReadPacket() {
    if (pending_->data != nullptr) {
        // Moving the reference empties pending_, so the next call reads from the file.
        FFmpeg().av_packet_move_ref(packet_.get(), pending_.get());
        return 0;
    }
    return FFmpeg().av_read_frame(format_.get(), packet_.get());
}

bool StreamReader::NextFrame(AVFrame* frame) {
    for (;;) {
        const int received = FFmpeg().avcodec_receive_frame(codec_.get(), frame);
        if (received == 0) {
            return true;
        }
        if (received != AVERROR(EAGAIN) || draining_) {
            return false;  // the end, or an error: either ends the playback
        }
        const int read = ReadPacket();
        const bool ours = read >= 0 && packet_->stream_index == stream_;
        // The end of the file, a read error and the last needed packet are handled alike: the null
        // packet starts draining, and frames the decoder still holds for reordering or threading
        // come out before NextFrame returns false.
        if (read < 0 || (ours && PastNeededPackets(*packet_))) {
            FFmpeg().av_packet_unref(packet_.get());
            draining_ = true;
            FFmpeg().avcodec_send_packet(codec_.get(), nullptr);
            continue;
        }
        if (ours && skipBefore_ != AV_NOPTS_VALUE) {
            // A packet without a showing time counts as needed and is decoded.
            const bool before = packet_->pts != AV_NOPTS_VALUE && packet_->pts < skipBefore_;
            // A packet left out here takes no frame thread's turn, so the threads all decode frames
            // that count; the decoder is told to skip the ones it alone can tell.
            if (before && NothingRefersTo(*packet_)) {
                FFmpeg().av_packet_unref(packet_.get());
                continue;
            }
            // Set anew for each packet: before the place only frames that others refer to are
            // decoded, from it on all are.
            codec_->skip_frame = before ? AVDISCARD_NONREF : AVDISCARD_DEFAULT;
        }
        // Packets of other streams are released unsent and the loop reads on.
        const int sent = ours ? FFmpeg().avcodec_send_packet(codec_.get(), packet_.get()) : 0;
        FFmpeg().av_packet_unref(packet_.get());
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
    // A frame without any timestamp is reported at 0.
    return pts == AV_NOPTS_VALUE ? 0 : StreamMs(pts);
}

// Subtracting the start makes the first picture 0 ms even in files whose clock starts elsewhere,
// as MPEG-TS often does.
int64_t StreamReader::StreamMs(int64_t pts) const {
    return FFmpeg().av_rescale_q(pts - StreamStart(), Stream()->time_base, AVRational{1, 1000});
}

bool StreamReader::HasStream(AVMediaType kind) const {
    const AVCodec* decoder = nullptr;
    // A stream counts only if there is a decoder for it as well.
    return FFmpeg().av_find_best_stream(format_.get(), kind, -1, -1, &decoder, 0) >= 0 && decoder != nullptr;
}

}  // namespace osmedia::detail
