// The analytic figures on a 1024 x 768 board: a coordinate system of four axes with its grid, five
// 401-point graphs and a 201-point space curve on one parameter, and ten points on them reading out their
// coordinates. A frame headless; one parameter step resampling every curve (and the points following),
// beside muparser evaluating the same expressions at the same values; an undo snapshot.
#include <muParser.h>

#include <string>
#include <vector>

#include "HeadlessBoard.h"
#include "figcore/Annotations.h"
#include "figcore/Axes.h"
#include "figcore/GRedoUndo.h"
#include "figcore/GShapeMgr.h"
#include "figcore/Graphs.h"

namespace {

// The parameter the curves bind: a measured text of kind 77 with a name and a value.
class BenchParam : public GSCalTxt {
public:
    int type() const override { return 77; }
    GShape* clone() const override {
        auto* copy = new BenchParam;
        GShape::deepCopy(copy);
        copy->setCalValue(getCalValue());
        return copy;
    }
};

const char* const kGraphs[5] = {"y=a*sin(x)", "y=x*x/a", "y=a*cos(x)+1", "y=x/a-2", "y=sin(a*x)/2"};
const char* const kMuGraphs[5] = {"a*sin(x)", "x*x/a", "a*cos(x)+1", "x/a-2", "sin(a*x)/2"};
const char* const kCurve[3] = {"cos(t)", "a*sin(t)", "t/5"};

struct Page {
    GShapeMgr document;
    GSAxisMesh* mesh = new GSAxisMesh;
    GSPoint* origin = nullptr;
    BenchParam* a = new BenchParam;
    std::vector<GSFuncLine*> graphs;
    GSParamXYZLine* curve = new GSParamXYZLine;

    GSPoint* point(float x, float y) {
        auto* p = new GSPoint;
        p->setPersType(2);
        p->setCoord3(GVector3(x, y, 0));
        p->reCalCoord2();
        p->setHost(mesh);
        mesh->addRelatingShape(p);
        document.addShape(p, false);
        return p;
    }
    void axis(GVector2 end, int align, int sign) {
        GSPoint* e = point(end.x, end.y);
        auto* line = new GSAxisLine;
        line->setPersType(2);
        line->setPoint1(origin);
        line->setPoint2(e);
        line->setAlign(align);
        line->setTextSign(sign);
        origin->addRelatingShape(line);
        e->addRelatingShape(line);
        line->setHost(mesh);
        mesh->addRelatingShape(line);
        document.addShape(line, false);
        line->updateData();
    }
    template <class T>
    T* onSystem(T* figure) {
        figure->setHost(mesh);
        mesh->addRelatingShape(figure);
        document.addShape(figure, false);
        return figure;
    }
    template <class P, class Curve>
    void pointOn(Curve* c, float t) {
        auto* p = new P;
        p->setPersType(2);
        p->setParentLine(c);
        c->addRelatingShape(p);
        p->setStartDist(t);
        p->setFuZu(true);
        onSystem(p)->reCalculate();
    }
    Page() {
        origin = point(512, 384);
        axis(GVector2(1000, 384), 0, 0);
        axis(GVector2(512, 20), 1, 0);
        axis(GVector2(24, 384), 0, 1);
        axis(GVector2(512, 748), 1, 1);
        document.addShape(mesh, false);
        auto* grid = new GSAxisGrid;
        onSystem(grid)->setAxisMesh(mesh);
        const std::string name = "a";
        a->setName(name.c_str());
        a->setCalValue(2);
        document.addShape(a, false);
        for (const char* text : kGraphs) {
            auto* g = new GSFuncLine;
            g->setPersType(2);
            g->transExpress(&document, text, origin->getCoord3(), mesh->getXRate(), mesh->getYRate());
            graphs.push_back(onSystem(g));
        }
        curve->setPersType(2);
        std::string t[5] = {kCurve[0], kCurve[1], kCurve[2], "0", "5"};
        curve->transExpress(&document, t[0].data(), t[1].data(), t[2].data(), t[3].data(), t[4].data(),
                            origin->getCoord3(), mesh->getXRate(), mesh->getYRate(), 200);
        onSystem(curve);
        for (int i = 0; i < 5; ++i) {
            pointOn<GSFuncPoint>(graphs[size_t(i)], 0.1f + 0.2f * float(i));
            pointOn<GSxyzPoint>(curve, 0.1f + 0.2f * float(i));
        }
        document.refresh();
    }
    // One parameter step: the curves resample, then the refresh pass moves the points on them.
    void step(float value) {
        a->setCalValue(value);
        for (GSFuncLine* g : graphs) g->calSelfPoint();
        curve->reCalPoint();
        document.refresh();
    }
};

void Frame(benchmark::State& state) {
    figbench::Board& board = figbench::board();
    board.scene.makeCurrent();
    Page page;
    for (auto _ : state) {
        board.overlay();
        for (GShape* figure : page.document.getShapeList()) figure->render();
        SwapBuffers(board.scene.hdc);
    }
    board.scene.releaseCurrent();
}

void ParameterStep(benchmark::State& state) {
    Page page;
    float value = 1;
    for (auto _ : state) {
        page.step(value);
        value = value > 3 ? 1 : value + 0.01f;
    }
    state.counters["samples"] = 5 * 401 + 201;
}

// The same expressions at the same values: each parsed once per step, then evaluated at every sample.
void MuparserStep(benchmark::State& state) {
    Page page;  // only for the sample positions
    double x = 0, t = 0, a = 1;
    float value = 1;
    for (auto _ : state) {
        a = value;
        for (const char* text : kMuGraphs) {
            mu::Parser parser;
            parser.DefineVar("x", &x);
            parser.DefineVar("a", &a);
            parser.SetExpr(text);
            for (int i = 0; i < 401; ++i) {
                x = -10.0 + 0.05 * i;
                benchmark::DoNotOptimize(parser.Eval());
            }
        }
        for (const char* text : kCurve) {
            mu::Parser parser;
            parser.DefineVar("t", &t);
            parser.DefineVar("a", &a);
            parser.SetExpr(text);
            for (int i = 0; i < 201; ++i) {
                t = 0.025 * i;
                benchmark::DoNotOptimize(parser.Eval());
            }
        }
        value = value > 3 ? 1 : value + 0.01f;
    }
}

void UndoSnapshot(benchmark::State& state) {
    Page page;
    GRedoUndo* undo = page.document.getUndoRedo();
    for (auto _ : state) undo->copyAllTooplist(true);
    state.counters["figures"] = double(page.document.getShapeList().size());
}

BENCHMARK(Frame)->Unit(benchmark::kMillisecond);
BENCHMARK(ParameterStep)->Unit(benchmark::kMillisecond);
BENCHMARK(MuparserStep)->Unit(benchmark::kMillisecond);
BENCHMARK(UndoSnapshot)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return figbench::runHeadless(argc, argv);
}
