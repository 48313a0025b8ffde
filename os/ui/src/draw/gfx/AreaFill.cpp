// Solid anti-aliased fills into 32-bit images by exact-area coverage accumulation. The toolkit's
// rasteriser costs about four microseconds per edge of a pen's outline (its cell bookkeeping dominates on
// small, dense shapes); accumulating each edge's signed area into a row buffer and summing the rows once
// gives the same coverage (exact area per pixel, the winding or alternate rule) at a fraction of that.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "GfxInternal.h"

namespace osui::gfx {

namespace {

// Signed area deltas over the rows of a box, one extra column on the right for the last edge cell. Rows
// and columns are image pixels; the cells box spans the shape's whole width within the image, whatever the
// clip, and each row's coverage is computed from that row alone, so a pixel's value never depends on the
// clip or on which other rows are painted (an area repaint equals a full one, bands equal the whole).
// Cells from `readTo` on are never read: the sweep's columns end before them.
class Accumulator {
public:
    void Reset(int left, int top, int width, int height, int readTo) {
        left_ = left;
        top_ = top;
        w_ = width;
        h_ = height;
        readTo_ = std::clamp(readTo, 0, width);
        const size_t needed = size_t(width + 2) * size_t(height);
        if (cells_.size() < needed) cells_.resize(needed, 0.0f);  // cells are left zeroed after each sweep
        first_.assign(size_t(height), width + 2);
        last_.assign(size_t(height), -1);
    }

    // An edge in image coordinates. Pieces left of the box count as lying on its left side (they still
    // cover the row to their right); pieces right of it as lying on its right side, where nothing is read.
    //
    // An edge that misses the rows, or lies wholly in the columns never read, changes no cell that is read
    // and is passed over (a pixel's margin covers the rounding of its pieces' ends): an area repaint then
    // costs the edges near the area, not every edge of every shape crossing it. One wholly to the right
    // still marks its rows as reaching the read columns' end, as its cells would, so that the sweep covers
    // the shape's inside up to there; the cells before stay exactly what they would be with it.
    void Edge(double x0, double y0, double x1, double y1) {
        if (y0 == y1) return;
        const double yLow = std::min(y0, y1), yHigh = std::max(y0, y1);
        if (yHigh < top_ - 1 || yLow > top_ + h_ + 1) return;
        x0 -= left_;
        x1 -= left_;
        if (std::min(x0, x1) >= readTo_ + 1) {
            MarkReach(yLow, yHigh);
            return;
        }
        double cuts[4] = {0, 1, 1, 1};
        int n = 1;
        for (const double side : {0.0, double(w_)})
            if ((x0 < side) != (x1 < side)) {
                const double t = (side - x0) / (x1 - x0);
                if (t > 0 && t < 1) cuts[n++] = t;
            }
        if (n == 3 && cuts[1] > cuts[2]) std::swap(cuts[1], cuts[2]);
        cuts[n] = 1;
        for (int i = 0; i < n; ++i) {
            const double ta = cuts[i], tb = cuts[i + 1];
            Line(std::clamp(x0 + (x1 - x0) * ta, 0.0, double(w_)), i == 0 ? y0 : y0 + (y1 - y0) * ta,
                 std::clamp(x0 + (x1 - x0) * tb, 0.0, double(w_)), i + 1 == n ? y1 : y0 + (y1 - y0) * tb);
        }
    }

