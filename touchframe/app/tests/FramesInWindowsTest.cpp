// The forms that need a frame, opened from the main form with a simulated frame on the bus and their
// windows on the screen: the settings form's panel, the draw test's buttons and the blocked lights.
#include <atomic>
#include <thread>

#include "../../tests/SimFixture.h"
#include "osui/Controls.h"
#include "osui/Input.h"
#include "quorvelapp/ConfigForm.h"
#include "quorvelapp/MainForm.h"
#include "quorvelapp/ServiceForms.h"
#include "wbtesting_ui/UiTest.h"

#include "LayoutCheck.h"

namespace {

using namespace quorvel;
using namespace wbtesting;
using layout_check::LayoutFaults;

// Opens the main form's child forms on a real screen with a simulated frame behind them, then
// checks their window positions, control states and reactions to mouse clicks. The two base
// classes supply the windows and the simulated bus, and TearDown takes them down in the opposite
// order to SetUp. Each test calls StartFrame first, opens a form through a main form command and
// runs the message queue until idle before it reads a window. Calls that wait on the simulated
// clock go through WhileTimePasses, because nothing else would move that clock while this thread
// is busy.
class FramesInWindowsTest : public UiTest, public testing_support::SimFrames {
protected:
    void SetUp() override {
        UiTest::SetUp();
        AttachSimulatedFrames();
    }
    void TearDown() override {
        DetachSimulatedFrames();
        UiTest::TearDown();
    }
    // A frame in mouse mode with 23 lights, read as the connect pass reads it.
    void StartFrame() {
        auto model = testing_support::TwentyThreeLightModel();
        model.touchMode = TOUCH_MODE_MOUSE;
        AddFrame(model);
        Connect(1);
        BringUp(0);
    }
    // Runs `fn` on this, the user-interface thread, while another thread moves the clock (the frame
    // commands' waits pump this thread's messages and wait on the clock).
    template <class F>
    void WhileTimePasses(F fn) {
        // Written by this thread and read by the ticker, so it has to be atomic.
        std::atomic<bool> done{false};
        std::thread ticker([&] {
            while (!done) {
                // Ten simulated milliseconds pass for at least 0.2 real ones, so a wait of one
                // simulated second takes 100 steps, or 20 ms or more of real time.
                clock.Advance(10);
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        });
        fn();
        done = true;
        // The ticker holds references to done and to the fixture, so it must have ended before
        // this function returns.
        ticker.join();
    }
    static POINT Centre(const FormModel& form, const std::string& name) {
        // The control's rectangle is relative to the form, while a click needs screen coordinates.
        // A control from 20 to 60 in a form whose left is 100 is clicked at x = 140.
        const RECT r = form.ControlRect(name);
        return POINT{form.left + (r.left + r.right) / 2, form.top + (r.top + r.bottom) / 2};
    }
};

TEST_F(FramesInWindowsTest, TheSettingsFormListsThePanelAndF2OpensTheDrawTestWithItsButtonsLater) {
    StartFrame();
    MainForm main;
    main.OnDisplayChange();
    main.Command(CMD_CONFIG);
    RunUntilIdle();
    ConfigForm& config = main.Config();
    ASSERT_TRUE(config.Visible());
    const HWND panels = config.ControlWindow("ComboBoxPannelIndex");
    ASSERT_NE(panels, nullptr);
    // One connected frame gives one entry, and it is already chosen.
    EXPECT_EQ(SendMessage(panels, CB_GETCOUNT, 0, 0), 1);
    EXPECT_EQ(SendMessage(panels, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(LayoutFaults(config), "");
    // 113 is the virtual key code of F2.
    WhileTimePasses([&] { config.OnKeyDown(113); });
    DrawTestForm& drawTest = main.DrawTest();
    ASSERT_TRUE(drawTest.Visible());
    RunUntilIdle();
    EXPECT_FALSE(drawTest.Shown("SpeedButtonExit"));
    // The test calls the timer handler itself and moves the clock one period before each call, so
    // the button's appearance does not depend on real time.
    for (int tick = 0; tick < 5; ++tick) {
        clock.Advance(DrawTestForm::kTimerMs);
        drawTest.Timer1Timer();
    }
    drawTest.Refresh();
    RunUntilIdle();
    RECT exit{};
    ASSERT_TRUE(GetWindowRect(drawTest.ControlWindow("SpeedButtonExit"), &exit));
    // GetWindowRect gives screen coordinates and the expected value adds no form offset, so this
    // holds for a form at the screen's origin. At a width of 1024 the left edge is 512 + 200 =
    // 712.
    EXPECT_EQ(exit.left, drawTest.width / 2 + 200);
    EXPECT_EQ(exit.top, drawTest.height / 2);
    EXPECT_EQ(exit.right - exit.left, 150);
    EXPECT_EQ(exit.bottom - exit.top, 100);
    EXPECT_EQ(LayoutFaults(drawTest), "");
    // Continue takes the exit button away again but leaves the form open.
    Input::Click(Centre(drawTest, "SpeedButtonContinue"));
    RunUntilIdle();
    EXPECT_FALSE(drawTest.Shown("SpeedButtonExit"));
    EXPECT_TRUE(drawTest.Visible());
    WhileTimePasses([&] { drawTest.Close(); });
}

TEST_F(FramesInWindowsTest, TheBlockedLightBoxesAreCheckBoxesInRowsOfTen) {
    StartFrame();
    // Set before the form opens, so that box 4 must come up ticked.
    SetBlockedLight(0, 4, 1);
    MainForm main;
    main.OnDisplayChange();
    main.Command(CMD_BLOCKED_LIGHTS);
    RunUntilIdle();
    BlockedLightForm& form = main.BlockedLights();
    ASSERT_TRUE(form.Visible());
    EXPECT_EQ(LayoutFaults(form), "");
    // Boxes stand 56 apart across and 32 apart down, ten to a row. Box 10 is at 24 + 9 x 56 = 528,
    // and box 23 is third in the third row, at 24 + 2 x 56 = 136 and 10 + 2 x 32 = 74.
    const struct {
        std::string control;
        int left, top;
    } places[] = {{BlockedLightForm::BoxName(1), 24, 10},
                  {BlockedLightForm::BoxName(10), 528, 10},
                  {BlockedLightForm::BoxName(11), 24, 42},
                  {BlockedLightForm::BoxName(23), 136, 74},
                  {"ButtonOK", 176, 114},
                  {"ButtonCancel", 376, 114}};
    for (const auto& p : places) {
        RECT r{};
        ASSERT_TRUE(GetWindowRect(form.ControlWindow(p.control), &r)) << p.control;
        EXPECT_EQ(r.left - form.left, p.left) << p.control;
        EXPECT_EQ(r.top - form.top, p.top) << p.control;
    }
    EXPECT_EQ(SendMessage(form.ControlWindow(BlockedLightForm::BoxName(4)), BM_GETCHECK, 0, 0), BST_CHECKED);
    Input::Click(Centre(form, BlockedLightForm::BoxName(7)));
    RunUntilIdle();
    EXPECT_EQ(SendMessage(form.ControlWindow(BlockedLightForm::BoxName(7)), BM_GETCHECK, 0, 0), BST_CHECKED);
    Input::Click(Centre(form, "ButtonOK"));
    RunUntilIdle();
    // OK stores the newly ticked light 7 and keeps light 4, which was blocked before.
    EXPECT_EQ(GetBlockedLight(0, 7), 1);
    EXPECT_EQ(GetBlockedLight(0, 4), 1);
    EXPECT_FALSE(form.Visible());
}

}  // namespace
