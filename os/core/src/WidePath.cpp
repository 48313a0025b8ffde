/*
 * Converts between wide text and file system paths, going through UTF-8 both ways.
 */
#include "oscore/WidePath.h"

#include "oscore/Text.h"

namespace os {

std::filesystem::path WidePath(std::wstring_view text) {
    return std::filesystem::path(ToUtf8(text));
}

std::wstring PathText(const std::filesystem::path& path) {
    return FromUtf8(path.string());
}

}  // namespace os
