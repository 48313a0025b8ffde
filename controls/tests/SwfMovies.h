#pragma once
// Flash movie headers for tests: the plain 8 bytes and the movie body after them.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace swf_test {

// The movie after the 8 plain bytes: stage rectangle (20-bit fields), rate 8.8, frame count, some tags.
inline std::vector<uint8_t> Body(int32_t xMin, int32_t xMax, int32_t yMin, int32_t yMax, uint16_t rate88,
                          uint16_t frames) {
    std::vector<uint8_t> out;
    uint64_t bits = 0;
    int count = 0;
    auto put = [&](uint32_t value, int width) {
        for (int i = width - 1; i >= 0; --i) {
            bits = (bits << 1) | ((value >> i) & 1);
            if (++count == 8) {
                out.push_back(static_cast<uint8_t>(bits));
                bits = 0;
                count = 0;
            }
        }
    };
    put(20, 5);
    for (const int32_t v : {xMin, xMax, yMin, yMax}) put(static_cast<uint32_t>(v) & 0xFFFFF, 20);
    if (count > 0) put(0, 8 - count);
    for (const uint8_t b : {uint8_t(rate88 & 0xFF), uint8_t(rate88 >> 8), uint8_t(frames & 0xFF),
                            uint8_t(frames >> 8), uint8_t(0x40), uint8_t(0x00)}) {
        out.push_back(b);
    }
    return out;
}

inline std::vector<uint8_t> Plain(char kind, uint32_t length) {
    return {static_cast<uint8_t>(kind),
            'W',
            'S',
            10,
            static_cast<uint8_t>(length),
            static_cast<uint8_t>(length >> 8),
            static_cast<uint8_t>(length >> 16),
            static_cast<uint8_t>(length >> 24)};
}

// An uncompressed movie file of that stage (pixels), rate (frames a second) and frame count.
inline void WriteMovie(const std::filesystem::path& file, int width, int height, int rate, int frames) {
    std::vector<uint8_t> body = Body(0, width * 20, 0, height * 20, static_cast<uint16_t>(rate << 8),
                                     static_cast<uint16_t>(frames));
    std::vector<uint8_t> bytes = Plain('F', static_cast<uint32_t>(8 + body.size()));
    bytes.insert(bytes.end(), body.begin(), body.end());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
}

}  // namespace swf_test
