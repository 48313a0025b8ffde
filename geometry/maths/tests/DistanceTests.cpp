// Distance functions and point tests: documented cases and random cases checked against dense
// sampling of the objects.

#include <numerant/Distance.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>
#include <set>

namespace {

// A full turn built from this value falls about 3e-7 short of 2 pi, far less than the step between
// samples in the tests below.
constexpr float kPi = 3.1415925f;

// The tests share this one engine with its fixed seed. The numbers a test draws therefore depend
// on the draws made before it, so adding a draw or running a test alone changes its random cases.
std::mt19937& rng() {
    static std::mt19937 engine(2024);
    return engine;
}

float uniform(float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng());
}

GVector2 randomPoint2(float range = 3.0f) {
    return GVector2(uniform(-range, range), uniform(-range, range));
}
GVector3 randomPoint3(float range = 3.0f) {
    return GVector3(uniform(-range, range), uniform(-range, range), uniform(-range, range));
}

// The direction may have any non-zero length because it is normalized here. The sampling code
// relies on unit directions, where a parameter is a plain distance.
GSegment2 line2(GVector2 origin, GVector2 direction) {
    GSegment2 s;
    s.origin = origin;
    direction.Normalize();
    s.direction = direction;
    s.length = 1.0f;
    return s;
}

// Length is set apart from the direction, so a test can tell whether a recorded parameter is a
// distance or a multiple of the length.
GSegment3 line3(GVector3 origin, GVector3 direction, float length = 1.0f) {
    GSegment3 s;
    s.origin = origin;
    direction.Normalize();
    s.direction = direction;
    s.length = length;
    return s;
}

enum Kind { Line, Ray, Segment };

// Sample parameters of a component (lines and rays truncated far beyond the test region).
float parameterAt(Kind kind, float length, int i, int n) {
    // Callers let i run from 0 to n inclusive, so both ends are sampled. With n = 300 a line steps
    // by 0.2 over -30 to 30, a ray by 0.1 from 0 to 30, and a segment covers exactly its length.
    const float u = float(i) / n;
    switch (kind) {
        case Line:
            return -30.0f + 60.0f * u;
        case Ray:
            return 30.0f * u;
        case Segment:
            return length * u;
    }
    // Reached only for a value outside the three enumerators, since each case returns.
    return 0.0f;
}

}  // namespace

TEST(Distance, PointToSegmentDocumented) {
    GSegment2 segment;
    segment.origin = GVector2(0, 0);
    segment.direction = GVector2(1, 0);
    segment.length = 2.0f;
    GObj2DInPoint record;
    // The segment ends at (2, 0). The point projects to distance 3 along it, so the nearest point
    // is clamped to that end and the distance is sqrt(1 + 16). The parameter keeps the unclamped
    // projection in units of the length: 3 / 2 = 1.5.
    EXPECT_FLOAT_EQ(DistPoint2Segment2(GVector2(3, 4), segment, &record), std::sqrt(17.0f));
    EXPECT_TRUE(record.point == GVector2(2, 0));
    EXPECT_FLOAT_EQ(record.parameter, 1.5f);
    EXPECT_TRUE(record.origin == GVector2(0, 0));
    // The projection lies 3 behind the origin, so the ray answers with the distance to the origin,
    // sqrt(9 + 16) = 5. The unbounded line below takes the foot (-3, 0) instead, at distance 4.
    EXPECT_FLOAT_EQ(DistPoint2Ray2(GVector2(-3, 4), segment, &record), 5.0f);
    EXPECT_FLOAT_EQ(record.parameter, -1.5f);  // not clamped
    EXPECT_FLOAT_EQ(DistPoint2Line2(GVector2(-3, 4), segment, &record), 4.0f);
    EXPECT_TRUE(record.point == GVector2(-3, 0));
}

