#pragma once
// A host command to a simulated frame: id 0xF1, command, sub-code, payload from byte 4, checksum.
#include <array>
#include <cstdint>
#include <initializer_list>

namespace osdevice {

inline std::array<uint8_t, 32> Command(uint8_t command, uint8_t sub, std::initializer_list<uint8_t> payload = {}) {
    std::array<uint8_t, 32> c{};
    c[0] = 0xF1;
    c[1] = command;
    c[3] = sub;
    size_t at = 4;
    for (uint8_t b : payload) c[at++] = b;
    unsigned sum = 0;
    for (int i = 3; i < 32; ++i) sum += c[i];
    c[2] = static_cast<uint8_t>(sum);
    return c;
}

}  // namespace osdevice
