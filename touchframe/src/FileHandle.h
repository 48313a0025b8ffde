#pragma once
// A C file that closes itself: the settings files are read line by line with the C library.
#include <cstdio>
#include <memory>

namespace quorvel {

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

}  // namespace quorvel
