// The owner-drawn tab, header and list controls as the response windows use them: made on an owner
// window, painted offscreen and read back, dragged with the mouse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "osui/Gdi.h"
#include "osui/Input.h"
#include "osui/Messages.h"
#include "osui/Screens.h"
#include "osui/Window.h"
#include "pollroom/OwnerDrawnControls.h"
#include "wbtesting_ui/UiTest.h"

namespace {

using pollroom::Darken;
using pollroom::Lighten;

// kFace is the colour the tests expect wherever no back colour is set. It must match the face
// colour the controls paint with, or the pixel tests below fail along with the table of fills.
constexpr COLORREF kFace = RGB(240, 240, 240);
constexpr COLORREF kBack = RGB(100, 150, 200);

COLORREF ColourOf(uint32_t argb) {
    // A picked pixel holds red in bits 16 to 23, while a COLORREF holds red in its lowest byte, so
    // the channels are taken apart and put together again. The byte casts also drop the alpha:
    // 0xFF6496C8 becomes RGB(100, 150, 200).
    return RGB(static_cast<BYTE>(argb >> 16), static_cast<BYTE>(argb >> 8), static_cast<BYTE>(argb));
}

class Controls : public wbtesting::UiTest {
protected:
    void SetUp() override {
        wbtesting::UiTest::SetUp();
        // TabLookFlags is static and so shared by the tests in this process. It is cleared before
        // and after each one, so flags set in one test cannot change the colours in the next.
        CEnTabCtrl::TabLookFlags = 0;
        ASSERT_TRUE(
            owner.CreateEx(0, nullptr, L"owner", WS_POPUP | WS_VISIBLE, RECT{0, 0, 640, 480}, nullptr, 0));
    }
    void TearDown() override {
        CEnTabCtrl::TabLookFlags = 0;
        // Takes back the display that the gradient test puts in place, so that later tests do not
        // paint at its bit depth.
        osui::SetScreenPhysicsForTests(nullptr);
        owner.DestroyWindow();
        wbtesting::UiTest::TearDown();
    }
    // The colour the control shows at its client point (x, y).
    COLORREF PixelAt(HWND control, int x, int y) {
        // Invalidate only marks the window as dirty. The queue has to run before the picture is
        // taken, or the pixel would come from the painting before the change under test.
        RunUntilIdle();
        return ColourOf(osui::GrabWindowPixels(control).At(x, y));  // the window's own picture
    }
    POINT ScreenPoint(HWND control, int x, int y) const {
        return wbtesting::Input::ClientPoint(control, x, y);
    }

