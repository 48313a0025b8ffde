// Drawing costs a user feels per frame: a full-screen alpha blend and copy between memory DCs, and
// anti-aliased pen strokes through the graphics object.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

#include "osui/Gdi.h"
#include "osui/Graphics.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

// A full-frame 32-bit bitmap selected into a memory DC, with direct access to its pixels. The bits
// belong to the bitmap and are valid only until it is deleted.
struct Surface {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    uint32_t* bits = nullptr;
    explicit Surface(uint32_t fill) {
        BITMAPINFO info{};
        // The negative height makes the rows run from the top down, so bits[0] is the top left
        // pixel.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* p = nullptr;
        bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &p, nullptr, 0);
        bits = static_cast<uint32_t*>(p);
        dc = CreateCompatibleDC(nullptr);
        SelectObject(dc, bitmap);
        std::fill(bits, bits + kWidth * kHeight, fill);
    }
    ~Surface() {
        // The DC goes first, since a bitmap must not be deleted while it is still selected into
        // one.
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
};

void BM_AlphaBlendFullFrame(benchmark::State& state) {
    Surface dst(0xFF204060u);
    Surface src(0);
    // Every seventh pixel is opaque green, the others are half-transparent red. Premultiplied
    // colour may not exceed its alpha: 0x40 stays below 0x80.
    for (int i = 0; i < kWidth * kHeight; ++i)
        src.bits[i] = (i % 7) ? 0x80400000u : 0xFF00FF00u;  // premultiplied
    // A constant alpha of 255 leaves the blending to each pixel's own alpha.
    BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    for (auto _ : state) {
        AlphaBlend(dst.dc, 0, 0, kWidth, kHeight, src.dc, 0, 0, kWidth, kHeight, bf);
        // Reading a pixel of the target keeps the drawing from being treated as work without a
        // result.
        benchmark::DoNotOptimize(dst.bits[0]);
    }
}
BENCHMARK(BM_AlphaBlendFullFrame)->Unit(benchmark::kMillisecond);

void BM_CopyFullFrame(benchmark::State& state) {
    Surface dst(0xFF000000u);
    Surface src(0xFF336699u);
    for (auto _ : state) {
        BitBlt(dst.dc, 0, 0, kWidth, kHeight, src.dc, 0, 0, SRCCOPY);
        benchmark::DoNotOptimize(dst.bits[0]);
    }
}
BENCHMARK(BM_CopyFullFrame)->Unit(benchmark::kMillisecond);

void BM_ThousandAntiAliasedStrokes(benchmark::State& state) {
    Surface dst(0xFFFFFFFFu);
    // The fixed seed gives the same strokes on every run, so timings can be compared.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(0, kWidth), y(0, kHeight), step(-8, 8);
    // 1000 strokes of 100 points make 99,000 segments per iteration. They are built before the
    // timed loop, so only the drawing is measured.
    std::vector<std::vector<osui::gfx::PointF>> strokes(1000);
    for (auto& s : strokes) {
        osui::gfx::PointF p{x(rng), y(rng)};
        for (int i = 0; i < 100; ++i) {
            s.push_back(p);
            p = osui::gfx::PointF{p.X + step(rng), p.Y + step(rng)};
        }
    }
    osui::gfx::Graphics g(dst.dc);
    g.SetSmoothingMode(osui::gfx::SmoothingModeHighQuality);
    osui::gfx::Pen pen(osui::gfx::Color{0xFF1060C0u}, 3);
    pen.SetLineCap(osui::gfx::LineCapRound, osui::gfx::LineCapRound, osui::gfx::DashCapFlat);
    pen.SetLineJoin(osui::gfx::LineJoinRound);
    for (auto _ : state) {
        for (auto& s : strokes) g.DrawLines(&pen, s.data(), int(s.size()));
        benchmark::DoNotOptimize(dst.bits[0]);
    }
}
BENCHMARK(BM_ThousandAntiAliasedStrokes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Has to be set before the application object is made, which picks its platform then. The 0
    // keeps a value already in the environment, so the benchmark can still be run on another
    // platform.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Comes before the benchmark library reads the arguments, so Qt has taken out its own options
    // by then, and it lives until all benchmarks have finished.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
