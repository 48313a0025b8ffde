// Documents exported to presentations through the data manager: one slide per visible page with its
// background, and each object as native shapes or a picture; read back by the deck model's reader and
// opened by LibreOffice where it is installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "decktest/PptxBuilder.h"
#include "deckmodel/Deck.h"
#include "deckmodel/Geometry.h"
#include "support/EngineFixture.h"
#include "groundwork/Zip.h"
#include "interfaces/DrawConfig.h"
#include "interfaces/PageObjects.h"
#include "osui/App.h"
#include "osui/Dialogs.h"
#include "osui/GfxImage.h"
#include "pagemodel/GraphicObject.h"
#include "oscore/Text.h"
#include "wbtesting/Processes.h"
#include "wbtesting/TempDir.h"

namespace fs = std::filesystem;

namespace {


// LibreOffice's PDF of the presentation, beside it in `folder`, with a profile of its own there.
bool ConvertedByLibreOffice(const fs::path& presentation, const fs::path& folder) {
    // The tool's own result is not looked at: the PDF's presence afterwards decides. LibreOffice
    // names it after the presentation's stem, so lesson.pptx gives lesson.pdf in `folder`. The
    // separate profile keeps the run from being handed to a LibreOffice already open under the
    // user's usual profile.
    wbtesting::ToolOutput("soffice -env:UserInstallation=file://" + (folder / "office-profile").string() +
                          " --headless --convert-to pdf --outdir '" + folder.string() + "' '" + presentation.string() + "'");
    return fs::exists(folder / (presentation.stem().string() + ".pdf"));
}

// Gives the pixel as 0xAARRGGBB, alpha included, so expected values must carry the 0xFF of an
// opaque pixel. When the picture cannot be loaded, or the point lies outside it, the result is
// whatever a freshly made Color holds, and the comparison in the test is what tells.
uint32_t Pixel(const std::string& png, int x, int y) {
    std::unique_ptr<osui::gfx::Bitmap> bitmap(osui::gfx::Bitmap::FromFile(fs::path(png).wstring().c_str()));
    osui::gfx::Color colour;
    if (bitmap) bitmap->GetPixel(x, y, &colour);
    return colour.Argb;
}

// Reads in binary so that line ends come back unchanged. A file that cannot be opened gives an
// empty string, not an error.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Works on the engine, data manager and factory that the base fixture makes. A test first builds
// or loads a document, then exports it into `dir` and reads the result back as a deck. Positions
// are compared through Scale, which needs pageSize taken from a page beforehand; MakeDocument does
// that itself, other tests do it by hand.
class PresentationExport : public doctest_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(osui::InitUi());  // the exporter's message box and the pictures of objects
        // Outline, fill and pen get three different colours (blue, red, green in 0xAARRGGBB), so a
        // test that finds one in the wrong place of the exported shape can tell which setting went
        // astray.
        config.shape.width = 3;
        config.shape.strokeColour = 0xFF0000FFu;
        config.shape.styleFill = 1;
        config.shape.styleFillColour = 0xFFFF0000u;
        config.pen.width = 4;
        config.pen.colour = 0xFF00AA00u;
    }
    // A video object stays alive when its page lets it go (its player may still be shown): the test frees
    // the ones it made before the platform goes.
    void TearDown() override {
        // No page may be bound to the engine while its objects are taken out and deleted below.
        // The check covers a SetUp that stopped before the engine was made.
        if (engine) engine->SetCurPage(nullptr, nullptr, nullptr, nullptr);
        // Ids are looked up on mediaPage, which stays null in a test without media; RemoveObject
        // may also find nothing, and such an id is passed over.
        for (int32_t id : keptVideos)
            if (IGraphicObject* video = mediaPage ? mediaPage->RemoveObject(id) : nullptr) {
                video->Release();
                delete dynamic_cast<CGraphicObject*>(video);
            }
        EngineFixture::TearDown();
    }
    // Binds the page to the engine with a view as large as the page and starting at 0,0, so a view
    // pixel and a page pixel are the same and the coordinates given to Drawn can be compared
    // directly with the export.
    void Show(IDrawPage* page) {
        SIZE size{0, 0};
        page->GetSize(&size);
        const RECT view{0, 0, size.cx, size.cy};
        engine->SetCurPage(page, &view, nullptr, nullptr);
    }
    // Puts a file into the current document's work folder and returns its full path. The name may
    // hold a subfolder, such as Images/ground.png, which is made when it does not exist. The
    // stream is a temporary, closed at the end of its statement, so the bytes are on disk before
    // the path is handed out.
    std::wstring WorkFile(const std::wstring& name, const std::string& bytes) {
        std::wstring folder;
        dm->GetWorkFolder(folder);
        const fs::path path = fs::path(folder) / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return path.wstring();
    }
    // Page 1: a colour, every pen and the shapes; page 2: a picture, audio, video and a picture
    // background; page 3: hidden.
    void MakeDocument(bool media = true) {
        // A failed ASSERT in this helper returns from the helper alone; the calling test goes on
        // and reports its own failures after it.
        IDrawPage* first = dm->NewDocument();
        ASSERT_NE(first, nullptr);
        first->GetSize(&pageSize);
        Show(first);
        PageBgInfo blue{};
        blue.colour = 0xFF0000FFu;
        first->SetBackground(&blue);
        const wchar_t* pens[] = {L"normalpen", L"transpen", L"brushpen", L"rainbow", L"flatpen"};
        // The strokes lie 40 pixels apart: pen 0 starts at y 60 and pen 4 at y 220. Each has four
        // points, which is what lets IsPenStroke tell a pen exported as a polyline from the
        // two-point beeline.
        for (int i = 0; i < 5; ++i) Drawn(first, L"pen", pens[i], config, {{100, 60 + 40 * i}, {200, 80 + 40 * i}, {300, 60 + 40 * i}, {400, 90 + 40 * i}});
        // Turned by 30 degrees about its centre, (600, 150). The centre does not move with the
        // turn, so the test can look there both for the shape's position and for its red in the
        // rendered page.
        Drawn(first, L"shape", L"rectangle", config, {{500, 100}, {700, 200}})->Rotate(30);
        // Everything inside the smallest page the test screen gives (800 x 800).
        Drawn(first, L"shape", L"ellipse", config, {{100, 650}, {300, 750}});
        Drawn(first, L"shape", L"circle", config, {{500, 300}, {600, 400}});
        Drawn(first, L"shape", L"diamond", config, {{650, 300}, {750, 400}});
        Drawn(first, L"shape", L"hexagon", config, {{400, 650}, {500, 750}});
        Drawn(first, L"shape", L"beeline", config, {{100, 500}, {400, 600}});
        Drawn(first, L"shape", L"triangle", config, {{500, 500}, {600, 600}});

        IDrawPage* second = dm->InsertPage(1, 0xFFFFFFFFu);
        ASSERT_NE(second, nullptr);
        Show(second);
        // Kept in the fixture because the test later compares the bytes inside the presentation
        // with these.
        picture = decktest::Png(40, 30, 0xFF00FF00);
        PageBgInfo ground{};
        const std::wstring groundPath = WorkFile(L"Images/ground.png", decktest::Png(16, 12, 0xFFFFFF00));
        // The record wants 16-bit characters while wchar_t may be wider, so the path is copied
        // unit by unit. The record holds just a pointer into this string, which therefore has to
        // live until SetBackground has returned.
        std::u16string ground16(groundPath.begin(), groundPath.end());
        ground.path = ground16.data();
        ground.imageWidth = 0;
        ground.imageHeight = 0;
        second->SetBackground(&ground);
        IGraphicObject* image = factory->Create(L"Resource", L"image");
        void* resource = nullptr;
        // The interface comes back as a void pointer, with 0 for success. It may be cast to
        // nothing but the type that belongs to the requested name: IGraphicResObject for
        // "Resource", IGraphicActive for "active".
        ASSERT_EQ(image->GetInterface(L"Resource", &resource), 0);
        static_cast<IGraphicResObject*>(resource)->SetResPath(WorkFile(L"Images/picture.png", picture).c_str());
        static_cast<IGraphicResObject*>(resource)->SetRect(100, 100, 500, 400);
        second->AddObject(image, true);
        for (const auto& [type, name] : {std::pair{L"audio", L"Sounds/tune.mp3"}, std::pair{L"video", L"mediaboxMedia/clip.mp4"}}) {
            // Tests the function's parameter. From the next line on, `media` names the object just
            // created and hides that flag, so the check has to stand before it.
            if (!media) break;
            IGraphicObject* media = factory->Create(L"Resource", type);
            ASSERT_NE(media, nullptr);
            void* active = nullptr;
            ASSERT_EQ(media->GetInterface(L"active", &active), 0);
            // The file holds just a few letters, "audio bytes" or "video bytes". The export has to
            // give an icon for the object without being able to decode the media.
            static_cast<IGraphicActive*>(active)->SetMediaPath(WorkFile(name, os::ToUtf8(std::wstring(type)) + " bytes").c_str());
            // The centre of this rectangle is (600, 250), where the test expects the video's icon.
            // The audio object gets the same rectangle, yet its icon is expected by the top left
            // corner, at (513, 113).
            const RECT play{500, 100, 700, 400};
            static_cast<IGraphicActive*>(active)->SetPlayRect(&play);
            second->AddObject(media, true);
            // The id is read after the page has taken the object, since TearDown uses it to find
            // the object on that same page.
            if (std::wstring(type) == L"video") keptVideos.push_back(media->GetID());
        }
        mediaPage = second;
        IDrawPage* hidden = dm->InsertPage(2, 0xFF00FF00u);
        ASSERT_NE(hidden, nullptr);
        hidden->SetHidden(1);
    }
    // Returns what SaveFile returns: the tests take 1 for a written presentation and 0 for a
    // failure.
    int32_t Export(const fs::path& target) {
        return dm->SaveFile(target.wstring().c_str(), SAVE_KIND_EXPORT, nullptr, nullptr);
    }
    // Uses EXPECT because a function that returns a value cannot hold an ASSERT. After a failed
    // read the deck is returned all the same, so callers check the slide count before they index
    // into it.
    deck::Deck Read(const fs::path& target) {
        deck::Deck deck;
        EXPECT_EQ(deck::LoadDeckFile(target.string(), deck), deck::DeckError::None);
        return deck;
    }
    // The file opened as the host opens it (its first page shown), then exported to `name` and read.
    deck::Deck OpenAndExport(const fs::path& file, const char* name) {
        // The page is shown before exporting because its objects are then live in the engine,
        // while pages further on are left as the load made them. Callers rely on that to cover
        // both ways a page reaches the exporter.
        EXPECT_EQ(dm->LoadFile(file.wstring().c_str()), 1);
        Show(dm->SelectPage(0, true));
        const fs::path target = dir.path() / name;
        EXPECT_EQ(Export(target), 1);
        return Read(target);
    }
    // Slide points of a page pixel.
    float Scale(const deck::Deck& deck) const { return deck.width / float(pageSize.cx); }

    tagDrawConfig config{};
    IDrawPage* mediaPage = nullptr;
    std::vector<int32_t> keptVideos;
    // Size in pixels of the document's first page, zero until a test fills it in. Scale divides by
    // its width: an 800 x 800 page becomes a slide 540 points wide, so a pixel is 0.675 points and
    // a width of 200 pixels is 135 points.
    SIZE pageSize{0, 0};
    std::string picture;
    wbtesting::TempDir dir;
};

