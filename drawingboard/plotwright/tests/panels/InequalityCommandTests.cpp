// The inequality command's grammar and the region it builds on a coordinate system.
#include <gtest/gtest.h>

#include "BoardPage.h"
#include "measure/IneQuiBuilder.h"
#include "measure/Placement.h"

#include <figcore/Inequalities.h>

#include <string>
#include <vector>

using namespace plotwright;

namespace {

// Checks how the inequality command reads its text and what it builds from it. The table and the
// two tests after it give single terms to parseIneTerm and raw text to normaliseIneText. The
// region tests then pass whole comma-separated texts to addInequalities and look at the region,
// its list of inequalities and the text added beside it. A term that does not fit is left out
// without spoiling the rest, while a page with no coordinate system stops the command altogether.
struct TermCase {
    const char* text;
    bool fits;
    int kind;
    const char* first;
    const char* second;
    int closed1;
    int closed2;
};

class IneTermGrammar : public ::testing::TestWithParam<TermCase> {};

// A row that does not fit ends after the first check, since there is no term to read. The second
// end is compared for kind 3 alone, the one kind with two ends.
TEST_P(IneTermGrammar, ReadsKindExpressionsAndClosedEnds) {
    const TermCase& c = GetParam();
    auto term = parseIneTerm(c.text);
    ASSERT_EQ(term.has_value(), c.fits) << c.text;
    if (!c.fits) return;
    EXPECT_EQ(term->kind, c.kind) << c.text;
    EXPECT_EQ(term->first, c.first) << c.text;
    EXPECT_EQ(term->second, c.second) << c.text;
    EXPECT_EQ(term->closed1, c.closed1) << c.text;
    if (c.kind == 3) {
        EXPECT_EQ(term->closed2, c.closed2) << c.text;
    }
}

// Kind 0 is equal or unequal, told apart by closed1; 1 is greater, 2 is less, 3 is a range. The
// kind is seen from x, so 1<=x is read like x>=1: kind 1, first "1", closed1 1. A range keeps its
// ends in the order typed, so 5>=x>a gives "5" then "a", with the first end closed and the second
// open.
INSTANTIATE_TEST_SUITE_P(
    Terms, IneTermGrammar,
    ::testing::Values(TermCase{"-3<x<2", true, 3, "-3", "2", 0, 0}, TermCase{"x>4", true, 1, "4", "", 0, 0},
                      TermCase{"x>=1", true, 1, "1", "", 1, 0}, TermCase{"1<=x", true, 1, "1", "", 1, 0},
                      TermCase{"x<=1", true, 2, "1", "", 1, 0}, TermCase{"1>x", true, 2, "1", "", 0, 0},
                      TermCase{"x=<5", true, 2, "5", "", 1, 0}, TermCase{"x!=0", true, 0, "0", "", 0, 0},
                      TermCase{"x=2", true, 0, "2", "", 1, 0}, TermCase{"x==2", true, 0, "2", "", 1, 0},
                      TermCase{"1<y<3", false, 0, "", "", 0, 0}, TermCase{"X > 2", true, 1, "2", "", 0, 0},
                      TermCase{"1<=x<3", true, 3, "1", "3", 1, 0}, TermCase{"5>=x>a", true, 3, "5", "a", 1, 0},
                      TermCase{"1==x<3", false, 0, "", "", 0, 0}, TermCase{"x<>1", false, 0, "", "", 0, 0},
                      TermCase{"x", false, 0, "", "", 0, 0}, TermCase{"x>", false, 0, "", "", 0, 0},
                      TermCase{"", false, 0, "", "", 0, 0}, TermCase{"<3", false, 0, "", "", 0, 0},
                      // Full-width signs, in UTF-8 and in GBK.
                      TermCase{"x\xE2\x89\xA0" "0", true, 0, "0", "", 0, 0},
                      TermCase{"x\xE2\x89\xA4" "1", true, 2, "1", "", 1, 0},
                      TermCase{"1\xE2\x89\xA5x\xE2\x89\xA5-1", true, 3, "1", "-1", 1, 1},
                      TermCase{"x\xA1\xDD" "2", true, 1, "2", "", 1, 0},
                      // Operators and operands after the second operator are ignored.
                      TermCase{"0<x<1<2", true, 3, "0", "1", 0, 0}));

TEST(IneTermGrammar, TermOverTheLimitAddsNothingAndOneAtItIsRead) {
    // Two characters go to "x<", so the term is exactly at the limit of 51 and its operand has 49
    // digits. One more digit makes 52, and the whole term is refused, not cut short.
    std::string atLimit = "x<" + std::string(kIneTermLimit - 2, '1');
    ASSERT_EQ(atLimit.size(), 51u);
    auto read = parseIneTerm(atLimit);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->first.size(), 49u);
    EXPECT_FALSE(parseIneTerm(atLimit + "1").has_value());
    // Far over the limit and made up of operators, this is turned down like any other overlong
    // term.
    EXPECT_FALSE(parseIneTerm(std::string(4000, '<') + "x").has_value());
}

