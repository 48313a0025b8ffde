/*
 * Keeps a rotation in four consecutive floats, real part first, and converts it to and from
 * matrices, matrix columns and axis-angle pairs. The converting constructors just forward to the
 * From... methods, which overwrite the object and return a reference for chaining. Interpolation
 * works the same way, writing its result into the object it is called on, while arithmetic
 * operators such as + and * return new values. The closest-rotation queries can be limited by
 * Constraints, whose cached values must be prepared by SetRange first.
 */
#pragma once
// Rotations as quaternions (w, x, y, z), w the real part. Conversions assume unit quaternions and axes.

#include <numerant/Matrix.h>

class WB_EXPORT GQuaternion {
public:
    // An angle interval for one axis, with the cosines and sines the arc test needs.
    class WB_EXPORT Constraints {
    public:
        // Leaves every field indeterminate; call SetRange before IsValid.
        Constraints() {}
        Constraints(float fMinAngle, float fMaxAngle) { SetRange(fMinAngle, fMaxAngle); }
        void SetRange(float fMinAngle, float fMaxAngle);
        // True when (c, s) or (-c, -s) lies on the arc from the minimum to the maximum angle.
        bool IsValid(float fX, float fY) const;

        // Change the angles through SetRange only. Assigning them directly would leave the cached
        // sines, cosines and differences below describing the old interval.
        float m_fMinAngle, m_fMaxAngle;
        float m_fCosMinAngle, m_fSinMinAngle;
        float m_fCosMaxAngle, m_fSinMaxAngle;
        float m_fDiffCosMaxMin, m_fDiffSinMaxMin;
        float m_fCosAvr, m_fSinAvr;
    };

    // Leaves the four components indeterminate, which suits objects about to be filled by a
    // From... method or Slerp.
    GQuaternion() {}
    // The real part comes first: (1,0,0,0) is no rotation, and a quarter turn about z is about
    // (0.7071, 0, 0, 0.7071).
    GQuaternion(float fW, float fX, float fY, float fZ) : m_afTuple{fW, fX, fY, fZ} {}
    GQuaternion(const GQuaternion& q) = default;
    explicit GQuaternion(const GMatrix3X3& rkRot) { FromRotationMatrix(rkRot); }
    GQuaternion(const GVector3& rkAxis, float fAngle) { FromAxisAngle(rkAxis, fAngle); }
    // The array parameter is really a pointer, so the compiler does not check that three columns
    // are supplied.
    explicit GQuaternion(const GVector3 akRotColumn[3]) { FromRotationMatrix(akRotColumn); }
    GQuaternion& operator=(const GQuaternion& q) = default;

    float W() const { return m_afTuple[0]; }
    float& W() { return m_afTuple[0]; }
    float X() const { return m_afTuple[1]; }
    float& X() { return m_afTuple[1]; }
    float Y() const { return m_afTuple[2]; }
    float& Y() { return m_afTuple[2]; }
    float Z() const { return m_afTuple[3]; }
    float& Z() { return m_afTuple[3]; }
    float operator[](int i) const { return m_afTuple[i]; }
    float& operator[](int i) { return m_afTuple[i]; }
    // Exposes the storage in w, x, y, z order; code expecting x, y, z, w must reorder it.
    operator float*() { return m_afTuple; }
    operator const float*() const { return m_afTuple; }

    // Compares bits, not rotations: 0.0 and -0.0 differ, and so do q and -q although they describe
    // the same rotation.
    bool operator==(const GQuaternion& q) const { return std::memcmp(m_afTuple, q.m_afTuple, 16) == 0; }
    bool operator!=(const GQuaternion& q) const { return std::memcmp(m_afTuple, q.m_afTuple, 16) != 0; }
    // A consistent order for sorting or map keys, but not a numeric one. On a little-endian
    // machine 1.0f is stored as 00 00 80 3F and 2.0f as 00 00 00 40, so 1.0f sorts after 2.0f.
    bool operator<(const GQuaternion& q) const { return std::memcmp(m_afTuple, q.m_afTuple, 16) < 0; }
    bool operator<=(const GQuaternion& q) const { return std::memcmp(m_afTuple, q.m_afTuple, 16) <= 0; }
    bool operator>(const GQuaternion& q) const { return std::memcmp(m_afTuple, q.m_afTuple, 16) > 0; }
    bool operator>=(const GQuaternion& q) const { return std::memcmp(m_afTuple, q.m_afTuple, 16) >= 0; }

    GQuaternion operator+(const GQuaternion& q) const;
    GQuaternion operator-(const GQuaternion& q) const;
    // Quaternion multiplication is not commutative, so operand order matters.
    GQuaternion operator*(const GQuaternion& q) const;
    GQuaternion operator*(float s) const;
    GQuaternion operator/(float s) const;
    GQuaternion operator-() const;
    GQuaternion& operator+=(const GQuaternion& q);
    GQuaternion& operator-=(const GQuaternion& q);
    GQuaternion& operator*=(float s);
    GQuaternion& operator/=(float s);

