// Saving a document into its container and opening it again; hostile and foreign containers; a save
// that fails half-way.
#include <gtest/gtest.h>

#include <signal.h>

#include <random>

#include "ManagerFixture.h"
#include "wbtesting/Processes.h"
#include "groundwork/PathUtil.h"
#include "groundwork/Xml.h"
#include "oscore/Text.h"

using namespace dvtest;
namespace fs = std::filesystem;

namespace {

// Puts whole containers through the document manager and checks the outcome on disk as well as in
// memory. Some tests build a document, save it and unpack the result to compare names, manifest
// and bytes; others write zip files by hand with chosen names and contents and open them. The
// fixture shares a standard document and the working folder's path, and the parameterised class
// runs one refusal test over several containers. SaveFile and LoadFile answer 1 for success and 0
// for refusal, and the tests that save create or load a document first.
std::wstring W(const fs::path& path) {
    return os::FromUtf8(path.string());
}

// Lists what is under a folder, with forward slashes and a slash after each folder name. Directory
// iteration has no fixed order, so the names are sorted; the order is by character code, which
// puts "Temp/" before "manifest.xml".
std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.push_back(fs::relative(entry.path(), folder).generic_string() +
                        (entry.is_directory() ? "/" : ""));
    std::sort(names.begin(), names.end());
    return names;
}

// The seed is fixed, so a run can be repeated, and each call starts the generator anew: two calls
// for the same length give equal bytes. That does not make a zip of both smaller, because a zip
// compresses its entries one by one.
std::string Random(size_t bytes) {
    std::mt19937 gen(7);
    std::string text(bytes, '\0');
    for (char& c : text) c = static_cast<char>(gen());
    return text;
}

}  // namespace

class Container : public ManagerTest {
protected:
    // Three main pages with strokes, one offstage page.
    void MakeDocument() {
        ASSERT_NE(dm->NewDocument(), nullptr);
        AsTest(dm->GetPage(0))->strokes = {L"M 0 0 L 10 10"};
        dm->InsertPage(1, 0xFF112233u);
        AsTest(dm->GetPage(1))->strokes = {L"M 1 1", L"M 2 2"};
        AsTest(dm->GetPage(1))->undo = 2;
        dm->GetPage(1)->SetModified(1);
        dm->InsertPage(2, 0);
        // The offstage page takes the next id, 3, after the main pages 0 to 2. GetPageCount leaves
        // it out, and GetPage finds it after the last main page.
        IDrawPage* offstage = dm->CreateOffstagePage();
        AsTest(offstage)->strokes = {L"offstage"};
        dm->SelectPage(3, true);  // writes the page before it
        dm->SelectPage(0, true);
    }
    // The path comes back with a separator at its end, which is why the tests compare it with a
    // path ending in an empty part.
    std::wstring WorkFolder() {
        std::wstring folder;
        dm->GetWorkFolder(folder);
        return folder;
    }
};

