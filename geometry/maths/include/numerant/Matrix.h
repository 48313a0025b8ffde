/*
 * Matrix types for small linear algebra, each holding its entries in one flat float array that can
 * be handed on directly as a float pointer. Short constructors fill that array through the Make
 * and From functions, and the frequent products, determinants and the 3x3 inverse are inline.
 * Comparisons look at the bytes of the array, not at float values. Results come back by value,
 * while the assignment operators and the Make and From functions change the object itself.
 */
#pragma once
// 2x2 and 3x3 float matrices, row-major, acting on column vectors from the left (M*v).

#include <numerant/Vector.h>

namespace numerant_detail {
// Bound on the absolute determinant in the 3x3 Inverse. It is not scaled by the size of the
// entries: a uniform scale of 0.005 has determinant 1.25e-7 and so counts as singular.
constexpr float kInverseTolerance = 1e-6f;
}

class WB_EXPORT GMatrix2X2 {
public:
    // Declaring a matrix without arguments gives all zeros, not the identity; pass false for the
    // identity.
    GMatrix2X2(bool bZero = true) {
        if (bZero)
            MakeZero();
        else
            MakeIdentity();
    }
    GMatrix2X2(const GMatrix2X2& m) = default;
    GMatrix2X2(float m00, float m01, float m10, float m11) : m_afEntry{m00, m01, m10, m11} {}
    GMatrix2X2(const float* afEntry, bool bRowMajor);
    GMatrix2X2(const GVector2& u, const GVector2& v, bool bColumns);
    GMatrix2X2(const GVector2* akV, bool bColumns);
    // Two floats are the diagonal, so (2, 3) gives the rows (2, 0) and (0, 3).
    GMatrix2X2(float m00, float m11) { MakeDiagonal(m00, m11); }
    // The argument's type picks the meaning: 1.0f is an angle, true asks for the zero matrix, and
    // an int fits both equally well and does not compile.
    explicit GMatrix2X2(float fAngle) { FromAngle(fAngle); }
    // Only the trailing bool tells the constructor from u, v and bColumns apart from this one.
    // Leaving it off still compiles but builds a tensor product.
    GMatrix2X2(const GVector2& u, const GVector2& v) { MakeTensorProduct(u, v); }
    GMatrix2X2& operator=(const GMatrix2X2& m) = default;

    // The pointer is to the live entries: writes through it change the matrix, and it is valid
    // only as long as the matrix is.
    operator float*() { return m_afEntry; }
    operator const float*() const { return m_afEntry; }
    // Answers a pointer to the start of the row, so m[1][0] is array entry 2. Neither index is
    // checked.
    float* operator[](int iRow) { return &m_afEntry[2 * iRow]; }
    const float* operator[](int iRow) const { return &m_afEntry[2 * iRow]; }
    float operator()(int iRow, int iCol) const { return m_afEntry[2 * iRow + iCol]; }
    float& operator()(int iRow, int iCol) { return m_afEntry[2 * iRow + iCol]; }
    void SetRow(int iRow, const GVector2& v);
    GVector2 GetRow(int iRow) const;
    void SetColumn(int iCol, const GVector2& v);
    GVector2 GetColumn(int iCol) const;
    void GetColumnMajor(float* afCMajor) const;

    void MakeZero() { m_afEntry[0] = m_afEntry[1] = m_afEntry[2] = m_afEntry[3] = 0.0f; }
    void MakeIdentity() {
        m_afEntry[0] = m_afEntry[3] = 1.0f;
        m_afEntry[1] = m_afEntry[2] = 0.0f;
    }
    void MakeDiagonal(float m00, float m11) {
        m_afEntry[0] = m00;
        m_afEntry[1] = m_afEntry[2] = 0.0f;
        m_afEntry[3] = m11;
    }
    void MakeTensorProduct(const GVector2& u, const GVector2& v);
    void FromAngle(float fAngle);
    void ToAngle(float& rfAngle) const;

    // All six comparisons share CompareArrays, so equality means identical bits and takes no
    // tolerance.
    bool operator==(const GMatrix2X2& m) const { return CompareArrays(m) == 0; }
    bool operator!=(const GMatrix2X2& m) const { return CompareArrays(m) != 0; }
    bool operator<(const GMatrix2X2& m) const { return CompareArrays(m) < 0; }
    bool operator<=(const GMatrix2X2& m) const { return CompareArrays(m) <= 0; }
    bool operator>(const GMatrix2X2& m) const { return CompareArrays(m) > 0; }
    bool operator>=(const GMatrix2X2& m) const { return CompareArrays(m) >= 0; }

