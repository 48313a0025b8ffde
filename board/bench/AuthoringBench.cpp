// Text, insertion and replay with the real services and a 1366x768 view window on Qt's offscreen platform:
// a page of 1,000 recorded strokes replayed at speed 0 (its half-second first wait included), a 4000 x 3000
// JPEG inserted at its own size, and a one-line text object made.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>
#include <vector>

#include "groundwork/Kernel.h"
#include "groundwork/Property.h"
#include "hubcore/Hubcore.h"
#include "interfaces/Docvault.h"
#include "interfaces/EventChannels.h"
#include "interfaces/ResourceInsert.h"
#include "interfaces/ServiceIds.h"
#include "osui/App.h"
#include "osui/GfxImage.h"
#include "osui/Image.h"
#include "osui/Screens.h"
#include "osui/Window.h"
#include "wbsandbox/UserFolders.h"
#include "wbtesting/PeerProcess.h"

namespace {

namespace fs = std::filesystem;

// One fixture shared by every benchmark here through TheBoard(). engine, documents and scratch
// stay null until Start() succeeds, and page stays null until the first NewPage(), so a benchmark
// calls NewPage() before it draws, inserts or replays.
struct Board {
    IKernelCenter* engine = nullptr;
    IDocvault* documents = nullptr;
    IDrawPage* page = nullptr;
    IDrawPage* scratch = nullptr;
    CWnd window;
    tagDrawConfig config{};
    RECT view{0, 0, 1366, 768};
    fs::path folder;

