// Moves, solids and copies on a page of about 2,000 figures with 20 prisms: a drag step of 500 selected
// figures with its refresh pass, an automatic rotation step of every solid, grouping a 40-sided prism, a
// block of 1,000 cubes (a board frame, a missed hit, a write and read), and a source point with 1,000
// shift copies and a 360-step rotation chain (a drag with its refresh, a snapshot and its undo).
#include <benchmark/benchmark.h>

#include <oscore/FileHandle.h>

#include <cmath>
#include <vector>

#include "BenchPage.h"
#include "HeadlessBoard.h"
#include "figcore/BoxMesh.h"
#include "figcore/GRedoUndo.h"
#include "figcore/GTranslate.h"
#include "figcore/Lines.h"
#include "figcore/Poles.h"
#include "figcore/TransformedCopies.h"

namespace {

// Builds pages of points, segments, solids and transformed copies, and times moving, grouping,
// drawing and storing them. Page supplies the building steps; MovesPage adds grouped prisms and
// selected loose points, and CopiesPage adds points driven by transforms. The block benchmarks
// work on a bare GSBoxMesh from thousandCubes instead, with no document around it. Offsets in the
// drag loops change sign each round, so a long run does not carry the figures away.
struct Page : figbench::PageBase {
    GSSegLine* segment(GSPoint* a, GSPoint* b) {
        auto* s = add(new GSSegLine, {a, b});
        s->setPoint1(a);
        s->setPoint2(b);
        s->updateData();
        return s;
    }
    // point() places the figure at z = 0, so after the real z is set the board position has to be
    // worked out again.
    GSPoint* point3(float x, float y, float z) {
        GSPoint* p = point(x, y);
        p->setCoord3(GVector3(x, y, z));
        p->reCalCoord2();
        return p;
    }
    // A prism of n sides about (cx, cy): two rings and their sides selected, then grouped.
    void prism(float cx, float cy, int n, float radius) {
        // Grouping works on the selection, so anything selected earlier would be drawn into this
        // prism.
        document.clearSelect();
        std::vector<GSPoint*> rings[2];
        for (int level = 0; level < 2; ++level)
            for (int i = 0; i < n; ++i) {
                const float t = 6.283185f * float(i) / float(n);
                // Each ring lies level in x and z, with the second 40 further along y. For cx = cy
                // = 60 and radius 20, corner 0 is (80, 60, 0) and its partner (80, 100, 0).
                rings[level].push_back(point3(cx + radius * std::cos(t), cy + 40.0f * float(level), radius * std::sin(t)));
            }
        // Only the ring sides are made here; the edges joining the two rings are left to
        // GroupMesh.
        for (auto& ring : rings)
            for (int i = 0; i < n; ++i) segment(ring[size_t(i)], ring[size_t((i + 1) % n)]);
        for (auto& ring : rings)
            for (GSPoint* p : ring) p->setSelected(true);
        // The scan covers the whole page, so the host test passes over type 17 figures that
        // already belong to something.
        for (GShape* f : document.getShapeList())
            if (f->type() == 17 && !f->getHost()) f->setSelected(true);
        document.GroupMesh(true);
        document.clearSelect();
    }
};

// 20 hexagonal prisms (12 corners, 12 sides, 8 faces, 6 new edges each: 38 figures and the solid) and
// free points up to 2,000 figures; the first 500 free points selected.
struct MovesPage : Page {
    std::vector<GSPoint*> loose;
    MovesPage() {
        setCanvsSize(1024, 768);
        setScallPosition(GVector2(0, 0));
        // Two rows of ten: prism 13 is centred on (195, 160).
        for (int i = 0; i < 20; ++i) prism(60.0f + 45.0f * float(i % 10), 60.0f + 100.0f * float(i / 10), 6, 20.0f);
        // By the counts above, the prisms take 20 x 39 = 780 figures, leaving 1,220 loose points.
        // The selection loop below indexes the first 500, so the prisms must leave room for at
        // least that many.
        while (document.getShapeList().size() < 2000) {
            const size_t k = loose.size();
            loose.push_back(point(20.0f + 20.0f * float(k % 50), 300.0f + 10.0f * float(k / 50)));
        }
        for (size_t i = 0; i < 500; ++i) loose[i]->setSelected(true);
        document.refresh();
    }
};

void DragStepOf500(benchmark::State& state) {
    MovesPage page;
    LONG step = 3;
    for (auto _ : state) {
        page.document.change(POINT{100, 100}, POINT{100 + step, 100 + step}, 9);
        step = -step;
    }
    state.counters["figures"] = double(page.document.getShapeList().size());
}

void AutomaticStepOfEverySolid(benchmark::State& state) {
    MovesPage page;
    // Set up once outside the loop, so that only the stepping is timed.
    page.document.SetAniAuto(GVector3(300, 200, 0), GVector3(0, 1, 0), 0.01f);
    for (auto _ : state) page.document.autoMeshRotateAnimation();
    state.counters["figures"] = double(page.document.getShapeList().size());
}

void GroupA40SidedPrism(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // Grouping changes the page, so each round needs a new one. It is on the heap so that
        // delete can run while the timer is paused; a local would be destroyed after timing
        // resumes.
        auto* page = new Page;
        std::vector<GSPoint*> rings[2];
        for (int level = 0; level < 2; ++level)
            for (int i = 0; i < 40; ++i) {
                const float t = 6.283185f * float(i) / 40.0f;
                rings[level].push_back(page->point3(300 + 100 * std::cos(t), 100.0f + 200.0f * float(level), 100 * std::sin(t)));
            }
        for (auto& ring : rings)
            for (int i = 0; i < 40; ++i) page->segment(ring[size_t(i)], ring[size_t((i + 1) % 40)]);
        // This page holds nothing but the prism's 80 points and 80 segments, so everything can be
        // selected without a filter.
        for (GShape* f : page->document.getShapeList()) f->setSelected(true);
        state.ResumeTiming();
        page->document.GroupMesh(true);
        state.PauseTiming();
        delete page;
        state.ResumeTiming();
    }
}

