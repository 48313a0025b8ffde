// The video player on the media stack: a clip made at test time plays into the player's video window
// through the page model's video object, whose progress moves the player's bar; the player's pause,
// seek and screenshot reach the video through the engine's notification pass-through (here the test's
// engine, which forwards Notify to the function the video object registered, as the board engine does).
#include <chrono>
#include <filesystem>
#include <thread>

#include "RecordingKernel.h"
#include "ToolFixture.h"
#include "artbank/PicRes.h"
#include "artbank/TextRes.h"
#include "gadgetry/Player.h"
#include "interfaces/PageObjects.h"
#include "interfaces/ServiceIds.h"
#include "oscore/Paths.h"
#include "oscore/Text.h"
#include "osui/Input.h"
#include "pagemodel/GraphicObject.h"
#include "wbtesting/Clips.h"
#include "wbtesting/Waits.h"
#include "widgetry/Buttons.h"

using namespace gadgetry;
using namespace gadgetry::testing;

namespace {

using MediaCommand = int32_t (*)(int32_t code, void* value);
MediaCommand g_media = nullptr;

void RegisterMedia(int32_t, int32_t, int32_t, int32_t, void*, MediaCommand command) {
    g_media = command;
}

// The engine's part: every notification goes on to the registered media function.
class PassThroughKernel : public RecordingKernel {
public:
    int32_t Notify(int32_t code, intptr_t argument) override {
        RecordingKernel::Notify(code, argument);
        if (g_media) g_media(code, reinterpret_cast<void*>(argument));
        return 0;
    }
};

class PlayerMedia : public ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        ReInitPictureModule(os::FromUtf8(os::ProgramFolder() + "/artbank.pack").c_str());
        ReInitTextModule(1033);
    }
    void TearDown() override {
        if (g_media) g_media(VIDEO_NOTIFY_EXIT, nullptr);
        if (video) {
            video->Release();  // stops the player; a video object is not freed by its Release
            delete dynamic_cast<CGraphicObject*>(video);
        }
        tools.StopAllTool();
        RunUntilIdle();
        artbank::EndPictureModule();
        ToolTest::TearDown();
    }
    // The thumb's place on the bar, 0 to 450.
    int Played(CPlayerDlg& player) const {
        RECT r{};
        player.ToolbarButton(ID_VIDEO_THUMB)->GetWindowRect(&r);
        POINT p{r.left, r.top};
        player.ScreenToClient(&p);
        return p.x - player.barLeft;
    }
    // Runs the queue in real time, moving the manual clock so that the decoder's timed waits end.
    bool RunUntilPlayed(CPlayerDlg& player, int atLeast) {
        return wbtesting::WaitUntil([&] { return Played(player) >= atLeast; }, [&] { Advance(5); });
    }
    PassThroughKernel engine;
    IGraphicObject* video = nullptr;
};

}  // namespace

TEST_F(PlayerMedia, AClipPlaysPausesSeeksAndItsScreenshotGoesOntoThePage) {
    const std::filesystem::path clip = wbtesting::MakeVideoClip(folder.path() / "clip.mp4", 320, 240, 2.0);
    ASSERT_TRUE(std::filesystem::exists(clip));
    CWnd* videoWindow = nullptr;
    tools.RunTool(TOOL_VIDEO_PLAYER, &videoWindow);
    ASSERT_NE(videoWindow, nullptr);
    CPlayerDlg& player = *PlayerWindow();
    RunUntilIdle();

    IKernelService* service = nullptr;
    Util::Kernel::GetService(SERVICE_GRAPHIC_FACTORY, &service);
    ASSERT_NE(service, nullptr);
    video = static_cast<IGraphicFactory*>(service)->Create(L"Resource", L"video");
    ASSERT_NE(video, nullptr);
    IGraphicActive* active = nullptr;
    ASSERT_EQ(video->GetInterface(L"active", reinterpret_cast<void**>(&active)), 0);
    const RECT place{0, 0, 320, 240};
    active->SetMediaPath(clip.wstring().c_str());
    active->SetPlayRect(&place);
    active->SetParent(videoWindow->m_hWnd);
    active->CreatePlayer(reinterpret_cast<intptr_t>(&RegisterMedia));
    ASSERT_NE(g_media, nullptr);
    active->OnHostCommand(109, nullptr, nullptr);  // play

    ASSERT_TRUE(RunUntilPlayed(player, 45)) << "the bar follows the video";
    player.DispatchVideoCommand(ID_VIDEO_PLAY_PAUSE);
    EXPECT_EQ(player.playState, VIDEO_PAUSED);
    for (int i = 0; i < 200; ++i) Advance(5);
    const int paused = Played(player);
    // The bar must not move, so there is no event to wait for: a second of the clock, with the decoder given
    // real time to run in it, is the check.
    for (int i = 0; i < 200; ++i) {
        Advance(5);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_LE(Played(player), paused + 5) << "paused, the bar stands";

    POINT seek{player.barLeft + 360, 0};  // 0.8
    player.ClientToScreen(&seek);
    ::SetCursorPos(seek.x, seek.y);
    player.DispatchVideoCommand(ID_VIDEO_PROGRESS);
    EXPECT_EQ(engine.notices.back().code, VIDEO_NOTIFY_SEEK);
    EXPECT_NEAR(engine.notices.back().position, 0.8f, 0.01f);

    player.DispatchVideoCommand(ID_VIDEO_SCREENSHOT);
    ASSERT_EQ(engine.resources.size(), 1u);
    const ResourceInsertInfo& shot = engine.resources[0];
    EXPECT_EQ(shot.kind, 1);
    EXPECT_EQ(shot.x, 200);
    EXPECT_GT(shot.width, 0);
    const std::filesystem::path picture(std::wstring(shot.sourcePath));
    EXPECT_TRUE(std::filesystem::exists(picture)) << picture;
    std::filesystem::remove(picture);
}
