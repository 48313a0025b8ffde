// The anti-aliased graphics object: pens and caps, gradients, state, clip, text, images, regions.
#include <QByteArray>
#include <QFile>
#include <cmath>
#include <cstring>
#include <fstream>

#include "DrawFixture.h"
#include "osui/Fonts.h"
#include "osui/Graphics.h"

using drawtest::AreaNear;
using drawtest::Canvas;
using namespace osui::gfx;

namespace {

// Colours are whole 0xAARRGGBB words. Pixels are compared with the alpha byte included, so an
// expected colour has to carry its 0xFF as well.
constexpr uint32_t kWhite = 0xFFFFFFFFu, kBlack = 0xFF000000u;

// Takes the low byte, which is blue, as the brightness. That holds only where red, green and blue
// are equal, so it suits black ink on white: 0 is full ink, 255 is bare paper, and an anti-aliased
// edge lies between.
uint32_t Grey(const Canvas& c, int x, int y) {
    return c.at(x, y) & 0xFF;
}

TEST(GfxMatrix, OrderInvertAndTransformPoints) {
    Matrix m;
    m.Translate(10, 0);
    m.Scale(2, 2);  // prepended: scale first, then translate
    PointF p{1, 1};
    // Scaling (1, 1) gives (2, 2), and the shift then gives (12, 2).
    m.TransformPoints(&p);
    EXPECT_FLOAT_EQ(p.X, 12);
    EXPECT_FLOAT_EQ(p.Y, 2);
    Matrix a;
    a.Translate(10, 0);
    a.Scale(2, 2, MatrixOrderAppend);  // translate first, then scale
    PointF q{1, 1};
    // With the appended scale the shift is doubled too: (1, 1) becomes (11, 1), then (22, 2).
    a.TransformPoints(&q);
    EXPECT_FLOAT_EQ(q.X, 22);
    Matrix r;
    r.Rotate(90);  // clockwise on screen
    PointF x{1, 0};
    r.TransformPoints(&x);
    EXPECT_NEAR(x.X, 0, 1e-5);
    EXPECT_NEAR(x.Y, 1, 1e-5);
    // Depends on p still holding the transformed (12, 2): the inverse has to bring that same point
    // back to where it began.
    ASSERT_EQ(m.Invert(), Ok);
    m.TransformPoints(&p);
    EXPECT_NEAR(p.X, 1, 1e-5);
    // The four scale and shear elements are zero, so the determinant is 0 and no inverse exists,
    // whatever the translation is.
    Matrix singular(0, 0, 0, 0, 1, 1);
    EXPECT_EQ(singular.Invert(), InvalidParameter);
    Matrix shear;
    // A horizontal shear of 1 adds y to x, so (0, 2) moves to x = 0 + 1 * 2 = 2.
    shear.Shear(1, 0);
    PointF s{0, 2};
    shear.TransformPoints(&s);
    EXPECT_FLOAT_EQ(s.X, 2);
}

TEST(GfxPath, FiguresConnectUntilStartedAndClose) {
    GraphicsPath p;
    p.AddLine(0, 0, 10, 0);
    p.AddLine(10, 0, 10, 10);   // same point: not repeated
    p.AddLine(20, 20, 30, 30);  // joins with a line
    EXPECT_EQ(p.GetPointCount(), 5);
    p.StartFigure();
    p.AddLine(50, 50, 60, 60);
    p.CloseFigure();
    // Seven points by now: indices 0 to 4 are the first figure, 5 and 6 the second. The buffer is
    // sized from the count because GetPathTypes writes into memory the caller owns.
    std::vector<BYTE> types(size_t(p.GetPointCount()));
    p.GetPathTypes(types.data(), int(types.size()));
    EXPECT_EQ(types[0], PathPointTypeStart);
    // Index 3 is (20, 20), the start of the third AddLine. It is a line point and not a start
    // because no StartFigure came before it.
    EXPECT_EQ(types[3], PathPointTypeLine);
    EXPECT_EQ(types[5], PathPointTypeStart);
    // The close mark is a flag added to the type of the figure's last point; closing adds no point
    // of its own.
    EXPECT_EQ(types[6], PathPointTypeLine | PathPointTypeCloseSubpath);
    RectF b;
    p.GetBounds(&b);
    EXPECT_FLOAT_EQ(b.Width, 60);

    GraphicsPath e;
    e.AddEllipse(0, 0, 100, 50);
    EXPECT_TRUE(e.IsVisible(50, 25));
    // (2, 2) is inside the bounding box but outside the curve: (48/50)² + (23/25)² is about 1.77,
    // above 1.
    EXPECT_FALSE(e.IsVisible(2, 2));
    Pen thick(Color{kBlack}, 6);
    // The ellipse's top is at y = 0 and a 6-wide pen reaches 3 to either side, so y = 1 is on the
    // stroke while the centre is far from it.
    EXPECT_TRUE(e.IsOutlineVisible(50, 1, &thick));
    EXPECT_FALSE(e.IsOutlineVisible(50, 25, &thick));
    // Widen replaces the path with the outline of its own stroke. The filled shape becomes a ring,
    // so the plain visibility test must now answer as the outline test did before.
    e.Widen(&thick);
    EXPECT_TRUE(e.IsVisible(50, 1));
    EXPECT_FALSE(e.IsVisible(50, 25));
}

// On an ellipse that is not a circle, the angle seen from the centre differs from the angle fed to
// cosine and sine. With radii 100 and 50 the 45-degree radial meets the curve near (144.7, 94.7);
// the parametric angle would give about (170.7, 85.4), whose offsets from the centre are not
// equal.
TEST(GfxPath, ArcStartsOnTheTrueRadial) {
    GraphicsPath p;
    p.AddArc(RectF{0, 0, 200, 100}, 45, 10);
    PointF first = p.Points().front();
    // The radial at 45 degrees (clockwise) meets the ellipse where y - 50 == x - 100.
    EXPECT_NEAR(first.Y - 50, first.X - 100, 0.5);
    // Equal offsets would also fit the opposite end of the radial, so the point must lie right of
    // the centre.
    EXPECT_GT(first.X, 100);
}

TEST(GfxPen, DashedLineWithRoundStartAndArrowEnd) {
    Canvas c(220, 60, kWhite);
    Graphics g(c.dc());
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    Pen pen(Color{kBlack}, 6);
    pen.SetDashStyle(DashStyleDash);
    pen.SetLineCap(LineCapRound, LineCapArrowAnchor, DashCapFlat);
    ASSERT_EQ(g.DrawLine(&pen, 20.0f, 30.0f, 180.0f, 30.0f), Ok);
    // Dashes: 18 pixels on, 6 off along the line.
    int on = 0, off = 0;
    // The range keeps clear of the round start and the arrow head. Its 128 samples cover a little
    // over five 24-pixel periods, roughly 96 dark and 32 light, so the limits of 70 and 20 leave
    // room for blended edges.
    for (int x = 22; x < 150; ++x) (Grey(c, x, 30) < 100 ? on : off)++;
    EXPECT_GT(on, 70);
    EXPECT_GT(off, 20);
    EXPECT_LT(Grey(c, 18, 30), 128);  // round start reaches behind the start point
    EXPECT_TRUE(AreaNear(c, {10, 20, 14, 40}, kWhite, 2));
    // Row 35 is 5 pixels off the axis, beyond the line's half width of 3, so only the head can
    // darken it.
    EXPECT_LT(Grey(c, 170, 35), 128);                         // arrow head is wider than the line
    EXPECT_GT(Grey(c, 120, 35), 200);                         // the line itself is not
    EXPECT_TRUE(AreaNear(c, {184, 20, 200, 40}, kWhite, 2));  // nothing beyond the tip

    // The same line without caps is the control: it shows that the ink behind the start point came
    // from the round cap and not from the line.
    Canvas flat(220, 60, kWhite);
    Graphics gf(flat.dc());
    Pen plain(Color{kBlack}, 6);
    gf.DrawLine(&plain, 20.0f, 30.0f, 180.0f, 30.0f);
    EXPECT_GT(Grey(flat, 17, 30), 200);  // a flat start stops at the point
}

TEST(GfxPen, AnchorCapsAndCustomArrow) {
    // Width 4 puts the line's lower edge at y = 22 and its flat end at x = 80. A dark pixel at
    // (80, 22) can therefore come only from a cap that spreads past both.
    struct Case {
        LineCap cap;
        bool wider;  // the cap shows beside the line's width near the end
    } cases[] = {{LineCapFlat, false},
                 {LineCapRoundAnchor, true},
                 {LineCapSquareAnchor, true},
                 {LineCapDiamondAnchor, true}};
    for (const Case& k : cases) {
        Canvas c(100, 40, kWhite);
        Graphics g(c.dc());
        Pen pen(Color{kBlack}, 4);
        pen.SetEndCap(k.cap);
        g.DrawLine(&pen, 10.0f, 20.0f, 80.0f, 20.0f);
        EXPECT_EQ(Grey(c, 80, 22) < 128, k.wider) << k.cap;
    }
    Canvas c(100, 40, kWhite);
    Graphics g(c.dc());
    Pen pen(Color{kBlack}, 2);
    // Cap sizes are in pen widths: 5 by 5 on a 2-wide pen gives a head of 10 by 10 pixels. Eight
    // pixels behind the tip it is about 4 to each side, so (72, 22) is covered although the line
    // reaches only 1 from its axis.
    AdjustableArrowCap arrow(5, 5, TRUE);
    pen.SetCustomEndCap(&arrow);
    g.DrawLine(&pen, 10.0f, 20.0f, 80.0f, 20.0f);
    EXPECT_LT(Grey(c, 72, 22), 128);
    // Setting a custom cap also changes the reported cap style, so the pen no longer answers with
    // a built-in one.
    EXPECT_EQ(pen.GetEndCap(), LineCapCustom);
}

TEST(GfxBrush, LinearGradientEndColours) {
    Canvas c(100, 20, kWhite);
    Graphics g(c.dc());
    LinearGradientBrush brush(RectF{0, 0, 100, 20}, Color{0xFFFF0000u}, Color{0xFF0000FFu},
                              LinearGradientModeHorizontal);
    ASSERT_EQ(g.FillRectangle(&brush, 0, 0, 100, 20), Ok);
    EXPECT_TRUE(AreaNear(c, {0, 0, 2, 20}, 0xFFFF0000u, 8));
    EXPECT_TRUE(AreaNear(c, {98, 0, 100, 20}, 0xFF0000FFu, 8));
    // Halfway between red and blue each channel is near 128. The colour moves about 2.5 levels per
    // pixel, which the tolerance has to allow for here and at the two ends.
    EXPECT_TRUE(AreaNear(c, {49, 0, 51, 20}, 0xFF800080u, 10));

    Canvas v(20, 100, kWhite);
    Graphics gv(v.dc());
    // This constructor takes the two end points of the gradient line, so the direction comes from
    // them and not from a mode. Row 2 is then about 6 levels above black and row 97 about 7 below
    // white.
    LinearGradientBrush vertical(PointF{0, 0}, PointF{0, 100}, Color{kBlack}, Color{kWhite});
    gv.FillRectangle(&vertical, 0, 0, 20, 100);
    EXPECT_LT(Grey(v, 10, 2), 20);
    EXPECT_GT(Grey(v, 10, 97), 235);
}

TEST(GfxBrush, SolidHatchAndPathGradient) {
    Canvas c(40, 40, kWhite);
    Graphics g(c.dc());
    // The first colour draws the hatch lines, the second fills the ground between them.
    HatchBrush hatch(HatchStyleCross, Color{kBlack}, Color{0xFFFF0000u});
    g.FillRectangle(&hatch, 0, 0, 40, 40);
    int black = 0, red = 0;
    for (int x = 0; x < 40; ++x) {
        for (int y = 0; y < 40; ++y)
            (c.at(x, y) == kBlack ? black : c.at(x, y) == 0xFFFF0000u ? red : black)++;
    }
    // Both limits are far below what 1600 pixels can hold: the test asks for thin lines on a wide
    // ground without fixing the pattern's exact period.
    EXPECT_GT(black, 50);
    EXPECT_GT(red, 500);

    Canvas p(60, 60, kWhite);
    Graphics gp(p.dc());
    GraphicsPath circle;
    circle.AddEllipse(0, 0, 60, 60);
    PathGradientBrush glow(&circle);
    glow.SetCenterColor(Color{0xFF0000FFu});
    Color surround{0xFFFFFF00u};
    // The count is passed by address. A single colour serves the whole outline.
    int n = 1;
    glow.SetSurroundColors(&surround, &n);
    gp.FillRectangle(&glow, 0, 0, 60, 60);
    // The colour runs from blue at the centre to yellow at a radius of 30. The corner of this
    // square is nearly 3 pixels out, a shift of about 24 of 255 levels, hence the tolerance of 25.
    EXPECT_TRUE(AreaNear(p, {28, 28, 32, 32}, 0xFF0000FFu, 25));
    EXPECT_TRUE(AreaNear(p, {0, 0, 3, 3}, kWhite, 1));  // outside the path nothing is painted
}

TEST(GfxState, ContainersComposeAndRestore) {
    Canvas c(100, 100, kWhite);
    Graphics g(c.dc());
    SolidBrush black(Color{kBlack});
    g.TranslateTransform(50, 0);
    // The returned token has to go to EndContainer, which brings back the state in force at this
    // point.
    GraphicsContainer outer = g.BeginContainer();
    Matrix identity;
    Matrix current;
    g.GetTransform(&current);
    EXPECT_TRUE(current.Equals(&identity));  // the world transform starts afresh inside
    g.TranslateTransform(0, 50);             // ... and composes with the outer one
    g.FillRectangle(&black, 0, 0, 10, 10);
    g.EndContainer(outer);
    // The outer shift of 50 in x and the inner shift of 50 in y put the square at (50, 50) to (60,
    // 60). The checked area stays one pixel inside it.
    EXPECT_TRUE(AreaNear(c, {51, 51, 59, 59}, kBlack, 0));
    g.GetTransform(&current);
    float e[6];
    current.GetElements(e);
    // Elements 4 and 5 are the x and y translation. The value 50 shows that the inner shift went
    // away with the container and the outer one stayed.
    EXPECT_FLOAT_EQ(e[4], 50);

    // Both the smoothing mode and the transform change after the save, so the restore has to bring
    // back drawing settings as well as the matrix.
    GraphicsState s = g.Save();
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    g.ResetTransform();
    g.Restore(s);
    EXPECT_EQ(g.GetSmoothingMode(), SmoothingModeDefault);
    g.GetTransform(&current);
    current.GetElements(e);
    EXPECT_FLOAT_EQ(e[4], 50);
}

TEST(GfxState, ClipByRectanglePathAndRegion) {
    Canvas c(100, 100, kWhite);
    Graphics g(c.dc());
    SolidBrush black(Color{kBlack});
    g.SetClip(RectF{0, 0, 50, 100});
    GraphicsPath circle;
    circle.AddEllipse(0, 0, 100, 100);
    // The clip is now the left half of the circle. The probes below take one spot in both shapes,
    // one in the circle but right of the rectangle, and one in the rectangle's corner outside the
    // circle.
    g.SetClip(&circle, CombineModeIntersect);
    g.FillRectangle(&black, 0, 0, 100, 100);
    EXPECT_TRUE(AreaNear(c, {20, 45, 40, 55}, kBlack, 0));
    EXPECT_TRUE(AreaNear(c, {60, 45, 80, 55}, kWhite, 0));
    EXPECT_TRUE(AreaNear(c, {0, 0, 5, 5}, kWhite, 0));
    EXPECT_FALSE(g.IsVisible(PointF{70, 50}));
    EXPECT_TRUE(g.IsVisible(PointF{30, 50}));
    Region keep(RectF{0, 0, 10, 10});
    // Without a combine mode the new clip replaces the old one. An intersection would be empty,
    // since even the corner (10, 10) is about 57 from the circle's centre, so the width of 10
    // proves the replacement.
    g.SetClip(&keep);
    RectF bounds;
    g.GetClipBounds(&bounds);
    EXPECT_NEAR(bounds.Width, 10, 0.01);
    // Clear is bound by the clip too; without the reset just the small kept square would turn
    // green.
    g.ResetClip();
    g.Clear(Color{0xFF00FF00u});
    EXPECT_TRUE(AreaNear(c, {0, 0, 100, 100}, 0xFF00FF00u, 0));
}

TEST(GfxText, AlignmentWrappingTrimmingAndMeasure) {
    Canvas c(200, 100, kWhite);
    Graphics g(c.dc());
    // A size in pixels keeps the measured limits below independent of the screen's resolution.
    Font font(L"Arial", 16, FontStyleRegular, UnitPixel);
    SolidBrush black(Color{kBlack});
    RectF box;
    // A length of -1 means the text runs to its terminating null.
    ASSERT_EQ(g.MeasureString(L"Hello", -1, &font, PointF{0, 0}, &box), Ok);
    EXPECT_GT(box.Width, 20);
    EXPECT_LT(box.Width, 80);
    EXPECT_GT(box.Height, 14);
    EXPECT_LT(box.Height, 30);

    // The expected centres come from the measured box, so they follow the font in use. The ink is
    // smaller than that box, which includes line spacing and side margins, hence the tolerance of
    // 8.
    struct Case {
        StringAlignment h, v;
        double cx, cy;  // expected ink centre
    } cases[] = {
        {StringAlignmentNear, StringAlignmentNear, box.Width / 2, box.Height / 2},
        {StringAlignmentCenter, StringAlignmentCenter, 100, 50},
        {StringAlignmentFar, StringAlignmentFar, 200 - box.Width / 2, 100 - box.Height / 2},
    };
    for (const Case& k : cases) {
        // Text left from the case before would widen the ink rectangle and shift its centre.
        c.fill(kWhite);
        StringFormat f;
        f.SetAlignment(k.h);
        f.SetLineAlignment(k.v);
        g.DrawString(L"Hello", -1, &font, RectF{0, 0, 200, 100}, &f, &black);
        RECT ink = drawtest::Ink(c, kWhite);
        ASSERT_GT(ink.right, ink.left);
        EXPECT_NEAR((ink.left + ink.right) / 2.0, k.cx, 8) << k.h;
        EXPECT_NEAR((ink.top + ink.bottom) / 2.0, k.cy, 8) << k.v;
    }
    RectF wrapped;
    int fitted = 0, lines = 0;
    // The layout is narrow but practically unlimited in height, so wrapping alone decides the
    // number of lines.
    g.MeasureString(L"one two three four five", -1, &font, RectF{0, 0, 60, 1000}, nullptr, &wrapped, &fitted,
                    &lines);
    EXPECT_GE(lines, 3);
    EXPECT_LE(wrapped.Width, 60.5);
    // Without wrapping, text that is too long has to be cut to the layout width and stay on one
    // line. The half pixel in the limit allows for fractional glyph widths.
    StringFormat trim(StringFormatFlagsNoWrap);
    trim.SetTrimming(StringTrimmingEllipsisCharacter);
    RectF trimmed;
    g.MeasureString(L"a long text that does not fit", -1, &font, RectF{0, 0, 60, 20}, &trim, &trimmed,
                    &fitted, &lines);
    EXPECT_LE(trimmed.Width, 60.5);
    EXPECT_EQ(lines, 1);
    // Vertical text is taller than wide.
    c.fill(kWhite);
    StringFormat vertical(StringFormatFlagsDirectionVertical);
    g.DrawString(L"Vertical", -1, &font, RectF{0, 0, 40, 100}, &vertical, &black);
    RECT ink = drawtest::Ink(c, kWhite);
    EXPECT_GT(ink.bottom - ink.top, ink.right - ink.left);
}

// Tabs stop at the format's stops: each after the one before, and past the last at its width.
TEST(GfxText, TabsStopAtTheFormatsStops) {
    Canvas c(400, 60, kWhite);
    Graphics g(c.dc());
    Font font(L"Arial", 16, FontStyleRegular, UnitPixel);
    SolidBrush black(Color{kBlack});
    // The stops are distances and not positions: each is added to the one before, starting from
    // the first offset of 20.
    const float stops[] = {100, 50};
    StringFormat tabbed;
    ASSERT_EQ(tabbed.SetTabStops(20, 2, stops), Ok);
    EXPECT_EQ(tabbed.GetTabStopCount(), 2);
    float offset = 0, back[2] = {};
    tabbed.GetTabStops(2, &offset, back);
    EXPECT_EQ(offset, 20);
    EXPECT_EQ(back[1], 50);
    // A negative count is refused as an argument error.
    EXPECT_EQ(tabbed.SetTabStops(0, -1, stops), InvalidParameter);

    RectF one, b;
    // The width of a lone "b" turns the stop where the last letter starts into an expected total
    // width.
    g.MeasureString(L"b", -1, &font, PointF{0, 0}, &b);
    // The first stop is 20 + 100 = 120, the second 120 + 50 = 170, and a third tab repeats the
    // last width to reach 220. In the second case "a" ends well before 120, so its width does not
    // matter.
    struct Case {
        const wchar_t* text;
        float stop;  // where the last "b" starts
    } cases[] = {{L"\tb", 120}, {L"a\t\tb", 170}, {L"\t\t\tb", 220}};
    for (const Case& k : cases) {
        g.MeasureString(k.text, -1, &font, PointF{0, 0}, &tabbed, &one);
        EXPECT_NEAR(one.Width, k.stop + b.Width, 3) << k.stop;
        c.fill(kWhite);
        // Drawing has to agree with measuring, so the right edge of the ink is held to the same
        // stops.
        g.DrawString(k.text, -1, &font, PointF{0, 0}, &tabbed, &black);
        const RECT ink = drawtest::Ink(c, kWhite);
        EXPECT_NEAR(ink.right, k.stop + b.Width, 4) << k.stop;
    }
}

TEST(GfxFonts, FamilyTableAndLists) {
    // Qt's font database needs an application object, so this has to come before the first font
    // query.
    drawtest::EnsureApp();
    EXPECT_EQ(osui::MapFontFamily(L"宋体"), L"Noto Serif CJK SC");
    EXPECT_EQ(osui::MapFontFamily(L"微软雅黑"), L"Noto Sans CJK SC");
    // The lower-case name shows that the lookup ignores case.
    EXPECT_EQ(osui::MapFontFamily(L"arial"), L"Liberation Sans");
    EXPECT_EQ(osui::MapFontFamily(L"Times New Roman"), L"Liberation Serif");
    EXPECT_EQ(osui::MapFontFamily(L"Calibri"), L"Carlito");  // presentations' own faces, metric-compatible
    EXPECT_EQ(osui::MapFontFamily(L"Cambria"), L"Caladea");
    // A mapping is useful only if its target exists, so the machine running the tests must have
    // the substitute fonts installed.
    for (const wchar_t* f : {L"宋体", L"微软雅黑", L"Arial", L"Tahoma", L"Times New Roman", L"MS Shell Dlg", L"Calibri",
                             L"Cambria"}) {
        EXPECT_TRUE(osui::IsFontFamilyInstalled(osui::MapFontFamily(f))) << osui::MapFontFamily(f).size();
    }
    EXPECT_EQ(osui::MapFontFamily(L"No Such Face"), L"DejaVu Sans");
    osui::SetFontFamilyMapping(L"Tahoma", L"Liberation Serif");
    EXPECT_EQ(osui::MapFontFamily(L"Tahoma"), L"Liberation Serif");
    // The mapping is shared by the whole process. Without the reset, tests that run later would
    // still see Tahoma changed.
    osui::ResetFontFamilyMappings();
    EXPECT_EQ(osui::MapFontFamily(L"Tahoma"), L"DejaVu Sans");
    auto families = osui::GetFontFamilies();
    // The comparison ignores case, since a plain one would put lower-case names after all the
    // capitals.
    EXPECT_TRUE(std::is_sorted(families.begin(), families.end(), [](auto& a, auto& b) {
        return QString::fromStdWString(a).compare(QString::fromStdWString(b), Qt::CaseInsensitive) < 0;
    }));
    EXPECT_NE(std::find(families.begin(), families.end(), L"DejaVu Sans"), families.end());
    // An unknown family is an error when asked for as a family, but a font made from the same name
    // falls back to another face and is usable.
    FontFamily missing(L"No Such Face");
    EXPECT_EQ(missing.GetLastStatus(), FontFamilyNotFound);
    Font fallback(L"No Such Face", 12);
    EXPECT_EQ(fallback.GetLastStatus(), Ok);
    // 12 points * 96 / 72 = 16 pixels.
    EXPECT_NEAR(Font(L"Arial", 12).PixelSize(), 16, 0.01);  // points at 96 dpi
}

// ---- regions ----

std::vector<uint8_t> DataOf(const Region& r) {
    // The buffer has exactly the size the region reports, so the filled count must match it. The
    // checks are EXPECT because gtest's ASSERT cannot be used in a function that returns a value.
    std::vector<uint8_t> d(r.GetDataSize());
    UINT filled = 0;
    EXPECT_EQ(r.GetData(d.data(), UINT(d.size()), &filled), Ok);
    EXPECT_EQ(filled, d.size());
    return d;
}

// Writes the lowest byte first whatever the machine's own order: 0xDBC01002 becomes 02 10 C0 DB.
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
void PutF(std::vector<uint8_t>& b, float f) {
    uint32_t v;
    // Copies the bits of the float, not its value: 1.0f goes out as 0x3F800000.
    std::memcpy(&v, &f, 4);
    Put32(b, v);
}
// Size and checksum in front of the region body, as GdipGetRegionData writes them.
std::vector<uint8_t> Framed(const std::vector<uint8_t>& body, bool withChecksum = true) {
    std::vector<uint8_t> out;
    // The size counts the body alone, not these eight leading bytes, so the body always starts at
    // offset 8. Without a checksum the field stays in place as zero.
    Put32(out, uint32_t(body.size()));
    Put32(out, withChecksum ? drawtest::Crc32(body.data(), body.size()) : 0);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// Uses all four shapes of change on one region so that the stored tree holds rectangles, a path
// and several combine nodes.
TEST(GfxRegion, CombineAndSerialiseRoundTrip) {
    Region r(RectF{0, 0, 10, 10});
    r.Union(RectF{20, 0, 10, 10});
    GraphicsPath hole;
    hole.AddEllipse(2, 2, 4, 4);
    r.Exclude(&hole);
    r.Xor(RectF{25, 5, 10, 10});
    std::vector<uint8_t> data = DataOf(r);
    Region back(data.data(), int(data.size()));
    ASSERT_EQ(back.GetLastStatus(), Ok);
    // Writing the reread region must give the same bytes, which asks for the same tree and not
    // just the same area.
    EXPECT_EQ(DataOf(back), data);
    // (4, 4) is in the hole; (27, 7) lies in both the second square and the Xor rectangle and so
    // cancels out; (33, 12) is in the Xor rectangle alone; (15, 5) is in the gap between the
    // squares.
    struct Probe {
        float x, y;
        bool in;
    } probes[] = {{1, 1, true}, {4, 4, false}, {21, 1, true}, {27, 7, false}, {33, 12, true}, {15, 5, false}};
    for (const Probe& p : probes) {
        EXPECT_EQ(bool(back.IsVisible(p.x, p.y)), p.in) << p.x << "," << p.y;
        EXPECT_EQ(bool(r.IsVisible(p.x, p.y)), p.in) << p.x << "," << p.y;
    }
    EXPECT_TRUE(back.Equals(&r));
    // A region made without arguments covers everything, and that has to survive storage although
    // it has no rectangle to write.
    Region infinite;
    std::vector<uint8_t> inf = DataOf(infinite);
    Region infBack(inf.data(), int(inf.size()));
    EXPECT_TRUE(infBack.IsInfinite());
    // The checksum sits in bytes 4 to 7, lowest first, and covers the body from byte 8 on.
    uint32_t written =
        uint32_t(data[4]) | (uint32_t(data[5]) << 8) | (uint32_t(data[6]) << 16) | (uint32_t(data[7]) << 24);
    EXPECT_EQ(written, drawtest::Crc32(data.data() + 8, data.size() - 8));
    // Two bytes of the size are enough here, as this region's data is far below 65536 bytes.
    uint32_t size = uint32_t(data[0]) | (uint32_t(data[1]) << 8);
    EXPECT_EQ(size, data.size() - 8);
    std::vector<uint8_t> small(3);
    EXPECT_EQ(r.GetData(small.data(), 3), InsufficientBuffer);
}

TEST(GfxRegion, HandWrittenBlobFromThePublishedLayout) {
    // Union of a rectangle and a triangle path.
    std::vector<uint8_t> body;
    Put32(body, 0xDBC01002);  // version
    // The count leaves out the root. The union is the root here, with the rectangle and the path
    // as its two children; a region of one lone rectangle stores 0.
    Put32(body, 2);           // child nodes
    // A combine node comes before its operands, so the two nodes that follow are its left and
    // right side.
    Put32(body, 0x00000002);  // union
    Put32(body, 0x10000000);  // rectangle
    // Stored as x, y, width and height, not as two corners.
    for (float f : {0.0f, 0.0f, 10.0f, 10.0f}) PutF(body, f);
    Put32(body, 0x10000001);  // path
    // The path is built apart because its byte size has to be written before it.
    std::vector<uint8_t> path;
    // The nested path has a header of its own: version, number of points, then flags. Flags of 0
    // mean that the points are floats.
    Put32(path, 0xDBC01002);
    Put32(path, 3);
    Put32(path, 0);
    for (float f : {20.0f, 0.0f, 40.0f, 0.0f, 20.0f, 20.0f}) PutF(path, f);
    // One type byte per point: start, line, then line with the close flag 0x80. The fourth byte
    // fills the block up to a multiple of four.
    path.push_back(0x00);
    path.push_back(0x01);
    path.push_back(0x81);
    path.push_back(0x00);  // padding
    // 12 bytes of header, 24 of points and 4 of types make 40; the padding is counted.
    Put32(body, uint32_t(path.size()));
    body.insert(body.end(), path.begin(), path.end());

    // A zero checksum has to be accepted just as a correct one is.
    for (bool checksum : {true, false}) {
        std::vector<uint8_t> blob = Framed(body, checksum);
        Region r(blob.data(), int(blob.size()));
        ASSERT_EQ(r.GetLastStatus(), Ok) << checksum;
        EXPECT_TRUE(r.IsVisible(5, 5));
        // The triangle's slanted side is the line x + y = 40. (22, 2) sums to 24 and is inside;
        // (38, 18) sums to 56 and is outside, although it is within the bounding box.
        EXPECT_TRUE(r.IsVisible(22, 2));
        EXPECT_FALSE(r.IsVisible(38, 18));
        EXPECT_FALSE(r.IsVisible(15, 5));
        RectF b;
        r.GetBounds(&b);
        EXPECT_NEAR(b.Width, 40, 0.01);
    }
    // Compressed points: 16-bit integers.
    std::vector<uint8_t> compressed;
    Put32(compressed, 0xDBC01002);
    Put32(compressed, 0);
    Put32(compressed, 0x10000001);
    std::vector<uint8_t> cpath;
    Put32(cpath, 0xDBC01002);
    Put32(cpath, 3);
    // This flag says that the coordinates are 16-bit integers, so each point takes four bytes
    // instead of eight.
    Put32(cpath, 0x4000);
    for (int16_t v : {0, 0, 10, 0, 0, 10}) {
        cpath.push_back(uint8_t(v & 0xFF));
        cpath.push_back(uint8_t(uint16_t(v) >> 8));
    }
    for (uint8_t t : {0x00, 0x01, 0x81, 0x00}) cpath.push_back(t);
    Put32(compressed, uint32_t(cpath.size()));
    compressed.insert(compressed.end(), cpath.begin(), cpath.end());
    std::vector<uint8_t> cblob = Framed(compressed);
    Region cr(cblob.data(), int(cblob.size()));
    ASSERT_EQ(cr.GetLastStatus(), Ok);
    // The slanted side is now x + y = 10, with sums of 4 and 16 on either side of it. Points
    // misread as floats would not give this shape.
    EXPECT_TRUE(cr.IsVisible(2, 2));
    EXPECT_FALSE(cr.IsVisible(8, 8));
}

TEST(GfxRegion, BadDataIsRefused) {
    std::vector<uint8_t> body;
    Put32(body, 0xDBC01002);
    Put32(body, 0);
    Put32(body, 0x10000000);
    for (float f : {0.0f, 0.0f, 10.0f, 10.0f}) PutF(body, f);
    // The intact blob is checked first, so that the refusals below can be put down to the one
    // thing each case changes.
    std::vector<uint8_t> good = Framed(body);
    {
        Region ok(good.data(), int(good.size()));
        EXPECT_EQ(ok.GetLastStatus(), Ok);
    }
    std::vector<uint8_t> unknown = body;
    // Offset 8 of the body is the low byte of the first node's type, after four bytes of version
    // and four of count.
    unknown[8] = 0x09;  // node type 0x10000009
    std::vector<uint8_t> otherChecksum = good;
    otherChecksum[4] ^= 0xFF;
    {
        Region tolerated(otherChecksum.data(), int(otherChecksum.size()));
        EXPECT_EQ(tolerated.GetLastStatus(), Ok);  // the structure decides, not the checksum
    }
    // Cuts off the rectangle's height while the size field still promises the full body.
    std::vector<uint8_t> truncated(good.begin(), good.end() - 4);
    std::vector<uint8_t> wrongVersion = body;
    // Byte 3 is the high byte of the version, which now reads 0x12C01002.
    wrongVersion[3] = 0x12;
    std::vector<uint8_t> wrongCount = body;
    // Claims five child nodes where the root is a lone rectangle with none.
    wrongCount[4] = 5;
    // The changed bodies are framed anew, so their size and checksum are right and only the
    // content can be the reason for the refusal. The last case is no data at all.
    const std::vector<uint8_t> cases[] = {
        Framed(unknown), truncated, Framed(wrongVersion), Framed(wrongCount), {}};
    for (const auto& blob : cases) {
        Region r(blob.data(), int(blob.size()));
        EXPECT_NE(r.GetLastStatus(), Ok) << blob.size();
        // A refused region has to end up empty and not infinite like a default one, or bad data
        // would cover everything.
        EXPECT_TRUE(r.IsEmpty());
    }
    // Combine nodes whose operands never come are refused (the data runs out).
    std::vector<uint8_t> deep;
    Put32(deep, 0xDBC01002);
    // 5000 two-sided nodes need 10000 nodes below the root, so the count itself is plausible.
    // Reading has to go down through the unions until the data ends and then fail cleanly.
    Put32(deep, 2 * 5000);
    for (int i = 0; i < 5000; ++i) Put32(deep, 0x00000002);
    std::vector<uint8_t> deepBlob = Framed(deep);
    Region d(deepBlob.data(), int(deepBlob.size()));
    EXPECT_NE(d.GetLastStatus(), Ok);
}

TEST(GfxRegion, WholeBoundsOfHugeRegionsStopAtTheIntegerRange) {
    struct Case {
        RectF rect;
        Rect bounds;
    };
    // The edges are rounded outward and cut to the integer range first, and the size is their
    // difference. In the first case both edges land on INT32_MIN, so the width is 0. In the last,
    // -1.5 to 1.5 becomes -2 to 2, a width of 4, and 2.5 to 3.5 becomes 2 to 4, a height of 2.
    const Case cases[] = {
        {{-8.9e23f, 10, 100, 10}, {INT32_MIN, 10, 0, 10}},
        {{4, 3, 1.8e29f, 1.8e29f}, {4, 3, INT32_MAX - 4, INT32_MAX - 3}},
        {{-1.5f, 2.5f, 3, 1}, {-2, 2, 4, 2}},
    };
    for (const Case& c : cases) {
        // The rectangle goes in as stored data, the way such extreme values can arrive from a
        // file.
        std::vector<uint8_t> body;
        Put32(body, 0xDBC01002);
        Put32(body, 0);
        Put32(body, 0x10000000);  // one stored rectangle
        for (float f : {c.rect.X, c.rect.Y, c.rect.Width, c.rect.Height}) PutF(body, f);
        const std::vector<uint8_t> blob = Framed(body);
        Region r(blob.data(), int(blob.size()));
        ASSERT_EQ(r.GetLastStatus(), Ok);
        Rect b;
        ASSERT_EQ(r.GetBounds(&b), Ok);
        EXPECT_EQ(b.X, c.bounds.X);
        EXPECT_EQ(b.Y, c.bounds.Y);
        EXPECT_EQ(b.Width, c.bounds.Width);
        EXPECT_EQ(b.Height, c.bounds.Height);
    }
}

// Comparing regions and making a handle of one turn it into scan lines: extents near the int range
// are cut to what can be shown, in bounded memory, and what lies inside stays.
TEST(GfxRegion, HugeRegionsCompareAndGiveHandlesWithinTheShownRange) {
    const RectF cases[] = {{-2.0e9f, -2.0e9f, 4.0e9f, 4.0e9f}, {10, -2.1e9f, 20, 4.2e9f}, {-1.0e30f, 5, 2.0e30f, 5}};
    for (const RectF& rect : cases) {
        Region r(rect);
        Region same(rect);
        EXPECT_TRUE(r.Equals(&same, nullptr));
        HRGN h = r.GetHRGN(nullptr);
        RECT box{};
        GetRgnBox(h, &box);
        EXPECT_GE(box.left, -65536);
        EXPECT_LE(box.right, 65536);
        EXPECT_GE(box.top, -65536);
        EXPECT_LE(box.bottom, 65536);
        // Picks a point that is both inside the region and within the shown range: near zero where
        // the rectangle starts below zero and spans it, otherwise one unit past its edge. The
        // second case gives x = 11 and y = 0.
        const float x = rect.X < 0 ? 0.5f : rect.X + 1, y = rect.Y < 0 ? 0.5f : rect.Y + 1;
        EXPECT_TRUE(PtInRegion(h, int(x), int(y))) << "what shows is kept";
        // The handle belongs to the caller, who has to delete it.
        DeleteObject(h);
    }
}

TEST(GfxRegion, ThousandsOfSpansRoundTrip) {
    // A fill's region is the union of its spans, one by one: a very deep tree.
    Region r(RectF{0, 0, 0, 0});
    // The unions need an empty start; a default region is infinite and would swallow them all.
    r.MakeEmpty();
    // Each union puts a new node above the tree built so far, so the depth grows with the number
    // of spans. Storing, reading, cloning and hit testing all have to cope with 4000 levels.
    for (int y = 0; y < 4000; ++y) r.Union(RectF{float(y % 7), float(y), 100, 1});
    std::vector<uint8_t> data = DataOf(r);
    Region back(data.data(), int(data.size()));
    ASSERT_EQ(back.GetLastStatus(), Ok);
    EXPECT_TRUE(back.IsVisible(50, 3999.5f));
    EXPECT_FALSE(back.IsVisible(0.5f, 1.5f));  // span 1 starts at x = 1
    RectF b;
    back.GetBounds(&b);
    EXPECT_NEAR(b.Height, 4000, 0.01);
    std::unique_ptr<Region> copy(back.Clone());
    copy->Translate(10, 0);
    // Span 10 starts at 10 % 7 = 3 and ends at 103. Only after the move by 10, when it covers 13
    // to 113, does it hold x = 105.
    EXPECT_TRUE(copy->IsVisible(105, 10));
}

TEST(GfxRegion, TransformAndHrgn) {
    Region r(RectF{0, 0, 10, 10});
    Matrix m;
    m.Translate(100, 0);
    r.Transform(&m);
    EXPECT_TRUE(r.IsVisible(105, 5));
    r.Translate(0, 100);
    EXPECT_TRUE(r.IsVisible(105, 105));
    // The handle is in device units, and the two moves have put the square at (100, 100) to (110,
    // 110).
    HRGN h = r.GetHRGN(nullptr);
    EXPECT_TRUE(PtInRegion(h, 105, 105));
    std::unique_ptr<Region> back(Region::FromHRGN(h));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->IsVisible(101, 101));
    // Making a region from the handle does not take it over, so it is still deleted here.
    DeleteObject(h);
}

// ---- images ----

std::wstring Wide(const std::string& s) {
    // Widens character by character without decoding UTF-8, so the paths passed in have to be
    // ASCII.
    return std::wstring(s.begin(), s.end());
}

std::vector<uint8_t> FileBytes(const std::string& path) {
    // A file that cannot be opened gives an empty vector, so callers check the size before they
    // index into it.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(GfxImage, BmpRoundTrips) {
    drawtest::EnsureApp();
    struct Case {
        PixelFormat format;
        int bitCount;
    } cases[] = {{PixelFormat24bppRGB, 24}, {PixelFormat32bppARGB, 32}};
    for (const Case& k : cases) {
        Bitmap b(5, 3, k.format);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 5; ++x)
                b.SetPixel(x, y, Color::FromArgb(255, BYTE(x * 50), BYTE(y * 100), 7));
        }
        // The name carries the bit depth, so the two cases do not overwrite each other and the
        // 24-bit file can be opened again after the loop.
        std::string file = drawtest::TempPath("round" + std::to_string(k.bitCount) + ".bmp");
        ASSERT_EQ(b.Save(Wide(file).c_str(), &EncoderBmp()), Ok);
        std::vector<uint8_t> bytes = FileBytes(file);
        // 14 bytes of file header and 40 of info header come before the pixels. Offset 22 holds
        // the height and offset 28 the bits per pixel, and the low byte is enough for values this
        // small.
        ASSERT_GE(bytes.size(), 54u);
        EXPECT_EQ(bytes[0], 'B');
        EXPECT_EQ(bytes[28], k.bitCount);
        EXPECT_EQ(bytes[22], 3);  // positive height: rows bottom-up
        // The first stored row is the bottom one: x = 0, y = 2 -> red 0, green 200.
        EXPECT_EQ(bytes[54 + 1], 200);
        Bitmap back(Wide(file).c_str());
        ASSERT_EQ(back.GetLastStatus(), Ok);
        EXPECT_EQ(back.GetWidth(), 5u);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 5; ++x) {
                Color c;
                back.GetPixel(x, y, &c);
                EXPECT_EQ(c.GetR(), x * 50);
                EXPECT_EQ(c.GetG(), y * 100);
            }
        }
    }
    Bitmap back24(Wide(drawtest::TempPath("round24.bmp")).c_str());
    EXPECT_EQ(back24.GetPixelFormat(), PixelFormat24bppRGB);
}

