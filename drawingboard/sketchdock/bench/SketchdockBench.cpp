// The drawing-board plug-in at 1920 x 1080 on the software renderer: EnterSketchdock until the menu
// and the board are on screen, Exit of a board of 2,000 figures (document, preview, hand-back), a
// panel shown, and the fourteen thumbnails of a category listed.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "artbank/PicRes.h"
#include "artbank/TextRes.h"
#include "figcore/GShapeMgr.h"
#include "oscore/Paths.h"
#include "oscore/Text.h"
#include "osui/App.h"
#include "osui/Screens.h"
#include "plotwright/CSKView.h"
#include "plotwright/GPlotwright.h"
#include "sketchdock/BoardFigures.h"
#include "sketchdock/SketchdockInterface.h"
#include "wbsandbox/UserFolders.h"

namespace {

namespace fs = std::filesystem;
fs::path g_root;
HWND g_host = nullptr;

void Fill(int segments) {
    GShapeMgr* page = sketchdock::CurrentBoard()->getView()->page();
    for (int i = 0; i < segments; ++i)
        sketchdock::PutSegment(*page, GVector3(10, float(i % 1000), 0), GVector3(900, float(i % 1000), 0));
}

void BM_EnterToMenuAndBoard(benchmark::State& state) {
    CSketchdockInterface plugin;
    for (auto _ : state) {
        plugin.EnterSketchdock(0xFFFFFFFFu, g_host);
        osui::PumpUntilIdle();
        state.PauseTiming();
        plugin.DeleteMenu();
        osui::PumpUntilIdle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EnterToMenuAndBoard)->Unit(benchmark::kMillisecond)->Iterations(10);

// 2,000 figures: 667 segments with their points. Arg 0: the figures put on the page after its last
// paint, so the preview renders the page again; 1: the board painted with them, as a teacher sees it
// before pressing Exit.
void BM_ExitOf2000Figures(benchmark::State& state) {
    CSketchdockInterface plugin;
    for (auto _ : state) {
        state.PauseTiming();
        plugin.EnterSketchdock(0xFFFFFFFFu, g_host);
        osui::PumpUntilIdle();
        Fill(667);
        if (state.range(0) == 1) {
            sketchdock::CurrentBoard()->getView()->redraw();
            osui::PumpUntilIdle();
        }
        state.ResumeTiming();
        plugin.menu.Click(sketchdock::kCmdExit);
        osui::PumpUntilIdle();
    }
}
BENCHMARK(BM_ExitOf2000Figures)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

// The steps of Exit apart: 0 the document of 2,000 figures saved, 1 the preview of that page, 2 the
// preview of an empty page.
void BM_ExitSteps(benchmark::State& state) {
    CSketchdockInterface plugin;
    for (auto _ : state) {
        state.PauseTiming();
        plugin.EnterSketchdock(0xFFFFFFFFu, g_host);
        osui::PumpUntilIdle();
        Fill(state.range(0) == 2 ? 0 : 667);
        state.ResumeTiming();
        CSKView* view = sketchdock::CurrentBoard()->getView();
        if (state.range(0) == 0)
            view->saveDocument((g_root / "steps.zqm").string());
        else
            view->saveToBitmapFile((g_root / "steps.bmp").string());
        state.PauseTiming();
        plugin.DeleteMenu();
        osui::PumpUntilIdle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ExitSteps)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PanelShown(benchmark::State& state) {
    CSketchdockInterface plugin;
    plugin.EnterSketchdock(0xFFFFFFFFu, g_host);
    osui::PumpUntilIdle();
    plugin.menu.Click(sketchdock::kPanelShape);  // made once; then shown
    for (auto _ : state) {
        plugin.menu.Click(sketchdock::kPanelShape);
        osui::PumpUntilIdle();
    }
}
BENCHMARK(BM_PanelShown)->Unit(benchmark::kMillisecond);

void BM_FourteenThumbnails(benchmark::State& state) {
    CSketchdockInterface plugin;
    plugin.EnterSketchdock(0xFFFFFFFFu, g_host);
    osui::PumpUntilIdle();
    plugin.menu.Click(sketchdock::kPanelResource);
    CResDlg& browser = plugin.menu.ResourcePanel()->Browser();
    browser.SelectExampleCategory(33200);
    for (auto _ : state) {
        browser.RefreshExamples();
        osui::PumpUntilIdle();
    }
    if (browser.List().GetItemCount() != 14) state.SkipWithError("the triangles are not listed");
}
BENCHMARK(BM_FourteenThumbnails)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    g_root = fs::temp_directory_path() / ("sketchdock-bench-" + std::to_string(std::random_device{}()));
    wbsandbox::UsePrivateUserFolders(g_root);
    osui::InitUi();
    osui::SetMonitorsForTests({{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}, true}});
    ReInitPictureModule(os::FromUtf8(os::ProgramFolder() + "/artbank.pack").c_str());
    ReInitTextModule(1033);
    g_host = CreateWindowExW(0, L"STATIC", L"host", WS_POPUP, 0, 0, 100, 100, nullptr, 0, nullptr);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DestroyWindow(g_host);
    artbank::EndPictureModule();
    std::error_code ec;
    fs::remove_all(g_root, ec);
    return 0;
}
