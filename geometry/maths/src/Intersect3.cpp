// 3D intersection tests.

#include <numerant/Intersect.h>

#include "Constants.h"
#include "IntersectShared.h"

#include <cmath>

using namespace numerant_constants;
using namespace numerant_internal;

namespace {

// An absolute distance in model units, so it does not scale with the size of the geometry.
constexpr float kOnLineTolerance = 0.01f;
// A limit on the cosine between unit normals, which allows about 2.6 degrees of tilt.
constexpr float kParallelPlanes = 0.999f;

// Whether x lies within 0.01 of the carrier line of (q, dq).
bool onCarrier(const GVector3& x, const GSegment3* c) {
    // Projects x onto the line. The dot product is a distance along it only when the direction has
    // unit length.
    const GVector3 foot = c->origin + c->direction * c->direction.Dot(x - c->origin);
    return (foot - x).Length() <= kOnLineTolerance;
}

// Unlike the 2D version this writes through result without a null test, so the 3D functions need a
// real record.
void store(G3DObjIntersect* result, const GVector3& p, bool onObject = true) {
    result->carrierPoints.push_back(p);
    if (onObject) {
        result->points.push_back(p);
        ++result->quantity;
    }
}

// The crossing of two linear components: s and t are unsigned distances along D0 and D1.
struct Crossing {
    int kind;  // 0 parallel and apart, 2 one line, 1 crossing
    float s, t;
    // x lies on the first component at s and y on the second at t. They are candidates only, and
    // coincide when the lines really meet on the positive side of both origins.
    GVector3 x, y;
};

// Clears the record and sorts the pair into parallel, same line or crossing. Cross product lengths
// lose the sign, so s and t are never negative and callers must check x and y with onCarrier. With
// a at the origin along x and b at (-3,-2,0) along y, s is 3 and x is (3,0,0), yet the real
// crossing is at (-3,0,0).
Crossing cross(const GSegment3* a, const GSegment3* b, G3DObjIntersect* result) {
    result->clear();
    Crossing c{1, 0.0f, 0.0f, GVector3::ZERO, GVector3::ZERO};
    const GVector3 e = b->origin - a->origin;
    const float len = a->direction.Cross(b->direction).Length();
    const float tolerance =
        kSinOneDegree * kSinOneDegree * a->direction.SquaredLength() * b->direction.SquaredLength();
    // The same one-degree limit as in 2D, scaled by both direction lengths.
    if (len * len <= tolerance) {
        if (e.Cross(a->direction).SquaredLength() > tolerance) {
            c.kind = 0;
        } else {
            c.kind = 2;
            // Marks a shared line in the record while both point lists stay empty. The return
            // value is 2, for two full lines as well.
            result->quantity = -1;
        }
        return c;
    }
    c.s = e.Cross(b->direction).Length() / len;
    c.t = e.Cross(a->direction).Length() / len;
    c.x = a->origin + a->direction * c.s;
    c.y = b->origin + b->direction * c.t;
    return c;
}

int accept(G3DObjIntersect* result, const GVector3& p) {
    store(result, p);
    return 1;
}

// Tests against the sphere with the circle's centre and radius; the normal N plays no part. The
// return value counts only points in range, while carrierPoints receives every root.
int linearSphere(const GSegment3* line, Component kind, const GCircle3* circle, G3DObjIntersect* result) {
    result->clear();
    const GVector3 delta = line->origin - circle->center;
    const LineSphereRoots roots =
        lineSphereRoots(line->direction.Dot(delta), delta.SquaredLength(), circle->radius * circle->radius);
    for (int i = 0; i < roots.count; ++i)
        store(result, line->origin + line->direction * roots.t[i], inRange(kind, roots.t[i], line->length));
    return result->quantity;
}

}  // namespace

int IntrLine3Line3(const GSegment3* line0, const GSegment3* line1, G3DObjIntersect* result) {
    Crossing c = cross(line0, line1, result);
    if (c.kind != 1) return c.kind;
    // A line runs both ways from its origin, so when the point at +s is off line1 the sign is
    // flipped. This turns the 3 in the example at cross into -3.
    if (!onCarrier(c.x, line1)) c.s = -c.s;
    return accept(result, line0->origin + line0->direction * c.s);
}

int IntrLine3Ray3(const GSegment3* ray, const GSegment3* line, G3DObjIntersect* result) {
    const Crossing c = cross(ray, line, result);
    if (c.kind != 1) return c.kind;
    // s is never negative, so x is always ahead of the ray's start. A crossing behind the start
    // puts x off the line and is rejected here, as are skew pairs.
    if (!onCarrier(c.x, line)) return 0;
    return accept(result, c.x);
}

int IntrLine3Segment3(const GSegment3* line, const GSegment3* segment, G3DObjIntersect* result) {
    const Crossing c = cross(line, segment, result);
    if (c.kind != 1) return c.kind;
    // y is measured from the segment's origin, so t <= length bounds the far end and the onCarrier
    // test rules out crossings before the near end.
    if (!(c.t <= segment->length) || !onCarrier(c.y, line)) return 0;
    return accept(result, c.y);
}

int IntrRay3Ray3(const GSegment3* ray0, const GSegment3* ray1, G3DObjIntersect* result) {
    const Crossing c = cross(ray0, ray1, result);
    if (c.kind != 1) return c.kind;
    // Both tests are needed: each confirms the sign of one distance only, so a crossing behind
    // either start fails one of them.
    if (!onCarrier(c.x, ray1) || !onCarrier(c.y, ray0)) return 0;
    return accept(result, c.y);
}

