// The board's dialogs and panels headless (Qt offscreen): a panel from its command to its first
// picture (made, shown on a page and painted with its controls), a modal dialog up and painted, a locus
// at frequency 2,000 on a 500-figure page, and the default ellipse construction in a coordinate system.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "dialogs/ConicPanels.h"
#include "dialogs/LocusDialogs.h"
#include "dialogs/ParamDialogs.h"
#include "dialogs/ValueDialogs.h"
#include "figcore/Annotations.h"
#include "figcore/Axes.h"
#include "figcore/Constructions.h"
#include "figcore/GShapeMgr.h"
#include "figcore/Lines.h"
#include "figcore/Loci.h"
#include "figcore/Points.h"
#include "figcore/Projection.h"
#include "osui/App.h"
#include "osui/Dialogs.h"
#include "osui/Window.h"

namespace {

// The 3D place is set first, as reCalCoord2 derives the 2D one from it. Callers do not free the
// point; it stays on the page.
GSPoint* addPoint(GShapeMgr& page, float x, float y) {
    auto* p = new GSPoint;
    p->setPersType(2);
    p->setCoord3(GVector3(x, y, 0));
    p->reCalCoord2();
    page.addShape(p, false);
    return p;
}

// The line class can be chosen: addSystem passes GSAxisLine. updateData runs after both ends are
// set and linked.
template <class Line = GSSegLine>
Line* addSegment(GShapeMgr& page, GSPoint* a, GSPoint* b) {
    auto* s = new Line;
    s->setPersType(2);
    s->setPoint1(a);
    s->setPoint2(b);
    a->addRelatingShape(s);
    b->addRelatingShape(s);
    page.addShape(s, false);
    s->updateData();
    return s;
}

// Paints the window and every control on it, as its first picture.
void paintAll(HWND window) {
    // UpdateWindow paints at once instead of waiting for the message loop. The walk reaches direct
    // children only, not controls within controls.
    UpdateWindow(window);
    for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) UpdateWindow(c);
}

// Each pass makes a new panel, so no window or control is reused, while one empty page serves them
// all. The clock is not stopped, so destroying the window counts in the time too.
template <class Panel>
void panelToFirstPicture(benchmark::State& state) {
    GShapeMgr page;
    for (auto _ : state) {
        auto panel = std::make_unique<Panel>();
        panel->createHidden();
        panel->openOn(&page);
        paintAll(panel->m_hWnd);
        panel->DestroyWindow();
    }
}
BENCHMARK_TEMPLATE(panelToFirstPicture, plotwright::CDlgEllipse)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(panelToFirstPicture, plotwright::CDlgParamProperty)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(panelToFirstPicture, plotwright::CDlgLocusPoint)->Unit(benchmark::kMillisecond);

void modalToFirstPicture(benchmark::State& state) {
    // DoModal would otherwise wait for a user: the answerer paints the open dialog and ends it
    // with IDCANCEL.
    osui::SetModalAnswerer([](osui::ModalRequest& r) -> std::optional<intptr_t> {
        paintAll(r.window);
        return IDCANCEL;
    });
    for (auto _ : state) {
        plotwright::CDlgArrowType dialog;
        benchmark::DoNotOptimize(dialog.DoModal());
    }
    // Left in place, the answerer would also answer dialogs opened by later benchmarks.
    osui::SetModalAnswerer(nullptr);
}
BENCHMARK(modalToFirstPicture)->Unit(benchmark::kMillisecond);

// A page of 500 figures (250 points, 250 segments) with a point driven along one of them; the traced
// point hangs on the driver.
struct LocusPage {
    GShapeMgr page;
    GSPolyPoint* driver = new GSPolyPoint;
    GSPoint* traced = nullptr;
    LocusPage() {
        GSPoint* previous = addPoint(page, 0, 0);
        // 249 turns after the first point give a chain of 250 points and 249 segments, 50 points
        // to a row. The track below is the 250th segment; its two ends, the driver and the traced
        // point come on top.
        for (int i = 1; i < 250; ++i) {
            GSPoint* next = addPoint(page, float(i % 50) * 20, float(i / 50) * 20);
            addSegment(page, previous, next);
            previous = next;
        }
        GSSegLine* track = addSegment(page, addPoint(page, 100, 700), addPoint(page, 900, 700));
        driver->setPersType(2);
        // The parent line must be set before reCalculate, which places the driver from it.
        driver->setParentLine(track);
        track->addRelatingShape(driver);
        page.addShape(driver, false);
        driver->reCalculate();
        traced = addPoint(page, 500, 100);
        driver->addRelatingShape(traced);
    }
};

void locusAtFrequency2000(benchmark::State& state) {
    LocusPage board;
    plotwright::CDlgLocusPoint panel;
    panel.createHidden();
    panel.openOn(&board.page);
    panel.m_variable = board.driver;
    panel.m_frequency = 2000;
    panel.UpdateData(false);
    for (auto _ : state) {
        board.traced->setSelected(true);
        panel.createLocus();
        state.PauseTiming();
        // Takes out one figure of type 67 off the clock, so that they do not pile up from pass to
        // pass. The loop stops right after the deletion, because the list it walks may have
        // changed.
        for (GShape* f : board.page.getShapeList())
            if (f->type() == 67) {
                board.page.deleteShape(f);
                break;
            }
        state.ResumeTiming();
    }
    panel.DestroyWindow();
}
BENCHMARK(locusAtFrequency2000)->Unit(benchmark::kMillisecond);

// A coordinate system of two 200-pixel half axes, all members of the system.
GSAxisMesh* addSystem(GShapeMgr& page) {
    auto* mesh = new GSAxisMesh;
    // Ties a figure to the system both ways: the mesh lists it, and the figure names the mesh as
    // its host.
    auto member = [&](GShape* f) {
        mesh->addRelatingShape(f);
        f->setHost(mesh);
    };
    GSPoint* origin = addPoint(page, 400, 300);
    member(origin);
    for (auto [x, y, align] : {std::tuple{600.0f, 300.0f, 0}, std::tuple{400.0f, 100.0f, 1}}) {
        GSPoint* end = addPoint(page, x, y);
        member(end);
        auto* axis = addSegment<GSAxisLine>(page, origin, end);
        axis->setAlign(align);
        member(axis);
    }
    page.addShape(mesh, false);
    page.refresh();
    return mesh;
}

void defaultEllipseConstruction(benchmark::State& state) {
    plotwright::CDlgEllipse panel;
    panel.createHidden();
    panel.setLabeler([](GSPoint* point, const std::string& text) -> GSText* {
        auto* label = new GSText;
        point->setLabel(label);
        label->setText(text.c_str());
        return label;
    });
    for (auto _ : state) {
        state.PauseTiming();
        // A new page for each pass, so that the construction does not meet the figures of the pass
        // before.
        auto page = std::make_unique<GShapeMgr>();
        addSystem(*page);
        panel.openOn(page.get());
        state.ResumeTiming();
        panel.build();
        state.PauseTiming();
        // Frees the page while the clock is stopped; left to the end of the scope, that would come
        // after ResumeTiming and be timed.
        page.reset();
        state.ResumeTiming();
    }
    panel.DestroyWindow();
}
BENCHMARK(defaultEllipseConstruction)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    if (!osui::InitUi()) return 1;
    // Canvas size and scroll position are program-wide, not part of a page, so they are set once
    // before a figure is made.
    setCanvsSize(1024, 768);
    setScallPosition(GVector2(0, 0));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
