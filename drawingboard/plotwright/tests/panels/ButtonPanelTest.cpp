// The button panel on a real board: handed a button as the double-click hands it, typed into, its OK and
// "添加对象" pressed; the buttons then checked and run, and a button that went left unused.
#include <gtest/gtest.h>

#include "BoardPanelFixture.h"
#include "panels/ButtonPanel.h"
#include "panels/PanelCommands.h"
#include "tools/Tools.h"
#include "tools/ViewToolHost.h"
#include "wbtesting/TempDir.h"

#include <figcore/Buttons.h>
#include <figcore/GRedoUndo.h>
#include <oscore/Files.h>
#include <oscore/Text.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace plotwright;
using namespace plotwright::buttonids;

// Drives the button property panel through its window and checks what reaches the button figures
// on the page. SetUp takes the panel from the board; a test then places a button, hands it over
// with edit(), types into the fields, presses OK or the add-figures command, and reads the outcome
// from the button, its figures and the collected messages. The panel holds the picked button
// between these steps, so edit() has to come before the typing. The last test covers the end of
// that pick, when the button is deleted or an undo replaces it.
class ButtonPanel : public paneltest::BoardPanels {
protected:
    void SetUp() override {
        BoardPanels::SetUp();
        // A skip in the base SetUp returns from that function alone, so without this check the
        // panel lookup would still run.
        if (IsSkipped()) return;
        buttons = panel<CDlgButtonProperty>(panelrows::kButtonProperty);
        ASSERT_NE(buttons, nullptr);
    }
    // The rect is 20 by 30 pixels, yet the first test expects 100 in the width field, so the size
    // the panel shows must not be read as this rect's.
    template <class Button>
    Button* button(const char* caption) {
        auto* b = page->add(new Button);
        b->setCaption(caption);
        b->setRect(RECT{20, 20, 40, 50});
        return b;
    }
    // Looks the link up from both ends, the button's figures and the figure's buttons. A link held
    // by one end alone is reported as a failure without stopping the test, and the answer returned
    // is the button's side.
    bool controls(const GSButton* b, const GShape* figure) const {
        const auto& held = b->getVarShapes();
        const auto& listed = figure->getButtonList();
        const bool linked = std::find(held.begin(), held.end(), figure) != held.end();
        EXPECT_EQ(linked, std::find(listed.begin(), listed.end(), b) != listed.end()) << "one-sided link";
        return linked;
    }
    void add() { click(buttons->m_hWnd, kAddFigures); }
    std::wstring shown(int id) const { return textOf(buttons->m_hWnd, id); }
    CDlgButtonProperty* buttons = nullptr;
};

// Each pass uses a new button and one end text. 2 is stored as 1 and -1 as 0, so the range is 0 to
// 1; 1/4 is worked out as 0.25, where a plain number read would stop at the 1; text that is no
// number gives 0.
TEST_F(ButtonPanel, OkOnAnAnimationButtonTakesEveryFieldLimitsTheEndValueAndCloses) {
    const struct {
        const wchar_t* end;
        float stored;
    } cases[] = {{L"2", 1.0f}, {L"-1", 0.0f}, {L"1/4", 0.25f}, {L"abc", 0.0f}};
    for (const auto& c : cases) {
        auto* b = button<GSAniButton>("go");
        buttons->edit(view->page(), b);
        // From the second pass on this also shows that edit() brings back a panel that the
        // previous OK hid.
        ASSERT_TRUE(buttons->IsWindowVisible());
        EXPECT_EQ(shown(kCaption), L"go");
        EXPECT_EQ(shown(kWidth), L"100");
        type(buttons->m_hWnd, kCaption, L"走");
        type(buttons->m_hWnd, kWidth, L"120");
        type(buttons->m_hWnd, kHeight, L"40");
        type(buttons->m_hWnd, kStep, L"0.05");
        click(buttons->m_hWnd, kLoopNone);
        type(buttons->m_hWnd, kEnd, c.end);
        click(buttons->m_hWnd, IDOK);
        EXPECT_FLOAT_EQ(b->getEndValue(), c.stored) << c.end;
        EXPECT_FLOAT_EQ(b->getAffect(), 0.05f);
        // The no-loop choice is stored as 2; the test of running a button below finds 0 for the
        // panel's default and 1 for the loop-back choice.
        EXPECT_EQ(b->getAniReturn(), 2);
        EXPECT_EQ(b->getCaption(), std::string("\xd7\xdf"));  // "走" in the board's code page
        int w = 0, h = 0;
        b->getSize(w, h);
        EXPECT_EQ(w, 120);
        EXPECT_EQ(h, 40);
        EXPECT_FALSE(buttons->IsWindowVisible()) << c.end;
    }
    // Limiting the end value is silent: even "abc" brings up no message.
    EXPECT_TRUE(messages.empty());
}

