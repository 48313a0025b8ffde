// The exact-value panels on a page: picks from the selection, moves and turns by typed values, and the
// picks forgotten with their figures.
#include <memory>

#include "BoardPage.h"
#include "DialogTest.h"
#include "dialogs/ExactPanels.h"

namespace plotwright {
namespace {

using plotwright_test::BoardPage;
using plotwright_test::expectAt;

// Tests the panels that move, turn or place figures by typed values. The flow is the same
// throughout: select figures, click kPick to store an axis, centre or reference point in the
// panel, change the selection to what should move, type a value and click kApply.
// BoardPage::select adds to the selection, so it has to be cleared between picking and applying
// unless the picked figures should move too. Each test ends with `destroy`, because the unique_ptr
// from `open` deletes the panel without closing its window first.
class ExactPanels : public dialogtest::DialogTest {
protected:
    template <class Panel>
    std::unique_ptr<Panel> open() {
        auto panel = std::make_unique<Panel>();
        EXPECT_TRUE(panel->createHidden());
        EXPECT_FALSE(panel->IsWindowVisible());
        // Counts the redraws the panel asks for, so a test can tell one redraw per apply from one
        // per figure.
        panel->setRedraw([this] { ++redraws; });
        panel->openOn(&page.document());
        EXPECT_TRUE(panel->IsWindowVisible());
        return panel;
    }
    static void destroy(CBoardPanel& panel) { panel.DestroyWindow(); }

