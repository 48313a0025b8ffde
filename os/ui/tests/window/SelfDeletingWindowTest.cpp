// An object that belongs to its window deletes itself in PostNcDestroy, also when the window is
// destroyed from one of its own handlers: nothing of it is touched after.
#include "osui/Messages.h"
#include "osui/Window.h"
#include "wbtesting_ui/UiTest.h"

namespace {

class SelfDeleting : public wbtesting::UiTest {};

struct Owned : CWnd {
    explicit Owned(int& deleted) : deletedCount(deleted) {}
    ~Owned() override { ++deletedCount; }
    void PostNcDestroy() override { delete this; }
    int& deletedCount;
};

TEST_F(SelfDeleting, AWindowClosedThroughItsOwnHandlerDeletesItsObjectAfterTheHandler) {
    int deleted = 0;
    auto* closed = new Owned(deleted);
    ASSERT_TRUE(closed->CreateEx(0, nullptr, L"closed", WS_POPUP | WS_VISIBLE, RECT{0, 0, 50, 50}, nullptr, 0));
    const HWND handle = closed->m_hWnd;
    SendMessage(handle, WM_CLOSE, 0, 0);  // the default WM_CLOSE destroys the window
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_EQ(deleted, 1);

    auto* destroyed = new Owned(deleted);
    ASSERT_TRUE(destroyed->CreateEx(0, nullptr, L"destroyed", WS_POPUP, RECT{0, 0, 50, 50}, nullptr, 0));
    ::DestroyWindow(destroyed->m_hWnd);  // from outside any of its handlers: at once
    EXPECT_EQ(deleted, 2);
}

}  // namespace
