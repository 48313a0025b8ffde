// Text in the GL scenes: bitmap sizes, the stacked fraction's layout, null texts, long texts, and the
// glyph lists that glPrint calls.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "GlWindow.h"
#include "figcore/GGLFont.h"

namespace {

// The zeroed LOGFONTA leaves the other fields at the mapper's defaults. A negative height asks for
// the height of the characters and not of the cell, so -16 means 16-pixel letters. The face name
// must fit the 32 bytes of lfFaceName with its terminator.
LOGFONTA sansFont(LONG height) {
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWeight = FW_BOLD;
    std::strcpy(lf.lfFaceName, "DejaVu Sans");
    return lf;
}

// Reads one bit per pixel, the leftmost pixel in the high bit: x = 10 is byte 1, shifted right by
// 7 - 2 = 5. The row stride is getWidth() / 8, so the width must be a multiple of 8. Nothing is
// checked here, so callers keep x and the row inside the bitmap.
bool bitAt(const GGLFont& f, int x, int rowFromTop) {
    const int row = f.getHeight() - 1 - rowFromTop;  // rows are stored bottom-up
    return (f.getBits()[row * (f.getWidth() / 8) + x / 8] >> (7 - x % 8)) & 1;
}

// The lit columns of rows [top, bottom) from the top: first and last, or -1.
std::pair<int, int> litColumns(const GGLFont& f, int top, int bottom) {
    // Both stay -1 when no pixel is lit, so callers test first >= 0 for "some ink here".
    int first = -1, last = -1;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < f.getWidth(); ++x)
            if (bitAt(f, x, y)) {
                if (first < 0 || x < first) first = x;
                last = std::max(last, x);
            }
    return {first, last};
}

int extentHeight(const LOGFONTA& lf, const char* text) {
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = CreateFontIndirectA(&lf);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32A(dc, text, int(std::strlen(text)), &size);
    // GDI wants a font out of the DC before it is deleted, so the old one is selected back first.
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
    return size.cy;
}

class GLFont : public figtest::CurrentGlTest {};

}  // namespace

TEST_F(GLFont, FixedSizeBitmapRoundsTheWidthTo32) {
    GGLFont f;
    // 50 rounds up to 64 pixels, which is 8 bytes a row, but the text itself must still end before
    // column 50.
    f.setSize(50, 20);
    f.glPrintEx2("Hi", sansFont(-16));
    EXPECT_EQ(f.getWidth(), 64);
    EXPECT_EQ(f.getHeight(), 20);
    ASSERT_NE(f.getBits(), nullptr);
    const auto [first, last] = litColumns(f, 0, 20);
    EXPECT_GE(first, 0);  // 8 x 20 bytes hold the text, drawn from the top left
    EXPECT_LT(last, 50);
    // Ink near the top and none in the last two rows also pins down the bottom-up row order: with
    // the rows reversed, these two checks would look at the wrong ends.
    EXPECT_TRUE(litColumns(f, 0, 4).first >= 0 || litColumns(f, 4, 8).first >= 0);
    EXPECT_EQ(litColumns(f, 18, 20).first, -1);
}

TEST_F(GLFont, FractionStacksCentredTextsOverABar) {
    const LOGFONTA lf = sansFont(-20);
    const int h1 = extentHeight(lf, "1");
    GGLFont f;
    f.glPrintExDon("1", "2", true, lf);
    // Two text heights plus two rows for the bar. With h1 = 24 the bitmap would be 50 rows high.
    EXPECT_EQ(f.getHeight(), 2 * h1 + 2);
    ASSERT_NE(f.getBits(), nullptr);
    // The ranges stop short of the bar, at h1 - 2 above and h1 + 3 below, so that its pixels are
    // not taken for part of a digit.
    const auto numerator = litColumns(f, 0, h1 - 2);
    const auto denominator = litColumns(f, h1 + 3, 2 * h1 + 2);
    ASSERT_GE(numerator.first, 0);
    ASSERT_GE(denominator.first, 0);
    EXPECT_NEAR(numerator.first, denominator.first, 2);  // equal extents: the same x
    EXPECT_GE(litColumns(f, h1 - 1, h1 + 1).first, 0);   // the bar
    const int positiveWidth = f.getWidth();

    GGLFont negative;
    negative.glPrintExDon("1", "2", false, lf);
    EXPECT_GE(negative.getWidth(), positiveWidth);
    EXPECT_EQ(litColumns(negative, h1 - 1, h1 + 1).first, 0);  // the minus stroke starts at the left
    EXPECT_GT(litColumns(negative, 0, h1 - 2).first, numerator.first);
}

