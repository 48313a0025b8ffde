// The presentation importer through exportline's factory, as the document manager drives it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "decktest/PptxBuilder.h"
#include "groundwork/Xml.h"
#include "interfaces/Exportline.h"
#include "oscore/Library.h"
#include "osui/GfxImage.h"
#include "osui/Graphics.h"
#include "wbtesting/TempDir.h"
#include "wbtesting_ui/UiTest.h"
#include "widgetry/MsgBox.h"

using namespace decktest;

namespace {

// The importer is made by the library's factory and handed back through Release, not delete. With
// this deleter the smart pointer does so at the end of a test's scope, also when an ASSERT returns
// early.
struct ImporterDeleter {
    void operator()(IPPTImporterS* importer) const {
        if (importer) importer->Release();
    }
};
using Importer = std::unique_ptr<IPPTImporterS, ImporterDeleter>;

struct StreamDeleter {
    void operator()(IXmlStream* stream) const {
        if (stream) stream->Release();
    }
};

// The fixture loads the library before each test and frees it afterwards. Importers are locals of
// the test body and therefore released before TearDown. One kept as a member of the fixture would
// outlive the library and call into unloaded code.
class ImporterTest : public wbtesting::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The decks here are 540 points high unless a test sets its own slide size, and 1080 / 540
        // = 2. The page coordinates expected below rest on this factor, so another screen size
        // would change nearly all of them.
        SetScreenSize(1440, 1080);  // two page pixels per point on a 4:3 deck
        module_ = os::LoadLibraryByName(L"exportline.dll");
        ASSERT_TRUE(module_);
        // The factory is looked up by its export number, not by a name. Entry 1 of the library has
        // to stay this function, with the signature of CreateClassInstanceFn, as the cast checks
        // nothing.
        factory_ = reinterpret_cast<CreateClassInstanceFn>(os::GetEntryByOrdinal(module_, 1));
        ASSERT_TRUE(factory_);
    }
    void TearDown() override {
        // TearDown also runs when an ASSERT in SetUp has failed, so the handle may still be null
        // here.
        if (module_) os::FreeLibraryHandle(module_);
        UiTest::TearDown();
    }

    // Writes the package into the test's temporary folder and opens it from there. Calls with the
    // default name write over the same file, so a test finishes reading one deck before it opens
    // the next.
    Importer Open(const PptxBuilder& builder, int32_t option = 16, SIZE* size = nullptr, const char* name = "deck.pptx") {
        const std::string path = (dir_ / name).string();
        EXPECT_TRUE(builder.Write(path));
        return OpenFile(path, option, size);
    }
    Importer OpenFile(const std::string& path, int32_t option = 16, SIZE* size = nullptr) {
        Importer importer(static_cast<IPPTImporterS*>(factory_(L"CPPTImporter")));
        EXPECT_TRUE(importer);
        // The option is set before the file is opened. It changes how freeforms are reported: the
        // tests below get an outline of points at 12 and a picture at 11.
        importer->SetOption(option);
        SIZE page{0, 0};
        EXPECT_EQ(importer->Open(std::filesystem::path(path).wstring().c_str(), &page), 0);
        if (size) *size = page;
        return importer;
    }
    // Slides and shapes are counted from 1. The selection made here stays on the importer, so the
    // calls that follow in a test, such as GetShapePolygon or SaveShapeToPic, concern the shape
    // last passed to Base. Several tests call it for that effect and ignore the result.
    ShapeBaseInfo Base(IPPTImporterS& importer, int32_t slide, int32_t shape) {
        ShapeBaseInfo info{};
        info.boxSize = 32;
        // The kind starts at -1, so a record the importer did not fill in cannot pass for one of
        // the expected kinds.
        info.kind = -1;
        EXPECT_EQ(importer.SelectSlide(slide), 0);
        int32_t count = 0;
        importer.GetShapeCount(&count);
        EXPECT_EQ(importer.SelectShape(shape), 0);
        EXPECT_EQ(importer.GetShapeBase(&info), 0);
        return info;
    }
    std::unique_ptr<IXmlStream, StreamDeleter> Stream() {
        IXmlStream* stream = nullptr;
        Util::Common::CreateXmlObject(L"XmlStream", reinterpret_cast<void**>(&stream));
        EXPECT_TRUE(stream);
        stream->Create(L"SVG");
        return std::unique_ptr<IXmlStream, StreamDeleter>(stream);
    }
    // Gives a path in the temporary folder and writes nothing. Inside the fixture the name hides
    // the builder's function of the same name, so a test that wants image bytes has to write
    // decktest::Png.
    std::wstring Png(const char* name) const { return (dir_ / name).wstring(); }

    wbtesting::TempDir dir_;
    HMODULE module_ = nullptr;
    CreateClassInstanceFn factory_ = nullptr;
};

PptxBuilder OneSlide(const std::string& shapes, const std::string& rels = "") {
    PptxBuilder b;
    b.AddSlide({shapes, "", rels});
    return b;
}

