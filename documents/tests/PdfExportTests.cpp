// Documents exported to PDF files (one page picture per visible page) and PDF files opened as
// documents (one page per PDF page, its picture as the background), through the data manager.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "groundwork/Kernel.h"
#include "groundwork/PathUtil.h"
#include "groundwork/ViewMemDC.h"
#include "interfaces/Docvault.h"
#include "interfaces/KernelCenter.h"
#include "interfaces/PageObjects.h"
#include "oscore/Text.h"
#include "osui/GfxImage.h"
#include "osui/Graphics.h"
#include "osui/Pdf.h"
#include "wbtesting/TempDir.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The output of a tool of poppler-utils or qpdf; empty when the tool is not installed.
std::string RunTool(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
        char buffer[4096];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
        if (pclose(pipe) != 0) out += "\n(exit status non-zero)";
    }
    return out;
}
bool HasTool(const char* name) {
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// A pixel of a PDF page as poppler draws it at 72 dots an inch (a point is a pixel).
uint32_t PdfPixel(const fs::path& pdf, int page, int x, int y, const fs::path& scratch) {
    osui::PdfReader reader;
    if (reader.Open(pdf.wstring()) != osui::PdfOpenResult::Ok) return 0;
    const fs::path png = scratch / "probe.png";
    if (!reader.RenderPage(page, 72, 72, png.wstring())) return 0;
    std::unique_ptr<osui::gfx::Bitmap> bitmap(osui::gfx::Bitmap::FromFile(png.wstring().c_str()));
    osui::gfx::Color colour{};
    if (bitmap) bitmap->GetPixel(x, y, &colour);
    return colour.Argb | 0xFF000000u;
}

bool IsDark(uint32_t argb) {
    return ((argb >> 16) & 0xFF) < 100 && ((argb >> 8) & 0xFF) < 100 && (argb & 0xFF) < 100;
}

class PdfFiles : public doctest_support::EngineFixture {
protected:
    void Stroke(IDrawPage* page, std::vector<std::pair<float, float>> points) {
        IGraphicObject* ink = factory->Create(L"pen", L"normalpen");
        ASSERT_NE(ink, nullptr);
        ink->CreateBegin(points.front().first, points.front().second);
        for (size_t i = 1; i + 1 < points.size(); ++i) ink->CreateMove(points[i].first, points[i].second);
        ink->CreateEnd(points.back().first, points.back().second);
        page->AddObject(ink, true);
    }
    // A document of three pages: ink on the first, a red second page, a hidden third.
    void MakeDocument() {
        IDrawPage* first = dm->NewDocument();
        ASSERT_NE(first, nullptr);
        first->GetSize(&pageSize);
        Show(first);  // drawn on as the board shows it
        for (int i = 0; i < 6; ++i) Stroke(first, {{100.0f, 100.0f + i}, {200.0f, 100.0f + i}, {300.0f, 100.0f + i}});
        IDrawPage* red = dm->InsertPage(1, 0xFFFFFFFFu);
        ASSERT_NE(red, nullptr);
        Show(red);
        PageBgInfo colour{};
        colour.colour = 0xFFFF0000u;
        red->SetBackground(&colour);
        IDrawPage* hidden = dm->InsertPage(2, 0xFF00FF00u);
        ASSERT_NE(hidden, nullptr);
        hidden->SetHidden(1);
    }
    void Show(IDrawPage* page) {
        SIZE size{0, 0};
        page->GetSize(&size);
        const RECT view{0, 0, size.cx, size.cy};
        engine->SetCurPage(page, &view, nullptr, nullptr);
    }
    int32_t Export(const fs::path& target) {
        return dm->SaveFile(target.wstring().c_str(), SAVE_KIND_EXPORT, nullptr, nullptr);
    }

    SIZE pageSize{0, 0};
    wbtesting::TempDir dir;
};

}  // namespace

