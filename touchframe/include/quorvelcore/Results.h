#pragma once
// Result codes and device states of the touch-frame program (32-bit).
#include <cstdint>

namespace quorvel {

constexpr uint32_t RESULT_OK = 1;
constexpr uint32_t RESULT_DEVICE_LOST = 544;       // frame not connected or lost
constexpr uint32_t RESULT_OPEN_FAILED = 560;       // a frame could not be opened
constexpr uint32_t RESULT_NO_REPLY = 576;          // no reply in time or read failed
constexpr uint32_t RESULT_WRITE_FAILED = 592;      // write failed or settings not confirmed
constexpr uint32_t RESULT_NOTIFY_FAILED = 608;     // device notification not registered
constexpr uint32_t RESULT_THREAD_FAILED = 256;     // thread not created
constexpr uint32_t RESULT_SPAN_TOO_SMALL = 65568;  // calibration spans too small
constexpr uint32_t RESULT_CONFIG_MISSING = 65584;
constexpr uint32_t RESULT_CALIBRATION_CANCELLED = 65792;
constexpr uint32_t RESULT_SCREEN_SIZE = 37120;

constexpr int32_t DEVICE_CONNECTED = 512;
constexpr int32_t DEVICE_DISCONNECTED = 544;
constexpr int32_t CONNECT_CLOSED = 1;
constexpr int32_t CONNECT_FAILED = 2;
constexpr int32_t CONNECT_OPENED = 4;

constexpr int kMaxFrames = 4;

}  // namespace quorvel
