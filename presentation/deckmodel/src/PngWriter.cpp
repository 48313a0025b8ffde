#include "PngWriter.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "osui/RowDeflate.h"

namespace deck {

namespace {

constexpr unsigned kMostThreads = 8;

void PutBig32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

// One chunk: length, type, data, and the CRC of type and data.
void AppendChunk(std::vector<uint8_t>& file, const char* type, const uint8_t* data, size_t size) {
    PutBig32(file, uint32_t(size));
    file.insert(file.end(), type, type + 4);
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(type), 4);
    if (size) {
        crc = crc32_z(crc, data, size);
        file.insert(file.end(), data, data + size);
    }
    PutBig32(file, uint32_t(crc));
}

bool Opaque(const uint8_t* rows, int width, int height, int stride) {
    for (int y = 0; y < height; ++y) {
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
    const std::vector<uint8_t> stream = osui::DeflateRowsUp(picture, kMostThreads);
    if (stream.empty()) return {};
    std::vector<uint8_t> file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    file.reserve(stream.size() + 64);
    std::vector<uint8_t> header;
    PutBig32(header, uint32_t(width));
    PutBig32(header, uint32_t(height));
    header.insert(header.end(), {8, uint8_t(opaque ? 2 : 6), 0, 0, 0});  // 8 bits, RGB or RGBA
    AppendChunk(file, "IHDR", header.data(), header.size());
    AppendChunk(file, "IDAT", stream.data(), stream.size());
    AppendChunk(file, "IEND", nullptr, 0);
    return file;
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    return file && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size() && std::fflush(file.get()) == 0;
}

}  // namespace deck
