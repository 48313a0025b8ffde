// The board's tools on a real board view (1280 x 800, headless on EGL surfaceless): one cursor snap on
// a 2,000-figure page (1,000 points, 800 segments, 200 circles), a drag step of a 100-point selection
// (and of one point) until the board is painted (a page of 100 points, 800 segments and 200 circles), and a 20-face solid.
#include <benchmark/benchmark.h>

#include <figcore/Circles.h>
#include <figcore/GShapeMgr.h>
#include <figcore/Lines.h>
#include <figcore/Points.h>
#include <figcore/Projection.h>
#include <osgl/Wgl.h>
#include <osui/App.h>
#include <osui/Window.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "HeadlessBoard.h"
#include "plotwright/CSKView.h"
#include "plotwright/GPlotwright.h"
#include "tools/Tools.h"
#include "tools/ViewToolHost.h"

namespace {

using namespace plotwright::tools;

constexpr int kWidth = 1280, kHeight = 800;

struct BenchBoard {
    CWnd parent;
    GPlotwright facade;
    CSKView* view = nullptr;
    std::unique_ptr<ViewToolHost> host;
    BenchBoard() {
        parent.CreateEx(0, nullptr, L"tools bench", WS_POPUP | WS_VISIBLE, RECT{0, 0, kWidth, kHeight}, nullptr, 0);
        facade.CreateSketchdockWindow(parent.m_hWnd, RECT{0, 0, kWidth, kHeight});
        osui::PumpUntilIdle();
        view = facade.getView();
        host = std::make_unique<ViewToolHost>(*view);
    }
};

BenchBoard& board() {
    static BenchBoard b;
    return b;
}

GSPoint* addPoint(GShapeMgr& page, float x, float y) {
    auto* p = static_cast<GSPoint*>(GShape::createShape(4));
    p->setCoord3(GVector3(x, y, 0));
    p->reCalCoord2();
    page.addShape(p, false);
    return p;
}

// `points` points on a grid, 800 segments between them, 200 circles, all away from (5, 5).
std::vector<GSPoint*> fillPage(GShapeMgr& page, int points) {
    page.clear();
    std::vector<GSPoint*> made;
    const int columns = int(std::sqrt(float(points))) + 1;
    for (int i = 0; i < points; ++i)
        made.push_back(addPoint(page, 100.0f + float(i % columns) * 1000.0f / float(columns),
                                100.0f + float(i / columns) * 600.0f / float(columns)));
    for (int i = 0; i < 800; ++i) {
        GSPoint* a = made[size_t(i) % made.size()];
        GSPoint* b = made[size_t(i * 7 + 3) % made.size()];
        if (a == b) b = made[(size_t(i) + 1) % made.size()];
        auto* s = static_cast<GSSegLine*>(GShape::createShape(17));
        s->setPoint1(a);
        s->setPoint2(b);
        a->addRelatingShape(s);
        b->addRelatingShape(s);
        page.addShape(s, false);
    }
    for (int i = 0; i < 200; ++i) {
        auto* c = static_cast<GSCircle*>(GShape::createShape(19));
        c->setCenter(GVector3(200.0f + float(i % 20) * 45.0f, 200.0f + float(i / 20) * 45.0f, 0));
        c->setRightDirect(GVector3(1, 0, 0));
        c->setNormal(GVector3(0, 0, 1));
        c->setRadius(20.0f);
        c->setArcAngle(GSCircle::kFullTurn);
        c->calGPoints();
        page.addShape(c, false);
    }
    page.refresh();
    return made;
}

void SnapOnBigPage(benchmark::State& state) {
    BenchBoard& b = board();
    fillPage(*b.view->curPage, 1000);
    // A free spot: every figure is tested and missed, the worst case of a move.
    const POINT free{5, 5};
    for (auto _ : state) benchmark::DoNotOptimize(snap(*b.host, free, nullptr));
    state.counters["figures"] = double(b.view->curPage->getShapeList().size());
}

// The drag step, with or without the paint that follows it (state.range(0) 0: not painted; 1: painted;
// 2: painted, one point of the 100 selected and dragged, the paint redrawing the box that changed).
void DragStep(benchmark::State& state) {
    const bool painted = state.range(0) != 0;
    BenchBoard& b = board();
    std::vector<GSPoint*> points = fillPage(*b.view->curPage, 100);
    if (state.range(0) == 2) points.resize(1);
    for (GSPoint* p : points) p->setSelected(true, 9);
    ToolState& tool = b.view->tool;
    b.view->setToolMode(kSelect);
    b.view->axisOnChanging = false;
    tool.pickedShape = points.front();
    tool.hitCode = 9;
    tool.subMode = 3;  // pressed on a selected figure, already dragging
    tool.pressState = 2;
    POINT at{0, 0};
    int step = 0;
    for (auto _ : state) {
        tool.lastPoint = at;
        at = POINT{(step & 1) ? 0 : 3, (step & 1) ? 0 : 2};
        ++step;
        move(*b.host, at);
        if (!painted) continue;
        b.view->drawScene();
        b.view->scene.makeCurrent();
        glFinish();
        b.view->scene.releaseCurrent();
    }
    tool.subMode = 0;
    state.counters["figures"] = double(b.view->curPage->getShapeList().size());
    state.counters["partial"] = double(b.view->partialFrames);
}

void IcosahedronBuilt(benchmark::State& state) {
    for (auto _ : state) {
        GShapeMgr page;
        benchmark::DoNotOptimize(buildSolid(page, 20, GVector3(400, 300, 0)).size());
        state.PauseTiming();
        page.clear();
        state.ResumeTiming();
    }
}

BENCHMARK(SnapOnBigPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(DragStep)->Arg(1)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

// The paint alone of the drag's page, whole.
void PaintOnly(benchmark::State& state) {
    BenchBoard& b = board();
    fillPage(*b.view->curPage, 100);
    for (auto _ : state) {
        b.view->forgetFrame();
        b.view->drawScene();
        b.view->scene.makeCurrent();
        glFinish();
        b.view->scene.releaseCurrent();
    }
}
BENCHMARK(PaintOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(IcosahedronBuilt)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return figbench::runHeadless(argc, argv);
}
