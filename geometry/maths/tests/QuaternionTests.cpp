// Quaternions: conversions, interpolation, swing-twist, closest rotations and factorisations, checked
// against Eigen's quaternion and by brute-force search over the rotations they are meant to find.

#include <numerant/Quaternion.h>

#include <gtest/gtest.h>
#include <Eigen/Geometry>

#include <cfloat>
#include <cmath>
#include <random>

namespace {

constexpr float kPi = 3.1415925f;

// The helpers draw from this one engine with a fixed seed, so a full run repeats exactly. The
// samples a test sees depend on the draws made before it, so adding a draw or running a subset of
// tests changes them.
std::mt19937& rng() {
    static std::mt19937 engine(4242);
    return engine;
}

float uniform(float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng());
}

// Normalizing a point from a cube gives unit length but favours the diagonals. W may be negative,
// so the result can be either of the two quaternions that stand for the same rotation.
GQuaternion randomUnit() {
    GQuaternion q(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1), uniform(-1, 1));
    q.Normalize();
    return q;
}

// This compares component by component, so q and -q count as different although they describe the
// same rotation. Callers that can get either sign must align them first or compare |dot| with 1
// instead.
void expectNear(const GQuaternion& a, const GQuaternion& b, float tol, const char* what = "") {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(a[i], b[i], tol) << what << " component " << i;
}

// The index is the quaternion component, 1 to 3 for x, y, z; 0 would overwrite the cosine in w.
// The angle is the full turn and is halved here, so axis(3, kPi) is about (0, 0, 0, 1).
GQuaternion axis(int index, float angle) {
    GQuaternion q(std::cos(0.5f * angle), 0, 0, 0);
    q[index] = std::sin(0.5f * angle);
    return q;
}

}  // namespace

TEST(Quaternion, AxisAngleToMatrix) {
    GMatrix3X3 m;
    GQuaternion(GVector3(0, 0, 1), 0.5f * kPi).ToRotationMatrix(m);
    // A positive quarter turn about z sends x to y, so the first column is (0, 1, 0): matrices act
    // on column vectors.
    const GMatrix3X3 expected(0, -1, 0, 1, 0, 0, 0, 0, 1);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(m(r, c), expected(r, c), 1e-6f);
}

TEST(Quaternion, MatrixRoundTripAgainstEigen) {
    for (int i = 0; i < 200; ++i) {
        const GQuaternion q = randomUnit();
        GMatrix3X3 m;
        q.ToRotationMatrix(m);
        // Eigen's four-argument constructor also takes w first, so the components can be passed in
        // the same order.
        const Eigen::Matrix3f oracle = Eigen::Quaternionf(q.W(), q.X(), q.Y(), q.Z()).toRotationMatrix();
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) EXPECT_NEAR(m(r, c), oracle(r, c), 1e-5f);
        GQuaternion back(m);
        // A matrix cannot tell q from -q, so the recovered quaternion is moved to the side of the
        // original before the components are compared.
        if (back.Dot(q) < 0) back = -back;
        expectNear(back, q, 1e-4f, "from matrix");
        const GVector3 v(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1));
        const GVector3 turned = q.Rotate(v);
        const Eigen::Vector3f et = oracle * Eigen::Vector3f(v.x, v.y, v.z);
        EXPECT_NEAR(turned.x, et.x(), 1e-5f);
        EXPECT_NEAR(turned.y, et.y(), 1e-5f);
        EXPECT_NEAR(turned.z, et.z(), 1e-5f);
    }
}

TEST(Quaternion, FromRotationMatrixBranches) {
    expectNear(GQuaternion(GMatrix3X3::IDENTITY), GQuaternion::IDENTITY, 0.0f, "identity");
    // For a unit quaternion 4w^2 = 1 + trace, and here the trace is -1, so w is 0 and cannot serve
    // as a divisor. The result has to be built from the largest diagonal entry, which gives a half
    // turn about x.
    EXPECT_TRUE(GQuaternion(GMatrix3X3(1, -1, -1)) == GQuaternion(0, 1, 0, 0));
    const GVector3 columns[3] = {GVector3(1, 0, 0), GVector3(0, -1, 0), GVector3(0, 0, -1)};
    EXPECT_TRUE(GQuaternion(columns) == GQuaternion(0, 1, 0, 0));
}

