/*
 * Implements the Win32 file calls over POSIX descriptors, and over byte strings held in memory
 * behind the same kind of handle. CreateFileW and CreateMemoryFile register a FileObject in a live
 * set, the other calls look their handle up there first, and CloseHandle takes it out and deletes
 * it. A failed read or write sets a flag on the object, and from then on ReadFile and WriteFile
 * refuse that handle.
 */
#include "oscore/FileHandle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <unordered_set>

#include "oscore/Text.h"

namespace {

struct FileObject {
    int fd = -1;  // -1: in memory
    std::string bytes;
    // Used by memory files alone, as the kernel keeps the offset of a descriptor. A seek may leave
    // it past the end of bytes.
    size_t position = 0;
    // Sticky: nothing here resets it, so a caller can do a run of writes and ask FileFailed once
    // at the end.
    bool failed = false;
};

// Handles are checked against the live set, so a stale or foreign pointer is refused, never dereferenced.
std::mutex liveLock;
std::unordered_set<FileObject*> live;

// Null and INVALID_HANDLE_VALUE are never in the set, so callers need no separate test for them.
FileObject* lookup(HANDLE file) {
    std::lock_guard lock(liveLock);
    auto it = live.find(static_cast<FileObject*>(file));
    return it == live.end() ? nullptr : *it;
}

HANDLE adopt(FileObject* object) {
    std::lock_guard lock(liveLock);
    live.insert(object);
    return object;
}

// Gives -1 for an unknown disposition, and for TRUNCATE_EXISTING without write access. Example:
// GENERIC_WRITE with CREATE_ALWAYS gives O_CLOEXEC | O_WRONLY | O_CREAT | O_TRUNC.
int openFlags(DWORD access, DWORD creation) {
    const bool reads = access & GENERIC_READ, writes = access & GENERIC_WRITE;
    int flags = O_CLOEXEC | (reads && writes ? O_RDWR : writes ? O_WRONLY : O_RDONLY);
    switch (creation) {
        case CREATE_NEW:
            return flags | O_CREAT | O_EXCL;
        case CREATE_ALWAYS:
            return flags | O_CREAT | O_TRUNC;
        case OPEN_EXISTING:
            return flags;
        case OPEN_ALWAYS:
            return flags | O_CREAT;
        case TRUNCATE_EXISTING:
            return writes ? flags | O_TRUNC : -1;
        default:
            return -1;
    }
}

// Common failure exit of ReadFile and WriteFile. The count becomes zero even when some bytes were
// moved before the error.
BOOL fail(FileObject* object, DWORD* count) {
    if (count) *count = 0;
    if (object) object->failed = true;
    return FALSE;
}

int64_t fileLength(const FileObject& object) {
    if (object.fd < 0) return int64_t(object.bytes.size());
    struct stat info {};
    return fstat(object.fd, &info) == 0 ? int64_t(info.st_size) : -1;
}

}  // namespace

HANDLE CreateFileW(const wchar_t* path, DWORD access, DWORD, void*, DWORD creation, DWORD, HANDLE) {
    const int flags = openFlags(access, creation);
    if (!path || flags < 0) return INVALID_HANDLE_VALUE;
    const int fd = ::open(os::ToUtf8(path).c_str(), flags, 0666);
    if (fd < 0) return INVALID_HANDLE_VALUE;
    auto* object = new FileObject;
    object->fd = fd;
    return adopt(object);
}

