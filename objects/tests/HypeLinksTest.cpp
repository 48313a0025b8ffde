// Hyperlink icons and embedded tests: the factory, their elements written and read back, the caption
// cut to the icon's width, refused links, the test data in code page 936 and its page lists.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "PaintSupport.h"
#include "SvgSupport.h"
#include "TestSupport.h"
#include "artbank/PicRes.h"
#include "interfaces/ServiceIds.h"
#include "oscore/Paths.h"
#include "oscore/Text.h"
#include "pagemodel/GraphicFactory.h"
#include "pagemodel/GraphicHypeLinks.h"
#include "wbtesting/TempDir.h"
#include "wbtesting_ui/UiTest.h"

using pmtest::ImageCanvas;
using pmtest::PageXml;

namespace {

// Deleter that gives the object back through Release instead of delete, so an Owned holds one
// reference and drops it at the end of its scope. Results of both Create and Clone are wrapped
// this way.
struct Released {
    void operator()(IGraphicObject* o) const {
        if (o) o->Release();
    }
};
using Owned = std::unique_ptr<IGraphicObject, Released>;

// A fresh factory serves each call and is released before the object is used, so the objects must
// not depend on their factory staying alive. A null from Create is passed on unchecked.
Owned Make(const wchar_t* category, const wchar_t* type) {
    auto* factory = new CGraphicFactory;
    Owned made(factory->Create(category, type));
    factory->Release();
    return made;
}

// GetInterface answers 0 when it knows the name. The EXPECT does not stop the test, so a refusal
// would hand null to the caller. The cast from void* holds only if the object stored an
// IGraphicResObject pointer. Nothing here releases the result, so use it only while the Owned
// lives.
IGraphicResObject* Res(Owned& o) {
    void* out = nullptr;
    EXPECT_EQ(o->GetInterface(L"Resource", &out), 0);
    return static_cast<IGraphicResObject*>(out);
}

// The kind goes in as the object's name, and the RECT holds edges, not a size: {10, 20, 110, 140}
// is an icon 100 wide and 120 high.
Owned Link(const wchar_t* kind, const wchar_t* path, RECT r) {
    Owned o = Make(L"Resource", L"hypelinks");
    Res(o)->SetName(kind);
    Res(o)->SetResPath(path);
    Res(o)->SetRect(r.left, r.top, r.right, r.bottom);
    return o;
}

// Each call writes into its own PageXml, so the result is a page holding just this object, and two
// results can be compared as whole strings.
std::wstring Written(IGraphicObject& o) {
    PageXml xml;
    EXPECT_EQ(o.WriteSvg(&xml.context), 1);
    return xml.Page();
}

// The page is loaded before the read context is taken from it. The object starts out empty, made
// for the given type, and ReadSvg fills it. A relative link is resolved against the folder:
// "mediaboxmedia\a.wav" becomes "/doc/mediaboxmedia/a.wav" with the default.
Owned ReadBack(const std::wstring& page, const wchar_t* type, const std::wstring& folder = L"/doc/") {
    PageXml xml(folder);
    xml.Load(page);
    Owned o = Make(L"Resource", type);
    SvgIoContext rc = xml.ReadContext();
    EXPECT_EQ(o->ReadSvg(&rc), 1);
    return o;
}

std::wstring PathOf(Owned& o) {
    std::wstring path;
    Res(o)->GetResPath(path);
    return path;
}

// The test data sit in char fields as code page 936 bytes; turning them into wide text lets
// Chinese names be compared character by character.
std::wstring Narrow(const char* field) {
    return os::FromCp936(field);
}

// The cast is unchecked, so pass only objects made as irstest; a hypelinks object here would be
// undefined behaviour. The reference is good only while the object lives.
const TestAttributes& Attributes(Owned& o) {
    return static_cast<CGraphicIRSTest&>(*o).Attributes();
}

// The list starts empty on each call, so the result is what the object itself holds, in its order.
// Answers does the same for the other list.
IdList Content(Owned& o) {
    IdList ids;
    Res(o)->GetContentPages(ids);
    return ids;
}
IdList Answers(Owned& o) {
    IdList ids;
    Res(o)->GetAnswerPages(ids);
    return ids;
}

// A pixel counts as ink when it differs from opaque white by more than the tolerance of 24, so
// faint smoothing at edges passes for blank. The drawing tests rely on a canvas that starts out
// white.
bool Inked(uint32_t argb) {
    return !pmtest::SamePixel(argb, 0xFFFFFFFFu, 24);
}

class HypeLinks : public wbtesting::UiTest {
protected:
    // The picture pack has to be loaded before a test draws an icon. A failed ASSERT in SetUp
    // makes gtest skip the test body, so a missing pack shows up here and not as blank icons.
    void SetUp() override {
        wbtesting::UiTest::SetUp();
        ASSERT_EQ(ReInitPictureModule(os::FromUtf8(os::ProgramFolder() + "/artbank.pack").c_str()), 1);
    }
};

}  // namespace

