/*
 * Gives float vectors of two, three and four components their arithmetic, comparisons, lengths and
 * normalising. Each class keeps its components as consecutive public floats from x on, and
 * indexing, the pointer conversions and memcmp all rest on that layout, whose size the assertion
 * at the end checks. Division shares one divisor test and Normalize one tolerance, so a zero
 * divisor or a near-zero length ends in the same fixed values in each class. Compound division,
 * UnitPerp and UnitCross go through those methods and inherit their edge cases.
 */
#pragma once
// Plain float tuples: an array of vectors is an array of floats, so they go straight to drawing calls.
// Equality and most orderings compare the raw bytes (memcmp), not the numeric values.

#include <oscore/Export.h>

#include <cfloat>
#include <cmath>
#include <cstring>

namespace numerant_detail {

// Division by zero or not-a-number yields FLT_MAX instead of infinity.
inline bool usableDivisor(float s) {
    // Not-a-number is unequal to itself, so the first test rejects it, and the second rejects both
    // signs of zero. Infinity passes: its reciprocal is zero, which turns finite components into
    // zeros.
    return s == s && s != 0.0f;
}

// Compared with the length itself, not the squared length, so a vector of length 0.000001 or less
// counts as having no direction.
constexpr float kNormalizeTolerance = 1e-6f;

}  // namespace numerant_detail

class WB_EXPORT GVector2 {
public:
    // Leaves the components unset, so that large arrays cost nothing to create; assign before
    // reading.
    GVector2() {}
    GVector2(float fX, float fY) : x(fX), y(fY) {}
    // Reads two consecutive floats, so the pointer must not be null. Being explicit, it keeps a
    // bare float pointer from turning into a vector unnoticed.
    explicit GVector2(const float* afTuple) : x(afTuple[0]), y(afTuple[1]) {}
    GVector2(const GVector2& v) = default;
    GVector2& operator=(const GVector2& v) = default;

    float X() const { return x; }
    float& X() { return x; }
    float Y() const { return y; }
    float& Y() { return y; }
    // The index is not checked and must be 0 or 1; it steps from x to the float stored after it.
    float operator[](int i) const { return (&x)[i]; }
    float& operator[](int i) { return (&x)[i]; }
    // The pointer leads into this object, so writes through it change the vector and it is valid
    // only while the vector lives.
    operator float*() { return &x; }
    operator const float*() const { return &x; }

    // By bytes, 0.0 and -0.0 differ although they are numerically equal, while two not-a-numbers
    // with the same bits match.
    bool operator==(const GVector2& v) const { return std::memcmp(&x, &v.x, sizeof(float) * 2) == 0; }
    bool operator!=(const GVector2& v) const { return !(*this == v); }
    // Gives a consistent order for sorting or keys, but not a numeric one. On a little-endian
    // machine 1.0f is stored as 00 00 80 3F and 2.0f as 00 00 00 40, so the third byte decides and
    // 2.0f sorts before 1.0f.
    bool operator<(const GVector2& v) const { return std::memcmp(&x, &v.x, sizeof(float) * 2) < 0; }
    bool operator<=(const GVector2& v) const { return std::memcmp(&x, &v.x, sizeof(float) * 2) <= 0; }
    bool operator>(const GVector2& v) const { return std::memcmp(&x, &v.x, sizeof(float) * 2) > 0; }
    bool operator>=(const GVector2& v) const { return std::memcmp(&x, &v.x, sizeof(float) * 2) >= 0; }

    GVector2 operator+(const GVector2& v) const { return GVector2(x + v.x, y + v.y); }
    GVector2 operator-(const GVector2& v) const { return GVector2(x - v.x, y - v.y); }
    GVector2 operator*(float s) const { return GVector2(x * s, y * s); }
    GVector2 operator/(float s) const {
        if (!numerant_detail::usableDivisor(s)) return GVector2(FLT_MAX, FLT_MAX);
        // One division and then multiplications: the last bit can differ from dividing each
        // component directly, which matters to the bytewise operator==.
        const float inv = 1.0f / s;
        return GVector2(x * inv, y * inv);
    }
    GVector2 operator-() const { return GVector2(-x, -y); }
    GVector2& operator+=(const GVector2& v) {
        x += v.x;
        y += v.y;
        return *this;
    }
    GVector2& operator-=(const GVector2& v) {
        x -= v.x;
        y -= v.y;
        return *this;
    }
    GVector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Goes through operator/, so dividing by zero in place sets both components to FLT_MAX.
    GVector2& operator/=(float s) { return *this = *this / s; }