    // Gives false when the UI, the platform or one of the two services is not there. The monitor
    // and background are set before the platform starts and before any page exists, so that pages
    // are made under these settings.
    bool Start() {
        if (!osui::InitUi()) return false;
        osui::SetMonitorsForTests({{{0, 0, 1366, 768}, {0, 0, 1366, 768}, true}});
        Util::Property::SetBgColor(Util::Property::Color{0xFFFFFFFF});
        if (Util::Kernel::InitPlatform() != 1) return false;
        engine = Util::Kernel::ServiceAs<IKernelCenter>(SERVICE_KERNEL_CENTER);
        documents = Util::Kernel::ServiceAs<IDocvault>(SERVICE_DATA_MGR);
        if (!engine || !documents) return false;
        // A window that cannot be created does not fail the start: the engine then simply gets no
        // view from here.
        if (window.CreateEx(0, nullptr, L"board", WS_OVERLAPPEDWINDOW, view, nullptr, 0))
            engine->SetView(window.m_hWnd);
        config.pen = tagPenStyle{3.0f, 0xFF2040C0, 2, 2, 0};
        config.drawType = L"pen";
        config.drawSubType = L"normalpen";
        engine->SetDrawProperty(&config);
        scratch = documents->CreatePage();
        return true;
    }
    // The member and the engine's current page change together, because PageCallback hands out the
    // member while pointer input goes to the engine's page.
    void NewPage() {
        page = documents->NewDocument();
        engine->SetCurPage(page, &view, nullptr, nullptr);
    }
};
// Built on the first call and destroyed after main returns, so the address of config given to the
// engine holds for the whole run.
Board& TheBoard() {
    static Board board;
    return board;
}

// Answers the engine's questions during a replay. It is passed as a void pointer, so the compiler
// cannot check the signature: a change to it must match what the engine calls. Only index 0 has a
// page; other indexes and unknown codes get 0.
intptr_t PageCallback(int32_t code, intptr_t argument, IDrawPage*) {
    Board& board = TheBoard();
    if (code == REPLAY_PAGE_LOOKUP && argument == 0) return reinterpret_cast<intptr_t>(board.page);
    if (code == REPLAY_PAGE_ALLOWED) return 1;
    // The same scratch page is handed out each time, reset by Init() first; a reset that fails
    // gives a null page.
    if (code == REPLAY_PAGE_SCRATCH)
        return board.scratch->Init() == 0 ? reinterpret_cast<intptr_t>(board.scratch) : 0;
    return 0;
}

// Turns the replay's event into a flag the benchmark can wait on. The flag is atomic so that the
// event may arrive on another thread than the waiting one.
struct EndWatch final : IEventListener {
    intptr_t OnEventNotify(uintptr_t code, intptr_t) override {
        if (code == REPLAY_EVENT_STEP) ended = true;
        return 0;
    }
    std::atomic<bool> ended{false};
};

void BM_ReplayPageOf1000StrokesAtSpeed0(benchmark::State& state) {
    Board& board = TheBoard();
    board.NewPage();
    // The fixed seed gives the same strokes on every run. x starts in 20..1219 and y in 20..669; a
    // stroke reaches 108 further right and 16 further down, so at most 1327 and 685, inside the
    // 1366 x 768 view.
    std::mt19937 random(7);
    for (int i = 0; i < 1000; ++i) {
        const int x = int(random() % 1200) + 20, y = int(random() % 650) + 20;
        board.engine->OnPointerDown(1, x, y, 0);
        for (int step = 1; step <= 9; ++step)
            board.engine->OnPointerMove(1, x + step * 12, y + (step % 3) * 8, 1);
        board.engine->OnPointerUp(1, x + 108, y, 0);
    }
    EndWatch end;
    Util::Event::ListenEvent(EVENT_REPLAY, &end);
    for (auto _ : state) {
        // Cleared before the start, since clearing it afterwards could wipe out an end already
        // reported and leave the loop below waiting forever. That loop also keeps entry, request
        // and buffer alive until the event comes.
        end.ended = false;
        const int32_t entry = 0;
        ReplayStartRecord request{0, 0, &entry, 1, 0};
        CViewMemDC* buffer = nullptr;
        if (board.engine->StartReplay(&request, &buffer, reinterpret_cast<void*>(&PageCallback)) != 0) {
            state.SkipWithError("the replay did not start");
            break;
        }
        while (!end.ended) std::this_thread::yield();
    }
    board.engine->ReplayRelease();
    // end is a local, so it must leave the channel before the function returns, also after a start
    // that failed.
    Util::Event::UnlistenEvent(EVENT_REPLAY, &end);
}
// Three fixed iterations spare the trial runs that would otherwise size the benchmark, each of
// which would draw the 1000 strokes again.
BENCHMARK(BM_ReplayPageOf1000StrokesAtSpeed0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// A camera-like photograph of the size the insertion target was set on: 4000 x 3000, broad colour fields,
// texture and sensor grain, written by libjpeg-turbo's cjpeg at quality 95 without chroma subsampling
// (about 7 MB, as a camera's finest setting gives). Empty when cjpeg is not installed.
fs::path Photograph(const fs::path& folder) {
    const fs::path file = folder / "photo.jpg";
    // The first caller pays for making the picture, outside its timed loop; later calls reuse the
    // file.
    if (fs::exists(file)) return file;
    constexpr int kWidth = 4000, kHeight = 3000, kGrain = 15;
    const fs::path raw = folder / "photo.ppm";
    {
        // The inner block closes the stream, so the whole picture (36,000,000 bytes after the
        // header) is flushed before cjpeg reads it.
        std::ofstream out(raw, std::ios::binary);
        out << "P6\n" << kWidth << ' ' << kHeight << "\n255\n";
        std::vector<uint8_t> row(size_t(kWidth) * 3);
        std::minstd_rand grain(7);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const double field = std::sin(x / 410.0) * std::cos(y / 530.0);
                const double texture = std::sin(x / 7.0 + std::sin(y / 23.0) * 3.0) * std::cos(y / 9.0);
                // The broad field weighs 1/3, 2/3 and 3/3 in red, green and blue, which gives it
                // colour; the grain is drawn anew for each channel.
                for (int c = 0; c < 3; ++c) {
                    const double value =
                        120 + 70 * field * (c + 1) / 3 + 30 * texture + int(grain() % unsigned(kGrain)) - kGrain / 2;
                    // With these constants the value stays within 120 ± (70 + 30 + 7), that is 13
                    // to 227; the clamp matters once an amplitude is raised.
                    row[size_t(x) * 3 + size_t(c)] = uint8_t(std::clamp(value, 0.0, 255.0));
                }
            }
            out.write(reinterpret_cast<const char*>(row.data()), std::streamsize(row.size()));
        }
    }
    const int made = nettest::RunProgram({"/usr/bin/cjpeg", "-quality", "95", "-sample", "1x1", "-outfile",
                                          file.string(), raw.string()});
    // The raw picture goes whether or not cjpeg succeeded; an empty path tells the caller of a
    // failure.
    fs::remove(raw);
    return made == 0 ? file : fs::path();
}

