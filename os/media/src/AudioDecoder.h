#pragma once
// Decodes the sound of a file to interleaved signed 16-bit frames at the file's own rate (at most two
// channels), starting exactly where asked.
#include <vector>

#include "FfmpegFile.h"

struct SwrContext;

namespace osmedia::detail {

class AudioDecoder {
public:
    AudioDecoder();
    ~AudioDecoder();
    OpenError Open(const std::wstring& path);
    int SampleRate() const { return rate_; }
    int Channels() const { return channels_; }
    int64_t DurationMs() const { return reader_.DurationMs(); }
    void Seek(int64_t ms);
    // Replaces out with the next stretch of frames; false at the end or at a decoding error.
    bool Read(std::vector<int16_t>& out);

private:
    StreamReader reader_;
    FramePtr frame_;
    SwrContext* resampler_ = nullptr;
    int rate_ = 0;
    int channels_ = 0;
    int64_t skipUntilMs_ = 0;
};

}  // namespace osmedia::detail
