// The board's animation and analytic commands on a 500-figure page: one 30 ms animation tick (the
// variable point steps, its 20 animations and a graph bound to its parameter follow, then the refresh
// pass; no paint), the default inequality built on a coordinate system, and the default function graph.
#include <benchmark/benchmark.h>

#include "measure/AnimationBuild.h"
#include "measure/Placement.h"

#include <figcore/Annotations.h>
#include <figcore/Axes.h>
#include <figcore/Constructions.h>
#include <figcore/GShapeMgr.h>
#include <figcore/GVar.h>
#include <figcore/Graphs.h>
#include <figcore/Inequalities.h>
#include <figcore/Projection.h>
#include <plotwright/PlotwrightApp.h>

#include <memory>

namespace {

// Builds a page with a coordinate system, a point riding on a track segment and many filler
// segments, then times the application's commands on it. The constructor wires the page; animate()
// then adds the animations, a parameter bound to the riding point and a graph that uses it.
// AnimationTick needs both stages and checks the wiring before it measures, while the two
// construction benchmarks need just the constructor. Page setup stays outside the timed loops, and
// a figure built in a timed loop is deleted in the same iteration so that figures do not pile up.
struct BenchPage {
    GShapeMgr page;
    GSAxisMesh* system = new GSAxisMesh;
    GSPolyPoint* runner = new GSPolyPoint;

