#pragma once
// Packing a folder tree with a chosen number of deflate threads, and the extraction's memory budget;
// KxZipCompress and KxZipExtract use the defaults.
#include <cstdint>

#include "oscore/Export.h"

namespace groundwork::zip {

struct PackOptions {
    // 1 deflates each entry on the calling thread while it is written. More deflate the files ahead of
    // the writer on that many threads; the archive is the same byte for byte.
    unsigned threads = 1;
    // The most file bytes deflated ahead of the writer; larger files are deflated while written.
    uint64_t windowBytes = 64ull << 20;
};

// Threads up to the machine's cores (at most 8).
PackOptions DefaultPackOptions();

// The most decoded bytes the extraction holds in memory between checking an archive and writing it
// (entries past it are inflated twice); answers the budget it replaces.
WB_EXPORT uint64_t SetExtractHoldBudget(uint64_t bytes);

// KxZipCompress with the given options.
WB_EXPORT int PackFolder(const wchar_t* folder, const wchar_t* zipPath, bool utf8Names,
                         const PackOptions& options);

}  // namespace groundwork::zip
