// Skinned scroll bars driven as a person and as a list control would: the detours' storage rules, the
// thumb and gripper, auto-repeat on the manual clock, thumb drags, disabled bars, and unskinned windows.
#include <gtest/gtest.h>

#include <vector>

#include "WidgetryTest.h"
#include "oscore/LastError.h"
#include "osui/Controls.h"
#include "osui/Input.h"
#include "osui/Screens.h"
#include "widgetry/SkinScrollBar.h"

using namespace widgetry_test;

namespace {

// A skin of 6 x 6 cells 19 px apart, each cell one colour: red = 40 x column, green = 40 x row.
HBITMAP SkinBitmap() {
    HBITMAP skin = SolidBitmap(114, 114, 0);
    BITMAP info{};
    GetObjectW(skin, sizeof info, &info);
    auto* px = static_cast<uint32_t*>(info.bmBits);
    for (int y = 0; y < 114; ++y)
        for (int x = 0; x < 114; ++x)
            px[y * 114 + x] =
                0xFF000000u | (uint32_t(x / 19 * 40) << 16) | (uint32_t(y / 19 * 40) << 8) | 0x80;
    return skin;
}
uint32_t CellColour(int column, int row) {
    return (uint32_t(column * 40) << 16) | (uint32_t(row * 40) << 8) | 0x80;
}

// A window that records the scroll messages it gets.
class Scrolled : public CWnd {
public:
    std::vector<std::pair<int, int>> scrolls;  // (code, position)
protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override {
        if (msg == WM_VSCROLL || msg == WM_HSCROLL) scrolls.push_back({LOWORD(wp), short(HIWORD(wp))});
        return CWnd::WindowProc(msg, wp, lp);
    }
};

class SkinScrollBarTest : public WidgetryTest {
protected:
    void SetUp() override {
        WidgetryTest::SetUp();
        InstallSkinScrollHooks();
        skin = SkinBitmap();
        ASSERT_TRUE(list.CreateEx(0, nullptr, L"list", WS_POPUP | WS_VISIBLE | WS_VSCROLL,
                                  RECT{100, 100, 300, 300}, nullptr, 0));
        ASSERT_EQ(InitSkinScrollBar(list.m_hWnd, skin), 1);
        SetRange(0, 99, 20, 0);
        RunUntilIdle();
    }
    void TearDown() override {
        list.DestroyWindow();
        RemoveSkinScrollHooks();
        DeleteObject(skin);
        WidgetryTest::TearDown();
    }
    int SetRange(int minimum, int maximum, UINT page, int pos) {
        SCROLLINFO si{sizeof si, SIF_ALL, minimum, maximum, page, pos, 0};
        return SetScrollInfo(list.m_hWnd, SB_VERT, &si, TRUE);
    }
    SkinBarGeometry Geometry() { return SkinBarGeometryOf(list.m_hWnd, SB_VERT); }
    POINT OnBar(int y) { return POINT{Geometry().bar.left + 8, y}; }
    uint32_t Shown(POINT screen) {
        RECT w{};
        list.GetWindowRect(&w);
        return osui::GrabWindowPixels(list.m_hWnd).At(screen.x - w.left, screen.y - w.top) & 0xFFFFFFu;
    }
    std::vector<std::pair<int, int>> TakeScrolls() {
        auto out = list.scrolls;
        list.scrolls.clear();
        return out;
    }
    HBITMAP skin = nullptr;
    Scrolled list;
};

TEST_F(SkinScrollBarTest, SetScrollInfoClampsRangePageAndPosition) {
    EXPECT_EQ(SetRange(0, 99, 20, 95), 80) << "the position stops at the last full page";
    SCROLLINFO si{sizeof si, SIF_RANGE, 50, 10, 0, 0, 0};
    SetScrollInfo(list.m_hWnd, SB_VERT, &si, TRUE);
    SCROLLINFO out{sizeof out, SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(list.m_hWnd, SB_VERT, &out));
    EXPECT_EQ(out.nMax, 50) << "nMax below nMin becomes nMin";
    SetRange(0, 9, 50, 0);
    ASSERT_TRUE(GetScrollInfo(list.m_hWnd, SB_VERT, &out));
    EXPECT_EQ(out.nPage, 10u) << "a page larger than the range is cut to range + 1";
    SCROLLINFO wrong{27, SIF_ALL, 0, 0, 0, 0, 0};
    EXPECT_FALSE(GetScrollInfo(list.m_hWnd, SB_VERT, &wrong));
    EXPECT_EQ(wrong.nMax, 0) << "nothing copied";
    EXPECT_EQ(GetSkinScrollBarState(list.m_hWnd)->vert.nPage, 10u)
        << "the record answers, not the standard bar";
}

TEST_F(SkinScrollBarTest, TheThumbIsAtLeastTenPixelsAndHasAGripperWhenLongerThan24) {
    SetRange(0, 9999, 1, 0);
    EXPECT_EQ(Geometry().Thumb(), 10);
    SetRange(0, 99, 20, 0);
    const SkinBarGeometry g = Geometry();
    ASSERT_GT(g.Thumb(), 24);
    RunUntilIdle();
    const POINT middle = OnBar((g.thumbStart + g.thumbEnd) / 2);
    EXPECT_EQ(Shown(middle), CellColour(3, 0)) << "the gripper in the thumb's middle";
    SetRange(0, 999, 100, 0);  // 26 px of track per 100: shorter thumb
    SetRange(0, 99, 7, 0);
    const SkinBarGeometry small = Geometry();
    ASSERT_LE(small.Thumb(), 24);
    RunUntilIdle();
    EXPECT_EQ(Shown(OnBar((small.thumbStart + small.thumbEnd) / 2)), CellColour(2, 0)) << "no gripper";
    EXPECT_EQ(Shown(OnBar(g.firstArrowEnd - 3)), CellColour(0, 0)) << "the first arrow, normal";
}

TEST_F(SkinScrollBarTest, HoldingAnArrowRepeatsAfter300MsThenEvery40WhileThePointerStaysOnIt) {
    const SkinBarGeometry g = Geometry();
    const POINT arrow = OnBar(g.bar.bottom - 5);
    osui::DeliverMouseButton(osui::MouseButton::Left, true, arrow);
    RunUntilIdle();
    EXPECT_EQ(TakeScrolls(), (std::vector<std::pair<int, int>>{{SB_LINEDOWN, 0}}));
    EXPECT_EQ(Shown(arrow), CellColour(1, 2)) << "the second arrow pressed";
    Advance(299);
    EXPECT_TRUE(TakeScrolls().empty());
    Advance(1);
    Advance(40);
    Advance(40);
    EXPECT_EQ(TakeScrolls(), (std::vector<std::pair<int, int>>{{SB_LINEDOWN, 0}, {SB_LINEDOWN, 0}}));
    osui::DeliverMouseMove(POINT{arrow.x - 60, arrow.y}, MK_LBUTTON);
    RunUntilIdle();
    Advance(40);
    Advance(40);
    EXPECT_TRUE(TakeScrolls().empty()) << "off the arrow the repeat pauses";
    osui::DeliverMouseMove(arrow, MK_LBUTTON);
    RunUntilIdle();
    Advance(40);
    EXPECT_EQ(TakeScrolls(), (std::vector<std::pair<int, int>>{{SB_LINEDOWN, 0}}));
    osui::DeliverMouseButton(osui::MouseButton::Left, false, arrow);
    RunUntilIdle();
    EXPECT_EQ(TakeScrolls(), (std::vector<std::pair<int, int>>{{SB_ENDSCROLL, 0}}));
    Advance(200);
    EXPECT_TRUE(TakeScrolls().empty());
}

TEST_F(SkinScrollBarTest, DraggingTheThumbTracksAndReleasingSendsTheLastPosition) {
    const SkinBarGeometry g = Geometry();
    const POINT grab = OnBar(g.thumbStart + 5);
    osui::DeliverMouseButton(osui::MouseButton::Left, true, grab);
    RunUntilIdle();
    EXPECT_TRUE(TakeScrolls().empty());
    osui::DeliverMouseMove(POINT{grab.x, grab.y + 40}, MK_LBUTTON);
    RunUntilIdle();
    const auto tracked = TakeScrolls();
    ASSERT_EQ(tracked.size(), 1u);
    EXPECT_EQ(tracked[0].first, SB_THUMBTRACK);
    const int room = g.Track() - g.Thumb();
    const int want = (40 * (99 - 20 + 1) + room / 2) / room;
    EXPECT_EQ(tracked[0].second, want);
    osui::DeliverMouseMove(POINT{grab.x, grab.y + 1000}, MK_LBUTTON);
    RunUntilIdle();
    EXPECT_EQ(TakeScrolls().back(), (std::pair<int, int>{SB_THUMBTRACK, 80})) << "pinned at the last page";
    osui::DeliverMouseButton(osui::MouseButton::Left, false, POINT{grab.x, grab.y + 1000});
    RunUntilIdle();
    EXPECT_EQ(TakeScrolls(), (std::vector<std::pair<int, int>>{{SB_THUMBPOSITION, 80}, {SB_ENDSCROLL, 0}}));
}

TEST_F(SkinScrollBarTest, ADisabledBarHasNoThumbAndIgnoresPresses) {
    EXPECT_TRUE(EnableScrollBar(list.m_hWnd, SB_VERT, ESB_DISABLE_BOTH));
    EXPECT_FALSE(EnableScrollBar(list.m_hWnd, SB_VERT, ESB_DISABLE_BOTH)) << "nothing changed";
    const SkinBarGeometry g = Geometry();
    EXPECT_EQ(SkinBarHitTest(list.m_hWnd, SB_VERT, OnBar(g.bar.bottom - 5)), SKIN_PART_NONE);
    osui::DeliverMouseButton(osui::MouseButton::Left, true, OnBar(g.bar.bottom - 5));
    osui::DeliverMouseButton(osui::MouseButton::Left, false, OnBar(g.bar.bottom - 5));
    RunUntilIdle();
    EXPECT_TRUE(TakeScrolls().empty());
    EXPECT_NE(Shown(OnBar((g.thumbStart + g.thumbEnd) / 2)), CellColour(3, 0)) << "no thumb drawn";
    EXPECT_TRUE(EnableScrollBar(list.m_hWnd, SB_VERT, ESB_ENABLE_BOTH));
    EXPECT_EQ(SkinBarHitTest(list.m_hWnd, SB_VERT, OnBar(g.bar.bottom - 5)), SKIN_PART_SECOND_ARROW);
}

TEST_F(SkinScrollBarTest, ARangeOf0To0RemovesTheBarAndWidensTheClientArea) {
    RECT client{};
    list.GetClientRect(&client);
    EXPECT_EQ(client.right, 200 - GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_TRUE(SetScrollRange(list.m_hWnd, SB_VERT, 0, 0, TRUE));
    EXPECT_FALSE(list.GetStyle() & WS_VSCROLL);
    list.GetClientRect(&client);
    EXPECT_EQ(client.right, 200);
}

TEST_F(SkinScrollBarTest, AnUnskinnedWindowKeepsTheStandardBarsWhileTheHooksAreIn) {
    CWnd plain;
    ASSERT_TRUE(plain.CreateEx(0, nullptr, L"plain", WS_POPUP, RECT{0, 0, 100, 100}, nullptr, 0));
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 99, 20, 95, 0};
    EXPECT_EQ(SetScrollInfo(plain.m_hWnd, SB_VERT, &si, TRUE), 80);
    EXPECT_EQ(GetScrollPos(plain.m_hWnd, SB_VERT), 80);
    EXPECT_TRUE(plain.GetStyle() & WS_VSCROLL);
    EXPECT_EQ(GetSkinScrollBarState(plain.m_hWnd), nullptr);
    plain.DestroyWindow();
}

TEST_F(SkinScrollBarTest, UninitRestoresTheProcedureAndHandsTheStateToTheStandardBar) {
    SetRange(0, 99, 20, 30);
    EXPECT_EQ(InitSkinScrollBar(list.m_hWnd, skin), 0) << "skinned already";
    EXPECT_EQ(UninitSkinScrollBar(list.m_hWnd), 1);
    EXPECT_EQ(GetSkinScrollBarState(list.m_hWnd), nullptr);
    EXPECT_NE(GetWindowLongPtr(list.m_hWnd, GWLP_WNDPROC), reinterpret_cast<intptr_t>(&SkinScrollBarWndProc));
    EXPECT_EQ(GetScrollPos(list.m_hWnd, SB_VERT), 30);
    EXPECT_EQ(UninitSkinScrollBar(list.m_hWnd), 0);
    for (auto [window, bitmap] : {std::pair<HWND, HBITMAP>{nullptr, skin}, {list.m_hWnd, nullptr}}) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(InitSkinScrollBar(window, bitmap), 0);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE) << "no window or no bitmap";
    }
}

