// Clicks on the control bars as a person makes them, through the host's main window and the modal
// answers; the colour popup and the slide list.
#include "ShowFixture.h"
#include "interfaces/HostMessages.h"
#include "osui/Dialogs.h"
#include "osui/GfxImage.h"
#include "osui/Graphics.h"
#include "osui/Input.h"
#include "widgetry/MsgBox.h"

using namespace deckshow;
using namespace deckshow_test;

namespace {

// Both views of a button must agree: the window has to be enabled and its own status must not be
// BTN_DISABLE. One button failing either check makes the whole bar count as not enabled; a bar
// without buttons gives true.
bool AllEnabled(CPPTMenu* bar) {
    for (CPngButton* button : bar->Buttons())
        if (!button->IsWindowEnabled() || button->m_eStatus == BTN_DISABLE) return false;
    return true;
}

}  // namespace

// The cases share one running show, so each begins by going to its own start slide. Checking the
// state and both bars after each case also catches a click that reaches the right slide but leaves
// the show black or a bar disabled.
TEST_F(ShowTest, BarClicksTurnTheSlides) {
    struct Case {
        const char* name;
        std::vector<int> clicks;
        int start;
        int expected;
    };
    // The bar's Next stops on slide 3 of 3, although View()->Next() wraps from the last slide to
    // 1, as KioskRunsAsSpeakerAndEveryShowLoops expects. The two paths must stay different: from
    // 1, three clicks go 2, 3, 3.
    const std::vector<Case> cases = {
        {"Next twice reaches 3", {kBtnNext, kBtnNext}, 1, 3},
        {"a third Next changes nothing", {kBtnNext, kBtnNext, kBtnNext}, 1, 3},
        {"Previous on 1 does nothing", {kBtnPrevious}, 1, 1},
        {"Previous from 3", {kBtnPrevious}, 3, 2},
        {"Black twice returns to the slide", {kBtnBlack, kBtnBlack}, 2, 2},
    };
    ASSERT_TRUE(Start());
    for (const Case& c : cases) {
        GoToSlide(c.start);
        for (int id : c.clicks) ClickButton(show.m_pLeftMenu, id);
        EXPECT_EQ(View()->CurrentShowPosition(), c.expected) << c.name;
        EXPECT_EQ(View()->State(), kStateRunning) << c.name;
        EXPECT_TRUE(AllEnabled(show.m_pLeftMenu) && AllEnabled(show.m_pRightMenu)) << c.name;
    }
    // Black is left on here so that the window can be examined; in the table it was switched on
    // and off again within one case.
    ClickButton(show.m_pRightMenu, kBtnBlack);
    EXPECT_EQ(View()->State(), kStateBlack);
    const osui::Pixels black = osui::GrabWindowPixels(show.m_hShowWnd);
    // While the first slide shows, this point has the slide's background colour, so opaque black
    // here means that the slide is covered.
    EXPECT_EQ(black.At(683, 700), 0xFF000000u);
    EXPECT_TRUE(show.m_pLeftMenu->Button(kBtnBlack)->m_bCheck) << "the clicked button is checked on both bars";
    ClickButton(show.m_pRightMenu, kBtnBlack);
    EXPECT_EQ(View()->State(), kStateRunning);
    EXPECT_EQ(View()->PointerType(), kPointerArrow);
}

