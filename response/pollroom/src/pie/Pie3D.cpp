// The tilted, exploded pie of the chart window: visual angles, the faces a slice is made of, the
// painting order that lets nearer faces cover farther ones, caption points, the hit-test that runs the
// same faces nearest first without painting, and the two flat styles.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "pollroom/PieChartWnd.h"

using namespace osui::gfx;

namespace {

// Turns slice shares into angles and rim points on a tilted ellipse, then paints or hit-tests each
// slice face by face. DrawPie3D refreshes that geometry, finds the slices at 90 degrees (front)
// and 270 degrees (back), and works from the back round the sides to the front. HitTest3D walks
// the opposite way and reuses the front, back and start angle left by the last painting, so a
// painting must come first. Both go through PieFaces, where a null Graphics pointer means testing.
// The flat styles share one geometry helper. Angles grow clockwise, since y points down.
constexpr double kPi = 3.14159265;

double Rad(double degrees) { return degrees * kPi / 180.0; }
ARGB32 WithAlpha(ARGB32 colour, uint8_t alpha) { return (colour & 0x00FFFFFFu) | (uint32_t(alpha) << 24); }
RectF ToRectF(const RECT& r) { return RectF(float(r.left), float(r.top), float(r.right - r.left), float(r.bottom - r.top)); }
RectF Moved(RectF r, float dx, float dy) { return RectF(r.X + dx, r.Y + dy, r.Width, r.Height); }
RectF Inset(RectF r, float k) { return RectF(r.X + k, r.Y + k, r.Width - 2 * k, r.Height - 2 * k); }
PointF Plus(PointF p, float dx, float dy) { return PointF(p.X + dx, p.Y + dy); }
// Only brings an angle down: 725 becomes 5, while a negative angle comes back unchanged.
float Reduced(float angle) {
    while (angle >= 360) angle -= 360;
    return angle;
}

// The point of the ellipse in `r` in the screen direction `degrees`.
PointF EllipsePoint(const RectF& r, double degrees) {
    const double c = std::cos(Rad(degrees)), s = std::sin(Rad(degrees));
    const double rx = r.Width / 2, ry = r.Height / 2;
    // The distance t solves (t*c/rx)^2 + (t*s/ry)^2 = 1. With radii 100 and 50 at 45 degrees t is
    // about 63.2, a point about 44.7 right of and below the centre. A rectangle without area gives
    // 0 instead of a division by zero.
    const double t = rx > 0 && ry > 0 ? 1 / std::sqrt(c * c / (rx * rx) + s * s / (ry * ry)) : 0;
    return PointF(float(r.X + rx + t * c), float(r.Y + ry + t * s));
}

// The bounding box of the arc of the ellipse in `r` from `from` to `to` degrees (to > from): its ends
// and the quarter points it passes.
RectF ArcBox(const RectF& r, float from, float to) {
    PointF p = EllipsePoint(r, from);
    float left = p.X, right = p.X, top = p.Y, bottom = p.Y;
    auto take = [&](PointF q) {
        left = std::min(left, q.X), right = std::max(right, q.X);
        top = std::min(top, q.Y), bottom = std::max(bottom, q.Y);
    };
    take(EllipsePoint(r, to));
    // An ellipse reaches its extreme x and y at multiples of 90, so besides the ends only those
    // can widen the box. From 100 to 200 the loop starts at ceil(1.11) * 90 = 180, takes it and
    // stops at 270.
    for (int quarter = int(std::ceil(from / 90)) * 90; quarter < to; quarter += 90) take(EllipsePoint(r, quarter));
    return RectF(left, top, right - left, bottom - top);
}

bool g_culling = true;
bool g_paintUnseen = false;

// A wall seen nearly edge-on is painted whichever way it faces (its outline shows as a line).
constexpr double kEdgeOn = 0.0175;  // the cosine of 89°

}  // namespace

void SetPieHitTestCullingForTests(bool on) {
    g_culling = on;
}

void SetPieUnseenFacesPaintedForTests(bool on) {
    g_paintUnseen = on;
}

