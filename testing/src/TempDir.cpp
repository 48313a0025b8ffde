/*
 * Draws random folder names under the test root until one is newly created, and deletes that
 * folder with its contents on destruction.
 */
#include "wbtesting/TempDir.h"

#include <cstdlib>
#include <random>

namespace wbtesting {

TempDir::TempDir() {
    std::random_device rd;
    for (;;) {
        path_ = TestRoot() / ("tmp-" + std::to_string(rd()));
        std::error_code ec;
        if (std::filesystem::create_directories(path_, ec)) break;
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace wbtesting
