// Window regions, properties, class names, WH_CALLWNDPROC hooks, the popup menu window's messages, and
// the screen's resolution and physical size.
#include <thread>

#include "osui/Compositor.h"
#include "osui/Gdi.h"
#include "osui/Menus.h"
#include "osui/Screens.h"
#include "osui/WindowExtras.h"
#include "wbtesting_ui/UiTest.h"

namespace {

using namespace wbtesting;

// The tests create small windows, change one attribute or install a hook, and read the effect back
// through hit tests, grabbed pixels, property calls or recorded messages. Most of the windows come
// from one helper with a blue class background, so blue in a picture means the window itself
// painted there. The hook tests share two globals, a record and a hook handle, which are set
// before the windows of interest appear and released before the test ends. Settings that a test
// forces on the toolkit, such as the compositor or the screen's physics, are taken back at its
// end.
class WindowExtras : public UiTest {
protected:
    // Takes screen edges and turns them into a position and a size. The class is registered on
    // each call and the result is ignored, so a repeated call simply finds the name in place.
    HWND MakeWindow(RECT rect, DWORD exStyle = 0) {
        WNDCLASSW wc{0, DefWindowProc, nullptr, RGB(0, 0, 255), L"ExtrasTestClass"};
        RegisterClassW(&wc);
        return CreateWindowExW(exStyle, L"ExtrasTestClass", L"", WS_POPUP | WS_VISIBLE, rect.left, rect.top,
                               rect.right - rect.left, rect.bottom - rect.top, nullptr, 0, nullptr);
    }
};

// The defaulted comparison is what lets std::find and the vector comparison in the tests work on
// whole records.
struct Seen {
    HWND hwnd;
    UINT msg;
    bool operator==(const Seen&) const = default;
};
// A hook procedure gets no context argument, so the record is reached through this global. It
// points at a vector local to a test, which sets it back to null before the vector goes; null
// turns recording off.
std::vector<Seen>* g_seen = nullptr;
HHOOK g_hook = nullptr;

// lParam points at the message's CWPSTRUCT. The call is passed on whether or not it was recorded,
// so other hooks in the chain still run.
LRESULT RecordingHook(int code, WPARAM wParam, LPARAM lParam) {
    const auto* info = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && g_seen) g_seen->push_back({info->hwnd, info->message});
    return CallNextHookEx(g_hook, code, wParam, lParam);
}

}  // namespace

TEST_F(WindowExtras, ARegionClipsHitTestsAndWhatTheWindowShows) {
    HWND under = MakeWindow({100, 100, 300, 300});
    HWND shaped = MakeWindow({100, 100, 300, 300});
    RunUntilIdle();
    EXPECT_EQ(WindowFromPoint({105, 105}), shaped);
    // Region coordinates count from the window's corner. The screen point (105, 105) is (5, 5)
    // here: within the 3..197 box, but about 40 px from the corner arc's centre at (33, 33), whose
    // radius is 30, so it lies outside. On success the window owns the region, so the test does
    // not delete it.
    ASSERT_EQ(SetWindowRgn(shaped, CreateRoundRectRgn(3, 3, 197, 197, 60, 60), TRUE), 1);
    RunUntilIdle();
    EXPECT_EQ(WindowFromPoint({105, 105}), under) << "a corner outside the region lets the mouse through";
    EXPECT_EQ(WindowFromPoint({200, 200}), shaped);
    const osui::Pixels pixels = osui::GrabWindowPixels(shaped);
    ASSERT_EQ(pixels.width, 200);
    EXPECT_EQ(pixels.At(1, 1), 0u) << "nothing shows outside the region";
    // Setting the alpha bits on both sides compares the colour alone. The check at (1, 1) leaves
    // them out, because there the alpha has to be zero too.
    EXPECT_EQ(pixels.At(100, 100) | 0xFF000000u, 0xFF0000FFu);
    // GetWindowRgn copies into a region that already exists, so an empty one is made to receive
    // it.
    HRGN copy = CreateRectRgn(0, 0, 0, 0);
    EXPECT_NE(GetWindowRgn(shaped, copy), RGN_ERROR);
    EXPECT_FALSE(PtInRegion(copy, 4, 4));
    EXPECT_TRUE(PtInRegion(copy, 100, 4));
    SetWindowRgn(shaped, nullptr, FALSE);
    EXPECT_EQ(GetWindowRgn(shaped, copy), RGN_ERROR);
    EXPECT_EQ(WindowFromPoint({105, 105}), shaped);
    DeleteObject(copy);
}

