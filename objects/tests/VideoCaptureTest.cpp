// The document camera object on the simulated camera: the shared instance, opening (and the box when
// there is no camera), the preview, photos, a 2-s recording, host commands, the layout, the bars and the
// 0.85 scale floor.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <regex>

#include "TestSupport.h"
#include "groundwork/Kernel.h"
#include "interfaces/EventChannels.h"
#include "oscore/Library.h"
#include "oscore/Text.h"
#include "pagemodel/GraphicFactory.h"
#include "pagemodel/GraphicVideoCapture.h"
#include "wbtesting/Clips.h"
#include "wbtesting/TempDir.h"
#include "wbtesting_ui/UiTest.h"
#include "widgetry/MsgBox.h"

namespace {

// One message from the camera object to its host, kept for checking after the event.
struct Call {
    int32_t code;
    intptr_t a, b;
    std::wstring text;  // the path of 41409
};
// Global because Host is a plain function handed over as a number and can capture nothing. SetUp
// and OpenCamera empty it, so a test sees only what its own steps caused.
std::vector<Call> g_calls;

// Only for 41409 is the second argument read as a string, and it is copied at once so the record
// does not depend on the sender's buffer. For other codes it may be a plain number, as with 154,
// and must not be followed.
intptr_t Host(int32_t code, intptr_t a, intptr_t b) {
    g_calls.push_back({code, a, b, code == 41409 ? reinterpret_cast<const wchar_t*>(b) : L""});
    return 0;
}

std::vector<int32_t> Codes() {
    std::vector<int32_t> codes;
    for (const Call& c : g_calls) codes.push_back(c.code);
    return codes;
}

// Places the shared camera object in a child window of a visible host. The instance outlives each
// test, so SetUp puts back its parent, rectangle, zoom and offset; digital zoom and the list of
// made files carry over.
class VideoCaptureTest : public wbtesting::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Chosen again for each test because one of them switches the source to None.
        visualizer::SetCameraSource(visualizer::CameraSource::Simulated);
        ::MoveWindow(host.hwnd(), 0, 0, 1000, 700, FALSE);
        ::ShowWindow(host.hwnd(), SW_SHOW);
        view = CreateWindowExW(0, L"CWnd", L"view", WS_CHILD | WS_VISIBLE, 0, 0, 1000, 700, host.hwnd(), 0, nullptr);
        camera.SetParent(view);
        const RECT place{100, 50, 740, 600};
        camera.SetPlayRect(&place);
        camera.SetZoom(1.0f);
        camera.SetOffset(0, 0);
        g_calls.clear();
    }
    void TearDown() override {
        // The player is closed first, before its files are deleted and the window holding the
        // preview goes. A listed path that no longer exists only makes remove answer false.
        camera.DestroyPlayer();
        for (const std::wstring& file : camera.MadeFiles()) std::filesystem::remove(std::filesystem::path(file));
        ::DestroyWindow(view);
        UiTest::TearDown();
    }
    // Returns once a frame of this opening has been shown. A failed assertion leaves only this
    // helper, and the calling test runs on.
    void OpenCamera() {
        // The count of frames shown runs on over the shared camera's openings: wait for one of this one.
        const uint64_t shownBefore = camera.Camera().FramesShown();
        ASSERT_EQ(camera.CreatePlayer(reinterpret_cast<intptr_t>(&Host)), 0);
        ASSERT_TRUE(RunUntilTrue([&] { return camera.Camera().FramesShown() > shownBefore; }));
        // Drops what opening itself reported, so that tests can compare the full list of codes.
        g_calls.clear();
    }

    wbtesting::TestHostWindow host;
    HWND view = nullptr;
    CGraphicVideoCapture& camera = CGraphicVideoCapture::Shared();
};