uint32_t Pixel(const std::wstring& png, int x, int y) {
    std::unique_ptr<osui::gfx::Bitmap> bitmap(osui::gfx::Bitmap::FromFile(png.c_str()));
    // A file that cannot be read gives 0, which is transparent black. The tests compare with
    // opaque colours, so a picture that was not written fails the comparison instead of crashing.
    if (!bitmap) return 0;
    osui::gfx::Color colour{};
    bitmap->GetPixel(x, y, &colour);
    return colour.Argb;
}

}  // namespace

TEST_F(ImporterTest, FactoryMakesTheImporterTheExporterAndThePdfConverters) {
    // Names are matched to the letter: lower case or an empty name gives no object. CPPTExporter
    // is refused as well, while the spelling CPPTExmporter in the list below is the one the
    // factory answers to.
    for (const wchar_t* name : {L"CPPTExporter", L"cpdfexporter", L"cpptimporter", L""})
        EXPECT_EQ(factory_(name), nullptr) << std::filesystem::path(name).string();
    for (const wchar_t* name : {L"CPPTImporter", L"CPPTExmporter", L"CPDFImporter", L"CPDFExporter"}) {
        IKernelService* made = factory_(name);
        ASSERT_TRUE(made) << std::filesystem::path(name).string();
        // An object from the factory has to accept Init before anything else is asked of it, and
        // it belongs to the caller, who gives it back with Release.
        EXPECT_EQ(made->Init(), 0);
        made->Release();
    }
}

TEST_F(ImporterTest, PagesTakeTheSlideProportionsAtScreenHeight) {
    struct Case {
        long cx, cy;
        SIZE page;
    };
    // The page is as high as the screen, and its width follows the slide: 1080 * 9144000 / 6858000
    // = 1440 and 1080 * 12192000 / 6858000 = 1920. The second page is wider than the 1440 pixels
    // of the screen, so the width is not limited by it.
    for (const Case& c : {Case{9144000, 6858000, {1440, 1080}}, Case{12192000, 6858000, {1920, 1080}}}) {
        PptxBuilder b;
        // The second slide has no shapes and must still be counted.
        b.SlideSize(c.cx, c.cy).AddSlide({Rect(2, 0, 0, 10, 10)}).AddSlide({""});
        SIZE page{};
        Importer importer = Open(b, 16, &page);
        EXPECT_EQ(page.cx, c.page.cx);
        EXPECT_EQ(page.cy, c.page.cy);
        int32_t count = 0;
        EXPECT_EQ(importer->GetSlideCount(&count), 0);
        EXPECT_EQ(count, 2);
        // With two slides the valid numbers are 1 and 2. Both neighbours, 3 and 0, have to be
        // refused with the result 1.
        EXPECT_EQ(importer->SelectSlide(3), 1);
        EXPECT_EQ(importer->SelectSlide(0), 1);
    }
}