// A pen's stroke comes back as an open polyline through its points (more than the two of a line).
bool IsPenStroke(const deck::Shape& shape) {
    // The beeline is an open freeform too, but has a move and one line, two commands in all, so
    // the count keeps it out. Closed outlines fail on their last command, which is Close. The
    // check for an empty path list must come before the first path is looked at.
    return shape.type == deck::kFreeform && !shape.custom.empty() && !shape.custom[0].filled &&
           shape.custom[0].commands.size() > 2 && shape.custom[0].commands.back().op == deck::PathCommand::Line;
}

std::map<std::string, int> Kinds(const deck::Slide& slide) {
    std::map<std::string, int> out;
    for (const deck::Shape& shape : slide.shapes) {
        std::string kind = shape.type == deck::kPicture ? "picture" : shape.type == deck::kFreeform ? "freeform" : shape.preset;
        // A stroke is a freeform as well; its name replaces "freeform" so that it is counted once
        // and under its own kind.
        if (IsPenStroke(shape)) kind = "stroke";
        ++out[kind];
    }
    return out;
}

}  // namespace

TEST_F(PresentationExport, EveryVisiblePageBecomesASlideOfNativeShapesAndPictures) {
    MakeDocument();
    const fs::path target = dir.path() / "lesson.pptx";
    ASSERT_EQ(Export(target), 1);
    const deck::Deck deck = Read(target);
    ASSERT_EQ(deck.slides.size(), 2u) << "the hidden page stays out";
    EXPECT_FLOAT_EQ(deck.height, 540);
    EXPECT_NEAR(deck.width / deck.height, float(pageSize.cx) / float(pageSize.cy), 1e-3);

    const deck::Slide& first = deck.slides[0];
    EXPECT_EQ(first.background.kind, deck::FillKind::Solid);
    EXPECT_EQ(first.background.argb, 0xFF0000FFu);
    // Twelve objects were drawn: the five pens give 2 strokes and 3 pictures, the rectangle 1
    // rect, the ellipse and the circle 2 ellipses, and the remaining four shapes are freeforms.
    const std::map<std::string, int> expected{{"stroke", 2}, {"picture", 3}, {"rect", 1}, {"ellipse", 2}, {"freeform", 4}};
    EXPECT_EQ(Kinds(first), expected) << "pens as polylines or pictures; diamond, hexagon, line and triangle as outlines";
    const float s = Scale(deck);
    for (const deck::Shape& shape : first.shapes) {
        if (shape.preset == "rect") {
            EXPECT_NEAR(shape.rotation, 30, 0.01);
            // The box is that of the unturned shape, with the turn held apart in `rotation`. Its
            // middle is (500 + 700) / 2 = 600 page pixels whatever the angle.
            EXPECT_NEAR(shape.box.x + shape.box.w / 2, 600 * s, 2 * s) << "about the object's centre";
            EXPECT_NEAR(shape.box.w, 200 * s, 2 * s) << "its own size, within a pixel or two of rounding";
            EXPECT_NEAR(shape.box.h, 100 * s, 2 * s);
            EXPECT_EQ(shape.fill.argb, 0xFFFF0000u);
            EXPECT_EQ(shape.line.argb, 0xFF0000FFu);
            // The width of a line is scaled without first being rounded to pixels, hence a far
            // closer tolerance than for positions.
            EXPECT_NEAR(shape.line.width, 3 * s, 1e-3) << "3 page pixels";
        }
        // Picks the closed outlines, which are diamond, hexagon and triangle. The beeline ends
        // with Line and is left out, as it has no area to carry the fill colour.
        if (shape.type == deck::kFreeform && shape.custom[0].commands.back().op == deck::PathCommand::Close) {
            EXPECT_EQ(shape.fill.argb, 0xFFFF0000u);
        }
        if (IsPenStroke(shape)) {
            // The alpha byte is masked off because the check is about the colour; how opaque a
            // pen's line is may differ.
            EXPECT_EQ(shape.line.argb & 0x00FFFFFFu, 0x00AA00u) << "the pen's colour";
        }
    }
    int open = 0;
    for (const deck::Shape& shape : first.shapes)
        if (shape.type == deck::kFreeform && !shape.custom[0].filled) ++open;
    EXPECT_EQ(open, 3) << "two pens and the line";

    const deck::Slide& second = deck.slides[1];
    EXPECT_EQ(second.background.kind, deck::FillKind::Picture);
    // Picture, audio and video, in the order in which they were added. The background picture is
    // the slide's fill and adds no shape.
    ASSERT_EQ(second.shapes.size(), 3u);
    ASSERT_TRUE(second.shapes[0].picture);
    // Byte for byte the same file: the PNG is stored as it is, not drawn and encoded again.
    EXPECT_EQ(*second.shapes[0].picture, picture);
    EXPECT_NEAR(second.shapes[0].box.x, 100 * s, 2 * s);
    EXPECT_NEAR(second.shapes[0].box.w, 400 * s, 4 * s);
    // The compared value is the left edge of the icon's box, so the icon begins at the centre
    // point: 500 + 26 / 2 = 513 across, and 100 + 13 = 113 down in the next check.
    EXPECT_NEAR(second.shapes[1].box.x, 513 * s, 1) << "the audio icon at the centre of its 26 x 26 box";
    EXPECT_NEAR(second.shapes[1].box.y, 113 * s, 1);
    EXPECT_NEAR(second.shapes[2].box.x, 600 * s, 1) << "the video icon at the play rectangle's centre";
    EXPECT_NEAR(second.shapes[2].box.y, 250 * s, 1);
    std::wstring work;
    dm->GetWorkFolder(work);
    // The exporter's scratch picture of an object must be gone from the work folder once the
    // export has finished.
    EXPECT_FALSE(fs::exists(fs::path(work) / "Temp" / "~Object.png"));

    // LibreOffice opens it: two pages, the rectangle's red at its centre, the slide's blue beside it.
    if (!wbtesting::HasTool("soffice") || !wbtesting::HasTool("pdftoppm")) GTEST_SKIP() << "LibreOffice or poppler-utils missing";
    const std::string probe = (dir.path() / "probe").string();
    ASSERT_TRUE(ConvertedByLibreOffice(target, dir.path()));
    // At 72 dots per inch one pixel is one point, so page pixels times `s` can be used directly as
    // pixel positions in the rendered pages. pdftoppm adds -1, -2 and so on to the given prefix.
    wbtesting::ToolOutput("pdftoppm -r 72 -png '" + (dir.path() / "lesson.pdf").string() + "' '" + probe + "'");
    ASSERT_TRUE(fs::exists(probe + "-1.png") && fs::exists(probe + "-2.png")) << "two pages";
    EXPECT_FALSE(fs::exists(probe + "-3.png"));
    EXPECT_EQ(Pixel(probe + "-1.png", int(600 * s), int(150 * s)), 0xFFFF0000u);
    // A spot that no object covers: the hexagon ends at x 500 and the diamond at y 400, so the
    // background has to show here.
    EXPECT_EQ(Pixel(probe + "-1.png", int(750 * s), int(750 * s)), 0xFF0000FFu);
    EXPECT_EQ(Pixel(probe + "-1.png", int(200 * s), int(700 * s)), 0xFFFF0000u) << "the ellipse";
}

