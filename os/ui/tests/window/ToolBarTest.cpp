// The tool bar: pictures from the strip, a click's command to the parent, tooltips on rest, checked look.
#include "osui/Controls.h"
#include "osui/Input.h"
#include "osui/ToolBar.h"
#include "wbtesting_ui/UiTest.h"

namespace {

using namespace wbtesting;

// Puts a two-button tool bar in a parent window and checks its pixels, its commands and its
// tooltip. CommandParent logs the id of each WM_COMMAND, while the strip gives each button a plain
// colour that can be found again in a grab. SetUp links them: the strip comes first because Create
// takes it, and the buttons are added afterwards with their picture numbers. Tests aim at a button
// by its index but check commands and the checked state by id.
class CommandParent : public CWnd {
public:
    std::vector<UINT> commands;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override {
        // The low word of wParam holds the command id. The message still goes on to the base
        // class.
        if (msg == WM_COMMAND) commands.push_back(LOWORD(wp));
        return CWnd::WindowProc(msg, wp, lp);
    }
};

// Two 16 x 16 pictures side by side: red, then blue.
HBITMAP TwoPictureStrip() {
    // Rows of 32 pixels lie one after another, so pixel x,y is at y * 32 + x; columns 0 to 15 make
    // the first picture and 16 to 31 the second.
    std::vector<uint32_t> bits(32 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) bits[static_cast<size_t>(y * 32 + x)] = x < 16 ? 0xFFFF0000u : 0xFF0000FFu;
    return CreateBitmap(32, 16, 1, 32, bits.data());
}

class ToolBarTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        strip = TwoPictureStrip();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 200}, nullptr, 0));
        ASSERT_TRUE(bar.Create(WS_VISIBLE, &parent, 59392, strip, SIZE{16, 16}));
        // The second argument picks the picture: 52772 gets the red one and 52771 the blue one.
        // The ids run against the order of the buttons, so mixing up index and id would show.
        bar.AddButton(52772, 0, L"Select");
        bar.AddButton(52771, 1, L"Text");
        RunUntilIdle();
    }
    void TearDown() override {
        bar.DestroyWindow();
        parent.DestroyWindow();
        // The bar was created with this bitmap, so the strip is deleted only after the bar's
        // window is gone.
        DeleteObject(strip);
        UiTest::TearDown();
    }
    POINT CentreOf(int index) {
        RECT r{};
        EXPECT_TRUE(bar.GetItemRect(index, &r));
        return Input::ClientPoint(bar.m_hWnd, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    HBITMAP strip = nullptr;
    CommandParent parent;
    CToolBarCtrl bar;
};

TEST_F(ToolBarTest, ButtonsShowTheirPicturesAcrossTheTopOfTheParent) {
    RECT r{};
    bar.GetWindowRect(&r);
    EXPECT_EQ(r.right - r.left, 300);
    EXPECT_EQ(r.bottom - r.top, bar.BarHeight());
    const osui::Pixels shown = osui::GrabWindowPixels(bar.m_hWnd);
    RECT first{}, second{};
    ASSERT_TRUE(bar.GetItemRect(0, &first));
    ASSERT_TRUE(bar.GetItemRect(1, &second));
    EXPECT_EQ(first.right, second.left);
    EXPECT_EQ(second.right - second.left, 23);
    // The centre of a button falls on its picture. Setting the alpha bits on the grabbed pixel
    // leaves only the colour to compare.
    EXPECT_EQ(shown.At((first.left + first.right) / 2, (first.top + first.bottom) / 2) | 0xFF000000u, 0xFFFF0000u);
    EXPECT_EQ(shown.At((second.left + second.right) / 2, (second.top + second.bottom) / 2) | 0xFF000000u, 0xFF0000FFu);
    // Only indexes 0 and 1 exist, so 2 is refused.
    EXPECT_FALSE(bar.GetItemRect(2, &r));
}

TEST_F(ToolBarTest, AClickSendsTheButtonsCommandAndAPressDraggedOffSendsNothing) {
    Input::Click(CentreOf(1));
    // Pressed on button 0 but released at x 200, away from it. The single 52772 in the list comes
    // from the click that follows.
    Input::Drag(CentreOf(0), Input::ClientPoint(bar.m_hWnd, 200, 10));
    Input::Click(CentreOf(0));
    RunUntilIdle();
    EXPECT_EQ(parent.commands, (std::vector<UINT>{52771, 52772}));
}

TEST_F(ToolBarTest, RestingOnAButtonShowsItsTooltipAndLeavingHidesIt) {
    Input::Move(CentreOf(1));
    EXPECT_EQ(osui::TooltipWindow(), nullptr);
    // The pointer has to rest for a while first; right after the move there was no tooltip yet.
    Advance(450);
    ASSERT_NE(osui::TooltipWindow(), nullptr);
    EXPECT_EQ(osui::TooltipOwner(), bar.m_hWnd);
    wchar_t text[32] = {};
    GetWindowTextW(osui::TooltipWindow(), text, 32);
    EXPECT_STREQ(text, L"Text");
    // A point of the parent below the bar, so the pointer leaves the bar altogether.
    Input::Move(Input::ClientPoint(parent.m_hWnd, 150, 150));
    RunUntilIdle();
    EXPECT_EQ(osui::TooltipWindow(), nullptr);
}

TEST_F(ToolBarTest, ACheckedButtonIsDrawnPressedIn) {
    RECT r{};
    ASSERT_TRUE(bar.GetItemRect(0, &r));
    // Taken one pixel in from the corner, where the button's edge and not its picture is drawn. It
    // is compared only with itself after checking, so no particular colour is assumed.
    const uint32_t before = osui::GrabWindowPixels(bar.m_hWnd).At(r.left + 1, r.top + 1);
    bar.CheckButton(52772, true);
    RunUntilIdle();
    EXPECT_TRUE(bar.IsButtonChecked(52772));
    EXPECT_FALSE(bar.IsButtonChecked(52771));
    EXPECT_NE(osui::GrabWindowPixels(bar.m_hWnd).At(r.left + 1, r.top + 1), before);
}

}  // namespace
