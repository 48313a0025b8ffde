// A page of ink exported to a presentation and drawn by LibreOffice looks as the board paints it:
// pen, highlighter, arrow, the compasses' arc and typed text, compared region by region.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "groundwork/Zip.h"
#include "interfaces/DrawConfig.h"
#include "interfaces/PageObjects.h"
#include "osui/App.h"
#include "osui/GfxImage.h"
#include "osui/Graphics.h"
#include "oscore/Files.h"
#include "oscore/Text.h"
#include "support/EngineFixture.h"
#include "wbtesting/Processes.h"
#include "wbtesting/TempDir.h"

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kPageColour = 0xFF3060C0u;  // a blue the highlighter lets through

using Picture = std::unique_ptr<osui::gfx::Bitmap>;

uint32_t At(const Picture& picture, int x, int y) {
    osui::gfx::Color colour{};
    picture->GetPixel(x, y, &colour);
    return colour.Argb | 0xFF000000u;
}

int Channel(uint32_t argb, int shift) {
    return int((argb >> shift) & 0xFF);
}

int Distance(uint32_t a, uint32_t b) {
    int most = 0;
    for (int shift : {0, 8, 16}) most = std::max(most, std::abs(Channel(a, shift) - Channel(b, shift)));
    return most;
}

bool IsInk(const Picture& picture, int x, int y) {
    return Distance(At(picture, x, y), kPageColour) > 60;
}

// The ink pixels of a column between two rows, averaged over three neighbouring columns.
double InkRows(const Picture& picture, int x, int top, int bottom) {
    int rows = 0;
    for (int column : {x - 1, x, x + 1})
        for (int y = top; y <= bottom; ++y) rows += IsInk(picture, column, y);
    return rows / 3.0;
}

int InkIn(const Picture& picture, const RECT& r) {
    int ink = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) ink += IsInk(picture, x, y);
    return ink;
}

// The page as the board paints it: its colour, then its objects in drawing order, laid on white.
Picture BoardPicture(IDrawPage& page) {
    SIZE size{0, 0};
    page.GetSize(&size);
    osui::gfx::Bitmap painted(size.cx, size.cy, osui::gfx::PixelFormat32bppPARGB);
    {
        osui::gfx::Graphics g(&painted);
        g.Clear(osui::gfx::Color(kPageColour));
        GraphicObjectList objects;
        page.GetDrawOrder(&objects);
        for (IGraphicObject* object : objects) object->Draw(&g, nullptr, 1);
    }
    auto onWhite = std::make_unique<osui::gfx::Bitmap>(size.cx, size.cy, osui::gfx::PixelFormat24bppRGB);
    osui::gfx::Graphics g(onWhite.get());
    g.Clear(osui::gfx::Color(0xFFFFFFFFu));
    g.DrawImage(&painted, 0, 0);
    return onWhite;
}

class PresentationInk : public doctest_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(osui::InitUi());
        page = dm->NewDocument();
        ASSERT_NE(page, nullptr);
        page->GetSize(&pageSize);
        const RECT view{0, 0, pageSize.cx, pageSize.cy};
        engine->SetCurPage(page, &view, nullptr, nullptr);
        PageBgInfo colour{};
        colour.colour = kPageColour;
        page->SetBackground(&colour);
    }
    // A straight stroke across the page at `y`, in steps of 50 pixels.
    std::vector<POINT> Across(int y) const {
        std::vector<POINT> points;
        for (int x = 100; x <= 500; x += 50) points.push_back({x, y});
        return points;
    }

    IDrawPage* page = nullptr;
    SIZE pageSize{0, 0};
    wbtesting::TempDir dir;
};

}  // namespace

