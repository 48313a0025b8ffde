// Round-joined pens are outlined as polygons and filled by the area filler; these pin that the pixels stay
// those of the toolkit's own stroker and filler (what the graphics object drew before), within
// anti-aliasing. Edge pixels come out a little differently from the toolkit's (most where a wide pen makes
// short sharp bends: the zoomed case comes nearest the limits), so the tolerance is: a mean difference
// over the inked pixels of at most 5 levels, at most 9 % of them beyond 12 levels, none beyond 160.
// Gradient path fills go through the area filler too: inside the shape they give the toolkit's colours
// exactly, or within one level where the colour changes along a row and a run of pixels starts elsewhere
// than the toolkit's span (by a pie's point).
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "DrawFixture.h"
#include "osui/Graphics.h"

using drawtest::Canvas;
using namespace osui::gfx;

namespace {

// Paints the same geometry twice on a square white canvas, once through Graphics and once through
// QPainter, and compares the two results pixel by pixel. The parameterised stroke and gradient
// tests feed a case to both sides, build the toolkit's image in a helper, and judge the outcome by
// the shared limits in Difference. Gradient tests also check the pixels well inside the shape
// against a tighter limit, taken from a mask the toolkit paints. The tile test has no toolkit side
// and compares Graphics with itself. Drawing sits in an inner block, so the Graphics object is
// gone before its canvas is read.
constexpr int kSize = 200;
// Both sides start from this opaque white, and a pixel counts as inked when it differs from it.
// The opaque ground also keeps the alpha of blended pixels at 255, so the premultiplied image
// reads back plain colours.
constexpr uint32_t kWhite = 0xFFFFFFFFu;

struct Look {
    const char* name;
    // Width in world units, before the scale: the zoomed case's 4 at scale 2.5 gives a stroke 10
    // pixels wide.
    float width;
    LineCap cap;
    uint32_t argb;
    float scale;
};

// The same polyline drawn as the toolkit draws it: its stroker, its rasteriser.
QImage ToolkitStroke(const std::vector<PointF>& points, const Look& look) {
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(kWhite);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Qt applies the left factor first, so points are scaled and then moved by half a device
    // pixel: 10 at scale 2.5 lands on 25.5. In the other order the half pixel would be scaled too,
    // and the whole picture would sit off the canvas it is compared with.
    p.setTransform(QTransform::fromScale(look.scale, look.scale) * QTransform::fromTranslate(0.5, 0.5));
    const Qt::PenCapStyle cap = look.cap == LineCapRound    ? Qt::RoundCap
                                : look.cap == LineCapSquare ? Qt::SquareCap
                                                            : Qt::FlatCap;
    QPen pen(QColor::fromRgba(look.argb), look.width, Qt::SolidLine, cap, Qt::RoundJoin);
    QPainterPath path;
    // Needs at least one point; Walk always returns its start.
    path.moveTo(points[0].X, points[0].Y);
    for (size_t i = 1; i < points.size(); ++i) path.lineTo(points[i].X, points[i].Y);
    p.strokePath(path, pen);
    return image;
}

// Running totals over one pair of images. The fields are per-pixel figures, where a pixel's
// difference is that of its worst channel, not the sum of its channels.
struct Difference {
    int largest = 0;
    int beyond12 = 0;
    int inked = 0;
    double total = 0;
    // The shares are multiplied out, so nothing is divided by the inked count. With 1000 inked
    // pixels, 90 beyond 12 pass (9000 <= 9000) and 91 fail, and the total may reach 5000. Two
    // blank images pass as well, so a caller has to check separately that something was drawn.
    bool Within() const { return largest <= 160 && beyond12 * 100 <= inked * 9 && total <= 5.0 * inked; }
};

// The largest difference of the two colours' channels.
int Largest(uint32_t a, uint32_t b) {
    int worst = 0;
    // Takes the four bytes from the lowest up, alpha included. For 0xFF102030 against 0xFF142010
    // the differences are 32, 0, 4 and 0, so the result is 32. The bytes become int before the
    // subtraction, as an unsigned one would wrap below zero.
    for (int shift = 0; shift < 32; shift += 8)
        worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return worst;
}

Difference Compare(const Canvas& ours, const QImage& theirs) {
    Difference d;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const uint32_t a = ours.at(x, y), b = theirs.pixel(x, y);
            // Ink on either side counts, so a pixel that just one of the two painted enters the
            // share and the mean.
            if (a != kWhite || b != kWhite) ++d.inked;
            const int worst = Largest(a, b);
            d.largest = std::max(d.largest, worst);
            d.total += worst;
            if (worst > 12) ++d.beyond12;
        }
    return d;
}

