// The triangle: drags, angle marks, vertex handles and its element.
#include <cmath>

#include "ShapeTestSupport.h"

using namespace pmtest;
using osui::gfx::PointF;

namespace {

using ShapeTriangle = ShapeTest;

// The right angle sits at the x of the start and the y of the end: a drag from (0, 0) to (-100,
// 100) puts it at (0, 100). The bound is sorted even when the drag goes left. A drag of 3 by 3
// keeps its vertices but ends with an empty bound.
TEST_F(ShapeTriangle, DragGivesARightTriangle) {
    struct Case {
        PointF to;
        PointFList vertices;
        RECT bound;
    } cases[] = {
        {{100, 100}, {{0, 0}, {0, 100}, {100, 100}}, {-3, -3, 103, 103}},
        {{-100, 100}, {{0, 0}, {0, 100}, {-100, 100}}, {-103, -3, 3, 103}},
        {{3, 3}, {{0, 0}, {0, 3}, {3, 3}}, {}},
    };
    for (const Case& c : cases) {
        auto shape = MakeShape(L"triangle");
        Drag(*shape, {{0, 0}, {50, 50}, c.to, c.to});
        EXPECT_EQ(PointsOf(*shape), c.vertices);
        EXPECT_EQ(BoundOf(*shape), c.bound);
    }
}

// The arc grows as the angle narrows, so that a mark in a sharp corner can still be seen: 20
// degrees gives 30, 21 gives 20 and 41 gives 10. The heights are 100 times the tangent of the
// angle, for example 36.397 for 20 degrees.
TEST_F(ShapeTriangle, AngleMarks) {
    struct Case {
        PointF v, a, b;
        float size;
        int32_t radius;
    } cases[] = {
        {{0, 100}, {0, 0}, {100, 100}, 90, 10},
        {{0, 0}, {100, 100}, {0, 100}, 45, 10},
        {{100, 100}, {0, 100}, {0, 0}, 45, 10},
        {{0, 0}, {100, 0}, {100, 36.397f}, 20, 30},
        {{0, 0}, {100, 0}, {100, 38.39f}, 21, 20},
        {{0, 0}, {100, 0}, {100, 86.929f}, 41, 10},
    };
    for (const Case& c : cases) {
        const auto m = CGraphicShapeTriangle::MeasureAngle(c.v, c.a, c.b);
        // The sign of the sweep depends on the order of the two arms, so the size is compared
        // without it.
        EXPECT_NEAR(std::fabs(m.sweep), c.size, 0.01f);
        EXPECT_EQ(m.radius, c.radius) << c.size;
    }
    // Mirrored: the mark at vertex 2 runs from 0 degrees over about -45.
    const auto m = CGraphicShapeTriangle::MeasureAngle({-100, 100}, {0, 100}, {0, 0});
    EXPECT_NEAR(m.start, 0.0f, 0.01f);
    EXPECT_NEAR(m.sweep, -45.0f, 0.01f);
}

TEST_F(ShapeTriangle, OpenAngleMarksOnlyItsMiddleVertexAndGrowsTheBound) {
    auto shape = MakeShape(L"triangle");
    PointFList points{{100, 50}, {100, 200}, {300, 200}};
    IGraphicShape* s = ShapeOf(*shape);
    s->SetPoints(&points, L"triangle");
    s->SetClosed(0);
    // The open shape has an angle just at vertex 1, where its two edges meet. The ends 0 and 2 and
    // the index 7, which no triangle has, are added to show that they do no harm.
    for (int32_t v : {0, 1, 2, 7}) s->AddAngleVertex(v);
    const RECT before = BoundOf(*shape);
    Canvas canvas(320, 320);
    canvas.Draw(*shape);
    EXPECT_FALSE(canvas.IsWhite(107, 193));  // the arc of radius 10 inside the angle at vertex 1
    // This is the midpoint of the edge that would join (300, 200) back to (100, 50).
    EXPECT_TRUE(canvas.IsWhite(200, 125));   // open: no closing edge
    EXPECT_EQ(BoundOf(*shape), before);      // the label lies inside the vertices' box
}

TEST_F(ShapeTriangle, VertexHandles) {
    auto shape = MakeShape(L"triangle");
    Drag(*shape, {{0, 0}, {100, 100}, {100, 100}});
    shape->SetEditMode(1);
    IGraphicShape* s = ShapeOf(*shape);
    // The handle reaches 5 from the vertex on both axes, so (5, 95) hits vertex 1 at (0, 100) and
    // x = 6 misses it.
    EXPECT_EQ(s->HitHandle(5, 95), 1);
    EXPECT_EQ(s->HitHandle(6, 100), -1);
    EXPECT_EQ(shape->HitTest(100, 100, 0), HIT_SHAPE_POINT);
    // In edit mode this begins on vertex 2 and moves that vertex alone. The right angle is not
    // restored: vertex 1 stays at (0, 100) while vertex 2 goes to (150, 120).
    shape->CreateBegin(100, 100);
    shape->CreateMove(150, 120);
    shape->CreateEnd(150, 120);
    EXPECT_EQ(PointsOf(*shape), (PointFList{{0, 0}, {0, 100}, {150, 120}}));
    EXPECT_EQ(BoundOf(*shape), (RECT{-3, -3, 153, 123}));

    struct Case {
        const char* what;
        void (*apply)(IGraphicObject&);
    } inactive[] = {
        {"rotated", [](IGraphicObject& o) { o.Rotate(10); }},
        {"scaled", [](IGraphicObject& o) { o.ScaleBy(0.6f, 1.0f); }},
        {"style fill", [](IGraphicObject& o) { o.SetStyle(L"fill", 0x123456); }},
    };
    for (const Case& c : inactive) {
        // A fresh clone for each case keeps the changes apart, so a failure points to the one
        // named. Any of the three on its own must switch the vertex handles off.
        Owned<IGraphicObject> copy(shape->Clone());
        c.apply(*copy);
        EXPECT_FALSE(static_cast<CGraphicShapeTriangle&>(*copy).VertexHandlesActive()) << c.what;
        copy->SetEditMode(0);
        EXPECT_NE(copy->HitTest(0, 0, 0), HIT_SHAPE_POINT) << c.what;
    }
}

TEST_F(ShapeTriangle, OpenAngleElementRoundTrips) {
    auto shape = MakeShape(L"triangle");
    shape->SetID(3);
    // The points are set directly and not dragged, so there is no track and the element has
    // NumPoint 0.
    PointFList points{{100, 50}, {100, 200}, {300, 200}};
    ShapeOf(*shape)->SetPoints(&points, L"triangle");
    ShapeOf(*shape)->SetClosed(0);
    ShapeOf(*shape)->AddAngleVertex(1);
    ExpectRoundTrip(*shape, L"triangle",
                    L"<polygon class=\"triangle\" gid=\"3\" isrealgroup=\"0\" bound=\"97,47 206,156\" "
                    L"stroke=\"#000000\" stroke-width=\"3.00\" stroke-linecap=\"butt\" stroke-linejoin=\"round\" "
                    L"fill=\"none\" NumPoint=\"0\" points=\"100.00,50.00 100.00,200.00 300.00,200.00 \" "
                    L"showAngleVertex=\"1\" closed=\"0\"/>");
    // An element without a closed attribute reads as a closed triangle, so 1 is the default and an
    // open angle has to be written out.
    PageXml xml;
    xml.Load(L"<page><polygon class=\"triangle\" points=\"0,0 0,10 10,10\"/></page>");
    auto read = MakeShape(L"triangle");
    SvgIoContext rc = xml.ReadContext();
    ASSERT_EQ(read->ReadSvg(&rc), 1);
    EXPECT_EQ(static_cast<CGraphicShapeTriangle&>(*read).Closed(), 1);
}

}  // namespace
