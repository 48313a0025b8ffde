// The camera library on the simulated camera: devices and sizes, the preview window painting frames,
// photos, a 2-s recording read back as WMV2, digital zoom and quarter turns, properties, no camera.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "../src/Picture.h"
#include "osmedia/Video.h"
#include "visualizer/CameraData.h"
#include "wbtesting/Clips.h"
#include "wbtesting/TempDir.h"
#include "wbtesting_ui/UiTest.h"

namespace {

using visualizer::CameraSource;
using visualizer::CCameraData;

// Gives each test its own camera and an 800 x 600 host window, with the simulated source chosen
// before the test body runs, so no hardware is needed.
class CameraDataTest : public wbtesting::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The source is set by a free function rather than on the camera, so it is chosen anew for
        // each test; the no-camera test switches it to None.
        visualizer::SetCameraSource(CameraSource::Simulated);
        ::MoveWindow(host.hwnd(), 0, 0, 800, 600, FALSE);
        ::ShowWindow(host.hwnd(), SW_SHOW);
    }
    void TearDown() override {
        // The camera goes down before the base fixture does, while its host window still exists. A
        // test that already called exit, or never started a preview, still comes through here, so
        // exit has to accept both.
        camera.exit(0);
        UiTest::TearDown();
    }

    wbtesting::TestHostWindow host;
    // Declared after the host, so it is destroyed first and does not outlive the window it
    // previews in.
    CCameraData camera;
};

TEST_F(CameraDataTest, TheSimulatedCameraOffersItsSizes) {
    std::vector<std::wstring> names;
    camera.GetDeviceList(names);
    ASSERT_EQ(names, std::vector<std::wstring>{visualizer::kSimulatedCameraName});
    std::vector<SIZE> sizes;
    EXPECT_EQ(camera.GetResolutions(sizes), E_POINTER);  // no device chosen yet
    // The list holds one device, so index 1 is the first one past its end.
    EXPECT_EQ(camera.SetDevice(1), E_POINTER);
    EXPECT_EQ(camera.SetDevice(0), S_OK);
    ASSERT_EQ(camera.GetResolutions(sizes), S_OK);
    EXPECT_EQ(sizes.size(), visualizer::SimulatedSizes().size());
    SIZE current{};
    camera.GetCurResolution(current);
    EXPECT_EQ(current.cx, 640);
    // With a device chosen, a size it does not offer gives E_UNEXPECTED, which callers can tell
    // from the E_POINTER of having no device.
    EXPECT_EQ(camera.SetResolution(SIZE{800, 600}), E_UNEXPECTED);
    EXPECT_EQ(camera.SetResolution(SIZE{1280, 720}), S_OK);
    camera.GetCurResolution(current);
    EXPECT_EQ(current.cx, 1280);
    EXPECT_EQ(current.cy, 720);
}

TEST_F(CameraDataTest, ThePreviewWindowPaintsMovingFrames) {
    // SetDevice was not called, so StartPreview has to settle on a device by itself.
    ASSERT_TRUE(camera.StartPreview(host.hwnd()));
    ASSERT_NE(camera.PreviewWindow(), nullptr);
    camera.SetWindowPositions(RECT{17, 17, 337, 257});
    RECT placed{};
    ::GetWindowRect(camera.PreviewWindow(), &placed);
    // GetWindowRect answers in screen coordinates, so the width is compared and not the position:
    // 337 - 17 = 320.
    EXPECT_EQ(placed.right - placed.left, 320);
    ASSERT_TRUE(RunUntilTrue([&] { return camera.FramesShown() >= 3; }));
    osmedia::VideoFrame first, later;
    ASSERT_TRUE(camera.LatestFrame(first));
    // Waiting for a later time stamp makes sure that a new frame was fetched before the pixels are
    // compared.
    ASSERT_TRUE(RunUntilTrue([&] { return camera.LatestFrame(later) && later.timeMs > first.timeMs; }));
    EXPECT_NE(first.bgra, later.bgra);  // the block moves
    camera.Pause();  // under the frame lock: no frame taken after it changes the picture
    RunUntilIdle();
    osmedia::VideoFrame frozen, stillFrozen;
    camera.LatestFrame(frozen);
    // The source goes on delivering frames, and the picture must not follow them: there is no event to
    // wait for, so the few frames' time given here is the check.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    camera.LatestFrame(stillFrozen);
    EXPECT_EQ(frozen.timeMs, stillFrozen.timeMs);
    // Start ends the pause, and a time stamp beyond the frozen one proves that the picture moves
    // again.
    camera.Start(host.hwnd());
    ASSERT_TRUE(RunUntilTrue([&] { return camera.LatestFrame(later) && later.timeMs > frozen.timeMs; }));
    EXPECT_EQ(camera.exit(0), 0);
    EXPECT_EQ(camera.PreviewWindow(), nullptr);
}

