// The floating panels' bases: the colour-keyed front window over its owner, and the picture tab of a
// hidden panel, clicked and dragged as a person would.
#include <gtest/gtest.h>

#include "WidgetryTest.h"
#include "osui/Dialogs.h"
#include "osui/Input.h"
#include "widgetry/FloatDialogs.h"
#include "widgetry/Library.h"

using namespace widgetry_test;
using wbtesting::Input::ClientPoint;

namespace {

constexpr UINT kFrontTemplate = 5022;
constexpr COLORREF kKey = RGB(0, 255, 0);

// A front window painted in its key colour but for a 20 x 20 control-coloured square at (10, 10).
class Front : public CForeDialogBase {
public:
    // The key is set in the constructor so that it is already there when CreateOverOwner makes the
    // window layered.
    explicit Front(CWnd* owner) : CForeDialogBase(kFrontTemplate, owner) { m_clrKey = kKey; }

protected:
    BOOL OnEraseBkgnd(HDC dc) override {
        // Larger than the windows used here, as drawing is clipped to the window anyway. The
        // square is filled after the key colour, or it would be covered.
        RECT all{0, 0, 1000, 1000}, square{10, 10, 30, 30};
        HBRUSH key = CreateSolidBrush(kKey), face = CreateSolidBrush(RGB(200, 200, 200));
        FillRect(dc, &all, key);
        FillRect(dc, &square, face);
        DeleteObject(key);
        DeleteObject(face);
        // TRUE says the background is done, so no default erasing paints over the key colour.
        return TRUE;
    }
};

class FloatDialogsTest : public WidgetryTest {
protected:
    void SetUp() override {
        WidgetryTest::SetUp();
        DialogTemplate popup;
        popup.style = WS_POPUP;
        // Unlike the owner's 200 x 150 on purpose: when the front window matches its owner, it
        // must have been resized and not just created that way.
        popup.rect = RECT{0, 0, 50, 50};
        osui::RegisterDialogTemplate(kFrontTemplate, popup);
        owner.CreateEx(0, nullptr, L"player", WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 250}, nullptr, 0);
    }
    void TearDown() override {
        owner.DestroyWindow();
        WidgetryTest::TearDown();
    }
    RECT WindowRect(const CWnd& w) {
        RECT r{};
        w.GetWindowRect(&r);
        return r;
    }
    CWnd owner;
};

bool Same(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(FloatDialogsTest, TheFrontWindowLiesOverItsOwnerAndLetsItShowThroughItsKeyColour) {
    Front front(&owner);
    ASSERT_TRUE(front.CreateOverOwner());
    RunUntilIdle();
    EXPECT_TRUE(Same(WindowRect(front), WindowRect(owner)));
    EXPECT_TRUE(front.GetExStyle() & WS_EX_LAYERED);
    EXPECT_FALSE(front.GetStyle() & WS_CAPTION);
    const osui::Pixels shown = osui::GrabWindowPixels(front.m_hWnd);
    // The top byte is the alpha. (100, 100) lies in the key colour and (20, 20) in the square that
    // runs from 10 to 30.
    EXPECT_EQ(shown.At(100, 100) >> 24, 0u) << "the key colour is transparent";
    EXPECT_EQ(shown.At(20, 20) >> 24, 255u) << "the controls' place is not";
    // The owner starts at (100, 100), so screen point (200, 200) is window point (100, 100), in
    // the key colour, where the pointer falls through. (120, 120) is (20, 20), inside the square,
    // and hits the front window.
    EXPECT_EQ(WindowFromPoint(POINT{200, 200}), owner.m_hWnd) << "the owner beneath takes the pointer";
    EXPECT_EQ(WindowFromPoint(POINT{120, 120}), front.m_hWnd);

    owner.MoveWindow(150, 120, 200, 150);
    EXPECT_FALSE(Same(WindowRect(front), WindowRect(owner))) << "not during the move";
    // The front window does not follow by itself. Its place is taken from the owner again only
    // when this is called.
    front.FollowOwner();
    EXPECT_TRUE(Same(WindowRect(front), WindowRect(owner))) << "again when the move ends";
    front.DestroyWindow();
}

TEST_F(FloatDialogsTest, OkAndCancelCloseTheOwnerToo) {
    struct ClosingOwner : CWnd {
        int closed = 0;
        // Counts the request without destroying the window, so the owner still exists for the
        // checks and is destroyed at the end of the test.
        void OnClose() override { ++closed; }
    } closing;
    closing.CreateEx(0, nullptr, L"player", WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100}, nullptr, 0);
    Front front(&closing);
    ASSERT_TRUE(front.CreateOverOwner());
    // Keys go to the window with the focus, so the front window must have it before Escape is
    // pressed.
    SetFocus(front.m_hWnd);
    wbtesting::Input::Key(VK_ESCAPE);
    EXPECT_EQ(closing.closed, 1);
    EXPECT_FALSE(front.IsWindowVisible());
    front.DestroyWindow();
    closing.DestroyWindow();
}

class TabTest : public FloatDialogsTest {
protected:
    void SetUp() override {
        FloatDialogsTest::SetUp();
        owner.ShowWindow(SW_HIDE);
        // The tab's template lies in the library's module, so the resource handle points there
        // while the tab is created and is put back afterwards.
        AfxSetResourceHandle(widgetry::Module());
        ASSERT_TRUE(tab.Create(kHideDialogTemplate, &owner));
        AfxSetResourceHandle(nullptr);
        RunUntilIdle();
    }
    void TearDown() override {
        // The tab goes before its owner, which the base class destroys.
        tab.DestroyWindow();
        FloatDialogsTest::TearDown();
    }
    CHideDialog tab{&owner};
};

TEST_F(TabTest, TheTabTakesItsPicturesSizeAndIsLayered) {
    EXPECT_EQ(tab.m_nWidth, 40);
    EXPECT_EQ(tab.m_nHeight, 120);
    const RECT r = WindowRect(tab);
    EXPECT_EQ(r.right - r.left, 40);
    EXPECT_EQ(r.bottom - r.top, 120);
    EXPECT_TRUE(tab.GetExStyle() & WS_EX_LAYERED);
    EXPECT_TRUE(tab.GetExStyle() & WS_EX_TOPMOST);
    EXPECT_TRUE(tab.IsWindowVisible());
}

TEST_F(TabTest, ClickingTheTabShowsThePanelAndHidesTheTab) {
    // (20, 60) is the middle of the 40 x 120 tab. A press and release without movement counts as a
    // click and swaps the two windows.
    wbtesting::Input::Click(ClientPoint(tab.m_hWnd, 20, 60));
    EXPECT_FALSE(tab.IsWindowVisible());
    EXPECT_TRUE(owner.IsWindowVisible());
}

TEST_F(TabTest, DraggingTheTabMovesItAndLeavesThePanelHidden) {
    const RECT before = WindowRect(tab);
    // Both points are worked out before the drag begins, so the target does not shift with the
    // moving tab. From (20, 60) to (70, 90) is 50 to the right and 30 down. The release must not
    // also count as a click, or the panel would appear.
    wbtesting::Input::Drag(ClientPoint(tab.m_hWnd, 20, 60), ClientPoint(tab.m_hWnd, 70, 90));
    const RECT after = WindowRect(tab);
    EXPECT_EQ(after.left - before.left, 50);
    EXPECT_EQ(after.top - before.top, 30);
    EXPECT_TRUE(tab.IsWindowVisible());
    EXPECT_FALSE(owner.IsWindowVisible());
}

}  // namespace
