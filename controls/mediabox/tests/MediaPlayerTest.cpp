/*
 * Tests the player from outside, through its factory and interface, and looks into the container
 * where only the windows can show the result. The fixture gives each test a visible host window
 * and a new player; Open loads a sample clip, and PlayFor moves a manual clock in small steps
 * while it waits for the audio worker to follow. Separate tests cover the library's ordinal entry
 * and the aspect fit, which need no window.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "interfaces/MediaPlayer.h"
#include "mediabox/MediaPlayer.h"
#include "oscore/Library.h"
#include "oscore/Text.h"
#include "osmedia/Video.h"
#include "osui/Gdi.h"
#include "osui/Graphics.h"
#include "osui/Input.h"
#include "wbtesting/Clips.h"
#include "wbtesting/TempDir.h"
#include "wbtesting/Waits.h"
#include "wbtesting_ui/UiTest.h"

namespace {

using wbtesting::Clip;

// The library as the audio object reaches it: by name, then ordinal 1.
class Library {
public:
    Library() : module_(os::LoadLibraryByName(L"mediabox.dll")) {}
    // The function from Factory lies in the module, so it may be called only while this object
    // lives.
    ~Library() {
        if (module_) os::FreeLibraryHandle(module_);
    }
    CreateMediaPlayerFn Factory() const {
        // The ordinal under which the library's table lists CreateMediaPlayer.
        return reinterpret_cast<CreateMediaPlayerFn>(os::GetEntryByOrdinal(module_, 1));
    }

private:
    HMODULE module_;
};

class MediaPlayerTest : public wbtesting::UiTest {
protected:
    // The host is shown because a child window counts as visible only when its parents are.
    void SetUp() override {
        UiTest::SetUp();
        ::MoveWindow(host.hwnd(), 0, 0, 800, 600, FALSE);
        ::ShowWindow(host.hwnd(), SW_SHOW);
        player = CreateMediaPlayer(L"CMediaPlayer");
    }
    // Releasing the player destroys its container while the host window, a member of the fixture,
    // still exists.
    void TearDown() override {
        player->Release();
        UiTest::TearDown();
    }
    // Opens the clip at (100, 50) - (420, 308): 320 x 258, the seek bar under 240 lines of picture.
    void Open(Clip clip) {
        const std::wstring path = wbtesting::ClipPath(clip).wstring();
        // An ASSERT leaves only this helper, so a test goes on after a failed open with the
        // failure recorded.
        ASSERT_TRUE(player->Open(path.c_str(), host.hwnd(), &kRect));
        RunUntilIdle();
    }
    // The cast holds because the factory makes nothing but CMediaPlayer.
    CMediaPlayer& Player() { return *static_cast<CMediaPlayer*>(player); }
    HWND Container() { return Player().Container()->m_hWnd; }
    // Moves the manual clock by `ms` in steps the sound's worker keeps up with (it writes half a second
    // ahead), waiting in real time for it to hear each step or reach the end.
    void PlayFor(int ms) {
        for (int done = 0; done < ms; done += kStepMs) {
            // Taken before the clock moves, so each step is measured from where the sound was.
            const double target = Player().Position() + kStepMs / 1000.0;
            const double end = player->GetDuration();
            Advance(kStepMs);
            // Near the end the target is cut to the clip's length: from 1.95 s in a clip of 2.0 s,
            // 2.05 would not be reached. The small tolerance absorbs floating-point rounding.
            const auto heard = [&] { return Player().Position() + 1e-9 >= std::min(target, end); };
            EXPECT_TRUE(wbtesting::WaitUntil(heard)) << "the sound reached " << target;
            // Lets the position and picture timers that came due do their work before the next
            // step.
            RunUntilIdle();
            if (Player().Position() >= end) break;
        }
    }
    static constexpr int kStepMs = 100;

    // The height of 258 is 240 lines of picture and 18 of seek bar.
    static constexpr RECT kRect{100, 50, 420, 308};
    wbtesting::TestHostWindow host;
    IMediaPlayer* player = nullptr;
};

TEST(MediaboxLibraryTest, OrdinalOneMakesAPlayerForExactlyItsClassName) {
    // Declared before the loop and outlives it, so each player is released while its code is still
    // loaded.
    Library library;
    CreateMediaPlayerFn create = library.Factory();
    ASSERT_NE(create, nullptr);
    // The name is compared exactly: another case, a trailing space, an empty name or null makes no
    // player.
    const struct {
        const wchar_t* name;
        bool made;
    } cases[] = {{L"CMediaPlayer", true}, {L"cmediaplayer", false}, {L"CMEDIAPLAYER", false},
                 {L"CMediaPlayer ", false}, {L"CZRFlashPlayer", false}, {L"", false}, {nullptr, false}};
    for (const auto& c : cases) {
        IMediaPlayer* made = create(c.name);
        EXPECT_EQ(made != nullptr, c.made) << (c.name ? os::ToUtf8(c.name) : "null");
        if (made) {
            // A new player must answer these calls before any file is opened.
            EXPECT_EQ(made->Init(), 0);
            EXPECT_FALSE(made->IsOpen());
            EXPECT_EQ(made->GetDuration(), 0.0);
            EXPECT_EQ(made->GetBarHeight(), 0);
            made->Release();
        }
    }
}

TEST_F(MediaPlayerTest, OpenRefusesMissingArgumentsAndDoesNothingWithoutAFile) {
    const std::wstring path = wbtesting::ClipPath(Clip::Mp4).wstring();
    // Each call leaves out one argument; the refusal comes before a container is made, so IsOpen
    // stays false.
    EXPECT_FALSE(player->Open(nullptr, host.hwnd(), &kRect));
    EXPECT_FALSE(player->Open(path.c_str(), nullptr, &kRect));
    EXPECT_FALSE(player->Open(path.c_str(), host.hwnd(), nullptr));
    EXPECT_FALSE(player->IsOpen());
    // From here on there is no graph, and each call has to return its empty answer instead of
    // reaching for one.
    player->Play();
    player->Stop();
    player->Pause();
    EXPECT_EQ(player->GetFrameBitmap(10, 10), nullptr);
    EXPECT_FALSE(player->SaveFrame(10, 10, L"x.bmp"));
    EXPECT_EQ(player->GetVideoSize().cx, 0);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FALSE(player->IsVisible());
    EXPECT_TRUE(player->IsAvailable());
}

TEST_F(MediaPlayerTest, AVideoOpensInAContainerWithTheSeekBarUnderThePicture) {
    Open(Clip::Mp4);
    EXPECT_TRUE(player->IsOpen());
    RECT container{};
    ::GetWindowRect(Container(), &container);
    // The container is 2 pixels wider on each side than kRect: 100 - 2 = 98 and 320 + 4 = 324,
    // with the height unchanged.
    EXPECT_EQ(container.left, 98);
    EXPECT_EQ(container.top, 50);
    EXPECT_EQ(container.right - container.left, 324);
    EXPECT_EQ(container.bottom - container.top, 258);
    EXPECT_EQ(player->GetBarHeight(), 18);
    RECT video{};
    Player().Container()->VideoWindow().GetClientRect(&video);
    EXPECT_EQ(video.bottom, 258 - 18);
    wchar_t title[64]{};
    ::GetWindowTextW(Player().Container()->VideoWindow().m_hWnd, title, 64);
    EXPECT_EQ(std::wstring(title), L"ActiveMovie Window");
    EXPECT_EQ(player->GetVideoSize().cx, 320);
    EXPECT_EQ(player->GetVideoSize().cy, 240);
    EXPECT_NEAR(player->GetDuration(), 2.0, 0.1);
    EXPECT_TRUE(player->IsVisible());
    // The position is still 0, which does not count as playing.
    EXPECT_FALSE(player->IsPlaying());
    // The rectangle as asked for, 100, not the container's 98.
    EXPECT_EQ(player->GetRect().left, kRect.left);
    // About 2000 ms divided by 1000, in whole seconds.
    EXPECT_EQ(Player().Container()->SeekBar().GetRangeMax(), 2);
}

TEST_F(MediaPlayerTest, PlayPauseStopAndTheEnd) {
    Open(Clip::Mp4);
    player->Play();
    PlayFor(1000);
    EXPECT_TRUE(player->IsPlaying());
    // After 1000 ms the half-second timer has moved the bar to second 1.
    EXPECT_EQ(Player().Container()->SeekBar().GetPos(), 1);
    player->Pause();
    const double pausedAt = Player().Container()->SeekBar().GetPos();
    Advance(500);
    // Pausing kills the position timer, so the clock can move on without the bar following.
    EXPECT_EQ(Player().Container()->SeekBar().GetPos(), pausedAt);
    EXPECT_TRUE(player->IsPlaying());  // a paused graph away from both ends counts as playing

    player->Stop();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(Player().Container()->SeekBar().GetPos(), 0);

    player->Play();
    // Longer than the clip: PlayFor leaves its loop once the end is reached.
    PlayFor(3000);
    EXPECT_FALSE(player->IsPlaying());  // at the stop time
    player->Play();                     // starts again from the beginning
    PlayFor(500);
    EXPECT_TRUE(player->IsPlaying());
    // 500 ms is still within second 0; the rewind has taken the bar back from the end.
    EXPECT_EQ(Player().Container()->SeekBar().GetPos(), 0);
}

TEST_F(MediaPlayerTest, ASoundFileHasNoPictureToShowOrSave) {
    Open(Clip::Wav);
    EXPECT_TRUE(player->IsOpen());
    EXPECT_FALSE(player->IsVisible());
    EXPECT_EQ(player->GetVideoSize().cx, 0);
    // No picture window means a stored frame size of 0 x 0, so there is no default size to grab
    // at.
    EXPECT_EQ(player->GetFrameBitmap(0, 0), nullptr);
    wbtesting::TempDir dir;
    EXPECT_FALSE(player->SaveFrame(0, 0, (dir.path() / "a.bmp").wstring().c_str()));
    // Sound alone still drives the position.
    player->Play();
    PlayFor(1000);
    EXPECT_TRUE(player->IsPlaying());
}

TEST_F(MediaPlayerTest, SaveFrameWritesThePictureTheExtensionNames) {
    Open(Clip::Mp4);
    wbtesting::TempDir dir;
    // A size of 0 x 0 means the clip's own 320 x 240. "jpg" fails because the encoder is known as
    // image/jpeg, and "abcdefghijk" has 11 letters, one more than allowed.
    const struct {
        const char* name;
        int cx, cy;
        bool saved;
        int width, height;
    } cases[] = {
        {"own.bmp", 320, 240, true, 320, 240},   {"thumb.png", 160, 120, true, 160, 120},
        {"zero.bmp", 0, 0, true, 320, 240},      {"photo.jpeg", 320, 240, true, 320, 240},
        {"photo.jpg", 320, 240, false, 0, 0},    {"noextension", 320, 240, false, 0, 0},
        {"long.abcdefghijk", 320, 240, false, 0, 0}, {"unknown.xyz", 320, 240, false, 0, 0},
    };
    for (const auto& c : cases) {
        const std::wstring path = (dir.path() / c.name).wstring();
        EXPECT_EQ(player->SaveFrame(c.cx, c.cy, path.c_str()) != 0, c.saved) << c.name;
        // A refused save must not leave an empty file behind.
        EXPECT_EQ(std::filesystem::exists(path), c.saved) << c.name;
        if (!c.saved) continue;
        std::unique_ptr<osui::gfx::Bitmap> saved(osui::gfx::Bitmap::FromFile(path.c_str()));
        ASSERT_NE(saved, nullptr) << c.name;
        EXPECT_EQ(saved->GetWidth(), static_cast<UINT>(c.width)) << c.name;
        EXPECT_EQ(saved->GetHeight(), static_cast<UINT>(c.height)) << c.name;
    }
    EXPECT_FALSE(player->SaveFrame(320, 240, nullptr));
    EXPECT_FALSE(player->SaveFrame(320, 240, L""));
}

TEST_F(MediaPlayerTest, GrabsFollowThePositionAndStayThePlayers) {
    Open(Clip::Mp4);
    HBITMAP first = player->GetFrameBitmap(0, 0);
    ASSERT_NE(first, nullptr);
    BITMAP info{};
    GetObjectW(first, sizeof info, &info);
    // 320 asked for plus the container's 4 extra pixels; the clip itself is 320 wide.
    EXPECT_EQ(info.bmWidth, 324);  // the picture window's size
    EXPECT_EQ(info.bmHeight, 240);
    auto pixels = [](HBITMAP bitmap) {
        // The grab is a DIB section, so bmBits points at its pixels. They are copied out because
        // the next grab deletes the bitmap.
        BITMAP b{};
        GetObjectW(bitmap, sizeof b, &b);
        const auto* bits = static_cast<const uint8_t*>(b.bmBits);
        return std::vector<uint8_t>(bits, bits + b.bmWidthBytes * b.bmHeight);
    };
    const auto atStart = pixels(first);
    player->Play();
    PlayFor(1500);
    player->Pause();
    HBITMAP later = player->GetFrameBitmap(100, 80);
    ASSERT_NE(later, nullptr);
    GetObjectW(later, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 100);
    // A type of 0 means that the handle no longer names a GDI object.
    EXPECT_EQ(GetObjectType(first), 0u);  // the previous grab was replaced
    // Grabbed at the first grab's size, so a difference comes from the picture and not from the
    // dimensions.
    HBITMAP again = player->GetFrameBitmap(324, 240);
    EXPECT_NE(pixels(again), atStart);

    // The left and right edges of the first are both 5, so it is empty and must be refused.
    const RECT none{5, 5, 5, 20}, some{0, 0, 64, 48};
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP target = CreateCompatibleBitmap(screen, 64, 48);
    SelectObject(memory, target);
    EXPECT_FALSE(player->DrawFrame(nullptr, &some));
    EXPECT_FALSE(player->DrawFrame(memory, &none));
    EXPECT_TRUE(player->DrawFrame(memory, &some));
    // The DC goes first, since the bitmap cannot be deleted while it is selected there.
    DeleteDC(memory);
    DeleteObject(target);
    ReleaseDC(nullptr, screen);
}

TEST_F(MediaPlayerTest, SetWindowPosMovesTheContainerAndRecordsItsRectangle) {
    Open(Clip::Mp4);
    // Here the size is used as given, without the extra 2 pixels: 10 + 200 = 210 and 20 + 150 =
    // 170, in the host's coordinates.
    EXPECT_TRUE(player->SetWindowPos(10, 20, 200, 150, 0));
    const RECT r = player->GetRect();
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right, 210);
    EXPECT_EQ(r.bottom, 170);
    RECT video{};
    Player().Container()->VideoWindow().GetClientRect(&video);
    EXPECT_EQ(video.bottom, 150 - 18);
    // 0 is SW_HIDE and 5 is SW_SHOW.
    player->Show(0);
    EXPECT_FALSE(::IsWindowVisible(Container()));
    player->Show(5);
    EXPECT_TRUE(::IsWindowVisible(Container()));
}

TEST_F(MediaPlayerTest, ClicksOnThePictureGoToTheOwnerInItsCoordinates) {
    Open(Clip::Mp4);
    // The click lands on the picture window, goes to the container and from there to the host. Two
    // conversions on the way must bring it back to (150, 100).
    wbtesting::Input::Click(wbtesting::Input::ClientPoint(host.hwnd(), 150, 100));
    const auto downs = host.Received(WM_LBUTTONDOWN);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(GET_X_LPARAM(downs[0].lParam), 150);
    EXPECT_EQ(GET_Y_LPARAM(downs[0].lParam), 100);
    // Press and release of the right button are passed on separately, so the host gets one of
    // each.
    wbtesting::Input::Click(wbtesting::Input::ClientPoint(host.hwnd(), 150, 100), osui::MouseButton::Right);
    EXPECT_EQ(host.Received(WM_RBUTTONDOWN).size(), 1u);
    EXPECT_EQ(host.Received(WM_RBUTTONUP).size(), 1u);
}

TEST_F(MediaPlayerTest, DraggingTheSeekBarSeeksWhenReleased) {
    Open(Clip::Mp4);
    HWND bar = Player().Container()->SeekBar().m_hWnd;
    // The press at x = 6 is on the thumb, which stands at the left end, so this is a drag and not
    // a jump.
    wbtesting::Input::Drag(wbtesting::Input::ClientPoint(bar, 6, 9), wbtesting::Input::ClientPoint(bar, 250, 9), 4);
    RunUntilIdle();
    EXPECT_EQ(Player().Container()->SeekBar().ReadPos(), 1);
    EXPECT_FALSE(Player().Container()->m_bDragging);
    // The clip is not running, and the bar seeks in whole seconds, so position 1 gives exactly
    // 1.0.
    EXPECT_DOUBLE_EQ(Player().Position(), 1.0);
    EXPECT_TRUE(host.Received(WM_LBUTTONDOWN).empty());  // the bar's clicks are not the owner's
}

TEST(AspectFitTest, KeepsThePicturesShapeWithEqualBars) {
    // In the third case the width limits: h = 320 * 240 / 320 = 240, and (400 - 240) / 2 = 80 is
    // left above and below. The fourth has its origin at (10, 10) and already the right shape, 160
    // x 90; the last has no picture width and gets the area back.
    const struct {
        RECT area;
        int width, height;
        RECT fit;
    } cases[] = {
        {{0, 0, 320, 240}, 320, 240, {0, 0, 320, 240}},
        {{0, 0, 400, 240}, 320, 240, {40, 0, 360, 240}},
        {{0, 0, 320, 400}, 320, 240, {0, 80, 320, 320}},
        {{10, 10, 170, 100}, 16, 9, {10, 10, 170, 100}},
        {{0, 0, 100, 100}, 0, 240, {0, 0, 100, 100}},
    };
    for (const auto& c : cases) {
        const RECT r = mediabox::FitKeepingAspect(c.area, c.width, c.height);
        EXPECT_EQ(r.left, c.fit.left);
        EXPECT_EQ(r.top, c.fit.top);
        EXPECT_EQ(r.right, c.fit.right);
        EXPECT_EQ(r.bottom, c.fit.bottom);
    }
}

}  // namespace
