// Geometric primitives and the axis-aligned box queries.

#include <numerant/Primitives.h>

#include <gtest/gtest.h>

#include <cmath>

TEST(Primitives, SegmentFromPoints) {
    const GSegment2 s(GVector2(1, 1), GVector2(4, 5));
    EXPECT_TRUE(s.origin == GVector2(1, 1));
    // The difference (3, 4) has length 5, so the direction is stored as the unit vector (3/5, 4/5)
    // and the length is kept apart from it.
    EXPECT_FLOAT_EQ(s.direction.x, 0.6f);
    EXPECT_FLOAT_EQ(s.direction.y, 0.8f);
    EXPECT_FLOAT_EQ(s.length, 5.0f);
    GSegment3 degenerate;
    degenerate.setValue(GVector3(1, 2, 3), GVector3(1, 2, 3));
    // Coincident end points have no direction. The result must be exactly zero in both fields
    // rather than the NaN that 0/0 would give.
    EXPECT_EQ(degenerate.length, 0.0f);
    EXPECT_TRUE(degenerate.direction == GVector3::ZERO);
}

TEST(Primitives, Circle3KeepsNormal) {
    GCircle3 c;
    c.setValue(GVector3(0, 0, 0), GVector3(2, 0, 0), GVector3(0, 0, 3));
    // The normal is stored as passed in, with length 3. U is the unit vector from centre to point,
    // and V equals U x N, (1, 0, 0) x (0, 0, 3) = (0, -3, 0), so V carries the length of N.
    EXPECT_TRUE(c.N == GVector3(0, 0, 3));
    EXPECT_FLOAT_EQ(c.radius, 2.0f);
    EXPECT_TRUE(c.U == GVector3(1, 0, 0));
    EXPECT_TRUE(c.V == GVector3(0, -3, 0));
}

TEST(Primitives, ArcContains) {
    const GArc2 arc(GVector2(0, 0), 1.0f, GVector2(1, 0), GVector2(0, 1));
    // The arc runs counterclockwise from (1, 0) to (0, 1), and this point sits at 45 degrees, in
    // the middle of it. The point (-1, 0) is on the same circle but past the end.
    EXPECT_TRUE(arc.Contains(GVector2(0.7071f, 0.7071f)));
    EXPECT_FALSE(arc.Contains(GVector2(-1, 0)));
    const GVector2 pts[3] = {GVector2(0, 0), GVector2(1, 0), GVector2(1, 1)};
    const GBreakLine2 line(pts, 3);
    GBreakLine2 copy = line;
    EXPECT_EQ(copy.points.size(), 3u);
    EXPECT_TRUE(copy.points[2] == GVector2(1, 1));
}

TEST(Primitives, QuadraticCoefficients) {
    GQuadratic2 q;
    q.Set(1, 1, 5.0f);
    EXPECT_EQ(q.XY(), 5.0f);
    EXPECT_EQ(q[4], 5.0f);
    // Exponents (2, 1) have total degree 3, which a quadratic has no slot for, so the write must
    // be dropped. The loop then shows that slot 4 still holds 5 and its neighbours stay at zero.
    q.Set(2, 1, 9.0f);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(q[i], i == 4 ? 5.0f : 0.0f);
    // Reads outside the valid exponents, whether the degree is too high or an exponent is
    // negative, give 0 instead of indexing out of range.
    EXPECT_EQ(q.Get(0, 3), 0.0f);
    EXPECT_EQ(q.Get(-1, 1), 0.0f);
    struct Case {
        int x, y, index;
    };
    // Slots are ordered by total degree and, within one degree, by rising power of y: 1, x, y,
    // x^2, xy, y^2. The constructor used for the circle below takes its arguments in the same
    // order.
    for (const Case& c :
         {Case{0, 0, 0}, Case{1, 0, 1}, Case{0, 1, 2}, Case{2, 0, 3}, Case{1, 1, 4}, Case{0, 2, 5}}) {
        GQuadratic2 p;
        p.Set(c.x, c.y, 1.0f);
        EXPECT_EQ(p[c.index], 1.0f);
    }
}