TEST(Quaternion, AxisAngleEdgeCases) {
    GVector3 a;
    float angle;
    // The identity has a zero vector part and thus no axis of its own; x is returned by convention
    // with angle 0.
    GQuaternion::IDENTITY.ToAxisAngle(a, angle);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_TRUE(a == GVector3(1, 0, 0));
    // w just above 1 after rounding: clamped instead of NaN.
    GQuaternion(1.0000001f, 0.01f, 0, 0).ToAxisAngle(a, angle);
    EXPECT_FALSE(std::isnan(angle));
}

TEST(Quaternion, ArithmeticAndInverse) {
    // The inverse is the conjugate over the squared length: 2/4 = 0.5. The negative zeros compare
    // equal to positive ones. For the zero quaternion the division is avoided and zero comes back.
    EXPECT_TRUE(GQuaternion(2, 0, 0, 0).Inverse() == GQuaternion(0.5f, -0.0f, -0.0f, -0.0f));
    EXPECT_TRUE(GQuaternion::ZERO.Inverse() == GQuaternion::ZERO);
    EXPECT_TRUE(GQuaternion(1, 2, 3, 4).Conjugate() == GQuaternion(1, -2, -3, -4));
    // Division by zero fills the components with FLT_MAX rather than producing infinities.
    EXPECT_TRUE(GQuaternion(1, 2, 3, 4) / 0.0f == GQuaternion(FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX));
    // A length of 1e-7 is below what Normalize accepts: it returns 0 and clears the quaternion, so
    // a caller can detect the failure from the return value.
    GQuaternion tiny(1e-7f, 0, 0, 0);
    EXPECT_EQ(tiny.Normalize(), 0.0f);
    EXPECT_TRUE(tiny == GQuaternion::ZERO);
    for (int i = 0; i < 50; ++i) {
        const GQuaternion p = randomUnit(), q = randomUnit();
        const Eigen::Quaternionf e =
            Eigen::Quaternionf(p.W(), p.X(), p.Y(), p.Z()) * Eigen::Quaternionf(q.W(), q.X(), q.Y(), q.Z());
        expectNear(p * q, GQuaternion(e.w(), e.x(), e.y(), e.z()), 1e-5f, "product");
        expectNear(p * p.Inverse(), GQuaternion::IDENTITY, 1e-5f, "inverse");
    }
}

TEST(Quaternion, ExpLogRoundTrip) {
    for (int i = 0; i < 50; ++i) {
        const GQuaternion q = randomUnit();
        // Samples with negative w, roughly half, are skipped; the component-wise round trip is
        // asked just of the others.
        if (q.W() < 0.0f) continue;
        expectNear(q.Log().Exp(), q, 1e-4f, "exp(log)");
    }
    const GQuaternion pure(0, 0, 0, 0);
    // With a zero vector part the factor sin(angle)/angle would be 0/0; the result must still be
    // the identity.
    EXPECT_TRUE(pure.Exp() == GQuaternion(1, 0, 0, 0));
}