int IntrRay3Segment3(const GSegment3* ray, const GSegment3* segment, G3DObjIntersect* result) {
    const Crossing c = cross(ray, segment, result);
    if (c.kind != 1) return c.kind;
    // Adds the far-end limit to the two-ray test, since the segment is a ray that stops at its
    // length.
    if (!onCarrier(c.x, segment) || !(c.t <= segment->length) || !onCarrier(c.y, ray)) return 0;
    return accept(result, c.y);
}

int IntrSegment3Segment3(const GSegment3* segment0, const GSegment3* segment1, G3DObjIntersect* result) {
    const Crossing c = cross(segment0, segment1, result);
    if (c.kind != 1) return c.kind;
    if (!(c.s <= segment0->length) || !onCarrier(c.x, segment1) || !(c.t <= segment1->length) ||
        !onCarrier(c.y, segment0))
        return 0;
    // Stores the point measured from segment0, whereas the ray tests above store the one measured
    // from their second argument.
    return accept(result, c.x);
}

int IntrLine3Circle3(const GSegment3* line, const GCircle3* circle, G3DObjIntersect* result) {
    return linearSphere(line, Component::Line, circle, result);
}

int IntrRay3Circle3(const GSegment3* ray, const GCircle3* circle, G3DObjIntersect* result) {
    return linearSphere(ray, Component::Ray, circle, result);
}

int IntrSegment3Circle3(const GSegment3* segment, const GCircle3* circle, G3DObjIntersect* result) {
    // A dot product near zero means the segment runs parallel to the circle's plane. A steeper
    // segment is turned away before any root is computed.
    if (std::fabs(circle->N.Dot(segment->direction)) > kTolerance) return 0;  // record left as it was
    return linearSphere(segment, Component::Segment, circle, result);
}

int IntrCircle3Circle3(const GCircle3* circle0, const GCircle3* circle1, G3DObjIntersect* result) {
    // The absolute value accepts normals that point opposite ways, and the negated comparison also
    // turns away NaN.
    if (!(std::fabs(circle0->N.Dot(circle1->N)) >= kParallelPlanes)) return 0;  // record left as it was
    result->clear();
    const GVector3 u = circle1->center - circle0->center;
    const CircleCircle meeting = circleCircle(u.SquaredLength(), circle0->radius, circle1->radius);
    if (meeting.count == 2) {
        const GVector3 middle = circle0->center + u * meeting.s;
        // Lies in the circle's plane at right angles to u. With a unit N perpendicular to u it is
        // as long as u, so h scales it correctly; reversing N only swaps the order of the two
        // points.
        const GVector3 w = u.Cross(circle0->N);
        store(result, middle - w * meeting.h);
        store(result, middle + w * meeting.h);
    } else if (meeting.count == 1) {
        store(result, circle0->center + u * meeting.s);
    }
    return meeting.count;
}

// The Möller-Trumbore test, accepting hits from either side of the triangle. u and v are the
// weights of v1 and v2. For corners (0,0,0), (1,0,0), (0,1,0) and a ray from (0.25,0.25,-2) along
// +z, det is -1, is flipped to 1, and u = v = 0.25 with t = 2. t is not limited, so hits behind
// the origin also return true with a negative t.
bool IntersectTriangle(const GVector3& direction, const GVector3& origin, const GVector3& v0,
                       const GVector3& v1, const GVector3& v2, GVector3& point, float& t, float& u,
                       float& v) {
    const GVector3 e1 = v1 - v0;
    const GVector3 e2 = v2 - v0;
    const GVector3 p = direction.Cross(e2);
    float det = e1.Dot(p);
    GVector3 toOrigin;
    if (det > 0.0f) {
        toOrigin = origin - v0;
    } else {
        toOrigin = v0 - origin;
        det = -det;
    }
    // A tiny det means the ray is nearly parallel to the triangle or the triangle has almost no
    // area.
    if (det < FLT_EPSILON) return false;
    // u and v are still multiplied by det, hence the comparisons with det instead of 1. The
    // division waits until the hit is certain, so after a false return u and v may hold unscaled
    // values.
    u = toOrigin.Dot(p);
    if (u < 0.0f || u > det) return false;
    const GVector3 q = toOrigin.Cross(e1);
    v = direction.Dot(q);
    if (v < 0.0f || u + v > det) return false;
    const float inv = 1.0f / det;
    t = e2.Dot(q) * inv;
    u *= inv;
    v *= inv;
    point = direction * t + origin;
    return true;
}

// The plane is the set of x with n.x + d = 0. For n = (0,0,1), d = -5 and a ray from the origin
// along +z, t is 5. A negative t is accepted, and point and t stay untouched when the ray is
// parallel to the plane.
bool IntersectPlane(const GVector3& direction, const GVector3& origin, const GVector3& n, float d,
                    GVector3& point, float& t) {
    const float c = direction.Dot(n);
    if (c > -FLT_EPSILON && c < FLT_EPSILON) return false;
    t = -(origin.Dot(n) + d) / c;
    point = direction * t + origin;
    return true;
}

// Takes three points and the plane through q with normal n, and is false only when all three lie
// strictly on one side. Signed distances 2, 0.5 and 1 give false; 2, 0.5 and 0 give true.
bool IntersectLinePlane(const GVector3& p0, const GVector3& p1, const GVector3& p2, const GVector3& n,
                        const GVector3& q) {
    float d[3] = {n.Dot(p0 - q), n.Dot(p1 - q), n.Dot(p2 - q)};
    // Snaps near-zero distances to zero, so a point that rounding left just off the plane still
    // counts as touching it.
    for (float& value : d)
        if (std::fabs(value) <= FLT_EPSILON) value = 0.0f;
    const bool allPositive = d[0] > 0.0f && d[1] > 0.0f && d[2] > 0.0f;
    const bool allNegative = d[0] < 0.0f && d[1] < 0.0f && d[2] < 0.0f;
    return !(allPositive || allNegative);
}
