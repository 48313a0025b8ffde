// The tray icon's model: pictures, hint, visibility and the click that pops its menu or calls its
// handler.
#include "osui/Menus.h"
#include "osui/TrayIcon.h"
#include "wbtesting_ui/UiTest.h"

namespace {

using TrayIconTest = wbtesting::UiTest;

// Each test drives a tray icon object, or the screen-change handler, directly and reads the
// outcome back from its state or from what a callback recorded. The icon has to be shown before a
// click does anything; a click then goes to the click handler if one is set, and otherwise pops
// the menu and sends the choice to the owner window.
TEST_F(TrayIconTest, KeepsIconHintAndVisibility) {
    osui::TrayIcon tray;
    EXPECT_FALSE(tray.State().visible);
    tray.SetIcon(3);
    tray.SetHint(L"Connectting...");
    tray.Show();
    tray.SetIcon(7);  // outside the set: ignored
    const auto state = tray.State();
    EXPECT_TRUE(state.visible);
    EXPECT_EQ(state.icon, 3);
    EXPECT_EQ(state.hint, L"Connectting...");
    EXPECT_EQ(state.shellAdds, 1);
    EXPECT_FALSE(osui::IsSystemTrayAvailable());  // offscreen
}

TEST_F(TrayIconTest, HideAndShowAddsTheIconAgain) {
    osui::TrayIcon tray;
    tray.Show();
    // Showing an icon that is already visible adds nothing: Show, Show, Hide, Show makes two adds,
    // not three.
    tray.Show();
    tray.Hide();
    tray.Show();
    EXPECT_EQ(tray.State().shellAdds, 2);
}

TEST_F(TrayIconTest, ClickCallsTheHandlerWithThePosition) {
    osui::TrayIcon tray;
    // Starts at a position the click does not use, so an unchanged value proves that the handler
    // was not called.
    POINT seen{-1, -1};
    tray.SetClickHandler([&](POINT p) { seen = p; });
    tray.Click(POINT{10, 20});  // hidden: nothing
    EXPECT_EQ(seen.x, -1);
    tray.Show();
    tray.Click(POINT{10, 20});
    EXPECT_EQ(seen.x, 10);
    EXPECT_EQ(seen.y, 20);
}

class CommandOwner : public CWnd {
public:
    // Stays 0, which is not the menu item's id, until a command arrives.
    WPARAM command = 0;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        command = wParam;
        return TRUE;
    }
};

TEST_F(TrayIconTest, ClickWithoutHandlerPopsTheMenuForItsOwner) {
    CommandOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0));
    osui::TrayIcon tray;
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 7, L"Exit");
    tray.SetMenu(menu);
    tray.SetOwner(owner.m_hWnd);
    tray.Show();
    // The answer is set up before the click because the menu is modal. It stands for choosing the
    // item with id 7, appended above.
    AnswerModals([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
        EXPECT_EQ(r.kind, osui::ModalKind::PopupMenu);
        return 7;
    });
    tray.Click(POINT{100, 100});
    RunUntilIdle();
    EXPECT_EQ(LOWORD(owner.command), 7);
    DestroyMenu(menu);
}

}  // namespace

#include "osui/ScreenWatch.h"

namespace {

TEST_F(TrayIconTest, AScreenChangeCallsTheHandlerUntilItIsRemoved) {
    int calls = 0;
    osui::SetScreenChangeHandler([&] { ++calls; });
    osui::NotifyScreensChanged();
    EXPECT_EQ(calls, 1);
    // The handler holds a reference to the local counter, so it must be removed before the test
    // returns.
    osui::SetScreenChangeHandler(nullptr);
    osui::NotifyScreensChanged();
    EXPECT_EQ(calls, 1);
}

}  // namespace
