#pragma once
// One ASF file being written: a WMV2 picture stream fed with 32-bit BGRA pictures (scaled and converted
// to YUV 4:2:0 by libswscale) and, when asked, a WMA2 sound stream; packets interleaved by time. The
// camera's recorder and the screen recording both write through it.
#include <cstdint>
#include <memory>
#include <string>

#include "FfmpegFile.h"

struct SwsContext;

namespace osmedia::detail {

struct PictureStream {
    int sourceWidth = 0;  // the BGRA pictures handed to WritePicture
    int sourceHeight = 0;
    int width = 0;  // the encoded size (even)
    int height = 0;
    int framesPerSecond = 30;
    int64_t bitRate = 0;
    int keyFrameInterval = 12;
    int threads = 0;            // 0: as many as the machine has
    bool sliceThreads = false;  // threads share a picture rather than take turns
    bool fastScaling = false;
};

struct SoundStream {
    int sampleRate = 0;
    int channels = 0;
    int64_t bitRate = 0;
};

class AsfWriter {
public:
    AsfWriter();
    ~AsfWriter();  // frees everything; a file not finished stays incomplete
    AsfWriter(const AsfWriter&) = delete;
    AsfWriter& operator=(const AsfWriter&) = delete;

    // Makes the file (replacing one there) and writes its header: "" when done, else what failed.
    std::string Open(const std::string& utf8Path, const PictureStream& picture, const SoundStream* sound);
    // Encodes one picture of the source size at the given frame slot.
    bool WritePicture(const uint8_t* bgra, int64_t slot);
    // The sound encoder's frame, planar float, to fill and hand to WriteSound with its first sample's time.
    AVFrame* SoundFrame() const { return sound_.get(); }
    bool WriteSound(int64_t firstSample);
    // Flushes both encoders and writes the file's index; false when the file could not be completed.
    bool Finish();

private:
    bool Send(AVCodecContext* codec, AVStream* stream, AVFrame* frame);
    std::string AddPictureStream(const PictureStream& settings);
    std::string AddSoundStream(const SoundStream& settings);

    struct OutputCloser {
        void operator()(AVFormatContext* context) const;
    };
    struct ScalerFreer {
        void operator()(SwsContext* context) const;
    };
    std::unique_ptr<AVFormatContext, OutputCloser> file_;
    CodecPtr video_, audio_;
    AVStream* videoStream_ = nullptr;
    AVStream* audioStream_ = nullptr;
    std::unique_ptr<SwsContext, ScalerFreer> scaler_;
    FramePtr picture_, sound_;
    PacketPtr packet_;
    int sourceWidth_ = 0, sourceHeight_ = 0;
    bool headerWritten_ = false;
};

}  // namespace osmedia::detail
