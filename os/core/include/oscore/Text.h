#pragma once
// Text conversion, in one place: wide (UTF-32 wchar_t) in memory, UTF-8 on disk names, UTF-16LE and
// code page 936 only where a file, record or wire stores them.
#include <cstddef>
#include <string>
#include <string_view>

#include "oscore/Export.h"

namespace os {

WB_EXPORT std::string ToUtf8(std::wstring_view text);
WB_EXPORT std::wstring FromUtf8(std::string_view text);  // invalid sequences become U+FFFD
WB_EXPORT std::u16string ToUtf16(std::wstring_view text);
WB_EXPORT std::wstring FromUtf16(std::u16string_view text);  // unpaired surrogates become U+FFFD
WB_EXPORT std::string ToCp936(std::wstring_view text);       // unmappable characters become '?'
WB_EXPORT std::wstring FromCp936(std::string_view text);     // invalid bytes become U+FFFD
WB_EXPORT bool IsValidUtf8(std::string_view text);

// Conversions into a caller's buffer: at most `capacity` units including the terminator, cut at a
// character boundary, always terminated when capacity > 0. Returns the units written, terminator excluded.
WB_EXPORT size_t CopyToBuffer(std::wstring_view text, wchar_t* buffer, size_t capacity);
WB_EXPORT size_t CopyToBuffer(std::wstring_view text, char16_t* buffer, size_t capacity);
WB_EXPORT size_t CopyToUtf8Buffer(std::wstring_view text, char* buffer, size_t capacity);
WB_EXPORT size_t CopyToCp936Buffer(std::wstring_view text, char* buffer, size_t capacity);

// Case-insensitive comparison of names (INI sections and keys, store keys, file names): simple
// Unicode case folding, independent of the process locale.
WB_EXPORT std::wstring FoldCase(std::wstring_view text);
WB_EXPORT bool EqualsNoCase(std::wstring_view a, std::wstring_view b);
WB_EXPORT int CompareNoCase(std::wstring_view a, std::wstring_view b);  // <0, 0, >0

}  // namespace os
