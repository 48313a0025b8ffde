// The spotlight, the screen shade and the teacher lock as a person uses them from the host, in-process
// on the test clock: pointing with the hole, uncovering the board, locking and unlocking the screen,
// and the host's answers to the overlays' close requests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "HostToolsFixture.h"
#include "artbank/PicRes.h"
#include "artbank/TextRes.h"
#include "gadgetry/Recorder.h"
#include "gadgetry/Shade.h"
#include "gadgetry/Spotlight.h"
#include "gadgetry/TeacherLock.h"
#include "groundwork/Kernel.h"
#include "groundwork/PathUtil.h"
#include "oscore/Library.h"
#include "oscore/Paths.h"
#include "oscore/Process.h"
#include "oscore/Text.h"
#include "osui/App.h"
#include "osui/Input.h"
#include "osui/Screens.h"
#include "wbtesting/TempDir.h"
#include "wbtesting_ui/UiTest.h"
#include "widgetry/Buttons.h"

namespace {

// Clears the teacher lock's state both before and after each test, because that state outlives a
// stopped tool: once a password is set, running the tool locks at once instead of asking for one.
class HostOverlays : public HostToolsTest {
protected:
    void AfterHostMade() override { gadgetry::ResetTeacherLockForTests(); }
    void BeforeStop() override { gadgetry::ResetTeacherLockForTests(); }
    void ClickButton(CPngButton* button) {
        // A fatal assertion leaves only this helper, not the test that called it, so a missing
        // button is reported while the caller carries on.
        ASSERT_NE(button, nullptr);
        RECT r;
        button->GetWindowRect(&r);
        wbtesting::Input::Click(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        RunUntilIdle();
    }
    // Typed keys go to the focused window, hence the focus first. The text is added to what the
    // field already holds, so a caller that wants a fresh entry must empty it beforehand.
    void TypeInto(HWND field, const std::wstring& text) {
        ::SetFocus(field);
        wbtesting::Input::Type(text);
        RunUntilIdle();
    }

};

TEST_F(HostOverlays, TheSpotlightPointsWhereItIsDraggedAndItsExitClosesIt) {
    tools->Run(TOOL_SPOTLIGHT);
    RunUntilIdle();
    gadgetry::CSearchLightDlg* light = gadgetry::SpotlightWindow();
    ASSERT_NE(light, nullptr);
    // A press on the darkness moves the hole with the pointer.
    wbtesting::Input::Drag(POINT{900, 600}, POINT{1300, 800});
    RunUntilIdle();
    // The hole starts at the window's top-left corner and moves by the length of the drag, not to
    // the pointer: 1300 - 900 = 400 and 800 - 600 = 200.
    const RECT hole = light->Engine().Current().GetRect();
    EXPECT_EQ(hole.left, 400);
    EXPECT_EQ(hole.top, 200);
    const osui::Pixels shown = osui::GrabWindowPixels(light->m_hWnd);
    // The point (500, 300) lies 100 pixels in from the hole's new left and top edges; (100, 100)
    // had the same place in the hole before the drag.
    EXPECT_EQ(shown.At(500, 300), 0u) << "the board shows through the hole";
    EXPECT_EQ(shown.At(100, 100), gadgetry::CSearchLightObj::kDarkness) << "the old place is dark";
    AnswerModals([](osui::ModalRequest& r) -> std::optional<intptr_t> {
        return r.kind == osui::ModalKind::PopupMenu ? std::optional<intptr_t>(gadgetry::ID_LIGHT_EXIT) : IDCANCEL;
    });
    wbtesting::Input::Click(POINT{1500, 900}, osui::MouseButton::Right);
    RunUntilIdle();
    EXPECT_EQ(gadgetry::SpotlightWindow(), nullptr) << "the host answered the close request";
}

// With a taller second screen beside the primary one (bottoms aligned, so the primary does not start
// at the desktop's top), the spotlight opened from the host darkens the primary screen and its first
// hole opens whole there, where a press on its darkness still moves it.
TEST_F(HostOverlays, TheSpotlightOpensOnThePrimaryScreenBesideATallerOne) {
    // A screen 768 high whose bottom is at 1080 starts at 1080 - 768 = 312. Its work area ends 40
    // pixels higher, so the check on the window's bottom also tells the whole screen from the work
    // area.
    const RECT primary{0, 312, 1366, 1080};
    osui::SetMonitorsForTests({{primary, {0, 312, 1366, 1040}, true}, {{1366, 0, 3286, 1080}, {1366, 0, 3286, 1080}, false}});
    tools->Run(TOOL_SPOTLIGHT);
    RunUntilIdle();
    gadgetry::CSearchLightDlg* light = gadgetry::SpotlightWindow();
    ASSERT_NE(light, nullptr);
    RECT window;
    light->GetWindowRect(&window);
    EXPECT_EQ(window.left, primary.left);
    EXPECT_EQ(window.top, primary.top);
    EXPECT_EQ(window.bottom, primary.bottom);
    POINT corner{0, 0};
    ClientToScreen(light->m_hWnd, &corner);
    EXPECT_EQ(corner.y, primary.top) << "the hole's top-left corner is the primary screen's";
    wbtesting::Input::Drag(POINT{600, 700}, POINT{700, 800});
    RunUntilIdle();
    const RECT hole = light->Engine().Current().GetRect();
    // The hole is kept in the window's own coordinates: a drag of 100 by 100 from the corner gives
    // 100 and 100, without the 312 by which the screen is set down.
    EXPECT_EQ(hole.left, 100);
    EXPECT_EQ(hole.top, 100);
    tools->Run(TOOL_SPOTLIGHT);
    RunUntilIdle();
    EXPECT_EQ(gadgetry::SpotlightWindow(), nullptr);
}

TEST_F(HostOverlays, TheShadeUncoversTheBoardFromBelowAndItsCloseButtonClosesIt) {
    tools->Run(TOOL_SHADE);
    RunUntilIdle();
    gadgetry::CShadeDlg* shade = gadgetry::ShadeWindow();
    ASSERT_NE(shade, nullptr);
    const RECT handle = shade->Canvas().Layout().bottom;
    const POINT grip{(handle.left + handle.right) / 2, (handle.top + handle.bottom) / 2};
    osui::DeliverMouseButton(osui::MouseButton::Left, true, grip);
    RunUntilIdle();
    // The drag is made in four moves of 100 pixels, each handled before the next and 60 ms apart
    // on the test clock, and the button is released where the last one ended, 400 pixels above the
    // grip.
    for (int step = 1; step <= 4; ++step) {
        Advance(60);
        osui::DeliverMouseMove(POINT{grip.x, grip.y - 100 * step}, MK_LBUTTON);
        RunUntilIdle();
    }
    osui::DeliverMouseButton(osui::MouseButton::Left, false, POINT{grip.x, grip.y - 400});
    RunUntilIdle();
    RECT r;
    shade->GetWindowRect(&r);
    EXPECT_EQ(r.bottom, 1080 - 400) << "the lower part of the board is uncovered";
    // The layout is read again because the drag has changed the shade's height; a rectangle taken
    // before it could miss the button. It is in client coordinates, so it is converted for the
    // click.
    const RECT close = shade->Canvas().Layout().close;
    POINT onClose{(close.left + close.right) / 2, (close.top + close.bottom) / 2};
    ClientToScreen(shade->m_hWnd, &onClose);
    wbtesting::Input::Click(onClose);
    RunUntilIdle();
    EXPECT_EQ(gadgetry::ShadeWindow(), nullptr);
}

TEST_F(HostOverlays, TheTeacherLockTakesAPasswordLocksAndOpensAgain) {
    std::vector<std::wstring> boxes;
    // Each modal is answered with OK and its caption kept, so the number of captions tells whether
    // the lock has complained.
    AnswerModals([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
        boxes.push_back(r.caption);
        return IDOK;
    });
    tools->Run(TOOL_TEACHER_LOCK);
    RunUntilIdle();
    gadgetry::CTeacherLockSet* settings = gadgetry::TeacherLockSettings();
    ASSERT_NE(settings, nullptr);
    TypeInto(GetDlgItem(settings->m_hWnd, int(gadgetry::CTeacherLockSet::kPasswordField)), L"Ab 12");
    // The two entries differ in case and in a space, yet must count as the same password: both
    // come down to ab12. That is why no box may have appeared and why AB12 opens the lock later.
    TypeInto(GetDlgItem(settings->m_hWnd, int(gadgetry::CTeacherLockSet::kConfirmField)), L"aB12");
    ClickButton(settings->Button(gadgetry::CTeacherLockSet::kOk));
    gadgetry::CTeacherLock* lock = gadgetry::TeacherLockWindow();
    ASSERT_NE(lock, nullptr);
    EXPECT_TRUE(lock->IsWindowVisible());
    EXPECT_TRUE(boxes.empty());

    const HWND entry = GetDlgItem(lock->m_hWnd, int(gadgetry::CTeacherLock::kEntryField));
    TypeInto(entry, L"ab13");
    ClickButton(lock->Button(gadgetry::CTeacherLock::kOk));
    EXPECT_EQ(boxes.size(), 1u) << "the wrong password is refused";
    EXPECT_TRUE(lock->IsWindowVisible());
    // Empties the refused entry first; otherwise the next text would be added to ab13.
    ClickButton(lock->Button(gadgetry::CTeacherLock::kReset));
    TypeInto(entry, L"AB12");
    ClickButton(lock->Button(gadgetry::CTeacherLock::kOk));
    EXPECT_FALSE(lock->IsWindowVisible()) << "the screen is unlocked";

    tools->StopAll();
    tools->Run(TOOL_TEACHER_LOCK);  // a later choice locks at once
    RunUntilIdle();
    // The same pointer is used after unlocking and after the stop: the lock window is hidden and
    // shown again, not destroyed. The password is still known, so no settings window comes in
    // between.
    EXPECT_TRUE(lock->IsWindowVisible());
    EXPECT_TRUE(gadgetry::LockKeyboardFilterOn());
}

TEST_F(HostOverlays, TheRecorderRecordsTheScreenToAFileThatPlays) {
    if (!std::filesystem::exists("/usr/bin/ffprobe")) GTEST_SKIP() << "no ffprobe on this machine";
    gadgetry::CaptureDevices devices;
    devices.desktop = [] { return osmedia::MakeMovingPictureSource(1920, 1080); };
    devices.inputs = [] { return std::vector<osmedia::AudioInput>{}; };
    // Without a thread nothing takes frames in the background; the test asks for each one itself,
    // which fixes their number.
    devices.threaded = false;
    // The devices are a local variable passed by address, so they are withdrawn at the end, once
    // the recorder has closed.
    gadgetry::SetCaptureDevicesForTests(&devices);
    const std::filesystem::path file = folder.path() / "lesson.wmv";
    AnswerModals([&](osui::ModalRequest& r) -> std::optional<intptr_t> {
        if (r.kind != osui::ModalKind::FileDialog) return IDCANCEL;
        // The file dialog's answer has two parts, the chosen path written into the request and a
        // return value of 1; any other modal is cancelled.
        r.path = file.wstring();
        return 1;
    });
    tools->Run(TOOL_RECORDER);
    RunUntilIdle();
    gadgetry::CScreenRecordDlg* bar = gadgetry::RecorderWindow();
    ASSERT_NE(bar, nullptr);
    // The bar's buttons are rectangles in its client area, not child windows, so they are clicked
    // by position. The conversion is made at each click, so it holds even if the bar has moved.
    const auto clickAt = [&](const RECT& r) {
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(bar->m_hWnd, &p);
        wbtesting::Input::Click(p);
        RunUntilIdle();
    };
    clickAt(gadgetry::CScreenRecordDlg::kRecordButton);
    ASSERT_EQ(bar->State(), gadgetry::RECORDER_RECORDING);
    for (int i = 0; i < 25; ++i) ASSERT_TRUE(bar->Graph().Recording()->RecordFrame());
    RECT indicator;
    // The rectangle is read again now that recording has begun, and the double click lands 10
    // pixels inside its top-left corner. It must pause the recording, from which the stop button
    // then ends it.
    bar->GetWindowRect(&indicator);
    wbtesting::Input::DoubleClick(POINT{indicator.left + 10, indicator.top + 10});
    RunUntilIdle();
    ASSERT_EQ(bar->State(), gadgetry::RECORDER_PAUSED);
    clickAt(gadgetry::CScreenRecordDlg::kStopButton);
    clickAt(gadgetry::CScreenRecordDlg::kCloseButton);
    EXPECT_EQ(gadgetry::RecorderWindow(), nullptr) << "the host answered the close request";
    gadgetry::SetCaptureDevicesForTests(nullptr);

    const std::filesystem::path report = folder.path() / "probe.txt";
    // Asks for the codec, width and height as one bare comma-separated line per stream, written to
    // a file that can be read once the process has ended. The recorder is closed by then, so the
    // recording is complete.
    auto probe = os::StartProcess("/usr/bin/ffprobe", {"-v", "error", "-show_entries", "stream=codec_name,width,height",
                                                       "-of", "csv=p=0", "-o", report.string(), file.string()});
    ASSERT_NE(probe, nullptr);
    os::WaitForSingleObject(*probe, 60'000);
    std::ifstream in(report);
    std::string line;
    std::getline(in, line);
    // The 1920 by 1080 source is recorded smaller in the same proportions: 1920 / 1024 = 1.875 and
    // 1080 / 1.875 = 576.
    EXPECT_EQ(line, "wmv2,1024,576");
}

}  // namespace
