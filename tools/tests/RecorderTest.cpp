// The screen recorder on the synthetic sources: the device names, the state table, the indicator and
// its double click, a drag that never clicks, the missing desktop, a failed start, and the registry's
// refusal while recording.
#include <filesystem>

#include "ToolFixture.h"
#include "artbank/TextRes.h"
#include "gadgetry/Recorder.h"
#include "interfaces/EventChannels.h"
#include "oscore/Process.h"
#include "oscore/Text.h"
#include "widgetry/MsgBox.h"

using namespace gadgetry;
using namespace gadgetry::testing;

namespace {

class Recorder : public ToolTest {
protected:
    // The lambdas capture this and read the fields when they are called, so a test can set inputs,
    // path or desktopThere after SetUp and still steer the next call.
    void SetUp() override {
        ToolTest::SetUp();
        devices.desktop = [this]() -> std::unique_ptr<osmedia::VideoSource> {
            return desktopThere ? osmedia::MakeMovingPictureSource(1920, 1080) : nullptr;
        };
        devices.inputs = [this] { return inputs; };
        devices.openAudio = [](const osmedia::AudioInput&) { return osmedia::MakeToneSource(440); };
        // Without a thread the tests pull each frame themselves with RecordFrame, which makes the
        // frame count exact.
        devices.threaded = false;
        SetCaptureDevicesForTests(&devices);
        AnswerModals([this](osui::ModalRequest& r) -> std::optional<intptr_t> {
            if (r.kind == osui::ModalKind::FileDialog) {
                // An empty path plays the user who cancels the save dialog; otherwise the dialog
                // is accepted with that path. File dialogs are not added to boxes, so its size
                // counts message boxes alone.
                if (path.empty()) return 0;
                r.path = path;
                return 1;
            }
            // The recorder's own message box keeps its text in m_strMsg; for another kind of
            // window the cast gives null and the request's text is taken.
            auto* box = dynamic_cast<CMsgBoxDlg*>(CWnd::FromHandle(r.window));
            boxes.push_back(box ? box->m_strMsg : r.text);
            return IDOK;
        });
    }
    // The order matters. A running recording is stopped first, because the registry refuses to
    // close a recorder in that state. The devices are taken back only after the base class has
    // shut down, and before this fixture, which owns them, is destroyed.
    void TearDown() override {
        if (RecorderWindow() && RecorderWindow()->State() == RECORDER_RECORDING) RecorderWindow()->StopRecording();
        ToolTest::TearDown();
        SetCaptureDevicesForTests(nullptr);
        std::filesystem::remove_all(files);
    }
    CScreenRecordDlg& Open() {
        tools.RunTool(TOOL_RECORDER, nullptr);
        RunUntilIdle();
        EXPECT_NE(RecorderWindow(), nullptr);
        return *RecorderWindow();
    }
    void Click(CScreenRecordDlg& w, const RECT& r) {
        // The point is worked out before the first message goes out, so r may refer to a list
        // entry that the click itself does away with.
        const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        w.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        w.SendMessage(WM_LBUTTONUP, 0, at);
        RunUntilIdle();
    }
    SIZE Size(CScreenRecordDlg& w) {
        RECT r;
        w.GetWindowRect(&r);
        return SIZE{r.right - r.left, r.bottom - r.top};
    }
    // The process id keeps test processes that run side by side out of each other's folder. Only
    // the tests that need the folder create it, and remove_all accepts one that does not exist.
    std::filesystem::path files = std::filesystem::temp_directory_path() / ("recorder-" + std::to_string(::getpid()));
    std::wstring path;
    bool desktopThere = true;
    std::vector<osmedia::AudioInput> inputs;
    std::vector<std::wstring> boxes;
    CaptureDevices devices;
};

TEST_F(Recorder, DeviceNamesEndWithNoDevice) {
    inputs = {{"Microphone", "pulse", "mic"}};
    CScreenRecordDlg& w = Open();
    // One input gives two names, since the NoDevice entry is added after the real ones. Its index
    // therefore equals the number of inputs, here 1.
    ASSERT_EQ(w.Graph().NameCount(), 2);
    EXPECT_EQ(w.Graph().DeviceName(0), L"Microphone");
    EXPECT_EQ(w.Graph().DeviceName(1), GetText(L"NoDevice"));
    EXPECT_EQ(w.Graph().SelectAudio(0), 1);
    EXPECT_EQ(w.Graph().SelectAudio(1), 0) << "NoDevice records no sound";
    Click(w, CScreenRecordDlg::kDeviceBox);
    ASSERT_TRUE(w.ListOpen());
    ASSERT_EQ(w.ListEntries().size(), 2u);
    EXPECT_EQ(w.ListEntries()[0].left, 49);
    EXPECT_EQ(w.ListEntries()[0].top, 31);
    EXPECT_EQ(w.ListEntries()[1].top, w.ListEntries()[0].bottom + 10);
    Click(w, w.ListEntries()[1]);
    EXPECT_FALSE(w.ListOpen());
    EXPECT_EQ(w.Graph().selected, 1);
}

// Follows one file through start, pause, resume and stop. While recording, the bar shrinks to 31
// by 28, so the full bar's buttons are reached only after a double click has paused it.
TEST_F(Recorder, RecordPauseResumeStopThroughTheStateTable) {
    std::filesystem::create_directories(files);
    path = (files / "lesson.wmv").wstring();
    CScreenRecordDlg& w = Open();
    EXPECT_EQ(w.State(), RECORDER_STOPPED);
    const SIZE full = Size(w);
    Click(w, CScreenRecordDlg::kRecordButton);
    ASSERT_EQ(w.State(), RECORDER_RECORDING);
    EXPECT_EQ(w.BarSize(), 3);
    EXPECT_EQ(Size(w).cx, 31);
    EXPECT_EQ(Size(w).cy, 28);
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(w.Graph().Recording()->RecordFrame());
    // The point (10,10) lies inside the shrunken 31 by 28 window.
    w.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(10, 10));
    EXPECT_EQ(w.State(), RECORDER_PAUSED);
    EXPECT_EQ(Size(w).cx, full.cx) << "the full bar comes back";
    Click(w, CScreenRecordDlg::kDeviceBox);
    EXPECT_FALSE(w.ListOpen()) << "the device box does nothing while paused";
    // Closing while paused only shows the prompt. The recorder stays open and paused, as the
    // resume below relies on.
    Click(w, CScreenRecordDlg::kCloseButton);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], GetText(L"StopPrompt"));
    Click(w, CScreenRecordDlg::kRecordButton);
    EXPECT_EQ(w.State(), RECORDER_RECORDING) << "resumed into the same file";
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(w.Graph().Recording()->RecordFrame());
    w.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(10, 10));
    Click(w, CScreenRecordDlg::kStopButton);
    EXPECT_EQ(w.State(), RECORDER_STOPPED);
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    // Ten frames before the pause and ten after it make 20, so resuming carried on the count
    // instead of starting again.
    EXPECT_EQ(w.Graph().Recording()->FramesWritten(), 20);
    Click(w, CScreenRecordDlg::kCloseButton);
    ASSERT_FALSE(HostCommands().empty());
    EXPECT_EQ(HostCommands().back(), (std::pair<WPARAM, LPARAM>{HOST_CMD_CLOSE_RECORDER, 0}));
}

