// The calculator engine: which keys and typed characters the expression takes, what "=" shows, and
// numbers in the four bases.
#include <gtest/gtest.h>

#include <cmath>

#include "artbank/TextRes.h"
#include "gadgetry/CalcEngine.h"

using gadgetry::CCalcEdit;
using gadgetry::CCalculatorEngine;

namespace {

// Offers each character as its key would; "sin(" and the like are offered as names.
void Keys(CCalcEdit& edit, const std::string& keys) {
    // Offer's answer is dropped, so a refused character just goes missing and the text ends up
    // shorter than the keys. Callers that rely on the whole string must compare Text() themselves.
    for (char c : keys) edit.Offer(c);
}

CCalcEdit Entered(const std::string& keys) {
    CCalcEdit edit;
    Keys(edit, keys);
    return edit;
}

// The text in before must itself be enterable one character at a time, because it is built through
// Offer and not set directly.
struct OfferCase {
    const char* before;
    char key;
    bool accepted;
};

class KeyRules : public ::testing::TestWithParam<OfferCase> {};

TEST_P(KeyRules, AcceptOrRefuse) {
    const OfferCase& c = GetParam();
    CCalcEdit edit = Entered(c.before);
    // Without this check a refused character in before would leave the edit in another state, and
    // the case would judge the key against the wrong text.
    ASSERT_EQ(edit.Text(), c.before);
    EXPECT_EQ(edit.Offer(c.key), c.accepted) << "'" << c.before << "' + " << c.key;
    // Pins the side effect as well as the answer: an accepted key adds exactly itself, and a
    // refused key leaves the text untouched.
    EXPECT_EQ(edit.Text(), std::string(c.before) + (c.accepted ? std::string(1, c.key) : ""));
}

// What may follow depends on the text so far. After "2." the digit A is taken but the letters s
// and e are refused; after "(2)" it is the reverse, with 5 and A refused and e and M taken. A
// minus may open the expression, yet not follow "(" or another minus.
INSTANTIATE_TEST_SUITE_P(
    Calculator, KeyRules,
    ::testing::Values(OfferCase{"", '5', true}, OfferCase{"(2)", '5', false}, OfferCase{"(2)", 'A', false},
                      OfferCase{"", '.', false}, OfferCase{"2", '.', true}, OfferCase{"F", '.', true},
                      OfferCase{"", '+', false}, OfferCase{"(", '*', false}, OfferCase{"2.", '^', false},
                      OfferCase{"-", '+', false}, OfferCase{"2", '%', true}, OfferCase{"", '-', true},
                      OfferCase{"2", '-', true}, OfferCase{"2-", '-', false}, OfferCase{"(", '-', false},
                      OfferCase{"2", '(', false}, OfferCase{"2.", '(', false}, OfferCase{"2+", '(', true}, OfferCase{"(2", ')', true}, OfferCase{"2", ')', false},
                      OfferCase{"(2+", ')', false}, OfferCase{"2.", 'A', true}, OfferCase{"2.", 's', false},
                      OfferCase{"2.", 'e', false}, OfferCase{"(2)", 'e', true}, OfferCase{"(2)", 'M', true}));

struct TypedCase {
    const char* before;
    char typed;
    bool accepted;
};

class TypedRules : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedRules, AcceptOrRefuse) {
    const TypedCase& c = GetParam();
    CCalcEdit edit = Entered(c.before);
    // The text before is entered through Offer, and just the last character goes through
    // AppendChar, so a failure here points at the typed path. The text afterwards is not compared.
    EXPECT_EQ(edit.AppendChar(c.typed), c.accepted) << "'" << c.before << "' + " << c.typed;
}

