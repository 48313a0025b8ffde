// What the counting-array panels write back: the count range, refills only when asked, bindings kept,
// and the grid's second parameter pick.
#include <gtest/gtest.h>

#include "BoardPage.h"
#include "measure/ArrayEdits.h"

#include <figcore/Annotations.h>
#include <figcore/Arrays.h>

using namespace plotwright;

namespace {

// Writes value structs into counting arrays as the panels' OK does, then reads the figures back. A
// struct carries count, sizes, fill and an optional parameter text; applying it checks the count
// of an array graph first and links a parameter only where none is bound. Each test starts from a
// graph with six elements.
struct ArrayFixture : ::testing::Test {
    plotwright_test::BoardPage board;
    GSArrayGraph* graph = board.add(new GSArrayGraph);
    void SetUp() override { graph->setArrayValue(6); }
    // Searches the owner's relating list. A bound parameter lists the array that depends on it, so
    // this checks the link from the parameter's side.
    static bool lists(const GShape* owner, const GShape* figure) {
        for (GShape* d : owner->getRelatingList())
            if (d == figure) return true;
        return false;
    }
    GSParamText2* param(float value) {
        auto* t = board.add(new GSParamText2);
        t->setCalValue(value);
        return t;
    }
};

TEST_F(ArrayFixture, CountsOutsideTheRangeChangeNothing) {
    // 0 and -1 lie below the range and 20001 is one above it; 20000 is accepted further down.
    for (int count : {0, -1, 20001}) {
        ArrayGraphValues v;
        v.count = count;
        // A size other than the graph's 50 makes a partial write visible: a refused count must
        // leave the size alone too.
        v.elementSize = 7;
        EXPECT_FALSE(applyArrayGraph(graph, v)) << count;
        EXPECT_EQ(graph->getArrayValue(), 6);
        EXPECT_FLOAT_EQ(graph->getEleSize(), 50.0f);
    }
    ArrayGraphValues v;
    v.count = 20000;
    EXPECT_TRUE(applyArrayGraph(graph, v));
    EXPECT_EQ(graph->getArrayValue(), 20000);
}

TEST_F(ArrayFixture, OkWritesSizesShapeAndCountAndRefillsOnlySelectedWhenAsked) {
    // With this selection, element 1 is the one that the refill below reaches.
    graph->setRealSelected(11);
    ArrayGraphValues v;
    v.count = 6;
    v.elementSize = 30;
    v.elementGap = 5;
    v.outline = 1;
    v.shape = 2;
    v.fill = 0;
    ASSERT_TRUE(applyArrayGraph(graph, v));
    EXPECT_FLOAT_EQ(graph->getEleSize(), 30.0f);
    EXPECT_FLOAT_EQ(graph->getAffectSize(), 5.0f);
    EXPECT_EQ(graph->getBianNum(), 1);
    EXPECT_EQ(graph->getGraphType(), 2);
    // A fill of 0 was supplied, but refill was not asked for, so the elements keep their type 1.
    for (const auto& e : graph->getLittleList()) EXPECT_EQ(e->filType, 1);
    v.refill = true;
    ASSERT_TRUE(applyArrayGraph(graph, v));
    const auto& list = graph->getLittleList();
    for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i]->filType, i == 1 ? 0 : 1) << i;
}

TEST_F(ArrayFixture, AParameterBindsOnceAndAnExistingBindingIsKept) {
    GSParamText2* first = param(3);
    GSParamText2* second = param(9);
    ArrayGraphValues v;
    v.count = 6;
    v.parameter = first;
    ASSERT_TRUE(applyArrayGraph(graph, v));
    EXPECT_EQ(graph->getParamPtr(), first);
    EXPECT_TRUE(lists(first, graph));
    // The second text is ignored because one is already bound; it must not list the graph either,
    // or both sides would disagree.
    v.parameter = second;
    ASSERT_TRUE(applyArrayGraph(graph, v));
    EXPECT_EQ(graph->getParamPtr(), first);
    EXPECT_FALSE(lists(second, graph));

    auto* pie = board.add(new GSArrayCircle);
    ArrayPieValues p;
    p.count = 5;
    p.parameter = second;
    applyArrayPie(pie, p);
    EXPECT_EQ(pie->getArrayValue(), 5);
    EXPECT_EQ(pie->getParamPtr(), second);
    // The pie follows the same rule: the text bound first stays.
    p.parameter = first;
    applyArrayPie(pie, p);
    EXPECT_EQ(pie->getParamPtr(), second);
}

TEST_F(ArrayFixture, TheGridTakesALengthLabelAsItsSecondParameter) {
    GSSegLine* s = board.segment(0, 0, 100, 0);
    board.selectOnly({s});
    board.document().CalLength();
    GSCalTxt* length = nullptr;
    // The label is found by its kind, 44, since the command does not hand it back.
    for (GShape* f : board.document().getShapeList())
        if (f->type() == 44) length = static_cast<GSCalTxt*>(f);
    ASSERT_NE(length, nullptr);
    // The segment beside the label does not disturb the pick, as it is no value text.
    board.selectOnly({s, length});
    const char* message = nullptr;
    EXPECT_EQ(pickValueText(board.document(), &message), length);
    EXPECT_EQ(message, nullptr);

    auto* grid = board.add(new GSArrayGrid);
    GSParamText2* rows = param(2);
    ArrayGridValues v;
    // The first value becomes the columns and the second the rows, so 2 and 3 give a grid of two
    // columns by three rows.
    v.first = 2;
    v.second = 3;
    v.firstParameter = rows;
    v.secondParameter = length;
    applyArrayGrid(grid, v);
    EXPECT_EQ(grid->getCol(), 2);
    EXPECT_EQ(grid->getRow(), 3);
    EXPECT_EQ(grid->getParamPtrCol(), rows);
    EXPECT_EQ(grid->getParamPtrRow(), length);
    EXPECT_TRUE(lists(length, grid));

    board.selectOnly({s});
    EXPECT_EQ(pickValueText(board.document(), &message), nullptr);
    EXPECT_STREQ(message, kPickValueTextMessage);
}

}  // namespace
