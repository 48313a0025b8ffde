/*
 * Builds, combines and decomposes 2x2 and 3x3 float matrices, and defines the shared vector and
 * matrix constants. Entries are stored row by row, so entry (r, c) sits at N*r + c; the row,
 * column and column-major functions convert to and from that layout. Sums, scalings and divisions
 * of both sizes run through the same entry-wise templates, and compound operators reuse the plain
 * ones. Degenerate input gives marker values instead of errors: an unusable divisor fills the
 * result with FLT_MAX, and a singular 2x2 inverse is the zero matrix.
 */
#include <numerant/Matrix.h>

#include <cmath>

using numerant_detail::kInverseTolerance;
using numerant_detail::usableDivisor;

const GVector2 GVector2::ZERO(0.0f, 0.0f);
const GVector2 GVector2::UNIT_X(1.0f, 0.0f);
const GVector2 GVector2::UNIT_Y(0.0f, 1.0f);
const GVector2 GVector2::ONE(1.0f, 1.0f);
const GVector3 GVector3::ZERO(0.0f, 0.0f, 0.0f);
const GVector3 GVector3::UNIT_X(1.0f, 0.0f, 0.0f);
const GVector3 GVector3::UNIT_Y(0.0f, 1.0f, 0.0f);
const GVector3 GVector3::UNIT_Z(0.0f, 0.0f, 1.0f);
const GVector3 GVector3::ONE(1.0f, 1.0f, 1.0f);
const GVector4 GVector4::ONE(1.0f);

// The flag selects the fill: true gives all zeros, false the identity.
const GMatrix3X3 GMatrix3X3::ZERO(true);
const GMatrix3X3 GMatrix3X3::IDENTITY(false);

namespace {

// Entry-wise helpers shared by both sizes.
template <int N>
void addEntries(float* out, const float* a, const float* b, float sign) {
    // A sign of 1 adds and -1 subtracts. Each output depends only on the inputs at its own index,
    // so out may be the same array as a or b.
    for (int i = 0; i < N; ++i) out[i] = a[i] + sign * b[i];
}

template <int N>
void scaleEntries(float* out, const float* a, float s) {
    for (int i = 0; i < N; ++i) out[i] = a[i] * s;
}

// Takes one reciprocal and multiplies by it, so a result may differ in the last bit from dividing
// each entry. The divisor is checked first, so 1/s is never formed from a rejected value.
template <int N>
void divideEntries(float* out, const float* a, float s) {
    if (!usableDivisor(s)) {
        for (int i = 0; i < N; ++i) out[i] = FLT_MAX;
        return;
    }
    scaleEntries<N>(out, a, 1.0f / s);
}

}  // namespace

// ---------------------------------------------------------------- GMatrix2X2

GMatrix2X2::GMatrix2X2(const float* afEntry, bool bRowMajor) {
    if (bRowMajor) {
        for (int i = 0; i < 4; ++i) m_afEntry[i] = afEntry[i];
    } else {
        // Column-major input has its off-diagonal pair swapped: {1, 2, 3, 4} is stored as {1, 3,
        // 2, 4}.
        m_afEntry[0] = afEntry[0];
        m_afEntry[1] = afEntry[2];
        m_afEntry[2] = afEntry[1];
        m_afEntry[3] = afEntry[3];
    }
}

GMatrix2X2::GMatrix2X2(const GVector2& u, const GVector2& v, bool bColumns) {
    if (bColumns) {
        SetColumn(0, u);
        SetColumn(1, v);
    } else {
        SetRow(0, u);
        SetRow(1, v);
    }
}

// akV must point to at least two vectors.
GMatrix2X2::GMatrix2X2(const GVector2* akV, bool bColumns) : GMatrix2X2(akV[0], akV[1], bColumns) {}

// iRow must be 0 or 1, because the index is used unchecked; the other row and column functions
// share this rule for their size.
void GMatrix2X2::SetRow(int iRow, const GVector2& v) {
    m_afEntry[2 * iRow] = v.x;
    m_afEntry[2 * iRow + 1] = v.y;
}

GVector2 GMatrix2X2::GetRow(int iRow) const {
    return GVector2(m_afEntry[2 * iRow], m_afEntry[2 * iRow + 1]);
}

// The two entries of a column lie one row, that is two floats, apart.
void GMatrix2X2::SetColumn(int iCol, const GVector2& v) {
    m_afEntry[iCol] = v.x;
    m_afEntry[2 + iCol] = v.y;
}

GVector2 GMatrix2X2::GetColumn(int iCol) const {
    return GVector2(m_afEntry[iCol], m_afEntry[2 + iCol]);
}

