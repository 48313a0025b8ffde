#pragma once
// The texture table: textures looked up by name (byte for byte, whatever folder and type), and the image
// block that carries their picture files through a stream and writes them into a folder again.
#include <list>

#include <oscore/Export.h>

class GTexture;

class WB_EXPORT GTextureMgr {
public:
    GTextureMgr();
    GTextureMgr(const GTextureMgr&) = delete;
    GTextureMgr& operator=(const GTextureMgr&) = delete;
    virtual ~GTextureMgr();  // deletes the textures

    // The first texture of that name; else a new one, loaded and kept even when its file did not load.
    GTexture* findTexture(const char* folder, const char* name, int type);
    void reload();

    // Block: int32 count; per entry int32 length, name ("<name>.JPG", whatever the file type), int32
    // size (0 when the file cannot be read), the file's bytes.
    void writeImageSerialize(void* file, const char* folder) const;
    // Writes each entry with data and a bare name into `folder` (replacing a file, never through a
    // link); an entry longer than the bytes left ends the read.
    void readImageSerialize(void* file, const char* folder);

    const std::list<GTexture*>& getTextures() const { return textures; }

private:
    std::list<GTexture*> textures;
};
