/*
 * Owns one OpenGL texture, where the name 0 means there is none. buildTexture replaces the old
 * texture and needs a current context.
 */
#include "figcore/GPictureResource.h"

#include "Mipmaps.h"

GPictureResource::GPictureResource() = default;
GPictureResource::~GPictureResource() { release(); }

void GPictureResource::render() const {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, textureName);
}

void GPictureResource::release() {
    if (textureName) glDeleteTextures(1, &textureName);
    // Zeroing the name keeps a second release, such as the destructor's, from deleting it again.
    textureName = 0;
}

void GPictureResource::buildTexture(GLint internalFormat, GLint width, GLint height, GLenum format,
                                    const void* pixels, GLint alignment) {
    release();
    // Without a context the name stays 0, and render then binds the default texture.
    if (!wglGetCurrentContext()) return;
    glEnable(GL_TEXTURE_2D);
    glGenTextures(1, &textureName);
    glBindTexture(GL_TEXTURE_2D, textureName);
    figcore::buildMipmaps(internalFormat, width, height, format, pixels, alignment);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // This filter samples between mipmap levels, so it relies on the chain built above.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
}
