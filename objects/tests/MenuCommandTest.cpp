/*
 * Sends menu hits to page objects and checks two effects: the state left in the object's bar items
 * and the messages that reach the host window. Each test creates its TestHostWindow before the
 * first command, then reads back what arrived and looks up bar items by id. The group and lock
 * buttons toggle, while copy is pressed only until the next command.
 */
#include "TestSupport.h"
#include "interfaces/HostMessages.h"
#include "wbtesting_ui/UiTest.h"

using pmtest::TestObject;

namespace {

class MenuCommandTest : public wbtesting::UiTest {};

// Gives null when the id is not in the chosen bar. The tests use the result directly, so ask only
// for an id that this bar holds.
const MenuBarItem* Item(const CGraphicObject& o, bool barA, int32_t id) {
    for (const MenuBarItem& item : o.BarItems(barA))
        if (item.id == id) return &item;
    return nullptr;
}

TEST_F(MenuCommandTest, GroupButtonTogglesAndReportsItsState) {
    wbtesting::TestHostWindow host;
    TestObject o({0, 0, 100, 100});
    o.SetID(42);
    o.OnMenuCommand(HIT_BAR_B_GROUP, 0, 0);
    o.OnMenuCommand(HIT_BAR_B_GROUP, 0, 0);
    auto got = host.Received(WM_OBJECT_MENU_COMMAND);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_TRUE(got[0].sent);
    EXPECT_EQ(got[0].wParam, WPARAM(HIT_BAR_B_GROUP));
    // The lParam runs opposite to the item state: 0 goes out when the press sets the button, 1
    // when it clears it.
    EXPECT_EQ(got[0].lParam, 0);  // now pressed
    EXPECT_EQ(got[1].lParam, 1);  // released again
    EXPECT_EQ(Item(o, false, HIT_BAR_B_GROUP)->state, 0);
}

TEST_F(MenuCommandTest, PlainButtonCarriesTheObjectIdAndIsResetNextTime) {
    wbtesting::TestHostWindow host;
    TestObject o({0, 0, 100, 100});
    o.SetID(7);
    o.OnMenuCommand(HIT_BAR_B_COPY, 0, 0);
    EXPECT_EQ(Item(o, false, HIT_BAR_B_COPY)->state, kMenuItemPressed);
    o.OnMenuCommand(HIT_BAR_B_LOCK, 0, 0);
    EXPECT_EQ(Item(o, false, HIT_BAR_B_COPY)->state, 0);  // plain buttons do not stay pressed
    EXPECT_EQ(Item(o, false, HIT_BAR_B_LOCK)->state, kMenuItemPressed);
    o.OnMenuCommand(HIT_BAR_B_DELETE, 0, 0);
    EXPECT_EQ(Item(o, false, HIT_BAR_B_LOCK)->state, kMenuItemPressed);  // toggles stay
    auto got = host.Received(WM_OBJECT_MENU_COMMAND);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].wParam, WPARAM(HIT_BAR_B_COPY));
    EXPECT_EQ(got[0].lParam, 7);
    // The lock toggle carries the object id like the plain copy button, unlike the group button,
    // whose lParam tells its state.
    EXPECT_EQ(got[1].lParam, 7);
}

TEST_F(MenuCommandTest, TextObjectsUseBarA) {
    wbtesting::TestHostWindow host;
    TestObject text({0, 0, 100, 100}, L"text", L"text");
    text.OnMenuCommand(HIT_BAR_A_LOCK, 0, 0);
    EXPECT_EQ(Item(text, true, HIT_BAR_A_LOCK)->state, kMenuItemPressed);
    // A plain command between the two lock commands shows that resetting plain buttons leaves a
    // toggle alone.
    text.OnMenuCommand(HIT_BAR_A_DELETE, 0, 0);
    EXPECT_EQ(Item(text, true, HIT_BAR_A_LOCK)->state, kMenuItemPressed);
    text.OnMenuCommand(HIT_BAR_A_LOCK, 0, 0);
    EXPECT_EQ(Item(text, true, HIT_BAR_A_LOCK)->state, 0);
    EXPECT_EQ(host.Received(WM_OBJECT_MENU_COMMAND).size(), 3u);
}

}  // namespace
