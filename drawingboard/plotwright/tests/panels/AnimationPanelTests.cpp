// The animation panels typed into and clicked as a person does: messages in order, the animation built
// from what was typed, picks forgotten with their figures, and the automatic rotation's settings.
#include <gtest/gtest.h>

#include <memory>

#include "BoardPage.h"
#include "dialogs/DialogTest.h"
#include "panels/AnimationPanels.h"

#include <figcore/Animation.h>
#include <figcore/Constructions.h>
#include <figcore/GRedoUndo.h>
#include <figcore/GVar.h>

namespace plotwright {
namespace {

using namespace aniids;

// Operates the animation panels by clicking and typing, with the message boxes collected in
// messages. A figure is selected on the board and a set button makes the panel keep it; then the
// figures to animate are selected, amounts typed, and Add builds onto the runner's variable. The
// panel holds its picks between clicks, so it must be told to forget figures before they go. Each
// test destroys its panel's window at the end.
class AnimationPanels : public dialogtest::DialogTest {
protected:
    // Creation leaves the window hidden; openOn hands over the page and shows it. The window has
    // to be visible before the clicks that follow.
    template <class Panel>
    std::unique_ptr<Panel> open() {
        auto panel = std::make_unique<Panel>();
        EXPECT_TRUE(panel->createHidden());
        panel->openOn(&board.document());
        EXPECT_TRUE(panel->IsWindowVisible());
        return panel;
    }

