#include "osui/RowDeflate.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <thread>

#include "oscore/Process.h"

namespace osui {
namespace {

constexpr int kRowsPerBand = 96;

// A band of rows filtered and deflated on its own (raw deflate, ending on a byte boundary so that the
// bands join into one stream), with the Adler-32 of its filtered bytes.
struct Band {
    int first = 0, last = 0;  // rows [first, last)
    std::vector<uint8_t> deflated;
    uLong adler = 1;
    size_t filteredBytes = 0;
    bool ok = false;
};

// Row minus row above, byte by byte, eight bytes at a time without borrows between them.
void Subtract(const uint8_t* current, const uint8_t* previous, uint8_t* out, size_t count) {
    constexpr uint64_t kHigh = 0x8080808080808080ull;
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        uint64_t a, b;
        std::memcpy(&a, current + i, 8);
        std::memcpy(&b, previous + i, 8);
        const uint64_t d = ((a | kHigh) - (b & ~kHigh)) ^ ((a ^ ~b) & kHigh);
        std::memcpy(out + i, &d, 8);
    }
    for (; i < count; ++i) out[i] = uint8_t(current[i] - previous[i]);
}

void DeflateBand(const RowPicture& picture, bool finish, Band& band) {
    const size_t rowBytes = picture.rowBytes;
    const auto source = [&](int y) { return picture.rows + ptrdiff_t(y) * picture.stride; };
    std::vector<uint8_t> line(rowBytes + 1), current(rowBytes), previous(rowBytes, 0);
    std::vector<uint8_t> unchanged(rowBytes + 1, 0);  // the filtered bytes of a row equal to the one above
    unchanged[0] = 2;
    const uLong unchangedAdler = adler32_z(1, unchanged.data(), unchanged.size());
    if (band.first > 0) picture.convert(source(band.first - 1), previous.data());
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -15, 8, picture.runsOnly ? Z_RLE : Z_DEFAULT_STRATEGY) != Z_OK) return;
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
        const uint8_t* filtered = line.data();
        if (y > 0 && std::memcmp(source(y), source(y - 1), picture.sourceBytes) == 0) {
            filtered = unchanged.data();  // `previous` stays what it is
            band.adler = adler32_combine(band.adler, unchangedAdler, z_off_t(unchanged.size()));
        } else {
            picture.convert(source(y), current.data());
            line[0] = y ? 2 : 0;  // "up"; the picture's first row stays as it is
            Subtract(current.data(), previous.data(), line.data() + 1, rowBytes);
            current.swap(previous);
            band.adler = adler32_z(band.adler, line.data(), line.size());
        }
        band.filteredBytes += line.size();
        z.next_in = const_cast<Bytef*>(filtered);
        z.avail_in = uInt(line.size());
        ok = drain(Z_NO_FLUSH);
    }
    z.next_in = nullptr;
    z.avail_in = 0;
    band.ok = ok && drain(finish ? Z_FINISH : Z_SYNC_FLUSH);
    deflateEnd(&z);
}

void PutBig32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

}  // namespace

std::vector<uint8_t> DeflateRowsUp(const RowPicture& picture, unsigned threads) {
    if (!picture.rows || picture.rowBytes == 0 || picture.height < 1 || !picture.convert) return {};
    const int height = picture.height;
    std::vector<Band> bands;
    for (int first = 0; first < height; first += kRowsPerBand) {
        bands.emplace_back();
        bands.back().first = first;
        bands.back().last = std::min(height, first + kRowsPerBand);
    }
    threads = std::min<unsigned>({threads, os::UsableProcessors(), unsigned(bands.size())});
    auto deflateEvery = [&](unsigned from, unsigned step) {
        for (size_t b = from; b < bands.size(); b += step) DeflateBand(picture, b + 1 == bands.size(), bands[b]);
    };
    if (threads <= 1) {
        deflateEvery(0, 1);
    } else {
        std::vector<std::thread> workers;
        for (unsigned t = 1; t < threads; ++t) workers.emplace_back(deflateEvery, t, threads);
        deflateEvery(0, threads);  // this thread takes a share too
        for (std::thread& worker : workers) worker.join();
    }
    // The zlib stream: its header (deflate, 32 KiB window, fastest), the bands, the Adler-32.
    std::vector<uint8_t> stream{0x78, 0x01};
    uLong adler = 1;
    for (const Band& band : bands) {
        if (!band.ok) return {};
        adler = adler32_combine(adler, band.adler, z_off_t(band.filteredBytes));
        stream.insert(stream.end(), band.deflated.begin(), band.deflated.end());
    }
    PutBig32(stream, uint32_t(adler));
    return stream;
}

}  // namespace osui
