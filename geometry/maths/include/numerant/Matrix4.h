#pragma once
// 4x4 float matrix, row-major. Member algebra treats vectors as columns; placements of solids use the
// row-vector form (upper-left 3x3 block the orientation, row 3 the translation) through the free operators.

#include <numerant/Matrix.h>

#include <cstring>

namespace numerant_detail {

// Four float lanes (GCC and Clang vector extensions): the inverse below is written on whole rows so
// that the compiler keeps it in vector registers whatever the target.
typedef float Lanes __attribute__((vector_size(16)));

// Products of 2x2 blocks held row-major in four lanes (a, b, c, d): A*B, adj(A)*B and A*adj(B).
inline Lanes Block2Mul(Lanes a, Lanes b) {
    return a * __builtin_shufflevector(b, b, 0, 3, 0, 3) +
           __builtin_shufflevector(a, a, 1, 0, 3, 2) * __builtin_shufflevector(b, b, 2, 1, 2, 1);
}
inline Lanes Block2AdjMul(Lanes a, Lanes b) {
    return __builtin_shufflevector(a, a, 3, 3, 0, 0) * b -
           __builtin_shufflevector(a, a, 1, 1, 2, 2) * __builtin_shufflevector(b, b, 2, 3, 0, 1);
}
inline Lanes Block2MulAdj(Lanes a, Lanes b) {
    return a * __builtin_shufflevector(b, b, 3, 0, 3, 0) -
           __builtin_shufflevector(a, a, 1, 0, 3, 2) * __builtin_shufflevector(b, b, 2, 1, 2, 1);
}

}  // namespace numerant_detail

class WB_EXPORT GMatrix4X4 {
public:
    GMatrix4X4(bool bZero = true) {
        if (bZero)
            MakeZero();
        else
            MakeIdentity();
    }
    GMatrix4X4(const GMatrix4X4& m) = default;
    GMatrix4X4(float m00, float m01, float m02, float m03, float m10, float m11, float m12, float m13,
               float m20, float m21, float m22, float m23, float m30, float m31, float m32, float m33)
        : m_afEntry{m00, m01, m02, m03, m10, m11, m12, m13, m20, m21, m22, m23, m30, m31, m32, m33} {}
    GMatrix4X4(const float* afEntry, bool bRowMajor);
    // Placement from a row-major rotation R and a translation t: p*M = R*p + t.
    GMatrix4X4(const float* afRotation, const float* afTranslation);
    GMatrix4X4& operator=(const GMatrix4X4& m) = default;

    operator float*() { return m_afEntry; }
    operator const float*() const { return m_afEntry; }
    float* operator[](int iRow) { return &m_afEntry[4 * iRow]; }
    const float* operator[](int iRow) const { return &m_afEntry[4 * iRow]; }
    float operator()(int iRow, int iCol) const { return m_afEntry[4 * iRow + iCol]; }
    float& operator()(int iRow, int iCol) { return m_afEntry[4 * iRow + iCol]; }
    void MakeZero() {
        for (float& entry : m_afEntry) entry = 0.0f;
    }
    void MakeIdentity() {
        MakeZero();
        m_afEntry[0] = m_afEntry[5] = m_afEntry[10] = m_afEntry[15] = 1.0f;
    }
    void SetRow(int iRow, const GVector4& v);
    GVector4 GetRow(int iRow) const;
    void SetRow3(int iRow, const GVector3& v);
    GVector3 GetRow3(int iRow) const;
    void SetColumn(int iCol, const GVector4& v);
    GVector4 GetColumn(int iCol) const;
    void GetColumnMajor(float* afCMajor) const;

    bool operator==(const GMatrix4X4& m) const { return CompareArrays(m) == 0; }
    bool operator!=(const GMatrix4X4& m) const { return CompareArrays(m) != 0; }
    bool operator<(const GMatrix4X4& m) const { return CompareArrays(m) < 0; }
    bool operator<=(const GMatrix4X4& m) const { return CompareArrays(m) <= 0; }
    bool operator>(const GMatrix4X4& m) const { return CompareArrays(m) > 0; }
    bool operator>=(const GMatrix4X4& m) const { return CompareArrays(m) >= 0; }