    GQuaternion& FromRotationMatrix(const GMatrix3X3& rkRot);
    void ToRotationMatrix(GMatrix3X3& rkRot) const;
    GQuaternion& FromRotationMatrix(const GVector3 akRotColumn[3]);
    void ToRotationMatrix(GVector3 akRotColumn[3]) const;
    GQuaternion& FromAxisAngle(const GVector3& rkAxis, float fAngle);
    // For a zero rotation any axis fits, so the axis carries no information then.
    void ToAxisAngle(GVector3& rkAxis, float& rfAngle) const;

    float Length() const;
    float SquaredLength() const;
    float Dot(const GQuaternion& q) const;
    float Normalize();
    // Matches Conjugate only at unit length. For (2,0,0,0) the inverse is (0.5,0,0,0), while the
    // conjugate is unchanged.
    GQuaternion Inverse() const;
    GQuaternion Conjugate() const;
    GQuaternion Exp() const;
    GQuaternion Log() const;
    GVector3 Rotate(const GVector3& rkVector) const;

    // The previous value of this object is not an input; the rotation runs from rkP at fT = 0 to
    // rkQ at fT = 1.
    GQuaternion& Slerp(float fT, const GQuaternion& rkP, const GQuaternion& rkQ);
    GQuaternion& SlerpExtraSpins(float fT, const GQuaternion& rkP, const GQuaternion& rkQ, int iExtraSpins);
    GQuaternion& Intermediate(const GQuaternion& rkQ0, const GQuaternion& rkQ1, const GQuaternion& rkQ2);
    // The arguments run end, control, control, end, so the two end rotations are not adjacent.
    GQuaternion& Squad(float fT, const GQuaternion& rkQ0, const GQuaternion& rkA0, const GQuaternion& rkA1,
                       const GQuaternion& rkQ1);
    GQuaternion& Align(const GVector3& rkV1, const GVector3& rkV2);
    // The outputs follow the order of the product, twist first here and swing first in the next
    // method. Both have the same type, so swapped arguments still compile.
    void DecomposeTwistTimesSwing(const GVector3& rkV1, GQuaternion& rkTwist, GQuaternion& rkSwing);
    void DecomposeSwingTimesTwist(const GVector3& rkV1, GQuaternion& rkSwing, GQuaternion& rkTwist);

    GQuaternion GetClosestX() const;
    GQuaternion GetClosestY() const;
    GQuaternion GetClosestZ() const;
    GQuaternion GetClosestXY() const;
    GQuaternion GetClosestYX() const;
    GQuaternion GetClosestZX() const;
    GQuaternion GetClosestXZ() const;
    GQuaternion GetClosestYZ() const;
    GQuaternion GetClosestZY() const;
    GQuaternion GetClosestX(const Constraints& rkXCon) const;
    GQuaternion GetClosestY(const Constraints& rkYCon) const;
    GQuaternion GetClosestZ(const Constraints& rkZCon) const;
    // Constraints are passed in the order of the axis letters in the name; a swapped pair compiles
    // without complaint.
    GQuaternion GetClosestXY(const Constraints& rkXCon, const Constraints& rkYCon) const;
    GQuaternion GetClosestYX(const Constraints& rkYCon, const Constraints& rkXCon) const;
    GQuaternion GetClosestZX(const Constraints& rkZCon, const Constraints& rkXCon) const;
    GQuaternion GetClosestXZ(const Constraints& rkXCon, const Constraints& rkZCon) const;
    GQuaternion GetClosestZY(const Constraints& rkZCon, const Constraints& rkYCon) const;
    GQuaternion GetClosestYZ(const Constraints& rkYCon, const Constraints& rkZCon) const;

    // Results come as cosine and sine pairs, in the axis order of the name. With six float
    // references, a misplaced argument goes unnoticed by the compiler.
    void FactorXYZ(float& rfCx, float& rfSx, float& rfCy, float& rfSy, float& rfCz, float& rfSz);
    void FactorXZY(float& rfCx, float& rfSx, float& rfCz, float& rfSz, float& rfCy, float& rfSy);
    void FactorYZX(float& rfCy, float& rfSy, float& rfCz, float& rfSz, float& rfCx, float& rfSx);
    void FactorYXZ(float& rfCy, float& rfSy, float& rfCx, float& rfSx, float& rfCz, float& rfSz);
    void FactorZXY(float& rfCz, float& rfSz, float& rfCx, float& rfSx, float& rfCy, float& rfSy);
    void FactorZYX(float& rfCz, float& rfSz, float& rfCy, float& rfSy, float& rfCx, float& rfSx);

    static const GQuaternion IDENTITY;
    static const GQuaternion ZERO;

private:
    friend struct GQuaternionAccess;
    GQuaternion GetClosest(int iAxis) const;
    GQuaternion GetClosest(int iAxis, const Constraints& rkCon) const;

    static const float ms_fTolerance;
    static const float ms_fRootTwo;
    static const float ms_fRootHalf;
    static const int ms_iNext[3];

    float m_afTuple[4];
};

// The comparisons above pass a literal 16 to memcmp, so an added field or virtual method must stop
// the build here.
static_assert(sizeof(GQuaternion) == 16);
