// The system menu of a window with WS_SYSMENU: Alt+Space opens it at the window's corner, its Close item
// closes the window, and items a program appends reach the window as WM_SYSCOMMAND.
#include "osui/Input.h"
#include "osui/Menus.h"
#include "osui/Messages.h"
#include "wbtesting_ui/UiTest.h"

namespace {

using namespace wbtesting;

// Opens a window's system menu with real key input and checks what the window receives. Make
// creates a focused window whose messages are logged, and PressAltSpace sends the chord and pumps
// until the results have arrived. Each test sets its AnswerModals callback before pressing the
// keys, because the menu runs as a modal request inside that call. The CWnd objects stay owned by
// the fixture even when a test closes their windows.
class SystemMenuTest : public UiTest {
protected:
    HWND Make(DWORD style) {
        auto* w = new CWnd;  // destroyed with its window or by the test's end
        windows.emplace_back(w);
        EXPECT_TRUE(w->CreateEx(0, nullptr, L"w", style | WS_VISIBLE, RECT{100, 80, 300, 200}, nullptr, 0));
        ::SetFocus(w->m_hWnd);
        log.Watch(w->m_hWnd);
        return w->m_hWnd;
    }
    void PressAltSpace() {
        osui::DeliverKey(VK_MENU, true);
        Input::Key(VK_SPACE);
        // Alt is released only after Space, so that Space arrives while Alt is held. The pump that
        // follows delivers the command that the menu posts.
        osui::DeliverKey(VK_MENU, false);
        RunUntilIdle();
    }
    std::vector<std::unique_ptr<CWnd>> windows;
    MessageLog log;
};

TEST_F(SystemMenuTest, CloseFromTheKeyboardClosesTheWindow) {
    const HWND w = Make(WS_POPUP | WS_SYSMENU);
    // Stays 0,0 if no menu opens, and the position checks below then fail.
    POINT opened{};
    AnswerModals([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
        RECT menu{};
        GetWindowRect(r.window, &menu);
        opened = {menu.left, menu.top};
        Input::Key(VK_DOWN);
        Input::Key(VK_RETURN);
        // No end code is given, so the menu closes through the Down and Return keys and not by the
        // test's answer.
        return std::nullopt;
    });
    PressAltSpace();
    EXPECT_EQ(opened.x, 100);
    EXPECT_EQ(opened.y, 80);
    EXPECT_FALSE(IsWindow(w));
}

TEST_F(SystemMenuTest, AnAppendedItemReachesTheWindowAsItsSystemCommand) {
    const HWND w = Make(WS_POPUP | WS_SYSMENU);
    HMENU menu = GetSystemMenu(w, FALSE);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GetSystemMenu(w, FALSE), menu) << "one menu per window";
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, 16, L"&About");
    AnswerModals([&](osui::ModalRequest&) -> std::optional<intptr_t> {
        // The separator is skipped: the second Down goes from Close straight to the appended item.
        for (UINT key : {VK_DOWN, VK_DOWN, VK_RETURN}) Input::Key(key);  // Close, then About
        return std::nullopt;
    });
    PressAltSpace();
    const std::vector<Message> commands = log.Filter({WM_SYSCOMMAND});
    ASSERT_EQ(commands.size(), 2u);
    // Alt+Space itself reaches the window as SC_KEYMENU; the chosen item follows with its own id,
    // 16.
    EXPECT_EQ(commands[0].wParam, SC_KEYMENU);
    EXPECT_EQ(commands[1].wParam, 16u);
    EXPECT_FALSE(commands[1].sent) << "posted, as the platform does";
    EXPECT_TRUE(IsWindow(w));
    // Passing TRUE resets the menu to its default and returns null instead of a handle.
    EXPECT_EQ(GetSystemMenu(w, TRUE), nullptr);
}

TEST_F(SystemMenuTest, AWindowWithoutOneOpensNothing) {
    const HWND w = Make(WS_POPUP);
    EXPECT_EQ(GetSystemMenu(w, FALSE), nullptr);
    AnswerModals([&](osui::ModalRequest&) -> std::optional<intptr_t> {
        ADD_FAILURE() << "a menu opened";
        // An answer is given even in this failing case, so that an unexpected menu ends and does
        // not hold up the test.
        return 0;
    });
    PressAltSpace();
    EXPECT_TRUE(log.Filter({WM_SYSCOMMAND}).empty());
}

}  // namespace
