// The family on a real board: its commands through the facade, its panels from the view's panel table,
// typed into as a person does, and picks that outlive their figures (deletion, undo, page switch, load)
// leaving only the panels' messages.
#include <gtest/gtest.h>

#include "BoardPanelFixture.h"
#include "panels/AnimationPanels.h"
#include "panels/ArrayPanels.h"
#include "dialogs/DialogFamily.h"
#include "panels/PanelCommands.h"
#include "panels/PointPanels.h"
#include "dialogs/ValueDialogs.h"

#include <figcore/Animation.h>
#include <figcore/Annotations.h>
#include <figcore/Arrays.h>
#include <figcore/GRedoUndo.h>
#include <figcore/GVar.h>
#include <osui/Controls.h>
#include <osui/Input.h>

#include "wbtesting/TempDir.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace plotwright;
using paneltest::BoardPanels;

// Works the panels inside a real board window: commands go through the facade, and the panels come
// from the view's table by row, where they start hidden. A panel keeps pointers to picked figures
// between clicks, so the view has to tell the panels to forget whenever figures are deleted or
// replaced; a press afterwards then ends in a message. Message boxes are confirmed and recorded,
// and other dialogs are cancelled unless the test sets person. The page helper refers to one page
// and has to be made anew after a load.
TEST_F(BoardPanels, EveryPanelRowOfTheFamilyIsMadeHidden) {
    const int rows[] = {panelrows::kAniMove,      panelrows::kAniArcAngle, panelrows::kAniRotate,
                        panelrows::kAniCircleScale, panelrows::kAniTurning, panelrows::kAniVisible,
                        panelrows::kAlignToPoint, panelrows::kCalLocus,    panelrows::kAutoAnimation,
                        panelrows::kAniColor,     panelrows::kBindPoint,   panelrows::kArrayGraph,
                        panelrows::kArrayPie,     panelrows::kArrayGrid,   panelrows::kButtonProperty};
    for (int row : rows) {
        CDialog* made = view->panel(row);
        ASSERT_NE(made, nullptr) << row;
        EXPECT_FALSE(made->IsWindowVisible()) << row;
    }
}

TEST_F(BoardPanels, MeasurementsLabelWhatIsSelected) {
    GSSegLine* a = page->segment(0, 0, 100, 0);
    GSSegLine* b = page->segment(0, 50, 100, 80);
    GSSegLine* c = page->segment(200, 0, 200, 100);
    GSCircle* circle = page->circle(page->point(300, 300), page->point(350, 300));
    // Three segments give a single angle label, between a and c; the one in the middle of the
    // selection is passed over.
    page->selectOnly({a, b, c});
    facade->OnCalAngle();
    ASSERT_EQ(page->count(45), 1);
    // A new figure goes to the end of the page's list, so the last one is the label just made.
    auto* angle = dynamic_cast<GSCalTxt*>(view->page()->getShapeList().back());
    ASSERT_NE(angle, nullptr);
    EXPECT_EQ(angle->getFirstShape(), a);
    EXPECT_EQ(angle->getSecondShape(), c);
    // The page measures segments only: the circle gets no length label.
    page->selectOnly({a, circle});
    // Empties the window's update region first, so that a pending update afterwards can only stem
    // from the command.
    ValidateRect(view->m_hWnd, nullptr);
    facade->OnCalLength();
    EXPECT_EQ(page->count(44), 1);
    EXPECT_TRUE(GetUpdateRect(view->m_hWnd, nullptr, FALSE)) << "the new label shows at once";
    // Two commands ran, the angle and the length, and each left one undo step.
    EXPECT_EQ(view->page()->getUndoRedo()->undoCount(), 2u);
    EXPECT_TRUE(messages.empty());
}