// The colour is chosen so that a detour through premultiplied alpha would show: at alpha 100 a red
// of 200 becomes 78, which comes back as 199.
TEST(GfxImage, PngRoundTripKeepsStraightAlpha) {
    Bitmap b(4, 4, PixelFormat32bppARGB);
    b.SetPixel(1, 1, Color::FromArgb(100, 200, 50, 25));
    std::vector<uint8_t> png;
    ASSERT_EQ(b.Save(png, &EncoderPng()), Ok);
    std::unique_ptr<Bitmap> back(Bitmap::FromMemory(png.data(), png.size()));
    ASSERT_EQ(back->GetLastStatus(), Ok);
    EXPECT_EQ(back->GetPixelFormat(), PixelFormat32bppARGB);
    Color c;
    back->GetPixel(1, 1, &c);
    EXPECT_EQ(c.Argb, Color::FromArgb(100, 200, 50, 25).Argb);
    GUID raw;
    back->GetRawFormat(&raw);
    EXPECT_EQ(raw, ImageFormatPNG());
    // Bytes that are no image still give an object, with the failure in its status, so the result
    // is checked by status and not for null.
    std::unique_ptr<Bitmap> junk(Bitmap::FromMemory("nope", 4));
    EXPECT_NE(junk->GetLastStatus(), Ok);
    Bitmap missing(L"/no/such/file.png");
    EXPECT_EQ(missing.GetLastStatus(), FileNotFound);
}

