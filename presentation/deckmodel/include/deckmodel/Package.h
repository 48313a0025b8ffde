#pragma once
// An Open Packaging Conventions package (a zip of XML parts) read in memory, within limits on entry
// count, sizes and compression ratio. A part is named without a leading "/" ("ppt/slides/slide1.xml").
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace deck {

struct PackageLimits {
    size_t maxEntries = 4096;
    uint64_t maxPartBytes = 64ull << 20;   // one part, uncompressed
    uint64_t maxTotalBytes = 512ull << 20;  // every part together, as declared
    uint64_t maxRatio = 200;               // uncompressed / compressed, for parts above 1 MiB
};

// One relationship of a part: its id, type (the last segment of the type URI) and the part it names.
// Targets outside the package (external links, or paths that leave it) have an empty part name.
struct Relationship {
    std::string id;
    std::string type;
    std::string part;
};

class Package {
public:
    // False when the bytes are no zip or pass a limit.
    bool Open(std::vector<uint8_t> bytes, const PackageLimits& limits = {});
    bool Has(const std::string& part) const { return entries_.count(part) != 0; }
    // The part's bytes; nothing when it is missing, damaged or larger than the limit.
    std::optional<std::string> Read(const std::string& part) const;
    // The relationships of a part ("ppt/slides/slide1.xml" -> "ppt/slides/_rels/slide1.xml.rels").
    std::vector<Relationship> Relationships(const std::string& part) const;

private:
    struct Entry {
        uint64_t compressed = 0;
        uint64_t size = 0;
    };
    std::vector<uint8_t> bytes_;
    std::map<std::string, Entry> entries_;
    PackageLimits limits_;
};

// "ppt/slides/slide1.xml" + "../media/image1.png" -> "ppt/media/image1.png"; empty when it leaves the
// package. A target beginning with "/" is taken from the package root.
std::string ResolvePartName(const std::string& sourcePart, const std::string& target);

}  // namespace deck
