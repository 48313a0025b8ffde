#include <gtest/gtest.h>

#include <string>

#include "oscore/Text.h"

namespace {

TEST(Text, Utf16SurrogatePairsRoundTrip) {
    const std::wstring text = L"a\U0001F600中\U00010437";
    const std::u16string units = os::ToUtf16(text);
    EXPECT_EQ(units, u"a\U0001F600中\U00010437");
    EXPECT_EQ(units.size(), 6u);
    EXPECT_EQ(os::FromUtf16(units), text);
}

TEST(Text, UnpairedSurrogatesBecomeReplacement) {
    struct Case {
        std::u16string in;
        std::wstring out;
    };
    const Case cases[] = {
        {std::u16string(1, char16_t(0xD800)), L"\xFFFD"},
        {std::u16string{char16_t(0xDC00), u'x'}, L"\xFFFDx"},
        {std::u16string{u'a', char16_t(0xD83D)}, L"a\xFFFD"},
        {std::u16string{char16_t(0xD83D), char16_t(0xD83D), char16_t(0xDE00)}, L"\xFFFD\U0001F600"},
    };
    for (const Case& c : cases) EXPECT_EQ(os::FromUtf16(c.in), c.out);
    EXPECT_EQ(os::ToUtf16(std::wstring(1, wchar_t(0xDFFF))), u"\xFFFD");
}

TEST(Text, Cp936RoundTripOfChineseText) {
    const std::wstring text = L"白板 课件 abc 简体中文，繁體";
    const std::string bytes = os::ToCp936(text);
    EXPECT_EQ(bytes.substr(0, 4), "\xB0\xD7\xB0\xE5");  // 白板
    EXPECT_EQ(os::FromCp936(bytes), text);
}

TEST(Text, Cp936UnmappableAndInvalid) {
    EXPECT_EQ(os::ToCp936(L"a\U0001F600b"), "a?b");
    EXPECT_EQ(os::FromCp936("a\xFF"), L"a\xFFFD");
    EXPECT_EQ(os::FromCp936("\xB0"), L"\xFFFD");  // lead byte without its trail
}

TEST(Text, Utf8Validity) {
    EXPECT_TRUE(os::IsValidUtf8("plain 中文"));
    EXPECT_FALSE(os::IsValidUtf8("\xB0\xD7"));
    EXPECT_FALSE(os::IsValidUtf8("\xC0\x80"));  // overlong
    EXPECT_EQ(os::FromUtf8(os::ToUtf8(L"x\U0001F600y")), L"x\U0001F600y");
}

TEST(Text, BufferCopiesCutAtCharacterBoundaries) {
    const std::wstring text = L"a中\U0001F600";  // UTF-8: 1+3+4 bytes, UTF-16: 1+1+2, CP936: 1+2+'?'
    struct Case {
        size_t capacity;
        size_t wide, utf16, utf8, cp936;
        std::wstring cp936Text;
    };
    const Case cases[] = {
        {1, 0, 0, 0, 0, L""},     {2, 1, 1, 1, 1, L"a"},    {3, 2, 2, 1, 1, L"a"},    {4, 3, 2, 1, 3, L"a中"},
        {5, 3, 4, 4, 4, L"a中?"}, {8, 3, 4, 4, 4, L"a中?"}, {9, 3, 4, 8, 4, L"a中?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.capacity);
        wchar_t w[16];
        char16_t u[16];
        char b[16], g[16];
        EXPECT_EQ(os::CopyToBuffer(text, w, c.capacity), c.wide);
        EXPECT_EQ(w[c.wide], 0);
        EXPECT_EQ(os::CopyToBuffer(text, u, c.capacity), c.utf16);
        EXPECT_EQ(u[c.utf16], 0);
        EXPECT_EQ(os::CopyToUtf8Buffer(text, b, c.capacity), c.utf8);
        EXPECT_EQ(b[c.utf8], 0);
        EXPECT_TRUE(os::IsValidUtf8(b));
        EXPECT_EQ(os::CopyToCp936Buffer(text, g, c.capacity), c.cp936);
        EXPECT_EQ(g[c.cp936], 0);
        EXPECT_EQ(os::FromCp936(g), c.cp936Text);
    }
    wchar_t untouched = L'x';
    EXPECT_EQ(os::CopyToBuffer(text, &untouched, 0), 0u);
    EXPECT_EQ(untouched, L'x');
}

TEST(Text, CaseFolding) {
    EXPECT_TRUE(os::EqualsNoCase(L"Images", L"iMAGES"));
    EXPECT_TRUE(os::EqualsNoCase(L"ÄÖÜ Straße", L"äöü STRAßE"));
    EXPECT_TRUE(os::EqualsNoCase(L"ΣΟΦΊΑ", L"σοφία"));
    EXPECT_FALSE(os::EqualsNoCase(L"abc", L"abd"));
    EXPECT_FALSE(os::EqualsNoCase(L"ab", L"abc"));
    EXPECT_LT(os::CompareNoCase(L"apple", L"Banana"), 0);
    EXPECT_GT(os::CompareNoCase(L"b", L"A"), 0);
}

}  // namespace