TEST_F(BoardPanels, TheValueRangeAsksNothingOnAnEmptyPageAndSixteenOtherwise) {
    // Clears the page so that the command finds no figure at all; it must then return without
    // opening its dialog.
    view->page()->clear();
    facade->OnCalLinepointval();
    EXPECT_TRUE(captions.empty());
    GSPolyPoint* runner = page->pathPoint(page->segment(0, 0, 100, 0));
    page->selectOnly({runner});
    std::wstring offered;
    // Called while the dialog is up. It reads the number on offer and confirms without typing, so
    // the value written to the point is the default of 16.
    person = [&](HWND d) -> std::optional<intptr_t> {
        HWND edit = GetDlgItem(d, ids::kValue);
        // One extra character makes room for the terminator that GetWindowTextW writes; the resize
        // then cuts the string to the characters copied.
        std::wstring text(size_t(GetWindowTextLengthW(edit)) + 1, L'\0');
        text.resize(size_t(GetWindowTextW(edit, text.data(), int(text.size()))));
        offered = text;
        return IDOK;
    };
    facade->OnCalLinepointval();
    EXPECT_EQ(captions, std::vector<std::wstring>{L"设置范围"});
    EXPECT_EQ(offered, L"16");
    EXPECT_EQ(runner->getTotalValue(), 16);
    ASSERT_NE(runner->getLabel(), nullptr);
    EXPECT_STREQ(runner->getLabel()->getText(), "A") << "the tools' one-letter label";
}

TEST_F(BoardPanels, AMoveAnimationBuiltInThePanelMovesItsPointWhenTheVariableRuns) {
    GSPolyPoint* runner = page->pathPoint(page->segment(0, 400, 200, 400));
    GSSegLine* axis = page->segment(300, 0, 400, 0);
    GSPoint* moved = page->point(100, 100);
    facade->OnAniMove();
    auto* move = panel<CDlgAniMove>(panelrows::kAniMove);
    ASSERT_NE(move, nullptr);
    ASSERT_TRUE(move->IsWindowVisible());
    HWND w = move->m_hWnd;
    page->selectOnly({runner});
    click(w, aniids::kSetVariable);
    page->selectOnly({axis});
    click(w, aniids::kSetAxis);
    // Variable and axis are already held by the panel, so the selection can now name the point to
    // be moved.
    page->selectOnly({moved});
    type(w, aniids::kEdit1003, L"2");
    click(w, aniids::kAdd);
    EXPECT_TRUE(messages.empty());
    ASSERT_NE(runner->getVar(), nullptr);
    ASSERT_EQ(runner->getVar()->getAnimateCount(), 1);
    const float before = moved->getCoord3().x;
    // Ten steps of 0.05 add up to 0.5. The moved point is read only after the refresh that
    // follows.
    for (int i = 0; i < 10; ++i) runner->sportDist(0.05f, 2, 1.0f);
    view->page()->refresh();
    EXPECT_GT(moved->getCoord3().x, before + 1.0f);
}

