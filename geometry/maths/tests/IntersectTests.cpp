// Intersection tests: the documented cases as tables, and random crossings checked against
// brute-force sampling of the two objects.

#include <numerant/Intersect.h>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

constexpr float kPi = 3.1415925f;

// One engine with a fixed seed serves the whole file, and each draw advances it. The numbers a
// random test sees therefore depend on which tests drew before it in the same process, so running
// one test alone can give it other shapes than a full run.
std::mt19937& rng() {
    static std::mt19937 engine(99);
    return engine;
}

float uniform(float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng());
}

// The direction is taken by value, so normalizing changes only the copy. Unit length makes a
// parameter along the object a distance. The length stays 0 because these objects stand for lines
// and rays: in the table below, the line from (2, -1) is still expected to hit at (2, 0), one unit
// from its origin.
GSegment2 ray2(GVector2 origin, GVector2 direction) {
    GSegment2 s;
    s.origin = origin;
    direction.Normalize();
    s.direction = direction;
    s.length = 0.0f;
    return s;
}

// The 3D counterpart of ray2, with the same unit direction and zero length.
GSegment3 ray3(GVector3 origin, GVector3 direction) {
    GSegment3 s;
    s.origin = origin;
    direction.Normalize();
    s.direction = direction;
    s.length = 0.0f;
    return s;
}

GVector2 unitAt(float degrees) {
    return GVector2(std::cos(degrees * kPi / 180.0f), std::sin(degrees * kPi / 180.0f));
}

// Smallest distance between sample points of two segments.
float sampledGap(const GSegment2& a, const GSegment2& b) {
    // All 201 x 201 pairs of sample points are compared, both end points included. The result can
    // only be equal to or larger than the true distance, so a small value proves closeness, while
    // a large one proves a gap only up to the sample spacing.
    float best = 1e30f;
    for (int i = 0; i <= 200; ++i)
        for (int j = 0; j <= 200; ++j) {
            const GVector2 p = a.origin + a.direction * (a.length * i / 200.0f);
            const GVector2 q = b.origin + b.direction * (b.length * j / 200.0f);
            best = std::min(best, (p - q).Length());
        }
    return best;
}

}  // namespace

