// Input as a person makes it: clicks on child windows and buttons, double clicks, capture, hover and
// leave, keys into an edit, and the host window seam.
#include <functional>
#include <future>
#include <thread>

#include "osui/App.h"
#include "osui/Controls.h"
#include "osui/Input.h"
#include "osui/Screens.h"
#include "wbtesting_ui/UiTest.h"

namespace {

using namespace wbtesting;

// Private message numbers above WM_USER (1024). The drag message carries a screen point in lParam,
// the others the button's control id.
constexpr UINT WM_BUTTON_CLICKED = 1124;
constexpr UINT WM_BUTTON_DRAG = 1225;
constexpr UINT WM_BUTTON_PRESSED = 1226;
constexpr UINT WM_BUTTON_RELEASED = 1227;
constexpr UINT WM_BUTTON_STATE_CHANGED = 1229;

// A picture button as the components write one: it tells its parent by posted messages.
class PostingButton : public CWnd {
protected:
    void OnLButtonDown(UINT, POINT) override {
        POINT screen;
        // The drag message needs screen coordinates, while the point handed to this handler is in
        // client coordinates.
        GetCursorPos(&screen);
        HWND parent = ::GetParent(m_hWnd);
        ::PostMessage(parent, WM_BUTTON_STATE_CHANGED, 0, GetDlgCtrlID());
        ::PostMessage(parent, WM_BUTTON_DRAG, 0, MAKELPARAM(screen.x, screen.y));
        ::PostMessage(parent, WM_BUTTON_PRESSED, 0, GetDlgCtrlID());
        // From here on the mouse input comes to this button even when the pointer has left it,
        // which is how OnLButtonUp hears of a release elsewhere.
        SetCapture();
    }
    void OnLButtonUp(UINT, POINT pt) override {
        HWND parent = ::GetParent(m_hWnd);
        RECT rc;
        GetClientRect(&rc);
        // With the capture held, the point can be negative or past the far edges. Right and bottom
        // are exclusive, so on a 40 px wide button x = 39 still counts and x = 40 does not. A
        // release outside posts no click but still the messages below.
        if (pt.x >= 0 && pt.y >= 0 && pt.x < rc.right && pt.y < rc.bottom)
            ::PostMessage(parent, WM_BUTTON_CLICKED, 0, GetDlgCtrlID());
        ::PostMessage(parent, WM_BUTTON_RELEASED, 0, GetDlgCtrlID());
        ReleaseCapture();
        ::PostMessage(parent, WM_BUTTON_STATE_CHANGED, 0, GetDlgCtrlID());
    }
};

// A visible panel of 300 by 200 at screen point (100, 100). It is a plain popup, so its client
// area starts at that same corner and a child's screen position is its own offset plus 100. The
// log watches the panel, where the children's notices arrive.
class InputTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(panel.CreateEx(0, nullptr, L"panel", WS_POPUP | WS_VISIBLE, RECT{100, 100, 400, 300}, nullptr, 0));
        parent = panel.m_hWnd;
        log.Watch(parent);
    }
    CWnd panel;
    HWND parent = nullptr;
    MessageLog log;
};

TEST_F(InputTest, AClickOnAChildButtonPostsItsMessagesToTheParentInOrder) {
    PostingButton button;
    ASSERT_TRUE(button.Create(L"CWnd", L"", WS_VISIBLE, RECT{10, 10, 50, 40}, &panel, 51002));
    RunUntilIdle();
    Input::Click(Input::ClientPoint(button.m_hWnd, 5, 5));
    RunUntilIdle();
    std::vector<UINT> want = {WM_BUTTON_STATE_CHANGED, WM_BUTTON_DRAG, WM_BUTTON_PRESSED, WM_BUTTON_CLICKED,
                              WM_BUTTON_RELEASED, WM_BUTTON_STATE_CHANGED};
    // Other messages to the panel, such as those for painting, are left out, so the order can be
    // compared entry by entry.
    auto got = log.Filter({WM_BUTTON_STATE_CHANGED, WM_BUTTON_DRAG, WM_BUTTON_PRESSED, WM_BUTTON_CLICKED,
                           WM_BUTTON_RELEASED});
    // Stops here on a different count, since the loop and the checks after it index into `got`.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].msg, want[i]) << i;
        EXPECT_FALSE(got[i].sent) << "posted, not sent: " << i;
    }
    // The panel's 100, the button's 10 and the click's 5 make 115 on both axes.
    EXPECT_EQ(got[1].lParam, MAKELPARAM(115, 115)) << "drag notice carries the screen point";
    EXPECT_EQ(got[3].lParam, 51002);
}

