// Language index and text files: the index rules, the table that keeps old keys, the digest.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "groundwork/Md5.h"
#include "quorvelapp/AboutForm.h"
#include "quorvelapp/ConfigForm.h"
#include "quorvelapp/Language.h"
#include "quorvelapp/ScreenForm.h"
#include "quorvelapp/ServiceForms.h"
#include "wbtesting/TempDir.h"

namespace {

using namespace quorvel;

// Texts, index and loaded paths sit behind free functions and are shared by the whole process, so
// the reset on both sides of a test keeps one test's keys from answering another's lookups.
class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override { ResetLanguageForTests(); }
    void TearDown() override { ResetLanguageForTests(); }

    // Binary mode keeps "\r\n" as two bytes everywhere, which matters because the digest covers
    // the exact bytes. The temporary stream closes at the end of its statement, so the file is
    // complete before the path is returned. An existing file of that name is replaced.
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = dir.str() + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // An index of the given text files, each with its digest.
    void Index(const std::vector<std::pair<std::string, std::string>>& files, int languages) {
        // The listed files must already be written, because their digests are taken during this
        // call. `languages` is independent of the number of files, so a test can make the two
        // disagree.
        std::string text = "<LANGInfo>\r\n";
        // Two languages give "0x0401 Lang0" and "0x0402 Lang1". The number is appended as plain
        // decimal, so the ids keep four digits only up to nine languages.
        for (int i = 0; i < languages; ++i) text += "0x040" + std::to_string(i + 1) + " Lang" + std::to_string(i) + "\r\n";
        text += "</LANGInfo>\r\n<LANGFile>\r\n";
        for (const auto& [name, lcids] : files)
            text += "[" + name + " " + lcids + "]\r\nFileName " + name + "\r\nEncryptStr " +
                    LanguageFileDigest(dir.str() + "/" + name) + "\r\n";
        text += "</LANGFile>\r\n";
        LoadLanguageIndex(Write("Language.ini", text));
    }

    wbtesting::TempDir dir;
};

TEST_F(LanguageTest, TextLinesKeepBlanksAndSkipLinesWithoutBlanksAroundTheEqualsSign) {
    const std::string a = Write("A.txt", "Two = two words\r\nGlued=text\r\nK = from A\r\n");
    Index({{"A.txt", "0x0401"}}, 1);
    ASSERT_EQ(LoadLanguageFile(a), 1u);
    EXPECT_EQ(GetLanguageText("Two"), L"two words");
    // Both the part before the sign and the whole line are tried as keys, so the line can have
    // been stored under neither.
    EXPECT_FALSE(GetLanguageText("Glued"));
    EXPECT_FALSE(GetLanguageText("Glued=text"));
}

TEST_F(LanguageTest, KeysTheNewFileLacksKeepTheOldTextAndAFileLoadsOncePerWholePath) {
    const std::string a = Write("A.txt", "K = from A\r\nL = A\r\n");
    const std::string b = Write("B.txt", "L = B\r\n");
    // 0x0401 is listed by both entries, and in second place by B.txt; the lookup by LCID further
    // down needs this tie.
    Index({{"A.txt", "0x0401"}, {"B.txt", "0x0402 0x0401"}}, 2);
    ASSERT_EQ(LoadLanguageFile(a), 1u);
    ASSERT_EQ(LoadLanguageFile(b), 1u);
    EXPECT_EQ(GetLanguageText("K"), L"from A");
    EXPECT_EQ(GetLanguageText("L"), L"B");
    EXPECT_EQ(FindLanguageFileByLcid(0x0401), FindLanguageFileByName("A.txt"));  // the first entry serving it
    // The same path again reads nothing; a longer path that only begins with it is a file of its own.
    Write("A.txt", "K = changed\r\n");
    EXPECT_EQ(LoadLanguageFile(b), 1u);
    // No such file was written or indexed, so a comparison that stopped at the end of the loaded
    // path would return 1 here instead of the refusal.
    EXPECT_EQ(LoadLanguageFile(b + "x"), LANGUAGE_REFUSED);
}

