// A document with one page file that does not read: the user is told which page, the other pages work,
// and a save writes the broken page's files back byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "groundwork/Zip.h"
#include "support/RealDocument.h"
#include "tracebook/Tracebook.h"

namespace {

namespace fs = std::filesystem;

// Damages one page of a saved document and checks what opening and saving then do with it. Each
// test draws three pages, saves them, unpacks the container, alters a file of the second page,
// packs the folder again and loads the result through dm. The fixture supplies the unpacking,
// while the event listener gathers the page indexes reported during a load, so it has to exist
// before LoadFile is called. The descriptions taken before the first save are the reference for
// the pages read back, and the page ids in them give the names of the files to damage.
class EventLog : public IEventListener {
public:
    // Registration passes this object's own address, so the destructor withdraws the same pair of
    // event and pointer. Copying is ruled out because a copy would never have been registered.
    EventLog() { Util::Event::ListenEvent(EVENT_DOCUMENT, this); }
    ~EventLog() { Util::Event::UnlistenEvent(EVENT_DOCUMENT, this); }
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;
    // Other codes of the same event are dropped. The value kept is a zero-based page index: the
    // tests expect 1 for the second page.
    intptr_t OnEventNotify(uintptr_t code, intptr_t value) override {
        if (code == PAGE_EVENT_UNREADABLE) unreadable.push_back(value);
        return 0;
    }
    // Holds one entry per report, so a comparison with {1} also fails when the same page is
    // reported twice.
    std::vector<intptr_t> unreadable;
};

class BrokenPage : public doctest_support::RealDocument {
protected:
    // Unpacks with the zip function directly, past the document manager, so the raw bytes can be
    // examined. The check is an EXPECT because the ASSERT macros need a function returning void.
    // Calls within one test pass different names to keep their files apart.
    fs::path Unpack(const std::wstring& container, const std::string& name) {
        const fs::path folder = dir.path() / name;
        EXPECT_EQ(KxZipExtract(container.c_str(), os::FromUtf8(folder.string()).c_str()), 1);
        return folder;
    }
};

TEST_F(BrokenPage, IsNamedTheOthersWorkAndASaveKeepsItsBytes) {
    MakeThreePages();
    const std::vector<doctest_support::PageSeen> drawn = DescribeAllPages();
    const std::wstring good = PathIn("good.wbd");
    ASSERT_EQ(dm->SaveFile(good.c_str(), SAVE_KIND_DOC, nullptr, nullptr), 1);

    // The second page's file is cut short, as a failing disk or an interrupted copy leaves it.
    const fs::path folder = Unpack(good, "unpacked");
    // The files are named by page id, not by position, so the name is taken from the described
    // page.
    const std::string pageName = "page" + std::to_string(drawn[1].id);
    // Keeps at most the first 200 bytes. A shorter file would pass through whole, so the drawn
    // page has to be longer for this to damage it.
    const std::string broken = doctest_support::ReadBytes(folder / (pageName + ".svg")).substr(0, 200);
    std::ofstream(folder / (pageName + ".svg"), std::ios::binary | std::ios::trunc) << broken;
    const std::string records = doctest_support::ReadBytes(folder / (pageName + ".rec"));
    const std::wstring damaged = PathIn("damaged.wbd");
    ASSERT_EQ(KxZipCompress(os::FromUtf8(folder.string()).c_str(), damaged.c_str(), true), 1);

    ASSERT_NE(dm->NewDocument(), nullptr);
    std::vector<std::string> logged;
    tracebook::SetCaptureHook([&](const LogRecord& r) { logged.push_back(r.text); });
    EventLog events;
    ASSERT_EQ(dm->LoadFile(damaged.c_str()), 1);
    tracebook::SetCaptureHook({});

    EXPECT_EQ(events.unreadable, (std::vector<intptr_t>{1})) << "the second page is named";
    // The log counts pages from 1 and the event from 0: index 1 in the event is "page 2" in the
    // text.
    const std::string expected = "page 2 (" + pageName + ".svg) could not be read";
    EXPECT_TRUE(std::any_of(logged.begin(), logged.end(), [&](const std::string& line) {
        return line.find(expected) != std::string::npos;
    }));
    ASSERT_EQ(dm->GetPageCount(), 3);
    const std::vector<doctest_support::PageSeen> opened = ReadAllPages();
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0], drawn[0]);
    EXPECT_EQ(opened[2], drawn[2]);
    EXPECT_TRUE(opened[1].objects.empty()) << "the broken page shows blank";

    // The good pages take new ink; the save keeps it, and the broken page as it came.
    Draw(dm->SelectPage(2, true), L"pen", L"normalpen", {{500, 500}, {550, 520}, {600, 560}});
    const std::wstring saved = PathIn("saved.wbd");
    ASSERT_EQ(dm->SaveFile(saved.c_str(), SAVE_KIND_DOC, nullptr, nullptr), 1);
    const fs::path again = Unpack(saved, "again");
    // A save that wrote out the blank page shown in its place would differ from these bytes. The
    // record file was not damaged, but it belongs to the broken page and has to come back as well.
    EXPECT_EQ(doctest_support::ReadBytes(again / (pageName + ".svg")), broken);
    EXPECT_EQ(doctest_support::ReadBytes(again / (pageName + ".rec")), records);

    ASSERT_NE(dm->NewDocument(), nullptr);
    ASSERT_EQ(dm->LoadFile(saved.c_str()), 1);
    const std::vector<doctest_support::PageSeen> reopened = ReadAllPages();
    ASSERT_EQ(reopened.size(), 3u);
    EXPECT_EQ(reopened[0], drawn[0]);
    EXPECT_EQ(reopened[2].objects.size(), drawn[2].objects.size() + 1);
}

