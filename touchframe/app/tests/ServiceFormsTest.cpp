// The custom keys form's rows and Save, the draw test's run commands, buttons and calibration, and the
// blocked-light form's layout and its OK and Cancel.
#include <gtest/gtest.h>

#include "../../tests/SimFixture.h"
#include "quorvelapp/ConfigForm.h"
#include "quorvelapp/DirectForm.h"
#include "quorvelapp/ServiceForms.h"
#include "quorvelcore/UserConfig.h"

namespace {

using namespace quorvel;

// The user configuration belongs to the process, so each test works on a changed copy and the
// earlier one is put back afterwards.
class CustomKeyFormTest : public ::testing::Test {
protected:
    void SetUp() override { saved = GetUserConfig(); }
    void TearDown() override { SetUserConfig(saved); }
    _USER_CONFIG_INFO saved;
};

TEST_F(CustomKeyFormTest, RowsForAssignedKeysAndAlwaysForABC) {
    _USER_CONFIG_INFO config = GetUserConfig();
    // Clears every assignment first, so that the rows shown depend only on the two set below.
    for (auto& a : config.CustomKey) a = 0;
    config.CustomKey[0] = 5;
    config.CustomKey[5] = 2;
    SetUserConfig(config);
    CustomKeyForm form;
    form.Show();
    std::vector<int> shown;
    for (int i = 0; i < CustomKeyForm::kRows; ++i)
        if (form.Control(CustomKeyForm::ListName(i)).visible) shown.push_back(i);
    // Rows 0 to 2 appear whether assigned or not, row 5 because of its action; 3 and 4 stay
    // hidden, so row 5 takes the fourth place on the form.
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 5}));
    EXPECT_EQ(form.listTop[5], 229);
    EXPECT_EQ(form.Control("ButtonSave").top, 276);
    EXPECT_EQ(form.height, 361);
    // Stored actions count from 1 and list items from 0, so the stored 5 shows item 4.
    EXPECT_EQ(form.Control(CustomKeyForm::ListName(0)).caption, L"Run Calibration");
    EXPECT_EQ(form.selection[1], -1);  // a stored 0 shows no selection
    // Row 19 is the letter T, counting from A at 0; the trailing blank belongs to the caption.
    EXPECT_EQ(form.Control(CustomKeyForm::LabelName(19)).caption, L"CustomKeyT ");
}

TEST_F(CustomKeyFormTest, SaveKeepsTheActionOfUnselectedRows) {
    _USER_CONFIG_INFO config = GetUserConfig();
    for (auto& a : config.CustomKey) a = 0;
    config.CustomKey[0] = 2;
    config.CustomKey[7] = 9;  // beyond the list: shown, selection left as it was (none)
    SetUserConfig(config);
    CustomKeyForm form;
    form.Show();
    form.Click(CustomKeyForm::ListName(0));  // 2 -> item 2 (action 3)
    form.Click(CustomKeyForm::ListName(2));  // none -> item 0 (action 1)
    form.selection[0] = 2;
    // Save writes the process record; the file is written by SaveUserConfig where it can be.
    form.ButtonSaveClick();
    const _USER_CONFIG_INFO after = GetUserConfig();
    EXPECT_EQ(after.CustomKey[0], 3);
    EXPECT_EQ(after.CustomKey[1], 0);
    EXPECT_EQ(after.CustomKey[2], 1);
    // The row has no selection to save, so the stored 9 has to survive instead of being replaced
    // by a value derived from -1.
    EXPECT_EQ(after.CustomKey[7], 9);
}

class DrawTestFormTest : public testing_support::SimFrameTest {
protected:
    // Counts run mode commands with value 18 among the reports written since `from`. Callers take
    // the log's size as a mark before acting, which leaves out the traffic of BringUp.
    size_t RunCommands(size_t from) {
        size_t n = 0;
        const auto written = frames[0]->Written();
        for (size_t i = from; i < written.size(); ++i) n += written[i][1] == CMD_RUN_MODE && written[i][3] == 18;
        return n;
    }
};

TEST_F(DrawTestFormTest, TwoRunCommandsAfterSuccessAndTheCalibrationBackOnClose) {
    AddFrame();
    Connect(1);
    BringUp(0);
    // Read before Show, which puts the default calibration in its place; the closing check
    // compares against this copy.
    const _CALIBRATION_BLOCK before = GetCalibration(0);
    DrawTestForm form;
    size_t mark = frames[0]->Written().size();
    WithTimePassing([&] {
        form.Show();
        return 0;
    });
    EXPECT_EQ(RunCommands(mark), 2u);
    EXPECT_EQ(frames[0]->Written().back()[4], 0xF4);
    EXPECT_TRUE(GetDrawTestActive());
    EXPECT_DOUBLE_EQ(GetCalibration(0).points[0].x, 199.5);  // the default full-range calibration
    mark = frames[0]->Written().size();
    WithTimePassing([&] {
        form.Close();
        return 0;
    });
    EXPECT_EQ(RunCommands(mark), 2u);
    EXPECT_FALSE(GetDrawTestActive());
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(GetCalibration(0).points[i].x, before.points[i].x);
}

