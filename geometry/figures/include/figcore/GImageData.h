#pragma once
// An image record: 24-bit pixels, rows bottom-up and padded to 4 bytes, as stored in the drawing board's
// file after its figure documents and shown by GImageTexture.
#include <oscore/Export.h>

#include <cstdint>
#include <string>

class WB_EXPORT GImageData {
public:
    GImageData();
    GImageData(const GImageData&) = delete;
    GImageData& operator=(const GImageData&) = delete;
    virtual ~GImageData();
    static GImageData* createThis();
    static void releaseThis(GImageData* record);

    // Replaces the pixels with a copy of `count` bytes (null or a negative count: none).
    void copyData(const uint8_t* source, int32_t w, int32_t h, int32_t count);
    GImageData* clone() const;  // pixels, sizes and file type; not the id or the name
    // Records come from files: sizes must be positive and within kMaxSide, and the byte count the
    // padded rows times the height. A record that breaks this is read past and left empty; a byte count
    // beyond the stream fails the handle.
    void writeFile(void* file, int version) const;
    void readFile(void* file, int version);

    int32_t getId() const { return id; }
    void setId(int32_t value) { id = value; }
    int32_t getFileType() const { return fileType; }
    void setFileType(int32_t value) { fileType = value; }
    const uint8_t* getBytes() const { return bytes; }
    int32_t getWidth() const { return width; }
    int32_t getHeight() const { return height; }
    int32_t getByteCount() const { return byteCount; }
    // Pixels that fill the sizes as a texture needs them.
    bool holdsImage() const;
    static int32_t rowBytes(int32_t w) { return (w * 24 + 31) / 32 * 4; }

    static constexpr int32_t kMaxSide = 16384;
    std::string name = " ";

private:
    void clear();

    uint8_t* bytes = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t byteCount = 0;
    int32_t id = 0;
    int32_t fileType = 0;
};