TEST_F(BoardPanels, StalePicksAfterDeletionUndoPageSwitchAndLoadOnlyGiveMessages) {
    GSPolyPoint* runner = page->pathPoint(page->segment(0, 400, 200, 400));
    GSSegLine* axis = page->segment(300, 0, 400, 0);
    GSPoint* fixed = page->point(50, 50);
    facade->OnAniRotate();
    auto* rotate = panel<CDlgAniRotate>(panelrows::kAniRotate);
    ASSERT_NE(rotate, nullptr);
    page->selectOnly({runner});
    click(rotate->m_hWnd, aniids::kSetVariable);
    page->selectOnly({axis});
    click(rotate->m_hWnd, aniids::kSetAxis);
    auto* align = panel<CDlgAlignToPoint>(panelrows::kAlignToPoint);
    ASSERT_NE(align, nullptr);
    facade->OnEditAlignPointpoint();
    ASSERT_TRUE(align->IsWindowVisible()) << "the command opens its panel";
    page->selectOnly({fixed});
    click(align->m_hWnd, pointids::kSetFixed);
    ASSERT_EQ(align->m_fixed, fixed);

    // Deleted: the forgetting place runs, then the figure goes.
    view->page()->getUndoRedo()->copyAllTooplist(true);
    // Runs before the deletion, while the pointer still names a figure that the panels can compare
    // with their picks.
    view->forgetFigures(runner);
    view->page()->deleteShape(runner);
    view->forgetFigures(fixed);
    view->page()->deleteShape(fixed);
    click(align->m_hWnd, pointids::kAlign);
    // Clicks are sent as input at a position, so a panel lying over the other one could catch
    // them; it is hidden first.
    align->ShowWindow(SW_HIDE);
    click(rotate->m_hWnd, aniids::kAdd);
    // Each panel reports its own missing pick, in the order in which the buttons were pressed.
    EXPECT_EQ(messages, (std::vector<std::wstring>{L"请先确定定点!", L"没有设定绑定变量!"}));

    // Undone: every figure of the page is replaced.
    align->ShowWindow(SW_HIDE);
    openBoardPanel(*view, panelrows::kAniRotate);
    // The earlier point was deleted, so a new one is needed to give the panel a pick that the undo
    // can make stale.
    GSPolyPoint* again = page->pathPoint(page->segment(0, 300, 200, 300));
    page->selectOnly({again});
    click(rotate->m_hWnd, aniids::kSetVariable);
    ASSERT_EQ(rotate->m_variablePoint, again);
    ASSERT_TRUE(view->page()->getUndoRedo()->unDo());
    // Without an argument every pick is dropped. An undo replaces all figures, so there is no
    // single one to name.
    view->forgetFigures();
    EXPECT_EQ(rotate->m_variablePoint, nullptr);
    EXPECT_EQ(rotate->m_axis.start, nullptr);
    click(rotate->m_hWnd, aniids::kAdd);
    // Just one message was added by this press, on top of the two from the deletions.
    EXPECT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages.back(), L"没有设定绑定变量!");

    // A page switch also drops the page the panel works on.
    openBoardPanel(*view, panelrows::kAniRotate);
    // Opening the panel gave it the current page again, so the null below is the work of
    // forgetFigures.
    ASSERT_EQ(rotate->page(), view->page());
    view->forgetFigures();
    EXPECT_EQ(rotate->page(), nullptr);
    page->selectOnly({again});
    click(rotate->m_hWnd, aniids::kSetVariable);
    EXPECT_EQ(messages.back(), L"请只选中一个线上的点!");
    EXPECT_EQ(rotate->m_variablePoint, nullptr);

    // A load replaces every page: the picks of every builder go.
    wbtesting::TempDir temp;
    const std::string saved = (temp / "board.zqm").string();
    GSPolyPoint* loaded = page->pathPoint(page->segment(0, 200, 100, 200));
    // Saved with the new point on the page, so that the load below has a board to bring back.
    facade->OnFileSave(saved);
    openBoardPanel(*view, panelrows::kAniRotate);
    page->selectOnly({loaded});
    click(rotate->m_hWnd, aniids::kSetVariable);
    auto* bind = panel<CDlgBindPoint>(panelrows::kBindPoint);
    ASSERT_NE(bind, nullptr);
    // This panel receives its figure through edit and not through a pick from the selection, yet a
    // load must clear it as well.
    bind->edit(view->page(), loaded);
    facade->OnFileLoad(saved);
    // The load replaced the pages, so the helper is rebuilt on the one that is current now.
    page = std::make_unique<plotwright_test::PageOn>(*view->page());
    EXPECT_EQ(rotate->m_variablePoint, nullptr);
    EXPECT_EQ(bind->m_main, nullptr);
    // Remembers how many messages there are, so that the last check sees only what the final press
    // adds.
    const size_t before = messages.size();
    rotate->ShowWindow(SW_HIDE);
    bind->ShowWindow(SW_SHOWNORMAL);
    click(bind->m_hWnd, IDOK);
    EXPECT_EQ(std::vector<std::wstring>(messages.begin() + long(before), messages.end()),
              std::vector<std::wstring>{L"没有设定主变量,不能固定值位移!"});
}

