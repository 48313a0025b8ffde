// Popup menus kept inside the work area: where they open for click points near each edge of screens
// of several sizes, and a menu taller than its screen scrolled by its arrows, the wheel and the keys.
#include <functional>
#include <string>
#include <vector>

#include "osui/Menus.h"
#include "osui/Screens.h"
#include "wbtesting_ui/UiTest.h"

namespace {

using namespace wbtesting;

// One placement: a menu of the given size opened at a click point must land on the expected
// rectangle within the work area.
struct PlaceCase {
    const char* what;
    RECT work;
    POINT at;
    SIZE size;
    // TPM_ alignment flags; 0 puts the menu's top left corner at the point.
    UINT flags;
    RECT expected;
};

TEST(PopupPlace, MenusOpenInsideTheWorkAreaFlippedWhereTheyWouldNotFit) {
    // The second work area starts at x = 1920, which shows that the edges come from the rectangle
    // and not from 0: 3150 + 200 passes 3200, so the menu opens at 2950.
    const RECT small{0, 0, 1366, 728}, large{0, 0, 1920, 1040}, second{1920, 0, 3200, 984};
    const PlaceCase cases[] = {
        {"room below and right", small, {100, 100}, {200, 300}, 0, {100, 100, 300, 400}},
        {"low: above the point", small, {100, 600}, {200, 300}, 0, {100, 300, 300, 600}},
        {"right: left of the point", small, {1300, 100}, {200, 300}, 0, {1100, 100, 1300, 400}},
        {"bottom-right corner (a tray)", small, {1360, 720}, {200, 300}, 0, {1160, 420, 1360, 720}},
        {"taller than the screen: as tall as the work area", small, {600, 400}, {200, 900}, 0, {600, 0, 800, 728}},
        {"neither side fits: pushed in from below", small, {100, 400}, {200, 700}, 0, {100, 28, 300, 728}},
        {"right-aligned at the left edge: right of the point", small, {50, 100}, {200, 300}, TPM_RIGHTALIGN,
         {50, 100, 250, 400}},
        {"bottom-aligned at the top: below the point", large, {500, 40}, {200, 300}, TPM_BOTTOMALIGN,
         {500, 40, 700, 340}},
        {"centred at the right edge: pushed in", large, {1900, 200}, {200, 100}, TPM_CENTERALIGN,
         {1720, 200, 1920, 300}},
        {"a second screen to the right", second, {3150, 900}, {200, 300}, 0, {2950, 600, 3150, 900}},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        const RECT r = osui::PlacePopup(c.at, c.size, c.flags, c.work);
        // RECT has no comparison of its own; as vectors, all four edges are compared and printed
        // together.
        EXPECT_EQ(std::vector<LONG>({r.left, r.top, r.right, r.bottom}),
                  std::vector<LONG>({c.expected.left, c.expected.top, c.expected.right, c.expected.bottom}));
    }
}

// The parent menu's edge decides the horizontal place and the item's top the vertical one. 1360 +
// 150 passes 1366, so that submenu ends at the parent's left edge, 1200 - 150 = 1050. An item at
// 690 leaves too little room for 200 px, so its submenu moves up to 728 - 200 = 528.
TEST(PopupPlace, SubmenusOpenBesideTheirParentOnTheSideThatHasRoom) {
    const RECT work{0, 0, 1366, 728};
    struct Case {
        const char* what;
        RECT parent, item;
        SIZE size;
        RECT expected;
    } const cases[] = {
        {"at the right", {100, 100, 300, 500}, {102, 200, 298, 222}, {150, 200}, {300, 200, 450, 400}},
        {"at the left when the right is full", {1200, 100, 1360, 500}, {1202, 200, 1358, 222}, {150, 200},
         {1050, 200, 1200, 400}},
        {"moved up from the bottom", {100, 300, 300, 720}, {102, 690, 298, 712}, {150, 200}, {300, 528, 450, 728}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RECT r = osui::PlaceSubmenu(c.item, c.parent, c.size, work);
        EXPECT_EQ(std::vector<LONG>({r.left, r.top, r.right, r.bottom}),
                  std::vector<LONG>({c.expected.left, c.expected.top, c.expected.right, c.expected.bottom}));
    }
}

class TallMenu : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SetScreenSize(1366, 768);  // a work area 728 high
        ASSERT_TRUE(owner.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, RECT{0, 0, 1366, 768}, nullptr, 0));
        // Ids run from 1 to 45 while positions run from 0 to 44, so choosing the entry at position
        // kItems - 1 returns kItems.
        for (UINT i = 1; i <= kItems; ++i) AppendMenuW(menu, MF_STRING, i, (L"Entry " + std::to_wstring(i)).c_str());
    }
    void TearDown() override {
        DestroyMenu(menu);
        UiTest::TearDown();
    }
    // The menu window's rectangle, and whether item `position` shows inside it between the arrows.
    bool Shows(HWND window, UINT position) {
        RECT w{}, item{};
        GetWindowRect(window, &w);
        GetMenuItemRect(window, menu, position, &item);
        // The 16 px at the top and bottom belong to the scroll arrows; an entry even partly under
        // them does not count as shown.
        return item.top >= w.top + 16 && item.bottom <= w.bottom - 16;
    }
    // 45 x 22 = 990 px against a work area of 728.
    static constexpr UINT kItems = 45;  // 45 entries of 22 px: taller than the screen
    CWnd owner;
    HMENU menu = CreatePopupMenu();
};

