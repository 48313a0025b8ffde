#pragma once
// A mipmapped texture of an image record (not owned). Built on the current context.
#include <osgl/Wgl.h>

class GImageData;

class WB_EXPORT GImageTexture {
public:
    GImageTexture();
    GImageTexture(const GImageTexture&) = delete;
    GImageTexture& operator=(const GImageTexture&) = delete;
    virtual ~GImageTexture();
    static GImageTexture* createThis();
    static void releaseThis(GImageTexture* texture);

    // Deletes the texture and builds it again from the record; a record without a whole image gets none.
    void resetTexture();
    void render() const;

    void setImageData(GImageData* data) { imageData = data; }
    GImageData* getImageData() const { return imageData; }
    GLuint getTextureName() const { return textureName; }

private:
    GLuint textureName = 0;
    GImageData* imageData = nullptr;
};
