/*
 * Checks the RTF writer and reader against each other, against RTF written by hand and against the
 * unrtf program. A sample document is written, read back and compared, while the fixtures are read
 * and their text and formats examined. The reader's result is empty when the input is refused, so
 * tests check it before they use the document. Several tests write what they read and read it once
 * more, because text or face names can be lost in either direction.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "osui/Rtf.h"
#include "wbtesting/TempDir.h"

namespace {

using namespace osui::rich;

CharFormat Format(std::wstring face, int twips, COLORREF colour, bool bold, bool italic, bool underline) {
    CharFormat format;
    format.face = std::move(face);
    format.twips = twips;
    format.colour = colour;
    format.bold = bold;
    format.italic = italic;
    format.underline = underline;
    return format;
}

// Append adds to the last paragraph, and BreakParagraph starts a new one with the format it is
// given. Each paragraph's format is therefore passed before its text, and the first paragraph has
// the default.
Document Sample() {
    Document doc;
    doc.Append(L"Plain ", CharFormat{});
    doc.Append(L"bold", Format(L"Arial", 360, 0x8000FF, true, false, false));
    doc.Append(L" 中文字", Format(L"宋体", 240, 0, false, true, true));
    ParaFormat bullet;
    bullet.numbering = kBullet;
    bullet.indentTwips = 360;
    doc.BreakParagraph(bullet, CharFormat{});
    // Braces and the backslash are RTF syntax and the tab has its own control word, so the writer
    // has to escape all of them.
    doc.Append(L"item {1} \\ tab\there", CharFormat{});
    ParaFormat numbered;
    numbered.numbering = kArabic;
    numbered.align = Align::Right;
    doc.BreakParagraph(numbered, CharFormat{});
    doc.Append(L"right ☃ \U0001F600", Format(L"Arial", 200, 0x00FF00, false, false, false));
    ParaFormat centred;
    centred.align = Align::Center;
    doc.BreakParagraph(centred, CharFormat{});
    doc.Append(L"centre", CharFormat{});
    doc.BreakParagraph(ParaFormat{}, CharFormat{});  // an empty last paragraph
    return doc;
}

TEST(Rtf, RoundTripKeepsTextFormatsBulletsAndAlignment) {
    const Document doc = Sample();
    const std::string rtf = WriteRtf(doc);
    for (unsigned char c : rtf) ASSERT_LT(c, 0x80u) << rtf;
    const auto back = ReadRtf(rtf);
    ASSERT_TRUE(back) << rtf;
    EXPECT_EQ(back->Text(), doc.Text());
    ASSERT_EQ(back->Paragraphs().size(), doc.Paragraphs().size());
    for (size_t i = 0; i < doc.Paragraphs().size(); ++i) {
        EXPECT_EQ(back->Paragraphs()[i].format, doc.Paragraphs()[i].format) << i;
        EXPECT_EQ(back->Paragraphs()[i].runs, doc.Paragraphs()[i].runs) << i;
    }
    // Writing the document read back must give the same bytes, which also covers what the
    // comparisons above do not look at.
    EXPECT_EQ(WriteRtf(*back), rtf);
}

TEST(Rtf, WritesTheRichEditDialect) {
    const std::string rtf = WriteRtf(Sample());
    for (const char* part : {"{\\rtf1\\ansi\\ansicpg936", "{\\fonttbl{\\f0\\fnil\\fcharset134 Tahoma;}",
                             "\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}", "{\\colortbl ;\\red255\\green0\\blue128;",
                             "{\\pntext\\f", "{\\*\\pn\\pnlvlblt\\pnf", "\\pndec{\\pntxta.}}", "\\qr", "\\qc",
                             "\\'d6\\'d0\\'ce\\'c4", "\\u9731?", "\\u-10179?\\u-8704?", "item \\{1\\} \\\\ tab\\tab here"})
        EXPECT_NE(rtf.find(part), std::string::npos) << part << "\n" << rtf;
}

// What a Windows rich edit writes, by hand: code page 936 bytes, a bullet, a colour and an unknown
// destination.
TEST(Rtf, ReadsRichEditFixtures) {
    const std::string rtf =
        "{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang1033\\deflangfe2052{\\fonttbl{\\f0\\fnil\\fcharset134 "
        "\\'cb\\'ce\\'cc\\'e5;}{\\f1\\fnil\\fcharset2 Symbol;}}\r\n{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
        "{\\*\\generator Msftedit 5.41.21.2510;}{\\*\\unknowndest skipped {nested} text}"
        "\\viewkind4\\uc1\\pard\\qc\\lang2052\\f0\\fs36 \\'c4\\'e3\\'ba\\'c3\\cf1\\b  world\\b0\\par\r\n"
        "{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'b7}}\\fi-200\\li200\\cf0\\i item\\par\r\n"
        "\\pard\\ul\\u8364?x\\par\r\n}\r\n";
    const auto doc = ReadRtf(rtf);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->Text(), L"你好 world\ritem\r€x");
    const auto& p = doc->Paragraphs();
    // The last \par ends the third paragraph and opens no fourth.
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].format.align, Align::Center);
    ASSERT_EQ(p[0].runs.size(), 2u);
    EXPECT_EQ(p[0].runs[0].format.face, L"宋体");
    // \fs counts half points, ten twips each, so \fs36 is 360.
    EXPECT_EQ(p[0].runs[0].format.twips, 360);
    EXPECT_EQ(p[0].runs[1].format.colour, 0x0000FFu);
    EXPECT_TRUE(p[0].runs[1].format.bold);
    EXPECT_EQ(p[1].format.numbering, kBullet);
    EXPECT_EQ(p[1].format.indentTwips, 200);
    EXPECT_EQ(p[1].format.firstIndentTwips, -200);
    EXPECT_TRUE(p[1].runs[0].format.italic);
    // \pard puts the paragraph format back to its defaults, so the bullet and the indents of the
    // item do not carry over.
    EXPECT_EQ(p[2].format, ParaFormat{});
    EXPECT_TRUE(p[2].runs[0].format.underline);
}

TEST(Rtf, RefusesWhatDoesNotParse) {
    // The cases named for depth and size break one limit each: the first nests more than 8 groups,
    // the second is 108 bytes long against 64.
    RtfLimits small;
    small.maxDepth = 8;
    small.maxInputBytes = 64;
    const struct { const char* name; std::string rtf; } cases[] = {
        {"not rtf", "hello"},
        {"empty", ""},
        {"no opening brace", "\\rtf1 a}"},
        {"too deep", "{\\rtf1 {{{{{{{{{{a}}}}}}}}}}}"},
        {"too big", "{\\rtf1 " + std::string(100, 'a') + "}"},
    };
    for (const auto& c : cases) EXPECT_FALSE(ReadRtf(c.rtf, small)) << c.name;
    // Four groups in 15 bytes pass under the same limits, so the refusals above are not due to
    // limits that refuse everything.
    EXPECT_TRUE(ReadRtf("{\\rtf1 {{{a}}}}", small));
}

TEST(Rtf, BoundsTablesIndexesAndNumbers) {
    RtfLimits limits;
    // The bound holds for fonts and colours alike: \f0 and \f1 stay, and so do the empty default
    // colour and the first real one.
    limits.maxTableEntries = 2;
    const std::string rtf =
        "{\\rtf1{\\fonttbl{\\f0 A;}{\\f1 B;}{\\f2 C;}{\\f3 ThisFaceNameIsFarLongerThanThirtyOneLetters;}}"
        "{\\colortbl;\\red1\\green2\\blue3;\\red4;\\red5;}"
        "\\f2\\cf7\\fs99999999999999999999 x\\f1\\cf1\\fs-5 y\\'zz\\u-1?}";
    const auto doc = ReadRtf(rtf, limits);
    ASSERT_TRUE(doc);
    const auto& runs = doc->Paragraphs()[0].runs;
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].format.face, L"Tahoma");  // \f2 is beyond the table's bound: ignored
    EXPECT_EQ(runs[0].format.colour, 0u);       // \cf7 has no entry
    // A number too long for an integer is held at the greatest size, 1638 points, and does not
    // wrap round.
    EXPECT_EQ(runs[0].format.twips, 32760);
    EXPECT_EQ(runs[1].format.face, L"B");
    EXPECT_EQ(runs[1].format.colour, 0x030201u);
    // A negative size is raised to the smallest, one point.
    EXPECT_EQ(runs[1].format.twips, 20);
    EXPECT_EQ(runs[1].text, L"yzz\uFFFF");  // a bad \'hh is dropped, \u-1 is U+FFFF
}

// Bytes through the code page the document or the font declares (1252 when none is), and \u surrogates
// that lack their other half; each text read back through the writer and read again unchanged.
TEST(Rtf, BytesReadThroughTheirCodePage) {
    const struct {
        const char* name;
        std::string rtf;
        std::wstring text;
    } cases[] = {
        {"1252", "{\\rtf1\\ansi\\ansicpg1252 caf\\'e9 na\\'efve \\'80}", L"café naïve €"},
        {"no code page", "{\\rtf1\\ansi caf\\'e9 \\'93q\\'94}", L"café “q”"},
        {"raw high bytes", "{\\rtf1\\ansi \xE9\xFC}", L"éü"},
        {"a byte 1252 does not define", "{\\rtf1\\ansi a\\'81b}", L"a\uFFFDb"},
        {"1251 by the document", "{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8}", L"При"},
        {"1250 by the font", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset238 Arial;}}\\f0 \\'b9\\'e6}", L"ąć"},
        {"936 by the document", "{\\rtf1\\ansi\\ansicpg936 \\'c4\\'e3}", L"你"},
        {"a code page iconv lacks", "{\\rtf1\\ansi\\ansicpg99999 caf\\'e9}", L"café"},
        {"lone high surrogate", "{\\rtf1 a\\u-10179?b}", L"a\uFFFDb"},
        {"lone low surrogate", "{\\rtf1 a\\u-8704?b}", L"a\uFFFDb"},
        {"high then a word", "{\\rtf1 \\u-10179?\\par\\u-8704?}", L"\uFFFD\r\uFFFD"},
        {"two highs then a low", "{\\rtf1 \\u-10179?\\u-10179?\\u-8704?}", L"\uFFFD\U0001F600"},
        {"a pair", "{\\rtf1 \\u-10179?\\u-8704?}", L"\U0001F600"},
    };
    // A lone half of a surrogate pair becomes U+FFFD. With two highs and a low, the first high has
    // no partner and is replaced, and the second pairs with the low.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto doc = ReadRtf(c.rtf);
        ASSERT_TRUE(doc);
        EXPECT_EQ(doc->Text(), c.text);
        // U+FFFD is an ordinary character once read, so the second reading must give the same text
        // and not replace anything further.
        const auto again = ReadRtf(WriteRtf(*doc));
        ASSERT_TRUE(again);
        EXPECT_EQ(again->Text(), c.text);
    }
    // Every \'hh of 0x80..0xFF in 1252: one character each, none of them a negative or sign-extended value.
    std::string rtf = "{\\rtf1\\ansi ";
    for (int b = 0x80; b <= 0xFF; ++b) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\'%02x", b);
        rtf += hex;
    }
    const auto doc = ReadRtf(rtf + "}");
    ASSERT_TRUE(doc);
    const std::wstring text = doc->Text();
    ASSERT_EQ(text.size(), 128u);
    // In 1252 the bytes from A0 up are their own code points. Those from 80 to 9F lie between
    // U+0152 and U+2122, or are undefined and read as U+FFFD.
    for (wchar_t c : text)
        EXPECT_TRUE((c >= 0xA0 && c <= 0xFF) || (c >= 0x152 && c <= 0x2122) || c == 0xFFFD) << int(c);
    EXPECT_EQ(text[0xE9 - 0x80], L'é');
}

TEST(Rtf, BinaryDataIsPassedOverWhole) {
    // After the space that ends \bin4, the four bytes }{}{ are data and open or close no group.
    // The next brace closes \pict, the b belongs to the skipped destination, and c is document
    // text again.
    const auto doc = ReadRtf(std::string("{\\rtf1 a{\\*\\blipuid {\\pict\\bin4 }{}{}b}c}"));
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->Text(), L"ac");
}

TEST(Rtf, FaceNamesAreCutAtTheirField) {
    const auto doc = ReadRtf("{\\rtf1{\\fonttbl{\\f0 ThisFaceNameIsFarLongerThanThirtyOneLetters;}}\\f0 x}");
    ASSERT_TRUE(doc);
    // The name keeps 31 characters, which with the closing null fill the 32 of a Windows face name
    // field.
    EXPECT_EQ(doc->Paragraphs()[0].runs[0].format.face, L"ThisFaceNameIsFarLongerThanThir");
}

// A face name has no control characters: bytes, \u values and the controls written for them (a tab,
// a line break) are left out, so that a document read writes a font table that reads the same.
TEST(Rtf, FaceNamesKeepNoControlCharacters) {
    const auto doc = ReadRtf("{\\rtf1{\\fonttbl{\\f0 Ar\x0Bi\\u0?a\\'01l\x7F;}}\\f0 x}");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->Paragraphs()[0].runs[0].format.face, L"Arial");
    const auto again = ReadRtf(WriteRtf(*doc));
    ASSERT_TRUE(again);
    EXPECT_EQ(WriteRtf(*again), WriteRtf(*doc));
}

// A face name's bytes are read in its font's character set: each face comes back as it was written,
// whatever that set.
TEST(Rtf, FaceNamesReadBackInEveryCharacterSet) {
    // The name's Chinese characters have no bytes in the Western set 0 or the Russian set 204, so
    // it must survive even where its own character set cannot spell it.
    for (const uint8_t charset : {uint8_t(0), uint8_t(1), uint8_t(128), uint8_t(130), uint8_t(134), uint8_t(204)}) {
        Document doc;
        CharFormat format;
        format.face = L"\u5b8b\u4f53 Sans";  // 宋体: code page 936 bytes
        format.charset = charset;
        doc.Append(L"x", format);
        const auto read = ReadRtf(WriteRtf(doc));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->Paragraphs()[0].runs[0].format.face, format.face) << "character set " << int(charset);
    }
}

// The escaped specials are the characters themselves, never bytes of the font's code page (in the
// Korean Johab page, byte 0x5C is the won sign).
TEST(Rtf, EscapedSpecialsAreTheirCharactersInEveryFont) {
    const auto doc = ReadRtf("{\\rtf1{\\fonttbl{\\f0\\fcharset130 Batang;}}\\f0 a\\\\b\\{c\\}}");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->Text(), L"a\\b{c}");
    const auto again = ReadRtf(WriteRtf(*doc));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Text(), L"a\\b{c}");
}

// Returns what unrtf prints for the given RTF. The result is empty if the pipe cannot be opened,
// and the searches in the caller then fail. The directory object lives until the return, so the
// file is there while the program runs.
std::string RunUnrtf(const std::string& rtf, const char* mode) {
    wbtesting::TempDir dir;
    const std::string path = (dir.path() / "t.rtf").string();
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before the command reads it.
    std::ofstream(path, std::ios::binary) << rtf;
    const std::string command = std::string("unrtf --quiet ") + mode + " '" + path + "' 2>/dev/null";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

TEST(Rtf, DebiansUnrtfReadsOurRtf) {
    // The shell's exit status tells whether the program is there; without it the test is skipped
    // and does not fail.
    if (std::system("command -v unrtf >/dev/null 2>&1") != 0) GTEST_SKIP() << "unrtf is not installed";
    const std::string rtf = WriteRtf(Sample());
    const std::string text = RunUnrtf(rtf, "--text");
    for (const char* part : {"Plain bold", "item {1} \\ tab", "right", "centre"})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    const std::string html = RunUnrtf(rtf, "--html");
    // #ff0080 is the COLORREF 0x8000FF with red first, so a swap of red and blue in the writer
    // would show here.
    for (const char* part : {"<b>bold", "<i>", "<u>", "#ff0080", "Arial"})
        EXPECT_NE(html.find(part), std::string::npos) << part << "\n" << html;
}

}  // namespace
