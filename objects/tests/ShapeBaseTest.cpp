// The shape base: bound, points, style properties, clone, zoom and the shape attributes.
#include "ShapeTestSupport.h"

using namespace pmtest;
using osui::gfx::PointF;

namespace {

using ShapeBase = ShapeTest;

// Points are cut to whole numbers towards zero and then widened by a margin that grows with the
// stroke. At width 3 the margin is 3, so 10.7 becomes 10 and then 7; at width 8 it is 6, so 10
// becomes 4. In the last case -10.7 becomes -10 and then -13, where rounding down would give -14.
TEST_F(ShapeBase, BoundHoldsTruncatedPointsWithStrokeMargin) {
    struct Case {
        float width;
        PointFList points;
        RECT bound;
    } cases[] = {
        {3.0f, {{10.7f, 20.2f}, {50.9f, 40.0f}}, {7, 17, 53, 43}},
        {8.0f, {{10, 20}, {50, 40}}, {4, 14, 56, 46}},
        {3.0f, {{-10.7f, 5}, {0, 5}}, {-13, 2, 3, 8}},
    };
    for (const Case& c : cases) {
        CGraphicShapeRectangle shape;
        tagShapeStyle style{};
        // The whole style is read first, so that writing it back changes the width alone.
        shape.GetShapeStyle(&style);
        style.width = c.width;
        shape.SetShapeStyle(&style);
        ASSERT_EQ(shape.SetPoints(&c.points, L"rectangle"), 0);
        EXPECT_EQ(BoundOf(shape), c.bound);
    }
}

// SetPoints answers 0 when it takes the list and 1 when it refuses it. A refused list, whether
// empty or of 17 points, leaves the stored 16 points as they were.
TEST_F(ShapeBase, SetPointsTakesOneToSixteenPoints) {
    CGraphicShapeRectangle shape;
    PointFList sixteen(16, PointF{3, 4}), seventeen(17, PointF{9, 9}), none;
    EXPECT_EQ(shape.SetPoints(&sixteen, L"rectangle"), 0);
    EXPECT_EQ(shape.SetPoints(&seventeen, L"rectangle"), 1);
    EXPECT_EQ(shape.SetPoints(&none, L"rectangle"), 1);
    EXPECT_EQ(shape.ControlPoints(), sixteen);
    PointFList out{{1, 1}};
    shape.GetPoints(&out);
    EXPECT_EQ(out.size(), 17u);  // appended, not cleared
}

TEST_F(ShapeBase, SetPointsWithCircleTypeGivesTheCircleBound) {
    CGraphicShapeRectangle shape;
    PointFList points{{100, 100}, {160, 180}};
    shape.SetPoints(&points, L"circle");
    // The two points are the ends of a diameter. Their distance is 100 and their middle (130,
    // 140), so the circle spans 80 to 180 by 90 to 190, and the stroke margin of 3 comes on top.
    EXPECT_EQ(BoundOf(shape), (RECT{77, 87, 183, 193}));
}

TEST_F(ShapeBase, StyleProperties) {
    CGraphicShapeRectangle shape;
    tagShapeStyle style{3.0f, 0x80FF0000u, 2, 2, 0, 0, 0, 0xFF000000u, 0xFF000000u};
    shape.SetShapeStyle(&style);
    // The colour equals the present one apart from its alpha, so nothing changes and the answer is
    // kNoStyleValue. A real change, as below, answers the old value and keeps the alpha of 0x80.
    EXPECT_EQ(shape.SetStyle(L"stroke", 0x00FF0000), kNoStyleValue);
    EXPECT_EQ(uint32_t(shape.GetStyle(L"stroke")), 0x80FF0000u);
    EXPECT_EQ(uint32_t(shape.SetStyle(L"stroke", 0x0000FF00)), 0x80FF0000u);
    EXPECT_EQ(uint32_t(shape.GetStyle(L"stroke")), 0x8000FF00u);

    EXPECT_EQ(shape.GetStyle(L"fill"), kNoStyleValue);
    // The fill was off, so there is no old colour and the answer is 0. The new colour takes over
    // the alpha of the stroke, 0x80.
    EXPECT_EQ(shape.SetStyle(L"fill", 0x00123456), 0);
    EXPECT_EQ(uint32_t(shape.GetStyle(L"fill")), 0x80123456u);
    // Opacity also reaches the fill: its alpha goes from 0x80 to 0x40 while its colour stays.
    EXPECT_EQ(shape.SetStyle(L"opacity", 0x40), 0x80);
    EXPECT_EQ(uint32_t(shape.GetStyle(L"fill")), 0x40123456u);
    // A fill value of 0 turns the fill off, and afterwards GetStyle reports that there is none.
    EXPECT_EQ(uint32_t(shape.SetStyle(L"fill", 0)), 0x40123456u);
    EXPECT_EQ(shape.GetStyle(L"fill"), kNoStyleValue);

    EXPECT_EQ(shape.SetStyle(L"stroke-width", 8), 3);
    EXPECT_EQ(shape.GetStyle(L"stroke-width"), 8);
    EXPECT_EQ(shape.SetStyle(L"stroke-dasharray", 2), 0);
    EXPECT_EQ(shape.GetStyle(L"stroke-dasharray"), 2);
    EXPECT_EQ(shape.SetStyle(L"marker-end", 20), kNoStyleValue);
    EXPECT_EQ(shape.GetStyle(L"bogus"), kNoStyleValue);
}

TEST_F(ShapeBase, FillPairKeepsItsColourWhenTurnedOff) {
    CGraphicShapeRectangle shape;
    shape.SetFill(1, 0xFF00FF00u);
    // With the first argument 0 the colour passed along is ignored, so green is kept and blue is
    // dropped.
    shape.SetFill(0, 0xFF0000FFu);
    EXPECT_FALSE(shape.FillOn());
    EXPECT_EQ(shape.FillColour(), 0xFF00FF00u);
}

TEST_F(ShapeBase, FillComesFromTheDrawingSettingsOpaque) {
    // The settings must be changed before the shape is built, because it picks up its fill on
    // construction. The alpha 0x20 is replaced by 0xFF.
    Util::Property::SetFillProp(1, Util::Property::Color{0x20336699u});
    CGraphicShapeRectangle shape;
    EXPECT_TRUE(shape.FillOn());
    EXPECT_EQ(shape.FillColour(), 0xFF336699u);
}

TEST_F(ShapeBase, InterfaceCategoryAndFlags) {
    CGraphicShapeRectangle shape;
    void* out = nullptr;
    EXPECT_EQ(shape.GetInterface(L"shape", &out), 0);
    EXPECT_EQ(out, static_cast<IGraphicShape*>(&shape));
    EXPECT_EQ(shape.GetInterface(L"pen", &out), 1);
    std::wstring category;
    shape.GetCategory(category);
    EXPECT_EQ(category, L"shape");
    EXPECT_EQ(shape.GetFlags(), 31u);
    // Against the rectangle's 31, the value 59 lacks the bit of value 4 and has the bit of value
    // 32 in addition.
    EXPECT_EQ(CGraphicShapeBeeline().GetFlags(), 59u);
}

TEST_F(ShapeBase, ZoomScalesBoundOffsetControlAndTrackPoints) {
    auto shape = MakeShape(L"rectangle");
    Drag(*shape, {{10, 20}, {60, 50}, {60, 50}});
    shape->MoveBy(5, 7);
    shape->Zoom(2.0f);
    auto& rect = static_cast<CGraphicShapeRectangle&>(*shape);
    // The stored bound 7, 17, 63, 53 is doubled as it is, margin included, and not recomputed from
    // the points. The stroke width stays 3, and the offset is kept apart from the bound and
    // doubled on its own.
    EXPECT_EQ(rect.BaseRect(), (RECT{14, 34, 126, 106}));
    EXPECT_EQ(rect.OffsetX(), 10.0f);
    EXPECT_EQ(rect.OffsetY(), 14.0f);
    EXPECT_EQ(rect.ControlPoints(), (PointFList{{20, 40}, {120, 100}}));
    EXPECT_EQ(rect.TrackPoints(), (PointFList{{120, 100}}));
    EXPECT_EQ(rect.ShapeStyle().width, 3.0f);
}

TEST_F(ShapeBase, CloneCopiesStylePointsFillAndTrack) {
    auto shape = MakeShape(L"diamond");
    ShapeOf(*shape)->SetFill(1, 0xFF112233u);
    shape->SetStyle(L"stroke", 0x00445566);
    Drag(*shape, {{10, 20}, {111, 81}, {111, 81}});
    Owned<IGraphicObject> clone(shape->Clone());
    auto& a = static_cast<CGraphicShape&>(*shape);
    auto& b = static_cast<CGraphicShape&>(*clone);
    EXPECT_EQ(b.ControlPoints(), a.ControlPoints());
    EXPECT_EQ(b.TrackPoints(), a.TrackPoints());
    EXPECT_EQ(b.ShapeStyle().strokeColour, 0xFF445566u);
    EXPECT_TRUE(b.FillOn());
    EXPECT_EQ(b.FillColour(), 0xFF112233u);
    // The input id does not go along with the copied data: the clone has -1.
    EXPECT_EQ(clone->GetInputId(), -1);
}

TEST_F(ShapeBase, AttributesOfAPlainShape) {
    CGraphicShapeBeeline line;
    line.SetID(1);
    Drag(line, {{10, 10}, {40, 10}, {40, 10}});
    PageXml xml;
    ASSERT_EQ(line.WriteSvg(&xml.context), 1);
    // The bound is written as left, top, width and height: the line from (10, 10) to (40, 10) with
    // a margin of 3 gives 7, 7, 36 and 6. NumPoint counts the track points, here the drag's single
    // move.
    EXPECT_EQ(PageContent(xml),
              L"<line class=\"beeline\" gid=\"1\" isrealgroup=\"0\" bound=\"7,7 36,6\" stroke=\"#000000\" "
              L"stroke-width=\"3.00\" stroke-linecap=\"butt\" stroke-linejoin=\"round\" fill=\"none\" "
              L"NumPoint=\"1\" Point0.x=\"40.00\" Point0.y=\"10.00\" x1=\"10.00\" y1=\"10.00\" x2=\"40.00\" "
              L"y2=\"10.00\"/>");
}

TEST_F(ShapeBase, ReaderDefaultsAndFill) {
    struct Case {
        const wchar_t* attrs;
        float width;
        uint32_t stroke;
        bool fill;
        uint32_t fillColour;
    } cases[] = {
        {L"", 2.0f, 0xFF000000u, false, 0},
        {L"stroke=\"#102030\" opacity=\"0.50\" stroke-width=\"5\"", 5.0f, 0x7F102030u, false, 0},
        {L"fill=\"#ff0000\" fillopacity=\"0.50\"", 2.0f, 0xFF000000u, true, 0x7FFF0000u},
        {L"fill=\"none\"", 2.0f, 0xFF000000u, false, 0},
    };
    Util::Property::SetFillProp(1, Util::Property::Color{0xFF00FF00u});  // must not leak into a read
    for (const Case& c : cases) {
        PageXml xml;
        xml.Load(std::wstring(L"<page><line class=\"beeline\" ") + c.attrs + L"/></page>");
        CGraphicShapeBeeline line;
        SvgIoContext rc = xml.ReadContext();
        ASSERT_EQ(line.ReadSvg(&rc), 1) << c.attrs;
        EXPECT_EQ(line.ShapeStyle().width, c.width) << c.attrs;
        EXPECT_EQ(line.ShapeStyle().strokeColour, c.stroke) << c.attrs;
        EXPECT_EQ(line.FillOn(), c.fill) << c.attrs;
        // The colour is compared only when the fill is on; for the other rows the table's 0 just
        // fills the column.
        if (c.fill) {
            EXPECT_EQ(line.FillColour(), c.fillColour) << c.attrs;
        }
        EXPECT_EQ(line.ShapeStyle().startCap, 2);
        EXPECT_EQ(line.ShapeStyle().dashStyle, 0);
    }
}

TEST_F(ShapeBase, TrackCountFromTheFileReadsOnlyThePointsThere) {
    PageXml xml;
    // The claimed count is two billion while two points exist, so the count must not drive an
    // allocation or a loop to its end. Point1 has no x and still counts, with x read as 0.
    xml.Load(L"<page><line class=\"beeline\" NumPoint=\"2000000000\" Point0.x=\"1\" Point0.y=\"2\" "
             L"Point1.y=\"4\"/></page>");
    CGraphicShapeBeeline line;
    SvgIoContext rc = xml.ReadContext();
    ASSERT_EQ(line.ReadSvg(&rc), 1);
    EXPECT_EQ(line.TrackPoints(), (PointFList{{1, 2}, {0, 4}}));
}

TEST_F(ShapeBase, NoElementNothingWrittenOrRead) {
    CGraphicShapeBeeline line;
    SvgIoContext empty{};
    EXPECT_EQ(line.WriteSvg(&empty), 0);
    EXPECT_EQ(line.ReadSvg(&empty), 0);
    EXPECT_EQ(line.WriteSvg(nullptr), 0);
}

// Angles follow the arctangent of dy / dx with y downwards, plus 180 when b lies to the left of a.
// The range is therefore uneven: up and to the right gives -45, up and to the left 225, and
// straight up 270 rather than -90. Two equal points give 0.
TEST(ShapeEdgeAngle, Quadrants) {
    struct Case {
        PointF a, b;
        float angle;
    } cases[] = {
        {{0, 0}, {10, 0}, 0}, {{0, 0}, {0, 0}, 0},   {{10, 0}, {0, 0}, 180}, {{0, 0}, {0, 10}, 90},
        {{0, 10}, {0, 0}, 270}, {{0, 0}, {10, -10}, -45}, {{0, 0}, {-10, -10}, 225},
        {{0, 0}, {-10, 10}, 135}, {{0, 0}, {10, 10}, 45},
    };
    for (const Case& c : cases) EXPECT_NEAR(CGraphicShape::EdgeAngle(c.a, c.b), c.angle, 1e-3);
}

}  // namespace
