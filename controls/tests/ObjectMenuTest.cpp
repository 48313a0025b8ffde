// The object menu as the board engine and a person use it: show requests on the event bus for every
// kind, its place on one or two screens, the toggles, the command rules of each button at a test host
// window, keys, hiding, and the language change.
#include <algorithm>
#include <memory>
#include <vector>

#include "WidgetryTest.h"
#include "groundwork/Kernel.h"
#include "interfaces/HostMessages.h"
#include "osui/Input.h"
#include "osui/Screens.h"
#include "widgetry/ObjectMenu.h"

using widgetry_test::WidgetryTest;
using namespace wbtesting;

namespace {

// The id that Record puts into each record. A command whose lParam is 77 therefore carried the
// object's id, while another value can only be the address of a record.
constexpr int kId = 77;

// The four fields between the kind and the id start at zero, so a plain record is unlocked,
// ungrouped, at topState 0 and not wide. Tests change just the fields they are about after this
// call.
tagOBJECTMENUINFO Record(int kind, int x = 500, int y = 100) {
    return tagOBJECTMENUINFO{x, y, kind, 0, 0, 0, 0, kId};
}

// Pairs the object under test with a window that records what the menus send to the main window.
// Tests talk to the menus by events and pointer or key input, then read the result from the host's
// message list and from the menus' own fields.
class ObjectMenus : public WidgetryTest {
protected:
    void SetUp() override {
        WidgetryTest::SetUp();
        Util::Kernel::InitPlatform();
        host = std::make_unique<TestHostWindow>();
        menus = std::make_unique<CObjectMenuInterface>();
    }
    void TearDown() override {
        // Teardown runs against the order of setup: the menus go while the host window and the
        // platform still exist.
        menus.reset();
        host.reset();
        Util::Kernel::ExitPlatform();
        // The screen test replaces the monitor list, which would otherwise carry over into the
        // next test.
        osui::SetMonitorsForTests({});
        WidgetryTest::TearDown();
    }
    // As the board engine asks: a record on EVENT_OBJECT_MENU with lParam 1.
    CObjectMenu& Show(tagOBJECTMENUINFO record) {
        // The bus gets the address of this function's own copy of the record. The message loop has
        // to run dry before the return, because work queued by the event may still read the record
        // and the copy dies with this call.
        Util::Event::RaiseEvent(EVENT_OBJECT_MENU, reinterpret_cast<uintptr_t>(&record), 1);
        RunUntilIdle();
        return menus->Menu(record.kind);
    }
    RECT Placed(const CObjectMenu& menu) const {
        RECT r{};
        ::GetWindowRect(menu.m_hWnd, &r);
        return r;
    }
    // The ids in list order, so comparing them with an expected vector checks the order of the
    // column as well as its content.
    std::vector<int> Ids(const CObjectMenu& menu) const {
        std::vector<int> ids;
        for (CPngButton* b : menu.m_lstButtons) ids.push_back(b->GetDlgCtrlID());
        return ids;
    }
    // Gives nullptr when the kind has no such button. Tests that use the result directly must ask
    // for an id that is in that kind's column.
    CPngButton* Button(CObjectMenu& menu, int id) {
        for (CPngButton* b : menu.m_lstButtons)
            if (b->GetDlgCtrlID() == id) return b;
        return nullptr;
    }
    // A person's click in the middle of the button, a second after the last (not a double click).
    void Press(CObjectMenu& menu, int id) {
        Advance(1000);
        CPngButton* b = Button(menu, id);
        // A failed ASSERT leaves only this helper, not the test that called it, so the test goes
        // on without the click.
        ASSERT_NE(b, nullptr) << id;
        RECT r{};
        ::GetWindowRect(b->m_hWnd, &r);
        // The click takes screen coordinates, and so the button's window rectangle is used rather
        // than its position within the menu.
        Input::Click(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        RunUntilIdle();
    }
    // Gives what the current host has received since it was made. The list only grows, so a test
    // that wants to count from zero replaces the host.
    std::vector<Message> Commands() const { return host->Received(WM_OBJECT_MENU_COMMAND); }
    bool Shown(const CObjectMenu& menu) const { return ::IsWindowVisible(menu.m_hWnd); }

    std::unique_ptr<TestHostWindow> host;
    std::unique_ptr<CObjectMenuInterface> menus;
};

}  // namespace

TEST_F(ObjectMenus, EveryKindHasItsPictureAndItsColumnOfButtons) {
    struct Case {
        int kind, width, height;
        std::vector<int> ids;
    };
    // With n buttons the height is 38 * n + 8: eight give 312, nine give 350, three give 122. Kind
    // 6 is the exception, with 79 for its two buttons.
    const std::vector<Case> cases = {
        {0, 38, 312, {51002, 51003, 51004, 51005, 51006, 51007, 51008, 51009}},
        {1, 38, 350, {51011, 51012, 51013, 51002, 51003, 51004, 51005, 51006, 51009}},
        {2, 38, 350, {51002, 51003, 51004, 51005, 51006, 51007, 51008, 51010, 51009}},
        {3, 38, 198, {51002, 51003, 51004, 51005, 51006}},
        {4, 38, 236, {51002, 51003, 51004, 51005, 51006, 51009}},
        {5, 38, 198, {51002, 51003, 51004, 51005, 51006}},
        {6, 38, 79, {51005, 51006}},  // two fifths of its picture
        {7, 38, 122, {51014, 51015, 51005}},
    };
    for (const Case& c : cases) {
        CObjectMenu& menu = Show(Record(c.kind));
        ASSERT_TRUE(Shown(menu)) << c.kind;
        const RECT r = Placed(menu);
        EXPECT_EQ(r.right - r.left, c.width) << c.kind;
        EXPECT_EQ(r.bottom - r.top, c.height) << c.kind;
        EXPECT_EQ(Ids(menu), c.ids) << c.kind;
        // The first button stands 4 below the top and each next one 38 further down, so the third
        // is at 4 + 2 * 38 = 80.
        int y = 4;
        for (CPngButton* b : menu.m_lstButtons) {
            EXPECT_EQ(b->m_nPosX, 2);
            EXPECT_EQ(b->m_nPosY, y) << c.kind;
            y += 38;
        }
        EXPECT_EQ(menus->CurrentKind(), c.kind);
    }
    EXPECT_EQ(Button(menus->Menu(0), 51002)->GetTooltip(), L"Copy");
    EXPECT_EQ(Button(menus->Menu(7), 51014)->GetTooltip(), L"");
}

TEST_F(ObjectMenus, TheMenuStaysOnTheScreens) {
    struct Case {
        const char* name;
        int monitors, x, y, wideField, left, top;
    };
    // Kind 0 is 38 x 312; the screens are 1280 x 800.
    for (const Case& c : {Case{"inside", 1, 500, 100, 0, 500, 100}, Case{"past the right", 1, 1270, 100, 0, 1242, 100},
                          Case{"above", 1, 500, -50, 0, 500, 0}, Case{"below", 1, 500, 700, 0, 500, 488},
                          Case{"corner", 1, 1300, 900, 0, 1242, 488},
                          Case{"second screen, wide", 2, 2000, 100, 1, 2000, 100},
                          Case{"second screen, second byte", 2, 2000, 100, 0x100, 2000, 100},
                          Case{"past both", 2, 2600, 100, 1, 2522, 100},
                          Case{"second screen, not wide", 2, 2000, 100, 0, 1242, 100},
                          Case{"undefined bytes only", 2, 2000, 100, 0x7F0000, 1242, 100},
                          Case{"one screen, wide", 1, 2000, 100, 1, 1242, 100}}) {
        // The second rectangle of each monitor is 40 shorter than the first. The expected 488
        // comes from the full height of 800; a limit of 760 would give 448.
        std::vector<osui::MonitorInfo> screens = {{{0, 0, 1280, 800}, {0, 0, 1280, 760}, true}};
        if (c.monitors == 2) screens.push_back({{1280, 0, 2560, 800}, {1280, 0, 2560, 760}, false});
        osui::SetMonitorsForTests(screens);
        tagOBJECTMENUINFO record = Record(0, c.x, c.y);
        // The second screen counts only when one of the two low bytes is set: 1 and 0x100 both let
        // x = 2000 stand, while 0x7F0000 is treated like 0. With a single monitor the field makes
        // no difference.
        record.wideScreen = c.wideField;
        const RECT r = Placed(Show(record));
        EXPECT_EQ(r.left, c.left) << c.name;
        EXPECT_EQ(r.top, c.top) << c.name;
    }
}

TEST_F(ObjectMenus, TheTogglesShowTheRecordsState) {
    struct Case {
        int kind, locked, grouped, topState;
        const wchar_t *lock, *top, *group;
    };
    // For the top button 0 shows "Bring to front", and both 1 and -1 show "Send to back". A
    // nullptr marks a button that the test does not look up, either because the kind lacks it, as
    // kind 6 lacks 51004, or because only kind 2 has 51010.
    for (const Case& c : {Case{0, 0, 0, 0, L"Lock", L"Bring to front", nullptr},
                          Case{0, 1, 0, 1, L"Unlock", L"Send to back", nullptr},
                          Case{1, 0, 0, -1, L"Lock", L"Send to back", nullptr},
                          Case{2, 0, 1, 0, L"Lock", L"Bring to front", L"Ungroup"},
                          Case{2, 0, 0, 0, L"Lock", L"Bring to front", L"Group"},
                          Case{6, 1, 0, 1, L"Unlock", nullptr, nullptr}}) {
        tagOBJECTMENUINFO record = Record(c.kind);
        record.locked = c.locked, record.grouped = c.grouped, record.topState = c.topState;
        CObjectMenu& menu = Show(record);
        EXPECT_EQ(Button(menu, 51006)->GetTooltip(), c.lock) << c.kind;
        if (c.top) {
            EXPECT_EQ(Button(menu, 51004)->GetTooltip(), c.top) << c.kind;
        }
        if (c.group) {
            EXPECT_EQ(Button(menu, 51010)->GetTooltip(), c.group) << c.kind;
        }
    }
}

TEST_F(ObjectMenus, EachButtonSendsItsCommandAndHidesOrStays) {
    struct Case {
        int kind, command;
        bool withRecord, hides;
    };
    // withRecord tells which form lParam takes: the address of the menu's own m_info, or just the
    // object id. The link button 51008 works here for an ungrouped kind 0; kind 2 has a stricter
    // rule, tested further down.
    for (const Case& c : {Case{0, 51002, false, false}, Case{0, 51003, false, true}, Case{0, 51004, true, false},
                          Case{0, 51005, false, true}, Case{0, 51006, false, false}, Case{0, 51007, false, true},
                          Case{0, 51008, false, true}, Case{0, 51009, true, true}, Case{2, 51010, true, true},
                          Case{1, 51011, false, false}, Case{1, 51012, false, false}, Case{1, 51013, false, false},
                          Case{7, 51014, false, false}, Case{7, 51015, false, false}, Case{7, 51005, false, true}}) {
        // Each case starts with the menus hidden and a new host, so exactly one command can be
        // expected and a menu left up by the case before cannot count as shown.
        menus->ShowHideMenu({}, 0);
        host = std::make_unique<TestHostWindow>();
        CObjectMenu& menu = Show(Record(c.kind));
        Press(menu, c.command);
        const auto sent = Commands();
        ASSERT_EQ(sent.size(), 1u) << c.kind << " " << c.command;
        // The command must be sent, not posted. A sent message is handled while the menu is still
        // inside the click, so a receiver that gets the address of m_info reads the state of that
        // moment.
        EXPECT_TRUE(sent[0].sent);
        EXPECT_EQ(sent[0].wParam, WPARAM(c.command));
        const LPARAM expected = c.withRecord ? reinterpret_cast<LPARAM>(&menu.m_info) : LPARAM(kId);
        EXPECT_EQ(sent[0].lParam, expected) << c.command;
        EXPECT_EQ(Shown(menu), !c.hides) << c.kind << " " << c.command;
    }
}

TEST_F(ObjectMenus, ALockedObjectTakesOnlyLock) {
    tagOBJECTMENUINFO record = Record(0);
    record.locked = 1;
    CObjectMenu& menu = Show(record);
    // Neither press has an effect on a locked object. 51005 would normally also hide the menu, so
    // the menu still being up shows that the whole action was refused, not just its message.
    Press(menu, 51002);
    Press(menu, 51005);
    EXPECT_TRUE(Commands().empty());
    EXPECT_TRUE(Shown(menu));
    Press(menu, 51006);
    ASSERT_EQ(Commands().size(), 1u);
    EXPECT_EQ(Commands()[0].wParam, WPARAM(51006));
    EXPECT_EQ(Commands()[0].lParam, LPARAM(kId));
    EXPECT_EQ(Button(menu, 51006)->GetTooltip(), L"Lock");
    // The menu clears the flag in its own copy of the record when the lock button is pressed. No
    // new show request is needed before the other buttons work again.
    EXPECT_EQ(menu.m_info.locked, 0);
    Press(menu, 51002);  // unlocked now
    ASSERT_EQ(Commands().size(), 2u);
    EXPECT_EQ(Commands()[1].wParam, WPARAM(51002));
}

TEST_F(ObjectMenus, TopAlternatesBetweenBottomAndTop) {
    CObjectMenu& menu = Show(Record(0));
    Press(menu, 51004);
    EXPECT_EQ(Button(menu, 51004)->GetTooltip(), L"Send to back");
    EXPECT_EQ(menu.m_info.topState, 1);
    Press(menu, 51004);
    EXPECT_EQ(Button(menu, 51004)->GetTooltip(), L"Bring to front");
    EXPECT_EQ(menu.m_info.topState, 0);
    const auto sent = Commands();
    ASSERT_EQ(sent.size(), 2u);
    // Both messages carry the same address, since the menu passes its live record and not a
    // snapshot. Read at this point, topState is 0 for both, although it was 1 between the presses.
    for (const Message& m : sent) {
        EXPECT_EQ(m.wParam, WPARAM(51004));
        EXPECT_EQ(m.lParam, reinterpret_cast<LPARAM>(&menu.m_info));
    }

    // A new host drops the two commands above, so the empty list below speaks for the second menu
    // alone.
    host = std::make_unique<TestHostWindow>();
    tagOBJECTMENUINFO inert = Record(3);
    // With topState -1 the button of this kind is drawn but a press on it sends nothing.
    inert.topState = -1;
    CObjectMenu& other = Show(inert);
    Press(other, 51004);
    EXPECT_TRUE(Commands().empty());
}

TEST_F(ObjectMenus, LinkOfAnUngroupedKindTwoSendsNothing) {
    CObjectMenu& menu = Show(Record(2));
    Press(menu, 51008);
    EXPECT_TRUE(Commands().empty());
    EXPECT_TRUE(Shown(menu));
    tagOBJECTMENUINFO grouped = Record(2);
    grouped.grouped = 1;
    // The menu object of a kind is reused between requests, so the reference taken at the start
    // stays good and now shows the grouped record.
    Show(grouped);
    Press(menu, 51008);
    ASSERT_EQ(Commands().size(), 1u);
    EXPECT_FALSE(Shown(menu));
    // Group shows the other face but leaves the record's grouped field alone.
    Show(grouped);
    Press(menu, 51010);
    EXPECT_EQ(Button(menu, 51010)->GetTooltip(), L"Group");
    EXPECT_EQ(menu.m_info.grouped, 1);
}

TEST_F(ObjectMenus, HidingAllAndWhatIsReportedAsShown) {
    RECT r{};
    // Before any request the query answers 0 and the id is -1, the same answers as after
    // everything has been hidden.
    EXPECT_EQ(menus->ObjectMenuIsShow(r), 0);
    EXPECT_EQ(menus->GetCurGraphicID(), -1);
    Show(Record(4, 300, 50));
    EXPECT_EQ(menus->GetCurGraphicID(), kId);
    ASSERT_EQ(menus->ObjectMenuIsShow(r), 1);
    EXPECT_EQ(r.left, 300);
    EXPECT_EQ(r.top, 50);

    // lParam 0 asks for hiding, and no record goes with it.
    Util::Event::RaiseEvent(EVENT_OBJECT_MENU, 0, 0);
    RunUntilIdle();
    EXPECT_FALSE(Shown(menus->Menu(4)));
    EXPECT_EQ(menus->GetCurGraphicID(), -1);
    EXPECT_EQ(menus->ObjectMenuIsShow(r), 0);

    Show(Record(7));  // kind 7 answers its object id but is not reported as shown
    EXPECT_EQ(menus->GetCurGraphicID(), kId);
    EXPECT_EQ(menus->ObjectMenuIsShow(r), 0);

    tagOBJECTMENUINFO outside = Record(9);
    // Raised directly and not through Show, which would go on to fetch a menu for kind 9.
    Util::Event::RaiseEvent(EVENT_OBJECT_MENU, reinterpret_cast<uintptr_t>(&outside), 1);
    RunUntilIdle();
    EXPECT_EQ(menus->CurrentKind(), 9);  // a kind outside 0..7 changes only the current kind
    EXPECT_EQ(menus->GetCurGraphicID(), -1);
    // The unknown kind does not hide what was up: the menu of kind 7 stays visible even though the
    // current id now reads -1.
    EXPECT_TRUE(Shown(menus->Menu(7)));
}

TEST_F(ObjectMenus, KeysGoToTheMainWindowAndEscapeOnlyCloses) {
    CObjectMenu& menu = Show(Record(0));
    ::SetFocus(menu.m_hWnd);
    // The order matters: Escape comes last because it hides the menu. The other two keys arrive at
    // the host with the key code in wParam and 0 in lParam, and not as button commands.
    Input::Key('C');
    Input::Key(VK_DELETE);
    Input::Key(VK_ESCAPE);
    const auto keys = host->Received(WM_OBJECT_MENU_KEY);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].wParam, WPARAM('C'));
    EXPECT_EQ(keys[1].wParam, WPARAM(VK_DELETE));
    EXPECT_EQ(keys[0].lParam, 0);
    EXPECT_TRUE(Commands().empty());
    EXPECT_FALSE(Shown(menu));
}