TEST_F(Container, SavedDocumentHoldsManifestPagesRecordsAndFolders) {
    MakeDocument();
    const fs::path file = outside / "lesson.wbd";
    ASSERT_EQ(dm->SaveFile(W(file).c_str(), SAVE_KIND_DOC, nullptr, nullptr), 1);
    EXPECT_EQ(dm->NeedsSaveAs(), 0);
    std::wstring path;
    dm->GetFilePath(path);
    EXPECT_EQ(path, W(file));
    // The folder is named after the file without its extension, so lesson.wbd is put together in
    // "lesson" inside the work area.
    EXPECT_FALSE(fs::exists(WorkArea() / "lesson")) << "the staging folder is removed";

    const fs::path unpacked = outside / "unpacked";
    ASSERT_TRUE(Unzip(file, unpacked));
    // The list is complete, so a stray file fails the test too. The resource folders are expected
    // although the test put nothing in them.
    EXPECT_EQ(Entries(unpacked),
              (std::vector<std::string>{"Attachments/", "Config.ini", "DrawObjects/", "Flash/", "Images/",
                                        "PreviewImage/", "Sounds/", "Temp/", "manifest.xml", "mediaboxMedia/", "page0.rec",
                                        "page0.svg", "page1.rec", "page1.svg", "page2.rec", "page2.svg",
                                        "page3.rec", "page3.svg", "sketchdock/"}));

    IXmlFile* xml = nullptr;
    Util::Common::CreateXmlObject(L"XmlFile", reinterpret_cast<void**>(&xml));
    ASSERT_TRUE(xml->Open(W(unpacked / "manifest.xml").c_str()));
    XmlNode root = xml->GetRoot();
    std::wstring text;
    std::vector<std::wstring> attributes;
    for (const wchar_t* name : {L"identifier", L"SoftwareVersions", L"version", L"ftype"}) {
        xml->GetAttributeString(root, name, text);
        attributes.push_back(text);
    }
    EXPECT_EQ(attributes, (std::vector<std::wstring>{L"wbd", QuorvelUtil::FS::GetQuorvelVersionNumber(),
                                                     L"2000", L"doc"}));
    // Collects the file names under one resource in manifest order, which is the page order. It
    // reuses text from the enclosing test as its buffer.
    auto hrefs = [&](const wchar_t* id) {
        std::vector<std::wstring> out;
        XmlNode resource = xml->FindChildByAttr(root, L"identifier", id);
        for (XmlNode n = xml->GetFirstChild(resource); n; n = xml->GetNextSibling(n)) {
            xml->GetAttributeString(n, L"href", text);
            out.push_back(text);
        }
        return out;
    };
    EXPECT_EQ(hrefs(L"pages"), (std::vector<std::wstring>{L"page0.svg", L"page1.svg", L"page2.svg"}));
    EXPECT_EQ(hrefs(L"OffstagePages"), (std::vector<std::wstring>{L"page3.svg"}));
    xml->Close(false);
    xml->Release();
    EXPECT_NE(ReadText(unpacked / "page1.svg").find("M 2 2"), std::string::npos);
    EXPECT_NE(ReadText(unpacked / "page1.rec").find("undo=\"2\""), std::string::npos);
}

TEST_F(Container, SavedDocumentOpensAsTheSamePages) {
    MakeDocument();
    const fs::path file = outside / "lesson.wbd";
    ASSERT_EQ(dm->SaveFile(W(file).c_str(), SAVE_KIND_DOC, nullptr, nullptr), 1);
    // Has to be read now: after the next two calls the manager names another folder.
    const std::wstring oldFolder = WorkFolder();
    dm->NewDocument();
    ASSERT_EQ(dm->LoadFile(W(file).c_str()), 1);
    EXPECT_FALSE(fs::exists(WidePath(oldFolder))) << "the previous working folder is gone";
    EXPECT_EQ(WidePath(WorkFolder()), WorkArea() / "lesson" / "");
    ASSERT_EQ(dm->GetPageCount(), 3);
    const std::vector<std::vector<std::wstring>> strokes = {{L"M 0 0 L 10 10"}, {L"M 1 1", L"M 2 2"}, {}};
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(dm->GetPage(i)->GetPageID(), i);
        EXPECT_EQ(AsTest(dm->GetPage(i))->strokes, strokes[i]);
    }
    EXPECT_EQ(AsTest(dm->GetPage(1))->background, 0xFF112233u);
    EXPECT_EQ(AsTest(dm->GetPage(1))->undo, 2) << "the records come back with the page";
    IDrawPage* offstage = dm->GetPage(3);
    ASSERT_NE(offstage, nullptr);
    EXPECT_EQ(offstage->GetPageID(), 3);
    EXPECT_EQ(AsTest(offstage)->strokes, (std::vector<std::wstring>{L"offstage"}));
    EXPECT_EQ(dm->SelectPage(-1, true), dm->GetPage(2)) << "the last main page is current";
    EXPECT_EQ(dm->IsModified(), 0);
    // Ids 0 to 3 are taken, the offstage page included, so the new page gets 4 although it stands
    // at index 3.
    EXPECT_EQ(dm->InsertPage(3, 0)->GetPageID(), 4);

    // Saved again (staged beside the working folder) and opened again: still the same document.
    ASSERT_EQ(dm->SaveFile(W(file).c_str(), SAVE_KIND_DOC, nullptr, nullptr), 1);
    // The open document now works in "lesson" itself, so the staging folder needs another name,
    // and that one must be gone too.
    EXPECT_FALSE(fs::exists(WorkArea() / "lesson~0"));
    ASSERT_EQ(dm->LoadFile(W(file).c_str()), 1);
    EXPECT_EQ(dm->GetPageCount(), 4);
    // Position and id part here: index 3 is the inserted main page with id 4, while id 3 was given
    // to the offstage page.
    EXPECT_EQ(dm->GetPage(3)->GetPageID(), 4);
}