TEST(Quaternion, SlerpCases) {
    // Slerp stores its result in the object it is called on and also returns it. The checks below
    // mostly use the return value, while the longer-arc check reads r afterwards.
    GQuaternion r;
    // Between a quaternion and itself: itself, exactly when the dot product is exactly 1, else within
    // rounding (a normalized random unit quaternion's dot product can come out just below 1).
    EXPECT_TRUE(r.Slerp(0.3f, GQuaternion::IDENTITY, GQuaternion::IDENTITY) == GQuaternion::IDENTITY);
    for (int i = 0; i < 50; ++i) {
        const GQuaternion p = randomUnit();
        expectNear(r.Slerp(0.3f, p, p), p, 1e-5f, "slerp to itself");
    }
    const GQuaternion quarter(GVector3(0, 0, 1), 0.5f * kPi);
    expectNear(r.Slerp(0.5f, GQuaternion::IDENTITY, quarter), GQuaternion(GVector3(0, 0, 1), 0.25f * kPi),
               1e-6f, "eighth turn");
    // A negative dot product takes the longer arc: Q is not negated.
    const GQuaternion far = -quarter;
    // The dot product of the identity and -quarter is about -0.707, so the arc between them spans
    // 135 degrees instead of 45, and its midpoint lies 67.5 degrees from the identity.
    r.Slerp(0.5f, GQuaternion::IDENTITY, far);
    const Eigen::Quaternionf shortArc =
        Eigen::Quaternionf::Identity().slerp(0.5f, Eigen::Quaternionf(far.W(), far.X(), far.Y(), far.Z()));
    // Eigen negates one end and goes the short way, to a midpoint 22.5 degrees from the identity
    // on the other side. The two midpoints are 90 degrees apart, so their dot product is near 0,
    // far below the limit.
    EXPECT_LT(r.Dot(GQuaternion(shortArc.w(), shortArc.x(), shortArc.y(), shortArc.z())), 0.99f);
    expectNear(r.SlerpExtraSpins(0.0f, GQuaternion::IDENTITY, quarter, 1), GQuaternion::IDENTITY, 1e-6f,
               "spins t=0");
    // One extra spin adds a full turn, which is half a turn in quaternion space. The end is
    // therefore the same rotation with the opposite sign.
    expectNear(r.SlerpExtraSpins(1.0f, GQuaternion::IDENTITY, quarter, 1), -quarter, 1e-5f, "one extra spin");
}

TEST(Quaternion, SquadAndIntermediate) {
    const GQuaternion q0 = randomUnit(), q1 = randomUnit(), q2 = randomUnit();
    GQuaternion a;
    a.Intermediate(q0, q1, q2);
    EXPECT_NEAR(a.Length(), 1.0f, 1e-4f);
    GQuaternion s;
    // The inner control points are blended in with weight 2t(1-t), which is 0 at both ends. The
    // curve must therefore meet q0 and q1 whatever is passed for them, and one value can serve as
    // both.
    expectNear(s.Squad(0.0f, q0, a, a, q1), q0, 1e-5f, "squad t=0");
    expectNear(s.Squad(1.0f, q0, a, a, q1), q1, 1e-5f, "squad t=1");
}

TEST(Quaternion, AlignCases) {
    GQuaternion q;
    // For opposite vectors the sum is zero and the cross product gives no axis, so a perpendicular
    // axis has to be picked. Here it is z, and a half turn about z takes x to -x.
    q.Align(GVector3(1, 0, 0), GVector3(-1, 0, 0));
    EXPECT_TRUE(q == GQuaternion(0, -0.0f, 0, 1));
    for (int i = 0; i < 50; ++i) {
        GVector3 v1(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)),
            v2(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1));
        v1.Normalize();
        v2.Normalize();
        q.Align(v1, v2);
        const GVector3 turned = q.Rotate(v1);
        EXPECT_NEAR((turned - v2).Length(), 0.0f, 1e-4f);
    }
}

TEST(Quaternion, SwingTwist) {
    for (int i = 0; i < 50; ++i) {
        GQuaternion q = randomUnit();
        const GQuaternion before = q;
        GVector3 v(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1));
        v.Normalize();
        GQuaternion twist, swing;
        q.DecomposeTwistTimesSwing(v, twist, swing);
        // Exact equality, with no tolerance: decomposing must leave the quaternion it is called on
        // untouched.
        EXPECT_TRUE(q == before);
        expectNear(twist * swing, q, 1e-4f, "twist*swing");
        // The output arguments follow the order of the product, so swing and twist change places
        // between the two calls. Both have the same type, so the compiler would not catch a
        // mix-up.
        q.DecomposeSwingTimesTwist(v, swing, twist);
        expectNear(swing * twist, q, 1e-4f, "swing*twist");
        // The twist of the second form turns about v itself.
        const GVector3 twistAxis(twist.X(), twist.Y(), twist.Z());
        EXPECT_NEAR(twistAxis.Cross(v).Length(), 0.0f, 1e-3f);
    }
}

