// main() of every test executable: each test process gets its own HOME and XDG folders, so tests never
// see the user's files or each other's, and Qt runs on its offscreen platform.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "wbtesting/TempDir.h"

namespace wbtesting {
namespace {
std::filesystem::path g_root;
}

std::filesystem::path TestRoot() { return g_root; }

}  // namespace wbtesting

// Leaks inside system libraries the tests cannot mend (read by the leak sanitizer in sanitizer builds).
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const char* base = std::getenv("WB_TEST_ROOT");
    fs::path root = fs::path(base ? base : fs::temp_directory_path().string()) /
                    ("run-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    wbtesting::g_root = root;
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
    setenv("QT_QPA_PLATFORM", "offscreen", 1);  // tests never open a real window
    testing::InitGoogleTest(&argc, argv);
    int rc = RUN_ALL_TESTS();
    std::error_code ec;
    if (rc == 0) fs::remove_all(root, ec);
    return rc;
}
