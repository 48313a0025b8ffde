#pragma once
// Picture rows compressed for PNG files and PDF streams alike: each row filtered by the row above (the
// PNG "up" filter; the first row is left as it is) and deflated at zlib's fastest level, with runs only
// unless asked. After the filter a slide's even areas are long runs of zeros, found at a fraction of the
// cost of a search for repeats; a row equal to the one above is all zeros without being filtered. Large
// pictures are deflated in bands of rows side by side, joined into one stream.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "oscore/Export.h"

namespace osui {

// Turns one source row into the row's bytes as the file stores them (its channels, in its order).
using RowConverter = std::function<void(const uint8_t* source, uint8_t* out)>;

// The picture whose `height` source rows lie `stride` bytes apart from `rows`, each of `sourceBytes`
// bytes and turned by `convert` into `rowBytes` bytes; a row equal to the one above is not converted
// (its filtered bytes are all zero).
struct RowPicture {
    const uint8_t* rows = nullptr;
    ptrdiff_t stride = 0;
    size_t sourceBytes = 0, rowBytes = 0;
    int height = 0;
    RowConverter convert;
    // Runs only (even areas: slides, shapes); false also searches for repeats at zlib's fastest level,
    // as fast on ink, whose pixels vary along the rows, and a quarter smaller there.
    bool runsOnly = true;
};

// The zlib stream of the picture's rows, each after its filter byte (PNG's IDAT data, a PDF Flate
// stream with the PNG predictors). Deflated on at most `threads` threads, never more than the
// processors this process may use nor than the picture has bands. Empty when zlib fails.
WB_EXPORT std::vector<uint8_t> DeflateRowsUp(const RowPicture& picture, unsigned threads);

// A whole PNG file of the picture as 8-bit pixels: opaque R, G, B where `picture.rowBytes` is 3 x `width`,
// R, G, B and straight alpha where it is 4 x `width` (the converter gives each row's bytes in that
// order). Empty when the sizes fit neither or zlib fails.
WB_EXPORT std::vector<uint8_t> PngFile(const RowPicture& picture, int width, unsigned threads);

}  // namespace osui
