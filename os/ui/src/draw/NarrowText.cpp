// Narrow (code page 936) forms of the text calls: decode once, then the wide call does the work.
#include "osui/NarrowText.h"

#include <cstring>

#include "oscore/Text.h"

namespace osui {

// Turns code page 936 strings into wide ones and forwards them to the wide calls. The text calls
// refuse null text unless the count is zero, and they pass on the wide length, because a two-byte
// character becomes one unit: three bytes holding a letter and one such character give a count of
// 2.
std::wstring NarrowToWide(const char* text, int count) {
    if (!text) return std::wstring();
    const size_t length = count < 0 ? std::strlen(text) : size_t(count);
    return os::FromCp936(std::string_view(text, length));
}

LOGFONTW WideLogFont(const LOGFONTA& font) {
    LOGFONTW wide{};
    // This relies on both structures having the same layout up to the face name.
    std::memcpy(&wide, &font, offsetof(LOGFONTA, lfFaceName));
    // A name that fills the array may lack a terminator, so the scan is bounded.
    const size_t faceLength = strnlen(font.lfFaceName, LF_FACESIZE);
    os::CopyToBuffer(NarrowToWide(font.lfFaceName, int(faceLength)), wide.lfFaceName, LF_FACESIZE);
    return wide;
}

}  // namespace osui

HFONT CreateFontIndirectA(const LOGFONTA* font) {
    if (!font) return nullptr;
    const LOGFONTW wide = osui::WideLogFont(*font);
    return CreateFontIndirectW(&wide);
}

BOOL TextOutA(HDC hdc, int x, int y, const char* text, int count) {
    if (!text && count != 0) return FALSE;
    const std::wstring wide = osui::NarrowToWide(text, count);
    return TextOutW(hdc, x, y, wide.c_str(), int(wide.size()));
}

int DrawTextA(HDC hdc, const char* text, int count, RECT* rect, UINT format) {
    if (!text && count != 0) return 0;
    const std::wstring wide = osui::NarrowToWide(text, count);
    return DrawTextW(hdc, wide.c_str(), int(wide.size()), rect, format);
}

BOOL GetTextExtentPoint32A(HDC hdc, const char* text, int count, SIZE* size) {
    if (!text && count != 0) return FALSE;
    const std::wstring wide = osui::NarrowToWide(text, count);
    return GetTextExtentPoint32W(hdc, wide.c_str(), int(wide.size()), size);
}