// A 10 x 10 x 10 block glued cube by cube.
GSBoxMesh* thousandCubes() {
    auto* block = new GSBoxMesh;
    block->setCenter(GVector3(300, 300, 0));
    block->setRotateMatrix(GMatrix3X3::IDENTITY);
    // Starts at 1 because the new mesh must already hold cube 0, from which the others grow.
    for (int i = 1; i < 1000; ++i) {
        std::vector<GGrid*>& cubes = block->getGridList();
        // Cube 1 is glued to face 2 of cube 0, cube 10 to face 1 of cube 0 and cube 100 to face 4
        // of cube 0; cube 237 goes on face 2 of cube 236. This relies on each call appending
        // exactly one cube, so that cube i sits at index i.
        const int face = i % 100 == 0 ? 4 : (i % 10 == 0 ? 1 : 2);  // up a layer, on a row, along x
        GGrid* from = cubes[size_t(i % 100 == 0 ? i - 100 : (i % 10 == 0 ? i - 10 : i - 1))];
        block->addGrid_face(from->getFace(face));
    }
    block->clearSelected();
    block->calCoord2();
    // The caller owns the block and deletes it.
    return block;
}

void BlockFrame(benchmark::State& state) {
    figbench::Board& board = figbench::board();
    board.scene.makeCurrent();
    GSBoxMesh* block = thousandCubes();
    for (auto _ : state) {
        board.overlay();
        block->renderMesh();
        // Waits until GL has carried out the drawing, so the time covers more than queuing the
        // commands.
        glFinish();
    }
    board.scene.releaseCurrent();
    state.counters["cubes"] = double(block->getGridList().size());
    delete block;
}

