// The non-client area, window properties, the scroll functions with their detours, moving and sizing
// by hit-test codes, and dialog templates of two modules.
#include "osui/Dialogs.h"
#include "osui/Gdi.h"
#include "osui/Screens.h"
#include "osui/Scroll.h"
#include "wbtesting_ui/UiTest.h"

namespace {

using namespace wbtesting;

// A window whose frame is 5 px on every side, painted red through the window DC.
class FramedWindow : public CWnd {
public:
    // Message numbers in the order they arrive, covering frame paint, client paint and the start
    // and end of a move or resize. A test that checks one drag clears it first, because creating
    // the window already adds paints.
    std::vector<UINT> order;
    std::vector<std::pair<UINT, LRESULT>> nonClient;  // (message, hit code)
    // No hit-test code has the value -100, so it can mean "not set" while HTNOWHERE, which is 0,
    // stays usable as an answer.
    LRESULT answer = -100;                            // WM_NCHITTEST answer; -100: the default

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override {
        switch (msg) {
            case WM_NCCALCSIZE: {
                // lp points to a RECT or to NCCALCSIZE_PARAMS depending on wp. The latter begins
                // with the same rectangle, so one cast serves both. It comes in as the window's
                // rectangle and goes out as the client area: 100..200 across becomes 105..195.
                auto* r = reinterpret_cast<RECT*>(lp);
                *r = RECT{r->left + 5, r->top + 5, r->right - 5, r->bottom - 5};
                return 0;
            }
            case WM_NCPAINT: {
                order.push_back(msg);
                HDC dc = GetWindowDC(m_hWnd);
                // Window coordinates, so (0, 0) is the corner of the frame. The rectangle is the
                // 100 x 80 the window is created with and covers the client area too, which
                // therefore has to be erased after this paint.
                RECT all{0, 0, 100, 80};
                HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
                FillRect(dc, &all, red);
                DeleteObject(red);
                ReleaseDC(m_hWnd, dc);
                // Returning here keeps the base class from handling the frame paint after the red
                // fill.
                return 0;
            }
            case WM_NCHITTEST:
                // The answer holds for every point of the window, so a test can press in the
                // middle and still have it count as the caption or a corner.
                if (answer != -100) return answer;
                break;
            case WM_NCLBUTTONDOWN:
            case WM_NCMOUSEMOVE:
                // For these two messages wp carries the hit code.
                nonClient.push_back({msg, LRESULT(wp)});
                break;
            case WM_PAINT:
                order.push_back(msg);
                break;
            case WM_LBUTTONDOWN:
                // A client press carries key flags in wp and no hit code, so HTCLIENT is filled in
                // here.
                nonClient.push_back({msg, HTCLIENT});
                break;
            case WM_ENTERSIZEMOVE:
            case WM_EXITSIZEMOVE:
                order.push_back(msg);
                break;
        }
        // Messages that are only recorded still go on to the base class, so noting them does not
        // replace their normal handling.
        return CWnd::WindowProc(msg, wp, lp);
    }
};

using NonClientTest = UiTest;

TEST_F(NonClientTest, TheFrameMovesTheClientAreaAndIsPaintedFirstThroughTheWindowDc) {
    FramedWindow w;
    ASSERT_TRUE(
        w.CreateEx(0, nullptr, L"framed", WS_POPUP | WS_VISIBLE, RECT{100, 100, 200, 180}, nullptr, 0));
    RunUntilIdle();
    RECT client{};
    w.GetClientRect(&client);
    // 5 px come off both sides: 100 - 10 = 90 across and 80 - 10 = 70 down.
    EXPECT_EQ(client.right, 90);
    EXPECT_EQ(client.bottom, 70);
    POINT origin{0, 0};
    w.ClientToScreen(&origin);
    EXPECT_EQ(origin.x, 105);
    EXPECT_EQ(origin.y, 105);
    ASSERT_GE(w.order.size(), 2u);
    EXPECT_EQ(w.order[0], WM_NCPAINT);
    EXPECT_EQ(w.order[1], WM_PAINT);
    const osui::Pixels shown = osui::GrabWindowPixels(w.m_hWnd);
    // The mask drops the alpha byte. Pixels are read as 0xRRGGBB, so red is 0xFF0000 here, whereas
    // the COLORREF from RGB(255, 0, 0) is 0x0000FF.
    EXPECT_EQ(shown.At(2, 2) & 0xFFFFFFu, 0xFF0000u) << "the frame";
    // The red fill covered this point as well, so another colour here shows that the client area
    // was drawn after the frame.
    EXPECT_NE(shown.At(50, 40) & 0xFFFFFFu, 0xFF0000u) << "the client area erased over it";

    // A child at (0, 0) lies at the client's origin.
    HWND child =
        CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, w.m_hWnd, 1, nullptr);
    RECT r{};
    GetWindowRect(child, &r);
    EXPECT_EQ(r.left, 105);