    CWnd owner;
};

// ---- colour scaling ----

struct Scaling {
    COLORREF colour;
    float factor;
    // Both results come from the same factor, so one case shows which side of 1 each function
    // ignores.
    COLORREF darkened, lightened;
};

TEST_F(Controls, DarkenAndLightenClampTheirFactors) {
    const std::vector<Scaling> cases = {
        {RGB(100, 150, 200), 0.5f, RGB(50, 75, 100), RGB(100, 150, 200)},
        {RGB(100, 150, 200), 1.4f, RGB(100, 150, 200), RGB(140, 210, 255)},
        {RGB(100, 150, 200), -1.0f, RGB(0, 0, 0), RGB(100, 150, 200)},
        {RGB(255, 255, 255), 0.9f, RGB(229, 229, 229), RGB(255, 255, 255)},
        {RGB(3, 5, 7), 0.75f, RGB(2, 3, 5), RGB(3, 5, 7)},
    };
    for (const Scaling& c : cases) {
        SCOPED_TRACE(testing::Message() << "factor " << c.factor);
        EXPECT_EQ(Darken(c.colour, c.factor), c.darkened);
        EXPECT_EQ(Lighten(c.colour, c.factor), c.lightened);
    }
}

// ---- tab colours by look flags ----

struct LookCase {
    DWORD flags;
    // CLR_INVALID stands for "no back colour set"; the expected colours then fall back to the
    // face.
    COLORREF back;
    COLORREF selectedFill, unselectedFill, unselectedText;
};

TEST_F(Controls, TabColoursFollowTheLookFlags) {
    // Without flags the back colour plays no part in the tabs. FLAT gives unselected tabs the
    // plain back colour, and SHADE_BACK_TABS returns their fill to the shaded face while the text
    // still follows the back. BACK_COLOR bases the unselected tabs on the back but leaves the
    // selected fill at the face, unless RAISE_SELECTED is set too. Raising multiplies by 1.4, so a
    // face of 240 reaches 336 and ends at 255.
    const std::vector<LookCase> cases = {
        {0, CLR_INVALID, kFace, Darken(kFace, 0.9f), Darken(kFace, 0.5f)},
        {0, kBack, kFace, Darken(kFace, 0.9f), Darken(kFace, 0.5f)},
        {TAB_LOOK_FLAT, kBack, kFace, kBack, Darken(kBack, 0.5f)},
        {TAB_LOOK_FLAT, CLR_INVALID, kFace, kFace, Darken(kFace, 0.5f)},
        {TAB_LOOK_FLAT | TAB_LOOK_SHADE_BACK_TABS, kBack, kFace, Darken(kFace, 0.9f), Darken(kBack, 0.5f)},
        {TAB_LOOK_BACK_COLOR, kBack, kFace, Darken(kBack, 0.9f), Darken(kBack, 0.5f)},
        {TAB_LOOK_BACK_COLOR, CLR_INVALID, kFace, Darken(kFace, 0.9f), Darken(kFace, 0.5f)},
        {TAB_LOOK_RAISE_SELECTED, kBack, Lighten(kFace, 1.4f), Darken(kFace, 0.9f), Darken(kFace, 0.5f)},
        {TAB_LOOK_RAISE_SELECTED | TAB_LOOK_BACK_COLOR, kBack, Lighten(kBack, 1.4f), Darken(kBack, 0.9f),
         Darken(kBack, 0.5f)},
    };
    // The control is never created as a window here: the colour functions need just the flags and
    // m_crBack.
    CEnTabCtrl tab;
    for (const LookCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << c.flags << " back " << c.back);
        CEnTabCtrl::TabLookFlags = c.flags;
        tab.m_crBack = c.back;
        EXPECT_EQ(tab.TabFillColor(true), c.selectedFill);
        EXPECT_EQ(tab.TabFillColor(false), c.unselectedFill);
        EXPECT_EQ(tab.TabTextColor(true), RGB(0, 0, 0));
        EXPECT_EQ(tab.TabTextColor(false), c.unselectedText);
    }
}

// ---- tab painting ----

// Records what the painting asks for.
class RecordingTab : public CBaseTabCtrl {
public:
    struct Call {
        std::string what;
        // -1 marks the frame, which belongs to no single tab.
        int item;
        RECT rect;
    };
    std::vector<Call> calls;
    // None of the three overrides calls its base, so nothing is drawn by them and the list holds
    // purely the order of the calls and their rectangles.
    void DrawItem(DRAWITEMSTRUCT* dis) override {
        calls.push_back({"item", static_cast<int>(dis->itemID), dis->rcItem});
    }
    void PaintFrame(DRAWITEMSTRUCT* dis) override { calls.push_back({"frame", -1, dis->rcItem}); }
    void PaintTabBorder(DRAWITEMSTRUCT* dis) override {
        calls.push_back({"border", static_cast<int>(dis->itemID), dis->rcItem});
    }
};

// ASSERT_TRUE returns from this helper alone, so a failed Create is reported but the calling test
// runs on. The selection is set last because the tab it names has to exist first.
template <class Tab>
void MakeTabs(Tab& tab, CWnd& owner, int selected) {
    ASSERT_TRUE(tab.Create(WS_CHILD | WS_VISIBLE, RECT{10, 10, 410, 210}, &owner, 7));
    for (const wchar_t* caption : {L"Answers", L"Chart", L"Students"})
        tab.InsertItem(tab.GetItemCount(), caption);
    tab.SetCurSel(selected);
}

