/*
 * Drives the video player through window messages, simulated mouse and touch input and direct
 * commands, then checks window rectangles, painted pixels, the commands the host received and the
 * notifications the kernel recorded. Apart from the size calculation, the tests open the player
 * through the tool library. The expected numbers assume a 1920 by 1080 screen, where the player
 * opens at the top left corner, so its client and screen coordinates agree until it is moved.
 * Notification and host command lists are mostly compared whole and in order, so an extra or
 * swapped entry fails too.
 */
#include <cmath>
#include <fstream>

#include "RecordingKernel.h"
#include "ToolFixture.h"
#include "artbank/PicRes.h"
#include "artbank/TextRes.h"
#include "gadgetry/Player.h"
#include "interfaces/PageObjects.h"
#include "interfaces/ServiceIds.h"
#include "oscore/Paths.h"
#include "oscore/Text.h"
#include "osui/Gdi.h"
#include "osui/Input.h"
#include "widgetry/Buttons.h"

using namespace gadgetry;
using namespace gadgetry::testing;

namespace {

class Player : public ToolTest {
protected:
    // The base fixture comes first, then the pictures and texts, all before a test opens the
    // player.
    void SetUp() override {
        ToolTest::SetUp();
        ReInitPictureModule(os::FromUtf8(os::ProgramFolder() + "/artbank.pack").c_str());
        ReInitTextModule(1033);
    }
    // Undoes SetUp in reverse. The tools are stopped and the queue is drained while the pictures
    // are still loaded, so no late message reaches a window whose pictures are gone.
    void TearDown() override {
        tools.StopAllTool();
        RunUntilIdle();
        artbank::EndPictureModule();
        ToolTest::TearDown();
    }
    // Uses EXPECT because ASSERT works only in functions that return void. The reference outlives
    // an Exit, which merely hides the player, but not a StopTool.
    CPlayerDlg& Open() {
        CWnd* video = nullptr;
        tools.RunTool(TOOL_VIDEO_PLAYER, &video);
        EXPECT_NE(PlayerWindow(), nullptr);
        EXPECT_EQ(video, PlayerWindow()->VideoWindow());
        RunUntilIdle();  // the first paint
        return *PlayerWindow();
    }
    // SendMessage returns only after the window has handled the message, so the frame info can
    // live on the stack. The result is the window's own answer: 1 for a message it accepts, 0 for
    // an empty frame.
    static LRESULT Frame(CPlayerDlg& p, float progress, RECT frame = {0, 0, 10, 10}, WPARAM wParam = 1) {
        VideoFrameInfo info{1, frame, progress};
        return ::SendMessage(p.m_hWnd, WM_VIDEO_FRAME, wParam, reinterpret_cast<LPARAM>(&info));
    }
    static RECT WindowRect(HWND h) {
        RECT r{};
        ::GetWindowRect(h, &r);
        return r;
    }
    // The point is in client coordinates of the window. MAKELPARAM keeps 16 bits of each
    // coordinate, which the largest point used here, 5000 by 3000, fits.
    static void Send(HWND h, UINT msg, POINT p, WPARAM flags = 0) {
        ::SendMessage(h, msg, flags, MAKELPARAM(p.x, p.y));
    }
    // As a member of the fixture it is built before SetUp and destroyed after TearDown, so it can
    // still be read once the player is gone.
    RecordingKernel engine;
};

}  // namespace

TEST_F(Player, TheDefaultSizeFollowsTheScreen) {
    // The size is not a plain scale of the screen: 1600 by 800 is larger than 1366 by 768 both
    // ways, yet its player is 50 pixels lower and no wider.
    const struct {
        int sw, sh, w, h;
    } cases[] = {{1920, 1080, 1010, 640}, {1366, 768, 850, 550}, {1600, 800, 850, 500}};
    for (const auto& c : cases) {
        SetScreenSize(c.sw, c.sh);
        ComputePlayerDefaultSize();
        EXPECT_EQ(DefaultPlayerSize().width, c.w) << c.sw;
        EXPECT_EQ(DefaultPlayerSize().height, c.h) << c.sw;
    }
    // Puts back the screen size that the coordinates in the other tests rely on.
    SetScreenSize(1920, 1080);
}

