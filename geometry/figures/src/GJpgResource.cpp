#include "figcore/GJpgResource.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>

#include "Mipmaps.h"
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

struct Decoded {
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> rgb;  // top-down rows of red, green, blue
};

void copyRow(const uint8_t* in, int components, uint32_t width, uint8_t* out) {
    if (components == 3) {
        std::memcpy(out, in, size_t(width) * 3);
        return;
    }
    for (uint32_t x = 0; x < width; ++x) out[x * 3] = out[x * 3 + 1] = out[x * 3 + 2] = in[x];
}

// Kept apart from anything with a destructor of its own between setjmp and the decoder's calls.
bool decode(std::FILE* file, Decoded& out, std::vector<uint8_t>& row) {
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
    jpeg_start_decompress(&info);
    const int components = info.output_components;
    const bool fits = info.output_width <= GJpgResource::kMaxSide && info.output_height <= GJpgResource::kMaxSide;
    if ((components != 1 && components != 3) || !fits) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    out.width = info.output_width;
    out.height = info.output_height;
    out.rgb.resize(size_t(out.width) * out.height * 3);
    row.resize(size_t(out.width) * components);
    JSAMPROW rows[1] = {row.data()};
    while (info.output_scanline < info.output_height) {
        const size_t y = info.output_scanline;
        if (jpeg_read_scanlines(&info, rows, 1) != 1) break;
        copyRow(row.data(), components, out.width, out.rgb.data() + y * out.width * 3);
    }
    jpeg_finish_decompress(&info);
    // A file cut short or damaged decodes with warnings (and made-up pixels): no image then.
    const bool whole = errors.standard.num_warnings == 0 && info.output_scanline == info.output_height;
    jpeg_destroy_decompress(&info);
    return whole;
}

}  // namespace

GJpgResource::GJpgResource() = default;
GJpgResource::~GJpgResource() { delete[] pixels; }

bool GJpgResource::loadFile(const char* path) {
    delete[] pixels;
    pixels = nullptr;
    width = height = 0;
    release();
    std::FILE* file = path ? std::fopen(path, "rb") : nullptr;
    if (!file) return false;
    Decoded image;
    std::vector<uint8_t> row;
    const bool ok = decode(file, image, row);
    std::fclose(file);
    if (!ok) return false;
    const size_t stride = size_t(GImageData::rowBytes(int32_t(image.width)));
    pixels = new uint8_t[stride * image.height]();
    for (uint32_t y = 0; y < image.height; ++y)
        std::memcpy(pixels + stride * (image.height - 1 - y), image.rgb.data() + size_t(y) * image.width * 3,
                    size_t(image.width) * 3);
    width = image.width;
    height = image.height;
    reload();
    return true;
}

void GJpgResource::reload() {
    if (!pixels) return;
    release();
    if (!wglGetCurrentContext()) return;  // a texture belongs to a context: none here
    glEnable(GL_TEXTURE_2D);
    glGenTextures(1, &textureName);
    glBindTexture(GL_TEXTURE_2D, textureName);
    figcore::buildMipmaps(GLint(width), GLint(height), GL_RGB, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
}
