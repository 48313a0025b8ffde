// The importer's text operations: the "textimage" element with paragraphs, bullets and runs, the plain
// text element and the raw string.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "decktest/PptxBuilder.h"
#include "groundwork/Xml.h"
#include "interfaces/Exportline.h"
#include "oscore/Library.h"
#include "wbtesting/TempDir.h"
#include "wbtesting_ui/UiTest.h"

using namespace decktest;

namespace {

// Runs the importer's text calls on small decks built in memory and written to a temporary folder,
// then checks the XML and values that come back. The fixture loads the importer from its library
// and keeps one XML stream per test. Open must come before any text call, since it opens the deck
// and selects slide 1, shape 1. TextImage does that itself, then flattens the element tree into
// paragraphs holding runs, with attributes kept as the raw strings the tests compare.
struct TextRun {
    std::wstring text, family, charset, x, weight, length;
};
struct TextPara {
    std::wstring justification, bulletVisible, bulletId;
    std::vector<TextRun> runs;
};

class ImporterTextTest : public wbtesting::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // With this scale the box numbers passed to TextBox can be compared directly with the
        // rectangles the importer returns, such as a top of 10.
        SetScreenSize(720, 540);  // one page pixel per point
        module_ = os::LoadLibraryByName(L"exportline.dll");
        ASSERT_TRUE(module_);
        auto factory = reinterpret_cast<CreateClassInstanceFn>(os::GetEntryByOrdinal(module_, 1));
        importer_ = static_cast<IPPTImporterS*>(factory(L"CPPTImporter"));
        ASSERT_TRUE(importer_);
        Util::Common::CreateXmlObject(L"XmlStream", reinterpret_cast<void**>(&stream_));
        ASSERT_TRUE(stream_);
        stream_->Create(L"SVG");
    }
    void TearDown() override {
        // Each pointer is checked because gtest runs TearDown even when an assertion ended SetUp
        // early. The importer goes before its library, whose code its Release runs.
        if (stream_) stream_->Release();
        if (importer_) importer_->Release();
        if (module_) os::FreeLibraryHandle(module_);
        UiTest::TearDown();
    }

    // The text element of the only shape of a one-slide deck.
    std::vector<TextPara> TextImage(const std::string& shape, RECT* rect = nullptr) {
        Open(shape);
        RECT r{};
        const std::wstring png = (dir_ / "shape.png").wstring();
        // Checks here are EXPECT, since gtest's ASSERT macros return without a value and this
        // method returns a vector.
        EXPECT_EQ(importer_->GetShapeTextImage(stream_, nullptr, &r, png.c_str()), 0);
        if (rect) *rect = r;
        EXPECT_TRUE(std::filesystem::exists(dir_ / "shape.png"));
        std::vector<TextPara> out;
        XmlNode frame = stream_->GetFirstChild(stream_->GetRoot());
        std::wstring value;
        stream_->GetAttributeBstr(frame, L"class", value);
        EXPECT_EQ(value, L"textimage");
        XmlNode text = stream_->GetFirstChild(frame);
        for (XmlNode p = stream_->GetFirstChild(text); p; p = stream_->GetNextSibling(p)) {
            TextPara para;
            stream_->GetAttributeBstr(p, L"justification", para.justification);
            stream_->GetAttributeBstr(p, L"bullet-visible", para.bulletVisible);
            stream_->GetAttributeBstr(p, L"bullet-id", para.bulletId);
            for (XmlNode outer = stream_->GetFirstChild(p); outer; outer = stream_->GetNextSibling(outer)) {
                // Each child of a paragraph is a wrapper; the text and font attributes sit on its
                // first child, one level further down.
                XmlNode r = stream_->GetFirstChild(outer);
                TextRun run;
                stream_->GetTextString(r, run.text);
                stream_->GetAttributeBstr(r, L"font-family", run.family);
                stream_->GetAttributeBstr(r, L"font-charset", run.charset);
                stream_->GetAttributeBstr(r, L"x", run.x);
                stream_->GetAttributeBstr(r, L"font-weight", run.weight);
                stream_->GetAttributeBstr(r, L"textLength", run.length);
                para.runs.push_back(run);
            }
            out.push_back(para);
        }
        return out;
    }
    void Open(const std::string& shape) {
        PptxBuilder b;
        b.AddSlide({shape});
        const std::string path = (dir_ / "text.pptx").string();
        ASSERT_TRUE(b.Write(path));
        SIZE page{};
        ASSERT_EQ(importer_->Open(std::filesystem::path(path).wstring().c_str(), &page), 0);
        ASSERT_EQ(importer_->SelectSlide(1), 0);
        int32_t count = 0;
        importer_->GetShapeCount(&count);
        // Slides and shapes are selected by numbers that start at 1.
        ASSERT_EQ(importer_->SelectShape(1), 0);
        ShapeBaseInfo info{};
        ASSERT_EQ(importer_->GetShapeBase(&info), 0);
        ASSERT_EQ(info.kind, IMPORT_KIND_TEXT);
    }

    wbtesting::TempDir dir_;
    HMODULE module_ = nullptr;
    IPPTImporterS* importer_ = nullptr;
    IXmlStream* stream_ = nullptr;
};

}  // namespace

