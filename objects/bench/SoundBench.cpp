// What a person hears of the sound-effect player: from a play request (a tap on a callout) to the first
// sample handed to the sound output, on the real clock with the worker's 50 ms polling.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>

#include "oscore/Process.h"
#include "oscore/Sync.h"
#include "oscore/Text.h"
#include "osmedia/Audio.h"
#include "pagemodel/SoundPlayer.h"

namespace {

using Clock = std::chrono::steady_clock;

// Notes when the first samples arrive; plays silently as fast as it is fed.
class FirstSampleSink final : public osmedia::AudioSink {
public:
    void Start(int, int) override {}
    size_t Write(std::span<const int16_t> samples) override {
        if (samples.empty() || heard) return samples.size();
        at = Clock::now();
        heard = true;  // published after the time it guards
        return samples.size();
    }
    uint64_t PlayedFrames() const override { return 0; }
    void Halt() override {}
    void SetVolume(double) override {}
    std::atomic<bool> heard{false};
    Clock::time_point at;
};

std::wstring Tone() {
    const auto file = std::filesystem::temp_directory_path() / "bench_soundfx_tone.wav";
    auto sox = os::StartProcess("sox", {"-n", "-r", "8000", "-c", "1", "-b", "16", file.string(), "synth", "0.2",
                                        "sine", "440"});
    if (sox) os::WaitForSingleObject(*sox, os::kInfinite);
    return os::FromUtf8(file.string());
}

void BM_SoundRequestToFirstSample(benchmark::State& state) {
    const std::wstring tone = Tone();
    std::mutex lock;
    std::shared_ptr<FirstSampleSink> sink;  // the sink of the latest opening
    SoundPlayer::SetSinkFactoryForTests([&](const std::wstring&) {
        auto made = std::make_shared<FirstSampleSink>();
        std::lock_guard guard(lock);
        sink = made;
        return made;
    });
    auto latest = [&] {
        std::lock_guard guard(lock);
        return sink;
    };
    int id = 0;
    for (auto _ : state) {
        {
            std::lock_guard guard(lock);
            sink.reset();
        }
        const auto asked = Clock::now();
        SoundPlayer::GetInstance()->Play(++id, tone);
        std::shared_ptr<FirstSampleSink> heard;
        while (!(heard = latest()) || !heard->heard) std::this_thread::sleep_for(std::chrono::microseconds(200));
        state.SetIterationTime(std::chrono::duration<double>(heard->at - asked).count());
        SoundPlayer::GetInstance()->Stop(id);
        std::this_thread::sleep_for(std::chrono::milliseconds(60));  // the stop is taken before the next request
    }
    SoundPlayer::ShutDown();
    SoundPlayer::SetSinkFactoryForTests(nullptr);
}
BENCHMARK(BM_SoundRequestToFirstSample)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace

BENCHMARK_MAIN();