    // Sums each row into coverage and hands each run of pixels with the same coverage (1-255) to
    // `blend(x, y, alpha, count)` (image coordinates), within the columns [from, to); leaves the cells
    // zeroed. A run goes on while its cells hold nothing, so the coverage stays exactly what it was.
    template <typename Blend>
    void Sweep(bool winding, int from, int to, Blend&& blend) {
        const size_t stride = size_t(w_ + 2);
        const int lo = from - left_, hi = to - left_;
        for (int y = 0; y < h_; ++y) {
            if (last_[size_t(y)] < 0) continue;
            float* row = cells_.data() + size_t(y) * stride;
            const int start = first_[size_t(y)], end = std::min(last_[size_t(y)] + 1, w_);
            float sum = 0;
            const int shownFrom = std::max(start, lo), shownTo = std::min(end, hi);
            for (int x = start; x < shownFrom; ++x) sum += row[x];
            for (int x = shownFrom; x < shownTo;) {
                sum += row[x];
                const int alpha = Alpha(sum, winding);
                const int next = NextFilled(row, x + 1, shownTo);
                if (alpha) blend(left_ + x, top_ + y, alpha, next - x);
                x = next;
            }
            std::fill(row + start, row + last_[size_t(y)] + 1, 0.0f);
        }
    }

private:
    // The rows an edge from yLow to yHigh covers, marked as touched up to the first cell not read.
    void MarkReach(double yLow, double yHigh) {
        const int rowEnd = std::min(top_ + h_, int(std::ceil(yHigh)));
        for (int y = std::max(top_, int(std::floor(yLow))); y < rowEnd; ++y) {
            const size_t index = size_t(y - top_);
            first_[index] = std::min(first_[index], readTo_);
            last_[index] = std::max(last_[index], readTo_);
        }
    }

    // The first cell from `x` on (`to` when none) that holds anything: four at a time while all are zero.
    static int NextFilled(const float* row, int x, int to) {
        for (; x + 4 <= to; x += 4) {
            uint64_t pair[2];
            std::memcpy(pair, row + x, sizeof pair);
            if (pair[0] | pair[1]) break;
        }
        while (x < to && row[x] == 0.0f) ++x;
        return x;
    }

    static int Alpha(float sum, bool winding) {
        float cover = std::fabs(sum);
        if (!winding) {
            // The remainder by 2, exactly as fmod gives it, without its call on every pixel.
            if (cover >= 2.0f) cover -= 2.0f * std::floor(cover * 0.5f);
            if (cover > 1) cover = 2 - cover;
        }
        return int(std::min(cover, 1.0f) * 255.0f + 0.5f);
    }

    // One edge within [0, w] horizontally: its area per row spread over the cells it crosses.
    void Line(double x0, double y0, double x1, double y1) {
        if (y0 == y1) return;
        double dir = 1;
        if (y0 > y1) {
            std::swap(x0, x1);
            std::swap(y0, y1);
            dir = -1;
        }
        const double dxdy = (x1 - x0) / (y1 - y0);
        const int rowEnd = std::min(top_ + h_, int(std::ceil(y1)));
        const size_t stride = size_t(w_ + 2);
        for (int y = std::max(top_, int(std::floor(y0))); y < rowEnd; ++y) {
            const size_t index = size_t(y - top_);
            float* row = cells_.data() + index * stride;
            const double from = std::max(double(y), y0), to = std::min(double(y + 1), y1);
            const double x = x0 + (from - y0) * dxdy, xnext = x0 + (to - y0) * dxdy;
            const double d = (to - from) * dir;
            // Rounding can stray past the sides: keep to the cells.
            const double a = std::clamp(std::min(x, xnext), 0.0, double(w_));
            const double b = std::clamp(std::max(x, xnext), 0.0, double(w_));
            // Both are within [0, w]: truncation is the floor (the library's floor and ceil are calls here).
            const int ai = int(a);
            const double aFloor = ai;
            const int bi = int(b) + (double(int(b)) < b ? 1 : 0);
            first_[index] = std::min(first_[index], ai);
            last_[index] = std::max(last_[index], std::max(bi, ai + 1));
            if (bi <= ai + 1) {
                const double mid = 0.5 * (a + b) - aFloor;
                row[ai] += float(d - d * mid);
                row[ai + 1] += float(d * mid);
                continue;
            }
            const double s = 1 / (b - a);
            const double af = a - aFloor;
            const double a0 = 0.5 * s * (1 - af) * (1 - af);
            const double bf = b - bi + 1;
            const double am = 0.5 * s * bf * bf;
            row[ai] += float(d * a0);
            if (bi == ai + 2) {
                row[ai + 1] += float(d * (1 - a0 - am));
            } else {
                const double a1 = s * (1.5 - af);
                row[ai + 1] += float(d * (a1 - a0));
                for (int xi = ai + 2; xi < bi - 1; ++xi) row[xi] += float(d * s);
                const double a2 = a1 + (bi - ai - 3) * s;
                row[bi - 1] += float(d * (1 - a2 - am));
            }
            row[bi] += float(d * am);
        }
    }

