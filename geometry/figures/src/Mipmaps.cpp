#include "Mipmaps.h"

namespace figcore {

bool buildMipmaps(GLint width, GLint height, GLenum format, const void* pixels) {
    if (!wglGetCurrentContext()) return false;
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    const GLint result = gluBuild2DMipmaps(GL_TEXTURE_2D, 3, width, height, format, GL_UNSIGNED_BYTE, pixels);
    glPopClientAttrib();
    return result == 0;
}

}  // namespace figcore
