// Surfaces of revolution, render passes and the oblique scene headless at 1024 x 768: a frame in display
// style 1 with both grids of a 64 x 400 surface, a 20,000-triangle model and 2,000 segments; the passes'
// walks alone over 20,000 figures; a reLoad of the surface; a model pick over 100,000 triangles.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "HeadlessBoard.h"
#include "figcore/GS3DMesh.h"
#include "figcore/GShapeMgr.h"
#include "figcore/Graphs.h"
#include "figcore/Lines.h"
#include "figcore/Points.h"
#include "figcore/Scenes.h"
#include "figcore/Turning.h"

namespace {

// Times the tilted scene's full frame, the render walk by itself, the rebuilding of a swept
// surface and a pick that misses. The helpers surface, model and segments build figures for a
// GShapeMgr local to each benchmark. The window with its scene is shared and outlives those
// documents, so a benchmark that attaches its document has to detach it before returning.
struct Samples : GSFuncLine {
    explicit Samples(std::vector<GVector3> samples) { pts = std::move(samples); }
};

// A profile of 1,198 samples swept every third one: 400 rings of 64 steps.
GSTurningMesh* surface(GShapeMgr& document) {
    std::vector<GVector3> pts;
    // x swings between 110 and 190 while the axis set below stands at x = 300, so the profile
    // never touches the axis and the radius stays between 110 and 190.
    for (int i = 0; i < 1198; ++i) pts.emplace_back(150 + 40 * std::sin(float(i) * 0.01f), 100 + float(i) * 0.5f, 0);
    auto* curve = new Samples(pts);
    auto* turned = new GSTurningMesh;
    turned->setPersType(2);
    turned->setIncise(64);
    turned->setTurningAxis(GVector3(300, 0, 0), GVector3(0, 1, 0));
    document.addShape(curve, false);
    document.addShape(turned, false);
    turned->addRelatingShape(curve);
    curve->setHost(turned);
    turned->setObjNum(1);
    // Comes last because the sweep needs the curve, the axis and the step count that the calls
    // above provide.
    turned->reLoad();
    return turned;
}

// A grid of triangles in the z = 0 plane of its own coordinates, 2 per cell.
GS3DMesh* model(int triangles, float x0, float y0) {
    auto* root = new GS3DMesh;
    GMatrix4X4 m(false);
    m(3, 0) = x0, m(3, 1) = y0;
    root->setMatrix(m);
    auto* child = new GS3DMesh;
    auto* chunk = new sVertexChunk;
    // The extra 1 makes up for the truncated root: for 100,000 triangles the root gives 223, whose
    // cells hold only 99,458, while 224 cells a side hold 100,352.
    const int side = int(std::sqrt(float(triangles) / 2)) + 1;
    for (int y = 0; y <= side; ++y)
        for (int x = 0; x <= side; ++x) {
            auto* v = new sVertexDecl;
            v->position = GVector3(float(x) * 2, float(y) * 2, 0);
            chunk->vertices.push_back(v);
        }
    // Row-major index with side + 1 vertices per row, as the loop above pushed them. With side
    // 101, at(1, 1) is 103.
    const auto at = [&](int x, int y) { return y * (side + 1) + x; };
    // Both loops test the count, so filling stops in the middle of a row once it is reached.
    // Triangles come in pairs, so an odd request ends one over.
    for (int y = 0; y < side && int(chunk->triangles.size()) < triangles; ++y)
        for (int x = 0; x < side && int(chunk->triangles.size()) < triangles; ++x) {
            chunk->triangles.push_back(sTriangle{{at(x, y), at(x + 1, y), at(x + 1, y + 1)}, GVector3(0, 0, 1)});
            chunk->triangles.push_back(sTriangle{{at(x, y), at(x + 1, y + 1), at(x, y + 1)}, GVector3(0, 0, 1)});
        }
    // Counts indices, three per triangle, so it can be set only after the triangles are in: 60,000
    // for a model of 20,000.
    chunk->indexCount = int32_t(chunk->triangles.size() * 3);
    chunk->ranges.push_back(sMaterialRange{});
    child->getChunks().push_back(chunk);
    root->addChild(child);
    return root;
}

// Lays the segments out as spokes around (512, 384), from radius 300 to 320, so they all fit the
// 768 pixel height. Each one adds three shapes, its two hidden end points before the line that
// uses them.
void segments(GShapeMgr& document, int count) {
    for (int i = 0; i < count; ++i) {
        auto* a = new GSPoint;
        auto* b = new GSPoint;
        for (GSPoint* p : {a, b}) {
            p->setPersType(2);
            p->setShow(false);
        }
        const float t = float(i) * 6.2831853f / float(count);
        a->setCoord3(GVector3(512 + 300 * std::cos(t), 384 + 300 * std::sin(t), 0));
        b->setCoord3(GVector3(512 + 320 * std::cos(t), 384 + 320 * std::sin(t), 0));
        // The 2D position is recomputed by hand after setCoord3, before the line is tied to its
        // points.
        a->reCalCoord2();
        b->reCalCoord2();
        auto* line = new GSSegLine;
        line->setPersType(2);
        line->setPoint1(a);
        line->setPoint2(b);
        a->addRelatingShape(line);
        b->addRelatingShape(line);
        document.addShape(a, false);
        document.addShape(b, false);
        document.addShape(line, false);
    }
    // One refresh after the loop serves all the segments, instead of one for each.
    document.refresh();
}

struct SceneWindow {
    CWnd window;
    GTiltedScene scene;
    SceneWindow() {
        window.CreateEx(0, nullptr, L"scenes", WS_POPUP | WS_VISIBLE, RECT{0, 0, 1024, 768}, nullptr, 0);
        scene.init(window.m_hWnd);
        setCanvsSize(1024, 768);
        setScallPosition(GVector2(0, 0));
        // resize runs with the context current, and the release afterwards lets each benchmark
        // make it current for itself.
        scene.makeCurrent();
        scene.resize(1024, 768);
        scene.releaseCurrent();
    }
};

SceneWindow& sceneWindow() {
    static SceneWindow w;
    return w;
}

void Frame(benchmark::State& state) {
    SceneWindow& w = sceneWindow();
    GShapeMgr document;
    surface(document);
    document.addShape(model(20000, 600, 200), false);
    segments(document, 2000);
    w.scene.setShapeManager(&document);
    w.scene.setShowType(1);
    w.scene.setShowGridXY(true);
    w.scene.setShowGridXZ(true);
    w.scene.makeCurrent();
    for (auto _ : state) {
        w.scene.render();
        glFinish();
    }
    w.scene.releaseCurrent();
    // The scene lives until the process ends but the document dies with this function, so the
    // pointer is dropped here before it can dangle.
    w.scene.setShapeManager(nullptr);
}

// Adds nothing to GShape, so Walks measures the pass over 20,000 figures with no drawing code of
// its own in them.
struct Quiet : GShape {};

void Walks(benchmark::State& state) {
    SceneWindow& w = sceneWindow();
    GShapeMgr document;
    for (int i = 0; i < 20000; ++i) document.addShape(new Quiet, false);
    w.scene.makeCurrent();
    for (auto _ : state) document.render2D(1);
    w.scene.releaseCurrent();
}

void ReLoad(benchmark::State& state) {
    GShapeMgr document;
    GSTurningMesh* turned = surface(document);
    for (auto _ : state) turned->reLoad();
    // Read after the loop, so it reports the face list left by the last reLoad.
    state.counters["faces"] = double(turned->getPlaneList().size());
}

void MouseIntersect(benchmark::State& state) {
    GShapeMgr document;
    document.addShape(model(100000, 0, 0), false);
    // This scene is local and gets no window. Declared after the document, it is destroyed first
    // and never outlives the shapes it points to.
    GTiltedScene scene;
    scene.setShapeManager(&document);
    // The grid covers 0 to 448 in x and y, 224 cells of 2 units, so (1000, 1000) lies well outside
    // it.
    for (auto _ : state) benchmark::DoNotOptimize(scene.mouseIntersect(1000, 1000, 0));  // a miss: every triangle
}

BENCHMARK(Frame)->Unit(benchmark::kMillisecond);
BENCHMARK(Walks)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(MouseIntersect)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return figbench::runHeadless(argc, argv);
}
