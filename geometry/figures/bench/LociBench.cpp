// Loci, freehand lines and inequality regions on a 1024 x 768 board: a point animated along a segment
// drives three 5,000-sample loci (the point's path, the band of a segment from it, a measured value);
// one step with its frame, the hit test over them, a 2,000-point freehand line drawn, and a region of
// ten inequalities on a parameter recomputed and drawn.
#include <string>

#include "HeadlessBoard.h"
#include "figcore/Annotations.h"
#include "figcore/Constructions.h"
#include "figcore/Freehand.h"
#include "figcore/GShapeMgr.h"
#include "figcore/Inequalities.h"
#include "figcore/Loci.h"

namespace {

constexpr int kSamples = 5000;

class BenchParam : public GSCalTxt {
public:
    int type() const override { return 77; }
};

struct LociPage {
    GShapeMgr document;
    GSPolyPoint* driver = new GSPolyPoint;

    GSPoint* point(float x, float y) {
        auto* p = new GSPoint;
        p->setPersType(2);
        p->setCoord3(GVector3(x, y, 0));
        p->reCalCoord2();
        document.addShape(p, false);
        return p;
    }
    template <class Locus>
    Locus* bound(Locus* locus) {
        locus->setPersType(2);
        locus->setBindVarType(1);
        document.addShape(locus, false);
        driver->addRelatingShape(locus);
        locus->setPtrBindPoint(driver);
        return locus;
    }
    LociPage() {
        GSPoint *a = point(100, 650), *b = point(900, 650), *c = point(500, 100);
        auto* seg = new GSSegLine;
        seg->setPersType(2);
        seg->setPoint1(a);
        seg->setPoint2(b);
        a->addRelatingShape(seg);
        b->addRelatingShape(seg);
        document.addShape(seg, false);
        seg->updateData();
        driver->setPersType(2);
        driver->setParentLine(seg);
        seg->addRelatingShape(driver);
        document.addShape(driver, false);
        auto* trace = new GSSpoorLine;
        auto* band = new GSSpoorPlane;
        auto* measured = new GSCalSpoorLine;
        measured->setStartEndVal(0, 1);
        // Filled as the board fills a locus: the point stepped, the page recomputed, one sample a step.
        for (int i = 0; i < kSamples; ++i) {
            const float t = float(i) / float(kSamples - 1);
            driver->sportTo(t);
            document.refresh();
            const GVector3 p = driver->getCoord3();
            trace->addVector(p + GVector3(0, -40 * t, 0));
            trace->addValue(t);
            band->addVector(p);
            band->addVector(c->getCoord3());
            band->addValue(t);
            band->addValue(t);
            measured->addVector(GVector3(100 + 800 * t, 400 - 100 * t * t, 0));
        }
        bound(trace);
        bound(band);
        bound(measured);
    }
};

void drawAll(GShapeMgr& document) {
    for (GShape* figure : document.getShapeList()) figure->render();
}

// One animation step of the driving point (the loci follow), the refresh pass and a frame.
void LociStep(benchmark::State& state) {
    LociPage page;
    figbench::Board& board = figbench::board();
    board.scene.makeCurrent();
    for (auto _ : state) {
        page.driver->sportDist(0.005f, 1, 0);
        page.document.refresh();
        board.overlay();
        drawAll(page.document);
        SwapBuffers(board.scene.hdc);
    }
    board.scene.releaseCurrent();
}

void CursorOverLoci(benchmark::State& state) {
    LociPage page;
    page.driver->sportTo(1);
    GObj2DInPoint hit;
    int code = 0;
    for (auto _ : state) benchmark::DoNotOptimize(page.document.Change_Cursor(POINT{1000, 20}, &hit, code));
}

void FreehandLine(benchmark::State& state) {
    GSObjALine line;
    for (int i = 0; i < 2000; ++i) line.pushPointBack(GVector2(50 + 0.45f * float(i), 384 + 200 * float((i % 40) < 20 ? i % 20 : 20 - i % 20) / 20));
    figbench::Board& board = figbench::board();
    board.scene.makeCurrent();
    board.overlay();
    for (auto _ : state) {
        line.render();
        glFinish();
    }
    board.scene.releaseCurrent();
    state.counters["vertices"] = double(line.curveVertices().size());
}

struct RegionPage {
    GShapeMgr document;
    BenchParam* a = new BenchParam;
    GSIneShape* region = new GSIneShape;
    RegionPage() {
        a->setName(std::string("a").c_str());  // a literal here trips GCC 12 (-Wrestrict in string assign)
        a->setCalValue(1);
        document.addShape(a, false);
        document.addShape(region, false);
        region->setPersType(2);
        region->setOrxis(GVector3(512, 500, 0));
        region->setRate(40);
        region->setShowText(1);
        region->setShowPlane(2);
        for (int i = 0; i < 10; ++i) {
            GSInequality* in = GSInequality::createInequality(i % 4);
            region->addInequality(in);
            const std::string low = "a*" + std::to_string(i - 5) + "-sin(a)", high = "a+" + std::to_string(i);
            region->TransFun(&document, low.c_str());
            in->setExpStr(low.c_str());
            if (auto* range = dynamic_cast<GSIneRangeLine*>(in)) range->setExpStr2(high.c_str());
            in->calSelfPoint();
        }
    }
};

void RegionRecompute(benchmark::State& state) {
    RegionPage page;
    float value = 1;
    for (auto _ : state) {
        page.a->setCalValue(value);
        page.region->calSelfPoint();
        value = value > 3 ? 1 : value + 0.01f;
    }
}

void RegionDraw(benchmark::State& state) {
    RegionPage page;
    figbench::Board& board = figbench::board();
    board.scene.makeCurrent();
    board.overlay();
    page.region->render();  // the label font's lists, once
    for (auto _ : state) {
        page.region->renderFlagPlane();
        page.region->render();
        glFinish();
    }
    board.scene.releaseCurrent();
}

BENCHMARK(LociStep)->Unit(benchmark::kMillisecond);
BENCHMARK(CursorOverLoci)->Unit(benchmark::kMicrosecond);
BENCHMARK(FreehandLine)->Unit(benchmark::kMillisecond);
BENCHMARK(RegionRecompute)->Unit(benchmark::kMicrosecond);
BENCHMARK(RegionDraw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return figbench::runHeadless(argc, argv); }
