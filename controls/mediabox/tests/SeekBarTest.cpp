/*
 * Drives a seek bar with simulated mouse input and checks its position, the messages its parent
 * receives and the focus. The fixture places a bar with the range 0 to 100 inside a popup parent
 * that records mouse messages. Each test feeds input at client points of the bar, lets the message
 * queue run idle so that posted work is done, and then reads the outcome.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "mediabox/SeekBar.h"
#include "osui/Input.h"
#include "wbtesting_ui/UiTest.h"

namespace {

using wbtesting::Input::ClientPoint;

// A parent that records the mouse messages its seek bar hands on.
class BarParent : public CWnd {
public:
    BarParent() { CreateEx(0, nullptr, L"parent", WS_POPUP | WS_VISIBLE, RECT{100, 100, 400, 200}, nullptr, 0); }
    ~BarParent() override { DestroyWindow(); }
    std::vector<MSG> mouse;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_MOUSEMOVE || msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP)
            mouse.push_back(MSG{m_hWnd, msg, wParam, lParam, 0, {}});
        return CWnd::WindowProc(msg, wParam, lParam);
    }
};

class SeekBarTest : public wbtesting::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // 212 pixels wide: 200 between the two 6-pixel click margins.
        bar.Create(WS_VISIBLE | TBS_HORZ, RECT{20, 30, 232, 48}, &parent, 6000);
        bar.SetRange(0, 100, TRUE);
        bar.LoadSkin();
        RunUntilIdle();
    }
    void ClickBar(int x) {
        wbtesting::Input::Click(ClientPoint(bar.m_hWnd, x, 9));
        RunUntilIdle();
    }
    // Declared before the bar, so the bar is destructed first, while its parent window still
    // exists.
    BarParent parent;
    CMediaPlaySlideBar bar;
};

TEST_F(SeekBarTest, AClickOffTheThumbJumpsThere) {
    // One step of the range is 2 pixels, so x = 6 + 2 * pos: 56 gives (56 - 6) / 2 = 25. Each
    // start position keeps the thumb away from the click.
    const struct {
        int startPos;
        int x;
        int pos;
    } cases[] = {{50, 6, 0}, {0, 106, 50}, {50, 56, 25}, {0, 206, 100}};
    for (const auto& c : cases) {
        bar.SetPosRepaint(c.startPos);
        ClickBar(c.x);
        EXPECT_EQ(bar.ReadPos(), c.pos) << "from " << c.startPos << " at " << c.x;
    }
}

TEST_F(SeekBarTest, AClickOnTheThumbDoesNotJump) {
    bar.SetPosRepaint(50);
    const RECT thumb = bar.ThumbRect();
    EXPECT_EQ(thumb.right - thumb.left, 14);  // the skin's thumb
    // Three pixels off the centre is still on the thumb, yet a jump there would move the position
    // off 50.
    ClickBar((thumb.left + thumb.right) / 2 + 3);
    EXPECT_EQ(bar.ReadPos(), 50);
}

TEST_F(SeekBarTest, MouseMessagesReachTheParentInItsCoordinates) {
    parent.mouse.clear();
    const POINT from = ClientPoint(bar.m_hWnd, 40, 9), to = ClientPoint(bar.m_hWnd, 120, 9);
    wbtesting::Input::Drag(from, to, 4);
    RunUntilIdle();
    auto down = std::find_if(parent.mouse.begin(), parent.mouse.end(),
                             [](const MSG& m) { return m.message == WM_LBUTTONDOWN; });
    ASSERT_NE(down, parent.mouse.end());
    // The bar's corner lies at (20, 30) in the parent, which is added to the bar's own
    // coordinates.
    EXPECT_EQ(GET_X_LPARAM(down->lParam), 20 + 40);
    EXPECT_EQ(GET_Y_LPARAM(down->lParam), 30 + 9);
    bool movedWithButton = false;
    for (const MSG& m : parent.mouse)
        movedWithButton |= m.message == WM_MOUSEMOVE && (m.wParam & MK_LBUTTON);
    EXPECT_TRUE(movedWithButton);
    EXPECT_EQ(parent.mouse.back().message, static_cast<UINT>(WM_LBUTTONUP));
    EXPECT_EQ(GET_X_LPARAM(parent.mouse.back().lParam), 20 + 120);
}

TEST_F(SeekBarTest, TheBarNeverKeepsTheFocus) {
    ::SetFocus(parent.m_hWnd);
    ClickBar(106);
    EXPECT_NE(::GetFocus(), bar.m_hWnd);
    EXPECT_EQ(::GetFocus(), parent.m_hWnd);
}

}  // namespace
