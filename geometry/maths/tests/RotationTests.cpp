// Rotation conversions, Euler orders with their gimbal cases, and the 3x3 decompositions checked by
// reconstruction and against Eigen's solvers.

#include <numerant/Matrix.h>

#include <gtest/gtest.h>
#include <Eigen/Dense>

#include <cmath>
#include <random>

namespace {

constexpr float kPi = 3.1415925f;
constexpr float kHalfPi = 1.5707963f;

// The fixed seed makes a full run repeatable, but the engine is shared by the tests in this
// namespace, so an added draw shifts the samples of those that run later.
std::mt19937& rng() {
    static std::mt19937 engine(777);
    return engine;
}

float uniform(float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng());
}

GMatrix3X3 rx(float a) {
    return GMatrix3X3(1, 0, 0, 0, std::cos(a), -std::sin(a), 0, std::sin(a), std::cos(a));
}
// The signs are mirrored compared with the other two, because a positive turn about y takes z
// towards x: ry(pi/2) maps (0, 0, 1) to (1, 0, 0).
GMatrix3X3 ry(float a) {
    return GMatrix3X3(std::cos(a), 0, std::sin(a), 0, 1, 0, -std::sin(a), 0, std::cos(a));
}
GMatrix3X3 rz(float a) {
    return GMatrix3X3(std::cos(a), -std::sin(a), 0, std::sin(a), std::cos(a), 0, 0, 0, 1);
}

void expectNear(const GMatrix3X3& a, const GMatrix3X3& b, float tol, const char* what = "") {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(a(r, c), b(r, c), tol) << what << " entry " << r << "," << c;
}

GMatrix3X3 randomMatrix(float range = 2.0f) {
    GMatrix3X3 m;
    // The cast exposes the nine entries as one contiguous array, so a single index covers the
    // whole matrix.
    for (int k = 0; k < 9; ++k) ((float*)m)[k] = uniform(-range, range);
    return m;
}

using ElementaryRotation = GMatrix3X3 (*)(float);

// One row describes one Euler order and drives the tests below. The matrix is u(a) * v(b) * w(c)
// with the axes in the order of the name, so with column vectors the turn by c is applied first.
struct EulerOrder {
    const char* name;
    ElementaryRotation u, v, w;
    // Null for the orders that repeat an axis, so it must be tested before it is called.
    GMatrix3X3& (GMatrix3X3::*from)(float, float, float);
    GMatrix3X3::EulerResult (GMatrix3X3::*to)(float&, float&, float&) const;
    bool proper;  // middle angle in (0, pi) instead of (-pi/2, pi/2)
};

// The orders with three different axes come first; they have both directions of conversion. Those
// whose first axis returns as the third are checked in the matrix-to-angles direction.
const EulerOrder kOrders[] = {
    {"XYZ", rx, ry, rz, &GMatrix3X3::FromEulerAnglesXYZ, &GMatrix3X3::ToEulerAnglesXYZ, false},
    {"XZY", rx, rz, ry, &GMatrix3X3::FromEulerAnglesXZY, &GMatrix3X3::ToEulerAnglesXZY, false},
    {"YXZ", ry, rx, rz, &GMatrix3X3::FromEulerAnglesYXZ, &GMatrix3X3::ToEulerAnglesYXZ, false},
    {"YZX", ry, rz, rx, &GMatrix3X3::FromEulerAnglesYZX, &GMatrix3X3::ToEulerAnglesYZX, false},
    {"ZXY", rz, rx, ry, &GMatrix3X3::FromEulerAnglesZXY, &GMatrix3X3::ToEulerAnglesZXY, false},
    {"ZYX", rz, ry, rx, &GMatrix3X3::FromEulerAnglesZYX, &GMatrix3X3::ToEulerAnglesZYX, false},
    {"XYX", rx, ry, rx, nullptr, &GMatrix3X3::ToEulerAnglesXYX, true},
    {"XZX", rx, rz, rx, nullptr, &GMatrix3X3::ToEulerAnglesXZX, true},
    {"YXY", ry, rx, ry, nullptr, &GMatrix3X3::ToEulerAnglesYXY, true},
    {"YZY", ry, rz, ry, nullptr, &GMatrix3X3::ToEulerAnglesYZY, true},
    {"ZXZ", rz, rx, rz, nullptr, &GMatrix3X3::ToEulerAnglesZXZ, true},
    {"ZYZ", rz, ry, rz, nullptr, &GMatrix3X3::ToEulerAnglesZYZ, true},
};

}  // namespace

