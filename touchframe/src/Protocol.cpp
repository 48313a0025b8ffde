#include "quorvelcore/Protocol.h"

namespace quorvel {

uint8_t ComputeOutputChecksum(const uint8_t* report) {
    unsigned sum = 0;
    for (size_t i = 3; i < NARROW_OUTPUT_SIZE; ++i) sum += report[i];
    return static_cast<uint8_t>(sum & 0xFF);
}

int CheckInputReport(const uint8_t* report) {
    unsigned sum = 0;
    for (size_t i = 3; i < REPORT_SIZE; ++i) sum += report[i];
    return static_cast<uint8_t>(sum & 0xFF) == report[2] ? 1 : 0;
}

void AppendMouseEvent(_MOUSE_EVENT_LIST& list, double x, double y, uint32_t flags) {
    if (list.count >= MAX_MOUSE_EVENTS) return;
    list.events[list.count++] = {static_cast<int32_t>(x), static_cast<int32_t>(y),
                                 flags | MOUSEEVENTF_ABSOLUTE};
}

}  // namespace quorvel