float PieScreenAngle(float x, float y, const RECT& r) {
    const float dx = x - float((r.left + r.right) / 2);
    const float dy = y - float((r.top + r.bottom) / 2);
    if (dx == 0 && dy == 0) return 0;
    // atan covers only -90 to 90, so the left half gets 180 added and the upper right quarter 360.
    // For dx = -10, dy = -10 that is 45, then 225; straight up is -90, then 270.
    double theta = dx == 0 ? (dy > 0 ? 90.0 : -90.0) : std::atan(dy / dx) * 180.0 / kPi;
    if (dx < 0)
        theta += 180;
    else if (dy < 0)
        theta += 360;
    return float(theta);
}

// The faces of one slice drawn from one start angle, painted when a graphics object is given and in
// every case tested against the hit point.
struct PieFaces {
    CPieChartWnd& wnd;
    // Null while hit-testing: nothing is painted then, and `inside` collects the answer.
    Graphics* g;
    PieSlice& slice;
    PointF hit;
    // The sweep is not wrapped, so `end` passes 360 for a slice that crosses the rightmost point:
    // 300 with a sweep of 100 ends at 400.
    float e = 0, end = 0;
    RectF top, bottom;
    float d = 0;
    PointF start, finish, centre, leftmost, rightmost;
    bool inside = false;

    PieFaces(CPieChartWnd& w, Graphics* graphics, PieSlice& s, float from, PointF point)
        : wnd(w), g(graphics), slice(s), hit(point), e(from), end(from + s.visualSweep) {
        wnd.GetEllipseRects(&top, &bottom);
        d = bottom.Y - top.Y;
        const double mid = Rad(e + slice.visualSweep / 2);
        // The explosion is cut to whole pixels: 20 pixels towards 45 degrees is 14.14 each way,
        // used as 14. CaptionPoints repeats this sum so that captions move with their slices.
        const float dx = float(int(std::cos(mid) * slice.explode)), dy = float(int(std::sin(mid) * slice.explode));
        // These three points read `top` before it is moved and so add dx and dy themselves; moving
        // `top` first would shift them twice.
        centre = PointF(top.X + dx + float(int(top.Width) / 2), top.Y + dy + float(int(top.Height) / 2));
        leftmost = PointF(top.X + dx, centre.Y);
        rightmost = PointF(top.X + dx + top.Width, centre.Y);
        top = Moved(top, dx, dy);
        bottom = Moved(bottom, dx, dy);
        start = Plus(slice.startPoint, dx, dy);
        finish = Plus(slice.endPoint, dx, dy);
    }

