#pragma once
// The sizes and elements of board texts: the rectangle a text band opens the editor at, the editor's limit
// and the element of a one-line text.
#include <string>

#include "oscore/Export.h"
#include "osui/Types.h"

namespace hubcore {

inline constexpr size_t kRichTextLimit = 10240;  // characters of the editor's RTF text
inline constexpr int32_t kTextBandMinimum = 50;
inline constexpr int32_t kTextTapWidth = 280;
inline constexpr int32_t kTextTapHeight = 100;
inline constexpr int32_t kTextTapMargin = 20;

WB_EXPORT bool TextFitsLimit(size_t rtfLength);
// The editor rectangle of a released text band (page pixels) pressed at `press`.
WB_EXPORT RECT SizeTextBand(const RECT& band, POINT press);
// The element of a one-line text; width and height are the measured size of the text.
WB_EXPORT std::wstring OneLineTextXml(const std::wstring& text, float fontSize, uint32_t colour, float width,
                                      float height);

}  // namespace hubcore
