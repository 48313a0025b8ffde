// 300 frames of a 1920 x 1080 Xvfb desktop to 1024 x 576 WMV2 in ASF: this recording beside Debian's
// ffmpeg (x11grab, the same scale and codec), both unpaced (x11grab asked for 1000 frames a second, each
// frame one 25th of a second of the file), in one run; frames per second as items per second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "oscore/Process.h"
#include "osmedia/Capture.h"

namespace {

namespace fs = std::filesystem;
constexpr int kFrames = 300;

struct Display {
    Display() {
        for (int n = 80; n < 100 && !server; ++n) {
            if (fs::exists("/tmp/.X11-unix/X" + std::to_string(n))) continue;
            name = ":" + std::to_string(n);
            server = os::StartProcess("/usr/bin/Xvfb", {name, "-screen", "0", "1920x1080x24", "-nolisten", "tcp", "-noreset"});
        }
        for (int i = 0; i < 200 && server && !osmedia::OpenDesktopSource(name, 25); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ~Display() {
        if (server) server->Terminate();
    }
    std::string name;
    std::unique_ptr<os::Process> server;
};

Display& TheDisplay() {
    static Display display;
    return display;
}

const fs::path kOut = fs::temp_directory_path() / "bench_capture";

void Ours(benchmark::State& state) {
    fs::create_directories(kOut);
    for (auto _ : state) {
        osmedia::ScreenRecording recording(osmedia::OpenDesktopSource(TheDisplay().name, 1000), nullptr, false);
        if (!recording.Start((kOut / "ours.wmv").string())) {
            state.SkipWithError(recording.Error().c_str());
            break;
        }
        for (int i = 0; i < kFrames; ++i) recording.RecordFrame();
        recording.Stop();
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}

void Ffmpeg(benchmark::State& state) {
    fs::create_directories(kOut);
    for (auto _ : state) {
        auto ffmpeg = os::StartProcess("/usr/bin/ffmpeg",
                                       {"-v", "error", "-y", "-f", "x11grab", "-framerate", "1000", "-draw_mouse", "0",
                                        "-i", TheDisplay().name, "-frames:v", std::to_string(kFrames), "-vf",
                                        "scale=1024:576,setpts=N/(25*TB)", "-c:v", "wmv2", "-b:v", "2M", "-g", "12", "-r", "25", "-f",
                                        "asf", (kOut / "ffmpeg.wmv").string()});
        if (!ffmpeg) {
            state.SkipWithError("no ffmpeg");
            break;
        }
        os::WaitForSingleObject(*ffmpeg, 600'000);
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}

}  // namespace

BENCHMARK(Ours)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(Ffmpeg)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

BENCHMARK_MAIN();
