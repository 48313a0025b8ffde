// The straight line: snapping, short lines, end handles, hit test, drawing and the "line" element.
#include "ShapeTestSupport.h"

using namespace pmtest;
using osui::gfx::PointF;

namespace {

using ShapeLine = ShapeTest;

// The pointer is snapped to the nearest horizontal, vertical or diagonal through the start when it
// lies within the tolerance in degrees. On a diagonal both offsets become their mean: from (100,
// 100) to (200, 190) they are 100 and 90, so the end is 100 + 95 = 195 on both axes.
TEST_F(ShapeLine, DragSnapsWithinTheMiniAngle) {
    struct Case {
        int32_t snapping, miniAngle;
        PointF to, end;
    } cases[] = {
        {1, 5, {200, 104}, {200, 100}},  // about 92.3 degrees: horizontal
        {1, 5, {200, 190}, {195, 195}},  // about 132 degrees: u = (100 + 90) / 2
        {1, 1, {200, 104}, {200, 104}},  // m = 2 is outside a tolerance of 1
        {1, 5, {103, 20}, {100, 20}},    // nearly straight up: vertical
        {1, 5, {20, 97}, {20, 100}},     // nearly left
        {1, 5, {10, 12}, {11, 11}},      // up and left: u = (90 + 88) / 2
        {0, 5, {200, 104}, {200, 104}},  // snapping off
    };
    for (const Case& c : cases) {
        // Snapping and tolerance are static and shared by the lines, so a test that changes them
        // affects lines made later. The fixture puts them back to 1 and 1 around each test.
        CGraphicShapeBeeline::SetSnapping(c.snapping, c.miniAngle);
        CGraphicShapeBeeline line;
        line.CreateBegin(100, 100);
        line.CreateMove(c.to.X, c.to.Y);
        line.CreateEnd(c.to.X, c.to.Y);
        EXPECT_EQ(line.ControlPoints()[1], c.end) << c.to.X << "," << c.to.Y;
        // The track stores the snapped end too, not the raw pointer position.
        EXPECT_EQ(line.TrackPoints().back(), c.end);
        EXPECT_EQ(CGraphicShapeBeeline::MiniAngle(), c.miniAngle);  // drawing never changes it
    }
}

TEST_F(ShapeLine, TooShortLineEndsWithAnEmptyBound) {
    struct Case {
        PointF to;
        RECT bound;
    } cases[] = {
        {{102, 103}, {0, 0, 0, 0}},
        {{104, 100}, {97, 97, 107, 103}},
    };
    for (const Case& c : cases) {
        CGraphicShapeBeeline line;
        Drag(line, {{100, 100}, c.to, c.to});
        EXPECT_EQ(BoundOf(line), c.bound);
    }
}

TEST_F(ShapeLine, CreationRectangleCoversOldAndNewEnds) {
    CGraphicShapeBeeline line;
    line.CreateBegin(100, 100);
    line.CreateMove(150, 100);
    RECT r{};
    line.GetCreateRect(&r);
    EXPECT_EQ(r, (RECT{93, 93, 157, 107}));  // flat boxes grow by 2, then by the creation margin 5
    // The second rectangle joins the old box and the new one. The right edge stays at 150 + 2 + 5
    // = 157 from the flat box, while the new box has a height and gets just the margin, so the
    // bottom is 160 + 5 = 165. Without the old part the previous line would be left on the screen.
    line.CreateMove(120, 160);
    line.GetCreateRect(&r);
    EXPECT_EQ(r, (RECT{93, 93, 157, 165}));
}

TEST_F(ShapeLine, HandleDragMovesOneEndAndResetsAWideMiniAngle) {
    // Snapping is off while the line is made. Its slope is about 26.6 degrees, so a tolerance of
    // 30 would pull the end away from (200, 150).
    CGraphicShapeBeeline::SetSnapping(0, 30);
    CGraphicShapeBeeline line;
    Drag(line, {{100, 100}, {200, 150}, {200, 150}});
    CGraphicShapeBeeline::SetSnapping(1, 30);
    // In edit mode a CreateBegin on a handle drags that end; the begin, move and end calls below
    // change the existing line and do not start a new one.
    line.SetEditMode(1);
    EXPECT_EQ(line.HitHandle(93, 93), 0);
    EXPECT_EQ(line.HitHandle(108, 100), -1);  // right edge excluded
    EXPECT_EQ(line.HitHandle(207, 157), 1);
    EXPECT_EQ(line.HitTest(201, 149, 0), HIT_SHAPE_POINT);
    line.CreateBegin(201, 151);
    // Seen from the fixed end the pointer is 4 down over 200 across, about 1.1 degrees, so it
    // snaps to y = 100 even with the tolerance of 5 that replaces the wide 30.
    line.CreateMove(300, 104);
    line.CreateEnd(300, 104);
    EXPECT_EQ(CGraphicShapeBeeline::MiniAngle(), 5);
    EXPECT_EQ(line.ControlPoints()[0], (PointF{100, 100}));
    EXPECT_EQ(line.ControlPoints()[1], (PointF{300, 100}));
    EXPECT_EQ(BoundOf(line), (RECT{97, 97, 303, 103}));
}

TEST_F(ShapeLine, HandleDragKeepsTheFixedEndOfAScaledLineInPlace) {
    // Snapping is off so that the end goes where the handle is put and the check below measures
    // the scaling alone.
    CGraphicShapeBeeline::SetSnapping(0, 1);
    CGraphicShapeBeeline line;
    Drag(line, {{100, 100}, {200, 100}, {200, 100}});
    line.ScaleBy(2.0f, 1.0f);
    RECT before = BoundOf(line);
    // The start end shows at the left edge of the displayed bound plus the margin times the scale.
    const float startX = float(before.left) + 3 * 2.0f;
    // Changing one end changes the bound, and the scale is applied relative to that bound, so the
    // other end would shift on the screen if the line were not moved back. The test allows a drift
    // of 2 units.
    line.MoveHandle(1, float(before.right), 100);
    RECT after = BoundOf(line);
    EXPECT_NEAR(float(after.left) + 3 * 2.0f, startX, 2.0f);
}

TEST_F(ShapeLine, HitTestBesideTheLine) {
    CGraphicShapeBeeline line;
    Drag(line, {{20, 50}, {180, 50}, {180, 50}});
    // The stroke is 3 wide and reaches 1.5 from its centre, so a hit 2 away shows that the body is
    // a little wider for the pointer than it is drawn.
    EXPECT_EQ(line.HitTest(100, 52, 0), HIT_BODY);
    EXPECT_EQ(line.HitTest(100, 60, 0), 0);
    // HitHandle answers without edit mode. Handle 0 is the start, so a miss has to be -1; a line
    // with no points also gives -1.
    EXPECT_EQ(line.HitHandle(20, 50), 0);
    CGraphicShapeBeeline empty;
    EXPECT_EQ(empty.HitTest(0, 0, 0), 0);
    EXPECT_EQ(empty.HitHandle(0, 0), -1);
}

TEST_F(ShapeLine, StyleNamesOfTheLine) {
    CGraphicShapeBeeline line;
    // The result tells the kinds of style apart: the markers return 2, the mini angle 1. GetStyle
    // does not report a marker that was set, so the cap is read from ShapeStyle.
    EXPECT_EQ(line.SetStyle(L"marker-end", 20), 2);
    EXPECT_EQ(line.SetStyle(L"marker-start", 19), 2);
    // This is called on one line but changes the shared tolerance, which is why the static getter
    // sees 7.
    EXPECT_EQ(line.SetStyle(L"mini-angle", 7), 1);
    EXPECT_EQ(CGraphicShapeBeeline::MiniAngle(), 7);
    EXPECT_EQ(line.GetStyle(L"marker-end"), kNoStyleValue);
    EXPECT_EQ(line.ShapeStyle().endCap, 20);
    // The pointer argument carries the snapping switch as a plain integer, not an address, and the
    // last argument is the tolerance. The command sets both at once.
    line.DoCommand(293, reinterpret_cast<void*>(intptr_t(0)), 12);
    EXPECT_EQ(CGraphicShapeBeeline::Snapping(), 0);
    EXPECT_EQ(CGraphicShapeBeeline::MiniAngle(), 12);
}

TEST_F(ShapeLine, GoldenElementWithArrowRoundTrips) {
    CGraphicShapeBeeline line;
    line.SetID(4);
    line.SetStyle(L"marker-end", 20);
    line.SetStyle(L"stroke-dasharray", 1);
    // Two moves give the two track points in the element. The start (100, 100) is missing from
    // that list and is kept by x1 and y1.
    Drag(line, {{100, 100}, {150, 100}, {200, 100}, {200, 100}});
    ExpectRoundTrip(line, L"beeline",
                    L"<line class=\"beeline\" gid=\"4\" isrealgroup=\"0\" bound=\"97,97 106,6\" stroke=\"#000000\" "
                    L"stroke-width=\"3.00\" stroke-linecap=\"butt\" marker-end=\"arrowanchor\" "
                    L"stroke-linejoin=\"round\" stroke-dasharray=\"dash\" fill=\"none\" NumPoint=\"2\" "
                    L"Point0.x=\"150.00\" Point0.y=\"100.00\" Point1.x=\"200.00\" Point1.y=\"100.00\" "
                    L"x1=\"100.00\" y1=\"100.00\" x2=\"200.00\" y2=\"100.00\"/>");
    PageXml xml;
    // Without coordinates the line still reads with two control points, both at the origin, and a
    // start cap that is not named keeps its default of 2.
    xml.Load(L"<page><line class=\"beeline\" marker-end=\"arrowanchor\"/></page>");
    CGraphicShapeBeeline read;
    SvgIoContext rc = xml.ReadContext();
    read.ReadSvg(&rc);
    EXPECT_EQ(read.ShapeStyle().endCap, 20);
    EXPECT_EQ(read.ShapeStyle().startCap, 2);
    EXPECT_EQ(read.ControlPoints(), (PointFList{{0, 0}, {0, 0}}));
}

TEST_F(ShapeLine, CloneTakesItsFillFromTheSettings) {
    CGraphicShapeBeeline line;
    line.SetFill(1, 0xFF00FF00u);
    Drag(line, {{10, 10}, {90, 40}, {90, 40}});
    // The line itself is filled and the settings are not, so FillOn on the copy tells which of the
    // two the clone used. Points and track come from the line.
    Util::Property::SetFillProp(0, Util::Property::Color{0xFF000000u});
    Owned<IGraphicObject> clone(line.Clone());
    auto& copy = static_cast<CGraphicShapeBeeline&>(*clone);
    EXPECT_EQ(copy.ControlPoints(), line.ControlPoints());
    EXPECT_EQ(copy.TrackPoints(), line.TrackPoints());
    EXPECT_FALSE(copy.FillOn());
    EXPECT_EQ(copy.GetFlags(), 59u);
}

TEST_F(ShapeLine, DrawnLinePixels) {
    CGraphicShapeBeeline line;
    tagShapeStyle style{5.0f, 0xFFFF0000u, 0, 0, 0, 0, 0, 0xFF000000u, 0xFF000000u};
    line.SetShapeStyle(&style);
    Drag(line, {{20, 100}, {180, 100}, {180, 100}});
    Canvas canvas;
    canvas.Draw(line);
    // The samples stay 5 inside both ends, so the check does not depend on how the caps are drawn.
    // The stroke covers y from about 97.5 to 102.5, which leaves 106 white.
    for (int x = 25; x <= 175; x += 10) EXPECT_TRUE(canvas.IsInk(x, 100, 0xFF0000)) << x;
    EXPECT_TRUE(canvas.IsWhite(100, 106));
    EXPECT_TRUE(canvas.IsWhite(10, 100));
}

TEST_F(ShapeLine, DashedLineWithArrowCap) {
    CGraphicShapeBeeline line;
    tagShapeStyle style{4.0f, 0xFF0000FFu, 0, 20, 1, 0, 0, 0xFF000000u, 0xFF000000u};
    line.SetShapeStyle(&style);
    Drag(line, {{20, 100}, {160, 100}, {160, 100}});
    Canvas canvas;
    canvas.Draw(line);
    int ink = 0, gaps = 0;
    // The count stops before x = 150 because the arrow head near the end would add solid ink. Of
    // the 128 pixels looked at, some must be dash and some gap; the loose limits leave room for
    // the exact dash lengths.
    for (int x = 22; x < 150; ++x) (canvas.IsInk(x, 100, 0x0000FF) ? ink : gaps)++;
    EXPECT_GT(ink, 30);
    EXPECT_GT(gaps, 20);  // dashes leave gaps
    // The arrow head is wider than the stroke near the end.
    bool wide = false;
    // Half of the stroke is 2, so ink at 4 below the line can come just from the arrow head. One
    // inked pixel in the range is enough, since the exact shape of the head is not fixed here.
    for (int x = 148; x <= 162; ++x) wide = wide || !canvas.IsWhite(x, 100 + 4);
    EXPECT_TRUE(canvas.IsWhite(140, 104));  // the stroke itself is 4 wide
    EXPECT_TRUE(wide);
    EXPECT_TRUE(canvas.IsWhite(100, 110));
}

}  // namespace