// Needs no window, so it runs without the fixture. Both pairs of names must lead to the one shared
// object, and Clone has to return that object instead of a copy.
TEST(VideoCaptureFactoryTest, TheFactoryHandsOutTheSharedInstance) {
    auto* factoryObject = new CGraphicFactory;
    CGraphicFactory& factory = *factoryObject;
    IGraphicObject* byResource = factory.Create(L"Resource", L"videocapture");
    IGraphicObject* byKind = factory.Create(L"videocapture", L"");
    ASSERT_NE(byResource, nullptr);
    EXPECT_EQ(byResource, byKind);
    EXPECT_EQ(byResource, static_cast<IGraphicObject*>(&CGraphicVideoCapture::Shared()));
    EXPECT_EQ(byResource->Clone(), byResource);
    std::wstring type;
    byResource->GetType(type);
    EXPECT_EQ(type, L"videocapture");
    void* active = nullptr;
    EXPECT_EQ(byResource->GetInterface(L"active", &active), 0);
    // Answers 1 although no player has been opened here, and the media path is empty.
    EXPECT_EQ(static_cast<IGraphicActive*>(active)->IsPlaying(), 1);
    EXPECT_EQ(static_cast<IGraphicActive*>(active)->GetMediaPath(), L"");
    byResource->Release();  // closes, never frees
    // The same address after Release shows that the instance is still the one handed out.
    EXPECT_EQ(factory.Create(L"Resource", L"videocapture"), byResource);
    factoryObject->Release();
}

TEST_F(VideoCaptureTest, WithoutACameraTheBoxIsShownAndOpenAnswersOne) {
    // Comes after SetUp, which has just chosen the simulated camera.
    visualizer::SetCameraSource(visualizer::CameraSource::None);
    struct Box {
        std::wstring text, caption;
        UINT style;
    };
    std::vector<Box> boxes;
    AnswerModals([&](osui::ModalRequest& request) -> std::optional<intptr_t> {
        // Only message boxes are recorded. Any other modal window is answered as well but would
        // not count towards the one box expected.
        if (auto* box = dynamic_cast<CMsgBoxDlg*>(CWnd::FromHandle(request.window)))
            boxes.push_back({box->m_strMsg, box->m_strCaption, box->m_nStyle});
        return IDOK;
    });
    EXPECT_EQ(camera.CreatePlayer(reinterpret_cast<intptr_t>(&Host)), 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].style, 0x40040u);
    EXPECT_EQ(boxes[0].text, L"No video input device!");
    EXPECT_EQ(boxes[0].caption, L"Tips");
    EXPECT_EQ(camera.Camera().PreviewWindow(), nullptr);
    // 0x9002 with an empty resolution list does nothing.
    EXPECT_TRUE(camera.Resolutions().empty());
    camera.OnEventNotify(0x9002, 0);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(VideoCaptureTest, OpeningShowsThePreviewInsideTheArea) {
    OpenCamera();
    EXPECT_FALSE(camera.Closed());
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(camera.PhotoFolder())));
    // The area lies 17 inside the play rectangle at the left, top and right, and 90 above its
    // bottom to leave room for the bar: 100 + 17, 50 + 17, 740 - 17, 600 - 90.
    const RECT area = camera.PreviewArea();
    EXPECT_EQ(area.left, 117);
    EXPECT_EQ(area.top, 67);
    EXPECT_EQ(area.right, 723);
    EXPECT_EQ(area.bottom, 510);
    RECT shown{};
    ::GetWindowRect(camera.Camera().PreviewWindow(), &shown);
    RECT expected = camera.PreviewWindowRect();
    // GetWindowRect answers in screen coordinates and PreviewWindowRect in those of the view, so
    // the view's origin is taken off before comparing.
    POINT origin{0, 0};
    ::ClientToScreen(view, &origin);
    EXPECT_EQ(shown.left - origin.x, expected.left);
    EXPECT_EQ(shown.right - shown.left, expected.right - expected.left);
    EXPECT_GE(expected.left, area.left);
    EXPECT_LE(expected.right, area.right);
    EXPECT_EQ(camera.DestroyPlayer(), 0);
    EXPECT_TRUE(camera.Closed());
    EXPECT_EQ(camera.Camera().PreviewWindow(), nullptr);
}

TEST_F(VideoCaptureTest, APhotoIsNamedByTheTimeAndReported) {
    OpenCamera();
    EXPECT_EQ(camera.DoCommand(120, nullptr, 0), 0);
    // The path is reported before the tip, and the tests below rely on that order when they index
    // the calls.
    ASSERT_EQ(Codes(), (std::vector<int32_t>{41409, 41403}));
    const std::filesystem::path photo(g_calls[0].text);
    EXPECT_EQ(photo.parent_path().filename(), "Photo");
    EXPECT_TRUE(std::regex_match(photo.filename().string(), std::regex("[0-9]{14}\\.bmp")));
    EXPECT_TRUE(std::filesystem::exists(photo));
    EXPECT_EQ(camera.MadeFiles().back(), g_calls[0].text);
    EXPECT_EQ(camera.TipKey(), L"PhotoTips");
    // Compares addresses, not values: the host gets a pointer to the object's own tip rectangle.
    EXPECT_EQ(reinterpret_cast<const RECT*>(g_calls[1].b), &camera.TipRect());
}

