// Distance functions and point tests.

#include <numerant/Distance.h>

#include "Constants.h"
#include "IntersectShared.h"
#include "Polynomial.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

using numerant_constants::kTolerance;
using numerant_internal::Component;

namespace {

constexpr int kRootDigits = 6;

// Nearest parameter on a line, ray or segment to the foot parameter x.
float clampToComponent(Component kind, float x, float length) {
    // A line is never clamped and only a segment uses length. With length 5, x = 7 gives 5 for a
    // segment but stays 7 for a ray, and x = -2 gives 0 for both.
    if (kind == Component::Line) return x;
    if (x <= 0.0f) return 0.0f;
    if (kind == Component::Segment && x >= length) return length;
    return x;
}

// Projects q on the component and clamps the foot to its domain. The direction must have unit
// length, because the dot product is used directly as a distance from the origin.
float pointToLinear2(const GVector2& q, const GSegment2& c, Component kind, GObj2DInPoint* result) {
    const float x = c.direction.Dot(q - c.origin);
    const GVector2 nearest = c.origin + c.direction * clampToComponent(kind, x, c.length);
    if (result) {
        // Taken before clamping, as a fraction of the length, so it shows how far past an end the
        // foot lies. For a segment from (0, 0) along x with length 4 and q at (6, 3), the point is
        // (4, 0) but the parameter is 1.5. The length must not be zero when a result is asked for.
        result->parameter = x / c.length;
        result->point = nearest;
        result->origin = c.origin;
    }
    return (nearest - q).Length();
}

// Minimum of |P0 + s D0 - (P1 + t D1)| over the two parameter domains. The squared distance is a convex
// quadratic, so the minimum is the interior critical point when it lies in the domain, else the best of
// the edge minima (each found by clamping a one-dimensional minimiser).
template <class Vec>
struct LinearPair {
    float distance;
    // Position along the first component, in units of its direction; the second parameter is not
    // kept.
    float s;
};

float domainLow(Component kind) {
    // An infinite bound marks a side without an end, and linearLinear skips it when it tries the
    // edges.
    return kind == Component::Line ? -std::numeric_limits<float>::infinity() : 0.0f;
}
float domainHigh(Component kind, float length) {
    return kind == Component::Segment ? length : std::numeric_limits<float>::infinity();
}

// Works on Q(s, t) = a00 s² + 2 a01 s t + a11 t² + 2 b0 s + 2 b1 t + c, the squared distance
// between the two moving points. Both directions must be non-zero, since the edge minima divide by
// a00 and a11.
template <class Vec>
LinearPair<Vec> linearLinear(const Vec& p0, const Vec& d0, Component kind0, float length0, const Vec& p1,
                             const Vec& d1, Component kind1, float length1) {
    const Vec diff = p0 - p1;
    // a01 and b1 carry a minus sign because the second point is subtracted from the first.
    const float a00 = d0.Dot(d0), a11 = d1.Dot(d1), a01 = -d0.Dot(d1);
    const float b0 = d0.Dot(diff), b1 = -d1.Dot(diff), c = diff.Dot(diff);
    const float lo0 = domainLow(kind0), hi0 = domainHigh(kind0, length0);
    const float lo1 = domainLow(kind1), hi1 = domainHigh(kind1, length1);
    const auto squared = [&](float s, float t) {
        return s * (a00 * s + a01 * t + 2.0f * b0) + t * (a01 * s + a11 * t + 2.0f * b1) + c;
    };
    float bestS = 0.0f, best = std::numeric_limits<float>::infinity();
    // Keeps the smallest value offered so far; on a tie the earlier candidate stays.
    const auto offer = [&](float s, float t) {
        const float value = squared(s, t);
        if (value < best) {
            best = value;
            bestS = s;
        }
    };
    const float det = std::fabs(a00 * a11 - a01 * a01);
    // For unit directions det is the squared sine of the angle between them, so below about 0.001
    // radian the pair counts as parallel and only the edges are tried.
    if (det >= kTolerance) {
        // Solves for a zero gradient. With P0 = (0, 0), D0 = (1, 0), P1 = (3, 2) and D1 = (0, 1),
        // b0 is -3 and b1 is 2, giving s = 3 and t = -2. Two lines accept that and the distance is
        // 0; if the second is a ray, t is out of range and the edge t = 0 gives distance 2.
        const float s = (a01 * b1 - a11 * b0) / det, t = (a01 * b0 - a00 * b1) / det;
        if (s >= lo0 && s <= hi0 && t >= lo1 && t <= hi1) offer(s, t);
    }
    // Still infinite means that no interior point was accepted, so the minimum is on the border of
    // the domain.
    if (best == std::numeric_limits<float>::infinity()) {
        // Holds s at one of its ends, takes the best t for it and clamps that t to its own domain;
        // the next loop swaps the roles.
        for (float s : {lo0, hi0}) {
            if (std::isinf(s)) continue;
            offer(s, std::clamp(-(a01 * s + b1) / a11, lo1, hi1));
        }
        for (float t : {lo1, hi1}) {
            if (std::isinf(t)) continue;
            offer(std::clamp(-(a01 * t + b0) / a00, lo0, hi0), t);
        }
        // With no finite end nothing has been offered yet. The distance between parallel lines is
        // the same everywhere, so t can be held at 0.
        if (best == std::numeric_limits<float>::infinity())
            offer(std::clamp(-b0 / a00, lo0, hi0), 0.0f);  // two parallel lines
    }
    // Rounding can leave a squared distance slightly below zero, and fabs keeps the root from
    // becoming not-a-number.
    return {std::sqrt(std::fabs(best)), bestS};
}

float linear2(const GSegment2& a, Component ka, const GSegment2& b, Component kb) {
    return linearLinear(a.origin, a.direction, ka, a.length, b.origin, b.direction, kb, b.length).distance;
}

// The second component is always a ray, and the result describes the nearest point on the first
// one only. The parameter is a fraction of a.length, so that length must be non-zero even when a
// is used as a line or ray.
float linear3(const GSegment3& a, Component ka, const GSegment3& b, GObjInPoint* result) {
    const LinearPair<GVector3> pair =
        linearLinear(a.origin, a.direction, ka, a.length, b.origin, b.direction, Component::Ray, b.length);
    if (result) {
        result->point = a.origin + a.direction * pair.s;
        result->parameter = pair.s / a.length;
        result->origin = a.origin;
    }
    return pair.distance;
}

// The nearest point on the ellipse axis line when the query lies on that axis (|u| tiny): the local
// coordinates are (u, v) along the ellipse axes with semi-axes (a, b).
float ellipseAxisCase(float a, float b, float v, float& x, float& y) {
    // The tip (0, ±b) is nearest unless the query sits on the longer axis close enough to the
    // centre. With a = 3 and b = 5 the limit is 5 - 9/5 = 3.2. For v = 1.6 the point moves off the
    // axis to y = 2.5 and x of about 2.6, at distance about 2.75 instead of 3.4 to the tip.
    if (a >= b || std::fabs(v) >= b - a * a / b) {
        x = 0.0f;
        y = v >= 0.0f ? b : -b;
        return std::fabs(y - v);
    }
    y = b * b * v / (b * b - a * a);
    // The point at -x is equally near; the positive one is returned. fabs absorbs rounding when y
    // is close to b.
    x = a * std::sqrt(std::fabs(1.0f - (y / b) * (y / b)));
    return std::sqrt(x * x + (y - v) * (y - v));
}

// Whether p satisfies the curve's equation up to rounding of its terms.
bool onCurve(const GQuadratic2& curve, const GVector2& p) {
    // A vanishing denominator in the caller produces infinities or not-a-number, which must not
    // reach the comparison below.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    const float* c = curve.coeff;
    // scale bounds the size of the equation's terms at p, so the test is relative. Keeping r at 1
    // or more stops it from shrinking for points near the origin.
    const float r = std::max(1.0f, p.Length());
    const float scale = std::fabs(c[0]) + (std::fabs(c[1]) + std::fabs(c[2])) * r +
                        (std::fabs(c[3]) + std::fabs(c[4]) + std::fabs(c[5])) * r * r;
    return std::fabs(curve(p)) <= 1e-3f * scale;
}

}  // namespace