TEST_F(PresentationExport, APageNotShownSinceOpeningIsExportedFromItsPageFile) {
    // Made without media, so keptVideos stays empty and TearDown never touches mediaPage, which
    // belongs to the document that is replaced below.
    MakeDocument(false);
    const fs::path wbd = dir.path() / "lesson.wbd";
    ASSERT_EQ(dm->SaveFile(wbd.wstring().c_str(), SAVE_KIND_DOC, nullptr, nullptr), 1);
    // Replaces the open document, so that what is exported afterwards comes from the saved file
    // and not from pages still in memory.
    ASSERT_NE(dm->NewDocument(), nullptr);
    // The host shows the first page of a document it opens; the second is never shown. The target's
    // extension is in capitals.
    const deck::Deck deck = OpenAndExport(wbd, "REOPENED.PPTX");
    // Two slides from three pages: the hidden mark of the third page has survived the save and the
    // load.
    ASSERT_EQ(deck.slides.size(), 2u);
    // The five pens and seven shapes of MakeDocument, whether they came out as native shapes or as
    // pictures. The second page holds the image alone, since audio and video were left out.
    EXPECT_EQ(deck.slides[0].shapes.size(), 12u);
    EXPECT_EQ(deck.slides[1].shapes.size(), 1u) << "the page the reopened document never showed";
}

