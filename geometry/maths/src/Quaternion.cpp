/*
 * Implements quaternion arithmetic, conversions, interpolation, nearest-rotation searches and
 * factorisation into axis rotations. The tuple is ordered w, x, y, z, and most of the geometry
 * assumes unit length without checking it. A quaternion and its negative are the same rotation,
 * which is why many steps below choose or ignore a sign. The two-axis searches solve a small
 * eigenvector problem, fall back to the edges of the constraint ranges when that optimum is not
 * allowed, and treat the degenerate case apart. Other axis orders are mostly reduced to one
 * worked-out order by permuting and negating components.
 */
#include <numerant/Quaternion.h>

#include "Constants.h"

#include <algorithm>
#include <cmath>

using numerant_constants::kPi;
using numerant_detail::usableDivisor;

const GQuaternion GQuaternion::IDENTITY(1.0f, 0.0f, 0.0f, 0.0f);
const GQuaternion GQuaternion::ZERO(0.0f, 0.0f, 0.0f, 0.0f);
const float GQuaternion::ms_fTolerance = 1e-6f;
const float GQuaternion::ms_fRootTwo = 1.4142135f;
const float GQuaternion::ms_fRootHalf = 0.70710677f;
// Cyclic successor of each axis. FromRotationMatrix depends on this order for its signs.
const int GQuaternion::ms_iNext[3] = {1, 2, 0};

namespace {

constexpr float kLiteralTolerance = 1e-6f;

// The rotation (c, s) about axis index 1 (x), 2 (y) or 3 (z).
GQuaternion axisRotation(int axis, float c, float s) {
    // c and s are the cosine and sine of half the turning angle. The axis indexes the whole tuple,
    // so 0 would overwrite w.
    GQuaternion q(c, 0.0f, 0.0f, 0.0f);
    q[axis] = s;
    return q;
}

void normalizePair(float& c, float& s) {
    // The pair must not be (0, 0).
    const float inv = 1.0f / std::sqrt(c * c + s * s);
    c *= inv;
    s *= inv;
}

// The first pair of a two-axis factorisation from the discriminant of the 2x2 quadratic form.
void dominantPair(float det, float a, float b, float& c0, float& s0) {
    // The form is [[p, a], [a, r]] with p + r = 1 for a unit quaternion, b = p - r and determinant
    // det * det, so discr is the gap between its eigenvalues. The pair is the eigenvector of the
    // larger one. The absolute value keeps rounding from putting a negative number under the root.
    const float discr = std::sqrt(std::fabs(1.0f - 4.0f * det * det));
    // Both branches describe the same direction; the sign of b selects the one that adds
    // magnitudes instead of cancelling them. For q = (0.8, 0.6, 0, 0), det = 0, a = 0.48 and b =
    // 0.28 give (0.64, 0.48), normalised to (0.8, 0.6).
    if (b >= 0.0f) {
        c0 = 0.5f * (discr + b);
        s0 = a;
    } else {
        c0 = a;
        s0 = 0.5f * (discr - b);
    }
    normalizePair(c0, s0);
}

}  // namespace

// ---------------------------------------------------------------- Constraints

void GQuaternion::Constraints::SetRange(float fMinAngle, float fMaxAngle) {
    // The cached values must all match the two angles, so a range should be changed through here.
    // The searches compare these angles with (w, axis) pairs directly, so they are half the
    // turning angle, in radians.
    m_fMinAngle = fMinAngle;
    m_fMaxAngle = fMaxAngle;
    m_fCosMinAngle = std::cos(fMinAngle);
    m_fSinMinAngle = std::sin(fMinAngle);
    m_fCosMaxAngle = std::cos(fMaxAngle);
    m_fSinMaxAngle = std::sin(fMaxAngle);
    m_fDiffCosMaxMin = m_fCosMaxAngle - m_fCosMinAngle;
    m_fDiffSinMaxMin = m_fSinMaxAngle - m_fSinMinAngle;
    const float average = 0.5f * (fMinAngle + fMaxAngle);
    m_fCosAvr = std::cos(average);
    m_fSinAvr = std::sin(average);
}

bool GQuaternion::Constraints::IsValid(float fX, float fY) const {
    // Cross product against the chord from the minimum to the maximum end: a unit pair on the
    // arc's side of it, ends included, is within the range.
    if ((fX - m_fCosMinAngle) * m_fDiffSinMaxMin >= (fY - m_fSinMinAngle) * m_fDiffCosMaxMin) return true;
    // The same test for (-fX, -fY), since the negated pair is the same rotation. For a range of 0
    // to pi/2, the pair (-0.707, -0.707) is accepted here.
    return (fX + m_fCosMinAngle) * m_fDiffSinMaxMin <= (fY + m_fSinMinAngle) * m_fDiffCosMaxMin;
}

// ---------------------------------------------------------------- arithmetic

GQuaternion GQuaternion::operator+(const GQuaternion& q) const {
    return GQuaternion(m_afTuple[0] + q[0], m_afTuple[1] + q[1], m_afTuple[2] + q[2], m_afTuple[3] + q[3]);
}

GQuaternion GQuaternion::operator-(const GQuaternion& q) const {
    return GQuaternion(m_afTuple[0] - q[0], m_afTuple[1] - q[1], m_afTuple[2] - q[2], m_afTuple[3] - q[3]);
}

