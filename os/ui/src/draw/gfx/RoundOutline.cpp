// The area of a round-joined pen along straight figures, built as one polygon per figure. The toolkit's
// stroker makes every join and round cap out of curves that its rasteriser then flattens again, which
// costs several microseconds a point; this polygon costs a fraction of that and fills to the same pixels
// within anti-aliasing.
//
// The outline runs as the toolkit's does: along the left side of the figure, round the end cap, back along
// the right side, round the start cap. A bend gets an arc on its outer side and, on its inner side, the
// crossing of the two offset lines or a turn through its point, so every part of the band is wound the
// same way and a winding fill covers it once or more, never cancelling. A closed figure is two rings, its outer side and its inner side reversed.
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
    // At most 1024 chords a circle: past a radius of some 3,000 device pixels (far beyond any screen) the
    // chords stray further than the tolerance, but a pen as wide as a damaged page can ask for never
    // builds millions of vertices.
    constexpr double kSmallestStep = 2 * M_PI / 1024;
    if (!(deviceRadius > kTolerance)) return M_PI / 4;  // also a radius that is not a number
    return std::clamp(2 * std::acos(1 - kTolerance / deviceRadius), kSmallestStep, M_PI / 4);
}

// Chord vertices sit this much beyond the arc, so that the chords cross it rather than cut inside it
// (the polygon keeps the arc's area; its edge strays half as far).
double Bulge(double step) {
    return 2 / (1 + std::cos(step / 2));
}

class OutlineBuilder {
public:
    OutlineBuilder(double radius, LineCap cap, double step) : r_(radius), cap_(cap), step_(step) {}

    // One figure: its points with repeats dropped.
    void AddFigure(std::vector<Vec>& pts, bool closed) {
        if (pts.empty()) return;
        if (pts.size() == 1) return AddDot(pts[0]);
        for (int pass = 0; pass < 2; ++pass) {
            if (pass == 1) std::reverse(pts.begin(), pts.end());
            if (closed || pass == 0) first_ = true;
            Side(pts, closed);
            if (closed) {
                area_.Close();
            } else {
                Cap(pts[pts.size() - 1], pts[pts.size() - 1] - pts[pts.size() - 2]);
            }
        }
        if (!closed) area_.Close();
    }

    Polygons Take() { return std::move(area_); }

private:
    Vec Normal(Vec from, Vec to) const {
        const Vec d = to - from;
        const double k = r_ / std::sqrt(Dot(d, d));
        return {-d.y * k, d.x * k};
    }

    void To(Vec p) {
        if (first_) area_.Close();
        first_ = false;
        area_.points.emplace_back(p.x, p.y);
    }

    // The left side of the points, from the first point's offset to the last one's; a ring when closed.
    // It starts a new subpath when `first_` is set, else it goes on from the cap before it.
    void Side(const std::vector<Vec>& pts, bool closed) {
        const size_t n = pts.size();
        if (!closed) To(pts[0] + Normal(pts[0], pts[1]));
        for (size_t i = closed ? 0 : 1; i < (closed ? n : n - 1); ++i) {
            const Vec& before = pts[(i + n - 1) % n];
            const Vec& at = pts[i];
            const Vec& after = pts[(i + 1) % n];
            const Vec in = Normal(before, at), out = Normal(at, after);
            if (Dot(after - at, in) < 0) {
                // Outer side: the arc between the two offsets.
                To(at + in);
                Arc(at, in, std::atan2(Cross(in, out), Dot(in, out)));
                To(at + out);
            } else {
                InnerJoin(before + in, at + in, at + out, after + out, at);
            }
        }
        if (!closed) To(pts[n - 1] + Normal(pts[n - 2], pts[n - 1]));
    }

    // The inner side of a bend: the point where the two offset lines cross, when it lies on the halves of
    // both segments next to the bend (so neighbouring bends never step back over each other); else through
    // the bend's own point, which the band covers anyway.
    void InnerJoin(Vec from1, Vec to1, Vec from2, Vec to2, Vec at) {
        const Vec d1 = to1 - from1, d2 = to2 - from2;
        const double denominator = Cross(d1, d2);
        if (denominator == 0 && Dot(d1, d2) > 0) return To(to1);  // straight on: one offset line
        if (denominator != 0) {
            const double t = Cross(from2 - from1, d2) / denominator, u = Cross(from2 - from1, d1) / denominator;
            if (t >= 0.5 && t <= 1 && u >= 0 && u <= 0.5) return To(from1 + d1 * t);
        }
        To(to1);
        To(at);
        To(from2);
    }

    // From the left offset at an end round to the right one, `ahead` pointing out of the figure.
    void Cap(Vec end, Vec ahead) {
        const Vec left = Normal(end - ahead, end);
        if (cap_ == LineCapRound) {
            Arc(end, left, Cross(left, ahead) > 0 ? M_PI : -M_PI);
        } else if (cap_ == LineCapSquare) {
            const Vec forward = ahead * (r_ / std::sqrt(Dot(ahead, ahead)));
            To(end + left + forward);
            To(end - left + forward);
        }
        To(end - left);
    }

    // The inner chord points of the arc from `from` (relative to the centre) turning by `sweep`.
    void Arc(Vec centre, Vec from, double sweep) {
        // Points far outside any page can turn by no number at all: such an arc is left out.
        if (!std::isfinite(sweep)) return;
        const int steps = int(std::clamp(std::ceil(std::fabs(sweep) / step_), 1.0, 4096.0));
        const double c = std::cos(sweep / steps), s = std::sin(sweep / steps);
        const double out = Bulge(sweep / steps);
        Vec v = from;
        for (int i = 1; i < steps; ++i) {
            v = Rotated(v, c, s);
            To(centre + v * out);
        }
    }

    // A zero-length line still shows its caps, as a dot.
    void AddDot(Vec c) {
        area_.Close();
        if (cap_ == LineCapSquare) {
            for (const Vec corner : {Vec{-r_, -r_}, Vec{r_, -r_}, Vec{r_, r_}, Vec{-r_, r_}})
                area_.points.emplace_back(c.x + corner.x, c.y + corner.y);
        } else if (cap_ == LineCapRound) {
            const int steps = std::max(8, int(std::ceil(2 * M_PI / step_)));
            const double cs = std::cos(2 * M_PI / steps), sn = std::sin(2 * M_PI / steps);
            Vec v{r_ * Bulge(2 * M_PI / steps), 0};
            for (int i = 0; i < steps; ++i, v = Rotated(v, cs, sn)) area_.points.emplace_back(c.x + v.x, c.y + v.y);
        }
        area_.Close();
    }

    double r_;
    LineCap cap_;
    double step_;
    bool first_ = true;
    Polygons area_;
};

bool PlainCap(LineCap c) {
    return c == LineCapFlat || c == LineCapSquare || c == LineCapRound;
}

}  // namespace

std::optional<Polygons> RoundJoinedArea(const QPainterPath& path, const PenData& pen, double deviceScale) {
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