    float Length() const { return std::sqrt(x * x + y * y); }
    // Avoids the square root, which is enough for comparing two lengths.
    float SquaredLength() const { return x * x + y * y; }
    float Dot(const GVector2& v) const { return x * v.x + y * v.y; }
    // Scales to unit length in place and returns the former length: (3, 4) becomes about (0.6,
    // 0.8) and 5 is returned. At or below the tolerance the vector is zeroed and 0 returned, so a
    // zero result tells the caller that there was no direction.
    float Normalize() {
        const float length = Length();
        if (length > numerant_detail::kNormalizeTolerance) {
            const float inv = 1.0f / length;
            x *= inv;
            y *= inv;
            return length;
        }
        x = y = 0.0f;
        return 0.0f;
    }
    // A quarter turn clockwise with y pointing up: (1, 0) gives (0, -1). The length is unchanged.
    GVector2 Perp() const { return GVector2(y, -x); }
    GVector2 UnitPerp() const {
        GVector2 perp(y, -x);
        perp.Normalize();
        return perp;
    }
    // Equals Dot(v.Perp()). It is positive when v lies counter-clockwise of this vector: (1, 0)
    // with (0, 1) gives 1, and swapping the two changes the sign.
    float DotPerp(const GVector2& v) const { return x * v.y - y * v.x; }

    static const GVector2 ZERO;
    static const GVector2 UNIT_X;
    static const GVector2 UNIT_Y;
    static const GVector2 ONE;

    // Order and adjacency matter: nothing may be put before or between these.
    float x, y;
};

// Same conventions as GVector2, except that the orderings < and > work on component values here.
class WB_EXPORT GVector3 {
public:
    GVector3() {}
    GVector3(float fX, float fY, float fZ) : x(fX), y(fY), z(fZ) {}
    explicit GVector3(const float* afTuple) : x(afTuple[0]), y(afTuple[1]), z(afTuple[2]) {}
    GVector3(const GVector3& v) = default;
    GVector3& operator=(const GVector3& v) = default;

    float X() const { return x; }
    float& X() { return x; }
    float Y() const { return y; }
    float& Y() { return y; }
    float Z() const { return z; }
    float& Z() { return z; }
    // Valid indices are 0 to 2, unchecked.
    float operator[](int i) const { return (&x)[i]; }
    float& operator[](int i) { return (&x)[i]; }
    operator float*() { return &x; }
    operator const float*() const { return &x; }

    bool operator==(const GVector3& v) const { return std::memcmp(&x, &v.x, sizeof(float) * 3) == 0; }
    bool operator!=(const GVector3& v) const { return !(*this == v); }
    // Every component strictly less.
    bool operator<(const GVector3& v) const { return x < v.x && y < v.y && z < v.z; }
    // Some component greater (or unordered): deliberately not the mirror of operator<.
    bool operator>(const GVector3& v) const { return !(v.x >= x && v.y >= y && v.z >= z); }
    // This and operator>= go by bytes while < and > go by components, so none of the four may be
    // rewritten in terms of another.
    bool operator<=(const GVector3& v) const { return std::memcmp(&x, &v.x, sizeof(float) * 3) <= 0; }
    bool operator>=(const GVector3& v) const { return std::memcmp(&x, &v.x, sizeof(float) * 3) >= 0; }

    GVector3 operator+(const GVector3& v) const { return GVector3(x + v.x, y + v.y, z + v.z); }
    GVector3 operator-(const GVector3& v) const { return GVector3(x - v.x, y - v.y, z - v.z); }
    GVector3 operator*(float s) const { return GVector3(x * s, y * s, z * s); }
    GVector3 operator/(float s) const {
        if (!numerant_detail::usableDivisor(s)) return GVector3(FLT_MAX, FLT_MAX, FLT_MAX);
        const float inv = 1.0f / s;
        return GVector3(x * inv, y * inv, z * inv);
    }
    GVector3 operator-() const { return GVector3(-x, -y, -z); }
    GVector3& operator+=(const GVector3& v) {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }
    GVector3& operator-=(const GVector3& v) {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        return *this;
    }
    GVector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    GVector3& operator/=(float s) { return *this = *this / s; }

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    float SquaredLength() const { return x * x + y * y + z * z; }
    float Dot(const GVector3& v) const { return x * v.x + y * v.y + z * v.z; }
    // Same contract as in GVector2: the former length comes back, or 0 with the vector zeroed.
    float Normalize() {
        const float length = Length();
        if (length > numerant_detail::kNormalizeTolerance) {
            const float inv = 1.0f / length;
            x *= inv;
            y *= inv;
            z *= inv;
            return length;
        }
        x = y = z = 0.0f;
        return 0.0f;
    }
    // Right-handed: UNIT_X-like (1, 0, 0) crossed with (0, 1, 0) gives (0, 0, 1). Swapping the
    // operands flips the sign.
    GVector3 Cross(const GVector3& v) const {
        return GVector3(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
    }
    // For parallel or very short operands the cross product falls under the tolerance and the
    // result is the zero vector, not a unit one.
    GVector3 UnitCross(const GVector3& v) const {
        GVector3 cross = Cross(v);
        cross.Normalize();
        return cross;
    }

    static const GVector3 ZERO;
    static const GVector3 UNIT_X;
    static const GVector3 UNIT_Y;
    static const GVector3 UNIT_Z;
    static const GVector3 ONE;

    float x, y, z;
};

// All four components are treated alike: w has no special role in sums, lengths or scaling.
class WB_EXPORT GVector4 {
public:
    GVector4() {}
    GVector4(float fX, float fY, float fZ, float fW) : x(fX), y(fY), z(fZ), w(fW) {}
    // Puts one value in each component; operator/ uses it for its FLT_MAX result. Being explicit,
    // it keeps a plain float from silently becoming a vector.
    explicit GVector4(float v) : x(v), y(v), z(v), w(v) {}
    explicit GVector4(const float* afTuple) : x(afTuple[0]), y(afTuple[1]), z(afTuple[2]), w(afTuple[3]) {}
    GVector4(const GVector4& v) = default;
    GVector4& operator=(const GVector4& v) = default;

