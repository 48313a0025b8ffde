/*
 * Finds the size of the message at the front of a buffer from its header, without consuming any
 * bytes.
 */
#include "Framing.h"

#include "socketry/Socketry.h"

namespace socketry {

namespace {

uint16_t ReadLe16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

}  // namespace

FrameState ExamineFrame(const uint8_t* data, size_t size) {
    if (size < static_cast<size_t>(kHeaderFieldsSize)) return {FrameState::NeedMore, 0};
    const uint16_t type = ReadLe16(data + 4);
    const auto length = static_cast<int16_t>(ReadLe16(data + 6));
    const int headerSize = type == kTypeLong ? kHeaderSizeLong : type == kTypeShort ? kHeaderSizeShort : 0;
    if (headerSize == 0 || length < 0) return {FrameState::Bad, 0};
    // Type 257 with length 10 gives 10 + 27 = 37 bytes; a Bad header is reported before its body
    // has arrived.
    const int32_t total = length + headerSize;
    if (total > kAreaSize) return {FrameState::Bad, 0};
    if (size < static_cast<size_t>(total)) return {FrameState::NeedMore, 0};
    return {FrameState::Complete, total};
}

}  // namespace socketry
