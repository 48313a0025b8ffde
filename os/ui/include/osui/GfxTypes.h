#pragma once
// Value types of the anti-aliased graphics object (namespace osui::gfx), and forward declarations of
// its classes, so that contracts can name them without pulling in the drawing headers.
#include <cstdint>

#include "oscore/WinTypes.h"

namespace osui::gfx {

// The constructors let callers write PointF(x, y) as well as PointF{x, y} on every compiler (Clang 14
// has no parenthesised aggregate initialisation).
struct PointF {
    float X = 0, Y = 0;
    constexpr PointF() = default;
    constexpr PointF(float x, float y) : X(x), Y(y) {}
};
struct Point {
    int32_t X = 0, Y = 0;
    constexpr Point() = default;
    constexpr Point(int32_t x, int32_t y) : X(x), Y(y) {}
};
struct SizeF {
    float Width = 0, Height = 0;
    constexpr SizeF() = default;
    constexpr SizeF(float width, float height) : Width(width), Height(height) {}
};
struct RectF {
    float X = 0, Y = 0, Width = 0, Height = 0;
    constexpr RectF() = default;
    constexpr RectF(float x, float y, float width, float height) : X(x), Y(y), Width(width), Height(height) {}
};
struct Rect {
    int32_t X = 0, Y = 0, Width = 0, Height = 0;
    constexpr Rect() = default;
    constexpr Rect(int32_t x, int32_t y, int32_t width, int32_t height) : X(x), Y(y), Width(width), Height(height) {}
};

// 0xAARRGGBB, straight alpha.
struct Color {
    uint32_t Argb = 0xFF000000u;
    constexpr Color() = default;
    constexpr Color(uint32_t argb) : Argb(argb) {}  // implicit, as the braced form {argb} was
    static constexpr Color FromArgb(BYTE a, BYTE r, BYTE g, BYTE b) {
        return {(uint32_t{a} << 24) | (uint32_t{r} << 16) | (uint32_t{g} << 8) | b};
    }
    constexpr BYTE GetA() const { return static_cast<BYTE>(Argb >> 24); }
    constexpr BYTE GetR() const { return static_cast<BYTE>(Argb >> 16); }
    constexpr BYTE GetG() const { return static_cast<BYTE>(Argb >> 8); }
    constexpr BYTE GetB() const { return static_cast<BYTE>(Argb); }
};

class Graphics;
class Image;
class Bitmap;
class Pen;
class Brush;
class Font;
class GraphicsPath;
class Matrix;
class Region;
class StringFormat;

}  // namespace osui::gfx