TEST(GfxImage, GifFramesAndJpeg) {
    // Two 1x1 frames (red, then blue) of a hand-made GIF.
    const uint8_t gif[] = {
        'G', 'I', 'F', '8', '9',  'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0, 0, 0,    0,    0xFF, 0x21, 0xF9, 4, 0,
        10,  0,   0,   0,   0x2C, 0,   0, 0, 0, 1, 0,    1, 0, 0,    2, 2, 0x44, 0x01, 0,    0x21, 0xF9, 4, 0,
        10,  0,   0,   0,   0x2C, 0,   0, 0, 0, 1, 0,    1, 0, 0,    2, 2, 0x4C, 0x01, 0,    0x3B};
    std::unique_ptr<Bitmap> b(Bitmap::FromMemory(gif, sizeof gif));
    ASSERT_EQ(b->GetLastStatus(), Ok);
    ASSERT_EQ(b->GetFrameCount(&FrameDimensionTime()), 2u);
    Color c;
    // The first frame is active after loading, without any selection.
    b->GetPixel(0, 0, &c);
    EXPECT_EQ(c.Argb, 0xFFFF0000u);
    ASSERT_EQ(b->SelectActiveFrame(&FrameDimensionTime(), 1), Ok);
    b->GetPixel(0, 0, &c);
    EXPECT_EQ(c.Argb, 0xFF0000FFu);
    // Frames count from zero, so index 2 is one past the last.
    EXPECT_NE(b->SelectActiveFrame(&FrameDimensionTime(), 2), Ok);

    Bitmap photo(8, 8, PixelFormat24bppRGB);
    std::vector<uint8_t> jpeg;
    ASSERT_EQ(photo.Save(jpeg, &EncoderJpeg()), Ok);
    std::unique_ptr<Bitmap> jb(Bitmap::FromMemory(jpeg.data(), jpeg.size()));
    // JPEG has no alpha channel, so a picture without alpha comes back.
    EXPECT_EQ(jb->GetPixelFormat(), PixelFormat24bppRGB);
}

