/*
 * Wraps POSIX calls and std::filesystem in file and folder operations on paths, which report
 * trouble through their return values. CopyFileTo and WriteFileAtomic build the new content under
 * a temporary name beside the target and rename it into place, and MoveFileTo falls back to copy
 * and delete when a rename would cross file systems. A second group creates and checks files
 * closed to group and others. ResolveStoredPath turns a stored path with either kind of slash into
 * one below a base folder, matching names on disk without regard to case.
 */
#include "oscore/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "oscore/Text.h"

namespace os {
namespace {

namespace fs = std::filesystem;

// tv_nsec counts forward from tv_sec even before 1970, so -1 s with 500000000 ns gives -500.
int64_t ToUnixMs(const struct timespec& t) {
    return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// write may take just part of the bytes, so the view shrinks by what was taken. An empty view
// succeeds without a call.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// rename(2), refusing to replace an existing target when `overwrite` is false (no check-then-act race).
bool RenameTo(const std::string& from, const std::string& to, bool overwrite) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), overwrite ? 0 : RENAME_NOREPLACE) == 0)
        return true;
    // Other errors go back with errno untouched, because MoveFileTo looks for EXDEV there.
    if (overwrite || errno != EINVAL) return false;
    // A file system without RENAME_NOREPLACE: the check and the rename are two steps there.
    struct stat st {};
    if (lstat(to.c_str(), &st) == 0) {
        // Leaves the same errno that RENAME_NOREPLACE would give, so both ways look alike to the
        // caller.
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

// Staying in the target's folder keeps the later rename within one file system. The process ID
// separates processes and the counter separates calls within one, as in "a.txt.tmp-1234-0".
std::string TempNameBeside(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    return path + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(counter.fetch_add(1));
}

}  // namespace

// lstat looks at the link itself, so a link whose target is gone still counts as existing. IsFile
// and IsDirectory follow links instead.
bool PathExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && lstat(path.c_str(), &st) == 0;
}

bool IsFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool IsDirectory(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool CreateFolderTree(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    fs::create_directories(path, ec);
    // create_directories returns false for a folder that was already there, so the answer comes
    // from looking at the result.
    return fs::is_directory(path, ec);
}

bool CopyFileTo(const std::string& from, const std::string& to, bool overwrite) {
    if (!IsFile(from)) return false;
    // Spares a useless copy. The rename below still makes the final decision, as the target may
    // appear in the meantime.
    if (!overwrite && PathExists(to)) return false;
    // Copy to a temporary name and rename, so a failed copy never leaves a truncated target.
    const std::string temp = TempNameBeside(to);
    std::error_code ec;
    if (!fs::copy_file(from, temp, fs::copy_options::overwrite_existing, ec)) {
        fs::remove(temp, ec);
        return false;
    }
    // A copy keeps the source's modification time, as the platform's file copy does: callers compare
    // size and time to recognise a file they copied before.
    const auto modified = fs::last_write_time(from, ec);
    // Set before the rename, so the target shows up with its final time. Failing to carry the time
    // over does not fail the copy.
    if (!ec) fs::last_write_time(temp, modified, ec);
    if (!RenameTo(temp, to, overwrite)) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

bool MoveFileTo(const std::string& from, const std::string& to, bool overwrite) {
    if (!PathExists(from) || from == to) return false;
    if (!overwrite && PathExists(to)) return false;
    if (IsDirectory(to) && !IsDirectory(from)) return false;
    if (RenameTo(from, to, overwrite)) return true;
    // errno must still be the one from RenameTo, so no call may come between. Folders are not
    // moved across file systems.
    if (errno != EXDEV || !IsFile(from)) return false;
    // The source goes only after the copy is in place. If deleting it fails, both files exist and
    // the result is false.
    return CopyFileTo(from, to, overwrite) && DeleteFileAt(from);
}

// Removes a link itself, not its target, and refuses folders.
bool DeleteFileAt(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    return ::unlink(path.c_str()) == 0;
}

// Empties a folder and, with removeSelf, deletes it too. An entry that cannot be removed makes the
// result false, but the remaining ones are still tried. A link to a folder is refused, since lstat
// does not follow it.
bool RemoveFolderTree(const std::string& path, bool removeSelf) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    std::error_code ec;
    bool ok = true;
    // remove_all does not follow links, so a link inside the tree never takes its target with it.
    for (const auto& entry : fs::directory_iterator(path, ec)) {
        if (fs::remove_all(entry.path(), ec) == static_cast<std::uintmax_t>(-1) || ec) ok = false;
    }
    // Catches a folder that could not be opened: the loop then has no rounds and ec still holds
    // the error.
    if (ec) ok = false;
    if (removeSelf && ::rmdir(path.c_str()) != 0) ok = false;
    return ok;
}

bool IsWritableFolder(const std::string& path) {
    return IsDirectory(path) && access(path.c_str(), W_OK) == 0;
}

// A folder is a mount point when its device number differs from that of the folder above. The root
// gives false, because its parent path is the root again.
bool IsMountPoint(const std::string& path) {
    struct stat here {}, parent {};
    if (stat(path.c_str(), &here) != 0 || !S_ISDIR(here.st_mode)) return false;
    fs::path folder = fs::path(path).lexically_normal();
    if (folder.filename().empty()) folder = folder.parent_path();  // "/media/usb/" names "/media/usb"
    const std::string above = folder.parent_path().string();
    return stat(above.c_str(), &parent) == 0 && here.st_dev != parent.st_dev;
}

// nullopt keeps a missing path or a folder apart from an empty file, which gives 0.
std::optional<uint64_t> FileSize(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return static_cast<uint64_t>(st.st_size);
}

// Adds up what can be read: a file without a readable size is skipped, and an error in the walk
// ends it with the total so far. Links to folders are not entered.
uint64_t FolderSize(const std::string& path) {
    uint64_t total = 0;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code sizeEc;
        if (it->is_regular_file(sizeEc)) {
            const auto size = it->file_size(sizeEc);
            if (!sizeEc) total += size;
        }
    }
    return total;
}