    int left_ = 0, top_ = 0, w_ = 0, h_ = 0, readTo_ = 0;
    std::vector<float> cells_;
    std::vector<int> first_, last_;  // per row: the cells touched
};

// The chords of a cubic from p0, the last one ending on p3.
void AddCubic(std::vector<QPointF>& out, QPointF p0, QPointF c1, QPointF c2, QPointF p3) {
    const double length = QLineF(p0, c1).length() + QLineF(c1, c2).length() + QLineF(c2, p3).length();
    const int steps = std::clamp(int(std::ceil(std::sqrt(length * 8))), 2, 128);
    for (int k = 1; k <= steps; ++k) {
        const double u = double(k) / steps, v = 1 - u;
        out.push_back(p0 * (v * v * v) + c1 * (3 * v * v * u) + c2 * (3 * v * u * u) + p3 * (u * u * u));
    }
}

inline QPointF Map(const QTransform& t, double x, double y) {
    return {t.m11() * x + t.m21() * y + t.dx(), t.m12() * x + t.m22() * y + t.dy()};
}

inline uint32_t ByteMul(uint32_t x, uint32_t a) {
    uint32_t t = (x & 0xff00ff) * a;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = (x + ((x >> 8) & 0xff00ff) + 0x800080);
    x &= 0xff00ff00;
    return x | t;
}

// Source-over of a premultiplied colour at coverage `alpha` (1-255), as the toolkit blends a span.
inline uint32_t Over(uint32_t source, uint32_t dest, uint32_t alpha, bool keepAlpha) {
    const uint32_t s = ByteMul(source, alpha);
    const uint32_t out = s + ByteMul(dest, 255 - qAlpha(s));
    return keepAlpha ? out | 0xff000000u : out;
}

// A run of pixels in one colour at one coverage.
inline void FillRun(uint32_t* pixel, int count, uint32_t source, uint32_t alpha, bool keepAlpha) {
    if (alpha == 255 && qAlpha(source) == 255) {
        std::fill_n(pixel, count, source);
        return;
    }
    const uint32_t s = ByteMul(source, alpha), keep = 255 - qAlpha(s);
    for (int i = 0; i < count; ++i) {
        const uint32_t out = s + ByteMul(pixel[i], keep);
        pixel[i] = keepAlpha ? out | 0xff000000u : out;
    }
}

// The pixels a fill may touch: the shape's columns within the image, and the part within the clip.
struct FillBox {
    QRect bounds, shown;
};

// None: the toolkit must fill (another image format, far-off points); an empty `shown`: nothing to fill.
std::optional<FillBox> BoxOf(const QImage& image, const QRect& clip, const Polygons& area) {
    if (image.format() != QImage::Format_ARGB32_Premultiplied && image.format() != QImage::Format_RGB32)
        return std::nullopt;
    double left = 0, top = 0, right = 0, bottom = 0;
    bool any = false;
    for (const QPointF& p : area.points) {
        // Far-off points (and NaN) go to the toolkit, which cuts them safely.
        if (!(std::fabs(p.x()) < 1e7) || !(std::fabs(p.y()) < 1e7)) return std::nullopt;
        left = any ? std::min(left, p.x()) : p.x();
        right = any ? std::max(right, p.x()) : p.x();
        top = any ? std::min(top, p.y()) : p.y();
        bottom = any ? std::max(bottom, p.y()) : p.y();
        any = true;
    }
    if (!any) return FillBox{};
    const QRect bounds = QRect(QPoint(int(std::floor(left)), int(std::floor(top))),
                               QPoint(int(std::ceil(right)), int(std::ceil(bottom))))
                             .intersected(image.rect());
    return FillBox{bounds, bounds.intersected(clip)};
}

// Accumulates the polygons' edges and hands every run of covered pixels to
// `blend(pixel, x, y, alpha, count)`, `pixel` pointing at the run's first pixel.
template <typename Blend>
void Rasterise(QImage& image, const FillBox& box, const Polygons& area, Blend&& blend) {
    const QRect& shown = box.shown;
    // The painter is open on the image: write its pixels without detaching it.
    uchar* bits = const_cast<uchar*>(std::as_const(image).constBits());
    const size_t stride = size_t(image.bytesPerLine());
    // A small shape's pixels are fetched while its edges are summed: reading them cold was a fifth of the
    // time of a pen stroke.
    if (shown.width() * shown.height() <= 1 << 16)
        for (int y = shown.top(); y <= shown.bottom(); ++y)
            for (int x = shown.left(); x <= shown.right() + 15; x += 16)
                __builtin_prefetch(bits + size_t(y) * stride + size_t(std::min(x, shown.right())) * 4, 1);
    // Every column of the shape within the image, only the rows shown.
    thread_local Accumulator perThread;
    Accumulator& cells = perThread;
    cells.Reset(box.bounds.left(), shown.top(), box.bounds.width(), shown.height(),
                shown.right() + 1 - box.bounds.left());
    int start = 0;
    for (const int end : area.ends) {
        for (int i = start; i < end; ++i) {
            const QPointF& a = area.points[size_t(i)];
            const QPointF& b = area.points[size_t(i + 1 < end ? i + 1 : start)];  // every polygon is closed
            cells.Edge(a.x(), a.y(), b.x(), b.y());
        }
        start = end;
    }
    cells.Sweep(area.winding, shown.left(), shown.right() + 1, [&](int x, int y, int alpha, int count) {
        blend(reinterpret_cast<uint32_t*>(bits + size_t(y) * stride) + x, x, y, uint32_t(alpha), count);
    });
}

// A linear gradient over image pixels, looked up as the toolkit's raster engine looks it up. A gradient
// running straight down has one colour per row, its table position stepped from row to row in 24.8 fixed
// point; any other takes the position of a span's first pixel centre and steps it by a fixed amount per
// pixel. Positions are rounded to a table entry and wrapped by the spread.
class GradientWalk {
public:
    static constexpr int kLast = kGradientColours - 1;
    // The toolkit's fixed-point limit; positions beyond it take its floating-point path.
    static constexpr double kFixedLimit = double(INT_MAX >> 9);
    // The toolkit fetches a long span in pieces of this many pixels, each from its own position.
    static constexpr int kPiece = 2048;

