#include "PngWriter.h"

#include <zlib.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace deck {

namespace {

void PutBig32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

// One chunk: length, type, data, and the CRC of type and data.
bool WriteChunk(std::FILE* file, const char* type, const uint8_t* data, size_t size) {
    std::vector<uint8_t> head;
    PutBig32(head, uint32_t(size));
    head.insert(head.end(), type, type + 4);
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(type), 4);
    if (size) crc = crc32_z(crc, data, size);
    std::vector<uint8_t> tail;
    PutBig32(tail, uint32_t(crc));
    return std::fwrite(head.data(), 1, head.size(), file) == head.size() &&
           (size == 0 || std::fwrite(data, 1, size, file) == size) && std::fwrite(tail.data(), 1, 4, file) == 4;
}

bool Opaque(const uint8_t* rows, int width, int height, int stride) {
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rows + ptrdiff_t(y) * stride;
        for (int x = 0; x < width; ++x)
            if (row[4 * x + 3] != 0xFF) return false;
    }
    return true;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

bool WriteFastPng(const std::string& path, const uint8_t* rows, int width, int height, int stride) {
    if (!rows || width < 1 || height < 1) return false;
    const bool opaque = Opaque(rows, width, height, stride);
    const int channels = opaque ? 3 : 4;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    static const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (std::fwrite(signature, 1, sizeof signature, file.get()) != sizeof signature) return false;
    std::vector<uint8_t> header;
    PutBig32(header, uint32_t(width));
    PutBig32(header, uint32_t(height));
    header.insert(header.end(), {8, uint8_t(opaque ? 2 : 6), 0, 0, 0});  // 8 bits, RGB or RGBA
    if (!WriteChunk(file.get(), "IHDR", header.data(), header.size())) return false;

    z_stream z{};
    if (deflateInit(&z, Z_BEST_SPEED) != Z_OK) return false;
    std::vector<uint8_t> line(size_t(width) * channels + 1), out(1 << 16);
    bool ok = true;
    auto drain = [&](int flush) {
        do {
            z.next_out = out.data();
            z.avail_out = uInt(out.size());
            const int result = deflate(&z, flush);
            if (result == Z_STREAM_ERROR) return false;
            const size_t made = out.size() - z.avail_out;
            if (made && !WriteChunk(file.get(), "IDAT", out.data(), made)) return false;
        } while (z.avail_out == 0);
        return true;
    };
    for (int y = 0; y < height && ok; ++y) {
        // Each row filtered by the pixel above ("Up"): large even areas and vertical gradients become
        // runs of zeros.
        const uint8_t* row = rows + ptrdiff_t(y) * stride;
        const uint8_t* above = y ? rows + ptrdiff_t(y - 1) * stride : nullptr;
        line[0] = above ? 2 : 0;
        uint8_t* to = line.data() + 1;
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = row + 4 * x;
            const uint8_t px[4] = {p[2], p[1], p[0], p[3]};
            uint8_t up[4] = {0, 0, 0, 0};
            if (above) {
                const uint8_t* q = above + 4 * x;
                up[0] = q[2], up[1] = q[1], up[2] = q[0], up[3] = q[3];
            }
            for (int k = 0; k < channels; ++k) *to++ = uint8_t(px[k] - up[k]);
        }
        z.next_in = line.data();
        z.avail_in = uInt(line.size());
        ok = drain(Z_NO_FLUSH);
    }
    z.next_in = nullptr;
    z.avail_in = 0;
    ok = ok && drain(Z_FINISH);
    deflateEnd(&z);
    return ok && WriteChunk(file.get(), "IEND", nullptr, 0) && std::fflush(file.get()) == 0;
}

}  // namespace deck
