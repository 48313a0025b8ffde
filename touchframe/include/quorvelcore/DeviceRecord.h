#pragma once
// The records a frame fills through its replies, and the calibration the program computes for it.
#include <cstddef>
#include <cstdint>

namespace quorvel {

struct _LIGHT_GROUP {
    uint16_t value;
    uint8_t count;
    uint8_t unused;
};
static_assert(sizeof(_LIGHT_GROUP) == 4);

// Device-information block, 120 bytes.
struct _DEVICE_INFO_BLOCK {
    _LIGHT_GROUP groups[6];  // X groups 1..3, Y groups 1..3
    uint16_t config[4];
    uint16_t productDate;  // bits 9..15 year - 2010, 5..8 month, 0..4 day
    uint16_t unused1;
    uint32_t productSerial;
    char versionText[64];  // NUL-terminated, at most 16 characters
    uint8_t multiTouch;
    uint8_t neutralFlag;
    uint8_t edgeMarginFlag;
    uint8_t edgeKeyFlag;  // 0 and 255: no edge keys
    uint8_t lightScale;   // 0 and 255 mean 100
    uint8_t reservedA;
    uint8_t calibrationFormat;
    uint8_t reservedB;
    uint8_t reservedC;
    uint8_t maxPoints;
    uint8_t featureBits;  // bit 0: the frame holds an edge-key table
    uint8_t unused2;
    uint32_t modelType;  // 1, or 2 for the "VQ02R10" model
};
static_assert(sizeof(_DEVICE_INFO_BLOCK) == 120);
static_assert(offsetof(_DEVICE_INFO_BLOCK, config) == 24);
static_assert(offsetof(_DEVICE_INFO_BLOCK, productDate) == 32);
static_assert(offsetof(_DEVICE_INFO_BLOCK, productSerial) == 36);
static_assert(offsetof(_DEVICE_INFO_BLOCK, versionText) == 40);
static_assert(offsetof(_DEVICE_INFO_BLOCK, multiTouch) == 104);
static_assert(offsetof(_DEVICE_INFO_BLOCK, lightScale) == 108);
static_assert(offsetof(_DEVICE_INFO_BLOCK, calibrationFormat) == 110);
static_assert(offsetof(_DEVICE_INFO_BLOCK, featureBits) == 114);
static_assert(offsetof(_DEVICE_INFO_BLOCK, modelType) == 116);

// Stored calibration: corners 0..3 and the centre as 16-bit x, y pairs, then seven screen bytes.
struct __attribute__((packed)) _CALIBRATION_REPLY {
    uint16_t xy[10];
    uint8_t screenBytes[7];
};
static_assert(sizeof(_CALIBRATION_REPLY) == 27);

constexpr uint8_t TOUCH_MODE_SINGLE = 0x1F;
constexpr uint8_t TOUCH_MODE_MULTI = 0xF2;
constexpr uint8_t TOUCH_MODE_MOUSE = 0xF4;

struct _TOUCH_SETTINGS {
    uint8_t touchMode;
    uint8_t touchPoints;
    uint8_t unused[2];
    int32_t smoothCoefficient;
    int32_t rightKeyDelay;  // ms
    int32_t distanceJudgeRightKeyDown;
    int32_t rightKeyEnable;
    int32_t smoothCoefficientMulti;
};
static_assert(sizeof(_TOUCH_SETTINGS) == 24);

constexpr int MAX_LIGHTS = 512;
constexpr int CHUNK_VALUES = 48;
constexpr int MAX_CHUNKS = 20;

struct _LIGHT_TABLE {
    int32_t xComplete;
    int32_t xCount;
    uint8_t x[MAX_LIGHTS];
    int32_t yComplete;
    int32_t yCount;
    uint8_t y[MAX_LIGHTS];
    uint8_t extra[48];
    int32_t state;  // 0 collecting, 1 complete, 2 extra block received
    int32_t xMean;
    int32_t yMean;
    int32_t xDeviation;
    int32_t yDeviation;
};
static_assert(sizeof(_LIGHT_TABLE) == 1108);

struct _CAL_POINT {
    double x;
    double y;
    uint8_t unused[8];
};

enum CAL_LINE_KIND : int32_t { LINE_ORDINARY = 0, LINE_VERTICAL = 1, LINE_HORIZONTAL = 2 };

struct _CAL_LINE {
    int32_t kind;
    double slope;
    double intercept;
    double length;
};

enum CAL_KIND : int32_t { CAL_RECTANGLE = 0, CAL_FIVE_POINT = 1 };
enum CAL_LINE_INDEX { SIDE_A = 0, SIDE_B, SIDE_C, SIDE_D, DIAGONAL_E, DIAGONAL_F };

// Corners follow the screen: 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left, 4 the centre.
struct _CALIBRATION_BLOCK {
    int32_t kind;
    _CAL_POINT points[5];
    _CAL_LINE lines[6];  // A 0-3, B 3-2, C 1-2, D 1-0, E 0-2, F 1-3
    double xScale;
    double yScale;
    double xStart;
    double yStart;
    double xSpan;
    double ySpan;
};

struct _TOUCH_SAMPLE {
    double x;  // light units
    double y;
    uint32_t time;  // 16-bit millisecond stamp of the frame
};

struct _CAPTURE_POINT_INFO {
    double x;
    double y;
    int32_t noTouchCount;
    int32_t sampleCount;
    int32_t ready;
    int32_t capturing;
};

}  // namespace quorvel