TEST_F(Player, OpensAtTheDefaultSizeAndASecondRequestWhileVisibleDoesNothing) {
    CPlayerDlg& player = Open();
    const RECT r = WindowRect(player.m_hWnd);
    EXPECT_EQ(r.left, 0);
    // The window opens one pixel larger each way than its default and minimum size of 1010 by 640.
    // Later numbers such as 1011 and 641 come from here.
    EXPECT_EQ(r.right - r.left, 1011);
    EXPECT_EQ(r.bottom - r.top, 641);
    MINMAXINFO info{};
    ::SendMessage(player.m_hWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 1010);
    EXPECT_EQ(info.ptMinTrackSize.y, 640);
    const RECT ink = WindowRect(player.Ink()->m_hWnd), input = WindowRect(player.InputLayer()->m_hWnd);
    // The ink layer leaves out the toolbar strip, the lowest 50 pixels, and so is 591 high.
    EXPECT_EQ(ink.bottom - ink.top, 641 - 50);
    EXPECT_EQ(input.right - input.left, 1011);
    EXPECT_EQ(player.InputLayer()->mode, OVERLAY_SELECT);
    EXPECT_TRUE(player.ToolbarButton(ID_VIDEO_SELECT)->m_bCheck);
    // No frame has arrived yet, so there is no progress for the thumb to show.
    EXPECT_FALSE(player.ToolbarButton(ID_VIDEO_THUMB)->IsWindowVisible());
    // Drains what the opening left in the queue before the messages are counted. Otherwise they
    // could be taken for the work of the second request.
    RunUntilIdle();
    const size_t runs = host->Received(WM_HOST_TOOL_RUN).size();
    EXPECT_EQ(tools.RunTool(TOOL_VIDEO_PLAYER, nullptr), 0);
    RunUntilIdle();
    const std::vector<std::pair<WPARAM, LPARAM>> opened{{HOST_CMD_TOOL_OPENED, 0}};
    EXPECT_EQ(HostCommands(), opened);
    EXPECT_EQ(host->Received(WM_HOST_TOOL_RUN).size(), runs);
    // Escape does not close it.
    ::SendMessage(player.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_TRUE(player.IsWindowVisible());
}

TEST_F(Player, TheCornerSizesThePlayerButNeverBelowItsDefault) {
    CPlayerDlg& player = Open();
    // The grip is caught 5 pixels inside the corner and moved by 295 and 164, and the window must
    // grow by just that much.
    wbtesting::Input::Drag(POINT{1005, 636}, POINT{1300, 800}, 5);  // the grip, outwards
    RECT r = WindowRect(player.m_hWnd);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.right, 1011 + 295);
    EXPECT_EQ(r.bottom, 641 + 164);
    EXPECT_EQ(WindowRect(player.InputLayer()->m_hWnd).right, r.right);             // the overlays follow
    wbtesting::Input::Drag(POINT{r.right - 5, r.bottom - 5}, POINT{300, 200}, 5);  // far inwards
    r = WindowRect(player.m_hWnd);
    // The limit is the minimum size, so the player ends one pixel smaller each way than it opened.
    EXPECT_EQ(r.right - r.left, 1010);
    EXPECT_EQ(r.bottom - r.top, 640);
}

TEST_F(Player, TheToolbarStripDragsThePlayerAndItsLayers) {
    CPlayerDlg& player = Open();
    // The strip begins at y = 591, so y = 600 lies on it and not on the video.
    wbtesting::Input::Drag(POINT{700, 600}, POINT{800, 650}, 10);  // on the strip, between the buttons
    RunUntilIdle();
    const RECT r = WindowRect(player.m_hWnd);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 50);
    EXPECT_EQ(WindowRect(player.Ink()->m_hWnd).left, 100);
    EXPECT_EQ(WindowRect(player.InputLayer()->m_hWnd).top, 50);
    // The whole drag gives a single notification, not one for each step.
    EXPECT_EQ(engine.NotifyCodes(), std::vector<int32_t>{VIDEO_NOTIFY_MOVED});
}