// A picture the presentation cannot hold (an SVG drawing) is given as a picture of it as drawn; the
// objects after it on the page are exported all the same.
TEST_F(PresentationExport, AnObjectThePresentationRefusesLeavesTheRestOfItsPage) {
    IDrawPage* first = dm->NewDocument();
    ASSERT_NE(first, nullptr);
    first->GetSize(&pageSize);
    Show(first);
    IGraphicObject* image = factory->Create(L"Resource", L"image");
    void* resource = nullptr;
    ASSERT_EQ(image->GetInterface(L"Resource", &resource), 0);
    const std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"30\"><rect width=\"40\" height=\"30\" fill=\"#00ff00\"/></svg>";
    // The drawing is placed first, so a failure that stopped the page's export at this object
    // would lose the rectangle and the ellipse added after it.
    static_cast<IGraphicResObject*>(resource)->SetResPath(WorkFile(L"Images/drawing.svg", svg).c_str());
    static_cast<IGraphicResObject*>(resource)->SetRect(100, 100, 300, 250);
    first->AddObject(image, true);
    Drawn(first, L"shape", L"rectangle", config, {{400, 100}, {600, 200}});
    Drawn(first, L"shape", L"ellipse", config, {{100, 400}, {300, 500}});
    const fs::path target = dir.path() / "refused.pptx";
    ASSERT_EQ(Export(target), 1);
    const deck::Deck deck = Read(target);
    ASSERT_EQ(deck.slides.size(), 1u);
    const std::map<std::string, int> kinds = Kinds(deck.slides[0]);
    // A map's count is 0 or 1, so this asks whether the kind is there at all, not how many shapes
    // it has. The limit on the total below is what catches an object exported twice.
    EXPECT_EQ(kinds.count("rect"), 1u) << "the objects after the refused one";
    EXPECT_EQ(kinds.count("ellipse"), 1u);
    EXPECT_LE(deck.slides[0].shapes.size(), 3u);
}