TEST(Intersect2, LinearCasesTable) {
    using Fn = int (*)(const GSegment2*, const GSegment2*, G2DObjIntersect*);
    // One row holds a function pointer, so functions that share this signature can run through the
    // same loop. The point is compared only when a nonzero code is expected; in rows that expect 0
    // it is just a filler.
    struct Case {
        const char* name;
        Fn fn;
        GSegment2 a, b;
        int expected;
        GVector2 point;
    };
    const GSegment2 xLine = ray2(GVector2(0, 0), GVector2(1, 0));
    const Case cases[] = {
        {"half degree apart: same line", IntrLine2Line2, xLine, ray2(GVector2(0, 0), unitAt(0.5f)), -1,
         GVector2(0, 0)},
        {"0.01 apart: same line", IntrLine2Line2, xLine, ray2(GVector2(0, 0.01f), GVector2(1, 0)), -1,
         GVector2(0, 0)},
        {"0.02 apart: parallel", IntrLine2Line2, xLine, ray2(GVector2(0, 0.02f), GVector2(1, 0)), 0,
         GVector2(0, 0)},
        {"crossing lines", IntrLine2Line2, xLine, ray2(GVector2(2, -1), GVector2(0, 1)), 1, GVector2(2, 0)},
        {"ray crosses behind", IntrLine2Ray2, ray2(GVector2(1, 0), GVector2(1, 0)),
         ray2(GVector2(0, -1), GVector2(0, 1)), 0, GVector2(0, 0)},
        {"ray crosses at origin", IntrLine2Ray2, ray2(GVector2(0, 0), GVector2(1, 0)),
         ray2(GVector2(0, -1), GVector2(0, 1)), 1, GVector2(0, 0)},
        {"line misses segment", IntrLine2Segment2, xLine, GSegment2(GVector2(1, 1), GVector2(1, 3)), 0,
         GVector2(0, 0)},
        {"segment end touch", IntrSegment2Segment2, GSegment2(GVector2(0, 0), GVector2(2, 0)),
         GSegment2(GVector2(1, 2), GVector2(1, 0)), 1, GVector2(1, 0)},
        {"collinear apart", IntrSegment2Segment2, GSegment2(GVector2(0, 0), GVector2(1, 0)),
         GSegment2(GVector2(5, 0), GVector2(6, 0)), 2, GVector2(0, 0)},
        {"rays diverge", IntrRay2Ray2, ray2(GVector2(0, 0), GVector2(1, 1)),
         ray2(GVector2(1, 0), GVector2(1, -1)), 0, GVector2(0, 0)},
        {"rays meet", IntrRay2Ray2, ray2(GVector2(0, 0), GVector2(1, 1)),
         ray2(GVector2(2, 0), GVector2(-1, 1)), 1, GVector2(1, 1)},
    };
    for (const Case& c : cases) {
        // A fresh record per row keeps points of an earlier row from satisfying the checks.
        G2DObjIntersect record;
        EXPECT_EQ(c.fn(&c.a, &c.b, &record), c.expected) << c.name;
        // The record is optional: with a null pointer the return code has to be the same.
        EXPECT_EQ(c.fn(&c.a, &c.b, nullptr), c.expected) << c.name;
        // A result of 0 has to leave an empty record. The loop moves on here because the checks
        // below index points[0].
        if (c.expected == 0) {
            EXPECT_EQ(record.quantity, 0) << c.name;
            EXPECT_TRUE(record.points.empty()) << c.name;
            continue;
        }
        // The codes -1 and 2 also come with one stored point, so the return value and the quantity
        // are different things. For the coincident lines and the collinear segments that point is
        // (0, 0), the origin of the first object.
        ASSERT_EQ(record.quantity, 1) << c.name;
        EXPECT_NEAR(record.points[0].x, c.point.x, 1e-5f) << c.name;
        EXPECT_NEAR(record.points[0].y, c.point.y, 1e-5f) << c.name;
        // For linear pairs the carrier point has to equal the reported point exactly, not just
        // within a tolerance.
        EXPECT_TRUE(record.carrierPoints[0] == record.points[0]) << c.name;
    }
}

TEST(Intersect2, RaySegmentStoresRayParameter) {
    const GSegment2 ray = ray2(GVector2(0, 0), GVector2(3, 4));
    const GSegment2 segment(GVector2(0, 10), GVector2(10, 0));
    G2DObjIntersect record;
    // A value that no hit ahead of the ray could give, so the check below shows that the call
    // wrote the parameter.
    record.parameter = -7.0f;
    ASSERT_EQ(IntrRay2Segment2(&ray, &segment, &record), 1);
    const GVector2 hit = record.points[0];
    // The ray starts at (0, 0) with unit direction (0.6, 0.8), so its parameter equals the
    // distance of the hit from the origin. On x + y = 10 this gives 1.4 t = 10, or t of about
    // 7.143. A parameter measured along the segment would not match.
    EXPECT_NEAR(record.parameter, hit.Length(), 1e-4f);
    record.clear();
    EXPECT_EQ(record.quantity, 0);
    EXPECT_TRUE(record.points.empty() && record.carrierPoints.empty());
    EXPECT_NEAR(record.parameter, hit.Length(), 1e-4f);  // clear keeps the parameter
    const G2DObjIntersect copy = [] {
        G2DObjIntersect r;
        r.quantity = 3;
        r.points = {GVector2(1, 1), GVector2(2, 2), GVector2(3, 3)};
        r.carrierPoints = r.points;
        r.parameter = 0.5f;
        return r;
    }();
    // Copies must own their points: changing the copy's first point may not show through in the
    // source record.
    G2DObjIntersect other = copy;
    other.points[0] = GVector2(9, 9);
    EXPECT_TRUE(copy.points[0] == GVector2(1, 1));
    EXPECT_EQ(other.carrierPoints.size(), 3u);
}