// A photo the camera could not write (here: closed, so no frame) is neither reported nor kept.
TEST_F(VideoCaptureTest, APhotoWithoutAFrameIsNotReported) {
    OpenCamera();
    ASSERT_EQ(camera.DestroyPlayer(), 0);
    // The list may already hold files from earlier tests, so only its growth is checked.
    const size_t made = camera.MadeFiles().size();
    g_calls.clear();
    EXPECT_EQ(camera.DoCommand(120, nullptr, 0), 0);
    EXPECT_EQ(Codes(), std::vector<int32_t>{});
    EXPECT_EQ(camera.MadeFiles().size(), made);
}

TEST_F(VideoCaptureTest, ATwoSecondRecordingIsWmv2AndTheBarsSwap) {
    wbtesting::TempDir folder;
    const auto file = folder.path() / "lesson.wmv";
    OpenCamera();
    std::wstring proposed;
    // Stands in for the save dialog: 1 accepts the path put into the request and 0 cancels. A
    // modal without file data leaves the proposed name empty, which fails the pattern check below.
    AnswerModals([&](osui::ModalRequest& request) -> std::optional<intptr_t> {
        proposed = request.file ? request.file->fileName : L"";
        request.path = file.wstring();
        return 1;
    });
    camera.DoCommand(121, nullptr, 0);
    EXPECT_TRUE(std::regex_match(os::ToUtf8(proposed), std::regex("[0-9]{14}\\.wmv")));
    // The bar mode is 2 while recording and 1 otherwise.
    ASSERT_EQ(camera.BarMode(), 2);
    // The file is listed as soon as recording starts, so TearDown would remove it even if the test
    // stopped early.
    EXPECT_EQ(camera.MadeFiles().back(), file.wstring());
    // Waits for frames and not for time, so a slow machine still records the whole clip; 60 frames
    // make up the two seconds.
    ASSERT_TRUE(RunUntilTrue([&] { return camera.Camera().FramesRecorded() >= 60; }));
    camera.DoCommand(129, nullptr, 0);
    EXPECT_EQ(camera.BarMode(), 1);
    EXPECT_EQ(camera.TipKey(), L"RecordFinishTips");
    EXPECT_EQ(Codes(), std::vector<int32_t>{41403});
    // Probed only after command 129 has ended the recording. Unlike a photo, a recording sends no
    // 41409; the tip is its only message.
    EXPECT_EQ(wbtesting::ProbeEntries(file, "stream=codec_name"), "wmv2\n");
    // Cancelling the dialog starts nothing.
    AnswerModals([](osui::ModalRequest&) -> std::optional<intptr_t> { return 0; });
    camera.DoCommand(121, nullptr, 0);
    EXPECT_EQ(camera.BarMode(), 1);
}

TEST_F(VideoCaptureTest, HostCommandsReachTheCamera) {
    OpenCamera();
    // An unusable device: 126 with the preview rectangle, then 41410.
    camera.OnEventNotify(0x9001, 5);
    EXPECT_EQ(Codes(), (std::vector<int32_t>{126, 41410}));
    g_calls.clear();
    // A resolution from the list becomes current and the host hears the preview window.
    camera.OnEventNotify(0x9002, 1);
    // The argument of 0x9002 is an index into the resolution list, counted from 0.
    EXPECT_EQ(camera.CurrentResolution().cx, camera.Resolutions()[1].cx);
    EXPECT_EQ(Codes(), std::vector<int32_t>{41405});
    g_calls.clear();
    // 0x9007: modes 0 and 1 answer with 154; a high part of 2 sends nothing. The shared camera keeps its
    // zoom over openings: mode 1 first sets it back to 1.
    camera.OnEventNotify(0x9007, 3 | (1 << 16));
    g_calls.clear();
    // One step of command 119 takes the digital zoom from 1 to 1.25, which gives the later reset
    // something to undo.
    camera.DoCommand(119, nullptr, 0);
    EXPECT_EQ(camera.Camera().DigitalZoom(), 1.25);
    camera.OnEventNotify(0x9007, 3 | (2 << 16));
    EXPECT_TRUE(g_calls.empty());
    // The mode sits in the high part and another number in the low one: 3 | (1 << 16) is 65539.
    // The host gets the mode as the first argument and the whole packed value as the second.
    camera.OnEventNotify(0x9007, 3 | (1 << 16));
    EXPECT_EQ(camera.Camera().DigitalZoom(), 1.0);
    ASSERT_EQ(Codes(), std::vector<int32_t>{154});
    EXPECT_EQ(g_calls[0].a, 1);
    EXPECT_EQ(g_calls[0].b, 3 | (1 << 16));
    // Properties are kept.
    camera.OnEventNotify(0x9003, 150);
    int minimum, maximum, step, value = 0;
    // Property 0 is the one 0x9003 sets; the event channel test reads property 1 after 0x9004.
    ASSERT_TRUE(camera.Camera().GetCameraProperty(0, minimum, maximum, step, value));
    EXPECT_EQ(value, 150);
}

