/*
 * Reads and writes the small values of a figure file on a Win32 handle: integers, floats, flags,
 * names and vectors, with each number as 4 raw bytes. The larger functions build on readBytes and
 * writeBytes and stop at the first failure. A failed read also marks the handle, so a caller can
 * read many values and ask failed() afterwards; a failed write shows only in the return value.
 */
#include "figcore/FigureStream.h"

#include <oscore/FileHandle.h>

#include <cmath>
#include <cstring>

namespace figstream {

bool writeBytes(void* file, const void* bytes, uint32_t size) {
    DWORD written = 0;
    return WriteFile(file, bytes, size, &written, nullptr) && written == size;
}

bool readBytes(void* file, void* bytes, uint32_t size) {
    DWORD got = 0;
    // ReadFile also succeeds at the end of the file with fewer bytes, so the count is compared
    // too.
    if (ReadFile(file, bytes, size, &got, nullptr) && got == size) return true;
    os::MarkFileFailed(file);
    return false;
}

bool writeInt(void* file, int32_t value) {
    return writeBytes(file, &value, 4);
}

// NaN and both infinities become 0, and other values are clamped to the limit, on writing as well
// as on reading.
float heldFloat(float value) {
    return !std::isfinite(value)  ? 0.0f
           : value > kFloatLimit  ? kFloatLimit
           : value < -kFloatLimit ? -kFloatLimit
                                  : value;
}

bool writeFloat(void* file, float value) {
    const float held = heldFloat(value);
    return writeBytes(file, &held, 4);
}

bool writeFlag(void* file, bool value) {
    return writeInt(file, value ? 1 : 0);
}

bool readInt(void* file, int32_t& value) {
    return readBytes(file, &value, 4);
}

bool readFloat(void* file, float& value) {
    float stored = 0.0f;
    if (!readBytes(file, &stored, 4)) return false;
    value = heldFloat(stored);
    return true;
}

bool readFlag(void* file, bool& value) {
    int32_t stored = 0;
    if (!readInt(file, stored)) return false;
    value = stored != 0;
    return true;
}

int64_t bytesLeft(void* file) {
    const DWORD size = GetFileSize(file, nullptr);
    const DWORD position = SetFilePointer(file, 0, nullptr, FILE_CURRENT);
    // Answering 0 on failure makes the callers' size checks refuse any positive length.
    if (size == INVALID_FILE_SIZE || position == INVALID_SET_FILE_POINTER || position > size) return 0;
    return int64_t(size) - int64_t(position);
}

bool failed(void* file) {
    return os::FileFailed(file);
}

void markFailed(void* file) {
    os::MarkFileFailed(file);
}

bool readCount(void* file, int32_t& count, uint32_t elementSize) {
    if (!readInt(file, count)) return false;
    // The product is taken in 64 bits so it cannot wrap: 1000 elements of 12 bytes need 12000
    // bytes left. An element size of 0 leaves only the sign check.
    if (count >= 0 && (elementSize == 0 || int64_t(count) * elementSize <= bytesLeft(file))) return true;
    count = 0;
    markFailed(file);
    return false;
}

bool readName(void* file, std::string& name) {
    int32_t length = 0;
    if (!readInt(file, length)) return false;
    if (length <= 0) return true;
    if (length > bytesLeft(file)) {
        markFailed(file);
        return false;
    }
    char buffer[kNameLimit + 1] = {};
    const int32_t kept = length < kNameLimit ? length : kNameLimit;
    if (!readBytes(file, buffer, uint32_t(kept))) return false;
    // Skips the rest of a longer name so the next read starts right after it: a length of
    // kNameLimit + 10 moves the position on by 10.
    if (length > kept &&
        SetFilePointer(file, length - kept, nullptr, FILE_CURRENT) == INVALID_SET_FILE_POINTER) {
        markFailed(file);
        return false;
    }
    name.assign(buffer, strnlen(buffer, size_t(kept)));
    return true;
}

bool writeName(void* file, const std::string& name) {
    if (!writeInt(file, int32_t(name.size()))) return false;
    return name.empty() || writeBytes(file, name.data(), uint32_t(name.size()));
}

bool writeVector(void* file, const GVector3& value) {
    return writeFloat(file, value.x) && writeFloat(file, value.y) && writeFloat(file, value.z);
}

bool readVector(void* file, GVector3& value) {
    return readFloat(file, value.x) && readFloat(file, value.y) && readFloat(file, value.z);
}

}  // namespace figstream