TEST(Intersect2, SegmentsAgainstSampling) {
    int crossings = 0;
    for (int i = 0; i < 150; ++i) {
        const GSegment2 a(GVector2(uniform(-2, 2), uniform(-2, 2)), GVector2(uniform(-2, 2), uniform(-2, 2)));
        const GSegment2 b(GVector2(uniform(-2, 2), uniform(-2, 2)), GVector2(uniform(-2, 2), uniform(-2, 2)));
        // For unit directions DotPerp is the sine of the angle between them, so pairs within about
        // 2.9 degrees of parallel are skipped. Those could return the codes for parallel or
        // collinear segments, which the branches below don't expect.
        if (std::fabs(a.direction.DotPerp(b.direction)) < 0.05f) continue;  // keep clear of the parallel rule
        G2DObjIntersect record;
        const int found = IntrSegment2Segment2(&a, &b, &record);
        const float gap = sampledGap(a, b);
        if (found == 1) {
            ++crossings;
            // The longest possible segment is the diagonal of the 4 x 4 square, about 5.66, so
            // samples are at most 0.0283 apart. A true crossing is within half a step of a sample
            // on each segment, which bounds the gap by 0.0283. Wider ranges or fewer samples would
            // need a larger limit.
            EXPECT_LT(gap, 0.03f);
            const GVector2 p = record.points[0];
            // The point lies on both carriers.
            EXPECT_NEAR((p - a.origin).DotPerp(a.direction), 0.0f, 1e-4f);
            EXPECT_NEAR((p - b.origin).DotPerp(b.direction), 0.0f, 1e-4f);
        } else {
            EXPECT_EQ(found, 0);
            EXPECT_GT(gap, 1e-4f);
        }
    }
    // Without this the test could pass with hardly any crossing checked.
    EXPECT_GT(crossings, 10);
}

TEST(Intersect2, CircleCases) {
    const GCircle2 unit(GVector2(0, 0), 1.0f);
    G2DObjIntersect record;
    // The line lies one float step outside the circle, yet it has to count as tangent and give a
    // single point.
    const GSegment2 tangent = ray2(GVector2(-2, 1.0000001f), GVector2(1, 0));
    EXPECT_EQ(IntrLine2Circle2(&tangent, &unit, &record), 1);
    EXPECT_NEAR(record.points[0].x, 0.0f, 1e-5f);
    const GSegment2 fromInside = ray2(GVector2(0, 0), GVector2(1, 0));
    // The carrier line meets the circle at x = -1 and x = 1. Only x = 1 is ahead of the ray, so
    // points keeps one entry while carrierPoints keeps both. The record still holds the tangent
    // point from the previous call, so the sizes also show that old contents are replaced.
    EXPECT_EQ(IntrRay2Circle2(&fromInside, &unit, &record), 1);
    EXPECT_EQ(record.points.size(), 1u);
    EXPECT_EQ(record.carrierPoints.size(), 2u);
    EXPECT_TRUE(record.points[0] == GVector2(1, 0));
    // The segment stops at the center, so it enters at x = -1 and never reaches the second carrier
    // hit at x = 1.
    const GSegment2 shortSegment(GVector2(-3, 0), GVector2(0, 0));
    EXPECT_EQ(IntrSegment2Circle2(&shortSegment, &unit, &record), 1);
    EXPECT_NEAR(record.points[0].x, -1.0f, 1e-5f);
    const GSegment2 miss = ray2(GVector2(-2, 2), GVector2(1, 0));
    EXPECT_EQ(IntrLine2Circle2(&miss, &unit, &record), 0);
    EXPECT_EQ(IntrLine2Circle2(&miss, &unit, nullptr), 0);

    // Upper half circle from (1, 0) to (-1, 0): the vertical line x = 0.5 meets it once.
    const GArc2 upper(GVector2(0, 0), 1.0f, GVector2(1, 0), GVector2(-1, 0));
    const GSegment2 vertical = ray2(GVector2(0.5f, -3), GVector2(0, 1));
    // The full circle is met at y of about -0.866 and 0.866, and only the upper point is on the
    // arc. Unlike the circle functions, the arc function is expected to leave carrierPoints empty.
    EXPECT_EQ(IntrLine2Arc2(&vertical, &upper, &record), 1);
    EXPECT_GT(record.points[0].y, 0.0f);
    EXPECT_TRUE(record.carrierPoints.empty());
}

