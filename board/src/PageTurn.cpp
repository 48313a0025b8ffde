// Page turning (see PageTurn.h). The curl: the leaf's corner is lifted and folded over along a line
// through the point at the turn distance from the edge, leaning at the fold angle. Beyond the fold the
// page beneath shows; the leaf's back (the neighbour's other half) lies mirrored over the fold, which
// is the same as that half turned by 180 - 2 × the fold angle about the fold.
#include "PageTurn.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "interfaces/Docvault.h"

namespace hubcore {

namespace {

using osui::gfx::PointF;

constexpr int32_t kSpotReach = 15;         // px from the edge that start a turn
constexpr uint32_t kFoldColour = 0x147FFF00u;
constexpr uint32_t kFlapEdgeColour = 0xFFA9A9A9u;
constexpr float kOutlineWidth = 5.0f;
constexpr double kDegree = 0.01745328888888889;

bool Inside(const RECT& r, int32_t x, int32_t y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// The fold through `origin` with direction `along` (unit): a point's mirror image across it.
struct Fold {
    PointF origin, along;
    PointF Mirror(PointF p) const {
        const float dx = p.X - origin.X, dy = p.Y - origin.Y;
        const float c = along.X * along.X - along.Y * along.Y, s = 2 * along.X * along.Y;
        return PointF{origin.X + c * dx + s * dy, origin.Y + s * dx - c * dy};
    }
};

osui::gfx::GraphicsPath PolygonPath(const std::vector<PointF>& points) {
    osui::gfx::GraphicsPath path;
    path.AddPolygon(points.data(), int(points.size()));
    return path;
}

std::vector<PointF> Moved(std::vector<PointF> points, PointF by) {
    for (PointF& p : points) p = PointF{p.X + by.X, p.Y + by.Y};
    return points;
}

}  // namespace

TurnGeometry TurnGeometryOf(SIZE page, bool book) {
    TurnGeometry g;
    g.page = page;
    g.book = book;
    if (!book) {
        g.image = page;
        return g;
    }
    const int32_t w = page.cx, h = page.cy;
    g.border = w * 66 / 1366;
    g.offset = POINT{g.border, h * 50 / 768};
    g.image = SIZE{w / 2 * 2 - 2 * g.border, h * 692 / 768 - h * 50 / 768};
    return g;
}

TurnSpot TurnSpotAt(const TurnGeometry& geometry, int32_t x, int32_t y) {
    const int32_t w = geometry.page.cx, h = geometry.page.cy;
    if (geometry.book) {
        const int32_t c = h * 692 / 768, right = w / 2 * 2 - geometry.border, left = geometry.border;
        if (Inside(RECT{right - kSpotReach, c - 25, right + 5, c + 5}, x, y)) return TurnSpot::Forward;
        if (Inside(RECT{left - 5, c - 25, left + kSpotReach, c + 5}, x, y)) return TurnSpot::Backward;
        return TurnSpot::None;
    }
    if (y <= h * 3 / 5) return TurnSpot::None;
    if (x > w - kSpotReach) return TurnSpot::Forward;
    if (x < kSpotReach) return TurnSpot::Backward;
    return TurnSpot::None;
}

bool HalfPages::Copy(Half& half, HDC source, int32_t x, int32_t y, SIZE size) {
    half.buffer = std::make_unique<CViewMemDC>();
    if (!half.buffer->Init(nullptr, size.cx, size.cy)) return false;
    BitBlt(half.buffer->GetSafeHdc(), 0, 0, size.cx, size.cy, source, x, y, SRCCOPY);
    half.bitmap = std::make_unique<osui::gfx::Bitmap>(size.cx, size.cy, size.cx * 4, osui::gfx::PixelFormat32bppRGB,
                                                      static_cast<BYTE*>(half.buffer->GetBits()));
    return true;
}

bool HalfPages::Take(IDrawPage* page, const TurnGeometry& geometry) {
    Clear();
    CViewMemDC* picture = page ? page->GetSnapshot() : nullptr;
    const SIZE half{geometry.HalfWidth(), geometry.image.cy};
    if (!picture || half.cx < 1 || half.cy < 1) return false;
    const HDC source = picture->GetSafeHdc();
    if (Copy(left_, source, geometry.offset.x, geometry.offset.y, half) &&
        Copy(right_, source, geometry.offset.x + half.cx, geometry.offset.y, half))
        return true;
    Clear();
    return false;
}

void HalfPages::Clear() {
    left_ = Half{};
    right_ = Half{};
}

float FoldAngle(float distance, int32_t halfWidth) { return distance * 45.0f / float(halfWidth) + 45.0f; }

bool DrawCurl(osui::gfx::Graphics& g, const TurnGeometry& geometry, const HalfPages& neighbour, bool forward,
              float distance) {
    if (!neighbour.Ready()) return false;
    const float w = float(geometry.HalfWidth()), h = float(geometry.image.cy);
    const PointF at{float(geometry.offset.x), float(geometry.offset.y)};
    if (distance >= w) {
        g.DrawImage(neighbour.Left(), at.X, at.Y, w, h);
        g.DrawImage(neighbour.Right(), at.X + w, at.Y, w, h);
        return true;
    }
    // Picture coordinates: the leaf's lifted corner is the lower corner at the edge.
    const float d = std::max(distance, 0.0f);
    const double angle = FoldAngle(d, geometry.HalfWidth()) * kDegree;
    const float toEdge = forward ? 1.0f : -1.0f;
    const float edge = forward ? 2 * w : 0.0f;
    const Fold fold{PointF{edge - toEdge * d, h}, PointF{toEdge * float(std::cos(angle)), -float(std::sin(angle))}};
    const float rise = float(std::tan(angle)) * d;
    std::vector<PointF> corner{fold.origin, PointF{edge, h}};
    if (h > rise) {
        corner.push_back(PointF{edge, h - rise});
    } else {
        corner.push_back(PointF{edge, 0.0f});
        corner.push_back(PointF{fold.origin.X + toEdge * h / float(std::tan(angle)), 0.0f});
    }
    std::vector<PointF> flap;
    for (const PointF& p : corner) flap.push_back(fold.Mirror(p));

    // Beyond the fold: the neighbour's half on this side.
    const osui::gfx::GraphicsPath beyond = PolygonPath(Moved(corner, at));
    g.SetClip(&beyond);
    g.DrawImage(forward ? neighbour.Right() : neighbour.Left(), at.X + (forward ? w : 0.0f), at.Y, w, h);
    g.ResetClip();
    const osui::gfx::Pen foldPen(osui::gfx::Color(kFoldColour), kOutlineWidth);
    g.DrawPath(&foldPen, &beyond);

    // The leaf's back: a leaf point p carries the other half's pixel at (a - p.x, p.y), and lies folded
    // at Mirror(p).
    const float a = forward ? 2 * w : w;
    const PointF origin = fold.Mirror(PointF{a, 0.0f}), xAxis = fold.Mirror(PointF{a - 1.0f, 0.0f}),
                 yAxis = fold.Mirror(PointF{a, 1.0f});
    const osui::gfx::Matrix leaf(xAxis.X - origin.X, xAxis.Y - origin.Y, yAxis.X - origin.X, yAxis.Y - origin.Y,
                                 origin.X + at.X, origin.Y + at.Y);
    const std::vector<PointF> flapOnPage = Moved(flap, at);
    const osui::gfx::GraphicsPath flapPath = PolygonPath(flapOnPage);
    g.SetClip(&flapPath);
    g.SetTransform(&leaf);
    g.DrawImage(forward ? neighbour.Left() : neighbour.Right(), 0.0f, 0.0f, w, h);
    g.ResetTransform();
    g.ResetClip();
    osui::gfx::Pen edgePen(osui::gfx::Color(kFlapEdgeColour), kOutlineWidth);
    edgePen.SetLineCap(osui::gfx::LineCapRound, osui::gfx::LineCapRound, osui::gfx::DashCapRound);
    edgePen.SetLineJoin(osui::gfx::LineJoinRound);
    g.DrawPolygon(&edgePen, flapOnPage.data(), int(flapOnPage.size()));
    return false;
}

}  // namespace hubcore
