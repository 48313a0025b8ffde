// The tab control: items, selection by click with the parent's say, and selection by message.
#include "osui/Input.h"
#include "osui/TabControl.h"
#include "wbtesting_ui/UiTest.h"

namespace {

using namespace wbtesting;

// Exercises a two-tab control through both ways of selecting: mouse clicks, which consult the
// parent, and calls, which do not. TabParent logs the notification codes in order and can refuse a
// change, so a test sees both what was asked and what came of it. The fixture puts the parent at
// the screen's origin and the control at 10,10 inside it, and the click points depend on that
// offset. The last test changes style, size and minimum width and compares the resulting
// rectangles.
class TabParent : public CWnd {
public:
    std::vector<UINT> codes;
    bool veto = false;

protected:
    // A nonzero result refuses the change. Only TCN_SELCHANGING can get one, and only while veto
    // is set; other codes are logged and answered with 0.
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        codes.push_back(header->code);
        *result = header->code == TCN_SELCHANGING && veto;
        return TRUE;
    }
};

class TabControlTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 300}, nullptr, 0));
        ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, RECT{10, 10, 390, 290}, &parent, 77));
        EXPECT_EQ(tabs.InsertItem(0, L"Info"), 0);
        EXPECT_EQ(tabs.InsertItem(1, L"Config"), 1);
    }
    void TearDown() override {
        tabs.DestroyWindow();
        parent.DestroyWindow();
        UiTest::TearDown();
    }
    POINT CentreOf(int index) {
        RECT r;
        EXPECT_TRUE(tabs.GetItemRect(index, &r));
        // Item rectangles are relative to the control, so its offset of 10,10 is added to get a
        // screen point.
        return POINT{10 + (r.left + r.right) / 2, 10 + (r.top + r.bottom) / 2};
    }
    TabParent parent;
    CTabCtrl tabs;
};

TEST_F(TabControlTest, KeepsItemsAndSelectsTheFirst) {
    EXPECT_EQ(tabs.GetItemCount(), 2);
    EXPECT_EQ(tabs.GetCurSel(), 0);
    EXPECT_EQ(tabs.GetItemText(1), L"Config");
    EXPECT_TRUE(tabs.SetItemText(1, L"Settings"));
    EXPECT_EQ(tabs.GetItemText(1), L"Settings");
    // SetCurSel returns the selection it replaces, here 0. The call after it, with an index out of
    // range, returns -1 and leaves tab 1 selected.
    EXPECT_EQ(tabs.SetCurSel(1), 0);
    EXPECT_EQ(tabs.SetCurSel(5), -1);
    EXPECT_EQ(tabs.GetCurSel(), 1);
    EXPECT_TRUE(parent.codes.empty());  // selecting by message tells nothing
    RunUntilIdle();
}

TEST_F(TabControlTest, AClickAsksTheParentThenSelectsAndTells) {
    Input::Click(CentreOf(1));
    EXPECT_EQ(tabs.GetCurSel(), 1);
    EXPECT_EQ(parent.codes, (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));
    parent.codes.clear();
    parent.veto = true;
    Input::Click(CentreOf(0));
    // The veto keeps tab 1 selected, and TCN_SELCHANGE is not sent for a change that did not
    // happen.
    EXPECT_EQ(tabs.GetCurSel(), 1);
    EXPECT_EQ(parent.codes, (std::vector<UINT>{TCN_SELCHANGING}));
}

TEST_F(TabControlTest, DeletingAllItemsLeavesNoSelection) {
    EXPECT_TRUE(tabs.DeleteAllItems());
    EXPECT_EQ(tabs.GetItemCount(), 0);
    EXPECT_EQ(tabs.GetCurSel(), -1);
}

// Caption-wide tabs by default; the set size for fixed-width and owner-drawn tabs only, its height for
// all; the minimum width over everything; a click lands on the tab the wider rectangle shows.
TEST_F(TabControlTest, ItemSizeAndMinimumWidthShapeTheTabs) {
    struct Case {
        const char* name;
        DWORD style;
        SIZE size;
        int minWidth;
        RECT second;  // the rectangle of tab 1 ("Config")
    };
    RECT caption{};
    ASSERT_TRUE(tabs.GetItemRect(1, &caption));
    // Tabs start at 0 and touch, so the left edge of tab 1 is the width of tab 0. Measuring here
    // keeps the expected values independent of the font.
    const int infoWidth = static_cast<int>(caption.left);
    const int configWidth = static_cast<int>(caption.right - caption.left);
    const Case cases[] = {
        {"caption tabs take only the height", 0, {100, 30}, -1, {infoWidth, 0, infoWidth + configWidth, 30}},
        {"fixed width", TCS_FIXEDWIDTH, {100, 30}, -1, {100, 0, 200, 30}},
        {"owner drawn", TCS_OWNERDRAWFIXED, {100, 30}, 100, {100, 0, 200, 30}},
        {"minimum over captions", 0, {0, 0}, 120, {120, 0, 240, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes both styles before adding those of the case, and the size and minimum are set
        // anew too, so no case depends on the one before.
        tabs.ModifyStyle(TCS_FIXEDWIDTH | TCS_OWNERDRAWFIXED, c.style);
        tabs.SetMinTabWidth(c.minWidth);
        tabs.SetItemSize(c.size);
        RECT r{};
        ASSERT_TRUE(tabs.GetItemRect(1, &r));
        EXPECT_EQ(std::vector<LONG>({r.left, r.top, r.right, r.bottom}),
                  std::vector<LONG>({c.second.left, c.second.top, c.second.right, c.second.bottom}));
        RECT area{0, 0, 380, 280};
        tabs.AdjustRect(FALSE, &area);
        EXPECT_EQ(area.top, c.second.bottom);  // the display area starts below the tabs
    }
    // The setters return the former value: the last case left a minimum of 120, and its size of
    // 0,0 reads back as the default height of 20. Passing -1 also takes the minimum away for the
    // click below.
    EXPECT_EQ(tabs.SetMinTabWidth(-1), 120);
    EXPECT_EQ(tabs.SetItemSize(SIZE{100, 30}).cy, 20);
    tabs.ModifyStyle(0, TCS_FIXEDWIDTH);
    tabs.SetItemSize(SIZE{100, 30});
    // In the control this is 150,25. Fixed tabs of 100 x 30 put it inside tab 1, which spans 100
    // to 200; the y of 25 would miss tabs of the default height 20.
    Input::Click(POINT{10 + 150, 10 + 25});  // beyond the caption-wide first tab, inside the second
    EXPECT_EQ(tabs.GetCurSel(), 1);
}

}  // namespace