// Writes four floats, in the order the array constructor reads when bRowMajor is false.
void GMatrix2X2::GetColumnMajor(float* afCMajor) const {
    afCMajor[0] = m_afEntry[0];
    afCMajor[1] = m_afEntry[2];
    afCMajor[2] = m_afEntry[1];
    afCMajor[3] = m_afEntry[3];
}

void GMatrix2X2::MakeTensorProduct(const GVector2& u, const GVector2& v) {
    m_afEntry[0] = u.x * v.x;
    m_afEntry[1] = u.x * v.y;
    m_afEntry[2] = u.y * v.x;
    m_afEntry[3] = u.y * v.y;
}

// Rotates column vectors counterclockwise: (1, 0) goes to (cos, sin), which is the first column.
void GMatrix2X2::FromAngle(float fAngle) {
    const float c = std::cos(fAngle);
    const float s = std::sin(fAngle);
    m_afEntry[0] = c;
    m_afEntry[1] = -s;
    m_afEntry[2] = s;
    m_afEntry[3] = c;
}

// Uses the first column alone, so the answer is meaningful for a rotation, possibly with a
// positive uniform scale. The range is -pi to pi: a matrix made from 3.5 gives about -2.783.
void GMatrix2X2::ToAngle(float& rfAngle) const {
    rfAngle = std::atan2(m_afEntry[2], m_afEntry[0]);
}

GMatrix2X2 GMatrix2X2::operator+(const GMatrix2X2& m) const {
    GMatrix2X2 sum;
    addEntries<4>(sum.m_afEntry, m_afEntry, m.m_afEntry, 1.0f);
    return sum;
}

GMatrix2X2 GMatrix2X2::operator-(const GMatrix2X2& m) const {
    GMatrix2X2 diff;
    addEntries<4>(diff.m_afEntry, m_afEntry, m.m_afEntry, -1.0f);
    return diff;
}

GMatrix2X2 GMatrix2X2::operator*(const GMatrix2X2& m) const {
    const float* a = m_afEntry;
    const float* b = m.m_afEntry;
    // The product is built as a new matrix, so multiplying a matrix by itself is fine.
    return GMatrix2X2(a[0] * b[0] + a[1] * b[2], a[0] * b[1] + a[1] * b[3], a[2] * b[0] + a[3] * b[2],
                      a[2] * b[1] + a[3] * b[3]);
}

GMatrix2X2 GMatrix2X2::operator*(float s) const {
    GMatrix2X2 result;
    scaleEntries<4>(result.m_afEntry, m_afEntry, s);
    return result;
}

GMatrix2X2 GMatrix2X2::operator/(float s) const {
    GMatrix2X2 result;
    divideEntries<4>(result.m_afEntry, m_afEntry, s);
    return result;
}

GMatrix2X2 GMatrix2X2::operator-() const {
    return (*this) * -1.0f;
}
// The sum is finished in a temporary before the assignment, so m may be this same matrix.
GMatrix2X2& GMatrix2X2::operator+=(const GMatrix2X2& m) {
    return *this = *this + m;
}
GMatrix2X2& GMatrix2X2::operator-=(const GMatrix2X2& m) {
    return *this = *this - m;
}
GMatrix2X2& GMatrix2X2::operator*=(float s) {
    return *this = *this * s;
}
GMatrix2X2& GMatrix2X2::operator/=(float s) {
    return *this = *this / s;
}

GMatrix2X2 GMatrix2X2::Transpose() const {
    return GMatrix2X2(m_afEntry[0], m_afEntry[2], m_afEntry[1], m_afEntry[3]);
}
// For a rotation the transpose is the inverse, so this undoes this matrix's rotation after m has
// been applied.
GMatrix2X2 GMatrix2X2::TransposeTimes(const GMatrix2X2& m) const {
    return Transpose() * m;
}
GMatrix2X2 GMatrix2X2::TimesTranspose(const GMatrix2X2& m) const {
    return (*this) * m.Transpose();
}

// This matrix times its adjoint is the determinant times the identity. Rows (1, 2) and (3, 4) give
// (4, -2) and (-3, 1), and the product is -2 on the diagonal.
GMatrix2X2 GMatrix2X2::Adjoint() const {
    return GMatrix2X2(m_afEntry[3], -m_afEntry[1], -m_afEntry[2], m_afEntry[0]);
}

GMatrix2X2 GMatrix2X2::Inverse() const {
    const float det = Determinant();
    // The negated comparison also catches a NaN determinant. Callers recognise a failed inverse by
    // the zero matrix.
    if (!(std::fabs(det) > kInverseTolerance)) return GMatrix2X2(true);
    const float inv = 1.0f / det;
    return GMatrix2X2(m_afEntry[3] * inv, -m_afEntry[1] * inv, -m_afEntry[2] * inv, m_afEntry[0] * inv);
}

