// The screen shade: its layout, drags with the minimum and the throttle on the test clock, the close
// button, the release notice, touch, and the registry's notices for tool 3.
#include "ToolFixture.h"
#include "gadgetry/Shade.h"
#include "interfaces/EventChannels.h"
#include "osui/Input.h"
#include "osui/Screens.h"

using namespace gadgetry;
using namespace gadgetry::testing;

namespace {

// RECT has no comparison operator; an array can be compared in one check and is printed in full
// when it fails.
std::array<LONG, 4> Edges(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

TEST(ShadeLayout, ACurtainPartlyOffTheLeftKeepsItsHandlesOnTheVisiblePart) {
    // The visible part is 1000 wide and starts at client x 400. The top handle, 80 by 30, is
    // centred in it: 400 + (1000 - 80) / 2 = 860. The close box follows the client area instead, 2
    // pixels in from its bottom right corner.
    const ShadeLayout l = LayOutShade(RECT{-400, 0, 1000, 1080}, SIZE{1400, 1080}, SIZE{1920, 1080});
    // V = R = 1000, X = 400.
    EXPECT_EQ(Edges(l.top), (std::array<LONG, 4>{400 + 460, 0, 400 + 540, 30}));
    EXPECT_EQ(Edges(l.left), (std::array<LONG, 4>{400, 500, 430, 580}));
    EXPECT_EQ(l.right.left, 400 + 1000 - 30);
    EXPECT_EQ(l.bottom.bottom, 1080);
    EXPECT_EQ(Edges(l.close), (std::array<LONG, 4>{1400 - 2 - 60, 1080 - 2 - 60, 1400 - 2, 1080 - 2}));
}

TEST(ShadeLayout, ACurtainPastTheRightEdgeCountsTheScreenPartOnly) {
    // Of the 1400 wide curtain 920 pixels are on the screen, so the right handle starts at client
    // x 890, which is screen x 1890, and ends at the screen's edge.
    const ShadeLayout l = LayOutShade(RECT{1000, 100, 2400, 600}, SIZE{1400, 500}, SIZE{1920, 1080});
    // V = SW - L = 920, X = 0; H = 500.
    EXPECT_EQ(l.top.left, (920 - 80) / 2);
    EXPECT_EQ(l.right.left, 920 - 30);
    EXPECT_EQ(l.left.top, (500 - 80) / 2);
    const ShadeLayout full = LayOutShade(RECT{0, 0, 1920, 1080}, SIZE{1920, 1080}, SIZE{1920, 1080});
    EXPECT_EQ(full.right.left, 1920 - 30) << "a screen-wide curtain: the right handle at the screen's edge";
}

TEST(ShadeLayout, ASmallClientHasEmptyHandles) {
    // Too little width empties the side handles too, even at 200 high, whereas too little height
    // empties the side ones and leaves the top. Centring an 80 wide handle in 50 would put it at
    // (50 - 80) / 2 = -15.
    const ShadeLayout narrow = LayOutShade(RECT{0, 0, 50, 200}, SIZE{50, 200}, SIZE{1920, 1080});
    EXPECT_EQ(Edges(narrow.left), (std::array<LONG, 4>{0, 0, 0, 0}));
    EXPECT_EQ(Edges(narrow.right), (std::array<LONG, 4>{0, 0, 0, 0}));
    EXPECT_EQ(Edges(narrow.top), (std::array<LONG, 4>{0, 0, 0, 0}));
    const ShadeLayout low = LayOutShade(RECT{0, 0, 200, 70}, SIZE{200, 70}, SIZE{1920, 1080});
    EXPECT_EQ(low.left.right, 0);
    EXPECT_NE(low.top.right, 0) << "70 high keeps the top and bottom handles";
}

class Shade : public ToolTest {
protected:
    CShadeDlg& Open() {
        // RunTool toggles, so this must be called while the shade is closed; a second call would
        // close it.
        tools.RunTool(TOOL_SHADE, nullptr);
        RunUntilIdle();
        EXPECT_NE(ShadeWindow(), nullptr);
        return *ShadeWindow();
    }
    // A press, moves (each `gap` ms apart) and a release, with the cursor where the layer would put it.
    void Drag(CShadeDlg& w, POINT from, std::initializer_list<POINT> moves, uint64_t gap = 60) {
        SetCursorPos(from.x, from.y);
        w.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
        for (POINT m : moves) {
            // The clock moves before the message is sent. The default gap of 60 ms is longer than
            // the 50 ms throttle, so moves are taken unless a test passes a smaller gap. No
            // release is sent here, which leaves the drag open for Release.
            Advance(gap);
            SetCursorPos(m.x, m.y);
            w.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(m.x, m.y));
        }
    }
    void Release(CShadeDlg& w, POINT client) {
        // The cursor is left where the last move put it, so the point in a release notice can be
        // told apart from the cursor position.
        w.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
        RunUntilIdle();
    }
    RECT WindowRect(CShadeDlg& w) {
        RECT r;
        w.GetWindowRect(&r);
        return r;
    }
};

TEST_F(Shade, OpensOverTheWholeScreenAsATopMostPopup) {
    CShadeDlg& w = Open();
    EXPECT_EQ(Edges(WindowRect(w)), (std::array<LONG, 4>{0, 0, 1920, 1080}));
    EXPECT_EQ(::GetParent(w.m_hWnd), nullptr);
    EXPECT_FALSE(w.GetStyle() & WS_CHILD);
    // This point is clear of the handles and the close box, so it shows the bare curtain.
    EXPECT_EQ(osui::GrabWindowPixels(w.m_hWnd).At(900, 400), CCanvasObj::kCurtainColour);
    EXPECT_EQ(tools.IsRunIng(TOOL_SHADE), 1);
    EXPECT_TRUE(HostCommands().empty()) << "no 2112";
}

TEST_F(Shade, TheTopHandleUncoversFromAboveAndTooSmallIsRefused) {
    CShadeDlg& w = Open();
    const RECT top = w.Canvas().Layout().top;
    const POINT grip{(top.left + top.right) / 2, 10};
    Drag(w, grip, {{grip.x, 310}});
    EXPECT_EQ(Edges(WindowRect(w)), (std::array<LONG, 4>{0, 300, 1920, 1080}));
    // A refused move is dropped whole and not cut down to the limit: the top stays at 300 and does
    // not go to 1080 - 100 = 980.
    Drag(w, {grip.x, 310}, {{grip.x, 1300}});  // would leave less than 100 high
    EXPECT_EQ(Edges(WindowRect(w)), (std::array<LONG, 4>{0, 300, 1920, 1080}));
    EXPECT_EQ(Edges(w.Canvas().Curtain()), (std::array<LONG, 4>{0, 300, 1920, 1080}));
    Release(w, POINT{grip.x, 10});
}

TEST_F(Shade, MovesWithinFiftyMillisecondsAreDropped) {
    CShadeDlg& w = Open();
    Drag(w, POINT{900, 500}, {{910, 500}, {920, 510}}, 20);  // 20 and 40 ms after the press
    EXPECT_EQ(WindowRect(w).left, 0);
    Advance(10);  // 50 ms
    SetCursorPos(940, 530);
    w.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(940, 530));
    // The offset is measured from the press, 940 - 900 = 40, so the dropped moves lose no
    // distance.
    EXPECT_EQ(WindowRect(w).left, 40);
    EXPECT_EQ(WindowRect(w).top, 30);
    Advance(49);
    SetCursorPos(1000, 530);
    w.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(1000, 530));
    EXPECT_EQ(WindowRect(w).left, 40) << "49 ms after the last taken move";
    Release(w, POINT{900, 500});
}

