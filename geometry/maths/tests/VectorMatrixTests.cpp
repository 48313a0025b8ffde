// Vectors and matrices: byte-wise comparisons, division rules, inverse thresholds, products checked
// against Eigen.

#include <numerant/Matrix4.h>

#include <gtest/gtest.h>
#include <Eigen/Dense>

#include <cfloat>
#include <cmath>
#include <random>

namespace {

// The engine is a local static with a fixed seed, so the tests share one sequence. The values a
// test draws depend on what ran before it: run alone through a filter, it sees other numbers than
// in a full run.
std::mt19937& rng() {
    static std::mt19937 engine(12345);
    return engine;
}

// The distribution is built anew for each call and the range is half open, lo included and hi not.
// What carries over between calls is the state of the shared engine.
float uniform(float lo = -2.0f, float hi = 2.0f) {
    return std::uniform_real_distribution<float>(lo, hi)(rng());
}

// Map reads the array in place, but the return type is a plain matrix, so the caller gets a copy
// that no longer depends on the array. RowMajor matches the entry order that the tests give with
// the flag true.
template <int N>
Eigen::Matrix<float, N, N, Eigen::RowMajor> toEigen(const float* entries) {
    return Eigen::Map<const Eigen::Matrix<float, N, N, Eigen::RowMajor>>(entries);
}

// Entry (r, c) is read from ours[N * r + c], which ties the class under test to row-major storage.
// EXPECT rather than ASSERT lets the loop report every wrong entry of a matrix, not just the
// first.
template <int N>
void expectMatrixNear(const float* ours, const Eigen::Matrix<float, N, N, Eigen::RowMajor>& oracle,
                      float tol) {
    for (int r = 0; r < N; ++r)
        for (int c = 0; c < N; ++c)
            EXPECT_NEAR(ours[N * r + c], oracle(r, c), tol) << "entry " << r << "," << c;
}

}  // namespace

TEST(Vector, ByteWiseEqualityDistinguishesSignedZeroAndMatchesNaN) {
    // The two zeros are equal as numbers but differ in the sign bit, so a comparison of bytes
    // tells them apart.
    EXPECT_FALSE(GVector2(0.0f, 0.0f) == GVector2(-0.0f, 0.0f));
    // A NaN is unequal to itself as a number; here the copy has the same bit pattern, so it counts
    // as equal.
    const GVector3 withNaN(NAN, 1.0f, 2.0f);
    const GVector3 copy = withNaN;
    EXPECT_TRUE(copy == withNaN);
    EXPECT_FALSE(copy != withNaN);
}

TEST(Vector, ByteWiseOrderIsNotNumeric) {
    // With the low byte first, 1.0f is stored as 00 00 80 3F and 2.0f as 00 00 00 40. The first
    // byte that differs is 80 against 00, so 1 ranks above 2.
    EXPECT_TRUE(GVector2(1, 0) > GVector2(2, 0));
    EXPECT_TRUE(GVector4(1, 0, 0, 0) > GVector4(2, 0, 0, 0));
    // For three components this byte-wise order holds for >=, while < and > follow the component
    // rules of the next test.
    EXPECT_TRUE(GVector3(1, 0, 0) >= GVector3(2, 0, 0));
}

TEST(Vector, Vector3ComponentOrdering) {
    struct Case {
        GVector3 a, b;
        bool less, greater;
    };
    // The second case mixes 1 below 2 with 5 above 3 and counts as greater. The NaN case counts as
    // greater too, although its other two components are smaller.
    const Case cases[] = {
        {{1, 2, 3}, {2, 3, 4}, true, false},
        {{1, 5, 3}, {2, 3, 4}, false, true},
        {{1, 1, 1}, {1, 1, 1}, false, false},
        {{NAN, 0, 0}, {1, 1, 1}, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a < c.b, c.less);
        EXPECT_EQ(c.a > c.b, c.greater);
    }
}

