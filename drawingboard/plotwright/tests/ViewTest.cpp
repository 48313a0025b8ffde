// The board view: paint, resize, pointer routing, right press, timers, focus, button windows, pages,
// panels and the forgetting place.
#include <figcore/Annotations.h>
#include <figcore/GShapeMgr.h>
#include <figcore/Points.h>
#include <osui/Dialogs.h>
#include <osui/Messages.h>

#include "BoardFixture.h"
#include "DocumentBytes.h"
#include "wbtesting/TempDir.h"

namespace {

using boardtest::BoardTest;

// Packs a point as mouse messages carry it, y in the high word and x in the low: at(10, 5) gives
// 0x0005000A. The mask keeps the sign bits of a negative x from spilling into y.
LPARAM at(int x, int y) {
    return LPARAM((y << 16) | (x & 0xFFFF));
}

// A mode handler that records what reaches it.
struct Recorder : plotwright::ModeHandler {
    // The view's tool mode is written down with the press, so a test can tell a handler chosen for
    // its own mode from one that stands in for another.
    void press(CSKView& v, UINT, POINT pt) override { calls.push_back("press " + std::to_string(pt.x) + " mode " + std::to_string(v.tool.toolMode)); }
    // The result tells the view whether the move was taken. On false the view keeps its last
    // point, which the x of 99 is there to provoke.
    bool move(CSKView&, UINT, POINT pt) override {
        calls.push_back("move " + std::to_string(pt.x));
        return pt.x != 99;  // 99: not far enough
    }
    void release(CSKView&, UINT, POINT pt) override { calls.push_back("release " + std::to_string(pt.x)); }
    void rightPress(CSKView&, UINT, POINT) override { calls.push_back("right"); }
    void hover(CSKView&, UINT, POINT) override { calls.push_back("hover"); }
    std::vector<std::string> calls;
};

// A button figure that steps while `steps` says so.
struct SteppingButton : GSButton {
    // Returns the count before lowering it, so steps = 2 yields 2, 1 and then 0 for good. The view
    // repaints on a timer tick when the result is not zero.
    int animate() override { return steps > 0 ? steps-- : 0; }
    int steps = 0;
};

// A panel with a figure picked, and a window of its own.
struct TestPanel : CDialog, plotwright::BoardPanel {
    // The focus test points picked at a figure and expects the view to call this on every panel,
    // shown or not.
    void dropPicks() override { picked = nullptr; }
    GShape* picked = nullptr;
};

// The families fill the whole tables: no board command falls through to the log, no panel row is empty.
TEST_F(BoardTest, EveryBoardCommandHasAHandlerAndEveryPanelRowItsPanel) {
    CSKView& view = Board();
    for (int i = 0; i < plotwright::kBoardCommandCount; ++i) {
        // The cast relies on the commands being numbered from 0 without gaps up to the count.
        const auto command = static_cast<plotwright::BoardCommand>(i);
        EXPECT_TRUE(view.extensions.hasCommand(command)) << plotwright::boardCommandName(command);
    }
    // Panel rows count from 1, so the last row equals the count. The factory and the panel it made
    // are checked apart, since a registered factory may still return nothing.
    for (int row = 1; row <= CSKView::kPanelCount; ++row) {
        EXPECT_TRUE(view.extensions.panel(row)) << "panel row " << row;
        EXPECT_NE(view.panel(row), nullptr) << "panel row " << row;
    }
}

TEST_F(BoardTest, NothingIsPaintedBeforeTheInitialUpdate) {
    // The view is built by hand so that its window exists for a while without OnInitialUpdate
    // having run.
    auto* view = new CSKView;
    ASSERT_TRUE(view->createBoardWindow(parent.m_hWnd, RECT{0, 0, 200, 100}));
    view->Invalidate(FALSE);
    RunUntilIdle();
    EXPECT_EQ(view->framesDrawn, 0);
    EXPECT_EQ(view->clientWidth, 200);  // the size is recorded all the same
    // The export rows are made only from the initial update on, although the client size is
    // already known.
    EXPECT_TRUE(view->exportBits.empty());
    view->OnInitialUpdate();
    view->Invalidate(FALSE);
    RunUntilIdle();
    EXPECT_GT(view->framesDrawn, 0);
    // The window is 100 pixels high, so the buffer holds 100 padded rows.
    EXPECT_EQ(view->exportBits.size(), size_t(view->exportRowBytes) * 100);
    ::DestroyWindow(view->m_hWnd);  // deletes the view
}

TEST_F(BoardTest, ResizeMakesWhiteExportRowsPaddedToFourBytes) {
    CSKView& view = Board();
    struct Case {
        // Three bytes a pixel, rounded up to a multiple of four: 1 pixel is 3 bytes and becomes 4,
        // 10 are 30 and become 32, 3 are 9 and become 12.
        int width, height, rowBytes;
    } cases[] = {{1, 1, 4}, {10, 3, 32}, {3, 2, 12}};
    for (const Case& c : cases) {
        view.MoveWindow(0, 0, c.width, c.height);
        RunUntilIdle();
        EXPECT_EQ(view.exportRowBytes, c.rowBytes) << c.width;
        ASSERT_EQ(view.exportBits.size(), size_t(c.rowBytes) * size_t(c.height)) << c.width;
        // Every byte is counted, the padding at the row ends included, so the padding has to be
        // white too.
        EXPECT_EQ(std::count(view.exportBits.begin(), view.exportBits.end(), 0xFF), long(view.exportBits.size()));
    }
}

TEST_F(BoardTest, PointerGoesToTheModesHandlerAndUnregisteredModesActAsModeZero) {
    Recorder select, line;
    // The family has to be set before Board() makes the view, because the view takes its handlers
    // from it while it is being set up.
    plotwright::testFamily() = [&](CSKView&, plotwright::BoardExtensions& ext) {
        ext.setMode(0, &select);
        ext.setMode(3, &line);
    };
    CSKView& view = Board();
    view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at(10, 5));
    view.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, at(20, 5));
    view.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, at(99, 5));
    EXPECT_EQ(view.tool.lastPoint.x, 20);  // the handler did not take 99
    view.SendMessage(WM_LBUTTONUP, 0, at(30, 5));
    // Moves and the release leave the press point alone; only the last point follows the pointer.
    EXPECT_EQ(view.tool.downPoint.x, 10);
    EXPECT_EQ(view.tool.lastPoint.x, 30);
    view.setToolMode(3);
    // With no button held the handler gets a hover ahead of the move. The moves above, sent with
    // MK_LBUTTON, brought no hover.
    view.SendMessage(WM_MOUSEMOVE, 0, at(40, 5));
    view.setToolMode(18);  // no family has a tool for 18
    view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at(50, 5));
    // The last entry shows the fallback: the press in mode 18 reaches the handler of mode 0, while
    // the tool mode itself stays 18.
    EXPECT_EQ(select.calls, (std::vector<std::string>{"press 10 mode 0", "move 20", "move 99", "release 30",
                                                      "press 50 mode 18"}));
    EXPECT_EQ(line.calls, (std::vector<std::string>{"hover", "move 40"}));
}