TEST_F(PdfFiles, EveryVisiblePageBecomesOnePageOfItsOwnPicture) {
    MakeDocument();
    const fs::path pdf = dir.path() / "lesson.pdf";
    ASSERT_EQ(Export(pdf), 1);
    osui::PdfReader reader;
    ASSERT_EQ(reader.Open(pdf.wstring()), osui::PdfOpenResult::Ok);
    ASSERT_EQ(reader.PageCount(), 2);  // the hidden page stays out
    double w = 0, h = 0;
    ASSERT_TRUE(reader.PageSize(0, &w, &h));
    EXPECT_DOUBLE_EQ(w, pageSize.cx);  // a page pixel is a point
    EXPECT_DOUBLE_EQ(h, pageSize.cy);
    EXPECT_TRUE(IsDark(PdfPixel(pdf, 0, 200, 103, dir.path()))) << std::hex << PdfPixel(pdf, 0, 200, 103, dir.path());
    EXPECT_EQ(PdfPixel(pdf, 0, 600, 500, dir.path()), 0xFFFFFFFFu);
    EXPECT_EQ(PdfPixel(pdf, 1, 50, 50, dir.path()), 0xFFFF0000u);
    // Nothing of the conversion stays in the document's folder.
    std::wstring work;
    dm->GetWorkFolder(work);
    for (const auto& entry : fs::directory_iterator(fs::path(os::ToUtf8(work))))
        EXPECT_EQ(entry.path().filename().string().rfind("~!TempPage", 0), std::string::npos) << entry.path();
}

TEST_F(PdfFiles, APageNotShownSinceOpeningIsDrawnFromItsPageFile) {
    MakeDocument();
    const fs::path wbd = dir.path() / "lesson.wbd";
    ASSERT_EQ(dm->SaveFile(wbd.wstring().c_str(), SAVE_KIND_DOC, nullptr, nullptr), 1);
    ASSERT_NE(dm->NewDocument(), nullptr);
    ASSERT_EQ(dm->LoadFile(wbd.wstring().c_str()), 1);
    const fs::path pdf = dir.path() / "reopened.pdf";
    ASSERT_EQ(Export(pdf), 1);
    EXPECT_TRUE(IsDark(PdfPixel(pdf, 0, 200, 103, dir.path())));
    EXPECT_EQ(PdfPixel(pdf, 1, 50, 50, dir.path()), 0xFFFF0000u);
}

TEST_F(PdfFiles, ExtensionsInCapitalsExportAndFailuresKeepTheOldFile) {
    MakeDocument();
    EXPECT_EQ(Export(dir.path() / "LESSON.PDF"), 1);
    EXPECT_EQ(ReadAll(dir.path() / "LESSON.PDF").rfind("%PDF-", 0), 0u);
    for (const char* name : {"notes.txt", "noextension"}) {
        SCOPED_TRACE(name);
        const fs::path target = dir.path() / name;
        std::ofstream(target) << "the user's own file";
        EXPECT_EQ(Export(target), 0);
        EXPECT_EQ(ReadAll(target), "the user's own file");
    }
    EXPECT_EQ(Export(dir.path() / "missing" / "lesson.pdf"), 0);
    EXPECT_FALSE(fs::exists(dir.path() / "missing"));
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().string().find(".pdf."), std::string::npos) << "no half-written file stays";
}