// The size read from the file's header only.
void BM_ReadJpegSize4000x3000(benchmark::State& state) {
    const std::wstring path = Photograph(TheBoard().folder).wstring();
    if (path.empty()) return state.SkipWithError("cjpeg (libjpeg-turbo-progs) is not installed");
    for (auto _ : state) {
        int width = 0, height = 0;
        benchmark::DoNotOptimize(osui::ReadImageSize(path.c_str(), &width, &height));
    }
}
BENCHMARK(BM_ReadJpegSize4000x3000)->Unit(benchmark::kMillisecond);

// The whole insertion: measured, placed, painted (the picture decoded for the page) and recorded.
void BM_InsertJpeg4000x3000(benchmark::State& state) {
    Board& board = TheBoard();
    board.NewPage();
    const std::wstring path = Photograph(board.folder).wstring();
    if (path.empty()) return state.SkipWithError("cjpeg (libjpeg-turbo-progs) is not installed");
    state.counters["file_mb"] = double(fs::file_size(path)) / 1e6;
    for (auto _ : state) {
        ResourceInsertInfo info{};
        info.kind = RESOURCE_INSERT_PICTURE;
        info.x = info.y = -1;
        // copy() writes no terminating null: the zeroed info supplies it, so the record must be
        // cleared each time and the path be shorter than its array.
        path.copy(info.sourcePath, path.size());
        board.engine->InsertResource(&info, 0);
        state.PauseTiming();
        board.engine->DeleteAll();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InsertJpeg4000x3000)->Unit(benchmark::kMillisecond);

// The decoding alone by libjpeg-turbo's own program at the scale the insertion decodes at (a half for the
// 1024 x 768 page), its output discarded: the floor the insertion's decoding stands on.
void BM_DjpegHalfScale4000x3000(benchmark::State& state) {
    const std::string path = Photograph(TheBoard().folder).string();
    if (path.empty() || !fs::exists("/usr/bin/djpeg"))
        return state.SkipWithError("djpeg (libjpeg-turbo-progs) is not installed");
    // Each iteration starts a new process, so its start-up is counted with the decoding.
    for (auto _ : state)
        if (nettest::RunProgram({"/usr/bin/djpeg", "-scale", "1/2", "-bmp", "-outfile", "/dev/null", path}) != 0)
            return state.SkipWithError("djpeg failed");
}
// Real time, because the work is done in a child process and would not show in this one's CPU
// time.
BENCHMARK(BM_DjpegHalfScale4000x3000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CreateTextObject(benchmark::State& state) {
    Board& board = TheBoard();
    board.NewPage();
    for (auto _ : state) {
        board.engine->CreateTextObject(L"Lesson 3: fractions", 18.0f, 200, 200, 0xFF000000);
        state.PauseTiming();
        board.engine->DeleteAll();  // each text on a page without the ones before
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreateTextObject)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    const fs::path root =
        fs::temp_directory_path() / ("bench_authoring-" + std::to_string(std::random_device{}()));
    // Done before Start(), so that the platform finds the throwaway folders when it comes up.
    wbsandbox::UsePrivateUserFolders(root);
    benchmark::Initialize(&argc, argv);
    TheBoard().folder = root;
    if (!TheBoard().Start()) {
        std::fprintf(stderr, "bench_hubcore_authoring: the platform or its services did not start\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Util::Kernel::ExitPlatform();
    std::error_code ec;
    // The error code overload does not throw, so a folder that cannot be removed leaves the exit
    // code at 0. The photograph goes with it.
    fs::remove_all(root, ec);
    return 0;
}
