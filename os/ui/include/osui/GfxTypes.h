#pragma once
// Value types of the anti-aliased graphics object (namespace osui::gfx), and forward declarations of
// its classes, so that contracts can name them without pulling in the drawing headers.
#include <cstdint>

#include "oscore/WinTypes.h"

namespace osui::gfx {

struct PointF {
    float X = 0, Y = 0;
};
struct Point {
    int32_t X = 0, Y = 0;
};
struct SizeF {
    float Width = 0, Height = 0;
};
struct RectF {
    float X = 0, Y = 0, Width = 0, Height = 0;
};
struct Rect {
    int32_t X = 0, Y = 0, Width = 0, Height = 0;
};

// 0xAARRGGBB, straight alpha.
struct Color {
    uint32_t Argb = 0xFF000000u;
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