TEST(Primitives, QuadraticTransformsMoveTheCurve) {
    // The unit circle x^2 + y^2 - 1.
    const GQuadratic2 circle(-1, 0, 0, 1, 0, 1);
    EXPECT_FLOAT_EQ(circle(1.0f, 0.0f), 0.0f);
    // Translate moves the curve and not the coordinate frame: the centre goes to (3, 4), so (4, 4)
    // and (3, 5), each one unit away from it, must evaluate to zero.
    const GQuadratic2 moved = circle.Translate(GVector2(3, 4));
    EXPECT_NEAR(moved(4.0f, 4.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(moved(GVector2(3, 5)), 0.0f, 1e-5f);
    // Scaling stretches the curve to semi-axes 2 and 3, so the coefficients are divided by the
    // squared factors: at (2, 0) the value is 4/4 - 1 = 0.
    const GQuadratic2 scaled = circle.Scale(GVector2(2, 3));
    EXPECT_NEAR(scaled(2.0f, 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(scaled(0.0f, 3.0f), 0.0f, 1e-6f);
    // An ellipse x^2/4 + y^2 - 1 rotated by a quarter turn: Q'(R p) = Q(p) for the rotation built from
    // the matrix's first row (cs, sn).
    const GQuadratic2 ellipse(-1, 0, 0, 0.25f, 0, 1);
    const GMatrix2X2 rotation(0.5f * 3.1415925f);
    const GQuadratic2 turned = ellipse.Rotate(rotation);
    // These points all lie on the ellipse, for example 1.44/4 + 0.64 - 1 = 0, so their images must
    // lie on the turned curve.
    for (const GVector2& p : {GVector2(2, 0), GVector2(0, 1), GVector2(1.2f, 0.8f)}) {
        const GVector2 image(rotation[0][0] * p.x - rotation[0][1] * p.y,
                             rotation[0][1] * p.x + rotation[0][0] * p.y);
        EXPECT_NEAR(turned(image), ellipse(p), 1e-5f);
    }
}

TEST(Box, EmptyAddCornersContains) {
    GAABB3 box;
    box.empty();
    EXPECT_TRUE(box.isEmpty());
    // The minimum of an empty box starts at 1e37, so the first point of ordinary size replaces it.
    // After one point min and max coincide, and the box counts as non-empty although it has no
    // volume.
    EXPECT_EQ(box.min.x, 1e37f);
    box.add(GVector3(1, 2, 3));
    EXPECT_FALSE(box.isEmpty());
    EXPECT_TRUE(box.min == box.max);
    box.add(GVector3(-1, 5, 0));
    EXPECT_TRUE(box.corner(0) == box.min);
    EXPECT_TRUE(box.corner(7) == box.max);
    // The corner index is a bit mask: bit 0 picks max x, bit 1 max y and bit 2 max z. With bounds
    // (-1, 2, 0) to (1, 5, 3), index 5 = 101 in binary gives (1, 2, 3).
    EXPECT_TRUE(box.corner(5) == GVector3(1, 2, 3));
    // Bounds are inclusive: this point is itself a corner of the box.
    EXPECT_TRUE(box.contains(GVector3(1, 5, 0)));
    EXPECT_FALSE(box.contains(GVector3(1.1f, 5, 0)));
    EXPECT_TRUE(box.center() == GVector3(0, 3.5f, 1.5f));
    EXPECT_EQ(box.ySize(), 3.0f);
    GAABB3 other;
    other.empty();
    other.add(GVector3(10, 10, 10));
    box.add(other);
    EXPECT_TRUE(box.max == GVector3(10, 10, 10));
    GAABB3 nan = box;
    nan.min.x = NAN;
    // Ordered comparisons with NaN are false, so a plain min > max test would call this box
    // non-empty. The emptiness check has to be phrased so that NaN counts as empty.
    EXPECT_TRUE(nan.isEmpty());
    const GAABB3 before = box;
    box.setToTransformBox(other, GMatrix4X4(false));
    EXPECT_TRUE(box.min == before.min && box.max == before.max);
}

TEST(Box, SpherePlaneQueries) {
    GAABB3 box;
    box.empty();
    box.add(GVector3(0, 0, 0));
    box.add(GVector3(1, 1, 1));
    // Each coordinate is clamped to the box on its own: 2 becomes 1, 0.5 stays and -1 becomes 0.
    EXPECT_TRUE(box.closeestPointTo(GVector3(2, 0.5f, -1)) == GVector3(1, 0.5f, 0));
    EXPECT_TRUE(box.intersectsSphere(GVector3(2, 0.5f, 0.5f), 1.01f));
    EXPECT_FALSE(box.intersectsSphere(GVector3(2, 0.5f, 0.5f), 1.0f));  // touching is not enough
    // Along x the box spans 0 to 1. A plane constant below that span puts the box in front (1),
    // one inside it straddles (0), and one above it leaves the box behind (-1).
    EXPECT_EQ(box.classifyPlane(GVector3(1, 0, 0), -1.0f), 1);
    EXPECT_EQ(box.classifyPlane(GVector3(1, 0, 0), 0.5f), 0);
    EXPECT_EQ(box.classifyPlane(GVector3(1, 0, 0), 2.0f), -1);
    // Plane x = 3 ahead, box moving towards it along +x: the plane's front faces -x.
    EXPECT_EQ(box.intersectPlane(GVector3(-1, 0, 0), -3.0f, GVector3(1, 0, 0)), 2.0f);
    // The face x = 1 is 2 units from the plane, which is the distance found above. Moving along -x
    // widens that gap, so no contact is reported.
    EXPECT_EQ(box.intersectPlane(GVector3(-1, 0, 0), -3.0f, GVector3(-1, 0, 0)), kNoContact);
}

TEST(Box, RayIntersect) {
    GAABB3 box;
    box.empty();
    box.add(GVector3(0, 0, 0));
    box.add(GVector3(1, 1, 1));
    GVector3 normal;
    // A start point inside the box reports fraction 0 and the reversed ray direction as normal,
    // since no face was crossed.
    EXPECT_EQ(box.rayIntersect(GVector3(0.5f, 0.5f, 0.5f), GVector3(1, 0, 0), &normal), 0.0f);
    EXPECT_TRUE(normal == GVector3(-1, -0.0f, -0.0f));
    EXPECT_EQ(box.rayIntersect(GVector3(-2, 0.5f, 0.5f), GVector3(1, 0, 0)), kNoContact);  // ends short
    // The second argument is the whole displacement, and the result is a fraction of it: from x =
    // -1 the face x = 0 is 1 away out of 4, hence 0.25.
    EXPECT_FLOAT_EQ(box.rayIntersect(GVector3(-1, 0.5f, 0.5f), GVector3(4, 0, 0), &normal), 0.25f);
    EXPECT_TRUE(normal == GVector3(-1, 0, 0));
    EXPECT_FLOAT_EQ(box.rayIntersect(GVector3(0.5f, 3, 0.5f), GVector3(0, -4, 0), &normal), 0.5f);
    EXPECT_TRUE(normal == GVector3(0, 1, 0));
    EXPECT_EQ(box.rayIntersect(GVector3(-1, 3, 0.5f), GVector3(4, 0, 0)), kNoContact);  // passes above
}

TEST(Box, BoxBoxQueries) {
    GAABB3 a, b, out;
    a.empty();
    a.add(GVector3(0, 0, 0));
    a.add(GVector3(1, 1, 1));
    b.empty();
    b.add(GVector3(1, 0, 0));
    b.add(GVector3(2, 1, 1));
    // The boxes share just the face x = 1. That counts as intersecting, and the overlap box is
    // flat along x.
    EXPECT_TRUE(intersectAABBs(a, b, &out));
    EXPECT_EQ(out.xSize(), 0.0f);
    b.min.x = 1.5f;
    EXPECT_FALSE(intersectAABBs(a, b));
    // b at x in [1.5, 2] slides towards a along -x by 1: contact after a quarter... (0.5 of 1).
    EXPECT_FLOAT_EQ(intersectMovingAABB(a, b, GVector3(-1, 0, 0)), 0.5f);
    EXPECT_EQ(intersectMovingAABB(a, b, GVector3(1, 0, 0)), kNoContact);
    GAABB3 above;
    above.empty();
    above.add(GVector3(0, 1, 0));
    above.add(GVector3(1, 2, 1));
    // Unlike the static query, the moving one needs real overlap on the axes without motion: here
    // both boxes meet at y = 1 with no shared thickness, so sliding along x gives no contact.
    EXPECT_EQ(intersectMovingAABB(a, above, GVector3(1, 0, 0)), kNoContact);  // only touching along y
}
