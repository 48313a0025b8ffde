// The settings panel on a 1366 x 768 screen as a teacher sees it: the whole panel on the screen, and
// no page's check box or text lying over a tab or its label.
#include <algorithm>
#include <iterator>

#include "SketchdockFixture.h"

using namespace sketchdock;
using namespace sketchdock_test;

namespace {

class SetPanelLayoutTest : public SketchdockTest {
protected:
    void SetUp() override {
        SketchdockTest::SetUp();
        SetScreenSize(1366, 768);
    }
    static bool Overlap(const RECT& a, const RECT& b) {
        return std::max(a.left, b.left) < std::min(a.right, b.right) &&
               std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
    }
    static bool Inside(const RECT& inner, const RECT& outer) {
        return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
               inner.bottom <= outer.bottom;
    }
    // A tab and the label drawn under it (centred, 15 pixels wider on each side, 40 high).
    static RECT TabWithLabel(const RECT& tab) {
        return RECT{tab.left - 15, tab.top, tab.right + 15, tab.bottom + 3 + 40};
    }
};

TEST_F(SetPanelLayoutTest, EveryPageLiesBesideTheTabsAndThePanelOnTheScreen) {
    ASSERT_TRUE(Enter());
    ClickMenu(kPanelSet);
    CSetDlg* set = Menu().SetPanel();
    ASSERT_TRUE(Shown(set));
    const RECT screen{0, 0, 1366, 768};
    const RECT panel = WindowRect(set->m_hWnd);
    EXPECT_TRUE(Inside(panel, screen)) << panel.left << "," << panel.top << " " << panel.right;
    EXPECT_EQ(panel.right - panel.left, 420);
    EXPECT_EQ(panel.bottom, WindowRect(Menu().Button(kPanelSet)->m_hWnd).top);
    for (int page = 0; page < 3; ++page) {
        ClickButton(*std::next(set->TabButtons().begin(), page));
        ASSERT_TRUE(Shown(set));
        EXPECT_EQ(WindowRect(set->m_hWnd).left, panel.left) << page;
        for (CPngButton* tab : set->TabButtons()) {
            const RECT t = WindowRect(tab->m_hWnd);
            EXPECT_TRUE(Inside(t, panel)) << tab->GetDlgCtrlID();
            for (CPngButton* option : set->PageButtons(page)) {
                if (!option->IsWindowVisible()) continue;
                const RECT o = WindowRect(option->m_hWnd);
                EXPECT_TRUE(Inside(o, panel)) << option->GetDlgCtrlID();
                EXPECT_FALSE(Overlap(o, TabWithLabel(t))) << option->GetDlgCtrlID() << " over " << tab->GetDlgCtrlID();
            }
        }
    }
}

}  // namespace