GQuaternion GQuaternion::operator*(const GQuaternion& q) const {
    const float pw = m_afTuple[0], px = m_afTuple[1], py = m_afTuple[2], pz = m_afTuple[3];
    // Order matters: in p * q the rotation q is applied first when the product turns a vector
    // through Rotate.
    return GQuaternion(
        pw * q[0] - px * q[1] - py * q[2] - pz * q[3], pw * q[1] + px * q[0] + py * q[3] - pz * q[2],
        pw * q[2] + py * q[0] + pz * q[1] - px * q[3], pw * q[3] + pz * q[0] + px * q[2] - py * q[1]);
}

GQuaternion GQuaternion::operator*(float s) const {
    return GQuaternion(m_afTuple[0] * s, m_afTuple[1] * s, m_afTuple[2] * s, m_afTuple[3] * s);
}

GQuaternion GQuaternion::operator/(float s) const {
    // Same convention as the matrix division: FLT_MAX in each component marks an unusable divisor.
    if (!usableDivisor(s)) return GQuaternion(FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX);
    return (*this) * (1.0f / s);
}

GQuaternion GQuaternion::operator-() const {
    return GQuaternion(-m_afTuple[0], -m_afTuple[1], -m_afTuple[2], -m_afTuple[3]);
}

GQuaternion& GQuaternion::operator+=(const GQuaternion& q) {
    return *this = *this + q;
}
GQuaternion& GQuaternion::operator-=(const GQuaternion& q) {
    return *this = *this - q;
}
GQuaternion& GQuaternion::operator*=(float s) {
    return *this = *this * s;
}
GQuaternion& GQuaternion::operator/=(float s) {
    return *this = *this / s;
}

float GQuaternion::Length() const {
    return std::sqrt(SquaredLength());
}
float GQuaternion::SquaredLength() const {
    return Dot(*this);
}

float GQuaternion::Dot(const GQuaternion& q) const {
    return m_afTuple[0] * q[0] + m_afTuple[1] * q[1] + m_afTuple[2] * q[2] + m_afTuple[3] * q[3];
}

// Returns the length before scaling. A quaternion of length 1e-6 or less, or NaN, becomes ZERO and
// the return value is 0, so callers can tell the failure.
float GQuaternion::Normalize() {
    const float length = Length();
    if (length > kLiteralTolerance) {
        *this *= 1.0f / length;
        return length;
    }
    *this = ZERO;
    return 0.0f;
}

GQuaternion GQuaternion::Inverse() const {
    const float norm = SquaredLength();
    // Zero or NaN length has no inverse and gives ZERO. For unit quaternions Conjugate gives the
    // same result without the division, and the methods below use it that way.
    if (!(norm > 0.0f)) return ZERO;
    return Conjugate() * (1.0f / norm);
}

GQuaternion GQuaternion::Conjugate() const {
    return GQuaternion(m_afTuple[0], -m_afTuple[1], -m_afTuple[2], -m_afTuple[3]);
}

GQuaternion GQuaternion::Exp() const {
    // w is ignored: the input is taken as a pure vector whose length is the angle. The vector
    // (0.5, 0, 0) gives w = cos 0.5 = 0.878 and x = sin 0.5 = 0.479.
    const float angle =
        std::sqrt(m_afTuple[1] * m_afTuple[1] + m_afTuple[2] * m_afTuple[2] + m_afTuple[3] * m_afTuple[3]);
    const float sine = std::sin(angle);
    GQuaternion result(std::cos(angle), m_afTuple[1], m_afTuple[2], m_afTuple[3]);
    // At angle zero the ratio would be 0 / 0; for tiny angles it is close to 1, so the vector part
    // is kept as it is.
    if (std::fabs(sine) >= kLiteralTolerance) {
        const float coeff = sine / angle;
        for (int i = 1; i < 4; ++i) result[i] *= coeff;
    }
    return result;
}

GQuaternion GQuaternion::Log() const {
    GQuaternion result(0.0f, m_afTuple[1], m_afTuple[2], m_afTuple[3]);
    // Expects a unit quaternion, whose w is the cosine of the angle. At 1 or beyond, acos would
    // give 0 or NaN, so the vector part is returned unscaled.
    if (std::fabs(m_afTuple[0]) < 1.0f) {
        const float angle = std::acos(m_afTuple[0]);
        const float sine = std::sin(angle);
        if (std::fabs(sine) >= kLiteralTolerance) {
            const float coeff = angle / sine;
            for (int i = 1; i < 4; ++i) result[i] *= coeff;
        }
    }
    return result;
}

// Builds a matrix on each call, so for many vectors it is cheaper to convert once and reuse the
// matrix. The quaternion must have unit length.
GVector3 GQuaternion::Rotate(const GVector3& rkVector) const {
    GMatrix3X3 rotation;
    ToRotationMatrix(rotation);
    return rotation * rkVector;
}

// ---------------------------------------------------------------- conversions

