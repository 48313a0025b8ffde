/*
 * Checks the conversions between wide text and UTF-16, CP936 and UTF-8, then the fixed-buffer
 * copies, the case-blind comparison and the mapping between wide names and file system paths. The
 * expected values take one wchar_t as one whole code point, so they hold only where wchar_t has 32
 * bits. Valid text has to survive a round trip, while bad input has to turn into U+FFFD, or '?' in
 * CP936, without an error. The tests share no state and run in any order.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "oscore/Text.h"
#include "oscore/WidePath.h"

namespace {

TEST(Text, Utf16SurrogatePairsRoundTrip) {
    const std::wstring text = L"a\U0001F600中\U00010437";
    const std::u16string units = os::ToUtf16(text);
    EXPECT_EQ(units, u"a\U0001F600中\U00010437");
    // a and 中 take one unit each and the two characters above U+FFFF take two each: 1 + 2 + 1 + 2
    // = 6.
    EXPECT_EQ(units.size(), 6u);
    EXPECT_EQ(os::FromUtf16(units), text);
}

TEST(Text, UnpairedSurrogatesBecomeReplacement) {
    struct Case {
        std::u16string in;
        std::wstring out;
    };
    // A surrogate is replaced alone and its neighbour is still decoded. In the last row the first
    // D83D has no low half after it and becomes U+FFFD, while the second D83D pairs with DE00 to
    // give U+1F600.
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
    // The traditional 體 lies outside GB2312, so this text needs the larger GBK repertoire of
    // CP936.
    const std::wstring text = L"白板 课件 abc 简体中文，繁體";
    const std::string bytes = os::ToCp936(text);
    EXPECT_EQ(bytes.substr(0, 4), "\xB0\xD7\xB0\xE5");  // 白板
    EXPECT_EQ(os::FromCp936(bytes), text);
}

TEST(Text, Cp936UnmappableAndInvalid) {
    // One code point gives one '?', not one for each UTF-16 half.
    EXPECT_EQ(os::ToCp936(L"a\U0001F600b"), "a?b");
    EXPECT_EQ(os::FromCp936("a\xFF"), L"a\xFFFD");
    EXPECT_EQ(os::FromCp936("\xB0"), L"\xFFFD");  // lead byte without its trail
}

TEST(Text, Utf8Validity) {
    EXPECT_TRUE(os::IsValidUtf8("plain 中文"));
    // 0xB0 is a continuation byte in UTF-8 and cannot start a character, so this CP936 text is
    // rejected at its first byte.
    EXPECT_FALSE(os::IsValidUtf8("\xB0\xD7"));
    EXPECT_FALSE(os::IsValidUtf8("\xC0\x80"));  // overlong
    EXPECT_EQ(os::FromUtf8(os::ToUtf8(L"x\U0001F600y")), L"x\U0001F600y");
}

TEST(Text, Utf8EncodingAtEveryLengthBoundary) {
    // The rows sit on both sides of each length change: 7F takes one byte and 80 two, 7FF two and
    // 800 three, FFFF three and 10000 four. The row with the embedded NUL gives its length,
    // because a plain literal would end at the NUL.
    const struct {
        std::wstring wide;
        std::string utf8;
    } cases[] = {
        {L"", ""},
        {std::wstring(1, L'\0') + L"a", std::string("\0a", 2)},
        {L"\x7F\x80", "\x7F\xC2\x80"},
        {L"\x7FF\x800", "\xDF\xBF\xE0\xA0\x80"},
        {L"\xFFFF\U00010000", "\xEF\xBF\xBF\xF0\x90\x80\x80"},
        {L"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(os::ToUtf8(c.wide), c.utf8);
        EXPECT_EQ(os::FromUtf8(c.utf8), c.wide);
    }
    // What has no UTF-8 form becomes U+FFFD.
    const std::wstring unencodable = {wchar_t(0xD800), wchar_t(0xDFFF), wchar_t(0x110000), wchar_t(-1), L'z'};
    EXPECT_EQ(os::ToUtf8(unencodable), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDz");
}

TEST(Text, InvalidUtf8GivesOneReplacementPerByte) {
    // Decoding resumes at the byte right after a bad one, so E4 B8 z gives two replacements and
    // keeps the z. The last row is valid and shows that whole sequences still decode to one
    // character each.
    const struct {
        std::string utf8;
        std::wstring wide;
    } cases[] = {
        {"a\xC3", L"a\xFFFD"},                              // cut short at the end
        {"\xE4\xB8z", L"\xFFFD\xFFFDz"},                    // cut short before ASCII
        {"\xC0\x80", L"\xFFFD\xFFFD"},                      // overlong
        {"\xED\xA0\x80", L"\xFFFD\xFFFD\xFFFD"},            // an encoded surrogate
        {"\xF4\x90\x80\x80", L"\xFFFD\xFFFD\xFFFD\xFFFD"},  // past U+10FFFF
        {"\x80\xBF\xFE\xFF", L"\xFFFD\xFFFD\xFFFD\xFFFD"},
        {"\xE4\xB8\xAD\xC3\xA9", L"\x4E2D\xE9"},
    };
    for (const auto& c : cases) EXPECT_EQ(os::FromUtf8(c.utf8), c.wide) << c.utf8;
}

TEST(Text, RandomTextRoundTrips) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<uint32_t> codePoint(0, 0x10FFFF);
    for (int round = 0; round < 2000; ++round) {
        std::wstring wide;
        for (int i = 0; i < 40; ++i) {
            // The shift runs from 0 to 20 bits. Unshifted values would nearly all lie above U+FFFF
            // and take four bytes; 0x10FFFF shifted by 20 is 1, a one-byte character.
            uint32_t c = codePoint(random) >> (random() % 21);  // short and long forms alike
            // A surrogate would come back as U+FFFD and break the comparison below.
            if (c >= 0xD800 && c <= 0xDFFF) c = 'x';
            wide += static_cast<wchar_t>(c);
        }
        const std::string utf8 = os::ToUtf8(wide);
        ASSERT_TRUE(os::IsValidUtf8(utf8));
        ASSERT_EQ(os::FromUtf8(utf8), wide);

        std::string bytes;
        for (int i = 0; i < 40; ++i) bytes += static_cast<char>(byte(random));
        const std::wstring decoded = os::FromUtf8(bytes);
        // A valid sequence makes one character out of one to four bytes and a bad byte makes
        // exactly one, so decoding never yields more characters than bytes.
        ASSERT_LE(decoded.size(), bytes.size());
        if (os::IsValidUtf8(bytes)) {
            ASSERT_EQ(os::ToUtf8(decoded), bytes);
        } else {
            ASSERT_NE(decoded.find(L'\xFFFD'), std::wstring::npos);
        }
    }
}

TEST(Text, BufferCopiesCutAtCharacterBoundaries) {
    const std::wstring text = L"a中\U0001F600";  // UTF-8: 1+3+4 bytes, UTF-16: 1+1+2, CP936: 1+2+'?'
    struct Case {
        size_t capacity;
        size_t wide, utf16, utf8, cp936;
        std::wstring cp936Text;
    };
    // The capacity includes the terminator; the counts leave it out. With capacity 4 three units
    // are usable: UTF-16 stops at 2 because the last character needs two more, UTF-8 stops at 1
    // because 中 needs three bytes, and CP936 fits 1 + 2 = 3. UTF-8 needs 8 + 1 = 9 for the whole
    // text, so capacity 8 still gives 4.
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
    // With no room even for the terminator, nothing may be written.
    EXPECT_EQ(os::CopyToBuffer(text, &untouched, 0), 0u);
    EXPECT_EQ(untouched, L'x');
}

TEST(Text, CaseFolding) {
    EXPECT_TRUE(os::EqualsNoCase(L"Images", L"iMAGES"));
    EXPECT_TRUE(os::EqualsNoCase(L"ÄÖÜ Straße", L"äöü STRAßE"));
    EXPECT_TRUE(os::EqualsNoCase(L"ΣΟΦΊΑ", L"σοφία"));
    EXPECT_FALSE(os::EqualsNoCase(L"abc", L"abd"));
    EXPECT_FALSE(os::EqualsNoCase(L"ab", L"abc"));
    // By plain code values 'B' (66) sorts before 'a' (97), so a negative result shows that case is
    // folded before ordering.
    EXPECT_LT(os::CompareNoCase(L"apple", L"Banana"), 0);
    EXPECT_GT(os::CompareNoCase(L"b", L"A"), 0);
}

}  // namespace

// Wide names outside ASCII reach the file system as their UTF-8 bytes and come back whole; the standard
// library's own conversion throws on them.
TEST(WidePath, NamesOutsideAsciiConvertBothWays) {
    for (const std::wstring& name : {std::wstring(L"/tmp/lesson.wbd"), std::wstring(L"/tmp/\u7167\u7247.jpg"),
                                    std::wstring(L"/tmp/\U0001D11E clef.png"), std::wstring()}) {
        const std::filesystem::path path = os::WidePath(name);
        EXPECT_EQ(path.string(), os::ToUtf8(name));
        EXPECT_EQ(os::PathText(path), name);
        // The expected file name is what follows the last slash: in /tmp/lesson.wbd that slash is
        // at index 4, so the name starts at 5.
        EXPECT_EQ(os::PathText(path.filename()), name.substr(name.empty() ? 0 : name.rfind(L'/') + 1));
    }
}
