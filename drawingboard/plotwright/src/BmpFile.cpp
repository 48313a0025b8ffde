// 24-bit BMP files and DIB conversion to 24-bit rows.
#include "plotwright/BmpFile.h"

#include <oscore/Files.h>

#include <array>
#include <cstring>

namespace {

// Appends the low byte first whatever the host's byte order, as BMP header fields require: 0x0102
// becomes the bytes 02 01.
void put16(std::string& out, uint16_t v) {
    out.push_back(char(v & 0xFF));
    out.push_back(char(v >> 8));
}

void put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}

// Builds the value byte by byte, so p needs no alignment. Each byte is widened to uint32_t before
// its shift; otherwise a top byte of 0x80 or more would be shifted into the sign bit of an int.
uint32_t get32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t get16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}

constexpr uint32_t kInfoHeaderSize = 40;

// What dibTo24 takes from the information header.
struct DibHeader {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    size_t colours = 0;
    size_t sourceRowBytes = 0;
};

// The header's fields when the conversion takes them, else the reason it refuses.
const char* readHeader(const uint8_t* dib, size_t size, DibHeader& h) {
    // The size test comes first, because every header read below relies on 40 bytes being there.
    // Longer and shorter header kinds are refused.
    if (size < kInfoHeaderSize || get32(dib) != kInfoHeaderSize) return "Unsupported bitmap header";
    const int32_t width = int32_t(get32(dib + 4));
    const int32_t height = int32_t(get32(dib + 8));
    const int bpp = get16(dib + 14);
    // Compression 0 means plain pixels, so bit-field masks are refused too and directRow can
    // assume one fixed layout for each depth.
    if (get32(dib + 16) != 0) return "Unsupported compression";
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return "Unsupported depth";
    // A negative height marks a top-down bitmap and is refused here, so accepted rows run from the
    // bottom up.
    if (width <= 0 || height <= 0 || width > CBmpFile::kMaxSide || height > CBmpFile::kMaxSide)
        return "Unsupported size";
    h.width = width;
    h.height = height;
    h.bitsPerPixel = bpp;
    // Only indexed depths have a colour table. A stored count of 0 means the full table, so at 4
    // bits 0 gives 16 entries, 5 gives 5, and 17 is refused.
    if (bpp <= 8) {
        const uint32_t used = get32(dib + 32);
        const uint32_t full = 1u << bpp;
        if (used > full) return "Too many colours";
        h.colours = used ? used : full;
    }
    // Rows are padded to whole 32-bit units. A 1-bit row 33 pixels wide gives (33 + 31) / 32 * 4 =
    // 8 bytes.
    h.sourceRowBytes = (size_t(bpp) * size_t(width) + 31) / 32 * 4;
    // Header, table and all rows must fit in size; the unchecked reads in dibTo24 depend on this.
    // An 8-bit 2 x 2 bitmap with a full table needs 40 + 1024 + 4 * 2 = 1072 bytes.
    const size_t need = kInfoHeaderSize + h.colours * 4 + h.sourceRowBytes * size_t(height);
    if (need > size) return "Bitmap data too short";
    return nullptr;
}

// Blue, green, red of each index; indices past the table are black.
using Palette = std::array<std::array<uint8_t, 3>, 256>;

// Table entries take four bytes each and the fourth is dropped. The zero-initialised palette
// supplies the black for indices the table leaves out.
Palette paletteOf(const uint8_t* table, size_t colours) {
    Palette palette{};
    for (size_t i = 0; i < colours && i < palette.size(); ++i)
        palette[i] = {table[i * 4], table[i * 4 + 1], table[i * 4 + 2]};
    return palette;
}

// Pixel j of an indexed row is the bits field at bit position j * bpp, most significant bits first.
void indexedRow(const uint8_t* src, uint8_t* dst, int width, int bpp, const Palette& palette) {
    if (bpp == 8) {
        for (int j = 0; j < width; ++j, dst += 3) std::memcpy(dst, palette[src[j]].data(), 3);
        return;
    }
    const int perByte = 8 / bpp, mask = (1 << bpp) - 1;
    for (int j = 0; j < width; ++j, dst += 3) {
        // At 4 bits, pixel 0 shifts by 4 and pixel 1 by 0. At 1 bit, pixel 9 comes from byte 1
        // with shift 8 - (1 + 1) = 6.
        const int shift = 8 - bpp * (j % perByte + 1);
        std::memcpy(dst, palette[(src[j / perByte] >> shift) & mask].data(), 3);
    }
}

