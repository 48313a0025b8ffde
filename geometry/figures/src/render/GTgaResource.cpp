/*
 * Reads an uncompressed TGA file into an owned buffer and builds a GL texture from it. The header
 * is checked for layout and size, and the pixel bytes are read into a temporary buffer; the
 * members are set only when all of them have arrived. A failed load therefore leaves the object
 * empty, and reload does nothing then.
 */
#include "figcore/GTgaResource.h"

#include <cstdio>
#include <memory>
#include <new>

namespace {

struct Layout {
    int32_t internalFormat, pixelFormat;
};

// Only uncompressed files without identification field or colour map: type 3 grey at 8 bits, type 2
// true colour at 24 or 32. Anything else (run-length types 9..11, colour maps, 16 bits) is refused.
bool layoutOf(const uint8_t* header, Layout& out) {
    if (header[0] != 0 || header[1] != 0) return false;
    const int type = header[2], bits = header[16];
    if (type == 3 && bits == 8) out = {GL_LUMINANCE8, GL_LUMINANCE};
    else if (type == 2 && bits == 24) out = {GL_RGB8, GL_BGR_EXT};
    else if (type == 2 && bits == 32) out = {GL_RGBA8, GL_BGRA_EXT};
    else return false;
    return true;
}

// The limit can be asked of GL only while a context is current; otherwise the fixed fallback
// applies.
int32_t maxSide() {
    if (!wglGetCurrentContext()) return GTgaResource::kFallbackMaxSide;
    GLint side = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
    return side > 0 ? side : GTgaResource::kFallbackMaxSide;
}

// Puts the file position back where it was, since loadFile goes on reading the pixels from there.
// A failure gives −1.
int64_t bytesAfter(std::FILE* file) {
    const long here = std::ftell(file);
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0) return -1;
    const long end = std::ftell(file);
    if (end < 0 || std::fseek(file, here, SEEK_SET) != 0) return -1;
    return int64_t(end) - here;
}

// unique_ptr does not call this for a null pointer, so a failed fopen needs no case of its own.
struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

GTgaResource::GTgaResource() = default;
GTgaResource::~GTgaResource() { delete[] pixels; }

void GTgaResource::forget() {
    delete[] pixels;
    pixels = nullptr;
    width = height = internalFormat = pixelFormat = 0;
}

bool GTgaResource::loadFile(const char* path) {
    forget();
    release();
    std::unique_ptr<std::FILE, Closer> file(path ? std::fopen(path, "rb") : nullptr);
    uint8_t header[18];
    Layout layout{};
    if (!file || std::fread(header, 1, sizeof header, file.get()) != sizeof header || !layoutOf(header, layout))
        return false;
    // Low byte first: the bytes 44 and 1 give 44 + 256 = 300.
    const int32_t w = header[12] | header[13] << 8, h = header[14] | header[15] << 8;
    const int32_t side = maxSide();
    if (w <= 0 || h <= 0 || w > side || h > side) return false;
    // The product in 64 bits, checked against the file before anything is allocated.
    const uint64_t size = uint64_t(w) * uint64_t(h) * (header[16] / 8u);
    const int64_t left = bytesAfter(file.get());
    if (left < 0 || uint64_t(left) < size) return false;
    // With nothrow, a lack of memory becomes an ordinary false from loadFile.
    std::unique_ptr<uint8_t[]> bytes(new (std::nothrow) uint8_t[size]);
    if (!bytes || std::fread(bytes.get(), 1, size, file.get()) != size) return false;
    // From here the object owns the buffer; forget or the destructor deletes it.
    pixels = bytes.release();
    width = w;
    height = h;
    internalFormat = layout.internalFormat;
    pixelFormat = layout.pixelFormat;
    reload();
    return true;
}

// File rows are packed: one byte alignment.
void GTgaResource::reload() {
    if (pixels) buildTexture(internalFormat, width, height, GLenum(pixelFormat), pixels, 1);
}
