// The settings panel: its pages, the remembered choice of each group, the switches' check marks, the
// reset when a new board opens, and the help document.
#include <fstream>

#include "SketchdockFixture.h"
#include "groundwork/PathUtil.h"

using namespace sketchdock;
using namespace sketchdock_test;

namespace {

// Drives the settings panel with simulated clicks, then compares three things: the check marks on
// the buttons, the choice fields the panel keeps, and the operation names collected in Ran(). The
// helpers open the panel, look up an option on a page and press a tab. Each test has to enter the
// plug-in before opening the panel, and an option is clicked at its place on the screen, so its
// page must be showing first.
class SetPanelTest : public SketchdockTest {
protected:
    CSetDlg& OpenSet() {
        ClickMenu(kPanelSet);
        CSetDlg* set = Menu().SetPanel();
        EXPECT_TRUE(Shown(set));
        return *set;
    }
    // Hidden buttons are found too, so a test can look at a page that is not showing. The result
    // is null when that page has no button with the id.
    CPngButton* Option(CSetDlg& set, int page, int id) {
        for (CPngButton* b : set.PageButtons(page))
            if (b->GetDlgCtrlID() == id) return b;
        return nullptr;
    }
    // Takes the tab button's control id, not a page index; an id that no tab has clicks nothing.
    void Page(CSetDlg& set, int tab) {
        for (CPngButton* b : set.TabButtons())
            if (b->GetDlgCtrlID() == tab) ClickButton(b);
    }
};

TEST_F(SetPanelTest, OpensWithTheBasicPageAndItsDefaults) {
    ASSERT_TRUE(Enter());
    CSetDlg& set = OpenSet();
    EXPECT_EQ(set.currentPage, 0);
    EXPECT_TRUE(Option(set, 0, kSetCreatePlane)->m_bCheck);
    EXPECT_FALSE(Option(set, 0, kSetLockMove)->m_bCheck);
    EXPECT_TRUE(Option(set, 0, kSetLockMove)->IsWindowVisible());
    EXPECT_FALSE(Option(set, 1, 37204)->IsWindowVisible());
    const RECT button = WindowRect(Menu().Button(kPanelSet)->m_hWnd);
    // The panel starts 182 pixels left of its button, but no further right than 860, where its 420
    // pixels still end at 1280. A button at 900 gives 718; one at 1100 would give 918 and is held
    // at 860.
    EXPECT_EQ(WindowRect(set.m_hWnd).left, std::min(button.left - 182, 1280 - 420));
}

TEST_F(SetPanelTest, ThickThenThinLeavesOnlyThinCheckedAndThinAgainChangesNothing) {
    ASSERT_TRUE(Enter());
    CSetDlg& set = OpenSet();
    Page(set, kSetShapeTab);
    EXPECT_EQ(set.currentPage, 1);
    ASSERT_TRUE(Option(set, 1, 37204)->IsWindowVisible());
    ClickButton(Option(set, 1, 37204));
    ClickButton(Option(set, 1, 37202));
    EXPECT_TRUE(Shown(&set));  // the panel stays open
    EXPECT_TRUE(Option(set, 1, 37202)->m_bCheck);
    EXPECT_FALSE(Option(set, 1, 37204)->m_bCheck);
    EXPECT_FALSE(Option(set, 1, 37203)->m_bCheck);
    // Emptied so that the comparison below sees the repeated click alone: it runs the operation
    // again although the option is already checked.
    Ran().clear();
    ClickButton(Option(set, 1, 37202));
    EXPECT_TRUE(Option(set, 1, 37202)->m_bCheck);
    EXPECT_EQ(set.lineWidth, 37202);
    EXPECT_EQ(Ran(), std::vector<std::string>{"OnPropertyLinewideMin"});
    ClickButton(Option(set, 1, 37203));  // "Default" makes lines thin as "Thin" does
    EXPECT_EQ(Ran().back(), "OnPropertyLinewideMin");
}

TEST_F(SetPanelTest, LockMoveTwiceLeavesItsCheckOffAndTheLockAsItWas) {
    ASSERT_TRUE(Enter());
    CSetDlg& set = OpenSet();
    ClickButton(Option(set, 0, kSetLockMove));
    EXPECT_TRUE(Option(set, 0, kSetLockMove)->m_bCheck);
    // The field runs opposite to the check mark here: 0 while checked, 1 once unchecked.
    EXPECT_EQ(set.lockMoveOff, 0);
    Advance(1000);
    ClickButton(Option(set, 0, kSetLockMove));
    EXPECT_FALSE(Option(set, 0, kSetLockMove)->m_bCheck);
    EXPECT_EQ(set.lockMoveOff, 1);
    EXPECT_EQ(Ran(), (std::vector<std::string>{"OnEditLockMove", "OnEditLockMove"}));
}

TEST_F(SetPanelTest, ColorSetRunsTheColourCommandAndUnchecksTheTabButKeepsThePage) {
    ASSERT_TRUE(Enter());
    CSetDlg& set = OpenSet();
    CPngButton* basic = nullptr;
    for (CPngButton* b : set.TabButtons())
        if (b->GetDlgCtrlID() == kSetBasicTab) basic = b;
    ASSERT_TRUE(basic->m_bCheck);
    // Must be in place before the press, because the colour command brings up a modal dialog.
    AnswerModals([](osui::ModalRequest&) -> std::optional<intptr_t> { return IDCANCEL; });
    // The colour button sits among the tabs but has no page of its own, so currentTab moves to it
    // while currentPage stays 0.
    Page(set, kSetColor);
    EXPECT_EQ(Ran(), std::vector<std::string>{"OnPropertyColor"});
    EXPECT_FALSE(basic->m_bCheck);
    EXPECT_EQ(set.currentPage, 0);
    EXPECT_EQ(set.currentTab, kSetColor);
}

TEST_F(SetPanelTest, ANewBoardResetsCreatePlaneButLockMoveKeepsItsCheck) {
    ASSERT_TRUE(Enter());
    CSetDlg& set = OpenSet();
    ClickButton(Option(set, 0, kSetCreatePlane));
    EXPECT_FALSE(Option(set, 0, kSetCreatePlane)->m_bCheck);
    ClickButton(Option(set, 0, kSetLockMove));
    ASSERT_TRUE(Option(set, 0, kSetLockMove)->m_bCheck);
    // Taken before the exit, to compare with the windows found after entering again.
    const HWND menu = Menu().m_hWnd, bar = Menu().floatBar.m_hWnd;
    ClickMenu(kCmdExit);
    ASSERT_TRUE(Enter());
    EXPECT_EQ(Menu().m_hWnd, menu);  // the hidden menu and bar are used again
    EXPECT_EQ(Menu().floatBar.m_hWnd, bar);
    EXPECT_EQ(Menu().SetPanel(), &set);
    EXPECT_TRUE(Option(set, 0, kSetCreatePlane)->m_bCheck);
    EXPECT_EQ(set.createPlane, 1);
    EXPECT_TRUE(Option(set, 0, kSetLockMove)->m_bCheck);  // kept as it was
    // The flag is back at 1 although the check mark stayed on, so the two no longer mirror each
    // other after a new board.
    EXPECT_EQ(set.lockMoveOff, 1);
}

TEST_F(SetPanelTest, HelpOpensTheManualOnlyWhenItIsThere) {
    ASSERT_TRUE(Enter());
    std::vector<std::string> opened;
    SetDocumentOpenerForTests([&](const std::string& path) { opened.push_back(path); });
    // Points the manual's lookup at the empty temporary folder, so the first press finds no
    // document.
    Util::Path::SetModuleFolderForTests(temp.str());
    CSetDlg& set = OpenSet();
    ClickButton(Option(set, 0, kSetHelp));
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(Option(set, 0, kSetHelp)->m_bCheck);
    std::filesystem::create_directories(temp / "Locale" / "Manual");
    std::ofstream(temp / "Locale" / "Manual" / "drawingboard_help_SimplifiedChinese.pdf") << "%PDF-1.4\n";
    Advance(1000);
    ClickButton(Option(set, 0, kSetHelp));
    // Put back before the assertion, since a failing ASSERT leaves the test at once and the folder
    // would carry over into later tests.
    Util::Path::SetModuleFolderForTests("");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(opened[0].find("drawingboard_help_SimplifiedChinese.pdf"), std::string::npos);
}

}  // namespace