TEST_F(GLFont, NullTextsKeepThePreviousBitmap) {
    GGLFont f;
    f.glPrintExDon("1", "2", true, sansFont(-20));
    // Comparing the pointer, not the pixels, shows that no call replaced the buffer. One null half
    // is enough to leave the whole fraction undone.
    const uint8_t* before = f.getBits();
    const int w = f.getWidth(), h = f.getHeight();
    f.glPrintExDon("1", nullptr, true, sansFont(-20));
    f.glPrintExDon(nullptr, "2", true, sansFont(-20));
    f.glPrintEx2(nullptr, sansFont(-20));
    f.glPrintEx(nullptr);
    f.updateBmpData3(nullptr);
    EXPECT_EQ(f.getBits(), before);
    EXPECT_EQ(f.getWidth(), w);
    EXPECT_EQ(f.getHeight(), h);
}

TEST_F(GLFont, TextSizedBitmapMeasuresTheTerminatorAndCutsLongTexts) {
    const LOGFONTA lf = sansFont(-16);
    GGLFont shortText, cut, longText;
    shortText.setFont(&lf);
    shortText.updateBmpData3("W");
    EXPECT_EQ(shortText.getWidth() % 32, 0);
    EXPECT_GT(shortText.getWidth(), 0);
    // The first text is exactly as long as the limit and the second is longer. Equal widths prove
    // a cut only while kMaxText stays below 1000.
    const std::string limit(GGLFont::kMaxText, 'x');
    const std::string over(1000, 'x');
    cut.setFont(&lf);
    cut.updateBmpData3(limit.c_str());
    longText.setFont(&lf);
    longText.updateBmpData3(over.c_str());
    EXPECT_EQ(longText.getWidth(), cut.getWidth());
    EXPECT_GT(cut.getWidth(), shortText.getWidth());
    longText.setSize(64, 20);
    longText.glPrintEx2(over.c_str(), lf);  // drawn within the fixed size, no overrun
    EXPECT_EQ(longText.getWidth(), 64);
}

TEST_F(GLFont, BitmapIsDrawnAtTheRasterPosition) {
    GGLFont f;
    f.setSize(100, 30);
    Begin();
    glColor3f(0, 0, 1);
    glRasterPos2i(200, 300);  // the bitmap's bottom-left corner
    f.glPrintEx2("Text", sansFont(-20));
    Show();
    EXPECT_GT(CountColour(0x0000FF, RECT{200, 270, 300, 301}), 30);
    // Equal counts inside the rectangle and over the whole window mean that nothing blue was drawn
    // elsewhere.
    EXPECT_EQ(CountColour(0x0000FF), CountColour(0x0000FF, RECT{200, 270, 300, 301}));
}

TEST_F(GLFont, GlPrintCallsTheListsOfItsCharacters) {
    GGLFont f;
    f.BuildFont(scene->hdc);
    ASSERT_NE(f.getListBase(), 0u);
    // The lists start at character 32, so 'A' (65) is base + 33 and 'B' is base + 34.
    EXPECT_TRUE(glIsList(f.getListBase() + 33));
    Begin();
    glColor3f(0, 0, 0);
    glRasterPos2i(100, 200);
    f.glPrint("%s", "AB");
    const osui::Pixels printed = Show();
    scene->makeCurrent();
    Begin();
    glColor3f(0, 0, 0);
    glRasterPos2i(100, 200);
    glCallList(f.getListBase() + 33);
    glCallList(f.getListBase() + 34);
    const osui::Pixels byLists = Show();
    scene->makeCurrent();
    EXPECT_EQ(printed.argb, byLists.argb);
    EXPECT_GT(CountColour(0x000000), 200);  // two bold 48-pixel letters
    // Kept before KillFont so that the last check asks about a list that did exist.
    const GLuint base = f.getListBase();
    f.KillFont();
    EXPECT_FALSE(glIsList(base + 33));
}