    void Set(float fX, float fY, float fZ, float fW) {
        x = fX;
        y = fY;
        z = fZ;
        w = fW;
    }
    void Set(float v) { x = y = z = w = v; }

    float X() const { return x; }
    float& X() { return x; }
    float Y() const { return y; }
    float& Y() { return y; }
    float Z() const { return z; }
    float& Z() { return z; }
    float W() const { return w; }
    float& W() { return w; }
    float operator[](int i) const { return (&x)[i]; }
    float& operator[](int i) { return (&x)[i]; }
    operator float*() { return &x; }
    operator const float*() const { return &x; }

    bool operator==(const GVector4& v) const { return std::memcmp(&x, &v.x, sizeof(float) * 4) == 0; }
    bool operator!=(const GVector4& v) const { return !(*this == v); }
    bool operator<(const GVector4& v) const { return std::memcmp(&x, &v.x, sizeof(float) * 4) < 0; }
    bool operator<=(const GVector4& v) const { return std::memcmp(&x, &v.x, sizeof(float) * 4) <= 0; }
    bool operator>(const GVector4& v) const { return std::memcmp(&x, &v.x, sizeof(float) * 4) > 0; }
    bool operator>=(const GVector4& v) const { return std::memcmp(&x, &v.x, sizeof(float) * 4) >= 0; }

    GVector4 operator+(const GVector4& v) const { return GVector4(x + v.x, y + v.y, z + v.z, w + v.w); }
    GVector4 operator-(const GVector4& v) const { return GVector4(x - v.x, y - v.y, z - v.z, w - v.w); }
    GVector4 operator*(float s) const { return GVector4(x * s, y * s, z * s, w * s); }
    GVector4 operator/(float s) const {
        if (!numerant_detail::usableDivisor(s)) return GVector4(FLT_MAX);
        const float inv = 1.0f / s;
        return GVector4(x * inv, y * inv, z * inv, w * inv);
    }
    GVector4 operator-() const { return GVector4(-x, -y, -z, -w); }
    GVector4& operator+=(const GVector4& v) {
        x += v.x;
        y += v.y;
        z += v.z;
        w += v.w;
        return *this;
    }
    GVector4& operator-=(const GVector4& v) {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        w -= v.w;
        return *this;
    }
    GVector4& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        w *= s;
        return *this;
    }
    // Multiplies component by component, so the result is a vector; use Dot for the scalar
    // product.
    GVector4& operator*=(const GVector4& v) {
        x *= v.x;
        y *= v.y;
        z *= v.z;
        w *= v.w;
        return *this;
    }
    GVector4& operator/=(float s) { return *this = *this / s; }

    // Includes w, so (0, 0, 0, 1) has length 1.
    float Length() const { return std::sqrt(x * x + y * y + z * z + w * w); }
    float SquaredLength() const { return x * x + y * y + z * z + w * w; }
    float Dot(const GVector4& v) const { return x * v.x + y * v.y + z * v.z + w * v.w; }
    // Divides w along with the others and zeroes it with them when the length is within the
    // tolerance.
    float Normalize() {
        const float length = Length();
        if (length > numerant_detail::kNormalizeTolerance) {
            const float inv = 1.0f / length;
            x *= inv;
            y *= inv;
            z *= inv;
            w *= inv;
            return length;
        }
        x = y = z = w = 0.0f;
        return 0.0f;
    }

    static const GVector4 ONE;

    float x, y, z, w;
};

// Fails the build if a virtual function, an added field or padding changes a size, since arrays of
// these vectors are read as tightly packed floats.
static_assert(sizeof(GVector2) == 8 && sizeof(GVector3) == 12 && sizeof(GVector4) == 16);