// A page whose record file does not read opens without its records; drawing on it and saving must still
// work: the save writes a new record file in place of the unreadable one.
TEST_F(BrokenPage, AnUnreadableRecordFileDoesNotStopThePageBeingSaved) {
    MakeThreePages();
    const std::vector<doctest_support::PageSeen> drawn = DescribeAllPages();
    const std::wstring good = PathIn("good.wbd");
    ASSERT_EQ(dm->SaveFile(good.c_str(), SAVE_KIND_DOC, nullptr, nullptr), 1);
    const fs::path folder = Unpack(good, "unpacked");
    const std::string pageName = "page" + std::to_string(drawn[1].id);
    // Just the record file is damaged, ending inside an attribute value. The page file beside it
    // stays whole, which is why its objects are still expected.
    std::ofstream(folder / (pageName + ".rec"), std::ios::binary | std::ios::trunc) << "<record class=\"pa";
    const std::wstring damaged = PathIn("damaged.wbd");
    ASSERT_EQ(KxZipCompress(os::FromUtf8(folder.string()).c_str(), damaged.c_str(), true), 1);

    ASSERT_NE(dm->NewDocument(), nullptr);
    ASSERT_EQ(dm->LoadFile(damaged.c_str()), 1);
    const std::vector<doctest_support::PageSeen> opened = ReadAllPages();  // bound as the engine binds them
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[1].objects, drawn[1].objects);
    EXPECT_TRUE(opened[1].undo.empty()) << "its records did not read";
    Draw(dm->SelectPage(1, true), L"pen", L"normalpen", {{500, 500}, {550, 520}, {600, 560}});
    const std::wstring saved = PathIn("saved.wbd");
    ASSERT_EQ(dm->SaveFile(saved.c_str(), SAVE_KIND_DOC, nullptr, nullptr), 1);

    ASSERT_NE(dm->NewDocument(), nullptr);
    ASSERT_EQ(dm->LoadFile(saved.c_str()), 1);
    const std::vector<doctest_support::PageSeen> reopened = ReadAllPages();
    ASSERT_EQ(reopened.size(), 3u);
    EXPECT_EQ(reopened[1].objects.size(), drawn[1].objects.size() + 1) << "the new stroke was saved";
    EXPECT_EQ(reopened[0], drawn[0]);
}