TEST(Distance, PointToLinear3) {
    const GSegment3 line = line3(GVector3(1, 0, 0), GVector3(0, 1, 0), 2.0f);
    GObjInPoint record;
    // The foot is (1, -2, 0), and the offset (3, 0, 4) has length 5. The recorded direction is the
    // unit vector from the foot to the point, (0.6, 0, 0.8). The parameter is -2 although the
    // length is 2, so here it is the distance along the line and not a fraction of the length.
    EXPECT_FLOAT_EQ(DistPoint3Straight3(GVector3(4, -2, 4), line, &record), 5.0f);
    EXPECT_FLOAT_EQ(record.parameter, -2.0f);
    EXPECT_TRUE(record.point == GVector3(1, -2, 0));
    EXPECT_NEAR(record.direction.x, 0.6f, 1e-6f);
    EXPECT_NEAR(record.direction.z, 0.8f, 1e-6f);
    // The foot lies behind the origin, so the ray falls back to (1, 0, 0) and the offset becomes
    // (3, -2, 4), giving sqrt(9 + 4 + 16). Unlike DistPoint2Ray2, this function records the
    // clamped parameter, 0.
    EXPECT_FLOAT_EQ(DistPoint3Ray3(GVector3(4, -2, 4), line, &record), std::sqrt(29.0f));
    EXPECT_EQ(record.parameter, 0.0f);
    EXPECT_TRUE(record.point == GVector3(1, 0, 0));
}

TEST(Distance, BreakLine) {
    const GVector2 pts[3] = {GVector2(0, 0), GVector2(4, 0), GVector2(4, 4)};
    const GBreakLine2 elbow(pts, 3);
    GObj2DInPoint record;
    // The second piece, from (4, 0) to (4, 4), is the nearer one. Origin and parameter refer to
    // that piece and not to the whole polyline: 3 / 4 = 0.75.
    EXPECT_FLOAT_EQ(DistPoint2BreakLine2(GVector2(5, 3), elbow, &record), 1.0f);
    EXPECT_TRUE(record.point == GVector2(4, 3));
    EXPECT_TRUE(record.origin == GVector2(4, 0));
    EXPECT_FLOAT_EQ(record.parameter, 0.75f);
    const GBreakLine2 single(pts, 1);
    // One point makes no segment, so the function returns -1 and must leave the record untouched.
    // The 9 set here would reveal a write.
    record.parameter = 9.0f;
    EXPECT_EQ(DistPoint2BreakLine2(GVector2(5, 3), single, &record), -1.0f);
    EXPECT_EQ(record.parameter, 9.0f);
}

TEST(Distance, TriangleAgainstSampling) {
    for (int i = 0; i < 300; ++i) {
        const GVector2 tri[3] = {randomPoint2(), randomPoint2(), randomPoint2()};
        const GVector2 q = randomPoint2(4.0f);
        // This product is twice the signed area, so slivers are skipped whichever way the corners
        // turn, and both windings stay in the test.
        if (std::fabs((tri[1] - tri[0]).DotPerp(tri[2] - tri[0])) < 0.1f) continue;
        // The reference is built from two other functions: zero when the point test says inside,
        // else the least distance to the three edges. A fault in either would show up here too.
        float best = PointinTriangle2(tri[0], tri[1], tri[2], q) ? 0.0f : 1e30f;
        for (int e = 0; e < 3; ++e) {
            const GSegment2 edge(tri[e], tri[(e + 1) % 3]);
            best = std::min(best, DistPoint2Segment2(q, edge));
        }
        // Inside, the squared distance cancels to a few float ulps of c before its square root.
        EXPECT_NEAR(DistPoint2Triangle2(q, tri), best, 2e-3f) << i;
    }
}

TEST(Distance, RectangleCases) {
    // Extents are half sizes, so the rectangle spans x from -1 to 3 and y from 0 to 2. The point
    // (6, 5) is then nearest to the corner (3, 2), at sqrt(9 + 9).
    const GRectangle2 rect(GVector2(1, 1), GVector2(1, 0), GVector2(0, 1), 2.0f, 1.0f);
    GVector2 nearest;
    EXPECT_EQ(DistPoint2Rectangle2(GVector2(2, 1.5f), rect, &nearest), 0.0f);
    EXPECT_TRUE(nearest == GVector2(2, 1.5f));
    EXPECT_FLOAT_EQ(DistPoint2Rectangle2(GVector2(6, 5), rect, &nearest), std::sqrt(18.0f));
    EXPECT_TRUE(nearest == GVector2(3, 2));
}