TEST_F(Container, PageIdsComeFromTheManifestAndTheNextIdFollowsThem) {
    const fs::path file = outside / "ids.wbd";
    WriteZip(file, {{"manifest.xml", Manifest({"page0.svg", "page3.svg", "page7.svg"})},
                    {"page0.svg", "<svg/>"},
                    {"page3.svg", "<svg/>"},
                    {"page7.svg", "<svg/>"}});
    ASSERT_EQ(dm->LoadFile(W(file).c_str()), 1);
    EXPECT_EQ(dm->GetPageCount(), 3);
    EXPECT_EQ(dm->GetPage(1)->GetPageID(), 3);
    EXPECT_EQ(dm->GetPage(2)->GetPageID(), 7);
    // The next id is one above the highest in the manifest, 7 + 1 = 8. Counting the three pages
    // would give 3, which page3.svg already uses.
    EXPECT_EQ(dm->InsertPage(3, 0)->GetPageID(), 8);
}

TEST_F(Container, EventsOfSaveAndOpenComeInOrder) {
    ASSERT_NE(dm->NewDocument(), nullptr);
    const fs::path file = outside / "events.wbd";
    StartRecording();
    ASSERT_EQ(dm->SaveFile(W(file).c_str(), SAVE_KIND_DOC, nullptr, nullptr), 1);
    // step and task give the two notices that recur most; they differ in the second number, and
    // task carries a code as the third.
    const Notice step{0x1007, 2, 0};
    auto task = [](intptr_t code) { return Notice{0x1007, 3, code}; };
    // The whole sequence is compared, so a notice that is missing, added or out of turn fails. The
    // number of steps belongs to this document with its single page.
    EXPECT_EQ(notices, (std::vector<Notice>{task(6002),  step, step, task(20005),
                                            step,        step, step, step,  // manifest written, then reported
                                            step,                           // one page collected
                                            task(35007), step, step, step,
                                            step,        step, step, step,  // two lists, then five copies
                                            task(14003), step, step, step}));
    StartRecording();
    ASSERT_EQ(dm->LoadFile(W(file).c_str()), 1);
    EXPECT_EQ(notices, (std::vector<Notice>{{0x3000, 0x204, 0},
                                            task(1002),
                                            step,
                                            step,
                                            {0x1007, 2, 1},
                                            task(62006),
                                            {0x1007, 5, 0x00083E02},
                                            step,
                                            {0x1007, 5, 0x01083E02},
                                            step,
                                            step,
                                            step,
                                            step,  // manifest read
                                            task(1002),
                                            {0x3000, 0x204, 0},
                                            step,
                                            step,
                                            task(26002),
                                            step,
                                            step,  // one page entry
                                            task(3005),
                                            step}));
}

TEST_F(Container, RefusedKindsAnswerAfterTheFirstProgressNotice) {
    ASSERT_NE(dm->NewDocument(), nullptr);
    const std::wstring file = W(outside / "kinds.wbd");
    DrawPageList none;
    struct Case {
        int32_t kind;
        DrawPageList* pages;
        const wchar_t* extra;
    };
    // The first two cases pass an empty page list with the topic and page kinds; the third passes
    // the bare number 5 as its kind and no list at all.
    for (const Case& c : {Case{SAVE_KIND_TOPIC, &none, nullptr}, Case{SAVE_KIND_PAGE, &none, nullptr},
                          Case{5, nullptr, nullptr}}) {
        StartRecording();
        EXPECT_EQ(dm->SaveFile(file.c_str(), c.kind, c.pages, c.extra), 0) << c.kind;
        // A single notice shows that the refusal comes before any step of the save is reported.
        EXPECT_EQ(notices, (std::vector<Notice>{{0x1007, 3, 6002}}));
    }
    EXPECT_EQ(dm->SaveFile(nullptr, SAVE_KIND_DOC, nullptr, nullptr), 0);
    EXPECT_FALSE(fs::exists(outside / "kinds.wbd"));
}

