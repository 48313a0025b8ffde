// The calculator from scratch (table, text, evaluation) against muparser's parse plus first evaluation
// and its repeated evaluation of an already parsed expression.

#include <numerant/Calculator.h>

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <string>

namespace {

// GCalculator knows no '^' (it separates expressions there); muparser reads it as a power.
const char* const kExpressions[] = {
    "(a^2/sin(2*pi/b))-a/2",
    "sqrt(a*a+b*b)*cos(a/b)+exp(0-a/10)",
    "1+2*3-4/5+(6-7)*8-a*(b-(a+b)/2)",
};

// The calculator is built inside the loop, so each iteration starts with an empty table and no
// recorded program, and has to read the text in full.
void Calculator_Numerant(benchmark::State& state) {
    const std::string text = kExpressions[state.range(0)];
    double sink = 0.0;
    for (auto _ : state) {
        GCalculator calc;
        calc.SetMap("a", 1.5);
        calc.SetMap("b", 4.0);
        // A writable buffer selects the setString overload that lower-cases in place and keeps the
        // pointer, so each pass needs its own copy, alive until Engine returns.
        std::string buffer = text;
        calc.setString(buffer.data());
        sink += calc.Engine();
    }
    benchmark::DoNotOptimize(sink);
}

void Calculator_MuparserParseAndFirstEval(benchmark::State& state) {
    const std::string text = kExpressions[state.range(0)];
    double sink = 0.0;
    for (auto _ : state) {
        double a = 1.5, b = 4.0;
        mu::Parser parser;
        parser.DefineVar("a", &a);
        parser.DefineVar("b", &b);
        // The first text uses pi, which muparser predefines only as _pi; without this line Eval
        // would throw.
        parser.DefineConst("pi", 3.1415925);
        parser.SetExpr(text);
        sink += parser.Eval();
    }
    benchmark::DoNotOptimize(sink);
}

void Calculator_MuparserRepeatedEval(benchmark::State& state) {
    double a = 1.5, b = 4.0;
    mu::Parser parser;
    parser.DefineVar("a", &a);
    parser.DefineVar("b", &b);
    parser.DefineConst("pi", 3.1415925);
    parser.SetExpr(kExpressions[state.range(0)]);
    // muparser parses on the first Eval, so this call keeps parsing out of the timed loop.
    double sink = parser.Eval();
    for (auto _ : state) {
        // DefineVar bound the address of a, so the next Eval sees the new value without parsing
        // again.
        a += 1e-9;
        sink += parser.Eval();
    }
    benchmark::DoNotOptimize(sink);
}

// Repeated evaluation of one text with a changing variable, as a graph samples a function.
const char* const kSampled[] = {"sin(x)*cos(x)+x*x/3", "sqrt(x*x+1)"};

void Calculator_NumerantRepeatedEval(benchmark::State& state) {
    const std::string text = kSampled[state.range(0)];
    GCalculator calc;
    double x = 0.25, sink = 0.0;
    for (auto _ : state) {
        x += 1e-9;
        calc.SetMap("x", x);
        // Running the recorded program leaves the read position at the end of the text, so the
        // text is set again each time; it equals the kept copy, so the program survives.
        calc.setString(text.c_str());
        sink += calc.Engine();
    }
    benchmark::DoNotOptimize(sink);
}

void Calculator_MuparserRepeatedSample(benchmark::State& state) {
    double x = 0.25;
    mu::Parser parser;
    parser.DefineVar("x", &x);
    parser.SetExpr(kSampled[state.range(0)]);
    double sink = parser.Eval();
    for (auto _ : state) {
        x += 1e-9;
        sink += parser.Eval();
    }
    benchmark::DoNotOptimize(sink);
}

}  // namespace

BENCHMARK(Calculator_NumerantRepeatedEval)->DenseRange(0, 1);
BENCHMARK(Calculator_MuparserRepeatedSample)->DenseRange(0, 1);
// The argument indexes kExpressions unchecked, so the range must follow the array's size: 0 to 2
// for three texts.
BENCHMARK(Calculator_Numerant)->DenseRange(0, 2);
BENCHMARK(Calculator_MuparserParseAndFirstEval)->DenseRange(0, 2);
BENCHMARK(Calculator_MuparserRepeatedEval)->DenseRange(0, 2);