TEST_F(ImporterTest, KindsAndRectangles) {
    struct Case {
        std::string xml;
        int32_t option;
        int32_t kind;
    };
    // The shapes share one box, (10, 20) with 100 x 50 points, which is (20, 40) to (220, 140) on
    // the page. The rows show what decides the kind: a preset with an outline of its own, text
    // inside the shape, the option for freeforms, and whether a placeholder holds any text.
    const Case cases[] = {
        {Rect(2, 10, 20, 100, 50), 16, IMPORT_KIND_RECTANGLE},
        {Rect(2, 10, 20, 100, 50, "ellipse"), 16, IMPORT_KIND_ELLIPSE},
        {Rect(2, 10, 20, 100, 50, "triangle"), 16, IMPORT_KIND_TRIANGLE},
        {Rect(2, 10, 20, 100, 50, "rtTriangle"), 16, IMPORT_KIND_RIGHT_TRIANGLE},
        {Rect(2, 10, 20, 100, 50, "parallelogram"), 16, IMPORT_KIND_PARALLELOGRAM},
        {Rect(2, 10, 20, 100, 50, "diamond"), 16, IMPORT_KIND_DIAMOND},
        {Rect(2, 10, 20, 100, 50, "star5"), 16, IMPORT_KIND_SHAPE_PICTURE},
        {Rect(2, 10, 20, 100, 50, "rect", "4472C4", "000000",
              "<p:txBody><a:bodyPr/><a:lstStyle/>" + Para("in a shape") + "</p:txBody>"),
         16, IMPORT_KIND_SHAPE_PICTURE},
        {Rect(2, 10, 20, 100, 50, "borderCallout1"), 16, IMPORT_KIND_SHAPE_PICTURE},
        {Freeform(2, 10, 20, 100, 50, {{0, 0}, {1000, 0}, {1000, 1000}}, true), 12, IMPORT_KIND_HEXAGON},
        {Freeform(2, 10, 20, 100, 50, {{0, 0}, {1000, 0}, {1000, 1000}}, false), 12, IMPORT_KIND_OPEN_FREEFORM},
        {Freeform(2, 10, 20, 100, 50, {{0, 0}, {1000, 0}, {1000, 1000}}, true), 11, IMPORT_KIND_SHAPE_PICTURE},
        {Group(2, 10, 20, 100, 50, Rect(3, 0, 0, 10, 10)), 16, IMPORT_KIND_GROUP_PICTURE},
        {Table(2, 10, 20, {{"a", "b"}}, 50, 50), 16, IMPORT_KIND_GROUP_PICTURE},
        {TextBox(2, 10, 20, 100, 50, Para("text")), 16, IMPORT_KIND_TEXT},
        {Placeholder(2, "title", Para("Title"), Xfrm(10, 20, 100, 50)), 16, IMPORT_KIND_TEXT},
        {Placeholder(2, "title", Para(""), Xfrm(10, 20, 100, 50)), 16, IMPORT_KIND_SHAPE_PICTURE},
        {Chart(2, 10, 20, 100, 50), 16, IMPORT_KIND_SHAPE_PICTURE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml.substr(0, 140));
        Importer importer = Open(OneSlide(c.xml), c.option);
        const ShapeBaseInfo info = Base(*importer, 1, 1);
        EXPECT_EQ(info.kind, c.kind);
        // A picture of a shape also holds the outer half of its outline (two page pixels a point).
        // A group's only child sits in its top left corner: there alone its outline reaches out.
        int grow = 0;
        // The outline's width is read back from the XML the builder wrote, so the test follows the
        // builder's default. The 9 skips the searched text itself. Half of a width of w points
        // reaches out of the box, and at two pixels a point that is w pixels: 12700 gives 1.
        const size_t ln = c.xml.find("<a:ln w=\"");
        if ((c.kind == IMPORT_KIND_SHAPE_PICTURE || c.kind == IMPORT_KIND_GROUP_PICTURE) && ln != std::string::npos)
            grow = std::atoi(c.xml.c_str() + ln + 9) / 12700;
        const int growEnd = c.kind == IMPORT_KIND_GROUP_PICTURE ? 0 : grow;
        if (c.xml.find("borderCallout1") != std::string::npos) {
            // The leader line reaches out of the box to its default end (-38.333 % across, 112.5 % down).
            EXPECT_EQ(info.left, -58);
            EXPECT_EQ(info.top, 40 - grow);
            EXPECT_EQ(info.right, 220 + grow);
            // The leader ends at 20 - 0.38333 * 200 = -56.7 across and at 40 + 1.125 * 100 = 152.5
            // down. The expected edges, -58 and 154, lie just past these, with room for the line's
            // thickness. The top and right edges still follow the box.
            EXPECT_EQ(info.bottom, 154);
            continue;
        }
        EXPECT_EQ(info.left, 20 - grow);
        EXPECT_EQ(info.top, 40 - grow);
        EXPECT_EQ(info.right, 220 + growEnd);
        // For a text the left, top and right edges are fixed by its box; the bottom edge is left
        // open here.
        if (c.kind != IMPORT_KIND_TEXT) {
            EXPECT_EQ(info.bottom, 140 + growEnd);
        }
    }
}

TEST_F(ImporterTest, CrowdedSlidesBecomeOnePicture) {
    // Makes n small rectangles, each one point further along the diagonal and with an id of its
    // own from 10 upwards, clear of the group's 2.
    auto shapes = [](int n) {
        std::string xml;
        for (int i = 0; i < n; ++i) xml += Rect(10 + i, i, i, 5, 5);
        return xml;
    };
    auto group = [&](int n) { return Group(2, 0, 0, 100, 100, shapes(n)); };
    struct Case {
        std::string xml;
        int32_t count;
    };
    // The rows come in pairs on both sides of a limit: 20 and 21 shapes on the slide, 10 and 11
    // inside a group, and a chart of 100 and 101 points a side. The second of each pair must turn
    // the whole slide into one picture.
    const Case cases[] = {
        {shapes(20), 20}, {shapes(21), 1}, {group(10), 1}, {group(11), 1},
        {Chart(2, 0, 0, 100, 100), 1}, {Chart(2, 0, 0, 101, 101), 1},
    };
    const int32_t wanted[] = {20, 1, 1, 1, 1, 1};
    const bool whole[] = {false, true, false, true, false, true};
    // The two arrays above are matched to the cases by index, so a new case needs an entry in
    // both.
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        Importer importer = Open(OneSlide(cases[i].xml));
        ASSERT_EQ(importer->SelectSlide(1), 0);
        int32_t count = -1;
        importer->GetShapeCount(&count);
        EXPECT_EQ(count, wanted[i]);
        ShapeBaseInfo info{};
        importer->SelectShape(1);
        ASSERT_EQ(importer->GetShapeBase(&info), 0);
        // The count cannot tell a group or chart kept as it is from a slide turned into a picture,
        // since both give 1. The kind of the first shape decides it.
        EXPECT_EQ(info.kind == IMPORT_KIND_SLIDE_PICTURE, whole[i]);
        if (whole[i]) {
            // The picture of a slide covers the whole page, whatever part of it the shapes take
            // up.
            EXPECT_EQ(info.right, 1440);
            EXPECT_EQ(info.bottom, 1080);
            ASSERT_EQ(importer->SaveSlideToPic(Png("slide.png").c_str()), 0);
        }
    }
}

