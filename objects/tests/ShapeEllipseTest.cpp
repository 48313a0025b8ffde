// The ellipse, the circle and the smart circle.
#include "ShapeTestSupport.h"

using namespace pmtest;
using osui::gfx::PointF;

namespace {

using ShapeEllipse = ShapeTest;

// A stroke 3 wide puts the finished bound 3 outside the drag box on each side, so 100 to 200
// becomes 97 to 203. The element takes its numbers from that bound: "bound" is left, top, width
// and height, cx is (97 + 203) / 2 = 150 and rx is 106 / 2 = 53.
TEST_F(ShapeEllipse, EllipseBoundElementAndReadBack) {
    auto shape = MakeShape(L"ellipse");
    shape->SetID(2);
    Drag(*shape, {{100, 100}, {200, 160}, {200, 160}});
    EXPECT_EQ(BoundOf(*shape), (RECT{97, 97, 203, 163}));
    ExpectRoundTrip(*shape, L"ellipse",
                    L"<ellipse class=\"ellipse\" gid=\"2\" isrealgroup=\"0\" bound=\"97,97 106,66\" "
                    L"stroke=\"#000000\" stroke-width=\"3.00\" stroke-linecap=\"butt\" stroke-linejoin=\"round\" "
                    L"fill=\"none\" NumPoint=\"1\" Point0.x=\"200.00\" Point0.y=\"160.00\" cx=\"150\" cy=\"130\" "
                    L"rx=\"53\" ry=\"33\"/>");
    PageXml xml;
    shape->WriteSvg(&xml.context);
    auto read = MakeShape(L"ellipse");
    SvgIoContext rc = xml.ReadContext();
    read->ReadSvg(&rc);
    // Reading must take the 3 units off again. Points that came back at 97 and 203 would make the
    // shape grow with each save and load.
    EXPECT_EQ(PointsOf(*read), (PointFList{{100, 100}, {200, 160}}));
}

// The drag runs along a diameter. From (100, 100) to (160, 180) is 100 long, so the centre is
// (130, 140) and the radius 50; with the margin of 3 the bound is 130 - 53 = 77 to 183 across and
// 140 - 53 = 87 to 193 down.
TEST_F(ShapeEllipse, CircleGeometryAndElement) {
    auto shape = MakeShape(L"circle");
    shape->SetPageRect(0, 0, 800, 600);
    shape->SetID(2);
    Drag(*shape, {{100, 100}, {160, 180}, {160, 180}});
    EXPECT_EQ(BoundOf(*shape), (RECT{77, 87, 183, 193}));
    ExpectRoundTrip(*shape, L"circle",
                    L"<ellipse class=\"circle\" gid=\"2\" isrealgroup=\"0\" bound=\"77,87 106,106\" "
                    L"stroke=\"#000000\" stroke-width=\"3.00\" stroke-linecap=\"butt\" stroke-linejoin=\"round\" "
                    L"fill=\"none\" NumPoint=\"1\" Point0.x=\"160.00\" Point0.y=\"180.00\" cx=\"130\" cy=\"140\" "
                    L"rx=\"38.48\" ry=\"38.48\" leftcx=\"100.00\" leftcy=\"100.00\" rightcx=\"160.00\" "
                    L"rightcy=\"180.00\"/>");
}

TEST_F(ShapeEllipse, CircleStaysOnThePage) {
    auto shape = MakeShape(L"circle");
    // The page rectangle has to be set before the drag, because moves are checked against it.
    shape->SetPageRect(0, 0, 800, 600);
    shape->CreateBegin(700, 300);
    shape->CreateMove(750, 300);
    EXPECT_EQ(PointsOf(*shape)[1], (PointF{750, 300}));
    // This circle would have its centre at 800 and a radius of 100, so it would run to x = 900 on
    // a page 800 wide. The control point therefore keeps its last fitting value, 750.
    shape->CreateMove(900, 300);
    EXPECT_EQ(PointsOf(*shape)[1], (PointF{750, 300}));
    RECT r{};
    shape->GetCreateRect(&r);
    // The refused position still counts for the creation rectangle and for the track, which both
    // follow the pointer and not the accepted circle.
    EXPECT_GE(r.right, 900);
    auto& circle = static_cast<CGraphicShape&>(*shape);
    EXPECT_EQ(circle.TrackPoints().back(), (PointF{900, 300}));
}

TEST_F(ShapeEllipse, TinyShapesEndWithEmptyBounds) {
    for (const wchar_t* type : {L"ellipse", L"circle", L"smart-circle"}) {
        auto shape = MakeShape(type);
        shape->SetPageRect(0, 0, 800, 600);
        // A drag of 2 by 2 still goes through begin, move and end. The empty bound is how the
        // finished shape shows that it was too small.
        Drag(*shape, {{100, 100}, {102, 102}, {102, 102}});
        EXPECT_EQ(BoundOf(*shape), (RECT{})) << type;
    }
}

TEST_F(ShapeEllipse, SmartCircleRecordsNoTrackAndIsInscribedWithoutClip) {
    auto shape = MakeShape(L"smart-circle");
    // The page reaches well below zero, so a drag that starts at the origin does not begin on a
    // page edge.
    shape->SetPageRect(-1000, -1000, 1000, 1000);
    ShapeOf(*shape)->SetFill(1, 0xFFFF0000u);
    tagShapeStyle style{};
    ShapeOf(*shape)->GetShapeStyle(&style);
    style.strokeColour = 0xFF0000FFu;
    ShapeOf(*shape)->SetShapeStyle(&style);
    Drag(*shape, {{0, 0}, {200, 100}, {200, 100}});
    EXPECT_TRUE(static_cast<CGraphicShape&>(*shape).TrackPoints().empty());
    Canvas canvas(220, 220);
    // The drag box is 200 by 100, so the circle is sized by the shorter side and centred across
    // the longer one, which is why it starts at x = 50. A red fill is switched on above, so the
    // white centre at (99, 49) shows that it is ignored.
    canvas.Draw(*shape);
    // The ellipse at (50, 0) of 98 by 98: outline at x = 50 and x = 148 on its middle row.
    EXPECT_TRUE(canvas.IsInk(50, 49, 0x0000FF));
    EXPECT_TRUE(canvas.IsInk(148, 49, 0x0000FF));
    EXPECT_TRUE(canvas.IsWhite(99, 49));  // never filled
    EXPECT_TRUE(canvas.IsWhite(30, 49));
}

TEST_F(ShapeEllipse, FilledEllipseInsideItsStroke) {
    auto shape = MakeShape(L"ellipse");
    tagShapeStyle style{10.0f, 0xFF000000u, 2, 2, 0, 0, 0, 0xFF000000u, 0xFF000000u};
    ShapeOf(*shape)->SetShapeStyle(&style);
    ShapeOf(*shape)->SetFill(1, 0xFF00FF00u);
    Drag(*shape, {{20, 20}, {180, 180}, {180, 180}});
    Canvas canvas;
    canvas.Draw(*shape);
    EXPECT_TRUE(canvas.IsInk(100, 100, 0x00FF00));
    // The outline is centred on the drag box: 10 wide at y = 20, it covers about 15 to 25, which
    // leaves y = 10 white.
    EXPECT_TRUE(canvas.IsInk(100, 20, 0x000000));
    EXPECT_TRUE(canvas.IsWhite(100, 10));
}

TEST_F(ShapeEllipse, SmartCloneHasNoTrack) {
    auto shape = MakeShape(L"ellipse");
    Drag(*shape, {{0, 0}, {50, 50}, {50, 50}});
    Owned<IGraphicObject> clone(shape->Clone());
    // One move gives one track point; the start of the drag is not in the track. The smart circle
    // has no track to copy, so its clone is compared by control points.
    EXPECT_EQ(static_cast<CGraphicShape&>(*clone).TrackPoints().size(), 1u);
    auto smart = MakeShape(L"smart-circle");
    smart->SetPageRect(0, 0, 800, 600);
    Drag(*smart, {{10, 10}, {50, 50}, {50, 50}});
    Owned<IGraphicObject> smartClone(smart->Clone());
    EXPECT_EQ(PointsOf(*smartClone), PointsOf(*smart));
}

}  // namespace