TEST(Vector, NormalizeAndThreshold) {
    GVector3 v(3, 4, 0);
    // Normalize returns the length from before the scaling and changes the vector in place: 3, 4,
    // 0 has length 5 and becomes 0.6, 0.8, 0.
    EXPECT_FLOAT_EQ(v.Normalize(), 5.0f);
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.y, 0.8f);
    // A vector too short to have a usable direction becomes zero and reports length 0 instead of
    // being divided by a tiny number.
    GVector2 tiny(1e-7f, 0);
    EXPECT_EQ(tiny.Normalize(), 0.0f);
    EXPECT_TRUE(tiny == GVector2(0, 0));
    // A length at the 1e-6 limit itself still falls on the zero side.
    GVector2 exact(1e-6f, 0);
    EXPECT_EQ(exact.Normalize(), 0.0f);
    EXPECT_TRUE(exact == GVector2(0, 0));
    GVector4 q(0, 0, 0, 2);
    EXPECT_FLOAT_EQ(q.Normalize(), 2.0f);
    EXPECT_TRUE(q == GVector4(0, 0, 0, 1));
}

TEST(Vector, DivisionByZeroOrNaNGivesFltMax) {
    // The sign of the zero makes no difference to the result, and NaN takes the same way as zero.
    // A test written as divisor != 0 would let NaN through to the division, since that comparison
    // is true for NaN.
    for (float divisor : {0.0f, -0.0f, NAN}) {
        EXPECT_TRUE(GVector2(1, 2) / divisor == GVector2(FLT_MAX, FLT_MAX));
        GVector3 v(1, 2, 3);
        v /= divisor;
        EXPECT_TRUE(v == GVector3(FLT_MAX, FLT_MAX, FLT_MAX));
        EXPECT_TRUE(GVector4(1, 2, 3, 4) / divisor == GVector4(FLT_MAX));
    }
    EXPECT_TRUE(GVector2(1, 2) / 2.0f == GVector2(0.5f, 1.0f));
}

TEST(Vector, PerpDotPerpCross) {
    // Perp takes (x, y) to (y, -x), a quarter turn clockwise.
    EXPECT_TRUE(GVector2(1, 0).Perp() == GVector2(0, -1));
    // DotPerp is x * other.y - y * other.x, here 1 * 1 - 0 * 0 = 1; swapping the operands would
    // flip the sign.
    EXPECT_EQ(GVector2(1, 0).DotPerp(GVector2(0, 1)), 1.0f);
    const GVector2 unitPerp = GVector2(0, 3).UnitPerp();  // (1, -0): compare numerically
    EXPECT_EQ(unitPerp.x, 1.0f);
    EXPECT_EQ(unitPerp.y, 0.0f);
    EXPECT_TRUE(GVector3::UNIT_X.Cross(GVector3::UNIT_Y) == GVector3::UNIT_Z);
    // The vectors are parallel, so the cross product is (2*6 - 3*4, 3*2 - 1*6, 1*4 - 2*2) = (0, 0,
    // 0). UnitCross has to return zero here and not the NaN that 0 / 0 would give.
    EXPECT_TRUE(GVector3(1, 2, 3).UnitCross(GVector3(2, 4, 6)) == GVector3::ZERO);
    for (int i = 0; i < 50; ++i) {
        const GVector3 a(uniform(), uniform(), uniform()), b(uniform(), uniform(), uniform());
        const Eigen::Vector3f ea(a.x, a.y, a.z), eb(b.x, b.y, b.z);
        const Eigen::Vector3f cross = ea.cross(eb);
        const GVector3 ours = a.Cross(b);
        EXPECT_NEAR(ours.x, cross.x(), 1e-5f);
        EXPECT_NEAR(ours.y, cross.y(), 1e-5f);
        EXPECT_NEAR(ours.z, cross.z(), 1e-5f);
        EXPECT_NEAR(a.Dot(b), ea.dot(eb), 1e-5f);
    }
}

TEST(Vector, LayoutIsPlainFloats) {
    GVector3 points[2] = {GVector3(1, 2, 3), GVector3(4, 5, 6)};
    // The pointer starts at the first vector and runs on into the second: index 3 is points[1].x
    // and index 4 is points[1].y. This holds as long as the class has no padding, virtual table or
    // extra field.
    const float* raw = points[0];
    EXPECT_EQ(raw[4], 5.0f);
    EXPECT_EQ(GVector4::ONE.w, 1.0f);
}