TEST_F(ImporterTest, ShapesPastThePageEdgeKeepTheirSize) {
    // In page pixels the rectangle would span 1400 to 1600 across and 1000 to 1160 down, on a page
    // of 1440 x 1080. It is moved left by 160 and up by 80, so its edges meet the page's and its
    // size of 200 x 160 stays.
    Importer importer = Open(OneSlide(Rect(2, 700, 500, 100, 80)));
    const ShapeBaseInfo info = Base(*importer, 1, 1);
    EXPECT_EQ(info.right, 1440);
    EXPECT_EQ(info.left, 1240);
    EXPECT_EQ(info.bottom, 1080);
    EXPECT_EQ(info.top, 920);
}

// A 1 × 1 pt slide on the 1080-pixel screen (1080 page pixels a point) with shapes as far as the deck
// reader lets them lie: every page coordinate saturates at the page limit instead of leaving the int range.
TEST_F(ImporterTest, FarShapesOnATinySlideSaturate) {
    // One million points at 1080 pixels each are 1.08 thousand million. The far edge, at position
    // plus size, would be 2.16 thousand million and exceed the largest 32-bit int, 2147483647.
    const double far = 1e6;
    PptxBuilder b;
    b.SlideSize(12700, 12700)
        .AddSlide({Rect(2, far, far, far, far) + Rect(3, -far, -far, 10, 10, "diamond") +
                   Freeform(4, far, -far, far, far, {{0, 0}, {100000, 0}, {50000, 100000}}, true)});
    SIZE page{};
    // Option 12 makes the closed freeform an outline of points, so its polygon is put to the test
    // along with its rectangle.
    Importer importer = Open(b, 12, &page);
    EXPECT_EQ(page.cx, 1080);
    EXPECT_EQ(page.cy, 1080);
    const LONG limit = 1 << 24;
    for (int32_t shape = 1; shape <= 3; ++shape) {
        SCOPED_TRACE(shape);
        const ShapeBaseInfo info = Base(*importer, 1, shape);
        for (LONG v : {info.left, info.top, info.right, info.bottom}) EXPECT_LE(std::abs(v), limit);
        // The points start as null because GetShapePolygon may refuse a shape. The free below then
        // does nothing, while after a success it returns the array, which the caller owns and
        // releases with std::free.
        ShapePolygonInfo polygon{0, nullptr};
        if (importer->GetShapePolygon(&polygon) == 0) {
            EXPECT_GT(polygon.count, 0);
            for (int32_t i = 0; i < polygon.count; ++i) {
                EXPECT_LE(std::abs(polygon.points[i].x), limit);
                EXPECT_LE(std::abs(polygon.points[i].y), limit);
            }
        }
        std::free(polygon.points);
    }
    const ShapeBaseInfo diamond = Base(*importer, 1, 2);
    // At minus one million points the diamond would start at -1.08 thousand million. It must sit
    // exactly on the negative limit: its left and top edges are cut to the limit, not moved into
    // the page.
    EXPECT_EQ(diamond.left, -limit);
    EXPECT_EQ(diamond.top, -limit);
}

TEST_F(ImporterTest, PolygonsFollowTheTables) {
    struct Case {
        std::string preset;
        std::vector<POINT> points;
        // The result and the points are separate answers. The trapezoid row expects success with
        // no points at all, the star row a refusal, so a caller has to look at the count even
        // after a 0.
        int32_t result;
    };
    // Box: (20, 40) to (220, 140) in page pixels.
    const Case cases[] = {
        {"rect", {{20, 40}, {20, 140}, {220, 140}, {220, 40}, {20, 40}}, 0},
        {"diamond", {{120, 40}, {20, 90}, {120, 140}, {220, 90}, {120, 40}}, 0},
        {"triangle", {{120, 40}, {20, 140}, {220, 140}, {120, 40}}, 0},
        {"rtTriangle", {{20, 40}, {20, 140}, {220, 140}, {20, 40}}, 0},
        {"parallelogram", {{58, 40}, {20, 140}, {181, 140}, {220, 40}, {58, 40}}, 0},
        {"trapezoid", {}, 0},
        {"star5", {}, 1},
    };
    // The points run from the top down the left side and round to the start, which is repeated at
    // the end: the rectangle has five, the triangles four. They are compared exactly. In the
    // parallelogram the slant takes 38 pixels at the top and 39 at the bottom, so a change in
    // rounding shows here.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        Importer importer = Open(OneSlide(Rect(2, 10, 20, 100, 50, c.preset)));
        Base(*importer, 1, 1);
        ShapePolygonInfo polygon{0, nullptr};
        EXPECT_EQ(importer->GetShapePolygon(&polygon), c.result);
        // The loop below indexes the importer's array by the expected number of points, so a
        // different count has to end the test first.
        ASSERT_EQ(size_t(polygon.count), c.points.size());
        for (size_t i = 0; i < c.points.size(); ++i) {
            EXPECT_EQ(polygon.points[i].x, c.points[i].x) << i;
            EXPECT_EQ(polygon.points[i].y, c.points[i].y) << i;
        }
        std::free(polygon.points);
    }
    Importer importer = Open(OneSlide(Freeform(2, 10, 20, 100, 50, {{0, 0}, {1000, 0}, {500, 1000}}, true)), 12);
    Base(*importer, 1, 1);
    ShapePolygonInfo polygon{0, nullptr};
    ASSERT_EQ(importer->GetShapePolygon(&polygon), 0);
    // Three nodes and the repeated first make four. The node (500, 1000) lies halfway across and
    // at the bottom of the box: 20 + 0.5 * 200 = 120 and 140.
    ASSERT_EQ(polygon.count, 4);
    EXPECT_EQ(polygon.points[2].x, 120);
    EXPECT_EQ(polygon.points[2].y, 140);
    EXPECT_EQ(polygon.points[3].x, polygon.points[0].x);
    std::free(polygon.points);
}

