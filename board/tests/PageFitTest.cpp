// With the real services: a page without extent keeps the zoom of the page shown before it, and a
// manifest that names a missing or unreadable page opens, shows and closes without leaking.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "groundwork/Kernel.h"
#include "groundwork/Property.h"
#include "groundwork/Zip.h"
#include "hubcore/Hubcore.h"
#include "interfaces/Docvault.h"
#include "oscore/Library.h"
#include "wbtesting/TempDir.h"
#include "wbtesting_ui/UiTest.h"

namespace {

// The engine keeps the drawing settings it is given: these live as long as the process.
tagDrawConfig* DrawSettings() {
    static tagDrawConfig config = [] {
        tagDrawConfig c{};
        c.pen = tagPenStyle{3.0f, 0xFF000000, 2, 2, 0};
        c.drawType = L"pen";
        c.drawSubType = L"normalpen";
        return c;
    }();
    return &config;
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string PageFile(const std::string& size, const std::string& objects) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg version=\"2000\" " + size +
           "><title/><g class=\"foreground\">" + objects + "</g></svg>";
}

// A document of four pages: a half-sized one (zoom 2 in a 1366 x 768 view), one of no extent holding a
// picture, one the manifest names but the container lacks, and one whose file does not read.
std::wstring MakeDocument(const std::filesystem::path& temp) {
    const std::filesystem::path folder = temp / "doc";
    std::filesystem::create_directories(folder);
    WriteText(folder / "manifest.xml",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><manifest identifier=\"wbd\" version=\"2000\" ftype=\"doc\">"
              "<resource identifier=\"pages\"><file href=\"page0.svg\"/><file href=\"page1.svg\"/>"
              "<file href=\"page2.svg\"/><file href=\"page3.svg\"/></resource><resource identifier=\"OffstagePages\"/></manifest>");
    WriteText(folder / "page0.svg", PageFile("width=\"683\" height=\"384\"", ""));
    WriteText(folder / "page1.svg",
              PageFile("width=\"0\" height=\"0\"", "<image class=\"image\" gid=\"0\" bound=\"10,10 20,20\"/>"));
    WriteText(folder / "page3.svg", "<svg version=\"2000\"><title>");
    const std::wstring file = (temp / "pages.wbd").wstring();
    EXPECT_EQ(KxZipCompress(folder.wstring().c_str(), file.c_str(), true), 1);
    return file;
}

class PageFit : public ::testing::Test {
protected:
    void SetUp() override {
        os::SetLibraryFolderForTests("");
        Util::Property::SetBgColor(Util::Property::Color{0xFFFFFFFF});
        ASSERT_EQ(Util::Kernel::InitPlatform(), 1);
        documents = Util::Kernel::ServiceAs<IDocvault>(SERVICE_DATA_MGR);
        engine = Util::Kernel::ServiceAs<IKernelCenter>(SERVICE_KERNEL_CENTER);
        ASSERT_NE(documents, nullptr);
        ASSERT_NE(engine, nullptr);
        engine->SetDrawProperty(DrawSettings());
        ASSERT_EQ(documents->LoadFile(MakeDocument(temp.path()).c_str()), 1);
        ASSERT_EQ(documents->GetPageCount(), 4);
    }
    void TearDown() override {
        documents->NewDocument();  // closes the opened document and its pages
        Util::Kernel::ExitPlatform();
    }

