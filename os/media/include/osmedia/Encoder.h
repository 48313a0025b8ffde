#pragma once
// Recording pictures into a file: 32-bit top-down BGRA frames encoded as Windows Media Video 8 (WMV2)
// in an ASF file, each frame at its own time.
#include <cstdint>
#include <memory>
#include <string>

#include "oscore/Export.h"
#include "osmedia/Video.h"

namespace osmedia {

struct EncoderSettings {
    int width = 0;
    int height = 0;
    int framesPerSecond = 30;
    int64_t bitRate = 0;  // bits per second; 0: chosen from the picture size and rate
    int threads = 0;      // 0: as many as the machine has
};

class WB_EXPORT VideoEncoder {
public:
    VideoEncoder();
    ~VideoEncoder();  // closes the file as Close does
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    // Creates the file (replacing one there); false for an even-less size, a side over kMaxFrameSide,
    // a rate outside 1–120 or a file that cannot be made.
    bool Open(const std::wstring& path, const EncoderSettings& settings);
    bool IsOpen() const;
    // Encodes a frame of the opened size at frame.timeMs (from the recording's start). A frame whose
    // time falls (to the nearest) on the same or an earlier frame slot than the last one is dropped (true).
    bool Write(const VideoFrame& frame);
    // Flushes the encoder and writes the file's index; false when the file could not be completed.
    bool Close();
    int64_t FramesWritten() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace osmedia
