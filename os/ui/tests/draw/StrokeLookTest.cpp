// Round-joined pens are outlined as polygons and filled by the area filler; these pin that the pixels stay
// those of the toolkit's own stroker and filler (what the graphics object drew before), within
// anti-aliasing. Edge pixels come out a little differently from the toolkit's (most where a wide pen makes
// short sharp bends: the zoomed case comes nearest the limits), so the tolerance is: a mean difference
// over the inked pixels of at most 5 levels, at most 9 % of them beyond 12 levels, none beyond 160.
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "DrawFixture.h"
#include "osui/Graphics.h"

using drawtest::Canvas;
using namespace osui::gfx;

namespace {

constexpr int kSize = 200;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

struct Look {
    const char* name;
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
    p.setTransform(QTransform::fromScale(look.scale, look.scale) * QTransform::fromTranslate(0.5, 0.5));
    const Qt::PenCapStyle cap = look.cap == LineCapRound    ? Qt::RoundCap
                                : look.cap == LineCapSquare ? Qt::SquareCap
                                                            : Qt::FlatCap;
    QPen pen(QColor::fromRgba(look.argb), look.width, Qt::SolidLine, cap, Qt::RoundJoin);
    QPainterPath path;
    path.moveTo(points[0].X, points[0].Y);
    for (size_t i = 1; i < points.size(); ++i) path.lineTo(points[i].X, points[i].Y);
    p.strokePath(path, pen);
    return image;
}

struct Difference {
    int largest = 0;
    int beyond12 = 0;
    int inked = 0;
    double total = 0;
    bool Within() const { return largest <= 160 && beyond12 * 100 <= inked * 9 && total <= 5.0 * inked; }
};

Difference Compare(const Canvas& ours, const QImage& theirs) {
    Difference d;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const uint32_t a = ours.at(x, y), b = theirs.pixel(x, y);
            if (a != kWhite || b != kWhite) ++d.inked;
            int worst = 0;
            for (int shift = 0; shift < 32; shift += 8)
                worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
            d.largest = std::max(d.largest, worst);
            d.total += worst;
            if (worst > 12) ++d.beyond12;
        }
    return d;
}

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
        EXPECT_GT(d.inked, 100) << look.name;
        EXPECT_TRUE(d.Within()) << look.name << " seed " << seed << ": largest " << d.largest << ", "
                                << d.beyond12 << " of " << d.inked << " beyond 12, mean " << d.total / d.inked;
    }
}

INSTANTIATE_TEST_SUITE_P(Pens, StrokeLook,
                         ::testing::Values(Look{"thin round", 3, LineCapRound, 0xFF1060C0u, 1},
                                           Look{"wide round", 14, LineCapRound, 0xFF203040u, 1},
                                           Look{"flat", 6, LineCapFlat, 0xFF00A000u, 1},
                                           Look{"square", 6, LineCapSquare, 0xFFA00000u, 1},
                                           Look{"translucent", 15, LineCapRound, 0xC8FFD000u, 1},
                                           Look{"zoomed", 4, LineCapRound, 0xFF000000u, 2.5f}),
                         [](const auto& info) {
                             std::string name = info.param.name;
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
        ellipse.AddEllipse(20.3f, 30.7f, 90.5f, 60.2f);
        pentagram.AddPolygon(star, 5);
        g.FillPath(&blue, &ellipse);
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
    EXPECT_LE(d.beyond12 * 200, d.inked) << d.beyond12 << " of " << d.inked;
    EXPECT_TRUE(d.Within());
    // Nothing outside the clip, the pentagon's alternate hole left open.
    EXPECT_EQ(canvas.at(45, 195), kWhite);
    EXPECT_EQ(canvas.at(165, 100), kWhite);
    EXPECT_EQ(canvas.at(100, 100), kWhite);
    EXPECT_NE(canvas.at(100, 60), kWhite);
}

}  // namespace