TEST_F(BoardTest, TextAndButtonToolsReturnToSelectionAfterTheirPress) {
    Recorder tool;
    plotwright::testFamily() = [&](CSKView&, plotwright::BoardExtensions& ext) {
        // One recorder serves all the modes, since this test looks at the tool mode afterwards and
        // not at the calls.
        for (int mode : {2, 6, 12, 19, 22, 23, 24, 29}) ext.setMode(mode, &tool);
    };
    CSKView& view = Board();
    struct Case {
        // Mode 2 is the counterexample: it stays in force after its press, while the other modes
        // fall back to 0.
        int mode, after;
    } cases[] = {{6, 0}, {29, 0}, {12, 0}, {19, 0}, {23, 0}, {24, 0}, {22, 0}, {2, 2}};
    for (const Case& c : cases) {
        view.setToolMode(c.mode);
        view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at(5, 5));
        view.SendMessage(WM_LBUTTONUP, 0, at(5, 5));
        EXPECT_EQ(view.tool.toolMode, c.after) << c.mode;
    }
}

TEST_F(BoardTest, ARightPressMidStepKeepsTheToolAndAtRestSelects) {
    Recorder line;
    plotwright::testFamily() = [&](CSKView&, plotwright::BoardExtensions& ext) { ext.setMode(3, &line); };
    CSKView& view = Board();
    view.setToolMode(3);
    // A sub mode other than 0 means the tool is in the middle of a step, and that alone decides
    // whether the right press keeps it.
    view.tool.subMode = 4;
    view.tool.hitCode = 9;
    view.tool.dragFlagA = true;
    view.SendMessage(WM_RBUTTONDOWN, 0, at(5, 5));
    EXPECT_EQ(view.tool.toolMode, 3);
    EXPECT_EQ(view.tool.subMode, 4);
    // The hit code and the drag flag are cleared even though the tool and its step survive.
    EXPECT_EQ(view.tool.hitCode, 0);
    EXPECT_FALSE(view.tool.dragFlagA);
    EXPECT_EQ(line.calls, std::vector<std::string>{"right"});
    // The same press with the step at rest now drops the tool and returns to mode 0.
    view.tool.subMode = 0;
    view.SendMessage(WM_RBUTTONDOWN, 0, at(5, 5));
    EXPECT_EQ(view.tool.toolMode, 0);
}