TEST(Matrix2, ConstructionAndAccess) {
    // The flag true makes the two vectors columns, so row 0 collects their first components, 1 and
    // 3. With false they are rows.
    const GMatrix2X2 columns(GVector2(1, 2), GVector2(3, 4), true);
    EXPECT_TRUE(columns.GetRow(0) == GVector2(1, 3));
    EXPECT_TRUE(columns.GetRow(1) == GVector2(2, 4));
    const GMatrix2X2 rows(GVector2(1, 2), GVector2(3, 4), false);
    EXPECT_TRUE(rows.GetRow(0) == GVector2(1, 2));
    // A single float is an angle in radians, while a single bool picks the zero or identity
    // matrix, so the argument's type decides which constructor runs. A quarter turn takes (1, 0)
    // to (0, 1), counterclockwise.
    const GMatrix2X2 rotation(0.5f * 3.1415925f);
    const GVector2 turned = rotation * GVector2(1, 0);
    EXPECT_NEAR(turned.x, 0.0f, 1e-6f);
    EXPECT_NEAR(turned.y, 1.0f, 1e-6f);
    float angle;
    rotation.ToAngle(angle);
    EXPECT_NEAR(angle, 0.5f * 3.1415925f, 1e-6f);
    // The default constructor gives zeros, not the identity.
    EXPECT_TRUE(GMatrix2X2() == GMatrix2X2(0, 0, 0, 0));
}

TEST(Matrix2, InverseThreshold) {
    const GMatrix2X2 m(2, 0, 0, 4);
    const GMatrix2X2 inverse = m.Inverse();
    EXPECT_EQ(inverse(0, 0), 0.5f);
    EXPECT_EQ(inverse(0, 1), 0.0f);
    EXPECT_EQ(inverse(1, 0), 0.0f);
    EXPECT_EQ(inverse(1, 1), 0.25f);
    // Determinant exactly 1e-6 in float.
    const GMatrix2X2 borderline(1e-6f, 0, 0, 1);
    // ASSERT stops the test here if rounding moved the determinant, because the next check says
    // something about the limit only when the value sits exactly on it.
    ASSERT_EQ(borderline.Determinant(), 1e-6f);
    // The flag true builds the zero matrix, which is the answer for a matrix that counts as
    // singular. The limit itself belongs to that side, and so does a NaN determinant.
    EXPECT_TRUE(borderline.Inverse() == GMatrix2X2(true));
    EXPECT_TRUE(GMatrix2X2(NAN, 0, 0, 1).Inverse() == GMatrix2X2(true));
}

TEST(Matrix2, EigenDecompositionReconstructs) {
    GMatrix2X2 r, d;
    // The eigenvalues come out in ascending order, 1 then 3, with their eigenvectors as the
    // columns of r. For 1 that is (1, -1) / sqrt(2), sign included.
    GMatrix2X2(2, 1, 1, 2).EigenDecomposition(r, d);
    EXPECT_FLOAT_EQ(d(0, 0), 1.0f);
    EXPECT_FLOAT_EQ(d(1, 1), 3.0f);
    EXPECT_NEAR(r(0, 0), 1.0f / std::sqrt(2.0f), 1e-6f);
    EXPECT_NEAR(r(1, 0), -1.0f / std::sqrt(2.0f), 1e-6f);
    for (int i = 0; i < 50; ++i) {
        const float a = uniform(), b = uniform(), c = uniform();
        // Passing b twice keeps the matrix symmetric, which r * d * r.Transpose() needs to be able
        // to rebuild it.
        const GMatrix2X2 m(a, b, b, c);
        m.EigenDecomposition(r, d);
        const GMatrix2X2 back = r * d * r.Transpose();
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(((const float*)back)[k], ((const float*)m)[k], 1e-5f);
        EXPECT_LE(d(0, 0), d(1, 1));
    }
    // A multiple of the identity has every direction as eigenvector: the identity rotation.
    GMatrix2X2(3, 0, 0, 3).EigenDecomposition(r, d);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(((const float*)r)[k], ((const float*)GMatrix2X2(false))[k]);
}