// A page whose background picture stands inside margins: the picture becomes a picture shape between
// them, at its own size when the margins leave more room.
TEST_F(PresentationExport, ABackgroundPictureInsideMarginsIsAPictureShape) {
    IDrawPage* first = dm->NewDocument();
    ASSERT_NE(first, nullptr);
    first->GetSize(&pageSize);
    Show(first);
    const std::string ground = decktest::Png(200, 100, 0xFFFFFF00);
    PageBgInfo record{};
    const std::wstring groundPath = WorkFile(L"Images/ground.png", ground);
    std::u16string ground16(groundPath.begin(), groundPath.end());
    record.path = ground16.data();
    record.colour = 0xFFFFFFFFu;
    first->SetBackground(&record);
    const fs::path wbd = dir.path() / "margins.wbd", unpacked = dir.path() / "unpacked", edited = dir.path() / "edited.wbd";
    ASSERT_EQ(dm->SaveFile(wbd.wstring().c_str(), SAVE_KIND_DOC, nullptr, nullptr), 1);
    // A saved document is a zip archive with one SVG file per page. The test unpacks it, edits the
    // page's attributes as text and packs it again, to get margins into a file that is then opened
    // in the usual way.
    ASSERT_EQ(KxZipExtract(wbd.wstring().c_str(), unpacked.wstring().c_str()), 1);
    // Margins of 40, 30, 50, 20 and the picture's own size on the page's background.
    std::string page = ReadAll(unpacked / "page0.svg");
    // Searching from the root element on keeps anything that stands before it out of the margin
    // replacements.
    const size_t svg = page.find("<svg ");
    ASSERT_NE(svg, std::string::npos);
    // The counts are the lengths of the text being replaced: left-margin="0" has 15 characters. An
    // attribute that is not there makes find return npos, and replace then throws, so the test
    // cannot go on with an unedited page.
    page.replace(page.find("left-margin=\"0\"", svg), 15, "left-margin=\"40\"");
    page.replace(page.find("top-margin=\"0\"", svg), 14, "top-margin=\"30\"");
    page.replace(page.find("right-margin=\"0\"", svg), 16, "right-margin=\"50\"");
    page.replace(page.find("bottom-margin=\"0\"", svg), 17, "bottom-margin=\"20\"");
    // The old value may have any length, so the closing quote is searched for from behind the 13
    // characters of image-width=" and the cut runs through it. With image-width="1920" the quote
    // is at offset 17 and 18 characters are replaced. The height works alike with 14.
    page.replace(page.find("image-width=\""), page.find("\"", page.find("image-width=\"") + 13) + 1 - page.find("image-width=\""),
                 "image-width=\"200\"");
    page.replace(page.find("image-height=\""), page.find("\"", page.find("image-height=\"") + 14) + 1 - page.find("image-height=\""),
                 "image-height=\"100\"");
    std::ofstream(unpacked / "page0.svg", std::ios::binary) << page;
    ASSERT_EQ(KxZipCompress(unpacked.wstring().c_str(), edited.wstring().c_str(), true), 1);
    ASSERT_NE(dm->NewDocument(), nullptr);
    const deck::Deck deck = OpenAndExport(edited, "margins.pptx");
    ASSERT_EQ(deck.slides.size(), 1u);
    // Nothing was drawn on the page, so the single shape has to be the background picture.
    ASSERT_EQ(deck.slides[0].shapes.size(), 1u);
    const deck::Shape& picture = deck.slides[0].shapes[0];
    EXPECT_EQ(picture.type, deck::kPicture);
    ASSERT_TRUE(picture.picture);
    EXPECT_EQ(*picture.picture, ground);
    const float s = Scale(deck);
    EXPECT_NEAR(picture.box.x, 40 * s, 0.5);
    EXPECT_NEAR(picture.box.y, 30 * s, 0.5);
    // On an 800 x 800 page the margins leave 710 x 750 pixels. A picture of 200 x 100 fits in
    // there and must not be stretched to fill it.
    EXPECT_NEAR(picture.box.w, 200 * s, 0.5) << "the picture's own size: the margins leave more room";
    EXPECT_NEAR(picture.box.h, 100 * s, 0.5);
}