TEST_F(HypeLinks, TheFactoryMakesBothKinds) {
    struct Case {
        const wchar_t *category, *type, *answer;
        uint32_t flags;
    };
    // For the category irstest the type does not matter: an empty one and "anything" both give an
    // irstest object. Both kinds report the category Resource, whichever category they were asked
    // for by, and only irstest carries the flag 8.
    for (const Case& c : {Case{L"Resource", L"hypelinks", L"hypelinks", 0}, Case{L"Resource", L"irstest", L"irstest", 8},
                          Case{L"irstest", L"", L"irstest", 8}, Case{L"irstest", L"anything", L"irstest", 8}}) {
        Owned o = Make(c.category, c.type);
        ASSERT_NE(o, nullptr) << c.category << " " << c.type;
        std::wstring type, category;
        o->GetType(type);
        o->GetCategory(category);
        EXPECT_EQ(type, c.answer);
        EXPECT_EQ(category, L"Resource");
        EXPECT_EQ(o->GetFlags(), c.flags);
        // 0 means the interface was found and 1 that it is not offered: these objects are
        // resources and not active objects.
        void* out = nullptr;
        EXPECT_EQ(o->GetInterface(L"Resource", &out), 0);
        EXPECT_EQ(o->GetInterface(L"active", &out), 1);
    }
}

TEST_F(HypeLinks, ElementsOfEveryKind) {
    struct Case {
        const wchar_t *kind, *path, *href;  // href null: none written
    };
    // An empty path still writes an empty xlink:href, while an unknown kind writes no such
    // attribute even though it has a path.
    for (const Case& c : {Case{L"video", L"/doc/mediaboxmedia/clip.mp4", L"mediaboxmedia\\clip.mp4"},
                          Case{L"audio", L"/doc/mediaboxmedia/a.wav", L"mediaboxmedia\\a.wav"},
                          Case{L"flash", L"/doc/flash/m.swf", L"flash\\m.swf"},
                          Case{L"sketchdock", L"/doc/sketchdock/b.exg", L"sketchdock\\b.exg"},
                          Case{L"audio", L"", L""}, Case{L"other", L"/doc/mediaboxmedia/a.wav", nullptr}}) {
        Owned link = Link(c.kind, c.path, {10, 20, 110, 140});
        const std::wstring page = Written(*link);
        // The size is the difference of the edges: 110 - 10 = 100 and 140 - 20 = 120. Only the end
        // of the element is compared; the attributes before it are pinned by GoldenElements.
        const std::wstring expectedTail = std::wstring(L"x=\"10\" y=\"20\" width=\"100\" height=\"120\" image-type=\"") +
                                          c.kind + L"\" xmlns:xlink=\"http://www.w3.org/1999/xlink\"" +
                                          (c.href ? std::wstring(L" xlink:href=\"") + c.href + L"\"" : L"") + L"/>";
        EXPECT_NE(page.find(L"<image "), std::wstring::npos) << page;
        EXPECT_NE(page.find(expectedTail), std::wstring::npos) << page << "\n" << expectedTail;

        Owned read = ReadBack(page, L"hypelinks");
        std::wstring kind;
        Res(read)->GetName(kind);
        EXPECT_EQ(kind, c.kind);
        // The path can come back only where a link was written: the kind "other" loses its path,
        // and the empty link has none.
        if (c.href && *c.href) {
            EXPECT_EQ(PathOf(read), c.path);
        }
        // Writing the object that was read must give the same page again, which also holds for the
        // cases whose path is empty or lost.
        EXPECT_EQ(Written(*read), page);
    }
}

