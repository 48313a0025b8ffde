/*
 * Makes the inputs and the drawing target for painting tests. The Write functions produce picture,
 * region and UTF-16 text files for page objects to load, ImageCanvas is a bitmap that can be drawn
 * on and read back, and SamePixel compares the colours with some slack.
 */
#pragma once
// Pictures, shape files and a canvas for the painting tests.
#include <memory>
#include <string>
#include <vector>

#include "oscore/Files.h"
#include "oscore/Text.h"
#include "osui/Graphics.h"

namespace pmtest {

// Compares the four channels one by one, alpha included, so small differences do not add up. With
// tolerance 8, channel values 0x10 and 0x18 match, 0x10 and 0x19 do not.
inline bool SamePixel(uint32_t a, uint32_t b, int tolerance = 8) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int ca = int((a >> shift) & 0xFF), cb = int((b >> shift) & 0xFF);
        if (std::abs(ca - cb) > tolerance) return false;
    }
    return true;
}

class ImageCanvas {
public:
    ImageCanvas(int w, int h, uint32_t background = 0xFFFFFFFF)
        : bitmap(w, h, osui::gfx::PixelFormat32bppARGB), graphics(&bitmap) {
        graphics.Clear(osui::gfx::Color{background});
    }
    uint32_t At(int x, int y) const {
        osui::gfx::Color c;
        bitmap.GetPixel(x, y, &c);
        return c.Argb;
    }
    // Must stay declared before graphics: members are built in this order, and graphics is
    // constructed on the bitmap's address.
    osui::gfx::Bitmap bitmap;
    osui::gfx::Graphics graphics;
};

inline bool WritePng(const std::string& path, int w, int h, uint32_t colour) {
    osui::gfx::Bitmap picture(w, h, osui::gfx::PixelFormat32bppARGB);
    {
        // The scope ends the Graphics before the picture is saved.
        osui::gfx::Graphics g(&picture);
        g.Clear(osui::gfx::Color{colour});
    }
    return picture.Save(os::FromUtf8(path).c_str(), &osui::gfx::EncoderPng()) == osui::gfx::Ok;
}

inline bool WriteRegionFile(const std::string& path, const osui::gfx::RectF& area) {
    osui::gfx::Region region(area);
    std::vector<BYTE> data(region.GetDataSize());
    if (region.GetData(data.data(), UINT(data.size())) != osui::gfx::Ok) return false;
    return os::WriteFileAtomic(path,
                               std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

inline bool WriteUtf16File(const std::string& path, const std::u16string& text) {
    std::string bytes;
    // Low byte first, with no byte order mark and no terminator: u"1" becomes the bytes 31 00.
    for (char16_t c : text) {
        bytes.push_back(char(c & 0xFF));
        bytes.push_back(char(c >> 8));
    }
    return os::WriteFileAtomic(path, bytes);
}

}  // namespace pmtest
