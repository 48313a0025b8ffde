// A screen recording: the picture scaled to 1024 wide by libswscale, WMV2 (and WMA2) by libavcodec,
// written into ASF by libavformat; one timeline across pauses.
#include <algorithm>

#include "osmedia/Capture.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace osmedia {

void RecordedSize(int width, int height, int& outWidth, int& outHeight) {
    outWidth = 1024;
    outHeight = width > 0 ? int(int64_t(height) * 1024 / width) : 0;
    outHeight -= outHeight % 2;
}

struct ScreenRecording::Encoder {
    AVFormatContext* file = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* picture = nullptr;
    AVFrame* sound = nullptr;
    AVPacket* packet = nullptr;
    int64_t nextPicture = 0;
    int64_t nextSample = 0;
    std::vector<float> pending;  // interleaved samples not yet in an encoder frame
    bool headerWritten = false;

    ~Encoder() {
        sws_freeContext(scaler);
        av_frame_free(&picture);
        av_frame_free(&sound);
        av_packet_free(&packet);
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        if (file) {
            if (file->pb) avio_closep(&file->pb);
            avformat_free_context(file);
        }
    }

    // Every packet the encoder has ready, into the file.
    bool Drain(AVCodecContext* codec, AVStream* stream) {
        while (true) {
            const int r = avcodec_receive_packet(codec, packet);
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
            if (r < 0) return false;
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            if (av_interleaved_write_frame(file, packet) < 0) return false;
        }
    }

    bool Send(AVCodecContext* codec, AVStream* stream, AVFrame* frame) {
        return avcodec_send_frame(codec, frame) >= 0 && Drain(codec, stream);
    }

