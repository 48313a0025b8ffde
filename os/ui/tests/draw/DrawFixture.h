#pragma once
// Test helpers for drawing: an application object when none exists yet, a memory DC on a 32-bit
// top-down DIB section with direct pixel access, and colour checks over rectangles with a tolerance.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "osui/Gdi.h"

namespace drawtest {

void EnsureApp();

// Pixels are premultiplied 0xAARRGGBB words, rows top-down.
class Canvas {
public:
    Canvas(int width, int height, uint32_t fill = 0xFFFFFFFFu);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }
    int width() const { return width_; }
    int height() const { return height_; }
    uint32_t& at(int x, int y) { return bits_[y * width_ + x]; }
    uint32_t at(int x, int y) const { return bits_[y * width_ + x]; }
    std::vector<uint32_t> copy() const { return {bits_, bits_ + width_ * height_}; }
    void fill(uint32_t argb);
    void fill(const RECT& r, uint32_t argb);

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    uint32_t* bits_ = nullptr;
    int width_, height_;
};

// Average colour of a rectangle (right and bottom excluded).
struct Rgba {
    double a, r, g, b;
};
Rgba Average(const Canvas& c, const RECT& r);

// Every channel of the rectangle's average within `tolerance` of `argb` (premultiplied).
::testing::AssertionResult AreaNear(const Canvas& c, const RECT& r, uint32_t argb, int tolerance);
// The smallest rectangle holding pixels that differ from `background`; empty when none.
RECT Ink(const Canvas& c, uint32_t background);

uint32_t Crc32(const uint8_t* data, size_t size);
std::string TempPath(const std::string& name);

}  // namespace drawtest
