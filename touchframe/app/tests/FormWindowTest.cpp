// A shown form on the user-interface thread has a window: a click on a button's line runs its action,
// keys reach the form, closing hides it.
#include "oscore/Profile.h"
#include "osui/Input.h"
#include "osui/Window.h"
#include "quorvelapp/AboutForm.h"
#include "quorvelapp/ConfigForm.h"
#include "quorvelapp/ServiceForms.h"
#include "quorvelapp/SmallForms.h"
#include "quorvelcore/Machine.h"
#include "wbtesting_ui/UiTest.h"

namespace {

using namespace wbtesting;
using FormWindowTest = UiTest;

// The screen point of the line of the n-th visible control with a caption.
POINT LineOf(const quorvel::FormModel& form, const std::string& wanted, bool right = false) {
    int y = 8;
    for (const auto& name : form.ControlOrder()) {
        const auto* c = form.Find(name);
        const bool drawn = c && c->visible && (!c->caption.empty() || c->IsTrackBar() || c->editable);
        if (!drawn || (c->page && c->page != form.activePage)) continue;
        if (name == wanted) return POINT{form.left + form.width * (right ? 3 : 1) / 4, form.top + y + 10};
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

TEST_F(FormWindowTest, ThePasswordIsTypedIntoItsLineShownAsStarsAndAcceptedByOK) {
    ASSERT_TRUE(quorvel::SetAccessPassword("ABCDE"));
    quorvel::PasswordForm form;
    form.Show();
    ASSERT_TRUE(form.HasWindow());
    RunUntilIdle();
    Input::Type(L"lost");  // nothing typed before the line is clicked
    EXPECT_EQ(form.Control("EditPasswd").caption, L"");
    Input::Click(LineOf(form, "EditPasswd"));
    Input::Type(L"ABCDX\b");
    RunUntilIdle();
    EXPECT_EQ(form.Control("EditPasswd").caption, L"ABCD");
    Input::Click(LineOf(form, "ButtonOK"));
    RunUntilIdle();
    EXPECT_FALSE(form.PasswordAccepted());
    Input::Click(LineOf(form, "EditPasswd"));
    Input::Type(L"E");
    Input::Click(LineOf(form, "ButtonOK"));
    RunUntilIdle();
    EXPECT_TRUE(form.PasswordAccepted());
    EXPECT_FALSE(form.Visible());
    os::WriteProfileString(L"Access", L"PasswordHash", L"", quorvel::QuorvelSettingsFile());  // none set again
}

TEST_F(FormWindowTest, TheSettingsPagesSwitchAndATrackBarStepsWithinItsRange) {
    quorvel::DirectForm banner;
    quorvel::ConfigForm form(banner);
    form.Show();
    RunUntilIdle();
    EXPECT_EQ(form.activePage, 1);
    EXPECT_EQ(LineOf(form, "TrackBarSmoothCoefficient").x, -1);  // on the other page
    Input::Click(LineOf(form, "TabSheetConfig"));
    RunUntilIdle();
    ASSERT_EQ(form.activePage, 2);
    EXPECT_TRUE(form.Control("ButtonSave").visible);
    for (int i = 0; i < 8; ++i) Input::Click(LineOf(form, "TrackBarSmoothCoefficient", true));
    EXPECT_EQ(form.Control("TrackBarSmoothCoefficient").position, 19);  // 13 + 8, held at 19
    Input::Click(LineOf(form, "TrackBarSmoothCoefficient"));
    EXPECT_EQ(form.Control("TrackBarSmoothCoefficient").position, 18);
    Input::Click(LineOf(form, "ButtonCancel"));
    RunUntilIdle();
    EXPECT_FALSE(form.Visible());
}

TEST_F(FormWindowTest, DraggingInTheDrawTestWindowTraces) {
    quorvel::EnumMonitors();  // the draw test covers the desktop
    quorvel::DrawTestForm form;
    form.Show();
    ASSERT_TRUE(form.HasWindow());
    RunUntilIdle();
    Input::Drag(POINT{200, 200}, POINT{400, 300});
    RunUntilIdle();
    EXPECT_GE(form.TraceLength(), 2u);
    EXPECT_EQ(form.drawing, 0);  // the left button came up
    form.Close();
}

}  // namespace