TEST_F(LanguageTest, AFileWhoseDigestDiffersIsRefusedAndTheLanguageStays) {
    const std::string a = Write("A.txt", "K = one\r\n");
    Index({{"A.txt", "0x0401"}}, 1);
    ASSERT_EQ(LoadLanguageFile(a), 1u);
    // Without this reset the second load would find the path already loaded and never compare the
    // digest.
    ResetLanguageForTests();
    // The index is rebuilt while the file still holds its first text. The later Write therefore
    // leaves an index entry whose digest no longer fits.
    Index({{"A.txt", "0x0401"}}, 1);
    // A third value, different from both file texts, shows that the refused load changed nothing
    // in the table.
    PutLanguageText("K", "kept");
    Write("A.txt", "K = tampered\r\n");
    EXPECT_EQ(LoadLanguageFile(a), LANGUAGE_REFUSED);
    EXPECT_EQ(GetLanguageText("K"), L"kept");
}

// Three languages against two files empties the whole index, not just the surplus. Equal numbers
// are the boundary that is still accepted, and the second index also shows that an empty result
// does not block a later load.
TEST_F(LanguageTest, AnIndexWithMoreLanguagesThanFilesIsEmpty) {
    Write("A.txt", "K = one\r\n");
    Write("B.txt", "K = two\r\n");
    Index({{"A.txt", "0x0401"}, {"B.txt", "0x0402"}}, 3);
    EXPECT_EQ(GetLanguageIndex().fileCount, 0u);
    Index({{"A.txt", "0x0401"}, {"B.txt", "0x0402"}}, 2);
    EXPECT_EQ(GetLanguageIndex().fileCount, 2u);
}

TEST_F(LanguageTest, TheDigestIsTheSaltedDigestOfTheWholeFile) {
    const std::string content = "K = value\r\n";
    const std::string a = Write("A.txt", content);
    // Room for 32 hex digits and the terminator.
    char expected[33] = {};
    MD5EncryptStr(reinterpret_cast<const unsigned char*>(content.data()), static_cast<int>(content.size()),
                  kLanguageSalt, expected);
    EXPECT_EQ(LanguageFileDigest(a), expected);
    EXPECT_EQ(LanguageFileDigest(dir.str() + "/missing.txt"), "");
    // The salt's sixteenth byte is zero, so its length has to be given as 16 and cannot be found
    // by looking for a terminator past it.
    EXPECT_EQ(kLanguageSalt[15], 0);
}

// MD5 written out here from RFC 1321, to check the digest independently of groundwork's.
using Md5State = std::array<uint32_t, 4>;

// Mixes one block into the state. `block` must have 64 readable bytes; the state carries over from
// call to call, so blocks have to come in message order.
void Md5Block(Md5State& s, const unsigned char* block) {
    // One row for each round of 16 steps; the four shifts of a row repeat every four steps.
    static const int kShifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};
    uint32_t x[16];
    // Words are read low byte first: 01 02 03 04 becomes 0x04030201. The top byte is widened to
    // unsigned before its shift, since a shift by 24 in int could run into the sign bit.
    for (int i = 0; i < 16; ++i)
        x[i] = block[4 * i] | (block[4 * i + 1] << 8) | (block[4 * i + 2] << 16) |
               (uint32_t(block[4 * i + 3]) << 24);
    uint32_t a = s[0], b = s[1], c = s[2], d = s[3];
    for (int i = 0; i < 64; ++i) {
        const int round = i / 16;
        const uint32_t f = round == 0   ? (b & c) | (~b & d)
                           : round == 1 ? (d & b) | (~d & c)
                           : round == 2 ? b ^ c ^ d
                                        : c ^ (b | ~d);
        // Each round visits all 16 words in another order. Round 1 begins with 1, 6, 11 (5 * 16 +
        // 1 = 81, and 81 % 16 = 1), round 2 with 5 and round 3 with 0.
        const int g = round == 0   ? i
                      : round == 1 ? (5 * i + 1) % 16
                      : round == 2 ? (3 * i + 5) % 16
                                   : (7 * i) % 16;
        // The step constants are computed instead of listed: for i = 0, |sin(1)| * 2^32 rounds
        // down to 0xd76aa478. The sine's size stays below 1, so the product fits 32 bits.
        const auto k = static_cast<uint32_t>(std::floor(std::fabs(std::sin(i + 1.0)) * 4294967296.0));
        // Has to be taken before the registers rotate, because `a` is overwritten next. Overflow
        // wraps modulo 2^32, as MD5 requires.
        const uint32_t sum = a + f + k + x[g];
        const int r = kShifts[round][i % 4];
        a = d;
        d = c;
        c = b;
        // A left rotation added to the old `b`, which `c` has just copied. The shifts run from 4
        // to 23, so neither part shifts by 0 or 32.
        b += (sum << r) | (sum >> (32 - r));
    }
    // Adding to the incoming state, not replacing it, is what chains one block to the next.
    s[0] += a, s[1] += b, s[2] += c, s[3] += d;
}

