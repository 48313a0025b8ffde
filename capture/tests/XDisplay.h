#pragma once
// An Xvfb display of its own for the capture's X11 tests and benchmark (Xvfb picks a free display
// number), programs run on it, and one-frame grabs by Debian's ffmpeg x11grab.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "oscore/Files.h"
#include "wbtesting/PeerProcess.h"

namespace capturetest {

inline bool HaveXTools() { return os::IsFile("/usr/bin/Xvfb") && os::IsFile("/usr/bin/ffmpeg"); }

class XDisplay {
public:
    XDisplay(int width, int height, const std::string& errorLog) {
        server_ = std::make_unique<nettest::PeerProcess>(
            nettest::XvfbOnAFreeDisplay(std::to_string(width) + "x" + std::to_string(height) + "x24"),
            errorLog);
        const std::string number = server_->ReadLine();
        if (!number.empty()) name = ":" + number;
    }
    ~XDisplay() {
        if (server_) server_->Terminate();
    }
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    // A program on this display, ended by closing its input (or by SIGTERM with the object).
    std::unique_ptr<nettest::PeerProcess> Start(std::vector<std::string> args, const std::string& errorLog) const {
        const char* old = getenv("DISPLAY");
        const std::string saved = old ? old : "";
        setenv("DISPLAY", name.c_str(), 1);
        auto child = std::make_unique<nettest::PeerProcess>(std::move(args), errorLog);
        if (old) setenv("DISPLAY", saved.c_str(), 1);
        else unsetenv("DISPLAY");
        return child;
    }

    // ffmpeg's picture of an area as BGRA rows; empty when it failed.
    std::string FfmpegGrab(int x, int y, int w, int h, const std::filesystem::path& file, int frames = 1) const {
        const int rc = nettest::RunProgram({"/usr/bin/ffmpeg", "-loglevel", "error", "-f", "x11grab", "-draw_mouse", "0", "-video_size",
                                            std::to_string(w) + "x" + std::to_string(h), "-i",
                                            name + "+" + std::to_string(x) + "," + std::to_string(y), "-frames:v",
                                            std::to_string(frames), "-f", "rawvideo", "-pix_fmt", "bgra", "-y",
                                            file.string()});
        if (rc != 0) return {};
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    std::string name;

private:
    std::unique_ptr<nettest::PeerProcess> server_;
};

}  // namespace capturetest