    GMatrix2X2 operator+(const GMatrix2X2& m) const;
    GMatrix2X2 operator-(const GMatrix2X2& m) const;
    GMatrix2X2 operator*(const GMatrix2X2& m) const;
    GMatrix2X2 operator*(float s) const;
    GMatrix2X2 operator/(float s) const;
    GMatrix2X2 operator-() const;
    GMatrix2X2& operator+=(const GMatrix2X2& m);
    GMatrix2X2& operator-=(const GMatrix2X2& m);
    GMatrix2X2& operator*=(float s);
    GMatrix2X2& operator/=(float s);
    GVector2 operator*(const GVector2& v) const {
        return GVector2(m_afEntry[0] * v.x + m_afEntry[1] * v.y, m_afEntry[2] * v.x + m_afEntry[3] * v.y);
    }

    GMatrix2X2 Transpose() const;
    GMatrix2X2 TransposeTimes(const GMatrix2X2& m) const;
    GMatrix2X2 TimesTranspose(const GMatrix2X2& m) const;
    GMatrix2X2 Inverse() const;
    GMatrix2X2 Adjoint() const;
    float Determinant() const { return m_afEntry[0] * m_afEntry[3] - m_afEntry[1] * m_afEntry[2]; }
    // Computes u.(M*v). Swapping u and v gives the same value in general only when the matrix is
    // symmetric.
    float QForm(const GVector2& u, const GVector2& v) const { return u.Dot((*this) * v); }
    void Orthonormalize();
    void EigenDecomposition(GMatrix2X2& rkRot, GMatrix2X2& rkDiag) const;

private:
    // Byte order, not numeric order: 0.0f and -0.0f differ, and a NaN equals one with the same
    // bits. On a little-endian machine 1.0f sorts after 2.0f, because its third byte is 0x80
    // against 0x00. The order is consistent enough for sorting or lookup, but says nothing about
    // size.
    int CompareArrays(const GMatrix2X2& m) const {
        return std::memcmp(m_afEntry, m.m_afEntry, sizeof m_afEntry);
    }

    // Order m00, m01, m10, m11. The constructors that call a Make function have no initialiser for
    // it, so such a function must write all four entries.
    float m_afEntry[4];
};

class WB_EXPORT GMatrix3X3 {
public:
    enum EulerResult : int { EULER_UNIQUE = 0, EULER_NOT_UNIQUE_SUM = 1, EULER_NOT_UNIQUE_DIFFERENCE = 2 };

    GMatrix3X3(bool bZero = true) {
        if (bZero)
            MakeZero();
        else
            MakeIdentity();
    }
    GMatrix3X3(const GMatrix3X3& m) = default;
    GMatrix3X3(float m00, float m01, float m02, float m10, float m11, float m12, float m20, float m21,
               float m22)
        : m_afEntry{m00, m01, m02, m10, m11, m12, m20, m21, m22} {}
    GMatrix3X3(const float* afEntry, bool bRowMajor);
    GMatrix3X3(const GVector3& u, const GVector3& v, const GVector3& w, bool bColumns);
    GMatrix3X3(const GVector3* akV, bool bColumns);
    GMatrix3X3(float m00, float m11, float m22) { MakeDiagonal(m00, m11, m22); }
    GMatrix3X3(const GVector3& rkAxis, float fAngle) { FromAxisAngle(rkAxis, fAngle); }
    // As in the 2x2 class, two vectors alone mean a tensor product; a vector and a float mean an
    // axis and an angle.
    GMatrix3X3(const GVector3& u, const GVector3& v) { MakeTensorProduct(u, v); }
    GMatrix3X3& operator=(const GMatrix3X3& m) = default;

    operator float*() { return m_afEntry; }
    operator const float*() const { return m_afEntry; }
    float* operator[](int iRow) { return &m_afEntry[3 * iRow]; }
    const float* operator[](int iRow) const { return &m_afEntry[3 * iRow]; }
    float operator()(int iRow, int iCol) const { return m_afEntry[3 * iRow + iCol]; }
    float& operator()(int iRow, int iCol) { return m_afEntry[3 * iRow + iCol]; }
    void SetRow(int iRow, const GVector3& v);
    GVector3 GetRow(int iRow) const;
    void SetColumn(int iCol, const GVector3& v);
    GVector3 GetColumn(int iCol) const;
    void GetColumnMajor(float* afCMajor) const;