// A picture to be drawn small: a JPEG decodes at the smallest transform scale that still covers the size
// drawn; other files, and sizes near the picture's own, decode whole.
TEST(GfxImage, PicturesToDrawDecodeAtTheScaleThatCoversTheirSize) {
    drawtest::EnsureApp();
    Bitmap photo(800, 600, PixelFormat24bppRGB);
    // The temporary graphics object is gone at the end of this statement, before the picture is
    // saved.
    Graphics(&photo).Clear(Color(0xFF2060A0u));
    const std::string jpeg = drawtest::TempPath("scaled.jpg"), png = drawtest::TempPath("scaled.png");
    ASSERT_EQ(photo.Save(Wide(jpeg).c_str(), &EncoderJpeg()), Ok);
    ASSERT_EQ(photo.Save(Wide(png).c_str(), &EncoderPng()), Ok);
    // JPEG scales are 1/8, 1/4, 1/2 and whole, and both sides must be covered. 100x75 is exactly
    // an eighth; 101 wide is one too many for it and takes a quarter, 200x150; 90x300 is decided
    // by its height and takes a half; 401 misses the half by one and decodes whole. A size of 0x0
    // asks for no reduction.
    const struct {
        UINT width, height, decodedWidth, decodedHeight;
    } cases[] = {{100, 75, 100, 75}, {101, 60, 200, 150}, {300, 10, 400, 300}, {401, 300, 800, 600},
                 {90, 300, 400, 300}, {0, 0, 800, 600}, {5000, 5000, 800, 600}};
    for (const auto& c : cases) {
        std::unique_ptr<Image> small(Image::FromFileToDraw(Wide(jpeg).c_str(), c.width, c.height));
        ASSERT_EQ(small->GetLastStatus(), Ok);
        EXPECT_EQ(small->GetWidth(), c.decodedWidth) << c.width << "x" << c.height;
        EXPECT_EQ(small->GetHeight(), c.decodedHeight) << c.width << "x" << c.height;
        std::unique_ptr<Image> whole(Image::FromFileToDraw(Wide(png).c_str(), c.width, c.height));
        EXPECT_EQ(whole->GetWidth(), 800u);
    }
    std::unique_ptr<Image> eighth(Image::FromFileToDraw(Wide(jpeg).c_str(), 100, 75));
    Bitmap shown(100, 75, PixelFormat32bppARGB);
    Graphics(&shown).DrawImage(eighth.get(), 0.0f, 0.0f, 100.0f, 75.0f);
    Color colour;
    ASSERT_EQ(shown.GetPixel(50, 37, &colour), Ok);
    // JPEG is lossy, so the colour is compared with a tolerance.
    EXPECT_NEAR(colour.GetB(), 0xA0, 6);  // the same picture, smaller
    EXPECT_NEAR(colour.GetR(), 0x20, 6);
    std::unique_ptr<Image> missing(Image::FromFileToDraw(Wide(drawtest::TempPath("none.jpg")).c_str(), 10, 10));
    EXPECT_NE(missing->GetLastStatus(), Ok);
}

