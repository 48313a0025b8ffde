// The list's header row and custom draw, the header control's drags and notice forms, the tab
// control's owner-drawn tabs and display area, and the display depth window DCs answer.
#include <functional>
#include <string>
#include <vector>

#include "osui/Gdi.h"
#include "osui/Header.h"
#include "osui/ListView.h"
#include "osui/Screens.h"
#include "osui/TabControl.h"
#include "wbtesting_ui/UiTest.h"

namespace {

using namespace wbtesting;

// Records the notices and custom-draw stages it gets and answers them as told.
class Parent : public CWnd {
public:
    std::vector<UINT> codes;
    std::vector<DWORD> stages;
    // Holds the item index of each tab in the order the tab control asked for it to be drawn.
    std::vector<UINT> drawnTabs;
    // Non-zero keeps a divider drag from starting. It answers the begin-track notices in place of
    // `noticeAnswer`.
    LRESULT refuseTrack = 0;
    LRESULT noticeAnswer = 0;  // the answer to other notices
    LRESULT stageAnswer = CDRF_NOTIFYITEMDRAW;
    // Runs for each notice, custom draw included, before the answer is settled, so a test's
    // callback has to look at the code before it casts to a fuller struct.
    std::function<void(const NMHDR*)> onNotice;

protected:
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override {
        const auto* n = reinterpret_cast<const NMHDR*>(lParam);
        codes.push_back(n->code);
        if (onNotice) onNotice(n);
        *result = noticeAnswer;
        // The later assignments win: `noticeAnswer` is only the default, so a test that sets it to
        // 1 still lets a divider drag begin, because `refuseTrack` replaces it here.
        if (n->code == HDN_BEGINTRACKW || n->code == HDN_BEGINTRACKA) *result = refuseTrack;
        if (n->code == NM_CUSTOMDRAW) {
            auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
            stages.push_back(cd->nmcd.dwDrawStage);
            // The colour goes into the sender's own struct, where the list finds it once the
            // notice returns. At the prepaint stage `stageAnswer` decides whether notices for the
            // rows follow; at the later stages the answer asks for the cells as well.
            cd->clrTextBk = RGB(10, 200, 30);
            *result = cd->nmcd.dwDrawStage == CDDS_PREPAINT ? stageAnswer : CDRF_NOTIFYSUBITEMDRAW;
        }
        // TRUE marks the notice as handled, so the sender gets `*result` as its answer.
        return TRUE;
    }
    void OnDrawItem(int, DRAWITEMSTRUCT* dis) override {
        if (dis->CtlType == ODT_TAB) drawnTabs.push_back(dis->itemID);
    }
};

// A 400 by 300 report list inside a recording parent. The columns are 100 and 80 px wide, so in
// header coordinates the first divider is at x = 100 and the second column runs from 100 to 180;
// the tests' mouse points build on these numbers.
class HeaderList : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(
            parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, RECT{0, 0, 500, 400}, nullptr, 0));
        // The parent window has to exist by now, since the list is created as its child and sends
        // its notices there.
        ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, RECT{0, 0, 400, 300}, &parent, 3));
        list.InsertColumn(0, L"One", LVCFMT_LEFT, 100);
        list.InsertColumn(1, L"Two", LVCFMT_CENTER, 80);
    }
    void TearDown() override {
        // Destroying the parent window takes the child list with it, ahead of the base class's own
        // teardown.
        parent.DestroyWindow();
        UiTest::TearDown();
    }
    // `from` and `to` are x positions in the header's client area. The pump at the end lets what
    // the drag posted arrive before the test looks at the result.
    void DragDivider(HWND header, int from, int to) {
        Input::Drag(Input::ClientPoint(header, from, 5), Input::ClientPoint(header, to, 5));
        RunUntilIdle();
    }
    // Drops the custom-draw notices, whose number depends on how often the windows repaint, so
    // that the rest can be compared as an exact sequence.
    std::vector<UINT> Headers(const std::vector<UINT>& codes) {
        std::vector<UINT> out;
        for (UINT c : codes)
            if (c != NM_CUSTOMDRAW) out.push_back(c);
        return out;
    }

    Parent parent;
    CListCtrl list;
};