GQuaternion& GQuaternion::FromRotationMatrix(const GMatrix3X3& m) {
    const float trace = m(0, 0) + (m(1, 1) + m(2, 2));
    // For a rotation, trace + 1 is 4 * w * w, so root is 2w here and 1 / (4w) after the
    // reassignment. The identity has trace 3, root 2 and w = 1.
    if (trace > 0.0f) {
        float root = std::sqrt(trace + 1.0f);
        m_afTuple[0] = 0.5f * root;
        root = 0.5f / root;
        m_afTuple[1] = (m(2, 1) - m(1, 2)) * root;
        m_afTuple[2] = (m(0, 2) - m(2, 0)) * root;
        m_afTuple[3] = (m(1, 0) - m(0, 1)) * root;
        return *this;
    }
    // With a small or negative trace w may be near zero, so the largest diagonal entry picks the
    // component to divide by; its root is then at least 1 for a rotation. A half turn about x has
    // diagonal (1, -1, -1), giving root 2 and x = 1.
    int i = m(1, 1) > m(0, 0) ? 1 : 0;
    if (m(2, 2) > m(i, i)) i = 2;
    const int j = ms_iNext[i];
    const int k = ms_iNext[j];
    float root = std::sqrt(m(i, i) - m(j, j) - m(k, k) + 1.0f);
    float* xyz = &m_afTuple[1];
    xyz[i] = 0.5f * root;
    root = 0.5f / root;
    // The sign of this difference is right only because i, j, k are in cyclic order.
    m_afTuple[0] = (m(k, j) - m(j, k)) * root;
    xyz[j] = (m(j, i) + m(i, j)) * root;
    xyz[k] = (m(k, i) + m(i, k)) * root;
    return *this;
}

void GQuaternion::ToRotationMatrix(GMatrix3X3& rkRot) const {
    const float w = m_afTuple[0], x = m_afTuple[1], y = m_afTuple[2], z = m_afTuple[3];
    // No division by the length takes place, so a quaternion that is not of unit length gives a
    // matrix that is not a rotation.
    rkRot = GMatrix3X3(1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y), 2 * (x * y + w * z),
                       1 - 2 * (x * x + z * z), 2 * (y * z - w * x), 2 * (x * z - w * y), 2 * (y * z + w * x),
                       1 - 2 * (x * x + y * y));
}

GQuaternion& GQuaternion::FromRotationMatrix(const GVector3 akRotColumn[3]) {
    return FromRotationMatrix(GMatrix3X3(akRotColumn, true));
}

void GQuaternion::ToRotationMatrix(GVector3 akRotColumn[3]) const {
    GMatrix3X3 rotation;
    ToRotationMatrix(rotation);
    for (int c = 0; c < 3; ++c) akRotColumn[c] = rotation.GetColumn(c);
}

GQuaternion& GQuaternion::FromAxisAngle(const GVector3& rkAxis, float fAngle) {
    // rkAxis must have unit length for a unit result. A quarter turn about z gives (0.707, 0, 0,
    // 0.707).
    const float half = 0.5f * fAngle;
    const float sine = std::sin(half);
    m_afTuple[0] = std::cos(half);
    m_afTuple[1] = sine * rkAxis.x;
    m_afTuple[2] = sine * rkAxis.y;
    m_afTuple[3] = sine * rkAxis.z;
    return *this;
}

void GQuaternion::ToAxisAngle(GVector3& rkAxis, float& rfAngle) const {
    const float squared =
        m_afTuple[1] * m_afTuple[1] + m_afTuple[2] * m_afTuple[2] + m_afTuple[3] * m_afTuple[3];
    // The tolerance applies to the squared length, so a vector part shorter than 0.001, a turn of
    // about 0.002 radians, is reported as angle 0 about x.
    if (squared > kLiteralTolerance) {
        // w of a unit quaternion can round just past 1; clamp rather than answer NaN.
        rfAngle = 2.0f * std::acos(std::clamp(m_afTuple[0], -1.0f, 1.0f));
        const float inv = 1.0f / std::sqrt(squared);
        rkAxis = GVector3(m_afTuple[1] * inv, m_afTuple[2] * inv, m_afTuple[3] * inv);
        return;
    }
    rfAngle = 0.0f;
    rkAxis = GVector3::UNIT_X;
}

// ---------------------------------------------------------------- interpolation

GQuaternion& GQuaternion::Slerp(float fT, const GQuaternion& rkP, const GQuaternion& rkQ) {
    // The sign of the dot product is kept, so the path can be the long way round; a caller wanting
    // the short one negates an input first. Both inputs must be unit quaternions.
    const float angle = std::acos(rkP.Dot(rkQ));
    if (!(std::fabs(angle) >= kLiteralTolerance)) return *this = rkP;  // also a NaN arc cosine
    const float invSin = 1.0f / std::sin(angle);
    const float coeff0 = std::sin((1.0f - fT) * angle) * invSin;
    const float coeff1 = std::sin(fT * angle) * invSin;
    // The right side is complete before the assignment, so either input may be this object.
    return *this = rkP * coeff0 + rkQ * coeff1;
}

GQuaternion& GQuaternion::SlerpExtraSpins(float fT, const GQuaternion& rkP, const GQuaternion& rkQ,
                                          int iExtraSpins) {
    const float angle = std::acos(rkP.Dot(rkQ));
    if (!(std::fabs(angle) >= kLiteralTolerance)) return *this = rkP;
    // A quaternion angle of pi is one full turn in space, so each extra spin adds pi over the
    // path. At fT = 1 the first weight vanishes and the second is 1 or -1, ending at rkQ or its
    // negative.
    const float phase = kPi * float(iExtraSpins) * fT;
    const float invSin = 1.0f / std::sin(angle);
    const float coeff0 = std::sin((1.0f - fT) * angle - phase) * invSin;
    const float coeff1 = std::sin(fT * angle + phase) * invSin;
    return *this = rkP * coeff0 + rkQ * coeff1;
}