TEST_F(Container, DocumentPathDecidesPresentationAndSaveAs) {
    struct Case {
        const char* name;
        int32_t presentation, saveAs;
    };
    // The part before the last extension decides: ".ppt" gives a presentation that needs a new
    // name, while ".pdf" and "~TempDocFile" ask for just the new name. The match respects letter
    // case, so DECK.PPT.wbd counts as an ordinary document.
    for (const Case& c :
         {Case{"a.wbd", 0, 0}, Case{"x~TempDocFile.wbd", 0, 1}, Case{"deck.ppt.wbd", 1, 1},
          Case{"scan.pdf.wbd", 0, 1}, Case{"DECK.PPT.wbd", 0, 0}, Case{"SCAN.PDF.wbd", 0, 0}}) {
        // A new document for each name, so that no flag is carried over from the case before.
        ASSERT_NE(dm->NewDocument(), nullptr);
        ASSERT_EQ(dm->SaveFile(W(outside / c.name).c_str(), SAVE_KIND_DOC, nullptr, nullptr), 1);
        EXPECT_EQ(dm->IsPresentation(), c.presentation) << c.name;
        EXPECT_EQ(dm->NeedsSaveAs(), c.saveAs) << c.name;
    }
}

class HostileContainer
    : public Container,
      public ::testing::WithParamInterface<std::vector<std::pair<std::string, std::string>>> {};

TEST_P(HostileContainer, IsRefusedAndNothingOutsideIsWritten) {
    MakeDocument();
    const std::wstring folder = WorkFolder();
    const fs::path file = outside / "inner" / "hostile.wbd";
    WriteZip(file, GetParam());
    EXPECT_EQ(dm->LoadFile(W(file).c_str()), 0);
    // The previous document is untouched.
    EXPECT_EQ(dm->GetPageCount(), 3);
    EXPECT_EQ(WorkFolder(), folder);
    EXPECT_TRUE(fs::is_regular_file(WidePath(folder) / "page0.svg"));
    // A climbing name lands in a different place depending on the folder it is resolved from, so
    // several are looked at: the application data, the work area and the container's surroundings.
    for (const fs::path& p : {appData / "x", appData / "x.svg", appData / "Temp" / "x", WorkArea() / "x", outside / "x",
                              outside / "x.svg", outside / "inner" / "x", fs::path("/tmp/x.svg")})
        EXPECT_FALSE(fs::exists(p)) << p;
    EXPECT_FALSE(fs::exists(WorkArea() / "hostile")) << "the unpacked folder is removed";
}

// One container per value. In turn: an entry climbing out of the folder, a listed page climbing
// out, the same after a good page, an absolute path, an offstage page in a subfolder, and no
// manifest at all. A listed page that is merely absent does not stop a load, as the broken-page
// tests show, so here it is the path that is refused.
INSTANTIATE_TEST_SUITE_P(
    Entries, HostileContainer,
    ::testing::Values(
        std::vector<std::pair<std::string, std::string>>{
            {"manifest.xml", Manifest({"page0.svg"})}, {"page0.svg", "<svg/>"}, {"../../x", "escaped"}},
        std::vector<std::pair<std::string, std::string>>{{"manifest.xml", Manifest({"../../x.svg"})}},
        std::vector<std::pair<std::string, std::string>>{{"manifest.xml", Manifest({"page0.svg", "../../x"})},
                                                         {"page0.svg", "<svg/>"}},
        std::vector<std::pair<std::string, std::string>>{{"manifest.xml", Manifest({"/tmp/x.svg"})}},
        std::vector<std::pair<std::string, std::string>>{
            {"manifest.xml", Manifest({"page0.svg"}, {"sub/page1.svg"})}},
        std::vector<std::pair<std::string, std::string>>{{"page0.svg", "<svg/>"}}));  // no manifest

