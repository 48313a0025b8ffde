#pragma once
// A bitmap file as a texture, decoded by os/ui's CImage into 24-bit RGB rows stored bottom-up and padded
// to 4 bytes, as the JPEG resource keeps them. A file that does not decode loads nothing (false).
#include <cstdint>

#include "figcore/GPictureResource.h"

class WB_EXPORT GBmpResource : public GPictureResource {
public:
    GBmpResource();
    ~GBmpResource() override;
    bool loadFile(const char* path) override;
    void reload() override;

    int32_t getWidth() const { return width; }
    int32_t getHeight() const { return height; }
    const uint8_t* getPixels() const { return pixels; }

private:
    void forget();

    int32_t width = 0;
    int32_t height = 0;
    uint8_t* pixels = nullptr;
};
