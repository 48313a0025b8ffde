// The video object's frame path at 1080p: from the decoder's frame callback to the notice posted to the
// host window (the copy into the frame buffer under the mutex, the notice record, the post).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "osui/App.h"
#include "osui/Messages.h"
#include "osui/Window.h"
#include "pagemodel/GraphicMedia.h"

namespace {

void BM_FrameToNotice1080p(benchmark::State& state) {
    HWND host = CreateWindowExW(0, L"CWnd", L"host", WS_POPUP, 0, 0, 1920, 1080, nullptr, 0, nullptr);
    HWND view = CreateWindowExW(0, L"CWnd", L"view", WS_CHILD, 0, 0, 1920, 1080, host, 0, nullptr);
    CGraphicVideo video;
    video.SetMediaPath(L"");
    video.CreatePlayerObject(view, 0, 0);  // no file: the object is set up, nothing is decoded
    constexpr int kWidth = 1920, kHeight = 1080;
    std::vector<uint8_t> frame(size_t(kWidth) * kHeight * 4, 0x80);
    CGraphicVideo::OnFrame(frame.data(), int32_t(frame.size()), kWidth, kHeight, 0.0f, &video);  // sizes the buffer
    float position = 0;
    for (auto _ : state) {
        position += 0.0001f;
        CGraphicVideo::OnFrame(frame.data(), int32_t(frame.size()), kWidth, kHeight, position, &video);
        state.PauseTiming();
        osui::PumpUntilIdle();  // the host takes the notice
        state.ResumeTiming();
    }
    CGraphicVideo::HostCommand(118, nullptr);
    DestroyWindow(host);
}
BENCHMARK(BM_FrameToNotice1080p)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    osui::InitUi(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