    bool Logging() const { return g && wnd.faceLog; }
    // Called before a face can be skipped, so the log shows the order asked for, unpainted faces
    // included, with entries such as "2:outer 180 250".
    void Log(const std::string& face) {
        if (Logging()) wnd.faceLog->push_back(std::to_string(slice.index) + ":" + face);
    }
    bool Culled() const { return !g && g_culling; }
    // A face turned away from the viewer (the bottom, a wall facing back) lies under the slice's own near
    // faces, which are painted after it: an opaque slice leaves it unpainted. (The far half of the rim is
    // still painted: leaving it out saves little.)
    bool Unseen(bool turnedAway) const { return g && turnedAway && slice.alpha == 255 && !g_paintUnseen; }
    // A test skips a face whose bounding box (left, top, right, bottom) does not hold the hit point,
    // without building its path.
    bool Outside(float left, float topY, float right, float bottomY) const {
        return !(hit.X >= left && hit.X <= right && hit.Y >= topY && hit.Y <= bottomY);
    }
    // Outside the pie face on the ellipse in `r` from e over the slice's sweep: beyond the ellipse, or
    // in a direction from its centre out of the sweep (with a degree and two pixels to spare).
    bool OutsideSector(const RectF& r) const {
        const float dx = hit.X - (r.X + r.Width / 2), dy = hit.Y - (r.Y + r.Height / 2);
        // Near the centre the direction means little, and a rectangle without area would divide by
        // zero below, so neither case is ruled out here.
        if (dx * dx + dy * dy < 4 || r.Width <= 0 || r.Height <= 0) return false;
        const float ex = dx / (r.Width / 2), ey = dy / (r.Height / 2);
        // The sum is a squared ratio, so 1.05 leaves about 2.5 percent of the radius to spare for
        // the exact path test.
        if (ex * ex + ey * ey > 1.05f) return true;
        // Adding 720 keeps the fmod argument positive for a start below 360. With e = 350 and a
        // sweep of 20, a point at 5 degrees gives 375, then 15, inside the sweep; one at 349.5
        // gives 359.5, kept by the spare degree before the start.
        const float offset = std::fmod(float(std::atan2(dy, dx) * 180 / kPi) - e + 720.0f, 360.0f);
        return offset > slice.visualSweep + 1 && offset < 359;
    }
    // The outer face from `from` to `to` lies between its top arc and the bottom one, the top one moved
    // down by d; a pixel's margin keeps the rim points computed apart from the arcs inside.
    bool OutsideOuter(float from, float to, PointF p1, PointF p2) const {
        const RectF arc = ArcBox(top, from, to);
        const float left = std::min({arc.X, p1.X, p2.X}), right = std::max({arc.X + arc.Width, p1.X, p2.X});
        const float upper = std::min({arc.Y, p1.Y, p2.Y}), lower = std::max({arc.Y + arc.Height, p1.Y, p2.Y}) + d;
        return Outside(left - 1, upper - 1, right + 1, lower + 1);
    }
    // Painting (with a graphics object) or testing the hit point (without one); the fill is made only
    // for painting.
    template <class MakeFill>
    void Finish(const GraphicsPath& path, MakeFill makeFill) {
        if (!g) {
            inside = inside || path.IsVisible(hit);
            return;
        }
        Pen outline(Color(slice.color), 0.8f);
        const auto fill = makeFill();
        g->FillPath(&fill, &path);
        g->DrawPath(&outline, &path);
        // The highlight is laid over each face as it is painted, so a nearer face still covers the
        // glow of a farther one.
        if (slice.selected == 1) {
            SolidBrush glow(Color(WithAlpha(wnd.highlightColor, 100)));
            Pen edge(Color(wnd.highlightColor), 1);
            g->FillPath(&glow, &path);
            g->DrawPath(&edge, &path);
        }
    }
    void PieFace(bool onTop) {
        Log(onTop ? "top" : "bottom");
        const RectF r = onTop ? top : bottom;
        if ((Culled() && OutsideSector(r)) || Unseen(!onTop)) return;
        GraphicsPath path;
        path.AddPie(r, e, slice.visualSweep);
        Finish(path, [&] {
            return LinearGradientBrush(PointF(r.X, r.Y), PointF(r.X, r.Y + r.Height),
                                       Color(WithAlpha(slice.darkColor, slice.alpha)),
                                       Color(WithAlpha(slice.lightColor, slice.alpha)));
        });
    }
    void Wall(bool atStart) {
        Log(atStart ? "start" : "end");
        // The start wall faces the angles before the slice, the end wall those after it.
        const double across = std::cos(Rad(atStart ? e : end));
        // Angles grow clockwise, so a start wall faces the viewer where its cosine is negative and
        // an end wall where it is positive. A start wall at 180 degrees has cosine -1 and shows;
        // at 0 it has cosine 1 and is unseen.
        if (Unseen(atStart ? across > kEdgeOn : across < -kEdgeOn)) return;
        const PointF a = atStart ? start : finish;
        if (Culled() && Outside(std::min(a.X, centre.X), std::min(a.Y, centre.Y), std::max(a.X, centre.X),
                          std::max(a.Y, centre.Y) + d))
            return;
        GraphicsPath path;
        const PointF corners[4] = {a, Plus(a, 0, d), Plus(centre, 0, d), centre};
        path.AddLines(corners, 4);
        path.CloseFigure();
        Finish(path, [&] { return SolidBrush(Color(WithAlpha(PieLighten(slice.color, 120), slice.alpha))); });
    }
    // Finds the rim point by exact float comparison, so Outer must be given e, end, end - 360, 0,
    // 180 or 360 without further arithmetic. With e = 300 and end = 400, the piece from 0 to 40
    // runs from `rightmost` to `finish`.
    PointF RimAt(float angle) const {
        if (angle == e) return start;
        if (angle == end || angle == end - 360) return finish;
        if (angle == 180) return leftmost;
        return rightmost;
    }
    void Outer(float from, float to) {
        if (Logging())
            Log("outer " + std::to_string(int(std::lround(from))) + " " + std::to_string(int(std::lround(to))));
        const float sweep = to - from;
        const PointF p1 = RimAt(from), p2 = RimAt(to);
        if (Culled() && OutsideOuter(from, to, p1, p2)) return;
        GraphicsPath path;
        // The outline goes down at p1, forward along the lower arc, up at p2 and back along the
        // upper arc; without the negative sweep the band would cross itself.
        path.AddLine(p1, Plus(p1, 0, d));
        path.AddArc(bottom, from, sweep);
        path.AddLine(Plus(p2, 0, d), p2);
        path.AddArc(top, to, -sweep);
        path.CloseFigure();
        Finish(path, [&] {
            return LinearGradientBrush(PointF(top.X, top.Y), PointF(top.X, bottom.Y + bottom.Height),
                                       Color(WithAlpha(slice.lightColor, slice.alpha)),
                                       Color(WithAlpha(slice.darkColor, slice.alpha)));
        });
    }
    void Bottom() { PieFace(false); }
    void Top() { PieFace(true); }
    void StartWall() { Wall(true); }
    void EndWall() { Wall(false); }
};