// The area is the bound less 17 at the left, top and right and 90 at the bottom: 674 x 597 leaves
// 640 x 490. The picture keeps its shape, is fitted into that and centred.
TEST_F(VideoCaptureTest, PreviewWindowFitsThePictureIntoTheArea) {
    struct Case {
        RECT bound;
        int resolution;  // index into the simulated sizes: 640x480, 1280x720, 1920x1080
        // Fractions are cut off. Second row: 490 / 480 times 640 is 653.3, so the width is 653 and
        // the left edge 17 + (960 - 653) / 2 = 170. Last row: the ratios are 1920 / 320 = 6 and
        // 1080 / 190 = 5.7; dividing by 6 gives 320 x 180, placed 5 below the top of the area.
        RECT window;
    } cases[] = {
        {{0, 0, 674, 597}, 0, {17, 22, 657, 502}},     // 640 x 480 fits the 640 x 490 area as it is
        {{0, 0, 994, 597}, 0, {170, 17, 823, 507}},    // into 960 x 490: enlarged to the full height
        {{0, 0, 674, 907}, 1, {17, 237, 657, 597}},    // only too wide: the full width
        {{0, 0, 1000, 390}, 0, {311, 17, 688, 300}},   // only too tall: the full height
        {{0, 0, 354, 297}, 2, {17, 22, 337, 202}},     // both too large: divided by the larger ratio
    };
    OpenCamera();
    for (const Case& c : cases) {
        camera.SetPlayRect(&c.bound);
        // An index into the simulated sizes, sent the way the host sends it, so each row goes
        // through the same path as a real change of resolution.
        camera.OnEventNotify(0x9002, c.resolution);
        EXPECT_EQ(camera.PreviewWindowRect(), c.window) << c.bound.right << " " << c.resolution;
    }
}

TEST_F(VideoCaptureTest, TheBarsFitAndTheirButtonsRunTheirCommands) {
    OpenCamera();
    const RECT bar = camera.BarRect();
    EXPECT_EQ(bar.right - bar.left, 458);
    // The bar is centred on the play rectangle: (100 + 740) / 2 = 420.
    EXPECT_EQ((bar.left + bar.right) / 2, 420);
    EXPECT_EQ(bar.top, 600 - 85);
    EXPECT_EQ(bar.bottom, 600 - 5);
    // Checks that every shown button lies within the bar and returns the keys, so that each set of
    // buttons, running or frozen, gets the same check.
    auto keys = [&] {
        std::vector<std::wstring> shown;
        for (const CameraBarButton& b : camera.ShownButtons()) {
            EXPECT_GE(b.rect.left, bar.left);
            EXPECT_LE(b.rect.right, bar.right);
            EXPECT_GE(b.rect.top, bar.top);
            EXPECT_LE(b.rect.bottom, bar.bottom);
            shown.push_back(b.key);
        }
        return shown;
    };
    const std::vector<std::wstring> main = keys();
    EXPECT_EQ(main.size(), 10u);
    EXPECT_NE(std::find(main.begin(), main.end(), L"ObjectBoothClock"), main.end());
    EXPECT_EQ(std::find(main.begin(), main.end(), L"ObjectBoothUnClock"), main.end());
    for (const CameraBarButton& b : camera.ShownButtons()) {
        // Code 122 freezes the picture. The button is pressed through its rectangle, not by
        // DoCommand, to show that a hit on it runs its command.
        if (b.code == 122) {
            ASSERT_TRUE(camera.PressAt(POINT{b.rect.left + 5, b.rect.top + 5}));
        }
    }
    EXPECT_TRUE(camera.Frozen());
    const std::vector<std::wstring> frozen = keys();
    EXPECT_NE(std::find(frozen.begin(), frozen.end(), L"ObjectBoothUnClock"), frozen.end());
    // The corner of the bar belongs to no button, so the press is not taken.
    EXPECT_FALSE(camera.PressAt(POINT{bar.left + 1, bar.top + 1}));
    camera.DoCommand(123, nullptr, 0);
    EXPECT_FALSE(camera.Frozen());
    camera.DoCommand(128, nullptr, 0);
    // Freezing and unfreezing told the host nothing; only command 128 did.
    EXPECT_EQ(Codes(), std::vector<int32_t>{41427});
}

