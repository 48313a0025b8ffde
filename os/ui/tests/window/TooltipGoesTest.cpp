// A control's tooltip leaves the screen with the control: when the control, or the window it lies in,
// is hidden or goes; another window going leaves it.
#include "osui/Controls.h"
#include "wbtesting_ui/UiTest.h"

namespace {

using namespace wbtesting;

// Each case builds two top-level popups and a button inside the first, raises a tooltip for that
// button, performs one action and then checks whether a tooltip window still exists. The windows
// are made anew for each case and the tooltip is taken down at its end, so a case does not inherit
// what the one before left on the screen.
class TooltipGoes : public UiTest {};

TEST_F(TooltipGoes, TheTooltipGoesWithItsControlOrItsWindow) {
    enum class Action { HideWindow, HideControl, DestroyWindow, HideOtherWindow };
    struct Case {
        const char* what;
        Action action;
        bool stays;
    } const cases[] = {
        {"its window hidden", Action::HideWindow, false},
        {"its control hidden", Action::HideControl, false},
        {"its window destroyed", Action::DestroyWindow, false},
        {"another window hidden", Action::HideOtherWindow, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND window = CreateWindowExW(0, L"CWnd", L"panel", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, 0,
                                      nullptr);
        HWND other = CreateWindowExW(0, L"CWnd", L"other", WS_POPUP | WS_VISIBLE, 500, 100, 100, 100, nullptr, 0,
                                     nullptr);
        HWND button = CreateWindowExW(0, L"BUTTON", L"Exit", WS_CHILD | WS_VISIBLE, 10, 10, 80, 30, window, 0,
                                      nullptr);
        osui::ShowTooltip(button, L"Exit", POINT{120, 150});
        ASSERT_NE(osui::TooltipWindow(), nullptr);
        switch (c.action) {
            case Action::HideWindow: ShowWindow(window, SW_HIDE); break;
            case Action::HideControl: ShowWindow(button, SW_HIDE); break;
            case Action::DestroyWindow: DestroyWindow(window); break;
            case Action::HideOtherWindow: ShowWindow(other, SW_HIDE); break;
        }
        // The queue is drained before the check, so a tooltip that goes through a posted message
        // counts as gone too.
        RunUntilIdle();
        EXPECT_EQ(osui::TooltipWindow() != nullptr, c.stays);
        osui::HideTooltip();
        DestroyWindow(other);
        // The DestroyWindow case has already destroyed this window; the others leave it hidden or
        // shown. The button goes with it as its child.
        if (IsWindow(window)) DestroyWindow(window);
    }
}

}  // namespace