TEST_F(PresentationExport, ImportedTextComesBackAsTextAndLibreOfficeOpensTheFile) {
    ASSERT_NE(dm->NewDocument(), nullptr);
    decktest::PptxBuilder b;
    b.AddSlide({decktest::TextBox(2, 50, 50, 400, 60, decktest::Para("Fractions and decimals")) +
                decktest::Rect(3, 100, 200, 200, 100, "rect", "FF0000", "")});
    const fs::path source = dir.path() / "source.pptx";
    ASSERT_TRUE(b.Write(source.string()));
    const deck::Deck deck = OpenAndExport(source, "again.pptx");
    // Must name the file that OpenAndExport wrote, which is its second argument inside `dir`.
    const fs::path target = dir.path() / "again.pptx";
    ASSERT_EQ(deck.slides.size(), 1u);
    // The texts of all text boxes are joined before comparing, so a title exported twice or an
    // extra text box fails as surely as a lost one.
    std::wstring texts;
    for (const deck::Shape& shape : deck.slides[0].shapes)
        if (shape.type == deck::kTextBox) texts += shape.text.Text();
    EXPECT_EQ(texts, L"Fractions and decimals");

    if (!wbtesting::HasTool("soffice") || !wbtesting::HasTool("pdftotext")) GTEST_SKIP() << "LibreOffice or poppler-utils missing";
    ASSERT_TRUE(ConvertedByLibreOffice(target, dir.path()));
    // The dash makes pdftotext write to its standard output, which ToolOutput returns.
    EXPECT_NE(wbtesting::ToolOutput("pdftotext '" + (dir.path() / "again.pdf").string() + "' -").find("Fractions and decimals"), std::string::npos);
}

