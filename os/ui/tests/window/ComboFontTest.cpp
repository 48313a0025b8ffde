// Combo boxes as the font panel uses them (prefix search, a dropped list beyond the parent, typed
// choices), the mouse-activation answers, and the face enumeration.
#include <algorithm>

#include "osui/Controls.h"
#include "osui/Fonts.h"
#include "osui/Input.h"
#include "wbtesting_ui/UiTest.h"

namespace {

using namespace wbtesting;

// The combo is a child of a 300 by 40 popup at screen (100, 100), so its 100 by 20 field lies at
// (110, 110) to (210, 130). The fixed points clicked in the tests depend on these places.
class ComboTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(panel.CreateEx(0, nullptr, L"panel", WS_POPUP | WS_VISIBLE, RECT{100, 100, 400, 140},
                                   nullptr, 0));
        ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST, RECT{10, 10, 110, 30}, &panel, 4000));
        // CBS_SORT is not set, so the items keep this order and the tests can expect fixed
        // indexes: Arial 0, arimo 1, Tahoma(TT) 2, Times 3, DejaVu Sans(TT) 4.
        for (const wchar_t* text : {L"Arial", L"arimo", L"Tahoma(TT)", L"Times", L"DejaVu Sans(TT)"})
            combo.AddString(text);
        // The panel is watched and not the combo, because a control sends its WM_COMMAND
        // notifications to its parent.
        log.Watch(panel.m_hWnd);
        RunUntilIdle();
    }
    // Counts the selection notices logged so far. The code is in the high word of wParam; the
    // control's id in the low word is not compared, so another combo on the same panel would be
    // counted too.
    int SelChanges() const {
        return static_cast<int>(std::count_if(log.All().begin(), log.All().end(), [](const Message& m) {
            return m.msg == WM_COMMAND && HIWORD(m.wParam) == CBN_SELCHANGE;
        }));
    }
    CWnd panel;
    CComboBox combo;
    MessageLog log;
};

