/*
 * Gives a file's sound and picture one common position: the audio player's when there is sound,
 * otherwise a clock made of a base position and the ticks since it started. Running, pausing and
 * seeking act on whichever clock applies, and FrameNow brings the decoder up to that position when
 * a frame is asked for.
 */
#include "MediaGraph.h"

#include <algorithm>

#include "oscore/Clock.h"

namespace mediabox {

namespace {
// A jump further than this ahead of the frame on screen is decoded from the key frame before it.
constexpr int64_t kDecodeAheadMs = 1000;
}  // namespace

MediaGraph::MediaGraph(const std::wstring& path) : path_(path) {
    hasSound_ = audio_.Open(path) == osmedia::OpenResult::Ok;
    hasPicture_ = video_.Open(path) == osmedia::OpenResult::Ok;
    if (hasPicture_) info_ = video_.Info();
    // The longer of the two streams sets the length; a stream that did not open counts as 0.
    stopMs_ = std::max(hasSound_ ? audio_.LengthMs() : 0, hasPicture_ ? info_.durationMs : 0);
}

MediaGraph::~MediaGraph() {
    // The callback is dropped first, so closing cannot report an end to the container.
    audio_.SetOnEnd(nullptr);
    audio_.Close();
}

UINT MediaGraph::FrameMs() const {
    // The limits keep the division from giving a zero interval: 1000 frames a second still gives 1
    // ms.
    if (info_.framesPerSecond < 1 || info_.framesPerSecond > 1000) return 40;
    return static_cast<UINT>(1000.0 / info_.framesPerSecond);
}

int64_t MediaGraph::PositionMs() const {
    if (hasSound_) return audio_.PositionMs();
    const uint64_t ran = silentRunning_ ? os::TickCount() - silentSinceMs_ : 0;
    // With base 1500 and 400 ms run the position is 1900, never past the stop time.
    return std::min<int64_t>(silentBaseMs_ + static_cast<int64_t>(ran), stopMs_);
}

void MediaGraph::Run() {
    if (hasSound_) {
        audio_.PlayFrom(audio_.PositionMs());
        return;
    }
    // The base is read before the start tick is renewed, or the time already run would be lost.
    silentBaseMs_ = PositionMs();
    silentSinceMs_ = os::TickCount();
    silentRunning_ = true;
}

void MediaGraph::Pause() {
    if (hasSound_) {
        audio_.Pause();
        return;
    }
    silentBaseMs_ = PositionMs();
    silentRunning_ = false;
}

void MediaGraph::Seek(int64_t ms) {
    ms = std::clamp<int64_t>(ms, 0, stopMs_);
    if (hasSound_) {
        audio_.SeekTo(ms);
    } else {
        silentBaseMs_ = ms;
        silentSinceMs_ = os::TickCount();
    }
}

bool MediaGraph::IsRunning() const {
    if (hasSound_) return audio_.Mode() == osmedia::PlayMode::Playing;
    return silentRunning_ && PositionMs() < stopMs_;
}

void MediaGraph::SetOnEnd(std::function<void()> onEnd) {
    audio_.SetOnEnd(std::move(onEnd));
}

const osmedia::VideoFrame* MediaGraph::FrameNow() {
    if (!hasPicture_) return nullptr;
    const int64_t now = PositionMs();
    // The first frame, a step back or a long jump needs a fresh decode, and the frame read ahead
    // no longer fits.
    if (!haveShown_ || now < shown_.timeMs || now > shown_.timeMs + kDecodeAheadMs) {
        haveNext_ = false;
        haveShown_ = video_.FrameAt(now, shown_);
        return haveShown_ ? &shown_ : nullptr;
    }
    // With frames at 0, 40 and 80 ms and the position at 50, the frame at 40 is shown and the one
    // at 80 waits in next_ for a later call.
    for (;;) {
        if (!haveNext_ && !(haveNext_ = video_.Next(next_))) break;
        if (next_.timeMs > now) break;
        std::swap(shown_, next_);
        haveNext_ = false;
    }
    return &shown_;
}

bool MediaGraph::GrabNow(int width, int height, osmedia::VideoFrame& out) const {
    return hasPicture_ && osmedia::GrabVideoFrame(path_, PositionMs(), width, height, out);
}

}  // namespace mediabox
