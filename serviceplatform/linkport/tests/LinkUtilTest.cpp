/*
 * Checks the Office lookup, the profile reader, the code page 936 conversion and the path
 * resolver, mostly through tables of inputs and expected answers. The tests work on real state:
 * keys in the user's key store, and files in a temporary folder. Each table loop prints the case's
 * size or path on a mismatch, so a failing row can be found.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "linkport/LinkUtil.h"
#include "linkport/RealPath.h"
#include "oscore/KeyStore.h"
#include "oscore/Text.h"
#include "wbtesting/TempDir.h"

namespace {

constexpr const wchar_t* kOffice = L"Software\\Microsoft\\Office";

TEST(OfficeVersion, AnswersOneOnlyForTheTwoKnownGenerations) {
    struct Case {
        std::vector<std::wstring> subKeys;
        int expected;
    };
    const std::vector<Case> cases = {
        {{}, 0},                           // no Office key at all
        {{L"15.0", L"16.0"}, 0},           // newer generations only
        {{L"11.0", L"12.0", L"16.0"}, 1},  // 12.0 among others
        {{L"14.0"}, 1},                    //
        {{L"14.0x", L"12"}, 0},            // names must match exactly
        {{L"Common", L"12.0"}, 1},
    };
    auto& store = os::KeyStore::User();
    for (const Case& c : cases) {
        // The store is shared by all rows, so the Office key is removed first; otherwise a 12.0
        // made for one row would still answer 1 in the next.
        store.DeleteKey(os::RegRoot::CurrentUser, kOffice);
        for (const auto& name : c.subKeys)
            ASSERT_TRUE(store.CreateKey(os::RegRoot::CurrentUser, std::wstring(kOffice) + L"\\" + name));
        // Starting with text in the out string shows that the call empties it, for answer 1 as
        // well as for 0.
        std::wstring out = L"left over";
        EXPECT_EQ(Util::Computer::GetOfficeVersion(out), c.expected) << c.subKeys.size();
        EXPECT_TRUE(out.empty());
    }
    store.DeleteKey(os::RegRoot::CurrentUser, kOffice);
}

TEST(EncodeProfile, MissingFileGivesTheDefaultAndLongValuesAreCut) {
    wbtesting::TempDir dir;
    std::wstring missing = os::FromUtf8((dir / "none.ini").string());
    EXPECT_EQ(Util::Encode::GetProfileStringW(L"S", L"K", L"fallback", missing.c_str()), L"fallback");

    std::ofstream(dir / "a.ini") << "[S]\r\nK=" << std::string(1500, 'x') << "\r\nShort=v\r\n";
    std::wstring file = os::FromUtf8((dir / "a.ini").string());
    // Of the 1500 characters written, 999 come back.
    EXPECT_EQ(Util::Encode::GetProfileStringW(L"S", L"K", L"", file.c_str()).size(), 999u);
    // The file has [S] and Short, so section and key names are matched without regard to case.
    EXPECT_EQ(Util::Encode::GetProfileStringW(L"s", L"short", L"", file.c_str()), L"v");
}

TEST(EncodeCp936, ConvertsIntoTheGivenBufferOnly) {
    const std::wstring text = L"\u4e2d\u6587ab";  // two double-byte characters, two single bytes
    struct Case {
        size_t size;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {16,
         "\xD6\xD0\xCE\xC4"
         "ab"},
        {6,
         "\xD6\xD0\xCE\xC4"
         "a"},            // room for the terminator
        {4, "\xD6\xD0"},  // never half a character
        {1, ""},
    };
    for (const Case& c : cases) {
        // Four '#' bytes lie behind the size passed in, so a write past the end changes
        // buffer[c.size]. With size 4, three bytes are left beside the terminator: the first
        // character takes two, the second no longer fits, and 2 is returned.
        std::vector<char> buffer(c.size + 4, '#');
        size_t written = Util::Encode::CStringToChar(text, buffer.data(), c.size);
        EXPECT_EQ(std::string(buffer.data(), written), c.expected) << c.size;
        EXPECT_EQ(buffer[written], '\0');
        EXPECT_EQ(buffer[c.size], '#') << "wrote past the buffer";
    }
    EXPECT_EQ(Util::Encode::CStringToChar(text, nullptr, 10), 0u);
}

TEST(RealPath, StoredPartsResolveBelowTheFolderInFront) {
    wbtesting::TempDir dir;
    std::filesystem::create_directories(dir / "Locale" / "Language");
    std::ofstream(dir / "Locale" / "Language" / "Language.ini") << "x";
    const std::wstring base = os::FromUtf8(dir.str());
    struct Case {
        std::wstring path;
        std::string expected;
    };
    // In the first row the folder is base + "/" and the stored part begins at "Locale". The second
    // has no '/' behind base, so the temporary folder's own name becomes part of the stored path.
    // The fourth has no backslash and is only converted. The last has no '/' at all and is
    // resolved against ".".
    const std::vector<Case> cases = {
        {base + L"/Locale\\Language\\Language.ini", dir.str() + "/Locale/Language/Language.ini"},
        {base + L"\\locale\\LANGUAGE\\language.ini", dir.str() + "/Locale/Language/Language.ini"},
        {base + L"/\\Locale\\New\\x.ini", dir.str() + "/Locale/New/x.ini"},  // new parts keep their case
        {base + L"/Locale/Language/Language.ini", dir.str() + "/Locale/Language/Language.ini"},
        {base + L"/Locale\\..\\..\\etc\\passwd", ""},  // climbing out is refused
        {base + L"/Locale\\C:\\x", ""},
        {L"C:\\Windows\\x.ini", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Util::Path::ToRealPath(c.path), c.expected) << os::ToUtf8(c.path);
}

}  // namespace