// The pixels taken off the pie area at the top and again at the bottom to show the tilt: a height
// of 200 at 35 degrees gives 38 and leaves an ellipse 124 high.
int CPieChartWnd::Flattening() const {
    const RECT p = GetPieRect();
    return int(float(p.bottom - p.top) * tiltAngle / 180.0f);
}

void CPieChartWnd::GetEllipseRects(RectF* topRect, RectF* bottomRect) const {
    const RECT p = GetPieRect();
    const int a = int(float(p.bottom - p.top) * tiltAngle / 180.0f);
    const RectF central(float(p.left), float(p.top + a), float(p.right - p.left), float(p.bottom - p.top - 2 * a));
    // Half the depth goes up and half down, in whole pixels: a = 38 with a depth factor of 0.612
    // shifts by 11, so the sides are 22 pixels high.
    const float shift = float(int(float(a) * depthFactor * 0.5f));
    *topRect = Moved(central, 0, -shift);
    *bottomRect = Moved(central, 0, shift);
}

// Puts the end points on the untilted ellipse only; ComputeVisualAngles then flattens and raises
// them and fills in the start points.
void CPieChartWnd::ComputeRimPoints() {
    const RECT p = GetPieRect();
    const float cx = float((p.left + p.right) / 2), cy = float((p.top + p.bottom) / 2);
    const int halfW = (p.right - p.left) / 2, halfH = (p.bottom - p.top) / 2;
    float alpha = startAngle;
    for (auto& [position, slice] : slices) {
        alpha += slice->sweepAngle;
        slice->endPoint = PointF(cx + float(std::cos(Rad(alpha)) * halfW), cy + float(std::sin(Rad(alpha)) * halfH));
    }
}

void CPieChartWnd::ComputeVisualAngles() {
    ComputeRimPoints();
    const RECT p = GetPieRect();
    const int a = Flattening();
    const RECT central{p.left, p.top + a, p.right, p.bottom - a};
    const float cx = float((p.left + p.right) / 2), cy = float((p.top + p.bottom) / 2);
    const double s = Rad(startAngle);
    const float x0 = cx + float(std::cos(s) * ((p.right - p.left) / 2));
    const float y0 = cy + float(std::sin(s) * ((p.bottom - p.top) / 2)) - float(std::sin(s) * a);
    visualStartAngle = PieScreenAngle(x0, y0, central);
    float prev = visualStartAngle;
    float alpha = startAngle;
    // Not cut to whole pixels, unlike the shift in GetEllipseRects, so rim points and arcs can
    // differ by less than a pixel; OutsideOuter allows for it.
    const float shift = float(a) * depthFactor * 0.5f;
    PieSlice* previous = nullptr;
    for (auto& [position, slice] : slices) {
        alpha += slice->sweepAngle;
        slice->endPoint.Y -= float(std::sin(Rad(alpha)) * a);
        const float v = PieScreenAngle(slice->endPoint.X, slice->endPoint.Y, central);
        // prev grows past 360 while v stays below it, and the second form covers the wrap: prev
        // 350 and v 10 give 20, prev 370 and v 20 give 10. A full slice ends where it starts,
        // which could read as 0, so its 360 is set directly.
        slice->visualSweep = slice->sweepAngle == 360.0f ? 360.0f : (v >= prev ? v - prev : v + (360 - prev));
        slice->endPoint.Y -= shift;
        if (previous) slice->startPoint = previous->endPoint;
        prev += slice->visualSweep;
        previous = slice.get();
    }
    // The first slice starts where the last one ends, a point that is finished only after the
    // loop.
    if (!slices.empty()) slices.begin()->second->startPoint = slices.rbegin()->second->endPoint;
}