    BenchPage() {
        // Set before the first point is made. The size matches the 1024 by 768 that the benchmarks
        // pass to the commands, and the origin at (512, 384) is its middle.
        setCanvsSize(1024, 768);
        setScallPosition(GVector2(0, 0));
        GSPoint* origin = member(point(512, 384));
        axis(origin, point(812, 384), 0);
        axis(origin, point(512, 84), 1);
        page.addShape(system, false);
        GSSegLine* track = segment(point(100, 700), point(900, 700));
        runner->setPersType(2);
        // The link goes both ways, point to line and line to point, and is complete before
        // reCalculate() runs.
        runner->setParentLine(track);
        track->addRelatingShape(runner);
        runner->reCalculate();
        page.addShape(runner, false);
        // Segments of two points each until the page holds 500 figures.
        for (int i = 0; page.getShapeList().size() + 3 <= 500; ++i)
            segment(point(float(20 + i % 40 * 24), float(20 + i / 40 * 40)),
                    point(float(30 + i % 40 * 24), float(40 + i / 40 * 40)));
    }
    GSPoint* point(float x, float y) {
        auto* p = new GSPoint;
        p->setPersType(2);
        p->setCoord3(GVector3(x, y, 0));
        p->reCalCoord2();
        page.addShape(p, false);
        return p;
    }
    GSSegLine* segment(GSPoint* a, GSPoint* b) {
        auto* s = new GSSegLine;
        s->setPersType(2);
        s->setPoint1(a);
        s->setPoint2(b);
        s->setSegLineType(2);
        // The segment knows its ends, and each end lists the segment in return. Both directions
        // are wired before updateData() is called.
        a->addRelatingShape(s);
        b->addRelatingShape(s);
        page.addShape(s, false);
        s->updateData();
        return s;
    }
    template <class T>
    T* member(T* f) {
        // Membership is also two links: the system lists the figure and the figure names the
        // system as its host. Returning the figure lets a call wrap the creation, as the
        // constructor does for the origin.
        system->addRelatingShape(f);
        f->setHost(system);
        return f;
    }
    // The end point and the line become members here, but the origin does not: both axes share it,
    // and the constructor has already registered it once. Align 0 goes with the end to the right
    // of the origin, (812, 384), and align 1 with the end above it, (512, 84).
    void axis(GSPoint* origin, GSPoint* end, int align) {
        member(end);
        auto* a = new GSAxisLine;
        a->setPersType(2);
        a->setPoint1(origin);
        a->setPoint2(end);
        a->setAlign(align);
        origin->addRelatingShape(a);
        end->addRelatingShape(a);
        page.addShape(a, false);
        a->updateData();
        member(a);
    }
    // Twenty animations of the panels' kinds, each on a few of the page's segments.
    void animate() {
        page.clearSelect();
        // The riding point is the sole selected figure while pickVariablePoint() looks for an
        // owner. The next lines use that owner without a null check, so the constructor's wiring
        // of the point is a precondition. It is deselected afterwards to stay out of the
        // animations' selections.
        runner->setSelected(true);
        GSLinePoint* owner = nullptr;
        plotwright::pickVariablePoint(page, owner);
        GVar* variable = owner->getVar();
        runner->setSelected(false);
        std::vector<GSSegLine*> segments;
        for (GShape* f : page.getShapeList())
            if (f->type() == 17 && f != runner->getParentLine()) segments.push_back(static_cast<GSSegLine*>(f));
        // The first filler segment serves as the axis and is kept out of the animated ones, which
        // start at index 1.
        plotwright::AxisPick axis{segments[0]->getPoint1(), segments[0]->getPoint2()};
        for (int i = 0; i < 20; ++i) {
            page.clearSelect();
            for (int k = 0; k < 5; ++k) {
                // Takes five fresh segments per animation: i = 0 uses 1 to 5, i = 2 uses 11 to 15
                // and i = 19 uses 96 to 100. The page must therefore hold at least 101 segments
                // besides the track.
                GSSegLine* s = segments[size_t(1 + i * 5 + k)];
                s->getPoint1()->setSelected(true);
                s->getPoint2()->setSelected(true);
            }
            // The remainder spreads the kinds evenly, five animations of each; i = 0, 4, 8, 12 and
            // 16 are moves.
            if (i % 4 == 0) {
                plotwright::MoveRequest r;
                r.variable = variable;
                r.axis = axis;
                plotwright::addMoveAnimation(page, r);
            } else if (i % 4 == 1) {
                plotwright::RotateRequest r;
                r.variable = variable;
                r.axis = axis;
                plotwright::addRotateAnimation(page, r);
            } else if (i % 4 == 2) {
                plotwright::addVisibleAnimation(page, variable, {});
            } else {
                plotwright::addColorAnimation(page, variable, axis, {});
            }
        }
        page.clearSelect();
        // The parameter is on the page, bound to the riding point, before the graph whose formula
        // names "a" is added. AnimationTick later checks that the graph holds exactly one
        // parameter.
        auto* a = new GSParamText2;
        a->setParamName("a");
        a->setBindPoint(runner);
        runner->addRelatingShape(a);
        page.addShape(a, false);
        graph = plotwright::addFunctionGraph(page, "y=a*sin(x), -5<x<5", 1024, 768, {});
    }
    GSFuncLine* graph = nullptr;
};

void AnimationTick(benchmark::State& state) {
    BenchPage bench;
    bench.animate();
    // Without this check a page with a missing graph, an unbound parameter or fewer animations
    // would still run and report a time for less work.
    if (!bench.graph || bench.graph->getParamList().size() != 1 || bench.runner->getVar()->getAnimateCount() != 20)
        return state.SkipWithError("the page is not wired as the tick needs");
    for (auto _ : state) {
        bench.runner->sportDist(0.01f, 0, 1.0f);
        bench.page.refresh();
    }
    // Counters are read after the loop, so they add nothing to the measured time.
    state.counters["figures"] = double(bench.page.getShapeList().size());
    state.counters["animations"] = double(bench.runner->getVar()->getAnimateCount());
    state.counters["samples"] = double(bench.graph->getPtNum());
}

void DefaultInequality(benchmark::State& state) {
    BenchPage bench;
    for (auto _ : state) {
        GSIneShape* region = plotwright::addInequalities(bench.page, plotwrightApp().inequalityText, 1024, 768, {}, nullptr);
        // Deletion is inside the timed loop, so the reported time covers building and removing the
        // region.
        bench.page.deleteShape(region);
    }
}

void DefaultFunctionGraph(benchmark::State& state) {
    BenchPage bench;
    for (auto _ : state) {
        // Uses the application's own formula text, not the parameterised one from animate(), which
        // is not called here. As with the inequality, the time includes the deletion.
        GSFuncLine* graph = plotwright::addFunctionGraph(bench.page, plotwrightApp().functionText, 1024, 768, {});
        bench.page.deleteShape(graph);
    }
}

BENCHMARK(AnimationTick)->Unit(benchmark::kMillisecond);
BENCHMARK(DefaultInequality)->Unit(benchmark::kMillisecond);
BENCHMARK(DefaultFunctionGraph)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
