// Faces and solids on a page of about 2,000 figures (a 26 x 21 grid of points, its 1,045 edges and 500
// quadrilateral faces): one construction command, a polygon face from a 50-edge chain, a hit test that
// walks every face, and one resize step of a 200-member solid.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "BenchPage.h"
#include "HeadlessBoard.h"
#include "figcore/GShapeMgr.h"
#include "figcore/Lines.h"
#include "figcore/Meshes.h"
#include "figcore/Planes.h"
#include "figcore/Points.h"

namespace {

constexpr int kColumns = 26, kRows = 21;

struct Page : figbench::PageBase {
    std::vector<GSPoint*> grid;
    std::vector<GSSegLine*> edges;

    GSSegLine* segment(GSPoint* a, GSPoint* b) {
        auto* s = add(new GSSegLine, {a, b});
        s->setPoint1(a);
        s->setPoint2(b);
        s->updateData();
        return s;
    }
    GSPoint* at(int c, int r) const { return grid[size_t(r * kColumns + c)]; }

    Page() {
        setCanvsSize(1024, 768);
        setScallPosition(GVector2(0, 0));
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) grid.push_back(point(20.0f + 30.0f * float(c), 20.0f + 30.0f * float(r)));
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c + 1 < kColumns; ++c) edges.push_back(segment(at(c, r), at(c + 1, r)));
        for (int r = 0; r + 1 < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) edges.push_back(segment(at(c, r), at(c, r + 1)));
        for (int r = 0; r + 1 < kRows; ++r)
            for (int c = 0; c + 1 < kColumns; ++c) {
                auto* face = new GSPolyPlane;
                for (GSPoint* p : {at(c, r), at(c + 1, r), at(c + 1, r + 1), at(c, r + 1)}) face->addPoint(p, GVector2(0, 0));
                add(face, {at(c, r), at(c + 1, r), at(c + 1, r + 1), at(c, r + 1)});
            }
        document.refresh();
    }
    // Deletes every figure after the first `keep`.
    void trimTo(size_t keep) {
        while (document.getShapeList().size() > keep) document.deleteShape(document.getShapeList().back());
    }
};

// Two crossing segments selected: their intersection point and its label.
void OneConstruction(benchmark::State& state) {
    Page page;
    GSSegLine* a = page.segment(page.point(900, 100), page.point(1000, 200));
    GSSegLine* b = page.segment(page.point(900, 200), page.point(1000, 100));
    a->setSelected(true);
    b->setSelected(true);
    const size_t size = page.document.getShapeList().size();
    for (auto _ : state) {
        page.document.CreateIntersectLineline();
        state.PauseTiming();
        page.trimTo(size);
        state.ResumeTiming();
    }
    state.counters["figures"] = double(size);
}

void PolygonFromAChainOf50(benchmark::State& state) {
    Page page;
    std::vector<GSPoint*> ring;
    for (int i = 0; i < 50; ++i) {
        const float angle = 6.283185f * float(i) / 50;
        ring.push_back(page.point(900 + 80 * std::cos(angle), 400 + 80 * std::sin(angle)));
    }
    std::vector<GSSegLine*> chain;
    for (int i = 0; i < 50; ++i) chain.push_back(page.segment(ring[size_t((i * 7) % 50)], ring[size_t((i * 7 + 1) % 50)]));
    for (GSSegLine* s : chain) s->setSelected(true);
    const size_t size = page.document.getShapeList().size();
    for (auto _ : state) {
        if (page.document.createPolyPlane(GVector3(1, 0, 0)) != 0) state.SkipWithError("no face");
        state.PauseTiming();
        page.trimTo(size);
        state.ResumeTiming();
    }
}

// A point off every figure: the plane pass walks all 500 faces; the full hit test walks the page.
void CursorOverFaces(benchmark::State& state) {
    Page page;
    int code = 0;
    for (auto _ : state) {
        GShape* hit = state.range(0) ? page.document.Change_Cursor(POINT{1000, 700}, nullptr, code)
                                     : page.document.Change_Cursor_Plane(POINT{1000, 700}, nullptr, code);
        benchmark::DoNotOptimize(hit);
    }
}

// 100 points and the 100 segments of their ring in one solid; the corner drag alternates in and out.
void ChangeSizeOf200Members(benchmark::State& state) {
    Page page;
    auto* solid = new GSMesh;
    std::vector<GSPoint*> ring;
    for (int i = 0; i < 100; ++i) {
        const float angle = 6.283185f * float(i) / 100;
        ring.push_back(page.point(900 + 60 * std::cos(angle), 400 + 60 * std::sin(angle)));
    }
    for (int i = 0; i < 100; ++i) {
        GSSegLine* s = page.segment(ring[size_t(i)], ring[size_t((i + 1) % 100)]);
        solid->addRelatingShape(ring[size_t(i)]);
        solid->addRelatingShape(s);
        ring[size_t(i)]->setHost(solid);
        s->setHost(solid);
    }
    page.document.addShape(solid, false);
    float step = 3.0f;
    for (auto _ : state) {
        solid->setEnableChanged(true);
        solid->ChangeSize(GVector2(step, 0), 10);
        step = -step;
    }
    state.counters["members"] = double(solid->getRelatingList().size());
}

BENCHMARK(OneConstruction)->Unit(benchmark::kMicrosecond);
BENCHMARK(PolygonFromAChainOf50)->Unit(benchmark::kMicrosecond);
BENCHMARK(CursorOverFaces)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(ChangeSizeOf200Members)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return figbench::runHeadless(argc, argv);
}
