#pragma once
// The picture pack: a data file of pictures addressed by numeric id and type name ("PNG", "BITMAP",
// "BMP"), made by the build from the SVG sources. It is read as data only; nothing in it runs.
//
// Layout (little-endian): "WBPICPK1", uint32 count, then count entries of 24 bytes (uint32 id,
// char type[12] zero-padded, uint32 offset, uint32 size), then the pictures' bytes (PNG files).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "oscore/Export.h"

namespace artbank {

inline constexpr std::string_view kPackMagic = "WBPICPK1";
inline constexpr size_t kPackTypeLength = 12;
inline constexpr size_t kPackEntrySize = 24;
inline constexpr uint64_t kPackMaxBytes = 256u << 20;

struct PackPicture {
    uint32_t id;
    std::string type;   // at most 11 ASCII characters
    std::string bytes;  // the picture file
};

class WB_EXPORT PicturePack {
public:
    // Null when the file cannot be read or is not a well-formed pack (every entry must lie inside it).
    static std::unique_ptr<PicturePack> Open(const std::string& path);
    static std::unique_ptr<PicturePack> FromBytes(std::string bytes);
    // The pack file of these pictures.
    static std::string Build(const std::vector<PackPicture>& pictures);

    // The picture's bytes; type names compare without letter case; the first of two equal entries wins.
    std::optional<std::string_view> Find(uint32_t id, std::string_view type) const;
    struct Entry {
        uint32_t id;
        std::string type;
        uint32_t offset;
        uint32_t size;
    };
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    std::string bytes_;
    std::vector<Entry> entries_;
};

}  // namespace artbank
