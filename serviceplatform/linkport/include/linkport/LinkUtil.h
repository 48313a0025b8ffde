#pragma once
// Small helpers for components that do not link groundwork: code page 936 conversion, INI string
// read and the installed Office generation.
#include <cstddef>
#include <string>

#include "oscore/Export.h"

namespace Util::Encode {

// The whole text in code page 936 into `buffer`, cut at a character boundary so that it fits with a
// terminating zero in `size` bytes. Returns the bytes written, terminator excluded.
WB_EXPORT size_t CStringToChar(const std::wstring& text, char* buffer, size_t size);

// The INI value, read into a buffer of 1000 characters (longer values are cut there). `file` goes through
// Util::Path::ToRealPath.
WB_EXPORT std::wstring GetProfileStringW(const wchar_t* section, const wchar_t* key,
                                         const wchar_t* defaultValue, const wchar_t* file);

}  // namespace Util::Encode

namespace Util::Computer {

// 1 when the current user's "Software\Microsoft\Office" has a subkey named "14.0" or "12.0", else 0.
// The out string is emptied and stays empty.
WB_EXPORT int GetOfficeVersion(std::wstring& out);

}  // namespace Util::Computer
