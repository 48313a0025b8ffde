/*
 * Translates between the short paths a page stores and the real files in its document folder, and
 * brings outside files into that folder. CopyIntoDocument builds a candidate short path, has
 * ResolveInDocument turn it into a real one, and after copying derives the stored form again with
 * ShortPathUnder. Failures come back as an empty string or false.
 */
#include "DocPaths.h"

#include "oscore/Files.h"
#include "oscore/Text.h"

namespace pagemodel {

std::wstring ResolveInDocument(const std::wstring& folder, const std::wstring& stored) {
    if (folder.empty() || stored.empty()) return {};
    // Trailing separators are dropped, but a lone "/" stays, since without it the root folder
    // would become an empty path.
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
    // The match must start a component: in "C:\myimages\images\a.png" the hit inside "myimages\"
    // is passed over and the result is "images\a.png". The position comes from the folded text and
    // cuts the unfolded one, so folding has to keep the length.
    for (size_t at = folded.find(wanted); at != std::wstring::npos; at = folded.find(wanted, at + 1)) {
        if (at == 0 || folded[at - 1] == L'\\') {
            out = normal.substr(at);
            return true;
        }
    }
    return false;
}

std::wstring CopyIntoDocument(const std::wstring& folder, const std::wstring& subFolder, const std::wstring& file) {
    const std::string from = os::ToUtf8(file);
    if (folder.empty() || subFolder.empty() || !os::IsFile(from)) return {};
    const size_t slash = file.find_last_of(L"\\/");
    const std::wstring name = slash == std::wstring::npos ? file : file.substr(slash + 1);
    const size_t dot = name.rfind(L'.');
    // A leading dot belongs to the stem, so ".png" counts as a name without extension and its
    // second try is ".png-2".
    const std::wstring stem = dot == std::wstring::npos || dot == 0 ? name : name.substr(0, dot);
    const std::wstring extension = stem.size() == name.size() ? L"" : name.substr(dot);
    constexpr int kMostNames = 1000;
    for (int n = 1; n <= kMostNames; ++n) {
        // "a.png" is tried first, then "a-2.png", "a-3.png" and so on. The sub folder is joined as
        // it is, so it must end with its separator.
        const std::wstring stored = subFolder + (n == 1 ? name : stem + L"-" + std::to_wstring(n) + extension);
        const std::wstring real = ResolveInDocument(folder, stored);
        if (real.empty()) return {};  // a name that would leave the folder
        const std::string to = os::ToUtf8(real);
        if (os::PathExists(to)) continue;
        const size_t last = to.find_last_of('/');
        if (last != std::string::npos) os::CreateFolderTree(to.substr(0, last));
        if (!os::CopyFileTo(from, to, false)) return {};
        std::wstring shortPath;
        return ShortPathUnder(real, subFolder, shortPath) ? shortPath : stored;
    }
    return {};
}

std::wstring LowerExtension(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    const size_t dot = path.rfind(L'.');
    // A dot before the last separator belongs to a folder: "v1.2\readme" has no extension.
    if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) return {};
    return os::FoldCase(path.substr(dot + 1));
}

}  // namespace pagemodel
