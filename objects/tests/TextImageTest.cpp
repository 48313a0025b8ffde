/*
 * Reads text-image elements from page XML into CGrapphicTextImage, then checks the object's bound,
 * text, picture path, paragraphs, drawing and written XML. Most tests go through Read, which wraps
 * the given attributes round one fixed run. The paragraph test builds its own page because its
 * text element varies by row. Writing goes to a second PageXml, so what is found there came from
 * the object and not from the page it was read from.
 */
#include <filesystem>
#include <memory>

#include "PaintSupport.h"
#include "SvgSupport.h"
#include "TestSupport.h"
#include "pagemodel/GraphicTextImage.h"
#include "wbtesting/TempDir.h"

namespace {

// These objects are let go through Release, not delete, so the smart pointer needs its own
// deleter.
struct Released {
    void operator()(IGraphicObject* o) const { o->Release(); }
};
using ImagePtr = std::unique_ptr<CGrapphicTextImage, Released>;

// textLength counts the "#" marks as well: "#hi#" is 4. The code page and languages differ from
// those the writing test expects, so a copied value would be noticed there.
const std::wstring kRun =
    L"<text CodePage=\"950\" Deflang=\"1033\" Deflangfe=\"1033\"><tspan><tspan><tspan x=\"1.00\" y=\"2.00\" "
    L"textLength=\"4\">#hi#</tspan></tspan></tspan></text>";

class TextImageTest : public pmtest::ScreenTest {
protected:
    // A failed read is only recorded, since a fatal assertion cannot be used in a function that
    // returns a value; the image comes back either way.
    ImagePtr Read(const std::wstring& attributes, const std::wstring& folder) {
        pmtest::PageXml page(folder);
        page.Load(L"<page><g class=\"textimage\" " + attributes + L">" + kRun + L"</g></page>");
        SvgIoContext read = page.ReadContext();
        ImagePtr image(new CGrapphicTextImage);
        EXPECT_EQ(image->ReadSvg(&read), 1);
        return image;
    }
    // The closing slash matters: expected picture paths are made by appending to this string.
    std::wstring Folder() { return os::FromUtf8(dir.path().string()) + L"/"; }
    wbtesting::TempDir dir;
};

TEST_F(TextImageTest, ReadsBoundTextAndAPictureInsideTheDocumentOnly) {
    // The second pair of "bound" is a size, not a corner: 10 + 50 = 60 and 10 + 30 = 40.
    const ImagePtr image = Read(L"editWidth=\"50\" editHeight=\"20\" bound=\"10,10 50,30\" xlink:href=\"images\\p.png\"", Folder());
    RECT bound{};
    image->GetBound(&bound, 1);
    EXPECT_EQ(bound, (RECT{10, 10, 60, 40}));  // "bound" wins over the edit size
    std::wstring text;
    image->GetText(text);
    EXPECT_EQ(text, L"hi");
    EXPECT_EQ(image->ResPath(), Folder() + L"images/p.png");
    // A link that climbs out of the document folder leaves the picture path empty, while the
    // element itself is still read.
    const ImagePtr outside = Read(L"editWidth=\"50\" editHeight=\"20\" xlink:href=\"..\\..\\etc\\passwd\"", Folder());
    EXPECT_EQ(outside->ResPath(), L"");
    outside->GetBound(&bound, 1);
    // Without "bound" the edit size is widened: the corner goes to -5, -5, the right edge to 50 +
    // 10 and the bottom to 20 + 5.
    EXPECT_EQ(bound, (RECT{-5, -5, 60, 25}));
    void* part = nullptr;
    EXPECT_EQ(outside->GetInterface(L"text", &part), 1);
}

TEST_F(TextImageTest, WritingStoresTheFixedCodePageAndLanguages) {
    const ImagePtr image = Read(L"editWidth=\"50\" editHeight=\"20\"", Folder());
    pmtest::PageXml page;
    ASSERT_EQ(image->WriteSvg(&page.context), 1);
    const std::wstring xml = page.Page();
    // Both size pairs carry the widened 65 x 30, not the 50 x 20 that was read.
    EXPECT_NE(xml.find(L"x=\"-5\" y=\"-5\" width=\"65\" height=\"30\" Orientation=\"1\" editWidth=\"65\" editHeight=\"30\""),
              std::wstring::npos) << xml;
    EXPECT_NE(xml.find(L"<text CodePage=\"936\" Deflang=\"2052\" Deflangfe=\"2052\">"), std::wstring::npos) << xml;
}

TEST_F(TextImageTest, DrawsItsPictureAtTheOffsetUnscaled) {
    std::filesystem::create_directories(dir.path() / "images");
    ASSERT_TRUE(pmtest::WritePng(dir.path().string() + "/images/p.png", 10, 10, 0xFF0000FFu));
    ImagePtr image = Read(L"bound=\"0,0 10,10\" xlink:href=\"images\\p.png\"", Folder());
    image->MoveBy(30, 40);
    image->ScaleBy(2, 2);
    pmtest::ImageCanvas canvas(100, 100);
    image->Draw(&canvas.graphics, nullptr, 0);
    // After the move the picture covers columns 30 to 39 and rows 40 to 49. Doubled, it would also
    // cover 45, 55; unmoved, it would show at 5, 5.
    EXPECT_TRUE(pmtest::SamePixel(canvas.At(35, 45), 0xFF0000FFu));
    EXPECT_TRUE(pmtest::SamePixel(canvas.At(45, 55), 0xFFFFFFFFu));  // not drawn twice the size
    EXPECT_TRUE(pmtest::SamePixel(canvas.At(5, 5), 0xFFFFFFFFu));
    float sx = 0, sy = 0;
    image->GetScale(&sx, &sy);
    EXPECT_EQ(sx, 1.0f);
    EXPECT_EQ(sy, 1.0f);
}

// A paragraph's level, left margin and indent and a run's size as the records keep them: a record
// written before levels existed reads level 0 and writes back as it was; fractional points keep two
// decimals; whole ones keep their integer form; stored numbers out of bounds are held.
TEST_F(TextImageTest, ParagraphLevelsIndentsAndSizesReadAndWriteBack) {
    struct Case {
        const wchar_t* paragraph;  // the attributes of the paragraph element
        const wchar_t* size;       // the run's "font-size"
        int32_t level;
        float marginLeft, indent, points;
        // Each string runs up to the first line's "<tspan>", so an attribute written for a zero
        // level, margin or indent breaks the match.
        const wchar_t* written;  // the paragraph's own attributes after "bullet-id", up to its first line
        const wchar_t* sizeWritten;
    };
    // The fourth row shows the limits: level 40 is held at 8, a margin of 1e30 at 1000000, and an
    // indent that is not a number becomes 0 and is left out on writing.
    const Case cases[] = {
        {L"justification=\"left\" bullet=\"0\"", L"24", 0, 0, 0, 24, L"bullet-id=\"0\"><tspan>", L"24"},
        {L"bullet=\"0\" indent=\"12\"", L"18", 0, 0, 12, 18, L"bullet-id=\"0\" indent=\"12\"><tspan>", L"18"},
        {L"level=\"2\" margin-left=\"54.00\" indent=\"-13.25\"", L"20.72", 2, 54, -13.25f, 20.72f,
         L"bullet-id=\"0\" level=\"2\" margin-left=\"54\" indent=\"-13.25\"><tspan>", L"20.72"},
        {L"level=\"40\" margin-left=\"1e30\" indent=\"nan\"", L"12.5", 8, 1e6f, 0, 12.5f,
         L"bullet-id=\"0\" level=\"8\" margin-left=\"1000000\"><tspan>", L"12.50"},
        {L"level=\"-3\"", L"9", 0, 0, 0, 9, L"bullet-id=\"0\"><tspan>", L"9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paragraph);
        pmtest::PageXml page(Folder());
        page.Load(std::wstring(L"<page><g class=\"textimage\" editWidth=\"50\" editHeight=\"20\"><text><tspan ") + c.paragraph +
                  L"><tspan><tspan textLength=\"2\" font-size=\"" + c.size + L"\">hi</tspan></tspan></tspan></text></g></page>");
        SvgIoContext read = page.ReadContext();
        ImagePtr image(new CGrapphicTextImage);
        ASSERT_EQ(image->ReadSvg(&read), 1);
        ASSERT_EQ(image->Paragraphs().size(), 1u);
        const TextParagraph& p = image->Paragraphs()[0];
        EXPECT_EQ(p.level, c.level);
        EXPECT_FLOAT_EQ(p.marginLeft, c.marginLeft);
        EXPECT_FLOAT_EQ(p.indent, c.indent);
        EXPECT_FLOAT_EQ(p.lines.at(0).runs.at(0).size, c.points);

        pmtest::PageXml out;
        ASSERT_EQ(image->WriteSvg(&out.context), 1);
        const std::wstring xml = out.Page();
        EXPECT_NE(xml.find(c.written), std::wstring::npos) << xml;
        EXPECT_NE(xml.find(std::wstring(L"font-size=\"") + c.sizeWritten + L"\""), std::wstring::npos) << xml;
    }
}

}  // namespace
