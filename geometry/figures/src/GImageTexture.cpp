#include "figcore/GImageTexture.h"

#include "figcore/GImageData.h"

GImageTexture::GImageTexture() = default;

GImageTexture::~GImageTexture() {
    if (textureName) glDeleteTextures(1, &textureName);
}

GImageTexture* GImageTexture::createThis() { return new GImageTexture; }
void GImageTexture::releaseThis(GImageTexture* texture) { delete texture; }

void GImageTexture::resetTexture() {
    if (textureName) glDeleteTextures(1, &textureName);
    textureName = 0;
    glEnable(GL_TEXTURE_2D);
    if (!imageData || !imageData->holdsImage()) return;  // mipmapping would read past the pixels
    glGenTextures(1, &textureName);
    glBindTexture(GL_TEXTURE_2D, textureName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Rows are padded to 4 bytes whatever alignment the text bitmaps left behind.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gluBuild2DMipmaps(GL_TEXTURE_2D, 3, imageData->getWidth(), imageData->getHeight(),
                      imageData->getFileType() == 1 ? GL_RGB : GL_BGR, GL_UNSIGNED_BYTE, imageData->getBytes());
    glPopClientAttrib();
}

void GImageTexture::render() const {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, textureName);
}
