/*
 * Turns an image record into an OpenGL texture. resetTexture uploads the pixels and must run
 * again, with a context current, after the image changes; render then binds the result for the
 * drawing that follows.
 */
#include "figcore/GImageTexture.h"

#include "Mipmaps.h"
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
    // Mipmapping would read past the pixels of a record without a whole image.
    if (!wglGetCurrentContext() || !imageData || !imageData->holdsImage()) return;
    glEnable(GL_TEXTURE_2D);
    glGenTextures(1, &textureName);
    glBindTexture(GL_TEXTURE_2D, textureName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // A fileType of 1 means red comes first in each pixel; any other value is taken as blue first.
    figcore::buildMipmaps(imageData->getWidth(), imageData->getHeight(),
                          imageData->getFileType() == 1 ? GL_RGB : GL_BGR, imageData->getBytes());
}

void GImageTexture::render() const {
    glEnable(GL_TEXTURE_2D);
    // With no texture made, this binds name 0, OpenGL's default texture.
    glBindTexture(GL_TEXTURE_2D, textureName);
}
