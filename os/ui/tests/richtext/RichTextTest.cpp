/*
 * Checks the rich text document by itself, without a window: each test fills an empty Document
 * with one Replace, edits it and looks at its text, paragraphs and runs. Positions count a
 * paragraph break as one character, and ranges are half open.
 */
#include <gtest/gtest.h>

#include "osui/RichText.h"

namespace {

using namespace osui::rich;

CharFormat Bold() {
    CharFormat format;
    format.bold = true;
    return format;
}

TEST(RichText, ReplaceBreaksParagraphsAndCountsCarriageReturns) {
    Document doc;
    doc.Replace(0, 0, L"ab\r\ncd\nef", CharFormat{});
    EXPECT_EQ(doc.Paragraphs().size(), 3u);
    EXPECT_EQ(doc.Text(), L"ab\rcd\ref");
    EXPECT_EQ(doc.Length(), 8u);
    doc.Replace(1, 4, L"X", CharFormat{});  // "b\rc" -> "X"
    EXPECT_EQ(doc.Text(), L"aXd\ref");
    EXPECT_EQ(doc.ParagraphIndexAt(4), 1u);
}

TEST(RichText, FormatsSplitAndMergeRuns) {
    Document doc;
    doc.Replace(0, 0, L"abcd", CharFormat{});
    doc.SetCharFormat(1, 3, Bold());
    // The range 1 to 3 splits the text into "a", "bc" and "d"; equal neighbours join again below.
    ASSERT_EQ(doc.Paragraphs()[0].runs.size(), 3u);
    EXPECT_TRUE(doc.CharFormatAt(1).bold);
    EXPECT_FALSE(doc.CharFormatAt(3).bold);
    doc.SetCharFormat(0, 4, Bold());
    ASSERT_EQ(doc.Paragraphs()[0].runs.size(), 1u);
    EXPECT_EQ(doc.Paragraphs()[0].runs[0].text, L"abcd");
}

TEST(RichText, ParagraphFormatCoversEveryTouchedParagraph) {
    Document doc;
    doc.Replace(0, 0, L"a\rb\rc", CharFormat{});
    ParaFormat centred;
    centred.align = Align::Center;
    // Position 2 is the b that starts the second paragraph. A range ending there still touches it,
    // but not the c at 4.
    doc.SetParaFormat(0, 2, centred);
    EXPECT_EQ(doc.ParaFormatAt(0).align, Align::Center);
    EXPECT_EQ(doc.ParaFormatAt(2).align, Align::Center);
    EXPECT_EQ(doc.ParaFormatAt(4).align, Align::Left);
}

TEST(RichText, ReplacingAcrossParagraphsJoinsThem) {
    Document doc;
    doc.Replace(0, 0, L"one\rtwo", CharFormat{});
    // This removes "e\rt", and with the break gone the two paragraphs become one.
    doc.Replace(2, 5, L"", CharFormat{});
    EXPECT_EQ(doc.Text(), L"onwo");
    EXPECT_EQ(doc.Paragraphs().size(), 1u);
    doc.Replace(0, 100, L"", CharFormat{});  // past the end is the end
    EXPECT_EQ(doc.Length(), 0u);
}

}  // namespace
