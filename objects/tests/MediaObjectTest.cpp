/*
 * Checks the audio, flash and video objects of a page, from their bare geometry and commands to
 * real playback, and the functions that fit and draw video frames. A playing test gives an object
 * its file and its parent window first, then has the player created and drives it by numbered
 * commands. Video progress comes back as messages to the host window, so the tests run the queue
 * and move a manual clock until the awaited one is there. Some state is shared by the whole
 * process, such as the count of players, the current video and the sound output, which is why
 * counts are compared with an earlier value and the video fixture puts the sound output back.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "../src/media/FrameSurface.h"
#include "TestSupport.h"
#include "groundwork/PathUtil.h"
#include "interfaces/HostMessages.h"
#include "mediabox/MediaPlayer.h"
#include "oscore/Text.h"
#include "osmedia/Audio.h"
#include "osui/Graphics.h"
#include "pagemodel/GraphicFactory.h"
#include "pagemodel/GraphicMedia.h"
#include "wbtesting/Waits.h"
#include "widgetry/MediaControls.h"
#include "reelcore/VideoPlay.h"
#include "wbtesting/Clips.h"
#include "wbtesting_ui/UiTest.h"

namespace {

using wbtesting::Clip;

// A page window inside the host window, as the board's view lies in the host's main window.
class MediaObjectTest : public wbtesting::UiTest {
protected:
    // The base is set up first. The host is shown because a child window counts as visible only
    // when its parents are; otherwise the check that a player was hidden would pass without any
    // hiding. The view fills the host's 1000 x 700.
    void SetUp() override {
        UiTest::SetUp();
        ::MoveWindow(host.hwnd(), 0, 0, 1000, 700, FALSE);
        ::ShowWindow(host.hwnd(), SW_SHOW);
        view = CreateWindowExW(0, L"CWnd", L"view", WS_CHILD | WS_VISIBLE, 0, 0, 1000, 700, host.hwnd(), 0, nullptr);
    }
    // The view goes before the base is torn down; the host, a member of the fixture, is destroyed
    // only after this has returned.
    void TearDown() override {
        ::DestroyWindow(view);
        UiTest::TearDown();
    }
    static std::wstring ClipPath(Clip clip) { return wbtesting::ClipPath(clip).wstring(); }

    wbtesting::TestHostWindow host;
    HWND view = nullptr;
};

TEST(MediaFactoryTest, MakesTheThreeKindsAsActiveObjects) {
    auto* factory = new CGraphicFactory;
    for (const wchar_t* kind : {L"audio", L"flash", L"video"}) {
        // Both ways of asking give the same object: the category Resource with the kind as type,
        // or the kind as both. The category reported is "active" either way.
        for (IGraphicObject* object : {factory->Create(L"Resource", kind), factory->Create(kind, kind)}) {
            ASSERT_NE(object, nullptr) << os::ToUtf8(kind);
            std::wstring type, category;
            object->GetType(type);
            object->GetCategory(category);
            EXPECT_EQ(type, kind);
            EXPECT_EQ(category, L"active");
            // Starts as a non-null value, so the check below proves that a refused interface
            // writes null instead of leaving the pointer alone.
            void* found = reinterpret_cast<void*>(1);
            EXPECT_EQ(object->GetInterface(L"Resource", &found), 1);
            EXPECT_EQ(found, nullptr);
            EXPECT_EQ(object->GetInterface(L"active", &found), 0);
            EXPECT_NE(found, nullptr);
            // A media object does not answer hits on the page, even though it is active.
            EXPECT_EQ(object->HitTest(1, 1, 0), 0);
            delete dynamic_cast<CGraphicObject*>(object);  // flash and video objects ignore Release
        }
    }
    factory->Release();
}

TEST(MediaObjectBaseTest, GeometryCommandsAndTheirRefusals) {
    CGraphicAudio audio;
    const RECT asked{10, 20, 300, 400};
    audio.SetPlayRect(&asked);
    RECT bound{};
    audio.GetPlayRect(&bound);
    // The asked height of 380 is ignored: the bar makes it 63, measured from the top that was
    // asked for, while the right edge stays at 300.
    EXPECT_EQ(bound.bottom - bound.top, 30 + 33);  // an audio object is as high as its bar
    EXPECT_EQ(bound.right, 300);

    // The offset is packed into the pointer value itself as two signed 16-bit halves, x low and y
    // high: 0xFFFF0010 gives x = 0x0010 = 16 and y = 0xFFFF = -1.
    audio.DoCommand(GCMD_MEDIA_SET_OFFSET, reinterpret_cast<void*>(uintptr_t{0xFFFF0010}), 0);
    EXPECT_EQ(audio.PlayerOffset().x, 16);
    EXPECT_EQ(audio.PlayerOffset().y, -1);
    // A negative zoom is refused without an error: the call answers 1 and the zoom stays at 1.0.
    EXPECT_EQ(audio.SetZoom(-1), 1);
    EXPECT_EQ(audio.PlayerZoom(), 1.0f);
    // Unlike the offset, the zoom is passed as a pointer to a float, and a negative value is
    // ignored on this way too.
    float half = 0.5f, negative = -2;
    audio.DoCommand(GCMD_MEDIA_SET_ZOOM, &negative, 0);
    EXPECT_EQ(audio.PlayerZoom(), 1.0f);
    audio.DoCommand(GCMD_MEDIA_SET_ZOOM, &half, 0);
    EXPECT_EQ(audio.PlayerZoom(), 0.5f);

    // Without a player: the frame commands answer -1, the others 0, an unknown code -1 (audio: 0).
    CGraphicVideo video;
    RECT area{};
    EXPECT_EQ(video.DoCommand(GCMD_MEDIA_SAVE_FRAME, const_cast<wchar_t*>(L"x.bmp"), 0), -1);
    EXPECT_EQ(video.DoCommand(GCMD_MEDIA_VIDEO_AREA, &area, 0), -1);
    EXPECT_EQ(video.DoCommand(GCMD_MEDIA_DRAW_FRAME, nullptr, 0), -1);
    EXPECT_EQ(video.DoCommand(GCMD_MEDIA_353, nullptr, 0), 0);
    EXPECT_EQ(video.DoCommand(999, nullptr, 0), -1);
    EXPECT_EQ(audio.DoCommand(999, nullptr, 0), 0);

    // 390 after a pause of an audio object: its state is always 0, so nothing is resumed.
    audio.DoCommand(GCMD_MEDIA_PAUSE, nullptr, 0);
    audio.DoCommand(GCMD_MEDIA_RESUME, nullptr, 0);
    // Neither pause nor resume creates a player as a side effect.
    EXPECT_EQ(audio.Player(), nullptr);
    EXPECT_EQ(audio.SavedState(), 0);
}

// A media file goes with the saved document when it lies in one of the document's media folders,
// sounds among them; a file elsewhere is not the document's.
TEST(MediaObjectBaseTest, FilesInTheDocumentsMediaFoldersAreCollected) {
    const struct {
        const wchar_t* path;
        const wchar_t* collected;  // empty: nothing
    } cases[] = {
        {L"/doc/Sounds/bell.wav", L"Sounds\\bell.wav"},
        {L"/doc/sounds/bell2.mp3", L"sounds\\bell2.mp3"},
        {L"/doc/avmedia/film.mp4", L"avmedia\\film.mp4"},
        {L"/doc/Flash/movie.swf", L"Flash\\movie.swf"},
        {L"/doc/mediaboxMedia/clip.mp4", L"mediaboxMedia\\clip.mp4"},
        {L"/home/user/bell.wav", L""},
        {L"/doc/nosounds/bell.wav", L""},
    };
    // No document is named to the object, so the folder names in the path decide. They match in
    // any case, Sounds like sounds, but only as a whole: nosounds does not count. The collected
    // name keeps the spelling of the path and takes a backslash.
    for (const auto& c : cases) {
        CGraphicAudio audio;
        audio.SetMediaPath(c.path);
        StringList files;
        // The answer is 1 even when nothing was collected, so only the list tells whether the file
        // belongs to the document.
        EXPECT_EQ(audio.CollectAttachments(files), 1);
        const StringList expected = *c.collected ? StringList{c.collected} : StringList{};
        EXPECT_EQ(files, expected) << os::ToUtf8(c.path);
    }
}

TEST(MediaObjectBaseTest, ClonesKeepTheFileAndNotThePlayer) {
    CGraphicAudio audio;
    audio.SetMediaPath(L"/tmp/a.wav");
    audio.SetMediaTag(7);
    // 42 is a made-up handle that only has to be carried over; with no player created, no window
    // is made under it.
    audio.DoCommand(GCMD_MEDIA_SET_PARENT, reinterpret_cast<void*>(uintptr_t{42}), 0);
    // The clone is released, not deleted, and the cast below checks that it is a real audio object
    // and not some other kind.
    std::unique_ptr<IGraphicObject, void (*)(IGraphicObject*)> clone(audio.Clone(),
                                                                      [](IGraphicObject* o) { o->Release(); });
    auto* copy = dynamic_cast<CGraphicAudio*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetMediaPath(), L"/tmp/a.wav");
    EXPECT_EQ(copy->GetMediaTag(), 7);
    EXPECT_EQ(copy->ParentWindow(), reinterpret_cast<HWND>(uintptr_t{42}));
}

TEST_F(MediaObjectTest, AnAudioObjectPlaysThroughTheMediaPlayerComponentLoadedOnce) {
    CGraphicAudio first, second;
    const RECT place{100, 100, 500, 200};
    for (CGraphicAudio* audio : {&first, &second}) {
        audio->SetPlayRect(&place);
        audio->SetMediaPath(ClipPath(Clip::Wav).c_str());
        audio->SetParent(view);
    }
    // The count belongs to the process, so the test measures from where it stands now.
    const int before = CGraphicAudio::PlayersMade();
    // Play creates the missing player by itself, so the first object needs no separate create
    // command; together with the second object's player that makes two more.
    EXPECT_EQ(first.DoCommand(GCMD_MEDIA_PLAY, nullptr, 0), 0);
    ASSERT_NE(first.Player(), nullptr);
    EXPECT_TRUE(CGraphicAudio::LibraryLoaded());
    second.DoCommand(GCMD_MEDIA_CREATE_PLAYER, nullptr, 0);
    EXPECT_EQ(CGraphicAudio::PlayersMade(), before + 2);
    first.DoCommand(GCMD_MEDIA_CREATE_PLAYER, nullptr, 0);  // one player per object
    EXPECT_EQ(CGraphicAudio::PlayersMade(), before + 2);

    // The player holds the object's file at the object's place, and plays it.
    ASSERT_TRUE(first.Player()->IsOpen());
    EXPECT_NEAR(first.Player()->GetDuration(), 2.0, 0.1);
    // The player is set in by 2 from the object's left edge, 100.
    EXPECT_EQ(first.Player()->GetRect().left, 102);
    // Playing begins only once messages have run and time has passed, so each round of the wait
    // moves the manual clock on by 20.
    EXPECT_TRUE(wbtesting::WaitUntil([&] { return first.Player()->IsPlaying(); }, [&] { Advance(20); }));
    first.DoCommand(GCMD_MEDIA_STOP, nullptr, 0);
    EXPECT_FALSE(first.Player()->IsPlaying());
}

TEST_F(MediaObjectTest, AnAudioObjectTakesItsPlayerWithIt) {
    // Leaving the inner block destroys the object, and the count falls back to this value:
    // PlayersMade tells how many players exist now, not how many were made in all.
    const int before = CGraphicAudio::PlayersMade();
    {
        CGraphicAudio audio;
        audio.SetParent(view);
        audio.CreatePlayer(0);
        ASSERT_NE(audio.Player(), nullptr);
        EXPECT_EQ(CGraphicAudio::PlayersMade(), before + 1);
    }
    EXPECT_EQ(CGraphicAudio::PlayersMade(), before);
    EXPECT_TRUE(CGraphicAudio::LibraryLoaded());  // kept for the players still to come
}

TEST_F(MediaObjectTest, ThePlayerWindowFollowsTheObjectButNotForNothing) {
    CGraphicAudio audio;
    const RECT place{100, 100, 500, 200};
    audio.SetPlayRect(&place);
    audio.SetParent(view);
    audio.SetMediaPath(ClipPath(Clip::Wav).c_str());
    audio.CreatePlayer(0);
    ASSERT_NE(audio.Player(), nullptr);
    EXPECT_EQ(audio.Player()->GetRect().left, 102);
    // With the object at 100, 100 the player stands at 102, 114: it is set in by 2 from the left
    // and by 14 from the top.
    EXPECT_EQ(audio.Player()->GetRect().top, 114);
    // Moves the player behind the object's back. If a move or resize by zero placed it again, left
    // would jump back to 102.
    audio.Player()->SetWindowPos(0, 0, 10, 10, 0);
    audio.MoveBy(0, 0);
    audio.ResizeBy(0, 0);
    EXPECT_EQ(audio.Player()->GetRect().left, 0);  // not placed again
    // A real move places the player from the object's own position, so the strange place is
    // forgotten: 100 + 10 + 2 = 112.
    audio.MoveBy(10, 0);
    EXPECT_EQ(audio.Player()->GetRect().left, 112);
    // The offset, x = 2 and y = 5, is subtracted like a scroll position: 112 - 2 = 110 and 114 - 5
    // = 109. Setting it also places the player at once.
    audio.DoCommand(GCMD_MEDIA_SET_OFFSET, reinterpret_cast<void*>(uintptr_t{0x00050002}), 0);
    EXPECT_EQ(audio.Player()->GetRect().left, 110);
    EXPECT_EQ(audio.Player()->GetRect().top, 109);
    // Hiding acts on the window of the player's container; the player itself stays and can still
    // be asked for it.
    audio.DoCommand(GCMD_MEDIA_HIDE, nullptr, 0);
    EXPECT_FALSE(::IsWindowVisible(static_cast<CMediaPlayer*>(audio.Player())->Container()->m_hWnd));
}

TEST_F(MediaObjectTest, OnlyTheFirstFlashObjectListens) {
    CGraphicFlash first, second;
    first.SetID(1), second.SetID(2);  // the registry keeps one window per object id
    for (CGraphicFlash* flash : {&first, &second}) {
        // The file does not exist, and the player is created all the same.
        flash->SetMediaPath(L"/nowhere/movie.swf");
        flash->SetParent(view);
        flash->CreatePlayer(0);
        ASSERT_NE(flash->Player(), nullptr);
        RECT bound{};
        flash->GetPlayRect(&bound);
        EXPECT_EQ(bound.right - bound.left, 0);  // a flash object takes no room on the page
    }
    EXPECT_FALSE(second.Listening());  // the first object made in the process is the one that listens
    EXPECT_NE(first.Player(), second.Player());
    // Closes the windows made here while both objects are still alive, so that none is left for a
    // later test.
    widgetry::CloseAllMediaWindows();
}

TEST(FrameSurfaceTest, PresentRectKeepsTheAspectWithEqualBars) {
    const struct {
        RECT client;
        int width, height;
        RECT shown;
    } cases[] = {
        {{0, 0, 800, 450}, 800, 450, {0, 0, 800, 450}},
        {{0, 0, 1600, 900}, 800, 450, {0, 0, 1600, 900}},
        {{0, 0, 1000, 450}, 800, 450, {100, 0, 900, 450}},
        {{0, 0, 800, 600}, 800, 450, {0, 75, 800, 525}},
    };
    // The picture is scaled up as well as down, and what is left over is split evenly. In 1000 x
    // 450 it is 800 wide, leaving 100 on each side; in 800 x 600 it is 450 high, leaving 75 above
    // and below.
    for (const auto& c : cases) EXPECT_EQ(pagemodel::PresentRect(c.client, c.width, c.height), c.shown);
}

// A quarter turn swaps the sides and a half turn brings them back. The cosine of the nearest
// double to a quarter turn is not exactly 0, so a plain rounding up of 20 plus that tiny rest
// could give 21; the box must be exact.
TEST(FrameSurfaceTest, TurnedFramesShowInTheirTurnedBox) {
    const struct {
        double radians;
        SIZE box;
    } cases[] = {{0, {40, 20}}, {1.5707963267948966, {20, 40}}, {3.141592653589793, {40, 20}}};
    for (const auto& c : cases) {
        const SIZE box = pagemodel::TurnedSize(40, 20, c.radians);
        EXPECT_EQ(box.cx, c.box.cx) << c.radians;
        EXPECT_EQ(box.cy, c.box.cy) << c.radians;
    }
}

TEST(FrameSurfaceTest, AFailedSetUpDrawsNothingAndGoesOn) {
    // With no window to draw on, DrawFrame must answer 0 and leave the process able to call it
    // again, here with an empty size as well.
    pagemodel::SetSurfaceWindow(nullptr);
    osui::gfx::Bitmap frame(16, 16);
    EXPECT_EQ(pagemodel::DrawFrame(16, 16, &frame, nullptr), 0);
    EXPECT_EQ(pagemodel::DrawFrame(0, 0, &frame, nullptr), 0);
}

// The video object on the stand-in decoder, with a recording sound output (it hears at once, so the
// clip plays through as fast as it decodes).
class VideoObjectTest : public MediaObjectTest {
protected:
    // The host and the view have to exist first. The sound output is set before any test creates a
    // decoder, so that none plays on a real device. The place of 320 x 240 is only a start,
    // replaced once the size of a frame is known.
    void SetUp() override {
        MediaObjectTest::SetUp();
        CVideoInterface::SetAudioSinkForTests(std::make_shared<osmedia::RecordingAudioSink>());
        const RECT place{0, 0, 320, 240};
        video.SetPlayRect(&place);
    }
    // Undone in the reverse order: the command 118 goes out while the sound output and the windows
    // are still there, then the output is reset, and the windows go last. The video object is a
    // member and lives on until after this.
    void TearDown() override {
        CGraphicVideo::HostCommand(118, nullptr);
        CVideoInterface::SetAudioSinkForTests(nullptr);
        MediaObjectTest::TearDown();
    }
    // Runs the queue until a notice with that progress (or more) has reached the host, in real time; the
    // manual clock moves along so that the decoder's timed waits end.
    bool WaitForNotice(float progress) {
        // Looks through all messages received so far, so a notice that came before the wait began
        // counts too. With progress 0 the very first one is enough.
        const auto arrived = [&] {
            for (const auto& m : host.Received(WM_VIDEO_FRAME))
                if (reinterpret_cast<VideoFrameInfo*>(m.lParam)->progress >= progress) return true;
            return false;
        };
        return wbtesting::WaitUntil(arrived, [&] { Advance(5); });
    }
    // Until a frame is held to draw: the first notice may only say the frame's size changed (kind 0).
    bool WaitForFrame() {
        // The order of the two conditions matters: the notice is looked into only after a message
        // has reached the host.
        const auto held = [&] { return !host.Received(WM_VIDEO_FRAME).empty() && video.Notice()->kind == 1; };
        return wbtesting::WaitUntil(held, [&] { Advance(5); });
    }
    CGraphicVideo video;
};

TEST_F(VideoObjectTest, TheFirstFrameArrivesPausedAtTheFramesSize) {
    video.SetMediaPath(ClipPath(Clip::Mp4).c_str());
    video.SetParent(view);
    video.CreatePlayer(0);
    ASSERT_NE(video.Decoder(), nullptr);
    // The play states these tests go through are 1 for paused, 2 for playing and 3 for played to
    // the end; a new player opens paused.
    EXPECT_EQ(video.PlayState(), 1);
    EXPECT_TRUE(video.IsVideoOpen());
    // Creating the player makes this object the current video, the one the static HostCommand
    // reaches in the tests below.
    EXPECT_EQ(CGraphicVideo::Current(), &video);
    ASSERT_TRUE(WaitForNotice(0));
    // The clip's frames are 800 x 450, and the object takes that size over from the 320 x 240 it
    // was given in SetUp.
    EXPECT_EQ(CGraphicVideo::FrameSize().cx, 800);
    RECT bound{};
    video.GetPlayRect(&bound);
    EXPECT_EQ(bound.right, 800);
    EXPECT_EQ(bound.bottom, 450);
    EXPECT_EQ(video.Notice()->kind, 1);
}

TEST_F(VideoObjectTest, PlayingToTheEndPostsProgressOneAndState3) {
    video.SetMediaPath(ClipPath(Clip::Mp4).c_str());
    video.SetParent(view);
    video.CreatePlayer(0);
    // 103 starts the playing, and the state changes at once, before any further frame has arrived.
    EXPECT_EQ(video.OnHostCommand(103, nullptr, nullptr), 1);
    EXPECT_EQ(video.PlayState(), 2);
    ASSERT_TRUE(WaitForNotice(1.0f));
    EXPECT_EQ(video.PlayState(), 3);
    EXPECT_FLOAT_EQ(video.Notice()->progress, 1.0f);
    // 109 at the end: a new decoder, paused on the first picture again.
    video.OnHostCommand(109, nullptr, nullptr);
    EXPECT_EQ(video.PlayState(), 1);
    EXPECT_NE(video.Decoder(), nullptr);
}

// The video player's codes: 112 pauses (a paused video stays paused), 111 resumes and plays to the end.
TEST_F(VideoObjectTest, ThePlayersPauseAndResumeCodes) {
    video.SetMediaPath(ClipPath(Clip::Mp4).c_str());
    video.SetParent(view);
    video.CreatePlayer(0);
    ASSERT_EQ(video.PlayState(), 1);
    // Sent through the static HostCommand, without naming the object; the checks on video show
    // that the current one received it.
    CGraphicVideo::HostCommand(112, nullptr);
    EXPECT_EQ(video.PlayState(), 1) << "pause keeps a paused video paused";
    CGraphicVideo::HostCommand(111, nullptr);
    EXPECT_EQ(video.PlayState(), 2) << "resume plays";
    ASSERT_TRUE(WaitForNotice(1.0f));
    EXPECT_EQ(video.PlayState(), 3);
}

// Takes no sound at all: a sound file never ends, so its no-picture state stays.
class StuckSink final : public osmedia::AudioSink {
public:
    void Start(int, int) override {}
    size_t Write(std::span<const int16_t>) override { return 0; }
    uint64_t PlayedFrames() const override { return 0; }
    void Halt() override {}
    void SetVolume(double) override {}
};

TEST_F(VideoObjectTest, ASoundFileShowsTheDefaultPicture) {
    // Replaces the sound output of SetUp, which has to happen before CreatePlayer; TearDown resets
    // this one as well.
    CVideoInterface::SetAudioSinkForTests(std::make_shared<StuckSink>());
    video.SetMediaPath(ClipPath(Clip::Wav).c_str());
    video.SetParent(view);
    video.CreatePlayer(0);
    ASSERT_TRUE(WaitForNotice(0));
    // The clock is not moved here: the state has to come about from running the queue alone.
    EXPECT_TRUE(wbtesting::WaitUntil([&] { return video.NoPicture(); }));
    osui::gfx::Bitmap target(320, 240);
    osui::gfx::Graphics g(&target);
    // White is the ground against which the drawing is told apart, so the centre pixel changes
    // only if something was drawn there.
    g.Clear(osui::gfx::Color(0xFFFFFFFFu));
    EXPECT_EQ(video.DrawContent(&g), 1);
    osui::gfx::Color centre;
    target.GetPixel(160, 120, &centre);
    EXPECT_NE(centre.Argb, 0xFFFFFFFFu);  // the shipped picture was drawn
}

TEST_F(VideoObjectTest, FramesAreDrawnIntoTheViewWithTheAspectKept) {
    video.SetMediaPath(ClipPath(Clip::Mp4).c_str());
    video.SetParent(view);
    video.CreatePlayer(0);
    ASSERT_TRUE(WaitForFrame());
    osui::gfx::Bitmap target(1000, 700);
    osui::gfx::Graphics g(&target);
    g.Clear(osui::gfx::Color(0xFFFFFFFFu));
    EXPECT_EQ(video.DrawContent(&g), 1);
    osui::gfx::Color bar, picture;
    // 1000 / 800 = 1.25 makes the picture about 562 high, which leaves some 69 rows of bar above
    // it. Row 10 lies in that bar and must keep the white of Clear; row 350 is the middle.
    target.GetPixel(500, 10, &bar);        // 1000 x 700 holds 800 x 450 scaled to 1000 x 562: bars above
    target.GetPixel(500, 350, &picture);
    EXPECT_EQ(bar.Argb, 0xFFFFFFFFu);
    EXPECT_NE(picture.Argb, 0xFFFFFFFFu);
}

TEST_F(VideoObjectTest, ATinyRotationCountsAsNoneAndAQuarterTurnStandsTheFrameUp) {
    video.SetMediaPath(ClipPath(Clip::Mp4).c_str());
    video.SetParent(view);
    video.CreatePlayer(0);
    ASSERT_TRUE(WaitForFrame());
    // The quarter turn makes the frame 450 x 800. Scaled by 700 / 800 it is about 394 wide,
    // leaving some 303 on each side, so (10, 350) falls in a bar and (500, 10) in the picture. The
    // tiny angle must give the same bars as no turn at all.
    const struct {
        float rotation;
        bool barsLeftAndRight;  // 1000 x 700 shows a wide frame with bars above, a standing one beside
    } cases[] = {{0.0000005f, false}, {1.5707964f, true}};
    for (const auto& c : cases) {
        // The command 110 takes a pointer to a double, so the float of the table is widened first;
        // passing its own address would be read wrongly.
        double value = c.rotation;
        CGraphicVideo::HostCommand(110, &value);
        osui::gfx::Bitmap target(1000, 700);
        osui::gfx::Graphics g(&target);
        g.Clear(osui::gfx::Color(0xFFFFFFFFu));
        EXPECT_EQ(video.DrawContent(&g), 1);
        osui::gfx::Color side, top;
        target.GetPixel(10, 350, &side);
        target.GetPixel(500, 10, &top);
        EXPECT_EQ(side.Argb == 0xFFFFFFFFu, c.barsLeftAndRight) << c.rotation;
        EXPECT_EQ(top.Argb == 0xFFFFFFFFu, !c.barsLeftAndRight) << c.rotation;
    }
    // Turned back to 0 so that no rotation is left behind.
    double none = 0;
    CGraphicVideo::HostCommand(110, &none);
}

TEST_F(VideoObjectTest, SnapshotsAreNumberedAfterTheFirst) {
    video.SetMediaPath(ClipPath(Clip::Mp4).c_str());
    video.SetParent(view);
    video.CreatePlayer(0);
    ASSERT_TRUE(WaitForFrame());
    // Static, so that the lambda can reach it without a capture; only a lambda without captures
    // converts to a plain function pointer. It is cleared because it would keep its entries if the
    // test ran again in the same process.
    static std::vector<std::wstring> written;
    written.clear();
    auto record = [](int32_t code, const wchar_t* path, int32_t width, int32_t, void*) {
        EXPECT_EQ(code, 160);
        EXPECT_EQ(width, 800);
        written.push_back(path);
    };
    const std::filesystem::path folder(QuorvelUtil::FS::GetAppDataPath());
    // A picture left from an earlier run would take the plain name and the first snapshot would be
    // numbered.
    std::filesystem::remove(folder / "VideoCap.bmp");
    // The unary plus turns the lambda into a function pointer, which is passed as void*. Snapshots
    // can be asked for by 160 on the object or by 114 through the static command, and the callback
    // is told the code 160 both times.
    video.OnHostCommand(160, reinterpret_cast<void*>(+record), nullptr);
    CGraphicVideo::HostCommand(114, reinterpret_cast<void*>(+record));
    // Checked right after the commands with no wait between, so the callback must run before each
    // command returns. ASSERT guards the indexing below.
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(std::filesystem::path(written[0]).filename(), "VideoCap.bmp");
    // rfind with position 0 can match only at the start, so this tests for the prefix and leaves
    // the form of the number open.
    EXPECT_EQ(std::filesystem::path(written[1]).filename().string().rfind("VideoCap", 0), 0u);
    EXPECT_NE(written[0], written[1]);
    // A bitmap file has 54 bytes of headers, 14 for the file and 40 for the picture, and here four
    // bytes for each pixel: 54 + 1,440,000 = 1,440,054.
    EXPECT_EQ(std::filesystem::file_size(written[0]), 54u + 800u * 450u * 4u);
}

}  // namespace