TEST(Intersect2, CircleCircleCases) {
    struct Case {
        const char* name;
        GCircle2 a, b;
        int expected;
    };
    // The expected count follows from the center distance d against the radii. Tangency is d = 2 =
    // 1 + 1 from outside and d = 1 = 2 - 1 from inside. Identical circles share infinitely many
    // points but return 0, so a caller can't tell them from circles that miss.
    const Case cases[] = {
        {"same circle", {{0, 0}, 1}, {{0, 0}, 1}, 0},    {"inside", {{0, 0}, 3}, {{0.5f, 0}, 1}, 0},
        {"apart", {{0, 0}, 1}, {{3, 0}, 1}, 0},          {"outer tangency", {{0, 0}, 1}, {{2, 0}, 1}, 1},
        {"inner tangency", {{0, 0}, 2}, {{1, 0}, 1}, 1}, {"two points", {{0, 0}, 1}, {{1, 0}, 1}, 2},
    };
    for (const Case& c : cases) {
        G2DObjIntersect record;
        ASSERT_EQ(IntrCircle2Circle2(&c.a, &c.b, &record), c.expected) << c.name;
        // Each reported point has to lie on both circles. Rows without points skip the loop.
        for (const GVector2& p : record.points) {
            EXPECT_NEAR((p - c.a.center).Length(), c.a.radius, 1e-5f) << c.name;
            EXPECT_NEAR((p - c.b.center).Length(), c.b.radius, 1e-5f) << c.name;
        }
    }
    G2DObjIntersect record;
    const GCircle2 a(GVector2(0, 0), 1), b(GVector2(2, 0), 1);
    IntrCircle2Circle2(&a, &b, &record);
    EXPECT_TRUE(record.points[0] == GVector2(1, 0));
    const GCircle2 c(GVector2(1, 0), 1);
    // Here M = (0.5, 0) and h = sqrt(0.75), so the first point is about (0.5, 0.866). Callers that
    // rely on the order of the two points depend on this.
    IntrCircle2Circle2(&a, &c, &record);
    EXPECT_GT(record.points[0].y, 0.0f);  // M - h W first, W = (U.y, -U.x) = (0, -1)
}

TEST(Intersect2, CircleCircleAgainstSampling) {
    for (int i = 0; i < 200; ++i) {
        const GCircle2 a(GVector2(uniform(-1, 1), uniform(-1, 1)), uniform(0.3f, 1.5f));
        const GCircle2 b(GVector2(uniform(-1, 1), uniform(-1, 1)), uniform(0.3f, 1.5f));
        G2DObjIntersect record;
        const int found = IntrCircle2Circle2(&a, &b, &record);
        // Sample circle a and look at the sign changes of |p - cb| - rb.
        int changes = 0;
        float previous = 0.0f;
        // The loop runs through k = 3600 to come back to the start angle, so a sign change in the
        // last 0.1 degree step is counted too.
        for (int k = 0; k <= 3600; ++k) {
            const float angle = 2.0f * kPi * k / 3600.0f;
            const GVector2 p = a.center + GVector2(std::cos(angle), std::sin(angle)) * a.radius;
            const float side = (p - b.center).Length() - b.radius;
            // The first sample has no predecessor and only sets previous. Two circles that cross
            // flip the sign twice, once going in and once coming out, so the number of changes is
            // compared directly with the number of points.
            if (k > 0 && (side > 0) != (previous > 0)) ++changes;
            previous = side;
        }
        EXPECT_EQ(found, changes) << i;
    }
}

