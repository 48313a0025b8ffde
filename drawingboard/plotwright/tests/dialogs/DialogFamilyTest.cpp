// The dialog family on a real board view: its panels in the panel table, opened by their commands on the
// current page and reset by the view, and the settings commands applied to the view.
#include <algorithm>
#include <cstdio>

#include "BoardFixture.h"
#include "BoardPage.h"
#include "DialogTest.h"
#include "dialogs/ConicPanels.h"
#include "dialogs/DialogFamily.h"
#include "dialogs/ExactPanels.h"
#include "dialogs/ParamDialogs.h"
#include "figcore/Annotations.h"
#include "dialogs/StartupSettings.h"
#include "dialogs/TransformPanels.h"
#include "dialogs/ValueDialogs.h"
#include "figcore/Projection.h"
#include "oscore/Files.h"

namespace plotwright {
namespace {

using plotwright::BoardCommand;

// Runs the dialog family inside a real board view, where commands reach the panels through the
// view's panel table instead of through panels the test builds. Panel tests run a command, or open
// the panel for a figure, and then inspect the panel found at its row. Modal dialogs work the
// other way round: the person's step is queued with `then` before the command runs, because the
// command returns after the dialog has ended. The startup settings file is shared by the tests, so
// it is removed both before and after each one.
class DialogFamily : public dialogtest::DialogTestOn<boardtest::BoardTest> {
protected:
    // Removed before a test first asks for the board, so that options written by an earlier run
    // cannot change the starting state.
    void SetUp() override {
        DialogTestOn::SetUp();
        std::remove(startupSettingsPath().c_str());
    }
    void TearDown() override {
        std::remove(startupSettingsPath().c_str());
        // The board window goes first: closing it through the facade touches the view after the
        // window layer deleted it (CWnd::Default after PostNcDestroy), which ASan reports.
        if (facade && facade->getView()) facade->getView()->DestroyWindow();
        DialogTestOn::TearDown();
    }
};

TEST_F(DialogFamily, PanelCommandsShowTheirPanelOnTheCurrentPage) {
    CSKView& view = Board();
    struct Case {
        BoardCommand command;
        int row;
        UINT dialogId;
    };
    // Each row ties a command to its place in the panel table and to the dialog id the panel
    // carries as its help id.
    const Case cases[] = {
        {BoardCommand::OnEditAlignFreeMove, rows::kExactMove, 148},
        {BoardCommand::OnEditAlignFreeRotate, rows::kExactRotate, 149},
        {BoardCommand::OnEditAlignCoord, rows::kSetPointCoord, 150},
        {BoardCommand::OnEditAlignAxisPointrotate, rows::kPointAxisRotate, 159},
        {BoardCommand::OnCreateTransTotate, rows::kTransRotate, 175},
        {BoardCommand::OnCreateTransMove, rows::kTransMove, 5002},
        {BoardCommand::OnCalExponent, rows::kExpressionVar, 142},
        {BoardCommand::OnParamPointValue, rows::kValuePoint, 169},
        {BoardCommand::OnParamPointOne, rows::kParamOnePoint, 5004},
        {BoardCommand::OnParamPointTwo, rows::kParamTwoPoint, 168},
        {BoardCommand::OnAniSpoor, rows::kLocusPoint, 151},
        {BoardCommand::OnCreateConeEllipse, rows::kEllipse, 190},
        {BoardCommand::OnCreateConeCurvise, rows::kHyperbola, 5006},
        {BoardCommand::OnCreateConePolcurvise, rows::kParabola, 5007},
    };
    for (const Case& c : cases) {
        // The cast gives null for an empty row as well as for a window that is no board panel, and
        // the assertion then ends the test with the row number.
        auto* panel = dynamic_cast<CBoardPanel*>(view.panel(c.row));
        ASSERT_NE(panel, nullptr) << c.row;
        EXPECT_EQ(panel->m_nIDHelp, c.dialogId);
        // The panels exist hidden before their commands run. Those opened earlier in the loop stay
        // open, so this also shows that no earlier command opened this one.
        EXPECT_FALSE(panel->IsWindowVisible());
        view.runCommand(c.command);
        EXPECT_TRUE(panel->IsWindowVisible()) << c.row;
        EXPECT_EQ(panel->page(), view.page());
        EXPECT_EQ(panel->GetWindowText(), CSKView::panelRow(c.row).caption);
    }
}

TEST_F(DialogFamily, AParameterTextOpensItsPanelFilledFromIt) {
    CSKView& view = Board();
    auto* param = new GSParamText2;
    param->setCalValue(2.5f);
    view.page()->addShape(param, false);
    ASSERT_TRUE(openParamProperty(view, param));
    auto* panel = dynamic_cast<CDlgParamProperty*>(view.panel(rows::kParamProperty));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsWindowVisible());
    EXPECT_EQ(panel->m_param, param);
    // The value is shown with two decimals: 2.5 becomes "2.50".
    EXPECT_EQ(textOf(panel->m_hWnd, ids::kPropValue), L"2.50");
    view.page()->deleteShape(param);
    // The panel keeps a plain pointer to the figure, so whoever deletes a figure also has to tell
    // the view, which passes the news on to its panels.
    view.forgetFigures(param);
    EXPECT_EQ(panel->m_param, nullptr);
}

TEST_F(DialogFamily, TheEllipsePanelLabelsItsPointsThroughTheView) {
    CSKView& view = Board();
    // Puts the coordinate system on the board's own page; without it the panel would draw no
    // points to label.
    plotwright_test::PageOn on(*view.page());
    on.system();
    view.runCommand(BoardCommand::OnCreateConeEllipse);
    auto* panel = dynamic_cast<CDlgEllipse*>(view.panel(rows::kEllipse));
    ASSERT_NE(panel, nullptr);
    click(panel->m_hWnd, IDOK);
    EXPECT_FALSE(panel->IsWindowVisible());
    std::vector<std::string> labels;
    // No labeler is set by this test, so the labels are found as the page's figures of type 3.
    // Their number matches the ten that the default ellipse asks for.
    for (GShape* f : view.page()->getShapeList())
        if (f->type() == 3) labels.push_back(static_cast<GSText*>(f)->getText());
    EXPECT_EQ(labels.size(), 10u);
    EXPECT_NE(std::find(labels.begin(), labels.end(), "P"), labels.end());
}

TEST_F(DialogFamily, TheViewsResetDropsThePicksAndHidesTheMovePanels) {
    CSKView& view = Board();
    auto* move = dynamic_cast<CDlgExactMove*>(view.panel(rows::kExactMove));
    auto* coord = dynamic_cast<CDlgSetPointCoord*>(view.panel(rows::kSetPointCoord));
    ASSERT_NE(move, nullptr);
    ASSERT_NE(coord, nullptr);
    auto* a = new GSPoint;
    auto* b = new GSPoint;
    view.page()->addShape(a, false);
    view.page()->addShape(b, false);
    view.runCommand(BoardCommand::OnEditAlignFreeMove);
    view.runCommand(BoardCommand::OnEditAlignCoord);
    // The picks are set directly, to test the reset apart from picking. The two panels share `a`,
    // while `b` belongs to the move panel alone.
    move->m_axisStart = a;
    move->m_axisEnd = b;
    coord->m_relative = a;

    view.page()->deleteShape(a);
    view.forgetFigures(a);
    EXPECT_EQ(move->m_axisStart, nullptr);
    // `b` is still on the page, yet its pick goes too: the view's reset clears the whole axis,
    // whereas a panel's own forget drops just the figure named.
    EXPECT_EQ(move->m_axisEnd, nullptr);
    EXPECT_EQ(coord->m_relative, nullptr);
    EXPECT_FALSE(move->IsWindowVisible());
    EXPECT_TRUE(coord->IsWindowVisible());
    EXPECT_EQ(coord->page(), view.page());  // the page it works on stays
}

TEST_F(DialogFamily, StartupOptionsApplyToTheViewAndDocumentAndAreWritten) {
    CSKView& view = Board();
    // Queued ahead of the command, since the dialog is modal and the step has to be waiting when
    // it comes up.
    then([&](HWND dialog) {
        click(dialog, ids::kHideAxis);
        click(dialog, ids::kNoFaces);
        return confirm(dialog);
    });
    view.runCommand(BoardCommand::OnSetConfig);
    EXPECT_FALSE(view.axisOnChanging);
    EXPECT_EQ(view.document.axisOnChanging, 0);
    EXPECT_FALSE(view.autoCreatePlane);
    EXPECT_EQ(view.showType, 1);  // option 1 off: hidden edges dashed
    // The explicit length 12 is needed: built from the literal alone, the string would end at its
    // first zero byte and be empty.
    EXPECT_EQ(os::ReadFileBytes(startupSettingsPath()), std::string("\0\0\0\0\x01\0\0\0\x01\0\0\0", 12));

    // The dialog comes up with the choices stored before, so a second click on kHideAxis takes the
    // hiding back and axisOnChanging becomes true again.
    then([&](HWND dialog) {
        click(dialog, ids::kOwnStyles);
        click(dialog, ids::kHideAxis);
        return confirm(dialog);
    });
    view.runCommand(BoardCommand::OnSetConfig);
    EXPECT_TRUE(view.axisOnChanging);
    EXPECT_EQ(view.document.axisOnChanging, 1);
    EXPECT_EQ(view.showType, 0);
    EXPECT_EQ(view.document.showType, 0);
}

TEST_F(DialogFamily, CanvasSizeOkReturnsTheScrollToTheOrigin) {
    CSKView& view = Board();
    setScallPosition(GVector2(30, 40));
    // Cancel comes first and must leave the scroll at 30; otherwise the zero after OK would prove
    // nothing about OK.
    then([](HWND) { return std::optional<intptr_t>(IDCANCEL); });
    view.runCommand(BoardCommand::OnSetCanvas);
    EXPECT_EQ(getScallPosition().x, 30.0f);
    // The size fields are left as they are, so OK resets the scroll even with no new size typed.
    then([&](HWND dialog) { return confirm(dialog); });
    view.runCommand(BoardCommand::OnSetCanvas);
    EXPECT_EQ(getScallPosition().x, 0.0f);
    EXPECT_EQ(getScallPosition().y, 0.0f);
}

}  // namespace
}  // namespace plotwright
