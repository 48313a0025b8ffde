// Function graphs and space curves: parsing and ranges, sample counts, parameters bound by name and
// resampling, the t quirk, moves that keep or leave the origin, hit tests, a host or parameter that goes,
// and the bad input that gives no points.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Analytic.h"
#include "GlFeedback.h"
#include "GlWindow.h"

namespace {

using figtest::System;

void expectPoint(const GVector3& p, float x, float y, float z = 0) {
    EXPECT_NEAR(p.x, x, 1e-3f);
    EXPECT_NEAR(p.y, y, 1e-3f);
    EXPECT_NEAR(p.z, z, 1e-3f);
}

TEST(FunctionGraph, RangesAndSampleCounts) {
    struct {
        const char* text;
        float start, end;
        int count;
        float lastX;
    } cases[] = {
        {"y=x,-1<x<1", -1, 1, 41, 1},
        {"y=x*x,0<x<0.125", 0, 0.125f, 4, 0.125f},
        {"y=x", -10, 10, 401, 10},
        {"f(x)=2^x,5<x<1", 1, 5, 81, 5},
        {"y=x,0<x<0.05", 0, 0.05f, 0, 0},
        {"Y=X,-1<X<1", -1, 1, 41, 1},
        {"y=x,0<x<20000", 0, 20000, 0, 0},  // over 200,000 samples
        {"y=x,0<x<10^39", 0, INFINITY, 0, 0},  // no finite end
    };
    for (const auto& c : cases) {
        GSFuncLine g;
        g.setPersType(2);
        g.transExpress(nullptr, c.text, GVector3(400, 300, 0), 50, 50);
        EXPECT_FLOAT_EQ(g.getStartValue(), c.start) << c.text;
        EXPECT_FLOAT_EQ(g.getEndValue(), c.end) << c.text;
        EXPECT_FLOAT_EQ(g.getStep(), 0.05f) << c.text;
        ASSERT_EQ(g.getPtNum(), c.count) << c.text;
        if (!c.count) continue;
        EXPECT_NEAR(g.getPts()[c.count - 1].x, 400 + c.lastX * 50, 1e-3f) << c.text;
    }
    GSFuncLine g;
    g.transExpress(nullptr, "y=x,-1<x<1", GVector3(400, 300, 0), 50, 50);
    expectPoint(g.getPts()[0], 350, 350);
    expectPoint(g.getPts()[40], 450, 250);
    EXPECT_EQ(g.getFuncText(), "x");
}

TEST(FunctionGraph, ParsingRulesAndTheCallersBufferLowerCased) {
    char text[] = "Y=SIN(X),-PI<X<PI<9";
    GSFuncLine g;
    g.transExpress(nullptr, text, GVector3(0, 0, 0), 50, 50);
    EXPECT_STREQ(text, "y=sin(x),-pi<x<pi<9");
    EXPECT_EQ(g.getFuncText(), "sin(x)");
    EXPECT_EQ(g.getStartText(), "-pi");
    EXPECT_EQ(g.getEndText(), "pi");  // after a third "<": dropped
    GSFuncLine noEquals;
    noEquals.transExpress(nullptr, "x*x,0<x<1", GVector3(0, 0, 0), 50, 50);
    EXPECT_EQ(noEquals.getFuncText(), "");
    GSFuncLine oneSided;
    oneSided.transExpress(nullptr, "y=x,<x<1", GVector3(0, 0, 0), 50, 50);
    EXPECT_EQ(oneSided.getStartText(), "-10.0");
    EXPECT_EQ(oneSided.getEndText(), "10.0");
    const std::string longText = "y=" + std::string(60, '1') + ",0<x<1";
    GSFuncLine cut;
    cut.transExpress(nullptr, longText.c_str(), GVector3(0, 0, 0), 50, 50);
    EXPECT_EQ(cut.getFuncText().size(), 51u);
}

TEST(FunctionGraph, ParametersBindByLowerCaseNameAndResample) {
    figtest::ParamKind kind;
    System s;
    figtest::TestParam* a = s.param("a", 2);
    figtest::TestParam* capital = s.param("A", 5);
    figtest::TestParam* x = s.param("x", 7);
    figtest::TestParam* pi = s.param("pi", 7);
    GSFuncLine* g = s.graph("y=A*x,0<x<1");
    EXPECT_EQ(g->getParamList(), (std::list<GSCalTxt*>{pi, x, a}));  // the table's order: pi, x, then as met
    EXPECT_TRUE(std::count(a->getRelatingList().begin(), a->getRelatingList().end(), g));
    EXPECT_TRUE(capital->getRelatingList().empty());
    // "x" is bound, but sampling sets x after the parameters.
    expectPoint(g->getPts()[20], 450, 200);
    a->set(3);
    expectPoint(g->getPts()[20], 450, 150);
    EXPECT_FLOAT_EQ(g->calulateExp(1), 3);
    expectPoint(g->getCalCurPos(0.5f), 425, 225);
    EXPECT_FLOAT_EQ(g->getCalCurDist(425), 0.5f);
    // A parameter text that goes leaves the list; the graph keeps its host.
    s.page.document.deleteShape(a);
    EXPECT_EQ(g->getParamList(), (std::list<GSCalTxt*>{pi, x}));
    EXPECT_EQ(g->getHost(), s.mesh);
    // The graph goes: its parameters forget it.
    s.page.document.deleteShape(g);
    EXPECT_TRUE(x->getRelatingList().empty());
    EXPECT_TRUE(pi->getRelatingList().empty());
}

TEST(FunctionGraph, MovesOtherThanChangeLeaveTheOriginSoAResamplePutsItBack) {
    figtest::ParamKind kind;
    System s;
    figtest::TestParam* a = s.param("a", 1);
    GSFuncLine* g = s.graph("y=a*x,0<x<1");
    g->changeXYZ(GVector3(10, 0, 0));
    expectPoint(g->getPts()[0], 410, 300);
    a->set(1);
    expectPoint(g->getPts()[0], 400, 300);  // back at the origin
    g->setEnableChanged(true);
    g->change(GVector2(10, 20), 9);
    a->set(1);
    expectPoint(g->getPts()[0], 410, 320);  // the origin moved with it
    g->setEnableChanged(true);
    g->scaleAllAxis(2, GVector3(410, 320, 0));
    EXPECT_FLOAT_EQ(g->getRateAffectX(), 100);
    a->set(1);
    expectPoint(g->getPts()[20], 410 + 100, 320 - 100);
    g->change(GVector2(10, 20), 9);  // once per pass
    expectPoint(g->getPts()[0], 410, 320);
    g->setEnableChanged(true);
    g->changeXZ(GVector2(3, 4), 9, 0);  // projection 2: by x and y
    expectPoint(g->getPts()[0], 413, 324);
    EXPECT_FLOAT_EQ(g->getV0().x, 410);
}

TEST(FunctionGraph, HitTestAlongTheSamples) {
    GSFuncLine g;
    g.setPersType(2);
    g.transExpress(nullptr, "y=0,0<x<1", GVector3(100, 100, 0), 50, 50);
    ASSERT_EQ(g.getPtNum(), 21);
    GObj2DInPoint hit;
    EXPECT_EQ(g.InPoint(POINT{126, 102}, &hit, 5), 9);
    EXPECT_NEAR(hit.parameter, (11 + 0.4f) / 21, 1e-4f);  // segment i = 11 (from 125 to 127.5)
    EXPECT_EQ(g.InPoint(POINT{126, 106}, nullptr, 5), 0);
    EXPECT_TRUE(g.IntersectRect(RECT{120, 90, 130, 110}));
    EXPECT_FALSE(g.IntersectRect(RECT{160, 90, 170, 110}));
    GSFuncLine empty;
    EXPECT_EQ(empty.InPoint(POINT{0, 0}, nullptr, 5), 0);
    EXPECT_TRUE(std::isnan(empty.getCalCurDist(3)));  // start = end: no place
}

// A parameter text listed twice (as a damaged stream can list it) leaves no entry when it goes.
TEST(FunctionGraph, AParameterListedTwiceGoesWhole) {
    struct Probe : GSFuncLine {
        using GSFuncLine::paramList;
    } graph;
    figtest::ParamKind kind;
    System s;
    figtest::TestParam* a = s.param("a", 2);
    graph.paramList = {a, a};
    graph.deleteParentRelating(a);
    EXPECT_TRUE(graph.getParamList().empty());
}

TEST(FunctionGraph, TheHostGoing) {
    System s;
    GSFuncLine* g = s.graph("y=x,0<x<1");
    s.page.document.deleteShape(s.mesh);
    EXPECT_EQ(g->getHost(), nullptr);
    GSFuncLine lone;
    GSAxisMesh* other = new GSAxisMesh;
    lone.setHost(other);
    lone.deleteParentRelating(s.origin);  // not its host: kept
    EXPECT_EQ(lone.getHost(), other);
    lone.deleteParentRelating(other);
    EXPECT_EQ(lone.getHost(), nullptr);
    delete other;
}

TEST(SpaceCurve, RangesAndSampleCounts) {
    struct {
        const char* start;
        const char* end;
        int divisor;
        int count;
        float lastT;
    } cases[] = {
        {"0", "5", 200, 201, 5}, {"0", "0.04", 200, 3, 0.04f}, {"0", "0.02", 200, 0, 0},
        {"1", "0", 200, 0, 0},   {"0", "5", 0, 0, 0},          {"0", "5", -200, 0, 0},
    };
    for (const auto& c : cases) {
        GSParamXYZLine curve;
        std::string x = "t", y = "0", z = "", a = c.start, b = c.end;
        curve.transExpress(nullptr, x.data(), y.data(), z.data(), a.data(), b.data(), GVector3(0, 0, 0), 50, 50,
                           c.divisor);
        ASSERT_EQ(curve.getPtNum(), c.count) << c.start << ".." << c.end << " /" << c.divisor;
        EXPECT_GE(curve.getTEnd(), curve.getTStart());
        if (c.count) {
            EXPECT_FLOAT_EQ(curve.getPts()[c.count - 1].x, c.lastT * 50);
        }
    }
    GSParamXYZLine curve;
    std::string x = "T", y = "t", z = "0", a = "0", b = "0.04";
    curve.transExpress(nullptr, x.data(), y.data(), z.data(), a.data(), b.data(), GVector3(100, 300, 0), 50, 50, 200);
    EXPECT_EQ(x, "t");  // the caller's text is lower-cased
    EXPECT_FLOAT_EQ(curve.getTStep(), 0.025f);
    expectPoint(curve.getPts()[1], 101.25f, 298.75f);
    expectPoint(curve.calulateExpXYZ(1) + curve.getV0(), 150, 250);
}

TEST(SpaceCurve, ParametersAndTheVariableNamedT) {
    figtest::ParamKind kind;
    System s;
    figtest::TestParam* a = s.param("a", 2);
    figtest::TestParam* t = s.param("t", 0.5f);
    GSParamXYZLine* c = s.spaceCurve("a*t", "t", "0", "0", "1");
    EXPECT_EQ(c->getParamList().size(), 2u);
    EXPECT_EQ(c->getPtNum(), 41);
    expectPoint(c->getPts()[40], 400 + 2 * 50, 300 - 50);  // sampling: t is the curve's variable
    expectPoint(c->getCalCurPos(1), 400 + 2 * 0.5f * 50, 300 - 0.5f * 50);  // one sample: the text wins
    a->set(3);
    expectPoint(c->getPts()[40], 400 + 3 * 50, 300 - 50);
    t->set(1);
    float f = 0;
    EXPECT_TRUE(c->getCalCurDist(GVector2(551, 249), f));
    EXPECT_GT(f, 0.85f);  // the first segment within 20 pixels, near the end
    EXPECT_FALSE(c->getCalCurDist(GVector2(551, 280), f));
}

TEST(SpaceCurve, HitsWithTwiceTheToleranceAndCentres) {
    GSParamXYZLine c;
    c.setPersType(2);
    std::string x = "t", y = "0", z = "0", a = "0", b = "2";
    c.transExpress(nullptr, x.data(), y.data(), z.data(), a.data(), b.data(), GVector3(100, 100, 0), 50, 50, 200);
    EXPECT_EQ(c.InPoint(POINT{150, 108}, nullptr, 5), 9);  // 8 pixels off: within 2 × 5
    EXPECT_EQ(c.InPoint(POINT{150, 111}, nullptr, 5), 0);
    GSFuncLine g;
    g.setPersType(2);
    g.transExpress(nullptr, "y=0,0<x<2", GVector3(100, 100, 0), 50, 50);
    EXPECT_EQ(g.InPoint(POINT{150, 108}, nullptr, 5), 0);  // the graph takes the tolerance as it is
    EXPECT_NEAR(c.getSelfCenter3().x, 150, 1e-3f);
    GVector2 lo(1e9f, 1e9f), hi(-1e9f, -1e9f);
    c.getCenter2(lo, hi);  // kept: the mean of the points plus the origin
    EXPECT_NEAR(lo.x, 250, 1e-3f);
    GVector3 lo3(1e9f, 1e9f, 1e9f), hi3(-1e9f, -1e9f, -1e9f);
    c.getCenter3(lo3, hi3);
    EXPECT_NEAR(lo3.x, 100, 1e-3f);
    EXPECT_NEAR(hi3.x, 200, 1e-3f);
    EXPECT_TRUE(c.IntersectRect(RECT{140, 90, 160, 110}));
}

using CurveDrawing = figtest::BoardGlTest;

TEST_F(CurveDrawing, OneStripAgainInGreenAndRed) {
    GSFuncLine g;
    g.setPersType(2);
    g.transExpress(nullptr, "y=x,0<x<1", GVector3(100, 100, 0), 50, 50);
    EXPECT_EQ(figtest::feedbackOf([&] { g.render(); }).lines, 20);
    g.setSnake(true);
    g.setSelected(true);
    EXPECT_EQ(figtest::feedbackOf([&] { g.render(); }).lines, 60);
    setScallPosition(GVector2(10, 20));
    const figtest::Feedback moved = figtest::feedbackOf([&] { g.renderSelf(); });
    setScallPosition(GVector2(0, 0));
    EXPECT_NEAR(moved.vertices[0].x, 90.375f, 0.01f);
    g.setShow(false);
    EXPECT_EQ(figtest::feedbackOf([&] { g.render(); }).lines, 0);
}

// The drawn pieces on the canvas: lines that do not start where the one before ended begin a piece.
int piecesOf(const figtest::Feedback& drawn) {
    int pieces = 0;
    for (size_t i = 0; i + 1 < drawn.vertices.size(); i += 2)
        pieces += i == 0 || drawn.vertices[i].x != drawn.vertices[i - 1].x || drawn.vertices[i].y != drawn.vertices[i - 1].y;
    return pieces;
}

// A graph breaks where its function is not defined and where it jumps across a pole; a continuous one
// stays one piece. 30 pixels a unit about (400, 300) on the 800 x 600 canvas, x from −10 to 10 (all of it
// across the canvas, y from −10 to 10 on it); the pieces counted from the poles and domains worked by hand.
TEST_F(CurveDrawing, PolesAndUndefinedValuesBreakTheCurve) {
    struct {
        const char* text;
        int pieces;
    } cases[] = {
        {"y=1/x", 2},        {"y=1/(x-1)", 2},      {"y=tan(x)", 7},  // poles at ±π/2, ±3π/2, ±5π/2
        {"y=-1/x^2+1/x", 2}, {"y=sqrt(x)", 1},      {"y=sqrt(4-x^2)", 1}, {"y=ln(x)", 1},
        {"y=x^3", 1},        {"y=sin(x)", 1},       {"y=-x^2+4", 1},  {"y=1/(x^2+1)", 1},
        {"y=20x", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        GSFuncLine g;
        g.setPersType(2);
        g.transExpress(nullptr, c.text, GVector3(400, 300, 0), 30, 30);
        const figtest::Feedback drawn = figtest::feedbackOf([&] { g.renderSelf(); });
        EXPECT_EQ(piecesOf(drawn), c.pieces);
        for (size_t i = 0; i + 1 < drawn.vertices.size(); i += 2)
            EXPECT_LT(std::fabs(drawn.vertices[i].y - drawn.vertices[i + 1].y), 599.0f)
                << "a line across the whole canvas at x = " << drawn.vertices[i].x;
    }
    // The joining line is not there to be hit either: nothing of 1/x passes near the origin.
    GSFuncLine g;
    g.setPersType(2);
    g.transExpress(nullptr, "y=1/x", GVector3(400, 300, 0), 30, 30);
    EXPECT_EQ(g.InPoint(POINT{400, 300}, nullptr, 5), 0);
    EXPECT_EQ(g.InPoint(POINT{430, 270}, nullptr, 5), 9);  // (1, 1) on the curve
    // Nor are the samples where √x is not defined: a click far left of the curve hits nothing.
    g.transExpress(nullptr, "y=sqrt(x)", GVector3(400, 300, 0), 30, 30);
    EXPECT_EQ(g.InPoint(POINT{200, 100}, nullptr, 5), 0);
    EXPECT_EQ(g.InPoint(POINT{520, 240}, nullptr, 5), 9);  // (4, 2)
}

}  // namespace