GQuaternion& GQuaternion::Intermediate(const GQuaternion& rkQ0, const GQuaternion& rkQ1,
                                       const GQuaternion& rkQ2) {
    // The conjugate stands in for the inverse, so the inputs must be unit quaternions. The two
    // logs are the steps from rkQ1 to its neighbours; for evenly spaced keys on one arc they
    // cancel and the result is rkQ1. The outcome is meant as a control value like rkA0 and rkA1 in
    // Squad.
    const GQuaternion inverse1 = rkQ1.Conjugate();
    const GQuaternion log2 = (inverse1 * rkQ2).Log();
    const GQuaternion log0 = (inverse1 * rkQ0).Log();
    const GQuaternion minusSum = (log2 + log0) * -0.25f;
    return *this = rkQ1 * minusSum.Exp();
}

GQuaternion& GQuaternion::Squad(float fT, const GQuaternion& rkQ0, const GQuaternion& rkA0,
                                const GQuaternion& rkA1, const GQuaternion& rkQ1) {
    // Zero at both ends and 0.5 in the middle, so the curve passes through rkQ0 and rkQ1, and the
    // control values only bend it between them.
    const float slerpT = 2.0f * fT * (1.0f - fT);
    GQuaternion slerpP, slerpQ;
    slerpP.Slerp(fT, rkQ0, rkQ1);
    slerpQ.Slerp(fT, rkA0, rkA1);
    return Slerp(slerpT, slerpP, slerpQ);
}

// Both vectors must have unit length. Their bisector is at half the angle from rkV1, so the dot
// and cross products are directly the half-angle cosine and the sine times the axis, without
// trigonometry. From (1, 0, 0) to (0, 1, 0) this gives (0.707, 0, 0, 0.707).
GQuaternion& GQuaternion::Align(const GVector3& rkV1, const GVector3& rkV2) {
    GVector3 bisector = rkV1 + rkV2;
    bisector.Normalize();
    const float cosHalf = rkV1.Dot(bisector);
    m_afTuple[0] = cosHalf;
    if (cosHalf != 0.0f) {
        const GVector3 cross = rkV1.Cross(bisector);
        m_afTuple[1] = cross.x;
        m_afTuple[2] = cross.y;
        m_afTuple[3] = cross.z;
        return *this;
    }
    // The vectors are opposite, so the result is a half turn about some axis at right angles to
    // rkV1. Dropping the smaller of x and y leaves a squared length of at least one half, so the
    // root cannot be zero.
    if (std::fabs(rkV1.y) > std::fabs(rkV1.x)) {
        const float inv = 1.0f / std::sqrt(rkV1.y * rkV1.y + rkV1.z * rkV1.z);
        m_afTuple[1] = 0.0f;
        m_afTuple[2] = rkV1.z * inv;
        m_afTuple[3] = -rkV1.y * inv;
    } else {
        const float inv = 1.0f / std::sqrt(rkV1.x * rkV1.x + rkV1.z * rkV1.z);
        m_afTuple[1] = -rkV1.z * inv;
        m_afTuple[2] = 0.0f;
        m_afTuple[3] = rkV1.x * inv;
    }
    return *this;
}

void GQuaternion::DecomposeTwistTimesSwing(const GVector3& rkV1, GQuaternion& rkTwist, GQuaternion& rkSwing) {
    const GVector3 turned = Rotate(rkV1);
    // rkSwing is written before this quaternion is read again, so it must not be the same object.
    // rkV1 needs unit length for Align.
    rkSwing.Align(rkV1, turned);
    // The twist is what remains after undoing the swing, and it turns about the already rotated
    // vector.
    rkTwist = (*this) * rkSwing.Conjugate();
}

void GQuaternion::DecomposeSwingTimesTwist(const GVector3& rkV1, GQuaternion& rkSwing, GQuaternion& rkTwist) {
    const GVector3 turned = Rotate(rkV1);
    rkSwing.Align(rkV1, turned);
    // Undoing the swing from the left leaves a twist that keeps rkV1 itself fixed.
    rkTwist = rkSwing.Conjugate() * (*this);
}

// ---------------------------------------------------------------- closest rotations

GQuaternion GQuaternion::GetClosest(int iAxis) const {
    // The dot product with (c, s) on this axis depends on w and that one component, so the best
    // pair is their normalised projection.
    const float p0 = m_afTuple[0], p1 = m_afTuple[iAxis];
    const float squared = p0 * p0 + p1 * p1;
    // With both components near zero, every rotation about the axis is equally near, so the
    // identity is as good as another.
    if (!(squared > ms_fTolerance)) return IDENTITY;
    const float inv = 1.0f / std::sqrt(squared);
    return axisRotation(iAxis, p0 * inv, p1 * inv);
}

