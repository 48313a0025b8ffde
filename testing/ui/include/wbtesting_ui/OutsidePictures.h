#pragma once
// Pictures read by an outside reader (Qt's image plug-ins), to compare the suite's own readers with.
#include <cstdint>
#include <string>
#include <vector>

namespace wbtesting {

struct OutsidePicture {
    int width = 0, height = 0;  // 0 when the reader read nothing
    std::vector<uint8_t> rgba;  // rows top-down, four bytes a pixel: red, green, blue, alpha
    const uint8_t* At(int x, int y) const { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
};

// The file as Qt's readers see it; the format is told by the file's extension (TGA has no signature).
OutsidePicture ReadWithQt(const std::string& path);

}  // namespace wbtesting