TEST(GfxImage, LockBitsConvertsAndWritesBack) {
    Bitmap b(4, 2, PixelFormat32bppARGB);
    b.SetPixel(0, 0, Color::FromArgb(128, 255, 0, 0));
    BitmapData data;
    Rect all{0, 0, 4, 2};
    // The bitmap holds straight alpha and the lock asks for premultiplied, so the buffer is a
    // converted copy: red 255 at alpha 128 reads as 128.
    ASSERT_EQ(b.LockBits(&all, ImageLockModeRead, PixelFormat32bppPARGB, &data), Ok);
    uint32_t first = *static_cast<uint32_t*>(data.Scan0);
    EXPECT_NEAR(int((first >> 16) & 0xFF), 128, 1);  // premultiplied red
    EXPECT_EQ(first >> 24, 128u);
    // The lock has to end before the next one begins.
    b.UnlockBits(&data);
    ASSERT_EQ(b.LockBits(&all, ImageLockModeWrite, PixelFormat24bppRGB, &data), Ok);
    auto* row = static_cast<uint8_t*>(data.Scan0);
    // At three bytes per pixel, offset 3 is where pixel 1 starts.
    row[3] = 1;  // pixel 1: blue, green, red
    row[4] = 2;
    row[5] = 3;
    // The new bytes were written in another format than the bitmap's, so they reach it through a
    // conversion when the lock ends.
    b.UnlockBits(&data);
    Color c;
    b.GetPixel(1, 0, &c);
    // The 24-bit format has no alpha, so the pixel comes back opaque.
    EXPECT_EQ(c.Argb, 0xFF030201u);
    EXPECT_EQ(b.UnlockBits(&data), WrongState);
    // The columns run from 2 to 6 in a bitmap 4 wide, so the rectangle is refused rather than cut.
    Rect outside{2, 0, 4, 2};
    EXPECT_EQ(b.LockBits(&outside, ImageLockModeRead, PixelFormat32bppARGB, &data), InvalidParameter);
}