    BoardPage page;
    int redraws = 0;
};

TEST_F(ExactPanels, OneSelectedSegmentAmongOtherFiguresSetsTheAxis) {
    GSPoint* a = page.point(0, 0);
    GSPoint* b = page.point(100, 0);
    GSPoint* c = page.point(0, 100);
    GSSegLine* ab = page.segment(a, b);
    GSSegLine* ac = page.segment(a, c);
    auto panel = open<CDlgExactMove>();

    // The point c is selected as well and must not disturb the pick: just segments are counted.
    BoardPage::select({ab, c});
    click(panel->m_hWnd, ids::kPick);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(panel->m_axisStart, a);
    EXPECT_EQ(panel->m_axisEnd, b);

    BoardPage::select({ac});  // two segments now
    click(panel->m_hWnd, ids::kPick);
    EXPECT_EQ(messages, std::vector<std::wstring>{L"请只选中一条线!"});
    // A refused pick leaves the earlier axis in place.
    EXPECT_EQ(panel->m_axisEnd, b);
    destroy(*panel);
}

TEST_F(ExactPanels, MoveWithoutAnAxisSaysSoAndChangesNothing) {
    GSPoint* p = page.point(10, 10);
    BoardPage::select({p});
    auto panel = open<CDlgExactMove>();
    type(panel->m_hWnd, ids::kPanelValue, L"2");
    click(panel->m_hWnd, ids::kApply);
    EXPECT_EQ(messages, std::vector<std::wstring>{L"先确定旋转轴!"});
    // The missing axis is noticed before a snapshot is taken, so the refused move leaves no undo
    // step.
    EXPECT_EQ(page.undoCount(), 0u);
    expectAt(p, 10, 10, 0);
    destroy(*panel);
}

TEST_F(ExactPanels, MoveCarriesABodyOnceAndFreePointsAlongTheAxis) {
    GSPoint* a = page.point(0, 0);
    GSPoint* b = page.point(0, 300);
    GSSegLine* axis = page.segment(a, b);
    GSPoint* m1 = page.point(100, 0);
    GSPoint* m2 = page.point(200, 0);
    GSSegLine* edge = page.segment(m1, m2);
    page.bodyOf({m1, m2, edge});
    GSPoint* loose = page.point(500, 500);
    auto panel = open<CDlgExactMove>();
    BoardPage::select({axis});
    click(panel->m_hWnd, ids::kPick);
    // Without this the axis would still be selected and would be moved along with the rest.
    page.document().clearSelect();
    BoardPage::select({m1, m2, loose, edge});

    // The field takes an expression. 1+1 gives 2, and one unit is 50 on the page, so the points go
    // 100 along the axis, towards its end b.
    type(panel->m_hWnd, ids::kPanelValue, L"1+1");
    click(panel->m_hWnd, ids::kApply);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(page.undoCount(), 1u);
    // m1, m2 and their edge are all selected and share one body. Moving it once per selected
    // member would carry m1 past y = 100.
    expectAt(m1, 100, 100, 0);
    expectAt(m2, 200, 100, 0);
    expectAt(loose, 500, 600, 0);
    expectAt(a, 0, 0, 0);
    EXPECT_EQ(redraws, 1);
    destroy(*panel);
}

TEST_F(ExactPanels, RotateTurnsTheSelectionAboutThePickedAxis) {
    GSPoint* a = page.point(0, 0);
    // The axis runs along z, so 90 degrees takes (100, 0) to (0, 100); the opposite sense would
    // give (0, -100).
    GSPoint* b = page.point(0, 0, 100);
    GSSegLine* axis = page.segment(a, b);
    GSPoint* p = page.point(100, 0);
    auto panel = open<CDlgExactRotate>();
    BoardPage::select({axis});
    click(panel->m_hWnd, ids::kPick);
    page.document().clearSelect();

    click(panel->m_hWnd, ids::kApply);  // an empty selection: nothing turns, a snapshot is still taken
    EXPECT_EQ(page.undoCount(), 1u);
    expectAt(p, 100, 0, 0);

    BoardPage::select({p});
    type(panel->m_hWnd, ids::kPanelValue, L"90");
    click(panel->m_hWnd, ids::kApply);
    expectAt(p, 0, 100, 0);
    EXPECT_TRUE(messages.empty());
    destroy(*panel);
}

TEST_F(ExactPanels, NinetyDegreesAboutTheUsersYAxisIsAQuarterTurnAboutInternalX) {
    GSPoint* centre = page.point(10, 20, 30);
    GSPoint* p = page.point(10, 120, 30);
    auto panel = open<CDlgPointAxisRotate>();
    EXPECT_TRUE(checked(panel->m_hWnd, ids::kAxisY));

    click(panel->m_hWnd, ids::kApply);
    EXPECT_EQ(messages, std::vector<std::wstring>{L"先确定旋转中心点!"});

    BoardPage::select({centre, p});
    click(panel->m_hWnd, ids::kPick);
    // The earlier message is still in the list, so the last one is compared.
    EXPECT_EQ(messages.back(), L"请只选中一个点!");
    page.document().clearSelect();
    BoardPage::select({centre});
    click(panel->m_hWnd, ids::kPick);
    EXPECT_EQ(panel->m_centre, centre);

    page.document().clearSelect();
    BoardPage::select({p});
    type(panel->m_hWnd, ids::kPanelValue, L"90");
    click(panel->m_hWnd, ids::kApply);
    // Seen from the centre (10, 20, 30), p starts at (0, 100, 0) and ends at (0, 0, 100): y has
    // turned into z while x stays.
    expectAt(p, 10, 20, 130);
    // One snapshot for the one successful turn; the refused apply added none.
    EXPECT_EQ(page.undoCount(), 1u);
    destroy(*panel);
}

TEST_F(ExactPanels, SetPointCoordStacksTheSelectedPointsAtTheOffset) {
    GSPoint* origin = page.point(100, 100, 0);
    GSPoint* p = page.point(0, 0);
    GSPoint* q = page.point(300, 300);
    auto panel = open<CDlgSetPointCoord>();
    click(panel->m_hWnd, ids::kApply);
    EXPECT_EQ(messages, std::vector<std::wstring>{L"先确定相对点!"});
    BoardPage::select({origin});
    click(panel->m_hWnd, ids::kPick);
    page.document().clearSelect();
    BoardPage::select({p, q});
    type(panel->m_hWnd, ids::kOffsetFirst, L"1");
    type(panel->m_hWnd, ids::kOffsetSecond, L"2");
    type(panel->m_hWnd, ids::kOffsetThird, L"0.5");
    click(panel->m_hWnd, ids::kApply);
    // From (100, 100, 0) with 50 per unit: x is 100 + 1 × 50 = 150, y is 100 - 2 × 50 = 0 and z is
    // 0 - 0.5 × 50 = -25. Second and third offsets count against the internal axes.
    expectAt(p, 150, 0, -25);
    // q started elsewhere but lands on the same spot, as the offset is taken from the reference
    // point and not from each point's old place.
    expectAt(q, 150, 0, -25);
    EXPECT_FLOAT_EQ(p->getCoord2().x, q->getCoord2().x);
    destroy(*panel);
}

TEST_F(ExactPanels, CancelOnlyHidesAndThePicksStayUntilTheirFiguresAreForgotten) {
    GSPoint* a = page.point(0, 0);
    GSPoint* b = page.point(100, 0);
    GSSegLine* ab = page.segment(a, b);
    auto panel = open<CDlgExactRotate>();
    BoardPage::select({ab});
    click(panel->m_hWnd, ids::kPick);
    click(panel->m_hWnd, IDCANCEL);
    EXPECT_FALSE(panel->IsWindowVisible());
    EXPECT_TRUE(IsWindow(panel->m_hWnd));
    EXPECT_EQ(panel->m_axisStart, a);

    // Forgetting one end clears that end alone. Half an axis then counts as none, so the apply
    // below is refused.
    panel->forget(b);
    EXPECT_EQ(panel->m_axisStart, a);
    EXPECT_EQ(panel->m_axisEnd, nullptr);
    // Cancel had hidden the panel, and it must be visible again to be clicked. Reopening keeps the
    // remaining pick.
    panel->openOn(&page.document());
    click(panel->m_hWnd, ids::kApply);
    EXPECT_EQ(messages, std::vector<std::wstring>{L"先确定旋转轴!"});
    panel->forgetAll();
    EXPECT_EQ(panel->m_axisStart, nullptr);
    destroy(*panel);
}

}  // namespace
}  // namespace plotwright
