/*
 * Runs the INI profile functions against real files in a temporary folder, both the calls that
 * fill a caller's buffer and the helpers that return strings. The fixture writes the same sample
 * before each test, so a test may change or replace the file freely. Small wrappers turn the UTF-8
 * path into a wide one and make the call. Reads are judged by the returned text and count, writes
 * mostly by comparing the whole file byte for byte, which also shows that no other line moved.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "oscore/Files.h"
#include "oscore/Profile.h"
#include "oscore/Text.h"
#include "wbtesting/TempDir.h"

namespace {

// Binary mode keeps "\r\n" and "\n" exactly as given. The stream is a temporary, so it is flushed
// and closed before the function returns and the next call sees the full file.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}
// A file that cannot be read compares as "<missing>", so the check fails with readable text
// instead of an exception.
std::string Bytes(const std::string& path) {
    return os::ReadFileBytes(path).value_or("<missing>");
}

std::wstring Read(const wchar_t* section, const wchar_t* key, const wchar_t* def, const std::string& file,
                  DWORD capacity = 1000, DWORD* result = nullptr) {
    // The '#' fill exposes a wrong count: the string is built from the returned n, not up to the
    // first zero, so a count that is too large brings in a zero or '#' characters.
    std::vector<wchar_t> buffer(capacity + 1, L'#');
    const std::wstring name = os::FromUtf8(file);
    const DWORD n = os::GetPrivateProfileStringW(section, key, def, buffer.data(), capacity, name.c_str());
    if (result) *result = n;
    return std::wstring(buffer.data(), n);
}

// The double-zero list as names.
std::vector<std::wstring> ReadList(const wchar_t* section, const std::string& file, DWORD capacity,
                                   DWORD* result) {
    // Exactly as long as the stated capacity and filled with '#', so a terminator that was not
    // written cannot pass for one.
    std::vector<wchar_t> buffer(capacity, L'#');
    const std::wstring name = os::FromUtf8(file);
    *result =
        os::GetPrivateProfileStringW(section, nullptr, L"default", buffer.data(), capacity, name.c_str());
    std::vector<std::wstring> names;
    // Each name ends with a zero and the list with a second one.
    EXPECT_EQ(buffer[*result], 0);
    // (a cut list answers capacity - 2 and has both zeros after its last character)
    const bool closed =
        (*result > 0 && buffer[*result - 1] == 0) || (*result + 1 < capacity && buffer[*result + 1] == 0);
    // The full list "Settings\0Other\0" answers 15 with zeros at 14 and 15, so the first half
    // holds. Cut to capacity 12 it answers 10 with 'O' at 9, and the second half finds the zero at
    // 11. An empty list answers 0 and needs zeros at 0 and 1.
    EXPECT_TRUE(closed);
    // Each name is read up to its zero, and the + 1 steps over that zero. In a cut list the last
    // name ends at buffer[*result], which takes i past the end and stops the loop.
    for (size_t i = 0; i < *result && buffer[i] != 0;) {
        std::wstring n(buffer.data() + i);
        i += n.size() + 1;
        names.push_back(n);
    }
    return names;
}

BOOL Write(const wchar_t* section, const wchar_t* key, const wchar_t* value, const std::string& file) {
    const std::wstring name = os::FromUtf8(file);
    return os::WritePrivateProfileStringW(section, key, value, name.c_str());
}

// Blanks, blank lines and line ends matter here, because the write tests search for exact pieces
// such as "Name = Alice  " and compare all bytes. Two sections differ only in case, and Dup
// appears twice, to show which copy is used.
const char* kSample =
    "; settings of the board\r\n"
    "[Settings]\r\n"
    "Name = Alice  \r\n"
    "Quoted=\"  padded  \"\r\n"
    "Single='x'\r\n"
    "Mismatch=\"abc'\r\n"
    "Twice=\"\"a\"\"\r\n"
    "Empty=\r\n"
    "Bare\r\n"
    "  Spaced Key  =  v w  \r\n"
    ";Comment=hidden\r\n"
    "Dup=first\r\n"
    "dup=second\r\n"
    "\r\n"
    "[settings]\r\n"
    "Later=in the second copy\r\n"
    "[ Other ]\r\n"
    "Name=Bob\r\n";

class Profile : public ::testing::Test {
protected:
    void SetUp() override { WriteBytes(file, kSample); }
    // Must stay declared before the path below, whose initializer uses it; members are initialized
    // in declaration order.
    wbtesting::TempDir dir;
    std::string file = (dir / "sample.ini").string();
};

TEST_F(Profile, ReadRules) {
    struct Case {
        const wchar_t* section;
        const wchar_t* key;
        const wchar_t* def;
        std::wstring expected;
    };
    const Case cases[] = {
        {L"Settings", L"Name", L"d", L"Alice"},
        {L"SETTINGS", L"nAME", L"d", L"Alice"},         // names compare case-insensitively
        {L"Settings", L"Quoted", L"d", L"  padded  "},  // one pair of quotes removed, inside kept
        {L"Settings", L"Single", L"d", L"x"},
        {L"Settings", L"Mismatch", L"d", L"\"abc'"},  // quotes that do not match stay
        {L"Settings", L"Twice", L"d", L"\"a\""},      // only one pair goes
        {L"Settings", L"Empty", L"d", L""},           // an empty value is a value
        {L"Settings", L"Bare", L"d", L""},
        {L"Settings", L"Spaced Key", L"d", L"v w"},  // names and values trimmed
        {L"Settings", L";Comment", L"d", L"d"},      // comment lines are no entries
        {L"Settings", L"DUP", L"d", L"first"},       // the first entry wins
        {L"Settings", L"Later", L"d", L"d"},         // the first section of a name wins
        {L"other", L"name", L"d", L"Bob"},
        {L"Missing", L"Name", L"fallback", L"fallback"},
        {L"Settings", L"Missing", L"def  ", L"def"},  // trailing blanks of the default go
        {L"Settings", L"Missing", nullptr, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(os::ToUtf8(std::wstring(c.section) + L"/" + c.key));
        EXPECT_EQ(Read(c.section, c.key, c.def, file), c.expected);
    }
}

// Both the buffer call and the string helper fall back to the default, and neither read creates
// the file.
TEST_F(Profile, MissingFileGivesTheDefault) {
    EXPECT_EQ(Read(L"Settings", L"Name", L"default text", (dir / "none.ini").string()), L"default text");
    EXPECT_EQ(os::ReadProfileString(L"a", L"b", L"c", (dir / "none.ini").string()), L"c");
    EXPECT_FALSE(std::filesystem::exists(dir / "none.ini"));
}

TEST_F(Profile, ValueIsCutAtTheBufferAndTerminated) {
    struct Case {
        DWORD capacity;
        std::wstring expected;
    };
    // The capacity counts the terminating zero but the returned length does not: 3 leaves room for
    // "Al" and answers 2, and 6 is the first size that holds all five letters.
    const Case cases[] = {{1, L""}, {2, L"A"}, {3, L"Al"}, {5, L"Alic"}, {6, L"Alice"}, {100, L"Alice"}};
    for (const Case& c : cases) {
        DWORD n = 0;
        EXPECT_EQ(Read(L"Settings", L"Name", L"", file, c.capacity, &n), c.expected);
        EXPECT_EQ(n, c.expected.size());
    }
    const std::wstring name = os::FromUtf8(file);
    // Without a buffer nothing is copied and the answer is 0, even though the stated capacity is
    // 10.
    EXPECT_EQ(os::GetPrivateProfileStringW(L"Settings", L"Name", L"", nullptr, 10, name.c_str()), 0u);
}

TEST_F(Profile, NullSectionOrKeyListsNames) {
    DWORD n = 0;
    EXPECT_EQ(ReadList(nullptr, file, 100, &n), (std::vector<std::wstring>{L"Settings", L"Other"}));
    // 8 + 1 + 5 + 1: the zero after each name counts, the closing one does not. The blanks inside
    // "[ Other ]" are trimmed from the name.
    EXPECT_EQ(n, 15u);  // "Settings\0Other\0"
    // Dup is listed once although the file has two entries, and Later is absent because it stands
    // in the second copy of the section. Keys come in file order with their stored spelling.
    EXPECT_EQ(ReadList(L"settings", file, 200, &n),
              (std::vector<std::wstring>{L"Name", L"Quoted", L"Single", L"Mismatch", L"Twice", L"Empty",
                                         L"Bare", L"Spaced Key", L"Dup"}));
    // ReadList passes "default" as the default text, yet an unknown section gives an empty list:
    // the default plays no part when names are listed.
    EXPECT_TRUE(ReadList(L"Missing", file, 100, &n).empty());
    EXPECT_EQ(n, 0u);
    // A list that does not fit is cut, closed with two zeros and answers capacity - 2.
    EXPECT_EQ(ReadList(nullptr, file, 12, &n), (std::vector<std::wstring>{L"Settings", L"O"}));
    // Capacity 12 less two zeros leaves 10 characters: "Settings", its zero and the "O" of
    // "Other".
    EXPECT_EQ(n, 10u);
    EXPECT_EQ(ReadList(nullptr, (dir / "none.ini").string(), 10, &n).size(), 0u);
    EXPECT_EQ(os::ProfileKeyNames(L"OTHER", file), (std::vector<std::wstring>{L"Name"}));
}

TEST_F(Profile, IntegerReads) {
    struct Case {
        const char* value;
        UINT expected;
    };
    // Parsing stops at the first character that does not fit, so "12abc" is 12 and "abc" is 0.
    // Only an empty value takes the default 77. Negative numbers wrap into UINT, and quotes are
    // removed before parsing.
    const Case cases[] = {{"42", 42},
                          {" 7 ", 7},
                          {"-5", static_cast<UINT>(-5)},
                          {"+3", 3},
                          {"0x1F", 31},
                          {"0XfF", 255},
                          {"12abc", 12},
                          {"abc", 0},
                          {"\"9\"", 9},
                          {"", 77},
                          {"4294967295", 4294967295u}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Replaces the whole sample with one entry; the read below asks for it in the other case.
        WriteBytes(file, std::string("[N]\nv=") + c.value + "\n");
        const std::wstring name = os::FromUtf8(file);
        EXPECT_EQ(os::GetPrivateProfileIntW(L"n", L"V", 77, name.c_str()), c.expected);
    }
    const std::wstring name = os::FromUtf8(file);
    // The default is passed as a signed number and comes back as the same bits in a UINT.
    EXPECT_EQ(os::GetPrivateProfileIntW(L"n", L"missing", -1, name.c_str()), static_cast<UINT>(-1));
}

TEST_F(Profile, WritesChangeOnlyTheirLine) {
    ASSERT_TRUE(Write(L"settings", L"NAME", L"Carol", file));
    std::string expected = kSample;
    // 14 is the length of "Name = Alice  " with both trailing blanks, so the line end stays. The
    // rewritten line loses the blanks around "=" and after the value.
    expected.replace(expected.find("Name = Alice  "), 14, "Name=Carol");  // stored spelling of the name kept
    EXPECT_EQ(Bytes(file), expected);

    ASSERT_TRUE(Write(L"Settings", L"NewKey", L"new value", file));  // after the section's last entry
    // The match starts at the line end of "dup=second"; + 2 steps past it, so the new line lands
    // before the blank line that separates the sections.
    expected.insert(expected.find("\r\n\r\n[settings]") + 2, "NewKey=new value\r\n");
    EXPECT_EQ(Bytes(file), expected);

    ASSERT_TRUE(Write(L"Fresh", L"k", L"1", file));  // new sections go at the end
    // A section appended to a file with content gets a blank line in front of it.
    expected += "\r\n[Fresh]\r\nk=1\r\n";
    EXPECT_EQ(Bytes(file), expected);
    EXPECT_EQ(Read(L"FRESH", L"K", L"", file), L"1");
}

TEST_F(Profile, NullValueDeletesKeyAndNullKeyDeletesSection) {
    // Removes both Dup entries; if only the first went, the read below would find "second".
    ASSERT_TRUE(Write(L"Settings", L"dup", nullptr, file));
    EXPECT_EQ(Read(L"Settings", L"Dup", L"gone", file), L"gone");
    EXPECT_EQ(Read(L"Settings", L"Name", L"", file), L"Alice");
    ASSERT_TRUE(Write(L"SETTINGS", nullptr, nullptr, file));  // every copy of the section
    EXPECT_EQ(Read(L"Settings", L"Name", L"gone", file), L"gone");
    EXPECT_EQ(Read(L"Settings", L"Later", L"gone", file), L"gone");
    // The comment above the first section stays, while the blank line between the two deleted
    // copies goes with them.
    EXPECT_EQ(Bytes(file), "; settings of the board\r\n[ Other ]\r\nName=Bob\r\n");
    const std::string none = (dir / "none.ini").string();
    // Deleting from a file that does not exist counts as success, since there is nothing left to
    // remove.
    EXPECT_TRUE(Write(L"S", L"k", nullptr, none));
    EXPECT_TRUE(Write(L"S", nullptr, nullptr, none));
    EXPECT_FALSE(std::filesystem::exists(none));  // deleting creates nothing
}

TEST_F(Profile, FirstWriteCreatesAUtf8File) {
    const std::string fresh = (dir / "fresh.ini").string();
    ASSERT_TRUE(Write(L"节", L"名", L"中文 value", fresh));
    // The file starts directly with the section, without a byte order mark or a leading blank
    // line.
    EXPECT_EQ(Bytes(fresh), "[节]\r\n名=中文 value\r\n");
    EXPECT_EQ(os::DetectProfileEncoding(fresh), os::ProfileEncoding::Utf8);
    EXPECT_TRUE(os::WriteProfileInt(L"节", L"n", -12, fresh));
    EXPECT_EQ(os::GetPrivateProfileIntW(L"节", L"N", 0, os::FromUtf8(fresh).c_str()), static_cast<UINT>(-12));
    // The two entries are the fixture's sample.ini and fresh.ini.
    EXPECT_EQ(os::ListFolder(dir.str()).size(), 2u);  // no temporary file left beside it
}

TEST_F(Profile, WritesThatWouldChangeOtherLinesAreRefused) {
    // Compared again after all the refused calls. Each of them holds text that would read back as
    // something else, such as a line break starting a new line or "=" ending the key early, or
    // lacks a section or key name.
    const std::string before = Bytes(file);
    EXPECT_FALSE(Write(L"Settings", L"Name", L"a\r\n[Injected]", file));
    EXPECT_FALSE(Write(L"Settings", L"a\nb", L"v", file));
    EXPECT_FALSE(Write(L"Set]tings", L"k", L"v", file));
    EXPECT_FALSE(Write(L"Settings", L"k=x", L"v", file));
    EXPECT_FALSE(Write(L"Settings", L";k", L"v", file));
    EXPECT_FALSE(Write(L"Settings", L"", L"v", file));
    EXPECT_FALSE(Write(nullptr, L"k", L"v", file));
    EXPECT_EQ(Bytes(file), before);
}

// Bytes that do not decode would come back changed from a write, so such a file is read but never written.
TEST_F(Profile, FilesThatDoNotDecodeExactlyAreNotWritten) {
    using namespace std::literals;
    // The s suffix keeps the embedded zeros; a plain literal would end at the first one.
    const std::string cases[] = {
        "[\xC3\xFF\xFF\xFB\xB3\xC6]\nname=\xD6\xD0\n"s,  // a broken CP936 pair in a section name
        "\xFF\xFE[\0A\0]\0\n\0k\0=\0v\0\n"s,             // UTF-16LE cut in the middle of a unit
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes);
        WriteBytes(file, bytes);
        EXPECT_FALSE(Write(L"A", L"new", L"1", file));
        // Takes the section name just as the reader decodes it, so the refusal cannot come from a
        // name that fails to match. at(0) throws if no section was read, which fails the test.
        EXPECT_FALSE(os::WriteProfileString(os::ProfileSectionNames(file).at(0), L"new", L"1", file));
        EXPECT_EQ(Bytes(file), bytes);
    }
}

TEST_F(Profile, NamesHoldingAZeroAreWrittenWhole) {
    using namespace std::literals;
    WriteBytes(file, "[a\0b]\r\nk=v\r\n"s);
    ASSERT_EQ(os::ProfileSectionNames(file), std::vector<std::wstring>{L"a\0b"s});
    // Uses the view-based call because the Write helper passes plain pointers, which would end the
    // name at the zero and address section "a".
    ASSERT_TRUE(os::WriteProfileString(L"a\0b"sv, L"k2", L"v2", file));
    EXPECT_EQ(os::ReadProfileString(L"a\0b"sv, L"k2", L"", file), L"v2");
    EXPECT_EQ(os::ProfileSectionNames(file).size(), 1u) << "no section \"a\" was added";
}

// Each encoding is read and then written back in the same encoding.
TEST_F(Profile, EncodingsAreReadAndKept) {
    const std::wstring text = L"[中文]\r\n键=中文值\r\n";
    const std::wstring after = L"[中文]\r\n键=中文值\r\n新=数据 ok\r\n";
    struct Case {
        os::ProfileEncoding encoding;
        // Captureless lambdas convert to this plain function pointer.
        std::string (*encode)(const std::wstring&);
    };
    const Case cases[] = {
        {os::ProfileEncoding::Utf8, [](const std::wstring& t) { return os::ToUtf8(t); }},
        {os::ProfileEncoding::Utf8Bom, [](const std::wstring& t) { return "\xEF\xBB\xBF" + os::ToUtf8(t); }},
        {os::ProfileEncoding::Cp936, [](const std::wstring& t) { return os::ToCp936(t); }},
        {os::ProfileEncoding::Utf16Le,
         [](const std::wstring& t) {
             std::string b = "\xFF\xFE";
             // Low byte first: 'A', 0x0041, becomes 41 00. Appending a list of chars keeps the
             // zero bytes.
             for (char16_t u : os::ToUtf16(t)) b += {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
             return b;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.encoding));
        WriteBytes(file, c.encode(text));
        EXPECT_EQ(os::DetectProfileEncoding(file), c.encoding);
        EXPECT_EQ(Read(L"中文", L"键", L"", file), L"中文值");
        ASSERT_TRUE(Write(L"中文", L"新", L"数据 ok", file));
        EXPECT_EQ(os::DetectProfileEncoding(file), c.encoding);
        // Encoding the whole expected text again catches a changed encoding as well as a lost or
        // doubled byte order mark.
        EXPECT_EQ(Bytes(file), c.encode(after));
        EXPECT_EQ(Read(L"中文", L"新", L"", file), L"数据 ok");
        EXPECT_EQ(Read(L"中文", L"键", L"", file), L"中文值");
    }
}

TEST_F(Profile, LineEndingsOfTheFileAreKept) {
    // Uses bare "\n", unlike the sample, so an added line ending in "\r\n" would show.
    WriteBytes(file, "[A]\nx=1\n");
    ASSERT_TRUE(Write(L"A", L"y", L"2", file));
    EXPECT_EQ(Bytes(file), "[A]\nx=1\ny=2\n");
    WriteBytes(file, "[A]\nx=1");  // no line end on the last line
    EXPECT_EQ(Read(L"A", L"x", L"", file), L"1");
}

TEST_F(Profile, RoundTripOfManyValues) {
    // Fifty separate writes to one file. The value s * 100 + k differs for each pair, S3/K7
    // holding 307, so an entry stored in the wrong place is noticed.
    const std::string fresh = (dir / "round.ini").string();
    for (int s = 0; s < 5; ++s)
        for (int k = 0; k < 10; ++k)
            ASSERT_TRUE(os::WriteProfileString(L"S" + std::to_wstring(s), L"K" + std::to_wstring(k),
                                               L"值 " + std::to_wstring(s * 100 + k), fresh));
    for (int s = 0; s < 5; ++s)
        for (int k = 0; k < 10; ++k)
            EXPECT_EQ(os::ReadProfileString(L"s" + std::to_wstring(s), L"k" + std::to_wstring(k), L"", fresh),
                      L"值 " + std::to_wstring(s * 100 + k));
    // Later writes must find the section made by the first one; a repeated header would raise this
    // count.
    EXPECT_EQ(os::ProfileSectionNames(fresh).size(), 5u);
    EXPECT_EQ(os::ProfileKeyNames(L"S3", fresh).size(), 10u);
}

}  // namespace