// The length of the line affects only the reported parameter, not the distance.
float DistPoint2Line2(const GVector2& point, const GSegment2& line, GObj2DInPoint* result) {
    return pointToLinear2(point, line, Component::Line, result);
}

float DistPoint2Ray2(const GVector2& point, const GSegment2& ray, GObj2DInPoint* result) {
    return pointToLinear2(point, ray, Component::Ray, result);
}

float DistPoint2Segment2(const GVector2& point, const GSegment2& segment, GObj2DInPoint* result) {
    return pointToLinear2(point, segment, Component::Segment, result);
}

float DistPoint2BreakLine2(const GVector2& point, const GBreakLine2& line, GObj2DInPoint* result) {
    // A negative value cannot be a distance, so it marks a polyline with no piece; result is left
    // untouched.
    if (line.points.size() < 2) return -1.0f;
    float best = FLT_MAX;
    for (size_t i = 1; i < line.points.size(); ++i) {
        const GSegment2 piece(line.points[i - 1], line.points[i]);
        // Held apart from result, so that a farther piece cannot overwrite the best one.
        GObj2DInPoint nearest;
        const float distance = DistPoint2Segment2(point, piece, &nearest);
        // With the strict comparison the earlier piece wins a tie, as at a shared corner. The
        // parameter is relative to the winning piece, whose start is given by origin.
        if (distance < best) {
            best = distance;
            if (result) {
                result->parameter = nearest.parameter;
                result->point = nearest.point;
                result->origin = nearest.origin;
            }
        }
    }
    return best;
}

