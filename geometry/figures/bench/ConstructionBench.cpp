// A page of 500 circles, each bound to a centre point and a point on it, and 1,500 constructed points
// (a point on each circle, its centre point, and the crossing with the next circle): the refresh pass
// after one free point is dragged, the circle's cached points, and a frame of the page headless on EGL
// surfaceless.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "BenchPage.h"
#include "HeadlessBoard.h"
#include "figcore/Circles.h"
#include "figcore/Constructions.h"
#include "figcore/GShapeMgr.h"

namespace {

// Times dependency refresh, circle point generation and drawing on a grid of linked circles. The
// Page constructor lays down the circles with their centre and rim points, then hangs three
// constructed points on each circle, and ends with a refresh so that timing starts from a settled
// page. RefreshAfterADrag and Frame each build such a page before their loop, while CalGPoints
// uses one circle outside any document.
constexpr int kCircles = 500;

struct Page : figbench::PageBase {
    std::vector<GSPoint*> centres;

    Page() {
        setCanvsSize(1024, 768);
        setScallPosition(GVector2(0, 0));
        std::vector<GSCircle*> circles;
        for (int i = 0; i < kCircles; ++i) {
            // 25 columns by 20 rows: i = 26 gives (78, 74). Neighbours in a row are 38 apart with
            // radius 25, so they cross; the last circle of a row and the first of the next do not
            // meet.
            const float x = 40.0f + float(i % 25) * 38.0f, y = 40.0f + float(i / 25) * 34.0f;
            GSPoint* centre = point(x, y);
            GSPoint* rim = point(x + 25.0f, y);
            auto* circle = add(new GSCircle, {centre, rim});
            circle->setNormal(GVector3(0, 0, 1));
            circle->setBundingPoint(centre, rim);
            circles.push_back(circle);
            centres.push_back(centre);
        }
        // A second loop, because circle i needs circle i + 1 to exist already; the modulo pairs
        // circle 499 with circle 0.
        for (int i = 0; i < kCircles; ++i) {
            GSCircle* circle = circles[size_t(i)];
            auto* on = add(new GSSirclePoint, {circle});
            on->setParentLine(circle);
            on->setDirection(GVector3(0, 1, 0));
            auto* centre = add(new GSCircleCenterPoint, {circle});
            centre->setCircle(circle);
            GSCircle* next = circles[size_t((i + 1) % kCircles)];
            auto* crossing = add(new GSCircleCirclePoint, {circle, next});
            crossing->setInterLine1(circle);
            crossing->setInterLine2(next);
        }
        document.refresh();
    }
};

void RefreshAfterADrag(benchmark::State& state) {
    Page page;
    GSPoint* dragged = page.centres[250];
    float dx = 1.0f;
    for (auto _ : state) {
        dragged->change(GVector2(dx, 0.0f), 9);
        // Flipping the sign keeps the offsets from adding up in one direction over many
        // iterations.
        dx = -dx;
        page.document.refresh();
    }
}

void CalGPoints(benchmark::State& state) {
    GSCircle circle;
    circle.setPersType(0);
    circle.setRadius(50);
    circle.setArcAngle(2.0f);
    for (auto _ : state) {
        circle.calGPoints();
        benchmark::DoNotOptimize(circle.getGPoints().front());
    }
}

void drawPage(GShapeMgr& document) {
    for (GShape* figure : document.getShapeList())
        if (figure->maintype() == 2) figure->render();
    for (GShape* figure : document.getShapeList())
        if (figure->maintype() == 1) figure->render();
}

void Frame(benchmark::State& state) {
    figbench::Board& board = figbench::board();
    Page page;
    board.scene.makeCurrent();
    // Argument 1 draws the maintype 2 figures alone, argument 0 the whole page, so the difference
    // shows what the points cost.
    const bool circlesOnly = state.range(0) == 1;
    for (auto _ : state) {
        board.overlay();
        if (circlesOnly) {
            for (GShape* figure : page.document.getShapeList())
                if (figure->maintype() == 2) figure->render();
        } else {
            drawPage(page.document);
        }
        SwapBuffers(board.scene.hdc);
    }
    board.scene.releaseCurrent();
}

BENCHMARK(RefreshAfterADrag)->Unit(benchmark::kMicrosecond);
BENCHMARK(CalGPoints)->Unit(benchmark::kNanosecond);
BENCHMARK(Frame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return figbench::runHeadless(argc, argv);
}
