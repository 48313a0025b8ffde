#pragma once
// The video decoder the page's video object plays through: it opens a file, plays its sound, and hands
// each picture to a callback on a thread of its own when the sound's clock reaches it.
#include <cstdint>
#include <memory>

#include "oscore/Export.h"
#include "osui/Types.h"

namespace osmedia {
class AudioSink;
}

// Called on the decoder's thread with 32-bit top-down pixels of width x height and the position (0 to
// 1). No pixels: length 0 marks the end of the stream, length 1 a stream without picture. Answers true.
using VideoFrameCallback = bool (*)(const uint8_t* pixels, int32_t length, int32_t width, int32_t height,
                                    float position, void* user);

class WB_EXPORT CVideoPlay {
public:
    virtual void Destroy(int32_t freeIt) = 0;  // 0: ends playback; non-zero: also frees the decoder
    // 1: opens the file (a UTF-8 path) and starts playing. The window is not used.
    virtual BOOL Open(HWND window, const char* path, VideoFrameCallback callback, void* user) = 0;
    virtual void SetOutputSize(int32_t width, int32_t height) = 0;  // 2: pictures scaled to it
    virtual void TogglePlay() = 0;                                  // 3: playing <-> paused
    virtual void Pause() = 0;                                       // 4
    virtual void Stop() = 0;                                        // 5: ends playback, no end call
    virtual void Seek(float position) = 0;                          // 6: 0 to 1 of the length

protected:
    ~CVideoPlay() = default;
};

class WB_EXPORT CVideoInterface {
public:
    static CVideoPlay* Initial();             // null on failure
    static void UnInitial(CVideoPlay* play);  // ends and frees the decoder
    // Tests: where the sound of decoders made from now on goes (null: the default output).
    static void SetAudioSinkForTests(std::shared_ptr<osmedia::AudioSink> sink);
};