TEST_F(Player, FullScreenStraightensATurnedVideoAndShowingItFullScreenTellsTheHost) {
    CPlayerDlg& player = Open();
    CTransSecend& input = *player.InputLayer();
    // The two angles are set by hand to different values, so that the checks can tell which of
    // them full screen touches.
    input.lastAngle = 0.5;
    input.accumulatedAngle = 0.25;
    Send(input.m_hWnd, WM_LBUTTONDBLCLK, {100, 100});
    // The order matters: the video is turned back to 0 first and resized after that.
    ASSERT_EQ(engine.NotifyCodes(), (std::vector<int32_t>{VIDEO_NOTIFY_ROTATE, VIDEO_NOTIFY_RESIZE}));
    EXPECT_EQ(engine.notices[0].angle, 0.0);
    // Unlike the reset command, full screen does not clear the accumulated angle.
    EXPECT_EQ(input.accumulatedAngle, 0.25);  // kept
    player.DispatchVideoCommand(ID_VIDEO_EXIT);
    tools.RunTool(TOOL_VIDEO_PLAYER, nullptr);  // shown again, still covering the screen
    RunUntilIdle();
    // The first full screen command comes from the double click, the second from showing a player
    // that was hidden while it covered the screen. That second one precedes the opened command.
    const std::vector<std::pair<WPARAM, LPARAM>> expected{{HOST_CMD_TOOL_OPENED, 0},
                                                          {HOST_CMD_VIDEO_FULL_SCREEN, 0},
                                                          {HOST_CMD_OVERLAY_CLOSED, TOOL_VIDEO_PLAYER},
                                                          {HOST_CMD_VIDEO_FULL_SCREEN, 0},
                                                          {HOST_CMD_TOOL_OPENED, 0}};
    EXPECT_EQ(HostCommands(), expected);
}

TEST_F(Player, ProgressPaintsThePlayedPartAndTheEndTurnsPlayIntoRestart) {
    CPlayerDlg& player = Open();
    // The bar is 450 pixels long and centred by whole-number division: 505 - 315 = 190. Progress
    // 0.5 therefore puts the thumb at 190 + 225 = 415.
    EXPECT_EQ(player.barLeft, 1011 / 2 - 315);
    EXPECT_EQ(Frame(player, 0.5f), 1);
    const RECT thumb = WindowRect(player.ToolbarButton(ID_VIDEO_THUMB)->m_hWnd);
    EXPECT_EQ(thumb.left, player.barLeft + 225);
    EXPECT_EQ(thumb.top, 641 - 45);
    EXPECT_EQ(engine.NotifyCodes(), std::vector<int32_t>{VIDEO_NOTIFY_FRAME_SHOWN});
    // With a wParam of 0 the message is still answered with 1, but nothing is passed to the
    // engine.
    EXPECT_EQ(Frame(player, 0.5f, {0, 0, 10, 10}, 0), 1);  // not a frame notice
    EXPECT_EQ(Frame(player, 0.5f, {5, 5, 5, 5}), 0);       // an empty frame: nothing at all
    EXPECT_EQ(engine.notices.size(), 1u);

    player.DispatchVideoCommand(ID_VIDEO_PLAY_PAUSE);
    EXPECT_EQ(player.playState, VIDEO_PAUSED);
    player.DispatchVideoCommand(ID_VIDEO_PLAY_PAUSE);
    EXPECT_EQ(player.playState, VIDEO_PLAYING);
    // Progress 1.0 ends the video. From that state the play button must send a restart, whereas
    // from a pause it sends a resume.
    Frame(player, 1.0f);
    EXPECT_EQ(player.playState, VIDEO_ENDED);
    ::SendMessage(player.m_hWnd, WM_BUTTON_CLICKED, 0, ID_VIDEO_PLAY_PAUSE);
    EXPECT_EQ(player.playState, VIDEO_PLAYING);
    const std::vector<int32_t> expected{VIDEO_NOTIFY_FRAME_SHOWN, VIDEO_NOTIFY_PAUSE, VIDEO_NOTIFY_RESUME,
                                        VIDEO_NOTIFY_FRAME_SHOWN, VIDEO_NOTIFY_RESTART};
    EXPECT_EQ(engine.NotifyCodes(), expected);
}

