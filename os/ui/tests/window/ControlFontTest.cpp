// The basic controls draw their text in the font WM_SETFONT gives them and answer it with WM_GETFONT.
#include "osui/Controls.h"
#include "osui/Gdi.h"
#include "osui/Window.h"
#include "wbtesting_ui/UiTest.h"

namespace {

using namespace wbtesting;

// How many columns inside the control's frame hold dark (text) pixels: the width of its text's ink.
int InkColumns(HWND control) {
    const osui::Pixels p = osui::GrabWindowPixels(control);
    int columns = 0;
    // For the 300-pixel controls of the test this looks at columns 3 to 279.
    for (int x = 3; x < p.width - 20; ++x)  // the frame and a combo box's arrow left out
        for (int y = 3; y < p.height - 3; ++y) {
            const uint32_t c = p.At(x, y);
            if (((c >> 16) & 0xFF) < 90 && ((c >> 8) & 0xFF) < 90 && (c & 0xFF) < 90) {
                ++columns;
                // One dark pixel is enough, so a column counts once however tall its stroke is,
                // and gaps between letters do not count.
                break;
            }
        }
    return columns;
}

// One control to test: its window class, and the style bits added to WS_CHILD and WS_VISIBLE.
struct ControlCase {
    const wchar_t* klass;
    DWORD style;
};

class ControlFont : public UiTest, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(ControlFont, TextIsDrawnInTheFontGiven) {
    HWND parent = CreateWindowExW(0, L"Message", L"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200, nullptr, 0, nullptr);
    ASSERT_NE(parent, nullptr);
    HWND control = CreateWindowExW(0, GetParam().klass, L"Ag", WS_CHILD | WS_VISIBLE | GetParam().style, 10, 10,
                                   300, 120, parent, 7, nullptr);
    ASSERT_NE(control, nullptr);
    // A drop-down list shows its selected item and not its window text, so "Ag" has to be added
    // and chosen before there is ink to measure.
    if (std::wstring(GetParam().klass) == WC_COMBOBOX) SendMessage(control, CB_ADDSTRING, 0, LPARAM(L"Ag"));
    if (std::wstring(GetParam().klass) == WC_COMBOBOX) SendMessage(control, CB_SETCURSEL, 0, 0);
    RunUntilIdle();
    EXPECT_EQ(SendMessage(control, WM_GETFONT, 0, 0), 0) << "the system's font until one is given";
    const int plain = InkColumns(control);
    // With no ink at first, the comparison with twice this width would pass for almost anything
    // drawn later.
    ASSERT_GT(plain, 0);

    // A negative height asks for a character height of 60 pixels, without the internal leading.
    HFONT big = CreateFontW(-60, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, L"DejaVu Sans");
    SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(big), TRUE);
    RunUntilIdle();
    EXPECT_EQ(SendMessage(control, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(big));
    EXPECT_GT(InkColumns(control), plain * 2) << "the text is drawn in the 60-pixel font";
    DestroyWindow(parent);
    // WM_SETFONT leaves the font with the caller, so it is deleted here, once the control using it
    // has gone with its parent.
    DeleteObject(big);
}

INSTANTIATE_TEST_SUITE_P(Controls, ControlFont,
                         ::testing::Values(ControlCase{WC_STATIC, SS_LEFT}, ControlCase{WC_BUTTON, BS_PUSHBUTTON},
                                           ControlCase{WC_BUTTON, BS_CHECKBOX}, ControlCase{WC_EDIT, 0},
                                           ControlCase{WC_COMBOBOX, CBS_DROPDOWNLIST}));

}  // namespace
