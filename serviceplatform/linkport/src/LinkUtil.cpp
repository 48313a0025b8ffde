/*
 * Thin wrappers over oscore that add null handling, path resolution and a fixed value length.
 */
#include "linkport/LinkUtil.h"

#include <array>

#include "linkport/RealPath.h"
#include "oscore/KeyStore.h"
#include "oscore/Profile.h"
#include "oscore/Text.h"

namespace Util::Encode {

size_t CStringToChar(const std::wstring& text, char* buffer, size_t size) {
    if (!buffer) return 0;
    return os::CopyToCp936Buffer(text, buffer, size);
}

std::wstring GetProfileStringW(const wchar_t* section, const wchar_t* key, const wchar_t* defaultValue,
                               const wchar_t* file) {
    std::array<wchar_t, 1000> value{};
    // A null file becomes an empty path; other paths are resolved first, since stored parts may
    // use "\" and differ in case.
    std::wstring realFile = file ? Util::Path::ToRealPathW(file) : std::wstring();
    os::GetPrivateProfileStringW(section, key, defaultValue, value.data(), value.size(), realFile.c_str());
    // Copies up to the first zero; the zeroed array makes an unwritten value an empty string.
    return value.data();
}

}  // namespace Util::Encode

namespace Util::Computer {

int GetOfficeVersion(std::wstring& out) {
    out.clear();
    auto subKeys = os::KeyStore::User().SubKeys(os::RegRoot::CurrentUser, L"Software\\Microsoft\\Office");
    // Without a key list the answer is 0, the same as when neither name is found.
    if (!subKeys) return 0;
    for (const std::wstring& name : *subKeys) {
        // The names were read into a 50-character buffer: longer ones never match.
        if (name == L"14.0" || name == L"12.0") return 1;
    }
    return 0;
}

}  // namespace Util::Computer