// Runs `bytes` (which start at a block boundary) and the padding for a message of `totalLength` bytes.
void Md5Finish(Md5State& s, std::string bytes, uint64_t totalLength) {
    // The marker byte is added even when the text fills a block. A tail of 55 bytes still ends in
    // one block (55 + 1 + 8 = 64), while 56 bytes need a second one.
    bytes += '\x80';
    while (bytes.size() % 64 != 56) bytes += '\0';
    // The length is in bits, low byte first: 3 bytes give 24, so 0x18 and seven zeros. It counts
    // the whole message, including blocks processed before this call.
    for (int i = 0; i < 8; ++i) bytes += static_cast<char>(((totalLength * 8) >> (8 * i)) & 0xFF);
    for (size_t at = 0; at < bytes.size(); at += 64)
        Md5Block(s, reinterpret_cast<const unsigned char*>(bytes.data()) + at);
}

// The salted digest: the plain digest of the text; then, from that state with its first word cleared,
// the salt follows what the last block's buffer held (the text's tail; where the padding took a block
// of its own, zeros and the first part of the length field) and the whole is finished as a message of
// text + salt.
std::string SaltedDigest(const std::string& text, const unsigned char salt[16]) {
    Md5State s{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    // For 200 bytes, 192 go through as whole blocks and 8 remain as the tail.
    const size_t full = text.size() / 64 * 64;
    for (size_t at = 0; at < full; at += 64)
        Md5Block(s, reinterpret_cast<const unsigned char*>(text.data()) + at);
    const std::string tail = text.substr(full);
    // Leaves the plain digest in `s`, and the salted pass continues from there instead of from the
    // starting values.
    Md5Finish(s, tail, text.size());
    s[0] = 0;
    std::string lengthField;
    for (int i = 0; i < 8; ++i) lengthField += static_cast<char>(((text.size() * 8) >> (8 * i)) & 0xFF);
    // `held` is as long as the tail in either case: a tail of 63 gives 56 zeros and 7 length
    // bytes, and a tail of 56 gives zeros alone. That keeps the padding in step with the length
    // passed below.
    const std::string held =
        tail.size() >= 56 ? std::string(56, '\0') + lengthField.substr(0, tail.size() - 56) : tail;
    // The explicit 16 keeps zero bytes of the salt in the string. With a tail of 63 this makes 79
    // bytes, which the padding brings to two blocks.
    Md5Finish(s, held + std::string(reinterpret_cast<const char*>(salt), 16), text.size() + 16);
    std::string hex;
    char two[3];
    for (uint32_t word : s)
        for (int i = 0; i < 4; ++i) {
            // Low byte first and in capitals, so the word 0x67452301 prints as "01234567".
            std::snprintf(two, sizeof two, "%02X", (word >> (8 * i)) & 0xFF);
            hex += two;
        }
    return hex;
}

TEST(LanguageDigestTest, PlainMd5OfTheTestsOwnMatchesTheKnownValues) {
    // Anchors the local MD5 to published values, so that a mismatch in the salted test points at
    // the salted step and not at this arithmetic.
    const std::pair<std::string, std::string> cases[] = {{"", "d41d8cd98f00b204e9800998ecf8427e"},
                                                         {"abc", "900150983cd24fb0d6963f7d28e17f72"}};
    for (const auto& [text, expected] : cases) {
        Md5State s{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
        Md5Finish(s, text, text.size());
        // Each pair is written with a terminator that the next pair overwrites; the last one lands
        // in hex[32].
        char hex[33];
        for (int w = 0; w < 4; ++w)
            for (int i = 0; i < 4; ++i)
                std::snprintf(hex + 8 * w + 2 * i, 3, "%02x", (s[w] >> (8 * i)) & 0xFF);
        EXPECT_EQ(hex, expected) << text;
    }
}

TEST_F(LanguageTest, TheFileDigestIsTheSaltedContinuationOfMd5) {
    // Tails short of the length field, one byte short of it, on it and filling the block.
    for (size_t length : {1u, 40u, 55u, 56u, 63u, 64u, 100u, 119u, 120u, 200u}) {
        std::string text;
        // Steps of 7 through 26 letters give A, H, O, V and repeat only after 26 characters, so
        // bytes read from a wrong offset alter the digest.
        for (size_t i = 0; i < length; ++i) text += static_cast<char>('A' + (i * 7) % 26);
        const std::string path = Write("digest.txt", text);
        EXPECT_EQ(LanguageFileDigest(path), SaltedDigest(text, kLanguageSalt)) << length;
    }
}

TEST_F(LanguageTest, TheShippedFilesLoadAndHoldTheSameKeys) {
    // The path is relative, so the test has to run in the directory that holds Language.
    LoadLanguageIndex("Language/Language.ini");
    ASSERT_EQ(GetLanguageIndex().fileCount, 3u);
    std::vector<int> counts;
    for (const char* file : {"English.txt", "SimplifiedChinese.txt", "TraditionalChinese.txt"}) {
        // Keys survive the loading of another file, so without a reset the earlier file's keys
        // would be counted again and hide a gap in the later one.
        ResetLanguageForTests();
        LoadLanguageIndex("Language/Language.ini");
        ASSERT_EQ(LoadLanguageFile(std::string("Language/") + file), 1u) << file;
        counts.push_back(GetLanguageTextCount());
        EXPECT_TRUE(GetLanguageText("TrayIcoHintConnect")) << file;
    }
    EXPECT_EQ(counts[0], counts[1]);
    EXPECT_EQ(counts[0], counts[2]);
}

// Every caption key the forms read, and the texts their runs and messages read, are in every shipped file.
TEST_F(LanguageTest, TheShippedFilesHoldEveryKeyTheFormsRead) {
    // Keys that are looked up directly here, in addition to those the forms request while they are
    // built below. Their spelling must match the files letter for letter.
    const char* const kRunTexts[] = {"FormScreen.DirectEkeyMsg01",
                                     "FormScreen.DirectEkeyMsg03",
                                     "FormScreen.DirectEkeyTitle",
                                     "FormScreen.EKey_DirectRightStart",
                                     "FormScreen.EKey_DirectRightEnd",
                                     "FormScreen.EKey_DirectLeftStart",
                                     "FormScreen.EKey_DirectLeftEnd",
                                     "FormScreen.ShortCutKeyNumInputError",
                                     "FormScreen.ShortCutKeyNumInputDiff",
                                     "ScreenDirectFail_ReadNull",
                                     "ScreenDirectCancel",
                                     "FormDirect.DirectLeftTop",
                                     "FormDirect.DirectCenter",
                                     "ResetDeviceStartInfo",
                                     "DrawTestNoHidMouseModeInfo",
                                     "FormConfig.DirectTitle",
                                     "FormConfig.BoardTitle",
                                     "FormConfig.LightNumberTitle",
                                     "FormConfig.ADValueTitle",
                                     "FormConfig.LabelSupport_Value_Yes",
                                     "FormConfig.LabelTouchMode_Vaule_Mouse"};
    for (const char* file : {"English.txt", "SimplifiedChinese.txt", "TraditionalChinese.txt"}) {
        ResetLanguageForTests();
        LoadLanguageIndex("Language/Language.ini");
        ASSERT_EQ(LoadLanguageFile(std::string("Language/") + file), 1u) << file;
        // The forms are built after the load because captions are looked up during construction.
        // `direct` and `cluster` come first since other forms take them as arguments.
        DirectForm direct;
        DirectNewForm cluster;
        ConfigForm config(direct);
        ScreenForm screen(direct, cluster);
        AboutForm about;
        CustomKeyForm customKeys;
        DrawTestForm drawTest;
        drawTest.ApplyDrawTestTexts();
        for (const char* key : kRunTexts) EXPECT_TRUE(GetLanguageText(key)) << file << " " << key;
        // Comparing with an empty list, not testing for emptiness, makes a failure print the
        // missing keys.
        EXPECT_EQ(MissedLanguageKeys(), std::vector<std::string>{}) << file;
        EXPECT_EQ(screen.Control("ButtonExit").caption, *GetLanguageText("FormScreen.ButtonExit")) << file;
    }
}

}  // namespace