TEST(IneTermGrammar, LowerCasesAsciiLettersButNotTheBytesOfAGbkCharacter) {
    // The second byte of this GBK character, 0x41, is also the code of "A". Lower-casing byte by
    // byte would make it 0x61 and turn the character into another one, while the X and Y around it
    // do change.
    EXPECT_EQ(normaliseIneText("X<\xB0\x41,Y"), "x<\xB0\x41,y");
    // The literal is split because a hex escape takes in every hex digit that follows, and the "A"
    // would become part of it.
    EXPECT_EQ(normaliseIneText("X\xA1\xDC" "A"), "x<=a");
    EXPECT_EQ(normaliseIneText("X\xE2\x89\xA5" "B"), "x>=b");
}

struct RegionFixture : ::testing::Test {
    plotwright_test::BoardPage board;
    std::vector<std::string> texts;
    TextAdder adder = [this](const std::string& t, int x, int y) {
        texts.push_back(t + "@" + std::to_string(x) + "," + std::to_string(y));
    };
};

// The text is split at the comma and the list keeps the typed order: -3<x<2 becomes a range with
// the values -3 and 2, x>4 a single point with a direction, whose type 1 is the grammar's kind.
TEST_F(RegionFixture, DefaultTextGivesAnOpenRangeAndAnOpenRayOnTheSystem) {
    GSAxisMesh* system = board.system();
    const char* message = nullptr;
    GSIneShape* region = addInequalities(board.document(), "-3<x<2,x>4", 800, 600, adder, &message);
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(message, nullptr);
    EXPECT_EQ(region->getHost(), system);
    EXPECT_EQ(region->getPersType(), 2);
    EXPECT_FLOAT_EQ(region->getOrxis().x, 400.0f);
    EXPECT_FLOAT_EQ(region->getRate(), system->getXRate());
    bool listed = false;
    for (GShape* d : system->getRelatingList()) listed |= d == region;
    EXPECT_TRUE(listed);
    const auto& list = region->getInequalityList();
    // Has to stop the test on failure, because both entries are indexed below.
    ASSERT_EQ(list.size(), 2u);
    auto* range = dynamic_cast<GSIneRangeLine*>(list[0]);
    ASSERT_NE(range, nullptr);
    EXPECT_FLOAT_EQ(range->getValue1(), -3.0f);
    EXPECT_FLOAT_EQ(range->getValue2(), 2.0f);
    auto* ray = dynamic_cast<GSInePoint*>(list[1]);
    ASSERT_NE(ray, nullptr);
    EXPECT_EQ(ray->type(), 1);
    EXPECT_FLOAT_EQ(ray->getValue(), 4.0f);
    EXPECT_EQ(ray->getVR(), 0);
    EXPECT_EQ(texts, std::vector<std::string>{"-3<x<2,x>4@100,100"});
}

// "1<y<3,,x!=0," holds four terms: one about y, an empty one, x!=0 and an empty one at the end.
// One inequality remains. The null message pointer is allowed here.
TEST_F(RegionFixture, UnfitTermsAndEmptyTermsAddNothingButTheRegionIsMade) {
    board.system();
    GSIneShape* region = addInequalities(board.document(), "1<y<3,,x!=0,", 800, 600, adder, nullptr);
    ASSERT_NE(region, nullptr);
    ASSERT_EQ(region->getInequalityList().size(), 1u);
    EXPECT_EQ(region->getInequalityList()[0]->type(), 0);
    EXPECT_EQ(static_cast<GSInePoint*>(region->getInequalityList()[0])->getVR(), 0);
    // 60 characters exceed the term limit of 51, so the region is made with an empty list; the
    // count below includes it.
    GSIneShape* empty = addInequalities(board.document(), std::string(60, 'x'), 800, 600, adder, nullptr);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->getInequalityList().empty());
    EXPECT_EQ(board.count(90), 2);
}

// The system is looked for before anything is added, so a refusal leaves neither a region nor a
// text behind.
TEST_F(RegionFixture, WithoutACoordinateSystemNothingIsMadeAndTheMessageSaysSo) {
    board.segment(0, 0, 100, 0);
    const char* message = nullptr;
    EXPECT_EQ(addInequalities(board.document(), "x>1", 800, 600, adder, &message), nullptr);
    EXPECT_STREQ(message, kNoSystemMessage);
    EXPECT_EQ(board.count(90), 0);
    EXPECT_TRUE(texts.empty());
}

}  // namespace
