#pragma once
// Cuts a connection's byte stream into messages by their header.
#include <cstddef>
#include <cstdint>

namespace socketry {

struct FrameState {
    enum Kind { NeedMore, Complete, Bad } kind;
    int32_t total;  // the message's size when Complete
};

// Looks at the bytes received so far for the next message. A header split over several receives waits
// for the rest; an unknown type, a negative length or a total beyond the area is Bad.
FrameState ExamineFrame(const uint8_t* data, size_t size);

}  // namespace socketry