// A random walk from the middle of the canvas, with count points including the start. The fixed
// seed makes a failure repeatable. Clamping to 20..180 leaves a margin wider than half of the
// widest pen used here, so strokes are not cut off by the canvas edge.
std::vector<PointF> Walk(unsigned seed, int count, float step) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> move(-step, step);
    std::vector<PointF> points{{100, 100}};
    for (int i = 1; i < count; ++i)
        points.push_back({std::clamp(points.back().X + move(rng), 20.0f, 180.0f),
                          std::clamp(points.back().Y + move(rng), 20.0f, 180.0f)});
    return points;
}

class StrokeLook : public ::testing::TestWithParam<Look> {
protected:
    void SetUp() override { drawtest::EnsureApp(); }
};

TEST_P(StrokeLook, MatchesTheToolkitsStroker) {
    const Look look = GetParam();
    for (unsigned seed : {1u, 2u, 3u}) {
        // The walk is made in device pixels and then divided by the scale, so after the transform
        // it covers 20..180 again. The step shrinks as well: at scale 2.5 it is at most 4.8 pixels
        // per axis under a 10 pixel pen, which gives the short sharp bends.
        std::vector<PointF> points = Walk(seed, 40, 12 / look.scale);
        for (PointF& p : points) p = {p.X / look.scale, p.Y / look.scale};
        Canvas canvas(kSize, kSize, kWhite);
        {
            Graphics g(canvas.dc());
            g.SetSmoothingMode(SmoothingModeHighQuality);
            g.ScaleTransform(look.scale, look.scale);
            Pen pen(Color{look.argb}, look.width);
            pen.SetLineCap(look.cap, look.cap, DashCapFlat);
            pen.SetLineJoin(LineJoinRound);
            ASSERT_EQ(g.DrawLines(&pen, points.data(), int(points.size())), Ok);
        }
        const Difference d = Compare(canvas, ToolkitStroke(points, look));
        // Guards against an empty result, which would satisfy the limits below.
        EXPECT_GT(d.inked, 100) << look.name;
        EXPECT_TRUE(d.Within()) << look.name << " seed " << seed << ": largest " << d.largest << ", "
                                << d.beyond12 << " of " << d.inked << " beyond 12, mean " << d.total / d.inked;
    }
}