TEST_F(InputTest, AReleaseOutsideTheCapturingButtonIsNoClick) {
    PostingButton button;
    ASSERT_TRUE(button.Create(L"CWnd", L"", WS_VISIBLE, RECT{10, 10, 50, 40}, &panel, 7));
    RunUntilIdle();
    // The button covers 10 to 50 by 10 to 40 of the panel, so the release at (200, 150) is outside
    // it but still over the panel.
    Input::Drag(Input::ClientPoint(button.m_hWnd, 5, 5), Input::ClientPoint(parent, 200, 150));
    RunUntilIdle();
    EXPECT_TRUE(log.Filter({WM_BUTTON_CLICKED}).empty());
    EXPECT_EQ(log.Filter({WM_BUTTON_RELEASED}).size(), 1u) << "the capture brought the release to the button";
}

TEST_F(InputTest, AStandardButtonSendsBnClickedToItsParent) {
    HWND b = CreateWindowExW(0, WC_BUTTON, L"OK", WS_CHILD | WS_VISIBLE, 20, 20, 80, 30, parent, 1, nullptr);
    RunUntilIdle();
    Input::Click(Input::ClientPoint(b, 10, 10));
    RunUntilIdle();
    auto cmds = log.Filter({WM_COMMAND});
    ASSERT_EQ(cmds.size(), 1u);
    // The low word is the control id, 1, and the high word the notification code; lParam holds the
    // button's handle.
    EXPECT_EQ(cmds[0].wParam, MAKEWPARAM(1, BN_CLICKED));
    EXPECT_EQ(cmds[0].lParam, reinterpret_cast<LPARAM>(b));
    EXPECT_TRUE(cmds[0].sent);
}