TEST_F(CameraDataTest, APhotoIsABitmapOfThePicture) {
    wbtesting::TempDir folder;
    const std::wstring path = (folder.path() / "photo.bmp").wstring();
    EXPECT_FALSE(camera.TakePhoto(path));  // no picture yet
    ASSERT_TRUE(camera.StartPreview(host.hwnd()));
    ASSERT_TRUE(RunUntilTrue([&] { return camera.FramesShown() >= 1; }));
    ASSERT_TRUE(camera.TakePhoto(path));
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    char magic[2]{};
    in.read(magic, 2);
    EXPECT_EQ(std::string(magic, 2), "BM");
    // A 14-byte file header and a 40-byte info header make 54. Rows of 24-bit pixels take 640 * 3
    // = 1920 bytes, already a multiple of four and so unpadded, which gives 921654 bytes in all.
    EXPECT_EQ(std::filesystem::file_size(path), 54u + 640u * 3u * 480u);
    // A picture exists by now, so this failure comes from the missing folder.
    EXPECT_FALSE(camera.TakePhoto((folder.path() / "missing" / "p.bmp").wstring()));
}

TEST_F(CameraDataTest, ATwoSecondRecordingIsWmv2) {
    wbtesting::TempDir folder;
    const auto file = folder.path() / "take.wmv";
    EXPECT_EQ(camera.StartCapture(file.wstring()), 0);  // no picture running
    ASSERT_TRUE(camera.StartPreview(host.hwnd()));
    ASSERT_EQ(camera.StartCapture(file.wstring()), 1);
    // Sixty frames over two seconds is about 30 a second; the duration check below allows 100 ms
    // less.
    ASSERT_TRUE(RunUntilTrue([&] { return camera.FramesRecorded() >= 60; }));
    camera.StopCapture();
    EXPECT_EQ(wbtesting::ProbeEntries(file, "stream=codec_name,width,height"), "wmv2,640,480\n");
    osmedia::VideoInfo info;
    ASSERT_TRUE(osmedia::ProbeVideo(file.wstring(), info));
    EXPECT_GE(info.durationMs, 1900);
    EXPECT_EQ(camera.StartCapture((folder.path() / "missing" / "x.wmv").wstring()), 0);
}

TEST_F(CameraDataTest, WithoutDeviceControlsZoomAndRollAreDigital) {
    ASSERT_EQ(camera.SetDevice(0), S_OK);
    // The rows build on each other, each starting from the state the last one left. Zoom moves by
    // 0.25 and stops at 1.0, while turns wrap round, so one step back from 0 gives 3.
    struct Step {
        int control, step;
        double zoom;
        int turns;
    } steps[] = {{3, 1, 1.25, 0}, {3, 1, 1.5, 0}, {3, -1, 1.25, 0}, {3, -1, 1.0, 0}, {3, -1, 1.0, 0},
                 {2, 1, 1.0, 1},  {2, 1, 1.0, 2}, {2, -1, 1.0, 1},  {2, -1, 1.0, 0}, {2, -1, 1.0, 3}};
    for (const Step& s : steps) {
        camera.SetCameraControl(s.control, s.step);
        // Exact comparison works because multiples of 0.25 have exact binary values.
        EXPECT_EQ(camera.DigitalZoom(), s.zoom);
        EXPECT_EQ(camera.QuarterTurns(), s.turns);
    }
    // Twenty steps from 1.0 would reach 6.0; the limit of 4.0 is met after twelve.
    for (int i = 0; i < 20; ++i) camera.SetCameraControl(3, 1);
    EXPECT_EQ(camera.DigitalZoom(), 4.0);
    // The same arguments act differently here: SetCameraControl(3, 1) steps up, while this call
    // takes the zoom from 4.0 straight to 1.0.
    EXPECT_TRUE(camera.CameraControl(3, 1));
    EXPECT_EQ(camera.DigitalZoom(), 1.0);
    EXPECT_TRUE(camera.CameraControl(2, 2));
    EXPECT_EQ(camera.QuarterTurns(), 3);
    EXPECT_FALSE(camera.CameraControl(5, 0));
}