    // A press in the frame is a non-client press with the hit code; in the client area a client one.
    w.nonClient.clear();
    // HTCAPTION is 2, so this is 1, the same number as HTCLIENT. That is why the frame press below
    // is expected to carry HTCLIENT even though it arrives as a non-client message: x = 102 lies
    // left of the client area, which starts at 105.
    w.answer = HTCAPTION - 1;  // HTNOWHERE + 1: a code that starts nothing
    Input::Click(POINT{102, 150});
    Input::Click(POINT{150, 150});
    std::vector<std::pair<UINT, LRESULT>> presses;
    // Mouse moves over the frame are recorded too and would upset the count, so only presses are
    // kept.
    for (auto m : w.nonClient)
        if (m.first != WM_NCMOUSEMOVE) presses.push_back(m);
    ASSERT_EQ(presses.size(), 2u);
    EXPECT_EQ(presses[0], (std::pair<UINT, LRESULT>{WM_NCLBUTTONDOWN, HTCLIENT}));
    // Only the message is compared, since the recorder itself supplies the HTCLIENT beside it.
    EXPECT_EQ(presses[1].first, UINT(WM_LBUTTONDOWN));
}

TEST_F(NonClientTest, CaptionAndBorderCodesMoveAndSizeBetweenEnterAndExit) {
    FramedWindow w;
    ASSERT_TRUE(
        w.CreateEx(0, nullptr, L"framed", WS_POPUP | WS_VISIBLE, RECT{100, 100, 200, 180}, nullptr, 0));
    RunUntilIdle();
    // With this answer the press at (150, 150), well inside the client area, takes hold of the
    // window as its caption would.
    w.answer = HTCAPTION;
    w.order.clear();
    Input::Drag(POINT{150, 150}, POINT{180, 170});
    RECT r{};
    w.GetWindowRect(&r);
    // The drag goes 30 right and 20 down, so the corner moves from (100, 100) to (130, 120) while
    // the size stays.
    EXPECT_EQ(r.left, 130);
    EXPECT_EQ(r.top, 120);
    EXPECT_EQ(r.right - r.left, 100);
    ASSERT_FALSE(w.order.empty());
    // Only the ends of the list are fixed; paints may be recorded between them.
    EXPECT_EQ(w.order.front(), UINT(WM_ENTERSIZEMOVE));
    EXPECT_EQ(w.order.back(), UINT(WM_EXITSIZEMOVE));

    // The window now spans (130, 120) to (230, 200). Dragging by (20, 10) moves only the right and
    // bottom edges, which makes it 120 x 90.
    w.answer = HTBOTTOMRIGHT;
    Input::Drag(POINT{225, 195}, POINT{245, 205});
    w.GetWindowRect(&r);
    EXPECT_EQ(r.left, 130);
    EXPECT_EQ(r.right - r.left, 120);
    EXPECT_EQ(r.bottom - r.top, 90);
}

namespace {

// A window whose borders stop at 90 x 70 and 150 x 120.
class TrackedWindow : public FramedWindow {
public:
    // Counts how often the size limits are requested, so the test can tell sizing from moving.
    int asked = 0;

protected:
    void OnGetMinMaxInfo(MINMAXINFO* info) override {
        ++asked;
        // Both limits are sizes of the whole window, frame included.
        info->ptMinTrackSize = POINT{90, 70};
        info->ptMaxTrackSize = POINT{150, 120};
    }
};

}  // namespace