INSTANTIATE_TEST_SUITE_P(Calculator, TypedRules,
                         ::testing::Values(TypedCase{"", ')', false}, TypedCase{"2+", ')', false},
                                           TypedCase{"(2", ')', true}, TypedCase{"(", '*', false},
                                           TypedCase{"", '-', true}, TypedCase{"(", '-', false},
                                           TypedCase{"2", '(', false}, TypedCase{"(2)", '9', false},
                                           TypedCase{"2.", '+', false}, TypedCase{"2.", '5', true},
                                           TypedCase{"2", '.', true}, TypedCase{"2+", '9', true}, TypedCase{"2+", '(', true}));

TEST(CalculatorEntry, AHundredCharactersRefuseMoreButDeleteAndBackspaceWork) {
    // 100 is the limit for both ways of adding. The two refusals must leave the length at 100, or
    // the counts after the deletions (99, then 98) would not come out.
    CCalcEdit edit = Entered(std::string(100, '1'));
    EXPECT_EQ(edit.Length(), 100);
    EXPECT_FALSE(edit.Offer('1'));
    EXPECT_FALSE(edit.AppendChar('9'));
    edit.DeleteToken();
    EXPECT_EQ(edit.Length(), 99);
    edit.AppendChar('\b');
    EXPECT_EQ(edit.Length(), 98);
}

TEST(CalculatorEntry, DeleteTakesANameAsOneToken) {
    // left is the length expected after one deletion. "2+sin(" has 6 characters and drops to 2,
    // because the name goes together with its bracket; "2+12" drops from 4 to 3, because digits go
    // one at a time.
    struct {
        const char* name;
        int left;
    } cases[] = {{"2+sin(", 2}, {"2+ln(", 2}, {"2+Abs(", 2}, {"2+Pi", 2}, {"2+Ans", 2}, {"2+12", 3}};
    for (const auto& c : cases) {
        CCalcEdit edit;
        edit.OfferName(c.name);
        edit.DeleteToken();
        EXPECT_EQ(edit.Length(), c.left) << c.name;
        // Previous() has to follow the deletion, since a stale value would no longer match the
        // last character of the text. When nothing is left it reads as a space, as the single "7"
        // below shows.
        EXPECT_EQ(edit.Previous(), edit.Text().back());
    }
    CCalcEdit one = Entered("7");
    one.DeleteToken();
    EXPECT_EQ(one.Previous(), ' ');
}

// The result line after the keys (names offered as the function keys offer them) and "=".
std::wstring Result(const std::string& keys, bool degrees = true) {
    // A new engine for each call keeps Ans, memory and base from leaking between cases. The angle
    // mode is set before evaluating because it changes what sin and cos return.
    CCalculatorEngine engine;
    engine.SetDegrees(degrees);
    engine.Edit().OfferName(keys.c_str());
    engine.Evaluate();
    return engine.ResultLine();
}

struct ResultCase {
    const char* keys;
    const wchar_t* result;
};

class Evaluation : public ::testing::TestWithParam<ResultCase> {};

TEST_P(Evaluation, ResultLine) {
    EXPECT_EQ(Result(GetParam().keys), GetParam().result) << GetParam().keys;
}

// Powers group from the left: 2^3^2 is 8^2 = 64, not 2^9. % and * share a rank, so 7%3*2 is 1*2 =
// 2. "2*(3+" loses its open operator and gains a bracket, giving 6. An infinite value is formatted
// after the sign as "=Error", while ln(0) replaces the whole line with "Error".
INSTANTIATE_TEST_SUITE_P(
    Calculator, Evaluation,
    ::testing::Values(ResultCase{"", L"=0"}, ResultCase{"2*(3+", L"=6"}, ResultCase{"sin(", L"=0"},
                      ResultCase{"sin(30", L"=0.5"}, ResultCase{"cos(90)", L"=0"}, ResultCase{"sin(0.1)", L"=0"},
                      ResultCase{"2sin(30)", L"=20.5"}, ResultCase{"2^3^2", L"=64"}, ResultCase{"7%3*2", L"=2"},
                      ResultCase{"-5+2", L"=-3"}, ResultCase{"1.2.3", L"=0.123"},
                      ResultCase{"ln(2)*1000000", L"=693147"}, ResultCase{"1/3", L"=0.333333"},
                      ResultCase{"10^24", L"=1e+24"}, ResultCase{"sin(cos(0))", L"=0.017452"},
                      ResultCase{"Abs(0-4)", L"=4"}, ResultCase{"lg(1000)", L"=3"}, ResultCase{"10^400", L"=Error"},
                      ResultCase{"ln(0)", L"Error"}, ResultCase{"2.5*10^30", L"=2.5e+30"}, ResultCase{"Pi", L"=3.141593"},
                      ResultCase{"e", L"=2.718282"}));