namespace {

// A stretch of one look within a paragraph; indents in hundredths of a point, as the presentation
// stores them, sizes in steps of a given share of a point.
struct Look {
    // Sizes are whole steps and not floats, so the defaulted comparison is exact and tiny
    // differences from unit conversion do not count.
    std::wstring text;
    long size = 0;
    bool bold = false, italic = false, underline = false;
    uint32_t argb = 0;
    bool operator==(const Look&) const = default;
};

struct ParagraphLook {
    int level = 0;
    long marginLeft = 0, indent = 0;
    std::vector<Look> runs;
    bool operator==(const ParagraphLook&) const = default;
};

// Rounds to the nearest whole number: 20.72 points may be held as 20.719999 in a float and still
// gives 2072, where cutting off would give 2071.
long Hundredths(float points) {
    return std::lround(points * 100);
}

// Lets googletest print a readable paragraph when a comparison fails. It finds this operator
// because it stands in the same namespace as the type. Colours are written in hexadecimal, and the
// stream is set back to decimal for the numbers that follow.
std::ostream& operator<<(std::ostream& out, const ParagraphLook& p) {
    out << "level " << p.level << " margin " << p.marginLeft << " indent " << p.indent << ":";
    for (const Look& l : p.runs)
        out << " [" << os::ToUtf8(l.text) << " " << l.size << (l.bold ? " b" : "") << (l.italic ? " i" : "")
            << (l.underline ? " u" : "") << " " << std::hex << l.argb << std::dec << "]";
    return out;
}

// Every text paragraph of a slide: its level, indents and its runs, neighbours of one look joined
// (writers split and join runs as they like). Sizes are counted in `sizeStep` points.
std::vector<ParagraphLook> Paragraphs(const deck::Slide& slide, float sizeStep = 0.01f) {
    std::vector<ParagraphLook> out;
    for (const deck::Shape& shape : slide.shapes)
        for (const deck::Paragraph& p : shape.text.paragraphs) {
            // Paragraphs without runs are left out, so a blank line that one writer keeps and
            // another drops makes no difference.
            if (p.runs.empty()) continue;
            ParagraphLook look{p.level, Hundredths(p.marginLeft), Hundredths(p.indent), {}};
            for (const deck::Run& r : p.runs) {
                // The step decides how finely sizes are compared: 20.72 points is 2072 at the
                // default step of 0.01, and 207 at a step of 0.1, the same as 20.7.
                const Look run{r.text, std::lround(r.size / sizeStep), r.bold, r.italic, r.underline, r.argb};
                Look* last = look.runs.empty() ? nullptr : &look.runs.back();
                // Both sides are built with an empty text so that just the look is compared. Two
                // bold runs "Frac" and "tions" of one size and colour become the single run
                // "Fractions".
                if (last && Look{L"", last->size, last->bold, last->italic, last->underline, last->argb} ==
                                Look{L"", run.size, run.bold, run.italic, run.underline, run.argb})
                    last->text += run.text;
                else
                    look.runs.push_back(run);
            }
            out.push_back(std::move(look));
        }
    return out;
}

}  // namespace