void directRow(const uint8_t* src, uint8_t* dst, int width, int bpp) {
    for (int j = 0; j < width; ++j, dst += 3) {
        if (bpp == 32) {
            std::memcpy(dst, src + size_t(j) * 4, 3);
        } else {
            // 16-bit pixels are read as five bits per channel with blue lowest, and the top bit is
            // ignored. Shifting by 3 fills the low bits with zeros, so a full channel of 31
            // becomes 248, not 255.
            const uint16_t v = get16(src + size_t(j) * 2);
            dst[0] = uint8_t((v & 0x1F) << 3);
            dst[1] = uint8_t(((v >> 5) & 0x1F) << 3);
            dst[2] = uint8_t(((v >> 10) & 0x1F) << 3);
        }
    }
}

}  // namespace

// bits must hold rowBytes(width) * height bytes, already padded and in file order, since they are
// appended unchanged. The 54 is the 14-byte file header plus the 40-byte information header.
std::string CBmpFile::bmpBytes(const uint8_t* bits, int width, int height) {
    const uint32_t imageSize = uint32_t(rowBytes(width)) * uint32_t(height);
    std::string out;
    out.reserve(54 + imageSize);
    out += "BM";
    put32(out, imageSize + 54);
    put16(out, 0);
    put16(out, 0);
    put32(out, 54);
    put32(out, kInfoHeaderSize);
    put32(out, uint32_t(width));
    // The positive height tells readers that the first row in bits is the bottom one.
    put32(out, uint32_t(height));
    put16(out, 1);
    put16(out, 24);
    for (int i = 0; i < 6; ++i) put32(out, 0);  // compression, image size, resolutions, colours
    out.append(reinterpret_cast<const char*>(bits), imageSize);
    return out;
}

// On failure the reason is left in status; success does not touch status, so test the returned
// value rather than the text.
bool CBmpFile::writeBmp(const std::string& path, const uint8_t* bits, int width, int height) {
    if (!bits || width <= 0 || height <= 0) {
        status = "Write image data failed!";
        return false;
    }
    if (!os::WriteFileAtomic(path, bmpBytes(bits, width, height))) {
        status = "Can't open file for writing";
        return false;
    }
    return true;
}

// An empty result means refusal, with the reason in status and the four output arguments left as
// they were. Otherwise the rows come back in source order as blue, green, red.
std::vector<uint8_t> CBmpFile::dibTo24(const void* dib, size_t size, int& width, int& height, int& bitsPerPixel,
                                       int& outRowBytes) {
    const auto* bytes = static_cast<const uint8_t*>(dib);
    DibHeader h;
    if (!bytes) {
        status = "No bitmap";
        return {};
    }
    if (const char* refusal = readHeader(bytes, size, h)) {
        status = refusal;
        return {};
    }
    width = h.width;
    height = h.height;
    bitsPerPixel = h.bitsPerPixel;
    outRowBytes = rowBytes(h.width);
    const uint8_t* table = bytes + kInfoHeaderSize;
    const uint8_t* pixels = table + h.colours * 4;
    // The vector starts zeroed, so bytes the row converters don't write, such as row padding, stay
    // 0.
    std::vector<uint8_t> out(size_t(outRowBytes) * size_t(h.height));
    // 24-bit pixels already have the output's channel order, so all rows are copied in one block.
    if (h.bitsPerPixel == 24) {
        std::memcpy(out.data(), pixels, out.size());
        return out;
    }
    const Palette palette = h.bitsPerPixel <= 8 ? paletteOf(table, h.colours) : Palette{};
    for (int r = 0; r < h.height; ++r) {
        const uint8_t* src = pixels + size_t(r) * h.sourceRowBytes;
        uint8_t* dst = out.data() + size_t(r) * size_t(outRowBytes);
        if (h.bitsPerPixel <= 8) indexedRow(src, dst, h.width, h.bitsPerPixel, palette);
        else directRow(src, dst, h.width, h.bitsPerPixel);
    }
    return out;
}