GQuaternion GQuaternion::GetClosest(int iAxis, const Constraints& con) const {
    float p0 = m_afTuple[0], p1 = m_afTuple[iAxis];
    const float squared = p0 * p0 + p1 * p1;
    // No direction is preferred here either, but the answer must lie within the range, so its
    // middle is used.
    if (!(squared > ms_fTolerance)) return axisRotation(iAxis, con.m_fCosAvr, con.m_fSinAvr);
    const float inv = 1.0f / std::sqrt(squared);
    p0 *= inv;
    p1 *= inv;
    if (con.IsValid(p0, p1)) return axisRotation(iAxis, p0, p1);

    // The best pair is outside the range, so the nearer end wins. Each end is first flipped to the
    // sign nearer to the input, since both signs are the same rotation; a tie goes to the maximum.
    float cMin = con.m_fCosMinAngle, sMin = con.m_fSinMinAngle;
    float cMax = con.m_fCosMaxAngle, sMax = con.m_fSinMaxAngle;
    float dotMin = p0 * cMin + p1 * sMin;
    if (dotMin < 0.0f) {
        cMin = -cMin;
        sMin = -sMin;
        dotMin = -dotMin;
    }
    float dotMax = p0 * cMax + p1 * sMax;
    if (dotMax < 0.0f) {
        cMax = -cMax;
        sMax = -sMax;
        dotMax = -dotMax;
    }
    return dotMax >= dotMin ? axisRotation(iAxis, cMax, sMax) : axisRotation(iAxis, cMin, sMin);
}

GQuaternion GQuaternion::GetClosestX() const {
    return GetClosest(1);
}
GQuaternion GQuaternion::GetClosestY() const {
    return GetClosest(2);
}
GQuaternion GQuaternion::GetClosestZ() const {
    return GetClosest(3);
}
GQuaternion GQuaternion::GetClosestX(const Constraints& c) const {
    return GetClosest(1, c);
}
GQuaternion GQuaternion::GetClosestY(const Constraints& c) const {
    return GetClosest(2, c);
}
GQuaternion GQuaternion::GetClosestZ(const Constraints& c) const {
    return GetClosest(3, c);
}

GQuaternion GQuaternion::GetClosestXY() const {
    const float w = m_afTuple[0], x = m_afTuple[1], y = m_afTuple[2], z = m_afTuple[3];
    // Zero exactly when a unit q is already a product of an x and a y rotation. At plus or minus
    // one half the two eigenvalues meet and no single best pair exists.
    const float det = w * z - x * y;
    if (std::fabs(det) < 0.5f - ms_fTolerance) {
        float c0, s0;
        dominantPair(det, w * x + y * z, w * w - x * x + y * y - z * z, c0, s0);
        // With the x factor fixed, the dot product is c1 and s1 times these two sums, so
        // normalising them gives the best y factor.
        float c1 = w * c0 + x * s0, s1 = y * c0 + z * s0;
        normalizePair(c1, s1);
        return GQuaternion(c0 * c1, s0 * c1, c0 * s1, s0 * s1);
    }
    // Locked case: w * w + x * x is one half, so dividing by the root of |det| gives unit length.
    // Of the equally near products this one has no y turn.
    const float inv = 1.0f / std::sqrt(std::fabs(det));
    return GQuaternion(w * inv, x * inv, 0.0f, 0.0f);
}

GQuaternion GQuaternion::GetClosestYX() const {
    // Swapping the order of the two factors changes only the sign of z in the product, so the
    // input and the answer are both mirrored in z.
    const GQuaternion r = GQuaternion(m_afTuple[0], m_afTuple[1], m_afTuple[2], -m_afTuple[3]).GetClosestXY();
    return GQuaternion(r[0], r[1], r[2], -r[3]);
}

GQuaternion GQuaternion::GetClosestZX() const {
    // Exchanging y and z turns a z-then-x product into the x-then-y form; the answer is exchanged
    // back.
    const GQuaternion r = GQuaternion(m_afTuple[0], m_afTuple[1], m_afTuple[3], m_afTuple[2]).GetClosestXY();
    return GQuaternion(r[0], r[1], r[3], r[2]);
}

GQuaternion GQuaternion::GetClosestXZ() const {
    // An x times z product has the opposite sign in y from z times x, hence the extra negation on
    // the way in and out.
    const GQuaternion r = GQuaternion(m_afTuple[0], m_afTuple[1], -m_afTuple[3], m_afTuple[2]).GetClosestXY();
    return GQuaternion(r[0], r[1], r[3], -r[2]);
}

GQuaternion GQuaternion::GetClosestYZ() const {
    // A cyclic renaming of the axes, y to x, z to y and x to z, which needs no sign change.
    const GQuaternion r = GQuaternion(m_afTuple[0], m_afTuple[2], m_afTuple[3], m_afTuple[1]).GetClosestXY();
    return GQuaternion(r[0], r[3], r[1], r[2]);
}

GQuaternion GQuaternion::GetClosestZY() const {
    // Same renaming as for YZ, with x negated because the factors come in the other order.
    const GQuaternion r = GQuaternion(m_afTuple[0], m_afTuple[2], m_afTuple[3], -m_afTuple[1]).GetClosestXY();
    return GQuaternion(r[0], -r[3], r[1], r[2]);
}

