// A pointer move while dragging a line instrument, to its picture pushed to the layered window: the
// set square, the protractor and the ruler, on a 1920 x 1080 and a 3840 x 2160 screen; and one frame
// of the scrolling banner (draw, measure, push) on a band of either screen's width; the spotlight's hole
// and the shade's edge dragged; the compasses dragged, one refresh of the magnifier, a pen move on the
// video player's overlay.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "artbank/PicRes.h"
#include "gadgetry/Banner.h"
#include "gadgetry/Compasses.h"
#include "gadgetry/Magnifier.h"
#include "gadgetry/Player.h"
#include "groundwork/Kernel.h"
#include "oscore/Library.h"
#include "oscore/Paths.h"
#include "oscore/Text.h"
#include "osui/Gdi.h"
#include "gadgetry/Protractor.h"
#include "gadgetry/Ruler.h"
#include "gadgetry/SetSquare.h"
#include "gadgetry/Shade.h"
#include "gadgetry/Spotlight.h"
#include "osui/Input.h"
#include "gadgetry/Tool.h"
#include "groundwork/PathUtil.h"
#include "oscore/Clock.h"
#include "osui/App.h"
#include "osui/Messages.h"
#include "osui/Screens.h"
#include "wbsandbox/UserFolders.h"

namespace {

struct Screen {
    explicit Screen(int width, int height) {
        osui::SetMonitorsForTests({{{0, 0, width, height}, {0, 0, width, height}, true}});
    }
    ~Screen() { osui::SetMonitorsForTests({}); }
};

// Presses on the tool at `press` and moves it back and forth by a few pixels, one move an iteration.
void Drag(benchmark::State& state, HWND window, POINT press) {
    SendMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
    int step = 0;
    for (auto _ : state) {
        const int dx = (step++ % 2) ? 3 : -3;
        SendMessage(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(press.x + dx, press.y + dx));
    }
    SendMessage(window, WM_LBUTTONUP, 0, MAKELPARAM(press.x, press.y));
    osui::PumpUntilIdle();
}

void SetSquare(benchmark::State& state) {
    Screen screen(int(state.range(0)), int(state.range(1)));
    CTool tools;
    tools.RunTool(TOOL_ISOSCELES_SET_SQUARE, nullptr);
    HWND window = osui::TopLevelWindows().front();
    Drag(state, window, {int(state.range(0)) / 2 + 150, int(state.range(1)) / 2 - 40});
    tools.StopTool(TOOL_ISOSCELES_SET_SQUARE);
}

void Protractor(benchmark::State& state) {
    Screen screen(int(state.range(0)), int(state.range(1)));
    CTool tools;
    tools.RunTool(TOOL_PROTRACTOR, nullptr);
    const gadgetry::CProtractorDlg& protractor = *gadgetry::ProtractorWindow();
    Drag(state, protractor.m_hWnd, {protractor.position.x + 150, protractor.position.y + 250});
    tools.StopTool(TOOL_PROTRACTOR);
}

void Ruler(benchmark::State& state) {
    Screen screen(int(state.range(0)), int(state.range(1)));
    CTool tools;
    tools.RunTool(TOOL_RULER, nullptr);
    gadgetry::CScreenRulerDlg& ruler = *gadgetry::RulerWindow();
    const RECT body = ruler.Ruler().body;
    Drag(state, ruler.m_hWnd, {body.left + 400, body.top + 60});
    tools.StopTool(TOOL_RULER);
}

// The spotlight's hole dragged across the darkness.
void Spotlight(benchmark::State& state) {
    Screen screen(int(state.range(0)), int(state.range(1)));
    CTool tools;
    tools.RunTool(TOOL_SPOTLIGHT, nullptr);
    Drag(state, gadgetry::SpotlightWindow()->m_hWnd, {800, 600});
    tools.StopTool(TOOL_SPOTLIGHT);
}

// The shade's top handle dragged: every move is taken (the bench's clock advances past the 50 ms).
void Shade(benchmark::State& state) {
    Screen screen(int(state.range(0)), int(state.range(1)));
    os::ManualClock clock;
    os::SetClockForTests(&clock);
    CTool tools;
    tools.RunTool(TOOL_SHADE, nullptr);
    gadgetry::CShadeDlg& shade = *gadgetry::ShadeWindow();
    const RECT top = shade.Canvas().Layout().top;
    const POINT grip{(top.left + top.right) / 2, 10};
    SetCursorPos(grip.x, grip.y);
    SendMessage(shade.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(grip.x, grip.y));
    int step = 0;
    for (auto _ : state) {
        clock.Advance(60);
        const int y = 200 + ((step++ % 2) ? 3 : -3);
        SetCursorPos(grip.x, y);
        SendMessage(shade.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(grip.x, y));
    }
    SendMessage(shade.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(grip.x, 10));
    tools.StopTool(TOOL_SHADE);
    osui::PumpUntilIdle();
    os::SetClockForTests(nullptr);
}

// The picture module for the tools whose parts are pictures (compasses, magnifier).
struct Pictures {
    Pictures() { ReInitPictureModule(os::FromUtf8(os::ProgramFolder() + "/artbank.pack").c_str()); }
    ~Pictures() { artbank::EndPictureModule(); }
};

// The compasses dragged by their body: every move repaints and pushes the whole screen-sized picture.
void Compasses(benchmark::State& state) {
    Screen screen(int(state.range(0)), int(state.range(1)));
    Pictures pictures;
    CTool tools;
    tools.RunTool(TOOL_COMPASSES, nullptr);
    gadgetry::CCompassDlg& compasses = *gadgetry::CompassesWindow();
    const osui::gfx::PointF head = compasses.Model().ToScreen(osui::gfx::PointF{200, 40});
    Drag(state, compasses.m_hWnd, {LONG(head.X), LONG(head.Y)});
    tools.StopTool(TOOL_COMPASSES);
}

// One refresh of the magnifier (the source copied from the host window, stretched into the lens,
// framed, the bar drawn and the picture pushed), over a host window covering the screen.
void MagnifierRefresh(benchmark::State& state) {
    Screen screen(int(state.range(0)), int(state.range(1)));
    Pictures pictures;
    CWnd board;
    board.CreateEx(0, nullptr, L"board", WS_POPUP | WS_VISIBLE, RECT{0, 0, int(state.range(0)), int(state.range(1))},
                   nullptr, 0);
    osui::SetHostWindow(board.m_hWnd);
    CTool tools;
    tools.RunTool(TOOL_MAGNIFIER, nullptr);
    gadgetry::CMagnifierDlg& magnifier = *gadgetry::MagnifierWindow();
    for (auto _ : state) magnifier.Tick();
    tools.StopTool(TOOL_MAGNIFIER);
    osui::SetHostWindow(nullptr);
    board.DestroyWindow();
    osui::PumpUntilIdle();
}

// A pen move on the video player's input layer, to the stroke drawn on the ink layer (the page
// objects' factory of the platform makes the stroke).
void OverlayPen(benchmark::State& state) {
    Screen screen(int(state.range(0)), int(state.range(1)));
    Pictures pictures;
    os::SetLibraryFolderForTests("");
    Util::Kernel::InitPlatform();
    CTool tools;
    tools.RunTool(TOOL_VIDEO_PLAYER, nullptr);
    gadgetry::CPlayerDlg& player = *gadgetry::PlayerWindow();
    player.DispatchVideoCommand(gadgetry::ID_VIDEO_PEN);
    HWND input = player.InputLayer()->m_hWnd;
    SendMessage(input, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
    int x = 100, y = 100, step = 0;
    for (auto _ : state) {
        // A stroke that wanders about the layer, never back onto its last point.
        x = 100 + (step * 7) % 700;
        y = 100 + (step * 3) % 400;
        ++step;
        SendMessage(input, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
    }
    SendMessage(input, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    tools.StopTool(TOOL_VIDEO_PLAYER);
    osui::PumpUntilIdle();
    Util::Kernel::ExitPlatform();
}

// One tick of the banner's scroll timer: the frame drawn, the text measured, the picture pushed.
void BannerFrame(benchmark::State& state) {
    Screen screen(int(state.range(0)), int(state.range(1)));
    gadgetry::CBroadcastDlgBG& band = gadgetry::GetBroadcastBanner();
    band.Settings().text = L"Welcome to class! Today: fractions, decimals and percentages.";
    band.Settings().size = 48;
    if (!band.m_hWnd) band.CreateBand();
    band.ShowWindow(SW_SHOWNA);
    band.SetX(int(state.range(0)) / 2);
    for (auto _ : state) band.DrawFrame();
    band.KillTimer(gadgetry::CBroadcastDlgBG::kScrollTimer);
    band.DestroyWindow();
    osui::PumpUntilIdle();
}

}  // namespace

BENCHMARK(BannerFrame)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);
BENCHMARK(SetSquare)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);
BENCHMARK(Protractor)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);
BENCHMARK(Spotlight)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);
BENCHMARK(Shade)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);
BENCHMARK(Compasses)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);
BENCHMARK(MagnifierRefresh)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);
BENCHMARK(OverlayPen)->Args({1920, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(Ruler)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "bench_gadgetry";
    wbsandbox::UsePrivateUserFolders(root);
    osui::InitUi();
    Util::Path::SetModuleFolderForTests((root / "program").string());
    std::filesystem::create_directories(root / "program");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
