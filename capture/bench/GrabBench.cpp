// Screen capture on a 1920 x 1080 Xvfb screen, side by side in one run: our grab of the whole screen,
// Debian's ffmpeg x11grab taking frames of it, and the export's start until the frozen screen shows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "XDisplay.h"
#include "osui/App.h"
#include "osui/Dialogs.h"
#include "osui/ScreenGrab.h"
#include "snapframe/Snapframe.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
std::unique_ptr<capturetest::XDisplay> g_display;

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void OurGrab(benchmark::State& state) {
    osui::Pixels shot;
    for (auto _ : state) {
        if (!osui::GrabScreen(RECT{0, 0, kWidth, kHeight}, shot)) state.SkipWithError("the screen cannot be read");
        benchmark::DoNotOptimize(shot.argb.data());
    }
}
BENCHMARK(OurGrab)->Iterations(100)->Unit(benchmark::kMillisecond);

// ffmpeg's time per frame: a run of 100 frames less a run of one (its start-up), over 99.
void FfmpegX11grab(benchmark::State& state) {
    const std::filesystem::path out = std::filesystem::temp_directory_path() / "bench_snapframe.raw";
    double perFrame = 0;
    for (auto _ : state) {
        auto run = [&](int frames) {
            const auto start = std::chrono::steady_clock::now();
            nettest::RunProgram({"/usr/bin/ffmpeg", "-loglevel", "error", "-f", "x11grab", "-draw_mouse", "0",
                                 "-framerate", "1000", "-video_size", "1920x1080", "-i", g_display->name, "-frames:v",
                                 std::to_string(frames), "-f", "rawvideo", "-pix_fmt", "bgra", "-y", out.string()});
            return Seconds(start);
        };
        const double hundred = run(100), one = run(1);
        perFrame += (hundred - one) / 99;
        state.SetIterationTime((hundred - one) / 99);
    }
    state.counters["ms_per_frame"] = 1000 * perFrame / double(state.iterations());
    std::filesystem::remove(out);
}
BENCHMARK(FfmpegX11grab)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// From the export's call until the capture window shows the frozen screen (the modal loop's first turn).
void ExportToFrozenScreen(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        double shown = 0;
        osui::SetModalAnswerer([&](osui::ModalRequest&) -> std::optional<intptr_t> {
            osui::PumpUntilIdle();  // painted
            shown = Seconds(start);
            return IDCANCEL;
        });
        StartCatchScreen();
        osui::SetModalAnswerer(nullptr);
        state.SetIterationTime(shown);
    }
}
BENCHMARK(ExportToFrozenScreen)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!capturetest::HaveXTools()) {
        std::fprintf(stderr, "bench_snapframe: needs Xvfb and ffmpeg\n");
        return 1;
    }
    g_display = std::make_unique<capturetest::XDisplay>(kWidth, kHeight, "/dev/null");
    if (g_display->name.empty()) return 1;
    setenv("DISPLAY", g_display->name.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    if (!osui::InitUi(argc, argv)) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_display.reset();
    return 0;
}