TEST_F(HeaderList, TheHeaderRowComesWhenAskedAndPushesTheRowsDown) {
    list.InsertItem(0, L"a");
    RECT row{};
    list.GetItemRect(0, &row);
    // Nobody has asked for the header yet, so the first row starts at the top of the list.
    EXPECT_EQ(row.top, 0);
    const HWND header = list.GetHeaderWindow();
    ASSERT_NE(header, nullptr);
    // Asking again gives the same window and does not make a second header.
    EXPECT_EQ(list.GetHeaderWindow(), header);
    list.GetItemRect(0, &row);
    EXPECT_EQ(row.top, osui::kHeaderHeight);
    EXPECT_EQ(SendMessage(header, HDM_GETITEMCOUNT, 0, 0), 2);
    // The mask names the fields wanted back; the item's index goes in wParam of the message.
    HDITEMW item{HDI_FORMAT | HDI_WIDTH, 0, nullptr, nullptr, 0, 0, 0};
    SendMessage(header, HDM_GETITEMW, 1, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(item.cxy, 80);
    EXPECT_EQ(item.fmt, HDF_CENTER);
}

// One drag of the first divider from 100 to 140: `width` is 140 when the parent lets it pass and
// 100 when `refuse` is non-zero.
struct DragCase {
    const char* name;
    bool unicode;
    LRESULT refuse;
    int width;
};

class Drags : public HeaderList, public testing::WithParamInterface<DragCase> {};

TEST_P(Drags, ADividerDragResizesTheColumnUnlessRefused) {
    const DragCase& c = GetParam();
    const HWND header = list.GetHeaderWindow();
    // Chooses whether the header sends the W or the A codes of its notices; `Parent` answers the
    // begin-track notice in both forms.
    SendMessage(header, CCM_SETUNICODEFORMAT, c.unicode, 0);
    parent.refuseTrack = c.refuse;
    DragDivider(header, 100, 140);
    EXPECT_EQ(list.GetColumnWidth(0), c.width);
    // The header keeps a width of its own for the item, and it must agree with the list's column.
    HDITEMW item{HDI_WIDTH, 0, nullptr, nullptr, 0, 0, 0};
    SendMessage(header, HDM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(item.cxy, c.width);
}

INSTANTIATE_TEST_SUITE_P(Table, Drags,
                         testing::Values(DragCase{"Wide", true, 0, 140}, DragCase{"Narrow", false, 0, 140},
                                         DragCase{"Refused", true, 1, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeaderList, TheNoticesReachTheListsParentInTheFormAsked) {
    const HWND header = list.GetHeaderWindow();
    // Forgets what was sent while the windows came up, so the comparison starts at the first drag.
    parent.codes.clear();
    DragDivider(header, 100, 120);
    SendMessage(header, CCM_SETUNICODEFORMAT, FALSE, 0);
    // The first drag left the divider at 120, so the second has to take hold of it there; it ends
    // at 130.
    DragDivider(header, 120, 130);
    EXPECT_EQ(Headers(parent.codes), (std::vector<UINT>{HDN_BEGINTRACKW, HDN_ENDTRACKW, HDN_ITEMCHANGEDW,
                                                        HDN_BEGINTRACKA, HDN_ENDTRACKA, HDN_ITEMCHANGEDA}));
    EXPECT_EQ(list.GetColumnWidth(0), 130);
}

// A click on an item tells which one; a press that ends on another item or a divider drag is no click.
TEST_F(HeaderList, AClickOnAnItemReachesTheListsParentWithTheItem) {
    const HWND header = list.GetHeaderWindow();
    std::vector<int> clicked;
    parent.onNotice = [&](const NMHDR* n) {
        // The cast to NMHEADERW holds only for header notices, hence the check of the code first.
        if (n->code == HDN_ITEMCLICKW) clicked.push_back(reinterpret_cast<const NMHEADERW*>(n)->iItem);
    };
    // x = 140 lies in the second column and x = 30 in the first, which gives 1 and then 0. The
    // drag from 30 to 150 is pressed on item 0 and released on item 1, and the next one starts on
    // the divider, so neither adds an entry.
    Input::Click(Input::ClientPoint(header, 140, 5));
    Input::Click(Input::ClientPoint(header, 30, 5));
    Input::Drag(Input::ClientPoint(header, 30, 5), Input::ClientPoint(header, 150, 5));
    DragDivider(header, 100, 120);
    RunUntilIdle();
    EXPECT_EQ(clicked, (std::vector<int>{1, 0}));
}

struct DividerCase {
    const char* name;
    const wchar_t* cell;  // the first column's one cell
    LRESULT answer;       // the parent's answer to HDN_DIVIDERDBLCLICK
    bool unicode;
    int grows;            // the column's width afterwards against its 100 px: 1 wider, -1 narrower, 0 as it was
};

class DividerDoubleClicks : public HeaderList, public testing::WithParamInterface<DividerCase> {};

// A double click on the first column's divider sizes that column to its cell, wider or narrower, unless
// the parent refuses; the header row follows the list, and the second column stays as it was.
TEST_P(DividerDoubleClicks, SizeTheColumnToItsContentsUnlessRefused) {
    const DividerCase& c = GetParam();
    list.InsertItem(0, c.cell);
    // A longer text in the second column would show up as a changed width if the wrong column were
    // sized.
    list.SetItemText(0, 1, L"second column");
    const HWND header = list.GetHeaderWindow();
    SendMessage(header, CCM_SETUNICODEFORMAT, c.unicode, 0);
    std::vector<int> told;
    parent.onNotice = [&](const NMHDR* n) {
        // Only the form chosen above is collected, so a notice sent in the other form would leave
        // `told` empty.
        if (n->code == (c.unicode ? HDN_DIVIDERDBLCLICKW : HDN_DIVIDERDBLCLICKA))
            told.push_back(reinterpret_cast<const NMHEADERW*>(n)->iItem);
    };
    // Reaches the divider double-click notice, where 1 refuses the new size and 0 allows it.
    parent.noticeAnswer = c.answer;
    Input::DoubleClick(Input::ClientPoint(header, 101, 5));  // a pixel off the divider still takes it
    RunUntilIdle();
    EXPECT_EQ(told, std::vector<int>{0});
    const int width = list.GetColumnWidth(0);
    // Reduces the width to its direction against 100, so the test does not depend on the font: 130
    // gives 1, 60 gives -1 and 100 gives 0. The real width is printed on failure.
    EXPECT_EQ(width > 100 ? 1 : width < 100 ? -1 : 0, c.grows) << width;
    HDITEMW item{HDI_WIDTH, 0, nullptr, nullptr, 0, 0, 0};
    SendMessage(header, HDM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(item.cxy, width);
    EXPECT_EQ(list.GetColumnWidth(1), 80);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DividerDoubleClicks,
    testing::Values(DividerCase{"LongCellWide", L"a cell text much longer than its column", 0, true, 1},
                    DividerCase{"LongCellNarrow", L"a cell text much longer than its column", 0, false, 1},
                    DividerCase{"ShortCell", L"ab", 0, true, -1},
                    DividerCase{"Refused", L"a cell text much longer than its column", 1, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Off the dividers a double click tells the item and its second click is a click as well; the widths stay.
TEST_F(HeaderList, ADoubleClickOnAnItemTellsTheItem) {
    // The cell does not fit its column, so a double click wrongly taken for one on the divider
    // would change the width checked at the end.
    list.InsertItem(0, L"a cell text much longer than its column");
    const HWND header = list.GetHeaderWindow();
    std::vector<UINT> told;
    parent.onNotice = [&](const NMHDR* n) {
        if (n->code == HDN_ITEMDBLCLICKW || n->code == HDN_DIVIDERDBLCLICKW || n->code == HDN_ITEMCLICKW)
            told.push_back(n->code);
    };
    Input::DoubleClick(Input::ClientPoint(header, 40, 5));
    RunUntilIdle();
    // The first release is a click, the second press is the double click, and the second release
    // is a click again.
    EXPECT_EQ(told, (std::vector<UINT>{HDN_ITEMCLICKW, HDN_ITEMDBLCLICKW, HDN_ITEMCLICKW}));
    EXPECT_EQ(list.GetColumnWidth(0), 100);
}

// SetColumnWidth's content sizes: the heading counts only when asked for, or when there are no rows.
TEST_F(HeaderList, ContentSizesCountTheHeadingWhenAsked) {
    list.InsertColumn(2, L"a long heading for a short cell", LVCFMT_LEFT, 50);
    ASSERT_TRUE(list.SetColumnWidth(2, LVSCW_AUTOSIZE_USEHEADER));
    // With no rows only the heading can be measured; this width is the yardstick for the two
    // sizings below.
    const int withoutRows = list.GetColumnWidth(2);
    EXPECT_GT(withoutRows, 50);
    list.InsertItem(0, L"x");
    list.SetItemText(0, 2, L"ab");
    ASSERT_TRUE(list.SetColumnWidth(2, LVSCW_AUTOSIZE));
    // The cell is shorter than the heading, so sizing to the cells alone must come out narrower.
    EXPECT_LT(list.GetColumnWidth(2), withoutRows);
    ASSERT_TRUE(list.SetColumnWidth(2, LVSCW_AUTOSIZE_USEHEADER));
    EXPECT_EQ(list.GetColumnWidth(2), withoutRows);
    // Three columns have the indexes 0 to 2, so 3 names none and the call fails.
    EXPECT_FALSE(list.SetColumnWidth(3, 40));
}

TEST_F(HeaderList, CustomDrawAsksPerRowAndCellAndTakesTheColours) {
    list.InsertItem(0, L"a");
    list.InsertItem(1, L"b");
    // Drops the stages of earlier painting, so that exactly one repaint is compared: one notice
    // for the list, then for each of the two rows one for the row and two for its cells, seven in
    // all.
    parent.stages.clear();
    list.Invalidate();
    RunUntilIdle();
    const DWORD cell = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
    EXPECT_EQ(parent.stages, (std::vector<DWORD>{CDDS_PREPAINT, CDDS_ITEMPREPAINT, cell, cell,
                                                 CDDS_ITEMPREPAINT, cell, cell}));
    // No header was asked for, so y = 2 lies in the first row. RGB(10, 200, 30) is 0A, C8, 1E in
    // hex; the pixel has red in its highest colour byte, and the mask drops the alpha.
    EXPECT_EQ(osui::GrabWindowPixels(list.m_hWnd).At(50, 2) & 0xFFFFFF, 0x0AC81Eu);
    // With the default answer at the prepaint stage the list asks nothing about rows or cells.
    parent.stageAnswer = CDRF_DODEFAULT;
    parent.stages.clear();
    list.Invalidate();
    RunUntilIdle();
    EXPECT_EQ(parent.stages, std::vector<DWORD>{CDDS_PREPAINT});
}

TEST_F(HeaderList, OwnerDrawnTabsAreDrawnByTheParentAndTheDisplayAreaLiesBelowThem) {
    CTabCtrl tab;
    ASSERT_TRUE(tab.Create(WS_CHILD | WS_VISIBLE | TCS_OWNERDRAWFIXED, RECT{0, 310, 300, 390}, &parent, 4));
    tab.InsertItem(0, L"a");
    tab.InsertItem(1, L"b");
    parent.drawnTabs.clear();
    tab.Invalidate();
    RunUntilIdle();
    EXPECT_EQ(parent.drawnTabs, (std::vector<UINT>{0, 1}));
    // The tab control's own area, 300 by 80, as its client coordinates have it.
    RECT area{0, 0, 300, 80}, tabRect{};
    tab.AdjustRect(FALSE, &area);
    tab.GetItemRect(0, &tabRect);
    EXPECT_EQ(area.top, tabRect.bottom);
    // TRUE goes the other way, from display area to window area, and so undoes the first call: the
    // top is back at 0.
    tab.AdjustRect(TRUE, &area);
    EXPECT_EQ(area.top, 0);
}

TEST_F(HeaderList, WindowDcsAnswerTheInjectedDisplayDepth) {
    osui::ScreenPhysics physics;
    physics.bitsPerPixel = 8;
    osui::SetScreenPhysicsForTests(&physics);
    HDC dc = GetDC(list.m_hWnd);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 8);
    osui::SetScreenPhysicsForTests(nullptr);
    // The same DC is asked again without being fetched anew: the depth is looked up at each
    // question, not fixed by GetDC.
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 32);
    ReleaseDC(list.m_hWnd, dc);
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(240, 240, 240));
}

}  // namespace