TEST_F(PdfFiles, OtherProgramsReadTheExportedFile) {
    if (!HasTool("pdfinfo") || !HasTool("pdfimages") || !HasTool("qpdf"))
        GTEST_SKIP() << "poppler-utils and qpdf are not installed";
    MakeDocument();
    const fs::path pdf = dir.path() / "lesson.pdf";
    ASSERT_EQ(Export(pdf), 1);
    const std::string info = RunTool("pdfinfo '" + pdf.string() + "'");
    EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
    const std::string size = std::to_string(pageSize.cx) + " x " + std::to_string(pageSize.cy) + " pts";
    EXPECT_NE(info.find(size), std::string::npos) << info;
    const std::string name = os::ToUtf8(QuorvelUtil::FS::GetAppName());
    EXPECT_NE(info.find("Title:           " + name), std::string::npos) << info;
    EXPECT_NE(info.find("Creator:         " + name), std::string::npos) << info;
    const std::string images = RunTool("pdfimages -list '" + pdf.string() + "'");
    EXPECT_EQ(images.find("jpeg"), std::string::npos) << images;
    // The listing's columns: page, num, type, width, height, ... (padded to widths that vary).
    int count = 0;
    std::istringstream lines(images);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream columns(line);
        std::string page, num, type;
        long width = 0, height = 0;
        if (columns >> page >> num >> type >> width >> height && type == "image")
            count += width == pageSize.cx && height == pageSize.cy;
    }
    EXPECT_EQ(count, 2) << images;
    EXPECT_EQ(RunTool("qpdf --check '" + pdf.string() + "'").find("(exit status non-zero)"), std::string::npos);
    if (!HasTool("soffice")) return;
    // LibreOffice opens it too and shows the first page's ink.
    RunTool("soffice -env:UserInstallation=file://" + (dir.path() / "office").string() +
            " --headless --convert-to png --outdir '" + dir.path().string() + "' '" + pdf.string() + "'");
    std::unique_ptr<osui::gfx::Bitmap> shown(osui::gfx::Bitmap::FromFile((dir.path() / "lesson.png").wstring().c_str()));
    ASSERT_TRUE(shown) << "LibreOffice made no picture of the file";
    EXPECT_NEAR(double(shown->GetWidth()) / shown->GetHeight(), double(pageSize.cx) / pageSize.cy, 0.02);
    int dark = 0;
    for (int y = 0; y < int(shown->GetHeight()); ++y)
        for (int x = 0; x < int(shown->GetWidth()); ++x) {
            osui::gfx::Color colour{};
            shown->GetPixel(x, y, &colour);
            dark += IsDark(colour.Argb);
        }
    EXPECT_GT(dark, 20);
}

// The page as the board shows it: the picture the board engine painted when it last showed the page
// (the page's snapshot of its view), one view pixel to a page pixel.
std::unique_ptr<osui::gfx::Bitmap> BoardView(IDrawPage& page) {
    CViewMemDC* view = page.GetSnapshot();
    if (!view || !view->GetBits()) return nullptr;
    const SIZE size = view->GetDcSize();
    osui::gfx::Bitmap shown(size.cx, size.cy, size.cx * 4, osui::gfx::PixelFormat32bppARGB, static_cast<BYTE*>(view->GetBits()));
    return std::unique_ptr<osui::gfx::Bitmap>(shown.Clone(osui::gfx::Rect{0, 0, size.cx, size.cy}, osui::gfx::PixelFormat32bppARGB));
}

// The largest difference of one channel's mean over a square of `side` pixels between two pictures of
// one size: poppler smooths a page picture drawn one to one a little (its edges, not what a square
// holds), a lost stroke or colour changes its squares' means by far more.
double WorstRegion(osui::gfx::Bitmap& a, osui::gfx::Bitmap& b, int side) {
    double worst = 0;
    const int width = int(a.GetWidth()), height = int(a.GetHeight());
    for (int top = 0; top < height; top += side)
        for (int left = 0; left < width; left += side)
            for (int shift : {0, 8, 16}) {
                double sum = 0;
                int count = 0;
                for (int y = top; y < std::min(height, top + side); ++y)
                    for (int x = left; x < std::min(width, left + side); ++x) {
                        osui::gfx::Color p{}, q{};
                        a.GetPixel(x, y, &p);
                        b.GetPixel(x, y, &q);
                        sum += int((p.Argb >> shift) & 0xFF) - int((q.Argb >> shift) & 0xFF);
                        ++count;
                    }
                worst = std::max(worst, std::fabs(sum / count));
            }
    return worst;
}

