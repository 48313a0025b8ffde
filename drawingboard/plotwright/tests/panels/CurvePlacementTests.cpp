// Where the function graph and the parametric curve commands put their figures, and the texts they add.
#include <gtest/gtest.h>

#include "BoardPage.h"
#include "measure/Placement.h"

#include <figcore/Graphs.h>

#include <string>
#include <vector>

using namespace plotwright;

namespace {

// Checks which coordinate system a new graph or curve joins, what origin and scale it gets with or
// without one, and which texts are added beside it. Each test puts systems on a board page, calls
// a placement function with the canvas size and the adder, and compares the figure's host, origin
// and rate. The adder keeps each text as "text@x,y", so that wording, position and order are
// compared together.
struct CurveFixture : ::testing::Test {
    plotwright_test::BoardPage board;
    std::vector<std::string> texts;
    TextAdder adder = [this](const std::string& t, int x, int y) {
        texts.push_back(t + "@" + std::to_string(x) + "," + std::to_string(y));
    };
    // Covers the owner's side of the link; the figure's side is checked apart, through getHost.
    static bool lists(const GShape* owner, const GShape* figure) {
        for (GShape* d : owner->getRelatingList())
            if (d == figure) return true;
        return false;
    }
};

TEST_F(CurveFixture, TheSelectionsSystemComesBeforeThePagesFirst) {
    GSAxisMesh* first = board.system(GVector2(200, 300), 100);
    GSAxisMesh* second = board.system(GVector2(600, 300), 150);
    GSAxisMesh* found = nullptr;
    // Selects a single figure hosted by the second system, not the system itself, so the search
    // has to go from a selected part to its host. The ASSERT below makes sure such a part was
    // found.
    for (GShape* f : board.document().getShapeList())
        if (f->getHost() == second && !found) {
            f->setSelected(true);
            found = second;
        }
    ASSERT_EQ(found, second);
    EXPECT_EQ(findCoordinateSystem(board.document()), second);
    board.document().clearSelect();
    EXPECT_EQ(findCoordinateSystem(board.document()), first);

    board.selectOnly({});
    for (GShape* f : board.document().getShapeList())
        if (f->getHost() == second) f->setSelected(true);
    GSFuncLine* graph = addFunctionGraph(board.document(), "y=x, 0<x<1", 800, 600, adder);
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->getHost(), second);
    EXPECT_TRUE(lists(second, graph));
    EXPECT_EQ(graph->getPersType(), 2);
    // The origin is the joined system's 600; the centre of the 800-pixel canvas would have given
    // 400.
    EXPECT_FLOAT_EQ(graph->getV0().x, 600.0f);
    EXPECT_FLOAT_EQ(graph->getRateAffectX(), second->getXRate());
    EXPECT_EQ(texts, std::vector<std::string>{"y=x, 0<x<1@100,100"});
}

// The graph falls back to the canvas centre, 640/2 = 320 and 480/2 = 240, and to 50 pixels a unit,
// although the incomplete system on the page was made with 100.
TEST_F(CurveFixture, ASystemWithoutBothAxesIsNotJoined) {
    GSAxisMesh* xOnly = board.system(GVector2(300, 200), 100, false);
    GSFuncLine* graph = addFunctionGraph(board.document(), "y=2*sin(x), 0<x<2*pi", 640, 480, adder);
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->getHost(), nullptr);
    EXPECT_FALSE(lists(xOnly, graph));
    EXPECT_FLOAT_EQ(graph->getV0().x, 320.0f);
    EXPECT_FLOAT_EQ(graph->getV0().y, 240.0f);
    EXPECT_FLOAT_EQ(graph->getRateAffectX(), 50.0f);
    EXPECT_FLOAT_EQ(graph->getRateAffectY(), 50.0f);
}

TEST_F(CurveFixture, NoSystemCentresTheGraphAtFiftyPixelsAUnit) {
    // Puts a figure on the page that is no system, so the search has to pass over it and not
    // merely meet an empty page.
    board.segment(0, 0, 10, 10);
    GSFuncLine* graph = addFunctionGraph(board.document(), "y=x, 0<x<2", 800, 600, adder);
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->getHost(), nullptr);
    EXPECT_FLOAT_EQ(graph->getV0().x, 400.0f);
    EXPECT_FLOAT_EQ(graph->getV0().y, 300.0f);
    // Guards the index below, which would be out of range with no samples.
    ASSERT_GT(graph->getPtNum(), 1);
    // x from 0 to 2 at 50 pixels a unit: the last sample is 100 pixels right of the centre.
    EXPECT_NEAR(graph->getPts()[graph->getPtNum() - 1].x, 500.0f, 1.0f);
    EXPECT_EQ(board.count(62), 1);
}

// The range text stands 200 to the right of the given x of 100, level with the y text at 180. The
// x, y and z texts run down at 100, 30 pixels apart.
TEST_F(CurveFixture, TheParametricCurveJoinsTheSystemAndAddsItsFourTexts) {
    GSAxisMesh* system = board.system();
    // The order is x, y, z, then the start and end of t, as the added texts show.
    CurveTexts t{"2*sin(t)", "cos(t)", "0", "0", "2*pi"};
    GSParamXYZLine* curve = addParametricCurve(board.document(), t, 100, 800, 600, adder);
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->getHost(), system);
    EXPECT_TRUE(lists(system, curve));
    EXPECT_GT(curve->getPtNum(), 1);
    EXPECT_EQ(texts, (std::vector<std::string>{"0<t<2*pi@300,180", "x=2*sin(t)@100,150", "y=cos(t)@100,180",
                                                "z=0@100,210"}));
    // The caller's texts stay as typed even though the curve lower-cases its own.
    CurveTexts upper{"2*SIN(t)", "t", "0", "0", "1"};
    addParametricCurve(board.document(), upper, 100, 800, 600, adder);
    EXPECT_EQ(upper.x, "2*SIN(t)");
}

}  // namespace
