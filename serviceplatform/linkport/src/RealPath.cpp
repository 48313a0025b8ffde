/*
 * Turns a path that mixes '/' and stored '\' parts into a UTF-8 file path, leaving the lookup
 * below the folder to os::ResolveStoredPath.
 */
#include "linkport/RealPath.h"

#include "oscore/Files.h"
#include "oscore/Text.h"

namespace Util::Path {

std::string ToRealPath(std::wstring_view path) {
    size_t firstBackslash = path.find(L'\\');
    if (firstBackslash == std::wstring_view::npos) return os::ToUtf8(path);
    size_t folderEnd = path.rfind(L'/', firstBackslash);
    if (folderEnd == std::wstring_view::npos) return os::ResolveStoredPath(".", path);
    // "/a/b\c.ini" splits into folder "/a/" and stored "b\c.ini"; the name touching the first
    // backslash belongs to the stored part.
    std::wstring_view folder = path.substr(0, folderEnd + 1);
    std::wstring_view stored = path.substr(folderEnd + 1);
    // "<folder>" + "\Locale\..." joins a folder without its trailing separator to a stored part.
    while (!stored.empty() && (stored.front() == L'\\' || stored.front() == L'/')) stored.remove_prefix(1);
    return os::ResolveStoredPath(os::ToUtf8(folder), stored);
}

std::wstring ToRealPathW(std::wstring_view path) {
    return os::FromUtf8(ToRealPath(path));
}

}  // namespace Util::Path
