// A page saved to its page file and record file and loaded back, the way the board engine reads it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../../../commands/tests/support/TestObject.h"
#include "oscore/Library.h"
#include "oscore/Text.h"
#include "../../src/page/Page.h"
#include "../../src/page/PageFiles.h"
#include "../support/EngineReading.h"
#include "wbtesting/TempDir.h"

using namespace testobjects;

namespace {

// The lambda runs on the first call only, and its result is kept for all later calls, so every
// test shares one factory and nothing here releases it. A failed lookup of the library's entry is
// kept as null too, which is why the first test checks the result before using it.
ICommandFactory* Commands() {
    static ICommandFactory* factory = [] {
        HMODULE module = os::LoadLibraryByName(L"actionmint.dll");
        auto entry = reinterpret_cast<IKernelService* (*)(const wchar_t*)>(os::GetEntryByOrdinal(module, 1));
        return entry ? static_cast<ICommandFactory*>(entry(L"CCommandFactory")) : nullptr;
    }();
    return factory;
}

// A file that can't be opened reads as an empty string, so a missing file shows up as a failed
// search and not as a crash.
std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class PageFiles : public ::testing::Test {
protected:
    std::wstring Path(const std::string& name) { return os::FromUtf8(dir.path().string() + "/" + name); }
    wbtesting::TempDir dir;
    TestFactory objects;
};

// The command gets a clone, so it doesn't share the page's own object. Call this after AddObject:
// the page gives out the id there, and the record written later must carry it.
ICommandObject* DrawNew(IGraphicObject* object) {
    ICommandObject* command = Commands()->Create(CMD_DRAW_NEW);
    CommandData data{};
    data.object = object->Clone();
    data.index = -1;
    command->SetData(&data);
    return command;
}

TEST_F(PageFiles, SaveAndLoadKeepObjectsIdsAndUndoDepth) {
    ASSERT_NE(Commands(), nullptr);
    // Counted before the first object exists and compared once the page is gone, so any page
    // object or command clone still alive shows up as a difference.
    const int live = LiveObjects();
    {
        docvault::CPage page(os::FromUtf8(dir.path().string()).c_str());
        ASSERT_EQ(page.Init(), 0);
        page.SetPageID(4);
        auto* first = new TestObject(L"normalpen", -1, {1, 2, 30, 40});
        auto* second = new TestObject(L"normalpen", -1, {5, 6, 70, 80});
        page.AddObject(first, true);
        page.AddObject(second, true);
        // Two commands are pushed and one is undone, so the saved record has one entry in each
        // list: the first under DEFAULT_RECORD, the second under UNDO_RECORD. Undo only hands back
        // the command here. The second object stays on the page, and both objects are expected
        // after loading.
        page.PushRecord(DrawNew(first), 1, false);
        page.PushRecord(DrawNew(second), 1, false);
        bool more = false;
        ICommandObject* undone = page.Undo(&more, true);
        ASSERT_NE(undone, nullptr);
        EXPECT_TRUE(more);
        // Set by hand so that the save has a flag to clear.
        page.SetModified(1);

        IPageFrontFile* pageFile = docvault::CreatePageFrontFile(Path("page4.svg").c_str());
        IPageRecordFile* recordFile = docvault::CreatePageRecordFile(Path("page4.rec").c_str());
        ASSERT_EQ(page.SaveToFiles(pageFile, recordFile, 0), 1);
        EXPECT_EQ(page.IsModified(), 0);
        page.Release();
    }
    EXPECT_EQ(LiveObjects(), live);
    const std::string rec = ReadText(dir.path().string() + "/page4.rec");
    EXPECT_NE(rec.find("<record class=\"page\"><DEFAULT_RECORD><record class=\"3\"><g class=\"normalpen\" gid=\"0\""),
              std::string::npos)
        << rec;
    // The closing tag directly before UNDO_RECORD belongs to the search text, so the undone
    // command must open the second list, right after the end of the first.
    EXPECT_NE(rec.find("</DEFAULT_RECORD><UNDO_RECORD><record class=\"3\"><g class=\"normalpen\" gid=\"1\""),
              std::string::npos)
        << rec;
    const std::string svg = ReadText(dir.path().string() + "/page4.svg");
    // The ids 0 and 1 are in use, so max-gid is 2, the next id to give out. The end of this test
    // relies on it: an object added to the loaded page gets id 2.
    EXPECT_NE(svg.find("<svg version=\"2000\" width=\"1024\" height=\"768\" format=\"btx\" left-margin=\"0\" "
                       "top-margin=\"0\" right-margin=\"0\" bottom-margin=\"0\" max-gid=\"2\" offstage=\"0\">"
                       "<title/><g class=\"foreground\">"),
              std::string::npos)
        << svg;

    // Loading goes in steps: the page file is opened and its objects are read back, then the
    // record file is opened and its commands are read back through the same object factory.
    docvault::CPage loaded(os::FromUtf8(dir.path().string()).c_str());
    ASSERT_EQ(loaded.Init(), 0);
    ASSERT_EQ(loaded.LoadFromFiles(os::FromUtf8(dir.path().string()).c_str(),
                                   docvault::CreatePageFrontFile(Path("page4.svg").c_str()), 0),
              1);
    EXPECT_EQ(loaded.GetFrontContext()->version, 2000);
    doctest_support::ReadObjectsBack(loaded, &objects);
    ASSERT_EQ(loaded.OpenRecords(docvault::CreatePageRecordFile(Path("page4.rec").c_str()), 0, 0, 10), 1);
    doctest_support::ReadRecordsBack(loaded, &objects, Commands());

    ASSERT_EQ(loaded.GetForegroundCount(), 2);
    auto* a = AsTest(loaded.FindObject(0));
    auto* b = AsTest(loaded.FindObject(1));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->bound_.right, 30);
    EXPECT_EQ(b->bound_.bottom, 80);
    EXPECT_EQ(loaded.HasUndo(), 1);
    EXPECT_EQ(loaded.HasRedo(), 1);
    bool more = false;
    ICommandObject* redo = loaded.Redo(&more);
    ASSERT_NE(redo, nullptr);
    EXPECT_FALSE(more) << "one command to redo";
    CommandData data{};
    ASSERT_EQ(redo->GetData(&data), 1);
    EXPECT_EQ(data.object->GetID(), 1);
    // The redone command goes back on the undo list, this time with 0 where the new commands were
    // pushed with 1. The list then holds the commands for objects 0 and 1, so one Undo leaves one
    // behind. `more` is reset first, so a true value can only come from that call.
    loaded.PushRecord(redo, 0, false);
    more = false;
    ASSERT_NE(loaded.Undo(&more, true), nullptr);
    EXPECT_TRUE(more) << "two commands were on the undo list";
    // A new object id continues after the saved counter.
    auto* third = new TestObject(L"image");
    loaded.AddObject(third, true);
    EXPECT_EQ(third->GetID(), 2);
}

