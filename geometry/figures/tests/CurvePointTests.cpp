// Points on graphs and space curves: following the curve and its parameters, dragging with clamping,
// the catch distance, the read-out in the host system (guide lines, the coordinate text, the scroll
// offset), and a point without host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Analytic.h"
#include "GlFeedback.h"
#include "GlWindow.h"

namespace {

using figtest::System;

// Registers its own vector with GGLFont for as long as it lives. The destructor unregisters it, so
// a later print cannot write into a vector that is gone.
struct PrintLog {
    std::vector<GGLFont::PrintRecord> records;
    PrintLog() { GGLFont::setPrintLog(&records); }
    ~PrintLog() { GGLFont::setPrintLog(nullptr); }
};

TEST(FuncPoint, FollowsTheGraphAndReadsOutInTheSystemsUnits) {
    figtest::ParamKind kind;
    System s;
    figtest::TestParam* a = s.param("a", 1);
    GSFuncLine* g = s.graph("y=a*x,-1<x<1");
    // At 0.75 of the range -1 to 1 the point has x = 0.5 and, with a = 1, y = 0.5. A unit is 50
    // pixels about the origin (400, 300) and y grows downwards, so it stands at (425, 275). With a
    // = 3, y is 1.5 and the pixel row 300 - 75 = 225.
    auto* p = s.pointOn<GSFuncPoint>(g, 0.75f);
    EXPECT_EQ(p->getHost(), s.mesh);
    EXPECT_FLOAT_EQ(p->getCoord3().x, 425);
    EXPECT_FLOAT_EQ(p->getCoord3().y, 275);
    EXPECT_EQ(p->coordText(), "(0.50,0.50)");
    a->set(3);
    s.page.refresh();
    EXPECT_EQ(p->coordText(), "(0.50,1.50)");
    EXPECT_FLOAT_EQ(p->getCoord2().y, 225);
}

TEST(XyzPoint, FollowsTheSpaceCurveWhenItsParameterChanges) {
    figtest::ParamKind kind;
    System s;
    figtest::TestParam* a = s.param("a", 2);
    GSParamXYZLine* c = s.spaceCurve("t", "a*t", "0", "0", "2");
    // Half of the range 0 to 2 is t = 1, so the point is (1, a): (1, 2) first and (1, 3) once a is
    // 3, which is 150 pixels above the origin.
    auto* p = s.pointOn<GSxyzPoint>(c, 0.5f);
    EXPECT_EQ(p->coordText(), "(1.00,2.00)");
    a->set(3);
    s.page.refresh();
    EXPECT_EQ(p->coordText(), "(1.00,3.00)");
    EXPECT_FLOAT_EQ(p->getCoord3().y, 300 - 150);
}

TEST(FuncPoint, DraggedByThePointersXAndClampedToTheRange) {
    System s;
    GSFuncLine* g = s.graph("y=x*x,-1<x<1");
    auto* p = s.pointOn<GSFuncPoint>(g, 0.5f);
    struct {
        float dx, t;
    } drags[] = {{25, 0.75f}, {1000, 1}, {-5000, 0}, {50, 0.5f}};
    for (const auto& d : drags) {
        // A change clears this flag, so it is set again before each drag.
        p->setEnableChanged(true);
        p->change(GVector2(d.dx, 40), 9);
        EXPECT_FLOAT_EQ(p->getStartDist(), d.t) << d.dx;
        EXPECT_FALSE(p->getEnableChanged());
    }
    p->setEnableChanged(true);
    p->change(GVector2(25, 0), 3);  // not the whole figure
    EXPECT_FLOAT_EQ(p->getStartDist(), 0.5f);
    // A graph with an empty range gives no place: the point stays.
    GSFuncLine flat;
    auto* q = s.pointOn<GSFuncPoint>(&flat, 0.25f);
    q->setEnableChanged(true);
    q->change(GVector2(30, 0), 9);
    EXPECT_FLOAT_EQ(q->getStartDist(), 0.25f);
    // The curve is a local that dies before the system holding the point, so the link is undone
    // from both sides first.
    flat.deleteRelatingShape(q);
    q->deleteParentRelating(&flat);
}

TEST(FuncPoint, RolesAndACurveThatGoes) {
    System s;
    GSFuncLine* g = s.graph("y=x,0<x<1");
    GSFuncPoint p;
    p.setParentLine(s.x);  // an axis is no graph
    EXPECT_EQ(p.getFuncLine(), nullptr);
    auto* q = s.pointOn<GSFuncPoint>(g, 0.5f);
    s.page.document.deleteShape(g);
    q->reCalculate();
    EXPECT_FALSE(q->getIntersectShow());
    // Without its curve the point has nothing to follow; these calls carry no expectation and only
    // have to return.
    q->setEnableChanged(true);
    q->changeXYZ(GVector3(1, 1, 1));
    q->change(GVector2(3, 3), 9);
}

TEST(XyzPoint, DraggedOnlyWithinTheCatchDistance) {
    System s;
    GSParamXYZLine* c = s.spaceCurve("t", "0", "0", "0", "2");
    auto* p = s.pointOn<GSxyzPoint>(c, 0.25f);
    EXPECT_FLOAT_EQ(p->getCoord3().x, 425);
    p->setEnableChanged(true);
    // The curve lies on the x axis from pixel 400 to 500, so the nearest place to x = 475 is 0.75.
    p->changeTo(GVector2(475, 315), 9);  // 15 pixels off the curve
    EXPECT_NEAR(p->getStartDist(), 0.75f, 0.02f);
    EXPECT_FALSE(p->getEnableChanged());
    p->setEnableChanged(true);
    p->changeTo(GVector2(450, 325), 9);  // 25 pixels off: stays
    EXPECT_NEAR(p->getStartDist(), 0.75f, 0.02f);
    // A position set out of range is brought back to the end by a drag of no length.
    p->setStartDist(3);
    p->change(GVector2(0, 0), 9);
    EXPECT_FLOAT_EQ(p->getStartDist(), 1);
    // With a scroll of 100, window x = 325 stands for 425 on the page, a quarter along the curve.
    setScallPosition(GVector2(100, 0));
    p->setEnableChanged(true);
    p->changeTo(GVector2(325, 300), 9);  // window position: the scroll is added back
    setScallPosition(GVector2(0, 0));
    EXPECT_NEAR(p->getStartDist(), 0.25f, 0.02f);
}

using CurvePointDrawing = figtest::BoardGlTest;

TEST_F(CurvePointDrawing, GuideLinesAndTextOnlyWithAHostOrigin) {
    System s;
    GSFuncLine* g = s.graph("y=x,-1<x<1");
    auto* p = s.pointOn<GSFuncPoint>(g, 0.75f);
    // Built by hand outside the page: it shares the graph and the position of the other point but
    // has no host, so the two renderings differ only by the read-out.
    GSFuncPoint lone;
    lone.setPersType(2);
    lone.setParentLine(g);
    lone.setStartDist(0.75f);
    lone.reCalculate();
    PrintLog log;
    const figtest::Feedback alone = figtest::feedbackOf([&] { lone.render(); });
    EXPECT_TRUE(log.records.empty());
    const figtest::Feedback withHost = figtest::feedbackOf([&] { p->render(); });
    EXPECT_EQ(withHost.lines, alone.lines + 2);
    ASSERT_EQ(log.records.size(), 1u);
    EXPECT_EQ(log.records[0].text, "(0.50,0.50)");
    EXPECT_NEAR(log.records[0].x, 425.375f, 0.01f);
    // Scrolled: the read-out moves with the point.
    setScallPosition(GVector2(10, 20));
    log.records.clear();
    const figtest::Feedback scrolled = figtest::feedbackOf([&] { p->render(); });
    // The scroll is shared by all tests, so it is reset before the assertion below can leave this
    // one early.
    setScallPosition(GVector2(0, 0));
    ASSERT_EQ(log.records.size(), 1u);
    EXPECT_NEAR(log.records[0].x, 415.375f, 0.01f);
    // The row is counted from the bottom of the 600 pixel window: 275 less the scroll of 20, plus
    // the same 0.375 as in x.
    EXPECT_NEAR(log.records[0].y, 600 - (255.375f), 0.01f);
    ASSERT_EQ(scrolled.vertices.size(), withHost.vertices.size());
    const size_t last = scrolled.vertices.size() - 1;
    EXPECT_NEAR(scrolled.vertices[last].x, withHost.vertices[last].x - 10, 0.01f);
    EXPECT_NEAR(scrolled.vertices[last].y, withHost.vertices[last].y + 20, 0.01f);
    // Switching these off removes one of the two guide lines and the text.
    p->setShowPalX(0);
    p->setShowCoord(0);
    log.records.clear();
    EXPECT_EQ(figtest::feedbackOf([&] { p->render(); }).lines, alone.lines + 1);
    EXPECT_TRUE(log.records.empty());
    // The graph outlives this local point and must not go on listing it.
    g->deleteRelatingShape(&lone);
}

}  // namespace
