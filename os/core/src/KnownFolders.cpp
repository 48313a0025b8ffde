/*
 * Resolves per-user folders from the XDG environment variables, falls back to fixed places under
 * HOME, and creates each folder before returning its path. An empty string is the failure signal
 * throughout, so callers test the result with empty(). KnownFolderPath picks the base folder and
 * SuiteFolder adds the program's own subfolder to it. Temp and Runtime accept a folder only if
 * lstat shows it private to the effective user; the other kinds also accept an existing folder
 * with a wider mode.
 */
#include "oscore/KnownFolders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "oscore/Text.h"

namespace os {
namespace {

namespace fs = std::filesystem;

// Unset, empty and relative values all come back as an empty string, so callers have one case to
// handle.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    // Relative values are invalid by the XDG rules and would land in the current folder.
    return v && v[0] == '/' ? std::string(v) : std::string();
}

// With no usable HOME the root stands in, which keeps every joined path absolute: "/" + "/.config"
// gives "//.config", the same place as "/.config" on Linux.
std::string Home() {
    std::string home = Env("HOME");
    return home.empty() ? "/" : home;
}

std::string BaseOr(const char* variable, const char* underHome) {
    std::string value = Env(variable);
    return value.empty() ? Home() + underHome : value;
}

// XDG_DOCUMENTS_DIR="$HOME/Documents" in the user-dirs file.
std::string DocumentsFromUserDirs() {
    std::ifstream in(BaseOr("XDG_CONFIG_HOME", "/.config") + "/user-dirs.dirs");
    std::string line;
    const std::string key = "XDG_DOCUMENTS_DIR=";
    while (std::getline(in, line)) {
        if (line.compare(0, key.size(), key) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // "$HOME" is five characters, so with HOME=/home/u the value "$HOME/Documents" becomes
        // "/home/u" + "/Documents".
        if (value.compare(0, 5, "$HOME") == 0) value = Home() + value.substr(5);
        // A line that gives no absolute path is passed over and the search goes on.
        if (!value.empty() && value[0] == '/') return value;
    }
    return {};
}

bool MakeTree(const std::string& path, fs::perms perms) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return true;
    // create_directories also returns false when the folder already exists, for example because
    // another process made it after the test above, so is_directory has the last word.
    if (!fs::create_directories(path, ec) && !fs::is_directory(path, ec)) return false;
    // A folder found by the first test keeps its own mode. The new mode applies to the last
    // component alone, not to parents created on the way.
    fs::permissions(path, perms, fs::perm_options::replace, ec);
    return true;
}

// A folder only this user may use: a real folder (not a link), owned by us, closed to others.
bool IsPrivateFolder(const std::string& path) {
    struct stat st {};
    // lstat does not follow links, so a link to a folder fails S_ISDIR. Mode 0700 passes the mask,
    // 0750 does not.
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
           (st.st_mode & 077) == 0;
}

std::string PrivateFolder(const std::string& path) {
    // An existing entry is no failure yet; the check below decides whether it is acceptable.
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return {};
    return IsPrivateFolder(path) ? path : std::string();
}

std::string TempBase() {
    // Trailing slashes are cut but a lone "/" stays: "/var/tmp//" becomes "/var/tmp".
    std::string tmp = Env("TMPDIR");
    while (tmp.size() > 1 && tmp.back() == '/') tmp.pop_back();
    return tmp.empty() ? "/tmp" : tmp;
}

std::string RuntimeFolder() {
    std::string runtime = Env("XDG_RUNTIME_DIR");
    if (!runtime.empty() && IsPrivateFolder(runtime)) return runtime;
    // The uid in the name keeps users apart inside a temp folder they share.
    return PrivateFolder(TempBase() + "/whiteboard-runtime-" + std::to_string(geteuid()));
}

}  // namespace

std::string KnownFolderPath(KnownFolder folder) {
    constexpr fs::perms kPrivate = fs::perms::owner_all;
    std::string path;
    switch (folder) {
        case KnownFolder::AppData:
            path = BaseOr("XDG_DATA_HOME", "/.local/share");
            break;
        case KnownFolder::Config:
            path = BaseOr("XDG_CONFIG_HOME", "/.config");
            break;
        case KnownFolder::State:
            path = BaseOr("XDG_STATE_HOME", "/.local/state");
            break;
        case KnownFolder::Cache:
            path = BaseOr("XDG_CACHE_HOME", "/.cache");
            break;
        case KnownFolder::Documents:
            path = Env("XDG_DOCUMENTS_DIR");
            if (path.empty()) path = DocumentsFromUserDirs();
            if (path.empty()) path = Home() + "/Documents";
            // Documents returns from here because a newly made folder gets mode 0755 instead of
            // kPrivate.
            return MakeTree(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec)
                       ? path
                       : std::string();
        case KnownFolder::Temp:
            return PrivateFolder(TempBase() + "/whiteboard-" + std::to_string(geteuid()));
        case KnownFolder::Runtime:
            return RuntimeFolder();
    }
    return MakeTree(path, kPrivate) ? path : std::string();
}

std::wstring KnownFolderPathW(KnownFolder folder) {
    return FromUtf8(KnownFolderPath(folder));
}

std::string SuiteFolder(KnownFolder folder) {
    const std::string base = KnownFolderPath(folder);
    if (base.empty()) return {};
    const std::string path = base + "/whiteboard";
    // The subfolder must pass the same ownership and mode test as its parent.
    if (folder == KnownFolder::Temp || folder == KnownFolder::Runtime) return PrivateFolder(path);
    std::error_code ec;
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec) ? path : std::string();
}

}  // namespace os