// One deck holds every kind of ink; LibreOffice draws it at the page's own size, and each object's
// region is compared with the board's picture of the page.
TEST_F(PresentationInk, LibreOfficeDrawsTheExportedInkAsTheBoardPaintsIt) {
    if (!wbtesting::HasTool("soffice") || !wbtesting::HasTool("pdftoppm")) GTEST_SKIP() << "LibreOffice or poppler-utils missing";
    tagDrawConfig config{};
    config.pen = {8.0f, 0xFF000000u, 2, 2, 0};
    Drawn(page, L"pen", L"normalpen", config, Across(100));
    config.pen = {10.0f, 0xFFFFFF00u, 2, 2, 0};
    Drawn(page, L"pen", L"transpen", config, Across(200));
    config.shape = {8.0f, 0xFFFF0000u, 2, 20, 0, 0, 0, 0xFFFF0000u, 0xFFFFFFFFu};  // an arrow: the end cap 20
    Drawn(page, L"shape", L"beeline", config, {{100, 300}, {500, 300}});
    // The compasses hand the engine a finished lower half circle of radius 60 about (300, 420).
    float centre[2] = {300, 420}, start = 0, sweep = 180, radius = 60;
    RECT arcBox{300 - 64, 420 - 4, 300 + 64, 420 + 64};
    ASSERT_EQ(engine->InsertArc(centre, &start, &sweep, &radius, &arcBox), 1);
    IGraphicObject* text = factory->Create(L"text", L"text");
    ASSERT_NE(text, nullptr);
    void* textInterface = nullptr;
    ASSERT_EQ(text->GetInterface(L"text", &textInterface), 0);
    static_cast<IGraphicText*>(textInterface)->SetText(L"Fractions");
    text->MoveBy(100, 560);
    page->AddObject(text, true);

    const Picture board = BoardPicture(*page);
    board->Save((dir.path() / "board.png").wstring().c_str(), &osui::gfx::EncoderPng());
    const fs::path deck = dir.path() / "ink.pptx";
    ASSERT_EQ(dm->SaveFile(deck.wstring().c_str(), SAVE_KIND_EXPORT, nullptr, nullptr), 1);
    wbtesting::ToolOutput("soffice -env:UserInstallation=file://" + (dir.path() / "office-profile").string() +
                          " --headless --convert-to pdf --outdir '" + dir.path().string() + "' '" + deck.string() + "'");
    const fs::path pdf = dir.path() / "ink.pdf";
    ASSERT_TRUE(fs::exists(pdf));
    const std::string png = (dir.path() / "slide").string();
    wbtesting::ToolOutput("pdftoppm -png -singlefile -scale-to-x " + std::to_string(pageSize.cx) + " -scale-to-y " +
                          std::to_string(pageSize.cy) + " '" + pdf.string() + "' '" + png + "'");
    const Picture slide(osui::gfx::Bitmap::FromFile(fs::path(png + ".png").wstring().c_str()));
    ASSERT_TRUE(slide && slide->GetWidth() == UINT(pageSize.cx) && slide->GetHeight() == UINT(pageSize.cy));

    // Lines as heavy as on the board: the pen, the highlighter (its wide nib) and the arrow's shaft.
    struct Line {
        const char* name;
        int y;
    } lines[] = {{"pen", 100}, {"highlighter", 200}, {"arrow", 300}};
    for (const Line& line : lines) {
        SCOPED_TRACE(line.name);
        for (int x : {200, 300, 400}) {
            const double onBoard = InkRows(board, x, line.y - 30, line.y + 30);
            EXPECT_GT(onBoard, 3);
            EXPECT_NEAR(InkRows(slide, x, line.y - 30, line.y + 30), onBoard, 2.0) << "at x " << x;
        }
    }
    // The pens' round ends reach past the strokes' first and last points.
    for (const RECT& r : {RECT{95, 98, 99, 103}, RECT{501, 98, 505, 103}, RECT{92, 196, 99, 205}, RECT{501, 196, 508, 205}}) {
        SCOPED_TRACE(testing::Message() << "end at " << r.left << ", " << r.top);
        ASSERT_GT(InkIn(board, r), 10);
        EXPECT_GT(InkIn(slide, r), InkIn(board, r) / 2);
    }
    // The highlighter lets the page through, as on the board.
    for (int x : {200, 300, 400}) {
        const uint32_t onBoard = At(board, x, 200), onSlide = At(slide, x, 200);
        EXPECT_GT(Channel(onBoard, 0), 25) << "the board's highlighter shows the blue beneath";
        EXPECT_LE(Distance(onSlide, onBoard), 20) << std::hex << onSlide << " beside " << onBoard;
    }
    // The arrow's head: behind its tip the ink is much wider than the shaft, on the board and on the slide.
    const auto widest = [](const Picture& picture) {
        double most = 0;
        for (int x = 480; x <= 496; x += 2) most = std::max(most, InkRows(picture, x, 270, 330));
        return most;
    };
    EXPECT_GT(widest(board), 1.3 * InkRows(board, 300, 270, 330));
    EXPECT_GT(widest(slide), 1.3 * InkRows(slide, 300, 270, 330)) << "the arrow has its head";
    // The arc (its lowest point and its two ends) and its centre dot.
    for (const RECT& r : {RECT{295, 472, 306, 488}, RECT{352, 410, 368, 426}, RECT{232, 410, 248, 426}, RECT{297, 417, 304, 424}}) {
        SCOPED_TRACE(testing::Message() << r.left << ", " << r.top);
        ASSERT_GT(InkIn(board, r), 4);
        EXPECT_GT(InkIn(slide, r), InkIn(board, r) / 2);
    }
    // The typed text: ink where the board draws it, and words the presentation can edit.
    const RECT words{90, 550, 400, 620};
    ASSERT_GT(InkIn(board, words), 50);
    EXPECT_GT(InkIn(slide, words), InkIn(board, words) / 3);
    const fs::path unpacked = dir.path() / "unpacked";
    ASSERT_EQ(KxZipExtract(deck.wstring().c_str(), unpacked.wstring().c_str()), 1);
    const std::optional<std::string> xml = os::ReadFileBytes((unpacked / "ppt" / "slides" / "slide1.xml").string());
    ASSERT_TRUE(xml);
    EXPECT_NE(xml->find(">Fractions</a:t>"), std::string::npos) << "the text as text in the slide";
}