// The popup is opened twice: once to be closed by a press elsewhere, once to choose a colour. The
// stroke comes last because it needs both the pen pointer and the chosen colour.
TEST_F(ShowTest, PenThenBlackColourDrawsBlackInkAndClearingRemovesIt) {
    ASSERT_TRUE(Start());
    ClickButton(show.m_pLeftMenu, kBtnPen);
    EXPECT_EQ(View()->PointerType(), kPointerPen);
    ClickButton(show.m_pLeftMenu, kBtnColour);
    CColorDlg* colours = show.m_pLeftMenu->ColourPopup();
    ASSERT_NE(colours, nullptr);
    ASSERT_TRUE(colours->IsWindowVisible());
    RECT bar{}, popup{}, button{};
    GetWindowRect(show.m_pLeftMenu->m_hWnd, &bar);
    GetWindowRect(colours->m_hWnd, &popup);
    GetWindowRect(show.m_pLeftMenu->Button(kBtnColour)->m_hWnd, &button);
    // The popup overlaps the left bar by 10 pixels. With the bar from 0 to 60 it spans x 50 to
    // 185, and its top lines up with the Colour button, not with the bar.
    EXPECT_EQ(popup.left, bar.right - 10);
    EXPECT_EQ(popup.top, button.top);
    EXPECT_EQ(popup.right - popup.left, 135);
    EXPECT_EQ(popup.bottom - popup.top, 105);
    RECT right{};
    GetWindowRect(show.m_pRightMenu->m_hWnd, &right);
    wbtesting::Input::Click(POINT{right.left + 20, right.bottom - 20});  // the right bar, off its buttons
    RunUntilIdle();
    EXPECT_FALSE(colours->IsWindowVisible()) << "a press outside the popup closes it";
    ClickButton(show.m_pLeftMenu, kBtnColour);
    ASSERT_TRUE(colours->IsWindowVisible());
    // The button's place is read only after the popup has been opened again, so the click uses the
    // position it has now.
    RECT black{};
    GetWindowRect(colours->Button(41062)->m_hWnd, &black);
    wbtesting::Input::Click(POINT{(black.left + black.right) / 2, (black.top + black.bottom) / 2});
    RunUntilIdle();
    EXPECT_FALSE(colours->IsWindowVisible());
    EXPECT_EQ(CurrentContext()->penColour, 0x00000000u);
    EXPECT_EQ(View()->PointerType(), kPointerPen);
    // Black is 0 as a COLORREF, the same as a cleared field, so the selected id is what shows that
    // the choice was really recorded.
    EXPECT_EQ(Registry().selectedColour, 41062);
    EXPECT_TRUE(show.m_pRightMenu->Button(kBtnPen)->m_bCheck);

    wbtesting::Input::Drag(POINT{500, 500}, POINT{700, 520});
    RunUntilIdle();
    ASSERT_EQ(View()->Ink(1).size(), 1u);
    // (600, 510) is the middle of the drag from (500, 500) to (700, 520). The bare slide has red
    // 0xC0 there, so a red part below 0x40 can only come from the ink.
    EXPECT_LT(osui::gfx::Color(osui::GrabWindowPixels(show.m_hShowWnd).At(600, 510)).GetR(), 0x40) << "black ink on the red slide";

    // One click on the eraser button empties the slide's ink without any drag. The pixel must then
    // equal the background exactly, with no trace of the stroke, and the Pen button is still the
    // checked one.
    ClickButton(show.m_pLeftMenu, kBtnEraser);
    EXPECT_TRUE(View()->Ink(1).empty());
    EXPECT_EQ(osui::GrabWindowPixels(show.m_hShowWnd).At(600, 510), Argb(kSlideColours[0]));
    EXPECT_TRUE(show.m_pLeftMenu->Button(kBtnPen)->m_bCheck);
}

TEST_F(ShowTest, WhiteColourGivesAWhitePenOnTheRightBarsPopup) {
    ASSERT_TRUE(Start());
    ClickButton(show.m_pRightMenu, kBtnColour);
    CColorDlg* colours = show.m_pRightMenu->ColourPopup();
    ASSERT_NE(colours, nullptr);
    RECT bar{}, popup{};
    GetWindowRect(show.m_pRightMenu->m_hWnd, &bar);
    GetWindowRect(colours->m_hWnd, &popup);
    // The right bar's popup opens to the left and touches the bar without overlap: with the bar at
    // 1316 it starts at 1316 - 135 = 1181.
    EXPECT_EQ(popup.left, bar.left - 135);
    colours->Choose(41061);
    EXPECT_EQ(CurrentContext()->penColour, 0x00FFFFFFu);
    colours->Choose(41052);
    EXPECT_EQ(CurrentContext()->penColour, 0x000000FFu) << "0xFF0000 in the show's order";
    // Red and blue change places: 0x2400FF has red 0x24, green 0x00 and blue 0xFF, which gives
    // 0x00FF0024 with blue in the high byte.
    EXPECT_EQ(ToPresentationOrder(0x2400FF), 0x00FF0024u);
}

