/*
 * Checks an expression calculator, which reads a formula text and answers a double, and a
 * transform node made of a matrix and a scale. Several calculator tests walk a table of texts with
 * a new calculator for each row, set variables with SetMap before Engine, and call Engine twice,
 * because the second call runs the recorded program instead of reading the text. The node tests
 * send one state through HANDLE and stdio and compare the bytes, then check what moves and turns
 * do to the matrix.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>

#include <oscore/FileHandle.h>

#include "StreamBytes.h"
#include "figcore/GMoved.h"
#include "figcore/GMulCalculator.h"
#include "wbtesting/TempDir.h"

namespace {

// Powers group from the left, so 2^3^2 is 8^2 = 64 and not 2^9 = 512. A negative base takes an odd
// root, (-8)^(1/3) = -2, the undefined f(2) answers 0, and division by zero answers 1 instead of
// infinity.
TEST(GMulCalculator, Table) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"2^10", 1024}, {"2^3^2", 64},      {"2*3^2", 18},          {"(2*3)^2", 36}, {"-2^2", -4},
        {"(-2)^3", -8}, {"(-8)^(1/3)", -2}, {"4^0.5", 2},           {"2^-1", 0.5},   {"ln(100)", 4.605170185988092},
        {"lg(100)", 2}, {"log(100)", 2},    {"abs(-2.5)", 2.5},     {"f(2)", 0},     {"1/0", 1},
        {"rand(0)", 0}, {"rand(0.7)", 0},   {"sqrt(16)+exp(0)", 5}, {"1.5*2", 3},    {".5+1", 1.5},
    };
    for (const Case& c : cases) {
        GMulCalculator calculator;
        EXPECT_NEAR(calculator.Engine(c.text), c.value, 1e-12) << c.text;
    }
    GMulCalculator calculator;
    // The constant is a float widened to double, 3.141592502593994, so twice it is
    // 6.283185005187988. The exact comparison would fail with a pi of double precision.
    EXPECT_EQ(calculator.Engine("pi*2"), 6.283185005187988);
    const double r = calculator.Engine("rand(5)");
    EXPECT_TRUE(r >= 0 && r < 5);
}

// Function texts as a maths lesson writes them, at chosen x, against the values worked by hand: a leading
// minus negates the whole power (−x² is −(x²)), ln is the natural logarithm, lg and log base 10.
TEST(GMulCalculator, MinusAndLogarithmsAsTaught) {
    struct Case {
        const char* text;
        double x, value;
    } cases[] = {
        {"-x^2+4", 2, 0},          {"-x^2+4", -3, -5},       {"-x^2", 3, -9},      {"-2^2", 0, -4},
        {"(-x)^2+4", -3, 13},      {"-(x^2)+4", 2, 0},       {"2-x^2", 3, -7},     {"-x+1", 2, -1},
        {"-x^3", 2, -8},           {"-2x^2", 3, -18},        {"--x^2", 3, 9},      {"3*-x^2", 2, -12},
        {"2^-x", 1, 0.5},          {"1-x^2/2", 2, -1},       {"-x^2^0.5", 4, -4},
        {"ln(x)", 10, 2.302585092994046}, {"ln(x)", 1, 0},   {"ln(exp(x))", 2, 2}, {"-ln(x)", 1e-3, 6.907755278982137},
        {"lg(x)", 1000, 3},        {"log(x)", 0.01, -2},     {"ln(x)/ln(10)", 100, 2},
    };
    for (const Case& c : cases) {
        GMulCalculator calculator;
        calculator.SetMap("x", c.x);
        EXPECT_NEAR(calculator.Engine(c.text), c.value, 1e-12) << c.text << " at " << c.x;
        EXPECT_FALSE(calculator.fault()) << c.text;
        // Precedence must survive in the recorded program too: -x^2^0.5 at x = 4 is -((4^2)^0.5) =
        // -4 on both paths.
        EXPECT_NEAR(calculator.Engine(c.text), c.value, 1e-12) << c.text << " at " << c.x << ", again";
    }
}

// What a teacher types: a number, a closing bracket or a variable before a name, a number or an opening
// bracket is a product; a function's name before its bracket stays a call. Read twice (the second run
// is the recorded program) the value is the same.
TEST(GMulCalculator, ImpliedProductsAsATeacherWritesThem) {
    struct Case {
        const char* text;
        double value;  // at x = 3
    } cases[] = {
        {"x^2-2x", 3},      {"3x", 9},        {"2(x+1)", 8},    {"x(x-2)", 3},   {"(x+1)(x-1)", 8},
        {"2x^2", 18},       {"-2x+1", -5},    {"x2", 6},        {"2pi", 2 * double(3.1415925f)},
        {"2sin(x)", 2 * std::sin(3.0)}, {"1/2x", 1.5}, {"x*x-2*x", 3}, {"sin(x)cos(x)", std::sin(3.0) * std::cos(3.0)},
    };
    for (const Case& c : cases) {
        GMulCalculator calculator;
        calculator.SetMap("x", 3.0);
        // An implied product ranks with * and /, taken from the left: 1/2x at x = 3 is (1/2)*3 =
        // 1.5, not 1/6. A power still binds tighter, so 2x^2 is 2*9 = 18.
        EXPECT_NEAR(calculator.Engine(c.text), c.value, 1e-12) << c.text;
        EXPECT_FALSE(calculator.fault()) << c.text;
        EXPECT_NEAR(calculator.Engine(c.text), c.value, 1e-12) << c.text << ", again";
    }
}

// The first error of a reading and its place (bytes into the text); none for a sound text.
TEST(GMulCalculator, TheFirstFaultAndItsPlace) {
    struct Case {
        const char* text;
        const char* message;  // null: none
        // Counted from 0 and taken after the symbol just read: in x)+1 the bracket is byte 1 and
        // the place 2, in 2*x=3 the equals sign is byte 3 and the place 4. A text that ends too
        // early gives its length, 2 for x+.
        std::size_t place;
    } cases[] = {
        {"x+1", nullptr, 0},
        {"x+", "primary expected", 2},
        {"(x+1", ")expected", 4},
        {"x)+1", "operator expected", 2},
        {"2*x=3", "operator expected", 4},
    };
    for (const Case& c : cases) {
        GMulCalculator calculator;
        calculator.Engine(c.text);
        if (!c.message) {
            EXPECT_FALSE(calculator.fault()) << c.text;
            continue;
        }
        // The fatal form ends the test here, because the lines below dereference the fault.
        ASSERT_TRUE(calculator.fault()) << c.text;
        EXPECT_EQ(calculator.fault()->message, c.message) << c.text;
        EXPECT_EQ(calculator.fault()->place, c.place) << c.text;
    }
}

TEST(GMulCalculator, PiSignIsANameAfterSetString) {
    GMulCalculator calculator;
    calculator.setString("x");
    EXPECT_EQ(calculator.Engine("2*\xA6\xD0"), 2 * 3.141592502593994);
    bool found = false;
    for (const GMulCalculator::ValMap* entry : calculator.getTable()) found |= entry->name == "\xA6\xD0";
    EXPECT_TRUE(found);
}

TEST(GMulCalculator, BufferAndConstText) {
    GMulCalculator calculator;
    // Constness picks the overload: a writable array is put into lower case in place, a const text
    // is read without being altered.
    char buffer[] = "SIN(0)";
    EXPECT_EQ(calculator.Engine(buffer), 0.0);
    EXPECT_STREQ(buffer, "sin(0)");
    const char* constant = "COS(0)";
    EXPECT_EQ(calculator.Engine(constant), 1.0);
    EXPECT_STREQ(constant, "COS(0)");
}

TEST(GMulCalculator, LongNamesAndNumbersGiveTheErrorValue) {
    GMulCalculator calculator;
    // Sixty characters are too many for a name or a number, and the value 1 stands in for them:
    // the long number plus 1 gives 1 + 1 = 2.
    const std::string name(60, 'a'), number(60, '7');
    EXPECT_EQ(calculator.Engine(name.c_str()), 1.0);
    EXPECT_EQ(calculator.Engine((number + "+1").c_str()), 2.0);
    EXPECT_EQ(calculator.Engine((name + "(2)").c_str()), 1.0);
}

TEST(GMulCalculator, NumbersReadInTheCLocaleAndVariables) {
    // Holds what setlocale returns, null when the German locale is not installed; the test then
    // runs in the locale already set. With it the decimal sign is a comma, and a reader bound to
    // the locale would stop at the point in 1.5 and see 1.
    const char* previous = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    GMulCalculator calculator;
    calculator.SetMap("X", 2.5);
    EXPECT_EQ(calculator.Engine("x*1.5"), 3.75);
    if (previous) std::setlocale(LC_NUMERIC, "C");
    GMulCalculator copy(calculator);
    EXPECT_EQ(copy.Engine("x"), 2.5);
}

bool sameValue(double a, double b) {
    // NaN compares unequal to itself, so two NaN answers need their own test to count as
    // agreement.
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

// A second evaluation of a text runs its compiled program: for every value it answers what a fresh
// calculator reading the text answers, a random call included.
TEST(GMulCalculator, EvaluatingAgainAnswersAsAFreshReading) {
    const char* const texts[] = {"sin(x)*cos(x)+x*x/3", "sqrt(x*x+1)", "x^2^0.5-(-x)^(1/3)", "lg(x)+ln(x)*log(x)",
                                 "abs(x-2)/(x-2)", "\xA6\xD0*x", "rand(7)+x", "2^-x;x/0;x", "X2+1"};
    const double xs[] = {0.5, 2, -1, 0, 1e10, -0.25};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        GMulCalculator reused;
        reused.setString("");
        for (double x : xs) {
            GMulCalculator fresh;
            fresh.setString("");
            fresh.SetMap("x", x);
            // Seeding before each evaluation makes rand(7) draw the same number in all three runs,
            // so their answers can be compared.
            std::srand(7);
            const double expected = fresh.Engine(text);
            reused.SetMap("x", x);
            std::srand(7);
            EXPECT_TRUE(sameValue(reused.Engine(text), expected)) << x;
            char buffer[64];
            std::snprintf(buffer, sizeof buffer, "%s", text);
            std::srand(7);
            EXPECT_TRUE(sameValue(reused.Engine(buffer), expected)) << x;
        }
    }
}

// The kept copy of a read-only text follows every change: the same text, another, the same buffer with
// other contents, capitals, and a buffer text between them.
TEST(GMulCalculator, TheKeptCopyFollowsEveryChangeOfText) {
    const std::string steps[] = {"x^2+1", "x^2+1", "x^2+2", "X^2+2", "sqrt(x)", "x^2+2", "", "x/0", "x/0"};
    std::string text;
    GMulCalculator reused;
    double x = 0.5;
    for (const std::string& step : steps) {
        SCOPED_TRACE(step);
        // Assigning short texts to one string normally keeps its address, so a kept copy
        // recognised by pointer alone would miss the change from x^2+1 to x^2+2.
        text = step;
        x += 1.25;
        GMulCalculator fresh;
        fresh.SetMap("x", x);
        const double expected = fresh.Engine(step.c_str());
        reused.SetMap("x", x);
        EXPECT_EQ(reused.Engine(text.c_str()), expected);
        EXPECT_EQ(text, step) << "the caller's text stays";
        char buffer[] = "x+100";
        EXPECT_EQ(reused.Engine(buffer), x + 100);
        EXPECT_EQ(reused.Engine(text.c_str()), expected) << "again after a buffer text";
    }
}

// A derived calculator decides each lookup, on every evaluation.
TEST(GMulCalculator, ADerivedLookupIsAskedOnEveryEvaluation) {
    struct Counting : GMulCalculator {
        int calls = 0;
        double findTable(const char* name) override {
            // Each m is a lookup of its own: the first run computes 1*10 + 2 = 12, the second 3*10
            // + 4 = 34. A value cached in the recorded program would repeat 12.
            ++calls;
            return std::strcmp(name, "m") == 0 ? double(calls) : 0.0;
        }
    } calculator;
    EXPECT_EQ(calculator.Engine("m*10+m"), 12.0);
    EXPECT_EQ(calculator.Engine("m*10+m"), 34.0);
    EXPECT_EQ(calculator.calls, 4);
}

// ---- transform node ----

std::string nodeBytes(GMoved& node) {
    return writtenBytes([&](HANDLE file) { node.writeFile(file, 50); });
}

TEST(GMoved, SeventySixBytesViaHandleAndStdio) {
    GMoved node;
    const std::string bytes = nodeBytes(node);
    ASSERT_EQ(bytes.size(), 76u);
    float values[19];
    std::memcpy(values, bytes.data(), 76);
    // The layout is 16 floats of matrix, then 3 of scale: 19 * 4 = 76 bytes. The ones of the
    // identity stand at 0, 5, 10 and 15.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(values[i], i % 5 == 0 ? 1.0f : 0.0f) << i;
    for (int i = 16; i < 19; ++i) EXPECT_EQ(values[i], 1.0f);
    node.translate(GVector3(1, 2, 3), false);
    node.scale(2);
    node.scaleX(3);
    // Scalings multiply: 2 on all axes, then 3 on x alone, gives 6, 2, 2.
    EXPECT_EQ(node.getScale(), GVector3(6, 2, 2));
    wbtesting::TempDir dir;
    const std::string path = (dir / "node.bin").string();
    FILE* out = std::fopen(path.c_str(), "wb");
    node.save(out);
    std::fclose(out);
    std::string stdioBytes(76, '\0');
    FILE* in = std::fopen(path.c_str(), "rb");
    ASSERT_EQ(std::fread(stdioBytes.data(), 1, 77, in), 76u);
    std::fclose(in);
    EXPECT_EQ(stdioBytes, nodeBytes(node));
    GMoved reread;
    in = std::fopen(path.c_str(), "rb");
    reread.load(in);
    std::fclose(in);
    EXPECT_EQ(reread.getMatrix(), node.getMatrix());
    HANDLE file = os::CreateMemoryFile(stdioBytes);
    GMoved viaHandle;
    viaHandle.readFile(file, 1);
    EXPECT_EQ(viaHandle.getScale(), GVector3(6, 2, 2));
    CloseHandle(file);
}

TEST(GMoved, TranslateAndRotatePoint) {
    GMoved node;
    node.translate(GVector3(1, 2, 3), false);
    EXPECT_EQ(node.getMatrix().GetRow3(3), GVector3(1, 2, 3));
    node.rotate(GVector3(0, 0, 1), 1.5707963f, true);
    node.translate(GVector3(1, 0, 0), true);  // through the turned matrix
    const GVector3 t = node.getMatrix().GetRow3(3);
    // After the quarter turn about z the local step (1, 0, 0) becomes (0, ±1, 0), so x stays 1 and
    // y moves 1 away from 2. The absolute value below leaves the sense of the turn open.
    EXPECT_NEAR(t.x, 1, 1e-6);
    EXPECT_NEAR(std::fabs(t.y - 2), 1, 1e-6);
    GMoved turning;
    turning.translate(GVector3(1, 0, 0), false);
    turning.rotatePoint(GVector3(0, 0, 0), GVector3(0, 0, 1), 1.5707963f, false);
    const GVector3 p = turning.getMatrix().GetRow3(3);
    EXPECT_NEAR(p.x, 0, 1e-6);
    EXPECT_NEAR(std::fabs(p.y), 1, 1e-6);
    // With the last argument false the position swings about the given point while the node's own
    // axes stay as they were.
    EXPECT_EQ(turning.getMatrix().GetRow3(0), GVector3(1, 0, 0));
    turning.makeIndentity();
    EXPECT_EQ(turning.getMatrix(), GMatrix4X4::IDENTITY);
}

}  // namespace