TEST_F(Container, ManifestTypesDecideAboutTheWorkingFolder) {
    MakeDocument();
    const std::wstring folder = WorkFolder();
    const fs::path pageFile = outside / "one.page";
    WriteZip(pageFile, {{"manifest.xml", Manifest({"page9.svg"}, {}, "page")}, {"page9.svg", "<svg/>"}});
    ASSERT_EQ(dm->LoadFile(W(pageFile).c_str()), 1);
    EXPECT_EQ(WorkFolder(), folder) << "a page file opens into the current working folder";
    EXPECT_FALSE(fs::exists(WorkArea() / "one"));
    // The page file still replaces the open pages; what stays is the folder. The id 9 comes from
    // the name page9.svg.
    EXPECT_EQ(dm->GetPageCount(), 1);
    EXPECT_EQ(dm->GetPage(0)->GetPageID(), 9);

    const fs::path exam = outside / "exam.wbd";
    WriteZip(exam, {{"manifest.xml", Manifest({"page0.svg"}, {}, "exam")}, {"page0.svg", "<svg/>"}});
    ASSERT_EQ(dm->LoadFile(W(exam).c_str()), 1);
    EXPECT_EQ(WidePath(WorkFolder()), WorkArea() / "exam" / "")
        << "an unknown type opens as a document";

    const fs::path noOffstage = outside / "plain.wbd";
    // The list of offstage pages may be left out, but the list of main pages may not, as the next
    // container shows.
    WriteZip(noOffstage,
             {{"manifest.xml",
               "<manifest><resource identifier=\"pages\"><file href=\"page0.svg\"/></resource></manifest>"},
              {"page0.svg", "<svg/>"}});
    EXPECT_EQ(dm->LoadFile(W(noOffstage).c_str()), 1);
    const fs::path noPages = outside / "nopages.wbd";
    WriteZip(noPages, {{"manifest.xml", "<manifest/>"}});
    EXPECT_EQ(dm->LoadFile(W(noPages).c_str()), 0);
    // The one page left belongs to plain.wbd: the failed load did not empty the document.
    EXPECT_EQ(dm->GetPageCount(), 1);
}

TEST_F(Container, EntriesInTheOtherFolderCaseAreOneFolder) {
    const fs::path file = outside / "foreign.wbd";
    // The entries use small letters while the page refers to "Images" and "mediaboxMedia", with
    // backslashes as separators, so the folders have to be matched without regard to case.
    WriteZip(file,
             {{"Manifest.xml", Manifest({"page0.svg"})},
              {"page0.svg",
               "<svg><attachment href=\"Images\\a.png\"/><attachment href=\"mediaboxMedia\\v.mp4\"/></svg>"},
              {"images/a.png", "picture"},
              {"mediaboxmedia/v.mp4", "film"}});
    ASSERT_EQ(dm->LoadFile(W(file).c_str()), 1);
    const fs::path work = WidePath(WorkFolder());
    // These two checks need a file system that tells letter case apart; elsewhere "Images" would
    // find the folder "images".
    EXPECT_FALSE(fs::exists(work / "Images")) << "no second picture folder beside the document's own";
    EXPECT_FALSE(fs::exists(work / "mediaboxMedia"));
    // New resources go into the document's own spelling of the folder.
    IResFileMgr* res = nullptr;
    // Success is 0 here, unlike the 1 that SaveFile and LoadFile answer.
    ASSERT_EQ(dm->GetResFilesMgr(&res), 0);
    WriteText(outside / "b.png", "another");
    std::wstring target;
    EXPECT_EQ(res->AddImage(W(outside / "b.png").c_str(), target, 0), 1);
    EXPECT_EQ(WidePath(target), work / "images" / "b.png");

    const fs::path saved = outside / "saved.wbd";
    ASSERT_EQ(dm->SaveFile(W(saved).c_str(), SAVE_KIND_DOC, nullptr, nullptr), 1);
    const fs::path unpacked = outside / "unpacked";
    ASSERT_TRUE(Unzip(saved, unpacked));
    // In the saved container the folders are back in the usual spelling, with the contents that
    // came in under the other one.
    EXPECT_EQ(ReadText(unpacked / "Images" / "a.png"), "picture");
    EXPECT_EQ(ReadText(unpacked / "mediaboxMedia" / "v.mp4"), "film");
}