TEST_F(ShowTest, ACancelledColourDialogKeepsThePen) {
    ASSERT_TRUE(Start());
    ClickButton(show.m_pLeftMenu, kBtnColour);
    CColorDlg* colours = show.m_pLeftMenu->ColourPopup();
    // A fixed colour is chosen first, so there is a known pen and a known checked button to
    // compare with after the cancel.
    colours->Choose(41057);
    const COLORREF pen = CurrentContext()->penColour;
    int asked = 0;
    // The answer 0 cancels the colour dialog and 1 accepts it; nullopt leaves other kinds of modal
    // unanswered. The bars are checked inside the handler because they are enabled again once the
    // dialog has closed.
    AnswerModals([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
        if (r.kind != osui::ModalKind::ColorDialog) return std::nullopt;
        ++asked;
        EXPECT_FALSE(AllEnabled(show.m_pLeftMenu)) << "the bars wait while the dialog is open";
        return 0;
    });
    colours->Choose(41063);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(CurrentContext()->penColour, pen);
    EXPECT_EQ(Registry().selectedColour, 41057);
    EXPECT_TRUE(colours->Button(41057)->m_bCheck);
    EXPECT_TRUE(AllEnabled(show.m_pLeftMenu));
    AnswerModals([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
        if (r.kind != osui::ModalKind::ColorDialog) return std::nullopt;
        r.color = 0x00123456;  // 0x00BBGGRR
        return 1;
    });
    colours->Choose(41063);
    // The dialog's colour is already in COLORREF order, so it reaches the pen unchanged, without
    // the swap that ToPresentationOrder makes. The context and the view must both have it.
    EXPECT_EQ(CurrentContext()->penColour, 0x00123456u);
    EXPECT_EQ(View()->PointerColor(), 0x00123456u);
    EXPECT_EQ(Registry().selectedColour, 41063);
}

TEST_F(ShowTest, ArrowTwiceRestoresItsPictures) {
    ASSERT_TRUE(Start());
    // The right bar's button is watched while the left bar is clicked, so the picture checks also
    // prove that the change crosses from one bar to the other.
    CPngButton* arrow = show.m_pRightMenu->Button(kBtnArrow);
    EXPECT_EQ(arrow->m_nPngID[0], 30001u);
    ClickButton(show.m_pLeftMenu, kBtnArrow);
    EXPECT_FALSE(show.m_pLeftMenu->ArrowMode());
    EXPECT_EQ(arrow->m_nPngID[0], 30041u) << "both bars' Arrow buttons change";
    EXPECT_EQ(View()->PointerType(), kPointerArrow);
    EXPECT_EQ(GetCapture(), show.m_pLeftMenu->m_hWnd) << "arrow mode 0 holds the mouse on the bar";
    ClickButton(show.m_pLeftMenu, kBtnArrow);
    EXPECT_TRUE(show.m_pLeftMenu->ArrowMode());
    EXPECT_EQ(arrow->m_nPngID[0], 30001u);
    // A second picture slot is checked as well, so restoring only the first one would not pass.
    EXPECT_EQ(arrow->m_nPngID[3], 30004u);
}

TEST_F(ShowTest, ExitAsksFirst) {
    ASSERT_TRUE(Start());
    std::wstring text;
    AnswerModals([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
        if (r.kind != osui::ModalKind::Dialog) return std::nullopt;
        // The text is looked up inside the handler, so a text that is not empty shows two things:
        // a dialog was asked, and the ExitPPT entry exists.
        text = GetText(L"ExitPPT");
        return IDNO;
    });
    ClickButton(show.m_pLeftMenu, kBtnExit);
    EXPECT_FALSE(text.empty());
    EXPECT_TRUE(View()->Running());
    EXPECT_TRUE(AllEnabled(show.m_pLeftMenu) && AllEnabled(show.m_pRightMenu));
    // No host command of any code may have gone out, not just no end command; a refused exit must
    // be invisible to the host.
    EXPECT_EQ(host->Received(WM_HOST_COMMAND).size(), 0u);

    AnswerModals([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
        if (r.kind != osui::ModalKind::Dialog) return std::nullopt;
        return IDYES;
    });
    ClickButton(show.m_pLeftMenu, kBtnExit);
    EXPECT_FALSE(View()->Running());
    EXPECT_EQ(HostCommands(HOST_CMD_SLIDESHOW_END), 1u);
    // After a confirmed exit the bars still exist, because only DeletePPTMenu removes them, but
    // they must take no more clicks.
    EXPECT_FALSE(AllEnabled(show.m_pLeftMenu)) << "the buttons stay disabled";
}

TEST_F(ShowTest, ReturnHidesTheShowAndTellsTheHost) {
    ASSERT_TRUE(Start());
    ClickButton(show.m_pLeftMenu, kBtnReturn);
    EXPECT_FALSE(IsWindowVisible(show.m_hShowWnd));
    EXPECT_EQ(HostCommands(HOST_CMD_SLIDESHOW_RETURN), 1u);
    EXPECT_NE(show.m_pLeftMenu, nullptr);
    EXPECT_TRUE(View()->Running()) << "the show waits behind the board";
    // ShowPPTMenu brings back the show window along with the bars, without a new RunPPTShow.
    EXPECT_EQ(show.ShowPPTMenu(), 1);
    EXPECT_TRUE(IsWindowVisible(show.m_hShowWnd));
}

