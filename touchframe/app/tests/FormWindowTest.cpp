// A shown form on the user-interface thread has a window: a click on a button's line runs its action,
// keys reach the form, closing hides it.
#include "osui/Input.h"
#include "osui/Window.h"
#include "quorvelapp/AboutForm.h"
#include "wbtesting_ui/UiTest.h"

namespace {

using namespace wbtesting;
using FormWindowTest = UiTest;

// The screen point of the line of the n-th visible control with a caption.
POINT LineOf(const quorvel::FormModel& form, const std::string& wanted) {
    int y = 8;
    for (const auto& name : form.ControlOrder()) {
        const auto* c = form.Find(name);
        if (!c || !c->visible || c->caption.empty()) continue;
        if (name == wanted) return POINT{form.left + form.width / 2, form.top + y + 10};
        y += 22;
    }
    return POINT{-1, -1};
}

TEST_F(FormWindowTest, TheAboutFormsExitButtonClosesItsWindow) {
    quorvel::AboutForm about;
    about.left = 100;
    about.top = 100;
    about.Show();
    ASSERT_TRUE(about.HasWindow());
    RunUntilIdle();
    Input::Click(LineOf(about, "ImageExit"));
    RunUntilIdle();
    EXPECT_FALSE(about.Visible());
}

TEST_F(FormWindowTest, F3InTheWindowShowsTheMakerLabels) {
    quorvel::AboutForm about;
    about.Show();
    RunUntilIdle();
    EXPECT_FALSE(about.Control("LabelCopyRight").visible);
    Input::Click(LineOf(about, "LabelSWVersion"));  // focus the window
    Input::Key(VK_F1 + 2);
    RunUntilIdle();
    EXPECT_TRUE(about.Control("LabelCopyRight").visible);
    EXPECT_FALSE(about.Click("LabelSWVersion"));  // a label has no action
}

}  // namespace