// Flips and turns are applied to the page's outlines of points as they are drawn; a shape drawn as a
// picture is pictured whole when turned, and a level line keeps its outline's thickness.
TEST_F(ImporterTest, TurnedAndFlippedShapesAsDrawn) {
    // The same box as in the tests above, (20, 40) to (220, 140) on the page, with room for flip
    // and turn attributes on the transform. The height can be set to 0 for a level line.
    auto shape = [](const std::string& preset, const std::string& xfrm, long cy = 635000, const std::string& line = "") {
        return "<p:sp><p:nvSpPr><p:cNvPr id=\"2\" name=\"s\"/><p:cNvSpPr/><p:nvPr/></p:nvSpPr><p:spPr><a:xfrm " + xfrm +
               "><a:off x=\"127000\" y=\"254000\"/><a:ext cx=\"1270000\" cy=\"" + std::to_string(cy) +
               "\"/></a:xfrm><a:prstGeom prst=\"" + preset + "\"/><a:solidFill><a:srgbClr val=\"FF0000\"/></a:solidFill>" + line +
               "</p:spPr></p:sp>";
    };
    struct Case {
        std::string preset, xfrm;
        std::vector<POINT> points;
        RECT rect;
    };
    // A flip mirrors the points within the box: x becomes 240 - x, or y becomes 180 - y. A turn is
    // given in 60000ths of a degree, so 5400000 is 90 degrees clockwise about the centre (120,
    // 90). The corner (20, 40) goes to (170, -10), and the rectangle reported is that of the
    // turned shape, even above the page's top.
    const Case cases[] = {
        {"rtTriangle", "flipH=\"1\"", {{220, 40}, {220, 140}, {20, 140}, {220, 40}}, {20, 40, 220, 140}},
        {"triangle", "flipV=\"1\"", {{120, 140}, {20, 40}, {220, 40}, {120, 140}}, {20, 40, 220, 140}},
        {"rect", "rot=\"5400000\"", {{170, -10}, {70, -10}, {70, 190}, {170, 190}, {170, -10}}, {70, -10, 170, 190}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset + " " + c.xfrm);
        Importer importer = Open(OneSlide(shape(c.preset, c.xfrm)));
        const ShapeBaseInfo info = Base(*importer, 1, 1);
        // Turning goes through sines and cosines, so one pixel of rounding is allowed for the
        // rectangle and for the points.
        EXPECT_NEAR(info.left, c.rect.left, 1);
        EXPECT_NEAR(info.top, c.rect.top, 1);
        EXPECT_NEAR(info.right, c.rect.right, 1);
        EXPECT_NEAR(info.bottom, c.rect.bottom, 1);
        ShapePolygonInfo polygon{0, nullptr};
        ASSERT_EQ(importer->GetShapePolygon(&polygon), 0);
        ASSERT_EQ(size_t(polygon.count), c.points.size());
        for (size_t i = 0; i < c.points.size(); ++i) {
            EXPECT_NEAR(polygon.points[i].x, c.points[i].x, 1) << i;
            EXPECT_NEAR(polygon.points[i].y, c.points[i].y, 1) << i;
        }
        std::free(polygon.points);
    }

    // A star turned by 45 degrees: the picture holds its tips, past the unturned 200 x 100 box.
    Importer star = Open(OneSlide(shape("star5", "rot=\"2700000\"")));
    ShapeBaseInfo info = Base(*star, 1, 1);
    EXPECT_EQ(info.kind, IMPORT_KIND_SHAPE_PICTURE);
    // The unturned box is 100 pixels high. A height over 150 can come about only if the picture
    // was measured after the turn, so that the tips are not cut off.
    EXPECT_GT(info.bottom - info.top, 150);

    // A level line of a 2-point outline: 4 page pixels high, drawn through its middle.
    const std::string outline = "<a:ln w=\"25400\"><a:solidFill><a:srgbClr val=\"000000\"/></a:solidFill></a:ln>";
    // A height of 0 would leave a picture without any rows. The outline's 2 points make 4 pixels,
    // and the black pixel in the middle shows that the line is drawn within them and not along an
    // edge.
    Importer line = Open(OneSlide(shape("line", "", 0, outline)));
    info = Base(*line, 1, 1);
    EXPECT_EQ(info.kind, IMPORT_KIND_SHAPE_PICTURE);
    EXPECT_GE(info.bottom - info.top, 4);
    ASSERT_EQ(line->SaveShapeToPic(Png("line.png").c_str()), 0);
    EXPECT_EQ(Pixel(Png("line.png"), (info.right - info.left) / 2, (info.bottom - info.top) / 2), 0xFF000000u);
}

