// Rotation conversions and factorisations of GMatrix3X3.

#include <numerant/Matrix.h>

#include "Constants.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

using namespace numerant_constants;

namespace {

using Euler = GMatrix3X3::EulerResult;

// Builds the right-handed rotation matrix for column vectors, listed row by row. With a = pi/2 it
// sends the Y axis to Z. The Euler constructors below are products of these three builders.
GMatrix3X3 rotationX(float a) {
    const float c = std::cos(a), s = std::sin(a);
    return GMatrix3X3(1, 0, 0, 0, c, -s, 0, s, c);
}

GMatrix3X3 rotationY(float a) {
    const float c = std::cos(a), s = std::sin(a);
    return GMatrix3X3(c, 0, s, 0, 1, 0, -s, 0, c);
}

GMatrix3X3 rotationZ(float a) {
    const float c = std::cos(a), s = std::sin(a);
    return GMatrix3X3(c, -s, 0, s, c, 0, 0, 0, 1);
}

// One Euler factorisation: t is the test entry; the unique and locked angles are computed by the caller.
struct EulerCase {
    // The three angles used when the test entry lies strictly between -1 and 1.
    float uniqueA, uniqueB, uniqueC;
    // Within both degenerate pairs the middle angle b comes before a, so the positional
    // initialisers in the ToEulerAngles methods must keep that order.
    float sumB, sumA;
    float diffB, diffA;
};

// Picks one solution out of a fully evaluated EulerCase. Since the caller computes every candidate
// first, an asin or acos of a t slightly outside [-1, 1] may put NaN in uniqueB, but the range
// test keeps that value from being read.
Euler resolveEuler(float t, const EulerCase& e, float& a, float& b, float& c) {
    if (t < 1.0f && t > -1.0f) {
        a = e.uniqueA;
        b = e.uniqueB;
        c = e.uniqueC;
        return GMatrix3X3::EULER_UNIQUE;
    }
    // At the two extremes the outer axes line up and just the sum or the difference of a and c is
    // determined. Fixing c at 0 lets a carry the whole combined angle.
    c = 0.0f;
    if (t >= 1.0f) {
        b = e.sumB;
        a = e.sumA;
        return GMatrix3X3::EULER_NOT_UNIQUE_SUM;
    }
    b = e.diffB;
    a = e.diffA;
    return GMatrix3X3::EULER_NOT_UNIQUE_DIFFERENCE;
}

// Closed-form eigen solution of the symmetric block (d0, s, d1): eigenvalues ascending and the rotation
// (c, s) whose columns (c, s) and (-s, c) are their eigenvectors.
struct Block2 {
    // The smaller eigenvalue belongs to column (cosine, sine), the larger to (-sine, cosine).
    // Callers store them in that order and rotate the matching columns with the same pair.
    float smaller, larger, cosine, sine;
};

// For d0 = 2, sub = 1, d1 = 2 the discriminant root is 2, the eigenvalues are 1 and 3, and the
// unnormalised vector (1, -1) becomes about (0.707, -0.707).
Block2 solveBlock(float d0, float sub, float d1) {
    const float sum = d0 + d1;
    const float diff = d0 - d1;
    const float discr = std::sqrt(diff * diff + 4.0f * sub * sub);
    Block2 block{0.5f * (sum - discr), 0.5f * (sum + discr), 0.0f, 0.0f};
    // Both branches give an eigenvector for the smaller eigenvalue. Choosing by the sign of diff
    // makes the subtraction add two magnitudes of equal sign, so no digits cancel: for diff >= 0,
    // smaller - d0 equals -(diff + discr) / 2.
    if (diff >= 0.0f) {
        block.cosine = sub;
        block.sine = block.smaller - d0;
    } else {
        block.cosine = block.smaller - d1;
        block.sine = sub;
    }
    const float length = std::sqrt(block.cosine * block.cosine + block.sine * block.sine);
    if (length > 0.0f) {
        block.cosine /= length;
        block.sine /= length;
    } else {
        // The vector has zero length when the block is already a multiple of the identity. Any
        // basis is an eigenbasis then, so the identity rotation is used instead of dividing by
        // zero.
        block.cosine = 1.0f;
        block.sine = 0.0f;
    }
    return block;
}

// Columns (i, j) of m become (c*ci + s*cj, -s*ci + c*cj).
void rotateColumns(GMatrix3X3& m, int i, int j, float c, float s) {
    for (int row = 0; row < 3; ++row) {
        // Both old values are saved first because the second assignment still needs the entry that
        // the first one overwrites.
        const float u = m(row, i), v = m(row, j);
        m(row, i) = c * u + s * v;
        m(row, j) = c * v - s * u;
    }
}

// The singular-value rotations map a pair (u, v) to (u*c - v*s, v*c + u*s).
void svdRotateColumns(GMatrix3X3& m, int i, int j, float c, float s) {
    for (int row = 0; row < 3; ++row) {
        const float u = m(row, i), v = m(row, j);
        m(row, i) = u * c - v * s;
        m(row, j) = v * c + u * s;
    }
}

// Multiplies from the left by [[c, -s], [s, c]], while svdRotateColumns multiplies from the right
// by the transpose of that matrix. Applying one (c, s) to rows of A and to columns of L therefore
// leaves the product L * A unchanged, and the same holds for columns of A with rows of R.
void svdRotateRows(GMatrix3X3& m, int i, int j, float c, float s) {
    for (int col = 0; col < 3; ++col) {
        const float u = m(i, col), v = m(j, col);
        m(i, col) = u * c - v * s;
        m(j, col) = v * c + u * s;
    }
}

// Exchanging two columns reverses the sign of the determinant, which EigenDecomposition has to
// keep track of.
void swapColumns(GMatrix3X3& m, int i, int j) {
    for (int row = 0; row < 3; ++row) std::swap(m(row, i), m(row, j));
}

// Householder reflection I - 2vv'/(v'v) on the index range [first, 3) of a vector x, v = (1, x1/w, ...).
struct Reflection {
    // Stays false for a zero vector, in which case callers use the identity or skip the step.
    bool active = false;
    float v[3] = {0, 0, 0};
    float scale = 0.0f;  // -2/(v'v)
};

// Builds the reflection that maps x to a multiple of the axis numbered first. For x = (3, 0, 4)
// and first = 0, length is 5, w is 8, v is (1, 0, 0.5) and scale is -1.6, which sends x to (-5, 0,
// 0).
Reflection makeReflection(const float x[3], int first) {
    Reflection h;
    float squared = 0.0f;
    for (int i = first; i < 3; ++i) squared += x[i] * x[i];
    const float length = std::sqrt(squared);
    // Written as a negated comparison so that a NaN length also returns the inactive reflection.
    if (!(length > 0.0f)) return h;
    const float lead = x[first];
    // The length is added with the sign of lead, so the two terms cannot cancel and w is nonzero
    // even when lead is 0. The price is a sign change: a positive lead ends up as -length, so the
    // diagonal may turn negative here.
    const float w = lead + (lead > 0.0f ? 1.0f : -1.0f) * length;
    float vv = 0.0f;
    for (int i = first; i < 3; ++i) {
        h.v[i] = i == first ? 1.0f : x[i] / w;
        vv += h.v[i] * h.v[i];
    }
    h.scale = -2.0f / vv;
    h.active = true;
    return h;
}

// Adds scale * v * v' onto the starting matrix, which has to be the identity for the result to be
// a reflection. The result is symmetric and its own inverse, so Bidiagonalize can use it on either
// side without transposing.
GMatrix3X3 reflectionMatrix(const Reflection& h) {
    GMatrix3X3 m(false);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) m(r, c) += h.scale * h.v[r] * h.v[c];
    return m;
}

