#include "figcore/GPictureResource.h"

GPictureResource::GPictureResource() = default;
GPictureResource::~GPictureResource() { release(); }

void GPictureResource::render() const {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, textureName);
}

void GPictureResource::release() {
    if (textureName) glDeleteTextures(1, &textureName);
    textureName = 0;
}