TEST_F(Controls, OnlyModeTwoPaintsTheWholeControlWithTheSelectedTabLastAndTaller) {
    RecordingTab tab;
    MakeTabs(tab, owner, 1);
    RECT item[3];
    // The layout rectangles are the base line for the offsets checked below.
    for (int i = 0; i < 3; ++i) tab.GetItemRect(i, &item[i]);

    struct ModeCase {
        int mode;
        std::vector<std::string> what;
        std::vector<int> items;
    };
    // With tab 1 selected, whole-control painting goes frame, tab 2, tab 0 and at last tab 1, with
    // a border after each tab. Mode 5 gives the same calls as mode 2.
    const std::vector<ModeCase> cases = {
        {0, {}, {}},
        {1, {"item", "item", "item"}, {0, 1, 2}},  // the system paints; each tab asked of its owner
        {2, {"frame", "item", "border", "item", "border", "item", "border"}, {-1, 2, 2, 0, 0, 1, 1}},
        {5, {"frame", "item", "border", "item", "border", "item", "border"}, {-1, 2, 2, 0, 0, 1, 1}},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        tab.SetPaintMode(c.mode);
        EXPECT_EQ((tab.GetStyle() & TCS_OWNERDRAWFIXED) != 0, c.mode != 0);
        // Lets any repaint caused by the mode change run out before the list is cleared, so that
        // the calls counted come from the one Invalidate below.
        RunUntilIdle();
        tab.calls.clear();
        tab.Invalidate();
        RunUntilIdle();
        std::vector<std::string> what;
        std::vector<int> items;
        for (const auto& call : tab.calls) what.push_back(call.what), items.push_back(call.item);
        EXPECT_EQ(what, c.what);
        EXPECT_EQ(items, c.items);
        // Modes 0 and 1 record no calls or three, so the entries read below would not exist.
        if (c.mode < 2) continue;
        // Entry 0 is the frame and each tab adds an item and a border, so entry 5 is the item call
        // of selected tab 1 and entry 1 that of tab 2.
        const RECT selected = tab.calls[5].rect, other = tab.calls[1].rect;
        EXPECT_EQ(selected.top, item[1].top - 2);
        // Two pixels higher at the top and four taller means two lower at the bottom. The frame
        // begins two pixels above the tabs' lower edge, so the selected tab overlaps it by four
        // pixels and has to be painted after it to stay on top.
        EXPECT_EQ(selected.bottom - selected.top, item[1].bottom - item[1].top + 4);
        EXPECT_EQ(other.bottom, item[2].bottom - 2);
        RECT client{};
        tab.GetClientRect(&client);
        EXPECT_EQ(tab.calls[0].rect.top, item[0].bottom - 2);  // the display area's top minus 2
        EXPECT_EQ(tab.calls[0].rect.bottom, client.bottom);
    }
}

TEST_F(Controls, LookFlagsMakeTheTabsOwnerDrawnOnlyForTheEnhancedControl) {
    // The flags are set before either window is made, because the style is checked straight after
    // creation.
    CEnTabCtrl::TabLookFlags = TAB_LOOK_FLAT;
    CBaseTabCtrl base;
    CEnTabCtrl enhanced;
    MakeTabs(base, owner, 0);
    ASSERT_TRUE(enhanced.Create(WS_CHILD | WS_VISIBLE, RECT{10, 250, 410, 450}, &owner, 8));
    EXPECT_EQ(base.GetStyle() & TCS_OWNERDRAWFIXED, 0u);
    EXPECT_NE(enhanced.GetStyle() & TCS_OWNERDRAWFIXED, 0u);
}

