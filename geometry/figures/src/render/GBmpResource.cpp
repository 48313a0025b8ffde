/*
 * Loads an image file into an owned buffer of RGB rows and builds a GL texture from it. Loading
 * drops the old pixels first, so a failed load leaves none. After a successful load the pixels are
 * kept, and reload can build the texture again without the file.
 */
#include "figcore/GBmpResource.h"

#include <cstring>

#include <oscore/Text.h>
#include <osui/Image.h>

#include "figcore/GImageData.h"

GBmpResource::GBmpResource() = default;
GBmpResource::~GBmpResource() { delete[] pixels; }

void GBmpResource::forget() {
    delete[] pixels;
    pixels = nullptr;
    width = height = 0;
}

// The image's rows (top-down BGR or BGRA) become bottom-up RGB rows padded to 4 bytes.
bool GBmpResource::loadFile(const char* path) {
    forget();
    release();
    if (!path) return false;
    CImage image;
    if (image.Load(os::FromUtf8(path).c_str()) != 0 || image.IsNull()) return false;
    const int w = image.GetWidth(), h = image.GetHeight(), step = image.GetBPP() / 8;
    if (w > GImageData::kMaxSide || h > GImageData::kMaxSide) return false;  // rows must fit an int32
    const size_t stride = size_t(GImageData::rowBytes(w));
    // Zeroed, so that the padding at the end of a row has a set value.
    pixels = new uint8_t[stride * size_t(h)]();
    for (int y = 0; y < h; ++y) {
        const auto* in = static_cast<const uint8_t*>(image.GetPixelAddress(0, y));
        // The flip: with h = 3, image row 0 is written at 2 · stride and row 2 at 0.
        uint8_t* out = pixels + stride * size_t(h - 1 - y);
        for (int x = 0; x < w; ++x, in += step, out += 3) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
        }
    }
    width = w;
    height = h;
    reload();
    return true;
}

void GBmpResource::reload() {
    if (pixels) buildTexture(3, width, height, GL_RGB, pixels, 4);
}