// Whole pages are compared, so a change in the order or format of the attributes fails here. In
// bound the second pair is a size, not a corner: the edges 10, 20, 110, 140 are written as "10,20
// 100,120".
TEST_F(HypeLinks, GoldenElements) {
    Owned link = Link(L"audio", L"/doc/mediaboxmedia/a.wav", {10, 20, 110, 140});
    link->SetID(6);
    EXPECT_EQ(Written(*link),
              L"<page><image class=\"hypelinks\" gid=\"6\" isrealgroup=\"0\" bound=\"10,20 100,120\" x=\"10\" "
              L"y=\"20\" width=\"100\" height=\"120\" image-type=\"audio\" "
              L"xmlns:xlink=\"http://www.w3.org/1999/xlink\" xlink:href=\"mediaboxmedia\\a.wav\"/></page>");
    // A test is written as a g element with its data inside. Unset texts become empty attributes,
    // a score of 0 becomes "0.00", and the empty content list still writes its ContentPage
    // element.
    Owned test = Make(L"irstest", L"");
    test->SetID(7);
    Res(test)->SetRect(0, 0, 96, 96);
    Res(test)->AddAnswerPage(2);
    EXPECT_EQ(Written(*test),
              L"<page><g class=\"irstest\" gid=\"7\" isrealgroup=\"0\" bound=\"0,0 96,96\" x=\"0\" y=\"0\" "
              L"width=\"96\" height=\"96\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" image-type=\"irstest\">"
              L"<TestAttribute test-id=\"\" limit-time=\"\" mode-answer=\"\" course-name=\"\" fScore=\"0.00\">"
              L"<ContentPage/><AnswerPage><AnswerPageID page-id=\"2\"/></AnswerPage></TestAttribute></g></page>");
}

TEST_F(HypeLinks, LinksThatLeaveTheDocumentFolderAreRefused) {
    // Four ways out of the folder: climbing at once, an absolute path, going down one level and
    // then up two, and a drive letter. ReadBack still expects ReadSvg to answer 1, so a refused
    // link costs only the path and not the whole object.
    for (const wchar_t* href : {L"..\\..\\etc\\passwd", L"/etc/passwd", L"mediaboxmedia\\..\\..\\x.wav", L"C:\\x.wav"}) {
        const std::wstring page = std::wstring(L"<page><image image-type=\"audio\" x=\"0\" y=\"0\" width=\"9\" "
                                               L"height=\"9\" xlink:href=\"") +
                                  href + L"\"/></page>";
        Owned read = ReadBack(page, L"hypelinks");
        EXPECT_EQ(PathOf(read), L"") << href;
    }
    // The counterpart: a link that stays inside is resolved, so the empty paths above do not come
    // from refusing everything.
    Owned inside = ReadBack(L"<page><image image-type=\"audio\" xlink:href=\"mediaboxmedia\\a.wav\"/></page>",
                            L"hypelinks");
    EXPECT_EQ(PathOf(inside), L"/doc/mediaboxmedia/a.wav");
}

// A link to a file outside the document: the file is copied into the document's folder for its kind
// (under a free name), the link names the copy, and it reads back from there.
TEST_F(HypeLinks, AFileFromOutsideTheDocumentIsCopiedIntoIt) {
    wbtesting::TempDir temp;
    const std::filesystem::path document = temp.path() / "doc", outside = temp.path() / "outside";
    std::filesystem::create_directories(document / "mediaboxMedia");
    std::filesystem::create_directories(outside / "other");
    std::ofstream(outside / "clip.mp4", std::ios::binary) << "first";
    std::ofstream(outside / "other" / "clip.mp4", std::ios::binary) << "second";
    // The folder ends in a slash, like the default "/doc/" of ReadBack.
    const std::wstring folder = os::FromUtf8(document.string()) + L"/";
    // The order of the cases matters, as they share one document folder: the second clip.mp4
    // becomes clip-2.mp4 only because the first has already taken the name. A source file that
    // does not exist gives an empty link, and writing still answers 1.
    struct Case {
        std::filesystem::path file;
        const wchar_t* href;
        const char* bytes;  // of the copy; null: none
    } cases[] = {{outside / "clip.mp4", L"mediaboxMedia\\clip.mp4", "first"},
                 {outside / "other" / "clip.mp4", L"mediaboxMedia\\clip-2.mp4", "second"},
                 {outside / "gone.mp4", L"", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        Owned link = Link(L"video", os::FromUtf8(c.file.string()).c_str(), {10, 20, 110, 140});
        PageXml xml(folder);
        ASSERT_EQ(link->WriteSvg(&xml.context), 1);
        const std::wstring page = xml.Page();
        EXPECT_NE(page.find(std::wstring(L"xlink:href=\"") + c.href + L"\""), std::wstring::npos) << os::ToUtf8(page);
        if (!c.bytes) continue;
        // 14 is the length of "mediaboxMedia\", so the substr leaves the bare file name, which is
        // then joined in the platform's own way instead of with the backslash of the link.
        const std::filesystem::path copy = document / "mediaboxMedia" / os::ToUtf8(c.href).substr(14);
        std::ifstream in(copy, std::ios::binary);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), c.bytes);
        Owned read = ReadBack(page, L"hypelinks", folder);
        EXPECT_EQ(os::ToUtf8(PathOf(read)), copy.string()) << "read back from the document";
    }
}