// A button placed with its tool holds its caption in the board's code page, as the panel and the file
// do: the panel shows it, a Chinese caption typed there is saved and read back as the same bytes.
TEST_F(ButtonPanel, AToolsButtonCaptionGoesThroughThePanelTheFileAndBackInOneCodePage) {
    view->setToolMode(plotwright::tools::kAniButton);
    // The press leaves the new button as the tool's picked figure, which is how the test gets hold
    // of it. The cast also proves that the tool made an animation button.
    plotwright::tools::buttonToolPress(plotwright::tools::viewToolHost(*view), POINT{40, 60});
    auto* b = dynamic_cast<GSAniButton*>(view->tool.pickedShape);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getCaption(), os::ToCp936(L"动画按钮"));
    buttons->edit(view->page(), b);
    EXPECT_EQ(shown(kCaption), L"动画按钮");
    type(buttons->m_hWnd, kCaption, L"画圆");
    click(buttons->m_hWnd, IDOK);
    const std::string stored = os::ToCp936(L"画圆");
    ASSERT_EQ(b->getCaption(), stored);
    wbtesting::TempDir folder;
    const std::string path = (folder / "caption.zqm").string();
    ASSERT_TRUE(view->saveDocument(path));
    ASSERT_TRUE(view->loadDocument(path));
    // The button's window has to exist before its text can be read further down, so this comes
    // after the load.
    view->createButtonWindows(false);
    GSButton* read = nullptr;
    // The button is looked up afresh in the loaded page instead of through b, which belongs to the
    // page before the load. A maintype of 7 is what the static_cast relies on.
    for (GShape* f : view->page()->getShapeList())
        if (f->maintype() == 7) read = static_cast<GSButton*>(f);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->getCaption(), stored);
    wchar_t text[32] = {};
    GetWindowTextW(read->getWindow(), text, 32);
    EXPECT_EQ(std::wstring(text), L"画圆");
    // The raw bytes are searched, so a file that held the caption in another encoding would fail
    // here. An unreadable file counts as empty text and fails the same way.
    EXPECT_NE(os::ReadFileBytes(path).value_or("").find(stored), std::string::npos);
}

// Unlike the animation button's OK, this one leaves the panel open, so a second edit can follow
// without another edit() call.
TEST_F(ButtonPanel, OkOnAShowHideButtonRenamesAndResizesItAndStaysOpen) {
    auto* b = button<GSVisableButton>("show");
    buttons->edit(view->page(), b);
    type(buttons->m_hWnd, kCaption, L"hide");
    type(buttons->m_hWnd, kHeight, L"44");
    click(buttons->m_hWnd, IDOK);
    EXPECT_STREQ(b->getCaption(), "hide");
    int w = 0, h = 0;
    b->getSize(w, h);
    EXPECT_EQ(h, 44);
    EXPECT_TRUE(buttons->IsWindowVisible());

    // A size past 1000 is refused before anything changes.
    type(buttons->m_hWnd, kCaption, L"other");
    type(buttons->m_hWnd, kWidth, L"1001");
    click(buttons->m_hWnd, IDOK);
    // The list holds this one message, so the first OK, with valid fields, raised none.
    EXPECT_EQ(messages, (std::vector<std::wstring>{L"“请填入一个在0和1000之间的整数。”"}));
    EXPECT_STREQ(b->getCaption(), "hide");
    EXPECT_TRUE(buttons->IsWindowVisible());
}

