// The expression calculator: grammar, the error value 1.0, variable table and text handling.

#include <numerant/Calculator.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Exposes the variable table and counts lookups through the virtual findTable.
class ProbeCalculator : public GCalculator {
public:
    using GCalculator::GCalculator;
    int count(const std::string& name) const {
        int n = 0;
        for (const ValMap* entry : variables) n += entry->name == name ? 1 : 0;
        return n;
    }
    double value(const std::string& name) const {
        for (const ValMap* entry : variables)
            if (entry->name == name) return entry->value;
        return NAN;
    }
    size_t size() const { return variables.size(); }
};

// A derived calculator decides the variable lookup.
class FixedLookup : public GCalculator {
protected:
    double findTable(const char* name) override { return std::string(name) == "answer" ? 42.0 : -1.0; }
};

double evaluate(GCalculator& calc, const std::string& text) {
    std::string buffer = text;
    calc.setString(buffer.data());
    return calc.Engine();
}

const double kPi = double(3.1415925f);

}  // namespace

TEST(Calculator, GrammarAndErrorTable) {
    struct Case {
        const char* text;
        double value;
    };
    // Non-obvious rows: "2*(3" is 1.0 (missing parenthesis) times 2; in "4/(2-2)*5" the zero divisor ends
    // the term and the expression with 1.0, so "5" becomes the last expression; "x2+1" collects the
    // digit after x into the number read later (21) and counts the missing operand before '+' as 1.0.
    const Case cases[] = {
        {"1+2*3", 7},
        {"(1+2)*3", 9},
        {"-2*-3", 6},
        {"2-3-4", -5},
        {"sin(0)+cos(0)", 1},
        {"sqrt(16)", 4},
        {"foo(3)", 0},
        {"2/0", 1},
        {"2/0+3", 4},
        {"(1+2", 1},
        {"+5", 6},
        {"1;2", 2},
        {"3;", 1},
        {"", 1},
        {"   ", 1},
        {"1 2", 12},
        {"2^3", 3},
        {"x2+1", 22},
        {"exp(0)*tan(0)", 0},
        {"8/2/2", 2},
        {"1.2.3", 1.2},
        {".", 0},
        {"s in(0)", 0},
        {"2*(3", 2},
        {"4/(2-2)*5", 5},
        {"sin(1", 1},
        {"-", -1},
        {"6/sqrt(0-1)", 1},
        {"1+2=7", 7},
        {"10-2*3+1", 5},
    };
    for (const Case& c : cases) {
        GCalculator calc;
        EXPECT_DOUBLE_EQ(evaluate(calc, c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(Calculator, VariablesAndPi) {
    ProbeCalculator calc;
    EXPECT_EQ(evaluate(calc, "x+1"), 1.0);
    EXPECT_EQ(calc.count("x"), 1);
    EXPECT_EQ(calc.value("x"), 0.0);
    EXPECT_EQ(evaluate(calc, "x=3"), 3.0);
    EXPECT_EQ(calc.value("x"), 0.0);  // no assignment
    EXPECT_EQ(evaluate(calc, "Pi"), kPi);
    EXPECT_EQ(evaluate(calc, "pi"), 3.141592502593994);
    EXPECT_EQ(calc.count("foo"), 0);
    evaluate(calc, "foo(1)");
    EXPECT_EQ(calc.count("foo"), 0);  // a function name adds no variable

    calc.SetMap("y", 2.5);
    EXPECT_EQ(evaluate(calc, "y*y"), 6.25);
    calc.SetMap("X", 7.0);  // no exact match: a second, lower-cased x
    EXPECT_EQ(calc.count("x"), 2);
    EXPECT_EQ(evaluate(calc, "x"), 0.0);  // lookups find the first
    calc.SetMap("pi", 1.0);
    EXPECT_EQ(evaluate(calc, "pi"), kPi);  // every text sets pi again
}

TEST(Calculator, WritableTextIsLowerCasedInPlace) {
    GCalculator calc;
    char text[] = "SQRT(X+9)";
    calc.setString(text);
    EXPECT_STREQ(text, "sqrt(x+9)");
    EXPECT_EQ(calc.Engine(), 3.0);
    char name[] = "ABC";
    calc.AddMap(name, 1.0);
    EXPECT_STREQ(name, "abc");
}

TEST(Calculator, ReadOnlyTextIsEvaluatedFromACopy) {
    ProbeCalculator calc;
    const char* text = "SIN(0)+Y";  // a literal must not be written through
    calc.setString(text);
    EXPECT_EQ(calc.Engine(), 0.0);
    EXPECT_EQ(calc.count("y"), 1);
    calc.AddMap("UPPER", 2.0);
    EXPECT_EQ(calc.count("upper"), 1);
}

TEST(Calculator, EngineWithoutText) {
    GCalculator calc;
    EXPECT_EQ(calc.Engine(), 1.0);
}

TEST(Calculator, OverlongNamesAndNumbersGiveTheErrorValue) {
    const std::string longName(60, 'a');
    const std::string longNumber(60, '7');
    ProbeCalculator calc;
    EXPECT_EQ(evaluate(calc, longName + "+2"), 3.0);
    EXPECT_EQ(calc.size(), 1u);  // only pi: the long name was refused, not added
    EXPECT_EQ(evaluate(calc, longNumber + "*2"), 2.0);
    EXPECT_EQ(evaluate(calc, std::string(49, '1') + "-" + std::string(49, '1')), 0.0);  // at the limit
    EXPECT_EQ(evaluate(calc, longName + "(4)+1"), 2.0);
}

TEST(Calculator, CopiesOwnTheirTable) {
    ProbeCalculator calc;
    calc.SetMap("a", 5.0);
    calc.setString("a*2");
    ProbeCalculator copy(calc);
    calc.SetMap("a", 1.0);
    EXPECT_EQ(copy.value("a"), 5.0);
    EXPECT_EQ(copy.Engine(), 10.0);  // the copy reads its own copy of the read-only text
    EXPECT_EQ(calc.Engine(), 2.0);
    ProbeCalculator assigned;
    assigned = copy;
    ProbeCalculator& same = assigned;
    assigned = same;  // assigning an object to itself keeps it
    EXPECT_EQ(assigned.value("a"), 5.0);
}

TEST(Calculator, DerivedLookup) {
    FixedLookup calc;
    EXPECT_EQ(evaluate(calc, "answer+other"), 41.0);
}
