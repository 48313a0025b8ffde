#pragma once
// PNG files of 32-bit ARGB pixels written at zlib's fastest level: page pictures are written once and
// read once, so speed counts more than a smaller file.
#include <cstdint>
#include <string>
#include <vector>

namespace deck {

// The PNG file of `height` rows of `width` pixels from `rows` (B, G, R, A bytes in memory, colours
// premultiplied by alpha), `stride` bytes apart. Opaque pictures are stored without their alpha. Empty
// when the picture cannot be encoded.
std::vector<uint8_t> EncodeFastPng(const uint8_t* rows, int width, int height, int stride);

// False when the file cannot be written.
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace deck
