#include "groundwork/SmartGraphic.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "PointsList.h"

namespace {

CSmartGraphic* g_instance = nullptr;

constexpr double kStraightAngle = 150.0;  // angles above this count as straight
constexpr int kMergeDistance = 3;         // turn points this close (in indices) are one
constexpr double kNearPixels = 20.0;      // a neighbour this close makes three points one line
constexpr double kPi = 3.14159265358979323846;

double Distance(const POINT& a, const POINT& b) { return std::hypot(double(a.x) - b.x, double(a.y) - b.y); }

// The angle at `mid` between the directions to its two neighbours.
double AngleAt(const POINT& prev, const POINT& mid, const POINT& next) {
    return CSmartGraphic::GetVectorsAngle(prev.x - mid.x, prev.y - mid.y, next.x - mid.x, next.y - mid.y);
}

// Three points lie on one line when a neighbour is very near the middle point, or when the two
// directions through the middle point are within `toleranceDegrees` of parallel.
bool InALine(const POINT& a, const POINT& mid, const POINT& b, double toleranceDegrees) {
    if (Distance(a, mid) < kNearPixels || Distance(b, mid) < kNearPixels) return true;
    const double angle = CSmartGraphic::GetVectorsAngle(mid.x - a.x, mid.y - a.y, b.x - mid.x, b.y - mid.y);
    return std::fabs(std::cos(angle * kPi / 180.0)) > std::fabs(std::cos(toleranceDegrees * kPi / 180.0));
}

POINT Rounded(double x, double y) { return {static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y))}; }

}  // namespace

CSmartGraphic* CSmartGraphic::GetSmartPenInst() {
    if (!g_instance) g_instance = new CSmartGraphic;
    return g_instance;
}

void CSmartGraphic::DeleteSmartPenInst() {
    delete g_instance;
    g_instance = nullptr;
}

IPointsList* CSmartGraphic::NewPointsList() {
    current_ = new CPointsList;
    return current_;
}

void CSmartGraphic::AddPointsList(IPointsList* list) {
    type_ = kNone;
    points_.clear();
    pointCount_ = 0;
    if (!list) return;
    pointCount_ = list->GetCount();
    points_.reserve(static_cast<size_t>(pointCount_));
    POINT p{};
    for (POSITION pos = list->GetHeadPosition(); pos;) {
        list->GetNext(pos, p);
        points_.push_back(p);
    }
    pointCount_ = static_cast<int>(points_.size());
}

void CSmartGraphic::RestoreRecognise() {
    type_ = kNone;
    cornerCount_ = 0;
    std::fill(std::begin(corners_), std::end(corners_), POINT{0, 0});
}

double CSmartGraphic::GetVectorsAngle(double x1, double y1, double x2, double y2) {
    const double l1 = std::hypot(x1, y1), l2 = std::hypot(x2, y2);
    if (l1 == 0 || l2 == 0) return -1;
    const double c = std::clamp((x1 * x2 + y1 * y2) / (l1 * l2), -1.0, 1.0);
    return std::acos(c) * 180.0 / kPi;
}

void CSmartGraphic::Recognise() {
    type_ = kNone;
    cornerCount_ = 0;
    angle_ = 0;
    if (pointCount_ < 2) return;
    Analyse();
    FindTurnPoints();
    if (TryEllipse()) return;
    if (turns_.size() == 2) {
        type_ = kLine;
        return;
    }
    TryPolygon();
}

// Bounding rectangle and extreme points; on ties the later point wins. The rectangle starts at the
// first point rather than at the screen size, so strokes on a second screen get their true bound.
void CSmartGraphic::Analyse() {
    bound_ = {points_[0].x, points_[0].y, points_[0].x, points_[0].y};
    std::fill(std::begin(extremes_), std::end(extremes_), 0);
    for (int i = 0; i < pointCount_; ++i) {
        const POINT& p = points_[static_cast<size_t>(i)];
        if (p.x <= bound_.left) bound_.left = p.x, extremes_[0] = i;
        if (p.y <= bound_.top) bound_.top = p.y, extremes_[1] = i;
        if (p.x >= bound_.right) bound_.right = p.x, extremes_[2] = i;
        if (p.y >= bound_.bottom) bound_.bottom = p.y, extremes_[3] = i;
    }
}