TEST_F(Shade, CloseOnlyWhenPressAndReleaseHitIt) {
    EventRecorder released(EVENT_HOST_REQUEST);
    CShadeDlg& w = Open();
    const RECT close = w.Canvas().Layout().close;
    const POINT onClose{(close.left + close.right) / 2, (close.top + close.bottom) / 2};
    // With no moves listed this is a press alone. Three rounds follow: pressed on the box,
    // released on the box, then both, and the last one alone may ask the host to close.
    Drag(w, onClose, {});
    Release(w, POINT{100, 100});
    EXPECT_TRUE(HostCommands().empty()) << "pressed on it, released elsewhere";
    ASSERT_EQ(released.Count(TOOL_RELEASED_SHADE), 1u);
    EXPECT_EQ(released.points.back().x, 100) << "event 35 in client coordinates";
    Drag(w, POINT{900, 500}, {});
    Release(w, onClose);
    EXPECT_TRUE(HostCommands().empty()) << "pressed elsewhere, released on it";
    Drag(w, onClose, {});
    Release(w, onClose);
    EXPECT_EQ(HostCommands(), (std::vector<std::pair<WPARAM, LPARAM>>{{HOST_CMD_CLOSE_SHADE, 0}}));
    // The two notices come from the first two rounds; the third adds none.
    EXPECT_EQ(released.Count(TOOL_RELEASED_SHADE), 2u) << "a close raises no release notice";
}

