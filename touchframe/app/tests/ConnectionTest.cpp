// The connect pass on simulated frames with the manual clock, and the tray's connection states.
#include <gtest/gtest.h>

#include <vector>

#include "../../tests/SimFixture.h"
#include "oscore/SharedMemory.h"
#include "quorvelapp/ConfigForm.h"
#include "quorvelapp/Connection.h"
#include "quorvelapp/MainForm.h"
#include "quorvelapp/ScreenForm.h"
#include "quorvelcore/KeyActions.h"
#include "quorvelcore/ShareMemory.h"
#include "wbtesting_ui/UiTest.h"

#include "LayoutCheck.h"

namespace {

using namespace quorvel;

class RecordingUi : public ConnectionUi {
public:
    void ShowConnectionState(int32_t state) override { states.push_back(state); }
    void ClosePassForms() override {}
    void UpdateMakerLabels() override {}
    void SetFrameInfoTexts(int, const std::string& v, const std::string&, const std::string&) override { version = v; }
    void NoteConnectionPass() override { ++passes; }
    bool CalibrationFormsExist() override { return true; }
    void StartCalibration() override { ++calibrations; }
    std::vector<int32_t> states;
    std::string version;
    int passes = 0;
    int calibrations = 0;
};

class ConnectionTest : public testing_support::SimFrameTest {
protected:
    uint32_t Pass(int frames) {
        SetMaxTouchDevices(frames);
        StartReportThreads();
        return WithTimePassing([&] { return RunConnectPass(ui); });
    }
    RecordingUi ui;
};

TEST_F(ConnectionTest, OneFrameComesUpAndGetsRunMode18) {
    AddFrame();
    EXPECT_EQ(Pass(1), RESULT_OK);
    EXPECT_EQ(GetDeviceState(0), DEVICE_CONNECTED);
    EXPECT_EQ(ui.states.front(), CONNECTION_CONNECTING);
    EXPECT_EQ(ui.states.back(), DEVICE_CONNECTED);
    EXPECT_EQ(ui.version, GetHardwareVersionText(0));
    EXPECT_EQ(ui.passes, 1);
    EXPECT_GE(frames[0]->WrittenCount(CMD_RUN_MODE), 1u);
}

size_t RunModes(const osdevice::SimulatedFrame& frame, uint8_t sub) {
    size_t n = 0;
    for (const auto& report : frame.Written()) n += report[1] == CMD_RUN_MODE && report[3] == sub;
    return n;
}

size_t ModeWrites(const osdevice::SimulatedFrame& frame, uint8_t mode, uint8_t parameter) {
    size_t n = 0;
    for (const auto& report : frame.Written())
        n += report[1] == CMD_SETTINGS && report[3] == SUB_SETTINGS_WRITE && report[4] == mode && report[6] == parameter;
    return n;
}

TEST_F(ConnectionTest, AMultiModeFrameWithoutMultiTouchGoesToMouseModeRestartsAndConnectsNextPass) {
    auto model = testing_support::StandardModel();
    model.touchMode = TOUCH_MODE_MULTI;
    model.multiTouch = 0;
    auto frame = AddFrame(model);
    EXPECT_EQ(Pass(1), RESULT_DEVICE_LOST);
    EXPECT_EQ(ModeWrites(*frame, TOUCH_MODE_MOUSE, 1), 1u);  // mouse mode with parameter byte 1
    EXPECT_EQ(RunModes(*frame, 17), 1u);
    EXPECT_EQ(ui.states.back(), DEVICE_CONNECTED);  // the tray is asked for 512; frame 0 decides
    EXPECT_EQ(ui.passes, 0);
    EXPECT_EQ(WithTimePassing([&] { return RunConnectPass(ui); }), RESULT_OK);
    EXPECT_EQ(RunModes(*frame, 17), 1u);
    EXPECT_EQ(ui.passes, 1);
}

TEST_F(ConnectionTest, AStoredCalibrationMarkedEEIsWrittenBackRepaired) {
    auto model = testing_support::StandardModel();
    model.calibration[8] = 0x00EE;  // byte 20 of the reply
    auto frame = AddFrame(model);
    EXPECT_EQ(Pass(1), RESULT_OK);
    size_t writes = 0;
    for (const auto& report : frame->Written()) writes += report[1] == CMD_SETTINGS && report[3] == SUB_CALIBRATION_WRITE;
    EXPECT_EQ(writes, 1u);
    EXPECT_NE(frame->Model().calibration[8] & 0xFF, 0xEE);
}

TEST_F(ConnectionTest, ARequestByteFromTheSuiteReachesTheHookOnce) {
    ShareMemoryUnmapForTests();
    ASSERT_EQ(ShareMemoryMap(), SHM_DONE);
    auto peer = os::SharedMemory::Open(SHARE_MEMORY_NAME, SHARE_MEMORY_SIZE);
    ASSERT_TRUE(peer);
    auto* block = static_cast<uint8_t*>(peer->data());
    block[SHM_REQUEST] = 1;
    EXPECT_EQ(CalibrationRequestCycle(ui), 0u);
    EXPECT_EQ(ui.calibrations, 1);
    EXPECT_EQ(block[SHM_REQUEST], 0);
    EXPECT_EQ(CalibrationRequestCycle(ui), 500u);
    EXPECT_EQ(ui.calibrations, 1);
}

TEST_F(ConnectionTest, ModelType2SkipsTheInitTableAndGetsNoRunMode18AtTheEnd) {
    auto model = testing_support::StandardModel();
    model.version = "VQ02R10";
    auto frame = AddFrame(model);
    EXPECT_EQ(Pass(1), RESULT_OK);
    ASSERT_TRUE(GetDeviceInfo(0));
    EXPECT_EQ(GetDeviceInfo(0)->modelType, 2u);
    EXPECT_FALSE(GetInitTable(0));
    EXPECT_EQ(RunModes(*frame, 18), 1u);  // only the one of the touch-mode choice
}

TEST_F(ConnectionTest, AnOrdinaryFrameGetsRunMode18AtTheEndToo) {
    auto frame = AddFrame();
    EXPECT_EQ(Pass(1), RESULT_OK);
    EXPECT_TRUE(GetInitTable(0));
    EXPECT_EQ(RunModes(*frame, 18), 2u);
}

TEST_F(ConnectionTest, ASecondFrameFailingFiveTimesFailsBoth) {
    AddFrame();
    AddFrame()->SetAnswering(false);
    EXPECT_NE(Pass(2), RESULT_OK);
    EXPECT_NE(GetDeviceState(0), DEVICE_CONNECTED);
    EXPECT_EQ(ui.passes, 0);
}

TEST_F(ConnectionTest, ACalibrationRequestReachesTheHookOnce) {
    SetCalibrationRequested(1);
    EXPECT_EQ(CalibrationRequestCycle(ui), 0u);
    EXPECT_EQ(ui.calibrations, 1);
    EXPECT_EQ(GetCalibrationRequested(), 0);
    CalibrationRequestCycle(ui);
    EXPECT_EQ(ui.calibrations, 1);
}

using TrayTest = wbtesting::UiTest;

TEST_F(TrayTest, DisconnectedConnectingThenConnectedWithTheStateMessage) {
    ShareMemoryUnmapForTests();
    MainForm form;
    form.Tray().Show();
    form.ShowConnectionState(DEVICE_DISCONNECTED);
    EXPECT_EQ(form.Tray().State().hint, L"Disconnected");
    EXPECT_EQ(form.Tray().State().icon, 0);
    std::vector<int> icons;
    for (int i = 0; i < 4; ++i) {
        form.ShowConnectionState(CONNECTION_CONNECTING);
        icons.push_back(form.Tray().State().icon);
    }
    EXPECT_EQ(icons, (std::vector<int>{2, 3, 4, 2}));
    EXPECT_EQ(form.Tray().State().hint, L"Connectting...");
    form.ShowTrayState(DEVICE_CONNECTED);
    EXPECT_EQ(form.Tray().State().hint, L"Connected");
    EXPECT_EQ(form.Tray().State().icon, 1);
    // The state message as a peer sees it in its own mapping: no frame, not connected, no information.
    auto peer = os::SharedMemory::Open(SHARE_MEMORY_NAME, SHARE_MEMORY_SIZE);
    ASSERT_TRUE(peer);
    const auto* block = static_cast<const uint8_t*>(peer->data());
    EXPECT_EQ(block[SHM_STATE], 0x21);
    EXPECT_EQ(block[3], 0xFF);
    EXPECT_EQ(block[63], 0xFF);
    osui::NotifyTrayCreated();  // what the desktop's new notification area tells the program
    EXPECT_TRUE(form.Tray().State().visible);
    EXPECT_EQ(form.Tray().State().shellAdds, 2);
}

TEST_F(TrayTest, TheTrayMenuOpensTheSettingsCentredOnTheDesktop) {
    MainForm form;
    form.OnDisplayChange();
    form.Tray().Show();
    AnswerModals([](osui::ModalRequest& r) -> std::optional<intptr_t> {
        EXPECT_EQ(r.kind, osui::ModalKind::PopupMenu);
        return CMD_CONFIG;
    });
    form.Tray().Click(POINT{1200, 790});
    RunUntilIdle();
    EXPECT_TRUE(form.Config().Visible());
    EXPECT_EQ(form.Config().left, (1280 - 494) / 2);
    EXPECT_EQ(form.Config().top, (800 - 572) / 2);
    EXPECT_FALSE(form.About().Visible());
    // The program's own Ctrl+Alt+F11 shows the about form's maker labels; F11 alone does not.
    form.OnShortcut(0x7A, true, false);
    EXPECT_FALSE(form.About().Control("LabelCopyRight").visible);
    form.OnShortcut(0x7A, true, true);
    EXPECT_TRUE(form.About().Control("LabelCopyRight").visible);
}

TEST_F(TrayTest, DirectOpensTheScreenFormAndItsPagesOpenTheCustomKeys) {
    MainForm form;
    form.OnDisplayChange();
    form.Tray().Show();
    AnswerModals([](osui::ModalRequest&) -> std::optional<intptr_t> { return CMD_DIRECT; });
    form.Tray().Click(POINT{1200, 790});
    RunUntilIdle();
    ASSERT_TRUE(form.Screen().Visible());
    EXPECT_EQ(form.Screen().activePage, PAGE_BASIC);
    EXPECT_FALSE(form.Screen().Control("ButtonCustomKey").visible);
    form.Screen().ShowPage(PAGE_SHORTCUT);
    EXPECT_FALSE(form.Screen().Control("ButtonDirect").visible);
    ASSERT_TRUE(form.Screen().Click("ButtonCustomKey"));
    EXPECT_TRUE(form.CustomKeys().Visible());
    // A calibration request reaches the form as a click of Direct; while a run is on it does nothing.
    form.Screen().Control("ButtonDirect").enabled = false;
    form.StartCalibration();
    EXPECT_EQ(form.CalibrationRequests(), 1);
    EXPECT_FALSE(form.Direct().Visible());
}

TEST_F(TrayTest, EveryTrayCommandOpensItsFormLaidOut) {
    MainForm form;
    form.OnDisplayChange();
    form.Tray().Show();
    const struct {
        UINT command;
        std::function<FormModel&()> form;
    } cases[] = {{CMD_DIRECT, [&]() -> FormModel& { return form.Screen(); }},
                 {CMD_CONFIG, [&]() -> FormModel& { return form.Config(); }},
                 {CMD_ABOUT, [&]() -> FormModel& { return form.About(); }},
                 {CMD_DIAGNOSE, [&]() -> FormModel& { return form.Diagnose(); }}};
    for (const auto& c : cases) {
        form.Command(c.command);
        RunUntilIdle();
        FormModel& shown = c.form();
        ASSERT_TRUE(shown.Visible()) << c.command;
        EXPECT_TRUE(IsWindowVisible(shown.Window())) << c.command;
        EXPECT_EQ(layout_check::LayoutFaults(shown), "") << c.command;
        shown.Close();
    }
    form.Command(CMD_DIRECT);
    form.Screen().ShowPage(PAGE_SHORTCUT);
    ASSERT_TRUE(form.Screen().Click("ButtonCustomKey"));
    RunUntilIdle();
    EXPECT_EQ(layout_check::LayoutFaults(form.CustomKeys()), "");
}

}  // namespace
