/*
 * Wipes a root folder, fills it with six private subfolders and points the process's environment
 * at them, so it has to run before code or child processes read those variables.
 */
#include "wbsandbox/UserFolders.h"

#include <cstdlib>

namespace wbsandbox {

void UsePrivateUserFolders(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    // Only the removal swallows its error; a subfolder that cannot be made or given its mode
    // throws.
    std::error_code ec;
    fs::remove_all(root, ec);
    for (const char* sub : {"home", "config", "data", "state", "cache", "runtime"}) {
        fs::create_directories(root / sub);
        fs::permissions(root / sub, fs::perms::owner_all, fs::perm_options::replace);
    }
    setenv("HOME", (root / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    setenv("XDG_STATE_HOME", (root / "state").c_str(), 1);
    setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (root / "runtime").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);  // never a real window
}

}  // namespace wbsandbox
