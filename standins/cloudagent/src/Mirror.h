#pragma once
// Listings and the local mirror of the server's folders under the download root.
#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Https.h"

namespace cloudagent {

struct ListEntry {
    std::string name;  // UTF-8
    bool folder = false;
    bool thumb = false;  // the server has a thumbnail for it
};

struct ListAnswer {
    bool transportOk = false;
    std::string error;
    short result = -1;
    std::vector<ListEntry> entries;
    std::vector<std::wstring> names;
};

inline constexpr size_t kMaxListingBytes = 4 << 20;
inline constexpr size_t kMaxListingEntries = 20000;

// A name the server may hand us: no separator, no "." or "..", no control character, at most 255 bytes.
bool IsSafeName(const std::string& name);
// True when `path` lies inside `root` (both made absolute and normalised; symbolic links resolved as far
// as they exist).
bool InsideRoot(const std::filesystem::path& root, const std::filesystem::path& path);

ListAnswer FetchListing(const Endpoint& endpoint, const std::string& remote, const std::atomic<bool>& cancel);
// Folders are created and files get empty placeholders in `folder`, which must lie in `root`; what
// exists stays as it is. False when the folder lies outside the root.
bool MakeMirror(const std::wstring& root, const std::wstring& folder, const ListAnswer& listed);
// Fetches the missing thumbnails of the listed files as "<name without extension>.thb" beside them;
// `fetched` is called with each entry name whose thumbnail arrived.
void FetchThumbnails(const Endpoint& endpoint, const std::string& remote, const std::wstring& folder,
                     const ListAnswer& listed, const std::atomic<bool>& cancel,
                     const std::function<void(const std::wstring& name)>& fetched);

inline constexpr size_t kMaxThumbnailBytes = 1 << 20;

}  // namespace cloudagent
