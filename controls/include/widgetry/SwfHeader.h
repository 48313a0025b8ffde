#pragma once
// The header of a Flash movie file: its stage size, frame rate and frame count. The flash player dialog
// cannot play movies here; its stand-in movie control runs the frame counter from this header.
#include <cstdint>
#include <span>
#include <string>

#include "oscore/Export.h"

struct SwfHeader {
    char compression = 0;  // 'F' none, 'C' zlib, 'Z' LZMA
    int version = 0;
    uint32_t fileLength = 0;  // of the uncompressed movie
    int stageWidth = 0;       // pixels (twips / 20)
    int stageHeight = 0;
    double frameRate = 0;  // frames a second
    int frameCount = 0;
};

// Stages larger than this on a side are refused as lying.
inline constexpr int kSwfMaxStageSide = 8192;

// False for anything that is not a whole, believable header: an unknown signature, data too short or
// not decompressing, a stated length shorter than the header, an empty or oversized stage.
WB_EXPORT bool ReadSwfHeader(std::span<const uint8_t> bytes, SwfHeader& out);
WB_EXPORT bool ReadSwfHeaderFile(const std::wstring& path, SwfHeader& out);