// Gram-Schmidt on the columns: the first keeps its direction and the second loses its part along
// the first. Columns (3, 4) and (1, 0) become (0.6, 0.8) and (0.8, -0.6). The columns must be
// independent, or nothing is left to divide by its length; a reflection stays a reflection.
void GMatrix2X2::Orthonormalize() {
    GVector2 q0 = GetColumn(0);
    q0 = q0 / q0.Length();
    GVector2 c1 = GetColumn(1);
    GVector2 q1 = c1 - q0 * q0.Dot(c1);
    q1 = q1 / q1.Length();
    SetColumn(0, q0);
    SetColumn(1, q1);
}

// Factors a symmetric matrix as rkRot * rkDiag * transpose(rkRot), with the smaller eigenvalue
// first. Entry 2 is never read, so symmetry is assumed. Rows (2, 1) and (1, 2) have trace 4 and
// discr 2, giving eigenvalues 1 and 3.
void GMatrix2X2::EigenDecomposition(GMatrix2X2& rkRot, GMatrix2X2& rkDiag) const {
    // Copying the entries first lets either output be this matrix itself.
    const float m00 = m_afEntry[0], m01 = m_afEntry[1], m11 = m_afEntry[3];
    const float trace = m00 + m11;
    const float diff = m00 - m11;
    const float discr = std::sqrt(diff * diff + 4.0f * m01 * m01);
    const float eigen0 = 0.5f * (trace - discr);
    const float eigen1 = 0.5f * (trace + discr);
    rkDiag.MakeDiagonal(eigen0, eigen1);
    float c, s;
    // Either row of (M - eigen0 * I) yields an eigenvector. The branch takes the one whose
    // diagonal difference has the larger magnitude, which avoids cancellation. In the example c =
    // 1 and s = -1; for the diagonal matrix (3, 1) it gives (0, -2), where the other row would
    // give (0, 0).
    if (diff >= 0.0f) {
        c = m01;
        s = eigen0 - m00;
    } else {
        c = eigen0 - m11;
        s = m01;
    }
    const float length = std::sqrt(c * c + s * s);
    if (length > 0.0f) {
        c /= length;
        s /= length;
    } else {
        // A multiple of the identity: every direction is an eigenvector.
        c = 1.0f;
        s = 0.0f;
    }
    // The second column is the first turned by a quarter turn, so the result is a true rotation
    // with determinant 1.
    rkRot = GMatrix2X2(c, -s, s, c);
}

// ---------------------------------------------------------------- GMatrix3X3

GMatrix3X3::GMatrix3X3(const float* afEntry, bool bRowMajor) {
    // For column-major input the indices swap roles: entry (0, 1) is read from afEntry[3].
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m_afEntry[3 * r + c] = bRowMajor ? afEntry[3 * r + c] : afEntry[3 * c + r];
}

GMatrix3X3::GMatrix3X3(const GVector3& u, const GVector3& v, const GVector3& w, bool bColumns) {
    const GVector3* vectors[3] = {&u, &v, &w};
    for (int i = 0; i < 3; ++i) {
        if (bColumns)
            SetColumn(i, *vectors[i]);
        else
            SetRow(i, *vectors[i]);
    }
}

// akV must point to at least three vectors.
GMatrix3X3::GMatrix3X3(const GVector3* akV, bool bColumns) : GMatrix3X3(akV[0], akV[1], akV[2], bColumns) {}

void GMatrix3X3::SetRow(int iRow, const GVector3& v) {
    for (int c = 0; c < 3; ++c) m_afEntry[3 * iRow + c] = v[c];
}

GVector3 GMatrix3X3::GetRow(int iRow) const {
    // A row is three neighbouring floats, so its address can be passed directly; a column has to
    // be gathered with a stride of three.
    return GVector3(&m_afEntry[3 * iRow]);
}

void GMatrix3X3::SetColumn(int iCol, const GVector3& v) {
    for (int r = 0; r < 3; ++r) m_afEntry[3 * r + iCol] = v[r];
}

GVector3 GMatrix3X3::GetColumn(int iCol) const {
    return GVector3(m_afEntry[iCol], m_afEntry[3 + iCol], m_afEntry[6 + iCol]);
}

void GMatrix3X3::GetColumnMajor(float* afCMajor) const {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) afCMajor[3 * c + r] = m_afEntry[3 * r + c];
}