    GMatrix4X4 operator+(const GMatrix4X4& m) const;
    GMatrix4X4 operator-(const GMatrix4X4& m) const;
    GMatrix4X4 operator*(const GMatrix4X4& m) const {
        const float* a = m_afEntry;
        const float* b = m.m_afEntry;
        GMatrix4X4 product;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                product.m_afEntry[4 * r + c] = a[4 * r] * b[c] + a[4 * r + 1] * b[4 + c] +
                                               a[4 * r + 2] * b[8 + c] + a[4 * r + 3] * b[12 + c];
        return product;
    }
    GMatrix4X4 operator*(float s) const;
    GMatrix4X4 operator/(float s) const;
    GMatrix4X4 operator-() const;
    GMatrix4X4& operator+=(const GMatrix4X4& m);
    GMatrix4X4& operator-=(const GMatrix4X4& m);
    GMatrix4X4& operator*=(float s);
    GMatrix4X4& operator/=(float s);
    // Scales only the three diagonal entries m00, m11, m22.
    GMatrix4X4& operator*=(const GVector3& v);
    GVector4 operator*(const GVector4& v) const {
        const float* a = m_afEntry;
        return GVector4(a[0] * v.x + a[1] * v.y + a[2] * v.z + a[3] * v.w,
                        a[4] * v.x + a[5] * v.y + a[6] * v.z + a[7] * v.w,
                        a[8] * v.x + a[9] * v.y + a[10] * v.z + a[11] * v.w,
                        a[12] * v.x + a[13] * v.y + a[14] * v.z + a[15] * v.w);
    }

    GMatrix4X4 Transpose() const;
    GMatrix4X4 TransposeTimes(const GMatrix4X4& m) const;
    GMatrix4X4 TimesTranspose(const GMatrix4X4& m) const;
    // The adjugate over the determinant, through the 2x2 blocks [A B; C D] of the matrix (their
    // adjugates, never their inverses, so any matrix works); a determinant of magnitude <= 1e-6 gives ZERO.
    GMatrix4X4 Inverse() const {
        using numerant_detail::Lanes;
        Lanes r0, r1, r2, r3;
        std::memcpy(&r0, m_afEntry, sizeof r0);
        std::memcpy(&r1, m_afEntry + 4, sizeof r1);
        std::memcpy(&r2, m_afEntry + 8, sizeof r2);
        std::memcpy(&r3, m_afEntry + 12, sizeof r3);
        const Lanes a = __builtin_shufflevector(r0, r1, 0, 1, 4, 5), b = __builtin_shufflevector(r0, r1, 2, 3, 6, 7);
        const Lanes c = __builtin_shufflevector(r2, r3, 0, 1, 4, 5), d = __builtin_shufflevector(r2, r3, 2, 3, 6, 7);
        // The four block determinants |A|, |B|, |C|, |D| at once.
        const Lanes dets = __builtin_shufflevector(r0, r2, 0, 2, 4, 6) * __builtin_shufflevector(r1, r3, 1, 3, 5, 7) -
                           __builtin_shufflevector(r0, r2, 1, 3, 5, 7) * __builtin_shufflevector(r1, r3, 0, 2, 4, 6);
        const float detA = dets[0], detB = dets[1], detC = dets[2], detD = dets[3];
        const Lanes dc = numerant_detail::Block2AdjMul(d, c), ab = numerant_detail::Block2AdjMul(a, b);
        Lanes x = detD * a - numerant_detail::Block2Mul(b, dc);
        Lanes w = detA * d - numerant_detail::Block2Mul(c, ab);
        Lanes y = detB * c - numerant_detail::Block2MulAdj(d, ab);
        Lanes z = detC * b - numerant_detail::Block2MulAdj(a, dc);
        const Lanes trace = ab * __builtin_shufflevector(dc, dc, 0, 2, 1, 3);
        const float det = detA * detD + detB * detC - (trace[0] + trace[1] + trace[2] + trace[3]);
        if (!(std::fabs(det) > numerant_detail::kInverseTolerance)) return ZERO;
        const float inv = 1.0f / det;
        const Lanes scale = {inv, -inv, -inv, inv};
        const Lanes zero = {0.0f, 0.0f, 0.0f, 0.0f};  // adding +0 turns the -0 of a negated 0 into +0
        x = x * scale + zero;
        y = y * scale + zero;
        z = z * scale + zero;
        w = w * scale + zero;
        GMatrix4X4 result;
        const Lanes rows[4] = {__builtin_shufflevector(x, y, 3, 1, 7, 5), __builtin_shufflevector(x, y, 2, 0, 6, 4),
                               __builtin_shufflevector(z, w, 3, 1, 7, 5), __builtin_shufflevector(z, w, 2, 0, 6, 4)};
        std::memcpy(result.m_afEntry, rows, sizeof result.m_afEntry);
        return result;
    }
    GMatrix4X4 Adjoint() const {
        float det;
        return AdjointAndDeterminant(det);
    }
    float Determinant() const;
    float QForm(const GVector4& u, const GVector4& v) const { return u.Dot((*this) * v); }
    void MakeObliqueProjection(const GVector3& rkNormal, const GVector3& rkPoint,
                               const GVector3& rkDirection);
    void MakePerspectiveProjection(const GVector3& rkNormal, const GVector3& rkPoint, const GVector3& rkEye);
    void MakeReflection(const GVector3& rkNormal, const GVector3& rkPoint);