TEST_F(Player, AClickNinetyPixelsIntoTheBarSeeksAFifth) {
    CPlayerDlg& player = Open();
    // The command takes its position from the mouse cursor, so the cursor has to be on the bar
    // before the command is sent. 90 of 450 pixels is 0.2.
    POINT p{player.barLeft + 90, 641 - 25};
    player.ClientToScreen(&p);
    ::SetCursorPos(p.x, p.y);
    player.DispatchVideoCommand(ID_VIDEO_PROGRESS);
    ASSERT_EQ(engine.notices.size(), 1u);
    EXPECT_EQ(engine.notices[0].code, VIDEO_NOTIFY_SEEK);
    EXPECT_FLOAT_EQ(engine.notices[0].position, 0.2f);
}

// Closing the player from the tool library (StopTool) while it shows stops its video, as its Exit does.
TEST_F(Player, StopToolWhileItShowsStopsItsVideo) {
    Open();
    tools.StopTool(TOOL_VIDEO_PLAYER);
    EXPECT_EQ(PlayerWindow(), nullptr);
    // The engine must hear of the exit just once, although the window is destroyed here and not
    // merely hidden.
    EXPECT_EQ(engine.NotifyCodes(), std::vector<int32_t>{VIDEO_NOTIFY_EXIT});
}

TEST_F(Player, ExitHidesThePlayerAndItsLayersAndTheNextRequestShowsItAgain) {
    CPlayerDlg& player = Open();
    ::SendMessage(player.m_hWnd, WM_BUTTON_CLICKED, 0, ID_VIDEO_EXIT);
    // The host's commands are read only after the queue has run, so that posted ones have arrived.
    RunUntilIdle();
    EXPECT_FALSE(player.IsWindowVisible());
    EXPECT_FALSE(player.Ink()->IsWindowVisible());
    EXPECT_FALSE(player.InputLayer()->IsWindowVisible());
    EXPECT_EQ(engine.NotifyCodes(), std::vector<int32_t>{VIDEO_NOTIFY_EXIT});
    const std::vector<std::pair<WPARAM, LPARAM>> expected{{HOST_CMD_TOOL_OPENED, 0},
                                                          {HOST_CMD_OVERLAY_CLOSED, TOOL_VIDEO_PLAYER}};
    EXPECT_EQ(HostCommands(), expected);
    EXPECT_EQ(tools.RunTool(TOOL_VIDEO_PLAYER, nullptr), 0);
    // The same object comes back, so Exit hid the window and kept it. StopTool below is what
    // destroys it.
    EXPECT_EQ(PlayerWindow(), &player);
    EXPECT_TRUE(player.IsWindowVisible());
    EXPECT_TRUE(player.InputLayer()->IsWindowVisible());
    tools.StopTool(TOOL_VIDEO_PLAYER);
    EXPECT_EQ(PlayerWindow(), nullptr);
}

TEST_F(Player, TheScreenshotIsInsertedAndATooLongPathRefused) {
    CPlayerDlg& player = Open();
    player.DispatchVideoCommand(ID_VIDEO_SCREENSHOT);
    ASSERT_EQ(engine.notices.size(), 1u);
    EXPECT_EQ(engine.notices[0].code, VIDEO_NOTIFY_SCREENSHOT);
    // The notification carries the address of the function to call when the picture is ready. The
    // test checks that address first, then calls it in the engine's place.
    const auto callback = reinterpret_cast<decltype(&ScreenshotDone)>(engine.notices[0].argument);
    ASSERT_EQ(callback, &ScreenshotDone);
    const std::wstring shot = SettingsFile("shot.png");
    // The file must really exist, since a path without a file behind it is refused.
    std::ofstream(folder.path() / "shot.png") << "picture";
    // Three answers, of which only the first may insert a picture: an existing file, a missing
    // one, and a path of 301 characters.
    callback(160, shot.c_str(), 640, 360, nullptr);
    callback(160, (shot + L".missing").c_str(), 640, 360, nullptr);
    callback(160, (L"/" + std::wstring(300, L'a')).c_str(), 640, 360, nullptr);
    ASSERT_EQ(engine.resources.size(), 1u);
    const ResourceInsertInfo& info = engine.resources[0];
    EXPECT_EQ(info.kind, 1);
    EXPECT_EQ(info.x, 200);
    EXPECT_EQ(info.y, 200);
    EXPECT_EQ(info.width, 640);
    EXPECT_EQ(info.height, 360);
    EXPECT_EQ(std::wstring(info.sourcePath), std::wstring(shot.begin(), shot.end()));
    EXPECT_EQ(info.storedPath[0], L'\0');
}

