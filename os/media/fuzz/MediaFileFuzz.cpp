// A media file of any bytes as the media objects and the media player open one: probed for its picture,
// decoded frame by frame at its own size and small, a frame found by time, grabs of the first and a later
// frame for a thumbnail; opened as sound on a silent output, sought and played a moment. Every frame
// has the pixels of the size it says, within kMaxFrameSide.
//
// Input: the media file. Its layout is a file with a picture or a sound the decoders know.
#include "oscore/Text.h"
#include "osmedia/Audio.h"
#include "osmedia/Video.h"
#include "wbfuzz/FuzzInput.h"

namespace {

void CheckFrame(const osmedia::VideoFrame& frame) {
    wbfuzz::Require(frame.width > 0 && frame.height > 0 && frame.width <= osmedia::kMaxFrameSide &&
                        frame.height <= osmedia::kMaxFrameSide,
                    "a frame is within the side limit");
    wbfuzz::Require(frame.bgra.size() == size_t(frame.width) * size_t(frame.height) * 4,
                    "a frame has the pixels of its size");
}

void DecodeVideo(const std::wstring& path, const osmedia::VideoInfo& info) {
    osmedia::VideoDecoder decoder;
    if (decoder.Open(path, 1) != osmedia::OpenResult::Ok) return;
    osmedia::VideoFrame frame;
    for (int i = 0; i < 4 && decoder.Next(frame, i % 2 ? 32 : 0, i % 2 ? 24 : 0); ++i) CheckFrame(frame);
    if (decoder.FrameAt(info.durationMs / 2, frame, 16, 12)) CheckFrame(frame);
    for (int64_t ms : {int64_t(0), info.durationMs, int64_t(-1)})
        if (osmedia::GrabVideoFrame(path, ms, 40, 30, frame)) CheckFrame(frame);
}

bool PlaySound(const std::wstring& path) {
    osmedia::AudioPlayer player(osmedia::MakeNullAudioSink());
    if (player.Open(path) != osmedia::OpenResult::Ok) return false;
    wbfuzz::Require(player.LengthMs() >= 0, "a sound has a length");
    player.SeekTo(player.LengthMs() / 2);
    player.Play();
    player.Stop();
    player.Close();
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::wstring path = os::FromUtf8(wbfuzz::WriteScratchFile("clip", wbfuzz::Bytes(data, size)));
    osmedia::VideoInfo info;
    const bool picture = osmedia::ProbeVideo(path, info);
    if (picture) {
        wbfuzz::Require(info.width > 0 && info.height > 0 && info.durationMs >= 0, "a probed picture has a size");
        DecodeVideo(path, info);
    }
    const bool sound = PlaySound(path);
    wbfuzz::Layout(picture || sound);
    return 0;
}
