#include "widgetry/SwfHeader.h"

#include <lzma.h>
#include <zlib.h>

#include <fstream>
#include <vector>

#include "oscore/Text.h"

namespace {

constexpr size_t kPlainStart = 8;    // signature, version, file length
constexpr size_t kBodyNeeded = 64;   // enough uncompressed bytes for the largest stage rectangle and counts
constexpr size_t kReadLimit = 4096;  // of the file, for the compressed forms

uint32_t Le32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// The first bytes of the zlib stream after the plain start.
std::vector<uint8_t> Inflate(std::span<const uint8_t> packed) {
    std::vector<uint8_t> out(kBodyNeeded);
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return {};
    stream.next_in = const_cast<Bytef*>(packed.data());
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = inflate(&stream, Z_SYNC_FLUSH);
    out.resize(out.size() - stream.avail_out);
    inflateEnd(&stream);
    return result == Z_OK || result == Z_STREAM_END ? out : std::vector<uint8_t>{};
}

// The header is in the first few dozen bytes of the movie: no match reaches further back than that, so a
// 4 KiB dictionary decodes them exactly, whatever dictionary the file asks for (movies ask for megabytes,
// a damaged one for 4 GB). The decoder's own tables (which grow with the literal context bits) must fit
// the memory limit; a file that asks for more is refused.
constexpr uint32_t kLzmaDictionary = 4096;
constexpr uint64_t kLzmaMemoryLimit = 1 << 20;

// ZWS: compressed length (4), LZMA properties (5: the coder byte, the dictionary size), then the raw
// stream; liblzma reads it as the "alone" format once the unknown uncompressed size (8 bytes of 0xFF) is
// put after the properties.
std::vector<uint8_t> Unlzma(std::span<const uint8_t> packed) {
    if (packed.size() < 9) return {};
    std::vector<uint8_t> alone(packed.begin() + 4, packed.begin() + 9);
    if (Le32(alone.data() + 1) > kLzmaDictionary) {
        for (int i = 0; i < 4; ++i) alone[size_t(1 + i)] = static_cast<uint8_t>(kLzmaDictionary >> (8 * i));
    }
    alone.insert(alone.end(), 8, 0xFF);
    alone.insert(alone.end(), packed.begin() + 9, packed.end());
    lzma_stream stream = LZMA_STREAM_INIT;
    if (lzma_alone_decoder(&stream, kLzmaMemoryLimit) != LZMA_OK) return {};
    std::vector<uint8_t> out(kBodyNeeded);
    stream.next_in = alone.data();
    stream.avail_in = alone.size();
    stream.next_out = out.data();
    stream.avail_out = out.size();
    const lzma_ret result = lzma_code(&stream, LZMA_RUN);
    out.resize(out.size() - stream.avail_out);
    lzma_end(&stream);
    return result == LZMA_OK || result == LZMA_STREAM_END || result == LZMA_BUF_ERROR
               ? out
               : std::vector<uint8_t>{};
}

// Reads bit fields most significant bit first, as the stage rectangle stores them.
class Bits {
public:
    explicit Bits(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    bool Read(int count, uint32_t& value) {
        value = 0;
        for (int i = 0; i < count; ++i) {
            if (position_ / 8 >= bytes_.size()) return false;
            value = (value << 1) | ((bytes_[position_ / 8] >> (7 - position_ % 8)) & 1);
            ++position_;
        }
        return true;
    }
    bool ReadSigned(int count, int32_t& value) {
        uint32_t raw = 0;
        if (!Read(count, raw)) return false;
        value = count > 0 && (raw >> (count - 1)) & 1 ? static_cast<int32_t>(raw | (~0u << count))
                                                      : static_cast<int32_t>(raw);
        return true;
    }
    size_t ByteEnd() const { return (position_ + 7) / 8; }

private:
    std::span<const uint8_t> bytes_;
    size_t position_ = 0;
};

bool ReadBody(std::span<const uint8_t> body, SwfHeader& header) {
    Bits bits(body);
    uint32_t size = 0;
    int32_t xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    if (!bits.Read(5, size) || !bits.ReadSigned(size, xMin) || !bits.ReadSigned(size, xMax) ||
        !bits.ReadSigned(size, yMin) || !bits.ReadSigned(size, yMax)) {
        return false;
    }
    const size_t at = bits.ByteEnd();
    if (body.size() < at + 4) return false;
    const int64_t width = (static_cast<int64_t>(xMax) - xMin) / 20;
    const int64_t height = (static_cast<int64_t>(yMax) - yMin) / 20;
    if (width <= 0 || height <= 0 || width > kSwfMaxStageSide || height > kSwfMaxStageSide) return false;
    if (header.fileLength < kPlainStart + at + 4) return false;
    header.stageWidth = static_cast<int>(width);
    header.stageHeight = static_cast<int>(height);
    header.frameRate = body[at + 1] + body[at] / 256.0;  // 8.8 fixed point, fraction first
    header.frameCount = body[at + 2] | (body[at + 3] << 8);
    return true;
}

}  // namespace

bool ReadSwfHeader(std::span<const uint8_t> bytes, SwfHeader& out) {
    if (bytes.size() < kPlainStart || bytes[1] != 'W' || bytes[2] != 'S') return false;
    SwfHeader header;
    header.compression = static_cast<char>(bytes[0]);
    header.version = bytes[3];
    header.fileLength = Le32(bytes.data() + 4);
    const auto rest = bytes.subspan(kPlainStart);
    std::vector<uint8_t> body;
    switch (header.compression) {
        case 'F':
            body.assign(rest.begin(), rest.begin() + std::min(rest.size(), kBodyNeeded));
            break;
        case 'C':
            body = Inflate(rest);
            break;
        case 'Z':
            body = Unlzma(rest);
            break;
        default:
            return false;
    }
    if (!ReadBody(body, header)) return false;
    out = header;
    return true;
}

bool ReadSwfHeaderFile(const std::wstring& path, SwfHeader& out) {
    std::ifstream file(os::ToUtf8(path), std::ios::binary);
    if (!file) return false;
    std::vector<uint8_t> bytes(kReadLimit);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(file.gcount()));
    return ReadSwfHeader(bytes, out);
}
