// The drawing board window's command menus: a menu per family, an entry per board command, and a chosen
// entry runs its command on the board.
#include <gtest/gtest.h>

#include <figcore/GShapeMgr.h>
#include <figcore/Points.h>
#include <osgl/Wgl.h>
#include <osui/Menus.h>

#include <memory>

#include "SketchCommands.h"
#include "plotwright/BoardCommands.h"
#include "plotwright/CSKView.h"
#include "plotwright/GPlotwright.h"
#include "wbtesting_ui/UiTest.h"

namespace {

class DrawingBoardCommandMenus : public wbtesting::UiTest {};

TEST_F(DrawingBoardCommandMenus, AnEntryRunsItsBoardCommand) {
    // The skip comes before any menu or window exists, so nothing needs cleaning up; the menu
    // checks below are skipped too.
    if (!osgl::Available()) GTEST_SKIP() << "no EGL surfaceless OpenGL on this machine";
    HMENU bar = CreateMenu();
    AppendDrawingBoardCommands(bar);
    ASSERT_EQ(GetMenuItemCount(bar), 7);
    HMENU edit = GetSubMenu(bar, 0);
    ASSERT_NE(edit, nullptr);
    ASSERT_EQ(GetMenuItemCount(edit), 11);
    wchar_t label[64] = {};
    // Positions count from zero, so 6 is the seventh of the 11 entries; the same position gives
    // the id run below, which ties this label to its command.
    GetMenuStringW(edit, 6, label, 64, MF_BYPOSITION);
    EXPECT_EQ(std::wstring(label), L"Select all");

    CWnd parent;
    parent.CreateEx(0, nullptr, L"host", WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 300}, nullptr, 0);
    auto board = std::make_unique<GPlotwright>();
    board->CreateSketchdockWindow(parent.m_hWnd, RECT{0, 0, 400, 300});
    RunUntilIdle();
    CSKView* view = board->getView();
    auto* point = new GSPoint;
    view->curPage->addShape(point, false);
    EXPECT_TRUE(RunDrawingBoardCommand(view, GetMenuItemID(edit, 6)));
    EXPECT_TRUE(point->getSelected());
    // Here 5 is a command id, not a menu position like the 6 above.
    EXPECT_FALSE(RunDrawingBoardCommand(view, 5)) << "the board window's own entries are not commands";
    // The bar was never attached to a window, so it must be destroyed here; its submenus go with
    // it.
    DestroyMenu(bar);
    // The board goes before the parent window it was created in.
    board.reset();
    RunUntilIdle();
    parent.DestroyWindow();
}

}  // namespace