// Writes a triangle point as triangle[0] + s e0 + t e1 with s, t >= 0 and s + t <= 1, and
// minimises the squared distance to it. The signs of s and t tell which edges or corners can be
// nearest. For (0, 0), (4, 0), (0, 4) and the point (2, -1), s = 128, t = -64 and det = 256, so
// the first edge is chosen and 5 - 64/16 = 1 is the squared distance.
float DistPoint2Triangle2(const GVector2& point, const GVector2 triangle[3]) {
    const GVector2 e0 = triangle[1] - triangle[0], e1 = triangle[2] - triangle[0];
    const GVector2 delta = triangle[0] - point;
    const float a00 = e0.Dot(e0), a01 = e0.Dot(e1), a11 = e1.Dot(e1);
    const float b0 = delta.Dot(e0), b1 = delta.Dot(e1), c = delta.Dot(delta);
    const float det = std::fabs(a00 * a11 - a01 * a01);
    // Both are still multiplied by det, which is why they are compared with det and not with 1;
    // only the interior case divides.
    float s = a01 * b1 - a11 * b0, t = a01 * b0 - a00 * b1;
    // Squared length of the edge between triangle[1] and triangle[2].
    const float d = a00 - 2.0f * a01 + a11;

    const auto at = [&](float ss, float tt) {
        return ss * (a00 * ss + a01 * tt + 2.0f * b0) + tt * (a01 * ss + a11 * tt + 2.0f * b1) + c;
    };
    // The quadratic at (0, 0), (1, 0) and (0, 1), which are the corners.
    const float vertexA = c, vertexB = a00 + 2.0f * b0 + c, vertexC = a11 + 2.0f * b1 + c;
    // Valid only when the foot lies within the edge, that is 0 < -b0 < a00; the callers test the
    // corners first.
    const auto edgeAB = [&] { return c - b0 * b0 / a00; };
    const auto edgeAC = [&] { return c - b1 * b1 / a11; };

    float squared;
    if (s + t <= det) {
        if (s >= 0.0f && t >= 0.0f) {
            const float inv = 1.0f / det;
            squared = at(s * inv, t * inv);
        } else if (s >= 0.0f) {
            // Only t is negative, so the edge along e0 faces the point; b0 tells whether its foot
            // falls before the start, past the end or between.
            squared = b0 >= 0.0f ? vertexA : (-b0 >= a00 ? vertexB : edgeAB());
        } else if (t >= 0.0f || b0 >= 0.0f) {
            // Reached with s negative. When t is negative too, the sign of b0 decides between the
            // two edges that meet at triangle[0].
            squared = b1 >= 0.0f ? vertexA : (-b1 >= a11 ? vertexC : edgeAC());
        } else {
            squared = -b0 >= a00 ? vertexB : edgeAB();
        }
    } else if (s >= 0.0f && t >= 0.0f) {
        // On the far edge s = n / d runs from 0 at triangle[2] to 1 at triangle[1], so the two
        // ends catch values outside that range.
        const float n = a11 + b1 - a01 - b0;
        if (n <= 0.0f)
            squared = vertexC;
        else if (n >= d)
            squared = vertexB;
        else
            squared = at(n / d, 1.0f - n / d);
    } else if (s < 0.0f) {
        const float p0 = a01 + b0, p1 = a11 + b1;
        // Beyond the corner triangle[2]: a positive difference means that moving along the far
        // edge gets closer; otherwise the edge along e1 is searched.
        if (p1 > p0) {
            const float n = p1 - p0;
            squared = n >= d ? vertexB : at(n / d, 1.0f - n / d);
        } else {
            squared = p1 <= 0.0f ? vertexC : (b1 >= 0.0f ? vertexA : edgeAC());
        }
    } else {
        const float p0 = a01 + b1, p1 = a00 + b0;
        // Mirror of the case above at triangle[1], with n / d now measuring t instead of s.
        if (p1 > p0) {
            const float n = p1 - p0;
            squared = n >= d ? vertexC : at(1.0f - n / d, n / d);
        } else {
            squared = p1 <= 0.0f ? vertexB : (b0 >= 0.0f ? vertexA : edgeAB());
        }
    }
    return std::sqrt(std::fabs(squared));
}

