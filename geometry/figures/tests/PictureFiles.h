#pragma once
// TGA and BMP files made at test time: headers written field by field, pixels as given.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "JpegFiles.h"

namespace figtest {

struct TgaHeader {
    uint8_t idLength = 0, colourMapType = 0, type = 2;
    uint16_t width = 0, height = 0;
    uint8_t bits = 24, descriptor = 0;
};

inline std::string tgaBytes(const TgaHeader& h, const std::vector<uint8_t>& pixels) {
    std::string b(18, '\0');
    b[0] = char(h.idLength);
    b[1] = char(h.colourMapType);
    b[2] = char(h.type);
    b[12] = char(h.width & 0xFF), b[13] = char(h.width >> 8);
    b[14] = char(h.height & 0xFF), b[15] = char(h.height >> 8);
    b[16] = char(h.bits);
    b[17] = char(h.descriptor);
    b.append(std::string(h.idLength, 'i'));
    b.append(pixels.begin(), pixels.end());
    return b;
}

// The TGA 2.0 footer (no extension or developer area), which Qt's reader asks for.
inline std::string withTgaFooter(std::string bytes) {
    return bytes + std::string(8, '\0') + std::string("TRUEVISION-XFILE.\0", 18);
}

// A 24-bit bitmap of top-down RGB pixels (stored bottom-up, BGR, rows padded to 4 bytes).
inline std::string bmpBytes(int w, int h, const std::vector<uint8_t>& rgb) {
    const int stride = (w * 3 + 3) / 4 * 4;
    const uint32_t dataSize = uint32_t(stride * h), fileSize = 54 + dataSize;
    std::string b(54, '\0');
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + size_t(i)] = char(v >> (8 * i));
    };
    b[0] = 'B', b[1] = 'M';
    put32(2, fileSize);
    put32(10, 54);
    put32(14, 40);
    put32(18, uint32_t(w));
    put32(22, uint32_t(h));
    b[26] = 1, b[28] = 24;
    put32(34, dataSize);
    for (int y = h - 1; y >= 0; --y) {
        std::string row(size_t(stride), '\0');
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) row[size_t(x * 3 + c)] = char(rgb[size_t((y * w + x) * 3 + 2 - c)]);
        b += row;
    }
    return b;
}

}  // namespace figtest