TEST(Rotation, AxisAngleEdgeCases) {
    GVector3 axis;
    float angle;
    // With no rotation the axis is undetermined; x is returned together with angle 0.
    GMatrix3X3::IDENTITY.ToAxisAngle(axis, angle);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_TRUE(axis == GVector3(1, 0, 0));

    rz(1.0f).ToAxisAngle(axis, angle);
    EXPECT_NEAR(angle, 1.0f, 1e-5f);
    EXPECT_NEAR(axis.z, 1.0f, 1e-5f);

    // A half turn gives a symmetric matrix, so the differences of off-diagonal entries that
    // normally yield the axis are all zero. The axis has to be read from the diagonal instead.
    GMatrix3X3(1, -1, -1).ToAxisAngle(axis, angle);
    EXPECT_NEAR(angle, kPi, 1e-5f);
    EXPECT_NEAR(axis.x, 1.0f, 1e-6f);
    EXPECT_NEAR(axis.y, 0.0f, 1e-6f);

    // Just off the identity rounding pushes the cosine above 1: clamped, the angle stays finite.
    GMatrix3X3 nearIdentity(1.0000001f, 1.0000001f, 1.0000001f);
    nearIdentity.ToAxisAngle(axis, angle);
    EXPECT_FALSE(std::isnan(angle));
}

TEST(Rotation, AxisAngleRoundTrip) {
    for (int i = 0; i < 100; ++i) {
        GVector3 axis(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1));
        axis.Normalize();
        // The range stays away from 0, where the axis vanishes, and from pi, where the axis and
        // its negative give the same matrix. Inside it the recovered axis must match in sign as
        // well.
        const float angle = uniform(0.1f, 3.0f);
        GMatrix3X3 m(axis, angle);
        const Eigen::Matrix3f oracle =
            Eigen::AngleAxisf(angle, Eigen::Vector3f(axis.x, axis.y, axis.z)).matrix();
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) EXPECT_NEAR(m(r, c), oracle(r, c), 1e-5f);
        GVector3 backAxis;
        float backAngle;
        m.ToAxisAngle(backAxis, backAngle);
        // Recovering the angle through the arc cosine magnifies rounding by 1/sin(angle), about
        // ten times at 0.1 rad, so the tolerance is wider than for the matrix entries.
        EXPECT_NEAR(backAngle, angle, 2e-3f);
        EXPECT_NEAR(backAxis.Dot(axis), 1.0f, 1e-3f);
    }
}

TEST(Rotation, EulerRoundTripEveryOrder) {
    for (const EulerOrder& order : kOrders) {
        for (int i = 0; i < 40; ++i) {
            // The outer angles stay inside (-pi, pi), the range of atan2, and the middle one
            // inside its open interval. Outside these ranges another triple describes the same
            // matrix, and comparing the angles directly below would fail.
            const float a = uniform(-3.0f, 3.0f), c = uniform(-3.0f, 3.0f);
            const float b = order.proper ? uniform(0.1f, 3.0f) : uniform(-1.4f, 1.4f);
            GMatrix3X3 m = order.u(a) * (order.v(b) * order.w(c));
            // Where a builder exists, it is checked against the explicit product before the angles
            // are extracted from that product.
            if (order.from) {
                GMatrix3X3 built;
                (built.*order.from)(a, b, c);
                expectNear(built, m, 1e-5f, order.name);
            }
            float a2, b2, c2;
            EXPECT_EQ((m.*order.to)(a2, b2, c2), GMatrix3X3::EULER_UNIQUE) << order.name;
            EXPECT_NEAR(a2, a, 1e-3f) << order.name;
            EXPECT_NEAR(b2, b, 1e-3f) << order.name;
            EXPECT_NEAR(c2, c, 1e-3f) << order.name;
        }
    }
}