    GradientWalk(const BrushData& brush, const QTransform& painter)
        : table_(GradientColours(brush)), spread_(GradientSpread(brush)), downward_(brush.p1.X == brush.p2.X) {
        const double ox = brush.p1.X, oy = brush.p1.Y;
        double dx = double(brush.p2.X) - ox, dy = double(brush.p2.Y) - oy;
        const double l = dx * dx + dy * dy;
        double off = 0;
        if (l != 0) {
            dx /= l;
            dy /= l;
            off = -dx * ox - dy * oy;
        }
        gx_ = dx;
        gy_ = dy;
        off_ = off;
        flat_ = l == 0;
        // The painter's translation, undone to reach brush space.
        ux_ = -painter.dx();
        uy_ = -painter.dy();
        const double inc = gx_ * kLast;
        level_ = flat_ || (inc > -1e-5 && inc < 1e-5);
        step_ = int(inc * 256);
        rowStep_ = (dy * 1.0 * kLast) * 256;
        rowOff_ = ((dy * (1.0 * 0.5 + uy_) + off) * kLast) * 256;
    }

    // Whether every position within `r` stays in the fixed-point range.
    bool Fits(const QRect& r) const {
        for (const int y : {r.top(), r.bottom() + 1}) {
            if (downward_) {
                if (!(std::fabs(double(int64_t(int(rowStep_)) * y + int(rowOff_))) < double(INT_MAX - 256))) return false;
                continue;
            }
            for (const int x : {r.left(), r.right() + 1})
                if (!(std::fabs(Position(x, y)) < kFixedLimit - 256)) return false;
        }
        return std::fabs(rowStep_) < double(INT_MAX) && std::fabs(rowOff_) < double(INT_MAX);
    }
    // Whether a row has one colour all along.
    bool Level() const { return downward_ || level_; }
    // The colour of a row of a level gradient, from `x` on.
    uint32_t RowColour(int x, int y) const {
        return At(downward_ ? int(rowStep_) * y + int(rowOff_) : int(Position(x, y) * 256));
    }
    // A run of `count` pixels from (x, y) on at coverage `alpha`.
    void Paint(uint32_t* pixel, int x, int y, int count, uint32_t alpha, bool keepAlpha) const {
        for (int done = 0; done < count; done += kPiece) {
            const int n = std::min(kPiece, count - done), fixed = int(Position(x + done, y) * 256);
            const int first = Entry(fixed), last = Entry(fixed + step_ * (n - 1));
            const bool inside = std::min(first, last) >= 0 && std::max(first, last) <= kLast;
            const bool covered = alpha == 255 && table_->opaque;
            if (inside && covered)
                Walk<true, true>(pixel + done, n, fixed, alpha, keepAlpha);
            else if (inside)
                Walk<true, false>(pixel + done, n, fixed, alpha, keepAlpha);
            else if (covered)
                Walk<false, true>(pixel + done, n, fixed, alpha, keepAlpha);
            else
                Walk<false, false>(pixel + done, n, fixed, alpha, keepAlpha);
        }
    }

private:
    static int Entry(int fixed) { return (fixed + 128) >> 8; }
    uint32_t At(int fixed) const { return table_->colours[size_t(Wrapped(Entry(fixed)))]; }
    // `Inside`: the run stays within the table; `Covered`: opaque colours at full coverage.
    template <bool Inside, bool Covered>
    void Walk(uint32_t* pixel, int count, int fixed, uint32_t alpha, bool keepAlpha) const {
        const uint32_t* colours = table_->colours.data();
        for (int i = 0; i < count; ++i, fixed += step_) {
            const uint32_t source = colours[Inside ? Entry(fixed) : Wrapped(Entry(fixed))];
            pixel[i] = Covered ? source : Over(source, pixel[i], alpha, keepAlpha);
        }
    }

