#pragma once
// Boards handed to the reference host and read back from it in the drawing board's end-to-end tests:
// a board written for a script to open, and the board a script saved, read as the board reads a file.
#include <oscore/FileHandle.h>
#include <oscore/Files.h>

#include <cstdint>
#include <string>

#include "plotwright/CSKDocument.h"

// False when the document cannot be written or the file cannot be stored.
inline bool WriteBoard(CSKDocument& document, const std::string& path) {
    HANDLE file = os::CreateMemoryFile();
    const bool written = document.write(file);
    const std::string bytes = os::MemoryFileBytes(file);
    CloseHandle(file);
    return written && os::WriteFileAtomic(path, bytes);
}

// False when there is no file at `path` or it does not read as a board.
inline bool ReadBoard(const std::string& path, CSKDocument& read) {
    const auto bytes = os::ReadFileBytes(path);
    if (!bytes) return false;
    HANDLE file = os::CreateMemoryFile(*bytes);
    int16_t kind = 0;
    const bool ok = read.read(file, path.c_str(), kind) == 1;
    CloseHandle(file);
    return ok;
}