// A picture placeholder without a box of its own takes the layout's (here the master's body box through
// the layout's content placeholder); a picture's crop is drawn.
TEST_F(ImporterTest, PlaceholderPicturesAndCrops) {
    std::string halves;
    {
        // A test image of two colours, red on the left and blue on the right, so that a single
        // pixel tells which half was drawn.
        osui::gfx::Bitmap bitmap(20, 10, osui::gfx::PixelFormat32bppARGB);
        {
            // The inner block ends the Graphics object before the bitmap is saved, so the drawing
            // is complete by then.
            osui::gfx::Graphics g(&bitmap);
            osui::gfx::SolidBrush red(osui::gfx::Color{0xFFFF0000u}), blue(osui::gfx::Color{0xFF0000FFu});
            g.FillRectangle(&red, osui::gfx::RectF{0, 0, 10, 10});
            g.FillRectangle(&blue, osui::gfx::RectF{10, 0, 10, 10});
        }
        std::vector<uint8_t> bytes;
        bitmap.Save(bytes, &osui::gfx::EncoderPng());
        halves.assign(bytes.begin(), bytes.end());
    }
    // The empty shape properties leave the picture without a box. Its type and index are all the
    // importer has to find the placeholder it stands for.
    const std::string placeholder =
        "<p:pic><p:nvPicPr><p:cNvPr id=\"2\" name=\"P\"/><p:cNvPicPr/><p:nvPr><p:ph type=\"pic\" idx=\"1\"/></p:nvPr></p:nvPicPr>"
        "<p:blipFill><a:blip r:embed=\"rId7\"/><a:stretch><a:fillRect/></a:stretch></p:blipFill><p:spPr/></p:pic>";
    // The crop counts in thousandths of a percent: 50000 takes away the left 50 %, which is the
    // red half.
    const std::string cropped =
        "<p:pic><p:nvPicPr><p:cNvPr id=\"3\" name=\"C\"/><p:cNvPicPr/><p:nvPr/></p:nvPicPr>"
        "<p:blipFill><a:blip r:embed=\"rId7\"/><a:srcRect l=\"50000\"/><a:stretch><a:fillRect/></a:stretch></p:blipFill>"
        "<p:spPr>" + Xfrm(0, 0, 100, 100) + "<a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></p:spPr></p:pic>";
    PptxBuilder builder = OneSlide(placeholder + cropped, ImageRel("rId7", "../media/halves.png"));
    builder.Part("ppt/media/halves.png", halves);
    Importer importer = Open(builder);
    ShapeBaseInfo info = Base(*importer, 1, 1);
    EXPECT_EQ(info.kind, IMPORT_KIND_PICTURE);
    // In points this is 36 to 684 across and 126 to 482 down, a box that appears nowhere in the
    // slide's own XML.
    EXPECT_EQ(info.left, 72);
    EXPECT_EQ(info.top, 252);
    EXPECT_EQ(info.right, 1368);
    EXPECT_EQ(info.bottom, 964);
    ASSERT_EQ(importer->SaveShapeToPic(Png("placeholder.png").c_str()), 0);
    // The saved picture is 1296 pixels wide, so x = 100 lies in its left half. It must be red
    // there, as this use of the image is not cropped.
    EXPECT_EQ(Pixel(Png("placeholder.png"), 100, 300), 0xFFFF0000u);
    info = Base(*importer, 1, 2);
    ASSERT_EQ(importer->SaveShapeToPic(Png("cropped.png").c_str()), 0);
    // The picture is 200 pixels wide. Without the crop x = 20 would be red; with it the blue half
    // is stretched over the full width, so both samples are blue.
    EXPECT_EQ(Pixel(Png("cropped.png"), 20, 100), 0xFF0000FFu) << "the left half is cut away";
    EXPECT_EQ(Pixel(Png("cropped.png"), 180, 100), 0xFF0000FFu);
}

