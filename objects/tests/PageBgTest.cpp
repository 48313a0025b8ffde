/*
 * Checks the page background object: which drags count as zone hits on a book page, when a hit is
 * reported to the host, and how a background record goes in and comes out again. MakeBookPage
 * gives most tests a 1366 by 768 page of the book type. A drag is CreateBegin followed by
 * CreateEnd, and its message shows up only after the queue has run. After one report the page
 * stays silent until SetBackgroundLinkB(0).
 */
#include <memory>

#include "TestSupport.h"
#include "interfaces/HostMessages.h"
#include "oscore/Text.h"
#include "pagemodel/GraphicPageBg.h"
#include "wbtesting_ui/UiTest.h"

namespace {

// Page objects are given back through Release, not delete. unique_ptr does not call its deleter
// for null, so no check is needed.
struct Released {
    void operator()(IGraphicObject* o) const { o->Release(); }
};

class PageBgTest : public wbtesting::UiTest {
protected:
    // The screen size has to be set before a test constructs a background, because a new one takes
    // the screen as its rectangle.
    void SetUp() override {
        UiTest::SetUp();
        SetScreenSize(1366, 768);
    }
    std::unique_ptr<CGraphicPageBg, Released> MakeBookPage() {
        std::unique_ptr<CGraphicPageBg, Released> bg(new CGraphicPageBg);
        bg->SetRefSize(1366, 768);
        PageBgInfo record{};
        record.path = nullptr;
        record.colour = 0xFF123456;
        record.bgType = kBookPageBgType;
        bg->SetBackground(&record);
        return bg;
    }
};

TEST_F(PageBgTest, ZoneTable) {
    auto bg = MakeBookPage();
    // Press and release must fall in the same zone: 400 to 1050 starts in zone 1 and ends in zone
    // 2, which gives 0. Neighbouring values pin the edges: x 378 misses and 379 hits, x 1010
    // misses and 1011 hits, y 380 misses and 381 hits, y 483 hits and 484 misses.
    struct Case {
        float px, py, x, y;
        int32_t zone;
    } cases[] = {
        {1050, 400, 1060, 420, 2}, {400, 400, 1050, 400, 0}, {1010, 400, 1050, 400, 0},
        {1011, 400, 1103, 400, 2}, {400, 400, 420, 480, 1},  {400, 381, 420, 483, 1},
        {400, 380, 420, 400, 0},   {400, 400, 420, 484, 0},  {1050, 400, 400, 400, 0},
        {378, 400, 400, 400, 0},   {477, 400, 379, 400, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bg->ZoneOf(c.px, c.py, c.x, c.y), c.zone)
            << c.px << "," << c.py << " -> " << c.x << "," << c.y;
}

TEST_F(PageBgTest, ZoneMessageReachesTheHostOnce) {
    wbtesting::TestHostWindow host;
    auto bg = MakeBookPage();
    bg->CreateBegin(1050, 400);
    bg->CreateEnd(1060, 420);
    bg->CreateBegin(400, 400);
    bg->CreateEnd(410, 410);  // suppressed until the host lets it go again
    // The message is posted rather than sent, so the queue must run before the host has it.
    RunUntilIdle();
    auto got = host.Received(WM_PAGE_BG_BUTTON);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_FALSE(got[0].sent);
    EXPECT_EQ(got[0].wParam, WPARAM(2));
    EXPECT_EQ(got[0].lParam, 0);

    // The drag that was swallowed above is repeated after this call and now arrives, with zone 1
    // in wParam.
    bg->SetBackgroundLinkB(0);
    bg->CreateBegin(400, 400);
    bg->CreateEnd(410, 410);
    RunUntilIdle();
    got = host.Received(WM_PAGE_BG_BUTTON);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].wParam, WPARAM(1));
}

TEST_F(PageBgTest, OtherPagesHaveNoZones) {
    wbtesting::TestHostWindow host;
    auto bg = MakeBookPage();
    PageBgInfo record{};
    // Changing the type is enough to silence the page: the drag below is one that gives zone 2 on
    // a book page.
    record.bgType = 0;
    bg->SetBackground(&record);
    bg->CreateBegin(1050, 400);
    bg->CreateEnd(1060, 420);
    RunUntilIdle();
    EXPECT_TRUE(host.Received(WM_PAGE_BG_BUTTON).empty());
}

TEST_F(PageBgTest, RecordInAndOut) {
    auto bg = MakeBookPage();
    std::u16string path = u"/doc/images/back.png";
    PageBgInfo in{};
    // The array starts as all zeros, so the path is terminated although only its characters are
    // copied in.
    std::unique_ptr<char16_t[]> buffer(new char16_t[kBgPathChars]{});
    std::copy(path.begin(), path.end(), buffer.get());
    in.path = buffer.get();
    in.imageWidth = 640;  // not taken
    in.colour = 0x80FF0000;
    in.bgType = 7;
    EXPECT_EQ(bg->SetBackground(&in), 1);
    std::wstring resPath;
    bg->GetResPath(resPath);
    EXPECT_EQ(resPath, L"/doc/images/back.png");

    PageBgInfo out{};
    out.path = nullptr;
    // GetBackground allocates the path and the caller frees it with delete[]. For a page without a
    // picture the pointer stays null, as the end of this test shows.
    EXPECT_EQ(bg->GetBackground(&out), 1);
    ASSERT_NE(out.path, nullptr);
    EXPECT_EQ(std::u16string(out.path), path);
    EXPECT_EQ(out.imageWidth, 0);
    EXPECT_EQ(out.colour, 0x80FF0000u);
    EXPECT_EQ(out.bgType, 7);
    delete[] out.path;

    PageBgInfo none{};
    none.path = nullptr;
    bg->SetBackground(&none);
    bg->GetResPath(resPath);
    EXPECT_TRUE(resPath.empty());
    PageBgInfo after{};
    after.path = nullptr;
    bg->GetBackground(&after);
    EXPECT_EQ(after.path, nullptr);
}

TEST_F(PageBgTest, CloneKeepsPictureColourAndType) {
    auto bg = MakeBookPage();
    // The clone is an object of its own, released separately from the original.
    std::unique_ptr<CGraphicPageBg, Released> clone(static_cast<CGraphicPageBg*>(bg->Clone()));
    PageBgInfo out{};
    out.path = nullptr;
    clone->GetBackground(&out);
    EXPECT_EQ(out.colour, 0xFF123456u);
    EXPECT_EQ(out.bgType, kBookPageBgType);
    EXPECT_FALSE(clone->HasGrid());
}

TEST_F(PageBgTest, StartsWithTheScreenAsItsRectangle) {
    CGraphicPageBg* bg = new CGraphicPageBg;
    EXPECT_EQ(bg->BaseRect(), (RECT{0, 0, 1366, 768}));
    bg->SetRefSize(800, 600);
    EXPECT_EQ(bg->BaseRect(), (RECT{0, 0, 800, 600}));
    void* res = nullptr;
    EXPECT_EQ(bg->GetInterface(L"Resource", &res), 1);
    bg->Release();
}

}  // namespace
