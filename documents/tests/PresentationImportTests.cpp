// Presentations opened through the data manager: exportline reads them, and every slide becomes a page
// with its background picture and one page object per shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "decktest/PptxBuilder.h"
#include "support/EngineFixture.h"
#include "groundwork/Kernel.h"
#include "groundwork/PathUtil.h"
#include "interfaces/Docvault.h"
#include "interfaces/KernelCenter.h"
#include "interfaces/PageObjects.h"
#include "oscore/Text.h"
#include "osui/Dialogs.h"
#include "osui/GfxImage.h"
#include "osui/Screens.h"
#include "wbtesting/TempDir.h"

using namespace decktest;

namespace {

// Each test starts with an empty document open, writes a presentation built in memory to `dir` and
// loads it through the data manager. What arrived is then checked in two ways: as live objects of
// a shown page, and as the text of the page files in the work folder.
class PresentationImport : public doctest_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_NE(dm->NewDocument(), nullptr);
    }
    std::wstring Write(const PptxBuilder& b, const char* name = "lesson.pptx") {
        EXPECT_TRUE(b.Write((dir.path() / name).string()));
        return (dir.path() / name).wstring();
    }
    // The objects of a page as the board engine reads them back: type per object id.
    std::map<int32_t, std::wstring> Objects(int32_t index) {
        // Selects the page and binds it to the engine before asking for its objects, so a call
        // also has the effect of showing the page. Objects sharing an id would fall together in
        // the map, and the tests' size checks would then notice.
        IDrawPage* page = dm->SelectPage(index, true);
        EXPECT_NE(page, nullptr);
        std::map<int32_t, std::wstring> out;
        if (!page) return out;
        SIZE size{0, 0};
        page->GetSize(&size);
        const RECT view{0, 0, size.cx, size.cy};
        engine->SetCurPage(page, &view, nullptr, nullptr);
        GraphicObjectList objects;
        page->GetForegroundObjects(&objects);
        for (IGraphicObject* o : objects) {
            std::wstring type;
            o->GetType(type);
            out[o->GetID()] = type;
        }
        return out;
    }
    // Reads the page file from the work folder, by page id counted from 0: page0.svg is the first.
    // A file that cannot be opened gives an empty string, so the searches in it find nothing.
    std::string PageFile(int32_t pageId) {
        std::wstring folder;
        dm->GetWorkFolder(folder);
        std::ifstream in(std::filesystem::path(folder) / ("page" + std::to_string(pageId) + ".svg"));
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    wbtesting::TempDir dir;
};

PptxBuilder Lesson() {
    PptxBuilder b;
    b.AddSlide({Placeholder(2, "title", Para("Fractions")) + Rect(3, 100, 200, 200, 100) +
                Rect(4, 400, 200, 100, 100, "ellipse", "FF0000", "")});
    // The shape refers to its picture by rId7, and the slide's relation turns that into a path
    // relative to the slide's folder. The part added below has to be at the place this path leads
    // to.
    b.AddSlide({TextBox(2, 50, 50, 300, 60, Para("hello world"), "FFFF00") + Picture(3, "rId7", 300, 300, 100, 80),
                "", ImageRel("rId7", "../media/image1.png")});
    b.AddSlide({});
    b.Part("ppt/media/image1.png", Png(16, 16, 0xFF00FF00));
    return b;
}

}  // namespace

TEST_F(PresentationImport, SlidesBecomePagesWithTheirObjects) {
    ASSERT_EQ(dm->LoadFile(Write(Lesson()).c_str()), 1);
    ASSERT_EQ(dm->GetPageCount(), 3);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    for (int32_t i = 0; i < 3; ++i) {
        IDrawPage* page = dm->GetPage(i);
        ASSERT_NE(page, nullptr);
        SIZE size{};
        page->GetSize(&size);
        EXPECT_EQ(size.cy, height);
        // The slide of 720 x 540 points is scaled to the height of the screen, and the width is
        // cut to whole pixels: a screen 800 high gives 720 * 800 / 540 = 1066.67, so 1066.
        EXPECT_EQ(size.cx, LONG(720 * (float(height) / 540)));
        std::wstring title;
        page->GetTitle(title);
        EXPECT_EQ(title, L"Page " + std::to_wstring(i));
    }
    const auto first = Objects(0);
    // Ids count from 0 in the order of the shapes on the slide, which is why they can be named one
    // by one here.
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first.at(0), L"textimage");
    EXPECT_EQ(first.at(1), L"rectangle");
    EXPECT_EQ(first.at(2), L"ellipse");
    const auto second = Objects(1);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second.at(0), L"textimage");
    EXPECT_EQ(second.at(1), L"image");
    EXPECT_TRUE(Objects(2).empty());
}