TEST_F(BoardTest, TheRotationTimerTurnsUntilTheNextPressAndButtonStepsRepaint) {
    CSKView& view = Board();
    // Paints still pending from the set-up are drained first, so that they are not counted as
    // timer frames.
    RunUntilIdle();
    const int resting = view.framesDrawn;
    Advance(300);
    EXPECT_EQ(view.framesDrawn, resting);  // timer 2 runs but nothing stepped
    auto* button = new SteppingButton;
    view.curPage->addShape(button, false);
    // Two steps give one frame on each of the next two ticks; after that animate returns 0 and the
    // long wait adds none.
    button->steps = 2;
    Advance(30);
    Advance(30);
    EXPECT_EQ(view.framesDrawn, resting + 2);
    Advance(300);
    EXPECT_EQ(view.framesDrawn, resting + 2);

    view.setAutoAnimation(true, GVector3(0, 0, 0), GVector3(0, 1, 0), 1.0f);
    Advance(30);
    Advance(30);
    Advance(30);
    // Three more ticks, three more frames: 2 from the button and 3 from the rotation make 5.
    EXPECT_EQ(view.framesDrawn, resting + 5);
    view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at(5, 5));
    view.SendMessage(WM_LBUTTONUP, 0, at(5, 5));
    RunUntilIdle();
    // The count is taken after the press has painted, so a later frame could only mean that the
    // rotation is still running.
    const int pressed = view.framesDrawn;
    Advance(300);
    EXPECT_EQ(view.framesDrawn, pressed);
}

// What a command changes shows at once, without waiting for the next pointer move; and when the board
// gets the focus back (a dialog closed) its resized scene is drawn again rather than left blank.
TEST_F(BoardTest, ACommandAndTheFocusComingBackRepaintTheBoard) {
    bool ran = false;
    plotwright::testFamily() = [&](CSKView&, plotwright::BoardExtensions& ext) {
        // The handler changes nothing on the board and asks for no paint, so the new frame has to
        // come from running the command itself.
        ext.setCommand(plotwright::BoardCommand::OnCalLength, [&](CSKView&) { ran = true; });
    };
    CSKView& view = Board();
    RunUntilIdle();
    int frames = view.framesDrawn;
    view.runCommand(plotwright::BoardCommand::OnCalLength);
    RunUntilIdle();
    EXPECT_TRUE(ran);
    EXPECT_GT(view.framesDrawn, frames) << "after a command";
    // The baseline is taken again, or the command's frame would pass for the one the focus brings.
    frames = view.framesDrawn;
    view.SendMessage(WM_SETFOCUS, 0, 0);
    RunUntilIdle();
    EXPECT_GT(view.framesDrawn, frames) << "after the focus came back";
}

