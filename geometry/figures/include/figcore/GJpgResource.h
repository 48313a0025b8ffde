#pragma once
// A JPEG file as a texture, decoded with libjpeg into bottom-up RGB rows padded to 4 bytes. A file that
// cannot be opened, is damaged or cut short, or whose colours are neither RGB nor grey (CMYK) loads
// nothing.
#include <cstdint>

#include "figcore/GPictureResource.h"

class WB_EXPORT GJpgResource : public GPictureResource {
public:
    GJpgResource();
    ~GJpgResource() override;
    bool loadFile(const char* path) override;
    // As loadFile, refusing before any decoding a picture whose header declares more than `maxPixels`
    // (width times height); `refusedForSize` then tells that apart from a damaged file.
    bool loadFile(const char* path, uint64_t maxPixels);
    bool refusedForSize() const { return tooLarge; }
    void reload() override;

    uint32_t getWidth() const { return width; }
    uint32_t getHeight() const { return height; }
    const uint8_t* getPixels() const { return pixels; }

    // Larger images are refused by the size their header declares, before decoding: width and height
    // each, and (by default) width times height, 64 million pixels or 192 MB of rows.
    static constexpr uint32_t kMaxSide = 16384;
    static constexpr uint64_t kMaxPixels = uint64_t(64) << 20;

private:
    uint32_t width = 0;
    uint32_t height = 0;
    uint8_t* pixels = nullptr;
    bool tooLarge = false;
};