// Clamps the point to the rectangle in its own frame, so the axes must be perpendicular unit
// vectors and the extents half sizes. With extents 2 and 1, local (5, 0.5) clamps to (2, 0.5) and
// the squared distance is 9. A point inside gives distance 0 and is its own closest point, up to
// rounding.
float DistPoint2Rectangle2(const GVector2& point, const GRectangle2& rectangle, GVector2* closest) {
    const GVector2 delta = point - rectangle.center;
    float squared = 0.0f;
    float local[2];
    for (int i = 0; i < 2; ++i) {
        local[i] = delta.Dot(rectangle.axis[i]);
        if (local[i] < -rectangle.extent[i]) {
            const float excess = local[i] + rectangle.extent[i];
            squared += excess * excess;
            local[i] = -rectangle.extent[i];
        } else if (local[i] > rectangle.extent[i]) {
            const float excess = local[i] - rectangle.extent[i];
            squared += excess * excess;
            local[i] = rectangle.extent[i];
        }
    }
    if (closest) *closest = rectangle.center + rectangle.axis[0] * local[0] + rectangle.axis[1] * local[1];
    return std::sqrt(squared);
}

float DistPoint2Ellipse2(const GVector2& point, const GEllipse2& ellipse, GVector2* closest) {
    const float a = ellipse.extent[0], b = ellipse.extent[1];
    const GVector2 delta = point - ellipse.center;
    const float u = delta.Dot(ellipse.axis[0]), v = delta.Dot(ellipse.axis[1]);
    float x, y, distance;
    // On or near an axis the direct solution is used, since the nearest point may lie off that
    // axis and the iteration below could not recover it from a zero coordinate.
    if (std::fabs(u) <= kTolerance) {
        distance = ellipseAxisCase(a, b, v, x, y);
    } else if (std::fabs(v) <= kTolerance) {
        // The same routine with the axes exchanged, so the semi-axes and the two outputs are
        // passed in swapped order.
        distance = ellipseAxisCase(b, a, u, y, x);
    } else {
        // The equation multiplies four such squares together, so double is used to limit the loss
        // of digits.
        const double a2 = double(a) * a, b2 = double(b) * b;
        const double a2u2 = a2 * u * u, b2v2 = b2 * v * v;
        const double outside = (u / a) * (u / a) + (v / b) * (v / b);
        // Newton's method starts at or above the wanted root in both cases: that root is at least
        // 0 for a point on or outside the ellipse and negative for one inside.
        double t = outside >= 1.0 ? std::max(a, b) * std::sqrt(double(u) * u + double(v) * v) : 0.0;
        for (int update = 0;; ++update) {
            const double pa = t + a2, pb = t + b2;
            const double f = pa * pa * pb * pb - pb * pb * a2u2 - pa * pa * b2v2;
            // The count bounds the loop when rounding keeps f above the tolerance.
            if (std::fabs(f) < kTolerance || update == 64) break;
            const double derivative = 2.0 * (pa * pb * (pa + pb) - pb * a2u2 - pa * b2v2);
            // Stops before a division by zero and keeps the t reached so far.
            if (derivative == 0.0) break;
            t -= f / derivative;
        }
        // Turns the multiplier back into a point. For a circle of radius 2 and the local point (3,
        // 4) the root is t = 6, so x = 4 * 3 / 10 = 1.2, y = 1.6 and the distance is 3.
        x = float(a2 * u / (t + a2));
        y = float(b2 * v / (t + b2));
        distance = std::sqrt((x - u) * (x - u) + (y - v) * (y - v));
    }
    if (closest) *closest = ellipse.center + ellipse.axis[0] * x + ellipse.axis[1] * y;
    return distance;
}

