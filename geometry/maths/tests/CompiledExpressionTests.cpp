// Compiled expressions: a text evaluated again runs the program recorded at its first reading, and
// every program computes what reading the text would, whatever the variables hold.

#include <numerant/Calculator.h>
#include <numerant/ExpressionGrammar.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace {

// A calculator of the smallest shape the grammar reads: its own table, with a power operator and one
// unrepeatable function, so the recording itself can be watched.
struct ProbeCalculator {
    enum OperationType : int { NAME = 0, NUMBER = 1, END = 2, PRINT = ';' };
    char* input = nullptr;
    OperationType curType = PRINT;
    char numberText[50] = {};
    int numberLength = 0;
    char nameText[50] = {};
    int nameLength = 0;
    std::map<std::string, double> table;
    int lookups = 0;
    bool direct = true;  // the program may read table places directly

    double findTable(const char* name) {
        ++lookups;
        return table[name];
    }
    double error(const std::string&) { return 1.0; }
    const double* placeOf(const char* name) const {
        if (!direct) return nullptr;
        const auto it = table.find(name);
        return it == table.end() ? nullptr : &it->second;
    }
    static double lookupThunk(void* calc, const char* name) {
        return static_cast<ProbeCalculator*>(calc)->findTable(name);
    }
};

double twice(double x) {
    return 2 * x;
}
int counter = 0;
double next(double) {
    return ++counter;
}

const numerant::ExpressionDialect kProbeDialect{
    true,
    false,
    true,
    [](char c) { return c == ' '; },
    [](char c) { return c >= 'a' && c <= 'z'; },
    [](const char* digits) { return std::atof(digits); },
    [](const char* name) -> numerant::ExpressionDialect::Function {
        if (std::strcmp(name, "twice") == 0) return {twice, true};
        if (std::strcmp(name, "next") == 0) return {next, false};
        return {nullptr, true};
    }};

double read(ProbeCalculator& calc, std::string& text, numerant::CompiledExpression* recording) {
    calc.input = text.data();
    calc.curType = ProbeCalculator::PRINT;
    calc.numberLength = calc.nameLength = 0;
    return numerant::ExpressionGrammar<ProbeCalculator>(calc, kProbeDialect, recording).run();
}

bool same(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

// The same double to the bit (0 and -0 apart); any not-a-number matches any other.
bool sameBits(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    std::uint64_t x = 0, y = 0;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}

using Values = double[3];

// What a fresh calculator reads from `text` with a, b and c set to `v`.
double freshReading(const std::string& text, const Values& v) {
    ProbeCalculator fresh;
    fresh.table = {{"a", v[0]}, {"b", v[1]}, {"c", v[2]}};
    std::string copy = text;
    return read(fresh, copy, nullptr);
}

// What `reused` answers for `text` with a, b and c set to `v` (their places stay), as a calculator
// evaluates again: the program when it is the text's and runs, else a reading that records the text's
// program when the program is another's.
double againReading(ProbeCalculator& reused, numerant::CompiledExpression& program, const std::string& text,
                    const Values& v) {
    reused.table["a"] = v[0];
    reused.table["b"] = v[1];
    reused.table["c"] = v[2];
    double got = 0.0;
    std::string again = text;
    if (!program.isFor(again.c_str()) || !program.run(got, &reused, ProbeCalculator::lookupThunk))
        got = read(reused, again, program.isFor(again.c_str()) ? nullptr : &program);
    return got;
}

// Texts across the grammar, with the error value where it occurs; "b" is 0 for some values below.
const char* const kTexts[] = {
    "1+2*3",      "a*b-c/2",       "-a^2", "2^-a",      "(a+b)*(a-b)", "a/b*c",
    "twice(a)+b", "nothing(a)",    "(a+1", "twice(a",   "+3",          "a2+1",
    "1;a;b",      "a=b",           "a)b",  "c/(b-b)+a", "  a *  b ",   "1.2.3+a",
    "a^0.5^2",    "-(a-b)^c-a*-c", "",     ";;",        "a/b/c",       ")",
};

}  // namespace

