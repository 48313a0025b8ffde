#pragma once
// The FFmpeg handles of one open file, freed together; the audio and video decoders build on it.
#include <cstdint>
#include <memory>
#include <string>

#include "osmedia/Audio.h"

#include "osmedia/Ffmpeg.h"

namespace osmedia::detail {

struct FormatCloser {
    void operator()(AVFormatContext* context) const { FFmpeg().avformat_close_input(&context); }
};
struct CodecCloser {
    void operator()(AVCodecContext* context) const { FFmpeg().avcodec_free_context(&context); }
};
struct PacketFreer {
    void operator()(AVPacket* packet) const { FFmpeg().av_packet_free(&packet); }
};
struct FrameFreer {
    void operator()(AVFrame* frame) const { FFmpeg().av_frame_free(&frame); }
};
using FormatPtr = std::unique_ptr<AVFormatContext, FormatCloser>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecCloser>;
using PacketPtr = std::unique_ptr<AVPacket, PacketFreer>;
using FramePtr = std::unique_ptr<AVFrame, FrameFreer>;

enum class OpenError { None, NotFound, NotMedia };

inline OpenResult ResultOf(OpenError error) {
    return error == OpenError::None       ? OpenResult::Ok
           : error == OpenError::NotFound ? OpenResult::FileNotFound
                                          : OpenResult::NotMedia;
}

// Opens a file and the decoder of its best stream of one kind; threads > 0 asks for threaded decoding.
class StreamReader {
public:
    OpenError Open(const std::wstring& path, AVMediaType kind, int threads);
    bool IsOpen() const { return codec_ != nullptr; }
    int64_t DurationMs() const;
    AVCodecContext* Codec() const { return codec_.get(); }
    AVStream* Stream() const { return format_->streams[stream_]; }
    // Moves to the key frame at or before ms and empties the decoder.
    bool Seek(int64_t ms);
    // The next decoded frame, or false at the end of the file or at a decoding error.
    bool NextFrame(AVFrame* frame);
    // Until the next Seek, frames no other frame refers to and whose packets lie before ms are not
    // decoded (nothing shows them): a grab decodes only what the frame at ms needs.
    void SkipUnneededBefore(int64_t ms);
    void DecodeEveryFrame();
    // Until the next Seek, reading stops and the decoder is drained as soon as the packets read show
    // that the first frame at or after ms has been sent: a packet decoded after one whose decoding time
    // lies past that frame's time can only show a later picture. Nothing is decoded that the frame does
    // not need, but playing on afterwards meets the end.
    void EndOnceSent(int64_t ms);
    // A frame's time in milliseconds from the start of its stream.
    int64_t FrameMs(const AVFrame* frame) const;
    // True when the file has a stream of this kind that a decoder knows.
    bool HasStream(AVMediaType kind) const;

private:
    FormatPtr format_;
    CodecPtr codec_;
    PacketPtr packet_;
    PacketPtr pending_;  // the key frame a seek read up to, decoded first
    int stream_ = -1;
    bool draining_ = false;
    int64_t skipBefore_ = AV_NOPTS_VALUE;  // in the stream's time base
    int64_t endOnceSentMs_ = AV_NOPTS_VALUE;
    int64_t firstSent_ = AV_NOPTS_VALUE;  // the earliest time at or after endOnceSentMs_ sent so far

    int64_t StreamStart() const;
    int64_t StreamMs(int64_t pts) const;
    bool SeekToKeyFrame(int64_t target);
    // Reads on to the picture stream's next key frame (into pending_), up to packets past until.
    bool ReadToKeyFrame(int64_t until);
    int ReadPacket();
    bool PastNeededPackets(const AVPacket& packet);
    // True when the packet holds a picture no other refers to, told without the decoder.
    bool NothingRefersTo(const AVPacket& packet) const;
};

}  // namespace osmedia::detail