// Finds the points where the curve's normal passes through the query, using a multiplier t.
// Returns -1 and leaves closest untouched when the root search fails or no candidate lies on the
// curve.
float DistPoint2Quadratic2(const GVector2& point, const GQuadratic2& curve, GVector2* closest) {
    const float c0 = curve.coeff[0];
    const GVector2 linear(curve.coeff[1], curve.coeff[2]);
    // The cross coefficient is halved because it stands in both off-diagonal places and is counted
    // twice in the product.
    const GMatrix2X2 quadratic(curve.coeff[3], 0.5f * curve.coeff[4], 0.5f * curve.coeff[4], curve.coeff[5]);
    GMatrix2X2 rotation, diagonal;
    quadratic.EigenDecomposition(rotation, diagonal);
    const float d0 = diagonal(0, 0), d1 = diagonal(1, 1);
    // In the frame of these eigenvectors the cross term disappears, so the two coordinates can be
    // solved separately.
    const GVector2 e0 = rotation.GetColumn(0), e1 = rotation.GetColumn(1);
    const float a0 = e0.Dot(point), a1 = e1.Dot(point);
    const float b0 = e0.Dot(linear), b1 = e1.Dot(linear);
    const float m = a0 * d0 + b0, n = a1 * d1 + b1;
    const float k = -4.0f * (b1 * b1 * d0 + b0 * b0 * d1 - 4.0f * c0 * d0 * d1);

    GPolynomial quartic(4);
    // The constant term is the curve's value at the query point, so a point on the curve has the
    // root t = 0, which leads back to itself.
    quartic[0] = a0 * m + a1 * n + c0;
    quartic[1] = 4.0f * (n * d0 * a1 + m * a0 * d1 + c0 * (d0 + d1)) - (b0 * b0 + b1 * b1);
    quartic[2] = 4.0f * (c0 * (4.0f * d0 * d1 + d0 * d0 + d1 * d1) + m * d1 * d1 * a0 + n * d0 * d0 * a1) -
                 (b1 * b1 * (4.0f * d0 + d1) + b0 * b0 * (d0 + 4.0f * d1));
    quartic[3] = (d0 + d1) * k;
    quartic[4] = d0 * d1 * k;

    GPolynomialRoots finder(kTolerance);
    if (!finder.find(quartic, kRootDigits)) return -1.0f;
    float best = FLT_MAX;
    GVector2 bestPoint = point;
    for (int i = 0; i < finder.GetCount(); ++i) {
        const float t = finder.GetRoot(i);
        const float y0 = (a0 - t * b0) / (1.0f + 2.0f * t * d0);
        const float y1 = (a1 - t * b1) / (1.0f + 2.0f * t * d1);
        const GVector2 candidate = e0 * y0 + e1 * y1;
        // A multiplier at which 1 + 2 t d_i vanishes solves the quartic without giving a point of the
        // curve; such candidates are dropped.
        if (!onCurve(curve, candidate)) continue;
        const float squared = (candidate - point).SquaredLength();
        if (squared < best) {
            best = squared;
            bestPoint = candidate;
        }
    }
    if (best == FLT_MAX) return -1.0f;
    if (closest) *closest = bestPoint;
    return std::sqrt(best);
}

