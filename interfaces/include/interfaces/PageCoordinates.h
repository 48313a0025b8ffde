#pragma once
// The range of page coordinates that page objects, command records and pages compute with.
//
// Coordinates, sizes and offsets read from page files and record files are held within
// ±kCoordinateLimit pixels (2^24, the range in which a float keeps every whole pixel). With every
// stored value inside it, the sums and products the geometry makes (centres, widths, scaled and
// moved bounds, handle margins) stay far inside the 32-bit range. A number that is no finite value
// is refused as an unparsable one is; a finite one beyond the limit is clamped to it.
#include <cmath>
#include <cstdint>

#include "oscore/WinTypes.h"
#include "osui/Types.h"

inline constexpr int32_t kCoordinateLimit = 1 << 24;
// Values computed from stored ones (scaled widths, rotated corners, moved bounds) are converted within
// ±kPixelLimit: three of them still add up inside the 32-bit range.
inline constexpr int32_t kPixelLimit = 1 << 29;

// A whole pixel from a float: truncated toward zero, saturated at ±kPixelLimit; NaN gives 0.
constexpr LONG PixelOf(double value) {
    if (!(value == value)) return 0;
    if (value >= kPixelLimit) return kPixelLimit;
    if (value <= -kPixelLimit) return -kPixelLimit;
    return static_cast<LONG>(value);
}

// An integer coordinate held within ±kCoordinateLimit.
constexpr LONG ClampPixel(long long value) {
    return value > kCoordinateLimit ? kCoordinateLimit : value < -kCoordinateLimit ? -kCoordinateLimit
                                                                                     : static_cast<LONG>(value);
}

// A float coordinate held within ±kCoordinateLimit; a value that is no finite number gives `fallback`.
inline float ClampCoordinate(float value, float fallback = 0.0f) {
    if (!std::isfinite(value)) return fallback;
    const float limit = float(kCoordinateLimit);
    return value > limit ? limit : value < -limit ? -limit : value;
}

inline RECT ClampRect(const RECT& r) {
    return {ClampPixel(r.left), ClampPixel(r.top), ClampPixel(r.right), ClampPixel(r.bottom)};
}

// A zoom factor objects take: a finite one above 0 (a negative one would turn the page over).
inline bool IsZoomFactor(float factor) { return std::isfinite(factor) && factor > 0.0f; }

// Each coordinate multiplied by `factor` in float, as a zoom does, truncated and held within the limit.
inline RECT ZoomedBy(const RECT& r, float factor) {
    return {ClampPixel(PixelOf(float(r.left) * factor)), ClampPixel(PixelOf(float(r.top) * factor)),
            ClampPixel(PixelOf(float(r.right) * factor)), ClampPixel(PixelOf(float(r.bottom) * factor))};
}

// An angle in degrees kept inside (-360, 360) as repeated turns would leave it; not finite gives 0.
inline float NormalisedAngle(float degrees) {
    return std::isfinite(degrees) ? std::fmod(degrees, 360.0f) : 0.0f;
}