TEST(GfxImage, ThumbnailMaskAndFormats) {
    Bitmap b(100, 50, PixelFormat32bppPARGB);
    EXPECT_EQ(b.GetPixelFormat(), PixelFormat32bppPARGB);
    b.SetPixel(0, 0, Color{0xFFFF00FFu});
    std::unique_ptr<Image> thumb(b.GetThumbnailImage(10, 5));
    EXPECT_EQ(thumb->GetWidth(), 10u);
    EXPECT_EQ(thumb->GetHeight(), 5u);
    // Pixels of the given colour become white in the mask and the others black. (1, 0) was never
    // set, so it is transparent and counts as another colour.
    std::unique_ptr<Bitmap> mask(b.CreateMask(Color{0xFFFF00FFu}));
    EXPECT_EQ(mask->GetPixelFormat(), PixelFormat1bppIndexed);
    Color c;
    mask->GetPixel(0, 0, &c);
    EXPECT_EQ(c.Argb, 0xFFFFFFFFu);
    mask->GetPixel(1, 0, &c);
    EXPECT_EQ(c.Argb, 0xFF000000u);
    Graphics onMask(mask.get());
    EXPECT_NE(onMask.GetLastStatus(), Ok);  // indexed images cannot be drawn on
    Bitmap bad(0, 5);
    EXPECT_EQ(bad.GetLastStatus(), InvalidParameter);
}