TEST_F(BoardPanels, EveryAnimationBuilderPressedAfterItsVariablePointWentSaysSo) {
    // The button differs by row: the visibility panel sets its variable with the id that the other
    // builders use for the axis.
    const struct {
        int row;
        int setVariable;
    } builders[] = {{panelrows::kAniMove, aniids::kSetVariable},    {panelrows::kAniArcAngle, aniids::kSetVariable},
                    {panelrows::kAniRotate, aniids::kSetVariable},  {panelrows::kAniCircleScale, aniids::kSetVariable},
                    {panelrows::kAniVisible, aniids::kSetAxis},     {panelrows::kAniColor, aniids::kSetVariable}};
    for (const auto& b : builders) {
        auto* builder = panel<CAniPanel>(b.row);
        ASSERT_NE(builder, nullptr) << b.row;
        openBoardPanel(*view, b.row);
        // Every round needs its own point, since the one from the round before has been deleted.
        GSPolyPoint* runner = page->pathPoint(page->segment(0, 400, 200, 400));
        page->selectOnly({runner});
        click(builder->m_hWnd, b.setVariable);
        ASSERT_EQ(builder->m_variablePoint, runner) << b.row;
        // The panel must let go first; after deleteShape the pointer no longer names a figure.
        view->forgetFigures(runner);
        view->page()->deleteShape(runner);
        // Drops what earlier rounds recorded, so the comparison also proves that the press gives
        // exactly one message.
        messages.clear();
        click(builder->m_hWnd, aniids::kAdd);
        EXPECT_EQ(messages, std::vector<std::wstring>{L"没有设定绑定变量!"}) << b.row;
        // Hidden before the next round so that it cannot lie over the next panel and take its
        // clicks.
        builder->ShowWindow(SW_HIDE);
    }
}

TEST_F(BoardPanels, AutomaticRotationSetsThePageAndPerspectiveRatesAndStartsTheTurning) {
    facade->OnAniAuto();
    auto* automatic = panel<CDlgAutoAnimation>(panelrows::kAutoAnimation);
    ASSERT_NE(automatic, nullptr);
    ASSERT_TRUE(automatic->IsWindowVisible());
    type(automatic->m_hWnd, aniids::kSpeed, L"2");
    click(automatic->m_hWnd, aniids::kAutoOk);
    EXPECT_FALSE(automatic->IsWindowVisible());
    // No axis was set, yet the turning is switched on and no message appears.
    EXPECT_TRUE(view->autoAnimation);
    EXPECT_FLOAT_EQ(view->page()->getAnimationRate(), 2.0f);
    const auto& calls = maker.log.calls;
    // The log is matched as text, so the rate has to appear with its six decimals.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "rate 2.000000"), calls.end());
    EXPECT_TRUE(messages.empty());
}

TEST_F(BoardPanels, TheArrayPanelBindsThroughTheViewAndForgetsItsFigureWithAnyDeletion) {
    auto* graph = page->add(new GSArrayGraph);
    graph->setArrayValue(4);
    auto* text = page->add(new GSParamText2);
    text->setCalValue(9);
    GSPoint* other = page->point(5, 5);
    auto* array = panel<CDlgArrayGraph>(panelrows::kArrayGraph);
    ASSERT_NE(array, nullptr);
    array->edit(view->page(), graph);
    // The text is picked from the selection, while the panel goes on working on the graph given to
    // edit.
    page->selectOnly({text});
    click(array->m_hWnd, arrayids::kBindParam);
    type(array->m_hWnd, arrayids::kCount, L"7");
    click(array->m_hWnd, IDOK);
    // The typed 7 is what the graph takes, not the 9 held by the text that was bound with the same
    // OK.
    EXPECT_EQ(graph->getArrayValue(), 7);
    EXPECT_EQ(graph->getParamPtr(), text);
    EXPECT_FALSE(array->IsWindowVisible());

    array->edit(view->page(), graph);
    // The deleted point has nothing to do with the graph. The panel still lets go of its figure,
    // because it does so on any deletion.
    view->forgetFigures(other);
    view->page()->deleteShape(other);
    EXPECT_EQ(array->m_figure, nullptr);
    type(array->m_hWnd, arrayids::kCount, L"9");
    click(array->m_hWnd, IDOK);
    // With no figure left, OK has nothing to write to: the typed 9 is dropped and the count stays
    // at 7.
    EXPECT_EQ(graph->getArrayValue(), 7);
}

}  // namespace