TEST(Rotation, EulerGimbalCasesReconstruct) {
    // Locked middle angles: the factorisation reports which combination is determined, sets the third
    // angle to 0 and still reproduces the matrix.
    for (const EulerOrder& order : kOrders) {
        // At these middle angles the first and third axes line up, so the matrix fixes just a + c
        // or a - c. Orders that repeat an axis lock at 0 and pi, the others at +-pi/2.
        const float locks[2] = {order.proper ? 0.0f : kHalfPi, order.proper ? kPi : -kHalfPi};
        for (float b : locks) {
            const float a = 0.7f, c = -0.3f;
            GMatrix3X3 m = order.u(a) * (order.v(b) * order.w(c));
            // Snap the test entry to exactly +-1 as exact arithmetic would give.
            float a2, b2, c2;
            // Sine and cosine of a rounded pi leave entries such as 1e-8 instead of 0. The lock is
            // recognised by an entry reaching exactly +-1, so without the snapping a locked matrix
            // could be taken for a unique one.
            GMatrix3X3 snapped = m;
            for (int k = 0; k < 9; ++k) {
                // A reference, so the corrections are written into the matrix itself.
                float& entry = ((float*)snapped)[k];
                if (std::fabs(std::fabs(entry) - 1.0f) < 1e-6f) entry = entry > 0 ? 1.0f : -1.0f;
                if (std::fabs(entry) < 1e-6f) entry = 0.0f;
            }
            const GMatrix3X3::EulerResult result = (snapped.*order.to)(a2, b2, c2);
            EXPECT_NE(result, GMatrix3X3::EULER_UNIQUE) << order.name << " b=" << b;
            EXPECT_EQ(c2, 0.0f);
            // The original a and c cannot be recovered, so the matrices are compared instead. For
            // ZYZ at b = 0, rz(0.7) * rz(-0.3) is rz(0.4), and the angles come back as 0.4, 0, 0.
            expectNear(order.u(a2) * (order.v(b2) * order.w(c2)), snapped, 1e-5f, order.name);
        }
    }
}

TEST(Rotation, EulerDocumentedGimbalValues) {
    float a, b, c;
    const GMatrix3X3 lockY = ry(kHalfPi);
    GMatrix3X3 exact = lockY;
    // For the order XYZ this entry is the sine of the middle angle. It is set to exactly 1 so that
    // the test does not depend on how the library rounds sin(kHalfPi).
    exact(0, 2) = 1.0f;
    EXPECT_EQ(exact.ToEulerAnglesXYZ(a, b, c), GMatrix3X3::EULER_NOT_UNIQUE_SUM);
    EXPECT_EQ(b, 1.5707963f);
    EXPECT_EQ(c, 0.0f);
    // With a repeated axis the identity is itself a locked case, since its middle angle is 0.
    EXPECT_EQ(GMatrix3X3::IDENTITY.ToEulerAnglesZYZ(a, b, c), GMatrix3X3::EULER_NOT_UNIQUE_SUM);
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(c, 0.0f);
    GMatrix3X3 nan = GMatrix3X3::IDENTITY;
    nan(0, 2) = NAN;
    // NaN fails range comparisons such as > -1 and < 1, so the matrix is not reported as having
    // unique angles.
    EXPECT_EQ(nan.ToEulerAnglesXYZ(a, b, c), GMatrix3X3::EULER_NOT_UNIQUE_DIFFERENCE);
}

TEST(Rotation, SlerpEnds) {
    const GMatrix3X3 r0 = rx(0.4f), r1 = ry(1.1f);
    GMatrix3X3 m;
    // The two ends have different axes, so reaching r1 at t = 1 shows that the relative rotation
    // is applied on the correct side of r0.
    expectNear(m.Slerp(0.0f, r0, r1), r0, 1e-4f, "t=0");
    expectNear(m.Slerp(1.0f, r0, r1), r1, 1e-4f, "t=1");
    expectNear(m.Slerp(0.5f, GMatrix3X3::IDENTITY, rz(1.0f)), rz(0.5f), 1e-5f, "half");
    // Between a rotation and itself the angle is 0 instead of NaN.
    m.Slerp(0.5f, r1, r1);
    EXPECT_FALSE(std::isnan(m(0, 0)));
}

