#pragma once
// Builds the mipmaps of the bound 2D texture from 24-bit rows padded to 4 bytes, whatever unpack
// alignment a text bitmap left. Without a current context GLU would read a null version text: nothing
// is built then, and false is the answer.
#include <osgl/Wgl.h>

namespace figcore {

bool buildMipmaps(GLint width, GLint height, GLenum format, const void* pixels);

}  // namespace figcore
