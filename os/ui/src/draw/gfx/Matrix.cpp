/*
 * Implements a 2D affine matrix kept as six floats in the order m11, m12, m21, m22, dx, dy, with
 * points treated as row vectors. Operations that compose matrices go through QTransform and store
 * the result back as floats, while points and vectors are mapped straight from the stored
 * elements.
 */
#include <cmath>

#include "GfxInternal.h"

namespace osui::gfx {

QTransform ToQTransform(const Matrix& m) {
    float e[6];
    m.GetElements(e);
    return QTransform(e[0], e[1], e[2], e[3], e[4], e[5]);
}

Matrix FromQTransform(const QTransform& t) {
    return Matrix(float(t.m11()), float(t.m12()), float(t.m21()), float(t.m22()), float(t.dx()),
                  float(t.dy()));
}

namespace {
// In QTransform a * b applies a first, so prepending makes op act before the current matrix and
// appending after it. With a current scale of 2, prepending a translation by 10 gives dx = 20,
// appending it gives dx = 10.
Status Apply(Matrix& m, const QTransform& op, MatrixOrder order) {
    if (order != MatrixOrderPrepend && order != MatrixOrderAppend) return InvalidParameter;
    QTransform cur = ToQTransform(m);
    QTransform next = order == MatrixOrderPrepend ? op * cur : cur * op;
    float e[6] = {float(next.m11()), float(next.m12()), float(next.m21()),
                  float(next.m22()), float(next.dx()),  float(next.dy())};
    return m.SetElements(e[0], e[1], e[2], e[3], e[4], e[5]);
}
}  // namespace

Matrix::Matrix(float m11, float m12, float m21, float m22, float dx, float dy)
    : m_{m11, m12, m21, m22, dx, dy} {}

// p holds the images of the top-left, top-right and bottom-left corners. For r = (10, 20, 100, 50)
// and p = (0,0), (200,0), (0,50), the corner (110, 20) becomes (1, 0) and then (200, 0).
Matrix::Matrix(const RectF& r, const PointF* p) {
    if (!p || r.Width == 0 || r.Height == 0) return;
    // Unit square -> parallelogram, preceded by rect -> unit square.
    QTransform toUnit =
        QTransform::fromTranslate(-r.X, -r.Y) * QTransform::fromScale(1.0 / r.Width, 1.0 / r.Height);
    QTransform toPlg(p[1].X - p[0].X, p[1].Y - p[0].Y, p[2].X - p[0].X, p[2].Y - p[0].Y, p[0].X, p[0].Y);
    *this = FromQTransform(toUnit * toPlg);
}

Status Matrix::GetElements(float* out) const {
    if (!out) return InvalidParameter;
    for (int i = 0; i < 6; ++i) out[i] = m_[i];
    return Ok;
}

Status Matrix::SetElements(float m11, float m12, float m21, float m22, float dx, float dy) {
    m_[0] = m11;
    m_[1] = m12;
    m_[2] = m21;
    m_[3] = m22;
    m_[4] = dx;
    m_[5] = dy;
    return Ok;
}

Status Matrix::Reset() {
    return SetElements(1, 0, 0, 1, 0, 0);
}
Status Matrix::Multiply(const Matrix* o, MatrixOrder order) {
    return o ? Apply(*this, ToQTransform(*o), order) : InvalidParameter;
}
Status Matrix::Translate(float dx, float dy, MatrixOrder order) {
    return Apply(*this, QTransform::fromTranslate(dx, dy), order);
}
Status Matrix::Scale(float sx, float sy, MatrixOrder order) {
    return Apply(*this, QTransform::fromScale(sx, sy), order);
}
Status Matrix::Rotate(float deg, MatrixOrder order) {
    return Apply(*this, QTransform().rotate(deg), order);
}
Status Matrix::RotateAt(float deg, const PointF& c, MatrixOrder order) {
    // Moves c to the origin, turns, and moves back, so c stays fixed: 90 degrees about (10, 0)
    // takes (20, 0) to (10, 10).
    QTransform op = QTransform::fromTranslate(-c.X, -c.Y) * QTransform().rotate(deg) *
                    QTransform::fromTranslate(c.X, c.Y);
    return Apply(*this, op, order);
}
Status Matrix::Shear(float sx, float sy, MatrixOrder order) {
    return Apply(*this, QTransform(1, sy, sx, 1, 0, 0), order);
}

Status Matrix::Invert() {
    bool ok = false;
    QTransform inv = ToQTransform(*this).inverted(&ok);
    // Both tests come before the assignment, so a failed call leaves the matrix unchanged.
    if (!ok || !IsInvertible()) return InvalidParameter;
    *this = FromQTransform(inv);
    return Ok;
}

// The determinant is taken in double; a scale of 1e-7 on both axes gives about 1e-14 and counts as
// singular.
bool Matrix::IsInvertible() const {
    return std::fabs(double(m_[0]) * m_[3] - double(m_[1]) * m_[2]) > 1e-12;
}
bool Matrix::IsIdentity() const {
    return m_[0] == 1 && m_[1] == 0 && m_[2] == 0 && m_[3] == 1 && m_[4] == 0 && m_[5] == 0;
}
bool Matrix::Equals(const Matrix* o) const {
    if (!o) return false;
    for (int i = 0; i < 6; ++i) {
        if (m_[i] != o->m_[i]) return false;
    }
    return true;
}

Status Matrix::TransformPoints(PointF* pts, int count) const {
    if (!pts || count <= 0) return InvalidParameter;
    for (int i = 0; i < count; ++i) {
        // Both inputs are copied first because the new Y still needs the old X.
        float x = pts[i].X, y = pts[i].Y;
        pts[i].X = x * m_[0] + y * m_[2] + m_[4];
        pts[i].Y = x * m_[1] + y * m_[3] + m_[5];
    }
    return Ok;
}

Status Matrix::TransformPoints(Point* pts, int count) const {
    if (!pts || count <= 0) return InvalidParameter;
    for (int i = 0; i < count; ++i) {
        PointF p{float(pts[i].X), float(pts[i].Y)};
        TransformPoints(&p, 1);
        pts[i] = Point{int32_t(std::lround(p.X)), int32_t(std::lround(p.Y))};
    }
    return Ok;
}

Status Matrix::TransformVectors(PointF* pts, int count) const {
    if (!pts || count <= 0) return InvalidParameter;
    for (int i = 0; i < count; ++i) {
        float x = pts[i].X, y = pts[i].Y;
        // Vectors are directions, so dx and dy are left out.
        pts[i].X = x * m_[0] + y * m_[2];
        pts[i].Y = x * m_[1] + y * m_[3];
    }
    return Ok;
}

}  // namespace osui::gfx