// Escape as a person meets the menu: it comes up under the pointer with nothing given the keys by hand,
// and a press on a button that keeps it (Copy, Lock) leaves the keys with the menu, not with the button.
TEST_F(ObjectMenus, EscapeClosesTheMenuAsItComesUpAndAfterAButtonThatKeepsIt) {
    const struct {
        const char* name;
        int pressed;  // 0: none
    } cases[] = {{"as it comes up", 0}, {"after Copy", OBJECT_MENU_COPY}, {"after Lock", OBJECT_MENU_LOCK}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh record each round puts the menu back to unlocked, so the lock pressed in one
        // round has no bearing on another.
        CObjectMenu& menu = Show(Record(0));
        ASSERT_TRUE(Shown(menu));
        if (c.pressed) Press(menu, c.pressed);
        ASSERT_TRUE(Shown(menu)) << "the button keeps the menu";
        Input::Key(VK_ESCAPE);
        EXPECT_FALSE(Shown(menu));
    }
    // The host is not replaced between rounds, so this covers the Escape of all three.
    EXPECT_TRUE(host->Received(WM_OBJECT_MENU_KEY).empty()) << "Escape is not passed on";
}

TEST_F(ObjectMenus, ALanguageChangeRereadsTheTooltips) {
    CObjectMenu& menu = Show(Record(0));
    // The menu stays up and gets no new request; the change of language alone has to reach the
    // buttons that already exist.
    ASSERT_EQ(ReInitTextModule(2052), 1);
    EXPECT_EQ(Button(menu, 51002)->GetTooltip(), L"复制");
    EXPECT_EQ(Button(menu, 51006)->GetTooltip(), L"锁定");
    ReInitTextModule(1033);
    EXPECT_EQ(Button(menu, 51002)->GetTooltip(), L"Copy");
}