// The translucent pen shows whether a stroke that crosses itself is blended once: its blue channel
// over white is 55 after one coat (alpha 200 of 255) but about 12 after two, far beyond the 12
// levels.
INSTANTIATE_TEST_SUITE_P(Pens, StrokeLook,
                         ::testing::Values(Look{"thin round", 3, LineCapRound, 0xFF1060C0u, 1},
                                           Look{"wide round", 14, LineCapRound, 0xFF203040u, 1},
                                           Look{"flat", 6, LineCapFlat, 0xFF00A000u, 1},
                                           Look{"square", 6, LineCapSquare, 0xFFA00000u, 1},
                                           Look{"translucent", 15, LineCapRound, 0xC8FFD000u, 1},
                                           Look{"zoomed", 4, LineCapRound, 0xFF000000u, 2.5f}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // GoogleTest accepts just letters, digits and underscores in
                             // parameter names, so "wide round" becomes "wide_round". The names
                             // must also stay distinct within the suite.
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

// Path fills (what the pens' kept outlines go through) keep the toolkit's pixels too, curves included, and
// stay inside a rectangular clip.
TEST(AreaFill, EllipseAndClippedPolygonMatchTheToolkit) {
    drawtest::EnsureApp();
    Canvas canvas(kSize, kSize, kWhite);
    QImage theirs(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    theirs.fill(kWhite);
    const PointF star[] = {{100, 10}, {130, 190}, {10, 70}, {190, 70}, {70, 190}};
    {
        Graphics g(canvas.dc());
        g.SetSmoothingMode(SmoothingModeAntiAlias);
        SolidBrush blue(Color{0xFF2040C0u}), red(Color{0x80FF0000u});
        GraphicsPath ellipse, pentagram(FillModeAlternate);
        // Fractional coordinates put partly covered pixels along the whole outline.
        ellipse.AddEllipse(20.3f, 30.7f, 90.5f, 60.2f);
        pentagram.AddPolygon(star, 5);
        g.FillPath(&blue, &ellipse);
        // Set after the ellipse is filled, so the clip limits the pentagram alone.
        g.SetClip(Rect(40, 40, 120, 120));
        g.FillPath(&red, &pentagram);
    }
    {
        QPainter p(&theirs);
        p.setRenderHint(QPainter::Antialiasing);
        p.setClipRect(QRectF(0, 0, kSize, kSize));
        QPainterPath ellipse;
        ellipse.addEllipse(QRectF(20.3, 30.7, 90.5, 60.2));
        p.translate(0.5, 0.5);
        p.fillPath(ellipse, QColor(0x20, 0x40, 0xC0));
        // The clip rectangle is mapped through the current transform. Dropping the half-pixel
        // shift first keeps the clip on whole pixels, and the shift is then put back for the
        // polygon.
        p.resetTransform();
        p.setClipRect(QRectF(40, 40, 120, 120));
        p.translate(0.5, 0.5);
        QPainterPath polygon;
        polygon.moveTo(star[0].X, star[0].Y);
        for (int i = 1; i < 5; ++i) polygon.lineTo(star[i].X, star[i].Y);
        polygon.closeSubpath();
        polygon.setFillRule(Qt::OddEvenFill);
        p.fillPath(polygon, QColor(0xFF, 0, 0, 0x80));
    }
    const Difference d = Compare(canvas, theirs);
    EXPECT_LE(d.largest, 40);
    // Tighter than the stroke limits: at most half a percent, so 50 of 10000 inked pixels.
    EXPECT_LE(d.beyond12 * 200, d.inked) << d.beyond12 << " of " << d.inked;
    EXPECT_TRUE(d.Within());
    // Nothing outside the clip, the pentagon's alternate hole left open.
    EXPECT_EQ(canvas.at(45, 195), kWhite);
    EXPECT_EQ(canvas.at(165, 100), kWhite);
    // The star's edges cross row 100 at x = 40, 85, 115 and 160. Two of them lie left of x = 100,
    // an even number, so the alternate rule leaves the centre open. The ellipse ends above this
    // row and cannot colour it.
    EXPECT_EQ(canvas.at(100, 100), kWhite);
    // On row 60 the star's upper point spans about 91.7 to 108.3, so this pixel is painted.
    EXPECT_NE(canvas.at(100, 60), kWhite);
}

// A fill clipped to an area gives there exactly the pixels of the unclipped fill, whatever part of each
// shape lies beyond the area on any side (what a repaint of a stroke's area on a full page relies on):
// the canvas painted tile by tile, each tile clipped, equals the canvas painted whole.
TEST(AreaFill, ClippedTilesEqualTheWholeFill) {
    drawtest::EnsureApp();
    std::mt19937 rng(11);
    // Starts may lie 30 pixels outside the canvas and points up to 60 further, so shapes can
    // overhang it on any side.
    std::uniform_real_distribution<float> at(-30.0f, float(kSize) + 30.0f), reach(-60.0f, 60.0f);
    std::vector<std::pair<GraphicsPath*, uint32_t>> shapes;
    // Owns the paths that shapes points to. Each path has its own allocation, so the raw pointers
    // stay valid while this vector grows.
    std::vector<std::unique_ptr<GraphicsPath>> owned;
    for (int k = 0; k < 40; ++k) {
        owned.push_back(std::make_unique<GraphicsPath>(k % 2 ? FillModeAlternate : FillModeWinding));
        std::vector<PointF> points;
        const PointF start{at(rng), at(rng)};
        for (int i = 0; i < 3 + k % 9; ++i) points.push_back({start.X + reach(rng), start.Y + reach(rng)});
        if (k % 5 == 0)
            owned.back()->AddEllipse(start.X, start.Y, 5 + std::fabs(reach(rng)), 3 + std::fabs(reach(rng)) / 4);
        else
            owned.back()->AddPolygon(points.data(), int(points.size()));
        // Alpha runs from 0x60 to 0xFC (0x60 + 39 * 4), so it fits its byte and is never opaque. A
        // pixel painted twice or missed at a tile border therefore changes the blended colour.
        shapes.emplace_back(owned.back().get(), (0x60u + uint32_t(k) * 4) << 24 | (uint32_t(rng()) & 0xFFFFFFu));
    }
    // Paints all shapes in the same order each time, since translucent layers depend on it. A
    // fresh Graphics per call means one tile's clip does not carry over to the next.
    const auto paint = [&](Canvas& canvas, const Rect* clip) {
        Graphics g(canvas.dc());
        g.SetSmoothingMode(SmoothingModeAntiAlias);
        if (clip) g.SetClip(*clip);
        for (const auto& [path, argb] : shapes) {
            SolidBrush brush(Color{argb});
            g.FillPath(&brush, path);
        }
    };
    Canvas whole(kSize, kSize, kWhite), tiled(kSize, kSize, kWhite);
    paint(whole, nullptr);
    for (int y = 0; y < kSize; y += 37)
        for (int x = 0; x < kSize; x += 23) {
            // The canvas is no multiple of the tile size, so the last column is cut to 16 pixels
            // (200 - 184) and the last row to 15 (200 - 185). Tiles neither overlap nor leave
            // gaps.
            const Rect tile(x, y, std::min(23, kSize - x), std::min(37, kSize - y));
            paint(tiled, &tile);
        }
    int inked = 0, differing = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            if (whole.at(x, y) != kWhite) ++inked;
            if (whole.at(x, y) != tiled.at(x, y)) ++differing;
        }
    // More than half the canvas must be painted, or the equality below would say little.
    EXPECT_GT(inked, kSize * kSize / 2);
    EXPECT_EQ(differing, 0) << "of " << inked << " inked pixels";
}

// ---- gradient fills ----

struct GradientCase {
    const char* name;
    PointF from, to;
    std::vector<std::pair<float, uint32_t>> stops;  // position, colour
    WrapMode wrap;
    int shape;         // 0 an ellipse, 1 a pie (arcs and radii), 2 a rounded box, 3 a pentagram (alternate)
    float scale;       // the world transform's scale: beyond 1 the toolkit fills
    int insideLevels;  // the largest difference inside the shape
};

// Builds the shape for a case's number; any other number gives an empty path.
GraphicsPath ShapeOf(int shape) {
    GraphicsPath path(shape == 3 ? FillModeAlternate : FillModeWinding);
    if (shape == 0) path.AddEllipse(20.3f, 30.7f, 150.5f, 120.2f);
    if (shape == 1) path.AddPie(RectF(15, 25, 170, 150), 35, 250);
    if (shape == 2) {
        const float d = 40;
        // Corner arcs of radius 20, clockwise from the left side. The first ends at (30, 10) and
        // the next begins at (170, 10), so the top side joins them; closing the figure adds the
        // left side from (10, 170) to (10, 30).
        path.AddArc(10, 10, d, d, 180, 90);
        path.AddArc(190 - d, 10, d, d, 270, 90);
        path.AddArc(190 - d, 190 - d, d, d, 0, 90);
        path.AddArc(10, 190 - d, d, d, 90, 90);
        path.CloseFigure();
    }
    if (shape == 3) {
        const PointF star[] = {{100, 10}, {150, 190}, {10, 70}, {190, 70}, {50, 190}};
        path.AddPolygon(star, 5);
    }
    return path;
}

// Rebuilds the path point by point as a QPainterPath, so both sides fill the same outline, and
// paints it with the given brush. It reads only the scale from the case, which lets Inside reuse
// it with a black brush.
QImage ToolkitFill(const GraphicsPath& path, const GradientCase& c, const QBrush& brush) {
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(kWhite);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setTransform(QTransform::fromScale(c.scale, c.scale) * QTransform::fromTranslate(0.5, 0.5));
    QPainterPath q;
    q.setFillRule(path.GetFillMode() == FillModeAlternate ? Qt::OddEvenFill : Qt::WindingFill);
    const std::vector<PointF> points = [&] {
        std::vector<PointF> out(size_t(path.GetPointCount()));
        path.GetPathPoints(out.data(), int(out.size()));
        return out;
    }();
    std::vector<BYTE> types(points.size());
    path.GetPathTypes(types.data(), int(types.size()));
    for (size_t i = 0; i < points.size(); ++i) {
        // The type byte also carries flags such as the closing one, so the kind is masked out
        // before it is compared.
        const BYTE type = types[i] & PathPointTypePathTypeMask;
        if (type == PathPointTypeStart) {
            q.moveTo(points[i].X, points[i].Y);
        } else if (type == PathPointTypeBezier) {
            q.cubicTo(points[i].X, points[i].Y, points[i + 1].X, points[i + 1].Y, points[i + 2].X,
                      points[i + 2].Y);
            // A curve takes three points: two controls and its end. From i = 1 it uses 1, 2 and 3
            // and leaves i at 3, so the check below reads the closing flag of the end point and
            // the loop goes on at 4.
            i += 2;
        } else {
            q.lineTo(points[i].X, points[i].Y);
        }
        if (types[i] & PathPointTypeCloseSubpath) q.closeSubpath();
    }
    p.fillPath(q, brush);
    return image;
}

// Pixels whose neighbours all lie wholly inside the shape, as the toolkit covers it.
std::vector<bool> Inside(const GraphicsPath& path, const GradientCase& c) {
    // Black on white: a fully covered pixel is exactly 0xFF000000, and a partly covered edge pixel
    // is lighter.
    const QImage mask = ToolkitFill(path, c, QBrush(Qt::black));
    std::vector<bool> inside(size_t(kSize * kSize), false);
    // The outermost rows and columns are skipped because they lack a full set of neighbours; they
    // stay marked as not inside.
    for (int y = 1; y + 1 < kSize; ++y)
        for (int x = 1; x + 1 < kSize; ++x) {
            bool all = true;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) all = all && mask.pixel(x + dx, y + dy) == 0xFF000000u;
            inside[size_t(y * kSize + x)] = all;
        }
    return inside;
}

class GradientLook : public ::testing::TestWithParam<GradientCase> {
protected:
    void SetUp() override { drawtest::EnsureApp(); }
};

TEST_P(GradientLook, MatchesTheToolkitsGradientFill) {
    const GradientCase& c = GetParam();
    const GraphicsPath path = ShapeOf(c.shape);
    // Takes the first and last stops, so a case needs at least one. Two stops are fully described
    // here; the colours between are handed over further down when there are more.
    LinearGradientBrush ours(c.from, c.to, Color{c.stops.front().second}, Color{c.stops.back().second});
    ours.SetWrapMode(c.wrap);
    QLinearGradient theirs(QPointF(c.from.X, c.from.Y), QPointF(c.to.X, c.to.Y));
    // Any mode other than clamp and tile is treated as mirrored.
    theirs.setSpread(c.wrap == WrapModeClamp  ? QGradient::PadSpread
                     : c.wrap == WrapModeTile ? QGradient::RepeatSpread
                                              : QGradient::ReflectSpread);
    std::vector<Color> colours;
    std::vector<float> positions;
    for (const auto& [position, argb] : c.stops) {
        colours.push_back(Color{argb});
        positions.push_back(position);
        theirs.setColorAt(position, QColor::fromRgba(argb));
    }
    if (c.stops.size() > 2)
        ours.SetInterpolationColors(colours.data(), positions.data(), int(colours.size()));
    Canvas canvas(kSize, kSize, kWhite);
    {
        Graphics g(canvas.dc());
        g.SetSmoothingMode(SmoothingModeAntiAlias);
        g.ScaleTransform(c.scale, c.scale);
        ASSERT_EQ(g.FillPath(&ours, &path), Ok);
    }
    const QImage expected = ToolkitFill(path, c, QBrush(theirs));
    const std::vector<bool> inside = Inside(path, c);
    int insideCount = 0, worstInside = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            if (!inside[size_t(y * kSize + x)]) continue;
            ++insideCount;
            // Edge pixels are left out here, as their coverage may differ between the two fillers;
            // what remains is a difference of colour.
            worstInside = std::max(worstInside, Largest(canvas.at(x, y), expected.pixel(x, y)));
        }
    // Makes sure the strict limit was tried on a large area and not on a few pixels.
    EXPECT_GT(insideCount, 5000) << c.name;
    EXPECT_LE(worstInside, c.insideLevels) << c.name;
    // The second look takes in the edges too, under the looser shared limits.
    const Difference d = Compare(canvas, expected);
    EXPECT_TRUE(d.Within()) << c.name << ": largest " << d.largest << ", " << d.beyond12 << " of " << d.inked
                            << " beyond 12, mean " << d.total / d.inked;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Fills, GradientLook,
    ::testing::Values(
        GradientCase{"down a pie", {0, 25}, {0, 175}, {{0, 0xFF802020u}, {1, 0xFFFFC0C0u}}, WrapModeTile, 1, 1, 0},
        GradientCase{"across an ellipse", {20, 0}, {170, 0}, {{0, 0xFF0000FFu}, {1, 0xFFFFFF00u}}, WrapModeTile,
                     0, 1, 0},
        GradientCase{"corner to corner", {0, 0}, {200, 200}, {{0, 0xFFFFFFFFu}, {1, 0xFF3050A0u}}, WrapModeTile,
                     2, 1, 0},
        GradientCase{"repeated", {60, 60}, {100, 90}, {{0, 0xFF000000u}, {1, 0xFF00FF00u}}, WrapModeTile, 2, 1, 0},
        GradientCase{"mirrored", {60, 60}, {100, 90}, {{0, 0xFF000000u}, {1, 0xFF00FF00u}}, WrapModeTileFlipXY,
                     2, 1, 0},
        GradientCase{"held at its ends", {80, 80}, {120, 120}, {{0, 0xFFFF0000u}, {1, 0xFF0000FFu}}, WrapModeClamp,
                     0, 1, 0},
        GradientCase{"translucent", {0, 20}, {0, 180}, {{0, 0x40FF0000u}, {1, 0xC00000FFu}}, WrapModeTile, 3, 1, 0},
        GradientCase{"three colours", {10, 190}, {190, 10},
                     {{0, 0xFFFF0000u}, {0.3f, 0xFF00FF00u}, {1, 0xFF0000FFu}}, WrapModeTile, 1, 1, 1},
        GradientCase{"a point", {90, 90}, {90, 90}, {{0, 0xFF8080FFu}, {1, 0xFF000000u}}, WrapModeTile, 0, 1, 0},
        GradientCase{"scaled world", {0, 0}, {0, 80}, {{0, 0xFF202020u}, {1, 0xFFE0E0E0u}}, WrapModeTile,
                     0, 1.5f, 0}),
    [](const auto& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });
// clang-format on

// Many gradients in turn (more than the kept colour tables), then the first again: each fill still has
// its own colours.
TEST(GradientFill, ColoursOfManyGradientsInTurn) {
    drawtest::EnsureApp();
    // The stops stay empty because the helpers read just the scale, and the loop below sets its
    // own colours on both brushes.
    const GradientCase c{"", {0, 0}, {0, 200}, {}, WrapModeTile, 0, 1, 0};
    const GraphicsPath path = ShapeOf(0);
    const std::vector<bool> inside = Inside(path, c);
    for (int i = 0; i <= 80; ++i) {
        // Rounds 0 to 79 use 80 different gradients, and round 80 repeats the first one.
        const int n = i == 80 ? 0 : i;
        // The factor 3 keeps both channels within a byte: for n = 79 the top's red is 237 and the
        // bottom's green 18. Each n gives a different pair of colours, so a table taken from
        // another gradient would show.
        const uint32_t top = 0xFF000000u | uint32_t(n * 3) << 16, bottom = 0xFF0000FFu | uint32_t(255 - n * 3)
                                                                                             << 8;
        LinearGradientBrush ours(c.from, c.to, Color{top}, Color{bottom});
        QLinearGradient theirs(QPointF(c.from.X, c.from.Y), QPointF(c.to.X, c.to.Y));
        theirs.setSpread(QGradient::RepeatSpread);
        theirs.setColorAt(0, QColor::fromRgba(top));
        theirs.setColorAt(1, QColor::fromRgba(bottom));
        Canvas canvas(kSize, kSize, kWhite);
        {
            Graphics g(canvas.dc());
            g.SetSmoothingMode(SmoothingModeAntiAlias);
            ASSERT_EQ(g.FillPath(&ours, &path), Ok);
        }
        const QImage expected = ToolkitFill(path, c, QBrush(theirs));
        // Every seventh pixel each way is compared, exactly and inside the shape only, which keeps
        // 81 rounds short.
        for (int y = 0; y < kSize; y += 7) {
            for (int x = 0; x < kSize; x += 7) {
                if (!inside[size_t(y * kSize + x)]) continue;
                ASSERT_EQ(canvas.at(x, y), expected.pixel(x, y)) << i << " at " << x << "," << y;
            }
        }
    }
}

}  // namespace