TEST_F(HypeLinks, IconsAreNeverRotatedAndAreHitInTheirBound) {
    Owned link = Link(L"video", L"/doc/mediaboxmedia/clip.mp4", {100, 100, 200, 220});
    // The turn is ignored, so the bound stays upright: (150, 200) lies within 100..200 by
    // 100..220, and (250, 200) lies 50 to the right of it.
    link->Rotate(30.0f);
    EXPECT_EQ(link->GetAngle(), 0.0f);
    EXPECT_EQ(link->HitTest(150, 200, 0), HIT_BODY);
    EXPECT_EQ(link->HitTest(250, 200, 0), 0);
}

TEST_F(HypeLinks, CloneKeepsKindPathAndBound) {
    Owned link = Link(L"flash", L"/doc/flash/m.swf", {5, 6, 70, 80});
    link->SetID(4);
    // The clone is a separate object with its own reference, so both Owned values release
    // independently.
    Owned clone(link->Clone());
    EXPECT_EQ(PathOf(clone), L"/doc/flash/m.swf");
    std::wstring kind;
    Res(clone)->GetName(kind);
    EXPECT_EQ(kind, L"flash");
    RECT r{};
    Res(clone)->GetRect(&r);
    EXPECT_EQ(r, (RECT{5, 6, 70, 80}));
}

TEST_F(HypeLinks, TheCaptionIsCutToTheIconWidth) {
    const std::wstring shortName = L"a";
    EXPECT_EQ(CGraphicHypeLinks::CutCaption(shortName, 100), shortName);
    // Forty equal letters make the width grow evenly with the length, so half the width should
    // hold 20 of them. The tolerance of one allows for the fraction lost in int32_t and for a
    // letter that only partly fits.
    const std::wstring name(40, L'm');
    const std::wstring full = CGraphicHypeLinks::CutCaption(name, 100000);
    EXPECT_EQ(full, name);
    // A name twice as wide as the icon keeps about half its characters.
    const float width = CGraphicHypeLinks::CaptionWidth(name);
    ASSERT_GT(width, 100.0f);
    const std::wstring half = CGraphicHypeLinks::CutCaption(name, int32_t(width / 2));
    EXPECT_NEAR(double(half.size()), 20.0, 1.0);
}

TEST_F(HypeLinks, AnAudioLinkDrawsItsIconAndItsCaptionInsideTheBound) {
    // The bound is 96 wide and 144 high. Two thirds of the height, 96, belong to the icon, so it
    // spans y 40 to 136 with its middle at (88, 88), and the caption has y 136 to 184.
    Owned link = Link(L"audio", L"/doc/mediaboxmedia/a-very-long-file-name-for-the-caption.wav", {40, 40, 136, 184});
    ImageCanvas canvas(240, 240);
    link->Draw(&canvas.graphics, nullptr, 1);
    EXPECT_TRUE(Inked(canvas.At(88, 88)));  // the icon in the upper two thirds
    int captionInk = 0, outside = 0;
    // The whole canvas width is scanned in the caption's rows, so ink that spills over either side
    // of 40..136 is counted as outside.
    for (int y = 136; y < 184; ++y)
        for (int x = 0; x < 240; ++x) {
            if (!Inked(canvas.At(x, y))) continue;
            (x >= 40 && x < 136 ? captionInk : outside)++;
        }
    EXPECT_GT(captionInk, 20);
    EXPECT_EQ(outside, 0);  // cut: nothing beyond the icon's width
}