// Paints or tests one whole slice starting at e; the result is 1 only when a face holds `hit`, so
// painting returns 0. The bottom goes first and the top last. The kind tells the place in the pie
// (2 back, 1 left side, 0 right side, 3 front) and orders the walls and rim in between.
int CPieChartWnd::DrawSlice3D(Graphics* g, PieSlice& slice, float e, int kind, PointF hit) {
    PieFaces f(*this, g, slice, e, hit);
    const float E = f.end;
    f.Bottom();
    // The rim is cut at 0 and 180, because its upper part is the far side and its lower part the
    // near side, and the two take different places in the order. From 300 to 400 it becomes 300 to
    // 360 and 0 to 40.
    if (e > 180 && e < 360 && E > 360 && E - 360 < 180) {  // A
        if (kind == 2) {
            f.Outer(e, 360), f.EndWall(), f.Outer(0, E - 360), f.StartWall();
        } else {
            f.StartWall(), f.Outer(e, 360), f.EndWall(), f.Outer(0, E - 360);
        }
    } else if (e >= 0 && e < 180 && E > 180 && E < 360) {  // B
        // Across the leftmost point, 150 to 250 becomes the far piece 180 to 250 and, later, the
        // near piece 150 to 180.
        if (kind == 2) {
            f.Outer(180, E), f.StartWall(), f.Outer(e, 180), f.EndWall();
        } else {
            f.EndWall(), f.Outer(180, E), f.StartWall(), f.Outer(e, 180);
        }
    } else if (e > 0 && e < 180 && E >= 360) {  // C
        // The whole far half is covered, so the rim has three pieces: 100 to 400 gives 180 to 360,
        // 100 to 180 and 0 to 40.
        f.Outer(180, 360), f.Outer(e, 180), f.Outer(0, E - 360), f.StartWall(), f.EndWall();
    } else if (e >= 180 && e < 360 && E - 360 > 180) {  // D
        // Here the whole near half is covered: 300 to 550 gives 300 to 360, 180 to 190 and 0 to
        // 180.
        f.StartWall(), f.EndWall(), f.Outer(e, 360), f.Outer(180, E - 360), f.Outer(0, 180);
    } else if (kind == 2) {  // E
        f.Outer(e, E), f.EndWall(), f.StartWall();
    } else if (kind == 0) {
        f.StartWall(), f.Outer(e, E), f.EndWall();
    } else if (kind == 1) {
        f.EndWall(), f.Outer(e, E), f.StartWall();
    } else {
        f.EndWall(), f.StartWall(), f.Outer(e, E);
    }
    f.Top();
    return f.inside ? 1 : 0;
}

