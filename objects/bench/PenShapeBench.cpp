// Object time of drawing a stroke from pointer events and of erasing across a page of strokes.
#include <benchmark/benchmark.h>

#include <vector>

#include "osui/Gdi.h"
#include "pagemodel/Pens.h"

namespace {

// A 500-point stroke: each move extends the pen and draws its newest segment into the memory drawing.
void BM_StrokeFromPointerMoves(benchmark::State& state) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 1366, 768);
    HGDIOBJ old = SelectObject(dc, bitmap);
    for (auto _ : state) {
        CGraphicNormalPen pen;
        pen.CreateBegin(100, 100);
        for (int i = 1; i < 500; ++i) {
            const float x = 100.0f + float(i) * 2.0f, y = 100.0f + float((i * 7) % 300);
            pen.CreateMove(x, y);
            RECT clip{};
            pen.GetCreateRect(&clip);
            pen.RedrawCreating(dc, dc, &clip, 1.0f);
        }
        pen.CreateEnd(1100, 100);
        benchmark::DoNotOptimize(pen.Strokes().size());
    }
    state.counters["per_move_us"] =
        benchmark::Counter(double(state.iterations()) * 499, benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                           benchmark::Counter::kIs1000);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}
BENCHMARK(BM_StrokeFromPointerMoves)->Unit(benchmark::kMillisecond);

// An eraser swept across a page of 10,000 strokes of 20 points each: 69 erase steps of 20 x 20 pixels,
// each offered to every stroke whose bound it touches.
void BM_EraseAcrossPage(benchmark::State& state) {
    std::vector<CGraphicNormalPen> pens(10000);
    for (int p = 0; p < 10000; ++p) {
        const float x0 = float((p * 37) % 1300), y0 = float((p * 53) % 700);
        pens[size_t(p)].CreateBegin(x0, y0);
        for (int i = 1; i < 20; ++i) pens[size_t(p)].CreateMove(x0 + float(i) * 3, y0 + float(i % 5));
        pens[size_t(p)].CreateEnd(x0 + 60, y0);
    }
    for (auto _ : state) {
        int changed = 0;
        for (int step = 0; step < 1366; step += 20)
            for (CGraphicNormalPen& pen : pens) {
                const RECT b = [&] {
                    RECT r{};
                    pen.GetBound(&r, 0);
                    return r;
                }();
                const RECT e{step, 370, step + 20, 390};
                if (b.right < e.left || b.left > e.right || b.bottom < e.top || b.top > e.bottom) continue;
                changed += pen.EraseRect(e.left, e.top, e.right, e.bottom);
            }
        benchmark::DoNotOptimize(changed);
    }
    state.counters["per_erase_step"] = benchmark::Counter(double(state.iterations()) * 69,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EraseAcrossPage)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
BENCHMARK_MAIN();
