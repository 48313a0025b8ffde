// The facade: one board window, its closing, colours and toggles.
#include <figcore/GShapeMgr.h>
#include <osui/Messages.h>

#include "BoardFixture.h"

namespace {

using boardtest::BoardTest;

// Exercises the facade from outside: a test calls Board() for the view, acts through `facade` or a
// copy of it, then checks the view, its document, page or window, or a counter. A facade and its
// copies share one view, and that view lives as long as its window, so closing the window leaves
// none of them with a view. The hook that supplies command handlers is filled before Board() is
// called.
TEST_F(BoardTest, TheBoardWindowIsMadeOnceAndCopiesShareIt) {
    CSKView& view = Board();
    const HWND first = view.m_hWnd;
    EXPECT_EQ(facade->CreateSketchdockWindow(parent.m_hWnd, RECT{0, 0, 10, 10}), first);
    EXPECT_EQ(GetDlgCtrlID(first), int(CSKView::kWindowId));
    EXPECT_EQ(GetParent(first), parent.m_hWnd);
    // The field has the same control id as the board; the two don't clash because GetDlgItem looks
    // among the children of `first`, while the board itself is a child of `parent`.
    const HWND field = GetDlgItem(first, int(CSKView::kWindowId));  // the in-place text field
    EXPECT_EQ(field, view.textEdit.m_hWnd);
    EXPECT_NE(field, nullptr);
    EXPECT_FALSE(IsWindowVisible(field));
    GPlotwright copy(*facade);
    EXPECT_EQ(copy.getView(), &view);
    EXPECT_EQ(currentView(), &view);
}

TEST_F(BoardTest, DestroyingAFacadeClosesItsWindowOnceAndNoneAfter) {
    CSKView& view = Board();
    const HWND window = view.m_hWnd;
    wbtesting::MessageLog log;
    log.Watch(window);
    // The copy has to exist before the reset, so that it outlives the window and shows what a
    // leftover facade sees.
    auto copy = std::make_unique<GPlotwright>(*facade);
    facade.reset();
    RunUntilIdle();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(currentView(), nullptr);  // it died with its view
    EXPECT_EQ(copy->getView(), nullptr);
    EXPECT_EQ(log.Numbers({WM_CLOSE}), std::vector<UINT>{WM_CLOSE});
    copy.reset();  // the window is gone: nothing is sent, nothing touched
    EXPECT_EQ(log.Numbers({WM_CLOSE}), std::vector<UINT>{WM_CLOSE});
    EXPECT_EQ(maker.released, 3);
}

TEST_F(BoardTest, BackgroundColoursAreBytesOver255) {
    CSKView& view = Board();
    struct Case {
        int r, g, b;
        float x, y, z;
    } cases[] = {{255, 255, 255, 1, 1, 1}, {0, 128, 255, 0, 0.50196f, 1}};
    for (const Case& c : cases) {
        facade->setBackColor(c.r, c.g, c.b);
        const GVector3 colour = view.curPage->getBackColor();
        // The tolerance covers the rounded constant: 128 / 255 is 0.501961, against 0.50196 in the
        // table.
        EXPECT_NEAR(colour.x, c.x, 1e-5);
        EXPECT_NEAR(colour.y, c.y, 1e-5);
        EXPECT_NEAR(colour.z, c.z, 1e-5);
    }
}

TEST_F(BoardTest, TogglesTwiceRestoreViewAndDocument) {
    CSKView& view = Board();
    // Two of the settings are held by both the view and its document, so the snapshot takes both
    // copies; a toggle that changed just one of them would show up here.
    const auto state = [&] {
        return std::vector<int>{view.showAxis, view.snapGrid, view.axisOnChanging, view.document.axisOnChanging,
                                view.document.lockMove, view.autoCreatePlane, view.autoAnimation,
                                view.document.autoAnimation};
    };
    const std::vector<int> before = state();
    EXPECT_EQ(before, (std::vector<int>{0, 1, 1, 1, 0, 1, 0, 0}));
    facade->OnViewShowaxisOnchanging();
    EXPECT_FALSE(view.axisOnChanging);
    EXPECT_EQ(view.document.axisOnChanging, 0);
    facade->OnAniAutoanimation();
    EXPECT_EQ(view.document.autoAnimation, 1);
    facade->OnViewShowaxisOnchanging();
    facade->OnAniAutoanimation();
    // The check between the two calls compares with the starting state, so it depends on each
    // earlier toggle having been undone first, including the two switched back just above.
    for (auto toggle : {&GPlotwright::OnViewShowaxis, &GPlotwright::OnViewSnapgrid, &GPlotwright::OnEditLockMove,
                        &GPlotwright::OnEditAutoCreateplane}) {
        (facade.get()->*toggle)();
        EXPECT_NE(state(), before);
        (facade.get()->*toggle)();
    }
    EXPECT_EQ(state(), before);
}

TEST_F(BoardTest, ToolModeSettersSetModeAndClearTheStep) {
    CSKView& view = Board();
    struct Case {
        void (GPlotwright::*set)();
        int mode, sides, textKind;
    } cases[] = {{&GPlotwright::OnCreatePolygon5, 8, 5, 6}, {&GPlotwright::OnCreateBottonEventtext, 29, 5, 29},
                 {&GPlotwright::OnCreateText, 6, 5, 6},     {&GPlotwright::OnCreate2dcircle, 28, 5, 6},
                 {&GPlotwright::OnCreateEarsepoor, 27, 5, 6}, {&GPlotwright::OnToolSelect, 0, 5, 6}};
    for (const Case& c : cases) {
        // A leftover step is planted before each call, so the zero below can only come from the
        // setter. The order of cases matters too: the text kind goes to 29 and must be back at 6
        // in the next case.
        view.tool.subMode = 4;
        (facade.get()->*c.set)();
        EXPECT_EQ(view.tool.toolMode, c.mode);
        EXPECT_EQ(view.tool.subMode, 0);
        EXPECT_EQ(view.tool.polygonSides, c.sides);
        EXPECT_EQ(view.tool.textKind, c.textKind);
    }
}

TEST_F(BoardTest, CommandsReachTheirFamilysHandler) {
    int undone = 0;
    plotwright::testFamily() = [&](CSKView&, plotwright::BoardExtensions& ext) {
        ext.setCommand(plotwright::BoardCommand::OnEditUndo, [&](CSKView&) { ++undone; });
    };
    Board();
    facade->OnEditUndo();
    facade->OnEditRedo();  // no handler: logged once, nothing done
    facade->OnEditRedo();
    EXPECT_EQ(undone, 1);
    EXPECT_STREQ(plotwright::boardCommandName(plotwright::BoardCommand::OnSetCanvas), "OnSetCanvas");
}

}  // namespace
