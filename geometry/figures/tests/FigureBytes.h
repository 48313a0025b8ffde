#pragma once
// Hand-written stream fixtures: little-endian int32 and float32 fields appended in record order, and an
// in-memory file handle holding them.
#include <oscore/FileHandle.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace figtest {

struct Bytes {
    std::string data;
    Bytes& i(int32_t v) {
        data.append(reinterpret_cast<const char*>(&v), 4);
        return *this;
    }
    Bytes& f(float v) {
        data.append(reinterpret_cast<const char*>(&v), 4);
        return *this;
    }
    Bytes& fs(std::initializer_list<float> vs) {
        for (float v : vs) f(v);
        return *this;
    }
    Bytes& is(std::initializer_list<int32_t> vs) {
        for (int32_t v : vs) i(v);
        return *this;
    }
    // The base record of a figure with an empty name: flags, id, colour, projection (version-gated).
    Bytes& base(int version, int32_t id, float r = 0, float g = 0, float b = 1) {
        is({0, 1});
        if (version > 12) i(1);
        is({id, 0});
        fs({r, g, b});
        i(0);
        if (version > 45) i(0);
        return *this;
    }
    Bytes& raw(const std::string& more) {
        data += more;
        return *this;
    }
};

}  // namespace figtest