// The pair functions give only the distance, which does not depend on the order of the arguments,
// so a ray against a line can use the line-first form.
float DistLine2Line2(const GSegment2& a, const GSegment2& b) {
    return linear2(a, Component::Line, b, Component::Line);
}
float DistLine2Ray2(const GSegment2& a, const GSegment2& b) {
    return linear2(a, Component::Line, b, Component::Ray);
}
float DistLine2Segment2(const GSegment2& a, const GSegment2& b) {
    return linear2(a, Component::Line, b, Component::Segment);
}
float DistRay2Ray2(const GSegment2& a, const GSegment2& b) {
    return linear2(a, Component::Ray, b, Component::Ray);
}
float DistRay2Segment2(const GSegment2& a, const GSegment2& b) {
    return linear2(a, Component::Ray, b, Component::Segment);
}
float DistSegment2Segment2(const GSegment2& a, const GSegment2& b) {
    return linear2(a, Component::Segment, b, Component::Segment);
}

// The parameter is a distance along the unit direction here, not a fraction of the length as in
// the planar versions.
float DistPoint3Straight3(const GVector3& point, const GSegment3& line, GObjInPoint* result) {
    const float x = line.direction.Dot(point - line.origin);
    const GVector3 nearest = line.origin + line.direction * x;
    if (result) {
        result->parameter = x;
        result->point = nearest;
        // Points from the line to the query; when the query is on the line it is normalised to the
        // zero vector.
        result->direction = point - nearest;
        result->direction.Normalize();
        result->origin = line.origin;
    }
    return (nearest - point).Length();
}

// A foot behind the start is moved to the origin with parameter 0. The direction field of the
// result is not written.
float DistPoint3Ray3(const GVector3& point, const GSegment3& ray, GObjInPoint* result) {
    const float x = std::max(0.0f, ray.direction.Dot(point - ray.origin));
    const GVector3 nearest = x > 0.0f ? ray.origin + ray.direction * x : ray.origin;
    if (result) {
        result->parameter = x;
        result->point = nearest;
        result->origin = ray.origin;
    }
    return (nearest - point).Length();
}

float DistSegment3Ray3(const GSegment3& segment, const GSegment3& ray, GObjInPoint* result) {
    return linear3(segment, Component::Segment, ray, result);
}

float DistRay3Ray3(const GSegment3& ray0, const GSegment3& ray1, GObjInPoint* result) {
    return linear3(ray0, Component::Ray, ray1, result);
}

float DistStraight3Ray3(const GSegment3& line, const GSegment3& ray, GObjInPoint* result) {
    return linear3(line, Component::Line, ray, result);
}

// Looks for stationary points of the distance between a point p + t d and the circle. The normal
// must have unit length, as it is used to split offsets into parts along and across the axis.
float DistCircle3Ray3(const GCircle3& circle, const GSegment3& line, GObjInPoint* result) {
    const GVector3& p = line.origin;
    const GVector3& d = line.direction;
    const GVector3& n = circle.N;
    const GVector3 delta = p - circle.center;
    const float nd = n.Dot(d), deltaN = delta.Dot(n);
    const float a0 = delta.Dot(d), a1 = d.Dot(d);
    const float b0 = a0 - nd * deltaN, b1 = a1 - nd * nd;
    const float c0 = delta.Dot(delta) - deltaN * deltaN;
    const float r2 = circle.radius * circle.radius;

    GPolynomial quartic(4);
    // Collects powers of t from (a0 + a1 t)² (c0 + 2 b0 t + b1 t²) = r2 (b0 + b1 t)². Squaring
    // removed a root but also admits values that are not minima, so each root is measured below.
    quartic[0] = a0 * a0 * c0 - b0 * b0 * r2;
    quartic[1] = 2.0f * a0 * a1 * c0 + a0 * a0 * 2.0f * b0 - 2.0f * b0 * b1 * r2;
    quartic[2] = a1 * a1 * c0 + 2.0f * a0 * a1 * 2.0f * b0 + a0 * a0 * b1 - b1 * b1 * r2;
    quartic[3] = a1 * a1 * 2.0f * b0 + 2.0f * a0 * a1 * b1;
    quartic[4] = a1 * a1 * b1;

    GPolynomialRoots finder(kTolerance);
    finder.find(quartic, kRootDigits);
    float best = FLT_MAX;
    for (int i = 0; i < finder.GetCount(); ++i) {
        const GVector3 x = p + d * finder.GetRoot(i);
        const GVector3 offset = x - circle.center;
        const float along = offset.Dot(n);
        const GVector3 inPlane = offset - n * along;
        GVector3 nearest;
        float squared;
        if (inPlane.SquaredLength() >= kTolerance) {
            // Scales the in-plane offset to the radius, giving the circle point on the same side
            // of the axis.
            nearest = circle.center + inPlane * (circle.radius / inPlane.Length());
            squared = (x - nearest).SquaredLength();
        } else {
            // On the axis the whole circle is equally near and the scaling would divide by zero,
            // so the point is filled with FLT_MAX as a mark and the value comes from the radius
            // and the height.
            nearest = GVector3(FLT_MAX, FLT_MAX, FLT_MAX);
            squared = r2 + along * along;
        }
        if (squared < best) {
            best = squared;
            if (result) result->point = nearest;
        }
    }
    return best;
}