// Handles one part of a slice that holds both the front and the back. The other slices belong
// between its far and near parts, so a single run through its faces could not order them. Kinds 6
// and 4 are the far and near parts when the others lie clockwise of it, 7 and 5 when they lie the
// other way.
int CPieChartWnd::DrawSplitSlice3D(Graphics* g, PieSlice& slice, float e, int kind, PointF hit) {
    PieFaces f(*this, g, slice, e, hit);
    const float E = f.end, W = E - 360;
    switch (kind) {
    case 6:
        // The same condition as `clockwise` in the callers. A slice from 45 to 300 gets its rim
        // from 180 to 300 here; kind 4 adds the start wall, the rim from 45 to 180 and the top.
        if (!(e <= 90 || e > 270)) break;
        f.Bottom();
        // From 300 to 640, W is 280 and this part takes the rim from 180 to 280; the stretch from
        // 300 to 360 is left to kind 4.
        if (W > 270)
            f.Outer(180, W);
        else if (E > 360)
            f.Outer(180, 360), f.Outer(0, W);
        else
            f.Outer(180, E);
        f.EndWall();
        break;
    case 7:
        if (!(e > 90 && e < 270)) break;
        if (e > 90 && e < 180)
            f.Bottom(), f.Outer(180, 360), f.Outer(e, 180), f.StartWall();
        else if (e > 180)
            f.Bottom(), f.Outer(e, 360), f.StartWall();
        break;
    case 4:
        if (e > 180 && e < 360)
            f.StartWall(), f.Outer(e, 360), f.Outer(0, 180), f.Top();
        else if (e >= 0 && e <= 90)
            f.StartWall(), f.Outer(e, 180), f.Top();
        break;
    case 5:
        if (W > 90 && W < 180)
            f.EndWall(), f.Outer(0, W), f.Top();
        else if (W >= 180)
            f.EndWall(), f.Outer(180, W), f.Outer(0, 180), f.Top();
        break;
    default:
        break;
    }
    return f.inside ? 1 : 0;
}

namespace {
int NextKey(int key, int count) { return (key + 1) % count; }
// Adding count before subtracting keeps the remainder from going negative at key 0.
int PreviousKey(int key, int count) { return (key + count - 1) % count; }
}  // namespace

void CPieChartWnd::DrawPie3D(Graphics* g) {
    ComputeVisualAngles();
    if (slices.empty()) return;
    float h = visualStartAngle;
    for (auto& [position, slice] : slices) {
        if (h >= 360) h -= 360;
        const float s = slice->visualSweep;
        // The second half catches a slice that passes 360 before it reaches 90: from 300 with a
        // sweep of 160, 460 - 360 = 100 is past 90, so it is the front.
        if ((h <= 90 && h + s > 90) || (h >= 90 && h + s - 360 > 90)) frontSlice = position;
        if ((h <= 270 && h + s > 270) || (h >= 270 && h + s - 360 > 270)) {
            backSlice = position;
            backStart_ = h;
        }
        h += s;
    }
    if (frontSlice < 0 || backSlice < 0 || !slices.count(frontSlice) || !slices.count(backSlice)) return;
    const float hb = backStart_;
    const bool same = frontSlice == backSlice;
    // When one slice is both front and back, the others all lie on one side of it: clockwise if it
    // starts at 90 or less or above 270, otherwise the other way. Only one of the two walks then
    // runs.
    const bool clockwise = !same || hb <= 90 || hb > 270;
    const bool counter = !same || (hb > 90 && hb < 270);
    PieSlice& back = *slices[backSlice];
    const PointF nowhere(-1e9f, -1e9f);
    if (!same)
        DrawSlice3D(g, back, hb, 2, nowhere);
    else
        DrawSplitSlice3D(g, back, hb, clockwise ? 6 : 7, nowhere);
    if (counter) {
        float angle = hb;
        // slices[key] would insert an empty pointer for a missing key, so the walks rely on
        // positions 0 to sliceCount - 1 without gaps, as AddSlice and Renumber keep them.
        for (int key = PreviousKey(backSlice, sliceCount); key != frontSlice; key = PreviousKey(key, sliceCount)) {
            angle -= slices[key]->visualSweep;
            DrawSlice3D(g, *slices[key], angle, 1, nowhere);
        }
    }
    float v = hb + back.visualSweep;
    if (clockwise) {
        for (int key = NextKey(backSlice, sliceCount); key != frontSlice; key = NextKey(key, sliceCount)) {
            v = Reduced(v);
            DrawSlice3D(g, *slices[key], v, 0, nowhere);
            v += slices[key]->visualSweep;
        }
    }
    v = Reduced(v);
    PieSlice& front = *slices[frontSlice];
    if (!same)
        DrawSlice3D(g, front, v, 3, nowhere);
    else if (clockwise)
        DrawSplitSlice3D(g, front, v, 4, nowhere);
    else
        DrawSplitSlice3D(g, front, v - front.visualSweep, 5, nowhere);
}

