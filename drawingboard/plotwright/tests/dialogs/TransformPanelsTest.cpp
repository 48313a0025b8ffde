// The transform panels: copies made from the selected points, following their sources and anchors.
#include <memory>

#include "BoardPage.h"
#include "DialogTest.h"
#include "dialogs/ExactPanels.h"
#include "dialogs/TransformPanels.h"
#include "figcore/GTranslate.h"
#include "figcore/TransformedCopies.h"

namespace plotwright {
namespace {

using plotwright_test::BoardPage;
using plotwright_test::expectAt;

// Drives the move and rotate panels as a user would: select figures on a page, press a pick button
// to fix the axis or centre, then select the points to transform and press OK. The panels act on
// whatever is selected at the moment of a click, so the order of selecting and clicking matters
// throughout. copies() collects the resulting points from the page. The helpers use the fixture's
// page unless another one is passed in.
class TransformPanels : public dialogtest::DialogTest {
protected:
    template <class Panel>
    PanelPtr<Panel> open(BoardPage* on = nullptr) {
        return openPanel<Panel>((on ? on : &page)->document());
    }
    std::vector<GTPoint*> copies(BoardPage* on = nullptr) {
        std::vector<GTPoint*> out;
        // Type 81 marks the transformed points, and the cast relies on that number alone. Results
        // keep the order of the shape list, which the rotation test uses to tell the first copy
        // from the last.
        for (GShape* f : (on ? on : &page)->document().getShapeList())
            if (f->type() == 81) out.push_back(static_cast<GTPoint*>(f));
        return out;
    }
    // The axis from (0, 0) to (0, 100) picked by the panel's axis button.
    void pickAxis(HWND panel, int button, BoardPage* on = nullptr) {
        BoardPage& target = on ? *on : page;
        // a and b are overwritten by each pick and belong to the target page, so they must not be
        // used after a page local to a test is gone.
        a = target.point(0, 0);
        b = target.point(0, 100);
        GSSegLine* axis = target.segment(a, b);
        BoardPage::select({axis});
        click(panel, button);
        // The axis is deselected again so that it does not count as something to transform. Points
        // to be copied must therefore be selected after this helper, not before.
        target.document().clearSelect();
    }

