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
    // Replaces the texture with a mipmapped one of the pixels (linear filters, clamped), when a context
    // is current: a texture belongs to a context.
    void buildTexture(GLint internalFormat, GLint width, GLint height, GLenum format, const void* pixels,
                      GLint alignment);

    GLuint textureName = 0;
};
