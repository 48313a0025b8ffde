/*
 * Encodes premultiplied B, G, R, A rows as a PNG in memory and writes byte buffers to disk. A scan
 * of the alpha bytes first settles whether pixels are stored in 3 or 4 bytes; the row size given
 * to osui::PngFile and the conversion in ToRgba must both follow that one answer.
 */
#include "PngWriter.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "osui/RowDeflate.h"

namespace deck {

namespace {

constexpr unsigned kMostThreads = 8;

bool Opaque(const uint8_t* rows, int width, int height, int stride) {
    for (int y = 0; y < height; ++y) {
        // Widened and signed, so a negative stride (rows stored bottom up) works too.
        const uint8_t* row = rows + ptrdiff_t(y) * stride;
        for (int x = 0; x < width; ++x)
            if (row[4 * x + 3] != 0xFF) return false;
    }
    return true;
}

// One row of premultiplied B, G, R, A pixels as R, G, B (opaque) or straight R, G, B, A bytes.
void ToRgba(const uint8_t* row, int width, bool opaque, uint8_t* out) {
    if (opaque) {
        for (int x = 0; x < width; ++x, row += 4, out += 3) out[0] = row[2], out[1] = row[1], out[2] = row[0];
        return;
    }
    for (int x = 0; x < width; ++x, row += 4, out += 4) {
        const unsigned a = row[3];
        if (a == 255 || a == 0) {
            out[0] = a ? row[2] : 0, out[1] = a ? row[1] : 0, out[2] = a ? row[0] : 0;
        } else {
            // Divides the alpha out, rounding to nearest: v 64 at alpha 128 gives (16320 + 64) /
            // 128 = 128. A channel above its alpha is held at 255.
            auto straight = [a](unsigned v) { return uint8_t(std::min(255u, (v * 255 + a / 2) / a)); };
            out[0] = straight(row[2]), out[1] = straight(row[1]), out[2] = straight(row[0]);
        }
        out[3] = uint8_t(a);
    }
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

std::vector<uint8_t> EncodeFastPng(const uint8_t* rows, int width, int height, int stride) {
    if (!rows || width < 1 || height < 1) return {};
    const bool opaque = Opaque(rows, width, height, stride);
    osui::RowPicture picture{rows, stride, size_t(width) * 4, size_t(width) * (opaque ? 3 : 4), height,
                             [&](const uint8_t* row, uint8_t* out) { ToRgba(row, width, opaque, out); }};
    return osui::PngFile(picture, width, kMostThreads);
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    // The flush brings out write errors still waiting in the buffer before success is reported.
    return file && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size() && std::fflush(file.get()) == 0;
}

}  // namespace deck