TEST_F(Controls, TheStripBesideTheTabsTakesTheBackColour) {
    CEnTabCtrl tab;
    tab.m_crBack = kBack;
    MakeTabs(tab, owner, 0);
    RECT last{};
    tab.GetItemRect(2, &last);
    EXPECT_EQ(PixelAt(tab.m_hWnd, last.right + 20, 5), kBack);
    // Writing the field does not repaint by itself, hence the Invalidate before the second look.
    tab.m_crBack = CLR_INVALID;
    tab.Invalidate();
    EXPECT_EQ(PixelAt(tab.m_hWnd, last.right + 20, 5), kFace);
}

struct DepthCase {
    int bitsPerPixel;
    bool gradient;
};

TEST_F(Controls, GradientTabsOnlyOnDisplaysOfSixteenBitsOrMore) {
    CEnTabCtrl::TabLookFlags = TAB_LOOK_GRADIENT;
    CEnTabCtrl tab;
    tab.m_crBack = kBack;
    MakeTabs(tab, owner, 0);
    // Puts the tab control into whole-control painting, so the sampled fill comes from its own
    // drawing.
    tab.SetPaintMode(2);
    RECT unselected{};
    tab.GetItemRect(2, &unselected);
    const int x = unselected.left + 2;  // clear of the caption
    // 15 and 16 sit on either side of the limit. In each case the top row has the same shaded
    // face; only the lower row tells a gradient from a flat fill.
    for (const DepthCase& c : std::vector<DepthCase>{{8, false}, {15, false}, {16, true}, {32, true}}) {
        SCOPED_TRACE(testing::Message() << c.bitsPerPixel << " bits");
        osui::ScreenPhysics physics;
        physics.bitsPerPixel = c.bitsPerPixel;
        osui::SetScreenPhysicsForTests(&physics);
        tab.Invalidate();
        const COLORREF top = PixelAt(tab.m_hWnd, x, unselected.top);
        const COLORREF low = PixelAt(tab.m_hWnd, x, unselected.bottom - 2);
        EXPECT_EQ(top, Darken(kFace, 0.9f));
        EXPECT_EQ(top != low, c.gradient);
    }
}

// ---- the header and the list ----

class HeaderList : public Controls {
protected:
    void SetUp() override {
        Controls::SetUp();
        ASSERT_TRUE(
            list.Create(WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED, RECT{20, 20, 420, 320}, &owner, 9));
        // The dividers lie at 100, 220 and 300 in a list 400 wide, which leaves a stretch of
        // header right of the last column for the ramp test.
        list.InsertColumn(0, L"Name", LVCFMT_LEFT, 100);
        list.InsertColumn(1, L"Answer", LVCFMT_CENTER, 120);
        list.InsertColumn(2, L"Result", LVCFMT_RIGHT, 80);
    }
    HWND Header() const { return list.m_Header.m_hWnd; }
    // Sends the list the notification its header would send when a drag begins. A result other
    // than 0 refuses the drag.
    LRESULT BeginTrack(UINT code, int column) {
        NMHEADERW n{NMHDR{Header(), 0, code}, column, 0, nullptr};
        return ::SendMessage(list.m_hWnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&n));
    }
    void DragDivider(int column, int by) {
        RECT r{};
        // The divider is looked up for each drag, since an earlier drag may have moved it. A
        // negative distance makes the column narrower.
        list.m_Header.GetItemRect(column, &r);
        wbtesting::Input::Drag(ScreenPoint(Header(), r.right, 5), ScreenPoint(Header(), r.right + by, 5));
        RunUntilIdle();
    }

    CListCtrlCl list;
};

TEST_F(HeaderList, InsertColumnFillsBothHeaderArrays) {
    EXPECT_EQ(list.m_Header.m_HChar, (std::vector<std::wstring>{L"Name", L"Answer", L"Result"}));
    // One character per column: '0' left, '1' centre, '2' right. These are not the LVCFMT values,
    // where right is 1 and centre is 2.
    EXPECT_EQ(list.m_Header.m_Format, L"012");
    EXPECT_EQ(list.m_Header.GetItemCount(), 3);
    EXPECT_EQ(list.m_Header.GetItemWidth(1), 120);
}

