// The skinned list as the play list uses it: measured rows, hovered and selected rows over their
// pictures, texts cut at their column, double clicks, and the skinned scroll bar following the list.
#include <gtest/gtest.h>

#include <string>

#include "WidgetryTest.h"
#include "osui/Input.h"
#include "widgetry/SkinList.h"
#include "widgetry/SkinScrollBar.h"

using namespace widgetry_test;
using wbtesting::Input::ClientPoint;

namespace {

constexpr UINT kListId = 1019;

class Strip : public CWnd {
public:
    std::vector<int> doubleClicked;

protected:
    BOOL OnNotify(WPARAM, LPARAM lp, LRESULT*) override {
        const auto* n = reinterpret_cast<const NMITEMACTIVATE*>(lp);
        if (n->hdr.code == NM_DBLCLK) doubleClicked.push_back(n->iItem);
        return TRUE;
    }
};

class SkinListTest : public WidgetryTest {
protected:
    void SetUp() override {
        WidgetryTest::SetUp();
        widgetry::SetSkinResourceModule(GetHInstance());
        strip.CreateEx(0, nullptr, L"strip", WS_POPUP | WS_VISIBLE, RECT{100, 100, 500, 500}, nullptr, 0);
        ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SINGLESEL,
                                RECT{25, 20, 373, 290}, &strip, kListId));
        list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
        const RECT margins{2, 2, 2, 2};
        ASSERT_EQ(list.SetHoverRowImage(margins, hover.c_str()), 1);
        ASSERT_EQ(list.SetSelectedRowImage(margins, selected.c_str()), 1);
        list.SetItemHeight(30);
        list.InsertColumn(0, L"Title", LVCFMT_LEFT, 250);
        list.InsertColumn(1, L"Time", LVCFMT_LEFT, 80);
        for (int i = 0; i < 20; ++i) {
            const int at = list.InsertItem(i, (L"Song " + std::to_wstring(i)).c_str());
            list.SetItemText(at, 1, L"03:15");
        }
        RunUntilIdle();
    }
    void TearDown() override {
        list.DestroyWindow();
        strip.DestroyWindow();
        WidgetryTest::TearDown();
    }
    uint32_t Pixel(int x, int y) { return osui::GrabWindowPixels(list.m_hWnd).At(x, y) & 0xFFFFFFu; }
    std::wstring hover = L"30430", selected = L"30431", skin = L"30432";
    Strip strip;
    CSkinListCtrl list;
};

TEST_F(SkinListTest, RowsAreMeasuredAtTheSetHeight) {
    EXPECT_EQ(list.GetItemHeight(), 30);
    RECT r{};
    ASSERT_TRUE(list.GetItemRect(2, &r));
    EXPECT_EQ(r.top, 60);
    EXPECT_EQ(r.bottom, 90);
    EXPECT_EQ(list.GetCountPerPage(), 270 / 30);
}

TEST_F(SkinListTest, TheHoveredAndTheSelectedRowsStandOnTheirPictures) {
    const uint32_t plain = Pixel(300, 3 * 30 + 15);
    EXPECT_EQ(plain, 0xF5FEFFu & 0xFFFFFFu) << "the list's background colour (0xFFFEF5 as BGR)";
    wbtesting::Input::Move(ClientPoint(list.m_hWnd, 300, 3 * 30 + 15));
    RunUntilIdle();
    EXPECT_EQ(list.m_nHoverItem, 3);
    EXPECT_EQ(widgetry::LastHoveredListItem(), 3);
    const uint32_t hovered = Pixel(300, 3 * 30 + 15);
    EXPECT_NE(hovered, plain);
    EXPECT_GT(hovered & 0xFF, (hovered >> 16) & 0xFF) << "the light blue hover row";
    wbtesting::Input::Click(ClientPoint(list.m_hWnd, 300, 5 * 30 + 15));
    RunUntilIdle();
    EXPECT_EQ(list.GetSelectionMark(), 5);
    EXPECT_TRUE(list.GetItemState(5, LVIS_SELECTED));
    const uint32_t chosen = Pixel(300, 5 * 30 + 15);
    EXPECT_LT((chosen >> 16) & 0xFF, 0x80) << "the blue selected row";
    EXPECT_GT(chosen & 0xFF, 0xC0);
}

TEST_F(SkinListTest, WithoutRowPicturesSelectedAndHoveredRowsLookLikeTheOthers) {
    CSkinListCtrl bare;
    ASSERT_TRUE(
        bare.Create(WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED, RECT{25, 300, 373, 390}, &strip, 7));
    bare.SetItemHeight(30);
    bare.InsertColumn(0, L"Title", LVCFMT_LEFT, 250);
    bare.InsertItem(0, L"");
    bare.InsertItem(1, L"");
    bare.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    RunUntilIdle();
    const osui::Pixels shown = osui::GrabWindowPixels(bare.m_hWnd);
    EXPECT_EQ(shown.At(100, 15), shown.At(100, 45));
    bare.DestroyWindow();
}

TEST_F(SkinListTest, ALongTextEndsWithAnEllipsisInsideItsColumn) {
    list.SetItemText(0, 0, std::wstring(300, L'W').c_str());
    list.Invalidate();
    RunUntilIdle();
    const osui::Pixels shown = osui::GrabWindowPixels(list.m_hWnd);
    int inkPastColumn = 0, inkInColumn = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 200; x < 250; ++x) inkInColumn += (shown.At(x, y) & 0xFF) < 0x80;
        for (int x = 251; x < 254; ++x) inkPastColumn += (shown.At(x, y) & 0xFF) < 0x80;
    }
    EXPECT_GT(inkInColumn, 0);
    EXPECT_EQ(inkPastColumn, 0) << "nothing drawn between the columns";
    EXPECT_EQ(list.GetItemText(0, 0).size(), 300u) << "the stored text stays whole";
}

TEST_F(SkinListTest, ADoubleClickTellsTheParentTheRow) {
    wbtesting::Input::DoubleClick(ClientPoint(list.m_hWnd, 100, 2 * 30 + 10));
    EXPECT_EQ(strip.doubleClicked, (std::vector<int>{2}));
}

TEST_F(SkinListTest, TheSkinnedScrollBarFollowsTheListAndScrollsIt) {
    ASSERT_EQ(list.SetScrollBarSkin(skin.c_str()), 1);
    RunUntilIdle();
    const SkinScrollBarState* s = GetSkinScrollBarState(list.m_hWnd);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->vert.nMax, 19);
    EXPECT_EQ(s->vert.nPage, 9u);
    EXPECT_TRUE(list.GetStyle() & WS_VSCROLL);
    const SkinBarGeometry g = SkinBarGeometryOf(list.m_hWnd, SB_VERT);
    wbtesting::Input::Click(POINT{g.bar.left + 8, g.bar.bottom - 5});
    EXPECT_EQ(list.GetTopIndex(), 1);
    EXPECT_EQ(s->vert.nPos, 1) << "the list gave the skinned bar its new position";
    list.DeleteAllItems();
    EXPECT_FALSE(list.GetStyle() & WS_VSCROLL) << "nothing to scroll: the bar goes";
}

}  // namespace
