#pragma once
// The sound-effect player: the short sounds page objects carry, one at a time, in the background. A
// sound is a file or a numbered series of files ("ding.0.wav", "ding.1.wav", …) played one after the
// other. Requests only set fields; one worker takes them every 50 ms on the injectable clock.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "oscore/Export.h"
#include "oscore/Sync.h"

namespace osmedia {
class AudioPlayer;
class AudioSink;
}  // namespace osmedia

class WB_EXPORT SoundPlayer {
public:
    // The one player of the module, made on the first call; its worker starts with the first Play.
    static SoundPlayer* GetInstance();

    // False for an empty path. Otherwise the request replaces one the worker has not taken yet; asking
    // again for the sound that is playing stops it.
    bool Play(int32_t id, const std::wstring& path);
    void Stop(int32_t id);  // stops the sound of that id only, at the next pass
    void StopAll();

    int32_t PlayingId() const;  // -1 when nothing has been played since the last stop
    bool Sounding() const;      // a file of the current sound is playing now

    // The files a request for path plays, in order: path itself, or for a name whose characters 6 and
    // 7 are ".0" the series that follows it in its folder (stem, "." and 1, 2, … exactly).
    static std::vector<std::wstring> SeriesOf(const std::wstring& path);

    // Tests: where each opened file plays (null: the default output). Set before the first Play.
    using SinkFactory = std::function<std::shared_ptr<osmedia::AudioSink>(const std::wstring& file)>;
    static void SetSinkFactoryForTests(SinkFactory factory);
    // Stops the worker and frees the player (also done when the library unloads).
    static void ShutDown();

    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

private:
    enum Command { kNone = 0, kStopAll = 1, kStopIds = 2 };
    SoundPlayer();
    void Run();
    void Pass();
    bool PlaySeries();
    bool WaitWhileSounding();
    void CloseDevice();
    bool DeviceSounding() const;

    mutable std::mutex lock_;
    os::Event quit_{true, false};
    std::thread worker_;
    std::unique_ptr<osmedia::AudioPlayer> device_;  // worker side; its mode also read under lock_
    int32_t playingId_ = -1;
    int32_t requestedId_ = -1;
    std::wstring requestedPath_;
    int32_t requestedVolume_ = 500;
    bool threadStarted_ = false;
    bool newRequest_ = false;
    int command_ = kNone;
    std::vector<int32_t> stopIds_;
    std::vector<std::wstring> files_;
};
