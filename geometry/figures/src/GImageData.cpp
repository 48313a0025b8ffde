/*
 * Holds an image's pixels with their width, height and byte count, and saves and loads them
 * through figstream. The record owns bytes: clear frees them, and copyData and readFile clear
 * before they fill. copyData takes the sizes as given, so holdsImage is the test to make before
 * the pixels are used.
 */
#include "figcore/GImageData.h"

#include <algorithm>
#include <cstring>

#include "figcore/FigureStream.h"

namespace {

constexpr int kPiece = 256;

bool validImage(int32_t w, int32_t h, int32_t count) {
    // The byte count must be exactly rowBytes(w) times h, multiplied in 64 bits so the product
    // cannot wrap.
    return w > 0 && h > 0 && w <= GImageData::kMaxSide && h <= GImageData::kMaxSide &&
           int64_t(GImageData::rowBytes(w)) * h == count;
}

}  // namespace

GImageData::GImageData() = default;
GImageData::~GImageData() { delete[] bytes; }
GImageData* GImageData::createThis() { return new GImageData; }
void GImageData::releaseThis(GImageData* record) { delete record; }

void GImageData::clear() {
    delete[] bytes;
    bytes = nullptr;
    width = height = byteCount = 0;
}

void GImageData::copyData(const uint8_t* source, int32_t w, int32_t h, int32_t count) {
    clear();
    width = w;
    height = h;
    if (!source || count <= 0) return;
    bytes = new uint8_t[size_t(count)];
    std::memcpy(bytes, source, size_t(count));
    byteCount = count;
}

bool GImageData::holdsImage() const { return bytes && validImage(width, height, byteCount); }

GImageData* GImageData::clone() const {
    GImageData* copy = createThis();
    copy->fileType = fileType;
    copy->copyData(bytes, width, height, byteCount);
    return copy;
}

void GImageData::writeFile(void* file, int) const {
    figstream::writeInt(file, width);
    figstream::writeInt(file, height);
    figstream::writeInt(file, bytes ? byteCount : 0);
    figstream::writeInt(file, id);
    figstream::writeInt(file, fileType);
    // Pixels go out in pieces of at most 256 bytes: 600 bytes become 256, 256 and 88.
    for (int32_t at = 0; bytes && at < byteCount; at += kPiece)
        figstream::writeBytes(file, bytes + at, uint32_t(std::min(kPiece, byteCount - at)));
}

void GImageData::readFile(void* file, int version) {
    clear();
    int32_t w = 0, h = 0, count = 0;
    if (!figstream::readInt(file, w) || !figstream::readInt(file, h) || !figstream::readInt(file, count) ||
        !figstream::readInt(file, id))
        return;
    // Records up to version 24 carry no fileType, so the present value stays.
    if (version > 24 && !figstream::readInt(file, fileType)) return;
    // Checked before the allocation, so a wrong count cannot ask for more memory than the file
    // could fill.
    if (count < 0 || count > figstream::bytesLeft(file)) {
        figstream::markFailed(file);  // the pixels cannot be where the count says
        return;
    }
    auto* read = new uint8_t[size_t(std::max(count, 1))];
    if (!figstream::readBytes(file, read, uint32_t(count)) || !validImage(w, h, count)) {
        delete[] read;  // read past, so the stream stays in place; the record stays empty
        return;
    }
    bytes = read;
    width = w;
    height = h;
    byteCount = count;
}