// Page and record files stored in another letter case are the pages' own files: a save writes them
// back, and makes no second file beside each.
TEST_F(Container, PageFilesInAnotherLetterCaseAreThePagesOwn) {
    const fs::path file = outside / "shouting.wbd";
    WriteZip(file, {{"manifest.xml", Manifest({"page0.svg", "page1.svg"})},
                    {"Page0.svg", "<svg width=\"300\" height=\"200\"/>"},
                    {"PAGE1.SVG", "<svg width=\"301\" height=\"200\"/>"},
                    {"Page1.REC", "<records/>"}});
    ASSERT_EQ(dm->LoadFile(W(file).c_str()), 1);
    EXPECT_EQ(dm->GetPageCount(), 2);
    for (int32_t index : {0, 1}) {
        SIZE size{0, 0};
        dm->GetPage(index)->GetSize(&size);
        EXPECT_EQ(size.cx, 300 + index) << "read from its own file, not shown blank";
    }
    const fs::path saved = outside / "saved.wbd";
    ASSERT_EQ(dm->SaveFile(W(saved).c_str(), SAVE_KIND_DOC, nullptr, nullptr), 1);
    const fs::path unpacked = outside / "unpacked";
    ASSERT_TRUE(Unzip(saved, unpacked));
    std::map<std::string, int> named;  // by the name in small letters
    for (const fs::directory_entry& entry : fs::directory_iterator(unpacked)) {
        std::string name = entry.path().filename().string();
        // tolower is undefined for most negative values, hence the cast to unsigned char first.
        for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
        ++named[name];
    }
    EXPECT_EQ(named["page0.svg"], 1);
    EXPECT_EQ(named["page1.svg"], 1);
    // At most one rather than exactly one: the record file may be left out, but it must not appear
    // in two spellings.
    EXPECT_LE(named["page1.rec"], 1);
}

TEST_F(Container, AttachmentsOutsideTheWorkingFolderAreNotCopied) {
    ASSERT_NE(dm->NewDocument(), nullptr);
    WriteText(outside / "secret.txt", "private");
    WriteText(WidePath(WorkFolder()) / "Images" / "ok.png", "fine");
    // A path climbing out of the working folder, an absolute path, and one inside it. The last
    // shows that copying takes place at all, so the absence of the others means something.
    AsTest(dm->GetPage(0))->attachments = {L"..\\..\\..\\secret.txt", W(outside / "secret.txt"),
                                           L"Images\\ok.png"};
    const fs::path saved = outside / "attach.wbd";
    ASSERT_EQ(dm->SaveFile(W(saved).c_str(), SAVE_KIND_DOC, nullptr, nullptr), 1);
    const fs::path unpacked = outside / "unpacked";
    ASSERT_TRUE(Unzip(saved, unpacked));
    EXPECT_EQ(ReadText(unpacked / "Images" / "ok.png"), "fine");
    // Looks at the contents, not the names, so a copy made under another name would be found too.
    for (const auto& entry : fs::recursive_directory_iterator(unpacked)) {
        if (entry.is_regular_file()) {
            EXPECT_NE(ReadText(entry.path()), "private") << entry.path();
        }
    }
}

