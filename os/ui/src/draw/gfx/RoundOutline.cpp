// The area of a round-joined pen along straight figures, built as plain polygons. The toolkit's stroker
// makes every join and round cap out of curves that its rasteriser then flattens again, which costs
// several microseconds a point; these polygons cost a fraction of that and fill to the same pixels
// within anti-aliasing.
//
// Each segment is a quadrilateral, each bend gets a fan on its outer side (the inner side is covered by
// the two quadrilaterals) and each open end its cap. All polygons are wound the same way, so a winding
// fill gives their union.
#include <algorithm>
#include <cmath>

#include "GfxInternal.h"

namespace osui::gfx {

namespace {

struct Vec {
    double x = 0, y = 0;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
Vec operator*(Vec a, double s) { return {a.x * s, a.y * s}; }
double Cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
Vec Rotated(Vec v, double c, double s) { return {v.x * c - v.y * s, v.x * s + v.y * c}; }

// The widest angle one chord of an arc may span so that it stays within a tenth of a device pixel of
// the arc (never coarser than an octagon).
double ArcStep(double deviceRadius) {
    constexpr double kTolerance = 0.1;
    if (deviceRadius <= kTolerance) return M_PI / 4;
    return std::min(M_PI / 4, 2 * std::acos(1 - kTolerance / deviceRadius));
}

// Chord vertices sit this much beyond the arc, so that the chords cross it rather than cut inside it
// (the polygon keeps the arc's area; its edge strays half as far).
double Bulge(double step) {
    return 2 / (1 + std::cos(step / 2));
}

class OutlineBuilder {
public:
    OutlineBuilder(double radius, LineCap cap, double step) : r_(radius), cap_(cap), step_(step) {
        area_.setFillRule(Qt::WindingFill);
    }

    // One figure: its points with repeats dropped.
    void AddFigure(const std::vector<Vec>& pts, bool closed) {
        if (pts.empty()) return;
        if (pts.size() == 1) return AddDot(pts[0]);
        const size_t n = pts.size();
        const size_t segments = closed ? n : n - 1;
        for (size_t i = 0; i < segments; ++i)
            AddSegment(pts[i], pts[(i + 1) % n], !closed && i == 0, !closed && i + 1 == segments);
        for (size_t i = closed ? 0 : 1; i < (closed ? n : n - 1); ++i)
            AddBend(pts[(i + n - 1) % n], pts[i], pts[(i + 1) % n]);
        if (!closed && cap_ == LineCapRound) {
            AddDisc(pts.front());
            AddDisc(pts.back());
        }
    }

    QPainterPath Take() { return std::move(area_); }

private:
    // A zero-length line still shows its caps, as a dot.
    void AddDot(Vec c) {
        if (cap_ == LineCapRound) return AddDisc(c);
        if (cap_ != LineCapSquare) return;
        Polygon({c + Vec{-r_, -r_}, c + Vec{r_, -r_}, c + Vec{r_, r_}, c + Vec{-r_, r_}});
    }

    void AddSegment(Vec a, Vec b, bool startEnd, bool endEnd) {
        const Vec d = b - a;
        const double length = std::hypot(d.x, d.y);
        const Vec u = d * (1 / length);
        const Vec n{-u.y * r_, u.x * r_};
        if (cap_ == LineCapSquare) {
            if (startEnd) a = a - u * r_;
            if (endEnd) b = b + u * r_;
        }
        Polygon({a + n, b + n, b - n, a - n});
    }

    void AddBend(Vec before, Vec at, Vec after) {
        const Vec d1 = at - before, d2 = after - at;
        const double turn = Cross(d1, d2);
        if (turn == 0 && Dot(d1, d2) > 0) return;
        const auto outer = [&](Vec d) {
            const double k = r_ / std::hypot(d.x, d.y);
            return turn > 0 ? Vec{d.y * k, -d.x * k} : Vec{-d.y * k, d.x * k};
        };
        const Vec from = outer(d1), to = outer(d2);
        const double sweep = std::atan2(Cross(from, to), Dot(from, to));
        AddFan(at, from, sweep);
    }

    // The pie from `from` (relative to the centre) turning by `sweep` radians.
    void AddFan(Vec centre, Vec from, double sweep) {
        const int steps = std::max(1, int(std::ceil(std::fabs(sweep) / step_)));
        const double c = std::cos(sweep / steps), s = std::sin(sweep / steps);
        fan_.clear();
        fan_.push_back(centre);
        const double out = Bulge(sweep / steps);
        Vec v = from;
        for (int i = 0; i <= steps; ++i, v = Rotated(v, c, s)) fan_.push_back(centre + v * (i == 0 || i == steps ? 1 : out));
        // A positive sweep winds the other way round: walk it backwards.
        if (sweep > 0) std::reverse(fan_.begin() + 1, fan_.end());
        Polygon(fan_);
    }

    void AddDisc(Vec centre) {
        const int steps = std::max(8, int(std::ceil(2 * M_PI / step_)));
        const double c = std::cos(-2 * M_PI / steps), s = std::sin(-2 * M_PI / steps);
        Vec v{r_ * Bulge(2 * M_PI / steps), 0};
        area_.moveTo(centre.x + v.x, centre.y + v.y);
        for (int i = 1; i < steps; ++i) {
            v = Rotated(v, c, s);
            area_.lineTo(centre.x + v.x, centre.y + v.y);
        }
        area_.closeSubpath();
    }

    void Polygon(const std::vector<Vec>& pts) {
        area_.moveTo(pts[0].x, pts[0].y);
        for (size_t i = 1; i < pts.size(); ++i) area_.lineTo(pts[i].x, pts[i].y);
        area_.closeSubpath();
    }

    double r_;
    LineCap cap_;
    double step_;
    QPainterPath area_;
    std::vector<Vec> fan_;
};

bool PlainCap(LineCap c) {
    return c == LineCapFlat || c == LineCapSquare || c == LineCapRound;
}

}  // namespace

std::optional<QPainterPath> RoundJoinedArea(const QPainterPath& path, const PenData& pen, double deviceScale) {
    if (pen.join != LineJoinRound || pen.dash != DashStyleSolid || pen.startCap != pen.endCap ||
        !PlainCap(pen.startCap) || pen.alignment != PenAlignmentCenter || !(pen.width > 0))
        return std::nullopt;
    const double radius = pen.width / 2.0;
    OutlineBuilder builder(radius, pen.startCap, ArcStep(radius * std::max(deviceScale, 1e-6)));
    std::vector<Vec> figure;
    bool closed = false;
    const auto flush = [&] {
        // Qt closes a figure with a line back to its start: that point is the start again.
        if (closed && figure.size() > 1 && figure.back().x == figure.front().x &&
            figure.back().y == figure.front().y)
            figure.pop_back();
        builder.AddFigure(figure, closed && figure.size() > 2);
        figure.clear();
        closed = false;
    };
    const int count = path.elementCount();
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isCurveTo()) return std::nullopt;
        if (e.isMoveTo()) {
            flush();
        } else if (!figure.empty() && figure.back().x == e.x && figure.back().y == e.y) {
            continue;
        }
        const Vec p{e.x, e.y};
        if (e.isLineTo() && !figure.empty() && figure.front().x == p.x && figure.front().y == p.y &&
            (i + 1 == count || path.elementAt(i + 1).isMoveTo()) && figure.size() > 2)
            closed = true;
        figure.push_back(p);
    }
    flush();
    return builder.Take();
}

}  // namespace osui::gfx