TEST_F(NonClientTest, SizingStopsAtTheTrackingSizesTheWindowGives) {
    TrackedWindow w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, L"tracked", WS_POPUP | WS_VISIBLE, RECT{100, 100, 200, 180}, nullptr, 0));
    RunUntilIdle();
    w.answer = HTBOTTOMRIGHT;
    // The rows depend on their order, as each drag starts from the rectangle the one before left.
    // The first would leave 100 - 95 = 5 px of width and stops at 90, the second would reach 90 +
    // 215 = 305 and stops at 150, and the third takes 10 off, giving 140.
    const struct {
        POINT from, to;
        RECT expected;
    } cases[] = {{{195, 175}, {100, 100}, {100, 100, 190, 170}},   // shrunk to the smallest
                 {{185, 165}, {400, 400}, {100, 100, 250, 220}},   // grown to the largest
                 {{245, 215}, {235, 205}, {100, 100, 240, 210}}};  // a step inside the range
    for (const auto& c : cases) {
        Input::Drag(c.from, c.to);
        RECT r{};
        w.GetWindowRect(&r);
        EXPECT_EQ(r.left, c.expected.left);
        EXPECT_EQ(r.top, c.expected.top);
        EXPECT_EQ(r.right, c.expected.right) << c.to.x;
        EXPECT_EQ(r.bottom, c.expected.bottom) << c.to.y;
    }
    // One request for each of the three sizing drags, and none counted for creating the window.
    EXPECT_EQ(w.asked, 3);
    w.answer = HTCAPTION;  // a move asks nothing
    Input::Drag(POINT{150, 150}, POINT{160, 160});
    EXPECT_EQ(w.asked, 3);
}

TEST_F(NonClientTest, PropertiesAreKeptByNameUntilRemoved) {
    HWND h = CreateWindowExW(0, L"CWnd", L"", WS_POPUP, 0, 0, 10, 10, nullptr, 0, nullptr);
    // Only the address of this variable is stored and compared; its value plays no part.
    int value = 0;
    EXPECT_EQ(GetPropW(h, L"PROP_SkinUI"), nullptr);
    EXPECT_TRUE(SetPropW(h, L"PROP_SkinUI", &value));
    EXPECT_EQ(GetPropW(h, L"PROP_SkinUI"), &value);
    EXPECT_EQ(GetPropW(h, L"other"), nullptr);
    EXPECT_EQ(RemovePropW(h, L"PROP_SkinUI"), &value);
    EXPECT_EQ(GetPropW(h, L"PROP_SkinUI"), nullptr);
    DestroyWindow(h);
    // The handle no longer names a window, so setting a property on it fails.
    EXPECT_FALSE(SetPropW(h, L"x", &value));
}

TEST_F(NonClientTest, StandardBarsClampShowAndHideWithTheirRange) {
    HWND h = CreateWindowExW(0, L"CWnd", L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, 0, nullptr);
    // Range 0..99, page 20, position 95. The last position that still shows a full page is 99 - 20
    // + 1 = 80.
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 99, 20, 95, 0};
    EXPECT_EQ(SetScrollInfo(h, SB_VERT, &si, TRUE), 80) << "clamped to the last full page";
    // The window was created without WS_VSCROLL; setting a range larger than the page adds it.
    EXPECT_TRUE(GetWindowLongPtr(h, GWL_STYLE) & WS_VSCROLL);
    RECT client{};
    GetClientRect(h, &client);
    EXPECT_EQ(client.right, 200 - GetSystemMetrics(SM_CXVSCROLL));
    SCROLLINFO out{sizeof out, SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(h, SB_VERT, &out));
    EXPECT_EQ(out.nMax, 99);
    EXPECT_EQ(out.nPage, 20u);
    // 27 is not a valid size for the structure, and the call has to refuse it.
    SCROLLINFO wrong{27, SIF_ALL, 0, 0, 0, 0, 0};
    EXPECT_FALSE(GetScrollInfo(h, SB_VERT, &wrong));
    // The return value is the position before the call.
    EXPECT_EQ(SetScrollPos(h, SB_VERT, 10, TRUE), 80);
    EXPECT_EQ(GetScrollPos(h, SB_VERT), 10);
    SetScrollRange(h, SB_VERT, 0, 0, TRUE);
    EXPECT_FALSE(GetWindowLongPtr(h, GWL_STYLE) & WS_VSCROLL) << "range 0..0 removes the bar";
    GetClientRect(h, &client);
    EXPECT_EQ(client.right, 200);
    DestroyWindow(h);
}

