// What a teacher waits for with paper tests: the paper test editor opening over a full shelf of stored
// tests, and a class of sixty handing in its answer sets at once, scored and listed on the
// user-interface thread.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "osui/App.h"
#include "osui/Controls.h"
#include "osui/Window.h"
#include "pollroom/IrsSession.h"
#include "pollroom/PaperEditDlg.h"
#include "pollroom/PaperResultDialog.h"
#include "pollroom/PaperTest.h"
#include "pollstore/Pollstore.h"
#include "radiolink/CommunicationDevice.h"
#include "wbsandbox/UserFolders.h"

namespace {

using Clock = std::chrono::steady_clock;
HWND g_host = nullptr;

// 200 tests of 150 questions each, as a school year's shelf might hold.
void StoreShelf() {
    const std::vector<pollroom::PaperQuestion> questions(150, pollroom::PaperQuestion{L"ABCD", L"2"});
    for (int i = 0; i < 200; ++i) {
        st_PaperTestAnswerScore test =
            pollroom::BuildPaperRecord(L"Test " + std::to_wstring(i), 1, 90, 300, questions);
        Pollstore::GetInstance()->AddPaperTest(test);
    }
}

void BM_PaperEditorOpensOverAFullShelf(benchmark::State& state) {
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        std::unique_ptr<IModeWindow> editor(pollroom::MakePaperEditWindow(g_host, nullptr));
        editor->Show(SW_SHOW);
        osui::PumpUntilIdle();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (dynamic_cast<CPaperEditDlg*>(editor.get())->StoredTestCount() != 200) state.SkipWithError("shelf not read");
    }
}
BENCHMARK(BM_PaperEditorOpensOverAFullShelf)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_SixtyAnswerSetsScoredAndListed(benchmark::State& state) {
    std::unique_ptr<IModeWindow> window(pollroom::MakePaperResultWindow(g_host, nullptr));
    auto* run = dynamic_cast<CPaperResult*>(window.get());
    window->Show(SW_SHOW);
    HWND combo = GetDlgItem(run->m_hWnd, kPaperResultCombo);
    std::vector<t_ExamEvent> sets;
    for (int device = 1; device <= 60; ++device) {
        t_ExamEvent set{};
        set.device = device;
        set.count = pollroom::kDeviceMaxAnswers;
        for (int q = 0; q < pollroom::kDeviceMaxAnswers; ++q) set.answers[q] = static_cast<uint8_t>(1 << (q % 4));
        sets.push_back(set);
    }
    double scoring = 0;  // of which scoring and filling the list, before it is painted
    for (auto _ : state) {
        // Choosing the test again empties the list, as a new run does.
        ::SendMessage(run->m_hWnd, WM_COMMAND, MAKEWPARAM(kPaperResultCombo, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
        const Clock::time_point start = Clock::now();
        for (const t_ExamEvent& set : sets) run->OnExamData(set);
        const Clock::time_point scored = Clock::now();
        osui::PumpUntilIdle();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        scoring += std::chrono::duration<double, std::milli>(scored - start).count();
        if (run->List().GetItemCount() != 30) state.SkipWithError("not every set was listed");
    }
    state.counters["scoring_ms"] = scoring / static_cast<double>(state.iterations());
    // The same window painted again with nothing changed: what any repaint of it costs.
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < 10; ++i) {
        run->Invalidate();
        osui::PumpUntilIdle();
    }
    state.counters["repaint_ms"] = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / 10;
}
BENCHMARK(BM_SixtyAnswerSetsScoredAndListed)->UseManualTime()->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("bench_paper-" + std::to_string(std::random_device{}()));
    wbsandbox::UsePrivateUserFolders(root);
    benchmark::Initialize(&argc, argv);
    osui::InitUi();
    g_host = CreateWindowExW(0, L"CWnd", L"host", WS_POPUP, 0, 0, 100, 100, nullptr, 0, nullptr);
    osui::SetHostWindow(g_host);
    if (Pollstore::GetInstance()->Init() != POLLSTORE_OK) return 1;
    StoreShelf();
    StudentInfoList students;
    for (int i = 1; i <= 60; ++i) {
        st_StudentInfo student;
        std::snprintf(student.student_name, sizeof student.student_name, "Student %d", i);
        std::snprintf(student.student_number, sizeof student.student_number, "2026%03d", i);
        std::snprintf(student.device_id, sizeof student.device_id, "%d", i);
        students.push_back(student);
    }
    CIrsSession::GetInstance()->AddStudents(students);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DestroyWindow(g_host);
    fs::remove_all(root);
    return 0;
}