int CPieChartWnd::HitTest3D(float x, float y) {
    // RemoveSlice and ClearSlices set both to -1, so clicks hit nothing until the next painting
    // finds them again.
    if (frontSlice < 0 || backSlice < 0 || !slices.count(frontSlice) || !slices.count(backSlice)) return 0;
    const PointF at(x, y);
    float start = visualStartAngle;
    for (int key = 0; key < frontSlice; ++key) start += slices[key]->visualSweep;
    start = Reduced(start);
    PieSlice& front = *slices[frontSlice];
    const bool same = frontSlice == backSlice;
    const float hb = backStart_;
    const bool clockwise = !same || hb <= 90 || hb > 270;
    const bool counter = !same || (hb > 90 && hb < 270);
    auto select = [](PieSlice& slice) {
        slice.selected = 1;
        return 1;
    };
    // The front slice is asked first and the first hit ends the search, so a slice covered at that
    // point is not selected.
    if (!same ? DrawSlice3D(nullptr, front, start, 3, at)
              : DrawSplitSlice3D(nullptr, front, clockwise ? start : start, clockwise ? 4 : 5, at))
        return select(front);
    if (counter) {
        float angle = start + front.visualSweep;
        for (int key = NextKey(frontSlice, sliceCount); key != backSlice; key = NextKey(key, sliceCount)) {
            angle = Reduced(angle);
            if (DrawSlice3D(nullptr, *slices[key], angle, 1, at)) return select(*slices[key]);
            angle += slices[key]->visualSweep;
        }
    }
    if (clockwise) {
        float angle = start;
        for (int key = PreviousKey(frontSlice, sliceCount); key != backSlice; key = PreviousKey(key, sliceCount)) {
            angle -= slices[key]->visualSweep;
            // The cases in DrawSlice3D expect a start from 0 to 360: 80 less a sweep of 100 is
            // -20, raised to 340.
            if (angle < 0) angle += 360;
            if (DrawSlice3D(nullptr, *slices[key], angle, 0, at)) return select(*slices[key]);
        }
    }
    PieSlice& back = *slices[backSlice];
    const int hit = !same ? DrawSlice3D(nullptr, back, hb, 2, at) : DrawSplitSlice3D(nullptr, back, hb, clockwise ? 6 : 7, at);
    return hit ? select(back) : 0;
}

namespace {
struct FlatSlice {
    RectF pie;
    float start = 0;
    double mid = 0;
};
}  // namespace

// Shared by DrawFlat and HitTestFlat, so a click is tested against the exploded place that was
// painted.
static FlatSlice FlatGeometry(const RECT& p, const PieSlice& slice, float start) {
    FlatSlice f;
    f.start = start;
    f.mid = Rad(start + slice.sweepAngle / 2);
    const float dx = float(int(std::cos(f.mid) * slice.explode)), dy = float(int(std::sin(f.mid) * slice.explode));
    f.pie = Moved(ToRectF(p), dx, dy);
    return f;
}

