/*
 * Builds, combines and reads 4x4 float matrices kept as sixteen entries in row-major order, entry
 * (r, c) at index 4 * r + c. The compound operators on matrices and scalars go through the binary
 * ones, and the transposed products go through Transpose, which itself uses GetColumnMajor. The
 * rotation-translation constructor puts its offset in the bottom row, while the three Make methods
 * put theirs in the last column, so the former suits row vectors and the latter column vectors.
 * Row and column indices are not range-checked here.
 */
#include <numerant/Matrix4.h>

using numerant_detail::usableDivisor;

const GMatrix4X4 GMatrix4X4::ZERO(true);
const GMatrix4X4 GMatrix4X4::IDENTITY(false);

GMatrix4X4::GMatrix4X4(const float* afEntry, bool bRowMajor) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m_afEntry[4 * r + c] = bRowMajor ? afEntry[4 * r + c] : afEntry[4 * c + r];
}

// Reads the rotation transposed, so entry (0, 1) comes from afRotation[3], and puts the
// translation in entries 12 to 14.
GMatrix4X4::GMatrix4X4(const float* afRotation, const float* afTranslation) {
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) m_afEntry[4 * r + c] = afRotation[3 * c + r];
        m_afEntry[4 * r + 3] = 0.0f;
        m_afEntry[12 + r] = afTranslation[r];
    }
    m_afEntry[15] = 1.0f;
}

void GMatrix4X4::SetRow(int iRow, const GVector4& v) {
    for (int c = 0; c < 4; ++c) m_afEntry[4 * iRow + c] = v[c];
}

GVector4 GMatrix4X4::GetRow(int iRow) const {
    return GVector4(&m_afEntry[4 * iRow]);
}

void GMatrix4X4::SetRow3(int iRow, const GVector3& v) {
    for (int c = 0; c < 3; ++c) m_afEntry[4 * iRow + c] = v[c];
}

GVector3 GMatrix4X4::GetRow3(int iRow) const {
    return GVector3(&m_afEntry[4 * iRow]);
}

void GMatrix4X4::SetColumn(int iCol, const GVector4& v) {
    for (int r = 0; r < 4; ++r) m_afEntry[4 * r + iCol] = v[r];
}

GVector4 GMatrix4X4::GetColumn(int iCol) const {
    return GVector4(m_afEntry[iCol], m_afEntry[4 + iCol], m_afEntry[8 + iCol], m_afEntry[12 + iCol]);
}

void GMatrix4X4::GetColumnMajor(float* afCMajor) const {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) afCMajor[4 * c + r] = m_afEntry[4 * r + c];
}

GMatrix4X4 GMatrix4X4::operator+(const GMatrix4X4& m) const {
    GMatrix4X4 sum;
    for (int i = 0; i < 16; ++i) sum.m_afEntry[i] = m_afEntry[i] + m.m_afEntry[i];
    return sum;
}

GMatrix4X4 GMatrix4X4::operator-(const GMatrix4X4& m) const {
    GMatrix4X4 diff;
    for (int i = 0; i < 16; ++i) diff.m_afEntry[i] = m_afEntry[i] - m.m_afEntry[i];
    return diff;
}

GMatrix4X4 GMatrix4X4::operator*(float s) const {
    GMatrix4X4 result;
    for (int i = 0; i < 16; ++i) result.m_afEntry[i] = m_afEntry[i] * s;
    return result;
}

GMatrix4X4 GMatrix4X4::operator/(float s) const {
    // An unusable divisor yields a matrix filled with FLT_MAX, which is the only signal the caller
    // gets.
    if (!usableDivisor(s)) {
        GMatrix4X4 result;
        for (float& entry : result.m_afEntry) entry = FLT_MAX;
        return result;
    }
    return (*this) * (1.0f / s);
}

GMatrix4X4 GMatrix4X4::operator-() const {
    return (*this) * -1.0f;
}
GMatrix4X4& GMatrix4X4::operator+=(const GMatrix4X4& m) {
    return *this = *this + m;
}
GMatrix4X4& GMatrix4X4::operator-=(const GMatrix4X4& m) {
    return *this = *this - m;
}
GMatrix4X4& GMatrix4X4::operator*=(float s) {
    return *this = *this * s;
}
GMatrix4X4& GMatrix4X4::operator/=(float s) {
    return *this = *this / s;
}

