// Overlays and counting arrays on a headless board: a pen stroke segment on a 1920 x 1080 trace with its
// whole read-back, beside Qt drawing it into an 8-bit image and converting that to one bit; a frame of
// that trace, four 1024 x 1024 pictures and 20 arrays of 100 elements.
#include <QImage>
#include <QPainter>

#include <cstring>
#include <memory>
#include <vector>

#include "HeadlessBoard.h"
#include "figcore/Annotations.h"
#include "figcore/Arrays.h"
#include "figcore/Pictures.h"

namespace {

// Compares the cost of a short pen stroke with the same stroke done by Qt, then times frames built
// from a trace, pictures and arrays. strokeAt supplies deterministic positions to both stroke
// benchmarks, so they draw the same segments. frameOf sets up all three kinds of content whatever
// the mask says, and its parts argument decides only what the timed loop draws.
constexpr int kW = 1920, kH = 1080;

// Short segments across the canvas, as successive pointer positions give them.
POINT strokeAt(int64_t i) {
    // x stays within 100 to 1799 and y within 100 to 979, so a segment reaching 6 right and 3 down
    // still fits the canvas. Position 1 is (107, 103); at i = 243 x wraps to 101.
    return POINT{LONG(100 + (i * 7) % 1700), LONG(100 + (i * 3) % 880)};
}

void TraceStrokeSegment(benchmark::State& state) {
    GS2DSpoor trace;
    trace.initDC(nullptr, kW, kH);
    int64_t i = 0;
    for (auto _ : state) {
        const POINT a = strokeAt(i), b{a.x + 6, a.y + 3};
        // The flag is true in one pass of 16 (i = 15, 31, 47). The Qt version uses the same test
        // to switch from a white pen 4 wide to a black one 32 wide.
        trace.drawMouse(a, b, (i & 15) == 15);
        benchmark::DoNotOptimize(trace.getBmpBits().data());
        ++i;
    }
}

void QtStrokeSegmentToOneBit(benchmark::State& state) {
    QImage canvas(kW, kH, QImage::Format_Grayscale8);
    canvas.fill(0);
    int64_t i = 0;
    for (auto _ : state) {
        const POINT a = strokeAt(i);
        {
            // The inner block destroys the painter, which ends the painting before the canvas is
            // converted.
            QPainter painter(&canvas);
            painter.setPen(QPen(QColor((i & 15) == 15 ? 0 : 255, (i & 15) == 15 ? 0 : 255, (i & 15) == 15 ? 0 : 255),
                                (i & 15) == 15 ? 32 : 4));
            painter.drawLine(int(a.x), int(a.y), int(a.x + 6), int(a.y + 3));
        }
        // Converts all 1920 x 1080 pixels however short the stroke was, so this cost does not
        // depend on the segment.
        QImage bits = canvas.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
        benchmark::DoNotOptimize(bits.constBits());
        ++i;
    }
}

std::vector<unsigned char> greyPicture(int side) {
    // Rounds the row up to a multiple of 4 bytes, as Windows bitmaps require: a side of 5 needs 15
    // bytes and gets 16, while 1024 needs 3,072 and stays there.
    const int row = (side * 3 + 3) / 4 * 4;
    std::vector<unsigned char> b(size_t(40 + row * side), 0x80);
    const int32_t fields[] = {40, side, side};
    std::memcpy(b.data(), fields, 12);
    // One plane and 24 bits per pixel as 16-bit values, low byte first, directly after the header
    // size, width and height copied above.
    b[12] = 1, b[13] = 0, b[14] = 24, b[15] = 0;
    return b;
}

// Which parts a frame draws: 1 pictures, 2 trace, 4 arrays.
void frameOf(benchmark::State& state, int parts) {
    figbench::Board& board = figbench::board();
    board.scene.makeCurrent();
    GS2DSpoor trace;
    trace.initDC(nullptr, kW, kH);
    // Each segment starts where the last one ended, and 200 steps stay below the first wrap, so
    // this is one unbroken stroke from (100, 100) to (1500, 700).
    for (int i = 0; i < 200; ++i) trace.drawMouse(strokeAt(i), strokeAt(i + 1), false);
    std::vector<std::unique_ptr<GS2DImage>> pictures;
    const std::vector<unsigned char> bits = greyPicture(1024);
    for (int i = 0; i < 4; ++i) {
        auto p = std::make_unique<GS2DImage>();
        p->setPoint1(GVector2(float(i * 200), float(i * 100)));
        p->setPtrBits(bits.data(), 400, 300);
        pictures.push_back(std::move(p));
    }
    std::vector<std::unique_ptr<GSArrayGraph>> arrays;
    for (int i = 0; i < 20; ++i) {
        auto a = std::make_unique<GSArrayGraph>();
        a->setBianNum(i % 2);
        a->setGraphType(i % 3);
        a->setEleSize(8);
        a->setAffectSize(4);
        // Five columns 200 apart and four rows 170 apart: array 19 lands at (900, 660), the last
        // place in the grid.
        a->setCoord(GVector2(float(100 + (i % 5) * 200), float(150 + (i / 5) * 170)));
        a->setArrayValue(100);
        arrays.push_back(std::move(a));
    }
    for (auto _ : state) {
        board.overlay();
        if (parts & 1)
            for (const auto& p : pictures) p->render();
        if (parts & 2) trace.render();
        if (parts & 4)
            for (const auto& a : arrays) a->render();
        // Waits until GL has finished the drawing, so the pass includes the rendering itself.
        // There is no swap in this loop.
        glFinish();
    }
    board.scene.releaseCurrent();
}

// 7 is 1 + 2 + 4, all parts. The clear in overlay() is counted in each of the four variants.
void FrameOfTracePicturesAndArrays(benchmark::State& state) { frameOf(state, 7); }
void FrameOfThePicturesAlone(benchmark::State& state) { frameOf(state, 1); }
void FrameOfTheTraceAlone(benchmark::State& state) { frameOf(state, 2); }
void FrameOfTheArraysAlone(benchmark::State& state) { frameOf(state, 4); }

}  // namespace

BENCHMARK(TraceStrokeSegment)->Unit(benchmark::kMicrosecond);
BENCHMARK(QtStrokeSegmentToOneBit)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameOfTracePicturesAndArrays)->Unit(benchmark::kMillisecond);
BENCHMARK(FrameOfThePicturesAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(FrameOfTheTraceAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(FrameOfTheArraysAlone)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return figbench::runHeadless(argc, argv); }
