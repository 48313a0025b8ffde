#pragma once
// Builds the mipmaps of the bound 2D texture, whatever unpack alignment a text bitmap left. Without a
// current context GLU would read a null version text: nothing is built then, and false is the answer.
#include <osgl/Wgl.h>

namespace figcore {

// 24-bit rows padded to 4 bytes, 3 components.
bool buildMipmaps(GLint width, GLint height, GLenum format, const void* pixels);
// Rows of the given internal format and pixel format, aligned to `alignment` bytes.
bool buildMipmaps(GLint internalFormat, GLint width, GLint height, GLenum format, const void* pixels,
                  GLint alignment);

}  // namespace figcore
