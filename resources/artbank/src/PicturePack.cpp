/*
 * Reads, checks and builds picture packs in memory. Open loads a file and hands its bytes to
 * FromBytes, which checks the header and every entry before it returns a pack, so Find can cut its
 * views without further range checks. Those views point into the pack's own bytes and live only as
 * long as it does. Build writes the same layout.
 */
#include "artbank/PicturePack.h"

#include <algorithm>
#include <cctype>

#include "oscore/Files.h"

namespace artbank {
namespace {

uint32_t ReadU32(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    // Starts at the highest byte, so 00 01 00 00 gives 256. Callers check that four bytes are
    // there from `at` on.
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

void AppendU32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

bool SameType(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
    });
}

}  // namespace

std::unique_ptr<PicturePack> PicturePack::Open(const std::string& path) {
    auto size = os::FileSize(path);
    if (!size || *size > kPackMaxBytes || !os::IsFile(path)) return nullptr;
    auto bytes = os::ReadFileBytes(path);
    return bytes ? FromBytes(std::move(*bytes)) : nullptr;
}

std::unique_ptr<PicturePack> PicturePack::FromBytes(std::string bytes) {
    const size_t header = kPackMagic.size() + 4;
    if (bytes.size() < header || bytes.size() > kPackMaxBytes ||
        std::string_view(bytes).substr(0, 8) != kPackMagic)
        return nullptr;
    const uint64_t count = ReadU32(bytes, kPackMagic.size());
    // Bounds the table by what the file can hold before any entry is read: 42 bytes leave 30 after
    // the header, room for 1 entry.
    if (count > (bytes.size() - header) / kPackEntrySize) return nullptr;
    auto pack = std::unique_ptr<PicturePack>(new PicturePack());
    for (uint64_t i = 0; i < count; ++i) {
        const size_t at = header + i * kPackEntrySize;
        std::string_view type(bytes.data() + at + 4, kPackTypeLength);
        size_t end = type.find('\0');
        if (end == std::string_view::npos || end == 0) return nullptr;  // must be terminated and named
        Entry entry{ReadU32(bytes, at), std::string(type.substr(0, end)), ReadU32(bytes, at + 16),
                    ReadU32(bytes, at + 20)};
        // Summed in 64 bits, since two large 32-bit values would wrap round and pass.
        if (uint64_t{entry.offset} + entry.size > bytes.size()) return nullptr;
        pack->entries_.push_back(std::move(entry));
    }
    pack->bytes_ = std::move(bytes);
    return pack;
}

std::string PicturePack::Build(const std::vector<PackPicture>& pictures) {
    std::string out(kPackMagic);
    AppendU32(out, static_cast<uint32_t>(pictures.size()));
    // The first picture starts right behind the table: with one entry at 8 + 4 + 24 = 36.
    uint32_t offset = static_cast<uint32_t>(out.size() + pictures.size() * kPackEntrySize);
    for (const PackPicture& p : pictures) {
        AppendU32(out, p.id);
        // Cut to 11 characters, so a zero remains for FromBytes to find.
        std::string type = p.type.substr(0, kPackTypeLength - 1);
        type.resize(kPackTypeLength, '\0');
        out += type;
        AppendU32(out, offset);
        AppendU32(out, static_cast<uint32_t>(p.bytes.size()));
        offset += static_cast<uint32_t>(p.bytes.size());
    }
    for (const PackPicture& p : pictures) out += p.bytes;
    return out;
}

std::optional<std::string_view> PicturePack::Find(uint32_t id, std::string_view type) const {
    for (const Entry& e : entries_)
        if (e.id == id && SameType(e.type, type)) return std::string_view(bytes_).substr(e.offset, e.size);
    return std::nullopt;
}

}  // namespace artbank