    // Returns the matrix so that calls can be chained; the 2x2 counterpart returns nothing.
    GMatrix3X3& MakeZero() {
        for (float& entry : m_afEntry) entry = 0.0f;
        return *this;
    }
    GMatrix3X3& MakeIdentity() { return MakeDiagonal(1.0f, 1.0f, 1.0f); }
    GMatrix3X3& MakeDiagonal(float m00, float m11, float m22) {
        // Clears the six entries off the diagonal, which the three assignments below do not touch.
        // The diagonal sits at 3*r + r, that is 0, 4 and 8.
        MakeZero();
        m_afEntry[0] = m00;
        m_afEntry[4] = m11;
        m_afEntry[8] = m22;
        return *this;
    }
    GMatrix3X3& MakeTensorProduct(const GVector3& u, const GVector3& v);

    bool operator==(const GMatrix3X3& m) const { return CompareArrays(m) == 0; }
    bool operator!=(const GMatrix3X3& m) const { return CompareArrays(m) != 0; }
    bool operator<(const GMatrix3X3& m) const { return CompareArrays(m) < 0; }
    bool operator<=(const GMatrix3X3& m) const { return CompareArrays(m) <= 0; }
    bool operator>(const GMatrix3X3& m) const { return CompareArrays(m) > 0; }
    bool operator>=(const GMatrix3X3& m) const { return CompareArrays(m) >= 0; }

    GMatrix3X3 operator+(const GMatrix3X3& m) const;
    GMatrix3X3 operator-(const GMatrix3X3& m) const;
    // Row r of this matrix times column c of m, whose entries lie three apart. Applied to a
    // vector, A*B acts with B first and then A.
    GMatrix3X3 operator*(const GMatrix3X3& m) const {
        const float* a = m_afEntry;
        const float* b = m.m_afEntry;
        // A separate result keeps both operands intact while they are read, so m = m * m works.
        GMatrix3X3 product;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                product.m_afEntry[3 * r + c] =
                    a[3 * r] * b[c] + a[3 * r + 1] * b[3 + c] + a[3 * r + 2] * b[6 + c];
        return product;
    }
    GMatrix3X3 operator*(float s) const;
    GMatrix3X3 operator/(float s) const;
    GMatrix3X3 operator-() const;
    GMatrix3X3& operator+=(const GMatrix3X3& m);
    GMatrix3X3& operator-=(const GMatrix3X3& m);
    GMatrix3X3& operator*=(float s);
    GMatrix3X3& operator/=(float s);
    GVector3 operator*(const GVector3& v) const {
        const float* a = m_afEntry;
        return GVector3(a[0] * v.x + a[1] * v.y + a[2] * v.z, a[3] * v.x + a[4] * v.y + a[5] * v.z,
                        a[6] * v.x + a[7] * v.y + a[8] * v.z);
    }

    GMatrix3X3 Transpose() const;
    GMatrix3X3 TransposeTimes(const GMatrix3X3& m) const;
    GMatrix3X3 TimesTranspose(const GMatrix3X3& m) const;
    // Divides the adjugate (the transposed cofactors) by the determinant. For the diagonal 2, 4, 5
    // the adjugate has 20, 10, 8 and the determinant is 40, which gives 0.5, 0.25, 0.2. A matrix
    // too close to singular yields ZERO, so callers that may meet one must check for it.
    GMatrix3X3 Inverse() const {
        const float* a = m_afEntry;
        GMatrix3X3 inverse(a[4] * a[8] - a[5] * a[7], a[2] * a[7] - a[1] * a[8], a[1] * a[5] - a[2] * a[4],
                           a[5] * a[6] - a[3] * a[8], a[0] * a[8] - a[2] * a[6], a[2] * a[3] - a[0] * a[5],
                           a[3] * a[7] - a[4] * a[6], a[1] * a[6] - a[0] * a[7], a[0] * a[4] - a[1] * a[3]);
        // The first row times the first column of the adjugate, which reuses cofactors already
        // computed.
        const float det =
            a[0] * inverse.m_afEntry[0] + a[1] * inverse.m_afEntry[3] + a[2] * inverse.m_afEntry[6];
        // Written as a negated "greater than" so that a NaN determinant also ends here; a plain
        // "less or equal" would let it through to the division.
        if (!(std::fabs(det) > numerant_detail::kInverseTolerance)) return ZERO;
        const float inv = 1.0f / det;
        for (float& entry : inverse.m_afEntry) entry *= inv;
        return inverse;
    }
    GMatrix3X3 Adjoint() const;
    // Expands along the first row. The middle cofactor is written with its sign already turned,
    // hence the plus before a[1].
    float Determinant() const {
        const float* a = m_afEntry;
        return a[0] * (a[4] * a[8] - a[7] * a[5]) + a[1] * (a[6] * a[5] - a[3] * a[8]) +
               a[2] * (a[3] * a[7] - a[6] * a[4]);
    }
    float QForm(const GVector3& u, const GVector3& v) const { return u.Dot((*this) * v); }
    GMatrix3X3 TimesDiagonal(const GVector3& d) const;
    GMatrix3X3 DiagonalTimes(const GVector3& d) const;
    void Orthonormalize();