TEST_F(HeaderList, LockedColumnsRefuseBothBeginTrackForms) {
    for (UINT code : {HDN_BEGINTRACKW, HDN_BEGINTRACKA}) EXPECT_EQ(BeginTrack(code, 1), 0);
    list.m_ptrListCol.push_back({1, 1});
    // An entry holds a column and its lock state. Column 2 is listed but not locked, so being in
    // the list is not enough to refuse a drag.
    list.m_ptrListCol.push_back({2, 0});
    for (UINT code : {HDN_BEGINTRACKW, HDN_BEGINTRACKA}) {
        EXPECT_EQ(BeginTrack(code, 0), 0);
        EXPECT_EQ(BeginTrack(code, 1), 1);
        EXPECT_EQ(BeginTrack(code, 2), 0);
    }
}

TEST_F(HeaderList, DraggingALockedDividerDoesNothingAndLockingTwiceTheSame) {
    // The first drag, before locking, proves that the simulated mouse does move a divider (100 +
    // 30 = 130). Otherwise the unchanged widths below would prove nothing.
    DragDivider(0, 30);
    EXPECT_EQ(list.GetColumnWidth(0), 130);
    list.LockAllColumnWidths();
    list.LockAllColumnWidths();
    // Each call adds an entry for each of the three columns without looking for old ones, and the
    // duplicates must not change the result.
    EXPECT_EQ(list.m_ptrListCol.size(), 6u);
    DragDivider(0, 30);
    DragDivider(1, -40);
    EXPECT_EQ(list.GetColumnWidth(0), 130);
    EXPECT_EQ(list.GetColumnWidth(1), 120);
    EXPECT_EQ(list.m_Header.GetItemWidth(1), 120);
}

// A double click on a divider sizes an unlocked column to its cells and leaves a locked one as it is.
TEST_F(HeaderList, ADividerDoubleClickSizesOnlyUnlockedColumns) {
    list.InsertItem(0, L"a name much longer than its column");
    list.SetItemText(0, 1, L"an answer much longer than its column");
    list.m_ptrListCol.push_back({1, 1});
    const auto doubleClickDivider = [&](int column) {
        RECT r{};
        list.m_Header.GetItemRect(column, &r);
        wbtesting::Input::DoubleClick(ScreenPoint(Header(), r.right, 5));
        RunUntilIdle();
    };
    doubleClickDivider(1);
    EXPECT_EQ(list.GetColumnWidth(1), 120);
    EXPECT_EQ(list.m_Header.GetItemWidth(1), 120);
    doubleClickDivider(0);
    // The fitted width depends on the font, so the test asks only that the column grew past its
    // first 100.
    EXPECT_GT(list.GetColumnWidth(0), 100);
    EXPECT_EQ(list.m_Header.GetItemWidth(0), list.GetColumnWidth(0));
}

TEST_F(HeaderList, RowHeightIsAskedAgainAndTheHeaderHeightScales) {
    EXPECT_EQ(list.GetItemHeight(), 18);
    list.SetRowHeight(32);
    EXPECT_EQ(list.GetItemHeight(), 32);
    // A height of 0 means "back to the default", not a row without height.
    list.SetRowHeight(0);
    EXPECT_EQ(list.GetItemHeight(), 18);

    list.InsertItem(0, L"Ann");
    RECT row{};
    list.GetItemRect(0, &row);
    EXPECT_EQ(row.top, osui::kHeaderHeight);
    list.m_Header.m_Height = 1.5f;
    // Setting the row height makes the list lay itself out again, which is when it picks up the
    // new header factor. The first row then starts at 30.
    list.SetRowHeight(0);
    list.GetItemRect(0, &row);
    EXPECT_EQ(row.top, 30);
    RECT header{};
    list.m_Header.GetClientRect(&header);
    EXPECT_EQ(header.bottom, 30);
}

