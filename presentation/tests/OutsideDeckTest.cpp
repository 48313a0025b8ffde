// Decks written by other programs through the importer, as the document manager drives it: texts and
// their styles read back exactly, slides that cannot be read named to the person.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numeric>

#include "OfficeDecks.h"
#include "decktest/PptxBuilder.h"
#include "groundwork/Xml.h"
#include "interfaces/Exportline.h"
#include "oscore/Library.h"
#include "deckmodel/Deck.h"
#include "deckmodel/Render.h"
#include "osui/Dialogs.h"
#include "wbtesting/TempDir.h"
#include "wbtesting_ui/UiTest.h"
#include "widgetry/MsgBox.h"

namespace fs = std::filesystem;

namespace {

struct TextRun {
    std::wstring text, family, size, fill, weight, style, decoration;
};
struct TextPara {
    std::wstring justification, bulletVisible, bulletCharacter, level;
    std::vector<TextRun> runs;
    std::wstring Text() const {
        std::wstring out;
        for (const TextRun& r : runs) out += r.text;
        return out;
    }
};

class OutsideDeckTest : public wbtesting::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SetScreenSize(1440, 1080);
        module_ = os::LoadLibraryByName(L"exportline.dll");
        ASSERT_TRUE(module_);
        auto factory = reinterpret_cast<CreateClassInstanceFn>(os::GetEntryByOrdinal(module_, 1));
        importer_ = static_cast<IPPTImporterS*>(factory(L"CPPTImporter"));
        ASSERT_TRUE(importer_);
    }
    void TearDown() override {
        if (importer_) importer_->Release();
        if (module_) os::FreeLibraryHandle(module_);
        UiTest::TearDown();
    }

    // The fixture as LibreOffice writes it as a presentation, opened by the importer.
    bool OpenOffice(const std::string& fixture) {
        const fs::path pptx = officedecks::Convert(officedecks::Fixture(fixture), dir_.path(), "pptx");
        if (pptx.empty()) return false;
        SIZE page{};
        return importer_->Open(pptx.wstring().c_str(), &page) == 0;
    }

    ShapeBaseInfo Base(int32_t slide, int32_t shape) {
        ShapeBaseInfo info{};
        info.kind = -1;
        EXPECT_EQ(importer_->SelectSlide(slide), 0);
        int32_t count = 0;
        importer_->GetShapeCount(&count);
        EXPECT_EQ(importer_->SelectShape(shape), 0);
        EXPECT_EQ(importer_->GetShapeBase(&info), 0);
        return info;
    }

    // The "textimage" element of a shape, paragraph by paragraph.
    std::vector<TextPara> TextImage(int32_t slide, int32_t shape) {
        EXPECT_EQ(Base(slide, shape).kind, IMPORT_KIND_TEXT);
        IXmlStream* stream = nullptr;
        Util::Common::CreateXmlObject(L"XmlStream", reinterpret_cast<void**>(&stream));
        std::vector<TextPara> out;
        if (!stream) return out;
        stream->Create(L"SVG");
        RECT rect{};
        const std::wstring png = (dir_ / "shape.png").wstring();
        EXPECT_EQ(importer_->GetShapeTextImage(stream, nullptr, &rect, png.c_str()), 0);
        XmlNode text = stream->GetFirstChild(stream->GetFirstChild(stream->GetRoot()));
        for (XmlNode p = stream->GetFirstChild(text); p; p = stream->GetNextSibling(p)) {
            TextPara para;
            stream->GetAttributeBstr(p, L"justification", para.justification);
            stream->GetAttributeBstr(p, L"bullet-visible", para.bulletVisible);
            stream->GetAttributeBstr(p, L"bullet-character", para.bulletCharacter);
            stream->GetAttributeBstr(p, L"level", para.level);
            for (XmlNode outer = stream->GetFirstChild(p); outer; outer = stream->GetNextSibling(outer)) {
                XmlNode r = stream->GetFirstChild(outer);
                TextRun run;
                stream->GetTextString(r, run.text);
                stream->GetAttributeBstr(r, L"font-family", run.family);
                stream->GetAttributeBstr(r, L"font-size", run.size);
                stream->GetAttributeBstr(r, L"fill", run.fill);
                stream->GetAttributeBstr(r, L"font-weight", run.weight);
                stream->GetAttributeBstr(r, L"font-style", run.style);
                stream->GetAttributeBstr(r, L"text-decoration", run.decoration);
                para.runs.push_back(run);
            }
            out.push_back(para);
        }
        stream->Release();
        return out;
    }

    wbtesting::TempDir dir_;
    HMODULE module_ = nullptr;
    IPPTImporterS* importer_ = nullptr;
};

}  // namespace

