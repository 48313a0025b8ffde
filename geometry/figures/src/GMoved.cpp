/*
 * Keeps a figure's placement as a 4x4 matrix, with the translation in row 3, and a separate vector
 * of scale factors. The rotations multiply the matrix on the right, while translate and the turns
 * about a centre write row 3 directly. Scaling never touches the matrix, so a reader of the
 * placement has to take both getMatrix and getScale. The two load and save pairs store the same 19
 * floats in the same order.
 */
#include "figcore/GMoved.h"

#include <numerant/Quaternion.h>

#include "figcore/FigureStream.h"

namespace {

GMatrix3X3 rotationOf(const GVector3& axis, float angle) {
    GMatrix3X3 rotation;
    GQuaternion(axis, angle).ToRotationMatrix(rotation);
    return rotation;
}

GVector3 translationOf(const GMatrix4X4& m) {
    return m.GetRow3(3);
}

}  // namespace

GMoved::GMoved() : matrix(false), scaleFactors(1.0f, 1.0f, 1.0f) {}
GMoved::~GMoved() = default;

void GMoved::makeIndentity() {
    matrix.MakeIdentity();
    scaleFactors = GVector3(1.0f, 1.0f, 1.0f);
}

// The axis keeps the length it was given here, whereas the overloads that take the angle first
// normalize it.
void GMoved::rotate(const GVector3& axis, float angle, bool local) {
    const GVector3 turned = local ? axis : axis * matrix;
    matrix = matrix * rotationOf(turned, angle);
}

void GMoved::rotate(float angle, const GVector3& axis, bool transformAxis) {
    GVector3 turned = transformAxis ? axis * matrix : axis;
    turned.Normalize();
    matrix = matrix * rotationOf(turned, angle);
}

void GMoved::rotate(float angle, const GVector3& axis, const GVector3& centre, bool transformAxis) {
    GVector3 turned = transformAxis ? axis * matrix : axis;
    turned.Normalize();
    // An axis that the matrix turned against the given one is flipped back: given (0,0,1) and
    // turned to (0,0,-1), the rotation uses (0,0,1).
    if (turned.Dot(axis) < 0.0f) turned = -turned;
    const GMatrix3X3 rotation = rotationOf(turned, angle);
    // The translation is read before the product, and row 3 is then written from this old value,
    // so the product's own effect on row 3 does not count.
    const GVector3 t = translationOf(matrix);
    matrix = matrix * rotation;
    matrix.SetRow3(3, centre + rotation * (t - centre));
}

void GMoved::rotatePoint(const GVector3& centre, const GVector3& axis, float angle, bool turnFirst) {
    if (turnFirst) matrix = matrix * rotationOf(axis, -angle);
    const GVector3 t = translationOf(matrix);
    // Only the translation orbits the centre; the orientation changes only through the turn by
    // -angle above.
    matrix.SetRow3(3, rotationOf(axis, angle) * (t - centre) + centre);
}

void GMoved::circleRotate(const GVector3&, const GVector3&, float) {}

void GMoved::translate(const GVector3& offset, bool local) {
    const GVector3 moved = local ? offset * matrix : offset;
    matrix.SetRow3(3, translationOf(matrix) + moved);
}

// Factors accumulate by multiplication: from 1, scale(2) then scaleX(3) leaves (6, 2, 2).
void GMoved::scale(float factor) {
    scaleFactors *= factor;
}
void GMoved::scaleX(float factor) {
    scaleFactors.x *= factor;
}
void GMoved::scaleY(float factor) {
    scaleFactors.y *= factor;
}
void GMoved::scaleZ(float factor) {
    scaleFactors.z *= factor;
}
GMatrix4X4& GMoved::getMatrix() {
    return matrix;
}
GVector3& GMoved::getScale() {
    return scaleFactors;
}

// The order must match save. A short read ends the load at once, leaving the values already read
// in place and the later ones as they were.
void GMoved::load(FILE* file) {
    float* entries = matrix;
    for (int i = 0; i < 16; ++i)
        if (std::fread(&entries[i], 4, 1, file) != 1) return;
    for (int i = 0; i < 3; ++i)
        if (std::fread(&scaleFactors[i], 4, 1, file) != 1) return;
}

void GMoved::save(FILE* file) {
    const float* entries = matrix;
    for (int i = 0; i < 16; ++i) std::fwrite(&entries[i], 4, 1, file);
    for (int i = 0; i < 3; ++i) std::fwrite(&scaleFactors[i], 4, 1, file);
}

void GMoved::writeFile(void* file, int) {
    const float* entries = matrix;
    for (int i = 0; i < 16; ++i) figstream::writeFloat(file, entries[i]);
    for (int i = 0; i < 3; ++i) figstream::writeFloat(file, scaleFactors[i]);
}

void GMoved::readFile(void* file, int) {
    float* entries = matrix;
    for (int i = 0; i < 16; ++i) figstream::readFloat(file, entries[i]);
    for (int i = 0; i < 3; ++i) figstream::readFloat(file, scaleFactors[i]);
}