    plotwright_test::BoardPage board;
    GSSegLine* track = board.segment(0, 500, 200, 500);
    GSPolyPoint* runner = board.pathPoint(track);
    GSSegLine* axisLine = board.segment(300, 0, 300, 100);
};

TEST_F(AnimationPanels, RotateSaysWhatIsMissingInOrderThenBuildsWhatWasTyped) {
    GSPoint* turned = board.point(50, 50);
    auto panel = open<CDlgAniRotate>();
    HWND w = panel->m_hWnd;
    // Nothing has been picked yet, so the first message is the one about the variable, ahead of
    // centre and axis.
    click(w, kAdd);
    board.selectOnly({runner});
    click(w, kSetVariable);
    click(w, kCentreMode);
    click(w, kAdd);
    click(w, kAxisMode);
    click(w, kAdd);
    // One message per press of Add: a press stops at the first thing missing and does not list the
    // rest.
    EXPECT_EQ(messages, (std::vector<std::wstring>{L"没有设定绑定变量!", L"中心旋转，先确定旋转中心!",
                                                   L"轴旋转，先确定旋转轴!"}));
    // Picking the point gave it a variable, although none of the builds so far went through.
    ASSERT_NE(runner->getVar(), nullptr);
    EXPECT_EQ(runner->getVar()->getAnimateCount(), 0);

    board.selectOnly({axisLine});
    click(w, kSetAxis);
    // The panel already keeps the axis, so the selection is free to name the point to be turned.
    board.selectOnly({turned});
    // The field accepts an expression: 90*2 arrives in the animation as an amount of 180.
    type(w, kEdit1051, L"90*2");
    click(w, kAdd);
    EXPECT_EQ(messages.size(), 3u);
    ASSERT_EQ(runner->getVar()->getAnimateCount(), 1);
    GAnimation* made = runner->getVar()->getAnimations().front();
    EXPECT_EQ(made->type(), 2);
    EXPECT_FLOAT_EQ(made->getAmount(), 180.0f);
    EXPECT_EQ(made->getShapes(), std::list<GShape*>{turned});
    EXPECT_TRUE(panel->IsWindowVisible());
    // Building an animation records no undo step.
    EXPECT_EQ(board.document().getUndoRedo()->undoCount(), 0u);
    panel->DestroyWindow();
}

TEST_F(AnimationPanels, PicksForgottenWithTheirFiguresLeaveOnlyTheMessage) {
    auto panel = open<CDlgAniMove>();
    HWND w = panel->m_hWnd;
    board.selectOnly({runner});
    click(w, kSetVariable);
    board.selectOnly({axisLine});
    click(w, kSetAxis);
    // The panel keeps the end points, which is why naming one end to forget() is enough to drop
    // the axis.
    ASSERT_EQ(panel->m_axis.start, axisLine->getPoint1());
    // The view's forgetting place runs before the figures go.
    panel->forget(axisLine->getPoint1());
    board.document().clearSelect();
    click(w, kAdd);
    // Variable and axis are both gone now. The variable is checked first, so the next message
    // changes from the axis to the variable.
    panel->forget(runner);
    click(w, kAdd);
    EXPECT_EQ(messages, (std::vector<std::wstring>{L"先确定旋转轴!", L"没有设定绑定变量!"}));
    board.selectOnly({runner});
    click(w, kSetVariable);
    panel->forgetAll();
    click(w, kAdd);
    EXPECT_EQ(messages.back(), L"没有设定绑定变量!");
    // Forgetting clears the panel's pick only; the point still has its variable, with nothing
    // bound to it.
    EXPECT_EQ(runner->getVar()->getAnimateCount(), 0);
    panel->DestroyWindow();
}

TEST_F(AnimationPanels, ArcAngleTakesTheTypedAngleAndDirection) {
    GSCircle* circle = board.circle(board.point(50, 50), board.point(80, 50));
    auto panel = open<CDlgAniArcAngle>();
    HWND w = panel->m_hWnd;
    board.selectOnly({runner});
    click(w, kSetVariable);
    board.selectOnly({circle});
    // The sign and the direction button end up in different places: -90 gives a sweep of 90 and
    // reverses the circle, while the button sets the rotate type of the animation.
    type(w, kEdit1003, L"-90");
    click(w, kLargeToSmall);
    click(w, kAdd);
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(runner->getVar()->getAnimateCount(), 1);
    auto* sweep = dynamic_cast<GAniCircleAngle*>(runner->getVar()->getAnimations().front());
    ASSERT_NE(sweep, nullptr);
    EXPECT_FLOAT_EQ(sweep->getAmount(), 90.0f);
    EXPECT_EQ(sweep->getRotateType(), 1);
    EXPECT_EQ(circle->getRotateType(), 1);
    panel->DestroyWindow();
}

TEST_F(AnimationPanels, VisibleSetsItsVariableWithItsOwnButton) {
    GSPoint* shown = board.point(20, 20);
    auto panel = open<CDlgAniVisible>();
    HWND w = panel->m_hWnd;
    board.selectOnly({runner});
    click(w, kSetAxis);  // 1012 is this panel's "设定变量"
    board.selectOnly({shown});
    click(w, kAdd);
    ASSERT_EQ(runner->getVar()->getAnimateCount(), 1);
    // Kind 5 is the visibility animation.
    EXPECT_EQ(runner->getVar()->getAnimations().front()->type(), 5);
    panel->DestroyWindow();
}

TEST_F(AnimationPanels, AutoRotationWithoutAnAxisTurnsAtRateZeroAndHides) {
    auto panel = open<CDlgAutoAnimation>();
    // The rates start at -1 because 0 is an expected result; a hook that was not called would
    // otherwise look like a pass.
    float pageRate = -1, threeView = -1, rate = -1;
    bool on = false;
    panel->setHooks({[&](float s) { pageRate = s; },
                     [&](bool o, const GVector3&, const GVector3&, float r) {
                         on = o;
                         rate = r;
                     },
                     [&](float r) { threeView = r; }});
    HWND w = panel->m_hWnd;
    type(w, kSpeed, L"2");
    type(w, kThreeViewRate, L"3");
    // A missing axis is no reason to refuse here: the turning is switched on, with rate 0.
    click(w, kAutoOk);
    EXPECT_FLOAT_EQ(pageRate, 2.0f);
    EXPECT_TRUE(on);
    EXPECT_FLOAT_EQ(rate, 0.0f);
    EXPECT_FLOAT_EQ(threeView, 3.0f);
    EXPECT_FALSE(panel->IsWindowVisible());

    // OK has hidden the panel, so it must be opened again before the next click can reach it.
    panel->openOn(&board.document());
    board.selectOnly({axisLine});
    click(w, kAutoSetAxis);
    click(w, kAutoOk);
    // The speed is not typed again: the 2 from the first round now gives 0.1, since there is an
    // axis to turn about.
    EXPECT_FLOAT_EQ(rate, 0.1f);
    panel->DestroyWindow();
}

}  // namespace
}  // namespace plotwright
