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

// Run-time options of the sanitizer builds, read by the sanitizers before main() (the environment's
// ASAN_OPTIONS, LSAN_OPTIONS, UBSAN_OPTIONS and TSAN_OPTIONS still add to them): leaks are checked at
// exit, undefined behaviour stops the test, and the known leaks and races of outside libraries are
// suppressed from the files in testing/sanitizers/. Unused in other builds.
//
// intercept_tls_get_addr=0: the sanitizer runtime of GCC 12 and clang 14 guesses the extent of a dynamic
// thread-local block (a library loaded at run time: LLVM under Mesa's llvmpipe) from the glibc 2.19 layout
// whenever the block starts 16 bytes past a page boundary. Since glibc 2.25 such a block is a plain malloc
// block, so the two words it reads are the allocator's chunk header, and the leak check at exit scans from
// an address like 0x3088 and dies ("Tracer caught signal 11 ... LeakSanitizer has encountered a fatal
// error"), whether the block lands there depending on every earlier allocation. Without the guess the
// leak check still sees those blocks: they are heap blocks reachable from the thread's TLS vector, and on
// this glibc the guess never gives a true extent (every other block is taken as empty).
#define WB_SANITIZER_HOOK extern "C" __attribute__((visibility("default"), used)) const char*
WB_SANITIZER_HOOK __asan_default_options() { return "detect_leaks=1:check_initialization_order=1"; }
WB_SANITIZER_HOOK __lsan_default_options() {
    return "suppressions=" WB_LSAN_SUPPRESSIONS ":print_suppressions=0:intercept_tls_get_addr=0";
}
WB_SANITIZER_HOOK __ubsan_default_options() { return "halt_on_error=1:print_stacktrace=1"; }
WB_SANITIZER_HOOK __tsan_default_options() {
    return "suppressions=" WB_TSAN_SUPPRESSIONS ":halt_on_error=1:second_deadlock_stack=1";
}

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const char* base = std::getenv("WB_TEST_ROOT");
    fs::path root = fs::path(base ? base : fs::temp_directory_path().string()) /
                    ("run-" + std::to_string(getpid()));
    wbtesting::g_root = root;
    wbsandbox::UsePrivateUserFolders(root);
    // Programs the tests start (the host, quorvel, the demo) run with the same sanitizer options.
    setenv("LSAN_OPTIONS", __lsan_default_options(), 0);
    setenv("UBSAN_OPTIONS", __ubsan_default_options(), 0);
    setenv("TSAN_OPTIONS", __tsan_default_options(), 0);
    // The software GL rasterises on the drawing thread, with no rasteriser threads: a test's frames are
    // small and tests run side by side. (The leak checker's crash at exit was not these threads: see the
    // options above.)
    setenv("LP_NUM_THREADS", "0", 0);
    testing::InitGoogleTest(&argc, argv);
    int rc = RUN_ALL_TESTS();
    std::error_code ec;
    if (rc == 0) fs::remove_all(root, ec);
    return rc;
}
