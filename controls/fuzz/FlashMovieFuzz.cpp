// A Flash movie file of any bytes as the flash player opens it: the stand-in movie control reads its
// header (plain, zlib or LZMA), then its frame counter is set, run and stopped within the movie.
//
// Input: the movie file. Its layout is a header the control takes.
#include <limits>

#include "oscore/Text.h"
#include "widgetry/MediaControls.h"
#include "wbfuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = wbfuzz::WriteScratchFile("movie.swf", wbfuzz::Bytes(data, size));
    widgetry::CFlashMovie movie;
    const bool loaded = movie.Load(os::FromUtf8(path));
    wbfuzz::Layout(loaded);
    if (!loaded) {
        wbfuzz::Require(movie.TotalFrames() == 0, "a refused movie has no frames");
        return 0;
    }
    const SwfHeader& header = movie.Header();
    wbfuzz::Require(header.stageWidth > 0 && header.stageWidth <= kSwfMaxStageSide && header.stageHeight > 0 &&
                        header.stageHeight <= kSwfMaxStageSide,
                    "a read stage is within the side limit");
    wbfuzz::Require(header.frameRate >= 0 && header.frameRate < std::numeric_limits<double>::infinity() &&
                        header.frameCount >= 0,
                    "a read movie has a rate and a frame count");
    for (int frame : {-1, 0, header.frameCount / 2, header.frameCount, std::numeric_limits<int>::max()}) {
        movie.SetFrameNum(frame);
        wbfuzz::Require(movie.FrameNum() >= 0 && movie.FrameNum() <= movie.TotalFrames(), "frames within the movie");
    }
    movie.Play();
    wbfuzz::Require(movie.FrameNum() <= movie.TotalFrames(), "a running movie stays within its frames");
    movie.Stop();
    return 0;
}