    BoardPage page;
    GSPoint* a = nullptr;
    GSPoint* b = nullptr;
};

TEST_F(TransformPanels, MoveCopiesFollowTheAxisInEitherMode) {
    struct Case {
        int modeButton;
        const wchar_t* amount;
        float expectedY;
    };
    // Relative "1": the whole axis vector; fixed "1": one unit (50 pixels) along it.
    const Case cases[] = {{ids::kTransSecondMode, L"1", 100}, {ids::kTransFirstMode, L"1", 50}, {ids::kTransSecondMode, L"0.5", 50}};
    for (const Case& c : cases) {
        // A fresh page per case keeps the count of copies at one. It is declared before the panel,
        // so the panel is destroyed first and does not outlive its document.
        BoardPage own;
        auto panel = open<CDlgTransMove>(&own);
        EXPECT_TRUE(checked(panel->m_hWnd, ids::kTransSecondMode));
        pickAxis(panel->m_hWnd, ids::kTransPick, &own);
        GSPoint* source = own.point(10, 10);
        BoardPage::select({source});
        click(panel->m_hWnd, c.modeButton);
        type(panel->m_hWnd, ids::kTransValue, c.amount);
        click(panel->m_hWnd, IDOK);
        EXPECT_TRUE(panel->IsWindowVisible());
        ASSERT_EQ(copies(&own).size(), 1u);
        // The axis runs 100 pixels along y and the source is at y = 10. Relative 1 lands at 110,
        // fixed 1 at 60, and relative 0.5 at 60 as well.
        expectAt(copies(&own)[0], 10, 10 + c.expectedY, 0);
        EXPECT_EQ(own.undoCount(), 0u);
    }
}

TEST_F(TransformPanels, MoveNeedsAnAxisAndAddsNothingWithoutSelectedPoints) {
    auto panel = open<CDlgTransMove>();
    GSPoint* p = page.point(10, 10);
    BoardPage::select({p});
    click(panel->m_hWnd, IDOK);
    EXPECT_EQ(messages, std::vector<std::wstring>{L"请先双击一条线确定为位移方向轴"});
    EXPECT_TRUE(copies().empty());
    pickAxis(panel->m_hWnd, ids::kTransPick);
    click(panel->m_hWnd, IDOK);  // the pick cleared the selection
    EXPECT_TRUE(copies().empty());
}

TEST_F(TransformPanels, AnAxisLineSetsTheAxisHereButNotOnTheExactPanels) {
    GSAxisMesh* system = page.system();
    auto move = open<CDlgTransMove>();
    BoardPage::select({system->getXPtr()});
    click(move->m_hWnd, ids::kTransPick);
    // The panel keeps the axis line's own end points, not copies of their positions, so the
    // pointers themselves are compared.
    EXPECT_EQ(move->m_axisStart, system->getXPtr()->getPoint1());
    EXPECT_EQ(move->m_axisEnd, system->getXPtr()->getPoint2());
    EXPECT_TRUE(messages.empty());
    move->ShowWindow(SW_HIDE);  // the panels open at the same place
    auto exact = openPanel<CDlgExactMove>(page.document());
    click(exact->m_hWnd, ids::kPick);
    // The same selection that the move panel accepted is refused here, and the start of the axis
    // stays null.
    EXPECT_EQ(messages, std::vector<std::wstring>{L"请只选中一条线!"});
    EXPECT_EQ(exact->m_axisStart, nullptr);
}

TEST_F(TransformPanels, RotationChainsSkipTheCentreAndFollowTheSource) {
    auto panel = open<CDlgTransRotate>();
    GSPoint* centre = page.point(0, 0);
    GSPoint* p = page.point(100, 0);
    BoardPage::select({centre});
    click(panel->m_hWnd, ids::kTransPick);
    // The centre is selected along with the point on purpose. With 3 iterations, copying both
    // would make six points, but only three are expected.
    BoardPage::select({centre, p});
    type(panel->m_hWnd, ids::kTransValue, L"3");
    type(panel->m_hWnd, ids::kTransAngle, L"90");
    click(panel->m_hWnd, IDOK);
    EXPECT_TRUE(messages.empty());
    const auto made = copies();
    ASSERT_EQ(made.size(), 3u);
    // Each copy turns a quarter from the one before about (0, 0, -1).
    expectAt(made[0], 0, -100, 0);
    expectAt(made[1], -100, 0, 0);
    expectAt(made[2], 0, 100, 0);
    // Each copy takes the previous copy as its source, not the original point. That is why a
    // change at the source has to travel through the whole chain.
    EXPECT_EQ(made[1]->getParentTrans()->getParentObj(), made[0]);

    // The source dragged on: the chain follows.
    p->change(GVector2(100, 0), 9);
    page.document().refresh();
    expectAt(made[2], 0, 200, 0);
}

TEST_F(TransformPanels, IterationsOutsideOneToHundredAreRefusedBeforeAnythingIsBuilt) {
    auto panel = open<CDlgTransRotate>();
    GSPoint* centre = page.point(0, 0);
    GSPoint* p = page.point(100, 0);
    BoardPage::select({centre});
    click(panel->m_hWnd, ids::kTransPick);
    // A valid centre and a selected point are in place, so the iteration count is the only reason
    // left for no copies to appear.
    BoardPage::select({p});
    for (const wchar_t* typed : {L"0", L"101"}) {
        messages.clear();
        type(panel->m_hWnd, ids::kTransValue, typed);
        click(panel->m_hWnd, IDOK);
        EXPECT_EQ(messages, std::vector<std::wstring>{L"“请填入一个在1和100之间的整数。”"});
        // After the refusal the focus is back in the offending field, ready for a correction.
        EXPECT_EQ(GetFocus(), GetDlgItem(panel->m_hWnd, ids::kTransValue));
    }
    EXPECT_TRUE(copies().empty());
}

TEST_F(TransformPanels, AxisRotationNeedsBothAxisPointsAndCentreModeTheCentre) {
    auto panel = open<CDlgTransRotate>();
    GSPoint* p = page.point(100, 0);
    BoardPage::select({p});
    click(panel->m_hWnd, IDOK);
    click(panel->m_hWnd, ids::kTransSecondMode);
    click(panel->m_hWnd, IDOK);
    // Messages are not cleared between the two clicks on OK, so the list shows both refusals in
    // order: first the missing centre, then, after the mode change, the missing axis.
    EXPECT_EQ(messages, (std::vector<std::wstring>{L"请先确定旋转中心", L"请先确定旋转轴"}));

    page.document().clearSelect();
    pickAxis(panel->m_hWnd, ids::kTransAxis);  // the axis from (0, 0) along +y
    // Picking an axis also fills the centre with the axis start, so both modes share that one
    // field.
    EXPECT_EQ(panel->m_centre, a);
    // b lies on the axis as its end point and is left out, so two selected points give a single
    // copy. The point at (100, 0, 0) turned 90 degrees about +y arrives at (0, 0, -100).
    BoardPage::select({p, b});
    type(panel->m_hWnd, ids::kTransAngle, L"90");
    click(panel->m_hWnd, IDOK);
    ASSERT_EQ(copies().size(), 1u);
    expectAt(copies()[0], 0, 0, -100);

    page.document().clearSelect();
    BoardPage::select({a});
    click(panel->m_hWnd, ids::kTransPick);  // a centre clears the axis end
    EXPECT_EQ(panel->m_axisEnd, nullptr);
    // The panel holds plain pointers to points of the page; forget() makes it drop the one it is
    // given, so the centre becomes null.
    panel->forget(a);
    EXPECT_EQ(panel->m_centre, nullptr);
}

}  // namespace
}  // namespace plotwright