TEST(CameraPictureTest, AQuarterTurnStandsTheBarsUpAndZoomMagnifies) {
    osmedia::VideoFrame in, out;
    visualizer::DrawTestPattern(in, 160, 120, 0);
    auto pixel = [](const osmedia::VideoFrame& f, int x, int y) {
        // Reads four BGRA bytes as one little-endian number, so alpha is the top byte and opaque
        // black is 0xFF000000.
        return *reinterpret_cast<const uint32_t*>(&f.bgra[(static_cast<size_t>(y) * f.width + x) * 4]);
    };
    visualizer::detail::ViewOf(in, 1.0, 0, out);
    EXPECT_EQ(out.bgra, in.bgra);
    visualizer::detail::ViewOf(in, 1.0, 1, out);
    // Turned, the picture is 120 x 160; fitted into 160 x 120 it shrinks to 90 x 120, leaving 35
    // columns on each side. Column 2 lies in a bar, column 80 in the picture.
    EXPECT_EQ(pixel(out, 2, 60), 0xFF000000u);     // bars left and right of the turned picture
    EXPECT_EQ(pixel(out, 80, 2), pixel(in, 2, 60));  // the left edge is on top after a clockwise turn
    visualizer::detail::ViewOf(in, 2.0, 0, out);
    // Zoom 2 shows the middle 80 x 60, which starts at (40, 30), so output row 10 comes from row
    // 30 + 10 / 2 = 35.
    EXPECT_EQ(pixel(out, 0, 10), pixel(in, 40, 35));  // a quarter in from the edge comes to the edge
}

TEST_F(CameraDataTest, PropertiesAdjustTheSimulatedPicture) {
    int minimum = 0, maximum = 0, step = 0, value = 0;
    EXPECT_FALSE(camera.GetCameraProperty(0, minimum, maximum, step, value));  // no device yet
    ASSERT_EQ(camera.SetDevice(0), S_OK);
    camera.SetCameraProperty(0, 200);
    ASSERT_TRUE(camera.GetCameraProperty(0, minimum, maximum, step, value));
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 255);
    EXPECT_EQ(value, 200);
    EXPECT_FALSE(camera.GetCameraProperty(2, minimum, maximum, step, value));
    camera.SetCameraProperty(3, 0);  // no colour left
    ASSERT_TRUE(camera.StartPreview(host.hwnd()));
    osmedia::VideoFrame frame;
    ASSERT_TRUE(RunUntilTrue([&] { return camera.LatestFrame(frame); }));
    // Byte offset of pixel (100, 10). Blue is at +0 and red at +2; they differ widely in yellow
    // and match once the colour is gone.
    const size_t yellow = (static_cast<size_t>(10) * 640 + 100) * 4;
    EXPECT_EQ(frame.bgra[yellow], frame.bgra[yellow + 2]);
}

TEST_F(CameraDataTest, NoCameraMeansNoPreview) {
    visualizer::SetCameraSource(CameraSource::None);
    // The list starts filled to show that GetDeviceList empties it.
    std::vector<std::wstring> names{L"x"};
    camera.GetDeviceList(names);
    EXPECT_TRUE(names.empty());
    EXPECT_FALSE(camera.StartPreview(host.hwnd()));
    EXPECT_EQ(camera.PreviewWindow(), nullptr);
    EXPECT_EQ(camera.SetDevice(0), E_POINTER);
    SIZE size{};
    EXPECT_EQ(camera.SetResolution(size), E_POINTER);
}

}  // namespace