TEST_F(ShowTest, TheSlideListShowsThumbnailsAndJumps) {
    ASSERT_TRUE(Start(DeckShape{4}));
    ClickButton(show.m_pLeftMenu, kBtnJump);
    CDlgList* list = show.m_pLeftMenu->SlideList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->IsWindowVisible());
    EXPECT_FALSE(AllEnabled(show.m_pLeftMenu));
    // Four slides give five items: item 0 stands for the slide viewed last and items 1 to 4 for
    // the slides themselves.
    EXPECT_EQ(list->ItemCount(), 5);
    RECT bar{}, r{};
    GetWindowRect(show.m_pLeftMenu->m_hWnd, &bar);
    GetWindowRect(list->m_hWnd, &r);
    EXPECT_EQ(r.left, bar.right - 15);
    EXPECT_EQ(r.right - r.left, 213);
    EXPECT_EQ(r.bottom - r.top, 768) << "5 items need 804 px: the whole screen height";
    for (int k = 1; k <= 4; ++k) {
        const osui::gfx::Bitmap* thumb = list->Thumbnail(k);
        ASSERT_NE(thumb, nullptr);
        EXPECT_EQ(thumb->GetWidth(), 195u);
        // Each thumbnail is compared with a fresh picture of the same size, then with the slide's
        // known colour. The second check catches pictures that match each other but belong to
        // another slide. The point is low in the picture, on the plain background.
        auto expected = CurrentContext()->presentation->SlidePicture(k, 195, 150);
        osui::gfx::Color a, b;
        thumb->GetPixel(97, 140, &a);
        expected->GetPixel(97, 140, &b);
        EXPECT_EQ(a.Argb, b.Argb);
        EXPECT_EQ(a.Argb, Argb(kSlideColours[k - 1])) << k;
    }
    // Item 3 at y 9 + 3 * 159 .. + 150 in the list.
    wbtesting::Input::Click(POINT{r.left + 100, r.top + 9 + 3 * 159 + 75});
    RunUntilIdle();
    EXPECT_FALSE(list->IsWindowVisible());
    EXPECT_EQ(View()->CurrentShowPosition(), 3);
    EXPECT_TRUE(AllEnabled(show.m_pLeftMenu));
    ClickButton(show.m_pLeftMenu, kBtnJump);
    EXPECT_FALSE(list->ItemZeroPressed());
    uint32_t unpressedEdge = 0;
    {
        // The unpressed look is painted into a bitmap before the click, to have something to
        // compare the pressed frame with.
        osui::gfx::Bitmap before(213, 768);
        osui::gfx::Graphics g(&before);
        list->Paint(g, RECT{0, 0, 213, 768});
        osui::gfx::Color c;
        before.GetPixel(9, 10, &c);
        unpressedEdge = c.Argb;
    }
    // The list opens in the same place again, so the rectangle read at the first opening still
    // holds. Item 0 starts at y 9, and 75 more is its middle.
    wbtesting::Input::Click(POINT{r.left + 100, r.top + 9 + 75});
    RunUntilIdle();
    EXPECT_EQ(View()->CurrentShowPosition(), 1) << "item 0 returns to the slide viewed last";
    // Item 0 was drawn pressed as it was picked: a dark 2-pixel frame at its edge.
    EXPECT_TRUE(list->ItemZeroPressed());
    osui::gfx::Bitmap after(213, 768);
    {
        osui::gfx::Graphics g(&after);
        list->Paint(g, RECT{0, 0, 213, 768});
    }
    osui::gfx::Color edge;
    after.GetPixel(9, 10, &edge);
    EXPECT_NE(edge.Argb, unpressedEdge);
    // The colour must be dark as well as different, so a mere change of shade at the edge is not
    // enough.
    EXPECT_LT(edge.GetR(), 0x60);
}