TEST_F(TallMenu, ItsLastEntryIsReachedByTheArrowByTheWheelAndByTheKeys) {
    // Opens the menu, runs act once on its window and returns the chosen id, or 0 if the menu is
    // dismissed.
    const auto track = [&](const std::function<void(HWND)>& act) {
        bool acted = false;
        AnswerModals([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
            // The callback can be called again while the menu stays open. The flag is set before
            // act runs, so input sent by act cannot start it a second time.
            if (!acted) acted = true, act(r.window);
            // No answer leaves the menu open, so only the input sent by act can end it.
            return std::nullopt;
        });
        return TrackPopupMenu(menu, TPM_RETURNCMD, 700, 600, 0, owner.m_hWnd, nullptr);
    };
    // Opened low on the screen: moved up, as tall as the work area, the last entry below the arrow.
    EXPECT_EQ(track([&](HWND window) {
                  RECT w{};
                  GetWindowRect(window, &w);
                  EXPECT_EQ(w.top, 0);
                  EXPECT_EQ(w.bottom, 728);
                  EXPECT_TRUE(Shows(window, 0));
                  EXPECT_FALSE(Shows(window, kItems - 1));
                  // 8 px above the bottom edge is the middle of the lower arrow's 16 px.
                  const POINT down{(w.left + w.right) / 2, w.bottom - 8};
                  Input::Click(down);  // a click on the arrow scrolls and chooses nothing
                  EXPECT_FALSE(Shows(window, 0));
                  // With the click above, 21 clicks must cover the roughly 990 - (728 - 32) = 294
                  // px that are hidden. Clicks past the end must neither choose an entry nor close
                  // the menu.
                  for (int i = 0; i < 20; ++i) Input::Click(down);
                  ASSERT_TRUE(Shows(window, kItems - 1));
                  RECT last{};
                  // Read after scrolling, because an entry's rectangle moves with the scroll
                  // position.
                  GetMenuItemRect(window, menu, kItems - 1, &last);
                  Input::Click(POINT{last.left + 10, (last.top + last.bottom) / 2});
              }),
              int(kItems));
    EXPECT_EQ(track([&](HWND window) {
                  RECT w{};
                  GetWindowRect(window, &w);
                  // Ten notches of 120 each; a negative turn scrolls towards the last entry.
                  Input::Wheel(POINT{w.left + 20, 300}, -120 * 10);
                  ASSERT_TRUE(Shows(window, kItems - 1));
                  Input::Wheel(POINT{w.left + 20, 300}, 120 * 10);
                  EXPECT_TRUE(Shows(window, 0));
                  // Escape closes the menu without a choice, hence the expected 0.
                  Input::Key(VK_ESCAPE);
              }),
              0);
    // Up from nothing hot wraps to the last entry, which scrolls into sight; Enter chooses it.
    EXPECT_EQ(track([&](HWND window) {
                  Input::Key(VK_UP);
                  EXPECT_TRUE(Shows(window, kItems - 1));
                  Input::Key(VK_RETURN);
              }),
              int(kItems));
}

}  // namespace