TEST_F(PresentationImport, PageFilesCarryFormatBackgroundAndMaxGid) {
    ASSERT_EQ(dm->LoadFile(Write(Lesson()).c_str()), 1);
    const std::string page0 = PageFile(0);
    EXPECT_NE(page0.find("format=\"ppt\""), std::string::npos);
    // One more than the highest id in use: the three objects have the ids 0 to 2.
    EXPECT_NE(page0.find("max-gid=\"3\""), std::string::npos);
    // The picture's number counts from 1 while the page file's counts from 0, and the link is
    // written with a backslash.
    EXPECT_NE(page0.find("xlink:href=\"images\\Pages1.png\""), std::string::npos) << page0;
    EXPECT_NE(page0.find("class=\"rectangle\""), std::string::npos);
    EXPECT_NE(page0.find("stroke=\"#000000\""), std::string::npos);
    // Cuts out the attributes of an element from its class up to the closing bracket; whatever
    // stands before the class is not seen. An unknown class gives an empty text, in which a search
    // for an unwanted attribute would succeed in finding nothing, so the class itself is checked
    // first.
    auto element = [&](const char* cls) {
        const size_t at = page0.find(std::string("class=\"") + cls + "\"");
        return at == std::string::npos ? std::string() : page0.substr(at, page0.find('>', at) - at);
    };
    // The leading space matters: without it the search would also match the end of a name such as
    // fill-opacity.
    EXPECT_EQ(element("rectangle").find(" opacity="), std::string::npos) << "an opaque outline has no opacity\n" << page0;
    // The red oval has no outline: the page is told its outline is clear, else it would draw black.
    EXPECT_NE(element("ellipse").find(" opacity=\"0.00\""), std::string::npos) << page0;
    // The yellow text box has no outline: its frame rectangle carries the fill and no stroke.
    const std::string page1 = PageFile(1);
    const size_t frame = page1.find("<rect width=\"100%\"");
    ASSERT_NE(frame, std::string::npos) << page1;
    const std::string rect = page1.substr(frame, page1.find('>', frame) - frame);
    EXPECT_NE(rect.find("fill=\"#ffff00\""), std::string::npos) << rect;
    // The bare word also catches stroke-width and its like, so the frame may have no stroke
    // attribute of whatever kind.
    EXPECT_EQ(rect.find("stroke"), std::string::npos) << rect;
    std::wstring folder;
    dm->GetWorkFolder(folder);
    // The folder's name may be written either way, which makes a difference on file systems that
    // tell capitals apart.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder) / "Images" / "Pages1.png") ||
                std::filesystem::exists(std::filesystem::path(folder) / "images" / "Pages1.png"));
}

TEST_F(PresentationImport, FreeformsStayEditableFromOption12) {
    PptxBuilder b;
    // Both shapes have the same three points and differ in whether the outline is closed: the
    // closed one becomes a hexagon object, the open one a pen stroke.
    b.AddSlide({Freeform(2, 10, 10, 100, 100, {{0, 0}, {1000, 0}, {500, 1000}}, true) +
                Freeform(3, 200, 10, 100, 100, {{0, 0}, {1000, 0}, {500, 1000}}, false)});
    ASSERT_EQ(dm->LoadFile(Write(b).c_str()), 1);
    const std::string page = PageFile(0);
    EXPECT_NE(page.find("class=\"hexagon\""), std::string::npos) << page;
    EXPECT_NE(page.find("class=\"normalpen\""), std::string::npos);
    const auto objects = Objects(0);
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects.at(0), L"hexagon");
    EXPECT_EQ(objects.at(1), L"normalpen");
}