TEST_F(InputTest, CheckAndRadioButtonsFollowClicks) {
    // The automatic styles make the buttons change their own state on a click; the panel does
    // nothing for it.
    HWND check = CreateWindowExW(0, WC_BUTTON, L"c", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 0, 0, 80, 20, parent, 2, nullptr);
    HWND r1 = CreateWindowExW(0, WC_BUTTON, L"a", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, 0, 30, 80, 20, parent, 3, nullptr);
    HWND r2 = CreateWindowExW(0, WC_BUTTON, L"b", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, 0, 60, 80, 20, parent, 4, nullptr);
    RunUntilIdle();
    Input::Click(Input::ClientPoint(check, 5, 5));
    Input::Click(Input::ClientPoint(r1, 5, 5));
    RunUntilIdle();
    EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessage(r1, BM_GETCHECK, 0, 0), BST_CHECKED);
    // Choosing the second radio button has to clear the first, as both belong to one group.
    Input::Click(Input::ClientPoint(r2, 5, 5));
    RunUntilIdle();
    EXPECT_EQ(SendMessage(r1, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessage(r2, BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(InputTest, DisabledWindowsGetNoMouseInput) {
    HWND b = CreateWindowExW(0, WC_BUTTON, L"OK", WS_CHILD | WS_VISIBLE | WS_DISABLED, 20, 20, 80, 30, parent, 1, nullptr);
    RunUntilIdle();
    Input::Click(Input::ClientPoint(b, 10, 10));
    RunUntilIdle();
    EXPECT_TRUE(log.Filter({WM_COMMAND}).empty());
}

TEST_F(InputTest, ASecondQuickClickIsADoubleClickAndASlowOneIsNot) {
    MessageLog child;
    HWND c = CreateWindowExW(0, L"CWnd", L"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, parent, 9, nullptr);
    // The mouse messages go to the child, so it needs a log of its own; the fixture's log only
    // hears the panel.
    child.Watch(c);
    POINT p = Input::ClientPoint(c, 10, 10);
    Input::DoubleClick(p);
    RunUntilIdle();
    // Moves the test clock one millisecond past the double-click time, so that the next press at
    // the same point counts as a first press again.
    clock.Advance(GetDoubleClickTime() + 1);
    Input::Click(p);
    RunUntilIdle();
    // In a double click the second press arrives as WM_LBUTTONDBLCLK in place of WM_LBUTTONDOWN,
    // and its release is an ordinary one.
    std::vector<UINT> want = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP};
    EXPECT_EQ(child.Numbers({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK}), want);
}

TEST_F(InputTest, HoverAndLeaveAreReportedOncePerRequest) {
    MessageLog child;
    HWND c = CreateWindowExW(0, L"CWnd", L"", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, parent, 9, nullptr);
    child.Watch(c);
    // The pointer has to be on the window before hover and leave are asked for.
    Input::Move(Input::ClientPoint(c, 10, 10));
    RunUntilIdle();
    // The last field is the hover time, 1 ms. The first Advance brings the hover, the 100 ms after
    // it must not bring a second, and the move to (200, 150) is outside the 50 by 50 child and
    // brings the leave.
    TRACKMOUSEEVENT tme{sizeof tme, TME_HOVER | TME_LEAVE, c, 1};
    ASSERT_TRUE(TrackMouseEvent(&tme));
    Advance(1);
    Advance(100);
    Input::Move(Input::ClientPoint(parent, 200, 150));
    RunUntilIdle();
    std::vector<UINT> want = {WM_MOUSEHOVER, WM_MOUSELEAVE};
    EXPECT_EQ(child.Numbers({WM_MOUSEHOVER, WM_MOUSELEAVE}), want);
}

// A button whose click hides its dialog is hovered no more: its tooltip would come up alone on the board.
TEST_F(InputTest, HoverIsNotReportedToAWindowThatLeftTheScreen) {
    struct Case {
        const char* what;
        bool hideParent;
    } const cases[] = {{"the window hidden", false}, {"the window it lies in hidden", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Brings the panel back for each case, whichever window the case before it hid.
        panel.ShowWindow(SW_SHOW);
        MessageLog child;
        HWND b = CreateWindowExW(0, L"CWnd", L"", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, parent, 9, nullptr);
        child.Watch(b);
        Input::Move(Input::ClientPoint(b, 10, 10));
        RunUntilIdle();
        TRACKMOUSEEVENT tme{sizeof tme, TME_HOVER, b, 1};
        ASSERT_TRUE(TrackMouseEvent(&tme));
        // Hides the window after the request but before the hover time has passed, so the request
        // is still waiting when the clock moves on.
        ShowWindow(c.hideParent ? parent : b, SW_HIDE);
        Advance(1);
        Advance(100);
        EXPECT_TRUE(child.Numbers({WM_MOUSEHOVER}).empty());
        // The next case makes its own child at the same place with the same id, so this one must
        // be gone.
        DestroyWindow(b);
    }
}

TEST_F(InputTest, TypingIntoAFocusedEditChangesItsTextAndNotifies) {
    HWND e = CreateWindowExW(0, WC_EDIT, L"", WS_CHILD | WS_VISIBLE, 10, 10, 120, 24, parent, 30, nullptr);
    RunUntilIdle();
    // The click gives the edit the keyboard focus, without which the typed keys would not reach
    // it.
    Input::Click(Input::ClientPoint(e, 5, 5));
    RunUntilIdle();
    EXPECT_EQ(GetFocus(), e);
    Input::Type(L"abc");
    // After "abc" the caret moves to between b and c, so the backspace removes the b and leaves
    // "ac".
    Input::Key(VK_LEFT);
    osui::DeliverChar(L'\b');
    Input::Type(L"\r");  // a single-line edit takes no new line
    RunUntilIdle();
    wchar_t buf[16];
    GetWindowTextW(e, buf, 16);
    EXPECT_EQ(std::wstring(buf), L"ac");
    auto changes = log.Filter({WM_COMMAND});
    int enChange = 0;
    // The notification code is in the high word of wParam. Four changes are expected: three typed
    // letters and the backspace; the arrow key and the Return change nothing.
    for (auto& m : changes) enChange += HIWORD(m.wParam) == EN_CHANGE;
    EXPECT_EQ(enChange, 4);
}

TEST_F(InputTest, KeyStateFollowsDeliveredKeys) {
    osui::DeliverKey(VK_SHIFT, true);
    // The high bit says that the key is down. No messages are pumped between delivering the key
    // and asking.
    EXPECT_TRUE(GetKeyState(VK_SHIFT) & 0x8000);
    osui::DeliverKey(VK_SHIFT, false);
    EXPECT_FALSE(GetKeyState(VK_SHIFT) & 0x8000);
}

TEST_F(InputTest, WheelAndTouchReachTheWindowUnderThePointer) {
    MessageLog child;
    HWND c = CreateWindowExW(0, L"CWnd", L"", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, parent, 9, nullptr);
    child.Watch(c);
    Input::Wheel(Input::ClientPoint(c, 5, 5), -120);
    // Two fingers delivered together make one WM_TOUCH; its lParam leads to both points, in the
    // order they were given.
    Input::Touch({{1, Input::ClientPoint(c, 5, 5), osui::TouchState::Down}, {2, Input::ClientPoint(c, 20, 20), osui::TouchState::Down}});
    RunUntilIdle();
    auto wheel = child.Filter({WM_MOUSEWHEEL});
    ASSERT_EQ(wheel.size(), 1u);
    // The delta is a signed value in the high word of wParam; -120 is one notch towards the user.
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheel[0].wParam), -120);
    auto touch = child.Filter({WM_TOUCH});
    ASSERT_EQ(touch.size(), 1u);
    auto points = osui::GetTouchPoints(touch[0].lParam);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[1].id, 2);
}

TEST_F(InputTest, ComponentsReachTheHostWindow) {
    TestHostWindow host;
    EXPECT_EQ(osui::GetHostWindow(), host.hwnd());
    // One message is posted and one sent, to check that the host window's record tells them apart.
    // The posted one only arrives once the queue is pumped.
    PostMessage(osui::GetHostWindow(), 1994, 2, 0);
    SendMessage(osui::GetHostWindow(), 1977, 51002, 42);
    RunUntilIdle();
    ASSERT_EQ(host.Received(1994).size(), 1u);
    EXPECT_FALSE(host.Received(1994)[0].sent);
    ASSERT_EQ(host.Received(1977).size(), 1u);
    EXPECT_TRUE(host.Received(1977)[0].sent);
    EXPECT_EQ(host.Received(1977)[0].lParam, 42);
}

TEST_F(InputTest, GeometryMapsBetweenClientAndScreen) {
    HWND c = CreateWindowExW(0, L"CWnd", L"", WS_CHILD | WS_VISIBLE, 30, 40, 50, 50, parent, 9, nullptr);
    POINT p{1, 2};
    ClientToScreen(c, &p);
    // Panel, child and point add up: 100 + 30 + 1 = 131 across and 100 + 40 + 2 = 142 down.
    EXPECT_EQ(p.x, 131);
    EXPECT_EQ(p.y, 142);
    EXPECT_EQ(GetDlgItem(parent, 9), c);
    EXPECT_EQ(WindowFromPoint(POINT{131, 142}), c);
    EXPECT_EQ(WindowFromPoint(POINT{101, 101}), parent);
    // A hidden child no longer takes the point, which falls through to the panel.
    ShowWindow(c, SW_HIDE);
    EXPECT_EQ(WindowFromPoint(POINT{131, 142}), parent);
}

}  // namespace