    std::string Open(const std::string& path, int sourceWidth, int sourceHeight, bool withSound) {
        if (avformat_alloc_output_context2(&file, nullptr, "asf", path.c_str()) < 0 || !file) return "no ASF muxer";
        int width = 0, height = 0;
        RecordedSize(sourceWidth, sourceHeight, width, height);
        const AVCodec* wmv2 = avcodec_find_encoder(AV_CODEC_ID_WMV2);
        if (!wmv2 || !(video = avcodec_alloc_context3(wmv2))) return "no WMV2 encoder";
        video->width = width;
        video->height = height;
        video->pix_fmt = AV_PIX_FMT_YUV420P;
        video->time_base = AVRational{1, kFps};
        video->framerate = AVRational{kFps, 1};
        video->bit_rate = 2'000'000;
        video->gop_size = 12;
        video->thread_count = 0;  // as many slice threads as the machine has
        video->thread_type = FF_THREAD_SLICE;
        if (file->oformat->flags & AVFMT_GLOBALHEADER) video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (avcodec_open2(video, wmv2, nullptr) < 0) return "WMV2 does not open";
        videoStream = avformat_new_stream(file, nullptr);
        avcodec_parameters_from_context(videoStream->codecpar, video);
        videoStream->time_base = video->time_base;
        if (withSound) {
            const AVCodec* wma2 = avcodec_find_encoder(AV_CODEC_ID_WMAV2);
            if (!wma2 || !(audio = avcodec_alloc_context3(wma2))) return "no WMA2 encoder";
            audio->sample_fmt = AV_SAMPLE_FMT_FLTP;
            audio->sample_rate = AudioSource::kRate;
            av_channel_layout_default(&audio->ch_layout, AudioSource::kChannels);
            audio->bit_rate = 128'000;
            audio->time_base = AVRational{1, AudioSource::kRate};
            if (file->oformat->flags & AVFMT_GLOBALHEADER) audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
            if (avcodec_open2(audio, wma2, nullptr) < 0) return "WMA2 does not open";
            audioStream = avformat_new_stream(file, nullptr);
            avcodec_parameters_from_context(audioStream->codecpar, audio);
            audioStream->time_base = audio->time_base;
            sound = av_frame_alloc();
            sound->format = audio->sample_fmt;
            sound->nb_samples = audio->frame_size;
            av_channel_layout_copy(&sound->ch_layout, &audio->ch_layout);
            sound->sample_rate = audio->sample_rate;
            if (av_frame_get_buffer(sound, 0) < 0) return "no sound buffer";
        }
        picture = av_frame_alloc();
        picture->format = video->pix_fmt;
        picture->width = width;
        picture->height = height;
        if (av_frame_get_buffer(picture, 0) < 0) return "no picture buffer";
        scaler = sws_getContext(sourceWidth, sourceHeight, AV_PIX_FMT_BGR0, width, height, AV_PIX_FMT_YUV420P,
                                SWS_FAST_BILINEAR, nullptr, nullptr, nullptr);
        packet = av_packet_alloc();
        if (!scaler || !packet) return "no scaler";
        if (avio_open(&file->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) return "the file does not open";
        if (avformat_write_header(file, nullptr) < 0) return "the file header is refused";
        headerWritten = true;
        return "";
    }

    bool Picture(const osmedia::CaptureFrame& frame) {
        if (av_frame_make_writable(picture) < 0) return false;
        const uint8_t* source[1] = {reinterpret_cast<const uint8_t*>(frame.Data())};
        const int stride[1] = {frame.width * 4};
        sws_scale(scaler, source, stride, 0, frame.height, picture->data, picture->linesize);
        picture->pts = nextPicture++;
        return Send(video, videoStream, picture);
    }

    // Interleaved samples into planar encoder frames of the encoder's size.
    bool Sound(const std::vector<float>& interleaved) {
        pending.insert(pending.end(), interleaved.begin(), interleaved.end());
        const size_t frameSamples = size_t(sound->nb_samples) * AudioSource::kChannels;
        while (pending.size() >= frameSamples) {
            if (av_frame_make_writable(sound) < 0) return false;
            auto* left = reinterpret_cast<float*>(sound->data[0]);
            auto* right = reinterpret_cast<float*>(sound->data[1]);
            for (int i = 0; i < sound->nb_samples; ++i) {
                left[i] = pending[size_t(i) * 2];
                right[i] = pending[size_t(i) * 2 + 1];
            }
            pending.erase(pending.begin(), pending.begin() + long(frameSamples));
            sound->pts = nextSample;
            nextSample += sound->nb_samples;
            if (!Send(audio, audioStream, sound)) return false;
        }
        return true;
    }

    void Finish() {
        if (!headerWritten) return;
        Send(video, videoStream, nullptr);
        if (audio) Send(audio, audioStream, nullptr);
        av_write_trailer(file);
        headerWritten = false;
    }
};

ScreenRecording::ScreenRecording(std::unique_ptr<VideoSource> video, std::unique_ptr<AudioSource> audio, bool threaded)
    : video_(std::move(video)), audio_(std::move(audio)), threaded_(threaded) {}

ScreenRecording::~ScreenRecording() { Stop(); }

bool ScreenRecording::Start(const std::string& path) {
    Stop();
    av_log_set_level(AV_LOG_ERROR);
    if (!video_) {
        error_ = "no picture source";
        return false;
    }
    auto encoder = std::make_unique<Encoder>();
    error_ = encoder->Open(path, video_->Width(), video_->Height(), audio_ != nullptr);
    if (!error_.empty()) return false;
    encoder_ = std::move(encoder);
    frames_ = 0;
    paused_ = false;
    stopping_ = false;
    recording_ = true;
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
    std::lock_guard guard(lock_);
    if (!recording_ || paused_ || !encoder_) return false;
    osmedia::CaptureFrame frame;
    if (!video_->Next(frame) || !encoder_->Picture(frame)) {
        error_ = "the picture source failed";
        return false;
    }
    if (audio_) {
        std::vector<float> samples;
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
    JoinThread();
    std::lock_guard guard(lock_);
    if (encoder_) encoder_->Finish();
    encoder_.reset();
    recording_ = false;
    paused_ = false;
}

}  // namespace osmedia
