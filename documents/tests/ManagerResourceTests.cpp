// The resource folders: kinds, names of copies, reuse, large films, boards.
#include <gtest/gtest.h>

#include "ManagerFixture.h"
#include "oscore/Text.h"

using namespace dvtest;
namespace fs = std::filesystem;

namespace {

// The manager takes wide strings; the conversion relies on the path's narrow form being UTF-8.
std::wstring W(const fs::path& path) {
    return os::FromUtf8(path.string());
}

}  // namespace

// Every test starts with an open document, because the resource folders belong to its working
// folder. The tests borrow res from the manager and do not release it.
class Resources : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        ASSERT_NE(dm->NewDocument(), nullptr);
        ASSERT_EQ(dm->GetResFilesMgr(&res), 0);
        std::wstring folder;
        dm->GetWorkFolder(folder);
        work = WidePath(folder);
    }
    // Each call writes into a folder of its own, src/0, src/1 and so on, so one test can have
    // several sources with the same file name and different content.
    fs::path Source(const std::string& name, const std::string& content) {
        const fs::path path = outside / "src" / std::to_string(counter++) / name;
        WriteText(path, content);
        return path;
    }
    IResFileMgr* res = nullptr;
    fs::path work;
    int counter = 0;
};

TEST_F(Resources, KindsComeFromTheExtension) {
    struct Case {
        const char* name;
        int32_t kind;
        const char* folder;  // where the copy lands, or null
    };
    // The extension is matched without regard to case, while the copy keeps the spelling of its
    // source. The last two cases give a kind of 99 or 0, make no copy and leave the target empty.
    const Case cases[] = {
        {"Photo.PNG", 1, "Images"},       {"a.bmp", 1, "Images"},      {"Song.MP3", 5, "avmedia"},
        {"clip.mkv", 4, "avmedia"},       {"film.swf", 6, "Flash"},    {"region.fil", 7, "DrawObjects"},
        {"notes.docx", 8, "Attachments"}, {"lesson.wbr", 99, nullptr}, {"ends.", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring target;
        // Passing 0 as the kind leaves the choice to the extension; the call with 3 further down
        // names the kind itself, and the copy lands in Sounds.
        EXPECT_EQ(res->AddResource(W(Source(c.name, "x")).c_str(), target, 0, 0), c.kind);
        if (c.folder) {
            EXPECT_EQ(WidePath(target), work / c.folder / c.name);
            EXPECT_TRUE(fs::is_regular_file(work / c.folder / c.name));
        } else {
            EXPECT_TRUE(target.empty());
        }
    }
    // On a file system that tells letter cases apart, a second folder in lower case could appear
    // beside Images.
    EXPECT_FALSE(fs::exists(work / "images")) << "the pictures folder is the document's own";
    std::wstring target;
    EXPECT_EQ(res->AddResource(W(Source("chime.wav", "x")).c_str(), target, 3, 0), 3);
    EXPECT_EQ(WidePath(target), work / "Sounds" / "chime.wav");
}

TEST_F(Resources, CopiesOfTheSameNameAreNumbered) {
    std::wstring target;
    const char* expected[] = {"Photo.PNG", "Photo1.PNG", "Photo2.PNG"};
    for (int i = 0; i < 3; ++i) {
        // The three sources hold one, two and three letters, and reuse is off. The number goes
        // between stem and extension and starts at 1 with the second copy.
        EXPECT_EQ(res->AddImage(W(Source("Photo.PNG", std::string(i + 1, 'p'))).c_str(), target, 0), 1);
        EXPECT_EQ(WidePath(target), work / "Images" / expected[i]);
    }
    EXPECT_EQ(res->AddImage(W(outside / "noextension").c_str(), target, 0), 0);
}

// A name taken in another letter case is taken, whether the copy was made here or by another hand
// after the folder's names were last read.
TEST_F(Resources, ANameTakenInAnotherCaseIsNumbered) {
    std::wstring target;
    ASSERT_EQ(res->AddImage(W(Source("chart.png", "first")).c_str(), target, 0), 1);
    // The comparison ignores case, but the newcomer keeps its own spelling: CHART.png becomes
    // CHART1.png beside chart.png.
    EXPECT_EQ(res->AddImage(W(Source("CHART.png", "second")).c_str(), target, 0), 1);
    EXPECT_EQ(WidePath(target), work / "Images" / "CHART1.png");
    // Written straight to disk, past the manager, so a list of names it remembers from the earlier
    // copies would not contain this one.
    WriteText(work / "Images" / "Board.PNG", "put there by another program");
    EXPECT_EQ(res->AddImage(W(Source("board.png", "third")).c_str(), target, 0), 1);
    EXPECT_EQ(WidePath(target), work / "Images" / "board1.png");
    EXPECT_EQ(ReadText(work / "Images" / "Board.PNG"), "put there by another program");
}

TEST_F(Resources, ReuseKeepsOneCopyOfAnIdenticalFile) {
    const fs::path source = Source("same.png", "content");
    std::wstring first, second, third;
    EXPECT_EQ(res->AddImage(W(source).c_str(), first, 1), 1);
    // With reuse on, 0 means that no new copy was made, not that the call failed: the target still
    // names the existing copy.
    EXPECT_EQ(res->AddImage(W(source).c_str(), second, 1), 0);
    EXPECT_EQ(second, first);
    // The same name with content of another length is a different file, so it is copied under the
    // next free number.
    EXPECT_EQ(res->AddImage(W(Source("same.png", "longer content")).c_str(), third, 1), 1);
    EXPECT_EQ(WidePath(third), work / "Images" / "same1.png");
}

TEST_F(Resources, LargeFilmsStayWhereTheyAre) {
    const fs::path film = outside / "big.mp4";
    WriteText(film, "");
    fs::resize_file(film, 600ull << 20);  // sparse
    std::wstring target;
    // The result is 1 although nothing is copied; the target is the film's own path, so the
    // document refers to a file outside its folder.
    EXPECT_EQ(res->AddMedia(W(film).c_str(), target, 0), 1);
    EXPECT_EQ(target, W(film));
    EXPECT_FALSE(fs::exists(work / "avmedia" / "big.mp4"));
}

TEST_F(Resources, BoardsTravelWithTheirPreview) {
    const fs::path board = Source("board.zqm", "board");
    // The preview has to lie beside the board under the same stem. Folder 0 is right because the
    // board came from this test's first call of Source.
    WriteText(outside / "src" / "0" / "board.bmp", "preview");
    std::wstring target;
    EXPECT_EQ(res->AddBoard(W(board).c_str(), target, 0), 1);
    EXPECT_EQ(ReadText(work / "sketchdock" / "board.bmp"), "preview");
    // The result is 0 for want of a preview, yet the board itself is copied, as the next check
    // shows.
    EXPECT_EQ(res->AddBoard(W(Source("lone.zqm", "board")).c_str(), target, 0), 0) << "no preview";
    EXPECT_TRUE(fs::is_regular_file(work / "sketchdock" / "lone.zqm"));
}

TEST_F(Resources, RelativePicturesAreTakenFromTheDocumentFolderOnly) {
    WriteText(work / "Images" / "inner.png", "inside");
    std::wstring target;
    // A relative path is resolved against the document's working folder, and backslashes are
    // accepted as separators.
    EXPECT_EQ(res->AddImage(L"Images\\inner.png", target, 0), 1);
    EXPECT_EQ(ReadText(WidePath(target)), "inside");
    WriteText(outside / "outer.png", "outside");
    EXPECT_EQ(res->AddImage(L"..\\..\\..\\outer.png", target, 0), 0);
}
