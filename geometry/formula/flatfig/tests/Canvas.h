#pragma once
// A white 32-bit memory DC for drawing tests, probed by regions.
#include <osui/App.h>
#include <osui/Gdi.h>

#include <cstdint>
#include <vector>

class Canvas {
public:
    Canvas(int width, int height) : width_(width), height_(height) {
        osui::InitUi();
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        bits_ = static_cast<uint32_t*>(bits);
        dc_ = CreateCompatibleDC(nullptr);
        old_ = SelectObject(dc_, bitmap_);
        clear();
    }
    ~Canvas() {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    const HDC& dc() const { return dc_; }
    void clear() { std::fill(bits_, bits_ + width_ * height_, 0xFFFFFFFFu); }
    std::vector<uint32_t> pixels() const { return {bits_, bits_ + width_ * height_}; }

    // Pixels in the box that are not white (the box is clipped to the canvas).
    int inked(int left, int top, int right, int bottom) const {
        int n = 0;
        for (int y = std::max(top, 0); y < std::min(bottom, height_); ++y)
            for (int x = std::max(left, 0); x < std::min(right, width_); ++x)
                n += (bits_[y * width_ + x] & 0xFFFFFF) != 0xFFFFFF;
        return n;
    }
    // Some ink within `radius` of (x, y).
    bool inkNear(int x, int y, int radius = 2) const { return inked(x - radius, y - radius, x + radius + 1, y + radius + 1) > 0; }
    int inkedTotal() const { return inked(0, 0, width_, height_); }
    // The colour (0x00BBGGRR) of the first inked pixel in the box, or white.
    COLORREF inkColour(int left, int top, int right, int bottom) const {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) {
                const COLORREF c = GetPixel(dc_, x, y);
                if ((c & 0xFFFFFF) != 0xFFFFFF) return c;
            }
        return 0xFFFFFF;
    }

private:
    int width_, height_;
    HBITMAP bitmap_;
    uint32_t* bits_;
    HDC dc_;
    HGDIOBJ old_;
};
