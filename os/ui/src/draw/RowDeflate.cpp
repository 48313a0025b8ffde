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

// Deflate blocks written here for runs of rows equal to the row above: each such row is its filter
// byte and zeros, which a fixed-code block states in a few symbols per 258 bytes, where zlib would look
// at every byte. A block starts and ends on a byte boundary (an empty stored block after it), so it
// sits between two of zlib's pieces, each deflated from a reset stream.
class BitWriter {
public:
    explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}
    void Put(uint32_t value, int count) {  // the value's low bits, least significant first
        bits_ |= uint64_t(value) << filled_;
        filled_ += count;
        for (; filled_ >= 8; filled_ -= 8, bits_ >>= 8) out_.push_back(uint8_t(bits_));
    }
    void PutCode(uint32_t code, int count) {  // a Huffman code, most significant bit first
        uint32_t reversed = 0;
        for (int i = 0; i < count; ++i) reversed |= ((code >> i) & 1u) << (count - 1 - i);
        Put(reversed, count);
    }
    void Align() {
        if (filled_ > 0) out_.push_back(uint8_t(bits_));
        bits_ = 0, filled_ = 0;
    }

private:
    std::vector<uint8_t>& out_;
    uint64_t bits_ = 0;
    int filled_ = 0;
};

// The fixed code of a literal or length symbol (0 .. 287).
void PutSymbol(BitWriter& w, unsigned symbol) {
    if (symbol < 144) w.PutCode(0x30 + symbol, 8);
    else if (symbol < 256) w.PutCode(0x190 + (symbol - 144), 9);
    else if (symbol < 280) w.PutCode(symbol - 256, 7);
    else w.PutCode(0xC0 + (symbol - 280), 8);
}

// `length` (3 .. 258) bytes again from one byte back.
void PutRepeat(BitWriter& w, unsigned length) {
    static constexpr unsigned kBase[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227};
    static constexpr int kExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5};
    if (length == 258) {
        PutSymbol(w, 285);
    } else {
        unsigned i = 0;
        while (i + 1 < std::size(kBase) && kBase[i + 1] <= length) ++i;
        PutSymbol(w, 257 + i);
        w.Put(length - kBase[i], kExtra[i]);
    }
    w.PutCode(0, 5);  // distance 1
}

// `rows` rows of `rowBytes` zeros after the "up" filter byte, as one fixed-code block and an empty
// stored block.
void PutUnchangedRows(std::vector<uint8_t>& out, size_t rowBytes, int rows) {
    BitWriter w(out);
    w.Put(0, 1);  // not the last block
    w.Put(1, 2);  // fixed codes
    for (int r = 0; r < rows; ++r) {
        PutSymbol(w, 2);
        PutSymbol(w, 0);
        size_t left = rowBytes - 1;
        for (; left >= 258; left -= 258) PutRepeat(w, 258);
        if (left >= 3) PutRepeat(w, unsigned(left));
        else
            for (; left > 0; --left) PutSymbol(w, 0);
    }
    PutSymbol(w, 256);  // end of block
    w.Put(0, 1);
    w.Put(0, 2);  // stored
    w.Align();
    out.insert(out.end(), {0x00, 0x00, 0xFF, 0xFF});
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
    bool ok = true, fed = false;
    int pendingUnchanged = 0;
    auto drain = [&](int flush) {
        do {
            z.next_out = out.data();
            z.avail_out = uInt(out.size());
            if (deflate(&z, flush) == Z_STREAM_ERROR) return false;
            band.deflated.insert(band.deflated.end(), out.data(), out.data() + (out.size() - z.avail_out));
        } while (z.avail_out == 0);
        return true;
    };
    // zlib's piece so far ends on a byte boundary, the unchanged rows follow, and zlib starts afresh
    // (nothing after may point back past them).
    auto putUnchanged = [&] {
        if (pendingUnchanged == 0) return true;
        z.next_in = nullptr;
        z.avail_in = 0;
        if (fed && !drain(Z_SYNC_FLUSH)) return false;
        PutUnchangedRows(band.deflated, rowBytes, pendingUnchanged);
        pendingUnchanged = 0;
        fed = false;
        return deflateReset(&z) == Z_OK;
    };
    for (int y = band.first; y < band.last && ok; ++y) {
        band.filteredBytes += line.size();
        if (y > 0 && std::memcmp(source(y), source(y - 1), picture.sourceBytes) == 0) {
            band.adler = adler32_combine(band.adler, unchangedAdler, z_off_t(unchanged.size()));
            ++pendingUnchanged;  // `previous` stays what it is
            continue;
        }
        ok = putUnchanged();
        picture.convert(source(y), current.data());
        line[0] = y ? 2 : 0;  // "up"; the picture's first row stays as it is
        Subtract(current.data(), previous.data(), line.data() + 1, rowBytes);
        current.swap(previous);
        band.adler = adler32_z(band.adler, line.data(), line.size());
        z.next_in = line.data();
        z.avail_in = uInt(line.size());
        ok = ok && drain(Z_NO_FLUSH);
        fed = true;
    }
    ok = ok && putUnchanged();
    z.next_in = nullptr;
    z.avail_in = 0;
    band.ok = ok && drain(finish ? Z_FINISH : Z_SYNC_FLUSH);
    deflateEnd(&z);
}

void PutBig32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

// One PNG chunk: length, type, data, and the CRC of type and data.
void PutChunk(std::vector<uint8_t>& file, const char* type, const uint8_t* data, size_t size) {
    PutBig32(file, uint32_t(size));
    file.insert(file.end(), type, type + 4);
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(type), 4);
    if (size) {
        crc = crc32_z(crc, data, size);
        file.insert(file.end(), data, data + size);
    }
    PutBig32(file, uint32_t(crc));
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

std::vector<uint8_t> PngFile(const RowPicture& picture, int width, unsigned threads) {
    if (width < 1 || (picture.rowBytes != size_t(width) * 3 && picture.rowBytes != size_t(width) * 4)) return {};
    const bool opaque = picture.rowBytes == size_t(width) * 3;
    const std::vector<uint8_t> stream = DeflateRowsUp(picture, threads);
    if (stream.empty()) return {};
    std::vector<uint8_t> file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    file.reserve(stream.size() + 64);
    std::vector<uint8_t> header;
    PutBig32(header, uint32_t(width));
    PutBig32(header, uint32_t(picture.height));
    // 8 bits a channel; R, G, B or R, G, B, A; deflate, adaptive filters, no interlace
    header.insert(header.end(), {8, uint8_t(opaque ? 2 : 6), 0, 0, 0});
    PutChunk(file, "IHDR", header.data(), header.size());
    PutChunk(file, "IDAT", stream.data(), stream.size());
    PutChunk(file, "IEND", nullptr, 0);
    return file;
}

}  // namespace osui