TEST_F(DrawTestFormTest, OneRunCommandAfterAFailure) {
    AddFrame();
    Connect(1);
    BringUp(0);
    // Silenced only after BringUp, so the frame is connected and it is the form's own command that
    // goes unanswered.
    frames[0]->SetAnswering(false);
    DrawTestForm form;
    const size_t mark = frames[0]->Written().size();
    WithTimePassing([&] {
        form.Show();
        return 0;
    });
    EXPECT_EQ(RunCommands(mark), 4u);  // one send, with its four tries; no second send
}

TEST_F(DrawTestFormTest, ButtonsOnTheFirstTickPastThreeIdleSeconds) {
    AddFrame();
    Connect(1);
    BringUp(0);
    DrawTestForm form;
    WithTimePassing([&] {
        form.Show();
        return 0;
    });
    form.MouseDown(10, 10);
    form.MouseUp(false);  // another button: the trace goes on
    form.MouseMove(20, 20);
    // The press and the first move make two points. The move after the left button's release must
    // add none.
    EXPECT_EQ(form.TraceLength(), 2u);
    form.MouseUp(true);
    form.MouseMove(30, 30);
    EXPECT_EQ(form.TraceLength(), 2u);
    const uint32_t last = form.lastActivity;
    // The clock stands still during the mouse calls, so the idle time is exactly `t`. At 3000 the
    // buttons are still hidden, so the limit must be exceeded, and the tick at 4000 is the first
    // to show them.
    for (uint32_t t = 1000; t <= 3000; t += 1000) {
        clock.Advance(1000);
        form.Timer1Timer();
        EXPECT_FALSE(form.Control("SpeedButtonExit").visible) << t;
    }
    clock.Advance(1000);
    form.Timer1Timer();
    EXPECT_TRUE(form.Control("SpeedButtonExit").visible);
    // The tick that shows the buttons also renews the activity time.
    EXPECT_GT(form.lastActivity, last);
    EXPECT_EQ(form.Control("SpeedButtonContinue").left, form.width / 2 - 150);
    EXPECT_EQ(form.Control("SpeedButtonExit").left, form.width / 2 + 200);
    form.Click("SpeedButtonContinue");
    EXPECT_FALSE(form.Control("SpeedButtonExit").visible);
    // Continue starts a new drawing: it hides the buttons and drops the points.
    EXPECT_EQ(form.TraceLength(), 0u);
}

TEST_F(DrawTestFormTest, F2InTheSettingsFormOpensAndClosesItInHidMouseMode) {
    auto model = testing_support::StandardModel();
    // The mode is set in the model before the frame is added, so BringUp already meets a frame in
    // mouse mode.
    model.touchMode = TOUCH_MODE_MOUSE;
    AddFrame(model);
    Connect(1);
    BringUp(0);
    DirectForm banner;
    ConfigForm config(banner);
    DrawTestForm drawTest;
    config.SetDrawTest(&drawTest);
    config.Show();
    WithTimePassing([&] {
        // 113 is the virtual key code of F2. The same key opens the form and, sent again, closes
        // it.
        config.OnKeyDown(113);
        return 0;
    });
    EXPECT_TRUE(drawTest.Visible());
    WithTimePassing([&] {
        config.OnKeyDown(113);
        return 0;
    });
    EXPECT_FALSE(drawTest.Visible());
    EXPECT_FALSE(GetDrawTestActive());
}

class BlockedLightFormTest : public testing_support::SimFrameTest {};

TEST_F(BlockedLightFormTest, RowsOfTenAndTheButtonsBelow) {
    AddFrame(testing_support::TwentyThreeLightModel());
    Connect(1);
    BringUp(0);
    // Set before the show, so box 4 starts out checked and Cancel has a flag to restore.
    SetBlockedLight(0, 4, 1);
    BlockedLightForm form;
    ASSERT_TRUE(form.ShowForFrame0());
    ASSERT_EQ(form.Count(), 23);
    // Boxes count from 1 with ten to a row and rows 32 apart: 10, 42, 74. The 23 lights need three
    // rows; the buttons sit 40 below the last row's top and the form ends 70 below that.
    EXPECT_EQ(form.BoxTop(1), 10);
    EXPECT_EQ(form.BoxTop(11), 42);
    EXPECT_EQ(form.BoxTop(21), 74);
    EXPECT_EQ(form.BoxLeft(10), 528);
    EXPECT_EQ(form.buttonTop, 114);
    EXPECT_EQ(form.height, 184);
    EXPECT_TRUE(form.Control(BlockedLightForm::BoxName(4)).checked);
    // These clicks set 7 and clear 4, so Cancel is tested in both directions.
    form.Click(BlockedLightForm::BoxName(7));
    form.Click(BlockedLightForm::BoxName(4));
    form.Click("ButtonCancel");  // the flags of the show
    EXPECT_EQ(GetBlockedLight(0, 4), 1);
    EXPECT_EQ(GetBlockedLight(0, 7), 0);
    ASSERT_TRUE(form.ShowForFrame0());
    form.Click(BlockedLightForm::BoxName(7));
    form.Click("ButtonOK");
    EXPECT_EQ(GetBlockedLight(0, 7), 1);
    EXPECT_FALSE(form.Visible());
}

// No frame is added here, so there are no lights to list and the form must report false without
// appearing.
TEST_F(BlockedLightFormTest, RefusedWithoutLights) {
    BlockedLightForm form;
    EXPECT_FALSE(form.ShowForFrame0());
    EXPECT_FALSE(form.Visible());
}

}  // namespace