GMatrix4X4& GMatrix4X4::operator*=(const GVector3& v) {
    m_afEntry[0] *= v.x;
    m_afEntry[5] *= v.y;
    m_afEntry[10] *= v.z;
    return *this;
}

GMatrix4X4 GMatrix4X4::Transpose() const {
    GMatrix4X4 t;
    // GetColumnMajor writes while it reads, so its target must not be this matrix's own entries.
    GetColumnMajor(t.m_afEntry);
    return t;
}

GMatrix4X4 GMatrix4X4::TransposeTimes(const GMatrix4X4& m) const {
    return Transpose() * m;
}
GMatrix4X4 GMatrix4X4::TimesTranspose(const GMatrix4X4& m) const {
    return (*this) * m.Transpose();
}

float GMatrix4X4::Determinant() const {
    float det;
    AdjointAndDeterminant(det);
    return det;
}

// Maps X to X - ((N.X - N.P) / N.D) D, with the division left to the homogeneous w = -N.D. For N =
// (0, 0, 1), P at the origin and D = (0, 0, -1), the point (2, 3, 5) becomes (2, 3, 0) with w = 1.
// A direction parallel to the plane makes w zero.
void GMatrix4X4::MakeObliqueProjection(const GVector3& rkNormal, const GVector3& rkPoint,
                                       const GVector3& rkDirection) {
    const float nd = rkNormal.Dot(rkDirection);
    const float np = rkNormal.Dot(rkPoint);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            m_afEntry[4 * r + c] = rkDirection[r] * rkNormal[c] - (r == c ? nd : 0.0f);
        m_afEntry[4 * r + 3] = -np * rkDirection[r];
    }
    m_afEntry[12] = m_afEntry[13] = m_afEntry[14] = 0.0f;
    m_afEntry[15] = -nd;
}

// The result still has to be divided by w. With N = (0, 0, 1), the plane z = 0 and the eye at (0,
// 0, 10), the point (1, 0, 5) becomes (10, 0, 0, 5), that is (2, 0, 0).
void GMatrix4X4::MakePerspectiveProjection(const GVector3& rkNormal, const GVector3& rkPoint,
                                           const GVector3& rkEye) {
    const float d = rkNormal.Dot(rkEye - rkPoint);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) m_afEntry[4 * r + c] = (r == c ? d : 0.0f) - rkEye[r] * rkNormal[c];
        // Reads the three entries just written in this row, so it must follow the inner loop. It
        // makes the eye itself map to zero.
        m_afEntry[4 * r + 3] = -GVector3(&m_afEntry[4 * r]).Dot(rkEye);
    }
    m_afEntry[12] = -rkNormal.x;
    m_afEntry[13] = -rkNormal.y;
    m_afEntry[14] = -rkNormal.z;
    m_afEntry[15] = rkNormal.Dot(rkEye);
}

// Needs a unit normal. With N = (0, 0, 1) and P at z = 3, a point at z = 5 goes to 5 - 10 + 6 = 1.
void GMatrix4X4::MakeReflection(const GVector3& rkNormal, const GVector3& rkPoint) {
    const float twoNP = 2.0f * rkNormal.Dot(rkPoint);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            m_afEntry[4 * r + c] = (r == c ? 1.0f : 0.0f) - 2.0f * rkNormal[r] * rkNormal[c];
        m_afEntry[4 * r + 3] = twoNP * rkNormal[r];
    }
    m_afEntry[12] = m_afEntry[13] = m_afEntry[14] = 0.0f;
    m_afEntry[15] = 1.0f;
}

GMatrix4X4 operator*(const GMatrix4X4& m, const GMatrix3X3& r) {
    // The copy keeps the last row and column of m, and the loop reads m rather than result so that
    // replaced entries are not used again. Where the bottom row of m starts with three zeros, this
    // equals the full product with r widened by an identity row and column.
    GMatrix4X4 result = m;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            result(row, col) = m(row, 0) * r(0, col) + m(row, 1) * r(1, col) + m(row, 2) * r(2, col);
    return result;
}