namespace {

// A window's picture (the ink layer's, the player's), read through its window DC.
std::vector<uint32_t> InkPixels(HWND ink, int w, int h) {
    HDC memory = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    HBITMAP bitmap = TopDownDib(memory, w, h, &bits);
    HGDIOBJ old = SelectObject(memory, bitmap);
    HDC dc = ::GetDC(ink);
    BitBlt(memory, 0, 0, w, h, dc, 0, 0, SRCCOPY);
    ::ReleaseDC(ink, dc);
    // The bits belong to the bitmap and vanish with it, so they are copied out before the cleanup.
    std::vector<uint32_t> out(static_cast<uint32_t*>(bits), static_cast<uint32_t*>(bits) + size_t(w) * h);
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    return out;
}

// Counts clearly red pixels. The right and bottom edges of the rectangle are excluded, and nothing
// is clipped, so it must lie within the picture.
size_t RedIn(const std::vector<uint32_t>& pixels, int w, RECT r) {
    size_t n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const uint32_t c = pixels[size_t(y) * w + x];
            // Red must be above 200 and both others below 80: 240, 16, 16 counts, while white
            // fails on green and blue.
            n += ((c >> 16) & 0xFF) > 200 && ((c >> 8) & 0xFF) < 80 && (c & 0xFF) < 80;
        }
    return n;
}

}  // namespace

TEST_F(Player, APenStrokeIsDrawnRedOnTheInkLayerAndKept) {
    CPlayerDlg& player = Open();
    CTransSecend& input = *player.InputLayer();
    player.DispatchVideoCommand(ID_VIDEO_PEN);
    EXPECT_EQ(input.mode, OVERLAY_PEN);
    // The pen registers the layer for touch, and going back to select, at the end of this test,
    // must undo that.
    EXPECT_TRUE(IsTouchWindow(input.m_hWnd, nullptr));
    Send(input.m_hWnd, WM_LBUTTONDOWN, {100, 100}, MK_LBUTTON);
    for (int x = 110; x <= 300; x += 10) Send(input.m_hWnd, WM_MOUSEMOVE, {x, 100}, MK_LBUTTON);
    Send(input.m_hWnd, WM_LBUTTONUP, {300, 100});
    ASSERT_EQ(input.Strokes().size(), 1u);
    const std::vector<uint32_t> pixels = InkPixels(player.Ink()->m_hWnd, 1011, 591);
    // The band is 200 by 7 pixels around the stroke at y = 100. More than 300 red ones means a
    // line thicker than a single row.
    EXPECT_GT(RedIn(pixels, 1011, RECT{100, 97, 300, 104}), 300u);
    EXPECT_EQ(RedIn(pixels, 1011, RECT{100, 120, 300, 200}), 0u);
    // A repaint of the layer keeps the stroke.
    player.Ink()->Invalidate(TRUE);
    // Paints at once instead of waiting for the queue, so the pixels read next are those of the
    // repaint.
    player.Ink()->UpdateWindow();
    EXPECT_GT(RedIn(InkPixels(player.Ink()->m_hWnd, 1011, 591), 1011, RECT{100, 97, 300, 104}), 300u);
    // A stroke that ends outside the drawing area is still finished and kept.
    Send(input.m_hWnd, WM_LBUTTONDOWN, {500, 300}, MK_LBUTTON);
    Send(input.m_hWnd, WM_MOUSEMOVE, {520, 320}, MK_LBUTTON);
    Send(input.m_hWnd, WM_LBUTTONUP, {5000, 3000});
    EXPECT_EQ(input.Strokes().size(), 2u);
    // Touch draws too while the layer is registered for it.
    POINT a{600, 200}, b{700, 220};
    // Touch input is given in screen coordinates, unlike the client points that Send takes.
    input.ClientToScreen(&a);
    input.ClientToScreen(&b);
    wbtesting::Input::Touch({{7, a, osui::TouchState::Down}});
    wbtesting::Input::Touch({{7, b, osui::TouchState::Move}});
    wbtesting::Input::Touch({{7, b, osui::TouchState::Up}});
    // The touch messages must be handled before the strokes are counted.
    RunUntilIdle();
    EXPECT_EQ(input.Strokes().size(), 3u);
    player.DispatchVideoCommand(ID_VIDEO_SELECT);
    EXPECT_FALSE(IsTouchWindow(input.m_hWnd, nullptr));
    EXPECT_FALSE(player.ToolbarButton(ID_VIDEO_PEN)->m_bCheck);
}

