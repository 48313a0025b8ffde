#pragma once
// A texture named by folder, bare name and kind (0 BMP, 1 TGA, 2 JPEG), loaded through a picture
// resource of that kind. The name is resolved in the folder given, never the current one.
#include <cstdint>
#include <string>

#include <oscore/Export.h>

class GPictureResource;

class WB_EXPORT GTexture {
public:
    GTexture();
    GTexture(const GTexture&) = delete;
    GTexture& operator=(const GTexture&) = delete;
    virtual ~GTexture();  // deletes the picture resource

    // Replaces the picture resource; answers what the resource answered (false for a refused name, an
    // unknown type or a path over 1,023 characters). Name and type are kept either way.
    bool load(const char* folder, const char* name, int type);
    void render() const;
    void reload();

    // Record: int32 length, the name, int32 file type (the version is not used). Reading loads nothing.
    void writeFile(void* file, int version) const;
    void readFile(void* file, int version);
    void deepCopy(GTexture* target) const;  // name and type; not the picture

    const std::string& getFileName() const { return name; }
    int32_t getFileType() const { return fileType; }
    GPictureResource* getPictureResource() const { return resource; }

    static constexpr size_t kPathLimit = 1023;

protected:
    bool LoadBmp(const char* path);
    bool LoadTga(const char* path);
    bool LoadJpg(const char* path);

private:
    bool adopt(GPictureResource* next, const char* path);

    GPictureResource* resource = nullptr;
    std::string name;
    int32_t fileType = -1;
};

// Kept for the kit's interface: no fields, copies do nothing.
class WB_EXPORT GTexCoord {
public:
    GTexCoord() = default;
    GTexCoord(const GTexCoord&) {}
    GTexCoord& operator=(const GTexCoord&) { return *this; }
    virtual ~GTexCoord();
};
