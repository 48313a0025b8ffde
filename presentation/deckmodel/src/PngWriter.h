#pragma once
// PNG files of 32-bit ARGB pixels written at zlib's fastest level: page pictures are written once and
// read once, so speed counts more than a smaller file.
#include <cstdint>
#include <string>

namespace deck {

// `rows` points at the first of `height` rows of `width` pixels (B, G, R, A bytes in memory, colours
// premultiplied by alpha), `stride` bytes apart. Opaque pictures are written without their alpha.
// False when the file cannot be written.
bool WriteFastPng(const std::string& path, const uint8_t* rows, int width, int height, int stride);

}  // namespace deck