TEST_F(Player, TheGripIsPaintedInTheCornerOnWhite) {
    CPlayerDlg& player = Open();
    player.Invalidate(TRUE);
    player.UpdateWindow();
    RECT client;
    player.GetClientRect(&client);
    const int w = client.right, h = client.bottom;
    const std::vector<uint32_t> pixels = InkPixels(player.m_hWnd, w, h);
    size_t grey = 0;
    // Looks at a 30 by 30 box that stops 10 pixels short of the corner. The mask drops the alpha
    // byte, so only the colour decides what is not white.
    for (int y = h - 40; y < h - 10; ++y)
        for (int x = w - 40; x < w - 10; ++x) grey += (pixels[size_t(y) * w + x] & 0xFFFFFF) != 0xFFFFFF;
    EXPECT_GT(grey, 30u);                                              // the grip's strokes
    EXPECT_EQ(pixels[size_t(h - 5) * w + 400] & 0xFFFFFF, 0xFFFFFFu);  // white below the toolbar
}

TEST_F(Player, TheEraserStaysInsideAndDropsOnlyEmptiedInk) {
    CPlayerDlg& player = Open();
    CTransSecend& input = *player.InputLayer();
    player.DispatchVideoCommand(ID_VIDEO_PEN);
    Send(input.m_hWnd, WM_LBUTTONDOWN, {10, 40}, MK_LBUTTON);
    for (int x = 20; x <= 300; x += 20) Send(input.m_hWnd, WM_MOUSEMOVE, {x, 40}, MK_LBUTTON);
    Send(input.m_hWnd, WM_LBUTTONUP, {300, 40});
    IKernelService* service = nullptr;
    Util::Kernel::GetService(SERVICE_GRAPHIC_FACTORY, &service);
    auto* factory = static_cast<IGraphicFactory*>(service);
    ASSERT_NE(factory, nullptr);
    // The rectangle lies wholly under the eraser but lacks the 0x40 flag, so it must neither
    // shrink nor vanish.
    IGraphicObject* shape = factory->Create(L"shape", L"rectangle");  // no erasable ink
    ASSERT_NE(shape, nullptr);
    ASSERT_EQ(shape->GetFlags() & 0x40, 0u);
    shape->CreateBegin(10, 10);
    shape->CreateMove(60, 60);
    shape->CreateEnd(60, 60);
    RECT shapeBound{};
    shape->GetBound(&shapeBound, 1);
    input.AddStroke(shape);
    // This pen object is never begun, so it has no points and stands for ink that was erased
    // completely.
    IGraphicObject* emptied = factory->Create(L"pen", L"normalpen");  // ink with no point left
    input.AddStroke(emptied);
    const IGraphicObject* ink = input.Strokes()[0];

    player.DispatchVideoCommand(ID_VIDEO_ERASER);
    EXPECT_FALSE(player.ToolbarButton(ID_VIDEO_PEN)->m_bCheck);
    // The eraser is an 80 pixel square. Centred on (5, 5) it would reach from -35 to 45, so its
    // centre is pushed in to (40, 40) and the square covers 0 to 80.
    Send(input.m_hWnd, WM_LBUTTONDOWN, {5, 5}, MK_LBUTTON);
    POINT origin{0, 0};
    input.ClientToScreen(&origin);
    EXPECT_EQ(input.eraserSquare.left, origin.x);  // the centre held at (40, 40)
    EXPECT_EQ(input.eraserSquare.top, origin.y);
    EXPECT_EQ(input.eraserSquare.right, origin.x + 80);
    Send(input.m_hWnd, WM_LBUTTONUP, {5, 5});
    ASSERT_EQ(input.Strokes().size(), 2u);  // the emptied one is gone
    // Compared by address: the cut stroke must be the same object in the same place, not a
    // replacement.
    EXPECT_EQ(input.Strokes()[0], ink);
    EXPECT_EQ(input.Strokes()[1], shape);
    RECT after{};
    shape->GetBound(&after, 1);
    EXPECT_EQ(after.right, shapeBound.right);
    const std::vector<uint32_t> pixels = InkPixels(player.Ink()->m_hWnd, 1011, 591);
    // The checks stop at 78 and start again at 90, leaving a gap around the eraser's edge at 80,
    // where the round end of the cut may fall.
    EXPECT_EQ(RedIn(pixels, 1011, RECT{10, 36, 78, 45}), 0u);     // cut where the eraser was
    EXPECT_GT(RedIn(pixels, 1011, RECT{90, 36, 300, 45}), 200u);  // kept beyond it
}

