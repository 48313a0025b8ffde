#pragma once
// Shared by the constructed figures: turns about an axis (quaternion to matrix, the axis used as given),
// unit vectors, an arc cosine that accepts the dot products rounding pushes just past -1..1, and the
// copy every clone makes.
#include <numerant/Matrix.h>
#include <numerant/Quaternion.h>
#include <numerant/Vector.h>

#include <algorithm>
#include <cmath>

namespace figcore_detail {

inline GMatrix3X3 turnMatrix(const GVector3& axis, float angle) {
    GMatrix3X3 m;
    GQuaternion(axis, angle).ToRotationMatrix(m);
    return m;
}

inline GVector3 turned(const GVector3& v, const GVector3& axis, float angle) {
    return turnMatrix(axis, angle) * v;
}

// A copy of length 1 (all zeros for a vector shorter than 1e-6).
inline GVector3 unit(GVector3 v) {
    v.Normalize();
    return v;
}

inline GVector2 unit(GVector2 v) {
    v.Normalize();
    return v;
}

inline float clampedAcos(float cosine) {
    return std::acos(std::clamp(cosine, -1.0f, 1.0f));
}

// A new figure of the same class filled by deepCopy.
template <class T>
T* copyOf(const T* figure) {
    auto* copy = new T;
    figure->deepCopy(copy);
    return copy;
}

}  // namespace figcore_detail