TEST(Intersect3, LinearCases) {
    G3DObjIntersect record;
    // Perpendicular lines through (1, 2, 3), in either order.
    const GSegment3 a = ray3(GVector3(-4, 2, 3), GVector3(1, 0, 0));
    const GSegment3 b = ray3(GVector3(1, 7, 3), GVector3(0, -1, 0));
    for (auto pair : {std::make_pair(&a, &b), std::make_pair(&b, &a)}) {
        ASSERT_EQ(IntrLine3Line3(pair.first, pair.second, &record), 1);
        EXPECT_NEAR((record.points[0] - GVector3(1, 2, 3)).Length(), 0.0f, 1e-5f);
    }
    // Lines crossing behind both origins still meet.
    const GSegment3 c = ray3(GVector3(3, 2, 3), GVector3(1, 0, 0));
    const GSegment3 d = ray3(GVector3(1, 4, 3), GVector3(0, 1, 0));
    // Both crossings are at parameter -2: c starts at x = 3 and runs away from x = 1, d starts at
    // y = 4 and runs away from y = 2. Lines accept negative parameters, rays do not.
    ASSERT_EQ(IntrLine3Line3(&c, &d, &record), 1);
    EXPECT_NEAR((record.points[0] - GVector3(1, 2, 3)).Length(), 0.0f, 1e-5f);
    EXPECT_EQ(IntrRay3Ray3(&c, &d, &record), 0);

    // Skew lines 0.5 apart.
    const GSegment3 e = ray3(GVector3(0, 0, 0), GVector3(1, 0, 0));
    const GSegment3 f = ray3(GVector3(0, -1, 0.5f), GVector3(0, 1, 0));
    // The line function is expected to return 1 even though these lines never touch, so a 1 from
    // it does not prove a common point. The ray and segment functions below return 0 for the same
    // gap.
    EXPECT_EQ(IntrLine3Line3(&e, &f, &record), 1);
    EXPECT_EQ(IntrRay3Ray3(&e, &f, &record), 0);
    const GSegment3 se(GVector3(-1, 0, 0), GVector3(1, 0, 0)),
        sf(GVector3(0, -1, 0.5f), GVector3(0, 1, 0.5f));
    EXPECT_EQ(IntrSegment3Segment3(&se, &sf, &record), 0);

    // Same line and parallel.
    const GSegment3 s1(GVector3(0, 0, 0), GVector3(1, 0, 0)), s2(GVector3(3, 0, 0), GVector3(5, 0, 0));
    // Collinear segments return 2 even when they are apart, here x in [0, 1] and [3, 5]. The
    // record differs from the 2D one: the quantity is -1 and no point is stored.
    EXPECT_EQ(IntrSegment3Segment3(&s1, &s2, &record), 2);
    EXPECT_EQ(record.quantity, -1);
    EXPECT_TRUE(record.points.empty());
    const GSegment3 s3(GVector3(0, 1, 0), GVector3(1, 1, 0));
    EXPECT_EQ(IntrSegment3Segment3(&s1, &s3, &record), 0);

    // Ray crossing a segment behind its origin; and in front.
    const GSegment3 segment(GVector3(0, -1, 0), GVector3(0, 1, 0));
    const GSegment3 away = ray3(GVector3(1, 0, 0), GVector3(1, 0, 0));
    EXPECT_EQ(IntrRay3Segment3(&away, &segment, &record), 0);
    const GSegment3 towards = ray3(GVector3(1, 0, 0), GVector3(-1, 0, 0));
    ASSERT_EQ(IntrRay3Segment3(&towards, &segment, &record), 1);
    EXPECT_NEAR(record.points[0].Length(), 0.0f, 1e-5f);
    const GSegment3 yAxis = ray3(GVector3(0, -1, 0), GVector3(0, 1, 0));
    ASSERT_EQ(IntrLine3Ray3(&towards, &yAxis, &record), 1);
    EXPECT_NEAR(record.points[0].Length(), 0.0f, 1e-5f);
    // Both calls cross yAxis at the same place ahead of its origin. Only the first argument's
    // direction differs, putting the crossing at parameter 1 for towards and -1 for away, so the
    // first argument is the one limited to its forward side.
    EXPECT_EQ(IntrLine3Ray3(&away, &yAxis, &record), 0);
    ASSERT_EQ(IntrLine3Segment3(&e, &segment, &record), 1);
}