namespace {

// How many pixels of a button's square differ between two pictures of the menu.
int ChangedInButton(const osui::Pixels& a, const osui::Pixels& b, int index) {
    // A button covers 34 x 34 pixels from x = 2. For index 4 the rows run from 4 + 38 * 4 = 156 up
    // to and including 189.
    int changed = 0;
    for (int y = 4 + 38 * index; y < 4 + 38 * index + 34; ++y)
        for (int x = 2; x < 36; ++x) changed += a.At(x, y) != b.At(x, y);
    return changed;
}

}  // namespace

TEST_F(ObjectMenus, TheMenuShowsItsPictureAndRedrawsAToggleAtOnce) {
    CObjectMenu& menu = Show(Record(0));
    const osui::Pixels before = osui::GrabWindowPixels(menu.m_hWnd);
    ASSERT_EQ(before.width, 38);
    ASSERT_EQ(before.height, 312);
    int opaque = 0;
    // The top byte of a pixel is its alpha, so this counts whatever is not fully transparent. More
    // than half of the 38 x 312 area has to be covered.
    for (uint32_t px : before.argb) opaque += (px >> 24) != 0;
    EXPECT_GT(opaque, 38 * 312 / 2) << "the panel and its buttons are drawn";
    Press(menu, 51006);  // Lock, the fifth button: shows UnLock now
    const osui::Pixels after = osui::GrabWindowPixels(menu.m_hWnd);
    EXPECT_GT(ChangedInButton(before, after, 4), 20);
    EXPECT_LT(ChangedInButton(before, after, 0), 5) << "Copy is left as it was";
}