TEST_F(ImporterTextTest, EmptyParagraphBetweenTwoLetters) {
    const auto paras = TextImage(TextBox(2, 10, 10, 300, 100, Para("a") + Para("") + Para("b")));
    ASSERT_EQ(paras.size(), 3u);
    ASSERT_EQ(paras[0].runs.size(), 1u);
    EXPECT_EQ(paras[0].runs[0].text, L"a");
    ASSERT_EQ(paras[1].runs.size(), 1u);
    // The break between paragraphs is carried as a marker at the front of the later one. An empty
    // paragraph therefore still has one run, holding the marker alone, and the first paragraph has
    // none.
    EXPECT_EQ(paras[1].runs[0].text, L"#Enter1010");
    ASSERT_EQ(paras[2].runs.size(), 1u);
    EXPECT_EQ(paras[2].runs[0].text, L"#Enter1010b");
}

TEST_F(ImporterTextTest, SpacesAndTabsOfNarrowRunsBecomeMarkers) {
    const auto paras = TextImage(TextBox(2, 10, 10, 300, 100, Para("hello world")));
    ASSERT_EQ(paras.size(), 1u);
    ASSERT_EQ(paras[0].runs.size(), 1u);
    EXPECT_EQ(paras[0].runs[0].text, L"hello#00112233world");
    // The length counts the marker's characters and not the single space: 5 + 9 + 5 = 19.
    EXPECT_EQ(paras[0].runs[0].length, L"19");
    EXPECT_EQ(paras[0].runs[0].charset, L"0");
    EXPECT_EQ(paras[0].runs[0].family, L"Calibri");
}

TEST_F(ImporterTextTest, WideAndMixedRuns) {
    const std::string chinese = "\xe4\xbd\xa0\xe5\xa5\xbd";  // two Chinese characters
    const auto mixed = TextImage(TextBox(2, 10, 10, 300, 100, Para("ab" + chinese + "cd")));
    ASSERT_EQ(mixed.size(), 1u);
    // One source run is split where the script changes, so each part can carry its own charset.
    ASSERT_EQ(mixed[0].runs.size(), 3u);
    EXPECT_EQ(mixed[0].runs[0].text, L"ab");
    EXPECT_EQ(mixed[0].runs[1].text, L"\x4f60\x597d");
    EXPECT_EQ(mixed[0].runs[1].charset, L"134");
    EXPECT_EQ(mixed[0].runs[2].text, L"cd");
    EXPECT_EQ(mixed[0].runs[2].charset, L"0");
    // Positions are compared as numbers, because as strings "100" would sort before "20".
    EXPECT_LT(std::stof(mixed[0].runs[0].x), std::stof(mixed[0].runs[1].x));
    EXPECT_LT(std::stof(mixed[0].runs[1].x), std::stof(mixed[0].runs[2].x));
}

TEST_F(ImporterTextTest, BulletsAndAlignmentFromTheMaster) {
    // Both placeholders are joined into one shape string, and Open selects the first, so only the
    // body's two paragraphs are expected.
    const auto paras = TextImage(Placeholder(2, "body", Para({{"one", "b=\"1\""}}) + Para("two")) +
                                 Placeholder(3, "title", Para("T")));
    ASSERT_EQ(paras.size(), 2u);
    EXPECT_EQ(paras[0].bulletVisible, L"visible");
    EXPECT_EQ(paras[0].bulletId, L"1");
    EXPECT_EQ(paras[0].justification, L"left");
    EXPECT_EQ(paras[0].runs.at(0).weight, L"bold");
    // A run without the bold attribute reports the literal word NULL as its weight.
    EXPECT_EQ(paras[1].runs.at(0).weight, L"NULL");
}

TEST_F(ImporterTextTest, TextTallerThanItsBoxGrowsTheRectangle) {
    RECT rect{};
    TextImage(TextBox(2, 10, 10, 300, 5, Para("one") + Para("two") + Para("three")), &rect);
    EXPECT_EQ(rect.top, 10);
    // The box runs from 10 to 15, yet the top must stay at 10 and the bottom must pass 10 + 54 =
    // 64.
    EXPECT_GT(rect.bottom - rect.top, 3 * 18);  // three lines of 18 points
}

TEST_F(ImporterTextTest, PlainTextInNarrowBoxIsOneCharacterALine) {
    Open(TextBox(2, 10, 10, 20, 100, Para("abc")));
    ShapeTextInfo info{};
    RECT rect{};
    ASSERT_EQ(importer_->GetShapeText(stream_, &info, &rect, nullptr), 0);
    EXPECT_EQ(std::wstring(info.text, size_t(info.length)), L"abc");
    // Same depth as the walk in TextImage: paragraph, wrapper, run.
    XmlNode run = stream_->SelectNode(stream_->GetRoot(), L"g/text/tspan/tspan/tspan");
    ASSERT_TRUE(run);
    std::wstring text;
    stream_->GetTextString(run, text);
    // 20 pixels wide at 18 points: less than 1.5 font sizes, so one wide (two narrow) characters a line.
    EXPECT_EQ(text, L"ab\rc\r");
    ShapeTextInfo raw{};
    ASSERT_EQ(importer_->GetShapeString(&raw), 0);
    // The string has no line breaks, unlike the XML text above, which gains a carriage return
    // after each line, the last included.
    EXPECT_EQ(raw.length, 3);
}
