// A profile (INI) file of any bytes and any encoding: every section and key read back through both the
// buffer forms and the whole-value forms, then one key written and read again.
#include <string>
#include <vector>

#include "oscore/Profile.h"
#include "oscore/Text.h"
#include "wbfuzz/FuzzInput.h"

namespace {

// The buffer forms with a small buffer: values are cut and always terminated.
void ReadThroughBuffers(const std::wstring& file, const std::wstring& section, const std::wstring& key) {
    wchar_t small[8];
    const DWORD copied =
        os::GetPrivateProfileStringW(section.c_str(), key.c_str(), L"default", small, 8, file.c_str());
    wbfuzz::Require(copied < 8 && small[copied] == 0, "a value is cut at the buffer and terminated");
    os::GetPrivateProfileIntW(section.c_str(), key.c_str(), -1, file.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = wbfuzz::WriteScratchFile("settings.ini", wbfuzz::Bytes(data, size));
    const std::wstring wide = os::FromUtf8(file);
    os::DetectProfileEncoding(file);
    wchar_t names[64];
    os::GetPrivateProfileSectionNamesW(names, 64, wide.c_str());
    const std::vector<std::wstring> sections = os::ProfileSectionNames(file);
    wbfuzz::Layout(!sections.empty());
    for (const std::wstring& section : sections) {
        for (const std::wstring& key : os::ProfileKeyNames(section, file)) {
            os::ReadProfileString(section, key, L"", file);
            ReadThroughBuffers(wide, section, key);
        }
    }
    // A write keeps the file readable and holds the new value.
    const std::wstring section = sections.empty() ? L"Fuzz" : sections.front();
    if (os::WriteProfileString(section, L"fuzzkey", L"fuzz value", file))
        wbfuzz::Require(os::ReadProfileString(section, L"fuzzkey", L"", file) == L"fuzz value",
                        "a written value reads back");
    return 0;
}