TEST(Matrix3, ConstructionFlagsAndColumnMajor) {
    const float values[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // The flag false reads the array column by column: 1, 2, 3 fill the first column, so row 0 is
    // 1, 4, 7. GetColumnMajor writes the same order back.
    const GMatrix3X3 transposed(values, false);
    EXPECT_TRUE(transposed.GetRow(0) == GVector3(1, 4, 7));
    float out[9];
    transposed.GetColumnMajor(out);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(out[i], values[i]);
    EXPECT_TRUE(GMatrix3X3() == GMatrix3X3::ZERO);
    // Two vectors build their outer product, entry (r, c) being u[r] * v[c]; (2, 1) is 3 * 5 = 15.
    const GMatrix3X3 tensor(GVector3(1, 2, 3), GVector3(4, 5, 6));
    EXPECT_EQ(tensor(2, 1), 15.0f);
    const GMatrix3X3 diagonal(1, 2, 3);
    EXPECT_TRUE(diagonal.TimesDiagonal(GVector3(2, 2, 2)) == GMatrix3X3(2, 4, 6));
}

TEST(Matrix3, SignedZeroEntriesDiffer) {
    GMatrix3X3 a(false), b(false);
    // The flag false gave the identity, so this entry was +0 and the store changes nothing but its
    // sign bit.
    b(0, 1) = -0.0f;
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a != b);
}

TEST(Matrix3, InverseThresholdsAndDivision) {
    EXPECT_TRUE(GMatrix3X3(2, 4, 8).Inverse() == GMatrix3X3(0.5f, 0.25f, 0.125f));
    // The determinant is 1e-9, so the matrix counts as singular although its inverse would be 1000
    // on the diagonal. The limit is absolute and therefore depends on the scale of the entries.
    EXPECT_TRUE(GMatrix3X3(1e-3f, 1e-3f, 1e-3f).Inverse() == GMatrix3X3::ZERO);
    GMatrix3X3 m(false);
    m /= -0.0f;
    for (int i = 0; i < 9; ++i) EXPECT_EQ(((const float*)m)[i], FLT_MAX);
    const GMatrix3X3 divided = GMatrix3X3(false) / 0.0f;
    EXPECT_EQ(divided(2, 2), FLT_MAX);
}

TEST(Matrix3, ProductsAndInverseAgainstEigen) {
    for (int i = 0; i < 100; ++i) {
        float a[9], b[9];
        for (int k = 0; k < 9; ++k) {
            a[k] = uniform();
            b[k] = uniform();
        }
        const GMatrix3X3 ma(a, true), mb(b, true);
        const auto ea = toEigen<3>(a), eb = toEigen<3>(b);
        // The product has a named matrix type because auto would keep Eigen's unevaluated
        // expression.
        Eigen::Matrix<float, 3, 3, Eigen::RowMajor> product = ea * eb;
        expectMatrixNear<3>(ma * mb, product, 1e-5f);
        product = ea.transpose() * eb;
        expectMatrixNear<3>(ma.TransposeTimes(mb), product, 1e-5f);
        product = ea * eb.transpose();
        expectMatrixNear<3>(ma.TimesTranspose(mb), product, 1e-5f);
        EXPECT_NEAR(ma.Determinant(), ea.determinant(), 1e-4f);
        // Near a zero determinant rounding errors grow without bound, so such draws skip the
        // inverse. The tolerance also grows with the inverse: a largest entry of 10 allows 0.02.
        if (std::fabs(ea.determinant()) > 0.05f) {
            Eigen::Matrix<float, 3, 3, Eigen::RowMajor> inverse = ea.inverse();
            expectMatrixNear<3>(ma.Inverse(), inverse, 2e-3f * inverse.cwiseAbs().maxCoeff());
        }
        const GVector3 v(uniform(), uniform(), uniform());
        const Eigen::Vector3f ev = ea * Eigen::Vector3f(v.x, v.y, v.z);
        const GVector3 mv = ma * v;
        EXPECT_NEAR(mv.x, ev.x(), 1e-5f);
        EXPECT_NEAR(mv.z, ev.z(), 1e-5f);
        EXPECT_NEAR(ma.QForm(v, v), Eigen::Vector3f(v.x, v.y, v.z).dot(ev), 1e-4f);
    }
}