void CSmartGraphic::FindTurnPoints() {
    const auto& pts = points_;
    const int n = pointCount_;
    turns_.assign(1, 0);
    for (int i = 1; i + 1 < n; ++i) {
        if (pts[i].x == pts[i - 1].x && pts[i].y == pts[i - 1].y) continue;
        int next = i + 1;
        while (next + 1 < n && pts[next].x == pts[i].x && pts[next].y == pts[i].y) ++next;
        const double angle = AngleAt(pts[turns_.back()], pts[i], pts[next]);
        if (angle >= 0 && angle <= kStraightAngle) turns_.push_back(i);
    }
    turns_.push_back(n - 1);

    // Merge near neighbours (keeping the earlier), then drop straight turn points until stable.
    std::vector<int> merged;
    for (int t : turns_) {
        if (!merged.empty() && t - merged.back() <= kMergeDistance && t != n - 1) continue;
        if (!merged.empty() && t == n - 1 && t - merged.back() <= kMergeDistance && merged.size() > 1)
            merged.back() = t;  // the stroke's end always stays a turn point
        else
            merged.push_back(t);
    }
    turns_ = merged;
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t k = 1; k + 1 < turns_.size(); ++k) {
            if (AngleAt(pts[turns_[k - 1]], pts[turns_[k]], pts[turns_[k + 1]]) > kStraightAngle) {
                turns_.erase(turns_.begin() + static_cast<long>(k));
                changed = true;
                break;
            }
        }
    }
}

// The circle test. A closed stroke is an ellipse when, in the frame of its principal axes, its points
// lie close to the ellipse through its extents and the stroke goes all the way round. Nearly
// round or nearly axis-parallel ellipses are snapped to the stroke's bounding rectangle with angle 0.
bool CSmartGraphic::TryEllipse() {
    const double width = bound_.right - bound_.left, height = bound_.bottom - bound_.top;
    const double size = std::max(width, height);
    if (pointCount_ < 8 || width < 10 || height < 10) return false;
    if (Distance(points_.front(), points_.back()) > std::max(kNearPixels, 0.25 * size)) return false;

    double mx = 0, my = 0;
    for (const POINT& p : points_) mx += p.x, my += p.y;
    mx /= pointCount_, my /= pointCount_;
    double sxx = 0, syy = 0, sxy = 0;
    for (const POINT& p : points_) {
        sxx += (p.x - mx) * (p.x - mx), syy += (p.y - my) * (p.y - my), sxy += (p.x - mx) * (p.y - my);
    }
    const double theta = 0.5 * std::atan2(2 * sxy, sxx - syy);
    const double c = std::cos(theta), s = std::sin(theta);
    double umin = 1e18, umax = -1e18, vmin = 1e18, vmax = -1e18;
    for (const POINT& p : points_) {
        const double u = (p.x - mx) * c + (p.y - my) * s, v = -(p.x - mx) * s + (p.y - my) * c;
        umin = std::min(umin, u), umax = std::max(umax, u), vmin = std::min(vmin, v), vmax = std::max(vmax, v);
    }
    const double a = (umax - umin) / 2, b = (vmax - vmin) / 2, cu = (umin + umax) / 2, cv = (vmin + vmax) / 2;
    if (a < 5 || b < 5) return false;

    std::array<bool, 12> sectors{};
    double deviation = 0;
    bool within = true;
    for (const POINT& p : points_) {
        const double u = ((p.x - mx) * c + (p.y - my) * s - cu) / a;
        const double v = (-(p.x - mx) * s + (p.y - my) * c - cv) / b;
        const double r = std::hypot(u, v);
        deviation += std::fabs(r - 1);
        within = within && r > 0.7 && r < 1.3;
        const int sector = static_cast<int>((std::atan2(v, u) + kPi) / (2 * kPi) * 12) % 12;
        sectors[static_cast<size_t>(sector)] = true;
    }
    // A wobbly hand-drawn circle stays within about 6% of its ellipse on average; the corners of even a
    // well-rounded quadrilateral leave it by 10% or more.
    if (!within || deviation / pointCount_ > 0.085 || !std::all_of(sectors.begin(), sectors.end(), [](bool b) { return b; }))
        return false;

    type_ = kEllipse;
    double degrees = theta * 180.0 / kPi;
    const double fromAxis = std::fmod(std::fabs(degrees), 90.0);
    if (std::max(a, b) / std::min(a, b) < 1.15 || fromAxis < 8 || fromAxis > 82) {
        angle_ = 0;  // bound_ already is the stroke's bounding rectangle
        return true;
    }
    const double cx = mx + cu * c - cv * s, cy = my + cu * s + cv * c;
    bound_ = {static_cast<LONG>(std::lround(cx - a)), static_cast<LONG>(std::lround(cy - b)),
              static_cast<LONG>(std::lround(cx + a)), static_cast<LONG>(std::lround(cy + b))};
    angle_ = static_cast<float>(degrees);
    return true;
}