    static const GMatrix4X4 ZERO;
    static const GMatrix4X4 IDENTITY;

private:
    int CompareArrays(const GMatrix4X4& m) const {
        return std::memcmp(m_afEntry, m.m_afEntry, sizeof m_afEntry);
    }

    // The adjugate and the determinant from the twelve 2x2 minors of rows 0-1 and rows 2-3.
    GMatrix4X4 AdjointAndDeterminant(float& det) const {
        const float* m = m_afEntry;
        const float a0 = m[0] * m[5] - m[1] * m[4], a1 = m[0] * m[6] - m[2] * m[4];
        const float a2 = m[0] * m[7] - m[3] * m[4], a3 = m[1] * m[6] - m[2] * m[5];
        const float a4 = m[1] * m[7] - m[3] * m[5], a5 = m[2] * m[7] - m[3] * m[6];
        const float b0 = m[8] * m[13] - m[9] * m[12], b1 = m[8] * m[14] - m[10] * m[12];
        const float b2 = m[8] * m[15] - m[11] * m[12], b3 = m[9] * m[14] - m[10] * m[13];
        const float b4 = m[9] * m[15] - m[11] * m[13], b5 = m[10] * m[15] - m[11] * m[14];
        det = a0 * b5 - a1 * b4 + a2 * b3 + a3 * b2 - a4 * b1 + a5 * b0;
        return GMatrix4X4(m[5] * b5 - m[6] * b4 + m[7] * b3, -m[1] * b5 + m[2] * b4 - m[3] * b3,
                          m[13] * a5 - m[14] * a4 + m[15] * a3, -m[9] * a5 + m[10] * a4 - m[11] * a3,
                          -m[4] * b5 + m[6] * b2 - m[7] * b1, m[0] * b5 - m[2] * b2 + m[3] * b1,
                          -m[12] * a5 + m[14] * a2 - m[15] * a1, m[8] * a5 - m[10] * a2 + m[11] * a1,
                          m[4] * b4 - m[5] * b2 + m[7] * b0, -m[0] * b4 + m[1] * b2 - m[3] * b0,
                          m[12] * a4 - m[13] * a2 + m[15] * a0, -m[8] * a4 + m[9] * a2 - m[11] * a0,
                          -m[4] * b3 + m[5] * b1 - m[6] * b0, m[0] * b3 - m[1] * b1 + m[2] * b0,
                          -m[12] * a3 + m[13] * a1 - m[14] * a0, m[8] * a3 - m[9] * a1 + m[10] * a0);
    }

    float m_afEntry[16];
};

static_assert(sizeof(GMatrix4X4) == 64);

// Row vector times the upper-left 3x3 block; the translation (row 3) is not added.
inline GVector3 operator*(const GVector3& v, const GMatrix4X4& m) {
    return GVector3(v.x * m(0, 0) + v.y * m(1, 0) + v.z * m(2, 0),
                    v.x * m(0, 1) + v.y * m(1, 1) + v.z * m(2, 1),
                    v.x * m(0, 2) + v.y * m(1, 2) + v.z * m(2, 2));
}

// A copy of m whose upper-left block B becomes B*R.
WB_EXPORT GMatrix4X4 operator*(const GMatrix4X4& m, const GMatrix3X3& r);