TEST(Rotation, EigenDecompositionDiagonal) {
    GMatrix3X3 r, d;
    // Eigenvalues are returned in ascending order, and the columns of r follow them. The smallest
    // value, 1, belongs to the y axis, so column 0 is +-y and r(1, 0) is +-1; the absolute value
    // is taken because an eigenvector's sign is free.
    GMatrix3X3(3, 1, 2).EigenDecomposition(r, d);
    EXPECT_FLOAT_EQ(d(0, 0), 1.0f);
    EXPECT_FLOAT_EQ(d(1, 1), 2.0f);
    EXPECT_FLOAT_EQ(d(2, 2), 3.0f);
    EXPECT_NEAR(std::fabs(r(1, 0)), 1.0f, 1e-6f);
    EXPECT_NEAR(std::fabs(r(2, 1)), 1.0f, 1e-6f);
    EXPECT_NEAR(std::fabs(r(0, 2)), 1.0f, 1e-6f);
    EXPECT_NEAR(r.Determinant(), 1.0f, 1e-6f);
}

TEST(Rotation, EigenDecompositionReconstructsAndMatchesEigen) {
    for (int i = 0; i < 200; ++i) {
        GMatrix3X3 m = randomMatrix();
        // Adding the transpose makes the matrix symmetric, which the decomposition into a rotation
        // and a real diagonal requires.
        m = m + m.Transpose();
        GMatrix3X3 r, d;
        m.EigenDecomposition(r, d);
        expectNear(r * d * r.Transpose(), m, 1e-4f, "R D R'");
        expectNear(r.TransposeTimes(r), GMatrix3X3::IDENTITY, 1e-5f, "R'R");
        // Orthonormal columns could also form a reflection; a determinant of +1 rules that out.
        EXPECT_NEAR(r.Determinant(), 1.0f, 1e-5f);
        Eigen::Matrix3f em;
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b) em(a, b) = m(a, b);
        const Eigen::Vector3f values = Eigen::SelfAdjointEigenSolver<Eigen::Matrix3f>(em).eigenvalues();
        // Eigen's self-adjoint solver returns its eigenvalues in ascending order too, so the
        // values can be compared index by index.
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(d(k, k), values(k), 1e-4f);
    }
}

TEST(Rotation, SingularValueDecompositionDiagonalKeepsPositions) {
    GMatrix3X3 l, d, rt;
    // The singular values stay where the diagonal entries were, unsorted, and are made
    // non-negative: -2 becomes 2, and the sign moves into one of the orthogonal factors.
    GMatrix3X3(-2, 1, 3).SingularValueDecomposition(l, d, rt);
    EXPECT_FLOAT_EQ(d(0, 0), 2.0f);
    EXPECT_FLOAT_EQ(d(1, 1), 1.0f);
    EXPECT_FLOAT_EQ(d(2, 2), 3.0f);
    GMatrix3X3 back;
    back.SingularValueComposition(l, d, rt);
    expectNear(back, GMatrix3X3(-2, 1, 3), 1e-6f);
}

TEST(Rotation, SingularValueDecompositionReconstructsAndMatchesEigen) {
    for (int i = 0; i < 200; ++i) {
        const GMatrix3X3 m = randomMatrix();
        GMatrix3X3 l, d, rt;
        m.SingularValueDecomposition(l, d, rt);
        GMatrix3X3 back;
        back.SingularValueComposition(l, d, rt);
        expectNear(back, m, 1e-3f, "L D R'");
        expectNear(l.TransposeTimes(l), GMatrix3X3::IDENTITY, 1e-4f, "L'L");
        // The third output is already the transposed right factor, so it enters the product as it
        // is, and its rows are the singular vectors.
        expectNear(rt.TimesTranspose(rt), GMatrix3X3::IDENTITY, 1e-4f, "R'R");
        Eigen::Matrix3f em;
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b) em(a, b) = m(a, b);
        Eigen::Vector3f oracle = Eigen::JacobiSVD<Eigen::Matrix3f>(em).singularValues();
        float ours[3] = {d(0, 0), d(1, 1), d(2, 2)};
        // Eigen lists singular values in descending order while this decomposition promises no
        // order, so a copy is sorted before the comparison.
        std::sort(ours, ours + 3, [](float x, float y) { return x > y; });
        for (int k = 0; k < 3; ++k) {
            EXPECT_GE(ours[k], 0.0f);
            EXPECT_NEAR(ours[k], oracle(k), 1e-3f);
        }
    }
}

