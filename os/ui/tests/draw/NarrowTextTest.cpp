/*
 * Checks the byte-string side of the text layer: a LOGFONTA and code page 936 strings must turn
 * into their wide forms, and the A calls must measure as the W calls do. The tests build their
 * records through one helper, which sets the GB2312 charset, then either convert the record
 * directly or create a font from it. Tests that draw call EnsureApp first, select the font into a
 * canvas and put the old object back before deleting the font.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "DrawFixture.h"
#include "osui/NarrowText.h"

namespace {

using drawtest::Canvas;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

LOGFONTA narrowFont(const char* face, LONG height) {
    LOGFONTA font{};
    font.lfHeight = height;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = GB2312_CHARSET;
    // Copying at most LF_FACESIZE - 1 bytes into the zeroed record leaves its last byte zero, so a
    // long name is cut but still terminated.
    std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return font;
}

TEST(NarrowText, LogFontRecordLayout) {
    // Five 4-byte LONGs fill bytes 0 to 19 and eight one-byte fields 20 to 27, so the name starts
    // at 28; a wider LONG would shift them all.
    EXPECT_EQ(offsetof(LOGFONTA, lfItalic), 20u);
    EXPECT_EQ(offsetof(LOGFONTA, lfPitchAndFamily), 27u);
    EXPECT_EQ(offsetof(LOGFONTA, lfFaceName), 28u);
    const LOGFONTA font = narrowFont("\xCB\xCE\xCC\xE5", -16);  // 宋体 in code page 936
    const LOGFONTW wide = osui::WideLogFont(font);
    EXPECT_EQ(wide.lfHeight, -16);
    EXPECT_EQ(wide.lfCharSet, GB2312_CHARSET);
    EXPECT_STREQ(wide.lfFaceName, L"宋体");
}

TEST(NarrowText, FaceNameWithoutTerminatorStaysInsideTheRecord) {
    LOGFONTA font = narrowFont("", -12);
    // Fills all 32 bytes, leaving no terminator; the wide name must stop at 31 characters to keep
    // room for its own.
    std::memset(font.lfFaceName, 'a', LF_FACESIZE);
    const LOGFONTW wide = osui::WideLogFont(font);
    EXPECT_EQ(std::wcslen(wide.lfFaceName), size_t(LF_FACESIZE - 1));
}

TEST(NarrowText, Cp936TextDecodes) {
    EXPECT_EQ(osui::NarrowToWide("\xB0\xD7\xB0\xE5x", -1), L"白板x");
    // The length counts bytes, not characters: 2 bytes are one double-byte character, and -1 reads
    // up to the terminator.
    EXPECT_EQ(osui::NarrowToWide("\xB0\xD7\xB0\xE5x", 2), L"白");
    EXPECT_EQ(osui::NarrowToWide(nullptr, 3), L"");
}

TEST(NarrowText, MeasuresLikeTheWideCalls) {
    drawtest::EnsureApp();
    Canvas c(200, 60, kWhite);
    const LOGFONTA log = narrowFont("Arial", -20);
    HFONT font = CreateFontIndirectA(&log);
    ASSERT_NE(font, nullptr);
    HGDIOBJ old = SelectObject(c.dc(), font);
    RECT narrow{0, 0, 0, 0}, wide{0, 0, 0, 0};
    // DT_NOPREFIX keeps the & as a measured character instead of an underline mark.
    const int h = DrawTextA(c.dc(), "C&1", -1, &narrow, DT_CALCRECT | DT_NOPREFIX);
    DrawTextW(c.dc(), L"C&1", -1, &wide, DT_CALCRECT | DT_NOPREFIX);
    EXPECT_GT(narrow.right, 5);
    EXPECT_EQ(narrow.right, wide.right);
    EXPECT_EQ(narrow.bottom, h);
    SIZE a{}, w{};
    // Four bytes here match two wide characters below.
    EXPECT_TRUE(GetTextExtentPoint32A(c.dc(), "\xB0\xD7\xB0\xE5", 4, &a));
    EXPECT_TRUE(GetTextExtentPoint32W(c.dc(), L"白板", 2, &w));
    EXPECT_EQ(a.cx, w.cx);
    EXPECT_EQ(a.cy, w.cy);
    SetBkMode(c.dc(), TRANSPARENT);
    EXPECT_TRUE(TextOutA(c.dc(), 10, 10, "Hello", 5));
    const RECT ink = drawtest::Ink(c, kWhite);
    EXPECT_GT(ink.right, ink.left);
    EXPECT_FALSE(TextOutA(c.dc(), 0, 0, nullptr, 3));
    SelectObject(c.dc(), old);
    DeleteObject(font);
}

// Heights and widths as a damaged file stores them: the font is made, measured and drawn with, and its
// size stays within the layer's largest (no int arithmetic overflows on the way).
TEST(NarrowText, FontSizesFromFilesAreHeld) {
    drawtest::EnsureApp();
    // An empty face with the GB2312 set is the CJK face: stretched 30 to 40 times at 46 to 64 pixels,
    // FreeType cannot render its glyphs.
    const struct {
        const char* face;
        // The lowest int is included because negating it to get a magnitude would overflow.
        LONG height, width;
    } cases[] = {{"Arial", 2147483647, 0},  {"Arial", -2147483647 - 1, 0}, {"Arial", 100000, 0},
                 {"Arial", -100000, 0},     {"Arial", 0, 0},               {"Arial", -20, 2000000000},
                 {"Arial", 20, 2147483647}, {"Arial", -2147483647, -5},    {"Arial", 1, 1},
                 {"Arial", -1, 100000},     {"", -61, 4096},               {"", -64, 2048},
                 {"", -46, 2000000000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.face << " " << c.height << " x " << c.width);
        Canvas canvas(40, 20, kWhite);
        LOGFONTA log = narrowFont(c.face, c.height);
        log.lfWidth = c.width;
        HFONT font = CreateFontIndirectA(&log);
        ASSERT_NE(font, nullptr);
        HGDIOBJ old = SelectObject(canvas.dc(), font);
        TEXTMETRICW metrics{};
        ASSERT_TRUE(GetTextMetricsW(canvas.dc(), &metrics));
        EXPECT_GT(metrics.tmHeight, 0);
        // A height of 100000 passed through unheld would exceed this bound of 49152.
        EXPECT_LE(metrics.tmHeight, 3 * 16384);
        RECT r{0, 0, 0, 0};
        DrawTextA(canvas.dc(), "xAg", -1, &r, DT_CALCRECT | DT_NOPREFIX);
        r.right += 20;
        DrawTextA(canvas.dc(), "xAg", -1, &r, DT_NOPREFIX);
        EXPECT_TRUE(TextOutA(canvas.dc(), 0, 0, "x", 1));
        SelectObject(canvas.dc(), old);
        DeleteObject(font);
    }
}

}  // namespace