// A table whose rows grow with their wrapped texts past its frame is pictured whole.
TEST_F(ImporterTest, ATableTallerThanItsFrameIsPicturedWhole) {
    // Two columns of 50 points and a row of 20 give a frame of 200 x 40 page pixels, too low for
    // the long text in the first cell.
    Importer importer = Open(OneSlide(Table(2, 10, 20, {{"a long text that wraps over several lines in a narrow cell", "b"}}, 50, 20)));
    const ShapeBaseInfo info = Base(*importer, 1, 1);
    EXPECT_EQ(info.kind, IMPORT_KIND_GROUP_PICTURE);
    EXPECT_EQ(info.top, 40);
    EXPECT_GT(info.bottom - info.top, 4 * 18 * 2) << "four lines or more at two pixels a point";
    ASSERT_EQ(importer->SaveShapeToPic(Png("table.png").c_str()), 0);
    std::unique_ptr<osui::gfx::Bitmap> picture(osui::gfx::Bitmap::FromFile(Png("table.png").c_str()));
    ASSERT_TRUE(picture);
    // The rectangle and the saved picture have to come from the same grown height. If they
    // differed, the picture would be squeezed or stretched when placed into the rectangle.
    EXPECT_EQ(int(picture->GetHeight()), info.bottom - info.top);
}

// A table whose rows grow past the page's bottom stays where the deck puts it (its grown rows reach past
// the edge, as LibreOffice leaves them); only its frame is kept inside the page, as every shape's is.
TEST_F(ImporterTest, ATableGrownPastThePageBottomStaysInPlace) {
    const std::vector<std::vector<std::string>> cells{{"a long text that wraps over several lines in a narrow cell", "b"}};
    struct Case {
        double x, y;      // the frame, points (two pixels a point)
        int left, top;    // expected page rectangle
    };
    // The frame is 200 x 40 page pixels. At y = 530 it would end at 1060 + 40 = 1100, so it moves
    // up 20 to 1040. At x = 660 it would end at 1320 + 200 = 1520, so it moves left 80 to 1240. At
    // y = 480 it ends at 1000 and stays, though its grown rows do not fit.
    const Case cases[] = {
        {10, 480, 20, 960},    // the frame fits: grown rows reach past the bottom
        {10, 530, 20, 1040},   // the frame itself reaches past the bottom: it ends at the edge
        {660, 480, 1240, 960}, // the frame reaches past the right edge: moved left by as much
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        Importer importer = Open(OneSlide(Table(2, c.x, c.y, cells, 50, 20)));
        const ShapeBaseInfo info = Base(*importer, 1, 1);
        EXPECT_EQ(info.left, c.left);
        EXPECT_EQ(info.top, c.top);
        EXPECT_GT(info.bottom, 1080) << "the grown rows";
        ASSERT_EQ(importer->SaveShapeToPic(Png("table.png").c_str()), 0);
        std::unique_ptr<osui::gfx::Bitmap> picture(osui::gfx::Bitmap::FromFile(Png("table.png").c_str()));
        ASSERT_TRUE(picture);
        EXPECT_EQ(int(picture->GetHeight()), info.bottom - info.top);
        // The first line of the cell's text is at the picture's top: the table is drawn where it is placed.
        int ink = 0;
        // The top 40 rows of pixels are the height of the frame. If the table were drawn shifted
        // against its rectangle, the first line would be missing from them.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < int(picture->GetWidth()); ++x) {
                osui::gfx::Color pixel{};
                picture->GetPixel(x, y, &pixel);
                // A pixel counts as ink when it is more than half opaque, so faint edges of
                // letters do not add to the sum.
                ink += (pixel.Argb >> 24) > 128;
            }
        EXPECT_GT(ink, 20) << "the text's first line";
    }
}

TEST_F(ImporterTest, OutlineAndFillRecords) {
    const std::string sp = "<p:sp><p:nvSpPr><p:cNvPr id=\"2\" name=\"s\"/><p:cNvSpPr/><p:nvPr/></p:nvSpPr><p:spPr>" +
                           Xfrm(0, 0, 10, 10) +
                           "<a:prstGeom prst=\"rect\"/><a:solidFill><a:srgbClr val=\"112233\"><a:alpha val=\"50000\"/></a:srgbClr></a:solidFill>"
                           "<a:ln w=\"38100\"><a:solidFill><a:srgbClr val=\"AABBCC\"/></a:solidFill><a:prstDash val=\"dashDot\"/>"
                           "<a:headEnd type=\"oval\" len=\"sm\"/><a:tailEnd type=\"triangle\" len=\"lg\"/></a:ln></p:spPr></p:sp>";
    // The second shape is written with empty fill and outline colours, to see what the importer
    // answers when a shape has neither.
    Importer importer = Open(OneSlide(sp + Rect(3, 0, 0, 10, 10, "rect", "", "")));
    Base(*importer, 1, 1);
    ShapeLineInfo line{};
    ASSERT_EQ(importer->GetShapeLine(&line), 0);
    EXPECT_EQ(line.width, 6) << "3 points are 6 page pixels at 2 pixels a point";
    // The record holds the colour with blue in the high byte and red in the low one, so AABBCC in
    // the file becomes CCBBAA. The alpha is kept apart in a field of its own.
    EXPECT_EQ(line.colour, 0xCCBBAAu);
    EXPECT_EQ(line.alpha, 255);
    EXPECT_EQ(line.dash, 3);
    // The head of a line in the file is its start in the record, and the tail its end. The two
    // ends differ in type and in length, so swapping them would show.
    EXPECT_EQ(line.startCap, 2);
    EXPECT_EQ(line.startLength, 1);
    EXPECT_EQ(line.endCap, 3);
    EXPECT_EQ(line.endLength, 3);
    ShapeFillInfo fill{};
    ASSERT_EQ(importer->GetShapeFill(&fill), 0);
    EXPECT_EQ(fill.colour, 0x332211u);
    // 50 % of 255 is 127.5, rounded up to 128. The fill's alpha does not reach the outline, which
    // stays at 255.
    EXPECT_EQ(fill.alpha, 128);
    Base(*importer, 1, 2);
    // A shape without outline or fill is answered with the result 1. The record still holds the
    // first shape's values at this point, so the result is what a caller must go by.
    EXPECT_EQ(importer->GetShapeLine(&line), 1);
    EXPECT_EQ(importer->GetShapeFill(&fill), 1);
}

