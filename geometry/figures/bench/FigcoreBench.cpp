// A 2,000-figure document (points, segments and circles depending on them, 50 animated points):
// snapshot, undo and redo; one animation step; GMulCalculator beside muparser.
#include <benchmark/benchmark.h>
#include <muParser.h>

#include "figcore/Animation.h"
#include "figcore/GMulCalculator.h"
#include "figcore/GRedoUndo.h"
#include "figcore/GShapeMgr.h"
#include "figcore/GVar.h"
#include "figcore/Circles.h"
#include "figcore/Points.h"

namespace {

// Measures undo history, animation and expression evaluation. Document supplies the figures for
// the first two: a variable drives one move animation, and the animated points have segments and
// circles depending on them. The history benchmarks pause the timer around whatever sets up or
// clears the step being measured. The expression benchmarks need no document and come in pairs,
// GMulCalculator against muparser, either starting afresh each time or evaluating one text
// repeatedly.
struct Document {
    GShapeMgr document;
    GVar* variable = nullptr;

    Document() {
        auto* owner = new GSLinePoint;
        document.addShape(owner, false);
        variable = new GVar(owner);
        owner->setVar(variable);
        auto* axisStart = new GSPoint;
        auto* axisEnd = new GSPoint;
        axisEnd->setCoord3(GVector3(1.0f, 0.0f, 0.0f));
        document.addShape(axisStart, false);
        document.addShape(axisEnd, false);
        auto* move = new GAniMove;
        move->setAxis(axisStart, axisEnd);
        move->setStartEndValue(0.0f, 1000.0f, 10.0f);
        variable->addAnimation(move);
        // Counts the owner and the two axis points already added. Each round adds four, so the
        // loop runs 500 times and ends at 2,003 figures.
        int figures = 3;
        for (int i = 0; figures < 2000; ++i) {
            auto* a = new GSPoint;
            auto* b = new GSPoint;
            a->setCoord3(GVector3(float(i), 0.0f, 0.0f));
            b->setCoord3(GVector3(float(i), 1.0f, 0.0f));
            auto* segment = new GSLine;
            auto* circle = new GSCircle;
            circle->setRadius(1.0f);
            a->addRelatingShape(segment);
            b->addRelatingShape(segment);
            a->addRelatingShape(circle);
            // The casts give the braced list a single element type. The order matters too: the
            // points go in ahead of the segment and circle that depend on them.
            for (GShape* figure : {static_cast<GShape*>(a), static_cast<GShape*>(b),
                                   static_cast<GShape*>(segment), static_cast<GShape*>(circle)})
                document.addShape(figure, false);
            // Only the first point of each of the first 50 rounds is animated.
            if (i < 50) move->addShape(a);
            figures += 4;
        }
    }
};

void BM_Snapshot(benchmark::State& state) {
    Document doc;
    GRedoUndo* undo = doc.document.getUndoRedo();
    for (auto _ : state) {
        undo->copyAllTooplist(true);
        state.PauseTiming();
        // Emptied off the clock, so the history does not grow with the number of iterations.
        undo->clearAll();
        state.ResumeTiming();
    }
    state.counters["figures"] = double(doc.document.getShapeList().size());
}
BENCHMARK(BM_Snapshot)->Unit(benchmark::kMillisecond);

void BM_Undo(benchmark::State& state) {
    Document doc;
    GRedoUndo* undo = doc.document.getUndoRedo();
    for (auto _ : state) {
        state.PauseTiming();
        // Each undo uses up a snapshot, so a new one is taken untimed before it.
        undo->copyAllTooplist(true);
        state.ResumeTiming();
        benchmark::DoNotOptimize(undo->unDo());
    }
}
BENCHMARK(BM_Undo)->Unit(benchmark::kMillisecond);

void BM_Redo(benchmark::State& state) {
    Document doc;
    GRedoUndo* undo = doc.document.getUndoRedo();
    for (auto _ : state) {
        state.PauseTiming();
        undo->copyAllTooplist(true);
        // Redo has something to restore only after an undo, so both preparing steps run with the
        // timer paused.
        undo->unDo();
        state.ResumeTiming();
        benchmark::DoNotOptimize(undo->reDo());
        state.PauseTiming();
        undo->clearAll();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Redo)->Unit(benchmark::kMillisecond);

void BM_AnimationStep(benchmark::State& state) {
    Document doc;
    float value = 0.0f;
    for (auto _ : state) {
        // Runs 1, 2, up to 999, then 0 again, staying inside the 0 to 1000 given to the move.
        value = value >= 999.0f ? 0.0f : value + 1.0f;
        doc.variable->run(value);
        for (GShape* figure : doc.document.getShapeList()) figure->updateData();
        // A separate pass: in one merged loop, parents would be flagged while their dependants
        // were still waiting for updateData.
        for (GShape* figure : doc.document.getShapeList()) figure->setEnableChanged(true);
    }
}
BENCHMARK(BM_AnimationStep)->Unit(benchmark::kMicrosecond);

const char* const kExpressions[] = {"2*sin(x)+x^2/3", "sqrt(abs(x-1))*(x+2)^0.5", "lg(100)+pi*x-3^2"};

void BM_MulCalculatorOneShot(benchmark::State& state) {
    for (auto _ : state) {
        for (const char* text : kExpressions) {
            // Constructed inside the loop so that nothing kept from an earlier text can shorten
            // the work.
            GMulCalculator calculator;
            calculator.SetMap("x", 1.5);
            benchmark::DoNotOptimize(calculator.Engine(text));
        }
    }
}
BENCHMARK(BM_MulCalculatorOneShot);

void BM_MuparserParseAndFirstEvaluation(benchmark::State& state) {
    // The same formulas in muparser's spelling, log10 for lg and _pi for pi; a change to
    // kExpressions has to be made here as well.
    const char* const muExpressions[] = {"2*sin(x)+x^2/3", "sqrt(abs(x-1))*(x+2)^0.5",
                                         "log10(100)+_pi*x-3^2"};
    for (auto _ : state) {
        for (const char* text : muExpressions) {
            mu::Parser parser;
            double x = 1.5;
            parser.DefineVar("x", &x);
            parser.SetExpr(text);
            benchmark::DoNotOptimize(parser.Eval());
        }
    }
}
BENCHMARK(BM_MuparserParseAndFirstEvaluation);

// Repeated evaluation of one text with a changing variable, as a graph samples a function.
const char* const kSampled[] = {"sin(x)*cos(x)+x*x/3", "sqrt(x*x+1)"};

void BM_MulCalculatorRepeated(benchmark::State& state) {
    const char* text = kSampled[state.range(0)];
    GMulCalculator calculator;
    double x = 0.25, sink = 0.0;
    for (auto _ : state) {
        // The tiny step gives every evaluation a new argument while x stays close to 0.25.
        x += 1e-9;
        calculator.SetMap("x", x);
        sink += calculator.Engine(text);
    }
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_MulCalculatorRepeated)->DenseRange(0, 1);

void BM_MuparserRepeated(benchmark::State& state) {
    double x = 0.25;
    mu::Parser parser;
    // muparser keeps the address of x, so the loop only has to change x, where GMulCalculator
    // needs SetMap each time.
    parser.DefineVar("x", &x);
    parser.SetExpr(kSampled[state.range(0)]);
    // The first Eval parses the text, which leaves only repeated evaluation inside the timed loop.
    double sink = parser.Eval();
    for (auto _ : state) {
        x += 1e-9;
        sink += parser.Eval();
    }
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_MuparserRepeated)->DenseRange(0, 1);

}  // namespace

// Nothing here draws, so the library's own main is enough.
BENCHMARK_MAIN();