TEST(CompiledExpression, ARecordedProgramComputesWhatReadingComputes) {
    const Values kValues[] = {{1.5, 4, -2}, {-3, 0, 0.5}, {2, NAN, 3}, {0, 1e300, -1e-300}, {-0.5, 2, 0}};
    for (const char* text : kTexts) {
        SCOPED_TRACE(text);
        ProbeCalculator reused;
        numerant::CompiledExpression program;
        for (const auto& v : kValues) {
            const double expected = freshReading(text, v);
            const double got = againReading(reused, program, text, v);
            EXPECT_TRUE(same(got, expected)) << got << " vs " << expected;
        }
    }
}

// Every operation with a constant, a variable, a call and a bracket on its right (the forms a program
// runs as one step or as two), zero and not-a-number divisors there, and values of every kind: a program
// answers the bits a reading answers, with places read directly and with each name asked.
TEST(CompiledExpression, EveryOperationOnEveryKindOfOperandGivesTheReadingsBits) {
    const char* const operators[] = {"+", "-", "*", "/", "^"};
    const char* const forms[] = {"a#2",        "a#b",        "2#a",     "b#b",       "a#0",     "-a#b",
                                 "twice(a)#c", "a#twice(b)", "(a#b)#c", "a#(b#c)",   "a#b#c#a", "a#b;b#a",
                                 "a#-b",       "a#0.5",      "1#a#b",   "-(a#c)#-b", "a#b*c#2"};
    const Values kValues[] = {{1.5, 4, -2},   {-3, 0, 0.5},       {2, NAN, 3},         {0, -0.0, 7},
                              {-0.5, 2, 0},   {1e308, 1e308, -1}, {INFINITY, -2, 0.1}, {-8, 1.0 / 3, -0.0},
                              {3, 1e-310, 2}, {0.1, 0.2, 0.3}};
    for (bool direct : {true, false}) {
        for (const char* op : operators) {
            for (std::string text : forms) {
                for (size_t at; (at = text.find('#')) != std::string::npos;) text.replace(at, 1, op);
                SCOPED_TRACE(text + (direct ? " (places)" : " (asked)"));
                ProbeCalculator reused;
                reused.direct = direct;
                numerant::CompiledExpression program;
                for (const auto& v : kValues) {
                    const double expected = freshReading(text, v);
                    const double got = againReading(reused, program, text, v);
                    EXPECT_TRUE(sameBits(got, expected)) << got << " vs " << expected;
                }
            }
        }
    }
}

TEST(CompiledExpression, RecordingAndRunning) {
    ProbeCalculator calc;
    calc.table = {{"a", 3}, {"b", 2}};
    numerant::CompiledExpression program;

    std::string text = "a^b+twice(a)";
    EXPECT_EQ(read(calc, text, &program), 15.0);
    EXPECT_TRUE(program.isFor("a^b+twice(a)"));
    EXPECT_FALSE(program.isFor("a^b"));
    calc.table["a"] = 4;
    double value = 0;
    calc.lookups = 0;
    ASSERT_TRUE(program.run(value, &calc, ProbeCalculator::lookupThunk));
    EXPECT_EQ(value, 24.0);
    EXPECT_EQ(calc.lookups, 0);  // the places are read directly

    // A zero divisor at the recording: the term ends there (and "3" is read as the next expression), so
    // no program comes of it.
    std::string divided = "a/b*3";
    calc.table["b"] = 0;
    EXPECT_EQ(read(calc, divided, &program), 3.0);
    EXPECT_FALSE(program.isFor("a/b*3"));
    // Recorded with a divisor, run with a zero one: the run refuses and reading decides.
    calc.table["b"] = 2;
    EXPECT_EQ(read(calc, divided, &program), 6.0);
    ASSERT_TRUE(program.isFor("a/b*3"));
    calc.table["b"] = 0;
    EXPECT_FALSE(program.run(value, &calc, ProbeCalculator::lookupThunk));
}

