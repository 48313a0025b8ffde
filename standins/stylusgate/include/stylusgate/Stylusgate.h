#pragma once
// Pen input of text: HwInitial starts recognition for a window. Strokes written in the library's own
// writing window (a clear layer over that window) are recognised after the pen rests, and each result goes
// to the callback on the user-interface thread: the candidates best first (valid during the call), their
// count, the top-left of the written character on the screen (x, y), and its height in pixels.
#include <cstdint>
#include <string>
#include <vector>

#include "oscore/Export.h"
#include "osui/Types.h"

using HwResultCallback = bool (*)(std::vector<std::wstring*>& candidates, int count, int32_t* position, int size);

extern "C" {
// False when the recogniser's model cannot be opened or the window is not there (nothing starts then).
WB_EXPORT bool HwInitial(HWND parent, HwResultCallback callback, int reserved);
// 1 shows the writing window over the parent, 0 hides it.
WB_EXPORT void HwShowWnd(int show);
WB_EXPORT void HwSetFocus();
}

namespace stylusgate {

inline constexpr const char* kDefaultModel = "/usr/share/tegaki/models/zinnia/handwriting-zh_CN.model";
inline constexpr unsigned kRestMs = 800;  // the pen rests this long: the character is recognised

struct Stroke {
    std::vector<POINT> points;  // screen points
};

// The recogniser's model file (the default above until set; empty puts the default back).
WB_EXPORT void SetModelPath(const std::string& path);
// The best `count` characters for the strokes, best first (empty when the model cannot be opened).
WB_EXPORT std::vector<std::wstring> Recognize(const std::vector<Stroke>& strokes, size_t count = 10);
// The writing window while recognition runs, else null.
WB_EXPORT HWND WritingWindow();
// Ends recognition: the writing window goes and the callback is forgotten.
WB_EXPORT void HwEnd();
// Hands a result to the callback as recognition would (tests and demonstrations).
WB_EXPORT bool InjectResult(const std::vector<std::wstring>& candidates, POINT position, int size);

}  // namespace stylusgate
