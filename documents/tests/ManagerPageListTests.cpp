// The data manager's pages: ids, indexes, inserting, deleting, moving, duplicating, offstage pages.
#include <gtest/gtest.h>

#include "ManagerFixture.h"
#include "oscore/Text.h"

using namespace dvtest;

namespace {

// Reads pages through GetPage up to GetPageCount, so the result holds the visible pages in index
// order. Hidden pages have no index, and offstage pages sit at indexes from the count upwards, so
// neither appears in it.
std::vector<int32_t> Ids(IDocvault* dm) {
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < dm->GetPageCount(); ++i) ids.push_back(dm->GetPage(i)->GetPageID());
    return ids;
}

}  // namespace

using PageList = ManagerTest;

TEST_F(PageList, NewDocumentHasOnePageInAFreshWorkingFolder) {
    IDrawPage* page = dm->NewDocument();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(dm->GetPageCount(), 1);
    EXPECT_EQ(page->GetPageID(), 0);
    EXPECT_EQ(dm->GetPageIndexByID(0), 0);
    // The two flags are independent: a fresh document asks for a save-as although nothing in it
    // counts as modified.
    EXPECT_EQ(dm->NeedsSaveAs(), 1);
    EXPECT_EQ(dm->IsModified(), 0);
    EXPECT_EQ(AsTest(page)->background, 0xFFFFFFFFu);
    EXPECT_EQ(AsTest(page)->openCount, 1);
    std::wstring folder;
    dm->GetWorkFolder(folder);
    const auto real = WidePath(folder);
    // The folder lies two levels below the work area: appData/Temp/(work area)/newDocument/(this
    // document's folder).
    EXPECT_EQ(real.parent_path().filename(), "newDocument");
    EXPECT_EQ(real.parent_path().parent_path(), WorkArea());
    EXPECT_EQ(WorkArea().parent_path(), appData / "Temp");
    for (const char* sub : {"Attachments", "Flash", "Images", "DrawObjects", "Sounds", "mediaboxMedia",
                            "Temp", "sketchdock", "PreviewImage"})
        EXPECT_TRUE(std::filesystem::is_directory(real / sub)) << sub;
    // Both files of page 0 are on disk as soon as the document is made, before any save.
    EXPECT_TRUE(std::filesystem::is_regular_file(real / "page0.svg"));
    EXPECT_TRUE(std::filesystem::is_regular_file(real / "page0.rec"));
}

// Colour 0 asks for the background of the page before the insertion point; a colour with full
// alpha is used directly. Each case starts from a new document, so ids and positions do not carry
// over from the case before.
TEST_F(PageList, InsertPageChoosesItsBackground) {
    struct Case {
        int32_t index;
        uint32_t colour;
        bool made;          // a page comes back
        uint32_t expected;  // background of the new page
        int32_t where;      // its index afterwards
    };
    const Case cases[] = {
        {2, 0, true, 0xFF000001u, 2},            // from page 1, picture dropped
        {0, 0, true, 0xFFFFFFFFu, 0},            // there is no page -1
        {-1, 0, false, 0xFF000000u, 0},          // from page 0; placed first, nothing comes back
        {3, 0xFF0000FFu, true, 0xFF0000FFu, 3},  // an opaque colour is taken as it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        dm->NewDocument();
        // NewDocument makes a white page, so page 0 is recoloured to give the three pages
        // 0xFF000000, 0xFF000001 and 0xFF000002. The expected colour then tells which page was the
        // source: inserting at 2 copies from page 1 and gives 0xFF000001.
        AsTest(dm->GetPage(0))->background = 0xFF000000u;
        for (uint32_t colour : {0xFF000001u, 0xFF000002u}) dm->InsertPage(dm->GetPageCount(), colour);
        ASSERT_EQ(dm->GetPageCount(), 3);
        IDrawPage* page = dm->InsertPage(c.index, c.colour);
        // A null result does not prove that nothing was inserted: index -1 returns null, yet the
        // count below rises to 4 in that case too.
        EXPECT_EQ(page != nullptr, c.made);
        ASSERT_EQ(dm->GetPageCount(), 4);
        IDrawPage* placed = dm->GetPage(c.where);
        EXPECT_EQ(AsTest(placed)->background, c.expected);
        // Ids follow the order of creation, not the position: ids 0 to 2 are taken, so the new
        // page gets 3 even when it lands at index 0.
        EXPECT_EQ(placed->GetPageID(), 3);
        if (c.made) {
            EXPECT_EQ(dm->SelectPage(-1, true), page) << "the new page is current";
        }
    }
}

TEST_F(PageList, InsertPageBeyondTheLastPageAddsNothing) {
    dm->NewDocument();
    // With one page, index 1 equals the count and appends, while index 2 would leave a gap and is
    // refused. Unlike index -1, null here comes with an unchanged count.
    EXPECT_EQ(dm->InsertPage(2, 0), nullptr);
    EXPECT_EQ(dm->GetPageCount(), 1);
    EXPECT_NE(dm->InsertPage(1, 0), nullptr);
    EXPECT_EQ(Ids(dm), (std::vector<int32_t>{0, 1}));
}

