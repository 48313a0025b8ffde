#pragma once
// What a caller hands the board engine's IKernelCenter::InsertResource: a file to place on the current
// page as an object of the record's kind. The caller zeroes the record before filling it.
#include <cstdint>

// Kinds of ResourceInsertInfo::kind; 3, 9 and any other value make nothing.
enum ResourceInsertKind : int32_t {
    RESOURCE_INSERT_NONE = 0,
    RESOURCE_INSERT_PICTURE = 1,
    RESOURCE_INSERT_BACKGROUND_PICTURE = 2,  // page background kind 100
    RESOURCE_INSERT_VIDEO_LINK = 4,
    RESOURCE_INSERT_AUDIO_LINK = 5,
    RESOURCE_INSERT_FLASH_LINK = 6,
    RESOURCE_INSERT_FILL = 7,  // a "Flood" of the manual fill colour
    RESOURCE_INSERT_NOTHING = 8,
    RESOURCE_INSERT_PLAIN_BACKGROUND_PICTURE = 10,  // page background kind 0
    RESOURCE_INSERT_BOOK = 11,
    RESOURCE_INSERT_SKETCHDOCK_LINK = 12,
    RESOURCE_INSERT_BOOK_SPREAD = 13,  // page background kind 100
};

inline constexpr int kResourcePathChars = 260;

struct ResourceInsertInfo {
    int32_t kind;
    int32_t x, y;           // view pixels, -1 for the view's centre
    int32_t width, height;  // page pixels; 0 takes a picture's own size
    wchar_t sourcePath[kResourcePathChars];  // the file to insert
    wchar_t storedPath[kResourcePathChars];  // set by the engine: where the document keeps the file
    int32_t reserved;
    int32_t bookSide;  // books: even places the book on the right half of the spread, odd on the left
};
