#include <gtest/gtest.h>

#include <cstdio>

#include "osui/Gdi.h"
#include "osui/Rtf.h"
#include "wbtesting_ui/UiTest.h"
#include "widgetry/RichTextFragment.h"

namespace {

using namespace osui::rich;
using widgetry::FragmentSource;
using widgetry::TextExtent;

std::wstring Fixed(float value) {
    wchar_t text[32];
    std::swprintf(text, 32, L"%0.2f", value);
    return text;
}

// Everything after the XML declaration.
std::wstring Body(const std::wstring& xml) {
    const size_t end = xml.find(L"?>");
    return end == std::wstring::npos ? xml : xml.substr(end + 2);
}

CharFormat Bold() {
    CharFormat format;
    format.bold = true;
    format.face = L"Arial";
    return format;
}

class RichTextFragment : public wbtesting::UiTest {};

TEST_F(RichTextFragment, BoldAbGivesThePartsShape) {
    Document doc;
    doc.Append(L"ab", Bold());
    FragmentSource source;
    source.document = &doc;
    source.rtf = "{\\rtf1 ab}";
    const std::wstring xml = Body(widgetry::WriteTextFragment(source));
    const TextExtent ab = widgetry::MeasureOnScreen(L"ab", L"Arial", 12, 1);
    const std::wstring expected =
        L"<g><g class=\"text\" editWidth=\"" + Fixed(ab.width) + L"\" editHeight=\"" + Fixed(ab.height + 5) +
        L"\" rtf-text=\"{\\rtf1 ab}\"><text CodePage=\"936\" Deflang=\"1033\" Deflangfe=\"2052\">"
        L"<tspan justification=\"left\" bullet=\"0\"><tspan><tspan x=\"0.00\" textLength=\"4\" "
        L"font-charset=\"134\" font-family=\"Arial\" font-size=\"12\" font-weight=\"bold\" fill=\"#000000\" "
        L"opacity=\"1.00\" y=\"" + Fixed(ab.height) + L"\">#ab#</tspan></tspan></tspan></text></g></g>";
    EXPECT_EQ(xml.substr(0, expected.size()), expected);
}

TEST_F(RichTextFragment, EmptyDocumentGivesNothing) {
    Document doc;
    FragmentSource source;
    source.document = &doc;
    EXPECT_EQ(widgetry::WriteTextFragment(source), L"");
}

// A measurer of fixed extents: width 10 per character, the height a table gives per face.
TextExtent Fixed10(const std::wstring& text, const std::wstring& face, int, int) {
    return {10.0f * float(text.size()), face == L"Tall" ? 30.0f : 20.0f};
}

TEST_F(RichTextFragment, LinesStackByTheirHeights) {
    Document doc;
    doc.Append(L"one", CharFormat{});
    CharFormat tall;
    tall.face = L"Tall";
    CharFormat red;
    red.colour = RGB(255, 0, 128);
    doc.BreakParagraph(ParaFormat{}, tall);
    doc.Append(L"tw", tall);
    doc.Append(L"o", red);
    FragmentSource source;
    source.document = &doc;
    source.measure = Fixed10;
    const std::wstring xml = Body(widgetry::WriteTextFragment(source));
    EXPECT_NE(xml.find(L"editWidth=\"40.00\" editHeight=\"55.00\""), std::wstring::npos) << xml;
    EXPECT_NE(xml.find(L"y=\"20.00\">#one\r#</tspan>"), std::wstring::npos) << xml;  // the break stays in the run
    EXPECT_NE(xml.find(L"x=\"0.00\" textLength=\"4\""), std::wstring::npos) << xml;
    EXPECT_NE(xml.find(L"x=\"20.00\" textLength=\"3\" font-charset=\"134\" font-family=\"Tahoma\" font-size=\"12\" "
                       L"fill=\"#FF0080\" opacity=\"1.00\" y=\"50.00\">#o#"),
              std::wstring::npos) << xml;
}

TEST_F(RichTextFragment, NumberedParagraphStartsWithItsBulletOnTheFirstLineOnly) {
    Document doc;
    doc.Append(L"abcd", CharFormat{});
    ParaFormat numbered;
    numbered.numbering = kArabic;
    doc.SetParaFormat(0, 0, numbered);
    FragmentSource source;
    source.document = &doc;
    source.measure = Fixed10;
    source.lineLength = [](size_t pos) { return pos < 2 ? size_t(2) : size_t(2); };
    const std::wstring xml = Body(widgetry::WriteTextFragment(source));
    const std::wstring bullet = L"<tspan x=\"0.00\" textLength=\"1\" font-charset=\"2\" font-family=\"Symbol\" "
                                L"font-size=\"12\" text-bullet=\"2\" fill=\"#000000\" opacity=\"1.00\" y=\"20.00\"/>"
                                L"<tspan x=\"10.00\" textLength=\"4\"";
    EXPECT_NE(xml.find(bullet), std::wstring::npos) << xml;
    EXPECT_EQ(xml.find(L"Symbol"), xml.rfind(L"Symbol"));  // one bullet for two display lines
    EXPECT_NE(xml.find(L"<tspan><tspan x=\"0.00\" textLength=\"4\""), std::wstring::npos) << xml;
    EXPECT_NE(xml.find(L"bullet=\"1\""), std::wstring::npos);
}

TEST_F(RichTextFragment, ReadsRtfTextFirstElseTheElements) {
    Document doc;
    doc.Append(L"kept", CharFormat{});
    // With rtf-text the elements beside it, other words in another format, are not read.
    const std::wstring withRtf =
        L"<g><g class=\"text\" rtf-text=\"{\\rtf1\\ansi\\ansicpg936 \\'c4\\'e3\\par}\"><text><tspan "
        L"justification=\"center\"><tspan><tspan textLength=\"7\" font-weight=\"bold\">#other#</tspan></tspan>"
        L"</tspan></text></g></g>";
    ASSERT_TRUE(widgetry::ReadTextFragment(withRtf, doc));
    EXPECT_EQ(doc.Text(), L"你");
    EXPECT_NE(doc.Paragraphs()[0].format.align, Align::Center);
    EXPECT_FALSE(doc.Paragraphs()[0].runs[0].format.bold);

    const std::wstring elements =
        L"<g><g class=\"text\"><text><tspan justification=\"center\"><tspan>"
        L"<tspan text-bullet=\"1\" textLength=\"1\"/><tspan textLength=\"4\" font-size=\"30\" font-weight=\"bold\" "
        L"fill=\"#FF0000\">#ab#</tspan></tspan></tspan><tspan><tspan><tspan textLength=\"3\">#c\r#</tspan>"
        L"<tspan textLength=\"0\">#ignored#</tspan></tspan></tspan></text></g></g>";
    ASSERT_TRUE(widgetry::ReadTextFragment(elements, doc));
    EXPECT_EQ(doc.Text(), L"ab\rc");
    const Paragraph& first = doc.Paragraphs()[0];
    EXPECT_EQ(first.format.align, Align::Center);
    EXPECT_EQ(first.format.numbering, kBullet);
    EXPECT_EQ(first.runs[0].format.twips, 600);
    EXPECT_TRUE(first.runs[0].format.bold);
    EXPECT_EQ(first.runs[0].format.colour, RGB(255, 0, 0));
    EXPECT_EQ(doc.Paragraphs()[1].format.numbering, kNoNumbering);
}

TEST_F(RichTextFragment, WhatDoesNotParseChangesNothing) {
    Document doc;
    doc.Append(L"kept", CharFormat{});
    for (const wchar_t* bad : {L"", L"not xml <", L"<g><h/></g>", L"<g><g class=\"text\"/></g>",
                               L"<g><g rtf-text=\"plain words\"><text/></g></g>"}) {
        EXPECT_FALSE(widgetry::ReadTextFragment(bad, doc)) << bad;
        EXPECT_EQ(doc.Text(), L"kept") << bad;
    }
}

TEST_F(RichTextFragment, WrittenFragmentReadsBackTheSameDocument) {
    Document doc;
    doc.Append(L"Hello ", CharFormat{});
    doc.Append(L"世界", Bold());
    ParaFormat right;
    right.align = Align::Right;
    doc.BreakParagraph(right, CharFormat{});
    doc.Append(L"second", CharFormat{});
    FragmentSource source;
    source.document = &doc;
    source.rtf = WriteRtf(doc);
    Document back;
    ASSERT_TRUE(widgetry::ReadTextFragment(widgetry::WriteTextFragment(source), back));
    EXPECT_EQ(back, doc);
    source.rtf.clear();  // from the elements alone: the same text and paragraph formats
    Document fromElements;
    ASSERT_TRUE(widgetry::ReadTextFragment(widgetry::WriteTextFragment(source), fromElements));
    EXPECT_EQ(fromElements.Text(), doc.Text());
    EXPECT_EQ(fromElements.Paragraphs()[1].format.align, Align::Right);
}

}  // namespace