TEST(CompiledExpression, LookupsOfADerivedTableAndUnrepeatableCalls) {
    ProbeCalculator calc;
    calc.direct = false;
    calc.table = {{"a", 1}};
    numerant::CompiledExpression program;
    std::string text = "a+a*a";
    EXPECT_EQ(read(calc, text, &program), 2.0);
    calc.lookups = 0;
    calc.table["a"] = 2;
    double value = 0;
    ASSERT_TRUE(program.run(value, &calc, ProbeCalculator::lookupThunk));
    EXPECT_EQ(value, 6.0);
    EXPECT_EQ(calc.lookups, 3);  // each name asks the calculator, in reading order

    std::string random = "next(0)+1";
    counter = 0;
    EXPECT_EQ(read(calc, random, &program), 2.0);
    EXPECT_FALSE(program.isFor("next(0)+1"));
    EXPECT_TRUE(program.refuses("next(0)+1"));
}

TEST(CompiledExpression, DeepTextsRunOnTheHeap) {
    std::string text;
    for (int i = 0; i < 100; ++i) text += "(a+";
    text += "1";
    for (int i = 0; i < 100; ++i) text += ")";
    ProbeCalculator calc;
    calc.table = {{"a", 1}};
    numerant::CompiledExpression program;
    std::string copy = text;
    EXPECT_EQ(read(calc, copy, &program), 101.0);
    calc.table["a"] = 2;
    double value = 0;
    ASSERT_TRUE(program.run(value, &calc, ProbeCalculator::lookupThunk));
    EXPECT_EQ(value, 201.0);
}

// What a fresh calculator answers for `text` (read from its own buffer) with x set to `x`.
double freshEngine(const std::string& text, double x) {
    GCalculator fresh;
    fresh.SetMap("x", x);
    std::string own = text;
    fresh.setString(own.data());
    return fresh.Engine();
}

TEST(CompiledExpression, TheCalculatorEvaluatesAgainAsAFreshOneWould) {
    const char* const texts[] = {"sin(x)*cos(x)+x*x/3", "sqrt(x*x+1)", "1/(x-2)*5", "x2+1", "tan(x);exp(-x)"};
    const double xs[] = {0.5, 2, -1, 2, 1e-3};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        GCalculator reused;
        for (double x : xs) {
            const double expected = freshEngine(text, x);
            reused.SetMap("x", x);
            std::string b = text;
            reused.setString(b.data());
            EXPECT_TRUE(same(reused.Engine(), expected));
            EXPECT_TRUE(same(reused.Engine(), 1.0));  // the text was read to its end
        }
        GCalculator copy(reused);  // a copy reads its own table
        copy.SetMap("x", 3);
        reused.SetMap("x", 4);
        std::string c = text;
        copy.setString(c.data());
        EXPECT_TRUE(same(copy.Engine(), freshEngine(text, 3)));
    }
}

// Read-only texts are kept as a lower-cased copy: the same text again, another text, the same buffer
// with other contents and capitals all answer what a fresh calculator answers.
TEST(CompiledExpression, TheCalculatorsKeptCopyFollowsEveryChangeOfText) {
    std::string buffer = "x*x+1";
    const std::string steps[] = {"x*x+1", "x*x+1", "x*x+2", "X*X+2", "sqrt(x)", "x*x+2", "", "x/0", "x/0"};
    GCalculator reused;
    double x = 0.5;
    for (const std::string& step : steps) {
        SCOPED_TRACE(step);
        buffer = step;  // the same buffer where it fits
        x += 1.25;
        const double expected = freshEngine(step, x);
        reused.SetMap("x", x);
        reused.setString(buffer.c_str());
        EXPECT_TRUE(sameBits(reused.Engine(), expected));
        EXPECT_EQ(buffer, step) << "the caller's text stays";
    }
}
