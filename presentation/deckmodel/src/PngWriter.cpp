#include "PngWriter.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

namespace deck {

namespace {

constexpr int kRowsPerBand = 96;
constexpr unsigned kMostThreads = 8;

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

// A band of rows filtered and deflated on its own (raw deflate, ending on a byte boundary so that the
// bands join into one stream), with the Adler-32 of its filtered bytes.
struct Band {
    int first = 0, last = 0;  // rows [first, last)
    std::vector<uint8_t> deflated;
    uLong adler = 1;
    size_t filteredBytes = 0;
    bool ok = false;
};

void EncodeBand(const uint8_t* rows, int width, int stride, bool opaque, bool finish, Band& band) {
    const int channels = opaque ? 3 : 4;
    const size_t rowBytes = size_t(width) * channels;
    std::vector<uint8_t> line(rowBytes + 1), current(rowBytes), previous(rowBytes, 0);
    if (band.first > 0) ToRgba(rows + ptrdiff_t(band.first - 1) * stride, width, opaque, previous.data());
    z_stream z{};
    // Runs only: after the "up" filter a slide's even areas are long runs of zeros, found at a fraction
    // of the cost of a search for repeats.
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_RLE) != Z_OK) return;
    std::vector<uint8_t> out(1 << 17);
    bool ok = true;
    auto drain = [&](int flush) {
        do {
            z.next_out = out.data();
            z.avail_out = uInt(out.size());
            if (deflate(&z, flush) == Z_STREAM_ERROR) return false;
            band.deflated.insert(band.deflated.end(), out.data(), out.data() + (out.size() - z.avail_out));
        } while (z.avail_out == 0);
        return true;
    };
    for (int y = band.first; y < band.last && ok; ++y) {
        ToRgba(rows + ptrdiff_t(y) * stride, width, opaque, current.data());
        // Each row filtered by the row above ("up"); the picture's first row stays as it is.
        line[0] = y ? 2 : 0;
        for (size_t i = 0; i < rowBytes; ++i) line[i + 1] = uint8_t(current[i] - previous[i]);
        current.swap(previous);
        band.adler = adler32_z(band.adler, line.data(), line.size());
        band.filteredBytes += line.size();
        z.next_in = line.data();
        z.avail_in = uInt(line.size());
        ok = drain(Z_NO_FLUSH);
    }
    z.next_in = nullptr;
    z.avail_in = 0;
    band.ok = ok && drain(finish ? Z_FINISH : Z_SYNC_FLUSH);
    deflateEnd(&z);
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

bool WriteFastPng(const std::string& path, const uint8_t* rows, int width, int height, int stride) {
    if (!rows || width < 1 || height < 1) return false;
    const bool opaque = Opaque(rows, width, height, stride);
    // Large pictures are deflated in bands side by side.
    std::vector<Band> bands;
    for (int first = 0; first < height; first += kRowsPerBand) {
        bands.emplace_back();
        bands.back().first = first;
        bands.back().last = std::min(height, first + kRowsPerBand);
    }
    const unsigned threads = std::min<unsigned>({kMostThreads, std::max(1u, std::thread::hardware_concurrency()), unsigned(bands.size())});
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            for (size_t b = t; b < bands.size(); b += threads)
                EncodeBand(rows, width, stride, opaque, b + 1 == bands.size(), bands[b]);
        });
    for (std::thread& worker : workers) worker.join();
    uLong adler = 1;
    for (const Band& band : bands) {
        if (!band.ok) return false;
        adler = adler32_combine(adler, band.adler, z_off_t(band.filteredBytes));
    }

    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    static const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (std::fwrite(signature, 1, sizeof signature, file.get()) != sizeof signature) return false;
    std::vector<uint8_t> header;
    PutBig32(header, uint32_t(width));
    PutBig32(header, uint32_t(height));
    header.insert(header.end(), {8, uint8_t(opaque ? 2 : 6), 0, 0, 0});  // 8 bits, RGB or RGBA
    if (!WriteChunk(file.get(), "IHDR", header.data(), header.size())) return false;
    // The zlib stream: its header (deflate, 32 KiB window, fastest), the bands, the Adler-32.
    std::vector<uint8_t> stream{0x78, 0x01};
    for (const Band& band : bands) stream.insert(stream.end(), band.deflated.begin(), band.deflated.end());
    PutBig32(stream, uint32_t(adler));
    return WriteChunk(file.get(), "IDAT", stream.data(), stream.size()) && WriteChunk(file.get(), "IEND", nullptr, 0) &&
           std::fflush(file.get()) == 0;
}

}  // namespace deck