// The triangle and quadrilateral tests on a closed stroke: its turn points, taken round the loop,
// with straight or crowded ones dropped, must leave three or four corners.
bool CSmartGraphic::TryPolygon() {
    const double size = std::max(bound_.right - bound_.left, bound_.bottom - bound_.top);
    if (size < 10 || Distance(points_.front(), points_.back()) > std::max(kNearPixels, 0.25 * size)) return false;

    std::vector<POINT> loop;
    for (size_t k = 0; k + 1 < turns_.size(); ++k) loop.push_back(points_[static_cast<size_t>(turns_[k])]);
    for (bool changed = true; changed && loop.size() > 3;) {
        // Drop the straightest corner that lies in a line with its neighbours, one at a time.
        changed = false;
        int worst = -1;
        double worstAngle = -1;
        for (size_t k = 0; k < loop.size(); ++k) {
            const POINT& prev = loop[(k + loop.size() - 1) % loop.size()];
            const POINT& next = loop[(k + 1) % loop.size()];
            if (!InALine(prev, loop[k], next, 30.0)) continue;
            const double angle = AngleAt(prev, loop[k], next);
            if (angle > worstAngle) worstAngle = angle, worst = static_cast<int>(k);
        }
        if (worst >= 0) {
            loop.erase(loop.begin() + worst);
            changed = true;
        }
    }
    if (loop.size() != 3 && loop.size() != 4) return false;
    cornerCount_ = static_cast<int>(loop.size());
    std::copy(loop.begin(), loop.end(), corners_);
    type_ = kPolygon;
    Calibrate();
    return true;
}

// Straightens the recognised polygon: a nearly equilateral triangle becomes equilateral (same centre,
// same direction to its first corner); a quadrilateral whose sides are all nearly axis-parallel becomes
// the bounding rectangle; other edges within a few degrees of horizontal or vertical are made exact.
void CSmartGraphic::Calibrate() {
    const int n = cornerCount_;
    double sides[4] = {};
    for (int k = 0; k < n; ++k) sides[k] = Distance(corners_[k], corners_[(k + 1) % n]);
    if (n == 3) {
        const double lo = *std::min_element(sides, sides + 3), hi = *std::max_element(sides, sides + 3);
        if (lo > 0 && hi / lo <= 1.15) {
            const double gx = (corners_[0].x + corners_[1].x + corners_[2].x) / 3.0;
            const double gy = (corners_[0].y + corners_[1].y + corners_[2].y) / 3.0;
            const double radius = (sides[0] + sides[1] + sides[2]) / 3.0 / std::sqrt(3.0);
            const double start = std::atan2(corners_[0].y - gy, corners_[0].x - gx);
            // Keep the drawing direction of the corners.
            const double turn = (corners_[1].x - corners_[0].x) * (corners_[2].y - corners_[0].y) -
                                (corners_[1].y - corners_[0].y) * (corners_[2].x - corners_[0].x);
            const double step = (turn >= 0 ? 1 : -1) * 2 * kPi / 3;
            for (int k = 0; k < 3; ++k)
                corners_[k] = Rounded(gx + radius * std::cos(start + k * step), gy + radius * std::sin(start + k * step));
            return;
        }
    }
    auto edgeAngle = [&](int k) {
        const POINT& a = corners_[k];
        const POINT& b = corners_[(k + 1) % n];
        return std::fmod(std::fabs(std::atan2(double(b.y - a.y), double(b.x - a.x)) * 180.0 / kPi), 180.0);
    };
    auto nearAxis = [](double deg, double tol) {
        return deg < tol || deg > 180 - tol || std::fabs(deg - 90) < tol;
    };
    if (n == 4) {
        bool axisParallel = true;
        for (int k = 0; k < 4; ++k) axisParallel = axisParallel && nearAxis(edgeAngle(k), 12.0);
        if (axisParallel) {
            type_ = kRectangle;
            return;
        }
    }
    for (int k = 0; k < n; ++k) {
        const double deg = edgeAngle(k);
        POINT& a = corners_[k];
        POINT& b = corners_[(k + 1) % n];
        if (deg < 5 || deg > 175) a.y = b.y = (a.y + b.y) / 2;
        else if (std::fabs(deg - 90) < 5) a.x = b.x = (a.x + b.x) / 2;
    }
}

int CSmartGraphic::GetShapePoint(POINT* points, int& count, float& angle, bool, RECT*) const {
    switch (type_) {
        case kLine: {
            if (turns_.size() < 2 || turns_[0] >= pointCount_ || turns_[1] >= pointCount_) return 0;
            count = 2;
            angle = 0;
            points[0] = points_[static_cast<size_t>(turns_[0])];
            points[1] = points_[static_cast<size_t>(turns_[1])];
            return 1;
        }
        case kEllipse:
            count = 2;
            angle = angle_;
            points[0] = {bound_.left, bound_.top};
            points[1] = {bound_.right, bound_.bottom};
            return 1;
        case kPolygon:
            count = cornerCount_;
            angle = 0;
            std::copy(corners_, corners_ + cornerCount_, points);
            return 1;
        case kRectangle:
            count = 4;
            angle = 0;
            points[0] = {bound_.left, bound_.top};
            points[1] = {bound_.right, bound_.top};
            points[2] = {bound_.right, bound_.bottom};
            points[3] = {bound_.left, bound_.bottom};
            return 1;
        default:
            return 1;
    }
}
