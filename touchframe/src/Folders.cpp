#include "quorvelcore/Folders.h"

#include <filesystem>
#include <mutex>

#include "oscore/KnownFolders.h"
#include "oscore/Paths.h"

namespace quorvel {
namespace {

std::mutex g_lock;
std::string g_programFolder;

}  // namespace

std::string QuorvelProgramFolder() {
    {
        std::lock_guard lock(g_lock);
        if (!g_programFolder.empty()) return g_programFolder;
    }
    return os::ProgramFolder();
}

void SetProgramFolderForTests(const std::string& folder) {
    std::lock_guard lock(g_lock);
    g_programFolder = folder;
}

std::string QuorvelConfigFile(const char* name) {
    namespace fs = std::filesystem;
    const std::string config = os::KnownFolderPath(os::KnownFolder::Config);
    if (config.empty()) return {};
    const fs::path folder = fs::path(config) / "quorvel";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) return {};
    const fs::path file = folder / name;
    const fs::path seed = fs::path(QuorvelProgramFolder()) / name;
    if (!fs::exists(file, ec) && fs::is_regular_file(seed, ec)) fs::copy_file(seed, file, ec);
    return file.string();
}

}  // namespace quorvel