// LibreOffice writes "and", a bold red space and "some" as three runs, then a red bold paragraph and
// a blue italic underlined one: every run keeps its text and its own look.
TEST_F(OutsideDeckTest, TextsAndTheirStylesAsWritten) {
    if (!officedecks::HasOffice()) GTEST_SKIP() << "LibreOffice is not installed";
    ASSERT_TRUE(OpenOffice("text.fodp"));
    const std::vector<TextPara> paras = TextImage(1, 1);
    ASSERT_EQ(paras.size(), 3u);
    EXPECT_EQ(paras[0].Text(), L"and#00112233some");
    ASSERT_EQ(paras[0].runs.size(), 3u);
    EXPECT_EQ(paras[0].runs[1].text, L"#00112233");
    EXPECT_EQ(paras[0].runs[1].weight, L"bold");
    EXPECT_EQ(paras[0].runs[2].weight, L"NULL");

    struct Expected {
        std::wstring text, size, fill, weight, style, decoration;
    };
    const Expected expected[] = {
        {L"#Enter1010Second#00112233line", L"28.00", L"#ff0000", L"bold", L"NULL", L"NULL"},
        {L"#Enter1010Underlined#00112233words", L"24.00", L"#0000ff", L"NULL", L"italic", L"underline"},
    };
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const TextPara& para = paras[i + 1];
        ASSERT_EQ(para.runs.size(), 1u) << "the carriage return joins its paragraph's first run";
        const TextRun& run = para.runs[0];
        EXPECT_EQ(run.text, expected[i].text);
        EXPECT_EQ(run.size, expected[i].size);
        EXPECT_EQ(run.fill, expected[i].fill);
        EXPECT_EQ(run.weight, expected[i].weight);
        EXPECT_EQ(run.style, expected[i].style);
        EXPECT_EQ(run.decoration, expected[i].decoration);
    }
}

// Bullets of the symbol fonts become the characters they show, levels are kept, and a text shrunk to
// fit its box (LibreOffice's 74 % font scale) reads back at the sizes shown.
TEST_F(OutsideDeckTest, BulletsLevelsAndShrunkTexts) {
    if (!officedecks::HasOffice()) GTEST_SKIP() << "LibreOffice is not installed";
    ASSERT_TRUE(OpenOffice("text.fodp"));
    const std::vector<TextPara> list = TextImage(2, 1);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].bulletVisible, L"visible");
    EXPECT_EQ(list[0].bulletCharacter, std::to_wstring(0x25CF)) << "Wingdings 'l' is a black circle";
    EXPECT_EQ(list[0].level, L"0");
    EXPECT_EQ(list[1].level, L"1");
    EXPECT_EQ(list[1].bulletCharacter, std::to_wstring(0x2013)) << "Symbol's dash";
    const std::vector<TextPara> shrunk = TextImage(2, 2);
    ASSERT_EQ(shrunk.size(), 2u);
    for (const TextPara& para : shrunk)
        for (const TextRun& run : para.runs) EXPECT_EQ(run.size, L"20.72") << "28 points at 74 %";
}

