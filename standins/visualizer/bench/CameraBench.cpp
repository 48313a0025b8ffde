// The document camera's two speed targets, side by side in one run: a 1280 x 720 camera frame to the
// preview window (painted), and recording 720p at 30 frames a second — our WMV2 encoder beside the
// ffmpeg program on the same frames (both convert BGRA to YUV and encode at the same bit rate).
// Run: bench_visualizer. The "realtime" counter is seconds of recording encoded per second.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "oscore/Process.h"
#include "osmedia/Encoder.h"
#include "osui/App.h"
#include "osui/Window.h"
#include "visualizer/CameraData.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720, kRate = 30, kFrames = 90;
constexpr int64_t kBitRate = int64_t(kWidth) * kHeight * kRate * 3 / 20;  // the encoder's own choice

const std::vector<osmedia::VideoFrame>& Frames() {
    static const std::vector<osmedia::VideoFrame> frames = [] {
        std::vector<osmedia::VideoFrame> made(kFrames);
        for (int i = 0; i < kFrames; ++i) {
            visualizer::DrawTestPattern(made[i], kWidth, kHeight, i);
            made[i].timeMs = int64_t(i) * 1000 / kRate;
        }
        return made;
    }();
    return frames;
}

void BM_CameraFrameToPreview720p(benchmark::State& state) {
    visualizer::SetCameraSource(visualizer::CameraSource::Simulated);
    HWND host = CreateWindowExW(0, L"CWnd", L"host", WS_POPUP | WS_VISIBLE, 0, 0, 1920, 1080, nullptr, 0, nullptr);
    visualizer::CCameraData camera;
    camera.SetDevice(0);
    camera.SetResolution(SIZE{kWidth, kHeight});
    camera.StartPreview(host);
    camera.Pause();  // the worker's own frames stay out of the measurement
    camera.SetWindowPositions(RECT{17, 17, 17 + kWidth, 17 + kHeight});
    size_t i = 0;
    for (auto _ : state) camera.PresentFrame(Frames()[i++ % Frames().size()]);
    state.SetItemsProcessed(state.iterations());
    camera.exit(0);
    DestroyWindow(host);
}
BENCHMARK(BM_CameraFrameToPreview720p)->Unit(benchmark::kMillisecond);

void BM_RecordWmv2_720p30_Ours(benchmark::State& state) {
    const auto file = std::filesystem::temp_directory_path() / "visualizer-bench-ours.wmv";
    for (auto _ : state) {
        osmedia::VideoEncoder encoder;
        encoder.Open(file.wstring(), osmedia::EncoderSettings{kWidth, kHeight, kRate, kBitRate});
        for (const osmedia::VideoFrame& frame : Frames()) encoder.Write(frame);
        encoder.Close();
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
    state.counters["realtime"] = benchmark::Counter(double(state.iterations()) * kFrames / kRate, benchmark::Counter::kIsRate);
    std::filesystem::remove(file);
}
BENCHMARK(BM_RecordWmv2_720p30_Ours)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RecordWmv2_720p30_Ffmpeg(benchmark::State& state) {
    const auto raw = std::filesystem::temp_directory_path() / "visualizer-bench-frames.bgra";
    const auto file = std::filesystem::temp_directory_path() / "visualizer-bench-ffmpeg.wmv";
    {
        std::ofstream out(raw, std::ios::binary | std::ios::trunc);
        for (const osmedia::VideoFrame& frame : Frames())
            out.write(reinterpret_cast<const char*>(frame.bgra.data()), std::streamsize(frame.bgra.size()));
    }
    const std::vector<std::string> arguments{
        "-nostdin", "-loglevel", "error", "-y", "-f", "rawvideo", "-pix_fmt", "bgra", "-s",
        std::to_string(kWidth) + "x" + std::to_string(kHeight), "-r", std::to_string(kRate), "-i", raw.string(),
        "-c:v", "wmv2", "-b:v", std::to_string(kBitRate), "-f", "asf", file.string()};
    for (auto _ : state) {
        auto process = os::StartProcess("ffmpeg", arguments);
        if (process) os::WaitForSingleObject(*process, os::kInfinite);
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
    state.counters["realtime"] = benchmark::Counter(double(state.iterations()) * kFrames / kRate, benchmark::Counter::kIsRate);
    std::filesystem::remove(raw);
    std::filesystem::remove(file);
}
BENCHMARK(BM_RecordWmv2_720p30_Ffmpeg)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    osui::InitUi(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