    double Position(int x, int y) const {
        if (flat_) return 0;
        const double rx = (x + 0.5) + ux_, ry = (y + 0.5) + uy_;
        return (gx_ * rx + gy_ * ry + off_) * kLast;
    }
    int Wrapped(int i) const {
        if (i >= 0 && i <= kLast) return i;
        constexpr int n = kGradientColours;
        if (spread_ == QGradient::RepeatSpread) {
            i %= n;
            return i < 0 ? n + i : i;
        }
        if (spread_ == QGradient::ReflectSpread) {
            i %= 2 * n;
            i = i < 0 ? 2 * n + i : i;
            return i >= n ? 2 * n - 1 - i : i;
        }
        return std::clamp(i, 0, kLast);
    }

    std::shared_ptr<const GradientTable> table_;
    QGradient::Spread spread_;
    bool downward_;
    double gx_ = 0, gy_ = 0, off_ = 0, ux_ = 0, uy_ = 0;
    double rowStep_ = 0, rowOff_ = 0;  // downward: the row's position is rowStep * y + rowOff, both cut to whole
    bool flat_ = true, level_ = true;
    int step_ = 0;
};

}  // namespace

bool FillSolidArea(QImage& image, const QRect& clip, const Polygons& area, const QColor& colour) {
    const std::optional<FillBox> box = BoxOf(image, clip, area);
    if (!box) return false;
    if (box->shown.isEmpty()) return true;
    const uint32_t source = qPremultiply(colour.rgba());
    const bool keepAlpha = image.format() == QImage::Format_RGB32;
    Rasterise(image, *box, area, [&](uint32_t* pixel, int, int, uint32_t alpha, int count) {
        FillRun(pixel, count, source, alpha, keepAlpha);
    });
    return true;
}

bool FillGradientArea(QImage& image, const QRect& clip, const Polygons& area, const BrushData& brush,
                      const QTransform& painter) {
    // Beyond these the toolkit maps every pixel through the inverted brush and painter transforms.
    if (brush.type != BrushTypeLinearGradient || !brush.transform.isIdentity() ||
        painter.type() > QTransform::TxTranslate)
        return false;
    const std::optional<FillBox> box = BoxOf(image, clip, area);
    if (!box) return false;
    if (box->shown.isEmpty()) return true;
    const GradientWalk walk(brush, painter);
    if (!walk.Fits(box->shown)) return false;
    const bool keepAlpha = image.format() == QImage::Format_RGB32;
    Rasterise(image, *box, area, [&](uint32_t* pixel, int x, int y, uint32_t alpha, int count) {
        if (walk.Level())
            FillRun(pixel, count, walk.RowColour(x, y), alpha, keepAlpha);
        else
            walk.Paint(pixel, x, y, count, alpha, keepAlpha);
    });
    return true;
}

}  // namespace osui::gfx