TEST_F(BoardTest, FocusClosesTheGeometryWindowsResetsPanelsAndBecomesCurrent) {
    GSPoint picked;
    TestPanel* shown = nullptr;
    plotwright::testFamily() = [&](CSKView&, plotwright::BoardExtensions& ext) {
        // Row 1 without a panel, whatever the families registered there.
        ext.setPanel(1, [](CSKView&, const plotwright::PanelRow&) { return std::unique_ptr<CDialog>(); });
        // Row 7 is shown later and row 2 is not, which lets the test see that picks are dropped in
        // both while the visible one is also hidden.
        for (int row : {2, 7})
            ext.setPanel(row, [&, row](CSKView&, const plotwright::PanelRow& r) -> std::unique_ptr<CDialog> {
                EXPECT_EQ(r.row, row);
                auto panel = std::make_unique<TestPanel>();
                panel->CreateEx(0, nullptr, r.caption, WS_POPUP, RECT{0, 0, 120, 80}, nullptr, 0);
                panel->picked = &picked;
                if (row == 7) shown = panel.get();
                return panel;
            });
    };
    CSKView& view = Board();
    EXPECT_EQ(view.panel(1), nullptr);  // no factory: skipped
    ASSERT_NE(view.panel(7), nullptr);
    RECT r{};
    view.panel(7)->GetWindowRect(&r);
    // The popup was created at 0, 0, so this position comes from the view, which puts the panel's
    // right edge at 640 and its top at 50.
    EXPECT_EQ(r.right, 640);
    EXPECT_EQ(r.top, 50);
    EXPECT_EQ(view.panel(7)->GetWindowText(), L"精确值平移");
    shown->ShowWindow(SW_SHOW);
    ASSERT_TRUE(view.persWindow->createWindow("透视图", 0, 0));
    ASSERT_TRUE(view.boxWindow->createWindow("方块放置", 0, 0));
    // Opening the two windows has left its own entries in the log; clearing it leaves just what
    // the focus causes.
    maker.log.calls.clear();
    CSKView other;  // a view made later is current until the board gets the focus back
    EXPECT_EQ(currentView(), &other);
    view.SendMessage(WM_SETFOCUS, 0, 0);
    EXPECT_EQ(currentView(), &view);
    // One exit for each of the two windows opened above, and then the animation reset; the order
    // is part of the check.
    EXPECT_EQ(maker.log.calls, (std::vector<std::string>{"exit", "exit", "resetAni"}));
    EXPECT_EQ(static_cast<TestPanel*>(view.panel(2))->picked, nullptr);
    EXPECT_EQ(shown->picked, nullptr);
    EXPECT_FALSE(shown->IsWindowVisible());
}

TEST_F(BoardTest, ButtonWindowsAreNumberedAcrossPagesAndShownWithTheirPage) {
    // Built by hand because the pages must have their buttons before the window exists and
    // OnInitialUpdate numbers them.
    auto* view = new CSKView;
    auto button = [](GShapeMgr* page, bool shown) {
        auto* b = new GSButton;
        page->addShape(b, false);
        b->setShow(shown);
        return b;
    };
    CSKDocument& d = view->document;
    d.pages.push_back(GShapeMgr::createShapeMgr());
    // Ids run on over the pages: the first page gets 201 and 202, the second 203, 204 and 205. A
    // hidden button uses up its number, so the one after it does not move down.
    button(d.pages[0], true);
    button(d.pages[0], true);
    button(d.pages[1], true);
    button(d.pages[1], false);  // hidden: takes 204, gets no window
    button(d.pages[1], true);
    ASSERT_TRUE(view->createBoardWindow(parent.m_hWnd, RECT{0, 0, 300, 200}));
    view->OnInitialUpdate();
    const HWND w = view->m_hWnd;
    for (int id : {201, 202, 203, 205}) EXPECT_NE(GetDlgItem(w, id), nullptr) << id;
    EXPECT_EQ(GetDlgItem(w, 204), nullptr);
    EXPECT_EQ(GetDlgItem(w, 206), nullptr);
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(w, 201)));
    // The window of a button on another page exists but is hidden; switching pages shows and hides
    // windows that are already there.
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(w, 203)));
    view->nextPage();
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(w, 201)));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(w, 205)));
    view->nextPage();  // the last page: nothing
    EXPECT_EQ(view->document.currentPage, 1);
    view->createButtonWindows(true);  // the current page alone numbers from 201 again
    // The first button of the second page had 203 and now has 201. The button id is the offset
    // from 201, hence 0.
    EXPECT_EQ(static_cast<GSButton*>(d.pages[1]->getShapeList().front())->getButtonId(), 0);
    int clicked = -1;
    view->extensions.setButtonHandler([&](CSKView&, int index) { clicked = index; });
    // The handler gets the same offset, not the window id: 202 - 201 = 1.
    view->SendMessage(WM_COMMAND, 202, 0);
    EXPECT_EQ(clicked, 1);
    view->prevPage();
    // The second step back finds the first page already current and does nothing, as nextPage does
    // on the last.
    view->prevPage();
    EXPECT_EQ(view->document.currentPage, 0);
    d.pages[0]->getShapeList().front()->setShow(false);
    view->createButtonWindows(false);
    EXPECT_EQ(GetDlgItem(w, 201), nullptr);  // hidden since: its old window is gone too
    EXPECT_NE(GetDlgItem(w, 202), nullptr);
    ::DestroyWindow(w);
}