TEST_F(HypeLinks, ADrawingBoardLinkFillsItsBoundWithoutCaptionAndAnUnknownKindDrawsNothing) {
    Owned board = Link(L"sketchdock", L"/doc/sketchdock/b.exg", {40, 40, 136, 136});
    ImageCanvas canvas(200, 200);
    board->Draw(&canvas.graphics, nullptr, 1);
    // Four pixels above the bottom edge at 136, where a caption strip would lie if this kind had
    // one.
    EXPECT_TRUE(Inked(canvas.At(88, 132)));  // the icon's frame at the bottom of the bound

    Owned other = Link(L"other", L"/doc/x.bin", {40, 40, 136, 136});
    ImageCanvas blank(200, 200);
    other->Draw(&blank.graphics, nullptr, 1);
    // Every fourth pixel in both directions is sampled; ASSERT stops at the first inked one
    // instead of reporting hundreds.
    for (int y = 0; y < 200; y += 4)
        for (int x = 0; x < 200; x += 4) ASSERT_FALSE(Inked(blank.At(x, y))) << x << "," << y;
}

// ---- embedded tests ----

TEST_F(HypeLinks, TestDataAreReadAndCutToTheirFields) {
    Owned test = Make(L"irstest", L"");
    // Each of these characters takes two bytes in code page 936, so 30 of them need 60 bytes and
    // 25 fill the 50 that are kept.
    const std::wstring course(30, L'语');
    const std::wstring xml = L"<test><TestAttribute test-id=\"" + std::wstring(30, L'7') +
                             L"\" limit-time=\"123456789\" mode-answer=\"single\" course-name=\"" + course +
                             L"\" fScore=\"12.5\"><ContentPage><ContentPageID page-id=\"4\"/><Other page-id=\"x\"/>"
                             L"<ContentPageID page-id=\"9\"/><ContentPageID page-id=\"-1\"/><ContentPageID "
                             L"page-id=\"5\"/></ContentPage><AnswerPage><AnswerPageID page-id=\"2\"/><AnswerPageID/>"
                             L"<AnswerPageID page-id=\"3\"/></AnswerPage></TestAttribute></test>";
    EXPECT_EQ(Res(test)->LoadTestXml(xml.c_str()), 1);
    const TestAttributes& a = Attributes(test);
    // Texts that are too long are cut, not refused: 30 digits leave 20, and the nine of limit-time
    // leave eight.
    EXPECT_EQ(std::string(a.testId), std::string(20, '7'));
    EXPECT_EQ(std::string(a.limitTime), "12345678");
    EXPECT_EQ(std::string(a.modeAnswer), "single");
    EXPECT_EQ(Narrow(a.courseName), std::wstring(25, L'语'));  // 50 bytes: whole characters only
    EXPECT_FLOAT_EQ(a.score, 12.5f);
    // The name of a child element is not checked: Other with page-id "x" counts as page 0. The -1
    // ends the list, so the 5 after it is dropped. In the answer list the entry without a page-id
    // ends it in the same way, before the 3.
    EXPECT_EQ(Content(test), (IdList{4, 0, 9}));
    EXPECT_EQ(Answers(test), (IdList{2}));
}

TEST_F(HypeLinks, TestTextThatDoesNotParseOrHasNoAttributesLeavesTheDataCleared) {
    for (const wchar_t* xml : {L"<test><TestAttribute test-id=\"1\"", L"", L"<test><Other/></test>"}) {
        Owned test = Make(L"irstest", L"");
        // Good data go in first, so that the empty values below prove the second load cleared
        // them. LoadTestXml answers 1 even for text that does not parse, so its result does not
        // tell a caller whether there was data.
        Res(test)->LoadTestXml(L"<t><TestAttribute test-id=\"9\" fScore=\"3\"><ContentPage><ContentPageID "
                               L"page-id=\"1\"/></ContentPage></TestAttribute></t>");
        EXPECT_EQ(Res(test)->LoadTestXml(xml), 1);
        EXPECT_EQ(std::string(Attributes(test).testId), "");
        EXPECT_EQ(Attributes(test).score, 0.0f);
        EXPECT_TRUE(Content(test).empty());
    }
}