TEST(GfxImage, DrawImageWithSourceRectOpacityAndColourKey) {
    Bitmap src(20, 10, PixelFormat32bppARGB);
    Graphics gs(&src);
    SolidBrush red(Color{0xFFFF0000u});
    SolidBrush magenta(Color{0xFFFF00FFu});
    gs.FillRectangle(&magenta, 0, 0, 20, 10);
    // The left half stays magenta, the colour to be keyed out, and the right half becomes red.
    gs.FillRectangle(&red, 10, 0, 10, 10);
    Canvas c(40, 20, kWhite);
    Graphics g(c.dc());
    // Smoother scaling would mix magenta and red at the seam; the mixed pixels would miss the key,
    // and the exact comparisons would fail.
    g.SetInterpolationMode(InterpolationModeNearestNeighbor);
    ImageAttributes key;
    // The key is a range from low to high; equal ends match just this one colour.
    key.SetColorKey(Color{0xFFFF00FFu}, Color{0xFFFF00FFu});
    ASSERT_EQ(g.DrawImage(&src, RectF{0, 0, 40, 20}, 0, 0, 20, 10, UnitPixel, &key), Ok);
    EXPECT_TRUE(AreaNear(c, {2, 2, 18, 18}, kWhite, 0));
    EXPECT_TRUE(AreaNear(c, {22, 2, 38, 18}, 0xFFFF0000u, 0));
    c.fill(kWhite);
    ImageAttributes half;
    ColorMatrix m{};
    // Starts from the identity, which leaves colours as they are, and then halves alpha alone. Red
    // at half strength over white gives 255, 128, 128.
    for (int i = 0; i < 5; ++i) m.m[i][i] = 1;
    m.m[3][3] = 0.5f;
    half.SetColorMatrix(&m);
    // Only the red right half of the source is taken, and it is stretched to twice its width.
    g.DrawImage(&src, RectF{0, 0, 20, 10}, 10, 0, 10, 10, UnitPixel, &half);
    EXPECT_TRUE(AreaNear(c, {2, 2, 18, 8}, 0xFFFF8080u, 3));
}

