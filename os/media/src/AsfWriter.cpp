/*
 * Encodes BGRA pictures to WMV2 and planar float sound to WMA2, and muxes both into one ASF file.
 * Open comes first: it builds encoders, streams and reusable frames, then writes the header that
 * lets WritePicture and WriteSound accept data. Both stamp a time on a reused frame and pass it to
 * Send, which moves finished packets into the muxer. Finish drains the encoders and writes the
 * trailer, after which writes are refused.
 */
#include "AsfWriter.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libswscale/swscale.h>
}

namespace osmedia::detail {

void AsfWriter::OutputCloser::operator()(AVFormatContext* context) const {
    // Freeing the context does not close its output, so that goes first; pb is still null when
    // Open failed before avio_open.
    if (context->pb) FFmpeg().avio_closep(&context->pb);
    FFmpeg().avformat_free_context(context);
}

void AsfWriter::ScalerFreer::operator()(SwsContext* context) const { FFmpeg().sws_freeContext(context); }

AsfWriter::AsfWriter() = default;
AsfWriter::~AsfWriter() = default;

std::string AsfWriter::Open(const std::string& utf8Path, const PictureStream& picture, const SoundStream* sound) {
    if (!LoadFfmpeg()) return "FFmpeg cannot be loaded";
    AVFormatContext* raw = nullptr;
    if (FFmpeg().avformat_alloc_output_context2(&raw, nullptr, "asf", utf8Path.c_str()) < 0 || !raw) return "no ASF muxer";
    file_.reset(raw);
    packet_.reset(FFmpeg().av_packet_alloc());
    if (!packet_) return "no packet";
    std::string failed = AddPictureStream(picture);
    if (failed.empty() && sound) failed = AddSoundStream(*sound);
    if (!failed.empty()) return failed;
    // Opened after the encoders are set up, so a refused codec or size leaves a file already at
    // this path untouched.
    if (FFmpeg().avio_open(&raw->pb, utf8Path.c_str(), AVIO_FLAG_WRITE) < 0) return "the file does not open";
    if (FFmpeg().avformat_write_header(raw, nullptr) < 0) return "the file header is refused";
    // Gates WritePicture, WriteSound and Finish: a trailer may only follow a written header.
    headerWritten_ = true;
    return "";
}

std::string AsfWriter::AddPictureStream(const PictureStream& s) {
    const AVCodec* wmv2 = FFmpeg().avcodec_find_encoder(AV_CODEC_ID_WMV2);
    if (!wmv2) return "no WMV2 encoder";
    video_.reset(FFmpeg().avcodec_alloc_context3(wmv2));
    if (!video_) return "no WMV2 encoder";
    AVCodecContext* codec = video_.get();
    codec->width = s.width;
    codec->height = s.height;
    codec->pix_fmt = AV_PIX_FMT_YUV420P;
    // One tick is one frame slot, so pts is simply the slot: at 25 frames a second, slot 50 is 2
    // s.
    codec->time_base = AVRational{1, s.framesPerSecond};
    codec->framerate = AVRational{s.framesPerSecond, 1};
    codec->bit_rate = s.bitRate;
    codec->gop_size = s.keyFrameInterval;
    codec->thread_count = s.threads;
    if (s.sliceThreads) codec->thread_type = FF_THREAD_SLICE;
    // Has to be set before avcodec_open2, which then puts the codec's header data in extradata,
    // for the container header, instead of in the packets.
    if (file_->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (FFmpeg().avcodec_open2(codec, wmv2, nullptr) < 0) return "WMV2 does not open";
    videoStream_ = FFmpeg().avformat_new_stream(file_.get(), nullptr);
    // Copied after the codec is opened, because opening fills in parameters such as extradata.
    if (!videoStream_ || FFmpeg().avcodec_parameters_from_context(videoStream_->codecpar, codec) < 0) return "no picture stream";
    // A wish only: avformat_write_header may replace it with the muxer's own unit, hence the
    // rescaling in Send.
    videoStream_->time_base = codec->time_base;
    picture_.reset(FFmpeg().av_frame_alloc());
    if (!picture_) return "no picture buffer";
    picture_->format = codec->pix_fmt;
    picture_->width = s.width;
    picture_->height = s.height;
    if (FFmpeg().av_frame_get_buffer(picture_.get(), 0) < 0) return "no picture buffer";
    sourceWidth_ = s.sourceWidth;
    sourceHeight_ = s.sourceHeight;
    scaler_.reset(FFmpeg().sws_getContext(s.sourceWidth, s.sourceHeight, AV_PIX_FMT_BGRA, s.width, s.height,
                                 AV_PIX_FMT_YUV420P, s.fastScaling ? SWS_FAST_BILINEAR : SWS_BILINEAR, nullptr,
                                 nullptr, nullptr));
    return scaler_ ? "" : "no scaler";
}

std::string AsfWriter::AddSoundStream(const SoundStream& s) {
    const AVCodec* wma2 = FFmpeg().avcodec_find_encoder(AV_CODEC_ID_WMAV2);
    if (!wma2) return "no WMA2 encoder";
    audio_.reset(FFmpeg().avcodec_alloc_context3(wma2));
    if (!audio_) return "no WMA2 encoder";
    AVCodecContext* codec = audio_.get();
    codec->sample_fmt = AV_SAMPLE_FMT_FLTP;
    codec->sample_rate = s.sampleRate;
    FFmpeg().av_channel_layout_default(&codec->ch_layout, s.channels);
    codec->bit_rate = s.bitRate;
    // Ticks are samples per channel, so WriteSound can use a sample index as pts.
    codec->time_base = AVRational{1, s.sampleRate};
    if (file_->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (FFmpeg().avcodec_open2(codec, wma2, nullptr) < 0) return "WMA2 does not open";
    audioStream_ = FFmpeg().avformat_new_stream(file_.get(), nullptr);
    if (!audioStream_ || FFmpeg().avcodec_parameters_from_context(audioStream_->codecpar, codec) < 0) return "no sound stream";
    audioStream_->time_base = codec->time_base;
    sound_.reset(FFmpeg().av_frame_alloc());
    if (!sound_) return "no sound buffer";
    sound_->format = codec->sample_fmt;
    // frame_size is known only once the encoder is open; it fixes how many samples per channel the
    // caller puts in SoundFrame.
    sound_->nb_samples = codec->frame_size;
    sound_->sample_rate = codec->sample_rate;
    if (FFmpeg().av_channel_layout_copy(&sound_->ch_layout, &codec->ch_layout) < 0) return "no sound buffer";
    return FFmpeg().av_frame_get_buffer(sound_.get(), 0) < 0 ? "no sound buffer" : "";
}

bool AsfWriter::WritePicture(const uint8_t* bgra, int64_t slot) {
    // The encoder may still hold a reference to the previous picture's buffer; this gives the
    // frame a buffer of its own before sws_scale overwrites it.
    if (!headerWritten_ || FFmpeg().av_frame_make_writable(picture_.get()) < 0) return false;
    const uint8_t* source[1] = {bgra};
    // Rows are taken as tightly packed, 4 bytes a pixel: a source 1920 wide has a stride of 7680.
    // bgra must hold sourceHeight_ such rows.
    const int stride[1] = {sourceWidth_ * 4};
    FFmpeg().sws_scale(scaler_.get(), source, stride, 0, sourceHeight_, picture_->data, picture_->linesize);
    picture_->pts = slot;
    return Send(video_.get(), videoStream_, picture_.get());
}

bool AsfWriter::WriteSound(int64_t firstSample) {
    if (!headerWritten_ || !sound_) return false;
    sound_->pts = firstSample;
    return Send(audio_.get(), audioStream_, sound_.get());
}

// Hands a frame (null: the end) to an encoder and writes every packet it has ready.
bool AsfWriter::Send(AVCodecContext* codec, AVStream* stream, AVFrame* frame) {
    if (FFmpeg().avcodec_send_frame(codec, frame) < 0) return false;
    for (;;) {
        const int got = FFmpeg().avcodec_receive_packet(codec, packet_.get());
        // EAGAIN means the encoder wants more input, EOF that a flush is complete; both are normal
        // ends, and one frame may yield no packet at all.
        if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return true;
        if (got < 0) return false;
        // From encoder ticks to the stream's unit: with 1/25 and a stream in milliseconds, pts 50
        // becomes 2000.
        FFmpeg().av_packet_rescale_ts(packet_.get(), codec->time_base, stream->time_base);
        packet_->stream_index = stream->index;
        // The muxer takes over the packet's data and leaves packet_ blank, ready for the next
        // receive.
        if (FFmpeg().av_interleaved_write_frame(file_.get(), packet_.get()) < 0) return false;
    }
}

bool AsfWriter::Finish() {
    if (!headerWritten_) return false;
    // Cleared first, so a second Finish returns false and no trailer is written twice.
    headerWritten_ = false;
    bool ok = Send(video_.get(), videoStream_, nullptr);
    // Send stands left of && so that the sound is flushed even when the picture flush failed; the
    // trailer below is attempted on the same principle.
    if (audio_) ok = Send(audio_.get(), audioStream_, nullptr) && ok;
    return FFmpeg().av_write_trailer(file_.get()) >= 0 && ok;
}

}  // namespace osmedia::detail