TEST_F(Container, OpeningKeepsTheApplicationSettingsAndTheDocumentKeepsItsOwn) {
    const fs::path program = outside / "program";
    WriteText(program / "Locale" / "Config.ini", "[app]\nvalue=application\n");
    // Puts a folder with known settings in place of the program's own; without it the comparison
    // would depend on what is installed.
    Util::Path::SetModuleFolderForTests(program.string());
    ASSERT_NE(dm->NewDocument(), nullptr);
    const fs::path fresh = outside / "fresh.wbd";
    ASSERT_EQ(dm->SaveFile(W(fresh).c_str(), SAVE_KIND_DOC, nullptr, nullptr), 1);
    ASSERT_TRUE(Unzip(fresh, outside / "fresh"));
    EXPECT_EQ(ReadText(outside / "fresh" / "Config.ini"), "[app]\nvalue=application\n");

    const fs::path file = outside / "own.wbd";
    WriteZip(file, {{"manifest.xml", Manifest({"page0.svg"})},
                    {"page0.svg", "<svg/>"},
                    {"Config.ini", "[app]\nvalue=document\n"}});
    ASSERT_EQ(dm->LoadFile(W(file).c_str()), 1);
    // Opening must not write the document's settings over the application's, and the save below
    // must take the document's copy rather than the application's.
    EXPECT_EQ(ReadText(program / "Locale" / "Config.ini"), "[app]\nvalue=application\n");
    const fs::path again = outside / "again.wbd";
    ASSERT_EQ(dm->SaveFile(W(again).c_str(), SAVE_KIND_DOC, nullptr, nullptr), 1);
    ASSERT_TRUE(Unzip(again, outside / "again"));
    EXPECT_EQ(ReadText(outside / "again" / "Config.ini"), "[app]\nvalue=document\n");
    Util::Path::SetModuleFolderForTests({});
}

// The settings installed beside the program: a new document saved holds them without any opened before.
TEST_F(Container, ANewDocumentSavedHoldsTheInstalledSettings) {
    Util::Path::SetModuleFolderForTests({});
    ASSERT_NE(dm->NewDocument(), nullptr);
    const fs::path fresh = outside / "installed.wbd";
    ASSERT_EQ(dm->SaveFile(W(fresh).c_str(), SAVE_KIND_DOC, nullptr, nullptr), 1);
    ASSERT_TRUE(Unzip(fresh, outside / "installed"));
    EXPECT_NE(ReadText(outside / "installed" / "Config.ini").find("[Language]"), std::string::npos);
}

TEST_F(Container, SaveThatFailsHalfWayKeepsTheOldDocument) {
    ASSERT_NE(dm->NewDocument(), nullptr);
    const fs::path file = outside / "keep.wbd";
    ASSERT_EQ(dm->SaveFile(W(file).c_str(), SAVE_KIND_DOC, nullptr, nullptr), 1);
    const std::string before = ReadText(file);

    // Two incompressible attachments: each copy fits below the file-size limit, the zip does not.
    const fs::path work = WidePath(WorkFolder());
    // In numbers: each file has 40,960 bytes and fits under the limit of 61,440, but the two make
    // 81,920 and random bytes do not shrink, so writing the zip runs into the limit.
    WriteText(work / "Images" / "a.bin", Random(40 * 1024));
    WriteText(work / "Images" / "b.bin", Random(40 * 1024));
    AsTest(dm->GetPage(0))->attachments = {L"Images\\a.bin", L"Images\\b.bin"};
    dm->GetPage(0)->SetModified(1);
    // Starts at the value for success, so a result that was never assigned cannot pass as a failed
    // save. It is checked after the block, once the limit object is gone.
    int32_t result = 1;
    {
        wbtesting::FileSizeLimit limit(60 * 1024);
        // If the limit did not take hold, the save would succeed and the failure would point at
        // the wrong place.
        ASSERT_TRUE(limit.active());
        result = dm->SaveFile(W(file).c_str(), SAVE_KIND_DOC, nullptr, nullptr);
    }

    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadText(file), before) << "the old document is intact";
    EXPECT_EQ(Entries(outside), (std::vector<std::string>{"keep.wbd"})) << "no partial file is left";
    EXPECT_FALSE(fs::exists(WorkArea() / "keep")) << "the staging folder is removed";
    EXPECT_TRUE(fs::is_regular_file(work / "Images" / "a.bin")) << "the working folder stays";
    // The same call succeeds without the limit, so the failed save has left the document fit to be
    // saved. The size, above 81,920 bytes, shows that both attachments are in the file.
    ASSERT_EQ(dm->SaveFile(W(file).c_str(), SAVE_KIND_DOC, nullptr, nullptr), 1);
    EXPECT_GT(fs::file_size(file), 80u * 1024u);
}