TEST(Quaternion, ClosestSingleAxis) {
    EXPECT_TRUE(GQuaternion(0.6f, 0.8f, 0, 0).GetClosestX() == GQuaternion(0.6f, 0.8f, 0, 0));
    // A half turn about y has neither w nor x component, so every rotation about x is equally far
    // from it. There is nothing to normalize, and the identity is returned.
    EXPECT_TRUE(GQuaternion(0, 0, 1, 0).GetClosestX() == GQuaternion::IDENTITY);
    // Brute force: the closest rotation about z maximises |dot| over all angles.
    for (int i = 0; i < 30; ++i) {
        const GQuaternion q = randomUnit();
        const GQuaternion closest = q.GetClosestZ();
        float best = 0.0f;
        // Steps of 0.1 degrees leave the half angle at most 0.025 degrees from the optimum, which
        // lowers the dot product by about 1e-7, far inside the tolerance. The absolute value is
        // needed because q and -q are the same rotation.
        for (int k = 0; k < 3600; ++k)
            best = std::max(best, std::fabs(q.Dot(axis(3, k * 2.0f * kPi / 3600.0f))));
        EXPECT_NEAR(std::fabs(q.Dot(closest)), best, 1e-4f);
    }
}

TEST(Quaternion, ClosestConstrainedSingleAxisStaysInRange) {
    // The limits apply to the half angle, so +-0.5 allows turns of up to 1 rad either way. That is
    // why the check and the search below use 1.0.
    const GQuaternion::Constraints range(-0.5f, 0.5f);
    for (int i = 0; i < 50; ++i) {
        const GQuaternion q = randomUnit();
        const GQuaternion c = q.GetClosestY(range);
        const float angle = 2.0f * std::atan2(c.Y(), c.W());
        // The half-angle pair may be negated, which turns by 2*pi.
        const float wrapped = std::remainder(angle, 2.0f * kPi);
        EXPECT_TRUE(std::fabs(wrapped) <= 1.0f + 1e-4f || std::fabs(std::fabs(wrapped) - 2.0f * kPi) <= 1e-3f)
            << wrapped;
        float best = 0.0f;
        // Both ends of the range are sampled, because the constrained optimum often sits exactly
        // on a limit.
        for (int k = 0; k <= 1000; ++k)
            best = std::max(best, std::fabs(q.Dot(axis(2, -1.0f + 2.0f * k / 1000.0f))));
        EXPECT_NEAR(std::fabs(q.Dot(c)), best, 1e-3f);
    }
}

TEST(Quaternion, ClosestTwoAxisProductsBruteForce) {
    // Each row pairs a method with the component indices that axis() expects, in the order of the
    // factors: XY means a turn about x multiplied on the right by one about y. The member pointer
    // type picks the overload without arguments.
    struct Order {
        const char* name;
        GQuaternion (GQuaternion::*closest)() const;
        int first, second;
    };
    const Order orders[] = {
        {"XY", &GQuaternion::GetClosestXY, 1, 2}, {"YX", &GQuaternion::GetClosestYX, 2, 1},
        {"ZX", &GQuaternion::GetClosestZX, 3, 1}, {"XZ", &GQuaternion::GetClosestXZ, 1, 3},
        {"YZ", &GQuaternion::GetClosestYZ, 2, 3}, {"ZY", &GQuaternion::GetClosestZY, 3, 2},
    };
    for (const Order& order : orders) {
        for (int i = 0; i < 10; ++i) {
            const GQuaternion q = randomUnit();
            const GQuaternion c = (q.*order.closest)();
            EXPECT_NEAR(c.Length(), 1.0f, 1e-4f) << order.name;
            float best = 0.0f;
            for (int a = 0; a < 180; ++a)
                for (int b = 0; b < 180; ++b) {
                    const GQuaternion candidate = axis(order.first, a * 2.0f * kPi / 180.0f) *
                                                  axis(order.second, b * 2.0f * kPi / 180.0f);
                    best = std::max(best, std::fabs(q.Dot(candidate)));
                }
            // The check is one-sided: the grid moves in steps of 2 degrees and can miss the true
            // maximum, so the closed form may beat it but must not fall short by more than the
            // slack.
            EXPECT_GE(std::fabs(q.Dot(c)) + 2e-3f, best) << order.name;
        }
    }
}

