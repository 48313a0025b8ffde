#pragma once
// An uncompressed TGA file as a texture: type 3 with 8 bits (grey), type 2 with 24 (BGR) or 32 bits
// (BGRA), no identification field or colour map, every pixel present, sides within the GL maximum.
// Rows go to OpenGL as the file stores them.
#include <cstdint>

#include "figcore/GPictureResource.h"

class WB_EXPORT GTgaResource : public GPictureResource {
public:
    GTgaResource();
    ~GTgaResource() override;  // frees the pixels, then the texture goes
    bool loadFile(const char* path) override;
    void reload() override;

    int32_t getWidth() const { return width; }
    int32_t getHeight() const { return height; }
    int32_t getInternalFormat() const { return internalFormat; }
    int32_t getPixelFormat() const { return pixelFormat; }
    const uint8_t* getPixels() const { return pixels; }

    // The side limit when no context is current to ask.
    static constexpr int32_t kFallbackMaxSide = 16384;

private:
    void forget();

    int32_t width = 0;
    int32_t height = 0;
    int32_t internalFormat = 0;
    int32_t pixelFormat = 0;
    uint8_t* pixels = nullptr;
};
