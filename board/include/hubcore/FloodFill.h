#pragma once
// The flood fill of a tap: the 4-connected area of pixels with exactly the tapped colour in a private copy
// of the shown picture, found line by line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "oscore/Export.h"
#include "osui/Types.h"

namespace hubcore {

struct FillRun {
    int32_t row, left, right;  // right included
};

struct FloodArea {
    std::vector<FillRun> runs;
    RECT bound{0, 0, 0, 0};  // of the filled pixels, widened by 2 px on each side
};

// `pixels` holds width × height colours, top row first (only the low 24 bits count). Nothing when the tap
// lies outside, its colour already is `paint`, the fill takes longer than `limitMs` on the engine's clock,
// or it would cover more than 99 % of the picture.
WB_EXPORT std::optional<FloodArea> FloodFillArea(const uint32_t* pixels, int32_t width, int32_t height, int32_t x, int32_t y,
                                          uint32_t paint, uint64_t limitMs = 200);

// The filled area as region data a "Flood" object reads: runs of the same columns on following rows
// become one rectangle.
WB_EXPORT std::vector<uint8_t> FloodRegionData(const FloodArea& area);

// Writes region data to a new private file (mode 0600, unique name) in the user's runtime folder; the
// file's path, or empty when none could be written.
WB_EXPORT std::wstring WritePrivateRegionFile(const std::vector<uint8_t>& data);

}  // namespace hubcore
