// Hot keys through the layer's own key delivery: the registering window hears the combination wherever
// the focus is, the focused window does not see it, and a combination is had by one registration only.
// (On an X11 desktop the same registration grabs the key on the root window: quorvel's desktop test.)
#include "oscore/LastError.h"
#include "osui/Input.h"
#include "osui/Messages.h"
#include "wbtesting_ui/UiTest.h"

namespace {

using namespace wbtesting;

// Two top-level windows: `owner` is never shown and registers the hot key, `focused` is visible
// and has the keyboard focus. Each has its own log, so a test can tell which of them a key press
// reached.
class HotKeyTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(owner.CreateEx(0, nullptr, L"owner", WS_POPUP, RECT{0, 0, 50, 50}, nullptr, 0));
        ASSERT_TRUE(focused.CreateEx(0, nullptr, L"focused", WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 200}, nullptr, 0));
        ::SetFocus(focused.m_hWnd);
        ownerLog.Watch(owner.m_hWnd);
        focusLog.Watch(focused.m_hWnd);
    }
    void TearDown() override {
        // Gives back the registration most tests leave behind. Where a test has already done so
        // the call merely returns FALSE, which is not checked.
        UnregisterHotKey(owner.m_hWnd, 7);
        UiTest::TearDown();
    }
    // Holds the modifiers down around one press of `vk`.
    void Press(const std::vector<UINT>& modifiers, UINT vk) {
        // The modifiers go down in the order given and come up in reverse, so all of them are held
        // while `vk` is pressed. The pump at the end is needed because WM_HOTKEY is posted.
        for (UINT m : modifiers) osui::DeliverKey(m, true);
        Input::Key(vk);
        for (auto m = modifiers.rbegin(); m != modifiers.rend(); ++m) osui::DeliverKey(*m, false);
        RunUntilIdle();
    }
    std::vector<WPARAM> HotKeyIds() const {
        std::vector<WPARAM> ids;
        // WM_HOTKEY carries the id given at registration in wParam.
        for (const Message& m : ownerLog.Filter({WM_HOTKEY})) ids.push_back(m.wParam);
        return ids;
    }
    bool FocusSawKeyDown(UINT vk) const {
        for (const Message& m : focusLog.Filter({WM_KEYDOWN}))
            if (m.wParam == vk) return true;
        return false;
    }
    CWnd owner, focused;
    MessageLog ownerLog, focusLog;
};

TEST_F(HotKeyTest, TheCombinationReachesTheRegisteringWindowAndNotTheFocusedOne) {
    ASSERT_TRUE(RegisterHotKey(owner.m_hWnd, 7, MOD_CONTROL | MOD_ALT, VK_F11));
    Press({VK_CONTROL, VK_MENU}, VK_F11);
    ASSERT_EQ(HotKeyIds(), std::vector<WPARAM>{7});
    const Message hot = ownerLog.Filter({WM_HOTKEY}).front();
    EXPECT_FALSE(hot.sent) << "posted, as the platform does";
    // The low word of lParam holds the modifiers and the high word the virtual key.
    EXPECT_EQ(LOWORD(hot.lParam), MOD_CONTROL | MOD_ALT);
    EXPECT_EQ(HIWORD(hot.lParam), VK_F11);
    EXPECT_FALSE(FocusSawKeyDown(VK_F11));
}

TEST_F(HotKeyTest, OtherModifiersOrTheKeyAloneGoToTheFocusedWindow) {
    ASSERT_TRUE(RegisterHotKey(owner.m_hWnd, 7, MOD_CONTROL | MOD_ALT, VK_F11));
    // The modifiers must match exactly: too few do not fire the hot key, and neither does Shift on
    // top of Ctrl and Alt.
    const std::vector<std::vector<UINT>> cases{{}, {VK_CONTROL}, {VK_MENU}, {VK_CONTROL, VK_MENU, VK_SHIFT}};
    for (const auto& modifiers : cases) {
        // Without this a key press seen in an earlier case would satisfy the check of the next.
        focusLog.Clear();
        Press(modifiers, VK_F11);
        EXPECT_TRUE(FocusSawKeyDown(VK_F11)) << modifiers.size() << " modifiers";
    }
    EXPECT_TRUE(HotKeyIds().empty());
}

TEST_F(HotKeyTest, ACombinationIsHadOnceUntilItIsGivenBack) {
    ASSERT_TRUE(RegisterHotKey(owner.m_hWnd, 7, MOD_CONTROL | MOD_ALT, VK_F11));
    // Clears the error so that the code read below can only come from the refused call.
    SetLastError(0);
    // Window and id both differ from the first registration; the combination alone makes the
    // clash.
    EXPECT_FALSE(RegisterHotKey(focused.m_hWnd, 8, MOD_CONTROL | MOD_ALT, VK_F11));
    EXPECT_EQ(GetLastError(), ERROR_HOTKEY_ALREADY_REGISTERED);
    Press({VK_CONTROL, VK_MENU}, VK_F11);
    EXPECT_EQ(HotKeyIds(), std::vector<WPARAM>{7}) << "the refused registration changed nothing";
    EXPECT_TRUE(focusLog.Filter({WM_HOTKEY}).empty());

    ASSERT_TRUE(UnregisterHotKey(owner.m_hWnd, 7));
    EXPECT_FALSE(UnregisterHotKey(owner.m_hWnd, 7));
    EXPECT_EQ(GetLastError(), ERROR_HOTKEY_NOT_REGISTERED);
    focusLog.Clear();
    Press({VK_CONTROL, VK_MENU}, VK_F11);
    EXPECT_TRUE(FocusSawKeyDown(VK_F11)) << "given back, the key is an ordinary key again";

    // Another window can have the combination now. It is given back here because TearDown only
    // releases the owner's id 7.
    ASSERT_TRUE(RegisterHotKey(focused.m_hWnd, 8, MOD_CONTROL | MOD_ALT, VK_F11));
    EXPECT_TRUE(UnregisterHotKey(focused.m_hWnd, 8));
}

TEST_F(HotKeyTest, ADeadWindowIsRefused) {
    CWnd gone;
    ASSERT_TRUE(gone.CreateEx(0, nullptr, L"gone", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0));
    // The handle is copied while the window lives, to be used after its destruction.
    const HWND dead = gone.m_hWnd;
    gone.DestroyWindow();
    EXPECT_FALSE(RegisterHotKey(dead, 1, MOD_CONTROL, 'Q'));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    // Uses id 7 so that TearDown gives it back.
    EXPECT_TRUE(RegisterHotKey(owner.m_hWnd, 7, MOD_CONTROL, 'Q')) << "the combination is still free";
}

}  // namespace