void BlockMissedHit(benchmark::State& state) {
    GSBoxMesh* block = thousandCubes();
    GObj2DInPoint hit;
    for (auto _ : state) benchmark::DoNotOptimize(block->InPoint(POINT{5, 5}, &hit, 5.0f));
    delete block;
}

void BlockWriteAndRead(benchmark::State& state) {
    GSBoxMesh* block = thousandCubes();
    GSBoxMesh reread;
    for (auto _ : state) {
        HANDLE file = os::CreateMemoryFile();
        block->writeFile(file, 50);
        // A second memory file made from the written bytes is read from its start, so the first
        // needs no rewind.
        HANDLE back = os::CreateMemoryFile(os::MemoryFileBytes(file));
        reread.readFile(back, 50);
        CloseHandle(back);
        CloseHandle(file);
    }
    // Worked out by formula as 248,028, not measured, so it has to be changed by hand if the
    // stored layout or the number of cubes changes.
    state.counters["bytes"] = double(276 + 248 * 999);
    delete block;
}

// A source point with 1,000 shift copies and a chain of 360 turned copies, the chain's centre free.
struct CopiesPage : Page {
    GSPoint* source;
    CopiesPage() {
        setCanvsSize(1024, 768);
        setScallPosition(GVector2(0, 0));
        source = point(400, 300);
        GSPoint* a = point(0, 0);
        GSPoint* b = point(0, 1);
        GSPoint* centre = point(300, 300);
        // All the moves share the direction points a and b and differ only in length, 0 to 999, so
        // each copy hangs directly on the source.
        for (int i = 0; i < 1000; ++i) {
            auto* move = new GTransComMove;
            move->setDirPt1(a);
            move->setDirPt2(b);
            move->setMoveLenth(float(i));
            a->addTransObj(move);
            b->addTransObj(move);
            copy(source, move);
        }
        GSPoint* last = source;
        for (int i = 0; i < 360; ++i) {
            auto* turn = new GTransAxisRotate;
            turn->setAngle(6.283185f / 360.0f);
            turn->setRotateCenter(centre);
            centre->addTransObj(turn);
            // Each turn takes the previous copy as its source, one degree at a time, so a change
            // to the source has to pass down 360 links in order.
            last = copy(last, turn);
        }
        document.refresh();
    }
    // The copy is added without parents because its dependence runs through the transform. The
    // transform must know its source, and the copy must have adopted it, before orderRun is
    // called.
    GTPoint* copy(GSPoint* from, GTranslate* transform) {
        auto* c = add(new GTPoint, {});
        c->setCoord3(from->getCoord3());
        transform->setParentObj(from);
        from->addTransObj(transform);
        c->adoptTrans(transform);
        transform->orderRun();
        return c;
    }
};

void SourceDragWithCopies(benchmark::State& state) {
    CopiesPage page;
    float step = 2.0f;
    for (auto _ : state) {
        page.source->change(GVector2(step, step), 9);
        page.document.refresh();
        step = -step;
    }
    state.counters["figures"] = double(page.document.getShapeList().size());
}

void SnapshotAndUndoWithCopies(benchmark::State& state) {
    CopiesPage page;
    GRedoUndo* undo = page.document.getUndoRedo();
    for (auto _ : state) {
        undo->copyAllTooplist(true);
        // Undoing the snapshot just taken lets every round start from the same point in the
        // history.
        undo->unDo();
    }
    state.counters["figures"] = double(page.document.getShapeList().size());
}

BENCHMARK(DragStepOf500)->Unit(benchmark::kMicrosecond);
BENCHMARK(AutomaticStepOfEverySolid)->Unit(benchmark::kMicrosecond);
BENCHMARK(GroupA40SidedPrism)->Unit(benchmark::kMicrosecond);
BENCHMARK(BlockFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BlockMissedHit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BlockWriteAndRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(SourceDragWithCopies)->Unit(benchmark::kMicrosecond);
BENCHMARK(SnapshotAndUndoWithCopies)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return figbench::runHeadless(argc, argv);
}
