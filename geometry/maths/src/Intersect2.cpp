// 2D intersection tests.

#include <numerant/Intersect.h>

#include "Constants.h"
#include "IntersectShared.h"

#include <cmath>

using namespace numerant_constants;

// The division is done in double and rounded to float once before the sine. The value is about
// 0.01745, and its square, about 0.0003046, is the parallel limit in the 2D and 3D tests.
const float numerant_constants::kSinOneDegree = std::sin(static_cast<float>(double(kPi) / 180.0));

G2DObjIntersect::~G2DObjIntersect() = default;
G3DObjIntersect::~G3DObjIntersect() = default;
GObj2DInPoint::~GObj2DInPoint() = default;
GObjInPoint::~GObjInPoint() = default;

// Leaves parameter alone, so that field has meaning only straight after a ray-segment test that
// returned 1.
void G2DObjIntersect::clear() {
    quantity = 0;
    points.clear();
    carrierPoints.clear();
}

void G3DObjIntersect::clear() {
    quantity = 0;
    points.clear();
    carrierPoints.clear();
}

namespace numerant_internal {

// Both ends are inclusive. t counts multiples of the direction vector, so comparing it with length
// assumes a unit direction. A NaN t fails for rays and segments but passes for lines.
bool inRange(Component kind, float t, float length) {
    switch (kind) {
        case Component::Line:
            return true;
        case Component::Ray:
            return t >= 0.0f;
        case Component::Segment:
            return t >= 0.0f && t <= length;
    }
    return false;
}

// Solves t*t + 2*b*t + (squaredDistance - squaredRadius) = 0 in its half-b form. A start 5 before
// the centre of a radius 3 circle, heading for the centre, has b = -5 and disc = 25 - (25 - 9) =
// 9, giving roots 2 and 8. The smaller root always comes first.
LineSphereRoots lineSphereRoots(float b, float squaredDistance, float squaredRadius) {
    LineSphereRoots roots;
    const float disc = b * b - (squaredDistance - squaredRadius);
    if (disc > kTolerance) {
        const float root = std::sqrt(disc);
        roots.count = 2;
        roots.t[0] = -b - root;
        roots.t[1] = -b + root;
    } else if (disc >= -kTolerance) {
        // A disc within kTolerance of zero on either side counts as one touch, at the point of
        // closest approach. This keeps rounding from turning a tangent into a miss or a pair of
        // nearly equal points.
        roots.count = 1;
        roots.t[0] = -b;
    }
    return roots;
}

}  // namespace numerant_internal

using namespace numerant_internal;

namespace {

// Every point goes to carrierPoints, but only those on the bounded object go to points, so
// quantity stays equal to points.size(). A null result means the caller wants just the return
// value.
void store(G2DObjIntersect* result, const GVector2& p, bool onObject = true) {
    if (!result) return;
    result->carrierPoints.push_back(p);
    if (onObject) {
        result->points.push_back(p);
        ++result->quantity;
    }
}

// Solves a->origin + s*Da = b->origin + t*Db with perpendicular dot products. For a at (0,0) along
// (1,0) and b at (3,-2) along (0,1), s is 3 and t is 2, so they meet at (3,0), unless b is a
// segment shorter than 2. Returns 0 for a miss, 1 for a crossing and sameLineResult for a shared
// line.
int linearLinear(const GSegment2* a, Component kindA, const GSegment2* b, Component kindB, int sameLineResult,
                 G2DObjIntersect* result, bool storeParameter = false) {
    if (result) result->clear();
    const GVector2 e = b->origin - a->origin;
    const float k = a->direction.DotPerp(b->direction);
    // k squared equals the squared sine of the angle times both squared lengths. Scaling the limit
    // the same way makes this a pure one-degree test, whatever the direction lengths.
    const float tolerance =
        kSinOneDegree * kSinOneDegree * a->direction.SquaredLength() * b->direction.SquaredLength();
    if (k * k > tolerance) {
        const float s = e.DotPerp(b->direction) / k;
        const float t = e.DotPerp(a->direction) / k;
        if (!inRange(kindA, s, a->length) || !inRange(kindB, t, b->length)) return 0;
        store(result, a->origin + a->direction * s);
        if (result && storeParameter) result->parameter = s;
        return 1;
    }
    // This is the distance of b's origin from a's line times the length of Da. With unit
    // directions, parallels more than about 0.01745 apart are separate lines.
    const float apart = e.DotPerp(a->direction);
    if (apart * apart > tolerance) return 0;
    // a's origin serves as a sample point of the shared line. quantity becomes 1 here too, so only
    // the return value tells this case from a crossing.
    store(result, a->origin);
    return sameLineResult;
}

// Needs a unit direction, because lineSphereRoots assumes one. Hits are counted in a local
// variable since result may be null.
int linearCircle(const GSegment2* line, Component kind, const GCircle2* circle, G2DObjIntersect* result) {
    if (result) result->clear();
    const GVector2 delta = line->origin - circle->center;
    const LineSphereRoots roots =
        lineSphereRoots(line->direction.Dot(delta), delta.SquaredLength(), circle->radius * circle->radius);
    int inside = 0;
    for (int i = 0; i < roots.count; ++i) {
        const bool onObject = inRange(kind, roots.t[i], line->length);
        store(result, line->origin + line->direction * roots.t[i], onObject);
        inside += onObject ? 1 : 0;
    }
    return inside;
}

}  // namespace

