#pragma once
// A texture loaded from a picture file; the texture manager picks the class by file type.
#include <osgl/Wgl.h>

class WB_EXPORT GPictureResource {
public:
    GPictureResource();
    GPictureResource(const GPictureResource&) = delete;
    GPictureResource& operator=(const GPictureResource&) = delete;
    virtual ~GPictureResource();  // deletes the texture
    virtual void render() const;
    virtual bool loadFile(const char* path) = 0;
    virtual void reload() = 0;

    void release();  // deletes the texture
    GLuint getTextureName() const { return textureName; }

protected:
    GLuint textureName = 0;
};