TEST_F(PageList, IndexesSkipHiddenPagesAndContinueIntoOffstagePages) {
    dm->NewDocument();
    dm->InsertPage(1, 0);
    dm->InsertPage(2, 0);
    IDrawPage* offstage = dm->CreateOffstagePage();
    ASSERT_NE(offstage, nullptr);
    EXPECT_EQ(offstage->IsOffstage(), 1);
    EXPECT_EQ(offstage->GetPageID(), 3);
    // Hiding page 1 closes the gap in the indexes: ids 0 and 2 become indexes 0 and 1, and the
    // offstage page, id 3, follows at index 2.
    dm->GetPage(1)->SetHidden(1);
    EXPECT_EQ(dm->GetPageCount(), 2);
    EXPECT_EQ(Ids(dm), (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(dm->GetPage(2), offstage);
    EXPECT_EQ(dm->GetPageIndexByID(3), 2);
    // A hidden page has no index, so -1 does not mean that the id is unknown; GetPageByID still
    // finds the page.
    EXPECT_EQ(dm->GetPageIndexByID(1), -1);
    EXPECT_NE(dm->GetPageByID(1, 0), nullptr) << "hidden pages are found by id";
    DrawPageList visible;
    // Four pages exist by now, but the list takes neither the hidden nor the offstage one.
    dm->GetPages(&visible);
    EXPECT_EQ(visible.size(), 2u);
}

TEST_F(PageList, SwitchingSavesTheModifiedPageAndOpensTheTarget) {
    dm->NewDocument();
    dm->InsertPage(1, 0);
    IDrawPage* first = dm->GetPage(0);
    IDrawPage* second = dm->SelectPage(1, true);
    AsTest(second)->strokes = {L"M 1 1"};
    // The flag gives the switch below something to save; once the page has been written, the flag
    // is cleared.
    second->SetModified(1);
    ASSERT_EQ(dm->SelectPage(0, true), first);
    EXPECT_EQ(second->IsModified(), 0);
    EXPECT_NE(AsTest(second)->lastPageFile.find(L"page1.svg"), std::wstring::npos);
    // NewDocument already opened this page once, and coming back to it does not open it again.
    EXPECT_EQ(AsTest(first)->openCount, 1);
    EXPECT_EQ(dm->SelectPage(7, true), first) << "an index outside the pages keeps the current page";
    EXPECT_EQ(dm->SelectPage(1, false), second) << "without activate nothing changes";
    // Index -1 lies outside the pages and so works as a query for the current page. It shows that
    // the call without activate returned the second page but left the first one current.
    EXPECT_EQ(dm->SelectPage(-1, true), first);
    EXPECT_EQ(dm->SelectPageByID(1), second);
    EXPECT_EQ(dm->SelectPageByID(1), second);
}

TEST_F(PageList, DeletingTheLastPageSelectsTheNewLastPage) {
    dm->NewDocument();
    dm->InsertPage(1, 0);
    dm->InsertPage(2, 0);
    // Recording starts after the set-up, so the exact comparison below sees the deletion's notice
    // and not those of the inserts.
    StartRecording();
    dm->DeletePage(2);
    EXPECT_EQ(notices, (std::vector<Notice>{{0x3000, 0x202, 2}}));
    EXPECT_EQ(Ids(dm), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(dm->SelectPage(-1, true), dm->GetPage(1));
    dm->DeletePage(5);
    EXPECT_EQ(dm->GetPageCount(), 2);
}

TEST_F(PageList, MovingAPageRaisesTheSmallerIndexAndSelectsIt) {
    dm->NewDocument();
    dm->InsertPage(1, 0);
    dm->InsertPage(2, 0);
    StartRecording();
    // Ids travel with their pages: 0, 1, 2 becomes 2, 0, 1. The one notice carries the smaller of
    // the two indexes, min(2, 0) = 0.
    IDrawPage* moved = dm->MovePage(2, 0);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->GetPageID(), 2);
    EXPECT_EQ(Ids(dm), (std::vector<int32_t>{2, 0, 1}));
    EXPECT_EQ(notices, (std::vector<Notice>{{0x3000, 0x205, 0}}));
    // The target must be an existing index: 3 equals the page count and is refused, although
    // InsertPage accepts the count as a position.
    EXPECT_EQ(dm->MovePage(0, 3), nullptr);
    EXPECT_EQ(dm->MovePage(4, 0), nullptr);
}

TEST_F(PageList, DuplicatesAndOffstageCopiesTakeNewIds) {
    dm->NewDocument();
    AsTest(dm->GetPage(0))->strokes = {L"M 0 0"};
    IDrawPage* copy = dm->DuplicatePage(0);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetPageID(), 1);
    EXPECT_EQ(dm->GetPage(1), copy);
    EXPECT_EQ(AsTest(copy)->strokes, (std::vector<std::wstring>{L"M 0 0"}));
    // Ids 0 and 1 are taken, so the offstage copy gets 2. That is also its index, the first one
    // after the two visible pages.
    EXPECT_EQ(dm->CopyPageToOffstage(0), 2);
    EXPECT_EQ(dm->CopyPageToOffstage(42), -1);
    EXPECT_EQ(dm->GetPageCount(), 2);
    EXPECT_EQ(dm->GetPageIndexByID(2), 2);
}

// The caller uses and empties it; the manager frees it when it ends (the caller cannot), not before.
TEST_F(PageList, CreatePageIsTheCallersUntilTheManagerEnds) {
    IDrawPage* page = dm->CreatePage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(AsTest(page)->initialised, 1);
    EXPECT_EQ(page->GetPageID(), 0);
    // The page is outside the document's list, so it does not count even though it has an id.
    EXPECT_EQ(dm->GetPageCount(), 0);
    page->Release();
    ASSERT_NE(dm->NewDocument(), nullptr);
    EXPECT_EQ(AsTest(page)->initialised, 1) << "a new document leaves it";
}
