#pragma once
// The frames' report protocol: 64-byte output and input reports, their checksums, commands, report
// types, the command mailbox and the mouse-event list the reader fills for the report loop.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace quorvel {

constexpr uint8_t OUTPUT_REPORT_ID = 0xF1;
constexpr uint8_t INPUT_REPORT_ID = 0xF0;
constexpr uint8_t WIDE_REPORT_ID = 0xE0;
constexpr size_t REPORT_SIZE = 64;
constexpr size_t NARROW_OUTPUT_SIZE = 32;

enum TOUCH_COMMAND : uint8_t {
    CMD_READ_INFO = 0x11,
    CMD_CHECK = 0x12,
    CMD_REFERENCE = 0x13,
    CMD_KEY_TABLE = 0x18,
    CMD_SETTINGS = 0x19,
    CMD_RUN_MODE = 0x1A,
    CMD_START_CAPTURE = 0x1F,
    CMD_POINT_UPLOAD = 0x21,
    CMD_PREPARE = 0xF4,
};

enum TOUCH_REPORT_TYPE : uint8_t {
    REPORT_DEVICE_INFO = 1,
    REPORT_CHECK_CHUNK = 2,
    REPORT_INIT_CHUNK = 3,
    REPORT_CONFIG = 8,
    REPORT_SETTINGS = 9,
    REPORT_RUN_MODE = 10,
    REPORT_TABLE_ROW = 11,
    REPORT_TOUCH = 15,
    REPORT_POINT_ECHO = 33,
    REPORT_PEN_CODE = 50,
    REPORT_NO_TOUCH = 255,
};

// Settings sub-codes of command 25.
constexpr uint8_t SUB_OPTION = 1;
constexpr uint8_t SUB_SETTINGS_READ = 16;
constexpr uint8_t SUB_SETTINGS_WRITE = 17;
constexpr uint8_t SUB_CALIBRATION_READ = 32;
constexpr uint8_t SUB_CALIBRATION_WRITE = 33;
// Run-mode sub-codes of command 26.
constexpr uint8_t RUN_MODE_RESTART = 17;
constexpr uint8_t RUN_MODE_RUN = 18;

struct _TOUCH_OUTPUT_REPORT {
    uint8_t reportId;  // 0xF1
    uint8_t command;
    uint8_t checksum;  // low 8 bits of the sum of bytes 3..31
    uint8_t subCode;
    uint8_t payload[60];  // bytes 4..31 carry the command's data; 32..63 stay zero
};
static_assert(sizeof(_TOUCH_OUTPUT_REPORT) == 64);

struct _TOUCH_INPUT_REPORT {
    uint8_t reportId;  // 0xF0, or 0xE0 on a wide-report frame
    uint8_t type;
    uint8_t checksum;  // low 8 bits of the sum of bytes 3..63
    uint8_t subCode;   // the record count for touch reports
    uint8_t payload[60];
};
static_assert(sizeof(_TOUCH_INPUT_REPORT) == 64);

inline uint16_t ReadLE16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
inline uint32_t ReadLE32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
inline void WriteLE16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v & 0xFF);
    p[1] = static_cast<uint8_t>(v >> 8);
}

// Both are plain 8-bit sums with carries dropped.
uint8_t ComputeOutputChecksum(const uint8_t* report);  // bytes 3..31
int CheckInputReport(const uint8_t* report);           // 1 when byte 2 is the sum of bytes 3..63

// One per frame. The sender lock keeps two senders apart; the handover lock guards the image, the
// ticket and every change of state, so a finished write can only complete the command it took.
struct _DEVICE_MAILBOX {
    std::atomic<int32_t> state{1};  // 1 free, 0 a command is pending
    uint8_t command = 0;            // the command code while the image is filled, then 1
    uint8_t image[REPORT_SIZE] = {};
    std::atomic<int32_t> result{1};  // 1 written, 544 frame gone, 0 still pending
    uint32_t ticket = 0;             // counts the commands posted
    std::mutex senderLock;
    std::mutex handover;
};

constexpr uint32_t MOUSEEVENTF_MOVE = 0x0001;
constexpr uint32_t MOUSEEVENTF_LEFTDOWN = 0x0002;
constexpr uint32_t MOUSEEVENTF_LEFTUP = 0x0004;
constexpr uint32_t MOUSEEVENTF_RIGHTDOWN = 0x0008;
constexpr uint32_t MOUSEEVENTF_RIGHTUP = 0x0010;
constexpr uint32_t MOUSEEVENTF_ABSOLUTE = 0x8000;

struct _MOUSE_EVENT {
    int32_t dx;  // absolute 0..65535
    int32_t dy;
    uint32_t flags;
};
static_assert(sizeof(_MOUSE_EVENT) == 12);

constexpr uint32_t MAX_MOUSE_EVENTS = 200;

struct _MOUSE_EVENT_LIST {
    uint32_t count;
    _MOUSE_EVENT events[MAX_MOUSE_EVENTS];
};
static_assert(sizeof(_MOUSE_EVENT_LIST) == 4 + 12 * MAX_MOUSE_EVENTS);

// An event that would exceed the list's room is dropped.
void AppendMouseEvent(_MOUSE_EVENT_LIST& list, double x, double y, uint32_t flags);

}  // namespace quorvel