    // Rotations and decompositions.
    GMatrix3X3& FromAxisAngle(const GVector3& rkAxis, float fAngle);
    void ToAxisAngle(GVector3& rkAxis, float& rfAngle) const;
    GMatrix3X3& FromEulerAnglesXYZ(float fXAngle, float fYAngle, float fZAngle);
    // Angles are passed in the order of the letters in the name, here x, z, y. All three are
    // floats, so the compiler does not notice a swapped pair.
    GMatrix3X3& FromEulerAnglesXZY(float fXAngle, float fZAngle, float fYAngle);
    GMatrix3X3& FromEulerAnglesYXZ(float fYAngle, float fXAngle, float fZAngle);
    GMatrix3X3& FromEulerAnglesYZX(float fYAngle, float fZAngle, float fXAngle);
    GMatrix3X3& FromEulerAnglesZXY(float fZAngle, float fXAngle, float fYAngle);
    GMatrix3X3& FromEulerAnglesZYX(float fZAngle, float fYAngle, float fXAngle);
    EulerResult ToEulerAnglesXYZ(float& a, float& b, float& c) const;
    EulerResult ToEulerAnglesXZY(float& a, float& b, float& c) const;
    EulerResult ToEulerAnglesYXZ(float& a, float& b, float& c) const;
    EulerResult ToEulerAnglesYZX(float& a, float& b, float& c) const;
    EulerResult ToEulerAnglesZXY(float& a, float& b, float& c) const;
    EulerResult ToEulerAnglesZYX(float& a, float& b, float& c) const;
    EulerResult ToEulerAnglesXYX(float& a, float& b, float& c) const;
    EulerResult ToEulerAnglesXZX(float& a, float& b, float& c) const;
    EulerResult ToEulerAnglesYXY(float& a, float& b, float& c) const;
    EulerResult ToEulerAnglesYZY(float& a, float& b, float& c) const;
    EulerResult ToEulerAnglesZXZ(float& a, float& b, float& c) const;
    EulerResult ToEulerAnglesZYZ(float& a, float& b, float& c) const;
    GMatrix3X3& Slerp(float fT, const GMatrix3X3& rkR0, const GMatrix3X3& rkR1);
    void EigenDecomposition(GMatrix3X3& rkRot, GMatrix3X3& rkDiag) const;
    void SingularValueDecomposition(GMatrix3X3& rkL, GMatrix3X3& rkD, GMatrix3X3& rkRTranspose) const;
    void SingularValueComposition(const GMatrix3X3& rkL, const GMatrix3X3& rkD,
                                  const GMatrix3X3& rkRTranspose);
    // Not const, unlike the other decompositions: do not count on the matrix being unchanged after
    // the call.
    void PolarDecomposition(GMatrix3X3& rkQ, GMatrix3X3& rkS);
    void QDUDecomposition(GMatrix3X3& rkQ, GMatrix3X3& rkD, GMatrix3X3& rkU) const;

    // Also the answer of Inverse for a singular matrix.
    static const GMatrix3X3 ZERO;
    static const GMatrix3X3 IDENTITY;

private:
    int CompareArrays(const GMatrix3X3& m) const {
        return std::memcmp(m_afEntry, m.m_afEntry, sizeof m_afEntry);
    }
    bool Tridiagonalize(float afDiag[3], float afSubd[2]);
    bool QLAlgorithm(float afDiag[3], float afSubd[2]);
    static void Bidiagonalize(GMatrix3X3& rkA, GMatrix3X3& rkL, GMatrix3X3& rkR);
    static void GolubKahanStep(GMatrix3X3& rkA, GMatrix3X3& rkL, GMatrix3X3& rkR);

    float m_afEntry[9];
};

// Four and nine floats with nothing besides: a virtual function or a further field would stop the
// build here. This lets an array of matrices be read as one unbroken run of floats.
static_assert(sizeof(GMatrix2X2) == 16 && sizeof(GMatrix3X3) == 36);