// Coincident lines give -1 here, while the other linear pairs in 2D give 2.
int IntrLine2Line2(const GSegment2* line0, const GSegment2* line1, G2DObjIntersect* result) {
    return linearLinear(line0, Component::Line, line1, Component::Line, -1, result);
}

// The ray is the first argument although the name puts the line first. Swapping them would apply
// the ray's t >= 0 limit to the wrong object.
int IntrLine2Ray2(const GSegment2* ray, const GSegment2* line, G2DObjIntersect* result) {
    return linearLinear(ray, Component::Ray, line, Component::Line, 2, result);
}

int IntrLine2Segment2(const GSegment2* line, const GSegment2* segment, G2DObjIntersect* result) {
    return linearLinear(line, Component::Line, segment, Component::Segment, 2, result);
}

int IntrRay2Ray2(const GSegment2* ray0, const GSegment2* ray1, G2DObjIntersect* result) {
    return linearLinear(ray0, Component::Ray, ray1, Component::Ray, 2, result);
}

// The only test that fills result->parameter, with the crossing's position along the ray.
int IntrRay2Segment2(const GSegment2* ray, const GSegment2* segment, G2DObjIntersect* result) {
    return linearLinear(ray, Component::Ray, segment, Component::Segment, 2, result, true);
}

int IntrSegment2Segment2(const GSegment2* segment0, const GSegment2* segment1, G2DObjIntersect* result) {
    return linearLinear(segment0, Component::Segment, segment1, Component::Segment, 2, result);
}

int IntrLine2Circle2(const GSegment2* line, const GCircle2* circle, G2DObjIntersect* result) {
    return linearCircle(line, Component::Line, circle, result);
}

int IntrRay2Circle2(const GSegment2* ray, const GCircle2* circle, G2DObjIntersect* result) {
    return linearCircle(ray, Component::Ray, circle, result);
}

// With roots 2 and 8 and a segment of length 4, this returns 1: points holds the hit at 2, while
// carrierPoints holds both.
int IntrSegment2Circle2(const GSegment2* segment, const GCircle2* circle, G2DObjIntersect* result) {
    return linearCircle(segment, Component::Segment, circle, result);
}

// Intersects the full circle first, then keeps the roots that arc->Contains accepts. It bypasses
// store, so carrierPoints stays empty even when points are found.
int IntrLine2Arc2(const GSegment2* line, const GArc2* arc, G2DObjIntersect* result) {
    if (result) result->clear();
    const GVector2 delta = line->origin - arc->center;
    const LineSphereRoots roots =
        lineSphereRoots(line->direction.Dot(delta), delta.SquaredLength(), arc->radius * arc->radius);
    int count = 0;
    for (int i = 0; i < roots.count; ++i) {
        const GVector2 p = line->origin + line->direction * roots.t[i];
        if (!arc->Contains(p)) continue;
        ++count;
        if (result) {
            result->points.push_back(p);
            ++result->quantity;
        }
    }
    return count;
}

int IntrCircle2Circle2(const GCircle2* circle0, const GCircle2* circle1, G2DObjIntersect* result) {
    if (result) result->clear();
    const GVector2 u = circle1->center - circle0->center;
    const CircleCircle meeting = circleCircle(u.SquaredLength(), circle0->radius, circle1->radius);
    if (meeting.count == 2) {
        const GVector2 middle = circle0->center + u * meeting.s;
        // u turned by a quarter turn and not normalised. Like u it is as long as the centre
        // distance, which is the unit that s and h are fractions of.
        const GVector2 w(u.y, -u.x);
        store(result, middle - w * meeting.h);
        store(result, middle + w * meeting.h);
    } else if (meeting.count == 1) {
        store(result, circle0->center + u * meeting.s);
    }
    return meeting.count;
}

namespace numerant_internal {

// u is the squared centre distance. For u = 25, r0 = 3 and r1 = 4, s = (-7/25 + 1)/2 = 0.36 and h
// = sqrt(0.36 - 0.1296) = 0.48. The points then lie 1.8 along and 2.4 beside the centre line,
// which is 3 from the first centre.
CircleCircle circleCircle(float u, float r0, float r1) {
    CircleCircle c;
    if (u < kTolerance && std::fabs(r0 - r1) < kTolerance) return c;  // the same circle
    const float inner = (r0 - r1) * (r0 - r1);
    const float outer = (r0 + r1) * (r0 + r1);
    // Below inner one circle lies inside the other, and above outer they are too far apart.
    if (u < inner || u > outer) return c;
    if (u < outer && u > inner) {
        c.count = 2;
        // u exceeds inner, which is a square, so this division cannot be by zero.
        c.s = ((r0 * r0 - r1 * r1) / u + 1.0f) * 0.5f;
        float h2 = r0 * r0 / u - c.s * c.s;
        // Near tangency rounding can push h2 just below zero, and the square root would then be
        // NaN.
        if (h2 < 0.0f) h2 = 0.0f;
        c.h = std::sqrt(h2);
        return c;
    }
    // Touching from inside. Radii 5 and 2 with u = 9 give s = 5/3, which is 5 units along a centre
    // distance of 3. When r0 is the smaller radius, s is negative and the point lies on the far
    // side of the first centre.
    if (u == inner) {
        c.count = 1;
        c.s = r0 / (r0 - r1);
    } else if (u == outer) {
        c.count = 1;
        c.s = r0 / (r0 + r1);
    }
    return c;
}

}  // namespace numerant_internal
