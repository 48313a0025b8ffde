#pragma once
// Running the reference host offscreen with a script, and reading the screenshots it takes.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "oscore/Paths.h"
#include "oscore/Process.h"
#include "oscore/Sync.h"
#include "oscore/Text.h"
#include "osui/GfxImage.h"

extern char** environ;

namespace {

constexpr DWORD kRunLimitMs = 120000;

// Runs the host offscreen with a script; its exit code.
inline DWORD RunHost(const std::vector<std::string>& extra, const std::string& script,
                     const std::filesystem::path& file) {
    std::ofstream(file) << script;
    std::vector<std::string> arguments{"--offscreen", "--script", file.string()};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    auto host = os::StartProcess(os::ProgramFolder() + "/whiteboard", arguments);
    if (!host) return DWORD(-1);
    if (os::WaitForSingleObject(*host, kRunLimitMs) != os::kWaitObject0) {
        host->Terminate();
        return DWORD(-2);
    }
    return host->ExitCode();
}

// The host started offscreen on the script in `file`, its standard error going to `errors`. A host still
// running after two minutes is ended (timeout's status 124); one still running when this object goes is
// ended and waited for.
class HostTellingErrors {
public:
    HostTellingErrors(const std::filesystem::path& file, const std::filesystem::path& errors) {
        std::vector<std::string> arguments{"timeout", "120", os::ProgramFolder() + "/whiteboard", "--offscreen",
                                           "--script", file.string()};
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~HostTellingErrors() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);  // timeout hands it on to the host
        waitpid(pid_, nullptr, 0);
    }
    HostTellingErrors(const HostTellingErrors&) = delete;
    HostTellingErrors& operator=(const HostTellingErrors&) = delete;

    bool Started() const { return pid_ > 0; }
    // Waits for the host to end: its exit code, or -1 (it did not start, or ended by a signal).
    int Wait() {
        int status = 0;
        const bool ended = pid_ > 0 && waitpid(pid_, &status, 0) == pid_;
        pid_ = -1;
        return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
};

// Runs the host offscreen with a script, its standard error going to `errors`; its exit code, or -1.
inline int RunHostTellingErrors(const std::string& script, const std::filesystem::path& file,
                                const std::filesystem::path& errors) {
    std::ofstream(file) << script;
    return HostTellingErrors(file, errors).Wait();
}

struct Picture {
    UINT width = 0, height = 0;
    std::vector<uint32_t> argb;
    uint32_t At(UINT x, UINT y) const { return argb[size_t(y) * width + x]; }
};

inline Picture Load(const std::filesystem::path& file) {
    osui::gfx::Bitmap bitmap(os::FromUtf8(file.string()).c_str());
    Picture picture{bitmap.GetWidth(), bitmap.GetHeight(), {}};
    for (UINT y = 0; y < picture.height; ++y)
        for (UINT x = 0; x < picture.width; ++x) {
            osui::gfx::Color colour;
            bitmap.GetPixel(int(x), int(y), &colour);
            picture.argb.push_back(colour.Argb);
        }
    return picture;
}

// A picture file of one colour in the folder ("solid.png").
inline std::filesystem::path SolidPicture(const std::filesystem::path& folder, int width, int height, uint32_t argb) {
    osui::gfx::Bitmap bitmap(width, height, osui::gfx::PixelFormat32bppARGB);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) bitmap.SetPixel(x, y, osui::gfx::Color(argb));
    const std::filesystem::path file = folder / "solid.png";
    bitmap.Save(file.wstring().c_str(), &osui::gfx::EncoderPng());
    return file;
}

struct Region {
    UINT left, top, right, bottom;
};

// Pixels of the region that are not the white background.
inline size_t Inked(const Picture& picture, Region r) {
    size_t inked = 0;
    for (UINT y = r.top; y < r.bottom && y < picture.height; ++y)
        for (UINT x = r.left; x < r.right && x < picture.width; ++x)
            inked += (picture.At(x, y) | 0xFF000000u) != 0xFFFFFFFFu;
    return inked;
}

}  // namespace
