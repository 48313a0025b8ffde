// The counting-array, bind-point and align panels and the number-axis dialog typed into as a person
// does: range messages keep a panel open, OK writes back and hides, picks go with their figures.
#include <gtest/gtest.h>

#include <memory>

#include "BoardPage.h"
#include "dialogs/DataExchange.h"
#include "dialogs/DialogTest.h"
#include "panels/ArrayPanels.h"
#include "panels/PointPanels.h"

#include <figcore/Animation.h>
#include <figcore/Annotations.h>
#include <figcore/Arrays.h>
#include <figcore/Constructions.h>
#include <figcore/GRedoUndo.h>
#include <figcore/GVar.h>

namespace plotwright {
namespace {

// Works the property panels and the number-axis dialog through their controls and compares the
// figures, messages, redraws and visibility afterwards. A panel is created hidden, opened on the
// page with edit() or openOn(), given its picks through the selection and its buttons, then
// confirmed with OK. Panels keep pointers to picked figures, so forget() has to be called before a
// figure is deleted. The dialog is modal, so its input is queued with then() before DoModal runs.
class PropertyPanels : public dialogtest::DialogTest {
protected:
    // The redraw callback captures the fixture, so the panel must not outlive the test. Each test
    // destroys the window itself before the pointer releases the panel.
    template <class Panel>
    std::unique_ptr<Panel> made() {
        auto panel = std::make_unique<Panel>();
        EXPECT_TRUE(panel->createHidden());
        panel->setRedraw([this] { ++redraws; });
        return panel;
    }
    plotwright_test::BoardPage board;
    int redraws = 0;
};

TEST_F(PropertyPanels, ACountOutOfRangeKeepsTheArrayPanelOpenAndAGoodOneIsWritten) {
    auto* graph = board.add(new GSArrayGraph);
    graph->setArrayValue(6);
    auto panel = made<CDlgArrayGraph>();
    panel->edit(&board.document(), graph);
    HWND w = panel->m_hWnd;
    EXPECT_EQ(textOf(w, arrayids::kCount), L"6");
    EXPECT_EQ(textOf(w, arrayids::kElementSize), L"50");
    // 0 is just below the range of 1 to 20000, so OK writes nothing, the count stays 6 and the
    // panel stays open for another try.
    type(w, arrayids::kCount, L"0");
    click(w, IDOK);
    EXPECT_EQ(messages, std::vector<std::wstring>{integerRangeMessage(1, 20000)});
    EXPECT_TRUE(panel->IsWindowVisible());
    EXPECT_EQ(graph->getArrayValue(), 6);
    type(w, arrayids::kCount, L"12");
    click(w, IDOK);
    EXPECT_FALSE(panel->IsWindowVisible());
    EXPECT_EQ(graph->getArrayValue(), 12);
    // Writing the count takes no undo snapshot.
    EXPECT_EQ(board.document().getUndoRedo()->undoCount(), 0u);
    panel->DestroyWindow();
}

TEST_F(PropertyPanels, TheGridsSecondPickTakesALengthLabelAndForgetsWithNothingSuitable) {
    GSSegLine* s = board.segment(0, 0, 100, 0);
    board.selectOnly({s});
    // Measures the selected segment and puts the label at the end of the page's list, where back()
    // finds it; the type check confirms that it is the label.
    board.document().CalLength();
    GShape* length = board.document().getShapeList().back();
    ASSERT_EQ(length->type(), 44);
    auto* grid = board.add(new GSArrayGrid);
    auto panel = made<CDlgArrayGrid>();
    panel->edit(&board.document(), grid);
    HWND w = panel->m_hWnd;
    board.selectOnly({length});
    click(w, arrayids::kBindSecond);
    EXPECT_EQ(panel->m_second, length);
    // A segment is neither a parameter nor a measurement. Besides raising the message, the press
    // drops the earlier pick, so the label has to be picked again before OK can bind it.
    board.selectOnly({s});
    click(w, arrayids::kBindSecond);
    EXPECT_EQ(panel->m_second, nullptr);
    EXPECT_EQ(messages, std::vector<std::wstring>{L"请选中一个参数或测量值!"});
    board.selectOnly({length});
    click(w, arrayids::kBindSecond);
    type(w, arrayids::kCount, L"2");
    type(w, arrayids::kSecondCount, L"3");
    click(w, IDOK);
    // The second pick and the second count belong to the rows, the first count to the columns.
    EXPECT_EQ(grid->getParamPtrRow(), length);
    EXPECT_EQ(grid->getCol(), 2);
    EXPECT_EQ(grid->getRow(), 3);
    panel->DestroyWindow();
}

TEST_F(PropertyPanels, AnArrayGoneBeforeOkIsNotWrittenTo) {
    auto* pie = board.add(new GSArrayCircle);
    auto* text = board.add(new GSParamText2);
    auto panel = made<CDlgArrayPie>();
    panel->edit(&board.document(), pie);
    board.selectOnly({text});
    click(panel->m_hWnd, arrayids::kBindParam);
    ASSERT_EQ(panel->m_parameter, text);
    // Each figure is forgotten first and deleted after, so the panel never holds a pointer to a
    // deleted one. OK then has nothing to write but still hides the panel.
    panel->forget(text);
    board.document().deleteShape(text);
    panel->forget(pie);
    board.document().deleteShape(pie);
    click(panel->m_hWnd, IDOK);
    EXPECT_EQ(panel->m_figure, nullptr);
    EXPECT_EQ(panel->m_parameter, nullptr);
    EXPECT_FALSE(panel->IsWindowVisible());
    panel->DestroyWindow();
}

TEST_F(PropertyPanels, BindPointNeedsItsMainPointAndLimitsTheFixedValue) {
    auto panel = made<CDlgBindPoint>();
    // Opened without a main point, so both commands are refused, each with its own message, and
    // the panel stays open.
    panel->openOn(&board.document());
    HWND w = panel->m_hWnd;
    click(w, pointids::kAddBound);
    click(w, IDOK);
    EXPECT_EQ(messages, (std::vector<std::wstring>{L"没有设定主变量!", L"没有设定主变量,不能固定值位移!"}));
    EXPECT_TRUE(panel->IsWindowVisible());

    GSPolyPoint* main = board.pathPoint(board.segment(0, 0, 100, 0));
    GSPolyPoint* follower = board.pathPoint(board.segment(0, 40, 100, 40));
    main->bindVar(0);
    // Hands over the main point, whose variable was bound just before; adding bound points needs
    // that variable.
    panel->edit(&board.document(), main);
    board.selectOnly({main, follower});
    click(w, pointids::kAddBound);
    ASSERT_EQ(main->getVar()->getAnimateCount(), 1);
    EXPECT_EQ(main->getVar()->getAnimations().front()->type(), 12);
    EXPECT_EQ(main->getVar()->getAnimations().front()->getShapes(), std::list<GShape*>{follower});
    // Past the upper limit of 1, so 1 is stored without a message and OK closes the panel.
    type(w, pointids::kFixed, L"3");
    click(w, IDOK);
    EXPECT_DOUBLE_EQ(main->getMoveVal(), 1.0);
    EXPECT_FALSE(panel->IsWindowVisible());
    panel->DestroyWindow();
}

TEST_F(PropertyPanels, AlignRefusesTwoPointsButKeepsItsSnapshotThenMovesOne) {
    GSPoint* fixed = board.point(300, 200);
    GSPoint* a = board.point(10, 20);
    GSPoint* b = board.point(40, 40);
    auto panel = made<CDlgAlignToPoint>();
    panel->openOn(&board.document());
    HWND w = panel->m_hWnd;
    click(w, pointids::kAlign);
    board.selectOnly({fixed});
    click(w, pointids::kSetFixed);
    board.selectOnly({a, b});
    click(w, pointids::kAlign);
    EXPECT_EQ(messages, (std::vector<std::wstring>{L"请先确定定点!", L"请只选中一个点!"}));
    // One snapshot for two refusals: the press without a fixed point stops before it, the press
    // with two points after it. Neither redraws.
    EXPECT_EQ(board.document().getUndoRedo()->undoCount(), 1u);
    EXPECT_EQ(redraws, 0);
    board.selectOnly({b});
    click(w, pointids::kAlign);
    EXPECT_FLOAT_EQ(b->getCoord3().x, 300.0f);
    EXPECT_EQ(redraws, 1);
    // The point is still on the page, but the panel has let go of it, so aligning is refused as it
    // was at the start.
    panel->forget(fixed);
    click(w, pointids::kAlign);
    EXPECT_EQ(messages.back(), L"请先确定定点!");
    panel->DestroyWindow();
}

TEST_F(PropertyPanels, TheMeasuredLocusPanelChecksItsFieldsThenBuildsOnTheSystem) {
    board.system();
    GSSegLine* track = board.segment(0, 500, 200, 500);
    GSPolyPoint* runner = board.pathPoint(track);
    board.selectOnly({track});
    board.document().CalLength();
    GShape* length = board.document().getShapeList().back();
    auto panel = made<CDlgCalLocus>();
    panel->openOn(&board.document());
    HWND w = panel->m_hWnd;
    EXPECT_EQ(textOf(w, pointids::kFrequency), L"200");
    EXPECT_EQ(textOf(w, pointids::kLength), L"5");
    // The fields still hold their valid defaults, so the missing point is what gets reported.
    click(w, pointids::kLocusCreate);
    board.selectOnly({track});
    click(w, pointids::kLocusPoint);
    // 5 is below the lower limit of 10. No point is picked yet either, but the range message is
    // the one shown, so the fields are checked before the point.
    type(w, pointids::kFrequency, L"5");
    click(w, pointids::kLocusCreate);
    EXPECT_EQ(messages, (std::vector<std::wstring>{L"没有选中动画变量点!", L"请只选中一个线上的点!",
                                                   integerRangeMessage(10, 2000)}));
    board.selectOnly({runner});
    click(w, pointids::kLocusPoint);
    EXPECT_EQ(panel->m_point, runner);
    // The locus is built from the selected measurement, so the selection moves from the runner to
    // the length label once the runner has been picked.
    board.selectOnly({length});
    type(w, pointids::kFrequency, L"20");
    click(w, pointids::kLocusCreate);
    EXPECT_EQ(messages.size(), 3u);
    EXPECT_EQ(board.count(69), 1);
    EXPECT_EQ(redraws, 1);
    // The locus was already made by the create button; OK just closes the panel.
    click(w, IDOK);
    EXPECT_FALSE(panel->IsWindowVisible());
    panel->DestroyWindow();
}

TEST_F(PropertyPanels, TheNumberAxisDialogRefusesIntervalsOutsideTheirLimits) {
    CDlgNumberAxis dialog;
    // Set before the dialog runs and shown as the list's selected index.
    dialog.m_decimals = 2;
    then([this](HWND d) {
        EXPECT_EQ(SendMessage(GetDlgItem(d, CDlgNumberAxis::kDecimals), CB_GETCURSEL, 0, 0), 2);
        type(d, CDlgNumberAxis::kValueInterval, L"0");
        // The refused 0 leaves the dialog unconfirmed, so the handler goes on to cancel it.
        EXPECT_EQ(confirm(d), std::optional<intptr_t>(IDCANCEL));
        return std::optional<intptr_t>(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    then([this](HWND d) {
        type(d, CDlgNumberAxis::kValueInterval, L"1");
        // One past the limit of 100. The value interval of 1 is accepted, so its lower limit is
        // inclusive and the message concerns the display interval.
        type(d, CDlgNumberAxis::kDisplayInterval, L"101");
        return confirm(d);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    then([this](HWND d) {
        // The value interval may have a fraction, while the display interval is a whole number,
        // and 100 itself is still allowed.
        type(d, CDlgNumberAxis::kValueInterval, L"2.5");
        type(d, CDlgNumberAxis::kDisplayInterval, L"100");
        return confirm(d);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Two messages for three runs: the last one was accepted, and its values are then read from
    // the dialog's members.
    EXPECT_EQ(messages, (std::vector<std::wstring>{numberRangeMessage(1, 20000), integerRangeMessage(1, 100)}));
    EXPECT_FLOAT_EQ(dialog.m_valueInterval, 2.5f);
    EXPECT_EQ(dialog.m_displayInterval, 100);
}

}  // namespace
}  // namespace plotwright
