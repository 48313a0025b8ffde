// main() of every test executable: each test process gets its own HOME and XDG folders, so tests never
// see the user's files or each other's, and Qt runs on its offscreen platform.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "wbsandbox/UserFolders.h"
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
    wbtesting::g_root = root;
    wbsandbox::UsePrivateUserFolders(root);
    testing::InitGoogleTest(&argc, argv);
    int rc = RUN_ALL_TESTS();
    std::error_code ec;
    if (rc == 0) fs::remove_all(root, ec);
    return rc;
}