TEST_F(BoardTest, AfterDeletionPageSwitchAndLoadNoPointerNamesAFreedFigure) {
    struct Holder : plotwright::Forgetter {
        // The pointer is compared and never followed, so it may name a figure that has already
        // been deleted.
        void forget(const GShape* gone) override {
            if (held == gone) held = nullptr;
        }
        void forgetAll() override { held = nullptr; }
        GShape* held = nullptr;
    };
    Holder* holder = nullptr;
    plotwright::testFamily() = [&](CSKView&, plotwright::BoardExtensions& ext) {
        // The state object belongs to the view's extensions; the test keeps a plain pointer, which
        // is valid as long as the view is.
        holder = &ext.state<Holder>();
        ext.addForgetter(holder);
    };
    CSKView& view = Board();
    auto hold = [&](GShape* f) {
        view.tool.pickedShape = f;
        // The cast gives null for a figure that is not a text, so editText never names a figure of
        // the wrong type.
        view.editText = dynamic_cast<GSText*>(f);
        holder->held = f;
    };
    auto* text = new GSText;
    view.curPage->addShape(text, false);
    auto* other = new GSText;
    view.curPage->addShape(other, false);
    hold(text);
    view.curPage->deleteShape(other);
    // The figure leaves the page first and is forgotten second; the pair of calls is needed, and
    // nothing may follow a held pointer between them.
    view.forgetFigures(other);  // another figure went: these stay
    EXPECT_EQ(view.tool.pickedShape, text);
    EXPECT_EQ(holder->held, text);
    view.curPage->deleteShape(text);
    view.forgetFigures(text);
    EXPECT_EQ(view.tool.pickedShape, nullptr);
    EXPECT_EQ(view.editText, nullptr);
    EXPECT_EQ(holder->held, nullptr);

    view.document.pages.push_back(GShapeMgr::createShapeMgr());
    auto* onFirst = new GSText;
    view.curPage->addShape(onFirst, false);
    hold(onFirst);
    // The figure on the first page still exists, but a page switch drops the picks all the same.
    view.nextPage();
    EXPECT_EQ(view.tool.pickedShape, nullptr);
    EXPECT_EQ(holder->held, nullptr);

    wbtesting::TempDir folder;
    const std::string path = (folder / "board.zqm").string();
    ASSERT_TRUE(view.saveDocument(path));
    auto* onSecond = new GSText;
    view.curPage->addShape(onSecond, false);
    hold(onSecond);
    facade->OnFileLoad(path);  // every page of the view is replaced
    EXPECT_EQ(view.tool.pickedShape, nullptr);
    EXPECT_EQ(view.editText, nullptr);
    EXPECT_EQ(holder->held, nullptr);
    // The save was made with the second page current, yet the loaded board opens on its first
    // page.
    EXPECT_EQ(view.curPage, view.document.pages[0]);
    view.Invalidate(FALSE);
    RunUntilIdle();  // paints the loaded page
}

TEST_F(BoardTest, DoubleClicksOpenTheFirstMatchingRowAndStopTheRotation) {
    struct Row : plotwright::DoubleClickRow {
        Row(int k, std::vector<int>& l) : kind(k), log(l) {}
        // Rows are asked with a null figure when nothing is picked, so the null test has to come
        // before the type is read.
        bool matches(CSKView&, GShape* f) override { return f && f->type() == kind; }
        void open(CSKView&, GShape*) override { log.push_back(kind); }
        int kind;
        std::vector<int>& log;
    };
    std::vector<int> opened;
    // Two rows match kind 3, in places 2 and 5, and are registered in the reverse order. A single
    // entry in the log shows that the search stops at the first match.
    Row text(3, opened), again(3, opened), point(4, opened);
    plotwright::testFamily() = [&](CSKView&, plotwright::BoardExtensions& ext) {
        ext.setDoubleClick(5, &again);
        ext.setDoubleClick(2, &text);
        ext.setDoubleClick(9, &point);
    };
    CSKView& view = Board();
    GSText label;
    view.tool.pickedShape = &label;
    view.SendMessage(WM_LBUTTONDBLCLK, 0, at(5, 5));
    view.tool.pickedShape = nullptr;
    // With no figure picked no row matches, and the log stays at its one entry.
    view.SendMessage(WM_LBUTTONDBLCLK, 0, at(5, 5));
    EXPECT_EQ(opened, std::vector<int>{3});

    view.setAutoAnimation(true, GVector3(0, 0, 0), GVector3(0, 1, 0), 1.0f);
    view.SendMessage(WM_LBUTTONDBLCLK, 0, at(5, 5));
    RunUntilIdle();
    // Counted after the double click's own paints, so an unchanged number proves that the rotation
    // has stopped.
    const int frames = view.framesDrawn;
    Advance(300);
    EXPECT_EQ(view.framesDrawn, frames);
}

}  // namespace