struct RampCase {
    int step;
    std::vector<std::pair<int, COLORREF>> rows;  // pixel row, colour
};

TEST_F(HeaderList, TheHeaderIsAColourRampByItsStep) {
    // Each row takes the step off every channel once more, stopping at 0. With step 8, row 5 is 40
    // darker: 171 - 40 = 131. With step 200, row 1 keeps only blue, 235 - 200 = 35, and row 2 is
    // black.
    const std::vector<RampCase> cases = {
        {8, {{0, RGB(171, 199, 235)}, {1, RGB(163, 191, 227)}, {5, RGB(131, 159, 195)}}},
        {0, {{0, RGB(171, 199, 235)}, {10, RGB(171, 199, 235)}, {19, RGB(171, 199, 235)}}},
        {200, {{0, RGB(171, 199, 235)}, {1, RGB(0, 0, 35)}, {2, RGB(0, 0, 0)}, {19, RGB(0, 0, 0)}}},
    };
    for (const RampCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step);
        list.m_Header.m_Gradient = c.step;
        list.m_Header.Invalidate();
        for (const auto& [y, colour] : c.rows) {
            EXPECT_EQ(PixelAt(Header(), 90, y), colour)
                << "row " << y;  // inside column 0, clear of its caption
            EXPECT_EQ(PixelAt(Header(), 390, y), colour) << "row " << y;  // right of the last column
        }
    }
}

// The first column of caption pixels (dark on the flat band) in `r`, or -1.
int FirstInkColumn(const osui::Pixels& picture, const RECT& r) {
    // Columns form the outer loop, so the first hit is the leftmost ink whatever its row. The
    // band's green is 199, well above the limit of 120.
    for (int x = r.left; x < r.right; ++x)
        for (int y = r.top; y < r.bottom; ++y)
            if (GetGValue(ColourOf(picture.At(x, y))) < 120) return x - r.left;
    return -1;
}

TEST_F(HeaderList, CaptionsAlignByTheirCodeAndUnknownCodesCentre) {
    // With a step of 8 the band's green would fall to 199 - 80 = 119 on row 10 and be taken for
    // ink.
    list.m_Header.m_Gradient = 0;  // a flat band: only the captions are black
    list.m_Header.m_HChar = {L"ab", L"ab", L"ab"};
    struct AlignCase {
        wchar_t code;
        int side;  // where the caption starts against the centred one (code '1'): -1 before, 0 same, 1 after
    };
    int centred = -1;
    // Code '1' has to come first, because it sets the position the others are compared with.
    for (const AlignCase& c :
         std::vector<AlignCase>{{L'1', 0}, {L'0', -1}, {L'2', 1}, {L'x', 0}, {L'9', 0}}) {
        SCOPED_TRACE(testing::Message() << "code " << static_cast<char>(c.code));
        list.m_Header.m_Format = std::wstring(3, c.code);
        list.m_Header.Invalidate();
        RunUntilIdle();
        RECT r{};
        list.m_Header.GetItemRect(1, &r);
        const int left = FirstInkColumn(osui::GrabWindowPixels(Header()), r);
        ASSERT_GE(left, 0);
        if (c.code == L'1') centred = left;
        // The two comparisons give the sign of the difference: a start of 10 against a centred 50
        // gives 0 - 1 = -1.
        EXPECT_EQ((left > centred) - (left < centred), c.side)
            << "starts at " << left << ", centred at " << centred;
    }
}

TEST_F(HeaderList, AColumnWithoutCaptionPaintsTheRampOnly) {
    // The header keeps its three items while the caption array shrinks to one, so painting columns
    // 1 and 2 must not read past its end.
    list.m_Header.m_HChar.resize(1);
    list.m_Header.Invalidate();
    // x = 170 lies in column 1, which spans 100 to 219. Row 0 has the ramp's start colour whatever
    // the step.
    EXPECT_EQ(PixelAt(Header(), 110 + 60, 0), RGB(171, 199, 235));
}

}  // namespace