TEST_F(HypeLinks, AQuestionReportsItsTestAndOtherLinksDoNot) {
    Owned test = Make(L"irstest", L"");
    Res(test)->LoadTestXml(L"<t><TestAttribute test-id=\"T-7\" limit-time=\"30\" mode-answer=\"ab\" "
                           L"course-name=\"数学\" fScore=\"2.5\"/></t>");
    QuestionTestInfo info;
    ASSERT_EQ(Res(test)->GetTestInfo(info), 1);
    EXPECT_EQ(info.testId, L"T-7");
    EXPECT_EQ(info.limitTime, L"30");
    EXPECT_EQ(info.modelAnswer, L"ab");
    EXPECT_EQ(info.courseName, L"数学");
    EXPECT_FLOAT_EQ(info.score, 2.5f);
    Owned video = Link(L"video", L"clip.mp4", RECT{0, 0, 96, 96});
    // The 0 tells a caller that this link is not a question; info still has the values of the test
    // above and must not be read then.
    EXPECT_EQ(Res(video)->GetTestInfo(info), 0);
}

TEST_F(HypeLinks, ATestElementIsWrittenAndReadBack) {
    Owned test = Make(L"irstest", L"");
    Res(test)->SetRect(10, 20, 106, 116);
    Res(test)->LoadTestXml(L"<t><TestAttribute test-id=\"T-1\" limit-time=\"60\" mode-answer=\"multi\" "
                           L"course-name=\"数学\" fScore=\"5\"/></t>");
    Res(test)->SetContentPages({3, 5});
    const std::wstring page = Written(*test);
    // The score "5" comes back with two decimals as "5.00", and the pages given to SetContentPages
    // are written in their order, while the empty answer list leaves a bare AnswerPage element.
    const std::wstring tail =
        L"x=\"10\" y=\"20\" width=\"96\" height=\"96\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
        L"image-type=\"irstest\"><TestAttribute test-id=\"T-1\" limit-time=\"60\" mode-answer=\"multi\" "
        L"course-name=\"数学\" fScore=\"5.00\"><ContentPage><ContentPageID page-id=\"3\"/><ContentPageID "
        L"page-id=\"5\"/></ContentPage><AnswerPage/></TestAttribute></g>";
    EXPECT_NE(page.find(L"<g "), std::wstring::npos) << page;
    EXPECT_NE(page.find(tail), std::wstring::npos) << page;
    EXPECT_EQ(page.find(L"xlink:href"), std::wstring::npos);

    Owned read = ReadBack(page, L"irstest");
    EXPECT_EQ(Narrow(Attributes(read).courseName), L"数学");
    EXPECT_EQ(Content(read), (IdList{3, 5}));
    EXPECT_TRUE(Answers(read).empty());
    EXPECT_EQ(Written(*read), page);

    // An element without a TestAttribute child is still read with success and leaves empty data.
    Owned bare = ReadBack(L"<page><g image-type=\"irstest\" x=\"1\"/></page>", L"irstest");
    EXPECT_EQ(std::string(Attributes(bare).testId), "");
    EXPECT_TRUE(Content(bare).empty());
}

TEST_F(HypeLinks, ATestCloneKeepsItsAttributesButNotItsPages) {
    Owned test = Make(L"irstest", L"");
    Res(test)->LoadTestXml(L"<t><TestAttribute test-id=\"T-2\" fScore=\"1.5\"/></t>");
    // Adding the same page twice keeps both entries; the list is not a set.
    Res(test)->AddContentPage(7);
    Res(test)->AddContentPage(7);
    Res(test)->AddAnswerPage(8);
    EXPECT_EQ(Content(test), (IdList{7, 7}));
    Owned clone(test->Clone());
    EXPECT_EQ(std::string(Attributes(clone).testId), "T-2");
    EXPECT_FLOAT_EQ(Attributes(clone).score, 1.5f);
    // The page ids stay with the original, so whoever clones a test has to fill both lists anew.
    EXPECT_TRUE(Content(clone).empty());
    EXPECT_TRUE(Answers(clone).empty());
    std::wstring type;
    clone->GetType(type);
    EXPECT_EQ(type, L"irstest");
}

TEST_F(HypeLinks, TheTestIconFillsItsBound) {
    Owned test = Make(L"irstest", L"");
    Res(test)->SetRect(20, 20, 116, 116);
    ImageCanvas canvas(160, 160);
    test->Draw(&canvas.graphics, nullptr, 1);
    EXPECT_TRUE(Inked(canvas.At(68, 68)));
    // (68, 68) is the middle of the bound and (68, 108) lies 8 above its bottom edge, so the
    // picture must reach down there too; (140, 140) lies 24 beyond both far edges.
    EXPECT_TRUE(Inked(canvas.At(68, 108)));
    EXPECT_FALSE(Inked(canvas.At(140, 140)));
}
