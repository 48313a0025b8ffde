// The activity windows under a full class: a burst of sixty answers through the answer panel, its result
// window and both charts; a ten-by-ten seat map with head pictures built on a wide screen; one
// countdown tick of the answer panel painted. All on the user-interface thread, as in class.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "groundwork/DrawUtil.h"
#include "osui/App.h"
#include "osui/GfxImage.h"
#include "osui/Messages.h"
#include "osui/Screens.h"
#include "osui/Window.h"
#include "pollroom/AnswerPanel.h"
#include "pollroom/IrsSession.h"
#include "pollroom/RollCallDlg.h"
#include "pollroom/TestHooks.h"
#include "wbsandbox/UserFolders.h"

namespace {

namespace fs = std::filesystem;
// The parent of the windows under test; main creates it before the benchmarks run and destroys it
// after them.
HWND g_host = nullptr;

// Fills an 80 by 80 picture with one colour and saves it as PNG, so the seat map has real files to
// decode.
void WritePicture(const fs::path& file, uint32_t argb) {
    osui::gfx::Bitmap picture(80, 80);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x) picture.SetPixel(x, y, osui::gfx::Color{argb});
    osui::gfx::CLSID png{};
    GetEncoderClsid(L"image/png", &png);
    picture.Save(file.wstring().c_str(), &png);
}

// A class of rows × columns, every student seated, on keypads 1 onwards, each with a photo.
void SeatClass(int rows, int columns, const fs::path& pictures) {
    StudentInfoList students;
    for (int i = 1; i <= rows * columns; ++i) {
        st_StudentInfo s;
        std::snprintf(s.student_name, sizeof s.student_name, "Pupil %d", i);
        std::snprintf(s.student_number, sizeof s.student_number, "N%d", 100 + i);
        std::snprintf(s.device_id, sizeof s.device_id, "%d", i);
        // Seats fill row by row, counted from 1. With ten columns pupil 10 sits in row 1, column
        // 10, and pupil 11 in row 2, column 1.
        s.row_num = (i - 1) / columns + 1;
        s.col_num = (i - 1) % columns + 1;
        // Only the file name is stored; the folder is the one main passes to
        // SetHeadPictureFolderForTests, and it must be the same as the one written to here.
        s.photo_url = L"p" + std::to_wstring(i) + L".png";
        WritePicture(pictures / ("p" + std::to_string(i) + ".png"), 0xFF2080C0u + static_cast<uint32_t>(i));
        students.push_back(s);
    }
    CIrsSession* session = CIrsSession::GetInstance();
    // The session is a single shared object, so earlier students are removed before the new class
    // is added.
    session->m_students.clear();
    session->AddStudents(students);
}

// Gives the panel a test with a time limit and presses its start button, then handles all waiting
// messages so that no start-up work falls into the measured loop. The caller owns the panel.
std::unique_ptr<CInterActiveDialog> StartedPanel(const char* minutes) {
    std::unique_ptr<CInterActiveDialog> panel(
        dynamic_cast<CInterActiveDialog*>(pollroom::MakeAnswerPanel(g_host, nullptr)));
    st_Test test;
    std::snprintf(test.test_id, sizeof test.test_id, "B1");
    std::snprintf(test.model_answer, sizeof test.model_answer, "AC");
    std::snprintf(test.limit_time, sizeof test.limit_time, "%s", minutes);
    panel->SetTest(test);
    SendMessage(GetDlgItem(panel->m_hWnd, kPanelStart), BM_CLICK, 0, 0);
    osui::PumpUntilIdle();
    return panel;
}

void BM_SixtyAnswersThroughPanelResultAndCharts(benchmark::State& state) {
    std::unique_ptr<CInterActiveDialog> panel = StartedPanel("30");
    for (auto _ : state) {
        state.PauseTiming();
        // Stopping and starting again gives each round the same starting point; the clock is
        // paused, so only the answers and the painting they cause are measured.
        SendMessage(GetDlgItem(panel->m_hWnd, kPanelStop), BM_CLICK, 0, 0);
        SendMessage(GetDlgItem(panel->m_hWnd, kPanelStart), BM_CLICK, 0, 0);  // a fresh result window
        osui::PumpUntilIdle();
        state.ResumeTiming();
        for (int device = 1; device <= 60; ++device) {
            t_KeySetEvent record{};
            record.device = device;
            // Gives values from 1 to 4: device 1 sends 2, device 3 sends 4 and device 4 sends 1.
            // Over sixty devices each value comes up fifteen times.
            record.answers[0] = static_cast<uint8_t>(1 + device % 4);
            record.answers[1] = 3;
            panel->OnStudentAnswer(record);
        }
        osui::PumpUntilIdle();  // the bar chart takes its posted values and both charts paint
        benchmark::DoNotOptimize(panel->Result()->Participants());
    }
}
BENCHMARK(BM_SixtyAnswersThroughPanelResultAndCharts)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_TenByTenSeatMapWithPicturesAt1920(benchmark::State& state) {
    // The work area is 40 pixels lower than the 1920 by 1080 screen. The smaller screen is set
    // again at the end, so the benchmark that follows does not run on this one.
    osui::SetMonitorsForTests({{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true}});
    for (auto _ : state) {
        std::unique_ptr<IModeWindow> map(pollroom::MakeRollCallWindow(g_host, nullptr));
        map->Show(SW_SHOW);
        osui::PumpUntilIdle();
        // Creating, showing and painting the map are measured, closing it is not. The messages
        // left by closing are handled before the clock resumes, or they would count towards the
        // next round.
        state.PauseTiming();
        map.reset();
        osui::PumpUntilIdle();
        state.ResumeTiming();
    }
    osui::SetMonitorsForTests({{{0, 0, 1280, 800}, {0, 0, 1280, 760}, true}});
}
BENCHMARK(BM_TenByTenSeatMapWithPicturesAt1920)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_CountdownTickPainted(benchmark::State& state) {
    std::unique_ptr<CInterActiveDialog> panel = StartedPanel("600");
    for (auto _ : state) {
        // The timer message is sent directly, so a round does not wait for a real tick.
        // UpdateWindow then paints what the tick made invalid before the remaining messages are
        // handled.
        SendMessage(panel->m_hWnd, WM_TIMER, kPanelTimer, 0);
        UpdateWindow(panel->m_hWnd);
        osui::PumpUntilIdle();
    }
    benchmark::DoNotOptimize(panel->Remaining());
}
BENCHMARK(BM_CountdownTickPainted)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The random part of the name keeps runs at the same time out of each other's folders.
    const fs::path root = fs::temp_directory_path() / ("bench_activities-" + std::to_string(std::random_device{}()));
    // Done before the user interface starts, so that everything after it already sees the private
    // folders.
    wbsandbox::UsePrivateUserFolders(root);
    benchmark::Initialize(&argc, argv);
    osui::InitUi();
    g_host = CreateWindowExW(0, L"CWnd", L"host", WS_POPUP, 0, 0, 100, 100, nullptr, 0, nullptr);
    osui::SetHostWindow(g_host);
    const fs::path pictures = root / "HeadPic";
    fs::create_directories(pictures);
    pollroom::SetHeadPictureFolderForTests(pictures.string());
    // The class must be seated before the benchmarks run, since the seat map gets its hundred
    // pupils from the session.
    SeatClass(10, 10, pictures);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    pollroom::ResetForTests();
    DestroyWindow(g_host);
    std::error_code ec;
    // The form with an error code does not throw, so a folder that cannot be removed does not
    // spoil a finished run.
    fs::remove_all(root, ec);
    return 0;
}