TEST_F(Recorder, ADragNeverClicks) {
    EventRecorder moved(EVENT_FLOAT_WINDOW), released(EVENT_HOST_REQUEST);
    CScreenRecordDlg& w = Open();
    RECT before;
    w.GetWindowRect(&before);
    w.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 60));
    w.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(140, 160));
    // The window has followed the pointer by 100 in both directions, so the release at screen
    // distance 100 is again (40,60) in client coordinates. Press and release thus hit the same
    // spot on the button, and only the move between them tells a drag from a click.
    w.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(40, 60));
    RunUntilIdle();
    RECT after;
    w.GetWindowRect(&after);
    EXPECT_EQ(after.left - before.left, 100);
    EXPECT_EQ(w.State(), RECORDER_STOPPED) << "the press on the record button was a drag";
    EXPECT_EQ(released.Count(TOOL_RELEASED_RECORDER), 1u);
    EXPECT_GE(moved.Count(FLOAT_EVT_TOOL_MOVED), 1u);
}

TEST_F(Recorder, WithoutADesktopSourceTheDeviceErrorBox) {
    desktopThere = false;
    // A path is set so that a save dialog would be accepted and the missing desktop is the only
    // reason left for the failure.
    path = L"/tmp/never.wmv";
    CScreenRecordDlg& w = Open();
    Click(w, CScreenRecordDlg::kRecordButton);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], L"抱歉，屏幕录制的视频设备出错了！");
    EXPECT_EQ(w.State(), RECORDER_STOPPED);
    EXPECT_EQ(w.BarSize(), 1);
    EXPECT_FALSE(std::filesystem::exists("/tmp/never.wmv"));
}