void CPieChartWnd::DrawFlat(Graphics& g) {
    const RECT p = GetPieRect();
    const float k = float(p.right - p.left) / (style == 0 ? 15.0f : 25.0f);
    RECT c{};
    GetClientRect(&c);
    float start = startAngle;
    for (auto& entry : slices) {
        auto& slice = entry.second;  // a plain reference: the lambdas below capture it (Clang 14 cannot
                                     // capture a binding)
        const FlatSlice f = FlatGeometry(p, *slice, start);
        const float sweep = slice->sweepAngle;
        auto fillPie = [&](RectF r, ARGB32 topColour, ARGB32 bottomColour) {
            LinearGradientBrush b(PointF(r.X, r.Y), PointF(r.X, r.Y + r.Height), Color(topColour), Color(bottomColour));
            g.FillPie(&b, r, start, sweep);
        };
        auto highlight = [&] {
            if (slice->selected != 1) return;
            SolidBrush glow(Color(WithAlpha(highlightColor, 100)));
            Pen edge(Color(highlightColor), 1);
            g.FillPie(&glow, f.pie, start, sweep);
            g.DrawPie(&edge, f.pie, start, sweep);
        };
        if (style == 0) {
            fillPie(f.pie, slice->lightColor, slice->darkColor);
            fillPie(Inset(f.pie, k), slice->darkColor, slice->lightColor);
            Pen outline(Color(PieLighten(slice->color, 160)), 1);
            g.DrawPie(&outline, f.pie, start, sweep);
            // Laid before the hole is filled, so the glow tints only the ring.
            highlight();
            // Repeats the gradient of DrawBackground so that the hole seems to show it; the two
            // coincide while the client is at least 300 by 150.
            LinearGradientBrush back(PointF(0, 0), PointF(float(c.right), float(c.bottom)), Color(gradientColor1),
                                     Color(gradientColor2));
            // An inset of 4.5 k on both sides leaves 15 k - 9 k = 6 k, the `across` of
            // HitTestFlat: a pie 300 wide has k = 20 and a hole of 120. Change the two together.
            const RectF hole = Inset(f.pie, 4.5f * k);
            g.FillPie(&back, hole, start, sweep);
            Pen ring(&back, 5);
            g.DrawPie(&ring, hole, start, sweep);
        } else {
            fillPie(f.pie, slice->darkColor, slice->color);
            fillPie(Inset(f.pie, k), slice->color, slice->lightColor);
            highlight();
        }
        start += sweep;
    }
}

int CPieChartWnd::HitTestFlat(float x, float y) {
    const RECT p = GetPieRect();
    const float k = float(p.right - p.left) / (style == 0 ? 15.0f : 25.0f);
    float start = startAngle;
    for (auto& [position, slice] : slices) {
        const FlatSlice f = FlatGeometry(p, *slice, start);
        GraphicsPath path;
        path.AddPie(f.pie, start, slice->sweepAngle);
        if (style == 0) {
            const float across = 6 * k;
            // A path fills alternately by default, so the area both pies cover counts as outside
            // and a click in the hole misses.
            path.AddPie(RectF(f.pie.X + (f.pie.Width - across) / 2, f.pie.Y + (f.pie.Height - across) / 2, across, across),
                        start, slice->sweepAngle);
        }
        if (path.IsVisible(x, y)) {
            slice->selected = 1;
            return 1;
        }
        start += slice->sweepAngle;
    }
    return 0;
}

std::vector<PointF> CPieChartWnd::CaptionPoints() {
    std::vector<PointF> points;
    if (style != 2) {
        const RECT p = GetPieRect();
        const float cx = float(p.left) + float(p.right - p.left) / 2, cy = float(p.top) + float(p.bottom - p.top) / 2;
        float start = startAngle;
        for (auto& [position, slice] : slices) {
            const double mid = Rad(start + slice->sweepAngle / 2);
            // A width of 300 and an explosion of 14 give 2 * (60 + 7) = 134, just inside the
            // radius of 150.
            const float distance = float(2 * ((p.right - p.left) / 5 + slice->explode / 2));
            points.emplace_back(cx + float(std::cos(mid)) * distance, cy + float(std::sin(mid)) * distance);
            start += slice->sweepAngle;
        }
        return points;
    }
    ComputeVisualAngles();
    RectF top, bottom;
    GetEllipseRects(&top, &bottom);
    float running = visualStartAngle;
    for (auto& [position, slice] : slices) {
        const double mid = Rad(running + slice->visualSweep / 2);
        const float dx = float(int(std::cos(mid) * slice->explode)), dy = float(int(std::sin(mid) * slice->explode));
        RectF r = Moved(top, dx, dy);
        const float sx = float(int(r.Width) / 10), sy = float(int(r.Height) / 10);
        r = RectF(r.X + sx, r.Y + sy, r.Width - 2 * sx, r.Height - 2 * sy);
        GraphicsPath path;
        // Sweeping half the slice ends the arc at its middle, so the path's last point is the
        // caption place, on an ellipse about four fifths the size of the slice's top.
        path.AddPie(r, running, slice->visualSweep / 2);
        PointF last;
        path.GetLastPoint(&last);
        points.push_back(last);
        running += slice->visualSweep;
    }
    return points;
}