// A page file cut short and one the document lacks are both reported; ink drawn on their blank stand-ins
// is saved as pages of their own, and the unread bytes travel with the document beside them.
TEST_F(BrokenPage, InkOnAnUnreadOrMissingPageIsKeptBesideWhatDidNotRead) {
    struct Case {
        const char* name;
        bool missing;
    } cases[] = {{"cut short", false}, {"missing from the document", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each pass from a new document; otherwise the second would draw onto the one
        // reopened by the first.
        ASSERT_NE(dm->NewDocument(), nullptr);
        MakeThreePages();
        const std::vector<doctest_support::PageSeen> drawn = DescribeAllPages();
        // The letter keeps the two passes apart in the one folder: good-c.wbd for the cut file,
        // good-m.wbd for the missing one.
        const std::wstring good = PathIn(std::string("good-") + (c.missing ? "m" : "c") + ".wbd");
        ASSERT_EQ(dm->SaveFile(good.c_str(), SAVE_KIND_DOC, nullptr, nullptr), 1);
        const fs::path folder = Unpack(good, std::string("unpacked-") + (c.missing ? "m" : "c"));
        const fs::path pageFile = folder / ("page" + std::to_string(drawn[1].id) + ".svg");
        std::string broken;
        if (c.missing) {
            // The manifest is left alone and still lists the page, so the load meets an entry with
            // no file behind it.
            fs::remove(pageFile);
        } else {
            broken = doctest_support::ReadBytes(pageFile).substr(0, 200);
            std::ofstream(pageFile, std::ios::binary | std::ios::trunc) << broken;
        }
        const std::wstring damaged = PathIn(std::string("damaged-") + (c.missing ? "m" : "c") + ".wbd");
        ASSERT_EQ(KxZipCompress(os::FromUtf8(folder.string()).c_str(), damaged.c_str(), true), 1);

        ASSERT_NE(dm->NewDocument(), nullptr);
        {
            // The block ends this listener before the drawing and saving; the one made further
            // down sees just the second load.
            EventLog events;
            ASSERT_EQ(dm->LoadFile(damaged.c_str()), 1);
            EXPECT_EQ(events.unreadable, (std::vector<intptr_t>{1})) << "the second page is named";
        }
        // This time the ink goes on the broken page itself, so the save cannot simply put the old
        // bytes back under the page's name.
        Draw(dm->SelectPage(1, true), L"pen", L"normalpen", {{500, 500}, {550, 520}, {600, 560}});
        const std::wstring saved = PathIn(std::string("saved-") + (c.missing ? "m" : "c") + ".wbd");
        ASSERT_EQ(dm->SaveFile(saved.c_str(), SAVE_KIND_DOC, nullptr, nullptr), 1);
        if (!c.missing) {
            const fs::path again = Unpack(saved, std::string("again-") + (c.missing ? "m" : "c"));
            // The old bytes move to a name of their own: for page id 1, page1.svg holds the new
            // ink and page1.svg.unread the cut file.
            EXPECT_EQ(doctest_support::ReadBytes(again / (pageFile.filename().string() + ".unread")), broken)
                << "the unread bytes stay in the document";
        }

        ASSERT_NE(dm->NewDocument(), nullptr);
        EventLog events;
        ASSERT_EQ(dm->LoadFile(saved.c_str()), 1);
        EXPECT_TRUE(events.unreadable.empty()) << "the page with the ink reads";
        const std::vector<doctest_support::PageSeen> reopened = ReadAllPages();
        ASSERT_EQ(reopened.size(), 3u);
        EXPECT_EQ(reopened[1].objects.size(), 1u) << "the ink drawn on the stand-in was kept";
        EXPECT_EQ(reopened[0], drawn[0]);
        if (!c.missing) {
            const std::wstring twice = PathIn("twice.wbd");
            ASSERT_EQ(dm->SaveFile(twice.c_str(), SAVE_KIND_DOC, nullptr, nullptr), 1);
            const fs::path third = Unpack(twice, "third");
            EXPECT_EQ(doctest_support::ReadBytes(third / (pageFile.filename().string() + ".unread")), broken)
                << "and every later save carries them";
        }
    }
}

}  // namespace

// The blank stand-in of an unreadable page takes the size of the document's pages, not the size of a new
// page, so that ink drawn on it is stored where it was drawn.
TEST_F(BrokenPage, StandInTakesTheDocumentsPageSize) {
    MakeThreePages();
    for (int i = 0; i < dm->GetPageCount(); ++i) {
        dm->GetPage(i)->SetSize(1365, 768);
        dm->GetPage(i)->SetModified(1);
    }
    const std::vector<doctest_support::PageSeen> drawn = DescribeAllPages();
    const std::wstring wide = PathIn("wide.wbd");
    ASSERT_EQ(dm->SaveFile(wide.c_str(), SAVE_KIND_DOC, nullptr, nullptr), 1);
    const fs::path folder = Unpack(wide, "wide");
    const std::string pageName = "page" + std::to_string(drawn[1].id);
    std::ofstream(folder / (pageName + ".svg"), std::ios::binary | std::ios::trunc) << "<svg";
    const std::wstring damaged = PathIn("wide-damaged.wbd");
    ASSERT_EQ(KxZipCompress(os::FromUtf8(folder.string()).c_str(), damaged.c_str(), true), 1);

    ASSERT_NE(dm->NewDocument(), nullptr);
    EventLog events;
    ASSERT_EQ(dm->LoadFile(damaged.c_str()), 1);
    // Without this check the sizes below could match simply because the page had been read after
    // all.
    ASSERT_EQ(events.unreadable, (std::vector<intptr_t>{1}));
    for (int i = 0; i < dm->GetPageCount(); ++i) {
        SCOPED_TRACE(i);
        SIZE size{};
        dm->GetPage(i)->GetSize(&size);
        EXPECT_EQ(size.cx, 1365);
        EXPECT_EQ(size.cy, 768);
    }
}
