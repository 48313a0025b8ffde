#pragma once
// Runs the reference host offscreen on a script written to `file`: its exit code (0 every line
// succeeded), DWORD(-1) when it did not start, DWORD(-2) when it ran past two minutes.
#include <filesystem>
#include <fstream>
#include <string>

#include "oscore/Paths.h"
#include "oscore/Process.h"
#include "oscore/Sync.h"

inline DWORD RunHostScript(const std::string& script, const std::filesystem::path& file) {
    std::ofstream(file) << script;
    auto host = os::StartProcess(os::ProgramFolder() + "/whiteboard", {"--offscreen", "--script", file.string()});
    if (!host) return DWORD(-1);
    if (os::WaitForSingleObject(*host, 120000) != os::kWaitObject0) {
        host->Terminate();
        return DWORD(-2);
    }
    return host->ExitCode();
}