TEST(CalculatorEvaluation, ClosingBracketsStripAndShowInTheField) {
    CCalculatorEngine engine;
    engine.Edit().OfferName("2*(3+");
    engine.Evaluate();
    // Evaluate writes the repaired expression back to the edit: the dangling plus is dropped first
    // and then the bracket is closed.
    EXPECT_EQ(engine.Edit().Text(), "2*(3)");
    EXPECT_EQ(engine.Ans(), 6);
}

TEST(CalculatorEvaluation, ZeroDivisorsShowTheTextAndSetAnsToZero) {
    // % works on integer parts, so the divisor 0.5 counts as 0 and 5%0.5 ends like 5/0.
    for (const char* keys : {"5/0", "5%0.5"}) {
        CCalculatorEngine engine;
        // Leaves Ans at 7 first, so that the 0 expected below can come from nothing but the zero
        // division.
        engine.Edit().OfferName("7");
        engine.Evaluate();
        engine.ClearExpression();
        engine.Edit().OfferName(keys);
        engine.Evaluate();
        EXPECT_EQ(engine.ResultLine(), GetText(L"ZeroErr")) << keys;
        EXPECT_EQ(engine.Ans(), 0);
        engine.MemoryAdd();
        EXPECT_EQ(engine.MemoryLine(), L"M=0") << "M+ after a zero division adds 0";
    }
}

TEST(CalculatorEvaluation, TooManyBracketsToCloseIsAnErrorAndAnsStays) {
    CCalculatorEngine engine;
    engine.Edit().OfferName("4");
    engine.Evaluate();
    engine.ClearExpression();
    std::string keys;
    // 49 brackets and "1+2" make 52 characters, which fit. Closing all 49 would need 101, one more
    // than the 100 an expression can hold.
    for (int i = 0; i < 49; ++i) keys += "(";
    keys += "1+2";
    engine.Edit().OfferName(keys.c_str());
    engine.Evaluate();
    EXPECT_EQ(engine.ResultLine(), L"Error");
    EXPECT_EQ(engine.Ans(), 4);
}

TEST(CalculatorEvaluation, AnsMemoryAndClearing) {
    CCalculatorEngine engine;
    engine.Edit().OfferName("6*7");
    // MemoryAdd evaluates the pending expression itself: there is no Evaluate before it, yet
    // memory becomes 42 and Ans does too, since Ans+M then gives 84.
    engine.MemoryAdd();
    EXPECT_EQ(engine.MemoryLine(), L"M=42");
    engine.ClearExpression();
    engine.Edit().OfferName("Ans+M");
    engine.Evaluate();
    EXPECT_EQ(engine.ResultLine(), L"=84");
    engine.ClearAll();
    EXPECT_EQ(engine.Edit().Text(), "");
    EXPECT_EQ(engine.MemoryLine(), L"M=0");
    EXPECT_EQ(engine.ResultLine(), L"=84") << "ON keeps the result line";
    EXPECT_EQ(engine.Ans(), 84);
}

TEST(CalculatorEvaluation, RadiansTakeTheArgumentAsItIs) {
    EXPECT_EQ(Result("cos(0)", false), L"=1");
    // This is the case that tells the modes apart, as cos(0) is 1 in both. In degrees the argument
    // would be about 1.57 and the sine about 0.027.
    EXPECT_EQ(Result("sin(Pi/2)", false), L"=1");
}

