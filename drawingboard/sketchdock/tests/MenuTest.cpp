// The main menu, the float bar and the panels as a person uses them: where they open, what stays
// pressed, dragging and collapsing the bar, and which clicks close which panel.
#include "SketchdockFixture.h"

using namespace sketchdock;
using namespace sketchdock_test;

namespace {

// Clicks and drags on an open board, then compares window rectangles in screen pixels, visibility
// and the buttons' m_bCheck. The screen is 1280 by 800 unless a test sets another size before
// Enter. Tests open a panel from the main menu before they fetch it with Panel(), and the pointer
// stays good while the panel is hidden and shown again. Input is followed by a run to idle, so
// that the windows have settled before they are measured.
class MenuTest : public SketchdockTest {};

TEST_F(MenuTest, EnterShowsTheMenuAlongTheBottomAndTheBarAtTheLeft) {
    ASSERT_TRUE(Enter());
    EXPECT_TRUE(Shown(&Menu()));
    EXPECT_TRUE(Shown(plugin.get()));
    EXPECT_TRUE(IsWindowVisible(plugin->boardWindow));
    const RECT menu = WindowRect(Menu().m_hWnd);
    // The menu is 97 pixels high, 24 more than the 73 that the plug-in window's height leaves free
    // of the screen.
    EXPECT_EQ(menu.top, 800 - 97);
    EXPECT_EQ(menu.right - menu.left, 1280);
    const RECT host = WindowRect(plugin->m_hWnd);
    EXPECT_EQ(host.bottom - host.top, 800 - 73);
    const RECT exit = WindowRect(Menu().Button(kCmdExit)->m_hWnd);
    EXPECT_EQ(exit.left, 1215);
    EXPECT_EQ(exit.right - exit.left, 49);
    EXPECT_TRUE(Shown(&Menu().floatBar));
    const RECT bar = WindowRect(Menu().floatBar.m_hWnd);
    EXPECT_EQ(bar.left, 0);
    // Centred on the screen's height: the bar is 489 high, so its top is 800 / 2 - 489 / 2 = 400 -
    // 244 = 156.
    EXPECT_EQ(bar.top, 400 - 244);
    EXPECT_EQ(bar.right - bar.left, 166);
}

TEST_F(MenuTest, OnANarrowScreenTheButtonsAreSmaller) {
    SetScreenSize(1024, 768);
    ASSERT_TRUE(Enter());
    const RECT exit = WindowRect(Menu().Button(kCmdExit)->m_hWnd);
    EXPECT_EQ(exit.right - exit.left, 35);
    EXPECT_EQ(exit.left, 1024 - 55);
}

TEST_F(MenuTest, ThePanelOpensAboveItsButtonAndAPressOnItsButtonAgainKeepsItOpen) {
    ASSERT_TRUE(Enter());
    ClickMenu(kPanelShape);
    CDlgBasic* shape = Menu().Panel(kPanelShape);
    ASSERT_TRUE(Shown(shape));
    const RECT button = WindowRect(Menu().Button(kPanelShape)->m_hWnd);
    const RECT panel = WindowRect(shape->m_hWnd);
    EXPECT_EQ(panel.bottom, button.top);
    EXPECT_EQ(panel.left, button.left - 182);
    EXPECT_EQ(panel.right - panel.left, 420);
    // The button is not a toggle: a second press leaves the panel shown and makes no second one.
    ClickMenu(kPanelShape);
    EXPECT_TRUE(Shown(shape));
    EXPECT_EQ(Menu().Panels().size(), 1u);
}

TEST_F(MenuTest, OnlyTheLastMainMenuButtonStaysPressed) {
    ASSERT_TRUE(Enter());
    ClickMenu(kPanelShape);
    ClickMenu(kCmdPen);
    EXPECT_FALSE(Menu().Button(kPanelShape)->m_bCheck);
    EXPECT_TRUE(Menu().Button(kCmdPen)->m_bCheck);
    EXPECT_FALSE(Shown(Menu().Panel(kPanelShape)));  // a tool hides every panel
}

struct PlaceCase {
    // The point given to PlacePanel: the panel's left edge and its bottom edge, not its top.
    int x, y;
    int wantX, wantY;
};

TEST_F(MenuTest, PlacePanelKeepsThePanelOnTheScreen) {
    ASSERT_TRUE(Enter());
    ClickMenu(kPanelEdit);
    CDlgBasic* edit = Menu().Panel(kPanelEdit);
    ASSERT_NE(edit, nullptr);
    // The panel is 299 by 210. A bottom of 400 gives a top of 400 - 210 = 190; a left of 1200
    // would end at 1499, so it moves back to 981. A bottom of 100 would put the top at -110, which
    // becomes 0, and a bottom of 1200 is held at the screen's 800, top 590.
    for (const PlaceCase& c : {PlaceCase{-50, 400, 0, 190}, PlaceCase{1200, 400, 1280 - 299, 190},
                               PlaceCase{100, 100, 100, 0}, PlaceCase{100, 1200, 100, 800 - 210}}) {
        edit->PlacePanel(c.x, c.y);
        const RECT r = WindowRect(edit->m_hWnd);
        EXPECT_EQ(r.left, c.wantX) << c.x << "," << c.y;
        EXPECT_EQ(r.top, c.wantY) << c.x << "," << c.y;
    }
}

TEST_F(MenuTest, KeepPressedPanelsRememberTheirLastButtonAndOthersDoNot) {
    ASSERT_TRUE(Enter());
    ClickMenu(kPanelShape);
    auto* shape = static_cast<CSubMenuDlg*>(Menu().Panel(kPanelShape));
    ClickButton(shape->Button(6101));
    EXPECT_FALSE(Shown(shape));  // a choice closes the panel
    ClickMenu(kPanelShape);
    EXPECT_TRUE(shape->Button(6101)->m_bCheck);
    ClickMenu(kPanelAnimation);
    auto* animation = static_cast<CSubMenuDlg*>(Menu().Panel(kPanelAnimation));
    ClickButton(animation->Button(24001));
    // Opened again because the buttons' state is wanted as the next opening shows it, not as the
    // click left it.
    ClickMenu(kPanelAnimation);
    for (CPngButton* b : animation->Buttons()) EXPECT_FALSE(b->m_bCheck) << b->GetDlgCtrlID();
}

TEST_F(MenuTest, EscapeNeverClosesTheMenuOrAPanel) {
    ASSERT_TRUE(Enter());
    ClickMenu(kPanelEdit);
    CDlgBasic* edit = Menu().Panel(kPanelEdit);
    for (HWND w : {edit->m_hWnd, Menu().m_hWnd}) {
        MSG m{w, WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
        // Posted straight to each window, so the focus does not matter. A dialog ordinarily turns
        // Escape into IDCANCEL and closes, which would take the menu or panel away in mid-work.
        PostMessage(w, m.message, m.wParam, m.lParam);
        RunUntilIdle();
    }
    EXPECT_TRUE(Shown(edit));
    EXPECT_TRUE(Shown(&Menu()));
}

TEST_F(MenuTest, TheFloatBarRunsItsToolsWithoutClosingAnOpenPanelExceptForItsTools) {
    ASSERT_TRUE(Enter());
    ClickMenu(kPanelShape);
    ClickButton(Menu().floatBar.Button(6003));
    EXPECT_TRUE(Shown(Menu().Panel(kPanelShape)));
    EXPECT_FALSE(Menu().floatBar.Button(6003)->m_bCheck);  // no float-bar button stays pressed
    ClickButton(Menu().floatBar.Button(kCmdPen));
    EXPECT_FALSE(Shown(Menu().Panel(kPanelShape)));
}

TEST_F(MenuTest, TheFloatBarCollapsesToItsHandleAndComesBack) {
    ASSERT_TRUE(Enter());
    CSKFloatBar& bar = Menu().floatBar;
    const RECT handle = bar.Handle();
    const POINT onHandle{(handle.left + handle.right) / 2, (handle.top + handle.bottom) / 2};
    wbtesting::Input::Click(onHandle);
    RunUntilIdle();
    // Of the bar's 166 pixels, 166 - 135 = 31 stay on the screen, enough to hold the handle.
    EXPECT_EQ(WindowRect(bar.m_hWnd).left, -135);
    EXPECT_EQ(bar.expanded, 0);
    // Lets time pass so that the next click is not taken as the second half of a double click.
    Advance(1000);
    // Inside the 31 pixels still showing, at the middle of the screen's height, where the bar is
    // centred.
    wbtesting::Input::Click(POINT{10, 400});
    RunUntilIdle();
    EXPECT_EQ(WindowRect(bar.m_hWnd).left, 0);
    EXPECT_EQ(bar.expanded, 1);
}

struct DropCase {
    POINT to;  // where the bar's top-left is dragged
    int wantX, wantY;
};

TEST_F(MenuTest, ADroppedFloatBarEndsFullyOnTheScreen) {
    ASSERT_TRUE(Enter());
    CSKFloatBar& bar = Menu().floatBar;
    // Each case leaves the screen on one side, and only that coordinate is corrected: 1200 + 166
    // passes 1280, so x becomes 1114; 600 + 489 passes 800, so y becomes 311; -40 becomes 0.
    for (const DropCase& c : {DropCase{{1200, 100}, 1280 - 166, 100}, DropCase{{300, 600}, 300, 800 - 489},
                              DropCase{{300, -40}, 300, 0}}) {
        Advance(1000);  // each drop its own press, never a double click
        // Each round starts from the same place, so one drop does not affect the next.
        bar.SetWindowPos(HWND_TOPMOST, 200, 150, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
        const POINT grip{200 + 60, 150 + 470};  // below the buttons, off the handle
        // The release keeps the grip's offset of 60 and 470, so the bar's top-left, not the
        // pointer, is what reaches c.to.
        wbtesting::Input::Drag(grip, POINT{c.to.x + 60, c.to.y + 470});
        RunUntilIdle();
        const RECT r = WindowRect(bar.m_hWnd);
        EXPECT_EQ(r.left, c.wantX) << c.to.x << "," << c.to.y;
        EXPECT_EQ(r.top, c.wantY) << c.to.x << "," << c.to.y;
    }
}

TEST_F(MenuTest, TheResourcePanelStaysOpenWithItsBrowser) {
    ASSERT_TRUE(Enter());
    ClickMenu(kPanelResource);
    CResourceDlg* resource = Menu().ResourcePanel();
    ASSERT_NE(resource, nullptr);
    EXPECT_TRUE(Shown(resource));
    EXPECT_TRUE(Shown(&resource->Browser()));
    EXPECT_EQ(resource->Browser().List().GetItemCount(), 5);
    // Unlike a choice in the Shape panel, this one leaves the panel open and refills the browser's
    // list, from 5 rows to 14.
    ClickButton(resource->Button(33200));
    EXPECT_TRUE(Shown(resource));
    EXPECT_TRUE(Shown(&resource->Browser()));
    EXPECT_EQ(resource->Browser().Category(), 1);
    ASSERT_EQ(resource->Browser().List().GetItemCount(), 14);
    EXPECT_EQ(resource->Browser().List().GetItemText(3, 0), L"75Deg Isosceles Triangle");
    ClickMenu(kCmdSelect);
    EXPECT_FALSE(Shown(&resource->Browser()));
}

}  // namespace

namespace {

TEST_F(MenuTest, AfterALanguageChangeTheTooltipsComeFromTheMainSetUntilTheMenuIsShown) {
    ASSERT_TRUE(Enter());
    CPngButton* make = Menu().Button(kPanelMake);
    EXPECT_EQ(make->GetTooltip(), L"Build");  // the drawing-board text
    // The same button gives another text at once, so a tooltip is looked up when asked for;
    // ShowMenu brings the drawing-board texts back.
    ReInitTextModule(1033);
    EXPECT_EQ(make->GetTooltip(), L"Make");  // the main set has no such key: the key itself
    Menu().ShowMenu();
    EXPECT_EQ(make->GetTooltip(), L"Build");
}

}  // namespace
