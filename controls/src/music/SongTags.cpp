// ID3 tags. Version 2 frames are walked inside the tag's own size and the file's; a frame that claims
// more bytes than are left ends the walk, and a frame of size 0 is passed over. Frame sizes are
// sync-safe in version 2.4 and plain big-endian before it. Text encodings: 0 code page 936, 1 UTF-16
// with its byte-order mark, 2 UTF-16 big-endian, 3 UTF-8.
#include "widgetry/SongTags.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <vector>

#include "oscore/Text.h"

namespace widgetry {
namespace {

// A version 1 tag fills the last 128 bytes of the file.
constexpr long kId3v1Size = 128;
constexpr size_t kHeaderSize = 10;

std::wstring Bounded(std::wstring text) {
    // The text ends at the first null, then loses a leading mark, and only then is cut, so the
    // mark does not count towards kMaxTagText.
    const size_t end = text.find(L'\0');
    if (end != std::wstring::npos) text.resize(end);
    if (!text.empty() && text.front() == 0xFEFF) text.erase(0, 1);  // a byte-order mark left in the text
    if (text.size() > kMaxTagText) text.resize(kMaxTagText);
    return text;
}

std::wstring FromFixedCp936(const uint8_t* bytes, size_t size) {
    // A field filled to its last byte has no null; find then returns the end and the whole field
    // is used.
    const size_t n = static_cast<size_t>(std::find(bytes, bytes + size, 0) - bytes);
    return Bounded(os::FromCp936(std::string_view(reinterpret_cast<const char*>(bytes), n)));
}

std::wstring FromUtf16(const uint8_t* bytes, size_t size, bool bigEndian) {
    std::u16string units;
    // An odd last byte is dropped. The bytes 41 00 give 0x0041, "A", in little-endian order.
    for (size_t i = 0; i + 1 < size; i += 2) {
        const char16_t unit = bigEndian ? static_cast<char16_t>(bytes[i] << 8 | bytes[i + 1])
                                        : static_cast<char16_t>(bytes[i + 1] << 8 | bytes[i]);
        if (unit == 0) break;
        units += unit;
    }
    return Bounded(os::FromUtf16(units));
}

// The text of a text frame's content (its first byte names the encoding); false for an unknown one.
bool FrameText(const std::vector<uint8_t>& content, std::wstring& text) {
    // The encoding byte must exist before the sizes below are worked out, since size() - 1 would
    // wrap for an empty frame.
    if (content.empty()) return false;
    const uint8_t* body = content.data() + 1;
    const size_t size = content.size() - 1;
    switch (content[0]) {
        case 0: text = FromFixedCp936(body, size); return true;
        case 1: {
            const bool bigEndian = size >= 2 && body[0] == 0xFE && body[1] == 0xFF;
            const bool marked = size >= 2 && ((body[0] == 0xFF && body[1] == 0xFE) || bigEndian);
            // Text without a mark is read as little-endian from its first byte; with one, the two
            // mark bytes are skipped.
            text = marked ? FromUtf16(body + 2, size - 2, bigEndian) : FromUtf16(body, size, false);
            return true;
        }
        case 2: text = FromUtf16(body, size, true); return true;
        case 3: {
            const size_t n = static_cast<size_t>(std::find(body, body + size, 0) - body);
            text = Bounded(os::FromUtf8(std::string_view(reinterpret_cast<const char*>(body), n)));
            return true;
        }
        default: return false;
    }
}

// Seven bits count in each byte: 00 00 02 01 gives 2 * 128 + 1 = 257, where BigEndian gives 513.
uint32_t SyncSafe(const uint8_t* b) {
    return static_cast<uint32_t>((b[0] & 0x7F) << 21 | (b[1] & 0x7F) << 14 | (b[2] & 0x7F) << 7 | (b[3] & 0x7F));
}

uint32_t BigEndian(const uint8_t* b) {
    return static_cast<uint32_t>(b[0]) << 24 | static_cast<uint32_t>(b[1]) << 16 | static_cast<uint32_t>(b[2]) << 8 | b[3];
}

long FileSize(std::FILE* file) {
    // Leaves the file position at the end, which does no harm as ReadAt seeks from the start each
    // time.
    if (std::fseek(file, 0, SEEK_END) != 0) return -1;
    return std::ftell(file);
}

bool ReadAt(std::FILE* file, long offset, uint8_t* out, size_t size) {
    // A short read counts as a failure, so callers never use a partly filled buffer.
    return std::fseek(file, offset, SEEK_SET) == 0 && std::fread(out, 1, size, file) == size;
}

}  // namespace

bool ReadId3v1(std::FILE* file, SongTags& tags) {
    uint8_t tag[kId3v1Size];
    const long size = FileSize(file);
    // The size test comes first; a shorter file would give a negative offset.
    if (size < kId3v1Size || !ReadAt(file, size - kId3v1Size, tag, sizeof(tag))) return false;
    if (std::toupper(tag[0]) != 'T' || std::toupper(tag[1]) != 'A' || std::toupper(tag[2]) != 'G') return false;
    // A tag with nothing after its three letters counts as absent, so ReadSongTags goes on to
    // version 2.
    if (std::all_of(tag + 3, tag + kId3v1Size, [](uint8_t b) { return b == 0; })) return false;
    // Title in bytes 3 to 32, artist in bytes 33 to 62.
    tags.title = FromFixedCp936(tag + 3, 30);
    tags.artist = FromFixedCp936(tag + 33, 30);
    return true;
}

bool ReadId3v2(std::FILE* file, SongTags& tags) {
    uint8_t header[kHeaderSize];
    const long fileSize = FileSize(file);
    if (fileSize < static_cast<long>(kHeaderSize) || !ReadAt(file, 0, header, sizeof(header))) return false;
    if (header[0] != 'I' || header[1] != 'D' || header[2] != '3') return false;
    const bool syncSafeFrames = header[3] >= 4;
    // The stored size leaves out the ten header bytes, hence the addition. The file size limits a
    // tag that claims to be longer.
    const long end = std::min<long>(fileSize, static_cast<long>(kHeaderSize + SyncSafe(header + 6)));
    bool haveTitle = false, haveArtist = false;
    for (long offset = kHeaderSize; offset + static_cast<long>(kHeaderSize) <= end;) {
        uint8_t frame[kHeaderSize];
        if (!ReadAt(file, offset, frame, sizeof(frame)) || frame[0] == 0) break;  // padding
        const uint32_t size = syncSafeFrames ? SyncSafe(frame + 4) : BigEndian(frame + 4);
        const long contentAt = offset + static_cast<long>(kHeaderSize);
        // The loop condition keeps contentAt at or below end, so the difference is not negative.
        // Comparing unsigned also refuses a size too big for a signed value.
        if (size > static_cast<uint32_t>(end - contentAt)) break;  // claims more than the tag holds
        const std::string id(reinterpret_cast<const char*>(frame), 4);
        const bool title = id == "TIT2", artist = id == "TPE1";
        // Once both texts are found, the first other frame ends the walk.
        if (!title && !artist && haveTitle && haveArtist) break;
        if ((title || artist) && size > 0) {
            std::vector<uint8_t> content(size);
            std::wstring text;
            if (ReadAt(file, contentAt, content.data(), size) && FrameText(content, text)) {
                (title ? tags.title : tags.artist) = text;
                (title ? haveTitle : haveArtist) = true;
            }
        }
        // Even a frame of size 0 moves the offset on by its ten-byte header, so the loop ends.
        offset = contentAt + static_cast<long>(size);
    }
    // True means the header was recognised, even if neither text was found.
    return true;
}

SongTags ReadSongTags(const std::wstring& path) {
    SongTags tags;
    std::FILE* file = std::fopen(os::ToUtf8(path).c_str(), "rb");
    if (!file) return tags;
    // Version 1 wins when it is present; version 2 is read only when it is not. A file that cannot
    // be opened gives empty texts.
    if (!ReadId3v1(file, tags)) ReadId3v2(file, tags);
    std::fclose(file);
    return tags;
}

}  // namespace widgetry
