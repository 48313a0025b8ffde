// The slide show at 1920 x 1080: a key press to the next slide on screen (the renderer's picture of the
// slide drawn and painted into the show window), one ink segment at pointer rate, and the slide list of
// a 60-slide deck laid out with its thumbnails.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <thread>
#include <filesystem>
#include <iterator>
#include <random>
#include <string>

#include <sys/resource.h>

#include "artbank/PicRes.h"
#include "artbank/TextRes.h"
#include "deckshow/ControlBar.h"
#include "deckshow/PPTShowInterface.h"
#include "deckshow/ShowContext.h"
#include "decktest/PptxBuilder.h"
#include "oscore/Paths.h"
#include "oscore/Text.h"
#include "osui/App.h"
#include "osui/Input.h"
#include "osui/Messages.h"
#include "osui/Screens.h"
#include "wbsandbox/UserFolders.h"

namespace {

namespace fs = std::filesystem;
using namespace decktest;

fs::path g_root;

// Slides with a title, bullets, shapes and a picture, as a lesson has them.
bool WriteDeck(const fs::path& path, int slides) {
    PptxBuilder b;
    b.SlideSize(12192000, 6858000);
    for (int i = 0; i < slides; ++i) {
        const std::string n = std::to_string(i + 1);
        b.AddSlide({Placeholder(2, "title", Para("Lesson part " + n)) +
                        Placeholder(3, "body", Para("First point of part " + n) + Para("Second point") +
                                                   Para("Third point, a longer one that wraps onto another line")) +
                        Rect(4, 600, 300, 120, 80) + Rect(5, 740, 300, 80, 80, "ellipse", "ED7D31") +
                        Picture(8, "rId5", 40, 400, 160, 90),
                    "", ImageRel("rId5", "../media/photo.png")});
    }
    b.Part("ppt/media/photo.png", Png(640, 360, 0xFF3366CC));
    return b.Write(path.string());
}

struct RunningShow {
    explicit RunningShow(int slides) {
        const fs::path file = g_root / ("deck" + std::to_string(slides) + ".pptx");
        if (!WriteDeck(file, slides)) return;
        show.m_strPath = os::FromUtf8(file.string());
        show.m_nVersion = 16;
        started = show.RunPPTShow() == 1;
        osui::PumpUntilIdle();
    }
    ~RunningShow() {
        show.DeletePPTMenu();
        show.DeletePPTObject();
        osui::PumpUntilIdle();
    }
    deckshow::SlideShowView* View() const { return deckshow::CurrentContext()->showWindow; }
    CPPTShowInterface show;
    bool started = false;
};

// Presses come at a person's pace (the show has a moment between them), through a deck longer than
// the slides the show keeps drawn.
void BM_KeyToNextSlide(benchmark::State& state) {
    RunningShow running(12);
    if (!running.started) return state.SkipWithError("the show did not start");
    SetForegroundWindow(running.View()->m_hWnd);
    for (auto _ : state) {
        osui::DeliverKey(VK_RIGHT, true);
        osui::DeliverKey(VK_RIGHT, false);
        osui::PumpUntilIdle();
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::milliseconds(80));
        osui::PumpUntilIdle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_KeyToNextSlide)->Unit(benchmark::kMillisecond);

// The slowest segment of a run, in wall and in processor time: the goal holds for every segment, not
// on average. On a loaded machine the scheduler takes the processor away now and then; the slowest
// segment that kept its processor throughout is counted apart, with how many segments lost it.
class SlowestSegment {
public:
    void Start() {
        start_ = std::chrono::steady_clock::now();
        switches_ = Preemptions();
    }
    void Stop() {
        const double wall = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start_).count();
        slowest_ = std::max(slowest_, wall);
        if (Preemptions() == switches_) slowestKept_ = std::max(slowestKept_, wall);
        else ++preempted_;
        timespec cpu{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
        const double now = cpu.tv_sec * 1e6 + cpu.tv_nsec / 1e3;
        if (lastCpu_ > 0) slowestCpu_ = std::max(slowestCpu_, now - lastCpu_);
        lastCpu_ = now;
    }
    void Report(benchmark::State& state) const {
        state.counters["slowest_us"] = slowest_;
        state.counters["slowest_cpu_us"] = slowestCpu_;
        state.counters["slowest_kept_us"] = slowestKept_;
        state.counters["preempted"] = double(preempted_);
    }

private:
    static long Preemptions() {
        rusage usage{};
        getrusage(RUSAGE_THREAD, &usage);
        return usage.ru_nivcsw;
    }
    std::chrono::steady_clock::time_point start_;
    long switches_ = 0, preempted_ = 0;
    double slowest_ = 0, slowestCpu_ = 0, slowestKept_ = 0, lastCpu_ = 0;
};

// The pen pressed at `from` in a running show, then moved to `next()` each iteration.
template <typename Next>
void DrawInk(benchmark::State& state, POINT from, Next next) {
    RunningShow running(1);
    if (!running.started) return state.SkipWithError("the show did not start");
    running.View()->SetPointerType(deckshow::kPointerPen);
    osui::DeliverMouseMove(from);
    osui::DeliverMouseButton(osui::MouseButton::Left, true, from);
    osui::PumpUntilIdle();
    POINT at = from;
    SlowestSegment slowest;
    for (auto _ : state) {
        slowest.Start();
        at = next();
        osui::DeliverMouseMove(at, MK_LBUTTON);
        osui::PumpUntilIdle();
        slowest.Stop();
    }
    slowest.Report(state);
    osui::DeliverMouseButton(osui::MouseButton::Left, false, at);
    osui::PumpUntilIdle();
}

void BM_InkSegment(benchmark::State& state) {
    int x = 400;
    DrawInk(state, {400, 400}, [&x] {
        x = x >= 1500 ? 400 : x + 4;
        return POINT{x, 400 + (x % 40)};
    });
}
BENCHMARK(BM_InkSegment)->Unit(benchmark::kMicrosecond);

// Segments as a quick hand draws them between two pointer reports: long ones, level, steep and slanted.
void BM_InkLongSegment(benchmark::State& state) {
    static const POINT corners[] = {{200, 200}, {1700, 260}, {1720, 900}, {300, 880}, {1000, 150}, {1020, 1000}};
    size_t i = 0;
    DrawInk(state, corners[0], [&i] { return corners[++i % std::size(corners)]; });
}
BENCHMARK(BM_InkLongSegment)->Unit(benchmark::kMicrosecond);

void BM_SlideListOf60(benchmark::State& state) {
    RunningShow running(60);
    if (!running.started) return state.SkipWithError("the show did not start");
    for (auto _ : state) {
        running.show.m_pLeftMenu->Click(deckshow::kBtnJump);  // opens and lays out
        osui::PumpUntilIdle();
        state.PauseTiming();
        running.show.m_pLeftMenu->HidePopups(false, true);
        osui::PumpUntilIdle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SlideListOf60)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    g_root = fs::temp_directory_path() / ("show-bench-" + std::to_string(std::random_device{}()));
    wbsandbox::UsePrivateUserFolders(g_root);
    osui::InitUi();
    osui::SetMonitorsForTests({{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}, true}});
    ReInitPictureModule(os::FromUtf8(os::ProgramFolder() + "/artbank.pack").c_str());
    ReInitTextModule(1033);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    artbank::EndPictureModule();
    std::error_code ec;
    fs::remove_all(g_root, ec);
    return 0;
}