    const RECT view{0, 0, 1366, 768};
    wbtesting::TempDir temp;
    IDocvault* documents = nullptr;
    IKernelCenter* engine = nullptr;
};

TEST_F(PageFit, APageWithoutExtentKeepsTheLastZoom) {
    engine->SetCurPage(documents->GetPage(0), &view, nullptr, nullptr);
    SIZE size{};
    documents->GetPage(0)->GetSize(&size);
    EXPECT_EQ(size.cx, 1366);
    EXPECT_EQ(size.cy, 768);

    IDrawPage* empty = documents->GetPage(1);
    engine->SetCurPage(empty, &view, nullptr, nullptr);
    empty->GetSize(&size);
    EXPECT_EQ(size.cx, 0);
    EXPECT_EQ(size.cy, 0);
    IGraphicObject* picture = empty->FindObject(0);
    ASSERT_NE(picture, nullptr);
    RECT bound{};
    picture->GetBound(&bound, 0);
    EXPECT_EQ(bound.left, 20) << "zoomed by the 2 of the page before";
    EXPECT_EQ(bound.top, 20);
    EXPECT_EQ(bound.right, 60);
    EXPECT_EQ(bound.bottom, 60);
}

// Run with leak checking. A page whose file is missing reads as an empty page; one whose file does not
// read shows as a blank page in its place (its files are kept for the next save), with a background of
// its own; every background object made on the way is freed again.
TEST_F(PageFit, MissingAndUnreadablePagesOpenShowAndCloseWithoutLeaking) {
    IDrawPage* missing = documents->GetPage(2);
    IDrawPage* unreadable = documents->GetPage(3);
    ASSERT_NE(missing, nullptr);
    ASSERT_NE(unreadable, nullptr);
    engine->SetCurPage(missing, &view, nullptr, nullptr);
    EXPECT_NE(missing->GetPageBackground(), nullptr);
    EXPECT_EQ(missing->GetObjectCount(), 0);
    engine->SetCurPage(unreadable, &view, missing, nullptr);
    EXPECT_NE(unreadable->GetPageBackground(), nullptr);
    EXPECT_EQ(unreadable->GetObjectCount(), 0);
    engine->SetCurPage(documents->GetPage(0), &view, unreadable, missing);
    engine->SetCurPage(missing, &view, unreadable, nullptr);
}

// The seed corpora of the page and record fuzz targets, opened as one document: every page shown
// (read and zoomed to the view), its records undone and redone, its first object duplicated and the
// duplicate undone, the document saved and opened again.
// The window system is up, as under a host: shapes draw their labels with its fonts.
class HostileDocument : public wbtesting::UiTest {};

TEST_F(HostileDocument, CorpusPagesAndRecordsOpenShowUndoneAndSave) {
    namespace fs = std::filesystem;
    const fs::path source(WB_SOURCE_ROOT);
    std::vector<fs::path> pages, records;
    for (const auto& entry : fs::directory_iterator(source / "objects/fuzz/corpus/page")) pages.push_back(entry.path());
    for (const auto& entry : fs::directory_iterator(source / "commands/fuzz/corpus/record"))
        records.push_back(entry.path());
    ASSERT_FALSE(pages.empty());
    std::sort(pages.begin(), pages.end());
    std::sort(records.begin(), records.end());

    wbtesting::TempDir temp;
    const fs::path folder = temp.path() / "doc";
    fs::create_directories(folder);
    std::string manifest =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><manifest identifier=\"wbd\" version=\"2000\" ftype=\"doc\">"
        "<resource identifier=\"pages\">";
    for (size_t i = 0; i < pages.size(); ++i) {
        const std::string name = "page" + std::to_string(i);
        fs::copy_file(pages[i], folder / (name + ".svg"));
        if (i < records.size()) fs::copy_file(records[i], folder / (name + ".rec"));
        manifest += "<file href=\"" + name + ".svg\"/>";
    }
    WriteText(folder / "manifest.xml", manifest + "</resource><resource identifier=\"OffstagePages\"/></manifest>");
    const std::wstring file = (temp.path() / "hostile.wbd").wstring();
    ASSERT_EQ(KxZipCompress(folder.wstring().c_str(), file.c_str(), true), 1);

    os::SetLibraryFolderForTests("");
    ASSERT_EQ(Util::Kernel::InitPlatform(), 1);
    auto* documents = Util::Kernel::ServiceAs<IDocvault>(SERVICE_DATA_MGR);
    auto* engine = Util::Kernel::ServiceAs<IKernelCenter>(SERVICE_KERNEL_CENTER);
    ASSERT_TRUE(documents && engine);
    engine->SetDrawProperty(DrawSettings());
    const RECT view{0, 0, 1366, 768};
    const std::wstring saved = (temp.path() / "saved.wbd").wstring();
    for (const std::wstring& path : {file, saved}) {
        ASSERT_EQ(documents->LoadFile(path.c_str()), 1);
        ASSERT_EQ(documents->GetPageCount(), int32_t(pages.size()));
        for (int32_t i = 0; i < documents->GetPageCount(); ++i) {
            SCOPED_TRACE(i);
            IDrawPage* page = documents->GetPage(i);
            engine->SetCurPage(page, &view, nullptr, nullptr);
            while (engine->CanUndo()) engine->Undo();
            // Redos that fail stay redoable: a bounded number of tries.
            for (int tries = 0; tries < 64 && engine->CanRedo(); ++tries) engine->Redo();
            while (engine->CanUndo()) engine->Undo();
            // A copy the page refuses (its ids run out) records nothing: undo leaves the object it copied.
            GraphicObjectList all;
            page->GetForegroundObjects(&all);
            if (all.empty()) continue;
            const int32_t count = page->GetObjectCount();
            engine->Duplicate(all.front()->GetID());
            engine->Undo();
            EXPECT_EQ(page->GetObjectCount(), count);
        }
        if (path == file) {
            ASSERT_EQ(documents->SaveFile(saved.c_str(), SAVE_KIND_DOC, nullptr, nullptr), 1);
        }
    }
    documents->NewDocument();
    Util::Kernel::ExitPlatform();
}

}  // namespace
