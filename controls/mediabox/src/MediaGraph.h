#pragma once
// What the player plays a file with: its sound on an osmedia audio player (whose output clock is the
// position) and its picture on a video decoder that follows that position. A file without sound runs on
// the injectable clock instead.
#include <cstdint>
#include <functional>
#include <string>

#include "oscore/WinTypes.h"

#include "osmedia/Audio.h"
#include "osmedia/Video.h"

namespace mediabox {

class MediaGraph {
public:
    // Opens what the file holds; Rendered() is false when it holds neither sound nor picture.
    explicit MediaGraph(const std::wstring& path);
    ~MediaGraph();
    MediaGraph(const MediaGraph&) = delete;
    MediaGraph& operator=(const MediaGraph&) = delete;

    bool Rendered() const { return hasSound_ || hasPicture_; }
    bool HasPicture() const { return hasPicture_; }
    int PictureWidth() const { return info_.width; }
    int PictureHeight() const { return info_.height; }

    int64_t StopTimeMs() const { return stopMs_; }
    // A frame's time on screen (40 ms when the file does not say).
    UINT FrameMs() const;
    int64_t PositionMs() const;
    void Run();    // from the position
    void Pause();  // keeps the position
    void Seek(int64_t ms);  // held within the length; the mode stays
    bool IsRunning() const;
    // Called (on any thread) when a run reaches the end of the sound.
    void SetOnEnd(std::function<void()> onEnd);

    // The frame on screen at the position, at the file's own size (decoded in order while playing).
    const osmedia::VideoFrame* FrameNow();
    // A frame at the position at width x height (0 or less: the file's own size).
    bool GrabNow(int width, int height, osmedia::VideoFrame& out) const;

private:
    std::wstring path_;
    osmedia::AudioPlayer audio_;
    osmedia::VideoDecoder video_;
    osmedia::VideoInfo info_;
    bool hasSound_ = false;
    bool hasPicture_ = false;
    int64_t stopMs_ = 0;
    // The clock of a file without sound: the position at the last change, and when it ran from.
    int64_t silentBaseMs_ = 0;
    uint64_t silentSinceMs_ = 0;
    bool silentRunning_ = false;
    osmedia::VideoFrame shown_, next_;
    bool haveShown_ = false, haveNext_ = false;
};

}  // namespace mediabox
