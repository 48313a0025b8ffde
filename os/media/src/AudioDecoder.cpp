/*
 * Turns a file's sound into interleaved 16-bit frames at its own rate, in mono or stereo.
 * StreamReader delivers decoded frames, the resampler converts them, and Read trims what precedes
 * the last Seek. Open must succeed before Seek or Read.
 */
#include "AudioDecoder.h"

#include <algorithm>

extern "C" {
#include <libswresample/swresample.h>
}

namespace osmedia::detail {

AudioDecoder::AudioDecoder() : frame_(FFmpeg().av_frame_alloc()) {}

AudioDecoder::~AudioDecoder() {
    FFmpeg().swr_free(&resampler_);
}

OpenError AudioDecoder::Open(const std::wstring& path) {
    const OpenError error = reader_.Open(path, AVMEDIA_TYPE_AUDIO, 0);
    if (error != OpenError::None) {
        return error;
    }
    AVCodecContext* codec = reader_.Codec();
    rate_ = codec->sample_rate;
    // Mono stays mono, and anything above two channels is mixed down: 6 becomes 2.
    channels_ = std::clamp(codec->ch_layout.nb_channels, 1, 2);
    AVChannelLayout outLayout;
    FFmpeg().av_channel_layout_default(&outLayout, channels_);
    const int made = FFmpeg().swr_alloc_set_opts2(&resampler_, &outLayout, AV_SAMPLE_FMT_S16, rate_, &codec->ch_layout,
                                         codec->sample_fmt, codec->sample_rate, 0, nullptr);
    // Refusing a rate of 0 or less also protects callers that divide by SampleRate, as the
    // player's position does.
    if (rate_ <= 0 || made < 0 || FFmpeg().swr_init(resampler_) < 0) {
        return OpenError::NotMedia;
    }
    return OpenError::None;
}

void AudioDecoder::Seek(int64_t ms) {
    reader_.Seek(ms);
    FFmpeg().swr_init(resampler_);  // forget the samples of the old place
    skipUntilMs_ = ms;
}

bool AudioDecoder::Read(std::vector<int16_t>& out) {
    out.clear();
    while (out.empty()) {
        if (!reader_.NextFrame(frame_.get())) {
            return false;
        }
        const int frames = frame_->nb_samples;
        const int64_t startMs = reader_.FrameMs(frame_.get());
        // Input and output rates are equal, so the frame's own sample count is room enough.
        std::vector<int16_t> converted(static_cast<size_t>(frames) * channels_);
        uint8_t* target = reinterpret_cast<uint8_t*>(converted.data());
        const int made = FFmpeg().swr_convert(resampler_, &target, frames,
                                     const_cast<const uint8_t**>(frame_->extended_data), frames);
        FFmpeg().av_frame_unref(frame_.get());
        if (made < 0) {
            return false;
        }
        converted.resize(static_cast<size_t>(made) * channels_);
        // A seek lands on the packet before the place asked for: drop what lies before it.
        if (skipUntilMs_ > startMs) {
            // Asked for 1000 ms with a frame starting at 980 at 44100 Hz, 20 * 44100 / 1000 = 882
            // frames go. The cap at made empties a frame lying wholly before the target, and the
            // loop reads on.
            const int64_t drop = std::min<int64_t>((skipUntilMs_ - startMs) * rate_ / 1000, made);
            converted.erase(converted.begin(), converted.begin() + drop * channels_);
        }
        out = std::move(converted);
    }
    // The target has been reached, so later frames pass untrimmed.
    skipUntilMs_ = 0;
    return true;
}

}  // namespace osmedia::detail