std::optional<FileTimes> GetFileTimes(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return std::nullopt;
    return FileTimes{ToUnixMs(st.st_mtim), ToUnixMs(st.st_atim)};
}

bool SetFileModifiedTime(const std::string& path, int64_t modifiedMs) {
    struct timespec times[2];
    times[0].tv_sec = 0;
    // UTIME_OMIT leaves the access time as it is.
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = static_cast<time_t>(modifiedMs / 1000);
    // The rest below a second becomes nanoseconds: 1500 ms gives 1 s and 500000000 ns.
    times[1].tv_nsec = static_cast<long>((modifiedMs % 1000) * 1000000);
    return utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

// A folder that cannot be opened gives an empty list, the same as an empty folder.
std::vector<FolderEntry> ListFolder(const std::string& path) {
    std::vector<FolderEntry> entries;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(path, ec)) {
        FolderEntry e;
        e.name = entry.path().filename().string();
        std::error_code entryEc;
        // Follows links, so a link to a folder is listed as a folder.
        e.isDirectory = entry.is_directory(entryEc);
        if (!e.isDirectory) {
            const auto size = entry.file_size(entryEc);
            e.size = entryEc ? 0 : static_cast<uint64_t>(size);
        }
        struct stat st {};
        if (stat(entry.path().c_str(), &st) == 0) e.modifiedMs = ToUnixMs(st.st_mtim);
        entries.push_back(std::move(e));
    }
    // The system returns entries in no fixed order. Names are compared by character code, so "B"
    // comes before "a".
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return entries;
}