TEST_F(PresentationImport, ImportedTextsSurviveASave) {
    ASSERT_EQ(dm->LoadFile(Write(Lesson()).c_str()), 1);
    // Called for its effect: the first page is shown, and so has live objects, when the document
    // is saved. The other two pages are saved without having been shown.
    Objects(0);
    const std::wstring saved = (dir.path() / "lesson.wbd").wstring();
    ASSERT_EQ(dm->SaveFile(saved.c_str(), SAVE_KIND_DOC, nullptr, nullptr), 1);
    ASSERT_NE(dm->NewDocument(), nullptr);
    ASSERT_EQ(dm->LoadFile(saved.c_str()), 1);
    ASSERT_EQ(dm->GetPageCount(), 3);
    const auto first = Objects(0);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first.at(0), L"textimage");
}

// How many pixels of a picture file have the colour (0xRRGGBB); 0 for a file that is no picture.
int PixelsOfColour(const std::filesystem::path& file, uint32_t rgb) {
    osui::gfx::Bitmap picture(file.wstring().c_str());
    // Lets the caller hand in any file of the work folder, page files included, without sorting
    // out the pictures first.
    if (picture.GetLastStatus() != osui::gfx::Ok) return 0;
    int count = 0;
    for (int y = 0; y < int(picture.GetHeight()); ++y)
        for (int x = 0; x < int(picture.GetWidth()); ++x) {
            osui::gfx::Color colour;
            picture.GetPixel(x, y, &colour);
            // The alpha byte is masked off, and the comparison adds 1 or 0 to the count.
            count += (colour.Argb & 0xFFFFFFu) == rgb;
        }
    return count;
}

TEST_F(PresentationImport, BadFilesLeaveTheOpenDocument) {
    ASSERT_EQ(dm->LoadFile(Write(Lesson(), "good.pptx").c_str()), 1);
    ASSERT_EQ(dm->GetPageCount(), 3);
    std::wstring folderBefore;
    dm->GetWorkFolder(folderBefore);
    const std::vector<uint8_t> good = Lesson().Bytes();
    PptxBuilder external;
    // The relation is marked external and points to a picture outside the presentation. That
    // picture is one plain colour, 0x123456, so a single pixel of it inside the document would
    // give it away.
    external.AddSlide({Picture(2, "rId9", 0, 0, 100, 100), "", ImageRel("rId9", (dir.path() / "secret.png").string(), true)});
    std::ofstream((dir.path() / "secret.png").string()) << Png(4, 4, 0xFF123456);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int32_t pages;  // after the load, 0: the load fails
    };
    // The file ending decides how a file is opened, so a good presentation named .pdf or .doc has
    // to fail. The cut file keeps its first third and loses the zip directory, which stands at the
    // end. The linked one must come last: it loads and replaces the document whose three pages the
    // failing cases check for.
    const Case cases[] = {
        {"noslides.pptx", PptxBuilder().Bytes(), 0},
        {"cut.pptx", std::vector<uint8_t>(good.begin(), good.begin() + long(good.size() / 3)), 0},
        {"document.pptx", Zip({{"manifest.xml", "<manifest/>"}}), 0},
        {"old.ppt", {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1, 0, 0}, 0},
        {"lesson.pdf", good, 0},
        {"lesson.doc", good, 0},
        {"linked.pptx", external.Bytes(), 1},
    };
    int boxes = 0;
    osui::SetModalAnswerer([&](osui::ModalRequest&) -> std::optional<intptr_t> {
        ++boxes;
        return IDOK;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = dir.path() / c.name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(c.bytes.data()), std::streamsize(c.bytes.size()));
        if (c.pages == 0) {
            EXPECT_EQ(dm->LoadFile(path.wstring().c_str()), 0);
            EXPECT_EQ(dm->GetPageCount(), 3);
            std::wstring folder;
            dm->GetWorkFolder(folder);
            // An unchanged work folder shows that the failed load did not swap the document for
            // another one with as many pages.
            EXPECT_EQ(folder, folderBefore);
        } else {
            ASSERT_EQ(dm->LoadFile(path.wstring().c_str()), 1);
            EXPECT_EQ(dm->GetPageCount(), c.pages);
            // The linked picture is not fetched: nothing of the outside file enters the document.
            std::wstring folder;
            dm->GetWorkFolder(folder);
            // Every picture the document holds is read: none shows the outside picture's colour, however
            // it was encoded again.
            for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
                if (!entry.is_regular_file()) continue;
                EXPECT_EQ(PixelsOfColour(entry.path(), 0x123456u), 0) << entry.path();
            }
        }
    }
    osui::SetModalAnswerer({});
    EXPECT_EQ(boxes, 1) << "the box of the binary format only";
}