BOOL ReadFile(HANDLE file, void* buffer, DWORD size, DWORD* read, void*) {
    FileObject* object = lookup(file);
    if (!object || object->failed || (!buffer && size)) return fail(object, read);
    size_t done = 0;
    if (object->fd < 0) {
        // The inner min keeps the unsigned subtraction from wrapping: with 10 bytes and position
        // 15, left is 0.
        const size_t left = object->bytes.size() - std::min(object->position, object->bytes.size());
        done = std::min<size_t>(size, left);
        std::memcpy(buffer, object->bytes.data() + object->position, done);
        object->position += done;
    } else {
        // read may deliver less than asked, so the loop goes on until size is reached or 0 marks
        // the end. Reaching the end is a success with a short count.
        while (done < size) {
            const ssize_t n = ::read(object->fd, static_cast<char*>(buffer) + done, size - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return fail(object, read);
            if (n == 0) break;
            done += size_t(n);
        }
    }
    if (read) *read = DWORD(done);
    return TRUE;
}

BOOL WriteFile(HANDLE file, const void* buffer, DWORD size, DWORD* written, void*) {
    FileObject* object = lookup(file);
    if (!object || object->failed || (!buffer && size)) return fail(object, written);
    if (object->fd < 0) {
        // Writing past the end fills the gap with zero bytes, as a disk file does.
        if (object->bytes.size() < object->position) object->bytes.resize(object->position, '\0');
        // Replaces what lies under the new bytes and appends the rest: with 10 bytes stored,
        // position 8 and size 5, two bytes are replaced and the string grows to 13.
        object->bytes.replace(object->position,
                              std::min<size_t>(size, object->bytes.size() - object->position),
                              static_cast<const char*>(buffer), size);
        object->position += size;
    } else {
        size_t done = 0;
        while (done < size) {
            const ssize_t n = ::write(object->fd, static_cast<const char*>(buffer) + done, size - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return fail(object, written);
            done += size_t(n);
        }
    }
    if (written) *written = size;
    return TRUE;
}

DWORD SetFilePointer(HANDLE file, LONG distance, LONG* high, DWORD method) {
    FileObject* object = lookup(file);
    if (!object || method > FILE_END) return INVALID_SET_FILE_POINTER;
    // The cast to uint32_t stops a negative low half from spreading its sign over the high half.
    // High -1 with low -16 gives -16.
    const int64_t offset = high ? (int64_t(*high) << 32) | uint32_t(distance) : int64_t(distance);
    int64_t base = 0;
    if (method == FILE_CURRENT)
        base = object->fd < 0 ? int64_t(object->position) : int64_t(::lseek(object->fd, 0, SEEK_CUR));
    else if (method == FILE_END)
        base = fileLength(*object);
    const int64_t target = base + offset;
    // base is negative when lseek or fstat failed. A target before the start is refused and the
    // position stays as it was.
    if (base < 0 || target < 0) return INVALID_SET_FILE_POINTER;
    if (object->fd < 0)
        object->position = size_t(target);
    else if (::lseek(object->fd, off_t(target), SEEK_SET) < 0)
        return INVALID_SET_FILE_POINTER;
    if (high) *high = LONG(target >> 32);
    return DWORD(target);
}

DWORD GetFileSize(HANDLE file, DWORD* high) {
    FileObject* object = lookup(file);
    const int64_t length = object ? fileLength(*object) : -1;
    if (length < 0) return INVALID_FILE_SIZE;
    if (high) *high = DWORD(uint64_t(length) >> 32);
    return DWORD(length);
}

BOOL CloseHandle(HANDLE file) {
    FileObject* object = nullptr;
    {
        // Finding and erasing under one lock means that of two racing closes of a handle just one
        // goes on to delete the object.
        std::lock_guard lock(liveLock);
        auto it = live.find(static_cast<FileObject*>(file));
        if (it == live.end()) return FALSE;
        object = *it;
        live.erase(it);
    }
    const bool closed = object->fd < 0 || ::close(object->fd) == 0;
    delete object;
    return closed ? TRUE : FALSE;
}

namespace os {

HANDLE CreateMemoryFile(std::string_view bytes) {
    auto* object = new FileObject;
    object->bytes.assign(bytes);
    return adopt(object);
}

// Copies the whole content whatever the position. A disk file or an unknown handle gives an empty
// string.
std::string MemoryFileBytes(HANDLE file) {
    const FileObject* object = lookup(file);
    return object && object->fd < 0 ? object->bytes : std::string();
}

void MarkFileFailed(HANDLE file) {
    if (FileObject* object = lookup(file)) object->failed = true;
}

// An unknown handle counts as failed, so a closed one is not mistaken for a good one.
bool FileFailed(HANDLE file) {
    const FileObject* object = lookup(file);
    return !object || object->failed;
}

}  // namespace os
