/*
 * Turns shapes into outlines made of points, in slide coordinates with y growing downward, and
 * works out the area a shape covers. ShapeFigures takes custom paths through WalkPath or else
 * builds a preset by name, then mirrors the result; FreeformNodes walks the same paths but keeps
 * curve control points instead of flattening. Neither applies the shape's rotation: TurnPoints
 * does that as a later step, after the flip. DrawnBounds joins these steps, calling itself for the
 * children of a group.
 */
#include "deckmodel/Geometry.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

namespace deck {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kCurveSteps = 16;
// Caps the points taken from a shape's custom paths, so a huge path cannot grow the lists without
// bound.
constexpr size_t kMaxFigurePoints = 200000;

double Adjust(const Shape& shape, const char* name, double fallback) {
    const auto found = shape.adjust.find(name);
    return found == shape.adjust.end() ? fallback : found->second;
}

// The three flags are closed, filled and stroked, in that order.
Figure Polygon(std::initializer_list<PointPt> points) {
    return Figure{std::vector<PointPt>(points), true, true, true};
}

// Point i lies at angle i/64 of a turn, clockwise on screen from the right-hand end, so point 16
// is the bottom. Wedge counts on this spacing and start to find the points near its tip. The first
// point is not repeated at the end.
Figure Ellipse(const Box& b) {
    Figure f;
    for (int i = 0; i < 64; ++i) {
        const float a = 2 * kPi * float(i) / 64;
        f.points.push_back({b.x + b.w / 2 * (1 + std::cos(a)), b.y + b.h / 2 * (1 + std::sin(a))});
    }
    return f;
}

void AddArc(Figure& f, float cx, float cy, float rx, float ry, float startDeg, float swingDeg) {
    // A full turn takes 64 steps, so a quarter takes 16 and yields 17 points, both ends included.
    // Very short arcs still get two steps.
    const int steps = std::max(2, int(std::abs(swingDeg) / 360 * 64));
    for (int i = 0; i <= steps; ++i) {
        const float a = (startDeg + swingDeg * float(i) / float(steps)) * kPi / 180;
        f.points.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
}

Figure RoundRect(const Box& b, double adj) {
    // The limit of 50000 is half the shorter side, where neighbouring arcs meet. In a 100 by 60
    // box the default 16667 gives a radius of about 10.
    const float r = float(std::min(b.w, b.h) * std::clamp(adj, 0.0, 50000.0) / 100000);
    Figure f;
    // The arcs run clockwise from the top right corner, each starting where a straight side ends,
    // so the sides need no points of their own.
    AddArc(f, b.x + b.w - r, b.y + r, r, r, -90, 90);
    AddArc(f, b.x + b.w - r, b.y + b.h - r, r, r, 0, 90);
    AddArc(f, b.x + r, b.y + b.h - r, r, r, 90, 90);
    AddArc(f, b.x + r, b.y + r, r, r, 180, 90);
    return f;
}

Figure Star(const Box& b, int tips, double inner) {
    Figure f;
    for (int i = 0; i < 2 * tips; ++i) {
        // Starts at the top and steps by half the angle between tips: 36 degrees for five tips.
        // Odd points take the inner radius. Width and height scale separately, so a star in an
        // oblong box is stretched.
        const float a = -kPi / 2 + kPi * float(i) / float(tips);
        const float r = i % 2 ? float(inner) : 1.0f;
        f.points.push_back({b.x + b.w / 2 * (1 + r * std::cos(a)), b.y + b.h / 2 * (1 + r * std::sin(a))});
    }
    return f;
}

Figure Regular(const Box& b, int sides, float startDeg) {
    Figure corners;
    for (int i = 0; i < sides; ++i) {
        // Corners are spread evenly by angle over the ellipse inscribed in the box; a start of -90
        // puts the first one at the top.
        const float a = (startDeg + 360.0f * float(i) / float(sides)) * kPi / 180;
        corners.points.push_back({b.x + b.w / 2 * (1 + std::cos(a)), b.y + b.h / 2 * (1 + std::sin(a))});
    }
    return corners;
}

// Arrows pointing right, in a box; the other directions are this one turned.
Figure RightArrow(const Box& b, double adj1, double adj2) {
    // In a 200 by 100 box with both adjusts at 50000, the shaft is 50 high, from 25 to 75, and the
    // head is 50 long, starting at x 150. The head's length follows the shorter side but never
    // exceeds the width.
    const float ss = std::min(b.w, b.h);
    const float shaft = b.h * float(std::clamp(adj1, 0.0, 100000.0)) / 100000;
    const float head = std::min(b.w, ss * float(std::clamp(adj2, 0.0, 100000.0)) / 100000);
    const float y1 = b.y + (b.h - shaft) / 2, y2 = y1 + shaft, xh = b.x + b.w - head;
    return Polygon({{b.x, y1}, {xh, y1}, {xh, b.y}, {b.x + b.w, b.y + b.h / 2}, {xh, b.y + b.h}, {xh, y2}, {b.x, y2}});
}

Figure Turned(Figure f, const Box& b, int quarterTurns) {
    // Built in a box with w and h swapped for odd turns, then turned about the box centre.
    const float cx = b.x + b.w / 2, cy = b.y + b.h / 2;
    for (PointPt& p : f.points) {
        for (int i = 0; i < quarterTurns; ++i) {
            const float dx = p.x - cx, dy = p.y - cy;
            // With y pointing down this is a clockwise quarter turn: a point 10 to the right of
            // the centre lands 10 below it. One turn therefore makes a right arrow point down, two
            // left and three up.
            p = {cx - dy, cy + dx};
        }
    }
    return f;
}

// Keeps the centre while exchanging the sides, so an odd number of quarter turns lands exactly on
// the original box. A 100 by 40 box at 0, 0 becomes 40 by 100 at 30, -30, both centred on 50, 20.
Box Swapped(const Box& b) {
    return Box{b.x + (b.w - b.h) / 2, b.y + (b.h - b.w) / 2, b.h, b.w};
}

// An elbow connector: across to its middle leg (at adj1 of the width), down it, across to the end; a
// curved one the cubic through the same corners.
Figure Connector(const Shape& s) {
    const Box& b = s.box;
    const bool two = s.preset == "bentConnector2" || s.preset == "curvedConnector2";
    // The two-leg kinds turn at the far edge and ignore adj1. For the rest the clamp is wide on
    // purpose of range: values below 0 or above 100000 put the middle leg outside the box.
    const float leg = two ? b.x + b.w : b.x + b.w * float(std::clamp(Adjust(s, "adj1", 50000), -1e6, 1e6)) / 100000;
    Figure f{{}, false, false, true};
    if (s.preset.rfind("curved", 0) == 0) {
        // The corners serve as control points, so the curve leaves and arrives along the legs
        // without touching the corners. In a 100 by 40 box with the leg at 50, t = 0.5 gives 50,
        // 20, the centre. For the two-leg kinds p2 coincides with p3.
        const PointPt p0{b.x, b.y}, p1{leg, b.y}, p2{two ? b.x + b.w : leg, b.y + b.h}, p3{b.x + b.w, b.y + b.h};
        for (int i = 0; i <= kCurveSteps; ++i) {
            const float t = float(i) / kCurveSteps, u = 1 - t;
            f.points.push_back({u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x,
                                u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y});
        }
        return f;
    }
    f.points = {{b.x, b.y}, {leg, b.y}, {leg, b.y + b.h}};
    if (!two) f.points.push_back({b.x + b.w, b.y + b.h});
    return f;
}

// A speech bubble: the box (or oval) with a pointer to the tip, placed from the centre by adj1 of the
// width and adj2 of the height, leaving from the side that faces it.
Figure Wedge(const Shape& s) {
    const Box& b = s.box;
    const float hc = b.x + b.w / 2, vc = b.y + b.h / 2;
    // By default the tip sits left of the centre and below the box: for 100 by 40 at 0, 0 it is at
    // about 29.2, 45, five under the bottom edge.
    const PointPt tip{hc + b.w * float(std::clamp(Adjust(s, "adj1", -20833), -1e6, 1e6)) / 100000,
                      vc + b.h * float(std::clamp(Adjust(s, "adj2", 62500), -1e6, 1e6)) / 100000};
    if (s.preset == "wedgeEllipseCallout") {
        Figure f = Ellipse(b);
        // Dividing by height and width turns the direction into the angle Ellipse uses for its
        // points, which differs from the true angle in an oblong box. The lower limits avoid
        // dividing by zero in a flat box.
        const float aim = std::atan2((tip.y - vc) / std::max(b.h, 1e-6f), (tip.x - hc) / std::max(b.w, 1e-6f));
        std::vector<PointPt> out;
        bool placed = false;
        for (size_t i = 0; i < f.points.size(); ++i) {
            const float a = 2 * kPi * float(i) / float(f.points.size());
            // The remainder wraps the difference into half a turn either way, so points just
            // before and just after angle 0 both count as near an aim of 0.
            float d = std::fabs(std::remainder(a - aim, 2 * kPi));
            // Points are 5.625 degrees apart and the gap reaches 11.25 degrees to either side, so
            // three or four of them give way to the tip. It goes in once, at the first dropped
            // point, which keeps the order round the outline even when the gap spans index 0.
            if (d < kPi / 16) {
                if (!placed) out.push_back(tip);
                placed = true;
                continue;
            }
            out.push_back(f.points[i]);
        }
        f.points = std::move(out);
        return f;
    }
    const float r = b.x + b.w, bt = b.y + b.h;
    const float dx = (tip.x - hc) / std::max(b.w, 1e-6f), dy = (tip.y - vc) / std::max(b.h, 1e-6f);
    // Offsets are shares of the box from its centre, so 0.5 is an edge: a tip inside the box or on
    // its edge gets no pointer.
    if (std::fabs(dx) <= 0.5f && std::fabs(dy) <= 0.5f) return Polygon({{b.x, b.y}, {r, b.y}, {r, bt}, {b.x, bt}});
    // The pointer's foot: a quarter of the side, on the half nearer the tip.
    auto foot = [](float from, float length, bool nearStart) {
        // On a side of 120 the foot runs from 20 to 50 or from 70 to 100, so it stays clear of the
        // corners.
        return nearStart ? std::pair{from + length * 2 / 12, from + length * 5 / 12} : std::pair{from + length * 7 / 12, from + length * 10 / 12};
    };
    // The larger share picks the side. The default tip, at -0.208 and 0.625, leaves from the
    // bottom, on its left half.
    if (std::fabs(dy) >= std::fabs(dx)) {
        const auto [a, c] = foot(b.x, b.w, dx < 0);
        // The outline runs clockwise, so the bottom edge is crossed from right to left and meets c
        // before a; the top edge meets a first. Exchanging them would make the pointer cross
        // itself.
        if (dy > 0) return Polygon({{b.x, b.y}, {r, b.y}, {r, bt}, {c, bt}, tip, {a, bt}, {b.x, bt}});
        return Polygon({{b.x, b.y}, {a, b.y}, tip, {c, b.y}, {r, b.y}, {r, bt}, {b.x, bt}});
    }
    const auto [a, c] = foot(b.y, b.h, dy < 0);
    if (dx > 0) return Polygon({{b.x, b.y}, {r, b.y}, {r, a}, tip, {r, c}, {r, bt}, {b.x, bt}});
    return Polygon({{b.x, b.y}, {r, b.y}, {r, bt}, {b.x, bt}, {b.x, c}, tip, {b.x, a}});
}

// The leader line of a line callout (`borderCallout1` …, `callout1` …, `accentCallout1` …): from the
// first adjust point to the last, each a pair of shares (of the height, then of the width).
std::optional<Figure> Leader(const Shape& s) {
    const std::string& p = s.preset;
    const bool line = p.find("Callout") != std::string::npos && p.rfind("wedge", 0) != 0 && p.rfind("cloud", 0) != 0;
    // The search above is for a capital C, so the plain names starting with a small "callout" are
    // admitted here.
    if (!line && p.rfind("callout", 0) != 0) return std::nullopt;
    // The last character of the name sets the number of segments: 1 gives two points, 3 gives
    // four. Anything outside 1 to 3 is clamped, which also keeps the index inside the defaults.
    const int points = std::clamp(p.back() - '0', 1, 3) + 1;
    static const double defaults[] = {18750, -8333, 112500, -38333, 112500, -46667, 112500, -16667};
    Figure f{{}, false, false, true};
    for (int i = 0; i < points; ++i) {
        const std::string y = "adj" + std::to_string(2 * i + 1), x = "adj" + std::to_string(2 * i + 2);
        const double sy = std::clamp(Adjust(s, y.c_str(), defaults[2 * i]), -1e6, 1e6) / 100000;
        const double sx = std::clamp(Adjust(s, x.c_str(), defaults[2 * i + 1]), -1e6, 1e6) / 100000;
        // With the defaults and a 240 by 100 box at 0, 0, the line starts at about -20, 18.75,
        // just left of the box, and goes on to about -92, 112.5.
        f.points.push_back({s.box.x + float(sx) * s.box.w, s.box.y + float(sy) * s.box.h});
    }
    return f;
}

// The order of the tests matters. flowChartConnector must match as an ellipse, and the bent and
// curved connectors as elbows, before the general search for "Connector" would turn them into
// straight lines. A name that matches nothing becomes the plain box, which is also how line
// callouts get their body.
Figure Preset(const Shape& s) {
    const Box& b = s.box;
    const float ss = std::min(b.w, b.h), r = b.x + b.w, bt = b.y + b.h, hc = b.x + b.w / 2, vc = b.y + b.h / 2;
    const std::string& p = s.preset;
    if (p == "ellipse" || p == "donut" || p == "flowChartConnector") return Ellipse(b);
    if (p == "roundRect") return RoundRect(b, Adjust(s, "adj", 16667));
    if (p == "triangle" || p == "flowChartExtract") {
        const float apex = b.x + b.w * float(std::clamp(Adjust(s, "adj", 50000), 0.0, 100000.0)) / 100000;
        return Polygon({{apex, b.y}, {r, bt}, {b.x, bt}});
    }
    if (p == "rtTriangle") return Polygon({{b.x, b.y}, {r, bt}, {b.x, bt}});
    if (p == "parallelogram") {
        // The upper limit grows with the box's proportions so that the slant can reach the full
        // width but not pass it: 200 by 100 allows up to 200000, a shift of 200.
        const float a = ss * float(std::clamp(Adjust(s, "adj", 25000), 0.0, 100000.0 * b.w / std::max(ss, 1e-6f))) / 100000;
        return Polygon({{b.x + a, b.y}, {r, b.y}, {r - a, bt}, {b.x, bt}});
    }
    if (p == "trapezoid") {
        // Stopping at half the width lets the top edge shrink to a point without its ends
        // crossing.
        const float a = std::min(b.w / 2, ss * float(std::clamp(Adjust(s, "adj", 25000), 0.0, 1e6)) / 100000);
        return Polygon({{b.x, bt}, {b.x + a, b.y}, {r - a, b.y}, {r, bt}});
    }
    if (p == "diamond" || p == "flowChartDecision") return Polygon({{hc, b.y}, {r, vc}, {hc, bt}, {b.x, vc}});
    if (p == "hexagon") {
        const float a = std::min(b.w / 2, ss * float(std::clamp(Adjust(s, "adj", 25000), 0.0, 1e6)) / 100000);
        return Polygon({{b.x, vc}, {b.x + a, b.y}, {r - a, b.y}, {r, vc}, {r - a, bt}, {b.x + a, bt}});
    }
    if (p == "octagon") {
        // At the default a square of 100 loses 29.289 at each corner, which leaves straight sides
        // of about 41.42, the same length as the cut ones.
        const float a = std::min(ss / 2, ss * float(std::clamp(Adjust(s, "adj", 29289), 0.0, 50000.0)) / 100000);
        return Polygon({{b.x + a, b.y}, {r - a, b.y}, {r, b.y + a}, {r, bt - a}, {r - a, bt}, {b.x + a, bt}, {b.x, bt - a}, {b.x, b.y + a}});
    }
    if (p == "pentagon") return Regular(b, 5, -90);
    if (p == "star5") return Star(b, 5, 0.38);
    if (p == "star4") return Star(b, 4, 0.25);
    if (p == "plus") {
        const float a = ss * float(std::clamp(Adjust(s, "adj", 25000), 0.0, 50000.0)) / 100000;
        return Polygon({{b.x + a, b.y}, {r - a, b.y}, {r - a, b.y + a}, {r, b.y + a}, {r, bt - a}, {r - a, bt - a},
                        {r - a, bt}, {b.x + a, bt}, {b.x + a, bt - a}, {b.x, bt - a}, {b.x, b.y + a}, {b.x + a, b.y + a}});
    }
    if (p == "homePlate" || p == "chevron") {
        // The point's depth follows the shorter side but stops at the width. A chevron's notch
        // uses the same depth, so its slanted edges stay parallel.
        const float a = std::min(b.w, ss * float(std::clamp(Adjust(s, "adj", 50000), 0.0, 1e6)) / 100000);
        if (p == "homePlate") return Polygon({{b.x, b.y}, {r - a, b.y}, {r, vc}, {r - a, bt}, {b.x, bt}});
        return Polygon({{b.x, b.y}, {r - a, b.y}, {r, vc}, {r - a, bt}, {b.x, bt}, {b.x + a, vc}});
    }
    if (p == "rightArrow") return RightArrow(b, Adjust(s, "adj1", 50000), Adjust(s, "adj2", 50000));
    if (p == "leftArrow") return Turned(RightArrow(b, Adjust(s, "adj1", 50000), Adjust(s, "adj2", 50000)), b, 2);
    // Up and down arrows are built in the swapped box so that they fill the original one after
    // turning; the left arrow needs no swap, since a half turn keeps the sides.
    if (p == "downArrow") return Turned(RightArrow(Swapped(b), Adjust(s, "adj1", 50000), Adjust(s, "adj2", 50000)), b, 1);
    if (p == "upArrow") return Turned(RightArrow(Swapped(b), Adjust(s, "adj1", 50000), Adjust(s, "adj2", 50000)), b, 3);
    if (p.rfind("bentConnector", 0) == 0 || p.rfind("curvedConnector", 0) == 0) return Connector(s);
    if (p == "wedgeRectCallout" || p == "wedgeRoundRectCallout" || p == "wedgeEllipseCallout") return Wedge(s);
    // Runs from the top left to the bottom right; the other diagonal comes from the shape's flip
    // flags, applied later in ShapeFigures.
    if (p == "line" || p.find("Connector") != std::string::npos) return Figure{{{b.x, b.y}, {r, bt}}, false, false, true};
    return Polygon({{b.x, b.y}, {r, b.y}, {r, bt}, {b.x, bt}});
}

// Walks a custom path in slide points, calling `node` for each node and `figure` for each ended figure.
void WalkPath(const Shape& s, const GeometryPath& path, const std::function<void(PointPt, bool)>& node,
              const std::function<void(bool)>& end, bool flatten) {
    // Path units are stretched to the box: with a path width of 21600 and a box width of 108, x
    // 10800 lands 54 from the left. A path without a size is taken as already being in slide
    // points.
    const float sx = path.w > 0 ? s.box.w / path.w : 1, sy = path.h > 0 ? s.box.h / path.h : 1;
    auto at = [&](float x, float y) { return PointPt{s.box.x + x * sx, s.box.y + y * sy}; };
    PointPt current{}, raw{};  // raw: the current point in path units
    bool open = false;
    for (const PathCommand& c : path.commands) {
        switch (c.op) {
            case PathCommand::Move:
                // A Move while a figure is under way ends that figure as an open one.
                if (open) end(false);
                raw = {c.v[0], c.v[1]};
                current = at(raw.x, raw.y);
                node(current, true);
                open = true;
                break;
            case PathCommand::Line:
                raw = {c.v[0], c.v[1]};
                current = at(raw.x, raw.y);
                node(current, false);
                open = true;
                break;
            case PathCommand::Cubic:
            case PathCommand::Quad: {
                const int n = c.op == PathCommand::Cubic ? 3 : 2;
                PointPt p[4] = {current, at(c.v[0], c.v[1]), at(c.v[2], c.v[3]), at(c.v[4], c.v[5])};
                // Puts the end point in p[3] for both kinds, as the code below expects. p[3] must
                // be filled before p[2] is overwritten.
                if (n == 2) p[3] = p[2], p[2] = p[1];
                if (flatten) {
                    // Starts at 1 because the curve's starting point was already reported by the
                    // command before it.
                    for (int i = 1; i <= kCurveSteps; ++i) {
                        const float t = float(i) / kCurveSteps, u = 1 - t;
                        node({u * u * u * p[0].x + 3 * u * u * t * p[1].x + 3 * u * t * t * p[2].x + t * t * t * p[3].x,
                              u * u * u * p[0].y + 3 * u * u * t * p[1].y + 3 * u * t * t * p[2].y + t * t * t * p[3].y},
                             false);
                    }
                } else {
                    if (n == 3) node(p[1], false), node(p[2], false);
                    else node(p[1], false);
                    node(p[3], false);
                }
                // The end point is the last pair of values: indexes 4 and 5 for a cubic, 2 and 3
                // for a quad.
                raw = {c.v[2 * n - 2], c.v[2 * n - 1]};
                current = p[3];
                open = true;
                break;
            }
            case PathCommand::Arc: {
                // The values are two radii, a start angle and a swing, in degrees. The centre is
                // found backwards from the current point, which is why raw is kept in path units
                // like the radii. From 100, 50 with radii of 50, start 0 and swing 90, the centre
                // is 50, 50 and the arc ends at 50, 100.
                const float st = c.v[2] * kPi / 180, sw = c.v[3] * kPi / 180;
                const float cx = raw.x - c.v[0] * std::cos(st), cy = raw.y - c.v[1] * std::sin(st);
                // Without flattening an arc contributes just its end point.
                const int steps = flatten ? std::max(2, int(std::abs(c.v[3]) / 360 * 64)) : 1;
                for (int i = 1; i <= steps; ++i) {
                    const float a = st + sw * float(i) / float(steps);
                    node(at(cx + c.v[0] * std::cos(a), cy + c.v[1] * std::sin(a)), false);
                }
                raw = {cx + c.v[0] * std::cos(st + sw), cy + c.v[1] * std::sin(st + sw)};
                current = at(raw.x, raw.y);
                open = true;
                break;
            }
            case PathCommand::Close:
                // A Close with no figure under way is ignored, so repeated ones do not report
                // empty figures.
                if (open) end(true);
                open = false;
                break;
        }
    }
    if (open) end(false);
}

// Mirrors about the centre of the box: with a box from 10 to 110, x 20 becomes 100. It works on
// unrotated points, so it has to come before TurnPoints.
void Flip(const Shape& s, std::vector<PointPt>& points) {
    const float cx = s.box.x + s.box.w / 2, cy = s.box.y + s.box.h / 2;
    for (PointPt& p : points) {
        if (s.flipH) p.x = 2 * cx - p.x;
        if (s.flipV) p.y = 2 * cy - p.y;
    }
}

}  // namespace

std::vector<Figure> ShapeFigures(const Shape& shape) {
    std::vector<Figure> figures;
    // Custom paths win over the preset name. A freeform without any paths yields no figures rather
    // than a fallback box.
    if (shape.type == kFreeform || !shape.custom.empty()) {
        size_t total = 0;
        for (const GeometryPath& path : shape.custom) {
            Figure current{{}, false, path.filled, path.stroked};
            WalkPath(
                shape, path,
                [&](PointPt p, bool) {
                    // The count runs on across all paths of the shape; points past the cap are
                    // dropped while the walk continues.
                    if (++total < kMaxFigurePoints) current.points.push_back(p);
                },
                [&](bool closed) {
                    current.closed = closed;
                    // A figure with fewer than two points draws nothing and is left out. Clearing
                    // the points afterwards keeps the path's fill and stroke flags for its next
                    // figure.
                    if (current.points.size() >= 2) figures.push_back(current);
                    current.points.clear();
                },
                true);
        }
    } else {
        figures.push_back(Preset(shape));
        if (auto leader = Leader(shape)) figures.push_back(std::move(*leader));
    }
    // Done last so that a callout's leader is mirrored together with its body.
    for (Figure& f : figures) Flip(shape, f.points);
    return figures;
}

std::vector<PointPt> FreeformNodes(const Shape& shape) {
    std::vector<PointPt> nodes;
    for (const GeometryPath& path : shape.custom) {
        size_t first = 0;
        WalkPath(
            shape, path,
            [&](PointPt p, bool start) {
                // The index is taken before the node is added, so it points at the figure's first
                // node.
                if (start) first = nodes.size();
                if (nodes.size() < kMaxFigurePoints) nodes.push_back(p);
            },
            [&](bool closed) {
                // A closed figure repeats its first node: a Move, two Lines and a Close give four
                // nodes.
                if (closed && first < nodes.size() && nodes.size() < kMaxFigurePoints) nodes.push_back(nodes[first]);
            },
            false);
    }
    Flip(shape, nodes);
    return nodes;
}

// Turns clockwise on screen, in degrees, about the centre of the shape's box rather than of the
// points. At 90 a point 10 to the right of the centre moves to 10 below it.
void TurnPoints(const Shape& shape, std::vector<PointPt>& points) {
    if (shape.rotation == 0) return;
    const float cx = shape.box.x + shape.box.w / 2, cy = shape.box.y + shape.box.h / 2;
    const float a = shape.rotation * kPi / 180, c = std::cos(a), s = std::sin(a);
    for (PointPt& p : points) {
        const float dx = p.x - cx, dy = p.y - cy;
        p = PointPt{cx + dx * c - dy * s, cy + dx * s + dy * c};
    }
}

Box BoundsOf(const std::vector<PointPt>& points) {
    // No points give a default Box, since there is no first point to start the limits from.
    if (points.empty()) return Box{};
    float left = points[0].x, top = points[0].y, right = left, bottom = top;
    for (PointPt p : points) {
        left = std::min(left, p.x), right = std::max(right, p.x);
        top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    }
    return Box{left, top, right - left, bottom - top};
}

Box DrawnBounds(const Shape& shape) {
    const Box& b = shape.box;
    std::vector<PointPt> points{{b.x, b.y}, {b.x + b.w, b.y}, {b.x + b.w, b.y + b.h}, {b.x, b.y + b.h}};
    if (shape.type == kGroup) {
        for (const Shape& child : shape.children) {
            const Box c = DrawnBounds(child);
            // A child's bounds already include its own rotation and line. Its four corners are
            // then turned with the group, so for rotated groups the result can be larger than the
            // drawing itself.
            points.insert(points.end(), {{c.x, c.y}, {c.x + c.w, c.y}, {c.x + c.w, c.y + c.h}, {c.x, c.y + c.h}});
        }
    } else if (shape.type != kPicture && shape.type != kLinkedPicture && shape.type != kTable && shape.type != kChart &&
               shape.type != kEmbedded) {
        // The box stays covered: a text is laid out in it, and a callout's pointer may reach past it.
        for (const Figure& f : ShapeFigures(shape)) points.insert(points.end(), f.points.begin(), f.points.end());
    }
    TurnPoints(shape, points);
    Box out = BoundsOf(points);
    if (shape.line.visible && shape.type != kGroup) {
        const bool arrows = shape.line.headType != "none" || shape.line.tailType != "none";
        // A stroke lies half outside its outline, so a width of 2 adds 1 on each side; with an
        // arrowhead at either end it adds 6, leaving room for the head. The cap stops an extreme
        // width from inflating the bounds.
        const float grow = std::min(shape.line.width * (arrows ? 3.0f : 0.5f), 3000.0f);
        out = Box{out.x - grow, out.y - grow, out.w + 2 * grow, out.h + 2 * grow};
    }
    return out;
}

}  // namespace deck