namespace {

// Keeps the two values of each notice in the order of arrival, without interpreting them.
struct ProgressLog : IEventListener {
    intptr_t OnEventNotify(uintptr_t w, intptr_t l) override {
        notices.emplace_back(w, l);
        return 0;
    }
    std::vector<std::pair<uintptr_t, intptr_t>> notices;
};

}  // namespace

TEST_F(PresentationImport, ProgressIsToldInOrder) {
    ProgressLog log;
    Util::Event::ListenEvent(EVENT_PROGRESS, &log);
    const bool loaded = dm->LoadFile(Write(Lesson()).c_str()) == 1;
    // Taken off before the result is asserted, since a failed ASSERT leaves the test at once and
    // the event would keep a pointer to a listener that is gone.
    Util::Event::UnlistenEvent(EVENT_PROGRESS, &log);
    ASSERT_TRUE(loaded);
    // Loading the library, opening the deck, its task, then one step per page file made.
    const std::vector<std::pair<uintptr_t, intptr_t>> import{{2, 1}, {2, 1}, {2, 10}, {3, 56001 + 2 * 3}, {2, 0},
                                                              {2, 0}, {2, 0}, {2, 0}};
    // Looks for the steps as one unbroken run. Other notices may come before or after it, but none
    // in between.
    const auto at = std::search(log.notices.begin(), log.notices.end(), import.begin(), import.end());
    EXPECT_NE(at, log.notices.end());
}

TEST_F(PresentationImport, FreeformsOfAnyNodeCountLoadAndDraw) {
    std::string shapes;
    // Outlines of one, two and three points, each added once closed and once open. The one-point
    // outline encloses nothing and has no line to follow, and the two-point one has no area.
    const std::vector<std::vector<std::pair<int, int>>> outlines = {
        {{0, 0}}, {{0, 0}, {1000, 1000}}, {{0, 0}, {1000, 0}, {500, 1000}}};
    int id = 2;
    for (const auto& points : outlines) {
        shapes += Freeform(id, 10.0 * id, 10, 50, 50, points, true);
        shapes += Freeform(id + 1, 10.0 * id, 100, 50, 50, points, false);
        id += 2;
    }
    std::vector<std::pair<int, int>> many;
    // The remainders keep each of the 400 points within 0 to 999, inside the outline's grid of
    // 1000: point 30 is (1110, 2730) and becomes (110, 730). The outline crosses itself many
    // times.
    for (int i = 0; i < 400; ++i) many.emplace_back((i * 37) % 1000, (i * 91) % 1000);
    shapes += Freeform(id++, 300, 300, 200, 200, many, true);
    PptxBuilder b;
    b.AddSlide({shapes});
    ASSERT_EQ(dm->LoadFile(Write(b).c_str()), 1);
    const auto objects = Objects(0);
    // Seven shapes go in. The lower bound lets the import drop up to two of them, while loading
    // must still succeed.
    EXPECT_GE(objects.size(), 5u);
    IDrawPage* page = dm->GetPage(0);
    ASSERT_NE(page, nullptr);
    // Unbinding first makes the call below a real change of page, since Objects has already left
    // this one bound.
    engine->SetCurPage(nullptr, nullptr, nullptr, nullptr);
    SIZE size{};
    page->GetSize(&size);
    const RECT view{0, 0, size.cx, size.cy};
    engine->SetCurPage(page, &view, nullptr, nullptr);  // bound and painted again
}