// An ordinary (not layered) window with a region: outside it the desktop shows what lies beneath,
// not the window's black, with or without a compositor; set before or after the window shows.
TEST_F(WindowExtras, TheDesktopShapesAnOrdinaryWindowToItsRegion) {
    for (const bool beforeShown : {true, false}) {
        for (const bool compositor : {true, false}) {
            osui::SetCompositorForTests(compositor);
            HWND shaped = MakeWindow({100, 100, 300, 300});
            if (beforeShown) ShowWindow(shaped, SW_HIDE);
            RunUntilIdle();
            // On screen the region's box spans 127..279 by 107..284. The point (128, 110) is
            // inside that box but cut off by the rounded corner, while (270, 280) is near the
            // opposite corner and still inside its curve.
            SetWindowRgn(shaped, CreateRoundRectRgn(27, 7, 179, 184, 19, 19), FALSE);
            if (beforeShown) ShowWindow(shaped, SW_SHOW);
            RunUntilIdle();
            const struct {
                POINT at;
                bool inside;
            } cases[] = {{{101, 101}, false}, {{120, 150}, false}, {{290, 290}, false}, {{128, 110}, false},
                         {{140, 150}, true},  {{200, 110}, true},  {{270, 280}, true}};
            for (const auto& c : cases)
                EXPECT_EQ(osui::ShapeContains(shaped, c.at), std::optional<bool>(c.inside))
                    << c.at.x << ", " << c.at.y << (beforeShown ? " set while hidden" : " set while shown")
                    << (compositor ? ", composed" : ", no compositor");
            SetWindowRgn(shaped, nullptr, FALSE);
            RunUntilIdle();
            EXPECT_EQ(osui::ShapeContains(shaped, POINT{101, 101}), std::optional<bool>(true)) << "no region, no shape";
            DestroyWindow(shaped);
        }
    }
    // An empty value ends the forced answer, so it does not carry over into later tests.
    osui::SetCompositorForTests(std::nullopt);
}

// A child's region: outside it the mouse reaches the parent, and the child paints nothing there.
TEST_F(WindowExtras, AChildsRegionClipsItsHitTestsAndItsPainting) {
    HWND parent = MakeWindow({100, 100, 300, 300});
    WNDCLASSW red{0, DefWindowProc, nullptr, RGB(255, 0, 0), L"ExtrasRedChild"};
    RegisterClassW(&red);
    HWND child = CreateWindowExW(0, L"ExtrasRedChild", L"", WS_CHILD | WS_VISIBLE, 20, 20, 100, 100, parent, 0, nullptr);
    ASSERT_NE(child, nullptr);
    // Keeps the left half of the child, which is 120..170 on the screen. The point (190, 130) is x
    // 70 in the child, so it falls through to the parent; in the parent's picture the same spot is
    // (90, 30).
    ASSERT_EQ(SetWindowRgn(child, CreateRectRgn(0, 0, 50, 100), TRUE), 1);
    // The child was visible before it got its region, so the parent is repainted before the pixels
    // are read.
    InvalidateRect(parent, nullptr, TRUE);
    RunUntilIdle();
    EXPECT_EQ(WindowFromPoint({130, 130}), child);
    EXPECT_EQ(WindowFromPoint({190, 130}), parent) << "outside the child's region";
    const osui::Pixels pixels = osui::GrabWindowPixels(parent);
    ASSERT_EQ(pixels.width, 200);
    EXPECT_EQ(pixels.At(30, 30) | 0xFF000000u, 0xFFFF0000u) << "the child inside its region";
    EXPECT_EQ(pixels.At(90, 30) | 0xFF000000u, 0xFF0000FFu) << "the parent where the region cuts the child off";
}

TEST_F(WindowExtras, PropertiesAndClassNameLiveWithTheWindow) {
    HWND hwnd = MakeWindow({0, 0, 50, 50});
    int data = 0;
    EXPECT_TRUE(SetPropW(hwnd, L"Key", &data));
    EXPECT_EQ(GetPropW(hwnd, L"Key"), &data);
    EXPECT_EQ(GetPropW(hwnd, L"Other"), nullptr);
    EXPECT_EQ(RemovePropW(hwnd, L"Key"), &data);
    EXPECT_EQ(GetPropW(hwnd, L"Key"), nullptr);
    SetPropW(hwnd, L"Key", &data);
    wchar_t name[8];
    // The size counts the terminating null: 8 characters hold 7 letters, so ExtrasTestClass comes
    // back as ExtrasT and the result is 7.
    EXPECT_EQ(GetClassNameW(hwnd, name, 8), 7);
    EXPECT_EQ(std::wstring(name), L"ExtrasT");
    DestroyWindow(hwnd);
    EXPECT_EQ(GetPropW(hwnd, L"Key"), nullptr);
    EXPECT_FALSE(SetPropW(hwnd, L"Key", &data));
}

