/*
 * Walks the units of one H.264 packet, by length prefixes or by start codes, and ends with false
 * at the first unit that must be kept. Reaching the end is not enough: at least one slice that
 * nothing refers to must have been met, so a packet of filler alone is false too.
 */
#include "H264Units.h"

namespace osmedia::detail {

namespace {

enum UnitType : uint8_t { kSlice = 1, kSupplemental = 6, kDelimiter = 9, kFiller = 12 };

// Updates sawSlice; false when the unit makes the packet one to keep.
bool Disposable(uint8_t header, bool& sawSlice) {
    // The low five bits are the unit's type and 0x60 masks its reference mark: header 0x01 is a
    // slice to drop, 0x41 the same type but referred to, so kept.
    const uint8_t type = header & 0x1F;
    const bool referred = (header & 0x60) != 0;
    if (type == kSlice && !referred) {
        sawSlice = true;
        return true;
    }
    return type == kSupplemental || type == kDelimiter || type == kFiller;
}

bool LengthPrefixed(size_t lengthSize, const uint8_t* data, size_t size) {
    bool sawSlice = false;
    size_t at = 0;
    while (at < size) {
        if (size - at < lengthSize) return false;
        size_t length = 0;
        for (size_t i = 0; i < lengthSize; ++i) length = (length << 8) | data[at + i];
        at += lengthSize;
        // Checked in this order so that data[at] is read only when the unit lies wholly inside the
        // packet.
        if (length == 0 || length > size - at || !Disposable(data[at], sawSlice)) return false;
        at += length;
    }
    return sawSlice;
}

bool StartCodes(const uint8_t* data, size_t size) {
    bool sawSlice = false;
    for (size_t at = 0; at + 3 < size; ++at) {
        if (data[at] == 0 && data[at + 1] == 0 && data[at + 2] == 1) {
            if (!Disposable(data[at + 3], sawSlice)) return false;
            at += 3;
        }
    }
    return sawSlice;
}

}  // namespace

bool H264PacketIsDisposable(const uint8_t* config, size_t configSize, const uint8_t* data, size_t size) {
    if (data == nullptr || size == 0) return false;
    // The low two bits of config[4] hold the length field's size less one: 3 means four-byte
    // lengths.
    const bool avcc = config != nullptr && configSize >= 7 && config[0] == 1;
    return avcc ? LengthPrefixed((config[4] & 3) + 1u, data, size) : StartCodes(data, size);
}

}  // namespace osmedia::detail
