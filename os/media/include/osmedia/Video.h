#pragma once
// Pictures of video files: a decoder that hands frames in order as 32-bit top-down BGRA at a size of
// the caller's choice, and grabs of one frame at a time.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "oscore/Export.h"
#include "osmedia/Audio.h"

namespace osmedia {

// Frames larger than this on either side are refused, whether the file's own or asked for.
inline constexpr int kMaxFrameSide = 8192;

struct VideoFrame {
    int width = 0;
    int height = 0;
    int64_t timeMs = 0;         // from the start of the stream
    std::vector<uint8_t> bgra;  // width * height * 4 bytes, rows top-down, opaque alpha
};

struct VideoInfo {
    int width = 0;
    int height = 0;
    int64_t durationMs = 0;
    double framesPerSecond = 0;
    bool hasSound = false;
};

class WB_EXPORT VideoDecoder {
public:
    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // threads 0: as many as the machine has. NotMedia too for a picture over kMaxFrameSide.
    OpenResult Open(const std::wstring& path, int threads = 0);
    bool IsOpen() const;
    const VideoInfo& Info() const;
    // The next frame scaled to width x height (0 or less: the file's own size); false at the end of the
    // file, at a decoding error or for a size over kMaxFrameSide.
    bool Next(VideoFrame& out, int width = 0, int height = 0);
    // The first frame at or after ms, decoded from the key frame before it.
    bool FrameAt(int64_t ms, VideoFrame& out, int width = 0, int height = 0);

private:
    friend bool GrabVideoFrame(const std::wstring&, int64_t, int, int, VideoFrame&);
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// What a file holds; false when it holds no picture.
WB_EXPORT bool ProbeVideo(const std::wstring& path, VideoInfo& out);
// One frame of a file at a time (held within the file's length), at a size (0 or less: its own).
WB_EXPORT bool GrabVideoFrame(const std::wstring& path, int64_t ms, int width, int height, VideoFrame& out);

}  // namespace osmedia
