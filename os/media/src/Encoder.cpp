// The camera's WMV2-in-ASF recorder: each frame at its own time, on the nearest frame slot.
#include "osmedia/Encoder.h"

#include "AsfWriter.h"
#include "oscore/Text.h"

namespace osmedia {

namespace {

// Even sides are required because 4:2:0 video stores colour at half the width and height.
bool SettingsUsable(const EncoderSettings& s) {
    return s.width > 0 && s.height > 0 && s.width % 2 == 0 && s.height % 2 == 0 && s.width <= kMaxFrameSide &&
           s.height <= kMaxFrameSide && s.framesPerSecond >= 1 && s.framesPerSecond <= 120;
}

// About 0.15 bits a pixel: sharp enough for paper under a document camera.
int64_t BitRateFor(const EncoderSettings& s) {
    // A rate given by the caller wins. Otherwise 3/20 bit a pixel: 1280x720 at 30 frames gives
    // 4147200 bits a second. The cast comes first so that the product is computed in 64 bits.
    return s.bitRate > 0 ? s.bitRate : static_cast<int64_t>(s.width) * s.height * s.framesPerSecond * 3 / 20;
}

detail::PictureStream StreamFor(const EncoderSettings& s) {
    detail::PictureStream stream;
    stream.sourceWidth = stream.width = s.width;
    stream.sourceHeight = stream.height = s.height;
    stream.framesPerSecond = s.framesPerSecond;
    stream.bitRate = BitRateFor(s);
    stream.keyFrameInterval = s.framesPerSecond * 2;
    stream.threads = s.threads;
    return stream;
}

}  // namespace

struct VideoEncoder::Impl {
    detail::AsfWriter file;
    EncoderSettings settings;
    // Starts below slot 0, so the first frame may take that slot.
    int64_t lastSlot = -1;
    int64_t written = 0;
};

VideoEncoder::VideoEncoder() = default;

VideoEncoder::~VideoEncoder() {
    Close();
}

bool VideoEncoder::Open(const std::wstring& path, const EncoderSettings& settings) {
    Close();
    if (!SettingsUsable(settings)) return false;
    auto impl = std::make_unique<Impl>();
    impl->settings = settings;
    if (!impl->file.Open(os::ToUtf8(path), StreamFor(settings), nullptr).empty()) return false;
    // Reached only with the file open; a non-null impl_ is what IsOpen and Write take as ready.
    impl_ = std::move(impl);
    return true;
}

bool VideoEncoder::IsOpen() const {
    return impl_ != nullptr;
}

bool VideoEncoder::Write(const VideoFrame& frame) {
    if (!impl_) return false;
    const EncoderSettings& s = impl_->settings;
    if (frame.width != s.width || frame.height != s.height ||
        frame.bgra.size() < static_cast<size_t>(s.width) * s.height * 4)
        return false;
    // Adding 500 rounds to the nearest: at 30 frames a second, 16 ms falls in slot 0, 33 ms in
    // slot 1 and 50 ms in slot 2.
    const int64_t slot = (frame.timeMs * s.framesPerSecond + 500) / 1000;  // the nearest slot
    // A frame whose slot is taken or already past is dropped and still reported as success,
    // because slots in the file must rise. FramesWritten does not count it.
    if (slot <= impl_->lastSlot) return true;
    if (!impl_->file.WritePicture(frame.bgra.data(), slot)) return false;
    impl_->lastSlot = slot;
    ++impl_->written;
    return true;
}

// Returns whether the file was finished well, and false when none was open. The count goes with
// impl_, so FramesWritten must be read before closing.
bool VideoEncoder::Close() {
    if (!impl_) return false;
    const bool ok = impl_->file.Finish();
    impl_.reset();
    return ok;
}

int64_t VideoEncoder::FramesWritten() const {
    return impl_ ? impl_->written : 0;
}

}  // namespace osmedia
