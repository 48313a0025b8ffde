#pragma once
// Throwaway user folders for tests and benchmarks: HOME and the XDG folders under `root` (made afresh,
// each 0700), and Qt's offscreen platform, so a run never reads or writes the user's own settings.
#include <filesystem>

namespace wbsandbox {

void UsePrivateUserFolders(const std::filesystem::path& root);

}  // namespace wbsandbox
