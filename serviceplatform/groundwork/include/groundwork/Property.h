#pragma once
// The current drawing settings: one process-wide tagDrawConfig, filled from the drawing settings INI
// file once and then read and changed in memory only (nothing is written back).
#include <string>

#include "interfaces/DrawConfig.h"
#include "oscore/Export.h"
#include "osui/GfxTypes.h"

namespace Util::Property {

using osui::gfx::Color;

// Creates the file with its initial keys when it is missing, reads it and answers a new record; an
// earlier record stays valid (components keep pointers to it) but is no longer the current one.
// `path` goes through Util::Path::ToRealPath.
WB_EXPORT tagDrawConfig* InitDrawProperty(const wchar_t* path);

// Before InitDrawProperty the functions below work on a record with the values of an empty file.
WB_EXPORT int GetCurrentDrawType(std::wstring& type, std::wstring& subType);
WB_EXPORT int SetCurrentDrawType(const std::wstring& type, const std::wstring& subType);
// "pen", "shape" or "erase" (truncated to an integer); other targets change nothing.
WB_EXPORT int SetDrawProp(const std::wstring& target, float width);
// "pen": pen colour; "shape": outline colour, or with a non-zero selector the fill colour (and the fill
// flag becomes 1). The field keeps its alpha; red, green and blue come from `colour`.
WB_EXPORT int SetDrawProp(const std::wstring& target, Color colour, int fillSelector);
WB_EXPORT int GetFillProp(int& fill, Color& colour);  // the fill colour made opaque
WB_EXPORT int SetFillProp(int fill, Color colour);    // a non-zero flag also sets the colour, opaque
WB_EXPORT int SetManualFillColor(Color colour);
WB_EXPORT int GetManualFillColor(Color& colour);
WB_EXPORT int GetEraserSize(int& size);
WB_EXPORT int GetShowMode(emShowMode& mode);
WB_EXPORT int SetShowMode(emShowMode mode);
WB_EXPORT int GetBgColor(Color& colour);
WB_EXPORT int SetBgColor(Color colour);

// Width, colour, caps and dash of one pen class as read from the file.
struct PenClassStyle {
    float width = 3.0f;
    uint32_t colour = 0xFF000000u;
    int32_t startCap = 2;
    int32_t endCap = 2;
    int32_t dashStyle = 0;
};
enum class PenClass { Normal, Transparent, Flat, Brush, Smart };
WB_EXPORT PenClassStyle GetPenClassStyle(PenClass penClass);

}  // namespace Util::Property
