#pragma once
// The one place where a path as the components build it becomes a real path. Components join real
// folders ("/opt/suite/bin/") with stored, "\"-separated parts ("Locale\Language\Language.ini"); the
// stored part is resolved below the real folder in front of it (each component matched
// case-insensitively against what exists). Stored parts that climb out ("..", drive letters, ":") give
// an empty path, so nothing outside the folder is ever touched.
#include <string>
#include <string_view>

#include "oscore/Export.h"

namespace Util::Path {

// Paths without "\" are real paths and stay as they are.
WB_EXPORT std::string ToRealPath(std::wstring_view path);
WB_EXPORT std::wstring ToRealPathW(std::wstring_view path);

}  // namespace Util::Path