// A 2x2 upper triangular block [[p, q], [0, r]] factored as R(phi) diag(sigma0, sigma1) R(theta) from
// half-angle sums; it never divides, so it serves where the closed forms below would divide by zero.
struct BlockSvd {
    float cos0, sin0, cos1, sin1, sigma0, sigma1;
};

BlockSvd robustBlock(float p, float q, float r) {
    // These are the half sums and half differences of the block's entries, with the lower left
    // entry taken as 0. For p = r = 0 and q = 2 they give qq = rr = 1, hence sigmas 2 and 0, with
    // phi = 0 and theta = -pi/2.
    const float e = 0.5f * (p + r), f = 0.5f * (p - r), g = 0.5f * q, h = -0.5f * q;
    const float qq = std::sqrt(e * e + h * h), rr = std::sqrt(f * f + g * g);
    const float a1 = std::atan2(g, f), a2 = std::atan2(h, e);
    const float theta = 0.5f * (a2 - a1), phi = 0.5f * (a2 + a1);
    // sin0 is negated because L is updated through its columns and the right factor through its
    // rows, and the two helpers use transposed matrices. sigma1 is negative when p * r is
    // negative; the caller corrects the sign at the end.
    return {std::cos(phi), -std::sin(phi), std::cos(theta), std::sin(theta), qq + rr, qq - rr};
}