namespace {

// A window whose press, delivered while the input lock is held, has a worker thread look at its own
// queue and waits for the answer: the worker's PeekMessage must not wait for the input lock.
class WaitsForAWorker : public CWnd {
public:
    std::function<void()> onPress;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        // WM_MOUSEACTIVATE comes ahead of the button message of a press. The callback runs inside
        // its handling, and the base class still gives the answer afterwards.
        if (msg == WM_MOUSEACTIVATE && onPress) onPress();
        return CWnd::WindowProc(msg, wParam, lParam);
    }
};

TEST_F(InputTest, AWorkersPeekMessageDoesNotWaitForTheInputLock) {
    WaitsForAWorker window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, L"w", WS_POPUP | WS_VISIBLE, RECT{500, 100, 600, 200}, nullptr, 0));
    std::promise<void> go;
    std::promise<BOOL> peeked;
    // The worker waits for `go` so that its PeekMessage falls inside the press. Its own queue
    // holds nothing of interest: what counts is that the call returns at all.
    std::thread worker([&] {
        go.get_future().wait();
        MSG m;
        peeked.set_value(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    });
    bool answered = false;
    window.onPress = [&] {
        // The worker has to be let go before the wait below, or both threads would wait for each
        // other. A promise can be set only once, so this callback must run only once, which is why
        // the test makes a single click.
        go.set_value();
        std::future<BOOL> answer = peeked.get_future();
        // Only a guard against a hanging run; the worker answers at once when it does not wait.
        answered = answer.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    };
    Input::Click(Input::ClientPoint(window.m_hWnd, 5, 5));
    RunUntilIdle();
    EXPECT_TRUE(answered) << "the worker's PeekMessage waited for the input lock";
    // The worker uses the two promises by reference, so it has to end before they go out of scope;
    // destroying a thread that was not joined would also end the program.
    worker.join();
    window.DestroyWindow();
}

}  // namespace