namespace {

// The product R_first(c0, s0) * R_second(c1, s1) nearest to q on the boundary of the constraint box.
GQuaternion closestOnBoundary(const GQuaternion& q, int firstAxis, const GQuaternion::Constraints& first,
                              int secondAxis, const GQuaternion::Constraints& second,
                              GQuaternion (*closest)(const GQuaternion&, int,
                                                     const GQuaternion::Constraints&)) {
    // Four candidates are compared: each end of each range is held fixed while the other factor is
    // solved within its own range.
    GQuaternion best;
    float bestDot = 0.0f;
    bool haveBest = false;
    const auto offer = [&](const GQuaternion& candidate, float dot) {
        // The flag makes the first candidate count whatever its dot product.
        if (!haveBest || dot > bestDot) {
            best = candidate;
            bestDot = dot;
            haveBest = true;
        }
    };
    const float firstEnds[2][2] = {{first.m_fCosMinAngle, first.m_fSinMinAngle},
                                   {first.m_fCosMaxAngle, first.m_fSinMaxAngle}};
    for (const auto& end : firstEnds) {
        const GQuaternion r = axisRotation(firstAxis, end[0], end[1]);
        // Removing the fixed factor leaves a single-axis problem. Multiplying by a unit quaternion
        // keeps dot products, so prod.Dot(tmp) equals the dot of the full candidate with q.
        const GQuaternion prod = r.Conjugate() * q;
        const GQuaternion tmp = closest(prod, secondAxis, second);
        offer(r * tmp, prod.Dot(tmp));
    }
    const float secondEnds[2][2] = {{second.m_fCosMinAngle, second.m_fSinMinAngle},
                                    {second.m_fCosMaxAngle, second.m_fSinMaxAngle}};
    for (const auto& end : secondEnds) {
        const GQuaternion r = axisRotation(secondAxis, end[0], end[1]);
        // The fixed factor is on the right this time, so it has to be removed from the right.
        const GQuaternion prod = q * r.Conjugate();
        const GQuaternion tmp = closest(prod, firstAxis, first);
        offer(tmp * r, prod.Dot(tmp));
    }
    return best;
}

// Locked case: infinitely many products; pick one inside the constraints. roleX is the factor whose
// axis the sum/difference angle is measured about, roleY the other one.
void lockedPairs(const GQuaternion& q, bool difference, int roleXAxis, const GQuaternion::Constraints& x,
                 const GQuaternion::Constraints& y,
                 GQuaternion (*closest)(const GQuaternion&, int, const GQuaternion::Constraints&), float& c0,
                 float& s0, float& c1, float& s1) {
    // In the locked case the closeness of a product depends only on the sum or the difference of
    // its two angles, so the search runs on one axis over the range that quantity can take.
    GQuaternion::Constraints range;
    if (difference)
        range.SetRange(x.m_fMinAngle - y.m_fMaxAngle, x.m_fMaxAngle - y.m_fMinAngle);
    else
        range.SetRange(x.m_fMinAngle + y.m_fMinAngle, x.m_fMaxAngle + y.m_fMaxAngle);
    const GQuaternion tmp = closest(q, roleXAxis, range);
    float angle = std::atan2(tmp[roleXAxis], tmp[0]);
    // The single-axis search may return the negated pair, whose angle is off by pi; this moves it
    // back towards the range.
    if (angle < range.m_fMinAngle || angle > range.m_fMaxAngle) angle += tmp[roleXAxis] >= 0.0f ? -kPi : kPi;
    if (difference) {
        // Holds y at its maximum if x = angle + y maximum still fits, otherwise holds x at its
        // maximum. With x in 0..1, y in 0..0.5 and a difference of 0.2, y becomes 0.5 and x 0.7.
        if (x.m_fMaxAngle - y.m_fMaxAngle >= angle) {
            c1 = y.m_fCosMaxAngle;
            s1 = y.m_fSinMaxAngle;
            c0 = std::cos(y.m_fMaxAngle + angle);
            s0 = std::sin(y.m_fMaxAngle + angle);
        } else {
            c0 = x.m_fCosMaxAngle;
            s0 = x.m_fSinMaxAngle;
            c1 = std::cos(x.m_fMaxAngle - angle);
            s1 = std::sin(x.m_fMaxAngle - angle);
        }
    } else if (x.m_fMinAngle + y.m_fMaxAngle > angle) {
        c0 = x.m_fCosMaxAngle;
        s0 = x.m_fSinMaxAngle;
        c1 = std::cos(angle - x.m_fMaxAngle);
        s1 = std::sin(angle - x.m_fMaxAngle);
    } else {
        c1 = y.m_fCosMaxAngle;
        s1 = y.m_fSinMaxAngle;
        c0 = std::cos(angle - y.m_fMaxAngle);
        s0 = std::sin(angle - y.m_fMaxAngle);
    }
}

GQuaternion towards(const GQuaternion& result, const GQuaternion& q) {
    // Flips the result into the half space of q without changing its rotation, so that
    // interpolating from q does not take the long way.
    return result.Dot(q) < 0.0f ? -result : result;
}

}  // namespace

// Grants the free helpers above access to the private single-axis search.
struct GQuaternionAccess {
    static GQuaternion closest(const GQuaternion& q, int axis, const GQuaternion::Constraints& con) {
        return q.GetClosest(axis, con);
    }
};