TEST(Intersect3, SegmentsAgainstSampling) {
    int found = 0;
    for (int i = 0; i < 120; ++i) {
        // Coplanar segments in z = 0.3 so that crossings actually occur.
        const GSegment3 a(GVector3(uniform(-2, 2), uniform(-2, 2), 0.3f),
                          GVector3(uniform(-2, 2), uniform(-2, 2), 0.3f));
        const GSegment3 b(GVector3(uniform(-2, 2), uniform(-2, 2), 0.3f),
                          GVector3(uniform(-2, 2), uniform(-2, 2), 0.3f));
        // The cross product of unit directions has the sine of their angle as its length, so this
        // skips the same near-parallel pairs as the 2D test.
        if (a.direction.Cross(b.direction).Length() < 0.05f) continue;
        G3DObjIntersect record;
        const int result = IntrSegment3Segment3(&a, &b, &record);
        float gap = 1e30f;
        for (int s = 0; s <= 200; ++s)
            for (int t = 0; t <= 200; ++t)
                gap = std::min(gap, ((a.origin + a.direction * (a.length * s / 200.0f)) -
                                     (b.origin + b.direction * (b.length * t / 200.0f)))
                                        .Length());
        if (result == 1) {
            ++found;
            EXPECT_LT(gap, 0.03f);
        } else {
            EXPECT_GT(gap, 1e-3f);
        }
    }
    EXPECT_GT(found, 5);
}

TEST(Intersect3, CircleCases) {
    GCircle3 circle;
    circle.setValue(GVector3(0, 0, 0), GVector3(2, 0, 0), GVector3(0, 0, 1));
    G3DObjIntersect record;
    const GSegment3 axis = ray3(GVector3(0, 0, -5), GVector3(0, 0, 1));
    // The line runs along the circle's normal. The expected hits, z = -2 and z = 2, are the points
    // of the line at distance 2 from the center, and they are not in the circle's plane z = 0.
    ASSERT_EQ(IntrLine3Circle3(&axis, &circle, &record), 2);
    EXPECT_NEAR(record.points[0].z, -2.0f, 1e-5f);
    EXPECT_NEAR(record.points[1].z, 2.0f, 1e-5f);

    // A marker value that shows whether the next call writes to the record.
    record.quantity = 42;
    const GSegment3 slanted(GVector3(-3, 0, -1), GVector3(3, 0, 1));
    // Unlike the line function above, the segment function returns 0 for a segment that leaves the
    // circle's plane, even though this one passes through the center.
    EXPECT_EQ(IntrSegment3Circle3(&slanted, &circle, &record), 0);
    EXPECT_EQ(record.quantity, 42);  // left as it was
    const GSegment3 inPlane(GVector3(-3, 0, 0), GVector3(1, 0, 0));
    // The carrier meets the circle at x = -2 and x = 2, but the segment ends at x = 1 and keeps
    // only the first.
    EXPECT_EQ(IntrSegment3Circle3(&inPlane, &circle, &record), 1);
    EXPECT_EQ(record.carrierPoints.size(), 2u);
    const GSegment3 fromCenter = ray3(GVector3(0, 0, 0), GVector3(0, 1, 0));
    EXPECT_EQ(IntrRay3Circle3(&fromCenter, &circle, &record), 1);

    GCircle3 flipped, tilted, apart;
    flipped.setValue(GVector3(3, 0, 0), GVector3(5, 0, 0), GVector3(0, 0, -1));
    // Opposite normals still describe the same plane, so the circles are intersected. With centers
    // 3 apart and both radii 2, the points are about (1.5, 1.323, 0) and (1.5, -1.323, 0).
    ASSERT_EQ(IntrCircle3Circle3(&circle, &flipped, &record), 2);
    for (const GVector3& p : record.points) {
        EXPECT_NEAR(p.Length(), 2.0f, 1e-5f);
        EXPECT_NEAR((p - GVector3(3, 0, 0)).Length(), 2.0f, 1e-5f);
    }
    EXPECT_GT(record.points[0].y, record.points[1].y);  // M - h (U x N0) first: U x N0 = (0, -3, 0)
    tilted.setValue(GVector3(1, 0, 0), GVector3(1, 2, 0), GVector3(1, 0, 0));
    record.quantity = 7;
    // Two kinds of 0 can be told apart by the record: circles in different planes leave it
    // untouched, while coplanar circles that miss, as in the next case, reset the quantity to 0.
    EXPECT_EQ(IntrCircle3Circle3(&circle, &tilted, &record), 0);
    EXPECT_EQ(record.quantity, 7);
    apart.setValue(GVector3(10, 0, 0), GVector3(11, 0, 0), GVector3(0, 0, 1));
    EXPECT_EQ(IntrCircle3Circle3(&circle, &apart, &record), 0);
    EXPECT_EQ(record.quantity, 0);
}