// Reads until the end instead of asking for the size first, which also suits files that report
// size 0, as many under /proc do. An error midway gives nullopt, never a partial content.
std::optional<std::string> ReadFileBytes(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string bytes;
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.append(chunk, static_cast<size_t>(n));
    }
    ::close(fd);
    return bytes;
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes) {
    if (path.empty()) return false;
    const std::string temp = TempNameBeside(path);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    struct stat st {};
    // The rename puts a new file in place of the old one, so the old permission bits are copied
    // over first or they would be lost.
    if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) fchmod(fd, st.st_mode & 07777);
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // close stands first so that it runs on every path. The rename is reached only when writing,
    // syncing and closing all succeeded.
    if (::close(fd) != 0 || !written || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

// ---- files of this user only ----

namespace {
// 077 covers the bits of group and others: 0600 and 0700 pass, while 0640 fails because 0640 & 077
// is 040.
bool OwnersOnly(const struct stat& st) {
    return st.st_uid == geteuid() && (st.st_mode & 077) == 0;
}
}  // namespace

bool EnsurePrivateFolder(const std::string& path) {
    if (path.empty()) return false;
    struct stat st {};
    // Creates the last component only. The second lstat fills st for the new folder; one that
    // already exists is checked but not changed, and a link is refused.
    if (lstat(path.c_str(), &st) != 0 && (::mkdir(path.c_str(), 0700) != 0 || lstat(path.c_str(), &st) != 0))
        return false;
    return S_ISDIR(st.st_mode) && OwnersOnly(st);
}

// Follows links and accepts folders too, whereas IsOwnersOnlyFile looks at the entry itself and
// wants a regular file.
bool IsOwnersOnly(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && OwnersOnly(st);
}

bool IsOwnersOnlyFile(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && OwnersOnly(st);
}

bool MakeOwnersOnlyFile(const std::string& path) {
    // Without O_TRUNC the content of an existing file stays. O_NOFOLLOW makes the open fail when
    // the last component is a link.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // The mode given to open counts only for a new file, so an existing one is narrowed here.
    const bool closedToOthers = ::fchmod(fd, 0600) == 0;
    return ::close(fd) == 0 && closedToOthers;
}

bool WritePrivateFile(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool written = WriteAll(fd, bytes);
    // close comes first in the expression, so the descriptor is released even after a failed
    // write.
    return ::close(fd) == 0 && written;
}

std::string WriteUniquePrivateFile(const std::string& folder, const std::string& prefix, const std::string& suffix,
                                   std::string_view bytes) {
    if (folder.empty()) return {};
    // mkostemps replaces the six X in place, so name holds the real path afterwards. It needs the
    // suffix length to find them: 4 for ".txt".
    std::string name = folder + "/" + prefix + "XXXXXX" + suffix;
    const int fd = ::mkostemps(name.data(), static_cast<int>(suffix.size()), O_CLOEXEC);  // 0600, new
    if (fd < 0) return {};
    const bool written = WriteAll(fd, bytes);
    if (::close(fd) != 0 || !written) {
        ::unlink(name.c_str());
        return {};
    }
    return name;
}

// ---- stored paths ----

namespace {

// Splits a stored path into its components; false when the path may leave the base folder.
bool SplitStored(std::wstring_view stored, std::vector<std::wstring>& parts) {
    if (stored.empty() || stored.front() == L'\\' || stored.front() == L'/') return false;
    std::wstring part;
    // Ends one component. Empty ones and "." are dropped, so a/./b//c gives a, b, c, while ".."
    // anywhere refuses the whole path, even in a/../b.
    auto finish = [&]() -> bool {
        if (part == L"..") return false;
        if (!part.empty() && part != L".") parts.push_back(part);
        part.clear();
        return true;
    };
    for (wchar_t c : stored) {
        // A colon could name a drive, and a zero character would cut the path short in the C
        // calls.
        if (c == 0 || c == L':') return false;
        if (c == L'\\' || c == L'/') {
            if (!finish()) return false;
        } else {
            part += c;
        }
    }
    // The last component has no separator after it, so it is finished here. A path such as "."
    // leaves no component and is refused.
    return finish() && !parts.empty();
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Two names of ASCII characters alike but for the case of letters, as EqualsNoCase folds them.
bool AsciiEqualsNoCase(std::string_view a, std::string_view b) {
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return fold(x) == fold(y); });
}

// The existing entry of `folder` that matches `name`: the exact spelling first, else the first
// case-insensitive match in name order. Empty when there is none. ASCII names are compared as they are
// (a folder of many pictures was listed for every new one, each name converted).
std::string MatchEntry(const std::string& folder, const std::wstring& name) {
    const std::string exact = ToUtf8(name);
    // One lstat settles the common case without listing the folder.
    if (PathExists(folder + "/" + exact)) return exact;
    const bool asciiName = IsAscii(exact);
    std::vector<std::string> matches;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        std::string candidate = entry.path().filename().string();
        const bool match = asciiName && IsAscii(candidate) ? AsciiEqualsNoCase(candidate, exact)
                                                           : EqualsNoCase(FromUtf8(candidate), name);
        if (match) matches.push_back(std::move(candidate));
    }
    if (matches.empty()) return {};
    // The listing order is not fixed, so taking the smallest name keeps the choice stable:
    // "PIC.jpg" wins over "Pic.jpg".
    return *std::min_element(matches.begin(), matches.end());
}

}  // namespace

// Takes the components one at a time, using the spelling on disk as long as there is one. With
// base "/data/" holding a folder "pics" without that picture, Pics\A.JPG gives "/data/pics/A.JPG".
// The result need not exist; an empty string means the path was refused.
std::string ResolveStoredPath(const std::string& base, std::wstring_view stored) {
    std::vector<std::wstring> parts;
    if (base.empty() || !SplitStored(stored, parts)) return {};
    std::string path = base;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    bool onDisk = IsDirectory(path);
    for (const std::wstring& part : parts) {
        std::string name = onDisk ? MatchEntry(path, part) : std::string();
        if (name.empty()) {
            name = ToUtf8(part);
            // Once a component is missing, nothing below it can exist, so the rest is added as
            // spelled without further lookups.
            onDisk = false;
        }
        path += (path == "/" ? "" : "/") + name;
        onDisk = onDisk && IsDirectory(path);
    }
    return path;
}

std::string ResolveStoredPath(const std::string& base, std::string_view storedUtf8) {
    // Malformed text is refused before conversion, with the same empty result as a path that
    // leaves the base.
    if (storedUtf8.find('\0') != std::string_view::npos || !IsValidUtf8(storedUtf8)) return {};
    return ResolveStoredPath(base, FromUtf8(storedUtf8));
}

}  // namespace os
