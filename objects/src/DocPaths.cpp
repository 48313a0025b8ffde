#include "DocPaths.h"

#include "oscore/Files.h"
#include "oscore/Text.h"

namespace pagemodel {

std::wstring ResolveInDocument(const std::wstring& folder, const std::wstring& stored) {
    if (folder.empty() || stored.empty()) return {};
    std::wstring base = folder;
    while (base.size() > 1 && (base.back() == L'\\' || base.back() == L'/')) base.pop_back();
    const std::string real = os::ResolveStoredPath(os::ToUtf8(base), std::wstring_view(stored));
    return real.empty() ? std::wstring() : os::FromUtf8(real);
}

bool ShortPathUnder(const std::wstring& path, const std::wstring& subFolder, std::wstring& out) {
    if (path.empty() || subFolder.empty()) return false;
    std::wstring normal = path;
    for (wchar_t& c : normal)
        if (c == L'/') c = L'\\';
    const std::wstring folded = os::FoldCase(normal);
    const std::wstring wanted = os::FoldCase(subFolder);
    for (size_t at = folded.find(wanted); at != std::wstring::npos; at = folded.find(wanted, at + 1)) {
        if (at == 0 || folded[at - 1] == L'\\') {
            out = normal.substr(at);
            return true;
        }
    }
    return false;
}

std::wstring LowerExtension(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    const size_t dot = path.rfind(L'.');
    if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) return {};
    return os::FoldCase(path.substr(dot + 1));
}

}  // namespace pagemodel
