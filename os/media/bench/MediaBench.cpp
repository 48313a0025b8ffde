// Decoding and grabbing beside the ffmpeg program on the same clip: a 10-second 1080p H.264 pattern made
// before the timing starts. Run: bench_osmedia (the ffmpeg figures are the *Ffmpeg* rows).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "oscore/Process.h"
#include "osmedia/Audio.h"
#include "osmedia/Video.h"

namespace {

const std::filesystem::path& Clip() {
    static const std::filesystem::path clip = [] {
        const auto path = std::filesystem::temp_directory_path() / "osmedia-bench-1080p.mp4";
        if (!std::filesystem::exists(path)) {
            auto made = os::StartProcess(
                "ffmpeg",
                {"-nostdin",   "-loglevel", "error",    "-y",
                 "-f",         "lavfi",     "-i",       "testsrc=duration=10:size=1920x1080:rate=25",
                 "-f",         "lavfi",     "-i",       "sine=frequency=440:duration=10",
                 "-c:v",       "libx264",   "-pix_fmt", "yuv420p",
                 "-c:a",       "aac",       "-t",       "10",
                 path.string()});
            if (made) os::WaitForSingleObject(*made, os::kInfinite);
        }
        return path;
    }();
    return clip;
}

int Threads() {
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

void RunFfmpeg(const std::vector<std::string>& arguments) {
    auto process = os::StartProcess("ffmpeg", arguments);
    if (process) os::WaitForSingleObject(*process, os::kInfinite);
}

void DecodeToBgra(benchmark::State& state) {
    int frames = 0;
    for (auto _ : state) {
        osmedia::VideoDecoder decoder;
        decoder.Open(Clip().wstring(), Threads());
        osmedia::VideoFrame frame;
        while (decoder.Next(frame)) ++frames;
    }
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
}
BENCHMARK(DecodeToBgra)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void DecodeToBgraFfmpeg(benchmark::State& state) {
    for (auto _ : state) {
        RunFfmpeg({"-nostdin", "-loglevel", "error", "-threads", std::to_string(Threads()), "-i",
                   Clip().string(), "-an", "-pix_fmt", "bgra", "-f", "null", "-"});
    }
    state.counters["fps"] = benchmark::Counter(250.0 * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(DecodeToBgraFfmpeg)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void GrabAtFiveSeconds(benchmark::State& state) {
    for (auto _ : state) {
        osmedia::VideoFrame frame;
        benchmark::DoNotOptimize(osmedia::GrabVideoFrame(Clip().wstring(), 5000, 0, 0, frame));
    }
}
BENCHMARK(GrabAtFiveSeconds)->Unit(benchmark::kMillisecond)->UseRealTime();

void GrabAtFiveSecondsFfmpeg(benchmark::State& state) {
    const std::string out = (std::filesystem::temp_directory_path() / "osmedia-bench-frame.bmp").string();
    for (auto _ : state) {
        RunFfmpeg({"-nostdin", "-loglevel", "error", "-y", "-ss", "5", "-i", Clip().string(), "-frames:v",
                   "1", "-pix_fmt", "bgra", out});
    }
}
BENCHMARK(GrabAtFiveSecondsFfmpeg)->Unit(benchmark::kMillisecond)->UseRealTime();

// From the call to play until the output has taken its first sound.
void PlayToFirstSample(benchmark::State& state) {
    auto sink = std::make_shared<osmedia::RecordingAudioSink>();
    osmedia::AudioPlayer player(sink);
    player.Open(Clip().wstring());
    for (auto _ : state) {
        player.PlayFrom(0);
        while (sink->PlayedFrames() == 0) std::this_thread::yield();
        state.PauseTiming();
        player.Stop();
        state.ResumeTiming();
    }
}
BENCHMARK(PlayToFirstSample)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// The clip is made before any timing starts: made inside the first decode it counted 11 s there.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Clip();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