// Each PDF page, as poppler draws it, is the page as the board shows it, square by square: ink with its
// anti-aliased edges on a white page, a red page with ink over its colour.
TEST_F(PdfFiles, EachPageIsThePageAsTheBoardShowsIt) {
    if (!HasTool("pdftoppm")) GTEST_SKIP() << "poppler-utils is not installed";
    MakeDocument();
    IDrawPage* first = dm->GetPage(0);
    IDrawPage* second = dm->GetPage(1);
    ASSERT_TRUE(first && second);
    for (int i = 0; i < 12; ++i)  // slanted, so that most ink pixels are partly covered
        Stroke(first, {{40.0f + 9 * i, 300.0f}, {160.0f + 13 * i, 380.0f + 3 * i}, {300.0f + 7 * i, 420.0f - 5 * i}});
    Stroke(second, {{30.0f, 40.0f}, {200.0f, 90.0f}, {420.0f, 60.0f}});
    const fs::path pdf = dir.path() / "lesson.pdf";
    ASSERT_EQ(Export(pdf), 1);
    IDrawPage* pages[] = {first, second};
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        Show(pages[p]);  // the board paints the page as it is now
        const std::unique_ptr<osui::gfx::Bitmap> board = BoardView(*pages[p]);
        ASSERT_TRUE(board);
        const fs::path png = dir.path() / ("page-" + std::to_string(p + 1));
        RunTool("pdftoppm -r 72 -png -singlefile -f " + std::to_string(p + 1) + " -l " + std::to_string(p + 1) + " '" +
                pdf.string() + "' '" + png.string() + "'");
        std::unique_ptr<osui::gfx::Bitmap> exported(osui::gfx::Bitmap::FromFile((png.wstring() + L".png").c_str()));
        ASSERT_TRUE(exported && exported->GetWidth() == board->GetWidth() && exported->GetHeight() == board->GetHeight());
        // A lost stroke leaves squares of its ink white; a lost colour, every square.
        EXPECT_LT(WorstRegion(*exported, *board, 16), 20.0);
        if (const char* keep = std::getenv("PDF_KEEP_PICTURES")) {
            board->Save((fs::path(keep) / ("board-" + std::to_string(p) + ".png")).wstring().c_str(), &osui::gfx::EncoderPng());
            exported->Save((fs::path(keep) / ("pdf-" + std::to_string(p) + ".png")).wstring().c_str(), &osui::gfx::EncoderPng());
            fs::copy_file(pdf, fs::path(keep) / "lesson.pdf", fs::copy_options::overwrite_existing);
        }
    }
}

// A PDF made here: pages of the given sizes in points, each filled with one colour.
void WritePdf(const fs::path& path, const std::vector<std::pair<SIZE, uint32_t>>& pages, const fs::path& scratch) {
    osui::PdfWriter writer;
    ASSERT_TRUE(writer.Open(path.wstring(), osui::PdfInfo{L"test", L"test"}));
    for (const auto& [size, colour] : pages) {
        osui::gfx::Bitmap bitmap(size.cx, size.cy);
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x) bitmap.SetPixel(x, y, osui::gfx::Color(colour));
        const fs::path png = scratch / "page.png";
        ASSERT_EQ(bitmap.Save(png.wstring().c_str(), &osui::gfx::EncoderPng()), osui::gfx::Ok);
        ASSERT_TRUE(writer.BeginPage(size.cx, size.cy));
        ASSERT_TRUE(writer.AddImage(png.wstring()));
        ASSERT_TRUE(writer.EndPage());
    }
    ASSERT_TRUE(writer.Close());
}

TEST_F(PdfFiles, APdfOpensAsOnePagePerPdfPage) {
    const fs::path pdf = dir.path() / "scan.pdf";
    WritePdf(pdf, {{SIZE{400, 300}, 0xFF0000FFu}, {SIZE{400, 300}, 0xFF00FF00u}, {SIZE{400, 300}, 0xFFFF0000u}},
             dir.path());
    ASSERT_NE(dm->NewDocument(), nullptr);
    ASSERT_EQ(dm->LoadFile(pdf.wstring().c_str()), 1);
    ASSERT_EQ(dm->GetPageCount(), 3);
    const uint32_t expected[] = {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u};
    for (int32_t i = 0; i < 3; ++i) {
        IDrawPage* page = dm->SelectPage(i, true);
        ASSERT_NE(page, nullptr);
        SIZE size{0, 0};
        page->GetSize(&size);
        // The PDF page's proportions, to the pixel the page's width is rounded to.
        EXPECT_LE(std::abs(size.cx * 3 - size.cy * 4), 3) << size.cx << " x " << size.cy;
        const RECT view{0, 0, size.cx, size.cy};
        engine->SetCurPage(page, &view, nullptr, nullptr);
        // The page, exported again, shows the PDF page's colour in its middle.
        const fs::path back = dir.path() / ("back" + std::to_string(i) + ".pdf");
        ASSERT_EQ(Export(back), 1);
        EXPECT_EQ(PdfPixel(back, i, size.cx / 2, size.cy / 2, dir.path()), expected[i]) << i;
    }
}