TEST_F(Recorder, AFailedStartBringsBackTheFullBarWithTheError) {
    // The parent folders are never created, so the output file cannot be opened although the
    // desktop source is there.
    path = (files / "no" / "such" / "folder.wmv").wstring();
    CScreenRecordDlg& w = Open();
    Click(w, CScreenRecordDlg::kRecordButton);
    EXPECT_EQ(w.State(), RECORDER_STOPPED);
    EXPECT_EQ(w.BarSize(), 1);
    EXPECT_EQ(boxes.size(), 1u);
    path.clear();
    Click(w, CScreenRecordDlg::kRecordButton);
    EXPECT_EQ(boxes.size(), 1u) << "a cancelled save dialog does nothing";
}

TEST_F(Recorder, TheRegistryRefusesToCloseWhileRecording) {
    std::filesystem::create_directories(files);
    path = (files / "busy.wmv").wstring();
    CScreenRecordDlg& w = Open();
    Click(w, CScreenRecordDlg::kRecordButton);
    ASSERT_EQ(w.State(), RECORDER_RECORDING);
    // A new host window starts with an empty log, which leaves out the notices from opening the
    // recorder.
    host = std::make_unique<wbtesting::TestHostWindow>();
    EXPECT_EQ(tools.RunTool(TOOL_RECORDER, nullptr), 0);
    EXPECT_TRUE(host->Received(WM_HOST_TOOL_RUN).empty()) << "no 1824 on a refusal";
    // Both the second run and StopTool are refused, and each shows the prompt once, hence the two
    // entries in boxes. RunTool's 0 says nothing about the refusal, as it also returns 0 on
    // success; StopTool's 0 does.
    EXPECT_EQ(tools.StopTool(TOOL_RECORDER), 0);
    EXPECT_EQ(boxes, (std::vector<std::wstring>{GetText(L"StopPrompt"), GetText(L"StopPrompt")}));
    EXPECT_TRUE(tools.StopAllTool());
    EXPECT_EQ(RecorderWindow(), &w) << "StopAllTool leaves a recording recorder";
    w.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(10, 10));
    // This closes the recorder's window, so w must not be used from here on.
    EXPECT_EQ(tools.StopTool(TOOL_RECORDER), 1) << "closing while paused stops and finishes the file";
    EXPECT_EQ(RecorderWindow(), nullptr);
    RunUntilIdle();
    ASSERT_FALSE(HostCommands().empty());
    EXPECT_EQ(HostCommands().back(), (std::pair<WPARAM, LPARAM>{HOST_CMD_TOOL_CLOSED, TOOL_RECORDER}));
}

}  // namespace