namespace {

// A confined cursor: delivered moves and SetCursorPos stay inside the rectangle; released, they go anywhere.
TEST_F(InputTest, AClippedCursorStaysInsideItsRectangle) {
    const RECT box{100, 100, 200, 150};
    // A failed ASSERT returns from the test at once; the destructor lifts the confinement on that
    // path too.
    struct Release {
        ~Release() { ClipCursor(nullptr); }
    } release;  // never left confined for the next test
    ASSERT_TRUE(ClipCursor(&box));
    RECT now{};
    ASSERT_TRUE(GetClipCursor(&now));
    EXPECT_EQ(now.left, 100);
    EXPECT_EQ(now.bottom, 150);
    struct Case {
        POINT to, expected;
    };
    // Right and bottom are exclusive, so the furthest point inside the box is (199, 149). Each
    // axis is held on its own: (150, 400) keeps its x and only its y is brought back to 149.
    const Case cases[] = {{{150, 120}, {150, 120}}, {{10, 10}, {100, 100}}, {{500, 500}, {199, 149}}, {{150, 400}, {150, 149}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.to.x << "," << c.to.y);
        osui::DeliverMouseMove(c.to);
        POINT at{};
        GetCursorPos(&at);
        EXPECT_EQ(at.x, c.expected.x);
        EXPECT_EQ(at.y, c.expected.y);
        // The same target through the other way of moving the cursor, which must end at the same
        // point.
        SetCursorPos(c.to.x, c.to.y);
        GetCursorPos(&at);
        EXPECT_EQ(at.x, c.expected.x);
        EXPECT_EQ(at.y, c.expected.y);
    }
    ASSERT_TRUE(ClipCursor(nullptr));
    osui::DeliverMouseMove({500, 500});
    POINT at{};
    GetCursorPos(&at);
    EXPECT_EQ(at.x, 500);
    // With no confinement the clip rectangle is the whole screen.
    GetClipCursor(&now);
    EXPECT_EQ(now.left, 0);
    EXPECT_EQ(now.right, GetSystemMetrics(SM_CXSCREEN));
    RunUntilIdle();
}

}  // namespace