TEST(GfxInterop, GraphicsOnDcAndGdiInBetween) {
    Canvas c(50, 50, kWhite);
    Graphics g(c.dc());
    SolidBrush black(Color{kBlack});
    g.FillRectangle(&black, 0, 0, 10, 10);
    RECT r{20, 20, 30, 30};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(c.dc(), &r, red);  // GDI on the same DC while the graphics object lives
    // Drawing goes on after the GDI call, so neither side may keep pixels back or restore an older
    // copy over the other's work.
    g.FillRectangle(&black, 40, 40, 10, 10);
    EXPECT_TRUE(AreaNear(c, {0, 0, 10, 10}, kBlack, 0));
    EXPECT_TRUE(AreaNear(c, {20, 20, 30, 30}, 0xFFFF0000u, 0));
    EXPECT_TRUE(AreaNear(c, {40, 40, 50, 50}, kBlack, 0));
    DeleteObject(red);
    // A graphics object on a bitmap lends a DC for GDI calls.
    Bitmap b(10, 10, PixelFormat32bppPARGB);
    Graphics gb(&b);
    HDC dc = gb.GetHDC();
    ASSERT_NE(dc, nullptr);
    SetPixel(dc, 3, 3, RGB(0, 255, 0));
    // The DC has to go back before the bitmap is read, so that what GDI drew is in its pixels.
    gb.ReleaseHDC(dc);
    Color px;
    b.GetPixel(3, 3, &px);
    EXPECT_EQ(px.Argb, 0xFF00FF00u);
    std::unique_ptr<Bitmap> copy(Bitmap::FromHBITMAP(c.bitmap(), nullptr));
    EXPECT_EQ(copy->GetPixelFormat(), PixelFormat32bppRGB);
    // This pixel lies in the square GDI painted, so the bitmap made from the handle has to include
    // that work too.
    copy->GetPixel(25, 25, &px);
    EXPECT_EQ(px.Argb, 0xFFFF0000u);
}

}  // namespace

namespace {

// The 2x2 tile is a checkerboard repeated from the origin: pixels whose x + y is even are red, the
// others blue. (4, 4) and (7, 7) sum to 8 and 14, (5, 4) to 9.
TEST(GfxBrush, TextureTilesTheImage) {
    Bitmap tile(2, 2, PixelFormat32bppARGB);
    tile.SetPixel(0, 0, Color{0xFFFF0000u});
    tile.SetPixel(1, 0, Color{0xFF0000FFu});
    tile.SetPixel(0, 1, Color{0xFF0000FFu});
    tile.SetPixel(1, 1, Color{0xFFFF0000u});
    TextureBrush brush(&tile);
    Canvas c(8, 8, kWhite);
    Graphics g(c.dc());
    g.FillRectangle(&brush, 0, 0, 8, 8);
    EXPECT_EQ(c.at(4, 4), 0xFFFF0000u);
    EXPECT_EQ(c.at(5, 4), 0xFF0000FFu);
    EXPECT_EQ(c.at(7, 7), 0xFFFF0000u);
}

TEST(GfxPen, RoundCapsOnBothEndsAndTextOutlines) {
    Canvas c(100, 40, kWhite);
    Graphics g(c.dc());
    Pen pen(Color{kBlack}, 8);
    pen.SetLineCap(LineCapRound, LineCapRound, DashCapRound);
    g.DrawLine(&pen, 20.0f, 20.0f, 80.0f, 20.0f);
    // The cap's radius is 4, half the pen, so the stroke reaches from x = 16 to x = 84. (17, 16)
    // is about 5 from the start point and stays light, where a square cap would have covered it.
    EXPECT_LT(Grey(c, 17, 20), 128);
    EXPECT_LT(Grey(c, 82, 20), 128);
    EXPECT_GT(Grey(c, 17, 16), 128);  // rounded, not square
    EXPECT_GT(Grey(c, 86, 20), 200);

    GraphicsPath text;
    FontFamily family(L"Arial");
    ASSERT_EQ(text.AddString(L"I", -1, &family, FontStyleBold, 30, PointF{10, 0}, nullptr), Ok);
    RectF b;
    text.GetBounds(&b);
    EXPECT_GT(b.Height, 15);
    EXPECT_LT(b.Width, 15);
    // The middle of the bounds falls on the letter's only stem, which shows that the outline is a
    // filled shape.
    EXPECT_TRUE(text.IsVisible(b.X + b.Width / 2, b.Y + b.Height / 2));
}

}  // namespace

namespace {

// A cached bitmap is copied as it was when cached, at the world translation only, unscaled.
TEST(GfxCachedBitmap, CopiesItsPixelsAtTheTranslationOnly) {
    Bitmap source(4, 4, PixelFormat32bppARGB);
    {
        Graphics g(&source);
        SolidBrush red(Color(0xFFFF0000u));
        g.FillRectangle(&red, 0, 0, 4, 4);
    }
    Bitmap target(20, 20, PixelFormat32bppPARGB);
    Graphics g(&target);
    CachedBitmap cached(&source, &g);
    ASSERT_EQ(cached.GetLastStatus(), Ok);
    {
        Graphics later(&source);  // a change after caching does not reach the copy
        SolidBrush blue(Color(0xFF0000FFu));
        later.FillRectangle(&blue, 0, 0, 4, 4);
    }
    g.TranslateTransform(5, 6);
    // The scale is prepended, so the translation stays (5, 6). Were the scale used, the offset of
    // (1, 1) would count three times and the copy would start at (8, 9).
    g.ScaleTransform(3, 3);
    ASSERT_EQ(g.DrawCachedBitmap(&cached, 1, 1), Ok);
    const auto at = [&](int x, int y) {
        Color c;
        target.GetPixel(x, y, &c);
        return c.Argb;
    };
    EXPECT_EQ(at(6, 7), 0xFFFF0000u);   // the top-left pixel at (5 + 1, 6 + 1)
    EXPECT_EQ(at(9, 10), 0xFFFF0000u);  // the bottom-right one, four pixels on: not scaled
    // Just past the 4x4 copy and just before it, the target still has its initial transparent
    // zero.
    EXPECT_EQ(at(10, 11), 0u);
    EXPECT_EQ(at(5, 6), 0u);
    EXPECT_EQ(CachedBitmap(nullptr, &g).GetLastStatus(), InvalidParameter);
    EXPECT_EQ(g.DrawCachedBitmap(nullptr, 0, 0), InvalidParameter);
}

}  // namespace
