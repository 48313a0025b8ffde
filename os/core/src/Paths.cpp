/*
 * Finds the executable's folder once and caches it; if /proc/self/exe is unreadable, the current
 * folder serves.
 */
#include "oscore/Paths.h"

#include <filesystem>

namespace os {

std::string ProgramFolder() {
    static const std::string folder = [] {
        std::error_code ec;
        auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        return ec ? std::filesystem::current_path().string() : exe.parent_path().string();
    }();
    return folder;
}

}  // namespace os
