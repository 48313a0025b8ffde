#pragma once
// File-system paths from wide text and back. The standard library converts wide text by the C locale's
// rules, which refuse (throw on) every character outside ASCII, so a file named "照片.jpg" would end the
// program; these convert through UTF-8, the file system's own encoding.
#include <filesystem>
#include <string>
#include <string_view>

#include "oscore/Export.h"

namespace os {

WB_EXPORT std::filesystem::path WidePath(std::wstring_view text);
WB_EXPORT std::wstring PathText(const std::filesystem::path& path);

}  // namespace os