// Entry (r, c) is u[r] * v[c], so each row is a multiple of v. Returns the matrix itself so calls
// can be chained, unlike the 2x2 version.
GMatrix3X3& GMatrix3X3::MakeTensorProduct(const GVector3& u, const GVector3& v) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) m_afEntry[3 * r + c] = u[r] * v[c];
    return *this;
}

GMatrix3X3 GMatrix3X3::operator+(const GMatrix3X3& m) const {
    GMatrix3X3 sum;
    addEntries<9>(sum.m_afEntry, m_afEntry, m.m_afEntry, 1.0f);
    return sum;
}

GMatrix3X3 GMatrix3X3::operator-(const GMatrix3X3& m) const {
    GMatrix3X3 diff;
    addEntries<9>(diff.m_afEntry, m_afEntry, m.m_afEntry, -1.0f);
    return diff;
}

GMatrix3X3 GMatrix3X3::operator*(float s) const {
    GMatrix3X3 result;
    scaleEntries<9>(result.m_afEntry, m_afEntry, s);
    return result;
}

GMatrix3X3 GMatrix3X3::operator/(float s) const {
    GMatrix3X3 result;
    divideEntries<9>(result.m_afEntry, m_afEntry, s);
    return result;
}

GMatrix3X3 GMatrix3X3::operator-() const {
    return (*this) * -1.0f;
}
GMatrix3X3& GMatrix3X3::operator+=(const GMatrix3X3& m) {
    return *this = *this + m;
}
GMatrix3X3& GMatrix3X3::operator-=(const GMatrix3X3& m) {
    return *this = *this - m;
}
GMatrix3X3& GMatrix3X3::operator*=(float s) {
    return *this = *this * s;
}
GMatrix3X3& GMatrix3X3::operator/=(float s) {
    return *this = *this / s;
}

GMatrix3X3 GMatrix3X3::Transpose() const {
    // A separate matrix is needed, because writing in place would overwrite entries not yet read.
    GMatrix3X3 t;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) t.m_afEntry[3 * c + r] = m_afEntry[3 * r + c];
    return t;
}

GMatrix3X3 GMatrix3X3::TransposeTimes(const GMatrix3X3& m) const {
    return Transpose() * m;
}
GMatrix3X3 GMatrix3X3::TimesTranspose(const GMatrix3X3& m) const {
    return (*this) * m.Transpose();
}

// The transposed cofactor matrix, so this matrix times it is the determinant times the identity.
// The diagonal matrix (2, 3, 4) gives (12, 8, 6), and the product has 24 on its diagonal. Nothing
// is divided, so singular matrices work too.
GMatrix3X3 GMatrix3X3::Adjoint() const {
    const float* a = m_afEntry;
    return GMatrix3X3(a[4] * a[8] - a[5] * a[7], a[2] * a[7] - a[1] * a[8], a[1] * a[5] - a[2] * a[4],
                      a[5] * a[6] - a[3] * a[8], a[0] * a[8] - a[2] * a[6], a[2] * a[3] - a[0] * a[5],
                      a[3] * a[7] - a[4] * a[6], a[1] * a[6] - a[0] * a[7], a[0] * a[4] - a[1] * a[3]);
}

// Equals this matrix times diag(d): column c is scaled by d[c], without the cost of a full
// product.
GMatrix3X3 GMatrix3X3::TimesDiagonal(const GVector3& d) const {
    GMatrix3X3 result;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) result.m_afEntry[3 * r + c] = m_afEntry[3 * r + c] * d[c];
    return result;
}

// Equals diag(d) times this matrix, so here it is row r that is scaled by d[r].
GMatrix3X3 GMatrix3X3::DiagonalTimes(const GVector3& d) const {
    GMatrix3X3 result;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) result.m_afEntry[3 * r + c] = d[r] * m_afEntry[3 * r + c];
    return result;
}

// Gram-Schmidt in column order, so column 0 keeps its direction and later columns give way to
// earlier ones. The three columns must be independent, as each is divided by the length that
// remains.
void GMatrix3X3::Orthonormalize() {
    const GVector3 c1 = GetColumn(1);
    const GVector3 c2 = GetColumn(2);
    GVector3 q0 = GetColumn(0);
    q0 = q0 / q0.Length();
    GVector3 q1 = c1 - q0 * q0.Dot(c1);
    q1 = q1 / q1.Length();
    // Both projections rely on q0 and q1 already having unit length, so each must be normalised
    // before it is used here.
    GVector3 q2 = c2 - q0 * q0.Dot(c2) - q1 * q1.Dot(c2);
    q2 = q2 / q2.Length();
    SetColumn(0, q0);
    SetColumn(1, q1);
    SetColumn(2, q2);
}
