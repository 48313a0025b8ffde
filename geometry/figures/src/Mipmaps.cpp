/*
 * The short overload forwards 3 components and 4-byte rows to the long one, which answers true
 * only when GLU returns 0.
 */
#include "Mipmaps.h"

namespace figcore {

bool buildMipmaps(GLint width, GLint height, GLenum format, const void* pixels) {
    return buildMipmaps(3, width, height, format, pixels, 4);
}

bool buildMipmaps(GLint internalFormat, GLint width, GLint height, GLenum format, const void* pixels,
                  GLint alignment) {
    if (!wglGetCurrentContext()) return false;
    // Pushing the client state lets the pop restore the caller's unpack alignment.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    const GLint result =
        gluBuild2DMipmaps(GL_TEXTURE_2D, internalFormat, width, height, format, GL_UNSIGNED_BYTE, pixels);
    glPopClientAttrib();
    return result == 0;
}

}  // namespace figcore
