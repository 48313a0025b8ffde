#pragma once
// What the analytic figures share: window positions, the label font, the pi sign, LOGFONTA records.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "figcore/FigureStream.h"
#include "figcore/Points.h"
#include "figcore/Projection.h"
#include "osui/NarrowText.h"

namespace figcore_analytic {

// The pi sign in code page 936.
inline constexpr const char* kPi = "\xA6\xD0";
inline constexpr float kPiValue = 3.1415925f;

// A float truncated to an int; past the int range it stops at the range's ends (NaN gives 0), so a
// damaged record's value never overflows the conversion.
inline int truncated(float v) {
    if (std::isnan(v)) return 0;
    return int(std::clamp(v, -2147483520.0f, 2147483520.0f));
}

inline GVector2 windowOf(const GSPoint* p) { return p->getCoord2() - getScallPosition(); }

// The label font of the axis lines and the read-outs: Times New Roman, height -24.
inline LOGFONTA labelFont() {
    LOGFONTA f{};
    f.lfHeight = -24;
    f.lfOutPrecision = 3;
    f.lfClipPrecision = 2;
    f.lfQuality = 1;
    f.lfPitchAndFamily = 0x12;
    std::strncpy(f.lfFaceName, "Times New Roman", sizeof f.lfFaceName - 1);
    return f;
}

inline void writeFont(void* file, const LOGFONTA& f) { figstream::writeBytes(file, &f, sizeof f); }

// A stored description whose face name is cut to its field (a damaged record may leave it open).
inline void readFont(void* file, LOGFONTA& f) {
    LOGFONTA read = f;
    if (!figstream::readBytes(file, &read, sizeof read)) return;
    read.lfFaceName[sizeof read.lfFaceName - 1] = '\0';
    f = read;
}

}  // namespace figcore_analytic