TEST(Distance, EllipseCasesAndSampling) {
    GVector2 nearest;
    const GEllipse2 circle(GVector2(0, 0), GVector2(1, 0), GVector2(0, 1), 2.0f, 2.0f);
    // Every point of the circle is equally near its centre, so only the distance is checked.
    EXPECT_FLOAT_EQ(DistPoint2Ellipse2(GVector2(0, 0), circle, &nearest), 2.0f);
    const GEllipse2 wide(GVector2(0, 0), GVector2(1, 0), GVector2(0, 1), 3.0f, 1.0f);
    // On the major axis near the centre: the nearest point is off the axis (x = a^2 u / (a^2 - b^2)).
    const float d = DistPoint2Ellipse2(GVector2(0.5f, 0), wide, &nearest);
    EXPECT_NEAR(nearest.x, 9.0f * 0.5f / 8.0f, 1e-5f);
    // Points above and below the major axis tie by symmetry, so the sign of y is left open.
    EXPECT_GT(std::fabs(nearest.y), 0.1f);
    EXPECT_LT(d, 1.0f);
    for (int i = 0; i < 200; ++i) {
        const float angle = uniform(0, kPi);
        const GEllipse2 e(randomPoint2(1.0f), GVector2(std::cos(angle), std::sin(angle)),
                          GVector2(-std::sin(angle), std::cos(angle)), uniform(0.5f, 3.0f),
                          uniform(0.5f, 3.0f));
        const GVector2 q = randomPoint2(4.0f);
        float best = 1e30f;
        // Half-axes reach at most 3, so neighbouring samples are under 0.001 apart and the sampled
        // minimum stays well within the 2e-3 tolerance.
        for (int k = 0; k < 20000; ++k) {
            const float t = 2.0f * kPi * k / 20000.0f;
            const GVector2 p =
                e.center + e.axis[0] * (e.extent[0] * std::cos(t)) + e.axis[1] * (e.extent[1] * std::sin(t));
            best = std::min(best, (p - q).Length());
        }
        const float ours = DistPoint2Ellipse2(q, e, &nearest);
        EXPECT_NEAR(ours, best, 2e-3f) << i;
        EXPECT_NEAR((nearest - q).Length(), ours, 1e-3f) << i;
    }
}

TEST(Distance, QuadraticCurve) {
    // The coefficients run constant, x, y, x squared, xy, y squared, so this reads -1 + x^2 + y^2
    // = 0.
    const GQuadratic2 unitCircle(-1, 0, 0, 1, 0, 1);
    GVector2 nearest;
    EXPECT_NEAR(DistPoint2Quadratic2(GVector2(2, 0), unitCircle, &nearest), 1.0f, 1e-4f);
    EXPECT_NEAR(nearest.x, 1.0f, 1e-4f);
    EXPECT_NEAR(nearest.y, 0.0f, 1e-4f);
    // Hyperbola x y = 1 sampled densely.
    const GQuadratic2 hyperbola(-1, 0, 0, 0, 1, 0);
    // The queries have positive coordinates, so the branch with negative x is farther away and
    // need not be sampled. (2, 2) is the centre of curvature at (1, 1): the squared distance is 2
    // at x = 1 and still about 2.0001 at x = 1.1. The position of the nearest point is thus poorly
    // determined, and the check below asks only that it lies on the curve.
    for (const GVector2& q : {GVector2(0.5f, 0.5f), GVector2(2, 2), GVector2(3, 0.2f)}) {
        float best = 1e30f;
        for (int k = 1; k < 40000; ++k) {
            const float x = 0.01f + 10.0f * k / 40000.0f;
            best = std::min(best, (GVector2(x, 1.0f / x) - q).Length());
        }
        EXPECT_NEAR(DistPoint2Quadratic2(q, hyperbola, &nearest), best, 2e-3f);
        EXPECT_NEAR(nearest.x * nearest.y, 1.0f, 1e-2f);
    }
    // The centre of the circle: every multiplier root makes the candidate 0/0; no answer instead of a
    // huge distance.
    EXPECT_EQ(DistPoint2Quadratic2(GVector2(0, 0), unitCircle, &nearest), -1.0f);
}