TEST(SlideListScroller, ClickAgainstFlingInertiaAndWheel) {
    SlideListScroller s;
    s.Reset(21, 768);
    while (s.Offset() > 0) s.Wheel(120);  // both bars' lists share one offset: an earlier test may have moved it
    // 21 items of 159 pixels plus 9 make 3348; less the 768 in view, the list can scroll 2580.
    const int maxOffset = 21 * 159 + 9 - 768;
    EXPECT_EQ(s.MaxOffset(), maxOffset);
    s.Press(POINT{100, 300}, 1000);
    // The item comes from the press point: with offset 0, y 300 gives 291 / 159 = 1 in whole
    // numbers. Release answers -1 when the gesture picks nothing.
    EXPECT_EQ(s.Release(POINT{103, 303}), (300 - 9) / 159) << "3 px: a click";
    s.Press(POINT{100, 300}, 1000);
    EXPECT_EQ(s.Release(POINT{105, 300}), -1) << "5 px: a fling";

    // Dragging up 10 pixels in 30 ms moves the list down by 10 and leaves velocity 10. Each Tick
    // then travels one step less, until it answers false, so the offset ends at 65.
    s.Press(POINT{100, 400}, 1000);
    EXPECT_TRUE(s.Move(POINT{100, 390}, 1030));
    EXPECT_EQ(s.Velocity(), 10);
    EXPECT_EQ(s.Offset(), 10);
    EXPECT_EQ(s.Release(POINT{100, 390}), -1);
    while (s.Tick()) {}
    EXPECT_EQ(s.Offset(), 10 + 55) << "velocity 10 travels 10 + 9 + ... + 1";

    // One wheel notch of 120 moves 50 pixels: 65 becomes 15, and the next notch stops at 0 instead
    // of going to -35.
    s.Wheel(120);
    EXPECT_EQ(s.Offset(), 15);
    s.Wheel(120);
    EXPECT_EQ(s.Offset(), 0) << "not above the top";
    s.Wheel(60);
    EXPECT_EQ(s.Offset(), 0);
    // A hundred notches ask for 5000 pixels, well beyond the 2580 there are, so the clamp at the
    // end must hold.
    for (int i = 0; i < 100; ++i) s.Wheel(-120);
    EXPECT_EQ(s.Offset(), maxOffset) << "not past the end";

    s.Press(POINT{100, 400}, 2000);
    s.Move(POINT{100, 300}, 2010);
    EXPECT_EQ(s.Offset(), maxOffset);
    s.Release(POINT{100, 300});
    EXPECT_FALSE(s.Tick()) << "a fling that hits the end stops";
    EXPECT_EQ(s.Offset(), maxOffset);
}

TEST(SlideListScroller, ElevenItemsOrFewerDoNotDrag) {
    SlideListScroller s;
    // By height alone 11 items would scroll, as 11 * 159 + 9 = 1758 is more than 768. The item
    // count decides here, so a drag of 100 pixels is refused.
    s.Reset(11, 768);
    // The offset outlives a scroller, so it is wheeled back to the top before the drag is tried.
    for (int i = 0; i < 100; ++i) s.Wheel(120);
    ASSERT_EQ(s.Offset(), 0);
    s.Press(POINT{100, 400}, 0);
    EXPECT_FALSE(s.Move(POINT{100, 300}, 30));
    EXPECT_EQ(s.Offset(), 0);
}

// Over a bar the pointer is the arrow, in any pointer mode; in eraser mode the bar takes the keys too.
TEST_F(ShowTest, TheBarsAskForTheArrowAndTakeTheKeysWhenErasing) {
    ASSERT_TRUE(Start());
    const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    // A different cursor is set first, so finding the arrow afterwards proves that the message
    // changed it.
    SetCursor(LoadCursorW(nullptr, IDC_CROSS));
    View()->SetPointerType(kPointerPen);
    // The result must not be 0: that tells Windows the cursor has been dealt with, so that default
    // handling does not replace it.
    EXPECT_NE(SendMessage(show.m_pLeftMenu->m_hWnd, WM_SETCURSOR, WPARAM(show.m_pLeftMenu->m_hWnd), 0), 0);
    EXPECT_EQ(GetCursor(), arrow);
    // Pen mode changes only the cursor. The focus moves to the bar in eraser mode alone, which the
    // same message on the right bar shows next.
    EXPECT_NE(GetFocus(), show.m_pLeftMenu->m_hWnd);
    View()->SetPointerType(kPointerEraser);
    SendMessage(show.m_pRightMenu->m_hWnd, WM_SETCURSOR, WPARAM(show.m_pRightMenu->m_hWnd), 0);
    EXPECT_EQ(GetFocus(), show.m_pRightMenu->m_hWnd);
}