TEST_F(ImporterTest, PicturesOfBackgroundSlideAndShape) {
    const std::string background = "<p:bg><p:bgPr><a:solidFill><a:srgbClr val=\"00FF00\"/></a:solidFill><a:effectLst/></p:bgPr></p:bg>";
    PptxBuilder b;
    // On the page the red rectangle covers 200 to 600 across and 200 to 400 down, and the blue
    // picture 800 to 1000 and 600 to 800. The points sampled below lie well inside these, and (10,
    // 10) lies on bare background.
    b.AddSlide({Rect(2, 100, 100, 200, 100, "rect", "FF0000", "") + Picture(3, "rId5", 400, 300, 100, 100), background,
                ImageRel("rId5", "../media/blue.png")})
        .Part("ppt/media/blue.png", decktest::Png(8, 8, 0xFF0000FF));
    Importer importer = Open(b);
    SIZE size{};
    // The background call takes the slide's number itself and comes before any selection.
    // SaveSlideToPic has no such argument and needs the SelectSlide below.
    ASSERT_EQ(importer->SavePageGroundToPic(1, Png("ground.png").c_str(), &size), 0);
    EXPECT_EQ(size.cx, 1440);
    EXPECT_EQ(size.cy, 1080);
    EXPECT_EQ(Pixel(Png("ground.png"), 300, 250), 0xFF00FF00u) << "the background without the shapes";
    ASSERT_EQ(importer->SelectSlide(1), 0);
    ASSERT_EQ(importer->SaveSlideToPic(Png("slide.png").c_str()), 0);
    EXPECT_EQ(Pixel(Png("slide.png"), 300, 250), 0xFFFF0000u);
    EXPECT_EQ(Pixel(Png("slide.png"), 900, 700), 0xFF0000FFu);
    EXPECT_EQ(Pixel(Png("slide.png"), 10, 10), 0xFF00FF00u);
    const ShapeBaseInfo info = Base(*importer, 1, 1);
    ASSERT_EQ(importer->SaveShapeToPic(Png("shape.png").c_str()), 0);
    std::unique_ptr<osui::gfx::Bitmap> shape(osui::gfx::Bitmap::FromFile(Png("shape.png").c_str()));
    ASSERT_TRUE(shape);
    EXPECT_EQ(int(shape->GetWidth()), info.right - info.left);
    EXPECT_EQ(int(shape->GetHeight()), info.bottom - info.top);
    // A shape's picture has its own origin: (200, 100) is the middle of a picture about 400 x 200
    // pixels in size, not a place on the page.
    EXPECT_EQ(Pixel(Png("shape.png"), 200, 100), 0xFFFF0000u);
    // This call also selects the second shape, so the picture saved next is the blue one.
    EXPECT_EQ(Base(*importer, 1, 2).kind, IMPORT_KIND_PICTURE);
    ASSERT_EQ(importer->SaveShapeToPic(Png("picture.png").c_str()), 0);
    EXPECT_EQ(Pixel(Png("picture.png"), 100, 100), 0xFF0000FFu);
}

TEST_F(ImporterTest, ABinaryPresentationShowsTheBox) {
    const std::string path = (dir_ / "old.ppt").string();
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        const unsigned char header[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1, 0, 0, 0, 0, 0, 0, 0, 0};
        // The file is closed before the importer opens it, so that the header is on disk and not
        // still in the stream's buffer.
        std::fwrite(header, 1, sizeof header, f);
        std::fclose(f);
    }
    int boxes = 0;
    // The answer has to be in place before Open is called, as the message box comes up inside that
    // call and would otherwise wait for a user.
    AnswerModals([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
        ++boxes;
        EXPECT_EQ(r.templateId, kMsgBoxTemplate);
        return IDOK;
    });
    // The importer is made by hand here because the fixture's OpenFile expects Open to succeed.
    // The old format has to give the result 1 and exactly one box.
    Importer importer(static_cast<IPPTImporterS*>(factory_(L"CPPTImporter")));
    SIZE page{};
    EXPECT_EQ(importer->Open(std::filesystem::path(path).wstring().c_str(), &page), 1);
    EXPECT_EQ(boxes, 1);
}
