#include <gtest/gtest.h>

#include "groundwork/MouseHook.h"
#include "interfaces/HostMessages.h"
#include "osui/Messages.h"
#include "wbtesting_ui/UiTest.h"

namespace {

class MouseHook : public wbtesting::UiTest {
protected:
    void TearDown() override {
        CommonUtil::MouseHook::StopHook();
        wbtesting::UiTest::TearDown();
    }
};

}  // namespace

TEST_F(MouseHook, LeftPressesReachTheNotifyWindowWithTheirScreenPoint) {
    wbtesting::TestHostWindow host;
    CWnd board;
    ASSERT_TRUE(board.CreateEx(0, nullptr, L"board", WS_POPUP | WS_VISIBLE, RECT{200, 100, 600, 400}, nullptr, 0));
    ASSERT_EQ(CommonUtil::MouseHook::StartHook(board.m_hWnd, host.hwnd()), 1);
    EXPECT_EQ(CommonUtil::MouseHook::StartHook(nullptr, nullptr), 0);  // the first windows stay

    wbtesting::Input::Click(POINT{250, 130});
    wbtesting::Input::Click(POINT{300, 200}, osui::MouseButton::Right);  // not a left press
    RunUntilIdle();
    const auto notices = host.Received(WM_MOUSEHOOK_LBUTTONDOWN);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_FALSE(notices[0].sent);  // posted, never sent
    EXPECT_EQ(notices[0].wParam, 0u);
    EXPECT_EQ(GET_X_LPARAM(notices[0].lParam), 250);
    EXPECT_EQ(GET_Y_LPARAM(notices[0].lParam), 130);

    ASSERT_EQ(CommonUtil::MouseHook::StopHook(), 1);
    EXPECT_EQ(CommonUtil::MouseHook::StopHook(), 0);
    wbtesting::Input::Click(POINT{250, 130});
    RunUntilIdle();
    EXPECT_EQ(host.Received(WM_MOUSEHOOK_LBUTTONDOWN).size(), 1u);
    board.DestroyWindow();
}

TEST_F(MouseHook, EventsStillReachTheWindowUnderThePointer) {
    wbtesting::TestHostWindow host;
    wbtesting::MessageLog log;
    CWnd board;
    ASSERT_TRUE(board.CreateEx(0, nullptr, L"board", WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 300}, nullptr, 0));
    log.Watch(board.m_hWnd);
    ASSERT_EQ(CommonUtil::MouseHook::StartHook(board.m_hWnd, host.hwnd()), 1);
    wbtesting::Input::Click(POINT{20, 20});
    RunUntilIdle();
    EXPECT_EQ(log.Numbers({WM_LBUTTONDOWN, WM_LBUTTONUP}), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
    board.DestroyWindow();
}
