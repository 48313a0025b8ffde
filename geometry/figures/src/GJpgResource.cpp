#include "figcore/GJpgResource.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <jpeglib.h>

#include "figcore/GImageData.h"

namespace {

struct ErrorManager {
    jpeg_error_mgr standard;
    std::jmp_buf back;
};

// The library's message, then back to the loader, which ends the decode with no image.
[[noreturn]] void errorExit(j_common_ptr info) {
    (*info->err->output_message)(info);
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->back, 1);
}

// The decoded picture: bottom-up rows of red, green, blue, each padded to 4 bytes.
struct Decoded {
    uint32_t width = 0, height = 0;
    std::unique_ptr<uint8_t[]> rows;
    size_t stride = 0;
    uint8_t* row(uint32_t topDown) { return rows.get() + stride * (height - 1 - topDown); }
};

void greyToRgb(const uint8_t* in, uint32_t width, uint8_t* out) {
    for (uint32_t x = 0; x < width; ++x) out[x * 3] = out[x * 3 + 1] = out[x * 3 + 2] = in[x];
}

// Colour scanlines go straight to their place in the picture, several at a time; grey ones through a
// row of their own. Kept apart from anything with a destructor between setjmp and the decoder's calls.
bool decode(std::FILE* file, uint64_t maxPixels, Decoded& out, std::vector<uint8_t>& grey, bool& tooLarge) {
    jpeg_decompress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.standard);
    errors.standard.error_exit = errorExit;
    if (setjmp(errors.back)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    // Sized by the header alone: the decoder's buffers and the rows would be made for it.
    const uint32_t w = info.image_width, h = info.image_height;
    tooLarge = w > GJpgResource::kMaxSide || h > GJpgResource::kMaxSide || uint64_t(w) * h > maxPixels;
    if (tooLarge) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_start_decompress(&info);
    const int components = info.output_components;
    if (components != 1 && components != 3) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    out.width = info.output_width;
    out.height = info.output_height;
    out.stride = size_t(GImageData::rowBytes(int32_t(out.width)));
    out.rows.reset(new uint8_t[out.stride * out.height]());
    grey.resize(size_t(out.width));
    constexpr int kBatch = 16;
    JSAMPROW batch[kBatch];
    while (info.output_scanline < info.output_height) {
        const uint32_t y = info.output_scanline;
        const int lines = components == 3 ? int(std::min<uint32_t>(kBatch, out.height - y)) : 1;
        for (int i = 0; i < lines; ++i) batch[i] = components == 3 ? out.row(y + uint32_t(i)) : grey.data();
        const JDIMENSION read = jpeg_read_scanlines(&info, batch, JDIMENSION(lines));
        if (read == 0) break;
        if (components == 1) greyToRgb(grey.data(), out.width, out.row(y));
    }
    jpeg_finish_decompress(&info);
    // A file cut short or damaged decodes with warnings (and made-up rows): no image then.
    const bool whole = errors.standard.num_warnings == 0 && info.output_scanline == info.output_height;
    jpeg_destroy_decompress(&info);
    return whole;
}

}  // namespace

GJpgResource::GJpgResource() = default;
GJpgResource::~GJpgResource() { delete[] pixels; }

bool GJpgResource::loadFile(const char* path) { return loadFile(path, kMaxPixels); }

bool GJpgResource::loadFile(const char* path, uint64_t maxPixels) {
    delete[] pixels;
    pixels = nullptr;
    width = height = 0;
    tooLarge = false;
    release();
    std::FILE* file = path ? std::fopen(path, "rb") : nullptr;
    if (!file) return false;
    Decoded image;
    std::vector<uint8_t> grey;
    const bool ok = decode(file, maxPixels, image, grey, tooLarge);
    std::fclose(file);
    if (!ok) return false;
    pixels = image.rows.release();
    width = image.width;
    height = image.height;
    reload();
    return true;
}

void GJpgResource::reload() {
    if (pixels) buildTexture(3, GLint(width), GLint(height), GL_RGB, pixels, 4);
}