TEST_F(Player, RotationsAddUpAndTheFirstMovesThePlayerAndResetStartsAgain) {
    CPlayerDlg& player = Open();
    CTransSecend& input = *player.InputLayer();
    const RECT r = WindowRect(input.m_hWnd);
    const POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    // Two contacts 200 px apart about the centre, turned counter-clockwise by `degrees` in three steps.
    const auto turn = [&](double degrees) {
        // Places a contact 100 pixels from the centre, on the side given by -1 or 1. The y part is
        // subtracted because screen y grows downwards: at 30 degrees the right contact is about 87
        // to the right and 50 up. 57.2957795 is the number of degrees in a radian.
        const auto contact = [&](double d, int side) {
            const double a = d / 57.2957795;
            return POINT{LONG(std::lround(centre.x + side * 100 * std::cos(a))),
                         LONG(std::lround(centre.y - side * 100 * std::sin(a)))};
        };
        using osui::TouchState;
        // The first finger lands alone. The second joins in the next frame, where the first must
        // be reported as moving because it is already down.
        wbtesting::Input::Touch({{1, contact(0, -1), TouchState::Down}});
        wbtesting::Input::Touch(
            {{1, contact(0, -1), TouchState::Move}, {2, contact(0, 1), TouchState::Down}});
        for (int step = 1; step <= 3; ++step)
            wbtesting::Input::Touch({{1, contact(degrees * step / 3, -1), TouchState::Move},
                                     {2, contact(degrees * step / 3, 1), TouchState::Move}});
        wbtesting::Input::Touch(
            {{1, contact(degrees, -1), TouchState::Up}, {2, contact(degrees, 1), TouchState::Up}});
        RunUntilIdle();
    };
    turn(30);
    std::vector<double> angles;
    // Only the rotations are picked out, since the first gesture also moves the player and may
    // cause other notifications.
    for (const RecordedNotify& n : engine.notices)
        if (n.code == VIDEO_NOTIFY_ROTATE) angles.push_back(n.angle * 57.2957795);
    ASSERT_EQ(angles.size(), 3u);
    EXPECT_NEAR(angles.back(), 30, 0.5);
    const RECT moved = WindowRect(player.m_hWnd);
    // The first rotation gives the player a fixed place on the screen, 1470 by 1000 pixels at
    // (150, 0), to leave room for the turned video.
    EXPECT_EQ(moved.left, 150);
    EXPECT_EQ(moved.top, 0);
    EXPECT_EQ(moved.right - moved.left, 1920 - 450);
    EXPECT_EQ(moved.bottom - moved.top, 1080 - 80);
    engine.notices.clear();
    turn(30);  // the second gesture starts from the first's 30 degrees
    // Three notifications in all, one for each step, so the player is not moved a second time. The
    // angles run 40, 50, 60.
    ASSERT_EQ(engine.notices.size(), 3u);
    EXPECT_NEAR(engine.notices[0].angle * 57.2957795, 40, 0.5);
    EXPECT_NEAR(engine.notices[2].angle * 57.2957795, 60, 0.5);
    engine.notices.clear();
    player.DispatchVideoCommand(ID_VIDEO_RESET);
    ASSERT_EQ(engine.notices.size(), 1u);
    EXPECT_EQ(engine.notices[0].code, VIDEO_NOTIFY_ROTATE);
    EXPECT_EQ(engine.notices[0].angle, 0.0);
    // Reset clears the accumulated angle too, so another gesture would start from 0 again.
    EXPECT_EQ(input.accumulatedAngle, 0.0);
}