GQuaternion GQuaternion::GetClosestXY(const Constraints& rkXCon, const Constraints& rkYCon) const {
    const float w = m_afTuple[0], x = m_afTuple[1], y = m_afTuple[2], z = m_afTuple[3];
    const float det = w * z - x * y;
    if (std::fabs(det) < 0.5f - ms_fTolerance) {
        float c0, s0;
        dominantPair(det, w * x + y * z, w * w - x * x + y * y - z * z, c0, s0);
        float c1 = w * c0 + x * s0, s1 = y * c0 + z * s0;
        normalizePair(c1, s1);
        // The free optimum is also the constrained one when both factors are allowed; otherwise
        // the best product is looked for on the edges of the ranges.
        if (rkXCon.IsValid(c0, s0) && rkYCon.IsValid(c1, s1))
            return GQuaternion(c0 * c1, s0 * c1, c0 * s1, s0 * s1);
        return closestOnBoundary(*this, 1, rkXCon, 2, rkYCon, &GQuaternionAccess::closest);
    }
    float c0, s0, c1, s1;
    // For det > 0 the input has z = w and y = -x, and only the x angle minus the y angle matters;
    // for det < 0 it is their sum.
    lockedPairs(*this, det > 0.0f, 1, rkXCon, rkYCon, &GQuaternionAccess::closest, c0, s0, c1, s1);
    return towards(GQuaternion(c0 * c1, s0 * c1, c0 * s1, s0 * s1), *this);
}

GQuaternion GQuaternion::GetClosestYX(const Constraints& rkYCon, const Constraints& rkXCon) const {
    const GQuaternion r =
        GQuaternion(m_afTuple[0], m_afTuple[1], m_afTuple[2], -m_afTuple[3]).GetClosestXY(rkXCon, rkYCon);
    // Undoes the z mirroring applied to the input. The constraints were passed in swapped order to
    // match the factors.
    return GQuaternion(r[0], r[1], r[2], -r[3]);
}

GQuaternion GQuaternion::GetClosestZX(const Constraints& rkZCon, const Constraints& rkXCon) const {
    const float w = m_afTuple[0], x = m_afTuple[1], y = m_afTuple[2], z = m_afTuple[3];
    // Written out for z times x, whose product is (cx * cz, sx * cz, sx * sz, cx * sz); det
    // vanishes for such a product.
    const float det = w * y - x * z;
    if (std::fabs(det) < 0.5f - ms_fTolerance) {
        float cz, sz;
        dominantPair(det, x * y + z * w, w * w + x * x - y * y - z * z, cz, sz);
        // The z pair was solved first here, so the x pair follows from it, the reverse of the XY
        // case.
        float cx = cz * w + sz * z, sx = cz * x + sz * y;
        normalizePair(cx, sx);
        if (rkZCon.IsValid(cz, sz) && rkXCon.IsValid(cx, sx))
            return GQuaternion(cx * cz, sx * cz, sx * sz, cx * sz);
        return closestOnBoundary(*this, 3, rkZCon, 1, rkXCon, &GQuaternionAccess::closest);
    }
    float cx, sx, cz, sz;
    // The x factor takes the first role although it is the right-hand one, so the outputs arrive
    // as x pair, then z pair.
    lockedPairs(*this, det > 0.0f, 1, rkXCon, rkZCon, &GQuaternionAccess::closest, cx, sx, cz, sz);
    return towards(GQuaternion(cx * cz, sx * cz, sx * sz, cx * sz), *this);
}

GQuaternion GQuaternion::GetClosestXZ(const Constraints& rkXCon, const Constraints& rkZCon) const {
    const GQuaternion r =
        GQuaternion(m_afTuple[0], m_afTuple[1], -m_afTuple[2], m_afTuple[3]).GetClosestZX(rkZCon, rkXCon);
    // Negating y reverses the order of the z and x factors, so the y sign is restored on the way
    // out.
    return GQuaternion(r[0], r[1], -r[2], r[3]);
}

GQuaternion GQuaternion::GetClosestZY(const Constraints& rkZCon, const Constraints& rkYCon) const {
    const float w = m_afTuple[0], x = m_afTuple[1], y = m_afTuple[2], z = m_afTuple[3];
    const float det = w * x + y * z;
    if (std::fabs(det) < 0.5f - ms_fTolerance) {
        float cz, sz;
        dominantPair(det, w * z - x * y, w * w + y * y - x * x - z * z, cz, sz);
        // The minus sign comes from the x component of a z times y product, which is -sy * sz.
        float cy = cz * w + sz * z, sy = cz * y - sz * x;
        normalizePair(cy, sy);
        if (rkZCon.IsValid(cz, sz) && rkYCon.IsValid(cy, sy))
            return GQuaternion(cy * cz, -sy * sz, sy * cz, cy * sz);
        return closestOnBoundary(*this, 3, rkZCon, 2, rkYCon, &GQuaternionAccess::closest);
    }
    float cy, sy, cz, sz;
    // The difference case belongs to negative det here, opposite to XY and ZX, because of that
    // minus sign in x.
    lockedPairs(*this, !(det >= 0.0f), 2, rkYCon, rkZCon, &GQuaternionAccess::closest, cy, sy, cz, sz);
    return towards(GQuaternion(cy * cz, -sy * sz, sy * cz, cy * sz), *this);
}

GQuaternion GQuaternion::GetClosestYZ(const Constraints& rkYCon, const Constraints& rkZCon) const {
    const GQuaternion r =
        GQuaternion(m_afTuple[0], -m_afTuple[1], m_afTuple[2], m_afTuple[3]).GetClosestZY(rkZCon, rkYCon);
    // Negating x reverses the order of the y and z factors, so the x sign is restored on the way
    // out.
    return GQuaternion(r[0], -r[1], r[2], r[3]);
}

