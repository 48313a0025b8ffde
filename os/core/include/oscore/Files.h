#pragma once
// Files and folders. Paths are UTF-8 real paths ("/" separated); paths as documents and settings store
// them ("images\a.png") become real paths only through ResolveStoredPath.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "oscore/Export.h"

namespace os {

WB_EXPORT bool PathExists(const std::string& path);  // file, folder or anything else
WB_EXPORT bool IsFile(const std::string& path);      // a regular file (links followed)
WB_EXPORT bool IsDirectory(const std::string& path);

// Creates the folder and any missing parents; true when the folder exists afterwards.
WB_EXPORT bool CreateFolderTree(const std::string& path);

// Results are true only when the operation happened. `overwrite` false fails on an existing target.
WB_EXPORT bool CopyFileTo(const std::string& from, const std::string& to, bool overwrite);
WB_EXPORT bool MoveFileTo(const std::string& from, const std::string& to,
                          bool overwrite);             // across file systems too
WB_EXPORT bool DeleteFileAt(const std::string& path);  // a file or link, never a folder
WB_EXPORT bool RemoveFolderTree(const std::string& path,
                                bool removeSelf);  // contents, and the folder itself when asked

// A folder this user may make files in.
WB_EXPORT bool IsWritableFolder(const std::string& path);
// A folder on a file system of its own (a mounted volume): its parent lies on another one.
WB_EXPORT bool IsMountPoint(const std::string& path);

WB_EXPORT std::optional<uint64_t> FileSize(const std::string& path);
WB_EXPORT uint64_t FolderSize(const std::string& path);  // sum of the file sizes below it, recursively

struct FileTimes {
    int64_t modifiedMs = 0;  // milliseconds since 1970-01-01 UTC
    int64_t accessedMs = 0;
};
WB_EXPORT std::optional<FileTimes> GetFileTimes(const std::string& path);
WB_EXPORT bool SetFileModifiedTime(const std::string& path, int64_t modifiedMs);

struct FolderEntry {
    std::string name;  // no folder part
    bool isDirectory = false;
    uint64_t size = 0;
    int64_t modifiedMs = 0;
};
// The folder's entries sorted by name ("." and ".." left out); empty when it cannot be read.
WB_EXPORT std::vector<FolderEntry> ListFolder(const std::string& path);

// Whole-file read; nullopt when the file cannot be read.
WB_EXPORT std::optional<std::string> ReadFileBytes(const std::string& path);
// Replaces the file in one step (temporary file in the same folder, flushed, renamed over it): a crash
// leaves either the old or the new content, never half of it. An existing file keeps its permissions.
WB_EXPORT bool WriteFileAtomic(const std::string& path, std::string_view bytes);

// Files of this user only. A folder nobody else may open: made (0700) when missing; false when the path
// is anything else (a link, a file, another user's folder, one open to others).
WB_EXPORT bool EnsurePrivateFolder(const std::string& path);
// Whether this user owns the path (links followed) and nobody else may read, write or enter it.
WB_EXPORT bool IsOwnersOnly(const std::string& path);
// Whether the path itself (no link) is a regular file this user owns that nobody else may read or write.
WB_EXPORT bool IsOwnersOnlyFile(const std::string& path);
// Makes the file when it is missing and leaves it, its content kept, readable and writable by this user
// only (0600), never through a link; false when that cannot be done.
WB_EXPORT bool MakeOwnersOnlyFile(const std::string& path);
// Makes or replaces the file, readable and writable by this user only (0600), never through a link;
// false unless every byte was written and the file closed.
WB_EXPORT bool WritePrivateFile(const std::string& path, std::string_view bytes);
// A new file (0600, never an existing one) in `folder`, named `prefix`, six random characters and
// `suffix`, holding the bytes: its path, or "" (and no file) when it could not be made whole.
WB_EXPORT std::string WriteUniquePrivateFile(const std::string& folder, const std::string& prefix,
                                             const std::string& suffix, std::string_view bytes);

// Maps a stored relative path ("Images\A.png", "\" or "/" separated, any case) to a real path below
// `base`. Each component is matched case-insensitively against what exists (an existing entry wins);
// components that do not exist yet keep their stored spelling. Absolute paths, drive letters, ":"
// anywhere, ".." components and NUL characters are refused with an empty result.
WB_EXPORT std::string ResolveStoredPath(const std::string& base, std::wstring_view stored);
WB_EXPORT std::string ResolveStoredPath(const std::string& base, std::string_view storedUtf8);

}  // namespace os