// Solves p = a + u (c - a) + v (b - a), so it works for either winding, and points on an edge
// count as inside. For (0, 0), (4, 0), (0, 4) and p = (1, 1), den is 256 and u and v are both
// 0.25.
bool PointinTriangle2(const GVector2& a, const GVector2& b, const GVector2& c, const GVector2& p) {
    const GVector2 w0 = c - a, w1 = b - a, w2 = p - a;
    const float d00 = w0.Dot(w0), d01 = w0.Dot(w1), d02 = w0.Dot(w2), d11 = w1.Dot(w1), d12 = w1.Dot(w2);
    const float den = d11 * d00 - d01 * d01;
    // Corners on one line span no area, so u and v have no solution and the answer is false.
    if (den == 0.0f) return false;
    const float u = (d11 * d02 - d01 * d12) / den;
    const float v = (d00 * d12 - d01 * d02) / den;
    return u >= 0.0f && u <= 1.0f && v >= 0.0f && v <= 1.0f && u + v <= 1.0f;
}

// For each edge, p must be on the same side as the opposite corner; a zero product counts as
// inside. Height over the plane is not tested, so a point straight above the triangle gives 1.
int PointinTriangle3(const GVector3& a, const GVector3& b, const GVector3& c, const GVector3& p) {
    const auto sameSide = [&](const GVector3& start, const GVector3& end, const GVector3& opposite) {
        const GVector3 edge = end - start;
        return edge.Cross(opposite - start).Dot(edge.Cross(p - start)) >= 0.0f;
    };
    return sameSide(a, b, c) && sameSide(b, c, a) && sameSide(c, a, b) ? 1 : 0;
}

// Draws a repeatable pseudo-random integer from low to high and leaves the new state in seed for
// the next call. With 1 to 6 and seed 1, m is 8 and the modulus 32: state 5 gives 2. The next call
// passes 25 and 29, whose candidates 7 and 8 are too high, and stops at 17, giving 5. A null or
// zero seed stays at state 0 and gives low.
int mrab1(int low, int high, int* seed) {
    if (high < low) return low;  // an empty range would never produce a candidate
    // Widened first, because the full int range holds 2^32 values and would overflow an int.
    const int64_t range = int64_t(high) - low + 1;
    int64_t m = 2;
    while (m < range) m *= 2;
    const int64_t modulus = 4 * m;
    // Reduce the state into [0, 4m): a negative or huge seed would leave the range or overflow.
    int64_t state = seed ? *seed % modulus : 0;
    // The remainder keeps the sign of the seed: -3 with modulus 32 stays -3 and becomes 29 here.
    if (state < 0) state += modulus;
    // 5 is invertible modulo 4m, so the states cycle; after a whole cycle without a hit none will come.
    for (int64_t step = 0; step < modulus; ++step) {
        state = (5 * state) % modulus;
        // Dropping the two low bits gives a number from 0 to m - 1. Values past high are skipped
        // rather than folded back, which would favour the low end.
        const int64_t candidate = low + state / 4;
        if (candidate <= high) {
            if (seed) *seed = int(state);
            return int(candidate);
        }
    }
    if (seed) *seed = int(state);
    // Reached only when the whole cycle misses; the remainder still keeps the answer within the
    // range.
    return int(low + (state / 4) % range);
}