// Both buttons get the same two additions, first a, then b with s. The show/hide button ends with
// the 2 figures of the last addition, the step button with all 3.
TEST_F(ButtonPanel, AddingFiguresReplacesAShowHideButtonsFiguresAndJoinsAStepButtons) {
    GSPoint* a = page->point(100, 100);
    GSPoint* b = page->point(200, 100);
    GSSegLine* s = page->segment(300, 100, 400, 100);
    auto* show = button<GSVisableButton>("show");
    auto* step = button<GSGroupVisableButton>("step");
    // The casts give both pointers one type, which the braced list needs.
    for (GSButton* target : {static_cast<GSButton*>(show), static_cast<GSButton*>(step)}) {
        buttons->edit(view->page(), target);
        page->selectOnly({a, target});  // the button itself is never its own figure
        add();
        page->selectOnly({b, s});
        add();
    }
    EXPECT_FALSE(controls(show, a));
    EXPECT_TRUE(controls(show, b));
    EXPECT_TRUE(controls(show, s));
    EXPECT_EQ(show->getVarShapes().size(), 2u);
    EXPECT_TRUE(controls(step, a));
    EXPECT_TRUE(controls(step, b));
    EXPECT_TRUE(controls(step, s));
    EXPECT_EQ(step->getVarShapes().size(), 3u);

    // Its figures then follow the show/hide button's click.
    show->setPutDown(1);
    show->animate();
    EXPECT_FALSE(b->getShow());
    EXPECT_FALSE(s->getShow());
    // The second addition took a off the button, so the click leaves it shown.
    EXPECT_TRUE(a->getShow());
    EXPECT_TRUE(messages.empty());
}

TEST_F(ButtonPanel, AnAnimationButtonTakesOnlyPointsOnPathsWithTheStepLastReadAndRunsThem) {
    GSPolyPoint* runner = page->pathPoint(page->segment(0, 300, 200, 300));
    GSPoint* free = page->point(50, 50);
    auto* b = button<GSAniButton>("go");
    // A value different from the panel's default, so that finding 0.01 after the addition proves
    // that adding figures writes the step too.
    b->setAffect(0.3f);
    buttons->edit(view->page(), b);
    // Typed but not read: "添加对象" takes the step and loop mode the panel last read (its defaults).
    type(buttons->m_hWnd, kStep, L"0.25");
    click(buttons->m_hWnd, kLoopBack);
    // Three figures are selected, but the free point lies on no path and the button cannot be its
    // own figure, which leaves the runner.
    page->selectOnly({runner, free, b});
    add();
    EXPECT_TRUE(controls(b, runner));
    EXPECT_FALSE(controls(b, free));
    EXPECT_EQ(b->getVarShapes().size(), 1u);
    EXPECT_FLOAT_EQ(b->getAffect(), 0.01f);
    EXPECT_EQ(b->getAniReturn(), 0);
    EXPECT_TRUE(buttons->IsWindowVisible());

    // OK reads them; the click then steps the point along its segment by the typed step.
    click(buttons->m_hWnd, IDOK);
    EXPECT_FLOAT_EQ(b->getAffect(), 0.25f);
    EXPECT_EQ(b->getAniReturn(), 1);
    const float before = runner->getStartDist();
    b->setPutDown(1);
    EXPECT_EQ(b->animate(), 1);
    // The start distance grows by the step itself, 0.25, and not by a number of pixels along the
    // 200-pixel segment.
    EXPECT_NEAR(runner->getStartDist(), before + 0.25f, 1e-5f);
}

TEST_F(ButtonPanel, AButtonThatWentLeavesThePanelWithNothingToChange) {
    GSPoint* a = page->point(100, 100);
    auto* b = button<GSVisableButton>("show");
    buttons->edit(view->page(), b);
    ASSERT_EQ(buttons->m_button, b);
    // The panel holds a plain pointer to the button, so the pick has to be dropped before the
    // figure is deleted.
    view->forgetFigures(b);
    view->page()->deleteShape(b);
    EXPECT_EQ(buttons->m_button, nullptr);
    page->selectOnly({a});
    add();
    type(buttons->m_hWnd, kCaption, L"gone");
    click(buttons->m_hWnd, IDOK);
    // With no button picked, adding and OK do nothing: a stays selected yet gets no button.
    EXPECT_TRUE(a->getButtonList().empty());

    // An undo replaces every figure: the pick goes too.
    auto* other = button<GSGroupVisableButton>("step");
    // Stores the state that unDo goes back to; the ASSERT on unDo depends on it.
    view->page()->getUndoRedo()->copyAllTooplist(true);
    buttons->edit(view->page(), other);
    ASSERT_TRUE(view->page()->getUndoRedo()->unDo());
    // Called without a figure, this drops the pick whatever it was. From the undo on, other points
    // to a replaced figure and must not be used, so the test goes on through the panel alone.
    view->forgetFigures();
    EXPECT_EQ(buttons->m_button, nullptr);
    add();
    click(buttons->m_hWnd, IDOK);
    // Pressing either command with nothing picked is silent as well.
    EXPECT_TRUE(messages.empty());
}

}  // namespace
