#pragma once
// The current drawing settings record and its pen and shape parts. Pens and shapes copy their part
// whole, so both parts are fixed-width and sit at fixed offsets of the record.
#include <cstddef>
#include <cstdint>
#include <string>

#include "oscore/WinTypes.h"

enum emShowMode : int32_t {
    SHOW_MODE_0 = 0,
    SHOW_MODE_1 = 1,
};

// Pen part: the first five fields of tagDrawConfig.
struct tagPenStyle {
    float width;       // page pixels
    uint32_t colour;   // ARGB; alpha is the pen's opacity
    int32_t startCap;  // graphics line cap, 2 = round
    int32_t endCap;
    int32_t dashStyle;  // 0 = solid
};
static_assert(sizeof(tagPenStyle) == 20);

// Shape part: the nine fields after the pen part.
struct tagShapeStyle {
    float width;
    uint32_t strokeColour;  // ARGB
    int32_t startCap;       // 2 round, 20 arrow anchor
    int32_t endCap;
    int32_t dashStyle;         // 0 solid … 5 custom
    int32_t styleFill;         // fill flag of the replay and of GetStyle("fill")
    int32_t reserved;          // carried and copied only
    uint32_t reservedColour;   // ARGB, carried and copied only
    uint32_t styleFillColour;  // ARGB
};
static_assert(sizeof(tagShapeStyle) == 36);

// Owned by the shared basics; components keep a pointer, never a copy.
struct tagDrawConfig {
    tagPenStyle pen;
    tagShapeStyle shape;
    int32_t eraserWidth;
    std::wstring drawType;     // "pen", "shape", "erase", "hand", "gesture", ...
    std::wstring drawSubType;  // "normalpen", ...
    uint32_t spareColour;      // ARGB, 0xFFFFFFFF after load
    uint32_t unsetWord;
    emShowMode showMode;
};
static_assert(offsetof(tagDrawConfig, pen) == 0);
static_assert(offsetof(tagDrawConfig, shape) == sizeof(tagPenStyle));