TEST_F(SkinScrollBarTest, DisableNoScrollBringsARemovedBarBackDisabled) {
    ASSERT_TRUE(SetScrollRange(list.m_hWnd, SB_VERT, 0, 0, TRUE));
    ASSERT_FALSE(list.GetStyle() & WS_VSCROLL);
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL, 0, 5, 10, 0, 0};
    SetScrollInfo(list.m_hWnd, SB_VERT, &si, TRUE);
    EXPECT_TRUE(list.GetStyle() & WS_VSCROLL) << "the bar stays although nothing scrolls";
    RECT client{};
    list.GetClientRect(&client);
    EXPECT_EQ(client.right, 200 - GetSystemMetrics(SM_CXVSCROLL)) << "the frame made room for it";
    SetScrollInfo(list.m_hWnd, SB_VERT, &si, TRUE);
    EXPECT_EQ(GetSkinScrollBarState(list.m_hWnd)->arrowFlags >> 2 & 3, 3u) << "present now: its arrows disabled";
}

TEST_F(SkinScrollBarTest, AnUnskinnedBarsThumbDrags) {
    Scrolled plain;
    ASSERT_TRUE(plain.CreateEx(0, nullptr, L"plain", WS_POPUP | WS_VISIBLE | WS_VSCROLL, RECT{400, 100, 500, 300},
                               nullptr, 0));
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 99, 10, 0, 0};
    SetScrollInfo(plain.m_hWnd, SB_VERT, &si, TRUE);
    RunUntilIdle();
    const int arrow = GetSystemMetrics(SM_CXVSCROLL), x = 500 - arrow / 2;
    wbtesting::Input::Drag(POINT{x, 100 + arrow + 4}, POINT{x, 300 + 30}, 5);
    RunUntilIdle();
    ASSERT_GE(plain.scrolls.size(), 3u);
    EXPECT_EQ(plain.scrolls.front().first, int(SB_THUMBTRACK));
    const auto end = plain.scrolls.end();
    EXPECT_EQ(*(end - 2), std::make_pair(int(SB_THUMBPOSITION), 90)) << "dragged past the end: the last page";
    EXPECT_EQ((end - 1)->first, int(SB_ENDSCROLL));
    plain.DestroyWindow();
}

TEST_F(SkinScrollBarTest, TheDetoursStayWhileAnyUserRemainsAndComeBackForALaterOne) {
    InstallSkinScrollHooks();  // a second skinned list
    RemoveSkinScrollHooks();   // the first one goes
    EXPECT_EQ(GetScrollPos(list.m_hWnd, SB_VERT), 0);
    SetScrollPos(list.m_hWnd, SB_VERT, 12, FALSE);
    EXPECT_EQ(GetSkinScrollBarState(list.m_hWnd)->vert.nPos, 12) << "still routed to the skin";
    RemoveSkinScrollHooks();
    EXPECT_EQ(osui::GetScrollDetours(), nullptr);
    InstallSkinScrollHooks();  // a list made after the others were destroyed
    SetScrollPos(list.m_hWnd, SB_VERT, 7, FALSE);
    EXPECT_EQ(GetSkinScrollBarState(list.m_hWnd)->vert.nPos, 7);
    EXPECT_EQ(InstallApiHook(ScrollFunction::GetScrollPos, reinterpret_cast<void*>(&SkinGetScrollInfo)), 0)
        << "another detour for a taken function is refused";
}

}  // namespace