TEST_F(VideoCaptureTest, ScalingStopsAtTheFloor) {
    float sx = 0, sy = 0;
    // The steps form a chain: each starts from the scale the one before left behind, so their
    // order cannot be changed.
    struct Step {
        std::function<void()> run;
        // In the first step the factors alone would give 0.5 and 0.9, yet both axes end at 0.85,
        // including the one above the floor. From there 0.85 x 1.2 = 1.02, and halving that brings
        // both back to 0.85.
        float sx, sy;
    } steps[] = {
        {[&] { camera.ScaleBy(0.5f, 0.9f); }, 0.85f, 0.85f},
        {[&] { camera.ScaleBy(0.9f, 1.0f); }, 0.85f, 0.85f},     // shrinking below the floor is refused
        {[&] { camera.ScaleBy(1.2f, 1.2f); }, 1.02f, 1.02f},
        {[&] { camera.ResizeBy(0, 0); }, 1.02f, 1.02f},
        {[&] { camera.ScaleAbout(0, 0, 0.5f, 1.0f); }, 0.85f, 0.85f},
        {[&] { camera.ResizeBy(-50, 0); }, 0.85f, 0.85f},
    };
    // The steps are only stored above and run after this, so they start from the scale of an open
    // camera.
    OpenCamera();  // scale 1 x 1
    for (const Step& s : steps) {
        s.run();
        camera.GetScale(&sx, &sy);
        EXPECT_NEAR(sx, s.sx, 1e-4);
        EXPECT_NEAR(sy, s.sy, 1e-4);
    }
    RECT before{}, after{};
    camera.GetBound(&before, 1);
    camera.MoveBy(0, 0);
    // Rotation is not taken up by this object: the bound stays the same.
    camera.Rotate(45);
    camera.GetBound(&after, 1);
    EXPECT_EQ(before, after);
}

// On the running platform: host commands arrive on EVENT_VIDEO_CAPTURE and every object command says
// so on EVENT_HOST_REQUEST with 0x9006.
TEST_F(VideoCaptureTest, CommandsTravelOnTheEventChannels) {
    // Notes the codes heard on one channel. It is a local object, so it must be taken off the
    // channel before the test ends.
    struct Heard final : IEventListener {
        std::vector<uintptr_t> codes;
        intptr_t OnEventNotify(uintptr_t code, intptr_t) override {
            codes.push_back(code);
            return 0;
        }
    } heard;
    os::SetLibraryFolderForTests("");
    // The platform has to run before anything listens on a channel or the camera opens.
    ASSERT_EQ(Util::Kernel::InitPlatform(), 1);
    Util::Event::ListenEvent(EVENT_HOST_REQUEST, &heard);
    OpenCamera();
    // Sent over the channel instead of by a direct call, so the value arrives only if the opened
    // camera is listening there.
    Util::Event::RaiseEvent(EVENT_VIDEO_CAPTURE, 0x9004, 77);
    int minimum, maximum, step, value = 0;
    ASSERT_TRUE(camera.Camera().GetCameraProperty(1, minimum, maximum, step, value));
    EXPECT_EQ(value, 77);
    camera.DoCommand(119, nullptr, 0);
    camera.DoCommand(999, nullptr, 0);  // an unknown code only says so
    // One report for each DoCommand, the unknown code included. Opening the camera and raising the
    // event on the other channel add none.
    EXPECT_EQ(heard.codes, (std::vector<uintptr_t>{0x9006, 0x9006}));
    Util::Event::UnlistenEvent(EVENT_HOST_REQUEST, &heard);
    // Closed here because TearDown's own DestroyPlayer comes only after the platform has ended.
    camera.DestroyPlayer();
    Util::Kernel::ExitPlatform();
}

}  // namespace