TEST_F(WindowExtras, ACallWndProcHookSeesTheSentMessagesOfItsThreadOnly) {
    std::vector<Seen> seen;
    g_seen = &seen;
    // Thread id 0 is passed, yet the hook is expected to cover the installing thread alone; the
    // second thread below checks that.
    g_hook = SetWindowsHookExW(WH_CALLWNDPROC, RecordingHook, nullptr, 0);
    ASSERT_NE(g_hook, nullptr);
    HWND hwnd = MakeWindow({0, 0, 50, 50});
    EXPECT_NE(std::find(seen.begin(), seen.end(), Seen{hwnd, WM_CREATE}), seen.end());
    seen.clear();
    SendMessage(hwnd, WM_USER + 1, 0, 0);
    PostMessage(hwnd, WM_USER + 2, 0, 0);
    RunUntilIdle();
    // Draining the queue can bring system messages as well, so the comparison keeps just those
    // from WM_USER up, which the test sends itself.
    std::vector<Seen> user;
    for (const Seen& s : seen)
        if (s.msg >= WM_USER) user.push_back(s);
    const std::vector<Seen> sentOnly{Seen{hwnd, WM_USER + 1}};
    EXPECT_EQ(user, sentOnly) << "posted messages are not seen";
    seen.clear();
    std::thread other([] {
        WNDCLASSW wc{0, DefWindowProc, nullptr, 0, L"OtherThreadClass"};
        RegisterClassW(&wc);
        HWND mine = CreateWindowExW(0, L"OtherThreadClass", L"", WS_POPUP, 0, 0, 10, 10, nullptr, 0, nullptr);
        SendMessage(mine, WM_USER + 3, 0, 0);
        DestroyWindow(mine);
    });
    // The record has no lock. Joining first means that it is read after the other thread has
    // finished.
    other.join();
    EXPECT_TRUE(seen.empty()) << "another thread's windows are not seen";
    EXPECT_TRUE(UnhookWindowsHookEx(g_hook));
    SendMessage(hwnd, WM_USER + 4, 0, 0);
    EXPECT_TRUE(seen.empty());
    g_seen = nullptr;
}

TEST_F(WindowExtras, APopupMenuWindowGetsItsMessagesWhenItComesUp) {
    std::vector<Seen> seen;
    g_seen = &seen;
    g_hook = SetWindowsHookExW(WH_CALLWNDPROC, RecordingHook, nullptr, 0);
    HWND owner = MakeWindow({0, 0, 400, 400});
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 7, L"Seven");
    HWND menuWindow = nullptr;
    // Notes the menu's window while the menu is up and answers 0, no item chosen. TrackPopupMenu
    // returns once the menu has been answered, so the record can be read straight after it.
    AnswerModals([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
        menuWindow = r.window;
        return 0;
    });
    TrackPopupMenu(menu, TPM_RETURNCMD, 10, 10, 0, owner, nullptr);
    ASSERT_NE(menuWindow, nullptr);
    std::vector<UINT> messages;
    for (const Seen& s : seen)
        if (s.hwnd == menuWindow) messages.push_back(s.msg);
    // Gives the index of a message's first occurrence, or the record's size when it is absent.
    // Being less than the size therefore means that it was seen, and comparing two indices gives
    // their order.
    const auto at = [&](UINT m) { return std::find(messages.begin(), messages.end(), m) - messages.begin(); };
    for (UINT m : {UINT(WM_CREATE), WM_SHOWWINDOW, WM_NCPAINT, WM_PRINT})
        EXPECT_LT(at(m), ptrdiff_t(messages.size())) << m;
    EXPECT_LT(at(WM_CREATE), at(WM_NCPAINT));
    EXPECT_LT(at(WM_NCPAINT), at(WM_PRINT));
    UnhookWindowsHookEx(g_hook);
    g_seen = nullptr;
    DestroyMenu(menu);
}

TEST_F(WindowExtras, ScreenResolutionAndSizeAreInjectable) {
    // The four values differ from one another, so a mix-up between the axes, or between resolution
    // and size, would show.
    const osui::ScreenPhysics physics{144, 120, 520, 290};
    osui::SetScreenPhysicsForTests(&physics);
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 144);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 120);
    EXPECT_EQ(GetDeviceCaps(screen, HORZSIZE), 520);
    EXPECT_EQ(GetDeviceCaps(screen, VERTSIZE), 290);
    osui::SetScreenPhysicsForTests(nullptr);
    EXPECT_GT(GetDeviceCaps(screen, LOGPIXELSX), 0) << "the toolkit's own value";
    ReleaseDC(nullptr, screen);
}