TEST_F(Shade, ReleaseNoticeIsInClientCoordinatesOfAMovedCurtain) {
    EventRecorder released(EVENT_HOST_REQUEST);
    CShadeDlg& w = Open();
    const RECT left = w.Canvas().Layout().left;
    const POINT grip{15, (left.top + left.bottom) / 2};
    Drag(w, grip, {{515, grip.y}});
    EXPECT_EQ(WindowRect(w).left, 500);
    // The left edge is now at 500, so client x 15 is screen x 515. A notice in screen coordinates
    // would read 515.
    Release(w, POINT{15, grip.y});
    EXPECT_EQ(released.points.back().x, 15);
}

TEST_F(Shade, TouchDragsAndMouseIsIgnoredMeanwhile) {
    osui::SetDigitizerForTests(NID_INTEGRATED_TOUCH | NID_MULTI_INPUT | NID_READY);
    // Touch registration is decided while the window opens, so the digitizer value is needed for
    // this call and can be set back straight after it.
    CShadeDlg& w = Open();
    osui::SetDigitizerForTests(-1);
    EXPECT_TRUE(IsTouchWindow(w.m_hWnd, nullptr));
    const RECT bottom = w.Canvas().Layout().bottom;
    const POINT grip{(bottom.left + bottom.right) / 2, 1070};
    wbtesting::Input::Touch({{1, grip, osui::TouchState::Down}});
    EXPECT_TRUE(w.Touching());
    EXPECT_EQ(w.Canvas().DragKind(), SHADE_BOTTOM);
    // Taken as a real release, this would end the drag that the finger still holds.
    w.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(grip.x, grip.y));
    EXPECT_TRUE(w.Canvas().Dragging()) << "the mouse is ignored during a touch";
    Advance(60);
    wbtesting::Input::Touch({{1, POINT{grip.x, 770}, osui::TouchState::Move}});
    // The finger went up by 1070 - 770 = 300, and the bottom edge with it: 1080 - 300 = 780.
    EXPECT_EQ(WindowRect(w).bottom, 780);
    wbtesting::Input::Touch({{1, POINT{grip.x, 770}, osui::TouchState::Up}});
    EXPECT_FALSE(w.Touching());
    EXPECT_FALSE(w.Canvas().Dragging());
}

TEST_F(Shade, WithoutADigitiserNoTouchRegistration) {
    osui::SetDigitizerForTests(0);
    CShadeDlg& w = Open();
    osui::SetDigitizerForTests(-1);
    EXPECT_FALSE(IsTouchWindow(w.m_hWnd, nullptr));
}

TEST_F(Shade, RegistryClosingSendsTheOverlayNoticeFirst) {
    Open();
    EXPECT_EQ(tools.RunTool(TOOL_SHADE, nullptr), 0);
    EXPECT_EQ(ShadeWindow(), nullptr);
    // Comparing the full list fixes the order and also shows that opening the shade sent no
    // command. The spotlight's two closing notices come in the reverse order.
    const std::vector<std::pair<WPARAM, LPARAM>> expected{{HOST_CMD_OVERLAY_CLOSED, TOOL_SHADE},
                                                          {HOST_CMD_TOOL_CLOSED, TOOL_SHADE}};
    EXPECT_EQ(HostCommands(), expected);
    Open();
    tools.StopAllTool();
    EXPECT_EQ(ShadeWindow(), nullptr);
}

}  // namespace