// Shared by all the detours and never reset by them, so a test sets it to 0 before counting.
int g_detourCalls = 0;
int DetourSetInfo(HWND, int, const SCROLLINFO*, BOOL) {
    // The comma counts the call and then yields 4242, a value the standard bars would not give
    // here, so the result alone shows who answered.
    return ++g_detourCalls, 4242;
}
BOOL DetourGetInfo(HWND, int, SCROLLINFO*) {
    return ++g_detourCalls, TRUE;
}
int DetourSetPos(HWND, int, int, BOOL) {
    return ++g_detourCalls, 0;
}
int DetourGetPos(HWND, int) {
    return ++g_detourCalls, 77;
}
BOOL DetourSetRange(HWND, int, int, int, BOOL) {
    return ++g_detourCalls, TRUE;
}
BOOL DetourGetRange(HWND, int, int*, int*) {
    return ++g_detourCalls, TRUE;
}
BOOL DetourShow(HWND, int, BOOL) {
    return ++g_detourCalls, TRUE;
}
BOOL DetourEnable(HWND, UINT, UINT) {
    return ++g_detourCalls, TRUE;
}
// Filled by position, so the order must follow the fields of ScrollDetours. The table has static
// lifetime, so the pointer handed to osui stays valid.
const osui::ScrollDetours kDetours{DetourSetInfo,  DetourGetInfo,  DetourSetPos, DetourGetPos,
                                   DetourSetRange, DetourGetRange, DetourShow,   DetourEnable};

TEST_F(NonClientTest, OnlyWindowsWithTheSkinPropertyReachTheDetours) {
    HWND skinned = CreateWindowExW(0, L"CWnd", L"", WS_POPUP, 0, 0, 50, 50, nullptr, 0, nullptr);
    HWND plain = CreateWindowExW(0, L"CWnd", L"", WS_POPUP, 0, 0, 50, 50, nullptr, 0, nullptr);
    int record = 0;
    // The property marks the window as skinned; the test gives it the address of a local variable.
    SetPropW(skinned, osui::kSkinScrollProperty, &record);
    osui::SetScrollDetours(&kDetours);
    g_detourCalls = 0;
    EXPECT_EQ(GetScrollPos(skinned, SB_VERT), 77);
    SCROLLINFO si{sizeof si, SIF_RANGE, 0, 10, 0, 0, 0};
    EXPECT_EQ(SetScrollInfo(skinned, SB_VERT, &si, TRUE), 4242);
    EXPECT_EQ(g_detourCalls, 2);
    EXPECT_EQ(SetScrollInfo(plain, SB_VERT, &si, TRUE), 0);
    EXPECT_EQ(GetScrollPos(plain, SB_VERT), 0);
    EXPECT_EQ(g_detourCalls, 2) << "an unskinned window gets the standard bars";
    // The detours apply beyond this test, so they are taken out before it ends. The property is
    // still set below, yet the standard position 0 comes back.
    osui::SetScrollDetours(nullptr);
    EXPECT_EQ(GetScrollPos(skinned, SB_VERT), 0);
    DestroyWindow(skinned);
    DestroyWindow(plain);
}

TEST_F(NonClientTest, TwoModulesTemplatesOfOneIdNeverMeet) {
    DialogTemplate program, library;
    program.rect = RECT{0, 0, 300, 200};
    library.rect = RECT{0, 0, 120, 60};
    // An invented handle that serves only as a key beside the id; no module is loaded.
    const auto module = reinterpret_cast<HMODULE>(0x1234);
    osui::RegisterDialogTemplate(1005, program);
    osui::RegisterDialogTemplate(module, 1005, library);
    std::vector<int> widths;
    // Runs while each dialog is open, so its window can still be measured; returning IDOK then
    // ends DoModal.
    AnswerModals([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
        RECT w{};
        GetWindowRect(r.window, &w);
        widths.push_back(w.right - w.left);
        return IDOK;
    });
    CDialog a(1005);
    a.DoModal();
    // Selects the module whose templates are used. It is set before b is constructed and put back
    // to null afterwards, so that later dialogs find the program's templates again.
    AfxSetResourceHandle(module);
    CDialog b(1005);
    b.DoModal();
    AfxSetResourceHandle(nullptr);
    EXPECT_EQ(widths, (std::vector<int>{300, 120}));
}

}  // namespace
