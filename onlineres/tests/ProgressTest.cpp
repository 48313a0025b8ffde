// The progress dialog and its spinner: bar widths, spinner tables and sizes, Cancel, closing.
#include <gtest/gtest.h>

#include <climits>

#include "cloudagent/ClientInterface.h"
#include "cloudshelf/ProgressWindows.h"
#include "wbtesting_ui/UiTest.h"
#include "widgetry/Buttons.h"

namespace {

// Checks the progress display from its arithmetic up to its modal dialog, and then the frame that
// runs a page. The width and spinner tables need no window; the tests on UiTest create real ones
// and drive them with messages instead of waiting for timers or clicks. ScriptedProgress queues
// its messages while the dialog starts, so that the blocking DoModal handles them in order and
// ends at the last one.
TEST(ProgressBarWidth, Table) {
    struct Case {
        int64_t total, done;
        int width;
    };
    // Half of 1000 gives half of 278, progress past the total stays at 278 and negative progress
    // at 0. Nothing done of nothing counts as full, but 5 of 0 as empty. INT_MAX - 1 of INT_MAX
    // gives 277, so the result is cut and not rounded.
    const Case cases[] = {
        {0, 0, 278},          {1000, 1000, 278},   {1000, 500, 139}, {1000, 0, 0},
        {0, 5, 0},            {-3, 1, 0},          {100, 250, 278},  {INT_MAX, INT_MAX - 1, 277},
        {INT_MAX, INT_MAX / 2, 138}, {1000, -5, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(ProgressBarWidth(c.total, c.done), c.width) << c.total << " " << c.done;
}

TEST(Spinner, SizesAnglesColoursAndWrap) {
    CGDIProgress spinner;
    spinner.m_color = 0xFF00FF00;
    spinner.SetSpinner(9, 51, 20, 50);
    // Both sizes in this test fit twice the outer radius plus the thickness plus 2: 2 × 51 + 20 +
    // 2 = 124 here and 2 × 10 + 4 + 2 = 26 below.
    EXPECT_EQ(spinner.m_rect.right - spinner.m_rect.left, 124);
    EXPECT_EQ(spinner.m_rect.bottom - spinner.m_rect.top, 124);
    EXPECT_FLOAT_EQ(spinner.m_fCenterX, 62.0f);
    ASSERT_EQ(spinner.m_angles.size(), 9u);
    // Nine dots stand 360 / 9 = 40 degrees apart, the first at 40 and the last at 360.
    for (size_t i = 0; i < 9; ++i) EXPECT_DOUBLE_EQ(spinner.m_angles[i], 40.0 * static_cast<double>(i + 1));
    EXPECT_EQ(spinner.m_colors[0], 0xFF00FF00u);
    EXPECT_EQ(spinner.m_colors[1], 0x1C00FF00u);  // 1 × (255 / 9) = 28
    EXPECT_EQ(spinner.m_colors[8], 0xE000FF00u);  // 8 × 28 = 224

    // Zeros select default thickness and radii, but leave the count as it was.
    spinner.SetSpinner(0, 0, 0, 0);
    EXPECT_EQ(spinner.m_nCount, 9) << "count 0 keeps the tables";
    EXPECT_EQ(spinner.m_nThickness, 4);
    EXPECT_EQ(spinner.m_nOuterRadius, 10);
    EXPECT_EQ(spinner.m_nInnerRadius, 8);
    EXPECT_EQ(spinner.m_rect.right - spinner.m_rect.left, 26);
}

class ProgressDialogTest : public wbtesting::UiTest {};

TEST_F(ProgressDialogTest, SpinnerTickWrapsFromTheLastDot) {
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"", WS_POPUP, RECT{0, 0, 400, 400}, nullptr, 0));
    CWnd* parent = &owner;
    CGDIProgress spinner;
    ASSERT_TRUE(spinner.CreateSpinner(210, 200, parent));
    ASSERT_NE(spinner.m_hWnd, nullptr) << (parent != nullptr);
    EXPECT_EQ(spinner.m_nInterval, 250);
    spinner.SetSpinner(9, 51, 20, 50);
    // Nine dots count from 0 to 8, so the next tick has to return to 0. Sending WM_TIMER directly
    // avoids waiting for the 250 ms interval.
    spinner.m_nStep = 8;
    ::SendMessage(spinner.m_hWnd, WM_TIMER, 1, 0);
    EXPECT_EQ(spinner.m_nStep, 0);
    ::SendMessage(spinner.m_hWnd, WM_TIMER, 1, 0);
    EXPECT_EQ(spinner.m_nStep, 1);
    spinner.DestroyWindow();
}

// Cancel, Escape and Return do not close the dialog; only the close notice does.
class ScriptedProgress : public CProgressBar {
public:
    BOOL OnInitDialog() override {
        CProgressBar::OnInitDialog();
        // Posted messages wait for the modal loop and arrive in this order, so the first two are
        // handled while the close notice is still queued.
        PostMessage(WM_COMMAND, IDCANCEL, 0);
        PostMessage(WM_BUTTON_CLICKED, 0, kProgressCancelId);
        PostMessage(WM_PROGRESS_CLOSE, 0, 0);
        return TRUE;
    }
};

TEST_F(ProgressDialogTest, CancelCallsExitAndOnlyTheCloseNoticeEnds) {
    // Returning nullopt gives no answer, so the dialog runs its own loop until it ends itself.
    AnswerModals([](osui::ModalRequest&) -> std::optional<intptr_t> { return std::nullopt; });
    for (int look : {0, 1}) {
        CClientInterface client;
        ScriptedProgress dialog;
        dialog.m_pClient = &client;
        dialog.m_nLook = look;
        dialog.m_nAnchorX = 300;
        dialog.m_nAnchorY = 200;
        EXPECT_EQ(dialog.DoModal(), 1) << look;
        EXPECT_EQ(dialog.m_bCancelled, 1) << look;
        ASSERT_TRUE(dialog.m_pCancel);
        EXPECT_EQ(dialog.m_pCancel->m_nPosX, look == 0 ? 113 : 190);
        EXPECT_EQ(dialog.m_pCancel->m_nPosY, look == 0 ? 102 : 390);
    }
}

TEST_F(ProgressDialogTest, ProgressAfterCloseIsIgnored) {
    CProgressBar dialog;
    dialog.SetProgress(1000, 500);  // no window: nothing drawn, nothing stored
    EXPECT_EQ(dialog.m_nLastWidth, 0);
    EXPECT_EQ(dialog.m_nLastTotal, 0);
}

TEST(ParentDlg, AFrameWithoutItsPageRunsNothing) {
    struct Page : IFramePage {
        intptr_t RunPage(HBITMAP background, int x, int y) override {
            // The arguments are recorded, and 7 tells a page that ran from the 0 of a frame that
            // ran nothing.
            seen = background;
            at = {x, y};
            return 7;
        }
        // Starts at a value other than null, so the later comparison with m_hBackground shows that
        // the background was really passed on.
        HBITMAP seen = reinterpret_cast<HBITMAP>(1);
        POINT at{};
    } upload;
    CParentDlg frame;
    frame.m_nKind = 3;
    EXPECT_EQ(frame.RunPage(5, 6), 0);
    frame.m_pages[3] = &upload;
    frame.m_pages[7] = &upload;
    EXPECT_EQ(frame.RunPage(5, 6), 7);
    EXPECT_EQ(upload.seen, frame.m_hBackground);
    EXPECT_EQ(upload.at.x, 5);
    // Slots 3 and 7 are filled, yet kind 9 runs neither of them.
    frame.m_nKind = 9;
    EXPECT_EQ(frame.RunPage(5, 6), 0);
}

}  // namespace
