// The page file object: its accessors of the page's title, background and grid, and moving object
// elements in from another XML stream.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "../../src/page/PageFiles.h"
#include "groundwork/Xml.h"
#include "oscore/Text.h"
#include "wbtesting/TempDir.h"

namespace {

// Reads what is on disk, while the fixture's Xml() shows the document in memory. Tests that
// compare the two can tell whether a change has been saved.
std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Returns null when the stream can't be created or the text doesn't parse; in the second case the
// stream is released here. Otherwise the caller releases it.
IXmlStream* StreamOf(const std::wstring& xml) {
    IXmlStream* stream = nullptr;
    Util::Common::CreateXmlObject(L"XmlStream", reinterpret_cast<void**>(&stream));
    if (stream && !stream->LoadXml(xml.c_str())) {
        stream->Release();
        return nullptr;
    }
    return stream;
}

// The element's markup as the XML objects write it.
std::string Markup(IXmlStream* stream) {
    return os::ToUtf8(stream->GetXml());
}

// `file` holds one reference, which TearDown gives back. Open overwrites the pointer without
// releasing it, so a test that opens a second file must release the first one itself.
class PageFrontFile : public ::testing::Test {
protected:
    // A page file holding `body` inside its "svg" root (an empty new file for an empty body).
    IPageFrontFile* Open(const std::string& body = "") {
        // With an empty body nothing is written, so a file that a test has already put at `path`
        // is the one that gets opened. The temporary stream closes at the end of its statement, so
        // the text is on disk before the page file reads it.
        if (!body.empty())
            std::ofstream(path) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><svg>" << body << "</svg>";
        file = docvault::CreatePageFrontFile(os::FromUtf8(path).c_str());
        return file;
    }
    std::string Xml() { return os::ToUtf8(file->GetXmlFile()->GetXml()); }
    void TearDown() override {
        if (file) file->Release();
    }
    wbtesting::TempDir dir;
    // Built from `dir`, so it must stay declared after it: members are initialised in order of
    // declaration.
    std::string path = dir.path().string() + "/page3.svg";
    IPageFrontFile* file = nullptr;
};

// The second SetTitle replaces the text of the first and adds no element. The special characters
// are escaped in the markup and come back unescaped from GetTitle.
TEST_F(PageFrontFile, TitleIsOneElementHoldingTheLastText) {
    Open();
    wchar_t title[kXmlBufferChars] = {};
    EXPECT_EQ(file->GetTitle(title), 0) << "a new file has no title";
    EXPECT_EQ(file->SetTitle(L"First"), 1);
    EXPECT_EQ(file->SetTitle(L"Fractions & <decimals>"), 1);
    ASSERT_EQ(file->GetTitle(title), 1);
    EXPECT_STREQ(title, L"Fractions & <decimals>");
    EXPECT_NE(Xml().find("<svg><title>Fractions &amp; &lt;decimals&gt;</title></svg>"), std::string::npos)
        << Xml();
}

// The fill is written as six hex digits, which leaves no room for alpha, and reading puts full
// opacity back. So 0x10203040 is stored as #203040 and read as 0xFF203040. Setting a colour again
// changes the rectangle that is already there.
TEST_F(PageFrontFile, BackgroundColourAddsOneRectangleAndDropsTheOpacity) {
    Open();
    osui::gfx::Color colour{0};
    EXPECT_EQ(file->GetBackgroundColor(&colour), 0) << "no rectangle yet";
    EXPECT_EQ(file->SetBackgroundColor(0x80102030), 1);
    EXPECT_EQ(file->SetBackgroundColor(0xFFA0B0C0), 1);
    EXPECT_NE(
        Xml().find("<svg><rect x=\"0\" y=\"0\" width=\"100%\" height=\"100%\" fill=\"#a0b0c0\"/></svg>"),
        std::string::npos)
        << Xml();
    ASSERT_EQ(file->GetBackgroundColor(&colour), 1);
    EXPECT_EQ(colour.Argb, 0xFFA0B0C0u);
    file->SetBackgroundColor(0x10203040);
    ASSERT_EQ(file->GetBackgroundColor(&colour), 1);
    EXPECT_EQ(colour.Argb, 0xFF203040u) << "the page file keeps no opacity";
}

// The colour has to be set before the picture, because SetBackgroundColor adds the rectangle that
// carries the picture's attributes. Writing and reading use different elements, so a picture that
// was just set is not found by GetBackgroundImage.
TEST_F(PageFrontFile, BackgroundPictureGoesOnTheRectangleAndIsReadFromAnImage) {
    Open();
    wchar_t href[kXmlBufferChars] = {};
    SIZE size{-1, -1};
    EXPECT_EQ(file->SetBackgroundImage(L"images\\bg.png", 0), 1) << "no rectangle: nothing to write, still 1";
    EXPECT_EQ(Xml().find("bg.png"), std::string::npos);
    EXPECT_EQ(file->GetBackgroundImage(href, &size), 0);

    file->SetBackgroundColor(0xFFFFFFFF);
    EXPECT_EQ(file->SetBackgroundImage(L"images\\bg.png", 0), 1);
    EXPECT_NE(
        Xml().find(
            "<rect x=\"0\" y=\"0\" width=\"100%\" height=\"100%\" fill=\"#ffffff\" image-width=\"3000\" "
            "image-height=\"2250\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
            "xlink:href=\"images\\bg.png\"/>"),
        std::string::npos)
        << Xml();
    EXPECT_EQ(file->GetBackgroundImage(href, &size), 0) << "the reader looks at an \"image\" element only";
    file->Release();

    // The empty second image must not hide the first one, whose path and size are expected.
    Open("<image xlink:href=\"images\\old.jpg\" image-width=\"640\" image-height=\"480\"/><image/>");
    ASSERT_EQ(file->GetBackgroundImage(href, &size), 1);
    EXPECT_STREQ(href, L"images\\old.jpg");
    EXPECT_EQ(size.cx, 640);
    EXPECT_EQ(size.cy, 480);
    EXPECT_EQ(file->GetBackgroundImage(href, nullptr), 1) << "the size is optional";
    file->Release();

    Open("<image image-width=\"640\"/>");
    // Filled with -1 to show that the size is written even when the call returns 0: the width
    // comes from the element and the missing height becomes 0.
    size = SIZE{-1, -1};
    EXPECT_EQ(file->GetBackgroundImage(href, &size), 0) << "an image without a path";
    EXPECT_EQ(size.cx, 640);
    EXPECT_EQ(size.cy, 0);
}

TEST_F(PageFrontFile, GridIsReadWithItsDefaults) {
    struct Case {
        const char* element;
        PageGridInfo expected;
    };
    // One number in grid-style serves for both spacings; of several, the first and the last count,
    // so "10,20,30" gives 10 and 30. A missing or empty stroke means opaque black, an unreadable
    // width means 0, and a dash pattern such as "4,2", which is not a known name, gives style 0.
    const Case cases[] = {
        {"<grid grid-style=\"20,30\" stroke=\"#336699\" stroke-width=\"1.5\" stroke-dasharray=\"dot\"/>",
         {20, 30, 0xFF336699, 1.5f, 2}},
        {"<grid grid-style=\"25\"/>", {25, 25, 0xFF000000, 0, 0}},
        {"<grid grid-style=\"10,20,30\" stroke-dasharray=\"4,2\"/>", {10, 30, 0xFF000000, 0, 0}},
        {"<grid grid-style=\"\" stroke=\"\" stroke-width=\"x\"/>", {0, 0, 0xFF000000, 0, 0}},
        {"<grid/>", {0, 0, 0xFF000000, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        Open(c.element);
        // The starting values differ from every expected result, so a field that GetGrid leaves
        // untouched fails the comparison.
        PageGridInfo grid{-1, -1, 1, -1, -1};
        ASSERT_EQ(file->GetGrid(&grid), 1);
        EXPECT_EQ(grid.spacingX, c.expected.spacingX);
        EXPECT_EQ(grid.spacingY, c.expected.spacingY);
        EXPECT_EQ(grid.colour, c.expected.colour);
        EXPECT_FLOAT_EQ(grid.width, c.expected.width);
        EXPECT_EQ(grid.dashStyle, c.expected.dashStyle);
        file->Release();
        file = nullptr;
    }
    Open("<rect/>");
    PageGridInfo grid{};
    EXPECT_EQ(file->GetGrid(&grid), 0) << "no grid element";
}

// Writing loses more than reading does: 0x80112233 comes back as 0xFF112233, width 2.7 as 2 and
// dash style 42 as 0. The null call in between must leave the second grid in place. The first grid
// is then written again to show that a known dash style survives the round trip.
TEST_F(PageFrontFile, GridIsWrittenOnceAndReadsBack) {
    Open();
    const PageGridInfo first{40, 40, 0xFF00FF00, 1.0f, 1};
    const PageGridInfo second{16, 24, 0x80112233, 2.7f, 42};
    ASSERT_EQ(file->SetGrid(&first), 1);
    ASSERT_EQ(file->SetGrid(&second), 1);
    EXPECT_EQ(file->SetGrid(nullptr), 0);
    EXPECT_NE(Xml().find("<svg><grid grid-style=\"16,24\" stroke=\"#112233\" stroke-width=\"2\" "
                         "stroke-dasharray=\"0\"/></svg>"),
              std::string::npos)
        << "one grid; the width's integer part; an unknown dash style as \"0\": " << Xml();
    PageGridInfo grid{};
    ASSERT_EQ(file->GetGrid(&grid), 1);
    EXPECT_EQ(grid.spacingX, 16);
    EXPECT_EQ(grid.spacingY, 24);
    EXPECT_EQ(grid.colour, 0xFF112233u);
    EXPECT_FLOAT_EQ(grid.width, 2.0f);
    EXPECT_EQ(grid.dashStyle, 0);
    ASSERT_EQ(file->SetGrid(&first), 1);
    ASSERT_EQ(file->GetGrid(&grid), 1);
    EXPECT_EQ(grid.dashStyle, 1);
    EXPECT_EQ(grid.colour, 0xFF00FF00u);
}

// The broken text is written before Open, which leaves it alone because no body is given. The
// object is still created, and the failed read shows only in the results of its accessors.
TEST_F(PageFrontFile, AccessorsOfAFileThatDoesNotReadAnswerZero) {
    std::ofstream(path) << "<svg><broken";
    Open();
    wchar_t text[kXmlBufferChars] = {};
    osui::gfx::Color colour{0};
    PageGridInfo grid{};
    const PageGridInfo info{1, 1, 0, 1, 0};
    EXPECT_EQ(file->SetTitle(L"x"), 0);
    EXPECT_EQ(file->GetTitle(text), 0);
    EXPECT_EQ(file->SetBackgroundColor(0xFFFFFFFF), 0);
    EXPECT_EQ(file->GetBackgroundColor(&colour), 0);
    EXPECT_EQ(file->SetBackgroundImage(L"images\\a.png", 0), 0);
    EXPECT_EQ(file->SetGrid(&info), 0);
    EXPECT_EQ(file->GetGrid(&grid), 0);
    IXmlStream* source = StreamOf(L"<g class=\"image\"/>");
    EXPECT_EQ(file->AppendObject(source), nullptr);
    source->Release();
    EXPECT_EQ(ReadText(path), "<svg><broken") << "the file is left as it was";
}

// ---- moving object elements in ----

TEST_F(PageFrontFile, AppendedElementMovesWholeIntoTheForegroundAndIsSaved) {
    Open("<title>t</title>");
    // In this mode objects go into the foreground group. The file has none yet, so the first
    // append has to create it.
    file->SetForegroundMode(1);
    // The clip element has no class, so the search goes on to its first child. That element mixes
    // leading text, an entity, a CDATA section and an empty child, all of which have to arrive
    // with it.
    IXmlStream* source = StreamOf(
        L"<clip><g class=\"text\" gid=\"7\" bound=\"1,2 30,40\" xmlns:xlink=\"http://www.w3.org/1999/xlink\">"
        L"Label &amp; more<text x=\"1\">first <![CDATA[line]]></text><text x=\"2\"/></g><image "
        L"class=\"image\"/>"
        L"</clip>");
    ASSERT_NE(source, nullptr);
    IGraphicData* appended = file->AppendObject(source);
    ASSERT_NE(appended, nullptr);
    LONG gid = 0;
    EXPECT_EQ(appended->GetAttributeLong(L"gid", &gid), 1);
    EXPECT_EQ(gid, 7);
    appended->SetAttributeInt(L"gid", 8);  // the accessor works on the element in the page file
    appended->Release();

    // The CDATA section arrives as ordinary text, joined to the text before it: "first " and
    // "line" become "first line".
    const std::string moved =
        "<g class=\"text\" gid=\"8\" bound=\"1,2 30,40\" xmlns:xlink=\"http://www.w3.org/1999/xlink\">Label "
        "&amp; "
        "more<text x=\"1\">first line</text><text x=\"2\"/></g>";
    EXPECT_NE(
        Xml().find("<svg><title>t</title><foreground class=\"foreground\">" + moved + "</foreground></svg>"),
        std::string::npos)
        << Xml();
    // The document in memory already has gid 8, while the file still has 7. The save therefore
    // took place inside AppendObject, before the attribute was changed.
    EXPECT_NE(ReadText(path).find("gid=\"7\""), std::string::npos) << "the page file is saved by the append";
    EXPECT_NE(Markup(source).find("<clip><image class=\"image\"/></clip>"), std::string::npos)
        << "the element has left the source: " << Markup(source);

    // The first element was taken out of the source, so the same call on the same stream now finds
    // the image that followed it.
    IGraphicData* next = file->AppendObject(source);
    ASSERT_NE(next, nullptr) << "the source's next element";
    next->Release();
    IGraphicData* first = file->GetFirstObject();
    ASSERT_NE(first, nullptr);
    first->Release();
    IGraphicData* second = file->GetNextObject();
    ASSERT_NE(second, nullptr);
    wchar_t type[kXmlBufferChars] = {};
    second->GetAttribute(L"class", type);
    EXPECT_STREQ(type, L"image") << "appended after the earlier object";
    second->Release();
    EXPECT_EQ(file->AppendObject(source), nullptr) << "nothing with a class is left";
    source->Release();
}

// The stream and the page file work on one document, so the element is taken from the tree that it
// is put back into. It must end up behind the line already in the group and appear only once.
TEST_F(PageFrontFile, AppendWithinTheSameFileMovesTheElement) {
    Open("<image class=\"image\" gid=\"1\"/><g class=\"foreground\"><line class=\"beeline\" gid=\"2\"/></g>");
    file->SetForegroundMode(1);
    IXmlStream* own = file->CreateStream();
    ASSERT_NE(own, nullptr);
    // The root has no class: the walk goes down to its first child.
    IGraphicData* moved = file->AppendObject(own);
    ASSERT_NE(moved, nullptr);
    moved->Release();
    own->Release();
    EXPECT_NE(Xml().find("<svg><g class=\"foreground\"><line class=\"beeline\" gid=\"2\"/>"
                         "<image class=\"image\" gid=\"1\"/></g></svg>"),
              std::string::npos)
        << "moved, not copied: " << Xml();
}

// With a class on the root, the search stops at the root itself, and the place it would go to lies
// inside it. The call has to return null and leave the tree as it is.
TEST_F(PageFrontFile, AnElementIsNotAppendedIntoItself) {
    // The root itself names a class: appending it to its own foreground group cannot be done.
    Open("<g class=\"foreground\"/>");
    file->SetAttribute(L"class", L"page");
    file->SetForegroundMode(1);
    IXmlStream* own = file->CreateStream();
    EXPECT_EQ(file->AppendObject(own), nullptr);
    own->Release();
    EXPECT_NE(Xml().find("<svg class=\"page\"><g class=\"foreground\"/></svg>"), std::string::npos) << Xml();
    file->Release();

    Open();  // outside foreground mode the root is the container
    file->SetAttribute(L"class", L"page");
    own = file->CreateStream();
    EXPECT_EQ(file->AppendObject(own), nullptr);
    own->Release();
}

// Each refusal must leave both the page and the source unchanged, so an element has to be checked
// down to its deepest level before any of it moves. The last case hides its tail text one level
// down for this reason.
TEST_F(PageFrontFile, AppendRefusesWhatItCannotCarryAndChangesNothing) {
    struct Case {
        const wchar_t* source;
        const char* why;
    };
    const Case cases[] = {
        {L"<g><text>no class anywhere</text></g>", "no element with a class"},
        {L"<g class=\"x\"><g class=\"\"/></g>", "a class of one character does not count"},
        {L"<g class=\"text\"><tspan/>tail text</g>", "text after a child element"},
        {L"<g class=\"group\"><g class=\"text\"><b/>deep tail</g></g>", "the same, one level down"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Open("<g class=\"foreground\"><image class=\"image\"/></g>");
        file->SetForegroundMode(1);
        const std::string before = Xml();
        IXmlStream* source = StreamOf(c.source);
        ASSERT_NE(source, nullptr);
        const std::string sourceBefore = Markup(source);
        EXPECT_EQ(file->AppendObject(source), nullptr);
        EXPECT_EQ(Xml(), before);
        EXPECT_EQ(Markup(source), sourceBefore);
        source->Release();
        file->Release();
        // Cleared because TearDown releases whatever `file` still points to, and this one has just
        // been released.
        file = nullptr;
    }
}

// Parsing, appending, saving and releasing all have to cope with 20000 nested elements, so none of
// them can afford a deep call for each level. The search for the innermost elements in the saved
// file shows that the bottom of the nesting was carried over.
TEST_F(PageFrontFile, ADeeplyNestedElementIsAppendedWithoutExhaustingTheStack) {
    constexpr int kDepth = 20000;
    std::wstring xml = L"<g class=\"group\">";
    for (int i = 0; i < kDepth; ++i) xml += L"<g>";
    xml += L"deep";
    for (int i = 0; i < kDepth; ++i) xml += L"</g>";
    xml += L"</g>";
    Open();
    IXmlStream* source = StreamOf(xml);
    ASSERT_NE(source, nullptr);
    IGraphicData* appended = file->AppendObject(source);
    ASSERT_NE(appended, nullptr);
    appended->Release();
    source->Release();
    EXPECT_NE(ReadText(path).find("<g><g>deep</g></g>"), std::string::npos);
}

}  // namespace