TEST(Rotation, PolarAndQduDecompositions) {
    for (int i = 0; i < 100; ++i) {
        GMatrix3X3 m = randomMatrix();
        // Nearly singular matrices are skipped: their orthogonal factor is poorly determined, and
        // small errors in the input would swamp the tolerances.
        if (std::fabs(m.Determinant()) < 0.1f) continue;
        GMatrix3X3 q, s;
        m.PolarDecomposition(q, s);
        expectNear(q * s, m, 1e-3f, "Q S");
        expectNear(q.TransposeTimes(q), GMatrix3X3::IDENTITY, 1e-4f, "Q'Q");
        // Symmetry is required exactly, not within a tolerance, so the mirrored entries of S must
        // hold identical values.
        EXPECT_EQ(s(0, 1), s(1, 0));
        EXPECT_EQ(s(1, 2), s(2, 1));

        GMatrix3X3 d, u;
        // This call overwrites q, so the checks of the polar factor have to come before it.
        m.QDUDecomposition(q, d, u);
        expectNear(q * d * u, m, 1e-3f, "Q D U");
        // Q must be a proper rotation, so for an input with a negative determinant the sign has to
        // end up in D.
        EXPECT_NEAR(q.Determinant(), 1.0f, 1e-4f);
        // U is upper triangular with ones on its diagonal; the scale of each row is held in D.
        EXPECT_EQ(u(1, 0), 0.0f);
        EXPECT_EQ(u(2, 2), 1.0f);
    }
    GMatrix3X3 q, d, u;
    // A triangular matrix with a positive diagonal needs no rotation. D takes 2, 4, 6, and U keeps
    // the rows divided by them: (1, 0.5, 1.5), (0, 1, 1.25), (0, 0, 1).
    GMatrix3X3(2, 1, 3, 0, 4, 5, 0, 0, 6).QDUDecomposition(q, d, u);
    expectNear(q, GMatrix3X3::IDENTITY, 1e-6f, "triangular");
}

TEST(Rotation, SingularValueDecompositionOfRankDeficientMatrices) {
    // Rank-deficient inputs: the closed forms would divide by zero and the shifted steps can stall.
    const GMatrix3X3 cases[] = {
        GMatrix3X3(1, 2, 3, 2, 4, 6, 1, 0, 1),      // two dependent rows
        GMatrix3X3(1, 0, 2, 3, 0, 4, 5, 0, 6),      // a zero column
        GMatrix3X3(1, 2, -1, 2, 4, -2, -3, -6, 3),  // rank one
        GMatrix3X3(-0.969609f, 0.711774f, 0.785023f, 0, 0, -0.710473f, 0, 0, -0.205751f),
        GMatrix3X3(true),  // zero
    };
    for (const GMatrix3X3& m : cases) {
        GMatrix3X3 l, d, rt, back;
        m.SingularValueDecomposition(l, d, rt);
        back.SingularValueComposition(l, d, rt);
        expectNear(back, m, 1e-4f, "rank-deficient");
        // A zero singular value leaves its column of L undetermined by the product; for the zero
        // matrix any L would reconstruct the input. This check makes sure that such columns are
        // still filled in to a full orthonormal set.
        expectNear(l.TransposeTimes(l), GMatrix3X3::IDENTITY, 1e-4f, "L'L");
        for (int k = 0; k < 3; ++k) EXPECT_GE(d(k, k), 0.0f);
    }
}
