// The board's commands on a 2,000-figure page in a board window (offscreen, EGL): undo and redo with
// their rebuilds (surfaces, button windows, textures, models, the forgetting place), copy and paste of
// 500 figures, select all with a projection change.
#include <benchmark/benchmark.h>

#include <figcore/Annotations.h>
#include <figcore/GRedoUndo.h>
#include <figcore/GShapeMgr.h>
#include <figcore/Lines.h>
#include <figcore/Points.h>
#include <osgl/Wgl.h>
#include <osui/App.h>
#include <osui/Messages.h>
#include <osui/Window.h>

#include <cstdlib>
#include <memory>

#include "plotwright/CSKView.h"
#include "plotwright/GPlotwright.h"

namespace {

constexpr int kFigures = 2000;
constexpr int kButtons = 4;

struct Board {
    CWnd parent;
    GPlotwright facade;
    CSKView* view = nullptr;

    Board() {
        parent.CreateEx(0, nullptr, L"bench", WS_POPUP | WS_VISIBLE, RECT{0, 0, 1024, 768}, nullptr, 0);
        facade.CreateSketchdockWindow(parent.m_hWnd, RECT{0, 0, 1024, 768});
        osui::PumpUntilIdle();
        view = facade.getView();
        GShapeMgr& page = *view->curPage;
        for (int i = 0; i < kButtons; ++i) page.addShape(new GSButton, false);
        int made = kButtons;
        // Three figures a turn, two points and their segment, while three more still fit. After
        // the 4 buttons that is 665 turns, up to 1,999 figures, and the single-point loop below
        // adds the last one to make 2,000.
        for (int i = 0; made + 3 <= kFigures; ++i, made += 3) {
            auto* a = point(page, float(i % 40) * 25, float(i / 40) * 20);
            auto* b = point(page, float(i % 40) * 25 + 10, float(i / 40) * 20 + 10);
            auto* s = new GSSegLine;
            s->setPoint1(a);
            s->setPoint2(b);
            s->setSegLineType(2);
            // The link goes both ways: the segment holds its end points, and each point lists the
            // segment as relating to it. updateData comes last, when both ends are set.
            a->addRelatingShape(s);
            b->addRelatingShape(s);
            page.addShape(s, false);
            s->updateData();
        }
        while (made++ < kFigures) point(page, 5, 5);
        view->createButtonWindows(true);
    }
    static GSPoint* point(GShapeMgr& page, float x, float y) {
        auto* p = new GSPoint;
        p->setPersType(2);
        p->setCoord3(GVector3(x, y, 0));
        p->reCalCoord2();
        page.addShape(p, false);
        return p;
    }
    GShapeMgr& page() { return *view->curPage; }
    // Drops the old selection first; a page with fewer than n figures is selected whole.
    void selectFirst(int n) {
        page().clearSelect();
        for (GShape* f : page().getShapeList())
            if (n-- > 0) f->setSelected(true, 9);
    }
};

// One board serves all the benchmarks, so each starts with the page the one before it left. It is
// built on first use, which comes after InitUi in main, and is never deleted, so no window is torn
// down during static destruction.
Board& board() {
    static Board* b = new Board;
    return *b;
}

void BM_UndoWithRebuilds(benchmark::State& state) {
    Board& b = board();
    for (auto _ : state) {
        state.PauseTiming();
        // Lays down the step that the undo goes back to, with the clock stopped, so that a pass
        // times the undo alone.
        b.page().getUndoRedo()->copyAllTooplist(true);
        state.ResumeTiming();
        b.facade.OnEditUndo();
    }
    state.counters["figures"] = double(b.page().getShapeList().size());
}
BENCHMARK(BM_UndoWithRebuilds)->Unit(benchmark::kMillisecond);

void BM_RedoWithRebuilds(benchmark::State& state) {
    Board& b = board();
    for (auto _ : state) {
        state.PauseTiming();
        b.page().getUndoRedo()->copyAllTooplist(true);
        b.facade.OnEditUndo();
        state.ResumeTiming();
        b.facade.OnEditRedo();
    }
    state.counters["figures"] = double(b.page().getShapeList().size());
}
BENCHMARK(BM_RedoWithRebuilds)->Unit(benchmark::kMillisecond);

void BM_CopyAndPaste500(benchmark::State& state) {
    Board& b = board();
    for (auto _ : state) {
        state.PauseTiming();
        b.selectFirst(500);
        state.ResumeTiming();
        b.facade.OnEditCopy();
        b.facade.OnEditPaste();
        state.PauseTiming();
        // Without this undo each pass would leave 500 more figures, 2,500 after the first and
        // 3,000 after the second, and later passes would time a larger page.
        b.facade.OnEditUndo();  // back to 2,000
        state.ResumeTiming();
    }
    state.counters["figures"] = double(b.page().getShapeList().size());
}
BENCHMARK(BM_CopyAndPaste500)->Unit(benchmark::kMillisecond);

void BM_SelectAllAndProject(benchmark::State& state) {
    Board& b = board();
    int kind = 0;
    for (auto _ : state) {
        b.facade.OnEditSelectedall();
        // Even passes ask for the front projection and odd ones for the tilted, so from the second
        // pass on the request differs from the last one.
        if (kind++ % 2) b.facade.OnPropertyPersTilted();
        else b.facade.OnPropertyPersFront();
    }
}
BENCHMARK(BM_SelectAllAndProject)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The final 0 keeps a platform already set in the environment. The call must come before
    // InitUi, as Qt picks its platform when the application object is made.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    osui::InitUi(argc, argv);
    if (!osgl::Available()) return 0;  // no GL on this machine: nothing to measure
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