struct FormatCase {
    int base;
    double value;
    const wchar_t* text;
};

class Formatting : public ::testing::TestWithParam<FormatCase> {};

TEST_P(Formatting, FormatNumber) {
    CCalculatorEngine engine;
    engine.SetBase(GetParam().base);
    EXPECT_EQ(engine.FormatNumber(GetParam().value), GetParam().text);
}

// Outside base 10 a fraction keeps its trailing zeros. 0.5*16 = 8 gives the digit 8 at once;
// 1/32*16 = 0.5 gives a 0 first and then the 8. Negative values are formatted as a sign and a
// magnitude: -26 is -(16+10), hence -1A.
INSTANTIATE_TEST_SUITE_P(Calculator, Formatting,
                         ::testing::Values(FormatCase{16, 255, L"FF"}, FormatCase{16, 0.5, L"0.800000000000000000000"},
                                           FormatCase{2, 5, L"101"}, FormatCase{8, 64, L"100"},
                                           FormatCase{10, 0, L"0"}, FormatCase{10, -2.5, L"-2.5"},
                                           FormatCase{10, 255, L"255"}, FormatCase{16, 1.0 / 32, L"0.0800000000000000000000"},
                                           FormatCase{10, HUGE_VAL, L"Error"}, FormatCase{16, -26, L"-1A"}));

TEST(CalculatorBases, SwitchingBaseRewritesTheExpression) {
    CCalculatorEngine engine;
    engine.Edit().OfferName("255");
    engine.SetBase(16);
    EXPECT_EQ(engine.Edit().Text(), "FF");
    EXPECT_EQ(engine.Edit().filterMode, CCalcEdit::FILTER_HEXADECIMAL);
    engine.Evaluate();
    EXPECT_EQ(engine.ResultLine(), L"=FF");

    CCalculatorEngine negative;
    negative.Edit().OfferName("-1");
    negative.SetBase(2);
    // The switch rewrites -1 as a 32-bit pattern, so the sign is gone for good: reading the 32
    // ones back in base 10 gives 2^32-1 and not -1.
    EXPECT_EQ(negative.Edit().Text(), std::string(32, '1'));
    negative.SetBase(10);
    EXPECT_EQ(negative.Edit().Text(), "4294967295");

    CCalculatorEngine empty;
    empty.SetBase(8);
    EXPECT_EQ(empty.Base(), 8);
    EXPECT_EQ(empty.Edit().Text(), "");
    EXPECT_EQ(empty.ResultLine(), L"") << "an empty expression is not evaluated";
}

TEST(CalculatorBases, HexadecimalDigitsAndConstants) {
    CCalculatorEngine engine;
    engine.SetBase(16);
    engine.Edit().OfferName("A+E");
    engine.Evaluate();
    EXPECT_EQ(engine.ResultLine(), L"=18") << "E is a digit in base 16";
    // The postfix sequence read token by token: E is a digit in base 16 and the constant e in base 10.
    auto read = [](const CCalculatorEngine& calculator, const std::string& work) {
        std::string tokens;
        for (const gadgetry::CalcToken& t : calculator.ToPostfix(work)) {
            const char* kind = t.kind == gadgetry::CalcToken::Number     ? "number "
                               : t.kind == gadgetry::CalcToken::Constant ? "constant "
                                                                         : "";
            tokens += (tokens.empty() ? "" : ", ") + std::string(kind) + t.text;
        }
        return tokens;
    };
    CCalculatorEngine decimal;
    EXPECT_EQ(read(decimal, "2E"), "number 2, constant e");
    EXPECT_EQ(read(engine, "2E"), "number 2E");
    EXPECT_EQ(read(engine, "A+E"), "number A, number E, +");
}

}  // namespace