TEST_F(PdfFiles, BrokenOrEncryptedPdfFilesAreRefusedAndTheDocumentStays) {
    const fs::path pdf = dir.path() / "scan.pdf";
    WritePdf(pdf, {{SIZE{200, 200}, 0xFF0000FFu}, {SIZE{200, 200}, 0xFF00FF00u}}, dir.path());
    const std::string bytes = ReadAll(pdf);
    std::vector<std::pair<std::string, std::string>> cases = {
        {"cut.pdf", bytes.substr(0, bytes.size() / 2)},
        {"empty.pdf", ""},
        {"text.pdf", "just some words, no PDF"},
        {"header.pdf", "%PDF-1.4\n"},
    };
    if (HasTool("qpdf")) {
        const fs::path locked = dir.path() / "locked.pdf";
        RunTool("qpdf --encrypt user owner 256 -- '" + pdf.string() + "' '" + locked.string() + "'");
        cases.emplace_back("locked.pdf", ReadAll(locked));
        const fs::path open = dir.path() / "open.pdf";
        RunTool("qpdf --encrypt '' owner 256 -- '" + pdf.string() + "' '" + open.string() + "'");
        cases.emplace_back("ownerlocked.pdf", ReadAll(open));
    }
    IDrawPage* first = dm->NewDocument();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(dm->InsertPage(1, 0xFFFFFFFFu), nullptr);
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        std::ofstream(dir.path() / name, std::ios::binary) << content;
        EXPECT_EQ(dm->LoadFile((dir.path() / name).wstring().c_str()), 0);
        EXPECT_EQ(dm->GetPageCount(), 2) << "the open document stays";
    }
}

// PDF files other programs made: a page of text from pdf.js's examples and a three-page Xournal++ export.
TEST_F(PdfFiles, PdfFilesOfOtherProgramsOpen) {
    const fs::path hello = "/usr/share/doc/libjs-pdf/examples/learning/helloworld.pdf";
    if (!fs::exists(hello) || !HasTool("xournalpp")) GTEST_SKIP() << "libjs-pdf and xournalpp are not installed";
    std::string pages;
    for (int p = 0; p < 3; ++p) {
        pages += "<page width=\"612\" height=\"792\"><background type=\"solid\" color=\"#ffffffff\" style=\"plain\"/>"
                 "<layer><stroke tool=\"pen\" color=\"#ff0000ff\" width=\"4\">";
        for (int i = 0; i < 40; ++i) pages += std::to_string(100 + i * 5) + " " + std::to_string(100 + p * 100 + i) + " ";
        pages += "</stroke></layer></page>";
    }
    const fs::path xml = dir.path() / "ink.xml", xopp = dir.path() / "ink.xopp", made = dir.path() / "ink.pdf";
    std::ofstream(xml) << "<?xml version=\"1.0\" standalone=\"no\"?><xournal creator=\"test\" fileversion=\"4\">"
                       << pages << "</xournal>";
    RunTool("gzip -c '" + xml.string() + "' > '" + xopp.string() + "'");
    RunTool("xournalpp --create-pdf='" + made.string() + "' '" + xopp.string() + "'");
    ASSERT_TRUE(fs::exists(made));
    const struct {
        fs::path file;
        int32_t pages;
    } cases[] = {{hello, 1}, {made, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        ASSERT_NE(dm->NewDocument(), nullptr);
        ASSERT_EQ(dm->LoadFile(c.file.wstring().c_str()), 1);
        EXPECT_EQ(dm->GetPageCount(), c.pages);
    }
    // The last page of the Xournal++ file shows its red ink where Xournal++ put it.
    IDrawPage* page = dm->SelectPage(2, true);
    ASSERT_NE(page, nullptr);
    Show(page);
    SIZE size{0, 0};
    page->GetSize(&size);
    const fs::path back = dir.path() / "back.pdf";
    ASSERT_EQ(Export(back), 1);
    const double scale = double(size.cy) / 792;
    const uint32_t ink = PdfPixel(back, 2, int((100 + 20 * 5) * scale), int((300 + 20) * scale), dir.path());
    EXPECT_GT((ink >> 16) & 0xFF, 150u) << std::hex << ink;
    EXPECT_LT((ink >> 8) & 0xFF, 100u) << std::hex << ink;
}
