#pragma once
// The bytes a write operation puts into a fresh in-memory file.
#include <oscore/FileHandle.h>

#include <string>

template <class Write>
std::string writtenBytes(Write write) {
    HANDLE file = os::CreateMemoryFile();
    write(file);
    std::string bytes = os::MemoryFileBytes(file);
    CloseHandle(file);
    return bytes;
}