// The file breaks off inside a start tag. The page already has one command and a record context,
// so a refused open that cleared or replaced either of them would be noticed.
TEST_F(PageFiles, BrokenRecordFileIsRefusedAndThePageStaysAsItWas) {
    {
        std::ofstream out(dir.path().string() + "/page7.rec");
        out << "<?xml version=\"1.0\"?><record class=\"page\"><DEFAULT_RECORD><record class=\"3\"";
    }
    docvault::CPage page(os::FromUtf8(dir.path().string()).c_str());
    page.Init();
    page.PushRecord(Commands()->Create(CMD_EDIT_LOCKED), 1, false);
    // A copy of the structure, not a pointer to it, so the stream from before the call can still
    // be compared after it.
    SvgIoContext before = *page.GetRecordContext();
    EXPECT_EQ(page.OpenRecords(docvault::CreatePageRecordFile(Path("page7.rec").c_str()), 0, 0, 10), 0);
    EXPECT_EQ(page.HasUndo(), 1);
    EXPECT_EQ(page.GetRecordContext()->stream, before.stream);
    EXPECT_NE(ReadText(dir.path().string() + "/page7.rec").find("<DEFAULT_RECORD><record class=\"3\""), std::string::npos)
        << "the broken file is not overwritten";
}

// Six records are read. Class 999 and the record without a class are dropped. The two of class 3,
// the one of class 16 and the one of class 5 stay although their contents are unusable or too
// long, which gives the depth of 4.
TEST_F(PageFiles, BrokenRecordElementsAreSkippedWithoutCrashing) {
    {
        std::ofstream out(dir.path().string() + "/page8.rec");
        out << "<?xml version=\"1.0\"?><record class=\"page\"><DEFAULT_RECORD>"
               "<record class=\"999\"/><record/><record class=\"3\"><g class=\"unknown\"/></record>"
               "<record class=\"3\"><g class=\"image\"/></record><record class=\"16\" gid=\"4\" OLDPATH=\""
            << std::string(5000, 'x')
            << "\"/><record class=\"5\"><g gid=\",,\"/></record></DEFAULT_RECORD><UNDO_RECORD/></record>";
    }
    const int live = LiveObjects();
    docvault::CPage page(os::FromUtf8(dir.path().string()).c_str());
    page.Init();
    ASSERT_EQ(page.OpenRecords(docvault::CreatePageRecordFile(Path("page8.rec").c_str()), 0, 0, 10), 1);
    doctest_support::ReadRecordsBack(page, &objects, Commands());
    // Checked while the page still holds its commands, so none of them may be keeping a test
    // object alive either.
    EXPECT_EQ(LiveObjects(), live) << "objects that do not read are released";
    int depth = 0;
    bool more = false;
    // Undo returns null once the list is empty, which ends the loop. With false as its second
    // argument the loop releases each command itself, unlike the calls with true in the first
    // test.
    while (ICommandObject* command = page.Undo(&more, false)) {
        ++depth;
        if (command->GetType() == CMD_SHAPE_LINK_NEW) {
            ShapeEditData edit{};
            CommandData data{};
            data.shapeEdit = &edit;
            ASSERT_EQ(command->GetData(&data), 1);
            ASSERT_NE(edit.oldLink, nullptr);
            // Of the 5000 characters 1023 are kept, at indexes 0 to 1022, and index 1023 holds the
            // terminator.
            EXPECT_EQ(edit.oldLink->units[1022], u'x');
            EXPECT_EQ(edit.oldLink->units[1023], u'\0') << "the path is cut at the record's size";
        }
        command->Release();
    }
    EXPECT_EQ(depth, 4) << "records of known types are kept even when they read nothing";
}

TEST_F(PageFiles, EmptyListsWriteOnlyTheRoot) {
    docvault::CPage page(os::FromUtf8(dir.path().string()).c_str());
    page.Init();
    ASSERT_EQ(page.SaveToFiles(docvault::CreatePageFrontFile(Path("page1.svg").c_str()),
                               docvault::CreatePageRecordFile(Path("page1.rec").c_str()), 0),
              1);
    // The second save writes over the files of the first. The root must still come out as a single
    // empty element, without empty list elements inside it.
    ASSERT_EQ(page.SaveToFiles(docvault::CreatePageFrontFile(Path("page1.svg").c_str()),
                               docvault::CreatePageRecordFile(Path("page1.rec").c_str()), 0),
              1);
    EXPECT_NE(ReadText(dir.path().string() + "/page1.rec").find("<record class=\"page\"/>"), std::string::npos);
}

}  // namespace
