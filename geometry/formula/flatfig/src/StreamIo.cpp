/*
 * Moves integers, byte blocks and whole shape entries between memory and a file handle. The failed
 * mark on the handle is the shared error state: ReadBytes checks it first and sets it on a short
 * read. A record can therefore read field after field, and ReadEntry tests the mark once at the
 * end.
 */
#include "StreamIo.h"

#include <oscore/FileHandle.h>

#include <memory>

#include "flatfig/KShape.h"

namespace flatfig {
namespace {

// Holders inside holders: deeper streams are refused rather than followed down the call stack.
constexpr int kMaxNesting = 64;
thread_local int t_nesting = 0;

struct NestingLevel {
    NestingLevel() { ++t_nesting; }
    ~NestingLevel() { --t_nesting; }
    NestingLevel(const NestingLevel&) = delete;
    NestingLevel& operator=(const NestingLevel&) = delete;
};

}  // namespace

void WriteBytes(void* file, const void* data, uint32_t size) {
    DWORD written = 0;
    WriteFile(file, data, size, &written, nullptr);
}

void WriteInt(void* file, int32_t value) { WriteBytes(file, &value, sizeof value); }

bool ReadBytes(void* file, void* data, uint32_t size) {
    DWORD read = 0;
    if (os::FileFailed(file) || !ReadFile(file, data, size, &read, nullptr) || read != size) {
        Fail(file);
        return false;
    }
    return true;
}

bool ReadInt(void* file, int32_t& value) { return ReadBytes(file, &value, sizeof value); }

int64_t BytesLeft(void* file) {
    if (os::FileFailed(file)) return 0;
    DWORD high = 0;
    const DWORD low = GetFileSize(file, &high);
    LONG posHigh = 0;
    const DWORD pos = SetFilePointer(file, 0, &posHigh, FILE_CURRENT);
    const int64_t size = (int64_t(high) << 32) | low;
    const int64_t position = (int64_t(posHigh) << 32) | pos;
    return size > position ? size - position : 0;
}

bool Skip(void* file, int64_t count) {
    if (count < 0 || count > BytesLeft(file)) {
        Fail(file);
        return false;
    }
    // The distance goes in as two 32-bit halves. With a high half passed, the low one counts as
    // plain unsigned bits, so a skip of 2 GB or more still moves forward.
    LONG high = LONG(count >> 32);
    SetFilePointer(file, LONG(uint32_t(count)), &high, FILE_CURRENT);
    return true;
}

void Fail(void* file) { os::MarkFileFailed(file); }

KShape* ReadEntry(void* file, int version) {
    int32_t id = 0;
    if (!ReadInt(file, id)) return nullptr;
    std::unique_ptr<KShape> shape(KShape::createShape(id));
    // The check comes before the increment: 64 entries may be open inside one another, and the
    // 65th is refused.
    if (!shape || t_nesting >= kMaxNesting) {
        Fail(file);
        return nullptr;
    }
    NestingLevel level;
    shape->readFile(file, version);
    // The mark tells whether the record came whole; a partly read shape is freed by the
    // unique_ptr.
    return os::FileFailed(file) ? nullptr : shape.release();
}

void WriteEntry(void* file, KShape& shape, int version) {
    WriteInt(file, shape.type());
    shape.writeFile(file, version);
}

}  // namespace flatfig