// ---------------------------------------------------------------- factorisation

void GQuaternion::FactorXYZ(float& rfCx, float& rfSx, float& rfCy, float& rfSy, float& rfCz, float& rfSz) {
    const float w = m_afTuple[0], x = m_afTuple[1], y = m_afTuple[2], z = m_afTuple[3];
    // For a product of x, y and z rotations with full angles X, Y and Z, a is half of cos X cos Y
    // and b half of sin X cos Y, so m is half of |cos Y|. Dividing by m leaves cos X and sin X /
    // 2, with cos Y taken as positive.
    const float a = 0.5f * (w * w - x * x - y * y + z * z);
    const float b = w * x - y * z;
    const float m = std::sqrt(a * a + b * b);
    if (m > ms_fTolerance) {
        const float inv = 1.0f / m;
        const float cos2 = a * inv;
        const float sin2 = 0.5f * b * inv;
        // Half-angle formulas; the branch takes the root of the larger term so that the division
        // below it is not by a value near zero. A quarter turn about x has a = 0 and b = 0.5,
        // giving 0.707 for both rfCx and rfSx.
        if (cos2 >= 0.0f) {
            rfCx = std::sqrt(0.5f * (1.0f + cos2));
            rfSx = sin2 / rfCx;
        } else {
            rfSx = std::sqrt(0.5f * (1.0f - cos2));
            rfCx = sin2 / rfSx;
        }
        // Removing the x factor leaves p = cy * cz and q = cy * sz, so normalising the pair gives
        // the z factor.
        const float p = rfCx * w + rfSx * x;
        const float q = rfCx * z - rfSx * y;
        const float r = 1.0f / std::sqrt(p * p + q * q);
        rfCz = p * r;
        rfSz = q * r;
        // Dividing by the larger of the two z values avoids a near-zero divisor; both branches
        // compute the same y factor.
        if (std::fabs(rfSz) > std::fabs(rfCz)) {
            rfCy = q / rfSz;
            rfSy = (rfCx * x - rfSx * w) / rfSz;
        } else {
            rfCy = p / rfCz;
            rfSy = (rfSx * z + rfCx * y) / rfCz;
        }
        return;
    }
    // Y is a quarter turn either way, so the x and z turns act about the same line and cannot be
    // told apart. X is set to none and the whole turn goes to Z.
    rfCx = 1.0f;
    rfSx = 0.0f;
    rfCy = ms_fRootHalf;
    // This sum is half of sin Y, so its sign tells the direction of the quarter turn. For (0.707,
    // 0, 0.707, 0) it is 0.5, giving y = (0.707, 0.707) and z = (1, 0).
    if (x * z + w * y > 0.0f) {
        rfSy = ms_fRootHalf;
        rfCz = ms_fRootTwo * w;
        rfSz = ms_fRootTwo * x;
    } else {
        rfSy = -ms_fRootHalf;
        rfCz = ms_fRootTwo * w;
        rfSz = -ms_fRootTwo * x;
    }
}

void GQuaternion::FactorXZY(float& c0, float& s0, float& c1, float& s1, float& c2, float& s2) {
    // The axes are renamed by a proper rotation so that the XYZ routine applies, here x, z, -y.
    // The pairs come back in factor order, and the sine of an axis that was taken reversed is
    // negated afterwards.
    GQuaternion(m_afTuple[0], m_afTuple[1], m_afTuple[3], -m_afTuple[2]).FactorXYZ(c0, s0, c1, s1, c2, s2);
    s2 = -s2;
}

void GQuaternion::FactorYZX(float& c0, float& s0, float& c1, float& s1, float& c2, float& s2) {
    // Renames to -y, z, -x, so the first and last sines are flipped back.
    GQuaternion(m_afTuple[0], -m_afTuple[2], m_afTuple[3], -m_afTuple[1]).FactorXYZ(c0, s0, c1, s1, c2, s2);
    s0 = -s0;
    s2 = -s2;
}

void GQuaternion::FactorYXZ(float& c0, float& s0, float& c1, float& s1, float& c2, float& s2) {
    // Renames to -y, x, z, so only the first sine is flipped back.
    GQuaternion(m_afTuple[0], -m_afTuple[2], m_afTuple[1], m_afTuple[3]).FactorXYZ(c0, s0, c1, s1, c2, s2);
    s0 = -s0;
}

void GQuaternion::FactorZXY(float& c0, float& s0, float& c1, float& s1, float& c2, float& s2) {
    // Renames to -z, x, -y, so the first and last sines are flipped back.
    GQuaternion(m_afTuple[0], -m_afTuple[3], m_afTuple[1], -m_afTuple[2]).FactorXYZ(c0, s0, c1, s1, c2, s2);
    s0 = -s0;
    s2 = -s2;
}

void GQuaternion::FactorZYX(float& c0, float& s0, float& c1, float& s1, float& c2, float& s2) {
    // Renames to z, -y, x; the reversed axis is in the middle, so s1 is the one to flip.
    GQuaternion(m_afTuple[0], m_afTuple[3], -m_afTuple[2], m_afTuple[1]).FactorXYZ(c0, s0, c1, s1, c2, s2);
    s1 = -s1;
}