TEST(Matrix3, OrthonormalizeIsGramSchmidtOnColumns) {
    // The second column (1, 1, 0) loses its projection on the first and becomes (0, 1, 0), which
    // gives the identity. Working on rows would instead start by scaling (1, 1, 0) to (0.707,
    // 0.707, 0).
    GMatrix3X3 m(1, 1, 0, 0, 1, 0, 0, 0, 1);
    m.Orthonormalize();
    for (int k = 0; k < 9; ++k)
        EXPECT_NEAR(((const float*)m)[k], ((const float*)GMatrix3X3::IDENTITY)[k], 1e-6f);
}

TEST(Matrix4, PlacementFromRotationAndTranslation) {
    const float rotation[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
    const float translation[3] = {5, 6, 7};
    // The rotation is stored transposed and the translation goes to the bottom row, the layout for
    // a row vector multiplied from the left.
    const GMatrix4X4 m(rotation, translation);
    EXPECT_TRUE(m == GMatrix4X4(0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1));
    // A three-component vector meets just the 3x3 block, so the translation has to be added by
    // hand: (0, 1, 0) + (5, 6, 7) = (5, 7, 7).
    const GVector3 turned = GVector3(1, 0, 0) * m;
    EXPECT_TRUE(turned == GVector3(0, 1, 0));
    EXPECT_TRUE(turned + m.GetRow3(3) == GVector3(5, 7, 7));
}

TEST(Matrix4, DiagonalScaleAndRow3) {
    GMatrix4X4 m(false);
    m(0, 1) = 5.0f;
    // This touches the diagonal alone. Scaling whole rows would make the 5 at (0, 1) a 10, and
    // scaling columns a 15.
    m *= GVector3(2, 3, 4);
    EXPECT_EQ(m(0, 0), 2.0f);
    EXPECT_EQ(m(1, 1), 3.0f);
    EXPECT_EQ(m(2, 2), 4.0f);
    EXPECT_EQ(m(3, 3), 1.0f);
    EXPECT_EQ(m(0, 1), 5.0f);
    m(1, 3) = 9.0f;
    m.SetRow3(1, GVector3(7, 8, 9));
    EXPECT_EQ(m(1, 3), 9.0f);
}

TEST(Matrix4, InverseThresholds) {
    const GMatrix4X4 twos(2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2);
    EXPECT_TRUE(twos.Inverse() == GMatrix4X4(0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f));
    const GMatrix4X4 equalRows(1, 2, 3, 4, 1, 2, 3, 4, 0, 1, 0, 0, 0, 0, 1, 0);
    EXPECT_TRUE(equalRows.Inverse() == GMatrix4X4::ZERO);
    // The determinant is 0.03 to the fourth power, about 8.1e-7, so an invertible matrix falls
    // under the limit and yields zeros.
    const GMatrix4X4 small(0.03f, 0, 0, 0, 0, 0.03f, 0, 0, 0, 0, 0.03f, 0, 0, 0, 0, 0.03f);
    EXPECT_TRUE(small.Inverse() == GMatrix4X4::ZERO);
    EXPECT_TRUE(GMatrix4X4() == GMatrix4X4::ZERO);
}

TEST(Matrix4, AlgebraAgainstEigen) {
    for (int i = 0; i < 100; ++i) {
        float a[16], b[16];
        for (int k = 0; k < 16; ++k) {
            a[k] = uniform();
            b[k] = uniform();
        }
        const GMatrix4X4 ma(a, true), mb(b, true);
        const auto ea = toEigen<4>(a), eb = toEigen<4>(b);
        Eigen::Matrix<float, 4, 4, Eigen::RowMajor> product = ea * eb;
        expectMatrixNear<4>(ma * mb, product, 1e-5f);
        EXPECT_NEAR(ma.Determinant(), ea.determinant(), 1e-3f);
        if (std::fabs(ea.determinant()) > 0.1f) {
            Eigen::Matrix<float, 4, 4, Eigen::RowMajor> inverse = ea.inverse();
            expectMatrixNear<4>(ma.Inverse(), inverse, 2e-3f * inverse.cwiseAbs().maxCoeff());
            // Adjoint means the classical adjugate, inverse times determinant. This way of getting
            // the expected value needs an inverse, hence its place inside the determinant check.
            Eigen::Matrix<float, 4, 4, Eigen::RowMajor> adjugate = inverse * ea.determinant();
            expectMatrixNear<4>(ma.Adjoint(), adjugate, 2e-3f * adjugate.cwiseAbs().maxCoeff());
        }
        const GVector4 v(uniform(), uniform(), uniform(), uniform());
        const Eigen::Vector4f ev = ea * Eigen::Vector4f(v.x, v.y, v.z, v.w);
        const GVector4 mv = ma * v;
        EXPECT_NEAR(mv.y, ev.y(), 1e-5f);
        EXPECT_NEAR(mv.w, ev.w(), 1e-5f);
        float columnMajor[16];
        ma.GetColumnMajor(columnMajor);
        // Writing and reading column-major order just moves entries, so the round trip must be
        // exact to the byte, without a tolerance.
        EXPECT_TRUE(GMatrix4X4(columnMajor, false) == ma);
        EXPECT_TRUE(ma.Transpose().Transpose() == ma);
    }
}

TEST(Matrix4, ProjectionsAndReflection) {
    struct Case {
        const char* name;
        GMatrix4X4 m;
        GVector4 in, out;
    };
    GMatrix4X4 reflection, oblique, perspective;
    // The mirror plane is z = 1, so z = 5 goes to 2 * 1 - 5 = -3 while x and y stay.
    reflection.MakeReflection(GVector3(0, 0, 1), GVector3(0, 0, 1));
    oblique.MakeObliqueProjection(GVector3(0, 0, 1), GVector3(0, 0, 0), GVector3(0, 0, -1));
    // Eye at height 2 above the plane z = 0: (1, 1, 1) projects to (2, 2, 0) after the homogeneous divide.
    perspective.MakePerspectiveProjection(GVector3(0, 0, 1), GVector3(0, 0, 0), GVector3(0, 0, 2));
    const Case cases[] = {
        {"reflection", reflection, {3, 4, 5, 1}, {3, 4, -3, 1}},
        {"oblique", oblique, {3, 4, 5, 1}, {3, 4, 0, 1}},
        {"perspective", perspective, {1, 1, 1, 1}, {2, 2, 0, 1}},
    };
    for (const Case& c : cases) {
        GVector4 image = c.m * c.in;
        // Dividing by w first means that the matrices are compared up to a common factor, which
        // does not change the point they stand for.
        image /= image.w;
        EXPECT_NEAR(image.x, c.out.x, 1e-5f) << c.name;
        EXPECT_NEAR(image.y, c.out.y, 1e-5f) << c.name;
        EXPECT_NEAR(image.z, c.out.z, 1e-5f) << c.name;
    }
}

TEST(Matrix4, TimesRotationReplacesUpperBlock) {
    GMatrix4X4 m(false);
    m.SetRow3(3, GVector3(1, 2, 3));
    m(0, 3) = 7.0f;
    const GMatrix3X3 r(0, -1, 0, 1, 0, 0, 0, 0, 1);
    // The fourth column and the bottom row pass through untouched. A full 4x4 product would also
    // have turned the bottom row (1, 2, 3) into (2, -1, 3).
    const GMatrix4X4 combined = m * r;
    EXPECT_EQ(combined(0, 1), -1.0f);
    EXPECT_EQ(combined(1, 0), 1.0f);
    EXPECT_EQ(combined(0, 3), 7.0f);
    EXPECT_TRUE(combined.GetRow3(3) == GVector3(1, 2, 3));
}