TEST_F(Player, DoubleClicksGoFullScreenAndBackAndFramesReachTheEngine) {
    CPlayerDlg& player = Open();
    CTransSecend& input = *player.InputLayer();
    Send(input.m_hWnd, WM_LBUTTONDBLCLK, {100, 100});
    EXPECT_EQ(WindowRect(player.m_hWnd).right, 1920);
    Send(input.m_hWnd, WM_LBUTTONDBLCLK, {100, 100});
    // Coming back restores the default width of 1010, not the 1011 the window opened with.
    EXPECT_EQ(WindowRect(player.m_hWnd).right, 1010);
    RunUntilIdle();
    // Leaving full screen sends the host the same closed command as Exit does, although the player
    // stays visible.
    const std::vector<std::pair<WPARAM, LPARAM>> expected{{HOST_CMD_TOOL_OPENED, 0},
                                                          {HOST_CMD_VIDEO_FULL_SCREEN, 0},
                                                          {HOST_CMD_OVERLAY_CLOSED, TOOL_VIDEO_PLAYER}};
    EXPECT_EQ(HostCommands(), expected);
    // Only the two resizes: the video is not turned here, so no rotation to 0 precedes them.
    ASSERT_EQ(engine.notices.size(), 2u);
    EXPECT_EQ(engine.notices[0].code, VIDEO_NOTIFY_RESIZE);
    EXPECT_EQ(engine.notices[0].area.right, 1920);
    EXPECT_EQ(engine.notices[1].area.bottom, 640);

    VideoFrameInfo frame{1, RECT{0, 0, 1010, 590}, 0.25f};
    EXPECT_EQ(::SendMessage(input.m_hWnd, WM_VIDEO_FRAME, 1, reinterpret_cast<LPARAM>(&frame)), 1);
    // A wParam of 2 is answered with 1 as well but not passed on, so the engine has a single
    // frame.
    EXPECT_EQ(::SendMessage(input.m_hWnd, WM_VIDEO_FRAME, 2, reinterpret_cast<LPARAM>(&frame)), 1);
    ASSERT_EQ(engine.frames.size(), 1u);
    EXPECT_EQ(engine.frames[0].kind, 1);
    EXPECT_EQ(engine.frames[0].right, 1010);

    // A drag in select mode moves the player with its layers, then tells the engine.
    engine.notices.clear();
    Send(input.m_hWnd, WM_LBUTTONDOWN, {300, 300}, MK_LBUTTON);
    Send(input.m_hWnd, WM_MOUSEMOVE, {340, 320}, MK_LBUTTON);
    Send(input.m_hWnd, WM_LBUTTONUP, {300, 300});  // the pointer stayed where the moved layer now is
    // The pointer moved by 40 and 20 from a window at the origin. The release at (300, 300) is
    // relative to the layer's new place, which is the same screen point (340, 320), so it adds no
    // further movement.
    EXPECT_EQ(WindowRect(player.m_hWnd).left, 40);
    EXPECT_EQ(WindowRect(player.Ink()->m_hWnd).top, 20);
    EXPECT_EQ(engine.NotifyCodes(), std::vector<int32_t>{VIDEO_NOTIFY_MOVED});
}
