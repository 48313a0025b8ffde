#pragma once
// Touch points of single-touch mode: decoding touch records, the per-frame tracker that turns them
// into mouse events, and the edge-key collector for touches outside the calibrated area.
#include <cstdint>

#include "quorvelcore/DeviceRecord.h"
#include "quorvelcore/Protocol.h"

namespace quorvel {

constexpr int MAX_TOUCH_RECORDS = 5;
constexpr int MAX_HISTORY = 500;

struct _TOUCH_POINT_RECORD {
    uint8_t xRaw;
    uint8_t xIndex[2];
    uint8_t xAfterRaw;
    uint8_t xWidth;
    uint8_t yRaw;
    uint8_t yIndex[2];
    uint8_t yAfterRaw;
    uint8_t yWidth;
    uint8_t stamp[2];
};
static_assert(sizeof(_TOUCH_POINT_RECORD) == 12);

// Decodes with the init table given (null: no shading correction).
int DecodeTouchRecordsWith(const _LIGHT_TABLE* table, const uint8_t* report, _TOUCH_SAMPLE* out);
int DecodeTouchRecords(int frame, const uint8_t* report, _TOUCH_SAMPLE* out);
int IsOutsideCalibratedArea(int frame, const uint8_t* report);
void CollectEdgeKeyTouch(int frame, const uint8_t* report);
void TrackSingleTouch(int frame, const uint8_t* report, _MOUSE_EVENT_LIST& events);
int GetTouchState(int frame);  // 1 up, 2 pressed, 3 dragging

}  // namespace quorvel