TEST_F(ComboTest, PrefixSearchIgnoresCaseStartsAfterTheGivenItemAndWrapsRound) {
    struct Case {
        // The search begins at the item behind this one, and -1 begins at item 0. After 3, "t"
        // passes item 4, wraps to 0 and 1 and finds Tahoma(TT) at 2. An empty prefix matches the
        // first item looked at.
        int after;
        const wchar_t* prefix;
        int found;
    } cases[] = {{-1, L"ta", 2}, {-1, L"AR", 0},     {0, L"ar", 1},      {1, L"ar", 0}, {2, L"t", 3},
                 {3, L"t", 2},   {-1, L"dejavu", 4}, {-1, L"x", CB_ERR}, {-1, L"", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(combo.FindString(c.after, c.prefix), c.found)
            << c.after << " " << std::wstring(c.prefix).size();
    EXPECT_EQ(combo.FindStringExact(-1, L"tahoma(tt)"), 2);
    // "Tahoma" is only the beginning of item 2, which is enough for FindString but not for the
    // exact search, although that ignores case as well.
    EXPECT_EQ(combo.FindStringExact(-1, L"Tahoma"), CB_ERR);
}

TEST_F(ComboTest, SelectStringSelectsTheFoundItemAndLeavesTheSelectionWhenNothingMatches) {
    EXPECT_EQ(combo.SelectString(-1, L"Tah"), 2);
    EXPECT_EQ(combo.GetCurSel(), 2);
    EXPECT_EQ(combo.GetWindowText(), L"Tahoma(TT)");
    EXPECT_EQ(combo.SelectString(-1, L"Zzz"), CB_ERR);
    EXPECT_EQ(combo.GetCurSel(), 2);
}

TEST_F(ComboTest, TheDroppedListIsAPopupBeyondTheParentAndAClickOnItChooses) {
    Input::Click(Input::ClientPoint(combo.m_hWnd, 10, 8));
    RunUntilIdle();
    ASSERT_TRUE(combo.GetDroppedState());
    RECT field{}, parent{};
    combo.GetWindowRect(&field);
    panel.GetWindowRect(&parent);
    // Aims at the middle of the fourth row, index 3, with rows 16 pixels high: 22 + 1 + 48 + 8 is
    // 79 below the field's top, so y is 189 while the panel ends at 140.
    const POINT onFourth{field.left + 10, field.top + 22 + 1 + 3 * 16 + 8};
    EXPECT_GT(onFourth.y, parent.bottom) << "the list reaches below the parent";
    HWND list = WindowFromPoint(onFourth);
    ASSERT_NE(list, nullptr);
    EXPECT_NE(list, panel.m_hWnd);
    EXPECT_TRUE(GetWindowLongPtr(list, GWL_STYLE) & WS_POPUP) << "a popup of its own";
    // Measured again while the list is open: the field must still be the 20 pixels it was created
    // with, the list's height not added to it.
    RECT field2{};
    combo.GetWindowRect(&field2);
    EXPECT_EQ(field2.bottom - field2.top, 20) << "the combo itself keeps its size";

    Input::Click(onFourth);
    RunUntilIdle();
    EXPECT_FALSE(combo.GetDroppedState());
    EXPECT_EQ(combo.GetCurSel(), 3);
    EXPECT_EQ(SelChanges(), 1);
    // The handle was taken while the list was open, so this shows that closing destroys the popup
    // and does not merely hide it.
    EXPECT_FALSE(IsWindow(list)) << "the popup goes with the closed list";
}

TEST_F(ComboTest, AClickOutsideClosesTheListWithoutChoosing) {
    combo.SetCurSel(1);
    combo.ShowDropDown(TRUE);
    // This point is on the panel, to the right of the field that ends at x 210, so the press
    // reaches neither the combo nor its list.
    Input::Click(POINT{390, 130});
    RunUntilIdle();
    EXPECT_FALSE(combo.GetDroppedState());
    EXPECT_EQ(combo.GetCurSel(), 1);
    // SetCurSel sends no CBN_SELCHANGE, so item 1 chosen above adds nothing to the count.
    EXPECT_EQ(SelChanges(), 0);
}

TEST_F(ComboTest, ALetterTypedIntoADropDownListChoosesTheNextItemBeginningWithIt) {
    SetFocus(combo.m_hWnd);
    // Nothing is selected yet, so the first "t" finds item 2; the next one searches on from there
    // and finds 3. "q" matches nothing, keeps 3 and sends no notice, which leaves two changes.
    Input::Type(L"t");
    EXPECT_EQ(combo.GetCurSel(), 2);
    Input::Type(L"T");
    EXPECT_EQ(combo.GetCurSel(), 3);
    Input::Type(L"q");
    EXPECT_EQ(combo.GetCurSel(), 3);
    EXPECT_EQ(SelChanges(), 2);
}

TEST_F(ComboTest, AnEditableComboTakesTypedTextAndBackspace) {
    CComboBox sizes;
    ASSERT_TRUE(sizes.Create(WS_VISIBLE | CBS_DROPDOWN, RECT{150, 10, 200, 30}, &panel, 4001));
    sizes.AddString(L"14");
    sizes.SetCurSel(0);
    SetFocus(sizes.m_hWnd);
    Input::Type(L"5");
    EXPECT_EQ(sizes.GetWindowText(), L"5") << "the text is selected when the combo takes the focus";
    // The text goes from "5" to "50", then back to "5" and to empty; the third backspace meets an
    // empty field and must do no harm before "30" is typed.
    Input::Type(L"0\b\b\b30");
    EXPECT_EQ(sizes.GetWindowText(), L"30");
    EXPECT_EQ(sizes.GetCurSel(), 0) << "typing chooses nothing";
}

// A window whose mouse-activation answer is set by the test.
class Answering : public CWnd {
public:
    LRESULT answer = MA_ACTIVATE;
    int presses = 0;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override {
        // Answered here without the base class, so the test's value alone decides; the press is
        // counted below and still passed on.
        if (msg == WM_MOUSEACTIVATE) return answer;
        if (msg == WM_LBUTTONDOWN) ++presses;
        return CWnd::WindowProc(msg, wp, lp);
    }
};

class MouseActivateTest : public UiTest {};

TEST_F(MouseActivateTest, TheAnswerDecidesActivationAndWhetherThePressArrives) {
    struct Case {
        LRESULT answer;
        bool activated;
        int presses;
    } cases[] = {{MA_ACTIVATE, true, 1},
                 {MA_NOACTIVATE, false, 1},
                 {MA_ACTIVATEANDEAT, true, 0},
                 {MA_NOACTIVATEANDEAT, false, 0}};
    CWnd other;
    ASSERT_TRUE(
        other.CreateEx(0, nullptr, L"other", WS_POPUP | WS_VISIBLE, RECT{500, 500, 600, 600}, nullptr, 0));
    for (const Case& c : cases) {
        Answering panel;
        ASSERT_TRUE(panel.CreateEx(0, nullptr, L"panel", WS_POPUP | WS_VISIBLE, RECT{100, 100, 200, 200},
                                   nullptr, 0));
        // Comes after the panel's creation, since showing a popup can activate it. With the other
        // window active, only the click can make the panel active.
        SetActiveWindow(other.m_hWnd);
        panel.answer = c.answer;
        Input::Click(POINT{150, 150});
        RunUntilIdle();
        EXPECT_EQ(GetActiveWindow() == panel.m_hWnd, c.activated) << c.answer;
        EXPECT_EQ(panel.presses, c.presses) << c.answer;
        panel.DestroyWindow();
    }
    other.DestroyWindow();
}

// The child is a plain CWnd without an answer of its own; default handling passes WM_MOUSEACTIVATE
// to the parent, whose MA_NOACTIVATE must hold for a click on the child.
TEST_F(MouseActivateTest, AChildAsksItsParentFirst) {
    Answering panel;
    ASSERT_TRUE(
        panel.CreateEx(0, nullptr, L"panel", WS_POPUP | WS_VISIBLE, RECT{100, 100, 200, 200}, nullptr, 0));
    panel.answer = MA_NOACTIVATE;
    CWnd child;
    ASSERT_TRUE(child.Create(L"CWnd", L"", WS_VISIBLE, RECT{10, 10, 50, 50}, &panel, 7));
    CWnd other;
    ASSERT_TRUE(
        other.CreateEx(0, nullptr, L"other", WS_POPUP | WS_VISIBLE, RECT{500, 500, 600, 600}, nullptr, 0));
    SetActiveWindow(other.m_hWnd);
    Input::Click(Input::ClientPoint(child.m_hWnd, 5, 5));
    RunUntilIdle();
    EXPECT_EQ(GetActiveWindow(), other.m_hWnd);
    other.DestroyWindow();
    panel.DestroyWindow();
}

class OwnedWindowTest : public UiTest {};

TEST_F(OwnedWindowTest, AnOwnedWindowStaysAboveItsOwnerAlsoWhenTheOwnerGoesTopmost) {
    // All three get the same rectangle, so the window found at (150, 150) is the topmost of them
    // in the stacking order.
    CWnd owner, owned, other;
    ASSERT_TRUE(
        owner.CreateEx(0, nullptr, L"owner", WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 200}, nullptr, 0));
    ASSERT_TRUE(
        owned.CreateEx(0, nullptr, L"owned", WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 200}, &owner, 0));
    ASSERT_TRUE(
        other.CreateEx(0, nullptr, L"other", WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 200}, nullptr, 0));
    RunUntilIdle();
    EXPECT_EQ(WindowFromPoint(POINT{150, 150}), other.m_hWnd);
    // Only the owner is moved, yet the owned window must come up with it each time. HWND_TOPMOST
    // is repeated to cover an owner that is topmost already.
    for (HWND after : {HWND_TOP, HWND_TOPMOST, HWND_TOPMOST}) {
        SetWindowPos(owner.m_hWnd, after, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
        EXPECT_EQ(WindowFromPoint(POINT{150, 150}), owned.m_hWnd);
    }
    EXPECT_TRUE(owned.GetExStyle() & WS_EX_TOPMOST) << "with its topmost owner";
    SetWindowPos(other.m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    EXPECT_EQ(WindowFromPoint(POINT{150, 150}), owned.m_hWnd)
        << "a plain window stays below the topmost ones";
    other.DestroyWindow();
    // The owned window goes before its owner, because destroying an owner destroys the windows it
    // owns.
    owned.DestroyWindow();
    owner.DestroyWindow();
}

class FontFacesTest : public UiTest {
protected:
    // Runs even when a failed ASSERT ends the test early, so a test's catalogue does not stay in
    // force for later tests.
    void TearDown() override {
        osui::SetFontCatalogueForTests(nullptr);
        UiTest::TearDown();
    }
};

TEST_F(FontFacesTest, InstalledOutlineFacesComeWithTheirScripts) {
    const auto faces = osui::EnumerateFontFaces();
    // A face is listed once for each script, so both are compared; the result is faces.end() when
    // the pair is absent.
    auto report = [&](const wchar_t* face, const wchar_t* script) {
        return std::find_if(faces.begin(), faces.end(), [&](const osui::FontFaceReport& r) {
            return r.face == face && r.script == script;
        });
    };
    const auto latin = report(L"DejaVu Sans", L"Western");
    ASSERT_NE(latin, faces.end()) << "the pinned test font";
    EXPECT_EQ(latin->fontType, osui::kTrueTypeFontType);
    EXPECT_NE(report(L"DejaVu Sans", L"Cyrillic"), faces.end());
    EXPECT_NE(report(L"Noto Sans CJK SC", L"CHINESE_GB2312"), faces.end());
    const auto styles = osui::EnumerateFontStyles(L"DejaVu Sans");
    // all_of is true for an empty list, so the check below would prove nothing without this one.
    ASSERT_FALSE(styles.empty());
    EXPECT_TRUE(
        std::all_of(styles.begin(), styles.end(), [](const osui::FontStyleReport& s) { return s.scalable; }));
    EXPECT_TRUE(
        std::any_of(styles.begin(), styles.end(), [](const osui::FontStyleReport& s) { return s.bold; }));
    EXPECT_TRUE(osui::EnumerateFontStyles(L"No Such Face").empty());
}

TEST_F(FontFacesTest, ATestCatalogueAnswersBothEnumerationsUntilItIsTakenAway) {
    osui::FontCatalogue catalogue;
    catalogue.faces = {{L"Fixed", L"Western", osui::kRasterFontType}};
    catalogue.styles = {{L"Fixed", {{false, false, false, {10, 12}}}}};
    osui::SetFontCatalogueForTests(&catalogue);
    ASSERT_EQ(osui::EnumerateFontFaces().size(), 1u);
    EXPECT_EQ(osui::EnumerateFontStyles(L"Fixed").at(0).points, (std::vector<int>{10, 12}));
    osui::SetFontCatalogueForTests(nullptr);
    // More than the one face of the catalogue means that the installed fonts answer again.
    EXPECT_GT(osui::EnumerateFontFaces().size(), 1u);
}

}  // namespace
