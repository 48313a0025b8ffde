// The edit control's caret and selection as a person sees and moves them: keys and the mouse give the
// selection and the caret's place, the focused edit shows the caret and the selection in the highlight
// colour (an unfocused one looks as before), a long line scrolls to keep the caret in view, and a
// multi-line edit moves between lines.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "osui/Controls.h"
#include "osui/Gdi.h"
#include "osui/Input.h"
#include "osui/Window.h"
#include "wbtesting_ui/UiTest.h"
#include "OwnerOnDesktop.h"

namespace {

using wbtesting::Input::ClientPoint;

constexpr uint32_t kHighlight = 0x0078D7;  // RGB(0, 120, 215) as the picture holds it

uint32_t Rgb(uint32_t argb) { return argb & 0xFFFFFF; }

class EditCaretTest : public OwnerOnDesktopTest<> {
protected:
    HWND MakeEdit(const wchar_t* text, DWORD style, RECT r = RECT{10, 10, 310, 34}) {
        HWND edit = CreateWindowExW(0, WC_EDIT, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                                    r.right - r.left, r.bottom - r.top, owner.m_hWnd, 9200, nullptr);
        RunUntilIdle();
        return edit;
    }
    static std::pair<DWORD, DWORD> Selection(HWND edit) {
        DWORD a = 0, b = 0;
        ::SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
        return {a, b};
    }
    // Where the edit puts its caret for a collapsed selection at `pos` (the selection is left there).
    static POINT CaretAt(HWND edit, int pos) {
        ::SendMessage(edit, EM_SETSEL, WPARAM(pos), pos);
        return osui::GetCaretState().pos;
    }
    // A screen point on the boundary before character `pos`, on the caret's line.
    static POINT PointBefore(HWND edit, int pos) {
        const POINT at = CaretAt(edit, pos);
        return ClientPoint(edit, at.x + 1, at.y + 4);
    }
    // What the top-level shows at the edit's client point (the caret inverted over the picture).
    osui::Pixels Shown() { return osui::GrabWindowPixels(owner.m_hWnd); }
    static POINT InOwner(HWND edit, int x, int y) {
        POINT p{x, y};
        ::MapWindowPoints(edit, ::GetParent(edit), &p, 1);
        return p;
    }
};

struct Step {
    enum Kind { Key, ShiftKey, CtrlKey, Click, ShiftClick, Drag, DoubleClick } kind;
    UINT vk = 0;      // for the keys
    int from = 0;     // character boundaries for the mouse
    int to = 0;
};

// Carries out a step; `before` gives the screen point of a character boundary.
void Do(const Step& step, const std::function<POINT(int)>& before) {
    using namespace wbtesting::Input;
    switch (step.kind) {
        case Step::Key: Key(step.vk); break;
        case Step::ShiftKey:
        case Step::CtrlKey: {
            const UINT modifier = step.kind == Step::ShiftKey ? VK_SHIFT : VK_CONTROL;
            osui::DeliverKey(modifier, true);
            Key(step.vk);
            osui::DeliverKey(modifier, false);
            break;
        }
        case Step::Click: Click(before(step.from)); break;
        case Step::ShiftClick:
            osui::DeliverKey(VK_SHIFT, true);
            Click(before(step.from));
            osui::DeliverKey(VK_SHIFT, false);
            break;
        case Step::Drag: Drag(before(step.from), before(step.to)); break;
        case Step::DoubleClick: DoubleClick(before(step.from)); break;
    }
}

// From "hello world" with the caret at its end: what each sequence selects and where the caret stands.
TEST_F(EditCaretTest, KeysAndMouseMoveTheSelectionAndTheCaret) {
    const struct {
        const char* name;
        std::vector<Step> steps;
        DWORD first, last;
        int caret;  // the boundary the caret stands on
    } cases[] = {
        {"Left", {{Step::Key, VK_LEFT}}, 10, 10, 10},
        {"Shift+Left twice", {{Step::ShiftKey, VK_LEFT}, {Step::ShiftKey, VK_LEFT}}, 9, 11, 9},
        {"Shift+Left, then Left collapses", {{Step::ShiftKey, VK_LEFT}, {Step::ShiftKey, VK_LEFT}, {Step::Key, VK_LEFT}}, 9, 9, 9},
        {"Home", {{Step::Key, VK_HOME}}, 0, 0, 0},
        {"Home, Shift+End", {{Step::Key, VK_HOME}, {Step::ShiftKey, VK_END}}, 0, 11, 11},
        {"Shift+Home", {{Step::ShiftKey, VK_HOME}}, 0, 11, 0},
        {"Home, Shift+Right", {{Step::Key, VK_HOME}, {Step::ShiftKey, VK_RIGHT}}, 0, 1, 1},
        {"Ctrl+Left", {{Step::CtrlKey, VK_LEFT}}, 6, 6, 6},
        {"Ctrl+A", {{Step::Key, VK_HOME}, {Step::CtrlKey, 'A'}}, 0, 11, 11},
        {"a click", {{Step::Click, 0, 3}}, 3, 3, 3},
        {"a click, a shifted click", {{Step::Click, 0, 2}, {Step::ShiftClick, 0, 7}}, 2, 7, 7},
        {"a drag", {{Step::Drag, 0, 1, 4}}, 1, 4, 4},
        {"a drag backwards", {{Step::Drag, 0, 8, 6}}, 6, 8, 6},
        {"a double click in a word", {{Step::DoubleClick, 0, 8}}, 6, 11, 11},
        {"a double click in the first word", {{Step::DoubleClick, 0, 2}}, 0, 5, 5},
    };
    for (const auto& c : cases) {
        HWND edit = MakeEdit(L"hello world", ES_AUTOHSCROLL);
        ::SetFocus(edit);
        std::vector<POINT> boundaries;
        for (int i = 0; i <= 11; ++i) boundaries.push_back(PointBefore(edit, i));
        const int caretX = CaretAt(edit, c.caret).x;
        ::SendMessage(edit, EM_SETSEL, 11, 11);
        RunUntilIdle();
        for (const Step& step : c.steps) Do(step, [&](int i) { return boundaries[size_t(i)]; });
        EXPECT_EQ(Selection(edit), std::make_pair(c.first, c.last)) << c.name;
        const osui::CaretState caret = osui::GetCaretState();
        EXPECT_EQ(caret.owner, edit) << c.name;
        EXPECT_TRUE(caret.shown) << c.name;
        EXPECT_EQ(caret.pos.x, caretX) << c.name;
        ::DestroyWindow(edit);
    }
}

TEST_F(EditCaretTest, TypingReplacesWhatTheMouseSelected) {
    HWND edit = MakeEdit(L"hello world", ES_AUTOHSCROLL);
    ::SetFocus(edit);
    const POINT inHello = PointBefore(edit, 2);
    wbtesting::Input::DoubleClick(inHello);
    wbtesting::Input::Type(L"bye");
    wchar_t text[32] = {};
    ::GetWindowTextW(edit, text, 32);
    EXPECT_EQ(std::wstring(text), L"bye world");
    EXPECT_EQ(Selection(edit), std::make_pair(DWORD(3), DWORD(3)));
}

// The caret stands right after the last drawn character, is a dark column over the white box while the
// edit has the keys, and goes with the focus; a selection is a band in the highlight colour with its
// characters in white, shown only while focused.
TEST_F(EditCaretTest, TheFocusedEditShowsTheCaretAndTheSelection) {
    HWND edit = MakeEdit(L"hello", ES_AUTOHSCROLL);
    HWND other = MakeEdit(L"", 0, RECT{10, 60, 310, 84});
    const osui::Pixels unfocused = Shown();
    ::SetFocus(edit);
    ::SendMessage(edit, EM_SETSEL, 5, 5);
    RunUntilIdle();
    const osui::CaretState caret = osui::GetCaretState();
    ASSERT_EQ(caret.owner, edit);
    EXPECT_EQ(caret.size.cx, 1);
    EXPECT_GE(caret.size.cy, 10);
    const osui::Pixels focused = Shown();
    int lastInk = -1;
    for (int x = InOwner(edit, 3, 0).x; x < InOwner(edit, caret.pos.x, 0).x; ++x)
        for (int y = InOwner(edit, 0, caret.pos.y).y; y < InOwner(edit, 0, caret.pos.y + caret.size.cy).y; ++y)
            if (Rgb(focused.At(x, y)) != 0xFFFFFF) lastInk = x;
    const int caretX = InOwner(edit, caret.pos.x, 0).x;
    EXPECT_GT(lastInk, InOwner(edit, 3, 0).x) << "the text is drawn";
    EXPECT_LE(caretX - lastInk, 3) << "the caret follows the last character";
    for (int y = InOwner(edit, 0, caret.pos.y).y; y < InOwner(edit, 0, caret.pos.y + caret.size.cy).y; ++y) {
        EXPECT_EQ(Rgb(focused.At(caretX, y)), 0u) << "caret row " << y;
        EXPECT_EQ(Rgb(focused.At(caretX + 2, y)), 0xFFFFFFu) << "one pixel wide, row " << y;
    }

    ::SendMessage(edit, EM_SETSEL, 1, 4);
    RunUntilIdle();
    const POINT from = CaretAt(edit, 1), to = CaretAt(edit, 4);
    ::SendMessage(edit, EM_SETSEL, 1, 4);
    RunUntilIdle();
    const osui::Pixels selected = Shown();
    int band = 0, whiteInBand = 0, outside = 0;
    for (int x = InOwner(edit, from.x, 0).x + 1; x < InOwner(edit, to.x, 0).x - 1; ++x)
        for (int y = InOwner(edit, 0, from.y).y + 1; y < InOwner(edit, 0, from.y + caret.size.cy).y - 1; ++y) {
            const uint32_t c = Rgb(selected.At(x, y));
            band += c == kHighlight;
            whiteInBand += (c >> 16) > 0xC0 && ((c >> 8) & 0xFF) > 0xC0 && (c & 0xFF) > 0xC0;
        }
    for (int x = 0; x < selected.width; ++x)
        for (int y = 0; y < selected.height; ++y)
            if (Rgb(selected.At(x, y)) == kHighlight && (x < InOwner(edit, from.x, 0).x || x > InOwner(edit, to.x, 0).x))
                ++outside;
    EXPECT_GT(band, 20) << "the selection's band";
    EXPECT_GT(whiteInBand, 3) << "its characters in white (antialiased: near white)";
    EXPECT_EQ(outside, 0) << "nothing else highlighted";

    ::SetFocus(other);
    ::SetFocus(nullptr);
    RunUntilIdle();
    EXPECT_NE(osui::GetCaretState().owner, edit);
    const osui::Pixels after = Shown();
    EXPECT_EQ(after.argb, unfocused.argb) << "without the focus it looks as it did";
}

// A password's caret is measured on the dots it shows, not on the hidden characters.
TEST_F(EditCaretTest, ThePasswordCaretStandsOnTheDots) {
    HWND password = MakeEdit(L"iiii", ES_PASSWORD);
    HWND plain = MakeEdit(L"iiii", 0, RECT{10, 60, 310, 84});
    HWND dots = MakeEdit(L"\u25CF\u25CF\u25CF\u25CF", 0, RECT{10, 100, 310, 124});
    ::SetFocus(plain);
    const int plainX = CaretAt(plain, 4).x;
    ::SetFocus(dots);
    const int dotsX = CaretAt(dots, 4).x;
    ::SetFocus(password);
    const int passwordX = CaretAt(password, 4).x;
    EXPECT_EQ(passwordX, dotsX);
    EXPECT_NE(passwordX, plainX);
}

// A line longer than its box: with ES_AUTOHSCROLL the caret stays in the box at the end and the start
// comes back with Home, so the picture is the unscrolled one again; without it nothing scrolls.
TEST_F(EditCaretTest, ALongLineScrollsToKeepTheCaretInView) {
    const std::wstring longText(80, L'm');
    HWND edit = MakeEdit(longText.c_str(), ES_AUTOHSCROLL, RECT{10, 10, 110, 34});
    RECT client;
    ::GetClientRect(edit, &client);
    const osui::Pixels start = Shown();
    ::SetFocus(edit);
    ::SendMessage(edit, EM_SETSEL, 0, 0);
    RunUntilIdle();
    const osui::Pixels startFocused = Shown();
    wbtesting::Input::Key(VK_END);
    const POINT atEnd = osui::GetCaretState().pos;
    EXPECT_GT(atEnd.x, 3);
    EXPECT_LT(atEnd.x, client.right) << "the caret at the end is in the box";
    EXPECT_NE(Shown().argb, startFocused.argb) << "the text moved";
    wbtesting::Input::Type(L"x");
    EXPECT_LT(osui::GetCaretState().pos.x, client.right) << "typing at the end keeps it in view";
    wbtesting::Input::Key(VK_HOME);
    EXPECT_EQ(osui::GetCaretState().pos.x, 3);
    EXPECT_EQ(Shown().argb, startFocused.argb) << "back at the start";
    ::SetFocus(nullptr);
    RunUntilIdle();
    EXPECT_EQ(Shown().argb, start.argb);

    HWND fixed = MakeEdit(longText.c_str(), 0, RECT{10, 60, 110, 84});
    ::SetFocus(fixed);
    const int beforeEnd = CaretAt(fixed, 10).x;
    wbtesting::Input::Key(VK_END);
    EXPECT_GT(osui::GetCaretState().pos.x, client.right) << "no ES_AUTOHSCROLL: no scrolling";
    wbtesting::Input::Key(VK_HOME);
    EXPECT_EQ(CaretAt(fixed, 10).x, beforeEnd);
}

// Lines one under another: Up and Down go between them near the same column, End to the line's end, a
// click to the clicked line; a box of two lines scrolls by lines to show the caret.
TEST_F(EditCaretTest, AMultiLineEditMovesBetweenLines) {
    HWND edit = MakeEdit(L"ab\r\ncd\r\nef", ES_MULTILINE | ES_AUTOVSCROLL, RECT{10, 10, 310, 110});
    ::SetFocus(edit);
    const POINT first = CaretAt(edit, 1), second = CaretAt(edit, 5), third = CaretAt(edit, 9);
    EXPECT_EQ(second.x, first.x);
    EXPECT_GT(second.y, first.y);
    EXPECT_GT(third.y, second.y);
    const struct {
        const char* name;
        std::vector<Step> steps;
        DWORD first, last;
    } cases[] = {
        {"Down", {{Step::Key, VK_DOWN}}, 5, 5},
        {"Down twice, and once more", {{Step::Key, VK_DOWN}, {Step::Key, VK_DOWN}, {Step::Key, VK_DOWN}}, 9, 9},
        {"Up at the top", {{Step::Key, VK_UP}}, 1, 1},
        {"Down, End", {{Step::Key, VK_DOWN}, {Step::Key, VK_END}}, 6, 6},
        {"Down, Home", {{Step::Key, VK_DOWN}, {Step::Key, VK_HOME}}, 4, 4},
        {"Right over the line's end", {{Step::Key, VK_RIGHT}, {Step::Key, VK_RIGHT}}, 4, 4},
        {"Shift+Down", {{Step::ShiftKey, VK_DOWN}}, 1, 5},
        {"Ctrl+End", {{Step::CtrlKey, VK_END}}, 10, 10},
        {"a click on the third line", {{Step::Click, 0, 9}}, 9, 9},
    };
    for (const auto& c : cases) {
        ::SendMessage(edit, EM_SETSEL, 1, 1);
        for (const Step& step : c.steps)
            Do(step, [&](int) { return ClientPoint(edit, third.x + 1, third.y + 4); });
        EXPECT_EQ(Selection(edit), std::make_pair(c.first, c.last)) << c.name;
    }
    wbtesting::Input::Key(VK_HOME);
    wbtesting::Input::Key(VK_UP);
    wbtesting::Input::Type(L"\b");
    wchar_t text[32] = {};
    ::GetWindowTextW(edit, text, 32);
    EXPECT_EQ(std::wstring(text), L"abcd\r\nef") << "Backspace at a line's start joins the lines";

    HWND small = MakeEdit(L"1\r\n2\r\n3\r\n4\r\n5", ES_MULTILINE | ES_AUTOVSCROLL, RECT{10, 120, 310, 160});
    RECT client;
    ::GetClientRect(small, &client);
    ::SetFocus(small);
    ::SendMessage(small, EM_SETSEL, 0, 0);
    const int topY = osui::GetCaretState().pos.y;
    osui::DeliverKey(VK_CONTROL, true);
    wbtesting::Input::Key(VK_END);
    osui::DeliverKey(VK_CONTROL, false);
    const osui::CaretState caret = osui::GetCaretState();
    EXPECT_LE(caret.pos.y + caret.size.cy, client.bottom) << "the last line scrolled into the box";
    EXPECT_GT(caret.pos.y, topY);
    wbtesting::Input::Key(VK_UP);
    wbtesting::Input::Key(VK_UP);
    wbtesting::Input::Key(VK_UP);
    wbtesting::Input::Key(VK_UP);
    EXPECT_EQ(osui::GetCaretState().pos.y, topY) << "and back to the first";
}

}  // namespace