namespace osui::gfx {

std::optional<QRect> PixelRect(const QPainterPath& path) {
    std::vector<QPointF> pts;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isCurveTo() || (i > 0 && e.isMoveTo())) return std::nullopt;
        pts.emplace_back(e.x, e.y);
    }
    if (pts.size() == 5 && pts.back() == pts.front()) pts.pop_back();
    if (pts.size() != 4) return std::nullopt;
    for (size_t i = 0; i < 4; ++i) {
        const QPointF& a = pts[i];
        const QPointF& b = pts[(i + 1) % 4];
        if (a.x() != b.x() && a.y() != b.y()) return std::nullopt;
        if (a.x() != std::round(a.x()) || a.y() != std::round(a.y())) return std::nullopt;
    }
    const QRectF r = QPolygonF(QVector<QPointF>(pts.begin(), pts.end())).boundingRect();
    // A rectangle whose corners or size leave the pixel range is no pixel rectangle (region data and
    // damaged pages can hold such numbers): the general fill handles it.
    constexpr double kLimit = 1 << 30;
    if (!(std::fabs(r.left()) < kLimit && std::fabs(r.top()) < kLimit && r.width() < kLimit && r.height() < kLimit))
        return std::nullopt;
    return QRect(QPoint(int(r.left()), int(r.top())), QSize(int(r.width()), int(r.height())));
}

}  // namespace osui::gfx

namespace osui::gfx {

Polygons Flattened(const QPainterPath& path, const QTransform& t) {
    Polygons out;
    out.winding = path.fillRule() == Qt::WindingFill;
    const int count = path.elementCount();
    out.points.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) out.Close();
        if (e.isCurveTo() && i + 2 < count && !out.points.empty()) {
            const QPainterPath::Element c2 = path.elementAt(i + 1), p3 = path.elementAt(i + 2);
            AddCubic(out.points, out.points.back(), Map(t, e.x, e.y), Map(t, c2.x, c2.y), Map(t, p3.x, p3.y));
            i += 2;
        } else {
            out.points.push_back(Map(t, e.x, e.y));
        }
    }
    out.Close();
    return out;
}

Polygons Flattened(const GraphicsPath& path, const QTransform& t) {
    Polygons out;
    out.winding = path.GetFillMode() == FillModeWinding;
    const auto& pts = path.Points();
    const auto& types = path.Types();
    out.points.reserve(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) {
        const BYTE type = types[i] & PathPointTypePathTypeMask;
        if (type == PathPointTypeStart) out.Close();
        if (type == PathPointTypeBezier && i + 2 < pts.size() && !out.points.empty()) {
            AddCubic(out.points, out.points.back(), Map(t, pts[i].X, pts[i].Y), Map(t, pts[i + 1].X, pts[i + 1].Y),
                     Map(t, pts[i + 2].X, pts[i + 2].Y));
            i += 2;
        } else {
            out.points.push_back(Map(t, pts[i].X, pts[i].Y));
        }
        if (types[i] & PathPointTypeCloseSubpath) out.Close();
    }
    out.Close();
    return out;
}

Polygons Mapped(Polygons polygons, const QTransform& t) {
    for (QPointF& p : polygons.points) p = Map(t, p.x(), p.y());
    return polygons;
}

QPainterPath ToQPath(const Polygons& polygons) {
    QPainterPath path;
    path.setFillRule(polygons.winding ? Qt::WindingFill : Qt::OddEvenFill);
    int start = 0;
    for (const int end : polygons.ends) {
        if (end > start) {
            path.moveTo(polygons.points[size_t(start)]);
            for (int i = start + 1; i < end; ++i) path.lineTo(polygons.points[size_t(i)]);
            path.closeSubpath();
        }
        start = end;
    }
    return path;
}

}  // namespace osui::gfx
