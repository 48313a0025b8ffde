// The rectangle, diamond, parallelogram, trapezium and hexagon.
#include "ShapeTestSupport.h"

using namespace pmtest;
using osui::gfx::PointF;

namespace {

using ShapePolygon = ShapeTest;

// Derived points are cut to whole numbers, but the middle height of the hexagon is not. The
// diamond from 10 to 111 has its middle at 60.5, stored as 60; the hexagon 102 by 51 has 25.5 cut
// to 25 and 76.5 cut to 76, yet keeps 25.5 as its middle y. The trapezium gives the same vertices
// for a drag in either direction, while the parallelogram starts from the point where the drag
// began.
TEST_F(ShapePolygon, DragsGiveTheVertices) {
    struct Case {
        const wchar_t* type;
        PointF from, to;
        PointFList vertices;
    } cases[] = {
        {L"diamond", {10, 20}, {111, 81}, {{60, 20}, {111, 50}, {60, 81}, {10, 50}}},
        {L"hexagon", {0, 0}, {100, 50}, {{25, 0}, {75, 0}, {100, 25}, {75, 50}, {25, 50}, {0, 25}}},
        {L"hexagon", {0, 0}, {102, 51}, {{25, 0}, {76, 0}, {102, 25.5f}, {76, 51}, {25, 51}, {0, 25.5f}}},
        {L"trapezia", {100, 100}, {0, 0}, {{0, 0}, {50, 0}, {100, 100}, {0, 100}}},
        {L"trapezia", {0, 0}, {100, 100}, {{0, 0}, {50, 0}, {100, 100}, {0, 100}}},
        {L"parallelogram", {0, 0}, {100, 50}, {{0, 0}, {50, 0}, {100, 50}, {50, 50}}},
        {L"parallelogram", {100, 0}, {0, 50}, {{100, 0}, {50, 0}, {0, 50}, {50, 50}}},
        {L"rectangle", {10, 20}, {110, 80}, {{10, 20}, {110, 80}}},
    };
    for (const Case& c : cases) {
        auto shape = MakeShape(c.type);
        // The detour over (50, 50) must leave no trace: the vertices depend on the start and the
        // last position.
        Drag(*shape, {c.from, {50, 50}, c.to, c.to});
        EXPECT_EQ(PointsOf(*shape), c.vertices) << c.type;
    }
}

TEST_F(ShapePolygon, BoundDuringAndAfterTheDrag) {
    auto shape = MakeShape(L"diamond");
    shape->CreateBegin(10, 20);
    shape->CreateMove(111, 81);
    // The stroke margin is added by CreateEnd, so the bound before and after that call differs by
    // 3 on each side.
    EXPECT_EQ(BoundOf(*shape), (RECT{10, 20, 111, 81}));  // the bare drag box
    shape->CreateEnd(111, 81);
    EXPECT_EQ(BoundOf(*shape), (RECT{7, 17, 114, 84}));
    auto tiny = MakeShape(L"hexagon");
    Drag(*tiny, {{10, 10}, {12, 13}, {12, 13}});
    EXPECT_EQ(BoundOf(*tiny), (RECT{}));
}

// BuildVertices works from a start and an end as they are given, without sorting them. The drag
// from (100, 100) to (0, 0) therefore gives a mirrored trapezium here, although the stored
// vertices of the same drag above are not mirrored.
TEST_F(ShapePolygon, ReplayVerticesOfADragBox) {
    struct Case {
        const wchar_t* type;
        PointFList vertices;
    } cases[] = {
        {L"trapezia", {{100, 100}, {50, 100}, {0, 0}, {100, 0}}},  // dragged up-left: mirrored
        {L"parallelogram", {{100, 100}, {50, 100}, {0, 0}, {50, 0}}},
        {L"diamond", {{50, 100}, {0, 50}, {50, 0}, {100, 50}}},
    };
    for (const Case& c : cases) {
        auto shape = MakeShape(c.type);
        // The function writes through a bare pointer and is told no count, so the list must
        // already have its full size. Four is right for these kinds; a hexagon would need six.
        PointFList out(4);
        static_cast<CGraphicShape&>(*shape).BuildVertices(out.data(), 100, 100, 0, 0);
        EXPECT_EQ(out, c.vertices) << c.type;
    }
}

TEST_F(ShapePolygon, RectangleElementRoundTrips) {
    auto shape = MakeShape(L"rectangle");
    shape->SetID(5);
    // The shape holds two corners. The element spells out the four corners and repeats the first
    // to close the outline, which makes five points.
    Drag(*shape, {{10, 20}, {110, 80}, {110, 80}});
    ExpectRoundTrip(*shape, L"rectangle",
                    L"<polygon class=\"rectangle\" gid=\"5\" isrealgroup=\"0\" bound=\"7,17 106,66\" "
                    L"stroke=\"#000000\" stroke-width=\"3.00\" stroke-linecap=\"butt\" stroke-linejoin=\"round\" "
                    L"fill=\"none\" NumPoint=\"1\" Point0.x=\"110.00\" Point0.y=\"80.00\" "
                    L"points=\"10.00,20.00 110.00,20.00 110.00,80.00 10.00,80.00 10.00,20.00 \"/>");
}

// A missing attribute is accepted and leaves the rectangle without corners. Four points are
// refused with 0 and also leave none, so a failed read does not give half a shape. Five points are
// reduced to the two corners that the shape stores.
TEST_F(ShapePolygon, RectangleReadNeedsFivePoints) {
    struct Case {
        const wchar_t* points;
        int32_t result;
        size_t corners;
    } cases[] = {
        {nullptr, 1, 0},
        {L"1,2 3,4 5,6 7,8", 0, 0},
        {L"1,2 3,2 3,4 1,4 1,2", 1, 2},
    };
    for (const Case& c : cases) {
        PageXml xml;
        std::wstring e = L"<page><polygon class=\"rectangle\"";
        if (c.points) e += std::wstring(L" points=\"") + c.points + L"\"";
        xml.Load(e + L"/></page>");
        auto shape = MakeShape(L"rectangle");
        SvgIoContext rc = xml.ReadContext();
        EXPECT_EQ(shape->ReadSvg(&rc), c.result);
        EXPECT_EQ(PointsOf(*shape).size(), c.corners);
    }
}

TEST_F(ShapePolygon, EveryVertexKindRoundTrips) {
    // The kinds share this text because they are dragged over the same box, 10 to 111 by 20 to 81;
    // with the margin of 3 that is 7,17 and a size of 107 by 67. The text ends inside the points
    // attribute, which the loop completes.
    const std::wstring common =
        L"isrealgroup=\"0\" bound=\"7,17 107,67\" stroke=\"#000000\" stroke-width=\"3.00\" "
        L"stroke-linecap=\"butt\" stroke-linejoin=\"round\" fill=\"#00ff00\" NumPoint=\"1\" "
        L"Point0.x=\"111.00\" Point0.y=\"81.00\" points=\"";
    struct Case {
        const wchar_t* type;
        const wchar_t* points;
        const wchar_t* bound;
    } cases[] = {
        {L"diamond", L"60.00,20.00 111.00,50.00 60.00,81.00 10.00,50.00 ", L"7,17 107,67"},
        {L"parallelogram", L"10.00,20.00 60.00,20.00 111.00,81.00 60.00,81.00 ", L"7,17 107,67"},
        {L"trapezia", L"10.00,20.00 60.00,20.00 111.00,81.00 10.00,81.00 ", L"7,17 107,67"},
        {L"hexagon", L"35.00,20.00 85.00,20.00 111.00,50.50 85.00,81.00 35.00,81.00 10.00,50.50 ",
         L"7,17 107,67"},
    };
    for (const Case& c : cases) {
        auto shape = MakeShape(c.type);
        shape->SetID(1);
        // The colour is set with its alpha byte, but the element holds just red, green and blue,
        // so 0xFF00FF00 is written as #00ff00.
        ShapeOf(*shape)->SetFill(1, 0xFF00FF00u);
        Drag(*shape, {{10, 20}, {111, 81}, {111, 81}});
        ExpectRoundTrip(*shape, c.type,
                        std::wstring(L"<polygon class=\"") + c.type + L"\" gid=\"1\" " + common + c.points +
                            L"\"/>");
    }
}

TEST_F(ShapePolygon, FillInsideTheStrokeAndJoins) {
    auto rect = MakeShape(L"rectangle");
    // At 10 wide the stroke covers 35 to 45 around the left edge at x = 40. The samples at 44 and
    // 46 lie on the two sides of its inner edge, and (36, 36) is inked if the corner is square and
    // not cut or rounded.
    tagShapeStyle style{10.0f, 0xFF000000u, 2, 2, 0, 0, 0, 0xFF000000u, 0xFF000000u};
    ShapeOf(*rect)->SetShapeStyle(&style);
    ShapeOf(*rect)->SetFill(1, 0xFF00FF00u);
    Drag(*rect, {{40, 40}, {160, 160}, {160, 160}});
    Canvas canvas;
    canvas.Draw(*rect);
    EXPECT_TRUE(canvas.IsInk(100, 100, 0x00FF00));
    EXPECT_TRUE(canvas.IsInk(46, 100, 0x00FF00));   // fill starts 5 inside the box
    EXPECT_TRUE(canvas.IsInk(44, 100, 0x000000));   // inner half of the stroke
    EXPECT_TRUE(canvas.IsInk(36, 36, 0x000000));    // mitred corner
    auto hex = MakeShape(L"diamond");
    ShapeOf(*hex)->SetShapeStyle(&style);
    Drag(*hex, {{40, 40}, {160, 160}, {160, 160}});
    Canvas round;
    round.Draw(*hex);
    EXPECT_TRUE(round.IsInk(100, 40, 0x000000));
    // No fill is set on the diamond and the fixture has switched the default fill off, so its
    // centre stays white.
    EXPECT_TRUE(round.IsWhite(100, 100));
}

TEST_F(ShapePolygon, HexagonFillCoversTheInnerStrokeDiamondDoesNot) {
    // The half transparent black stroke makes the order of painting visible. Pure red means that
    // the opaque fill lies on top of the stroke; a darker colour means that the stroke was drawn
    // over it or in its place.
    tagShapeStyle style{10.0f, 0x80000000u, 2, 2, 0, 0, 0, 0xFF000000u, 0xFF000000u};
    for (const wchar_t* type : {L"hexagon", L"diamond"}) {
        auto shape = MakeShape(type);
        ShapeOf(*shape)->SetShapeStyle(&style);
        ShapeOf(*shape)->SetFill(1, 0xFFFF0000u);
        Drag(*shape, {{20, 20}, {180, 180}, {180, 180}});
        Canvas canvas;
        canvas.Draw(*shape);
        // Just inside the left vertex on the middle row: under the stroke's inner half.
        const uint32_t inner = canvas.At(22, 100) & 0x00FFFFFFu;
        EXPECT_EQ(inner == 0xFF0000u, std::wstring(type) == L"hexagon") << type;
    }
}

}  // namespace
