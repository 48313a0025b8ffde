#pragma once
// 24-bit BMP files and the conversion of device-independent bitmaps (the clipboard's CF_DIB: a 40-byte
// information header, the colour table, the pixels) of 1, 4, 8, 16, 24 or 32 bits per pixel into
// 24-bit rows. Rows everywhere are blue-green-red triples, bottom-up, padded to a multiple of 4 bytes.
#include <oscore/Export.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class WB_EXPORT CBmpFile {
public:
    static constexpr int kMaxSide = 16384;

    static int rowBytes(int width) { return (width * 24 + 31) / 32 * 4; }
    // The whole BMP file of `height` rows of `width` pixels (54-byte header, then the rows as they are).
    static std::string bmpBytes(const uint8_t* bits, int width, int height);

    // Writes the BMP file (replacing it whole); false with `status` set on failure.
    bool writeBmp(const std::string& path, const uint8_t* bits, int width, int height);

    // The 24-bit rows of the DIB of `size` bytes, or empty (with `status` set) for what it does not take:
    // a header other than the 40-byte one, compression, other depths, a top-down or empty picture, a
    // side past kMaxSide, a colour table of more than 2^bpp entries, pixels past the bytes given.
    std::vector<uint8_t> dibTo24(const void* dib, size_t size, int& width, int& height, int& bitsPerPixel,
                                 int& outRowBytes);

    std::string status = "OK";
};
