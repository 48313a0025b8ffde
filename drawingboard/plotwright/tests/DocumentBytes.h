#pragma once
// Board documents written byte by byte for the reader's tests: the header fields of a version with
// their gates, captions, figure streams of empty pages, image records.
#include <figcore/GImageData.h>
#include <figcore/GShapeMgr.h>
#include <oscore/FileHandle.h>

#include <cstdint>
#include <string>

#include "plotwright/CSKDocument.h"

namespace boardtest {

struct Bytes {
    std::string s;
    Bytes& i32(int32_t v) {
        for (int i = 0; i < 4; ++i) s.push_back(char((uint32_t(v) >> (8 * i)) & 0xFF));
        return *this;
    }
    Bytes& i16(int16_t v) {
        s.push_back(char(v & 0xFF));
        s.push_back(char((uint16_t(v) >> 8) & 0xFF));
        return *this;
    }
    Bytes& raw(const std::string& bytes) {
        s += bytes;
        return *this;
    }
    Bytes& text(const std::string& t) { return i32(int32_t(t.size())).raw(t); }
};

// The figure stream of an empty page at version v, as the figure kit writes it.
inline std::string emptyPageStream(int v) {
    GShapeMgr page;
    HANDLE file = os::CreateMemoryFile();
    page.writeFile(file, v);
    std::string bytes = os::MemoryFileBytes(file);
    CloseHandle(file);
    return bytes;
}

// The settings a test file carries.
struct Header {
    int32_t showType = 2;
    int32_t axisOnChanging = 0;
    int32_t autoAnimation = 1;
    int32_t autoRotateKind = 1;
    int32_t level = 0;
    int32_t lock = 1;
    int32_t reservedA = 7, reservedB = 8, reservedE = 9;
};

// Fields 1 to 11 of a file of version v (magic "zqm" from 37 on unless `magic` says otherwise).
inline Bytes headerOf(int v, const Header& h = {}, const std::string& magic = "zqm") {
    Bytes b;
    b.i32(v);
    if (v > 36) b.raw(magic);
    if (v > 48) b.i32(0).i32(0);
    if (v >= 45 && v <= 47) b.i16(5);
    if (v > 14) b.i32(h.level);
    if (v > 10) b.i32(h.reservedE);
    if (v > 9) b.i32(h.reservedB);
    if (v > 42) b.i32(h.lock);
    if (v > 0) b.i32(h.showType).i32(h.axisOnChanging);
    if (v > 2) b.i32(h.autoAnimation).i32(h.autoRotateKind);
    if (v > 33) b.i32(h.reservedA);
    return b;
}

// A whole file of version v with `pages` empty pages captioned "p1", "p2" ... and no pictures.
inline std::string fileOf(int v, int pages = 1, const Header& h = {}) {
    Bytes b = headerOf(v, h);
    b.i32(pages);
    for (int i = 0; i < pages; ++i) b.i32(1).text("p" + std::to_string(i + 1));
    b.i32(pages);
    for (int i = 0; i < pages; ++i) b.raw(emptyPageStream(v));
    if (v > 6 && v < 25) b.i32(0);
    if (v > 22) b.i32(0);
    return b.s;
}

inline int readInto(CSKDocument& document, const std::string& bytes) {
    HANDLE file = os::CreateMemoryFile(bytes);
    int16_t kind = 0;
    const int read = document.read(file, "test.zqm", kind);
    CloseHandle(file);
    return read;
}

inline std::string writeOf(CSKDocument& document) {
    HANDLE file = os::CreateMemoryFile();
    document.write(file);
    std::string bytes = os::MemoryFileBytes(file);
    CloseHandle(file);
    return bytes;
}

}  // namespace boardtest