TEST(Quaternion, ClosestConstrainedTwoAxisProductsBruteForce) {
    struct Order {
        const char* name;
        // The method names are the same as in the unconstrained test; this signature selects the
        // overloads that take two ranges.
        GQuaternion (GQuaternion::*closest)(const GQuaternion::Constraints&,
                                            const GQuaternion::Constraints&) const;
        int first, second;
    };
    const Order orders[] = {
        {"XY", &GQuaternion::GetClosestXY, 1, 2}, {"YX", &GQuaternion::GetClosestYX, 2, 1},
        {"ZX", &GQuaternion::GetClosestZX, 3, 1}, {"XZ", &GQuaternion::GetClosestXZ, 1, 3},
        {"YZ", &GQuaternion::GetClosestYZ, 2, 3}, {"ZY", &GQuaternion::GetClosestZY, 3, 2},
    };
    // Half-angle intervals: the factor about the first axis turns by up to +-0.8 rad, the second by
    // -0.2 to 0.6 rad.
    const GQuaternion::Constraints c0(-0.4f, 0.4f), c1(-0.1f, 0.3f);
    for (const Order& order : orders) {
        for (int i = 0; i < 10; ++i) {
            const GQuaternion q = randomUnit();
            const GQuaternion c = (q.*order.closest)(c0, c1);
            EXPECT_NEAR(c.Length(), 1.0f, 1e-3f) << order.name;
            float best = 0.0f;
            for (int a = 0; a <= 100; ++a)
                for (int b = 0; b <= 100; ++b) {
                    // The samples include both ends of each interval, a = 100 giving 0.4 and b =
                    // 100 giving 0.3, so optima on an edge or corner of the allowed rectangle are
                    // covered.
                    const float half0 = -0.4f + 0.8f * a / 100.0f, half1 = -0.1f + 0.4f * b / 100.0f;
                    // These are half angles already, and axis() halves its argument, hence the
                    // factor 2.
                    const GQuaternion candidate =
                        axis(order.first, 2.0f * half0) * axis(order.second, 2.0f * half1);
                    best = std::max(best, std::fabs(q.Dot(candidate)));
                }
            EXPECT_GE(std::fabs(q.Dot(c)) + 2e-3f, best) << order.name;
        }
    }
}

TEST(Quaternion, FactorisationsReproduceTheRotation) {
    struct Order {
        const char* name;
        void (GQuaternion::*factor)(float&, float&, float&, float&, float&, float&);
        int a, b, c;
    };
    const Order orders[] = {
        {"XYZ", &GQuaternion::FactorXYZ, 1, 2, 3}, {"XZY", &GQuaternion::FactorXZY, 1, 3, 2},
        {"YZX", &GQuaternion::FactorYZX, 2, 3, 1}, {"YXZ", &GQuaternion::FactorYXZ, 2, 1, 3},
        {"ZXY", &GQuaternion::FactorZXY, 3, 1, 2}, {"ZYX", &GQuaternion::FactorZYX, 3, 2, 1},
    };
    for (const Order& order : orders) {
        for (int i = 0; i < 30; ++i) {
            // Not const, because the member pointer type above names non-const methods.
            GQuaternion q = randomUnit();
            float c0, s0, c1, s1, c2, s2;
            (q.*order.factor)(c0, s0, c1, s1, c2, s2);
            // Each cosine and sine pair is used directly as a quaternion, cosine in w and sine in
            // the slot of its axis, so the pairs belong to half angles and need no further
            // halving.
            GQuaternion f0(c0, 0, 0, 0), f1(c1, 0, 0, 0), f2(c2, 0, 0, 0);
            f0[order.a] = s0;
            f1[order.b] = s1;
            f2[order.c] = s2;
            const GQuaternion product = f0 * f1 * f2;
            // For unit quaternions |dot| = 1 means the same rotation up to sign, and the
            // factorisation is free to return either sign.
            EXPECT_NEAR(std::fabs(product.Dot(q)), 1.0f, 1e-3f) << order.name;
        }
    }
}