TEST(Intersect3, TrianglePlaneTests) {
    const GVector3 a(0, 0, 0), b(1, 0, 0), c(0, 1, 0);
    GVector3 point;
    float t = -1, u = -1, v = -1;
    // The direction comes first and the origin second. From z = 2 straight down the plane is
    // reached at t = 2, and the hit is a + u (b - a) + v (c - a) with u = v = 0.25.
    ASSERT_TRUE(IntersectTriangle(GVector3(0, 0, -1), GVector3(0.25f, 0.25f, 2), a, b, c, point, t, u, v));
    EXPECT_FLOAT_EQ(t, 2.0f);
    EXPECT_FLOAT_EQ(u, 0.25f);
    EXPECT_FLOAT_EQ(v, 0.25f);
    EXPECT_TRUE(point == GVector3(0.25f, 0.25f, 0));
    // On an edge (u = 0) it hits; behind the origin too (the carrier line is tested).
    EXPECT_TRUE(IntersectTriangle(GVector3(0, 0, 1), GVector3(0, 0.5f, 2), a, b, c, point, t, u, v));
    EXPECT_FLOAT_EQ(t, -2.0f);
    float untouched = 123.0f;
    GVector3 keep(9, 9, 9);
    // A direction parallel to the triangle's plane is a miss, and t must keep its old value on a
    // miss.
    EXPECT_FALSE(IntersectTriangle(GVector3(1, 0, 0), GVector3(0, 0, 1), a, b, c, keep, untouched, u, v));
    EXPECT_EQ(untouched, 123.0f);
    EXPECT_FALSE(IntersectTriangle(GVector3(0, 0, 1), GVector3(2, 2, 0), a, b, c, keep, untouched, u, v));

    // The plane is given as N . X + D = 0, here z - 3 = 0. Starting at z = 1 and moving along +z
    // gives t = (3 - 1) / 1 = 2.
    ASSERT_TRUE(IntersectPlane(GVector3(0, 0, 1), GVector3(1, 1, 1), GVector3(0, 0, 1), -3.0f, point, t));
    EXPECT_FLOAT_EQ(t, 2.0f);
    EXPECT_TRUE(point == GVector3(1, 1, 3));
    EXPECT_FALSE(
        IntersectPlane(GVector3(1, 0, 0), GVector3(1, 1, 1), GVector3(0, 0, 1), -3.0f, keep, untouched));
    EXPECT_EQ(untouched, 123.0f);

    struct Case {
        GVector3 p0, p1, p2;
        bool touches;
    };
    // The plane is z = 0, so each vertex's z is its signed distance. All above or all below means
    // no contact, and mixed signs mean contact. A vertex at 1e-8 counts as on the plane, so the
    // third row touches although no vertex is below.
    const Case planeCases[] = {
        {{0, 0, 1}, {1, 0, 2}, {0, 1, 3}, false},
        {{0, 0, -1}, {1, 0, 2}, {0, 1, 3}, true},
        {{0, 0, 1e-8f}, {1, 0, 2}, {0, 1, 3}, true},
        {{0, 0, -1}, {1, 0, -2}, {0, 1, -3}, false},
    };
    for (const Case& pc : planeCases)
        EXPECT_EQ(IntersectLinePlane(pc.p0, pc.p1, pc.p2, GVector3(0, 0, 1), GVector3(5, 5, 0)), pc.touches);
}
