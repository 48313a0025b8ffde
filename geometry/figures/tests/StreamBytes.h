#pragma once
// The bytes a write operation puts into a fresh in-memory file.
#include <oscore/FileHandle.h>

#include <cstdlib>
#include <fstream>
#include <string>

template <class Write>
std::string writtenBytes(Write write) {
    HANDLE file = os::CreateMemoryFile();
    write(file);
    std::string bytes = os::MemoryFileBytes(file);
    CloseHandle(file);
    return bytes;
}

// The first byte of a figure_stream fuzz input names the page's version (1 + byte % 50): 49 reads as 50.
inline constexpr char kSeedVersion50 = 49;

// With FIGCORE_SEED_DIR set, a page or selection stream written at version 50 is saved there as a seed of
// the figure_stream fuzz target, in the target's layout: the version byte, then the stream.
inline void saveSeed(const std::string& file, const std::string& stream) {
    const char* dir = std::getenv("FIGCORE_SEED_DIR");
    if (dir) std::ofstream(std::string(dir) + "/" + file, std::ios::binary) << kSeedVersion50 << stream;
}