bool allFinite(std::initializer_list<float> values) {
    for (float v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// Whether the closed-form rotations really diagonalise [[p, q], [0, r]]: they divide by entries that
// vanish or nearly vanish in rank-deficient blocks, where the half-angle form has to take over.
bool diagonalises(const BlockSvd& b, float p, float q, float r) {
    // A division by zero in the closed form shows up here as infinity or NaN, so this check comes
    // before the arithmetic below.
    if (!allFinite({b.cos0, b.sin0, b.cos1, b.sin1, b.sigma0, b.sigma1})) return false;
    // upper and lower are the two off-diagonal entries left after both rotations are applied to
    // the block.
    const float upper = b.cos0 * p * b.sin1 + (b.cos0 * q - b.sin0 * r) * b.cos1;
    const float lower = b.sin0 * p * b.cos1 - (b.sin0 * q + b.cos0 * r) * b.sin1;
    // The limit scales with the block, so uniformly large or small matrices are judged alike. A
    // block with entries near 1000 tolerates a residue of about 0.01 to 0.03.
    const float size = std::fabs(p) + std::fabs(q) + std::fabs(r);
    return std::fabs(upper) <= 1e-5f * size && std::fabs(lower) <= 1e-5f * size;
}

// this = L D RT from the eigen decomposition of this' this: RT' holds the eigenvectors, D their square
// roots, L the normalised images (completed to a rotation where the matrix has no image).
void svdFromEigen(const GMatrix3X3& m, GMatrix3X3& rkL, GMatrix3X3& rkD, GMatrix3X3& rkRTranspose) {
    GMatrix3X3 v, lambda;
    m.TransposeTimes(m).EigenDecomposition(v, lambda);
    rkRTranspose = v.Transpose();
    float sigma[3];
    // Rounding can leave an eigenvalue that should be zero slightly negative, and its square root
    // would be NaN without the clamp.
    for (int i = 0; i < 3; ++i) sigma[i] = std::sqrt(std::max(0.0f, lambda(i, i)));
    rkD.MakeDiagonal(sigma[0], sigma[1], sigma[2]);
    // EigenDecomposition sorts ascending, so sigma[2] is the largest. A direction whose sigma does
    // not exceed the floor gets no image column, since dividing by it would mostly amplify
    // rounding; with sigma[2] = 100 the floor is 1e-4.
    const float floor = 1e-6f * std::max(1.0f, sigma[2]);
    GVector3 columns[3];
    bool have[3];
    for (int i = 0; i < 3; ++i) {
        have[i] = sigma[i] > floor;
        columns[i] = have[i] ? (m * v.GetColumn(i)) * (1.0f / sigma[i]) : GVector3::ZERO;
    }
    // Complete the missing columns: every missing one has sigma 0, so any orthonormal choice reproduces m.
    for (int i = 2; i >= 0; --i) {
        if (have[i]) continue;
        // j and k follow i cyclically, which makes the cross product complete a right-handed set.
        const int j = (i + 1) % 3, k = (i + 2) % 3;
        if (have[j] && have[k]) {
            columns[i] = columns[j].Cross(columns[k]);
        } else if (have[j] || have[k]) {
            const GVector3& known = have[j] ? columns[j] : columns[k];
            // Starts from an axis that is not nearly parallel to the known column, so that a
            // usable length remains once the parallel part is subtracted.
            GVector3 other = std::fabs(known.x) < 0.9f ? GVector3::UNIT_X : GVector3::UNIT_Y;
            other = other - known * known.Dot(other);
            other.Normalize();
            columns[i] = other;
        } else {
            columns[i] = i == 0 ? GVector3::UNIT_X : (i == 1 ? GVector3::UNIT_Y : GVector3::UNIT_Z);
        }
        // Marking the column as present lets the next turn build on it. For a zero matrix, column
        // 2 becomes Z, column 1 becomes X, and column 0 becomes X cross Z = -Y.
        have[i] = true;
    }
    rkL = GMatrix3X3(columns[0], columns[1], columns[2], true);
}

}  // namespace

GMatrix3X3& GMatrix3X3::FromAxisAngle(const GVector3& rkAxis, float fAngle) {
    // Rodrigues' formula, which needs an axis of unit length because nothing here normalises it.
    // With s = 0 and k = 0 the axis drops out, so angle 0 gives the identity for any finite axis.
    const float c = std::cos(fAngle), s = std::sin(fAngle), k = 1.0f - c;
    const float x = rkAxis.x, y = rkAxis.y, z = rkAxis.z;
    *this = GMatrix3X3(x * x * k + c, x * y * k - z * s, x * z * k + y * s, x * y * k + z * s, y * y * k + c,
                       y * z * k - x * s, x * z * k - y * s, y * z * k + x * s, z * z * k + c);
    return *this;
}

void GMatrix3X3::ToAxisAngle(GVector3& rkAxis, float& rfAngle) const {
    const float* m = m_afEntry;
    // Rounding can push the cosine just outside [-1, 1] near the identity; clamp instead of answering NaN.
    const float cosine = std::clamp(0.5f * (m[0] + m[4] + m[8] - 1.0f), -1.0f, 1.0f);
    rfAngle = std::acos(cosine);
    // Without a turn every axis is equally right, so a fixed unit axis is returned and callers
    // always get a usable one. A NaN angle takes this branch too.
    if (!(rfAngle > 0.0f)) {
        rkAxis = GVector3::UNIT_X;
        return;
    }
    // Below a half turn the antisymmetric part of the matrix equals 2 * sin(angle) times the axis,
    // so normalising it is enough. At exactly pi that part vanishes and the axis has to come from
    // the symmetric part instead.
    if (rfAngle < kPi) {
        rkAxis = GVector3(m[7] - m[5], m[2] - m[6], m[3] - m[1]);
        rkAxis.Normalize();
        return;
    }
    // For a half turn the matrix is 2uu' - I, so m00 - m11 - m22 + 1 equals 4x^2 and m01 equals
    // 2xy. Starting from the largest diagonal entry keeps the divisor away from zero. For diag(-1,
    // -1, 1) the z branch gives 0.5 * sqrt(4) = 1 and the axis (0, 0, 1). The opposite axis
    // describes the same half turn, so the positive root is as good as the negative.
    const float m00 = m[0], m11 = m[4], m22 = m[8];
    float half;
    if (m00 >= m11 && m00 >= m22) {
        rkAxis.x = 0.5f * std::sqrt(m00 - m11 - m22 + 1.0f);
        half = 0.5f / rkAxis.x;
        rkAxis.y = m[1] * half;
        rkAxis.z = m[2] * half;
    } else if ((m00 >= m11 && m22 > m00) || (m11 > m00 && m22 > m11)) {
        rkAxis.z = 0.5f * std::sqrt(m22 - m00 - m11 + 1.0f);
        half = 0.5f / rkAxis.z;
        rkAxis.x = m[2] * half;
        rkAxis.y = m[5] * half;
    } else {
        rkAxis.y = 0.5f * std::sqrt(m11 - m00 - m22 + 1.0f);
        half = 0.5f / rkAxis.y;
        rkAxis.x = m[1] * half;
        rkAxis.z = m[5] * half;
    }
}

// The name lists the factors from left to right and a, b, c follow that order. Applied to a column
// vector, the rightmost factor acts first, here the turn by c about Z. The other five constructors
// follow the same pattern.
GMatrix3X3& GMatrix3X3::FromEulerAnglesXYZ(float a, float b, float c) {
    return *this = rotationX(a) * (rotationY(b) * rotationZ(c));
}
GMatrix3X3& GMatrix3X3::FromEulerAnglesXZY(float a, float b, float c) {
    return *this = rotationX(a) * (rotationZ(b) * rotationY(c));
}
GMatrix3X3& GMatrix3X3::FromEulerAnglesYXZ(float a, float b, float c) {
    return *this = rotationY(a) * (rotationX(b) * rotationZ(c));
}
GMatrix3X3& GMatrix3X3::FromEulerAnglesYZX(float a, float b, float c) {
    return *this = rotationY(a) * (rotationZ(b) * rotationX(c));
}
GMatrix3X3& GMatrix3X3::FromEulerAnglesZXY(float a, float b, float c) {
    return *this = rotationZ(a) * (rotationX(b) * rotationY(c));
}
GMatrix3X3& GMatrix3X3::FromEulerAnglesZYX(float a, float b, float c) {
    return *this = rotationZ(a) * (rotationY(b) * rotationX(c));
}

// Reads the row-major entry array directly; the macro is undefined again after the last Euler
// extraction.
#define M(r, c) m_afEntry[3 * (r) + (c)]

// In Rx(a) * Ry(b) * Rz(c) entry (0, 2) is sin b, while (1, 2) and (2, 2) are -sin a cos b and cos
// a cos b, so atan2 cancels the common factor cos b. At b = pi/2 row 1 becomes (sin(a + c), cos(a
// + c), 0), which yields the sum.
Euler GMatrix3X3::ToEulerAnglesXYZ(float& a, float& b, float& c) const {
    const float t = M(0, 2);
    return resolveEuler(t,
                        {std::atan2(-M(1, 2), M(2, 2)), std::asin(t), std::atan2(-M(0, 1), M(0, 0)), kHalfPi,
                         std::atan2(M(1, 0), M(1, 1)), -kHalfPi, -std::atan2(M(1, 0), M(1, 1))},
                        a, b, c);
}

// Here the test entry is -sin b, so t = 1 corresponds to b = -pi/2. YXZ and ZYX share this
// reversed sign, whereas YZX and ZXY behave like XYZ.
Euler GMatrix3X3::ToEulerAnglesXZY(float& a, float& b, float& c) const {
    const float t = M(0, 1);
    return resolveEuler(t,
                        {std::atan2(M(2, 1), M(1, 1)), std::asin(-t), std::atan2(M(0, 2), M(0, 0)), -kHalfPi,
                         std::atan2(-M(2, 0), M(2, 2)), kHalfPi, -std::atan2(-M(2, 0), M(2, 2))},
                        a, b, c);
}

Euler GMatrix3X3::ToEulerAnglesYXZ(float& a, float& b, float& c) const {
    const float t = M(1, 2);
    return resolveEuler(t,
                        {std::atan2(M(0, 2), M(2, 2)), std::asin(-t), std::atan2(M(1, 0), M(1, 1)), -kHalfPi,
                         std::atan2(-M(0, 1), M(0, 0)), kHalfPi, -std::atan2(-M(0, 1), M(0, 0))},
                        a, b, c);
}

Euler GMatrix3X3::ToEulerAnglesYZX(float& a, float& b, float& c) const {
    const float t = M(1, 0);
    return resolveEuler(t,
                        {std::atan2(-M(2, 0), M(0, 0)), std::asin(t), std::atan2(-M(1, 2), M(1, 1)), kHalfPi,
                         std::atan2(M(2, 1), M(2, 2)), -kHalfPi, -std::atan2(M(2, 1), M(2, 2))},
                        a, b, c);
}

Euler GMatrix3X3::ToEulerAnglesZXY(float& a, float& b, float& c) const {
    const float t = M(2, 1);
    return resolveEuler(t,
                        {std::atan2(-M(0, 1), M(1, 1)), std::asin(t), std::atan2(-M(2, 0), M(2, 2)), kHalfPi,
                         std::atan2(M(0, 2), M(0, 0)), -kHalfPi, -std::atan2(M(0, 2), M(0, 0))},
                        a, b, c);
}

// At t = 1 entries (0, 1) and (0, 2) are -sin(a + c) and -cos(a + c). Both arguments of the sum
// case are negated for that reason, while the difference case uses them as they are.
Euler GMatrix3X3::ToEulerAnglesZYX(float& a, float& b, float& c) const {
    const float t = M(2, 0);
    return resolveEuler(t,
                        {std::atan2(M(1, 0), M(0, 0)), std::asin(-t), std::atan2(M(2, 1), M(2, 2)), -kHalfPi,
                         std::atan2(-M(0, 1), -M(0, 2)), kHalfPi, -std::atan2(M(0, 1), M(0, 2))},
                        a, b, c);
}

// When the first and last axes coincide, the test entry is cos b and b lies in [0, pi]. The
// degenerate cases are then b = 0, where a + c is fixed, and b = pi, where a - c is fixed. The
// remaining five extractions use the same scheme on other entries.
Euler GMatrix3X3::ToEulerAnglesXYX(float& a, float& b, float& c) const {
    const float t = M(0, 0);
    return resolveEuler(t,
                        {std::atan2(M(1, 0), -M(2, 0)), std::acos(t), std::atan2(M(0, 1), M(0, 2)), 0.0f,
                         std::atan2(-M(1, 2), M(1, 1)), kPi, -std::atan2(-M(1, 2), M(1, 1))},
                        a, b, c);
}

Euler GMatrix3X3::ToEulerAnglesXZX(float& a, float& b, float& c) const {
    const float t = M(0, 0);
    return resolveEuler(t,
                        {std::atan2(M(2, 0), M(1, 0)), std::acos(t), std::atan2(M(0, 2), -M(0, 1)), 0.0f,
                         std::atan2(M(2, 1), M(2, 2)), kPi, -std::atan2(M(2, 1), M(2, 2))},
                        a, b, c);
}

Euler GMatrix3X3::ToEulerAnglesYXY(float& a, float& b, float& c) const {
    const float t = M(1, 1);
    return resolveEuler(t,
                        {std::atan2(M(0, 1), M(2, 1)), std::acos(t), std::atan2(M(1, 0), -M(1, 2)), 0.0f,
                         std::atan2(M(0, 2), M(0, 0)), kPi, -std::atan2(M(0, 2), M(0, 0))},
                        a, b, c);
}

Euler GMatrix3X3::ToEulerAnglesYZY(float& a, float& b, float& c) const {
    const float t = M(1, 1);
    return resolveEuler(t,
                        {std::atan2(M(2, 1), -M(0, 1)), std::acos(t), std::atan2(M(1, 2), M(1, 0)), 0.0f,
                         std::atan2(-M(2, 0), M(2, 2)), kPi, -std::atan2(-M(2, 0), M(2, 2))},
                        a, b, c);
}

Euler GMatrix3X3::ToEulerAnglesZXZ(float& a, float& b, float& c) const {
    const float t = M(2, 2);
    return resolveEuler(t,
                        {std::atan2(M(0, 2), -M(1, 2)), std::acos(t), std::atan2(M(2, 0), M(2, 1)), 0.0f,
                         std::atan2(-M(0, 1), M(0, 0)), kPi, -std::atan2(-M(0, 1), M(0, 0))},
                        a, b, c);
}

Euler GMatrix3X3::ToEulerAnglesZYZ(float& a, float& b, float& c) const {
    const float t = M(2, 2);
    return resolveEuler(t,
                        {std::atan2(M(1, 2), M(0, 2)), std::acos(t), std::atan2(M(2, 1), -M(2, 0)), 0.0f,
                         std::atan2(M(1, 0), M(1, 1)), kPi, -std::atan2(M(1, 0), M(1, 1))},
                        a, b, c);
}

#undef M

// Takes the rotation leading from rkR0 to rkR1, scales its angle by fT and applies it before rkR0.
// fT = 0 gives rkR0, 1 gives rkR1, and 0.5 of a 90 degree difference turns by 45 degrees; values
// outside [0, 1] extrapolate.
GMatrix3X3& GMatrix3X3::Slerp(float fT, const GMatrix3X3& rkR0, const GMatrix3X3& rkR1) {
    GVector3 axis;
    float angle;
    rkR0.TransposeTimes(rkR1).ToAxisAngle(axis, angle);
    // This overwrites *this while rkR0 is still needed by the next line, so the target must be a
    // different object from rkR0.
    FromAxisAngle(axis, fT * angle);
    return *this = rkR0 * (*this);
}

// ---------------------------------------------------------------- eigen decomposition

bool GMatrix3X3::Tridiagonalize(float afDiag[3], float afSubd[2]) {
    // Reads the upper triangle alone, so the matrix must be symmetric. The entries are copied
    // because *this is later replaced by the transformation.
    const float m00 = m_afEntry[0], m01 = m_afEntry[1], m02 = m_afEntry[2];
    const float m11 = m_afEntry[4], m12 = m_afEntry[5], m22 = m_afEntry[8];
    afDiag[0] = m00;
    if (std::fabs(m02) >= kTolerance) {
        // With m01 = 3 and m02 = 4 the subdiagonal entry becomes 5 and (u, v) = (0.6, 0.8). The
        // tolerance test keeps this root away from zero, so the inverse is defined.
        afSubd[0] = std::sqrt(m01 * m01 + m02 * m02);
        const float inv = 1.0f / afSubd[0];
        const float u = m01 * inv, v = m02 * inv;
        const float q = 2.0f * u * m12 + v * (m22 - m11);
        // The same amount v * q is added to one diagonal entry and taken from the other, which
        // preserves the trace.
        afDiag[1] = m11 + v * q;
        afDiag[2] = m22 - v * q;
        afSubd[1] = m12 - u * q;
        *this = GMatrix3X3(1, 0, 0, 0, u, v, 0, v, -u);
        // True tells the caller that the stored transformation has determinant -1; the identity
        // branch returns false.
        return true;
    }
    afDiag[1] = m11;
    afDiag[2] = m22;
    afSubd[0] = m01;
    afSubd[1] = m12;
    MakeIdentity();
    return false;
}

// Expects the output of Tridiagonalize and applies each rotation to the columns of *this as well,
// so they become the eigenvectors of the original matrix. Each rotation has determinant 1, which
// leaves the caller's reflection flag valid.
bool GMatrix3X3::QLAlgorithm(float afDiag[3], float afSubd[2]) {
    for (int pass = 0; pass < kSolverPasses; ++pass) {
        double sum = std::fabs(double(afDiag[0])) + std::fabs(double(afDiag[1]));
        // The subdiagonal entry counts as zero once adding it no longer changes the sum in double
        // precision; next to diagonal entries of 1 and 1 that means about 2e-16. The remaining 2x2
        // block is then solved directly.
        if (std::fabs(double(afSubd[0])) + sum == sum) {
            const Block2 block = solveBlock(afDiag[1], afSubd[1], afDiag[2]);
            rotateColumns(*this, 1, 2, block.cosine, block.sine);
            afDiag[1] = block.smaller;
            afDiag[2] = block.larger;
            afSubd[0] = afSubd[1] = 0.0f;
            return true;
        }
        sum = std::fabs(double(afDiag[1])) + std::fabs(double(afDiag[2]));
        if (std::fabs(double(afSubd[1])) + sum == sum) {
            const Block2 block = solveBlock(afDiag[0], afSubd[0], afDiag[1]);
            rotateColumns(*this, 0, 1, block.cosine, block.sine);
            afDiag[0] = block.smaller;
            afDiag[1] = block.larger;
            afSubd[0] = afSubd[1] = 0.0f;
            return true;
        }

        // One implicit QL step with Wilkinson's shift.
        float ratio = (afDiag[1] - afDiag[0]) / (2.0f * afSubd[0]);
        float root = std::sqrt(1.0f + ratio * ratio);
        float b = afSubd[1];
        float a = afDiag[2] - afDiag[0];
        // Forms afDiag[2] minus the eigenvalue of the leading 2x2 block that is nearer to
        // afDiag[0]. Taking the root with the sign of ratio keeps the denominator at magnitude 1
        // or more.
        a += ratio >= 0.0f ? afSubd[0] / (ratio + root) : afSubd[0] / (ratio - root);

        float sine, cosine;
        // Dividing the smaller magnitude by the larger keeps ratio within [-1, 1], so its square
        // cannot overflow. In the first branch b is nonzero, because a zero afSubd[1] has already
        // returned above.
        if (std::fabs(b) >= std::fabs(a)) {
            ratio = a / b;
            sine = 1.0f / std::sqrt(1.0f + ratio * ratio);
            cosine = ratio * sine;
        } else {
            ratio = b / a;
            cosine = 1.0f / std::sqrt(1.0f + ratio * ratio);
            sine = ratio * cosine;
        }
        for (int row = 0; row < 3; ++row) {
            const float tmp = (*this)(row, 2);
            (*this)(row, 2) = sine * (*this)(row, 1) + cosine * tmp;
            (*this)(row, 1) = cosine * (*this)(row, 1) - sine * tmp;
        }

        float tmp0 = (afDiag[1] - afDiag[2]) * sine + 2.0f * afSubd[1] * cosine;
        const float tmp1 = cosine * afSubd[0];
        b = sine * afSubd[0];
        a = cosine * tmp0 - afSubd[1];
        tmp0 *= sine;

        if (std::fabs(b) >= std::fabs(a)) {
            ratio = a / b;
            root = std::sqrt(1.0f + ratio * ratio);
            afSubd[1] = b * root;
            sine = 1.0f / root;
            cosine = ratio * sine;
        } else {
            ratio = b / a;
            root = std::sqrt(1.0f + ratio * ratio);
            afSubd[1] = a * root;
            cosine = 1.0f / root;
            sine = ratio * cosine;
        }
        // The second rotation acts on columns 0 and 1 and removes the entry that the first one
        // created outside the tridiagonal band. The temporary holds the old column 1 value, which
        // both assignments need.
        for (int row = 0; row < 3; ++row) {
            const float tmp = (*this)(row, 1);
            (*this)(row, 1) = sine * (*this)(row, 0) + cosine * tmp;
            (*this)(row, 0) = cosine * (*this)(row, 0) - sine * tmp;
        }

        // Each correction is added to one diagonal entry and subtracted from its neighbour, so the
        // trace survives every pass up to rounding. The order matters, since afDiag[0] must still
        // be the old value when the second correction is computed.
        const float tmp2 = afDiag[1] - tmp0;
        afDiag[2] += tmp0;
        tmp0 = (afDiag[0] - tmp2) * sine + 2.0f * tmp1 * cosine;
        afSubd[0] = cosine * tmp0 - tmp1;
        tmp0 *= sine;
        afDiag[1] = tmp2 + tmp0;
        afDiag[0] -= tmp0;
    }
    return false;
}

// Yields this = rkRot * rkDiag * rkRot' for a symmetric matrix, with eigenvalues ascending and
// rkRot a proper rotation. svdFromEigen relies on that ascending order.
void GMatrix3X3::EigenDecomposition(GMatrix3X3& rkRot, GMatrix3X3& rkDiag) const {
    float diag[3], subd[2];
    rkRot = *this;
    bool reflection = rkRot.Tridiagonalize(diag, subd);
    rkRot.QLAlgorithm(diag, subd);  // a non-converged run still leaves the best values reached

    const auto sortPair = [&](int i, int j) {
        if (diag[j] < diag[i]) {
            std::swap(diag[i], diag[j]);
            swapColumns(rkRot, i, j);
            // Each exchange flips the determinant of rkRot, so the flag has to toggle with it.
            reflection = !reflection;
        }
    };
    sortPair(0, 1);
    sortPair(1, 2);
    // The first pair is compared again because the middle step can bring down a smaller value: 3,
    // 2, 1 becomes 2, 3, 1, then 2, 1, 3, and is sorted after this call.
    sortPair(0, 1);

    rkDiag.MakeDiagonal(diag[0], diag[1], diag[2]);
    if (reflection) {
        // An eigenvector remains one when its sign changes, so negating a single column restores
        // determinant +1 without touching the eigenvalues.
        for (int row = 0; row < 3; ++row) rkRot(row, 2) = -rkRot(row, 2);
    }
}

// ---------------------------------------------------------------- singular value decomposition

void GMatrix3X3::Bidiagonalize(GMatrix3X3& rkA, GMatrix3X3& rkL, GMatrix3X3& rkR) {
    // Column 0 from the left.
    const float column0[3] = {rkA(0, 0), rkA(1, 0), rkA(2, 0)};
    // Throughout this method the product rkL * rkA * rkR stays equal to the input matrix. Each
    // reflection is its own inverse, so the same matrix goes into A and into the factor beside it.
    const Reflection h0 = makeReflection(column0, 0);
    if (h0.active) {
        rkL = reflectionMatrix(h0);
        rkA = rkL * rkA;
        // These entries are zero in exact arithmetic; storing the zeros removes rounding residue
        // that later steps would otherwise carry along.
        rkA(1, 0) = rkA(2, 0) = 0.0f;
    } else {
        rkL.MakeIdentity();
    }
    // Row 0, columns 1 and 2, from the right.
    const float row0[3] = {0.0f, rkA(0, 1), rkA(0, 2)};
    // Starting at index 1 leaves column 0 alone, which preserves the zeros just made there. The
    // last reflection likewise leaves row 0 alone.
    const Reflection h1 = makeReflection(row0, 1);
    if (h1.active) {
        rkR = reflectionMatrix(h1);
        rkA = rkA * rkR;
        rkA(0, 2) = 0.0f;
    } else {
        rkR.MakeIdentity();
    }
    // Column 1, rows 1 and 2, from the left, accumulated into L.
    const float column1[3] = {0.0f, rkA(1, 1), rkA(2, 1)};
    const Reflection h2 = makeReflection(column1, 1);
    if (h2.active) {
        const GMatrix3X3 h = reflectionMatrix(h2);
        rkA = h * rkA;
        rkA(2, 1) = 0.0f;
        rkL = rkL * h;
    }
}

void GMatrix3X3::GolubKahanStep(GMatrix3X3& rkA, GMatrix3X3& rkL, GMatrix3X3& rkR) {
    // t11, t12 and t22 form the trailing 2x2 block of A'A for an upper bidiagonal A.
    const float t11 = rkA(0, 1) * rkA(0, 1) + rkA(1, 1) * rkA(1, 1);
    const float t22 = rkA(1, 2) * rkA(1, 2) + rkA(2, 2) * rkA(2, 2);
    const float t12 = rkA(1, 1) * rkA(1, 2);
    const float trace = t11 + t22;
    const float diff = t11 - t22;
    const float discr = std::sqrt(diff * diff + 4.0f * t12 * t12);
    const float root0 = 0.5f * (trace + discr);
    const float root1 = 0.5f * (trace - discr);
    // The shift is the eigenvalue nearer to the last diagonal entry, which is what makes the last
    // superdiagonal entry shrink quickly.
    const float mu = std::fabs(root0 - t22) <= std::fabs(root1 - t22) ? root0 : root1;

    const auto rotation = [](float kept, float removed, float& c, float& s) {
        // hypot: squaring the tiny entries of a nearly converged step would underflow.
        const float r = std::hypot(kept, removed);
        if (!(r > 0.0f)) {
            c = 1.0f;  // nothing to rotate
            s = 0.0f;
            return;
        }
        // With these signs the helpers turn the pair (kept, removed) into (-r, 0). For 3 and 4, c
        // = -0.6 and s = 0.8 give -1.8 - 3.2 = -5 and -2.4 + 2.4 = 0.
        c = -kept / r;
        s = removed / r;
    };
    float c, s;
    // The shift enters through the first column of A'A - mu I, (a00^2 - mu, a00 a01); shifting the bare
    // entries instead leaves about one matrix in fifty unconverged after the 32 passes.
    rotation(rkA(0, 0) * rkA(0, 0) - mu, rkA(0, 0) * rkA(0, 1), c, s);
    // This rotation creates a nonzero entry at (1, 0). The following ones chase it to (0, 2), then
    // to (2, 1), and finally out of the matrix, so their order is fixed.
    svdRotateColumns(rkA, 0, 1, c, s);
    svdRotateRows(rkR, 0, 1, c, s);

    rotation(rkA(0, 0), rkA(1, 0), c, s);
    svdRotateRows(rkA, 0, 1, c, s);
    rkA(1, 0) = 0.0f;
    svdRotateColumns(rkL, 0, 1, c, s);

    rotation(rkA(0, 1), rkA(0, 2), c, s);
    svdRotateColumns(rkA, 1, 2, c, s);
    rkA(0, 2) = 0.0f;
    svdRotateRows(rkR, 1, 2, c, s);

    rotation(rkA(1, 1), rkA(2, 1), c, s);
    svdRotateRows(rkA, 1, 2, c, s);
    rkA(2, 1) = 0.0f;
    svdRotateColumns(rkL, 1, 2, c, s);
}

void GMatrix3X3::SingularValueDecomposition(GMatrix3X3& rkL, GMatrix3X3& rkD,
                                            GMatrix3X3& rkRTranspose) const {
    GMatrix3X3 a = *this;
    Bidiagonalize(a, rkL, rkRTranspose);
    rkD.MakeZero();

    for (int pass = 0; pass < kSolverPasses; ++pass) {
        // The superdiagonal entry is compared with its diagonal neighbours, so the test does not
        // depend on the overall scale, and a row of zeros passes as 0 <= 0.
        const bool test1 = std::fabs(a(0, 1)) <= kSvdTolerance * (std::fabs(a(0, 0)) + std::fabs(a(1, 1)));
        const bool test2 = std::fabs(a(1, 2)) <= kSvdTolerance * (std::fabs(a(1, 1)) + std::fabs(a(2, 2)));
        if (test1 && test2) {
            rkD.MakeDiagonal(a(0, 0), a(1, 1), a(2, 2));
            break;
        }
        if (test1) {
            // Lower 2x2 block in closed form.
            const float q = (a(1, 1) * a(1, 1) - a(2, 2) * a(2, 2) + a(1, 2) * a(1, 2)) / (a(1, 2) * a(2, 2));
            // For the block [[1, 1.5], [0, 1]] q is 1.5, tan0 is 0.5 * (1.5 + 2.5) = 2 and tan1 is
            // (1.5 - 2) / 1 = -0.5. The resulting sigmas are 0.5 and 2, whose product matches the
            // determinant 1.
            const float tan0 = 0.5f * (q + std::sqrt(q * q + 4.0f));
            const float cos0 = 1.0f / std::sqrt(1.0f + tan0 * tan0);
            const float sin0 = tan0 * cos0;
            const float tan1 = (a(1, 2) - a(2, 2) * tan0) / a(1, 1);
            const float cos1 = 1.0f / std::sqrt(1.0f + tan1 * tan1);
            const float sin1 = -tan1 * cos1;
            BlockSvd block{cos0,
                           sin0,
                           cos1,
                           sin1,
                           cos0 * cos1 * a(1, 1) - sin1 * (cos0 * a(1, 2) - sin0 * a(2, 2)),
                           sin0 * sin1 * a(1, 1) + cos1 * (sin0 * a(1, 2) + cos0 * a(2, 2))};
            if (!diagonalises(block, a(1, 1), a(1, 2), a(2, 2)))
                block = robustBlock(a(1, 1), a(1, 2), a(2, 2));
            svdRotateColumns(rkL, 1, 2, block.cos0, block.sin0);
            svdRotateRows(rkRTranspose, 1, 2, block.cos1, block.sin1);
            // The values are stored as they come out and are not sorted, so callers cannot count
            // on the largest or smallest being first.
            rkD.MakeDiagonal(a(0, 0), block.sigma0, block.sigma1);
            break;
        }
        if (test2) {
            // Upper 2x2 block in closed form.
            // The rotation angle solves tan0^2 - q tan0 - 1 = 0 for this block; the mirrored form of the
            // lower block's q would leave the off-diagonal entries in place.
            const float q = (a(0, 0) * a(0, 0) - a(1, 1) * a(1, 1) + a(0, 1) * a(0, 1)) / (a(0, 1) * a(1, 1));
            const float tan0 = 0.5f * (q + std::sqrt(q * q + 4.0f));
            const float cos0 = 1.0f / std::sqrt(1.0f + tan0 * tan0);
            const float sin0 = tan0 * cos0;
            const float tan1 = (a(0, 1) - a(1, 1) * tan0) / a(0, 0);
            const float cos1 = 1.0f / std::sqrt(1.0f + tan1 * tan1);
            const float sin1 = -tan1 * cos1;
            BlockSvd block{cos0,
                           sin0,
                           cos1,
                           sin1,
                           cos0 * cos1 * a(0, 0) - sin1 * (cos0 * a(0, 1) - sin0 * a(1, 1)),
                           sin0 * sin1 * a(0, 0) + cos1 * (sin0 * a(0, 1) + cos0 * a(1, 1))};
            if (!diagonalises(block, a(0, 0), a(0, 1), a(1, 1)))
                block = robustBlock(a(0, 0), a(0, 1), a(1, 1));
            svdRotateColumns(rkL, 0, 1, block.cos0, block.sin0);
            svdRotateRows(rkRTranspose, 0, 1, block.cos1, block.sin1);
            rkD.MakeDiagonal(block.sigma0, block.sigma1, a(2, 2));
            break;
        }
        GolubKahanStep(a, rkL, rkRTranspose);
        if (pass + 1 == kSolverPasses) {
            // A rank-deficient bidiagonal can stall the shifted steps; rather than answer a zero D,
            // factor through the symmetric eigen solver.
            svdFromEigen(*this, rkL, rkD, rkRTranspose);
            // The sign pass below is not needed here, since this route takes D from square roots.
            return;
        }
    }

    // Moves each negative sign from D into the matching row of the right factor, leaving the
    // product unchanged. The identity matrix needs this: bidiagonalising it gives D = (-1, -1, 1),
    // which becomes (1, 1, 1) while rows 0 and 1 of the right factor are negated.
    for (int i = 0; i < 3; ++i) {
        if (rkD(i, i) < 0.0f) {
            rkD(i, i) = -rkD(i, i);
            for (int col = 0; col < 3; ++col) rkRTranspose(i, col) = -rkRTranspose(i, col);
        }
    }
}

void GMatrix3X3::SingularValueComposition(const GMatrix3X3& rkL, const GMatrix3X3& rkD,
                                          const GMatrix3X3& rkRTranspose) {
    *this = (rkL * rkD) * rkRTranspose;
}

void GMatrix3X3::PolarDecomposition(GMatrix3X3& rkQ, GMatrix3X3& rkS) {
    GMatrix3X3 l, d, rt;
    SingularValueDecomposition(l, d, rt);
    rkQ = l * rt;
    rkS = rt.TransposeTimes(d * rt);
    const int pairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    for (const auto& p : pairs) {
        // The stretch factor is symmetric in exact arithmetic; averaging the mirrored entries
        // removes the difference rounding leaves.
        const float mean = 0.5f * (rkS(p[0], p[1]) + rkS(p[1], p[0]));
        rkS(p[0], p[1]) = rkS(p[1], p[0]) = mean;
    }
}

void GMatrix3X3::QDUDecomposition(GMatrix3X3& rkQ, GMatrix3X3& rkD, GMatrix3X3& rkU) const {
    rkQ = *this;
    rkQ.Orthonormalize();
    // Negating a 3x3 matrix flips its determinant, so Q becomes a proper rotation and the signs
    // move into D. For diag(-2, 1, 1) Q becomes diag(1, -1, -1) and D is (-2, -1, -1).
    if (rkQ.Determinant() < 0.0f) rkQ = -rkQ;
    const GVector3 c0 = GetColumn(0), c1 = GetColumn(1), c2 = GetColumn(2);
    const GVector3 q0 = rkQ.GetColumn(0), q1 = rkQ.GetColumn(1), q2 = rkQ.GetColumn(2);
    // These products are the upper triangle of Q' * M, which contains D times U.
    const float r00 = q0.Dot(c0), r01 = q0.Dot(c1), r02 = q0.Dot(c2);
    const float r11 = q1.Dot(c1), r12 = q1.Dot(c2), r22 = q2.Dot(c2);
    rkD.MakeDiagonal(r00, r11, r22);
    // Dividing each row by its diagonal entry gives U its unit diagonal. r00 and r11 must be
    // nonzero, so the columns of the matrix have to be linearly independent.
    const float inv00 = 1.0f / r00;
    rkU = GMatrix3X3(1.0f, r01 * inv00, r02 * inv00, 0.0f, 1.0f, r12 / r11, 0.0f, 0.0f, 1.0f);
}
