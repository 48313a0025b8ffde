/*
 * Drives the video and flash player windows on a screen of fixed size and a clock that the tests
 * move, so that positions, frame numbers and delays can be compared with exact values. A player is
 * made through CreateMediaControl and recorded in the CControlMgr of its page key. Document events
 * go straight to that manager, while page-model commands travel over the event bus and reach a
 * window only after its 300-ms timer has run. The windows answer on two paths: notices to the one
 * Sink handed to each player, and requests on the bus, which HostEvents collects. The platform has
 * to be up before a player is made, and the windows have to be closed before it goes down.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SwfMovies.h"
#include "WidgetryTest.h"
#include "groundwork/Kernel.h"
#include "groundwork/PathUtil.h"
#include "interfaces/EventChannels.h"
#include "interfaces/HostMessages.h"
#include "interfaces/KernelCenter.h"
#include "interfaces/ServiceIds.h"
#include "oscore/Library.h"
#include "osui/GfxImage.h"
#include "osui/Screens.h"
#include "osui/Window.h"
#include "wbtesting/Clips.h"
#include "wbtesting/TempDir.h"
#include "widgetry/Library.h"
#include "widgetry/MediaControls.h"

namespace {

using widgetry::CControlMgr;
using widgetry::CMediaDialog;
using widgetry::FlashDialog;
using widgetry::MediaKind;

// The owner's notice sink: every (code, rectangle if any) in order.
class Sink final : public ICallBack {
public:
    // The data of MEDIA_CB_SHOWN is never read as a rectangle; for the other codes it is copied
    // during the call, so the sender's RECT need not outlive it. A notice with null data is
    // counted but leaves the previous rectangle in place.
    intptr_t OnCallBack(intptr_t, int32_t code, void* data) override {
        codes.push_back(code);
        if (code != MEDIA_CB_SHOWN && data) last = *static_cast<RECT*>(data);
        return 0;
    }
    // Counts from the start of the test, since nothing clears the list. A test that cares about
    // one step takes the count before it and compares, as the page-change test does.
    int Count(int32_t code) const { return static_cast<int>(std::count(codes.begin(), codes.end(), code)); }
    std::vector<int32_t> codes;
    // May be older than the newest code, because a shown notice or one without data does not touch
    // it. Check codes.back() first to know which notice the rectangle belongs to.
    RECT last{};
};

// The platform with its services (the registry and the windows ask the board engine and the document
// manager), a 1024 x 768 screen and a host window as the players' parent.
class MediaControlsTest : public widgetry_test::WidgetryTest {
protected:
    // The screen size is set before any player exists, because the expected placements are worked
    // out for 1024 x 768. The kernel center can be asked for the current page only after
    // InitPlatform has registered the services.
    void SetUp() override {
        WidgetryTest::SetUp();
        SetScreenSize(1024, 768);
        os::SetLibraryFolderForTests("");
        ASSERT_EQ(Util::Kernel::InitPlatform(), 1);
        IKernelService* service = nullptr;
        Util::Kernel::GetService(SERVICE_KERNEL_CENTER, &service);
        ASSERT_NE(service, nullptr);
        pageKey = static_cast<IKernelCenter*>(service)->GetCurPageID();
        ::MoveWindow(host.hwnd(), 0, 0, 1024, 768, FALSE);
        ::ShowWindow(host.hwnd(), SW_SHOW);
    }
    // Windows go first, while the platform, the host window and the sink they report to still
    // exist; the idle run then delivers what closing them has posted. The fixture's members are
    // destroyed only after this method, so the sink outlives the players.
    void TearDown() override {
        widgetry::CloseAllMediaWindows();
        RunUntilIdle();
        Util::Kernel::ExitPlatform();
        WidgetryTest::TearDown();
    }
    // Any name other than the exact flash one gets the video path, so a refused name is refused
    // for itself and not for a lack of a file. The null test comes first because a wstring cannot
    // be built from null. Note the order: page key before control id. The default rectangle is all
    // zeros, which leaves the position to the placement rule.
    IMediaPlayer* Make(const wchar_t* name, int controlId, int key, RECT rect = {}) {
        const std::wstring path = name && std::wstring(name) == L"CZRFlashPlayer" ? movie.wstring() : video;
        return CreateMediaControl(name, path.c_str(), host.hwnd(), &sink, key, controlId, 0, rect.left, rect.top,
                                  rect.right, rect.bottom);
    }
    // The cast goes across from the player interface to the window class of the same object. The
    // result is used unchecked, so pass only a player that was really made.
    static RECT WindowRect(IMediaPlayer* player) {
        RECT r{};
        dynamic_cast<CWnd*>(player)->GetWindowRect(&r);
        return r;
    }
    static bool Visible(IMediaPlayer* player) { return dynamic_cast<CWnd*>(player)->IsWindowVisible(); }
    // Asks the manager of pageKey directly, whichever page the data names, so that its answer can
    // be checked. Without a manager the answer is also 0, the same as for an event that was acted
    // on; the tests therefore look at the records as well.
    int Event(uintptr_t code, intptr_t data) {
        int answer = 0;
        if (CControlMgr* manager = widgetry::FindManager(pageKey)) answer = static_cast<int>(manager->OnEventNotify(code, data));
        RunUntilIdle();
        return answer;
    }
    // Starts the windows' listening (their 300-ms timer) and raises a page-model command.
    void MediaWindowEvent(uintptr_t code, intptr_t data = 0) {
        // Each call moves the clock by 300 ms, also for a window that already listens. A clip or
        // movie that is running moves on by that much: 3 frames at 10 frames a second.
        Advance(300);
        Util::Event::RaiseEvent(EVENT_MEDIA_WINDOW, code, data);
        RunUntilIdle();
    }

    wbtesting::TestHostWindow host;
    wbtesting::TempDir dir;
    // The initializer uses dir, so dir has to stay declared above it. The movie has 1000 frames at
    // 10 a second, 100 seconds in all; the frame tests depend on both numbers.
    std::filesystem::path movie = [this] {
        auto file = dir.path() / "movie.swf";
        swf_test::WriteMovie(file, 550, 400, 10, 1000);
        return file;
    }();
    std::wstring video = wbtesting::ClipPath(wbtesting::Clip::Mp4).wstring();
    Sink sink;
    // Read from the board in SetUp. Tests build other pages by adding to it, so no page number is
    // fixed here.
    int pageKey = 0;
};

TEST_F(MediaControlsTest, ClassNamesAreExact) {
    const struct {
        const wchar_t* name;
        bool video, flash;
    } cases[] = {{L"CMediaPlayer", true, false}, {L"CZRFlashPlayer", false, true}, {L"cmediaplayer", false, false},
                 {L"CMEDIAPLAYER", false, false}, {L"CZRFlashPlayer2", false, false}, {nullptr, false, false}};
    int id = 0;
    for (const auto& c : cases) {
        IMediaPlayer* player = Make(c.name, id++, pageKey);
        // A dynamic_cast of null gives null, so the same two checks serve for the names that make
        // a player and for those that are refused.
        EXPECT_EQ(dynamic_cast<CMediaDialog*>(player) != nullptr, c.video);
        EXPECT_EQ(dynamic_cast<FlashDialog*>(player) != nullptr, c.flash);
    }
    ASSERT_NE(widgetry::FindManager(pageKey), nullptr);
}

TEST_F(MediaControlsTest, OnePlayerPerPageKeyAndControlId) {
    IMediaPlayer* first = Make(L"CMediaPlayer", 7, pageKey);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(sink.Count(MEDIA_CB_SHOWN), 1);
    EXPECT_EQ(sink.Count(MEDIA_CB_PLACED), 1);
    // Hiding first makes the second request do visible work: it has to return the same object and
    // show it. A newly made window would have raised a second placed notice.
    dynamic_cast<CWnd*>(first)->ShowWindow(SW_HIDE);
    IMediaPlayer* again = Make(L"CMediaPlayer", 7, pageKey);
    EXPECT_EQ(again, first);
    EXPECT_TRUE(Visible(again));
    EXPECT_EQ(sink.Count(MEDIA_CB_PLACED), 1);  // shown, not made again
    // Each of these three differs from the first player in one part only: the control id, the page
    // key or the kind. The last shows that a video and a flash player may share an id on one page.
    EXPECT_NE(Make(L"CMediaPlayer", 8, pageKey), first);
    EXPECT_NE(Make(L"CMediaPlayer", 7, pageKey + 1), first);
    EXPECT_NE(Make(L"CZRFlashPlayer", 7, pageKey), first);
}

TEST_F(MediaControlsTest, NewVideoWindowsLineUpOnTheScreen) {
    // The windows are 380 x 260. The second starts at the first one's right edge, 430. A third
    // beside it would end at 810 + 380 = 1190, past 1024, and one below at 640 + 260 = 900, past
    // 768, so it goes back to 50.
    const RECT expected[] = {{50, 380, 430, 640}, {430, 380, 810, 640}, {50, 380, 430, 640}};
    int id = 0;
    for (const RECT& e : expected) {
        const RECT r = WindowRect(Make(L"CMediaPlayer", id++, pageKey));
        // The id was already raised in the call above, so a failure of the first window prints 1.
        EXPECT_EQ(r.left, e.left) << id;
        EXPECT_EQ(r.top, e.top) << id;
        EXPECT_EQ(r.right, e.right) << id;
        EXPECT_EQ(r.bottom, e.bottom) << id;
    }
    const RECT asked{10, 20, 210, 220};
    const RECT r = WindowRect(Make(L"CMediaPlayer", 99, pageKey, asked));
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.bottom, 220);
}

TEST(MediaPlacementTest, BesideBelowOrLeftOfTheReference) {
    const SIZE screen{1024, 768};
    // In the third row the right side is full (810 + 380 = 1190), but below there is room (360 +
    // 260 = 620), and the left edge is pulled in to 1024 - 380 = 644. In the fourth neither fits
    // and the window goes to the left, 430 - 380 = 50. A reference of no width, as in the first
    // row, puts the window at the reference's own corner. The last row shows that an asked
    // rectangle is returned unchanged, whatever the window's size.
    const struct {
        RECT asked, reference;
        SIZE window;
        RECT placed;
    } cases[] = {
        {{}, {50, 380, 50, 380}, {380, 260}, {50, 380, 430, 640}},
        {{}, {50, 380, 430, 640}, {380, 260}, {430, 380, 810, 640}},
        {{}, {430, 100, 810, 360}, {380, 260}, {644, 360, 1024, 620}},
        {{}, {430, 380, 810, 640}, {380, 260}, {50, 380, 430, 640}},
        {{}, {50, 380, 50, 380}, {430, 370}, {50, 380, 480, 750}},
        {{5, 6, 7, 8}, {50, 380, 50, 380}, {430, 370}, {5, 6, 7, 8}},
    };
    for (const auto& c : cases) {
        const RECT r = widgetry::PlaceMediaWindow(c.asked, c.reference, c.window, screen);
        EXPECT_EQ(r.left, c.placed.left);
        EXPECT_EQ(r.top, c.placed.top);
        EXPECT_EQ(r.right, c.placed.right);
        EXPECT_EQ(r.bottom, c.placed.bottom);
    }
}

TEST_F(MediaControlsTest, DocumentEventsCloseWhatTheyName) {
    Make(L"CMediaPlayer", 1, pageKey);
    Make(L"CMediaPlayer", 2, pageKey);
    Make(L"CZRFlashPlayer", 3, pageKey);
    // This reference is used until the end of the test, across moments when the page has no
    // windows left. It relies on the manager staying alive after its last record is closed.
    CControlMgr& manager = *widgetry::FindManager(pageKey);
    const int otherKey = pageKey + 5;
    // The control id is in the low word and the page key in the high word, so both have to fit in
    // 16 bits. The answer is 1 when the key is not this manager's page and 0 when the event was
    // carried out.
    EXPECT_EQ(Event(530, MAKELPARAM(1, otherKey)), 1);  // another page's window: nothing closed
    EXPECT_EQ(manager.Records(MediaKind::Video).size(), 2u);
    EXPECT_EQ(Event(530, MAKELPARAM(1, pageKey)), 0);
    EXPECT_EQ(manager.Records(MediaKind::Video).size(), 1u);
    // Code 530 closed a video window; 531 does the same for a flash window, and 532 takes a bare
    // page key and closes the page's videos.
    EXPECT_EQ(Event(531, MAKELPARAM(3, pageKey)), 0);
    EXPECT_TRUE(manager.Records(MediaKind::Flash).empty());
    EXPECT_EQ(Event(532, otherKey), 1);
    EXPECT_EQ(manager.Records(MediaKind::Video).size(), 1u);
    EXPECT_EQ(Event(532, pageKey), 0);
    EXPECT_TRUE(manager.Records(MediaKind::Video).empty());

    Make(L"CMediaPlayer", 4, pageKey);
    // This code carries no key, and it closes the window all the same.
    EXPECT_EQ(Event(516, 0), 0);
    EXPECT_TRUE(manager.Records(MediaKind::Video).empty());
}

TEST_F(MediaControlsTest, ClosingInsideARectangleKeepsTheOthers) {
    Make(L"CMediaPlayer", 1, pageKey, RECT{10, 10, 400, 300});
    Make(L"CMediaPlayer", 2, pageKey, RECT{500, 10, 900, 300});
    // The first window, 10 to 400 by 10 to 300, lies wholly inside; the second begins at x = 500,
    // beyond the right edge. The event carries the address of this local, which stays valid until
    // Event has returned.
    RECT area{0, 0, 450, 350};
    EXPECT_EQ(Event(533, reinterpret_cast<intptr_t>(&area)), 0);
    const auto& records = widgetry::FindManager(pageKey)->Records(MediaKind::Video);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records.begin()->first, 2);
}

TEST_F(MediaControlsTest, APageBecomingCurrentShowsOrHidesItsWindows) {
    IMediaPlayer* player = Make(L"CMediaPlayer", 1, pageKey);
    // Making the player has already raised a shown notice, so the check below is made against this
    // count and not against 1.
    const int shown = sink.Count(MEDIA_CB_SHOWN);
    Event(518, pageKey + 1);
    EXPECT_FALSE(Visible(player));
    Event(518, pageKey);
    EXPECT_TRUE(Visible(player));
    EXPECT_EQ(sink.Count(MEDIA_CB_SHOWN), shown + 1);
    // Only the window is destroyed. The same pointer is used again below, so the player object has
    // to live on in its record and get a new window.
    dynamic_cast<CWnd*>(player)->DestroyWindow();  // closed by the user: made again on the next show
    Event(518, pageKey);
    EXPECT_TRUE(Visible(player));
}

TEST_F(MediaControlsTest, CopiedPlayersWaitHiddenOnTheTargetPage) {
    IMediaPlayer* source = Make(L"CMediaPlayer", 1, pageKey, RECT{20, 30, 420, 330});
    Make(L"CZRFlashPlayer", 2, pageKey);
    // The copy functions take the source as a key but the target as a page number, one above its
    // key: key k gives number k + 11 here and the manager with key k + 10.
    const int targetNumber = pageKey + 11;
    CopyPageMediaPlayers(pageKey, targetNumber);
    CControlMgr* target = widgetry::FindManager(targetNumber - 1);
    ASSERT_NE(target, nullptr);
    ASSERT_EQ(target->Records(MediaKind::Video).size(), 1u);
    EXPECT_TRUE(target->Records(MediaKind::Flash).empty());
    // The record owns the dialog; this is a borrowed pointer, good only while the record stays.
    IMediaPlayer* copy = target->Records(MediaKind::Video).begin()->second.dialog.get();
    EXPECT_FALSE(Visible(copy));
    EXPECT_EQ(WindowRect(copy).left, WindowRect(source).left);
    CopyPageFlashPlayers(pageKey, targetNumber);
    EXPECT_EQ(target->Records(MediaKind::Flash).size(), 1u);
    CopyPageMediaPlayers(pageKey + 40, targetNumber);  // no such page: nothing
    EXPECT_EQ(target->Records(MediaKind::Video).size(), 1u);
}

TEST_F(MediaControlsTest, LeavingThePageHidesAPausedVideoTenMillisecondsLater) {
    IMediaPlayer* player = Make(L"CMediaPlayer", 1, pageKey);
    MediaWindowEvent(0x5002);
    auto* dialog = dynamic_cast<CMediaDialog*>(player);
    // The pause takes effect within the event, while the hiding waits for a timer.
    // MediaWindowEvent raises the event after its own advance, so the window is still visible
    // until the clock moves the next 10 ms.
    EXPECT_EQ(dialog->m_nPlayState, 2);
    EXPECT_TRUE(Visible(player));
    Advance(10);
    EXPECT_FALSE(Visible(player));
    EXPECT_EQ(sink.codes.back(), MEDIA_CB_HIDDEN);
    EXPECT_EQ(sink.last.left, WindowRect(player).left);
    MediaWindowEvent(0x5001);  // shown again
    EXPECT_TRUE(Visible(player));
    EXPECT_EQ(sink.codes.back(), MEDIA_CB_SHOWN);
}

TEST_F(MediaControlsTest, APinnedWindowStaysWhenThePageIsLeft) {
    IMediaPlayer* player = Make(L"CMediaPlayer", 1, pageKey);
    // The pin has to come before the leave command; the 10 ms that follow are the time in which an
    // unpinned window would have been hidden.
    MediaWindowEvent(0x5006);
    EXPECT_TRUE(dynamic_cast<CMediaDialog*>(player)->m_bPinned);
    MediaWindowEvent(0x5002);
    Advance(10);
    EXPECT_TRUE(Visible(player));
    EXPECT_NE(sink.codes.back(), MEDIA_CB_HIDDEN);
    MediaWindowEvent(0x5003);
    EXPECT_FALSE(dynamic_cast<CMediaDialog*>(player)->m_bPinned);
}

TEST_F(MediaControlsTest, EventsForAnotherPageOnlyPinOrUnpin) {
    IMediaPlayer* player = Make(L"CMediaPlayer", 1, pageKey + 3);
    auto* dialog = dynamic_cast<CMediaDialog*>(player);
    Advance(300);
    RunUntilIdle();
    // Called directly instead of over the bus, to see the answer: 1 for a window whose page is not
    // the current one. The leave command 0x5002, which gives state 2 on the current page, has no
    // such effect here.
    EXPECT_EQ(dialog->OnEventNotify(0x5006, 0), 1);
    EXPECT_TRUE(dialog->m_bPinned);
    EXPECT_EQ(dialog->OnEventNotify(0x5002, 0), 1);
    EXPECT_NE(dialog->m_nPlayState, 2);
    EXPECT_EQ(dialog->OnEventNotify(0x5003, 0), 1);
    EXPECT_FALSE(dialog->m_bPinned);
}

TEST_F(MediaControlsTest, TheVideoWindowPlaysTheFileThroughItsControl) {
    IMediaPlayer* player = Make(L"CMediaPlayer", 1, pageKey);
    auto* dialog = dynamic_cast<CMediaDialog*>(player);
    ASSERT_NE(dialog->Control(), nullptr);
    EXPECT_TRUE(dialog->Control()->IsOpen());
    EXPECT_EQ(dialog->Control()->GetVideoSize().cx, wbtesting::kClipWidth);
    EXPECT_EQ(dialog->m_nPlayState, 3) << "the control reports that it plays";
    // The player runs: on the test's clock its position leaves the start (a player counts as playing
    // between start and end).
    ASSERT_TRUE(RunUntilTrue([&] {
        Advance(40);
        return dialog->Control()->IsPlaying() != FALSE;
    }));
    EXPECT_TRUE(player->IsVisible());
    EXPECT_NEAR(player->GetDuration(), dialog->Control()->GetDuration(), 1e-9);
    EXPECT_NEAR(player->GetDuration(), 2.0, 0.1) << "the clip's length";
    EXPECT_EQ(::GetWindow(host.hwnd(), GW_CHILD), dialog->m_hWnd) << "above its siblings";
    // The window's own (hidden) buttons: "Pause" toggles between playing and paused, "Stop" stops; the
    // state is each time what the control reports.
    EXPECT_FALSE(dialog->PauseButton().IsWindowVisible());
    // The states are 1 stopped, 2 paused and 3 playing. Button 1001 goes from 3 to 2 and back to
    // 3, then 1002 stops. The last press shows that 1001 does not start a stopped clip. Each row
    // starts from the state the row before has left, so their order matters.
    const struct {
        UINT button;
        int state;
    } presses[] = {{1001, 2}, {1001, 3}, {1002, 1}, {1001, 1}};
    for (const auto& p : presses) {
        // The command is sent straight to the dialog because its buttons are hidden and cannot be
        // clicked with the mouse.
        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(p.button, BN_CLICKED), 0);
        EXPECT_EQ(dialog->m_nPlayState, p.state) << p.button;
        if (p.state == 1) {
            EXPECT_FALSE(dialog->Control()->IsPlaying()) << p.button;
        }
    }
    EXPECT_EQ(dialog->m_dPosition, 0.0) << "where the control's stop put the clip";
    player->Stop();
    EXPECT_FALSE(player->IsVisible());
    EXPECT_EQ(player->GetBarHeight(), 0);
}

TEST_F(MediaControlsTest, TheClipsEndIsReportedAsStoppedAtTheEnd) {
    IMediaPlayer* player = Make(L"CMediaPlayer", 1, pageKey);
    auto* dialog = dynamic_cast<CMediaDialog*>(player);
    ASSERT_EQ(dialog->m_nPlayState, 3);
    EXPECT_TRUE(RunUntilTrue([&] {
        // The clip lasts about 2 seconds, so the state changes after a few of these steps.
        Advance(500);
        return dialog->m_nPlayState == 1;
    })) << "the control reports the end";
    // State 1 is also what the stop button gives; the position tells the two apart, 0 after a stop
    // and the clip's length after its end.
    EXPECT_NEAR(dialog->m_dPosition, player->GetDuration(), 0.1);
    EXPECT_FALSE(dialog->Control()->IsPlaying());
}

TEST_F(MediaControlsTest, ACapturedFrameGoesToTheApplicationDataFolder) {
    IMediaPlayer* player = Make(L"CMediaPlayer", 1, pageKey);
    auto* dialog = dynamic_cast<CMediaDialog*>(player);
    const std::filesystem::path capture = dialog->m_strCapture;
    EXPECT_EQ(capture.filename(), "CaptureVedio.bmp");
    EXPECT_EQ(capture.parent_path().wstring() + L"/", QuorvelUtil::FS::GetAppDataPath());
    // A file from an earlier run would satisfy the size check by itself. Removing a file that does
    // not exist is not an error here.
    std::filesystem::remove(capture);
    ASSERT_TRUE(player->SaveFrame(0, 0, nullptr));
    EXPECT_GT(std::filesystem::file_size(capture), 54u);
    std::filesystem::remove(capture);
    EXPECT_NE(player->GetFrameBitmap(0, 0), nullptr);
}

// Records what the windows raise for the host.
class HostEvents final : public IEventListener {
public:
    // The bus is given the bare address of this object, so it must stay where it is until the
    // destructor takes it off. As a local of a test body it is gone before TearDown shuts the
    // platform down. One object hears one channel; a test that needs two makes two.
    explicit HostEvents(UINT channel) : channel_(channel) { Util::Event::ListenEvent(channel, this); }
    ~HostEvents() { Util::Event::UnlistenEvent(channel_, this); }
    intptr_t OnEventNotify(uintptr_t code, intptr_t data) override {
        codes.push_back(code);
        // The record is copied because its pointer is relied on only during the call. The cast is
        // chosen by the code alone, so 52 and 53 have to carry these types on whichever channel is
        // heard.
        if (code == 53) videoDrop = *reinterpret_cast<const widgetry::VideoDrop*>(data);
        if (code == 52) flashDrop = *reinterpret_cast<const widgetry::FlashDrop*>(data);
        return 0;
    }
    std::vector<uintptr_t> codes;
    widgetry::VideoDrop videoDrop{};
    widgetry::FlashDrop flashDrop{};

private:
    UINT channel_;
};

TEST_F(MediaControlsTest, DraggingAWindowMovesItAndTellsTheHostWhereItWasDropped) {
    const struct {
        const wchar_t* name;
        uintptr_t drop;
        size_t notices;  // every 11th (video) or 5th (flash) of 22 moves
    } cases[] = {{L"CMediaPlayer", 53, 2}, {L"CZRFlashPlayer", 52, 4}};
    int id = 4;
    for (const auto& c : cases) {
        // Made anew for each row, so the counts below hold the notices of one drag only.
        HostEvents requests(EVENT_HOST_REQUEST), floating(EVENT_FLOAT_WINDOW);
        IMediaPlayer* player = Make(c.name, id, pageKey);
        auto* window = dynamic_cast<widgetry::CMediaWindow*>(player);
        RECT client{};
        window->GetClientRect(&client);
        const RECT before = WindowRect(player);
        // Four pixels above the bottom edge of the client area, which in the flash window is below
        // the movie's picture, so the press lands on the window and not on the picture.
        const POINT from = wbtesting::Input::ClientPoint(window->m_hWnd, 20, client.bottom - 4);
        wbtesting::Input::Drag(from, POINT{from.x + 110, from.y - 44}, 22);
        RunUntilIdle();
        const RECT after = WindowRect(player);
        EXPECT_EQ(after.left - before.left, 110) << os::ToUtf8(c.name);
        EXPECT_EQ(after.top - before.top, -44) << os::ToUtf8(c.name);
        EXPECT_EQ(sink.codes.back(), MEDIA_CB_PLACED);
        EXPECT_EQ(sink.last.left, after.left);
        ASSERT_FALSE(requests.codes.empty());
        EXPECT_EQ(requests.codes.front(), 25u);
        // A drag of 22 moves gives 22 / 11 = 2 notices for the video window and 22 / 5 = 4, with
        // two moves left over, for the flash window. Each time 64 goes to the host channel and 20
        // to the floating one, whose last code is the drop itself.
        EXPECT_EQ(std::count(requests.codes.begin(), requests.codes.end(), 64u), long(c.notices));
        EXPECT_EQ(std::count(floating.codes.begin(), floating.codes.end(), 20u), long(c.notices));
        ASSERT_FALSE(floating.codes.empty());
        EXPECT_EQ(floating.codes.back(), c.drop);
        const int dropped = c.drop == 53 ? floating.videoDrop.controlId : floating.flashDrop.controlId;
        EXPECT_EQ(dropped, id);
        ++id;
    }
}

TEST_F(MediaControlsTest, FlashFrameSteps) {
    auto* flash = dynamic_cast<FlashDialog*>(Make(L"CZRFlashPlayer", 1, pageKey));
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->Movie().TotalFrames(), 1000);
    EXPECT_EQ(flash->GetBarHeight(), 1);
    EXPECT_EQ(flash->GetDuration(), 1.0);
    flash->Toggle();  // runs at 10 frames a second
    Advance(2000);
    // 2000 ms at 10 frames a second are 20 frames; the second toggle then holds the movie there
    // while the clock goes on.
    EXPECT_EQ(flash->Movie().FrameNum(), 20);
    flash->Toggle();
    Advance(1000);
    EXPECT_EQ(flash->Movie().FrameNum(), 20);
    // A step is 300 frames, held within the movie: 20 - 300 becomes 0, 800 + 300 becomes 1000, and
    // 500 - 300 is 200.
    flash->Back();  // at 20: back to 0
    EXPECT_EQ(flash->Movie().FrameNum(), 0);
    flash->Movie().SetFrameNum(800);
    flash->Forward();  // near the end: held at the total
    EXPECT_EQ(flash->Movie().FrameNum(), 1000);
    Advance(500);  // timer 1 finds the last frame: the run ends
    EXPECT_FALSE(flash->m_bRunning);
    EXPECT_FALSE(flash->Movie().IsPlaying());
    flash->Movie().SetFrameNum(500);
    flash->Back();
    EXPECT_EQ(flash->Movie().FrameNum(), 200);
}

TEST_F(MediaControlsTest, TheFlashWindowsOwnControlsDriveTheMovie) {
    auto* flash = dynamic_cast<FlashDialog*>(Make(L"CZRFlashPlayer", 1, pageKey));
    ASSERT_NE(flash, nullptr);
    RunUntilIdle();
    EXPECT_TRUE(flash->PlayButton().IsWindowVisible());
    EXPECT_FALSE(flash->PauseButton().IsWindowVisible());
    HostEvents requests(EVENT_HOST_REQUEST);
    HWND next = flash->GetDlgItem(1014)->m_hWnd;
    wbtesting::Input::Click(wbtesting::Input::ClientPoint(next, 10, 10));
    // The step of 300 is taken from frame 0, and it also sets a movie running that had not been
    // started.
    EXPECT_EQ(flash->Movie().FrameNum(), 300);
    EXPECT_TRUE(flash->m_bRunning);
    EXPECT_TRUE(flash->PauseButton().IsWindowVisible());
    EXPECT_FALSE(flash->PlayButton().IsWindowVisible());
    ASSERT_EQ(requests.codes.size(), 1u);
    EXPECT_EQ(requests.codes.back(), 32u);

    const struct {
        LPARAM tenth;
        int frame;
    } drops[] = {{5, 500}, {11, 500}, {0, 0}, {10, 1000}};
    // The message carries tenths of the movie: 5 of 10 is frame 500 of 1000. An 11 is out of range
    // and ignored, so the expected 500 is what the row before has left; keep these two together.
    for (const auto& d : drops) {
        flash->SendMessage(WM_SLIDER_MOVING, 1016, d.tenth);
        EXPECT_EQ(flash->Movie().FrameNum(), d.frame) << d.tenth;
    }
    flash->SendMessage(WM_SLIDER_MOVING, 1016, 2);
    // From frame 200, 10 seconds add 100 frames. The movie is still running since the click on
    // 1014. The slider's own position is in frames, unlike the tenths in its message.
    Advance(10000);  // 100 frames at 10 a second: the slider follows at timer 1
    EXPECT_EQ(flash->Movie().FrameNum(), 300);
    EXPECT_EQ(flash->Slider().GetPos(), 300);
    flash->SendMessage(WM_COMMAND, MAKEWPARAM(1015, BN_CLICKED), 0);  // pause
    EXPECT_FALSE(flash->m_bRunning);
    EXPECT_TRUE(flash->PlayButton().IsWindowVisible());
}

TEST_F(MediaControlsTest, AFlashWindowLeftByItsPageTogglesAndSaysSo) {
    auto* flash = dynamic_cast<FlashDialog*>(Make(L"CZRFlashPlayer", 1, pageKey));
    MediaWindowEvent(0x5002);
    // The movie had not been started, so the toggle sets it running. The sink hears a hidden
    // notice although the window stays on the screen.
    EXPECT_TRUE(flash->m_bRunning);
    EXPECT_EQ(sink.codes.back(), MEDIA_CB_HIDDEN);
    EXPECT_TRUE(Visible(flash));
    // The low word is the key the window has and the high word the one it gets; the window takes
    // over the new key without being hidden.
    MediaWindowEvent(9, MAKELPARAM(pageKey, pageKey + 1));  // the pages were exchanged
    EXPECT_EQ(flash->m_nPageKey, pageKey + 1);
    EXPECT_TRUE(Visible(flash));
    flash->Stop();
    // The object is still asked after Stop, so Stop may destroy the window but not the player.
    EXPECT_FALSE(flash->HasWindow());
}

// The flash window's faces: the background picture, picture buttons their bitmaps' size, and the
// movie's picture, which drags the window, tells the host of a release and opens nothing on the right
// button; what it shows can be saved to CaptureFlash.bmp.
TEST_F(MediaControlsTest, TheFlashWindowsPicturesAndItsMoviesPicture) {
    auto* flash = dynamic_cast<FlashDialog*>(Make(L"CZRFlashPlayer", 1, pageKey));
    ASSERT_NE(flash, nullptr);
    RunUntilIdle();
    RECT client{};
    flash->GetClientRect(&client);
    const osui::Pixels shown = osui::GrabWindowPixels(flash->m_hWnd);
    RECT window{};
    flash->GetWindowRect(&window);
    POINT origin{0, 0};
    ::ClientToScreen(flash->m_hWnd, &origin);
    // The grabbed pixels begin at the window's corner, not at the client area's, so client
    // coordinates are shifted by the distance between the two. The mask drops the top byte,
    // leaving the colour alone to be compared.
    const auto at = [&](int x, int y) { return shown.At(origin.x - window.left + x, origin.y - window.top + y) & 0xFFFFFF; };
    EXPECT_LT((at(3, client.bottom - 3) >> 16) & 0xFF, 0x40u) << "the dark background picture, not a plain face";
    const struct {
        UINT id;
        int width, height;
    } buttons[] = {{1012, 50, 50}, {1013, 50, 70}, {1014, 50, 70}};
    for (const auto& b : buttons) {
        CWnd* button = flash->GetDlgItem(b.id);
        ASSERT_NE(button, nullptr) << b.id;
        RECT r{};
        button->GetWindowRect(&r);
        EXPECT_EQ(r.right - r.left, b.width) << b.id;
        EXPECT_EQ(r.bottom - r.top, b.height) << b.id;
        EXPECT_TRUE(button->GetStyle() & BS_OWNERDRAW) << b.id;
        const osui::Pixels face = osui::GrabWindowPixels(button->m_hWnd);
        EXPECT_EQ(face.At(1, 1) & 0xFFFFFF, 0x20242Au) << "the bitmap's own corner, button " << b.id;
    }

    CWnd* picture = flash->Picture();
    ASSERT_NE(picture, nullptr);
    RECT area{};
    picture->GetClientRect(&area);
    EXPECT_EQ(area.right, client.right);
    // The picture ends 80 pixels above the bottom, leaving a strip for the window's own controls.
    EXPECT_EQ(area.bottom, client.bottom - 80);
    HostEvents requests(EVENT_HOST_REQUEST);
    const POINT middle = wbtesting::Input::ClientPoint(picture->m_hWnd, area.right / 2, area.bottom / 2);
    // The right button is tried before the drag, while the list is still empty; afterwards its
    // silence could not be told from the drag's requests.
    wbtesting::Input::Click(middle, osui::MouseButton::Right);
    RunUntilIdle();
    EXPECT_TRUE(requests.codes.empty()) << "the right button does nothing";
    RECT before{};
    flash->GetWindowRect(&before);
    wbtesting::Input::Drag(middle, POINT{middle.x + 30, middle.y + 20}, 10);
    RunUntilIdle();
    RECT after{};
    flash->GetWindowRect(&after);
    EXPECT_EQ(after.left - before.left, 30) << "the picture drags the window";
    EXPECT_EQ(after.top - before.top, 20);
    ASSERT_FALSE(requests.codes.empty());
    EXPECT_EQ(requests.codes.front(), 25u);
    EXPECT_EQ(std::count(requests.codes.begin(), requests.codes.end(), 32u), 1) << "the release on the picture";

    const std::filesystem::path capture = flash->m_strCapture;
    EXPECT_EQ(capture.filename(), "CaptureFlash.bmp");
    std::filesystem::remove(capture);
    ASSERT_TRUE(flash->SaveFrame(0, 0, nullptr));
    std::unique_ptr<osui::gfx::Bitmap> saved(osui::gfx::Bitmap::FromFile(capture.wstring().c_str()));
    ASSERT_TRUE(saved);
    // The saved image is as wide as the movie's picture.
    EXPECT_EQ(int(saved->GetWidth()), area.right);
    std::filesystem::remove(capture);
}

}  // namespace
