// The icon view's captions: one wider than its tile wraps onto a second line instead of being cut at
// both sides of the tile.
#include <gtest/gtest.h>

#include "osui/IconView.h"
#include "wbtesting_ui/UiTest.h"

namespace {

class WhiteParent : public CWnd {
protected:
    BOOL OnEraseBkgnd(HDC dc) override {
        RECT r{0, 0, 2000, 2000};
        FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        return TRUE;
    }
};

class IconViewCaptionTest : public wbtesting::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(
            parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 200}, nullptr, 0));
        ASSERT_TRUE(view.Create(WS_VISIBLE, RECT{0, 0, 300, 200}, &parent, 9003));
        font = CreateFontW(17, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
        view.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
        view.SetBkColor(CLR_NONE);
        view.SetTextColor(RGB(0, 0, 0));
        view.SetIconSpacing(73, 95);
    }
    void TearDown() override {
        view.DestroyWindow();
        parent.DestroyWindow();
        DeleteObject(font);
        UiTest::TearDown();
    }
    // Whether any pixel of the rows [top, bottom) and columns [left, right) of the view is ink.
    bool Ink(const osui::Pixels& shown, int left, int right, int top, int bottom) const {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if ((shown.At(x, y) & 0xFF) < 0x80) return true;
        return false;
    }
    int LineHeight() {
        HDC dc = GetDC(view.m_hWnd);
        const HGDIOBJ old = SelectObject(dc, font);
        SIZE size{};
        GetTextExtentPoint32W(dc, L"Ag", 2, &size);
        SelectObject(dc, old);
        ReleaseDC(view.m_hWnd, dc);
        return size.cy;
    }
    WhiteParent parent;
    CIconView view;
    HFONT font = nullptr;
};

TEST_F(IconViewCaptionTest, AWideCaptionWrapsOntoTwoLinesInsideItsTile) {
    struct Case {
        const wchar_t* caption;
        bool twoLines;
    } const cases[] = {
        {L"Axis", false},
        {L"Equilateral Triangle", true},   // breaks between its words
        {L"Circumcentertriangles", true},  // one word too long for a line breaks inside it
    };
    for (const Case& c : cases) {
        view.DeleteAllItems();
        view.InsertItem(0, c.caption);
        RunUntilIdle();
        view.Invalidate();
        RunUntilIdle();
        const osui::Pixels shown = osui::GrabWindowPixels(view.m_hWnd);
        const int line = LineHeight(), top = 4;  // no picture: the caption starts below the tile's margin
        EXPECT_TRUE(Ink(shown, 0, 73, top, top + line)) << c.caption;
        EXPECT_EQ(Ink(shown, 0, 73, top + line, top + 2 * line), c.twoLines) << c.caption;
        // Nothing cut at the tile's sides: its outermost columns stay blank.
        EXPECT_FALSE(Ink(shown, 0, 1, 0, 95)) << c.caption;
        EXPECT_FALSE(Ink(shown, 72, 73, 0, 95)) << c.caption;
    }
}

// A word of joined capitals breaks where a space would have broken it: its tile shows what the spaced
// caption shows.
TEST_F(IconViewCaptionTest, JoinedWordsBreakBeforeTheirLastCapitalThatFits) {
    const auto shownWith = [&](const wchar_t* caption) {
        view.DeleteAllItems();
        view.InsertItem(0, caption);
        RunUntilIdle();
        view.Invalidate();
        RunUntilIdle();
        return osui::GrabWindowPixels(view.m_hWnd).argb;
    };
    const struct {
        const wchar_t *joined, *spaced;
    } cases[] = {{L"ThreeLines", L"Three Lines"},
                 {L"DoublePlane", L"Double Plane"},
                 {L"LongerCoordinates", L"Longer Coordinates"}};
    for (const auto& c : cases) EXPECT_EQ(shownWith(c.joined), shownWith(c.spaced)) << c.joined;
}

}  // namespace