// LibreOffice's deck (texts with a space run, styled paragraphs, underline, a list, a shrunk text)
// opened, a stroke drawn on its first page, exported (also after a save as a document and a reopen),
// and the presentation opened by LibreOffice and written again: texts, paragraph levels and indents
// and every run's look are the source's, and the stroke keeps its last point.
TEST_F(PresentationExport, ADeckFromLibreOfficeComesBackWithItsTextsLevelsAndStyles) {
    if (!wbtesting::HasTool("soffice")) GTEST_SKIP() << "LibreOffice is not installed";
    const fs::path profile = dir.path() / "office-profile";
    // Converts a file to PPTX in `folder` and returns the path where the result should be, without
    // checking that it is there; callers ask for that themselves. For text.fodp this is text.pptx.
    auto convert = [&](const fs::path& from, const fs::path& folder) {
        fs::create_directories(folder);
        wbtesting::ToolOutput("soffice -env:UserInstallation=file://" + profile.string() + " --headless --convert-to pptx --outdir '" +
                              folder.string() + "' '" + from.string() + "'");
        fs::path made = folder / from.filename();
        made.replace_extension("pptx");
        return made;
    };
    const fs::path source = convert(fs::path(DECK_FIXTURES) / "text.fodp", dir.path() / "office");
    ASSERT_TRUE(fs::exists(source));
    // The reference is LibreOffice's own PPTX as read by the deck reader, so both sides of each
    // comparison have gone through the same reader.
    const deck::Deck original = Read(source);
    ASSERT_EQ(original.slides.size(), 2u);

    ASSERT_EQ(dm->LoadFile(source.wstring().c_str()), 1);
    IDrawPage* first = dm->SelectPage(0, true);
    ASSERT_NE(first, nullptr);
    Show(first);
    first->GetSize(&pageSize);
    const std::vector<POINT> stroke{{100, 600}, {200, 640}, {300, 600}, {400, 660}, {500, 610}};
    Drawn(first, L"pen", L"normalpen", config, stroke);
    const fs::path target = dir.path() / "again.pptx";
    ASSERT_EQ(Export(target), 1);
    const deck::Deck exported = Read(target);
    ASSERT_EQ(exported.slides.size(), 2u);
    for (size_t s = 0; s < 2; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(Paragraphs(exported.slides[s]), Paragraphs(original.slides[s]));
    }
    const float scale = Scale(exported);
    bool found = false;
    for (const deck::Shape& shape : exported.slides[0].shapes)
        if (shape.type == deck::kFreeform && !shape.custom.empty() && !shape.custom[0].filled) {
            // The imported slide is taken to hold no unfilled freeform of its own, so this one is
            // the stroke drawn above. Its five points must come back as five nodes, with the end
            // at (500, 610) in page pixels.
            const std::vector<deck::PointPt> nodes = deck::FreeformNodes(shape);
            ASSERT_EQ(nodes.size(), stroke.size());
            EXPECT_NEAR(nodes.back().x, 500 * scale, 1) << "the stroke's last point";
            EXPECT_NEAR(nodes.back().y, 610 * scale, 1);
            found = true;
        }
    EXPECT_TRUE(found) << "the stroke";

    // Saved as a document and opened again, the pages' texts keep what they held.
    const fs::path wbd = dir.path() / "lesson.wbd";
    ASSERT_EQ(dm->SaveFile(wbd.wstring().c_str(), SAVE_KIND_DOC, nullptr, nullptr), 1);
    ASSERT_NE(dm->NewDocument(), nullptr);
    const deck::Deck reopened = OpenAndExport(wbd, "reopened.pptx");
    ASSERT_EQ(reopened.slides.size(), 2u);
    for (size_t s = 0; s < 2; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(Paragraphs(reopened.slides[s]), Paragraphs(original.slides[s]));
    }

    // Goes into a folder of its own because the result has the same name as its source,
    // again.pptx, and would otherwise overwrite it.
    const fs::path rewritten = convert(target, dir.path() / "rewritten");
    ASSERT_TRUE(fs::exists(rewritten)) << "LibreOffice opens the exported presentation";
    const deck::Deck again = Read(rewritten);
    ASSERT_EQ(again.slides.size(), 2u);
    for (size_t s = 0; s < 2; ++s) {
        SCOPED_TRACE(s);
        // LibreOffice keeps sizes in tenths of a point (a shrunk 20.72 comes back as 20.7).
        EXPECT_EQ(Paragraphs(again.slides[s], 0.1f), Paragraphs(original.slides[s], 0.1f));
    }
}

TEST_F(PresentationExport, FailuresKeepWhatIsThereAndLeaveNothingBeside) {
    ASSERT_NE(dm->NewDocument(), nullptr);
    int boxes = 0;
    // Stands in for the user: each message box is counted and answered with OK, so none waits for
    // a click. The lambda refers to the local counter and is therefore taken out again at the end
    // of the test.
    osui::SetModalAnswerer([&](osui::ModalRequest&) -> std::optional<intptr_t> {
        ++boxes;
        return IDOK;
    });
    const fs::path old = dir.path() / "old.ppt";
    std::ofstream(old) << "the user's own file";
    EXPECT_EQ(Export(old), 0);
    EXPECT_EQ(ReadAll(old), "the user's own file");
    EXPECT_EQ(boxes, 1) << "the older format cannot be written";
    // The folder of the target does not exist. The export reports this with a second box and must
    // not make the folder itself.
    EXPECT_EQ(Export(dir.path() / "missing" / "lesson.pptx"), 0);
    EXPECT_EQ(boxes, 2);
    EXPECT_FALSE(fs::exists(dir.path() / "missing"));
    // A target the finished presentation cannot replace (a folder of that name) fails the save.
    const fs::path folder = dir.path() / "folder.pptx";
    fs::create_directory(folder);
    EXPECT_EQ(Export(folder), 0);
    EXPECT_TRUE(fs::is_directory(folder));
    // Still 2: this failure is told through the return value, without a box.
    EXPECT_EQ(boxes, 2);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir.path())) left.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before comparing. The exact
    // list also shows that no half-written or temporary file stays beside the targets.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"folder.pptx", "old.ppt"}));
    osui::SetModalAnswerer({});
}