// A slide whose part declares a document type and one whose relationship leads out of the package are
// left out, and the person is told their numbers; the readable slides are imported.
TEST_F(OutsideDeckTest, SlidesThatCannotBeReadAreNamed) {
    decktest::PptxBuilder builder;
    for (int i = 0; i < 4; ++i) builder.AddSlide({decktest::Rect(2, 10, 10, 100, 100)});
    builder.Part("ppt/slides/slide2.xml", "<?xml version=\"1.0\"?><!DOCTYPE sld [<!ENTITY e \"x\">]><p:sld/>");
    builder.Part("ppt/_rels/presentation.xml.rels",
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                 "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                 "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/slideMaster\" Target=\"slideMasters/slideMaster1.xml\"/>"
                 "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/theme\" Target=\"theme/theme1.xml\"/>"
                 "<Relationship Id=\"rId10\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/slide\" Target=\"slides/slide1.xml\"/>"
                 "<Relationship Id=\"rId11\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/slide\" Target=\"slides/slide2.xml\"/>"
                 "<Relationship Id=\"rId12\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/slide\" Target=\"../../outside/slide3.xml\"/>"
                 "<Relationship Id=\"rId13\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/slide\" Target=\"slides/slide4.xml\"/>"
                 "</Relationships>");
    const fs::path path = dir_ / "damaged.pptx";
    ASSERT_TRUE(builder.Write(path.string()));
    deck::Deck model;
    ASSERT_EQ(deck::LoadDeckFile(path.string(), model), deck::DeckError::None);
    EXPECT_EQ(model.slides.size(), 2u);
    EXPECT_EQ(model.leftOut, (std::vector<int>{2, 3}));

    int boxes = 0;
    AnswerModals([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
        ++boxes;
        EXPECT_EQ(r.templateId, kMsgBoxTemplate);
        return IDOK;
    });
    SIZE page{};
    ASSERT_EQ(importer_->Open(path.wstring().c_str(), &page), 0);
    int32_t count = 0;
    importer_->GetSlideCount(&count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(boxes, 1);
}

// Each slide's picture beside LibreOffice's own picture of the same deck (its PDF through pdftoppm):
// gradients with their stops and directions, flipped and turned shapes, level lines, outlines of several
// widths and none; texts with bullets, underlines and autofit; symbol bullets, an em dash and a table
// without borders.
TEST_F(OutsideDeckTest, SlidePicturesLookAsLibreOfficeDrawsThem) {
    if (!officedecks::HasOffice() || !wbtesting::HasTool("pdftoppm")) GTEST_SKIP() << "LibreOffice or poppler-utils missing";
    const char* keep = std::getenv("DECK_KEEP_PICTURES");  // a folder to look at the pictures in
    struct Case {
        const char* fixture;
        double most;  // share of differing cells
    };
    // LibreOffice draws the dash bullet of the Symbol font as a picture sign of its own (a book); the
    // text slides are allowed that much more.
    const Case cases[] = {{"shapes.fodp", 0.03}, {"text.fodp", 0.05}, {"bullets-table.fodp", 0.03}};
    for (const auto& [fixture, most] : cases) {
        SCOPED_TRACE(fixture);
        const fs::path pptx = officedecks::Convert(officedecks::Fixture(fixture), dir_.path(), "pptx");
        ASSERT_FALSE(pptx.empty());
        const fs::path pdf = officedecks::Convert(pptx, dir_.path(), "pdf");
        ASSERT_FALSE(pdf.empty());
        SIZE page{};
        ASSERT_EQ(importer_->Open(pptx.wstring().c_str(), &page), 0);
        int32_t count = 0;
        importer_->GetSlideCount(&count);
        ASSERT_GE(count, 2);
        for (int32_t slide = 1; slide <= count; ++slide) {
            SCOPED_TRACE(slide);
            ASSERT_EQ(importer_->SelectSlide(slide), 0);
            const fs::path ours = dir_ / (pptx.stem().string() + "-ours-" + std::to_string(slide) + ".png");
            ASSERT_EQ(importer_->SaveSlideToPic(ours.wstring().c_str()), 0);
            const fs::path theirs = officedecks::PdfPage(pdf, slide, page.cx);
            ASSERT_FALSE(theirs.empty());
            auto a = officedecks::LoadPng(ours), b = officedecks::LoadPng(theirs);
            ASSERT_TRUE(a && b);
            EXPECT_LT(officedecks::CellDifference(*a, *b), most);
            for (const fs::path& picture : {ours, theirs})
                if (keep) fs::copy_file(picture, fs::path(keep) / picture.filename(), fs::copy_options::overwrite_existing);
        }
    }
}

// The officer package's complex table: its table style (a header row of the accent colour with light
// bold text, banded rows), cells spanning rows and columns; its slides look as LibreOffice draws them.
TEST_F(OutsideDeckTest, OfficerTablesKeepTheirStyleAndMergedCells) {
    const fs::path packed = "/usr/share/doc/r-cran-officer/tests/testthat/docs_dir/table-complex.pptx.gz";
    if (!fs::exists(packed)) GTEST_SKIP() << "r-cran-officer is not installed";
    const fs::path pptx = dir_ / "table-complex.pptx";
    wbtesting::ToolOutput("gzip -dc '" + packed.string() + "' > '" + pptx.string() + "'");
    deck::Deck model;
    ASSERT_EQ(deck::LoadDeckFile(pptx.string(), model), deck::DeckError::None);
    const deck::Shape* table = nullptr;
    for (const deck::Shape& shape : model.slides.at(0).shapes)
        if (shape.type == deck::kTable) table = &shape;
    ASSERT_TRUE(table);
    ASSERT_GE(table->cells.size(), 3u);
    const deck::TableCell& corner = table->cells[0][0];
    EXPECT_EQ(corner.rowSpan, 2);
    EXPECT_TRUE(table->cells[1][0].merged);
    EXPECT_EQ(table->cells[1][1].columnSpan, 2);
    EXPECT_TRUE(table->cells[1][2].merged);
    const deck::Run& header = table->cells[0][1].text.paragraphs.at(0).runs.at(0);
    EXPECT_TRUE(header.bold);
    EXPECT_EQ(header.argb, 0xFFFFFFFFu) << "light text on the header";
    EXPECT_EQ(table->cells[0][1].fill.kind, deck::FillKind::Solid);
    const uint32_t headerFill = table->cells[0][1].fill.argb, band = table->cells[2][1].fill.argb;
    EXPECT_NE(headerFill, band);
    EXPECT_GT(band & 0xFF, headerFill & 0xFF) << "the band is a tint of the header's accent";
    EXPECT_FALSE(table->cells[2][1].text.paragraphs.at(0).runs.at(0).bold);

    if (!officedecks::HasOffice() || !wbtesting::HasTool("pdftoppm")) GTEST_SKIP() << "LibreOffice or poppler-utils missing";
    const fs::path pdf = officedecks::Convert(pptx, dir_.path(), "pdf");
    ASSERT_FALSE(pdf.empty());
    SIZE page{};
    ASSERT_EQ(importer_->Open(pptx.wstring().c_str(), &page), 0);
    const char* keep = std::getenv("DECK_KEEP_PICTURES");
    for (int32_t slide = 1; slide <= int32_t(model.slides.size()); ++slide) {
        SCOPED_TRACE(slide);
        ASSERT_EQ(importer_->SelectSlide(slide), 0);
        const fs::path ours = dir_ / ("table-ours-" + std::to_string(slide) + ".png");
        ASSERT_EQ(importer_->SaveSlideToPic(ours.wstring().c_str()), 0);
        const fs::path theirs = officedecks::PdfPage(pdf, slide, page.cx);
        ASSERT_FALSE(theirs.empty());
        auto a = officedecks::LoadPng(ours), b = officedecks::LoadPng(theirs);
        ASSERT_TRUE(a && b);
        // LibreOffice sets wrapped rows a little tighter and mixes the bands' tints its own way; a table
        // without its style, its spans or its grown rows differs in far more.
        EXPECT_LT(officedecks::CellDifference(*a, *b), 0.08);
        for (const fs::path& picture : {ours, theirs})
            if (keep) fs::copy_file(picture, fs::path(keep) / picture.filename(), fs::copy_options::overwrite_existing);
    }
}

namespace {

// A chart part as presentation programs cache it: a clustered column chart of two series over three
// categories with its legend (or a pie of the first series).
std::string ChartPart(const std::string& group) {
    auto series = [](int idx, const char* name, const char* colour, const char* a, const char* b, const char* c) {
        return std::string("<c:ser><c:idx val=\"") + std::to_string(idx) + "\"/><c:order val=\"" + std::to_string(idx) +
               "\"/><c:tx><c:strRef><c:f>Sheet1!$B$1</c:f><c:strCache><c:ptCount val=\"1\"/><c:pt idx=\"0\"><c:v>" + name +
               "</c:v></c:pt></c:strCache></c:strRef></c:tx><c:spPr><a:solidFill><a:srgbClr val=\"" + colour +
               "\"/></a:solidFill></c:spPr><c:cat><c:strRef><c:f>Sheet1!$A$2:$A$4</c:f><c:strCache><c:ptCount val=\"3\"/>"
               "<c:pt idx=\"0\"><c:v>Maths</c:v></c:pt><c:pt idx=\"1\"><c:v>Reading</c:v></c:pt><c:pt idx=\"2\"><c:v>Art</c:v></c:pt>"
               "</c:strCache></c:strRef></c:cat><c:val><c:numRef><c:f>Sheet1!$B$2:$B$4</c:f><c:numCache><c:formatCode>General</c:formatCode>"
               "<c:ptCount val=\"3\"/><c:pt idx=\"0\"><c:v>" + a + "</c:v></c:pt><c:pt idx=\"1\"><c:v>" + b +
               "</c:v></c:pt><c:pt idx=\"2\"><c:v>" + c + "</c:v></c:pt></c:numCache></c:numRef></c:val></c:ser>";
    };
    const bool pie = group == "pieChart";
    std::string body = pie ? "<c:varyColors val=\"1\"/>" : "<c:barDir val=\"col\"/><c:grouping val=\"clustered\"/><c:varyColors val=\"0\"/>";
    body += series(0, "Boys", "4472C4", "12", "7", "10");
    if (!pie) body += series(1, "Girls", "ED7D31", "9", "14", "11") + "<c:gapWidth val=\"100\"/><c:axId val=\"1\"/><c:axId val=\"2\"/>";
    std::string axes = pie ? "" : "<c:catAx><c:axId val=\"1\"/><c:scaling><c:orientation val=\"minMax\"/></c:scaling><c:delete val=\"0\"/>"
                                  "<c:axPos val=\"b\"/><c:crossAx val=\"2\"/></c:catAx><c:valAx><c:axId val=\"2\"/><c:scaling>"
                                  "<c:orientation val=\"minMax\"/></c:scaling><c:delete val=\"0\"/><c:axPos val=\"l\"/><c:majorGridlines/>"
                                  "<c:crossAx val=\"1\"/></c:valAx>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><c:chartSpace xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" "
           "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
           "<c:chart><c:autoTitleDeleted val=\"1\"/><c:plotArea><c:" + group + ">" + body + "</c:" + group + ">" + axes +
           "</c:plotArea><c:legend><c:legendPos val=\"r\"/><c:overlay val=\"0\"/></c:legend><c:plotVisOnly val=\"1\"/></c:chart></c:chartSpace>";
}

std::string ChartFrame() {
    return "<p:graphicFrame><p:nvGraphicFramePr><p:cNvPr id=\"4\" name=\"Chart\"/><p:cNvGraphicFramePr/><p:nvPr/></p:nvGraphicFramePr>"
           "<p:xfrm><a:off x=\"914400\" y=\"914400\"/><a:ext cx=\"7315200\" cy=\"4572000\"/></p:xfrm><a:graphic>"
           "<a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/chart\"><c:chart "
           "xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" r:id=\"rId3\"/></a:graphicData></a:graphic></p:graphicFrame>";
}

}  // namespace

// Column and pie charts are drawn from their cached values (categories, series, colours, axis, legend),
// close to LibreOffice's own picture of them.
TEST_F(OutsideDeckTest, ChartsAreDrawnFromTheirCachedValues) {
    decktest::PptxBuilder builder;
    const std::string rel = "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/chart\" Target=\"../charts/chart";
    builder.AddSlide({ChartFrame(), "", rel + "1.xml\"/>"});
    builder.AddSlide({ChartFrame(), "", rel + "2.xml\"/>"});
    builder.Part("ppt/charts/chart1.xml", ChartPart("barChart"));
    builder.Part("ppt/charts/chart2.xml", ChartPart("pieChart"));
    const fs::path pptx = dir_ / "charts.pptx";
    ASSERT_TRUE(builder.Write(pptx.string()));
    deck::Deck model;
    ASSERT_EQ(deck::LoadDeckFile(pptx.string(), model), deck::DeckError::None);
    const deck::Shape& columns = model.slides.at(0).shapes.at(0);
    ASSERT_TRUE(columns.chart);
    EXPECT_EQ(columns.chart->kind, deck::Chart::Kind::Column);
    EXPECT_EQ(columns.chart->categories, (std::vector<std::wstring>{L"Maths", L"Reading", L"Art"}));
    ASSERT_EQ(columns.chart->series.size(), 2u);
    EXPECT_EQ(columns.chart->series[1].name, L"Girls");
    EXPECT_EQ(columns.chart->series[1].values, (std::vector<double>{9, 14, 11}));
    EXPECT_EQ(columns.chart->series[1].argb, 0xFFED7D31u);
    EXPECT_TRUE(columns.chart->legend);
    ASSERT_TRUE(model.slides.at(1).shapes.at(0).chart);
    EXPECT_EQ(model.slides[1].shapes[0].chart->kind, deck::Chart::Kind::Pie);

    SIZE page{};
    ASSERT_EQ(importer_->Open(pptx.wstring().c_str(), &page), 0);
    ASSERT_EQ(importer_->SelectSlide(1), 0);
    const fs::path ours = dir_ / "charts-ours-1.png";
    ASSERT_EQ(importer_->SaveSlideToPic(ours.wstring().c_str()), 0);
    auto picture = officedecks::LoadPng(ours);
    ASSERT_TRUE(picture);
    // The tallest column, the girls' reading (14 of a 16 axis), stands in the series' orange.
    const float scale = float(page.cy) / model.height;
    const deck::Box& frame = columns.box;
    int orange = 0;
    for (int x = int(frame.x * scale); x < int((frame.x + frame.w) * scale); x += 2)
        for (int y = int(frame.y * scale); y < int((frame.y + frame.h) * scale); y += 2)
            if (officedecks::PixelOf(*picture, x, y).Argb == 0xFFED7D31u) ++orange;
    EXPECT_GT(orange, 500) << "the girls' columns";

    if (!officedecks::HasOffice() || !wbtesting::HasTool("pdftoppm")) GTEST_SKIP() << "LibreOffice or poppler-utils missing";
    const fs::path pdf = officedecks::Convert(pptx, dir_.path(), "pdf");
    ASSERT_FALSE(pdf.empty());
    const char* keep = std::getenv("DECK_KEEP_PICTURES");
    for (int32_t slide = 1; slide <= 2; ++slide) {
        SCOPED_TRACE(slide);
        ASSERT_EQ(importer_->SelectSlide(slide), 0);
        const fs::path mine = dir_ / ("charts-ours-" + std::to_string(slide) + ".png");
        ASSERT_EQ(importer_->SaveSlideToPic(mine.wstring().c_str()), 0);
        const fs::path theirs = officedecks::PdfPage(pdf, slide, page.cx);
        ASSERT_FALSE(theirs.empty());
        auto a = officedecks::LoadPng(mine), b = officedecks::LoadPng(theirs);
        ASSERT_TRUE(a && b);
        // Label fonts and the legend's place differ a little; a grey frame or lost bars differ in far more.
        EXPECT_LT(officedecks::CellDifference(*a, *b), 0.08);
        for (const fs::path& p : {mine, theirs})
            if (keep) fs::copy_file(p, fs::path(keep) / p.filename(), fs::copy_options::overwrite_existing);
    }
}

namespace {

// The slide's picture as the importer draws it, at the page size it opened with.
std::unique_ptr<osui::gfx::Bitmap> SlidePicture(IPPTImporterS* importer, int32_t slide, const fs::path& png) {
    if (importer->SelectSlide(slide) != 0 || importer->SaveSlideToPic(png.wstring().c_str()) != 0) return nullptr;
    return officedecks::LoadPng(png);
}

bool Dark(osui::gfx::Bitmap& picture, int x, int y) {
    const uint32_t argb = officedecks::PixelOf(picture, x, y).Argb;
    return (argb >> 24) > 128 && ((argb >> 16) & 0xFF) < 110 && ((argb >> 8) & 0xFF) < 110 && (argb & 0xFF) < 110;
}

}  // namespace

// A deck of the pptxgenjs library (tests/fixtures/make-lesson.js): a clustered column chart with data
// labels and its legend below, a title with an em dash and symbol bullets, a table without borders.
class LibraryDeckTest : public OutsideDeckTest {
protected:
    void SetUp() override {
        OutsideDeckTest::SetUp();
        pptx_ = officedecks::Fixture("lesson-pptxgenjs.pptx");
        ASSERT_EQ(deck::LoadDeckFile(pptx_.string(), model_), deck::DeckError::None);
        ASSERT_EQ(model_.slides.size(), 3u);
        ASSERT_EQ(importer_->Open(pptx_.wstring().c_str(), &page_), 0);
        scale_ = float(page_.cy) / model_.height;
    }
    // Share of differing cells between our picture of `box` (slide points) and LibreOffice's.
    double BesideOffice(int32_t slide, const deck::Box& box) {
        if (office_.empty()) {
            office_ = officedecks::Convert(pptx_, dir_.path(), "pdf");
            if (office_.empty()) return 1;
        }
        auto ours = SlidePicture(importer_, slide, dir_ / ("lesson-ours-" + std::to_string(slide) + ".png"));
        auto theirs = officedecks::LoadPng(officedecks::PdfPage(office_, slide, page_.cx));
        if (!ours || !theirs) return 1;
        const int x = int(box.x * scale_), y = int(box.y * scale_), w = int(box.w * scale_), h = int(box.h * scale_);
        const osui::gfx::Rect part{x, y, w, h};
        std::unique_ptr<osui::gfx::Bitmap> a(ours->Clone(part, ours->GetPixelFormat()));
        std::unique_ptr<osui::gfx::Bitmap> b(theirs->Clone(part, theirs->GetPixelFormat()));
        if (!a || !b) return 1;
        return officedecks::CellDifference(*a, *b);
    }
    deck::Box Whole() const { return deck::Box{0, 0, model_.width, model_.height}; }
    static bool HasOfficeTools() { return officedecks::HasOffice() && wbtesting::HasTool("pdftoppm"); }

    fs::path pptx_, office_;
    deck::Deck model_;
    SIZE page_{};
    float scale_ = 1;
};

// The chart part's categories (a multi-level cache), data labels, label size, gap and legend place are
// read and drawn: the plot, its axis steps and labels stand where LibreOffice puts them.
TEST_F(LibraryDeckTest, ChartKeepsItsLabelsStepsAndLegend) {
    const deck::Shape* frame = nullptr;
    for (const deck::Shape& shape : model_.slides[0].shapes)
        if (shape.chart) frame = &shape;
    ASSERT_TRUE(frame);
    const deck::Chart& chart = *frame->chart;
    EXPECT_EQ(chart.categories, (std::vector<std::wstring>{L"Maths", L"Reading", L"Art"}));
    ASSERT_EQ(chart.series.size(), 2u);
    EXPECT_TRUE(chart.series[0].showValues && chart.series[1].showValues);
    EXPECT_EQ(chart.legendPlace, deck::Chart::Place::Bottom);
    EXPECT_FLOAT_EQ(chart.labelSize, 12);
    EXPECT_FLOAT_EQ(chart.gap, 1.5f);

    // Below the plot stand the category labels and the legend: ink in the frame's lowest fifth.
    auto ours = SlidePicture(importer_, 1, dir_ / "chart.png");
    ASSERT_TRUE(ours);
    const deck::Box& box = frame->box;
    int ink = 0;
    for (int y = int((box.y + box.h * 0.8f) * scale_); y < int((box.y + box.h) * scale_); ++y)
        for (int x = int(box.x * scale_); x < int((box.x + box.w) * scale_); ++x) ink += Dark(*ours, x, y);
    EXPECT_GT(ink, 300) << "category labels and the legend's names";

    if (!HasOfficeTools()) GTEST_SKIP() << "LibreOffice or poppler-utils missing";
    EXPECT_LT(BesideOffice(1, box), 0.03);
}

// An em dash and an en dash are Latin punctuation: drawn in the run's face, in the middle of the
// letters' height, not on or below the baseline as the east Asian face's full-width dash was.
TEST_F(LibraryDeckTest, DashesStandAmidTheLetters) {
    const deck::Shape& title = model_.slides[1].shapes.at(0);
    ASSERT_EQ(title.text.paragraphs.at(0).runs.at(0).text, L"Year 5 \x2014 Ms Lin");
    auto ours = SlidePicture(importer_, 2, dir_ / "dash.png");
    ASSERT_TRUE(ours);
    // The title has no descenders: its lowest ink is the baseline. The dash is the only stroke a
    // third of the size long.
    const int x0 = int(title.box.x * scale_), x1 = int((title.box.x + title.box.w) * scale_);
    const int y0 = int(title.box.y * scale_), y1 = int((title.box.y + title.box.h) * scale_);
    const float sizePx = 32 * scale_;
    int baseline = -1, dashRow = -1;
    for (int y = y0; y < y1; ++y) {
        int run = 0, longest = 0;
        for (int x = x0; x < x1; ++x) {
            run = Dark(*ours, x, y) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        if (longest > 0) baseline = y;
        if (longest > sizePx * 0.6f) dashRow = y;
    }
    ASSERT_GT(dashRow, 0) << "the dash is drawn";
    EXPECT_LT(dashRow, baseline - sizePx * 0.2f) << "the dash sits amid the letters, above the baseline";
    EXPECT_GT(dashRow, baseline - sizePx * 0.5f);

    if (!HasOfficeTools()) GTEST_SKIP() << "LibreOffice or poppler-utils missing";
    EXPECT_LT(BesideOffice(2, Whole()), 0.05);
}

// Cells whose sides have no line are drawn without borders; their fills meet.
TEST_F(LibraryDeckTest, TableCellsWithoutLinesHaveNoBorders) {
    const deck::Shape* table = nullptr;
    for (const deck::Shape& shape : model_.slides[2].shapes)
        if (shape.type == deck::kTable) table = &shape;
    ASSERT_TRUE(table);
    for (const auto& row : table->cells)
        for (const deck::TableCell& cell : row)
            for (const deck::Outline& side : cell.borders) EXPECT_FALSE(side.visible);
    auto ours = SlidePicture(importer_, 3, dir_ / "table.png");
    ASSERT_TRUE(ours);
    // Down the line between the two columns, and along the table's top edge: fills only.
    const int between = int((table->box.x + table->columnWidths.at(0)) * scale_);
    const int top = int(table->box.y * scale_);
    int dark = 0;
    const std::vector<float> rows = deck::TableRowHeights(*table);
    for (int y = top + 2; y < top + int(std::accumulate(rows.begin(), rows.end(), 0.0f) * scale_) - 2; ++y)
        dark += Dark(*ours, between, y);
    for (int x = int(table->box.x * scale_); x < int((table->box.x + table->box.w) * scale_); ++x) dark += Dark(*ours, x, top);
    EXPECT_EQ(dark, 0);

    if (!HasOfficeTools()) GTEST_SKIP() << "LibreOffice or poppler-utils missing";
    EXPECT_LT(BesideOffice(3, Whole()), 0.05);
}

// Charts of the pptxgenjs library (tests/fixtures/make-charts.js): a bar chart, a pie, and line charts
// with point marks, titles and the legend beside the plot. A line's legend key is a stretch of its line
// with its mark, at the line's width from the chart part; the title, plot and legend stand where
// LibreOffice puts them.
TEST_F(OutsideDeckTest, ChartsOfALibraryLookAsLibreOfficeDrawsThem) {
    const fs::path pptx = officedecks::Fixture("charts-pptxgenjs.pptx");
    deck::Deck model;
    ASSERT_EQ(deck::LoadDeckFile(pptx.string(), model), deck::DeckError::None);
    ASSERT_EQ(model.slides.size(), 4u);
    const deck::Chart* line = model.slides[2].shapes.at(0).chart.get();
    ASSERT_TRUE(line);
    ASSERT_EQ(line->kind, deck::Chart::Kind::Line);
    ASSERT_EQ(line->series.size(), 2u);
    EXPECT_FLOAT_EQ(line->series[0].lineWidth, 2);
    EXPECT_FLOAT_EQ(line->series[0].marker, 6);
    EXPECT_EQ(line->legendPlace, deck::Chart::Place::Left);

    SIZE page{};
    ASSERT_EQ(importer_->Open(pptx.wstring().c_str(), &page), 0);
    const float scale = float(page.cy) / model.height;
    auto ours = SlidePicture(importer_, 3, dir_ / "line.png");
    ASSERT_TRUE(ours);
    // Left of the plot, in the legend: the boys' key is a run of their colour twice the names' size
    // long, where a square key is not one size wide.
    const deck::Box& frame = model.slides[2].shapes[0].box;
    int longest = 0;
    for (int y = int(frame.y * scale); y < int((frame.y + frame.h) * scale); ++y) {
        int run = 0;
        for (int x = int(frame.x * scale); x < int((frame.x + 60) * scale); ++x) {
            run = officedecks::PixelOf(*ours, x, y).Argb == line->series[0].argb ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    EXPECT_GT(longest, int(line->legendSize * 2 * scale)) << "a line-and-mark key";

    if (!officedecks::HasOffice() || !wbtesting::HasTool("pdftoppm")) GTEST_SKIP() << "LibreOffice or poppler-utils missing";
    const fs::path pdf = officedecks::Convert(pptx, dir_.path(), "pdf");
    ASSERT_FALSE(pdf.empty());
    for (int32_t slide = 1; slide <= 4; ++slide) {
        SCOPED_TRACE(slide);
        auto picture = SlidePicture(importer_, slide, dir_ / ("chart-" + std::to_string(slide) + ".png"));
        auto theirs = officedecks::LoadPng(officedecks::PdfPage(pdf, slide, page.cx));
        ASSERT_TRUE(picture && theirs);
        EXPECT_LT(officedecks::CellDifference(*picture, *theirs), 0.05);
    }
}

// A film's poster frame with see-through parts (tests/fixtures/make-video.js) stands on the dark ground
// of a player, as LibreOffice draws it; the shapes holding text beside it are drawn as before.
TEST_F(OutsideDeckTest, FilmPosterStandsOnTheDarkGroundOfAPlayer) {
    const fs::path pptx = officedecks::Fixture("video-pptxgenjs.pptx");
    deck::Deck model;
    ASSERT_EQ(deck::LoadDeckFile(pptx.string(), model), deck::DeckError::None);
    const deck::Shape* film = nullptr;
    for (const deck::Shape& shape : model.slides.at(0).shapes)
        if (shape.type == deck::kPicture) film = &shape;
    ASSERT_TRUE(film);
    EXPECT_TRUE(film->mediaFrame);
    SIZE page{};
    ASSERT_EQ(importer_->Open(pptx.wstring().c_str(), &page), 0);
    auto ours = SlidePicture(importer_, 1, dir_ / "film.png");
    ASSERT_TRUE(ours);
    const float scale = float(page.cy) / model.height;
    // Near the poster's corner: its 22 % black over the player's dark grey, not over the white slide.
    const uint32_t corner = officedecks::PixelOf(*ours, int((film->box.x + 10) * scale), int((film->box.y + 10) * scale)).Argb;
    for (int shift : {16, 8, 0}) EXPECT_NEAR(int((corner >> shift) & 0xFF), 54, 6);

    if (!officedecks::HasOffice() || !wbtesting::HasTool("pdftoppm")) GTEST_SKIP() << "LibreOffice or poppler-utils missing";
    const fs::path pdf = officedecks::Convert(pptx, dir_.path(), "pdf");
    ASSERT_FALSE(pdf.empty());
    auto theirs = officedecks::LoadPng(officedecks::PdfPage(pdf, 1, page.cx));
    ASSERT_TRUE(theirs);
    EXPECT_LT(officedecks::CellDifference(*ours, *theirs), 0.02);
}

// A bar chart's value axis runs upwards from its first category: the boys' Maths bar (12, the longest
// blue one) stands at the bottom, and the axis steps are whole (at most ten) with room above the highest.
TEST_F(OutsideDeckTest, BarChartsRunUpwardsFromTheFirstCategory) {
    std::string part = ChartPart("barChart");
    const std::string column = "<c:barDir val=\"col\"/>";
    part.replace(part.find(column), column.size(), "<c:barDir val=\"bar\"/>");
    decktest::PptxBuilder builder;
    builder.AddSlide({ChartFrame(), "", "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/chart\" Target=\"../charts/chart1.xml\"/>"});
    builder.Part("ppt/charts/chart1.xml", part);
    const fs::path pptx = dir_ / "bars.pptx";
    ASSERT_TRUE(builder.Write(pptx.string()));
    deck::Deck model;
    ASSERT_EQ(deck::LoadDeckFile(pptx.string(), model), deck::DeckError::None);
    SIZE page{};
    ASSERT_EQ(importer_->Open(pptx.wstring().c_str(), &page), 0);
    auto picture = SlidePicture(importer_, 1, dir_ / "bars.png");
    ASSERT_TRUE(picture);
    const float scale = float(page.cy) / model.height;
    const deck::Box& frame = model.slides.at(0).shapes.at(0).box;
    int longestRow = -1, longest = 0;
    for (int y = int(frame.y * scale); y < int((frame.y + frame.h) * scale); ++y) {
        int blue = 0;
        for (int x = int(frame.x * scale); x < int((frame.x + frame.w) * scale); ++x)
            blue += officedecks::PixelOf(*picture, x, y).Argb == 0xFF4472C4u;
        if (blue > longest) longest = blue, longestRow = y;
    }
    ASSERT_GT(longest, 0);
    EXPECT_GT(longestRow, int((frame.y + frame.h * 0.6f) * scale)) << "Maths, the first category, at the bottom";

    if (!officedecks::HasOffice() || !wbtesting::HasTool("pdftoppm")) GTEST_SKIP() << "LibreOffice or poppler-utils missing";
    const fs::path pdf = officedecks::Convert(pptx, dir_.path(), "pdf");
    ASSERT_FALSE(pdf.empty());
    auto theirs = officedecks::LoadPng(officedecks::PdfPage(pdf, 1, page.cx));
    ASSERT_TRUE(theirs);
    EXPECT_LT(officedecks::CellDifference(*picture, *theirs), 0.05);
}
