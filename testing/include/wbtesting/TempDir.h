#pragma once
#include <filesystem>
#include <string>

namespace wbtesting {

// A fresh folder removed again when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// The per-process root under which the test main put HOME and the XDG folders.
std::filesystem::path TestRoot();

}  // namespace wbtesting