TEST(Distance, LinearComponentsAgainstSampling) {
    using Fn = float (*)(const GSegment2&, const GSegment2&);
    struct Pair {
        const char* name;
        Fn fn;
        Kind a, b;
    };
    const Pair pairs[] = {
        {"line-line", DistLine2Line2, Line, Line},
        {"line-ray", DistLine2Ray2, Line, Ray},
        {"line-segment", DistLine2Segment2, Line, Segment},
        {"ray-ray", DistRay2Ray2, Ray, Ray},
        {"ray-segment", DistRay2Segment2, Ray, Segment},
        {"segment-segment", DistSegment2Segment2, Segment, Segment},
    };
    for (const Pair& pair : pairs) {
        for (int i = 0; i < 40; ++i) {
            const GSegment2 a(randomPoint2(), randomPoint2()), b(randomPoint2(), randomPoint2());
            // Nearly parallel unbounded components may meet beyond the sampled window.
            if (std::fabs(a.direction.DotPerp(b.direction)) < 0.3f) continue;
            float best = 1e30f;
            for (int s = 0; s <= 300; ++s)
                for (int t = 0; t <= 300; ++t) {
                    const GVector2 p = a.origin + a.direction * parameterAt(pair.a, a.length, s, 300);
                    const GVector2 q = b.origin + b.direction * parameterAt(pair.b, b.length, t, 300);
                    best = std::min(best, (p - q).Length());
                }
            const float ours = pair.fn(a, b);
            // Float cancellation near contact costs about 1e-3; sample steps of 0.2 along lines and
            // 0.1 along rays leave the sampled minimum up to about 0.15 above the true one.
            EXPECT_LE(ours, best + 1e-3f) << pair.name;
            EXPECT_NEAR(ours, best, 0.15f) << pair.name;
        }
    }
    // Parallel segments that do not overlap: the gap between their nearest ends.
    const GSegment2 a(GVector2(0, 0), GVector2(1, 0)), b(GVector2(5, 1), GVector2(2, 1));
    EXPECT_NEAR(DistSegment2Segment2(a, b), std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(DistLine2Line2(line2(GVector2(0, 0), GVector2(1, 0)), line2(GVector2(0, 3), GVector2(-1, 0))),
                3.0f, 1e-5f);
}

TEST(Distance, Linear3AgainstSampling) {
    using Fn = float (*)(const GSegment3&, const GSegment3&, GObjInPoint*);
    struct Pair {
        const char* name;
        Fn fn;
        Kind a;
    };
    // The second component is a ray in each row, so only the kind of the first one is stored.
    const Pair pairs[] = {{"segment-ray", DistSegment3Ray3, Segment},
                          {"ray-ray", DistRay3Ray3, Ray},
                          {"line-ray", DistStraight3Ray3, Line}};
    for (const Pair& pair : pairs) {
        for (int i = 0; i < 30; ++i) {
            const GSegment3 a(randomPoint3(), randomPoint3()), b(randomPoint3(), randomPoint3());
            float best = 1e30f;
            for (int s = 0; s <= 300; ++s)
                for (int t = 0; t <= 300; ++t) {
                    const GVector3 p = a.origin + a.direction * parameterAt(pair.a, a.length, s, 300);
                    const GVector3 q = b.origin + b.direction * parameterAt(Ray, b.length, t, 300);
                    best = std::min(best, (p - q).Length());
                }
            GObjInPoint record;
            const float ours = pair.fn(a, b, &record);
            // No sampled pair comes nearer, and the answer is attained: its point lies on the first
            // component at a distance of exactly the answer from the ray. (The samples cover only part of
            // a line or ray, so for nearly parallel pairs their minimum can lie far above the true one.)
            EXPECT_LE(ours, best + 1e-3f) << pair.name;
            EXPECT_TRUE(record.origin == a.origin);
            // The parameter counts multiples of a.length here: 0.75 on a length of 2 means 1.5
            // along the direction. DistPoint3Straight3 records the distance itself.
            EXPECT_NEAR((record.point - (a.origin + a.direction * (record.parameter * a.length))).Length(),
                        0.0f, 1e-4f);
            EXPECT_NEAR(DistPoint3Ray3(record.point, b), ours, 1e-3f) << pair.name;
        }
    }
}

TEST(Distance, CircleToLineSquared) {
    GCircle3 unit;
    unit.setValue(GVector3(0, 0, 0), GVector3(1, 0, 0), GVector3(0, 0, 1));
    const GSegment3 line = line3(GVector3(0, -5, 2), GVector3(0, 1, 0));
    GObjInPoint record;
    // The result is a squared distance: the line passes 2 above the circle's plane, hence 4.
    EXPECT_NEAR(DistCircle3Ray3(unit, line, &record), 4.0f, 1e-4f);
    EXPECT_NEAR(record.point.y, -1.0f, 1e-4f);  // the root met first wins the tie with (0, 1, 0)
    EXPECT_NEAR(record.point.x, 0.0f, 1e-4f);
    for (int i = 0; i < 100; ++i) {
        GCircle3 c;
        GVector3 normal = randomPoint3();
        normal.Normalize();
        // The cross product is perpendicular to the normal, so center + inPlane lies in the
        // circle's plane and its length becomes the radius.
        GVector3 inPlane = randomPoint3().Cross(normal);
        const GVector3 center = randomPoint3(1.0f);
        c.setValue(center, center + inPlane, normal);
        // Sampling needs a second axis in the plane. The sign of V does not matter to it, as it
        // only reverses the direction in which the circle is walked.
        c.V = c.U.Cross(c.N);
        const GSegment3 l = line3(randomPoint3(), randomPoint3());
        float best = 1e30f;
        for (int k = 0; k < 720; ++k) {
            const float t = 2.0f * kPi * k / 720.0f;
            const GVector3 p = c.center + c.U * (c.radius * std::cos(t)) + c.V * (c.radius * std::sin(t));
            GObjInPoint foot;
            // The reference measures to the whole line, so points behind the origin of l count as
            // well.
            best = std::min(best, DistPoint3Straight3(p, l, &foot));
        }
        const float ours = DistCircle3Ray3(c, l, &record);
        if (ours == FLT_MAX) continue;
        // The root turns the squared answer into a distance. Samples lie about 0.0087 radii apart,
        // much coarser than for the ellipse, so the tolerance is wider.
        EXPECT_NEAR(std::sqrt(ours), best, 2e-2f) << i;
    }
}

TEST(Distance, PointInTriangle) {
    const GVector2 a(0, 0), b(2, 0), c(0, 2);
    struct Case {
        GVector2 p;
        bool inside;
    };
    // Edges and corners count as inside: (1, 1) lies on the slanted edge x + y = 2, while (1.1, 1)
    // is just past it.
    for (const Case& k : {Case{{0.5f, 0.5f}, true}, Case{{1, 1}, true}, Case{{0, 0}, true},
                          Case{{1, 0}, true}, Case{{1.1f, 1}, false}, Case{{-0.1f, 0.5f}, false}}) {
        EXPECT_EQ(PointinTriangle2(a, b, c, k.p), k.inside) << k.p.x << "," << k.p.y;
        // The query floats 5 above the triangle's plane and the answers stay the same, so the 3D
        // test ignores the height over the plane.
        EXPECT_EQ(PointinTriangle3(GVector3(0, 0, 0), GVector3(2, 0, 0), GVector3(0, 2, 0),
                                   GVector3(k.p.x, k.p.y, 5)),
                  k.inside ? 1 : 0);
    }
    // The query equals a corner, yet a triangle without area contains nothing.
    EXPECT_FALSE(PointinTriangle2(a, GVector2(1, 1), GVector2(2, 2), GVector2(1, 1)));  // collinear
}

TEST(Distance, RandomHelper) {
    int seed = 17;
    // A range of one value has only one answer, whatever the seed.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(mrab1(3, 3, &seed), 3);
    int zero = 0;
    // A zero seed would stay zero under multiplication. The call answers low and leaves the seed
    // as it was.
    EXPECT_EQ(mrab1(5, 9, &zero), 5);
    EXPECT_EQ(zero, 0);
    // The documented generator: seed = 5 seed mod 4m, candidate low + seed / 4.
    int s = 1;
    EXPECT_EQ(mrab1(0, 7, &s), 1);  // m = 8: 5 mod 32 = 5 -> 5 / 4 = 1
    EXPECT_EQ(s, 5);
    // The seed carries the state between calls: 5 * 5 = 25, 25 mod 32 = 25, and 25 / 4 = 6.
    EXPECT_EQ(mrab1(0, 7, &s), 6);  // 25 -> 6
    EXPECT_EQ(s, 25);
    // Values stay in range for negative, huge and cycling seeds, and ranges spanning all ints.
    std::set<int> seen;
    for (int start : {-5, -2147483647, 2147483647, 4, 6, 12}) {
        // The state lives across all 50 draws from one start, so a seed that falls into a cycle is
        // followed round it.
        int state = start;
        for (int i = 0; i < 50; ++i) {
            const int value = mrab1(0, 2, &state);
            EXPECT_GE(value, 0);
            EXPECT_LE(value, 2);
            seen.insert(value);
        }
    }
    // Values are pooled over the six starts, so no single seed has to produce 0, 1 and 2 by
    // itself.
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(mrab1(5, 1, &s), 5);  // empty range: low, and no endless search
}
